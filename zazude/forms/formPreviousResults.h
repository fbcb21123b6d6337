#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace tallix::zazude {

class Zazude;

// "Previous results": the earlier runs of one vote, newest first, and the four ways on: show the
// chosen run, vote again, cancel, quit. Keys: R, V (while "&Vote" is offered), C, Q and Esc.
class formPreviousResults : public QWidget
{
    Q_OBJECT

public:
    explicit formPreviousResults(Zazude &zazude, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list1; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Image1() const { return m_image1; }
    QPushButton *Command1() const { return m_command1; }
    QPushButton *Command2() const { return m_command2; }
    QPushButton *Command3() const { return m_command3; }
    QPushButton *Command4() const { return m_command4; }

    // The run the selection names, counted from the oldest (the list is newest first): the
    // line count minus the selected index, -1 without a selection.
    int selectedRunNumber() const;

    // "&Zazude": the selected run is shown.
    void Command1_Click();
    // "&Vote": the vote runs again.
    void Command2_Click();
    // "&Cancel": the reshow ends as finished.
    void Command3_Click();
    // "&Quit": the reshow ends as quit.
    void Command4_Click();
    // A double click on a line: as "&Zazude", the form closed.
    void List1_DblClick();

signals:
    // The chooser is hidden or closed: a waiting run list goes on.
    void chooserDone();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Form_Load();
    void fitListFont();
    bool handleKey(int key);
    void endWith(const QString &word);

    Zazude &m_zazude;
    QLabel *m_label2;
    QLabel *m_label1;
    QListWidget *m_list1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QLabel *m_image1;
    QPushButton *m_command3;
    QPushButton *m_command4;
};

}  // namespace tallix::zazude
