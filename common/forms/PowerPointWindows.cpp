/*
 * Sorts the desk's visible, unowned windows into main and slide-show lists by their titles, then
 * uses those lists to lock or free the windows, centre a form or place a window on the show.
 * Locking and centring rescan by themselves, whereas ShowRect, and the placing and parking built
 * on it, use the first handle of the last scan, so a scan has to come before them. A list without
 * windows holds a single 0, which is why handles are tested for being above zero. The free
 * functions at the end steer the cursor and share none of this state.
 */
#include "common/forms/PowerPointWindows.h"

#include "common/forms/ScreenFit.h"

#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Like.h"

#include <QCoreApplication>
#include <QPoint>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace tallix::forms {

namespace {
// These first two patterns have to stay in upper case: search folds titles before matching, and
// the title rules compare the pattern itself with kSlideShowPattern. Vote's pair below is matched
// against unfolded titles.
const QString kFramePattern = QStringLiteral("*MICROSOFT*POWERPOINT*");
const QString kSlideShowPattern = QStringLiteral("*POWERPOINT SLIDE SHOW -*");
const QString kVoteEditPattern = QStringLiteral("*Microsoft PowerPoint -*");
const QString kVoteShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
// A window's title as the search reads it.
constexpr int kTitleChars = 127;
// Enough to undo any count of hides; the count never goes that deep.
constexpr int kMaxCursorCalls = 10000;
// The show pointer while the windows are locked (hidden) and freed (automatic).
constexpr int kPointerHidden = 3;
constexpr int kPointerAuto = 4;

// Tries again while the owner is too busy to answer in time: a window left disabled would
// lock the presentation after the program has ended. A window gone is passed over.
constexpr int kEnableTries = 5;
void setWindowEnabled(qint64 handle, bool enable)
{
    for (int attempt = 0; attempt < kEnableTries; ++attempt) {
        if (desk::enableWindow(handle, enable) || !desk::windowInfo(handle))
            return;
    }
}

void addHandle(QList<qint64> &list, qint64 handle)
{
    // The first handle replaces the placeholder and later ones are appended: {0} becomes {7}, then
    // {7, 9}.
    if (list.size() == 1 && list.first() == 0)
        list.first() = handle;
    else
        list.append(handle);
}

// The word whose presence keeps a "POWERPOINT..." title from counting as a slide show.
QString excludedWord(TitleRules rules)
{
    return rules == TitleRules::Columns || rules == TitleRules::Zazude || rules == TitleRules::Quiz
        ? QStringLiteral("*MICROSOFT*")
        : QStringLiteral("*MICROSFOFT*");
}

bool shortShowTitle(TitleRules rules, const QString &upperTitle)
{
    // "POWERPOINT - TALK" passes under every rule set that gets here. "POWERPOINT - MICROSOFT"
    // fails for Columns, Zazude and Quiz but passes for Controller and Team. Vote returns before
    // this call in both callers.
    return like(upperTitle, QStringLiteral("POWERPOINT*")) && !like(upperTitle, excludedWord(rules));
}
}  // namespace

PowerPointWindows::PowerPointWindows(TitleRules rules)
    : m_rules(rules)
{ }

PowerPointWindows::~PowerPointWindows() = default;

bool PowerPointWindows::isSlideShowWindowTitle(
    TitleRules rules, const QString &upperTitle, const QString &upperPattern)
{
    if (rules == TitleRules::Vote)
        return like(upperTitle, kSlideShowPattern);
    return like(upperTitle, kSlideShowPattern) || shortShowTitle(rules, upperTitle)
        || (upperPattern == kSlideShowPattern
            && like(upperTitle, QStringLiteral("MICROSOFT POWERPOINT - *POWERPOINT*-*")));
}

