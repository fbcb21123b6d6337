/*
 * Runs the window in which a vote's charts are placed and adjusted over the slide show. Form_Load
 * must follow construction: it reads the vote definition, builds the chart set for the kind of
 * vote and starts the timer that keeps the window inside the show. Keys, mouse and tool bar then
 * work on the live charts, with key presses on the controls routed through the window's own
 * handlers. Form_Unload measures what is on screen and writes it back to the same definition as
 * fractions, then returns to the caller and emits closed(). Chart 0 exists throughout, while the
 * higher indexes are rebuilt at each load.
 */
#include "columns/forms/layout/FrmTChart.h"

#include "charts/ChartHelpers.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/HistoricSeries.h"
#include "charts/RankChart.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "columns/ColumnsState.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/layout/ShowLink.h"
#include "common/Prompt.h"
#include "formats/VotesRec.h"
#include "platform/desk/Desk.h"
#include "platform/desk/WindowFade.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace tallix::columns {

using namespace tallix::chart;

namespace {

// Pixels that Form_Resize holds back for the border and the caption when it tiles the iteration
// charts.
constexpr int kBorderPx = 4;
constexpr int kCaptionPx = 24;
// Shortest pause between two S presses for the second to count; see Form_KeyPress.
constexpr qint64 kSeriesKeyGapMs = 250;

// Milliseconds since the first call, unaffected by changes to the system time. The first value is
// about 0, which is why "no key yet" has to be a negative time.
qint64 monotonicNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

}  // namespace

