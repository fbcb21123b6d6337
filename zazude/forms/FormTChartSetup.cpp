// A layout window: its load, placement, moves, menu and the timer that keeps it over the show.
#include "zazude/forms/FormTChartSetup.h"

#include "charts/PresentationColours.h"
#include "charts/VoteChartBuilder.h"
#include "common/forms/ChooserPrompt.h"
#include "common/forms/PowerPointWindows.h"
#include "formats/TlxFile.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/desk/WindowFade.h"
#include "zazude/forms/LayoutCharts.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"
#include "zazude/forms/frmEdit3DView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace tallix::zazude {

using namespace tallix::chart;

namespace {

constexpr char kTitle[] = "Zazude";

// The layout's own failure numbers of the presentation program.
constexpr qint32 kErrGeneral = qint32(0x80004005);

// How the form that opened the layout shows its template display again.
std::function<void()> g_reopenTemplate;

// Moves and sizes a window by its outer frame.
void setOuterRect(QWidget *w, const QRect &r)
{
    // setGeometry takes the client area, so the frame's margins are taken off the wanted outer
    // rectangle first. With a frame at (100,100) of 308x338 around a client at (104,130) of
    // 300x304, an outer target of (0,0,200,100) gives the client (4,30,192,66). The size never
    // falls below 1x1.
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    w->setGeometry(r.x() + (client.x() - frame.x()),
        r.y() + (client.y() - frame.y()),
        qMax(1, r.width() - (frame.width() - client.width())),
        qMax(1, r.height() - (frame.height() - client.height())));
}

// Changing a window flag hides a Qt widget, so the flag is touched only when it really differs,
// and then the geometry is put back and a window that was visible is shown again. Turning it on
// also raises a window that has the flag already.
void setWindowTopMost(QWidget *w, bool on)
{
    if (bool(w->windowFlags() & Qt::WindowStaysOnTopHint) != on) {
        const bool shown = w->isVisible();
        const QRect g = w->geometry();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        w->setGeometry(g);
        if (shown)
            w->show();
    }
    if (on)
        w->raise();
}

// Packs the modifiers as 1 Shift, 2 Ctrl, 4 Alt, so Ctrl with Shift gives 3; nudge switches on
// these sums. FormTChartDisplay's key handler documents another order for Alt and Ctrl, so the two
// values must not be exchanged.
int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
        | (m & Qt::AltModifier ? 4 : 0);
}

// The arrow keys' virtual-key codes; 0 for every other key.
int keyCodeOf(int qtKey)
{
    // The range test needs the four arrow codes to be consecutive, from Left to Down; Form_KeyDown
    // tests the same range as 37 to 40.
    const int code = chart::windowsKeyCode(qtKey);
    return code >= chart::vk::Left && code <= chart::vk::Down ? code : 0;
}

QAbstractButton *optionButton(QWidget *form, const QString &name, int index)
{
    if (!form)
        return nullptr;
    // Three spellings of a control array element are tried in turn: for optStacked and 1 these are
    // "optStacked(1)", "optStacked_1" and "optStacked1". The first button found wins; the caller
    // must be ready for null.
    for (const QString &n : {QStringLiteral("%1(%2)").arg(name).arg(index),
             QStringLiteral("%1_%2").arg(name).arg(index),
             QStringLiteral("%1%2").arg(name).arg(index)})
        if (auto *b = form->findChild<QAbstractButton *>(n))
            return b;
    return nullptr;
}

}  // namespace

// ---- the window -----------------------------------------------------------------------------

FormTChartSetup::FormTChartSetup(Zazude &zazude, QWidget *parent)
    : charts::ChartWindow(parent)
    , m_zazude(zazude)
{
    setObjectName(QStringLiteral("FormTChartSetup"));
    setWindowTitle(QStringLiteral("Right Click for Menu - Close All to return to reshow setup"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing must not delete the window: unloadAll decides when it goes and uses deleteLater for
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    resize(7500 / forms::kTwipsPerPixel, 4650 / forms::kTwipsPerPixel);
    // Kept as a replaceable function because TChart_MouseDown uses the position both to find the
    // window under the cursor and to place the menu.
    cursorPos = [] {
        return QCursor::pos();
    };
    setBackgroundClip(BackgroundClip::FromEdge);

    // The two hidden labels hold the chart kind and the chart type as text. Form_Resize reads them
    // to choose the arrangement, so their exact strings matter although nobody sees them.
    m_lblChartType = new QLabel(QStringLiteral("Label1"), this);
    m_lblChartType->setObjectName(QStringLiteral("lblChartType"));
    m_lblChartType->hide();
    m_lblChartType2 = new QLabel(QStringLiteral("Label1"), this);
    m_lblChartType2->setObjectName(QStringLiteral("lblChartType2"));
    m_lblChartType2->hide();

    // The timers are created stopped. LoadTheCharts starts the update timer, menuCloseAll_Click
    // the close timer and menuReapplyTemplate_Click the template timer; being children, they go
    // with the window.
    auto timer = [this](const char *name, int interval, void (FormTChartSetup::*slot)()) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, slot);
        return t;
    };
    m_timerUpdate = timer("TimerUpdate", 20, &FormTChartSetup::TimerUpdate_Timer);
    m_tmrClose = timer("tmr_close", 50, &FormTChartSetup::tmr_close_Timer);
    m_tmrShowTemplate = timer("tmr_showTemplate", 50, &FormTChartSetup::tmr_showTemplate_Timer);
    buildMenu();
    // Element 0 was loaded before this class could take its events.
    chartLoaded(0, TChart(0));
}

FormTChartSetup::~FormTChartSetup() = default;

// The position in ChartSetupWindows is also the index of the window's slot and vote entry, so the
// order of that list must not change while a layout is open. It is -1 before the window is
// appended and after unloadAll has cleared the list.
int FormTChartSetup::layoutIndex() const
{
    const auto &windows = m_zazude.ChartSetupWindows;
    for (int k = 0; k < windows.size(); ++k)
        if (windows[k] == this)
            return k;
    return -1;
}

