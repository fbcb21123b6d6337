#pragma once

#include <QPushButton>

// Small pieces the results windows build their controls from.
namespace tallix::rirare {

// A button with its control name that is not the default of its dialog.
inline QPushButton *namedButton(
    const QString &name, const QString &caption, QWidget *parent, const QString &tip = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

}  // namespace tallix::rirare
