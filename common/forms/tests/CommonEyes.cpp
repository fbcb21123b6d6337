// The shared windows as a presenter meets them.

#include "common/forms/common_save.h"
#include "testing/PresenterEyes.h"

#include <QCheckBox>
#include <QFile>

using tallix::testing::eyes::Scene;

namespace {

// The window as a caller opens it, with or without the rapid template box.
QWidget *openSave(Scene &scene, bool rapid)
{
    for (const char *name : {"Budget 2026.tlx", "q1.tlx", "q2.tlx"}) {
        QFile f(scene.folder() + QLatin1Char('/') + QLatin1String(name));
        f.open(QIODevice::WriteOnly);
    }
    auto *save = scene.make<tallix::forms::common_save>();
    save->chk_SaveARapidFlashpoll()->setVisible(rapid);
    save->setPattern(QStringLiteral("*.tlx"));
    save->setFolder(scene.folder());
    save->setProposedName(QStringLiteral("Budget 2027"));
    save->show();
    return save;
}

}  // namespace

TALLIX_EYES_WINDOW("common", "save-as", tallix::forms::common_save,
    [](Scene &scene) -> QWidget * { return openSave(scene, false); });
// As the question wizard and the quick question save.
TALLIX_EYES_WINDOW("common", "save-as-rapid-template", tallix::forms::common_save,
    [](Scene &scene) -> QWidget * { return openSave(scene, true); });
