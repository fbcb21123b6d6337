#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tallix::vote {

// The series vote menu: in a series run the presenter quits this vote or the series, goes to
// the last or the previous entry, jumps to an entry, restarts the vote or goes on voting. A
// word for the series runner is written and the program ends; restart and continue write none.
class chainpollPopup : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const QString &)> writeStatus;
        std::function<void()> endVoting;
        std::function<void()> continueVoting;  // clears the stop flag; the vote goes on
        std::function<void()> restartVote;  // every window but the link form goes; RunVote(0)
    };

    chainpollPopup(QString installFolder, Hooks hooks, QWidget *parent = nullptr);

    // Option1(index), indexes 0 to 6 as designed.
    QRadioButton *Option1(int index) const;
    QPushButton *Command1() const { return m_command1; }
    QListWidget *List1() const { return m_list1; }
    QTimer *Timer1() const { return m_timer1; }

    void showVoteList();
    void hideVoteList();

    // The least narrow and wide widths (twips 3195 and 5595 at 15 a pixel); the window grows to
    // its content.
    static constexpr int kNarrowWidth = 213;
    static constexpr int kWideWidth = 373;

public slots:
    void Form_Load();
    void Option1_Click(int index);
    void Command1_Click();
    void Timer1_Timer();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Enter anywhere on the menu answers with the default button, as a dialog does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The window's fixed size follows the shown panels.
    void fitToContent();

    QString m_installFolder;
    Hooks m_hooks;
    QLabel *m_label1;
    QLabel *m_label2;
    QRadioButton *m_options[7];
    QPushButton *m_command1;
    QListWidget *m_list1;
    QWidget *m_votePanel;
    QTimer *m_timer1;
};

}  // namespace tallix::vote
