#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tallix::quiz {

// The leader board's place as fractions of the slide-show window. Top and left both -1: bottom
// centre; both -2: centred. A width or height of 0 keeps the window's own size.
struct DisplayArea
{
    float Width = 0;
    float Height = 0;
    float Left = 0;
    float Top = 0;
};

// A text's place as fractions of the leader-board window; -1 leaves it to the board.
struct TextPlace
{
    double x = -1;
    double y = -1;
};

// Where one place's label and score stand on the leader board.
struct RowTextPositions
{
    TextPlace label;
    TextPlace score;
};

// Size of a per-place chart in twips.
struct RowSize
{
    double width = 3000;
    double height = 600;
};

// The individual quiz: its votes and the look of its leader board. Start values are the ones the
// program sets before any set-up file is read.
struct QuizSettings
{
    // The quiz votes in list order: vote file names in the presentation folder.
    QStringList Votes;

    qint16 KeypadsShown = 5;
    qint16 KeypadsStartFrom = 0;  // below 1 reads as 1
    DisplayArea Area;  // the only display-area record that is used
    QList<RowTextPositions> RowTextLayout;  // one per place shown
    QList<RowSize> RowChartSize;  // never stored
    qint16 ReservedA = 20;
    qint16 ReservedB = 20;
    qint32 BoardTextColour = 0;  // 0x00BBGGRR
    QString BoardFontName = QStringLiteral("Arial");
    std::optional<bool> BoardFontBold;  // absent until the layout editor sets the font
    bool BoardFontItalic = false;
    qint16 BoardFontSize = 24;
    bool BoardFontUnderline = false;
    bool BoardFontStrikethrough = false;
    qint16 ShowScores = 1;
    qint16 ShowParticipantLabels = 0;
    qint16 OnFinish = 1;  // 0 back to the presentation, 1 and on to the next slide
    bool AutoStart = true;
    qint16 UseWeightings = 0;
    bool ShowNumberOfMaxScorers = false;
    bool ShowOnlyMaxScorers = false;
    std::array<QString, 2> TextToAdd;  // before and after each score
};

// Sizes the per-place layout for KeypadsShown places. Places that remain keep their positions
// and chart sizes; new places are left to the board (-1) with the standard chart size.
void ResetQuizLayoutArrays(QuizSettings &settings);

}  // namespace tallix::quiz
