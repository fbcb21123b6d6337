/*
 * Turns the presenter keypad's output into key presses on the desk's key stream. Single virtual
 * keys are mapped to Qt keys, key strings are parsed into strokes and published in order, and
 * program queries go to the process check. The callbacks capture nothing, so they depend on no
 * object's lifetime here.
 */
#include "controller/drivers/OrbitKeyDeskOutput.h"

#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/desk/SendKeys.h"

#include <QCoreApplication>

namespace tallix::controller::drivers {

std::optional<int> qtKeyOfVirtualKey(int virtualKey)
{
    switch (virtualKey) {
    case VirtualKey::Clear:
        return Qt::Key_Clear;
    case VirtualKey::Enter:
        return Qt::Key_Return;
    case VirtualKey::Escape:
        return Qt::Key_Escape;
    case VirtualKey::Space:
        return Qt::Key_Space;
    case VirtualKey::PageUp:
        return Qt::Key_PageUp;
    case VirtualKey::PageDown:
        return Qt::Key_PageDown;
    case VirtualKey::End:
        return Qt::Key_End;
    case VirtualKey::Home:
        return Qt::Key_Home;
    case VirtualKey::B:
        return Qt::Key_B;
    case VirtualKey::V:
        return Qt::Key_V;
    case VirtualKey::F5:
        return Qt::Key_F5;
    case VirtualKey::VolumeMute:
        return Qt::Key_VolumeMute;
    case VirtualKey::VolumeDown:
        return Qt::Key_VolumeDown;
    case VirtualKey::VolumeUp:
        return Qt::Key_VolumeUp;
    // The press callback drops a key without a case here, so a new presenter key needs one.
    default:
        return std::nullopt;
    }
}

PresenterKeyOutput presenterKeysToDesk()
{
    PresenterKeyOutput out;
    out.pressKey = [](int virtualKey) {
        if (const std::optional<int> key = qtKeyOfVirtualKey(virtualKey)) {
            // A Qt letter key has the code of its capital, so Key_B gives "B" and then "b", the
            // text of an unshifted press. Keys other than space and letters carry no text.
            const QString text = *key == Qt::Key_Space     ? QStringLiteral(" ")
                : (*key >= Qt::Key_A && *key <= Qt::Key_Z) ? QString(QChar(*key)).toLower()
                                                           : QString();
            desk::publishKey(*key, Qt::NoModifier, text);
        }
    };
    out.sendKeys = [](const QString &keys, bool wait) {
        // Parsed as a whole first, so a string that fails to parse sends none of its strokes.
        const std::optional<QList<desk::KeyStroke>> strokes = desk::parseSendKeys(keys);
        if (!strokes)
            return;
        for (const desk::KeyStroke &s : *strokes)
            desk::publishKey(s.key, s.mods, s.text);
        // Pending events are handled before the call returns, so other code may run during it.
        if (wait)
            QCoreApplication::processEvents();
    };
    out.processRunning = [](const QString &program) {
        return desk::isProcessRunning(program);
    };
    return out;
}

}  // namespace tallix::controller::drivers
