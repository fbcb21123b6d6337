// The process file through the running programs: slidehost with its presentation, padhost and
// rirare started on a damaged, odd, linked or missing process file, saved, migrated and helped.
// What rirare would show in message boxes and on its information window is read from its log.
#include "common/Files.h"
#include "common/Markers.h"
#include "platform/crypto/PasswordHash.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::listWindow;
using testing::RirareSuite;

// rirare started by hand in the presentation's folder, its message boxes and information window
// logged on its error stream.
class RirareRun
{
public:
    explicit RirareRun(const QString &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
            QStringLiteral("tallix.prompt.info=true\ntallix.rirare.information.info=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{message}"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(folder);
    }
    ~RirareRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    void setPath(const QString &folder)
    {
        QProcessEnvironment env = m_process.processEnvironment();
        env.insert(QStringLiteral("PATH"), folder + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        m_process.setProcessEnvironment(env);
    }
    bool start(const QString &arguments)
    {
        m_process.start(tallix::testing::programPath(QStringLiteral("rirare")), {arguments});
        return m_process.waitForStarted(10000);
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // The lines logged so far.
    QString said()
    {
        m_said += QString::fromUtf8(m_process.readAllStandardError());
        return m_said;
    }
    int count(const QString &text) { return int(said().count(text)); }
    bool sees(const QString &text, int timeoutMs = 60000)
    {
        return waitUntil([&] { return said().contains(text) || !running(); }, timeoutMs, 50) && said().contains(text);
    }
    bool ends(int timeoutMs = 60000) { return m_process.waitForFinished(timeoutMs) || !running(); }
    void terminate() { m_process.terminate(); }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_said;
};

std::optional<desk::WindowInfo> listOf(const RirareRun &w)
{
    const std::optional<desk::WindowInfo> list = listWindow();
    return list && list->pid == w.pid() && list->visible ? list : std::nullopt;
}

QByteArray bytesOf(const QString &path)
{
    return readWholeBytes(path).value_or(QByteArray("<unreadable>"));
}

// The good process of the damages: 40 items, with a process and a subgroup password of its own.
QByteArray goodProcess(const QString &folder)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = folder + QLatin1Char('/');
    p.processPath = p.resultsFolder + QStringLiteral("risks.mtx");
    p.processPassword = crypto::HashPassword(QStringLiteral("SECRET1"));
    p.subgroupPassword = crypto::HashPassword(QStringLiteral("Sub2"));
    for (qint16 i = 0; i < 40; ++i) {
        RiskItem item;
        item.text = QStringLiteral("Risk %1").arg(i + 1);
        item.identifierIndex = i;
        item.itemNumber = qint16(i + 1);
        item.selectedForVoting = true;
        p.items << item;
    }
    return processFileText(p, ReferenceSize()).toUtf8();
}

struct Damage
{
    const char *name;
    QByteArray (*from)(const QByteArray &good);
};

QByteArray withItemCount(const QByteArray &good, const QByteArray &count)
{
    QList<QByteArray> lines = good.split('\n');
    lines[1] = count + '\r';
    return lines.join('\n');
}

const Damage kDamages[] = {
    {"count -5", [](const QByteArray &g) { return withItemCount(g, "-5"); }},
    {"count 32767", [](const QByteArray &g) { return withItemCount(g, "32767"); }},
    {"garbage", [](const QByteArray &) {
         QByteArray b(20000, '\0');
         QRandomGenerator random(7);
         for (char &c : b)
             c = char(random.bounded(256));
         return b;
     }},
    {"UTF-16", [](const QByteArray &g) {
         const QString text = QString::fromUtf8(g);
         return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
     }},
    {"empty", [](const QByteArray &) { return QByteArray(); }},
    {"first half", [](const QByteArray &g) { return g.left(g.size() / 2 + 3); }},
};

// Every damaged file in set-up: one message naming it, an untitled list, and the file's bytes
// as they were after the list is closed (its save asked for goes elsewhere) and after SIGTERM.
TEST(ProcessFileProcess, DamagedFilesAreNeverWrittenOverInSetUp)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const QString path = r.file(QStringLiteral("risks.mtx"));
    const QByteArray good = goodProcess(r.suite.talk.path());
    bool closeByList = true;
    for (const Damage &d : kDamages) {
        SCOPED_TRACE(d.name);
        const QByteArray damaged = d.from(good);
        ASSERT_TRUE(writeWholeBytes(path, damaged));
        RirareRun w(r.suite.talk.path());
        ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Setup")));
        std::optional<desk::WindowInfo> list;
        ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50))
            << w.said().toStdString();
        ASSERT_TRUE(list.has_value()) << w.said().toStdString();
        EXPECT_EQ(list->title, QStringLiteral("tallix matrix: "));  // untitled
        EXPECT_EQ(w.count(QStringLiteral("risks.mtx is damaged and was not loaded.")), 1) << w.said().toStdString();
        EXPECT_EQ(w.count(QStringLiteral("message box")), 1) << w.said().toStdString();
        if (closeByList) {
            // Closing asks to save; the untitled process goes under the name offered, not over
            // the damaged file.
            desk::closeWindowsByTitle(list->title);
            closeByList = false;
        } else {
            w.terminate();
        }
        ASSERT_TRUE(w.ends()) << w.said().toStdString();
        EXPECT_EQ(bytesOf(path), damaged);
    }
    // The good file is the file the damages came from: its passwords are its own.
    ASSERT_TRUE(writeWholeBytes(path, good));
    RirareProcess p;
    LoadHooks hooks;
    ASSERT_EQ(loadProcessFile(p, path, hooks), LoadResult::Loaded);
    EXPECT_EQ(p.items.size(), 40);
    EXPECT_TRUE(crypto::VerifyPassword(p.processPassword, QStringLiteral("SECRET1")));
    EXPECT_TRUE(crypto::VerifyPassword(p.subgroupPassword, QStringLiteral("Sub2")));
}