charts::ChartData FormTChartSetup::data()
{
    return charts::ChartData{m_zazude.state().Vote, m_zazude.state().Run};
}

// Either the mode or the origin is enough. In test mode Form_Load does not ask for a running show,
// and the update tick does not try to hold one.
bool FormTChartSetup::testMode() const
{
    const auto &st = m_zazude.state();
    return st.ZazudeMode == QLatin1String("test") || st.ZazudeOrigin == QLatin1String("test");
}

// The list of kinds lives in the program's state, so a box comes once for the whole layout and not
// once per window. unloadAll and OpenLayoutWindows empty it for the next layout.
void FormTChartSetup::showBoxOnce(const QString &kind, const QString &text, int style, const QString &title)
{
    auto &shown = m_zazude.state().LayoutBoxesShown;
    if (shown.contains(kind))
        return;
    // Noted before the box opens: a timer tick or resize that arrives while the box is up then
    // finds the kind and opens no second one.
    shown.append(kind);
    prompt().msgBox(text, Msg(style), title);
}

void FormTChartSetup::chartLoaded(int index, chart::TChart &chart)
{
    // The filter lets eventFilter take the arrow keys while a chart has the focus. The index is
    // captured in each connection because the chart's signals do not carry it.
    chart.installEventFilter(this);
    connect(&chart, &chart::TChart::OnMouseDown, this, [this, index](int button, int shift, int x, int y) {
        TChart_MouseDown(index, button, shift, x, y);
    });
    connect(&chart, &chart::TChart::OnAfterDraw, this, [this, index] { TChart_AfterDraw(index); });
    connect(&chart,
        &chart::TChart::OnGetLegendText,
        this,
        [this, index](int legendStyle, int valueIndex, QString *legendText) {
            TChart_GetLegendText(index, legendStyle, valueIndex, legendText);
        });
}

void FormTChartSetup::FadeWindow(int fromAlpha, int toAlpha, bool show)
{
    desk::FadeOptions options;
    options.showFirst = show;
    options.noRefresh = true;
    options.chartFade = m_zazude.state().ChartFadeOn;
    desk::fadeWindow(this, fromAlpha, toAlpha, options);
}

void FormTChartSetup::setTopMost(bool on)
{
    setWindowTopMost(this, on);
}

// ---- load and charts ------------------------------------------------------------------------

bool FormTChartSetup::Form_Load()
{
    auto &st = m_zazude.state();
    auto &show = layoutShow();
    if (!testMode()) {
        // Without a show there is nothing to lay charts over: the program is ended, and the false
        // result makes CreateLayoutWindow return null, which stops the loop in OpenLayoutWindows.
        if (show.slideShowCount() <= 0) {
            m_timerUpdate->stop();
            prompt().msgBox(QStringLiteral("No Active Slideshow"), Msg::OkOnly, QStringLiteral("Error"));
            m_zazude.EndZazude();
            return false;
        }
        // Remembered as the slide the layout belongs to; holdSlideShow brings the show back to it
        // on later ticks.
        ShownSlideNumber = show.shownSlide();
    }
    // The window takes the last index, so it must have been appended to ChartSetupWindows before
    // this call, as CreateLayoutWindow does. A missing slot yields a default one through value().
    const int own = int(m_zazude.ChartSetupWindows.size()) - 1;
    const ZazudeChartSlot slot = st.ZazudeChartSlots.value(own);
    show.place(m_zazude, this, slot.Top, slot.Left, slot.Height, slot.Width);
    // The chart fills the window: its frame and caption lie outside it.
    TChart(0).setGeometry(0, 0, width(), height());
    repaint();
    LoadTheCharts();
    return true;
}

// Each window calls this at the end of its load, but the charts are built once, when the last
// window is there. With ZazudeChartCount 3 the first two calls return at counts 1 and 2, and the
// third builds for all. With one chart for every vote the first call builds, as no other window
// follows.
void FormTChartSetup::LoadTheCharts()
{
    auto &st = m_zazude.state();
    st.LoadedLayoutCount += 1;
    if (st.LoadedLayoutCount != st.ZazudeChartCount && !st.ShowOnOneChart)
        return;
    const auto &windows = m_zazude.ChartSetupWindows;
    if (windows.isEmpty() || !windows[0])
        return;
    // For one common chart the loop still runs over every vote, but each build goes into window 0;
    // otherwise vote i goes into window i.
    const int last = st.ShowOnOneChart ? st.ZazudeChartCount - 1 : int(windows.size()) - 1;
    // The palette of the reshow itself: a live series without a colour of its own takes it.
    charts::InitChartColours({st.Vote, st.Run}, false);
    QStringList usedColours;
    for (int i = 0; i <= last; ++i) {
        FormTChartSetup *target = st.ShowOnOneChart ? windows[0].data() : windows.value(i).data();
        if (!target)
            continue;
        buildLayoutVoteCharts(st, i, *target, usedColours);
    }
    // Only the window whose load completed the set starts its timer. Its tick looks after every
    // layout window, so the others' update timers stay idle.
    m_timerUpdate->start();
}

void FormTChartSetup::UpdateTemplate(int index)
{
    auto &st = m_zazude.state();
    // unloadAll passes the index of every window, while the slot list may be shorter; an index
    // without a slot is ignored.
    if (index < 0 || index >= st.ZazudeChartSlots.size())
        return;
    const auto &slot = st.ZazudeChartSlots[index];
    auto &area = st.Layout;
    if (slot.Top < area.Top)
        area.Top = slot.Top;
    if (slot.Left < area.Left)
        area.Left = slot.Left;
    if (area.Width + area.Left < slot.Width + slot.Left)
        area.Width = slot.Width + slot.Left - area.Left;
    if (area.Height + area.Top < slot.Height + slot.Top)
        area.Height = slot.Height + slot.Top - area.Top;
}

// ---- window events --------------------------------------------------------------------------

