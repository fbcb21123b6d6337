/*
 * Checks that the install and runtime folders follow their environment variables, the first with a
 * slash added, and that the runtime folder exists, closed to other users' reading.
 */
#include "common/Folders.h"
#include "common/testing/QtPrint.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Folders, ComeFromTheEnvironment)
{
    const QString home = tallix::installFolder();
    EXPECT_TRUE(home.endsWith(QLatin1Char('/')));
    EXPECT_EQ(home, qEnvironmentVariable("TALLIX_HOME") + QLatin1Char('/'));

    const QString run = tallix::runtimeFolder();
    EXPECT_EQ(run, qEnvironmentVariable("TALLIX_RUNTIME_DIR"));
    const QFileInfo info(run);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST(Folders, RuntimeFolderIsCreated)
{
    const QString wanted = qEnvironmentVariable("TALLIX_RUNTIME_DIR") + QStringLiteral("/nested");
    // The folder is looked up afresh after this change, and the new value stays set for whatever
    // runs later in this process.
    qputenv("TALLIX_RUNTIME_DIR", wanted.toLocal8Bit());
    EXPECT_EQ(tallix::runtimeFolder(), wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}
