// The graph dialogs are wide enough for a title bar to show their captions whole.
#include "rirare/filter/forms/matrixgraphdisplay.h"
#include "rirare/filter/forms/setCutForm.h"
#include "rirare/filter/tests/FilterFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tallix::rirare {
namespace {

TEST(DialogCaptions, TheDialogsAreWiderThanTheirCaptions)
{
    RirareProcess process = testing::filterProcess();
    QListWidget list;
    list.addItem(QStringLiteral("A: Pump failure"));
    struct Case
    {
        const char *caption;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"Display tallix matrix graph...",
            [&] { return std::make_unique<matrixgraphdisplay>(process, false); }},
        {"Select next assessment voting items", [&] { return std::make_unique<setCutForm>(process, &list); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        const std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), QLatin1String(c.caption));
        // A caption in the bold title font, beside a window icon and a close button.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(dialog->width(), metrics.horizontalAdvance(dialog->windowTitle()) + 4 * metrics.height());
    }
}

}  // namespace
}  // namespace tallix::rirare
