#pragma once

#include <QList>
#include <QString>

namespace tallix::tallyout {

// What applying a reshow entry's keypad groups came to.
struct GroupSelection
{
    enum class Outcome {
        Applied,  // included holds the keypads that count
        Missing,  // a group or its defining vote cannot be read: the chart is not inserted
        NoResults,  // the defining vote has no stored run: the whole run ends
    };
    Outcome outcome = Outcome::Applied;
    QString message;  // for the presenter, when not applied
};

// The group files a filter text names: the items between its colons, the text before the first
// colon ignored, up to the first empty item.
QStringList GroupFilterItems(const QString &filter);

// Marks in included (one entry per keypad position) the keypads a reshow entry's groups select.
// Every keypad counts first; each group (a bare .grp name in the presentation folder) holds its
// defining vote and an answer value, and takes the keypads whose response in that vote's latest
// stored run (found by the vote's file name in votes.rec) is exactly that value; no answer and an
// abstain are in no group. union (combination 1) counts a keypad any group takes; otherwise
// (intersection) it must be in every group. Keypads past the stored run's are in no group;
// responses past the list are passed over.
GroupSelection SelectEntryGroups(
    const QString &presentationFolder, const QString &filter, int combination, QList<qint16> &included);

}  // namespace tallix::tallyout
