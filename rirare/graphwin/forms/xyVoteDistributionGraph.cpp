/*
 * Draws one item's votes on pairs of assessments as a scatter chart, with a point series and a
 * mean label for each of up to four pairs, and shows the result chart of a single assessment in
 * its place when asked. Form_Load starts a short timer whose tick prepares the background; redraw
 * picks the pairs and hands them to drawGraphDistribution, which loads the votes, builds the
 * series and fills them. Keys, typed identifiers and the grid row change the session's selected
 * item and then redraw. While a result chart is up, m_criteriaRunning refuses new drawings until
 * dismissChart ends the wait. The process's distributionGraphClosed flag keeps the unloading from
 * running twice.
 */
#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"

#include "common/Prompt.h"
#include "platform/chart/TChart.h"
#include "platform/system/Wait.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "common/VoteStatus.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace tallix::rirare {

namespace {

constexpr int kScatterChart = 15;
constexpr int kResultChart = 18;
// The vote kind of a balance (paired comparison) assessment.

chart::OleColor ole(qint32 colour)
{
    // Keeps the low 24 bits, so a colour stored as a negative number still gives a plain one: -1
    // becomes 0xFFFFFF.
    return chart::OleColor(quint32(colour) & 0xFFFFFF);
}

// An empty name leaves the chart font's own name in place, and a size of zero or less becomes 12.
// A maxSize of 0 means no upper limit; with 28, a 36 point font is set at 28.
void setChartFont(chart::ChartFont &font, const FontSpec &spec, int maxSize = 0)
{
    if (!spec.name.isEmpty())
        font.setName(spec.name);
    int size = spec.size > 0 ? roundHalfEven(spec.size) : 12;
    if (maxSize > 0)
        size = qMin(size, maxSize);
    font.setSize(size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
}

// Works on a copy and fills only a missing name or size, so the stored setting stays as it is and
// its bold, italic and colour carry over.
FontSpec defaultFont(const FontSpec &spec, double size)
{
    FontSpec font = spec;
    if (font.name.isEmpty())
        font.name = QStringLiteral("Arial");
    if (font.size <= 0)
        font.size = size;
    return font;
}

}  // namespace

// The controls are made before m_commands; that works because their handlers reach m_commands only
// when they are triggered. The single-shot timer is only set up here and Form_Load starts it.
xyVoteDistributionGraph::xyVoteDistributionGraph(
    Workshop &workshop, GraphSession &session, DistributionGraphHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_workshop(workshop)
    , m_session(session)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("xyVoteDistributionGraph"));
    setWindowTitle(QStringLiteral("rirare"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_screen = std::make_unique<VotingScreen>(this);
    createControls();

    // The window's own hideButtons is filled into a copy and only when the caller gave none, so
    // m_hooks stays as it was handed over.
    GraphCommandHooks commandHooks = m_hooks.commands;
    if (!commandHooks.hideButtons)
        commandHooks.hideButtons = [this] { hideButtons(); };
    m_commands = std::make_unique<GraphCommands>(this, GraphKind::Distribution, workshop.process, m_session, commandHooks);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &xyVoteDistributionGraph::Timer1_Timer);
}

// Unloads only when neither Command3_Click nor closeEvent has done so already, which keeps
// unloaded from being sent a second time.
xyVoteDistributionGraph::~xyVoteDistributionGraph()
{
    if (!m_workshop.process.distributionGraphClosed)
        Form_Unload();
}

chart::TChart &xyVoteDistributionGraph::scatterChart()
{
    return windowChart(this, kScatterChart);
}

chart::TChart &xyVoteDistributionGraph::resultChart()
{
    return windowChart(this, kResultChart);
}

void xyVoteDistributionGraph::createControls()
{
    chart::TChart &scatter = scatterChart();
    scatter.setMouseTracking(true);
    scatter.setFocusPolicy(Qt::NoFocus);
    scatter.Legend().setVisible(false);
    scatter.Header().setVisible(false);
    scatter.Aspect().setView3D(false);
    scatter.Scroll().setEnable(0);
    scatter.Zoom().setEnable(false);
    scatter.Panel().setColor(chart::kNoColor);
    scatter.Walls().Back().setTransparent(true);
    // Both axes leave automatic scaling and begin at 1, so the scale does not shift with the votes
    // that happen to be cast.
    for (chart::ChartAxis *axis : {&scatter.Axis().Left(), &scatter.Axis().Bottom()}) {
        axis->setAutomatic(false);
        axis->setMinimum(1);
    }
    // Button 2 opens the window's menu. After a press of any button the focus goes back to the
    // window, because the item and paging keys are handled in its keyPressEvent.
    connect(&scatter, &chart::TChart::OnMouseDown, this, [this](int button, int, int, int) {
        if (button == 2)
            m_menu->popup(QCursor::pos());
        setFocus();
    });
    connect(&scatter, &chart::TChart::OnMouseMove, this, [this](int, int x, int y) { chartMouseMove(x, y); });
    connect(&scatter, &chart::TChart::OnAfterDraw, this, [this] { setFocus(); });
    resultChart().setFocusPolicy(Qt::NoFocus);

    m_stats = new QLabel(this);
    m_stats->setObjectName(QStringLiteral("labelAverageScore"));
    m_stats->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    m_stats->setAttribute(Qt::WA_TranslucentBackground);
    m_stats->hide();
    m_chart = new QLabel(this);
    m_chart->setObjectName(QStringLiteral("img_chart"));
    m_chart->hide();
    // The result picture is a child label that covers the graph, so a press on it is caught by the
    // filter and dismisses it.
    m_chart->installEventFilter(this);

    const auto make = [this](const QString &name, const QString &caption, std::function<void()> handler) {
        return graphRowButton(this, name, caption, std::move(handler));
    };
    QPushButton *close = make(QStringLiteral("Command3"), QStringLiteral("&Close"), [this] { Command3_Click(); });
    QPushButton *print = make(QStringLiteral("Command7"), QStringLiteral("&Print"), [this] { Command7_Click(); });
    QPushButton *store = make(QStringLiteral("Command2"), QStringLiteral("&Store"), [this] { Command2_Click(); });
    QPushButton *assess = make(QStringLiteral("Command1"), QStringLiteral("&Assessments"), [this] {
        prepareAssessmentMenu();
        m_assess->popup(QCursor::pos());
    });
    QPushButton *rounds = make(QStringLiteral("commandVoteRound"), QStringLiteral("&Hide/show"), [this] {
        prepareRoundsMenu();
        m_rounds->popup(QCursor::pos());
    });
    // The order matters: the first button must be Close, since Space and Escape click it and the
    // row's height and position are read from it. setButtons also takes the design widths by this
    // index.
    m_row = {close, print, store, assess, rounds};
    m_info = make(QStringLiteral("infoButton"), QStringLiteral("i"), [this] {
        formRegistry().open(Form::Notes, this, {{QStringLiteral("modal"), true}});
    });
    m_info->setToolTip(QStringLiteral("Items not voted on"));
    m_info->hide();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuMenu"));
    QMenu *file = m_menu->addMenu(QStringLiteral("File"));
    connect(file->addAction(QStringLiteral("&Save")), &QAction::triggered, this, [this] { m_commands->Save(); });
    connect(file->addAction(QStringLiteral("Save &as")), &QAction::triggered, this, [this] { m_commands->SaveAs(); });
    file->addSeparator();
    connect(file->addAction(QStringLiteral("Print")), &QAction::triggered, this,
        [this] { m_commands->Print(PrintOrder::DialogFirst); });
    QMenu *edit = m_menu->addMenu(QStringLiteral("Edit"));
    QAction *copy = edit->addAction(QStringLiteral("Copy to clipboard"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    // The action is added to the window as well as to the popup menu, so its shortcut works while
    // the menu is closed.
    addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { m_commands->CopyToClipboard(); });
    QMenu *notepad = m_menu->addMenu(QStringLiteral("Notepad"));
    QAction *open = notepad->addAction(QStringLiteral("Open &Notepad"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    open->setShortcutContext(Qt::WindowShortcut);
    addAction(open);
    connect(open, &QAction::triggered, this, [this] { m_commands->OpenNotepad(); });
    connect(m_menu->addAction(QStringLiteral("Preferences")), &QAction::triggered, this,
        [this] { m_commands->Preferences(); });
    QMenu *help = m_menu->addMenu(QStringLiteral("Help"));
    QAction *contents = help->addAction(QStringLiteral("Contents"));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    contents->setShortcutContext(Qt::WindowShortcut);
    addAction(contents);
    connect(contents, &QAction::triggered, this, [this] { m_commands->Help(); });
    connect(help->addAction(QStringLiteral("About tallix matrix")), &QAction::triggered, this,
        [this] { m_commands->About(); });

    m_assess = new QMenu(this);
    m_assess->setObjectName(QStringLiteral("xyVoteDistributionPopupMenu"));
    for (int i = 0; i < 9; ++i) {
        QAction *action = m_assess->addAction(QStringLiteral("Assessment %1").arg(i + 1));
        action->setObjectName(QStringLiteral("popUpMenuAssess%1").arg(i));
        // Queued: the chart waits for its dismissal after the key or click that chose it is done.
        connect(
            action, &QAction::triggered, this, [this, i] { drawCriteriaGraph(i + 1); }, Qt::QueuedConnection);
    }
    m_rounds = new QMenu(this);
    m_rounds->setObjectName(QStringLiteral("menuRounds"));
    for (int k = 0; k < 4; ++k) {
        QAction *action = m_rounds->addAction(QStringLiteral("Pair %1").arg(k + 1));
        action->setObjectName(QStringLiteral("menuRound%1").arg(k + 1));
        action->setCheckable(true);
        // An entry stays disabled until ScatterInsertData finds its pair among those drawn.
        action->setEnabled(false);
        // The checks follow the state the handlers keep, not Qt's own flip.
        connect(action, &QAction::triggered, action, [action](bool now) { action->setChecked(!now); });
        // Runs after the handler connected before it. For a ticked entry, Qt's click unticks it,
        // the first handler ticks it again, and toggleRoundVisibility then unticks it together
        // with the series. Swapping the two connections would cancel the change.
        connect(action, &QAction::triggered, this, [this, k] { toggleRoundVisibility(k + 1); });
        m_round[size_t(k)] = action;
    }
    m_rounds->addSeparator();
    m_points = m_rounds->addAction(QStringLiteral("Vote plot points"));
    m_points->setObjectName(QStringLiteral("menuVotePlotPoints"));
    m_points->setCheckable(true);
    connect(m_points, &QAction::triggered, m_points, [this](bool now) { m_points->setChecked(!now); });
    // The tick needs no flip here: showBlobs and hideBlobs set it outright.
    connect(m_points, &QAction::triggered, this, [this] {
        if (blobsVisible())
            hideBlobs();
        else
            showBlobs();
    });
}

// Looks among the window's direct children only and gives null when none has that name.
QPushButton *xyVoteDistributionGraph::button(const QString &name) const
{
    return findChild<QPushButton *>(name, Qt::FindDirectChildrenOnly);
}

// Sizes are handed on in twips, at 15 to the pixel: a window of 800 by 600 pixels gives 12000 by
// 9000. A caller's hook takes precedence over the window's own size.
QSize xyVoteDistributionGraph::areaTwips() const
{
    if (m_hooks.areaTwips)
        return m_hooks.areaTwips();
    return QSize(width() * 15, height() * 15);
}

// --- Opening and closing ---------------------------------------------------------------------

void xyVoteDistributionGraph::Form_Load()
{
    // Marks the window as open; from here on a close or the destructor will unload it.
    m_workshop.process.distributionGraphClosed = false;
    if (m_hooks.commands.showCover)
        m_hooks.commands.showCover(true);
    m_suffix.clear();
    m_timer->start();
}

// Besides the timer, drawGraphDistribution calls this when a drawing comes before the first tick,
// and resizeEvent when a gradient has to be made for the new size.
void xyVoteDistributionGraph::Timer1_Timer()
{
    m_background = processBackground(m_workshop.process, size());
    // The chart's panel lets the window's ground through: its texts are judged on it.
    scatterChart().setBackdrop(m_background);
    scatterChart().update();
    update();
}

void xyVoteDistributionGraph::Command3_Click()
{
    // The result chart waits to be dismissed: it goes first.
    dismissChart();
    if (m_hooks.commands.showCover)
        m_hooks.commands.showCover(true);
    // The window is hidden rather than closed, so closeEvent does not run and Form_Unload has to
    // be called here.
    hide();
    Form_Unload();
    if (m_hooks.returnToMatrixGraph && !m_workshop.process.rirareGraphClosed)
        m_hooks.returnToMatrixGraph();
}

// The timer is stopped so that a pending tick cannot prepare a window already closed. The flag is
// set before the signal goes out, so a slot that closes or deletes the window does not bring on a
// second unload.
void xyVoteDistributionGraph::Form_Unload()
{
    m_timer->stop();
    m_workshop.process.distributionGraphClosed = true;
    m_workshop.hideDialogs();
    emit unloaded();
}

void xyVoteDistributionGraph::closeEvent(QCloseEvent *event)
{
    // Ends a waiting result chart first, so the nested wait does not go on behind a closed window.
    dismissChart();
    if (!m_workshop.process.distributionGraphClosed)
        Form_Unload();
    QWidget::closeEvent(event);
}

void xyVoteDistributionGraph::Command2_Click()
{
    m_commands->Store();
}

void xyVoteDistributionGraph::Command7_Click()
{
    m_commands->Print(PrintOrder::ButtonsShown);
}

QImage xyVoteDistributionGraph::picture()
{
    return grab().toImage();
}

// --- Drawing ---------------------------------------------------------------------------------

PlotPairs xyVoteDistributionGraph::pairsToDraw() const
{
    // The pairs the graph was handed (those the matrix graph draws); else the process's pairs,
    // else the voting order.
    if (firstCompletePair(m_pairs) >= 0)
        return m_pairs;
    PlotPairs pairs{};
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = m_workshop.process.plotPairs[i];
    // Without a complete pair and without the hook, the process's pairs are returned as they are,
    // and the drawing then comes out without points.
    if (firstCompletePair(pairs) < 0 && m_hooks.votingOrderPairs)
        pairs = m_hooks.votingOrderPairs();
    return pairs;
}

bool xyVoteDistributionGraph::redraw()
{
    return drawGraphDistribution(pairsToDraw());
}

// Returns true when at least one pair was drawn. False means either that no pair was given or that
// the drawing was refused; a refusal leaves the earlier chart and m_pairs untouched.
bool xyVoteDistributionGraph::drawGraphDistribution(const PlotPairs &pairs)
{
    // The result chart stands over the graph and waits: no drawing under it.
    if (m_criteriaRunning)
        return false;
    RirareProcess &process = m_workshop.process;
    const qsizetype item = m_session.selectedItem;
    if (item < 0 || item >= process.items.size())
        return false;
    // Remembered for pairsToDraw: once a complete pair has been drawn, later redraws keep to these
    // pairs even if the process's own pairs change.
    m_pairs = pairs;
    // A drawing can be asked for before the timer's first tick; the background is then prepared at
    // once.
    if (m_background.isNull())
        Timer1_Timer();
    chart::TChart &c = scatterChart();
    c.RemoveAllSeries();
    const QString slide = m_workshop.vote.installFolder + QStringLiteral("blankformimg.bmp");
    const QImage back = QFileInfo(slide).isFile() ? readPicture(slide) : QImage();
    // The slide is optional: without a picture, any earlier one is taken off the panel.
    if (back.isNull())
        c.Panel().BackImageClear();
    else
        c.Panel().setBackImage(back);
    const chart::OleColor grid = ole(process.graphGridColour);
    for (chart::ChartAxis *axis : {&c.Axis().Left(), &c.Axis().Bottom()}) {
        axis->AxisPen().setColor(grid);
        axis->GridPen().setColor(grid);
        axis->MinorGrid().setColor(grid);
        axis->MinorGrid().setVisible(false);
        axis->setMinorTickCount(1);
    }
    c.Walls().Back().Pen().setColor(grid);
    c.setGeometry(0, 0, width(), height());

    const RiskItem &risk = process.items[item];
    const QString title = risk.identifierLetter + QStringLiteral(": ") + expandLookUps(process, risk.text);
    // The text is set back to its opening before the votes are loaded. If it differs from that
    // opening after the load, something was reported missing and the info button appears.
    m_workshop.vote.missingDataText = missingDataStart();
    ScatterDataLoad(m_workshop, item, pairs, m_arrays, m_workshop.vote.missingDataText);
    AxisLabels(pairs);
    const FontSpec gridFont = defaultFont(process.listGridFont, 12);
    SetChartTitle(process, c, areaTwips().width(), title, gridFont.name, gridFont.bold, gridFont.italic,
        roundHalfEven(gridFont.size));
    c.Header().setVisible(true);

    c.RemoveAllSeries();
    const ScatterPointer pointer = scatterPointer(process.blobShape, process.blobSize);
    // The order of adding is a rule other methods rely on: series 0 to 3 hold the votes of pairs 1
    // to 4, and series 4 to 7 their mean labels. All eight are made even for pairs not given, so
    // the indexes never shift.
    for (int k = 0; k < 4; ++k) {
        chart::LineSeries &s = c.Series(c.AddSeries(chart::SeriesClass::Point)).asPoint();
        s.setTitle(QStringLiteral("Pair %1").arg(k + 1));
        if (pointer.known) {
            s.Pointer().setStyle(pointer.style);
            s.Pointer().setHorizSize(pointer.width);
            s.Pointer().setVertSize(pointer.height);
        }
        s.setColor(ole(process.blobColours[size_t(k)]));
        s.Marks().setVisible(false);
    }
    const FontSpec labelFont = defaultFont(process.itemPlotFont, 12);
    for (int k = 0; k < 4; ++k) {
        chart::LineSeries &s = c.Series(c.AddSeries(chart::SeriesClass::Point)).asPoint();
        s.setTitle(QStringLiteral("Mean %1").arg(k + 1));
        // A mean is drawn as text alone: its pointer is hidden, and with no arrow the label stands
        // at the mean's own position.
        s.Pointer().setVisible(false);
        s.Marks().setVisible(true);
        s.Marks().setStyle(int(chart::MarksStyle::Label));
        s.Marks().Arrow().setVisible(false);
        s.Marks().setArrowLength(0);
        setChartFont(s.Marks().Font(), labelFont);
        // Opaque: the pair's colour behind the inverse text.
        const qint32 colour = process.blobColours[size_t(k)];
        s.Marks().setTransparent(false);
        s.Marks().setColor(ole(colour));
        s.Marks().Font().setColor(ole(inverseColour(colour)));
        s.setColor(ole(colour));
        s.setActive(true);
    }
    const bool complete = ScatterInsertData(pairs);
    const bool missing = m_workshop.vote.missingDataText != missingDataStart();
    if (missing)
        showInfoButton();
    else
        m_info->hide();
    // Has to follow the making of the series, because showing and hiding the points switches the
    // series that exist and sets the menu's tick with them.
    if (process.hideVotePlotPoints == 1)
        hideBlobs();
    else
        showBlobs();
    setButtons();
    axisTitles(pairs);
    if (process.scaleMode == 2) {
        for (chart::ChartAxis *axis : {&c.Axis().Left(), &c.Axis().Bottom()}) {
            axis->MinorGrid().setVisible(true);
            axis->GridPen().setVisible(false);
        }
    }
    ScatterZoomOut();
    keepTextsReadable(c, height());
    c.show();
    // The chart fills the whole window, so it goes below its sibling widgets; otherwise it would
    // cover the buttons and the info button.
    c.lower();
    if (m_hooks.commands.showCover)
        m_hooks.commands.showCover(false);
    // The picture is stored only when the window is on screen. The skip in the session counts for
    // one completed drawing: it is cleared below whether or not it held back a capture.
    if (process.captureChartKinds[3] == 1 && !m_session.skipAutoCaptureOnce && isVisible())
        Command2_Click();
    m_session.skipAutoCaptureOnce = false;
    // The window keeps the keys after a click on the chart.
    setFocus();
    update();
    return complete;
}

void xyVoteDistributionGraph::AxisLabels(const PlotPairs &pairs)
{
    RirareProcess &process = m_workshop.process;
    m_workshop.info(QStringLiteral("Drawing Graph Labels"));
    chart::TChart &c = scatterChart();
    const QSize area = areaTwips();
    const auto label = [&](int axisSelector, int a) {
        AxisLabelRequest r;
        r.kind = ChartWindowKind::Scatter;
        r.chartIndex = kScatterChart;
        r.axisSelector = axisSelector;
        r.shownAssessment = a;
        r.optionsCount = pointsOf(process, a);
        r.areaWidthTwips = area.width();
        r.screenWidthTwips = area.width();
        SetChartAxisLabels(process, c, r);
    };
    // The scale labels in the graph's label font; the bottom ones never above 28 points.
    const FontSpec font = defaultFont(process.graphLabelFont, 12);
    // The labels are made before their fonts are set, because the loop runs over the labels the
    // axis then has. A label font of 36 points gives 28 along the bottom and 36 on the left.
    label(1, scatterBottomAssessment(pairs));
    chart::ChartAxisLabels &bottom = c.Axis().Bottom().Labels();
    for (int i = 0; i < bottom.Count(); ++i)
        setChartFont(bottom.Item(i).Font(), font, 28);
    label(0, scatterLeftAssessment(pairs));
    chart::ChartAxisLabels &left = c.Axis().Left().Labels();
    for (int i = 0; i < left.Count(); ++i)
        setChartFont(left.Item(i).Font(), font);
}

// Expects the eight series and the loaded m_arrays. It first switches off every pair entry in the
// menu, then switches on those of the pairs given, so the menu matches the drawing; a pair not
// given keeps its two series empty.
bool xyVoteDistributionGraph::ScatterInsertData(const PlotPairs &pairs)
{
    RirareProcess &process = m_workshop.process;
    chart::TChart &c = scatterChart();
    for (QAction *action : m_round) {
        action->setChecked(false);
        action->setEnabled(false);
    }
    bool any = false;
    const QString identifier = process.items[m_session.selectedItem].identifierLetter;
    for (int k = 0; k < 4; ++k) {
        if (!pairGiven(pairs, k))
            continue;
        any = true;
        m_round[size_t(k)]->setChecked(true);
        m_round[size_t(k)]->setEnabled(true);
        // Each pair owns two neighbouring arrays, the upright values first: pair 3 has k = 2 and
        // reads arrays 4 and 5.
        const QList<qint16> &up = m_arrays[size_t(2 * k)];
        const QList<qint16> &across = m_arrays[size_t(2 * k + 1)];
        QList<QPointF> points = scatterPoints(up, across);
        // The mean comes from the votes as loaded, not from the points that ScatterBlobs works on
        // below. Without a mean no label is added, though the pair's menu entry stays enabled.
        if (const std::optional<QPointF> mean = scatterMean(up, across))
            c.Series(k + 4).AddXY(mean->x(), mean->y(), scatterMeanLabel(identifier, k + 1));
        ScatterBlobs(points, spreadStep(c.Series(k).asPoint().Pointer().HorizSize()));
        c.Series(k).AddXYArray(points);
    }
    return any;
}

void xyVoteDistributionGraph::axisTitles(const PlotPairs &pairs)
{
    RirareProcess &process = m_workshop.process;
    chart::TChart &c = scatterChart();
    const ScatterTitles titles = scatterAxisTitles(process, pairs);
    const QSizeF area = areaTwips();
    const auto fit = [&](bool bottom, const QString &text, int fontAssessment) {
        chart::ChartAxisTitle &title = bottom ? c.Axis().Bottom().Title() : c.Axis().Left().Title();
        // Assessments count from 1 while screens counts from 0, so 3 reads screens[2]. A number
        // outside 1 to 10 has no title font to read: the caption is set as it is, without fitting.
        if (fontAssessment < 1 || fontAssessment > 10) {
            title.setCaption(text);
            return;
        }
        const FontSpec font = defaultFont(process.screens[size_t(fontAssessment - 1)].titleFont, 16);
        setChartFont(title.Font(), font);
        title.Font().setColor(ole(font.colour));
        FitLabelText(process, c, area, bottom, text, font.name, font.bold, font.italic, roundHalfEven(font.size));
    };
    fit(true, titles.bottom, titles.bottomFont);
    fit(false, titles.left, titles.leftFont);
}

void xyVoteDistributionGraph::ScatterZoomOut()
{
    chart::TChart &c = scatterChart();
    // Scale mode 2 swaps the grids: the minor grid is shown and the main lines are hidden. Every
    // other mode does the reverse.
    const bool skew = m_workshop.process.scaleMode == 2;
    for (chart::ChartAxis *axis : {&c.Axis().Left(), &c.Axis().Bottom()}) {
        axis->MinorGrid().setVisible(skew);
        axis->GridPen().setVisible(!skew);
    }
    c.Zoom().Undo();
}

// One active point series is enough. With pair 1 shown and pair 2 hidden, the menu entry for the
// points therefore hides them all. The check on SeriesCount covers a chart not yet drawn.
bool xyVoteDistributionGraph::blobsVisible() const
{
    // scatterChart is not const; the cast only serves to read the series' state.
    auto &c = const_cast<xyVoteDistributionGraph *>(this)->scatterChart();
    for (int k = 0; k < 4 && k < c.SeriesCount(); ++k)
        if (c.Series(k).Active())
            return true;
    return false;
}

void xyVoteDistributionGraph::showBlobs()
{
    chart::TChart &c = scatterChart();
    for (int k = 0; k < 4 && k < c.SeriesCount(); ++k)
        c.Series(k).setActive(true);
    m_points->setChecked(true);
}

void xyVoteDistributionGraph::hideBlobs()
{
    chart::TChart &c = scatterChart();
    for (int k = 0; k < 4 && k < c.SeriesCount(); ++k)
        c.Series(k).setActive(false);
    m_points->setChecked(false);
}

// Takes the pair counted from 1. Pair 2 has its votes in series 1 and its mean label in series 5.
// Nothing happens until all eight series exist.
void xyVoteDistributionGraph::toggleRoundVisibility(int pair)
{
    chart::TChart &c = scatterChart();
    if (pair < 1 || pair > 4 || c.SeriesCount() < 8)
        return;
    // While the points as a whole are switched off, only the mean label changes, so choosing a
    // pair does not bring its points back.
    if (m_points->isChecked())
        c.Series(pair - 1).setActive(!c.Series(pair - 1).Active());
    c.Series(pair + 3).setActive(!c.Series(pair + 3).Active());
    QAction *action = m_round[size_t(pair - 1)];
    action->setChecked(!action->isChecked());
    ScatterZoomOut();
}

// --- The result chart of one assessment -------------------------------------------------------

void xyVoteDistributionGraph::drawCriteriaGraph(int n)
{
    if (!showCriteriaGraph(n))
        return;
    // Without results, or when no chart came up, there is nothing to wait for and the graph is
    // restored at once.
    if (m_chart->isVisible()) {
        NestedWait wait(kPresenterWindowMs);
        // Points at a local object, so dismissChart can end the wait from a key, a click or a
        // close. It must be null again before this block is left, or a later dismissal would use a
        // wait that no longer exists.
        m_criteriaWait = &wait;
        // At the bound the chart goes as the presenter's click dismisses it.
        if (!wait.run())
            m_chart->hide();
        m_criteriaWait = nullptr;
    }
    closeCriteriaGraph();
}

// Takes the assessment counted from 1. Returns false only when refused at the start; after that
// the scatter chart is hidden and the caller must call closeCriteriaGraph, even if no results were
// found.
bool xyVoteDistributionGraph::showCriteriaGraph(int n)
{
    RirareProcess &process = m_workshop.process;
    const qsizetype item = m_session.selectedItem;
    if (m_criteriaRunning || n < 1 || n > 9 || item < 0 || item >= process.items.size())
        return false;
    // Set before the waiting and the messages below, during which further menu choices or keys may
    // arrive; they are refused from here on.
    m_criteriaRunning = true;
    chart::TChart &scatter = scatterChart();
    scatter.hide();
    const QString name = voteName(process, item, n);

    // The end-of-vote marker goes first; one that stays is said, not waited on for ever.
    const QString marker = m_workshop.vote.installFolder + kVoteStatusFile;
    // The condition holds when the file is absent or has just been removed. It is tried for a
    // limited time, and after a failure the user is told and the method carries on.
    const bool removed = waitUntil([&] { return !QFile::exists(marker) || (QFile::remove(marker) && !QFile::exists(marker)); }, 2000);
    if (!removed)
        prompt().msgBox(QStringLiteral("Could not delete ") + marker, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);

    // A merged meeting takes its votes from the live ones; otherwise the saved result is loaded.
    const bool found = process.mergedMeeting ? loadLiveVotes(m_workshop, name) : loadVoteResult(m_workshop, name);
    // Replaces the votes with zeros, one entry more than there are keypads: 30 keypads give 31
    // entries. The list never has fewer than one.
    if (!found)
        m_workshop.vote.liveVotes = QList<qint16>(qMax<qsizetype>(1, m_workshop.vote.keypadCount + 1), 0);
    if (found) {
        hideButtons();
        if (m_hooks.commands.showCover)
            m_hooks.commands.showCover(false);
        pumpFor(200);
        // What this keeps of the process is put back once the chart is drawn, so the layout made
        // for this one chart does not last.
        const SavedVoteArea saved(process);
        LayoutVotingScreen(process, item, n - 1, *m_screen, areaTwips());
        process.resultLabelMode = process.percentOrNumber;
        OptionChartRequest r;
        r.window = this;
        r.img_chart = m_chart;
        r.assessmentIndex = n - 1;
        r.kind = ChartWindowKind::Scatter;
        // Counted from the labels of the voting screen, so the layout has to come before this
        // request is filled in.
        r.optionsCount = int(m_screen->lbl_Criteria.size());
        r.startFrom = 1;
        r.resultLabelMode = process.resultLabelMode;
        r.refused = [](const QString &text) { prompt().msgBox(text, Msg::OkOnly | Msg::Information, kMatrixTitle); };
        const OptionChartResult result = DrawOptionChart(m_workshop, r);
        if (result.drawn)
            m_lastTally = result.tally;
        saved.restore();
    } else {
        prompt().msgBox(QStringLiteral("Could not find results for: ") + name, Msg::OkOnly | Msg::Information,
            kMatrixTitle);
    }

    const int index = m_screen->assessmentIndex();
    const RiskItem &risk = process.items[item];
    CriteriaStatistics s;
    s.average = m_lastTally.voteAverage;
    s.participants = m_lastTally.participantCount;
    // An index outside 0 to 9 has no stored values; deviation and diversity then keep their
    // defaults.
    if (index >= 0 && index < 10) {
        s.deviation = risk.deviation[size_t(index)];
        s.diversity = risk.diversity[size_t(index)];
    }
    s.withAbstains = process.useZeroForAbstain;
    s.abstains = m_lastTally.abstainCount;
    m_stats->setText(statisticsText(s));
    QPalette palette = m_stats->palette();
    palette.setColor(QPalette::WindowText, chart::toQColor(ole(process.graphMessageColour)));
    m_stats->setPalette(palette);
    m_stats->adjustSize();
    // Needs the label's final size, so the text and adjustSize come first. The place is worked out
    // in twips, a label 200 pixels wide going in as 3000, and turned back into pixels for the
    // move.
    const StatisticsPlace place = statisticsPlace(process.statsBoxPosition, width() * 15.0, height() * 15.0,
        m_stats->width() * 15.0, m_stats->height() * 15.0);
    m_stats->setAlignment(place.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    m_stats->move(pixelsOf(place.left), pixelsOf(place.top));
    m_stats->lower();
    m_stats->setVisible(process.statsBoxOn == 1);
    if (m_stats->isVisible())
        m_stats->raise();
    if (m_hooks.commands.showCover)
        m_hooks.commands.showCover(false);
    return true;
}

// Puts the scatter chart back after any result view. A call with nothing running does nothing.
void xyVoteDistributionGraph::closeCriteriaGraph()
{
    if (!m_criteriaRunning)
        return;
    chart::TChart &scatter = scatterChart();
    m_stats->hide();
    m_screen->bgndImage->clear();
    m_screen->bgndImage->resize(1, 1);
    m_screen->bgndTag.clear();
    m_screen->lbl_Risk->hide();
    m_screen->lbl_Assessment->hide();
    for (QLabel *label : m_screen->lbl_Criteria)
        label->hide();
    ScatterZoomOut();
    scatter.show();
    scatter.lower();
    setFocus();
    update();
    // Cleared last, so a drawing or another result chart is refused until the scatter chart is
    // back in place.
    m_criteriaRunning = false;
}

// Hides the result picture and lets drawCriteriaGraph go on to its restoring. With no wait running
// it only hides, so it can be called on every close.
void xyVoteDistributionGraph::dismissChart()
{
    m_chart->hide();
    if (m_criteriaWait)
        m_criteriaWait->finish();
}

// --- Buttons -----------------------------------------------------------------------------------

void xyVoteDistributionGraph::setButtons()
{
    const int h = m_row.first()->sizeHint().height();
    const int top = height() - h - 3;
    // The design widths from "&Close" leftwards, or the caption's when it needs more.
    static constexpr double kWidths[5] = {1095, 1095, 1095, 1335, 1455};
    for (qsizetype i = 0; i < m_row.size(); ++i) {
        QPushButton *b = m_row[i];
        b->resize(qMax(b->sizeHint().width(), pixelsOf(kWidths[i])), h);
        b->move(b->x(), top);
    }
    m_info->resize(qMax(pixelsOf(375), h), h);
    // A negative x is the mark hideButtons leaves on a hidden row; new buttons stand at 0 and
    // count as shown.
    const bool hidden = m_row.first()->x() < 0;
    if (!hidden || m_row.first()->x() == 0)
        showButtons();
    // A shown row has just been placed for the present width; this takes it away again when the
    // display setting is 0. Under any other setting it stays.
    hideButtons();
}

void xyVoteDistributionGraph::showButtons()
{
    // While a picture is being captured the buttons stay away, so mouse movement cannot bring them
    // into it.
    if (m_session.captureInProgress)
        return;
    QList<double> widths;
    for (QPushButton *b : m_row)
        widths.append(b->width());
    // "&Print" stands further from "&Close" than the others from each other.
    QList<double> lefts = buttonRowLefts(width(), widths, 1);
    for (qsizetype i = 1; i < lefts.size(); ++i)
        lefts[i] -= 12;
    for (qsizetype i = 0; i < m_row.size(); ++i) {
        // Only x changes; the height set by setButtons is kept while the row is hidden, and the
        // info button takes it from there.
        m_row[i]->move(int(lefts[i]), m_row[i]->y());
        m_row[i]->raise();
    }
    m_info->move(m_info->x(), m_row.first()->y());
}

void xyVoteDistributionGraph::hideButtons()
{
    if (m_workshop.process.buttonsDisplay != 0)
        return;
    for (QPushButton *b : m_row)
        b->move(-10000, b->y());
    m_info->move(m_info->x(), -10000);
}

void xyVoteDistributionGraph::showInfoButton()
{
    const int h = m_row.first()->sizeHint().height();
    m_info->move(8, height() - h - 3);
    m_info->show();
    m_info->raise();
}

void xyVoteDistributionGraph::chartMouseMove(int x, int y)
{
    if (x == m_lastMouse.x() || y == m_lastMouse.y())
        return;
    const int rowTop = height() - m_row.first()->height() - 3;
    // The row appears once the mouse comes within 30 pixels of it. In a window 600 high with
    // buttons 25 high, the row starts at 572 and shows from y = 542.
    if (y + 30 >= rowTop)
        showButtons();
    else
        hideButtons();
    m_lastMouse = QPoint(x, y);
}

// --- Menus -----------------------------------------------------------------------------------

void xyVoteDistributionGraph::prepareAssessmentMenu()
{
    // Brought up to date each time just before the menu opens. An entry can be chosen only if its
    // assessment is active and is not a balance vote.
    const RirareProcess &process = m_workshop.process;
    const QList<QAction *> actions = m_assess->actions();
    for (int i = 0; i < 9 && i < actions.size(); ++i) {
        const QString caption = assessmentMenuCaption(process, i + 1);
        actions[i]->setText(caption);
        actions[i]->setEnabled(process.screens[size_t(i)].voteKind != VoteKind::Balance && process.assessments[size_t(i)].active);
    }
}

void xyVoteDistributionGraph::prepareRoundsMenu()
{
    chart::TChart &c = scatterChart();
    for (int k = 0; k < 4; ++k) {
        QAction *action = m_round[size_t(k)];
        // The tick follows the mean label, not the points, since the points may all be switched
        // off while the pair is still shown.
        action->setChecked(action->isEnabled() && c.SeriesCount() > k + 4 && c.Series(k + 4).Active());
    }
}

// --- Keys and mouse ----------------------------------------------------------------------------

int xyVoteDistributionGraph::gridRows() const
{
    // The count includes row 0, which stands for no item: five items give 6 rows, of which 1 to 5
    // can be used.
    return m_hooks.gridRows ? m_hooks.gridRows() : int(m_workshop.process.items.size()) + 1;
}

int xyVoteDistributionGraph::gridRow() const
{
    return m_hooks.gridRow ? m_hooks.gridRow() : m_ownGridRow;
}

// Does no range check; Form_KeyDown keeps the row between 1 and the last one. The row is stored
// before changeItem, which reads it back to find the item.
void xyVoteDistributionGraph::moveGridRow(int row)
{
    if (m_hooks.setGridRow)
        m_hooks.setGridRow(row);
    else
        m_ownGridRow = row;
    changeItem();
}

// Goes by the row's text rather than its number, so a grid that orders or filters its rows through
// the hook still leads to the right item. Without the hook, row 1 is item 0.
qsizetype xyVoteDistributionGraph::itemOfRow(int row) const
{
    const RirareProcess &process = m_workshop.process;
    QString text;
    if (m_hooks.gridText)
        text = m_hooks.gridText(row);
    else if (row >= 1 && row <= process.items.size())
        text = process.items[row - 1].text;
    return itemByDisplayText(process, text);
}

// Brings the row to the selected item without drawing, for a selection made elsewhere. If no row
// shows the item, the row stays where it is.
void xyVoteDistributionGraph::followItemInList()
{
    const int selected = m_session.selectedItem;
    if (selected < 0 || itemOfRow(gridRow()) == selected)
        return;
    const int rows = gridRows();
    for (int row = 1; row < rows; ++row)
        if (itemOfRow(row) == selected) {
            if (m_hooks.setGridRow)
                m_hooks.setGridRow(row);
            else
                m_ownGridRow = row;
            return;
        }
}

void xyVoteDistributionGraph::changeItem()
{
    const qsizetype item = itemOfRow(gridRow());
    // A row without an item leaves both the selection and the drawing as they are.
    if (item < 0)
        return;
    m_session.selectedItem = int(item);
    redraw();
}

void xyVoteDistributionGraph::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Form_KeyDown sees every key first; only one it leaves over, with text and without Alt or
    // Ctrl, goes on as a typed character.
    if (Form_KeyDown(event->key(), modifiers) && !event->text().isEmpty()
        && !(modifiers & (Qt::AltModifier | Qt::ControlModifier)))
        Form_KeyPress(event->text().at(0));
}

// Returns true when the key was not used and may count as typing. The order of the checks matters:
// an open result chart takes keys before Space and Escape can close the window.
bool xyVoteDistributionGraph::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool alt = held & Qt::AltModifier;
    if (m_chart->isVisible()) {
        // Any key without Alt only dismisses the result chart; it does not also move to another
        // item.
        if (!alt)
            dismissChart();
        return false;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Escape) {
        // The chart has no zoom of its own: these close.
        m_row.first()->click();
        return false;
    }
    if (alt) {
        if (key == Qt::Key_Up)
            showButtons();
        else if (key == Qt::Key_Down)
            hideButtons();
        else if (key == Qt::Key_I && m_info->isVisible())
            m_info->click();
        return false;
    }
    const int rows = gridRows();
    const int row = gridRow();
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        // There is no wrapping round: with 6 rows, Right on row 5 and Left on row 1 do nothing.
        if (row < rows - 1)
            moveGridRow(row + 1);
        return false;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        if (row > 1)
            moveGridRow(row - 1);
        return false;
    case Qt::Key_Home:
        if (rows > 1)
            moveGridRow(1);
        return false;
    case Qt::Key_End:
        if (rows > 1)
            moveGridRow(rows - 1);
        return false;
    default:
        break;
    }
    if (held & Qt::ShiftModifier) {
        const int digit = shiftedDigit(key);
        if (digit >= 1 && digit <= 6) {
            // Shift with a digit prepares the number that follows a typed letter: Shift+3 and then
            // b looks for B3. Shift+1 goes back to the letter alone. The choice holds until it is
            // changed or Form_Load clears it.
            m_suffix = digit == 1 ? QString() : QString::number(digit);
            return false;
        }
    }
    return true;
}

void xyVoteDistributionGraph::Form_KeyPress(QChar typed)
{
    RirareProcess &process = m_workshop.process;
    // Only letters choose an item, and none do while a vote run is in progress.
    if (typed == QLatin1Char(' ') || typed.unicode() == 27 || !typed.isLetter() || (m_hooks.voteRunInProgress && m_hooks.voteRunInProgress()))
        return;
    const qsizetype item = itemByIdentifier(process, QString(typed).toUpper() + m_suffix);
    if (item < 0)
        return;
    m_session.selectedItem = int(item);
    PlotPairs chosen{};
    for (size_t i = 0; i < chosen.size(); ++i)
        chosen[i] = process.plotPairs[i];
    if (firstCompletePair(chosen) < 0 && m_hooks.votingOrderPairs) {
        // No pair chosen: the run's pairs, kept as the chosen ones.
        const PlotPairs order = m_hooks.votingOrderPairs();
        // Stored in the process as well as in m_pairs, so the next letter finds chosen pairs and
        // redraw uses the same ones.
        for (size_t i = 0; i < order.size(); ++i)
            process.plotPairs[i] = qint16(order[i]);
        m_pairs = order;
    }
    // The old item's chart is taken away first; drawGraphDistribution shows it again once the new
    // one is complete.
    scatterChart().hide();
    redraw();
}

void xyVoteDistributionGraph::mousePressEvent(QMouseEvent *event)
{
    // While the result chart is up, a press of any button only dismisses it, so a right click does
    // not open the menu then.
    if (m_chart->isVisible()) {
        dismissChart();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        m_menu->popup(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool xyVoteDistributionGraph::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chart && event->type() == QEvent::MouseButtonPress) {
        dismissChart();
        // The press ends here; passed on, it could reach the window as a second press once the
        // picture is gone.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void xyVoteDistributionGraph::paintEvent(QPaintEvent *)
{
    paintBackground(this, m_background);
}

void xyVoteDistributionGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scatterChart().setGeometry(0, 0, width(), height());
    setButtons();
    // A gradient is made anew for the new size. Any other ground is only scaled for the chart,
    // always from the unscaled m_background, so repeated resizing does not wear the picture down.
    // Before the first tick there is no ground and nothing is done.
    if (m_workshop.process.backgroundGradient == 1 && !m_background.isNull())
        Timer1_Timer();
    else if (!m_background.isNull() && m_background.size() != size())
        scatterChart().setBackdrop(m_background.scaled(size()));  // the ground as it is painted
}

}  // namespace tallix::rirare
