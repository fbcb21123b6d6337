#pragma once

#include "controller/OptionLines.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tallix::controller {

class ControllerCore;
struct ParticipantName;
struct PortSettings;

// The reply to "BaseInfo" and "GetVoteInfo": receiver records and keypads-not-voted settings.
QString baseInfoReply(const PortSettings &ports);
// The reply to "GetNames".
QString namesReply(const QVector<ParticipantName> &names);

// The command server of the data conversation: commands are queued as they arrive and a 50 ms
// tick carries them out one line at a time.
class CommandServer
{
public:
    explicit CommandServer(ControllerCore &core);

    // A client's execute string: queued, and the tick is switched on. Always accepted.
    void execute(const QString &command);
    // A command sent from inside the controller. It joins the queue once, like a client's,
    // so nothing that clients queued is lost.
    void inject(const QString &command);
    // tmr_executeCommand_Timer.
    void executeTick();

private:
    void handleLine(QStringList &lines, int index);
    bool runCommandWord(const QString &upper);
    void slideRequest(const QString &line, bool next);
    void startVote();
    void endVote();
    void restoreSavedBaseType();
    void showDebugViews();
    void runMacros(std::initializer_list<const char *> macros);

    ControllerCore &m_core;
    OptionLines m_optionLines;
};

}  // namespace tallix::controller
