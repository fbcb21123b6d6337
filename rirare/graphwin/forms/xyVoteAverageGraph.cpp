/*
 * Runs the average graph window: it sorts the items, has DrawAverageChart plot their averages, and
 * redraws for one assessment, for the computed assessment 10, or for cumulative or weighted
 * scores. Form_Load prepares a covered, empty window and starts a short timer, whose handler
 * finishes the background and lifts the cover. Each drawing method sets the item order and
 * listOrder it needs before buildChart, and ticks menus or adds captions afterwards, since
 * buildChart resets them. Mouse, key, list and menu work goes to helper objects that share the
 * workshop and the GraphSession. While a revote is waiting, revoting() makes the drawings, most
 * buttons and the closing of the window do nothing.
 */
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"

#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "platform/chart/ChartContrast.h"
#include "platform/chart/TChart.h"
#include "platform/chart/Wingdings.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graph/forms/GraphDrawing.h"
#include "rirare/graphwin/forms/AverageButtonRow.h"
#include "rirare/graphwin/forms/AverageChartEvents.h"
#include "rirare/graphwin/forms/AverageGraphInput.h"
#include "rirare/graphwin/forms/AverageGraphMenus.h"
#include "rirare/graphwin/forms/AverageSideListCommands.h"
#include "rirare/graphwin/forms/AverageViewCommands.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/graphwin/forms/SideListFrameSizer.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/PictureCapture.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "rirare/store/forms/StoredColour.h"
#include "common/VoteStatus.h"
#include "rirare/store/MatrixTitle.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tallix::rirare {

namespace {

constexpr double kTwips = 15;  // twips per pixel

// Rounds twips to the nearest whole pixel: 12345 twips give 823, 1600 give 107 and -1000 give -67.
int px(double twips)
{
    return int(std::lround(twips / kTwips));
}

void info(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly | Msg::Information, kMatrixTitle);
}

template<typename F, typename... A> void call(const F &hook, A &&...args)
{
    if (hook)
        hook(std::forward<A>(args)...);
}

}  // namespace

// The workshop and the host are held by reference, so both must outlive this window.
xyVoteAverageGraph::xyVoteAverageGraph(
    Workshop &workshop, AverageGraphHost &host, GraphSession *session, QWidget *parent)
    : QWidget(parent)
    , m_workshop(workshop)
    , m_host(host)
{
    m_session = session;
    // A session handed in is shared with its owner and not deleted here. Without one the window
    // makes its own, so m_session is never null after this point.
    if (!m_session) {
        m_ownSession = std::make_unique<GraphSession>();
        m_session = m_ownSession.get();
    }
    // The helpers are built before the widgets because the signal connections and event filters
    // below call straight into them. They receive a window that is still without its children.
    m_listCommands = std::make_unique<AverageSideListCommands>(*this, workshop, host);
    m_viewCommands = std::make_unique<AverageViewCommands>(*this, workshop, host);
    m_chartEvents = std::make_unique<AverageChartEvents>(*this, workshop, host);
    m_input = std::make_unique<AverageGraphInput>(*this, workshop, host);
    setObjectName(QStringLiteral("xyVoteAverageGraph"));
    setWindowTitle(QStringLiteral("rirare"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    // 823 by 648 pixels. Qt holds back the resize event of a hidden widget until it is shown, so
    // resizeEvent does not run here, where m_chart and m_buttons do not exist yet.
    resize(px(12345), px(9720));

    m_screen = std::make_unique<VotingScreen>(this);
    m_chart = &windowChart(this, 17);
    m_chart->setProperty("tag", QStringLiteral("Average Graph"));
    m_chart->setMouseTracking(true);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("img_chart"));
    m_picture->hide();
    m_averageLabel = new QLabel(QStringLiteral("averageScore"), this);
    m_averageLabel->setObjectName(QStringLiteral("labelAverageScore"));
    QFont statistics(QStringLiteral("Arial"));
    statistics.setPointSize(12);
    statistics.setBold(true);
    m_averageLabel->setFont(statistics);
    m_averageLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_averageLabel->hide();
    m_filterLabel = new QLabel(this);
    m_filterLabel->setObjectName(QStringLiteral("labelFilter"));
    m_filterLabel->setFont(statistics);
    m_filterLabel->hide();
    // Mouse and key events of these labels reach AverageGraphInput through eventFilter, which
    // looks at them before the labels do.
    for (QLabel *label : {m_picture, m_averageLabel, m_filterLabel, m_screen->lbl_Risk, m_screen->lbl_Assessment})
        label->installEventFilter(this);

    m_frame = new SideList(this);
    m_frameSizer = new SideListFrameSizer(this, m_frame, workshop.process);
    // The chart margins follow the frame only when the drag ends; during the drag just the list's
    // scroll bar is refitted.
    connect(m_frameSizer, &SideListFrameSizer::released, this, &xyVoteAverageGraph::GrowShrinkGraph);
    connect(m_frameSizer, &SideListFrameSizer::resized, this, &xyVoteAverageGraph::DoList1ScrollBar);
    m_frame->installEventFilter(this);
    m_frame->setMouseTracking(true);
    m_frame->List1()->installEventFilter(this);
    m_frame->List1()->viewport()->installEventFilter(this);
    m_frame->List1()->viewport()->setMouseTracking(true);
    connect(m_frame->Image3(), &QToolButton::clicked, this, &xyVoteAverageGraph::hideList);
    connect(m_frame->cmd_showfulllist(), &QPushButton::clicked, this, [this] {
        if (revoting())
            return;
        // The list editor full screen in front; this window waits behind it.
        m_session->listOpenedFrom = 0;
        hide();
        m_host.showItemList(true);
    });
    connect(m_frame->Command6(), &QPushButton::clicked, this, [this] {
        if (revoting())
            return;
        // The cover stays up while the new items window is open. QPointer turns null if that
        // window is deleted, and the outer loop starts the wait again each time its 60 seconds run
        // out.
        m_host.showCover(true);
        QPointer<QWidget> window = m_host.showNewItems();
        while (window && window->isVisible())
            waitUntil([&] { return !window || !window->isVisible(); }, 60000);
        m_host.showCover(false);
        unload();
    });
    connect(m_frame->List1(), &QListWidget::itemDoubleClicked, this, [this] {
        if (!revoting())
            m_listCommands->List1_DblClick();
    });
    // A line selected by the keys or by the program is a click on the list, as a mouse click is.
    connect(m_frame->List1(), &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list reports row -1, which is no selection and must not count as a click.
        if (row >= 0)
            m_listCommands->List1_Click();
    });

    createButtons();
    m_menus = std::make_unique<AverageGraphMenus>(*this);
    m_menu = m_menus->menu();
    m_assessMenu = m_menus->assessment();
    m_listPopup = m_menus->listPopup();

    // The store and print commands get hideButtons as a callback, so they can clear the button row
    // without knowing this window's widgets.
    m_commands = std::make_unique<GraphCommands>(
        this, GraphKind::Average, workshop.process, *m_session, m_host, [this] { hideButtons(); });

    connect(m_chart, &chart::TChart::OnClickSeries, this,
        [this](int series, int valueIndex, int, int, int, int) {
            // Only series 0 holds the item bars, so clicks on other series, such as the benchmarks
            // in series 1, are dropped.
            if (series == 0)
                m_chartEvents->chartClickSeries(valueIndex);
        });
    connect(m_chart, &chart::TChart::OnMouseDown, this,
        [this](int button, int, int x, int y) { m_chartEvents->chartMouseDown(button, x, y); });
    connect(m_chart, &chart::TChart::OnMouseMove, this, [this](int, int x, int y) { m_chartEvents->chartMouseMove(x, y); });
    // A click on the chart puts away the second chart, number 18, if it is open over this one.
    connect(m_chart, &chart::TChart::OnClick, this, [this] {
        chart::TChart &second = windowChart(this, 18);
        if (second.isVisible())
            second.hide();
    });
    connect(m_chart, &chart::TChart::OnAfterDraw, this, [this] {
        // Each finished draw hands the focus back to the key target, so the keys go on working. A
        // hidden window is left alone so that it does not claim the focus.
        if (isVisible())
            m_keyTarget->setFocus();
    });

    // Single shot, 10 ms: the rest of the loading runs once the event loop is reached again after
    // Form_Load.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &xyVoteAverageGraph::Timer1_Timer);
}