// A show run of a damaged file, or of a link out of the folder, ends at once and writes nothing.
TEST(ProcessFileProcess, DamagedOrLinkedFilesEndAShowRunAndWriteNothing)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(RirareSuite::startShow());
    const QString path = r.file(QStringLiteral("risks.mtx"));
    const QByteArray good = goodProcess(r.suite.talk.path());
    for (const Damage &d : kDamages) {
        SCOPED_TRACE(d.name);
        const QByteArray damaged = d.from(good);
        ASSERT_TRUE(writeWholeBytes(path, damaged));
        RirareRun w(r.suite.talk.path());
        ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Display")));
        ASSERT_TRUE(w.ends()) << w.said().toStdString();
        EXPECT_EQ(w.count(QStringLiteral("risks.mtx is damaged and was not loaded.")), 1) << w.said().toStdString();
        EXPECT_EQ(bytesOf(path), damaged);
    }

    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("risks.mtx"));
    ASSERT_TRUE(writeWholeBytes(target, good));
    ASSERT_TRUE(QFile::link(target, r.file(QStringLiteral("link.mtx"))));
    const QDateTime before = QFileInfo(target).lastModified();
    for (const char *mode : {"Display", "Setup"}) {
        SCOPED_TRACE(mode);
        RirareRun w(r.suite.talk.path());
        ASSERT_TRUE(w.start(QStringLiteral("link.mtx,") + QLatin1String(mode)));
        if (QLatin1String(mode) == QLatin1String("Setup")) {
            std::optional<desk::WindowInfo> list;
            ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50));
            ASSERT_TRUE(list.has_value()) << w.said().toStdString();
            w.terminate();
        }
        ASSERT_TRUE(w.ends()) << w.said().toStdString();
        EXPECT_TRUE(w.said().contains(QStringLiteral("link.mtx leads out of its folder"))) << w.said().toStdString();
        EXPECT_EQ(bytesOf(target), good);
        EXPECT_EQ(QFileInfo(target).lastModified(), before);
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("risks.mtx")});
    }
}

