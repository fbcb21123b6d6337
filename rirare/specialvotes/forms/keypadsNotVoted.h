#pragma once

#include "rirare/store/VoteData.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace tallix::rirare {

// The "Waiting for..." strip over the votes-cast box: the active keypads that have not voted
// yet. It refreshes itself every second, also while hidden, and closes itself (and is gone) once
// no active keypad is missing; with the automatic close on, that also ends the vote.
class keypadsNotVoted : public QWidget
{
    Q_OBJECT
public:
    // votesCast is the box the strip sits over; it may be gone.
    keypadsNotVoted(VoteData &vote, QWidget *votesCast, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QTimer *Timer1() const { return m_timer1; }

    // Places the strip over the votes-cast box, draws the list and starts the refresh.
    void Form_Load();
    // Rebuilds the list, sizes and places the strip, or closes it when no keypad is missing.
    // The argument is not used.
    void showNotVoted(qint16 regularOrSeries = 0);

private:
    void Timer1_Timer();
    void placeOverVotesCast(bool atLoad);

    VoteData &m_vote;
    QPointer<QWidget> m_votesCast;
    QLabel *m_label1;
    QLabel *m_label2;
    QTimer *m_timer1;
};

}  // namespace tallix::rirare
