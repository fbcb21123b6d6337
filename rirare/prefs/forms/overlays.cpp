/*
 * Lets the user caption, fill and draw boundary lines on the cells of a matrix graph, in a modal
 * dialog whose canvas paints and takes mouse and key input in twips. The window lays a grid over
 * the canvas, keeps a working copy of each cell's text and style, and keeps segments that refer by
 * index to the process's boundary list. Input on the canvas ends in a cell's menu, PlaceBoundary
 * or dropOnBin. Visibility, scale mode and boundaries change in the process as the user works,
 * while captions, fonts and colours edited from the menu wait in the working copies until OK. The
 * grid has to be built before segments are placed, since their positions come from it.
 */
#include "rirare/prefs/forms/overlays.h"

#include "common/Val.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/graph/forms/GraphScene.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/forms/StoredColour.h"
#include "rirare/store/TemplateFolders.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace tallix::rirare {

namespace {

// In twips, like the sizes below, so 60 is 3 points. With kGrabMargin on both sides, a strip of
// this thickness can be taken across 60 + 2 * 45 = 150 twips.
constexpr double kSegmentThickness = 60;
// The text of a cell sits this far below the cell's top, in a box of this size.
constexpr double kTextDrop = 195;
constexpr double kTextWidth = 1410;
constexpr double kTextHeight = 360;
// A thin segment is easier to take with a margin around it.
constexpr double kGrabMargin = 45;

// The position in this list is the stored fill style, 0 to 7: the menu is built from it by index
// and hands the same index to setFillStyle. Reordering the names would relabel the styles already
// stored.
const QStringList kFillStyleNames{QStringLiteral("Solid"),
    QStringLiteral("Transparent"),
    QStringLiteral("Horizontal line"),
    QStringLiteral("Vertical line"),
    QStringLiteral("Upward diagonal"),
    QStringLiteral("Downward diagonal"),
    QStringLiteral("Cross"),
    QStringLiteral("Diagonal cross")};

// Leaves everything but the visibility at the defaults of OverlayText, so clearing a cell doesn't
// hide or show it.
OverlayText defaultCell(bool visible)
{
    OverlayText t;
    t.visible = visible;
    return t;
}

// Shared by the painting and by pressAt, so the area that reacts to a press is the area where the
// text is drawn. The size is fixed and doesn't follow the cell, so on a fine grid the box can
// reach into neighbouring cells.
QRectF textRect(const QRectF &cell)
{
    return QRectF(cell.left(), cell.top() + kTextDrop, kTextWidth, kTextHeight);
}

}  // namespace

// Canvas ------------------------------------------------------------------------------------

OverlayCanvas::OverlayCanvas(overlays &window)
    : TwipsCanvas(designSize(), &window)
    , m_window(window)
{
    setAccessibleName(QStringLiteral("Overlay cells"));
}

// The colour button is a real child widget, not painted, so the painter's scaling doesn't reach
// it. Its rectangle is converted from twips to pixels here each time the canvas changes size.
void OverlayCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRectF r = colourButtonRect();
    const double s = scale();
    m_window.m_colourButton->setGeometry(QRectF(r.topLeft() * s, r.size() * s).toAlignedRect());
}

