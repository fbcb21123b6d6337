#pragma once

#include "rirare/specialvotes/forms/keypadsNotVoted.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/voterun/forms/vcast.h"

#include <QPointer>
#include <QString>

class QKeyEvent;
class QRect;

namespace tallix::rirare {

class VoteSession;

// What the counter window's keys and clicks do.
class CounterInput
{
public:
    virtual ~CounterInput() = default;
    // A key as a key-down (true: handled), then as a character; a click on the counter (true) or
    // on its picture.
    virtual bool counterKeyDown(QKeyEvent *event) = 0;
    virtual void counterKeyPress(QChar key) = 0;
    virtual void counterClicked(bool onCounter) = 0;
};

// The counter window of a vote (vcast) and its list of keypads not voted: made for each vote,
// placed, counting, and unloaded after the end sound. Each key, click and count change is
// followed by the session's check of the vote's end.
class VoteCounter : private CounterWindowHost
{
public:
    VoteCounter(RirareProcess &process, VoteData &vote, VoteSession &session, CounterInput &input);
    ~VoteCounter();
    VoteCounter(const VoteCounter &) = delete;
    VoteCounter &operator=(const VoteCounter &) = delete;

    // None between votes.
    vcast *window() const { return m_window; }
    keypadsNotVoted *notVoted() const { return m_notVoted; }

    // A new counter window (the one before goes) with no keypad counted, told to the controller.
    void make();
    // Placed at fractions of the area, inside it.
    void place(const QRect &area, double left, double top);
    // Shown top-most with the caption, focused, the pointer confined to it.
    void showCounting(const QString &caption);
    // Shown with the count.
    void showCount(int count);
    // The not-voted list brought up when it is due (or forced); the focus back on the counter.
    void checkNotVoted(VoteRun &run, bool force);
    // The list shown or put away ("K").
    void toggleNotVoted();
    void dropNotVoted();
    // Unloaded, told to the controller; the end sound played first unless the vote was aborted.
    void unload(bool aborted);

private:
    bool keyDown(QKeyEvent *event) override;
    void keyPress(QChar key) override;
    void clicked(bool onCounter) override;
    void captionChanged(const QString &caption) override;
    void focused() override;
    void showNotVoted();

    RirareProcess &m_process;
    VoteData &m_vote;
    VoteSession &m_session;
    CounterInput &m_input;
    QPointer<vcast> m_window;
    QPointer<keypadsNotVoted> m_notVoted;
};

}  // namespace tallix::rirare
