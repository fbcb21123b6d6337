/*
 * Checks the way from a slide's shapes to the program started for them. It covers which names and
 * window titles count, how a command line is split and rebuilt on the install folder, and how a
 * running series or revote changes the step. Two parameterised suites feed case tables to
 * splitProgramArguments and planTrigger. planShownTrigger instead gets real marker files, written
 * from inside its own shape-reading callback. The last tests compare the exact bytes that
 * writeCurrentSlide and writeVotingSlideList leave in temporary folders.
 */
#include "controller/SlideTriggers.h"
#include "common/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

TEST(SlideTriggers, TriggerNamesAreExact)
{
    for (const char *name : {"vote", "quiz", "team", "rirare", "chainpoll", "revote"})
        EXPECT_TRUE(isTriggerName(QString::fromLatin1(name))) << name;
    // Another case or a trailing space is enough to make a name no trigger.
    for (const char *name : {"Vote", "VOTE", "vote ", "Rectangle 2", ""})
        EXPECT_FALSE(isTriggerName(QString::fromLatin1(name))) << name;
}

TEST(SlideTriggers, SlideShowTitles)
{
    // The third title begins exactly like the frame title rejected below; what follows the bracket
    // makes it a show. The fourth shows that case does not matter here, unlike in trigger names.
    for (const char *title : {"PowerPoint Slide Show - demo.ppt",
             "PowerPoint Slide Show - [demo.ppt]",
             "Microsoft PowerPoint - [demo.ppt] PowerPoint - x",
             "powerpoint"})
        EXPECT_TRUE(isSlideShowTitle(QString::fromLatin1(title))) << title;
    for (const char *title : {"Microsoft PowerPoint - [demo.ppt]", "", "Displaying results...", "Stylesheet"})
        EXPECT_FALSE(isSlideShowTitle(QString::fromLatin1(title))) << title;
}

// One command line with the two parts expected from it.
struct SplitCase
{
    const char *name;
    const char *commandLine;
    const char *first;
    const char *rest;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SplitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class SplitArguments : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitArguments, FirstArgumentAndRest)
{
    // OWN and R are recognisable fallbacks: where one turns up in the result, the command line
    // itself supplied no such part.
    const ProgramArguments a = splitProgramArguments(
        QString::fromLatin1(GetParam().commandLine), QStringLiteral("OWN"), QStringLiteral("R"));
    EXPECT_EQ(a.first, QString::fromLatin1(GetParam().first));
    EXPECT_EQ(a.rest, QString::fromLatin1(GetParam().rest));
}

