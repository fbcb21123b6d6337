#pragma once

#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QObject>

#include <array>

class QPushButton;
class QWidget;

// The average graph's buttons: the row from "&Close" leftwards with the page arrows at its left
// end, at the window's foot, and "i" and "List" at the left edge. Hidden buttons stand off
// screen. Each click says its button through clicked().
namespace tallix::rirare {

enum class AverageButton {
    Close,
    Print,
    Store,
    Graphs,
    Filter,
    MatrixGraph,
    NextPage,
    PreviousPage,
    Info,
    List
};

class AverageButtonRow : public QObject
{
    Q_OBJECT
public:
    AverageButtonRow(QWidget *window, const GraphSession &session, const RirareProcess &process);

    // Lined up at the window's foot from the right edge.
    void place();
    // Back in the row (not while a capture runs); false when they stood there already.
    bool show();
    // Off screen unless the process keeps them on.
    void hide();
    bool hidden() const;

    QPushButton *close() const { return m_row.first(); }
    QPushButton *page(int next) const { return m_pages[size_t(next)]; }
    QPushButton *info() const { return m_info; }
    QPushButton *listButton() const { return m_listButton; }
    const QList<QPushButton *> &row() const { return m_row; }

signals:
    void clicked(AverageButton button);

private:
    QPushButton *make(const QString &name, const QString &caption, AverageButton button);

    QWidget *m_window;
    const GraphSession &m_session;
    const RirareProcess &m_process;
    QList<QPushButton *> m_row;  // "&Close" first, leftwards, the page arrows last
    std::array<QPushButton *, 2> m_pages{};
    QPushButton *m_info = nullptr;
    QPushButton *m_listButton = nullptr;
    bool m_shown = false;
};

}  // namespace tallix::rirare
