/*
 * Drives the updater's logic without its window or a server: start-up, version comparison, reading
 * of the signed information, and installation. The tests lay files out in an InstallFolder and
 * pass an UpdaterState along. prepareUpdater fills in its folders and version and has to come
 * before ParseUpdateInfo or UpdateFiles; ParseUpdateInfo adds the entries, decideNeedsUpdate marks
 * them, and UpdateFiles installs what waits in the AutoUpdate folder. Message boxes and installer
 * starts are replaced by hooks that record their calls.
 */
#include "update/ArchiveExtract.h"
#include "update/UpdateInfo.h"
#include "update/UpdateInstall.h"
#include "update/UpdateStartup.h"
#include "update/VersionCompare.h"
#include "testing/TestEnv.h"
#include "update/tests/ReleaseFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace tallix::update {
namespace {

using testing::InstallFolder;
using testing::Release;
using testing::ReleaseFile;

TEST(UpdateStartup, ReadsTheDownloadLogLineByLine)
{
    InstallFolder home;
    // A line counts when it holds exactly one colon, so "b.txt:x:y", "nocolon" and the blank line
    // drop out of these five. Spaces around the parts are kept.
    home.write(QStringLiteral("log"), "a.txt:r1\r\nb.txt:x:y\r\nnocolon\r\n\r\n Spaced.txt : r2 \r\n");
    const QList<DownloadLogEntry> log = readDownloadLog(home.file(QStringLiteral("log")));
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].FileName, QStringLiteral("a.txt"));
    EXPECT_EQ(log[0].Version, QStringLiteral("r1"));
    EXPECT_EQ(log[1].FileName, QStringLiteral(" Spaced.txt "));
    EXPECT_EQ(log[1].Version, QStringLiteral(" r2 "));
    // The list ends with an empty entry, which is why two good lines give a size of 3 and an empty
    // file gives 1.
    EXPECT_TRUE(log[2].FileName.isEmpty());
    home.write(QStringLiteral("empty"), "");
    EXPECT_EQ(readDownloadLog(home.file(QStringLiteral("empty"))).size(), 1);
}

TEST(UpdateStartup, PreparesFoldersVersionAndLocalUpdate)
{
    InstallFolder home;
    UpdaterState state;
    // Nothing has written ppaVer yet, and without a version the updater does not start.
    EXPECT_EQ(prepareUpdater(state, home.path(), QString()), StartupOutcome::NoVersion);
    // Only the first line is read, and its quotation marks are dropped wherever they stand:
    // "3.0"6" becomes 3.06.
    home.write(QStringLiteral("ppaVer"), "\"3.0\"6\"\r\nsecond\r\n");
    home.write(QStringLiteral("ManualUpdate.dat"), "zip");
    ASSERT_EQ(prepareUpdater(state, home.path(), QStringLiteral("AUTO")), StartupOutcome::Ready);
    EXPECT_EQ(state.CurrentVersion, QStringLiteral("3.06"));
    // ManualUpdate.dat in the install folder is what turns a run into a local update.
    EXPECT_TRUE(state.LocalUpdate);
    EXPECT_EQ(state.AutoUpdateFolder, home.path() + QStringLiteral("AutoUpdate/"));
    EXPECT_TRUE(QFileInfo(state.BackupFolder).isDir());
    EXPECT_TRUE(QFileInfo(state.AutoUpdateFolder + QStringLiteral("temp")).isDir());
    // Fetched files wait where no one else can write.
    EXPECT_EQ(QFile::permissions(state.AutoUpdateFolder) & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
        QFile::Permissions());
    EXPECT_EQ(state.publicKey, builtInPublisherKey());
}

