// The set-up windows of the risk workshop as a facilitator meets them: the wizard on each page
// (scalar and balance assessments, finish red and green), the categories editor, the category
// selection and the completed-process dialog in its views.

#include "rirare/setup/forms/CategoryForms.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/setup/forms/WorkshopDialogs.h"
#include "rirare/setup/forms/processComplete.h"
#include "rirare/store/NewProcess.h"
#include "testing/PresenterEyes.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

using namespace tallix::rirare;
using tallix::testing::eyes::Scene;

namespace {

// The size has to be settled before the move, which works from the widget's own rectangle.
void centre(QWidget *w)
{
    w->adjustSize();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // In an area of 1920 by 1040 at the origin the centre is (959, 519); a window of 400 by 300
    // has its own at (199, 149), so its corner goes to (760, 370).
    w->move(area.center() - w->rect().center());
    w->show();
}

// Gives the scenes a common start: four items in category 0 and a second category without members.
// The process is made through the scene, and nothing here deletes it.
RirareProcess *newProcess(Scene &scene)
{
    auto *process = scene.make<RirareProcess>();
    // The slash is added because the file path is built by plain joining.
    process->resultsFolder = scene.folder() + QStringLiteral("/");
    process->processPath = process->resultsFolder + QStringLiteral("IM-1.mtx");
    initNewProcess(*process, NewProcessContext{});
    const char *const texts[] = {"Loss of key staff during the busy season", "Budget overrun on the new building",
        "Supplier failure", "Late delivery of the software release to the customer"};
    for (const char *text : texts) {
        RiskItem item;
        item.text = QString::fromLatin1(text);
        // The size before the append is the new item's index, so the member entry below already
        // points to the place the item takes.
        item.identifierIndex = qint16(process->items.size());
        item.identifierLetter = QString(QChar('A' + item.identifierIndex));
        process->categories[0].members.append(item.identifierIndex);
        process->items.append(item);
    }
    Category people;
    people.name = QStringLiteral("People and organisation");
    people.selected = people.shown = true;
    process->categories.append(people);
    return process;
}

// Fill the process before calling this: the wizard is built on it by reference, and the scenes
// make their changes first.
Wizard *newWizard(Scene &scene, RirareProcess *process)
{
    WizardContext context;
    context.installFolder = scene.folder() + QStringLiteral("/");
    return scene.make<Wizard>(*process, context);
}

}  // namespace

// The process keeps the assessments initNewProcess gave it; only the item list is typed over, with
// three lines in place of the four items.
TALLIX_EYES_WINDOW("rirare", "wizard-one-scalar-red", Wizard, [](Scene &scene) -> QWidget * {
    Wizard *w = newWizard(scene, newProcess(scene));
    w->txt_listitems->setPlainText(QStringLiteral("Loss of key staff\nBudget overrun\nSupplier failure"));
    centre(w);
    // The pointer is captured by value, so the page can still use it once this function has
    // returned and its local w is gone.
    scene.addPage(QStringLiteral("assessments"), [w] { w->SSTab1->setCurrentIndex(2); });
    return w;
});

TALLIX_EYES_WINDOW("rirare", "wizard-three-green", Wizard, [](Scene &scene) -> QWidget * {
    RirareProcess *process = newProcess(scene);
    const char *const names[] = {"Likelihood of the risk occurring", "Impact on the project", "Urgency"};
    // Each of the three gets the active flag, a name and five scale points, so none is left half
    // filled in.
    for (int k = 0; k < 3; ++k) {
        process->assessments[size_t(k)].active = true;
        process->assessmentNames[size_t(k)] = QString::fromLatin1(names[k]);
        process->scaleTexts[size_t(k)] = {QStringLiteral("Very low"), QStringLiteral("Low"), QStringLiteral("Medium"),
            QStringLiteral("High"), QStringLiteral("Very high")};
    }
    Wizard *w = newWizard(scene, process);
    centre(w);
    scene.addPage(QStringLiteral("assessments"), [w] { w->SSTab1->setCurrentIndex(2); });
    scene.addPage(QStringLiteral("options"), [w] { w->SSTab1->setCurrentIndex(3); });
    // This page and the next switch only the inner tabs, so they count on the options page before
    // them having brought outer tab 3 to the front.
    scene.addPage(QStringLiteral("options-graphing"), [w] { w->SSTab_Options->setCurrentIndex(1); });
    scene.addPage(QStringLiteral("options-display"), [w] { w->SSTab_Options->setCurrentIndex(2); });
    return w;
});

