#pragma once

#include "platform/ppt/PptApplication.h"
#include "tallyout/TallyoutCommands.h"
#include "tallyout/TallyoutState.h"
#include "tallyout/forms/FrmStatus.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace tallix::tallyout {

class FrmStatus;
class FormTChartDisplay;

// The program module of tallyout: the start routine, the one way out, and the insertion of one
// vote slide's results.
class Tallyout : public QObject
{
    Q_OBJECT
public:
    Tallyout();
    ~Tallyout() override;

    TallyoutState &state() { return m_state; }

    // Attaches, parses the command line and runs its mode; every end goes through End.
    void TallyoutMain(const QString &commandLine);

    // Inserts the results of one vote slide (from 1) whose trigger shape is given.
    TallyoutEnd InsertVoteResults(const ppt::Slide &slide, int slideIndex, const ppt::Shape &trigger);

    // The one way out: the marker for the starter, then the end of the program.
    void End(TallyoutEnd end);
    bool ended() const { return m_ended; }
    TallyoutEnd endedWith() const { return m_endedWith; }
    // What End does after the marker (tests keep the process).
    std::function<void(int code)> quit;

    FrmStatus *status() const { return m_status; }

private:
    TallyoutEnd runSingle();
    bool cancelled() const;
    void message(const QString &text);

    TallyoutState m_state;
    ppt::Application m_app;
    QString m_addinPath;  // without a trailing "/"
    QPointer<FrmStatus> m_status;
    bool m_ended = false;
    TallyoutEnd m_endedWith = TallyoutEnd::Finished;
};

}  // namespace tallix::tallyout
