/*
 * Builds a workbook with a copy of the list's grid on "Summary" and, when wanted, the keypad
 * answers of each exported item on "Keypads", then saves it. Votes are read twice: first to find
 * which keypads answered at all, then to fill the blocks, so that all blocks share one set of
 * columns. Each load refills the one vote held by the workshop, so its answers have to be used
 * before the next load. Progress is reported against a total worked out beforehand from the items
 * and assessments.
 */
#include "rirare/dataio/MeetingWorkbook.h"

#include "common/Prompt.h"
#include "rirare/dataio/PrintReport.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MatrixTitle.h"

#include <QFileInfo>
#include <QHash>

#include <array>
#include <set>
#include <utility>

namespace tallix::rirare {

namespace {

using workbook::CellRange;
using workbook::Worksheet;
namespace xl = workbook::xl;

// Fills the ID cell of an item selected for voting in gridCopyOf.
constexpr qint32 kGreen = 0x00FF00;

void applyFont(CellRange cell, const FontSpec &font)
{
    // Bold is set either way; an empty name or a size of 0 or less leaves the cell's own font name
    // or size.
    cell.Font().setBold(font.bold);
    if (!font.name.isEmpty())
        cell.Font().setName(font.name);
    if (font.size > 0)
        cell.Font().setSize(font.size);
}

// Titles standing on their end over their columns, as the grid's result columns.
void formatColumnTitles(CellRange titles)
{
    titles.setHorizontalAlignment(xl::Center);
    titles.setVerticalAlignment(xl::Bottom);
    titles.setWrapText(true);
    titles.setOrientation(90);
    titles.setRowHeight(100);
    titles.EntireColumn().AutoFit();
}

// The extra columns of the summary, in their order: the option chosen, its title and an item's value.
struct ExtraColumn
{
    QString title;
    std::function<QString(qsizetype)> value;
};

// The order of the appends is the order of the columns. The functions refer to process rather than
// hold a copy, so the list must not outlive it.
QList<ExtraColumn> extraColumns(const RirareProcess &process, const MeetingExportChoices &choices)
{
    QList<ExtraColumn> columns;
    // The stated return type keeps this a reference; a deduced one would copy the whole item for
    // every cell.
    const auto item = [&process](qsizetype i) -> const RiskItem & { return process.items[i]; };
    if (choices.notes)
        columns.append({boxCaption(process, 2), [item](qsizetype i) { return item(i).notes; }});
    for (int box = 3; box <= 6; ++box)
        if (choices.boxes[size_t(box - 3)])
            columns.append({boxCaption(process, box), [item, box](qsizetype i) { return itemBoxText(item(i), box); }});
    if (choices.owners)
        columns.append({ownerListName(process), [item](qsizetype i) { return item(i).owners.join(QLatin1Char(',')); }});
    if (choices.sublist)
        columns.append(
            {sublistName(process), [item](qsizetype i) { return item(i).rootCauses.join(QLatin1Char(',')); }});
    if (choices.category)
        columns.append({QStringLiteral("Category"), [&process](qsizetype i) { return itemCategories(process, i); }});
    return columns;
}

QString keypadTitle(const VoteData &vote, int keypadIndex)
{
    // The index counts from 0 and the shown number from 1, so index 4 without a name, or with a
    // blank one, is titled "Keypad 5".
    if (keypadIndex < vote.keypadNames.size() && !vote.keypadNames[keypadIndex].Name.trimmed().isEmpty())
        return vote.keypadNames[keypadIndex].Name;
    return QStringLiteral("Keypad %1").arg(keypadIndex + 1);
}

// Writes the summary's information rows and list title; the row the grid copy starts in.
int writeHead(Worksheet &sheet, const RirareProcess &process, const MeetingExportChoices &choices, const GridCopy &grid)
{
    int row = 1;
    const QList<std::pair<QString, QString>> fields{{QStringLiteral("Organisation Name:"), choices.organisation},
        {QStringLiteral("Meeting Name:"), choices.meeting}, {QStringLiteral("Venue:"), choices.venue},
        {QStringLiteral("Date of event:"), choices.date}, {QStringLiteral("Topic of meeting:"), choices.topic}};
    for (const auto &[label, text] : fields)
        if (!text.isEmpty())
            sheet.Cells(row++, 1).setText(label + text);
    if (!process.listTitle.isEmpty()) {
        if (row > 1)
            ++row;
        CellRange title = sheet.Cells(row++, 1);
        title.setText(expandLookUps(process, process.listTitle));
        applyFont(title, grid.titleFont);
        ++row;
    }
    return row;
}

// The summary sheet's copy of the list's grid from row start, with the chosen extra columns.
void writeSummaryGrid(Worksheet &summary, int start, const RirareProcess &process, const MeetingExportChoices &choices,
    const GridCopy &grid)
{
    const int rows = int(grid.texts.size());
    int columns = 0;
    // Rows may differ in length; the longest decides where the extra columns begin.
    for (const QStringList &row : grid.texts)
        columns = std::max(columns, int(row.size()));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid.texts[r].size(); ++c) {
            CellRange cell = summary.Cells(start + r, 1 + c);
            cell.setValue(grid.texts[r][c]);
            // A colour of 0 means no fill, so the cell is left as it is.
            if (grid.colour(r, c) > 0)
                cell.Interior().setColor(grid.colour(r, c));
        }
    if (rows > 0) {
        // Columns from the fourth on have their titles turned. The three-column grid of gridCopyOf
        // has none, and the range would run backwards without this test.
        if (columns >= 4)
            formatColumnTitles(summary.Range(summary.Cells(start, 4), summary.Cells(start, columns)));
        if (columns >= 3) {
            // Wrapping and width are set before the rows are fitted, because the height a text
            // needs depends on both.
            CellRange texts = summary.Range(summary.Cells(start, 3), summary.Cells(start + rows - 1, 3));
            texts.setWrapText(true);
            texts.setColumnWidth(40);
            texts.Rows().AutoFit();
        }
        summary.Range(summary.Cells(start, 1), summary.Cells(start + rows - 1, 2)).setColumnWidth(4);
    }

