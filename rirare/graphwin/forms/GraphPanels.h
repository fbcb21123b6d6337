#pragma once

#include "rirare/graphwin/forms/GraphWinLogic.h"

#include <QGroupBox>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// The floating panels of the matrix graph: the circle legend and the side list of plotted items.
namespace tallix::rirare {

// Twips of the window in whole pixels.
inline int pixelsOf(double twips)
{
    return qRound(twips / 15.0);
}

// A small closing cross at a panel's top right corner.
QToolButton *closePicture(QWidget *parent, const QString &name);

// A button of a graph window's row: named, never taking the keys from the window; a click runs
// handler.
QPushButton *graphRowButton(QWidget *parent, const QString &name, const QString &caption, std::function<void()> handler);

// Where a key means nothing while the program runs a show (display mode), the way on, shown for
// a few seconds at the window's foot, above its buttons, large enough to read from the back of a
// room.
void showWayOn(QWidget *window, const QString &text);
inline constexpr int kWayOnMs = 6000;
inline const QString kMatrixWayOn = QStringLiteral("Alt+Up shows the buttons: Close goes on");
inline const QString kAverageWayOn = QStringLiteral("Press Space to go on");

// "Circle of Influence Legend": per circle set the assessment and its colour bands.
class CofILegend : public QGroupBox
{
    Q_OBJECT
public:
    explicit CofILegend(QWidget *parent);

    // Fills, sizes and places the legend (twips of the window, 15 to a pixel) as laid out.
    void apply(const CofILegendLayout &layout);

    QGroupBox *part(int set) const { return m_parts[size_t(set)]; }
    QLabel *title(int set) const { return m_titles[size_t(set)]; }
    QWidget *swatch(int set, int row) const { return m_swatches[size_t(set)][size_t(row)]; }
    QLabel *text(int set, int row) const { return m_texts[size_t(set)][size_t(row)]; }
    QToolButton *Image2() const { return m_close; }

private:
    std::array<QGroupBox *, 2> m_parts{};
    std::array<QLabel *, 2> m_titles{};
    std::array<std::array<QWidget *, 4>, 2> m_swatches{};
    std::array<std::array<QLabel *, 4>, 2> m_texts{};
    QToolButton *m_close = nullptr;
};

// "List items plotted": one line per plotted item, with "List Editor" and "Vote New".
class SideList : public QGroupBox
{
    Q_OBJECT
public:
    explicit SideList(QWidget *parent);

    QListWidget *List1() const { return m_list; }
    QPushButton *cmd_showfulllist() const { return m_editor; }
    QPushButton *Command6() const { return m_voteNew; }
    QToolButton *Image3() const { return m_close; }

    // The panel at the given place and size (pixels), its list and buttons laid out inside.
    void place(const QRect &panel);
    // The horizontal scroll range the widest line needs, in pixels (0 when every line fits).
    int scrollExtent() const { return m_extent; }
    void DoList1ScrollBar();

private:
    QListWidget *m_list = nullptr;
    QPushButton *m_editor = nullptr;
    QPushButton *m_voteNew = nullptr;
    QToolButton *m_close = nullptr;
    int m_extent = 0;
};

}  // namespace tallix::rirare
