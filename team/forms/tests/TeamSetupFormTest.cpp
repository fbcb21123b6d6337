// The team set-up dialog and wizard on their widgets, over a copy of the team sample (no
// presentation program runs: the forms' own rules only).
#include "common/Files.h"
#include "common/forms/common_save.h"
#include "team/forms/Team.h"
#include "team/forms/TeamBoard.h"
#include "team/forms/TeamForm.h"
#include "team/forms/TeamLayoutEditor.h"
#include "team/forms/TeamWizard.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tallix::team {
namespace {

using tallix::testing::pictureFolder;

// Saves what the widget looks like now as a PNG among the team pictures; no expectation compares
// it, so it serves people who want to look at the forms.
void picture(QWidget *w, const QString &name)
{
    w->grab().save(pictureFolder(QStringLiteral("team")) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The team module creates its windows itself, so a test finds one by its type among the
// application's top-level widgets. Hidden windows count too, and nullptr means that no such form
// exists.
template<class T> T *openForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<T *>(w))
            return form;
    return nullptr;
}

// Keeps the order of the rows, so comparing the result checks the sorting of a list as well as its
// contents.
QStringList texts(const QListWidget *list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t << list->item(i)->text();
    return t;
}

// Each test gets its own temporary copy of the sample and its own Team, so edits and saved files
// do not reach the next test. The exit callback only counts, which lets a test see that the module
// wanted to end while the test process runs on.
class TeamSetupForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test's body, so no form opens over a
        // folder that lacks the sample.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(tallix::testing::copySampleFolder(QStringLiteral("team"), m_dir.path()));
        // The list of voting slides, as the add-in writes it.
        ASSERT_TRUE(writeWholeFile(file(QStringLiteral("quizslds.txt")),
            QStringLiteral("\"q1.tlx\"\r\n\"q2.tlx\"\r\n\"q3.tlx\"\r\n")));
        // Set before any form opens, because a failed load already calls it: the missing-file
        // tests expect exactly one exit.
        m_team.exitProgram = [this](int) { ++m_exits; };
        m_team.state().PresentationFolder = m_dir.path();
    }
    // The save-as runner outlives a single test, so it is taken out here. The forms are deleted
    // now because the Team they were opened on is a member of the fixture and is destroyed only
    // after TearDown. The loop walks a copy of the widget list, so deleting does not disturb it.
    void TearDown() override
    {
        forms::setSaveFormRunner(nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TeamForm *>(w) || qobject_cast<TeamWizard *>(w))
                delete w;
    }

    QString file(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // OpenTeamSetup is handed only the Team, so the file name must be in its state first. The
    // result is nullptr when the module refused the file and opened no dialog.
    TeamForm *openSetup(const QString &setupFile)
    {
        m_team.state().SetupFileName = setupFile;
        OpenTeamSetup(m_team);
        return openForm<TeamForm>();
    }

    // The save-as window answers with these names in turn.
    void answerSaveAs(QStringList names)
    {
        // The lambda owns its copy of the names and is mutable so that each showing of the window
        // can take the next one. Once they run out it answers with an empty name.
        forms::setSaveFormRunner([names](forms::common_save &form) mutable {
            form.txt_filename()->setText(names.isEmpty() ? QString() : names.takeFirst());
            form.OKButton_Click();
        });
    }

    // Members are destroyed from the last to the first, so the Team goes before the folder and the
    // scripted prompt it works with.
    tallix::testing::ScopedPrompt m_prompt;
    QTemporaryDir m_dir;
    Team m_team;
    int m_exits = 0;
};

