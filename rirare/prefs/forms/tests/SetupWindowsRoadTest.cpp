// The set-up windows on the workshop's road: slidehost holding the presentation, rirare started on
// a copy of a process (four items on three five-point assessments), the overlays and the background chosen
// from the Preferences of its item list, the process file read back, the matrix graph drawn and a second
// process given the overlay file.

#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "rirare/prefs/forms/tests/RoadSupport.h"
#include "rirare/voterun/forms/Rirare.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::onNextModal;
using testing::readBack;
using testing::shownPreferences;
using testing::writeWorkshop;

// The item list's own background, without its controls.
QImage listBackground(xyVote *list)
{
    QImage image(list->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    list->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
}

using SetupWindowsRoad = testing::PreferencesRoadTest;

TEST_F(SetupWindowsRoad, OverlaysAndBackgroundFromThePreferencesOfTheItemList)
{
    Rirare &rirare = road->rirare;
    const PreferenceTabs &t = w->tabs();
    RirareProcess &process = rirare.process();
    process.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};

    // Overlays: a caption and a fill on cell 1, a boundary on its right edge, both shown with the
    // graph, kept in an overlay file.
    const QString ovl = r.file(QStringLiteral("zones.ovl"));
    prompt().answerInput(QStringLiteral("Hot zone"), QStringLiteral("Overlay 2 text")).answerSaveFile(ovl);
    onNextModal<overlays>([](overlays *d) {
        const QRectF c1 = d->cells()[1].rect;
        d->pressAt(c1.center(), QPoint());
        d->overlayMenu()->hide();
        d->textCaption()->trigger();
        d->fillStyleAction(0)->trigger();
        d->PlaceBoundary(-2, QPointF(c1.right() - 20, c1.center().y()));
        d->checkShowOverlay()->setChecked(true);
        d->checkShowBoundary()->setChecked(true);
        d->Command4()->click();
        d->Command3()->click();
    });
    t.Command2->click();
    w->Command3()->click();

    const QString path = r.file(QStringLiteral("risks.mtx"));
    const RirareProcess saved = readBack(path);
    EXPECT_EQ(saved.overlays[1].text, QStringLiteral("Hot zone"));
    EXPECT_EQ(saved.overlays[1].fillStyle, 0);
    EXPECT_EQ(saved.boundaries, (QList<BoundaryLine>{{1, 1, 1, 0}}));
    EXPECT_EQ(saved.overlaysAuto, 1);
    EXPECT_EQ(saved.boundariesAuto, 1);

    // The matrix graph opened with auto display draws the same cells and bar.
    process.overlaysShown = process.overlaysAuto;
    process.boundariesShown = process.boundariesAuto;
    for (RiskItem &item : process.items) {
        item.votedOnAssessment = {true, true};
        item.savedAverage = {3, 3};
    }
    xyVoteGraph graph(rirare.workshop(), GraphHooks{});
    graph.resize(1024, 768);
    graph.drawGraph({1, 2, -1, -1, -1, -1, -1, -1});
    const GraphScene &scene = graph.scene();
    ASSERT_EQ(scene.count(QStringLiteral("overLayShape")), 16);
    const GraphElement &cell = scene.at(QStringLiteral("overLayShape"), 1);
    EXPECT_TRUE(cell.visible);
    EXPECT_EQ(cell.fillStyle, 0);
    EXPECT_EQ(scene.at(QStringLiteral("overLayText"), 1).caption, QStringLiteral("Hot zone"));
    ASSERT_EQ(scene.count(QStringLiteral("boundaryVertical")), 2);
    const GraphElement &bar = scene.at(QStringLiteral("boundaryVertical"), 1);
    EXPECT_TRUE(bar.visible);
    EXPECT_DOUBLE_EQ(bar.left, cell.left + cell.width);
    EXPECT_DOUBLE_EQ(bar.top, cell.top);
    EXPECT_DOUBLE_EQ(bar.height, cell.height);

    // A second process of the same grid takes the overlay file.
    RirareProcess second = readBack(path);
    second.overlays = RirareProcess().overlays;
    second.boundaries.clear();
    {
        overlays other(second, rirare.installFolder());
        prompt().answerOpenFile(ovl);
        other.Command2()->click();
        other.Command3()->click();
    }
    EXPECT_EQ(second.overlays[1].text, QStringLiteral("Hot zone"));
    EXPECT_EQ(second.boundaries, saved.boundaries);

    // A vertical two-colour background paints the item list.
    w = road->openFromList();
    ASSERT_TRUE(w);
    prompt().answerColour(QColor(250, 0, 0)).answerColour(QColor(0, 0, 250));
    onNextModal<colourChooser>([](colourChooser *d) {
        d->colourCount()->button(1)->click();
        d->Picture1(0)->click();
        d->Picture1(1)->click();
        d->Option2()->button(1)->click();
        d->Command3()->click();
    });
    w->tabs().Picture1->click();
    EXPECT_EQ(process.backgroundGradient, 1);
    EXPECT_EQ(process.gradientDirection, 1);
    ASSERT_TRUE(waitUntil(
        [&] {
            const QImage painted = listBackground(road->list);
            const int y = painted.height() / 2;
            return near(painted.pixelColor(1, y), QColor(250, 0, 0))
                && near(painted.pixelColor(painted.width() - 2, y), QColor(0, 0, 250));
        },
        5000));
    w->Command3()->click();
}

}  // namespace
}  // namespace tallix::rirare
