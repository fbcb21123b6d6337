// The sifter and the item revote as a presenter meets them: the sifter with its buttons shown
// (Alt+Up) and the revote window with the voting screen of an item and its result chart.

#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// Builds the data both scenes share: two selected items and assessment 2 set up as a five-point
// scale. The objects are made through the scene because the windows go on using them after this
// function has returned.
Workshop *specialVoteScene(Scene &scene)
{
    auto *p = scene.make<RirareProcess>();
    auto *vote = scene.make<VoteData>();
    const char *texts[] = {"Loss of the key supplier during the winter months", "Flooding of the lower car park"};
    for (int i = 0; i < 2; ++i) {
        RiskItem item;
        // The index and letter count from zero and the item number from one: the second item has
        // index 1, letter B and number 2.
        item.identifierIndex = qint16(i);
        item.identifierLetter = QString(QChar(u'A' + i));
        item.itemNumber = qint16(i + 1);
        item.text = QLatin1String(texts[i]);
        item.selectedForVoting = true;
        p->items << item;
    }
    p->sifterTitle = QStringLiteral("Include this item?");
    p->sifterOptionTexts = {QStringLiteral("Yes"), QStringLiteral("No")};
    for (FontSpec &f : p->sifterFonts)
        f = {QStringLiteral("Arial"), 26, true, false, false, false, 0};
    p->listGridFont = {QStringLiteral("Arial"), 14, false, false, false, false, 0};
    p->assessmentNames[2] = QStringLiteral("Likelihood");
    p->scaleTexts[2] = {QStringLiteral("Rare"), QStringLiteral("Unlikely"), QStringLiteral("Possible"),
        QStringLiteral("Likely"), QStringLiteral("Certain")};
    AssessmentScreen &s = p->screens[2];
    s.voteKind = VoteKind::Scale;
    s.graphType = 3;
    s.showTitle = true;
    s.showScale = true;
    // The rectangles are given as width, height, left, top, in twips.
    s.titleRect = {15000, 900, 2000, 300};
    s.itemRect = {15000, 1500, 2000, 1400};
    s.chartRect = {8000, 2500, 3000, 4000};
    s.titleFont = {QStringLiteral("Arial"), 28, true, false, false, false, 0x202020};
    s.itemFont = {QStringLiteral("Arial"), 22, false, false, false, false, 0x202020};
    s.scaleFont = {QStringLiteral("Arial"), 16, false, false, false, false, 0x202020};
    s.chartFont = {QStringLiteral("Arial"), 16, true, false, false, false, 0x202020};
    for (int i = 0; i < 5; ++i) {
        // Lefts run 1500, 4700, 7900, 11100 and 14300; at 2400 wide, 800 twips stay free between
        // neighbours.
        s.optionRects[size_t(i)] = {2400, 600, float(1500 + i * 3200), 9000};
        // Gives five distinct colours: 0x30a0f0, 0x50c0f0, 0x70e0f0, 0x9100f0 and 0xb120f0.
        s.optionColours[size_t(i)] = 0x30a0f0 + i * 0x202000;
    }
    vote->keypadCount = 4;
    vote->liveVotes = {3, 4, 4, 5, 0};
    return scene.make<Workshop>(Workshop{*p, *vote, {}});
}

TALLIX_EYES_WINDOW("rirare", "sifter", sifter, [](Scene &scene) -> QWidget * {
    auto *w = scene.make<sifter>(*specialVoteScene(scene), *scene.make<FakeSifterHost>());
    // Stopped before the window is shown, so that the timer's timeouts cannot change the scene
    // while it is being looked at.
    w->Timer1()->stop();
    w->setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(40, 40, -40, -40));
    w->show();
    w->showButtons();
    return w;
});

TALLIX_EYES_WINDOW("rirare", "item-revote", xyVoteRevote, [](Scene &scene) -> QWidget * {
    Workshop *shop = specialVoteScene(scene);
    auto *w = scene.make<xyVoteRevote>(*shop, *scene.make<FakeRevoteHost>(), 3, false);
    w->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w->show();
    // Measured after the window has its geometry, because the layout below is expressed as shares
    // of this area. The last argument picks the vertical resolution for the height.
    const QSize area(int(pixelsToTwips(w->width(), w)), int(pixelsToTwips(w->height(), w, true)));
    // The screen as the designer leaves it, in twips of this screen: the scale texts centred
    // under the chart's five columns.
    AssessmentScreen &s = shop->process.screens[2];
    const float aw = float(area.width()), ah = float(area.height());
    s.titleRect = {0.8f * aw, 0.06f * ah, 0.1f * aw, 0.03f * ah};
    s.itemRect = {0.8f * aw, 0.12f * ah, 0.1f * aw, 0.11f * ah};
    s.chartRect = {0.8f * aw, 0.45f * ah, 0.1f * aw, 0.3f * ah};
    s.scaleAlignment = 2;
    // Each box is 0.16 of the width, a fifth of the chart's 0.8. The lefts are 0.10, 0.26, 0.42,
    // 0.58 and 0.74, so the last box ends at 0.90, where the chart ends too.
    for (int i = 0; i < 5; ++i)
        s.optionRects[size_t(i)] = {0.16f * aw, 0.05f * ah, (0.1f + 0.16f * i) * aw, 0.76f * ah};
    // Shows item index 1, the second item, on assessment index 2. It has to follow the rectangle
    // changes above, since it reads them from the process.
    LayoutVotingScreen(shop->process, 1, 2, w->screen(), area);
    shop->process.optionCount = 5;
    OptionChartRequest r;
    r.window = w;
    r.img_chart = w->img_chart();
    // Has to name the same assessment as the layout call, or the chart would be drawn from another
    // design than the labels around it.
    r.assessmentIndex = 2;
    r.optionsCount = 5;
    DrawOptionChart(*shop, r);
    return w;
});

}  // namespace
}  // namespace tallix::rirare
