// A series run end to end: the presentation program shows a slide with a "chainpoll" trigger,
// the controller starts the series runner, and the runner starts the real vote runner and
// Zazude on each entry, steered by the words their menus and keys leave.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace tallix::launchers {
namespace {

using vote::testing::SuiteProcesses;

// The process arguments of a program (its path first).
QStringList commandOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    QList<QByteArray> parts = file.readAll().split('\0');
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList args;
    for (const QByteArray &part : parts)
        args << QString::fromUtf8(part);
    return args;
}

// The argument string of a program this test's install folder runs; empty for any other
// process (the machine may run other tests' programs).
QString argumentsOf(qint64 pid)
{
    const QStringList command = commandOf(pid);
    if (command.isEmpty() || !command.first().startsWith(tallix::installFolder()))
        return QString();
    return command.mid(1).join(QLatin1Char(' '));
}

// The programs of this test's install folder named program.
QList<qint64> ownProcesses(const QString &program)
{
    QList<qint64> own;
    for (const qint64 pid : desk::processesNamed(program))
        if (commandOf(pid).value(0).startsWith(tallix::installFolder()))
            own << pid;
    return own;
}

class ChainPollProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_suite.afterCopy = [](const QString &folder) { return addTriggerAndList(folder); };
        // The show starts on the last slide; the trigger's slide is shown once the controller runs.
        ASSERT_TRUE(m_suite.startSlideShow(5));
        // What the programs of the series report shows with the test's own output.
        m_suite.padhost.setProcessChannelMode(QProcess::ForwardedChannels);
        ASSERT_TRUE(m_suite.startController());
        m_app = ppt::Application::attach();
        ASSERT_TRUE(m_app.isAttached());
    }
    void TearDown() override { m_app.release(); }

    static bool addTriggerAndList(const QString &folder)
    {
        const QString path = folder + QStringLiteral("/reshow.ppt");
        QJsonObject doc = QJsonDocument::fromJson(readWholeFile(path).text.toUtf8()).object();
        QJsonArray slides = doc.value(QStringLiteral("slides")).toArray();
        QJsonObject first = slides[0].toObject();
        QJsonArray shapes = first.value(QStringLiteral("shapes")).toArray();
        shapes.append(QJsonObject{{QStringLiteral("id"), 90}, {QStringLiteral("name"), QStringLiteral("chainpoll")},
            {QStringLiteral("type"), QStringLiteral("autoShape")}, {QStringLiteral("left"), 10}, {QStringLiteral("top"), 10},
            {QStringLiteral("width"), 20}, {QStringLiteral("height"), 20}, {QStringLiteral("autoShapeType"), 1},
            {QStringLiteral("hasText"), false},
            {QStringLiteral("click"),
                QJsonObject{{QStringLiteral("action"), 9},
                    {QStringLiteral("run"), QStringLiteral("c:\\tallix\\chainpoll.exe series.txt")}}}});
        first.insert(QStringLiteral("shapes"), shapes);
        slides[0] = first;
        doc.insert(QStringLiteral("slides"), slides);
        // The series votes are the slides' votes under names without earlier results, so that no
        // run first offers those.
        return writeWholeBytes(path, QJsonDocument(doc).toJson()).ok
            && QFile::copy(folder + QStringLiteral("/q1.tlx"), folder + QStringLiteral("/a1.tlx"))
            && QFile::copy(folder + QStringLiteral("/q2.tlx"), folder + QStringLiteral("/a2.tlx"))
            && writeWholeFile(folder + QStringLiteral("/series.txt"),
                QStringLiteral("3\r\n\"reshow1.rsh\",4\r\n\"a1.tlx\",2\r\n\"a2.tlx\",3\r\n#TRUE#,\"\",0,#TRUE#,#TRUE#\r\n"))
                   .ok;
    }

    // Waits for the one run of program with exactly these arguments and returns its process id.
    qint64 waitForRun(const QString &program, const QString &arguments)
    {
        qint64 found = 0;
        waitUntil(
            [&] {
                for (const qint64 pid : ownProcesses(program))
                    if (argumentsOf(pid) == arguments)
                        found = pid;
                return found != 0;
            },
            60000, 50);
        return found;
    }
    // What runs, for a failure's report.
    std::string running() const
    {
        QString text = m_suite.padhost.state() == QProcess::Running
            ? QStringLiteral("padhost; ")
            : QStringLiteral("padhost ended (%1); ").arg(m_suite.padhost.exitCode());
        for (const char *program : {"padhost", "chainpoll", "vote", "Zazude"})
            for (const qint64 pid : ownProcesses(QLatin1String(program)))
                text += QStringLiteral("%1 [%2]; ").arg(QLatin1String(program), argumentsOf(pid));
        for (const char *marker : {"chainpollRunning.txt", "chainpollList.txt", "voteTerminated.txt"})
            if (QFile::exists(tallix::installFolder() + QLatin1String(marker)))
                text += QLatin1String(marker) + QStringLiteral("; ");
        // The desk from the front, as the controller judges the foreground.
        text += QStringLiteral("desk:");
        for (const desk::WindowInfo &w : desk::windows())
            text += QStringLiteral(" [%1 %2 %3%4%5]")
                        .arg(w.program,
                            w.title,
                            w.visible ? QStringLiteral("shown") : QStringLiteral("hidden"),
                            w.owned ? QStringLiteral(" owned") : QString(),
                            w.enabled ? QString() : QStringLiteral(" disabled"));
        return text.toStdString();
    }
    int showPosition() const
    {
        const ppt::SlideShowWindows shows = m_app.SlideShowWindows();
        return shows.Count() > 0 ? shows.Item(1).View().CurrentShowPosition() : 0;
    }
    static std::optional<desk::WindowInfo> windowOf(qint64 pid, const QString &title)
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == pid && w.title == title && w.visible)
                return w;
        return std::nullopt;
    }
    static std::string windowsOf(qint64 pid)
    {
        QString text;
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == pid)
                text += QStringLiteral("[%1 %2] ").arg(w.title, w.visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
        return text.toStdString();
    }
    static bool processRuns(qint64 pid) { return QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }
    static bool ended(qint64 pid)
    {
        return waitUntil([pid] { return !processRuns(pid); }, 60000, 50);
    }

    // Escape on the votes-cast box opens the series menu; the option at that place from the top
    // (0: restart, 1: quit this vote, 2: quit all, 3: jump, 4: previous, 5: last, 6: continue)
    // is chosen and, for a jump, the list entry listRow.
    bool seriesMenu(qint64 pid, int place, int listRow = -1)
    {
        // The vote takes no key until it collects, and Escape while it sends its start to the
        // controller breaks off that command, which it sends again. Pressed at a quick pace,
        // Escape breaks off the command again and again until the vote gives up on the
        // controller; pressed once a second, it never does.
        std::optional<desk::WindowInfo> menu;
        const bool shown = waitUntil(
            [&] {
                const auto box = windowOf(pid, QStringLiteral("Voting..."));
                if (box && ownProcesses(QStringLiteral("Zazude")).isEmpty())
                    desk::sendKeys(box->handle, QStringLiteral("{ESC}"));
                return waitUntil(
                    [&] {
                        menu = windowOf(pid, QStringLiteral("Series vote"));
                        return menu || !processRuns(pid);
                    },
                    1000, 50);
            },
            60000, 10)
            && menu;
        if (!shown) {
            m_why = "no series menu: " + windowsOf(pid) + " running: " + running() + " word: "
                + readWholeFile(tallix::installFolder() + QStringLiteral("voteTerminated.txt")).text.toStdString();
            return false;
        }
        QImage picture;
        QList<std::pair<int, int>> rows;
        // The label, seven options and the button.
        waitUntil(
            [&] {
                picture = desk::grabWindow(menu->handle);
                rows = picture.isNull() ? rows : tallix::testing::inkRows(picture, picture.width() / 2);
                return rows.size() >= 9;
            },
            10000, 100);
        picture.save(tallix::testing::pictureFolder(QStringLiteral("chainpoll")) + QStringLiteral("/series-menu.png"));
        if (rows.size() < 9) {
            m_why = "menu rows: " + std::to_string(rows.size());
            return false;
        }
        const auto [top, bottom] = rows[1 + place];
        if (!desk::clickWindow(menu->handle, QPoint(40, (top + bottom) / 2))) {
            m_why = "click refused";
            return false;
        }
        if (listRow >= 0) {
            picture = desk::grabWindow(menu->handle);
            picture.save(tallix::testing::pictureFolder(QStringLiteral("chainpoll")) + QStringLiteral("/series-menu-jump.png"));
            QString keys = QStringLiteral("{TAB}{TAB}");
            for (int i = 0; i < listRow; ++i)
                keys += QStringLiteral("{DOWN}");
            desk::sendKeys(menu->handle, keys);
        }
        desk::sendKeys(menu->handle, QStringLiteral("{ENTER}"));
        if (!ended(pid)) {
            m_why = "still running: " + windowsOf(pid);
            return false;
        }
        return true;
    }
    std::string m_why;

    SuiteProcesses m_suite{QStringLiteral("reshow"), QStringLiteral("reshow.ppt")};
    ppt::Application m_app;
};

