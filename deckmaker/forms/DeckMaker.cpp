/*
 * Runs the window around a deck build and brings the program to its end; the building itself is
 * DeckBuilder's. Form_Load checks the command line, stores the process path and posts a click on
 * OK, and OK_Click runs the build, which reports through the DeckView callbacks set in the
 * constructor. Events are handled during the build, so Cancel can arrive while OK_Click is still
 * on the stack; m_building tells that case apart. Each way out writes the marker before it calls
 * end().
 */
#include "deckmaker/forms/DeckMaker.h"

#include "common/forms/ChooserPrompt.h"
#include "platform/system/Folders.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace tallix::deckmaker {

namespace {
const QString kNoMatrix = QStringLiteral("Valid matix information not recieved");
}

DeckMaker::DeckMaker(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DeckMaker"));
    setWindowTitle(QStringLiteral("tallix deck maker"));
    m_state.installFolder = installFolder();

    auto *grid = new QGridLayout(this);
    auto *statusLabel = new QLabel(QStringLiteral("Status"), this);
    m_status = new QLineEdit(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setReadOnly(true);
    statusLabel->setBuddy(m_status);
    auto *clineLabel = new QLabel(QStringLiteral("Command Line"), this);
    m_cline = new QLineEdit(this);
    m_cline->setObjectName(QStringLiteral("cline"));
    clineLabel->setBuddy(m_cline);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_change = new QPushButton(QStringLiteral("Change"), this);
    m_change->setObjectName(QStringLiteral("Change"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));

    grid->addWidget(statusLabel, 0, 0);
    grid->addWidget(m_status, 0, 1);
    grid->addWidget(clineLabel, 1, 0);
    grid->addWidget(m_cline, 1, 1);
    grid->addWidget(m_progress, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_change);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);

    connect(m_ok, &QPushButton::clicked, this, &DeckMaker::OK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &DeckMaker::Cmd_Cancel_Click);
    connect(m_change, &QPushButton::clicked, this, &DeckMaker::Change_Click);

    DeckView view;
    view.setStatus = [this](const QString &text) { m_status->setText(text); };
    view.setProgress = [this](int value, int maximum) {
        // A range of 0 to 0 is Qt's busy bar, as set at the start. With a maximum of 0 the range
        // becomes 0 to 1 instead, and the bar stands empty.
        m_progress->setRange(0, qMax(maximum, 1));
        m_progress->setValue(value);
    };
    view.buildStarted = [this] {
        m_cline->clear();
        m_change->setEnabled(false);
    };
    m_builder = std::make_unique<DeckBuilder>(m_state, std::move(view));
    // The template dialog and the boxes stand over this window, which stays on top.
    setPromptOwner(this);
}

DeckMaker::~DeckMaker()
{
    // Another window may have become the prompt owner since; its claim must stay.
    if (promptOwner() == this)
        setPromptOwner(nullptr);
}

void DeckMaker::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_ended)
        Cmd_Cancel_Click();
}

void DeckMaker::Form_Load(const QString &commandLine)
{
    const QString path = processPathOfCommandLine(commandLine);
    // An empty path gets the plain message, a refused one gets the reason below it.
    const QString refused = path.isEmpty() ? QString() : refusedProcessPath(path);
    if (path.isEmpty() || !refused.isEmpty()) {
        prompt().msgBox(refused.isEmpty() ? kNoMatrix : kNoMatrix + QStringLiteral("\r\n\r\n") + refused,
            Msg::Critical | Msg::OkCancel, QStringLiteral("tallix"));
        WriteTerminated();
        end(1);
        return;
    }
    m_state.processPath = path;
    m_status->setText(QStringLiteral("Starting..."));
    m_cline->setText(path);
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    show();
    raise();
    // The build runs inside this click, so it is posted: Form_Load returns before the build
    // begins.
    QTimer::singleShot(0, m_ok, &QPushButton::click);
}

void DeckMaker::OK_Click()
{
    // A second click, handled during the build, would start a build inside the build.
    if (m_building || m_ended)
        return;
    m_building = true;
    const BuildEnd result = m_builder->build();
    m_building = false;
    m_end = result;
    m_ok->setEnabled(false);
    // m_building is already false here, so Cancel ends the program itself, with code 0.
    if (result == BuildEnd::BadFiles) {
        Cmd_Cancel_Click();
        return;
    }
    WriteTerminated();
    end(result == BuildEnd::Finished || result == BuildEnd::Cancelled ? 0 : 1);
}

// During a build this asks for the stop and leaves the ending to OK_Click, which calls end() once
// build() has returned. With no build running it ends the program at once.
void DeckMaker::Cmd_Cancel_Click()
{
    m_status->setText(QStringLiteral("Cancelling"));
    m_builder->cancel();
    WriteTerminated();
    // A question open in the build (the template dialog) is answered Cancel; the build then ends.
    if (m_building) {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    }
    // A build in its pause stops there and ends the program.
    if (!m_building)
        end(0);
}

void DeckMaker::Change_Click()
{
    // buildStarted clears the line and disables this button, since a click after that would store
    // an empty path.
    m_state.processPath = m_cline->text();
}

void DeckMaker::WriteTerminated()
{
    if (m_markerWritten)
        return;
    // Cancel during a build and then OK_Click both come here. A false result leaves the flag down,
    // so the later call tries again.
    m_markerWritten = writeTerminated(m_state.installFolder);
}

void DeckMaker::end(int code)
{
    if (m_ended)
        return;
    // Set before hide() and quit, so a close or a second end() that they set off does nothing
    // more.
    m_ended = true;
    hide();
    if (quit)
        quit(code);
}

}  // namespace tallix::deckmaker
