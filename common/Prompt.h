#pragma once

#include "common/PromptIcon.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class QDialog;
class QWidget;

namespace tallix {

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

// What the colour dialog shows: fully opened at a colour, with custom colours (up to 16), over
// a window (the active window when none is named).
struct ColourDialogOptions
{
    QColor initial;
    QList<QColor> customColours;
    QString title;
    QWidget *owner = nullptr;
};

// A font with its effects: underline and strikeout in the font, and the text colour.
struct FontChoice
{
    QFont font;
    QColor colour;
};

// What the font dialog lists and shows, over a window (the usual owner when none is named).
struct FontDialogOptions
{
    QFont initial;
    QString title;
    bool scalableOnly = false;  // smoothly scalable fonts only, no bitmap fonts
    bool effects = true;  // the strikeout and underline box
    QWidget *owner = nullptr;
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

// Message boxes, input boxes and the common dialogs. Every program asks through prompt(),
// so that tests answer from a script and a run without a user never blocks. A cancelled
// dialog gives no value, as the common dialog's cancel error does.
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
    virtual std::optional<QColor> colour(const QColor &initial, const QString &title = {}) = 0;
    virtual std::optional<QFont> font(const QFont &initial, const QString &title = {}) = 0;
    virtual std::optional<QString> folder(const QString &title, const QString &startFolder = {}) = 0;

    // The colour dialog with custom colours over a window. Unless a prompt shows one, it is the
    // plain colour question.
    virtual std::optional<QColor> colourDialog(const ColourDialogOptions &options)
    {
        return colour(options.initial, options.title);
    }
    // The font dialog with effects (colour, underline, strikeout). Unless a prompt shows one, it
    // is the font question followed by the colour question; a cancelled colour keeps the colour.
    virtual std::optional<FontChoice> fontDialog(
        const FontChoice &initial, const QString &title = {}, QWidget *owner = nullptr);
    // The print dialog. Unless a prompt shows one, it is cancelled.
    virtual std::optional<PrintTarget> printDialog(const PrintDialogOptions &options);
    // The font dialog with a choice of what it lists. Unless a prompt shows one, it is the font
    // question.
    virtual std::optional<QFont> fontDialogFor(const FontDialogOptions &options)
    {
        return font(options.initial, options.title);
    }
};

// The prompt of the process: the one set with setPrompt, else the widget prompt when a
// display is usable, else the unattended prompt (offscreen or minimal platform, no widgets).
Prompt &prompt();
// Sets the process prompt (not owned); nullptr goes back to the choice above.
void setPrompt(Prompt *prompt);

// An end signal has come (every program's end signals run it first): each question on the
// screen is answered as its Cancel answers it, and from now on prompt() answers every question
// so at once, without showing it, so that the program's way out runs to its end.
void answerQuestionsForEnd();
bool endingOnSignal();

// Shows a dialog modally and returns its result, as every window of a program does it; tests
// put a script in its place (an empty runner puts the dialog's own loop back).
using ModalRunner = std::function<int(QDialog &)>;
int runModal(QDialog &dialog);
void setModalRunner(ModalRunner runner);

// The window that owns the boxes and dialogs of the process while it is shown (a window that
// stays on top of the others, which an unowned box would open under); nullptr clears it. Kept
// until it is cleared or the window is gone.
void setPromptOwner(QWidget *owner);
QWidget *promptOwner();
// The window a box or dialog of the widget prompt stands over: an open modal dialog, else the
// prompt owner while it is shown, else the active window (nullptr when there is none).
QWidget *dialogOwner();

// A network (UNC) path, which the programs do not support: says so in a critical message with
// the title and returns true.
bool refuseUncPath(const QString &path, const QString &title);

// Asks with Qt's dialogs over the active window.
class WidgetPrompt : public Prompt
{
public:
    MsgResult msgBox(const QString &text, Msg style = Msg::OkOnly, const QString &title = {}) override;
    std::optional<QString> inputBox(
        const QString &prompt, const QString &title = {}, const QString &defaultText = {}) override;
    std::optional<QString> openFileName(const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(const FileDialogOptions &options) override;
    std::optional<QColor> colour(const QColor &initial, const QString &title = {}) override;
    std::optional<QFont> font(const QFont &initial, const QString &title = {}) override;
    std::optional<QString> folder(const QString &title, const QString &startFolder = {}) override;
    std::optional<QColor> colourDialog(const ColourDialogOptions &options) override;
    std::optional<FontChoice> fontDialog(
        const FontChoice &initial, const QString &title = {}, QWidget *owner = nullptr) override;
    std::optional<PrintTarget> printDialog(const PrintDialogOptions &options) override;
    std::optional<QFont> fontDialogFor(const FontDialogOptions &options) override;
};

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
    std::optional<QColor> colour(const QColor &initial, const QString &title = {}) override;
    std::optional<QFont> font(const QFont &initial, const QString &title = {}) override;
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

// Answers questions from a queue, in order, for tests. Each answer may carry a Like pattern
// that the question's text must match. A question whose kind or text does not fit the next
// answer (or that finds the queue empty) is unexpected: it gets the default answer, is listed
// in unexpected() and reported to the unexpected handler. Never blocks.
class ScriptedPrompt : public Prompt
{
public:
    using Answer = std::variant<MsgResult, std::optional<QString>, std::optional<QColor>, std::optional<QFont>,
        std::optional<PrintTarget>>;

