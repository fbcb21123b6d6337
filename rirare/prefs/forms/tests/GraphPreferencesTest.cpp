// OK of the Preferences opened from the matrix graph: the graph drawn again from the stored
// settings, with the circles of influence chosen in the window.

#include "rirare/graph/forms/tests/GraphFixtures.h"
#include "rirare/prefs/forms/Preferences.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::onNextModal;

class GraphPreferences : public testing::GraphFixture
{
};

TEST_F(GraphPreferences, OkRedrawsTheGraphWithTheChosenCircle)
{
    const float averages[][3] = {{1.5f, 2.0f, 1.2f}, {2.5f, 3.5f, 2.6f}, {4.0f, 1.5f, 4.4f}, {3.2f, 4.5f, 3.6f}};
    for (const auto &a : averages)
        addItem({a[0], a[1], a[2]}).voteOnAssessment.fill(true);
    writeItemVotes();
    process.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    const qint32 colours[] = {65280, 33023, 255, 0x800080};
    for (int b = 0; b < 4; ++b)
        process.assessments[2].bands[size_t(b)].colour = colours[b];
    process.cofISizes[0][0] = 16;
    process.cofISizes[1][0] = 50;
    // The program's rebuild: the graph drawn on the stored pairs.
    class RebuildingHost : public testing::RecordingPreferencesHost
    {
    public:
        RebuildingHost(xyVoteGraph &graph, const RirareProcess &process)
            : m_graph(graph)
            , m_process(process)
        { }
        int drawn = 0;
        void rebuildMatrixGraph() override
        {
            ++drawn;
            const std::array<qint16, 9> &p = m_process.plotPairs;
            m_graph.drawGraph({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
        }

    private:
        xyVoteGraph &m_graph;
        const RirareProcess &m_process;
    } host(*window, process);
    const int &drawn = host.drawn;
    Preferences preferences(process, host);
    preferences.open(PreferencesOpener::MatrixGraph);
    runningOrderFrm *w = preferences.window();

    // Impact (assessment 3) in four bands, then as the first circle on the first pair.
    w->tabs().listVotingOrder->setCurrentRow(2);
    w->tabs().OptionRAGSeverity->button(1)->click();
    onNextModal<assessmentRagging>([](assessmentRagging *d) {
        d->colorSlider(3)->setValue(50);
        d->colorSlider(2)->setValue(35);
        d->colorSlider(1)->setValue(25);
        d->colorSlider(0)->setValue(15);
        d->Command3()->click();
    });
    w->tabs().Command8->click();
    onNextModal<circleOfInfluence>([](circleOfInfluence *d) {
        d->Option1()->button(1)->click();
        d->Command3()->click();
    });
    w->tabs().ComboListCircleOf[0]->setCurrentIndex(2);
    w->Command3()->click();

    EXPECT_EQ(drawn, 1);
    // The circle's assessment is left out of the rebuilt pairs: 1 and 2 are kept.
    EXPECT_EQ(process.plotPairs[0], 1);
    EXPECT_EQ(process.cofIAssessment[0], 2);
    int circles = 0;
    for (const GraphElement &c : scene().elements(kCircleFamilies[0]))
        circles += c.visible ? 1 : 0;
    EXPECT_EQ(circles, 4);
    writePicture(QStringLiteral("after-preferences-circle"));
}

}  // namespace
}  // namespace tallix::rirare
