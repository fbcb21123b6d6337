/*
 * Builds the board window's contents from a layout: one chart of annotation texts over the whole
 * window and, for teams, one bar chart for each row. BuildQuizChart first gives each text a
 * placeholder and a place, then on the board window writes the ranked rows over them, and scales
 * the team bars after that, because the scaling measures what has been drawn. The slide picture is
 * laid behind the charts last, once their places are final. The steps find each other's work by
 * tool and chart index, so the texts must be added row by row, name first.
 */
#include "quiz/leaderboard/LeaderboardChart.h"

#include "charts/ChartWindow.h"
#include "common/forms/PowerPointWindows.h"

#include <QPushButton>

namespace tallix::leaderboard {

using chart::AnnotationTool;
using chart::ChartFont;

namespace {

// The default grid of a text that was not placed: 300 pixels per column, 60 per row.
constexpr int kGridColumnPixels = 300;
constexpr int kGridRowPixels = 60;
// Left position for a control that must stay in the window but out of sight. At 15 twips per pixel
// it is about 333 pixels left of the edge.
constexpr int kHiddenLeftTwips = -5000;

void applyFont(ChartFont &font, const BoardLayout &layout)
{
    font.setColor(oleColour(layout.boardTextColour));
    font.setBold(layout.boardFontBold.value_or(false));
    font.setItalic(layout.boardFontItalic);
    font.setSize(layout.boardFontSize);
    font.setStrikeThrough(layout.boardFontStrikethrough);
    font.setUnderline(layout.boardFontUnderline);
    font.setName(layout.boardFontName);
    font.Shadow().setTransparency(100);
}

// A team row's bar chart: bordered, still, one horizontal bar series at its default place.
void setUpBarChart(chart::TChart &c, const BoardLayout &layout, int row, bool editor)
{
    auto &panel = c.Panel();
    panel.setBorderStyle(1);
    // The panel border shows only while the layout editor has the chart selected.
    panel.Border().setVisible(false);
    panel.Border().setColor(0);
    panel.Border().setWidth(1);
    c.Zoom().setEnable(false);
    c.Scroll().setEnable(0);
    c.AddSeries(chart::SeriesClass::HorizBar);
    const QSizeF size = layout.chartSize(row);
    // The default place is the score column: row 2 starts at 300, 120. BuildQuizChart moves the
    // chart when the row's score text has a place of its own.
    c.setGeometry(kGridColumnPixels, kGridRowPixels * row, twipsToPixels(size.width()),
        twipsToPixels(size.height()));
    if (layout.resultsDisplay == ResultsDisplay::Graph && layout.showScores == 1)
        c.show();
    // settleTeamBars sets the right margin to a mark width measured in pixels, so the margins must
    // count in pixels too.
    panel.setMarginUnits(int(chart::MarginUnits::Pixels));
    auto &s = c.Series(0);
    // The editor's sample bars grow with the place: row 0 gets a bar of 1, row 3 a bar of 4.
    const int place = row + 1;
    if (layout.scoresDisplay == ScoresDisplay::Percentage) {
        s.Marks().setStyle(int(chart::MarksStyle::Label));
        if (editor)
            s.Add(place, QString::number(place) + QLatin1Char('%'), oleColour(layout.barColour));
    } else if (editor) {
        s.Add(place, QString(), oleColour(layout.barColour));
    }
    s.asHorizBar().setBarWidthPercent(180);
    s.Marks().Arrow().setVisible(false);
    s.Marks().setArrowLength(0);
    s.Marks().setTransparent(true);
    applyFont(s.Marks().Font(), layout);
}

// Only replaces texts or switches them off: a missing name or score leaves the placeholder, and a
// score text that BuildQuizChart turned off stays off even when the row's scoreActive is true.
void writeRow(charts::ChartWindow &w, const BoardRow &row, int r, RowKind rows)
{
    auto &tools = w.TChart(0).Tools();
    auto &name = tools.Items(2 * r).asAnnotation();
    auto &score = tools.Items(2 * r + 1).asAnnotation();
    if (row.name)
        name.setText(*row.name);
    if (row.score)
        score.setText(*row.score);
    if (!row.nameActive)
        name.setActive(false);
    if (!row.scoreActive)
        score.setActive(false);
    // On the board window the series is still empty here, so this becomes its only bar, the one
    // settleTeamBars measures.
    if (rows == RowKind::Teams && row.barValue && w.hasChart(r + 1)) {
        auto &s = w.TChart(r + 1).Series(0);
        s.Add(*row.barValue, row.barLabel, oleColour(row.barColour));
    }
}

// Team bars drawn to one scale with room for their labels. The charts lay themselves out when
// asked, so their marks are measured at once. A place no team took (barless) keeps its chart
// hidden.
void settleTeamBars(charts::ChartWindow &w, const BoardLayout &layout, QSize board, const QList<bool> &barless)
{
    const int n = w.chartCount() - 1;
    for (int k = 1; k <= n; ++k) {
        auto &c = w.TChart(k);
        const TextPosition at = layout.position(1, k - 1);
        if (at.placed()) {
            const QSizeF size = layout.chartSize(k - 1);
            c.setGeometry(qRound(board.width() * at.x), qRound(board.height() * at.y),
                twipsToPixels(size.width()), twipsToPixels(size.height()));
        }
        c.Aspect().setChart3DPercent(40);
        c.setVisible(!barless.value(k - 1, false));
        // The bar stands in for the score text of row k - 1; for chart 3 that is tool 5.
        w.TChart(0).Tools().Items(2 * k - 1).setActive(false);
    }
    int widest = 0;
    for (int k = 1; k <= n; ++k) {
        auto &c = w.TChart(k);
        c.Repaint();
        // An error left by earlier work would be taken for a missing mark below, so it is cleared
        // before the mark is read. A chart whose mark cannot be read adds nothing to the common
        // width.
        c.ClearError();
        auto &mark = c.Series(0).Marks().Positions().position(0);
        if (c.Error() == chart::ChartError::Unexpected) {
            c.ClearError();
            continue;
        }
        widest = qMax(widest, mark.Width());
    }
    // The widest mark must be known before any margin is set, and the largest value before any
    // axis is. Bars of 12, 6 and 3 all get an axis ending at 12; on automatic axes their lengths
    // could not be compared.
    double largest = 0;
    for (int k = 1; k <= n; ++k) {
        auto &c = w.TChart(k);
        if (c.Visible())
            c.Panel().setMarginRight(widest);
        if (c.Series(0).Count() > 0)
            largest = qMax(largest, c.Series(0).XValues().Maximum());
    }
    for (int k = 1; k <= n; ++k) {
        auto &bottom = w.TChart(k).Axis().Bottom();
        bottom.setAutomatic(false);
        bottom.setMaximum(largest);
    }
}

}  // namespace

void designBoardChart(chart::TChart &c)
{
    c.Header().setVisible(false);
    c.Legend().setVisible(false);
    c.Axis().Left().setVisible(false);
    c.Axis().Bottom().setVisible(false);
    c.Walls().setVisible(false);
    c.Panel().setBevelOuter(0);
    c.Panel().setBevelWidth(0);
    c.Zoom().setEnable(false);
    c.Scroll().setEnable(0);
}

qint32 oleColour(const QColor &colour)
{
    return qint32(chart::oleRgb(colour.red(), colour.green(), colour.blue()));
}

QColor fromOleColour(qint32 colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

qint32 toOleColour(const QColor &colour)
{
    // Red is the lowest byte: a colour of 220, 60, 40 gives 0x283CDC. The alpha value is dropped.
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

QString ordinalSuffix(int place)
{
    // The last two digits are tested first: 12 and 112 take "th", while 22 and 102 go on to their
    // last digit and take "nd".
    const int tens = place % 100;
    if (tens >= 11 && tens <= 19)
        return QStringLiteral("th");
    switch (place % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString placeholderName(RowKind rows, int place)
{
    if (rows == RowKind::Keypads)
        return QLatin1Char('K') + QString::number(place);
    return QString::number(place) + ordinalSuffix(place) + QStringLiteral(" Team");
}

QString placeholderScore(const BoardLayout &layout, int place)
{
    return layout.textToAdd[0] + QStringLiteral(" S") + QString::number(place) + layout.textToAdd[1];
}

QSize boardSize(const QWidget &w, bool outerFrame)
{
    return outerFrame ? w.frameGeometry().size() : w.size();
}

bool BuildQuizChart(charts::ChartWindow &w, const BoardLayout &layout, const QList<BoardRow> &ranked,
    const BuildOptions &options)
{
    w.hide();
    const QSize board = boardSize(w, options.outerFrame);
    auto &c0 = w.TChart(0);
    c0.setGeometry(0, 0, board.width(), board.height());
    if (auto *focus = w.findChild<QPushButton *>(QStringLiteral("cmdFocus")))
        focus->move(kHiddenLeftTwips / forms::kTwipsPerPixel, focus->y());
    const int n = qMax(0, layout.chartRows);
    const bool teams = options.rows == RowKind::Teams;
    if (teams)
        w.loadChart(n);
    // A resolution of 0 in the layout counts as 1, so the divisions below never divide by zero.
    const double tppX = qMax(1, layout.screenTwipsPerPixelX);
    const double tppY = qMax(1, layout.screenTwipsPerPixelY);
    for (int r = 0; r < n; ++r) {
        if (teams)
            setUpBarChart(w.TChart(r + 1), layout, r, options.editor);
        for (int column = 0; column < 2; ++column) {
            // On a fresh chart Add gives 2r for the name and 2r + 1 for the score. writeRow and
            // settleTeamBars count on these indexes.
            const int index = c0.Tools().Add(chart::ToolType::Annotation);
            auto &text = c0.Tools().Items(index).asAnnotation();
            if (column == 0) {
                text.setText(placeholderName(options.rows, r + 1));
            } else {
                text.setText(placeholderScore(layout, r + 1));
                if (layout.showScores == 0 || (teams && layout.resultsDisplay == ResultsDisplay::Graph))
                    text.setActive(false);
            }
            auto &shape = text.Shape();
            const TextPosition at = layout.position(column, r);
            if (!at.placed()) {
                shape.setLeft(kGridColumnPixels * column);
                shape.setTop(kGridRowPixels * r);
            } else {
                // Fractions of the window in twips, over the program's twips per pixel.
                shape.setLeft(int(qRound(board.width() * forms::kTwipsPerPixel * at.x / tppX)));
                shape.setTop(int(qRound(board.height() * forms::kTwipsPerPixel * at.y / tppY)));
                // The bar goes where the score text was placed, as a plain pixel fraction of the
                // board without the layout's twips per pixel.
                if (teams && column == 1)
                    w.TChart(r + 1).move(qRound(board.width() * at.x), qRound(board.height() * at.y));
            }
            shape.Frame().setVisible(false);
            shape.Frame().setColor(0);
            shape.setTransparency(100);
            shape.Shadow().setTransparency(100);
            applyFont(shape.Font(), layout);
        }
    }
    QList<bool> barless(n, false);
    if (!options.editor) {
        for (int r = 0; r < n && r < ranked.size(); ++r)
            writeRow(w, ranked[r], r, options.rows);
        // Places past the end of the ranked list count as barless, as do rows without a bar value.
        // In the editor the entries stay false, so the sample bars show.
        for (int r = 0; r < n; ++r)
            barless[r] = r >= ranked.size() || !ranked[r].barValue;
    }
    if (teams && layout.resultsDisplay == ResultsDisplay::Graph && layout.showScores == 1)
        settleTeamBars(w, layout, board, barless);
    if (options.noBackground)
        return true;
    return BuildQuizChartBackground(w, false, 0, false);
}

bool BuildQuizChartBackground(charts::ChartWindow &w, bool oneChart, int chartIndex, bool windowOnly)
{
    // Tested before anything is changed, so a refusal leaves the window's earlier background and
    // clip as they were.
    if (w.slideShowPicture().isNull() || w.slideShowRect().isEmpty())
        return false;
    w.setBackgroundClip(charts::ChartWindow::BackgroundClip::FromEdgeKeepWidth);
    w.RefreshChartBackground(true, oneChart, chartIndex, windowOnly);
    w.update();
    return true;
}

int twipsToPixels(double twips)
{
    return int(qRound(twips / forms::kTwipsPerPixel));
}

}  // namespace tallix::leaderboard
