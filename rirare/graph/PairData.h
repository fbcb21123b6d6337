#pragma once

#include "rirare/graph/PlotGeometry.h"
#include "rirare/results/Workshop.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// The votes behind the matrix graph: per item the answer distribution of each pair's two
// assessments and of the two circle-of-influence sets, the items without data, and the scale of
// the computed tenth assessment.
namespace tallix::rirare {

// Slots 0..7: pairs 1..4, first (vertical) then second (horizontal) assessment; slot 8 unused.
// Element v-1 of a distribution counts the answers v; its upper bound is the number of points (0
// for the computed tenth).
struct ItemPairData
{
    std::array<QList<qint16>, 9> distributions{};
    std::array<QList<qint16>, 2> cofI{};
};

inline const QString kNotFoundPrefix = QStringLiteral("Data not found for these items: ");

// Loads the balance scores of one assessment (0-based index) into the items' results; false when
// there are none. It may put the list into item-number order.
using BalanceLoader = std::function<bool(int index)>;

// The state of one drawing that the window's menus, the filter and the info button read after it.
struct GraphData
{
    QList<ItemPairData> itemPairData;
    QString notFoundMessage = kNotFoundPrefix;
    QList<qint16> firstResponses;
    QList<qint16> secondResponses;
    bool firstLiveFound = false, firstPostalFound = false;
    bool secondLiveFound = false, secondPostalFound = false;
    float multiplotMax = 0;
    QString multiplotTitle;
};

// The distributions of every item emptied, one record per item.
void resetPairData(const RirareProcess &process, GraphData &data);

// Slot (1..9) of the item sized to the points of assessment (1..9; 10 gives 0..0), keeping its
// counts; anything else does nothing.
void setRiskResponses(const RirareProcess &process, GraphData &data, qsizetype item, int slot, int assessment);
// The item's circle-of-influence distribution of set (1 or 2) sized to assessment (1..9).
void redimRiskResponses(const RirareProcess &process, GraphData &data, int set, qsizetype item, int assessment);

// The votes just loaded into list 1 (firstResponses) or any other (secondResponses), as the
// process's vote source asks.
void setValidResponseList(Workshop &workshop, GraphData &data, int list);
// The list sized as the live votes, every entry but the spare -1.
void clearValidResponseList(const VoteData &vote, QList<qint16> &list);

// Whether the item is drawn on a pair (a, b): voted on both, selected for voting and in a shown
// category where the categories filter.
bool takesPart(const RirareProcess &process, qsizetype item, int a, int b);

// Loads every taking-part item's votes on the pair (first, second) and counts them into slots
// 2 whichPair and 2 whichPair + 1; items without data are added to the not-found text. Balance
// scores are loaded once, before the items are visited.
void GetPairData(Workshop &workshop, GraphData &data, int first, int second, int whichPair,
    const BalanceLoader &loadBalance);

// The circle-of-influence distributions of every item to be voted on the shown assessment.
// pair1First: the first number of pair 1 (a computed tenth there keeps set 1's gaps unreported).
void loadCofIDistributions(Workshop &workshop, GraphData &data, int pair1First);

// The axis maximum and title of the computed tenth assessment.
void SetmultiplotTitle(const RirareProcess &process, GraphData &data);

}  // namespace tallix::rirare
