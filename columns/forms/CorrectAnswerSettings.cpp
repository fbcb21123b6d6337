/*
 * Builds and runs two groups of the vote editor's settings: correct answers on tab 3 and rate
 * votes on tab 1. The handlers write what the user chose into the shared VoteDefinition, bring
 * related controls into line and, where the picture depends on it, refresh the preview. The Set...
 * functions take the form and the definition as arguments, so the same rules can be applied
 * without a click. The score boxes come from the sequence settings and must exist before build()
 * runs, which moves them beside their options.
 */
#include "columns/forms/CorrectAnswerSettings.h"

#include "columns/ColumnsState.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/chart/Wingdings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tallix::columns {

namespace {

// Indexes 0 to 10: the digits 0 to 9 and one more, which is stored as "x".
constexpr int kOptionBoxes = 11;
constexpr int kMaxRateItems = 26;
constexpr int kPreviewRateItems = 5;
// Colour values keep red in the lowest byte and green in the next, so red is 0x0000FF and yellow,
// red plus green, is 0x00FFFF.
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kYellow = 0x00FFFF;

// Compares without tolerance, which suffices because boxes that nobody has moved are plain copies
// of the kept ones.
bool sameBox(const formats::ChartBox &a, const formats::ChartBox &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// True when every box of boxes stands as it does at the start of placed.
bool isStartOf(const QList<formats::ChartBox> &boxes, const QList<formats::ChartBox> &placed)
{
    // A longer list cannot be a start of the kept one; an empty list is a start of any.
    if (boxes.size() > placed.size())
        return false;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (!sameBox(boxes.at(i), placed.at(i)))
            return false;
    }
    return true;
}

}  // namespace

// The index is the position of the showTick button: 0 no display, 1 on mouse click, 2 automatic.
// It is stored as it is, and only 1 and 2 leave the choice between tick and coloured chart
// enabled.
void SetTickDisplay(SetupForm &form, formats::VoteDefinition &def, int index)
{
    def.TickDisplay = qint16(index);
    const bool shown = index == 1 || index == 2;
    form.setEnabled(S("fra_CorrectAnswer"), -1, shown);
    form.setEnabled(S("opt_CorrectAnswer"), 0, shown);
    form.setEnabled(S("opt_CorrectAnswer"), 1, shown);
}

// Style 0 shows the tick and any other style the colour patch, so just one of the two is on view.
void SetCorrectAnswerStyle(SetupForm &form, formats::VoteDefinition &def, int index)
{
    form.setVisible(S("fra_CorrectAnswerBarColour"), -1, index != 0);
    form.setVisible(S("theTick"), -1, index == 0);
    def.Options.CorrectAnswerStyle = qint16(index);
}

// The tick in its colour over black or white, whichever it stands out from.
static void paintTick(SetupForm &form, qint32 colour)
{
    form.setForeColour(S("theTick"), -1, colour);
    auto *tick = form.find<QWidget>(S("theTick"));
    if (!tick)
        return;
    QPalette p = tick->palette();
    const QColor c = colourFromValue(colour);
    // A weighted brightness in which green counts most. Yellow gives 0.2126 + 0.7152 = 0.9278 and
    // gets black behind it; pure red gives 0.2126, which is below 0.35, and gets white.
    const double light = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    p.setColor(QPalette::Window, light > 0.35 ? QColor(Qt::black) : QColor(Qt::white));
    tick->setPalette(p);
    // A label does not paint its own background by default, so the Window colour would otherwise
    // have no effect.
    tick->setAutoFillBackground(true);
}

// The tick and the bar patch take the same colour, even the one that is hidden, so changing the
// style later shows the right colour at once.
void SetTickColour(SetupForm &form, formats::VoteDefinition &def, qint32 colour)
{
    paintTick(form, colour);
    form.setBackColour(S("fra_CorrectAnswerBarColour"), -1, colour);
    def.TickColour = colour;
}

// Puts the last accepted score back when the text is no number, so score never takes a value from
// bad text. With a score of 2, typing "2x" restores 2. A lone "-" is let through, since it is the
// first key of a negative score.
void ScoreBoxChanged(SetupForm &form, int index, double &score)
{
    const QString text = form.text(S("txtWeightedScore"), index);
    if (text != QLatin1String("-") && !isNumeric(text)) {
        form.setText(S("txtWeightedScore"), index, doubleText(score));
        return;
    }
    score = val(text);
}

