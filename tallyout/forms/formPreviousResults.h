#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

namespace tallix::tallyout {

// "Multiple results": the stored runs of a vote, newest first; a double click chooses one.
class formPreviousResults : public QDialog
{
    Q_OBJECT
public:
    explicit formPreviousResults(QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list1; }
    // Fills the list (newest first) and selects the top line.
    void setRuns(const QStringList &newestFirst);
    // The run chosen by a double click, from 1 (the oldest); 0 when none was chosen.
    int chosenRun() const { return m_chosen; }

    void List1_DblClick();
    // Moves the chooser clear of another window (the progress window with its Cancel): centred
    // above it, or below it when the screen has no room above.
    void placeApartFrom(const QWidget *other);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    QLabel *m_label;
    QListWidget *m_list1;
    int m_chosen = 0;
};

// Shows the chooser, clear of a progress window that is up, and waits until it is closed; the
// run chosen (from 1), or 0.
int ChooseStoredRun(const QStringList &newestFirst);

}  // namespace tallix::tallyout