    ScriptedPrompt &answerMsgBox(MsgResult result, const QString &textPattern = QStringLiteral("*"));
    ScriptedPrompt &answerInput(
        std::optional<QString> text, const QString &promptPattern = QStringLiteral("*"));
    ScriptedPrompt &answerOpenFile(
        std::optional<QString> path, const QString &titlePattern = QStringLiteral("*"));
    ScriptedPrompt &answerSaveFile(
        std::optional<QString> path, const QString &titlePattern = QStringLiteral("*"));
    ScriptedPrompt &answerColour(std::optional<QColor> colour);
    ScriptedPrompt &answerFont(std::optional<QFont> font);
    ScriptedPrompt &answerFolder(std::optional<QString> path);
    // The print dialog: printing into the PDF file, or Cancel.
    ScriptedPrompt &answerPrint(std::optional<QString> pdfFile, const QString &titlePattern = QStringLiteral("*"));

    const QList<PromptQuestion> &asked() const { return m_asked; }
    const QStringList &unexpected() const { return m_unexpected; }
    qsizetype pendingAnswers() const { return m_script.size(); }
    void setUnexpectedHandler(std::function<void(const QString &)> handler)
    {
        m_onUnexpected = std::move(handler);
    }

    MsgResult msgBox(const QString &text, Msg style = Msg::OkOnly, const QString &title = {}) override;
    std::optional<QString> inputBox(
        const QString &prompt, const QString &title = {}, const QString &defaultText = {}) override;
    std::optional<QString> openFileName(const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(const FileDialogOptions &options) override;
    std::optional<QColor> colour(const QColor &initial, const QString &title = {}) override;
    std::optional<QFont> font(const QFont &initial, const QString &title = {}) override;
    std::optional<QString> folder(const QString &title, const QString &startFolder = {}) override;
    std::optional<PrintTarget> printDialog(const PrintDialogOptions &options) override;

private:
    struct Scripted
    {
        PromptKind kind;
        Answer answer;
        QString pattern;
    };
    // The next scripted answer when it fits the question, else the fallback (the question is
    // then unexpected); either way the question is recorded with its answer.
    template<typename T>
    T ask(PromptKind kind, const QString &text, const QString &title, Msg style, T fallback);

    QList<Scripted> m_script;
    QList<PromptQuestion> m_asked;
    QStringList m_unexpected;
    std::function<void(const QString &)> m_onUnexpected;
};

}  // namespace tallix
