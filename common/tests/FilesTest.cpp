/*
 * Runs the path and file helpers against fixed strings and against real files in a temporary
 * folder. The path checks need no disk: a table of cases feeds one parameterised test, and joining
 * is tried on literals. The other tests share a fixture that gives each test a folder of its own,
 * sets up files with plain QFile and can read them back the same way, so a check on the bytes does
 * not lean on the helper being tested. Missing files, a folder that refuses writing and a second
 * writer are tried beside the plain cases.
 */
#include "common/Files.h"
#include "testing/QtPrint.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct PathCase
{
    const char *path;
    const char *folder;
    const char *name;
};

// GoogleTest finds this by argument-dependent lookup when it names a failing case; the brackets
// keep the empty path visible, as [].
void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << "[" << c.path << "]";
}

class PathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(PathTest, SplitsFolderAndName)
{
    const QString path = QString::fromUtf8(GetParam().path);
    EXPECT_EQ(tallix::folderOf(path).toStdString(), GetParam().folder);
    EXPECT_EQ(tallix::fileNameOf(path).toStdString(), GetParam().name);
}

const PathCase kPathCases[] = {
    {R"(C:\a\b.tlx)", R"(C:\a\)", "b.tlx"},
    {"/home/u/talk/b.tlx", "/home/u/talk/", "b.tlx"},
    {R"(C:\a/b\c.rsh)", R"(C:\a/b\)", "c.rsh"},
    {"b.tlx", "", "b.tlx"},
    {R"(C:\a\)", R"(C:\a\)", ""},
    {"/", "/", ""},
    {"", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PathTest, ::testing::ValuesIn(kPathCases));

TEST(Paths, JoinWithOneSlash)
{
    EXPECT_EQ(tallix::joinPath("/a/", "b.txt"), QStringLiteral("/a/b.txt"));
    EXPECT_EQ(tallix::joinPath("/a", "/b.txt"), QStringLiteral("/a/b.txt"));
    // An empty folder adds no slash, as that would turn a relative name into one below the root.
    EXPECT_EQ(tallix::joinPath("", "b.txt"), QStringLiteral("b.txt"));
    EXPECT_EQ(tallix::joinPath("/", "b.txt"), QStringLiteral("/b.txt"));
    EXPECT_EQ(tallix::slashPath(R"(template\flashpoll\a.fpq)"), QStringLiteral("template/flashpoll/a.fpq"));
}

class FilesTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The bytes are on disk once f closes at the end of the call. A failed ASSERT_TRUE leaves only
    // this helper, not the test that called it.
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytesOf(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Made anew for each test and removed with its contents when the fixture goes.
    QTemporaryDir m_dir;
};

TEST_F(FilesTest, FileExistsOnlyForFiles)
{
    put("a.txt", "x");
    QDir(m_dir.path()).mkdir("sub");
    EXPECT_TRUE(tallix::fileExists(path("a.txt")));
    EXPECT_FALSE(tallix::fileExists(path("sub")));
    EXPECT_FALSE(tallix::fileExists(path("b.txt")));
    EXPECT_FALSE(tallix::fileExists(QString()));
}

TEST_F(FilesTest, FindsFilesWithoutRegardToCase)
{
    put("voteTerminated.txt", "x");
    QDir(m_dir.path()).mkpath("Template/FlashPoll");
    put("Template/FlashPoll/Gen_Yes.fpq", "x");
    const QString folder = m_dir.path();

    EXPECT_EQ(tallix::findFileNoCase(folder, "voteterminated.txt"), path("voteTerminated.txt"));
    // A slash already at the end of the folder must not be doubled in the result, since the paths
    // are compared as strings.
    EXPECT_EQ(tallix::findFileNoCase(folder + "/", "VOTETERMINATED.TXT"), path("voteTerminated.txt"));
    EXPECT_EQ(tallix::findFileNoCase(folder, R"(template\flashpoll\gen_yes.fpq)"),
        path("Template/FlashPoll/Gen_Yes.fpq"));
    // Missing: spelled as given, below whatever part was found.
    EXPECT_EQ(tallix::findFileNoCase(folder, "zaZudeActive.txt"), path("zaZudeActive.txt"));
    // The search goes part by part: template is found as Template, new does not exist, so from
    // there on the given spelling stays.
    EXPECT_EQ(tallix::findFileNoCase(folder, "template/new/x.fpq"), path("Template/new/x.fpq"));
}

TEST_F(FilesTest, AFileAddedAfterALookUpIsFound)
{
    put("a.txt", "x");
    // A folder left alone for a while, whose listing may be kept.
    const QByteArray folder = QFile::encodeName(m_dir.path());
    // Access time first, then modification time, both a minute back. Adding Votes.rec below moves
    // the folder's modification time to the present, which is how a kept listing can be known to
    // be out of date.
    const timespec past[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.constData(), past, 0), 0);
    EXPECT_EQ(tallix::findFileNoCase(m_dir.path(), "VOTES.REC"), path("VOTES.REC"));
    put("Votes.rec", "x");
    EXPECT_EQ(tallix::findFileNoCase(m_dir.path(), "VOTES.REC"), path("Votes.rec"));
    // A rename leaves the number of files as it was, so only the changed spelling shows whether
    // the listing was read afresh.
    ASSERT_TRUE(QFile::rename(path("Votes.rec"), path("votes.REC")));
    EXPECT_EQ(tallix::findFileNoCase(m_dir.path(), "VOTES.REC"), path("votes.REC"));
}

