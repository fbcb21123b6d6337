// The process file through the running programs: slidehost with its presentation, padhost and
// rirare started on a damaged, odd, linked or missing process file, saved, migrated and helped.
// What rirare would show in message boxes and on its information window is read from its log.
#include "common/Files.h"
#include "common/Markers.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/ppt/PptApplication.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/SlideMasterStyle.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "testing/SendKeysText.h"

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

// The environment in which rirare logs its message boxes and its information window on its
// error stream.
QProcessEnvironment loggingEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
        QStringLiteral("tallix.prompt.info=true\ntallix.rirare.information.info=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{message}"));
    return env;
}

// rirare started by hand in the presentation's folder, its message boxes and information window
// logged on its error stream.
class RirareRun
{
public:
    explicit RirareRun(const QString &folder)
    {
        m_process.setProcessEnvironment(loggingEnvironment());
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

// The manual as the build ships it, in the test's install folder, and a desktop handler
// (xdg-open in a folder of its own) that notes every file it is asked to open.
class DesktopHandler
{
public:
    // False when the manual or the handler could not be put in place.
    bool install()
    {
        const QString manual = tallix::testing::programFolder() + QStringLiteral("/manuals/rirare.html");
        const QString opener = m_folder.filePath(QStringLiteral("xdg-open"));
        return QFileInfo(manual).isFile() && QDir().mkpath(installed(QStringLiteral("manuals")))
            && QFile::copy(manual, manualPath())
            && writeWholeFile(opener, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '") + opened() + QStringLiteral("'\n"))
            && QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    }
    QString folder() const { return m_folder.path(); }
    QString opened() const { return m_folder.filePath(QStringLiteral("opened.txt")); }
    QStringList handed() const { return readWholeFile(opened()).text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    static QString manualPath() { return installed(QStringLiteral("manuals/rirare.html")); }

private:
    QTemporaryDir m_folder;
};

// A missing file gives the untitled list; its save shows "Saving..." for at least half a
// second, and the file holds the list's fonts. Help > Contents hands the shipped manual to the
// desktop.
TEST(ProcessFileProcess, SavingShowsItsNoticeAndHelpOpensTheManual)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    QFile::remove(r.file(QStringLiteral("risks.mtx")));
    DesktopHandler handler;
    ASSERT_TRUE(handler.install());

    RirareRun w(r.suite.talk.path());
    w.setPath(handler.folder());
    ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50));
    ASSERT_TRUE(list.has_value()) << w.said().toStdString();
    ASSERT_EQ(list->title, QStringLiteral("tallix matrix: "));

    // Shift+F1: Help > Contents. The desktop's handler gets the manual.
    ASSERT_TRUE(waitUntil([&] { return desk::activateWindow(list->title); }, 30000, 50));
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(list->handle, QStringLiteral("+{F1}"));
            return waitUntil([&] { return !handler.handed().isEmpty(); }, 2000, 50);
        },
        30000,
        10))
        << w.said().toStdString();
    EXPECT_EQ(handler.handed(), QStringList{DesktopHandler::manualPath()});
    EXPECT_FALSE(w.said().contains(QStringLiteral("rirare.html file is not installed"))) << w.said().toStdString();
    EXPECT_FALSE(w.said().contains(QStringLiteral("help is not installed"))) << w.said().toStdString();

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

