// The voting-screen designer as a presenter meets it: a five-point scalar screen and a balance
// screen in Normal View and in Full Screen, with their pop-up menus.

#include "rirare/designer/forms/Criteria_Master.h"
#include "rirare/designer/forms/tests/DesignerFixture.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/store/VoteData.h"
#include "platform/system/Wait.h"
#include "testing/PresenterEyes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// The data and the registered designer behind one scene. Workshop is built from process and vote,
// and members are initialised in the order of their declaration, so those two have to stay
// declared above it.
struct DesignerScene
{
    explicit DesignerScene(const QString &folder)
        : workshop{process, vote, {}}
    {
        process.resultsFolder = folder + QLatin1Char('/');
        process.processPath = process.resultsFolder + QStringLiteral("risks.mtx");
        RiskItem item;
        item.text = QStringLiteral("Supplier delivers late");
        process.items.append(item);
        testing::nameScales(process);
        // Indexes 1 and 2 are assessments 2 and 3: the first becomes the scalar screen, the second
        // the balance screen.
        for (int a = 1; a < 3; ++a) {
            AssessmentScreen &s = process.screens[size_t(a)];
            s.voteKind = a == 1 ? VoteKind::Scale : VoteKind::Balance;
            s.graphType = a == 1 ? 3 : 0;
            s.showTitle = s.showScale = true;
            process.assessments[size_t(a)].active = true;
        }
        // The layout follows the real screen, at 15 units to the pixel. An available width of 1920
        // pixels gives w = 28800, so the item box starts at 0.8 * w = 23040, which is pixel 1536.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const double w = area.width() * 15.0;
        const double h = area.height() * 15.0;
        for (int a = 1; a < 3; ++a) {
            AssessmentScreen &s = process.screens[size_t(a)];
            // Relies on nameScales() having filled the texts above: five points for index 1, two
            // for index 2.
            s.pointCount = qint16(process.scaleTexts[size_t(a)].size());
            s.itemRect = {float(0.8 * w), 0, float(0.1 * w), float(0.16 * h)};
            s.chartRect = {float(0.8 * w), float(0.3 * h), float(0.1 * w), float(0.55 * h)};
            s.voteWindowLeft = 0.46f;
            s.voteWindowTop = 0.85f;
            s.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
            s.balanceRows = 2;
            for (int i = 0; i < 10; ++i)
                s.optionColours[size_t(i)] = 0x2080f0 + i * 0x100010;
        }
        // The same area the rectangles were scaled from, so the boxes keep their proportions in
        // the window.
        host->place = QGuiApplication::primaryScreen()->availableGeometry();
        installDesignerForms(registry, workshop, host);
    }

    // Opens assessment n, counted from 1, and gives its window once start-up is over and Timer1
    // has stopped. The wait ends after five seconds at the latest and its result is not checked.
    // Null means that no open designer was found.
    QWidget *open(int n)
    {
        registry.open(Form::ScreenDesigner, nullptr, {{QStringLiteral("assessment"), n}});
        // The registry's result is not used, so the window is looked up among the top-level ones.
        // One that is already closing is passed over, as it may belong to an earlier scene.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<Criteria_Master *>(w); d && !d->closing()) {
                waitUntil([d] { return !d->startingUp() && !d->Timer1->isActive(); }, 5000);
                return d;
            }
        }
        return nullptr;
    }

    RirareProcess process;
    VoteData vote;
    Workshop workshop;
    FormRegistry registry;
    std::shared_ptr<testing::FakeDesignerHost> host = std::make_shared<testing::FakeDesignerHost>();
};

// The scalar screen is assessment 2, index 1 in the process. The cast holds because open() returns
// only what qobject_cast has already found to be a Criteria_Master.
TALLIX_EYES_WINDOW("rirare", "designer-scalar", Criteria_Master, [](Scene &scene) -> QWidget * {
    auto *designer = scene.make<DesignerScene>(scene.folder());
    auto *window = static_cast<Criteria_Master *>(designer->open(2));
    scene.atEnd([window] { delete window; });
    scene.addMenu(QStringLiteral("chart"), window->popupChartMenu);
    scene.addMenu(QStringLiteral("scale"), window->mnu_CriteriaMenu);
    scene.addMenu(QStringLiteral("indicator"), window->mnuMessageColourPopUp);
    scene.addMenu(QStringLiteral("assessments"), window->Criteria_MasterPopupMenu);
    scene.addPage(QStringLiteral("full-screen"), [window] { window->ShowHideMenuBars(true); });
    return window;
});

// Assessment 3, the two-sided choice. This scene adds the full-screen page but no menus.
TALLIX_EYES_WINDOW("rirare", "designer-balance", Criteria_Master, [](Scene &scene) -> QWidget * {
    auto *designer = scene.make<DesignerScene>(scene.folder());
    auto *window = static_cast<Criteria_Master *>(designer->open(3));
    scene.atEnd([window] { delete window; });
    scene.addPage(QStringLiteral("full-screen"), [window] { window->ShowHideMenuBars(true); });
    return window;
});

}  // namespace
}  // namespace tallix::rirare
