// Pictures of the reshow over slidehost's show, written for a person to look at (under the
// build folder, pictures/zazude-display), each with a structural check: the charts and messages
// stand where the display put them and change the slide there.
#include "formats/TlxFile.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>

namespace tallix::zazude {
namespace {

using namespace tallix::zazude::testing;

using tallix::testing::changedShare;

// Fixture that shows the real reshow slide once per test, keeps a grab of it as the baseline, and
// feeds RunZazudeDisplayFrom from the maps votes and results instead of from vote files. A test
// fills the maps by file name, sets CommandFileName or calls reshow(), then calls run(), and
// save() compares the windows with the bare slide. The sources hold this, so they must not be used
// after the fixture is gone.
class DisplayPicturesTest : public ReshowSuiteTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_suite.startSlideShow(reshow_slide::Reshow));
        auto show = showWindow();
        ASSERT_TRUE(show);
        showRect = show->rect;
        // Give the show a moment to draw its slide.
        ASSERT_TRUE(waitUntil(
            [&] {
                // A null grab counts as not drawn yet and is tried again. This picture is the
                // baseline of every later comparison, so it has to be taken before any chart
                // window stands over the show.
                slide = desk::grabWindow(show->handle);
                return !slide.isNull();
            },
            10000,
            100));
        ASSERT_TRUE(formats::LoadVoteInfo(
            tallix::testing::sourceFolder() + QStringLiteral("/samples/reshow/q2.tlx"), sample, {}));
        auto &st = zazude.state();
        st.PresentationFolder = m_suite.folder();
        st.AddinFolder = m_suite.folder() + QLatin1Char('/');
        st.SlideShowPicture = slide;
        st.ZazudeVoteEntries = {formats::ZazudeVoteEntry{}};
        // The display places its windows by the same rectangle that composite() subtracts again,
        // so both have to come from showRect.
        src.showRect = [this] {
            return showRect;
        };
        src.animationInterval = 0;
        src.readHistoryFlag = [] {
            return false;
        };
        src.end = ReshowEnd{[](const QString &) {},
            [this] {
                ++ends;
            }};
        // One show answered keeps the reshow going; a count of 0 would read as an ended show and
        // end it.
        src.showProbe = [] {
            return ShowLook{ShowLook::Status::Answered, 1, 0, {}};
        };
        // A file without an entry in votes fails before the state is touched. With keep false the
        // vote's own chart size and place become slot index; with keep true the slots stay as
        // reshow() filled them.
        src.loadVoteInfo = [this](const QString &file, int index, bool keep) {
            auto it = votes.find(file);
            if (it == votes.end())
                return false;
            auto &st = zazude.state();
            // The assignment below replaces the whole definition, so the colours already in the
            // state are set aside and put back.
            const auto colours = st.Vote.ChartColours;
            st.Vote = it->second;
            st.Vote.ChartColours = colours;
            if (!keep) {
                auto &s = st.ZazudeChartSlots[index];
                s = formats::ZazudeChartSlot{
                    file, st.Vote.ChartWidth, st.Vote.ChartHeight, st.Vote.ChartLeft, st.Vote.ChartTop};
            }
            return true;
        };
        src.listVoteRuns = [this](RunKind, const QString &, bool) {
            zazude.state().ZazudeRunNumber = 1;
        };
        // Shared by the result sources below. A file without results returns false and leaves Run
        // alone, which is how a vote gets its not-found message. Otherwise keypads run from 1 to
        // the number of answers, all included: ten answers give FirstKeypad 1, LastKeypad 10 and
        // ten ones.
        auto load = [this](const QString &file) {
            if (!results.count(file))
                return false;
            auto &run = zazude.state().Run;
            run.Responses = results[file];
            run.FirstKeypad = 1;
            run.LastKeypad = int(run.Responses.size());
            run.KeypadIncluded = QList<qint16>(run.Responses.size(), 1);
            // Three iterations, as many as the multi-series test asks for: the file's own answers
            // first, then two fixed lists of eight.
            run.IterationResponses = {run.Responses, {2, 2, 1, 3, 4, 4, 1, 2}, {3, 1, 1, 2, 2, 5, 4, 4}};
            return true;
        };
        // load is captured by value because it is a local of SetUp, while the sources are called
        // later from run().
        src.loadDisplayResults = [load](const QString &f, const QString &) {
            return load(f);
        };
        src.loadAllVoteResults = load;
        src.loadVoteResults = [load](const QString &f, int, int) {
            return load(f);
        };
        src.loadSubvoteResults = [load](const QString &f, int) {
            return load(f);
        };
        src.includeAllKeypads = [] {
        };
        // The filter changes no answers, so votes shown with different groups keep the same
        // responses.
        src.applyGroupFilter = [](const QString &) {
        };
        // Earlier results go into the run passed in, not into the state's Run, so the live answers
        // survive beside them.
        src.historicLoader = [](const QString &,
                                 const QString &,
                                 const QString &,
                                 const QString &,
                                 charts::ChartRunState &run) {
            run.Responses = {1, 1, 2, 3, 3, 3, 4, 5};
            run.FirstKeypad = 1;
            run.LastKeypad = 8;
            run.KeypadIncluded = QList<qint16>(8, 1);
            return true;
        };
    }

    void TearDown() override
    {
        // The windows must go before the Zazude they belong to is destroyed. Entries whose window
        // is already gone give null, which delete accepts.
        for (auto &w : zazude.ChartWindows)
            delete w.data();
    }

    // Copies the sample, so a test changes only what it needs. Type 2 comes out as kNormal, 6 as
    // kText and 7 as kRank; type 2 with kind 2 and several iterations comes out as kMultiSeries.
    formats::VoteDefinition vote(int type, int kind = 0)
    {
        formats::VoteDefinition def = sample;
        def.VoteType = qint16(type);
        def.VoteKind = qint16(kind);
        return def;
    }

    // A reshow of the votes in entries of the show (width, height, left, top).
    void reshow(
        const QList<std::pair<QString, formats::ZazudeChartSlot>> &entries, const QStringList &filters = {})
    {
        zazude.state().CommandFileName = QStringLiteral("pictures.rsh");
        // The file is only created, empty; its entries come from the reader set below, which
        // ignores the path. Call this before run().
        QFile f(m_suite.file(QStringLiteral("pictures.rsh")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The lists are captured by copy, since the reader runs later, when the caller's
        // temporaries are gone.
        src.readZazudeFile = [this, entries, filters](const QString &) {
            auto &st = zazude.state();
            formats::SizeReshowArrays(st, int(entries.size()));
            for (int i = 0; i < entries.size(); ++i) {
                st.ZazudeChartSlots[i] = entries[i].second;
                // The name goes in after the slot, because slotAt() leaves it empty and the slot's
                // assignment would wipe it.
                st.ZazudeChartSlots[i].VoteFile = entries[i].first;
                // An entry without a filter of its own gets ":", which names no group.
                st.ZazudeGroupFilters[i] = filters.value(i, QStringLiteral(":"));
            }
            return int(entries.size());
        };
    }

    // The show with every visible chart window over it.
    QImage composite()
    {
        QCoreApplication::processEvents();
        // Painting goes to a separate image, so slide stays the untouched baseline.
        QImage out = slide.convertToFormat(QImage::Format_RGB32);
        QPainter p(&out);
        for (auto &w : zazude.ChartWindows) {
            if (!w || !w->isVisible())
                continue;
            // Window geometry is in screen coordinates and the slide starts at 0,0: with the show
            // at (100, 50), a window at (300, 250) is drawn at (200, 200).
            p.drawPixmap(w->geometry().topLeft() - showRect.topLeft(), w->grab());
        }
        return out;
    }

    // Saves the picture and checks that the window's area changed the slide.
    QImage save(const QString &name, int window = 0, double atLeast = 0.02)
    {
        const QImage picture = composite();
        // Written before the check, so a failing picture can still be looked at.
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("zazude-display")) + QLatin1Char('/')
            + name + QStringLiteral(".png"));
        if (auto *w = win(window)) {
            const QRect area(w->geometry().topLeft() - showRect.topLeft(), w->size());
            EXPECT_GT(changedShare(slide, picture, area), atLeast) << name.toStdString();
        } else {
            // An ASSERT cannot be used in a function that returns a value, so the missing window
            // is recorded as a failure and the picture is returned all the same.
            ADD_FAILURE() << "no window " << window << " for " << name.toStdString();
        }
        return picture;
    }

    // Null both for an index past the list and for a window that has been deleted.
    FormTChartDisplay *win(int i)
    {
        return i < zazude.ChartWindows.size() ? zazude.ChartWindows[i].data() : nullptr;
    }
    void run() { RunZazudeDisplayFrom(zazude, src); }

    QRect showRect;
    QImage slide;
    formats::VoteDefinition sample;
    Zazude zazude;
    DisplaySources src;
    std::map<QString, formats::VoteDefinition> votes;
    std::map<QString, QList<float>> results;
    int ends = 0;
    // Ten answers: two each of 1, 2 and 5, three of 3 and one of 4, so the bars differ in height.
    const QList<float> answers{1, 2, 2, 3, 3, 3, 4, 5, 5, 1};
};

