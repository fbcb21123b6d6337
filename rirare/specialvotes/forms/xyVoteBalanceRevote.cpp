/*
 * Offers the process's items selected for voting, apart from the one being revoted, and turns two
 * buttons into a single signal. The constructor fills the list and keeps each item's identifier in
 * its line, from where selectedIdentifiers reads it back when a revote is asked for. Neither
 * button closes the dialog: the handlers only emit.
 */
#include "rirare/specialvotes/forms/xyVoteBalanceRevote.h"

#include "rirare/store/MtxCodec.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

xyVoteBalanceRevote::xyVoteBalanceRevote(const RirareProcess &process, int chosen, const QString &entry,
    QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_title(new QLabel(this))
    , m_list(new QListWidget(this))
    , m_selected(new QPushButton(QStringLiteral("Revote on Selected"), this))
    , m_all(new QPushButton(QStringLiteral("Revote Entire Exercise"), this))
{
    setObjectName(QStringLiteral("xyVoteBalanceRevote"));
    setWindowTitle(QStringLiteral("Select Items To Revote Against"));
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_title->setWordWrap(true);
    m_title->setText(QStringLiteral("Revote \"") + entry.left(60) + QStringLiteral("\" against..."));
    m_list->setObjectName(QStringLiteral("lst_Revote"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_selected->setObjectName(QStringLiteral("cmd_RevoteSelected"));
    m_all->setObjectName(QStringLiteral("cmd_RevoteAll"));
    m_selected->setDefault(true);
    m_selected->setEnabled(false);
    // In a QDialog an auto-default button answers Enter while it has the focus. With that off,
    // Enter goes to the default button, so it cannot start a revote of the entire exercise.
    m_all->setAutoDefault(false);
    for (const RiskItem &item : process.items) {
        if (!item.selectedForVoting || item.identifierIndex == chosen)
            continue;
        auto *line = new QListWidgetItem(identifierLetters(item.identifierIndex) + QStringLiteral(": ") + item.text);
        // The row cannot stand for the item, because skipped items shift it: with items 0 to 3
        // selected and 1 chosen, row 1 holds identifier 2.
        line->setData(Qt::UserRole, int(item.identifierIndex));
        m_list->addItem(line);
    }
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        [this] { m_selected->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_selected, &QPushButton::clicked, this, [this] {
        const QList<int> ids = selectedIdentifiers();
        if (!ids.isEmpty())
            emit revote(false, ids);
    });
    connect(m_all, &QPushButton::clicked, this, [this] { emit revote(true, {}); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_selected);
    buttons->addWidget(m_all);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(560, 380);
}

QList<int> xyVoteBalanceRevote::selectedIdentifiers() const
{
    QList<int> ids;
    // Walks the rows because selectedItems() promises no order.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            ids.append(m_list->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

}  // namespace tallix::rirare
