// The Preferences on the workshop's whole road: slidehost holding the presentation, rirare started
// on a copy of a process, the Preferences opened from its item list and from the matrix graph,
// and the process file read back after OK.

#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "rirare/prefs/forms/tests/RoadSupport.h"
#include "rirare/voterun/forms/Rirare.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::onNextModal;
using testing::readBack;
using testing::shownPreferences;
using testing::writeWorkshop;

using PreferencesRoad = testing::PreferencesRoadTest;

TEST_F(PreferencesRoad, FromTheItemListAndTheMatrixGraphToTheProcessFile)
{
    Rirare &rirare = road->rirare;
    const PreferenceTabs &t = w->tabs();
    EXPECT_EQ(t.SSTab1->currentIndex(), 4);

    // Assessments 2 and 3 voted, run by assessment, four bands for 2, 3 the first circle on pair 1.
    t.listVotingOrder->item(1)->setCheckState(Qt::Checked);
    t.listVotingOrder->item(2)->setCheckState(Qt::Checked);
    t.runByOption->button(1)->click();
    t.listVotingOrder->setCurrentRow(1);
    t.OptionRAGSeverity->button(1)->click();
    onNextModal<assessmentRagging>([](assessmentRagging *d) {
        d->colorSlider(3)->setValue(50);
        d->colorSlider(2)->setValue(40);
        d->colorSlider(1)->setValue(30);
        d->colorSlider(0)->setValue(20);
        d->TextLegend(3)->setText(QStringLiteral("Severe"));
        d->Command3()->click();
    });
    t.Command8->click();
    onNextModal<circleOfInfluence>([](circleOfInfluence *d) {
        d->Option1()->button(1)->click();
        d->Command3()->click();
    });
    t.ComboListCircleOf[0]->setCurrentIndex(2);
    w->Command3()->click();

    const QString path = r.file(QStringLiteral("risks.mtx"));
    RirareProcess saved = readBack(path);
    for (int a = 0; a < 3; ++a) {
        EXPECT_TRUE(saved.assessments[size_t(a)].active) << a;
        EXPECT_EQ(saved.assessments[size_t(a)].votingPosition, a);
    }
    EXPECT_FALSE(saved.assessments[3].active);
    EXPECT_EQ(saved.runByAssessment, 1);
    EXPECT_EQ(saved.colourBanding[1], 1);
    EXPECT_EQ(saved.colourBanding[2], 0);
    const float highs[] = {2.0f, 3.0f, 4.0f, 5.0f};
    const float lows[] = {1.0f, 2.1f, 3.1f, 4.1f};
    for (int b = 0; b < 4; ++b) {
        EXPECT_FLOAT_EQ(saved.assessments[1].bands[size_t(b)].high, highs[b]) << b;
        EXPECT_FLOAT_EQ(saved.assessments[1].bands[size_t(b)].low, lows[b]) << b;
    }
    EXPECT_EQ(saved.assessments[1].bands[3].label, QStringLiteral("Severe"));
    EXPECT_EQ(saved.cofIAssessment[0], 2);
    EXPECT_EQ(saved.cofIAssessment[1], 9);
    EXPECT_EQ(saved.cofIPair[0], 1);
    EXPECT_EQ(saved.cofIPair[1], 9);
    for (qint16 v : saved.showAveragesAfter)
        EXPECT_EQ(v, 0);

    // From the matrix graph: assessment 2 of the plotted pair (1, 2) no longer voted on.
    rirare.process().plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    rirare.process().assessments[3].active = true;  // 4 joins the voted ones
    rirare.process().scaleTexts[3] = QStringList{"Low", "Medium", "High"};
    ASSERT_TRUE(formRegistry().open(Form::Preferences, nullptr,
        {{QStringLiteral("tab"), 3}, {QStringLiteral("caller"), QStringLiteral("rirare graph")}}));
    runningOrderFrm *g = shownPreferences();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->tabs().SSTab1->currentIndex(), 3);
    g->tabs().listVotingOrder->item(1)->setCheckState(Qt::Unchecked);
    g->Command3()->click();
    const std::array<qint16, 9> rebuilt{1, 4, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(rirare.process().plotPairs, rebuilt);  // in number order, without the circle's 3
    EXPECT_EQ(readBack(path).assessments[1].active, false);
}

}  // namespace
}  // namespace tallix::rirare
