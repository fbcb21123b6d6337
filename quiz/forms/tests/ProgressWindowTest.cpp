#include "quiz/forms/frmLoading.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

TEST(ProgressWindow, BarCountsToItsMaximumAndASecondSetUpStartsAgain)
{
    int gives = 0;
    {
        frmLoading window([&](bool) { ++gives; });
        EXPECT_EQ(gives, 2);
        window.SetUpProgressBar(600);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isEnabled());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Please Wait - Compiling Results"));
        EXPECT_TRUE(window.prg_Loading()->isVisible());
        for (int i = 0; i < 605; ++i)
            window.IncrementProgressBar();
        EXPECT_EQ(window.prg_Loading()->value(), 600);
        window.SetUpProgressBar(50);
        EXPECT_EQ(window.prg_Loading()->value(), 0);
        EXPECT_EQ(window.prg_Loading()->maximum(), 50);
        window.IncrementProgressBar();

        // A picture for a person to look at; the bar stands over the notice, across the window.
        const QImage picture = window.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_NEAR(picture.width(), 434, 2);
        EXPECT_NEAR(window.prg_Loading()->width(), picture.width(), 2);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/quiz");
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/progress-window.png")));
    }
    EXPECT_EQ(gives, 4);
}

TEST(ProgressWindow, NoticeBarsSwingOutAndBackInTenTicks)
{
    frmLoading window;
    const QString design = window.Label1()->text();
    const QString message = QStringLiteral("Building Excel Workbook - Please Wait");
    for (int i = 0; i < 5; ++i)
        window.tmr_Animate_Timer();
    EXPECT_EQ(window.Label1()->text(), QStringLiteral("|     ") + message + QStringLiteral("     |"));
    window.tmr_Animate_Timer();
    EXPECT_EQ(window.Label1()->text(), QStringLiteral(" |    ") + message + QStringLiteral("    | "));
    for (int i = 0; i < 4; ++i)
        window.tmr_Animate_Timer();
    EXPECT_EQ(window.Label1()->text(), design);
    // The picture of the notice.
    window.show();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/quiz");
    QDir().mkpath(folder);
    window.grab().toImage().save(folder + QStringLiteral("/progress-notice.png"));
}

}  // namespace
}  // namespace tallix::quiz
