#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QWidget;

namespace tallix::desk {

// Registers this process's top-level widget windows with the registry as they change and
// carries out the requests made of them.
class WindowTracker : public QObject
{
    Q_OBJECT
public:
    // send delivers one message to the registry.
    explicit WindowTracker(std::function<bool(const QJsonObject &)> send, QObject *parent = nullptr);
    ~WindowTracker() override;

    // Sends every window again (after a reconnect).
    void republish();
    // Sends what has changed so far; runs before any answer so that the registry is current.
    void flush();
    // Carries out one owner request from the event loop, after the message that brought it has
    // been handed out, and gives the answer through answer: once the request has run, or, when it
    // opened a modal box or pop-up menu that now waits for input, at once with "waiting" true, so
    // that the box can be answered and pictured by further requests. Requests run in the order
    // they came; one starts when every request running before it has been answered.
    using Answer = std::function<void(const QJsonObject &)>;
    void request(const QJsonObject &request, Answer answer);
    void setPublishKeys(bool on) { m_publishKeys = on; }
    // A request is running that has not been answered (it is not waiting in a box).
    bool working() const;
    // Between the two, this process waits for an answer of its own: the input of other processes
    // for its windows (keys, clicks, closes) waits with it, so that the code waiting is not
    // entered from inside its wait; unless a box opened meanwhile, which takes its input. The
    // process's own requests of its windows run at once. Calls nest.
    void holdInput();
    void releaseInput();

    qint64 handleOf(QWidget *widget) const { return m_handles.value(widget); }
    bool owns(qint64 handle) const { return m_widgets.contains(handle); }

signals:
    // No request is working any more.
    void settled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The modal box and pop-up up at one moment.
    struct Boxes
    {
        QPointer<QWidget> modal;
        QPointer<QWidget> popup;

        static Boxes up();
        // A box or pop-up is up that was not then.
        bool newerOneUp() const;
    };

    struct Job
    {
        QJsonObject request;
        Answer answer;
        bool answered = false;
        // The boxes up when the job started: only new ones make it wait.
        Boxes before;
    };

    bool heldBack(const Job &job) const;
    // The first queued job that may run now; -1 none.
    qsizetype nextRunnable() const;
    QJsonObject perform(const QJsonObject &request);
    void scheduleRun();
    void runNext();
    void answerWaiting();
    void finish(Job &job, const QJsonObject &answer);
    static bool eligible(QWidget *widget);
    void track(QWidget *widget);
    void markDirty(QWidget *widget, bool front);
    void noteFront(qint64 handle);
    void forget(QObject *object);
    QJsonObject recordOf(QWidget *widget, qint64 handle) const;

    std::function<bool(const QJsonObject &)> m_send;
    QHash<QObject *, qint64> m_handles;
    QHash<qint64, QPointer<QWidget>> m_widgets;
    QHash<qint64, QJsonObject> m_sent;  // the record the registry holds, by handle
    QSet<qint64> m_dirty;
    QList<qint64> m_front;  // activated since the last flush, the latest last
    qint64 m_nextLocal = 1;
    bool m_flushQueued = false;
    bool m_publishKeys = false;
    // The key event seen last and where: a key travelling up the parents is published once.
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyWidget;
    QList<Job> m_queue;  // requests not yet started
    QList<Job *> m_running;  // started and not yet returned, the innermost last
    bool m_runQueued = false;
    // The boxes up as each hold began, the innermost last: a newer one takes the input held back.
    QList<Boxes> m_holds;
};

}  // namespace tallix::desk