TEST_F(TeamSetupForms, TheDialogShowsTheSavedQuizWithTheTeamsOfItsTeamFile)
{
    // The sample quiz names teams.tqt as its team file, so this one load fills both the quiz's own
    // fields and the list of teams.
    TeamForm *form = openSetup(QStringLiteral("team.tqz"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->lblQuizName()->text(), QStringLiteral("team.tqz"));
    EXPECT_EQ(texts(form->teamListBox()),
        QStringList({QStringLiteral("Red Team"), QStringLiteral("Blue Team"), QStringLiteral("Green Team")}));
    EXPECT_EQ(form->labelAssignVote()->text(), QStringLiteral("teams.tqt"));
    EXPECT_TRUE(form->cmdClearAssignedVote()->isEnabled());
    EXPECT_FALSE(form->chk_LocalNames()->isHidden());
    // The quiz holds two of the three voting slides. A chosen vote also stays in the available
    // list, which is what lets q1.tlx be added a second time below.
    EXPECT_EQ(texts(form->votesSelectedList()), QStringList({QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")}));
    EXPECT_TRUE(texts(form->votesAvailableList()).contains(QStringLiteral("q1.tlx")));
    EXPECT_EQ(form->numberTeamsTextBox()->text(), QStringLiteral("3"));
    // The leading space belongs to the text and must survive loading, or a score would run into
    // the word after it.
    EXPECT_EQ(form->txt_addtext(1)->text(), QStringLiteral(" points"));
    EXPECT_TRUE(form->optionScoresDisplay(2)->isChecked());
    EXPECT_TRUE(form->chkUseWeightings()->isChecked());

    // The test changes the row and then calls the click handler itself; the handler is what fills
    // the member list for Green Team.
    form->teamListBox()->setCurrentRow(2);
    form->teamListBox_Click();
    // Keypads are listed in text order, so 10 comes before 7, because the character 1 sorts before
    // 7.
    EXPECT_EQ(texts(form->teamMemberList()),
        QStringList({QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(form->Label6()->text(), QStringLiteral("Number in team: 4"));

    form->resize(760, 400);
    form->SSTab1()->setCurrentIndex(0);
    picture(form, QStringLiteral("teamform-team-setup"));
    form->SSTab1()->setCurrentIndex(1);
    picture(form, QStringLiteral("teamform-live-display"));

    // "Add selected" appends even a vote already there; "Remove selected" takes the selection.
    form->votesAvailableList()->findItems(QStringLiteral("q1.tlx"), Qt::MatchExactly).first()->setSelected(true);
    // Button 7 adds the selected votes at the end: q1, q2 becomes q1, q2, q1.
    form->Command2_Click(7);
    EXPECT_EQ(m_team.state().Settings.QuizVotes,
        QStringList({QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx"), QStringLiteral("q1.tlx")}));
    // Removal goes by row and not by name: with row 0 selected only the first q1.tlx leaves, and
    // the one added last stays.
    form->votesSelectedList()->item(0)->setSelected(true);
    form->Command2_Click(9);
    EXPECT_EQ(m_team.state().Settings.QuizVotes, QStringList({QStringLiteral("q2.tlx"), QStringLiteral("q1.tlx")}));

    // Teams from a vote lock the members; a double click on the assigned file's name frees
    // them again, as "Clear Assigned Vote" does.
    m_team.state().Settings.AssignedTeamFile = QStringLiteral("q1.tlx");
    // Answers are queued before the call that asks for them. The text given with an answer is the
    // message expected, and an asterisk in it stands for any text.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Team names not in body text, default names will be used"));
    form->AssignTeams();
    // Button 5 adds keypads to a team; it is locked while the members are decided by a vote's
    // answers.
    EXPECT_FALSE(form->Command2(5)->isEnabled());
    // A real mouse event is sent here, so the label's own handling of the double click is tested
    // and not just the handler behind it.
    QTest::mouseDClick(form->labelAssignVote(), Qt::LeftButton);
    EXPECT_EQ(form->labelAssignVote()->text(), QStringLiteral("No file assigned"));
    EXPECT_TRUE(m_team.state().Settings.AssignedTeamFile.isEmpty());
    EXPECT_TRUE(form->Command2(5)->isEnabled());
    EXPECT_FALSE(form->cmdClearAssignedVote()->isEnabled());

    // Clearing the assignment keeps the teams, now edited by hand.
    m_team.state().Settings.AssignedTeamFile = QStringLiteral("teams.tqt");
    // Assigning the team file again brings back its three teams, so the count after clearing shows
    // that only the link to the file was dropped.
    form->AssignTeams();
    form->cmdClearAssignedVote_Click();
    EXPECT_EQ(form->labelAssignVote()->text(), QStringLiteral("No file assigned"));
    EXPECT_TRUE(m_team.state().Settings.AssignedTeamFile.isEmpty());
    EXPECT_FALSE(form->cmdClearAssignedVote()->isEnabled());
    EXPECT_TRUE(form->Command2(5)->isEnabled());
    EXPECT_EQ(form->teamListBox()->count(), 3);

    // Button 2 leaves the dialog: no save-as answer is set up, and the exit callback runs once.
    form->Command2_Click(2);
    EXPECT_EQ(m_exits, 1);
}

// Starts from a quiz name that opens with no teams and builds the list by hand, so each expected
// member string follows from the inputs scripted here.
TEST_F(TeamSetupForms, TeamsAndKeypadsAreEditedByTheRules)
{
    TeamForm *form = openSetup(QStringLiteral("new.tqz"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->teamListBox()->count(), 0);
    // A reference into the live state: the checks below see each click's effect without fetching
    // the list again.
    TeamList &teams = m_team.state().Settings.Teams;

    // With no team in the list there is nothing to add to, so the button answers with a message
    // and does not ask for a number.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please select a team to add keypads to"));
    form->Command2_Click(5);
    m_prompt.answerInput(QStringLiteral("Red, White"), QStringLiteral("Enter a name for this team"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("A team name may not contain a comma"))
        .answerInput(QStringLiteral("Red"))
        .answerInput(QStringLiteral("Blue"));
    // Three clicks use up three names. The first, with its comma, is refused and ends that click
    // without asking again, so only Red and Blue are added. A team file puts a comma between a
    // team's name and its members.
    form->Command2_Click(3);
    form->Command2_Click(3);
    form->Command2_Click(3);
    ASSERT_EQ(texts(form->teamListBox()), QStringList({QStringLiteral("Red"), QStringLiteral("Blue")}));
    // The team added last becomes the current one, so the keypads entered next go to Blue.
    EXPECT_EQ(form->teamListBox()->currentRow(), 1);

    // Blue: a list, then one more that sorts as text.
    m_prompt.answerInput(QStringLiteral("3,5,8"), QStringLiteral("Enter a keypad number or range*"))
        .answerInput(QStringLiteral("12"))
        .answerInput(QStringLiteral("3"));  // already Blue's: not asked, not added
    form->Command2_Click(5);
    form->Command2_Click(5);
    form->Command2_Click(5);
    EXPECT_EQ(texts(form->teamMemberList()),
        QStringList({QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("8")}));
    // The members are one string with a colon before, between and after the numbers, kept in text
    // order: adding 12 to 3, 5 and 8 puts it in front.
    EXPECT_EQ(teams[1].Members, QStringLiteral(":12:3:5:8:"));
    EXPECT_EQ(form->Label6()->text(), QStringLiteral("Number in team: 4"));

    // Red: Blue's 5 only when confirmed; a bad input adds nothing of it.
    form->teamListBox()->setCurrentRow(0);
    form->teamListBox_Click();
    // Four clicks, four inputs: 5 is cancelled; 1-3,5 mixes a range with a list; 1,2,99999 is
    // dropped whole although 1 and 2 are valid; 4-6 goes in once the clash over 5 is confirmed.
    m_prompt.answerInput(QStringLiteral("5"))
        .answerMsgBox(MsgResult::Cancel, QStringLiteral("Keypad 5 is already in a team. Click 'OK' if you would like to add it to this team."))
        .answerInput(QStringLiteral("1-3,5"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("You can not mix a range with a selection of keypad numbers"))
        .answerInput(QStringLiteral("1,2,99999"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Keypad numbers run from 1 to 32767*"))
        .answerInput(QStringLiteral("4-6"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Keypad 5 is already in a team*"));
    for (int i = 0; i < 4; ++i)
        form->Command2_Click(5);
    EXPECT_EQ(teams[0].Members, QStringLiteral(":4:5:6:"));
    // Confirming does not move the keypad. Blue still has 5, so from here on it is a member of
    // both teams.
    EXPECT_EQ(teams[1].Members, QStringLiteral(":12:3:5:8:"));

    m_prompt.answerInput(QStringLiteral("Reds"), QStringLiteral("Enter a new name for this team"));
    // Renaming by hand also switches on the use of edited names, both in the check box and in the
    // settings that are saved.
    form->cmd_Rename_Click();
    EXPECT_EQ(teams[0].Name, QStringLiteral("Reds"));
    EXPECT_TRUE(form->chk_LocalNames()->isChecked());
    EXPECT_TRUE(m_team.state().Settings.UseEditedTeamNames);

    form->teamMemberList()->selectAll();
    form->Command2_Click(6);
    // A team without members holds a single colon, not an empty string, so code that tests for
    // emptiness should go by MemberCount.
    EXPECT_EQ(teams[0].Members, QStringLiteral(":"));
    EXPECT_EQ(teams[0].MemberCount, 0);

    // Clearing the selection does not reset Qt's current row, so the refusal that follows shows
    // that removal goes by what is selected.
    form->teamListBox()->clearSelection();
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please select a team to remove"));
    form->Command2_Click(4);
    form->teamListBox()->setCurrentRow(0);
    form->Command2_Click(4);
    EXPECT_EQ(texts(form->teamListBox()), QStringList({QStringLiteral("Blue")}));
    ASSERT_EQ(teams.size(), 1);
    EXPECT_EQ(teams[0].Name, QStringLiteral("Blue"));
}

// Runs into the refusals one after another. Each fault is put right before the next is made, so
// the single message scripted for a click can come only from the rule under test.
TEST_F(TeamSetupForms, OkRefusesWhatCannotBeSavedAndTheDialogStays)
{
    TeamForm *form = openSetup(QStringLiteral("team.tqz"));
    ASSERT_NE(form, nullptr);
    // Kept to show at the end that none of the refused saves touched the quiz that was opened.
    const QString before = readWholeFile(file(QStringLiteral("team.tqz"))).text;
    TeamQuizSettings &s = m_team.state().Settings;

    form->txt_addtext(0)->setText(QStringLiteral("Score, "));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The text before or after the score may not contain a comma"));
    form->Command2_Click(1);
    form->txt_addtext(0)->setText(QStringLiteral("\"Score\""));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*may not contain a double quote"));
    form->Command2_Click(1);
    // Emptied again, since the quote would otherwise be refused before the number of teams is
    // looked at.
    form->txt_addtext(0)->clear();

    form->numberTeamsTextBox()->setText(QStringLiteral("0"));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Between 1 and 99 teams may be displayed."));
    form->Command2_Click(1);
    // A number outside 1 to 99 is replaced in the box by 5, not by the 3 that was loaded.
    EXPECT_EQ(form->numberTeamsTextBox()->text(), QStringLiteral("5"));

    const quiz::DisplayArea area = s.Area;
    // An empty area stands for a layout that was never set. The real one is put back afterwards so
    // that the next clicks get as far as the save-as window.
    s.Area = {};
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please set the display area before saving"));
    form->Command2_Click(1);
    s.Area = area;
    form->numberTeamsTextBox()->setText(QStringLiteral("3"));

    // A name with a comma comes back to the save-as window; a write that fails is told.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("broken.tqz")));
    answerSaveAs({QStringLiteral("a,b"), QStringLiteral("broken")});
    // Both messages belong to one click: a,b is refused, the window comes back and takes broken,
    // which gets the extension .tqz and then cannot be written.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain ,"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot write *broken.tqz*"));
    form->Command2_Click(1);
    // Another existing file is replaced only after Yes.
    answerSaveAs({QStringLiteral("teams.tqt.tqz"), QString()});
    // The file must exist before the click, or nothing would be asked. Its short text shows
    // afterwards that answering No left it alone. The name already ends in .tqz, and the extension
    // is not added twice.
    ASSERT_TRUE(writeWholeFile(file(QStringLiteral("teams.tqt.tqz")), QStringLiteral("old")));
    m_prompt.answerMsgBox(MsgResult::No, QStringLiteral("Replace the existing file *teams.tqt.tqz"));
    form->Command2_Click(1);

    // No refusal may end the program: the exit count is still zero and the Team is not ending, so
    // the user can correct the entry and try again.
    EXPECT_EQ(m_exits, 0);
    EXPECT_FALSE(m_team.ending());
    EXPECT_EQ(readWholeFile(file(QStringLiteral("team.tqz"))).text, before);
    EXPECT_EQ(readWholeFile(file(QStringLiteral("teams.tqt.tqz"))).text, QStringLiteral("old"));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("broken.tqz"))).isDir());
}

TEST_F(TeamSetupForms, ATeamFileIsSavedWholeInThePresentationFolderAndReplacedOnlyAfterYes)
{
    TeamForm *form = openSetup(QStringLiteral("team.tqz"));
    ASSERT_NE(form, nullptr);
    // The name is given without an extension; the file on disk and the label both show that .tqt
    // was added.
    m_prompt.answerSaveFile(file(QStringLiteral("mine")), QStringLiteral("Save team configuration file"));
    form->cmd_saveTeams_Click();
    // One line for each team, ended by a carriage return and line feed: the name, a comma, then
    // the members between colons. Green Team keeps 10 last here, although the member list on the
    // form shows it first.
    const QString saved = QStringLiteral("Red Team,:1:2:3:\r\nBlue Team,:4:5:6:\r\nGreen Team,:7:8:9:10:\r\n");
    EXPECT_EQ(readWholeFile(file(QStringLiteral("mine.tqt"))).text, saved);
    EXPECT_EQ(form->labelAssignVote()->text(), QStringLiteral("mine.tqt"));

    // Changed in the state only, so that a write would show: after No the file must still begin
    // with Red Team.
    m_team.state().Settings.Teams[0].Name = QStringLiteral("Reds");
    m_prompt.answerSaveFile(file(QStringLiteral("mine.tqt")))
        .answerMsgBox(MsgResult::No, QStringLiteral("Replace the existing file *mine.tqt"));
    form->cmd_saveTeams_Click();
    EXPECT_EQ(readWholeFile(file(QStringLiteral("mine.tqt"))).text, saved);

    // A second temporary folder gives a path that can be written but lies outside the
    // presentation's folder, so only the rule about the folder can stop the save.
    QTemporaryDir elsewhere;
    m_prompt.answerSaveFile(elsewhere.path() + QStringLiteral("/away.tqt"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Team files are kept in the presentation folder*"));
    form->cmd_saveTeams_Click();
    EXPECT_FALSE(fileExists(elsewhere.path() + QStringLiteral("/away.tqt")));

    m_prompt.answerSaveFile(file(QStringLiteral("mine.tqt")))
        .answerMsgBox(MsgResult::Yes, QStringLiteral("Replace the existing file *mine.tqt"));
    form->cmd_saveTeams_Click();
    EXPECT_TRUE(readWholeFile(file(QStringLiteral("mine.tqt"))).text.startsWith(QStringLiteral("Reds,:1:2:3:\r\n")));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*mine*")}, QDir::Files), QStringList({QStringLiteral("mine.tqt")}));
}

// Walks one wizard through its pages in order; later steps rely on the teams and votes entered by
// earlier ones. The presentation object is a default one, not attached to a running program.
TEST_F(TeamSetupForms, TheWizardsPagesTeamsAndReadiness)
{
    auto *wizard = new TeamWizard(m_team, ppt::Application());
    // Form_Load says whether the wizard can go on. It is called directly here, and TearDown
    // deletes the wizard.
    ASSERT_TRUE(wizard->Form_Load());
    wizard->resize(700, 400);
    EXPECT_EQ(wizard->lst_results()->itemText(0), QStringLiteral("None"));
    // The entry None plus the three votes of quizslds.txt.
    EXPECT_EQ(wizard->lst_results()->count(), 4);
    EXPECT_GE(wizard->lst_AvailVotes()->count(), 2);
    EXPECT_EQ(wizard->cmd_main(0)->text(), QStringLiteral("Not Ready - click for more information"));
    // Everything that is still missing is told in one message, a line for each point. The button's
    // tool tip holds the same list, so after the votes are added only the layout is left in it.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You need to set the display layout\r\nYou need to add some votes to the quiz"));
    wizard->cmd_main_Click(0);
    picture(wizard, QStringLiteral("wizard-add-questions"));
    wizard->cmd_addall_Click();
    EXPECT_EQ(wizard->cmd_main(0)->toolTip(), QStringLiteral("You need to set the display layout"));

    // Teams typed in.
    wizard->cmd_main_Click(2);
    EXPECT_EQ(wizard->SSTab_Master()->currentIndex(), 1);
    // Two answers for two clicks: button 0 asks for one name each time.
    m_prompt.answerInput(QStringLiteral("Lions")).answerInput(QStringLiteral("Tigers"));
    wizard->cmd_Team_Click(0);
    wizard->cmd_Team_Click(0);
    ASSERT_EQ(wizard->teamListBox()->count(), 2);
    wizard->teamListBox()->setCurrentRow(1);
    wizard->teamListBox_Click();
    m_prompt.answerInput(QStringLiteral("7-9"));
    // Button 2 adds keypads to the selected team: 7-9 takes in both ends, so Tigers gets three
    // members. The row must stay on Tigers, or the next click would act on another team.
    wizard->cmd_Team_Click(2);
    EXPECT_EQ(wizard->lbl_NumInTeam()->text(), QStringLiteral("3 members in this team"));
    EXPECT_EQ(wizard->teamListBox()->currentRow(), 1);
    EXPECT_TRUE(wizard->cmd_Team(5)->isEnabled());
    picture(wizard, QStringLiteral("wizard-setup-teams"));
    // Button 5 empties the selected team and can be used only while that team has members, so it
    // locks itself here.
    wizard->cmd_Team_Click(5);
    EXPECT_EQ(wizard->lbl_NumInTeam()->text(), QStringLiteral("0 members in this team"));
    EXPECT_FALSE(wizard->cmd_Team(5)->isEnabled());

    // Teams from a vote: as many as it has answers (without its slide's names the names stay);
    // only renaming is left.
    wizard->lst_results()->setCurrentIndex(1);
    // The question comes because teams are already in the list and would be replaced.
    m_prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("Would you like to replace the current team list with the one from q1.tlx?"));
    wizard->lst_results_Click();
    // The vote has four answers, so there are four teams: the two typed names keep their places
    // and the rest are filled up as Team 3 and Team 4.
    EXPECT_EQ(texts(wizard->teamListBox()),
        QStringList({QStringLiteral("Lions"), QStringLiteral("Tigers"), QStringLiteral("Team 3"), QStringLiteral("Team 4")}));
    EXPECT_EQ(m_team.state().Settings.AssignedTeamFile, QStringLiteral("q1.tlx"));
    EXPECT_EQ(wizard->txt_numkeypads()->text(), QStringLiteral("4"));
    // The button's number is printed with a failure, since the loop would otherwise not tell which
    // one was still enabled.
    for (int i : {0, 1, 2, 3, 5})
        EXPECT_FALSE(wizard->cmd_Team(i)->isEnabled()) << i;
    wizard->teamListBox()->setCurrentRow(0);
    wizard->teamListBox_Click();
    EXPECT_TRUE(wizard->cmd_Team(4)->isEnabled());

    // The options never show more places than teams.
    wizard->txt_numkeypads()->setText(QStringLiteral("12"));
    wizard->SSTab_Master()->setCurrentIndex(2);
    EXPECT_EQ(wizard->txt_numkeypads()->text(), QStringLiteral("4"));
    // Asks whether the label would show if the wizard did, so the answer does not depend on the
    // wizard being on the screen.
    EXPECT_TRUE(wizard->lbl_resultset(0)->isVisibleTo(wizard));
    EXPECT_EQ(m_team.state().Settings.ScoresDisplay, 1);
    picture(wizard, QStringLiteral("wizard-options-display"));
    wizard->cmd_main_Click(2);
    EXPECT_EQ(wizard->SSTab_display()->currentIndex(), 1);
    // The slide options are the last page, so the button that leads onwards is locked there.
    EXPECT_FALSE(wizard->cmd_main(2)->isEnabled());
    picture(wizard, QStringLiteral("wizard-options-slide-options"));
    wizard->showScoresCheckBox()->setChecked(false);
    EXPECT_FALSE(wizard->optionResultsDisplay(1)->isEnabled());
    EXPECT_EQ(m_team.state().Settings.ShowScores, 0);

    // Button 4 starts over: it returns to the first page and drops the teams, their vote and the
    // chosen questions, but does not end the program as button 1 does next.
    wizard->cmd_main_Click(4);
    EXPECT_EQ(wizard->SSTab_Master()->currentIndex(), 0);
    EXPECT_TRUE(m_team.state().Settings.Teams.isEmpty());
    EXPECT_TRUE(m_team.state().Settings.AssignedTeamFile.isEmpty());
    EXPECT_EQ(wizard->lst_VotesIn()->count(), 0);

    wizard->cmd_main_Click(1);
    EXPECT_EQ(m_exits, 1);
}

// The votes on offer come from this list, so without it loading fails, the user is told and the
// program ends once.
TEST_F(TeamSetupForms, AWizardWithoutTheListOfVotingSlidesEnds)
{
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("quizslds.txt"))));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *quizslds.txt"));
    auto *wizard = new TeamWizard(m_team, ppt::Application());
    EXPECT_FALSE(wizard->Form_Load());
    EXPECT_EQ(m_exits, 1);
}


TEST_F(TeamSetupForms, ASetupNamedWithAFolderIsNotLookedForAndTheMessageNamesOneSlash)
{
    // The name is only put behind the presentation's folder. The expected text has a single slash
    // at the joint, so a second one would fail the match, and no dialog may open.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find: ") + m_dir.path() + QStringLiteral("/etc/passwd"));
    EXPECT_EQ(openSetup(QStringLiteral("/etc/passwd")), nullptr);
    EXPECT_EQ(m_exits, 1);
}

}  // namespace
}  // namespace tallix::team

namespace tallix::team {
namespace {

// What the layout editor hands back reaches the settings the set-up saves: places, sizes, font
// and both colours.
TEST(TeamLayoutTakeBack, TheEditorsLayoutComesBackIntoTheSettings)
{
    // Built without any form or window: a layout is made from the settings, changed as the editor
    // would change it, and taken back.
    TeamQuizSettings settings;
    settings.TeamsShown = 3;
    settings.ResultsDisplay = 1;
    ResetTeamLayoutArrays(settings);
    leaderboard::BoardLayout layout = TeamBoardLayout(settings);
    // The three parts of each colour differ, so red and blue changing places would not go
    // unnoticed.
    layout.boardTextColour = QColor(10, 20, 30);
    layout.barColour = QColor(200, 100, 50);
    layout.boardFontSize = 31;
    // The width comes first and the top last, as the checks below show. Four different values make
    // a mix-up visible.
    layout.displayArea = leaderboard::DisplayArea{0.5f, 0.4f, 0.25f, 0.2f};
    TakeTeamBoardLayout(layout, settings);
    // The settings keep a colour as one number with red in the lowest byte: 10 + 20 * 256 + 30 *
    // 65536 = 1971210.
    EXPECT_EQ(settings.FontColour, 10 | (20 << 8) | (30 << 16));
    EXPECT_EQ(settings.BarColour, 200 | (100 << 8) | (50 << 16));
    EXPECT_EQ(settings.FontSize, 31);
    EXPECT_FLOAT_EQ(settings.Area.Width, 0.5f);
    EXPECT_FLOAT_EQ(settings.Area.Top, 0.2f);
}


}  // namespace
}  // namespace tallix::team
