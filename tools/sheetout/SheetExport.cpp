/*
 * Builds a workbook of two sheets from the bytes of a results file: one with a column of answers
 * per vote, one with a row per vote counting the answers 0 to 10. BuildResultsWorkbook first takes
 * the statistics of each answers field for the heading rows, then draws the answers themselves
 * from one ResponseCells reader per vote, a sheet row at a time. Rows are therefore formatted
 * singly and finished before they may be written out. An answers field has two forms, entries
 * parted by ";" or one character per keypad, and the statistics and the readers must tell them
 * apart alike.
 */
#include "tools/sheetout/SheetExport.h"

#include "common/Files.h"
#include "common/Val.h"
#include "formats/VotesRec.h"
#include "platform/system/Paths.h"
#include "platform/workbook/Workbook.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tallix::sheetout {

namespace xl = workbook::xl;

namespace {

namespace palette {
constexpr int DarkTeal = 49;
constexpr int SkyBlue = 33;
constexpr int Grey = 15;
}  // namespace palette
constexpr workbook::OleColor kWhite = workbook::rgb(255, 255, 255);

// The order is the layout: label i stands in row i + 1, and BuildResultsWorkbook fills rows 1 to 9
// by number. "Keypad:" in row 10 heads the keypad numbers, which start in row 11.
const QStringList kLabels{QStringLiteral("Vote Name"), QStringLiteral("Vote Time"), QStringLiteral("Vote Date"),
    QStringLiteral("Vote Range"), QStringLiteral("Number of Keypads"), QStringLiteral("Number of Responses"),
    QStringLiteral("Number of Abstains"), QStringLiteral("Mean (Average)"), QStringLiteral("Standard Deviation"),
    QStringLiteral("Keypad:")};

void countValue(VoteResponses &r, double value)
{
    // Half goes to the even neighbour: 2.5 counts as 2, 3.5 as 4. A value outside 0 to 10 has no
    // slot and is left out of the distribution, though the callers still take it into the mean.
    const qint64 v = roundHalfEven(value);
    if (v >= 0 && v <= 10)
        ++r.distribution[size_t(v)];
}

// The deviation divides by n, not n - 1, and n must be above zero; both callers check that first.
// They also pass the unrounded mean they took the squares from, so rounding happens only here.
void finish(VoteResponses &r, double mean, float squares, int n)
{
    r.computed = true;
    r.mean = roundTo3(mean);
    r.deviation = roundTo3(std::sqrt(double(squares) / double(n)));
}

VoteResponses readSeparated(const QString &field)
{
    // "3;A;X;-;5" gives four counted answers, one of them an abstain. The mean is (3 + 10 + 5) / 3
    // = 6, the squares add up to 26, and the deviation is 2.944.
    VoteResponses r;
    QStringList elements = field.split(QLatin1Char(';'));
    double sum = 0;
    for (QString &e : elements) {
        // Rewritten in the list itself, so that the second pass over the elements reads 10 as
        // well.
        if (e == QLatin1String("A"))
            e = QStringLiteral("10");
        // An abstain counts as a response but has no value, so n takes it out again below.
        if (e == QLatin1String("X")) {
            ++r.abstains;
            ++r.counted;
        } else if (!e.isEmpty() && e != QLatin1String("-")) {
            countValue(r, val(e));
            sum += val(e);
            ++r.counted;
        }
    }
    const int n = r.counted - r.abstains;
    if (n > 0) {
        const double mean = sum / n;
        // Kept in single precision: each sum is worked out in double and then narrowed. Another
        // type could change the last digit of the deviation.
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

VoteResponses readCharacters(QStringView field)
{
    // "37A-" gives three answers with the sum 20, so the mean is 6.667 and the deviation 2.867.
    // The "-" is passed over in both passes.
    VoteResponses r;
    double sum = 0;
    for (const QChar c : field) {
        if (c != QLatin1Char('-')) {
            sum += characterValue(c);
            ++r.counted;
        }
    }
    // A field of dashes alone leaves computed unset, and the sheet then shows 0 for mean and
    // deviation.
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

// The statistics of an answers field, without its cells.
VoteResponses statisticsOf(const QString &field)
{
    // One ";" anywhere decides the form: "10" is two answers, 1 and 0, while "10;" is a single
    // answer of 10. ResponseCells makes the same test, and the two must stay alike.
    return field.contains(QLatin1Char(';')) ? readSeparated(field) : readCharacters(field);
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
}

void dotted(workbook::CellRange range, int edge, bool thin)
{
    workbook::RangeBorder border = range.Borders(edge);
    border.setLineStyle(xl::Dot);
    if (thin)
        border.setWeight(xl::Thin);
}

// A shaded block of the keypad sheet, framed by a medium line.
struct Block
{
    // All four bounds are inclusive sheet positions counted from 1.
    int top, bottom, left, right;
    int fill;
    bool whiteBold, centre;
};

// Row row of the block, shaded and framed as the whole block would be.
void shadeRow(workbook::Worksheet &s, const Block &b, int row)
{
    // A row outside the block is passed over, so formatKeypadRow can offer any row to any block.
    if (row < b.top || row > b.bottom || b.left > b.right)
        return;
    const workbook::CellRange cells = s.Range(s.Cells(row, b.left), s.Cells(row, b.right));
    shade(cells, b.fill, b.whiteBold, b.centre);
    // Each row draws its own left and right edge, the first row adds the top and the last the
    // bottom. Taken together the rows give one frame; a block of a single row gets all four edges
    // at once.
    std::vector<int> edges{xl::EdgeLeft, xl::EdgeRight};
    if (row == b.top)
        edges.push_back(xl::EdgeTop);
    if (row == b.bottom)
        edges.push_back(xl::EdgeBottom);
    for (int edge : edges) {
        const workbook::CellRange side = edge == xl::EdgeLeft ? s.Cells(row, b.left)
            : edge == xl::EdgeRight                           ? s.Cells(row, b.right)
                                                              : cells;
        workbook::RangeBorder border = side.Borders(edge);
        border.setLineStyle(xl::Continuous);
        border.setWeight(xl::Medium);
    }
}

// The formats of one row of the keypad sheet: the label column, the vote headings and the grid
// of answers, each block shaded and framed, the answer rows parted by dotted lines.
void formatKeypadRow(workbook::Worksheet &s, int row, int votes, int keypads)
{
    // Column 1 holds the labels, so three votes fill columns 2 to 4. With five keypads the grid
    // runs from row 11 to row 15.
    const int lastColumn = votes + 1;
    const int lastRow = 10 + keypads;
    shadeRow(s, {1, 10, 1, 1, palette::DarkTeal, true, false}, row);
    if (row <= 10)
        s.Cells(row, 1).Font().setItalic(true);
    if (votes > 0) {
        shadeRow(s, {1, 1, 2, lastColumn, palette::DarkTeal, true, true}, row);
        shadeRow(s, {2, 10, 2, lastColumn, palette::SkyBlue, true, true}, row);
    }
    if (keypads > 0) {
        shadeRow(s, {11, lastRow, 1, 1, palette::SkyBlue, true, true}, row);
        if (votes > 0)
            shadeRow(s, {11, lastRow, 2, lastColumn, palette::Grey, false, true}, row);
    }
    // Drawn after the shading, and not on the grid's last row or last column, where a dotted line
    // would replace the medium frame. With three votes, columns 2 and 3 get a dotted right edge
    // and column 4 keeps its frame.
    if (votes > 0 && row >= 11 && row <= lastRow) {
        if (row < lastRow)
            dotted(s.Range(s.Cells(row, 2), s.Cells(row, lastColumn)), xl::EdgeBottom, true);
        for (int column = 2; column <= votes; ++column)
            dotted(s.Cells(row, column), xl::EdgeRight, true);
    }
}

// A block shaded and framed by a medium line.
void shadeBlock(workbook::CellRange range, int fill, bool whiteBold, bool centre)
{
    shade(range, fill, whiteBold, centre);
    range.BorderAround(xl::Continuous, xl::Medium);
}

void formatQuestionSheet(workbook::Worksheet &s, int votes)
{
    // Twelve columns: the vote's name in A and the counts of the answers 0 to 10 in B to L.
    shadeBlock(s.Range(QStringLiteral("A1:L1")), palette::DarkTeal, true, true);
    if (votes < 1)
        return;
    shadeBlock(s.Range(s.Cells(2, 1), s.Cells(votes + 1, 1)), palette::DarkTeal, true, false);
    shadeBlock(s.Range(s.Cells(2, 2), s.Cells(votes + 1, 12)), palette::SkyBlue, false, true);
    // Column 12 and the last row are spared so that their outer frame stays.
    for (int column = 2; column <= 11; ++column)
        dotted(s.Range(s.Cells(2, column), s.Cells(votes + 1, column)), xl::EdgeRight, false);
    for (int row = 2; row <= votes; ++row)
        dotted(s.Range(s.Cells(row, 2), s.Cells(row, 12)), xl::EdgeBottom, false);
    s.Columns(1).AutoFit();
}

}  // namespace

double roundTo3(double value)
{
    // 2.9439 becomes 2943.9, is rounded to 2944 and gives 2.944.
    return double(roundHalfEven(value * 1000.0)) / 1000.0;
}

VoteResponses ReadResponses(const QString &field)
{
    // Statistics and cells together; BuildResultsWorkbook takes them separately so that it need
    // not hold the cells of all votes at once.
    VoteResponses r = statisticsOf(field);
    ResponseCells cells(field);
    while (const std::optional<QString> cell = cells.next())
        r.cells << *cell;
    return r;
}

// The form is tested on m_field because field has been moved from by then. Members are initialised
// in the order of their declaration, so m_field has to be declared before m_separated.
ResponseCells::ResponseCells(QString field)
    : m_field(std::move(field))
    , m_separated(m_field.contains(QLatin1Char(';')))
{ }

std::optional<QString> ResponseCells::next()
{
    if (!m_separated) {
        if (m_position >= m_field.size())
            return std::nullopt;
        return QString(m_field.at(m_position++));
    }
    // Needed as a mark of its own: after the last entry m_position is back at 0, and the field
    // would be read again from the start.
    if (m_done)
        return std::nullopt;
    // An empty entry is still a cell, and only an empty optional means the end: "3;;X" gives "3",
    // an empty text and "A", and then nothing more.
    const qsizetype end = m_field.indexOf(QLatin1Char(';'), m_position);
    const QString entry = m_field.mid(m_position, end < 0 ? -1 : end - m_position);
    m_done = end < 0;
    m_position = end + 1;
    if (entry == QLatin1String("A"))
        return QStringLiteral("10");
    if (entry == QLatin1String("X"))
        return QStringLiteral("A");
    return entry;
}

bool HoldsResults(QByteArrayView results)
{
    const QList<formats::RunEntry> lines = formats::ListRuns(results);
    // toLongLong returns 0 for text that is no number, so the sign alone does not decide. The
    // comparison must stay left of ok, since it is the call that sets ok.
    const auto whole = [](const QString &field) {
        bool ok = false;
        return field.trimmed().toLongLong(&ok) >= 0 && ok;
    };
    // Results without lines pass, and otherwise one well-formed line is enough.
    return lines.isEmpty() || std::any_of(lines.begin(), lines.end(), [&](const formats::RunEntry &line) {
        return line.FieldCount >= 4 && !line.VoteName.trimmed().isEmpty() && whole(line.AnswerCount)
            && whole(line.KeypadCount);
    });
}

QString WorkbookPathFor(const QString &resultsPath)
{
    // "run.REC" becomes "run.xls", while a name with another ending keeps it: "run.dat" becomes
    // "run.dat.xls".
    if (resultsPath.endsWith(QLatin1String(".rec"), Qt::CaseInsensitive))
        return resultsPath.left(resultsPath.size() - 4) + QStringLiteral(".xls");
    return resultsPath + QStringLiteral(".xls");
}

std::unique_ptr<workbook::Workbook> BuildResultsWorkbook(
    QByteArrayView results, const std::function<void()> &yield, workbook::RowKeeping rows)
{
    const QList<formats::RunEntry> lines = formats::ListRuns(results);
    // The largest keypad count of all lines sets the height of the grid, those skipped further
    // down as ".MTX" included.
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

    // The headings of each vote's column and its row of the second sheet; its answers wait for
    // their keypad rows.
    std::vector<ResponseCells> answers;
    int votes = 0;
    bool firstLine = true;
    for (const formats::RunEntry &line : lines) {
        if (yield)
            yield();
        // Skipped before votes is raised, so a skipped line leaves no gap among the columns or
        // rows.
        if (line.VoteName.toUpper().contains(QLatin1String(".MTX")))
            continue;
        if (firstLine) {
            for (int v = 0; v <= 10; ++v)
                second.Cells(1, v + 2).setValue(double(v));
            firstLine = false;
        }
        // The vote's number gives both places: the first vote goes to column 2 of the first sheet
        // and to row 2 of the second.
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

        // EntriesFrom and EntriesLength are positions within these same bytes, so results must be
        // the view that ListRuns was given.
        const QString field = decodeText(results.sliced(line.EntriesFrom, line.EntriesLength).toByteArray());
        const VoteResponses r = statisticsOf(field);
        // Readers are added in the order of the votes, so the one at index v belongs to column v +
        // 2.
        answers.emplace_back(field);
        first.Cells(6, c).setValue(double(r.counted));
        first.Cells(7, c).setValue(double(r.abstains));
        first.Cells(8, c).setValue(r.computed ? r.mean : 0.0);
        first.Cells(9, c).setValue(r.computed ? r.deviation : 0.0);

        second.Cells(votes + 1, 1).setText(name);
        for (int v = 0; v <= 10; ++v)
            second.Cells(votes + 1, v + 2).setValue(double(r.distribution[size_t(v)]));
    }

    const int keypadRows = int(std::max<qint64>(keypads, 0));
    const bool writeOut = rows == workbook::RowKeeping::WrittenOut;
    // The heading rows are complete and formatted before writeOutRowsBefore(11) lets them go.
    for (int row = 1; row <= 10; ++row)
        formatKeypadRow(first, row, votes, keypadRows);
    // Should the scratch file fail, the rows stay held and are saved with the rest.
    if (writeOut)
        first.writeOutRowsBefore(11);
    // A field of more answers than the widest keypad count still shows them all, below the grid.
    for (int row = 11; row <= workbook::kMaxRows; ++row) {
        const bool inGrid = row <= 10 + keypadRows;
        bool answered = false;
        // Each reader is asked once per row, so all of them stay at the same keypad. One that has
        // run out just goes on returning nothing, which lets short and long fields stand side by
        // side.
        for (int v = 0; v < votes; ++v) {
            const std::optional<QString> cell = answers[size_t(v)].next();
            // An empty cell counts as answered too, so a gap in a long field does not end the loop
            // early.
            answered = answered || cell;
            if (cell && !cell->isEmpty())
                first.Cells(row, v + 2).setText(*cell);
        }
        // Rows of the grid are made even without answers. With five keypads and a field of seven
        // answers, rows 11 to 17 are filled, the last two without a keypad number, and row 18 ends
        // the loop.
        if (!inGrid && !answered)
            break;
        if (votes > 0 && inGrid)
            first.Cells(row, 1).setValue(double(row - 10));
        // Has to come before the row is written out below; past the grid it draws nothing.
        formatKeypadRow(first, row, votes, keypadRows);
        if (yield)
            yield();
        if (writeOut)
            first.writeOutRowsBefore(row + 1);
    }
    // The widths are fitted last, when the texts of all rows have been set.
    first.Cells().Columns().AutoFit();
    first.Cells(1, 1).Select();
    formatQuestionSheet(second, votes);
    first.setName(QStringLiteral("Individual Results"));
    second.setName(QStringLiteral("Results by Question"));
    first.Activate();
    return book;
}

}  // namespace tallix::sheetout
