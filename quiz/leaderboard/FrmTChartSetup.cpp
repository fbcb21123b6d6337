/*
 * Lets the presenter arrange the board's texts and team charts by mouse, keys and menu, and turns
 * the result back into a layout on closing. Chart 0 holds the texts in pairs, label at 2r and
 * score at 2r + 1 for row r; team chart k belongs to row k - 1. Selection has no list of its own:
 * it is the visible frame of a text or the visible border of a chart. A press and its moves start
 * timers that shift things by the cursor's travel, and the release resets them. closeEvent saves
 * first, then fades and calls the hooks.
 */
#include "quiz/leaderboard/FrmTChartSetup.h"

#include "common/Val.h"
#include "common/forms/ChooserPrompt.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Cursor.h"
#include "quiz/leaderboard/BoardShow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetricsF>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace tallix::leaderboard {

using chart::AnnotationTool;

namespace {

constexpr int kRightButton = 2;
constexpr int kLeftButton = 1;
constexpr int kFirstDragMs = 50;
constexpr int kFirstChartDragMs = 100;
// Team charts: arrow keys size a selected chart by 50 twips (100 with Shift); Page Up and Down
// move chart i by 20 x i twips.
constexpr int kChartStepTwips = 50;
constexpr int kChartShiftStepTwips = 100;
constexpr int kChartSpreadTwips = 20;
constexpr int kDragMs = 10;
constexpr int kRefreshMs = 50;

const QString kColumnsPrompt = QStringLiteral("Enter the number of columns you wish to distribute to (1-10)");

}  // namespace

// Fills the columns one after the other, top to bottom. The places come back in row order, and the
// caller sets them on the texts.
QList<DistributedRow> distributeRows(int rows, int columns, int widest, QSize window, double textHeight,
    int fontPoints)
{
    QList<DistributedRow> placed;
    if (rows <= 0 || columns <= 0)
        return placed;
    // Rounded up, so the last column may be shorter: 10 rows in 3 columns stand as 4, 4 and 2.
    const int perColumn = rows % columns == 0 ? rows / columns : rows / columns + 1;
    const int slotCount = 2 * columns;
    const auto slotX = [&](int k) {
        // Each column has a label slot and a score slot, spread evenly over the width that remains
        // after the widest text and 25 pixels. With 2 columns, a window of 1000 and a widest text
        // of 175, 800 is split into 3 steps: 0, 267, 533 and 800. One column still has 2 slots, so
        // the divisor is at least 1.
        return double(k) * (window.width() - (widest + 25)) / (slotCount - 1);
    };
    // The height not used by a column's texts is shared among the gaps between them. For 10 rows
    // in 2 columns, a height of 600, texts 40 high and a 20-point font: (600 - 200 - 20 - 30) / 4
    // = 87.5. A column of one line has no gap, and the fixed 1 avoids a division by zero.
    const double gap = perColumn >= 2
        ? (window.height() - double(rows) / columns * textHeight - fontPoints - 15.0 * columns) / (perColumn - 1)
        : 1.0;
    for (int p = 0; p < rows; ++p) {
        const int q = p / perColumn;
        const int line = p % perColumn;
        placed.append(DistributedRow{int(roundHalfEven((textHeight + gap) * line)),
            int(roundHalfEven(slotX(2 * q))), int(roundHalfEven(slotX(2 * q + 1)))});
    }
    return placed;
}

