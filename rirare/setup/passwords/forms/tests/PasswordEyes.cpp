// The two password windows as the facilitator meets them: asked for the password, and with the
// part that changes it.

#include "rirare/setup/passwords/forms/password.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

void centre(QWidget *w)
{
    w->adjustSize();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    w->move(area.center() - w->rect().center());
}

TALLIX_EYES_WINDOW("rirare", "process-password", password, [](Scene &scene) -> QWidget * {
    auto *stored = scene.make<QString>();
    auto *window = scene.make<password>(*stored, QString());
    centre(window);
    scene.addPage(QStringLiteral("change"), [window] { window->Command1_Click(); });
    return window;
});

TALLIX_EYES_WINDOW("rirare", "subgroup-password", passwordSubgroup, [](Scene &scene) -> QWidget * {
    auto *stored = scene.make<QString>();
    auto *window = scene.make<passwordSubgroup>(*stored);
    centre(window);
    scene.addPage(QStringLiteral("change"), [window] { window->Command1_Click(); });
    return window;
});

}  // namespace
}  // namespace tallix::rirare
