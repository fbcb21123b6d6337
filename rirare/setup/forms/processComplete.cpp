/*
 * Turns each choice made after a finished vote into a call on the host or a change to the process
 * held by reference. Bank, Delete and the graph choice go through CompleteHost and then accept the
 * dialog. A further workshop takes two steps: cmd_NextWorkshop_Click fills and reveals
 * workshopPart, then cmd_Start_Click reads the ticks and the starting assessment back from it, so
 * the first must run before the second has rows to read.
 */
#include "rirare/setup/forms/processComplete.h"

#include "common/Prompt.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/setup/CategoryRules.h"
#include "rirare/store/MtxCodec.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// The stand-by host lets m_host be a reference in every case, so the handlers call it without a
// null test.
CompleteHost &noProgram()
{
    // Static, because dialogs keep a reference to it after this call returns.
    static CompleteHost none;
    return none;
}

}  // namespace

// m_host reads m_services, not the moved-from parameter; this works because the header declares
// m_services before m_host. The process, and a host if given, must outlive the dialog.
processComplete::processComplete(RirareProcess &process, CompleteServices services, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_services(std::move(services))
    , m_host(m_services.host ? *m_services.host : noProgram())
{
    setObjectName(QStringLiteral("processComplete"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(kMatrixTitle);
    auto *layout = new QVBoxLayout(this);
    // With a fixed size constraint the window follows its size hint, growing when workshopPart is
    // shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = new QLabel(
        QStringLiteral("Data has already been collected and the process completed. Would you like to:"), this);
    layout->addWidget(Label1);
    auto *row = new QHBoxLayout;
    cmd_NextWorkshop = new QPushButton(QStringLiteral("&Next Workshop"), this);
    Cmd_Bank = new QPushButton(QStringLiteral("&Bank"), this);
    Cmd_Delete = new QPushButton(QStringLiteral("&Delete"), this);
    cmd_WhichGraphRirare = new QPushButton(QStringLiteral("Show &Rirare"), this);
    cmd_WhichGraphAverage = new QPushButton(QStringLiteral("Show &Average Graph"), this);
    Cmd_ShowMatix = new QPushButton(QStringLiteral("Show &Graph"), this);
    Cmd_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton *b :
        {cmd_NextWorkshop, Cmd_Bank, Cmd_Delete, cmd_WhichGraphRirare, cmd_WhichGraphAverage, Cmd_ShowMatix, Cmd_Cancel}) {
        // Otherwise a focused button would take over Enter from cmd_Start, the default.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    cmd_WhichGraphRirare->hide();
    cmd_WhichGraphAverage->hide();

    workshopPart = new QWidget(this);
    auto *grid = new QGridLayout(workshopPart);
    grid->setContentsMargins(0, 0, 0, 0);
    listVotingOrder = new QListWidget(workshopPart);
    grid->addWidget(listVotingOrder, 0, 0, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Start from assessment:"), workshopPart), 0, 1);
    combo_StartAss = new QComboBox(workshopPart);
    grid->addWidget(combo_StartAss, 1, 1);
    cmd_Start = new QPushButton(QStringLiteral("&Start"), workshopPart);
    cmd_Start->setDefault(true);
    grid->addWidget(cmd_Start, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(workshopPart);
    workshopPart->hide();

    // Upper-cased first, so "Display" counts as well; Show Graph and Cancel are shown one in place
    // of the other.
    const bool display = m_services.startMode.toUpper() == QLatin1String("DISPLAY");
    Cmd_ShowMatix->setVisible(display);
    Cmd_Cancel->setVisible(!display);

    connect(cmd_NextWorkshop, &QPushButton::clicked, this, &processComplete::cmd_NextWorkshop_Click);
    connect(cmd_Start, &QPushButton::clicked, this, &processComplete::cmd_Start_Click);
    connect(Cmd_Bank, &QPushButton::clicked, this, [this] {
        m_host.bankData();
        accept();
    });
    connect(Cmd_Delete, &QPushButton::clicked, this, [this] {
        // Hidden first, so that this dialog does not stay on screen while the host's own modal one
        // is open.
        hide();
        m_host.clearData();
        accept();
    });
    connect(Cmd_ShowMatix, &QPushButton::clicked, this, [this] { ShowGraphNow(QString()); });
    connect(cmd_WhichGraphRirare, &QPushButton::clicked, this, [this] { ShowGraphNow(QStringLiteral("Rirare")); });
    connect(cmd_WhichGraphAverage, &QPushButton::clicked, this, [this] { ShowGraphNow(QStringLiteral("Average")); });
    connect(Cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The list and the combo are filled in the same pass, so row i in both is assessment i;
// cmd_Start_Click relies on that.
void processComplete::cmd_NextWorkshop_Click()
{
    workshopPart->show();
    // A second press would refill the list and lose the ticks made so far.
    cmd_NextWorkshop->setEnabled(false);
    combo_StartAss->clear();
    listVotingOrder->clear();
    for (int i = 0; i < 9; ++i) {
        const AssessmentDef &a = m_process.assessments[size_t(i)];
        const QString text = a.label + QStringLiteral(": ") + expandLookUps(m_process, m_process.assessmentNames[size_t(i)]);
        auto *item = new QListWidgetItem(text, listVotingOrder);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(a.active ? Qt::Checked : Qt::Unchecked);
        combo_StartAss->addItem(text);
    }
    combo_StartAss->setCurrentIndex(preselectedStartAssessment(m_process));
}

void processComplete::cmd_Start_Click()
{
    // The host call and the ticks come before both checks below, so they also take effect on a
    // press that ends in a return, and are repeated on the next.
    m_host.reorderAlphabetical();
    QList<bool> ticks;
    for (int i = 0; i < listVotingOrder->count(); ++i)
        ticks.append(listVotingOrder->item(i)->checkState() == Qt::Checked);
    applyWorkshopAssessments(m_process, ticks);
    // With no starting assessment chosen the dialog just stays open.
    if (combo_StartAss->currentIndex() < 0)
        return;
    // The voted marks stay: on the assessments voted already the run would find nothing.
    if (!workshopHasVotes(m_process, combo_StartAss->currentIndex())) {
        prompt().msgBox(nothingToVoteMessage(), Msg::OkOnly | Msg::Information, kMatrixTitle);
        return;
    }
    // A failed log write is reported, but the dialog is accepted all the same.
    const FileResult written = restartFromAssessment(m_process, combo_StartAss->currentIndex());
    if (!written)
        prompt().msgBox(QStringLiteral("The progress log could not be written: ") + written.error,
            Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
    accept();
}

// An empty whichGraph means that no choice has been made yet; the two buttons shown below call
// back with a name.
void processComplete::ShowGraphNow(const QString &whichGraph)
{
    int enabled = 0;
    for (int i = 0; i < 9; ++i)
        enabled += m_process.assessments[size_t(i)].active ? 1 : 0;
    if (whichGraph.isEmpty() && enabled >= 2 && m_process.runByAssessment == 0) {
        Label1->setText(QStringLiteral("Would you like to show the Rirare or the Average Graph?"));
        for (QPushButton *b : {Cmd_Bank, Cmd_Cancel, Cmd_Delete, cmd_NextWorkshop})
            b->hide();
        cmd_WhichGraphRirare->show();
        cmd_WhichGraphAverage->show();
        return;
    }
    // One active assessment gives "Average" even when run by assessment; three run by assessment
    // give "Rirare". In the remaining cases the name passed in decides, "Average" unless it is
    // "Rirare".
    const bool matrix = whichGraph == QLatin1String("Rirare") || (m_process.runByAssessment != 0 && enabled != 1);
    m_host.showGraph(matrix ? QStringLiteral("Rirare") : QStringLiteral("Average"));
    accept();
}

}  // namespace tallix::rirare
