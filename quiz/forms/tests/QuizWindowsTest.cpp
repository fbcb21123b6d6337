/*
 * Checks how PowerPointWindows tells a show by its window title under the Quiz rules, and how it
 * turns fractions of the show's rectangle into a window's place.
 */
#include "common/forms/PowerPointWindows.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::forms {
namespace {

TEST(QuizTitleRules, SlideShowTitles)
{
    const QString show = QStringLiteral("*POWERPOINT SLIDE SHOW -*");
    EXPECT_TRUE(PowerPointWindows::isSlideShowWindowTitle(TitleRules::Quiz, QStringLiteral("POWERPOINT SLIDE SHOW - DEMO.PPT"), show));
    EXPECT_TRUE(PowerPointWindows::isSlideShowWindowTitle(TitleRules::Quiz, QStringLiteral("POWERPOINT - X"), show));
    EXPECT_FALSE(PowerPointWindows::isSlideShowWindowTitle(
        TitleRules::Quiz, QStringLiteral("POWERPOINT MICROSOFT EDITION"), show));
    // Here the title in square brackets decides: with a show named inside it matches, with a bare
    // document name it does not.
    EXPECT_TRUE(PowerPointWindows::titleMatches(
        TitleRules::Quiz, QStringLiteral("MICROSOFT POWERPOINT - [POWERPOINT SHOW - A]"), show));
    EXPECT_FALSE(PowerPointWindows::titleMatches(
        TitleRules::Quiz, QStringLiteral("MICROSOFT POWERPOINT - [A]"), show));
}

TEST(QuizBoardPlacement, FractionsOfTheShowInDoublePrecision)
{
    // The numbers are top, left, height, width. Height is 0.3 * 768 = 230, width 0.5 * 1024 = 512
    // and left (1024 - 512) / 2 = 256. A lone -1 is a plain fraction: -1 * 768 = -768.
    const QRect show(0, 0, 1024, 768);
    const QRect own(0, 0, 100, 100);
    EXPECT_EQ(PowerPointWindows::PlacementRect(show, own, -1, -1, 0.3, 0.5), QRect(256, 499, 512, 230));
    // Only the pairs -1/-1 and -2/-2 are special.
    EXPECT_EQ(PowerPointWindows::PlacementRect(show, own, -1, 0.2, 0.3, 0.5).top(), -768);
    EXPECT_EQ(PowerPointWindows::PlacementRect(show, own, -2, -2, 0.5, 0.5), QRect(256, 192, 512, 384));
}

TEST(QuizBoardPlacement, WithoutAShowWindowNothingMoves)
{
    PowerPointWindows windows(TitleRules::Quiz);
    QWidget w;
    w.setGeometry(10, 20, 30, 40);
    EXPECT_FALSE(windows.FitChartWindow(&w, -1, -1, 0.3f, 0.5f));
    EXPECT_EQ(w.geometry(), QRect(10, 20, 30, 40));
}

}  // namespace
}  // namespace tallix::forms
