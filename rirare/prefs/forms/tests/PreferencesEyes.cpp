// The Preferences window of a workshop process and its two dialogs as a presenter meets them.

#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "testing/PresenterEyes.h"

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

RirareProcess *sampleProcess(Scene &scene)
{
    auto *process = scene.make<RirareProcess>(testing::samplePreferencesProcess(scene.folder() + QStringLiteral("/")));
    process->assessments[1].active = true;
    process->assessments[2].active = true;
    process->cofIAssessment = {2, 9};
    process->lookUps = {{QStringLiteral("PM"), QStringLiteral("project manager")}};
    return process;
}

TALLIX_EYES_WINDOW("rirare", "preferences", runningOrderFrm, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *host = scene.make<PreferencesHost>();
    auto *window = scene.make<runningOrderFrm>(*process, *host);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "colour-bands-three", assessmentRagging, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *window = scene.make<assessmentRagging>(*process, 1);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "colour-bands-four", assessmentRagging, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    process->colourBanding[1] = 1;
    auto *window = scene.make<assessmentRagging>(*process, 2);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "circle-of-influence", circleOfInfluence, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *window = scene.make<circleOfInfluence>(*process, 0);
    window->show();
    return window;
});

}  // namespace
}  // namespace tallix::rirare
