// The workshop's spelling dialog as a presenter meets it: a long item text with a word not known
// and its suggestions.

#include "rirare/results/forms/SpellDialog.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QScreen>

using tallix::testing::eyes::Scene;

TALLIX_EYES_WINDOW("rirare", "spelling", tallix::rirare::SpellDialog, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<tallix::rirare::SpellDialog>();
    const QString text = QStringLiteral(
        "Failure of the main suplier during the winter months leaves the production line without parts");
    dialog->present({QStringLiteral("suplier"), text.indexOf(QStringLiteral("suplier")),
        {QStringLiteral("supplier"), QStringLiteral("supplies"), QStringLiteral("supple"), QStringLiteral("souplier")},
        text});
    dialog->adjustSize();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    dialog->move(area.center() - dialog->rect().center());
    dialog->show();
    return dialog;
});
