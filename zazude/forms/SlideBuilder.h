#pragma once

#include "platform/ppt/PptApplication.h"
#include "platform/ppt/SlideTools.h"
#include "zazude/ZazudeState.h"

#include <QString>
#include <QStringList>

namespace tallix::zazude {

using ppt::FitTest;
using ppt::ShrinkTextToFit;

// The first free "IW-<n>.rsh" of the folder (n from 1; a name in any letter case is taken).
QString NextWizardDefinitionName(const QString &folder);

// The reshow slide of the wizard: created after the slide of the editing window, with the
// question of the vote being reshown as its title, its answers in the box "AnsaText" and a
// label over each chart area. Every call goes to the running presentation program; a failed
// call leaves lastError() set and the step returns false.
class SlideBuilder
{
public:
    explicit SlideBuilder(ppt::Application app);

    void setApplication(ppt::Application app) { m_app = std::move(app); }
    const ppt::Application &application() const { return m_app; }

    // Question and answers of the voting slide of the first listed vote; both empty when the
    // list mixes votes or nothing is found. Never fails.
    void GetQuestionText(const QStringList &votList);
    // Adds the reshow slide at ZazudeSlideIndex: title and text, title only, or blank.
    bool CreateSlide();
    // The answers into the box "AnsaText" (or the body placeholder).
    bool AddAnsaText();
    // The slide step both layouts begin with: creates the slide after the edited one once, then
    // sets its layout, title and answers box.
    bool PrepareZazudeSlide(bool clearTitle);
    // Replaces the chart labels: one text box over each chart slot when labelGraphs is set.
    bool ReplaceSlideLabels(const ZazudeState &state, bool labelGraphs);
    // The bottom of the reshow slide's title as a fraction of the slide height (0 without one).
    double TitleBottom() const;
    // Deletes the reshow slide (when one was made).
    bool DeleteSlide();

    // The text of the label of entry i.
    static QString LabelText(const ZazudeState &state, int i, bool withQuestion);

    QString QuestionText;
    QString AnswersText;
    int ZazudeSlideIndex = 0;
    ppt::Slide ZazudeSlide;
    // The answers-box scale: the screen height over 1024 pixels.
    double Scale = 1;
    // Font size left by the last fitting; the answers box goes on from it.
    double WorkingSize = 18;

    ppt::PptError lastError() const { return m_error; }

private:
    bool fail(const ppt::Object &failed);
    bool fitTitle(double floor);
    ppt::Shape lastShapeNamed(const QString &part) const;

    ppt::Application m_app;
    ppt::PptError m_error;
};

}  // namespace tallix::zazude
