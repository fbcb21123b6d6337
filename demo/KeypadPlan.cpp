/*
 * Invents an audience: the constructor draws one answer for each keypad and a shuffled answering
 * order, and both stay fixed afterwards. waves() cuts that order into bursts, and fleetwoodLines()
 * turns the keypads pressed so far into receiver frames. The same seed and counts repeat the same
 * plan.
 */
#include "demo/KeypadPlan.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <set>

namespace tallix::demo {

namespace {

// A believable spread of opinion: the keys get different shares.
double shareOf(int key, int answers)
{
    static constexpr double kShares[] = {0.34, 0.22, 0.27, 0.12, 0.05};
    const int n = int(std::size(kShares));
    // The five shares add up to 1, but with fewer answers only the first ones count: four give
    // 0.95. The constructor therefore scales its draw by the total.
    return key <= n && answers <= n ? kShares[key - 1] : 1.0 / answers;
}

char fleetwoodKey(int key)
{
    return key == 10 ? '0' : char('0' + key);
}

}  // namespace

KeypadPlan::KeypadPlan(int keypads, int answers, quint32 seed)
    : m_answerCount(std::clamp(answers, 1, 10))
{
    keypads = std::clamp(keypads, 1, kMaxKeypads);
    QRandomGenerator random(seed);
    double total = 0;
    for (int key = 1; key <= m_answerCount; ++key)
        total += shareOf(key, m_answerCount);
    m_answers.resize(keypads);
    for (int k = 0; k < keypads; ++k) {
        // With four answers, a draw of 0.5 passes key 1 (0.34), leaving 0.16, which is below 0.22,
        // so key 2 is chosen.
        double draw = random.generateDouble() * total;
        int key = 1;
        while (key < m_answerCount && draw >= shareOf(key, m_answerCount)) {
            draw -= shareOf(key, m_answerCount);
            ++key;
        }
        m_answers[k] = key;
    }
    m_order.resize(keypads);
    for (int k = 0; k < keypads; ++k)
        m_order[k] = k + 1;
    std::shuffle(m_order.begin(), m_order.end(), random);
}

QVector<int> KeypadPlan::countPerAnswer() const
{
    QVector<int> counts(m_answerCount, 0);
    for (const int key : m_answers)
        ++counts[key - 1];
    return counts;
}

QList<QVector<int>> KeypadPlan::waves(int count) const
{
    count = std::clamp(count, 1, keypads());
    QList<QVector<int>> result;
    // Most answers come early; the last wave holds the stragglers.
    qsizetype from = 0;
    for (int w = 0; w < count; ++w) {
        // 50 keypads in 5 waves end at 27, 39, 45, 47 and 50, so the waves hold 27, 12, 6, 2 and
        // 3. Small plans can give empty waves.
        const qsizetype to
            = w + 1 == count ? m_order.size() : qsizetype(m_order.size() * (1.0 - std::pow(0.45, w + 1)));
        result.append(m_order.mid(from, std::max<qsizetype>(to, from) - from));
        from = std::max(from, to);
    }
    return result;
}

QByteArray KeypadPlan::fleetwoodLines(const QVector<bool> &pressed, const QVector<int> &changed) const
{
    // A set gives each block one line, in rising order, however many of its keypads changed.
    std::set<int> blocks;
    for (const int keypad : changed)
        blocks.insert((keypad - 1) / kKeypadsPerBlock);
    QByteArray out;
    for (const int block : blocks) {
        QByteArray line(1, char('A' + block));
        for (int n = 1; n <= kKeypadsPerBlock; ++n) {
            const int keypad = block * kKeypadsPerBlock + n;
            const bool answered = keypad <= keypads() && keypad - 1 < pressed.size() && pressed[keypad - 1];
            line.append(answered ? fleetwoodKey(answerOf(keypad)) : '-');
        }
        out += line + "YZZ\r\n";
    }
    return out;
}

}  // namespace tallix::demo
