// The detector or sentry registration of Keypad Setup.
#include "controller/setup/forms/DetectorRegistration.h"

#include "common/Val.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "platform/system/Wait.h"

#include <QApplication>
#include <QPointer>

namespace tallix::controller::setup {

DetectorRegistration registerDetector(const DetectorRegistrationParts &parts)
{
    const std::optional<QString> answer = prompt().inputBox(
        QStringLiteral("Please enter the serial number, from the barcode, on the back of your "
                       "Detector or Sentry"),
        QStringLiteral("Detector/Sentry registration"));
    const double serial = answer ? val(*answer) : 0;
    if (serial < 1 || serial > 255255255)
        return DetectorRegistration::NotAsked;
    if (!parts.save())
        return DetectorRegistration::NotAsked;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    parts.dialog->setEnabled(false);
    QPointer<QWidget> window = parts.openHiddenSettings ? parts.openHiddenSettings() : nullptr;
    QApplication::restoreOverrideCursor();
    parts.dialog->setEnabled(true);
    auto *settings = dynamic_cast<drivers::OrbitKeySetupWindow *>(window.data());
    if (!settings)
        return DetectorRegistration::NoSettingsWindow;
    const QString title = QStringLiteral("Enable Detector/Sentry");
    const auto quit = [&window, settings, &parts](DetectorRegistration outcome) {
        if (parts.settled)
            parts.settled(outcome);
        if (window)
            settings->controls().press(QStringLiteral("cmd_Exit"));
        return outcome;
    };
    drivers::FormControls &c = settings->controls();
    if (!c.isEnabled(QStringLiteral("cmd_RetrieveKpadConfig"), 0))
        return quit(DetectorRegistration::NotRetrievable);
    parts.message(QStringLiteral("Turn your Detector/Sentry On and IMMEDIATELY click the OK button"),
        title,
        Msg::Information);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    parts.dialog->setEnabled(false);
    const QString retrieving = QStringLiteral("Retrieving Config");
    if (window)
        c.press(QStringLiteral("cmd_RetrieveKpadConfig"), 0);
    waitUntil([&] { return !window || c.text(QStringLiteral("lbl_KpadHID")) != retrieving; }, 6000);
    QApplication::restoreOverrideCursor();
    parts.dialog->setEnabled(true);
    const QString found = window ? c.text(QStringLiteral("lbl_KpadHID")) : QString();
    DetectorRegistration outcome = DetectorRegistration::Registered;
    if (found.isEmpty() || found == QLatin1String("No Response")) {
        parts.message(
            QStringLiteral("No response from Detector/Sentry, please try again"), title, Msg::Exclamation);
        outcome = DetectorRegistration::NoResponse;
    } else if (val(found) != serial || found == retrieving) {
        parts.message(
            QStringLiteral("Unable to locate Detector/Sentry, please try again"), title, Msg::Exclamation);
        outcome = DetectorRegistration::NotFound;
    } else {
        parts.message(QStringLiteral("Detector/Sentry Initialised"), title, Msg::Information);
    }
    return quit(outcome);
}

}  // namespace tallix::controller::setup