void FormTChartSetup::resizeEvent(QResizeEvent *event)
{
    charts::ChartWindow::resizeEvent(event);
    Form_Resize();
}

// A window closed on its own (a close request from outside) would leave the layout without it:
// it ends the whole layout as Close All does.
void FormTChartSetup::closeEvent(QCloseEvent *event)
{
    // unloadAll sets m_closing before it hides the windows, so a close that comes from the
    // layout's own ending passes through to the base class.
    if (m_closing) {
        charts::ChartWindow::closeEvent(event);
        return;
    }
    // The window stays until the close timer of window 0 ticks, because the whole layout has to be
    // taken down together.
    event->ignore();
    menuCloseAll_Click();
}

void FormTChartSetup::Form_Resize()
{
    auto &st = m_zazude.state();
    // While windows are being opened their charts and kinds are not complete, so resizes are
    // skipped. OpenLayoutWindows calls this method for each window once the flag is down.
    if (st.LoadingDisplayWindows || m_closing || m_zazude.ending())
        return;
    const int w = width();
    const int h = height();
    TChart(0).setGeometry(0, 0, w, h);
    const QString kind = m_lblChartType->text();
    // These kinds have nothing to arrange beyond chart 0, which already fills the window.
    if (kind == QLatin1String("NORMAL") || kind == QLatin1String("TEXT"))
        return;
    const int n = chartCount();
    // Charts 0 and 1 each fill the window, and charts 2 and up share it, one per series.
    // TChart_MouseDown switches between the views by visibility, so hidden charts are sized here
    // too.
    if (kind == QLatin1String("SERIES")) {
        if (hasChart(1))
            TChart(1).setGeometry(0, 0, w, h);
        if (n <= 2)
            return;
        const QString type = m_lblChartType2->text();
        const bool stacked = type == QLatin1String("5") || type == QLatin1String("4")
            || type == QLatin1String("10") || type == QLatin1String("11");
        const bool sideBySide = type == QLatin1String("2") || type == QLatin1String("3")
            || type == QLatin1String("9") || type == QLatin1String("12");
        // The n - 2 series charts get equal strips, numbered from 0 by k - 2. With h = 400 and n =
        // 5 each is 133 high, at 0, 133 and 266; the division drops the remainder, so one pixel
        // row stays free. A type in neither group leaves the charts where they are.
        for (int k = 2; k < n; ++k) {
            if (stacked) {
                const int ch = h / (n - 2);
                TChart(k).setGeometry(0, ch * (k - 2), w, ch);
            } else if (sideBySide) {
                const int cw = w / (n - 2);
                TChart(k).setGeometry(cw * (k - 2), 0, cw, h);
            }
        }
        return;
    }
    if (kind == QLatin1String("RANK")) {
        const int index = layoutIndex();
        // A hidden or disabled window, such as one locked by menuAdjust3DView_Click, is left
        // alone, and so is one that is no longer in the layout's list.
        if (!isVisible() || !isEnabled() || index < 0)
            return;
        const QString name = st.ZazudeChartSlots.value(index).VoteFile;
        // The boxes are taken from st.Vote, which all layout windows share, so this window's own
        // vote file is read first. Without a file name, or when reading fails, the charts keep
        // their places.
        if (name.isEmpty() || !readLayoutVote(st, name, true))
            return;
        const auto &boxes = st.Vote.RateBoxes;
        // Chart 0 is the whole, so chart k belongs to box k - 1. The box holds fractions of the
        // window: Left 0.25 in a window 500 wide gives x = 125, with any part of a pixel cut off.
        // Charts beyond the last box are not moved.
        for (int k = 1; k < n; ++k) {
            if (k - 1 >= boxes.size())
                break;
            const auto &b = boxes[k - 1];
            TChart(k).setGeometry(int(w * b.Left), int(h * b.Top), int(w * b.Width), int(h * b.Height));
        }
        return;
    }
    // Told once per layout, never on every resize.
    showBoxOnce(QStringLiteral("Chart type not recognised"),
        QStringLiteral("Chart type not recognised"),
        int(Msg::Critical),
        QString::fromLatin1(kTitle));
}

void FormTChartSetup::TChart_AfterDraw(int index)
{
    // While the window is animating, draws are only counted. The second one ends the animation and
    // fades the window in from 0 to 255; no focus is set during that time.
    if (animating) {
        animatingCounter += 1;
        if (animatingCounter == 2) {
            animating = false;
            FadeWindow(0, 255, false);
        }
        return;
    }
    // The chart takes the focus only inside the active window, so that a redraw in one layout
    // window does not pull the focus away from another. Testing hasFocus first avoids setting it
    // again on every draw.
    if (isVisible() && isEnabled() && hasChart(index) && TChart(index).isEnabled() && TChart(index).Visible()
        && !TChart(index).hasFocus() && isActiveWindow())
        TChart(index).setFocus();
}

void FormTChartSetup::TChart_GetLegendText(int index, int legendStyle, int valueIndex, QString *legendText)
{
    Q_UNUSED(index);
    Q_UNUSED(legendStyle);
    if (!legendText)
        return;
    // Without a result the chart's own legend text stays as it was passed in.
    if (const auto text = ReshowLegendText(m_zazude.state(), layoutIndex(), valueIndex))
        *legendText = *text;
}

// ---- keys and mouse -------------------------------------------------------------------------

bool FormTChartSetup::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the form sees the arrows first and they go no further, so they act once.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyCodeOf(key->key());
        // A code of 0 means that the key is no arrow; it then goes on to the base class like any
        // other event.
        if (code != 0) {
            Form_KeyDown(code, shiftOf(key->modifiers()));
            return true;
        }
    }
    return charts::ChartWindow::eventFilter(watched, event);
}

// Reached when the window itself has the focus; presses on a chart are taken by eventFilter. Both
// ways end in Form_KeyDown with the same codes.
void FormTChartSetup::keyPressEvent(QKeyEvent *event)
{
    const int code = keyCodeOf(event->key());
    if (code == 0) {
        charts::ChartWindow::keyPressEvent(event);
        return;
    }
    Form_KeyDown(code, shiftOf(event->modifiers()));
}

