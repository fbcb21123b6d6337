#pragma once

#include "platform/ppt/PptApplication.h"

#include <QObject>
#include <QString>

#include <memory>

class QEventLoop;
class QFileSystemWatcher;
class QSocketNotifier;

namespace tallix::columns::flashpoll {

// Waits, on events alone, for the end of the vote the quick question started: the vote's end
// marker in the install folder, the end of the vote process that took the vote lock after the
// watch began (the marker tells a finished vote from one that died), the end of the show or of
// the presentation program, or the time-out.
class VoteWatch : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Finished,  // the vote wrote its end marker
        VoteGone,  // the vote process ended without it
        ShowEnded,  // the show or the presentation program went
        TimedOut,
    };

    VoteWatch(const QString &installFolder, const ppt::Application &app, QObject *parent = nullptr);
    ~VoteWatch() override;

    // Runs the event loop until one of the ends; a negative time-out waits without one.
    Outcome wait(int timeoutMs);

private:
    bool markerExists() const;
    void lockChanged();
    void watchProcess(qint64 pid);
    void finish(Outcome outcome);

    QString m_installFolder;
    ppt::Application m_app;
    QString m_lockFile;
    qint64 m_holderBefore = 0;  // the lock's pid when the watch began (a dead holder's too)
    qint64 m_watched = 0;
    int m_processFd = -1;
    QFileSystemWatcher *m_folders = nullptr;
    QSocketNotifier *m_processEnd = nullptr;
    QEventLoop *m_loop = nullptr;
    Outcome m_outcome = Outcome::TimedOut;
    bool m_done = false;
};

}  // namespace tallix::columns::flashpoll
