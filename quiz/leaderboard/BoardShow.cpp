/*
 * Runs the board in three ways: faded in over a running slide show, pasted as pictures onto a
 * slide, or opened for its layout to be edited. Window lookups, the show's picture and macros go
 * through the replaceable ShowSide functions, while pasting and slide sizes attach to the running
 * application directly. DisplayLeaderboard and OpenLayoutEditor hand back a live window that
 * deletes itself on closing; InsertLeaderboard draws on a local window, lets ExportToPowerPoint
 * paste it and then writes the marker file. BoardOnSlide gives the picture's place both for
 * pasting and for the size of the window drawn, so the two agree in shape.
 */
#include "quiz/leaderboard/BoardShow.h"

#include "charts/ChartPicture.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Records.h"
#include "common/Val.h"
#include "common/forms/Clipboard.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/FrmTChartSetup.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tallix::leaderboard {

namespace {

const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
constexpr int kShowWaitMs = 10000;

forms::PowerPointWindows &windows()
{
    // Built on first use and kept for the life of the process, so that what one call found is
    // still there for the next, as the holdsWindows test in GiveBackPresentation needs.
    static forms::PowerPointWindows w(forms::TitleRules::Columns);
    return w;
}

// The defaults that touch windows join the desk first. The two that report on the show also
// rescan, because a show may have started or ended since the last call.
ShowSide defaultShowSide()
{
    ShowSide side;
    side.showRect = [] {
        desk::join();
        windows().FindPowerPointWindows();
        return windows().ShowRect();
    };
    side.grabShow = [] {
        desk::join();
        windows().FindPowerPointWindows();
        // With no show the list is empty and value(0) yields 0, so the answer is a null image.
        const qint64 show = windows().slideShowHandles().value(0);
        return show > 0 ? desk::grabWindow(show) : QImage();
    };
    side.enablePowerPoint = [](bool enable) {
        desk::join();
        windows().EnablePowerPointWindows(enable);
    };
    side.runMacro = [](const QString &macro, const QVariantList &arguments) {
        // Attached afresh for each macro, so a program closed in the meantime is noticed. False
        // stands for no program as well as for an error left by the run.
        const ppt::Application app = ppt::Application::attach();
        if (!app.isAttached())
            return false;
        app.Run(macro, arguments);
        return !app.lastError();
    };
    return side;
}

InsertResult failed(const QString &reason)
{
    return InsertResult{false, reason};
}

// Pastes one chart of the board onto the slide as the named picture at rect (points). A picture
// of that name from an earlier insertion gives way to the new one.
InsertResult pasteChart(const ppt::Application &app, const ppt::Slide &slide, chart::TChart &c,
    const QString &name, const QRectF &rect)
{
    // Without its back image and panel colour the chart brings no background of its own onto the
    // slide. This changes the chart itself, and nothing here puts it back.
    c.Panel().BackImageClear();
    c.Panel().setColor(chart::kNoColor);
    const ppt::ShapeRange pasted = forms::pastePicture(slide.Shapes(), charts::ChartSlidePicture(c));
    if (!pasted.isValid())
        return failed(QStringLiteral("the picture could not be pasted: ") + app.lastError().description);
    // Hidden while it is placed, sized and named, so that the steps in between are not seen on the
    // slide.
    pasted.setVisible(false);
    // The rectangle is the board's, whatever the picture's proportions.
    pasted.setLockAspectRatio(false);
    // The sizes come after the unlock: with a locked ratio, setting the height would change the
    // width set just before it.
    pasted.setTop(rect.top());
    pasted.setLeft(rect.left());
    pasted.setWidth(rect.width());
    pasted.setHeight(rect.height());
    if (!pasted.setName(name)) {
        // A refused permission is taken to mean that another shape on the slide has this name.
        // That shape is deleted and the name tried once more; a different error ends the insertion
        // at once.
        if (app.lastError().code != ppt::kErrPermissionDenied)
            return failed(QStringLiteral("the picture could not be named: ") + app.lastError().description);
        slide.Shapes().Item(name).Delete();
        if (!pasted.setName(name))
            return failed(QStringLiteral("the picture could not be named: ") + app.lastError().description);
    }
    if (!pasted.setVisible(true))
        return failed(QStringLiteral("the picture could not be shown: ") + app.lastError().description);
    return InsertResult{true, {}};
}

// The slide size of the active presentation, in points; empty when none is open.
QSizeF activeSlideSize()
{
    const ppt::Application app = ppt::Application::attach();
    // The count is asked before the active presentation, which exists only when at least one is
    // open.
    if (!app.isAttached() || app.Presentations().Count() <= 0)
        return {};
    const ppt::Presentation presentation = app.ActivePresentation();
    return QSizeF(presentation.PageSetup().SlideWidth(), presentation.PageSetup().SlideHeight());
}

QString chartPictureName(int index)
{
    // The number counts from 1 and the letter from A: index 0 gives "tallix chart 1A", index 1
    // "tallix chart 2B". Later insertions find the earlier pictures by these names, so a changed
    // scheme would leave old pictures on the slide.
    return QStringLiteral("tallix chart ") + QString::number(index + 1) + QChar(char16_t(u'A' + index));
}

// Pastes the built board onto the slide where it stands over the show: chart 0, then (teamCharts)
// every shown team chart at its share of the board's rectangle.
InsertResult ExportToPowerPoint(
    FrmTChartDisplay &w, int slideIndex, const DisplayArea &area, bool teamCharts, bool margin)
{
    // The checks go from program to presentation to slide, each needing the one before, and the
    // slide is not touched until they have passed.
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return failed(QStringLiteral("the presentation program is not running"));
    if (app.Presentations().Count() <= 0)
        return failed(QStringLiteral("no presentation is open"));
    const ppt::Presentation presentation = app.ActivePresentation();
    const int slides = presentation.Slides().Count();
    // Slides count from 1, so the last valid index is the count itself.
    if (slideIndex < 1 || slideIndex > slides)
        return failed(QStringLiteral("the presentation has no slide %1").arg(slideIndex));
    const QString folder = presentation.Path();
    // A presentation that was never saved has no path, and the working directory then stays as it
    // is. The change holds for the whole process, not just this call.
    if (!folder.isEmpty())
        QDir::setCurrent(folder);

    auto &c = w.TChart(0);
    for (int i = 0; i < c.Tools().Count(); ++i) {
        auto &tool = c.Tools().Items(i);
        // Transparent shapes leave the texts on the slide without a filled box behind them.
        if (tool.toolType() == chart::ToolType::Annotation)
            tool.asAnnotation().Shape().setTransparent(true);
    }
    const double slideWidth = presentation.PageSetup().SlideWidth();
    const double slideHeight = presentation.PageSetup().SlideHeight();
    const QRectF board = BoardOnSlide(QSizeF(slideWidth, slideHeight), area, margin);
    const ppt::Slide slide = presentation.Slides().Item(slideIndex);
    InsertResult result = pasteChart(app, slide, c, chartPictureName(0), board);
    const QSize window = boardSize(w, false);
    const int charts = teamCharts ? w.chartCount() : 1;
    // The test of result.ok stops at the first chart that fails, so the reason returned is that
    // chart's.
    for (int i = 1; result.ok && i < charts; ++i) {
        chart::TChart &team = w.TChart(i);
        // Asks whether the chart would show if its window did. Plain visibility would not do,
        // since the window may itself be hidden during an insertion.
        if (!team.isVisibleTo(&w)) {
            // A place no team took: no picture, not even an earlier one.
            const ppt::Shape stale = slide.Shapes().Item(chartPictureName(i));
            if (stale.isValid())
                stale.Delete();
            continue;
        }
        const QRect at = team.geometry();
        // Pixels in the window become points on the slide in proportion. With a window 400 wide
        // and a board 600 points wide starting at 50, a chart at x 100 and 80 wide goes to 50 +
        // 600 x 100 / 400 = 200, with a width of 120.
        const QRectF share(board.left() + board.width() * at.left() / window.width(),
            board.top() + board.height() * at.top() / window.height(), board.width() * at.width() / window.width(),
            board.height() * at.height() / window.height());
        result = pasteChart(app, slide, team, chartPictureName(i), share);
    }
    return result;
}

// The slide index of the command line's third field: a whole number.
std::optional<int> slideNumber(const QString &field)
{
    const QString text = field.trimmed();
    if (!isNumeric(text))
        return std::nullopt;
    const double value = val(text);
    // "3" passes, "0" falls to the range and "2.5" to the floor test. Whether the presentation has
    // such a slide is left to ExportToPowerPoint.
    if (value < 1 || value > 32767 || std::floor(value) != value)
        return std::nullopt;
    return int(value);
}

}  // namespace

