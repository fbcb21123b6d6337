// The Preferences window of a workshop process and its two dialogs as a presenter meets them.

#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/forms/rubberRectForm.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/xyVoteGraphProperties.h"
#include "rirare/prefs/forms/tests/CountingColourHost.h"
#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "testing/PresenterEyes.h"

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// The common starting point of the scenes below, which then set what their own window needs. The
// process is made through the scene and not as a local variable, because the window built on it is
// returned and used after the scene function has ended.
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
    auto *host = scene.make<testing::RecordingPreferencesHost>();
    // The window takes both the process and the host by reference, so the host is made through the
    // scene as well.
    auto *window = scene.make<runningOrderFrm>(*process, *host);
    window->show();
    return window;
});

// An assessment on a five-point scale with its colour bands set, as a workshop's is when the
// facilitator opens them.
void bandedScale(RirareProcess &process, int assessment, int bands)
{
    // Assessments are numbered from 1 by the caller and stored from 0, so assessment 2 uses index
    // 1 for both its scale and its bands.
    const size_t a = size_t(assessment - 1);
    // With five texts, a start value of 1 makes the scale run from 1 to 5, the limits used for the
    // outer bands below.
    process.scaleStartValue = 1;
    process.scaleTexts[a] = {QStringLiteral("Very low"), QStringLiteral("Low"), QStringLiteral("Medium"),
        QStringLiteral("High"), QStringLiteral("Very high")};
    const float highs[] = {2.0f, 3.5f, 4.5f, 5.0f};
    const QString labels[] = {QStringLiteral("Accept"), QStringLiteral("Watch"), QStringLiteral("Act now"),
        QStringLiteral("Stop")};
    const qint32 colours[] = {0x00C000, 0x0080FF, 0x0000FF, 0x000080};
    // Each band starts where the one before it ends, and the last one is stretched to 5 whatever
    // its entry in highs. Three bands give 1 to 2, 2 to 3.5 and 3.5 to 5; four give 1 to 2, 2 to
    // 3.5, 3.5 to 4.5 and 4.5 to 5. The tables hold four entries, so bands must not exceed 4.
    for (int b = 0; b < bands; ++b) {
        ColourBand &band = process.assessments[a].bands[size_t(b)];
        band.low = b == 0 ? 1.0f : highs[b - 1];
        band.high = b == bands - 1 ? 5.0f : highs[b];
        band.label = labels[b];
        band.colour = colours[b];
    }
}

TALLIX_EYES_WINDOW("rirare", "colour-bands-three", assessmentRagging, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    bandedScale(*process, 1, 3);
    auto *window = scene.make<assessmentRagging>(*process, 1);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "colour-bands-four", assessmentRagging, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    // Index 1 belongs to assessment 2, the one that gets four bands and is opened here.
    process->colourBanding[1] = 1;
    bandedScale(*process, 2, 4);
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

TALLIX_EYES_WINDOW("rirare", "background-setting", colourChooser, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    process->backgroundGradient = 1;
    auto *hooks = scene.make<testing::CountingColourHost>();
    // The folder is handed over with a slash at its end, which scene.folder() does not supply.
    hooks->folder = scene.folder() + QLatin1Char('/');
    auto *window = scene.make<colourChooser>(*process, *hooks);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "graph-overlays", overlays, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    // Both halves of the pair are needed for the overlays window to have a grid at all.
    process->plotPairs[0] = 1;
    process->plotPairs[1] = 2;
    // Two red boundaries, one of each direction: the right edge of cell 1 and the top edge of cell
    // 2.
    process->boundaries = {{1, 1, 1, 255}, {2, 0, 0, 255}};
    auto *window = scene.make<overlays>(*process, scene.folder() + QLatin1Char('/'));
    window->show();
    // The popup is not open when the window is shown, so it is handed to the scene under a name of
    // its own.
    scene.addMenu(QStringLiteral("overlay-menu"), window->overlayMenu());
    return window;
});

TALLIX_EYES_WINDOW("rirare", "vote-layout", rubberRectForm, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *window = scene.make<rubberRectForm>(*process);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "graph-properties", xyVoteGraphProperties, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *window = scene.make<xyVoteGraphProperties>(*process, nullptr, 5);
    window->show();
    scene.addMenu(QStringLiteral("graph-font"), window->GraphFontMenu());
    return window;
});

}  // namespace
}  // namespace tallix::rirare
