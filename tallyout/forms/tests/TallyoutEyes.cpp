// tallyout's windows as a presenter meets them: the insert options, the progress window, the
// chooser of stored runs (over the progress window, as an insertion shows it) and the chart window
// the slide pictures are drawn on, with its chart.

#include "charts/PresentationColours.h"
#include "formats/TlxFile.h"
#include "tallyout/InsertOptions.h"
#include "tallyout/InsertionResults.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/formPreviousResults.h"
#include "tallyout/forms/frm_Options.h"
#include "testing/PresenterEyes.h"
#include "testing/TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

using tallix::testing::eyes::Scene;
using namespace tallix::tallyout;

TALLIX_EYES_WINDOW("tallyout", "insert-options", frm_Options, [](Scene &scene) -> QWidget * {
    auto *options = scene.make<InsertOptions>();
    auto *form = scene.make<frm_Options>(*options, scene.folder() + QStringLiteral("/tlx.ini"));
    form->insertCharts = [] { };
    form->unloaded = [] { };
    form->Form_Load();
    form->show();
    return form;
});

namespace {

// The progress window as a job shows it at slide 12 of 40, with the job's own words.
FrmStatus *status(Scene &scene, const QString &caption, const QString &text)
{
    auto *s = scene.make<FrmStatus>();
    s->setWindowTitle(caption);
    s->lblStatus()->setText(text);
    s->ProgressBar1()->setMaximum(40);
    s->ProgressBar1()->setValue(12);
    s->show();
    return s;
}

formPreviousResults *chooser(Scene &scene)
{
    auto *form = scene.make<formPreviousResults>();
    form->setRuns({QStringLiteral("Run 3 - 10:00:00 01/03/2026 - 24 keypads"),
        QStringLiteral("Run 2 - 09:30:00 01/03/2026 - 22 keypads"),
        QStringLiteral("Run 1 - 09:00:00 01/03/2026 - 20 keypads")});
    return form;
}

}  // namespace

TALLIX_EYES_WINDOW("tallyout", "inserting-results", FrmStatus, [](Scene &scene) -> QWidget * {
    return status(scene, QStringLiteral("tallix - Inserting Results"), InsertingStatusText(12, 40));
});

TALLIX_EYES_WINDOW("tallyout", "deleting-charts", FrmStatus, [](Scene &scene) -> QWidget * {
    return status(scene, QStringLiteral("tallix - Deleting Charts"), DeletingStatusText(12, 40));
});

TALLIX_EYES_WINDOW("tallyout", "stored-runs", formPreviousResults, [](Scene &scene) -> QWidget * {
    formPreviousResults *form = chooser(scene);
    form->show();
    return form;
});

TALLIX_EYES_WINDOW("tallyout", "stored-runs-while-inserting", formPreviousResults, [](Scene &scene) -> QWidget * {
    FrmStatus *s = status(scene, QStringLiteral("tallix - Inserting Results"), InsertingStatusText(12, 40));
    formPreviousResults *form = chooser(scene);
    form->placeApartFrom(s);
    form->show();
    return form;
});

// The chart window with the chart an insertion pastes: the sample's second vote beside last
// year's meeting, drawn as the job draws it.
TALLIX_EYES_WINDOW("tallyout", "chart-window", FormTChartDisplay, [](Scene &scene) -> QWidget * {
    const QString folder = scene.folder();
    QDirIterator it(tallix::testing::sourceFolder() + QStringLiteral("/samples/reshow"), QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile::copy(f, folder + QLatin1Char('/') + QFileInfo(f).fileName());
    }
    auto *work = scene.make<SlideWork>();
    // As the job starts each slide: the chart colours (here without a presentation's scheme).
    tallix::charts::InitChartColours(tallix::charts::ChartData{work->Vote, work->Run}, false);
    tallix::formats::TlxReadOptions read;
    read.readHistoric = true;
    if (!tallix::formats::ReadVoteDefinition(folder + QStringLiteral("/q2.tlx"), work->Vote, read))
        return nullptr;
    work->Vote.HistoricCount = 1;
    work->Vote.Historic.Sources = {{QStringLiteral("lastyear.rec"), QStringLiteral("q2"),
        QStringLiteral("05/12/2025"), QStringLiteral("14:10:00"), QStringLiteral("Last year"), 12632256}};
    const StoredRuns runs = ListStoredRuns(folder, work->Vote, QStringLiteral("q2.tlx"));
    auto *w = scene.make<FormTChartDisplay>();
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    w->setGeometry(s.width() / 10, s.height() / 10, s.width() * 3 / 4, s.height() * 3 / 4);
    w->setAnimationInterval(0);
    if (!w->DrawResults(*work, runs, 1, folder, nullptr))
        return nullptr;
    w->show();
    return w;
});
