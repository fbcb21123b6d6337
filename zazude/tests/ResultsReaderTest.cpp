// The loaders of stored runs: which line each takes for the chosen run, and what it stores.

#include "zazude/ResultsReader.h"
#include "zazude/tests/ResultsFixture.h"

#include <QDir>

namespace tallix::zazude {
namespace {

using testing::recLine;
using testing::ResultsFixture;

// Compared with plain equality, alone and inside lists, so it has to be an ordinary number: NaN
// would never equal itself.
constexpr float N = formats::keypad_value::NoAnswer;

// ---- ordinary votes ----

struct DisplayCase
{
    // Also the source of the test's name, so two texts in a table must still differ once their
    // blanks and signs have become underscores.
    const char *what;
    QStringList lines;
    QString mode;
    // Counted from 1 among the lines of the asked vote only; -1 means that no run was chosen.
    int run;
    bool found;
    QList<float> expected;  // keypads 1..n
};

void PrintTo(const DisplayCase &c, std::ostream *os)
{
    *os << c.what;
}

// ResultsFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DisplayResults
    : public ResultsFixture
    , public ::testing::WithParamInterface<DisplayCase>
{
};

// The answers repeat the number of the run, so the result tells which line was taken.
const QStringList kThreeRuns{recLine("/talk/q1.tlx", 2, "1;1;", "09:00:00"),
    recLine("/talk/q1.tlx", 2, "2;2;", "10:00:00"),
    recLine("/talk/q1.tlx", 2, "3;3;", "11:00:00")};

TEST_P(DisplayResults, TakesTheChosenLine)
{
    const DisplayCase &c = GetParam();
    writeRec(c.lines);
    state.ZazudeMode = c.mode;
    state.ZazudeRunNumber = c.run;
    // Whatever an earlier vote left is cleared.
    state.Run.Responses = QList<float>(20, 9);
    QString results;
    const ReaderResult r = LoadDisplayResults(state, QStringLiteral("q1.tlx"), results);
    // The path is handed back whether or not a run is found, which is why this stands before the
    // check of found.
    EXPECT_EQ(results, path("votes.rec"));
    // An ordinary vote that is not found gives no message, unlike the rate, sequence and text
    // votes further down.
    EXPECT_TRUE(r.messages.isEmpty());
    ASSERT_EQ(r.found, c.found);
    if (!c.found)
        return;
    EXPECT_EQ(state.Run.LastKeypad, c.expected.size());
    // One entry more than there are keypads. The 20 old values must be gone, not just overwritten
    // at the front.
    EXPECT_EQ(state.Run.Responses.size(), c.expected.size() + 1);
    // Keypad 1 is at index 0. The number of keypads comes from the line's own count, so 4 keypads
    // with the answers "1;2;" give 1, 2 and twice no answer.
    EXPECT_EQ(responses(int(c.expected.size())), c.expected);
    EXPECT_EQ(state.Run.Responses.last(), N);  // the spare slot
}

// In "aq1 is not q1" only one line belongs to q1, so run 2 is past the last and that line is
// taken: 1, 2. Had the aq1 lines counted, the last line would have given 4, 4. The two answer
// forms differ for X: the list form stores -2, the packed form 0; A is 10 and a dash is no answer
// in both. A line with no answers at all, or with a keypad count of 999999999, is not accepted as
// a run.
INSTANTIATE_TEST_SUITE_P(Lines, DisplayResults,
    ::testing::Values(DisplayCase{"display run 2", kThreeRuns, "Display", 2, true, {2, 2}},
        DisplayCase{"mode in capitals", kThreeRuns, "DISPLAY", 2, true, {2, 2}},
        DisplayCase{"set-up mode takes the last", kThreeRuns, "", 2, true, {3, 3}},
        DisplayCase{"no run chosen: the last", kThreeRuns, "Display", -1, true, {3, 3}},
        DisplayCase{"past the last: the last", kThreeRuns, "Display", 7, true, {3, 3}},
        DisplayCase{"aq1 is not q1",
            {recLine("/talk/aq1.tlx", 2, "4;4;"),
                recLine("/talk/q1.tlx", 2, "1;2;"),
                recLine("/talk/aq1.tlx", 2, "4;4;")},
            "Display",
            2,
            true,
            {1, 2}},
        DisplayCase{"only aq1", {recLine("/talk/aq1.tlx", 2, "4;4;")}, "Display", 1, false, {}},
        DisplayCase{"either separator, any case",
            {recLine("C:\\Talks\\Q1.TLX", 3, "1;2;3;"), recLine("D:/x/q1.Tlx", 1, "4;")},
            "Display",
            1,
            true,
            {1, 2, 3}},
        DisplayCase{
            "a comma inside quotes", {recLine("C:\\a,b\\q1.tlx", 2, "2;3;")}, "Display", 1, true, {2, 3}},
        DisplayCase{"a line without .tlx is no run",
            {recLine("q1", 2, "1;1;"), recLine("q1.tlx", 2, "2;2;")},
            "Display",
            1,
            true,
            {2, 2}},
        DisplayCase{"list form", {recLine("q1.tlx", 5, "1;-;X;A;3;")}, "Display", 1, true, {1, N, -2, 10, 3}},
        DisplayCase{"old packed form", {recLine("q1.tlx", 5, "1-XA3")}, "Display", 1, true, {1, N, 0, 10, 3}},
        DisplayCase{"keypads the line does not reach",
            {recLine("q1.tlx", 4, "1;2;")},
            "Display",
            1,
            true,
            {1, 2, N, N}},
        DisplayCase{"packed and short", {recLine("q1.tlx", 3, "2")}, "Display", 1, true, {2, N, N}},
        DisplayCase{"empty answers", {recLine("q1.tlx", 3, "")}, "Display", 1, false, {}},
        DisplayCase{
            "keypad count out of range", {recLine("q1.tlx", 999999999, "1;")}, "Display", 1, false, {}},
        DisplayCase{"sequence lines are not an ordinary run",
            {recLine("q1.tlx;1of2", 1, "1;")},
            "Display",
            1,
            false,
            {}}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "display run
        // 2" becomes "display_run_2".
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST_F(ResultsFixture, DisplayResultsWithoutVotesRecOrOfARateVote)
{
    QString results;
    // The folder is new and holds no votes.rec yet; that is simply not found.
    EXPECT_FALSE(LoadDisplayResults(state, QStringLiteral("q1.tlx"), results).found);
    // A rate vote takes the chosen run in any mode.
    writeRec(kThreeRuns);
    // With an empty mode an ordinary vote would take the last run, 3, 3. Vote type 7 must make run
    // 1 count all the same.
    state.ZazudeMode.clear();
    state.Vote.VoteType = 7;
    state.ZazudeRunNumber = 1;
    results.clear();
    // The vote is named without ".tlx" here and still matches the lines of q1.tlx.
    ASSERT_TRUE(LoadDisplayResults(state, QStringLiteral("q1"), results).found);
    EXPECT_EQ(responses(2), (QList<float>{1, 1}));
}

// ---- rate votes ----

struct RateCase
{
    const char *what;
    QStringList lines;
    // Counted from 1, like the run.
    int item;
    int run;
    bool found;
    QList<float> expected;
};

void PrintTo(const RateCase &c, std::ostream *os)
{
    *os << c.what;
}

class RateResults
    : public ResultsFixture
    , public ::testing::WithParamInterface<RateCase>
{
};

// Keypad 1 answers with the base and keypad 2 with the item, so a result of 2, 3 means item 3 of
// the run written with base 2.
QStringList rateRun(const QString &vote, int base)
{
    return {recLine(vote + ";1of3", 2, QStringLiteral("%1;1;").arg(base)),
        recLine(vote + ";2of3", 2, QStringLiteral("%1;2;").arg(base)),
        recLine(vote + ";3of3", 2, QStringLiteral("%1;3;").arg(base))};
}

TEST_P(RateResults, TakesTheItemOfTheRun)
{
    const RateCase &c = GetParam();
    writeRec(c.lines);
    state.Vote.VoteType = 7;
    // Must agree with the "of3" of the lines; for lines without a suffix it is the size of a
    // group.
    state.Vote.RateItemCount = 3;
    // Item and run are passed as arguments here, while the loader of ordinary votes reads the run
    // from the state.
    const ReaderResult r = LoadVoteResults(state, QStringLiteral("q1.tlx"), c.item, c.run);
    ASSERT_EQ(r.found, c.found);
    if (c.found) {
        EXPECT_EQ(responses(int(c.expected.size())), c.expected);
        EXPECT_TRUE(r.messages.isEmpty());
    } else {
        // A missing item ends the reshow, and the one message names the full path and the item,
        // not the run.
        EXPECT_TRUE(r.endReshow);
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages.first(),
            QStringLiteral("Could not find results for ")
                + QDir::toNativeSeparators(path(QStringLiteral("q1.tlx")))
                + QStringLiteral(", vote %1").arg(c.item));
    }
}

// A run counts only when all its items are there: the second run cut to two lines is not found,
// although its item 1 is in the file. Lines without suffixes are counted off in threes, so item 2
// of run 2 is line (2 - 1) * 3 + 2 = 5. A run past the last is not replaced by the last one,
// unlike in an ordinary vote; only -1 asks for the last.
INSTANTIATE_TEST_SUITE_P(Lines, RateResults,
    ::testing::Values(
        RateCase{"item 2 of run 2", rateRun("/t/q1.tlx", 1) + rateRun("/t/q1.tlx", 2), 2, 2, true, {2, 2}},
        RateCase{"aq1 between the runs",
            rateRun("/t/q1.tlx", 1) + rateRun("/t/aq1.tlx", 7) + rateRun("/t/q1.tlx", 2),
            3,
            2,
            true,
            {2, 3}},
        RateCase{"an unfinished run is no run",
            rateRun("/t/q1.tlx", 1) + rateRun("/t/q1.tlx", 2).mid(0, 2),
            1,
            2,
            false,
            {}},
        RateCase{"a suffix that is no number",
            QStringList{recLine("q1.tlx;xofy", 2, "9;9;")} + rateRun("q1.tlx", 4),
            1,
            1,
            true,
            {4, 1}},
        RateCase{"without suffixes: groups of the item count",
            {recLine("q1.tlx", 1, "1;"),
                recLine("q1.tlx", 1, "2;"),
                recLine("q1.tlx", 1, "3;"),
                recLine("q1.tlx", 1, "4;"),
                recLine("q1.tlx", 1, "5;"),
                recLine("q1.tlx", 1, "6;")},
            2,
            2,
            true,
            {5}},
        RateCase{"no run chosen: the last", rateRun("q1.tlx", 1) + rateRun("q1.tlx", 2), 1, -1, true, {2, 1}},
        RateCase{"run past the last", rateRun("q1.tlx", 1), 1, 2, false, {}},
        RateCase{"item past the count", rateRun("q1.tlx", 1), 4, 1, false, {}}),
    [](const auto &info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

// ---- sequence votes ----

QStringList sequenceRun(const QString &vote, int base, bool suffixed)
{
    QStringList lines;
    // Keypad 1 holds the base and keypad 2 the iteration: base 2 gives "2;1;", "2;2;" and "2;3;".
    for (int k = 1; k <= 3; ++k)
        lines << recLine(suffixed ? vote + QStringLiteral(";%1of3").arg(k) : vote,
            2,
            QStringLiteral("%1;%2;").arg(base).arg(k));
    return lines;
}

TEST_F(ResultsFixture, AllIterationsOfTheChosenRunSuffixedOrNot)
{
    state.Vote.VoteKind = 2;
    state.Vote.SequenceIterations = 3;
    // An old run without suffixes, then two with.
    writeRec(sequenceRun("q1.tlx", 1, false) + sequenceRun("/t/q1.tlx", 2, true)
        + QStringList{recLine("/t/aq1.tlx;1of3", 2, "9;9;")} + sequenceRun("/t/Q1.TLX", 3, true));
    // Runs 1 to 3 exist; 4 and 0 must both end at run 3. The single aq1 line between runs 2 and 3
    // must not shift the count.
    for (int run : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(run);
        state.ZazudeRunNumber = run;
        // Filled again with 9 on every pass, so that values left by the run before cannot make a
        // check succeed.
        state.Run.IterationResponses = QList<QList<float>>(12, QList<float>(50, 9));
        const ReaderResult r = LoadAllVoteResults(state, QStringLiteral("q1.tlx"));
        ASSERT_TRUE(r.found);
        const int base = run >= 1 && run <= 3 ? run : 3;  // past the last or none: the last
        ASSERT_EQ(state.Run.IterationResponses.size(), 12);
        // Iteration s + 1 is stored at index s; the third value is the slot behind the two
        // keypads.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(
                state.Run.IterationResponses[s].mid(0, 3), (QList<float>{float(base), float(s + 1), N}));
        // The lists past the three iterations are cleared too, or the old 9s would pass for
        // answers.
        EXPECT_EQ(state.Run.IterationResponses[3].mid(0, 3), (QList<float>{N, N, N}));
    }
}

TEST_F(ResultsFixture, ASuffixFreeIterationOfAnotherVoteFindsNothing)
{
    state.Vote.VoteKind = 2;
    state.Vote.SequenceIterations = 3;
    // Without suffixes three lines in a row are taken as one run, and here the third belongs to
    // q9, so only 2 of 3 fit.
    writeRec({recLine("q1.tlx", 2, "1;1;"), recLine("q1.tlx", 2, "1;2;"), recLine("q9.tlx", 2, "9;9;")});
    state.ZazudeRunNumber = 1;
    // The 7s serve as a mark: the loader has to check the whole run before it stores anything, so
    // a failure leaves them in place.
    state.Run.IterationResponses = QList<QList<float>>(12, QList<float>(3, 7));
    const ReaderResult r = LoadAllVoteResults(state, QStringLiteral("q1.tlx"));
    EXPECT_FALSE(r.found);
    // The reshow goes on after this failure, unlike after a missing rate item or subvote.
    EXPECT_FALSE(r.endReshow);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages.first(),
        QStringLiteral("Could not find all vote results for q1.tlx.\nExpecting 3, found 2."));
    // Nothing was stored.
    EXPECT_EQ(state.Run.IterationResponses[0], (QList<float>{7, 7, 7}));

    // Too few lines for a whole run, and no votes.rec: nothing, quietly.
    writeRec({recLine("q1.tlx", 2, "1;1;"), recLine("q1.tlx", 2, "1;2;")});
    EXPECT_FALSE(LoadAllVoteResults(state, QStringLiteral("q1.tlx")).found);
    QFile::remove(path("votes.rec"));
    EXPECT_TRUE(LoadAllVoteResults(state, QStringLiteral("q1.tlx")).messages.isEmpty());
}

// ---- text votes ----

TEST_F(ResultsFixture, SubvoteOfTheChosenRun)
{
    state.Vote.VoteType = 6;
    // Lines of a text vote carry no suffix, so this count alone marks where one run ends and the
    // next begins.
    state.Vote.TextSetCount = 3;
    QStringList lines;
    // The lines of q1 hold 1 to 6 with an aq1 line after each, so a count over all lines would
    // land on the wrong one.
    for (int n = 1; n <= 6; ++n)
        lines << recLine("/t/q1.tlx", 1, QStringLiteral("%1;").arg(n)) << recLine("/t/aq1.tlx", 1, "9;");
    writeRec(lines);
    state.ZazudeRunNumber = 2;
    // Subvote 2 of run 2 is line (2 - 1) * 3 + 2 = 5 of q1, which holds the answer 5.
    ASSERT_TRUE(LoadSubvoteResults(state, QStringLiteral("q1.tlx"), 2).found);
    EXPECT_EQ(responses(1), (QList<float>{5}));

    // Four lines: run 2 is not whole.
    writeRec(lines.mid(0, 8));
    const ReaderResult r = LoadSubvoteResults(state, QStringLiteral("q1.tlx"), 2);
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.endReshow);
    ASSERT_EQ(r.messages.size(), 1);
    // Only the end is compared, as the text before it holds the temporary folder, which differs
    // from run to run.
    EXPECT_TRUE(r.messages.first().endsWith(QStringLiteral("q1.tlx, subvote 2")))
        << r.messages.first().toStdString();
}

// ---- historic runs by date and time ----

TEST_F(ResultsFixture, HistoricRunByDateAndTimeOnly)
{
    writeFile(QStringLiteral("Old.REC"),
        recLine("C:\\a,b\\q1.tlx", 3, "1;2;", "09:00:00", "01/03/2026")
            + recLine("q1.tlx", 2, "3;3;", "10:00:00", "02/03/2026"));
    // This loader fills the run it is given and takes the folder as an argument; the state's own
    // run plays no part.
    charts::ChartRunState run;
    QString source = path(QStringLiteral("Old.REC"));
    // The vote is found by "Q1" although the line has a path with a comma in it, and the extension
    // of the file may be in capitals.
    ASSERT_TRUE(LoadVoteResultsByTime(state.PresentationFolder,
        QStringLiteral("Q1"),
        source,
        QStringLiteral("01/03/2026"),
        QStringLiteral("09:00:00"),
        run));
    EXPECT_EQ(run.LastKeypad, 3);
    // The list has exactly LastKeypad entries, without the spare slot that the loaders into the
    // state add.
    EXPECT_EQ(run.Responses, (QList<float>{1, 2, N}));

    // Another date or time adds nothing: not the last run.
    run = charts::ChartRunState();
    // The time is that of the second line but the date fits neither, so both have to match, and
    // there is no fall back to the last run.
    EXPECT_FALSE(LoadVoteResultsByTime(state.PresentationFolder,
        QStringLiteral("q1.tlx"),
        source,
        QStringLiteral("03/03/2026"),
        QStringLiteral("10:00:00"),
        run));
    EXPECT_TRUE(run.Responses.isEmpty());

    // Only a regular file named ".rec" is read.
    writeFile(QStringLiteral("old.txt"), recLine("q1.tlx", 2, "3;3;", "10:00:00", "02/03/2026"));
    // The line in this file fits by name, date and time, so the extension alone is the reason for
    // the refusal.
    QString text = path(QStringLiteral("old.txt"));
    EXPECT_FALSE(LoadVoteResultsByTime(state.PresentationFolder,
        QStringLiteral("q1.tlx"),
        text,
        QStringLiteral("02/03/2026"),
        QStringLiteral("10:00:00"),
        run));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.rec")));
    // The name ends in ".rec", but it is a folder.
    QString folder = path(QStringLiteral("folder.rec"));
    EXPECT_FALSE(LoadVoteResultsByTime(state.PresentationFolder,
        QStringLiteral("q1.tlx"),
        folder,
        QStringLiteral("02/03/2026"),
        QStringLiteral("10:00:00"),
        run));

    // The chart builder's loader: votes.rec of the folder when no file is named.
    writeRec({recLine("q1.tlx", 2, "4;1;", "08:00:00", "05/03/2026")});
    const charts::RunLoader loader = ZazudeRunLoader(state.PresentationFolder);
    ASSERT_TRUE(loader(QStringLiteral("q1.tlx"),
        path("votes.rec"),
        QStringLiteral("05/03/2026"),
        QStringLiteral("08:00:00"),
        run));
    // The same run object is used again, so the loader must size the list to the two keypads of
    // this line.
    EXPECT_EQ(run.Responses, (QList<float>{4, 1}));
}

}  // namespace
}  // namespace tallix::zazude

