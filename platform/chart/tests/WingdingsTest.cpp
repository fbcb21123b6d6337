/*
 * Checks the mapping from symbol-font character codes to Unicode characters. The first test goes
 * through the whole list of rate markers, the second through single codes, whole texts and the
 * choice by font name that decides whether drawing maps a text at all.
 */
#include "platform/chart/Wingdings.h"
#include "platform/chart/ChartDrawing.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tallix::chart {
namespace {

TEST(Wingdings, TheRateMarkersAreSeventyOneDistinctSymbols)
{
    const QList<int> &codes = rateMarkerCodes();
    ASSERT_EQ(codes.size(), 71);
    EXPECT_EQ(codes.first(), 67);
    EXPECT_EQ(codes.last(), 248);
    EXPECT_FALSE(codes.contains(73));
    EXPECT_FALSE(codes.contains(168));
    QSet<QString> seen;
    for (int code : codes) {
        const QString symbol = wingdingsSymbol(code);
        EXPECT_NE(symbol, QString(QChar(char16_t(code)))) << "code " << code << " has a symbol";
        // A symbol beyond the 16-bit range starts with a surrogate, which also lies above this
        // limit.
        EXPECT_GE(symbol.at(0).unicode(), 0x2000) << "code " << code;
        seen.insert(symbol);
    }
    EXPECT_EQ(seen.size(), 71) << "each marker looks different";
}

TEST(Wingdings, TheTickAndTheTextsOfTheSymbolFont)
{
    EXPECT_EQ(wingdingsSymbol(kWingdingsTick), QString(QChar(0x2714)));
    // Both characters are mapped, each for itself.
    EXPECT_EQ(wingdingsText(QStringLiteral("\u00FCl")), QStringLiteral("\u2714\u25CF"));
    EXPECT_EQ(wingdingsSymbol(0x20), QStringLiteral(" "));
    EXPECT_TRUE(isWingdings(QStringLiteral("WINGDINGS")));
    EXPECT_FALSE(isWingdings(QStringLiteral("Arial")));
    // Only a font of that name is mapped when drawn.
    ChartFont symbolFont(nullptr, 12, 0, false);
    symbolFont.setName(QStringLiteral("Wingdings"));
    // The same character becomes an arrow in the symbol font and stays as it is in Arial.
    EXPECT_EQ(detail::symbolText(symbolFont, QStringLiteral("\u00E7")), QString(QChar(0x2B05)));
    ChartFont plain(nullptr, 12, 0, false);
    plain.setName(QStringLiteral("Arial"));
    EXPECT_EQ(detail::symbolText(plain, QStringLiteral("\u00E7")), QStringLiteral("\u00E7"));
}

}  // namespace
}  // namespace tallix::chart