TEST(UpdateStartup, CleanUpKeepsLogScheduleWaitingUpdaterAndAcceptedRelease)
{
    InstallFolder home;
    // The odd mix of upper and lower case is deliberate input: the names to keep must be
    // recognised in any case. UpdateInfo.txt and setup stand for leftovers of an earlier run.
    for (const char *name : {"AutoUpdate/TLX_download.LOG", "AutoUpdate/autoupdate.dte", "AutoUpdate/Update",
             "AutoUpdate/Update.EXE", "AutoUpdate/Release.txt", "AutoUpdate/Release.sig", "AutoUpdate/UpdateInfo.txt",
             "AutoUpdate/setup", "AutoUpdate/Backup/old.txt"})
        home.write(QString::fromLatin1(name), "x");
    cleanUpAutoUpdateFolder(home.file(QStringLiteral("AutoUpdate/")));
    for (const char *kept : {"AutoUpdate/TLX_download.LOG", "AutoUpdate/autoupdate.dte", "AutoUpdate/Update",
             "AutoUpdate/Update.EXE", "AutoUpdate/Release.txt", "AutoUpdate/Release.sig", "AutoUpdate/Backup/old.txt"})
        EXPECT_TRUE(home.exists(QString::fromLatin1(kept))) << kept;
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/UpdateInfo.txt")));
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/setup")));
}

// newer is the expected answer to whether web should replace local.
struct VersionPair
{
    const char *web;
    const char *local;
    bool newer;
};

TEST(VersionCompare, ComparesThreePartsAsLeadingNumbers)
{
    // Parts compare as numbers, so 10 beats 9 and 02 equals 2. A part is read up to its first
    // non-digit, so "10b" is 10 and "a" is 0, and a fourth part is ignored. "1" against "1.0" is
    // expected to count as newer, although both begin with the same number.
    const VersionPair pairs[] = {{"1.10.0", "1.9.5", true}, {"2.0.0", "1.9.9", true}, {"1.2.3.9", "1.2.3.1", false},
        {"1.2.3", "1.2.4", false}, {"1.02.3", "1.2.3", false}, {"1.2.10b", "1.2.9", true}, {"1.a.0", "1.0.0", false},
        {"1", "1.0", true}, {"1.2.3", "1.2.3", false}};
    for (const VersionPair &p : pairs)
        EXPECT_EQ(webVersionNewer(QString::fromLatin1(p.web), QString::fromLatin1(p.local)), p.newer) << p.web << " " << p.local;
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("3.06.2")), 3.06);
    // The text is read as one decimal up to the second dot, so 3.10 is 3.1 and lies below 3.2.
    // webVersionNewer differs here, since it takes the parts one by one.
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("3.10.0")), 3.1);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("v3")), 0.0);
}

TEST(VersionCompare, DecidesWhatToFetchAndWhatNeedsThePresentationClosed)
{
    UpdaterState state;
    // The log's name differs from the entry's "notes.txt" in case only, and must still match it.
    state.DownloadLog = {{QStringLiteral("NOTES.TXT"), QStringLiteral("r5")}, {}};
    const auto entry = [](const char *name, const char *web, const char *local, const char *remote, const char *log) {
        UpdateEntry e;
        e.FileName = QString::fromLatin1(name);
        e.WebVersion = QString::fromLatin1(web);
        e.LocalVersion = QString::fromLatin1(local);
        e.RemoteName = QString::fromLatin1(remote);
        e.LogVersion = QString::fromLatin1(log);
        return e;
    };
    // Three of the six are wanted. notes.txt is in the log with the same r5, tool.exe is newer but
    // has no remote name to fetch, and same.exe has equal versions. other.txt is missing from the
    // log, new.txt is not installed, and date.exe goes from 1.0.0 to 1.0.1.
    state.UpdateEntries = {entry("notes.txt", "xxx", "", "n", "r5"), entry("other.txt", "XXX", "", "o", "r6"),
        entry("new.txt", "1.0.0", "", "w", ""), entry("tool.exe", "2.0.0", "1.0.0", "", ""),
        entry("same.exe", "1.0.0", "1.0.0", "s", ""), entry("date.exe", "1.0.1", "1.0.0", "d", "")};
    decideNeedsUpdate(state);
    const QList<FileRow> rows = filesToUpdate(state);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].file, QStringLiteral("other.txt"));
    // A file without a local version shows "-", and the version word XXX is shown as "Update".
    EXPECT_EQ(rows[0].yourVersion, QStringLiteral("-"));
    EXPECT_EQ(rows[0].webVersion, QStringLiteral("Update"));
    EXPECT_EQ(rows[1].webVersion, QStringLiteral("1.0.0"));
    EXPECT_EQ(rows[2].file, QStringLiteral("date.exe"));
    // "date.exe" is a piece of "update.exe" in the fixed list.
    EXPECT_TRUE(state.PowerPointMustClose);
}

