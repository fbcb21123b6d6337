/*
 * Builds the frame of the set-up dialog and controls how it may end. A derived dialog fills the
 * tabs and calls layOut with its buttons; leave and cancel are the ways out, and closeEvent
 * refuses a close that neither they nor the ending program asked for.
 */
#include "quiz/setupforms/SetupWindow.h"

#include "common/forms/Clipboard.h"
#include "quiz/setupforms/ProgramShell.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallix::setupforms {

// The score, finish and autostart groups start with null controls until a derived window assigns
// them.
SetupWindow::SetupWindow(ProgramShell &program, Qt::WindowFlags flags, QWidget *parent)
    : QWidget(parent, flags)
    , m_program(program)
{
}

SetupWindow::~SetupWindow() = default;

SetupDialog::SetupDialog(
    ProgramShell &program, const QString &objectName, const QString &title, const QString &nameCaption, QWidget *parent)
    : SetupWindow(program, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint, parent)
    , m_lblTitle(new QLabel(nameCaption, this))
    , m_lblQuizName(new QLabel(this))
    , m_tabs(new QTabWidget(this))
{
    setObjectName(objectName);
    setWindowTitle(title);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblQuizName->setObjectName(QStringLiteral("lblQuizName"));
    m_lblQuizName->setFrameShape(QFrame::Box);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
}

SetupDialog::~SetupDialog() = default;

void SetupDialog::layOut(QLayout *buttons, QSize design)
{
    auto *top = new QHBoxLayout;
    top->addWidget(m_lblTitle);
    top->addWidget(m_lblQuizName, 1);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(m_tabs, 1);
    outer->addLayout(buttons);
    FitSetupWindow(this, design);
}

void SetupDialog::showFileName(const QString &file, const QString &extension)
{
    // With ".quz", "Round1.quz" is shown; a text with another ending hides both labels.
    if (file.right(extension.size()) == extension) {
        m_lblQuizName->setText(file);
    } else {
        m_lblQuizName->clear();
        m_lblQuizName->setVisible(false);
        m_lblTitle->setVisible(false);
    }
}

void SetupDialog::leave()
{
    // Set before the program is told to end, so that a close arriving during that call is let
    // through by closeEvent.
    m_ending = true;
    m_program.EndQuizOnSlide();
}

void SetupDialog::cancel()
{
    forms::setClipboardText(QString());
    leave();
}

void SetupDialog::closeEvent(QCloseEvent *event)
{
    // An ignored event keeps the window open, for instance when the system menu or a shortcut asks
    // for the close.
    if (!m_ending && !m_program.ending())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

}  // namespace tallix::setupforms
