/*
 * Builds the buttons at the foot of the average graph's window and takes them in and out of view
 * by moving them, not by widget visibility. A click on one of them leaves as the single clicked()
 * signal with its AverageButton value. Sizes are fixed in the constructor and place() computes the
 * positions from them. Hiding changes the x coordinates alone, so the y left behind still tells
 * where the row belongs.
 */
#include "rirare/graphwin/forms/AverageButtonRow.h"

#include "platform/chart/Wingdings.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"

#include <QPushButton>
#include <QWidget>

namespace tallix::rirare {

namespace {

constexpr int kOffScreen = -10000;

}  // namespace

AverageButtonRow::AverageButtonRow(QWidget *window, const GraphSession &session, const RirareProcess &process)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_process(process)
{
    using B = AverageButton;
    QPushButton *close = make(QStringLiteral("Command3"), QStringLiteral("&Close"), B::Close);
    QPushButton *print = make(QStringLiteral("Command7"), QStringLiteral("&Print"), B::Print);
    QPushButton *store = make(QStringLiteral("Command6"), QStringLiteral("&Store"), B::Store);
    QPushButton *graphs = make(QStringLiteral("Command1"), QStringLiteral("Gr&aphs"), B::Graphs);
    QPushButton *filter = make(QStringLiteral("Command5"), QStringLiteral("A&verage filtering"), B::Filter);
    QPushButton *matrix
        = make(QStringLiteral("Command2"), QStringLiteral("Show tallix &matrix"), B::MatrixGraph);
    // Hidden as a widget but still a member of m_row, so place() counts its width and keeps a slot
    // for it.
    matrix->hide();
    m_pages[1] = make(QStringLiteral("Command4_1"), chart::wingdingsSymbol(0xE8), B::NextPage);
    m_pages[0] = make(QStringLiteral("Command4_0"), chart::wingdingsSymbol(0xE7), B::PreviousPage);
    m_pages[0]->setToolTip(QStringLiteral("Previous page"));
    m_pages[1]->setToolTip(QStringLiteral("Next page"));
    m_row = {close, print, store, graphs, filter, matrix, m_pages[1], m_pages[0]};
    for (QPushButton *button : m_row)
        button->resize(button->sizeHint());

    m_info = make(QStringLiteral("infoButton"), QStringLiteral("i"), B::Info);
    m_info->setToolTip(QStringLiteral("Items not voted on"));
    m_info->hide();
    m_listButton = make(QStringLiteral("listButton"), QStringLiteral("List"), B::List);
    m_listButton->setToolTip(QStringLiteral("Show/hide item list"));
    for (QPushButton *button : {m_info, m_listButton})
        button->resize(button->sizeHint());
}

QPushButton *AverageButtonRow::make(const QString &name, const QString &caption, AverageButton button)
{
    return graphRowButton(m_window, name, caption, [this, button] { emit clicked(button); });
}

void AverageButtonRow::place()
{
    // In a window 600 pixels high with buttons 24 high, the row's top is 600 - 24 - 3 = 573.
    const int top = m_window->height() - m_row.first()->height() - 3;
    QList<double> widths;
    for (QPushButton *button : m_row)
        widths.append(button->width());
    const QList<double> lefts = buttonRowLefts(m_window->width(), widths, 1);
    for (qsizetype i = 0; i < m_row.size(); ++i)
        m_row[i]->move(int(lefts[i]), top);
    m_info->move(8, top);
    // The offset uses the width of "i" even while that button is hidden, so "List" does not shift
    // when it appears.
    m_listButton->move(8 + m_info->width(), top);
    for (QPushButton *button : m_row)
        button->raise();
    m_info->raise();
    m_listButton->raise();
}

bool AverageButtonRow::show()
{
    if (m_shown || m_session.captureInProgress)
        return false;
    // place() also sets y from the window's present height; the earlier y is saved and put back,
    // so coming back changes x alone.
    const int top = m_row.first()->y();
    place();
    for (QPushButton *button : m_row)
        button->move(button->x(), top);
    m_info->move(m_info->x(), top);
    m_listButton->move(m_listButton->x(), top);
    m_shown = true;
    return true;
}

void AverageButtonRow::hide()
{
    // With buttonsDisplay other than 0 nothing moves, yet m_shown still falls, so the next show()
    // lines the row up again and returns true.
    if (m_process.buttonsDisplay == 0) {
        for (QPushButton *button : m_row)
            button->move(kOffScreen, button->y());
        m_info->move(kOffScreen, m_info->y());
        m_listButton->move(kOffScreen, m_listButton->y());
    }
    m_shown = false;
}

bool AverageButtonRow::hidden() const
{
    // Judged by position, since m_shown can be false while the row is still on screen.
    return m_row.first()->x() < 0;
}

}  // namespace tallix::rirare