TEST(VersionCompare, SizeTextsUseThousands)
{
    // The unit changes at 1000000 bytes and the rounding comes after that choice, so 999999 bytes
    // read as 1000.00 KB and not as 1.00 MB.
    EXPECT_EQ(completionText(999999), QStringLiteral("Download of 1000.00 KB complete."));
    EXPECT_EQ(completionText(1000000), QStringLiteral("Download of 1.00 MB complete."));
    EXPECT_EQ(completionText(0), QStringLiteral("Download of 0.00 KB complete."));
    EXPECT_EQ(progressText(500, 2000), QStringLiteral("0.50 KB of 2.00 KB downloaded..."));
    EXPECT_EQ(progressText(1024, 999999), QStringLiteral("1.02 KB of 1000.00 KB downloaded..."));
    // The total picks the unit for both numbers: 250000 bytes alone would be KB, but next to
    // 1000000 they become 0.25 MB.
    EXPECT_EQ(progressText(250000, 1000000), QStringLiteral("0.25 MB of 1.00 MB downloaded..."));
}

// The update information of a fixture folder, signed or not, read through the check.
class UpdateInfoRead : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on a prepared
    // state.
    void SetUp() override
    {
        home.setUp(release);
        home.write(QStringLiteral("sample_tool"), "old");
        ASSERT_EQ(prepareUpdater(state, home.path(), QString()), StartupOutcome::Ready);
    }
    // Puts both files where ParseUpdateInfo looks for them. It removes them whether it accepts or
    // refuses the text, so each further reading needs a new delivery.
    void deliver(const QByteArray &text, const QByteArray &signature)
    {
        home.write(QStringLiteral("AutoUpdate/UpdateInfo.txt"), text);
        home.write(QStringLiteral("AutoUpdate/UpdateInfo.txt.sig"), signature);
    }
    // The signature always fits the text, so a refusal comes from the content. The state is not
    // reset: a test that reads twice has to put back the single empty entry itself.
    ParseOutcome parseSigned(const QByteArray &text)
    {
        deliver(text, release.sign(text));
        return ParseUpdateInfo(state);
    }

    Release release;
    InstallFolder home;
    UpdaterState state;
};

