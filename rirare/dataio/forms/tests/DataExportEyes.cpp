// The export dialogs as a presenter meets them: the results export with its options panel and
// the spreadsheet column warning, and the item list export in its two forms.

#include "rirare/dataio/forms/dataExport.h"
#include "rirare/dataio/forms/listExport.h"
#include "rirare/results/Workshop.h"
#include "testing/PresenterEyes.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using tallix::testing::eyes::Scene;
using namespace tallix::rirare;

namespace {

// The process, the votes and the workshop are made through the scene rather than as locals,
// because the returned reference is used by a dialog that outlives this function.
Workshop &sampleWorkshop(Scene &scene)
{
    auto *process = scene.make<RirareProcess>();
    auto *vote = scene.make<VoteData>();
    auto *workshop = scene.make<Workshop>(Workshop{*process, *vote, {}});
    process->processPath = QStringLiteral("/home/presenter/Workshops/Supply chain risks.mtx");
    process->resultsFolder = QStringLiteral("/home/presenter/Workshops/");
    process->box2Caption = QStringLiteral("Notes/comments");
    process->box3Caption = QStringLiteral("Mitigation actions agreed");
    process->useBox3 = 1;
    process->ownerTypes = {{QStringLiteral("Risk owner department"), {}}};
    process->assignedOwnerType = 0;
    process->rootCauseTypes = {{QStringLiteral("Root cause"), {}}};
    process->assignedRootCauseType = 0;
    // The first two names are longer than the fifteen characters the dialogs' check boxes show, so
    // the scene is given the full texts.
    scene.wholeTexts({process->box3Caption, process->ownerTypes[0].name, process->rootCauseTypes[0].name});
    const QString names[] = {QStringLiteral("Likelihood"), QStringLiteral("Impact"),
        QStringLiteral("Time to recover from the event")};
    for (int i = 0; i < 3; ++i) {
        process->assessmentNames[size_t(i)] = names[i];
        process->assessments[size_t(i)].active = true;
        process->assessments[size_t(i)].label = QString::number(i + 1);
    }
    // The other six stay inactive and nameless, but still get their labels 4 to 9, since the
    // dialog lists all nine assessments.
    for (int i = 3; i < 9; ++i)
        process->assessments[size_t(i)].label = QString::number(i + 1);
    const QString texts[] = {QStringLiteral("Supplier fails to deliver the main components on time"),
        QStringLiteral("Currency moves against us"), QStringLiteral("Key staff leave during the project")};
    qint16 n = 1;
    for (const QString &text : texts) {
        RiskItem item;
        item.text = text;
        item.itemNumber = n;
        // Item numbers start at 1 and identifier indexes at 0, so item 1 has index 0.
        item.identifierIndex = qint16(n - 1);
        item.selectedForVoting = true;
        // A recorded vote on the first assessment makes the results export tick the item when it
        // opens.
        item.votedOnAssessment[0] = true;
        process->items << item;
        ++n;
    }
    // One more than the 240 keypads that still fit: with 241 the dialog opens with keypad answers
    // excluded, which the warning scene depends on.
    vote->keypadCount = 241;
    return *workshop;
}

}  // namespace

TALLIX_EYES_WINDOW("rirare", "data-export", dataExport, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<dataExport>(sampleWorkshop(scene));
    // The caption is set from outside, and it also decides which kind of file the button writes.
    dialog->cmd_Export()->setText(QStringLiteral("Export to Excel"));
    dialog->show();
    return dialog;
});

TALLIX_EYES_WINDOW("rirare", "data-export-options-warning", dataExport, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<dataExport>(sampleWorkshop(scene));
    dialog->cmd_Export()->setText(QStringLiteral("Export to Excel"));
    dialog->show();
    dialog->cmd_Options()->click();
    // The box starts ticked because of the 241 keypads, so this click unticks it and brings up the
    // column warning inside the open options panel.
    dialog->CheckExcludeKeypads()->click();
    return dialog;
});

TALLIX_EYES_WINDOW("rirare", "list-export", listExport, [](Scene &scene) -> QWidget * {
    // The empty function is written with its full type because a bare {} cannot be deduced when
    // passed on through make.
    auto *dialog = scene.make<listExport>(sampleWorkshop(scene), std::function<ReferenceSize()>{});
    dialog->show();
    return dialog;
});

TALLIX_EYES_WINDOW("rirare", "list-export-list-form", listExport, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<listExport>(sampleWorkshop(scene), std::function<ReferenceSize()>{});
    dialog->show();
    // Choosing the list form unticks and disables the identifier, owner and sublist boxes, so the
    // picture shows them greyed.
    dialog->Opt_LIText(0)->click();
    return dialog;
});
