#pragma once

#include "columns/wizard/forms/WizardSection.h"

class QLabel;
class QLineEdit;

namespace tallix::columns::wizard {

// Text and rate votes in the wizard: the "Text" and "Rate" buttons and the "Rate options" frame
// of the Graph Settings tab, the rating scale tick of the Question page, the number of items to
// rate, and the answer boxes laid out for up to 26 items in one or two columns.
class RateOptions : public WizardSection
{
    Q_OBJECT

public:
    // Items to rate: at most this many, labelled A to Z.
    static constexpr int kMaxItems = 26;

    using WizardSection::WizardSection;
    void build() override;
    void loaded() override;
    void saving() override;

    // Lays the answer boxes out: normal for ordinary answers, else for the items to rate
    // (the number of answers the readiness check counted).
    void SetRankAnswerBoxes(bool normal);

    // Handlers, also run when a control is set from code.
    void Option5_Click(int index);
    void chkRatingScale_Click();
    void txtNumberRateItems_Change();
    void RatestartFromOptionButton_Click(int index);
    void scroll_rate_Change();
    void rankOptions_Click(int index);
    void rankCountTextBox_Change();
    void checkHighlightRank_Click();
    void shapeHighlightRank_Click();
    void shapeRankMarker_Click();
    void rankMarkerCombo_Click();

private:
    void buildTextRate(QWidget *page);
    void buildRateFrame(QWidget *page);
    void buildItemCount(QWidget *page);
    // The answer boxes for ordinary answers, or for count items to rate.
    void layOut(bool normal, int count);
    int answerBoxCount() const;
    void addItemBox(int index);
    void removeItemBoxesFrom(int index);
    void refreshPreview(bool keepCounts);

    // The items laid out last.
    int m_itemCount = 0;
};

}  // namespace tallix::columns::wizard
