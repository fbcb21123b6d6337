#pragma once

#include "slidehost/AddIn.h"
#include "slidehost/Automation.h"
#include "slidehost/AutomationServer.h"
#include "slidehost/Host.h"
#include "slidehost/MainWindow.h"
#include "slidehost/SlideShowWindow.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace tallix::slidehost {

// What the command line asks for.
struct Options
{
    QString presentation;  // folder or description file; "" for none
    bool show = false;
    int showSlide = 0;  // 1-based; 0 the first slide shown
    std::optional<QRect> geometry;  // of the slide-show window; none for full screen
    QString error;  // a malformed command line
};

// slidehost [presentation folder or file] [--show [slide]] [--geometry x,y,w,h]
Options parseCommandLine(const QStringList &arguments);

// The program: host state, add-in, automation server and windows wired together.
class SlideHostApp : public QObject
{
    Q_OBJECT
public:
    SlideHostApp();
    ~SlideHostApp() override;

    // Returns the exit code to end with at once, or nullopt to run.
    std::optional<int> start(const Options &options);
    Host &host() { return *m_host; }
    // Ends the show, hides the windows, writes pptClosed and leaves the event loop.
    void quit();

private:

    std::unique_ptr<Host> m_host;
    std::unique_ptr<AddIn> m_addIn;
    std::unique_ptr<Automation> m_automation;
    std::unique_ptr<AutomationServer> m_server;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<SlideShowWindow> m_show;
    bool m_quitting = false;
};

}  // namespace tallix::slidehost
