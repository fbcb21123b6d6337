// The balance window as a presenter meets it: the results with the button row and the item list
// shown, and the window that chooses the items to revote against.

#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/specialvotes/forms/xyVoteBalanceRevote.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "testing/PresenterEyes.h"

#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// Builds a three-item process with recorded votes in a temporary folder. The objects are made
// through the scene instead of as locals because the Workshop refers to the process and the votes,
// and the windows still use them after this function has returned.
Workshop *balanceScene(Scene &scene)
{
    auto *dir = scene.make<QTemporaryDir>();
    auto *p = scene.make<RirareProcess>();
    // The colours, fonts and background a new process has.
    initNewProcess(*p, NewProcessContext());
    auto *vote = scene.make<VoteData>();
    // The slash belongs to the folder because file names are appended to it directly.
    const QString folder = dir->path() + QLatin1Char('/');
    p->resultsFolder = folder;
    // The votes.rec lines below begin with this same path, so the two must be changed together.
    p->processPath = folder + QStringLiteral("meeting.mtx");
    vote->votesFileFolder = folder;
    vote->votesFileMigrated = true;
    vote->keypadCount = 2;
    vote->keypadFilter = {1, 1, 1};
    const char *texts[] = {"Loss of the key supplier during the winter months", "Flooding of the lower car park",
        "A new competitor entering the regional market"};
    for (int i = 0; i < 3; ++i) {
        RiskItem item;
        item.identifierIndex = qint16(i);
        item.identifierLetter = identifierLetters(qint16(i));
        item.itemNumber = qint16(i);
        item.text = QLatin1String(texts[i]);
        item.selectedForVoting = true;
        p->items << item;
        if (!p->categories.isEmpty())
            p->categories[0].members.append(qint16(i));
    }
    AssessmentScreen &s = p->screens[0];
    s.voteKind = VoteKind::Balance;
    // Three rows of three numbers: the key for the first item shown, the key for the second, and
    // the weight. With the row 7, 9, 3, key 7 gives the first item 3 points and key 9 gives them
    // to the second.
    s.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    s.balanceRows = 3;
    s.balancePrompt = QStringLiteral("Which of the two is the greater risk?");
    QFile file(folder + QStringLiteral("votes.rec"));
    if (file.open(QIODevice::WriteOnly)) {
        // Two answers a line, one per keypad. In pair 000-001 the 7 gives A 3 points and the 3
        // gives B 1 point. Over the three lines C gets 8 points, A and B 3 each.
        for (const char *line : {"PCA000P001C0\",6,2,\"7;3;\"", "PCA000P002C0\",6,2,\"9;9;\"",
                 "PCA001P002C0\",6,2,\"4;6;\""})
            file.write("\"" + folder.toUtf8() + "meeting.mtx" + line + ",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n");
    }
    return scene.make<Workshop>(Workshop{*p, *vote, {}});
}

TALLIX_EYES_WINDOW("rirare", "balance-results", xyVoteBalance, [](Scene &scene) -> QWidget * {
    Workshop *shop = balanceScene(scene);
    auto *host = scene.make<FakeBalanceHost>();
    host->onListWindowGeometry = [] { return QGuiApplication::primaryScreen()->availableGeometry(); };
    auto *w = scene.make<xyVoteBalance>(*shop, *host);
    w->setWhichCriteria(QStringLiteral("0"));
    w->show();
    w->menuDisplayOrder_Click(0);
    w->showButtons();
    w->showList();
    // One item's distribution, as its letter key opens it.
    scene.addPage(QStringLiteral("distribution"), [w] {
        // The row is made current first because openDistribution is not told which item to show.
        w->List1()->setCurrentRow(1);
        w->openDistribution();
    });
    return w;
});

TALLIX_EYES_WINDOW("rirare", "balance-revote", xyVoteBalanceRevote, [](Scene &scene) -> QWidget * {
    Workshop *shop = balanceScene(scene);
    auto *w = scene.make<xyVoteBalanceRevote>(shop->process, 0, QStringLiteral("A: ") + shop->process.items[0].text);
    w->show();
    return w;
});

}  // namespace
}  // namespace tallix::rirare
