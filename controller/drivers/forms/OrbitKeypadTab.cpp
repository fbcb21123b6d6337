// The keypad configuration tab of the OrbitKey advanced settings.
#include "controller/drivers/forms/OrbitKeypadTab.h"

#include "controller/drivers/forms/OrbitFormHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tallix::controller::drivers {

using formhelp::caption;

// Builds the tab's four group boxes and registers their controls. The "fra_Config" indexes used
// here, 3, 4, 5 and 8, are the ones the circuit tab leaves free, so both tabs can register under
// that one name without a clash; a new frame needs an index neither tab uses.
OrbitKeypadTab::OrbitKeypadTab(
    WidgetFormControls &controls, const QString &scanCaption, const QString &batteriesCaption)
{
    QWidget *page = this;
    fra_Config3 = controls.add(
        new QGroupBox(QStringLiteral("Individual Keypad Config"), page), QStringLiteral("fra_Config"), 3);
    fra_Config3->setGeometry(4, 4, 220, 244);
    QWidget *ind = fra_Config3;
    caption(ind, QStringLiteral("Version:"), 8, 22);
    // Index 0 is the major and 1 the minor version. The words "Major" and "Minor" are placeholders
    // that last until the labels are cleared or set.
    for (int i = 0; i < 2; ++i) {
        lbl_KpadVersion[i]
            = controls.add(new QLabel(i == 0 ? QStringLiteral("Major") : QStringLiteral("Minor"), ind),
                QStringLiteral("lbl_KpadVersion"),
                i);
        lbl_KpadVersion[i]->setGeometry(110 + 50 * i, 22, 46, 18);
    }
    const QStringList names = {QStringLiteral("Serial Number:"),
        QStringLiteral("Alias:"),
        QStringLiteral("Radio Channel:"),
        QStringLiteral("Session ID:"),
        QStringLiteral("Group ID:"),
        QStringLiteral("Battery Level:")};
    // Addresses of the members, filled by position in the loop below. The captions, this array and
    // the object names must stay in step, and the loop's count of 6 must follow any change. The
    // last row, i = 5, sits at y = 46 + 24 * 5 = 166.
    QLabel **labels[] = {&lbl_KpadHID,
        &lbl_KpadSID,
        &lbl_KpadRadioChannel,
        &lbl_KpadSessionID,
        &lbl_KpadGroupID,
        &lbl_KpadBatteryLevel};
    const QStringList objects = {QStringLiteral("lbl_KpadHID"),
        QStringLiteral("lbl_KpadSID"),
        QStringLiteral("lbl_KpadRadioChannel"),
        QStringLiteral("lbl_KpadSessionID"),
        QStringLiteral("lbl_KpadGroupID"),
        QStringLiteral("lbl_KpadBatteryLevel")};
    for (int i = 0; i < 6; ++i) {
        caption(ind, names[i], 8, 46 + 24 * i);
        *labels[i] = controls.add(new QLabel(ind), objects[i]);
        (*labels[i])->setGeometry(104, 46 + 24 * i, 110, 18);
    }

    fra_Config4
        = controls.add(new QGroupBox(QStringLiteral("Retrieve Config"), page), QStringLiteral("fra_Config"), 4);
    fra_Config4->setGeometry(230, 4, 236, 86);
    caption(fra_Config4, QStringLiteral("HID"), 8, 22, 30);
    txt_HID = controls.add(new QLineEdit(fra_Config4), QStringLiteral("txt_HID"));
    txt_HID->setGeometry(40, 20, 80, 20);
    caption(fra_Config4, QStringLiteral("SID"), 8, 50, 30);
    txt_SID = controls.add(new QLineEdit(fra_Config4), QStringLiteral("txt_SID"));
    txt_SID->setGeometry(40, 48, 80, 20);
    // The index tells the two actions apart: 0 retrieves and 1 programmes. The buttons stand at y
    // = 16 and 46, beside the HID and SID boxes.
    for (int i = 0; i < 2; ++i) {
        cmd_RetrieveKpadConfig[i] = controls.add(
            new QPushButton(
                i == 0 ? QStringLiteral("Retrieve Config") : QStringLiteral("Programme"), fra_Config4),
            QStringLiteral("cmd_RetrieveKpadConfig"),
            i);
        cmd_RetrieveKpadConfig[i]->setGeometry(128, 16 + 30 * i, 100, 26);
    }

    fra_Config8 = controls.add(
        new QGroupBox(QStringLiteral("Scan Multiple Channels"), page), QStringLiteral("fra_Config"), 8);
    fra_Config8->setGeometry(230, 94, 236, 72);
    // Index 0 is the start of the channel range and 1 its end. Each caption is set 70 pixels apart
    // like its box, at x = 8 and 78.
    for (int i = 0; i < 2; ++i) {
        caption(fra_Config8, i == 0 ? QStringLiteral("From:") : QStringLiteral("To:"), 8 + 70 * i, 20, 40)
            ->setAlignment(Qt::AlignCenter);
        txt_ScanChannel[i] = controls.add(new QLineEdit(fra_Config8), QStringLiteral("txt_ScanChannel"), i);
        txt_ScanChannel[i]->setGeometry(8 + 70 * i, 40, 50, 20);
        txt_ScanChannel[i]->setAlignment(Qt::AlignCenter);
    }
    cmd_MultiChannelScan
        = controls.add(new QPushButton(scanCaption, fra_Config8), QStringLiteral("cmd_MultiChannelScan"));
    cmd_MultiChannelScan->setGeometry(150, 34, 78, 28);

    // Created after the scan frame although its index is lower. Qt's default tab order follows
    // creation, so the focus moves down the right-hand side as it is laid out.
    fra_Config5
        = controls.add(new QGroupBox(QStringLiteral("Batteries"), page), QStringLiteral("fra_Config"), 5);
    fra_Config5->setGeometry(230, 170, 236, 78);
    cmd_RetrieveAllBatteryLevels = controls.add(
        new QPushButton(batteriesCaption, fra_Config5), QStringLiteral("cmd_RetrieveAllBatteryLevels"));
    cmd_RetrieveAllBatteryLevels->setToolTip(QStringLiteral(
        "Displays the battery status for all of the keypads on the currently selected base station"));
    cmd_RetrieveAllBatteryLevels->setGeometry(8, 20, 110, 28);
    cmd_SetKpadBatteryCounter = controls.add(new QPushButton(QStringLiteral("Set Battery"), fra_Config5),
        QStringLiteral("cmd_SetKpadBatteryCounter"));
    cmd_SetKpadBatteryCounter->setGeometry(124, 20, 100, 28);
    // Hidden and disabled separately, so offering this button takes both setVisible(true) and
    // setEnabled(true).
    cmd_SetKpadBatteryCounter->setVisible(false);
    cmd_SetKpadBatteryCounter->setEnabled(false);
}

// Empties the eight labels that show a keypad's configuration, including the version placeholders.
// The HID, SID and scan channel boxes are left alone, so what the user typed is still there for
// another request.
void OrbitKeypadTab::clearKeypad()
{
    for (QLabel *label : {lbl_KpadVersion[0],
             lbl_KpadVersion[1],
             lbl_KpadBatteryLevel,
             lbl_KpadGroupID,
             lbl_KpadHID,
             lbl_KpadRadioChannel,
             lbl_KpadSessionID,
             lbl_KpadSID})
        label->clear();
}

}  // namespace tallix::controller::drivers
