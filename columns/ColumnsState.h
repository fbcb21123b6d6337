#pragma once

#include "formats/VoteDefinition.h"

#include <QString>

namespace tallix::columns {

class SetupForm;

// Columns' program-wide state: what the start routine sets and every form reads, and the one
// vote being edited.
struct ColumnsState
{
    QString LaunchMode;
    QString LaunchOption;
    QString LaunchArgument;
    QString InstallFolder;  // ends in "/"
    QString PresentationFolder;
    QString DialogFolder;
    QString VoteFilePath;
    QString VoteFileFolder;
    bool ChartFadeEnabled = false;
    int ScreenTwipsPerPixelX = 15;
    int ScreenTwipsPerPixelY = 15;
    bool EditorLoading = false;
    // True while the question import drives the wizard.
    bool ImportMode = false;
    // The set-up window open now (the editor or the wizard), whose controls shared procedures
    // reach by name.
    SetupForm *CurrentSetupForm = nullptr;

    formats::VoteDefinition VoteDefinition;
};

}  // namespace tallix::columns
