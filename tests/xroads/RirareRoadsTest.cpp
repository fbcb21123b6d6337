// The risk workshop's roads on a real X server: rirare started on a small process over the slide
// show, its item list, menu and Preferences driven by XTest keys and clicks, and a show run whose
// answers come through padhost, judged from captures of the whole screen.

#include "tests/xroads/RirareRoad.h"

namespace tallix::xroads {
namespace {

using rirare::testing::installed;
using vote::testing::SuiteProcesses;

// The item list over the show: whole, its title and its grid drawn; a click on "Edit" opens the
// menu, P there opens the Preferences, Alt+O (OK) closes them and gives the list back.
TEST_P(RirareRoad, ItemListOverTheShowOpensItsMenuAndPreferences)
{
    SuiteProcesses suite;
    suite.afterCopy = [](const QString &folder) { return rirare::testing::writeRiskProcess(folder); };
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    ASSERT_TRUE(startRirare(suite, QStringLiteral("Setup")));
    const std::optional<quint32> list = m_x.waitForWindow(kListTitle, 60000);
    if (!list)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-list.png"));
    ASSERT_TRUE(list.has_value()) << "no item list";
    QRect place;
    QImage picture = drawnCapture(*list, place);
    expectWhole(picture, place, QStringLiteral("item-list"));
    expectFrameOnScreen(*list, QStringLiteral("item-list"));
    EXPECT_TRUE(m_showRect.intersects(place)) << "the list is not over the show";
    // The list as it stands once its frame fits.
    picture = drawnCapture(*list, place);

    // Lines of text down the list's left half, below its menu bar: its title, the grid's top row
    // and its three items.
    const QRect middle(place.x() + 20, place.y() + 30, place.width() / 2 + 60, place.height() / 2);
    const QList<QPair<int, int>> lines = darkSpans(picture, middle, Qt::Vertical, 3);
    EXPECT_GE(lines.size(), 5) << "the title and the grid are not drawn";

    // The menu bar along the list's top: its second title is "Edit".
    const QRect bar(place.x() + 2, place.y() + 4, qMin(place.width() - 4, 400), 14);
    const QList<QPair<int, int>> titles = darkSpans(picture, bar, Qt::Horizontal, 7);
    ASSERT_GE(titles.size(), 3) << "no menu bar";
    const QList<quint32> shown = windowsOf(QStringLiteral("rirare"));
    ASSERT_TRUE(m_x.click(QPoint((titles.at(1).first + titles.at(1).second) / 2, bar.center().y())));
    QRect menuPlace;
    const std::optional<quint32> menu = newWindowOf(QStringLiteral("rirare"), shown, menuPlace);
    if (!menu)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-menu.png"));
    ASSERT_TRUE(menu.has_value()) << "no Edit menu";
    expectWhole(drawnCapture(*menu, menuPlace), menuPlace, QStringLiteral("edit-menu"));
    EXPECT_TRUE(place.intersects(menuPlace));

    ASSERT_TRUE(m_x.keys({QStringLiteral("p")}));
    QRect prefsPlace;
    const std::optional<quint32> prefs
        = wholeWindow(QStringLiteral("^Preferences$"), QStringLiteral("preferences"), prefsPlace, 30000);
    ASSERT_TRUE(prefs.has_value()) << "P in the Edit menu brought no Preferences";

    ASSERT_TRUE(m_x.focus(*prefs));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+o")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Preferences$")); }, 20000, 50))
        << "OK left the Preferences open";
    EXPECT_TRUE(waitUntil([&] { return m_x.findWindow(kListTitle).has_value(); }, 10000, 50))
        << "the list went with the Preferences";
    rirare::RirareProcess saved;
    EXPECT_EQ(rirare::loadProcessFile(saved, suite.talk.path() + QStringLiteral("/risks.mtx"), {}),
        rirare::LoadResult::Loaded);
}

// risks.mtx: one item on two assessments, a column chart of each vote's results and the matrix
// graph at the end of the run.
bool writeOneItemRun(const QString &folder)
{
    rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
    // The facilitator's title for the list, which the matrix graph carries.
    p.listTitle = QStringLiteral("Plant risks");
    p.items.resize(1);
    for (int a = 0; a < 2; ++a)
        p.screens[size_t(a)].graphType = 2;
    p.showBarGraph = 1;
    p.showRirareAfter[9] = 1;
    p.showAveragesAtEnd = 0;
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
}

