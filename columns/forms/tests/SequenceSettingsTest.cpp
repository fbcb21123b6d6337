/*
 * Checks the sequence part of the vote editor by driving its controls and comparing what they then
 * show with what lands in the vote definition. Some tests start from a new vote, one opens a
 * stored sequence vote, and one sets a vote up, saves it and reads the file back. Setting a
 * control runs its handler, while losing focus and clicking a list row are called on the section
 * directly. Candidate files for the previous winners list have to be on disk before the box that
 * opens it is ticked, because reopening the list does not read the folder again.
 */
#include "columns/forms/SequenceSettings.h"
#include "columns/forms/SaveVoteFile.h"
#include "columns/forms/tests/SettingsFixture.h"

#include <QListWidget>
#include <QTabWidget>

using namespace tallix;
using namespace tallix::columns;

namespace {

// The base constructor has already set up the folder and the state when this one opens the editor,
// so files that a test writes arrive after the editor was built.
class SequenceSettingsTest : public tallix::columns::testing::SettingsFixture
{
protected:
    SequenceSettingsTest() { open(); }
    SequenceSettings &section() { return setup->sequenceSettings(); }
    QListWidget *list() { return setup->find<QListWidget>(QStringLiteral("List_ChainpollPrevious")); }
    QStringList selectedFiles()
    {
        QStringList names;
        for (QListWidgetItem *item : list()->selectedItems())
            names << item->text();
        // Sorted because Qt promises no order for selectedItems, so that the expected lists can be
        // compared whole.
        names.sort();
        return names;
    }
    // Sequence votes b.tlx, c.tlx and d.tlx, a count-up vote e.tlx, and the vote being edited
    // (its name in other letters) in the presentation folder.
    void writeCandidates()
    {
        // The four sequence files share one definition, so only the name can rule one of them out.
        // Q1.TLX is the edited vote itself, and matching it with q1.tlx takes a comparison that
        // ignores case. Writing d before b keeps a list in name order from being just the order of
        // writing.
        formats::VoteDefinition sequence;
        sequence.AnswerCount = 4;
        sequence.VoteType = 2;
        sequence.VoteKind = formats::vote_kind::Sequence;
        sequence.SequenceIterations = 3;
        for (const char *name : {"d.tlx", "b.tlx", "c.tlx", "Q1.TLX"})
            writeVote(QString::fromLatin1(name), sequence);
        formats::VoteDefinition countUp = sequence;
        countUp.VoteKind = formats::vote_kind::CountUp;
        writeVote(QStringLiteral("e.tlx"), countUp);
        state.VoteFilePath = QStringLiteral("q1.tlx");
    }
};

TEST_F(SequenceSettingsTest, TheIterationCountStaysBetweenOneAndNine)
{
    struct Case
    {
        const char *typed;
        int count;  // -1: unchanged
        const char *shown;
        bool leave;  // the box then loses its focus
    };
    // The cases run in order on one editor, and each starts from what the one before left. The 0
    // after 3 keeps the count at 3, and leaving the empty box then makes it 1. A number over 9 is
    // cut to 9 at once, but 0, an empty box and .4 stay as typed until the focus goes.
    const Case cases[] = {
        {"4", 4, "4", false},
        {"12", 9, "9", false},
        {"9", 9, "9", false},
        {"3", 3, "3", false},
        {"0", -1, "0", false},
        {"", -1, "", false},
        {"", 1, "1", true},
        {"x", 1, "1", true},
        {"2.", 2, "2.", false},  // the box takes two characters
        {".4", -1, ".4", false},  // rounds to no iteration: not taken
        {".4", 1, "1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = def().SequenceIterations;
        type("chainpollIterationsText", QString::fromLatin1(c.typed));
        // Setting text from code moves no focus, so the handler is called by hand.
        if (c.leave)
            section().chainpollIterationsText_LostFocus();
        EXPECT_EQ(def().SequenceIterations, c.count < 0 ? before : c.count);
        EXPECT_EQ(text("chainpollIterationsText"), QString::fromLatin1(c.shown));
    }
}

TEST_F(SequenceSettingsTest, WeightingRowsFollowTheIterationCount)
{
    type("chainpollIterationsText", QStringLiteral("5"));
    form().setValue(QStringLiteral("chkSeriesWeightings"), -1, 1);
    EXPECT_TRUE(def().UseSeriesWeightings);
    EXPECT_TRUE(shown("fraSeriesWeigthings"));
    type("chainpollIterationsText", QStringLiteral("3"));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(shown("txtSeriesWeighting", i), i < 3) << i;
        EXPECT_EQ(shown("lblIterationWeighting", i), i < 3) << i;
    }
    form().setValue(QStringLiteral("chkSeriesWeightings"), -1, 0);
    EXPECT_FALSE(def().UseSeriesWeightings);
    EXPECT_FALSE(shown("fraSeriesWeigthings"));
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(shown("txtSeriesWeighting", i)) << i;
}

// The two kinds of box differ. A weighting loses its sign, so -2 becomes 2, and an empty or zero
// weighting becomes 1 when the box is left. A score may be negative, so a lone minus is left
// standing and counts as 0 until digits follow. Text that is no number puts the last stored number
// back: abc gives 1.5 and x gives 2.
TEST_F(SequenceSettingsTest, WeightingAndScoreBoxesKeepANumber)
{
    struct Case
    {
        const char *box;
        int index;
        const char *typed;
        bool leave;
        const char *shown;
        double stored;
    };
    // Stored before each case: weighting 1.5 and score 2.
    const Case cases[] = {
        {"txtSeriesWeighting", 0, "-2", false, "2", 2},
        {"txtSeriesWeighting", 0, "abc", false, "1.5", 1.5},
        {"txtSeriesWeighting", 0, "0", true, "1", 1},
        {"txtSeriesWeighting", 0, "", true, "1", 1},
        {"txtSeriesWeighting", 0, "0.25", true, "0.25", 0.25},
        {"txtWeightedScore", 3, "-", false, "-", 0},
        {"txtWeightedScore", 3, "-3", false, "-3", -3},
        {"txtWeightedScore", 3, "2.5", false, "2.5", 2.5},
        {"txtWeightedScore", 3, "", false, "2", 2},
        {"txtWeightedScore", 3, "x", false, "2", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // Both boxes are set back for each case, because refused text returns to the last number
        // stored and not to a fixed default.
        type("txtSeriesWeighting", QStringLiteral("1.5"), 0);
        type("txtWeightedScore", QStringLiteral("2"), 3);
        type(c.box, QString::fromLatin1(c.typed), c.index);
        if (c.leave)
            section().txtSeriesWeighting_LostFocus(c.index);
        EXPECT_EQ(text(c.box, c.index), QString::fromLatin1(c.shown));
        const bool weighting = QByteArray(c.box) == "txtSeriesWeighting";
        EXPECT_DOUBLE_EQ(weighting ? def().SeriesWeightings[0] : def().WeightedScores[3], c.stored);
    }
}

// Too many winners raise the message and are cut to the answer count, so 6 of 5 becomes 5, while 0
// or an empty box becomes 1 without a message. The lower limit wins over the answer count: with 0
// answers, 4 gives the message and then 1.
TEST_F(SequenceSettingsTest, TheWinnersBoxStaysWithinTheAnswers)
{
    struct Case
    {
        int answers;
        const char *typed;
        bool message;
        const char *shown;
        float stored;
    };
    const Case cases[] = {
        {5, "6", true, "5", 5},
        {5, "0", false, "1", 1},
        {5, "", false, "1", 1},
        {5, "3", false, "3", 3},
        // Without answers one winner is still kept (the box no longer bounces between 0 and 1).
        {0, "4", true, "1", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Typed before the answer count changes, so that in the last case this 2 is still measured
        // against the five answers of the case before and not against none.
        type("txt_ChainpollWinners", QStringLiteral("2"));
        def().AnswerCount = qint16(c.answers);
        tallix::testing::ScopedPrompt prompt;
        if (c.message)
            prompt.answerMsgBox(
                MsgResult::Ok, QStringLiteral("Can not have more winners than items, check vote range"));
        type("txt_ChainpollWinners", QString::fromLatin1(c.typed));
        EXPECT_EQ(text("txt_ChainpollWinners"), QString::fromLatin1(c.shown));
        EXPECT_FLOAT_EQ(def().PreviousWinnerCount, c.stored);
    }
}

TEST_F(SequenceSettingsTest, DisplayChoiceLabelAndFlagsAreStored)
{
    const int before = section().previewRefreshCount();
    form().setChecked(QStringLiteral("sequenceDisplay"), 2, true);
    EXPECT_EQ(def().SequenceDisplay, 2);
    EXPECT_EQ(section().previewRefreshCount(), before + 1);
    type("sequenceText", QStringLiteral("Round"));
    EXPECT_EQ(def().SequenceText, QStringLiteral("Round"));
    form().setValue(QStringLiteral("chkSeriesExclusive"), -1, 1);
    form().setValue(QStringLiteral("chkChainpollRequireAll"), -1, 1);
    EXPECT_TRUE(def().SeriesExclusive);
    EXPECT_TRUE(def().SeriesRequireAll);
    form().setChecked(QStringLiteral("Opt_ChainpollHighlight"), 1, true);
    EXPECT_EQ(def().SeriesHighlightMode, 1);
    EXPECT_EQ(section().previewRefreshCount(), before + 1);  // none of these redraws

    tallix::testing::ScopedPrompt prompt;
    // Two colour questions are answered in turn: the empty answer is a choice given up, which must
    // leave the colour as it was, and the second picks one.
    prompt.answerColour(std::nullopt).answerColour(QColor(10, 20, 30));
    def().SeriesHighlightColour = 0xC0C0C0;
    section().Fra_ChainpollHighlightColour_Click();
    EXPECT_EQ(def().SeriesHighlightColour, 0xC0C0C0);
    section().Fra_ChainpollHighlightColour_Click();
    // Red sits in the low byte: 10, 20 and 30 give 10 + 5120 + 1966080 = 1971210, or 0x1E140A.
    EXPECT_EQ(def().SeriesHighlightColour, 10 | (20 << 8) | (30 << 16));
    EXPECT_EQ(form().backColour(QStringLiteral("Fra_ChainpollHighlightColour")), def().SeriesHighlightColour);
}

TEST_F(SequenceSettingsTest, PreviousWinnersOfferTheOtherSequenceVotesAndFollowTheirMode)
{
    writeCandidates();
    // Ticking the box opens the frame and fills the list. The button that opens the frame shows up
    // too, but is disabled for as long as the frame is open.
    form().setValue(QStringLiteral("chkChainpollPrevious"), -1, 1);
    EXPECT_TRUE(def().PreviousWinnersEnabled);
    EXPECT_TRUE(shown("frame_ChainpollPrevious"));
    EXPECT_TRUE(shown("cmd_ChainpollPrevious"));
    EXPECT_FALSE(enabled("cmd_ChainpollPrevious"));
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("b.tlx"));
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("c.tlx"));
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("d.tlx"));

