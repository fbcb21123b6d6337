#pragma once

// The fixture of the roads on a real X server: the server (with or without a window manager, the
// test's parameter), the slide show over the whole screen, and the checks made on captures of it.

#include "tests/xroads/XDisplay.h"
#include "vote/tests/SuiteProcesses.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace tallix::xroads {

extern const QString kShowTitle;
extern const QString kVoteTitle;

// The folder the current test's pictures are saved in.
QString roadPictures();
// The last line of the presentation's votes.rec, without its line end.
QString lastResultsLine(const QString &folder);
// The slide the show stands on.
int showSlide();
// Runs of dark pixels (text) along a line of the picture: the spans [first, last] that are
// apart by more than gap. Horizontal: along x over the rows band; vertical: along y over it.
QList<QPair<int, int>> darkSpans(const QImage &picture, const QRect &area, Qt::Orientation along, int gap);

// The span across the area of the pixels that differ from its background (the colour at its
// bottom middle): what is painted there, from its leftmost pixel to its rightmost.
QPair<int, int> paintedSpan(const QImage &picture, const QRect &area);
// The screen once the window stands drawn on the server (see XRoad::drawnCapture).
QImage drawnCapture(const XDisplay &x, quint32 window, QRect &place, int timeoutMs = 10000);
// The window's caption stands whole: under a window manager its title bar holds as much of the
// caption as when the window is made far wider (the window is left wider); without one there is
// no bar, and the window's own name is the caption. Either way the window stands drawn and whole
// on the screen. Its screens are saved as `name`.png and `name`-wider.png.
void expectCaptionWhole(const XDisplay &x, quint32 window, const QString &caption, const QString &name);
// The program's visible windows (by its class name).
QList<quint32> windowsOf(const XDisplay &x, const QString &program);
// A visible window of the program not among before, once one stands taller than minHeight (an
// open pop-up menu, a dialog), within timeoutMs: its id and its place.
std::optional<quint32> newWindowOf(const XDisplay &x, const QString &program, const QList<quint32> &before, QRect &place,
    int minHeight = 40, int timeoutMs = 10000);
// Keys through the program's menus into the focused window: every key but the last opens a menu
// (a title's Alt key, a submenu's letter), and the next goes only once that menu stands open, so
// that no key reaches the window under a menu still to come. False when a menu did not open.
bool menuKeys(const XDisplay &x, const QString &program, const QStringList &keys, int timeoutMs = 30000);

// The screens a road is looked at on, presenters' common ones.
inline const QSize kRoadScreens[] = {QSize(1280, 800), QSize(1920, 1080)};

// The fixture of a road on its own X server of one of kRoadScreens (the parameter's second
// part), with a window manager or without (its first).
class ScreenXRoad : public ::testing::TestWithParam<std::tuple<bool, int>>
{
public:
    // The test's name part: "Openbox_1280x800", "NoWindowManager_1920x1080".
    static std::string nameOf(const ::testing::TestParamInfo<std::tuple<bool, int>> &info);

protected:
    void SetUp() override;

    XDisplay m_x;
    QSize m_screen;
};

class XRoad : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override;
    // The screen of the server; a road that needs another size says so.
    virtual QSize screenSize() const { return QSize(1920, 1080); }

    // slidehost showing the sample's slide over the whole screen, and the controller.
    void startShow(vote::testing::SuiteProcesses &suite, int slide);
    // V on the show until the window with the title comes. The controller may not yet listen to
    // the show's keys when the show comes up: V is pressed again while no program has answered.
    std::optional<quint32> pressVFor(const QString &titleRegex);
    // The screen once the window stands drawn: its first paint may come a moment after the
    // server maps it (black until then), and a window manager places it meanwhile. A window
    // still black after that is a window the server does not get drawn.
    QImage drawnCapture(quint32 window, QRect &place, int timeoutMs = 10000);
    // The newest visible window with the title once it stands drawn, within timeoutMs: its id,
    // its place and the screen. A window made top-most after it shows is a new X window, so the
    // title is looked up again at every pass, not the first id kept.
    std::optional<quint32> drawnWindow(const QString &titleRegex, QRect &place, QImage &picture, int timeoutMs = 30000);
    // A window over the show as the server shows it: drawn, on the slide, with the slide's own
    // content unchanged around it.
    void expectOverShow(const QImage &picture, const QRect &window, const QString &what);
    // V on the show brings the window with the title over it, drawn: its id and its place.
    std::optional<quint32> windowFromV(const QString &titleRegex, const QString &what, QRect &place);
    // Visible windows with the title other than the one given.
    std::optional<quint32> otherWindow(const QString &titleRegex, quint32 other);
    // Waits for the vote's result chart window (a second "Voting..." window) and checks it.
    quint32 expectChart(quint32 votesCast);
    // The vote ends from its chart with the presenter's key and leaves its word.
    void endVoteFrom(quint32 chart);
    // The votes-cast box: over the show, drawn, and its rounded corners show the slide.
    quint32 expectVotesCastBox();
    // A keyboard vote from V on the voting slide: the keys typed into the votes-cast box delayMs
    // apart, its chart over the show, the vote ended from the chart; the results line's
    // responses.
    void keyboardVote(vote::testing::SuiteProcesses &suite, const QStringList &keys, int delayMs, QString &responses);
    // The program's visible windows (by its class name).
    QList<quint32> windowsOf(const QString &program) const;
    // A visible window of the program not among before, once one stands taller than minHeight
    // (an open pop-up menu, a dialog), within timeoutMs: its id and its place.
    std::optional<quint32> newWindowOf(const QString &program, const QList<quint32> &before, QRect &place,
        int minHeight = 40, int timeoutMs = 10000) const;

    XDisplay m_x;
    quint32 m_show = 0;
    QRect m_showRect;
    QImage m_slide;
};

}  // namespace tallix::xroads
