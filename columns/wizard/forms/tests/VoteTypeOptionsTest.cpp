// The wizard's vote types: count-down time, sequence options, previous winners, and the
// refused combinations.
#include "columns/FileNames.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

// The helpers reach the controls through wizard, so open() must come before them. The wizard
// writes to state.VoteDefinition as its controls change, which lets the tests check def() straight
// after a click or typed text, without saving a vote.
class VoteTypes : public WizardFixture
{
protected:
    formats::VoteDefinition &def() { return state.VoteDefinition; }
    // An index of -1 stands for a control that is alone under its name; 0 and up pick one of
    // several that share it.
    bool shown(const char *name, int index = -1) { return wizard->isShown(QLatin1String(name), index); }
    QString text(const char *name, int index = -1) { return wizard->text(QLatin1String(name), index); }
    void type(const char *name, const QString &value, int index = -1)
    {
        wizard->setText(QLatin1String(name), index, value);
    }
    // The index of Option3 is also the VoteKind that is stored: 0 counts up, 1 counts down, 2 is a
    // sequence and 4 is dynamic.
    void choose(int voteType) { wizard->setChecked(QStringLiteral("Option3"), voteType, true); }
    // The file goes into the presentation folder, where the list of previous winners looks. With
    // kind 2 it can be listed, with kind 0 it cannot.
    void writeVote(const QString &name, int kind)
    {
        formats::VoteDefinition vote;
        vote.AnswerCount = 3;
        vote.VoteType = 3;
        vote.VoteKind = qint16(kind);
        vote.SequenceIterations = 3;
        ASSERT_TRUE(WriteVoteFile(presentationFile(name), vote, 3, false));
    }
};

// The twenty seconds are set whenever the presenter chooses the type, not just the first time: 45
// is typed, the type is left for count-up, and on the return the box shows 20 again.
TEST_F(VoteTypes, CountDownShowsItsTimeOfTwentySeconds)
{
    Wizard &w = open();
    EXPECT_TRUE(w.isChecked(QStringLiteral("Option3"), 0));
    EXPECT_FALSE(shown("countDownTimeFrame"));
    EXPECT_FALSE(shown("Option3", 3));  // "Poll" is never shown
    choose(1);
    EXPECT_EQ(def().VoteKind, 1);
    EXPECT_TRUE(shown("countDownTimeFrame"));
    EXPECT_TRUE(shown("countDownTextBox"));
    EXPECT_EQ(text("countDownTextBox"), QStringLiteral("20"));
    EXPECT_TRUE(text("countDownLabel").startsWith(QStringLiteral("Time in seconds.\r\n\r\nMinimum\r\n")));
    EXPECT_TRUE(text("countDownLabel").endsWith(QStringLiteral(">1,000 keypads        30\r\nplus 2 secs per 100")));
    type("countDownTextBox", QStringLiteral("45"));
    w.setChecked(QStringLiteral("chk_cdown_manualStart"), -1, true);
    EXPECT_TRUE(def().ManualStartTimer);
    choose(0);
    EXPECT_FALSE(shown("countDownTimeFrame"));
    // Chosen again, the time starts from twenty.
    choose(1);
    EXPECT_EQ(text("countDownTextBox"), QStringLiteral("20"));
}

// A sequence vote cannot be drawn as a pie, donut, text or rate chart: the click is told and
// leaves everything as it was (the correct answers, groups and the count-down time included).
TEST_F(VoteTypes, ARefusedSequenceChangesNothing)
{
    for (const qint16 chartKind : {0, 1, 13, 14, 6, 7}) {
        SCOPED_TRACE(chartKind);
        Wizard &w = open();
        enterQuestion(QStringLiteral("Which?"));
        enterAnswer(0, QStringLiteral("One"));
        enterAnswer(1, QStringLiteral("Two"));
        choose(1);
        type("countDownTextBox", QStringLiteral("45"));
        w.setChecked(QStringLiteral("chk_CorrectAnswers"), 1, true);
        w.setChecked(QStringLiteral("chk_group"), 0, true);
        // The chart kind is put straight into the definition, after the answers and ticks are in
        // place, so that no control reacts to it and the click on the sequence is the first to
        // meet it.
        def().VoteType = chartKind;
        {
            tallix::testing::ScopedPrompt prompt;
            // The message comes up inside the click, so its answer must be ready before choose(2).
            // The block ends the prompt's life right after that click.
            prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Sequence vote is not valid for rate or pie votes."));
            choose(2);
        }
        EXPECT_EQ(def().VoteKind, 1);
        EXPECT_TRUE(w.isChecked(QStringLiteral("Option3"), 1));
        EXPECT_FALSE(w.isChecked(QStringLiteral("Option3"), 2));
        // Still 45 and not 20: a refused click must not run the count-down choice afresh when it
        // puts the old option back, or the typed time would be lost.
        EXPECT_EQ(text("countDownTextBox"), QStringLiteral("45"));
        EXPECT_TRUE(shown("countDownTimeFrame"));
        EXPECT_FALSE(shown("chainpollIterationsFrame"));
        EXPECT_TRUE(w.isChecked(QStringLiteral("chk_CorrectAnswers"), 1));
        EXPECT_TRUE(w.isChecked(QStringLiteral("chk_group"), 0));
        EXPECT_TRUE(w.SSTab_Answers()->isTabEnabled(kQuizTab));
        EXPECT_TRUE(w.SSTab_Answers()->isTabEnabled(kGroupsTab));
        wizard.reset();
    }
}

