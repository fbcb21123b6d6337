#pragma once

#include "rirare/prefs/forms/colourChooser.h"

#include <QSize>

namespace tallix::rirare::testing {

// The window around the background window: it counts what it is asked to redraw.
class CountingColourHost : public ColourChooserHost
{
public:
    QString folder;  // the install folder, ending in "/"
    bool wizard = false;
    QSize screen;
    int cleared = 0, repainted = 0, listPainted = 0, previews = 0;

    QString installFolder() const override { return folder; }
    bool wizardMode() const override { return wizard; }
    QSize screenSize() const override { return screen; }
    void refreshPreview() override { ++previews; }
    void repaintBackground() override { ++repainted; }
    void clearBackgroundPicture() override { ++cleared; }
    void repaintItemList() override { ++listPainted; }
};

}  // namespace tallix::rirare::testing