QRectF BoardOnSlide(QSizeF slide, const DisplayArea &area, bool margin)
{
    const QRectF place(slide.width() * area.left, slide.height() * area.top, slide.width() * area.width,
        slide.height() * area.height);
    // The area holds fractions of the slide. On a slide 720 points wide, left 0.1 and width 0.5
    // give a place starting at 72 and 360 wide, or 380 with the margin; the top left corner stays
    // put either way.
    return margin ? place.adjusted(0, 0, 20, 8) : place;
}

// The least size of the board's text on the slide, in points (its em; the ink of capitals and
// figures is about three quarters of it).
constexpr double kLeastTextPoints = 15.0;

QRect BoardWindowForSlide(
    const QRect &screen, QSizeF slide, const DisplayArea &area, int fontPoints, double dpi, bool margin)
{
    // The slide is fitted into the screen with its ratio kept: 720 x 540 points on 1920 x 1080
    // pixels shows at 1440 x 1080, a scale of 2 pixels per point. The slide's height divides here,
    // so it must not be zero.
    const QSizeF shown = slide.scaled(QSizeF(screen.size()), Qt::KeepAspectRatio);
    double pixelsPerPoint = shown.height() / slide.height();
    // A 12-point font at 96 dpi is 16 pixels high, which allows 16 / 15, about 1.07 pixels per
    // point. The scale of 2 drops to that, and the text comes out at 15 points on the slide. A
    // 24-point font allows 2.13, so 2 stands.
    const double fontPixels = std::max(1, fontPoints) * dpi / 72.0;
    pixelsPerPoint = std::min(pixelsPerPoint, fontPixels / kLeastTextPoints);
    const QRectF place = BoardOnSlide(slide, area, margin);
    // Half of the space left over is the empty band on each side, 240 pixels when 1440 stand in
    // 1920. The one scale serves both directions, which keeps the shape of the place.
    const QPointF origin(screen.left() + (screen.width() - shown.width()) / 2 + place.left() * pixelsPerPoint,
        screen.top() + (screen.height() - shown.height()) / 2 + place.top() * pixelsPerPoint);
    return QRect(origin.toPoint(), QSize(qRound(place.width() * pixelsPerPoint), qRound(place.height() * pixelsPerPoint)));
}