// Help > Contents of the average graph (its menu, Shift+F10, whose last entry is Help) and of the
// matrix graph (F1), both opened from the item list's Display Graphs, and the designer's Help: the
// desktop's handler gets the shipped manual each time.
TEST(ProcessFileProcess, TheGraphsHelpOpensTheManual)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    RirareProcess p = testing::twoAssessmentProcess(r.suite.talk.path() + QLatin1Char('/'));
    ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()));
    DesktopHandler handler;
    ASSERT_TRUE(handler.install());
    const auto handed = [&] { return handler.handed(); };

    RirareRun w(r.suite.talk.path());
    w.setPath(handler.folder());
    ASSERT_TRUE(w.start(QStringLiteral("risks.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listOf(w)).has_value() || !w.running(); }, 60000, 50));
    ASSERT_TRUE(list.has_value()) << w.said().toStdString();
    const auto graph = [&]() -> std::optional<desk::WindowInfo> {
        for (const desk::WindowInfo &win : desk::windows())
            if (win.pid == w.pid() && win.visible && win.title == QLatin1String("rirare"))
                return win;
        return std::nullopt;
    };
    // The graph window that the keys on the list's Display Graphs menu bring.
    const auto openGraph = [&](const QString &menuKeys) {
        std::optional<desk::WindowInfo> shown;
        const bool came = waitUntil(
            [&] {
                if (!desk::activateWindow(list->title) || !desk::sendKeys(list->handle, QStringLiteral("%g")))
                    return false;
                desk::sendKeys(list->handle, menuKeys);
                return waitUntil(
                    [&] {
                        if (const std::optional<desk::WindowInfo> pairs = desk::findWindowExact(QStringLiteral("Select assessments"));
                            pairs && pairs->visible && pairs->pid == w.pid())
                            desk::sendKeys(pairs->handle, QStringLiteral("{ENTER}"));
                        return (shown = graph()).has_value();
                    },
                    3000,
                    50);
            },
            30000,
            10);
        EXPECT_TRUE(came) << w.said().toStdString();
        return shown;
    };
    // Help from the graph by its keys, until the handler has one more file.
    const auto helpFrom = [&](const desk::WindowInfo &win, const QString &keys) {
        const qsizetype before = handed().size();
        return waitUntil(
            [&] {
                desk::activateWindow(win.title);
                desk::sendKeys(win.handle, keys);
                return waitUntil([&] { return handed().size() > before; }, 2000, 50);
            },
            30000,
            10);
    };

    const std::optional<desk::WindowInfo> average = openGraph(QStringLiteral("{DOWN}{ENTER}"));
    ASSERT_TRUE(average.has_value());
    EXPECT_TRUE(helpFrom(*average, QStringLiteral("+{F10}{UP}{ENTER}"))) << w.said().toStdString();
    desk::closeWindowsByTitle(average->title);
    ASSERT_TRUE(waitUntil([&] { return !graph(); }, 30000, 50));

    const std::optional<desk::WindowInfo> matrix = openGraph(QStringLiteral("{UP}{ENTER}"));
    ASSERT_TRUE(matrix.has_value());
    EXPECT_TRUE(helpFrom(*matrix, QStringLiteral("{F1}"))) << w.said().toStdString();
    desk::closeWindowsByTitle(matrix->title);
    ASSERT_TRUE(waitUntil([&] { return !graph(); }, 30000, 50));

    // The designer of assessment 1, from the list's Assessments menu; F1 is its menu bar's Help.
    std::optional<desk::WindowInfo> designer;
    const auto designerShown = [&] {
        designer = desk::findWindowExact(QStringLiteral("Assessment 1"));
        const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
        return designer && designer->visible && designer->pid == w.pid() && (!cover || !cover->visible);
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!desk::activateWindow(list->title) || !desk::sendKeys(list->handle, QStringLiteral("%a")))
                return false;
            desk::sendKeys(list->handle, QStringLiteral("{DOWN}{ENTER}"));
            return waitUntil(designerShown, 3000, 50);
        },
        30000,
        10))
        << w.said().toStdString();
    EXPECT_TRUE(helpFrom(*designer, QStringLiteral("{F1}"))) << w.said().toStdString();

    EXPECT_EQ(handed(), QStringList(3, DesktopHandler::manualPath()));
    EXPECT_FALSE(w.said().contains(QStringLiteral("is not installed"))) << w.said().toStdString();
    w.terminate();
    EXPECT_TRUE(w.ends());
}

// The boxes of dark text on the part of a window's picture that shows a plain background: lines
// of text apart by more than a few rows, each split where its text stands apart by more than a
// twentieth of the width.
QList<QRect> textBoxesOn(const QImage &picture, const QColor &plain)
{
    const auto isPlain = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return std::abs(c.red() - plain.red()) + std::abs(c.green() - plain.green()) + std::abs(c.blue() - plain.blue()) < 12;
    };
    QRect area;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            if (isPlain(x, y))
                area |= QRect(x, y, 1, 1);
    area.adjust(2, 2, -2, -2);
    const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 110; };
    QList<QPair<int, int>> lines;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool any = false;
        for (int x = area.left(); x <= area.right() && !any; ++x)
            any = dark(x, y);
        if (!any)
            continue;
        if (!lines.isEmpty() && y - lines.last().second <= 4)
            lines.last().second = y;
        else
            lines.append({y, y});
    }
    QList<QRect> boxes;
    const int apart = picture.width() / 20;
    for (const QPair<int, int> &line : lines) {
        QRect box;
        int lastInk = -1;
        for (int x = area.left(); x <= area.right(); ++x) {
            bool ink = false;
            for (int y = line.first; y <= line.second && !ink; ++y)
                ink = dark(x, y);
            if (!ink)
                continue;
            if (lastInk >= 0 && x - lastInk > apart) {
                boxes.append(box);
                box = QRect();
            }
            box |= QRect(x, line.first, 1, line.second - line.first + 1);
            lastInk = x;
        }
        if (!box.isNull())
            boxes.append(box);
    }
    return boxes;
}

