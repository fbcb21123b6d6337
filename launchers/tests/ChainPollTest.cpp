/*
 * Checks the list parser and the step rules directly, then the whole runner with its programs and
 * slide show replaced by a script. A Series test writes a list into the show folder, queues result
 * words in FakeSeries and calls Main; startProgram hands out one word per start through
 * voteTerminated.txt, as a real program would leave it. The order of starts, the slides shown, the
 * counts and the files left behind then tell how the runner moved. Words must be queued in the
 * order the entries will run, not in list order.
 */
#include "launchers/ChainPoll.h"
#include "launchers/SeriesList.h"
#include "common/Files.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::launchers {
namespace {

using testing::ScopedPrompt;
using SeriesOutcome = ChainPoll::Outcome;

// The three lines cover the forms an entry can take: a quoted name with a flag, a bare name
// without one, and a numeric flag followed by a surplus field, which is ignored. The trailer's
// second field is read and dropped.
TEST(SeriesList, ReadsEntriesAndTrailer)
{
    int errors = 0;
    const auto list = ParseSeriesList(QStringLiteral("3\r\n\"Q1.tlx\",2,True\r\nQ2.rsh,\"4\"\r\nQ3.vot,5,0,extra\r\n"
                                                     "#TRUE#,\"unused\",1,#TRUE#,#FALSE#\r\n"),
        [&errors] { ++errors; });
    ASSERT_TRUE(list);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(list->Entries.size(), 3);
    EXPECT_EQ(list->Entries[0].FileName, QStringLiteral("Q1.tlx"));
    EXPECT_EQ(list->Entries[0].SlideNumber, 2);
    EXPECT_TRUE(list->Entries[0].Include);
    // A quoted slide number reads as 0; a line of two fields is included.
    EXPECT_EQ(list->Entries[1].SlideNumber, 0);
    EXPECT_TRUE(list->Entries[1].Include);
    EXPECT_FALSE(list->Entries[2].Include);
    EXPECT_TRUE(list->SeriesOptionsOn);
    EXPECT_EQ(list->PressEnterAtEnd, 1);
    EXPECT_TRUE(list->ShowRemaining);
    EXPECT_FALSE(list->PassCounts);
    // Names come back quoted even where the list held them bare, as with Q2.rsh.
    EXPECT_EQ(SeriesListNamesText(*list), QStringLiteral("\"Q1.tlx\"\r\n\"Q2.rsh\"\r\n\"Q3.vot\"\r\n"));
}

// A failed field must not spoil the ones around it: "maybe" is neither a boolean nor a number, so
// the entry stays excluded, yet its name and slide are still read and parsing goes on to the
// trailer.
TEST(SeriesList, FailedReadsKeepDefaults)
{
    int errors = 0;
    const auto count = [&errors] { ++errors; };
    // Without a trailer: one error for each of its five fields, every option off.
    auto list = ParseSeriesList(QStringLiteral("1\r\nQ1.tlx,1,maybe\r\n"), count);
    ASSERT_TRUE(list);
    EXPECT_EQ(errors, 6);  // the include flag that does not convert, then the trailer
    EXPECT_FALSE(list->Entries[0].Include);
    EXPECT_FALSE(list->SeriesOptionsOn);
    EXPECT_EQ(list->PressEnterAtEnd, 0);
    // A count far above the lines present, or none at all, is refused.
    for (const char *text : {"20000\r\n", "-1\r\n", "x\r\n"})
        EXPECT_FALSE(ParseSeriesList(QString::fromLatin1(text), count)) << text;
}

TEST(SeriesList, ResultWords)
{
    // One step in a series of five entries: index is the zero-based entry that ran, and next and
    // exit are the expected result.
    struct Case
    {
        const char *word;
        int index;
        bool voteCase;
        int next;
        bool exit;
    };
    // With a count of 5, "revote" at 2 gives max(2 - 2, -1) + 1 = 1, and at 0 the floor of -1
    // brings it back to 0, so the first entry repeats. "jump last" gives 5 - 2 + 1 = 4. "0", "-2"
    // and "6" lie outside 1 to 5 and simply move on from 1 to 2. "Exit" differs from "exit" in
    // case only and does not end the series.
    const Case cases[] = {
        {"Vote finished", 1, true, 2, false},
        {"revote", 0, true, 0, false},
        {"revote", 2, true, 1, false},
        {"restart", 2, true, 2, false},
        {"jump last", 4, true, 4, false},
        {"3", 0, true, 2, false},
        {"0", 1, true, 2, false},
        {"-2", 1, true, 2, false},
        {"6", 1, true, 2, false},
        {"exit", 1, true, 2, true},
        {"Exit", 1, true, 2, false},
        {"", 1, false, 2, false},
        {"Vote finished", 1, false, 2, false},
    };
    for (const Case &c : cases) {
        const SeriesStep s = NextSeriesStep(QString::fromLatin1(c.word), c.index, 5, c.voteCase);
        EXPECT_EQ(s.next, c.next) << c.word << " at " << c.index;
        EXPECT_EQ(s.exit, c.exit) << c.word;
    }
    EXPECT_EQ(SeriesProgramFor(QStringLiteral("a.tlx")), QStringLiteral("vote"));
    EXPECT_EQ(SeriesProgramFor(QStringLiteral("a.vot")), QStringLiteral("vote"));
    EXPECT_EQ(SeriesProgramFor(QStringLiteral("a.rsh")), QStringLiteral("Zazude"));
    EXPECT_EQ(SeriesProgramFor(QStringLiteral("a.TLX")), QString());
    EXPECT_EQ(SeriesProgramFor(QStringLiteral("risks.mtx")), QStringLiteral("rirare"));
    EXPECT_EQ(SeriesProgramFor(QStringLiteral("risks.MTX")), QString());
}

// The runner over a scripted world: each started program "runs" by leaving the next word of the
// script (none for an empty one) and ends at once.
class FakeSeries : public ChainPoll
{
public:
    explicit FakeSeries(const QString &install, QString presentation)
        : ChainPoll(install)
        , m_presentation(std::move(presentation))
    {
        wordAfterExitMs = 50;
        finishedPauseMs = 0;
        stepPauseMs = 0;
    }