// Lowering the count keeps the first boxes unchanged. Raising it repeats a box: A, B, C raised to
// 5 becomes A, B, B, B, B, because the copying starts at the last placed box.
QList<formats::ChartBox> ResizedRateBoxes(const QList<formats::ChartBox> &placed, int count)
{
    count = qMax(count, 0);
    QList<formats::ChartBox> boxes = placed.mid(0, count);
    // mid() returns no more boxes than there are, so the list is padded to the full count before
    // the loop writes by index.
    boxes.resize(count);
    // Growing past the placed boxes: the last placed box and every new one take the box before
    // them, as a count raised by hand always did.
    const int old = qMax(int(placed.size()), 2);
    // old is at least 2, so boxes.at(i - 1) never goes below index 0, even with nothing placed.
    // One box A raised to 3 gives A, A, A.
    if (old < count) {
        for (int i = old - 1; i < count; ++i)
            boxes[i] = boxes.at(i - 1);
    }
    return boxes;
}

void CorrectAnswerSettings::build()
{
    buildCorrectAnswers();
    buildRateOptions();
}

void CorrectAnswerSettings::buildCorrectAnswers()
{
    // The options with their scores above, the announcement below.
    QWidget *page = setup().tabPage(3);
    auto *frame = new QGroupBox(page);
    frame->setObjectName(S("CorrectAnswerFrame"));
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(4);

    auto *options = new QWidget(frame);
    auto *grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    constexpr int kRows = 4;
    for (int i = 0; i < kOptionBoxes; ++i) {
        auto *box = namedControl<QCheckBox>(
            controlName(S("chkCorrectAnswer"), i), QStringLiteral("Option %1").arg(i), options);
        // Options run down four rows, and each column of options is followed by a column for
        // scores. Option 6 lands in row 2, column 2, with its score in column 3.
        grid->addWidget(box, i % kRows, (i / kRows) * 2);
        onClick(box, [this, i] { chkCorrectAnswer_Click(i); });
        // The score boxes are the sequence settings'; they stand beside their options.
        if (auto *score = form().find<QLineEdit>(S("txtWeightedScore"), i)) {
            // The box already has a parent elsewhere on the form; this moves it here with its
            // contents and connections. An option whose score box is not found stands alone.
            score->setParent(options);
            score->setFixedWidth(40);
            grid->addWidget(score, i % kRows, (i / kRows) * 2 + 1);
        }
    }
    layout->addWidget(options, 0, 0, 1, 2);

    auto *shows = new QWidget(frame);
    auto *showLayout = new QVBoxLayout(shows);
    showLayout->setContentsMargins(0, 0, 0, 0);
    showLayout->setSpacing(2);
    const char *const showCaptions[] = {"Don't display", "Display on mouse click", "Display automatically"};
    for (int i = 0; i < 3; ++i) {
        // The position in showCaptions becomes TickDisplay, so reordering the captions would
        // change what the stored values mean.
        auto *button = namedControl<QRadioButton>(controlName(S("showTick"), i), S(showCaptions[i]), shows);
        showLayout->addWidget(button);
        onClick(button, [this, i] { showTick_Click(i); });
    }
    showLayout->addStretch(1);
    layout->addWidget(shows, 1, 0);

    auto *by = new QGroupBox(S("Show correct answer by..."), frame);
    by->setObjectName(S("fra_CorrectAnswer"));
    auto *byLayout = new QGridLayout(by);
    byLayout->setContentsMargins(6, 2, 6, 2);
    byLayout->setVerticalSpacing(2);
    const char *const styleCaptions[] = {"..displaying a tick mark", "..colouring the chart"};
    for (int i = 0; i < 2; ++i) {
        auto *button
            = namedControl<QRadioButton>(controlName(S("opt_CorrectAnswer"), i), S(styleCaptions[i]), by);
        byLayout->addWidget(button, i, 0);
        onClick(button, [this, i] { opt_CorrectAnswer_Click(i); });
    }
    // The tick style starts chosen, which is why the colour patch made below starts hidden.
    form().find<QRadioButton>(S("opt_CorrectAnswer"), 0)->setChecked(true);

    QLabel *tick = makeTickLabel(by);
    byLayout->addWidget(tick, 0, 1, 3, 1, Qt::AlignCenter);
    QWidget *barColour = makeColourPatch(S("fra_CorrectAnswerBarColour"), by);
    barColour->hide();
    byLayout->addWidget(barColour, 0, 2, 3, 1, Qt::AlignCenter);
    auto *tickLabel = new QLabel(S("Click here to change the tick colour"), by);
    tickLabel->setObjectName(S("colourTickLabel"));
    tickLabel->setCursor(Qt::PointingHandCursor);
    tickLabel->setWordWrap(true);
    byLayout->addWidget(tickLabel, 2, 0);
    layout->addWidget(by, 1, 1);
    // Only paints the control; the definition's TickColour is left alone until a colour is chosen
    // or set.
    paintTick(form(), kYellow);

    onMouseClick(tick, [this] { theTick_Click(); });
    onMouseClick(tickLabel, [this] { colourTickLabel_Click(); });
    onMouseClick(barColour, [this] { fra_CorrectAnswerBarColour_Click(); });

    setup().tabLayout(3)->addWidget(frame);
}

