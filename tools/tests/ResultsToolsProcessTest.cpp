// The results tools as the add-in's menu starts them, beside the presentation program and the
// controller; their questions are windows on the desk, answered with keys.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "platform/workbook/Workbook.h"
#include "tallyout/GroupFilter.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "tools/tests/ResultsToolsProcess.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tallix::tools {
namespace {

using testing::ResultsToolsProcess;

TEST_F(ResultsToolsProcess, TallySnapCopiesTheResultsFile)
{
    const desk::StartResult snap = start(QStringLiteral("c:\\tallix\\tallysnap.exe"));
    ASSERT_TRUE(snap.ok) << snap.error.toStdString();
    const auto dialog = waitForWindow(snap.pid, QStringLiteral("Save votes.rec as..."));
    ASSERT_TRUE(dialog) << titlesOf(snap.pid);
    const QString target = m_folder + QStringLiteral("kept votes.rec");
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("^a") + target + QStringLiteral("{ENTER}")));
    EXPECT_TRUE(endWithEnter(snap.pid, QStringLiteral("tallix Save Votes")));
    const std::optional<QByteArray> source = readWholeBytes(m_folder + QStringLiteral("votes.rec"));
    ASSERT_TRUE(source && !source->isEmpty());
    EXPECT_EQ(readWholeBytes(target), source);
}

TEST_F(ResultsToolsProcess, JoinsetMergesForTheGroupFilter)
{
    // Two meetings of the same design in one folder.
    const QString meetings = m_folder + QStringLiteral("Meetings/");
    ASSERT_TRUE(QDir().mkpath(meetings));
    ASSERT_TRUE(writeWholeBytes(meetings + QStringLiteral("day1.rec"),
        "\"C:\\Talks\\q1.tlx\",4,3,\"1;-;2;\",\"10:00:00\",\"01/02/2008\"\r\n"
        "\"C:\\Talks\\q2.tlx\",5,3,\"-;-;3;\",\"10:01:00\",\"01/02/2008\"\r\n")
                    .ok);
    ASSERT_TRUE(writeWholeBytes(meetings + QStringLiteral("day2.rec"),
        "\"/talks/q1.tlx\",4,2,\"2;1;\",\"11:00:00\",\"02/02/2008\"\r\n"
        "\"/talks/q2.tlx\",5,2,\"X;-;\",\"11:01:00\",\"02/02/2008\"\r\n"
        "\"/talks/q1.tlx\",4,2,\"1;-;\",\"11:02:00\",\"02/02/2008\"\r\n")
                    .ok);
    const QString merged = m_folder + QStringLiteral("merged votes.rec");
    ASSERT_NO_FATAL_FAILURE(mergeBoth(meetings, merged));

    // Record for record, time and date aside.
    EXPECT_EQ(recordsOf(merged),
        (QStringList{QStringLiteral("\"\\q2.tlx\",5,5,\"-;-;3;X;-;\""), QStringLiteral("\"\\q1.tlx\",4,5,\"1;-;2;1;-;\""),
            QStringLiteral("\"\\MergeInfo.tlx\",2,5,\"0;-;0;1;-;\"")}));
    EXPECT_TRUE(QFile::exists(m_folder + QStringLiteral("MergeInfo.tlx")));

    // Shown as the presentation's results, each group holds its own file's keypads.
    ASSERT_TRUE(QFile::remove(m_folder + QStringLiteral("votes.rec")));
    ASSERT_TRUE(QFile::copy(merged, m_folder + QStringLiteral("votes.rec")));
    for (const auto &[group, keypads] :
        {std::pair{QStringLiteral(":day1.grp:"), QList<qint16>{1, 0, 1, 0, 0}},
            std::pair{QStringLiteral(":day2.grp:"), QList<qint16>{0, 0, 0, 1, 0}}}) {
        QList<qint16> included(5, 1);
        const tallyout::GroupSelection s = tallyout::SelectEntryGroups(m_folder, group, 0, included);
        EXPECT_EQ(s.outcome, tallyout::GroupSelection::Outcome::Applied) << s.message.toStdString();
        EXPECT_EQ(included, keypads) << group.toStdString();
    }
}

TEST_F(ResultsToolsProcess, JoinsetKeysEachRoundApartAndWritesBareGroupFiles)
{
    // Two rounds of q1 written at one time in the one-character layout; q1 voted once the
    // other day.
    const QString meetings = m_folder + QStringLiteral("Rounds/");
    ASSERT_TRUE(QDir().mkpath(meetings));
    ASSERT_TRUE(writeWholeBytes(meetings + QStringLiteral("day1.rec"),
        "\"C:\\Talks\\q1.tlx\",3,2,\"12\",\"10:00:00\",\"01/02/2008\"\r\n"
        "\"C:\\Talks\\q1.tlx\",3,2,\"2-\",\"10:00:00\",\"01/02/2008\"\r\n")
                    .ok);
    ASSERT_TRUE(
        writeWholeBytes(meetings + QStringLiteral("day2.rec"), "\"/talks/q1.tlx\",3,1,\"3\",\"11:00:00\",\"02/02/2008\"\r\n")
            .ok);
    const QString merged = m_folder + QStringLiteral("merged votes.rec");
    ASSERT_NO_FATAL_FAILURE(mergeBoth(meetings, merged));

    // Each round a record of its own; the single vote of day 2 joins neither round.
    EXPECT_EQ(recordsOf(merged),
        (QStringList{QStringLiteral("\"\\q1.tlx\",3,3,\"2;-;-;\""), QStringLiteral("\"\\q1.tlx\",3,3,\"1;2;-;\""),
            QStringLiteral("\"\\q1.tlx\",3,3,\"-;-;3;\""), QStringLiteral("\"\\MergeInfo.tlx\",2,3,\"0;0;1;\"")}));
    // One record each: the quoted names, one blank, no line end.
    EXPECT_EQ(readWholeBytes(m_folder + QStringLiteral("day1.grp")), QByteArray("\"MergeInfo.tlx\", \"0\""));
    EXPECT_EQ(readWholeBytes(m_folder + QStringLiteral("day2.grp")), QByteArray("\"MergeInfo.tlx\", \"1\""));
}

