#pragma once

// The OrbitKey options of Keypad Setup: the v2 scan mode, the detector and sentry standby and
// the v3 auto-off period, keypad beep and presenter keypad.

#include "controller/ControllerState.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace tallix::controller::setup {

// The box's controls, by the names the dialog gives them.
struct OrbitKeyOptionControls
{
    QGroupBox *fra_ORBITKEYv2 = nullptr;
    QGroupBox *fra_ORBITKEYv2v3 = nullptr;
    QGroupBox *fra_ORBITKEYv3 = nullptr;
    QRadioButton *opt_ScanMode[3] = {};
    QLabel *lbl_General[3] = {};
    QCheckBox *chk_Detector = nullptr;
    QCheckBox *chk_Sentry = nullptr;
    QLabel *lbl_DetectInfo = nullptr;
    QComboBox *combo_AutoOffPeriod = nullptr;
    QComboBox *combo_KeypadBeep = nullptr;
    QCheckBox *chk_PresenterKeypad = nullptr;
};

class OrbitKeyOptionsBox
    : public QGroupBox
    , public OrbitKeyOptionControls
{
    Q_OBJECT
public:
    explicit OrbitKeyOptionsBox(QWidget *parent = nullptr);

    // The controls of the receiver families the grid holds.
    void enableFor(bool v2, bool v3);
    // The auto-off period counts only in standby, and only while the v3 settings are enabled.
    void enableAutoOff(bool enabled);
    // The detector ticked or not: the note and the sentry follow it.
    void showDetector(bool ticked);
    // The scan mode, auto-off period, keypad beep and standby kind as chosen.
    void chosenOptions(ControllerOptions &options) const;
};

}  // namespace tallix::controller::setup
