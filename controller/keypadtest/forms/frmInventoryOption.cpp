/*
 * Asks whether keypads are to be distributed or collected and opens the test window in that mode
 * through the callback m_open. Closing the form reaches closeEvent, which runs Form_Unload once to
 * enable and show the set-up dialog again. If the test window opened, m_unloaded is set first, so
 * that step is skipped and the dialog is left to the test window.
 */
#include "controller/keypadtest/forms/frmInventoryOption.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::controller::keypadtest {

frmInventoryOption::frmInventoryOption(QWidget *setupDialog, std::function<bool(TestMode)> open)
    : m_setup(setupDialog)
    , m_open(std::move(open))
{
    setObjectName(QStringLiteral("frmInventoryOption"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Inventory Function"));
    auto *outer = new QVBoxLayout(this);
    auto *box = new QFrame(this);
    box->setFrameShape(QFrame::Box);
    auto *options = new QVBoxLayout(box);
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(
            i == 0 ? QStringLiteral("Distribute Keypads") : QStringLiteral("Collect Keypads"), box);
        o->setObjectName(QStringLiteral("optInventoryOption(%1)").arg(i));
        options->addWidget(o);
        optInventoryOption.append(o);
    }
    optInventoryOption[0]->setChecked(true);
    outer->addWidget(box);
    auto *buttons = new QHBoxLayout;
    cmdContinue = new QPushButton(QStringLiteral("Continue"), this);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("Cancel"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdContinue);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    connect(cmdContinue, &QPushButton::clicked, this, &frmInventoryOption::cmdContinue_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmInventoryOption::cmdExit_Click);
}

void frmInventoryOption::Form_Load()
{
    // Sized first, because the centring needs the final width and height. A dialog 400 wide at
    // left 100 and a form 200 wide give 100 + (400 - 200) / 2 = 200.
    adjustSize();
    if (m_setup) {
        const QRect d = m_setup->frameGeometry();
        move(d.left() + (d.width() - width()) / 2, d.top() + (d.height() - height()) / 2);
    }
    show();
}

void frmInventoryOption::cmdContinue_Click()
{
    const TestMode mode = optInventoryOption[0]->isChecked() ? TestMode::Distribute : TestMode::Collect;
    hide();
    // The test window takes the set-up dialog over; it is enabled again as this form goes.
    const bool opened = m_open && m_open(mode);
    // With no callback, or when it returns false, m_unloaded stays false and close() brings the
    // set-up dialog back.
    if (opened)
        m_unloaded = true;
    close();
}

void frmInventoryOption::cmdExit_Click()
{
    if (m_setup)
        m_setup->show();
    QApplication::processEvents();
    close();
}

void frmInventoryOption::Form_Unload()
{
    // m_setup is a QPointer and reads as null once the dialog has been destroyed.
    if (m_setup) {
        m_setup->setEnabled(true);
        if (!m_setup->isVisible())
            m_setup->show();
    }
}

void frmInventoryOption::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

}  // namespace tallix::controller::keypadtest
