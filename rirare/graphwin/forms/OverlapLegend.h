#pragma once

#include <QFrame>

class QAction;
class QListWidget;
class QToolButton;

// "Overlap Legend": the lines of the labels that stand on one another, at the axes' top left
// corner, with a closing cross. Its menu entry's check follows it.
namespace tallix::rirare {

class OverlapLegend : public QFrame
{
    Q_OBJECT
public:
    // menuCheck: the menu entry that shows whether the legend is up (it may come later).
    OverlapLegend(QWidget *window, QAction *const &menuCheck);

    QListWidget *list() const { return m_list; }

    // The lines shown; see check().
    void setLines(const QStringList &lines, bool autoShow, const QPoint &corner, int maxHeight);
    // Sized to its lines (at most maxHeight pixels) and placed just inside the corner; shown when
    // it has lines and shows by itself (autoShow), hidden when not.
    void check(bool autoShow, const QPoint &corner, int maxHeight);
    // The menu's switch: shown at the corner, or hidden.
    void toggle(const QPoint &corner);
    // Hidden with its check cleared.
    void dismiss();
    // Moved below a panel (pixels of the window) that its top would stand in.
    void keepBelow(const QRect &panel);

private:
    void setChecked(bool on);

    QAction *const &m_menuCheck;
    QListWidget *m_list = nullptr;
    QToolButton *m_close = nullptr;
};

}  // namespace tallix::rirare
