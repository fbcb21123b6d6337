// The designer through the running programs: rirare set up over the show opens it from the item
// list's assessment menu, a scale point inserted there lands in the assessment's record, and the
// list's Save writes it to the process file.
#include "rirare/voterun/tests/RirareSuite.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::listWindow;
using testing::RirareSuite;

// Keys to a window until its process takes them (it may not have the focus yet).
bool sendWhenTaken(qint64 window, const QString &keys)
{
    return waitUntil([&] { return desk::sendKeys(window, keys); }, 30000, 50);
}

// The desk's windows, front first, "+" after a visible one's title: what a failed wait saw.
std::string windowTitles()
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        titles << w.title + (w.visible ? QLatin1Char('+') : QLatin1Char('-'));
    return titles.join(u'|').toStdString();
}

TEST(DesignerProcess, AScalePointInsertedInTheDesignerIsSavedWithTheProcess)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(RirareSuite::startShow());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50));

    // Alt+A (the list active) opens the assessment menu a moment after the button's press shows;
    // until then Down and Enter fall on the button, which ignores them. Down then Enter picks
    // assessment 1.
    ASSERT_TRUE(desk::activateWindow(list->title));
    ASSERT_TRUE(sendWhenTaken(list->handle, QStringLiteral("%a")));
    const QString designerTitle = QStringLiteral("Assessment 1");
    const auto designerUp = [&] {
        const std::optional<desk::WindowInfo> w = desk::findWindowExact(designerTitle);
        return w && w->visible;
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(list->handle, QStringLiteral("{DOWN}{ENTER}"));
            return waitUntil(designerUp, 500, 20);
        },
        30000,
        10));
    // The background form covers the designer's start-up, which lays the screen out untitled;
    // the titled designer with the form gone is ready.
    std::optional<desk::WindowInfo> designer;
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
            designer = desk::findWindowExact(designerTitle);
            return designer && designer->visible && (!cover || !cover->visible);
        },
        30000,
        20))
        << windowTitles();

    // Insert adds a point below the selected first one; Escape closes and hands back the list.
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral("{INSERT}")));
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral("{ESC}")));
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> w = desk::findWindowExact(designerTitle);
            return (!w || !w->visible) && (list = listWindow()).has_value() && list->visible;
        },
        30000,
        20));

    // The list is active again: File > Save from its menu bar writes the process file.
    const QString path = r.file(QStringLiteral("risks.mtx"));
    ASSERT_TRUE(sendWhenTaken(list->handle, QStringLiteral("%fs")));
    RirareProcess saved;
    ASSERT_TRUE(waitUntil(
        [&] {
            saved = RirareProcess();
            return loadProcessFile(saved, path, {}) == LoadResult::Loaded && saved.scaleTexts[0].size() == 4;
        },
        30000,
        50))
        << saved.scaleTexts[0].join(u'|').toStdString();
    EXPECT_EQ(saved.scaleTexts[0],
        (QStringList{QStringLiteral("Low"), QStringLiteral("Enter scale value here"), QStringLiteral("Medium"),
            QStringLiteral("High")}));
    EXPECT_EQ(saved.screens[0].pointCount, 4);
    EXPECT_EQ(saved.items.size(), 3);
    EXPECT_EQ(saved.listTitle, QStringLiteral("Plant risks"));

    // Closing the list after the save ends the program.
    desk::closeWindowsByTitle(list->title);
    EXPECT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000));
}

}  // namespace
}  // namespace tallix::rirare
