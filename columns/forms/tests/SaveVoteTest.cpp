/*
 * Checks saving a vote from the editor, from the name the presenter gives to the files on disk and
 * the hand-over at the end. SaveVoteFile settles a name, writes the vote and changes
 * state.VoteFilePath once the write has worked; an empty result means nothing was saved.
 * Command1_Click checks the vote and its groups first, saves, and also writes the group files and
 * calls the hooks. The fixture replaces the save form and the hooks by callbacks that record into
 * asked, attached and ends, so a test can tell how far a save got.
 */
#include "columns/ColumnsState.h"
#include "columns/InstallFiles.h"
#include "columns/forms/GroupSettings.h"
#include "columns/forms/SaveAndQuit.h"
#include "columns/forms/SaveVoteFile.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/tests/EditorFolders.h"
#include "common/Files.h"
#include "formats/TlxFile.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::columns;

namespace save_vote_test {

// The vote editor on a new vote in a presentation folder of its own, with the save form answered
// from a list of names ("" is Cancel) and the hand-overs of "&Save and Quit" recorded.
class SaveVote : public tallix::columns::testing::EditorFolders
{
protected:
    void SetUp() override
    {
        EditorFolders::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested for here before the state and folders are used.
        if (HasFatalFailure())
            return;
        // The vote is filled in before the window is built on the same state.
        formats::VoteDefinition &def = state.VoteDefinition;
        def.AnswerCount = 5;
        def.VoteType = 5;
        def.StartFrom = 1;
        m_setup = std::make_unique<VoteSetup>(state);
        state.CurrentSetupForm = m_setup.get();
        // Each call records the name the form was offered and hands out the next answer. Once the
        // list is used up it returns an empty string, which counts as Cancel, so a form that asks
        // again comes to an end.
        setSaveFormAsk([this](const SaveFormRequest &r) {
            asked << r.name;
            return names.isEmpty() ? QString() : names.takeFirst();
        });
        SaveAndQuitHooks hooks;
        hooks.addVoteToSlide = [this](const QString &name) {
            attached << name;
        };
        hooks.end = [this] {
            ++ends;
        };
        setSaveAndQuitHooks(hooks);
        bindSaveAndQuit(*m_setup);
    }
    void TearDown() override
    {
        // The callbacks capture this fixture but are installed outside it, so they are removed
        // before it is destroyed. The window goes before the base clean-up because it was built on
        // state.
        setSaveFormAsk(nullptr);
        setSaveAndQuitHooks({});
        m_setup.reset();
        EditorFolders::TearDown();
    }

    QString path(const QString &name) const { return m_folder.path() + QLatin1Char('/') + name; }
    QString read(const QString &name) const { return readWholeFile(path(name)).text; }
    GroupSettings &groups() { return m_setup->groupSettings(); }
    // Rows count from 0. With answers numbered from 1, row 2 is option 3 in the group file and in
    // messages.
    void group(int row, const QString &name)
    {
        m_setup->setChecked(QStringLiteral("chk_group"), row, true);
        m_setup->setText(QStringLiteral("txt_group"), row, name);
    }

    std::unique_ptr<VoteSetup> m_setup;
    QStringList names;
    QStringList asked;
    QStringList attached;
    int ends = 0;
};

TEST_F(SaveVote, CancelReturnsNothingAndChangesNothing)
{
    EXPECT_EQ(SaveVoteFile(state, 5, false), QString());
    // One entry that is empty: the form was shown once, and an untitled vote offers no name.
    EXPECT_EQ(asked, QStringList{QString()});
    EXPECT_EQ(state.VoteFilePath, QStringLiteral("untitled.tlx"));
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveVote, ForbiddenCharactersAreReportedAndTheFormAsksAgain)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain ,"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain :"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain ?"));
    // Two bad names give three messages, because a:b? breaks two rules and both are reported
    // before the form returns. The form then offers the rejected name again for correction, as the
    // list in asked shows.
    names = {QStringLiteral("Q,1"), QStringLiteral("a:b?"), QStringLiteral("Question 4")};
    const QString saved = SaveVoteFile(state, 5, false);
    EXPECT_EQ(saved, path(QStringLiteral("Question 4.tlx")));
    EXPECT_EQ(asked, QStringList({QString(), QStringLiteral("Q,1"), QStringLiteral("a:b?")}));
    EXPECT_EQ(state.VoteFilePath, QStringLiteral("Question 4.tlx"));
    formats::VoteDefinition back;
    ASSERT_TRUE(formats::LoadVoteInfo(saved, back));
    EXPECT_EQ(back.AnswerCount, 5);
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("tallix matrix"));
}

