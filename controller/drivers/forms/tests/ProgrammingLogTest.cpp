/*
 * Checks the programming log functions against a real file in a temporary directory: building
 * lines from grid rows, appending, saving, reading, comparing and removing. The file does not
 * exist until a test writes it, which the missing-file checks rely on.
 */
#include "controller/drivers/forms/ProgrammingLog.h"
#include "testing/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix::controller::drivers;

namespace {

class ProgrammingLogTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no log carries over to the next one.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("LogFile.csv")); }
    // Opened without text mode, so line ends are compared exactly as written. The marker tells a
    // missing file from an empty one.
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(ProgrammingLogTest, GridLinesTakeRowsWithBothNumbers)
{
    // The second row has no serial number and is dropped without leaving a blank line.
    const QVector<ProgrammingLog::Row> rows = {{QStringLiteral("1"), QStringLiteral("500")},
        {QStringLiteral("2"), QString()},
        {QStringLiteral("3"), QStringLiteral("502")}};
    EXPECT_EQ(ProgrammingLog::gridLines(rows), QStringLiteral("1,500\r\n3,502\r\n"));
}

TEST_F(ProgrammingLogTest, AppendCreatesThenAdds)
{
    ASSERT_TRUE(ProgrammingLog::append(path(), QStringLiteral("1,500\r\n")).ok);
    ASSERT_TRUE(ProgrammingLog::append(path(), QStringLiteral("2,501\r\n")).ok);
    EXPECT_EQ(bytes(), QByteArray("1,500\r\n2,501\r\n"));
}

TEST_F(ProgrammingLogTest, SaveAddsOneLineEndOnlyWhenMissing)
{
    ASSERT_TRUE(ProgrammingLog::save(path(), QStringLiteral("1,500\r\n2,x")).ok);
    EXPECT_EQ(bytes(), QByteArray("1,500\r\n2,x\r\n"));
    // Saving replaces the old content, and text that already ends in a line end does not get a
    // second one.
    ASSERT_TRUE(ProgrammingLog::save(path(), QStringLiteral("7,8\r\n")).ok);
    EXPECT_EQ(bytes(), QByteArray("7,8\r\n"));
}

TEST_F(ProgrammingLogTest, ReadReportsMissingAndEmptyFiles)
{
    const ProgrammingLog::Result missing = ProgrammingLog::read(path());
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    // The temporary object creates an empty file and closes it at the end of the statement, before
    // the read.
    QFile(path()).open(QIODevice::WriteOnly);
    const ProgrammingLog::Result empty = ProgrammingLog::read(path());
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.text.isEmpty());
}

TEST_F(ProgrammingLogTest, ChangeStateComparesWithTheFile)
{
    EXPECT_TRUE(ProgrammingLog::changeState(path(), QStringLiteral("1,2\r\n")).enable);  // missing
    ASSERT_TRUE(ProgrammingLog::save(path(), QStringLiteral("1,2\r\n")).ok);
    EXPECT_FALSE(ProgrammingLog::changeState(path(), QStringLiteral("1,2\r\n")).enable);
    EXPECT_TRUE(ProgrammingLog::changeState(path(), QStringLiteral("1,3\r\n")).enable);
    // Empty text never enables saving here, although it differs from the file.
    EXPECT_FALSE(ProgrammingLog::changeState(path(), QString()).enable);
}

TEST_F(ProgrammingLogTest, RemoveDeletesAndReportsAMissingFile)
{
    ASSERT_TRUE(ProgrammingLog::save(path(), QStringLiteral("1,2")).ok);
    EXPECT_TRUE(ProgrammingLog::remove(path()).ok);
    EXPECT_FALSE(QFile::exists(path()));
    // Removing a file that is already gone counts as a failure, not as success.
    EXPECT_FALSE(ProgrammingLog::remove(path()).ok);
}

}  // namespace
