/*
 * Checks the cursor's display count, seen through Qt's override cursor, and the confining of the
 * cursor to a rectangle.
 */
#include "platform/desk/Cursor.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

namespace desk = tallix::desk;

namespace {

TEST(Cursor, DisplayCountHidesBelowZero)
{
    // The steps below build on a count of 0 and lead back to it.
    ASSERT_EQ(desk::cursorDisplayCount(), 0);
    EXPECT_EQ(desk::showCursor(), 1);  // showing a shown cursor raises the count
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(desk::hideCursor(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(desk::hideCursor(), -1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // Hides add up: from -2 one show gives -1, still blank, and only the second brings the cursor
    // back.
    EXPECT_EQ(desk::hideCursor(), -2);
    EXPECT_EQ(desk::showCursor(), -1);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(desk::showCursor(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Cursor, ConfineAndRelease)
{
    EXPECT_FALSE(desk::cursorConfined());
    desk::confineCursor(QRect(10, 10, 100, 50));
    EXPECT_TRUE(desk::cursorConfined());
    desk::releaseCursor();
    EXPECT_FALSE(desk::cursorConfined());
    // Releasing again with nothing confined must do no harm.
    desk::releaseCursor();
}

}  // namespace
