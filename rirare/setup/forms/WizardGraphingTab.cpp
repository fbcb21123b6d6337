/*
 * Builds the Graphing tab's check boxes and option groups and fills them from the process. A
 * change to a box or option goes straight into the process field it was wired to, so there is no
 * save step here. fillGraphing also fits the tab to the run: scatter graphs belong to a run by
 * assessment, average graphs to a run by item list, and the matrix graphs need two used
 * assessments. The controls exist only after buildGraphingTab.
 */
#include "rirare/setup/forms/WizardGraphingTab.h"

#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/setup/forms/WizardControls.h"
#include "rirare/setup/forms/WizardPageHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tallix::rirare {

using namespace wizardparts;

WizardGraphingTab::WizardGraphingTab(WizardPageHost &host)
    : m_host(host)
    , m_process(host.process())
{
}

QWidget *WizardGraphingTab::buildGraphingTab()
{
    QWidget *const window = m_host.wizardWindow();
    auto *graphing = new QWidget;
    auto *gl = new QGridLayout(graphing);
    // Wires a box to its process field as 1 or 0. The handler keeps a reference to the field
    // rather than a copy, so the process must live as long as the connection.
    const auto store = [window](QCheckBox *box, qint16 &setting) {
        QObject::connect(box, &QCheckBox::toggled, window, [&setting](bool on) { setting = on ? 1 : 0; });
    };

    auto *distribution = new QGroupBox(QStringLiteral("Distribution Graph Display"), graphing);
    auto *dl = new QVBoxLayout(distribution);
    runByShowBarGraph = new QCheckBox(QStringLiteral("Display Distribution Graph after each vote"), distribution);
    dl->addWidget(runByShowBarGraph);
    store(runByShowBarGraph, m_process.showBarGraph);
    gl->addWidget(distribution, 0, 0, 1, 2);

    frameScatter = new QGroupBox(QStringLiteral("Scatter Graph Display"), graphing);
    auto *sl = new QVBoxLayout(frameScatter);
    runByShowScatter = new QCheckBox(QStringLiteral("Scatter graph after each pair of assessment votes"), frameScatter);
    sl->addWidget(runByShowScatter);
    store(runByShowScatter, m_process.showScatter);
    runByShowScatterOption = optionGroup({QStringLiteral("Most recent 2 assessments (1 pair) excluding C of I"),
                                             QStringLiteral("Cumulative assessments     (Multi pair)  excluding C of I")},
        sl, frameScatter, m_process.scatterDisplayOption);
    lbl_Scatter = new QLabel(QStringLiteral("Not available when running by item list"), frameScatter);
    sl->addWidget(lbl_Scatter);
    gl->addWidget(frameScatter, 1, 0, 1, 2);

    frameAverage = new QGroupBox(QStringLiteral("Average graph Display"), graphing);
    auto *al = new QVBoxLayout(frameAverage);
    frameAverageAfter = new QGroupBox(QStringLiteral("At end of list after..."), frameAverage);
    auto *afterLayout = new QVBoxLayout(frameAverageAfter);
    for (int k = 0; k < 9; ++k) {
        QCheckBox *box = new QCheckBox(QStringLiteral("Assessment %1").arg(k + 1), frameAverageAfter);
        runByShowAverages[size_t(k)] = box;
        afterLayout->addWidget(box);
        store(box, m_process.showAveragesAfter[size_t(k)]);
    }
    al->addWidget(frameAverageAfter);
    runByShowAveragesEnd = new QCheckBox(QStringLiteral("Show average graph at end of voting for ALL assessments"), frameAverage);
    // Ticked before store connects the handler, so this starting tick does not reach the process;
    // fillGraphing later sets the stored value.
    runByShowAveragesEnd->setChecked(true);
    al->addWidget(runByShowAveragesEnd);
    store(runByShowAveragesEnd, m_process.showAveragesAtEnd);
    frameAverageOrder = new QGroupBox(QStringLiteral("Order..."), frameAverage);
    auto *ol = new QHBoxLayout(frameAverageOrder);
    averageDisplayOption = optionGroup({QStringLiteral("Hi->Lo"), QStringLiteral("Lo->Hi"), QStringLiteral("Alpha")}, ol,
        frameAverageOrder, m_process.averageOrder);
    frameAverageOrder->setVisible(false);
    al->addWidget(frameAverageOrder);
    lbl_average = new QLabel(QStringLiteral("Not available when running by assessment"), frameAverage);
    al->addWidget(lbl_average);
    al->addStretch(1);
    gl->addWidget(frameAverage, 2, 0);

    frameRirare = new QGroupBox(QStringLiteral("Rirare Graph Display"), graphing);
    auto *ml = new QVBoxLayout(frameRirare);
    frameRirareAfter = new QGroupBox(QStringLiteral("Display after..."), frameRirare);
    auto *rirareAfter = new QVBoxLayout(frameRirareAfter);
    // Box i stands for the graph after assessment i + 1, as a matrix needs two assessments: i = 1
    // reads Assessment 2, i = 8 reads Assessment 9 and i = 9 is the end of voting. Element 0 stays
    // null, so loops over the array have to start at 1.
    for (int i = 1; i <= 9; ++i) {
        QCheckBox *box = new QCheckBox(
            i < 9 ? QStringLiteral("Assessment %1").arg(i + 1) : QStringLiteral("At end of voting"), frameRirareAfter);
        runByShowRirare[size_t(i)] = box;
        rirareAfter->addWidget(box);
        store(box, m_process.showRirareAfter[size_t(i)]);
    }
    ml->addWidget(frameRirareAfter);
    lbl_rirare = wrapped(QStringLiteral("Not available when less than two active assessments"), frameRirare);
    ml->addWidget(lbl_rirare);
    ml->addStretch(1);
    gl->addWidget(frameRirare, 2, 1);
    gl->setRowStretch(3, 1);
    return graphing;
}

