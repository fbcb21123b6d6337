/*
 * Checks the text handling around a tallyout run: splitting its command line, reading a trigger's
 * run text, accepting definition names and writing the end marker. The first three are pure string
 * tests with literal cases. The last writes each end to a temporary folder and reads the file
 * back, so it also covers the path and the exact bytes around the phrase.
 */
#include "common/Files.h"
#include "tallyout/TallyoutCommands.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix::tallyout;

namespace {

struct CommandCase
{
    const char *line;
    const char *mode;
    const char *argument;
};

TEST(TallyoutCommandLine, SplitsAtTheLastCommaAfterTheProgramName)
{
    // The program name goes first, then the last comma divides the rest: "a,b,single" gives mode
    // "a,b" and argument "single". Without a comma the argument is empty. The revote.exe case
    // shows that a program name inside the argument stays there.
    const CommandCase cases[] = {
        {"single,x", "single", "x"},
        {"SINGLE", "SINGLE", ""},
        {"a,b,single", "a,b", "single"},
        {"C:\\tallix\\tallyout.exe all", "all", ""},
        {"C:\\tallix\\TALLYOUT.EXE delete,3", "delete", "3"},
        {"c:\\tallix\\revote.exe single,tallyout.exe", "single", "tallyout.exe"},
    };
    for (const CommandCase &c : cases) {
        const TallyoutCommand command = ParseTallyoutCommandLine(QString::fromUtf8(c.line));
        EXPECT_EQ(command.mode, QString::fromUtf8(c.mode)) << c.line;
        EXPECT_EQ(command.argument, QString::fromUtf8(c.argument)) << c.line;
    }
}

TEST(TallyoutCommandLine, ReadsTheTriggersRunText)
{
    const QString run = ReplaceFirst(
        QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"), QStringLiteral("c:\\tallix"), QStringLiteral("/opt/t"));
    EXPECT_EQ(run, QStringLiteral("/opt/t\\vote.exe q1.tlx,Display"));
    ShapeRunCommand c = ParseShapeRunCommand(run);
    EXPECT_EQ(c.file, QStringLiteral("q1.tlx"));
    EXPECT_EQ(c.argument, QStringLiteral("Display"));
    c = ParseShapeRunCommand(QStringLiteral("c:\\tallix\\zazude.exe two.RSH,Display"));
    EXPECT_EQ(c.file, QStringLiteral("two.RSH"));
    // A file name may itself hold a comma, so only the last one separates the argument.
    c = ParseShapeRunCommand(QStringLiteral("c:\\tallix\\rirare.exe a,b.mtx,Go"));
    EXPECT_EQ(c.file, QStringLiteral("a,b.mtx"));
    EXPECT_EQ(ReplaceFirst(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("abc"));
}

TEST(TallyoutCommandLine, TakesOnlyPlainDefinitionNames)
{
    EXPECT_EQ(PlainDefinitionName(QStringLiteral("q1.tlx  ")), QStringLiteral("q1.tlx"));
    // Path separators, drive letters, blank texts and two dots in a row each give an empty name,
    // which callers must take as a refusal.
    for (const char *bad : {"../q1.tlx", "sub/q1.tlx", "sub\\q1.tlx", "C:q1.tlx", "/etc/passwd", "\\\\host\\q.tlx",
             "", "  ", "..", "a..tlx"})
        EXPECT_TRUE(PlainDefinitionName(QString::fromUtf8(bad)).isEmpty()) << bad;
}

TEST(TallyoutEnd, EveryEndWritesItsOwnPhraseAndOnlyTheJobsEndIsFinished)
{
    QTemporaryDir dir;
    const TallyoutEnd ends[] = {TallyoutEnd::Finished, TallyoutEnd::Cancelled, TallyoutEnd::DefinitionNotFound,
        TallyoutEnd::ResultsNotFound, TallyoutEnd::NoPresentationProgram, TallyoutEnd::NoAddIn,
        TallyoutEnd::NotSaved, TallyoutEnd::UnknownMode, TallyoutEnd::Failed,
        TallyoutEnd::GroupResultsMissing};
    QStringList seen;
    for (const TallyoutEnd end : ends) {
        // Every end goes to the same file, so each write has to replace the previous text
        // completely for the comparison below to hold.
        ASSERT_TRUE(WriteTallyoutTerminated(dir.path() + QLatin1Char('/'), end));
        const std::optional<QString> text = tallix::readMarker(dir.path() + QStringLiteral("/tallyoutTerminated.txt"));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QLatin1Char('"') + EndPhrase(end) + QStringLiteral("\"\r\n"));
        EXPECT_FALSE(seen.contains(*text));
        seen << *text;
        if (end != TallyoutEnd::Finished) {
            EXPECT_NE(EndPhrase(end), QStringLiteral("Finished whatever I was doing"));
        }
    }
}

}  // namespace
