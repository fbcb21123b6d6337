#pragma once

#include "columns/forms/SetupSection.h"
#include "formats/VoteDefinition.h"

#include <QList>
#include <QString>

#include <optional>

namespace tallix::columns {

class SetupForm;

// The rate boxes for a new item count. The boxes placed before stay as they were (also those a
// smaller count dropped while the count was typed); new ones follow the last placed box.
QList<formats::ChartBox> ResizedRateBoxes(const QList<formats::ChartBox> &placed, int count);

// The correct-answer settings shared by the set-up windows (the vote editor and the wizard),
// acting on their controls by name.
// The tick display (0 none, 1 on mouse click, 2 automatically): the frame "Show correct answer
// by..." and its two options can be used only while the answer is shown.
void SetTickDisplay(SetupForm &form, formats::VoteDefinition &def, int index);
// The correct answer shown by a tick mark (0) or by colouring the chart (1).
void SetCorrectAnswerStyle(SetupForm &form, formats::VoteDefinition &def, int index);
// A chosen tick colour: the tick, the colouring swatch and the vote's tick colour.
void SetTickColour(SetupForm &form, formats::VoteDefinition &def, qint32 colour);
// Score box index changed: "-" or a number is stored in score ("-" as 0, so that a negative
// number can be typed); anything else puts the stored score back into the box.
void ScoreBoxChanged(SetupForm &form, int index, double &score);

// The editor's settings of correct answers, their tick or colouring, and the rate options.
class CorrectAnswerSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;

    // Fills the rate marker list of the current set-up window and selects the stored marker.
    void FillRankMarkerCombo();
    static void FillRankMarkerCombo(SetupForm &form, qint16 markerChar);

    // Handlers, also run when a control is set from code.
    void chkCorrectAnswer_Click(int index);
    void showTick_Click(int index);
    void opt_CorrectAnswer_Click(int index);
    void theTick_Click();
    void colourTickLabel_Click();
    void fra_CorrectAnswerBarColour_Click();
    void rankCountTextBox_Change();
    void rankCountTextBox_LostFocus();
    void rankOptions_Click(int index);
    void rankMarkerCombo_Click();
    void checkHighlightRank_Click();
    void shapeHighlightRank_Click();
    void shapeRankMarker_Click();

private:
    void buildCorrectAnswers();
    void buildRateOptions();
    void tickColour(qint32 start);

    // The rate boxes as placed before the item count was last typed: a count typed on the way
    // to another ("1" before "12") drops none of them.
    QList<formats::ChartBox> m_placedRateBoxes;
};

}  // namespace tallix::columns
