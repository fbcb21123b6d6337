/*
 * Turns stored keypad responses into counts per answer, for a single vote or for a sequence of
 * weighted iterations. Both tallies write into data.run, pass over keypads whose KeypadIncluded
 * flag is not 1, and find a response's slot with answerPosition. In preview they leave the
 * responses unread and fill in sample counts from one random source shared by the whole process,
 * which is read and replaced without a lock.
 */
#include "charts/ChartTally.h"

#include "common/Val.h"

#include <QRandomGenerator>

#include <cmath>

namespace tallix::charts {

namespace {

RandomFraction &randomSource()
{
    // Empty until setRandomSource fills it, so by default randomFraction falls through to Qt's
    // global generator.
    static RandomFraction source;
    return source;
}

double randomFraction()
{
    if (randomSource())
        return randomSource()();
    return QRandomGenerator::global()->generateDouble();
}

int sampleCount(double range)
{
    // With fractions in [0, 1) the result runs from 0 to range - 1: 0.5 of 25 gives 12.
    return int(std::floor(randomFraction() * range));
}

// The answer position of a stored response, or -1 when it counts for no answer. With answers
// from 0 the positions are 0..n-1, so a value n has no slot.
int answerPosition(float v, int startFrom, int answerCount)
{
    if (!std::isfinite(v) || v != std::floor(v))
        return -1;
    // Answers numbered from 1 move down by one: a stored 3 is position 2, but stays 3 when
    // StartFrom is 0.
    const int p = int(v) - (startFrom != 0 ? 1 : 0);
    if (startFrom != 0 && v <= 0)
        return -1;
    return p >= 0 && p < answerCount ? p : -1;
}

void includeEveryKeypad(ChartRunState &run)
{
    run.KeypadIncluded = QList<qint16>(run.Responses.size(), 1);
}

}  // namespace

void setRandomSource(RandomFraction source)
{
    randomSource() = std::move(source);
}

double sampleFraction()
{
    return randomFraction();
}

void TallyVoteResults(ChartData data, bool keepKeypadSelection, bool preview, bool keepCounts)
{
    if (keepCounts)
        return;
    auto &run = data.run;
    const int n = qMax<int>(0, data.def.AnswerCount);
    run.Counts = QList<int>(n + 1, 0);
    run.TotalCounted = 0;
    if (preview) {
        for (int i = 0; i < n; ++i) {
            // A zero is drawn once more and then replaced by 10, so a sample lies in 1..24.
            int c = sampleCount(25);
            if (c == 0)
                c = sampleCount(25);
            if (c == 0)
                c = 10;
            run.Counts[i] = c;
            run.TotalCounted += c;
        }
        return;
    }
    if (!keepKeypadSelection)
        includeEveryKeypad(run);
    // Keypad numbers start at 1 and both ends count: keypads 3 to 5 are indexes 2 to 4. The end is
    // also held to the flag list, which can differ in length from Responses when the selection is
    // kept.
    const qint64 last = qMin<qint64>(qint64(run.LastKeypad) - 1, run.KeypadIncluded.size() - 1);
    for (qint64 k = qMax<qint64>(0, qint64(run.FirstKeypad) - 1); k <= last; ++k) {
        if (run.KeypadIncluded[k] != 1 || k >= run.Responses.size())
            continue;
        const int p = answerPosition(run.Responses[k], data.def.StartFrom, n);
        if (p < 0)
            continue;
        ++run.Counts[p];
        ++run.TotalCounted;
    }
}

void TallyMultiSeriesResults(ChartData data, bool keepKeypadSelection, bool preview)
{
    auto &def = data.def;
    auto &run = data.run;
    const int n = qMax<int>(0, def.AnswerCount);
    const int iterations = qMax<int>(0, def.SequenceIterations);
    run.Counts = QList<int>(n, 0);
    run.IterationCounts = QList<QList<int>>(iterations, QList<int>(n, 0));
    // This overwrites the weights in the definition itself, in preview too, so they stay 1.0 after
    // the call.
    if (!def.UseSeriesWeightings)
        def.SeriesWeightings.fill(1.0);

    if (preview) {
        for (int s = 0; s < iterations; ++s) {
            for (int j = 0; j < n; ++j) {
                int c = sampleCount(25);
                run.Counts[j] = c == 0 ? 10 : c;
                c = sampleCount(50.0 / iterations);
                run.IterationCounts[s][j] = c == 0 ? 10 : c;
            }
        }
        return;
    }
    if (!keepKeypadSelection)
        includeEveryKeypad(run);

    auto response = [&](int s, qint64 k) -> float {
        if (s >= run.IterationResponses.size() || k >= run.IterationResponses[s].size())
            return kNoAnswer;
        return run.IterationResponses[s][k];
    };
    const qint64 last = qMin<qint64>(qint64(run.LastKeypad) - 1, run.KeypadIncluded.size() - 1);
    if (def.SeriesRequireAll) {
        for (qint64 k = 0; k <= last; ++k) {
            if (run.KeypadIncluded[k] != 1)
                continue;
            // One missing answer takes the keypad out of all iterations, so this pass must end
            // before the counting starts. The cleared flag stays in run for later readers.
            for (int s = 0; s < iterations; ++s) {
                if (response(s, k) == kNoAnswer) {
                    run.KeypadIncluded[k] = 0;
                    break;
                }
            }
        }
    }
    // Weighted sums are kept exact and rounded once, so fractional weights do not drift.
    QList<double> sums(n, 0.0);
    for (int s = 0; s < iterations; ++s) {
        const double weight = iterationWeight(def, s);
        for (qint64 k = 0; k <= last; ++k) {
            if (run.KeypadIncluded[k] != 1)
                continue;
            const int p = answerPosition(response(s, k), def.StartFrom, n);
            if (p < 0)
                continue;
            // Only the sum is weighted. Three votes at weight 0.5 add 3 to the iteration's count
            // but 1.5 to the sum, which rounds to 2.
            sums[p] += weight;
            ++run.IterationCounts[s][p];
        }
    }
    for (int p = 0; p < n; ++p)
        run.Counts[p] = int(roundHalfEven(sums[p]));
}

}  // namespace tallix::charts
