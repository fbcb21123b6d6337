// A message box as the user sees it: a short text under a longer title still shows the whole
// title, as wide as a title bar needs.
#include "common/forms/ChooserPrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTitle, AShortBoxIsAsWideAsItsTitle)
{
    tallix::WidgetPrompt prompt;
    int width = 0;
    int titleWidth = 0;
    QElapsedTimer since;
    since.start();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box && since.elapsed() < 30000)
            return;
        timer.stop();
        if (!box)
            return;
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->accept();
    });
    timer.start(20);
    prompt.msgBox(QStringLiteral("Image file not found"), tallix::Msg::OkOnly, QStringLiteral("File Missing"));
    ASSERT_GT(titleWidth, 0) << "no box";
    // The title, the window menu and three buttons beside it.
    EXPECT_GE(width, titleWidth + 120);
}

}  // namespace
