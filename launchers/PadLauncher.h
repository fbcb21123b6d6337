#pragma once

#include "launchers/LauncherWords.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace tallix::desk {
class SingleInstance;
}

namespace tallix::launchers {

class frmLoadController;
class LauncherLink;

// Waits of the launcher.
namespace launcher_timing {
inline constexpr int kSplashMs = 3000;  // the splash animation
inline constexpr int kControllerWaitMs = 10000;  // a started controller's window to appear
inline constexpr int kInstanceCloseMs = 2000;  // asking an earlier launcher to close
inline constexpr int kCloseRequestMs = 1000;  // one close request
}  // namespace launcher_timing

// padlauncher: makes sure the keypad controller runs and passes it at most one command word.
// Its application window bears the title "padlauncher" while it runs, so that starters wait for
// it; a second launcher closes the first.
class PadLauncher : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Done,  // the word acted on (or none given)
        NoPowerPoint,  // nothing runs to start the controller for: ended silently
        PadhostMissing,
        ControllerFailed,  // still missing after the retries
        Cancelled,  // Cancel on the failure prompt
        Closed,  // closed by a later launcher
    };

    explicit PadLauncher(QString installFolder, QObject *parent = nullptr);
    ~PadLauncher() override;

    // The start routine: the whole run for one command line.
    Outcome Main(const QString &commandLine);

    int retryCount() const { return m_retryCount; }
    QWidget *appWindow() const;
    frmLoadController *splash() const { return m_splash.get(); }
    int splashShown() const { return m_splashShown; }
    int controllerStarts() const { return m_controllerStarts; }
    const QStringList &commandsSent() const { return m_sent; }

    int splashMs = launcher_timing::kSplashMs;
    int controllerWaitMs = launcher_timing::kControllerWaitMs;

protected:
    // The outside world, replaced in tests.
    virtual bool controllerWindowExists();
    virtual bool powerPointRuns();
    virtual bool padhostInstalled();
    virtual bool startPadhost();
    // True when another launcher held the instance lock; it is then asked to close.
    virtual bool otherInstanceRuns();
    virtual void closeOtherInstance();
    virtual void closeAppWindows();
    virtual void sendCommand(const QString &command);
    virtual void showSplash();

private:
    QString padhostPath() const;
    bool waitForController();
    void pumpEvents(int turns);
    Outcome finish(Outcome outcome);

    QString m_installFolder;
    int m_retryCount = 0;
    bool m_closing = false;
    int m_splashShown = 0;
    int m_controllerStarts = 0;
    QStringList m_sent;
    std::unique_ptr<QWidget> m_appWindow;
    std::unique_ptr<frmLoadController> m_splash;
    std::unique_ptr<desk::SingleInstance> m_instance;
};

}  // namespace tallix::launchers