// Sizes and places are fractions of the show, not pixels. The file name stays empty for reshow()
// to fill.
formats::ZazudeChartSlot slotAt(float width, float height, float left, float top)
{
    return formats::ZazudeChartSlot{{}, width, height, left, top};
}

TEST_F(DisplayPicturesTest, OneVote)
{
    votes[QStringLiteral("q2.tlx")] = vote(2);
    results[QStringLiteral("q2.tlx")] = answers;
    zazude.state().CommandFileName = QStringLiteral("q2.tlx");
    run();
    ASSERT_TRUE(win(0));
    EXPECT_EQ(win(0)->voteType(), FormTChartDisplay::kNormal);
    save(QStringLiteral("one-vote"));
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayPicturesTest, GridOfFourWithAMissingRun)
{
    QList<std::pair<QString, formats::ZazudeChartSlot>> entries;
    const char *names[] = {"a.tlx", "b.tlx", "c.tlx", "missing.tlx"};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::fromLatin1(names[i]);
        votes[n] = vote(i == 1 ? 4 : i == 2 ? 13 : 2);
        // missing.tlx has a definition but no results, so its window opens and then finds no
        // votes.
        if (i < 3)
            results[n] = answers;
        // Column is i % 2 and row is i / 2: entry 3 gets left 0.53 and top 0.54, so it ends at
        // 0.98 and 0.94, inside the show.
        entries.append({n, slotAt(0.45f, 0.4f, 0.03f + 0.5f * (i % 2), 0.08f + 0.46f * (i / 2))});
    }
    reshow(entries);
    run();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(win(i) && win(i)->isVisible()) << i;
    EXPECT_EQ(win(3)->lblErrorMessage()->text(), VotesNotFoundText(QStringLiteral("missing.tlx")));
    save(QStringLiteral("grid-2x2"), 0);
    // A message covers far less of its window than a chart, hence the lower share.
    save(QStringLiteral("votes-not-found"), 3, 0.002);
}