TEST_F(UpdateInfoRead, ReadsEntriesNotesAndDestinations)
{
    // Fields are file name, web version, remote name, process, log version, folder and digest. The
    // blank first line and the lower-case "request ok" are accepted. Four of the file lines
    // survive: the comment, the folder and name with "..", systemdir, the name starting with a
    // line feed, and the updater's own Release.txt and log are all left out.
    const QByteArray text = "\rrequest ok from server\rRelease^3\r"
                            "//commented.txt^1^c^^^^\r"
                            "sample_tool.exe^1.1.0^tool.bin^true^r3^\\^9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08\r"
                            "MSG.txt^1^in.txt^^^sub\r"
                            "a.txt^XXX^a^^r3^\\Docs\\Sub^abc\r"
                            "b.txt^XXX^b^^r3^Docs\r"
                            "c.txt^XXX^c^^r3^\\..\\out\r"
                            "d.txt^XXX^d^^r3^systemdir\r"
                            "..\\e.txt^XXX^e^^r3^\r"
                            "\nf.txt^XXX^f^^r3^\r"
                            "Release.txt^XXX^r^^r3^\r"
                            "tlx_download.log^XXX^l^^r3^\r"
                            "msg^x^Read me: now^^n1\r"
                            "Msg^x^Second^^n2\r"
                            "other^x^y\r";
    const ParseOutcome r = parseSigned(text);
    ASSERT_TRUE(r.verified) << r.error.toStdString();
    ASSERT_EQ(state.UpdateEntries.size(), 4);
    const UpdateEntry &tool = state.UpdateEntries[0];
    EXPECT_EQ(tool.FileName, QStringLiteral("sample_tool.exe"));
    // The installed file is sample_tool without ".exe" and holds just "old", so this version comes
    // from the folder's version list and not from the file.
    EXPECT_EQ(tool.LocalVersion, QStringLiteral("1.0.0"));
    EXPECT_EQ(tool.RemoteName, QStringLiteral("tool.bin"));
    EXPECT_EQ(tool.Process, QStringLiteral("true"));
    EXPECT_EQ(tool.TargetFolder, home.path());
    // The digest is brought to lower case, so that it can be compared with sha256Hex as text. One
    // that is not a full digest, such as "abc" for a.txt, is stored as empty.
    EXPECT_EQ(tool.Digest, QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"));
    // "MSG.txt" is a file; a line is a note only when its first field is the bare word msg, in any
    // case.
    EXPECT_EQ(state.UpdateEntries[1].FileName, QStringLiteral("MSG.txt"));
    // A folder without a leading backslash, "sub" here and "Docs" for b.txt, falls back to the
    // install folder.
    EXPECT_EQ(state.UpdateEntries[1].TargetFolder, home.path());
    EXPECT_EQ(state.UpdateEntries[2].TargetFolder, home.path() + QStringLiteral("Docs/Sub/"));
    EXPECT_TRUE(state.UpdateEntries[2].Digest.isEmpty());
    EXPECT_EQ(state.UpdateEntries[3].TargetFolder, home.path());
    // As with the entries, the list of notes begins with an empty one.
    EXPECT_EQ(state.UpdateNotes, (QStringList{QString(), QStringLiteral("Read me: now"), QStringLiteral("Second")}));
    EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/tlx_download.log")), QByteArray("Read me: now:n1\r\nSecond:n2\r\n"));
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/UpdateInfo.txt")));
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/UpdateInfo.txt.sig")));

    // The next run: the note without ":" is known, the other is shown again.
    UpdaterState next;
    // "Read me: now:n1" has two colons and is skipped when the log is read back, while "Second:n2"
    // is found, so that note stays away.
    ASSERT_EQ(prepareUpdater(next, home.path(), QString()), StartupOutcome::Ready);
    deliver(text, release.sign(text));
    ASSERT_TRUE(ParseUpdateInfo(next).verified);
    EXPECT_EQ(next.UpdateNotes, (QStringList{QString(), QStringLiteral("Read me: now")}));
}

TEST_F(UpdateInfoRead, StatusLineWithoutRequestOkIsRefusedAndYieldsNothing)
{
    // The first line that is not blank decides: in the third case a later "Request OK" does not
    // make up for the "Request KO" before it.
    for (const char *status : {"Request failed", "Request KO", "\rRequest KO\rRequest OK"}) {
        SCOPED_TRACE(status);
        const ParseOutcome r = parseSigned(QByteArray(status) + "\rRelease^1\ra.txt^1^a^^^^\r");
        EXPECT_FALSE(r.verified);
        EXPECT_TRUE(r.error.contains(QStringLiteral("Request OK"))) << r.error.toStdString();
        // The one entry is the empty one the state starts with; a refusal adds none, even though
        // the text holds a good file line.
        EXPECT_EQ(state.UpdateEntries.size(), 1);
        EXPECT_TRUE(state.UpdateEntries[0].FileName.isEmpty());
        EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/UpdateInfo.txt")));
        // A refused answer is not kept as the accepted release.
        EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/Release.txt")));
    }
}

TEST_F(UpdateInfoRead, FileLinesPastTheMostTakenAreCounted)
{
    QList<ReleaseFile> files;
    // Five files more than the limit. The first kMaxEntries are kept in order, and the surplus is
    // counted without making the reading an error.
    for (int i = 0; i < kMaxEntries + 5; ++i) {
        ReleaseFile f;
        f.fileName = QStringLiteral("f%1.txt").arg(i);
        f.webVersion = QStringLiteral("XXX");
        f.bytes = "x";
        files << f;
    }
    const ParseOutcome r = parseSigned(release.manifest(files));
    ASSERT_TRUE(r.verified) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(state.UpdateEntries.size(), kMaxEntries);
    EXPECT_EQ(r.entriesPassedOver, 5);
    EXPECT_EQ(state.UpdateEntries.last().FileName, QStringLiteral("f%1.txt").arg(kMaxEntries - 1));
}

TEST_F(UpdateInfoRead, UnverifiedOrOlderReleasesAreNotRead)
{
    const QByteArray text = release.manifest({ReleaseFile{QStringLiteral("a.txt"), QStringLiteral("XXX"), "a"}}, 5);
    Release stranger;
    QByteArray changed = text;
    // One altered byte is enough: the signature was made over the unaltered text.
    changed[changed.size() - 3] = 'X';
    struct Case
    {
        const char *name;
        QByteArray text;
        QByteArray signature;
    } cases[] = {{"changed text", changed, release.sign(text)}, {"stranger's key", text, stranger.sign(text)},
        {"no signature", text, QByteArray()}};
    // All three refusals must look alike from outside: no entries, the delivered text removed, and
    // no accepted release recorded.
    for (const Case &c : cases) {
        deliver(c.text, c.signature);
        const ParseOutcome r = ParseUpdateInfo(state);
        EXPECT_FALSE(r.verified) << c.name;
        EXPECT_TRUE(state.UpdateEntries[0].FileName.isEmpty()) << c.name;
        EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/UpdateInfo.txt"))) << c.name;
        EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/Release.txt"))) << c.name;
    }
    ASSERT_TRUE(parseSigned(text).verified);
    EXPECT_TRUE(home.exists(QStringLiteral("AutoUpdate/Release.txt")));
    // The same release again is fine; an older one is a replay.
    state.UpdateEntries = {UpdateEntry()};
    EXPECT_TRUE(parseSigned(text).verified);
    state.UpdateEntries = {UpdateEntry()};
    // The right key signs this one, so only its number, 4 after 5, can cause the refusal.
    const QByteArray older = release.manifest({ReleaseFile{QStringLiteral("b.txt"), QStringLiteral("XXX"), "b"}}, 4);
    const ParseOutcome replay = parseSigned(older);
    EXPECT_FALSE(replay.verified);
    EXPECT_TRUE(replay.error.contains(QStringLiteral("older")));
    EXPECT_TRUE(state.UpdateEntries[0].FileName.isEmpty());
    // The record must still say 5, or a refused older release could lower the bar for the next
    // one.
    EXPECT_EQ(releaseNumber(home.read(QStringLiteral("AutoUpdate/Release.txt"))), 5);
}

TEST_F(UpdateInfoRead, NewerCoreVersionOfTheAddInStopsTheUpdate)
{
    home.write(QStringLiteral("tallix.ppa"), "add-in");
    // The installed add-in is 3.06.1. The leading numbers decide: 3.10.0 reads as 3.1, which is
    // above 3.06, so the core is newer.
    EXPECT_TRUE(parseSigned("Request OK\rRelease^1\rtallix.ppa^3.10.0^p^^^^\r").coreUpdate);
    state.UpdateEntries = {UpdateEntry()};
    // 3.06.9 has the same leading number, 3.06, so it is an ordinary entry and the update goes on.
    const ParseOutcome same = parseSigned("Request OK\rRelease^1\rtallix.ppa^3.06.9^p^^^^\r");
    EXPECT_FALSE(same.coreUpdate);
    EXPECT_EQ(state.UpdateEntries[0].LocalVersion, QStringLiteral("3.06.1"));
}

// Install of fetched files: each entry's file waits in the AutoUpdate folder.
class Install : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.write(QStringLiteral("ppaVer"), "3.0");
        ASSERT_EQ(prepareUpdater(state, home.path(), QString()), StartupOutcome::Ready);
        // prepareUpdater leaves one empty entry; without it the list holds just what a test adds.
        state.UpdateEntries.clear();
        // Keeps name and number, as in "notes.txt 75", and drops the message text, so the tests do
        // not depend on its wording.
        hooks.reportError = [this](const QString &name, int number, const QString &) {
            errors << QStringLiteral("%1 %2").arg(name).arg(number);
        };
        // An empty text means that the installer started; any other text is the reason it did not.
        hooks.startInstaller = [this](const QString &path) {
            started << path;
            return startResult;
        };
    }
    // Takes the place of a download: adds an entry already marked as needed and puts its bytes in
    // the AutoUpdate folder under the local name, where "setup.exe" becomes "setup".
    void fetched(const QString &fileName, const QByteArray &bytes, const QString &process = QStringLiteral("FALSE"),
        const QString &folder = QString(), bool goodDigest = true)
    {
        UpdateEntry e;
        e.FileName = fileName;
        e.NeedsUpdate = true;
        e.Process = process;
        e.LogVersion = QStringLiteral("r2");
        e.WebVersion = QStringLiteral("2.0.0");
        e.TargetFolder = home.path() + folder;
        // The bad digest is that of the same bytes with an "x" added: well formed, but wrong for
        // this file.
        e.Digest = goodDigest ? sha256Hex(bytes) : sha256Hex(bytes + "x");
        state.UpdateEntries.append(e);
        home.write(QStringLiteral("AutoUpdate/") + localName(fileName), bytes);
    }
    QByteArray log() const { return home.read(QStringLiteral("AutoUpdate/tlx_download.log")); }

    InstallFolder home;
    UpdaterState state;
    InstallHooks hooks;
    QStringList errors;
    QStringList started;
    QString startResult;
};

