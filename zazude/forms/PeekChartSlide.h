#pragma once

#include "formats/ZazudeFile.h"
#include "platform/ppt/PptObjects.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tallix::zazude {

// The question and answer texts of a vote's own voting slide.
struct PeekQuestion
{
    QString question;
    QString answers;
};

// The vote names of the presentation's trigger shapes, slide by slide (a vote on two slides is
// listed twice). Lines whose name is not a bare file name are skipped.
QStringList PeekVoteNames(const ppt::Presentation &presentation);

// The index of the first slide whose trigger carries the vote; a slide whose trigger runs a
// reshow or a matrix is passed over. 0 when none.
int PeekVoteSlideIndex(const ppt::Presentation &presentation, const QString &voteName);

// The appended slide: text layout with question and answers, title only with a question, blank
// without. answersScale is the answers box's scale (screen height in twips / 15360).
struct PeekSlide
{
    ppt::Slide slide;
    bool withQuestion = false;
    double titleBottom = 0;  // the title's bottom, a fraction of the slide height (with a question)
};
PeekSlide AppendPeekSlide(
    const ppt::Presentation &presentation, int index, const PeekQuestion &question, double answersScale);

// The invisible trigger in the bottom right corner of the slide master, running programLine.
bool AddPeekTrigger(
    const ppt::Presentation &presentation, const ppt::Slide &slide, const QString &programLine);

// One centred label above each chart slot (texts by slot), fitted to 0.8 of the slot's width.
void AddPeekLabels(const ppt::Presentation &presentation, const ppt::Slide &slide,
    const QList<formats::ZazudeChartSlot> &chartSlots, const QStringList &labels);

}  // namespace tallix::zazude
