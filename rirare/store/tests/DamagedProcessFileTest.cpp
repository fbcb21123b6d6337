// Process files that are damaged, odd or cannot be written: one message each, and neither the
// state nor the file on disk loses anything.
#include "common/Files.h"
#include "platform/crypto/PasswordHash.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/tests/ProcessFixtures.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tallix::rirare::damaged_files {

// The one size used for loading, saving and the text comparisons; texts made with different sizes
// could not be compared.
const ReferenceSize kSize{15360, 11520};

// Fast stand-ins for the password hashes: what a load does with them is what counts here.
QString quickHash(const QString &password)
{
    // The password is merely encoded, without a random salt, so equal passwords give equal strings
    // and the tests can compare them directly.
    return QStringLiteral("$argon2id$v=19$m=1,t=1,p=1$") + password.toUtf8().toBase64();
}

// The fixture is itself the load host: the messages, infos and completeReads it inherits are
// filled during a load and read by the tests. They add up over several loads in one test, so a
// test clears messages before it counts again.
class DamagedProcessFile
    : public ::testing::Test
    , public fixtures::RecordingLoadHost
{
protected:
    QString hashPassword(const QString &password) const override { return quickHash(password); }

    QString path(const QString &name = QStringLiteral("risks.mtx")) const { return m_dir.filePath(name); }

    LoadHooks hooks()
    {
        LoadHooks h;
        h.host = this;
        h.screens.size = kSize;
        return h;
    }

    // A process loaded before, with its own passwords: what a failed load must leave.
    RirareProcess earlier() const
    {
        RirareProcess p;
        p.resultsFolder = m_dir.path() + "/";
        NewProcessContext context;
        context.size = kSize;
        context.processPasswordHash = quickHash("SECRET1");
        context.subgroupPasswordHash = quickHash("Sub2");
        initNewProcess(p, context);
        p.listTitle = "Earlier workshop";
        RiskItem item;
        item.text = "Earlier item";
        p.items << item;
        return p;
    }

    // Holds the same two passwords as earlier(). Index n of the list is line n + 1 of the file.
    QStringList goodLines() const
    {
        return fixtures::wholeFile(quickHash("SECRET1"), quickHash("Sub2"));
    }

    QTemporaryDir m_dir;
};

// One way to spoil a good file. bytes is a plain function pointer, so the lambdas in the table
// cannot capture and work from the good lines alone.
struct Damage
{
    const char *name;
    QByteArray (*bytes)(const QStringList &good);
    int line;  // the line the message names (0: any)
};

QByteArray utf8(const QStringList &lines)
{
    return fixtures::text(lines).toUtf8();
}

QStringList withLine(QStringList lines, int index, const QString &text)
{
    lines[index] = text;
    return lines;
}