// A pipe named like the process or its log: rirare answers at once and ends on SIGTERM.
TEST(ProcessFileProcess, APipeNamedLikeTheProcessOrItsLogHoldsNothing)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    for (const char *pipe : {"risks.mtx", "risks.log"}) {
        SCOPED_TRACE(pipe);
        QFile::remove(r.file(QStringLiteral("risks.log")));
        if (QLatin1String(pipe) == QLatin1String("risks.mtx"))
            QFile::remove(r.file(QStringLiteral("risks.mtx")));
        else
            ASSERT_TRUE(testing::writeRiskProcess(r.suite.talk.path()));
        ASSERT_EQ(mkfifo(QFile::encodeName(r.file(QLatin1String(pipe))).constData(), 0600), 0);
        RirareRun w(r.suite.talk.path());
        ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Setup")));
        ASSERT_TRUE(w.sees(QStringLiteral("it is not a regular file"))) << w.said().toStdString();
        std::optional<desk::WindowInfo> list;
        ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50));
        EXPECT_TRUE(list.has_value()) << w.said().toStdString();
        w.terminate();
        ASSERT_TRUE(w.ends(30000)) << "rirare holds on after SIGTERM: " << w.said().toStdString();
        EXPECT_FALSE(QFileInfo(r.file(QLatin1String(pipe))).isFile());
        QFile::remove(r.file(QLatin1String(pipe)));
    }
}

// A log with entries out of range: the show run starts its first vote and the log is not
// marked finished.
TEST(ProcessFileProcess, ADamagedLogStartsTheRunFromItsFirstVote)
{
    ASSERT_TRUE(testing::prepareShowRun());
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(RirareSuite::startShow());
    const QString log = r.file(QStringLiteral("risks.log"));
    ASSERT_TRUE(writeWholeFile(log, QStringLiteral("\"assessment = 99\"\r\n\"Assessment index = -7\"\r\n"
                                                   "\"process finished = False\"\r\n")));
    ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("votes.rec")), QString()));
    RirareRun w(r.suite.talk.path());
    ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Display")));
    // The run window of the first vote comes up over the show.
    std::optional<desk::WindowInfo> run;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &win : desk::windows()) {
                if (win.pid == w.pid() && win.visible && win.title == QLatin1String("tallix matrix")
                    && win.rect.width() > 400)
                    run = win;
            }
            return run.has_value() || !w.running();
        },
        60000,
        50))
        << w.said().toStdString();
    ASSERT_TRUE(run.has_value()) << "the run ended without a vote: " << w.said().toStdString();
    EXPECT_FALSE(readWholeFile(log).text.contains(QStringLiteral("process finished = True")));
    EXPECT_NE(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
}

// The lines of a saved process file.
QStringList linesOf(const QString &path)
{
    return readWholeFile(path).text.split(QStringLiteral("\r\n"));
}

