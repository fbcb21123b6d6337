/*
 * Checks how a trigger shape's run string becomes a plan for another program, and how that
 * program's answer is read back. A plan carries the program, its argument string and the marker
 * file to wait for; an empty argument string means the handoff is refused, with the reason in the
 * error. The tests start no program: they call the planning and reading functions directly, on
 * small files in temporary folders where a folder is needed.
 */
#include "tallyout/Handoffs.h"
#include "common/Files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

// A presentation folder holding a quiz, a team quiz and a matrix exercise with its report.
class HandoffFolder : public ::testing::Test
{
protected:
    // The names are chosen for the lookups: Team.TQZ is asked for in small letters, and each
    // matrix has its report at base_cap/base.rsk, so My Risks.v2.mtx goes with My Risks.v2_cap/My
    // Risks.v2.rsk. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *file : {"quiz.quz",
                 "Team.TQZ",
                 "risks.mtx",
                 "risks_cap/risks.rsk",
                 "My Risks.v2.mtx",
                 "My Risks.v2_cap/My Risks.v2.rsk"}) {
            const QString path = folder() + QLatin1Char('/') + QLatin1String(file);
            // Makes the _cap subfolders, which have to exist before a report can be written into
            // them.
            ASSERT_TRUE(QDir().mkpath(folderOf(path)));
            ASSERT_TRUE(writeWholeFile(path, QStringLiteral("x")));
        }
    }
    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

TEST_F(HandoffFolder, QuizAndTeamGetTheirFileTheInsertWordAndTheSlide)
{
    struct Case
    {
        HandoffKind kind;
        const char *run;
        const char *program;
        const char *arguments;  // empty: refused
        // The text after the last comma, in the shape's own spelling. In
        // "quiz.quz,Insert,99,Display" it is Display, and what stands before it,
        // "quiz.quz,Insert,99", is refused as a file name.
        const char *shapeArgument;
    };
    const Case cases[] = {
        {HandoffKind::Quiz, "/opt/tallix\\quiz.exe quiz.quz,Display", "Quiz", "quiz.quz,Insert,7", "Display"},
        // Found without regard to case, passed on as the folder spells it.
        {HandoffKind::Team, "/opt/tallix\\team.exe team.tqz,DISPLAY", "team", "Team.TQZ,Insert,7", "DISPLAY"},
        {HandoffKind::Quiz, "QUIZ.EXE quiz.quz ,Display", "Quiz", "quiz.quz,Insert,7", "Display"},
        // Names that reach out of the folder, or add fields to the argument string.
        {HandoffKind::Quiz, "quiz.exe ../quiz.quz,Display", "Quiz", "", "Display"},
        {HandoffKind::Quiz, "quiz.exe sub/quiz.quz,Display", "Quiz", "", "Display"},
        {HandoffKind::Quiz, "quiz.exe c:\\quiz.quz,Display", "Quiz", "", "Display"},
        {HandoffKind::Quiz, "quiz.exe quiz.quz,Insert,99,Display", "Quiz", "", "Display"},
        {HandoffKind::Team, "team.exe /etc/passwd,Display", "team", "", "Display"},
        {HandoffKind::Quiz, "quiz.exe ,Display", "Quiz", "", "Display"},
        // Not in the folder.
        {HandoffKind::Quiz, "quiz.exe other.quz,Display", "Quiz", "", "Display"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.run);
        // The 7 is the slide number, which comes back as the last field of "quiz.quz,Insert,7".
        const HandoffPlan plan = PlanQuizHandoff(c.kind, QLatin1String(c.run), folder(), 7);
        // Program, marker and shape argument are filled in for a refused plan too; only the
        // argument string stays empty.
        EXPECT_EQ(plan.program, QLatin1String(c.program));
        EXPECT_EQ(plan.marker, QStringLiteral("QuizInsertComplete.txt"));
        EXPECT_EQ(plan.shapeArgument, QLatin1String(c.shapeArgument));
        EXPECT_EQ(plan.argumentString, QLatin1String(c.arguments));
        EXPECT_EQ(plan.refused(), plan.argumentString.isEmpty()) << plan.error.toStdString();
    }
    EXPECT_EQ(
        PlanQuizHandoff(HandoffKind::Quiz, QStringLiteral("quiz.exe other.quz,Display"), folder(), 7).error,
        QStringLiteral("Could not find ")
            + QDir::toNativeSeparators(folder() + QStringLiteral("/other.quz")));
    // A name that reaches out of the folder gets its own message, quoting the name as the slide
    // gives it, and is not reported as a file that could not be found.
    EXPECT_EQ(
        PlanQuizHandoff(HandoffKind::Team, QStringLiteral("team.exe ../x.tqz,Display"), folder(), 7).error,
        QStringLiteral(
            "The team slide names \"../x.tqz\", which is not a file of the presentation's folder."));
}

