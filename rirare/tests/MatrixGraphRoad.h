#pragma once

// The workshop program in set-up over slidehost and padhost's three simulated keypads, with what
// its matrix graph window shows.
#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/PlotGeometry.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "vote/tests/SuiteProcesses.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace tallix::rirare::testing {

// The matrix graph window on screen, if any.
inline xyVoteGraph *shownGraph()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *graph = qobject_cast<xyVoteGraph *>(w); graph && graph->isVisible())
            return graph;
    return nullptr;
}

// Item identifier -> the results of the two assessments a pair plots (vertical, horizontal).
using PairResults = std::map<QString, std::pair<int, int>>;

// True when nothing is being drawn and the graph's first pair puts every item's label where its
// results on scales of three points put it in regular plotting (nothing expected: once it is drawn).
inline bool labelsAt(const xyVoteGraph &graph, const PairResults &expected)
{
    if (graph.drawing() || graph.ShuttingDown())
        return false;
    const GraphScene &scene = graph.scene();
    if (scene.count(kVerticalLine) == 0 || scene.count(kHorizontalLine) == 0)
        return false;
    if (expected.empty())
        return scene.count(pairFamilies(0).label) > 1;
    const GraphElement &v = scene.at(kVerticalLine);
    const GraphElement &h = scene.at(kHorizontalLine);
    const AxisBox box{h.x1, v.y1, h.x2, v.y2};
    for (const auto &[id, results] : expected) {
        const GraphElement *label = nullptr;
        for (const GraphElement &e : scene.elements(pairFamilies(0).label))
            if (e.index > 0 && e.caption == id + pairMark(1))
                label = &e;
        if (!label)
            return false;
        const QPointF at = plotPoint(box, 0, 0, (results.second - 1) / 2.0, (results.first - 1) / 2.0);
        if (std::abs(label->centre().x() - at.x()) > 1 || std::abs(label->centre().y() - at.y()) > label->height / 2 + 1)
            return false;
    }
    return true;
}

// The pair dialog's rows set to the pairs (vertical, horizontal), the rows after them unticked,
// then OK.
inline void choosePairs(PairSelectDialog &dialog, const QList<std::pair<int, int>> &pairs)
{
    for (int p = 0; p < 4; ++p) {
        const bool used = p < pairs.size();
        if (used) {
            for (int side = 0; side < 2; ++side) {
                QComboBox *box = dialog.Combo1(2 * p + side);
                box->setCurrentIndex(box->findData(side == 0 ? pairs[p].first : pairs[p].second));
                ASSERT_GE(box->currentIndex(), 0);
            }
        }
        dialog.Check1(p)->setChecked(used);
    }
    dialog.Command3()->click();
}

// The identifiers whose label of the pair (0..3) shows, in alphabetical order.
inline QString visibleLabels(const xyVoteGraph &graph, int pair = 0)
{
    QString shown;
    for (const GraphElement &label : graph.scene().elements(pairFamilies(pair).label))
        if (label.index > 0 && label.visible)
            shown += label.caption.left(1);
    std::sort(shown.begin(), shown.end());
    return shown;
}

// rirare started in set-up on risks.mtx beside slidehost's show, the link to the controller open.
class MatrixGraphRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prepareShowRun());
        ASSERT_TRUE(r.startEditing());
        rirare.exitProgram = [](int) {};
    }
    void TearDown() override
    {
        if (rirare.listWindow())
            rirare.CloseRirare(false, false, false);
    }
    // The process saved as risks.mtx and the program started on it.
    void start(RirareProcess process)
    {
        ASSERT_TRUE(saveProcessFile(process, process.processPath, ReferenceSize()).ok);
        ASSERT_TRUE(link.open());
        rirare.Main(QStringLiteral("risks.mtx,Setup"));
        ASSERT_TRUE(rirare.listWindow());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rirare.listWindow()));
    }
    // Runs the script once a modal dialog of that kind is up.
    template<typename Dialog>
    void whenShown(std::function<void(Dialog &)> script)
    {
        auto *timer = new QTimer(rirare.listWindow());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, script] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            script(*dialog);
        });
        timer->start();
    }
    // The list's graph menu entry "Rirare Graph", the pairs chosen in Select assessments; the
    // graph once its first pair shows the expected results (see labelsAt).
    xyVoteGraph *graphFromList(const QList<std::pair<int, int>> &pairs, const PairResults &expected)
    {
        xyVote *list = rirare.listWindow();
        bool asked = false;
        whenShown<PairSelectDialog>([&](PairSelectDialog &dialog) {
            asked = true;
            EXPECT_EQ(dialog.objectName(), QStringLiteral("xyVoteAverageGraphSelectRirare"));
            choosePairs(dialog, pairs);
        });
        list->xyvoteGraphMenu();
        QAction *entry = list->action(QStringLiteral("xyvoteGraphMenuRirare"));
        EXPECT_TRUE(entry && entry->isVisible() && entry->isEnabled());
        if (!entry)
            return nullptr;
        entry->trigger();
        EXPECT_TRUE(asked);
        xyVoteGraph *graph = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (graph = shownGraph()) && labelsAt(*graph, expected); }, 30000, 20));
        return graph;
    }
    // The run window is on screen.
    bool runShown() const
    {
        const Rirare &program = rirare;
        return program.runWindow() && program.runWindow()->isVisible();
    }
    QString votes() const { return r.file(QStringLiteral("votes.rec")); }
    static void writePicture(xyVoteGraph &graph, const QString &name)
    {
        graph.picture().save(tallix::testing::pictureFolder(QStringLiteral("rirare-roads")) + QLatin1Char('/') + name
            + QStringLiteral(".png"));
    }

    RirareSuite r;
    vote::testing::ControllerLink link;
    tallix::testing::ScopedPrompt prompt;
    Rirare rirare;
};

}  // namespace tallix::rirare::testing
