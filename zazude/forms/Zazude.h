#pragma once

#include "common/forms/PowerPointWindows.h"
#include "common/forms/comms.h"
#include "zazude/ZazudeState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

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
    void FinishZazude();
    void HideLastSlide();
    void ReturnToSlide(int slide);
    bool ending() const { return m_ending; }

    // ---- markers and the result word ----
    // Writes voteTerminated.txt once per process and clears the active markers.
    void WriteVoteStatus(const QString &word);
    void WriteZazudeActiveMarker();
    void ReadChartFadeSetting();
    // The slide the reshow belongs to, or -1.
    int GetCurrentSlideIndex();

    // ---- windows ----
    forms::PowerPointWindows &powerPointWindows() { return *m_windows; }
    void ResetWindowLists();
    void EnablePowerPointWindows(bool enable);
    void PlaceChartWindow(QWidget *window, double top, double left, double height, double width);
    void CentreFormOnPowerPoint(QWidget *form, bool show);
    bool WindowExists(const QString &pattern);
    void ParkMouseCursor();

    // ---- the controller ----
    forms::comms *link() const { return m_comms; }
    void SendCommandtoController(const QString &command);

    // The display windows of the running reshow and the chart set-up windows.
    QList<QPointer<FormTChartDisplay>> ChartWindows;
    QList<QPointer<FormTChartSetup>> ChartSetupWindows;
    // The set-up form in use (VoteSetup, Wizard or Peek_Chart) and the two set-up forms.
    QPointer<QWidget> ActiveSetupForm;
    QPointer<QWidget> VoteSetupForm;
    QPointer<QWidget> WizardForm;

private:
    ZazudeState m_state;
    std::unique_ptr<forms::PowerPointWindows> m_windows;
    QPointer<forms::comms> m_comms;
    bool m_ending = false;
    bool m_statusWritten = false;
};

}  // namespace tallix::zazude