TEST_F(HandoffFolder, AMatrixSlideGivesDeckmakerTheExercisesPathWithBlanksAsCarets)
{
    struct Case
    {
        const char *run;
        const char *matrix;
        // Taken from the run string, while the matrix file follows the folder's spelling:
        // RISKS.MTX gives the file risks.mtx but the base RISKS, and its report is still found.
        const char *base;
        const char *argument;  // after the folder and "/"; empty: refused
    };
    const Case cases[] = {
        {"/opt/tallix\\rirare.exe risks.mtx,DISPLAY", "risks.mtx", "risks", "risks.mtx"},
        {"RIRARE.EXE RISKS.MTX,DISPLAY", "risks.mtx", "RISKS", "risks.mtx"},
        // The base name is the name without its extension, whatever its length.
        {"rirare.exe My Risks.v2.mtx,DISPLAY", "My Risks.v2.mtx", "My Risks.v2", "My^Risks.v2.mtx"},
        // The install folder may hold "exe " itself.
        {"/opt/my exe files/rirare.exe risks.mtx,DISPLAY", "risks.mtx", "risks", "risks.mtx"},
        {"deck.exe risks.mtx", "risks.mtx", "risks", "risks.mtx"},
        {"rirare.exe ../risks.mtx,DISPLAY", "", "", ""},
        {"rirare.exe /tmp/risks.mtx,DISPLAY", "", "", ""},
        // No print-manager report.
        {"rirare.exe other.mtx,DISPLAY", "other.mtx", "other", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.run);
        // A name outside the folder leaves both file and base empty. A missing report keeps them
        // and refuses only the argument.
        const RirarePlan plan = PlanRirareHandoff(QLatin1String(c.run), folder());
        EXPECT_EQ(plan.program, QStringLiteral("deckmaker"));
        EXPECT_EQ(plan.marker, QStringLiteral("deckMakerTerminated.txt"));
        EXPECT_EQ(plan.matrixFile, QLatin1String(c.matrix));
        EXPECT_EQ(plan.baseName, QLatin1String(c.base));
        // The folder is expected unchanged, so the temporary path must hold no blank, which would
        // come back as a caret. The null string of a refused case compares equal to an empty one.
        const QString expected
            = *c.argument ? folder() + QLatin1Char('/') + QLatin1String(c.argument) : QString();
        EXPECT_EQ(plan.argumentString, expected);
        EXPECT_EQ(plan.refused(), expected.isEmpty());
    }
    const RirarePlan noReport = PlanRirareHandoff(QStringLiteral("rirare.exe other.mtx,DISPLAY"), folder());
    EXPECT_EQ(noReport.error,
        QStringLiteral(
            "You have not run print manager yet\r\n\r\nPlease open your matrix exercise and choose File, "
            "Print Manager."));
    EXPECT_EQ(noReport.errorTitle, QStringLiteral("rirare results"));
}

// A caret stands for a blank in the argument, so a caret already in the path could not be told
// from one: "/talks/a^b" would read as "/talks/a b".
TEST(Handoffs, AFolderWithACaretCannotBeGivenToDeckmaker)
{
    EXPECT_EQ(DeckmakerPathArgument(QStringLiteral("/talks/a b"), QStringLiteral("c d.mtx")),
        QStringLiteral("/talks/a^b/c^d.mtx"));
    EXPECT_TRUE(DeckmakerPathArgument(QStringLiteral("/talks/a^b"), QStringLiteral("c.mtx")).isEmpty());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/caret^XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // The report is put in place so that the caret is the one reason left for the refusal.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/r_cap")));
    ASSERT_TRUE(writeWholeFile(dir.path() + QStringLiteral("/r_cap/r.rsk"), QStringLiteral("x")));
    const RirarePlan plan = PlanRirareHandoff(QStringLiteral("rirare.exe r.mtx,DISPLAY"), dir.path());
    EXPECT_TRUE(plan.refused());
    EXPECT_TRUE(plan.error.contains(QStringLiteral("\"^\""))) << plan.error.toStdString();
}