// A show run of one item: the run window over the show for each assessment, three keypads
// answering through padhost, the presenter's Return on the votes-cast box ending each vote and
// writing its line, the vote's chart held on the run window until the presenter's next key,
// the matrix graph over the show at the end, and its Close ending the run and the program.
TEST_P(RirareRoad, ShowRunOfOneItemThroughPadhostToTheMatrixGraph)
{
    SuiteProcesses suite;
    vote::testing::ControllerLink link;
    ASSERT_NO_FATAL_FAILURE(startShowRun(suite, link, writeOneItemRun));
    const QString votes = suite.talk.path() + QStringLiteral("/votes.rec");

    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v);
        QRect place;
        const std::optional<quint32> run = runWindow(place);
        if (!run)
            m_x.capture().save(roadPictures() + QStringLiteral("/no-run-window.png"));
        ASSERT_TRUE(run.has_value()) << "no run window";
        // The votes-cast box over the run window takes the presenter's keys while the vote runs;
        // once it stands, the chart of the vote before has left the run window.
        const std::optional<quint32> box = m_x.waitForWindow(kVoteTitle);
        ASSERT_TRUE(box.has_value()) << "no votes-cast box";
        const QImage voting = drawnCapture(*run, place);
        const QRect boxPlace = m_x.frame(*box);
        expectWhole(voting, place, QStringLiteral("run-%1").arg(v));
        EXPECT_TRUE(m_showRect.intersects(place)) << "the run window is not over the show";

        ASSERT_NO_FATAL_FAILURE(answerVote(link, votes, v));

        // The chart comes up in the run window's middle and stays: no end word is written
        // before the presenter's key.
        const QRect middle(place.x() + place.width() / 4, place.y() + place.height() / 4, place.width() / 2,
            place.height() / 2);
        QImage chart;
        const bool shown = waitUntil(
            [&] {
                chart = m_x.capture();
                return changedShare(chart, voting, middle, boxPlace) > 0.01;
            },
            30000,
            50);
        chart.save(roadPictures() + QStringLiteral("/chart-%1.png").arg(v));
        EXPECT_TRUE(shown) << "no result chart after the vote";
        EXPECT_FALSE(QFile::exists(installed(rirare::kVoteTerminated))) << "the run went on past the chart";
        EXPECT_FALSE(m_x.findWindow(kVoteTitle).has_value()) << "the next vote started under the chart";
        ASSERT_TRUE(m_x.focus(*run));
        ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    }

    QRect graphPlace;
    const std::optional<quint32> graph
        = wholeWindow(QStringLiteral("^rirare$"), QStringLiteral("matrix-graph"), graphPlace, 30000);
    ASSERT_TRUE(graph.has_value()) << "no matrix graph";
    EXPECT_TRUE(graphPlace.contains(m_showRect))
        << "the matrix graph does not cover the show: " << graphPlace.x() << "," << graphPlace.y() << " "
        << graphPlace.width() << "x" << graphPlace.height();

    const QStringList lines = tallix::readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (int v = 0; v < 2; ++v) {
        const QStringList fields = lines[v].split(QLatin1Char(','));
        EXPECT_TRUE(fields.value(0).endsWith(QStringLiteral("/risks.mtx1C%1\"").arg(v + 1))) << lines[v].toStdString();
        EXPECT_EQ(fields.value(3), QStringLiteral("\"2;2;2;\"")) << lines[v].toStdString();
    }

    // In a show run Escape leaves the whole graph up; the presenter closes it with its "&Close"
    // button (Alt+Up brings the buttons in), and the show run then ends the program.
    ASSERT_TRUE(m_x.focus(*graph));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+Up"), QStringLiteral("alt+c")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^rirare$")).has_value(); }, 30000, 50))
        << "Close left the matrix graph open";
    const bool ended = m_rirare.state() == QProcess::NotRunning || m_rirare.waitForFinished(60000);
    if (!ended)
        m_x.capture().save(roadPictures() + QStringLiteral("/after-graph.png"));
    EXPECT_TRUE(ended) << "the run did not end after the graph";
}

// risks.mtx: one item voted on its two assessments in turn, no chart after each vote, and the
// scatter graph of the pair once both are voted.
bool writeScatterAfterPairRun(const QString &folder)
{
    rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
    p.listTitle = QStringLiteral("Plant risks");
    p.items.resize(1);
    p.showBarGraph = 0;
    p.runByAssessment = 1;
    p.showScatter = 1;
    p.showRirareAfter.fill(0);
    p.showAveragesAtEnd = 0;
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
}

// A show run that shows the pair's scatter graph after its second vote: the graph stands on the
// show, and its result chart of the first assessment ("&Assessments", A1) is laid out over the
// whole of it, as the run's voting screen was.
TEST_P(RirareRoad, TheScatterGraphAfterThePairAndItsResultChartFillTheShow)
{
    SuiteProcesses suite;
    vote::testing::ControllerLink link;
    ASSERT_NO_FATAL_FAILURE(startShowRun(suite, link, writeScatterAfterPairRun));
    const QString votes = suite.talk.path() + QStringLiteral("/votes.rec");
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v);
        QRect place;
        ASSERT_TRUE(runWindow(place).has_value()) << "no run window";
        ASSERT_NO_FATAL_FAILURE(answerVote(link, votes, v));
    }

    QRect place;
    const std::optional<quint32> scatter = wholeWindow(QStringLiteral("^rirare$"), QStringLiteral("scatter-graph"), place, 30000);
    ASSERT_TRUE(scatter.has_value()) << "no scatter graph after the pair";
    const QImage graph = m_x.settledCapture(5000);
    graph.save(roadPictures() + QStringLiteral("/scatter-graph.png"));
    EXPECT_EQ(m_x.geometry(*scatter), m_showRect);

    ASSERT_TRUE(m_x.focus(*scatter));
    QImage chart;
    const QList<quint32> before = windowsOf(QStringLiteral("rirare"));
    ASSERT_TRUE(waitUntil(
        [&] {
            QRect menu;
            return m_x.keys({QStringLiteral("alt+a")})
                && newWindowOf(QStringLiteral("rirare"), before, menu, 40, 3000).has_value()
                && m_x.keys({QStringLiteral("Down"), QStringLiteral("Return")})
                && waitUntil([&] { return changedShare(graph, chart = m_x.settledCapture(3000), m_showRect) > 0.05; }, 10000, 50);
        },
        60000, 10))
        << "no result chart";
    chart.save(roadPictures() + QStringLiteral("/result-chart.png"));
    const QRect shown = m_x.geometry(*scatter);
    const QPair<int, int> span = paintedSpan(chart, shown);
    EXPECT_LT(span.first, shown.left() + shown.width() / 5) << "the chart's layout starts at " << span.first;
    EXPECT_GT(span.second, shown.left() + shown.width() * 4 / 5)
        << "the chart's layout ends at " << span.second << " in a window from " << shown.left() << " to " << shown.right();
}

INSTANTIATE_TEST_SUITE_P(Xvfb, RirareRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
