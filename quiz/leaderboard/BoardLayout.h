#pragma once

// What the leader board needs of a quiz program: the layout it is drawn with, the ranked rows
// it shows and the program's own actions it calls back. `Quiz` fills these from its QuizSettings,
// `team` from its team settings; the leader board never reaches into either program.
//
// Field names follow QuizSettings where it has the field (RowTextLayout, TextToAdd, BoardFont*,
// BoardTextColour, RowChartSize, ...); team-only fields read as their defaults in `Quiz`.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace tallix::leaderboard {

// A text's left and top as fractions of the board window's outer width and height;
// -1 in either coordinate: not placed (the text stands at its default place).
struct TextPosition
{
    double x = -1;
    double y = -1;
    bool placed() const { return x != -1 && y != -1; }
};

// The two texts of one place: the label (keypad, name or team) and the score.
struct RowTextPositions
{
    TextPosition label;
    TextPosition score;
};

// Place of the board window as fractions of the first slide-show window's outer rectangle.
// All four 0: not set. (top, left) = (-1, -1): bottom centre; (-2, -2): centred.
struct DisplayArea
{
    float width = 0;
    float height = 0;
    float left = 0;
    float top = 0;
    bool isSet() const { return width != 0 || height != 0 || left != 0 || top != 0; }
};

// How scores are shown in a team quiz.
enum class ResultsDisplay { Text = 0, Graph = 1 };
enum class ScoresDisplay { Average = 0, Percentage = 1, Total = 2 };

// The layout view the board builder, the board window and the layout editor read, and the
// layout editor writes back when it closes.
struct BoardLayout
{
    // Rows the board is built with (`Quiz`: ChartRows = KeypadsShown; `team`: TeamsShown).
    int chartRows = 0;
    // Per row; a row past the list's end counts as not placed.
    QList<RowTextPositions> rowTextLayout;

    // Font of every text and of the bar labels.
    QString boardFontName = QStringLiteral("Arial");
    std::optional<bool> boardFontBold;  // absent until the layout editor sets it: not bold
    bool boardFontItalic = false;
    int boardFontSize = 24;  // points
    bool boardFontUnderline = false;
    bool boardFontStrikethrough = false;
    QColor boardTextColour = Qt::black;

    int showScores = 1;  // 0 hides the score texts
    QString textToAdd[2];  // put before (0) and after (1) each score

    DisplayArea displayArea;  // DisplayArea record 0

    // Twips per screen pixel, as the program stored them at start (15 at 96 DPI).
    int screenTwipsPerPixelX = 15;
    int screenTwipsPerPixelY = 15;

    // Team quiz only.
    ResultsDisplay resultsDisplay = ResultsDisplay::Text;
    ScoresDisplay scoresDisplay = ScoresDisplay::Average;
    QColor barColour = Qt::black;  // sample bars in the layout editor
    QList<QSizeF> rowChartSize;  // per row: bar chart width, height in twips (3000 x 600 when missing)

    TextPosition position(int column, int row) const
    {
        if (row < 0 || row >= rowTextLayout.size())
            return {};
        return column == 0 ? rowTextLayout[row].label : rowTextLayout[row].score;
    }
    QSizeF chartSize(int row) const
    {
        return row >= 0 && row < rowChartSize.size() ? rowChartSize[row] : QSizeF(3000, 600);
    }
};

// One ranked row of the board, as the program's scoring produced it. A text left unset keeps
// the builder's placeholder; a row past the list's end keeps both placeholders.
struct BoardRow
{
    std::optional<QString> name;  // keypad number, participant name or team name
    std::optional<QString> score;  // the whole score text, TextToAdd included
    bool nameActive = true;  // false: the name text is not drawn
    bool scoreActive = true;  // false: the score text is not drawn (ShowScores 0 hides it anyway)
    // Team bar boards: one bar per row.
    std::optional<double> barValue;
    QString barLabel;  // the bar's mark text (a percentage) when ScoresDisplay is Percentage
    QColor barColour = Qt::blue;
};

// The program's own actions that the board window and the layout editor call. Each may be left
// empty; the board then only closes itself.
struct BoardHooks
{
    // The presenter left the board. stayOnSlide: Escape, Q, P, Left, Up, Page Up, Backspace
    // (OnFinish becomes 0); otherwise OnFinish stays as it is. EndQuiz: does not return in a
    // running program.
    std::function<void(bool stayOnSlide)> endQuiz;
    // Alt+Q: hand over to the quick question (HandOverToFlashpoll).
    std::function<void()> handOverToFlashpoll;
    // Layout editor closed: the layout as the presenter left it (rowTextLayout for chartRows
    // rows, boardFont*, boardTextColour, displayArea); the program copies it into its settings.
    std::function<void(const BoardLayout &layout)> layoutSaved;
    // Layout editor closed, after the show edit ended: show the set-up form that opened it.
    std::function<void()> showOpener;
};

}  // namespace tallix::leaderboard