FrmTChart::FrmTChart(ColumnsState &state, QWidget *caller, QWidget *parent)
    : charts::ChartWindow(parent)
    , m_state(state)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("FrmTChart"));
    setWindowTitle(QStringLiteral("Click cross to close and continue"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The object outlives its closing, so a receiver of closed() can still use it, and whoever
    // created it has to free it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    resize(7470 / charts::kTwipsPerPixel, 6750 / charts::kTwipsPerPixel);
    // Time and cursor position are read through replaceable callables, so Form_KeyPress doesn't
    // depend on the real clock.
    monotonicMs = monotonicNow;
    cursorPos = [] {
        return QCursor::pos();
    };
    m_run.DefaultPalette = formats::DefaultPalette();
    buildControls();
    buildMenus();
    // Element 0 was loaded before this class could take its events.
    chartLoaded(0, TChart(0));
}

FrmTChart::~FrmTChart() = default;

charts::ChartData FrmTChart::data()
{
    return charts::ChartData{m_state.VoteDefinition, m_run};
}

// Never less than 1, because the result is used as a divisor: a state value still at 0 counts as
// one twip per pixel.
int FrmTChart::tppX() const
{
    return qMax(1, m_state.ScreenTwipsPerPixelX);
}

int FrmTChart::tppY() const
{
    return qMax(1, m_state.ScreenTwipsPerPixelY);
}

// Rounds to the nearest pixel: 130 twips at 15 per pixel is 8.67, so 9.
int FrmTChart::twipsToPxX(int twips) const
{
    return qRound(double(twips) / tppX());
}

int FrmTChart::twipsToPxY(int twips) const
{
    return qRound(double(twips) / tppY());
}

// Tests the kind of vote, which is separate from voteType, the chart's shape. A sequence vote can
// therefore be drawn as columns or as bars.
bool FrmTChart::isSequence() const
{
    return m_state.VoteDefinition.VoteKind == formats::vote_kind::Sequence;
}

// Element 0 counts as a chart too: with six charts the last index is 5, and with element 0 alone
// it is 0.
int FrmTChart::lastItemChart() const
{
    return chartCount() - 1;
}

// ---- controls -------------------------------------------------------------------------------

void FrmTChart::buildControls()
{
    // Buttons made here don't take the focus, so a click on one leaves the keyboard with the
    // window. The event filter passes on any key that still reaches them.
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        return b;
    };
    m_command1 = button("Command1", QStringLiteral("Help"));
    // The exception: this button may hold the focus, and TChart_AfterDraw gives it the focus
    // whenever the window is active.
    m_command1->setFocusPolicy(Qt::StrongFocus);
    // Parked left of the visible area rather than hidden, since a hidden widget can't hold the
    // focus. At 15 twips per pixel it sits at x = -333. Only rate votes bring it into view.
    m_command1->move(-5000 / tppX(), 0);
    connect(m_command1, &QPushButton::clicked, this, &FrmTChart::Command1_Click);
    m_zoomIn = button("cmdZoomIn", QStringLiteral("+"));
    m_zoomOut = button("cmdZoomOut", QStringLiteral("-"));
    m_zoomIn->setGeometry(4, 4, 28, 28);
    m_zoomOut->setGeometry(36, 4, 28, 28);
    // TChart_AfterDraw shows these two for pie types only.
    m_zoomIn->hide();
    m_zoomOut->hide();
    connect(m_zoomIn, &QPushButton::clicked, this, &FrmTChart::cmdZoomIn_Click);
    connect(m_zoomOut, &QPushButton::clicked, this, &FrmTChart::cmdZoomOut_Click);
    m_showToolBar = button("lbl_ShowToolBar", QStringLiteral("Show Tool Bar"));
    m_showToolBar->move(0, 0);
    m_showToolBar->adjustSize();
    m_showToolBar->hide();
    connect(m_showToolBar, &QPushButton::clicked, this, &FrmTChart::lbl_ShowToolBar_Click);

    // The tool bar: four groups of icons.
    m_toolBar = new QFrame(this);
    m_toolBar->setObjectName(QStringLiteral("fra_ChartAdjust"));
    m_toolBar->setAutoFillBackground(true);
    QPalette pal = m_toolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_toolBar->setPalette(pal);
    m_toolBar->setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(m_toolBar);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(2);
    // The object name is built from name and index, and lbl_General() finds the label again by
    // that same name.
    auto caption = [this](const QString &name, int index, const QString &text) {
        auto *l = new QLabel(text, m_toolBar);
        l->setObjectName(controlName(name, index));
        return l;
    };
    // One slot serves a whole group of icons, and the index captured here tells it which icon was
    // clicked. The same index goes into the object name, which icon() searches for.
    auto iconButton
        = [this](const QString &name, int index, const QString &glyph, void (FrmTChart::*slot)(int)) {
              auto *b = new QToolButton(m_toolBar);
              b->setObjectName(controlName(name, index));
              b->setText(glyph);
              b->setFocusPolicy(Qt::NoFocus);
              b->setAutoRaise(true);
              b->setFixedSize(b->sizeHint().expandedTo(QSize(22, 22)));
              b->installEventFilter(this);
              connect(b, &QToolButton::clicked, this, [this, slot, index] { (this->*slot)(index); });
              return b;
          };
    // XY position: 0 up, 1 right, 2 down, 3 left.
    grid->addWidget(caption(QStringLiteral("lbl_General"), 2, QStringLiteral("XY Position")), 0, 0, 1, 3);
    const QString xy[] = {QStringLiteral("\u25B2"),
        QStringLiteral("\u25B6"),
        QStringLiteral("\u25BC"),
        QStringLiteral("\u25C0")};
    grid->addWidget(iconButton("img_AdjustXYPos", 0, xy[0], &FrmTChart::img_AdjustXYPos_Click), 1, 1);
    grid->addWidget(iconButton("img_AdjustXYPos", 3, xy[3], &FrmTChart::img_AdjustXYPos_Click), 2, 0);
    grid->addWidget(iconButton("img_AdjustXYPos", 1, xy[1], &FrmTChart::img_AdjustXYPos_Click), 2, 2);
    grid->addWidget(iconButton("img_AdjustXYPos", 2, xy[2], &FrmTChart::img_AdjustXYPos_Click), 3, 1);
    // Margins around a box: top -/+, right -/+, bottom -/+, left -/+.
    grid->addWidget(caption(QStringLiteral("lbl_General"), 3, QStringLiteral("Margins")), 0, 4, 1, 4);
    // Row and column for each margin icon. Half the index gives the side and its parity the sign:
    // index 5 is side 2, the bottom, and odd, so "+", in row 4, column 6. Changing the order here
    // would part the icons from the meaning of their index.
    const int marginCells[8][2] = {{1, 5}, {1, 6}, {2, 7}, {3, 7}, {4, 5}, {4, 6}, {2, 4}, {3, 4}};
    for (int i = 0; i < 8; ++i) {
        const QString glyph = (i % 2 == 0) ? QStringLiteral("-") : QStringLiteral("+");
        grid->addWidget(iconButton("img_AdjustMargin", i, glyph, &FrmTChart::img_AdjustMargin_Click),
            marginCells[i][0],
            marginCells[i][1]);
    }
    auto *box = new QFrame(m_toolBar);
    box->setFrameShape(QFrame::Box);
    box->setFixedSize(40, 40);
    // Fills rows 2 and 3 of columns 5 and 6, the space that the eight margin icons leave in their
    // middle.
    grid->addWidget(box, 2, 5, 2, 2);
    grid->addWidget(caption(QStringLiteral("lbl_General"), 4, QStringLiteral("Bar Spacing")), 0, 9, 1, 2);
    grid->addWidget(
        iconButton("img_Spacing", 0, QStringLiteral("\u2190\u2192"), &FrmTChart::img_Spacing_Click), 2, 9);
    grid->addWidget(
        iconButton("img_Spacing", 1, QStringLiteral("\u2192\u2190"), &FrmTChart::img_Spacing_Click), 2, 10);
    grid->addWidget(caption(QStringLiteral("lbl_General"), 1, QStringLiteral("3D Effect")), 0, 12, 1, 2);
    grid->addWidget(iconButton("img_3D", 0, QStringLiteral("\u25A1"), &FrmTChart::img_3D_Click), 2, 12);
    grid->addWidget(iconButton("img_3D", 1, QStringLiteral("\u25A3"), &FrmTChart::img_3D_Click), 2, 13);
    // Empty columns keep the four groups apart.
    for (int gap : {3, 8, 11})
        grid->setColumnMinimumWidth(gap, 3 * fontMetrics().averageCharWidth());
    grid->addWidget(
        caption(
            QStringLiteral("lbl_General"), 0, QStringLiteral("Hold down Shift to make larger adjustments")),
        5,
        0,
        1,
        11);
    m_hideToolBar = new QPushButton(QStringLiteral("Hide Tool Bar"), m_toolBar);
    m_hideToolBar->setObjectName(QStringLiteral("lbl_HideToolBar"));
    m_hideToolBar->setFocusPolicy(Qt::NoFocus);
    m_hideToolBar->setFlat(true);
    connect(m_hideToolBar, &QPushButton::clicked, this, &FrmTChart::lbl_HideToolBar_Click);
    grid->addWidget(m_hideToolBar, 5, 11, 1, 3);
    m_toolBar->adjustSize();
    m_toolBar->hide();

    m_picture1 = new QLabel(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->hide();
    m_rankIndicator = new QLabel(this);
    m_rankIndicator->setObjectName(QStringLiteral("currentRankIndicator"));
    m_rankIndicator->hide();

    // Creates the timer stopped. Form_Load starts Timer1, and Form_Unload stops all four.
    auto timer = [this](const char *name, int ms, void (FrmTChart::*slot)()) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, slot);
        return t;
    };
    m_timer1 = timer("Timer1", 50, &FrmTChart::Timer1_Timer);
    m_timer2 = timer("Timer2", 100, &FrmTChart::Timer2_Timer);
    m_timerText = timer("TimerText", 2, &FrmTChart::TimerText_Timer);
    m_tmrToolBar = timer("tmr_ShowHideToolBar", 2, &FrmTChart::tmr_ShowHideToolBar_Timer);
}