void CorrectAnswerSettings::buildRateOptions()
{
    // Three short rows: the tab holds the other graph frames too.
    QWidget *page = setup().tabPage(1);
    auto *frame = new QGroupBox(S("Rate options"), page);
    frame->setObjectName(S("frameRankoptions"));
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(2);

    auto *count = new QLineEdit(frame);
    count->setObjectName(S("rankCountTextBox"));
    // Two characters are enough for the highest count, 26.
    count->setMaxLength(2);
    count->setFixedWidth(32);
    layout->addWidget(count, 0, 0);
    auto *info = new QLabel(S("Preview shows max 5 items"), frame);
    info->setObjectName(S("lbl_RatingPreviewInfo"));
    info->hide();
    layout->addWidget(info, 0, 1, 1, 2);

    auto *bars = new QGroupBox(S("Show bars.."), frame);
    auto *barsLayout = new QHBoxLayout(bars);
    barsLayout->setContentsMargins(6, 0, 6, 0);
    const char *const barCaptions[] = {"After each vote", "After final vote"};
    for (int i = 0; i < 2; ++i) {
        auto *button = namedControl<QRadioButton>(controlName(S("rankOptions"), i), S(barCaptions[i]), bars);
        barsLayout->addWidget(button);
        onClick(button, [this, i] { rankOptions_Click(i); });
    }
    layout->addWidget(bars, 1, 0, 1, 3);

    auto *highlight = namedControl<QCheckBox>(S("checkHighlightRank"), S("Highlight"), frame);
    layout->addWidget(highlight, 2, 0);
    QWidget *highlightColour = makeColourPatch(S("shapeHighlightRank"), frame);
    layout->addWidget(highlightColour, 2, 1);

    auto *markerFrame = new QGroupBox(S("Marker"), frame);
    auto *markerLayout = new QHBoxLayout(markerFrame);
    markerLayout->setContentsMargins(6, 0, 6, 0);
    auto *markers = new QComboBox(markerFrame);
    markers->setObjectName(S("rankMarkerCombo"));
    QFont markerFont = markers->font();
    markerFont.setPointSize(12);
    markers->setFont(markerFont);
    markerLayout->addWidget(markers);
    QWidget *markerColour = makeColourPatch(S("shapeRankMarker"), markerFrame);
    markerLayout->addWidget(markerColour);
    layout->addWidget(markerFrame, 2, 2);

    // Starting colours of the controls only; the definition is not written here.
    form().setBackColour(S("shapeHighlightRank"), -1, kRed);
    form().setBackColour(S("shapeRankMarker"), -1, kRed);
    form().setForeColour(S("rankMarkerCombo"), -1, kRed);

    // The two handlers share the checking: the change handler passes over a number out of range so
    // as not to disturb typing, and the lost-focus handler corrects it.
    onChange(count, [this] { rankCountTextBox_Change(); });
    onLostFocus(count, [this] { rankCountTextBox_LostFocus(); });
    onClick(highlight, [this] { checkHighlightRank_Click(); });
    onMouseClick(highlightColour, [this] { shapeHighlightRank_Click(); });
    onMouseClick(markerColour, [this] { shapeRankMarker_Click(); });
    // activated comes only from a choice by the user, so filling the list or setting its index
    // from code does not write the marker back.
    connect(markers, &QComboBox::activated, this, [this](int) { rankMarkerCombo_Click(); });
    // Filled at once, so that a vote loaded before the list is filled again finds its marker.
    FillRankMarkerCombo(form(), state().VoteDefinition.RateMarkerChar);

    setup().tabLayout(1)->addWidget(frame);
}

