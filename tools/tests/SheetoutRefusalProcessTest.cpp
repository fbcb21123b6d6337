// sheetout as the add-in's menu starts it, on a results file that holds no vote: it says so, makes
// no workbook and leaves the old one beside it alone.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "testing/Pictures.h"
#include "platform/workbook/Workbook.h"
#include "tools/tests/ResultsToolsProcess.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::tools {
namespace {

using SheetoutProcess = testing::ResultsToolsProcess;

// The test drives the real program by keys: it picks a file with no vote records in the open
// dialog, waits for the message box and dismisses it. An exit code of 1 and an unchanged older
// workbook show that the export stopped before writing.
TEST_F(SheetoutProcess, AGarbageResultsFileIsToldAndMakesNoWorkbook)
{
    const QString garbage = m_folder + QStringLiteral("photo.rec");
    const QString workbook = m_folder + QStringLiteral("photo.xls");
    ASSERT_TRUE(writeWholeBytes(garbage, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR, not, a, vote\r\n\xff\xfe\x01", 37)).ok);
    // This has the results file's base name with .xls, the place where an export would put its
    // workbook, so an overwrite would be noticed.
    ASSERT_TRUE(writeWholeBytes(workbook, "an older workbook").ok);

    const desk::StartResult sheet = start(QStringLiteral("c:\\tallix\\sheetout.exe"));
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    const auto open = waitForWindow(sheet.pid, QStringLiteral("Select a results file to export and click save"));
    ASSERT_TRUE(open) << titlesOf(sheet.pid);
    // Ctrl+A selects whatever the name field already holds, so the typed path replaces it instead
    // of being added to it.
    ASSERT_TRUE(desk::sendKeys(open->handle, QStringLiteral("^a") + garbage + QStringLiteral("{ENTER}")));
    // The box says the file holds no results (kept for a person to read); the program ends.
    const auto box = waitForWindow(sheet.pid, QStringLiteral("Export to Excel"));
    ASSERT_TRUE(box) << titlesOf(sheet.pid);
    // The picture has to be taken before endWithEnter, which sends the key that closes the box.
    desk::grabWindow(box->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("sheetout")) + QStringLiteral("/no-results.png"));
    EXPECT_TRUE(endWithEnter(sheet.pid, QStringLiteral("Export to Excel")));
    // endWithEnter tells only whether the program ended, so the exit code is fetched separately.
    EXPECT_EQ(desk::waitForExit(sheet.pid, 30000), std::optional<int>(1));
    EXPECT_EQ(readWholeBytes(workbook), std::optional<QByteArray>("an older workbook"));
    EXPECT_EQ(readWholeBytes(garbage)->size(), 37);
}

// Runs the export twice on the show's own votes.rec, once with no program set for the workbook and
// once with one. The first run must name the workbook in a box and leave the opener alone; the
// second must hand the workbook to the opener. Both must write the workbook and exit with 0.
TEST_F(SheetoutProcess, WithoutASpreadsheetProgramItSaysWhereTheWorkbookWent)
{
    // The desktop's look-up and opener are stand-ins: the look-up names the program set (or none),
    // the opener notes what it is asked to open.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString opened = bin.path() + QStringLiteral("/opened.txt");
    const QString program = bin.path() + QStringLiteral("/program.txt");
    // Writes an executable shell script into bin. A failed ASSERT leaves only the lambda, and
    // without the owner's execute right the script could not be run as a command.
    const auto script = [&](const QString &name, const QString &body) {
        const QString path = bin.path() + QLatin1Char('/') + name;
        ASSERT_TRUE(writeWholeFile(path, QStringLiteral("#!/bin/sh\n") + body).ok);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    // The script reads program.txt each time it is called, so a case changes the answer by
    // rewriting that file. A missing file gives no output, as its error text is thrown away.
    script(QStringLiteral("xdg-mime"), QStringLiteral("cat \"%1\" 2>/dev/null\n").arg(program));
    // The opener creates opened.txt on its first call, so the file's mere existence tells whether
    // it was called.
    script(QStringLiteral("xdg-open"), QStringLiteral("echo \"$1\" >> \"%1\"\n").arg(opened));
    const QByteArray path = qgetenv("PATH");
    // The folder goes first in PATH so that these scripts are found before the system's commands
    // of the same names. It must be set before start(), as a program takes its environment when it
    // starts.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    // The guard restores PATH on every way out of the test, including the early return of a failed
    // ASSERT.
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

    const QString results = m_folder + QStringLiteral("votes.rec");
    const QString workbook = m_folder + QStringLiteral("votes.xls");
    const struct
    {
        const char *name;
        QString program;
    } cases[] = {{"no program", QString()}, {"a program set", QStringLiteral("calc.desktop\n")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed before each case. Otherwise the workbook from the first case
        // could satisfy the check in the second.
        QFile::remove(opened);
        QFile::remove(workbook);
        ASSERT_TRUE(writeWholeFile(program, c.program).ok);
        const desk::StartResult sheet = start(QStringLiteral("c:\\tallix\\sheetout.exe"));
        ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
        const auto open = waitForWindow(sheet.pid, QStringLiteral("Select a results file to export and click save"));
        ASSERT_TRUE(open) << titlesOf(sheet.pid);
        ASSERT_TRUE(desk::sendKeys(open->handle, QStringLiteral("^a") + results + QStringLiteral("{ENTER}")));
        if (c.program.isEmpty()) {
            const auto box = waitForWindow(sheet.pid, QStringLiteral("Export to Excel"), 60000);
            ASSERT_TRUE(box) << titlesOf(sheet.pid);
            QString said;
            // The texts are gathered from the whole window, so the check does not depend on which
            // part of the box shows the path.
            for (const desk::ShownText &t : desk::windowTexts(box->handle))
                said += t.text + QLatin1Char('\n');
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(workbook))) << said.toStdString();
            desk::grabWindow(box->handle)
                .save(tallix::testing::pictureFolder(QStringLiteral("sheetout")) + QStringLiteral("/not-opened.png"));
            EXPECT_TRUE(endWithEnter(sheet.pid, QStringLiteral("Export to Excel")));
            EXPECT_FALSE(QFile::exists(opened)) << "handed to the desktop with no program for it";
        } else {
            ASSERT_TRUE(waitUntil([&] { return QFile::exists(opened); }, 60000, 50)) << titlesOf(sheet.pid);
            // echo ends its line with a newline, which trimmed() takes off before the path is
            // compared.
            EXPECT_EQ(readWholeFile(opened).text.trimmed(), workbook);
            EXPECT_TRUE(desk::waitForExit(sheet.pid, 60000).has_value()) << titlesOf(sheet.pid);
        }
        EXPECT_EQ(desk::waitForExit(sheet.pid, 30000), std::optional<int>(0));
        EXPECT_TRUE(workbook::Workbook::Open(workbook)) << "no workbook at " << workbook.toStdString();
    }
}

}  // namespace
}  // namespace tallix::tools
