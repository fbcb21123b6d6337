// deckmaker's window as a presenter meets it while a report deck is built.

#include "deckmaker/forms/DeckMaker.h"
#include "testing/PresenterEyes.h"

#include <QLineEdit>
#include <QProgressBar>

using tallix::testing::eyes::Scene;
using namespace tallix::deckmaker;

TALLIX_EYES_WINDOW("deckmaker", "building", DeckMaker, [](Scene &scene) -> QWidget * {
    auto *form = scene.make<DeckMaker>();
    form->Status()->setText(QStringLiteral("Added Last Risk List Page as Slide No 12"));
    form->cline()->setText(QStringLiteral("/home/presenter/talks/Spring review/risks.mtx"));
    form->ProgressBar1()->setRange(0, 9);
    form->ProgressBar1()->setValue(4);
    form->show();
    return form;
});