// Null when no icon has that name and index. Form_Load uses the result untested, so its names must
// match those given in buildControls.
QToolButton *FrmTChart::icon(const QString &name, int index) const
{
    return findChild<QToolButton *>(controlName(name, index));
}

QWidget *FrmTChart::lbl_General(int index) const
{
    return findChild<QWidget *>(controlName(QStringLiteral("lbl_General"), index));
}

void FrmTChart::chartLoaded(int index, chart::TChart &c)
{
    // Brings mouse moves even with no button held down.
    c.setMouseTracking(true);
    c.installEventFilter(this);
    charts::ConnectChartHandlers(this, index, c);
    // The index is captured by value, so the handler knows which chart sent the event. The
    // connection ends by itself when the chart is destroyed.
    connect(&c, &chart::TChart::OnMouseUp, this, [this, index](int b, int s, int x, int y) {
        TChart_MouseUp(index, b, s, x, y);
    });
    connect(
        &c, &chart::TChart::OnClickSeries, this, [this, index](int s, int p, int b, int sh, int x, int y) {
            TChart_ClickSeries(index, s, p, b, sh, x, y);
        });
}

// The window sees every key before its controls.
bool FrmTChart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Key down comes before key press, the same order as in keyPressEvent.
        Form_KeyDown(chart::chartKeyCode(k), chart::chartShift(k->modifiers()));
        // Keys that yield no text, such as Shift alone, bring no Form_KeyPress.
        if (!k->text().isEmpty())
            Form_KeyPress(k->text().at(0).unicode());
        // Keys on a button or other control stop here, so that Space, for example, can't also
        // press the button. Charts and the window itself still receive the event.
        return watched != this && qobject_cast<chart::TChart *>(watched) == nullptr;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        Form_KeyUp(chart::chartKeyCode(k), chart::chartShift(k->modifiers()));
        return watched != this && qobject_cast<chart::TChart *>(watched) == nullptr;
    }
    return charts::ChartWindow::eventFilter(watched, event);
}

