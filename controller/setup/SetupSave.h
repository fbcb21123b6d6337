#pragma once

#include "common/Files.h"
#include "common/Prompt.h"
#include "controller/ControllerState.h"
#include "controller/setup/PortGrid.h"

#include <QString>
#include <QVector>

#include <functional>

namespace tallix::controller::setup {

// The pop-up and vote-closing controls as the save reads them.
struct SaveControls
{
    bool popUpTicked = false;
    QString popUpMin;  // txtPopUpMin
    QString showHowMany;  // txtPopUpToShow; lowered to the keypad count by the save
    bool scrollingTicked = false;
    int sliderValue = 100;
};

// A message of the save: text, title and style.
using SaveMessage = std::function<void(const QString &text, const QString &title, Msg style)>;

// The checks and the records of SaveSettings. Works on a copy of the settings: `ports` is
// replaced only when every check passed. The grid takes the edits the checks make (the keyboard
// row, the default range 1 to 32). `activeKeypads` gets the list of keypad numbers.
struct SaveOutcome
{
    bool ok = false;
    PortSettings ports;
    QString activeKeypads;  // "1,2,3"
};
SaveOutcome checkSettings(PortGrid &grid, const PortSettings &current, bool modemsOnly,
    const QVector<V3Base> &bases, SaveControls &controls, const SaveMessage &tell);

// Writes what a passed check gave, in this order: port.tlc, the active-keypads file, the ORBITKEY
// options of tlx.ini; then the keyboard marker goes unless the set-up is keyboard voting. The
// first failure stops the writing and is returned (port.tlc is never deleted first).
FileResult writeSettings(const QString &installFolder, const QString &password, const SaveOutcome &outcome,
    ControllerOptions &options, const ControllerOptions &newOptions);

}  // namespace tallix::controller::setup
