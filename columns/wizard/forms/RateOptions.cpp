/*
 * Runs the wizard's controls for rate votes, where items labelled A, B, C and so on are scored
 * instead of answers being chosen. Controls are found by name through the wizard, and handlers
 * write what they read into the shared VoteDefinition. The Text/Rate buttons and the rating scale
 * tick drive each other, so VoteType is settled before the second of them is set. Both lead to one
 * layout routine, which numbers ordinary answers or letters the items in one or two columns,
 * adding and removing boxes. The controls must be built before a handler runs.
 */
#include "columns/wizard/forms/RateOptions.h"

#include "columns/ColumnsState.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/CorrectAnswerSettings.h"
#include "columns/forms/Dialogues.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Prompt.h"
#include "common/Val.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace tallix::columns::wizard {

namespace {

namespace type = formats::vote_type;

// The two indexes of Option5; the captions in buildTextRate stand in the same order.
constexpr int kTextButton = 0;
constexpr int kRateButton = 1;
// Upper limit for rankCountTextBox, whose two characters could otherwise reach 99.
constexpr int kMaxRateCount = 50;
// Up to this many items use the one column of ordinary rows; the twelfth item brings the second
// column.
constexpr int kOneColumnItems = 11;
// Above this count the two columns switch to lower, closer rows.
constexpr int kNormalItems = 22;
constexpr qint32 kRed = 0x0000FF;

// The answer boxes' places in twips of the Answers sub-page: ordinary rows, and the two
// columns of twelve or more items (rows closer above 22 items).
constexpr int kTop = 360;
// Ordinary rows are 360 high, so a step of 450 leaves a gap of 90 between them.
constexpr int kRowStep = 450;
constexpr int kLabelLeft = 60;
constexpr int kLabelWidth = 420;
constexpr int kBoxLeft = 600;
constexpr int kBoxWidth = 5175;
constexpr int kBoxHeight = 360;
constexpr int kColumnWidth = 2415;
constexpr int kSecondLabelLeft = 3060;
constexpr int kSecondLabelWidth = 240;
constexpr int kSecondBoxLeft = 3360;

// Index 0 gives A, 1 gives B and 25 gives Z; the index is simply added to the code of A, with no
// wrap.
QString letter(int index)
{
    return QString(QChar(u'A' + index));
}

// The "Rate options" frame takes the place of what a rate vote does not use ("Display using",
// "Graph plotting", "Options"), and "Fill Style" moves below it; all comes back when it hides.
class RatePlace : public QObject
{
public:
    // The frame is the QObject parent, so this helper is deleted with it and needs no other owner.
    RatePlace(Wizard &wizard, QWidget *frame)
        : QObject(frame)
        , m_wizard(wizard)
        , m_frame(frame)
    {
        frame->installEventFilter(this);
    }

    // ShowToParent and HideToParent come when the frame itself is shown or hidden, even on a page
    // that is not visible. Plain Show and Hide would also come with a change of tab and rearrange
    // the page needlessly.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_frame && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            arrange(event->type() == QEvent::ShowToParent);
        // The event is only watched; returning false lets the frame handle it as usual.
        return false;
    }

private:
    void arrange(bool rate)
    {
        for (const char *name : {"Frame4", "fra_GraphPlotting", "Frame13"}) {
            if (auto *frame = m_wizard.find<QWidget>(S(name)))
                frame->setVisible(!rate);
        }
        // With the frame at 2520 and 1920 high its bottom is 4440, so "Fill Style" goes to 4560
        // for a rate vote. The other branch puts it back in its ordinary place.
        if (auto *fill = m_wizard.find<QWidget>(S("fra_FillStyle"))) {
            if (rate)
                m_wizard.place(fill, 120, m_frameBottom + 120, 2880, 720);
            else
                m_wizard.place(fill, 3120, 4200, 2880, 720);
        }
    }

public:
    // Set by buildRateFrame straight after construction; it must be known before the frame is
    // first shown, or "Fill Style" would land at the top of the page.
    int m_frameBottom = 0;

private:
    Wizard &m_wizard;
    QWidget *m_frame;
};

}  // namespace