// Defined here, where the helper classes held by unique_ptr are complete types, as deleting them
// requires.
xyVoteAverageGraph::~xyVoteAverageGraph() = default;

// Makes the button row and the hidden key target. All buttons arrive through one signal, so the
// revote check stands in one place.
void xyVoteAverageGraph::createButtons()
{
    using B = AverageButton;
    m_buttons = new AverageButtonRow(this, *m_session, m_workshop.process);
    // While a revote waits, the buttons wait too.
    connect(m_buttons, &AverageButtonRow::clicked, this, [this](AverageButton button) {
        if (revoting())
            return;
        // The paging argument matches the index of the page button: 1 is next and 0 is previous,
        // as in m_buttons->page().
        switch (button) {
        case B::Close: return Command3_Click();
        case B::Print: return Command7_Click();
        case B::Store: return Command6_Click();
        case B::Graphs: return m_viewCommands->Command1_Click();
        case B::Filter: return Command5_Click();
        case B::MatrixGraph: return m_viewCommands->matrixGraphSelection(false);
        case B::NextPage: return Command4_Click(1);
        case B::PreviousPage: return Command4_Click(0);
        case B::Info:
            formRegistry().open(Form::Notes, this, {{QStringLiteral("modal"), true}});
            return;
        case B::List: return listButton_Click();
        }
    });

    // Keeps the keys coming after a click on the chart; out of sight.
    m_keyTarget = new QPushButton(this);
    m_keyTarget->setObjectName(QStringLiteral("cmd_keypressdetect"));
    // Moved to 67 pixels above the window instead of being hidden, because a hidden widget cannot
    // hold the keyboard focus.
    m_keyTarget->setGeometry(0, px(-1000), 10, 10);
    m_keyTarget->installEventFilter(this);
    connect(m_keyTarget, &QPushButton::clicked, this, [this] {
        chart::TChart &second = windowChart(this, 18);
        if (second.isVisible())
            second.hide();
    });
}

// Finds a button by its object name and gives null when there is none, so callers that use the
// result directly depend on the name being right.
QPushButton *xyVoteAverageGraph::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

// Finds a menu action by its object name, or null; checkOnOff relies on the names it builds being
// there.
QAction *xyVoteAverageGraph::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

bool xyVoteAverageGraph::revoting() const
{
    return m_listCommands->revoting();
}

int xyVoteAverageGraph::currentAssessment() const
{
    return m_session->currentAssessment;
}

// Keeps the session and the process in step: the session's value steers the drawings here, and the
// process carries its own 16-bit copy. Writing only one of them would let the two disagree.
void xyVoteAverageGraph::setCurrentAssessment(int assessment)
{
    m_session->currentAssessment = assessment;
    m_workshop.process.graphAssessment = qint16(assessment);
}

bool xyVoteAverageGraph::buttonsHidden() const
{
    return m_buttons->hidden();
}

void xyVoteAverageGraph::Form_Load()
{
    RirareProcess &process = m_workshop.process;
    // While this is set, the drawings leave the cover up. Timer1_Timer clears it and lifts the
    // cover itself, so a half-built window is not seen.
    m_keepBackground = true;
    m_host.showCover(true);
    m_workshop.windows.averageGraphClosed = false;
    m_unloaded = false;
    // At x = -67 pixels the frame counts as not yet placed, which makes the next showList give it
    // its first position.
    m_frame->move(px(-1000), m_frame->y());
    // A null background tells resizeEvent that there is nothing to refit yet; DoAVBackground makes
    // the picture later.
    m_background = QImage();
    // Close stays disabled until the timer has finished the loading.
    m_buttons->close()->setEnabled(false);
    m_frame->hide();
    m_chart->hide();
    m_chart->setGeometry(rect());
    m_hiddenBands = {};
    m_listCommands->setIdentifierSuffix(QString());
    if (process.buttonsDisplay == 0)
        hideButtons();
    m_timer->start();
}

