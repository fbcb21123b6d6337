// The Rirare filter on the matrix graph of a voted process: a filter file loaded, the graph
// filtered and stored on OK, the filter saved again.
#include "rirare/filter/forms/xyVoteGraphFilter.h"
#include "rirare/tests/MatrixGraphRoad.h"

#include <QCheckBox>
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

// The voted process's matrix graph opened from the list on (Likelihood, Impact).
class MatrixFilterRoad : public MatrixGraphRoad
{
protected:
    // pairs: 1 (Likelihood, Impact) or 2 (that and Impact, Likelihood).
    xyVoteGraph *openGraph(int pairs = 1)
    {
        const PairResults results{{"A", {1, 3}}, {"B", {3, 2}}, {"C", {2, 1}}};
        RirareProcess p = votedProcess(r.file(QString()), results);
        p.averagePairs = qint16(pairs - 1);
        if (pairs == 2)
            p.plotPairs = {1, 2, 2, 1, -1, -1, -1, -1, -1};
        start(p);
        if (pairs == 2)
            return rirare.listWindow() ? graphFromList({{1, 2}, {2, 1}}, {}) : nullptr;
        return rirare.listWindow() ? graphFromList({{1, 2}}, {}) : nullptr;
    }
    // The Rirare filter over the graph: the filter file of these bytes loaded, saved again under
    // the name given (none: not saved), OK. The zones the file left off.
    QStringList filterWith(xyVoteGraph &graph, const QByteArray &bytes, const QString &saveAs = {})
    {
        // Beside the show: the filter folder the dialog proposes lies under the program file "rirare".
        const QString file = r.file(QStringLiteral("loaded.mfi"));
        EXPECT_TRUE(writeWholeBytes(file, bytes).ok);
        QStringList zonesOff;
        bool shown = false;
        whenShown<xyVoteGraphFilter>([&](xyVoteGraphFilter &dialog) {
            shown = true;
            prompt.answerOpenFile(file);
            dialog.Cmd_Load()->click();
            for (QCheckBox *zone : dialog.set(0).checkShowFilter)
                if (zone->isVisible() && !zone->isChecked())
                    zonesOff << zone->text();
            if (!saveAs.isEmpty()) {
                prompt.answerSaveFile(saveAs);
                dialog.Cmd_Save()->click();
            }
            dialog.Command1()->click();
        });
        graph.button(QStringLiteral("Command5"))->click();
        EXPECT_TRUE(shown);
        return zonesOff;
    }
};

// The graph after a Store; the Rirare filter with a filter file that leaves the "High" zone off,
// OK storing the filtered graph as the next picture; the filter saved again holds the file's bytes.
TEST_F(MatrixFilterRoad, TheRirareFilterFromAFileFiltersTheGraphAndStoresIt)
{
    xyVoteGraph *graph = openGraph();
    ASSERT_TRUE(graph);
    ASSERT_GT(graph->scene().count(QStringLiteral("overLayShape")), 1);

    const QString captures = r.file(QStringLiteral("risks_cap/rirare/"));
    graph->button(QStringLiteral("Command1"))->click();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(captures + QStringLiteral("rirare1.jpg")); }, 20000, 20));

    const QByteArray bytes = readWholeBytes(QStringLiteral(TALLIX_ROAD_FIXTURES "/high-zone-off.mfi")).value_or(QByteArray());
    ASSERT_FALSE(bytes.isEmpty());
    const QString saved = r.file(QStringLiteral("saved.mfi"));
    // Auto capture of the matrix graph on, as the Preferences set it.
    rirare.process().captureChartKinds[4] = 1;
    EXPECT_EQ(filterWith(*graph, bytes, saved), QStringList{QStringLiteral("High")});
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

// A filter file asking ONLY IF: the first set leaves "High" off on pair 1, the second keeps every
// zone on pair 2; A, gone from pair 1, goes from pair 2 too.
TEST_F(MatrixFilterRoad, OnlyIfFromAFileKeepsOnPair2WhatPair1Keeps)
{
    xyVoteGraph *graph = openGraph(2);
    ASSERT_TRUE(graph);
    ASSERT_TRUE(waitUntil([&] { return visibleLabels(*graph, 1) == QStringLiteral("ABC"); }, 10000, 20));
    const QByteArray bytes("1,0,0,0\r\n0,1,0,0\r\n\"0,1,\"\r\n\"1,1,\"\r\n1\r\n1\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
                           "0,0,0,0\r\n#FALSE#\r\n#TRUE#\r\n");
    const QString saved = r.file(QStringLiteral("saved.mfi"));
    EXPECT_EQ(filterWith(*graph, bytes, saved), QStringList{QStringLiteral("High")});
    EXPECT_EQ(readWholeBytes(saved).value_or(QByteArray()), bytes);
    EXPECT_TRUE(waitUntil([&] { return !graph->drawing() && visibleLabels(*graph, 0) == QStringLiteral("BC"); }, 10000, 20))
        << visibleLabels(*graph, 0).toStdString();
    EXPECT_EQ(visibleLabels(*graph, 1), QStringLiteral("BC"));
    writePicture(*graph, QStringLiteral("graph-only-if-from-a-file"));
}

// The file's ticked levels for a circle the process does not draw are ignored: the pairs stay
// ticked, so OK filters by the zones alone.
TEST_F(MatrixFilterRoad, LevelsOfCirclesTheProcessDoesNotDrawLeaveThePairsAlone)
{
    xyVoteGraph *graph = openGraph();
    ASSERT_TRUE(graph);
    const QByteArray bytes("1,0,0,0\r\n0,0,0,0\r\n\"0,1,\"\r\n\"1,1,\"\r\n1\r\n1\r\n1,1,1,1\r\n0,0,0,0\r\n0,0,0,0\r\n"
                           "0,0,0,0\r\n#FALSE#\r\n#FALSE#\r\n");
    EXPECT_EQ(filterWith(*graph, bytes), QStringList{QStringLiteral("High")});
    EXPECT_TRUE(waitUntil([&] { return !graph->drawing() && visibleLabels(*graph) == QStringLiteral("BC"); }, 10000, 20))
        << visibleLabels(*graph).toStdString();
}

}  // namespace
}  // namespace tallix::rirare::testing
