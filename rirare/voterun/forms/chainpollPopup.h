#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

// The pop-up of an interrupted vote in a series: go on, restart the run, or leave the program
// with the word that tells the series runner where to go next.
class chainpollPopup : public QDialog
{
    Q_OBJECT
public:
    enum Choice { QuitThisVote = 0, QuitAllVotes = 1, GoToLast = 2, ContinueVoting = 3, PreviousVote = 4,
        RestartThisVote = 5, JumpToVote = 6 };

    chainpollPopup(QString installFolder, QWidget *parent = nullptr);

    QRadioButton *Option1(int index) const { return m_options[size_t(index)]; }
    QListWidget *List1() const { return m_list; }
    QPushButton *Command1() const { return m_ok; }

    // Reads the series' votes from its list file and shows them.
    void showVoteList();
    void hideVoteList();
    void Command1_Click();
    // No Cancel: Escape leaves the choice as it is.
    void reject() override;

    // Ends the vote on the controller.
    std::function<void()> endVote;
    // Writes the word for the series runner and ends the program at once.
    std::function<void(const QString &)> leaveWith;
    // The vote goes on.
    std::function<void()> continueVoting;
    // The run starts again from the item list.
    std::function<void()> restartRun;
    // Centres the window over the show at its own size.
    std::function<void(QWidget *)> centreOverShow;
    // Keeps the cursor inside the window.
    std::function<void(QWidget *)> confineCursor;

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_installFolder;
    std::array<QRadioButton *, 7> m_options{};
    QLabel *m_listLabel;
    QListWidget *m_list;
    QPushButton *m_ok;
};

}  // namespace tallix::rirare
