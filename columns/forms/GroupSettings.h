#pragma once

#include "columns/KeypadGroups.h"
#include "columns/forms/SetupSection.h"
#include "formats/GroupFile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::columns {

// The editor's settings of keypad groups of the vote's answers: tab 7, one row per answer
// position 0 to 10, ticked and named; the group files are written when the vote is saved.
class GroupSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;

    // Shows the rows of the vote's answers and, when readGroupFiles is set, lists the group files
    // of the current folder and ticks and names the rows from those that belong to this vote.
    void RefreshGroupControls(bool readGroupFiles);

    // The group files listed when the editor opened (paths), whose groups a save replaces.
    const QStringList &listedGroupFiles() const { return m_groupFiles; }

    // The group steps of a save to savedVotePath: the rows' files written, the vote's old ones
    // not rewritten deleted.
    formats::GroupSaveResult SaveGroups(const QString &savedVotePath);

    // The first ticked row a save would write whose name is no bare file name (",", ".", ".."
    // pass while typing): its row and the reason. A save checks it before it writes anything.
    struct BadGroupName
    {
        int Row = 0;
        QString Problem;
    };
    std::optional<BadGroupName> FirstUnusableGroupName() const;

    void cmdGroupsAllOn_Click();
    void cmdGroupsAllOff_Click();
    // True when the key may be typed into a name box; a refused key is reported.
    bool txt_group_KeyPress(int index, QChar key);
    void txt_group_LostFocus(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString editedVoteFileName() const;
    QList<GroupRow> rows() const;
    bool groupsTabEnabled() const;

    QStringList m_groupFiles;
};

}  // namespace tallix::columns
