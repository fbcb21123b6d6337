#pragma once

#include <QApplication>
#include <QPalette>

namespace tallix::forms {

// The look every program of the suite starts with: the style's palette, with disabled captions
// dark enough to read (the style's own grey on grey is below 2:1). A presenter reads a greyed
// caption, a progress notice that takes no input, from a step or two away.
inline void applyLook()
{
    QPalette palette = QApplication::palette();
    const QColor greyed(0x6e, 0x6e, 0x6e);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, greyed);
    QApplication::setPalette(palette);
}

}  // namespace tallix::forms