void WizardGraphingTab::fillGraphing(int used, bool byList)
{
    const RirareProcess &p = m_process;
    runByShowBarGraph->setChecked(p.showBarGraph != 0);
    runByShowScatter->setChecked(p.showScatter != 0);
    selectButton(runByShowScatterOption, p.scatterDisplayOption != 0 ? 1 : 0);
    // With used at 1 or 0 the frame is greyed and its boxes hidden, leaving the label to say why.
    const bool matrix = used >= 2;
    frameRirare->setEnabled(matrix);
    frameRirareAfter->setVisible(matrix);
    lbl_rirare->setVisible(!matrix);
    for (int i = 1; i <= 9; ++i)
        runByShowRirare[size_t(i)]->setChecked(p.showRirareAfter[size_t(i)] != 0);
    // The average boxes show what is stored, so what the page shows is what is saved.
    for (int k = 0; k < 9; ++k)
        runByShowAverages[size_t(k)]->setChecked(p.showAveragesAfter[size_t(k)] != 0);
    // Setting a box runs its store handler only when the tick changes, and what it writes back is
    // the same on or off state just read.
    runByShowAveragesEnd->setChecked(p.showAveragesAtEnd != 0);
    // byList switches the two frames in opposite directions: true greys the scatter frame and
    // shows its label, false does the same to the average frame.
    frameScatter->setEnabled(!byList);
    lbl_Scatter->setVisible(byList);
    runByShowScatter->setVisible(!byList);
    for (QAbstractButton *b : runByShowScatterOption->buttons())
        b->setVisible(!byList);
    // Enabling the frame does not enable boxes that were disabled one by one, so those turned off
    // for unused or balance assessments stay off.
    frameAverage->setEnabled(byList);
    lbl_average->setVisible(!byList);
    frameAverageAfter->setVisible(byList);
    runByShowAveragesEnd->setVisible(byList);
    frameAverageOrder->setVisible(false);
}


}  // namespace tallix::rirare