// Serves keys that reach the window itself; keys on filtered controls were already handled and
// stopped in eventFilter.
void FrmTChart::keyPressEvent(QKeyEvent *event)
{
    Form_KeyDown(chart::chartKeyCode(event), chart::chartShift(event->modifiers()));
    if (!event->text().isEmpty())
        Form_KeyPress(event->text().at(0).unicode());
}

void FrmTChart::keyReleaseEvent(QKeyEvent *event)
{
    Form_KeyUp(chart::chartKeyCode(event), chart::chartShift(event->modifiers()));
}

void FrmTChart::mousePressEvent(QMouseEvent *event)
{
    Form_MouseDown(chart::chartButton(event->button()), event->globalPosition().toPoint());
}

void FrmTChart::resizeEvent(QResizeEvent *event)
{
    // The base class handles the new size first, then the charts are fitted to it.
    charts::ChartWindow::resizeEvent(event);
    Form_Resize();
}

void FrmTChart::closeEvent(QCloseEvent *event)
{
    // All measuring and saving is done before the close is accepted.
    Form_Unload();
    event->accept();
}

void FrmTChart::paintEvent(QPaintEvent *)
{
    // Without a picture nothing is painted. Otherwise the picture is stretched over the whole
    // window, whatever its proportions.
    if (formPicture().isNull())
        return;
    QPainter p(this);
    p.drawImage(rect(), formPicture());
}

// ---- top-most and fading --------------------------------------------------------------------

bool FrmTChart::isTopMost() const
{
    return isWindowTopMost(this);
}

void FrmTChart::setTopMost(bool on)
{
    setWindowTopMost(this, on);
    // Also lifts the window above others that are topmost themselves.
    if (on)
        raise();
}

// Alpha runs from 0, invisible, to 255, opaque: closing fades 255 to 0, and the end of an
// animation fades 0 to 255.
void FrmTChart::FadeWindow(int fromAlpha, int toAlpha, bool show)
{
    desk::FadeOptions options;
    options.showFirst = show;
    options.noRefresh = true;
    options.chartFade = m_state.ChartFadeEnabled;
    desk::fadeWindow(this, fromAlpha, toAlpha, options);
}

// ---- load -----------------------------------------------------------------------------------

