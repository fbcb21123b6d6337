// The launcher's one window: the "Loading Controller" notice while the controller starts.

#include "launchers/ChainPoll.h"
#include "launchers/frmLoadController.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

using tallix::testing::eyes::Scene;

TALLIX_EYES_WINDOW("padlauncher", "loading-controller", tallix::launchers::frmLoadController,
    [](Scene &scene) -> QWidget * {
        auto *form = scene.make<tallix::launchers::frmLoadController>();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        form->move(area.center() - form->rect().center());
        form->show();
        // The caption with its dots, as the animation ends.
        form->Loading(0);
        form->lblLoading()->setText(QStringLiteral("Loading Controller....."));
        return form;
    });

// The series runner's "Auto series" window with the entries still to come.
TALLIX_EYES_WINDOW("chainpoll", "auto-series", tallix::launchers::formVotesremaining,
    [](Scene &scene) -> QWidget * {
        auto *form = scene.make<tallix::launchers::formVotesremaining>();
        form->Label1()->setText(QStringLiteral("12"));
        form->placeInCorner();
        form->show();
        return form;
    });
