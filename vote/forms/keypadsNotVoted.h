#pragma once

#include "formats/VoteDefinition.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tallix::vote {
struct VoteRunState;

// The one-line strip above the votes-cast box that lists the keypads that have not answered
// yet ("Waiting for..."). It refreshes itself at most once a second while it is visible, walks
// through a long list with the scrolling display, and ends the vote once the share of answers
// set for the automatic close has arrived. Hidden, it closes itself on its next timer tick.
class keypadsNotVoted : public QWidget
{
    Q_OBJECT
public:
    // votesCast is the box the strip sits over; it may be gone or never have been loaded.
    keypadsNotVoted(VoteRunState &state, const formats::VoteDefinition &def, QWidget *votesCast,
        QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QTimer *Timer1() const { return m_timer1; }

    // Places the strip over the votes-cast box and draws the first list.
    void Form_Load();
    // Redraws the list (waiting until the refresh interval has passed since the last one) or
    // applies the automatic close. The argument is not used.
    void showNotVoted(qint16 regularOrSeries = 0);

    // Shortest time between two refreshes; 1 s unless a test asks otherwise.
    void setRefreshInterval(int ms) { m_refreshMs = ms; }

    // The automatic close ended the vote: end the collection through the run (CloseVoting).
    std::function<void()> closeVoting;

    // Position in the participating keypads where the scrolling list starts.
    qint16 scrollPos = 0;

public slots:
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeOverVotesCast();
    int pixels(int twips) const;

    VoteRunState &m_state;
    const formats::VoteDefinition &m_def;
    QPointer<QWidget> m_votesCast;
    QLabel *m_label1;
    QLabel *m_label2;
    QTimer *m_timer1;
    // Monotonic, so that a refresh across midnight does not wait for a day.
    QElapsedTimer m_lastRefresh;
    int m_refreshMs = 1000;
    bool m_refreshing = false;
};

}  // namespace tallix::vote
