// The OrbitKey options box of Keypad Setup.
#include "controller/setup/forms/OrbitKeyOptionsBox.h"

#include "controller/setup/forms/SetupWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::controller::setup {

// Builds three group boxes, one above the other in a grid layout: v2, shared standby, v3. The
// controls are children of their group box, so Qt deletes them with it and the pointers in the
// base struct own nothing.
OrbitKeyOptionsBox::OrbitKeyOptionsBox(QWidget *parent)
    : QGroupBox(QStringLiteral("OrbitKey Options"), parent)
{
    setObjectName(QStringLiteral("fra_OrbitkeyOptions"));
    auto *orbit = new QGridLayout(this);
    fra_ORBITKEYv2 = named(new QGroupBox(QStringLiteral("v2 Settings"), this), "fra_ORBITKEYv2");
    auto *v2 = new QHBoxLayout(fra_ORBITKEYv2);
    // The slots of lbl_General do not follow the layout: 1 is the scan mode, 2 the auto-off period
    // and 0 the beep. enableFor and enableAutoOff rely on these numbers.
    lbl_General[1] = named(new QLabel(QStringLiteral("Scan Mode:"), fra_ORBITKEYv2), "lbl_General");
    v2->addWidget(lbl_General[1]);
    const char *scanModes[] = {"A&uto", "By &Group", "By U&niverse"};
    for (int i = 0; i < 3; ++i) {
        opt_ScanMode[i]
            = named(new QRadioButton(QLatin1String(scanModes[i]), fra_ORBITKEYv2), "opt_ScanMode");
        // The three buttons share one object name; this property tells them apart.
        opt_ScanMode[i]->setProperty("index", i);
        v2->addWidget(opt_ScanMode[i]);
    }
    orbit->addWidget(fra_ORBITKEYv2, 0, 0);
    orbit->setSpacing(2);
    fra_ORBITKEYv2v3
        = named(new QGroupBox(QStringLiteral("Detect / Sentry Options"), this), "fra_ORBITKEYv2v3");
    auto *v23 = new QVBoxLayout(fra_ORBITKEYv2v3);
    chk_Detector
        = named(new QCheckBox(QStringLiteral("Enable Standby - &4 min"), fra_ORBITKEYv2v3), "chk_Detector");
    chk_Sentry
        = named(new QCheckBox(QStringLiteral("Enable Standby - &5 sec"), fra_ORBITKEYv2v3), "chk_Sentry");
    // The sentry can be ticked only once the detector is; showDetector opens it.
    chk_Sentry->setEnabled(false);
    lbl_DetectInfo
        = named(new QLabel(QStringLiteral("All OrbitKeys will be placed in standby mode.  To preserve "
                                          "battery life ensure OrbitKeys are switched off after use."),
                    fra_ORBITKEYv2v3),
            "lbl_DetectInfo");
    lbl_DetectInfo->setWordWrap(true);
    lbl_DetectInfo->setStyleSheet(QStringLiteral("color: #000080;"));
    lbl_DetectInfo->hide();
    auto *standby = new QHBoxLayout;
    standby->addWidget(chk_Detector);
    standby->addWidget(chk_Sentry);
    v23->addLayout(standby);
    v23->addWidget(lbl_DetectInfo);
    orbit->addWidget(fra_ORBITKEYv2v3, 1, 0);
    fra_ORBITKEYv3 = named(new QGroupBox(QStringLiteral("v3 Settings"), this), "fra_ORBITKEYv3");
    auto *v3 = new QGridLayout(fra_ORBITKEYv3);
    lbl_General[2] = named(new QLabel(QStringLiteral("Auto O&ff Period"), fra_ORBITKEYv3), "lbl_General");
    combo_AutoOffPeriod = named(new QComboBox(fra_ORBITKEYv3), "combo_AutoOffPeriod");
    combo_AutoOffPeriod->addItem(QStringLiteral("1 hour"));
    // The list position is what chosenOptions stores, so the order matters: "1 hour" is 0 and "8
    // hours" is 7.
    for (int h = 2; h <= 8; ++h)
        combo_AutoOffPeriod->addItem(QStringLiteral("%1 hours").arg(h));
    combo_AutoOffPeriod->setToolTip(QStringLiteral("How long a keypad remains in standby mode when idle"));
    lbl_General[0] = named(new QLabel(QStringLiteral("Keypad &Beep"), fra_ORBITKEYv3), "lbl_General");
    combo_KeypadBeep = named(new QComboBox(fra_ORBITKEYv3), "combo_KeypadBeep");
    combo_KeypadBeep->addItems(
        {QStringLiteral("Off"), QStringLiteral("Single"), QStringLiteral("Multi-Tone")});
    chk_PresenterKeypad
        = named(new QCheckBox(QStringLiteral("Presenter Ke&ypad"), fra_ORBITKEYv3), "chk_PresenterKeypad");
    // The shortcut letter in a label's text works only through a buddy, which receives the focus.
    lbl_General[2]->setBuddy(combo_AutoOffPeriod);
    lbl_General[0]->setBuddy(combo_KeypadBeep);
    v3->addWidget(lbl_General[2], 0, 0);
    v3->addWidget(combo_AutoOffPeriod, 0, 1);
    v3->addWidget(lbl_General[0], 1, 0);
    v3->addWidget(combo_KeypadBeep, 1, 1);
    v3->addWidget(chk_PresenterKeypad, 0, 2);
    orbit->addWidget(fra_ORBITKEYv3, 2, 0);
    // Runs last, when all three slots are filled; an earlier run would meet null pointers.
    for (int i = 0; i < 3; ++i)
        lbl_General[i]->setProperty("index", i);
}