    // Exclude mode: any number of files.
    list()->item(0)->setSelected(true);
    // Selecting a row from code is not a click, so the test calls the handler that stores the
    // selection.
    section().List_ChainpollPrevious_Click(0);
    list()->item(2)->setSelected(true);
    section().List_ChainpollPrevious_Click(2);
    EXPECT_EQ(selectedFiles(), (QStringList{QStringLiteral("b.tlx"), QStringLiteral("d.tlx")}));
    // The stored list begins with an empty entry, so the file names start at index 1.
    EXPECT_EQ(def().PreviousWinnerFiles,
        (QStringList{QString(), QStringLiteral("b.tlx"), QStringLiteral("d.tlx")}));

    // Only-include mode: switching with several selected clears them; a click keeps one.
    form().press(QStringLiteral("cmd_ChainpollSelect"), 0);
    EXPECT_EQ(selectedFiles().size(), 3);
    form().setChecked(QStringLiteral("Opt_ChainpollIO"), 1, true);
    EXPECT_TRUE(selectedFiles().isEmpty());
    list()->item(0)->setSelected(true);
    section().List_ChainpollPrevious_Click(0);
    list()->item(1)->setSelected(true);
    section().List_ChainpollPrevious_Click(1);
    EXPECT_EQ(selectedFiles(), QStringList{QStringLiteral("c.tlx")});
    form().press(QStringLiteral("cmd_ChainpollSelect"), 0);
    EXPECT_EQ(selectedFiles().size(), 3);