    const QList<ExtraColumn> extra = extraColumns(process, choices);
    // One column stays empty between the grid and the extra columns: after a grid of 3 columns,
    // two extras stand in columns 5 and 6.
    for (int e = 0; e < extra.size(); ++e)
        summary.Cells(start, columns + 2 + e).setText(extra[e].title);
    if (!extra.isEmpty())
        formatColumnTitles(summary.Range(summary.Cells(start, columns + 2), summary.Cells(start, columns + 1 + int(extra.size()))));
    // Row 0 holds the titles. Rows are matched to items by the ID in their first column, not by
    // position, so the grid may be in another order than the item list. The first row whose ID
    // belongs to no item ends the loop, and the rows from there on get no extra values.
    for (int r = 1; r < rows; ++r) {
        const QString id = grid.texts[r].value(0);
        const auto found = std::find_if(process.items.begin(), process.items.end(),
            [&id](const RiskItem &item) { return item.identifierLetter == id; });
        if (found == process.items.end())
            break;
        const qsizetype index = found - process.items.begin();
        for (int e = 0; e < extra.size(); ++e) {
            const QString text = extra[e].value(index);
            // A text of "None" leaves the cell empty, just as an empty text does.
            if (!text.isEmpty() && text != QLatin1String("None"))
                summary.Cells(start + r, columns + 2 + e).setText(text);
        }
    }
    summary.Range(QStringLiteral("A1")).Select();
    summary.setName(QStringLiteral("Summary"));
}

}  // namespace

// Texts and colours are filled side by side, one row each, so that a row and column mean the same
// cell in both. The title row comes first, which is why items start at grid row 1. The Info column
// stays empty.
GridCopy gridCopyOf(const RirareProcess &process)
{
    GridCopy grid;
    grid.texts << QStringList{QStringLiteral("ID"), QStringLiteral("Info"), QStringLiteral("Item Text")};
    grid.colours << QList<qint32>(3, 0);
    for (const RiskItem &item : process.items) {
        grid.texts << QStringList{item.identifierLetter, QString(), expandLookUps(process, item.text)};
        grid.colours << QList<qint32>{item.selectedForVoting ? kGreen : 0, 0, 0};
    }
    grid.gridFont = process.listGridFont;
    grid.titleFont = process.listTitleFont;
    return grid;
}