// Of those boxes, the lines of the largest text standing on the background: no filled block (a
// votes-cast box), nothing across most of the width or ringed by something else (a tool bar or a
// panel laid over the background), none of less than three fifths of the tallest one's height
// (markers and captions).
QList<QRect> largestTextsOn(const QImage &picture, const QColor &plain)
{
    const auto isPlain = [&](int x, int y) {
        if (!picture.rect().contains(x, y))
            return false;
        const QColor c = picture.pixelColor(x, y);
        return std::abs(c.red() - plain.red()) + std::abs(c.green() - plain.green()) + std::abs(c.blue() - plain.blue()) < 12;
    };
    QList<QRect> texts;
    for (const QRect &box : textBoxesOn(picture, plain)) {
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += qGray(picture.pixel(x, y)) < 110;
        // A ring a little outside it (beyond the frame a designer draws round a box): the
        // background, not a panel or a tool bar.
        const QRect ring = box.adjusted(-6, -6, 6, 6);
        int plainPoints = 0, points = 0;
        for (int x = ring.left(); x <= ring.right(); ++x, points += 2)
            plainPoints += isPlain(x, ring.top()) + isPlain(x, ring.bottom());
        for (int y = ring.top(); y <= ring.bottom(); ++y, points += 2)
            plainPoints += isPlain(ring.left(), y) + isPlain(ring.right(), y);
        if (ink * 10 < box.width() * box.height() * 6 && box.width() * 4 < picture.width() * 3 && plainPoints * 10 >= points * 7)
            texts.append(box);
    }
    int tallest = 0;
    for (const QRect &box : texts)
        tallest = std::max(tallest, box.height());
    texts.removeIf([&](const QRect &box) { return box.height() * 5 < tallest * 3; });
    return texts;
}

// Three boxes of the largest text, none over another.
void expectThreeTextsApart(const QImage &picture, const QColor &plain, const QString &what)
{
    SCOPED_TRACE(what.toStdString());
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + what + QStringLiteral(".png"));
    const QList<QRect> boxes = largestTextsOn(picture, plain);
    const auto listed = [](const QList<QRect> &rects) {
        QStringList out;
        for (const QRect &b : rects)
            out << QStringLiteral("%1,%2 %3x%4").arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
        return out.join(QStringLiteral("; ")).toStdString();
    };
    ASSERT_EQ(boxes.size(), 3) << "the question and the two items do not stand apart: " << listed(boxes) << " of "
                               << listed(textBoxesOn(picture, plain));
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
}

