#pragma once

#include <QEvent>
#include <QString>

#include <optional>

class QObject;

namespace tallix::controller {

// An error raised by a controller object: the number a caller sees, its source and text.
struct RaisedError
{
    qint32 number = 0;
    QString source;
    QString description;
};

// Built with the program's executable name in front of the source, as the controller's own
// errors carry it. Numbers above 1000 are object errors (0x80040000 + number).
RaisedError raisedError(qint32 number, const QString &sourceSuffix, const QString &description);

// An object that sees chosen messages (event types) of a window it does not own.
class ISubclass
{
public:
    virtual ~ISubclass() = default;
    // 2: the window's own handling runs before the handlers; 1: after them; anything else: the
    // handlers consume the message.
    virtual qint32 MsgResponse() const = 0;
    virtual void setMsgResponse(qint32) { }
    virtual qint32 WindowProc(QObject *hwnd, QEvent *message) = 0;
};

// Lets any number of handlers attach to single messages of a window. The window's own event
// handling is "the previous procedure"; it runs at most once per message, before or after the
// handlers or not at all, as the first-attached handler's MsgResponse says. A handler must
// detach before it ends.
namespace MSubclass {

// Object errors of the attachment.
constexpr qint32 kCantSubclass = 13081;
constexpr qint32 kAlreadyHandled = 13082;
constexpr qint32 kInvalidWindow = 13083;
constexpr qint32 kExternalWindow = 13084;

// The message a window's handlers get when it is destroyed (the window is then only an
// address: its own handling no longer runs).
QEvent::Type destroyMessage();

// Nothing when attached; the error otherwise, leaving everything as it was. A window of another
// thread counts as an external window.
std::optional<RaisedError> AttachMessage(ISubclass *handler, QObject *window, int message);
// Does nothing when the handler is not attached.
void DetachMessage(ISubclass *handler, QObject *window, int message);
// Dispatches a message of a subclassed window to its handlers; 0 for a window not subclassed.
qint32 SubclassWindowProc(QObject *window, QEvent *message);

bool isSubclassed(const QObject *window);
int attachmentCount(const QObject *window);

}  // namespace MSubclass

}  // namespace tallix::controller
