#pragma once

#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"

#include <array>

class QLabel;
class QWidget;

namespace tallix::rirare {

// The voting screen of a balance pair over the balance window: the question (lbl_pca0), the two
// items (lbl_pca1, lbl_pca2), "n of m" (lbl_votecount) and the screen's picture (bgndImage).
class BalancePairScreen
{
public:
    BalancePairScreen(RirareProcess &process, QWidget *window);

    QLabel *label(int i) const { return m_pca[size_t(i)]; }
    QLabel *count() const { return m_voteCount; }
    QLabel *image() const { return m_image; }

    // Set up for the balance assessment's screen: its picture, question and fonts.
    void prepare(const AssessmentScreen &screen);
    // The labels placed by the screen's design (a screen never designed: the question across the
    // top, the items side by side below), none over another.
    void layOut(const AssessmentScreen &screen);
    // "n of m" in the top right corner.
    void showCount(int pair, float pairCount);
    // The items of the pair (identifier indexes) in their labels.
    void showItems(const BalancePair &pair, const AssessmentScreen &screen);
    void setVisible(bool on);

private:
    RirareProcess &m_process;
    QWidget *m_window;
    std::array<QLabel *, 3> m_pca{};
    QLabel *m_voteCount;
    QLabel *m_image;
};

}  // namespace tallix::rirare