// The last comma divides the line, so "a.tlx,Display,x" gives "a.tlx,Display" and "x". For
// vote.exe, in either case, and rirare.exe the program path is dropped from the first part, while
// other programs keep it. Without a comma the rest falls back to R; vote.exe still yields its
// argument, but another program's first part falls back to OWN.
const SplitCase kSplitCases[] = {
    {"Vote", "/t/vote.exe q1.tlx,Display", "q1.tlx", "Display"},
    {"VoteLastCommaDecides", "/t/VOTE.EXE a.tlx,Display,x", "a.tlx,Display", "x"},
    {"VoteWithoutComma", "/t/vote.exe q1.tlx", "q1.tlx", "R"},
    {"Rirare", "/t/rirare.exe p.mtx,2", "p.mtx", "2"},
    {"Other", "/t/Zazude.exe r1.rsh,Display", "/t/Zazude.exe r1.rsh", "Display"},
    {"OtherWithoutCommaKeepsOwnLine", "/t/Zazude.exe r1.rsh", "OWN", "R"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Lines, SplitArguments, ::testing::ValuesIn(kSplitCases),
    [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

// The shapes and the two flags are the input; step, commandLine and slideList are what planTrigger
// has to answer.
struct PlanCase
{
    const char *name;
    QList<TriggerShape> shapes;
    bool chainpollRunning;
    bool revoteActive;
    TriggerStep step;
    const char *commandLine;
    bool slideList;
};

void PrintTo(const PlanCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlanTrigger : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PlanTrigger, PicksTheShapeAndCommandLine)
{
    TriggerContext context;
    context.installFolder = QStringLiteral("/opt/tallix/");
    // The same folder as installFolder but without the closing slash; the two fields differ in
    // that form.
    context.addInPath = QStringLiteral("/opt/tallix");
    context.ownCommandLine = QStringLiteral("LoadHook");
    context.chainpollRunning = GetParam().chainpollRunning;
    context.revoteActive = GetParam().revoteActive;
    const TriggerPlan plan = planTrigger(GetParam().shapes, context);
    EXPECT_EQ(plan.step, GetParam().step);
    // Compared for steps that start nothing too: None and the two marker steps leave it empty,
    // while Refuse keeps the shape's line unchanged.
    EXPECT_EQ(plan.commandLine, QString::fromLatin1(GetParam().commandLine));
    EXPECT_EQ(plan.writeVotingSlideList, GetParam().slideList);
}

TriggerShape shape(const char *name, const char *program)
{
    return {QString::fromLatin1(name), QString::fromLatin1(program)};
}

// Must stay above kPlanCases: objects of one source file are initialised in order, and the table
// copies this shape.
const TriggerShape kVote = shape("vote", "c:\\tallix\\vote.exe q1.tlx,Display");

// What follows the last slash or backslash of a vote line is set behind the install folder, so
// "c:\tallix\vote.exe q1.tlx,Display" becomes "/opt/tallix/vote.exe q1.tlx,Display,vKey". A
// Zazude.exe line gets no vKey although its shape is also named vote, nor do the quiz and
// chainpoll lines. A chainpoll shape wins over a vote shape that stands before it. Only the quiz
// case asks for the slide list.
const PlanCase kPlanCases[] = {
    {"VoteGetsVKey",
        {shape("Title 1", ""), kVote},
        false,
        false,
        TriggerStep::Start,
        "/opt/tallix/vote.exe q1.tlx,Display,vKey",
        false},
    {"ReshowWithoutVKey",
        {shape("vote", "c:\\tallix\\Zazude.exe r1.rsh,Display")},
        false,
        false,
        TriggerStep::Start,
        "/opt/tallix/Zazude.exe r1.rsh,Display",
        false},
    {"TwoCommas",
        {shape("vote", "c:\\tallix\\vote.exe a.tlx,Display,x")},
        false,
        false,
        TriggerStep::Start,
        "/opt/tallix/vote.exe a.tlx,Display,x,vKey",
        false},
    {"QuizWritesTheSlideList",
        {shape("quiz", "c:\\tallix\\Quiz.exe q.qz")},
        false,
        false,
        TriggerStep::Start,
        "/opt/tallix/Quiz.exe q.qz",
        true},
    {"CaseOfNamesCounts",
        {shape("Vote", "c:\\tallix\\vote.exe q1.tlx"), shape("VOTE", "x")},
        false,
        false,
        TriggerStep::None,
        "",
        false},
    {"SeriesFirst",
        {kVote, shape("chainpoll", "c:\\tallix\\chainpoll.exe s1.ser")},
        false,
        false,
        TriggerStep::Start,
        "/opt/tallix/chainpoll.exe s1.ser",
        false},
    {"SeriesOutsideTheFolderIsRefused",
        {shape("chainpoll", "/usr/bin/xterm -e sh")},
        false,
        false,
        TriggerStep::Refuse,
        "/usr/bin/xterm -e sh",
        false},
    // Everything before the last backslash goes, program name included.
    {"BackslashInArgumentsLeavesNoProgram",
        {shape("vote", "c:\\tallix\\vote.exe c:\\data\\q1.tlx,Display")},
        false,
        false,
        TriggerStep::Start,
        "/opt/tallix/q1.tlx,Display,vKey",
        false},
    {"ForwardPathsCannotLeaveTheFolder",
        {shape("vote", "../../bin/sh -c x")},
        false,
        false,
        TriggerStep::Start,
        "/opt/tallix/sh -c x,vKey",
        false},
    {"RevoteStartsNothing",
        {shape("revote", "c:\\tallix\\vote.exe q1.tlx")},
        false,
        false,
        TriggerStep::None,
        "",
        false},
    {"SeriesRunningOnlyRefreshes", {kVote}, true, false, TriggerStep::RefreshSlideOnly, "", false},
    {"RevoteRunningShowsResults", {kVote}, false, true, TriggerStep::ShowRevoteResults, "", false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, PlanTrigger, ::testing::ValuesIn(kPlanCases),
    [](const ::testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

// A series runner or revote that starts while the slide is read writes its marker, then moves the
// show on to a slide of its own: that slide comes with the marker, and its trigger is not started
// a second time beside the runner's.
TEST(PlanShownTrigger, AMarkerWrittenWhileTheSlideIsReadCounts)
{
    const struct
    {
        const char *marker;
        TriggerStep step;
    } cases[] = {
        {"chainpollRunning.txt", TriggerStep::RefreshSlideOnly},
        {"reVoteActive.txt", TriggerStep::ShowRevoteResults},
        {nullptr, TriggerStep::Start},
    };
    for (const auto &c : cases) {
        // A new folder for each round keeps one case's marker from deciding the next.
        QTemporaryDir install;
        TriggerContext context;
        context.installFolder = install.path() + QLatin1Char('/');
        context.addInPath = install.path();
        const TriggerPlan plan = planShownTrigger(
            [&] {
                // The marker appears only while the shapes are being read. A plan that looked for
                // markers before calling this function would find none and answer Start in all
                // three cases.
                if (c.marker) {
                    EXPECT_TRUE(writeWholeFile(context.installFolder + QLatin1String(c.marker),
                        QStringLiteral("\"Series vote running\"\r\n"))
                                    .ok);
                }
                return QList<TriggerShape>{shape("vote", "c:\\tallix\\Zazude.exe reshow1.rsh,Display")};
            },
            context);
        EXPECT_EQ(plan.step, c.step) << (c.marker ? c.marker : "no marker");
    }
}

TEST(SlideTriggers, CurrentSlideFile)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString path = folder + QStringLiteral("currentSlide.txt");
    EXPECT_TRUE(writeCurrentSlide(folder, 12));
    EXPECT_EQ(readWholeBytes(path).value_or(QByteArray()), QByteArray("12\r\n"));
    // Without a slide number the file holding 12 is removed rather than left stale, and the result
    // is false.
    EXPECT_FALSE(writeCurrentSlide(folder, std::nullopt));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SlideTriggers, VotingSlideListNamesExistingVoteFiles)
{
    QTemporaryDir here;
    QTemporaryDir presentation;
    // q2.tlx is deliberately not created, so the list has to leave it out.
    ASSERT_TRUE(writeWholeFile(presentation.path() + QStringLiteral("/q1.tlx"), QStringLiteral("x")).ok);
    ASSERT_TRUE(writeWholeFile(presentation.path() + QStringLiteral("/q3.tlx"), QStringLiteral("x")).ok);
    // Slide 1 gives q1.tlx, the second has no shapes, and q2.tlx of the third does not exist.
    // q3.tlx is named by two shapes of that slide but listed once, and Q1.TLX on the last slide
    // adds no line. That leaves the two quoted lines expected below.
    const QList<QList<TriggerShape>> slides = {
        {shape("vote", "c:\\tallix\\vote.exe q1.tlx,Display")},
        {},
        {shape("vote", "c:\\tallix\\vote.exe q2.tlx,Display"),
            shape("quiz", "c:\\tallix\\vote.exe q3.tlx"),
            shape("vote", "c:\\tallix\\vote.exe q3.tlx,Display")},
        {shape("vote", "c:\\tallix\\vote.exe Q1.TLX,Display")},
    };
    EXPECT_EQ(writeVotingSlideList(here.path(), slides, QStringLiteral("/opt/tallix"), presentation.path()),
        SlideListResult::Written);
    const QString path = here.path() + QStringLiteral("/quizslds.txt");
    EXPECT_EQ(readWholeBytes(path).value_or(QByteArray()), QByteArray("\"q1.tlx\"\r\n\"q3.tlx\"\r\n"));

    // With no slides at all, the two names written before must not survive in the file.
    EXPECT_EQ(writeVotingSlideList(here.path(), {}, QStringLiteral("/opt/tallix"), presentation.path()),
        SlideListResult::Empty);
    EXPECT_EQ(QFile(path).size(), 0);

    // A read-only mark binds every user, the superuser too.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_EQ(writeVotingSlideList(here.path(), slides, QStringLiteral("/opt/tallix"), presentation.path()),
        SlideListResult::ReadOnly);
    EXPECT_EQ(votingSlideListReadOnlyMessage(here.path()),
        here.path() + QStringLiteral("/quizslds.txt is read only - cannot save list of voting slides"));
}

}  // namespace
}  // namespace tallix::controller
