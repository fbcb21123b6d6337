/*
 * Drives the correct-answer and rate sections of the settings form as a user would, by ticking,
 * typing and clicking, and then compares the vote definition, the controls and the number of
 * preview redraws. The fixture holds one open form per test, so the cases of a table run one after
 * another on the same form and can inherit what the case before left. Dialogs are answered from a
 * queue that is filled before the click that opens them. Later tests open stored votes instead,
 * and one draws the frames as pictures to check that their controls fit.
 */
#include "columns/forms/CorrectAnswerSettings.h"
#include "columns/forms/tests/SettingsFixture.h"
#include "platform/chart/Wingdings.h"

#include <QComboBox>
#include <QTabWidget>

#include <QListView>
#include <QPainter>
#include <functional>

using namespace tallix;
using namespace tallix::columns;

namespace {

using formats::ChartBox;

// Opens the form in the constructor, so the definition and the controls are ready when a test body
// starts. Tests that need a stored vote use the plain fixture instead, because they must prepare
// the vote before anything is opened.
class CorrectAnswerSettingsTest : public tallix::columns::testing::SettingsFixture
{
protected:
    CorrectAnswerSettingsTest() { open(); }
    CorrectAnswerSettings &section() { return setup->correctAnswerSettings(); }
    void tick(int option, bool on)
    {
        form().setValue(QStringLiteral("chkCorrectAnswer"), option, on ? 1 : 0);
    }
    // Gives the four fields different values, so a box with two fields swapped does not compare
    // equal: box(0.5f) has Left 0.50, Top 0.51, Width 0.52 and Height 0.53.
    static ChartBox box(float n) { return ChartBox{n, n + 0.01f, n + 0.02f, n + 0.03f}; }
    // Rate boxes 0 .. count - 1, each of its own.
    void placeRateBoxes(int count)
    {
        // The count is typed first because that is what sizes RateBoxes; the loop then writes by
        // index and would run past the end of a shorter list.
        type("rankCountTextBox", QString::number(count));
        for (int i = 0; i < count; ++i)
            def().RateBoxes[i] = box(float(i) / 100);
    }
    // Compares the floats exactly. That works because the expected box is built by the same
    // expression as the placed one, and resizing copies boxes without calculating new values.
    static bool same(const ChartBox &a, const ChartBox &b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
    }
};

TEST_F(CorrectAnswerSettingsTest, CorrectOptionsAreKeptInTheOrderTheyWereTicked)
{
    // Option 10 is kept as "x", so an option takes one character: ticking 3, 10 and 1 gives "3x1".
    // Unticking 10 takes out its character and leaves the order of the others, "31".
    tick(3, true);
    tick(10, true);
    tick(1, true);
    EXPECT_EQ(def().CorrectAnswers, QStringLiteral("3x1"));
    EXPECT_TRUE(enabled("txtWeightedScore", 10));
    tick(10, false);
    EXPECT_EQ(def().CorrectAnswers, QStringLiteral("31"));
    EXPECT_FALSE(enabled("txtWeightedScore", 10));
    // A character already there (as after a file was applied) is not added twice.
    def().CorrectAnswers = QStringLiteral("315");
    tick(5, true);
    EXPECT_EQ(def().CorrectAnswers, QStringLiteral("315"));
    // Option 0 goes to the end as well, "315" becoming "3150": the order is that of the ticks, not
    // of the numbers.
    tick(0, true);
    EXPECT_EQ(def().CorrectAnswers, QStringLiteral("3150"));
}

TEST_F(CorrectAnswerSettingsTest, TickingRedrawsOnlyAChartColouredByItsCorrectAnswers)
{
    struct Case
    {
        int style;  // 0 tick mark, 1 colouring
        int display;  // 0 none, 1 on click, 2 automatically
        bool redraws;
    };
    // Both conditions have to hold for a redraw: the colouring style and a display other than
    // none. Style 1 with display 0 therefore stays still, and so does the tick mark style with any
    // display.
    const Case cases[]
        = {{0, 0, false}, {0, 1, false}, {0, 2, false}, {1, 0, false}, {1, 1, true}, {1, 2, true}};
    int option = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("style %1 display %2").arg(c.style).arg(c.display).toStdString());
        form().setChecked(QStringLiteral("opt_CorrectAnswer"), c.style, true);
        form().setChecked(QStringLiteral("showTick"), c.display, true);
        // Read after the style and display are set, so that redraws caused by those two choices
        // are not counted as the tick's.
        const int before = section().previewRefreshCount();
        // A different option is ticked in each case, 1 to 6, so that the tick is a change of that
        // box and not a repeat of an earlier one.
        tick(++option, true);
        EXPECT_EQ(section().previewRefreshCount() - before, c.redraws ? 1 : 0);
    }
}

