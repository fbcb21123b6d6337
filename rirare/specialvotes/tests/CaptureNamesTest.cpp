/*
 * Checks, in a fresh temporary folder for each fixture test, which picture path nextCaptureFile
 * hands out and when it refuses. The fixture points both the results folder and the process path
 * into that folder, and the tests then put files, a link or a plain file in the way. A path is
 * built from the process name with _cap, a folder for the kind, and a numbered jpg. The last test
 * needs no folder and covers picturesRefusedIn, which looks at the path text.
 */
#include "rirare/specialvotes/CaptureNames.h"

#include "testing/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

class CaptureNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        p.resultsFolder = folder;
        p.processPath = folder + QStringLiteral("risks.mtx");
    }
    static void touch(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    QString folder;
    RirareProcess p;
};

TEST_F(CaptureNamesTest, NumbersFromOneAndReusesAFreedNumber)
{
    const CaptureTarget first = nextCaptureFile(p, QStringLiteral("sifter"));
    ASSERT_TRUE(first.result.ok) << qPrintable(first.result.error);
    EXPECT_EQ(first.path, folder + QStringLiteral("risks_cap/sifter/sifter1.jpg"));
    // QFile creates no folders, so this open succeeds only because the call above has already made
    // risks_cap/sifter.
    touch(first.path);
    // The upper-case name must count as number 2 on a case-sensitive file system too, so the next
    // free number is 3.
    touch(folder + QStringLiteral("risks_cap/sifter/SIFTER2.JPG"));
    EXPECT_EQ(nextCaptureFile(p, QStringLiteral("sifter")).path, folder + QStringLiteral("risks_cap/sifter/sifter3.jpg"));
    // The lowest free number is taken, not the highest plus one: with 1 gone and 2 and up still
    // judged by their files, 1 comes back.
    QFile::remove(first.path);
    EXPECT_EQ(nextCaptureFile(p, QStringLiteral("sifter")).path, first.path);
    EXPECT_EQ(nextCaptureFile(p, QStringLiteral("average"), QStringLiteral("balance")).path,
        folder + QStringLiteral("risks_cap/average/balance1.jpg"));
}

TEST_F(CaptureNamesTest, UntitledProcessUsesTheBareCaptureFolder)
{
    // A process named NULL contributes an empty name, which leaves just _cap.
    p.processPath = folder + QStringLiteral("NULL");
    EXPECT_EQ(nextCaptureFile(p, QStringLiteral("rirare")).path, folder + QStringLiteral("_cap/rirare/rirare1.jpg"));
}

TEST_F(CaptureNamesTest, NeverWritesThroughALinkOrAnOddKind)
{
    QTemporaryDir elsewhere;
    // The link leads to a real, writable folder, so the refusal must come from the link itself;
    // the target has to stay empty.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder + QStringLiteral("risks_cap")));
    const CaptureTarget linked = nextCaptureFile(p, QStringLiteral("rirare"));
    EXPECT_FALSE(linked.result.ok);
    EXPECT_TRUE(linked.path.isEmpty());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    // This removes the link, not its target. Left in place, it would make the refusals below pass
    // for the wrong reason.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("risks_cap")));
    EXPECT_FALSE(nextCaptureFile(p, QStringLiteral("../x")).result.ok);
    EXPECT_FALSE(nextCaptureFile(p, QString()).result.ok);
    touch(folder + QStringLiteral("risks_cap"));
    EXPECT_FALSE(nextCaptureFile(p, QStringLiteral("rirare")).result.ok);
}

TEST(CaptureRefusal, AProgramFolderEndingInRirareStoresNoPictures)
{
    // Case and a closing slash are ignored and only the ending counts, so myrirare is refused
    // while rirare.d is not.
    EXPECT_TRUE(picturesRefusedIn(QStringLiteral("/opt/tallix/RIRARE")));
    EXPECT_TRUE(picturesRefusedIn(QStringLiteral("/opt/tallix/myrirare/")));
    EXPECT_FALSE(picturesRefusedIn(QStringLiteral("/opt/tallix/rirare.d")));
    EXPECT_FALSE(picturesRefusedIn(QStringLiteral("/opt/tallix")));
}

}  // namespace
}  // namespace tallix::rirare
