/*
 * Converts window records and show commands to the JSON and names of the wire protocol and back.
 * toJson and fromJson are a pair and must use the same keys, and both show-command lookups read
 * one table, so an entry added there works in both directions. Reading is lenient: a missing or
 * mistyped record field takes a default instead of failing the whole record, while an unknown show
 * name gives nullopt.
 */
#include "platform/desk/DeskProtocol.h"

#include <QJsonArray>

namespace tallix::desk::protocol {

bool isInputAction(const QString &action)
{
    return action == kActKeys || action == kActClick || action == kActClose;
}

QJsonObject toJson(const WindowInfo &info)
{
    return {
        {QStringLiteral("handle"), info.handle},
        {QStringLiteral("title"), info.title},
        {QStringLiteral("rect"),
            QJsonArray{info.rect.x(), info.rect.y(), info.rect.width(), info.rect.height()}},
        {QStringLiteral("visible"), info.visible},
        {QStringLiteral("enabled"), info.enabled},
        {QStringLiteral("topMost"), info.topMost},
        {QStringLiteral("minimized"), info.minimized},
        {QStringLiteral("owned"), info.owned},
        {QStringLiteral("tool"), info.tool},
        {QStringLiteral("pid"), info.pid},
        {QStringLiteral("program"), info.program},
    };
}

WindowInfo fromJson(const QJsonObject &object)
{
    WindowInfo info;
    info.handle = object.value(QStringLiteral("handle")).toInteger();
    info.title = object.value(QStringLiteral("title")).toString();
    const QJsonArray rect = object.value(QStringLiteral("rect")).toArray();
    // An array of any other length leaves the default rect, so a short one is not indexed past its
    // end.
    if (rect.size() == 4)
        info.rect = QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt());
    info.visible = object.value(QStringLiteral("visible")).toBool();
    // The only flag that defaults to true: a record without the field reads as an enabled window.
    info.enabled = object.value(QStringLiteral("enabled")).toBool(true);
    info.topMost = object.value(QStringLiteral("topMost")).toBool();
    info.minimized = object.value(QStringLiteral("minimized")).toBool();
    info.owned = object.value(QStringLiteral("owned")).toBool();
    info.tool = object.value(QStringLiteral("tool")).toBool();
    info.pid = object.value(QStringLiteral("pid")).toInteger();
    info.program = object.value(QStringLiteral("program")).toString();
    return info;
}

namespace {

struct ShowName
{
    ShowCommand command;
    const char *name;
};

constexpr ShowName kShowNames[] = {
    {ShowCommand::Hide, "hide"},
    {ShowCommand::Show, "show"},
    {ShowCommand::Minimize, "minimize"},
    {ShowCommand::Restore, "restore"},
    {ShowCommand::Maximize, "maximize"},
};

}  // namespace

QString showCommandName(ShowCommand command)
{
    for (const ShowName &n : kShowNames) {
        if (n.command == command)
            return QString::fromLatin1(n.name);
    }
    // A command that is not in the table gives a null string, which showCommandFromName turns into
    // nullopt, as no entry has an empty name.
    return {};
}

std::optional<ShowCommand> showCommandFromName(const QString &name)
{
    for (const ShowName &n : kShowNames) {
        // The comparison minds case: "hide" is found, "Hide" is not.
        if (name == QLatin1String(n.name))
            return n.command;
    }
    return std::nullopt;
}

}  // namespace tallix::desk::protocol