bool PowerPointWindows::titleMatches(TitleRules rules, const QString &upperTitle, const QString &upperPattern)
{
    if (like(upperTitle, upperPattern))
        return true;
    if (rules == TitleRules::Vote)
        return false;
    // The extra title forms count only when the caller searches with the slide-show pattern
    // itself; other patterns have to match as written.
    return upperPattern == kSlideShowPattern
        && (shortShowTitle(rules, upperTitle)
            || like(upperTitle, QStringLiteral("MICROSOFT POWERPOINT - *POWERPOINT*-*")));
}

// Without collecting, the loop stops at the first match, so the order of the windows decides. When
// collecting it runs through the whole list, and the result is the last match instead.
qint64 PowerPointWindows::search(
    const QList<desk::WindowInfo> &windows, const QString &pattern, bool fold, Collect collect)
{
    const QString upperPattern = fold ? pattern.toUpper() : pattern;
    qint64 found = 0;
    for (const desk::WindowInfo &w : windows) {
        if (w.owned || !w.visible)
            continue;
        QString title = w.title.left(kTitleChars);
        if (title.isEmpty())
            continue;
        if (fold)
            title = title.toUpper();
        if (!titleMatches(m_rules, title, upperPattern))
            continue;
        found = w.handle;
        if (collect == Collect::SlideShows && isSlideShowWindowTitle(m_rules, title, upperPattern)) {
            // Overwritten at each match, so the rectangle ends as that of the last show seen,
            // while ShowRect goes by the first handle in the list. It is set before the minimised
            // test, so a show left out of the list still sets it.
            m_slideShowRect = w.rect;
            // Columns and team leave a minimised show out of the list.
            if ((m_rules == TitleRules::Columns || m_rules == TitleRules::Team) && w.minimized)
                continue;
            addHandle(m_slideShowHandles, w.handle);
            continue;
        }
        if (collect == Collect::Frames && like(title, kFramePattern)) {
            m_powerPointRect = w.rect;
            addHandle(m_powerPointHandles, w.handle);
            continue;
        }
        break;
    }
    return found;
}

qint64 PowerPointWindows::FindWindowLike(const QString &pattern, bool caseSensitive)
{
    // One search at a time: a nested one would overwrite the lists being collected.
    if (m_searching)
        return 0;
    m_searching = true;
    // Collect::None leaves both lists and rectangles as the last scan set them, so a lookup
    // between scan and use does no harm.
    const qint64 found = search(desk::windows(), pattern, !caseSensitive, Collect::None);
    m_searching = false;
    return found;
}

bool PowerPointWindows::WindowExists(const QString &pattern)
{
    return FindWindowLike(pattern, false) != 0;
}

void PowerPointWindows::scanVoteWindows()
{
    for (const desk::WindowInfo &w : desk::windows()) {
        if (!w.visible || w.owned || w.title.isEmpty())
            continue;
        // The show pattern is tried first and the branches exclude each other, so a window lands
        // in one list at most. Minimised shows are kept.
        if (tallix::like(w.title, kVoteShowPattern)) {
            m_slideShowRect = w.rect;
            addHandle(m_slideShowHandles, w.handle);
        } else if (tallix::like(w.title, kVoteEditPattern)) {
            m_powerPointRect = w.rect;
            addHandle(m_powerPointHandles, w.handle);
        }
    }
}

void PowerPointWindows::FindPowerPointWindows()
{
    if (m_searching)
        return;
    m_searching = true;
    // The lists have to be emptied first because addHandle appends. m_disabledHandles is not
    // touched, so windows still locked are remembered across scans.
    Forget();
    if (m_rules == TitleRules::Vote) {
        scanVoteWindows();
    } else {
        // Both passes read one snapshot, so the lists describe the same moment. A title such as
        // "MICROSOFT POWERPOINT SLIDE SHOW - TALK" fits both patterns and puts its handle in both
        // lists.
        const QList<desk::WindowInfo> windows = desk::windows();
        search(windows, kFramePattern, true, Collect::Frames);
        search(windows, kSlideShowPattern, true, Collect::SlideShows);
    }
    m_searching = false;
}

