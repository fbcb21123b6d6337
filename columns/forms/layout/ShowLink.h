#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <QColor>
#include <QFont>
#include <QVariantList>

#include <functional>
#include <optional>

class QWidget;

namespace tallix::columns {

// The presentation program's windows as the layout editor needs them: the slide show's
// rectangle and picture, the enabling of the presentation's windows, placing a window over the
// show and the add-in's show-edit macros.
struct ShowLink
{
    // Refills the lists of the presentation's main windows and slide-show windows (visible,
    // without an owner, titles compared upper-cased with "*" patterns).
    static void FindPowerPointWindows();
    static const QList<qint64> &powerPointWindows();
    static const QList<qint64> &showWindows();
    static bool WindowExists(const QString &pattern);
    // The first slide-show window's screen rectangle; empty when there is none.
    static QRect showRect();
    // Enables or disables every listed window and raises the slide-show windows.
    static void EnablePowerPointWindows(bool enable);
    // The picture of the first slide-show window; null when there is no show.
    static QImage GrabSlideShow();
    // Places a window at fractions of the slide-show window: height or width 0 keeps the
    // window's own; top and left both -1 put it bottom centre (0.05 of the show's height above
    // its bottom), both -2 centred. Nothing without a show.
    static void PlaceWindowOnSlideShow(QWidget *window, double top, double left, double height, double width);
    // The index of the slide selected in the presentation's active window (0 when unknown).
    static int selectedSlideIndex();
    static int slideShowCount();
    // Runs an add-in macro; false when the presentation program did not answer or refused.
    static bool runMacro(const QString &macro, const QVariantList &arguments = {});
    static void setTopMost(qint64 handle, bool topMost);
};

// What the layout windows reach of other windows of the program. Each member has a working
// default; the set-up windows replace what they supply themselves.
struct LayoutHooks
{
    // Rebuilds the preview chart of the calling set-up window (keep the sample counts, the
    // builder's option).
    std::function<void(QWidget *caller, bool keepCounts, bool option)> refreshSetupPreview;
    // Enables or disables the presentation's windows.
    std::function<void(bool enable)> enablePowerPointWindows;
    // The shared colour dialog: the chosen colour, or nothing when cancelled.
    std::function<std::optional<QColor>(QWidget *owner, const QColor &start)> chooseColour;
    // The font dialog (screen fonts, no effects): the chosen font, or nothing when cancelled.
    std::function<std::optional<QFont>(QWidget *owner, const QFont &preset)> chooseFont;
    // The own chart font changed: name, size, bold, italic, underline, strikethrough.
    std::function<void(const QString &, int, bool, bool, bool, bool)> ownChartFontChanged;
    // The presentation program as the layout windows see it: the first slide-show window's
    // rectangle, whether a top window's title is like a pattern, running an add-in macro.
    std::function<QRect()> showRect;
    std::function<bool(const QString &pattern)> windowExists;
    std::function<bool(const QString &macro, const QVariantList &arguments)> runMacro;
};

LayoutHooks &layoutHooks();

// Whether a window of the program stays in front of the others.
bool isWindowTopMost(const QWidget *window);
// Keeps a window in front or lets it go, in the same place and shown again if it was; false when
// it already stood so.
bool setWindowTopMost(QWidget *window, bool on);
// Brings back the set-up window that opened a layout window: shown, fully opaque, its timer that
// keeps it in front started. Nothing without one.
void showCallerAgain(QWidget *caller);

// The colour last chosen anywhere in the program: the start of the next colour dialog.
QColor &lastChosenColour();

}  // namespace tallix::columns