std::unique_ptr<workbook::Workbook> meetingWorkbook(Workshop &workshop, const MeetingExportChoices &choices,
    const GridCopy &grid, const ExportProgress &progress, KeypadRows keypadRows)
{
    const RirareProcess &process = workshop.process;
    const VoteData &vote = workshop.vote;
    auto book = workbook::Workbook::Add();
    Worksheet &summary = *book->Worksheets(1);
    const int start = writeHead(summary, process, choices, grid);

    QList<int> assessments;
    for (int a = 0; a < 9; ++a)
        if (choices.assessments[size_t(a)])
            assessments << a;
    // The total has one step per voting item, one per voting item and assessment, one per exported
    // item, and 5 more. With 4 voting items, 3 assessments and 2 exported items it is 4 + 12 + 2 +
    // 5 = 23.
    const int voting = int(std::count_if(
        process.items.begin(), process.items.end(), [](const RiskItem &item) { return item.selectedForVoting; }));
    int exported = 0;
    for (qsizetype i = 0; i < process.items.size(); ++i)
        exported += choices.itemChosen(i) ? 1 : 0;
    // The blocks of "Keypads" count in too, so the bar never runs past its end.
    const int maximum = voting + voting * int(assessments.size()) + 5 + exported;
    int value = 1;
    // Keeps the value reached, so that a later call can ask for one step more, and caps it at the
    // total.
    const auto report = [&](int v) {
        value = std::min(v, maximum);
        if (progress)
            progress(value, maximum);
    };
    report(1);

    const bool keypads = !choices.excludeKeypads;
    std::vector<int> answering;  // keypads (from 0) with an answer, in order
    std::vector<bool> answered;
    // The live answers of a vote; empty when not found. One pass over votes.rec: the file is
    // read and each line parsed once, and the blocks of "Keypads" take the answers the count of
    // the answering keypads saw.
    const VotesPass pass(workshop.vote);
    // Lives outside the lambda because load returns a reference to it when a vote is not found.
    const QList<qint16> none;
    // The reference points into the workshop's current vote, so the next call changes what an
    // earlier result shows.
    const auto load = [&](qsizetype i, int a) -> const QList<qint16> & {
        return loadVoteResult(workshop, voteName(process, i, a + 1)) ? vote.liveVotes : none;
    };
    if (keypads) {
        for (qsizetype i = 0; i < process.items.size(); ++i) {
            if (!process.items[i].selectedForVoting)
                continue;
            for (int a : assessments) {
                const QList<qint16> &live = load(i, a);
                if (live.isEmpty())
                    continue;
                // Bounded by both counts, since the list of answers may be shorter or longer than
                // the number of keypads.
                for (int n = 0; n < vote.keypadCount && n < live.size(); ++n) {
                    const qint16 v = live[n];
                    // An abstention (-2) counts as an answer, as do 0 to 10; -1 and other values
                    // do not, so a keypad that never answered gets no column.
                    if (v == -2 || (v >= 0 && v <= 10)) {
                        if (size_t(n) >= answered.size())
                            answered.resize(size_t(n) + 1, false);
                        answered[size_t(n)] = true;
                    }
                }
            }
        }
        // Turns the marks into positions in rising order: marks for the first and third keypad
        // give 0 and 2, and thus two columns.
        for (size_t n = 0; n < answered.size(); ++n)
            if (answered[n])
                answering.push_back(int(n));
    }
    report(5);

    writeSummaryGrid(summary, start, process, choices, grid);

    if (keypads) {
        // The keypad titles of every block, made once.
        QStringList titles;
        titles.reserve(qsizetype(answering.size()));
        for (int n : answering)
            titles << keypadTitle(vote, n);
        // Sheets are counted from 1. A second sheet is used if the book has one, otherwise it is
        // added.
        Worksheet &sheet = book->SheetCount() >= 2 ? *book->Worksheets(2) : book->AddWorksheet();
        sheet.setName(QStringLiteral("Keypads"));
        sheet.Activate();
        // Each block takes a title row, a heading row, one row per assessment and an empty row.
        // With 3 assessments and top at 1, the title is in row 1, the headings in 2, the
        // assessments in 3 to 5, and the next block starts at 7.
        int top = 1;
        for (qsizetype i = 0; i < process.items.size(); ++i) {
            if (!choices.itemChosen(i))
                continue;
            report(value + 1);
            const RiskItem &item = process.items[i];
            CellRange title = sheet.Cells(top, 1);
            title.setText((choices.identifier ? item.identifierLetter + QStringLiteral(": ") : QString())
                + expandLookUps(process, item.text));
            applyFont(title, grid.gridFont);
            sheet.Cells(top + 1, 2).setText(QStringLiteral("Average"));
            int column = 3;
            for (const QString &keypadTitle : std::as_const(titles))
                sheet.Cells(top + 1, column++).setText(keypadTitle);
            // Covers "Average" and the keypad titles; with no answering keypad it is the "Average"
            // cell alone.
            CellRange header = sheet.Range(sheet.Cells(top + 1, 2), sheet.Cells(top + 1, std::max(2, column - 1)));
            header.setWrapText(true);
            header.setColumnWidth(20);
            header.setRowHeight(20);
            header.setHorizontalAlignment(xl::Center);
            header.setVerticalAlignment(xl::Bottom);
            int row = top + 2;
            for (int a : assessments) {
                sheet.Cells(row, 1).setText(expandLookUps(process, process.assessmentNames[size_t(a)]).trimmed());
                CellRange average = sheet.Cells(row, 2);
                // The cell holds the full number, and only its display is cut to two decimals.
                average.setNumberFormat(QStringLiteral("0.00"));
                average.setValue(double(item.savedAverage[size_t(a)]));
                const QList<qint16> &live = load(i, a);
                // The fill of each answer option 1..10 on this assessment's voting screen.
                std::array<quint32, 11> fills{};
                // Indexed by the answer itself, so entry 0 stays unused while the screen's colours
                // start at 0 for answer 1. They are looked up once per row rather than once per
                // cell.
                if (choices.useGraphColours && !live.isEmpty())
                    for (int v = 1; v <= 10; ++v) {
                        workbook::CellFormat fill;
                        // The mask keeps the lower 24 bits, the three colour bytes.
                        fill.fill = process.screens[size_t(a)].optionColours[size_t(v - 1)] & 0xffffff;
                        fills[size_t(v)] = book->formats().indexOf(fill);
                    }
                if (!live.isEmpty()) {
                    int c = 3;
                    // Cell by cell through the sheet's model: a block holds up to a keypad per column.
                    const QString abstained = QStringLiteral("A");
                    for (int n : answering) {
                        const qint16 v = n < live.size() ? live[n] : qint16(-1);
                        // The column moves on before the answer is tested, so a keypad without an
                        // answer leaves its cell empty and the next ones stay under their titles.
                        const int column = c++;
                        if (v != -2 && (v < 0 || v > 10))
                            continue;
                        workbook::Cell &cell = sheet.cellFor(row, column);
                        // "A" means abstained on this sheet, whereas the comma-separated file
                        // writes "X" for that and uses "A" for the value 10. Here 10 is written as
                        // a number.
                        cell.value = v == -2 ? QVariant(abstained) : QVariant(double(v));
                        // New cells: no row or column of this sheet carries a format.
                        if (v >= 1 && fills[size_t(v)] != 0)
                            cell.style = fills[size_t(v)];
                    }
                }
                ++row;
            }
            // All rows above the new top belong to finished blocks, and later blocks write only
            // from top downwards, so those rows can be written out.
            top = row + 1;
            // Should the scratch file fail, the rows stay held and are saved with the rest.
            if (keypadRows == KeypadRows::WrittenOut)
                sheet.writeOutRowsBefore(top);
        }
        sheet.Columns(1).AutoFit();
        sheet.Columns(2).AutoFit();
        sheet.Range(QStringLiteral("A1")).Select();
    }
    // "Keypads" was made active while it was filled; this puts the summary in front again.
    book->Worksheets(1)->Activate();
    report(maximum);
    return book;
}