    // Result words still to be left, taken from the front at each successful start; once the list
    // is empty, a program ends without a word.
    QStringList words;
    bool startFails = false;
    int waits = 0;
    // Markers seen while programs ran.
    bool runningSeen = false;
    // Both records are overwritten at each start, so after Main they describe the last one.
    QString listSeen;

protected:
    bool attachPresentation(QString &folder) override
    {
        // The runner looks for the list in the folder handed back here, while the markers go to
        // the install folder.
        folder = m_presentation;
        return true;
    }
    void gotoSlide(int) override { }
    void endSlideShows() override { }
    std::optional<qint64> startProgram(const QString &, const QString &) override
    {
        // The markers are sampled before the failure check, so a refused start records them too,
        // but it uses up no word.
        runningSeen = QFile::exists(m_installFolder + QStringLiteral("chainpollRunning.txt"));
        listSeen = readWholeFile(m_installFolder + QStringLiteral("chainpollList.txt")).text;
        if (startFails)
            return std::nullopt;
        const QString word = words.isEmpty() ? QString() : words.takeFirst();
        // An empty word writes no file at all, which is how a program that ended without leaving a
        // word is played.
        if (!word.isEmpty())
            createMarker(m_installFolder + QStringLiteral("voteTerminated.txt"),
                QLatin1Char('"') + word + QStringLiteral("\",4242"));
        return 1;
    }
    bool programEnded(qint64, int) override
    {
        // Counts the waits, so that a test can show that none was made for a program that never
        // started.
        ++waits;
        return true;
    }
    void pressEnter() override { }

private:
    QString m_presentation;
};

class Series : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(install.isValid() && show.isValid());
        // The trailing slash is needed because the paths below are made by plain concatenation.
        installFolder = install.path() + QLatin1Char('/');
        showFolder = show.path() + QLatin1Char('/');
        series = std::make_unique<FakeSeries>(installFolder, showFolder);
        // A slide number left from the start by the controller.
        writeWholeFile(installFolder + QStringLiteral("currentSlide.txt"), QStringLiteral("3\r\n"));
    }
    void list(const QString &text) { writeWholeFile(showFolder + QStringLiteral("series.txt"), text); }
    // Covers the runner's two markers and the slide number that SetUp writes beforehand, so a true
    // result means that file was really deleted. voteTerminated.txt is not looked at.
    bool markersGone() const
    {
        for (const char *name : {"chainpollRunning.txt", "chainpollList.txt", "currentSlide.txt"})
            if (QFile::exists(installFolder + QLatin1String(name)))
                return false;
        return true;
    }

    QTemporaryDir install;
    QTemporaryDir show;
    QString installFolder;
    QString showFolder;
    std::unique_ptr<FakeSeries> series;
};

