#pragma once

#include "controller/ReceiverDriver.h"
#include "controller/drivers/DriverContext.h"
#include "controller/drivers/PrsControl.h"

namespace tallix::controller::drivers {

// PRS receivers (base type PRS), through the maker's receiver control. Loading opens the
// receiver of the first PRS record; every key press counts for that record.
class PrsDriver : public ReceiverDriver
{
public:
    // `message` shows an opening failure (a message box with OK and the program's title).
    PrsDriver(DriverContext context, PrsSimulator &simulator, std::function<void(const QString &)> message);

    QString baseType() const override { return QStringLiteral("PRS"); }
    void startVote(const VoteRunOptions &) override { }
    void endVote() override { }
    void close() override { }

    int driverPort() const { return m_port; }
    PrsControl &ctlPrsX() { return m_control; }

private:
    void keyPressed(qint32 keypad, qint16 key);

    DriverContext m_ctx;
    PrsControl m_control;
    int m_port = 0;
};

}  // namespace tallix::controller::drivers