// chkRatingScale is looked up, not created, so it has to exist before this runs for its click to
// be connected.
void RateOptions::build()
{
    Wizard &w = wizard();
    buildTextRate(w.graphingPage(kGraphSettingsTab));
    buildRateFrame(w.graphingPage(kGraphSettingsTab));
    buildItemCount(w.answersPage(kAnswersTab));
    onClick(w.find<QCheckBox>(S("chkRatingScale")), [this] { chkRatingScale_Click(); });
}

void RateOptions::buildTextRate(QWidget *page)
{
    Wizard &w = wizard();
    // Inside the frame "Graph type", at its right.
    auto *type = page->findChild<QWidget *>(S("Frame2"));
    // The position is relative to the parent, hence one placing for inside "Graph type" and
    // another for the page when that frame is not found.
    auto *frame = namedControl<QGroupBox>(S("Frame21"), QString(), type ? type : page);
    if (type)
        w.place(frame, 4440, 180, 1320, 1080);
    else
        w.place(frame, 4800, 120, 1335, 1080);
    const char *captions[] = {"Text", "Rate"};
    for (int i = 0; i < 2; ++i) {
        auto *button = namedControl<QRadioButton>(S("Option5"), i, S(captions[i]), frame);
        w.place(button, 120, 240 + 360 * i, 1095, 300);
        onClick(button, [this, i] { Option5_Click(i); });
    }
}

void RateOptions::buildRateFrame(QWidget *page)
{
    Wizard &w = wizard();
    auto *frame = namedControl<QGroupBox>(S("frameRankoptions"), S("Rate options"), page);
    // An opaque background is needed because Option5_Click raises the frame above its neighbours,
    // which would otherwise show through.
    frame->setAutoFillBackground(true);
    // Below "Graph type", in rows: where to start, the high point and when bars show; then the
    // marker and the highlight.
    constexpr int kFrameTop = 2520;
    constexpr int kFrameHeight = 1920;
    w.place(frame, 120, kFrameTop, 6015, kFrameHeight);
    (new RatePlace(w, frame))->m_frameBottom = kFrameTop + kFrameHeight;

    auto *start = namedControl<QGroupBox>(S("frm_RateStartFrom"), S("Start From.."), frame);
    w.place(start, 120, 270, 1800, 720);
    for (int i = 0; i < 2; ++i) {
        auto *button = namedControl<QRadioButton>(S("RatestartFromOptionButton"), i, QString::number(i), start);
        w.place(button, 180 + 780 * i, 330, 660, 300);
        // Start from 1 is the default. It is checked before the click is connected, so no handler
        // runs while the frame is half built.
        if (i == 1)
            button->setChecked(true);
        onClick(button, [this, i] { RatestartFromOptionButton_Click(i); });
    }

    auto *high = namedControl<QGroupBox>(S("frm_RateHigh"), S("High Point..."), frame);
    w.place(high, 2040, 270, 1560, 720);
    // Must match the spinner's first value below: the spinner is connected after its value is set,
    // so the label is not updated for it.
    auto *value = namedControl<QLabel>(S("lbl_ratehigh"), S("5"), high);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setAlignment(Qt::AlignCenter);
    w.place(value, 180, 300, 600, 330);
    // Only the arrows of the spinner show; its value stands in the box beside it.
    auto *spinner = new QSpinBox(high);
    spinner->setObjectName(S("scroll_rate"));
    spinner->setRange(1, 10);
    spinner->setValue(5);
    spinner->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    w.place(spinner, 840, 300, 270, 330);
    if (auto *digits = spinner->findChild<QLineEdit *>())
        digits->hide();
    connect(spinner, &QSpinBox::valueChanged, this, [this] { scroll_rate_Change(); });

    auto *bars = namedControl<QGroupBox>(S("frm_RateBars"), S("Show bars.."), frame);
    w.place(bars, 3720, 270, 2175, 900);
    const char *barCaptions[] = {"After each vote", "After final vote"};
    for (int i = 0; i < 2; ++i) {
        auto *button = namedControl<QRadioButton>(S("rankOptions"), i, S(barCaptions[i]), bars);
        w.place(button, 120, 270 + 300 * i, 1935, 300);
        if (i == 0)
            button->setChecked(true);
        onClick(button, [this, i] { rankOptions_Click(i); });
    }

    // The number of items follows the answers; the frame is never shown.
    auto *items = namedControl<QGroupBox>(S("frm_RateItems"), S("Items"), frame);
    w.place(items, 3720, 1260, 1200, 720);
    auto *count = new QLineEdit(S("5"), items);
    count->setObjectName(S("rankCountTextBox"));
    count->setMaxLength(2);
    w.place(count, 120, 270, 480, 330);
    onChange(count, [this] { rankCountTextBox_Change(); });
    // Though hidden, the box still does work: Option5_Click writes the item count into it, and its
    // change handler passes the count on to RateItemCount.
    items->hide();

    auto *highlight = namedControl<QCheckBox>(S("checkHighlightRank"), S("Highlight"), frame);
    w.place(highlight, 3720, 1320, 1200, 300);
    onClick(highlight, [this] { checkHighlightRank_Click(); });
    QWidget *highlightColour = makeColourPatch(S("shapeHighlightRank"), frame);
    w.place(highlightColour, 4980, 1335, 360, 270);
    onMouseClick(highlightColour, [this] { shapeHighlightRank_Click(); });

    auto *marker = namedControl<QGroupBox>(S("frm_RateMarker"), S("Marker"), frame);
    w.place(marker, 120, 1080, 3480, 720);
    auto *markers = new QComboBox(marker);
    markers->setObjectName(S("rankMarkerCombo"));
    QFont markerFont = markers->font();
    markerFont.setPointSize(12);
    markers->setFont(markerFont);
    w.place(markers, 120, 270, 1560, 390);
    // Qt emits activated only when the user picks an entry, so filling the list from code does not
    // overwrite RateMarkerChar.
    connect(markers, &QComboBox::activated, this, [this](int) { rankMarkerCombo_Click(); });
    QWidget *markerColour = makeColourPatch(S("shapeRankMarker"), marker);
    w.place(markerColour, 1800, 330, 360, 270);
    onMouseClick(markerColour, [this] { shapeRankMarker_Click(); });

    // Starting colours. The marker list's text takes the marker's colour, so its patch and the
    // list have to be set together, as shapeRankMarker_Click does too.
    w.setBackColour(S("shapeHighlightRank"), -1, kRed);
    w.setBackColour(S("shapeRankMarker"), -1, kRed);
    w.setForeColour(S("rankMarkerCombo"), -1, kRed);
    CorrectAnswerSettings::FillRankMarkerCombo(w, state().VoteDefinition.RateMarkerChar);
    // Stays hidden until Option5_Click shows it for a rate vote.
    frame->hide();
}

