#pragma once

#include "demo/KeypadPlan.h"
#include "demo/ReceiverPty.h"
#include "platform/ppt/PptApplication.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tallix::demo {

struct DemoOptions
{
    int keypads = 50;
    int waves = 5;  // the keypads answer in this many bursts
    int waveGapMs = 0;  // pause between bursts
    int comPort = 7;  // the receiver's port number in port.tlc
    QString programFolder;  // the built programs
    QString sampleFolder;  // the sample presentation: demo.ppt and its vote files
    QString installFolder;  // empty: a private one (with links to the programs) for this session
    QRect showGeometry;  // the slide show window; empty: slidehost's choice (the screen)
    int stepTimeoutMs = 30000;  // the longest wait of any one step
    QString outputFile;  // what the started programs print goes here; empty: to this process's
    bool trace = true;  // the programs stamp each stage of a vote's end (the vote's stages)
};

// One stage of a vote's end: when it was reached, in ms after the last key press went to the
// receiver (found false when no stamp was).
struct StageTime
{
    QString stage;
    double ms = 0;
    bool found = false;
};

// One vote from the V key to its chart.
struct VoteOutcome
{
    QString error;  // empty when the chart came up
    qint64 vToVotesCastMs = -1;  // V pressed to the votes-cast window on the registry
    qint64 lastKeyToChartMs = -1;  // the last receiver frame written to the chart window shown
    QImage slide;  // the slide show before the vote
    QImage picture;  // the slide show with the chart window over it
    QRect chartBox;  // where the chart window stands in picture
    QList<StageTime> stages;  // from the last key press to the chart painted, in road order
    bool ok() const { return error.isEmpty(); }
};

// The stages of the road from the receiver to the chart, in order, with their captions.
const QList<std::pair<QString, QString>> &voteStages();
// The median time of each stage over the votes, and the text table of it for the presenter.
QList<StageTime> medianStages(const QList<VoteOutcome> &votes);
QString stageTable(const QList<StageTime> &median, int votes);

// The suite's main job end to end: slidehost showing the sample presentation, padhost with a
// Fleetwood receiver simulated on a pseudo-terminal, the V key on the voting slide, the audience's
// presses through the receiver, the vote's end and its result chart over the show. Used by the
// demo program, its end-to-end test and its benchmark.
class DemoSession
{
public:
    explicit DemoSession(DemoOptions options);
    ~DemoSession();
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;

    // Folders, the receiver settings, the presentation copy, slidehost, padhost and the slide show
    // on the voting slide. False with error() set when a step fails.
    bool start();
    // Presses V on the voting slide and lets the keypads of the plan answer; returns once the
    // result chart is on screen (the vote waits there for the presenter).
    VoteOutcome runVote();
    // Ends the vote from its chart window as the presenter does; false if it does not end.
    bool endVote();
    // Ends what the session started: the vote if still running, padhost and slidehost.
    void stop();
    // For a signal: every program of the session's install folder (what padhost and slidehost
    // started too) is asked to end its own way, killed after a grace time, and the session's
    // folders are removed; the caller then ends at once.
    void endEverything();

    const QString &error() const { return m_error; }
    const KeypadPlan &plan() const { return m_plan; }
    const DemoOptions &options() const { return m_options; }
    QString installFolder() const { return m_installFolder; }
    QString presentationFolder() const;
    // The last line of votes.rec (without CR LF), empty when there is none.
    QString resultsLine() const;
    // The result word of the last vote (the first field of voteTerminated.txt), unquoted.
    QString resultWord() const;
    // True while the vote's chart or votes-cast window is on screen.
    bool voteWindowOpen() const;

    // Progress lines for the presenter; none when unset.
    std::function<void(const QString &)> log;

private:
    bool fail(const QString &message);
    void say(const QString &message) const;
    bool prepareFolders();
    bool writeReceiverSettings();
    bool copySample();
    void routeOutput(QProcess &process) const;
    bool startSlideHost();
    bool startPadhost();
    bool showVotingSlide();
    bool waitForReceiverSetUp(int timeoutMs);
    // Takes the presentation folder back to the sample: the files a vote wrote go, so that each
    // vote starts as the first one did (no earlier run to offer).
    void restoreSample();
    QList<StageTime> readStages(qint64 lastKeyNs, qint64 chartSeenNs) const;
    std::optional<int> votingSlide() const;

    DemoOptions m_options;
    KeypadPlan m_plan;
    ReceiverPty m_pty;
    std::unique_ptr<QTemporaryDir> m_home;  // only when the session makes its own install folder
    std::unique_ptr<QTemporaryDir> m_runtime;
    QTemporaryDir m_presentation;
    QString m_installFolder;  // ends in "/"
    QProcess m_slidehost;
    QProcess m_padhost;
    ppt::Application m_app;
    int m_votingSlide = 0;
    qint64 m_showHandle = 0;
    qint64 m_chartHandle = 0;
    qint64 m_votePid = 0;
    QString m_error;
};

}  // namespace tallix::demo
