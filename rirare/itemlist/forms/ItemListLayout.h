#pragma once

#include <QSize>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace tallix::forms {
class CellGrid;
}

namespace tallix::rirare {

// The list window's controls that the layout places.
struct ItemListControls
{
    QMenuBar *menuBar = nullptr;
    QLineEdit *title = nullptr;
    forms::CellGrid *grid = nullptr;
    QLabel *legend = nullptr;
    QPushButton *info = nullptr;
    QPushButton *autoStart = nullptr;
    QPushButton *sifter = nullptr;
    QPushButton *assessments = nullptr;
    QPushButton *displayGraph = nullptr;
    QPushButton *avGraph = nullptr;
    QPushButton *mtxGraph = nullptr;
    QPushButton *insert = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *close = nullptr;
};

// Places the list window's controls for its size: menu bar, the title above the grid, the
// legend's line below it and the button row, scaled as the window is; full screen has no menu
// bar and the title lower down.
class ItemListLayout
{
public:
    explicit ItemListLayout(const ItemListControls &controls);

    void apply(QSize size, bool fullScreen);
    // The legend at the grid's lower right corner, sized to its text.
    void placeLegend();

private:
    ItemListControls m_controls;
    // A layout that resizes a control does not lay out again.
    bool m_inProgress = false;
};

}  // namespace tallix::rirare
