/*
 * Runs the real controller form with simulated receivers and checks the ways into its setup
 * windows: tray menu, INIT command, setup balloon and SHOWDEBUG. The fixture puts a driver bank
 * over the simulators into the form and searches for one base, number 101. Commands are queued by
 * the server and carried out by its ticks, so tests pump those before looking for a window.
 * Windows are found by object name among the application's top-level widgets, which is why
 * leftovers are closed after each test.
 */
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/OrbitKeyV1Interface.h"
#include "controller/drivers/OrbitKeyV3Control.h"
#include "controller/drivers/OrbitKeyV4Control.h"
#include "controller/drivers/PrsControl.h"
#include "controller/receivers/DriverBank.h"
#include "controller/setup/forms/KeypadSetupWiring.h"
#include "controller/setup/forms/frmInit.h"
#include "controller/tallix_controller.h"
#include "platform/system/Wait.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

using receivers::DriverBank;
using receivers::ReceiverParts;

// The controller's form with the receivers' bank on the makers' stand-ins, and one base of
// the maker's newest kind set up; INIT opens Keypad Setup as in padhost.
class SetupWindows : public ::testing::Test
{
protected:
    SetupWindows()
    {
        setup::installKeypadSetup();
        // The simulated base must exist before searchBases runs at the end of the constructor, and
        // its number has to match the port number in the settings.
        newestBases.addBase(101);
        ReceiverParts parts;
        parts.prsReceivers = &prsReceivers;
        parts.greyBases = &greyBases;
        parts.blackBases = &blackBases;
        parts.newestBases = &newestBases;
        parts.orbitKey = &orbitKey;
        // Reports no serial port as present, so the result does not depend on the machine's
        // hardware.
        parts.portExists = [](qint32) {
            return false;
        };
        auto bank = std::make_unique<DriverBank>(form.core(), parts);
        // The plain pointer is taken before ownership moves into the form, because the unique_ptr
        // is empty afterwards. It stays valid as long as the form keeps this bank.
        m_bank = bank.get();
        form.setReceiverBank(std::move(bank));
        PortSettings &p = form.core().state().ports;
        // Starting from the default record drops any settings the form already holds, so the
        // single base below is the whole setup.
        p = PortSettings::defaultRecord(0);
        p.baseType[0] = QStringLiteral("ORBITKEY BASE V3");
        p.portNumber[0] = 101;
        p.portCount = 1;
        m_bank->searchBases();
    }
    // The form is left out because it is a member and is destroyed after this body. Pumping events
    // lets the closed windows finish while the form and the simulators still exist.
    ~SetupWindows() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &form)
                w->close();
        pumpFor(50);
    }

    // Hidden windows count as absent, so a null result can mean either not created or not shown.
    static QWidget *window(const char *name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    }
    // Finds hidden items too, which lets a test keep the action and check its visibility after the
    // menu is prepared again.
    QAction *trayItem(const char *name)
    {
        for (QAction *a : form.tray().TaskMenu()->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    void send(const QString &command)
    {
        form.core().server().execute(command);
        runQueuedCommands();
    }
    // Stops as soon as the server has switched its timer off. The limit of 20 ticks keeps a timer
    // that stays on from hanging the test.
    void runQueuedCommands()
    {
        for (int tick = 0; tick < 20 && form.core().state().executeTimer.isEnabled(); ++tick)
            form.core().server().executeTick();
    }
    // Keypad Setup once its load has ended.
    setup::frmInit *loadedSetup()
    {
        setup::frmInit *dialog = nullptr;
        waitUntil(
            [&] {
                dialog = qobject_cast<setup::frmInit *>(window("frmInit"));
                return dialog && dialog->isEnabled() && !dialog->setupLoading();
            },
            30000);
        // After a timeout the pointer may still name a dialog that is disabled, so the state is
        // checked again and such a dialog is returned as null.
        return dialog && dialog->isEnabled() ? dialog : nullptr;
    }
    // Unlike window(), this counts hidden dialogs as well, so a second Keypad Setup cannot go
    // unnoticed because it is not visible.
    static int openSetups()
    {
        int open = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            open += w->objectName() == QLatin1String("frmInit") ? 1 : 0;
        return open;
    }

    // The makers' stand-ins outlive the form, whose drivers hold their controls.
    drivers::PrsSimulator prsReceivers;
    drivers::OrbitKeyV1Simulator greyBases;
    drivers::OrbitKeyV3Simulator blackBases;
    drivers::OrbitKeyV4Simulator newestBases;
    drivers::OrbitKeyShared orbitKey;
    tallix_controller form;
    DriverBank *m_bank = nullptr;
};

TEST_F(SetupWindows, TheTrayMenuOpensTheMakersWindowsWhileTheirBasesAreSetUp)
{
    // Preparing the menu sets which items are visible. It is closed at once, since the actions are
    // triggered directly.
    form.tray().DoTaskMenu();
    form.tray().TaskMenu()->close();
    QAction *settings = trayItem("TaskOrbitKeySettings");
    QAction *programme = trayItem("TaskProgrammeKeypads");
    ASSERT_TRUE(settings && programme);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(programme->isVisible());

    settings->trigger();
    QWidget *advanced = window("frmORBITKEYsetup");
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(advanced->windowTitle(), QStringLiteral("OrbitKey Advanced Settings"));
    advanced->close();
    pumpFor(50);

    programme->trigger();
    QWidget *programming = window("frmSetAlias");
    ASSERT_NE(programming, nullptr);
    EXPECT_EQ(programming->windowTitle(), QStringLiteral("Programme Keypads"));
    programming->close();
    pumpFor(50);

    // Without such a base the items are not offered.
    form.core().state().ports.baseType[0] = QStringLiteral("FWSR");
    form.tray().DoTaskMenu();
    form.tray().TaskMenu()->close();
    EXPECT_FALSE(settings->isVisible());
    EXPECT_FALSE(programme->isVisible());
}

TEST_F(SetupWindows, InitOpensKeypadSetupWhoseMenuOpensTheAdvancedSettings)
{
    // Set before INIT so that the dialog finds the option already on when it loads.
    form.core().state().options.advancedMenu = true;
    send(QStringLiteral("INIT"));
    setup::frmInit *setup = loadedSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("Keypad Setup"));
    EXPECT_TRUE(orbitKey.frmInitLoaded);
    EXPECT_EQ(form.keypadSetup(), static_cast<KeypadSetupView *>(setup));
    send(QStringLiteral("init"));  // a second one brings the same dialog forward
    pumpFor(50);
    EXPECT_EQ(openSetups(), 1);

    // The maker's items follow the advanced-menu option.
    ASSERT_TRUE(setup->mnuOrbitkeySettings->isVisible());
    ASSERT_TRUE(setup->mnuOrbitkeyProgram->isVisible());
    setup->mnuOrbitkeySettings->trigger();
    ASSERT_NE(window("frmORBITKEYsetup"), nullptr);
    EXPECT_FALSE(setup->isVisible());  // it waits hidden until the settings window closes
}