void PowerPointWindows::Forget()
{
    m_powerPointHandles = {0};
    m_slideShowHandles = {0};
    m_powerPointRect = QRect();
    m_slideShowRect = QRect();
}

// Main windows are switched first, then the disabled set is brought up to date, then the show's
// pointer and the show windows follow. Without a show the method ends after the set.
void PowerPointWindows::EnablePowerPointWindows(bool enable)
{
    FindPowerPointWindows();
    // A window gone since the scan is passed over.
    for (qint64 handle : std::as_const(m_powerPointHandles))
        if (handle > 0)
            setWindowEnabled(handle, enable);
    if (enable) {
        // What was taken is given back, also a window this scan missed.
        for (qint64 handle : std::as_const(m_disabledHandles))
            if (!m_powerPointHandles.contains(handle) && !m_slideShowHandles.contains(handle))
                setWindowEnabled(handle, true);
        // The set can be cleared here although the shows are enabled only further down: those in
        // the current list are handled by the last loop, and the others were just given back.
        m_disabledHandles.clear();
    } else {
        // Shows are recorded along with the main windows, before they are disabled below. Being a
        // set, it holds a handle once however often the windows are locked.
        for (qint64 handle : std::as_const(m_powerPointHandles) + m_slideShowHandles)
            if (handle > 0)
                m_disabledHandles.insert(handle);
    }
    if (m_slideShowHandles.value(0) <= 0)
        return;
    if (m_rules == TitleRules::Vote || m_rules == TitleRules::Zazude || m_rules == TitleRules::Quiz
        || m_rules == TitleRules::Team) {
        ppt::Application app = ppt::Application::attach();
        // Vote and Quiz set the pointer both ways. Zazude and Team set it when freeing, but when
        // locking only if m_lockHidesPointer is on: with the flag off, a Team lock makes all three
        // terms false and leaves the pointer alone.
        const bool setPointer = enable || (m_rules != TitleRules::Zazude && m_rules != TitleRules::Team)
            || m_lockHidesPointer;
        // The show was found by its window title, so the application's own count is checked before
        // the first item is taken; the items are numbered from 1.
        if (setPointer && app.isAttached() && app.SlideShowWindows().Count() > 0)
            app.SlideShowWindows().Item(1).View().setPointerType(enable ? kPointerAuto : kPointerHidden);
    }
    for (qint64 handle : std::as_const(m_slideShowHandles)) {
        if (handle <= 0)
            continue;
        setWindowEnabled(handle, enable);
        // This happens on locking as well as on freeing. The title is read anew because it may
        // have changed since the scan.
        if (m_rules == TitleRules::Columns) {
            // Brought to the front where it stands, which also activates it.
            if (const std::optional<desk::WindowInfo> info = desk::windowInfo(handle))
                desk::activateWindow(info->title);
        }
    }
}

void PowerPointWindows::CentreFormOverPowerPoint(QWidget *form, bool show)
{
    if (!WindowExists(QStringLiteral("*PowerPoint*")))
        return;
    FindPowerPointWindows();
    // A copy is needed: the rescan inside the loop rewrites m_powerPointHandles, which would pull
    // the list from under the iteration.
    const QList<qint64> handles = m_powerPointHandles;
    for (qint64 handle : handles) {
        if (handle <= 0)
            continue;
        const std::optional<desk::WindowInfo> info = desk::windowInfo(handle);
        if (!info)
            continue;
        // Set anew for each main window still there, so with several of them the last one decides.
        m_powerPointShowState = info->minimized ? 2 : 1;
        if (m_powerPointShowState == 2) {
            desk::showWindow(handle, desk::ShowCommand::Restore);
            // The rectangle stored so far was read while the window was minimised; the rescan
            // fetches the restored one, which the centring below uses.
            FindPowerPointWindows();
        }
    }
    if (!form)
        return;
    // Worked in twips, as the form's size is, then back to pixels.
    const double tx = kTwipsPerPixel;
    const double ty = kTwipsPerPixel;
    const QRect r = m_powerPointRect;
    const double formWidth = form->frameGeometry().width() * tx;
    const double formHeight = form->frameGeometry().height() * ty;
    // With the main window at x 100 and 800 wide and a form 300 wide, this is (12000 - 4500) / 2 +
    // 1500 = 5250 twips, which becomes 350 pixels.
    const double left = (r.width() * tx - formWidth) / 2 + r.left() * tx;
    const double top = (r.height() * ty - formHeight) / 2 + r.top() * ty;
    form->move(int(std::lround(left / tx)), int(std::lround(top / ty)));
    // A form larger than a small PowerPoint window would stand off the screen, where no window
    // manager brings it back: it is kept whole on it, its title bar on it where it is larger.
    keepOnScreen(form);
    if (show)
        form->show();
}

