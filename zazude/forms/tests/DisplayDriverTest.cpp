// The display driver on votes given in memory: windows, places, chart kinds, the one-chart
// display and its refusals, and the failures that end the reshow through its end.
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace tallix::zazude {
namespace {

// A plain vote that the tests copy and then alter. Its chart box is 1 by 1, the full width and
// height of the show.
formats::VoteDefinition columnVote(int answers = 4)
{
    formats::VoteDefinition def;
    def.AnswerCount = qint16(answers);
    def.VoteType = 2;
    def.StartFrom = 1;
    def.GraphFontName = QStringLiteral("Arial");
    def.GraphFontSize = 14;
    def.ChartColours = formats::DefaultPalette();
    def.ChartWidth = 1;
    def.ChartHeight = 1;
    return def;
}

// Replaces the driver's sources with functions over the maps below. A test fills votes and
// results, calls run() and then reads the windows, the recorded calls and the end count; the
// Zazude state is where loaders and driver meet.
class DisplayDriverFixture : public ::testing::Test
{
protected:
    DisplayDriverFixture()
    {
        auto &st = zazude.state();
        st.PresentationFolder = folder.path();
        st.AddinFolder = folder.path() + QLatin1Char('/');
        st.ZazudeVoteEntries = {formats::ZazudeVoteEntry{}};
        // Reads the member at call time, so a test can still change show after the fixture is
        // built.
        src.showRect = [this] {
            return show;
        };
        src.animationInterval = 0;
        src.readHistoryFlag = [] {
            return false;
        };
        // The end is only recorded: first the status word handed over, then the number of times
        // the reshow was ended.
        src.end = ReshowEnd{[this](const QString &w) { words << w; },
            [this] {
                ++ends;
            }};
        src.showProbe = [] {
            return ShowLook{ShowLook::Status::Answered, 1, 0, {}};
        };
        // A file absent from votes returns false, which is how the tests bring about a missing
        // vote.
        src.loadVoteInfo = [this](const QString &file, int index, bool keep) {
            auto it = votes.find(file);
            if (it == votes.end())
                return false;
            auto &st = zazude.state();
            st.Vote = it->second;
            // Without keep the slot is filled from the vote's own chart box, as for a single vote.
            // With keep the slot set by the reshow definition stays.
            if (!keep) {
                auto &slot = st.ZazudeChartSlots[index];
                slot.Left = st.Vote.ChartLeft;
                slot.Top = st.Vote.ChartTop;
                slot.Width = st.Vote.ChartWidth;
                slot.Height = st.Vote.ChartHeight;
            }
            return true;
        };
        src.listVoteRuns = [this](RunKind kind, const QString &file, bool) {
            // Notes the run kind and the file, for example "1:q1.tlx", so tests can check both the
            // choice and which votes were reached.
            listed << QStringLiteral("%1:%2").arg(int(kind)).arg(file);
            zazude.state().ZazudeRunNumber = 1;
        };
        // Shared by the four result loaders. It is copied into each of them, since they are called
        // after this constructor has returned. A file without results gives false.
        auto load = [this](const QString &file) {
            if (!results.count(file))
                return false;
            auto &run = zazude.state().Run;
            run.Responses = results[file];
            // Keypads count from 1, so six responses make the range 1 to 6, each of them included.
            run.FirstKeypad = 1;
            run.LastKeypad = int(run.Responses.size());
            run.KeypadIncluded = QList<qint16>(run.Responses.size(), 1);
            // Holds the same responses twice, for the sequence vote with its two iterations.
            run.IterationResponses = {run.Responses, run.Responses};
            return true;
        };
        src.loadDisplayResults = [load](const QString &file, const QString &) {
            return load(file);
        };
        src.loadAllVoteResults = load;
        src.loadVoteResults = [load](const QString &file, int, int) {
            return load(file);
        };
        src.loadSubvoteResults = [load](const QString &file, int) {
            return load(file);
        };
        src.includeAllKeypads = [this] {
            filters << QStringLiteral("all");
        };
        src.applyGroupFilter = [this](const QString &f) {
            filters << f;
        };
    }

    // Runs before the members are destroyed, so the window list is still valid. A window already
    // gone reads as null, and deleting null does nothing.
    ~DisplayDriverFixture() override
    {
        for (auto &w : zazude.ChartWindows)
            delete w.data();
    }

    // A reshow definition of the votes, each over the whole show.
    void reshowOf(const QStringList &files)
    {
        auto &st = zazude.state();
        st.CommandFileName = QStringLiteral("reshow.rsh");
        // The file stays empty: it has to exist for the driver to find it, while its content comes
        // from readZazudeFile below.
        QFile f(folder.filePath(QStringLiteral("reshow.rsh")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The list is captured by value, because the reader runs later, in run(), when the
        // caller's temporary list no longer exists.
        src.readZazudeFile = [this, files](const QString &) {
            auto &st = zazude.state();
            // The arrays must have their size before the loop writes to them by index.
            formats::SizeReshowArrays(st, int(files.size()));
            for (int i = 0; i < files.size(); ++i) {
                // Sizes come first, then positions: on 1024 x 768 this slot is 512 x 384 pixels at
                // 256, 192.
                st.ZazudeChartSlots[i] = formats::ZazudeChartSlot{files[i], 0.5f, 0.5f, 0.25f, 0.25f};
                st.ZazudeGroupFilters[i] = QStringLiteral(":");
            }
            return int(files.size());
        };
    }

    // Returns null for an index past the list as well as for a window that is gone, so tests check
    // it before use where a window may be missing.
    FormTChartDisplay *win(int i)
    {
        return i < zazude.ChartWindows.size() ? zazude.ChartWindows[i].data() : nullptr;
    }

    void run() { RunZazudeDisplayFrom(zazude, src); }

    QTemporaryDir folder;
    Zazude zazude;
    DisplaySources src;
    QRect show{0, 0, 1024, 768};
    std::map<QString, formats::VoteDefinition> votes;
    std::map<QString, QList<float>> results;
    QStringList words;
    QStringList listed;
    QStringList filters;
    int ends = 0;
};

TEST_F(DisplayDriverFixture, SingleVoteFillsItsOwnBoxLessTheFrame)
{
    votes[QStringLiteral("q1.tlx")] = columnVote();
    results[QStringLiteral("q1.tlx")] = {1, 2, 2, 3, 4, -1};
    // The trailing space is deliberate test input: the run is listed under "q1.tlx", so the name
    // is trimmed on the way.
    zazude.state().CommandFileName = QStringLiteral("q1.tlx ");
    run();
    ASSERT_EQ(zazude.ChartWindows.size(), 1);
    auto *w = win(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->voteType(), FormTChartDisplay::kNormal);
    EXPECT_TRUE(w->isVisible());
    // The frame takes 4 pixels on the left and 22 at the top, leaving 1024 - 4 = 1020 by 768 - 22
    // = 746.
    EXPECT_EQ(w->geometry(), QRect(4, 22, 1020, 746));
    // The slot is written back as fractions of the place actually used, no longer the 0, 0, 1, 1
    // of the vote.
    const auto &slot = zazude.state().ZazudeChartSlots[0];
    EXPECT_FLOAT_EQ(slot.Left, 4.0f / 1024);
    EXPECT_FLOAT_EQ(slot.Top, 22.0f / 768);
    EXPECT_FLOAT_EQ(slot.Width, 1020.0f / 1024);
    EXPECT_FLOAT_EQ(slot.Height, 746.0f / 768);
    EXPECT_EQ(filters, QStringList{QStringLiteral("all")});
    EXPECT_EQ(listed, QStringList{QStringLiteral("1:q1.tlx")});
    EXPECT_EQ(ends, 0);
    EXPECT_GE(w->TChart(0).SeriesCount(), 1);
}

TEST_F(DisplayDriverFixture, ReshowShowsEachVoteAndAMessageForAVoteWithoutResults)
{
    reshowOf({QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx"), QStringLiteral("q3.tlx")});
    for (const char *n : {"q1.tlx", "q2.tlx", "q3.tlx"})
        votes[QString::fromLatin1(n)] = columnVote();
    results[QStringLiteral("q1.tlx")] = {1, 2, 3};
    results[QStringLiteral("q3.tlx")] = {2, 2, 3};
    run();
    ASSERT_EQ(zazude.ChartWindows.size(), 3);
    EXPECT_EQ(win(0)->voteType(), FormTChartDisplay::kNormal);
    EXPECT_EQ(win(2)->voteType(), FormTChartDisplay::kNormal);
    EXPECT_TRUE(win(1)->lblErrorMessage()->isVisible());
    EXPECT_EQ(win(1)->lblErrorMessage()->text(), QStringLiteral("Votes could not be found for q2.tlx"));
    // A message window fills its slot unchanged.
    EXPECT_EQ(win(1)->geometry(), QRect(256, 192, 512, 384));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(win(i)->isVisible()) << i;
    // Two entries for three votes: q2.tlx has no results, so no filter is applied to it.
    EXPECT_EQ(filters, (QStringList{QStringLiteral(":"), QStringLiteral(":")}));
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayDriverFixture, OneChartDrawsEveryVoteAsASeriesInItsOwnColourComparedAsNumbers)
{
    reshowOf({QStringLiteral("a.tlx"), QStringLiteral("b.tlx"), QStringLiteral("c.tlx")});
    zazude.state().ShowOnOneChart = true;
    zazude.state().OneChartStacking = 1;
    QList<qint32> colours = {65535, 535, 65535};
    const char *names[] = {"a.tlx", "b.tlx", "c.tlx"};
    for (int i = 0; i < 3; ++i) {
        // Vote i's own colour i is the colour of its series.
        auto def = columnVote();
        // Vote i changes only entry i of its palette, the entry its series takes; the third vote
        // repeats the first one's colour on purpose.
        def.ChartColours[size_t(i)] = colours[i];
        votes[QString::fromLatin1(names[i])] = def;
        results[QString::fromLatin1(names[i])] = {1, 2, 3, 4};
    }
    run();
    ASSERT_TRUE(win(0));
    auto &c = win(0)->TChart(0);
    ASSERT_EQ(c.SeriesCount(), 3);
    EXPECT_EQ(c.Series(0).Color(), 65535);
    // 535 is a colour of its own, though "535," stands inside "65535,".
    EXPECT_EQ(c.Series(1).Color(), 535);
    // A colour already used gives way to the palette entry of the series.
    EXPECT_EQ(c.Series(2).Color(), formats::DefaultPalette()[2]);
    EXPECT_EQ(c.Series(1).asBar().MultiBar(), int(chart::MultiBar::Stacked));
    EXPECT_TRUE(c.Legend().Visible());
    EXPECT_EQ(c.Legend().Font().Size(), 8);  // 14 x 0.6
    EXPECT_TRUE(win(0)->isVisible());
    // The second window may be missing altogether or merely hidden; both are fine, since all
    // series are drawn in the first.
    EXPECT_FALSE(win(1) && win(1)->isVisible());
}

TEST_F(DisplayDriverFixture, OneChartRefusesAPieVoteInThatVotesWindowAndStops)
{
    reshowOf({QStringLiteral("a.tlx"), QStringLiteral("pie.tlx"), QStringLiteral("c.tlx")});
    zazude.state().ShowOnOneChart = true;
    votes[QStringLiteral("a.tlx")] = columnVote();
    auto pie = columnVote();
    // Type 0 is what makes this vote a pie here; the rest stays as in the column votes around it.
    pie.VoteType = 0;
    votes[QStringLiteral("pie.tlx")] = pie;
    votes[QStringLiteral("c.tlx")] = columnVote();
    for (const char *n : {"a.tlx", "pie.tlx", "c.tlx"})
        results[QString::fromLatin1(n)] = {1, 2};
    run();
    ASSERT_TRUE(win(1));
    EXPECT_EQ(win(1)->lblErrorMessage()->text(),
        QStringLiteral("Multiple Pie and Donut charts\r\ncannot be shown\r\non the same chart area"));
    EXPECT_TRUE(win(1)->isVisible());
    // The first vote had been reached before the refusal, yet its window must not show a partial
    // chart.
    EXPECT_FALSE(win(0)->isVisible());
    EXPECT_EQ(listed.size(), 1);  // c.tlx was never reached
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayDriverFixture, OneChartOfMoreThanElevenVotesIsRefused)
{
    QStringList files;
    // Twelve votes, one above the limit of 11 named in the message.
    for (int i = 0; i < 12; ++i)
        files << QStringLiteral("v%1.tlx").arg(i);
    reshowOf(files);
    zazude.state().ShowOnOneChart = true;
    for (const QString &f : files) {
        votes[f] = columnVote();
        results[f] = {1};
    }
    run();
    ASSERT_TRUE(win(0));
    EXPECT_TRUE(win(0)->lblErrorMessage()->text().startsWith(QStringLiteral("More than 11 votes\r\n")));
    // No run was listed, so the refusal comes before the first vote is worked on.
    EXPECT_TRUE(listed.isEmpty());
}

struct FailureCase
{
    // Names the test and also selects the branch in the test body, so the two spellings must
    // agree.
    const char *name;
    const char *message;  // pattern of the box
};

// The fixture is shared with plain tests and does not derive from TestWithParam, so the parameter
// is added through the interface class.
class DisplayFailureTest
    : public DisplayDriverFixture
    , public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(DisplayFailureTest, FailureShowsAMessageAndEndsThroughTheReshowEnd)
{
    const std::string name = GetParam().name;
    testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(GetParam().message));
    // Each case starts from a vote that would display properly, and one branch below then spoils a
    // single thing.
    votes[QStringLiteral("q1.tlx")] = columnVote();
    results[QStringLiteral("q1.tlx")] = {1};
    zazude.state().CommandFileName = QStringLiteral("q1.tlx");
    if (name == "NoVotes") {
        // Also switches CommandFileName to the reshow definition, which here holds an empty list.
        reshowOf({});
    } else if (name == "ShowOfNoHeight") {
        show = QRect(0, 0, 1024, 0);
    } else if (name == "MissingVote") {
        zazude.state().CommandFileName = QStringLiteral("q9.tlx");
    } else if (name == "MissingReshow") {
        zazude.state().CommandFileName = QStringLiteral("none.rsh");
    } else if (name == "ReshowOutsideTheFolder") {
        zazude.state().CommandFileName = QStringLiteral("../reshow.rsh");
    } else if (name == "ReshowNamesAPath") {
        reshowOf({QStringLiteral("../q1.tlx")});
    }
    run();
    // One word and one end: a second pass through the end would add to either and fail the test.
    EXPECT_EQ(words, QStringList{QStringLiteral("Vote finished")});
    EXPECT_EQ(ends, 1);
    for (auto &w : zazude.ChartWindows)
        EXPECT_FALSE(w && w->isVisible());
}

// A name that matches no branch above would run the healthy vote, show no message and fail. The
// asterisks cover text that varies, such as the folder path.
const FailureCase kFailures[] = {
    {"NoVotes", "*holds no votes*"},
    {"ShowOfNoHeight", "The slide show window could not be measured*"},
    {"MissingVote", "Vote info for q9.tlx not found"},
    {"MissingReshow", "Could not find *none.rsh"},
    {"ReshowOutsideTheFolder", "Could not find *../reshow.rsh"},
    {"ReshowNamesAPath", "Vote info for ../q1.tlx not found"},
};

INSTANTIATE_TEST_SUITE_P(Failures, DisplayFailureTest, ::testing::ValuesIn(kFailures),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayDriverFixture, ReshowNamedInCapitalsIsStillAReshow)
{
    reshowOf({QStringLiteral("q1.tlx")});
    // The file on disk is reshow.rsh. Both the extension and the name have to be recognised
    // whatever their case, or this would be taken for a single vote.
    zazude.state().CommandFileName = QStringLiteral("RESHOW.RSH");
    votes[QStringLiteral("q1.tlx")] = columnVote();
    results[QStringLiteral("q1.tlx")] = {1, 2};
    run();
    ASSERT_TRUE(win(0));
    EXPECT_EQ(win(0)->voteType(), FormTChartDisplay::kNormal);
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayDriverFixture, VoteOfTooManyAnswersIsAMessageNotACrash)
{
    testing::ScopedPrompt prompt;
    // The problem is told twice, in this box and in the label of the vote's own window.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*12 answers*"));
    reshowOf({QStringLiteral("big.tlx"), QStringLiteral("q1.tlx")});
    votes[QStringLiteral("big.tlx")] = columnVote(12);
    votes[QStringLiteral("q1.tlx")] = columnVote();
    results[QStringLiteral("big.tlx")] = {12};
    results[QStringLiteral("q1.tlx")] = {1};
    run();
    EXPECT_TRUE(win(0)->lblErrorMessage()->isVisible());
    // Unlike the failures above, a vote with too many answers costs only its own window: the next
    // one is drawn and the reshow is not ended.
    EXPECT_EQ(win(1)->voteType(), FormTChartDisplay::kNormal);
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayDriverFixture, ChartKindsOfRankTextAndSequenceVotes)
{
    reshowOf({QStringLiteral("rate.tlx"), QStringLiteral("text.tlx"), QStringLiteral("seq.tlx")});
    auto rate = columnVote(5);
    rate.VoteType = 7;
    rate.RateItemCount = 3;
    auto text = columnVote(2);
    text.VoteType = 6;
    text.TextSetCount = 2;
    auto seq = columnVote(3);
    // The type stays 2, as for any column vote, so only this kind marks the sequence. That is why
    // the kind has to be looked at before the type.
    seq.VoteKind = 2;
    seq.SequenceIterations = 2;
    seq.TickDisplay = 2;
    votes[QStringLiteral("rate.tlx")] = rate;
    votes[QStringLiteral("text.tlx")] = text;
    votes[QStringLiteral("seq.tlx")] = seq;
    results[QStringLiteral("rate.tlx")] = {1, 5, 3};
    results[QStringLiteral("text.tlx")] = {1, 2, 2};
    results[QStringLiteral("seq.tlx")] = {1, 2, 3};
    run();
    EXPECT_EQ(win(0)->voteType(), FormTChartDisplay::kRank);
    // Three rated items give four charts: chart 0 stays hidden and the last, 3, is visible.
    EXPECT_EQ(win(0)->chartCount(), 4);
    EXPECT_FALSE(win(0)->TChart(0).Visible());
    EXPECT_TRUE(win(0)->TChart(3).Visible());
    EXPECT_EQ(win(1)->voteType(), FormTChartDisplay::kText);
    EXPECT_EQ(win(1)->TChart(0).Tools().Count(), 4);
    EXPECT_EQ(win(2)->voteType(), FormTChartDisplay::kMultiSeries);
    // Run choice by kind: sequence first, then type.
    EXPECT_EQ(listed,
        (QStringList{
            QStringLiteral("2:rate.tlx"), QStringLiteral("3:text.tlx"), QStringLiteral("0:seq.tlx")}));
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayDriverFixture, SummedDisplayLoadsNoVote)
{
    reshowOf({QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")});
    // The capture copies the reader set by reshowOf before the assignment replaces it, so the
    // wrapper calls the former one and not itself.
    src.readZazudeFile = [this, f = src.readZazudeFile](const QString &p) {
        const int n = f(p);
        zazude.state().ShowSummed = 1;
        return n;
    };
    run();
    // Nothing was listed because no vote is loaded for a summed display, yet the windows still
    // appear.
    EXPECT_TRUE(listed.isEmpty());
    ASSERT_TRUE(win(1));
    EXPECT_TRUE(win(1)->isVisible());
    EXPECT_EQ(ends, 0);
}

TEST(DisplayHistoryFlag, MissingFileOrNoBooleanShowsTheChooser)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // The folder is still empty here, so this is the missing file.
    EXPECT_TRUE(ReadHistoryFlag(folder));
    // The file closes when the lambda returns, so its text is on disk before the next read.
    auto write = [&](const QByteArray &text) {
        QFile f(folder + QStringLiteral("history.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("#FALSE#\r\n");
    EXPECT_FALSE(ReadHistoryFlag(folder));
    write("#TRUE#\r\n");
    EXPECT_TRUE(ReadHistoryFlag(folder));
    // An empty file holds no boolean and counts like a missing one: true.
    write("");
    EXPECT_TRUE(ReadHistoryFlag(folder));
}

}  // namespace
}  // namespace tallix::zazude
