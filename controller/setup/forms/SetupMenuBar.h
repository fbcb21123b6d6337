#pragma once

// The menus of Keypad Setup: the OrbitKey menu (its advanced items hidden until asked for, and
// the presenter keypad) and the tools menu, with the pop-up menu that removes a missing base.

#include <QMenuBar>

class QAction;
class QMenu;

namespace tallix::controller::setup {

// The menus' items, by the names the dialog gives them.
struct SetupMenuControls
{
    QMenu *mnuOptions = nullptr;
    QAction *mnuOrbitkeyProgram = nullptr;
    QAction *mnuOrbitkeySettings = nullptr;
    QAction *space1 = nullptr;
    QAction *mnu_ControlKpad = nullptr;
    QMenu *menuTools = nullptr;
    QAction *menuDeviceManager = nullptr;
    QMenu *m_removeMenu = nullptr;
    QAction *mnu_ORBITKEYRemove = nullptr;
};

class SetupMenuBar
    : public QMenuBar
    , public SetupMenuControls
{
    Q_OBJECT
public:
    explicit SetupMenuBar(QWidget *parent = nullptr);

    // The advanced items (keypad programming and settings) shown or hidden.
    void showAdvanced(bool shown);
    bool advancedShown() const;
    void enableItems(bool enabled);
};

}  // namespace tallix::controller::setup
