/*
 * Works out scores, item orders, captions and layout figures for the average graph as free
 * functions that keep no state of their own. The score and order functions change the records
 * passed to them in place, so an item index held across an ordering may point to another item
 * afterwards. The others return plain values computed from their arguments. lineOfIdentifier and
 * pageOfLine work as a chain: the line found for an identifier gives the page to show.
 */
#include "rirare/graph/AverageGraphLogic.h"

#include "rirare/graph/ScatterData.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/Statistics.h"

#include <algorithm>
#include <cmath>

namespace tallix::rirare {

void setCumulativeScores(RirareProcess &process)
{
    for (RiskItem &item : process.items)
        item.cumulativeScore = cumulativeScoreOf(item);
}

bool setWeightedScores(RirareProcess &process)
{
    double total = 0;
    for (int a = 0; a < 9; ++a)
        if (process.assessments[size_t(a)].inWeightedCumulative)
            total += process.assessments[size_t(a)].weighting;
    // Leaves before any item is touched, which also keeps the division below from dividing by
    // zero. With a ticked weighting of 2 and an unticked one of 1, the total is 2, and averages 4
    // and 6 score 2/2*4 + 1/2*6 = 7.
    if (total == 0)
        return false;
    // Every assessment adds to the score; only the ticked ones make up the total.
    for (RiskItem &item : process.items) {
        double score = 0;
        for (int a = 0; a < 9; ++a)
            score += process.assessments[size_t(a)].weighting / total * item.savedAverage[size_t(a)];
        item.weightedScore = float(score);
    }
    return true;
}

void orderByDiversity(QList<RiskItem> &items, int assessment, bool highestFirst)
{
    if (assessment < 1 || assessment > 10)
        return;
    const size_t k = size_t(assessment - 1);
    const qsizetype n = items.size();
    // Ascending, 3 1 2 becomes 1 3 2 and then 1 2 3. Equal values can trade places when a later
    // item is exchanged past them, so a stable sort would give ties another order.
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i; j < n; ++j) {
            const float di = items[i].diversity[k];
            const float dj = items[j].diversity[k];
            if (highestFirst ? di < dj : di > dj)
                std::swap(items[i], items[j]);
        }
}

void applyAverageDisplayOrder(Workshop &workshop, int order, int assessment)
{
    if (order < kHighToLow || order > kAlphabetically)
        return;
    // The alphabetical order also sorts descending here first, because that pass recomputes the
    // averages; the alphabetical pass at the end then settles the order.
    const bool descending = order != kLowToHigh;
    if (assessment == 10) {
        if (descending)
            reorderComputedDescending(workshop);
        else
            reorderComputedAscending(workshop);
    } else if (assessment >= 1 && assessment <= 9) {
        reorderByAssessment(workshop, assessment, descending);
    }
    if (order == kAlphabetically)
        reorderAlphabetical(workshop);
}

QString statisticsCaption(const VoteStatistics &s)
{
    // The statistics box of the criteria chart, in the same words and figures.
    CriteriaStatistics box;
    box.average = float(s.average);
    box.deviation = float(s.deviation);
    box.diversity = float(s.diversity);
    box.participants = s.participants;
    box.withAbstains = s.showAbstains;
    box.abstains = float(s.abstains);
    return statisticsText(box);
}

IndicatorPlace indicatorPlace(const QString &corner, double w, double h, double labelWidth, double labelHeight)
{
    if (corner == QLatin1String("TR"))
        return {w - 100 - labelWidth, 300, true};
    if (corner == QLatin1String("BL"))
        return {100, h - 100 - labelHeight, false};
    if (corner == QLatin1String("BR"))
        return {w - 100 - labelWidth, h - 100 - labelHeight, true};
    return {100, 100, false};
}

FilterCaption filterCaption(bool demographicFilterOn, const QString &describedFilter, bool graphFilterOpen)
{
    FilterCaption caption;
    caption.text = QStringLiteral("Filtered using: ") + describedFilter;
    if (describedFilter.isEmpty() && graphFilterOpen)
        caption.text = QStringLiteral("Filtered View");
    // The caption's text is set even when it does not apply, so callers must look at applies and
    // not at an empty text.
    caption.applies = demographicFilterOn || caption.text == QLatin1String("Filtered View");
    return caption;
}

ChartMargins chartMargins(bool frameVisible, double frameTop, double windowHeight)
{
    const double h = windowHeight;
    // In a window 10000 high, a frame top between 1200 and 7700 counts as the middle; 500 gives
    // the wide top margin and 8000 the wide bottom one.
    if (!frameVisible || (frameTop > 0.12 * h && frameTop < 0.77 * h))
        return {4, 10};
    if (frameTop < 0.12 * h)
        return {20, 10};
    return {4, 22};
}

QRectF firstSideListFrame(double windowWidth, double windowHeight, bool topCentre)
{
    const double width = windowWidth * 0.85;
    const double height = 1600;
    const double top = topCentre ? windowHeight * 0.1 : windowHeight - height - 500;
    return {windowWidth / 2 - width / 2, top, width, height};
}

double movedFrameTop(double top, double dy, double windowHeight)
{
    const double moved = top + dy;
    // A move past a limit is dropped whole, not shortened to the limit: at height 10000, a top of
    // 9800 moved by 150 stays 9800.
    return moved > 0 && moved < windowHeight - 100 ? moved : top;
}

int cutterOffset(double fontSize)
{
    return int(std::lround(1.5 * fontSize));
}

PageStep pageStep(int pageCount, int currentPage, int arrow)
{
    PageStep step;
    step.page = currentPage;
    // With at most one page both arrows go off and the page is returned as it came.
    if (pageCount <= 1) {
        step.previousEnabled = step.nextEnabled = false;
        return step;
    }
    if (arrow == 1) {
        step.page = std::min(pageCount, currentPage + 1);
        // Just the arrow pressed can go off; the other keeps its default of enabled. From page 2
        // of 3, one step on gives page 3 with next off and previous on.
        step.nextEnabled = step.page != pageCount;
    } else {
        step.page = std::max(1, currentPage - 1);
        step.previousEnabled = step.page != 1;
    }
    return step;
}

QString typedIdentifier(QChar letter, const QString &suffix)
{
    return QString(letter.toUpper()) + suffix;
}

int lineOfIdentifier(const QStringList &lines, const QString &target)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(QLatin1Char(':'));
        if (colon >= 0 && lines[i].left(colon) == target)
            return int(i);
    }
    return -1;
}

QString reselectedIdentifier(const QString &selected, bool reshowJustClosed, const QString &suffix)
{
    QString wanted = selected.isEmpty() ? QStringLiteral("A") : selected;
    if (!reshowJustClosed)
        return wanted;
    // "A2" without a suffix becomes "A"; "A" with suffix "3" becomes "A3".
    if (suffix.isEmpty())
        return wanted.left(1);
    return wanted.contains(suffix) ? wanted : wanted + suffix;
}

int pageOfLine(int line, int barsPerPage)
{
    return std::max(line, 0) / std::max(barsPerPage, 1) + 1;
}

}  // namespace tallix::rirare