// Paints in layers, later ones on top: fills, texts, boundary strips, tools, the dragged outline,
// the bin and the focus frame. After the scale call, coordinates are in twips. Visibility is read
// from the process entry and not from the cell's copy, because the Visible menu entry changes only
// the former.
void OverlayCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.scale(scale(), scale());
    const QColor back = palette().window().color();
    painter.setPen(QPen(palette().windowText().color(), 15));
    painter.drawRect(frameRect());
    for (int k = 0; k < m_window.m_cells.size(); ++k) {
        const overlays::Cell &cell = m_window.m_cells[k];
        if (!m_window.m_process.overlays[size_t(k)].visible)
            continue;
        // A hatched or transparent brush leaves gaps, so the window colour goes down first and
        // hides whatever was painted there before.
        painter.fillRect(cell.rect, back);
        painter.fillRect(cell.rect, QBrush(colourOf(cell.text.fillColour), fillPattern(cell.text.fillStyle)));
    }
    // Texts get a pass of their own after all the fills; in a single pass, the fill of a later
    // cell could cover the text of an earlier one where its box reaches over the edge.
    for (int k = 0; k < m_window.m_cells.size(); ++k) {
        const overlays::Cell &cell = m_window.m_cells[k];
        if (!m_window.m_process.overlays[size_t(k)].visible)
            continue;
        QFont font(cell.text.fontName);
        // A point is 20 twips and the painter works in twips, so a 12 point font gets a pixel size
        // of 240. The lower bound of 1 is there because Qt doesn't accept a pixel size of zero or
        // less.
        font.setPixelSize(qMax(1, int(cell.text.fontSize) * 20));  // points in twips
        font.setBold(cell.text.fontBold);
        font.setItalic(cell.text.fontItalic);
        painter.setFont(font);
        painter.setPen(colourOf(cell.text.foreColour));
        const QRectF box = textRect(cell.rect);
        painter.save();
        painter.setClipRect(box);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.text.text);
        painter.restore();
    }
    // The strip's colour is looked up through its entry in the process's list, so recolouring the
    // list is enough to recolour the strips at the next paint.
    for (const overlays::Segment &s : m_window.m_segments)
        painter.fillRect(s.rect, colourOf(m_window.m_process.boundaries.value(s.entry).colour));

    // The boundary tools with their heading, and the bin.
    painter.setPen(QPen(palette().windowText().color(), 15));
    painter.drawRect(toolsRect());
    painter.setFont(twipsFont());
    const QString title = QStringLiteral(" Boundary tools ");
    const QRectF titleRect(toolsRect().left() + 120, toolsRect().top() - 200, toolsRect().width() - 240, 400);
    // The title sits across the frame's top line. Filling just the measured text box with the
    // window colour interrupts the line behind the words and nowhere else.
    const QRectF textBox = painter.boundingRect(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.fillRect(textBox, back);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    const QColor tool = colourOf(m_window.m_toolColour);
    // While a tool is dragged, it is drawn centred on the pointer in place of its resting
    // position; -1 stands for the horizontal tool and -2 for the vertical one.
    painter.fillRect(m_dragging == -1
            ? horizontalToolRect().translated(m_dragAt - horizontalToolRect().center())
            : horizontalToolRect(),
        tool);
    painter.fillRect(m_dragging == -2 ? verticalToolRect().translated(m_dragAt - verticalToolRect().center())
                                      : verticalToolRect(),
        tool);
    // A placed strip being dragged stays where it is and only a dashed outline follows the
    // pointer, as its position changes no earlier than the drop.
    if (m_dragging >= 0 && m_dragging < m_window.m_segments.size()) {
        const QRectF r = m_window.m_segments[m_dragging].rect;
        painter.setPen(QPen(tool, 15, Qt::DashLine));
        painter.drawRect(r.translated(m_dragAt - r.center()));
    }
    const QRectF bin = binRect().adjusted(90, 120, -90, -30);
    painter.setPen(QPen(palette().windowText().color(), 30));
    painter.drawRect(bin);
    painter.drawLine(QPointF(bin.left() - 60, bin.top() - 40), QPointF(bin.right() + 60, bin.top() - 40));
    // Three bars at a quarter, a half and three quarters of the bin's width.
    for (int i = 1; i < 4; ++i) {
        const double x = bin.left() + bin.width() * i / 4;
        painter.drawLine(QPointF(x, bin.top() + 60), QPointF(x, bin.bottom() - 60));
    }
    // Drawn only while the canvas has the keyboard focus. The bound matters when the grid is
    // empty, where no cell index is valid.
    if (hasFocus() && m_window.m_focusCell < m_window.m_cells.size()) {
        painter.setPen(QPen(palette().highlight().color(), 30, Qt::DotLine));
        painter.drawRect(m_window.m_cells[m_window.m_focusCell].rect.adjusted(30, 30, -30, -30));
    }
}

// Decides what the press takes hold of and records it in m_dragging: -1 or -2 for a tool, 0 and up
// for an index into m_segments, the smallest int for nothing. The tools are tried first, then the
// strips, then the cells.
void OverlayCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    // Set before the drag begins, so that a repaint ahead of the first mouse move finds the
    // pointer's position and not that of an earlier drag.
    m_dragAt = at;
    if (horizontalToolRect().adjusted(-kGrabMargin, -kGrabMargin, kGrabMargin, kGrabMargin).contains(at)) {
        m_dragging = -1;
        return;
    }
    if (verticalToolRect().adjusted(-kGrabMargin, -kGrabMargin, kGrabMargin, kGrabMargin).contains(at)) {
        m_dragging = -2;
        return;
    }
    // Runs backwards because strips are painted in list order: where two overlap, the one on top
    // is taken.
    for (int i = int(m_window.m_segments.size()) - 1; i >= 0; --i) {
        if (m_window.m_segments[i]
                .rect.adjusted(-kGrabMargin, -kGrabMargin, kGrabMargin, kGrabMargin)
                .contains(at)) {
            m_dragging = i;
            return;
        }
    }
    // Cleared before the menu opens, so mouse moves and the release that follow aren't taken for a
    // drag.
    m_dragging = std::numeric_limits<int>::min();
    m_window.pressAt(at, event->globalPosition().toPoint());
}

void OverlayCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging == std::numeric_limits<int>::min())
        return;
    m_dragAt = toTwips(event->position());
    update();
}

// Ends the drag. The source is copied and m_dragging reset before anything is done with it, so the
// state is already idle if a repaint comes in between. A strip released over the bin is deleted, a
// tool released there has no effect, and a release elsewhere is passed to PlaceBoundary.
void OverlayCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const int source = m_dragging;
    m_dragging = std::numeric_limits<int>::min();
    // PlaceBoundary takes any negative source for a tool, so the idle value must be stopped here.
    if (source == std::numeric_limits<int>::min())
        return;
    const QPointF at = toTwips(event->position());
    if (binRect().contains(at)) {
        if (source >= 0)
            m_window.dropOnBin(source);
    } else {
        m_window.PlaceBoundary(source, at);
    }
    update();
}

// Qt sends this in place of the second press, so the second click starts no drag and the release
// after it finds nothing to do.
void OverlayCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (binRect().contains(toTwips(event->position())))
        m_window.binDoubleClicked();
}

// Gives the keyboard the same reach as a click on a cell: arrows move the focus cell, and Space,
// Return, Enter or the Menu key opens its menu. Return is used up here and so doesn't reach the
// dialog's default button. Other keys, Escape among them, go on to the window.
void OverlayCanvas::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        m_window.moveFocusCell(-1, 0);
        break;
    case Qt::Key_Down:
        m_window.moveFocusCell(1, 0);
        break;
    case Qt::Key_Left:
        m_window.moveFocusCell(0, -1);
        break;
    case Qt::Key_Right:
        m_window.moveFocusCell(0, 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu: {
        if (m_window.m_focusCell >= m_window.m_cells.size())
            return;
        const QRectF r = m_window.m_cells[m_window.m_focusCell].rect;
        // The tick is brought in line with the stored flag before the menu appears; openMenuOf
        // itself updates only the fill style ticks.
        m_window.m_visible->setChecked(m_window.m_process.overlays[size_t(m_window.m_focusCell)].visible);
        m_window.openMenuOf(m_window.m_focusCell, mapToGlobal(toPixels(r.center()).toPoint()));
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

// Window ------------------------------------------------------------------------------------

overlays::overlays(RirareProcess &process, QString installFolder, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_installFolder(std::move(installFolder))
    , m_grid(QRectF(), 0, 0)
{
    setWindowTitle(QStringLiteral("Graph overlays"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Click on an overlay for menu options")));
    // Created before the canvas because OverlayCanvas::resizeEvent uses the pointer. It becomes
    // the canvas's child below, so its geometry is relative to the canvas.
    m_colourButton = new QToolButton;
    m_colourButton->setToolTip(QStringLiteral("Click to change boundary colour"));
    m_colourButton->setAccessibleName(QStringLiteral("Boundary colour"));
    m_canvas = new OverlayCanvas(*this);
    m_colourButton->setParent(m_canvas);
    m_canvas->setToolTip(QStringLiteral("Click and drag onto overlay"));
    layout->addWidget(m_canvas, 1);

    auto *bottom = new QHBoxLayout;
    auto *plotting = new QGroupBox(QStringLiteral("Graph plotting"));
    QFont bold = plotting->font();
    bold.setBold(true);
    plotting->setFont(bold);
    auto *plottingRow = new QHBoxLayout(plotting);
    // The ids are 0 for Regular and 1 for Skew, while the process stores 1 and 2; each place that
    // crosses between them has to convert.
    m_mode = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(i == 0 ? QStringLiteral("Regular") : QStringLiteral("Skew"));
        QFont plain = option->font();
        plain.setBold(false);
        option->setFont(plain);
        m_mode->addButton(option, i);
        plottingRow->addWidget(option);
    }
    bottom->addWidget(plotting);
    auto *checks = new QVBoxLayout;
    m_showOverlay = new QCheckBox(QStringLiteral("Auto display overlays"));
    m_showBoundary = new QCheckBox(QStringLiteral("Auto display boundary"));
    for (QCheckBox *box : {m_showOverlay, m_showBoundary}) {
        box->setToolTip(QStringLiteral("Show overlay on matrix graph"));
        checks->addWidget(box);
    }
    bottom->addLayout(checks);
    bottom->addStretch();
    layout->addLayout(bottom);

    auto *buttons = new QHBoxLayout;
    m_load = new QPushButton(QStringLiteral("&Load"));
    m_save = new QPushButton(QStringLiteral("&Save"));
    m_clear = new QPushButton(QStringLiteral("Clea&r"));
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    for (QPushButton *b : {m_load, m_save, m_clear})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    buildOverlayMenu();

    // The new mode can give a grid of another size, so the size is worked out before the mode is
    // stored.
    connect(m_mode, &QButtonGroup::idClicked, this, [this](int id) {
        const qint16 mode = qint16(id == 0 ? 1 : 2);
        const OverlayGridSize size = overlayGridSize(m_process, mode);
        if (size.cells() > kOverlayCellLimit) {
            prompt().msgBox(
                QStringLiteral("Overlays can be set on graphs of up to %1 cells; this one would have %2.")
                    .arg(kOverlayCellLimit)
                    .arg(size.cells()),
                Msg::OkOnly | Msg::Information,
                kMatrixTitle);
            // By now the click has already moved the radio button. The mode in the process is
            // still the old one and says which button to check again; setChecked doesn't emit
            // idClicked, so this handler isn't entered a second time.
            m_mode->button(m_process.scaleMode == 1 ? 0 : 1)->setChecked(true);
            return;
        }
        m_process.scaleMode = mode;
        drawOverlays();
    });
    connect(m_colourButton, &QToolButton::clicked, this, &overlays::chooseBoundaryColour);
    connect(m_load, &QPushButton::clicked, this, &overlays::Command2_Click);
    connect(m_save, &QPushButton::clicked, this, &overlays::Command4_Click);
    connect(m_clear, &QPushButton::clicked, this, &overlays::Cmd_Clear_Click);
    connect(m_ok, &QPushButton::clicked, this, &overlays::Command3_Click);
    connect(m_cancel, &QPushButton::clicked, this, &overlays::Command1_Click);

    drawOverlaysAndBoundaries();
}

// The menu of one overlay cell, its entries acting on the current cell.
void overlays::buildOverlayMenu()
{
    m_menu = new QMenu(QStringLiteral("Overlay menu"), this);
    m_visible = m_menu->addAction(QStringLiteral("Visible"));
    m_visible->setCheckable(true);
    QMenu *text = m_menu->addMenu(QStringLiteral("Text"));
    m_caption = text->addAction(QStringLiteral("Caption"));
    m_font = text->addAction(QStringLiteral("Font"));
    m_textColour = text->addAction(QStringLiteral("Colour"));
    QMenu *background = m_menu->addMenu(QStringLiteral("Background"));
    m_fillColour = background->addAction(QStringLiteral("Colour"));
    QMenu *fill = background->addMenu(QStringLiteral("Fill style"));
    for (int s = 0; s < 8; ++s) {
        m_fillStyles[size_t(s)] = fill->addAction(kFillStyleNames[s]);
        connect(m_fillStyles[size_t(s)], &QAction::triggered, this, [this, s] { setFillStyle(s); });
    }
    m_menu->addSeparator();
    m_copy = m_menu->addAction(QStringLiteral("Copy style"));
    m_paste = m_menu->addAction(QStringLiteral("Paste style"));

    connect(m_visible, &QAction::triggered, this, [this] {
        if (!hasCell())
            return;
        // The flag in the process is flipped and the tick is then set from it, so the result
        // doesn't depend on what Qt's own toggling of the action left behind.
        OverlayText &entry = m_process.overlays[size_t(m_currentOverlay)];
        entry.visible = !entry.visible;
        m_visible->setChecked(entry.visible);
        m_canvas->update();
    });
    connect(m_caption, &QAction::triggered, this, [this] {
        if (!hasCell())
            return;
        Cell &cell = m_cells[m_currentOverlay];
        const std::optional<QString> answer
            = prompt().inputBox(QStringLiteral("Overlay %1 text").arg(m_currentOverlay + 1),
                QStringLiteral("Enter new overlay text"),
                cell.text.text);
        // A cancelled box keeps the text.
        if (answer) {
            cell.text.text = *answer;
            // Double quotes are turned into single ones: a caption entered as say "stop" is kept
            // as say 'stop'.
            cell.text.text.replace(QLatin1Char('"'), QLatin1Char('\''));
        }
        m_canvas->update();
    });
    connect(m_font, &QAction::triggered, this, [this] {
        if (!hasCell())
            return;
        OverlayText &t = m_cells[m_currentOverlay].text;
        QFont initial(t.fontName);
        initial.setPointSizeF(t.fontSize);
        initial.setBold(t.fontBold);
        initial.setItalic(t.fontItalic);
        if (const std::optional<QFont> chosen = chooserPrompt().font(initial)) {
            t.fontName = chosen->family();
            // The dialog can return a fractional point size, but the entry holds a whole number,
            // so the size is rounded before it is narrowed.
            t.fontSize = qint16(roundHalfEven(chosen->pointSizeF()));
            t.fontBold = chosen->bold();
            t.fontItalic = chosen->italic();
        }
        m_canvas->update();
    });
    connect(m_textColour, &QAction::triggered, this, [this] {
        if (!hasCell())
            return;
        OverlayText &t = m_cells[m_currentOverlay].text;
        ColourDialogOptions options;
        options.initial = colourOf(t.foreColour);
        options.owner = this;
        if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(options))
            t.foreColour = storedColour(*chosen);
        m_canvas->update();
    });
    connect(m_fillColour, &QAction::triggered, this, [this] {
        ColourDialogOptions options;
        options.initial = Qt::black;
        options.owner = this;
        const std::optional<QColor> chosen = chooserPrompt().colourDialog(options);
        // A choice whose stored value is 0 is treated like a cancelled dialog, and the cell keeps
        // its fill colour.
        if (chosen && storedColour(*chosen) != 0 && hasCell())
            m_cells[m_currentOverlay].text.fillColour = storedColour(*chosen);
        m_canvas->update();
    });
    connect(m_copy, &QAction::triggered, this, [this] {
        if (hasCell())
            m_copiedStyle = m_cells[m_currentOverlay].text;
    });
    connect(m_paste, &QAction::triggered, this, [this] {
        if (!hasCell())
            return;
        OverlayText &t = m_cells[m_currentOverlay].text;
        // The copied entry is taken over whole, caption and font included; only the target's
        // visible flag is saved and put back around the assignment.
        const bool visible = t.visible;
        t = m_copiedStyle;
        t.visible = visible;
        m_canvas->update();
    });
}

overlays::~overlays() = default;

// Rebuilds the grid and the working copies from the process for its current scale mode. With no
// rows, no columns or too many cells, both are left empty, which is the state the other methods
// test for. The limit also bounds the index into the process's overlays.
void overlays::drawOverlays()
{
    const OverlayGridSize size = overlayGridSize(m_process, m_process.scaleMode);
    m_cells.clear();
    if (size.rows < 1 || size.columns < 1 || size.cells() > kOverlayCellLimit) {
        m_grid = OverlayGrid(QRectF(), 0, 0);
        m_canvas->update();
        return;
    }
    m_grid = OverlayGrid(OverlayCanvas::frameRect(), size.rows, size.columns);
    for (int k = 0; k < m_grid.cells(); ++k)
        m_cells.append({m_process.overlays[size_t(k)], m_grid.cell(k)});
    // A smaller grid can leave these indexes past its end. They are pulled back to the last cell:
    // with 6 cells left, index 9 becomes 5.
    m_focusCell = std::min(m_focusCell, int(m_cells.size()) - 1);
    m_currentOverlay = std::min(m_currentOverlay, int(m_cells.size()) - 1);
    m_canvas->update();
}

// Brings the whole window in line with the process, both when it opens and after a layout is
// loaded. drawOverlays comes first, because placeSegments asks the new grid for its cell count and
// positions.
void overlays::drawOverlaysAndBoundaries()
{
    drawOverlays();
    {
        // The button only mirrors the stored mode here, so the group's signals are held back while
        // it is checked.
        const QSignalBlocker block(m_mode);
        m_mode->button(m_process.scaleMode == 1 ? 0 : 1)->setChecked(true);
    }
    // Gives Paste something to work with before the first Copy: the first cell's entry.
    if (!m_cells.isEmpty())
        m_copiedStyle = m_cells.first().text;
    // The copy that Command1_Click puts back. It has to be taken here, since dragging, the bin and
    // the colour button all change the process's own list.
    m_savedBoundaries = m_process.boundaries;
    placeSegments();
    if (!m_process.boundaries.isEmpty())
        m_toolColour = m_process.boundaries.first().colour;
    m_colourButton->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; }").arg(colourOf(m_toolColour).name()));
    m_showOverlay->setChecked(m_process.overlaysAuto == 1);
    m_showBoundary->setChecked(m_process.boundariesAuto == 1);
}

// Makes a strip for each boundary whose cell lies in the grid and skips the rest, which stay in
// the list. A strip's position in m_segments can therefore differ from its entry: on a grid of 12
// cells, boundaries at cells 2, 40 and 5 give two strips, with entries 0 and 2.
void overlays::placeSegments()
{
    m_segments.clear();
    for (int j = 0; j < m_process.boundaries.size(); ++j) {
        const BoundaryLine &b = m_process.boundaries[j];
        if (b.cellIndex < 0 || b.cellIndex >= m_grid.cells())
            continue;
        m_segments.append({j, b.vertical != 0, m_grid.segment(b, kSegmentThickness)});
    }
    m_canvas->update();
}

// Texts are tested before the grid, because a text box can lie partly over another cell and the
// press belongs to the text seen there. The loop runs backwards to prefer the text painted last.
void overlays::pressAt(QPointF twips, QPoint globalPos)
{
    // A press on a cell's text opens its menu as it stands.
    for (int k = int(m_cells.size()) - 1; k >= 0; --k) {
        if (m_process.overlays[size_t(k)].visible && textRect(m_cells[k].rect).contains(twips)) {
            openMenuOf(k, globalPos);
            return;
        }
    }
    // Hidden cells are found here too; otherwise one that was switched off couldn't be reached
    // with the mouse to make it visible again.
    const int k = m_grid.cellAt(twips, false);
    if (k < 0)
        return;
    m_visible->setChecked(m_process.overlays[size_t(k)].visible);
    openMenuOf(k, globalPos);
}

// The common end of the mouse and keyboard paths. Both indexes are set before the popup: one tells
// the menu handlers which cell to change, the other moves the keyboard focus to the clicked cell.
void overlays::openMenuOf(int cell, QPoint globalPos)
{
    if (cell < 0 || cell >= m_cells.size())
        return;
    m_currentOverlay = cell;
    m_focusCell = cell;
    for (int s = 0; s < 8; ++s) {
        m_fillStyles[size_t(s)]->setCheckable(true);
        m_fillStyles[size_t(s)]->setChecked(m_cells[cell].text.fillStyle == s);
    }
    m_menu->popup(globalPos);
}

// Cells are numbered down each column, so the row is the remainder and the column the quotient.
// With 3 rows, cell 7 is row 1 of column 2; a step left gives 1 * 3 + 1 = 4. At the edges the
// clamp keeps the focus in place without wrapping, and the check for an empty grid also prevents a
// division by zero.
void overlays::moveFocusCell(int rowStep, int columnStep)
{
    if (m_cells.isEmpty())
        return;
    const int rows = m_grid.rows();
    const int row = std::clamp(m_focusCell % rows + rowStep, 0, rows - 1);
    const int column = std::clamp(m_focusCell / rows + columnStep, 0, m_grid.columns() - 1);
    m_focusCell = column * rows + row;
    m_canvas->update();
}

void overlays::setFillStyle(int style)
{
    if (!hasCell())
        return;
    m_process.overlays[size_t(m_currentOverlay)].fillStyle = qint16(style);
    // The painting and canvasLayout read the working copy, so it is changed along with the process
    // entry.
    m_cells[m_currentOverlay].text.fillStyle = qint16(style);
    m_canvas->update();
}

// Moves an existing strip, or adds a new one when source is a tool. A strip keeps its direction,
// and moving one also gives it the present tool colour.
void overlays::PlaceBoundary(int source, QPointF twips)
{
    const bool tool = source < 0;
    if (!tool && source >= m_segments.size())
        return;
    const bool vertical = tool ? source == -2 : m_segments[source].vertical;
    // Asked before anything is added, so a drop that fits no edge leaves no blank boundary behind.
    const std::optional<BoundaryDrop> drop = m_grid.drop(twips, vertical);
    if (!drop)
        return;
    int index = source;
    if (tool) {
        // List entry and strip are added as a pair. With 3 boundaries already there, the new one
        // has entry 3, whatever the number of strips on show.
        m_process.boundaries.append(BoundaryLine{});
        m_segments.append({int(m_process.boundaries.size()) - 1, vertical, QRectF()});
        index = int(m_segments.size()) - 1;
    }
    // These references are taken only after the appends, which may move the lists' storage and
    // would leave earlier references dangling.
    Segment &segment = m_segments[index];
    BoundaryLine &entry = m_process.boundaries[segment.entry];
    entry.colour = m_toolColour;
    entry.vertical = qint16(vertical ? 1 : 0);
    entry.cellIndex = qint16(drop->cell);
    entry.farEdge = drop->farEdge;
    segment.rect = m_grid.segment(entry, kSegmentThickness);
    m_canvas->update();
}

// Removes a strip and its boundary without shifting the other entries. With 4 boundaries and entry
// 1 dropped, entry 3 is copied to place 1, the strip that pointed to 3 now points to 1, and the
// last place is cut off. Boundaries aren't kept in order by this.
void overlays::dropOnBin(int segment)
{
    if (segment < 0 || segment >= m_segments.size())
        return;
    const int entry = m_segments[segment].entry;
    const int last = int(m_process.boundaries.size()) - 1;
    m_segments.removeAt(segment);
    if (entry != last) {
        // The last boundary takes the removed one's place in the list, with its segment.
        m_process.boundaries[entry] = m_process.boundaries[last];
        for (Segment &s : m_segments)
            if (s.entry == last)
                s.entry = entry;
    }
    m_process.boundaries.removeLast();
    m_canvas->update();
}

void overlays::binDoubleClicked()
{
    if (prompt().msgBox(QStringLiteral("Are you sure you want to delete the whole boundary?"),
            Msg::YesNo | Msg::Question,
            kMatrixTitle)
        != MsgResult::Yes)
        return;
    // The two lists are emptied together, since strips hold indexes into the boundaries.
    m_process.boundaries.clear();
    m_segments.clear();
    m_canvas->update();
}

// One colour serves for all: the tools, the button and every boundary in the list take it,
// including boundaries with no strip on the grid. A cancelled dialog or a colour stored as 0
// changes nothing.
void overlays::chooseBoundaryColour()
{
    ColourDialogOptions options;
    options.initial = Qt::black;
    options.owner = this;
    const std::optional<QColor> chosen = chooserPrompt().colourDialog(options);
    if (!chosen || storedColour(*chosen) == 0)
        return;
    m_toolColour = storedColour(*chosen);
    for (BoundaryLine &b : m_process.boundaries)
        b.colour = m_toolColour;
    m_colourButton->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; }").arg(colourOf(m_toolColour).name()));
    m_canvas->update();
}

// Touches only the working copies; Command3_Click carries the cleared cells over to the process.
void overlays::resetCanvasCells()
{
    for (int k = 0; k < m_cells.size(); ++k)
        m_cells[k].text = defaultCell(m_process.overlays[size_t(k)].visible);
}

void overlays::Cmd_Clear_Click()
{
    if (prompt().msgBox(
            QStringLiteral("This will clear ALL overlays and boundaries\nDo you wish to continue?"),
            Msg::YesNo | Msg::Question,
            kMatrixTitle)
        != MsgResult::Yes)
        return;
    resetCanvasCells();
    m_segments.clear();
    m_process.boundaries.clear();
    m_toolColour = 0;
    m_canvas->update();
}

QString overlays::overlayFolder() const
{
    return OfferedTemplatesFolder(m_installFolder, QStringLiteral("overlays"));
}

// Collects what goes into an overlay file: caption, fill colour and fill style of each cell, and
// the boundaries. Fonts, text colours and visibility aren't part of it. The cells come from the
// working copies, so a save includes edits not yet confirmed with OK.
OverlayLayout overlays::canvasLayout() const
{
    OverlayLayout layout;
    for (const Cell &c : m_cells)
        layout.cells.append({c.text.text, c.text.fillColour, c.text.fillStyle});
    layout.boundaries = m_process.boundaries;
    return layout;
}

// Writes the three loaded fields into the process and then redraws from there, so fonts, text
// colours and visibility stay as the process has them. The second loop condition keeps a long
// layout from running past the overlay limit.
void overlays::takeLayout(const OverlayLayout &layout)
{
    for (int k = 0; k < layout.cells.size() && k < kOverlayCellLimit; ++k) {
        OverlayText &entry = m_process.overlays[size_t(k)];
        entry.text = layout.cells[k].caption;
        entry.fillColour = layout.cells[k].fillColour;
        entry.fillStyle = layout.cells[k].fillStyle;
    }
    m_process.boundaries = layout.boundaries;
    drawOverlaysAndBoundaries();
}

void overlays::Command2_Click()
{
    FileDialogOptions options;
    options.filter = QStringLiteral("Overlay files (*.ovl)|*.ovl");
    options.folder = overlayFolder();
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (!chosen || chosen->isEmpty())
        return;
    // The grid's cell count goes along so that a file made for another graph can be told apart
    // from a damaged one; the process is changed only when the status is Ok.
    const OverlayFileRead read = readOverlayFile(*chosen, m_grid.cells());
    switch (read.status) {
    case OverlayFileRead::Status::Ok:
        takeLayout(read.layout);
        return;
    case OverlayFileRead::Status::DifferentGraph:
        prompt().msgBox(QStringLiteral("This overlay was created for a different graph"),
            Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        return;
    case OverlayFileRead::Status::Unreadable:
    case OverlayFileRead::Status::Invalid:
        prompt().msgBox(read.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
}

void overlays::Command4_Click()
{
    FileDialogOptions options;
    options.filter = QStringLiteral("Overlay files (*.ovl)|*.ovl");
    options.folder = overlayFolder();
    options.defaultExt = QStringLiteral("ovl");
    std::optional<QString> chosen = prompt().saveFileName(options);
    if (!chosen || chosen->isEmpty())
        return;
    // A name typed without the extension gets it, so that Load lists the file.
    if (!chosen->endsWith(QLatin1String(".ovl"), Qt::CaseInsensitive))
        *chosen += QStringLiteral(".ovl");
    if (fileExists(*chosen)
        && prompt().msgBox(
               QStringLiteral("Overwrite %1?").arg(*chosen), Msg::YesNo | Msg::Exclamation, kMatrixTitle)
            != MsgResult::Yes)
        return;
    const FileResult saved = saveOverlayFile(*chosen, canvasLayout());
    if (!saved)
        prompt().msgBox(
            QStringLiteral("The overlay file %1 could not be saved: %2").arg(*chosen, saved.error),
            Msg::OkOnly | Msg::Exclamation,
            kMatrixTitle);
}

// Moves the working copies into the process. The visible flag is kept from the process, because
// the menu changes it there and the copy may hold an older value.
void overlays::Command3_Click()
{
    for (int k = 0; k < m_cells.size(); ++k) {
        OverlayText &entry = m_process.overlays[size_t(k)];
        const bool visible = entry.visible;
        entry = m_cells[k].text;
        entry.visible = visible;
    }
    m_process.scaleMode = qint16(m_mode->checkedId() == 0 ? 1 : 2);
    m_process.overlaysAuto = qint16(m_showOverlay->isChecked() ? 1 : 0);
    m_process.boundariesAuto = qint16(m_showBoundary->isChecked() ? 1 : 0);
    accept();
}

void overlays::Command1_Click()
{
    m_process.boundaries = m_savedBoundaries;
    reject();
}

// QDialog would answer Escape with a plain reject(). Going through Command1_Click puts the saved
// boundaries back first.
void overlays::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns whether the window was shown, not whether OK was pressed. Without rows or columns it
// returns false silently; above the cell limit it tells the user first. With both checks passed,
// the window starts with at least one cell.
bool showOverlaysWindow(RirareProcess &process, const QString &installFolder, QWidget *parent)
{
    const OverlayGridSize size = overlayGridSize(process, process.scaleMode);
    if (size.rows < 1 || size.columns < 1)
        return false;
    if (size.cells() > kOverlayCellLimit) {
        prompt().msgBox(QStringLiteral("Overlays can be set on graphs of up to %1 cells; this one has %2.")
                            .arg(kOverlayCellLimit)
                            .arg(size.cells()),
            Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        return false;
    }
    overlays window(process, installFolder, parent);
    window.exec();
    return true;
}

}  // namespace tallix::rirare