    form().press(QStringLiteral("cmd_ChainpollPrevious_Close"));
    EXPECT_FALSE(shown("frame_ChainpollPrevious"));
    EXPECT_TRUE(enabled("cmd_ChainpollPrevious"));
    // Opened again, the list is not read again.
    writeVote(QStringLiteral("a.tlx"), formats::VoteDefinition{});
    form().press(QStringLiteral("cmd_ChainpollPrevious"));
    EXPECT_EQ(list()->count(), 3);

    form().setValue(QStringLiteral("chkChainpollPrevious"), -1, 0);
    EXPECT_FALSE(def().PreviousWinnersEnabled);
    EXPECT_FALSE(shown("cmd_ChainpollPrevious"));
    EXPECT_TRUE(selectedFiles().isEmpty());
    // With nothing selected the empty first entry stays, so the list has one element and is not
    // empty.
    EXPECT_EQ(def().PreviousWinnerFiles, QStringList{QString()});
}

TEST_F(SequenceSettingsTest, TheOpenPreviousWinnersFrameCoversTheVoteTypeTab)
{
    writeCandidates();
    // The window is really shown here, because isVisible is false for a child of a hidden window.
    setup->show();
    setup->SSTab1()->setCurrentIndex(2);
    form().setValue(QStringLiteral("chkChainpollPrevious"), -1, 1);
    auto *frame = setup->find<QWidget>(QStringLiteral("frame_ChainpollPrevious"));
    QWidget *page = setup->tabPage(2);
    ASSERT_TRUE(frame && page);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), page->rect());

    const QImage picture = savePicture(page->grab().toImage(), QStringLiteral("previous-winners-open"));
    ASSERT_FALSE(picture.isNull());
    // A grab is in device pixels: a page of 400 by 300 at a ratio of 2 gives a picture of 800 by
    // 600.
    EXPECT_EQ(picture.size(), page->size() * page->devicePixelRatio());
    // The list stands inside the frame and shows its three files.
    const QRect listArea = list()->geometry();
    EXPECT_TRUE(frame->rect().contains(listArea));
    EXPECT_EQ(list()->count(), 3);
    // Every control of the frame is there at its full height, none cut off by the window's size.
    for (const char *name : {"Opt_ChainpollIO(0)",
             "Opt_ChainpollIO(1)",
             "Opt_ChainpollHighlight(0)",
             "Opt_ChainpollHighlight(1)",
             "txt_ChainpollWinners",
             "cmd_ChainpollSelect(0)",
             "cmd_ChainpollSelect(1)",
             "cmd_ChainpollPrevious_Close"}) {
        SCOPED_TRACE(name);
        auto *control = setup->find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        const QRect inFrame(control->mapTo(frame, QPoint(0, 0)), control->size());
        EXPECT_TRUE(frame->rect().contains(inFrame));
        // A layout short of room can squeeze a control that still lies inside the frame, so the
        // height is checked apart from the position.
        EXPECT_GE(control->height(), control->minimumSizeHint().height());
        EXPECT_TRUE(control->isVisible());
    }

    // A change of tab closes it.
    setup->SSTab1()->setCurrentIndex(3);
    EXPECT_FALSE(shown("frame_ChainpollPrevious"));
}

}  // namespace

