/*
 * Fills one worksheet with the marks and scores of several quiz rounds, laid out from left to
 * right. A column cursor moves through the votes of a round and then over its two score columns,
 * while running tallies collect the scores per keypad. At the end of a round its tallies are
 * written, added to the totals and cleared. The totals in columns A to C come last, because the
 * number of keypads is known only after the last vote. Two small helpers find the quiz file in a
 * shape's run text and propose a workbook name.
 */
#include "quiz/QuizResultsWorkbook.h"

#include "common/Files.h"
#include "common/Val.h"
#include "platform/workbook/CellRange.h"
#include "platform/workbook/Worksheet.h"
#include "quiz/QuizCommandLine.h"
#include "quiz/QuizSettings.h"
#include "quiz/QuizSetupFile.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace tallix::quiz {

namespace {

using workbook::CellRange;
using workbook::Worksheet;
namespace xl = workbook::xl;

constexpr int kHeaderColour = 49;
constexpr int kBodyColour = 15;
constexpr int kScoreColour = 33;
constexpr int kRightColour = 50;
constexpr workbook::OleColor kWhite = 16777215;
constexpr double kVoteRowHeight = 80.25;
constexpr double kTotalsWidth = 8.86;
constexpr int kFirstRoundColumn = 4;
constexpr int kFirstKeypadRow = 4;
// Keypad rows between two calls of the step.
constexpr int kRowsPerStep = 200;

// How a keypad's answer shows and scores in a vote column.
struct Mark
{
    QString shown;
    bool right = false;
    double weight = 0;
};

// Entry "X" shows as "A" and is never right, while entry "A" or "10" shows as "10" and is right
// when the correct text holds a lower-case "x". Other entries are looked up as text: "2" is right
// for "24" and takes weights[2]. A digit repeated in the correct text still counts once here,
// whereas CorrectAnswerCount counts each occurrence.
Mark markOf(const QString &entry, const QString &correct, const AnswerWeights &weights)
{
    if (entry == QLatin1String("X"))
        return {QStringLiteral("A")};
    if (entry == QLatin1String("A") || entry == QLatin1String("10"))
        return {QStringLiteral("10"), correct.contains(QLatin1Char('x')), weights[10]};
    // An empty answer is no answer, whatever the correct text.
    const bool right = !entry.isEmpty() && correct.contains(entry);
    const qint64 value = roundHalfEven(val(entry));
    // The range check keeps an odd entry from indexing outside the weights; it gets 1 instead.
    const double weight = value >= 0 && value < qint64(weights.size()) ? weights[size_t(value)] : 1.0;
    return {entry, right, weight};
}

// A plain number goes in as a number, anything else as the text it is.
void putEntry(CellRange cell, const QString &text)
{
    // Nine digits at most, so toInt cannot overflow; the expression is static to be compiled once
    // rather than per cell.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (digits.match(text).hasMatch())
        cell.setValue(double(text.toInt()));
    else
        cell.setText(text);
}

void headerBlock(CellRange range, bool bold)
{
    range.Interior().setColorIndex(kHeaderColour);
    range.Font().setColor(kWhite);
    if (bold)
        range.Font().setBold(true);
    range.BorderAround(xl::Continuous, xl::Medium);
}

// Expects raw to be the raw score column, with the weighted one directly to its right. Ten keypads
// fill rows 4 to 13, as bottom is 10 + 4 - 1.
void formatRound(Worksheet &sheet, int first, int lastVote, int raw, int keypads, bool firstRound)
{
    const int weighted = raw + 1;
    const int bottom = keypads + kFirstKeypadRow - 1;
    headerBlock(sheet.Range(sheet.Cells(1, first), sheet.Cells(3, weighted)), false);
    // A round without usable votes has lastVote one left of first, and the range would then reach
    // outside the round.
    if (lastVote >= first) {
        CellRange names = sheet.Range(sheet.Cells(3, first), sheet.Cells(3, lastVote));
        names.setOrientation(90);
        names.Font().setSize(8);
    }
    // Row 3 is shared by all rounds, so its height is set once.
    if (firstRound)
        sheet.Rows(3).setRowHeight(kVoteRowHeight);
    CellRange heads = sheet.Range(sheet.Cells(3, first), sheet.Cells(3, weighted));
    heads.setHorizontalAlignment(xl::Center);
    heads.setWrapText(true);
    if (keypads < 1)
        return;
    CellRange body = sheet.Range(sheet.Cells(kFirstKeypadRow, first), sheet.Cells(bottom, weighted));
    body.Interior().setColorIndex(kBodyColour);
    body.BorderAround(xl::Continuous, xl::Medium);
    body.setHorizontalAlignment(xl::Center);
    // Must follow the body fill, which covers these two columns as well.
    sheet.Range(sheet.Cells(kFirstKeypadRow, raw), sheet.Cells(bottom, weighted)).Interior().setColorIndex(kScoreColour);
    // Dotted lines between the keypads' rows and between the columns, inside the medium frame.
    auto dotted = [](workbook::RangeBorder edge) {
        edge.setLineStyle(xl::Dot);
        edge.setWeight(xl::Thin);
    };
    // Both loops stop short of the last row and the last column, whose outer edges belong to the
    // medium frame.
    for (int row = kFirstKeypadRow; row < bottom; ++row)
        dotted(sheet.Range(sheet.Cells(row, first), sheet.Cells(row, weighted)).Borders(xl::EdgeBottom));
    for (int column = first; column <= raw; ++column)
        dotted(sheet.Range(sheet.Cells(kFirstKeypadRow, column), sheet.Cells(bottom, column)).Borders(xl::EdgeRight));
}

void formatTotals(Worksheet &sheet, int keypads)
{
    CellRange head = sheet.Range(QStringLiteral("A1:C3"));
    headerBlock(head, true);
    head.setWrapText(true);
    head.setHorizontalAlignment(xl::Center);
    sheet.Columns(QStringLiteral("A:C")).setColumnWidth(kTotalsWidth);
    // The heading is still formatted without keypads; below it there would be no rows to address.
    if (keypads < 1)
        return;
    const int bottom = keypads + kFirstKeypadRow - 1;
    CellRange labels = sheet.Range(sheet.Cells(kFirstKeypadRow, 1), sheet.Cells(bottom, 1));
    headerBlock(labels, true);
    labels.setHorizontalAlignment(xl::Center);
    CellRange totals = sheet.Range(sheet.Cells(kFirstKeypadRow, 2), sheet.Cells(bottom, 3));
    totals.Interior().setColorIndex(kScoreColour);
    totals.Font().setBold(true);
    totals.BorderAround(xl::Continuous, xl::Medium);
    totals.setHorizontalAlignment(xl::Center);
}

// The running tallies of the export, index = keypad - 1.
struct Tallies
{
    // The four lists always have the same length, which is why grow tests only one. They never
    // shrink, so a keypad keeps its totals when a later vote has fewer keypads.
    QList<int> roundRaw, totalRaw;
    QList<float> roundWeighted, totalWeighted;