ExportEnd exportMeetingWorkbook(Workshop &workshop, const MeetingExportChoices &choices, const GridCopy &grid,
    const QString &path, const ExportProgress &progress)
{
    // Asked before the workbook is built, so declining costs neither time nor a pass over the
    // votes.
    if (!mayReplaceTarget(path))
        return ExportEnd::Declined;
    const std::unique_ptr<workbook::Workbook> book
        = meetingWorkbook(workshop, choices, grid, progress, KeypadRows::WrittenOut);
    // Success is told by the return value alone; unlike exportMeetingCsv, no message is shown
    // here.
    if (book->SaveAs(path))
        return ExportEnd::Written;
    QString text;
    switch (book->LastErrorKind()) {
    case workbook::WorkbookError::PermissionDenied:
    case workbook::WorkbookError::NotFound:
        text = QStringLiteral("File is read only or you do not have permissions in this folder\r\n"
                              "Please choose a different location or filename");
        break;
    // Every other kind of error gets the wording for a file that is open elsewhere.
    default:
        text = QStringLiteral("File is already open, can not replace.\r\nPlease close or choose a different name");
        break;
    }
    prompt().msgBox(text, Msg::OkOnly | Msg::Critical, kMatrixTitle);
    return ExportEnd::Failed;
}

}  // namespace tallix::rirare
