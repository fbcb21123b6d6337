/*
 * Lays a framed table of the current item's results over the run window and lets the presenter
 * close it, vote again or edit the item. show() has fillResultsTable fill the grid and fits the
 * frame to the size that returns; waitUntilClosed() then holds its caller in a nested event loop.
 * The ways out share the Close button: a revote choice clears the voted marks and clicks it, which
 * both hides the frame and ends the wait.
 */
#include "rirare/voterun/forms/ResultsPanel.h"

#include "common/forms/CellGrid.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/system/Wait.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/PresenterWait.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "rirare/voterun/forms/ResultsTable.h"
#include "rirare/voterun/forms/RuntimeHost.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::rirare {

ResultsPanel::ResultsPanel(Workshop &workshop, VoteRun &run, RuntimeHost &host, QWidget *window)
    : m_workshop(workshop)
    , m_process(workshop.process)
    , m_run(run)
    , m_host(host)
    , m_window(window)
    , m_frame(new QFrame(window))
    , m_grid(new forms::CellGrid(m_frame))
    , m_close(new QPushButton(QStringLiteral("&Close Results"), m_frame))
{
    m_frame->setObjectName(QStringLiteral("fra_results"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setAutoFillBackground(true);
    m_grid->setObjectName(QStringLiteral("grd_ResultsTable"));
    m_close->setObjectName(QStringLiteral("cmd_ResultsClose"));
    m_revote[0] = new QPushButton(QStringLiteral("Revote &On"), m_frame);
    m_revote[1] = new QPushButton(QStringLiteral("Revote &From"), m_frame);
    m_revote[0]->setObjectName(QStringLiteral("cmd_Revote_0"));
    m_revote[1]->setObjectName(QStringLiteral("cmd_Revote_1"));
    m_itemEditor = new QPushButton(QStringLiteral("Item &Editor"), m_frame);
    m_itemEditor->setObjectName(QStringLiteral("cmd_ResultsShowItemEditor"));
    auto *layout = new QVBoxLayout(m_frame);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_revote[0]);
    buttons->addWidget(m_revote[1]);
    buttons->addStretch();
    buttons->addWidget(m_itemEditor);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    m_frame->hide();
    connect(m_close, &QPushButton::clicked, m_frame, &QWidget::hide);
    connect(m_revote[0], &QPushButton::clicked, this, [this] { showRevoteMenu(0); });
    connect(m_revote[1], &QPushButton::clicked, this, [this] { showRevoteMenu(1); });
    connect(m_itemEditor, &QPushButton::clicked, this, [this] {
        m_run.editItemIndex = m_run.voteItem;
        forms::ShowMouseCursor();
        // Asked again on each click, because the button's visibility was settled once, in the
        // constructor.
        if (m_host.canOpenItemEditor())
            m_host.openItemEditor(m_run.voteItem);
    });
    m_itemEditor->setVisible(m_host.canOpenItemEditor());
}

void ResultsPanel::show(int top)
{
    const int width = m_window->width();
    QSize wanted = fillResultsTable(m_workshop, m_process.run.currentItem, *m_grid);
    // A table too wide for the window is cut down here, and its horizontal scroll bar reaches the
    // rest.
    if (wanted.width() > width)
        wanted.setWidth(width - twipsToPixels(400, m_window));
    const QSize buttons = m_frame->layout()->minimumSize();
    const QMargins margins = m_frame->layout()->contentsMargins();
    // The limit of the window less 8 pixels is applied last, so it wins even over the button row.
    // With a window of 1000, a table of 600 and margins of 9 on each side, the frame is 622 wide
    // and starts at 500 - 311 = 189.
    const int frameWidth = qMin(width - 8, qMax(wanted.width() + margins.left() + margins.right() + 4, buttons.width()));
    const int frameHeight = qMin(m_window->height() - top - 4,
        wanted.height() + m_close->sizeHint().height() + margins.top() + margins.bottom() + 12);
    // The height does not go below the layout's minimum, even where the window leaves less room
    // under top.
    m_frame->setGeometry(width / 2 - frameWidth / 2, qMax(0, top), frameWidth, qMax(buttons.height(), frameHeight));
    m_frame->layout()->activate();
    m_frame->show();
    m_frame->raise();
    m_close->setFocus();
}

void ResultsPanel::waitUntilClosed()
{
    if (!m_frame->isVisible())
        return;
    // The window can be destroyed while the nested loop runs, and the button goes with it as its
    // descendant. The guarded pointer is then null and the click below is left out.
    const QPointer<QWidget> window(m_window);
    NestedWait wait(kPresenterWindowMs);
    const auto closed = connect(m_close, &QPushButton::clicked, &wait, &NestedWait::finish);
    const auto gone = connect(m_window, &QObject::destroyed, &wait, &NestedWait::finish);
    if (!wait.run() && window)
        m_close->click();
    disconnect(closed);
    disconnect(gone);
}

void ResultsPanel::showRevoteMenu(int mode)
{
    QMenu menu(m_window);
    menu.setObjectName(QStringLiteral("ListPopupMenuRevote"));
    for (int k = 0; k < 9; ++k) {
        const QString caption = QStringLiteral("A%1: ").arg(k + 1)
            + expandLookUps(m_process, m_process.assessmentNames[size_t(k)]) + voteKindSuffix(m_process, k);
        const VoteKind kind = m_process.screens[size_t(k)].voteKind;
        QAction *entry = menu.addAction(caption);
        entry->setEnabled(m_process.assessments[size_t(k)].active && kind != VoteKind::Balance);
        connect(entry, &QAction::triggered, this, [this, mode, k] { revoteChosen(mode, k); });
    }
    // exec() blocks until the menu closes, so the host is told by a zero timer that fires inside
    // the menu's own event loop. With the menu as context, the call is dropped if the menu is gone
    // first.
    QTimer::singleShot(0, &menu, [this, &menu] { m_host.menuOpened(&menu); });
    menu.exec(m_revote[mode]->mapToGlobal(QPoint(0, m_revote[mode]->height())));
}

void ResultsPanel::revoteChosen(int mode, int k)
{
    RunState &rs = m_process.run;
    rs.currentAssessment = 0;
    if (rs.currentItem >= 0 && rs.currentItem < m_process.items.size()) {
        RiskItem &item = m_process.items[rs.currentItem];
        // Mode 0 clears index k alone, mode 1 clears k through 9: choosing A7 (k = 6) in mode 1
        // clears 6, 7, 8 and 9.
        for (int a = k; a <= (mode == 0 ? k : 9); ++a)
            item.votedOnAssessment[size_t(a)] = false;
    }
    // Clicking instead of hiding matters: waitUntilClosed() listens to the click, not to the
    // frame's visibility.
    m_close->click();
}

}  // namespace tallix::rirare
