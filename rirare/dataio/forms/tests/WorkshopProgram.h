#pragma once

// The real rirare program over slidehost and padhost, driven through the desk as a presenter
// drives it: its menus by their keys, its questions as windows answered with their keys, and
// what it asked and how it was answered read from its log.
#include "common/Files.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"

#include <QProcess>
#include <QSet>

#include <iostream>

#include <gtest/gtest.h>

namespace tallix::rirare::testing {

// Windows no taller are the program's information strip, not a question.
inline constexpr int kStripHeight = 60;

// The password of the workshops written here.
inline const QString kWorkshopPassword = QStringLiteral("SECRET1");

// The three items on two three-point assessments of the run's fixtures, as file in folder, titled
// title, with the password of the workshops here.
inline RirareProcess workshopProcess(const QString &folder, const QString &file, const QString &title)
{
    RirareProcess p = twoAssessmentProcess(folder + QLatin1Char('/'));
    p.processPath = p.resultsFolder + file;
    p.listTitle = title;
    p.processPassword = crypto::HashPassword(kWorkshopPassword);
    return p;
}

// The run's progress log of the process having run to its end: every item voted on both
// assessments.
inline bool writeFinishedLog(RirareProcess p)
{
    for (RiskItem &item : p.items)
        item.votedOnAssessment[0] = item.votedOnAssessment[1] = true;
    p.run.progressLogPending = true;
    LogPosition end;
    end.finished = true;
    return writeProgressLog(p, logPathOf(p.processPath), end).ok;
}

inline bool saveWorkshop(RirareProcess p)
{
    return saveProcessFile(p, p.processPath, ReferenceSize()).ok;
}

// One matrix line of votes.rec.
inline QString matrixLine(const QString &folder, const QString &vote, int keypads, const QString &answers)
{
    return QStringLiteral("\"%1/%2\",3,%3,\"%4\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
        .arg(folder, vote)
        .arg(keypads)
        .arg(answers);
}

// The window's picture once it has settled: two grabs in a row alike (null when it did not).
inline QImage settledPicture(qint64 handle, int intervalMs = 50)
{
    QImage before;
    const bool settled = waitUntil(
        [&] {
            const QImage now = desk::grabWindow(handle);
            const bool same = !now.isNull() && now == before;
            before = now;
            return same;
        },
        30000, intervalMs);
    return settled ? before : QImage();
}

class WorkshopProgram
{
public:
    // The program's windows, "+" after a visible one.
    std::string windowTitles() const
    {
        QStringList titles;
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == pid())
                titles << QStringLiteral("%1%2#%3 %4x%5").arg(w.title, w.visible ? QStringLiteral("+") : QString()).arg(w.handle).arg(w.rect.width()).arg(w.rect.height());
        return titles.join(u'|').toStdString();
    }
    explicit WorkshopProgram(RirareSuite &suite)
        : m_suite(suite)
    {
    }
    ~WorkshopProgram() { stop(); }

    // rirare started in the presentation's folder; its questions are windows.
    bool start(const QString &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_suite.suite.talk.path());
        m_process.start(tallix::testing::programPath(QStringLiteral("rirare")), {arguments});
        return m_process.waitForStarted(10000);
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    bool ends(int timeoutMs = 60000) { return m_process.waitForFinished(timeoutMs) || !running(); }

    // What the program logged so far: each message box as "message box <title> : <text> -> <answer>".
    QString said()
    {
        // The offscreen platform's notes on what it cannot do are no part of what was said.
        for (const QString &line : QString::fromUtf8(m_process.readAllStandardError()).split(QLatin1Char('\n')))
            if (!line.startsWith(QLatin1String("This plugin does not support")))
                m_said += line + QLatin1Char('\n');
        return m_said;
    }
    bool saw(const QString &text, int timeoutMs = 60000)
    {
        return waitUntil([&] { return said().contains(text) || !running(); }, timeoutMs, 50) && said().contains(text);
    }

    // The visible item list of the program, titled "tallix matrix: <stem>".
    std::optional<desk::WindowInfo> list(int timeoutMs = 60000)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                const QList<desk::WindowInfo> all = desk::windows();
                for (const desk::WindowInfo &w : all)
                    if (w.pid == pid() && w.visible && w.title.startsWith(QLatin1String("tallix matrix: ")))
                        found = w;
                // The windows standing with the list are the program's own, never a question.
                if (found && m_base.isEmpty())
                    for (const desk::WindowInfo &w : all)
                        if (w.pid == pid())
                            m_base.insert(w.handle);
                return found.has_value();
            },
            timeoutMs, 50);
        return found;
    }
    // A visible window of the program with that title that is none of the seen ones.
    std::optional<desk::WindowInfo> window(const QString &title, int timeoutMs = 60000)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                const QList<desk::WindowInfo> all = desk::windows();
                // A window answered and gone may come again (a dialog shown anew).
                for (const desk::WindowInfo &w : all)
                    if (!w.visible)
                        m_answered.remove(w.handle);
                // The information strip shares the program's title: a question stands taller.
                // The newest of them: the one that came last.
                for (const desk::WindowInfo &w : all)
                    if (w.pid == pid() && w.visible && w.title == title && !m_answered.contains(w.handle)
                        && !m_base.contains(w.handle) && w.rect.height() > kStripHeight
                        && (!found || w.handle > found->handle))
                        found = w;
                return found.has_value() || !running();
            },
            timeoutMs, 20);
        return found;
    }
    // Keys to the window, made the active one first (a window's mnemonics answer only then).
    bool keys(const desk::WindowInfo &w, const QString &keys)
    {
        return waitUntil([&] { return desk::activateHandle(w.handle) && desk::sendKeys(w.handle, keys); }, 30000, 50);
    }
    // Keys whose effect shows in the window (a box ticked by its mnemonic is clicked a moment
    // later, as a click shows): sent, then waited for until the window's picture changed.
    bool keysShown(const desk::WindowInfo &w, const QString &keys)
    {
        const QImage before = settledPicture(w.handle);
        return !before.isNull() && this->keys(w, keys)
            && waitUntil([&] { const QImage now = desk::grabWindow(w.handle); return !now.isNull() && now != before; },
                30000, 50);
    }
    bool gone(const desk::WindowInfo &w, int timeoutMs = 30000)
    {
        return waitUntil(
            [&] {
                const std::optional<desk::WindowInfo> still = desk::windowInfo(w.handle);
                return !still || !still->visible;
            },
            timeoutMs, 20);
    }
    // The next question of that title answered with the keys, and the answer logged with its text.
    bool answer(const QString &title, const QString &text, const QString &keys)
    {
        const std::optional<desk::WindowInfo> box = window(title);
        const bool sent = box && this->keys(*box, keys);
        const bool closed = sent && gone(*box);
        const bool answered = closed && saw(text, 30000);
        if (!answered)
            std::cerr << "answer " << title.toStdString() << (box ? " found" : " not found") << (sent ? " sent" : "")
                      << (closed ? " closed" : "") << std::endl;
        if (box)
            m_answered.insert(box->handle);
        EXPECT_TRUE(answered) << "no answer to " << title.toStdString() << " \"" << text.toStdString()
                              << "\": " << said().toStdString() << "\nwindows: " << windowTitles();
        return answered;
    }
    // The message box answered: its title "tallix matrix" unless given.
    bool answerBox(const QString &text, const QString &keys = QStringLiteral("{ENTER}"),
        const QString &title = QStringLiteral("tallix matrix"))
    {
        return answer(title, text, keys);
    }
    // Keys to the item list, once it takes them.
    bool listKeys(const QString &keys)
    {
        const std::optional<desk::WindowInfo> l = list();
        return l && waitUntil([&] { return desk::activateWindow(l->title) && desk::sendKeys(l->handle, keys); }, 30000, 50);
    }
    // A window of that title brought by the keys to the list, or to the window given; the keys
    // go again while it has not come (keys sent before a window is ready for them go nowhere).
    std::optional<desk::WindowInfo> windowFromKeys(const QString &keys, const QString &title,
        const std::optional<desk::WindowInfo> &to = std::nullopt)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                return (to ? this->keys(*to, keys) : listKeys(keys)) && (found = window(title, 3000)).has_value();
            },
            60000, 10);
        return found;
    }
    // File > Data > the entry, steps down from the first (Bank 0, Export to Excel 1, Export to
    // CSV 2, Clear 3, Edit 4).
    // The menu is opened by a click on "File", the first of the menu bar at the window's top left
    // (a click needs the window to be the active one no more than a person's does); the open
    // menu takes the keys.
    bool dataMenu(int steps)
    {
        QString keys = QStringLiteral("d");
        for (int i = 0; i < steps; ++i)
            keys += QStringLiteral("{DOWN}");
        const std::optional<desk::WindowInfo> l = list();
        return l && desk::clickWindow(l->handle, QPoint(12, 10)) && desk::sendKeys(l->handle, keys + QStringLiteral("{ENTER}"));
    }
    // File > Close.
    bool closeFromMenu()
    {
        const std::optional<desk::WindowInfo> l = list();
        return l && desk::clickWindow(l->handle, QPoint(12, 10)) && desk::sendKeys(l->handle, QStringLiteral("c"));
    }
    // A dialog of the program that stays up while it is used (not counted as answered).
    std::optional<desk::WindowInfo> dialog(const QString &title)
    {
        std::optional<desk::WindowInfo> w = window(title);
        if (w)
            m_answered.insert(w->handle);
        return w;
    }

private:
    RirareSuite &m_suite;
    QProcess m_process;
    QString m_said;
    QSet<qint64> m_answered;
    QSet<qint64> m_base;
};

}  // namespace tallix::rirare::testing
