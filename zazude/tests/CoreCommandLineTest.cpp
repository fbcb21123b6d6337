/*
 * Checks how the start of the program is read from one comma-separated string and what is then
 * looked up. The string is split into a file name, a mode, an origin, an extra field and an
 * optional slide number, and the kind of launch is decided from that result. File names have to
 * pass a test for bare names before they are searched for in the presentation folder, without
 * regard to case. Two smaller rules follow: the chart fade setting read from tlx.ini, and when
 * vote data is acknowledged.
 */
#include "common/Files.h"
#include "platform/system/Folders.h"
#include "zazude/ZazudeCommandLine.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

struct LineCase
{
    const char *name;
    const char *line;
    const char *file;
    const char *mode;
    const char *origin;
    const char *extra;
    int slide;  // -1: no slide field
    ZazudeLaunch launch;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLines : public ::testing::TestWithParam<LineCase>
{
};

// The launch is worked out from the parsed fields, not from the raw line, so an error in the split
// can show up as a wrong launch too.
TEST_P(CommandLines, SplitIntoTheirFields)
{
    const LineCase &c = GetParam();
    const ZazudeCommandLine parsed = ParseZazudeCommandLine(QString::fromUtf8(c.line));
    EXPECT_EQ(parsed.CommandFileName, QString::fromUtf8(c.file));
    EXPECT_EQ(parsed.ZazudeMode, QString::fromUtf8(c.mode));
    EXPECT_EQ(parsed.ZazudeOrigin, QString::fromUtf8(c.origin));
    EXPECT_EQ(parsed.ZazudeExtra, QString::fromUtf8(c.extra));
    // An absent slide is an empty optional; -1 stands for it only in this table.
    EXPECT_EQ(parsed.slide.value_or(-1), c.slide);
    EXPECT_EQ(LaunchOf(parsed), c.launch);
}

// Fields go by position, so an empty one keeps its place: in "q1.tlx,Display,,slide7" the last is
// the extra field. The slide is searched for separately, in capitals and at the start of a field,
// and the field keeps its text as well: SLIDE12 in third place is both origin and slide 12. With
// six fields, the fifth and sixth are not stored, but SLIDE3 among them still counts. Modes other
// than Display, such as "Series vote", lead to Setup, as do NULL and an empty line.
INSTANTIATE_TEST_SUITE_P(Zazude, CommandLines,
    ::testing::Values(LineCase{"FromVote",
                          "Q1.tlx,Display,LaunchedFromVote,SLIDE7",
                          "Q1.tlx",
                          "Display",
                          "LaunchedFromVote",
                          "SLIDE7",
                          7,
                          ZazudeLaunch::Display},
        LineCase{"BlanksTrimmed",
            " Meeting.rsh , Display ",
            "Meeting.rsh",
            "Display",
            "",
            "",
            -1,
            ZazudeLaunch::Display},
        LineCase{"DisplayInAnyCase", "a.rsh,display", "a.rsh", "display", "", "", -1, ZazudeLaunch::Display},
        LineCase{"LowerCaseSlideIsNoSlide",
            "q1.tlx,Display,,slide7",
            "q1.tlx",
            "Display",
            "",
            "slide7",
            -1,
            ZazudeLaunch::Display},
        // A name that holds "SLIDE" is a name, never the slide.
        LineCase{"NameWithSlideIsAName",
            "MYSLIDE.rsh,Display",
            "MYSLIDE.rsh",
            "Display",
            "",
            "",
            -1,
            ZazudeLaunch::Display},
        LineCase{"SlideWithoutNumber",
            "x.rsh,Display,,SLIDE",
            "x.rsh",
            "Display",
            "",
            "SLIDE",
            -1,
            ZazudeLaunch::Display},
        LineCase{"SlideInAnyField",
            "x.rsh,Display,SLIDE12",
            "x.rsh",
            "Display",
            "SLIDE12",
            "",
            12,
            ZazudeLaunch::Display},
        LineCase{"Wizard", "WIZARD", "WIZARD", "", "", "", -1, ZazudeLaunch::Wizard},
        LineCase{"WizardAnyCase", "wizard", "wizard", "", "", "", -1, ZazudeLaunch::Wizard},
        LineCase{"PeekChart", "PeekChart", "PeekChart", "", "", "", -1, ZazudeLaunch::Peekchart},
        LineCase{"Null", "NULL", "NULL", "", "", "", -1, ZazudeLaunch::Setup},
        LineCase{"Empty", "", "", "", "", "", -1, ZazudeLaunch::Setup},
        LineCase{"SetUp", "Meeting.rsh,SETUP", "Meeting.rsh", "SETUP", "", "", -1, ZazudeLaunch::Setup},
        LineCase{
            "SeriesVote", "q1.tlx,Series vote", "q1.tlx", "Series vote", "", "", -1, ZazudeLaunch::Setup},
        LineCase{"LaterFieldsDropped",
            "a.rsh,Display,test,x,y,SLIDE3",
            "a.rsh",
            "Display",
            "test",
            "x",
            3,
            ZazudeLaunch::Display}),
    [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

// Blanks at the end are ignored, but the dot is required: "qrsh" ends in the right letters and is
// still refused.
TEST(ZazudeCommandLine, ReshowDefinitionsInAnyCase)
{
    EXPECT_TRUE(IsReshowDefinition(QStringLiteral("X.RSH")));
    EXPECT_TRUE(IsReshowDefinition(QStringLiteral("meeting.rsh")));
    EXPECT_TRUE(IsReshowDefinition(QStringLiteral("Meeting.Rsh ")));
    EXPECT_FALSE(IsReshowDefinition(QStringLiteral("q1.tlx")));
    EXPECT_FALSE(IsReshowDefinition(QStringLiteral("rsh")));
    EXPECT_FALSE(IsReshowDefinition(QStringLiteral("qrsh")));
}

// Blanks inside a name are allowed, so "a b.rsh" passes.
TEST(ZazudeCommandLine, OnlyBareNamesReachTheFolder)
{
    for (const char *name : {"q1.tlx", "Meeting.rsh", "A.grp", "a b.rsh"})
        EXPECT_TRUE(isBareFileName(QString::fromUtf8(name))) << name;
    // Both kinds of slash are refused on every platform, and two dots are refused even inside a
    // name, as in "a..rsh". Empty and blank names fail too.
    for (const char *name : {"",
             " ",
             ".",
             "..",
             "../q1.tlx",
             "..\\q1.tlx",
             "sub/q1.tlx",
             "C:\\talk\\q1.tlx",
             "/etc/passwd",
             "a..rsh"})
        EXPECT_FALSE(isBareFileName(QString::fromUtf8(name))) << name;
}

// GoogleTest builds a new fixture for each test, so each gets its own folder, which QTemporaryDir
// removes at the end.
class PresentationFolderFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        // The capitals matter: the test asks for the name in lower case and expects this spelling
        // back.
        ASSERT_TRUE(writeWholeFile(path("Meeting.RSH"), QStringLiteral("x")));
        // This file really exists, so a lookup of "sub/q1.tlx" that finds nothing proves that the
        // name was refused, not that the file was absent.
        ASSERT_TRUE(writeWholeFile(path("sub/q1.tlx"), QStringLiteral("x")));
    }
    QString path(const char *name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }

    QTemporaryDir m_dir;
};

TEST_F(PresentationFolderFiles, FoundInAnyCaseAndNeverOutside)
{
    // The path returned carries the name as it is on disk, not as it was asked for.
    EXPECT_EQ(PresentationFile(m_dir.path(), QStringLiteral("meeting.rsh")), path("Meeting.RSH"));
    EXPECT_EQ(PresentationFile(m_dir.path(), QStringLiteral("sub/q1.tlx")), std::nullopt);
    EXPECT_EQ(PresentationFile(m_dir.path(), QStringLiteral("../x.rsh")), std::nullopt);
    // An empty folder gives no file; it must not turn into a search of the current directory.
    EXPECT_EQ(PresentationFile(QString(), QStringLiteral("meeting.rsh")), std::nullopt);
}

TEST(ZazudeCommandLine, ChartFadeSetting)
{
    const QString ini = installFolder() + QStringLiteral("tlx.ini");
    // An ini left by an earlier run would decide the next two checks, which expect the caller's
    // default to come back when there is no setting.
    deleteMarker(ini);
    EXPECT_FALSE(ReadChartFade(installFolder(), false));
    EXPECT_TRUE(ReadChartFade(installFolder(), true));
    // The key may be quoted and in any case, with its value after a comma or on the next line. A
    // number other than 0 turns the fade on, as 2 does here; 0 and text that is no number turn it
    // off.
    const struct
    {
        const char *text;
        bool fade;
    } cases[] = {{"CHART FADE\r\n1\r\n", true},
        {"[x]\r\n\"chart fade\",2\r\n", true},
        {"CHART FADE\r\n0\r\n", false},
        {"CHART FADE\r\nabc\r\n", false}};
    for (const auto &c : cases) {
        ASSERT_TRUE(writeWholeFile(ini, QString::fromUtf8(c.text)));
        // The default passed is the opposite of the expected value, so a reader that missed the
        // key and fell back to the default would fail.
        EXPECT_EQ(ReadChartFade(installFolder(), !c.fade), c.fade) << c.text;
    }
    // A file that lacks the key counts like no file: the default holds.
    ASSERT_TRUE(writeWholeFile(ini, QStringLiteral("OTHER,1\r\n")));
    EXPECT_TRUE(ReadChartFade(installFolder(), true));
}

// One combination gives true: Display, the first flag set, the second clear. The four others
// change one input each, so every condition is shown to be needed by itself.
TEST(ZazudeCommandLine, VoteDataAcknowledgedOnlyWhileAReshowIsShown)
{
    EXPECT_TRUE(AcknowledgesVoteData(QStringLiteral("Display"), true, false));
    EXPECT_FALSE(AcknowledgesVoteData(QStringLiteral("Display"), false, false));
    EXPECT_FALSE(AcknowledgesVoteData(QStringLiteral("Display"), true, true));
    EXPECT_FALSE(AcknowledgesVoteData(QStringLiteral("SETUP"), true, false));
    EXPECT_FALSE(AcknowledgesVoteData(QString(), true, false));
}

}  // namespace
}  // namespace tallix::zazude
