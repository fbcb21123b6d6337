#include "common/Wait.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/OrbitKeyV1Interface.h"
#include "controller/drivers/OrbitKeyV3Control.h"
#include "controller/drivers/OrbitKeyV4Control.h"
#include "controller/drivers/PrsControl.h"
#include "controller/receivers/DriverBank.h"
#include "controller/tallix_controller.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

using receivers::DriverBank;
using receivers::ReceiverParts;

// The controller's form with the receivers' bank on the makers' stand-ins, and one base of
// the maker's newest kind set up.
class SetupWindows : public ::testing::Test
{
protected:
    SetupWindows()
    {
        newestBases.addBase(101);
        ReceiverParts parts;
        parts.prsReceivers = &prsReceivers;
        parts.greyBases = &greyBases;
        parts.blackBases = &blackBases;
        parts.newestBases = &newestBases;
        parts.orbitKey = &orbitKey;
        parts.portExists = [](qint32) {
            return false;
        };
        auto bank = std::make_unique<DriverBank>(form.core(), parts);
        m_bank = bank.get();
        form.setReceiverBank(std::move(bank));
        PortSettings &p = form.core().state().ports;
        p = PortSettings::defaultRecord(0);
        p.baseType[0] = QStringLiteral("ORBITKEY BASE V3");
        p.portNumber[0] = 101;
        p.portCount = 1;
        m_bank->searchBases();
    }
    ~SetupWindows() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &form)
                w->close();
        pumpFor(50);
    }

    static QWidget *window(const char *name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    }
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
        for (int tick = 0; tick < 20 && form.core().state().executeTimer.isEnabled(); ++tick)
            form.core().server().executeTick();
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
    form.core().state().options.advancedMenu = true;
    send(QStringLiteral("INIT"));
    QWidget *setup = window("frmInit");
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("Keypad Setup"));
    EXPECT_TRUE(orbitKey.frmInitLoaded);
    EXPECT_EQ(form.keypadSetup(), m_bank->keypadSetupWindow());
    send(QStringLiteral("init"));  // a second one brings the same window forward
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        open += w->objectName() == QLatin1String("frmInit") ? 1 : 0;
    EXPECT_EQ(open, 1);

    auto *item = setup->findChild<QAction *>(QStringLiteral("mnuOrbitkeySettings"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(window("frmORBITKEYsetup"), nullptr);
    EXPECT_FALSE(setup->isVisible());  // it waits hidden until the settings window closes
}

TEST_F(SetupWindows, ShowDebugOpensTheDebugViewOfEachMakersRecord)
{
    send(QStringLiteral("SHOWDEBUG"));
    QWidget *view = window("MakerDebugView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("OrbitKey Base Debug - Base 101"));
}

}  // namespace
}  // namespace tallix::controller