namespace tallix::zazude {
namespace {

// Sizing for 3 keypads gives lists of 4, with the spare slot, and moves the first keypad from 0 to
// 1.
TEST_F(ResultsFixture, SizingClearsTheAnswersAndKeepsTheFilter)
{
    state.Run.FirstKeypad = 0;
    state.Run.KeypadIncluded = {0, 1};
    state.Run.Responses = {4, 4};
    SizeKeypadArrays(state, 3);
    EXPECT_EQ(state.Run.FirstKeypad, 1);
    EXPECT_EQ(state.Run.LastKeypad, 3);
    EXPECT_EQ(state.Run.Responses, (QList<float>{N, N, N, N}));
    // The entries already there stay, so the keypad left out with 0 remains out; only the two new
    // ones start as included.
    EXPECT_EQ(state.Run.KeypadIncluded, (QList<qint16>{0, 1, 1, 1}));
    ASSERT_EQ(state.Run.IterationResponses.size(), 12);
    // All twelve iteration lists get the new size even when no sequence vote is loaded; the last
    // one is checked for it.
    EXPECT_EQ(state.Run.IterationResponses[11], (QList<float>{N, N, N, N}));
    IncludeAllKeypads(state);
    // Clears the filter at the current size, spare slot included.
    EXPECT_EQ(state.Run.KeypadIncluded, (QList<qint16>{1, 1, 1, 1}));
}

}  // namespace
}  // namespace tallix::zazude
