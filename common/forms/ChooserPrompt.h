#pragma once

#include "common/Prompt.h"

#include <QColor>
#include <QFont>

#include <functional>

class QDialog;
class QWidget;

namespace tallix {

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

// A prompt that also asks for colours and fonts.
class ChooserPrompt : public Prompt
{
public:
    virtual std::optional<QColor> colour(const QColor &initial, const QString &title = {}) = 0;
    virtual std::optional<QFont> font(const QFont &initial, const QString &title = {}) = 0;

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
    // The font dialog with a choice of what it lists. Unless a prompt shows one, it is the font
    // question.
    virtual std::optional<QFont> fontDialogFor(const FontDialogOptions &options)
    {
        return font(options.initial, options.title);
    }
};

// The colour and font questions of the process: those of the process prompt (prompt()) where it
// asks them, else answered as the unattended prompt answers, Cancel.
ChooserPrompt &chooserPrompt();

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

// Asks with Qt's dialogs over the active window.
class WidgetPrompt : public ChooserPrompt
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

// The widget prompt where a display is usable, else nullptr (no application with widgets, or an
// offscreen or minimal platform): the process's screen prompt.
Prompt *widgetPromptOnScreen();
// Answers each question on the screen as its Cancel answers it, the innermost first.
void answerScreenQuestionsForEnd();

}  // namespace tallix