void RateOptions::buildItemCount(QWidget *page)
{
    Wizard &w = wizard();
    auto *label = namedControl<QLabel>(S("lblNumberRateItems"), S("Number of items to rate"), page);
    w.place(label, 2040, 5700, 2280, 300);
    label->hide();
    // Starts at 5 without running the handler, which is connected last. Option5_Click takes this
    // number when no answers have been typed.
    auto *items = new QLineEdit(S("5"), page);
    items->setObjectName(S("txtNumberRateItems"));
    items->setMaxLength(2);
    w.place(items, 4320, 5670, 480, 330);
    items->hide();
    onChange(items, [this] { txtNumberRateItems_Change(); });
}

// The list was filled in build from the definition of that moment, so it is filled again for the
// marker of the one now loaded.
void RateOptions::loaded()
{
    CorrectAnswerSettings::FillRankMarkerCombo(wizard(), state().VoteDefinition.RateMarkerChar);
}

void RateOptions::saving()
{
    // Other kinds of vote keep their highlight fields as they are. For a rate vote the controls
    // are read once more, so the definition matches the screen even if no handler ran.
    formats::VoteDefinition &def = state().VoteDefinition;
    if (def.VoteType != type::Rate)
        return;
    def.RateHighlight = qint16(wizard().value(S("checkHighlightRank")));
    def.RateHighlightColour = wizard().backColour(S("shapeHighlightRank"));
}

// The handlers pass false when the kind of vote or the number of items changes, and true when only
// the highlight does.
void RateOptions::refreshPreview(bool keepCounts)
{
    wizard().RefreshSetupPreviewChart(keepCounts);
}

// ---- text or rate ---------------------------------------------------------------------------