QRect PowerPointWindows::ShowRect() const
{
    const qint64 first = m_slideShowHandles.value(0);
    if (first <= 0)
        return {};
    // The handle comes from the last scan but the rectangle is read now, so a show moved since is
    // followed. One that has closed gives an empty rectangle, which the callers take as no show.
    const std::optional<desk::WindowInfo> info = desk::windowInfo(first);
    return info ? info->rect : QRect();
}

void PowerPointWindows::ParkCursorOnShow() const
{
    const QRect show = ShowRect();
    if (show.isEmpty())
        return;
    // The confinement has to go first, since the corner may lie outside the area the cursor was
    // held in.
    desk::releaseCursor();
    desk::setCursorPos(QPoint(show.left(), show.top() + show.height()));
}

bool PowerPointWindows::PlaceChartWindow(
    QWidget *window, double top, double left, double height, double width) const
{
    if (!PlaceOnRect(window, ShowRect(), top, left, height, width, false, m_rules == TitleRules::Zazude))
        return false;
    // Paints at once instead of waiting for the event loop.
    window->repaint();
    return true;
}

bool PowerPointWindows::FitChartWindow(QWidget *window, float top, float left, float height, float width) const
{
    // Widening float to double is exact, so the special values 0, -1 and -2 still compare equal
    // further down.
    if (PlaceChartWindow(window, top, left, height, width))
        return true;
    std::fprintf(stderr, "%s: no slide-show window to fit %s on\n", qPrintable(QCoreApplication::applicationName()),
        window ? qPrintable(window->objectName()) : "a window");
    return false;
}

QRect PowerPointWindows::PlacementRect(
    const QRect &show, const QRect &own, double top, double left, double height, double width, bool halfEven)
{
    if (show.isEmpty())
        return {};  // no reference rectangle: nothing to measure against
    if (halfEven) {
        // Single-precision fractions, halves to the even pixel.
        const float W = float(show.width());
        const float H = float(show.height());
        // A height of 0 turns the window's own height into a fraction, which the multiplication at
        // the end undoes: 300 on a show 1200 high gives 0.25 and then 300 again. Width works
        // alike.
        const float h = height == 0 ? float(own.height()) / H : float(height);
        const float w = width == 0 ? float(own.width()) / W : float(width);
        float t = float(top);
        float l = float(left);
        if (top == -1 && left == -1) {
            t = (H - H * h - H * 0.05f) / H;
            l = (W - W * w) / 2 / W;
        } else if (top == -2 && left == -2) {
            t = (H - H * h) / 2 / H;
            l = (W - W * w) / 2 / W;
        }
        // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and
        // 3.5 gives 4. The qRound of the other branch turns 2.5 into 3.
        const auto even = [](float v) {
            return int(std::nearbyint(v));
        };
        return QRect(
            even(float(show.left()) + W * l), even(float(show.top()) + H * t), even(W * w), even(H * h));
    }
    const double W = show.width();
    const double H = show.height();
    const double h = height == 0 ? own.height() / H : height;
    const double w = width == 0 ? own.width() / W : width;
    double t = top;
    double l = left;
    // The special positions count only when both values carry the same mark; a lone -1 is used as
    // an ordinary fraction.
    if (top == -1 && left == -1) {
        // Leaves a twentieth of the show's height free below the window. On a show of 1000 by 800
        // with h 0.25 and w 0.5, t is 0.7 and l is 0.25: the window starts at (250, 560) relative
        // to the show and ends 40 pixels above its bottom edge.
        t = 1 - h - 0.05;
        l = (1 - w) / 2;
    } else if (top == -2 && left == -2) {
        t = (1 - h) / 2;
        l = (1 - w) / 2;
    }
    return QRect(qRound(show.left() + W * l), qRound(show.top() + H * t), qRound(W * w), qRound(H * h));
}