TEST_F(Install, ReplacesWithOneBackupAndLogsPlainFiles)
{
    home.write(QStringLiteral("notes.txt"), "v1");
    // An older backup is already there; it must give way to v1, so that one backup is kept and not
    // a chain.
    home.write(QStringLiteral("AutoUpdate/Backup/notes.txt"), "v0");
    fetched(QStringLiteral("notes.txt"), "v2");
    fetched(QStringLiteral("sample_tool.exe"), "tool v2");
    // TRUE asks for processing, but a library is neither an installer nor an archive, so it is
    // simply moved into its folder, which does not exist yet.
    fetched(QStringLiteral("lib.DLL"), "dll", QStringLiteral("TRUE"), QStringLiteral("Docs/"));
    UpdateFiles(state, hooks);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(home.read(QStringLiteral("notes.txt")), QByteArray("v2"));
    EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/Backup/notes.txt")), QByteArray("v1"));
    EXPECT_EQ(home.read(QStringLiteral("sample_tool")), QByteArray("tool v2"));
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("sample_tool"))).isExecutable());
    EXPECT_EQ(home.read(QStringLiteral("Docs/lib.DLL")), QByteArray("dll"));
    // Programs and libraries are tracked by the version list and plain files by the log, so
    // neither of the other two appears here.
    EXPECT_EQ(log(), QByteArray("notes.txt:r2\r\n"));
    EXPECT_FALSE(state.PowerPointReloadNeeded);
    // The version list follows the installed programs, so that the next run offers them no more.
    EXPECT_EQ(GetFileVersion(home.path(), home.file(QStringLiteral("sample_tool"))), QStringLiteral("2.0.0"));
    EXPECT_EQ(GetFileVersion(home.path(), home.file(QStringLiteral("Docs/lib.DLL"))), QStringLiteral("2.0.0"));
    EXPECT_TRUE(GetFileVersion(home.path(), home.file(QStringLiteral("notes.txt"))).isEmpty());
}

