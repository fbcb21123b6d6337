#include "rirare/graph/ScatterData.h"

#include "rirare/graph/GraphTexts.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/VoteLoading.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace tallix::rirare {

QString missingDataStart()
{
    return QStringLiteral("Data not found for these items: ");
}

bool ScatterDataLoad(Workshop &workshop, qsizetype item, const PlotPairs &pairs, ScatterArrays &arrays,
    QString &missing)
{
    const RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const VotesPass pass(vote);
    bool all = true;
    for (size_t p = 0; p < pairs.size(); ++p) {
        arrays[p].clear();
        const int a = pairs[p];
        if (a == kNoAssessment)
            continue;
        const QString name = voteName(process, item, a);
        bool found = false;
        bool postal = false;
        if (process.mergedMeeting) {
            found = loadLiveVotes(workshop, name);
        } else {
            found = loadVoteResult(workshop, name);
            if (process.voteSource == 1 || process.voteSource == 2)
                postal = loadPostalVotes(workshop, name);
        }
        if (!found)
            vote.liveVotes = QList<qint16>(qMax<qsizetype>(1, vote.keypadCount + 1), 0);
        if (!found && !postal) {
            missing += QStringLiteral("\r\nNo vote results found for assessment ") + QString::number(a);
            all = false;
            initVoteArray(vote, arrays[p]);
        } else {
            getVoteArray(process, vote, arrays[p]);
        }
    }
    return all;
}

QList<QPointF> scatterPoints(const QList<qint16> &vertical, const QList<qint16> &horizontal)
{
    const qsizetype n = qMax<qsizetype>(0, vertical.size() - 1);
    QList<QPointF> points;
    points.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        points.append(QPointF(i < horizontal.size() ? horizontal[i] : 0, vertical[i]));
    return points;
}

std::optional<QPointF> scatterMean(const QList<qint16> &vertical, const QList<qint16> &horizontal)
{
    const qsizetype n = qMin(vertical.size() - 1, horizontal.size());
    float sumX = 0;
    float sumY = 0;
    int count = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (vertical[i] > 0 && horizontal[i] > 0) {
            sumX += horizontal[i];
            sumY += vertical[i];
            ++count;
        }
    if (count == 0)
        return std::nullopt;
    return QPointF(sumX / float(count), sumY / float(count));
}

void ScatterBlobs(QList<QPointF> &points, double step)
{
    // Each point in turn takes the later points standing exactly where it stands, from the last
    // back, round it one turn each; a moved point may meet others and is taken at its own turn.
    // The points still to come are kept by position, so each step finds its group at once
    // rather than comparing every pair.
    const double d = step;
    const QPointF turns[8] = {{d, d}, {0, d}, {-d, d}, {-d, 0}, {-d, -d}, {0, -d}, {d, -d}, {d, 0}};
    // Only points with a vote on both can meet one that is taken (so no -0 and no NaN here).
    const auto counts = [](QPointF p) { return p.x() > 0 && p.y() > 0; };
    const auto placeOf = [](QPointF p) { return std::pair<double, double>{p.x(), p.y()}; };
    QHash<std::pair<double, double>, QList<qsizetype>> waiting;
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i)
        if (counts(points[i]))
            waiting[placeOf(points[i])].append(i);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF at = points[i];
        if (!counts(at))
            continue;
        QList<qsizetype> group = waiting.take(placeOf(at));
        group.removeOne(i);
        std::sort(group.begin(), group.end(), std::greater<>());
        int turn = 0;
        for (const qsizetype j : std::as_const(group)) {
            QPointF &other = points[j];
            other += turns[turn];
            turn = (turn + 1) % 8;
            if (counts(other))
                waiting[placeOf(other)].append(j);
        }
    }
}

ScatterPointer scatterPointer(int shape, int size)
{
    ScatterPointer pointer;
    if (shape < 0 || shape > 2)
        return pointer;
    const int n = qBound(0, size, 2) + 1;
    pointer.known = true;
    // tallix::chart::PointerStyle: Rectangle 0, Circle 1, Diamond 7.
    static constexpr int kStyles[3] = {1, 0, 7};
    pointer.style = kStyles[shape];
    pointer.width = 6 * n;
    pointer.height = (shape == 2 ? 8 : 6) * n;
    return pointer;
}

QString scatterMeanLabel(const QString &identifier, int pair)
{
    return identifier + pairMark(pair);
}