void FrmTChart::Form_Load(const QRect &showRect, const QImage &snapshot)
{
    // Works in a fixed order: reset the controls, drop old charts, place the window, build the
    // charts for this vote, set the tool bar, then start the timer. The text test comes before the
    // sequence test, so a sequence vote shown as text takes the text branch.
    auto &def = m_state.VoteDefinition;
    setSlideShowPicture(snapshot, showRect);

    // One layout record per rate item.
    while (def.RateBoxes.size() < def.RateItemCount)
        def.RateBoxes.append(formats::ChartBox{-1, -1, -1, -1});
    // -1 stands for "none" here, since 0 is a valid chart index.
    lastCursorX = -1;
    lastCursorY = -1;
    dragChart = -1;
    dragTextBox = -1;
    m_picture1->hide();
    m_command1->move(-5000 / tppX(), 0);
    m_rankIndicator->hide();
    TChart(0).show();
    // Runs from the last tool down, because deleting one moves the later ones up and a rising loop
    // would skip some. Tools other than annotations stay.
    for (int k = TChart(0).Tools().Count() - 1; k >= 0; --k)
        if (TChart(0).Tools().Items(k).toolType() == chart::ToolType::Annotation)
            TChart(0).Tools().Delete(k);
    // Leaves only element 0, so that no chart of an earlier set mixes with the new one.
    while (chartCount() > 1)
        unloadChart();
    // The frame is known once the window exists; the box is of the outer frame.
    winId();
    // Mind the argument order: top, left, height, width.
    ShowLink::PlaceWindowOnSlideShow(this, def.ChartTop, def.ChartLeft, def.ChartHeight, def.ChartWidth);
    TChart(0).setGeometry(0, 0, width(), height());
    // The working shadow colour starts as the vote's text shadow colour.
    m_workingShadowColour = def.GraphShadowColour;
    // Form_Resize, TChart_AfterDraw and the tool bar choice below read this copy, not the
    // definition, so it must be set before the charts are laid out.
    voteType = def.VoteType;

    // The chart set.
    const bool hasCorrect = !def.CorrectAnswers.isEmpty();
    if (isText()) {
        const int sets = qMax<int>(0, def.TextSetCount);
        const int answers = qMax<int>(0, def.AnswerCount);
        // Grows the table to one row and one column more than the counts: 2 sets of 3 answers need
        // 3 rows of 4 pairs. Stored positions are kept and only missing ones start at 0.
        while (def.TextPositions.size() < sets + 1)
            def.TextPositions.append(QList<std::array<double, 2>>());
        for (auto &row : def.TextPositions)
            while (row.size() < answers + 1)
                row.append(std::array<double, 2>{0.0, 0.0});
        charts::TextChartFlags f;
        f.preview = true;
        charts::BuildTextChart(data(), *this, f);
        if (hasCorrect)
            charts::AddCorrectAnswerMarks(data(), *this);
        TChart(0).setGeometry(0, 0, width(), height());
        refreshAll();
    } else if (isRate()) {
        // Items count from 1 because chart 0 isn't an item: item i is drawn in chart i and has its
        // box at RateBoxes[i - 1].
        for (int i = 1; i <= def.RateItemCount; ++i) {
            charts::RankChartFlags f;
            f.show = true;
            f.preview = true;
            charts::BuildRankChart(data(), *this, i, f);
            RefreshChartBackground(true, true, i, false);
            TChart(i).Panel().Border().setVisible(true);
            TChart(i).Panel().Border().setColor(0);
        }
    } else if (isSequence()) {
        const qint16 mode = def.SequenceDisplay;
        // The display mode is held at 0 during the build and put back right after. Leaving in
        // between would lose the user's mode from the definition.
        def.SequenceDisplay = 0;
        charts::VoteChartFlags f;
        // At least one series is asked for, even when the iteration count is 0.
        f.seriesCount = qMax<int>(1, def.SequenceIterations);
        f.withSecondChart = true;
        f.preview = true;
        charts::BuildVoteChart(data(), *this, f);
        def.SequenceDisplay = mode;
        // Everything is hidden first, then one view is shown: mode 1 gives chart 1, mode 2 the
        // charts from 2 up, and other modes chart 0.
        for (int k = 0; k < chartCount(); ++k)
            TChart(k).hide();
        // Without iteration charts there is nothing to split: the summary stands.
        if (mode == 1 && hasChart(1))
            TChart(1).show();
        else if (mode == 2 && hasChart(2))
            for (int k = 2; k < chartCount(); ++k)
                TChart(k).show();
        else
            TChart(0).show();
        // The charts from 2 up get their tiles here, before the redraw.
        Form_Resize();
        refreshAll();
    } else {
        // Needs both a count and a list; a count alone leaves the vote an ordinary one.
        const bool historic = def.HistoricCount > 0 && !def.Historic.Sources.isEmpty();
        if (historic) {
            // Index 0 is the live vote's colour; the historic source at position i takes index i +
            // 1 further down.
            charts::SetSeriesColours(data(), 0, def.Historic.LiveVotesColour);
            TChart(0).Legend().setVisible(true);
            TChart(0).Legend().setLegendStyle(int(chart::LegendStyle::Series));
            charts::ApplyLegendSettings(data(), *this, 0, 0, true);
            // Ticks just the entry that matches the stored alignment, so the menu agrees with the
            // definition from the start.
            for (int i = 0; i < 4; ++i)
                menuAction(QStringLiteral("menuLegendAlign"), i)
                    ->setChecked(i == def.Historic.Legend.Alignment);
            menuAction(QStringLiteral("menuLegendOutline"))->setChecked(def.Historic.Legend.Outline);
            menuAction(QStringLiteral("menuStacked"))->setChecked(def.Historic.StackingOption != 0);
        }
        charts::VoteChartFlags f;
        f.preview = true;
        charts::BuildVoteChart(data(), *this, f);
        if (hasCorrect)
            charts::AddCorrectAnswerMarks(data(), *this);
        if (historic) {
            // Set again after the build, so the legend is visible and lists series whatever the
            // builder did to it.
            TChart(0).Legend().setVisible(true);
            TChart(0).Legend().setLegendStyle(int(chart::LegendStyle::Series));
            const charts::RunLoader loader = charts::StoredRunLoader(m_state.PresentationFolder);
            const int t = voteType;
            // A copy, so the list being walked stays the same while the chart calls work on the
            // definition.
            const auto sources = def.Historic.Sources;
            // Bounded by both numbers: a count of 5 with 3 sources gives 3 passes.
            for (int i = 0; i < qMin<int>(def.HistoricCount, sources.size()); ++i) {
                const auto &source = sources[i];
                charts::SetSeriesColours(data(), i + 1, source.Colour);
                QString voteFile = source.VoteName;
                charts::HistoricFlags hf;
                hf.preview = true;
                hf.noAnimation = true;
                charts::AddHistoricSeries(
                    data(), *this, 0, hf, source.SourceFile, voteFile, source.Date, source.Time, loader);
                // Stacking applies to column and bar types only, and the series count is checked
                // because Series(i) needs an existing series. Horizontal bars and upright columns
                // are reached through different casts.
                if (def.Historic.StackingOption == 1 && i < TChart(0).SeriesCount()
                    && (charts::isColumnType(t) || charts::isBarType(t))) {
                    auto &s = TChart(0).Series(i);
                    (charts::isBarType(t) ? s.asHorizBar() : s.asBar())
                        .setMultiBar(int(chart::MultiBar::Stacked));
                }
            }
        }
        TChart(0).setGeometry(0, 0, width(), height());
        refreshAll();
    }

    // The tool bar by vote type.
    const int t = voteType;
    // Types 2 and 4 get the tool bar with its 3D group disabled, the types in the second list get
    // it whole, and for others the button that opens it stays hidden.
    if (t == 2 || t == 4) {
        lbl_General(1)->setEnabled(false);
        icon(QStringLiteral("img_3D"), 0)->setEnabled(false);
        icon(QStringLiteral("img_3D"), 1)->setEnabled(false);
        m_showToolBar->show();
        m_showToolBar->raise();
    } else if (t == 3 || t == 5 || t == 9 || t == 10 || t == 11 || t == 12) {
        m_showToolBar->show();
        m_showToolBar->raise();
    }
    menuAction(QStringLiteral("TextShadowVisible"))->setChecked(def.TextShadow);
    // Noted before the timer starts, so the first tick doesn't take the window's placement for a
    // change and redraw everything again.
    lastSeenGeometry = geometry();
    m_timer1->start();
}

