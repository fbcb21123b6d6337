#pragma once

// A show run of risks.mtx through slidehost, padhost and rirare, its windows found, keyed and
// read through the desk.
#include "platform/ppt/PptApplication.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/RunPictures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"
#include "rirare/store/MatrixTitle.h"

#include <QImage>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace tallix::rirare::testing {

inline const QString kVotesCast = QStringLiteral("Voting...");

inline std::optional<desk::WindowInfo> visibleWindow(const QString &title, qint64 pid, bool owned)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.title == title && w.visible && w.pid == pid && w.owned == owned)
            return w;
    return std::nullopt;
}

// The window of the program with the title, once it stands (owned or not).
inline std::optional<desk::WindowInfo> shownWindow(const QString &title, qint64 pid, int timeoutMs = 30000)
{
    std::optional<desk::WindowInfo> found;
    waitUntil(
        [&] {
            found = visibleWindow(title, pid, true);
            if (!found)
                found = visibleWindow(title, pid, false);
            return found.has_value();
        },
        timeoutMs,
        20);
    return found;
}

// The votes-cast window of a vote under way.
inline std::optional<desk::WindowInfo> votesCast()
{
    std::optional<desk::WindowInfo> box;
    waitUntil([&] { return (box = desk::findWindowExact(kVotesCast)) && box->visible; }, 60000, 20);
    return box && box->visible ? box : std::nullopt;
}

// Keys into a window until a window of the program with the title comes up.
inline std::optional<desk::WindowInfo> keysUntil(
    qint64 into, const QString &keys, const QString &title, qint64 pid, bool owned = true)
{
    std::optional<desk::WindowInfo> found;
    waitUntil(
        [&] {
            if ((found = visibleWindow(title, pid, owned)))
                return true;
            desk::sendKeys(into, keys);
            return waitUntil([&] { return (found = visibleWindow(title, pid, owned)).has_value(); }, 1000, 20);
        },
        30000,
        10);
    return found;
}

inline bool gone(qint64 handle)
{
    return waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> w = desk::windowInfo(handle);
            return !w || !w->visible;
        },
        30000,
        20);
}

// Keys to a window that the presenter has made the active one (its Alt keys reach its buttons).
inline bool keysToActive(const desk::WindowInfo &window, const QString &keys)
{
    return desk::activateWindow(window.title) && desk::sendKeys(window.handle, keys);
}

// The text of the window's widget of that name, if it shows one.
inline std::optional<QString> shownText(qint64 window, const QString &name)
{
    for (const desk::ShownText &t : desk::windowTexts(window))
        if (t.name == name)
            return t.text;
    return std::nullopt;
}

// A click in the middle of the window's widget that shows the text; false when none does.
inline bool clickOn(qint64 window, const QString &text)
{
    for (const desk::ShownText &t : desk::windowTexts(window))
        if (t.text == text)
            return desk::clickWindow(window, t.rect.center());
    return false;
}

// Whether the window shows the text on some widget.
inline bool showsText(qint64 window, const QString &text)
{
    const QList<desk::ShownText> texts = desk::windowTexts(window);
    return std::any_of(texts.cbegin(), texts.cend(), [&](const desk::ShownText &t) { return t.text == text; });
}

// The program's visible windows and their texts, for a failure's message.
inline std::string windowsOf(qint64 pid)
{
    QStringList lines;
    for (const desk::WindowInfo &w : desk::windows()) {
        if (w.pid != pid || !w.visible)
            continue;
        QStringList texts;
        for (const desk::ShownText &t : desk::windowTexts(w.handle))
            texts << t.name + QLatin1Char('=') + t.text;
        lines << QStringLiteral("\"%1\"%2: %3").arg(w.title, w.owned ? QStringLiteral(" (owned)") : QString(),
                     texts.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

inline QStringList resultLines(const RirareSuite &r)
{
    return readWholeFile(r.file(QStringLiteral("votes.rec"))).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The answers field of a votes.rec line.
inline QString answersOf(const QString &line)
{
    return line.section(QLatin1Char(','), 3, 3);
}

// The window's picture as its program draws it, once it can be had.
inline QImage grab(qint64 handle)
{
    QImage picture;
    waitUntil([&] { return !(picture = desk::grabWindow(handle)).isNull(); }, 10000, 50);
    return picture.convertToFormat(QImage::Format_RGB32);
}

inline void savePicture(const QImage &picture, const QString &name)
{
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class RunRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prepareShowRun({2, 3}));
        ASSERT_TRUE(r.startEditing());
        ASSERT_TRUE(link.open());
    }

    // risks.mtx of one item on one three-point assessment, no chart after the vote.
    RirareProcess oneVoteProcess()
    {
        RirareProcess p = twoAssessmentProcess(r.file(QString()));
        p.items.resize(1);
        p.assessments[1].active = false;
        p.showAveragesAtEnd = 0;
        return p;
    }

    // The show on the slide whose "rirare" trigger names risks.mtx; V there starts the run.
    void startByV(RirareProcess p)
    {
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
        const ppt::Application app = ppt::Application::attach();
        app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
        ASSERT_TRUE(RirareSuite::startShow());
        const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
        ASSERT_TRUE(show);
        showRect = show->rect;
        std::optional<desk::WindowInfo> box;
        ASSERT_TRUE(waitUntil(
            [&] {
                if ((box = desk::findWindowExact(kVotesCast)) && box->visible)
                    return true;
                desk::sendKeys(show->handle, QStringLiteral("v"));
                return waitUntil([&] { return (box = desk::findWindowExact(kVotesCast)) && box->visible; }, 15000, 50);
            },
            60000,
            10));
        pid = box->pid;
    }

    // The process saved and rirare started by hand over the show, its messages told on its
    // output (and answered with their first button).
    void startTold(RirareProcess p, const QString &mode, bool show = true)
    {
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
        if (show) {
            ASSERT_TRUE(RirareSuite::startShow());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        r.rirare.setProcessEnvironment(env);
        r.rirare.setProcessChannelMode(QProcess::MergedChannels);
        r.rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,") + mode});
        ASSERT_TRUE(r.rirare.waitForStarted(10000));
        pid = r.rirare.processId();
    }

    // The program of startTold has told the text (a message box: its title, " : ", its text and
    // " ->").
    bool heard(const QString &text, int timeoutMs = 30000)
    {
        return waitUntil(
            [&] {
                said += QString::fromLocal8Bit(r.rirare.readAll());
                return said.contains(text);
            },
            timeoutMs,
            50);
    }
    static QString messageBox(const QString &text)
    {
        return QStringLiteral("tallix matrix : ") + text + QStringLiteral(" ->");
    }

    // Keypads 1 to keypads answer the value (the last press of a keypad counts).
    bool answer(int keypads, int value)
    {
        return link.simulateUntilApplied(QStringLiteral("fakevotes=1,%1,%2").arg(keypads).arg(value),
            QStringLiteral("[%1;%2]").arg(keypads).arg(value), 60000);
    }

    // The run window: the program's full-size window titled like the workshop.
    std::optional<desk::WindowInfo> runWindow() const { return visibleWindow(kMatrixTitle, pid, false); }

    RirareSuite r;
    vote::testing::ControllerLink link;
    QRect showRect;
    qint64 pid = 0;
    QString said;
};

}  // namespace tallix::rirare::testing
