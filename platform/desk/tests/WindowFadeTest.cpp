/*
 * Checks that an alpha from 0 to 255 becomes the window's opacity, that a fade has reached its end
 * value when the call returns, and that a child widget is hidden or shown instead.
 */
#include "platform/desk/WindowFade.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace desk = tallix::desk;

namespace {

TEST(WindowFade, AlphaIsClampedToTheByteRange)
{
    QWidget window;
    for (const auto &[alpha, opacity] : {std::pair{-5, 0.0}, {0, 0.0}, {255, 1.0}, {300, 1.0}}) {
        ASSERT_TRUE(desk::setWindowAlpha(&window, alpha));
        EXPECT_NEAR(window.windowOpacity(), opacity, 0.01) << alpha;
    }
    EXPECT_FALSE(desk::setWindowAlpha(nullptr, 10));
}

TEST(WindowFade, FadeEndsAtTheEndOpacity)
{
    QWidget window;
    desk::FadeOptions options;
    options.showFirst = true;
    options.chartFade = true;
    desk::fadeWindow(&window, 0, 200, options);
    EXPECT_TRUE(window.isVisible());
    // The divisor is a double: in integers 200 / 255 would be 0.
    EXPECT_NEAR(window.windowOpacity(), 200 / 255.0, 0.01);
    options.showFirst = false;
    desk::fadeWindow(&window, 255, 0, options);
    EXPECT_NEAR(window.windowOpacity(), 0.0, 0.01);
}

TEST(WindowFade, WidgetThatCannotFadeIsHiddenOrShown)
{
    QWidget window;
    auto *child = new QWidget(&window);
    // A child counts as visible only while its parent is shown too, so the window must be up
    // first.
    window.show();
    desk::fadeWindow(child, 255, 0, {});
    EXPECT_FALSE(child->isVisible());
    desk::FadeOptions show;
    show.showFirst = true;
    desk::fadeWindow(child, 0, 255, show);
    EXPECT_TRUE(child->isVisible());
}

}  // namespace
