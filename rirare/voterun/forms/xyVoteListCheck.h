#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace tallix::rirare {

struct RirareProcess;

// "Select voting items": every item with a check box; OK makes each ticked item take part in
// the next votes on every assessment and each unticked one on none.
class xyVoteListCheck : public QDialog
{
    Q_OBJECT
public:
    explicit xyVoteListCheck(RirareProcess &process, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list; }
    QPushButton *Command1() const { return m_all; }
    QPushButton *Command2() const { return m_none; }
    QPushButton *Command4() const { return m_ok; }
    QPushButton *Command3() const { return m_cancel; }
    QPushButton *Command5() const { return m_categories; }

    void Command4_Click();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void setAll(bool ticked);

    RirareProcess &m_process;
    QListWidget *m_list;
    QPushButton *m_all;
    QPushButton *m_none;
    QPushButton *m_categories;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