void FormTChartSetup::mousePressEvent(QMouseEvent *event)
{
    // Buttons are numbered 1 left, 2 right and 4 for any other, which TChart_MouseDown expects.
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    const QPoint p = event->position().toPoint();
    Form_MouseDown(button, shiftOf(event->modifiers()), p.x(), p.y());
}

void FormTChartSetup::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode < 37 || keyCode > 40)
        return;
    nudge(keyCode, shift);
}

void FormTChartSetup::nudge(int keyCode, int shift)
{
    int step = 1;
    bool all = false;
    // Shift makes the step 10 pixels, Ctrl moves all windows, and both together (3) do both.
    // Shift, Ctrl and Alt together (7) move only this window by 10. Other sums fall to the
    // default: one pixel, this window. Right arrow (39) with shift 3 thus gives dx = 10, dy = 0
    // for all.
    switch (shift) {
    case 1:
    case 7:
        step = 10;
        break;
    case 2:
        all = true;
        break;
    case 3:
        step = 10;
        all = true;
        break;
    default:
        break;
    }
    const int dx = keyCode == 37 ? -step : keyCode == 39 ? step : 0;
    const int dy = keyCode == 38 ? -step : keyCode == 40 ? step : 0;
    auto move = [dx, dy](QWidget *w) {
        // pos() and move() both speak of the outer frame, so repeated steps do not drift by the
        // frame's width. A step past the show's edge is taken back by the next TimerUpdate_Timer
        // tick.
        w->move(w->pos() + QPoint(dx, dy));
    };
    if (!all) {
        move(this);
        return;
    }
    for (const auto &w : m_zazude.ChartSetupWindows)
        if (w)
            move(w.data());
}

// A click on the bare window counts as a click on chart 0.
void FormTChartSetup::Form_MouseDown(int button, int shift, int x, int y)
{
    TChart_MouseDown(0, button, shift, x, y);
}

void FormTChartSetup::TChart_MouseDown(int index, int button, int shift, int x, int y)
{
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // A left click on a SERIES window turns each chart's visibility round, so the shown view and
    // the hidden one change places. It relies on the charts of one view being visible together at
    // the start.
    if (button == 1 && m_lblChartType->text() == QLatin1String("SERIES")) {
        for (int k = 0; k < chartCount(); ++k)
            TChart(k).setVisible(!TChart(k).Visible());
        return;
    }
    if (button != 2)
        return;
    auto &st = m_zazude.state();
    const auto &windows = m_zazude.ChartSetupWindows;
    const QPoint at = cursorPos();
    const bool several = windows.size() > 1;
    // These entries act on several windows together, so a single window leaves them disabled.
    for (const char *name : {"menuReapplyTemplate", "menuAlignTop", "menuAlignLeft", "menuSameSize"})
        menuAction(QString::fromLatin1(name))->setEnabled(several);
    // The window under the cursor becomes the current one, which the menu's handlers look up
    // afterwards. Where windows overlap, the highest index wins, whichever lies on top; the
    // frame's left and top edge do not count. Without a hit the previous choice stands.
    for (int k = 0; k < windows.size(); ++k) {
        if (!windows[k])
            continue;
        const QRect r = windows[k]->frameGeometry();
        if (r.left() < at.x() && at.x() < r.left() + r.width() && r.top() < at.y()
            && at.y() < r.top() + r.height())
            st.CurrentSetupWindow = k;
    }
    // The legend entries depend on the clicked chart, whereas the check marks further down are
    // read from chart 0 of the current window.
    const bool legend = hasChart(index) && TChart(index).Legend().Visible();
    for (const char *name : {"menuLegendPosition", "menuLegendFont", "menuLegendOutline", "menuStacked"})
        menuAction(QString::fromLatin1(name))->setEnabled(legend);

    FormTChartSetup *active = windows.value(st.CurrentSetupWindow).data();
    if (!active)
        active = this;
    auto &c = active->TChart(0);
    bool stacked = false;
    // The chart's tag tells which bar accessor fits, and the first series stands for the rest,
    // since menuStacked_Click sets all bar series alike. An empty chart or another tag shows the
    // entry unchecked.
    if (c.SeriesCount() > 0) {
        if (c.Tag() == QLatin1String("asBar"))
            stacked = c.Series(0).asBar().MultiBar() == int(MultiBar::Stacked);
        else if (c.Tag() == QLatin1String("asHorizBar"))
            stacked = c.Series(0).asHorizBar().MultiBar() == int(MultiBar::Stacked);
    }
    menuAction(QStringLiteral("menuStacked"))->setChecked(stacked);
    // The outline is the opposite of the symbol's default pen, here and in
    // menuLegendOutline_Click.
    menuAction(QStringLiteral("menuLegendOutline"))->setChecked(!c.Legend().Symbol().DefaultPen());
    for (int i = 0; i < 4; ++i)
        menuAction(QStringLiteral("menuLegendAlign"), i)->setChecked(i == c.Legend().Alignment());
    menuAction(QStringLiteral("menuCloseAll"))
        ->setText(several ? QStringLiteral("Close All") : QStringLiteral("Close"));
    // popup returns at once; the chosen entry arrives later through its triggered signal, so the
    // current window has to be set before this.
    m_menuSetup->popup(at);
}

// ---- the menu -------------------------------------------------------------------------------