// ---- window events --------------------------------------------------------------------------

void FrmTChart::Form_Resize()
{
    // Outside sequence votes only chart 0 follows the window; rate item charts keep their own
    // places.
    if (!isSequence()) {
        TChart(0).setGeometry(0, 0, width(), height());
        return;
    }
    // Charts 0 and 1 each fill the window, which works because Form_KeyPress shows just one of
    // them at a time.
    for (int k = 0; k < 2 && hasChart(k); ++k)
        TChart(k).setGeometry(0, 0, width(), height());
    // The number of iteration charts. With none the method must stop here, as the number is a
    // divisor below.
    const int m = chartCount() - 2;
    if (m <= 0)
        return;
    const int t = voteType;
    for (int k = 2; k < chartCount(); ++k) {
        auto &c = TChart(k);
        if (charts::isColumnType(t)) {
            // Side by side, in whole pixels: 900 wide with 3 charts gives 300 - 4 / 3 = 299 each,
            // at x = 0, 299 and 598.
            const int w = width() / m - kBorderPx / m;
            c.setGeometry(w * (k - 2), 0, w, height() - kCaptionPx);
        } else if (charts::isBarType(t)) {
            // One below the other: 600 high with 3 charts gives 200 - 24 / 3 = 192 each, at y = 0,
            // 192 and 384. Types that are neither column nor bar keep their geometry.
            const int h = height() / m - kCaptionPx / m;
            c.setGeometry(0, h * (k - 2), width() - kBorderPx, h);
        }
    }
}

void FrmTChart::Form_KeyPress(int keyAscii)
{
    if (keyAscii != 'S' && keyAscii != 's')
        return;
    const qint64 now = monotonicMs();
    // A negative time means no S press so far, so the first one counts at once.
    const bool due = lastSeriesKeyTime < 0 || now - lastSeriesKeyTime > kSeriesKeyGapMs;
    if (due && isSequence() && hasChart(1)) {
        // Despite its name it shows the charts from 2 up when given true and hides them when given
        // false.
        auto hideFrom2 = [this](bool show) {
            for (int k = 2; k < chartCount(); ++k)
                TChart(k).setVisible(show);
        };
        // Each accepted press moves on one view: chart 0, then chart 1, then the iteration charts,
        // then chart 0 again. Without a chart 2, chart 1 leads straight back to chart 0.
        if (TChart(0).Visible()) {
            TChart(0).hide();
            TChart(1).show();
            hideFrom2(false);
        } else if (TChart(1).Visible() && hasChart(2)) {
            TChart(1).hide();
            TChart(0).hide();
            hideFrom2(true);
        } else {
            hideFrom2(false);
            TChart(1).hide();
            TChart(0).show();
        }
    }
    // Updated by ignored presses too, so each one restarts the wait. After a pause, presses at 0,
    // 200 and 400 ms switch the view once.
    lastSeriesKeyTime = now;
}

