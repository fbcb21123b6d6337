#pragma once

#include "quiz/leaderboard/BoardLayout.h"
#include "quiz/leaderboard/LeaderboardChart.h"

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QVariantList>

#include <functional>

class QWidget;

namespace tallix::leaderboard {

class FrmTChartDisplay;
class FrmTChartSetup;

// The presentation program as the board sees it. Each member has a working default (the desk
// registry and the running instance); tests may put in their own.
struct ShowSide
{
    // Rescans the presentation's windows; the first slide-show window's outer rectangle, empty
    // when no show runs.
    std::function<QRect()> showRect;
    // The picture of the first slide-show window; null when there is none.
    std::function<QImage()> grabShow;
    // Enables (and brings forward) or disables the presentation's windows.
    std::function<void(bool enable)> enablePowerPoint;
    // Runs an add-in macro by name; false when it could not be run.
    std::function<bool(const QString &macro, const QVariantList &arguments)> runMacro;
};
ShowSide &showSide();
// Back to the defaults.
void resetShowSide();

// What a board run needs beside the layout.
struct BoardRun
{
    RowKind rows = RowKind::Keypads;
    bool chartFade = false;  // the "CHART FADE" option
    // INSERT: the program's words in QuizInsertComplete.txt.
    QString insertCompleted = QStringLiteral("Quiz insert complete");
    QString insertFailed = QStringLiteral("Quiz insert failed: ");  // the reason follows
    // INSERT: the picture reaches a little beyond the display area (the quiz's board); false:
    // the display area exactly (the team board).
    bool slideMargin = true;
    // DISPLAY: called once the board is built, before it fades in.
    std::function<void()> boardBuilt = nullptr;
};

// DISPLAY: takes the show's picture, places a new board window from the layout's display area,
// builds it with the ranked rows, fades it in and holds the cursor on it. The window then runs
// the program: the presenter's keys call the hooks. Without a show: "No Slideshow Running,
// quitting", then endQuiz(false); the result is then nullptr.
FrmTChartDisplay *DisplayLeaderboard(
    const BoardLayout &layout, const QList<BoardRow> &ranked, BoardHooks hooks, const BoardRun &run = {});

// The end of an INSERT run: "Quiz insert complete", or "Quiz insert failed: " and the reason.
struct InsertResult
{
    bool ok = false;
    QString reason;
};

// INSERT: builds the board without background on a hidden window, pastes it onto the slide
// named by slideField (the command line's third field, checked against the presentation's
// slides) as the picture "tallix chart 1A", writes QuizInsertComplete.txt in installFolder
// (the failure's reason when it failed), deletes quizActive.txt there and gives the
// presentation's windows back, whatever happened. A team board with bars also pastes each shown
// team's chart, "tallix chart 2B" on, at its share of the board's rectangle.
InsertResult InsertLeaderboard(const BoardLayout &layout, const QList<BoardRow> &ranked,
    const QString &slideField, const QString &installFolder, const BoardRun &run = {});

// The board's picture on a slide of slideSize points: the display area, with margin a little
// beyond it to the right and below.
QRectF BoardOnSlide(QSizeF slideSize, const DisplayArea &area, bool margin = true);
// Where INSERT draws the board for its picture: a window of the shape of the picture's place on
// the slide (never the screen's shape stretched), at the scale a show of the slide has on the
// screen `show`, or finer where the board's text (fontPoints at dpi) would end under about 15
// points on the slide.
QRect BoardWindowForSlide(
    const QRect &show, QSizeF slideSize, const DisplayArea &area, int fontPoints, double dpi, bool margin = true);

// "Set display": hides opener, restarts the show in edit mode on slideIndex and waits for it,
// takes its picture, locks the presentation's windows, opens the layout editor over the show
// with the layout's rows placed and fades it in. Closing the editor hands the layout to
// hooks.layoutSaved, ends the show edit and calls hooks.showOpener (or shows opener again).
// nullptr (and opener shown again) when no show came up.
FrmTChartSetup *OpenLayoutEditor(
    QWidget &opener, const BoardLayout &layout, BoardHooks hooks, int slideIndex, const BoardRun &run = {});

// Gives back the presentation's windows that the layout editor left locked for the set-up form
// that opened it; a program calls it on its way out.
void GiveBackPresentation();

// The marker files of a quiz run in the install folder.
inline const QString kInsertMarker = QStringLiteral("QuizInsertComplete.txt");
inline const QString kActiveMarker = QStringLiteral("quizActive.txt");
// The one writer of QuizInsertComplete.txt: the run's words as a quoted record; quizActive.txt
// goes.
void WriteQuizInsertMarker(const QString &installFolder, const InsertResult &result, const BoardRun &run = {});

}  // namespace tallix::leaderboard
