#pragma once

// The quiz sample as the presenter meets it: slidehost showing a copy of samples/quiz, the
// controller beside it (it names the sample's participants).

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "vote/tests/SuiteProcesses.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QFile>
#include <QProcess>

#include <functional>

namespace tallix::quiz::testing {

using vote::testing::ControllerLink;
using zazude::testing::presentationWindowsEnabled;

// Slides of samples/quiz/quiz.ppt (from 1).
namespace quiz_slide {
inline constexpr int Q3 = 4;
inline constexpr int Board = 5;  // its "quiz" shape runs Quiz on quiz.quz
inline constexpr int End = 6;
}  // namespace quiz_slide

class QuizProcesses : public vote::testing::SuiteProcesses
{
public:
    QuizProcesses()
        : SuiteProcesses(QStringLiteral("quiz"), QStringLiteral("quiz.ppt"))
    { }

    QString file(const QString &name) const { return talk.path() + QLatin1Char('/') + name; }
};

inline QString installed(const char *name)
{
    return installFolder() + QLatin1String(name);
}

inline bool presentationWindowsLocked()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("slidehost") && w.visible && w.title.contains(QLatin1String("Slide Show"))
            && !w.enabled)
            return true;
    return false;
}

// Presses V on the show until a Quiz started from the slide's trigger has written its marker
// (a key the desk lost on a loaded machine is pressed again).
inline bool startQuizByV(const desk::WindowInfo &show)
{
    return waitUntil(
        [&] {
            if (fileExists(installed("quizActive.txt")))
                return true;
            desk::sendKeys(show.handle, QStringLiteral("v"));
            return waitUntil([&] { return fileExists(installed("quizActive.txt")); }, 15000, 50);
        },
        60000,
        10);
}

// Whether the process has ended (an unreaped one counts).
inline bool programEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

// Waits up to 5 s for the process of pid, or for process, to end; whether it has.
inline std::function<bool()> pidEnds(qint64 pid)
{
    return [pid] { return waitUntil([pid] { return programEnded(pid); }, 5000, 50); };
}
inline std::function<bool()> processEnds(QProcess &process)
{
    return [&process] { return process.waitForFinished(5000) || process.state() == QProcess::NotRunning; };
}

// A key of the presenter on the window until its program ends; on a loaded machine a key the
// desk lost is pressed again.
inline void pressUntilEnded(const desk::WindowInfo &window, const QString &keys, const std::function<bool()> &ends)
{
    waitUntil(
        [&] {
            desk::sendKeys(window.handle, keys);
            return ends();
        },
        30000,
        10);
}

}  // namespace tallix::quiz::testing
