#pragma once

#include "common/forms/PowerPointWindows.h"
#include "common/forms/comms.h"
#include "zazude/ZazudeState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tallix::forms {
class ProgramInstance;
}

namespace tallix::zazude {

class FormTChartDisplay;
class FormTChartSetup;

// Zazude's program: the start routine, the window services every form uses, and the end of a
// reshow. One per process; forms get it by reference.
class Zazude : public QObject
{
    Q_OBJECT

public:
    Zazude();
    ~Zazude() override;

    ZazudeState &state() { return m_state; }
    const ZazudeState &state() const { return m_state; }

    // Start-up: the command line, the controller, the markers, then the mode's window or the
    // reshow. Returns when the program runs on events or has ended.
    void ZazudeMain(const QString &commandLine);

    // ---- the end of a reshow ----
    // Restores the presentation's windows and the cursor, clears the markers, writes "Vote
    // finished" when no word was written, tells the controller to move on when asked, and ends
    // the program. Callers return at once after it.
    void EndZazude();
    // Moves the show on through the controller (unless started by vote or in a series) and
    // writes "End of Zazude"; runs once per process.
    void FinishZazude();
    bool finishRan() const { return m_finished; }
    void HideLastSlide();
    void ReturnToSlide(int slide);
    bool ending() const { return m_ending; }

    // ---- markers and the result word ----
    // Writes voteTerminated.txt once per process and clears the active markers.
    void WriteVoteStatus(const QString &word);
    bool voteStatusWritten() const { return m_statusWritten; }
    void WriteZazudeActiveMarker();
    void ReadChartFadeSetting();
    // The slide the reshow belongs to, or -1.
    int GetCurrentSlideIndex();
    // Display mode: ends the reshow (as not moved on) when the show has left the reshow's slide.
    // False when it ended.
    bool CheckPPTSlideNumber();

    // ---- files of the presentation ----
    // A bare name (no folder, no "..") inside the presentation folder, any letter case; nothing
    // for any other name.
    std::optional<QString> PresentationFile(const QString &name) const;
    // The definition or vote file the command line names, resolved as above; "" when refused.
    QString CommandFilePath() const;
    // ---- windows ----
    forms::PowerPointWindows &powerPointWindows() { return *m_windows; }
    void ResetWindowLists();
    void EnablePowerPointWindows(bool enable);
    // False (and a line on the error stream) when no slide-show window is there to place on.
    bool PlaceChartWindow(QWidget *window, double top, double left, double height, double width);
    // Places the window's outer rectangle, its frame included (known before the window is shown),
    // at the fractions of the show's rectangle; false without one.
    static bool PlaceOuterRect(
        QWidget *window, const QRect &show, double top, double left, double height, double width);
    void CentreFormOnPowerPoint(QWidget *form, bool show);
    bool WindowExists(const QString &pattern);
    // A top-level window of this program bears one of the names (empty names match none).
    static bool IsFormLoaded(
        const QString &a, const QString &b = {}, const QString &c = {}, const QString &d = {});
    void ParkMouseCursor();

    // ---- the controller ----
    forms::comms *link() const { return m_comms; }
    // Loads the link form once (it opens the conversation, starting the controller if needed).
    void LoadComms();
    void SendCommandtoController(const QString &command);
    // Whether incoming vote data is acknowledged now: a reshow on the screen in display mode and
    // no previous-results chooser up.
    bool AcknowledgesVoteData() const;
    // A reshow a set-up form started (the quick chooser's Go) is on the screen from now on.
    void markDisplayStarted() { m_displayStarted = true; }

    // The display windows of the running reshow and the chart set-up windows.
    QList<QPointer<FormTChartDisplay>> ChartWindows;
    QList<QPointer<FormTChartSetup>> ChartSetupWindows;
    // The set-up form in use (VoteSetup, Wizard or Peek_Chart) and the two set-up forms.
    QPointer<QWidget> ActiveSetupForm;
    QPointer<QWidget> VoteSetupForm;
    QPointer<QWidget> WizardForm;

    // ---- what the program is wired to (tests replace them) ----
    // Ends the process; never returns in the program.
    std::function<void(int)> exitProgram;
    // The modes the start routine hands over to.
    std::function<void(Zazude &)> runDisplay;
    std::function<void(Zazude &)> openSetup;
    std::function<void(Zazude &)> openWizard;
    std::function<void(Zazude &)> openPeekChart;
    // How long a controller started here is waited for.
    int controllerWaitMs = 20000;

private:
    void startUpFailed(qint32 code, const QString &description);
    bool startController();
    void closeEarlierInstance();
    bool chainpollRunning() const;
    QString installFile(const QString &name) const;

    ZazudeState m_state;
    std::unique_ptr<forms::PowerPointWindows> m_windows;
    QPointer<forms::comms> m_comms;
    std::unique_ptr<forms::ProgramInstance> m_instance;
    bool m_ending = false;
    bool m_statusWritten = false;
    bool m_finished = false;
    bool m_displayStarted = false;
    bool m_earlierInstance = false;
};

}  // namespace tallix::zazude
