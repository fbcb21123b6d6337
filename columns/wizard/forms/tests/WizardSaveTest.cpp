/*
 * Runs the wizard's finish button from the entered question through to the files and the slide it
 * leaves behind. The fixture enters texts through the form's boxes, cmd_finished_Click runs the
 * checks and then asks for a name, and a callback set here answers from the queued names. That
 * callback also records what it was asked, so a test can tell a save stopped by a check (nothing
 * offered) from one cancelled at the name. Names and prompt replies must therefore be queued
 * before the click.
 */
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "formats/TlxFile.h"
#include "testing/ScopedPrompt.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

// Offered and rapidOffered hold what the wizard asked for; names and rapid hold what the test
// replies.
class WizardSave : public WizardFixture
{
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        setSaveFormAsk([this](const SaveFormRequest &r) -> forms::SaveNameAnswer {
            offered << r.name;
            rapidOffered = r.offerRapidTemplate;
            // With no name queued the answer is default-made, which stands for a cancelled dialog.
            // The request is recorded above this point, so a cancelled save still shows the name
            // it offered.
            if (names.isEmpty())
                return {};
            return {names.takeFirst(), rapid};
        });
    }
    // The index in the list is the box number, and an empty string leaves its box untouched, so a
    // test can make a gap between answers.
    void question(Wizard &w, const QStringList &answers)
    {
        enterQuestion(QStringLiteral("Q 7"));
        for (int i = 0; i < answers.size(); ++i) {
            if (!answers.at(i).isEmpty())
                enterAnswer(i, answers.at(i));
        }
        w.Check_Finished();
    }
    int slideCount() { return app().ActivePresentation().Slides().Count(); }

    QStringList names;
    QStringList offered;
    bool rapid = false;
    bool rapidOffered = false;
};

// One answer is not enough: with box 0 filled and no question, both reasons are still listed.
TEST_F(WizardSave, ARedButtonListsWhatIsMissing)
{
    Wizard &w = open();
    enterAnswer(0, QStringLiteral("Yes"));
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Need to create question\r\nNeed to create answers"));
    w.cmd_finished_Click();
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("tallixwizard"));
    EXPECT_TRUE(offered.isEmpty());
}

TEST_F(WizardSave, ATextVoteWithoutItsDisplayWritesNothing)
{
    Wizard &w = open();
    question(w, {QStringLiteral("Yes"), QStringLiteral("No")});
    state.VoteDefinition.VoteType = 6;
    // The readiness check would stop it first; without it, the display check does.
    w.Check_Finished();
    // An empty tooltip is what lets the click past the readiness check, although Check_Finished
    // has just refused this vote.
    w.find<QPushButton>(QStringLiteral("cmd_finished"))->setToolTip(QString());
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please set the results display before saving"));
    w.cmd_finished_Click();
    EXPECT_TRUE(offered.isEmpty());
    // Slide numbers start at 1, so 0 means that no slide was built.
    EXPECT_EQ(w.builtSlideIndex(), 0);
}

TEST_F(WizardSave, ACancelledSaveLeavesEverything)
{
    Wizard &w = open();
    question(w, {QStringLiteral("Yes"), QString(), QString(), QStringLiteral("No")});
    // The ticked group gives the save a .grp file to write, so finding none afterwards shows that
    // the cancel came before the writing.
    w.setChecked(QStringLiteral("chk_group"), 0, true);
    const int before = slideCount();
    w.cmd_finished_Click();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first(), QStringLiteral("Q 7"));
    EXPECT_TRUE(rapidOffered);
    // The gap counts: answers in boxes 0 and 3 are four answers.
    EXPECT_EQ(state.VoteDefinition.AnswerCount, 4);
    EXPECT_EQ(slideCount(), before);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(QDir(presentationFile(QString())).entryList({QStringLiteral("*.grp")}).isEmpty());
}