// A new process of two items whose first assessment is a balance over a plain picture, run on the
// show at 800x600 and at 1920x1080, and in the designer: the question and the two items stand in
// three boxes of text that do not overlap.
TEST(ProcessFileProcess, ANewBalanceScreenShowsItsThreeTextsApart)
{
    ASSERT_TRUE(testing::prepareShowRun({2, 3}));
    const QColor plainColour(224, 232, 240);
    for (const char *geometry : {"0,0,800,600", "0,0,1920,1080"}) {
        SCOPED_TRACE(geometry);
        RirareSuite r;
        ASSERT_TRUE(r.startEditing(QLatin1String(geometry)));
        const QString folder = r.suite.talk.path() + QLatin1Char('/');
        QImage plain(320, 240, QImage::Format_RGB32);
        plain.fill(plainColour);
        ASSERT_TRUE(plain.save(folder + QStringLiteral("plain.png")));
        // A new process's screens, two of its items.
        RirareProcess p = testing::twoAssessmentProcess(folder);
        p.items.resize(2);
        p.screens[0].voteKind = VoteKind::Balance;
        p.screens[0].imagePath = folder + QStringLiteral("plain.png");
        p.showListBeforePolling = 0;
        p.showAveragesAfter.fill(0);
        p.showRirareAfter.fill(0);
        p.showAveragesAtEnd = 0;
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()));
        ASSERT_TRUE(RirareSuite::startShow());
        ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
        // The balance window of the pair, once it stands drawn and still.
        std::optional<desk::WindowInfo> balance;
        QImage picture;
        ASSERT_TRUE(waitUntil(
            [&] {
                balance = desk::findWindowExact(QStringLiteral("Balance"));
                if (!balance || !balance->visible || balance->pid != r.rirare.processId())
                    return r.rirare.state() == QProcess::NotRunning;
                const QImage before = picture;
                picture = desk::grabWindow(balance->handle);
                return !picture.isNull() && picture == before && !textBoxesOn(picture, plainColour).isEmpty();
            },
            60000,
            300));
        ASSERT_TRUE(r.rirare.state() != QProcess::NotRunning) << "no balance window";
        expectThreeTextsApart(picture, plainColour, QStringLiteral("balance-run-%1").arg(picture.width()));
        r.rirare.kill();
        r.rirare.waitForFinished(10000);

        // The designer on that assessment, from the item list.
        ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Setup")));
        std::optional<desk::WindowInfo> list;
        ASSERT_TRUE(waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50));
        std::optional<desk::WindowInfo> designer;
        ASSERT_TRUE(waitUntil(
            [&] {
                designer = desk::findWindowExact(QStringLiteral("Assessment 1"));
                const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
                if (designer && designer->visible && (!cover || !cover->visible))
                    return true;
                if (desk::activateWindow(list->title) && desk::sendKeys(list->handle, QStringLiteral("%a")))
                    desk::sendKeys(list->handle, QStringLiteral("{DOWN}{ENTER}"));
                return false;
            },
            60000,
            1000));
        ASSERT_TRUE(waitUntil(
            [&] {
                const QImage before = picture;
                picture = desk::grabWindow(designer->handle);
                return !picture.isNull() && picture == before && !textBoxesOn(picture, plainColour).isEmpty();
            },
            30000,
            300));
        expectThreeTextsApart(picture, plainColour, QStringLiteral("balance-designer-%1").arg(picture.width()));
    }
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
    // Item 12 stands last in the list's number order; the old line is its vote on assessment 3.
    p.items[0].itemNumber = 12;
    p.assessments[2].active = true;
    p.assessments[2].votingPosition = 2;
    p.assessmentNames[2] = QStringLiteral("Control");
    p.scaleTexts[2] = QStringList{"Low", "Medium", "High"};
    p.screens[2].voteKind = VoteKind::Scale;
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

    // The list shows item 12's result on assessment 3 from that line: in its row's last column,
    // text (1.33), where the rows of the two items without results have none.
    QImage picture;
    ASSERT_TRUE(waitUntil([&] { return !(picture = desk::grabWindow(list->handle)).isNull(); }, 30000, 50));
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/migrated-results-list.png"));
    const auto inked = [&](int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x)
            if (qGray(picture.pixel(x, y)) < 110)
                return true;
        return false;
    };
    // The lines of text down the item text column: the header, then the items, in number order.
    const int w0 = picture.width(), h0 = picture.height();
    QList<QPair<int, int>> rows;
    for (int y = h0 / 8; y < h0 * 3 / 4; ++y) {
        if (!inked(w0 / 8, w0 / 2, y))
            continue;
        if (!rows.isEmpty() && y - rows.last().second <= 2)
            rows.last().second = y;
        else
            rows.append({y, y});
    }
    ASSERT_EQ(rows.size(), 4) << "the header and three items";
    const auto resultShown = [&](const QPair<int, int> &row) {
        for (int y = row.first; y <= row.second; ++y)
            if (inked(w0 * 85 / 100, w0 * 97 / 100, y))
                return true;
        return false;
    };
    EXPECT_FALSE(resultShown(rows.at(1)));
    EXPECT_FALSE(resultShown(rows.at(2)));
    EXPECT_TRUE(resultShown(rows.at(3))) << "item 12 shows no result";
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

