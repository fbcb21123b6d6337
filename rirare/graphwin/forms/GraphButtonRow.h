#pragma once

#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/graphwin/forms/MatrixCommand.h"
#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

// The matrix graph's buttons: the row from "&Close" leftwards at the window's foot, the "i" of
// items not voted on and "List" at its left. Hidden buttons stand off screen. Each click says its
// command through chosen().
namespace tallix::rirare {

class GraphButtonRow : public QObject
{
    Q_OBJECT
public:
    GraphButtonRow(QWidget *window, const GraphSession &session, const RirareProcess &process);

    // Sizes and places the buttons for the window's size; hidden again when the process hides them.
    void layOut();
    // Lined up from the right edge (not while a capture runs), or off screen (unless always on).
    void show();
    void hide();
    bool hidden() const;
    void showInfo();
    // The top of the row (pixels of the window).
    int top() const;

    QPushButton *close() const { return m_close; }
    QPushButton *info() const { return m_info; }
    QPushButton *voteRound() const { return m_voteRound; }

signals:
    void chosen(MatrixCommand command);

private:
    QPushButton *make(const QString &name, const QString &caption, MatrixCommand command);

    QWidget *m_window;
    const GraphSession &m_session;
    const RirareProcess &m_process;
    QList<QPushButton *> m_row;  // "&Close" first, leftwards
    QPushButton *m_info = nullptr;
    QPushButton *m_listButton = nullptr;
    QPushButton *m_voteRound = nullptr;
    QPushButton *m_close = nullptr;
};

}  // namespace tallix::rirare
