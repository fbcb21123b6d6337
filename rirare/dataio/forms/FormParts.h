#pragma once

#include "rirare/store/RirareProcess.h"

#include <QCheckBox>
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

// The owner and sub-list choices are offered only when the process has types of them; without,
// they are hidden and off.
inline void offerTypeChoices(QCheckBox *owners, QCheckBox *sublist, const RirareProcess &process)
{
    for (const auto &[box, has] :
        {std::pair{owners, !process.ownerTypes.isEmpty()}, std::pair{sublist, !process.rootCauseTypes.isEmpty()}}) {
        box->setVisible(has);
        if (!has)
            box->setChecked(false);
    }
}

}  // namespace tallix::rirare