void RateOptions::Option5_Click(int index)
{
    Wizard &w = wizard();
    formats::VoteDefinition &def = state().VoteDefinition;
    // Comes before the guard below, so it happens even when the wizard itself is setting the graph
    // buttons; the rest is then skipped and the definition stays untouched.
    w.setResultsDisplaySet(false);
    if (w.settingGraphButtons())
        return;
    const bool rate = index == kRateButton;

    // Refused: the buttons show the vote as it was; nothing else changes.
    if (def.VoteKind == formats::vote_kind::Sequence) {
        prompt().msgBox(rate ? S("Sequence vote is not valid for rate votes.")
                             : S("Sequence vote is not valid for text votes."),
            Msg::OkOnly | Msg::Exclamation,
            S("Style sheet"));
        // Both buttons are silenced until the end of this branch. Otherwise putting the old choice
        // back could run this handler again and repeat the message.
        auto *text = w.find<QRadioButton>(S("Option5"), kTextButton);
        auto *rateButton = w.find<QRadioButton>(S("Option5"), kRateButton);
        const QSignalBlocker quietText(text);
        const QSignalBlocker quietRate(rateButton);
        w.clearOptions(S("Option5"), 2);
        // For a vote that is neither text nor rate both buttons stay clear.
        if (def.VoteType == type::Text || def.VoteType == type::Rate)
            w.setChecked(S("Option5"), def.VoteType == type::Text ? kTextButton : kRateButton, true);
        return;
    }

    // The other graph choices lose their mark but stay enabled, so the user can still move from
    // text or rate to one of them.
    w.clearOptions(S("Option2"), 4);
    w.clearOptions(S("Option6"), 4);
    for (int i = 0; i < 4; ++i) {
        w.setEnabled(S("Option2"), i, true);
        w.setEnabled(S("Option6"), i, true);
    }
    // The kind of the button chosen, as the buttons give it.
    def.VoteType = rate ? type::Rate : type::Text;

    // Hidden for both kinds first, which lets RatePlace bring the ordinary frames back; the rate
    // branch then shows it again.
    w.setVisible(S("frameRankoptions"), -1, false);
    for (const char *name :
        {"graphPlottingFrame", "LabelGrowSpeed", "textGrowSpeed", "Frame13", "chk_showlabels"})
        w.setEnabled(S(name), -1, false);
    w.setEnabled(S("graphPlottingOptionButton"), 0, false);
    w.setEnabled(S("graphPlottingOptionButton"), 1, false);

    if (rate) {
        // VoteType already says Rate at this point, so chkRatingScale_Click works on the new kind
        // of vote and not the old one.
        w.setChecked(S("chkRatingScale"), -1, true);
        w.setEnabled(S("Frame4"), -1, false);
        for (int i = 0; i < 4; ++i)
            w.setEnabled(S("Option4"), i, false);
        w.setVisible(S("frameRankoptions"), -1, true);
        if (auto *frame = w.find<QWidget>(S("frameRankoptions")))
            frame->raise();
        // Typed answers become the items: with three boxes filled the count is 3. With none filled
        // the user is taken to the Answers page, and the number in txtNumberRateItems, at first 5,
        // decides how many boxes appear.
        int filled = 0;
        for (int i = 0; i < kAnswerBoxes; ++i) {
            if (!w.text(S("txt_answer"), i).isEmpty())
                ++filled;
        }
        if (filled > 0) {
            w.setText(S("rankCountTextBox"), -1, QString::number(filled));
        } else {
            w.SSTab_Master()->setCurrentIndex(kAnswersPage);
            w.SSTab_Master()->setTabEnabled(kGraphingPage, true);
            const QString items = w.text(S("txtNumberRateItems"));
            w.setText(S("rankCountTextBox"), -1, items);
            layOut(false, int(roundHalfEven(val(items))));
        }
        // The rate frame has its own start choice, so the ordinary one is hidden and its setting
        // carried over: 0 if its first button is on, otherwise 1.
        w.setVisible(S("frm_start"), -1, false);
        w.setChecked(S("RatestartFromOptionButton"), w.isChecked(S("startFromOptionButton"), 0) ? 0 : 1, true);
    } else {
        w.setEnabled(S("Frame4"), -1, true);
        for (int i = 0; i < 4; ++i)
            w.setEnabled(S("Option4"), i, true);
        w.setVisible(S("frm_start"), -1, true);
    }
    // The layout tab is closed for text and rate alike; quiz and groups are closed only for rate.
    w.SSTab_graphing()->setTabEnabled(kLayoutTab, false);
    w.SSTab_Answers()->setTabEnabled(kQuizTab, !rate);
    w.SSTab_Answers()->setTabEnabled(kGroupsTab, !rate);
    w.Check_Finished();
    // Unticking brings the ordinary answer boxes back. VoteType is Text by now, so
    // chkRatingScale_Click does not go on to choose a graph from Option2.
    if (def.VoteType != type::Rate)
        w.setChecked(S("chkRatingScale"), -1, false);
    refreshPreview(false);
}