TEST_F(CorrectAnswerSettingsTest, DisplayChoiceAndStyleShowTheirControls)
{
    form().setChecked(QStringLiteral("showTick"), 0, true);
    EXPECT_EQ(def().TickDisplay, 0);
    for (const char *name : {"fra_CorrectAnswer", "opt_CorrectAnswer(0)", "opt_CorrectAnswer(1)"})
        EXPECT_FALSE(enabled(name)) << name;
    // Goes from none to automatic to show that the style choices come back, not just that they can
    // be disabled.
    form().setChecked(QStringLiteral("showTick"), 2, true);
    EXPECT_EQ(def().TickDisplay, 2);
    for (const char *name : {"fra_CorrectAnswer", "opt_CorrectAnswer(0)", "opt_CorrectAnswer(1)"})
        EXPECT_TRUE(enabled(name)) << name;

    form().setChecked(QStringLiteral("opt_CorrectAnswer"), 1, true);
    EXPECT_EQ(def().Options.CorrectAnswerStyle, 1);
    EXPECT_TRUE(shown("fra_CorrectAnswerBarColour"));
    EXPECT_FALSE(shown("theTick"));
    form().setChecked(QStringLiteral("opt_CorrectAnswer"), 0, true);
    EXPECT_FALSE(shown("fra_CorrectAnswerBarColour"));
    EXPECT_TRUE(shown("theTick"));
    EXPECT_EQ(text("theTick"), chart::wingdingsSymbol(chart::kWingdingsTick));
}

TEST_F(CorrectAnswerSettingsTest, ColourChoicesChangeTheirColoursAndACancelChangesNothing)
{
    // Pairs a click handler with the colour field it changes, through member pointers, so one loop
    // serves them all. The first three handlers share TickColour and the same patch.
    struct Case
    {
        void (CorrectAnswerSettings::*click)();
        qint32 formats::VoteDefinition::*field;
        const char *patch;  // its back colour follows
    };
    const Case cases[] = {
        {&CorrectAnswerSettings::theTick_Click,
            &formats::VoteDefinition::TickColour,
            "fra_CorrectAnswerBarColour"},
        {&CorrectAnswerSettings::colourTickLabel_Click,
            &formats::VoteDefinition::TickColour,
            "fra_CorrectAnswerBarColour"},
        {&CorrectAnswerSettings::fra_CorrectAnswerBarColour_Click,
            &formats::VoteDefinition::TickColour,
            "fra_CorrectAnswerBarColour"},
        {&CorrectAnswerSettings::shapeHighlightRank_Click,
            &formats::VoteDefinition::RateHighlightColour,
            "shapeHighlightRank"},
        {&CorrectAnswerSettings::shapeRankMarker_Click,
            &formats::VoteDefinition::RateMarkerColour,
            "shapeRankMarker"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.patch);
        // A new colour for each case, 0x102031 for the first and 0x102035 for the last. Without it
        // the second and third cases would find TickColour already at the expected value and pass
        // even if their click did nothing.
        const qint32 colour = 0x102030 + ++n;
        const qint32 before = def().*c.field;
        tallix::testing::ScopedPrompt prompt;
        // The answers are used in order: the first click is cancelled and must leave the field as
        // it was, the second picks the colour.
        prompt.answerColour(std::nullopt).answerColour(colourFromValue(colour));
        (section().*c.click)();
        EXPECT_EQ(def().*c.field, before);
        (section().*c.click)();
        EXPECT_EQ(def().*c.field, colour);
        EXPECT_EQ(form().backColour(QString::fromLatin1(c.patch)), colour);
    }
    // The tick and the marker list are drawn in the chosen colours too, so their text colours must
    // match the last ones stored, 0x102033 and 0x102035.
    EXPECT_EQ(form().foreColour(QStringLiteral("theTick")), def().TickColour);
    EXPECT_EQ(form().foreColour(QStringLiteral("rankMarkerCombo")), def().RateMarkerColour);
}

