// rirare's start windows as a presenter meets them: the item list, the strips and the cover.

#include "rirare/itemlist/forms/tests/ListHostStub.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/forms/RirareForms.h"
#include "testing/Pictures.h"
#include "testing/PresenterEyes.h"

#include <QMessageBox>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// The list is shown with three items and four registered windows. The process is made and filled
// first, because the list is constructed on it and reads its items when it is filled.
TALLIX_EYES_WINDOW("rirare", "item-list", xyVote, [](Scene &scene) -> QWidget * {
    auto *process = scene.make<RirareProcess>();
    initNewProcess(*process, NewProcessContext());
    process->listTitle = QStringLiteral("Plant risks");
    const char *texts[] = {"Fire in store", "Late delivery of the replacement pump parts", "Pump failure"};
    // An item's index follows its place: 0 for "Fire in store", 2 for "Pump failure". The second
    // text is much longer than the others, so the picture also shows a long line.
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.text = QLatin1String(texts[i]);
        item.identifierIndex = i;
        process->items.append(item);
    }
    // The windows the program registers for the list's buttons (AutoStart, Sifter/Sorter,
    // Assessments, Display Graphs), so that the list shows them as it does on the road.
    const QList<Form> forms{Form::Sifter, Form::ScreenDesigner, Form::AverageGraph, Form::Balance};
    // The handlers are empty because only the registration matters here; a click on one of these
    // buttons would open nothing.
    for (const Form form : forms)
        formRegistry().add(form, [](QWidget *, const QVariantMap &) {});
    // This runs after the builder has returned, so the lambda holds its own copy of the forms. The
    // registry is not part of the scene, and entries left in it would still be there for the next
    // window.
    scene.atEnd([forms] {
        for (const Form form : forms)
            formRegistry().remove(form);
    });
    auto *list = scene.make<xyVote>(*process);
    list->setHost(scene.make<tallix::rirare::testing::ListHostStub>());
    list->setWindowTitle(QStringLiteral("tallix matrix: risks"));
    // The fill comes last, once the host and the title are set.
    list->showRiskList();
    return list;
});

TALLIX_EYES_WINDOW("rirare", "loading-strip", infoForm, [](Scene &scene) -> QWidget * {
    auto *strip = scene.make<infoForm>(*scene.make<FakeInfoNoticeHost>());
    strip->setCaption(QStringLiteral("Rirare Loading"));
    return strip;
});

TALLIX_EYES_WINDOW("rirare", "saving-strip", infoForm, [](Scene &scene) -> QWidget * {
    auto *strip = scene.make<infoForm>(*scene.make<FakeInfoNoticeHost>());
    strip->setCaption(QStringLiteral("Saving..."));
    return strip;
});

TALLIX_EYES_WINDOW("rirare", "font-notice-strip", infoForm, [](Scene &scene) -> QWidget * {
    auto *strip = scene.make<infoForm>(*scene.make<FakeInfoNoticeHost>());
    // The line break makes this the strip with two lines of text; the other two strips have one.
    strip->setCaption(QStringLiteral("Font NoSuchFont is not installed\r\nDefaulting to Arial"));
    return strip;
});

// The one message of a process file that does not load, as the program shows it.
TALLIX_EYES_WINDOW("rirare", "damaged-process-message", QMessageBox, [](Scene &scene) -> QWidget * {
    auto *box = scene.make<QMessageBox>();
    box->setWindowTitle(QStringLiteral("tallix matrix"));
    box->setIcon(QMessageBox::Warning);
    // Empty lines part the three paragraphs: what happened, where and why, and what became of the
    // file.
    box->setText(QStringLiteral("risks.mtx is damaged and was not loaded.\r\n\r\nLine 15: Type mismatch: \"Low\" is not a "
                                "number (in the lines that begin at line 2).\r\n\r\nThe file is left as it is."));
    box->addButton(QMessageBox::Ok);
    return box;
});

TALLIX_EYES_WINDOW("rirare", "background-cover", blankForm, [](Scene &scene) -> QWidget * {
    auto *cover = scene.make<blankForm>(*scene.make<FakeBackgroundCoverHost>());
    // The picture has the same 800 by 600 pixels as the cover, so the two should match one to one.
    cover->setPicture(tallix::testing::codedPicture(800, 600));
    cover->resize(800, 600);
    return cover;
});

}  // namespace
}  // namespace tallix::rirare
