// The Rirare filter on the matrix graph of a voted process: a filter file loaded, the graph
// filtered and stored on OK, the filter saved again.
#include "rirare/filter/forms/xyVoteGraphFilter.h"
#include "rirare/tests/MatrixGraphRoad.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>

namespace tallix::rirare::testing {
namespace {

constexpr qint32 kHighColour = 255;
constexpr qint32 kLowColour = 65280;

// Items A, B, C voted on two assessments of three points, (Likelihood, Impact) = (1, 3), (3, 2),
// (2, 1), with the lines votes.rec holds for them; the graph's zones a chequerboard of "High"
// (corners and centre, A's cell) and "Low" (B's and C's cells), whichever way round it is drawn.
RirareProcess votedProcess(const QString &folder, const PairResults &results)
{
    RirareProcess p = twoAssessmentProcess(folder);
    p.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    // Skew plotting: each result in the middle of its cell.
    p.scaleMode = 2;
    p.overlaysAuto = 1;
    for (int cell = 0; cell < 9; ++cell) {
        OverlayText &zone = p.overlays[size_t(cell)];
        zone.text = cell % 2 == 0 ? QStringLiteral("High") : QStringLiteral("Low");
        zone.fillColour = cell % 2 == 0 ? kHighColour : kLowColour;
        zone.visible = true;
    }
    p.captureChartKinds[4] = 0;
    QString lines;
    for (RiskItem &item : p.items) {
        item.votedOnAssessment[0] = item.votedOnAssessment[1] = true;
        const auto &[first, second] = results.at(QString(QChar('A' + item.identifierIndex)));
        for (int a = 0; a < 2; ++a) {
            const int value = a == 0 ? first : second;
            lines += QStringLiteral("\"%1risks.mtx%2C%3\",3,3,\"%4;%4;%4;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                         .arg(folder)
                         .arg(item.itemNumber)
                         .arg(a + 1)
                         .arg(value);
        }
    }
    EXPECT_TRUE(writeWholeFile(folder + QStringLiteral("votes.rec"), lines).ok);
    return p;
}

// The graph after a Store; the Rirare filter with a filter file that leaves the "High" zone off,
// OK storing the filtered graph as the next picture; the filter saved again holds the file's bytes.
TEST_F(MatrixGraphRoad, TheRirareFilterFromAFileFiltersTheGraphAndStoresIt)
{
    const PairResults results{{"A", {1, 3}}, {"B", {3, 2}}, {"C", {2, 1}}};
    ASSERT_NO_FATAL_FAILURE(start(votedProcess(r.file(QString()), results)));
    xyVoteGraph *graph = graphFromList(1, 2, {});
    ASSERT_TRUE(graph);
    ASSERT_GT(graph->scene().count(QStringLiteral("overLayShape")), 1);

    const QString captures = r.file(QStringLiteral("risks_cap/rirare/"));
    graph->button(QStringLiteral("Command1"))->click();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(captures + QStringLiteral("rirare1.jpg")); }, 20000, 20));

    // Beside the show: the filter folder the dialog proposes lies under the program file "rirare".
    const QString filters = r.file(QString()) + QLatin1Char('/');
    const QString fixture = filters + QStringLiteral("high-zone-off.mfi");
    const QByteArray bytes = readWholeBytes(QStringLiteral(TALLIX_ROAD_FIXTURES "/high-zone-off.mfi")).value_or(QByteArray());
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(writeWholeBytes(fixture, bytes).ok);
    const QString saved = filters + QStringLiteral("saved.mfi");
    // Auto capture of the matrix graph on, as the Preferences set it.
    rirare.process().captureChartKinds[4] = 1;

    QStringList zonesOff;
    bool shown = false;
    whenShown<xyVoteGraphFilter>([&](xyVoteGraphFilter &dialog) {
        shown = true;
        prompt.answerOpenFile(fixture);
        dialog.Cmd_Load()->click();
        for (QCheckBox *zone : dialog.set(0).checkShowFilter)
            if (zone->isVisible() && !zone->isChecked())
                zonesOff << zone->text();
        prompt.answerSaveFile(saved);
        dialog.Cmd_Save()->click();
        dialog.Command1()->click();
    });
    graph->button(QStringLiteral("Command5"))->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(zonesOff, QStringList{QStringLiteral("High")});
    EXPECT_EQ(readWholeBytes(saved).value_or(QByteArray()), bytes);

    // A's label stood in a "High" cell and is gone; B and C stay.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(captures + QStringLiteral("rirare2.jpg")); }, 20000, 20));
    EXPECT_EQ(visibleLabels(*graph), QStringLiteral("BC"));
    const QImage before(captures + QStringLiteral("rirare1.jpg"));
    const QImage after(captures + QStringLiteral("rirare2.jpg"));
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    writePicture(*graph, QStringLiteral("graph-filtered-from-a-file"));

    // Store again once the first picture is gone: its number is free again.
    ASSERT_TRUE(QFile::remove(captures + QStringLiteral("rirare1.jpg")));
    graph->button(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(captures + QStringLiteral("rirare1.jpg")); }, 20000, 20));
    EXPECT_FALSE(QFile::exists(captures + QStringLiteral("rirare3.jpg")));
}

}  // namespace
}  // namespace tallix::rirare::testing