TEST_F(CorrectAnswerSettingsTest, TheRateItemBoxRefusesTextAndRepairsOutOfRangeCountsOnLeaving)
{
    struct Case
    {
        const char *typed;
        bool leave;
        const char *message;
        const char *shown;
        int count;
    };
    // The rows depend on their order, since the count carries over. Typing 4 stores 4; "abc"
    // empties the box but keeps 4; 30 stays visible while typing and is not stored. Leaving the
    // box with 30 brings the message and 26. A typed 0 keeps 26 until the box is left, which then
    // gives 5.
    const Case cases[] = {
        {"4", false, nullptr, "4", 4},
        {"abc", false, nullptr, "", 4},
        {"30", false, nullptr, "30", 4},
        {"30", true, "Number of rate items cannot exceed 26", "26", 26},
        {"0", false, nullptr, "0", 26},
        {"0", true, nullptr, "5", 5},
        {"7", false, nullptr, "7", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        tallix::testing::ScopedPrompt prompt;
        if (c.message)
            prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.message));
        type("rankCountTextBox", QString::fromLatin1(c.typed));
        if (c.leave)
            section().rankCountTextBox_LostFocus();
        EXPECT_EQ(text("rankCountTextBox"), QString::fromLatin1(c.shown));
        EXPECT_EQ(def().RateItemCount, c.count);
        // The list of boxes must have as many entries as the stored count after each step,
        // including those where the typed text was not taken.
        EXPECT_EQ(def().RateBoxes.size(), c.count);
        EXPECT_EQ(shown("lbl_RatingPreviewInfo"), c.count > 5);
    }
}