TEST_F(DisplayPicturesTest, OneStackedChartWithGroupLegend)
{
    QList<std::pair<QString, formats::ZazudeChartSlot>> entries;
    for (int i = 0; i < 3; ++i) {
        votes[QStringLiteral("q2.tlx")] = vote(2);
        entries.append({QStringLiteral("q2.tlx"), slotAt(0.8f, 0.7f, 0.1f, 0.2f)});
    }
    results[QStringLiteral("q2.tlx")] = answers;
    reshow(
        entries, {QStringLiteral(":"), QStringLiteral(":car.grp:train.grp:"), QStringLiteral(":car.grp:")});
    zazude.state().ShowOnOneChart = true;
    zazude.state().OneChartStacking = 1;
    run();
    ASSERT_TRUE(win(0));
    auto &c = win(0)->TChart(0);
    EXPECT_EQ(c.SeriesCount(), 3);
    EXPECT_TRUE(c.Legend().Visible());
    QString text = QStringLiteral("?");
    // Item 1 is the second entry, whose filter ":car.grp:train.grp:" loses its colons and endings
    // and is joined with "and".
    win(0)->TChart_GetLegendText(0, 1, 1, &text);
    EXPECT_EQ(text, QStringLiteral("car and train"));
    save(QStringLiteral("one-chart-stacked-legend"));
}

TEST_F(DisplayPicturesTest, OneChartRefusal)
{
    votes[QStringLiteral("q2.tlx")] = vote(2);
    votes[QStringLiteral("pie.tlx")] = vote(1);
    results[QStringLiteral("q2.tlx")] = answers;
    results[QStringLiteral("pie.tlx")] = answers;
    reshow({{QStringLiteral("q2.tlx"), slotAt(0.8f, 0.7f, 0.1f, 0.2f)},
        {QStringLiteral("pie.tlx"), slotAt(0.8f, 0.7f, 0.1f, 0.2f)}});
    zazude.state().ShowOnOneChart = true;
    run();
    // The pie vote must not be merged silently into the first chart; its own window has to stand
    // to carry the message.
    ASSERT_TRUE(win(1) && win(1)->isVisible());
    save(QStringLiteral("one-chart-refusal"), 1, 0.002);
}

