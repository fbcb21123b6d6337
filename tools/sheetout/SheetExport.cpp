#include "tools/sheetout/SheetExport.h"

#include "common/Files.h"
#include "common/Val.h"
#include "formats/VotesRec.h"
#include "platform/system/Paths.h"
#include "platform/workbook/Workbook.h"

#include <algorithm>
#include <cmath>

namespace tallix::sheetout {

namespace xl = workbook::xl;

namespace {

namespace palette {
constexpr int DarkTeal = 49;
constexpr int SkyBlue = 33;
constexpr int Grey = 15;
}  // namespace palette
constexpr workbook::OleColor kWhite = workbook::rgb(255, 255, 255);

const QStringList kLabels{QStringLiteral("Vote Name"), QStringLiteral("Vote Time"), QStringLiteral("Vote Date"),
    QStringLiteral("Vote Range"), QStringLiteral("Number of Keypads"), QStringLiteral("Number of Responses"),
    QStringLiteral("Number of Abstains"), QStringLiteral("Mean (Average)"), QStringLiteral("Standard Deviation"),
    QStringLiteral("Keypad:")};

void countValue(VoteResponses &r, double value)
{
    const qint64 v = roundHalfEven(value);
    if (v >= 0 && v <= 10)
        ++r.distribution[size_t(v)];
}

void finish(VoteResponses &r, double mean, float squares, int n)
{
    r.computed = true;
    r.mean = roundTo3(mean);
    r.deviation = roundTo3(std::sqrt(double(squares) / double(n)));
}

VoteResponses readSeparated(const QString &field)
{
    VoteResponses r;
    QStringList elements = field.split(QLatin1Char(';'));
    double sum = 0;
    for (QString &e : elements) {
        if (e == QLatin1String("A"))
            e = QStringLiteral("10");
        const bool abstain = e == QLatin1String("X");
        const bool none = e.isEmpty() || e == QLatin1String("-");
        r.cells << (abstain ? QStringLiteral("A") : e);
        if (abstain) {
            ++r.abstains;
            ++r.counted;
        } else if (!none) {
            countValue(r, val(e));
            sum += val(e);
            ++r.counted;
        }
    }
    const int n = r.counted - r.abstains;
    if (n > 0) {
        const double mean = sum / n;
        float squares = 0;
        for (const QString &e : elements)
            if (!e.isEmpty() && e != QLatin1String("-") && e != QLatin1String("X"))
                squares = float(squares + std::pow(val(e) - mean, 2));
        finish(r, mean, squares, n);
    }
    return r;
}

double characterValue(QChar c)
{
    return c == QLatin1Char('A') ? 10 : val(QString(c));
}

VoteResponses readCharacters(const QString &field)
{
    VoteResponses r;
    double sum = 0;
    for (const QChar c : field) {
        r.cells << QString(c);
        if (c != QLatin1Char('-')) {
            sum += characterValue(c);
            ++r.counted;
        }
    }
    if (r.counted > 0) {
        const double mean = sum / r.counted;
        float squares = 0;
        for (const QChar c : field) {
            if (c == QLatin1Char('-'))
                continue;
            squares = float(squares + std::pow(characterValue(c) - mean, 2));
            countValue(r, characterValue(c));
        }
        finish(r, mean, squares, r.counted);
    }
    return r;
}

// The leading number of a count field, rounded half to even.
qint64 wholeNumber(const QString &text)
{
    return roundHalfEven(val(text));
}

void shade(workbook::CellRange range, int fill, bool whiteBold, bool centre)
{
    range.Interior().setColorIndex(fill);
    if (whiteBold) {
        range.Font().setColor(kWhite);
        range.Font().setBold(true);
    }
    if (centre)
        range.setHorizontalAlignment(xl::Center);
    range.BorderAround(xl::Continuous, xl::Medium);
}

void dotted(workbook::CellRange range, int edge, bool thin)
{
    workbook::RangeBorder border = range.Borders(edge);
    border.setLineStyle(xl::Dot);
    if (thin)
        border.setWeight(xl::Thin);
}

void formatKeypadSheet(workbook::Worksheet &s, int votes, int keypads, const std::function<void()> &yield)
{
    const int lastColumn = votes + 1;
    const int lastRow = 10 + keypads;
    shade(s.Range(s.Cells(1, 1), s.Cells(10, 1)), palette::DarkTeal, true, false);
    s.Range(s.Cells(1, 1), s.Cells(10, 1)).Font().setItalic(true);
    if (votes > 0) {
        shade(s.Range(s.Cells(1, 2), s.Cells(1, lastColumn)), palette::DarkTeal, true, true);
        shade(s.Range(s.Cells(2, 2), s.Cells(10, lastColumn)), palette::SkyBlue, true, true);
    }
    if (keypads > 0) {
        shade(s.Range(s.Cells(11, 1), s.Cells(lastRow, 1)), palette::SkyBlue, true, true);
        if (votes > 0)
            shade(s.Range(s.Cells(11, 2), s.Cells(lastRow, lastColumn)), palette::Grey, false, true);
    }
    if (votes > 0) {
        for (int row = 11; row <= lastRow - 1; ++row) {
            dotted(s.Range(s.Cells(row, 2), s.Cells(row, lastColumn)), xl::EdgeBottom, true);
            if (yield)
                yield();
        }
        for (int column = 2; column <= votes && keypads > 0; ++column)
            dotted(s.Range(s.Cells(11, column), s.Cells(lastRow, column)), xl::EdgeRight, true);
    }
    s.Cells().Columns().AutoFit();
    s.Cells(1, 1).Select();
}

void formatQuestionSheet(workbook::Worksheet &s, int votes)
{
    shade(s.Range(QStringLiteral("A1:L1")), palette::DarkTeal, true, true);
    if (votes < 1)
        return;
    shade(s.Range(s.Cells(2, 1), s.Cells(votes + 1, 1)), palette::DarkTeal, true, false);
    shade(s.Range(s.Cells(2, 2), s.Cells(votes + 1, 12)), palette::SkyBlue, false, true);
    for (int column = 2; column <= 11; ++column)
        dotted(s.Range(s.Cells(2, column), s.Cells(votes + 1, column)), xl::EdgeRight, false);
    for (int row = 2; row <= votes; ++row)
        dotted(s.Range(s.Cells(row, 2), s.Cells(row, 12)), xl::EdgeBottom, false);
    s.Columns(1).AutoFit();
}

}  // namespace

double roundTo3(double value)
{
    return double(roundHalfEven(value * 1000.0)) / 1000.0;
}

VoteResponses ReadResponses(const QString &field)
{
    return field.contains(QLatin1Char(';')) ? readSeparated(field) : readCharacters(field);
}

bool HoldsResults(QByteArrayView results)
{
    const QList<formats::RunEntry> lines = formats::ListRuns(results);
    const auto whole = [](const QString &field) {
        bool ok = false;
        return field.trimmed().toLongLong(&ok) >= 0 && ok;
    };
    return lines.isEmpty() || std::any_of(lines.begin(), lines.end(), [&](const formats::RunEntry &line) {
        return line.FieldCount >= 4 && !line.VoteName.trimmed().isEmpty() && whole(line.AnswerCount)
            && whole(line.KeypadCount);
    });
}

QString WorkbookPathFor(const QString &resultsPath)
{
    if (resultsPath.endsWith(QLatin1String(".rec"), Qt::CaseInsensitive))
        return resultsPath.left(resultsPath.size() - 4) + QStringLiteral(".xls");
    return resultsPath + QStringLiteral(".xls");
}

std::unique_ptr<workbook::Workbook> BuildResultsWorkbook(QByteArrayView results, const std::function<void()> &yield)
{
    const QList<formats::RunEntry> lines = formats::ListRuns(results);
    qint64 keypads = lines.isEmpty() ? -1 : 0;
    for (const formats::RunEntry &line : lines)
        keypads = std::max(keypads, wholeNumber(line.KeypadCount));
    keypads = std::min(keypads, kMaxKeypadRows);

    auto book = workbook::Workbook::Add();
    if (book->SheetCount() < 2)
        book->AddWorksheet(1);
    workbook::Worksheet &first = *book->Worksheets(1);
    workbook::Worksheet &second = *book->Worksheets(2);
    first.Rows(1).setRowHeight(77.25);
    first.Cells(1, 1).setVerticalAlignment(xl::Center);
    for (int i = 0; i < kLabels.size(); ++i)
        first.Cells(i + 1, 1).setText(kLabels[i]);

    int votes = 0;
    bool firstLine = true;
    for (const formats::RunEntry &line : lines) {
        if (yield)
            yield();
        if (line.VoteName.toUpper().contains(QLatin1String(".MTX")))
            continue;
        if (firstLine) {
            for (qint64 k = 1; k <= keypads; ++k)
                first.Cells(int(10 + k), 1).setValue(double(k));
            for (int v = 0; v <= 10; ++v)
                second.Cells(1, v + 2).setValue(double(v));
            firstLine = false;
        }
        ++votes;
        const int c = votes + 1;
        const QString name = fileNameOf(slashPath(line.VoteName));
        workbook::CellRange header = first.Cells(1, c);
        header.setText(name);
        header.setOrientation(75);
        header.setWrapText(true);
        first.Cells(2, c).setText(line.Time);
        first.Cells(3, c).setText(line.Date);
        first.Cells(4, c).setValue(double(wholeNumber(line.AnswerCount)));
        first.Cells(5, c).setValue(double(wholeNumber(line.KeypadCount)));

        const QString field = decodeText(results.sliced(line.EntriesFrom, line.EntriesLength).toByteArray());
        const VoteResponses r = ReadResponses(field);
        for (int i = 0; i < r.cells.size(); ++i)
            if (!r.cells[i].isEmpty())
                first.Cells(11 + i, c).setText(r.cells[i]);
        first.Cells(6, c).setValue(double(r.counted));
        first.Cells(7, c).setValue(double(r.abstains));
        first.Cells(8, c).setValue(r.computed ? r.mean : 0.0);
        first.Cells(9, c).setValue(r.computed ? r.deviation : 0.0);

        second.Cells(votes + 1, 1).setText(name);
        for (int v = 0; v <= 10; ++v)
            second.Cells(votes + 1, v + 2).setValue(double(r.distribution[size_t(v)]));
    }

    formatKeypadSheet(first, votes, int(std::max<qint64>(keypads, 0)), yield);
    formatQuestionSheet(second, votes);
    first.setName(QStringLiteral("Individual Results"));
    second.setName(QStringLiteral("Results by Question"));
    first.Activate();
    return book;
}

}  // namespace tallix::sheetout