TEST_F(Series, CountsPassedAndShown)
{
    list(QStringLiteral("3\r\nQ1.tlx,2\r\nQ2.tlx,3\r\nQ3.tlx,4\r\n#TRUE#,\"\",0,#TRUE#,#TRUE#\r\n"));
    series->words = {QStringLiteral("Vote finished"), QStringLiteral("Vote finished"), QStringLiteral("Vote finished")};
    EXPECT_EQ(series->Main(QStringLiteral("series.txt")), SeriesOutcome::Ended);
    // The count passed to a vote includes the vote itself (3, 2, 1 of 3), while the window shows
    // what is left after it (2, 1, 0).
    EXPECT_EQ(series->started(),
        (QStringList{QStringLiteral("vote Q1.tlx,Series vote,3,3"), QStringLiteral("vote Q2.tlx,Series vote,2,3"),
            QStringLiteral("vote Q3.tlx,Series vote,1,3")}));
    EXPECT_EQ(series->remainingShown(), (QList<int>{2, 1, 0}));
    EXPECT_EQ(series->slidesShown(), (QList<int>{2, 3, 4}));
    EXPECT_TRUE(series->runningSeen);
    EXPECT_EQ(series->listSeen, QStringLiteral("\"Q1.tlx\"\r\n\"Q2.tlx\"\r\n\"Q3.tlx\"\r\n"));
    EXPECT_TRUE(markersGone());
    EXPECT_EQ(series->entersSent(), 0);
    ASSERT_TRUE(series->remainingWindow());
    EXPECT_EQ(series->remainingWindow()->windowTitle(), QStringLiteral("Auto series"));
    series->remainingWindow()->show();
    series->remainingWindow()->grab().save(
        testing::pictureFolder(QStringLiteral("chainpoll")) + QStringLiteral("/auto-series.png"));
}

TEST_F(Series, WordsSteerTheSeries)
{
    // By zero-based index the entries run 0, 1, 0, 2, 3, 3, 3. "revote" at 1 gives 0, "3" gives 2,
    // the reshow's word moves on to 3, "jump last" gives 4 - 2 + 1 = 3, and "restart" stays at 3.
    // The trailer asks for the window, the counts and an Enter, but its first flag is off and that
    // overrides them.
    list(QStringLiteral("4\r\nA.tlx,1\r\nB.tlx,2\r\nR.rsh,3\r\nC.tlx,4\r\n#FALSE#,\"\",1,#TRUE#,#TRUE#\r\n"));
    // B goes back to A; A jumps to entry 3, the reshow, whose "Vote finished" is no series word;
    // C asks for the last (itself), repeats by "restart" and then ends everything.
    series->words = {QStringLiteral("Vote finished"), QStringLiteral("revote"), QStringLiteral("3"),
        QStringLiteral("Vote finished"), QStringLiteral("jump last"), QStringLiteral("restart"),
        QStringLiteral("exit")};
    EXPECT_EQ(series->Main(QStringLiteral("series.txt")), SeriesOutcome::Exited);
    const QString a = QStringLiteral("vote A.tlx,Series vote,0,0");
    const QString c = QStringLiteral("vote C.tlx,Series vote,0,0");
    EXPECT_EQ(series->started(),
        (QStringList{a, QStringLiteral("vote B.tlx,Series vote,0,0"), a, QStringLiteral("Zazude R.rsh,Display"), c, c,
            c}));
    // Options off: no window, and "exit" sends no Enter.
    EXPECT_TRUE(series->remainingShown().isEmpty());
    EXPECT_EQ(series->entersSent(), 0);
    EXPECT_TRUE(markersGone());
}

TEST_F(Series, AWorkshopEntryRunsTheWorkshopInASeriesVote)
{
    // The workshop is told the counts whatever the options; its word steers as a vote's does.
    list(QStringLiteral("3\r\nA.tlx,1\r\nrisks.mtx,2\r\nC.tlx,3\r\n#FALSE#,\"\",0,#FALSE#,#FALSE#\r\n"));
    // The workshop's "revote" at index 1 goes back to A at 0; its second run leaves "jump last",
    // which gives 3 - 2 + 1 = 2, the last entry.
    series->words = {QStringLiteral("Vote finished"), QStringLiteral("revote"), QStringLiteral("Vote finished"),
        QStringLiteral("jump last"), QStringLiteral("Vote finished")};
    EXPECT_EQ(series->Main(QStringLiteral("series.txt")), SeriesOutcome::Ended);
    const QString workshop = QStringLiteral("rirare risks.mtx,Series vote,2,3");
    const QString a = QStringLiteral("vote A.tlx,Series vote,0,0");
    EXPECT_EQ(series->started(),
        (QStringList{a, workshop, a, workshop, QStringLiteral("vote C.tlx,Series vote,0,0")}));
    EXPECT_EQ(series->slidesShown(), (QList<int>{1, 2, 1, 2, 3}));
    EXPECT_TRUE(markersGone());
}

