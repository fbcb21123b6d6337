// sheetout as the add-in's menu starts it, on a results file that holds no vote: it says so, makes
// no workbook and leaves the old one beside it alone.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "testing/Pictures.h"
#include "tools/tests/ResultsToolsProcess.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tallix::tools {
namespace {

using SheetoutProcess = testing::ResultsToolsProcess;

TEST_F(SheetoutProcess, AGarbageResultsFileIsToldAndMakesNoWorkbook)
{
    const QString garbage = m_folder + QStringLiteral("photo.rec");
    const QString workbook = m_folder + QStringLiteral("photo.xls");
    ASSERT_TRUE(writeWholeBytes(garbage, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR, not, a, vote\r\n\xff\xfe\x01", 37)).ok);
    ASSERT_TRUE(writeWholeBytes(workbook, "an older workbook").ok);

    const desk::StartResult sheet = start(QStringLiteral("c:\\tallix\\sheetout.exe"));
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    const auto open = waitForWindow(sheet.pid, QStringLiteral("Select a results file to export and click save"));
    ASSERT_TRUE(open) << titlesOf(sheet.pid);
    ASSERT_TRUE(desk::sendKeys(open->handle, QStringLiteral("^a") + garbage + QStringLiteral("{ENTER}")));
    // The box says the file holds no results (kept for a person to read); the program ends.
    const auto box = waitForWindow(sheet.pid, QStringLiteral("Export to Excel"));
    ASSERT_TRUE(box) << titlesOf(sheet.pid);
    desk::grabWindow(box->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("sheetout")) + QStringLiteral("/no-results.png"));
    EXPECT_TRUE(endWithEnter(sheet.pid, QStringLiteral("Export to Excel")));
    EXPECT_EQ(desk::waitForExit(sheet.pid, 30000), std::optional<int>(1));
    EXPECT_EQ(readWholeBytes(workbook), std::optional<QByteArray>("an older workbook"));
    EXPECT_EQ(readWholeBytes(garbage)->size(), 37);
}

}  // namespace
}  // namespace tallix::tools
