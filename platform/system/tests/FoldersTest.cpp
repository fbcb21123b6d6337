#include "platform/system/Folders.h"
#include "testing/QtPrint.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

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
    qputenv("TALLIX_RUNTIME_DIR", wanted.toLocal8Bit());
    EXPECT_EQ(tallix::runtimeFolder(), wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}

namespace folders_test {

struct FolderCase
{
    const char *name;
    // Makes the folder to check at path (inside a private parent; it may move the path deeper);
    // false when it cannot be made on this machine (the case is then skipped).
    std::function<bool(QString &path)> make;
    // The user the folder must belong to: the caller's own, or another.
    bool otherUser;
    // Empty: accepted; else a part of the reason given.
    const char *refusal;
};

void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

class RuntimeFolderCheck : public ::testing::TestWithParam<FolderCase>
{
};

bool makeWithMode(const QString &path, mode_t mode)
{
    return QDir().mkdir(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

TEST_P(RuntimeFolderCheck, AcceptsOnlyAPrivateFolderOfTheUser)
{
    const FolderCase &c = GetParam();
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    QString path = parent.path() + QStringLiteral("/run");
    if (!c.make(path))
        GTEST_SKIP() << "cannot be made on this machine";
    struct stat before
    {
    };
    const bool existed = ::lstat(QFile::encodeName(path).constData(), &before) == 0;
    const unsigned uid = unsigned(getuid()) + (c.otherUser ? 1u : 0u);

    const QString why = tallix::prepareRuntimeFolder(path, uid);

    if (std::string(c.refusal).empty()) {
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        struct stat st
        {
        };
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    } else {
        EXPECT_TRUE(why.contains(QLatin1String(c.refusal))) << why.toStdString();
        // A refused folder is left as it was found: neither made private nor taken over.
        struct stat after
        {
        };
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_TRUE(existed);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, RuntimeFolderCheck,
    ::testing::Values(FolderCase{"Missing", [](QString &) { return true; }, false, ""},
        FolderCase{"MissingWithMissingParent",
            [](QString &p) {
                p += QStringLiteral("/deeper/run");
                return true;
            },
            false,
            ""},
        FolderCase{"Private", [](QString &p) { return makeWithMode(p, 0700); }, false, ""},
        FolderCase{"OpenToOthers",
            [](QString &p) { return makeWithMode(p, 0755); },
            false,
            "has mode 0755, not 0700"},
        FolderCase{"OpenToGroup", [](QString &p) { return makeWithMode(p, 0770); }, false, "has mode 0770"},
        FolderCase{
            "StickyAndOpen", [](QString &p) { return makeWithMode(p, 01777); }, false, "has mode 1777"},
        FolderCase{"LinkToAPrivateFolder",
            [](QString &p) {
                return makeWithMode(p + QStringLiteral(".real"), 0700)
                    && QFile::link(p + QStringLiteral(".real"), p);
            },
            false,
            "is a symbolic link"},
        FolderCase{"LinkToNowhere",
            [](QString &p) { return QFile::link(p + QStringLiteral(".gone"), p); },
            false,
            "is a symbolic link"},
        FolderCase{"AFile",
            [](QString &p) {
                QFile f(p);
                return f.open(QIODevice::WriteOnly);
            },
            false,
            "is not a folder"},
        FolderCase{
            "AnotherUsersFolder", [](QString &p) { return makeWithMode(p, 0700); }, true, "belongs to user"},
        // Made by another user for real: possible when the tests run as root.
        FolderCase{"ChownedToAnotherUser",
            [](QString &p) {
                return getuid() == 0 && makeWithMode(p, 0700)
                    && ::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0;
            },
            false,
            "belongs to user 65534"}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

// Without TALLIX_RUNTIME_DIR and XDG_RUNTIME_DIR the folder is <temporary folder>/tallix-<uid>,
// a name anyone can take first.
TEST(Folders, DefaultFolderTakenByAnotherIsRefusedWithItsReason)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qunsetenv("TALLIX_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const QString expected = tmp.path() + QStringLiteral("/tallix-") + QString::number(getuid());

    // Free: made private and used.
    EXPECT_EQ(tallix::runtimeFolder(), expected);
    EXPECT_TRUE(tallix::runtimeFolderError().isEmpty());
    EXPECT_EQ(QFileInfo(expected).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Taken by a link to a folder of someone else's choosing: refused, nothing made there.
    ASSERT_TRUE(QDir(expected).removeRecursively());
    ASSERT_TRUE(makeWithMode(tmp.path() + QStringLiteral("/theirs"), 0700));
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/theirs"), expected));
    EXPECT_TRUE(tallix::runtimeFolder().isEmpty());
    EXPECT_EQ(tallix::runtimeFolderError(),
        QStringLiteral("runtime folder %1 refused: it is a symbolic link").arg(expected));
    EXPECT_TRUE(QDir(tmp.path() + QStringLiteral("/theirs")).isEmpty());
}

}  // namespace folders_test