TEST_F(Install, DigestMismatchInstallsNothingOfThatEntry)
{
    home.write(QStringLiteral("notes.txt"), "v1");
    fetched(QStringLiteral("notes.txt"), "v2", QStringLiteral("FALSE"), QString(), false);
    fetched(QStringLiteral("setup.exe"), "installer", QStringLiteral("TRUE"), QString(), false);
    fetched(QStringLiteral("other.txt"), "fine");
    UpdateFiles(state, hooks);
    // Each bad entry is reported once and the loop goes on: other.txt, third in the list, is still
    // installed.
    EXPECT_EQ(errors, (QStringList{QStringLiteral("notes.txt 1001"), QStringLiteral("setup.exe 1001")}));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(home.read(QStringLiteral("notes.txt")), QByteArray("v1"));
    // The fetched file is deleted on a mismatch, so that a later step cannot pick it up.
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/notes.txt")));
    EXPECT_EQ(home.read(QStringLiteral("other.txt")), QByteArray("fine"));
}

TEST_F(Install, InstallerIsLoggedOnlyOnceStarted)
{
    fetched(QStringLiteral("setup.exe"), "installer", QStringLiteral("True"));
    UpdateFiles(state, hooks);
    // The installer is started from the AutoUpdate folder and is not copied into the install
    // folder.
    EXPECT_EQ(started, QStringList{home.file(QStringLiteral("AutoUpdate/setup"))});
    EXPECT_EQ(log(), QByteArray("setup.exe:r2\r\n"));

    startResult = QStringLiteral("refused");
    // The entry is still marked as needed, so the second run tries the same installer again. The
    // log keeps the single line of the first run.
    UpdateFiles(state, hooks);
    EXPECT_EQ(errors, QStringList{QStringLiteral("setup.exe 53")});
    EXPECT_EQ(log(), QByteArray("setup.exe:r2\r\n"));
}