TEST_F(SaveVote, TheExtensionIsAddedOnce)
{
    // An extension that is already there is recognised whatever its case, so the name stays as
    // typed.
    names = {QStringLiteral("Upper.TLX")};
    EXPECT_EQ(SaveVoteFile(state, 5, false), path(QStringLiteral("Upper.TLX")));
    names = {QStringLiteral("plain")};
    // Back to an unnamed vote, so that the second save does not start from the name Upper.TLX.
    state.VoteFilePath = QStringLiteral("untitled.tlx");
    EXPECT_EQ(SaveVoteFile(state, 5, false), path(QStringLiteral("plain.tlx")));
}

TEST_F(SaveVote, OnlyAnotherVotesFileAsksBeforeItIsReplaced)
{
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Other.tlx")), QStringLiteral("keep")).ok);
    names = {QStringLiteral("Mine")};
    ASSERT_EQ(SaveVoteFile(state, 5, false), path(QStringLiteral("Mine.tlx")));
    // Its own name again: the form offers it and nothing is asked.
    names = {QStringLiteral("mine")};
    EXPECT_EQ(SaveVoteFile(state, 5, false), path(QStringLiteral("mine.tlx")));
    // The form offers the vote's file name without its extension.
    EXPECT_EQ(asked.last(), QStringLiteral("Mine"));
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::No, QStringLiteral("*Other.tlx already exists.*"));
        names = {QStringLiteral("Other")};
        EXPECT_EQ(SaveVoteFile(state, 5, false), QString());
        EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Style Sheet"));
    }
    // After a No the other file keeps its text and the vote keeps its former name.
    EXPECT_EQ(read(QStringLiteral("Other.tlx")), QStringLiteral("keep"));
    EXPECT_EQ(state.VoteFilePath, QStringLiteral("mine.tlx"));
}

TEST_F(SaveVote, AFailedWriteIsReportedAndKeepsTheVote)
{
    // A folder in the file's place: the write cannot replace it.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Blocked.tlx")));
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The vote could not be saved as *Blocked.tlx*"));
    names = {QStringLiteral("Blocked")};
    EXPECT_EQ(SaveVoteFile(state, 5, false), QString());
    // The name must not change before the write has succeeded, or the editor would point at a file
    // that does not hold the vote.
    EXPECT_EQ(state.VoteFilePath, QStringLiteral("untitled.tlx"));
}

TEST_F(SaveVote, UnsetCountsArePreparedNamesAndImportsNeedNoDialog)
{
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please enter all information"));
        // A count of -1 is refused with a message and without showing the form.
        EXPECT_EQ(SaveVoteFile(state, -1, false), QString());
    }
    // An import saves under the default name in the starting folder, asking nothing.
    state.VoteFilePath = QStringLiteral("Imported.tlx");
    // The target exists beforehand, so the import has to replace it without a question.
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Imported.tlx")), QString()).ok);
    SaveVoteOptions import;
    import.importing = true;
    EXPECT_EQ(SaveVoteFile(state, 5, false, import), path(QStringLiteral("Imported.tlx")));
    // A quick question saves to the path its caller prepared; one reaching into another folder
    // is refused once.
    ASSERT_TRUE(createMarker(state.InstallFolder + QStringLiteral("flashpollactive.txt"), QString()).ok);
    SaveVoteOptions quick;
    quick.preparedTarget = path(QStringLiteral("FP-Lunch.tlx"));
    EXPECT_EQ(SaveVoteFile(state, 3, false, quick), quick.preparedTarget);
    EXPECT_TRUE(fileExists(quick.preparedTarget));
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain \\*"));
        // The slash makes the target lie in a folder below the vote's own. With no form in which
        // to correct the name, the call ends after one message with an empty result.
        quick.preparedTarget = path(QStringLiteral("sub/FP-Out.tlx"));
        EXPECT_EQ(SaveVoteFile(state, 3, false, quick), QString());
    }
    // Covers all four saves above: none of them showed the form.
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(SaveVote, SaveAndQuitWritesTheVoteItsGroupsAndAttachesIt)
{
    ASSERT_TRUE(WriteStyleSheetActive(state.InstallFolder).ok);
    // An old group of this vote that the presenter no longer wants, and one of another vote.
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Old.grp")), QStringLiteral("\"Dept.tlx\",2\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Else.grp")), QStringLiteral("\"Other.tlx\",2\r\n")).ok);
    // The refresh comes before the ticks because it reads the group files and sets the rows from
    // them. The vote is still untitled, so neither file is one of its own yet, but both are
    // listed.
    groups().RefreshGroupControls(true);
    EXPECT_EQ(groups().listedGroupFiles().size(), 2);
    group(0, QStringLiteral("Sales"));
    group(2, QStringLiteral("Finance"));
    names = {QStringLiteral("Dept")};
    // A real click, so the connection made by bindSaveAndQuit is tested as well.
    QTest::mouseClick(m_setup->find<QAbstractButton>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(fileExists(path(QStringLiteral("Dept.tlx"))));
    EXPECT_EQ(read(QStringLiteral("Sales.grp")), QStringLiteral("\"Dept.tlx\",1\r\n"));
    EXPECT_EQ(read(QStringLiteral("Finance.grp")), QStringLiteral("\"Dept.tlx\",3\r\n"));
    // Old.grp names Dept.tlx, the name just chosen, but its option 2 is not ticked, so it is
    // removed. Else.grp names another vote and stays.
    EXPECT_FALSE(fileExists(path(QStringLiteral("Old.grp"))));
    EXPECT_TRUE(fileExists(path(QStringLiteral("Else.grp"))));
    EXPECT_FALSE(fileExists(StyleSheetActivePath(state.InstallFolder)));
    // The slide is given the bare file name, without the folder.
    EXPECT_EQ(attached, QStringList{QStringLiteral("Dept.tlx")});
    EXPECT_EQ(ends, 1);
}

