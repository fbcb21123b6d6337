#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>

#include <array>

// The choice of the assessment pairs the matrix graph plots: the preset pairs of the process
// and the pairs shown now. Assessments are numbers 1 to 9, 10 the computed (multiplot) one.
namespace tallix::rirare {

inline constexpr int kMultiplotAssessment = 10;
inline constexpr int kNoChoice = -1;

// The circle-of-influence assessments as 0-based indexes, 9 none.
using CircleChoice = std::array<int, 2>;

// One entry of a pair selector: the assessment it stands for and its text.
struct PairEntry
{
    int assessment = 0;
    QString caption;
};

// The nine assessment numbers in voting order (position 0 first); a position that no assessment
// holds is left out.
QList<int> assessmentsInVotingOrder(const RirareProcess &process);

// The entries of selector 0..7: the nine assessments in voting order, and the multiplot
// assessment behind them on the two selectors of pair 1 while the multiplot is on.
QList<PairEntry> pairEntries(const RirareProcess &process, int selector);

// True when the assessment is one of the circles of influence (never the multiplot one).
bool isCircleAssessment(int assessment, const CircleChoice &circles);

// What the dialog shows on opening: a choice per selector (an assessment or kNoChoice) and the
// pair rows shown, each shown row ticked.
struct PairSelection
{
    std::array<int, 8> choice{kNoChoice, kNoChoice, kNoChoice, kNoChoice, kNoChoice, kNoChoice, kNoChoice,
        kNoChoice};
    std::array<bool, 4> rowShown{};
    std::array<bool, 4> ticked{};

    int rowsShown() const;
};

// The dialog's opening choices. The walk gives the selectors of the pairs in use the
// assessments in voting order that are no circles; the stored presets then take their
// selectors. A preset of 10 while the multiplot is off is turned into 1 in the process; a
// preset outside 1 to 10, or one its selector does not offer, is passed over.
PairSelection initialPairSelection(RirareProcess &process, const CircleChoice &circles);

// The outcome of OK: accepted, or the message to show with the selector to focus (-1 none).
struct PairCheck
{
    enum class Kind { Accepted, CircleChosen, NothingSelected, NoChoice };
    Kind kind = Kind::Accepted;
    int selector = -1;

    bool accepted() const { return kind == Kind::Accepted; }
    QString message() const;
};

// OK of the preset pairs: every selector is checked for circles, ticked or not; on success the
// ticked pairs are the process's preset pairs.
PairCheck storePresetPairs(RirareProcess &process, const PairSelection &selection, const CircleChoice &circles);

// OK of the pairs shown now: the ticked pairs are checked for circles, then written to shown in
// order; a ticked selector without a choice stops there, the pairs written so far kept.
PairCheck storeShownPairs(std::array<qint16, 9> &shown, const PairSelection &selection, const CircleChoice &circles);

// The message shown when a selector is set to a circle of influence: the display dialog's and
// the preset dialog's own spellings.
QString circleChoiceMessage(bool displayDialog);

}  // namespace tallix::rirare
