/*
 * Starts the slide host from its command line, connects its parts and shuts it down.
 * parseCommandLine fills Options, start() builds the host, then the add-in, automation and server
 * on top of it, and the windows once the server listens. The parts reach each other through
 * callbacks set in start(). quit() is the common way out for the main window, the automation
 * client and the destructor.
 */
#include "slidehost/SlideHostApp.h"

#include "platform/dde/DdeClient.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "slidehost/DeskAdapter.h"
#include "slidehost/Recovery.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace tallix::slidehost {

namespace {

// Written into the install folder when slidehost ends, as the add-in does when PowerPoint closes.
const QString kClosedMarker = QStringLiteral("pptClosed");
constexpr int kControllerStartMs = 20000;

// Executes a command in the controller's conversation; the controller is started when it does
// not answer.
bool controllerCommand(const QString &command)
{
    // Each attempt makes its own client, so a failed one leaves no state behind for the next.
    const auto send = [&] {
        dde::DdeClient client;
        client.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        client.setLinkItem(QStringLiteral("txt_data"));
        if (client.setLinkMode(dde::LinkMode::Manual) != dde::DdeError::None)
            return false;
        const bool sent = client.linkExecute(command) == dde::DdeError::None;
        client.setLinkMode(dde::LinkMode::None);
        return sent;
    };
    if (send())
        return true;
    if (!startProgram(QStringLiteral("c:\\tallix\\padhost.exe")))
        return false;
    // The command itself serves as the test of readiness: send is repeated until it succeeds once
    // or 20000 ms have passed.
    return waitUntil(send, kControllerStartMs, 100);
}

}  // namespace

// Index 0 is the program name. Parsing stops at the first problem and leaves its text in error,
// which start() checks before it uses the other options.
Options parseCommandLine(const QStringList &arguments)
{
    Options o;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i);
        if (a == QLatin1String("--show")) {
            o.show = true;
            bool ok = false;
            // The slide number is optional, so the next argument is taken only if it is a number:
            // "--show 3 deck" starts at slide 3, while "--show deck" leaves "deck" to be read as
            // the presentation.
            if (i + 1 < arguments.size()) {
                const int n = arguments.at(i + 1).toInt(&ok);
                if (ok) {
                    o.showSlide = n;
                    ++i;
                }
            }
        } else if (a == QLatin1String("--geometry")) {
            const QStringList parts
                = i + 1 < arguments.size() ? arguments.at(++i).split(QLatin1Char(',')) : QStringList();
            bool ok = parts.size() == 4;
            int v[4] = {};
            // The loop ends at the first part that is no number; otherwise the next toInt would
            // set ok to true again. Negative x and y are accepted, but width and height must be
            // above 0.
            for (int k = 0; ok && k < 4; ++k)
                v[k] = parts.at(k).trimmed().toInt(&ok);
            if (!ok || v[2] <= 0 || v[3] <= 0) {
                o.error = QStringLiteral("--geometry needs x,y,width,height");
                return o;
            }
            o.geometry = QRect(v[0], v[1], v[2], v[3]);
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("unknown option %1").arg(a);
            return o;
        } else if (o.presentation.isEmpty()) {
            o.presentation = a;
        } else {
            o.error = QStringLiteral("more than one presentation given");
            return o;
        }
    }
    return o;
}

SlideHostApp::SlideHostApp() = default;

SlideHostApp::~SlideHostApp()
{
    quit();
}

