/*
 * Lets the user choose which results of the workshop to clear and passes the choice on as one
 * ClearChoice. On loading, only the kinds of data that were found can be ticked. Ticking live data
 * opens the options and the warning, and the backup and graph options then decide the warning's
 * wording. Nothing is cleared before OK, which reads the boxes, hides the dialog, runs the
 * clearing and then accepts.
 */
#include "rirare/dataio/forms/ClearData.h"

#include "rirare/dataio/DataClearing.h"
#include "rirare/results/Workshop.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

QCheckBox *clearCheck(const QString &name, const QString &caption, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

}  // namespace

clearData::clearData(Workshop &workshop, QWidget *parent)
    : QDialog(parent)
    , m_workshop(workshop)
{
    setObjectName(QStringLiteral("clearData"));
    setWindowTitle(kMatrixTitle);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_frame = new QGroupBox(QStringLiteral("Select data to clear"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_check[0] = clearCheck(QStringLiteral("Check1_0"), QStringLiteral("&Live data"), false, m_frame);
    m_check[1] = clearCheck(QStringLiteral("Check1_1"), QStringLiteral("&Postal data"), false, m_frame);
    auto *data = new QVBoxLayout(m_frame);
    data->addWidget(m_check[0]);
    data->addWidget(m_check[1]);

    m_options = new QGroupBox(QStringLiteral("Options"), this);
    m_options->setObjectName(QStringLiteral("Frame_Options"));
    m_graphs
        = clearCheck(QStringLiteral("chk_ClearGraphs"), QStringLiteral("Delete &Graphs"), true, m_options);
    m_backup
        = clearCheck(QStringLiteral("chk_MakeABackup"), QStringLiteral("&Backup Live Data"), true, m_options);
    m_activate = clearCheck(
        QStringLiteral("chk_ActivateAll"), QStringLiteral("&Activate all items"), true, m_options);
    auto *options = new QVBoxLayout(m_options);
    options->addWidget(m_graphs);
    options->addWidget(m_backup);
    options->addWidget(m_activate);
    m_options->setEnabled(false);
    // A box disabled by its own call stays disabled when its group is enabled again. Check1_Click
    // therefore has to switch the group and each box.
    for (QCheckBox *box : {m_graphs, m_backup, m_activate})
        box->setEnabled(false);

    m_warning = new QLabel(QStringLiteral("A backup of the current live data will be made"), this);
    m_warning->setObjectName(QStringLiteral("lbl_Warning"));
    m_warning->setAlignment(Qt::AlignCenter);
    m_warning->setVisible(false);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    // Keeps Cancel from becoming the default button when it has the focus, so Enter still means
    // OK.
    cancel->setAutoDefault(false);
    auto *frames = new QHBoxLayout;
    frames->addWidget(m_frame);
    frames->addWidget(m_options);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addWidget(m_warning);
    layout->addLayout(buttons);
    // A fixed dialog that fits whichever warning it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The signal clicked comes from the user's action and not from setChecked, so code that sets a
    // box does not run these handlers. The activate box needs none: it has no part in the warning
    // and is read at OK.
    connect(m_check[0], &QCheckBox::clicked, this, [this] { Check1_Click(0); });
    connect(m_check[1], &QCheckBox::clicked, this, [this] { Check1_Click(1); });
    connect(m_graphs, &QCheckBox::clicked, this, [this] { chk_ClearGraphs_Click(); });
    connect(m_backup, &QCheckBox::clicked, this, [this] { chk_MakeABackup_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Comes last because it switches widgets that must all exist by now.
    Form_Load();
}

void clearData::Form_Load()
{
    // The data is looked up once, as the dialog opens. With postal data only, the live box is
    // greyed and the postal box can be ticked; with neither kind, OK is disabled as well and the
    // dialog can only be dismissed.
    const ClearableData found = findClearableData(m_workshop);
    m_check[0]->setEnabled(found.live);
    m_check[1]->setEnabled(found.postal);
    if (!found.live && !found.postal) {
        m_frame->setTitle(QStringLiteral("No data to clear"));
        m_options->setEnabled(false);
        m_graphs->setEnabled(false);
        m_warning->setVisible(false);
        m_ok->setEnabled(false);
    }
}

void clearData::Check1_Click(int index)
{
    // The options and the warning belong to live data, so the postal box changes nothing else in
    // the dialog.
    if (index != 0)
        return;
    const bool on = m_check[0]->isChecked();
    m_warning->setVisible(on);
    m_options->setEnabled(on);
    for (QCheckBox *box : {m_graphs, m_backup, m_activate})
        box->setEnabled(on);
    // Showing or hiding the warning changes the size needed; activating the layout fits the fixed
    // dialog at once instead of at a later event.
    layout()->activate();
}

// Takes the text and its colour from the two options as they now stand. The colour is touched only
// on request, so a caller can change the wording and leave the colour as it was.
void clearData::showWarning(bool setColour)
{
    const ClearWarning warning = clearWarning(m_backup->isChecked(), m_graphs->isChecked());
    // The text comes with "\r\n" line ends, and the label needs only "\n".
    m_warning->setText(QString(warning.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (setColour) {
        QPalette palette = m_warning->palette();
        palette.setColor(QPalette::WindowText, warning.red ? QColor(Qt::red) : QColor(Qt::black));
        m_warning->setPalette(palette);
    }
    layout()->activate();
}

void clearData::chk_ClearGraphs_Click()
{
    // While a backup is ticked, the warning is left as it is. The colour needs no change here: the
    // backup box starts ticked, so its own click has set the colour by the time it is unticked.
    if (!m_backup->isChecked())
        showWarning(false);
}

void clearData::chk_MakeABackup_Click()
{
    showWarning(true);
}

void clearData::Command1_Click()
{
    // The choice is read before anything is hidden or cleared. The options are copied even while
    // greyed: with only postal ticked and the options untouched, live is false and the other four
    // are true.
    ClearChoice choice;
    choice.live = m_check[0]->isChecked();
    choice.postal = m_check[1]->isChecked();
    choice.deleteGraphs = m_graphs->isChecked();
    choice.backup = m_backup->isChecked();
    choice.activateAll = m_activate->isChecked();
    // The dialog stays on top: it goes before the questions of the clearing come.
    hide();
    clearChosenData(m_workshop, choice);
    // The legend is emptied only after live data was chosen, once the clearing has returned. The
    // callback is optional and may be left unset.
    if (choice.live && clearAssessmentLegend)
        clearAssessmentLegend();
    accept();
}

void clearData::Command2_Click()
{
    reject();
}

}  // namespace tallix::rirare
