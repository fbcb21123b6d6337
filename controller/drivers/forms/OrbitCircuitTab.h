#pragma once

// The "Circuit Config" tab of the OrbitKey advanced settings: the base's current circuit
// configuration, the new one to apply, and the buttons that apply it to the keypads or the base.

#include "controller/drivers/forms/WidgetFormControls.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tallix::controller::drivers {

// The tab's controls, by the names the window gives them.
struct OrbitCircuitControls
{
    QGroupBox *fra_Config0 = nullptr;  // the whole circuit config
    QGroupBox *fra_Config1 = nullptr;  // current
    QGroupBox *fra_Config2 = nullptr;  // new
    QGroupBox *fra_Config6 = nullptr;  // keypads
    QGroupBox *fra_Config7 = nullptr;  // base station
    QLabel *lbl_MajorVersion = nullptr;
    QLabel *lbl_MinorVersion = nullptr;
    QLabel *lbl_RadioChannel = nullptr;
    QLabel *lbl_SessionID = nullptr;
    QLabel *lbl_GroupSize = nullptr;
    QLabel *lbl_ErrorBeep = nullptr;
    QLabel *lbl_DataRate = nullptr;
    QLineEdit *txt_RadioChannel = nullptr;
    QLineEdit *txt_SessionID = nullptr;
    QLineEdit *txt_GroupSize = nullptr;
    QCheckBox *chk_ErrorBeep = nullptr;
    QRadioButton *opt_DataRate[2] = {};
    QLineEdit *txt_KpadUniverseSize = nullptr;
    QPushButton *cmd_ApplyConfig[2] = {};
};

class OrbitCircuitTab
    : public QWidget
    , public OrbitCircuitControls
{
    Q_OBJECT
public:
    // The controls are registered in `controls`; `applyCaption` is the keypads' apply button's.
    OrbitCircuitTab(WidgetFormControls &controls, const QString &applyCaption);

    // The base's current configuration shown as being read.
    void showRetrieving();
    void clearCurrentConfig();
    void clearNewConfig();
    // The New Config boxes corrected when they lose focus.
    void correctRadioChannel();
    void correctSessionId();
    void correctGroupSize();

protected:
    // The New Config boxes take digits only, and correct themselves when they lose focus.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace tallix::controller::drivers