void GiveBackPresentation()
{
    // With no windows held there is nothing to give back, and the desk is not joined for it. This
    // goes to the registry directly, past any functions put into showSide.
    if (!windows().holdsWindows())
        return;
    desk::join();
    windows().EnablePowerPointWindows(true);
}

ShowSide &showSide()
{
    // Callers get the object itself, so a function assigned to one of its members serves later
    // calls until resetShowSide.
    static ShowSide side = defaultShowSide();
    return side;
}

void resetShowSide()
{
    showSide() = defaultShowSide();
}

void WriteQuizInsertMarker(const QString &installFolder, const InsertResult &result, const BoardRun &run)
{
    // One sequential record: the text in double quotes.
    createMarker(joinPath(installFolder, kInsertMarker),
        RecordWriter().addString(result.ok ? run.insertCompleted : run.insertFailed + result.reason).line());
    // The outcome is written before this marker goes, so whoever sees it gone finds the result
    // already there.
    const QString active = findFileNoCase(installFolder, kActiveMarker);
    if (!active.isEmpty())
        deleteMarker(active);
}

FrmTChartDisplay *DisplayLeaderboard(
    const BoardLayout &layout, const QList<BoardRow> &ranked, BoardHooks hooks, const BoardRun &run)
{
    auto &side = showSide();
    // Taken before the board window exists, so that the board cannot be in its own background.
    const QImage picture = side.grabShow ? side.grabShow() : QImage();
    const QRect show = side.showRect ? side.showRect() : QRect();
    // The window takes the hooks by move. If the build fails the window is deleted, and endQuiz
    // must still be reachable.
    const BoardHooks kept = hooks;
    auto *w = new FrmTChartDisplay(std::move(hooks), true);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setChartFade(run.chartFade);
    w->setSlideShowPicture(picture, show);
    const DisplayArea &area = layout.displayArea;
    // Asking for the id makes Qt create the native window, so there is one to place.
    w->winId();
    forms::PowerPointWindows::PlaceOnRect(w, show, area.top, area.left, area.height, area.width, false);
    BuildOptions options;
    options.rows = run.rows;
    if (!BuildQuizChart(*w, layout, ranked, options)) {
        // Deleted by hand: the delete-on-close attribute acts only when a window is closed, and
        // this one was not.
        delete w;
        prompt().msgBox(QStringLiteral("No Slideshow Running, quitting"));
        if (kept.endQuiz)
            kept.endQuiz(false);
        return nullptr;
    }
    if (run.boardBuilt)
        run.boardBuilt();
    // Started after the build, since the timer claims the focus for a few ticks only and then
    // stops itself.
    w->tmr_SetFocus()->start();
    w->MakeTopMost();
    w->FadeWindow(0, 255, true);
    // The cursor waits hidden in the board's corner.
    const QRect frame = w->frameGeometry();
    desk::setCursorPos(frame.bottomRight() - QPoint(10, 10));
    desk::hideCursor();
    desk::confineCursor(frame);
    return w;
}