TEST_F(SaveVote, SaveAndQuitStaysOpenWhenAnythingStopsTheSave)
{
    ASSERT_TRUE(WriteStyleSheetActive(state.InstallFolder).ok);
    struct Case
    {
        const char *what;
        std::function<void(formats::VoteDefinition &)> set;
        const char *message;
    };
    const Case cases[] = {
        {"count-down without time",
            [](auto &d) {
                d.VoteKind = 1;
                d.CountdownSeconds = 0;
            },
            "Please enter a value for the countdown time"},
        {"sequence without iterations",
            [](auto &d) {
                d.VoteKind = 2;
                d.SequenceIterations = 0;
            },
            "Must have at least one iteration for a sequence vote"},
        {"rate vote never laid out",
            [](auto &d) {
                d.VoteType = 7;
                // Four values of -1 are a box that was never placed; for a text vote the empty
                // list of positions below means the same.
                d.RateBoxes = {formats::ChartBox{-1, -1, -1, -1}};
            },
            "Please set the results display before saving"},
        {"text vote never laid out",
            [](auto &d) {
                d.VoteType = 6;
                d.TextPositions.clear();
            },
            "Please set the results display before saving"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The vote is copied and put back after the case, so that a setting spoiled here cannot
        // also stop the next case.
        formats::VoteDefinition saved = state.VoteDefinition;
        c.set(state.VoteDefinition);
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.message));
        EXPECT_FALSE(Command1_Click(*m_setup));
        state.VoteDefinition = saved;
    }
    // A count-up vote with no count-down time is fine, but the presenter cancels.
    state.VoteDefinition.CountdownSeconds = 0;
    EXPECT_FALSE(Command1_Click(*m_setup));
    // The one form shown belongs to the cancelled save just above, which proves that the four
    // invalid votes were stopped before a name was asked for.
    EXPECT_EQ(asked.size(), 1);
    {
        // A failed write: reported, and neither the slide nor the end follows.
        ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Blocked.tlx")));
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The vote could not be saved as *"));
        names = {QStringLiteral("Blocked")};
        EXPECT_FALSE(Command1_Click(*m_setup));
    }
    {
        // A ticked group without a name: the groups tab opens on the message.
        group(3, QString());
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Groups have been selected but not given a name."));
        EXPECT_FALSE(Command1_Click(*m_setup));
        // Tabs count from 0, so the groups page is the eighth.
        EXPECT_EQ(m_setup->SSTab1()->currentIndex(), 7);
        EXPECT_EQ(prompt.asked().first().title, QStringLiteral("tallix Group Naming Error"));
    }
    // After all these stops nothing has been handed over, and the style sheet marker, which a
    // completed save removes, is still there.
    EXPECT_TRUE(attached.isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(fileExists(StyleSheetActivePath(state.InstallFolder)));
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("*.grp")}, QDir::Files).isEmpty());
}