// The options page of the first `used` assessments (one: the choices it does not allow; two run
// by assessment: the scatter graph in place of the average graph).
namespace {

// Opens on the options tab at once, so the first view needs no page of its own. The names array
// has two entries, so `used` must not be above 2.
Wizard *optionsWizard(Scene &scene, int used, qint16 runByAssessment)
{
    RirareProcess *process = newProcess(scene);
    const char *const names[] = {"Likelihood of the risk occurring", "Impact on the project"};
    for (int k = 0; k < used; ++k) {
        process->assessments[size_t(k)].active = true;
        process->assessmentNames[size_t(k)] = QString::fromLatin1(names[k]);
    }
    process->runByAssessment = runByAssessment;
    // One argument sets both fields: 0 leaves the scatter graph off, 1 turns it on along with
    // running by assessment.
    process->showScatter = runByAssessment;
    Wizard *w = newWizard(scene, process);
    centre(w);
    w->SSTab1->setCurrentIndex(3);
    scene.addPage(QStringLiteral("graphing"), [w] { w->SSTab_Options->setCurrentIndex(1); });
    return w;
}

}  // namespace

// One assessment, not run by assessment, so the scatter graph is off.
TALLIX_EYES_WINDOW("rirare", "wizard-options-one", Wizard,
    [](Scene &scene) -> QWidget * { return optionsWizard(scene, 1, 0); });

// Two assessments with the flag at 1, which turns the scatter graph on.
TALLIX_EYES_WINDOW("rirare", "wizard-options-two-by-assessment", Wizard,
    [](Scene &scene) -> QWidget * { return optionsWizard(scene, 2, 1); });

TALLIX_EYES_WINDOW("rirare", "wizard-balance", Wizard, [](Scene &scene) -> QWidget * {
    RirareProcess *process = newProcess(scene);
    // Only screen 0 is switched to balance voting, and assessment 0 carries its question; both are
    // set before the wizard is built.
    process->screens[0].voteKind = VoteKind::Balance;
    process->screens[0].balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    process->screens[0].balanceRows = 2;
    process->assessmentNames[0] = QStringLiteral("Which of the two risks is worse?");
    Wizard *w = newWizard(scene, process);
    centre(w);
    // The assessments tab is selected directly, as this window has a single view.
    w->SSTab1->setCurrentIndex(2);
    return w;
});

TALLIX_EYES_WINDOW("rirare", "categories-editor", xyVoteCategories, [](Scene &scene) -> QWidget * {
    auto *editor = scene.make<xyVoteCategories>(*newProcess(scene), ReferenceSize());
    // Row 0 is the category that holds the four items; the other one has no members to show.
    editor->List2->setCurrentRow(0);
    centre(editor);
    return editor;
});

// The dialog opens on the two categories of newProcess, with nothing clicked.
TALLIX_EYES_WINDOW("rirare", "select-categories", selectCategories, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<selectCategories>(*newProcess(scene));
    centre(dialog);
    return dialog;
});

TALLIX_EYES_WINDOW("rirare", "process-complete", processComplete, [](Scene &scene) -> QWidget * {
    RirareProcess *process = newProcess(scene);
    // With three active, the which-graph page gets its question as long as runByAssessment is 0;
    // otherwise ShowGraphNow would name a graph to the host and accept the dialog.
    for (int k = 0; k < 3; ++k)
        process->assessments[size_t(k)].active = true;
    // No host is set, so requests from the dialog end in CompleteHost's empty defaults.
    CompleteServices services;
    services.startMode = QStringLiteral("DISPLAY");
    auto *dialog = scene.make<processComplete>(*process, services);
    centre(dialog);
    scene.addPage(QStringLiteral("next-workshop"), [dialog] { dialog->cmd_NextWorkshop_Click(); });
    // Comes after next-workshop on the same dialog, so the workshop part is already open when the
    // question replaces the other buttons.
    scene.addPage(QStringLiteral("which-graph"), [dialog] { dialog->ShowGraphNow(QString()); });
    return dialog;
});

TALLIX_EYES_WINDOW("rirare", "next-workshop", setWorkshop, [](Scene &scene) -> QWidget * {
    RirareProcess *process = newProcess(scene);
    // The texts are passed in ready made, so they need not match the assessments of the process.
    const QStringList texts{QStringLiteral("1: Likelihood of the risk occurring"),
        QStringLiteral("2: Impact on the project"), QStringLiteral("3: Urgency")};
    auto *dialog = scene.make<setWorkshop>(*process, texts);
    centre(dialog);
    return dialog;
});

// One view only: the dialog on a new process, before any button is pressed.
TALLIX_EYES_WINDOW("rirare", "graph-background", frmRirareBgnd, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<frmRirareBgnd>(*newProcess(scene), QString());
    centre(dialog);
    return dialog;
});
