#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tallix::controller {

struct ControllerState;

// Which of the keypad maker's debug views a receiver record opens.
enum class MakerDebugView { GreyBase, BlackBaseV4, BlackBaseV3Form };

// The Keypad Setup dialog as the opening of the receivers drives it (only while it is loaded).
class KeypadSetupView
{
public:
    virtual ~KeypadSetupView() = default;
    // Hourglass, controls and form disabled, the opening bar shown with `steps` steps.
    virtual void beginOpening(int steps) = 0;
    virtual void setStatusText(const QString &text) = 0;
    // IncrementOpeningBar: waits `delaySeconds`, then one bar step.
    virtual void incrementOpeningBar(double delaySeconds) = 0;
    // Everything enabled again, the dialog redrawn from the settings, the bar hidden.
    virtual void endOpening() = 0;
};

// What the command logic asks of the program around it: PowerPoint, the add-in's macros,
// forms, the tray and the quit path. The defaults do nothing, so tests override only what
// they watch. No call may throw.
class ControllerHost
{
public:
    virtual ~ControllerHost() = default;

    // The quit path (TaskQuit_Click); QuitWithoutAsking is already set when it must not ask.
    virtual void quit() { }
    // Stops the PowerPoint watch timers before a quit forced by the "pptClosed" marker.
    virtual void stopPowerPointWatch() { }
    // Runs an add-in macro in the running PowerPoint; false when it could not be run.
    virtual bool runMacro(const QString &) { return false; }
    // The number of the slide on show; nothing when no slide show runs or it cannot be read.
    virtual std::optional<int> slideShowSlideNumber() { return std::nullopt; }
    virtual void runNextSlideMacro() { }
    virtual void runPreviousSlideMacro() { }
    // Opens the Keypad Setup form (once; a second call finds it open).
    virtual void loadKeypadSetup() { }
    // The folder of the presentation on show (where the vote records go); nothing when it
    // cannot be read.
    virtual std::optional<QString> presentationFolder() { return std::nullopt; }
    // Reloads the participant names table of the state.
    virtual void loadParticipantNames(ControllerState &) { }
    virtual void setHotKeys(bool) { }
    virtual void showMakerDebugView(int, MakerDebugView, const QString &) { }
    // ReadPortSettings: the receiver settings read again and the receivers opened again.
    virtual bool reloadReceivers() { return false; }
    // The keypad maker's advanced settings and keypad programming windows.
    virtual void showOrbitKeySettings() { }
    virtual void showProgrammeKeypads() { }
    virtual void showBalloon(int, const QString &, const QString &) { }
    virtual void releaseCursorClip() { }
    // A message box with an OK button.
    virtual void message(const QString &) { }
    // The tray icon animates while a vote runs.
    virtual void setVoteAnimation(bool) { }
    // The Keypad Test form shows and acknowledges the data item.
    virtual void showTestResponse() { }
    // ShowSetupMessage: a receiver problem told without stopping (a balloon or a modeless box).
    virtual void showSetupMessage(const QString &, const QString &, bool) { }
    // Balloons at the tray icon: whether the shell shows them, and a set-up message as one.
    virtual bool balloonTipsSupported() { return false; }
    virtual void showSetupBalloon(const QString &) { }
    // The Keypad Setup dialog while it is loaded, else nullptr.
    virtual KeypadSetupView *keypadSetup() { return nullptr; }
    // A modal message box with the error icon.
    virtual void errorMessage(const QString &, const QString &) { }
};

// Clocks read by the logic; tests replace them.
class ControllerClock
{
public:
    virtual ~ControllerClock() = default;
    virtual qint64 monotonicMs() const;
    virtual QDateTime now() const;
};

}  // namespace tallix::controller
