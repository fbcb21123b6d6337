/*
 * Hosts the wizard and turns its signals into showing, hiding, closing and quitting. The
 * constructor only builds and connects; Form_Load then fills the shared state and either starts an
 * automatic run hidden or shows the window. The flag m_ended keeps the ways out from calling quit
 * twice.
 */
#include "update/forms/frmUPDATE.h"

#include "common/Prompt.h"
#include "common/forms/ScreenFit.h"
#include "update/UpdateStartup.h"
#include "update/forms/vcUPDATECTL.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace tallix::update {

frmUPDATE::frmUPDATE(QString installFolder, QString commandLine, std::function<void(int)> quit,
    std::optional<QSslConfiguration> tls, QWidget *parent)
    : QWidget(parent)
    , m_installFolder(std::move(installFolder))
    , m_quit(std::move(quit))
{
    setObjectName(QStringLiteral("frmUPDATE"));
    setWindowTitle(QLatin1String(kUpdaterTitle));
    m_state.CommandLine = std::move(commandLine);
    auto *layout = new QVBoxLayout(this);
    vcUPDATECTL1 = new vcUPDATECTL(m_state, std::move(tls), this);
    vcUPDATECTL1->setObjectName(QStringLiteral("vcUPDATECTL1"));
    layout->addWidget(vcUPDATECTL1);
    connect(vcUPDATECTL1, &vcUPDATECTL::CloseRequest, this, &frmUPDATE::vcUPDATECTL1_CloseRequest);
    connect(vcUPDATECTL1, &vcUPDATECTL::closeHost, this, [this] { close(); });
    connect(vcUPDATECTL1, &vcUPDATECTL::endProgram, this, [this] {
        // Set before anything else, so that a later close event does not quit again. The window is
        // only hidden and the AutoUpdate folder is not cleaned on this way out.
        m_ended = true;
        vcUPDATECTL1->abortDownload();
        hide();
        if (m_quit)
            m_quit(0);
    });
    connect(vcUPDATECTL1, &vcUPDATECTL::showHost, this, [this] {
        show();
        forms::fitOnScreen(this);
    });
}

frmUPDATE::~frmUPDATE() = default;

bool frmUPDATE::Form_Load()
{
    if (prepareUpdater(m_state, m_installFolder, m_state.CommandLine) == StartupOutcome::NoVersion) {
        prompt().msgBox(QStringLiteral("Unable to retrieve current version of tallix\n\nLoad PowerPoint and try again"),
            Msg::Exclamation, QStringLiteral("tallix Update"));
        m_ended = true;
        if (m_quit)
            m_quit(1);
        return false;
    }
    vcUPDATECTL1->setConfigFileURL(m_state.settings.ConfigFileURL);
    // The text names the archive in BaseFolder, so it can be set only after prepareUpdater has
    // filled the state.
    if (m_state.LocalUpdate)
        vcUPDATECTL1->ManualWelcome();
    if (m_state.CommandLine == QLatin1String("AUTO")) {
        // The window stays hidden until the wizard emits showHost, which it does when updates are
        // found.
        hide();
        vcUPDATECTL1->Auto();
        return true;
    }
    show();
    forms::fitOnScreen(this);
    return true;
}

void frmUPDATE::vcUPDATECTL1_CloseRequest()
{
    if (m_ended)
        return;
    // close() below runs closeEvent at once; with the flag already set, that leaves the call of
    // quit to this method.
    m_ended = true;
    cleanUpAutoUpdateFolder(m_state.AutoUpdateFolder);
    close();
    if (m_quit)
        m_quit(0);
}

void frmUPDATE::closeEvent(QCloseEvent *event)
{
    // A download under way is abandoned: nothing of it arrives in a closed wizard.
    vcUPDATECTL1->abortDownload();
    event->accept();
    // True when the user closes the window or the wizard emits closeHost: the program ends without
    // the clean-up.
    if (!m_ended) {
        m_ended = true;
        if (m_quit)
            m_quit(0);
    }
}

}  // namespace tallix::update