TEST(Handoffs, AMarkerSaysWhetherTheInsertFailed)
{
    struct Case
    {
        const char *text;
        bool failed;
        // The first line without the quotes around it. Quotes inside the line stay, as in the one
        // about "x", and later lines such as "more" are dropped.
        const char *record;
    };
    const Case cases[] = {
        {"\"Quiz insert complete\"\r\n", false, "Quiz insert complete"},
        {"Closed Rirare Insert\r\n", false, "Closed Rirare Insert"},
        {"Quiz insert failed: \"x\" is not a slide number\r\n",
            true,
            "Quiz insert failed: \"x\" is not a slide number"},
        {"Team quiz insert failed: not available in this build\r\nmore\r\n",
            true,
            "Team quiz insert failed: not available in this build"},
        {"\"Report deck INSERT FAILED: no template\"", true, "Report deck INSERT FAILED: no template"},
        {"", false, ""},
    };
    // The failing texts share the words "insert failed", in small or capital letters; an empty
    // marker counts as no failure and gives an empty record.
    for (const Case &c : cases) {
        const HandoffMarker m = ReadHandoffMarker(QLatin1String(c.text));
        EXPECT_EQ(m.failed, c.failed) << c.text;
        EXPECT_EQ(m.record, QString::fromUtf8(c.record)) << c.text;
    }
}

TEST(Handoffs, TheTimeOutIsReadByKeyFromItsSection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Has to come before the loop, while the folder has no tlx.ini: a missing file gives the
    // default.
    EXPECT_EQ(HandoffTimeoutSeconds(dir.path()), kDefaultHandoffTimeout);
    struct Case
    {
        const char *ini;
        int seconds;
    };
    // Section and key are matched without regard to case, and a comma or an equals sign may part
    // key and value. In the second case the 9 under [OTHER] does not replace the 5. 99999999999 is
    // more than a 32-bit int holds.
    const Case cases[] = {
        {"[insert results]\r\nINSERT HIDDEN, #FALSE#\r\nHANDOFF TIMEOUT,30\r\n", 30},
        {"[INSERT RESULTS]\r\nhandoff timeout=5\r\n[OTHER]\r\nHANDOFF TIMEOUT,9\r\n", 5},
        // Elsewhere than in its section, not a number, or out of range: the default.
        {"[OTHER]\r\nHANDOFF TIMEOUT,9\r\n", kDefaultHandoffTimeout},
        {"[INSERT RESULTS]\r\nHANDOFF TIMEOUT,soon\r\n", kDefaultHandoffTimeout},
        {"[INSERT RESULTS]\r\nHANDOFF TIMEOUT,0\r\n", kDefaultHandoffTimeout},
        {"[INSERT RESULTS]\r\nHANDOFF TIMEOUT,-4\r\n", kDefaultHandoffTimeout},
        {"[INSERT RESULTS]\r\nHANDOFF TIMEOUT,99999999999\r\n", kDefaultHandoffTimeout},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeWholeFile(dir.path() + QStringLiteral("/tlx.ini"), QLatin1String(c.ini)));
        EXPECT_EQ(HandoffTimeoutSeconds(dir.path()), c.seconds) << c.ini;
    }
}

// Unlike file names, shape names are matched by exact case: "quiz" is handed over, "Quiz" is not.
// Other names give an empty optional, not an error.
TEST(Handoffs, OnlyTheThreeTriggerNamesAreHandedOver)
{
    EXPECT_EQ(HandoffKindOfShape(QStringLiteral("quiz")), HandoffKind::Quiz);
    EXPECT_EQ(HandoffKindOfShape(QStringLiteral("team")), HandoffKind::Team);
    EXPECT_EQ(HandoffKindOfShape(QStringLiteral("rirare")), HandoffKind::Rirare);
    for (const char *other : {"Quiz", "vote", "revote", "chainpoll", "TEAM", ""})
        EXPECT_FALSE(HandoffKindOfShape(QLatin1String(other)).has_value()) << other;
}

}  // namespace