// Works on the single controls and leaves the group boxes as they are. With v3 alone, the scan
// mode is greyed while the standby, beep and presenter controls are open.
void OrbitKeyOptionsBox::enableFor(bool v2, bool v3)
{
    lbl_General[1]->setEnabled(v2);
    for (QRadioButton *b : opt_ScanMode)
        b->setEnabled(v2);
    chk_Detector->setEnabled(v2 || v3);
    lbl_DetectInfo->setEnabled(v2 || v3);
    chk_Sentry->setEnabled(chk_Detector->isChecked());
    // The casts give the list one element type, which the range loop needs to deduce it.
    for (QWidget *w : {static_cast<QWidget *>(combo_KeypadBeep),
             static_cast<QWidget *>(chk_PresenterKeypad),
             static_cast<QWidget *>(lbl_General[0])})
        w->setEnabled(v3);
    combo_AutoOffPeriod->setEnabled(v3 && chk_Detector->isChecked());
    lbl_General[2]->setEnabled(v3 && chk_Detector->isChecked());
}

void OrbitKeyOptionsBox::enableAutoOff(bool enabled)
{
    // isEnabled is also false when a parent is disabled, so the call then changes nothing.
    if (!fra_ORBITKEYv3->isEnabled())
        return;
    combo_AutoOffPeriod->setEnabled(enabled);
    lbl_General[2]->setEnabled(enabled);
}

void OrbitKeyOptionsBox::showDetector(bool ticked)
{
    lbl_DetectInfo->setVisible(ticked);
    chk_Sentry->setEnabled(ticked);
    // Clearing the sentry matters because chosenOptions looks at it first: a tick left behind
    // would still give mode 3 with the detector off.
    if (!ticked)
        chk_Sentry->setChecked(false);
}

// Overwrites four fields of the options and leaves the rest alone; the presenter keypad tick is
// not among them. A combo box with no entry chosen has index -1, which is stored as 0.
void OrbitKeyOptionsBox::chosenOptions(ControllerOptions &o) const
{
    o.autoOffPeriod = qint16(qMax(0, combo_AutoOffPeriod->currentIndex()));
    o.keypadBeep = qint16(qMax(0, combo_KeypadBeep->currentIndex()));
    // The sentry outranks the detector: both ticked gives 3, the detector alone 1, neither 0.
    o.detectorMode = chk_Sentry->isChecked() ? 3 : chk_Detector->isChecked() ? 1 : 0;
    // Stays 0, the "Auto" button, when no button is checked.
    o.scanMode = 0;
    for (int i = 0; i < 3; ++i) {
        if (opt_ScanMode[i]->isChecked())
            o.scanMode = qint16(i);
    }
}

}  // namespace tallix::controller::setup
