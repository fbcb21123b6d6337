#pragma once

#include <QDialog>
#include <QList>
#include <QMap>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallix::rirare {

struct Workshop;

// The vote data editor ("Data edit"): one vote's live answers by keypad and its postal votes,
// changed in memory and written back by the Store buttons. Controls are named as the original
// form's.
class dataEdit : public QDialog
{
    Q_OBJECT
public:
    explicit dataEdit(Workshop &workshop, QWidget *parent = nullptr);
    ~dataEdit() override;

    void List1_Click();
    void List2_Click();
    void showVoteResult();
    // The highest answer of the chosen assessment; 0 when none is chosen.
    qint16 setHighestValue() const;

    void Text1_Change();
    void cmd_PrevKeypad_Click();
    void cmd_NextKeypad_Click();
    // A key typed into the live answer box.
    void Text2_KeyPress(QChar key);
    void cmd_StoreLive_Click();

    void cmd_PrevPostal_Click();
    void cmd_NextPostal_Click();
    void cmd_AddPostal_Click();
    void cmd_RemovePostal_Click();
    void Text4_KeyPress(QChar key);
    void cmd_StorePostal_Click();
    void cmd_EditPostal_Click();

    QString voteName() const { return m_voteName; }
    int chosenItem() const;
    int chosenAssessment() const;  // 0-based; -1 none
    bool liveChanged() const { return m_liveChanged; }
    bool postalChanged() const { return m_postalChanged; }
    const QList<qint16> &postalVotes() const { return m_postal; }

    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QLabel *lbl_Item() const { return m_item; }
    QLabel *lbl_Assessment() const { return m_assessment; }
    QGroupBox *Frame_Live() const { return m_frameLive; }
    QGroupBox *Frame_Postal() const { return m_framePostal; }
    QLineEdit *Text1() const { return m_text1; }
    QLineEdit *Text2() const { return m_text2; }
    QLineEdit *Text3() const { return m_text3; }
    QLineEdit *Text4() const { return m_text4; }
    QLabel *lbl_LiveRange() const { return m_liveRange; }
    QLabel *lbl_PostalRange() const { return m_postalRange; }
    QLabel *lbl_PostalNumber() const { return m_postalNumber; }
    QPushButton *cmd_StoreLive() const { return m_storeLive; }
    QPushButton *cmd_StorePostal() const { return m_storePostal; }
    QPushButton *cmd_EditPostal() const { return m_editPostal; }

    // Opens the postal import for the chosen item; tests put their own in its place.
    std::function<void(dataEdit &)> openImportPostal;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The two frames of entry boxes, their buttons connected.
    void buildLiveFrame();
    void buildPostalFrame();
    void Form_Load();
    void chooseVote();
    void enableInputNormal(bool enable);
    void enableInputpostal(bool enable);
    void showKeypad();
    void stepKeypad(int step);
    void showPostal(int index);
    int keypadNumber() const;
    qint16 keypadCount() const;
    void tell(const QString &text);

    Workshop &m_workshop;
    QString m_voteName;
    int m_currentPostal = 0;
    bool m_liveChanged = false;
    bool m_postalChanged = false;
    bool m_choosing = false;
    // Typed answers not yet stored, by keypad (keypad k at k-1).
    QMap<qint32, qint16> m_changes;
    QList<qint16> m_postal;

    QListWidget *m_list1;
    QListWidget *m_list2;
    QLabel *m_item;
    QLabel *m_assessment;
    QGroupBox *m_frameLive;
    QGroupBox *m_framePostal;
    QLineEdit *m_text1;
    QLineEdit *m_text2;
    QLineEdit *m_text3;
    QLineEdit *m_text4;
    QLabel *m_liveRange;
    QLabel *m_postalRange;
    QLabel *m_postalNumber;
    QPushButton *m_storeLive;
    QPushButton *m_storePostal;
    QPushButton *m_editPostal;
    // The workshop's hooks for the item and assessment of a changed result, put back on closing.
    std::function<QString()> m_oldItemHook;
    std::function<QString()> m_oldAssessmentHook;
};

}  // namespace tallix::rirare