namespace {

using StoredSequenceVoteTest = tallix::columns::testing::SettingsFixture;

// This fixture does not open the editor in its constructor, so the vote and the files it names can
// be written first. Loading then has to bring the settings into the controls, select the earlier
// votes in the list and leave the panel closed.
TEST_F(StoredSequenceVoteTest, AStoredSequenceVoteOpensWithItsSettingsAndItsEarlierWinners)
{
    formats::VoteDefinition earlier;
    earlier.AnswerCount = 4;
    earlier.VoteType = 2;
    earlier.VoteKind = formats::vote_kind::Sequence;
    earlier.SequenceIterations = 2;
    writeVote(QStringLiteral("b.tlx"), earlier);
    writeVote(QStringLiteral("c.tlx"), earlier);
    writeVote(QStringLiteral("d.tlx"), earlier);

    formats::VoteDefinition vote = earlier;
    vote.AnswerCount = 5;
    vote.StartFrom = 1;
    vote.SequenceIterations = 4;
    vote.SequenceDisplay = 1;
    vote.SequenceText = QStringLiteral("Round");
    vote.UseSeriesWeightings = true;
    vote.SeriesWeightings = {2, 1.5, 1, 0.5, 1, 1, 1, 1, 1, 1};
    vote.SeriesExclusive = true;
    vote.PreviousWinnersEnabled = true;
    vote.PreviousWinnerCount = 2;
    vote.PreviousWinnerFiles = QStringList{QString(), QStringLiteral("b.tlx"), QStringLiteral("d.tlx")};
    vote.SeriesHighlightMode = 1;
    vote.SeriesHighlightColour = 0x808080;
    vote.WeightedScores.fill(1);
    vote.WeightedScores[2] = 3;
    vote.AnswerColours = formats::DefaultPalette();
    tallix::testing::ScopedPrompt quiet;
    // The three earlier votes are already on disk, as b.tlx and d.tlx can only be selected in a
    // list that has found them.
    openStored(QStringLiteral("q5.tlx"), vote);

    EXPECT_EQ(def().SequenceIterations, 4);
    EXPECT_EQ(text("chainpollIterationsText"), QStringLiteral("4"));
    EXPECT_TRUE(form().isChecked(QStringLiteral("sequenceDisplay"), 1));
    EXPECT_EQ(text("sequenceText"), QStringLiteral("Round"));
    EXPECT_EQ(form().value(QStringLiteral("chkSeriesWeightings")), 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shown("txtSeriesWeighting", i), i < 4) << i;
    EXPECT_EQ(text("txtSeriesWeighting", 1), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(def().SeriesWeightings[0], 2);
    EXPECT_EQ(form().value(QStringLiteral("chkSeriesExclusive")), 1);
    EXPECT_TRUE(form().isChecked(QStringLiteral("Opt_ChainpollHighlight"), 1));
    EXPECT_EQ(text("txt_ChainpollWinners"), QStringLiteral("2"));
    EXPECT_EQ(text("txtWeightedScore", 2), QStringLiteral("3"));

    // The earlier votes are chosen and the panel is closed again.
    EXPECT_TRUE(def().PreviousWinnersEnabled);
    EXPECT_TRUE(shown("cmd_ChainpollPrevious"));
    EXPECT_FALSE(shown("frame_ChainpollPrevious"));
    auto *files = setup->find<QListWidget>(QStringLiteral("List_ChainpollPrevious"));
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->count(), 3);
    EXPECT_TRUE(files->item(0)->isSelected());
    EXPECT_FALSE(files->item(1)->isSelected());
    EXPECT_TRUE(files->item(2)->isSelected());
    EXPECT_EQ(def().PreviousWinnerFiles,
        (QStringList{QString(), QStringLiteral("b.tlx"), QStringLiteral("d.tlx")}));
}

}  // namespace

