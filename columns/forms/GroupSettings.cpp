/*
 * Builds the group tab and carries group names between its rows, the group files of the current
 * folder and the saved vote. The controls are created once with object names, and the other
 * methods find them again by name and row number. RefreshGroupControls, when told to read, fills
 * m_groupFiles, and SaveGroups later hands that same list to the save, so the reading has to come
 * first for the save to know the old files. Typing and leaving a name box reach the handlers
 * through the event filter.
 */
#include "columns/forms/GroupSettings.h"

#include "columns/ColumnsState.h"
#include "columns/KeypadGroups.h"
#include "columns/forms/VoteSetup.h"
#include "common/Files.h"
#include "common/Prompt.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace tallix::columns {

namespace {

// Holds the row number on each name box. The event filter uses its presence to tell these boxes
// from other watched objects.
const char *const kIndexProperty = "groupRow";

}  // namespace

void GroupSettings::build()
{
    QWidget *page = setup().tabPage(7);
    QBoxLayout *layout = setup().tabLayout(7);
    if (!page || !layout)
        return;

    auto *label9 = new QLabel(
        QStringLiteral("Define the groups here if this slide is for setting up demographics."), page);
    label9->setObjectName(QStringLiteral("Label9"));
    label9->setWordWrap(true);
    layout->addWidget(label9);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);

    auto *frame24 = new QGroupBox(page);
    frame24->setObjectName(QStringLiteral("Frame24"));
    auto *grid = new QGridLayout(frame24);
    grid->setVerticalSpacing(2);
    auto *select = new QLabel(QStringLiteral("Select groups"), frame24);
    select->setObjectName(controlName(QStringLiteral("Label4"), 7));
    auto *enter = new QLabel(QStringLiteral("Enter a group name"), frame24);
    enter->setObjectName(controlName(QStringLiteral("Label4"), 8));
    grid->addWidget(select, 0, 0);
    grid->addWidget(enter, 0, 1);
    // The headings take grid row 0, so answer row i stands in grid row i + 1.
    for (int i = 0; i < kGroupRows; ++i) {
        auto *tick = new QCheckBox(QStringLiteral("Option %1").arg(i + 1), frame24);
        tick->setObjectName(controlName(QStringLiteral("chk_group"), i));
        auto *name = new QLineEdit(frame24);
        name->setObjectName(controlName(QStringLiteral("txt_group"), i));
        name->setProperty(kIndexProperty, i);
        name->installEventFilter(this);
        grid->addWidget(tick, i + 1, 0);
        grid->addWidget(name, i + 1, 1);
    }
    row->addWidget(frame24, 1);

    auto *frame25 = new QGroupBox(QStringLiteral("Switch all groups..."), page);
    frame25->setObjectName(QStringLiteral("Frame25"));
    auto *switches = new QVBoxLayout(frame25);
    auto *on = new QPushButton(QStringLiteral("On"), frame25);
    on->setObjectName(QStringLiteral("cmdGroupsAllOn"));
    auto *off = new QPushButton(QStringLiteral("Off"), frame25);
    off->setObjectName(QStringLiteral("cmdGroupsAllOff"));
    switches->addWidget(on);
    switches->addWidget(off);
    switches->addStretch(1);
    auto *column = new QVBoxLayout;
    column->addWidget(frame25);
    column->addStretch(1);
    row->addLayout(column);

    // Stays hidden on the page; RefreshGroupControls fills it with the names of the files in
    // m_groupFiles.
    auto *list = new QListWidget(page);
    list->setObjectName(QStringLiteral("lstGrpFiles"));
    list->setVisible(false);
    layout->addWidget(list);
    layout->addStretch(1);

    onClick(on, [this] { cmdGroupsAllOn_Click(); });
    onClick(off, [this] { cmdGroupsAllOff_Click(); });
}

// The name shown in Text1 wins over the stored path, which is used only while that box is empty.
QString GroupSettings::editedVoteFileName() const
{
    const QString shown = setup().text(QStringLiteral("Text1"));
    return fileNameOf(shown.isEmpty() ? state().VoteFilePath : shown);
}

