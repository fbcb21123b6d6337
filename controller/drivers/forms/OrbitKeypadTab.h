#pragma once

// The "Keypad Config" tab of the OrbitKey advanced settings: one keypad's configuration read
// back by serial number or alias, the multi-channel scan and the battery tests.

#include "controller/drivers/forms/WidgetFormControls.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallix::controller::drivers {

// The tab's controls, by the names the window gives them.
struct OrbitKeypadControls
{
    QGroupBox *fra_Config3 = nullptr;  // individual keypad
    QGroupBox *fra_Config4 = nullptr;  // retrieve
    QGroupBox *fra_Config5 = nullptr;  // batteries
    QGroupBox *fra_Config8 = nullptr;  // channel scan
    QLabel *lbl_KpadVersion[2] = {};
    QLabel *lbl_KpadHID = nullptr;
    QLabel *lbl_KpadSID = nullptr;
    QLabel *lbl_KpadRadioChannel = nullptr;
    QLabel *lbl_KpadSessionID = nullptr;
    QLabel *lbl_KpadGroupID = nullptr;
    QLabel *lbl_KpadBatteryLevel = nullptr;
    QLineEdit *txt_HID = nullptr;
    QLineEdit *txt_SID = nullptr;
    QPushButton *cmd_RetrieveKpadConfig[2] = {};
    QLineEdit *txt_ScanChannel[2] = {};
    QPushButton *cmd_MultiChannelScan = nullptr;
    QPushButton *cmd_RetrieveAllBatteryLevels = nullptr;
    QPushButton *cmd_SetKpadBatteryCounter = nullptr;
};

class OrbitKeypadTab
    : public QWidget
    , public OrbitKeypadControls
{
    Q_OBJECT
public:
    // The controls are registered in `controls`; the captions are those of the scan and battery
    // buttons at rest.
    OrbitKeypadTab(WidgetFormControls &controls, const QString &scanCaption, const QString &batteriesCaption);

    // The keypad's configuration cleared.
    void clearKeypad();
};

}  // namespace tallix::controller::drivers
