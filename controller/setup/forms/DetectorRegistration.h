#pragma once

// The registration of an OrbitKey detector or sentry by its serial number: asked for, then read
// back from the keypad through the advanced settings window, opened hidden.

#include "common/Prompt.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace tallix::controller::setup {

enum class DetectorRegistration {
    NotAsked,  // no serial number given, or the settings could not be saved
    NoSettingsWindow,  // no base to work on
    NotRetrievable,  // the base cannot read a keypad's configuration
    NoResponse,
    NotFound,  // another serial number answered
    Registered,
};

struct DetectorRegistrationParts
{
    QWidget *dialog = nullptr;  // disabled while the base works
    // Saves the settings and reopens the receivers; false when the save failed.
    std::function<bool()> save;
    std::function<QWidget *()> openHiddenSettings;
    std::function<void(const QString &text, const QString &title, Msg style)> message;
    // The outcome known, just before the settings window is closed (its closing refreshes
    // Keypad Setup); not called when the window did not open.
    std::function<void(DetectorRegistration outcome)> settled;
};

DetectorRegistration registerDetector(const DetectorRegistrationParts &parts);

}  // namespace tallix::controller::setup