TEST_F(Series, SkippedEntries)
{
    // Excluded, unknown extension, upper-case TLX, a path, and a program that will not start.
    list(QStringLiteral("5\r\nA.tlx,1,False\r\nB.doc,2\r\nC.TLX,3\r\n../D.tlx,4\r\nE.tlx,5\r\n"
                        "#TRUE#,\"\",1,#FALSE#,#FALSE#\r\n"));
    ScopedPrompt p;
    // One prompt is expected for each entry refused by name. The path "../D.tlx" has a known
    // extension and still ends in the same message, so its folder part is what rules it out.
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("doc not recognised"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("TLX not recognised"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("tlx not recognised"));
    series->startFails = true;
    EXPECT_EQ(series->Main(QStringLiteral("series.txt")), SeriesOutcome::Ended);
    // Only the excluded entry leaves the slide alone; the refused ones and the one that fails to
    // start have had theirs shown by then.
    EXPECT_EQ(series->slidesShown(), (QList<int>{2, 3, 4, 5}));
    // A start is recorded when it is tried, so E is listed although startProgram returned nothing.
    EXPECT_EQ(series->started(), QStringList{QStringLiteral("vote E.tlx,Series vote,0,0")});
    EXPECT_EQ(series->waits, 0);
    EXPECT_EQ(series->entersSent(), 1);
    EXPECT_TRUE(markersGone());
}

TEST_F(Series, EndedWithoutWordGoesOn)
{
    list(QStringLiteral("2\r\nA.tlx,1\r\nB.tlx,2\r\n#FALSE#,\"\",0,#FALSE#,#FALSE#\r\n"));
    // Two empty words stand for two programs that end silently; the second start shows that a
    // missing word counts as moving on, not as a stop.
    series->words = {QString(), QString()};
    EXPECT_EQ(series->Main(QStringLiteral("series.txt")), SeriesOutcome::Ended);
    EXPECT_EQ(series->started().size(), 2);
}

// A count of 0 is a valid list, not a refused one: the parser returns no entries but still reads
// the trailer, and the series ends normally with its Enter.
TEST_F(Series, EmptyCountSendsEnter)
{
    list(QStringLiteral("0\r\n#TRUE#,\"\",1,#TRUE#,#TRUE#\r\n"));
    EXPECT_EQ(series->Main(QStringLiteral("series.txt")), SeriesOutcome::Ended);
    EXPECT_TRUE(series->started().isEmpty());
    EXPECT_EQ(series->entersSent(), 1);
    EXPECT_TRUE(markersGone());
}

TEST_F(Series, RefusedStarts)
{
    // Runs before any prompt answer is set up, because an empty command line is expected to return
    // without a message.
    EXPECT_EQ(series->Main(QString()), SeriesOutcome::NoCommandLine);
    ScopedPrompt p;
    // The answers are used in the order of the three calls below: a file that is not there, a name
    // that leaves the show folder, and a count of 99999, which is above kMaxSeriesEntries.
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *missing.txt"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Error reading *big.txt"));
    EXPECT_EQ(series->Main(QStringLiteral("missing.txt")), SeriesOutcome::ListMissing);
    EXPECT_EQ(series->Main(QStringLiteral("../series.txt")), SeriesOutcome::ListRefused);
    writeWholeFile(showFolder + QStringLiteral("big.txt"), QStringLiteral("99999\r\nA.tlx,1\r\n"));
    EXPECT_EQ(series->Main(QStringLiteral("big.txt")), SeriesOutcome::ListRefused);
    // Nothing was written for a list that was not read.
    EXPECT_FALSE(QFile::exists(installFolder + QStringLiteral("chainpollRunning.txt")));
    EXPECT_FALSE(QFile::exists(installFolder + QStringLiteral("chainpollList.txt")));
}

TEST_F(Series, UndeletableWordStops)
{
    // A word that cannot be deleted would steer the next entry by an old run.
    ASSERT_TRUE(QDir().mkpath(installFolder + QStringLiteral("voteTerminated.txt/x")));
    list(QStringLiteral("2\r\nA.tlx,1\r\nB.tlx,2\r\n#FALSE#,\"\",1,#FALSE#,#FALSE#\r\n"));
    ScopedPrompt p;
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("The series has stopped: *voteTerminated.txt cannot be deleted."));
    EXPECT_EQ(series->Main(QStringLiteral("series.txt")), SeriesOutcome::Stuck);
    // The old word has to be cleared before a program starts, so the series stops with no entry
    // run, and its own markers are still removed.
    EXPECT_TRUE(series->started().isEmpty());
    EXPECT_EQ(series->entersSent(), 0);
    EXPECT_TRUE(markersGone());
}

}  // namespace
}  // namespace tallix::launchers
