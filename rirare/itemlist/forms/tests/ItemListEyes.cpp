// The item list's dialogs as a presenter meets them: the list item editor in both modes (the
// edit mode with every box and its owners) and the zoom text editor, plus the list's row menu.

#include "rirare/itemlist/ListSession.h"
#include "rirare/itemlist/forms/Frm_TextEdit.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/store/NewProcess.h"
#include "testing/PresenterEyes.h"

#include <QMenu>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// A new process with two items, the first with owners, and every box in use.
Workshop *workshopIn(Scene &scene)
{
    auto *process = scene.make<RirareProcess>();
    initNewProcess(*process, NewProcessContext());
    process->useBox3 = process->useBox4 = process->useBox5 = 1;
    process->ownerTypes[0].entries = {QStringLiteral("Operations manager"), QStringLiteral("Site engineer")};
    for (qint16 i = 0; i < 2; ++i) {
        RiskItem item;
        item.text = i ? QStringLiteral("Late delivery of the replacement pump parts") : QStringLiteral("Fire in store");
        item.identifierIndex = i;
        item.itemNumber = qint16(i + 1);
        process->items.append(item);
    }
    process->items[0].owners = {QStringLiteral("Site engineer")};
    auto *vote = scene.make<VoteData>();
    return scene.make<Workshop>(Workshop{*process, *vote, {}});
}

TALLIX_EYES_WINDOW("rirare", "list-item-editor-insert", ListItemEditor, [](Scene &scene) -> QWidget * {
    Workshop *workshop = workshopIn(scene);
    auto *session = scene.make<ListSession>();
    return scene.make<ListItemEditor>(EditorMode::Insert, *workshop, *session, QFont());
});

TALLIX_EYES_WINDOW("rirare", "list-item-editor-edit", ListItemEditor, [](Scene &scene) -> QWidget * {
    Workshop *workshop = workshopIn(scene);
    auto *session = scene.make<ListSession>();
    session->editItemIndex = 0;
    return scene.make<ListItemEditor>(EditorMode::Edit, *workshop, *session, QFont());
});

TALLIX_EYES_WINDOW("rirare", "zoom-text-editor", Frm_TextEdit, [](Scene &scene) -> QWidget * {
    Workshop *workshop = workshopIn(scene);
    auto *session = scene.make<ListSession>();
    session->editItemIndex = 1;
    auto *editor = scene.make<ListItemEditor>(EditorMode::Edit, *workshop, *session, QFont());
    auto *zoom = scene.make<Frm_TextEdit>(workshop->process, QFont());
    zoom->SetUp(editor, 1, editor->boxText(1));
    zoom->setWindowTitle(QStringLiteral("List display text:"));
    return zoom;
});

TALLIX_EYES_WINDOW("rirare", "item-list-row-menu", xyVote, [](Scene &scene) -> QWidget * {
    Workshop *workshop = workshopIn(scene);
    workshop->process.assessments[0].active = true;
    workshop->process.assessmentNames[0] = QStringLiteral("Likelihood of the event in the next year");
    auto *list = scene.make<xyVote>(workshop->process);
    list->setWorkshop(workshop);
    list->setWindowTitle(QStringLiteral("tallix matrix: risks"));
    list->showRiskList();
    list->setReorderList();
    scene.addMenu(QStringLiteral("row menu"), list->list1menu());
    return list;
});

// The list's menu bar with every command offered, and the popup menus of its graph and
// assessment buttons.
TALLIX_EYES_WINDOW("rirare", "item-list-menus", xyVote, [](Scene &scene) -> QWidget * {
    Workshop *workshop = workshopIn(scene);
    RirareProcess &process = workshop->process;
    for (int a : {0, 2}) {
        process.assessments[size_t(a)].active = true;
        process.screens[size_t(a)].voteKind = a == 2 ? VoteKind::Sifter : VoteKind::Scale;
    }
    process.assessmentNames[0] = QStringLiteral("Likelihood of the event in the next year");
    process.assessmentNames[2] = QStringLiteral("Impact");
    process.multiplotSettings.enabled = true;
    auto *list = scene.make<xyVote>(process);
    list->setWorkshop(workshop);
    list->setWindowTitle(QStringLiteral("tallix matrix: risks"));
    list->setInstallFolder(QStringLiteral("/nonexistent/"));
    list->showRiskList();
    scene.addMenu(QStringLiteral("graph menu"), list->xyvoteGraphMenu());
    scene.addMenu(QStringLiteral("assessment menu"), list->xyVotePopupMenu());
    return list;
});

// The list as F3 leaves it: diversities in the cells and the red "Diversity" legend on its own
// line above the buttons.
TALLIX_EYES_WINDOW("rirare", "item-list-diversity", xyVote, [](Scene &scene) -> QWidget * {
    Workshop *workshop = workshopIn(scene);
    RirareProcess &process = workshop->process;
    process.assessments[0].active = true;
    process.assessmentNames[0] = QStringLiteral("Likelihood");
    for (RiskItem &item : process.items) {
        item.savedAverage[0] = 2.5f;
        item.diversity[0] = 0.456f;
    }
    auto *list = scene.make<xyVote>(process);
    list->setWorkshop(workshop);
    list->setWindowTitle(QStringLiteral("tallix matrix: risks"));
    list->showRiskList();
    list->listDiversity_Click();
    return list;
});

}  // namespace
}  // namespace tallix::rirare
