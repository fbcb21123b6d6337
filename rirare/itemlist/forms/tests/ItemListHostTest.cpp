#include "rirare/itemlist/forms/tests/ItemListFixture.h"

#include <QPushButton>

namespace tallix::rirare::testing {
namespace {

// The list over a program that records what the list asks of it.
class ItemListHostTest : public ItemListFixture, public ListHostStub
{
protected:
    void SetUp() override
    {
        ItemListFixture::SetUp();
        list->setHost(this);
    }
    void unload() override { ++unloads; }
    void showGraphWindow(int graph) override { graphs.append(graph); }
    bool runtimeLoaded() const override { return runtime; }
    void hideInfoStrip() override { ++stripHides; }

    int unloads = 0;
    QList<int> graphs;
    bool runtime = false;
    int stripHides = 0;
};

// Close of a list a graph window opened gives the graph back and keeps the program.
TEST_F(ItemListHostTest, CloseFromAGraphShowsTheGraphAgain)
{
    for (const int graph : {1, 0}) {
        list->show();
        list->session().openedFromGraph = graph;
        list->button(QStringLiteral("cmd_Close"))->click();
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(list->session().openedFromGraph, -1);
    }
    EXPECT_EQ(graphs, (QList<int>{1, 0}));
    EXPECT_EQ(unloads, 0);
    EXPECT_FALSE(list->session().closingRirare);
}

// The full-screen list before a run offers Start only while no run window is up and it was not
// opened from a graph; a click on the grid hides the information strip.
TEST_F(ItemListHostTest, FullScreenStartFollowsTheProgram)
{
    struct Case
    {
        bool runtime;
        int openedFromGraph;
        bool startShown;
    };
    const Case cases[] = {{false, -1, true}, {true, -1, false}, {false, 1, false}};
    for (const Case &c : cases) {
        runtime = c.runtime;
        list->session().openedFromGraph = c.openedFromGraph;
        list->ShowFullScreen(true);
        EXPECT_EQ(list->cmd_AutoStart()->isVisible(), c.startShown) << c.runtime << " " << c.openedFromGraph;
        list->ShowFullScreen(false);
        EXPECT_TRUE(list->cmd_AutoStart()->isVisible());
    }
    click(2, 2);
    EXPECT_EQ(stripHides, 1);
}

}  // namespace
}  // namespace tallix::rirare::testing
