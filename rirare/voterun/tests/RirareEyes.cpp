// rirare's windows of its start as a presenter meets them: the item list with a loaded process,
// the loading strip and the cover showing the slide's picture.

#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/forms/RirareForms.h"
#include "testing/Pictures.h"
#include "testing/PresenterEyes.h"

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

TALLIX_EYES_WINDOW("rirare", "item-list", xyVote, [](Scene &scene) -> QWidget * {
    auto *process = scene.make<RirareProcess>();
    initNewProcess(*process, NewProcessContext());
    process->listTitle = QStringLiteral("Plant risks");
    const char *texts[] = {"Fire in store", "Late delivery of the replacement pump parts", "Pump failure"};
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.text = QLatin1String(texts[i]);
        item.identifierIndex = i;
        process->items.append(item);
    }
    auto *list = scene.make<xyVote>(*process);
    list->setWindowTitle(QStringLiteral("tallix matrix: risks"));
    list->showRiskList();
    return list;
});

TALLIX_EYES_WINDOW("rirare", "loading-strip", infoForm, [](Scene &scene) -> QWidget * {
    auto *strip = scene.make<infoForm>();
    strip->setCaption(QStringLiteral("Rirare Loading"));
    return strip;
});

TALLIX_EYES_WINDOW("rirare", "background-cover", blankForm, [](Scene &scene) -> QWidget * {
    auto *cover = scene.make<blankForm>();
    cover->setPicture(tallix::testing::codedPicture(800, 600));
    cover->resize(800, 600);
    return cover;
});

}  // namespace
}  // namespace tallix::rirare
