#include "quiz/leaderboard/BoardShow.h"

#include "charts/ChartPicture.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "common/Wait.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/FrmTChartSetup.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace tallix::leaderboard {

namespace {

const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
constexpr int kShowWaitMs = 10000;

forms::PowerPointWindows &windows()
{
    static forms::PowerPointWindows w(forms::TitleRules::Columns);
    return w;
}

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
        const qint64 show = windows().slideShowHandles().value(0);
        return show > 0 ? desk::grabWindow(show) : QImage();
    };
    side.enablePowerPoint = [](bool enable) {
        desk::join();
        windows().EnablePowerPointWindows(enable);
    };
    side.runMacro = [](const QString &macro, const QVariantList &arguments) {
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

// Pastes chart 0 of the built board onto the slide where the board stands over the show.
InsertResult ExportToPowerPoint(FrmTChartDisplay &w, int slideIndex, const DisplayArea &area)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return failed(QStringLiteral("the presentation program is not running"));
    if (app.Presentations().Count() <= 0)
        return failed(QStringLiteral("no presentation is open"));
    const ppt::Presentation presentation = app.ActivePresentation();
    const int slides = presentation.Slides().Count();
    if (slideIndex < 1 || slideIndex > slides)
        return failed(QStringLiteral("the presentation has no slide %1").arg(slideIndex));
    const QString folder = presentation.Path();
    if (!folder.isEmpty())
        QDir::setCurrent(folder);

    auto &c = w.TChart(0);
    for (int i = 0; i < c.Tools().Count(); ++i) {
        auto &tool = c.Tools().Items(i);
        if (tool.toolType() == chart::ToolType::Annotation)
            tool.asAnnotation().Shape().setTransparent(true);
    }
    const double slideWidth = presentation.PageSetup().SlideWidth();
    const double slideHeight = presentation.PageSetup().SlideHeight();
    const double left = slideWidth * area.left;
    const double top = slideHeight * area.top;
    const double width = slideWidth * area.width + 20;
    const double height = slideHeight * area.height + 8;

    c.Panel().BackImageClear();
    c.Panel().setColor(chart::kNoColor);
    const ppt::Slide slide = presentation.Slides().Item(slideIndex);
    const ppt::ShapeRange pasted = slide.Shapes().Paste(charts::ChartSlidePicture(c));
    if (!pasted.isValid())
        return failed(QStringLiteral("the picture could not be pasted: ") + app.lastError().description);
    const QString name = QStringLiteral("tallix chart 1A");
    pasted.setVisible(false);
    // The rectangle is the board's, whatever the picture's proportions.
    pasted.setLockAspectRatio(false);
    pasted.setTop(top);
    pasted.setLeft(left);
    pasted.setWidth(width);
    pasted.setHeight(height);
    if (!pasted.setName(name)) {
        // An earlier insertion: the new picture takes its place.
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

// The slide index of the command line's third field: a whole number.
std::optional<int> slideNumber(const QString &field)
{
    const QString text = field.trimmed();
    if (!isNumeric(text))
        return std::nullopt;
    const double value = val(text);
    if (value != double(qint64(value)) || value < 1 || value > 32767)
        return std::nullopt;
    return int(value);
}

}  // namespace

ShowSide &showSide()
{
    static ShowSide side = defaultShowSide();
    return side;
}

void resetShowSide()
{
    showSide() = defaultShowSide();
}

void WriteQuizInsertMarker(const QString &installFolder, const InsertResult &result)
{
    createMarker(joinPath(installFolder, kInsertMarker),
        result.ok ? QStringLiteral("Quiz insert complete") : QStringLiteral("Quiz insert failed: ") + result.reason);
    const QString active = findFileNoCase(installFolder, kActiveMarker);
    if (!active.isEmpty())
        deleteMarker(active);
}

FrmTChartDisplay *DisplayLeaderboard(
    const BoardLayout &layout, const QList<BoardRow> &ranked, BoardHooks hooks, const BoardRun &run)
{
    auto &side = showSide();
    const QImage picture = side.grabShow ? side.grabShow() : QImage();
    const QRect show = side.showRect ? side.showRect() : QRect();
    const BoardHooks kept = hooks;
    auto *w = new FrmTChartDisplay(std::move(hooks), true);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setChartFade(run.chartFade);
    w->setSlideShowPicture(picture, show);
    const DisplayArea &area = layout.displayArea;
    w->winId();
    forms::PowerPointWindows::PlaceOnRect(w, show, area.top, area.left, area.height, area.width, false);
    BuildOptions options;
    options.rows = run.rows;
    if (!BuildQuizChart(*w, layout, ranked, options)) {
        delete w;
        prompt().msgBox(QStringLiteral("No Slideshow Running, quitting"));
        if (kept.endQuiz)
            kept.endQuiz(false);
        return nullptr;
    }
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
        FrmTChartDisplay w(BoardHooks{}, false);
        // Drawn where the board would stand over the show, at the show's size when it runs.
        const QRect show = showSide().showRect ? showSide().showRect() : QRect();
        if (!show.isEmpty()) {
            const DisplayArea &area = layout.displayArea;
            forms::PowerPointWindows::PlaceOnRect(
                &w, show, area.top, area.left, area.height, area.width, false);
        }
        BuildOptions options;
        options.rows = run.rows;
        options.noBackground = true;
        BuildQuizChart(w, layout, ranked, options);
        result = ExportToPowerPoint(w, *slide, layout.displayArea);
    } else {
        result = failed(QStringLiteral("\"%1\" is not a slide number").arg(slideField));
    }
    WriteQuizInsertMarker(installFolder, result);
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
    const QImage picture = side.grabShow ? side.grabShow() : QImage();
    if (side.enablePowerPoint)
        side.enablePowerPoint(false);
    auto *editor = new FrmTChartSetup(layout, std::move(hooks), &opener);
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
    BuildQuizChart(*editor, layout, {}, options);
    editor->refreshBackground();
    editor->setTopMost(true);
    editor->FadeWindow(0, 255, true);
    editor->raise();
    editor->activateWindow();
    return editor;
}

}  // namespace tallix::leaderboard