// An accepted sequence, unlike a refused one, drops the ticked correct answer and closes the quiz
// and groups tabs. Going back to count-up opens the quiz tab again.
TEST_F(VoteTypes, SequenceClearsTheQuizAndShowsItsOptions)
{
    Wizard &w = open();
    enterAnswer(0, QStringLiteral("One"));
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 0, true);
    choose(2);
    EXPECT_EQ(def().VoteKind, 2);
    EXPECT_FALSE(w.isChecked(QStringLiteral("chk_CorrectAnswers"), 0));
    EXPECT_FALSE(w.SSTab_Answers()->isTabEnabled(kQuizTab));
    EXPECT_FALSE(w.SSTab_Answers()->isTabEnabled(kGroupsTab));
    EXPECT_TRUE(shown("chainpollIterationsFrame"));
    EXPECT_EQ(text("chainpollIterationsText"), QStringLiteral("2"));
    // The default of 2 must reach the definition as well as the box, since a presenter may save
    // without touching it.
    EXPECT_EQ(def().SequenceIterations, 2);
    // The button for the previous winners waits for chkChainpollPrevious; choosing the sequence
    // alone does not bring it up.
    EXPECT_FALSE(shown("cmd_ChainpollPrevious"));
    EXPECT_FALSE(w.isEnabled(QStringLiteral("Option5"), 0));
    EXPECT_FALSE(w.isEnabled(QStringLiteral("Option5"), 1));
    // The Voting page then offers no pie kind a sequence; the Question page no rating scale.
    w.SSTab_Master()->setCurrentIndex(kTemplatePage);
    // Leaving for the template page first makes this a real change of page, after which the rating
    // scale box is checked.
    w.SSTab_Master()->setCurrentIndex(kQuestionPage);
    EXPECT_FALSE(w.isEnabled(QStringLiteral("chkRatingScale")));

    choose(0);
    EXPECT_FALSE(shown("chainpollIterationsFrame"));
    EXPECT_TRUE(w.SSTab_Answers()->isTabEnabled(kQuizTab));
    EXPECT_TRUE(w.isEnabled(QStringLiteral("Option5"), 1));
}

// Too large a number is cut in the box and in the definition alike: "12" becomes "9" and 9. Text
// that gives no number stays as typed and counts as 0, so the box can be emptied on the way to a
// new number.
TEST_F(VoteTypes, IterationsStayAtNineOrBelow)
{
    open();
    choose(2);
    struct Case
    {
        const char *typed;
        const char *shown;
        // Kept apart from the text shown, as the two can differ: "x" stays in the box while 0 is
        // stored.
        qint16 iterations;
    };
    for (const Case &c : {Case{"12", "9", 9}, Case{"", "", 0}, Case{"x", "x", 0}, Case{"4", "4", 4}, Case{"0", "0", 0}}) {
        type("chainpollIterationsText", QLatin1String(c.typed));
        EXPECT_EQ(text("chainpollIterationsText"), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(def().SequenceIterations, c.iterations) << c.typed;
    }
}

TEST_F(VoteTypes, WeightingRowsFollowTheIterations)
{
    Wizard &w = open();
    choose(2);
    type("chainpollIterationsText", QStringLiteral("3"));
    w.setChecked(QStringLiteral("chkSeriesWeightings"), -1, true);
    EXPECT_TRUE(def().UseSeriesWeightings);
    EXPECT_TRUE(shown("fraSeriesWeigthings"));
    // There are nine rows, as many as the most iterations allowed. With 3 iterations rows 0, 1 and
    // 2 are shown and 3 to 8 are hidden.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shown("txtSeriesWeighting", i), i < 3) << i;
    // The number changes while the weightings are open, and the rows must follow at once: 5 brings
    // up rows 3 and 4 without a new tick.
    type("chainpollIterationsText", QStringLiteral("5"));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shown("lblIterationWeighting", i), i < 5) << i;
    w.setChecked(QStringLiteral("chkSeriesWeightings"), -1, false);
    EXPECT_FALSE(shown("fraSeriesWeigthings"));
    // The iterations are still 5 here, so the rows are hidden because of the tick and not because
    // of the number.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(shown("txtSeriesWeighting", i)) << i;
}

