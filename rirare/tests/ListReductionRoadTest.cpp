// List Reduction on the average graph of the first assessment decides which items the run votes
// on the second.
#include "rirare/filter/forms/setCutForm.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/tests/MatrixGraphRoad.h"

#include <QListWidget>

namespace tallix::rirare::testing {
namespace {

xyVoteAverageGraph *shownAverageGraph()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *graph = qobject_cast<xyVoteAverageGraph *>(w); graph && graph->isVisible())
            return graph;
    return nullptr;
}

// Items A to E voted on the first assessment; the run stands at the second. On the average graph
// of the first the presenter picks C and keeps the items up to it; AutoStart then votes A, B and
// C on the second assessment and no other.
TEST_F(MatrixGraphRoad, ListReductionOnTheAverageGraphLimitsTheNextVote)
{
    RirareProcess p = twoAssessmentProcess(r.file(QString()));
    p.showAveragesAtEnd = 0;  // the run ends without waiting on the average graphs
    const char *texts[] = {"Power cut", "Flood"};
    for (qint16 i = 3; i < 5; ++i)
        addNewItem(p, i, QLatin1String(texts[i - 3]));
    QString lines;
    const char *answers[] = {"3;3;2;", "3;2;2;", "2;2;2;", "2;1;1;", "1;1;1;"};
    for (RiskItem &item : p.items) {
        item.isNew = false;
        item.voteOnAssessment.fill(true);
        item.votedOnAssessment.fill(false);
        item.votedOnAssessment[0] = true;
        lines += QStringLiteral("\"%1risks.mtx%2C1\",3,3,\"%3\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                     .arg(p.resultsFolder)
                     .arg(item.itemNumber)
                     .arg(QLatin1String(answers[item.identifierIndex]));
    }
    ASSERT_TRUE(writeWholeFile(votes(), lines).ok);
    ASSERT_NO_FATAL_FAILURE(start(p));
    rirare.process().run.currentAssessment = 2;
    rirare.process().run.currentItem = 0;

    // The list's graph menu: the average graph of the first assessment.
    xyVote *list = rirare.listWindow();
    list->xyvoteGraphMenu();
    QAction *first = list->action(QStringLiteral("xyvoteGraphMenuAssessment0"));
    ASSERT_TRUE(first && first->isVisible() && first->isEnabled());
    first->trigger();
    xyVoteAverageGraph *average = nullptr;
    QListWidget *items = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            average = shownAverageGraph();
            items = average ? average->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr;
            return items && items->count() == 5;
        },
        30000, 20));
    int c = -1;
    for (int row = 0; row < items->count(); ++row)
        if (items->item(row)->text().startsWith(QStringLiteral("C")))
            c = row;
    ASSERT_GE(c, 0);
    items->setCurrentRow(c);

    // Its menu's List Reduction: the items left of and including C.
    bool asked = false;
    whenShown<setCutForm>([&](setCutForm &dialog) {
        asked = true;
        EXPECT_EQ(dialog.identifier(), QStringLiteral("C"));
        dialog.Option1(0)->setChecked(true);
        dialog.Command3()->click();
    });
    QAction *cut = average->action(QStringLiteral("menuCutter"));
    ASSERT_TRUE(cut);
    cut->trigger();
    EXPECT_TRUE(asked);
    QString kept;
    for (const RiskItem &item : rirare.process().items)
        if (item.voteOnAssessment[1])
            kept += identifierLetters(item.identifierIndex);
    EXPECT_EQ(kept, QStringLiteral("ABC"));
    average->button(QStringLiteral("Command3"))->click();
    ASSERT_TRUE(waitUntil([] { return !shownAverageGraph(); }, 10000, 20));

    // AutoStart: the keypads answer 2 while a vote runs.
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        if (!shownGraph())
            link.link.linkExecute(QStringLiteral("fakevotes=1,3,2"));
    });
    presenter.start(100);
    list->cmd_AutoStart()->click();
    EXPECT_TRUE(waitUntil([&] { return voteNames(votes()).size() >= 8; }, 60000, 20));
    ASSERT_TRUE(waitUntil([&] { return !runShown(); }, 30000, 20));
    presenter.stop();
    EXPECT_EQ(voteNames(votes()), (QStringList{"1C1", "2C1", "3C1", "4C1", "5C1", "1C2", "2C2", "3C2"}));
}

}  // namespace
}  // namespace tallix::rirare::testing
