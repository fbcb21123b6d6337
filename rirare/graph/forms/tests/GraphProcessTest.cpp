// The road from a run to the matrix graph: a show run votes three items on three assessments
// through the controller's simulated keypads, and the graph drawn from what the run stored puts
// each label where its votes put it, with the pair lines and circles between them.

#include "common/Markers.h"
#include "controller/PortSettingsReader.h"
#include "platform/crypto/TextCipher.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/ListOrder.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::RirareSuite;
using testing::showRunning;

// The controller's simulated receiver for keypads 1 to 3; a vote closes once all three answered.
bool writeThreeKeypadPorts()
{
    const QString plain = QStringLiteral("Port=1\r\nBaseType=SIMULATED\r\nGridLo=1\r\nGridHi=3\r\nLo=1\r\nHi=3\r\n"
                                         "Close=1\r\nClosePercent=100\r\n");
    return writeWholeFile(installed(QStringLiteral("port.tlc")),
        crypto::EncryptText(QString::fromLatin1(controller::kDefaultPortFilePassword), plain))
        .ok;
}

// Three items on three assessments of three points; the third sizes the circles of pair 1. No
// result chart follows a vote, so that the run goes on by itself.
bool writeProcess(const QString &path)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = QFileInfo(path).path() + QLatin1Char('/');
    p.processPath = path;
    p.runByAssessment = 0;
    p.showAveragesAtEnd = 0;
    const char *names[] = {"Likelihood", "Impact", "Spread"};
    for (int a = 0; a < 9; ++a)
        p.assessments[size_t(a)].active = a < 3;
    for (int a = 0; a < 3; ++a) {
        p.assessmentNames[size_t(a)] = QLatin1String(names[a]);
        p.assessments[size_t(a)].votingPosition = qint16(a);
        p.scaleTexts[size_t(a)] = QStringList{"Low", "Medium", "High"};
        p.screens[size_t(a)].graphType = 0;
    }
    const char *texts[] = {"Pump failure", "Fire in store", "Late delivery"};
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.text = QLatin1String(texts[i]);
        item.identifierIndex = i;
        item.itemNumber = qint16(i + 1);
        item.selectedForVoting = true;
        item.voteOnAssessment.fill(true);
        p.items.append(item);
    }
    return saveProcessFile(p, path, ReferenceSize()).ok;
}

TEST(GraphProcess, TheGraphOfARunPlacesEachItemByItsVotes)
{
    ASSERT_TRUE(writeThreeKeypadPorts());
    QFile::remove(installed(kActiveKeypads));
    ASSERT_TRUE(QDir().mkpath(installed(kRirareFolder)));
    ASSERT_TRUE(writeWholeFile(installed(kRirareFolder + QStringLiteral("rirare3.mtx")), VoteSettingsTemplateText(3)));
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const QString path = r.file(QStringLiteral("risks.mtx"));
    ASSERT_TRUE(writeProcess(path));
    ppt::Application::attach().Run(QStringLiteral("StartShowEdit"), {1});
    ASSERT_TRUE(waitUntil(showRunning, 20000, 50));
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
    // By item list: items 1 to 3 on assessment 1, then on 2, then on 3; every keypad gives the
    // same answer, so that answer is the item's mean.
    const int answers[3][3] = {{1, 3, 2}, {3, 2, 1}, {1, 2, 3}};  // [assessment][item]
    const auto lines = [&] { return readWholeFile(r.file(QStringLiteral("votes.rec"))).text.count(QStringLiteral("\r\n")); };
    for (int v = 0; v < 9; ++v) {
        const int value = answers[v / 3][v % 3];
        ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,%1").arg(value),
            QStringLiteral("[3;%1]").arg(value), 60000, [&] { return lines() > v; }))
            << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return lines() > v; }, 30000, 50)) << "vote " << v;
    }
    ASSERT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000));

    // The graph over what the run stored.
    RirareProcess process;
    ASSERT_EQ(loadProcessFile(process, path, LoadHooks{}), LoadResult::Loaded);
    process.resultsFolder = QFileInfo(path).path() + QLatin1Char('/');
    process.processPath = path;
    process.drawPairLines = {1, 0, 0};
    process.cofIAssessment = {2, 9};
    process.cofIPair = {1, 9};
    process.cofISizes[0] = {16, 0, 0};
    process.cofISizes[1] = {50, 0, 0};
    process.graphAssessment = 1;
    VoteData vote;
    vote.votesFileFolder = process.resultsFolder;
    Workshop workshop{process, vote, {}};
    updateAllAverages(workshop);
    xyVoteGraph graph(workshop, GraphHooks{});
    graph.resize(1920, 1080);
    graph.drawGraph({1, 2, 2, 1, -1, -1, -1, -1});
    ASSERT_FALSE(graph.ShuttingDown());
    graph.picture().save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph")) + QStringLiteral("/after-a-run.png"));

    const GraphScene &scene = graph.scene();
    const GraphElement &v = scene.at(kVerticalLine);
    const GraphElement &h = scene.at(kHorizontalLine);
    const AxisBox box{h.x1, v.y1, h.x2, v.y2};
    const auto labelOf = [&](int p, const QString &caption) -> const GraphElement * {
        for (const GraphElement &e : scene.elements(pairFamilies(p).label))
            if (e.index > 0 && e.caption == caption)
                return &e;
        return nullptr;
    };
    for (qint16 n = 1; n <= 3; ++n) {
        const QString id = QString(QChar('A' + n - 1));
        const int first = answers[0][n - 1];
        const int second = answers[1][n - 1];
        SCOPED_TRACE(id.toStdString());
        const GraphElement *one = labelOf(0, id);
        const GraphElement *two = labelOf(1, id + pairMark(2));
        ASSERT_TRUE(one && two);
        // Pair 1: Likelihood up, Impact across; pair 2 the other way round. Scales of three points.
        const QPointF at1 = plotPoint(box, 0, 0, (second - 1) / 2.0, (first - 1) / 2.0);
        const QPointF at2 = plotPoint(box, 0, 0, (first - 1) / 2.0, (second - 1) / 2.0);
        EXPECT_NEAR(one->centre().x(), at1.x(), 1);
        EXPECT_NEAR(one->top + one->height / 2, at1.y(), one->height / 2 + 1);
        EXPECT_NEAR(two->centre().x(), at2.x(), 1);
        const GraphElement &line = scene.at(QStringLiteral("lineRound1ToRound2"), two->index);
        if (first == second) {
            EXPECT_NEAR(line.x1, line.x2, 1) << "the same place in both pairs";
        } else {
            EXPECT_TRUE(line.visible);
            EXPECT_NEAR(line.x1, one->centre().x(), 0.5);
            EXPECT_NEAR(line.y1, one->centre().y(), 0.5);
            EXPECT_NEAR(line.x2, two->centre().x(), 0.5);
            EXPECT_NEAR(line.y2, two->centre().y(), 0.5);
        }
        // The circle of pair 1 sized by the item's Spread: 400 twips at the lowest, 1,250 at the top.
        const GraphElement &circle = scene.at(kCircleFamilies[0], one->index);
        EXPECT_EQ(circle.tag, QStringLiteral("1"));
        EXPECT_NEAR(circle.width, 400 + (answers[2][n - 1] - 1) / 2.0 * 850, 1);
        EXPECT_NEAR(circle.centre().x(), one->centre().x(), 1);
    }
    EXPECT_EQ(graph.state().data.notFoundMessage, kNotFoundPrefix);
}

}  // namespace
}  // namespace tallix::rirare
