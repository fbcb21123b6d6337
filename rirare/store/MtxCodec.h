#pragma once

#include "common/Files.h"
#include "common/PromptIcon.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

// The process file (.mtx) and the process template (.mtt): one layout, one reader, one writer.
// See docs/rirare-process.md for the line groups.
namespace tallix::rirare {

// What the reader asks of the program around it. The defaults stand for a reader without one.
class ProcessLoadHost
{
public:
    virtual ~ProcessLoadHost() = default;
    // True when a screen font of that exact name is installed (isFontInstalled of
    // forms/InstalledFonts.h in a program); by default every name but the empty one is.
    virtual bool isFontInstalled(const QString &name) const;
    // The one line of the information strip; by default not shown.
    virtual void showInfo(const QString &text);
    // A message box with an OK button, an empty title the application's own; by default not shown.
    virtual void showMessage(const QString &text, MsgIcon icon, const QString &title);
    // After a complete read, between the bar-count and the category fix-ups: the program's own
    // (the graph windows' slide background, the voting order).
    virtual void afterCompleteRead();
    // The hash string of a readable password of an older file; by default crypto::HashPassword.
    virtual QString hashPassword(const QString &password) const;
};

// A reader whose messages go to a message box through common/Prompt, an empty title the
// workshop's own.
class PromptedLoadHost : public ProcessLoadHost
{
public:
    void showMessage(const QString &text, MsgIcon icon, const QString &title) override;
};

// What a read is given.
struct LoadHooks
{
    // The program around the reader; none: ProcessLoadHost's defaults.
    ProcessLoadHost *host = nullptr;
    // Screen defaults made before reading (the fonts and colours of the slide master).
    NewProcessContext screens;
    // The program was started in WIZARD mode (corrupt older category heads are then kept).
    bool wizardMode = false;

    // The host, or the defaults.
    ProcessLoadHost &program() const;
};

enum class LoadResult {
    Loaded,  // also when an older file ended after a whole line group, or a few items failed
    Missing,
    Unreadable,  // the file exists but could not be read; reported, nothing changed
    Damaged,  // cut short, a count it cannot hold, too many failed items; reported, nothing changed
};

// The largest process file read: far more than 32767 items of long texts.
inline constexpr qint64 kMaxProcessFileBytes = 64 * 1024 * 1024;

// Reads the process file over the current state: what the file lacks keeps its value. The file
// is read into a copy of the state, which replaces it only when the file is whole (or an older
// layout's, ended after a whole line group); the messages of the read come after it. A damaged
// file gets one message naming the file and the line, and the state stays as it was.
LoadResult loadProcessFile(RirareProcess &process, const QString &path, const LoadHooks &hooks);

// The same for the text of a file named name (in the messages) that lies at path (whose
// progress log the closing steps look for).
LoadResult loadProcessText(RirareProcess &process, const QString &text, const QString &path, const LoadHooks &hooks);

// The text of the process file. Texts the layout writes prepared have their double quotes
// replaced by apostrophes, also in the state; showAllBars sets the bar count first.
QString processFileText(StoredProcess &process, const ReferenceSize &size);

// Writes the process file through a temporary file renamed over the old one. A path that ends
// in a folder separator writes nothing and succeeds. A failure (with the system's reason) leaves
// the old file as it was; a link out of the file's folder is not written through. With the
// program's save notice set, the save shows it and lasts to the whole second after the second
// it began in (half a second to a second and a half).
FileResult saveProcessFile(StoredProcess &process, const QString &path, const ReferenceSize &size);

// What a program shows while a process is saved.
class SaveNotice
{
public:
    virtual ~SaveNotice() = default;
    // "Saving..." on the information window.
    virtual void begin() = 0;
    // After the wait.
    virtual void end() = 0;
    // The wait itself, which lets the windows work.
    virtual void wait(int milliseconds) = 0;
};
// Set once by the program, which keeps it; none (the default), saves neither show nor wait.
void setSaveNotice(SaveNotice *notice);
// How long a save that begins at that time of day (milliseconds since midnight) lasts.
int saveMilliseconds(int msecsOfDay);

// True when a path or font name chosen by the user can be stored: the file writes such names as
// they are, so a double quote or a line break would split its line.
bool isStorableName(const QString &text);

// The cached identifier letters of an identifier index: A..Z, then A2 for 26 and so on.
QString identifierLetters(qint16 identifierIndex);

// The progress log beside a process file: its path with the last three characters as "log".
QString logPathOf(const QString &processPath);

}  // namespace tallix::rirare
