#pragma once

// The question wizard as the presenter meets it: `Columns WIZARD` started as the add-in starts
// it, beside slidehost on a copy of the sample presentation and the controller with its
// simulated receiver; keys and clicks reach the wizard through the desk.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/forms/tests/ColumnsProcessFixture.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/forms/common_save.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/desk/SendKeys.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/DeskTwin.h"
#include "testing/DeskWindow.h"
#include "testing/TestEnv.h"
#include "vote/tests/SimulatedReceiver.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tallix::columns::wizard::testing {

// The keypads of the controller's simulated receiver.
inline constexpr int kKeypads = 20;

// A wizard of this build over the same presentation and install folder as the one the Columns
// process opens, loaded and shown as Columns shows it. Each key and click goes to it first and
// then, the same, to the process's wizard: what it does shows where the focus stands in the
// process, which the desk does not tell. Nothing it does is saved.
class WizardTwin
{
public:
    WizardTwin(const QString &presentationFolder, qint64 processWindow)
        : m_handle(processWindow)
        , m_folderBefore(QDir::currentPath())
    {
        m_state.InstallFolder = tallix::installFolder();
        m_state.PresentationFolder = presentationFolder;
        m_state.DialogFolder = presentationFolder;
        // The screen's twips, as the start routine reads them: the layout is the process's.
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            m_state.ScreenTwipsPerPixelX = qMax(1, qRound(1440.0 / screen->logicalDotsPerInchX()));
            m_state.ScreenTwipsPerPixelY = qMax(1, qRound(1440.0 / screen->logicalDotsPerInchY()));
        }
        SetNewVoteDefaults(m_state.VoteDefinition);
        Wizard::Links links;
        links.sendCommand = [](const QString &) {
        };
        links.releaseAndEnd = [] {
        };
        m_wizard = std::make_unique<Wizard>(m_state, links);
        m_loaded = m_wizard->Form_Load();
        m_wizard->show();
        QCoreApplication::processEvents();
        m_wizard->raise();
        m_wizard->activateWindow();
        waitUntil([this] { return m_wizard->isActiveWindow(); }, 5000, 10);
    }
    // Loading made the presentation folder current.
    ~WizardTwin() { QDir::setCurrent(m_folderBefore); }

    // Loaded and active: its focus moves and its boxes lose the focus as the process's do.
    bool ready() const { return m_loaded && m_wizard->isActiveWindow(); }
    Wizard &copy() const { return *m_wizard; }
    QWidget *control(const QString &name, int index = -1) const
    {
        return m_wizard->find<QWidget>(name, index);
    }

    // Keys to both wizards; false when the process's wizard did not take them.
    bool press(const QString &keys) { return tallix::testing::pressBoth(m_wizard.get(), m_handle, keys); }

    // Tab until the control has the focus. The question box takes Tab as text, so the keys may
    // not pass through it. False when the keys cannot reach the control.
    bool focus(const QString &name, int index = -1)
    {
        return tallix::testing::tabToBoth(m_wizard.get(), m_handle, control(name, index));
    }

    // A left click in the middle of the control, as the desk gives it (it moves no focus).
    bool click(const QString &name, int index = -1)
    {
        return tallix::testing::clickBoth(m_wizard.get(), m_handle, control(name, index));
    }

private:
    qint64 m_handle;
    QString m_folderBefore;
    ColumnsState m_state;
    std::unique_ptr<Wizard> m_wizard;
    bool m_loaded = false;
};

// The keys that take the save form's focus from its name box to "Save As Flashpoll Rapid
// Template", found on a form of this build set up as the wizard's save sets it up; empty when
// none do.
inline QString keysFromNameToRapidTemplate(const QString &folder)
{
    forms::common_save form;
    form.setPattern(QStringLiteral("*.tlx"));
    form.setFolder(folder);
    form.setProposedName(QStringLiteral("untitled"));
    form.chk_SaveARapidFlashpoll()->setVisible(true);
    form.show();
    form.activateWindow();
    waitUntil([&] { return form.isActiveWindow(); }, 5000, 10);
    if (form.focusWidget() != form.txt_filename())
        return QString();
    QString keys;
    const auto back = desk::parseSendKeys(QStringLiteral("+{TAB}"));
    for (int n = 0; form.focusWidget() != form.chk_SaveARapidFlashpoll() && n < 10; ++n) {
        keys += QStringLiteral("+{TAB}");
        desk::deliverKeys(&form, *back);
        QCoreApplication::processEvents();
    }
    return form.focusWidget() == form.chk_SaveARapidFlashpoll() ? keys : QString();
}

using tallix::testing::programsOfThisInstall;

// slidehost on the sample presentation and the controller, as for the vote editor; the
// controller serves keypads 1 to kKeypads through its simulated receiver, and slidehost's
// questions are windows on the desk, so that the test answers them.
class WizardProcess : public columns::testing::ColumnsProcess
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vote::testing::writeSimulatedReceiver(kKeypads));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        m_slidehost.setProcessEnvironment(environment);
        ColumnsProcess::SetUp();
    }

    QString path(const QString &name) const { return m_talk.path() + QLatin1Char('/') + name; }

    // Starts the wizard as the add-in's "Add a Voting Slide..." does; its window once shown.
    std::optional<desk::WindowInfo> startWizard()
    {
        const desk::StartResult started
            = desk::startProgram(QStringLiteral("c:\\tallix\\Columns.exe WIZARD"));
        if (!started.ok)
            return std::nullopt;
        m_columnsPid = started.pid;
        std::optional<desk::WindowInfo> wizard;
        waitUntil(
            [&] {
                wizard
                    = columns::testing::windowOf(QStringLiteral("Columns"), QStringLiteral("tallix Wizard"));
                return wizard.has_value();
            },
            30000,
            50);
        return wizard;
    }

    // "&Save && Go" in the wizard; its "Save As..." window once shown.
    static std::optional<desk::WindowInfo> saveAndGo(const desk::WindowInfo &wizard)
    {
        if (!desk::sendKeys(wizard.handle, QStringLiteral("%s")))
            return std::nullopt;
        std::optional<desk::WindowInfo> saveForm;
        waitUntil(
            [&] {
                saveForm = columns::testing::windowOf(QStringLiteral("Columns"), QStringLiteral("Save As..."));
                return saveForm.has_value();
            },
            20000,
            50);
        return saveForm;
    }

    // A visible window of slidehost with the title: its message boxes are titled by the add-in.
    static std::optional<desk::WindowInfo> slidehostWindow(const QString &title)
    {
        return tallix::testing::shownWindowOf(QStringLiteral("slidehost"), title);
    }
};

}  // namespace tallix::columns::wizard::testing
