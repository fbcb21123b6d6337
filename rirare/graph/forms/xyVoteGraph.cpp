/*
 * Shows the matrix graph in a frameless window and passes the drawing itself to free functions,
 * which work on the scene, state and hooks this window owns and the workshop it refers to. Those
 * functions call back through the private GraphSurface base to close the window, lay it out or
 * fill the overlap legend. Scene coordinates and the sizes in m_state are twips, while the child
 * widgets are placed in pixels, so each crossing multiplies or divides by kTwipsPerPixel. A
 * drawing may close the window, so callers test ShuttingDown before they go on.
 */
#include "rirare/graph/forms/xyVoteGraph.h"

#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/GraphLayers.h"

#include <QAction>
#include <QFrame>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// Used both to fill the window and as the ground passed to the scene, so the two agree.
constexpr qint32 kBackColour = 0xE0E0E0;

QAction *checkable(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    return action;
}

}  // namespace

// Keeps a reference to the workshop, which must outlive the window. The scene templates and
// buttons have to exist before the first resize event, because Form_Resize() looks up the titles
// by name and uses the buttons.
xyVoteGraph::xyVoteGraph(Workshop &workshop, GraphHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_workshop(workshop)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("xyVoteGraph"));
    setWindowTitle(QStringLiteral("rirare"));
    setWindowFlag(Qt::FramelessWindowHint);
    setMouseTracking(true);
    createGraphTemplates(m_scene, workshop.process);
    createMenus();

    m_info = new QPushButton(QStringLiteral("i"), this);
    m_info->setObjectName(QStringLiteral("infoButton"));
    m_info->setToolTip(QStringLiteral("Items not voted on"));
    // A child hidden explicitly stays hidden when the window is shown; drawGraph() decides later
    // whether it appears.
    m_info->hide();
    m_voteRound = new QPushButton(QStringLiteral("&Hide/show"), this);
    m_voteRound->setObjectName(QStringLiteral("commandVoteRound"));
    connect(m_voteRound, &QPushButton::clicked, this, &xyVoteGraph::commandVoteRound_Click);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));
    connect(m_close, &QPushButton::clicked, this, &xyVoteGraph::cmd_Close_Click);

    m_overlapFrame = new QFrame(this);
    m_overlapFrame->setObjectName(QStringLiteral("FrameOverlapLegend"));
    m_overlapFrame->setFrameShape(QFrame::Box);
    // Without its own background the frame would let the scene painted by the window show through.
    m_overlapFrame->setAutoFillBackground(true);
    m_overlapFrame->setToolTip(QStringLiteral("Overlap Legend"));
    auto *layout = new QVBoxLayout(m_overlapFrame);
    layout->setContentsMargins(2, 2, 2, 2);
    m_overlapList = new QListWidget(m_overlapFrame);
    m_overlapList->setObjectName(QStringLiteral("listOverlapLegend"));
    layout->addWidget(m_overlapList);
    m_overlapFrame->hide();
}

// The child widgets and the menu are deleted by Qt through their parents.
xyVoteGraph::~xyVoteGraph() = default;