TEST_F(Install, NewUpdaterWaitsAndItsOldBackupGoes)
{
    home.write(QStringLiteral("Update"), "old updater");
    home.write(QStringLiteral("AutoUpdate/Backup/Update"), "older");
    fetched(QStringLiteral("Update.exe"), "new updater");
    fetched(QStringLiteral("tallix.ppa"), "add-in");
    UpdateFiles(state, hooks);
    EXPECT_TRUE(errors.isEmpty());
    // The updater cannot replace itself while it runs, so the new one stays in the AutoUpdate
    // folder and the running file is left alone.
    EXPECT_EQ(home.read(QStringLiteral("Update")), QByteArray("old updater"));
    EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/Update")), QByteArray("new updater"));
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/Backup/Update")));
    EXPECT_EQ(home.read(QStringLiteral("tallix.ppa")), QByteArray("add-in"));
    // Set by the add-in, tallix.ppa, which a running PowerPoint would have to load again.
    EXPECT_TRUE(state.PowerPointReloadNeeded);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Install, ArchiveIsLoggedThenUnpackedIntoItsFolder)
{
    const QString zip = home.file(QStringLiteral("made.zip"));
    ASSERT_TRUE(testing::writeZip(zip, {{QStringLiteral("a.txt"), "A", {}}, {QStringLiteral("b.txt"), "B", {}}}));
    const QByteArray bytes = home.read(QStringLiteral("made.zip"));
    home.write(QStringLiteral("Extras/a.txt"), "old a");
    fetched(QStringLiteral("extras.zip"), bytes, QStringLiteral("TRUE"), QStringLiteral("Extras/"));
    // The same bytes with FALSE: this archive is installed as a plain file and stays packed.
    fetched(QStringLiteral("kept.zip"), bytes, QStringLiteral("FALSE"));
    QStringList members;
    hooks.extractEvents.memberStart = [&](const QString &member, const QString &archive) {
        members << member + QStringLiteral(" from ") + fileNameOf(archive);
    };
    state.LocalUpdate = true;
    home.write(QStringLiteral("ManualUpdate.dat"), "x");
    UpdateFiles(state, hooks);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(members, (QStringList{QStringLiteral("a.txt from extras.zip"), QStringLiteral("b.txt from extras.zip")}));
    EXPECT_EQ(home.read(QStringLiteral("Extras/a.txt")), QByteArray("A"));
    EXPECT_EQ(home.read(QStringLiteral("Extras/b.txt")), QByteArray("B"));
    // Once unpacked, the archive itself is removed from its folder.
    EXPECT_FALSE(home.exists(QStringLiteral("Extras/extras.zip")));
    EXPECT_TRUE(home.exists(QStringLiteral("kept.zip")));
    EXPECT_EQ(log(), QByteArray("extras.zip:r2\r\nkept.zip:r2\r\n"));
    // A finished local update removes its marker; otherwise the next start would be taken for a
    // local update again.
    EXPECT_FALSE(home.exists(QStringLiteral("ManualUpdate.dat")));
}