// Rows below AnswerCount are shown and the others hidden: with 3 answers, rows 0 to 2 are visible.
// Without readGroupFiles the ticks and names of the visible rows stay as they were, and so does
// m_groupFiles.
void GroupSettings::RefreshGroupControls(bool readGroupFiles)
{
    const formats::VoteDefinition &def = state().VoteDefinition;
    for (int i = 0; i < kGroupRows; ++i) {
        if (i < def.AnswerCount) {
            if (auto *tick = setup().find<QCheckBox>(QStringLiteral("chk_group"), i))
                tick->setText(GroupRowCaption(i, def.StartFrom));
            setup().setVisible(QStringLiteral("chk_group"), i, true);
            setup().setVisible(QStringLiteral("txt_group"), i, true);
        } else {
            // A hidden row is also unticked, so a tick from a larger answer count does not come
            // back when the row is shown again. Its name text is left in the box.
            setup().setValue(QStringLiteral("chk_group"), i, 0);
            setup().setVisible(QStringLiteral("chk_group"), i, false);
            setup().setVisible(QStringLiteral("txt_group"), i, false);
        }
    }
    if (!readGroupFiles)
        return;
    const QString folder = QDir::currentPath();
    m_groupFiles = formats::GroupFilesIn(folder);
    if (auto *list = setup().find<QListWidget>(QStringLiteral("lstGrpFiles"))) {
        list->clear();
        for (const QString &path : m_groupFiles)
            list->addItem(fileNameOf(path));
    }
    const QMap<int, QString> groups
        = ReadVoteGroups(m_groupFiles, editedVoteFileName(), def.AnswerCount, def.StartFrom);
    // A row that is already ticked keeps its name; a group read from the files fills only an
    // unticked row, so a name being edited is not overwritten.
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (setup().isChecked(QStringLiteral("chk_group"), it.key()))
            continue;
        setup().setChecked(QStringLiteral("chk_group"), it.key(), true);
        setup().setText(QStringLiteral("txt_group"), it.key(), it.value());
    }
}

void GroupSettings::cmdGroupsAllOn_Click()
{
    // Stops at the smaller of the two counts: hidden rows are not ticked, and a vote with more
    // answers than rows does not ask for a control that was never built.
    const int rows = qMin<int>(state().VoteDefinition.AnswerCount, kGroupRows);
    for (int i = 0; i < rows; ++i)
        setup().setChecked(QStringLiteral("chk_group"), i, true);
}

void GroupSettings::cmdGroupsAllOff_Click()
{
    for (int i = 0; i < kGroupRows; ++i)
        setup().setChecked(QStringLiteral("chk_group"), i, false);
}

bool GroupSettings::txt_group_KeyPress(int, QChar key)
{
    if (!IsRefusedGroupNameKey(key))
        return true;
    prompt().msgBox(InvalidGroupCharacterMessage(), Msg::Exclamation, QStringLiteral("Invalid Character"));
    return false;
}

// Asks when the name typed would replace an existing file; an empty question means there is
// nothing to confirm. Yes keeps the name. Any other answer empties the box and puts the focus back
// into it.
void GroupSettings::txt_group_LostFocus(int index)
{
    const QString question
        = GroupOverwriteQuestion(QDir::currentPath(), setup().text(QStringLiteral("txt_group"), index));
    if (question.isEmpty())
        return;
    if (prompt().msgBox(question, Msg::YesNo | Msg::Question, QStringLiteral("Confrim File Replace"))
        == MsgResult::Yes)
        return;
    setup().setText(QStringLiteral("txt_group"), index, QString());
    if (auto *box = setup().find<QLineEdit>(QStringLiteral("txt_group"), index))
        box->setFocus();
}

bool GroupSettings::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant index = watched->property(kIndexProperty);
    if (!index.isValid())
        return SetupSection::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys without text, such as the arrows, skip the check. Returning true for a refused key
        // stops the event here, so the character never enters the box.
        if (key->text().size() == 1 && !txt_group_KeyPress(index.toInt(), key->text().at(0)))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        txt_group_LostFocus(index.toInt());
    }
    // Losing the focus is passed on after the handler has run, because the line edit has its own
    // work to do on that event.
    return SetupSection::eventFilter(watched, event);
}

// Gives one entry for each row, unticked and hidden ones too, so that an entry's position in the
// list is its row number.
QList<GroupRow> GroupSettings::rows() const
{
    QList<GroupRow> rows;
    for (int i = 0; i < kGroupRows; ++i)
        rows.append({setup().isChecked(QStringLiteral("chk_group"), i),
            setup().text(QStringLiteral("txt_group"), i)});
    return rows;
}

bool GroupSettings::groupsTabEnabled() const
{
    const QTabWidget *tabs = setup().SSTab1();
    return tabs && tabs->isTabEnabled(7);
}

std::optional<GroupSettings::BadGroupName> GroupSettings::FirstUnusableGroupName() const
{
    const formats::VoteDefinition &def = state().VoteDefinition;
    const auto groups = GroupsToSave(rows(), def.AnswerCount, def.StartFrom, groupsTabEnabled());
    for (const formats::NamedGroup &group : groups) {
        const QString problem = formats::GroupNameProblem(group.Name);
        // Turns the answer value back into a row: with StartFrom 1, a group for answer value 3
        // belongs to row 2.
        if (!problem.isEmpty())
            return BadGroupName{group.AnswerValue - def.StartFrom, problem};
    }
    return std::nullopt;
}

// Uses the same rows, answer count, start value and tab state as FirstUnusableGroupName, so call
// that first and save only when it finds nothing.
formats::GroupSaveResult GroupSettings::SaveGroups(const QString &savedVotePath)
{
    const formats::VoteDefinition &def = state().VoteDefinition;
    return SaveKeypadGroups(QDir::currentPath(), savedVotePath, m_groupFiles, rows(), def.AnswerCount,
        def.StartFrom, groupsTabEnabled());
}

}  // namespace tallix::columns