void xyVoteGraph::createMenus()
{
    m_hideShow = new QMenu(this);
    m_hideShow->setObjectName(QStringLiteral("menuHideShow"));
    const QString captions[4] = {QStringLiteral("1st Pair"), QStringLiteral("2nd Pair") + pairMark(2),
        QStringLiteral("3rd Pair") + pairMark(3), QStringLiteral("4th Pair") + pairMark(4)};
    GraphMenus &menus = m_state.menus;
    for (int p = 0; p < 4; ++p) {
        QAction *action = checkable(m_hideShow, QStringLiteral("menuHideShowRound%1").arg(p + 1), captions[p]);
        action->setEnabled(false);
        // Connected to triggered, which follows a user's choice but not setChecked(), so code can
        // set the check mark without toggling the pair. Rounds count from 1: p = 2 is round 3.
        connect(action, &QAction::triggered, this, [this, p] { toggleRoundVisibility(p + 1); });
        menus.hideShowRound[size_t(p)] = action;
    }
    m_hideShow->addSeparator();
    menus.pairLines = checkable(m_hideShow, QStringLiteral("menuPairLines"), QStringLiteral("Pair lines"));
    menus.benchmarks = checkable(m_hideShow, QStringLiteral("menuBenchmarks"), QStringLiteral("Benchmarks"));
    menus.overlays = checkable(m_hideShow, QStringLiteral("menuOverlays"), QStringLiteral("Overlays"));
    menus.boundaries = checkable(m_hideShow, QStringLiteral("menuBoundaries"), QStringLiteral("Boundaries"));
    menus.circleSet[0] = checkable(m_hideShow, QStringLiteral("menuCircleofInfluenceSet1"), QStringLiteral("1st set"));
    menus.circleSet[1] = checkable(m_hideShow, QStringLiteral("menuCircleofInfluenceSet2"), QStringLiteral("2nd set"));
    menus.backgroundPicture =
        checkable(m_hideShow, QStringLiteral("menuBackgroundPicture"), QStringLiteral("Background picture"));
    menus.overlapLegend = checkable(m_hideShow, QStringLiteral("menuOverlapLegend"), QStringLiteral("Overlap legend"));
}

// Takes the size afresh because a hidden window gets its resize event only later, so the state
// could still hold an old size. The drawing may call closeWindow(), and then the info button stays
// hidden.
void xyVoteGraph::drawGraph(const PlotPairs &pairs)
{
    m_state.width = width() * kTwipsPerPixel;
    m_state.height = height() * kTwipsPerPixel;
    PlotContext ctx = context();
    // The qualifier is needed: the plain name would find the member function of the same name.
    rirare::drawGraph(ctx, *this, pairs);
    m_info->setVisible(m_state.infoButtonShown && !m_state.ShuttingDown);
    update();
}

void xyVoteGraph::InitGraph(const PlotPairs &runPairs)
{
    const RirareProcess &process = m_workshop.process;
    PlotPairs pairs = runPairs;
    // The chosen pairs replace all entries, so run pairs and chosen pairs are never mixed.
    if (process.useSelectedPlotPairs != 0 || firstCompletePair(runPairs) < 0)
        for (size_t i = 0; i < pairs.size(); ++i)
            pairs[i] = process.plotPairs[i];
    m_workshop.info(QStringLiteral("Replotting Graph ."));
    drawGraph(pairs);
    if (m_state.ShuttingDown)
        return;
    m_workshop.info(QStringLiteral("Replotting Graph .."));
}

void xyVoteGraph::gotoDistributionGraph(const PlotPairs &pairs)
{
    // The hook is optional; without one the call does nothing.
    if (m_hooks.gotoDistributionGraph)
        m_hooks.gotoDistributionGraph(pairs);
}

void xyVoteGraph::toggleRoundVisibility(int round)
{
    PlotContext ctx = context();
    rirare::toggleRoundVisibility(ctx, round);
    update();
}

// Grabs the child widgets along with the scene, and works while the window is hidden.
QImage xyVoteGraph::picture()
{
    return grab().toImage();
}

void xyVoteGraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), processColour(kBackColour));
    m_scene.paint(painter, kBackColour);
}

void xyVoteGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Must come before Form_Resize(), which reads the size from the state.
    m_state.width = width() * kTwipsPerPixel;
    m_state.height = height() * kTwipsPerPixel;
    Form_Resize();
}

void xyVoteGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_workshop.process.rirareGraphClosed = false;
}

// Both closeWindow() and the close button end up here through close(), so the process learns of
// either.
void xyVoteGraph::closeEvent(QCloseEvent *event)
{
    m_workshop.process.rirareGraphClosed = true;
    QWidget::closeEvent(event);
}

