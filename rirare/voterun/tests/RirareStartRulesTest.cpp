// The command line, the hand-over files and the file-name rules of the workshop's start and end.
#include "common/Csv.h"
#include "common/Files.h"
#include "common/Markers.h"
#include "rirare/voterun/RirareCommandLine.h"
#include "rirare/voterun/RirareFiles.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Pins down the text and file helpers used around the start and end of a workshop. A command line
// goes through two steps in a fixed order, split and then normalised, because the second works on
// the fields the first has filled. The hand-over files are written into a temporary folder and
// read back, so the tests fix both the text on disk and the way it is read. The install path ends
// in a slash there, since file names are appended to it directly.
TEST(RirareCommandLine, FieldsAreSplitTrimmedAndTheFileReducedToItsName)
{
    struct Case
    {
        const char *line;
        const char *file, *mode, *remaining, *total, *spare;
    };
    // Either kind of slash ends a folder part, so "..\..\etc\risks.mtx" comes down to RISKS.MTX,
    // while "." and ".." leave no file name at all. The mode "wizard" overrides whatever file was
    // given, and a sixth field such as "six" is dropped.
    const Case cases[] = {
        {"risks.mtx,Display", "RISKS.MTX", "DISPLAY", "", "", ""},
        {" risks.mtx , setup ", "RISKS.MTX", "SETUP", "", "", ""},
        {"a.mtx,SERIES VOTE,3,7", "A.MTX", "SERIES VOTE", "3", "7", ""},
        {"a.mtx,x,1,2,five,six", "A.MTX", "X", "1", "2", "FIVE"},
        {"..\\..\\etc\\risks.mtx,Display", "RISKS.MTX", "DISPLAY", "", "", ""},
        {"/tmp/other/risks.mtx,Setup", "RISKS.MTX", "SETUP", "", "", ""},
        {"\"c:\\talk\\r.mtx\",Setup", "R.MTX", "SETUP", "", "", ""},
        {"..,Display", "", "DISPLAY", "", "", ""},
        {".,Setup", "", "SETUP", "", "", ""},
        {"anything,wizard", "WIZARD", "WIZARD", "", "", ""},
        {",SETUP", "", "SETUP", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        RirareCommandLine f;
        SplitCommandLine(QString::fromUtf8(c.line), f);
        NormaliseCommandLine(f);
        EXPECT_EQ(f.cmdFile, QLatin1String(c.file));
        EXPECT_EQ(f.cmdMode, QLatin1String(c.mode));
        EXPECT_EQ(f.cmdRemaining, QLatin1String(c.remaining));
        EXPECT_EQ(f.cmdTotal, QLatin1String(c.total));
        EXPECT_EQ(f.cmdSpare, QLatin1String(c.spare));
    }
}

TEST(RirareCommandLine, AnEmptyLineKeepsTheOtherFields)
{
    RirareCommandLine f;
    // Set beforehand because a fresh struct has an empty mode anyway and could not show whether
    // the split wiped it.
    f.cmdMode = QStringLiteral("SETUP");
    SplitCommandLine(QString(), f);
    EXPECT_EQ(f.cmdFile, QString());
    EXPECT_EQ(f.cmdMode, QStringLiteral("SETUP"));
}

TEST(RirareFiles, CsvFieldsAndFileNames)
{
    // Fields count from 1: field 2 of three is b without its quotes, and field 4, past the end,
    // gives an empty string rather than an error.
    EXPECT_EQ(getCsvFieldNoQuotes(QStringLiteral("a,\"b\",c"), 2), QStringLiteral("b"));
    EXPECT_EQ(getCsvFieldNoQuotes(QStringLiteral("a,\"b\",c"), 4), QString());
    EXPECT_EQ(GetFileName(QStringLiteral("\"c:\\talk\\risks.mtx\"")), QStringLiteral("risks.mtx"));
    EXPECT_EQ(GetFileName(QStringLiteral("risks.mtx")), QStringLiteral("risks.mtx"));
}

TEST(RirareFiles, ActiveKeypadsAreReadWithoutTheOuterCommasAndWrittenWhole)
{
    QTemporaryDir dir;
    const QString install = dir.path() + QLatin1Char('/');
    // A missing file reads as a list holding one empty string, not as an empty list, and an empty
    // file below gives the same. Callers cannot use isEmpty() to ask whether keypads are set.
    EXPECT_EQ(LoadActiveKeypads(install), QStringList{QString()});
    ASSERT_TRUE(writeWholeFile(install + kActiveKeypads, QStringLiteral(",3,5,7,")).ok);
    EXPECT_EQ(LoadActiveKeypads(install), (QStringList{"3", "5", "7"}));
    ASSERT_TRUE(writeWholeFile(install + kActiveKeypads, QString()).ok);
    EXPECT_EQ(LoadActiveKeypads(install), QStringList{QString()});

    // The trailing comma is dropped on saving, so the file does not end in a blank entry.
    ASSERT_TRUE(SaveActiveKeypadsText(install, QStringLiteral("1,2,101,102,")).ok);
    EXPECT_EQ(readWholeFile(install + kActiveKeypads).text, QStringLiteral("1,2,101,102"));
    // Written through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(QDir(install).entryList(QDir::Files), QStringList{kActiveKeypads});
}

TEST(RirareFiles, TheStatusWordReplacesTheLastOne)
{
    QTemporaryDir dir;
    const QString install = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(WriteVoteStatus(install, QStringLiteral("revote")).ok);
    ASSERT_TRUE(WriteVoteStatus(install, QStringLiteral("Vote finished")).ok);
    EXPECT_EQ(readWholeFile(install + kVoteTerminated).text, QStringLiteral("\"Vote finished\"\r\n"));
    ASSERT_TRUE(WriteRirareActive(install).ok);
    // The comparison covers just the first line, which leaves the rest of the marker file open to
    // change.
    EXPECT_TRUE(readWholeFile(install + kRirareActive).text.startsWith(QStringLiteral("\"Rirare active\"\r\n")));
    EXPECT_TRUE(activeMarkerHeld(install, kRirareActive));
}

TEST(RirareFiles, OnlyReadOnlyProcessFilesAreAskedAbout)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QStringList names{"results.rec", "notes.txt", "risks.mtx", "mtxrisks.bak", "run.log", "open.mtx"};
    for (const QString &name : names)
        ASSERT_TRUE(writeWholeFile(folder + QLatin1Char('/') + name, QStringLiteral("x")).ok);
    // The first five names become read-only and open.mtx stays writable. notes.txt is read-only as
    // well, yet it is not expected below, so the permission alone does not put a file on the list.
    for (const QString &name : names.mid(0, 5))
        QFile::setPermissions(folder + QLatin1Char('/') + name, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    // Permission bits do not hold back root, so the question has to be asked as an ordinary user.
    tallix::testing::AsPlainUser plain({folder});
    EXPECT_EQ(ReadOnlyProcessFiles(folder),
        (QStringList{"mtxrisks.bak", "results.rec", "risks.mtx", "run.log"}));
    ASSERT_TRUE(MakeWritable(folder + QStringLiteral("/risks.mtx")));
    EXPECT_EQ(ReadOnlyProcessFiles(folder), (QStringList{"mtxrisks.bak", "results.rec", "run.log"}));
}

TEST(RirareFiles, ProcessNames)
{
    // The characters come back in the helper's own order, not the order of the text: "a?b*c" gives
    // * before ?.
    EXPECT_EQ(ForbiddenCharactersIn(QStringLiteral("a?b*c")), (QList<QChar>{QLatin1Char('*'), QLatin1Char('?')}));
    EXPECT_TRUE(ForbiddenCharactersIn(QStringLiteral("risks 2")).isEmpty());
    EXPECT_EQ(ForbiddenCharactersIn(QStringLiteral("a,b\\c")), (QList<QChar>{QLatin1Char('\\'), QLatin1Char(',')}));
    EXPECT_EQ(WithProcessExtension(QStringLiteral("RISKS.MTX")), QStringLiteral("RISKS.MTX"));
    EXPECT_EQ(WithProcessExtension(QStringLiteral("risks")), QStringLiteral("risks.mtx"));
    // Month and day are padded to two digits, and 14:12 becomes 1412 because a colon is not
    // allowed in a Windows file name.
    EXPECT_EQ(SuggestedProcessName(QDateTime(QDate(2007, 3, 5), QTime(14, 12))), QStringLiteral("New-2007-03-05-1412.mtx"));
}

}  // namespace
}  // namespace tallix::rirare