TEST_F(SetupWindows, TheSetupBalloonOpensKeypadSetupOnce)
{
    form.tray().balloonUserClick();
    runQueuedCommands();
    setup::frmInit *setup = loadedSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(form.keypadSetup(), static_cast<KeypadSetupView *>(setup));
    // The second click queues its command like the first, and must end at the dialog that is
    // already open.
    form.tray().balloonUserClick();
    runQueuedCommands();
    pumpFor(50);
    EXPECT_EQ(openSetups(), 1);

    // Closed, it is no longer the dialog the receivers report to.
    setup->cmdCancel_Click();
    // The dialog is deleted through a deferred event, so each poll delivers those events. The form
    // must then hold no pointer to it, or receivers would report to a destroyed dialog.
    EXPECT_TRUE(waitUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return form.keypadSetup() == nullptr;
        },
        30000));
    EXPECT_EQ(openSetups(), 0);
    EXPECT_FALSE(orbitKey.frmInitLoaded);
}

TEST_F(SetupWindows, ReopeningTheReceiversShowsItsProgressOnKeypadSetup)
{
    send(QStringLiteral("INIT"));
    setup::frmInit *setup = loadedSetup();
    ASSERT_NE(setup, nullptr);
    // The watch ends with the test, before the dialog closes.
    QObject watch;
    QStringList texts;
    // Using watch as the context object disconnects the lambda when watch is destroyed, so it
    // cannot run later on local variables that are gone.
    QObject::connect(setup->status_Bar, &QStatusBar::messageChanged, &watch, [&texts](const QString &text) {
        texts << text;
    });
    int barMaximum = 0;
    bool barShown = false;
    bool dialogEnabled = true;
    // The state has to be sampled while ports are opening, because it is restored before
    // openBasePorts returns. barShown stays true after one visible sample, and dialogEnabled stays
    // false after one disabled sample.
    QObject::connect(setup->prg_OpeningPorts, &QProgressBar::valueChanged, &watch, [&](int) {
        barMaximum = setup->prg_OpeningPorts->maximum();
        barShown = barShown || setup->prg_OpeningPorts->isVisible();
        dialogEnabled = dialogEnabled && setup->isEnabled();
    });

    EXPECT_TRUE(m_bank->openBasePorts());
    EXPECT_TRUE(texts.contains(QStringLiteral("Connecting to Base 101")));
    EXPECT_EQ(barMaximum, 2);  // two steps for the one record
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(dialogEnabled);
    // Afterwards the dialog takes input again and the bar and text are gone.
    EXPECT_TRUE(setup->isEnabled());
    EXPECT_TRUE(setup->cmdOk->isEnabled());
    EXPECT_FALSE(setup->prg_OpeningPorts->isVisible());
    EXPECT_TRUE(setup->status_Bar->currentMessage().isEmpty());
}

// The fixture has one record, on port 101, so the view's title must name that base.
TEST_F(SetupWindows, ShowDebugOpensTheDebugViewOfEachMakersRecord)
{
    send(QStringLiteral("SHOWDEBUG"));
    QWidget *view = window("MakerDebugView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("OrbitKey Base Debug - Base 101"));
}

}  // namespace
}  // namespace tallix::controller