bool xyVoteGraph::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPointF at = QPointF(help->pos()) * kTwipsPerPixel;
        // Searched from the last painted element back, so the topmost one under the pointer
        // decides. If it has no tooltip the search stops, and elements beneath it are not asked.
        // Lines are passed over.
        const QList<const GraphElement *> order = m_scene.paintingOrder();
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            const GraphElement *e = *it;
            if (e->kind != ElementKind::Line && e->rect().contains(at)) {
                if (e->tooltip.isEmpty())
                    break;
                QToolTip::showText(help->globalPos(), e->tooltip, this);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void xyVoteGraph::closeWindow()
{
    // Set before close() so that the drawing still under way sees it when control returns.
    m_state.ShuttingDown = true;
    close();
}

void xyVoteGraph::Form_Resize()
{
    const double w = m_state.width;
    const double h = m_state.height;
    // The buttons in one row along the bottom right.
    const int gap = 8;
    // Works leftwards from the right edge. In a window 1000 wide with a close button 80 wide, that
    // button starts at 912 and the next one ends at 904.
    int right = width() - gap;
    const int top = height() - gap - m_close->sizeHint().height();
    for (QPushButton *button : {m_close, m_voteRound}) {
        const QSize size = button->sizeHint();
        right -= size.width();
        button->setGeometry(right, top, size.width(), size.height());
        right -= gap;
    }
    m_info->setGeometry(gap, top, m_info->sizeHint().height(), m_info->sizeHint().height());
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    title.width = 0.78125 * w;
    // The width is set before autoSize() and the title centred after it, so the centring uses the
    // final width. With w = 16000 the width starts at 12500; if it stays so, left becomes 1750.
    GraphScene::autoSize(title);
    title.left = (w - title.width) / 2;
    GraphElement &across = m_scene.at(QStringLiteral("criteria2Label"));
    // The title spans the plot's width, so it follows the axis rather than the window. Its top is
    // a share of the height: h = 12000 gives 10400.
    const AxisBox box = axisBox(w, h, kTwipsPerPixel);
    across.left = box.x1;
    across.top = 520.0 / 600.0 * h;
    across.width = box.width();
    GraphScene::autoSize(across);
}

// The list is refilled even when the legend stays hidden. It shows only if the process asks for it
// and there are lines, and the menu's check mark follows that result.
void xyVoteGraph::setOverlapLegend(const QStringList &lines)
{
    m_overlapList->clear();
    m_overlapList->addItems(lines);
    const bool shown = m_workshop.process.overlapLegendAuto != 0 && !lines.isEmpty();
    if (m_state.menus.overlapLegend)
        m_state.menus.overlapLegend->setChecked(shown);
    if (!shown) {
        m_overlapFrame->hide();
        return;
    }
    const GraphElement &axis = m_scene.at(QStringLiteral("verticalLine"));
    // Row 0 exists here, as an empty legend has already returned.
    const int rowHeight = m_overlapList->sizeHintForRow(0);
    int textWidth = 0;
    for (int i = 0; i < m_overlapList->count(); ++i)
        textWidth = qMax(textWidth, m_overlapList->fontMetrics().horizontalAdvance(lines[i]));
    // The legend takes at most a third of the width and half the height. A text 700 wide in a
    // window of 1920 asks for 716 and gets 640.
    const int frameWidth = qMin(textWidth + 16, width() / 3);
    const int frameHeight = qMin(rowHeight * int(lines.size()) + 12, height() / 2);
    m_overlapFrame->setGeometry(int(axis.x1 / kTwipsPerPixel) + 2, int(axis.y1 / kTwipsPerPixel) + 2, frameWidth,
        frameHeight);
    m_overlapFrame->show();
    m_overlapFrame->raise();
}

// Unlike closeWindow(), this leaves ShuttingDown as it is.
void xyVoteGraph::cmd_Close_Click()
{
    close();
}

void xyVoteGraph::commandVoteRound_Click()
{
    const std::array<qint16, 3> &lines = m_workshop.process.drawPairLines;
    // Worked out at each opening, so it follows the current process: {1, 0, 0} enables the entry,
    // three zeros disable it.
    m_state.menus.pairLines->setEnabled(lines[0] != 0 || lines[1] != 0 || lines[2] != 0);
    m_hideShow->popup(m_voteRound->mapToGlobal(QPoint(0, 0)));
}

}  // namespace tallix::rirare