// The files are written as c, a, b and listed by name. The count-up vote is left out, which makes
// three entries from four files.
TEST_F(VoteTypes, PreviousWinnersListTheOtherSequenceVotes)
{
    writeVote(QStringLiteral("c.tlx"), 2);
    writeVote(QStringLiteral("a.tlx"), 2);
    writeVote(QStringLiteral("b.tlx"), 2);
    writeVote(QStringLiteral("count.tlx"), 0);
    Wizard &w = open();
    // Five answers set the upper limit that the number of winners is held to further down.
    for (int i = 0; i < 5; ++i)
        enterAnswer(i, QStringLiteral("A%1").arg(i));
    choose(2);
    w.setChecked(QStringLiteral("chkChainpollPrevious"), -1, true);
    EXPECT_TRUE(def().PreviousWinnersEnabled);
    EXPECT_TRUE(shown("cmd_ChainpollPrevious"));
    EXPECT_TRUE(shown("frame_ChainpollPrevious"));
    auto *list = w.find<QListWidget>(QStringLiteral("List_ChainpollPrevious"));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("a.tlx"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("c.tlx"));

    // Excluding: several files; only including: the one clicked last.
    // A row added to the selection (Ctrl and a click).
    const auto click = [list](int row) {
        list->item(row)->setSelected(true);
        // Selecting a row from code does not send itemClicked in Qt, so the signal is sent by
        // hand. The row is selected first, because the wizard reads the choice when the signal
        // comes.
        emit list->itemClicked(list->item(row));
    };
    click(0);
    click(2);
    EXPECT_EQ(def().PreviousWinnerFiles, (QStringList{QString(), QStringLiteral("a.tlx"), QStringLiteral("c.tlx")}));
    w.setChecked(QStringLiteral("Opt_ChainpollIO"), 1, true);
    EXPECT_EQ(def().PreviousWinnersMode, 1);
    // Rows 0 and 2 were chosen while excluding. In mode 1 this click must replace them, so b.tlx
    // is left as the single file.
    click(1);
    EXPECT_EQ(def().PreviousWinnerFiles, (QStringList{QString(), QStringLiteral("b.tlx")}));

    // The winners: none becomes one; more than the answers is told.
    w.setText(QStringLiteral("txt_ChainpollWinners"), -1, QStringLiteral("0"));
    // Below one the box is corrected without a message; a prompt is set up only for the case of
    // too many.
    EXPECT_EQ(text("txt_ChainpollWinners"), QStringLiteral("1"));
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Can not have more winners than items, check vote range"));
        w.setText(QStringLiteral("txt_ChainpollWinners"), -1, QStringLiteral("7"));
    }
    // After the message the number is brought down to the count of answers: 7 winners for 5
    // answers become 5, in the box and in the definition.
    EXPECT_EQ(text("txt_ChainpollWinners"), QStringLiteral("5"));
    EXPECT_EQ(def().PreviousWinnerCount, 5.0f);

    w.press(QStringLiteral("cmd_ChainpollPrevious_Close"));
    EXPECT_FALSE(shown("frame_ChainpollPrevious"));
    // Unticked: no files are kept.
    w.setChecked(QStringLiteral("chkChainpollPrevious"), -1, false);
    EXPECT_FALSE(shown("cmd_ChainpollPrevious"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // No files means a list of one empty entry, not an empty list: entry 0 is kept empty and the
    // names start at 1.
    EXPECT_EQ(def().PreviousWinnerFiles, QStringList{QString()});
}

// A dynamic vote shuts the same two choices of Option5 and the rating scale as a sequence does.
// The rating scale is checked after the Question page has been left and entered again.
TEST_F(VoteTypes, DynamicDisablesTextAndRate)
{
    Wizard &w = open();
    choose(4);
    EXPECT_EQ(def().VoteKind, 4);
    EXPECT_FALSE(w.isEnabled(QStringLiteral("Option5"), 0));
    EXPECT_FALSE(w.isEnabled(QStringLiteral("Option5"), 1));
    w.SSTab_Master()->setCurrentIndex(kTemplatePage);
    w.SSTab_Master()->setCurrentIndex(kQuestionPage);
    EXPECT_FALSE(w.isEnabled(QStringLiteral("chkRatingScale")));
}

// Sets options away from their defaults and then has Cmd_Clear_Click bring them back. The checks
// before the clear matter: without them an option that never reached the definition would pass as
// cleared.
TEST_F(VoteTypes, PauseAndStartAgain)
{
    Wizard &w = open();
    w.setChecked(QStringLiteral("CheckAutoStart"), -1, true);
    EXPECT_TRUE(def().AutoStart);
    choose(2);
    type("chainpollIterationsText", QStringLiteral("5"));
    // The index of the chosen sequenceDisplay button is the value stored.
    w.setChecked(QStringLiteral("sequenceDisplay"), 2, true);
    EXPECT_EQ(def().SequenceDisplay, 2);
    type("sequenceText", QStringLiteral("Round"));
    EXPECT_EQ(def().SequenceText, QStringLiteral("Round"));
    w.setChecked(QStringLiteral("chkSeriesExclusive"), -1, true);
    w.setChecked(QStringLiteral("chkChainpollRequireAll"), -1, true);
    EXPECT_TRUE(def().SeriesExclusive);
    EXPECT_TRUE(def().SeriesRequireAll);
    w.Cmd_Clear_Click();
    EXPECT_FALSE(def().AutoStart);
    EXPECT_EQ(def().VoteKind, 0);
    // The iterations go back to 2 and not to 0, although the cleared vote is a count-up that does
    // not use them.
    EXPECT_EQ(def().SequenceIterations, 2);
    EXPECT_EQ(def().SequenceDisplay, 0);
    EXPECT_EQ(def().SequenceText, QStringLiteral("Iteration"));
    EXPECT_FALSE(def().SeriesExclusive);
    EXPECT_FALSE(def().SeriesRequireAll);
}

}  // namespace