TEST_F(WizardSave, SaveAndGoMakesTheVotingSlide)
{
    Wizard &w = open();
    question(w, {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe")});
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 0, true);
    // The group sub-page must be opened before its boxes are set, because opening it fills in the
    // suggested names. Row 0 keeps its suggestion, "Yes"; row 2 is renamed.
    w.SSTab_Answers()->setCurrentIndex(2);
    w.setChecked(QStringLiteral("chk_group"), 0, true);
    w.setChecked(QStringLiteral("chk_group"), 2, true);
    w.setText(QStringLiteral("txt_group"), 2, QStringLiteral("Doubters"));
    // A leftover from an earlier vote, which the save has to remove.
    ASSERT_TRUE(writeWholeFile(state.InstallFolder + QStringLiteral("voteterminated.txt"), QStringLiteral("x")));
    const int before = slideCount();
    const int onShow = app().ActiveWindow().View().Slide().SlideIndex();
    names << QStringLiteral("Q 7");
    rapid = true;
    w.cmd_finished_Click();

    const QString tlx = presentationFile(QStringLiteral("Q 7.tlx"));
    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::ReadVoteDefinition(tlx, saved));
    EXPECT_EQ(saved.AnswerCount, 3);
    EXPECT_EQ(saved.CorrectAnswers, QStringLiteral("1"));
    EXPECT_EQ(saved.TrapMouse, 1);
    // Start number, answer count, the answers, two format lines and the question, in the order the
    // template reader expects them.
    EXPECT_EQ(readWholeFile(templates + QStringLiteral("gen_Q 7.fpq")).text,
        QStringLiteral("1\r\n3\r\nYes\r\nNo\r\nMaybe\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nQ 7\r\n"));
    // A group file names the vote file and the key of its answer: row 0 is key 1, row 2 is key 3.
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("Yes.grp"))).text, QStringLiteral("\"Q 7.tlx\",\"1\"\r\n"));
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("Doubters.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"3\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(state.InstallFolder + QStringLiteral("voteterminated.txt")));

    // One slide after the one on show, with the vote attached, and the presentation saved.
    EXPECT_EQ(slideCount(), before + 1);
    EXPECT_EQ(w.builtSlideIndex(), onShow + 1);
    const ppt::Slide slide = app().ActivePresentation().Slides().Item(onShow + 1);
    EXPECT_EQ(slide.Shapes().Item(1).TextFrame().TextRange().Text(), QStringLiteral("Q 7"));
    // Line breaks are brought to a single form first, so either kind passes.
    EXPECT_EQ(slide.Shapes().Item(2).TextFrame().TextRange().Text().replace(QStringLiteral("\r\n"), QStringLiteral("\r")),
        QStringLiteral("1. Yes\r2. No\r3. Maybe"));
    const ppt::Shape trigger = slide.Shapes().Item(QStringLiteral("vote"));
    EXPECT_TRUE(trigger.ActionSettings(1).Run().endsWith(QStringLiteral("Q 7.tlx,Display")));
    // Office's true value is -1, not 1.
    EXPECT_EQ(app().ActivePresentation().Saved(), -1);
    EXPECT_EQ(commands, QStringList{QStringLiteral("ENDWIZARD")});
    EXPECT_EQ(ends, 1);
}

// The existing "Q 7.tlx" takes the plain name, so a number is added. No name is queued and the
// save ends as cancelled, yet the correct answers have already been put together by then.
TEST_F(WizardSave, ASecondSaveOffersTheNextFreeName)
{
    ASSERT_TRUE(writeWholeFile(presentationFile(QStringLiteral("Q 7.tlx")), QStringLiteral("x")));
    Wizard &w = open();
    question(w, {QStringLiteral("Yes"), QStringLiteral("No")});
    // Rows 0 and 9 of a vote starting at 1.
    for (int i = 2; i < 10; ++i)
        enterAnswer(i, QStringLiteral("A%1").arg(i));
    w.SSTab_Answers()->setCurrentIndex(1);
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 0, true);
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 9, true);
    w.cmd_finished_Click();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Q 7 1")});
    // Each key takes one character, so key 10 of row 9 is written as x.
    EXPECT_EQ(state.VoteDefinition.CorrectAnswers, QStringLiteral("1x"));
}

// The line break becomes one space and the question mark, which Windows does not allow in a file
// name, is dropped.
TEST_F(WizardSave, ALongQuestionNamesItsFileOnOneLine)
{
    Wizard &w = open();
    enterQuestion(QStringLiteral("Which of these\r\ndo you like best?"));
    enterAnswer(0, QStringLiteral("Yes"));
    enterAnswer(1, QStringLiteral("No"));
    w.cmd_finished_Click();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Which of these do you like best")});
}

}  // namespace
