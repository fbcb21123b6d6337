// The print manager as a presenter meets it: narrow, and with the averages panel open.

#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/results/Workshop.h"
#include "testing/PresenterEyes.h"

#include <QCheckBox>

using tallix::testing::eyes::Scene;
using namespace tallix::rirare;

namespace {

// Builds the dialog for both windows below. The process, vote data and workshop come from the
// scene instead of being locals, because the dialog is returned and used after this function has
// ended. The process is filled before the dialog is made, as the dialog takes its captions and
// boxes from it when built.
pagewright *printManager(Scene &scene)
{
    auto *process = scene.make<RirareProcess>();
    auto *vote = scene.make<VoteData>();
    auto *workshop = scene.make<Workshop>(Workshop{*process, *vote, {}});
    process->box2Caption = QStringLiteral("Notes/comments:");
    process->box3Caption = QStringLiteral("Mitigation actions agreed:");
    process->useBox3 = 1;
    process->box6Caption = QStringLiteral("Short Description Text:");
    process->ownerTypes = {{QStringLiteral("Risk owner"), {}}};
    process->assignedOwnerType = 0;
    process->rootCauseTypes = {{QStringLiteral("Root cause"), {}}};
    process->assignedRootCauseType = 0;
    const QString names[] = {QStringLiteral("Likelihood"), QStringLiteral("Impact"), QStringLiteral("R&D cost"),
        QStringLiteral("Time to recover from the event")};
    for (int i = 0; i < 4; ++i) {
        process->assessmentNames[size_t(i)] = names[i];
        process->assessments[size_t(i)].active = true;
    }
    process->assessmentNames[9] = QStringLiteral("Multiplot");
    process->multiplotSettings.enabled = true;
    RiskItem item;
    item.text = QStringLiteral("Supplier fails");
    // A stored average above 0 keeps the averages box enabled. Without one the box would be
    // disabled, and the click in the second window below would open nothing.
    item.savedAverage[0] = 3.5f;
    process->items = {item};
    return scene.make<pagewright>(*workshop);
}

}  // namespace

TALLIX_EYES_WINDOW("rirare", "print-manager", pagewright, [](Scene &scene) -> QWidget * {
    pagewright *dialog = printManager(scene);
    dialog->show();
    return dialog;
});

TALLIX_EYES_WINDOW("rirare", "print-manager-averages", pagewright, [](Scene &scene) -> QWidget * {
    pagewright *dialog = printManager(scene);
    dialog->show();
    // Clicked after show, so the panel opens and widens a window that is already on screen.
    dialog->chk_averages()->click();
    return dialog;
});
