/*
 * Drives the progress window directly, without waiting for its timer, and checks its two forms:
 * the counting bar and the swinging notice. Each test also saves a picture of the window for a
 * person to look at.
 */
#include "quiz/forms/frmLoading.h"
#include "testing/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tallix::quiz {
namespace {

TEST(ProgressWindow, BarCountsToItsMaximumAndASecondSetUpStartsAgain)
{
    // The callback runs twice in the constructor and twice in the destructor, so the count is 2
    // inside the block and 4 once the window has gone.
    int gives = 0;
    {
        frmLoading window([&](bool) { ++gives; });
        EXPECT_EQ(gives, 2);
        window.SetUpProgressBar(600);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isEnabled());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Please Wait - Compiling Results"));
        EXPECT_TRUE(window.prg_Loading()->isVisible());
        // Five steps more than the maximum of 600, to show that the value stops there.
        for (int i = 0; i < 605; ++i)
            window.IncrementProgressBar();
        EXPECT_EQ(window.prg_Loading()->value(), 600);
        window.SetUpProgressBar(50);
        EXPECT_EQ(window.prg_Loading()->value(), 0);
        EXPECT_EQ(window.prg_Loading()->maximum(), 50);
        window.IncrementProgressBar();

        // A picture for a person to look at; the bar alone, across the window (at least its
        // design width, wider when the notice's text needs it in the font in use).
        const QImage picture = window.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        // The design width is 6510 twips, which is 434 pixels at 15 twips each.
        EXPECT_GE(picture.width(), 434);
        EXPECT_FALSE(window.Label1()->isVisible());
        EXPECT_NEAR(window.prg_Loading()->width(), picture.width(), 2);
        const QString folder = ::tallix::testing::pictureFolder(QStringLiteral("quiz"));
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/progress-window.png")));
    }
    EXPECT_EQ(gives, 4);
}

TEST(ProgressWindow, NoticeBarsSwingOutAndBackInTenTicks)
{
    frmLoading window;
    const QString design = window.Label1()->text();
    const QString message = QStringLiteral("Building Excel Workbook - Please Wait");
    // Each tick moves the left bar one place, from index 5 to 0, where the notice is at its
    // widest.
    for (int i = 0; i < 5; ++i)
        window.tmr_Animate_Timer();
    EXPECT_EQ(window.Label1()->text(), QStringLiteral("|     ") + message + QStringLiteral("     |"));
    window.tmr_Animate_Timer();
    EXPECT_EQ(window.Label1()->text(), QStringLiteral(" |    ") + message + QStringLiteral("    | "));
    // The sixth tick turned the bars to index 1; four more bring them back to index 5, the
    // starting text.
    for (int i = 0; i < 4; ++i)
        window.tmr_Animate_Timer();
    EXPECT_EQ(window.Label1()->text(), design);
    // The picture of the notice: the window takes no input, yet its text is whole and readable.
    window.show();
    EXPECT_FALSE(window.isEnabled());
    const QLabel *label = window.Label1();
    // contentsRect leaves out the label's frame, so this compares the text with the room it really
    // has.
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height());
    EXPECT_LE(label->geometry().right(), window.width() - 1);
    // The window is disabled, so the colours on screen come from the palette's Disabled group.
    const QColor text = label->palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor back = window.palette().color(QPalette::Disabled, QPalette::Window);
    const auto luminance = [](const QColor &c) {
        // The relative luminance of sRGB colours: each channel is made linear, then weighted.
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double l1 = luminance(text), l2 = luminance(back);
    // The lighter colour goes on top, so the ratio is at least 1 whichever it is; black on white
    // would give 1.05 / 0.05 = 21.
    EXPECT_GE((std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05), 3.0);
    const QString folder = ::tallix::testing::pictureFolder(QStringLiteral("quiz"));
    window.grab().toImage().save(folder + QStringLiteral("/progress-notice.png"));
}

}  // namespace
}  // namespace tallix::quiz