// ---- rating scale and the number of items ----------------------------------------------------

void RateOptions::chkRatingScale_Click()
{
    Wizard &w = wizard();
    formats::VoteDefinition &def = state().VoteDefinition;
    if (w.isChecked(S("chkRatingScale"))) {
        w.SSTab_Master()->setCurrentIndex(kAnswersPage);
        // May be refused by Option5_Click for a sequence vote, which puts the former button back.
        w.setChecked(S("Option5"), kRateButton, true);
        w.setVisible(S("txtNumberRateItems"), -1, true);
        w.setVisible(S("lblNumberRateItems"), -1, true);
        w.setChecked(S("optOrbitkey"), 0, true);
        w.setVisible(S("fra_AnswerDisplay"), -1, false);
        SetRankAnswerBoxes(false);
        // Read back from the buttons, not assumed, because of that possible refusal.
        if (w.isChecked(S("Option5"), kRateButton))
            def.VoteType = type::Rate;
        else if (w.isChecked(S("Option5"), kTextButton))
            def.VoteType = type::Text;
        return;
    }
    w.setVisible(S("txtNumberRateItems"), -1, false);
    w.setVisible(S("lblNumberRateItems"), -1, false);
    w.setVisible(S("fra_AnswerDisplay"), -1, true);
    SetRankAnswerBoxes(true);
    // Still Rate here means the scale was unticked directly and not by choosing Text, so the vote
    // needs another graph and gets the third of Option2.
    if (def.VoteType == type::Rate)
        w.setChecked(S("Option2"), 2, true);
}

void RateOptions::txtNumberRateItems_Change()
{
    Wizard &w = wizard();
    const QString text = w.text(S("txtNumberRateItems"));
    // Text that is no number empties the box and leaves the present layout alone.
    if (!isNumeric(text)) {
        w.setText(S("txtNumberRateItems"), -1, QString());
        return;
    }
    // The count is settled in steps: -3 becomes 3, anything above kMaxItems becomes kMaxItems, and
    // 0 becomes 1. A text such as 05 is also rewritten, as 5, because the comparison below is by
    // text.
    qint64 n = roundHalfEven(val(text));
    if (n < 0)
        n = -n;
    if (n > kMaxItems)
        n = kMaxItems;
    if (n == 0)
        n = 1;
    // A corrected text comes back here once; the layout follows the settled count.
    if (text != QString::number(n)) {
        w.setText(S("txtNumberRateItems"), -1, QString::number(n));
        return;
    }
    layOut(false, int(n));
    w.Check_Finished();
}

void RateOptions::RatestartFromOptionButton_Click(int index)
{
    // The ordinary start buttons are kept in step, so the choice is still there when the vote
    // stops being a rate vote.
    wizard().setChecked(S("startFromOptionButton"), index, true);
    // Numbering the answers does not reach the items: they keep their letters.
    if (wizard().isChecked(S("chkRatingScale")))
        layOut(false, m_itemCount);
}

// ---- rate options ---------------------------------------------------------------------------

void RateOptions::scroll_rate_Change()
{
    wizard().setText(S("lbl_ratehigh"), -1, QString::number(wizard().value(S("scroll_rate"))));
}

void RateOptions::rankOptions_Click(int index)
{
    // The button's index is the stored value: 0 shows bars after each vote, 1 after the final
    // vote.
    state().VoteDefinition.RateDisplay = qint16(index);
}

void RateOptions::rankCountTextBox_Change()
{
    Wizard &w = wizard();
    formats::VoteDefinition &def = state().VoteDefinition;
    const double value = val(w.text(S("rankCountTextBox")));
    // Out of range, only the text is corrected, for example 75 to 50 or 0 to 1. That change runs
    // this handler again, and the second run stores the count and refreshes the preview.
    if (value > kMaxRateCount) {
        w.setText(S("rankCountTextBox"), -1, QString::number(kMaxRateCount));
        return;
    }
    if (value < 1) {
        w.setText(S("rankCountTextBox"), -1, S("1"));
        return;
    }
    def.RateItemCount = qint16(roundHalfEven(value));
    refreshPreview(false);
}

