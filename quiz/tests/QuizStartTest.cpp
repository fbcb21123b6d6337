/*
 * Covers what a quiz needs to know when it starts. A command line is parsed into fields, from
 * which the set-up file, the mode word and an optional start slide are resolved. The remaining
 * tests work on small files in a temporary folder: the chart fade option, the marker of a running
 * quiz, the current slide and the list of valid keypads. Most of these readers have a defined
 * result when their file is absent.
 */
#include "quiz/QuizCommandLine.h"
#include "quiz/QuizMarkers.h"
#include "quiz/tests/QuizFiles.h"

namespace tallix::quiz {
namespace {

TEST(QuizCommandLineTest, FieldsModeWordAndSetUpFile)
{
    struct Case
    {
        const char *line;
        const char *quizFile;
        const char *modeWord;
        std::optional<int> slide;
    };
    // Without a set-up file the name falls back to quiz.quz. Fields are trimmed, the mode word is
    // put in upper case, and the slide is found even behind empty fields, as in the last case. A
    // bare number such as the 3 in "Display,3" is not a slide.
    const Case cases[] = {
        {"Display", "quiz.quz", "DISPLAY", {}},
        {"Setup", "quiz.quz", "SETUP", {}},
        {"Display,3", "quiz.quz", "DISPLAY", {}},
        {" quiz.quz , Display , SLIDE7", "quiz.quz", "DISPLAY", 7},
        {"quiz.quz,Insert,4", "quiz.quz", "INSERT", {}},
        {"final.quz,resultstable", "final.quz", "RESULTSTABLE", {}},
        // Only SLIDE followed by digits names the slide.
        {"SLIDESHOW.quz,Display", "SLIDESHOW.quz", "DISPLAY", {}},
        {"quiz.quz,Display,SLIDE", "quiz.quz", "DISPLAY", {}},
        {"quiz.quz,Display,,,,SLIDE12", "quiz.quz", "DISPLAY", 12},
    };
    for (const Case &c : cases) {
        const QuizCommandLine line = ParseCommandLine(QString::fromLatin1(c.line));
        const QuizStart start = ResolveQuizStart(line);
        EXPECT_EQ(start.QuizFile, QString::fromLatin1(c.quizFile)) << c.line;
        EXPECT_EQ(start.ModeWord, QString::fromLatin1(c.modeWord)) << c.line;
        EXPECT_EQ(line.startSlide, c.slide) << c.line;
    }
}

TEST(QuizCommandLineTest, ModeWords)
{
    EXPECT_EQ(ModeOfWord(QStringLiteral("setup")), QuizMode::Setup);
    // One trailing blank is accepted after SETUP but not after PARTSETUP, which then counts as no
    // mode.
    EXPECT_EQ(ModeOfWord(QStringLiteral("SETUP ")), QuizMode::Setup);
    EXPECT_EQ(ModeOfWord(QStringLiteral("ResultsTable")), QuizMode::ResultsTable);
    EXPECT_EQ(ModeOfWord(QStringLiteral("PARTSETUP")), QuizMode::PartSetup);
    EXPECT_EQ(ModeOfWord(QStringLiteral("PARTSETUP ")), QuizMode::None);
    EXPECT_EQ(ModeOfWord(QStringLiteral("MAKE")), QuizMode::None);
    // The mode word is recognised in the fourth field too, behind empty ones.
    EXPECT_TRUE(IsDisplayStart(ParseCommandLine(QStringLiteral("x.quz,,,display"))));
    EXPECT_FALSE(IsDisplayStart(ParseCommandLine(QStringLiteral("x.quz,Setup"))));
}

using QuizFilesTest = testing::QuizFolder;

TEST_F(QuizFilesTest, ChartFadeIsTheNumberAfterTheFirstEntry)
{
    EXPECT_FALSE(ReadChartFadeOption(folder() + QLatin1Char('/')));
    // The first entry decides, whatever its case: the 0 here wins over the 1 below it. Further
    // down a 2 switches the option on, so it need not be exactly 1.
    writeFile(QStringLiteral("tlx.ini"), QStringLiteral("[Quiz]\r\nCHART FADE,0\r\nchart fade,1\r\n"));
    EXPECT_FALSE(ReadChartFadeOption(folder() + QLatin1Char('/')));
    writeFile(QStringLiteral("tlx.ini"), QStringLiteral("[Quiz]\r\nChart Fade,2\r\n"));
    EXPECT_TRUE(ReadChartFadeOption(folder() + QLatin1Char('/')));
}

TEST_F(QuizFilesTest, MarkersComeAndGo)
{
    const QString install = folder() + QLatin1Char('/');
    // The marker holds a fixed quoted word and then the number of the running process, one to a
    // line.
    ASSERT_TRUE(WriteQuizActiveMarker(install));
    EXPECT_EQ(read(QStringLiteral("quizActive.txt")),
        QStringLiteral("\"Blah\"\r\n%1\r\n").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(DeleteQuizActiveMarker(install));
    EXPECT_FALSE(fileExists(path(QStringLiteral("quizActive.txt"))));
}

TEST_F(QuizFilesTest, CurrentSlideIsTheControllersElseTheShownOneWhenNoneIsKnown)
{
    const QString install = folder() + QLatin1Char('/');
    // The slide on show is passed in as a function, so no running show is needed. The number
    // before it is the slide known so far, 0 meaning none.
    const auto shown = [] { return 5; };
    // No file: the shown slide when none is known yet, else -1.
    EXPECT_EQ(GetCurrentSlide(install, 0, shown), 5);
    EXPECT_EQ(GetCurrentSlide(install, 3, shown), -1);
    EXPECT_EQ(GetCurrentSlide(install, 0, [] { return -1; }), -1);
    // The controller's number, whatever the show is on.
    writeFile(QStringLiteral("currentSlide.txt"), QStringLiteral("7\r\n"));
    EXPECT_EQ(GetCurrentSlide(install, 0, shown), 7);
    EXPECT_EQ(GetCurrentSlide(install, 3, shown), 7);
    // A file that holds no number counts as none.
    writeFile(QStringLiteral("currentSlide.txt"), QStringLiteral("x\r\n"));
    EXPECT_EQ(GetCurrentSlide(install, 0, shown), 5);
}

TEST_F(QuizFilesTest, ValidKeypadsFromTheFileAndAllWithoutIt)
{
    const ValidKeypads all = ValidKeypads::load(path(QStringLiteral("valid.kpd")));
    EXPECT_TRUE(all.isValid(1));
    EXPECT_TRUE(all.isValid(650));
    EXPECT_TRUE(all.isValid(2000));
    // The character at place n belongs to keypad n, counted from 1, so "1101" bars keypad 3.
    // Keypad 0 and numbers past the end are not valid, whereas without a file even 2000 is.
    writeFile(QStringLiteral("valid.kpd"), QStringLiteral("1101\r\n"));
    const ValidKeypads some = ValidKeypads::load(path(QStringLiteral("valid.kpd")));
    EXPECT_TRUE(some.isValid(1));
    EXPECT_TRUE(some.isValid(2));
    EXPECT_FALSE(some.isValid(3));
    EXPECT_TRUE(some.isValid(4));
    EXPECT_FALSE(some.isValid(5));  // past the line
    EXPECT_FALSE(some.isValid(0));
}

}  // namespace
}  // namespace tallix::quiz
