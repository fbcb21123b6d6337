#pragma once

#include "quiz/leaderboard/BoardLayout.h"

#include <QList>
#include <QString>

class QWidget;

namespace tallix::charts {
class ChartWindow;
}

namespace tallix::chart {
class TChart;
}

namespace tallix::leaderboard {

// Which program's rows the board holds.
enum class RowKind { Keypads, Teams };

// How one build runs: on the layout editor (placeholders stay) or on the board window (the
// ranked rows replace them), and whether the slide picture is cut behind the charts.
struct BuildOptions
{
    bool editor = false;
    RowKind rows = RowKind::Keypads;
    bool noBackground = false;
    // The editor's client area starts below its caption: its chart covers the outer frame.
    bool outerFrame = false;
};

// Fills the board window w: chart 0 covers it and gets two annotation texts per row (name
// text of row r is tool 2r, score text tool 2r + 1); team rows also get charts 1 .. N with one
// horizontal bar each. On the board window the ranked rows are written in; then (unless
// noBackground) each chart and the window get the piece of the slide picture behind them.
// Expects a freshly made window (chart 0 without tools, no other charts). Leaves w hidden.
// False when the background was asked for and there was no slide picture to cut it from.
bool BuildQuizChart(charts::ChartWindow &w, const BoardLayout &layout, const QList<BoardRow> &ranked,
    const BuildOptions &options);

// The slide picture behind each chart of w (only chartIndex when oneChart) and behind w itself
// (only that with windowOnly), cut in the picture's own pixels. Without a picture: false (no
// slide show to lay behind the board).
bool BuildQuizChartBackground(charts::ChartWindow &w, bool oneChart, int chartIndex, bool windowOnly);

// Placeholders: "K" and the place; the place, its ordinal suffix and " Team"; the score texts
// around " S" and the place.
QString placeholderName(RowKind rows, int place);
QString placeholderScore(const BoardLayout &layout, int place);
QString ordinalSuffix(int place);

// Window size of the board in pixels as the positions are fractions of it: the outer frame
// for the editor, the window itself otherwise.
QSize boardSize(const QWidget &w, bool outerFrame);
// A length in twips on the screen, in whole pixels.
int twipsToPixels(double twips);

// A chart of the board's windows as they are designed: no title, legend, axes or walls, no
// bevel, and a drag never zooms or scrolls it.
void designBoardChart(chart::TChart &c);

// 0x00BBGGRR of a colour, as the chart's fonts take it.
qint32 oleColour(const QColor &colour);
QColor fromOleColour(qint32 colour);
qint32 toOleColour(const QColor &colour);

}  // namespace tallix::leaderboard
