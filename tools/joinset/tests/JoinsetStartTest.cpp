/*
 * Checks the start routine from command line to opened window: the text is split into a word and a
 * folder, and Main then either opens a window or stops with an Outcome naming the reason.
 * FakeStart answers Main's questions about the desktop from plain flags, while the folders and the
 * launcher file are real ones in a temporary directory. Several tests call Main repeatedly on one
 * object, so a flag keeps its value until the test sets it back.
 */
#include "tools/joinset/JoinsetStart.h"
#include "tools/joinset/joinset.h"
#include "common/Files.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::joinset {
namespace {

using tallix::testing::ScopedPrompt;
using Outcome = JoinsetStart::Outcome;

TEST(JoinsetCommand, WordsAndFolder)
{
    EXPECT_EQ(ParseJoinsetCommand(QStringLiteral("merge,/data/Day1,x")).word, QStringLiteral("MERGE"));
    // The folder is upper-cased along with the word, and the part after the second comma is not
    // taken into it.
    EXPECT_EQ(ParseJoinsetCommand(QStringLiteral("merge,/data/Day1,x")).startFolder, QStringLiteral("/DATA/DAY1"));
    EXPECT_EQ(ParseJoinsetCommand(QStringLiteral("create")).word, QStringLiteral("CREATE"));
    EXPECT_TRUE(ParseJoinsetCommand(QStringLiteral("create")).startFolder.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Talks/Day1")));
    // The upper-cased folder is found again whatever its case.
    EXPECT_EQ(FindFolderNoCase((dir.path() + QStringLiteral("/Talks/Day1")).toUpper(), QString()),
        dir.path() + QStringLiteral("/Talks/Day1"));
    // Backslashes separate folders too, and a relative path is looked up below the second
    // argument.
    EXPECT_EQ(FindFolderNoCase(QStringLiteral("TALKS\\DAY1"), dir.path()), dir.path() + QStringLiteral("/Talks/Day1"));
}

// The start routine over a world of flags.
class FakeStart : public JoinsetStart
{
public:
    explicit FakeStart(const QString &install)
        : JoinsetStart(install)
    {
        // Short waits keep the tests quick; the second one bounds the case where the launcher
        // never goes away.
        settleMs = 0;
        launcherWaitMs = 200;
    }
    bool powerPoint = true;
    bool controller = true;
    bool other = false;
    bool launcherStays = false;
    int launches = 0;
    tools::PresentationPlace place;

protected:
    // The patterns are compared as plain text, so they must equal the ones Main asks for; any
    // other counts as an absent window. The launcher's window exists only after a launch, and only
    // while launcherStays is set.
    bool windowExists(const QString &pattern) override
    {
        if (pattern == QLatin1String("*PowerPoint*"))
            return powerPoint;
        if (pattern == QLatin1String("tallix_controller"))
            return controller;
        if (pattern == QLatin1String("padlauncher"))
            return launches > 0 && launcherStays;
        return false;
    }
    bool otherInstanceRuns() override { return other; }
    // A launcher that finishes brings the controller up, and one that stays leaves it absent. True
    // says only that the launch itself worked.
    bool startLauncher() override
    {
        ++launches;
        controller = !launcherStays;
        return true;
    }
    tools::PresentationPlace readPlace() override { return place; }
    // With no actions at all, a create that gets this far ends in NoVotes.
    QList<QStringList> voteActions() override { return {}; }
};

class Start : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        install = dir.path() + QStringLiteral("/install/");
        ASSERT_TRUE(QDir().mkpath(install));
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/show")));
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Data/Day1")));
        // The install folder goes in through the constructor, so it must be set before this line.
        start = std::make_unique<FakeStart>(install);
        start->place.attached = true;
        start->place.presentationFolder = dir.path() + QStringLiteral("/show/");
        start->place.presentationName = QStringLiteral("talk.ppt");
    }
    // Members are destroyed in reverse order, so the start routine is gone before its folders are
    // removed.
    QTemporaryDir dir;
    QString install;
    std::unique_ptr<FakeStart> start;
};

TEST_F(Start, MergeOpensAtTheNamedFolder)
{
    // The command says /data/day1 while the disk has /Data/Day1; the window must get the spelling
    // on disk.
    const Outcome o = start->Main(QStringLiteral("merge,") + dir.path() + QStringLiteral("/data/day1"));
    EXPECT_EQ(o, Outcome::Merge);
    auto *merge = qobject_cast<joinset *>(start->window());
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->sourceFolder(), dir.path() + QStringLiteral("/Data/Day1"));
    // The controller is already there, so no launch is needed.
    EXPECT_EQ(start->launches, 0);
}

TEST_F(Start, QuietEnds)
{
    // No prompt is scripted in this test, as these ends show no message. Each flag is set back
    // before the next case so that only one condition stops Main.
    start->powerPoint = false;
    EXPECT_EQ(start->Main(QStringLiteral("MERGE")), Outcome::NoPowerPoint);
    start->powerPoint = true;
    start->other = true;
    EXPECT_EQ(start->Main(QStringLiteral("MERGE")), Outcome::AlreadyRunning);
    start->other = false;
    EXPECT_EQ(start->Main(QStringLiteral("nonsense")), Outcome::NoWord);
    EXPECT_EQ(start->Main(QString()), Outcome::NoWord);
    EXPECT_FALSE(start->window());
}

TEST_F(Start, ControllerThroughLauncher)
{
    start->controller = false;
    {
        ScopedPrompt p;
        p.answerMsgBox(MsgResult::Ok, QStringLiteral("padlauncher application is not installed"));
        EXPECT_EQ(start->Main(QStringLiteral("MERGE")), Outcome::LauncherMissing);
    }
    // The file only has to be present, since the fake startLauncher() never runs it.
    ASSERT_TRUE(writeWholeFile(install + QStringLiteral("padlauncher"), QString()).ok);
    EXPECT_EQ(start->Main(QStringLiteral("MERGE")), Outcome::Merge);
    // One launch over both calls: the first stopped at the missing file without trying.
    EXPECT_EQ(start->launches, 1);
    // A launcher that never finishes is not waited for for ever.
    start->controller = false;
    start->launcherStays = true;
    ScopedPrompt p;
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("The keypad controller could not be started*"));
    EXPECT_EQ(start->Main(QStringLiteral("MERGE")), Outcome::LauncherStuck);
}

TEST_F(Start, CreateNeedsAPresentation)
{
    // Without a name no presentation is open, which is told; a name without a folder is one never
    // saved.
    start->place.presentationName.clear();
    start->place.presentationFolder.clear();
    {
        ScopedPrompt p;
        p.answerMsgBox(MsgResult::Ok, QStringLiteral("There are no presentations open.  Please open a voting*"));
        EXPECT_EQ(start->Main(QStringLiteral("create")), Outcome::NoPresentation);
    }
    // A presentation never saved ends quietly; one without votes says so.
    start->place.presentationName = QStringLiteral("Presentation1");
    EXPECT_EQ(start->Main(QStringLiteral("create")), Outcome::NoPresentation);
    // With both name and folder set, Main gets as far as asking for the vote actions.
    start->place.presentationFolder = dir.path() + QStringLiteral("/show/");
    ScopedPrompt p;
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("The current presentation does not contain any votes."));
    EXPECT_EQ(start->Main(QStringLiteral("create")), Outcome::NoVotes);
}

}  // namespace
}  // namespace tallix::joinset
