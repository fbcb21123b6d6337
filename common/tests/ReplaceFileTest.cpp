/*
 * Tests two file operations in a temporary folder: replaceFile, which lets a callback write a
 * temporary file and then renames it over the target, and moveFile, which refuses to overwrite.
 * The checks look at the reported step or error, at the bytes on disk and at the names left in the
 * folder, since a failure must leave the old file whole.
 */
#include "common/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix {
namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The marker keeps a file that cannot be opened, or a folder, apart from an empty file.
    QByteArray bytesOf(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void store(const QString &file, const QByteArray &bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Puts the temporary file beside the target, so the rename stays within one folder. A short
    // write makes the callback return false and so counts as a failure.
    FileReplace replaceWith(const QString &target, const QByteArray &bytes,
        std::optional<QFileDevice::Permissions> permissions = std::nullopt) const
    {
        return replaceFile(target, target + QStringLiteral(".XXXXXX"),
            [&](QFile &temp, QString &) { return temp.write(bytes) == bytes.size(); }, permissions);
    }
    // Hidden entries are listed too, so a leftover with a leading dot would be seen.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST_F(ReplaceFileTest, ReplacesWholeWithTheGivenPermissionsAndLeavesNothingAside)
{
    const QString target = path("record.txt");
    // Longer than the new text, so a file overwritten in place would show an old tail.
    store(target, "old contents, longer than the new");
    const QFileDevice::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(replaceWith(target, "new", executable));
    EXPECT_EQ(bytesOf(target), QByteArray("new"));
    // Qt reports owner, current user, group and others in four hex digits. The mask 0x7077 drops
    // the user digit, which Qt fills in when reading; the rest must be 0x7055.
    EXPECT_EQ(QFile::permissions(target).toInt() & 0x7077, executable.toInt());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("record.txt")});
}

// A writer that fails (a full disk, a refused export) leaves the old file as it was.
TEST_F(ReplaceFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const QString target = path("record.txt");
    store(target, "old");
    const FileReplace replaced = replaceFile(target, target + QStringLiteral(".XXXXXX"), [](QFile &temp, QString &error) {
        // These bytes go to the temporary file, so the target must not show them.
        temp.write("half");
        error = QStringLiteral("disk full");
        return false;
    });
    EXPECT_EQ(replaced.failed, FileReplace::Failed::Write);
    EXPECT_EQ(replaced.error, QStringLiteral("disk full"));
    EXPECT_EQ(bytesOf(target), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("record.txt")});
}

// Holds for root too: nothing renames a file over a folder that holds files.
TEST_F(ReplaceFileTest, AFailedRenameIsReportedAndLeavesNoTemporaryFile)
{
    const QString target = path("taken");
    // The inner folder keeps the target from being empty, as a rename may replace an empty folder
    // on some systems.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inner")));
    const FileReplace replaced = replaceWith(target, "new");
    EXPECT_EQ(replaced.failed, FileReplace::Failed::Rename);
    EXPECT_FALSE(replaced.error.isEmpty());
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("taken")});

    // Here the target's folder does not exist, so it already fails at creating the temporary file.
    const FileReplace noFolder = replaceWith(path("missing/record.txt"), "new");
    EXPECT_EQ(noFolder.failed, FileReplace::Failed::Create);
}

// A move never replaces what stands at the new path (root included): both files stay as they were.
TEST_F(ReplaceFileTest, AMoveThatCannotHappenSaysWhyAndLeavesTheOriginal)
{
    store(path("new.txt"), "fetched");
    store(path("old.txt"), "installed");
    ASSERT_TRUE(QDir().mkpath(path("folder/inner")));
    // A file in the way, a folder in the way, and a missing parent folder; bytesOf gives its
    // marker for the last two.
    const struct
    {
        const char *to;
        QByteArray leftAtTo;
    } cases[] = {{"old.txt", "installed"}, {"folder", "<missing>"}, {"missing/new.txt", "<missing>"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        const FileMove moved = moveFile(path("new.txt"), path(c.to));
        EXPECT_FALSE(moved);
        EXPECT_FALSE(moved.error.isEmpty());
        EXPECT_EQ(bytesOf(path("new.txt")), QByteArray("fetched"));
        EXPECT_EQ(bytesOf(path(c.to)), c.leftAtTo);
    }
    EXPECT_FALSE(moveFile(path("gone.txt"), path("there.txt")));

    // The source has survived the refused moves, so it can still be moved to a free path.
    ASSERT_TRUE(moveFile(path("new.txt"), path("folder/inner/new.txt")));
    EXPECT_EQ(bytesOf(path("folder/inner/new.txt")), QByteArray("fetched"));
    EXPECT_FALSE(QFileInfo::exists(path("new.txt")));
}

}  // namespace
}  // namespace tallix
