#pragma once

#include <QList>
#include <QString>

namespace tallix::chart {

// The symbol font of the original charts, Wingdings: its character codes stand for symbols.
// Each code is shown as a Unicode symbol that common fonts carry: the symbol itself where
// there is one, else the nearest one (thumbs, faces and some arrows).

inline constexpr int kWingdingsTick = 252;

// The symbol of one character code (0 to 255); a code without a symbol here stays itself.
QString wingdingsSymbol(int code);
// Every character of a text written in the symbol font, as symbols.
QString wingdingsText(const QString &text);
// True for the symbol font's name (any case).
bool isWingdings(const QString &fontName);
// The rate markers offered for a rate vote, as character codes in the order of the list.
const QList<int> &rateMarkerCodes();

}  // namespace tallix::chart
