#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

struct RirareProcess;
struct VoteRun;

// What the quit options ask of the vote around them.
class QuitOptionsHost
{
public:
    virtual ~QuitOptionsHost() = default;
    // What "Quit all votes" does beyond the flags: the vote window hidden, the vote ended on
    // the controller, the cover shown, the list put back in order and refilled.
    virtual void quitAllVotes() = 0;
    // Centres the dialog over the show at its own size.
    virtual void centreOverShow(QWidget *dialog) = 0;
};

// The choices of an interrupted vote: continue, restart or quit it, quit all votes, go back one
// or go to an item and assessment. It only sets the run's requests; the vote and the run act on
// them once it has closed.
class xyVoteQuitOptions : public QDialog
{
    Q_OBJECT
public:
    // The option indexes of the choices.
    enum Choice { QuitThisVote = 0, QuitAllVotes = 1, GoToGraph = 2, ContinueVoting = 3, RestartThisVote = 4,
        GoBackOne = 5, GoTo = 6 };

    // host: none where nothing is around the dialog.
    xyVoteQuitOptions(RirareProcess &process, VoteRun &run, QWidget *parent = nullptr, QuitOptionsHost *host = nullptr);

    QRadioButton *Option1(int index) const { return m_options[size_t(index)]; }
    QListWidget *List1() const { return m_items; }
    QListWidget *List2() const { return m_assessments; }
    QFrame *Frame1() const { return m_frame; }
    QPushButton *Command1() const { return m_ok; }

    void Command1_Click();
    void reject() override;

    // A balance vote: the item list holds its pairs (the current one chosen), "Go to..." picks
    // a pair and "Go back one" is offered from the second pair on.
    void setBalancePairs(const QStringList &pairs, int current);
    // The choice taken by OK (-1 before), and the pair row "Go to..." chose (-1 none).
    int choice() const { return m_choice; }
    int chosenPair() const { return m_choice == GoTo ? m_pairRow : -1; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Option1_Click();

    RirareProcess &m_process;
    VoteRun &m_run;
    QuitOptionsHost *m_host = nullptr;
    std::array<QRadioButton *, 7> m_options{};
    QListWidget *m_items;
    QListWidget *m_assessments;
    QFrame *m_frame;
    QPushButton *m_ok;
    bool m_balance = false;
    int m_choice = -1;
    int m_pairRow = -1;
};

}  // namespace tallix::rirare
