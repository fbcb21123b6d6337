#pragma once

#include "columns/forms/SetupSection.h"

#include <QString>

#include <array>

class QRadioButton;

namespace tallix::columns {

class SetupForm;

// The editor's settings of question type and kind, answer count and numbering, timer, animation and keypad
// display. A choice that cannot run with the others is refused before anything changes: the
// message is shown and the buttons go back to what they were.
class VoteTypeSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;

    // Selects the graph, shape and Text/Rate buttons that show the stored vote type.
    void SetGraphTypeButtons();
    // The vote type from the selected buttons (unchanged when no combination matches).
    void GetVoteTypeFromButtons();
    // Enables or disables the graph plotting choice of the current set-up window.
    void EnableGraphPlotting(bool enabled);
    // The answer count from the last answer number and the first number.
    void ReadOptionCount();

    // Handlers, also run when a control is set from code.
    void Option2_Click(int index);  // graph: 0 Pie, 1 Bar, 2 Column, 3 Single Text, 4 Donut
    void Option6_Click(int index);  // shape: 0 2D, 1 3D, 2 Cylinder, 3 Pyramid
    void Option5_Click(int index);  // 0 Text, 1 Rate
    void Option3_Click(int index);  // vote kind
    void Option4_Click(int index);  // marks display
    void graphPlottingOptionButton_Click(int index);
    void startFromOptionButton_Click(int index);
    void txt_options_LostFocus();
    void countDownTextBox_Change();
    void chk_cdown_manualStart_Click();
    void chk_Abstain_Click();
    void optOrbitkey_Click(int index);
    void textGrowSpeed_Change();
    void textGrowSpeed_LostFocus();
    void cmdAnimate_Click();

private:
    enum Group { GraphGroup, ShapeGroup, TextRateGroup, GroupCount };

    void buildVoteScreenTab();
    void buildGraphDisplayTab();
    void buildVoteTypeTab();
    QRadioButton *typeButton(Group group, int index) const;
    void bindTypeButton(Group group, int index, void (VoteTypeSettings::*handler)(int));

    // Selects or clears one button of a group without running any handler.
    void setTypeButtonQuietly(Group group, int index, bool on);
    // After a refused choice: the buttons of the stored type, or of the group clicked as they were.
    void restoreTypeButtons(Group group, int clicked, int before);
    bool isTypeButtonSelected(Group group, int index) const;
    void deselect(Group group, int index);

    void animatePreview();
    void barsPerPageLostFocus();
    void setGradientDirection(int direction);
    void warn(const QString &text, const QString &title);
    void setTabEnabled(int tab, bool enabled);
    SetupForm &currentForm() const;

    // Steps shared by the graph and shape handlers once the type is known.
    void applyTypeGroup(bool fromShape);
    void closingSteps();
    void historicPlottingRule();

    // Per group: the button selected now and the one selected before it (-1 none).
    std::array<int, GroupCount> m_selected{-1, -1, -1};
    std::array<int, GroupCount> m_previous{-1, -1, -1};
};

}  // namespace tallix::columns