TEST_F(ChainPollProcess, WordsSteerASeriesFromItsTrigger)
{
    const QString install = tallix::installFolder();
    // The trigger's slide and the presenter's voting key: the controller starts the series runner.
    ASSERT_TRUE(m_app.SlideShowWindows().Item(1).View().GotoSlide(1, true));
    // Pressed again only when no series has come of it for a good while: a second V starts no
    // second series.
    const auto seriesStarted = [&] {
        return QFile::exists(install + QStringLiteral("chainpollList.txt"))
            || !ownProcesses(QStringLiteral("chainpoll")).isEmpty();
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            if (const auto show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")))
                desk::sendKeys(show->handle, QStringLiteral("v"));
            return waitUntil(seriesStarted, 10000, 50);
        },
        60000, 10))
        << running();

    // 1. The reshow, on its slide; the presenter goes on (its forward key, or Continue).
    qint64 pid = waitForRun(QStringLiteral("Zazude"), QStringLiteral("reshow1.rsh,Display"));
    ASSERT_NE(pid, 0) << "no reshow: " << running();
    EXPECT_EQ(showPosition(), 4);
    EXPECT_TRUE(QFile::exists(install + QStringLiteral("chainpollRunning.txt")));
    EXPECT_EQ(readWholeFile(install + QStringLiteral("chainpollList.txt")).text,
        QStringLiteral("\"reshow1.rsh\"\r\n\"a1.tlx\"\r\n\"a2.tlx\"\r\n"));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.pid == pid && w.visible)
                    desk::sendKeys(w.handle,
                        w.title == QLatin1String("Previous results") ? QStringLiteral("c") : QStringLiteral("n"));
            return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
        },
        60000, 200))
        << windowsOf(pid);

    // 2. a1 with the counts of the entries still to run; it asks for the last ("jump last").
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("a1.tlx,Series vote,2,3"));
    ASSERT_NE(pid, 0) << running();
    EXPECT_EQ(showPosition(), 2);
    const auto remaining = desk::findWindowExact(QStringLiteral("Auto series"));
    EXPECT_TRUE(remaining && remaining->visible);
    ASSERT_TRUE(seriesMenu(pid, 5)) << m_why;

    // 3. a2 goes back to the previous vote ("revote").
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("a2.tlx,Series vote,1,3"));
    ASSERT_NE(pid, 0) << running();
    EXPECT_EQ(showPosition(), 3);
    ASSERT_TRUE(seriesMenu(pid, 4)) << m_why;

    // 4. a1 jumps to the third entry ("3").
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("a1.tlx,Series vote,2,3"));
    ASSERT_NE(pid, 0) << running();
    EXPECT_EQ(showPosition(), 2);
    ASSERT_TRUE(seriesMenu(pid, 3, 2)) << m_why;

    // 5. a2 again, and all votes are quit ("exit").
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("a2.tlx,Series vote,1,3"));
    ASSERT_NE(pid, 0) << running();
    EXPECT_EQ(showPosition(), 3);
    ASSERT_TRUE(seriesMenu(pid, 2)) << m_why;

    // The runner ends and leaves no marker; the controller starts programs from slides again.
    EXPECT_TRUE(waitUntil([] { return ownProcesses(QStringLiteral("chainpoll")).isEmpty(); }, 30000, 50));
    for (const char *marker : {"chainpollRunning.txt", "chainpollList.txt", "currentSlide.txt"})
        EXPECT_FALSE(QFile::exists(install + QLatin1String(marker))) << marker;
    EXPECT_TRUE(waitUntil([] { return !desk::findWindowExact(QStringLiteral("Auto series")).has_value(); }, 10000, 50));
}

TEST_F(ChainPollProcess, ASecondRunnerLeavesTheRunningSeriesAlone)
{
    // The test holds the runner's lock, as a series that runs already does.
    desk::SingleInstance first;
    ASSERT_TRUE(first.tryLock(QStringLiteral("chainpoll")));
    QProcess second;
    second.start(tallix::testing::programPath(QStringLiteral("chainpoll")), {QStringLiteral("series.txt")});
    ASSERT_TRUE(tallix::testing::hasEnded(second, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    for (const char *marker : {"chainpollRunning.txt", "chainpollList.txt"})
        EXPECT_FALSE(QFile::exists(tallix::installFolder() + QLatin1String(marker))) << marker;
    EXPECT_TRUE(ownProcesses(QStringLiteral("Zazude")).isEmpty()) << running();
}

}  // namespace
}  // namespace tallix::launchers