TEST_F(SaveVote, AltSSavesWhatWasJustTypedInTheFocusedBox)
{
    struct Case
    {
        const char *box;
        const char *typed;
        std::function<int(const formats::VoteDefinition &)> stored;
        int expected;
    };
    const Case cases[] = {
        {"txt_options", "7", [](const auto &d) { return int(d.AnswerCount); }, 7},
        {"textGrowSpeed", "4", [](const auto &d) { return int(d.GrowSpeed); }, 4},
    };
    // Visibility and keyboard focus both depend on a shown and active window, so this has to come
    // before the loop.
    m_setup->show();
    m_setup->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_setup.get()));
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = m_setup->find<QLineEdit>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        // Turns the pages until the one that holds the box is in front, since a box on a hidden
        // page cannot take the focus.
        for (int tab = 0; tab < m_setup->SSTab1()->count() && !box->isVisible(); ++tab)
            m_setup->SSTab1()->setCurrentIndex(tab);
        // A disabled box would refuse the focus too.
        box->setEnabled(true);
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        // With the old text selected, the typed digit replaces it; otherwise 5 answers could turn
        // into 57 or 75.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // A new name for each case avoids the replace question and makes sure that the file read
        // back comes from this case.
        const QString name = QStringLiteral("Typed%1").arg(++n);
        names = {name};
        // No Tab or click leaves the box before this, so the save has to take up text that is
        // still being edited.
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        // The mnemonic presses the button as a click does, a moment later.
        ASSERT_TRUE(waitUntil([&] { return asked.size() == n; }, 5000, 10)) << "Alt+S did not reach Save and Quit";
        // The form's answer and the write belong to the same click, so the file is complete once
        // the wait has seen the request.
        formats::VoteDefinition saved;
        ASSERT_TRUE(formats::ReadVoteDefinition(path(name + QStringLiteral(".tlx")), saved));
        EXPECT_EQ(c.stored(saved), c.expected);
    }
}

TEST_F(SaveVote, AGroupNameThatIsNoFileNameStopsTheSaveBeforeAnythingIsWritten)
{
    ASSERT_TRUE(WriteStyleSheetActive(state.InstallFolder).ok);
    for (const QString &bad : {QStringLiteral("North,South"), QStringLiteral("."), QStringLiteral("..")}) {
        SCOPED_TRACE(bad.toStdString());
        // Row 0 has a usable name, yet its file must not be written either: one bad name in row 2,
        // reported as Option 3, stops the whole save.
        group(0, QStringLiteral("Sales"));
        group(2, bad);
        // An answer is ready, so a save that wrongly went ahead would leave a Dept.tlx for the
        // checks below to find.
        names = {QStringLiteral("Dept")};
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Option 3: *"));
        EXPECT_FALSE(Command1_Click(*m_setup));
        EXPECT_EQ(m_setup->SSTab1()->currentIndex(), 7);
        EXPECT_EQ(prompt.asked().first().title, QStringLiteral("tallix Group Naming Error"));
        EXPECT_TRUE(asked.isEmpty()) << "the save form was shown";
    }
    EXPECT_FALSE(fileExists(path(QStringLiteral("Dept.tlx"))));
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("*.grp")}, QDir::Files).isEmpty());
    EXPECT_TRUE(attached.isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(fileExists(StyleSheetActivePath(state.InstallFolder)));
}

