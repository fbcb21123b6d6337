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

#include <gtest/gtest.h>

namespace tallix::launchers {
namespace {

using vote::testing::SuiteProcesses;

// The argument string of a running program of the install folder, by its process id.
QString argumentsOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QList<QByteArray> parts = file.readAll().split('\0');
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList args;
    for (qsizetype i = 1; i < parts.size(); ++i)
        args << QString::fromUtf8(parts[i]);
    return args.join(QLatin1Char(' '));
}

// The ink rows of a picture's left part: each a run of rows holding dark pixels.
QList<std::pair<int, int>> inkRows(const QImage &picture, int right)
{
    QList<std::pair<int, int>> rows;
    int from = -1;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 2; x < right && !ink; ++x)
            ink = tallix::testing::isDarkInk(picture.pixel(x, y));
        if (ink && from < 0)
            from = y;
        if (!ink && from >= 0) {
            rows << std::pair{from, y - 1};
            from = -1;
        }
    }
    return rows;
}

class ChainPollProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_suite.afterCopy = [](const QString &folder) { return addTriggerAndList(folder); };
        // The show starts on the last slide; the trigger's slide is shown once the controller runs.
        ASSERT_TRUE(m_suite.startSlideShow(5));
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
        return writeWholeBytes(path, QJsonDocument(doc).toJson()).ok
            && writeWholeFile(folder + QStringLiteral("/series.txt"),
                QStringLiteral("3\r\n\"reshow1.rsh\",4\r\n\"q1.tlx\",2\r\n\"q2.tlx\",3\r\n#TRUE#,\"\",0,#TRUE#,#TRUE#\r\n"))
                   .ok;
    }

    // Waits for the one run of program with exactly these arguments and returns its process id.
    qint64 waitForRun(const QString &program, const QString &arguments)
    {
        qint64 found = 0;
        waitUntil(
            [&] {
                for (const qint64 pid : desk::processesNamed(program))
                    if (argumentsOf(pid) == arguments)
                        found = pid;
                return found != 0;
            },
            60000, 50);
        return found;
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
    static bool ended(qint64 pid)
    {
        return waitUntil([pid] { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }, 60000, 50);
    }

    // The vote is filled in by the test key and its chart put away: "Vote finished".
    static bool finishVote(qint64 pid)
    {
        std::optional<qint64> box;
        return waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows()) {
                    if (w.pid != pid || !w.visible || w.title != QLatin1String("Voting..."))
                        continue;
                    if (!box || *box == w.handle) {
                        box = w.handle;
                        desk::sendKeys(w.handle, QStringLiteral("g"));
                    } else {
                        desk::sendKeys(w.handle, QStringLiteral("n"));
                    }
                }
                return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
            },
            60000, 100);
    }

    // Escape on the votes-cast box opens the series menu; the option at that place from the top
    // (0: restart, 1: quit this vote, 2: quit all, 3: jump, 4: previous, 5: last, 6: continue)
    // is chosen and, for a jump, the list entry listRow.
    bool seriesMenu(qint64 pid, int place, int listRow = -1)
    {
        std::optional<desk::WindowInfo> menu;
        const bool shown = waitUntil(
            [&] {
                if ((menu = windowOf(pid, QStringLiteral("Series vote"))))
                    return true;
                if (const auto box = windowOf(pid, QStringLiteral("Voting...")))
                    desk::sendKeys(box->handle, QStringLiteral("{ESC}"));
                return false;
            },
            60000, 200);
        if (!shown)
            return false;
        QImage picture;
        QList<std::pair<int, int>> rows;
        // The label, seven options and the button.
        waitUntil(
            [&] {
                picture = desk::grabWindow(menu->handle);
                rows = picture.isNull() ? rows : inkRows(picture, picture.width() / 2);
                return rows.size() >= 9;
            },
            10000, 100);
        if (rows.size() < 9)
            return false;
        const auto [top, bottom] = rows[1 + place];
        if (!desk::clickWindow(menu->handle, QPoint(40, (top + bottom) / 2)))
            return false;
        if (listRow >= 0) {
            picture = desk::grabWindow(menu->handle);
            picture.save(tallix::testing::pictureFolder(QStringLiteral("chainpoll")) + QStringLiteral("/series-menu.png"));
            QString keys = QStringLiteral("{TAB}{TAB}");
            for (int i = 0; i < listRow; ++i)
                keys += QStringLiteral("{DOWN}");
            desk::sendKeys(menu->handle, keys);
        }
        desk::sendKeys(menu->handle, QStringLiteral("{ENTER}"));
        return ended(pid);
    }

    SuiteProcesses m_suite{QStringLiteral("reshow"), QStringLiteral("reshow.ppt")};
    ppt::Application m_app;
};