bool PowerPointWindows::PlaceOnRect(QWidget *window, const QRect &show, double top, double left,
    double height, double width, bool byOuterFrame, bool halfEven)
{
    if (!window || show.isEmpty())
        return false;  // no reference rectangle: the window stays where it is
    const QRect own = window->frameGeometry();
    const QRect place = PlacementRect(show, own, top, left, height, width, halfEven);
    if (!byOuterFrame) {
        // setGeometry places the client area, so any frame stands outside the computed rectangle.
        window->setGeometry(place);
        return true;
    }
    // The widget is placed by its client area: the frame comes off the size.
    const QRect inner = window->geometry();
    // A frame that adds 16 pixels across and 38 down turns a place of 800 by 600 into a client
    // area of 784 by 562. Before the window is first shown its frame is not known and both
    // differences are 0.
    const int frameW = own.width() - inner.width();
    const int frameH = own.height() - inner.height();
    window->move(place.topLeft());
    // At least one pixel is kept each way when the frame alone is larger than the place.
    window->resize(qMax(1, place.width() - frameW), qMax(1, place.height() - frameH));
    return true;
}

void ShowMouseCursor()
{
    // The count is known only from the call's result, so at least one call is made even when the
    // cursor already shows. The limit ends the loop if the count never reaches 0.
    for (int i = 0; i < kMaxCursorCalls && desk::showCursor() < 0; ++i) { }
}

void HideMouseCursor()
{
    // The mirror of ShowMouseCursor: it stops once the count is below 0.
    for (int i = 0; i < kMaxCursorCalls && desk::hideCursor() >= 0; ++i) { }
}

void GrabCursorOn(QWidget *window, bool keepPosition, bool show)
{
    if (!window)
        return;
    const QRect r = window->frameGeometry();
    // The confinement outlasts this call and holds until the cursor is confined elsewhere or
    // released, as ParkCursorOnShow does.
    desk::confineCursor(r);
    if (!keepPosition)
        desk::setCursorPos(r.center());
    if (show)
        ShowMouseCursor();
    else
        HideMouseCursor();
}

void ConfineCursorToForm(const QWidget *form, bool keepPosition)
{
    if (!form)
        return;
    const QRect g = form->frameGeometry();
    const double tx = kTwipsPerPixel;
    const double ty = kTwipsPerPixel;
    const double formLeft = g.left() * tx;
    const double formTop = g.top() * ty;
    const double formWidth = g.width() * tx;
    const double formHeight = g.height() * ty;
    const int left = int(std::lround(formLeft / tx));
    const int top = int(std::lround(formTop / ty));
    const int right = int(std::lround(formWidth / tx + formLeft / tx));
    // The vertical twips-per-pixel value itself comes off the bottom, as it always has.
    const int bottom = int(std::lround(formHeight / ty + formTop / ty - ty));
    // QRect takes inclusive corners, hence the 1 off each. A form at (100, 50) of 400 by 300 gives
    // right 500 and bottom 335, so the last point allowed is (499, 334).
    desk::confineCursor(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    // The middle is that of the whole form, not of the shortened area: (300, 200) for the same
    // form.
    if (!keepPosition)
        desk::setCursorPos(
            QPoint(int(std::lround(formWidth / tx / 2 + left)), int(std::lround(formHeight / ty / 2 + top))));
}

}  // namespace tallix::forms
