#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tallix::rirare {

class sifter;

// What the sifter needs of the program around it.
class SifterHost : public SpecialVoteHost
{
public:
    // One vote of the item at the pointer on assessment 10: the counter window, the answers in
    // the workshop's live votes, the line in votes.rec, then either the chart shown on the
    // sifter (chartWanted) or the status word written.
    virtual void collectVotes(sifter &window, bool chartWanted) = 0;
    // "Quit all votes" was chosen during the last vote; cleared before each vote.
    virtual bool quitAllRequested() = 0;
    virtual void clearQuitAll() = 0;
    // The item list window's place, which the sifter takes (invalid: it keeps its own).
    virtual QRect listWindowGeometry() = 0;
    // The slide background window shown and hidden, the item grid refilled.
    virtual void showCover() = 0;
    virtual void hideCover() = 0;
    virtual void showRiskList() = 0;
};

// The sifter/sorter: each item selected for voting is put to a yes/no vote in list order and
// dropped (deselected on every assessment) when it gets fewer Yes than No. It runs by itself once
// shown and ends when the last item is decided, "Quit all votes" is chosen or it is closed.
class sifter : public QWidget
{
    Q_OBJECT
public:
    sifter(Workshop &workshop, SifterHost &host, QWidget *parent = nullptr);
    ~sifter() override;

    // The whole sift (started by the window's timer).
    void autoSift();
    void hideButtons();
    void showButtons();
    // True when the status word is "revote" (any case).
    bool doRevote() const;
    int currentSelected() const { return m_currentSelected; }
    void setCurrentSelected(int value) { m_currentSelected = value; }
    // The item pointer: the index of the item the sifter is on (-1 before the first).
    qsizetype pointer() const { return m_pointer; }
    void setPointer(qsizetype index) { m_pointer = index; }
    // True from the window's load until the sift ends or the window closes.
    bool active() const { return m_active; }
    // True while the sift runs (also after a close, until its vote has ended).
    bool sifting() const { return m_sifting; }

    // The steps of the item pointer and the vote of the current item.
    void CommandNextItem_Click();
    void CommandPreviousItem_Click();
    void Command4_Click();
    void Command1_Click();

    QLabel *sifterTitleLabel() const { return m_title; }
    QLabel *textRisk() const { return m_item; }
    QLabel *Image1() const { return m_image1; }
    QLabel *Image2() const { return m_image2; }
    QLabel *sifterYesLabel() const { return m_yes; }
    QLabel *sifterNoLabel() const { return m_no; }
    QPushButton *Command4() const { return m_vote; }
    QPushButton *CommandPreviousItem() const { return m_previous; }
    QPushButton *CommandNextItem() const { return m_next; }
    QPushButton *Command1() const { return m_store; }
    QLabel *img_chart() const { return m_chart; }
    QMenu *menuTitle() const { return m_menu; }
    QTimer *Timer1() const { return m_timer; }
    int buttonRowTop() const { return m_buttonRowTop; }
    // Where the last Store wrote ("" when it failed).
    const QString &lastStored() const { return m_lastStored; }

    // The stock picture of an option (0 first, 1 second) of a picture set (0 to 3).
    static QImage stockPicture(int set, int option);

signals:
    // The sift started or ended (active()).
    void activeChanged(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Timer1_Timer();
    void setBackground();
    void layOutControls();
    void answerChart(QChar key);
    void placeOptionLabels();
    void showItemLabel();
    void stepForward();
    void stepBack();
    void popupFor(int target, const QPoint &where);
    void menuItemFont_Click();
    void menuItemColour_Click();
    void setActive(bool on);

    Workshop &m_workshop;
    RirareProcess &m_process;
    SifterHost &m_host;
    StatusFileWait m_status;
    QLabel *m_title;
    QLabel *m_item;
    QLabel *m_image1;
    QLabel *m_image2;
    QLabel *m_yes;
    QLabel *m_no;
    QPushButton *m_vote;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_store;
    QLabel *m_chart;
    QMenu *m_menu;
    QTimer *m_timer;
    QImage m_background;
    qsizetype m_pointer = 0;
    int m_currentSelected = 0;
    int m_popupTarget = 0;
    int m_buttonRowTop = 0;
    bool m_active = false;
    bool m_sifting = false;
    QString m_lastStored;
};

}  // namespace tallix::rirare
