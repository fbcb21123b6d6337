// The menus of Keypad Setup.
#include "controller/setup/forms/SetupMenuBar.h"

#include "controller/setup/forms/SetupWidgets.h"

#include <QAction>
#include <QMenu>

namespace tallix::controller::setup {

// Builds the options and tools menus plus a detached pop-up menu, and switches their items on
// request. The two advanced items and their separator are shown or hidden together, which lets
// advancedShown() answer from a single one of them. The constructor hides them through
// showAdvanced(false) once all three exist, since that call uses their pointers.
SetupMenuBar::SetupMenuBar(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar"));
    mnuOptions = named(addMenu(QStringLiteral("Orbit&Key Menu")), "mnuOptions");
    mnuOrbitkeyProgram
        = named(mnuOptions->addAction(QStringLiteral("&Programme Keypad")), "mnuOrbitkeyProgram");
    mnuOrbitkeySettings
        = named(mnuOptions->addAction(QStringLiteral("&Advanced Settings")), "mnuOrbitkeySettings");
    space1 = named(mnuOptions->addSeparator(), "space1");
    mnu_ControlKpad
        = named(mnuOptions->addAction(QStringLiteral("Enable Presenter Keypad")), "mnu_ControlKpad");
    mnu_ControlKpad->setCheckable(true);
    showAdvanced(false);
    menuTools = named(addMenu(QStringLiteral("Too&ls")), "menuTools");
    menuDeviceManager
        = named(menuTools->addAction(QStringLiteral("Launch &Device Manager")), "menuDeviceManager");
    menuDeviceManager->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    // The pop-up belongs to the parent, not to the bar, and is added to no menu here, so it
    // appears where the dialog calls popup() on it.
    m_removeMenu = named(new QMenu(QStringLiteral("RemoveORBITKEY"), parent), "mnu_ORBITKEYRemoveMenu");
    mnu_ORBITKEYRemove = named(m_removeMenu->addAction(QStringLiteral("Remove")), "mnu_ORBITKEYRemove");
}

void SetupMenuBar::showAdvanced(bool shown)
{
    mnuOrbitkeyProgram->setVisible(shown);
    mnuOrbitkeySettings->setVisible(shown);
    space1->setVisible(shown);
}

bool SetupMenuBar::advancedShown() const
{
    return mnuOrbitkeyProgram->isVisible();
}

void SetupMenuBar::enableItems(bool enabled)
{
    for (QAction *a : {mnuOrbitkeyProgram, mnuOrbitkeySettings, mnu_ControlKpad, menuDeviceManager})
        a->setEnabled(enabled);
}

}  // namespace tallix::controller::setup
