#pragma once

#include <QList>
#include <QSet>
#include <QRect>
#include <QString>

class QWidget;

namespace tallix::desk {
struct WindowInfo;
}

namespace tallix::forms {

// The programs tell the presentation program's windows apart by their titles, each by its own
// rules:
// - Controller and Columns: a main window is "*MICROSOFT*POWERPOINT*"; a slide show is
//   "*POWERPOINT SLIDE SHOW -*", a title beginning with "POWERPOINT" that lacks an excluded word,
//   or (in a slide-show search) "MICROSOFT POWERPOINT - *POWERPOINT*-*". The controller's
//   excluded word has always been spelt "MICROSFOFT" (so no title is excluded); Columns' is
//   "MICROSOFT", and Columns passes over minimised slide shows.
// - Vote: a slide show is "*PowerPoint Slide Show -*", a main window "*Microsoft PowerPoint -*";
//   plain searches match the pattern alone. Enabling the windows also sets the show's pointer.
// - Zazude: the titles of Columns (excluded word "MICROSOFT"), minimised slide shows kept in the
//   list; enabling the windows sets the show's pointer (hidden on locking only when asked), and
//   placement works in single precision, halves rounded to the even pixel.
// - Quiz: the titles of Columns (excluded word "MICROSOFT"), minimised slide shows kept in the
//   list; enabling or locking the windows always sets the show's pointer; the board is fitted to
//   the show in double precision (FitChartWindow).
// - Team: the controller's titles (excluded word "MICROSFOFT"), minimised slide shows passed
//   over; enabling the windows sets the show's pointer, locking them hides it only when asked.
enum class TitleRules { Controller, Columns, Vote, Zazude, Quiz, Team };

// The presentation program's main and slide-show windows as found in the desk registry by one
// program's title rules, and what the programs do with them: lock or free them, centre a form
// over the main window, place a window on the slide show.
class PowerPointWindows
{
public:
    explicit PowerPointWindows(TitleRules rules);
    virtual ~PowerPointWindows();

    TitleRules titleRules() const { return m_rules; }

    // Whether an upper-cased title (cut to 127 characters) matches an upper-cased pattern; a
    // slide-show pattern also takes the other slide-show title forms of the rule set.
    static bool titleMatches(TitleRules rules, const QString &upperTitle, const QString &upperPattern);
    static bool isSlideShowWindowTitle(
        TitleRules rules, const QString &upperTitle, const QString &upperPattern);

    // The first visible window without owner whose title matches, front first; 0 when none.
    qint64 FindWindowLike(const QString &pattern, bool caseSensitive = false);
    bool WindowExists(const QString &pattern);
    // Rescans both lists and both rectangles.
    void FindPowerPointWindows();
    // Rescans, then enables or disables every main and slide-show window found.
    void EnablePowerPointWindows(bool enable);
    // Whether windows this module disabled are still waiting to be given back.
    bool holdsWindows() const { return !m_disabledHandles.isEmpty(); }
    // Zazude: whether locking the windows also hides the show's pointer (display mode only).
    void setLockHidesPointer(bool hide) { m_lockHidesPointer = hide; }
    // Empties the lists.
    void Forget();
    // Restores a minimised main window, then centres the form over the main window (its frame
    // worked in twips) and shows it when show is set. Nothing when no presentation window is up.
    void CentreFormOverPowerPoint(QWidget *form, bool show);
    // The slide show's rectangle as it stands now (the first one found by the last scan).
    QRect ShowRect() const;
    // Frees the cursor and puts it at the bottom-left corner of that show, out of the audience's
    // way. Nothing without a show (or one of no area).
    void ParkCursorOnShow() const;
    // Places window as fractions of the show's rectangle; 0 keeps the window's own size, -1/-1
    // puts it bottom centre and -2/-2 centre. Without a show (or one of no area) nothing moves
    // and the result is false.
    bool PlaceChartWindow(QWidget *window, double top, double left, double height, double width) const;
    // The quiz's placement of its board: as PlaceChartWindow against the first slide show of the
    // last scan. Without a show window nothing moves, the error stream says so and the result is
    // false.
    bool FitChartWindow(QWidget *window, float top, float left, float height, float width) const;
    // The same against the rectangle show; byOuterFrame takes the fractions as the window's outer
    // frame (moved there, its client area sized to fit). False when nothing moved.
    static bool PlaceOnRect(QWidget *window, const QRect &show, double top, double left, double height,
        double width, bool byOuterFrame, bool halfEven = false);
    // The rectangle those fractions of show give a window whose frame is own; halfEven works in
    // single precision and rounds halves to the even pixel. Empty when show has no area.
    static QRect PlacementRect(const QRect &show, const QRect &own, double top, double left, double height,
        double width, bool halfEven = false);

    const QList<qint64> &powerPointHandles() const { return m_powerPointHandles; }
    const QList<qint64> &slideShowHandles() const { return m_slideShowHandles; }
    QRect powerPointRect() const { return m_powerPointRect; }
    QRect slideShowRect() const { return m_slideShowRect; }
    // 2 when the last centring found the main window minimised, else 1 (0 before any).
    int powerPointShowState() const { return m_powerPointShowState; }

private:
    enum class Collect { None, Frames, SlideShows };
    qint64 search(const QList<desk::WindowInfo> &windows, const QString &pattern, bool fold, Collect collect);
    void scanVoteWindows();

    TitleRules m_rules;
    QList<qint64> m_powerPointHandles{0};
    QList<qint64> m_slideShowHandles{0};
    // Windows this object disabled and has not enabled again: given back even when a later scan
    // misses them.
    QSet<qint64> m_disabledHandles;
    QRect m_powerPointRect;
    QRect m_slideShowRect;
    int m_powerPointShowState = 0;
    bool m_searching = false;
    bool m_lockHidesPointer = true;
};

// Screen twips per pixel; form positions are worked in twips as the programs always did.
inline constexpr int kTwipsPerPixel = 15;

// The mouse cursor. Show and hide repeat until the display count is on the wanted side.
void ShowMouseCursor();
void HideMouseCursor();
// Confines the cursor to the window's frame; unless keepPosition, puts it in the middle; then
// shows or hides it.
void GrabCursorOn(QWidget *window, bool keepPosition, bool show);
// Confines the cursor to the form worked in twips (the bottom edge one twips-per-pixel count of
// pixels above the form's), and unless keepPosition puts it in the form's middle.
void ConfineCursorToForm(const QWidget *form, bool keepPosition = false);

}  // namespace tallix::forms
