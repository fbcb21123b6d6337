/*
 * Lists the process's items with a check box each and writes the ticks back when OK is pressed.
 * Until then the marks live in the list widget alone, so Cancel leaves the items untouched. Rows
 * and items are matched by position, row 0 being item 0, so the list must keep the order it was
 * filled in. However the dialog goes away, its hide event tidies up the windows around it.
 */
#include "rirare/voterun/forms/xyVoteListCheck.h"

#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/RirareProcess.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

xyVoteListCheck::xyVoteListCheck(RirareProcess &process, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_list(new QListWidget(this))
    , m_all(new QPushButton(QStringLiteral("&Select all"), this))
    , m_none(new QPushButton(QStringLiteral("&Deselect all"), this))
    , m_categories(new QPushButton(QStringLiteral("Ca&tegories"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("xyVoteListCheck"));
    setWindowTitle(QStringLiteral("Select voting items"));
    m_list->setObjectName(QStringLiteral("List1"));
    QFont font = m_list->font();
    font.setPointSize(12);
    m_list->setFont(font);
    m_list->setMinimumSize(600, 300);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_all);
    buttons->addWidget(m_none);
    buttons->addWidget(m_categories);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_all, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(m_ok, &QPushButton::clicked, this, &xyVoteListCheck::Command4_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The program's categories window, modal over the dialog; the list's marks stay as they are.
    if (formRegistry().has(Form::Categories)) {
        connect(m_categories, &QPushButton::clicked, this,
            [this] { formRegistry().open(Form::Categories, this, {{QStringLiteral("modal"), true}}); });
    } else {
        // With no categories window registered there is nothing to open, so the button is taken
        // away.
        m_categories->hide();
    }

    // The assessment number counts from 1 and the flags from 0: 3 gives index 2, while 0 gives 0
    // and 12 gives 9.
    const int shown = qBound(0, m_process.graphAssessment - 1, 9);
    for (qsizetype i = 0; i < m_process.items.size(); ++i) {
        QString text = expandLookUps(m_process, getItemIdentifier(m_process, i));
        // Line breaks become two spaces, so an item's text stays on one line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
        auto *entry = new QListWidgetItem(text, m_list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // The tick shows one assessment's flag only; an item may differ on the others.
        entry->setCheckState(m_process.items[i].voteOnAssessment[size_t(shown)] ? Qt::Checked : Qt::Unchecked);
    }
}

void xyVoteListCheck::setAll(bool ticked)
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void xyVoteListCheck::Command4_Click()
{
    // Bounded by both counts, so a row without an item is passed over.
    for (int i = 0; i < m_list->count() && i < m_process.items.size(); ++i) {
        const bool ticked = m_list->item(i)->checkState() == Qt::Checked;
        RiskItem &item = m_process.items[i];
        item.selectedForVoting = ticked;
        // Overwrites the flags of all assessments, so an item voted on some of them ends up on all
        // or none, even when its tick was not touched.
        item.voteOnAssessment.fill(ticked);
    }
    accept();
}

void xyVoteListCheck::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for instance on minimising, and is no
    // closing of the dialog.
    if (event->spontaneous())
        return;
    // Gone, however closed: the cover hidden and "Select assessments", when it is open, in front.
    QWidget *selectAssessments = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w == this || !w->isVisible())
            continue;
        if (w->objectName() == QLatin1String("blankForm"))
            w->hide();
        else if (w->objectName() == kShownPairsWindowName)
            selectAssessments = w;
    }
    // Raised after the loop, when the cover is already hidden.
    if (selectAssessments) {
        selectAssessments->raise();
        selectAssessments->activateWindow();
    }
}

}  // namespace tallix::rirare