void FrmTChart::Form_MouseDown(int button, const QPoint &globalPos)
{
    Q_UNUSED(globalPos);
    if (isRate() && button == 2)
        popup(m_rankMenu);
}

void FrmTChart::TChart_AfterDraw(int index)
{
    Q_UNUSED(index);
    // While animating, draws are only counted. Counting from 0, the second draw ends the animation
    // and fades the window in; the controls are placed at the next draw after that.
    if (animating) {
        ++animatingCounter;
        if (animatingCounter > 1) {
            animating = false;
            FadeWindow(0, 255, false);
        }
        return;
    }
    m_command1->move(-5000 / tppX(), m_command1->y());
    m_command1->setVisible(true);
    // Takes the focus only while this window is the active one, so a redraw in the background
    // doesn't pull the keyboard from another window.
    if (isEnabled() && isVisible() && !m_command1->hasFocus() && QApplication::activeWindow() == this)
        m_command1->setFocus();
    if (isRate()) {
        // For rate votes the help button moves to the top right corner, 130 twips from the edge.
        m_command1->move(width() - m_command1->width() - twipsToPxX(130), 0);
        m_command1->raise();
    }
    const bool pie = charts::isPieType(voteType);
    m_zoomIn->setVisible(pie);
    m_zoomOut->setVisible(pie);
    if (pie) {
        m_zoomIn->raise();
        m_zoomOut->raise();
    }
    // Has to come last: the buttons raised above would otherwise lie over the tool bar.
    keepToolBarInFront();
}

void FrmTChart::keepToolBarInFront()
{
    // The tool bar is raised second, so it covers its "show" button when both are visible.
    if (m_showToolBar->isVisible())
        m_showToolBar->raise();
    if (m_toolBar->isVisible())
        m_toolBar->raise();
}

void FrmTChart::Timer1_Timer()
{
    // Without a running slide show there is nothing to hold the window to, and only the redraw
    // check below runs.
    if (ShowLink::WindowExists(QStringLiteral("*PowerPoint Slide Show*"))) {
        ShowLink::FindPowerPointWindows();
        const QRect show = ShowLink::showRect();
        if (!show.isEmpty()) {
            QRect f = frameGeometry();
            // The frame's share of the size. The comparison uses the outer frame, but resize()
            // takes the inner size, so this is subtracted there.
            const int fx = f.width() - width();
            const int fy = f.height() - height();
            // Past the left or top edge the window is moved back at full size; past the right or
            // bottom edge it is cut. In a show from 0 to 1000, a window at -50 moves to 0, while
            // one at 900 with width 200 shrinks to 100.
            int left = qMax(f.left(), show.left());
            int top = qMax(f.top(), show.top());
            int w = f.width();
            int h = f.height();
            const int right = show.left() + show.width();
            const int bottom = show.top() + show.height();
            if (left + w > right)
                w = right - left;
            if (top + h > bottom)
                h = bottom - top;
            if (left != f.left() || top != f.top())
                move(left, top);
            // At least one pixel is kept, even where the frame alone would use up the space left.
            if (w != f.width() || h != f.height())
                resize(qMax(1, w - fx), qMax(1, h - fy));
        }
    }
    // Catches plain moves as well as new sizes, which resizeEvent alone would not report.
    if (geometry() != lastSeenGeometry) {
        refreshAll();
        lastSeenGeometry = geometry();
        update();
    }
}

void FrmTChart::Command1_Click()
{
    bracketDialog([] {
        prompt().msgBox(
            QStringList{QStringLiteral("\u00A4 Use the left mouse button to move the charts"),
                QStringLiteral("\u00A4 Select and deselect chart(s) by clicking with the right mouse button"),
                QStringLiteral("\u00A4 Use the arrow keys to resize the selected chart(s) (hold down SHIFT "
                               "to resize more)"),
                QStringLiteral("\u00A4 To change the spacing between charts use PageUp / PageDown keys")}
                .join(QStringLiteral("\r\n")),
            Msg::OkOnly,
            QStringLiteral("Rate Vote Setup"));
        return 0;
    });
}

// ---- close ----------------------------------------------------------------------------------