// A missing file gives the untitled list; its save shows "Saving..." for at least half a
// second, and the file holds the list's fonts. Help > Contents hands the shipped manual to the
// desktop.
TEST(ProcessFileProcess, SavingShowsItsNoticeAndHelpOpensTheManual)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    QFile::remove(r.file(QStringLiteral("risks.mtx")));
    // The manual as the build ships it, in this test's install folder.
    const QString manual = tallix::testing::programFolder() + QStringLiteral("/manuals/rirare.html");
    ASSERT_TRUE(QFileInfo(manual).isFile()) << manual.toStdString();
    ASSERT_TRUE(QDir().mkpath(installed(QStringLiteral("manuals"))));
    ASSERT_TRUE(QFile::copy(manual, installed(QStringLiteral("manuals/rirare.html"))));
    // The desktop's handler: notes what it was asked to open.
    QTemporaryDir handler;
    const QString opened = handler.filePath(QStringLiteral("opened.txt"));
    ASSERT_TRUE(writeWholeFile(handler.filePath(QStringLiteral("xdg-open")),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '") + opened + QStringLiteral("'\n")));
    QFile::setPermissions(handler.filePath(QStringLiteral("xdg-open")), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);

    RirareRun w(r.suite.talk.path());
    w.setPath(handler.path());
    ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50));
    ASSERT_TRUE(list.has_value()) << w.said().toStdString();
    ASSERT_EQ(list->title, QStringLiteral("tallix matrix: "));

    // Shift+F1: Help > Contents.
    ASSERT_TRUE(waitUntil([&] { return desk::activateWindow(list->title); }, 30000, 50));
    // The desktop gets the manual: its handler on a display, the platform's refusal offscreen.
    const QString url = QUrl::fromLocalFile(installed(QStringLiteral("manuals/rirare.html"))).toString();
    const auto handed = [&] { return fileExists(opened) || w.said().contains(QLatin1Char('\'') + url + QLatin1Char('\'')); };
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(list->handle, QStringLiteral("+{F1}"));
            return waitUntil(handed, 2000, 50);
        },
        30000,
        10))
        << w.said().toStdString();
    if (fileExists(opened))
        EXPECT_EQ(readWholeFile(opened).text.trimmed(), url);
    EXPECT_FALSE(w.said().contains(QStringLiteral("rirare.html file is not installed"))) << w.said().toStdString();
    // The box of an offscreen desktop that cannot open it is answered.
    waitUntil([&] { return w.said().contains(QStringLiteral("help is not installed")) || fileExists(opened); }, 5000, 50);

    // Closing asks to save: Yes, and the name offered.
    desk::closeWindowsByTitle(list->title);
    ASSERT_TRUE(w.ends()) << w.said().toStdString();
    const QString said = w.said();
    QString saved;
    for (const QString &name : QDir(r.suite.talk.path()).entryList({QStringLiteral("New-*.mtx")}, QDir::Files))
        saved = r.file(name);
    ASSERT_FALSE(saved.isEmpty()) << said.toStdString();
    // "Saving..." on the information window, for half a second at least.
    const QRegularExpression shown(QStringLiteral("^\\s*([0-9.]+) information window: Saving\\.\\.\\.$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch begin = shown.match(said);
    ASSERT_TRUE(begin.hasMatch()) << said.toStdString();
    const QRegularExpression ended(QStringLiteral("^\\s*([0-9.]+) information window: saved$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch end = ended.match(said, begin.capturedEnd());
    ASSERT_TRUE(end.hasMatch()) << said.toStdString();
    EXPECT_GE(end.captured(1).toDouble() - begin.captured(1).toDouble(), 0.45) << said.toStdString();
    // The list's fonts and colours, as it shows them.
    const QStringList lines = linesOf(saved);
    const qsizetype title = lines.indexOf(QStringLiteral("\"List Title\""));
    ASSERT_GE(title, 0);
    EXPECT_TRUE(lines.value(title + 1).startsWith(QStringLiteral("\"Arial\",10,"))) << lines.value(title + 1).toStdString();
    EXPECT_TRUE(lines.value(title + 2).startsWith(QStringLiteral("\"Arial\",18,"))) << lines.value(title + 2).toStdString();
    EXPECT_EQ(lines.value(title + 3), QStringLiteral("0"));
    EXPECT_EQ(lines.value(title + 4), QStringLiteral("0"));
}

// A whole file with no voting order, a grid font that is not installed and empty screen fonts:
// the information window says so, and the save holds the voting order and the master's fonts.
TEST(ProcessFileProcess, AWholeFileGetsTheLoadFixUps)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    RirareProcess p = testing::twoAssessmentProcess(r.suite.talk.path() + QLatin1Char('/'));
    p.plotPairs.fill(-1);
    p.listGridFont = FontSpec{QStringLiteral("NoSuchFont"), 11, false, false, false, false, 0};
    QStringList lines = processFileText(p, ReferenceSize()).split(QStringLiteral("\r\n"));
    // The screen fonts of screens 1 and 2 left empty: the screens keep their new defaults.
    for (QString &line : lines) {
        if (line.startsWith(QStringLiteral("\"Arial\",16,")) || line.startsWith(QStringLiteral("\"Arial\",18,")))
            line.replace(0, 7, QStringLiteral("\"\""));
    }
    ASSERT_TRUE(writeWholeFile(p.processPath, lines.join(QStringLiteral("\r\n"))));
    RirareRun w(r.suite.talk.path());
    ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50));
    ASSERT_TRUE(list.has_value()) << w.said().toStdString();
    EXPECT_TRUE(w.said().contains(QStringLiteral("information window: Font NoSuchFont is not installed\r\nDefaulting to Arial")))
        << w.said().toStdString();
    // Closing asks to save: Yes, under its own name.
    desk::closeWindowsByTitle(list->title);
    ASSERT_TRUE(w.ends()) << w.said().toStdString();
    RirareProcess saved;
    ASSERT_EQ(loadProcessFile(saved, p.processPath, LoadHooks()), LoadResult::Loaded);
    EXPECT_EQ(saved.plotPairs[0], 1);
    EXPECT_EQ(saved.plotPairs[1], 2);
    EXPECT_EQ(saved.plotPairs[2], -1);
    EXPECT_EQ(saved.listGridFont.name, QStringLiteral("Arial"));
    EXPECT_FALSE(saved.screens[0].titleFont.name.isEmpty());
}

