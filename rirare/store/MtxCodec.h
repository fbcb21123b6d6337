#pragma once

#include "common/Files.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <functional>

// The process file (.mtx) and the process template (.mtt): one layout, one reader, one writer.
// See docs/rirare-process.md for the line groups.
namespace tallix::rirare {

enum class MessageIcon { None, Information, Exclamation, Stop };

inline const QString kMatrixTitle = QStringLiteral("tallix matrix");

// What the reader needs of the program around it. Every member may be left empty.
struct LoadHooks
{
    // True when a screen font of that exact name is installed (isFontInstalled of
    // InstalledFonts.h in a program); empty: every name but the empty one is.
    std::function<bool(const QString &name)> isFontInstalled;
    // The one line of the information strip.
    std::function<void(const QString &text)> showInfo;
    // A message box with an OK button; an empty title is the application's own.
    std::function<void(const QString &text, MessageIcon icon, const QString &title)> showMessage;
    // Screen defaults made before reading (the fonts and colours of the slide master).
    NewProcessContext screens;
    // The program was started in WIZARD mode (corrupt older category heads are then kept).
    bool wizardMode = false;
    // After a complete read, between the bar-count and the category fix-ups: the program's own
    // (the graph windows' slide background, the voting order).
    std::function<void()> afterCompleteRead;
};

enum class LoadResult {
    Loaded,  // also when the file ended early or single items could not be read
    Missing,
    Unreadable,  // the file exists but could not be read; reported, nothing changed
};

// Reads the process file over the current state: what the file lacks keeps its value.
LoadResult loadProcessFile(RirareProcess &process, const QString &path, const LoadHooks &hooks);

// The text of the process file. Texts the layout writes prepared have their double quotes
// replaced by apostrophes, also in the state; showAllBars sets the bar count first.
QString processFileText(RirareProcess &process, const ReferenceSize &size);

// Writes the process file through a temporary file renamed over the old one. A path that ends
// in a folder separator writes nothing and succeeds. A failure leaves the old file as it was.
FileResult saveProcessFile(RirareProcess &process, const QString &path, const ReferenceSize &size);

// True when a path or font name chosen by the user can be stored: the file writes such names as
// they are, so a double quote or a line break would split its line.
bool isStorableName(const QString &text);

// The cached identifier letters of an identifier index: A..Z, then A2 for 26 and so on.
QString identifierLetters(qint16 identifierIndex);

// The progress log beside a process file: its path with the last three characters as "log".
QString logPathOf(const QString &processPath);

}  // namespace tallix::rirare