void RateOptions::checkHighlightRank_Click()
{
    formats::VoteDefinition &def = state().VoteDefinition;
    def.RateHighlight = qint16(wizard().value(S("checkHighlightRank")));
    // The colour is stored along with the tick, so a highlight switched on with the patch never
    // touched still has its colour.
    def.RateHighlightColour = wizard().backColour(S("shapeHighlightRank"));
    refreshPreview(true);
}

void RateOptions::shapeHighlightRank_Click()
{
    Wizard &w = wizard();
    const std::optional<qint32> chosen = ChooseColour(w, state().VoteDefinition, w.backColour(S("shapeHighlightRank")));
    // No colour chosen: the patch, the definition and the preview stay as they were.
    if (!chosen)
        return;
    w.setBackColour(S("shapeHighlightRank"), -1, *chosen);
    state().VoteDefinition.RateHighlightColour = *chosen;
    refreshPreview(true);
}

void RateOptions::shapeRankMarker_Click()
{
    Wizard &w = wizard();
    const std::optional<qint32> chosen = ChooseColour(w, state().VoteDefinition, w.backColour(S("shapeRankMarker")));
    if (!chosen)
        return;
    w.setBackColour(S("shapeRankMarker"), -1, *chosen);
    w.setForeColour(S("rankMarkerCombo"), -1, *chosen);
    state().VoteDefinition.RateMarkerColour = *chosen;
}

void RateOptions::rankMarkerCombo_Click()
{
    auto *combo = wizard().find<QComboBox>(S("rankMarkerCombo"));
    // Without a current entry there is no data to read, and the conversion would store 0 as the
    // marker.
    if (!combo || combo->currentIndex() < 0)
        return;
    // The entry's data, not its text, holds the character code.
    state().VoteDefinition.RateMarkerChar = qint16(combo->currentData().toInt());
}

// ---- the answer boxes -----------------------------------------------------------------------

void RateOptions::SetRankAnswerBoxes(bool normal)
{
    // The number of answers entered matters only for the item layout; the normal layout ignores
    // it.
    layOut(normal, wizard().enteredAnswerCount());
}

// Counts up from 0 to the first missing index, so the boxes must be numbered without gaps. Adding
// at the end and removing from the end keep it so.
int RateOptions::answerBoxCount() const
{
    int count = 0;
    while (wizard().find<QLineEdit>(S("txt_answer"), count))
        ++count;
    return count;
}