// rirare as a facilitator starts it: "Matrix Setup..." of slidehost's tallix menu on the slide that
// names risks.mtx. rirare logs on slidehost's error stream, which it shares; with question
// windows its questions are windows on the desk.
class MatrixSetup
{
public:
    explicit MatrixSetup(bool questionWindows = false)
    {
        QProcessEnvironment env = loggingEnvironment();
        if (questionWindows)
            env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        r.suite.slidehost.setProcessEnvironment(env);
    }
    // slidehost editing its presentation, whose first slide names risks.mtx, and the controller.
    bool start()
    {
        if (!r.startEditing())
            return false;
        ppt::Application::attach().Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
        return true;
    }
    // The menu entry, and the item list it brings.
    bool open()
    {
        ppt::Application::attach().Run(QStringLiteral("RirareSetup"));
        return waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50);
    }
    QString said()
    {
        m_said += QString::fromUtf8(r.suite.slidehost.readAllStandardError());
        return m_said;
    }
    int count(const QString &text) { return int(said().count(text)); }
    // rirare's windows, "+" after a visible one's title: what a failed wait saw.
    std::string windows() const
    {
        QStringList titles;
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == list->pid)
                titles << w.title + (w.visible ? QLatin1Char('+') : QLatin1Char('-'));
        return titles.join(u'|').toStdString();
    }
    // rirare has ended (slidehost collects it once it has).
    bool ended()
    {
        const qint64 pid = list->pid;
        return waitUntil([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, 60000, 50);
    }
    // A window of rirare's with that title, once it shows.
    std::optional<desk::WindowInfo> window(const QString &title, int timeoutMs = 30000)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.pid == list->pid && w.visible && w.title == title)
                        found = w;
                return found.has_value();
            },
            timeoutMs,
            20);
        return found;
    }
    // Keys to the list as the active window (its menu bar needs it).
    bool listKeys(const QString &keys)
    {
        return waitUntil([&] { return desk::activateWindow(list->title); }, 30000, 50)
            && waitUntil([&] { return desk::sendKeys(list->handle, keys); }, 30000, 50);
    }
    // Closing the list ends rirare; its questions, where they are windows, are answered No.
    bool close()
    {
        desk::closeWindowsByTitle(list->title);
        const qint64 pid = list->pid;
        qint64 answered = 0;
        return waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows()) {
                    if (w.pid == pid && w.visible && w.title == QLatin1String("tallix matrix") && w.handle != answered
                        && desk::sendKeys(w.handle, QStringLiteral("n")))
                        answered = w.handle;
                }
                return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
            },
            60000,
            50);
    }

    RirareSuite r;
    std::optional<desk::WindowInfo> list;

private:
    QString m_said;
};

// A good process of three items whose item count says 300: "Matrix Setup..." shows one message that
// names the file and its line 2, and the untitled list; Yes to saving on close saves elsewhere, and
// the file keeps its bytes.
TEST(ProcessFileProcess, MatrixSetupOfADamagedFileSaysSoOnceAndKeepsItsBytes)
{
    MatrixSetup m;
    ASSERT_TRUE(m.start());
    const QString path = m.r.file(QStringLiteral("risks.mtx"));
    RirareProcess p = testing::twoAssessmentProcess(m.r.suite.talk.path() + QLatin1Char('/'));
    QStringList lines = processFileText(p, ReferenceSize()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.value(1), QStringLiteral("3"));
    lines[1] = QStringLiteral("300");
    const QByteArray damaged = lines.join(QStringLiteral("\r\n")).toUtf8();
    ASSERT_TRUE(writeWholeBytes(path, damaged));

    ASSERT_TRUE(m.open()) << m.said().toStdString();
    EXPECT_EQ(m.list->title, QStringLiteral("tallix matrix: "));  // untitled
    EXPECT_EQ(m.count(QStringLiteral("message box")), 1) << m.said().toStdString();
    const QRegularExpression message(QStringLiteral("message box tallix matrix : risks\\.mtx is damaged and was not loaded\\."
                                                    "[^>]*[Ll]ine 2\\b"));
    EXPECT_TRUE(message.match(m.said()).hasMatch()) << m.said().toStdString();

    // Close, Yes to saving: the untitled process goes under the name offered.
    desk::closeWindowsByTitle(m.list->title);
    ASSERT_TRUE(m.ended()) << m.said().toStdString();
    EXPECT_TRUE(m.said().contains(QStringLiteral("Would you like to save before quitting? -> Yes"))) << m.said().toStdString();
    EXPECT_FALSE(QDir(m.r.suite.talk.path()).entryList({QStringLiteral("New-*.mtx")}, QDir::Files).isEmpty());
    EXPECT_EQ(bytesOf(path), damaged);
}