TEST_F(CorrectAnswerSettingsTest, PlacedRateBoxesSurviveTheCountsTypedOnTheWay)
{
    struct Case
    {
        int placed;
        QStringList typed;  // one text after another, as keystrokes leave the box
        int count;
        // Holds indexes into the placed boxes: 3 at position 5 means that the sixth box must equal
        // the fourth placed one.
        QList<int> from;  // the placed box each box now equals
    };
    // When the count grows, the last placed box is replaced as well. From 5 to 7, boxes 0 to 3
    // stay and boxes 4, 5 and 6 become copies of box 3; from 11 to 12, boxes 10 and 11 become
    // copies of box 9. Going back to the placed count, as from 3 to 5, restores the last box too.
    const Case cases[] = {
        // Raised by hand: the last placed box and the new ones follow the one before it.
        {5, {QStringLiteral("7")}, 7, {0, 1, 2, 3, 3, 3, 3}},
        {5, {QStringLiteral("3")}, 3, {0, 1, 2}},
        // "12" typed over "11" passes through "1": nothing placed is lost on the way.
        {11, {QStringLiteral("1"), QStringLiteral("12")}, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}},
        {11,
            {QStringLiteral(""), QStringLiteral("1"), QStringLiteral("11")},
            11,
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {5, {QStringLiteral("3"), QStringLiteral("5")}, 5, {0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.join(QLatin1Char(' ')).toStdString());
        // Places the boxes anew for each case, so the expected values do not rest on the boxes the
        // case before ended with.
        placeRateBoxes(c.placed);
        for (const QString &t : c.typed)
            type("rankCountTextBox", t);
        // These two stop the test on a wrong size, because the loop below reads RateBoxes by
        // index.
        ASSERT_EQ(def().RateItemCount, c.count);
        ASSERT_EQ(def().RateBoxes.size(), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_TRUE(same(def().RateBoxes[i], box(float(c.from[i]) / 100))) << "box " << i;
    }
}

// Growing normally copies the box before the last one, which does not exist here. An empty list
// stays empty at size 0, and a single box is repeated, so three boxes all equal the one given.
TEST_F(CorrectAnswerSettingsTest, ResizingRateBoxesFromFewerThanTwo)
{
    EXPECT_TRUE(ResizedRateBoxes({}, 0).isEmpty());
    const QList<ChartBox> three = ResizedRateBoxes({box(0.5f)}, 3);
    ASSERT_EQ(three.size(), 3);
    for (const ChartBox &b : three)
        EXPECT_TRUE(same(b, box(0.5f)));
}

TEST_F(CorrectAnswerSettingsTest, RateDisplayAndHighlightAreStored)
{
    form().setChecked(QStringLiteral("rankOptions"), 1, true);
    EXPECT_EQ(def().RateDisplay, 1);
    // The patch is coloured before the box is ticked, because ticking stores the patch's colour
    // along with the highlight. The two changes together may cause one redraw.
    form().setBackColour(QStringLiteral("shapeHighlightRank"), -1, 0x00FF00);
    const int before = section().previewRefreshCount();
    form().setValue(QStringLiteral("checkHighlightRank"), -1, 1);
    EXPECT_EQ(def().RateHighlight, 1);
    EXPECT_EQ(def().RateHighlightColour, 0x00FF00);
    EXPECT_EQ(section().previewRefreshCount(), before + 1);
}

TEST_F(CorrectAnswerSettingsTest, TheMarkerListOffersItsSeventyOneMarkersAndSelectsTheStoredOne)
{
    // The list has gaps: 67 to 248 spans 182 codes, of which 71 are offered, and 73 and 168 are
    // among those left out. A row number therefore cannot be worked out from a code by
    // subtraction.
    const QList<int> codes = chart::rateMarkerCodes();
    ASSERT_EQ(codes.size(), 71);
    EXPECT_EQ(codes.first(), 67);
    EXPECT_EQ(codes.last(), 248);
    EXPECT_FALSE(codes.contains(73));
    EXPECT_FALSE(codes.contains(168));
    auto *combo = setup->find<QComboBox>(QStringLiteral("rankMarkerCombo"));
    ASSERT_NE(combo, nullptr);

    struct Case
    {
        qint16 stored;
        int row;
    };
    // Codes 65 and 0 are not in the list. They must leave no row selected (-1) instead of falling
    // back to the first marker.
    const Case cases[] = {{231, int(codes.indexOf(231))}, {67, 0}, {248, 70}, {65, -1}, {0, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        def().RateMarkerChar = c.stored;
        section().FillRankMarkerCombo();
        EXPECT_EQ(combo->count(), 71);
        EXPECT_EQ(combo->currentIndex(), c.row);
    }
    // Each marker is one symbol, and no two are the same.
    QSet<QString> symbols;
    for (int i = 0; i < combo->count(); ++i) {
        EXPECT_FALSE(combo->itemText(i).isEmpty());
        symbols.insert(combo->itemText(i));
    }
    EXPECT_EQ(symbols.size(), 71);

    // Choosing a marker stores its character code.
    combo->setCurrentIndex(5);
    // Qt sends activated only when a user picks a row, not for setCurrentIndex, so the test sends
    // it itself, after the row is set.
    emit combo->activated(5);
    EXPECT_EQ(def().RateMarkerChar, codes.at(5));
}

TEST_F(CorrectAnswerSettingsTest, TheMarkerListAsAPicture)
{
    def().RateMarkerChar = 231;
    section().FillRankMarkerCombo();
    auto *combo = setup->find<QComboBox>(QStringLiteral("rankMarkerCombo"));
    ASSERT_NE(combo, nullptr);
    form().setForeColour(QStringLiteral("rankMarkerCombo"), -1, 0x0000FF);
    // The list as it drops down: every row, in the list's colours.
    QListView view;
    view.setModel(combo->model());
    view.setFont(combo->font());
    view.setPalette(combo->palette());
    // The row height is kept at 1 or more, so the view's height and the picture stay valid even if
    // the view reports no usable height for a row.
    const int rowHeight = qMax(view.sizeHintForRow(0), 1);
    view.resize(160, rowHeight * combo->count() + 4);
    // The view shares the model with the combo box but has a selection of its own, so the current
    // row has to be carried over.
    view.setCurrentIndex(combo->model()->index(combo->currentIndex(), 0));
    const QImage picture = savePicture(view.grab().toImage(), QStringLiteral("rate-marker-list"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.height(), combo->count() * rowHeight);
    // The selected row stands out from the rows around it.
    const QRect selected = view.visualRect(view.currentIndex());
    EXPECT_TRUE(selected.isValid());
    // Compares two points near the right edge, one in the middle of the selected row and one three
    // rows higher. The marker chosen above must therefore have at least three rows before it.
    EXPECT_NE(picture.pixelColor(selected.right() - 2, selected.center().y()),
        picture.pixelColor(selected.right() - 2, selected.center().y() - 3 * rowHeight));
}

}  // namespace

namespace {

using StoredRateVoteTest = tallix::columns::testing::SettingsFixture;

TEST_F(StoredRateVoteTest, AStoredRateVoteOpensWithItsItemsBoxesAndMarker)
{
    formats::VoteDefinition vote = columnVote(5);
    vote.VoteType = formats::vote_type::Rate;
    vote.RateItemCount = 6;
    // Gives the boxes different left edges, 0.0 to 0.5, and as many boxes as RateItemCount says,
    // so the sixth can be told apart by its Left of 0.5.
    for (int i = 0; i < 6; ++i)
        vote.RateBoxes << formats::ChartBox{0.1f * i, 0.05f, 0.1f, 0.2f};
    vote.RateMarkerChar = 171;
    vote.RateMarkerColour = 0x00FF00;
    vote.RateDisplay = 1;
    openStored(QStringLiteral("r.tlx"), vote);

    EXPECT_EQ(text("rankCountTextBox"), QStringLiteral("6"));
    EXPECT_EQ(def().RateItemCount, 6);
    ASSERT_EQ(def().RateBoxes.size(), 6);
    EXPECT_FLOAT_EQ(def().RateBoxes[5].Left, 0.5f);
    EXPECT_TRUE(shown("lbl_RatingPreviewInfo"));
    EXPECT_TRUE(form().isChecked(QStringLiteral("rankOptions"), 1));
    auto *combo = setup->find<QComboBox>(QStringLiteral("rankMarkerCombo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentData().toInt(), 171);
    EXPECT_EQ(form().backColour(QStringLiteral("shapeRankMarker")), 0x00FF00);

    // Typing a new count over the stored one keeps the placed boxes.
    type("rankCountTextBox", QStringLiteral("1"));
    // Were the single box left by "1" the start for growing, all six would copy it and the sixth
    // would have Left 0.0. The expected 0.5 shows that the stored boxes were remembered.
    type("rankCountTextBox", QStringLiteral("6"));
    ASSERT_EQ(def().RateBoxes.size(), 6);
    EXPECT_FLOAT_EQ(def().RateBoxes[5].Left, 0.5f);
}

}  // namespace

namespace {

using SettingsTabsPictureTest = tallix::columns::testing::SettingsFixture;

// The frames of these sections as they are drawn at their own size, for a person to look at;
// checked for controls that stand inside their frame at their full height. (How the tab shares
// its room with other frames is the tab's matter.)
TEST_F(SettingsTabsPictureTest, TheFramesShowEveryControlAtItsSize)
{
    writeText(QStringLiteral("votes.rec"), QStringLiteral("\"q.tlx\",4,2,1;2;,10:00:00,12/05/2026\r\n"));
    open();
    // Qt reports a control as visible only while its window is shown, so the checks in the loop
    // need this.
    setup->show();
    struct Case
    {
        int tab;
        const char *frame;
        // Makes the choices under which the frame is shown; it runs before the tab is brought to
        // the front.
        std::function<void()> prepare;
        QStringList controls;
    };
    const Case cases[] = {
        {1,
            "frameRankoptions",
            [this] { form().setChecked(QStringLiteral("Option5"), 1, true); },
            {QStringLiteral("rankCountTextBox"),
                QStringLiteral("rankOptions(1)"),
                QStringLiteral("checkHighlightRank"),
                QStringLiteral("rankMarkerCombo"),
                QStringLiteral("shapeRankMarker")}},
        {2,
            "chainpollIterationsFrame",
            [this] {
                form().setChecked(QStringLiteral("Option2"), 2, true);  // columns
                form().setChecked(QStringLiteral("Option3"), 2, true);  // sequence: its frame is shown
                form().setValue(QStringLiteral("chkSeriesWeightings"), -1, 1);
            },
            {QStringLiteral("chainpollIterationsText"),
                QStringLiteral("sequenceDisplay(2)"),
                QStringLiteral("sequenceText"),
                QStringLiteral("chkChainpollRequireAll"),
                QStringLiteral("fraSeriesWeigthings")}},
        {3,
            "CorrectAnswerFrame",
            [] {},
            {QStringLiteral("chkCorrectAnswer(0)"),
                QStringLiteral("chkCorrectAnswer(10)"),
                QStringLiteral("txtWeightedScore(10)"),
                QStringLiteral("showTick(2)"),
                QStringLiteral("opt_CorrectAnswer(1)"),
                QStringLiteral("theTick"),
                QStringLiteral("colourTickLabel")}},
        {5,
            "frame_sound",
            [] {},
            {QStringLiteral("txt_sound"), QStringLiteral("cmd_sound(0)"), QStringLiteral("cmd_sound(1)")}},
        {6,
            "fraHistoricAvailable",
            [] {},
            {QStringLiteral("cmdBrowseSourceFile"),
                QStringLiteral("lstHistoricAvailable"),
                QStringLiteral("cmd_History(3)"),
                QStringLiteral("lstHistoricMeetingNames"),
                QStringLiteral("optHistStack(1)")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        c.prepare();
        // Enabled directly, so a case does not depend on whether the choices made so far open its
        // tab.
        setup->SSTab1()->setTabEnabled(c.tab, true);
        setup->SSTab1()->setCurrentIndex(c.tab);
        auto *frame = setup->find<QWidget>(QString::fromLatin1(c.frame));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isVisible());
        // Grows the frame to the height its layout asks for and does not shrink it, so a cramped
        // tab does not fail the checks on the frame itself.
        frame->resize(frame->width(), qMax(frame->height(), frame->sizeHint().height()));
        const QImage picture
            = savePicture(frame->grab().toImage(), QStringLiteral("frame-%1").arg(QLatin1String(c.frame)));
        EXPECT_FALSE(picture.isNull());
        for (const QString &name : c.controls) {
            SCOPED_TRACE(name.toStdString());
            auto *control = setup->find<QWidget>(name);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(frame->isAncestorOf(control));
            EXPECT_TRUE(control->isVisible());
            // A control may sit in a group within the frame, where its own position is relative to
            // that group; mapTo turns it into a position in the frame.
            const QRect inFrame(control->mapTo(frame, QPoint(0, 0)), control->size());
            EXPECT_TRUE(frame->rect().contains(inFrame));
            EXPECT_GE(control->height(), control->minimumSizeHint().height());
        }
    }
}

}  // namespace

namespace {

using StoredVoteCorrectTab = tallix::columns::testing::SettingsFixture;

// Opened on a stored vote, the correct-answers tab offers the vote's own answers only: no
// "Option 0" for answers numbered from 1, even once ticked before.
TEST_F(StoredVoteCorrectTab, OffersOnlyTheAnswersOfTheVote)
{
    struct Case
    {
        qint16 startFrom;
        bool zeroOffered;
    };
    // Four answers numbered from 1 are options 1 to 4; numbered from 0 they are 0 to 3. Option 3
    // is offered either way, option 4 only when counting from 1, and option 5 never.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.startFrom);
        formats::VoteDefinition vote = columnVote(4);
        vote.StartFrom = c.startFrom;
        openStored(QStringLiteral("c.tlx"), vote);
        // Ticked before the tab is opened: opening it must clear the tick when option 0 is not
        // offered and keep it when it is.
        setup->setChecked(QStringLiteral("chkCorrectAnswer"), 0, true);
        setup->SSTab1()->setCurrentIndex(3);
        EXPECT_EQ(enabled("chkCorrectAnswer", 0), c.zeroOffered);
        EXPECT_EQ(setup->isChecked(QStringLiteral("chkCorrectAnswer"), 0), c.zeroOffered);
        EXPECT_TRUE(enabled("chkCorrectAnswer", 3));
        EXPECT_EQ(enabled("chkCorrectAnswer", 4), c.startFrom == 1);
        EXPECT_FALSE(enabled("chkCorrectAnswer", 5));
    }
}

}  // namespace
