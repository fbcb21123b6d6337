/*
 * Two dialogs narrow the results to chosen voter groups and keep the choice in the shared
 * workshop. The subgroup dialog takes one group file and holds the picked name in its tick box's
 * caption until OK stores it. The demographics dialog works from left to right: a question chosen
 * in the first list fills the second with its groups, and a double-click or Enter moves a group
 * between the second and third. OK turns the third list into the stored filter text, while the
 * AND/OR choice and the question's groups reach the workshop's vote as soon as they are made.
 */
#include "rirare/dataio/forms/ResultFilterDialogs.h"

#include "rirare/dataio/forms/FormParts.h"

#include "common/Prompt.h"
#include "formats/GroupFile.h"
#include "platform/system/Paths.h"
#include "rirare/dataio/ResultFilters.h"
#include "rirare/results/Workshop.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// The minimum size follows the font, 14 capital Ms wide and 8 lines high: with an M of 10 pixels
// and lines of 16, that is 140 by 128.
QListWidget *filterList(const QString &name, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    l->setMinimumHeight(l->fontMetrics().height() * 8);
    return l;
}

}  // namespace

subgroup::subgroup(Workshop &workshop, QWidget *parent)
    : QDialog(parent)
    , m_workshop(workshop)
{
    setObjectName(QStringLiteral("subgroup"));
    setWindowTitle(QStringLiteral("Upper subgroup filter"));
    auto *frame = new QGroupBox(QStringLiteral("Filter"), this);
    m_check = new QCheckBox(frame);
    m_check->setObjectName(QStringLiteral("CheckFilter"));
    m_files = filterList(QStringLiteral("FileFilter"), frame);
    // The list shows bare file names; the folder is implied, since the stored filter holds the
    // name alone.
    for (const QString &path : formats::GroupFilesIn(workshop.process.resultsFolder))
        m_files->addItem(fileNameOf(path));
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(m_check);
    inner->addWidget(m_files);
    auto *ok = namedButton(QStringLiteral("Command3"), QStringLiteral("&OK"), this);
    auto *cancel = namedButton(QStringLiteral("Command1"), QStringLiteral("&Cancel"), this);
    // Cancel is the default button here, whereas the demographics dialog gives that place to OK.
    cancel->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    m_check->setChecked(workshop.process.subgroupFilterOn);
    // The caption doubles as the store for the chosen name: a click in the list replaces it and OK
    // reads it back.
    m_check->setText(workshop.process.subgroupFilterName);
    connect(m_files, &QListWidget::itemClicked, this, [this] { FileFilter_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// Picking a file changes the name only. The box keeps its tick or lack of one, so the filter still
// has to be switched on by the user.
void subgroup::FileFilter_Click()
{
    if (QListWidgetItem *entry = m_files->currentItem())
        m_check->setText(entry->text());
}

void subgroup::Command3_Click()
{
    RirareProcess &process = m_workshop.process;
    // The filter counts as on only with both a tick and a name. Ticked without a name it is stored
    // as off, and an unticked box also drops the name, so the next opening shows an empty caption.
    process.subgroupFilterOn = m_check->isChecked() && !m_check->text().isEmpty();
    process.subgroupFilterName = process.subgroupFilterOn ? m_check->text() : QString();
    m_cancelled = false;
    accept();
}

void subgroup::Command1_Click()
{
    m_cancelled = true;
    reject();
}

demographics::demographics(Workshop &workshop, QWidget *parent)
    : QDialog(parent)
    , m_workshop(workshop)
{
    setObjectName(QStringLiteral("demographics"));
    setWindowTitle(QStringLiteral("Demographics"));
    m_list1 = filterList(QStringLiteral("List1"), this);
    m_list2 = filterList(QStringLiteral("List2"), this);
    m_list3 = filterList(QStringLiteral("List3"), this);
    m_list3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("tallix files"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Associated subgroups"), this), 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("Filter subgroups"), this), 0, 2);
    lists->addWidget(m_list1, 1, 0);
    lists->addWidget(m_list2, 1, 1);
    lists->addWidget(m_list3, 1, 2);

    auto *type = new QGroupBox(QStringLiteral("Filter Type"), this);
    m_operator[0] = new QRadioButton(QStringLiteral("AND"), type);
    m_operator[1] = new QRadioButton(QStringLiteral("OR"), type);
    m_operator[0]->setObjectName(QStringLiteral("opt_FilterOperator_0"));
    m_operator[1]->setObjectName(QStringLiteral("opt_FilterOperator_1"));
    auto *typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(m_operator[0]);
    typeLayout->addWidget(m_operator[1]);
    auto *ok = namedButton(QStringLiteral("Command3"), QStringLiteral("&OK"), this);
    ok->setDefault(true);
    auto *cancel = namedButton(QStringLiteral("Command1"), QStringLiteral("&Cancel"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(type);
    bottom->addStretch(1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    bottom->addWidget(cancel, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    const QString folder = workshop.process.resultsFolder;
    m_list1->addItems(demographicQuestions(folder));
    // Any stored value other than 1 selects AND, so one of the two buttons is checked at the
    // start.
    m_operator[workshop.vote.subgroupFilterOperator == 1 ? 1 : 0]->setChecked(true);
    // The stored text is split back into groups. Going through addSorted drops repeated names and
    // leaves the list in order.
    for (const QString &group : demographicFilterGroups(workshop.process.demographicFilterNames))
        addSorted(m_list3, group);

    // A question chosen by the keys is chosen as by a click.
    connect(m_list1, &QListWidget::currentItemChanged, this, [this] { List1_Click(); });
    // One move per double-click; Enter on a chosen group moves it too and takes the choice (not
    // itemActivated, which a double-click also gives).
    connect(m_list2, &QListWidget::itemDoubleClicked, this, [this] { List2_DblClick(); });
    connect(m_list3, &QListWidget::itemDoubleClicked, this, [this] { List3_DblClick(); });
    m_list2->installEventFilter(this);
    m_list3->installEventFilter(this);
    // The clicked signal comes from the pressed button alone; toggled would also report the button
    // that loses its mark.
    connect(m_operator[0], &QRadioButton::clicked, this, [this] { opt_FilterOperator_Click(0); });
    connect(m_operator[1], &QRadioButton::clicked, this, [this] { opt_FilterOperator_Click(1); });
    connect(ok, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The filter sees the key before the list does. The move must come first because the key can go on
// to OK, which collects the third list: Enter on a group in the second list thus includes that
// group in the stored filter.
bool demographics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_list2 || watched == m_list3)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The group moves, and the key goes on to the dialog's default button as before.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_list2)
                List2_DblClick();
            else
                List3_DblClick();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void demographics::addSorted(QListWidget *target, const QString &text)
{
    // The match is exact and case-sensitive, so a second "Men" is ignored but "men" would be added
    // beside it.
    if (!target->findItems(text, Qt::MatchExactly).isEmpty())
        return;
    target->addItem(text);
    target->sortItems();
}

// List entries carry no extension, so it is added before comparing, and both sides are put in
// upper case: the entry "Men" matches "men.grp".
bool demographics::alreadySelected(const QString &groupFile) const
{
    for (int i = 0; i < m_list3->count(); ++i)
        if ((m_list3->item(i)->text() + QStringLiteral(".GRP")).toUpper() == groupFile.toUpper())
            return true;
    return false;
}

void demographics::List1_Click()
{
    // The old question's groups go first, so the early returns below leave no groups behind from a
    // question that is no longer chosen.
    m_currentGroups.clear();
    m_workshop.vote.demographicGroups.clear();
    m_list2->clear();
    QListWidgetItem *entry = m_list1->currentItem();
    if (!entry)
        return;
    const QString question = entry->text() + QStringLiteral(".tlx");
    const QString folder = m_workshop.process.resultsFolder;
    if (!check4Votes(folder, question)) {
        prompt().msgBox(QStringLiteral("Cannot find voting results for ") + question,
            Msg::OkOnly,
            QStringLiteral("Unable to use demographic question"));
        m_list1->clearSelection();
        // Clearing the current item emits currentItemChanged and so enters this method again; that
        // inner call finds no entry and returns. Without a current item, choosing the same
        // question again counts as a change and repeats the check for votes.
        m_list1->setCurrentItem(nullptr);
        return;
    }
    m_currentGroups = groupsOfQuestion(folder, question);
    m_workshop.vote.demographicGroups = m_currentGroups;
    // Groups already in the third list are left out. If a question has A, B and C and B is in the
    // filter, the second list shows A and C.
    for (const QString &group : std::as_const(m_currentGroups))
        if (!alreadySelected(group + QStringLiteral(".grp")))
            addSorted(m_list2, group);
}

void demographics::List2_DblClick()
{
    QListWidgetItem *entry = m_list2->currentItem();
    if (!entry)
        return;
    addSorted(m_list3, entry->text());
    // takeItem hands the entry over to the caller, so it has to be deleted here. Its text was
    // passed to the third list beforehand.
    delete m_list2->takeItem(m_list2->row(entry));
}

void demographics::List3_DblClick()
{
    QListWidgetItem *entry = m_list3->currentItem();
    if (!entry)
        return;
    // The text is copied first because the entry is gone after the next line.
    const QString group = entry->text();
    delete m_list3->takeItem(m_list3->row(entry));
    // A group goes back to the second list only if it belongs to the question chosen now. One from
    // another question just leaves the filter, and shows up again when its own question is chosen.
    if (m_currentGroups.contains(group))
        addSorted(m_list2, group);
}

// The choice is kept in two forms that must agree: index 0 gives operator 0 and false, index 1
// gives operator 1 and true.
void demographics::opt_FilterOperator_Click(int index)
{
    m_workshop.vote.subgroupFilterOperator = qint16(index);
    m_workshop.vote.demographicFilterOr = index == 1;
}

void demographics::Command3_Click()
{
    QStringList groups;
    for (int i = 0; i < m_list3->count(); ++i)
        groups.append(m_list3->item(i)->text());
    RirareProcess &process = m_workshop.process;
    process.demographicFilterNames = demographicFilterText(groups);
    // An empty third list switches the filter off; there is no separate tick box for it.
    process.demographicFilterOn = !groups.isEmpty();
    // The vote gets the same text as the process, so the two copies agree after OK.
    m_workshop.vote.demographicFilterText = process.demographicFilterNames;
    m_cancelled = false;
    accept();
}

void demographics::Command1_Click()
{
    m_cancelled = true;
    reject();
}

}  // namespace tallix::rirare