    void grow(int keypads)
    {
        if (keypads <= roundRaw.size())
            return;
        roundRaw.resize(keypads, 0);
        totalRaw.resize(keypads, 0);
        roundWeighted.resize(keypads, 0);
        totalWeighted.resize(keypads, 0);
    }
};

}  // namespace

std::optional<QString> QuizFileOfRunText(const QString &runText)
{
    const qsizetype at = runText.indexOf(QLatin1String(".exe"));
    if (at < 0)
        return std::nullopt;
    // Skips the four characters of ".exe" and one more, a blank or a closing quote: "quiz.exe
    // round1.quz,Display" leaves "round1.quz,Display", whose first field is the file.
    const QString file = ParseCommandLine(runText.mid(at + 5)).QuizFile().trimmed();
    if (file.isEmpty() || !isBareFileName(file))
        return std::nullopt;
    return file;
}

// Hyphens separate the time parts because Windows allows no colon in a file name; year first makes
// the names sort by time.
QString DefaultQuizResultsFileName(const QString &folder, const QDateTime &moment)
{
    return folder + QLatin1Char('/') + moment.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))
        + QStringLiteral(" - Quiz Results.xls");
}

QuizResultsSheet WriteQuizResultsSheet(Worksheet &sheet, const QString &presentationFolder,
    const QList<QuizRound> &rounds, const NamesList &names, const std::function<void()> &step)
{
    // The default step is an empty function, and calling that would throw.
    auto yield = [&] {
        if (step)
            step();
    };
    QuizResultsSheet result;
    Tallies tallies;
    // A first round with two votes uses columns 4 and 5, its scores 6 and 7, and the next round
    // starts at 8.
    int cursor = kFirstRoundColumn;
    const VoteSources sources = VoteSources::load(presentationFolder);
    for (qsizetype r = 0; r < rounds.size(); ++r) {
        yield();
        // Fresh settings per round, so nothing loaded for one round carries over into the next.
        QuizSettings settings;
        LoadQuizSetup(findFileNoCase(presentationFolder, rounds.at(r).quizFile), presentationFolder, settings);
        const int start = cursor;
        sheet.Cells(1, start).setText(QStringLiteral("Round ") + QString::number(r + 1));
        sheet.Cells(2, start).setText(rounds.at(r).quizFile);
        for (const QString &vote : std::as_const(settings.Votes)) {
            yield();
            const QString path = findFileNoCase(presentationFolder, vote.trimmed());
            // Skipping comes before the cursor moves, so an unusable vote leaves no empty column.
            if (!isBareFileName(vote) || !fileExists(path))
                continue;
            sheet.Cells(3, cursor).setText(vote);
            const QString correct = GetCorrectAnswer(path);
            const AnswerWeights weights = LoadQuestionWeightings(path);
            // Splitting an empty text still gives one piece, so there is always one to remove; a
            // vote without answers keeps its column but adds no keypads.
            QStringList entries = sources.responses(path).answers.split(QLatin1Char(';'));
            entries.removeLast();  // the text after the last ";" is no keypad
            result.keypadCount = std::max(result.keypadCount, int(entries.size()));
            tallies.grow(result.keypadCount);
            for (qsizetype j = 0; j < entries.size(); ++j) {
                if (j % kRowsPerStep == 0)
                    yield();
                const Mark mark = markOf(entries.at(j), correct, weights);
                CellRange cell = sheet.Cells(int(j) + kFirstKeypadRow, cursor);
                if (!mark.right) {
                    putEntry(cell, mark.shown);
                    continue;
                }
                cell.Font().setBold(true);
                cell.Font().setColorIndex(kRightColour);
                // With the weight in brackets the cell holds text, no longer a number.
                if (mark.weight > 1)
                    cell.setText(mark.shown + QStringLiteral(" (") + doubleText(mark.weight) + QLatin1Char(')'));
                else
                    putEntry(cell, mark.shown);
                tallies.roundRaw[j] += 1;
                tallies.roundWeighted[j] += float(mark.weight);
            }
            ++cursor;
        }
        const int lastVote = cursor - 1;
        sheet.Cells(3, cursor).setText(QStringLiteral("Raw Score"));
        sheet.Cells(3, cursor + 1).setText(QStringLiteral("Weighted Score"));
        // Runs over the most keypads seen so far, so those missing from this round get a 0.
        for (int j = 0; j < result.keypadCount; ++j) {
            if (j % kRowsPerStep == 0)
                yield();
            sheet.Cells(j + kFirstKeypadRow, cursor).setValue(double(tallies.roundRaw[j]));
            sheet.Cells(j + kFirstKeypadRow, cursor + 1).setValue(double(tallies.roundWeighted[j]));
            tallies.totalRaw[j] += tallies.roundRaw[j];
            tallies.totalWeighted[j] += tallies.roundWeighted[j];
            tallies.roundRaw[j] = 0;
            tallies.roundWeighted[j] = 0;
        }
        formatRound(sheet, start, lastVote, cursor, result.keypadCount, r == 0);
        result.lastColumn = cursor + 1;
        cursor += 2;
    }
    yield();
    sheet.Cells(3, 1).setText(QStringLiteral("Keypad / Name"));
    for (int j = 0; j < result.keypadCount; ++j) {
        if (j % kRowsPerStep == 0)
            yield();
        sheet.Cells(j + kFirstKeypadRow, 1).setText(KeypadToName(names, j + 1));
        sheet.Cells(j + kFirstKeypadRow, 2).setValue(double(tallies.totalRaw[j]));
        sheet.Cells(j + kFirstKeypadRow, 3).setValue(double(tallies.totalWeighted[j]));
    }
    sheet.Cells(1, 2).setText(QStringLiteral("Totals:"));
    sheet.Cells(3, 2).setText(QStringLiteral("Raw Score"));
    sheet.Cells(3, 3).setText(QStringLiteral("Weighted Score"));
    formatTotals(sheet, result.keypadCount);
    return result;
}

}  // namespace tallix::quiz
