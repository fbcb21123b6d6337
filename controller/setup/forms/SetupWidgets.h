#pragma once

// What the Keypad Setup controls share: their names as object names (tests and scripts find them
// so), the measure of their designed sizes and the buttons' underlined letters.

#include <QLatin1String>

class QWidget;

namespace tallix::controller::setup {

constexpr int kTwips = 15;  // twips per pixel

template<typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The visible, enabled button of the window whose underlined letter is the key's pressed; a letter
// that several share moves the focus to the next of them. False when no button has it.
bool pressButtonByLetter(QWidget *window, int key);

}  // namespace tallix::controller::setup
