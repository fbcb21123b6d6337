// The windows that correct, clear and filter a workshop's results, as a presenter meets them.

#include "common/Files.h"
#include "formats/GroupFile.h"
#include "rirare/dataio/forms/AboutForm.h"
#include "rirare/dataio/forms/ClearData.h"
#include "rirare/dataio/forms/DataEdit.h"
#include "rirare/dataio/forms/ImportPostal.h"
#include "rirare/dataio/forms/MergedData.h"
#include "rirare/dataio/forms/ResultFilterDialogs.h"
#include "rirare/results/Workshop.h"
#include "testing/PresenterEyes.h"

#include <QCheckBox>

using tallix::testing::eyes::Scene;
using namespace tallix;
using namespace tallix::rirare;

namespace {

// A process with two items on four assessments, one vote in votes.rec, a postal file and two
// groups of an earlier question, in the scene's folder.
Workshop *workshopIn(Scene &scene)
{
    auto *process = scene.make<RirareProcess>();
    auto *vote = scene.make<VoteData>();
    const QString folder = scene.folder() + QLatin1Char('/');
    process->resultsFolder = folder;
    process->processPath = folder + QStringLiteral("risks.mtx");
    vote->votesFileFolder = folder;
    vote->installFolder = folder;
    const QString names[] = {QStringLiteral("Likelihood"),
        QStringLiteral("Impact"),
        QStringLiteral("R&D cost"),
        QStringLiteral("Time to recover from the event")};
    for (int i = 0; i < 4; ++i) {
        process->assessmentNames[size_t(i)] = names[i];
        process->assessments[size_t(i)].active = true;
        process->scaleTexts[size_t(i)] = QStringList(5, QStringLiteral("point"));
    }
    for (qint16 n = 1; n <= 2; ++n) {
        RiskItem item;
        item.itemNumber = n;
        item.identifierIndex = qint16(n - 1);
        item.text
            = n == 1 ? QStringLiteral("Supplier fails") : QStringLiteral("Key staff leave during the merger");
        process->items.append(item);
    }
    writeWholeFile(folder + QStringLiteral("votes.rec"),
        QStringLiteral("\"%1risks.mtx1C1\",5,4,\"1;2;X;5;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n"
                       "\"%1Region.tlx\",2,4,\"1;2;1;2;\",\"10:00:00\",\"18/12/2026\"\r\n")
            .arg(folder));
    writeWholeFile(folder + QStringLiteral("risks.pst"), QStringLiteral("\"risks.mtx1C1\",\"3-XA\"\r\n"));
    writeWholeFile(folder + QStringLiteral("Region.tlx"), QStringLiteral("\"3.0.0\",2\r\n"));
    formats::WriteGroupFile(
        formats::GroupFilePath(folder, QStringLiteral("North")), {QStringLiteral("Region.tlx"), 1, false});
    formats::WriteGroupFile(
        formats::GroupFilePath(folder, QStringLiteral("South")), {QStringLiteral("Region.tlx"), 2, false});
    process->mergedMeetings = {QStringLiteral("Monday.rec"), QStringLiteral("Tuesday.rec")};
    return scene.make<Workshop>(Workshop{*process, *vote, {}});
}

template<class T> QWidget *shown(T *window)
{
    window->show();
    return window;
}

}  // namespace

TALLIX_EYES_WINDOW("rirare", "data-edit", dataEdit,
    [](Scene &scene) -> QWidget * { return shown(scene.make<dataEdit>(*workshopIn(scene))); });

TALLIX_EYES_WINDOW("rirare", "postal-import", importPostal, [](Scene &scene) -> QWidget * {
    Workshop *workshop = workshopIn(scene);
    for (int a = 0; a < 9; ++a)
        workshop->process.assessments[size_t(a)].active = true;
    return shown(scene.make<importPostal>(*workshop, 0));
});

TALLIX_EYES_WINDOW("rirare", "clear-data", clearData, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<clearData>(*workshopIn(scene));
    dialog->show();
    dialog->Check1(0)->click();
    dialog->chk_MakeABackup()->click();
    return dialog;
});

TALLIX_EYES_WINDOW("rirare", "merged-data", mergedData,
    [](Scene &scene) -> QWidget * { return shown(scene.make<mergedData>(workshopIn(scene)->process)); });

TALLIX_EYES_WINDOW("rirare", "subgroup-filter", subgroup,
    [](Scene &scene) -> QWidget * { return shown(scene.make<subgroup>(*workshopIn(scene))); });

TALLIX_EYES_WINDOW("rirare", "demographics-filter", demographics,
    [](Scene &scene) -> QWidget * { return shown(scene.make<demographics>(*workshopIn(scene))); });

TALLIX_EYES_WINDOW("rirare", "about", aboutForm, [](Scene &scene) -> QWidget * {
    return shown(scene.make<aboutForm>(scene.folder() + QLatin1Char('/')));
});

TALLIX_EYES_WINDOW("rirare", "file-information", about_FileInfo, [](Scene &scene) -> QWidget * {
    return shown(scene.make<about_FileInfo>(QStringLiteral("rirare 0.1\npadhost 0.1\nslidehost 0.1\n")));
});