int scatterBottomAssessment(const PlotPairs &pairs)
{
    for (int k = 3; k >= 0; --k)
        if (pairs[size_t(2 * k + 1)] != kNoAssessment)
            return pairs[size_t(2 * k + 1)];
    return 0;
}

int scatterLeftAssessment(const PlotPairs &pairs)
{
    int a = pairs[0] == kNoAssessment ? 0 : pairs[0];
    for (int k = 1; k < 4; ++k)
        if (pairGiven(pairs, k))
            a = pairs[size_t(2 * k)];
    return a;
}

ScatterTitles scatterAxisTitles(const RirareProcess &process, const PlotPairs &pairs)
{
    const auto name = [&](int a) {
        return a >= 1 && a <= 10 ? process.assessmentNames[size_t(a - 1)] : QString();
    };
    ScatterTitles titles;
    titles.left = pairs[0] == kNoAssessment ? QString() : name(pairs[0]);
    titles.bottom = pairs[1] == kNoAssessment ? QString() : name(pairs[1]);
    for (int k = 1; k < 4; ++k)
        if (pairGiven(pairs, k)) {
            titles.left += QStringLiteral(", ") + name(pairs[size_t(2 * k)]) + pairMark(k + 1);
            titles.bottom += QStringLiteral(", ") + name(pairs[size_t(2 * k + 1)]) + pairMark(k + 1);
        }
    for (int k = 0; k < 4; ++k)
        if (pairs[size_t(2 * k)] != kNoAssessment) {
            titles.leftFont = pairs[size_t(2 * k)];
            break;
        }
    for (int k = 0; k < 4; ++k)
        if (pairs[size_t(2 * k + 1)] != kNoAssessment) {
            titles.bottomFont = pairs[size_t(2 * k + 1)];
            break;
        }
    const auto finish = [&](QString &title, int fontAssessment) {
        if (fontAssessment == 0)
            return;
        title = expandLookUps(process, title);
        if (title.startsWith(QLatin1String(", ")))
            title.remove(0, 2);
    };
    finish(titles.bottom, titles.bottomFont);
    finish(titles.left, titles.leftFont);
    return titles;
}

PlotPairs revotePairs(const PlotPairs &votingOrder, int n)
{
    PlotPairs pairs{-1, -1, -1, -1, -1, -1, -1, -1};
    int copied = 0;
    for (size_t i = 0; i < pairs.size() && copied < n; ++i)
        if (votingOrder[i] != kNoAssessment) {
            pairs[i] = votingOrder[i];
            ++copied;
        }
    return pairs;
}

QString statisticsText(const CriteriaStatistics &s)
{
    const float percent = s.diversity * 100.0f;
    const float rounded = float(std::nearbyint(double(percent) * 100.0) / 100.0);
    QStringList lines = {
        QStringLiteral("Average: ") + QString::number(double(s.average), 'f', 2),
        QStringLiteral("Standard Deviation: ") + QString::number(double(s.deviation), 'f', 2),
        QStringLiteral("Diversity: ") + QString::number(double(rounded), 'g', 7) + QLatin1Char('%'),
        QStringLiteral("Participants: ") + QString::number(s.participants),
    };
    if (s.withAbstains)
        lines << QStringLiteral("Abstains: ") + QString::number(double(s.abstains), 'g', 7);
    return lines.join(QStringLiteral("\r\n"));
}

StatisticsPlace statisticsPlace(const QString &corner, double windowWidth, double windowHeight, double boxWidth,
    double boxHeight)
{
    StatisticsPlace place{100, 100, false};
    const bool right = corner == QLatin1String("TR") || corner == QLatin1String("BR");
    const bool bottom = corner == QLatin1String("BL") || corner == QLatin1String("BR");
    if (right) {
        place.left = windowWidth - 100 - boxWidth;
        place.rightAligned = true;
    }
    if (bottom)
        place.top = windowHeight - 100 - boxHeight;
    return place;
}

qsizetype itemByDisplayText(const RirareProcess &process, const QString &text)
{
    const QString wanted = expandLookUps(process, text);
    for (qsizetype i = 0; i < process.items.size(); ++i)
        if (expandLookUps(process, process.items[i].text) == wanted)
            return i;
    return -1;
}

qsizetype itemByIdentifier(const RirareProcess &process, const QString &identifier)
{
    for (qsizetype i = 0; i < process.items.size(); ++i)
        if (process.items[i].identifierLetter == identifier)
            return i;
    return -1;
}

}  // namespace tallix::rirare