void FormTChartSetup::buildMenu()
{
    m_menuSetup = new QMenu(this);
    m_menuSetup->setObjectName(QStringLiteral("menuSetup"));
    // The object name given here is the key by which menuAction finds the entry later; renaming
    // one means changing its callers too.
    auto item = [this](QMenu *menu, const char *name, const QString &text, bool enabled, auto slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto separator = [this](const char *name) {
        m_menuSetup->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    item(m_menuSetup, "menuSameSize", QStringLiteral("Make all same size"), true, [this] {
        menuSameSize_Click();
    });
    item(m_menuSetup, "menuAlignTop", QStringLiteral("Align Top"), true, [this] { menuAlignTop_Click(); });
    item(m_menuSetup, "menuAlignLeft", QStringLiteral("Align Left"), true, [this] { menuAlignLeft_Click(); });
    separator("menuSpacer1");
    QMenu *position = m_menuSetup->addMenu(QStringLiteral("Legend Position"));
    position->setObjectName(QStringLiteral("menuLegendPositionMenu"));
    // The submenu and the entry that opens it are two objects. The entry carries the plain name,
    // so menuAction can enable or disable the whole submenu.
    position->menuAction()->setObjectName(QStringLiteral("menuLegendPosition"));
    position->menuAction()->setEnabled(false);
    const QString sides[]
        = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"), QStringLiteral("Bottom")};
    // The position in the list is passed on as the alignment value: 0 Left, 1 Right, 2 Top, 3
    // Bottom. The order therefore must stay as it is. The names, such as "menuLegendAlign(2)",
    // match what menuAction builds from name and index.
    for (int i = 0; i < 4; ++i) {
        QAction *a = position->addAction(sides[i]);
        a->setObjectName(QStringLiteral("menuLegendAlign(%1)").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { menuLegendAlign_Click(i); });
    }
    item(m_menuSetup, "menuLegendFont", QStringLiteral("Legend Font"), false, [this] {
        menuLegendFont_Click();
    });
    item(m_menuSetup, "menuLegendOutline", QStringLiteral("Legend Outline"), false, [this] {
        menuLegendOutline_Click();
    })->setCheckable(true);
    separator("menuSpacer2");
    item(m_menuSetup, "menuStacked", QStringLiteral("Stacked"), false, [this] {
        menuStacked_Click();
    })->setCheckable(true);
    separator("menuSpacer3");
    item(m_menuSetup, "menuAdjust3DView", QStringLiteral("Adjust 3D View"), true, [this] {
        menuAdjust3DView_Click();
    });
    item(m_menuSetup, "menuReapplyTemplate", QStringLiteral("Re-apply Template"), true, [this] {
        menuReapplyTemplate_Click();
    });
    separator("menuSpacer5");
    item(m_menuSetup, "menuHelp", QStringLiteral("Help"), true, [this] { menuHelp_Click(); });
    separator("menuSpacer6");
    item(m_menuSetup, "menuCloseAll", QStringLiteral("Close All"), true, [this] { menuCloseAll_Click(); });
}

// A negative index looks for the plain name, any other for "name(index)". Each menu's own opening
// entry is compared before its contents. An unknown name gives null, and callers use the result
// unchecked, so every name asked for must exist in buildMenu.
QAction *FormTChartSetup::menuAction(const QString &name, int index) const
{
    const QString objectName = index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
    for (QMenu *m : findChildren<QMenu *>()) {
        if (m->menuAction()->objectName() == objectName)
            return m->menuAction();
        for (QAction *a : m->actions())
            if (a->objectName() == objectName)
                return a;
    }
    return nullptr;
}

static FormTChartSetup *activeWindow(Zazude &zazude, FormTChartSetup *fallback)
{
    // The current index can be out of range or point to a window that is gone; both give null and
    // then the fallback.
    FormTChartSetup *w = zazude.ChartSetupWindows.value(zazude.state().CurrentSetupWindow).data();
    return w ? w : fallback;
}

void FormTChartSetup::menuSameSize_Click()
{
    FormTChartSetup *active = activeWindow(m_zazude, this);
    const QSize size = active->frameGeometry().size();
    // Sizes are compared and set by the outer frame, and each window keeps its top left corner.
    for (const auto &w : m_zazude.ChartSetupWindows)
        if (w)
            setOuterRect(w.data(), QRect(w->frameGeometry().topLeft(), size));
}

void FormTChartSetup::menuAlignTop_Click()
{
    const int top = activeWindow(m_zazude, this)->frameGeometry().top();
    for (const auto &w : m_zazude.ChartSetupWindows)
        if (w)
            w->move(w->frameGeometry().left(), top);
}

void FormTChartSetup::menuAlignLeft_Click()
{
    const int left = activeWindow(m_zazude, this)->frameGeometry().left();
    for (const auto &w : m_zazude.ChartSetupWindows)
        if (w)
            w->move(left, w->frameGeometry().top());
}

void FormTChartSetup::menuLegendAlign_Click(int index)
{
    auto &st = m_zazude.state();
    // The four entries are separate checkable actions, so the marks of the other three are cleared
    // by hand.
    for (int i = 0; i < 4; ++i)
        menuAction(QStringLiteral("menuLegendAlign"), i)->setChecked(i == index);
    FormTChartSetup *active = activeWindow(m_zazude, this);
    active->TChart(0).Legend().setAlignment(index);
    // The choice is also kept in the state: in the common legend when every vote is on one chart,
    // otherwise in the entry of the window that was changed, which need not be this one.
    if (st.ShowOnOneChart) {
        st.OneChartLegend.Alignment = qint16(index);
    } else {
        const int k = active->layoutIndex();
        if (k >= 0 && k < st.ZazudeVoteEntries.size())
            st.ZazudeVoteEntries[k].Legend.Alignment = qint16(index);
    }
}

// The legend settings this window's vote keeps: the one chart's, or its own entry's.
static formats::LegendSettings *ownLegend(Zazude &zazude, int index)
{
    auto &st = zazude.state();
    if (st.ShowOnOneChart)
        return &st.OneChartLegend;
    // The result points into the state's own entry, so it should be used at once and not held
    // while the list may change. An index without an entry gives null, and callers then change
    // only the chart.
    if (index >= 0 && index < st.ZazudeVoteEntries.size())
        return &st.ZazudeVoteEntries[index].Legend;
    return nullptr;
}

void FormTChartSetup::menuLegendFont_Click()
{
    // A copy of the list, so that the closing loop visits the windows lowered here even if the
    // list changes while the dialog is open. Entries whose window has gone are null and passed
    // over.
    const auto windows = m_zazude.ChartSetupWindows;
    for (const auto &w : windows)
        if (w) {
            // Windows that stay on top would cover the font dialog; they are lowered for its
            // duration and set back at the end.
            w->setTopMost(false);
            w->show();
        }
    auto &font = TChart(0).Legend().Font();
    // A size of 0 is replaced on the legend itself before the dialog opens, so 12 remains even
    // when the dialog is cancelled.
    if (font.Size() == 0)
        font.setSize(12);
    FontChoice preset;
    preset.font = QFont(font.Name());
    preset.font.setPointSize(qMax(1, font.Size()));
    preset.font.setBold(font.Bold());
    preset.font.setItalic(font.Italic());
    preset.font.setUnderline(font.Underline());
    preset.font.setStrikeOut(font.StrikeThrough());
    preset.colour = chart::toQColor(font.Color());
    // A cancelled dialog keeps its preset values: the font is applied and stored unchanged.
    const FontChoice chosen = chooserPrompt().fontDialog(preset, QString(), this).value_or(preset);
    // Qt reports a point size of -1 for a font set in pixels; the legend's present size is used
    // then. Fractions are rounded because the legend keeps whole points: 10.5 becomes 11.
    const double points = chosen.font.pointSizeF() > 0 ? chosen.font.pointSizeF() : font.Size();
    const int size = int(std::lround(points));
    font.setName(chosen.font.family());
    font.setBold(chosen.font.bold());
    font.setItalic(chosen.font.italic());
    font.setSize(size);
    font.setColor(chart::fromQColor(chosen.colour));
    font.setUnderline(chosen.font.underline());
    font.setStrikeThrough(chosen.font.strikeOut());
    // Stored for the vote whose chart changed.
    if (auto *legend = ownLegend(m_zazude, layoutIndex())) {
        legend->FontName = chosen.font.family();
        legend->Bold = chosen.font.bold();
        legend->Italic = chosen.font.italic();
        legend->FontSize = qint16(size);
        legend->FontColour = qint32(chart::fromQColor(chosen.colour));
        legend->Underline = chosen.font.underline();
        legend->Strikethrough = chosen.font.strikeOut();
    }
    TChart(0).Repaint();
    for (const auto &w : windows)
        if (w) {
            w->setTopMost(true);
            w->show();
        }
}

void FormTChartSetup::menuLegendOutline_Click()
{
    auto &symbol = TChart(0).Legend().Symbol();
    // Outline and default pen are opposites: a symbol with DefaultPen true is switched to false,
    // which makes outline true for the check mark and the stored setting.
    symbol.setDefaultPen(!symbol.DefaultPen());
    const bool outline = !symbol.DefaultPen();
    menuAction(QStringLiteral("menuLegendOutline"))->setChecked(outline);
    // Stored for the vote whose chart changed.
    if (auto *legend = ownLegend(m_zazude, layoutIndex()))
        legend->Outline = outline;
}

void FormTChartSetup::menuStacked_Click()
{
    auto &st = m_zazude.state();
    QAction *a = menuAction(QStringLiteral("menuStacked"));
    // A triggered checkable action has switched its mark already; a call from code switches it here.
    if (sender() != a)
        a->setChecked(!a->isChecked());
    const bool stacked = a->isChecked();
    FormTChartSetup *active = activeWindow(m_zazude, this);
    auto &c = active->TChart(0);
    const int multi = int(stacked ? MultiBar::Stacked : MultiBar::Side);
    // All bar series get the same setting, and a series outside the bar family is skipped, since
    // the bar accessors do not apply to it.
    for (int j = 0; j < c.SeriesCount(); ++j) {
        auto &s = c.Series(j);
        if (!s.isBarFamily())
            continue;
        if (c.Tag() == QLatin1String("asBar"))
            s.asBar().setMultiBar(multi);
        else if (c.Tag() == QLatin1String("asHorizBar"))
            s.asHorizBar().setMultiBar(multi);
    }
    c.Repaint();
    const int value = stacked ? 1 : 0;
    // With one common chart the choice belongs to the set-up form too, so its matching option
    // button is checked: index 1 for stacked, 0 for side by side. A missing form or button is
    // passed over.
    if (st.ShowOnOneChart) {
        st.OneChartStacking = value;
        if (auto *option = optionButton(m_zazude.ActiveSetupForm.data(), QStringLiteral("optStacked"), value))
            option->setChecked(true);
    } else {
        // The vote's own stacking; the one chart's choice on the set-up form stays as it is.
        const int k = active->layoutIndex();
        if (k >= 0 && k < st.ZazudeVoteEntries.size())
            st.ZazudeVoteEntries[k].HistoricStacking = qint16(value);
    }
}

void FormTChartSetup::menuAdjust3DView_Click()
{
    auto &st = m_zazude.state();
    // The editor works on the current window, so an index that leads to no window is replaced by
    // this one's, or by 0 when this one is not in the list.
    if (!m_zazude.ChartSetupWindows.value(st.CurrentSetupWindow))
        st.CurrentSetupWindow = qMax(0, layoutIndex());
    for (const auto &w : m_zazude.ChartSetupWindows)
        if (w) {
            // The layout windows are disabled and lowered so that the editor, which is put on top,
            // is the only one to take input.
            w->setEnabled(false);
            w->setTopMost(false);
            w->show();
        }
    auto *editor = new frmEdit3DView(m_zazude);
    editor->setAttribute(Qt::WA_DeleteOnClose, true);
    editor->Form_Load();
    setWindowTopMost(editor, true);
    editor->show();
}

void FormTChartSetup::menuReapplyTemplate_Click()
{
    // The work waits for a timer tick, so this menu event has returned before unloadAll hides the
    // menu and takes the window down.
    m_tmrShowTemplate->start();
}

void FormTChartSetup::menuHelp_Click()
{
    const QString sign = QString(QChar(0x00A4)) + QLatin1Char(' ');
    const QStringList lines{sign + QStringLiteral("Arrow keys nudge the active chart"),
        sign + QStringLiteral("Shift + Arrow keys move active the chart"),
        sign + QStringLiteral("Ctrl + Arrow keys nudge ALL charts"),
        sign + QStringLiteral("Ctrl + Shift + Arrow keys move ALL charts")};
    prompt().msgBox(lines.join(QStringLiteral("\r\n")), Msg::OkOnly, QStringLiteral("Zazude Setup Help"));
}

void FormTChartSetup::menuCloseAll_Click()
{
    // Whichever window was used, the close timer of window 0 is started, so the layout is closed
    // from one place and after the current event has finished.
    if (auto *first = m_zazude.ChartSetupWindows.value(0).data())
        first->m_tmrClose->start();
}

// ---- timers ---------------------------------------------------------------------------------

// Holds the show on the layout's slide. False when the tick ends here (or the layout ended).
bool FormTChartSetup::holdSlideShow()
{
    auto &show = layoutShow();
    // Zero means that there is no show, while a negative count means that the question failed; the
    // latter goes on to the error handling below.
    const int count = show.slideShowCount();
    if (count == 0) {
        // The show ended (or the presentation program went): one attempt to start it again; a
        // show that cannot be started ends the layout as Close All does.
        if (!show.startShow()) {
            closeLayout();
            return false;
        }
        show.gotoSlide(ShownSlideNumber);
        return true;
    }
    // -1 stands for any failure, of the count, of the slide number or of the jump back. A show on
    // the right slide, or one brought back to it, lets the tick go on.
    int slide = count > 0 ? show.shownSlide() : -1;
    if (slide >= 0) {
        if (slide != ShownSlideNumber && !show.gotoSlide(ShownSlideNumber))
            slide = -1;
        else
            return true;
    }
    // Read before any other call to the program, as it belongs to the call that just failed.
    const ppt::PptError error = show.lastError();
    // On a refusal the jump is tried once more and this tick ends, whatever comes of it.
    if (error.code == ppt::kErrRefused) {
        show.gotoSlide(ShownSlideNumber);
        return false;
    }
    // These are treated as passing: nothing is told and the next tick, 20 ms later, asks again.
    // Any other error is shown once per number, and the tick then goes on to the windows.
    if (error.code == kErrGeneral || error.code == ppt::kErrBusy || error.ok())
        return false;
    showBoxOnce(QStringLiteral("TimerUpdate %1").arg(error.code),
        QStringLiteral("ERROR:%1, %2").arg(error.code).arg(error.description),
        int(Msg::OkOnly),
        QString::fromLatin1(kTitle));
    return true;
}

void FormTChartSetup::TimerUpdate_Timer()
{
    if (m_closing)
        return;
    if (!testMode() && !holdSlideShow())
        return;
    // Checked again because a message box in holdSlideShow can let other events run, among them
    // the one that closes the layout.
    if (m_closing)
        return;
    auto &st = m_zazude.state();
    const auto windows = m_zazude.ChartSetupWindows;
    const QRect S = layoutShow().showRect(m_zazude);
    // Without a slide-show window of some size there is nothing to measure against.
    if (S.width() <= 0 || S.height() <= 0)
        return;
    for (int k = 0; k < windows.size(); ++k) {
        FormTChartSetup *w = windows[k].data();
        if (!w)
            continue;
        const QRect R = w->frameGeometry();
        const double W = S.width();
        const double H = S.height();
        // Slots can be fewer than windows; the list grows so that slot k exists before the
        // reference to it is taken.
        if (st.ZazudeChartSlots.size() <= k)
            st.ZazudeChartSlots.resize(k + 1);
        auto &slot = st.ZazudeChartSlots[k];
        // The place is kept as fractions of the show's rectangle: a window 500 wide at 250 over a
        // show 1000 wide from 0 gives Left 0.25 and Width 0.5. The values are cut to float as the
        // stored ones were, so a window that has not moved compares exactly equal and is skipped.
        const float left = float((R.left() - S.left()) / W);
        const float top = float((R.top() - S.top()) / H);
        const float width = float(R.width() / W);
        const float height = float(R.height() / H);
        if (left == slot.Left && top == slot.Top && width == slot.Width && height == slot.Height)
            continue;
        // Left plus width is used because QRect::right() is one less for historical reasons in Qt.
        const int sRight = S.left() + S.width();
        const int sBottom = S.top() + S.height();
        int ww = R.width();
        int hh = R.height();
        int x = R.left() < S.left() ? S.left() : R.left();
        int y = R.top() < S.top() ? S.top() : R.top();
        // The size is limited before the right and bottom edges are tested, so sRight - ww can't
        // fall left of the show. For a show from 0 to 1000, a window at 900 with width 300 moves
        // to 700; one at -50 with width 1200 becomes 1000 wide at 0.
        if (ww > S.width())
            ww = S.width();
        if (hh > S.height())
            hh = S.height();
        if (R.left() + R.width() > sRight)
            x = sRight - ww;
        if (R.top() + R.height() > sBottom)
            y = sBottom - hh;
        if (QRect(x, y, ww, hh) != R)
            setOuterRect(w, QRect(x, y, ww, hh));
        // The picture and the show's rectangle are handed over after the move and before the
        // refresh, so the background is renewed for the new place.
        w->setSlideShowPicture(st.SlideShowPicture, S);
        w->RefreshChartBackground(true, false, 0, false);
        // The corrected place is stored, not the one found, so the next tick sees no change and
        // does no work.
        slot.Left = float((x - S.left()) / W);
        slot.Top = float((y - S.top()) / H);
        slot.Width = float(ww / W);
        slot.Height = float(hh / H);
    }
}

void FormTChartSetup::unloadAll()
{
    auto &st = m_zazude.state();
    const auto windows = m_zazude.ChartSetupWindows;
    // Each slot is handed to UpdateTemplate while the list still exists, even when its window has
    // gone.
    for (int k = int(windows.size()) - 1; k >= 0; --k) {
        UpdateTemplate(k);
        if (FormTChartSetup *w = windows[k].data()) {
            // Set before hiding: resizes, closes and ticks that follow see the flag and return
            // without touching the layout again.
            w->m_closing = true;
            w->m_timerUpdate->stop();
            w->m_tmrClose->stop();
            w->m_tmrShowTemplate->stop();
            w->m_menuSetup->hide();
            w->hide();
            // Deletion waits for the event loop because this method is reached from a timer slot
            // of one of these very windows; closeLayout goes on using its members after the call.
            w->deleteLater();
        }
    }
    m_zazude.ChartSetupWindows.clear();
    // LoadTheCharts counts from zero again for the next layout; a left-over count would keep it
    // from seeing the last window.
    st.LoadedLayoutCount = 0;
    st.LayoutBoxesShown.clear();
}

void FormTChartSetup::tmr_close_Timer()
{
    closeLayout();
}

// Reached from the close timer, from a show that could not be restarted and from a missing
// template display. The m_closing test makes a second call do nothing.
void FormTChartSetup::closeLayout()
{
    if (m_closing)
        return;
    auto &st = m_zazude.state();
    m_zazude.EnablePowerPointWindows(true);
    m_timerUpdate->stop();
    m_tmrClose->stop();
    unloadAll();
    auto &show = layoutShow();
    show.runMacro(QStringLiteral("EndShowEdit"));
    // The comparison ignores case and outer blanks, so " wizard " leads to the wizard form too;
    // any other name leads back to the vote set-up form.
    QWidget *target = st.CommandFileName.trimmed().toUpper() == QLatin1String("WIZARD")
        ? m_zazude.WizardForm.data()
        : m_zazude.VoteSetupForm.data();
    desk::releaseCursor();
    forms::ShowMouseCursor();
    if (!target) {
        // No set-up form to go back to: the program ends as every reshow does.
        m_zazude.EndZazude();
        return;
    }
    target->show();
    // The presentation windows lose their topmost place so that the set-up form just shown isn't
    // covered by them.
    for (qint64 handle : m_zazude.powerPointWindows().powerPointHandles())
        if (handle > 0)
            desk::setTopMost(handle, false);
    m_zazude.EnablePowerPointWindows(false);
    // A form with its own timer for coming to the front is left to do so; any other is raised
    // directly.
    if (auto *timer = target->findChild<QTimer *>(QStringLiteral("tmr_MakeMeTop")))
        timer->start();
    else
        target->raise();
}

void FormTChartSetup::tmr_showTemplate_Timer()
{
    if (m_closing)
        return;
    m_tmrClose->stop();
    m_timerUpdate->stop();
    QWidget *templateForm = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TemplateDisplay"))
            templateForm = w;
    // There are two ways back to the template: a display that still exists as a top-level widget,
    // or the function given to OpenLayoutWindows. The existing display is preferred.
    if (!templateForm && !g_reopenTemplate) {
        // Without the template display there is nowhere else to go: back to the set-up form.
        closeLayout();
        return;
    }
    // A local copy, because reopening may lead to OpenLayoutWindows, which assigns the shared
    // function while it would still be running.
    const std::function<void()> reopen = g_reopenTemplate;
    unloadAll();
    // Taken after unloadAll has hidden the layout windows, so that they no longer lie over the
    // show.
    layoutShow().grabSlideShow(m_zazude);
    if (!templateForm) {
        reopen();
        return;
    }
    setWindowTopMost(templateForm, true);
    templateForm->show();
}

// ---- opening ----------------------------------------------------------------------------------

FormTChartSetup *CreateLayoutWindow(Zazude &zazude)
{
    auto *window = new FormTChartSetup(zazude);
    // Appended before Form_Load, which finds its slot from the list's last index and builds the
    // charts from the list. Null as the result means that no show was running and the program is
    // being ended.
    zazude.ChartSetupWindows.append(window);
    if (!window->Form_Load())
        return nullptr;
    return window;
}

int OpenLayoutWindows(Zazude &zazude, bool showSummed, const std::function<QString(int)> &label,
    const std::function<void()> &reopenTemplate)
{
    // Kept beyond this call for tmr_showTemplate_Timer; an empty function means that the template
    // can't be reopened this way.
    g_reopenTemplate = reopenTemplate;
    auto &st = zazude.state();
    // Holds back Form_Resize while the windows are shown one after another; the counts and boxes
    // of an earlier layout are reset with it.
    st.LoadingDisplayWindows = true;
    st.LoadedLayoutCount = 0;
    st.LayoutBoxesShown.clear();
    int opened = 0;
    for (int i = 0; i < st.ZazudeChartCount; ++i) {
        FormTChartSetup *window = CreateLayoutWindow(zazude);
        if (!window)
            break;
        ++opened;
        auto &chart = window->TChart(0);
        const int tool = chart.Tools().Add(ToolType::Annotation);
        // The caller's label for vote i is used when there is one, otherwise the entry of the vote
        // list, which is empty text beyond its end.
        chart.Tools().Items(tool).asAnnotation().setText(label ? label(i) : st.zazudeVotList.value(i));
        window->MakeTopMost();
        window->show();
        window->repaint();
        // Summed votes and one common chart need a single window, so the loop ends after the
        // first, whatever ZazudeChartCount says.
        if (showSummed || st.ShowOnOneChart)
            break;
    }
    // Lowered before the final pass, as Form_Resize would return at once otherwise. When the
    // program is already ending, the windows are left unarranged and only the number opened is
    // returned.
    st.LoadingDisplayWindows = false;
    if (zazude.ending())
        return opened;
    for (const auto &w : zazude.ChartSetupWindows)
        if (w)
            w->Form_Resize();
    return opened;
}

}  // namespace tallix::zazude