TEST_F(ResultsToolsProcess, ManualVotesBecomeAWorkbook)
{
    const desk::StartResult create = start(QStringLiteral("c:\\tallix\\joinset.exe CREATE"));
    ASSERT_TRUE(create.ok) << create.error.toStdString();
    const auto window = waitForWindow(create.pid, QStringLiteral("tallix Create Manual Data"));
    ASSERT_TRUE(window) << titlesOf(create.pid);
    // q1 (answers from 1): 2 for answer 1, 1 for answer 3; q2: 3 for answer 2.
    // Tab and Enter go on to the next cell that takes a count, past the row's end to the next row.
    for (const char *keys : {"{RIGHT}", "2", "{TAB}", "{TAB}", "1", "{ENTER}", "{TAB}", "{TAB}", "3", "%s"})
        ASSERT_TRUE(desk::sendKeys(window->handle, QString::fromLatin1(keys))) << keys;
    std::optional<desk::WindowInfo> dialog;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.pid == create.pid && w.visible && w.handle != window->handle)
                    dialog = w;
            return dialog.has_value();
        },
        30000, 50))
        << titlesOf(create.pid);
    const QString manual = m_folder + QStringLiteral("Manual Votes.rec");
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("^a") + manual + QStringLiteral("{ENTER}")));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(manual); }, 30000, 50));
    desk::closeWindowsByTitle(QStringLiteral("tallix Create Manual Data"));
    EXPECT_TRUE(desk::waitForExit(create.pid, 30000).has_value());
    const QStringList lines = readWholeFile(manual).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << readWholeFile(manual).text.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("q1.tlx\",\"4\",\"3\",\"1;1;3;\""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("q2.tlx\",\"5\",\"3\",\"2;2;2;\""))) << lines[1].toStdString();

    const desk::StartResult sheet = start(QStringLiteral("c:\\tallix\\sheetout.exe"));
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    const auto open = waitForWindow(sheet.pid, QStringLiteral("Select a results file to export and click save"));
    ASSERT_TRUE(open) << titlesOf(sheet.pid);
    ASSERT_TRUE(desk::sendKeys(open->handle, QStringLiteral("^a") + manual + QStringLiteral("{ENTER}")));
    // Where no spreadsheet program is set, a box says where the workbook went.
    EXPECT_TRUE(endWithEnter(sheet.pid, QStringLiteral("Export to Excel"))) << titlesOf(sheet.pid);
    const QString saved = m_folder + QStringLiteral("Manual Votes.xls");
    const auto book = workbook::Workbook::Open(saved);
    ASSERT_TRUE(book);
    // Kept under the build folder, to be opened.
    const QString kept = tallix::testing::pictureFolder(QStringLiteral("sheetout")) + QStringLiteral("/manual-votes.xls");
    QFile::remove(kept);
    QFile::copy(saved, kept);
    workbook::Worksheet *keypads = book->Worksheets(QStringLiteral("Individual Results"));
    workbook::Worksheet *questions = book->Worksheets(QStringLiteral("Results by Question"));
    ASSERT_TRUE(keypads && questions);
    const QList<QVariantList> q1{{"q1.tlx"}, {QVariant()}, {QVariant()}, {4.0}, {3.0}, {3.0}, {0.0}, {1.667}, {0.943},
        {QVariant()}, {"1"}, {"1"}, {"3"}};
    for (int row = 1; row <= q1.size(); ++row) {
        if (row == 2 || row == 3)
            continue;  // the time and date of the save
        EXPECT_EQ(keypads->Range(keypads->Cells(row, 2), keypads->Cells(row, 2)).Value(), q1[row - 1][0]) << row;
    }
    EXPECT_EQ(keypads->Range(QStringLiteral("C1")).Value(), QVariant("q2.tlx"));
    EXPECT_EQ(keypads->Range(QStringLiteral("C8")).Value(), QVariant(2.0));
    EXPECT_EQ(keypads->Range(QStringLiteral("C9")).Value(), QVariant(0.0));
    const QList<double> counts1{0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    const QList<double> counts2{0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int v = 0; v <= 10; ++v) {
        EXPECT_EQ(questions->Cells(2, v + 2).Value(), QVariant(counts1[v])) << v;
        EXPECT_EQ(questions->Cells(3, v + 2).Value(), QVariant(counts2[v])) << v;
    }
}

}  // namespace
}  // namespace tallix::tools
