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
    if (!r.ok)
        std::fprintf(stderr, "slidehost: %s: %s\n", qPrintable(commandLine), qPrintable(r.error));
    return r.ok;
}

void showMessage(const QString &text, const QString &title)
{
    std::fprintf(stderr, "slidehost: %s\n", qPrintable(text));
    prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, title);
}

bool askYesNo(const QString &text, const QString &title)
{
    return prompt().msgBox(text, Msg::YesNo | Msg::Question, title) == MsgResult::Yes;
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
