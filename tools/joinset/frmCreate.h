#pragma once

#include "tools/joinset/ManualVotes.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tallix::joinset {

// The manual votes editor: a row per vote (per rating item, per series round) of the
// presentation, a column per answer value; the counts typed in are saved as results lines.
class frmCreate : public QWidget
{
    Q_OBJECT
public:
    // slides: for each slide, the click-action texts of its shapes named "vote" (any case).
    frmCreate(QString presentationFolder, QList<QStringList> slides, QWidget *parent = nullptr);

    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Lists the votes and builds the grid; false when the presentation holds no vote (the user
    // has been told and the program ends).
    bool Form_Load();
    const QList<VoteListEntry> &VoteList() const { return m_votes; }

    QTableWidget *grdVotes() const { return m_grid; }
    QLineEdit *txtInput() const { return m_txtInput; }
    QPushButton *cmdSave() const { return m_cmdSave; }
    QGroupBox *fraKey() const { return m_fraKey; }
    QLabel *lblKeyVoteType(int index) const { return m_keyLabels[index]; }

    bool isEditable(int row, int column) const;
    void EditCurrentCell();
    // The grid's key rules (also for tests): returns true when the key was taken.
    bool grdVotes_KeyDown(int key, Qt::KeyboardModifiers shift, const QString &text);
    void txtInput_Change();
    void txtInput_KeyDown(int key);
    void WriteManualVotes(const QString &path);

public slots:
    void cmdSave_Click();

signals:
    void ended();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ListPresentationVotes();
    void FormatVoteGrid();
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);

    QString m_presentationFolder;
    QList<QStringList> m_slides;
    QList<VoteListEntry> m_votes;
    QList<int> m_rowVote;  // grid row - 1 -> index into m_votes
    QTableWidget *m_grid;
    QLineEdit *m_txtInput;
    QGroupBox *m_fraKey;
    QLabel *m_lblKey;
    QLabel *m_keyLabels[3];
    QPushButton *m_cmdSave;
    QLabel *m_lblLoading;
};

}  // namespace tallix::joinset