// ---- correct answers ------------------------------------------------------------------------

void CorrectAnswerSettings::chkCorrectAnswer_Click(int index)
{
    if (index < 0 || index >= kOptionBoxes)
        return;
    auto &def = state().VoteDefinition;
    // Each answer takes one character of CorrectAnswers, so option 10 needs a letter. Ticking 0, 3
    // and 10 in turn on an empty string gives "03x"; the order is that of the clicks.
    const QChar c = index == 10 ? QLatin1Char('x') : QChar(QLatin1Char('0').unicode() + index);
    if (form().value(S("chkCorrectAnswer"), index) == 1) {
        form().setEnabled(S("txtWeightedScore"), index, true);
        // Keeps an answer from being stored twice when the handler runs for one already in the
        // string.
        if (!def.CorrectAnswers.contains(c))
            def.CorrectAnswers += c;
    } else {
        form().setEnabled(S("txtWeightedScore"), index, false);
        def.CorrectAnswers.remove(c);
    }
    // Only a coloured chart with its display switched on depends on which options are correct, so
    // other settings need no refresh here.
    if (def.Options.CorrectAnswerStyle == 1 && def.TickDisplay > 0)
        refreshPreview(true);
}

void CorrectAnswerSettings::showTick_Click(int index)
{
    SetTickDisplay(form(), state().VoteDefinition, index);
    refreshPreview(false);
}

void CorrectAnswerSettings::opt_CorrectAnswer_Click(int index)
{
    SetCorrectAnswerStyle(form(), state().VoteDefinition, index);
    refreshPreview(true);
}

// Shared by the three places that can be clicked to change the colour; they differ only in where
// the starting colour comes from. Closing the dialogue without a choice changes nothing.
void CorrectAnswerSettings::tickColour(qint32 start)
{
    const std::optional<qint32> chosen = chooseColour(start);
    if (!chosen)
        return;
    SetTickColour(form(), state().VoteDefinition, *chosen);
    refreshPreview(true);
}

void CorrectAnswerSettings::theTick_Click()
{
    tickColour(form().foreColour(S("theTick")));
}

void CorrectAnswerSettings::colourTickLabel_Click()
{
    tickColour(state().VoteDefinition.TickColour);
}

void CorrectAnswerSettings::fra_CorrectAnswerBarColour_Click()
{
    tickColour(form().foreColour(S("theTick")));
}

// ---- rate options ---------------------------------------------------------------------------

void CorrectAnswerSettings::rankCountTextBox_Change()
{
    const QString text = form().text(S("rankCountTextBox"));
    // An empty box is a normal moment between deleting and typing, so the last accepted count
    // stays in force.
    if (text.isEmpty())
        return;
    if (!isNumeric(text)) {
        form().setText(S("rankCountTextBox"), -1, QString());
        return;
    }
    const double value = val(text);
    // Numbers such as 0 or 30 leave the definition as it was; the text is corrected when the focus
    // leaves the box.
    if (value < 1 || value > kMaxRateItems)
        return;
    // m_placedRateBoxes keeps the boxes that a lower count cuts off, since typing passes through
    // smaller numbers. With five boxes placed, going to 3 and back to 5 returns all five in their
    // places.
    auto &def = state().VoteDefinition;
    // Boxes placed since (loaded, or set by the layout editor) replace the kept ones.
    if (!isStartOf(def.RateBoxes, m_placedRateBoxes))
        m_placedRateBoxes = def.RateBoxes;
    def.RateItemCount = qint16(roundHalfEven(value));
    def.RateBoxes = ResizedRateBoxes(m_placedRateBoxes, def.RateItemCount);
    // A grown list becomes the kept one, so later changes of the count start from it; a shorter
    // list leaves the kept boxes alone.
    if (def.RateBoxes.size() > m_placedRateBoxes.size())
        m_placedRateBoxes = def.RateBoxes;
    form().setVisible(S("lbl_RatingPreviewInfo"), -1, value > kPreviewRateItems);
    refreshPreview(false);
}

