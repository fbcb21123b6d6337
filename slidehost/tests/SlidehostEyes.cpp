// The presentation program's windows as a presenter meets them: the editing window with a new
// and with a loaded presentation (its menus, the tallix menu and its quiz results menu among
// them, which the walker opens), and the slide show.

#include "slidehost/AddIn.h"
#include "slidehost/Host.h"
#include "slidehost/MainWindow.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideShowWindow.h"
#include "testing/PresenterEyes.h"
#include "testing/TestEnv.h"

using tallix::testing::eyes::Scene;
using namespace tallix::slidehost;

namespace {

// The sample presentation added to the host and made the active one.
int loadSample(Host &host)
{
    Presentation &added = host.addNew();
    const int uid = added.uid;
    Presentation p;
    loadPresentation(tallix::testing::sourceFolder() + QStringLiteral("/samples/demo/demo.ppt"), p);
    added = p;
    added.uid = uid;
    host.activate(uid);
    return uid;
}

QWidget *openMain(Scene &scene, bool loaded)
{
    auto *host = scene.make<Host>(scene.folder() + QLatin1Char('/'));
    if (loaded)
        loadSample(*host);
    else
        host->activate(host->addNew().uid);
    auto *addIn = scene.make<AddIn>(*host);
    addIn->startProgram = [](const QString &) { return true; };
    auto *window = scene.make<MainWindow>(*host, *addIn);
    window->show();
    window->refresh();
    return window;
}

}  // namespace

TALLIX_EYES_WINDOW("slidehost", "main-window-new", tallix::slidehost::MainWindow,
    [](Scene &scene) -> QWidget * { return openMain(scene, false); });
TALLIX_EYES_WINDOW("slidehost", "main-window-loaded", tallix::slidehost::MainWindow,
    [](Scene &scene) -> QWidget * { return openMain(scene, true); });
TALLIX_EYES_WINDOW("slidehost", "slide-show", tallix::slidehost::SlideShowWindow, [](Scene &scene) -> QWidget * {
    auto *host = scene.make<Host>(scene.folder() + QLatin1Char('/'));
    const int uid = loadSample(*host);
    auto *window = scene.make<SlideShowWindow>(*host);
    window->startProgram = [](const QString &) { return true; };
    if (!host->startShow(uid, 2))
        return nullptr;
    window->sync();
    return window;
});