const Damage kDamages[] = {
    {"NegativeItemCount", [](const QStringList &g) { return utf8(withLine(g, 1, "-5")); }, 2},
    {"ItemCountBeyondTheFile", [](const QStringList &g) { return utf8(withLine(g, 1, "32767")); }, 2},
    {"ItemCountTooLarge", [](const QStringList &g) { return utf8(withLine(g, 1, "300")); }, 2},
    {"Empty", [](const QStringList &) { return QByteArray(); }, 1},
    {"FirstHalf", [](const QStringList &g) { const QByteArray all = utf8(g); return all.left(all.size() / 2 - 5); }, 0},
    {"UnterminatedText", [](const QStringList &g) { return utf8(withLine(g, 15, R"("Risk register)")); }, 0},
    {"Utf16", [](const QStringList &g) {
         // Kept in a variable because utf16() points into its buffer. Each unit takes two bytes,
         // hence the doubled size, and FF FE is the byte order mark in front.
         const QString text = fixtures::text(g);
         return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
     }, 0},
    {"Json", [](const QStringList &) {
         return QByteArray("{\n  \"items\": [\n    {\"text\": \"Pump\", \"score\": 3},\n    {\"text\": \"Fire\"}\n  ],\n"
                           "  \"title\": \"Plant\",\n  \"owner\": \"me\"\n}\n");
     }, 0},
    {"RandomBytes", [](const QStringList &) {
         QByteArray b(20000, '\0');
         // The fixed seed gives the same 20000 bytes in each run, so a failure can be repeated.
         QRandomGenerator random(42);
         for (char &c : b)
             c = char(random.bounded(256));
         return b;
     }, 0},
    {"UnreadablePassword", [](const QStringList &g) {
         QStringList lines = g;
         // Found by content, so the entry survives lines being added above it. If the fixtures no
         // longer contain this line, indexOf gives -1 and the access below is invalid.
         const qsizetype at = lines.indexOf(fixtures::passwordLines(quickHash("SECRET1")).at(1));
         lines[at] = "x";
         return utf8(lines);
     }, 0},
    {"InsideTheCategories", [](const QStringList &) {
         // Stops after three lines of the categories. The same file with the whole group is
         // accepted as an older layout further down.
         return utf8(fixtures::groupsTo91() + fixtures::groupsTo107() + fixtures::categories().mid(0, 3));
     }, 0},
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from DamagedProcessFile.
class DamagedFiles : public DamagedProcessFile, public ::testing::WithParamInterface<Damage>
{ };

// A damaged file loads nothing, says so once with its name and line, and is not touched.
TEST_P(DamagedFiles, LeaveTheStateAndTheFileAsTheyWere)
{
    const QByteArray bytes = GetParam().bytes(goodLines());
    ASSERT_TRUE(writeWholeBytes(path(), bytes));
    RirareProcess p = earlier();
    // The state as file text, so a single comparison after the load covers everything a save would
    // write.
    const QString before = processFileText(p, kSize);
    EXPECT_EQ(loadProcessFile(p, path(), hooks()), LoadResult::Damaged);
    // Must stop here when there is no message, as messages[0] is read next.
    ASSERT_EQ(messages.size(), 1) << messages.join("|").toStdString();
    EXPECT_TRUE(messages[0].startsWith("risks.mtx is damaged and was not loaded.")) << messages[0].toStdString();
    // "ine" matches both "Line" and "line", wherever the number stands in the sentence. With 0 any
    // line number will do.
    EXPECT_TRUE(messages[0].contains(GetParam().line ? QStringLiteral("ine %1").arg(GetParam().line) : "Line "))
        << messages[0].toStdString();
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_EQ(completeReads, 0);
    EXPECT_EQ(processFileText(p, kSize), before);
    EXPECT_EQ(p.processPassword, quickHash("SECRET1"));
    EXPECT_EQ(p.subgroupPassword, quickHash("Sub2"));
    // The substitute "gone" matters for the Empty case: there the expected bytes are empty, and an
    // empty substitute would hide a file that had vanished.
    EXPECT_EQ(readWholeBytes(path()).value_or(QByteArray("gone")), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFiles, ::testing::ValuesIn(kDamages),
    [](const auto &info) { return std::string(info.param.name); });

// An item count larger than the file blames its own line.
TEST_F(DamagedProcessFile, AWrongCountIsNamedWhereTheItemsRunOn)
{
    ASSERT_TRUE(writeWholeBytes(path(), utf8(withLine(goodLines(), 1, "300"))));
    RirareProcess p = earlier();
    ASSERT_EQ(loadProcessFile(p, path(), hooks()), LoadResult::Damaged);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("(in the lines that begin at line 2)")) << messages[0].toStdString();
}

// A file of an older layout ends after a whole group and still loads; a few failed items are
// reported one by one with their lines.
TEST_F(DamagedProcessFile, OlderFilesAndAFewBadItemsStillLoad)
{
    const QStringList older = fixtures::groupsTo91() + fixtures::groupsTo107() + fixtures::categories();
    ASSERT_TRUE(writeWholeBytes(path(), utf8(older)));
    RirareProcess p = earlier();
    ASSERT_EQ(loadProcessFile(p, path(), hooks()), LoadResult::Loaded);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(p.items.size(), 2);
    EXPECT_EQ(p.processPassword, quickHash("SECRET1"));

    QStringList lines = goodLines();
    // One field in one record is spoiled, which costs a message but not the load, unlike the
    // damages in the table.
    lines[lines.indexOf("10,20,30")] = "10,x,30";
    ASSERT_TRUE(writeWholeBytes(path(), utf8(lines)));
    messages.clear();
    ASSERT_EQ(loadProcessFile(p, path(), hooks()), LoadResult::Loaded);
    ASSERT_EQ(messages.size(), 1);
    // indexOf counts from 0 and the message from 1, hence the + 1.
    EXPECT_EQ(messages[0], QStringLiteral("Type mismatch: \"x\" is not a number (line %1)").arg(lines.indexOf("10,x,30") + 1));
    // Both loads of this test return Loaded, yet the count of complete reads is 1.
    EXPECT_EQ(completeReads, 1);
}

// A pipe, a device or a link out of the folder named like the process is refused at once.
TEST_F(DamagedProcessFile, OnlyRegularFilesOfTheFolderAreRead)
{
    // Opening a pipe for reading normally blocks until someone writes to it, so a load that opened
    // it like a file would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    RirareProcess p = earlier();
    const QString before = processFileText(p, kSize);
    EXPECT_EQ(loadProcessFile(p, path(), hooks()), LoadResult::Unreadable);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Cannot read " + path() + ": it is not a regular file");
    EXPECT_FALSE(readWholeFile(path()).ok);

    QTemporaryDir outside;
    const QString target = outside.filePath("risks.mtx");
    // A valid process file in another folder: the link to it can be refused for where it leads,
    // not for what it holds.
    ASSERT_TRUE(saveProcessFile(p, target, kSize));
    const QByteArray outsideBytes = readWholeBytes(target).value_or(QByteArray());
    ASSERT_TRUE(QFile::link(target, path("link.mtx")));
    messages.clear();
    EXPECT_EQ(loadProcessFile(p, path("link.mtx"), hooks()), LoadResult::Unreadable);
    EXPECT_EQ(messages, QStringList{path("link.mtx") + " leads out of its folder"});
    // Changes the text to be saved, so a save that went through the link would alter the target's
    // bytes compared below.
    p.listTitle = "Changed";
    const FileResult saved = saveProcessFile(p, path("link.mtx"), kSize);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.error.contains("leads out of its folder")) << saved.error.toStdString();
    EXPECT_EQ(readWholeBytes(target).value_or(QByteArray()), outsideBytes);
    // A save that replaced the link by a file of its own would leave the target alone but fail
    // here.
    EXPECT_TRUE(QFileInfo(path("link.mtx")).isSymLink());
    EXPECT_EQ(before.isEmpty(), false);
}

// A save that cannot be written says why and keeps the old file, also for root.
TEST_F(DamagedProcessFile, AFailedSaveGivesTheSystemsReason)
{
    RirareProcess p = earlier();
    ASSERT_TRUE(saveProcessFile(p, path(), kSize));
    const QByteArray before = readWholeBytes(path()).value_or(QByteArray());
    // 400 items of 200 characters make at least 80000 bytes, far above the limit of the old size
    // plus 4096.
    for (int i = 0; i < 400; ++i) {
        RiskItem item;
        item.text = QString(200, QLatin1Char('x'));
        p.items << item;
    }
    // A file size limit below the process: the write fails with "File too large".
    struct sigaction ignore{};
    struct sigaction old{};
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG and the
    // save can report it.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Lowers the soft limit and keeps the hard one, so the old value can be set again without
    // special rights.
    const rlimit small{rlim_t(before.size() + 4096), limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult saved = saveProcessFile(p, path(), kSize);
    // The limit holds for the whole program, so it is lifted before any check can write output.
    // The signal comes second: restored first, it could still end the program on a large write.
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.error, "Cannot write " + path() + ": " + qt_error_string(EFBIG)) << saved.error.toStdString();
    EXPECT_FALSE(saved.error.contains("Unknown error"));
    EXPECT_EQ(readWholeBytes(path()).value_or(QByteArray()), before);
    // The failed save has left no partial or temporary file beside the old one.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"risks.mtx"});
}

// A save lasts to the whole second after the one it began in, with its notice around it.
TEST_F(DamagedProcessFile, ASaveShowsItsNoticeAndLastsToTheNextSecond)
{
    // Up to 499 ms into a second the save lasts to the next one: 300 gives 1000 - 300 = 700. From
    // 500 on a further second is added: 500 gives 2000 - 500 = 1500. The last millisecond of the
    // day follows the same rule, 2000 - 999 = 1001.
    const std::pair<int, int> lengths[] = {{0, 1000}, {300, 700}, {499, 501}, {500, 1500}, {999, 1001}, {86399999, 1001}};
    for (const auto &[at, lasts] : lengths)
        EXPECT_EQ(saveMilliseconds(at), lasts) << at;

    struct Notice : SaveNotice
    {
        void begin() override { seen << "begin"; }
        void end() override { seen << "end"; }
        // Notes the time instead of sleeping, so the test does not take as long as a real save.
        void wait(int ms) override
        {
            seen << "wait";
            waited = ms;
        }
        QStringList seen;
        int waited = 0;
    } notice;
    QStringList &seen = notice.seen;
    const int &waited = notice.waited;
    // The pointer refers to a local object, so it has to be reset before the test ends. The saves
    // in between use EXPECT, which does not leave the function early as ASSERT would.
    setSaveNotice(&notice);
    RirareProcess p = earlier();
    EXPECT_TRUE(saveProcessFile(p, path(), kSize));
    EXPECT_TRUE(saveProcessFile(p, m_dir.path() + "/", kSize));  // a folder: nothing shown
    setSaveNotice(nullptr);
    // One round of calls for two saves: the one given a folder added nothing.
    EXPECT_EQ(seen, QStringList({"begin", "wait", "end"}));
    EXPECT_GT(waited, 0);
    // 1500 is the longest duration the table above allows, for a save begun at 500 ms.
    EXPECT_LE(waited, 1500);
}

}  // namespace tallix::rirare::damaged_files
