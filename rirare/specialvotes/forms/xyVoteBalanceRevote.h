#pragma once

#include "rirare/store/RirareProcess.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;

namespace tallix::rirare {

// "Select Items To Revote Against": the items selected for voting other than the chosen one;
// a revote of the chosen item against the lines selected, or of the whole exercise. Escape
// closes it without a revote.
class xyVoteBalanceRevote : public QDialog
{
    Q_OBJECT
public:
    // chosen: the identifier of the item to revote; entry: its line of the results list.
    xyVoteBalanceRevote(const RirareProcess &process, int chosen, const QString &entry, QWidget *parent = nullptr);

    QLabel *lbl_Title() const { return m_title; }
    QListWidget *lst_Revote() const { return m_list; }
    QPushButton *cmd_RevoteSelected() const { return m_selected; }
    QPushButton *cmd_RevoteAll() const { return m_all; }
    // The identifiers of the selected lines, in list order.
    QList<int> selectedIdentifiers() const;

signals:
    // The revote asked for: the whole exercise, or the chosen item against these identifiers.
    void revote(bool all, const QList<int> &identifiers);

private:
    QLabel *m_title;
    QListWidget *m_list;
    QPushButton *m_selected;
    QPushButton *m_all;
};

}  // namespace tallix::rirare