// A whole file with no voting order, a grid font that is not installed and empty screen fonts,
// opened by "Matrix Setup..." and then again by the list's File > Open: the information window
// says so, the slide background picture is made anew after the complete read, and File > Save
// holds the voting order, Arial and the slide master's fonts.
TEST(ProcessFileProcess, MatrixSetupAndOpenGiveAWholeFileItsFixUps)
{
    MatrixSetup m(true);
    ASSERT_TRUE(m.start());
    const QString path = m.r.file(QStringLiteral("risks.mtx"));
    RirareProcess p = testing::twoAssessmentProcess(m.r.suite.talk.path() + QLatin1Char('/'));
    p.plotPairs.fill(-1);
    p.listGridFont = FontSpec{QStringLiteral("NoSuchFont"), 11, false, false, false, false, 0};
    QStringList lines = processFileText(p, ReferenceSize()).split(QStringLiteral("\r\n"));
    int emptied = 0;
    for (QString &line : lines) {
        // The screens' font lines (seven fields), not the chart font's.
        if (line.count(QLatin1Char(',')) == 6
            && (line.startsWith(QStringLiteral("\"Arial\",16,")) || line.startsWith(QStringLiteral("\"Arial\",18,")))) {
            line.replace(0, 7, QStringLiteral("\"\""));
            ++emptied;
        }
    }
    ASSERT_GT(emptied, 0);
    ASSERT_TRUE(writeWholeFile(path, lines.join(QStringLiteral("\r\n"))));
    const QString notice = QStringLiteral("information window: Font NoSuchFont is not installed\r\nDefaulting to Arial");

    ASSERT_TRUE(m.open()) << m.said().toStdString();
    EXPECT_EQ(m.list->title, QStringLiteral("tallix matrix: risks"));
    EXPECT_TRUE(waitUntil([&] { return m.count(notice) == 1; }, 30000, 50)) << m.said().toStdString();

    // File > Open of the same file, with the program's windows loaded: the slide background the
    // graph windows take is made anew.
    const QString background = installed(kBlankFormImage);
    ASSERT_TRUE(QFileInfo(background).isFile());
    const QDateTime before = QFileInfo(background).lastModified();
    ASSERT_TRUE(m.listKeys(QStringLiteral("%fo")));
    const std::optional<desk::WindowInfo> open = m.window(QStringLiteral("Open"));
    ASSERT_TRUE(open.has_value()) << m.said().toStdString();
    ASSERT_TRUE(waitUntil(
        [&] { return desk::sendKeys(open->handle, tallix::testing::literalKeys(path) + QStringLiteral("{ENTER}")); },
        30000, 50));
    EXPECT_TRUE(waitUntil([&] { return m.count(notice) == 2; }, 30000, 50)) << m.said().toStdString();
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(background).lastModified() > before; }, 30000, 50))
        << "the slide background was not made anew";

    // File > Save, once the cover the load showed over the list is gone; again while the menu
    // bar was not yet the list's.
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
            return !cover || !cover->visible;
        },
        30000, 50));
    const QString saving = QStringLiteral("information window: Saving...");
    ASSERT_TRUE(waitUntil(
        [&] { return m.listKeys(QStringLiteral("%fs")) && waitUntil([&] { return m.count(saving) > 0; }, 3000, 50); },
        30000, 10))
        << m.said().toStdString() << m.windows();
    RirareProcess saved;
    EXPECT_TRUE(waitUntil(
        [&] {
            saved = RirareProcess();
            return loadProcessFile(saved, path, {}) == LoadResult::Loaded && saved.plotPairs[0] == 1;
        },
        30000,
        50))
        << m.said().toStdString() << m.windows();
    EXPECT_EQ(saved.plotPairs[1], 2);
    EXPECT_EQ(saved.plotPairs[2], -1);
    EXPECT_EQ(saved.listGridFont.name, QStringLiteral("Arial"));
    // The screens' fonts are those a new process takes from the slide master.
    RirareProcess fresh;
    SlideMasterStyle style;
    NewProcessContext context;
    context.style = &style;
    initNewProcess(fresh, context);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(saved.screens[size_t(k)].titleFont.name, fresh.screens[size_t(k)].titleFont.name);
        EXPECT_EQ(saved.screens[size_t(k)].titleFont.size, fresh.screens[size_t(k)].titleFont.size);
        EXPECT_EQ(saved.screens[size_t(k)].scaleFont.name, fresh.screens[size_t(k)].scaleFont.name);
    }
    ASSERT_TRUE(m.close()) << m.said().toStdString();
}

}  // namespace
}  // namespace tallix::rirare
