#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::columns::import {

// One thing an option item asks of the wizard, in the order the file gives them.
struct ImportAction
{
    enum Kind {
        // Question line.
        VoteFileName,  // text: the name with ".tlx"
        StartFrom,  // number: 0 or 1
        GroupAnswer,  // number: the answer box (0 to 9) whose group is recorded
        TickDisplay,  // number: 0 not shown, 1 on mouse click, 2 automatically
        CountUp,
        CountDown,  // number: seconds ("" when none is written: text empty)
        Sequence,  // number: iterations
        GraphType,  // number: 0 pie, 1 bar, 2 column, 3 donut
        Shape,  // number: 0 2D, 1 3D, 2 cylinder, 3 pyramid
        NumberDisplay,  // number: 0 percentages, 1 numbers, 2 both
        Rate,  // number: the rating scale's high point
        Grow,  // number: the grow speed
        FontColour,  // colour
        FontName,  // text
        FontSize,  // number
        Layout,  // number: 1 or 2
        ChartLeft,  // fraction
        ChartTop,
        ChartWidth,
        ChartHeight,
        // Answer line.
        AnswerGroup,  // text: the group's name
        CorrectAnswer,
        AnswerColour,  // colour
    };
    Kind kind = CountUp;
    int number = 0;
    double fraction = 0;
    QString text;
    qint32 colour = 0;  // red + 256 green + 65536 blue
};

// A line of a question: its text and what its options ask.
struct ImportLine
{
    QString text;
    QString optionText;
    QList<ImportAction> actions;
};

// A question of the file: its question line and every answer line (the preview lists them all;
// the first 11 reach the wizard).
struct ImportQuestion
{
    ImportLine question;
    QList<ImportLine> answers;
    // The block's lines as the file gives them (a "\\n" in a text already a CR): line 0 the
    // question, then the answers; an empty last line left out.
    QStringList lines;
};

struct ImportParse
{
    QList<ImportQuestion> questions;
    // Items that could not be taken (each with its question), and questions dropped for having
    // fewer than two answers or an empty first line.
    QStringList problems;
    int droppedBlocks = 0;
};

// The text after the first "/o:" of a line, empty without one.
QString GetOptionText(const QString &line);

// One line of a question block: its text and what its option items ask; an item that cannot be
// taken is left out and listed in problems, named by where.
ImportLine ParseImportLine(const QString &line, bool question, QStringList &problems, const QString &where);

// The block of one question again, its lines parsed (after one of them was edited); problems
// as for a whole file.
ImportQuestion ParseImportBlock(const QStringList &lines, QStringList &problems, const QString &where);

// An answer line with its colour item set to red, green and blue: an existing "d:" item up to
// the next "," is replaced; otherwise ",d:r;g;b" is added to its options, or "/o:d:r;g;b" to a
// line without options.
QString WithAnswerColour(const QString &line, int red, int green, int blue);

// The byte of a colour at a position (1 red, 2 green, 3 blue); -1 for another position or a
// colour above 16,777,215.
int GetColourComponent(qint64 colour, int position);

// Group names of the answers' "g:" items that would replace a group file: names whose file
// exists in the folder (letter case aside), and names given more than once in the file, also
// where a question's own group list would suggest the same name from an answer's text. Each
// name once, in file order.
QStringList ReplacedGroupNames(const QList<ImportQuestion> &questions, const QString &folder);

// Cuts an import file's text into questions: "\n" (backslash and n) is a line break inside a
// text; lines end with CR LF or LF alone; one empty line separates questions; a question needs
// its question line and two answers.
ImportParse ParseImportText(const QString &text);

// Reads an import file: the name must end in ".txt" and the file must hold something; the
// reason otherwise (and for a file that cannot be read).
struct ImportFileRead
{
    bool ok = false;
    QString error;
    ImportParse parse;
};
ImportFileRead ReadImportFile(const QString &path);

// The graph type (0 pie, 1 bar, 2 column, 3 donut) and shape (0 2D, 1 3D, 2 cylinder, 3 pyramid)
// of a default chart type code, which is the chart kind they make; nothing for another code.
struct ChartTypeButtons
{
    int graph = -1;
    int shape = -1;
};
std::optional<ChartTypeButtons> DefaultChartTypeButtons(int code);

// The message of a file that is refused.
QString UnknownFileMessage();

}  // namespace tallix::columns::import
