#pragma once

#include "rirare/prefs/OverlayFile.h"
#include "rirare/prefs/OverlayGrid.h"
#include "rirare/prefs/forms/TwipsCanvas.h"
#include "rirare/store/RirareProcess.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <limits>

class QAction;
class QButtonGroup;
class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace tallix::rirare {

class overlays;

// The canvas of the overlays window: the cells over the graph's plot area, the boundary segments
// and the boundary tools with the bin. It works in twips of the window's design and scales to
// its size.
class OverlayCanvas : public TwipsCanvas
{
    Q_OBJECT
public:
    explicit OverlayCanvas(overlays &window);

    // The design's places, in canvas twips.
    static QRectF frameRect() { return {240, 120, 6200, 3800}; }
    static QRectF toolsRect() { return {3480, 4200, 2895, 855}; }
    static QRectF horizontalToolRect() { return {4440, 4560, 615, 60}; }
    static QRectF verticalToolRect() { return {5280, 4440, 60, 420}; }
    static QRectF binRect() { return {5640, 4370, 540, 555}; }
    static QRectF colourButtonRect() { return {3600, 4440, 375, 375}; }
    static QSizeF designSize() { return {6690, 5160}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    overlays &m_window;
    // A drag under way: a tool (-1 horizontal, -2 vertical) or a shown segment (its index).
    int m_dragging = std::numeric_limits<int>::min();
    QPointF m_dragAt;
};

// "Graph overlays": texts and fills of the overlay cells over the matrix graph, the boundaries
// along their edges, the plotting mode and whether both show when the graph opens.
class overlays : public QDialog
{
    Q_OBJECT
public:
    overlays(RirareProcess &process, QString installFolder, QWidget *parent = nullptr);
    ~overlays() override;

    // False when the first pair gives no grid: the window then closes without a change.
    bool hasGrid() const { return m_grid.cells() > 0; }

    // One cell as the canvas shows it (until OK).
    struct Cell
    {
        OverlayText text;
        QRectF rect;
    };
    // One shown boundary segment, linked to its entry of the boundary list.
    struct Segment
    {
        int entry = 0;
        bool vertical = false;
        QRectF rect;
    };

    const QList<Cell> &cells() const { return m_cells; }
    const QList<Segment> &segments() const { return m_segments; }
    const OverlayGrid &grid() const { return m_grid; }
    qint32 boundaryColour() const { return m_toolColour; }
    int currentOverlay() const { return m_currentOverlay; }
    int focusCell() const { return m_focusCell; }

    OverlayCanvas *canvas() const { return m_canvas; }
    QMenu *overlayMenu() const { return m_menu; }
    QAction *textVisible() const { return m_visible; }
    QAction *textCaption() const { return m_caption; }
    QAction *textFont() const { return m_font; }
    QAction *textColour() const { return m_textColour; }
    QAction *overlayFillColour() const { return m_fillColour; }
    QAction *fillStyleAction(int style) const { return m_fillStyles[size_t(style)]; }
    QAction *overlayCopyStyle() const { return m_copy; }
    QAction *overlayPasteStyle() const { return m_paste; }
    QButtonGroup *optionRirareGraphPlotting() const { return m_mode; }
    QCheckBox *checkShowOverlay() const { return m_showOverlay; }
    QCheckBox *checkShowBoundary() const { return m_showBoundary; }
    QToolButton *Command5() const { return m_colourButton; }
    QPushButton *Command2() const { return m_load; }
    QPushButton *Command4() const { return m_save; }
    QPushButton *Cmd_Clear() const { return m_clear; }
    QPushButton *Command3() const { return m_ok; }
    QPushButton *Command1() const { return m_cancel; }

    // A press on the canvas at a point (canvas twips): the menu of the cell strictly inside.
    void pressAt(QPointF twips, QPoint globalPos);
    // The menu of a cell opened by keyboard (or a click on its text).
    void openMenuOf(int cell, QPoint globalPos);
    void moveFocusCell(int rowStep, int columnStep);
    // A tool (source -1 horizontal, -2 vertical) or a shown segment (its index) dropped at a point.
    void PlaceBoundary(int source, QPointF twips);
    // A segment dropped on the bin: its boundary goes.
    void dropOnBin(int segment);
    void binDoubleClicked();
    void chooseBoundaryColour();

    void Command2_Click();  // Load
    void Command4_Click();  // Save
    void Cmd_Clear_Click();
    void Command3_Click();  // OK
    void Command1_Click();  // Cancel

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool hasCell() const { return m_currentOverlay >= 0 && m_currentOverlay < m_cells.size(); }
    void buildOverlayMenu();
    void drawOverlays();
    void drawOverlaysAndBoundaries();
    void resetCanvasCells();
    void placeSegments();
    void setFillStyle(int style);
    OverlayLayout canvasLayout() const;
    void takeLayout(const OverlayLayout &layout);
    QString overlayFolder() const;

    RirareProcess &m_process;
    QString m_installFolder;
    OverlayGrid m_grid;
    QList<Cell> m_cells;
    QList<Segment> m_segments;
    QList<BoundaryLine> m_savedBoundaries;
    OverlayText m_copiedStyle;
    qint32 m_toolColour = 0;
    int m_currentOverlay = 0;
    int m_focusCell = 0;

    OverlayCanvas *m_canvas;
    QMenu *m_menu;
    QAction *m_visible;
    QAction *m_caption;
    QAction *m_font;
    QAction *m_textColour;
    QAction *m_fillColour;
    std::array<QAction *, 8> m_fillStyles{};
    QAction *m_copy;
    QAction *m_paste;
    QButtonGroup *m_mode;
    QCheckBox *m_showOverlay;
    QCheckBox *m_showBoundary;
    QToolButton *m_colourButton;
    QPushButton *m_load;
    QPushButton *m_save;
    QPushButton *m_clear;
    QPushButton *m_ok;
    QPushButton *m_cancel;

    friend class OverlayCanvas;
};

// Opens the overlays window modally over parent when the first pair gives a grid of 1 to 100
// cells; a larger grid is refused with a message. True when it was shown.
bool showOverlaysWindow(RirareProcess &process, const QString &installFolder, QWidget *parent);

}  // namespace tallix::rirare
