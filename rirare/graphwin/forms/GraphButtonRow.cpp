/*
 * Builds the buttons once, as parts of the window, and afterwards only sizes and moves them. Being
 * hidden is a matter of position: hide() puts the row at x -10000 and hidden() reads the sign of
 * the close button's x. layOut() settles widths and the common y, while show() and hide() change x
 * alone, so a hidden row can follow a resize without appearing. A click leaves through chosen()
 * with the command its button was made with.
 */
#include "rirare/graphwin/forms/GraphButtonRow.h"

#include "rirare/graphwin/forms/GraphPanels.h"

#include <QPushButton>
#include <QWidget>

namespace tallix::rirare {

// The session and the process are kept by reference and must outlive the row.
GraphButtonRow::GraphButtonRow(QWidget *window, const GraphSession &session, const RirareProcess &process)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_process(process)
{
    using C = MatrixCommand;
    m_close = make(QStringLiteral("cmd_Close"), QStringLiteral("&Close"), C::Close);
    QPushButton *print = make(QStringLiteral("Command7"), QStringLiteral("&Print"), C::Print);
    QPushButton *store = make(QStringLiteral("Command1"), QStringLiteral("&Store"), C::Store);
    QPushButton *plot
        = make(QStringLiteral("Command2"), QStringLiteral("Plot &Assessments"), C::PlotAssessments);
    QPushButton *average = make(QStringLiteral("Command4"), QStringLiteral("Average &Graph"), C::AverageMenu);
    QPushButton *filter = make(QStringLiteral("Command5"), QStringLiteral("&Rirare filter"), C::GraphFilter);
    m_voteRound = make(QStringLiteral("commandVoteRound"), QStringLiteral("&Hide/show"), C::HideShowMenu);
    // The order must match kWidths in layOut(), which is read by position in this list.
    m_row = {m_close, print, store, plot, average, filter, m_voteRound};

    m_info = make(QStringLiteral("infoButton"), QStringLiteral("i"), C::ItemsNotVoted);
    m_info->setToolTip(QStringLiteral("Items not voted on"));
    // Unseen until showInfo(), yet moved with the others in the meantime.
    m_info->hide();
    m_listButton = make(QStringLiteral("listButton"), QStringLiteral("List"), C::ListButton);
    m_listButton->setToolTip(QStringLiteral("Show/hide item list"));
}

QPushButton *GraphButtonRow::make(const QString &name, const QString &caption, MatrixCommand command)
{
    return graphRowButton(m_window, name, caption, [this, command] { emit chosen(command); });
}

int GraphButtonRow::top() const
{
    // Goes by the height the button asks for, so the answer also holds before layOut() has sized
    // it.
    return m_window->height() - m_close->sizeHint().height() - 3;
}

void GraphButtonRow::layOut()
{
    const int rowTop = top();
    // The design widths from "&Close" leftwards, or the caption's when it needs more.
    static constexpr double kWidths[7] = {1095, 1095, 1095, 1575, 1455, 1695, 1575};
    for (qsizetype i = 0; i < m_row.size(); ++i) {
        QPushButton *button = m_row[i];
        button->resize(qMax(button->sizeHint().width(), pixelsOf(kWidths[i])), button->sizeHint().height());
        button->move(button->x(), rowTop);
    }
    m_info->resize(qMax(pixelsOf(375), m_info->sizeHint().height()), m_close->sizeHint().height());
    m_info->move(m_info->x(), rowTop);
    m_listButton->resize(qMax(pixelsOf(735), m_listButton->sizeHint().width()), m_close->sizeHint().height());
    m_listButton->move(m_listButton->x(), rowTop);
    // A row standing off screen is left there; its new size and y are ready for the next show().
    if (!hidden() || m_close->x() == 0)
        show();
}

void GraphButtonRow::show()
{
    // Buttons coming back now would end up in the picture being taken.
    if (m_session.captureInProgress)
        return;
    QList<double> widths;
    for (QPushButton *button : m_row)
        widths.append(button->width());
    const QList<double> lefts = buttonRowLefts(m_window->width(), widths, 1);
    for (qsizetype i = 0; i < m_row.size(); ++i)
        m_row[i]->move(int(lefts[i]), m_row[i]->y());
    m_info->move(8, m_info->y());
    m_listButton->move(8 + m_info->width(), m_listButton->y());
}

void GraphButtonRow::hide()
{
    // Any value but 0 keeps the buttons on screen, whoever asks for them to go.
    if (m_process.buttonsDisplay != 0)
        return;
    for (QPushButton *button : m_row)
        button->move(-10000, button->y());
    m_info->move(-10000, m_info->y());
    m_listButton->move(-10000, m_listButton->y());
}

bool GraphButtonRow::hidden() const
{
    return m_close->x() < 0;
}

void GraphButtonRow::showInfo()
{
    m_info->move(8, m_close->y());
    m_info->show();
}

}  // namespace tallix::rirare
