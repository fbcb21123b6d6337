/*
 * Builds the window that lists the receivers of the settings, and a second window that polls a
 * text callback. The first reads a shared ControllerState and passes its commands to the callbacks
 * in Actions. While receivers open, the opener calls beginOpening, then setStatusText and
 * incrementOpeningBar as it goes, and endOpening last, which unlocks the window and lists the
 * records again.
 */
#include "controller/receivers/KeypadSetupWindow.h"

#include "common/Wait.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::controller::receivers {

namespace {
constexpr int kRefreshMs = 500;

// The parent owns the button and deletes it. The name goes through QLatin1String, so it must be
// plain Latin-1 text.
QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
}  // namespace

// The state is kept by reference, not copied, so it must outlive the window; that is also how
// showReceivers sees later changes to the settings.
KeypadSetupWindow::KeypadSetupWindow(const ControllerState &state, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("frmInit"));
    setWindowTitle(QStringLiteral("Keypad Setup"));
    auto *layout = new QVBoxLayout(this);
    auto *menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    m_orbitKeyMenu = menuBar->addMenu(QStringLiteral("&OrbitKey"));
    m_orbitKeyMenu->setObjectName(QStringLiteral("mnuOrbitkey"));
    QAction *program = m_orbitKeyMenu->addAction(QStringLiteral("&Programme Keypad"));
    program->setObjectName(QStringLiteral("mnuOrbitkeyProgram"));
    // The callback is tested at the click because calling an empty std::function throws. An action
    // left unset just makes the menu item do nothing.
    connect(program, &QAction::triggered, this, [this] {
        if (m_actions.programmeKeypads)
            m_actions.programmeKeypads();
    });
    QAction *settings = m_orbitKeyMenu->addAction(QStringLiteral("&Advanced Settings"));
    settings->setObjectName(QStringLiteral("mnuOrbitkeySettings"));
    connect(settings, &QAction::triggered, this, [this] {
        if (m_actions.orbitKeySettings)
            m_actions.orbitKeySettings();
    });

    m_receivers = new QTableWidget(0, 3, this);
    m_receivers->setObjectName(QStringLiteral("lst_Receivers"));
    m_receivers->setHorizontalHeaderLabels(
        {QStringLiteral("Receiver"), QStringLiteral("Port"), QStringLiteral("Keypads")});
    m_receivers->horizontalHeader()->setStretchLastSection(true);
    m_receivers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_receivers);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbl_Status"));
    layout->addWidget(m_status);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("prg_Opening"));
    m_bar->setVisible(false);
    layout->addWidget(m_bar);
    auto *buttons = new QHBoxLayout;
    m_refresh = button(this, QStringLiteral("&Refresh Ports"), "cmd_RefreshPorts");
    connect(m_refresh, &QPushButton::clicked, this, &KeypadSetupWindow::cmd_RefreshPorts_Click);
    QPushButton *close = button(this, QStringLiteral("&Close"), "cmd_Close");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(m_refresh);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(480, 320);
    // The first fill has to wait until here, since it uses both the table and the OrbitKey menu
    // created above.
    showReceivers();
}

void KeypadSetupWindow::showReceivers()
{
    const PortSettings &p = m_state.ports;
    // Only the records read from the settings (the arrays end with a spare element).
    const int records = int(p.baseType.size());
    // Shrinking the row count deletes the surplus items, so no row of an earlier, longer list
    // stays behind.
    m_receivers->setRowCount(records);
    for (int i = 0; i < records; ++i) {
        const qint32 offset = p.offset.value(i);
        // The offset is widened to 64 bits before adding, so the sum cannot overflow. Offset 100
        // with a grid range of 1 to 50 shows as "101 - 150".
        const QString keypads = QStringLiteral("%1 - %2")
                                    .arg(qint64(offset) + p.gridLo.value(i))
                                    .arg(qint64(offset) + p.gridHi.value(i));
        const QStringList cells{p.baseType[i], QString::number(p.portNumber.value(i)), keypads};
        // The table takes ownership of each new item and deletes the one it replaces, so filling
        // the list again does not leak.
        for (int c = 0; c < cells.size(); ++c)
            m_receivers->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // The maker's items follow the "ADVANCED MENU" option.
    m_orbitKeyMenu->menuAction()->setVisible(m_state.options.advancedMenu);
}

void KeypadSetupWindow::beginOpening(int steps)
{
    setCursor(Qt::WaitCursor);
    // Disabling the window disables its child buttons too, so neither Refresh nor Close can be
    // clicked until endOpening.
    setEnabled(false);
    // A range of 0 to 0 would turn the bar into a busy indicator, so zero steps still give a
    // maximum of 1.
    m_bar->setRange(0, std::max(1, steps));
    m_bar->setValue(0);
    m_bar->setVisible(true);
}

void KeypadSetupWindow::setStatusText(const QString &text)
{
    m_status->setText(text);
}

void KeypadSetupWindow::incrementOpeningBar(double delaySeconds)
{
    // The wait comes before the step is counted. The product is cut to whole milliseconds, so 0.25
    // seconds waits 250.
    pumpFor(int(delaySeconds * 1000));
    // Calls beyond the announced number of steps leave the bar full.
    if (m_bar->value() < m_bar->maximum())
        m_bar->setValue(m_bar->value() + 1);
}

void KeypadSetupWindow::endOpening()
{
    unsetCursor();
    setEnabled(true);
    m_bar->setVisible(false);
    m_status->clear();
    showReceivers();
}

// The list is filled after the callback returns, so it shows the records as the callback left
// them.
void KeypadSetupWindow::cmd_RefreshPorts_Click()
{
    if (m_actions.refreshPorts)
        m_actions.refreshPorts();
    showReceivers();
}

MakerDebugWindow::MakerDebugWindow(const QString &title, std::function<QString()> text, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    setObjectName(QStringLiteral("MakerDebugView"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("txt_DebugView"));
    m_view->setReadOnly(true);
    layout->addWidget(m_view);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    QPushButton *close = button(this, QStringLiteral("&Close"), "cmd_Close");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    m_buttons->addWidget(close);
    layout->addLayout(m_buttons);
    auto *timer = new QTimer(this);
    timer->setInterval(kRefreshMs);
    connect(timer, &QTimer::timeout, this, &MakerDebugWindow::refresh);
    timer->start();
    resize(420, 300);
    refresh();
}

void MakerDebugWindow::addButton(const QString &caption, const char *name, std::function<void()> action)
{
    QPushButton *b = button(this, caption, name);
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        refresh();
    });
    m_buttons->insertWidget(m_buttons->count() - 2, b);
}

void MakerDebugWindow::refresh()
{
    const QString text = m_text ? m_text() : QString();
    // Setting the text resets the cursor, selection and scroll position, so an unchanged text is
    // left alone and the reader keeps their place.
    if (m_view->toPlainText() != text)
        m_view->setPlainText(text);
}

}  // namespace tallix::controller::receivers