void FrmTChart::Form_Unload()
{
    // Events are processed further down, so a second close can arrive while this one is under way.
    // The two flags make it return at once, and the saving and closed() happen a single time.
    if (m_closing || m_closed)
        return;
    m_closing = true;
    auto &def = m_state.VoteDefinition;
    // The timers stop before anything is measured, so that Timer1 can't move the window between
    // the readings.
    m_timer1->stop();
    m_timer2->stop();
    m_timerText->stop();
    m_tmrToolBar->stop();

    FadeWindow(255, 0, false);
    // Held as double, so the divisions below yield fractions instead of whole numbers.
    const double w = width();
    const double h = height();
    // Text boxes: their pixel place over the window's size in twips.
    if (isText() && w > 0 && h > 0) {
        const int answers = qMax<int>(0, def.AnswerCount);
        const int sets = qMax<int>(0, def.TextSetCount);
        auto &tools = TChart(0).Tools();
        for (int s = 0; s < sets; ++s) {
            while (def.TextPositions.size() <= s)
                def.TextPositions.append(QList<std::array<double, 2>>());
            for (int a = 0; a < answers; ++a) {
                // Annotations are expected set by set: with 4 answers, the third answer of the
                // second set is tool 1 * 4 + 2 = 6.
                const int k = s * answers + a;
                // Where no annotation stands at that place, the stored position is left alone.
                if (k >= tools.Count() || tools.Items(k).toolType() != chart::ToolType::Annotation)
                    continue;
                auto &shape = tools.Items(k).asAnnotation().Shape();
                auto &row = def.TextPositions[s];
                while (row.size() <= a)
                    row.append(std::array<double, 2>{0.0, 0.0});
                // With 15 twips per pixel, a box at 300 in a window 600 wide is stored as 300 /
                // 9000, about 0.033.
                row[a] = {
                    shape.Left() / (w * charts::kTwipsPerPixel), shape.Top() / (h * charts::kTwipsPerPixel)};
            }
        }
        if (isSequence()) {
            // For a sequence shown as text, the number of text sets becomes the number of
            // iterations. The set-up form's field is updated too, provided the caller still exists
            // and is such a form.
            def.SequenceIterations = def.TextSetCount;
            if (auto *form = dynamic_cast<SetupForm *>(m_caller.data()))
                form->setText(
                    QStringLiteral("chainpollIterationsText"), -1, QString::number(def.TextSetCount));
        }
    }
    // Rate item boxes.
    if (isRate() && w > 0 && h > 0) {
        while (def.RateBoxes.size() < def.RateItemCount)
            def.RateBoxes.append(formats::ChartBox{-1, -1, -1, -1});
        // Stops at the first missing chart; the boxes after it keep their old values.
        for (int i = 1; i <= def.RateItemCount && hasChart(i); ++i) {
            const auto &c = TChart(i);
            auto &box = def.RateBoxes[i - 1];
            // Fractions of this window, not of the show: 150 in a window 600 wide gives 0.25.
            box.Left = float(c.Left() / w);
            box.Top = float(c.Top() / h);
            box.Height = float(c.Height() / h);
            box.Width = float(c.Width() / w);
        }
    }
    // The chart box; with the show gone there is nothing to measure it by: it stays.
    ShowLink::FindPowerPointWindows();
    const QRect show = ShowLink::showRect();
    if (show.width() > 0 && show.height() > 0) {
        // The outer frame measured against the show, matching how Form_Load places it. With a show
        // 1000 wide starting at 100, a window at 350 that is 500 wide gives a left of 0.25 and a
        // width of 0.5.
        const QRect win = frameGeometry();
        def.ChartWidth = float(double(win.width()) / show.width());
        def.ChartHeight = float(double(win.height()) / show.height());
        def.ChartLeft = float(double(win.left() - show.left()) / show.width());
        def.ChartTop = float(double(win.top() - show.top()) / show.height());
    }
    // Hidden only after all measuring is done, and before the caller's preview is refreshed from
    // the new values.
    hide();
    layoutHooks().refreshSetupPreview(m_caller.data(), false, false);
    // The PowerPoint windows are enabled just for the macro call and disabled again after it.
    layoutHooks().enablePowerPointWindows(true);
    ShowLink::runMacro(QStringLiteral("EndShowEdit"));
    layoutHooks().enablePowerPointWindows(false);
    // Looked up again, since the macro may have changed which windows exist. Each one loses its
    // topmost state, so that it doesn't stay in front of the caller shown next.
    ShowLink::FindPowerPointWindows();
    for (qint64 handle : ShowLink::powerPointWindows())
        if (handle > 0)
            ShowLink::setTopMost(handle, false);
    // Lets the pending window changes happen before the caller comes back.
    QCoreApplication::processEvents();
    showCallerAgain(m_caller.data());
    // Set before the signal, so a receiver that closes this window again finds the work done.
    m_closed = true;
    m_closing = false;
    emit closed();
}

}  // namespace tallix::columns
