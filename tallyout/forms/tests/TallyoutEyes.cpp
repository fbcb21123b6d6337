// tallyout's windows as a presenter meets them: the insert options, the progress window, the
// chooser of stored runs (over the progress window, as an insertion shows it) and the chart window
// the slide pictures are drawn on.

#include "tallyout/InsertOptions.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/formPreviousResults.h"
#include "tallyout/forms/frm_Options.h"
#include "testing/PresenterEyes.h"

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

FrmStatus *status(Scene &scene, const QString &caption)
{
    auto *s = scene.make<FrmStatus>();
    s->setWindowTitle(caption);
    s->lblStatus()->setText(QStringLiteral("Inserting charts on slide 12 of 40"));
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
    return status(scene, QStringLiteral("tallix - Inserting Results"));
});

TALLIX_EYES_WINDOW("tallyout", "deleting-charts", FrmStatus, [](Scene &scene) -> QWidget * {
    return status(scene, QStringLiteral("tallix - Deleting Charts"));
});

TALLIX_EYES_WINDOW("tallyout", "stored-runs", formPreviousResults, [](Scene &scene) -> QWidget * {
    formPreviousResults *form = chooser(scene);
    form->show();
    return form;
});

TALLIX_EYES_WINDOW("tallyout", "stored-runs-while-inserting", formPreviousResults, [](Scene &scene) -> QWidget * {
    FrmStatus *s = status(scene, QStringLiteral("tallix - Inserting Results"));
    formPreviousResults *form = chooser(scene);
    form->placeApartFrom(s);
    form->show();
    return form;
});

TALLIX_EYES_WINDOW("tallyout", "chart-window", FormTChartDisplay, [](Scene &scene) -> QWidget * {
    auto *w = scene.make<FormTChartDisplay>();
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    w->setGeometry(s.width() / 10, s.height() / 10, s.width() * 3 / 4, s.height() * 3 / 4);
    w->show();
    return w;
});