// Settles what the change handler passed over: a value below 1 becomes 5 without a message, and
// one above 26 becomes 26 after a message.
void CorrectAnswerSettings::rankCountTextBox_LostFocus()
{
    const double value = val(form().text(S("rankCountTextBox")));
    if (value < 1) {
        form().setText(S("rankCountTextBox"), -1, S("5"));
    } else if (value > kMaxRateItems) {
        prompt().msgBox(
            S("Number of rate items cannot exceed 26"), Msg::OkOnly | Msg::Critical, S("Style Sheet"));
        form().setText(S("rankCountTextBox"), -1, S("26"));
    }
}

// 0 shows the bars after each vote, 1 after the final vote, following the order of the captions.
void CorrectAnswerSettings::rankOptions_Click(int index)
{
    state().VoteDefinition.RateDisplay = qint16(index);
}

// Fills the list of the current setup form when there is one, otherwise that of this object's own
// form; the marker to select comes from this object's state in both cases.
void CorrectAnswerSettings::FillRankMarkerCombo()
{
    SetupForm *target = CurrentSetupForm();
    FillRankMarkerCombo(target ? *target : form(), state().VoteDefinition.RateMarkerChar);
}

void CorrectAnswerSettings::FillRankMarkerCombo(SetupForm &target, qint16 markerChar)
{
    auto *combo = target.find<QComboBox>(S("rankMarkerCombo"));
    if (!combo)
        return;
    // Holds back the combo's signals while the list is emptied and filled, so that no listener
    // sees a half-built list.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (int code : chart::rateMarkerCodes())
        combo->addItem(chart::wingdingsSymbol(code), code);
    // A code that is not in the list gives index -1, which leaves nothing selected;
    // rankMarkerCombo_Click ignores that state.
    combo->setCurrentIndex(combo->findData(int(markerChar)));
}

void CorrectAnswerSettings::rankMarkerCombo_Click()
{
    auto *combo = form().find<QComboBox>(S("rankMarkerCombo"));
    if (!combo || combo->currentIndex() < 0)
        return;
    // Takes the code kept as the item's data, since the item's text is only the symbol drawn for
    // it.
    state().VoteDefinition.RateMarkerChar = qint16(combo->currentData().toInt());
}

void CorrectAnswerSettings::checkHighlightRank_Click()
{
    auto &def = state().VoteDefinition;
    def.RateHighlight = qint16(form().value(S("checkHighlightRank")));
    // The patch's colour is stored with the switch, so a highlight turned on before any colour was
    // picked still gets the one on view.
    def.RateHighlightColour = form().backColour(S("shapeHighlightRank"));
    refreshPreview(true);
}

void CorrectAnswerSettings::shapeHighlightRank_Click()
{
    const std::optional<qint32> chosen = chooseColour(form().backColour(S("shapeHighlightRank")));
    if (!chosen)
        return;
    form().setBackColour(S("shapeHighlightRank"), -1, *chosen);
    state().VoteDefinition.RateHighlightColour = *chosen;
    refreshPreview(true);
}

void CorrectAnswerSettings::shapeRankMarker_Click()
{
    const std::optional<qint32> chosen = chooseColour(form().backColour(S("shapeRankMarker")));
    if (!chosen)
        return;
    form().setBackColour(S("shapeRankMarker"), -1, *chosen);
    // The list's symbols take the marker colour as well, so the list shows the markers as chosen.
    form().setForeColour(S("rankMarkerCombo"), -1, *chosen);
    state().VoteDefinition.RateMarkerColour = *chosen;
}

}  // namespace tallix::columns