// Makes the label and box for one item beyond those that exist. Placing and showing them is left
// to layOut.
void RateOptions::addItemBox(int index)
{
    Wizard &w = wizard();
    QWidget *page = w.answersPage(kAnswersTab);
    auto *label = namedControl<QLabel>(S("lbl_answers"), index, letter(index), page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Text already kept for this index returns when its box is made again after a smaller count
    // had removed it.
    auto *box = new QLineEdit(w.answerTexts().value(index), page);
    // The name with its index is how find, answerBoxCount and layOut reach the box.
    box->setObjectName(controlName(S("txt_answer"), index));
    if (auto *first = w.find<QLineEdit>(S("txt_answer"), 0))
        box->setFont(first->font());
    // What is typed is the item's text on the slide.
    onLostFocus(box, [this, index, box] {
        wizard().setAnswerText(index, box->text());
        // Shows a long text from its beginning once the user leaves the box.
        box->setCursorPosition(0);
    });
}

void RateOptions::removeItemBoxesFrom(int index)
{
    Wizard &w = wizard();
    // The first kAnswerBoxes boxes belong to the ordinary layout and are never removed, whatever
    // index is asked for.
    const int from = qMax(index, kAnswerBoxes);
    // Works downwards from the last box, so the remaining indexes have no gap.
    for (int i = answerBoxCount() - 1; i >= from; --i) {
        for (const char *name : {"txt_answer", "lbl_answers"}) {
            if (auto *control = w.find<QWidget>(S(name), i)) {
                // Gone from the names at once; the widget itself after the event that asked.
                control->hide();
                control->setObjectName(QString());
                control->deleteLater();
            }
        }
    }
}

// Puts all boxes in place for ordinary answers or for a number of items. The count is used, and
// remembered in m_itemCount, only for items; RatestartFromOptionButton_Click lays out again from
// that remembered value.
void RateOptions::layOut(bool normal, int count)
{
    Wizard &w = wizard();
    const int startFrom = state().VoteDefinition.StartFrom;
    const auto placeRow = [&w](int i, int labelLeft, int labelWidth, int boxLeft, int top, int width, int height) {
        if (auto *label = w.find<QWidget>(S("lbl_answers"), i))
            w.place(label, labelLeft, top, labelWidth, height);
        if (auto *box = w.find<QWidget>(S("txt_answer"), i))
            w.place(box, boxLeft, top, width, height);
    };
    const auto showRow = [&w](int i, bool shown) {
        w.setVisible(S("lbl_answers"), i, shown);
        w.setVisible(S("txt_answer"), i, shown);
    };

    if (normal) {
        w.setText(S("frm_answers"), -1, S("Enter Answers Below"));
        removeItemBoxesFrom(kAnswerBoxes);
        for (int i = 0; i < kAnswerBoxes; ++i) {
            // Labels are numbers from StartFrom: the first box shows 0 or 1 accordingly.
            w.setText(S("lbl_answers"), i, QString::number(i + startFrom));
            placeRow(i, kLabelLeft, kLabelWidth, kBoxLeft, kTop + kRowStep * i, kBoxWidth, kBoxHeight);
            // When numbering starts at 1 the last box would carry the number kAnswerBoxes, so it
            // is hidden and the labels end one lower.
            showRow(i, !(i == kAnswerBoxes - 1 && startFrom == 1));
        }
        return;
    }

    // A count of 0 is allowed and simply leaves all rows hidden.
    count = std::clamp(count, 0, kMaxItems);
    m_itemCount = count;
    w.setText(S("frm_answers"), -1, S("Enter Items To Rate Below"));
    // This path adds no boxes, so kOneColumnItems must not be greater than kAnswerBoxes. All rows
    // are hidden first, then as many as there are items are shown.
    if (count <= kOneColumnItems) {
        removeItemBoxesFrom(kAnswerBoxes);
        for (int i = 0; i < kAnswerBoxes; ++i) {
            showRow(i, false);
            placeRow(i, kLabelLeft, kLabelWidth, kBoxLeft, kTop + kRowStep * i, kBoxWidth, kBoxHeight);
            w.setText(S("lbl_answers"), i, letter(i));
        }
        for (int i = 0; i < count; ++i)
            showRow(i, true);
        return;
    }

    const bool compact = count > kNormalItems;
    // Missing boxes are added before surplus ones go. Ordinary boxes beyond the count can remain,
    // which is why all rows are hidden before the wanted ones are placed.
    for (int i = answerBoxCount(); i < count; ++i)
        addItemBox(i);
    removeItemBoxesFrom(count);
    for (int i = 0; i < answerBoxCount(); ++i)
        showRow(i, false);
    // Index of the last item in the left column; an odd item goes left. 12 items give 5, so six
    // and six; 13 give 6, so seven on the left and six on the right.
    const int split = count % 2 == 0 ? count / 2 - 1 : (count - 1) / 2;
    w.setRateSplitIndex(split);
    // With 22 items the eleventh row ends at 360 + 10 * 480 + 375 = 5535, just above the item
    // count box at 5670. A twelfth such row would end at 6015 and cover it; with the closer rows
    // 24 items end at 5115.
    const int height = compact ? 300 : 375;
    const int step = compact ? 405 : 480;
    for (int i = 0; i < count; ++i) {
        // The right column restarts at the top: of 13 items, index 7, labelled H, gets row 7 - 6 -
        // 1 = 0.
        if (i <= split)
            placeRow(i, kLabelLeft, kLabelWidth, kBoxLeft, kTop + step * i, kColumnWidth, height);
        else
            placeRow(i, kSecondLabelLeft, kSecondLabelWidth, kSecondBoxLeft, kTop + step * (i - split - 1),
                kColumnWidth, height);
        w.setText(S("lbl_answers"), i, letter(i));
        showRow(i, true);
    }
}

}  // namespace tallix::columns::wizard
