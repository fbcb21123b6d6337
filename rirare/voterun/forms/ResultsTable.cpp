/*
 * Builds the results table of one item and measures it for the frame around it. Each active
 * assessment gets a row with its name in column 0, then the average if wanted, then the answers,
 * which are read from the workshop's vote data after loadVoteResult has run for that row. Headings
 * are filled in as the first row reaches a column, and their longest name decides the height of
 * the heading row. The sizes come last because they depend on the finished texts and the font
 * chosen at the start.
 */
#include "rirare/voterun/forms/ResultsTable.h"

#include "common/Val.h"
#include "common/forms/CellGrid.h"
#include "common/forms/PowerPointWindows.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>
#include <QLocale>

namespace tallix::rirare {
namespace {

// The height of the table's text as a share of the window's.
constexpr double kTextShare = 0.03;

// Rounds to the nearest whole pixel, so a size does not lose a pixel to truncation.
int px(double twips)
{
    return int(std::lround(twips / forms::kTwipsPerPixel));
}

// Black or white, whichever stands out more on the colour (by its relative luminance).
QColor readableOn(const QColor &back)
{
    // Undoes the sRGB gamma of a channel (0 to 1) before the channels are weighted. The limit
    // 0.0525 is 0.05 * 1.05, the two contrasts multiplied out. Mid grey at 0.5 gives l of about
    // 0.214, and 0.264 squared is about 0.070, so black is chosen.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double l
        = 0.2126 * linear(back.redF()) + 0.7152 * linear(back.greenF()) + 0.0722 * linear(back.blueF());
    // Contrast with black (l + 0.05) / 0.05 against white 1.05 / (l + 0.05).
    return (l + 0.05) * (l + 0.05) > 0.0525 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

QSize fillResultsTable(Workshop &workshop, qsizetype itemIndex, forms::CellGrid &grid)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    // The table is read across the room over the show: its text grows with the window it is on.
    const QWidget *over = grid.window();
    QFont font = grid.font();
    // Rounded up: a window 1080 pixels high wants 32.4, so 33. The font is only ever enlarged
    // here; one that is already bigger stays.
    const int wanted = over ? int(std::ceil(over->height() * kTextShare)) : 0;
    if (QFontInfo(font).pixelSize() < wanted) {
        font.setPixelSize(wanted);
        grid.setFont(font);
    }
    grid.clear();
    grid.setWordWrap(true);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.setRows(1);
    grid.setCols(1);
    grid.setFixedCols(0);
    if (process.resultsTableAverage) {
        grid.setCols(2);
        grid.setTextMatrix(0, 1, QStringLiteral("Average"));
    }
    const RiskItem item = spareOr(process.items, itemIndex);
    const QString prefix = QFileInfo(process.processPath).fileName();
    const QString comma(QLatin1Char(','));
    // The commas at both ends let a keypad be found as a whole number: searching for ",1," does
    // not match the 12 in ",12,3,".
    const QString active = comma + vote.activeKeypads.join(comma) + comma;
    // A list of fewer than two active keypads counts as no selection, and every keypad gets a
    // column.
    const bool everyKeypad = vote.activeKeypads.size() < 2;
    qsizetype longest = 0;
    for (int a = 0; a < 9; ++a) {
        if (!process.assessments[size_t(a)].active)
            continue;
        const int r = grid.rows();
        grid.setRows(r + 1);
        grid.setTextMatrix(r, 0, expandLookUps(process, process.assessmentNames[size_t(a)]));
        if (process.resultsTableAverage) {
            QString average = singleText(item.savedAverage[size_t(a)]);
            average.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
            grid.setTextMatrix(r, 1, average);
        }
        if (!process.resultsTableIndividual)
            continue;
        // The stored vote's name joins file name, item number and assessment counted from 1:
        // "risk.mtx", item 12 and a = 2 give "risk.mtx12C3".
        const QString name = prefix + QString::number(item.itemNumber) + QLatin1Char('C') + QString::number(a + 1);
        // Without a stored vote the row keeps its name and average, and its answer cells stay
        // empty.
        if (!loadVoteResult(workshop, name))
            continue;
        const int first = process.resultsTableAverage ? 2 : 1;
        const int columns = everyKeypad ? vote.keypadCount : int(vote.activeKeypads.size());
        if (grid.cols() < first + columns)
            grid.setCols(first + columns);
        int filled = 0;
        for (int k = 1; k <= vote.keypadCount; ++k) {
            if (filled >= grid.cols() - first)
                break;
            if (!everyKeypad && !active.contains(comma + QString::number(k) + comma))
                continue;
            // Answer columns are counted back from the right edge. With the average and 5 keypads
            // there are 7 columns, so the first answer lands in 7 - 5 + 0 = 2.
            const int col = grid.cols() - columns + filled;
            // Counted before the answer is looked at, so a keypad without one leaves an empty cell
            // and the later keypads keep their columns.
            ++filled;
            const qint16 v = spareOr(vote.liveVotes, k - 1);
            if (v == -2)
                grid.setTextMatrix(r, col, QStringLiteral("A"));
            else if (v >= 0 && v <= 10)
                grid.setTextMatrix(r, col, QString::number(v));
            // The keypad's name is the heading where one is listed, its number otherwise; the
            // search starts at entry 1.
            if (grid.textMatrix(0, col).isEmpty()) {
                QString header = QString::number(k);
                for (qsizetype n = 1; n < vote.keypadNames.size(); ++n) {
                    if (vote.keypadNames[n].Keypad == k) {
                        header = vote.keypadNames[n].Name;
                        break;
                    }
                }
                grid.setTextMatrix(0, col, header);
                longest = qMax(longest, header.size());
                if (QTableWidgetItem *cell = grid.horizontalHeaderItem(col))
                    cell->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            }
            // The text matrix counts the heading as row 0, while item() counts only the rows below
            // it, hence r - 1.
            if (QTableWidgetItem *cell = grid.item(r - 1, col))
                cell->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            // Options count from 1 and the colours from 0, so an answer of 0 is shown without a
            // colour.
            if (v >= 1 && v <= 10 && process.resultsTableColourCells) {
                const qint32 colour = process.screens[size_t(a)].optionColours[size_t(v - 1)];
                grid.setCellBackColour(r, col, colour);
                // The answer reads on the chart's colour.
                if (QTableWidgetItem *cell = grid.item(r - 1, col); cell && colour != 0)
                    cell->setForeground(readableOn(forms::CellGrid::colourOf(colour)));
            }
        }
    }
    grid.setFixedCols(1);

    // Sizes: a header line per twelve characters of the longest name.
    const int headerHeight = qMax(240, int(240 * roundHalfEven(double(longest) / 12.0)));
    // Twelve characters take 240 twips: a longest name of 30 gives 2.5, which rounds to the even
    // 2, so 480 twips or two lines. Short names round to 0 and are lifted to one line.
    grid.setRowHeight(0, qMax(px(headerHeight), grid.fontMetrics().height() + 4));
    const int lineHeight = grid.fontMetrics().height();
    grid.setRowHeight(0, qMax(grid.rowHeight(0), (headerHeight / 240) * lineHeight + 4));
    int height = grid.rowHeight(0) + px(400);
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setRowHeight(r, qMax(grid.rowHeight(r), lineHeight + 6));
        height += grid.rowHeight(r);
    }
    qsizetype firstColumnText = 0;
    for (int r = 0; r < grid.rows(); ++r)
        firstColumnText = qMax(firstColumnText, qMin<qsizetype>(50, grid.textMatrix(r, 0).size()));
    // The widths follow the text's own measure so that a caption is never cut, whatever the font.
    const QFontMetrics metrics = grid.fontMetrics();
    // Texts in the first column count for at most 50 characters, in this estimate and in the
    // measured width below.
    int firstWidth = px(80.0 * double(firstColumnText));
    for (int r = 0; r < grid.rows(); ++r)
        firstWidth = qMax(firstWidth, metrics.horizontalAdvance(grid.textMatrix(r, 0).left(50)) + 12);
    grid.setColWidth(0, firstWidth);
    int width = firstWidth + px(400);
    for (int c = 1; c < grid.cols(); ++c) {
        const QString header = grid.textMatrix(0, c);
        int widest = 0;  // the answers and averages under the heading
        for (int r = 1; r < grid.rows(); ++r)
            widest = qMax(widest, metrics.horizontalAdvance(grid.textMatrix(r, c)) + 12);
        // A column that no row gave a heading is hidden by a width of 0.
        if (header.isEmpty())
            grid.setColWidth(c, 0);
        else if (header.size() < 12)
            grid.setColWidth(c, std::max({px(200.0 * double(header.size())), metrics.horizontalAdvance(header) + 12, widest}));
        else
            grid.setColWidth(c, std::max({grid.colWidth(c), metrics.horizontalAdvance(header) + 12, widest}));
        width += grid.colWidth(c);
    }
    return QSize(width, height);
}

}  // namespace tallix::rirare