TEST_F(SaveVote, GroupRowsFollowTheAnswersAndTheVotesGroupFiles)
{
    state.VoteFilePath = QStringLiteral("Dept.tlx");
    m_setup->setText(QStringLiteral("Text1"), -1, state.VoteFilePath);
    // Sales names option 1, which is row 0, and Finance a quoted 3, which is row 2. The other
    // three files must tick nothing: dept.tlx differs in case, Broken has no fields, and Far names
    // option 9 of a vote with five answers.
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Sales.grp")), QStringLiteral("\"Dept.tlx\",1\r\n")).ok);
    ASSERT_TRUE(
        writeWholeFile(path(QStringLiteral("Finance.grp")), QStringLiteral("\"Dept.tlx\",\"3\"\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Case.grp")), QStringLiteral("\"dept.tlx\",2\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Broken.grp")), QStringLiteral("nothing here")).ok);
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Far.grp")), QStringLiteral("\"Dept.tlx\",9\r\n")).ok);
    groups().RefreshGroupControls(true);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_setup->isChecked(QStringLiteral("chk_group"), i), i == 0 || i == 2);
        // isHidden() reports the row's own flag, so it gives the right answer while the window
        // itself is not on screen.
        EXPECT_EQ(m_setup->find<QWidget>(QStringLiteral("chk_group"), i)->isHidden(), i >= 5);
    }
    EXPECT_EQ(m_setup->text(QStringLiteral("txt_group"), 0), QStringLiteral("Sales"));
    EXPECT_EQ(m_setup->text(QStringLiteral("txt_group"), 2), QStringLiteral("Finance"));
    // The label is the row plus the starting number: 4 + 1 = 5. Numbered from 0, row 0 is Option 0
    // further down.
    EXPECT_EQ(m_setup->find<QCheckBox>(QStringLiteral("chk_group"), 4)->text(), QStringLiteral("Option 5"));

    // Numbered from 0 with 12 answers: "On" ticks the 11 rows; "Off" clears them all.
    state.VoteDefinition.StartFrom = 0;
    // There are 11 rows, so the twelfth answer has none and the loops below stop at 11.
    state.VoteDefinition.AnswerCount = 12;
    groups().RefreshGroupControls(false);
    EXPECT_EQ(m_setup->find<QCheckBox>(QStringLiteral("chk_group"), 0)->text(), QStringLiteral("Option 0"));
    QTest::mouseClick(m_setup->find<QAbstractButton>(QStringLiteral("cmdGroupsAllOn")), Qt::LeftButton);
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(m_setup->isChecked(QStringLiteral("chk_group"), i));
    QTest::mouseClick(m_setup->find<QAbstractButton>(QStringLiteral("cmdGroupsAllOff")), Qt::LeftButton);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(m_setup->isChecked(QStringLiteral("chk_group"), i));
}

TEST_F(SaveVote, GroupNamesRefuseFileNameCharactersAndAskBeforeReplacing)
{
    QLineEdit *box = m_setup->find<QLineEdit>(QStringLiteral("txt_group"), 1);
    ASSERT_NE(box, nullptr);
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(
            MsgResult::Ok, QStringLiteral("A filename cannot contain any of the following characters*"));
        // The keys pass through the box one by one: the * is reported and dropped, and the letters
        // before it stay.
        QTest::keyClicks(box, QStringLiteral("Ab*"));
        EXPECT_EQ(box->text(), QStringLiteral("Ab"));
        EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Invalid Character"));
    }
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Ab.grp")), QStringLiteral("\"Other.tlx\",1\r\n")).ok);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("The file *Ab.grp already exists.*"));
    // Called directly, without moving the focus. Ab.grp already exists for another vote, so the
    // name needs consent, and No empties the box.
    groups().txt_group_LostFocus(1);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Confrim File Replace"));
}

TEST_F(SaveVote, CorrectAnswersAreTakenFromTheTickedEnabledBoxes)
{
    state.VoteDefinition.AnswerCount = 11;
    state.VoteDefinition.StartFrom = 0;
    m_setup->SSTab1()->setTabEnabled(3, true);
    // Answers are numbered from 0 here, so a box's index is also its answer number.
    for (int i : {0, 2, 5, 10}) {
        auto *box = m_setup->find<QAbstractButton>(QStringLiteral("chkCorrectAnswer"), i);
        ASSERT_NE(box, nullptr) << i;
        box->setEnabled(true);
        box->setChecked(true);
    }
    // Ticked but disabled, so answer 5 must not count. The expected 02x has one character per
    // answer, with x for answer 10 to keep it to one.
    m_setup->find<QAbstractButton>(QStringLiteral("chkCorrectAnswer"), 5)->setEnabled(false);
    names = {QStringLiteral("Quiz")};
    ASSERT_TRUE(Command1_Click(*m_setup));
    EXPECT_EQ(state.VoteDefinition.CorrectAnswers, QStringLiteral("02x"));
    // While the tab is disabled the vote has none.
    m_setup->SSTab1()->setTabEnabled(3, false);
    // The file is now this vote's own, so saving under the same name brings up no replace
    // question.
    names = {QStringLiteral("Quiz")};
    ASSERT_TRUE(Command1_Click(*m_setup));
    EXPECT_EQ(state.VoteDefinition.CorrectAnswers, QString());
}

}  // namespace save_vote_test
