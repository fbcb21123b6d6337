#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

// What the series pop-up's choices do.
class SeriesPopupHost
{
public:
    virtual ~SeriesPopupHost() = default;
    // Ends the vote on the controller.
    virtual void endSeriesVote() = 0;
    // Writes the word for the series runner and ends the program at once.
    virtual void leaveWith(const QString &word) = 0;
    // The vote goes on.
    virtual void continueVoting() = 0;
    // The run starts again from the item list.
    virtual void restartRun() = 0;
    // Keeps the cursor inside the window.
    virtual void confineCursor(QWidget *window) = 0;
};

// The pop-up of an interrupted vote in a series: go on, restart the run, or leave the program
// with the word that tells the series runner where to go next.
class chainpollPopup : public QDialog
{
    Q_OBJECT
public:
    enum Choice { QuitThisVote = 0, QuitAllVotes = 1, GoToLast = 2, ContinueVoting = 3, PreviousVote = 4,
        RestartThisVote = 5, JumpToVote = 6 };

    // host: none, the choices do nothing.
    chainpollPopup(QString installFolder, SeriesPopupHost *host = nullptr, QWidget *parent = nullptr);

    QRadioButton *Option1(int index) const { return m_options[size_t(index)]; }
    QListWidget *List1() const { return m_list; }
    QPushButton *Command1() const { return m_ok; }

    // Reads the series' votes from its list file and shows them.
    void showVoteList();
    void hideVoteList();
    void Command1_Click();
    // No Cancel: Escape leaves the choice as it is.
    void reject() override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void confineCursor();

    QString m_installFolder;
    SeriesPopupHost *m_host;
    std::array<QRadioButton *, 7> m_options{};
    QLabel *m_listLabel;
    QListWidget *m_list;
    QPushButton *m_ok;
};

}  // namespace tallix::rirare
