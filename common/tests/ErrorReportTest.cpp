/*
 * Checks that an error report keeps its details, builds its text, is added to the program's log
 * and is shown to the user when asked. Each test makes a clsError with report(), calls Show()
 * where the log matters and compares the whole log file with the expected text. The log has one
 * fixed path, so it is deleted before and after each test. ScopedPrompt stands in for the message
 * box and records what was asked.
 */
#include "common/ErrorReport.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class ErrorReportTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(tallix::clsError::logPath()); }
    void TearDown() override { QFile::remove(tallix::clsError::logPath()); }

    // Only the extra text and the show flag vary; the rest is fixed, so the tests can spell out
    // the expected report.
    static tallix::clsError report(const QString &extra, bool show)
    {
        tallix::clsError e;
        e.StoreErrInfo({53, "File not found", "help.hlp", 7});
        e.StoreAppInfo("frmResults", "ExportResults", "120", extra, show);
        return e;
    }
    static QString logText()
    {
        QFile f(tallix::clsError::logPath());
        // A log that cannot be opened gives a marker, so it is not mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    // ASSERT_TRUE leaves with a plain return, so a helper using it must return void.
    static void putLog(const QString &text)
    {
        QFile f(tallix::clsError::logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    const QString m_rule = QString(65, QLatin1Char('-'));
};

TEST_F(ErrorReportTest, StoresTheErrorAndWhereItHappened)
{
    const tallix::clsError e = report("extra", true);
    EXPECT_EQ(e.ErrNumber(), 53);
    EXPECT_EQ(e.ErrDescription(), QStringLiteral("File not found"));
    EXPECT_EQ(e.ErrHelpFile(), QStringLiteral("help.hlp"));
    EXPECT_EQ(e.HelpContext(), 7);
    EXPECT_EQ(e.ObjectName(), QStringLiteral("frmResults"));
    EXPECT_EQ(e.ProcedureName(), QStringLiteral("ExportResults"));
    EXPECT_EQ(e.ExtraInfo(), QStringLiteral("extra"));
    EXPECT_TRUE(e.ShowUser());
    EXPECT_TRUE(e.moment().isValid());
}

TEST_F(ErrorReportTest, ReportTextHasItsLinesInOrder)
{
    const tallix::clsError e = report(QString(), false);
    // The time is taken from the error itself, not from the clock, so a second passing in between
    // cannot break the comparison.
    const QDateTime at = e.moment();
    const QString expected = QStringList{
        "An error has occurred: " + QString(50, QLatin1Char(' ')),
        "",
        "Date: " + QLocale::system().toString(at, "dd-MMM-yyyy"),
        "Time: " + at.toString("HH:mm:ss"),
        "",
        "Number: 53",
        "Description: File not found",
        "",
        "Level: frmResults",
        "Module: ExportResults",
        "Line: 120",
        "App: " + tallix::clsError::programName(),
    }.join("\r\n");
    EXPECT_EQ(e.reportText(), expected);
    EXPECT_EQ(tallix::clsError::programName(), QStringLiteral("common_tests"));

    const tallix::clsError withExtra = report("disk full", false);
    // The extra part is added only when there is such text; the report above ends at the App line.
    EXPECT_TRUE(withExtra.reportText().endsWith("App: common_tests\r\n\r\nExtra Info: \r\n\r\ndisk full"));
}

TEST_F(ErrorReportTest, LogPathIsInTheInstallFolder)
{
    EXPECT_EQ(tallix::clsError::logPath(), tallix::installFolder() + "Err - common_tests.log");
}

TEST_F(ErrorReportTest, NewLogBeginsWithALineEndAndTheRule)
{
    tallix::testing::ScopedPrompt script;  // nothing may be shown
    tallix::clsError e = report(QString(), false);
    e.Show();
    EXPECT_EQ(logText(), "\r\n" + m_rule + "\r\n" + e.reportText() + "\r\n" + m_rule + "\r\n\r\n");
}

TEST_F(ErrorReportTest, ReportsAreAppendedAndShownWhenAsked)
{
    tallix::testing::ScopedPrompt script;
    // The answer must be ready before Show() asks for it.
    script.answerMsgBox(tallix::MsgResult::Ok, "An error has occurred*Number: 53*");
    tallix::clsError first = report(QString(), true);
    first.Show();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].title, QStringLiteral("frmResults"));
    EXPECT_EQ(tallix::msgIcon(script.asked()[0].style), tallix::MsgIcon::Critical);

    const QString afterFirst = logText();
    tallix::clsError second = report("again", false);
    second.Show();
    EXPECT_EQ(logText(),
        afterFirst + "\r\n" + m_rule + "\r\n" + second.reportText() + "\r\n" + m_rule + "\r\n\r\n");
}

TEST_F(ErrorReportTest, FullLogKeepsItsFirstCharacters)
{
    // Exactly kLogLimit characters, ending in digits: if the front were cut instead of the end,
    // the text would change. The report finds no room, and a second Show() leaves the file the
    // same, so it does not grow by a line end each time.
    const QString full = QString(tallix::clsError::kLogLimit - 10, QLatin1Char('x')) + "0123456789";
    putLog(full + "\r\n");
    tallix::clsError e = report(QString(), false);
    e.Show();
    EXPECT_EQ(logText(), full + "\r\n");
    e.Show();
    EXPECT_EQ(logText(), full + "\r\n");
}

TEST_F(ErrorReportTest, LogThatCannotBeWrittenRaisesNothing)
{
    // A folder in the log's place can be neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(tallix::clsError::logPath()));
    tallix::testing::ScopedPrompt script;
    script.answerMsgBox(tallix::MsgResult::Ok);
    tallix::clsError e = report(QString(), true);
    e.Show();
    // The user still gets the message although the log could not be written.
    EXPECT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(QFileInfo(tallix::clsError::logPath()).isDir());
    // TearDown removes files only, so the folder has to go here or later tests would find it in
    // the log's place.
    QDir(tallix::clsError::logPath()).removeRecursively();
}

}  // namespace