namespace {

// A style sheet brings its vote type with its own count-down time or iterations; they stay.
TEST_F(VoteTypes, AStyleSheetKeepsItsTimeAndIterations)
{
    formats::VoteDefinition timed;
    timed.AnswerCount = 2;
    timed.VoteType = 3;
    timed.VoteKind = 1;
    // 30 differs from the default of 20, and the 5 iterations below differ from the default of 2,
    // so a default put over the file's value would show.
    timed.CountdownSeconds = 30;
    writeTemplate(QStringLiteral("Timed.fpq"),
        QStringLiteral("1\r\n2\r\nYes\r\nNo\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nQ\r\n"));
    // The vote settings lie beside the .fpq under the same base name; the question and the answers
    // are in the .fpq itself.
    ASSERT_TRUE(WriteVoteFile(templates + QStringLiteral("Timed.tlx"), timed, 2, false));
    // The copy also carries the 30 seconds, yet the count-down frame must stay hidden, as the kind
    // decides what is shown.
    formats::VoteDefinition chain = timed;
    chain.VoteKind = 2;
    chain.SequenceIterations = 5;
    ASSERT_TRUE(WriteVoteFile(presentationFile(QStringLiteral("Chain.tlx")), chain, 2, false));

    Wizard &w = open();
    // The entry is passed as the list shows it, with two spaces and a star after the name, and the
    // wizard must still find Timed.
    w.lst_templates_Click(QStringLiteral("Timed  *"));
    EXPECT_EQ(def().VoteKind, 1);
    EXPECT_TRUE(w.isChecked(QStringLiteral("Option3"), 1));
    EXPECT_TRUE(shown("countDownTimeFrame"));
    EXPECT_EQ(text("countDownTextBox"), QStringLiteral("30"));

    {
        tallix::testing::ScopedPrompt prompt;
        // The file dialog opens inside the click, so the file it returns is set beforehand.
        prompt.answerOpenFile(presentationFile(QStringLiteral("Chain.tlx")));
        w.cmd_loadStyleSheet_Click();
    }
    EXPECT_EQ(def().VoteKind, 2);
    EXPECT_TRUE(w.isChecked(QStringLiteral("Option3"), 2));
    EXPECT_TRUE(shown("chainpollIterationsFrame"));
    EXPECT_FALSE(shown("countDownTimeFrame"));
    EXPECT_EQ(text("chainpollIterationsText"), QStringLiteral("5"));
    EXPECT_EQ(def().SequenceIterations, 5);
    // Chosen by the presenter, a type starts from its defaults.
    choose(1);
    // The loaded definition came with 30 seconds, but a click by the presenter starts from 20.
    // Loading and clicking must therefore stay apart, though both end with the same option chosen.
    EXPECT_EQ(text("countDownTextBox"), QStringLiteral("20"));
}

}  // namespace
