// The run's notices and the new-item vote as a presenter meets them: the Waiting for... strip
// over the votes-cast box, the key list in a vote and on a graph, the items not voted on, and
// the two windows of a new-item vote.

#include "rirare/specialvotes/forms/formHelp.h"
#include "rirare/specialvotes/forms/keypadsNotVoted.h"
#include "rirare/specialvotes/forms/newItemsForm.h"
#include "rirare/specialvotes/forms/notesForm.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// Builds a process with two active assessments and four items, of which all but the first are new.
// The active assessments sit at positions 2 and 6, so a window that assumed they start at 0 or
// follow each other would show it. The process is made through the scene because the windows go on
// using it after the function that builds them has returned.
RirareProcess *workshop(Scene &scene)
{
    auto *p = scene.make<RirareProcess>();
    const char *names[] = {"Likelihood of the event within the next twelve months", "Impact on operations"};
    for (int a = 0; a < 2; ++a) {
        p->assessments[size_t(a * 4 + 2)].active = true;
        p->assessmentNames[size_t(a * 4 + 2)] = QLatin1String(names[a]);
        // Assessment numbers on screen start at 1, so positions 2 and 6 are given as A3 and A7.
        scene.wholeTexts({QStringLiteral("A%1: %2").arg(a * 4 + 3).arg(QLatin1String(names[a]))});
    }
    const char *texts[] = {"Fire in the main store", "Late delivery of the replacement pump parts",
        "Loss of the key supplier during the winter months", "Flooding of the lower car park"};
    for (int i = 0; i < 4; ++i) {
        RiskItem item;
        item.identifierIndex = qint16(i);
        item.itemNumber = qint16(i + 1);
        item.text = QLatin1String(texts[i]);
        item.selectedForVoting = true;
        item.isNew = i >= 1;
        p->items << item;
    }
    return p;
}

void centre(QWidget *w)
{
    // The size has to be settled first, since the move is worked out from the window's middle.
    w->adjustSize();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    w->move(area.center() - w->rect().center());
}

TALLIX_EYES_WINDOW("rirare", "waiting-for", keypadsNotVoted, [](Scene &scene) -> QWidget * {
    auto *vote = scene.make<VoteData>();
    vote->keypadCount = 60;
    vote->liveVotes.clear();
    // Sizes the vote arrays from keypadCount, so it must come after that is set and before the
    // loop writes by index.
    vote->SizeKeypadArrays();
    vote->activeKeypads.clear();
    for (int k = 1; k <= 60; ++k) {
        vote->activeKeypads << QString::number(k);
        vote->portKeypadRecords << QStringLiteral("%1,0,0").arg(k);
        // Every third keypad has not answered: 3, 6 and so on up to 60, which leaves 20 for the
        // strip to name.
        vote->liveVotes[k - 1] = k % 3 == 0 ? -1 : 1;
    }
    auto *votesCast = scene.make<QWidget>();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Stands in for the votes-cast box near the bottom of the screen. It is not shown; the strip
    // takes its place from it.
    votesCast->setGeometry(area.center().x() - 100, area.bottom() - 150, 200, 80);
    auto *strip = scene.make<keypadsNotVoted>(*vote, votesCast);
    // The scene made the strip, so closing it must not delete it as well.
    strip->setAttribute(Qt::WA_DeleteOnClose, false);
    strip->show();
    strip->Form_Load();
    // Without this a later tick could change the strip while it is being looked at.
    strip->Timer1()->stop();
    return strip;
});

TALLIX_EYES_WINDOW("rirare", "vote-keys", formHelp, [](Scene &scene) -> QWidget * {
    // The first argument chooses the key list: true for the keys in a vote, false for those on a
    // graph.
    auto *help = scene.make<formHelp>(true, false);
    help->Form_Load();
    centre(help);
    help->show();
    return help;
});

TALLIX_EYES_WINDOW("rirare", "graph-keys", formHelp, [](Scene &scene) -> QWidget * {
    auto *help = scene.make<formHelp>(false, false);
    help->Form_Load();
    centre(help);
    help->show();
    return help;
});

TALLIX_EYES_WINDOW("rirare", "items-not-voted", notesForm, [](Scene &scene) -> QWidget * {
    auto *notes = scene.make<notesForm>(*workshop(scene));
    centre(notes);
    notes->show();
    return notes;
});

TALLIX_EYES_WINDOW("rirare", "vote-new-items", newItemsForm, [](Scene &scene) -> QWidget * {
    RirareProcess *p = workshop(scene);
    auto *form = scene.make<newItemsForm>(*p, *scene.make<VoteData>(), *scene.make<FakeNewItemsHost>());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    centre(form);
    form->show();
    return form;
});

TALLIX_EYES_WINDOW("rirare", "new-items-start", newItemsStartFrom, [](Scene &scene) -> QWidget * {
    RirareProcess *p = workshop(scene);
    // The window takes the number by reference, so it cannot be a local of this function.
    auto *startItem = scene.make<qint16>(qint16(0));
    auto *form = scene.make<newItemsStartFrom>(*p, *startItem);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    centre(form);
    form->show();
    return form;
});

}  // namespace
}  // namespace tallix::rirare
