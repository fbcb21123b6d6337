#pragma once

#include "common/PromptIcon.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallix {

// The questions asked and how they were answered, for a program's log (off unless asked for).
Q_DECLARE_LOGGING_CATEGORY(lcPrompt)

// The button set, icon and default button of a message box, combined with "|" as the
// original message box's style values are (OkCancel | Question | DefaultButton2).
enum class Msg : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

constexpr Msg operator|(Msg a, Msg b)
{
    return Msg(int(a) | int(b));
}

// The button that closed a message box, numbered as the original results are.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The buttons of a style in their order on the box, its icon, and the answer its default
// button gives (the first button unless DefaultButton2 or DefaultButton3 names another).
QList<MsgResult> msgButtons(Msg style);
MsgIcon msgIcon(Msg style);
// The style of an OK box with the icon.
Msg msgStyleOf(MsgIcon icon);
MsgResult msgDefault(Msg style);
QString msgResultName(MsgResult result);
// The answer a box's Cancel gives: Cancel where the box has it, else No, else Abort, else OK.
MsgResult msgCancelAnswer(Msg style);

// What a file dialog shows. The filter is written as the original common dialog takes it:
// pairs of description and patterns separated by "|" ("Text (*.txt)|*.txt|All files|*.*").
struct FileDialogOptions
{
    QString title;
    QString folder;  // the folder the dialog starts in
    QString fileName;  // the proposed file name
    QString filter;
    int filterIndex = 1;  // the filter shown first, from 1
    QString defaultExt;  // added to a chosen name without one (save), without "."
};

// What the print dialog shows: its title and the PDF file proposed when the output goes to a file
// (the only output of a system without printers).
struct PrintDialogOptions
{
    QString title;
    QString pdfFile;
};

// Where the user chose to print: a system printer by name, or a PDF file.
struct PrintTarget
{
    QString printerName;
    QString pdfFile;  // not empty: print into this PDF file
    int copies = 1;
};

// The filter of a file dialog in Qt's form ("Text (*.txt);;All files (*)").
QString qtFileFilter(const QString &filter);

// Message boxes, input boxes and the file, folder and print dialogs. Every program asks through
// prompt(), so that tests answer from a script and a run without a user never blocks. A cancelled
// dialog gives no value, as the common dialog's cancel error does. The colour and font questions,
// whose answers are painting types, are a window layer's (common/forms/ChooserPrompt.h).
class Prompt
{
public:
    virtual ~Prompt() = default;

    virtual MsgResult msgBox(const QString &text, Msg style = Msg::OkOnly, const QString &title = {}) = 0;
    virtual std::optional<QString> inputBox(
        const QString &prompt, const QString &title = {}, const QString &defaultText = {})
        = 0;
    virtual std::optional<QString> openFileName(const FileDialogOptions &options) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogOptions &options) = 0;
    virtual std::optional<QString> folder(const QString &title, const QString &startFolder = {}) = 0;
    // The print dialog. Unless a prompt shows one, it is cancelled.
    virtual std::optional<PrintTarget> printDialog(const PrintDialogOptions &options);
};

// The prompt of the process: the one set with setPrompt, else the screen's prompt when there is
// one, else the unattended prompt (offscreen or minimal platform, no widgets).
Prompt &prompt();
// Sets the process prompt (not owned); nullptr goes back to the choice above.
void setPrompt(Prompt *prompt);
// The window layer's prompt on the screen, asked for at each question: nullptr where there is no
// display to show questions on. Every program's window layer sets it as it starts.
using ScreenPrompt = Prompt *(*)();
void setScreenPrompt(ScreenPrompt screen);
// The window layer's step of the end below: answers the questions on the screen.
void setScreenQuestionsEnd(void (*answerOnScreen)());

// An end signal has come (every program's end signals run it first): each question on the
// screen is answered as its Cancel answers it, and from now on prompt() answers every question
// so at once, without showing it, so that the program's way out runs to its end.
void answerQuestionsForEnd();
bool endingOnSignal();

// A network (UNC) path, which the programs do not support: says so in a critical message with
// the title and returns true.
bool refuseUncPath(const QString &path, const QString &title);

// Answers every question at once with its default and logs it: a message box its default
// button, an input box its default text, a dialog Cancel.
class UnattendedPrompt : public Prompt
{
public:
    MsgResult msgBox(const QString &text, Msg style = Msg::OkOnly, const QString &title = {}) override;
    std::optional<QString> inputBox(
        const QString &prompt, const QString &title = {}, const QString &defaultText = {}) override;
    std::optional<QString> openFileName(const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(const FileDialogOptions &options) override;
    std::optional<QString> folder(const QString &title, const QString &startFolder = {}) override;
};

enum class PromptKind { MsgBox, InputBox, OpenFile, SaveFile, Colour, Font, Folder, Print };

// One question as a prompt was asked it, with the answer it gave.
struct PromptQuestion
{
    PromptKind kind = PromptKind::MsgBox;
    QString text;  // the message, the input prompt, or a dialog's title
    QString title;  // the box's title, or a dialog's file name / start folder
    Msg style = Msg::OkOnly;
    QString answer;  // readable form of the answer ("Yes", the text, the path, "Cancel")
    bool scripted = false;  // answered from the script
};

// The name of a kind of question in the log ("message box", "colour dialog", ...).
const char *promptKindName(PromptKind kind);
// A box's title: its own, else the program's name.
QString promptTitle(const QString &title);

}  // namespace tallix
