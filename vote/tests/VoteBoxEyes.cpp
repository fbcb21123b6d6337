// The position boxes Columns opens over the slide show so that the presenter places the votes-cast
// box: the picture box of a counting vote, the titled box of a sequence vote, and the hidden
// picture form they take their pictures from.

#include "columns/ColumnsState.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

using tallix::testing::eyes::Scene;
using namespace tallix::columns;

namespace {

// The show fills the screen; macros go nowhere. The hooks come back at the end.
ColumnsState &showOnScreen(Scene &scene)
{
    auto *saved = scene.make<LayoutHooks>(layoutHooks());
    scene.atEnd([saved] { layoutHooks() = *saved; });
    auto &hooks = layoutHooks();
    hooks.showRect = [] { return QGuiApplication::primaryScreen()->geometry(); };
    hooks.windowExists = [](const QString &) { return false; };
    hooks.runMacro = [](const QString &, const QVariantList &) { return true; };
    auto *state = scene.make<ColumnsState>();
    state->InstallFolder = scene.folder() + QLatin1Char('/');
    state->VoteDefinition.VoteBoxLeft = 0.4f;
    state->VoteDefinition.VoteBoxTop = 0.75f;
    return *state;
}

QWidget *openPictureBox(Scene &scene, bool countdown)
{
    ColumnsState &state = showOnScreen(scene);
    auto *caller = scene.make<QWidget>();
    auto *pictures = scene.make<picForm>();
    auto *box = scene.make<vcast>(state, caller);
    box->setPicture(countdown ? pictures->img_CountDown() : pictures->img_VotesCast());
    box->Form_Load();
    box->show();
    return box;
}

}  // namespace

TALLIX_EYES_WINDOW("Columns", "votes-cast-position", tallix::columns::vcast,
    [](Scene &scene) -> QWidget * { return openPictureBox(scene, false); });
TALLIX_EYES_WINDOW("Columns", "countdown-position", tallix::columns::VoteBoxBase,
    [](Scene &scene) -> QWidget * { return openPictureBox(scene, true); });
TALLIX_EYES_WINDOW("Columns", "sequence-position", tallix::columns::make, [](Scene &scene) -> QWidget * {
    ColumnsState &state = showOnScreen(scene);
    auto *caller = scene.make<QWidget>();
    auto *box = scene.make<make>(state, caller);
    box->Form_Load();
    box->Timer1()->stop();
    box->show();
    return box;
});
// Never shown in the program; shown here so that its pictures are looked at.
TALLIX_EYES_WINDOW("Columns", "box-pictures", tallix::columns::picForm, [](Scene &scene) -> QWidget * {
    auto *form = scene.make<picForm>();
    form->setPicture1(form->img_VotesCast().toImage());
    form->adjustSize();
    form->show();
    return form;
});