TEST_F(DisplayPicturesTest, HistoricSeriesWithLegend)
{
    votes[QStringLiteral("q2.tlx")] = vote(2);
    results[QStringLiteral("q2.tlx")] = answers;
    reshow({{QStringLiteral("q2.tlx"), slotAt(0.8f, 0.7f, 0.1f, 0.2f)}});
    // The reader set by reshow() is copied into f before it is replaced. Calling
    // src.readZazudeFile from inside would call this lambda again without end.
    src.readZazudeFile = [this, f = src.readZazudeFile](const QString &p) {
        const int n = f(p);
        auto &st = zazude.state();
        formats::HistoricSource s;
        s.VoteName = QStringLiteral("q2");
        s.SourceFile = m_suite.file(QStringLiteral("lastyear.rec"));
        s.Label = QStringLiteral("Last year");
        s.Colour = 12632256;
        // Set after f has sized the arrays, as entry 0 must exist by then; the list and its count
        // are kept in step.
        st.ZazudeVoteEntries[0].HistoricSources = {s};
        st.HistoricSourceCounts[0] = 1;
        return n;
    };
    run();
    ASSERT_TRUE(win(0));
    // One series for the live votes and one for last year.
    EXPECT_EQ(win(0)->TChart(0).SeriesCount(), 2);
    EXPECT_TRUE(win(0)->TChart(0).Legend().Visible());
    save(QStringLiteral("historic-legend"));
}

TEST_F(DisplayPicturesTest, RankSummaryDetailsAndHighlight)
{
    auto rate = vote(7);
    rate.RateItemCount = 3;
    votes[QStringLiteral("rate.tlx")] = rate;
    results[QStringLiteral("rate.tlx")] = answers;
    zazude.state().CommandFileName = QStringLiteral("rate.tlx");
    run();
    ASSERT_TRUE(win(0));
    auto &w = *win(0);
    EXPECT_EQ(w.voteType(), FormTChartDisplay::kRank);
    const QImage details = save(QStringLiteral("rank-details"));
    // The plain details are saved first, because moving over chart 2 changes how they look.
    w.TChart_MouseMove(2, 0, 5, 5);
    const QImage highlight = save(QStringLiteral("rank-highlight"));
    // Ctrl+B picks the second item and brings up the summary, chart 0, in place of the details.
    w.HandleChartWindowKey('B', chart::kShiftCtrl);
    EXPECT_TRUE(w.TChart(0).Visible());
    const QImage summary = save(QStringLiteral("rank-summary"));
    const QRect all(QPoint(0, 0), slide.size());
    EXPECT_GT(changedShare(details, summary, all), 0.005);
}

TEST_F(DisplayPicturesTest, MultiSeriesInItsThreeSteps)
{
    auto seq = vote(2, 2);
    seq.SequenceIterations = 3;
    votes[QStringLiteral("seq.tlx")] = seq;
    results[QStringLiteral("seq.tlx")] = answers;
    zazude.state().CommandFileName = QStringLiteral("seq.tlx");
    run();
    ASSERT_TRUE(win(0));
    EXPECT_EQ(win(0)->voteType(), FormTChartDisplay::kMultiSeries);
    QList<QImage> steps;
    for (int step = 0; step < 3; ++step) {
        // Saved before the key, so step 1 is the view the window opens with. The S after the third
        // picture only brings that view back.
        steps << save(QStringLiteral("multi-series-step%1").arg(step + 1));
        win(0)->HandleChartWindowKey('S', 0);
    }
    const QRect all(QPoint(0, 0), slide.size());
    EXPECT_GT(changedShare(steps[0], steps[1], all), 0.002);
    EXPECT_GT(changedShare(steps[1], steps[2], all), 0.002);
}

TEST_F(DisplayPicturesTest, TextVote)
{
    auto text = vote(6);
    text.TextSetCount = 2;
    votes[QStringLiteral("text.tlx")] = text;
    results[QStringLiteral("text.tlx")] = answers;
    zazude.state().CommandFileName = QStringLiteral("text.tlx");
    run();
    ASSERT_TRUE(win(0));
    EXPECT_EQ(win(0)->voteType(), FormTChartDisplay::kText);
    // A few lines of text change very few pixels, so this has the lowest limit of these tests.
    save(QStringLiteral("text"), 0, 0.0005);
}

}  // namespace
}  // namespace tallix::zazude