FrmTChartSetup::FrmTChartSetup(const BoardLayout &layout, BoardHooks hooks, QWidget *opener, QWidget *parent)
    : BoardWindow(parent)
    , m_layout(layout)
    , m_hooks(std::move(hooks))
    , m_opener(opener)
{
    setObjectName(QStringLiteral("FrmTChartSetup"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    resize(7410 / 15, 5595 / 15);
    // Both drag timers read the cursor through this member, so whoever replaces it steers the
    // drags.
    cursorPos = [] {
        return QCursor::pos();
    };
    auto &c = TChart(0);
    designBoardChart(c);
    c.Aspect().setView3D(false);
    c.installEventFilter(this);
    connect(&c, &chart::TChart::OnMouseDown, this, [this](int button, int shift, int x, int y) {
        TChart_MouseDown(button, shift, x, y);
    });
    connect(&c, &chart::TChart::OnMouseMove, this, [this](int shift, int x, int y) {
        TChart_MouseMove(shift, x, y);
    });
    connect(&c, &chart::TChart::OnMouseUp, this, [this] { TChart_MouseUp(); });
    // Keys are to arrive at chart 0, whose event filter passes them to the window. After closing,
    // a late draw must not take the focus back.
    connect(&c, &chart::TChart::OnAfterDraw, this, [this] {
        if (!m_closed)
            TChart(0).setFocus();
    });
    m_cmdFocus = new QPushButton(QStringLiteral("cmdFocus"), this);
    m_cmdFocus->setObjectName(QStringLiteral("cmdFocus"));
    m_cmdFocus->installEventFilter(this);
    m_timerMove = new QTimer(this);
    m_timerMove->setObjectName(QStringLiteral("timerAnnotationMove"));
    m_timerMove->setInterval(kFirstDragMs);
    connect(m_timerMove, &QTimer::timeout, this, &FrmTChartSetup::timerAnnotationMove_Timer);
    m_timerRefresh = new QTimer(this);
    m_timerRefresh->setObjectName(QStringLiteral("timerRefresh"));
    m_timerRefresh->setInterval(kRefreshMs);
    connect(m_timerRefresh, &QTimer::timeout, this, &FrmTChartSetup::timerRefresh_Timer);
    // Runs as long as the window is open, whereas the two move timers run only during a drag.
    m_timerRefresh->start();
    m_timerChartMove = new QTimer(this);
    m_timerChartMove->setObjectName(QStringLiteral("timerChartMove"));
    m_timerChartMove->setInterval(kFirstChartDragMs);
    connect(m_timerChartMove, &QTimer::timeout, this, &FrmTChartSetup::timerChartMove_Timer);
    buildMenu();
}

FrmTChartSetup::~FrmTChartSetup() = default;

void FrmTChartSetup::chartLoaded(int index, chart::TChart &chart)
{
    // Chart 0 is connected in the constructor; connecting it here too would make each press act
    // twice.
    if (index <= 0)
        return;
    designBoardChart(chart);
    chart.installEventFilter(this);
    connect(&chart, &chart::TChart::OnMouseDown, this, [this, index](int button, int, int, int) {
        TeamChart_MouseDown(index, button);
    });
    // A release ends either kind of drag, whichever chart reports it.
    connect(&chart, &chart::TChart::OnMouseUp, this, [this] { TChart_MouseUp(); });
    connect(&chart, &chart::TChart::OnAfterDraw, this, [this] {
        if (!m_closed && isVisible() && isEnabled())
            TChart(0).setFocus();
    });
}

void FrmTChartSetup::setRows(RowKind rows)
{
    // Set before the captions, which are chosen by the row kind. The texts and charts themselves
    // are not touched.
    m_rows = rows;
    m_menu->setTitle(teamRows() ? QStringLiteral("Team Quiz") : QStringLiteral("Quiz"));
    m_graphColour->setVisible(teamRows());
    menuAction(QStringLiteral("menuSelectTeams"))
        ->setText(teamRows() ? QStringLiteral("Team Names") : QStringLiteral("Keypads"));
}

bool FrmTChartSetup::chartMode() const
{
    // Here a team's chart stands where the score text would. teamChartCount is wider: it counts
    // the charts of a team board that shows no bars as well.
    return teamRows() && m_layout.resultsDisplay == ResultsDisplay::Graph;
}

void FrmTChartSetup::buildMenu()
{
    m_menu = new QMenu(QStringLiteral("Quiz"), this);
    m_menu->setObjectName(QStringLiteral("menuQuiz"));
    // The object name is the key by which menuAction finds an item, so a name changed here must be
    // changed at its callers too.
    const auto item = [this](QMenu *menu, const char *name, const QString &caption, void (FrmTChartSetup::*slot)()) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    const auto submenu = [this](const char *name, const QString &caption) {
        QMenu *sub = m_menu->addMenu(caption);
        sub->setObjectName(QString::fromLatin1(name));
        // The submenu's action gets the name as well, since that action is what the mouse handlers
        // enable and disable.
        sub->menuAction()->setObjectName(QString::fromLatin1(name));
        return sub;
    };
    item(m_menu, "menuFont", QStringLiteral("Font"), &FrmTChartSetup::menuFont_Click);
    item(m_menu, "menuGraphColour", QStringLiteral("Graph Colour"), &FrmTChartSetup::menuGraphColour_Click);
    // Picks up the item added just above as the last one, so nothing may be added between the two
    // lines.
    m_graphColour = m_menu->actions().constLast();
    m_graphColour->setVisible(false);
    item(m_menu, "menuDistribute", QStringLiteral("Auto Distribute"), &FrmTChartSetup::menuDistribute_Click);
    QMenu *align = submenu("menuAlign", QStringLiteral("Align Selected"));
    item(align, "menuAlignVertically", QStringLiteral("Left"), &FrmTChartSetup::menuAlignVertically_Click);
    item(align, "menuAlignHorizontally", QStringLiteral("Top"), &FrmTChartSetup::menuAlignHorizontally_Click);
    QMenu *select = submenu("menuSelectAll", QStringLiteral("Select All"));
    item(select, "menuSelectTeams", QStringLiteral("Keypads"), &FrmTChartSetup::menuSelectTeams_Click);
    item(select, "menuSelectScores", QStringLiteral("Scores"), &FrmTChartSetup::menuSelectScores_Click);
    item(m_menu, "menuDeSelect", QStringLiteral("DeSelect All"), &FrmTChartSetup::menuDeSelect_Click);
    item(m_menu, "menuHelp", QStringLiteral("Help"), &FrmTChartSetup::menuHelp_Click);
}

QAction *FrmTChartSetup::menuAction(const QString &name) const
{
    // Looks among the actions below the menu, then in the submenus, then in the menu itself. The
    // callers use the result without a test, so they must pass a name that buildMenu has given.
    for (QAction *a : m_menu->findChildren<QAction *>())
        if (a->objectName() == name)
            return a;
    for (QMenu *m : m_menu->findChildren<QMenu *>())
        for (QAction *a : m->actions())
            if (a->objectName() == name)
                return a;
    for (QAction *a : m_menu->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// ---- texts and selection -------------------------------------------------------------------

int FrmTChartSetup::textCount()
{
    return TChart(0).Tools().Count();
}

AnnotationTool &FrmTChartSetup::text(int tool)
{
    return TChart(0).Tools().Items(tool).asAnnotation();
}

bool FrmTChartSetup::isSelected(int tool)
{
    return text(tool).Shape().Frame().Visible();
}

void FrmTChartSetup::setSelected(int tool, bool on)
{
    text(tool).Shape().Frame().setVisible(on);
}

int FrmTChartSetup::teamChartCount()
{
    // Chart 0 is the board itself and does not count. For keypads the answer is 0, which turns the
    // loops over team charts into no-ops.
    return teamRows() ? chartCount() - 1 : 0;
}

bool FrmTChartSetup::isChartSelected(int chart)
{
    return TChart(chart).Panel().Border().Visible();
}

void FrmTChartSetup::setChartSelected(int chart, bool on)
{
    TChart(chart).Panel().Border().setVisible(on);
}

bool FrmTChartSetup::anythingSelected()
{
    for (int i = 0; i < textCount(); ++i)
        if (isSelected(i))
            return true;
    for (int k = 1; k <= teamChartCount(); ++k)
        if (isChartSelected(k))
            return true;
    return false;
}

// ---- mouse -----------------------------------------------------------------------------------

void FrmTChartSetup::TChart_MouseDown(int button, int shift, int x, int y)
{
    Q_UNUSED(shift);
    // Both are switched off at each press and come back below only if something is selected when
    // the menu opens.
    menuAction(QStringLiteral("menuAlign"))->setEnabled(false);
    menuAction(QStringLiteral("menuDeSelect"))->setEnabled(false);
    if (m_layout.showScores == 0)
        menuAction(QStringLiteral("menuSelectScores"))->setEnabled(false);
    // Such a press only notes that the button is down. The drag begins with the first move over a
    // text, in TChart_MouseMove.
    if (button != kRightButton) {
        buttonDown = true;
        return;
    }
    dragIndex = -1;
    for (int i = 0; i < textCount(); ++i) {
        auto &t = text(i);
        // The first text in index order under the pointer is toggled and the menu stays shut. It
        // opens only for a right click beside the texts.
        if (t.Clicked(x, y)) {
            setSelected(i, !isSelected(i));
            t.Shape().Frame().setColor(t.Shape().Font().Color());
            return;
        }
    }
    if (anythingSelected()) {
        menuAction(QStringLiteral("menuAlign"))->setEnabled(true);
        menuAction(QStringLiteral("menuDeSelect"))->setEnabled(true);
    }
    m_menuShown = true;
    m_menu->popup(QCursor::pos());
}

void FrmTChartSetup::TChart_MouseMove(int shift, int x, int y)
{
    Q_UNUSED(shift);
    // While a drag runs the timer does the moving. Searching again could hand the drag to another
    // text that the pointer passes over.
    if (m_timerMove->isActive())
        return;
    for (int i = 0; i < textCount(); ++i) {
        if (text(i).Clicked(x, y)) {
            TChart(0).setCursor(Qt::SizeAllCursor);
            if (buttonDown) {
                dragIndex = i;
                m_timerMove->start();
            }
            return;
        }
    }
    TChart(0).unsetCursor();
}

void FrmTChartSetup::timerAnnotationMove_Timer()
{
    m_timerMove->setInterval(kDragMs);
    const QPoint at = cursorPos();
    // Each tick moves things by the cursor's travel since the one before. The first tick of a drag
    // finds -1 and only records the position, so nothing jumps; if the cursor then goes from 300
    // to 304, the next tick moves by 4.
    if (dragIndex != -1 && dragIndex < textCount() && lastCursorX != -1 && lastCursorY != -1) {
        const int dx = at.x() - lastCursorX;
        const int dy = at.y() - lastCursorY;
        const int height = TChart(0).height();
        const int width = boardSize(*this, true).width();
        // The dragged text first, then the other selected ones in index order; each bounded
        // by its box as last drawn.
        QList<int> moving{dragIndex};
        for (int i = 0; i < textCount(); ++i)
            if (i != dragIndex && isSelected(i))
                moving.append(i);
        QList<chart::ChartBounds> drawn;
        // Gathered in a pass of its own before the first text moves, so that no move can alter the
        // box another text is held by.
        for (int i : moving)
            drawn.append(text(i).Shape().ShapeBounds());
        for (qsizetype k = 0; k < moving.size(); ++k)
            chart::dragTextShape(text(moving[k]).Shape(), drawn[k], dx, dy, height, width);
        // Selected team charts go along, not held inside the window.
        for (int k = 1; k <= teamChartCount(); ++k)
            if (isChartSelected(k))
                TChart(k).move(TChart(k).pos() + QPoint(dx, dy));
    }
    lastCursorX = at.x();
    lastCursorY = at.y();
}

void FrmTChartSetup::TeamChart_MouseDown(int chart, int button)
{
    menuAction(QStringLiteral("menuAlign"))->setEnabled(false);
    menuAction(QStringLiteral("menuDeSelect"))->setEnabled(false);
    if (m_layout.showScores == 0)
        menuAction(QStringLiteral("menuSelectScores"))->setEnabled(false);
    // For keypad rows the count is 0, so a press on a chart still loaded does nothing more.
    if (chart < 1 || chart > teamChartCount())
        return;
    if (button == kRightButton) {
        auto &c = TChart(chart);
        // The border takes the colour of the bar labels and is set before it shows; the repaint
        // brings it up at once.
        c.Panel().Border().setColor(c.Series(0).Marks().Font().Color());
        setChartSelected(chart, !isChartSelected(chart));
        c.Repaint();
    } else if (button == kLeftButton) {
        dragChart = chart;
        // Keeps the pointer over the window for the length of the drag. TChart_MouseUp lets it go,
        // and so does closeEvent if the window closes first.
        desk::confineCursor(frameGeometry());
        TChart(chart).setCursor(Qt::SizeAllCursor);
        // The last drag left the interval at kDragMs, so the longer first wait is set again.
        m_timerChartMove->setInterval(kFirstChartDragMs);
        m_timerChartMove->start();
    }
}

void FrmTChartSetup::timerChartMove_Timer()
{
    m_timerChartMove->setInterval(kDragMs);
    const QPoint at = cursorPos();
    if (dragChart >= 1 && dragChart <= teamChartCount() && lastCursorX != -1 && lastCursorY != -1) {
        const QPoint by(at.x() - lastCursorX, at.y() - lastCursorY);
        // The chart under the pointer moves whether it is selected or not, and the selected charts
        // go with it.
        for (int k = 1; k <= teamChartCount(); ++k)
            if (k == dragChart || isChartSelected(k))
                TChart(k).move(TChart(k).pos() + by);
        for (int i = 0; i < textCount(); ++i) {
            if (!isSelected(i))
                continue;
            auto &shape = text(i).Shape();
            // Selected texts follow by the same distance and are not held inside the window here,
            // unlike in a text drag.
            shape.setLeft(shape.Left() + by.x());
            shape.setTop(shape.Top() + by.y());
        }
    }
    lastCursorX = at.x();
    lastCursorY = at.y();
}

void FrmTChartSetup::TChart_MouseUp()
{
    dragIndex = -1;
    m_timerMove->stop();
    // Only a chart drag confined the pointer and changed that chart's cursor, so only then are
    // they put back.
    if (dragChart != -1) {
        TChart(dragChart).unsetCursor();
        desk::releaseCursor();
    }
    dragChart = -1;
    m_timerChartMove->stop();
    buttonDown = false;
    // Forgotten, so that the next drag records its start first and does not jump from where this
    // one ended.
    lastCursorX = -1;
    lastCursorY = -1;
    refreshBackground();
}

// ---- keys ------------------------------------------------------------------------------------

bool FrmTChartSetup::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees every key before its chart does, and the key goes no further.
    if (event->type() == QEvent::KeyPress) {
        // Auto-repeats are not filtered out, so a held arrow key goes on moving or sizing.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return BoardWindow::eventFilter(watched, event);
}

void FrmTChartSetup::keyPressEvent(QKeyEvent *event)
{
    Form_KeyDown(chart::chartKeyCode(event), formShift(event->modifiers()));
}

void FrmTChartSetup::Form_KeyDown(int keyCode, int shift)
{
    // On a team board the arrows size charts and do not move texts, so the keys are handled apart.
    if (teamRows()) {
        teamKeyDown(keyCode, shift);
        return;
    }
    using namespace chart;
    // The larger step needs Shift alone; with Ctrl held too the state is 3 and the step stays 2.
    const int step = shift == kFormShift ? 5 : 2;
    for (int i = 0; i < textCount(); ++i) {
        // Label and score share a row number and so move together. Page Down shifts row 0 by 0,
        // row 1 by 10 and row 3 by 30, selected or not, which widens each gap by 10.
        const int row = i / 2;
        auto &shape = text(i).Shape();
        const bool selected = isSelected(i);
        switch (keyCode) {
        case vk::PageDown:
            shape.setTop(shape.Top() + 10 * row);
            break;
        case vk::PageUp:
            shape.setTop(shape.Top() - 10 * row);
            break;
        case vk::Down:
            if (selected)
                shape.setTop(shape.Top() + step);
            break;
        case vk::Up:
            if (selected)
                shape.setTop(shape.Top() - step);
            break;
        case vk::Left:
            if (selected)
                shape.setLeft(shape.Left() - step);
            break;
        case vk::Right:
            if (selected)
                shape.setLeft(shape.Left() + step);
            break;
        default:
            break;
        }
    }
    refreshBackground();
    TChart(0).setFocus();
}

void FrmTChartSetup::teamKeyDown(int keyCode, int shift)
{
    using namespace chart;
    // As with texts, Shift must be the only modifier for the larger step.
    const int stepTwips = shift == kFormShift ? kChartShiftStepTwips : kChartStepTwips;
    for (int k = 1; k <= teamChartCount(); ++k) {
        auto &c = TChart(k);
        const bool selected = isChartSelected(k);
        // Sizes step in twips, so that a size comes back as it was set.
        const auto resizeTwips = [&](double dw, double dh) {
            // Starts from the remembered size, not from the widget's pixels. At 15 twips to a
            // pixel a step of 50 is 3 1/3 pixels; counting in twips keeps the third, so three
            // steps make exactly 10 pixels.
            QSizeF twips = chartTwips(k);
            twips += QSizeF(dw, dh);
            // A step that would leave no pixel in either direction is dropped, and the chart keeps
            // its size.
            if (twips.width() <= 0 || twips.height() <= 0 || twipsToPixels(twips.width()) <= 0
                || twipsToPixels(twips.height()) <= 0)
                return;
            // Grows only as far as this chart. Entries not yet set are empty sizes, for which
            // chartTwips turns to the layout.
            if (m_chartTwips.size() < k)
                m_chartTwips.resize(k);
            m_chartTwips[k - 1] = twips;
            c.resize(twipsToPixels(twips.width()), twipsToPixels(twips.height()));
        };
        // Chart k moves k times 20 twips, so the distances between charts grow evenly: at 15 twips
        // to a pixel chart 1 goes 1 pixel and chart 3 goes 4. The qMax keeps a scale of 0 from
        // dividing.
        const int spread = qRound(double(kChartSpreadTwips) * k / qMax(1, m_layout.screenTwipsPerPixelY));
        switch (keyCode) {
        case vk::PageDown:
            c.move(c.x(), c.y() + spread);
            break;
        case vk::PageUp:
            c.move(c.x(), c.y() - spread);
            break;
        // The arrows leave the top left corner where it is: Down and Right enlarge the chart, Up
        // and Left shrink it.
        case vk::Down:
            if (selected)
                resizeTwips(0, stepTwips);
            break;
        case vk::Up:
            if (selected)
                resizeTwips(0, -stepTwips);
            break;
        case vk::Left:
            if (selected)
                resizeTwips(-stepTwips, 0);
            break;
        case vk::Right:
            if (selected)
                resizeTwips(stepTwips, 0);
            break;
        default:
            break;
        }
    }
    refreshBackground();
    TChart(0).setFocus();
}

// ---- commands --------------------------------------------------------------------------------

void FrmTChartSetup::alignSelected(bool lefts)
{
    // The search ends at the first selected text; -1 means that no text is selected and a chart
    // has to give the edge.
    int first = -1;
    for (int i = 0; i < textCount() && first < 0; ++i)
        if (isSelected(i))
            first = i;
    // The reference edge: the lowest selected text's, else the lowest selected team chart's.
    std::optional<int> edge;
    if (first >= 0) {
        auto &reference = text(first).Shape();
        edge = lefts ? reference.Left() : reference.Top();
        for (int j = first; j < textCount(); ++j) {
            if (!isSelected(j))
                continue;
            if (lefts)
                text(j).Shape().setLeft(*edge);
            else
                text(j).Shape().setTop(*edge);
        }
    } else {
        // The loop ends as soon as the edge is known, so the lowest selected chart supplies it.
        for (int k = 1; k <= teamChartCount() && !edge; ++k)
            if (isChartSelected(k))
                edge = lefts ? TChart(k).x() : TChart(k).y();
    }
    // With nothing selected there is no edge and no chart moves. Otherwise the selected charts
    // follow the edge even when a text supplied it.
    for (int k = 1; edge && k <= teamChartCount(); ++k) {
        if (!isChartSelected(k))
            continue;
        auto &c = TChart(k);
        c.move(lefts ? *edge : c.x(), lefts ? c.y() : *edge);
    }
    // An alignment uses up the selection: the frames and borders go, and the next command starts
    // afresh.
    menuDeSelect_Click();
}

void FrmTChartSetup::menuAlignVertically_Click()
{
    alignSelected(true);
}

void FrmTChartSetup::menuAlignHorizontally_Click()
{
    alignSelected(false);
}

void FrmTChartSetup::menuSelectTeams_Click()
{
    // On a team board the command replaces the selection. For keypads it adds to it, so that
    // labels and scores can be selected together.
    if (teamRows())
        menuDeSelect_Click();
    // Even indexes are the labels; the odd ones are the scores.
    for (int i = 0; i < textCount(); i += 2)
        setSelected(i, true);
}

void FrmTChartSetup::menuSelectScores_Click()
{
    if (teamRows())
        menuDeSelect_Click();
    // With bars shown the team charts stand in for the scores, so their borders are switched on
    // and the score texts left alone.
    if (chartMode()) {
        for (int k = 1; k <= teamChartCount(); ++k)
            setChartSelected(k, true);
        return;
    }
    for (int i = 1; i < textCount(); i += 2)
        setSelected(i, true);
}

void FrmTChartSetup::menuDeSelect_Click()
{
    for (int i = 0; i < textCount(); ++i)
        setSelected(i, false);
    for (int k = 1; k <= teamChartCount(); ++k)
        setChartSelected(k, false);
}

void FrmTChartSetup::menuDistribute_Click()
{
    // Without rows there is nothing to measure or place.
    const int texts = textCount();
    if (texts == 0)
        return;
    double value = 0;
    // Asks again until the number is in range. A cancelled or empty answer leaves without moving
    // anything.
    for (;;) {
        const std::optional<QString> answer
            = prompt().inputBox(kColumnsPrompt, QStringLiteral("Number of Columns"), QStringLiteral("1"));
        if (!answer || answer->isEmpty())
            return;
        value = val(*answer);
        if (value >= 1 && value <= 10)
            break;
        prompt().msgBox(QStringLiteral("Number of colums must be in the range of 1 - 10"), Msg::Exclamation,
            QStringLiteral("Quiz - Invalid Entry"));
    }
    // The range was tested before rounding, and rounding cannot leave it: 9.6 becomes 10, and 2.5
    // becomes 2, since halves go to the even number.
    const int columns = int(roundHalfEven(value));
    int widest = 0;
    for (int i = 0; i < texts; ++i) {
        const chart::ChartBounds b = text(i).Shape().ShapeBounds();
        // One width for labels and scores alike, so that the widest text fits in whichever slot it
        // falls.
        widest = qMax(widest, b.Right() - b.Left());
    }
    // The last text's font stands for all of them when the line height is worked out.
    const chart::ChartFont &font = text(texts - 1).Shape().Font();
    const double textHeight = QFontMetricsF(font.qfont()).height();
    const QList<DistributedRow> placed
        = distributeRows(texts / 2, columns, widest, boardSize(*this, true), textHeight, font.Size());
    // Entry p belongs to texts 2p and 2p + 1. Label and score get the same top, so a row stays
    // level.
    for (int p = 0; p < placed.size(); ++p) {
        auto &label = text(2 * p).Shape();
        auto &score = text(2 * p + 1).Shape();
        label.setTop(placed[p].top);
        score.setTop(placed[p].top);
        label.setLeft(placed[p].labelLeft);
        score.setLeft(placed[p].scoreLeft);
    }
    // Comes last, because the charts are lined up with the new places of the names.
    placeChartsByNames();
}

void FrmTChartSetup::placeChartsByNames()
{
    // Each team chart level with its row's name text, kept inside the window top and bottom
    // (the row's texts go with it), all in the first chart's column.
    const int windowHeight = TChart(0).height();
    // The second condition asks for both texts of the row, so a chart beyond the rows stays where
    // it is.
    for (int k = 1; k <= teamChartCount() && 2 * (k - 1) + 1 < textCount(); ++k) {
        auto &c = TChart(k);
        auto &name = text(2 * (k - 1)).Shape();
        auto &score = text(2 * k - 1).Shape();
        const chart::ChartBounds b = name.ShapeBounds();
        // Only the height is taken from the drawn box; the place comes from Top, which the caller
        // has just set.
        const int nameHeight = qMax(0, b.Bottom() - b.Top());
        // Puts the middle of the chart at the middle of the name: a name at 100, 20 high, with a
        // chart 60 high gives 100 + 10 - 30 = 80.
        int top = name.Top() + nameHeight / 2 - c.height() / 2;
        // The chart would stick out above, so it stops at 0 and the row comes down to its middle:
        // for a chart 60 high and a name 20 high, to 30 - 10 = 20.
        if (top < 0) {
            top = 0;
            name.setTop(qMax(0, c.height() / 2 - nameHeight / 2));
            score.setTop(name.Top());
        }
        const int excess = top + c.height() - windowHeight;
        // At the bottom the name, the score and the chart go up by the same amount and so stay
        // level.
        if (excess > 0) {
            name.setTop(name.Top() - excess);
            score.setTop(name.Top());
            top -= excess;
        }
        // Chart 1 keeps its own column and, being placed first, sets it for the others.
        c.move(k > 1 ? TChart(1).x() : c.x(), top);
    }
}

template<class F> void FrmTChartSetup::bracketDialog(F &&dialog)
{
    // A window kept on top could cover the dialog, so it steps down while the dialog runs. A
    // return inside the passed function leaves only that function, and the window still goes back
    // on top.
    setTopMost(false);
    dialog();
    setTopMost(true);
}

void FrmTChartSetup::menuFont_Click()
{
    if (textCount() == 0)
        return;
    bracketDialog([this] {
        const chart::ChartFont &now = text(0).Shape().Font();
        QFont preset(now.Name());
        // QFont does not accept a point size of 0 or less, hence the least value of 1.
        preset.setPointSize(qMax(1, now.Size()));
        preset.setBold(now.Bold());
        preset.setItalic(now.Italic());
        preset.setUnderline(now.Underline());
        preset.setStrikeOut(now.StrikeThrough());
        const std::optional<FontChoice> chosen
            = chooserPrompt().fontDialog(FontChoice{preset, fromOleColour(qint32(now.Color()))}, {}, this);
        if (!chosen)
            return;
        const qint32 colour = oleColour(chosen->colour);
        const auto restyle = [&](chart::ChartFont &f) {
            f.setColor(colour);
            f.setName(chosen->font.family());
            f.setBold(chosen->font.bold());
            f.setItalic(chosen->font.italic());
            // The dialog may give fractions, while the chart font is set in whole points: 10.5
            // becomes 10 and 11.5 becomes 12.
            f.setSize(int(roundHalfEven(chosen->font.pointSizeF())));
            f.setStrikeThrough(chosen->font.strikeOut());
            f.setUnderline(chosen->font.underline());
        };
        // The smaller of the two counts keeps the index inside the texts that exist and leaves
        // texts beyond the layout's rows as they are.
        const int rows = qMin(m_layout.chartRows, textCount() / 2);
        for (int i = 0; i < 2 * rows; ++i) {
            auto &shape = text(i).Shape();
            restyle(shape.Font());
            // The frame marks the selection and is kept in the text's colour, as a right click
            // also sets it.
            shape.Frame().setColor(colour);
        }
        // The bar labels take it too, shown or not.
        for (int k = 1; k <= teamChartCount(); ++k) {
            auto &marks = TChart(k).Series(0).Marks();
            restyle(marks.Font());
            marks.Frame().setColor(colour);
        }
        refreshBackground();
    });
}

void FrmTChartSetup::menuGraphColour_Click()
{
    bracketDialog([this] {
        ColourDialogOptions options;
        options.initial = m_layout.barColour;
        options.owner = this;
        const std::optional<QColor> chosen = chooserPrompt().colourDialog(options);
        if (!chosen)
            return;
        // Goes into the layout at once, so the choice is saved on closing even if no chart has a
        // bar to colour.
        m_layout.barColour = *chosen;
        for (int k = 1; k <= teamChartCount(); ++k) {
            auto &s = TChart(k).Series(0);
            // A series without points has no point 0 to colour.
            if (s.Count() > 0)
                s.setPointColor(0, oleColour(*chosen));
        }
        refreshBackground();
    });
}

void FrmTChartSetup::menuHelp_Click()
{
    QStringList lines;
    // Asked before teamRows, since a board with bars is a team board too and would get the wrong
    // text.
    if (chartMode())
        lines = {QStringLiteral("\u00A4 Use the right mouse button to select and deselect the charts"),
            QStringLiteral("\u00A4 Use the arrow keys to resize (holding down Shift resizes more) selected objects"),
            QStringLiteral("\u00A4 Page Up and Page Down increases and decreases the spacing between the charts"),
            QStringLiteral("\u00A4 Click and drag with the Left Mouse Button to move the selected charts and text")};
    else if (teamRows())
        lines = {QStringLiteral("\u00A4 Use the right mouse button to select and deselect the text"),
            QStringLiteral("\u00A4 Use the arrow keys to resize (holding down Shift resizes more) selected objects"),
            QStringLiteral("\u00A4 Click and drag with the Left Mouse Button to move the selected text")};
    else
        lines = {QStringLiteral("\u00A4 Right click selects and deselects text."),
            QStringLiteral("\u00A4 Click and hold with the left mouse to move the selected text"),
            QStringLiteral("\u00A4 Page Up and Page Down will decrease and increase the spacing between the text."),
            QStringLiteral("\u00A4 Shift and Arrow Key moves the selected text.")};
    // Capturing the lines by reference is enough, because bracketDialog runs the function before
    // it returns.
    bracketDialog([&lines] {
        prompt().msgBox(lines.join(QStringLiteral("\r\n")), Msg::OkOnly, QStringLiteral("Team Quiz Setup"));
    });
}

// ---- window ----------------------------------------------------------------------------------

void FrmTChartSetup::setTopMost(bool on)
{
    stayOnTop(on);
}

void FrmTChartSetup::refreshBackground()
{
    BuildQuizChartBackground(*this, false, 0, false);
}

void FrmTChartSetup::timerRefresh_Timer()
{
    const QRect now = frameGeometry();
    // The frame is polled, and the background is redrawn only after the window has moved or
    // changed size.
    if (now == m_lastWindowRect)
        return;
    refreshBackground();
    // Stores the rectangle read before the redraw, so a move made meanwhile still differs at the
    // next tick.
    m_lastWindowRect = now;
}

void FrmTChartSetup::resizeEvent(QResizeEvent *event)
{
    BoardWindow::resizeEvent(event);
    // Chart 0 gets the size of the whole frame, title bar included, not just of the inner area.
    TChart(0).resize(frameGeometry().size());
}

void FrmTChartSetup::saveLayout()
{
    const QSize outer = boardSize(*this, true);
    const double widthTwips = double(outer.width()) * 15;
    const double heightTwips = double(outer.height()) * 15;
    const int rows = qMin(m_layout.chartRows, textCount() / 2);
    // The list is only lengthened; entries for rows that are not on the window keep their stored
    // places.
    while (m_layout.rowTextLayout.size() < rows)
        m_layout.rowTextLayout.append(RowTextPositions{});
    if (widthTwips > 0 && heightTwips > 0) {
        for (int r = 0; r < rows; ++r) {
            // In chart mode the second column is the team chart's place (saveTeamCharts).
            for (int column = 0; column < (chartMode() ? 1 : 2); ++column) {
                const auto &shape = text(2 * r + column).Shape();
                TextPosition &at
                    = column == 0 ? m_layout.rowTextLayout[r].label : m_layout.rowTextLayout[r].score;
                // Places are saved as fractions of the window, so they hold at another size. A
                // text at 200 pixels with 15 twips to a pixel, in a window 800 wide, gives 3000 /
                // 12000 = 0.25.
                at.x = shape.Left() * double(m_layout.screenTwipsPerPixelX) / widthTwips;
                at.y = shape.Top() * double(m_layout.screenTwipsPerPixelY) / heightTwips;
            }
        }
    }
    saveTeamCharts(outer);
    if (textCount() > 0) {
        // The layout has one font for the board, and it is read from the first text.
        const chart::ChartFont &f = text(0).Shape().Font();
        m_layout.boardFontName = f.Name();
        m_layout.boardFontBold = f.Bold();
        m_layout.boardFontItalic = f.Italic();
        m_layout.boardFontSize = f.Size();
        m_layout.boardTextColour = fromOleColour(qint32(f.Color()));
        m_layout.boardFontStrikethrough = f.StrikeThrough();
        m_layout.boardFontUnderline = f.Underline();
    }
    // With the show gone there is nothing to measure the window by: the stored area stays.
    const QRect show = showSide().showRect ? showSide().showRect() : QRect();
    if (show.width() > 0 && show.height() > 0) {
        const QRect win = frameGeometry();
        auto &area = m_layout.displayArea;
        // Fractions of the show, with the place counted from the show's corner. For a show at x
        // 100 and 1000 wide, a window at 350 and 500 wide gives width 0.5 and left 0.25. A window
        // reaching out to the left gives a negative left.
        area.width = float(double(win.width()) / show.width());
        area.height = float(double(win.height()) / show.height());
        area.left = float(double(win.left() - show.left()) / show.width());
        area.top = float(double(win.top() - show.top()) / show.height());
    }
}

void FrmTChartSetup::saveTeamCharts(QSize outer)
{
    const int charts = teamChartCount();
    if (charts <= 0)
        return;
    // Sizes in twips, one per chart; places as fractions of the window's outer size.
    m_layout.rowChartSize.resize(charts);
    while (m_layout.rowTextLayout.size() < charts)
        m_layout.rowTextLayout.append(RowTextPositions{});
    for (int k = 1; k <= charts; ++k) {
        const QRect at = TChart(k).geometry();
        m_layout.rowChartSize[k - 1] = chartTwips(k);
        // The score entry holds the chart's place only when bars are shown; otherwise it belongs
        // to the score text and is left alone. The size above is saved in both cases.
        if (chartMode() && outer.width() > 0 && outer.height() > 0)
            m_layout.rowTextLayout[k - 1].score
                = TextPosition{double(at.x()) / outer.width(), double(at.y()) / outer.height()};
    }
}

QSizeF FrmTChartSetup::chartTwips(int chart)
{
    const QSize pixels = TChart(chart).size();
    // The size last set by the keys counts first, then the layout's. An entry that is missing or
    // empty leads to the layout.
    const QSizeF set = chart <= m_chartTwips.size() && !m_chartTwips.at(chart - 1).isEmpty()
        ? m_chartTwips.at(chart - 1)
        : m_layout.chartSize(chart - 1);
    // Each side keeps its remembered twips as long as they still give the widget's pixels.
    // Converting the pixels back every time would lose the fraction, and the size would drift with
    // each save. If the widget has another size, its pixels decide.
    return QSizeF(twipsToPixels(set.width()) == pixels.width() ? set.width() : double(pixels.width()) * forms::kTwipsPerPixel,
        twipsToPixels(set.height()) == pixels.height() ? set.height() : double(pixels.height()) * forms::kTwipsPerPixel);
}

void FrmTChartSetup::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A further close event is accepted but does nothing more, so the layout is handed over once.
    if (m_closed)
        return;
    m_closed = true;
    m_timerMove->stop();
    m_timerChartMove->stop();
    m_timerRefresh->stop();
    desk::releaseCursor();
    // Must come before the fade and the macro, since it measures both this window and the show.
    saveLayout();
    FadeWindow(255, 0, false);
    auto &side = showSide();
    // The windows are enabled for the macro and disabled again after it. They stay so until
    // GiveBackPresentation or another enabling call.
    if (side.enablePowerPoint)
        side.enablePowerPoint(true);
    if (side.runMacro)
        side.runMacro(QStringLiteral("EndShowEdit"), {});
    if (side.enablePowerPoint)
        side.enablePowerPoint(false);
    // Handed over before the opener is shown, so the opener comes up with the new layout already
    // delivered.
    if (m_hooks.layoutSaved)
        m_hooks.layoutSaved(m_layout);
    // The hook takes the place of showing the opener; the widget itself is shown only when no hook
    // is set.
    if (m_hooks.showOpener)
        m_hooks.showOpener();
    else if (m_opener)
        m_opener->show();
    TChart(0).unsetCursor();
}

}  // namespace tallix::leaderboard
