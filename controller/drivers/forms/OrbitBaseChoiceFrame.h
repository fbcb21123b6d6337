#pragma once

// The "Available Base Stations" frame of the OrbitKey advanced settings: the list of bases to
// configure, the guidance, the keypad range the settings go to, and the Quit button.

#include "controller/drivers/forms/WidgetFormControls.h"

#include <QGroupBox>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallix::controller::drivers {

class OrbitBaseChoiceFrame : public QGroupBox
{
    Q_OBJECT
public:
    // Placed at `top` of the window.
    OrbitBaseChoiceFrame(WidgetFormControls &controls, int top, QWidget *parent);

    // Pixels the frame grows beyond its design so that the guidance fits the fonts in use.
    int extra() const { return m_extra; }

    QListWidget *lst_ORBITKEYComPorts = nullptr;
    QLineEdit *txt_KpadApplyConfig[2] = {};
    QPushButton *cmd_Exit = nullptr;

private:
    int m_extra = 0;
};

}  // namespace tallix::controller::drivers
