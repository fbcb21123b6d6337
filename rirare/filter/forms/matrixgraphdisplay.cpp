/*
 * Edits the ten show-after flags and the item shadow flag of a process. The constructor copies
 * them into check boxes, and Command3_Click writes all of them back on OK, so the process is
 * unchanged until then. Box i stands for flag i in both directions.
 */
#include "rirare/filter/forms/matrixgraphdisplay.h"

#include "rirare/filter/NextVoteChoices.h"
#include "rirare/filter/forms/DialogButtons.h"
#include "rirare/store/RirareProcess.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

matrixgraphdisplay::matrixgraphdisplay(RirareProcess &process, bool runByItemList, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_frame(new QGroupBox(this))
    , m_shadow(new QCheckBox(QStringLiteral("Item Text Shadow"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("matrixgraphdisplay"));
    setWindowTitle(QStringLiteral("Display tallix matrix graph..."));
    m_frame->setObjectName(QStringLiteral("Frame18"));
    QFont bold = m_frame->font();
    bold.setBold(true);
    m_frame->setFont(bold);
    m_frame->setTitle(runByItemList ? QStringLiteral("At end of list after...") : QStringLiteral("After assessment..."));
    auto *frameLayout = new QVBoxLayout(m_frame);
    for (int i = 0; i < 10; ++i) {
        auto *box = new QCheckBox(m_frame);
        box->setObjectName(QStringLiteral("runByShowRirare_%1").arg(i));
        QFont plain = box->font();
        // The group box's bold font passes down to its children, so each box is set back to plain
        // to keep only the title bold.
        plain.setBold(false);
        box->setFont(plain);
        m_boxes[size_t(i)] = box;
        bool enabled = true;
        // Indexes 0 to 8 are assessments and follow their active flag; index 9 is the end of the
        // run and stays enabled.
        if (i < 9) {
            box->setText(literalCaption(numberedAssessmentName(process, i)));
            enabled = process.assessments[size_t(i)].active;
        } else {
            box->setText(runByItemList ? QStringLiteral("At end") : QStringLiteral("At end of all items"));
        }
        box->setEnabled(enabled);
        // An inactive assessment shows a cleared box even if its flag is 1. OK reads disabled
        // boxes too, so a stored 1 for inactive index 4 becomes 0.
        box->setChecked(enabled && process.showRirareAfter[size_t(i)] == 1);
        // Assessment 1 is never offered: nothing is voted before it.
        box->setVisible(i != 0);
        // Box 0 stays out of the layout but keeps its place in m_boxes and its loaded state, so
        // the loop in Command3_Click needs no special case and a flag of 1 for an active first
        // assessment survives OK.
        if (i != 0)
            frameLayout->addWidget(box);
    }
    m_shadow->setObjectName(QStringLiteral("chk_matrixtextshadow"));
    m_shadow->setChecked(process.itemTextShadow == 1);
    QHBoxLayout *buttons = okCancelRow(this, m_ok, QStringLiteral("Command3"), m_cancel, QStringLiteral("Command1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addWidget(m_shadow);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &matrixgraphdisplay::Command3_Click);
    keepCaptionWhole(this);
}

void matrixgraphdisplay::Command3_Click()
{
    m_process.itemTextShadow = m_shadow->isChecked() ? 1 : 0;
    for (int i = 0; i < 10; ++i)
        m_process.showRirareAfter[size_t(i)] = m_boxes[size_t(i)]->isChecked() ? 1 : 0;
    accept();
}

}  // namespace tallix::rirare