TEST_F(Install, ReadOnlyFolderIsReportedAndItsOldArchiveIsNotUnpacked)
{
    const QString zip = home.file(QStringLiteral("made.zip"));
    ASSERT_TRUE(testing::writeZip(zip, {{QStringLiteral("old.txt"), "old", {}}}));
    // An older archive already stands where the new one should go. If the move fails, unpacking by
    // name would find this one and bring back old.txt.
    home.write(QStringLiteral("Extras/extras.zip"), home.read(QStringLiteral("made.zip")));
    ASSERT_TRUE(testing::writeZip(zip, {{QStringLiteral("new.txt"), "new", {}}}));
    fetched(QStringLiteral("extras.zip"), home.read(QStringLiteral("made.zip")), QStringLiteral("TRUE"), QStringLiteral("Extras/"));
    {
        // Folder permissions do not hold back the root user, so the install runs as an ordinary
        // one within this block.
        tallix::testing::AsPlainUser plain({home.path()});
        ASSERT_TRUE(QFile::setPermissions(home.file(QStringLiteral("Extras")), QFile::ReadOwner | QFile::ExeOwner));
        UpdateFiles(state, hooks);
        // Write permission is given back while still the same user, so that the folder's contents
        // can be removed afterwards.
        QFile::setPermissions(home.file(QStringLiteral("Extras")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Two reports for one entry: the old archive cannot be moved out to the backup, and the new
    // one cannot be moved in.
    EXPECT_EQ(errors, (QStringList{QStringLiteral("extras.zip 75"), QStringLiteral("extras.zip 75")}));
    EXPECT_FALSE(home.exists(QStringLiteral("Extras/old.txt")));
    EXPECT_FALSE(home.exists(QStringLiteral("Extras/new.txt")));
    EXPECT_TRUE(home.exists(QStringLiteral("Extras/extras.zip")));
    EXPECT_EQ(log(), QByteArray("extras.zip:r2\r\n"));
}

// An installed file that cannot go to the backup folder stays, and the fetched one is not put
// over it: both moves fail and are reported, and the original is kept.
TEST_F(Install, AFileThatCannotBeBackedUpIsKeptAndNotReplaced)
{
    home.write(QStringLiteral("notes.txt"), "v1");
    // Makes a folder with a file in it under the backup's name. A file cannot be moved over that,
    // so the backup step must fail.
    home.write(QStringLiteral("AutoUpdate/Backup/notes.txt/held.txt"), "a folder in the backup's place");
    fetched(QStringLiteral("notes.txt"), "v2");
    UpdateFiles(state, hooks);
    EXPECT_EQ(errors, (QStringList{QStringLiteral("notes.txt 75"), QStringLiteral("notes.txt 75")}));
    EXPECT_EQ(home.read(QStringLiteral("notes.txt")), QByteArray("v1"));
    // The fetched file stays where it was, so nothing is lost on either side.
    EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/notes.txt")), QByteArray("v2"));
    EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/Backup/notes.txt/held.txt")),
        QByteArray("a folder in the backup's place"));
}

TEST_F(Install, MissingFetchedFileOnlyMakesItsFolder)
{
    // Built by hand because fetched() would also write the file. A missing file is passed over
    // without a report or a log line, but its target folder is made first.
    UpdateEntry e;
    e.FileName = QStringLiteral("gone.txt");
    e.NeedsUpdate = true;
    e.TargetFolder = home.path() + QStringLiteral("New/");
    state.UpdateEntries.append(e);
    UpdateFiles(state, hooks);
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("New"))).isDir());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(log().isEmpty());
}

}  // namespace
}  // namespace tallix::update