InsertResult InsertLeaderboard(const BoardLayout &layout, const QList<BoardRow> &ranked,
    const QString &slideField, const QString &installFolder, const BoardRun &run)
{
    InsertResult result;
    if (const std::optional<int> slide = slideNumber(slideField)) {
        // A local window with empty hooks: it is gone at the end of this block, before the marker
        // is written.
        FrmTChartDisplay w(BoardHooks{}, false);
        // Drawn at the shape of its picture's place on the slide, at the scale of the running
        // show (or of a show on the screen when none runs): team charts keep their share of the
        // board, texts their size.
        QRect show = showSide().showRect ? showSide().showRect() : QRect();
        if (show.isEmpty())
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                show = screen->geometry();
        const QSizeF slideSize = activeSlideSize();
        if (!show.isEmpty() && !slideSize.isEmpty()) {
            w.setGeometry(BoardWindowForSlide(
                show, slideSize, layout.displayArea, layout.boardFontSize, w.logicalDpiY(), run.slideMargin));
        } else if (!show.isEmpty()) {
            // With no slide to measure, the area's fractions are taken of the show itself.
            const DisplayArea &area = layout.displayArea;
            forms::PowerPointWindows::PlaceOnRect(
                &w, show, area.top, area.left, area.height, area.width, false);
        }
        BuildOptions options;
        options.rows = run.rows;
        options.noBackground = true;
        BuildQuizChart(w, layout, ranked, options);
        // For other boards chart 0 alone holds the whole board, and one picture is enough.
        const bool teamCharts = run.rows == RowKind::Teams && layout.resultsDisplay == ResultsDisplay::Graph;
        result = ExportToPowerPoint(w, *slide, layout.displayArea, teamCharts, run.slideMargin);
    } else {
        result = failed(QStringLiteral("\"%1\" is not a slide number").arg(slideField));
    }
    // Both branches arrive here, so a bad slide field also leaves a marker and gives the windows
    // back.
    WriteQuizInsertMarker(installFolder, result, run);
    if (showSide().enablePowerPoint)
        showSide().enablePowerPoint(true);
    return result;
}

FrmTChartSetup *OpenLayoutEditor(
    QWidget &opener, const BoardLayout &layout, BoardHooks hooks, int slideIndex, const BoardRun &run)
{
    auto &side = showSide();
    opener.hide();
    if (side.runMacro)
        side.runMacro(QStringLiteral("StartShowEdit"), {slideIndex});
    QRect show;
    // The show may come up some time after the macro returns, so its window is looked for
    // repeatedly until the time runs out. The last rectangle found stays in show and is used below
    // without another scan.
    waitUntil(
        [&] {
            show = side.showRect ? side.showRect() : QRect();
            return !show.isEmpty();
        },
        kShowWaitMs, 50);
    if (show.isEmpty()) {
        opener.show();
        return nullptr;
    }
    // Taken before the windows are disabled and before the editor lies over them.
    const QImage picture = side.grabShow ? side.grabShow() : QImage();
    if (side.enablePowerPoint)
        side.enablePowerPoint(false);
    auto *editor = new FrmTChartSetup(layout, std::move(hooks), &opener);
    editor->setRows(run.rows);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setChartFade(run.chartFade);
    editor->setSlideShowPicture(picture, show);
    editor->winId();
    // Placed first, so that the texts stand at their fractions of the window as it will be.
    const DisplayArea &area = layout.displayArea;
    if (area.isSet())
        forms::PowerPointWindows::PlaceOnRect(editor, show, area.top, area.left, area.height, area.width, true);
    else
        forms::PowerPointWindows::PlaceOnRect(editor, show, -2, -2, 0, 0, true);
    BuildOptions options;
    options.editor = true;
    options.rows = run.rows;
    options.outerFrame = true;
    options.noBackground = true;
    // No ranked rows are passed, because the editor places the layout's rows and not results.
    BuildQuizChart(*editor, layout, {}, options);
    editor->refreshBackground();
    editor->setTopMost(true);
    editor->FadeWindow(0, 255, true);
    editor->raise();
    editor->activateWindow();
    return editor;
}

}  // namespace tallix::leaderboard