// A process named 1.mtx with results in an old 1.rec: the start moves them into votes.rec with
// the names its votes have.
TEST(ProcessFileProcess, OldResultsOfADigitNamedProcessKeepTheirVotes)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    RirareProcess p = testing::twoAssessmentProcess(r.suite.talk.path() + QLatin1Char('/'));
    p.processPath = r.file(QStringLiteral("1.mtx"));
    p.items[0].itemNumber = 12;
    ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()));
    const QString folder = r.suite.talk.path() + QLatin1Char('/');
    ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("1.rec")),
        QLatin1Char('"') + folder + QStringLiteral("112C3.mtx\",3,3,\"1;2;1;\",\"10:00:00\",\"01/02/2024\",\"\",\"\"\r\n")));
    QFile::remove(r.file(QStringLiteral("votes.rec")));
    RirareRun w(r.suite.talk.path());
    ASSERT_TRUE(w.start(QStringLiteral("1.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50));
    ASSERT_TRUE(list.has_value()) << w.said().toStdString();
    EXPECT_EQ(readWholeFile(r.file(QStringLiteral("votes.rec"))).text,
        QLatin1Char('"') + folder + QStringLiteral("1.mtx12C3\",3,3,\"1;2;1;\",\"10:00:00\",\"01/02/2024\",\"\",\"\"\r\n"));
    EXPECT_FALSE(fileExists(r.file(QStringLiteral("1.rec"))));
    w.terminate();
    EXPECT_TRUE(w.ends());
}

// Control characters in the process name: refused, nothing named by them is written.
TEST(ProcessFileProcess, AProcessNameWithControlCharactersIsRefused)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(RirareSuite::startShow());
    RirareRun w(r.suite.talk.path());
    ASSERT_TRUE(w.start(QStringLiteral("r\x01\x1b[2J.mtx,Display")));
    ASSERT_TRUE(w.ends()) << w.said().toStdString();
    EXPECT_TRUE(w.said().contains(QStringLiteral("may not contain control characters"))) << w.said().toStdString();
    for (const QString &name : QDir(r.suite.talk.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_FALSE(name.contains(QChar(0x1b)) || name.contains(QChar(0x01))) << name.toStdString();
}

}  // namespace
}  // namespace tallix::rirare
