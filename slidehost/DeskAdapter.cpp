/*
 * Forwards desk calls to the platform layer and puts the dialogs through the object that prompt()
 * returns, turning its typed answers into a bool, a number or a string. Callers thus need no desk
 * or prompt types, and nothing is remembered here between calls.
 */
#include "slidehost/DeskAdapter.h"

#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"

#include "common/Prompt.h"

#include <cstdio>

namespace tallix::slidehost {

void joinDesk()
{
    desk::join();
}

void publishKey(int qtKey, Qt::KeyboardModifiers mods, const QString &text)
{
    desk::publishKey(qtKey, mods, text);
}

bool startProgram(const QString &commandLine)
{
    const desk::StartResult r = desk::startProgram(commandLine);
    // The reason for a refusal goes only to the error stream; the caller learns no more than
    // false.
    if (!r.ok)
        std::fprintf(stderr, "slidehost: %s: %s\n", qPrintable(commandLine), qPrintable(r.error));
    return r.ok;
}

void showMessage(const QString &text, const QString &title)
{
    std::fprintf(stderr, "slidehost: %s\n", qPrintable(text));
    prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, title);
}

bool askYesNo(const QString &text, const QString &title, bool noByDefault)
{
    const Msg style = Msg::YesNo | Msg::Question | (noByDefault ? Msg::DefaultButton2 : Msg::DefaultButton1);
    // Anything but Yes counts as no, so a dialog left without an answer is not taken as consent.
    return prompt().msgBox(text, style, title) == MsgResult::Yes;
}

int askYesNoCancel(const QString &text, const QString &title)
{
    switch (prompt().msgBox(text, Msg::YesNoCancel | Msg::Exclamation, title)) {
    case MsgResult::Yes:
        return 1;
    case MsgResult::No:
        return 0;
    // Cancel and any other outcome share -1, so an unexpected answer stops the action.
    default:
        return -1;
    }
}

QString chooseSaveFile(const QString &title, const QString &folder, const QString &filter)
{
    FileDialogOptions o;
    o.title = title;
    o.folder = folder;
    o.filter = filter;
    o.defaultExt = QStringLiteral("ppt");
    return prompt().saveFileName(o).value_or(QString());
}

QString chooseOpenFile(const QString &title, const QString &folder, const QString &filter)
{
    FileDialogOptions o;
    o.title = title;
    o.folder = folder;
    o.filter = filter;
    return prompt().openFileName(o).value_or(QString());
}

}  // namespace tallix::slidehost