TEST_F(FilesTest, ExactSpellingWinsOverOtherCases)
{
    // Needs a file system that tells case apart; elsewhere the second put would overwrite the
    // first file.
    put("tlx.ini", "a");
    put("TLX.INI", "b");
    EXPECT_EQ(tallix::findFileNoCase(m_dir.path(), "TLX.INI"), path("TLX.INI"));
    EXPECT_EQ(tallix::findFileNoCase(m_dir.path(), "tlx.ini"), path("tlx.ini"));
}

TEST_F(FilesTest, ReadsWholeTextWithLineEnds)
{
    put("a.txt", "\"one\",1\r\n\"two\",2\r\n");
    const tallix::TextRead read = tallix::readWholeFile(path("a.txt"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.text, QStringLiteral("\"one\",1\r\n\"two\",2\r\n"));
    EXPECT_TRUE(read.error.isEmpty());
}

TEST_F(FilesTest, ReadsUtf8AndTheOldCodePage)
{
    // Here é is the two bytes c3 a9 and € the three bytes e2 82 ac. In old.txt the single bytes
    // e9, 80 and 96 are é, € and – in Windows-1252, and are not valid UTF-8. In cut.txt e9 would
    // open a three-byte UTF-8 sequence that the end of the file cuts off, so it too must be read
    // by the old code page.
    put("new.txt", "caf\xc3\xa9 \xe2\x82\xac");
    put("old.txt", "caf\xe9 \x80 \x96");
    put("cut.txt", "end\xe9");
    EXPECT_EQ(tallix::readWholeFile(path("new.txt")).text, QString::fromUtf8("café €"));
    EXPECT_EQ(tallix::readWholeFile(path("old.txt")).text, QString::fromUtf8("café € –"));
    EXPECT_EQ(tallix::readWholeFile(path("cut.txt")).text, QString::fromUtf8("endé"));
}

TEST_F(FilesTest, MissingFileIsAnError)
{
    const tallix::TextRead read = tallix::readWholeFile(path("none.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.text.isEmpty());
    EXPECT_TRUE(read.error.contains("none.txt"));
}

TEST_F(FilesTest, WriteReplacesWholeAndLeavesNoTemporaryFile)
{
    // Longer than the new text, so a write over the old bytes without cutting the file would leave
    // a tail behind.
    put("a.txt", "old text that is longer");
    ASSERT_TRUE(tallix::writeWholeFile(path("a.txt"), QStringLiteral("new\r\n")));
    EXPECT_EQ(bytesOf("a.txt"), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile)
{
    put("a.txt", "old");
    tallix::FileResult r;
    {
        // Permission bits do not stop the superuser, so the write has to run as a plain user for
        // the refusal to happen.
        const tallix::testing::AsPlainUser plain({m_dir.path()});
        // The folder loses its write bit while a.txt keeps its own: no new file can be made beside
        // it, and the old one must not be touched instead.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        r = tallix::writeWholeFile(path("a.txt"), QStringLiteral("new"));
        // Given back before the checks, so that the temporary folder can be emptied and removed
        // even when one of them fails.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(bytesOf("a.txt"), QByteArray("old"));
}

TEST_F(FilesTest, WriteIntoMissingFolderFails)
{
    const tallix::FileResult r = tallix::writeWholeFile(path("no/such/a.txt"), QStringLiteral("x"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("a.txt"));
}

// A record without a line end gets one, and a record that already has one gets no second.
TEST_F(FilesTest, AppendsRecordsWithCrLf)
{
    ASSERT_TRUE(tallix::appendRecord(path("votes.rec"), QStringLiteral("\"q1.tlx\",2")));
    ASSERT_TRUE(tallix::appendRecord(path("votes.rec"), QStringLiteral("\"q2.tlx\",3\r\n")));
    EXPECT_EQ(bytesOf("votes.rec"), QByteArray("\"q1.tlx\",2\r\n\"q2.tlx\",3\r\n"));
}

TEST_F(FilesTest, AppendKeepsRecordsWholeBesideAnotherWriter)
{
    // Another program holds the file open for appending and writes between our records: every
    // record lands whole at the end, none overwrites another.
    const QString p = path("votes.rec");
    QFile other(p);
    // Unbuffered sends each write out at once, which keeps the two writers in turn; Append puts it
    // at the end of the file as it stands at that moment.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(tallix::appendRecord(p, QStringLiteral("\"v%1\",%1").arg(i)));
        other.write(QStringLiteral("\"o%1\",%1\r\n").arg(i).toUtf8());
    }
    other.close();
    const QStringList lines = QString::fromUtf8(bytesOf("votes.rec")).split("\r\n");
    // Twenty rounds of two records give 40 line ends, and splitting at them gives 41 pieces, the
    // last one empty.
    ASSERT_EQ(lines.size(), 41);
    for (int i = 0; i < 20; ++i) {
        // Even lines are ours and odd ones the other writer's: round 3 gives "v3",3 at index 6 and
        // "o3",3 at index 7.
        EXPECT_EQ(lines[2 * i], QStringLiteral("\"v%1\",%1").arg(i));
        EXPECT_EQ(lines[2 * i + 1], QStringLiteral("\"o%1\",%1").arg(i));
    }
    EXPECT_EQ(lines[40], QString());
}

// Reading an absent marker gives no value, while deleting it counts as success. Creating one over
// an old marker replaces the text, and the line end is added only to a text that lacks it; an
// empty text makes an empty file.
TEST_F(FilesTest, MarkersAreCreatedReadAndDeleted)
{
    const QString p = path("zaZudeActive.txt");
    EXPECT_FALSE(tallix::readMarker(p).has_value());
    EXPECT_TRUE(tallix::deleteMarker(p));

    ASSERT_TRUE(tallix::createMarker(p, QStringLiteral("\"Zazude Active\"")));
    EXPECT_EQ(tallix::readMarker(p), std::optional<QString>(QStringLiteral("\"Zazude Active\"\r\n")));
    ASSERT_TRUE(tallix::createMarker(p, QStringLiteral("\"Vote finished\"\r\n")));
    EXPECT_EQ(bytesOf("zaZudeActive.txt"), QByteArray("\"Vote finished\"\r\n"));

    EXPECT_TRUE(tallix::deleteMarker(p));
    EXPECT_FALSE(tallix::fileExists(p));

    ASSERT_TRUE(tallix::createMarker(path("wizardfinished.txt"), QString()));
    EXPECT_EQ(bytesOf("wizardfinished.txt"), QByteArray());
}

TEST_F(FilesTest, ReadOnlyFilesAreReported)
{
    put("a.txt", "x");
    EXPECT_FALSE(tallix::isReadOnly(path("a.txt")));
    // 0444 is read-only for every user, the superuser too.
    QFile::setPermissions(path("a.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(tallix::isReadOnly(path("a.txt")));
    EXPECT_FALSE(tallix::isReadOnly(path("none.txt")));
}

}  // namespace
