/*
 * Edits the weighting of each assessment and its use in the weighted cumulative average, writing
 * straight into the caller's process. m_rows links the two sides: row r of the list belongs to the
 * assessment index m_rows[r], and the handlers go through it. Selecting a row loads the edit
 * field, and a change in the field is stored for the row then current. OK therefore only closes
 * the dialog, and closing it another way takes nothing back. The process is held by reference and
 * must outlive the dialog.
 */
#include "rirare/filter/forms/weightingSelector.h"

#include "common/Prompt.h"
#include "rirare/filter/NextVoteChoices.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Workshop.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

weightingSelector::weightingSelector(RirareProcess &process, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_rows(votingOrderRows(process))
    , m_list(new QListWidget(this))
    , m_weighting(new QLineEdit(this))
    , m_reset(new QPushButton(QStringLiteral("&Reset"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("weightingSelector"));
    setWindowTitle(QStringLiteral("Assessment weightings"));
    m_list->setObjectName(QStringLiteral("listVotingOrder"));
    m_weighting->setObjectName(QStringLiteral("LabelAssessweighting"));
    // Two characters keep typed whole numbers at 99 or below, well inside the qint16 they are
    // stored in.
    m_weighting->setMaxLength(2);
    m_weighting->setAccessibleName(QStringLiteral("Weighting"));
    m_reset->setObjectName(QStringLiteral("Command1"));
    // Without this, Enter pressed while Reset has the focus would start the reset instead of OK.
    m_reset->setAutoDefault(false);
    m_ok->setObjectName(QStringLiteral("Command3"));
    m_ok->setDefault(true);

    auto *use = new QGroupBox(QStringLiteral("Use weighting"), this);
    (new QVBoxLayout(use))->addWidget(m_list);
    auto *weight = new QGroupBox(QStringLiteral("Weighting"), this);
    auto *weightLayout = new QVBoxLayout(weight);
    weightLayout->addWidget(m_weighting);
    weightLayout->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(use, 1);
    top->addWidget(weight);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    for (const int a : m_rows) {
        const AssessmentDef &d = process.assessments[size_t(a)];
        // Giving the list as parent appends the item, so rows come out in the order of m_rows,
        // which the index lookups depend on.
        auto *row = new QListWidgetItem(d.label + QStringLiteral(": ") + expandLookUps(process, process.assessmentNames[size_t(a)]), m_list);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(d.inWeightedCumulative ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setMinimumWidth(m_list->sizeHintForColumn(0) + 40);
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
        m_weighting->setText(QString::number(process.assessments[size_t(m_rows[0])].weighting));
    }
    // Connected only after the rows and the field are filled, so that filling them does not run
    // the storing handlers.
    connect(m_list, &QListWidget::currentRowChanged, this, &weightingSelector::listVotingOrder_Click);
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int row = m_list->row(item);
        if (row >= 0 && row < m_rows.size())
            m_process.assessments[size_t(m_rows[row])].inWeightedCumulative = item->checkState() == Qt::Checked;
    });
    connect(m_weighting, &QLineEdit::textChanged, this, &weightingSelector::LabelAssessweighting_Change);
    connect(m_reset, &QPushButton::clicked, this, &weightingSelector::Command1_Click);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void weightingSelector::listVotingOrder_Click(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Setting a different text runs LabelAssessweighting_Change, which writes the number back to
    // the row it came from: the list has already moved its current row when this is called.
    m_weighting->setText(QString::number(m_process.assessments[size_t(m_rows[row])].weighting));
}

void weightingSelector::LabelAssessweighting_Change(const QString &text)
{
    const std::optional<int> weighting = weightingFromText(text);
    if (!weighting) {
        prompt().msgBox(QStringLiteral("The minimum premitted weighting is 1"), Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        // This re-enters the handler with "1", and that inner call stores the 1. The outer call
        // must then return, as it has no number of its own.
        m_weighting->setText(QStringLiteral("1"));
        return;
    }
    const int row = m_list->currentRow();
    if (row >= 0 && row < m_rows.size())
        m_process.assessments[size_t(m_rows[row])].weighting = qint16(*weighting);
}

void weightingSelector::Command1_Click()
{
    if (prompt().msgBox(QStringLiteral("This will reset all weightings to 1. Would you like to proceed?"),
            Msg::YesNo | Msg::Information, kMatrixTitle)
        != MsgResult::Yes)
        return;
    // Done for the nine assessments directly, because the edit field reaches only the current row.
    // The ticks are left as they are.
    for (int a = 0; a < 9; ++a)
        m_process.assessments[size_t(a)].weighting = 1;
    // Brings the field in line with the reset values. If it already shows 1, no change signal
    // follows, and none is needed.
    m_weighting->setText(QStringLiteral("1"));
}

}  // namespace tallix::rirare
