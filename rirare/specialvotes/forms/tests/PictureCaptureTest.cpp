/*
 * Stores pictures as JPEG files in a temporary results folder and reads them back from disk. The
 * window and picture calls choose a numbered name under the process's capture folder, while
 * SaveDIBToJPG writes to a path it is given. Besides the picture itself, the tests fix what
 * happens to a file already there: its permissions stay after a rewrite, and its bytes stay after
 * a failed one.
 */
#include "rirare/specialvotes/forms/PictureCapture.h"

#include "common/Files.h"
#include "testing/Pictures.h"
#include "testing/QtPrint.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

class PictureCaptureTest : public ::testing::Test
{
protected:
    // Capture paths are built from both fields: the results folder gives the place, and the name
    // meeting.mtx without its ending gives meeting_cap. The assertion ends a test early if there
    // is no folder to write to.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("meeting.mtx");
    }
    QTemporaryDir dir;
    QString folder;
    RirareProcess process;
};

TEST_F(PictureCaptureTest, AWindowIsStoredAsAJpegAtItsSizeAndANumberIsReused)
{
    QLabel window(QStringLiteral("Distribution"));
    window.resize(300, 200);
    window.setStyleSheet(QStringLiteral("background: rgb(0, 90, 200); color: white;"));
    window.show();
    const StoredPicture first = CaptureWindowToJpeg(process, QStringLiteral("distribution"), &window);
    ASSERT_TRUE(first.result.ok) << qPrintable(first.result.error);
    EXPECT_EQ(first.path, folder + QStringLiteral("meeting_cap/distribution/distribution1.jpg"));
    QImageReader reader(first.path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage stored = reader.read();
    // Compared with a fresh grab and not with 300 by 200, because a grab has more pixels than the
    // widget's size on a scaled screen.
    EXPECT_EQ(stored.size(), window.grab().size());
    // JPEG shifts colours slightly, hence the tolerance of 30, and the white text takes up some of
    // the remaining share.
    EXPECT_GT(tallix::testing::shareNear(stored, QColor(0, 90, 200), 30), 0.8);

    const StoredPicture second = CaptureWindowToJpeg(process, QStringLiteral("distribution"), &window);
    EXPECT_TRUE(second.path.endsWith(QStringLiteral("distribution2.jpg")));
    ASSERT_TRUE(QFile::remove(first.path));
    // The lowest free number is taken: with 1 removed and 2 still there, the next picture is 1
    // again, not 3.
    EXPECT_EQ(CaptureWindowToJpeg(process, QStringLiteral("distribution"), &window).path, first.path);
    EXPECT_TRUE(StorePictureAsJpeg(process, QStringLiteral("average"), stored, QStringLiteral("balance"))
                    .path.endsWith(QStringLiteral("meeting_cap/average/balance1.jpg")));
}

TEST_F(PictureCaptureTest, AFullScreenPictureIsWrittenBaselineAtQualitySeventyFive)
{
    const QImage picture = tallix::testing::codedPicture(1920, 1080);
    const QString path = folder + QStringLiteral("full.jpg");
    ASSERT_TRUE(SaveDIBToJPG(picture, path, 75, folder));
    const std::optional<QByteArray> bytes = readWholeBytes(path);
    ASSERT_TRUE(bytes);
    // Start of frame, baseline (SOF0), and no progressive frame (SOF2).
    EXPECT_TRUE(bytes->contains(QByteArray::fromHex("ffc0")));
    // Inside the coded picture data a byte ff is followed by 00 or a restart marker, so this pair
    // does not turn up there by chance.
    EXPECT_FALSE(bytes->contains(QByteArray::fromHex("ffc2")));
    EXPECT_EQ(QImageReader(path).size(), QSize(1920, 1080));
    // Written again over itself: the file keeps its permissions.
    const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, kept));
    ASSERT_TRUE(SaveDIBToJPG(picture.scaled(640, 360), path, 75, folder));
    // Qt also reports the current user's rights in the bits 0x0700; the mask drops them, since
    // kept names only owner and group rights (0x6040).
    EXPECT_EQ(QFile::permissions(path) & 0x7077, kept);  // owner, group, others
    EXPECT_EQ(QImageReader(path).size(), QSize(640, 360));
}

TEST_F(PictureCaptureTest, AFailedWriteKeepsTheOldPictureAndIsReported)
{
    QImage old(10, 10, QImage::Format_RGB32);
    old.fill(Qt::red);
    const QString path = folder + QStringLiteral("kept.jpg");
    ASSERT_TRUE(SaveDIBToJPG(old, path, 75, folder));
    const std::optional<QByteArray> before = readWholeBytes(path);
    // No picture to write, and a folder that cannot take the temporary file.
    EXPECT_FALSE(SaveDIBToJPG(QImage(), path, 75, folder));
    {
        // Root may write into a folder without write permission, so the refusal needs a plain
        // user.
        tallix::testing::AsPlainUser plain({dir.path()});
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QImage other(10, 10, QImage::Format_RGB32);
        other.fill(Qt::blue);
        const FileResult failed = SaveDIBToJPG(other, path, 75, folder);
        EXPECT_FALSE(failed.ok);
        EXPECT_TRUE(failed.error.startsWith(QStringLiteral("Failed to save to JPG")));
        // Write permission has to come back before the fixture ends, or the temporary folder could
        // not be emptied.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(readWholeBytes(path), before);
}

TEST_F(PictureCaptureTest, ALinkIsNeverWrittenThroughAndARirareProgramFolderWritesNothing)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/target.jpg");
    ASSERT_TRUE(writeWholeFile(target, QStringLiteral("kept")));
    const QString link = folder + QStringLiteral("link.jpg");
    ASSERT_TRUE(QFile::link(target, link));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    EXPECT_FALSE(SaveDIBToJPG(picture, link, 75, folder));
    EXPECT_EQ(readWholeFile(target).text, QStringLiteral("kept"));

    const QString refused = folder + QStringLiteral("refused.jpg");
    // The path lies in the writable temporary folder, so the refusal comes from the last argument,
    // the program folder, alone.
    EXPECT_FALSE(SaveDIBToJPG(picture, refused, 75, QStringLiteral("/opt/tallix/Rirare")));
    EXPECT_FALSE(QFile::exists(refused));
}

}  // namespace
}  // namespace tallix::rirare