// A returned value is the exit code: 2 for bad arguments, 1 when the endpoint cannot be served.
// nullopt means that the event loop should run.
std::optional<int> SlideHostApp::start(const Options &options)
{
    if (!options.error.isEmpty()) {
        std::fprintf(stderr,
            "slidehost: %s\nusage: slidehost [presentation folder or file] [--show [slide]] "
            "[--geometry x,y,w,h]\n",
            qPrintable(options.error));
        return 2;
    }
    m_host = std::make_unique<Host>(tallix::installFolder());
    m_addIn = std::make_unique<AddIn>(*m_host);
    m_automation = std::make_unique<Automation>(*m_host, *m_addIn);
    m_server = std::make_unique<AutomationServer>(*m_host, *m_automation);
    // A marker left by an earlier run would tell the suite that we are gone; it goes before
    // anyone can attach and look.
    QFile::remove(m_host->installFolder() + kClosedMarker);
    // One instance per user: the endpoint is the lock.
    if (!m_server->listen()) {
        if (tallix::runtimeFolder().isEmpty())
            std::fprintf(stderr, "slidehost: cannot serve (%s)\n", qPrintable(tallix::runtimeFolderError()));
        else
            std::fprintf(stderr, "slidehost: already running (%s)\n", qPrintable(m_server->errorString()));
        return 1;
    }

    m_main = std::make_unique<MainWindow>(*m_host, *m_addIn);
    m_show = std::make_unique<SlideShowWindow>(*m_host);
    m_addIn->startProgram = &startProgram;
    m_addIn->controllerCommand = &controllerCommand;
    m_addIn->askYesNo = [this](const QString &text, const QString &title) {
        // A counter and not a flag, so that a question asked during another takes it from 1 to 2
        // and back to 1, and the outer one still counts.
        ++m_host->modalDepth;
        const bool yes = askYesNo(text, title);
        --m_host->modalDepth;
        return yes;
    };
    m_show->startProgram = &startProgram;
    m_show->keyPublished = &publishKey;
    m_automation->onActivate = [this] {
        QWidget *w = m_host->show().running ? static_cast<QWidget *>(m_show.get()) : m_main.get();
        w->raise();
        w->activateWindow();
    };
    m_automation->onQuit = [this] {
        quit();
    };
    m_automation->mainWindowRect = [this] {
        return m_main->frameGeometry();
    };
    m_automation->showWindowRect = [this] {
        return m_show->geometry();
    };
    connect(m_main.get(), &MainWindow::quitRequested, this, &SlideHostApp::quit);
    m_host->setShowGeometry(options.geometry);

    bool offerRecovery = false;
    if (!options.presentation.isEmpty()) {
        // A presentation that cannot be opened does not end the start: the message is shown and
        // the main window comes up without it.
        const LoadResult r = m_host->open(options.presentation);
        if (!r.ok)
            showMessage(r.error, QStringLiteral("Microsoft PowerPoint"));
        for (const QString &w : r.warnings)
            std::fprintf(stderr, "slidehost: %s\n", qPrintable(w));
        offerRecovery = r.ok;
    }
    m_main->show();
    m_main->refresh();
    // Joined from the running event loop: a slow registry must not hold up start-up or quitting.
    QTimer::singleShot(0, this, &joinDesk);
    // Asked once the desk knows our windows (the question is one of them).
    if (offerRecovery)
        QTimer::singleShot(0, this, [this] { m_main->offerRecovery(m_host->active()); });
    if (options.show && m_host->active())
        m_host->startShow(m_host->active()->uid, options.showSlide);
    return std::nullopt;
}

void SlideHostApp::quit()
{
    // The first call does the work and later ones return here. There is no host when start()
    // turned down the arguments.
    if (m_quitting || !m_host)
        return;
    // Set before the steps below, so that one of them leading back into quit() does not repeat
    // them.
    m_quitting = true;
    // Ended without the presenter (a signal, the automation client): nothing is saved over the
    // presentations, and their changes are kept aside.
    writeRecoveryCopies(*m_host);
    m_host->endShow();
    if (m_show)
        m_show->hide();
    if (m_main)
        m_main->hide();
    // Comes after the recovery copies, so whoever sees the marker finds the attempt to write them
    // finished. The file is empty; its presence is the message.
    QFile marker(m_host->installFolder() + kClosedMarker);
    if (marker.open(QIODevice::WriteOnly))
        marker.close();
    // Queued because exit() has no effect before the event loop runs; a quit during start-up is
    // thus carried out once the loop begins.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace tallix::slidehost
