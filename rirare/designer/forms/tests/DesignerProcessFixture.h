#pragma once

// rirare over the show with its item list and the designer it opens, driven through the desk as
// a facilitator would: keys to the active window, its questions answered as windows.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/tests/RirareSuite.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace tallix::rirare::testing {

// Keys to a window until its process takes them (it may not have the focus yet).
inline bool sendWhenTaken(qint64 window, const QString &keys)
{
    return waitUntil([&] { return desk::sendKeys(window, keys); }, 30000, 50);
}

// The desk's windows, front first, "+" after a visible one's title: what a failed wait saw.
inline std::string windowTitles()
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        titles << w.title + (w.visible ? QLatin1Char('+') : QLatin1Char('-'));
    return titles.join(u'|').toStdString();
}

// The window made the active one (its mnemonics and menu bar need it), once the desk can.
inline bool activate(const QString &title)
{
    return waitUntil([&] { return desk::activateWindow(title); }, 30000, 50);
}

inline std::optional<desk::WindowInfo> shownWindow(const QString &title)
{
    const std::optional<desk::WindowInfo> w = desk::findWindowExact(title);
    return w && w->visible ? w : std::nullopt;
}

inline QStringList linesOf(const QString &path)
{
    return readWholeFile(path).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// rirare over the show with its item list, and the designer it opens.
class DesignerProcess : public ::testing::Test
{
protected:
    // Started on the process file with its command (",Setup"); with windows, its questions are
    // windows on the desk that the test answers.
    bool startWithList(const QString &arguments, bool questionWindows = false)
    {
        if (questionWindows)
            qputenv("TALLIX_PROMPTS", "windows");
        const bool started = r.startRirare(arguments);
        if (questionWindows)
            qunsetenv("TALLIX_PROMPTS");
        return started && waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50);
    }

    // The facilitator's road: the risk process put on the slide being edited, then the tallix
    // menu's "Matrix Setup..." (its macro), which starts the show of that slide and rirare's item
    // list over it. With windows, rirare's questions are windows on the desk.
    bool startFromMatrixSetup(bool questionWindows = true)
    {
        if (questionWindows)
            qputenv("TALLIX_PROMPTS", "windows");
        bool started = r.startEditing();
        if (started) {
            const ppt::Application app = ppt::Application::attach();
            app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
            app.Run(QStringLiteral("RirareSetup"));
        }
        if (questionWindows)
            qunsetenv("TALLIX_PROMPTS");
        return started && waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50);
    }

    // Alt+A (the list active) opens the assessment menu a moment after the button's press shows;
    // until then Down and Enter fall on the button, which ignores them. Down then Enter picks
    // assessment 1; an inactive one is asked about first and No leaves it as it is.
    bool openFirstAssessment()
    {
        if (!activateList() || !sendWhenTaken(list->handle, QStringLiteral("%a")))
            return false;
        const QString enable = QStringLiteral("Assessment Enable");
        return waitUntil(
                   [&] {
                       desk::sendKeys(list->handle, QStringLiteral("{DOWN}{ENTER}"));
                       return waitUntil([&] { return shownWindow(kFirst) || shownWindow(enable); }, 500, 20);
                   },
                   30000,
                   10)
            && (!shownWindow(enable) || answer(enable, QStringLiteral("n"))) && designerReady(kFirst);
    }

    // The background form covers the designer's start-up, which lays the screen out untitled;
    // the titled designer with the form gone is ready.
    bool designerReady(const QString &title)
    {
        const bool ready = waitUntil(
            [&] {
                const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
                designer = shownWindow(title);
                return designer && (!cover || !cover->visible);
            },
            30000,
            20);
        EXPECT_TRUE(ready) << title.toStdString() << ": " << windowTitles();
        if (!ready)
            return false;
        // Its start-up runs a moment after it shows: laid out once two pictures in a row agree.
        QImage last;
        const bool still = waitUntil(
            [&] {
                const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
                const QImage now = desk::grabWindow(designer->handle);
                const bool same = !now.isNull() && now == last && (!cover || !cover->visible);
                last = now;
                return same;
            },
            30000,
            100);
        EXPECT_TRUE(still) << title.toStdString() << " never stood still";
        return still;
    }

    // Shift+F10 opens the designer's assessment menu at once; the digit picks assessment n.
    bool switchAssessment(int n)
    {
        return sendWhenTaken(designer->handle, QStringLiteral("+{F10}%1").arg(n))
            && designerReady(QStringLiteral("Assessment %1").arg(n));
    }

    // The list made the active window under the title it has now.
    bool activateList()
    {
        return waitUntil([&] { return (list = listWindow()).has_value() && desk::activateWindow(list->title); }, 30000, 50);
    }

    // Keys to the designer as the active window (its mnemonics and menu bar need it).
    bool designerKeys(const QString &keys) { return activate(designer->title) && sendWhenTaken(designer->handle, keys); }

    // The window of that title answered with the keys, and gone.
    bool answer(const QString &title, const QString &keys)
    {
        std::optional<desk::WindowInfo> box;
        const bool answered = waitUntil([&] { return (box = shownWindow(title)).has_value(); }, 30000, 20)
            && sendWhenTaken(box->handle, keys) && waitUntil([&] { return !shownWindow(title); }, 30000, 20);
        EXPECT_TRUE(answered) << title.toStdString() << ": " << windowTitles();
        return answered;
    }

    // Each of count windows of that title, one after the other, answered with the keys.
    bool answerEach(const QString &title, int count, const QString &keys)
    {
        QList<qint64> answered;
        const bool done = waitUntil(
            [&] {
                const std::optional<desk::WindowInfo> box = shownWindow(title);
                if (box && !answered.contains(box->handle) && answered.size() < count && desk::sendKeys(box->handle, keys))
                    answered.append(box->handle);
                return answered.size() == count && !shownWindow(title);
            },
            30000,
            20);
        EXPECT_TRUE(done) << title.toStdString() << " " << answered.size() << " of " << count << ": " << windowTitles();
        return done;
    }

    // Escape closes the designer and hands back the list.
    bool closeDesigner()
    {
        const QString title = designer->title;
        // A key the desk could not confirm in time may still have come: it is sent again only once
        // the designer has stayed a good while, so that no second Escape reaches the list.
        bool gone = false;
        for (int attempt = 0; attempt < 3 && !gone; ++attempt) {
            desk::sendKeys(designer->handle, QStringLiteral("{ESC}"));
            gone = waitUntil([&] { return !shownWindow(title); }, 30000, 20);
        }
        const bool closed
            = gone && waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 30000, 20);
        EXPECT_TRUE(closed) << title.toStdString() << ": " << windowTitles();
        return closed;
    }

    // File > Save from the list's menu bar, then the process file read back once it fits.
    bool saveFromList(RirareProcess &saved, const std::function<bool(const RirareProcess &)> &fits)
    {
        const QString path = r.file(QStringLiteral("risks.mtx"));
        return activateList() && sendWhenTaken(list->handle, QStringLiteral("%fs"))
            && waitUntil(
                [&] {
                    saved = RirareProcess();
                    return loadProcessFile(saved, path, {}) == LoadResult::Loaded && fits(saved);
                },
                30000,
                50);
    }

    // Closing the list after a save ends the program (started by hand or by the add-in); where
    // its questions are windows, the question about saving is answered No.
    bool closeList()
    {
        const qint64 pid = list->pid;
        desk::closeWindowsByTitle(list->title);
        const QString question = QStringLiteral("tallix matrix");
        qint64 answered = 0;
        const bool ended = waitUntil(
            [&] {
                // Once: a key pressed again before the button is let go starts its press anew.
                const std::optional<desk::WindowInfo> box = shownWindow(question);
                if (box && box->handle != answered && desk::sendKeys(box->handle, QStringLiteral("n")))
                    answered = box->handle;
                return r.rirare.state() == QProcess::NotRunning && processEnded(pid);
            },
            60000,
            50);
        EXPECT_TRUE(ended) << windowTitles();
        return ended;
    }

    static bool processEnded(qint64 pid)
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
    }

    const QString kFirst = QStringLiteral("Assessment 1");
    RirareSuite r;
    std::optional<desk::WindowInfo> list;
    std::optional<desk::WindowInfo> designer;
};

}  // namespace tallix::rirare::testing
