#pragma once

#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "vote/VoteDefinition.h"
#include "vote/VoteFiles.h"
#include "vote/VoteRunState.h"
#include "vote/forms/vcast.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tallix::vote {

class comms;

// The vote runner's program: start-up, the link to the controller, the votes-cast window, the
// dispatch of the vote kinds and the end of the vote. One per process.
class VoteRun : public QObject
{
    Q_OBJECT
public:
    VoteRun();
    ~VoteRun() override;

    // Start-up: checks, the controller, the definition, the link, the window, then the vote.
    // Returns when the vote runs on events (or the program has ended through EndVoting).
    void Main(const QString &commandLine);

    void RunVote(int item);
    void StartStandardVote();
    void CloseVoting(QWidget *caller);
    void FinishVote();
    // The single end of the program: tells the controller, puts PowerPoint and the cursor back,
    // moves on when asked, closes every window and ends the process (through exitProgram).
    void EndVoting();
    void RefreshVoteDisplay(bool forced);
    void RecountVotes();
    // The test key: a random answer for every keypad of the range without one.
    void GenerateRandomVotes();
    // A key previewed by the votes-cast window.
    void KeyInput(int key, const QString &text);
    // A click on the votes-cast window.
    void VotesCastClicked();
    void EndSelectionOrClose();

    // Window and cursor utilities over the slide show.
    static bool WindowExists(const QString &pattern);
    void EnablePowerPointWindows(bool enable);
    void PlaceChartWindow(QWidget *window, float top, float left, float height, float width);
    void ParkCursorOnShow();
    void GrabCursor(QWidget *form);
    static void ReleaseCursor();
    void SendNextSlide();

    // The result chart of the vote. Until the chart window exists this records what would be
    // drawn: one summary line per answer in resultSummary.txt of the presentation folder.
    void DrawResultChart();

    VoteRunState &state() { return m_state; }
    VoteDefinition &definition() { return m_def; }
    comms *commsForm() const { return m_comms.get(); }
    vcast *votesCastForm() const { return m_vcast.data(); }

    // Ends the process; replaceable in tests.
    std::function<void(int)> exitProgram;

private:
    std::optional<int> ShowSlideNumber();
    bool CheckSlideUnchanged();
    void LoadComms();
    void LoadVotesCastForm();
    void UpdateVotesCast();
    void OnDataText();
    void ApplyDataText(const QString &text);
    QRect ShowRect() const;
    void SendCommand(const QString &command, bool wait);

    VoteRunState m_state;
    VoteDefinition m_def;
    std::unique_ptr<VoteStatusWriter> m_status;
    std::unique_ptr<comms> m_comms;
    QPointer<vcast> m_vcast;
    ppt::Application m_ppt;
    QList<qint64> m_ppWindowHandles;
    QList<qint64> m_showWindowHandles;
    // One running vote per user: a later instance asks this one to close through the hidden
    // window titled as the application.
    desk::SingleInstance m_instance;
    std::unique_ptr<QWidget> m_appWindow;
    bool m_ending = false;
    bool m_endVoteSent = false;
    bool m_collecting = false;  // a vote takes answers; keys before or after it are ignored
    bool m_inData = false;  // the data handler runs; a nested change is taken up after it
    bool m_dataAgain = false;
};

}  // namespace tallix::vote
