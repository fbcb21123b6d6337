#pragma once

#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace tallix::vote::testing {

// The whole text of a file; empty when it cannot be read.
inline QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A field of a results line without its surrounding quotes.
inline QString unquoted(const QString &field)
{
    return field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"'))
        ? field.mid(1, field.size() - 2)
        : field;
}

using tallix::testing::copySampleFolder;

// Copies the demo presentation (samples/demo, with its sub-folders) into folder.
inline bool copyDemoSample(const QString &folder)
{
    return copySampleFolder(QStringLiteral("demo"), folder);
}

// Vote runners started by a test: each waits for its votes-cast window; all are ended at the
// end of the test.
class VoteRunners
{
public:
    VoteRunners() = default;
    VoteRunners(const VoteRunners &) = delete;
    VoteRunners &operator=(const VoteRunners &) = delete;
    ~VoteRunners()
    {
        for (QProcess *p : m_votes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        qDeleteAll(m_votes);
    }

    // Starts `vote` with its argument string; the window "Voting..." once it shows, else nothing.
    std::optional<desk::WindowInfo> start(const QString &arguments, QProcess **started = nullptr)
    {
        auto *process = new QProcess;
        m_votes.append(process);
        if (started)
            *started = process;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(tallix::testing::programPath(QStringLiteral("vote")), {arguments});
        std::optional<desk::WindowInfo> box;
        if (process->waitForStarted(10000))
            waitUntil(
                [&] {
                    for (const desk::WindowInfo &w : desk::windows())
                        if (w.pid == process->processId() && w.title == QLatin1String("Voting...")
                            && w.visible)
                            box = w;
                    return box.has_value();
                },
                30000,
                50);
        return box;
    }

    QProcess &first() const { return *m_votes.first(); }

private:
    QList<QProcess *> m_votes;
};

// The programs a vote runs beside: slidehost showing a copy of the sample presentation (the
// vote's files are written beside the copy) and the controller, which lives only while a
// presentation program runs.
class SuiteProcesses
{
public:
    // sample: the folder under samples/ that is copied; presentation: the file slidehost shows.
    explicit SuiteProcesses(
        QString sample = QStringLiteral("demo"), QString presentation = QStringLiteral("demo.ppt"))
        : sample(std::move(sample))
        , presentation(std::move(presentation))
    { }
    ~SuiteProcesses()
    {
        for (QProcess *p : {&padhost, &slidehost}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        // Whatever the programs started (a vote, a controller started again) ends with the test.
        tallix::testing::endProgramsOfThisInstall();
    }

    // geometry: the show window's rectangle, "x,y,width,height".
    bool startSlideShow(int slide, const QString &geometry = QStringLiteral("0,0,800,600"))
    {
        if (!talk.isValid() || !copySample() || !desk::join())
            return false;
        slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
            {talk.path() + QLatin1Char('/') + presentation,
                QStringLiteral("--show"),
                QString::number(slide),
                QStringLiteral("--geometry"),
                geometry});
        return slidehost.waitForStarted(10000)
            && waitUntil(
                [] { return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); },
                20000,
                50);
    }

    bool startController()
    {
        // The controller lives only beside a presentation program: it starts once slidehost's
        // window is on the desk (on a loaded machine that can come after its automation answers).
        const bool presentationShown = waitUntil(
            [] {
                return desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *")).has_value()
                    || desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value();
            },
            20000,
            50);
        if (!presentationShown)
            return false;
        padhost.start(tallix::testing::programPath(QStringLiteral("padhost")), QStringList());
        if (!padhost.waitForStarted(10000))
            return false;
        dde::DdeClient probe;
        probe.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        probe.setLinkItem(QStringLiteral("txt_data"));
        return waitUntil(
            [&] { return probe.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None; }, 20000, 50);
    }

    const QString sample;
    const QString presentation;
    // Runs on the copy (its folder) before slidehost starts; false stops the start.
    std::function<bool(const QString &folder)> afterCopy;
    QTemporaryDir talk;
    QProcess slidehost;
    QProcess padhost;

private:
    bool copySample()
    {
        return copySampleFolder(sample, talk.path()) && (!afterCopy || afterCopy(talk.path()));
    }
};

