#pragma once

#include "platform/desk/Desk.h"

#include <QJsonObject>
#include <QString>

// Message names and window records of the desk registry's wire protocol (docs/desk.md).
namespace tallix::desk::protocol {

// The registry's endpoint in the runtime folder.
inline const QString kEndpoint = QStringLiteral("desk");
// The broker program of the install folder.
inline const QString kBrokerProgram = QStringLiteral("deskbroker");

inline const QString kOp = QStringLiteral("op");
inline const QString kOk = QStringLiteral("ok");
inline const QString kError = QStringLiteral("error");

// client -> broker
inline const QString kHello = QStringLiteral("hello");  // request: program; answer: pid
inline const QString kUpdate = QStringLiteral("update");  // window record of the sender
inline const QString kRemove = QStringLiteral("remove");  // handle of the sender
inline const QString kList = QStringLiteral("list");  // request: answer windows
inline const QString kCall = QStringLiteral("call");  // request: handle, action, args
inline const QString kSubscribe = QStringLiteral("subscribe");  // join the key stream
inline const QString kKey = QStringLiteral("key");  // key, mods, text (broker adds pid)
// broker -> owner
inline const QString kDo = QStringLiteral("do");  // handle, action, args, from; owner replies
inline const QString kFrom = QStringLiteral("from");  // the caller's process id

// Owner actions carried by kCall / kDo.
inline const QString kActClose = QStringLiteral("close");
inline const QString kActRect = QStringLiteral("rect");  // x, y, w, h
inline const QString kActShow = QStringLiteral("show");  // cmd
inline const QString kActEnable = QStringLiteral("enable");  // on
inline const QString kActTopMost = QStringLiteral("topmost");  // on
inline const QString kActActivate = QStringLiteral("activate");
inline const QString kActKeys = QStringLiteral("keys");  // keys
inline const QString kActGrab = QStringLiteral("grab");  // answer png (base64)
inline const QString kActOpacity = QStringLiteral("opacity");  // value
inline const QString kActClick = QStringLiteral("click");  // x, y, button ("right"; else left)
inline const QString kActTexts = QStringLiteral("texts");  // answer texts: [{name, text}]

// Actions that stand for the user's input (keys typed, a click, the close box).
bool isInputAction(const QString &action);

QJsonObject toJson(const WindowInfo &info);
WindowInfo fromJson(const QJsonObject &object);

QString showCommandName(ShowCommand command);
std::optional<ShowCommand> showCommandFromName(const QString &name);

}  // namespace tallix::desk::protocol