void xyVoteAverageGraph::Timer1_Timer()
{
    m_timer->stop();
    RirareProcess &process = m_workshop.process;
    // The list opens by itself only when the process asks for it, and not if the window was closed
    // in the time before the timer fired. The visibility check matters because listButton_Click
    // toggles and would hide a list that is already open.
    if (process.listPopupMode == 1 && !m_frame->isVisible() && !m_workshop.windows.averageGraphClosed)
        listButton_Click();
    DoAVBackground();
    m_buttons->close()->setEnabled(true);
    m_keepBackground = false;
    m_host.showCover(false);
}

// Refits the chart, the buttons and the background to the new size.
void xyVoteAverageGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_chart->setGeometry(rect());
    PositionButtons();
    // Hidden again after the placing, so that a resize leaves the buttons out of sight when the
    // process turns them off.
    if (m_workshop.process.buttonsDisplay == 0)
        hideButtons();
    if (!m_background.isNull())
        m_background = processBackground(m_workshop.process, size());
}

void xyVoteAverageGraph::paintEvent(QPaintEvent *)
{
    paintBackground(this, m_background);
}

void xyVoteAverageGraph::closeEvent(QCloseEvent *event)
{
    // The revote returns to this window: it stays until the revote is over.
    if (revoting()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // A second close event must not report again: m_unloaded lets unloaded() go out once for each
    // Form_Load, which clears it.
    if (!m_unloaded) {
        m_unloaded = true;
        m_workshop.windows.averageGraphClosed = true;
        m_session->editItemIndex = 0;
        emit unloaded();
    }
}

// Goes through closeEvent, so a waiting revote can refuse it and the window then stays.
void xyVoteAverageGraph::unload()
{
    close();
}

void xyVoteAverageGraph::keyPressEvent(QKeyEvent *event)
{
    if (!m_input->keyDown(AverageGraphInput::keyCodeOf(event), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void xyVoteAverageGraph::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // While a single vote is shown again, a press on the bare window ends it and brings the chart
    // back.
    if (m_picture->isVisible())
        closeZazudeVote();
}

bool xyVoteAverageGraph::eventFilter(QObject *watched, QEvent *event)
{
    // The input helper decides first; only an event it does not consume goes on to the base class
    // and the watched widget.
    return m_input->filter(watched, event) || QWidget::eventFilter(watched, event);
}

// ---- drawing

void xyVoteAverageGraph::buildChart()
{
    // Collects everything DrawAverageChart needs into parts, has it draw, then brings the tools,
    // menu ticks and page buttons into line with the new chart.
    RirareProcess &process = m_workshop.process;
    AverageChartParts parts;
    parts.List1 = m_frame->List1();
    parts.previousPage = m_buttons->page(0);
    parts.nextPage = m_buttons->page(1);
    const QSize show = m_host.showSize();
    parts.showSize = show;
    // The builder works in twips. A show size of 0 means there is no show to measure, and the
    // window's own width is used: 823 pixels become 12345 twips.
    parts.areaWidthTwips = (show.width() > 0 ? show.width() : width()) * kTwips;
    const QScreen *screen = QGuiApplication::primaryScreen();
    parts.screenWidthTwips = (screen ? screen->geometry().width() : width()) * kTwips;
    parts.installFolder = m_host.installFolder();
    parts.request.shownAssessment = currentAssessment();
    // The list order doubles as the graph mode, which is why the cumulative and weighted drawings
    // set it before they call this method.
    parts.request.averageGraphMode = process.listOrder;
    for (size_t b = 0; b < m_hiddenBands.size(); ++b)
        parts.request.bandHidden[b] = m_hiddenBands[b] != 0;
    // An item is plotted if at least one shown category contains its identifier, so an item in no
    // category drops out. With the filter off the function stays empty. It holds the process by
    // reference and is only meant to live as long as parts.
    if (process.categoryFilterActive)
        parts.request.categoryShown = [&process](qsizetype i) {
            for (const Category &category : process.categories)
                if (category.shown && category.members.contains(process.items[i].identifierIndex))
                    return true;
            return false;
        };
    parts.itemListAlwaysOn = process.listPopupMode == 1;
    // Every drawing starts on one page; the builder pages only when the bars need it.
    m_chart->Page().setMaxPointsPerPage(0);
    m_chart->Page().setCurrent(1);
    if (m_chart->Tools().Count() > 0)
        m_chart->Tools().Items(0).setActive(false);
    // The graph is stored once it is complete, by the drawing that asked for it.
    m_building = true;
    const double mean = DrawAverageChart(m_workshop, *m_chart, size(), parts);
    m_building = false;
    // Kept on the chart so that drawGraphmultiplot can write the mean into its label after the
    // build.
    m_chart->setProperty("mean", mean);
    // Without the prepared picture of the show the chart stands on the window's own background.
    if (!QFileInfo(parts.installFolder + QStringLiteral("blankformimg.bmp")).isFile())
        m_chart->Panel().setBackImage(processBackground(process, size()));
    // The chart fills the whole window, so it goes to the bottom of the stack; otherwise it would
    // cover the buttons and the side list.
    m_chart->lower();
    // Tool 1 is the arrow over the selected bar. It needs a custom position because positionCutter
    // sets its left and top in pixels.
    if (m_chart->Tools().Count() > 1) {
        chart::AnnotationTool &arrow = m_chart->Tools().Items(1).asAnnotation();
        arrow.setText(QString(QChar(0xEA)));
        arrow.Shape().Font().setSize(18);
        arrow.Shape().setTransparent(true);
        arrow.Shape().setCustomPosition(true);
    }
    // The computed assessment 10 leaves the benchmark tick off, even when the process displays
    // benchmarks by itself.
    const bool benchmarks = process.autoDisplayBenchmarks == 1 && currentAssessment() != 10;
    checkOnOff(QStringLiteral("menuBenchmarks"), benchmarks);
    // Both score menus start as off; the cumulative and weighted drawings tick theirs after this
    // method returns.
    checkOnOff(QStringLiteral("menuDisplayShowCumulative"), false);
    checkOnOff(QStringLiteral("menuDisplayShowWeightedCumulative"), false);
    const QString &missing = m_workshop.vote.missingDataText;
    // The text may consist of the bare heading with no item after it, which is nothing to report,
    // so the Info button shows only when something follows.
    m_buttons->info()->setVisible(!missing.isEmpty() && missing != QLatin1String("Data not found for these items: "));
    for (QPushButton *page : {m_buttons->page(0), m_buttons->page(1)})
        page->setEnabled(true);
    // Runs after both buttons were enabled: on page 1 there is nothing before, so the previous
    // button goes off again.
    m_buttons->page(0)->setEnabled(m_chart->Page().Current() > 1);
}

// Stores the finished graph if the process asks for it. With listCondition set and the list meant
// to be always on, a drawing made while the list is still hidden is not stored, so the picture
// does not lack it.
void xyVoteAverageGraph::autoCapture(bool listCondition)
{
    const RirareProcess &process = m_workshop.process;
    const bool listReady = !listCondition || process.listPopupMode != 1 || m_frame->isVisible();
    if (listReady && process.captureChartKinds[2] == 1 && !m_session->skipAutoCaptureOnce)
        Command6_Click();
    // The skip covers one call and is used up even when nothing would have been stored.
    m_session->skipAutoCaptureOnce = false;
}

// Draws the averages of one assessment. Number 10 goes to drawGraphmultiplot; other values are
// held to 1 to 9, so 0 draws the first assessment.
void xyVoteAverageGraph::drawGraphCategories(int whichCriteria, int)
{
    if (revoting())
        return;
    if (whichCriteria == 10) {
        drawGraphmultiplot();
        return;
    }
    RirareProcess &process = m_workshop.process;
    const int a = std::clamp(whichCriteria, 1, 9);
    // Assessment numbers start at 1 and screens at 0. The option count stays in the process, and
    // zazudeVote later takes it for its chart of a single vote.
    process.optionCount = process.screens[size_t(a - 1)].pointCount;
    buildChart();
    DoCategoryLabel();
    // Called after the build because the caption goes into one of the chart's tools, or is
    // switched off there when no filter applies.
    showFilteredView(false);
    if (!m_keepBackground)
        m_host.showCover(false);
    autoCapture(true);
}

void xyVoteAverageGraph::drawGraphmultiplot()
{
    if (revoting())
        return;
    RirareProcess &process = m_workshop.process;
    m_frame->List1()->clear();
    // The computed values are plotted in every display order.
    setCurrentAssessment(10);
    // Sorts by the computed values before the build, since the bars follow the item order. An
    // order outside these three leaves the items as they are.
    switch (process.averageOrder) {
    case kHighToLow:
        reorderComputedDescending(m_workshop);
        break;
    case kLowToHigh:
        reorderComputedAscending(m_workshop);
        break;
    case kAlphabetically:
        // The computed ordering runs first and the alphabetical one last, so the alphabet decides
        // the final order.
        reorderComputedAscending(m_workshop);
        reorderAlphabetical(m_workshop);
        break;
    default:
        break;
    }
    buildChart();
    chart::ChartTitle &header = m_chart->Header();
    // The computed assessment has no voting screen of its own: without a title font of its own
    // the title takes the first assessment's.
    const FontSpec &own = process.screens[9].titleFont;
    const FontSpec &font = own.size >= 1 ? own : process.screens[0].titleFont;
    // Each missing part of the font has its own fallback: an empty name keeps the header's present
    // font, and a size below 1 becomes 16.
    SetChartTitle(process, *m_chart, width() * kTwips, expandLookUps(process, process.assessmentNames[9]),
        font.name.isEmpty() ? header.Font().Name() : font.name, font.bold, font.italic,
        font.size >= 1 ? int(std::lround(font.size)) : 16);
    DoList1ScrollBar();
    // The mean of the plotted values above 0, as the chart's own annotation.
    m_averageLabel->setText(
        QStringLiteral("Average: ") + QString::number(m_chart->property("mean").toDouble(), 'f', 2));
    // The text must be set before this call, which measures the label to find its place.
    placeIndicator(m_averageLabel);
    m_host.showCover(false);
    autoCapture(true);
}

void xyVoteAverageGraph::placeIndicator(QLabel *label)
{
    const RirareProcess &process = m_workshop.process;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colourOf(process.graphMessageColour));
    label->setPalette(palette);
    // The label is fitted to its text first because the place depends on its width and height, for
    // instance when it stands at the right edge.
    label->adjustSize();
    const IndicatorPlace place = indicatorPlace(process.statsBoxPosition, width() * kTwips, height() * kTwips,
        label->width() * kTwips, label->height() * kTwips);
    label->setAlignment(place.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    label->move(px(place.left), px(place.top));
    // With the statistics box turned off the label is still filled and placed, but not shown.
    label->setVisible(process.statsBoxOn == 1);
    label->raise();
}

// Draws the cumulative scores of the items. The int argument is not used: the drawing depends on
// the process alone.
void xyVoteAverageGraph::drawGraphCategoriesCumulative(int)
{
    if (revoting())
        return;
    RirareProcess &process = m_workshop.process;
    switch (process.averageOrder) {
    case kHighToLow:
        reorderCumulativeDescending(m_workshop);
        break;
    case kLowToHigh:
        reorderCumulativeAscending(m_workshop);
        break;
    case kAlphabetically:
        reorderAlphabetical(m_workshop);
        break;
    default:
        break;
    }
    // buildChart reads this as the graph mode, so it has to be set first. It has the same value
    // for descending and alphabetical orders; averageOrder alone decided the sorting above.
    process.listOrder = kOrderCumulativeAscending;
    // Makes redrawCurrentMode repeat this drawing instead of going back to a single assessment.
    m_cumulativeShown = true;
    // Emptied after the sorting and before the build, so what the sorting may have noted does not
    // bring up the Info button.
    m_workshop.vote.missingDataText.clear();
    setCumulativeScores(process);
    buildChart();
    // Has to follow buildChart, which sets this tick to off.
    checkOnOff(QStringLiteral("menuDisplayShowCumulative"), true);
    if (!m_keepBackground)
        m_host.showCover(false);
    autoCapture(false);
}

// Draws the weighted scores and tells the caller whether it did: false during a revote or when no
// weightings could be applied.
bool xyVoteAverageGraph::drawGraphCategoriesWeightedCumulative(int)
{
    if (revoting())
        return false;
    RirareProcess &process = m_workshop.process;
    // The weighted order goes over the assessments again: each vote is read once.
    const SameAnswersScope sameAnswers(m_workshop.vote);
    // Only the nine voted assessments are gone over; the computed tenth has no votes of its own.
    for (int a = 1; a <= 9; ++a)
        reorderByAssessment(m_workshop, a, false);
    switch (process.averageOrder) {
    case kHighToLow:
        reorderWeightedDescending(m_workshop);
        break;
    case kLowToHigh:
        reorderWeightedAscending(m_workshop);
        break;
    case kAlphabetically:
        reorderAlphabetical(m_workshop);
        break;
    default:
        break;
    }
    m_workshop.vote.missingDataText.clear();
    // On failure the method leaves before the list order, the mode flag and the chart change, so
    // the earlier graph stays. noWeightings suppresses the message for one call and is then
    // cleared.
    if (!setWeightedScores(process)) {
        if (!m_workshop.vote.noWeightings)
            info(QStringLiteral("No weightings have been selected"));
        m_workshop.vote.noWeightings = false;
        return false;
    }
    process.listOrder = kOrderWeightedAscending;
    m_weightedShown = true;
    buildChart();
    checkOnOff(QStringLiteral("menuDisplayShowCumulative"), false);
    checkOnOff(QStringLiteral("menuDisplayShowWeightedCumulative"), true);
    if (!m_keepBackground)
        m_host.showCover(false);
    autoCapture(false);
    return true;
}

// Adds the category line beneath the title. It must follow buildChart, and no line is added when
// the text is empty.
void xyVoteAverageGraph::DoCategoryLabel()
{
    const QString line = categoryLine(m_workshop.process);
    if (!line.isEmpty())
        m_chart->Header().Text().Add(line);
}

// Shows the filter in force, on the chart as an annotation or over a single vote as a label.
// reshow tells which of the two the caller is drawing.
void xyVoteAverageGraph::showFilteredView(bool reshow)
{
    const RirareProcess &process = m_workshop.process;
    const VoteData &vote = m_workshop.vote;
    const FilterCaption caption = filterCaption(process.demographicFilterOn,
        describeFilter(vote.demographicFilterText, vote.demographicFilterOr), graphFilterLoaded());
    chart::ChartTool &tool = m_chart->Tools().Items(3);
    // Without a filter the annotation is switched off for a new graph, but a single vote shown
    // again leaves the chart's tool as it was.
    if (!caption.applies) {
        if (!reshow)
            tool.setActive(false);
        return;
    }
    m_filterLabel->hide();
    m_filterLabel->setText(caption.text);
    QPalette palette = m_filterLabel->palette();
    const qint32 c = process.graphMessageColour;
    palette.setColor(QPalette::WindowText, colourOf(c));
    m_filterLabel->setPalette(palette);
    // The caption's size is ours: as large as the statistics, and grown with the window so that
    // the room reads it on any screen.
    QFont font = m_filterLabel->font();
    font.setPointSize(std::max(12, chart::readablePointSize(height())));
    m_filterLabel->setFont(font);
    m_filterLabel->adjustSize();
    const QSize show = m_host.showSize();
    const int showWidth = show.width() > 0 ? show.width() : width();
    // Set 13 pixels in from the right edge of the show and 5 down: a caption 300 pixels wide on a
    // show of 1920 starts at 1607. It is measured after adjustSize, so the width fits the text and
    // font just set.
    m_filterLabel->move(showWidth - m_filterLabel->width() - px(200), px(75));
    // With the chart in view the caption belongs to the chart's own annotation, and the label
    // stays hidden. The label is used when the picture of a single vote covers that place.
    if (!m_picture->isVisible()) {
        tool.setActive(true);
        tool.asAnnotation().setText(caption.text);
        tool.asAnnotation().Shape().setTransparent(true);
        tool.asAnnotation().Shape().Font().setColor(chart::OleColor(c));
        return;
    }
    m_filterLabel->show();
    m_filterLabel->raise();
}

// Repeats the drawing now on screen, for example after a filter changed. The score modes go before
// the single assessment; reshowVariant lets an open single vote be shown again instead of the
// graph.
void xyVoteAverageGraph::redrawCurrentMode(bool reshowVariant)
{
    if (m_cumulativeShown)
        drawGraphCategoriesCumulative(m_workshop.process.averageGraphStart);
    if (m_weightedShown)
        drawGraphCategoriesWeightedCumulative(m_workshop.process.averageGraphStart);
    if (m_cumulativeShown || m_weightedShown)
        return;
    if (reshowVariant && m_zazudeActive)
        zazudeVote();
    else
        drawGraphCategories(currentAssessment(), m_workshop.process.averageGraphStart);
}

// ---- arrow, benchmarks, buttons, margins, background

void xyVoteAverageGraph::positionCutter(int index, int valueIndex)
{
    // An index of -1 means no bar. Other negative values pass and only correct the arrow's height,
    // leaving its left edge and the list row alone.
    if (index == -1 || m_chart->SeriesCount() == 0)
        return;
    // Half of the arrow's width in pixels, used to centre it on the bar; 14 stands in until a
    // width is known.
    if (m_cutterHalfWidth <= 0)
        m_cutterHalfWidth = 14;
    chart::AnnotationTool &arrow = m_chart->Tools().Items(1).asAnnotation();
    const qint32 c = m_workshop.process.cutterColour;
    arrow.Shape().Font().setColor(chart::OleColor(c));
    const int offset = cutterOffset(arrow.Shape().Font().Size());
    // Axis and bar positions are worked out while drawing, so the chart is painted before
    // CalcPosValue and CalcXPos are asked; otherwise they could answer for an earlier layout.
    m_chart->Repaint();
    chart::ChartAxis &left = m_chart->Axis().Left();
    const int top = left.CalcPosValue(left.Maximum()) - offset;
    // The arrow's left edge lies half its width before the bar position: a position of 200 with a
    // half width of 14 gives 186.
    const int x = m_chart->Series(0).CalcXPos(valueIndex) - m_cutterHalfWidth;
    if (index >= 0)
        arrow.Shape().setLeft(x);
    arrow.Shape().setTop(top);
    QListWidget *list = m_frame->List1();
    // Keeps the side list on the same item as the arrow. A change of row raises currentRowChanged
    // and so runs List1_Click. The range check covers a list that is shorter than the series.
    if (index >= 0 && list->count() > 0 && valueIndex >= 0 && valueIndex < list->count())
        list->setCurrentRow(valueIndex);
    m_chart->update();
}

void xyVoteAverageGraph::hideCutter()
{
    // The tools exist only once a chart has been built; before that there is no arrow to hide.
    if (m_chart->Tools().Count() > 1)
        m_chart->Tools().Items(1).setActive(false);
}

// Treats a pair of actions, named menu plus On and menu plus Off, as one switch with exactly one
// of them ticked. Both must exist.
void xyVoteAverageGraph::checkOnOff(const QString &menu, bool on)
{
    action(menu + QStringLiteral("On"))->setChecked(on);
    action(menu + QStringLiteral("Off"))->setChecked(!on);
}

// Switches the benchmark series, if the chart has one, and keeps the choice in the process so that
// the next buildChart ticks the menu the same way.
void xyVoteAverageGraph::setBenchmarks(bool shown)
{
    if (m_chart->SeriesCount() > 1)
        m_chart->Series(1).setActive(shown);
    checkOnOff(QStringLiteral("menuBenchmarks"), shown);
    m_workshop.process.autoDisplayBenchmarks = shown ? 1 : 0;
}

void xyVoteAverageGraph::showBenchMarks()
{
    setBenchmarks(true);
    // Lets the benchmarks be painted before the graph is stored; otherwise the picture could still
    // show the chart without them.
    QCoreApplication::processEvents();
    autoCapture(false);
}

void xyVoteAverageGraph::hideBenchMarks()
{
    setBenchmarks(false);
}

void xyVoteAverageGraph::PositionButtons()
{
    m_buttons->place();
}

void xyVoteAverageGraph::showButtons()
{
    if (!m_buttons->show())
        return;
    // Command2 is of use only when there is more than one enabled assessment to choose from.
    button(QStringLiteral("Command2"))->setEnabled(countEnabledAssessments(m_workshop.process) > 1);
    // Going back is possible from a later chart page, or when the graph itself starts after the
    // first item.
    m_buttons->page(0)->setEnabled(m_workshop.process.averageGraphStart != 0 || m_chart->Page().Current() > 1);
}

void xyVoteAverageGraph::hideButtons()
{
    m_buttons->hide();
}

// Makes room for the side list by setting the chart's margins from the frame's top edge, so the
// frame must already have its final place and visibility when this runs.
void xyVoteAverageGraph::GrowShrinkGraph()
{
    const ChartMargins margins = chartMargins(m_frame->isVisible(), m_frame->y() * kTwips, height() * kTwips);
    m_chart->Panel().setMarginTop(margins.top);
    m_chart->Panel().setMarginBottom(margins.bottom);
    // The bars move with the margins, so an arrow placed for the old layout would point at the
    // wrong spot.
    hideCutter();
    m_chart->update();
}

// Makes the background for the present size and then settles the buttons over it, hiding them
// again if the process turns them off.
void xyVoteAverageGraph::DoAVBackground()
{
    m_background = processBackground(m_workshop.process, size());
    update();
    PositionButtons();
    if (m_workshop.process.buttonsDisplay == 0)
        hideButtons();
}

void xyVoteAverageGraph::setBackgroundPicture(const QImage &picture)
{
    // An empty picture is ignored, which keeps the present background.
    if (picture.isNull())
        return;
    m_background = picture;
    // The chart covers the window and paints its own panel, so it needs the picture too, scaled to
    // the window; setting only m_background would leave the chart unchanged.
    m_chart->Panel().setBackImage(picture.scaled(size()));
    update();
    m_chart->update();
}

// ---- side list

void xyVoteAverageGraph::showList()
{
    const RirareProcess &process = m_workshop.process;
    const double w = width() * kTwips;
    const double h = height() * kTwips;
    QListWidget *list = m_frame->List1();
    QFont font(process.sideListFontName);
    // A stored size of 0 or less means none was chosen, and 12 points are used.
    font.setPointSizeF(process.sideListFontSize > 0 ? process.sideListFontSize : 12);
    font.setBold(process.sideListFontBold);
    font.setItalic(process.sideListFontItalic);
    list->setFont(font);
    QPalette palette = list->palette();
    // A negative colour means no colour of its own: the list keeps the palette's background.
    if (process.sideListBackColour >= 0)
        palette.setColor(QPalette::Base, colourOf(process.sideListBackColour));
    palette.setColor(QPalette::Text, colourOf(process.sideListForeColour));
    list->setPalette(palette);
    if (list->count() > 0)
        list->setCurrentRow(0);
    // Row 0 stays the current one, so the arrow keys start there, but no line is highlighted.
    list->clearSelection();
    // Form_Load parks the frame at -67 pixels, which is -1005 twips and so below the limit of -1.
    // A frame that has been placed keeps its position when it is shown again.
    const bool placed = m_frame->x() * kTwips >= -1;
    // A frame shown again keeps its corner but takes 85 percent of the window's width and 107
    // pixels of height: 1632 pixels on a window 1920 wide.
    QRect frame(m_frame->pos(), QSize(px(w * 0.85), px(1600)));
    if (!placed) {
        const QRectF first = firstSideListFrame(w, h, process.listPopupPosition == 1);
        frame = QRect(px(first.left()), px(first.top()), px(first.width()), px(first.height()));
    }
    m_frame->place(frame);
    m_frame->show();
    hideCutter();
    if (!placed)
        DoList1ScrollBar();
    // Comes after the frame is placed and shown, because the margins are worked out from both.
    GrowShrinkGraph();
    m_frame->raise();
    show();
    if (!m_keepBackground)
        m_host.showCover(false);
}

void xyVoteAverageGraph::hideList()
{
    m_frame->hide();
    const int row = m_frame->List1()->currentRow();
    // The list's current item is passed on as if its bar had been clicked, so the selection
    // carries over to the chart.
    if (row >= 0)
        m_chartEvents->chartClickSeries(row);
    // Must come after the frame is hidden, or the chart would keep room for it.
    GrowShrinkGraph();
    if (!m_keepBackground)
        m_host.showCover(false);
}

void xyVoteAverageGraph::DoList1ScrollBar()
{
    m_frame->DoList1ScrollBar();
}

void xyVoteAverageGraph::listButton_Click()
{
    if (m_frame->isVisible())
        hideList();
    else
        showList();
}

// ---- one item's vote again

void xyVoteAverageGraph::zazudeVote()
{
    // Replaces the graph with the stored vote of one item on the current assessment: it clears the
    // window, loads the vote, lays out the voting screen and draws the option chart with its
    // statistics. closeZazudeVote undoes it.
    RirareProcess &process = m_workshop.process;
    hideButtons();
    for (QPushButton *button : m_buttons->row())
        button->setVisible(false);
    m_buttons->listButton()->setVisible(false);
    m_chart->hide();
    // Noted before the frame is hidden, so that the list can come back afterwards if it was open.
    m_listVisibleBeforeZazude = m_frame->isVisible();
    m_frame->hide();

    QListWidget *list = m_frame->List1();
    const int row = list->currentRow();
    // The list's current line decides the item, looked up by its identifier and not by its row,
    // since the list has its own order. With no line or no match the session's earlier selection
    // stands.
    if (row >= 0) {
        const qsizetype found = itemByIdentifier(process, lineIdentifier(list->item(row)->text()));
        if (found >= 0)
            m_session->selectedItem = int(found);
    }
    const qsizetype item = m_session->selectedItem;
    const int a = currentAssessment();
    const QString name = voteName(process, item, a);
    const QString marker = m_workshop.vote.installFolder + kVoteStatusFile;
    // A marker left in the install folder is removed before the votes are loaded. An empty folder
    // is skipped, as the path would then point at the working directory.
    if (!m_workshop.vote.installFolder.isEmpty() && QFile::exists(marker))
        QFile::remove(marker);
    bool found = false;
    // The selected item may be out of range, for example negative; then nothing is loaded and the
    // result counts as not found.
    if (item >= 0 && item < process.items.size()) {
        // A merged meeting takes its votes from the live loading alone. Otherwise the stored
        // result decides whether there is anything to show, and the postal votes are loaded in
        // addition.
        if (process.mergedMeeting) {
            found = loadLiveVotes(m_workshop, name);
        } else {
            found = loadVoteResult(m_workshop, name);
            loadPostalVotes(m_workshop, name);
        }
    }
    if (found) {
        const QSize show = m_host.showSize();
        const QSize area = show.width() > 0 ? show : size();
        // The layout expects the assessment counted from 0 and the area in twips, so assessment 3
        // is passed as 2 and 1920 pixels as 28800.
        LayoutVotingScreen(process, item, a - 1, *m_screen, QSize(int(area.width() * kTwips), int(area.height() * kTwips)));
        // A click on any of the reshow's texts closes it.
        for (QLabel *label : m_screen->lbl_Criteria)
            label->installEventFilter(this);
        // Lets the laid-out texts be painted before the option chart is drawn.
        QCoreApplication::processEvents();
        OptionChartRequest request;
        request.window = this;
        request.img_chart = m_picture;
        request.assessmentIndex = m_screen->assessmentIndex();
        request.kind = ChartWindowKind::AverageGraph;
        // The option count is the one left in the process, not a value looked up here for
        // assessment a.
        request.optionsCount = process.optionCount;
        request.startFrom = process.scaleStartValue;
        request.resultLabelMode = process.resultLabelMode;
        request.refused = [](const QString &text) { info(text); };
        const OptionChartResult drawn = DrawOptionChart(m_workshop, request);
        if (!m_workshop.vote.demographicFilterText.isEmpty())
            showFilteredView(true);
        const RiskItem &shown = process.items[item];
        // The statistics are stored by assessment from 0, so assessment 10 reads place 9; the
        // clamp keeps other values inside the ten places.
        const size_t k = size_t(std::clamp(a - 1, 0, 9));
        VoteStatistics statistics;
        // The average and the counts come from the tally just drawn, while the deviation and
        // diversity are those already stored with the item.
        statistics.average = drawn.tally.voteAverage;
        statistics.deviation = shown.deviation[k];
        statistics.diversity = shown.diversity[k];
        statistics.participants = drawn.tally.participantCount;
        statistics.abstains = drawn.tally.abstainCount;
        statistics.showAbstains = process.useZeroForAbstain;
        m_averageLabel->setText(statisticsCaption(statistics));
        placeIndicator(m_averageLabel);
    } else if (!m_picture->isVisible()) {
        // With no vote and no earlier one on screen, the graph and, if it was open, the list come
        // back after the message.
        info(QStringLiteral("Could not find results for: ") + name);
        m_chart->show();
        m_chart->lower();
        if (m_listVisibleBeforeZazude)
            m_frame->show();
    }
    // A missing vote while an earlier reshow is on screen leaves that reshow as it is.
    m_zazudeActive = true;
}

// Ends the showing of a single vote: it hides the voting screen's parts and returns the chart, the
// buttons and the list to view.
void xyVoteAverageGraph::closeZazudeVote()
{
    m_zazudeActive = false;
    // Shrunk to one pixel and emptied, so the large background picture is not kept in memory and
    // covers nothing.
    m_screen->bgndImage->resize(1, 1);
    m_screen->bgndImage->setPixmap(QPixmap());
    m_screen->bgndTag.clear();
    m_picture->hide();
    m_screen->lbl_Risk->hide();
    m_screen->lbl_Assessment->hide();
    for (QLabel *label : m_screen->lbl_Criteria)
        label->hide();
    m_chart->show();
    m_chart->lower();
    // Command2 is left out when the row returns.
    for (QPushButton *button : m_buttons->row())
        button->setVisible(button->objectName() != QLatin1String("Command2"));
    m_buttons->listButton()->setVisible(true);
    m_zazudeJustClosed = true;
    // The list takes the focus, so the keys move on from the item that was just shown.
    if (m_listVisibleBeforeZazude) {
        m_frame->show();
        m_frame->List1()->setFocus();
    }
}

bool xyVoteAverageGraph::reshowShown() const
{
    return m_picture->isVisible();
}

// ---- commands

void xyVoteAverageGraph::Command3_Click()
{
    if (revoting())
        return;
    // Closing does not end this method: the lines below still use the members, so the window
    // object has to outlive its close.
    unload();
    m_workshop.windows.averageGraphClosed = true;
    // A value of 1 means the graph was opened from the matrix graph, and closing leads back there
    // if that window is still open. Otherwise the runtime is shown if it is loaded, or else the
    // item list.
    if (m_session->averageFromRirareGraph == 1) {
        m_host.showCover(true);
        if (!m_workshop.windows.rirareGraphClosed)
            m_host.returnToMatrixGraph();
        // The note about where the graph was opened from is good for one closing and is reset on
        // both ways out.
        m_session->averageFromRirareGraph = -1;
        if (!m_keepBackground)
            m_host.showCover(false);
        return;
    }
    if (m_host.runtimeLoaded())
        m_host.showRuntime();
    else
        m_host.showItemList(false);
    m_session->averageFromRirareGraph = -1;
    if (!m_keepBackground)
        m_host.showCover(false);
}

// Turns a page of the chart: index 1 goes forward, 0 back.
void xyVoteAverageGraph::Command4_Click(int index)
{
    chart::ChartPage &page = m_chart->Page();
    const PageStep step = pageStep(page.Count(), page.Current(), index);
    // With a single page there is nowhere to go, so both buttons go off and the page stays as it
    // is.
    if (page.Count() <= 1) {
        m_buttons->page(0)->setEnabled(false);
        m_buttons->page(1)->setEnabled(false);
        return;
    }
    page.setCurrent(step.page);
    // The button in the direction of travel may have reached the end and follows step; the
    // opposite one can be enabled at once, as there is now a page to return to.
    if (index == 1) {
        m_buttons->page(1)->setEnabled(step.nextEnabled);
        m_buttons->page(0)->setEnabled(true);
    } else {
        m_buttons->page(0)->setEnabled(step.previousEnabled);
        m_buttons->page(1)->setEnabled(true);
    }
    // The arrow belongs to a bar of the page just left.
    hideCutter();
    m_chart->update();
}

// Asks for a filter and redraws. The graph is redrawn even when the dialog is cancelled, because
// its answer is not looked at here.
void xyVoteAverageGraph::Command5_Click()
{
    if (m_cumulativeShown || m_weightedShown) {
        info(QStringLiteral("Cannot filter when showing cumulative averages or weighted cumulative averages."));
        return;
    }
    dialogAccepted(Form::AverageFilter);
    // The filter can change which items are plotted, so the graph starts again from the first.
    m_workshop.process.averageGraphStart = 0;
    redrawCurrentMode();
}

// Stores what is on screen: the graph through the common Store command, or the single vote as a
// picture of this window.
void xyVoteAverageGraph::Command6_Click()
{
    if (!m_picture->isVisible()) {
        m_commands->Store();
        return;
    }
    // One item's vote on screen: stored as a picture of that vote's distribution.
    m_session->captureInProgress = true;
    // The buttons are hidden and the window is repainted before the capture, so that they do not
    // appear in the stored picture.
    hideButtons();
    QCoreApplication::processEvents();
    const StoredPicture stored = CaptureWindowToJpeg(m_workshop.process, QStringLiteral("distribution"), this);
    m_session->captureInProgress = false;
    if (!stored.result)
        prompt().msgBox(QStringLiteral("The picture could not be stored.\r\n") + stored.result.error,
            Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
}

void xyVoteAverageGraph::Command7_Click()
{
    m_commands->Print(PrintOrder::DialogFirst);
}

// Opens a modal form that receives this window as averageGraph, and reports whether it was
// accepted. A form that cannot be opened counts as not accepted.
bool xyVoteAverageGraph::dialogAccepted(Form form, bool centred)
{
    // Cleared first, since a cancel left over from an earlier dialog would otherwise be taken for
    // this one's answer.
    m_session->dialogCancelled = false;
    QVariantMap options{{QStringLiteral("modal"), true}, {QStringLiteral("averageGraph"), QVariant::fromValue<QObject *>(this)}};
    if (centred)
        options.insert(QStringLiteral("centred"), true);
    if (!formRegistry().open(form, this, options))
        return false;
    return !m_session->dialogCancelled;
}

}  // namespace tallix::rirare
