#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

namespace tallix::demo {

// Who answers what, and in which order, in a simulated audience: the same numbers give the same
// plan, so a test knows every answer the receiver will report.
class KeypadPlan
{
public:
    // keypads answer with keys 1..answers; the order of presses is shuffled from seed.
    KeypadPlan(int keypads, int answers, quint32 seed = 2026);

    int keypads() const { return int(m_answers.size()); }
    int answerCount() const { return m_answerCount; }
    // The key of keypad k (1-based).
    int answerOf(int keypad) const { return m_answers.at(keypad - 1); }
    // How many keypads pressed each key: element 0 is key 1.
    QVector<int> countPerAnswer() const;

    // The presses split into waves (as an audience answers over a few seconds); wave w holds the
    // keypad numbers that press in it. Every keypad presses in exactly one wave.
    QList<QVector<int>> waves(int count) const;

    // The Fleetwood base's report after the keypads in pressed have answered: one line per
    // block of 50 keypads that holds a changed keypad ("A".."M", a character per keypad, "YZZ",
    // CR LF), each carrying every answer of its block so far.
    QByteArray fleetwoodLines(const QVector<bool> &pressed, const QVector<int> &changed) const;

    static constexpr int kKeypadsPerBlock = 50;
    static constexpr int kMaxKeypads = 13 * kKeypadsPerBlock;

private:
    QVector<int> m_answers;
    QVector<int> m_order;
    int m_answerCount = 0;
};

}  // namespace tallix::demo