namespace {

// The save question is replaced through a free function and not through a member of the fixture,
// so the replacement would outlive the test. Putting it back in the destructor works even when a
// fatal check ends the test early.
class SavedSequenceVoteTest : public tallix::columns::testing::SettingsFixture
{
protected:
    ~SavedSequenceVoteTest() override { setSaveFormAsk({}); }
};

TEST_F(SavedSequenceVoteTest, ASequenceVoteSetInTheEditorIsSavedWithItsSettings)
{
    formats::VoteDefinition earlier;
    earlier.AnswerCount = 4;
    earlier.VoteType = 2;
    earlier.VoteKind = formats::vote_kind::Sequence;
    writeVote(QStringLiteral("b.tlx"), earlier);
    writeVote(QStringLiteral("c.tlx"), earlier);
    open();
    form().setChecked(QStringLiteral("Option3"), 2, true);
    ASSERT_EQ(def().VoteKind, formats::vote_kind::Sequence);
    EXPECT_TRUE(shown("chainpollIterationsFrame"));
    type("chainpollIterationsText", QStringLiteral("3"));
    form().setValue(QStringLiteral("chkSeriesWeightings"), -1, 1);
    type("txtSeriesWeighting", QStringLiteral("2"), 0);
    // Box 1 is left alone, so its weighting must come back from the file as 1.
    type("txtSeriesWeighting", QStringLiteral("0.5"), 2);
    form().setChecked(QStringLiteral("sequenceDisplay"), 1, true);
    form().setValue(QStringLiteral("chkChainpollPrevious"), -1, 1);  // as a loaded vote sets it
    auto *files = setup->find<QListWidget>(QStringLiteral("List_ChainpollPrevious"));
    ASSERT_EQ(files->count(), 2);
    files->item(1)->setSelected(true);
    setup->sequenceSettings().List_ChainpollPrevious_Click(1);
    type("txt_ChainpollWinners", QStringLiteral("2"));
    form().press(QStringLiteral("cmd_ChainpollPrevious_Close"));

    // Answers the save question with a name that has no ending; the saved path below shows that
    // .tlx is added.
    setSaveFormAsk([](const SaveFormRequest &) { return QStringLiteral("seq3"); });
    const QString saved = SaveVoteFile(state, def().AnswerCount, false);
    ASSERT_EQ(saved, pathOf(QStringLiteral("seq3.tlx")));
    // Read into a definition of its own, so the checks below see what the file holds and not what
    // is still in memory.
    formats::VoteDefinition back;
    ASSERT_TRUE(formats::ReadVoteDefinition(saved, back));
    EXPECT_EQ(back.VoteKind, formats::vote_kind::Sequence);
    EXPECT_EQ(back.SequenceIterations, 3);
    EXPECT_EQ(back.SequenceDisplay, 1);
    EXPECT_TRUE(back.UseSeriesWeightings);
    EXPECT_DOUBLE_EQ(back.SeriesWeightings[0], 2);
    EXPECT_DOUBLE_EQ(back.SeriesWeightings[1], 1);
    EXPECT_DOUBLE_EQ(back.SeriesWeightings[2], 0.5);
    EXPECT_TRUE(back.PreviousWinnersEnabled);
    EXPECT_FLOAT_EQ(back.PreviousWinnerCount, 2);
    EXPECT_EQ(back.PreviousWinnerFiles, (QStringList{QString(), QStringLiteral("c.tlx")}));
}

}  // namespace