// A test's own conversation with the controller: it watches the texts the controller sends and
// injects simulated presses ("fakevotes=") until a vote runner has taken them in.
class ControllerLink
{
public:
    ControllerLink()
    {
        link.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        link.setLinkItem(QStringLiteral("txt_data"));
        QObject::connect(&link, &dde::DdeClient::textChanged, [this](const QString &text) { texts << text; });
    }

    // Opens the link, waiting for a controller to serve it.
    bool open(int timeoutMs = 20000)
    {
        return waitUntil(
            [&] { return link.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None; }, timeoutMs, 50);
    }

    // A batch holding the fragment has been taken in and acknowledged: the acknowledgement
    // empties the controller's item after it.
    bool batchApplied(const QString &fragment) const
    {
        for (qsizetype i = texts.size() - 1; i >= 0; --i) {
            if (texts.at(i).contains(fragment))
                return std::any_of(
                    texts.begin() + i + 1, texts.end(), [](const QString &t) { return t.isEmpty(); });
        }
        return false;
    }

    // A batch holding the fragment has come: the controller took the presses.
    bool batchSent(const QString &fragment) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.contains(fragment); });
    }

    // Presses are simulated only while the controller runs a vote: the command is repeated while
    // no batch holding the fragment has come (nor taken() holds, the vote's own sign that it has
    // its answers), then that batch is waited for. A press sent again after the controller took
    // it would fall into the next vote.
    bool simulateUntilApplied(const QString &command, const QString &fragment, int timeoutMs = 60000,
        const std::function<bool()> &taken = {})
    {
        texts.clear();
        const QDeadlineTimer deadline(timeoutMs);
        const auto sent = [&] { return batchSent(fragment) || (taken && taken()); };
        const bool went = waitUntil(
            [&] {
                if (sent())
                    return true;
                if (link.linkMode() == dde::LinkMode::None)
                    open(500);
                link.linkExecute(command);
                return waitUntil(sent, 500, 20);
            },
            timeoutMs,
            10);
        return went
            && waitUntil([&] { return batchApplied(fragment) || (taken && taken()); },
                int(std::max<qint64>(deadline.remainingTime(), 0)), 20);
    }

    // Presses for a vote known to be open (a batch of it has been applied): the command goes in
    // once, again only while the controller refuses it, since a press sent again after the
    // controller took it falls into the next vote; then its batch is waited for.
    bool pressInOpenVote(const QString &command, const QString &fragment, int timeoutMs = 30000)
    {
        texts.clear();
        return waitUntil([&] { return link.linkExecute(command) == dde::DdeError::None; }, timeoutMs, 50)
            && waitUntil([&] { return batchApplied(fragment); }, timeoutMs, 20);
    }

    // The controller has carried out every command programs gave it before this call: it takes
    // commands in order, and answers this check after them.
    bool tookEarlierCommands(int timeoutMs = 60000)
    {
        texts.clear();
        const auto answered = [&] {
            return texts.contains(QStringLiteral("Link Check OK"));
        };
        return waitUntil(
                   [&] {
                       return (link.linkMode() != dde::LinkMode::None || open(500))
                           && link.linkExecute(QStringLiteral("CheckLink")) == dde::DdeError::None;
                   },
                   timeoutMs,
                   50)
            && waitUntil(answered, timeoutMs, 20);
    }

    // Asks whichever controller the link reaches to quit, and waits until it is gone.
    void quitController()
    {
        if (link.linkMode() == dde::LinkMode::None && !open(2000))
            return;
        link.linkExecute(QStringLiteral("EndVote\r\nPowerPointClosed"));
        waitUntil([&] { return link.linkMode() == dde::LinkMode::None; }, 10000, 50);
    }

    dde::DdeClient link;
    QStringList texts;
};

// A test with slidehost showing the sample's voting slide and the controller running; the vote
// runner started by the test is killed after it.
class SuiteVoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_suite.startSlideShow(2));
        ASSERT_TRUE(m_suite.startController());
    }
    void TearDown() override
    {
        if (m_vote.state() != QProcess::NotRunning) {
            m_vote.kill();
            m_vote.waitForFinished(5000);
        }
    }

    SuiteProcesses m_suite;
    QProcess m_vote;
};

}  // namespace tallix::vote::testing
