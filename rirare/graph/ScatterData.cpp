/*
 * Prepares the numbers and texts for one item's scatter graph and for the statistics box of a
 * single assessment. ScatterDataLoad fills one array of votes per pair position; a pair's two
 * arrays give its points through scatterPoints and its mean through scatterMean, and ScatterBlobs
 * moves points in place, which leaves the mean unaffected by the spreading. Every load goes
 * through the one VoteData of the workshop, so a position's votes must be copied out before the
 * next is loaded. The remaining functions only read their arguments.
 */
#include "rirare/graph/ScatterData.h"

#include "rirare/graph/GraphTexts.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/VoteLoading.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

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
        // Emptied before the test, so a position not given keeps nothing from an earlier call.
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
        // The workshop's live votes may still be those of the position before; zeros keep them out
        // when only postal votes were found.
        if (!found)
            vote.liveVotes = QList<qint16>(qMax<qsizetype>(1, vote.keypadCount + 1), 0);
        if (!found && !postal) {
            // Written once per position, so an assessment standing in two pairs is listed twice;
            // the loop goes on to load the rest.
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
    // The spare last entry makes no point, and an empty list gives 0 instead of -1.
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
    // Two keypads with vertical votes 4, 0 and horizontal votes 2, 3 count the first keypad only
    // and give the mean (2, 4).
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

namespace {

// The points still waiting for their turn, by the place they stand on: one list a place, linked
// through the points, in a table of places that keeps a place once made (a taken place is
// emptied). Places are compared by their bits: they are positive, so no -0 and no NaN.
class WaitingPlaces
{
public:
    explicit WaitingPlaces(qsizetype points)
        : m_next(size_t(points), -1)
    {
        grow(points * 2);
    }

    void add(QPointF at, qsizetype point)
    {
        // The reference is good only until the next slotOf, which may move the table. A point has
        // a single link, so it must not be added again before take has removed it.
        qsizetype &head = m_slots[slotOf(at)].head;
        m_next[size_t(point)] = head;
        head = point;
    }

    // Empties the place of `at` into `group`, leaving out `self`, from the highest point down.
    void take(QPointF at, qsizetype self, std::vector<qsizetype> &group)
    {
        group.clear();
        qsizetype &head = m_slots[slotOf(at)].head;
        for (qsizetype j = head; j >= 0; j = m_next[size_t(j)])
            if (j != self)
                group.push_back(j);
        // The whole list goes, self included: its turn has come and it must not be met again.
        head = -1;
        sortDown(group);
    }

private:
    // A place's list is a few runs, each added in one order (the first fill rising, each group
    // falling), so the runs are found and merged rather than sorted.
    void sortDown(std::vector<qsizetype> &group)
    {
        const size_t n = group.size();
        // Borders of the runs, from 0 to n. The group 5 3 1 2 4 splits at 3; the rising 2 4 is
        // turned to 4 2, and merging gives 5 4 3 2 1.
        m_runs.assign(1, 0);
        for (size_t s = 0; s < n;) {
            size_t e = s + 1;
            if (e < n && group[e] > group[s]) {
                while (e < n && group[e] > group[e - 1])
                    ++e;
                std::reverse(group.begin() + qsizetype(s), group.begin() + qsizetype(e));
            } else {
                while (e < n && group[e] < group[e - 1])
                    ++e;
            }
            m_runs.push_back(e);
            s = e;
        }
        while (m_runs.size() > 2) {
            m_merged.resize(n);
            m_mergedRuns.assign(1, 0);
            for (size_t r = 0; r + 1 < m_runs.size(); r += 2) {
                const auto from = [&](size_t at) { return group.begin() + qsizetype(at); };
                const size_t end = r + 2 < m_runs.size() ? m_runs[r + 2] : m_runs[r + 1];
                std::merge(from(m_runs[r]), from(m_runs[r + 1]), from(m_runs[r + 1]), from(end),
                    m_merged.begin() + qsizetype(m_runs[r]), std::greater<>());
                m_mergedRuns.push_back(end);
            }
            group.swap(m_merged);
            m_runs.swap(m_mergedRuns);
        }
    }

    // x and y hold the bits of the coordinates; head is the point added last, or -1 while the
    // place is empty but still used.
    struct Slot
    {
        quint64 x = 0;
        quint64 y = 0;
        qsizetype head = -1;
        bool used = false;
    };

    static size_t hashOf(quint64 x, quint64 y)
    {
        quint64 h = x * 0x9E3779B97F4A7C15ULL ^ (y + 0x632BE59BD9B4E019ULL);
        // Small whole coordinates differ only in the high bits of a double while m_mask keeps the
        // low bits, so the high ones are folded down.
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 32;
        return size_t(h);
    }

    size_t slotOf(QPointF at)
    {
        const quint64 x = std::bit_cast<quint64>(at.x());
        const quint64 y = std::bit_cast<quint64>(at.y());
        size_t i = hashOf(x, y) & m_mask;
        // Ends because at least half the slots are free, which the growth test below maintains.
        while (m_slots[i].used) {
            if (m_slots[i].x == x && m_slots[i].y == y)
                return i;
            i = (i + 1) & m_mask;
        }
        // Only a new place can make the table grow. With 16 slots the eighth place still fits and
        // the ninth doubles it; the search then starts again because i belongs to the old table.
        if (2 * size_t(m_used + 1) > m_slots.size()) {
            grow(qsizetype(m_slots.size()) * 2);
            return slotOf(at);
        }
        m_slots[i] = Slot{x, y, -1, true};
        ++m_used;
        return i;
    }

    void grow(qsizetype wanted)
    {
        size_t size = 16;
        while (size < size_t(wanted))
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(m_slots);
        m_mask = size - 1;
        for (const Slot &slot : old) {
            if (!slot.used)
                continue;
            // Places in the old table all differ, so the first free slot will do without
            // comparing. Lists survive the move because they link point numbers, not slots.
            size_t i = hashOf(slot.x, slot.y) & m_mask;
            while (m_slots[i].used)
                i = (i + 1) & m_mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<qsizetype> m_next;
    std::vector<qsizetype> m_merged;
    std::vector<size_t> m_runs;
    std::vector<size_t> m_mergedRuns;
    size_t m_mask = 0;
    qsizetype m_used = 0;
};

}  // namespace

void ScatterBlobs(QList<QPointF> &points, double step)
{
    // Each point in turn takes the later points standing exactly where it stands, from the last
    // back, round it one turn each; a moved point may meet others and is taken at its own turn.
    // The points still to come are kept by position, so each step finds its group at once
    // rather than comparing every pair.
    const double d = step;
    const QPointF turns[8] = {{d, d}, {0, d}, {-d, d}, {-d, 0}, {-d, -d}, {0, -d}, {d, -d}, {d, 0}};
    // Only points with a vote on both can meet one that is taken.
    const auto counts = [](QPointF p) { return p.x() > 0 && p.y() > 0; };
    const qsizetype n = points.size();
    QPointF *const at = points.data();
    WaitingPlaces waiting(n);
    for (qsizetype i = 0; i < n; ++i)
        if (counts(at[i]))
            waiting.add(at[i], i);
    std::vector<qsizetype> group;
    for (qsizetype i = 0; i < n; ++i) {
        if (!counts(at[i]))
            continue;
        // Points before i have left the table at their own turns, so the group holds later points
        // only.
        waiting.take(at[i], i, group);
        int turn = 0;
        // Points 0 to 3 on (2, 3) with step 0.1: 0 stays, 3 goes to (2.1, 3.1), 2 to (2, 3.1) and
        // 1 to (1.9, 3.1).
        for (const qsizetype j : group) {
            at[j] += turns[turn];
            // The ninth point lands where the first did, and the two are parted when the
            // lower-numbered one has its turn.
            turn = (turn + 1) % 8;
            // A move left or down can bring a coordinate to 0 or below; such a point is not spread
            // again.
            if (counts(at[j]))
                waiting.add(at[j], j);
        }
    }
}

ScatterPointer scatterPointer(int shape, int size)
{
    ScatterPointer pointer;
    if (shape < 0 || shape > 2)
        return pointer;
    // Size 2 gives n = 3, so a diamond of 18 by 24. Sizes outside 0..2 are clamped, unlike shapes,
    // which leave known false.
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
        // A title starts with the separator when pair 1 gave it no name; the two characters are
        // then removed.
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
    // n counts single numbers, not pairs: 3, -1, 5, 6 with n = 2 gives 3, -1, 5, -1.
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
    // Two decimals at most, and format g below drops trailing zeros, so 0.5 shows as 50%.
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
        // In a window 5000 wide a box of 1200 starts at 3700; one wider than the window less 100
        // starts left of 0.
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
    // Compared exactly, case included, with no look-ups expanded.
    for (qsizetype i = 0; i < process.items.size(); ++i)
        if (process.items[i].identifierLetter == identifier)
            return i;
    return -1;
}

}  // namespace tallix::rirare