TEST_F(ChainPollProcess, WordsSteerASeriesFromItsTrigger)
{
    const QString install = tallix::installFolder();
    // The trigger's slide: the controller starts the series runner.
    ASSERT_TRUE(m_app.SlideShowWindows().Item(1).View().GotoSlide(1, true));

    // 1. The reshow, on its slide; the presenter moves on with its forward key.
    qint64 pid = waitForRun(QStringLiteral("Zazude"), QStringLiteral("reshow1.rsh,Display"));
    ASSERT_NE(pid, 0) << "no reshow";
    EXPECT_EQ(showPosition(), 4);
    EXPECT_TRUE(QFile::exists(install + QStringLiteral("chainpollRunning.txt")));
    EXPECT_EQ(readWholeFile(install + QStringLiteral("chainpollList.txt")).text,
        QStringLiteral("\"reshow1.rsh\"\r\n\"q1.tlx\"\r\n\"q2.tlx\"\r\n"));
    ASSERT_TRUE(waitUntil(
        [&] {
            if (const auto chart = windowOf(pid, QStringLiteral("tallix Zazude")))
                desk::sendKeys(chart->handle, QStringLiteral("n"));
            return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
        },
        60000, 200));

    // 2. q1 with the counts of the entries still to run; it ends normally.
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("q1.tlx,Series vote,2,3"));
    ASSERT_NE(pid, 0);
    EXPECT_EQ(showPosition(), 2);
    const auto remaining = desk::findWindowExact(QStringLiteral("Auto series"));
    EXPECT_TRUE(remaining && remaining->visible);
    ASSERT_TRUE(finishVote(pid));

    // 3. q2 goes back to the previous vote ("revote").
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("q2.tlx,Series vote,1,3"));
    ASSERT_NE(pid, 0);
    EXPECT_EQ(showPosition(), 3);
    ASSERT_TRUE(seriesMenu(pid, 4));

    // 4. q1 jumps to the third entry ("3").
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("q1.tlx,Series vote,2,3"));
    ASSERT_NE(pid, 0);
    EXPECT_EQ(showPosition(), 2);
    ASSERT_TRUE(seriesMenu(pid, 3, 2));

    // 5. q2 asks for the last in the series ("jump last"): itself again.
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("q2.tlx,Series vote,1,3"));
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(seriesMenu(pid, 5));

    // 6. q2 once more, and all votes are quit ("exit").
    pid = waitForRun(QStringLiteral("vote"), QStringLiteral("q2.tlx,Series vote,1,3"));
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(seriesMenu(pid, 2));

    // The runner ends and leaves no marker; the controller starts programs from slides again.
    EXPECT_TRUE(waitUntil([] { return desk::processesNamed(QStringLiteral("chainpoll")).isEmpty(); }, 30000, 50));
    for (const char *marker : {"chainpollRunning.txt", "chainpollList.txt", "currentSlide.txt"})
        EXPECT_FALSE(QFile::exists(install + QLatin1String(marker))) << marker;
    EXPECT_FALSE(desk::findWindowExact(QStringLiteral("Auto series")).has_value());
}

}  // namespace
}  // namespace tallix::launchers
