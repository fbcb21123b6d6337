#pragma once

#include <QString>

#include <array>

namespace tallix::rirare {

// The balance vote's nine boxes: per row (1 to 3) the key that favours the first item, the key
// that favours the second and the row's weight. Keys run from 0 to 10.
constexpr bool isBalanceWeightBox(int box) { return box % 3 == 2; }

// The rule after box k's text changed: its leading number (0 for none) is stored, halves to the
// even whole number; a number outside 0 to 10 empties the box. A key stands in one key box only:
// every other key box holding the same number is emptied. An emptied box runs the rule again
// (with 0). Weights may repeat.
void balanceBoxChanged(std::array<QString, 9> &texts, std::array<qint16, 9> &values, int k);

// The boxes of the rows in use (1 to 3) are enabled, the rest not.
constexpr bool balanceBoxEnabled(int box, int rows) { return box < 3 * rows; }

}  // namespace tallix::rirare
