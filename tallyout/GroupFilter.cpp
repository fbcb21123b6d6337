/*
 * Narrows a chart to the keypads that gave a chosen answer in an earlier vote. The filter text is
 * split into group file names; each group file leads to its defining vote, and that vote to its
 * last stored run in votes.rec, whose responses are compared with the group's answer value. The
 * groups are folded one after another into a working list, which replaces the caller's list only
 * once every group has been read.
 */
#include "tallyout/GroupFilter.h"

#include "common/Files.h"
#include "formats/GroupFile.h"
#include "formats/VotesRec.h"

#include <QDir>

namespace tallix::tallyout {

namespace {

QString shown(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
}

GroupSelection refused(GroupSelection::Outcome outcome, const QString &message)
{
    return GroupSelection{outcome, message};
}

}  // namespace

QStringList GroupFilterItems(const QString &filter)
{
    QStringList items;
    const QStringList pieces = filter.split(QLatin1Char(':'));
    // Piece 0 is the text before the first colon, so the walk starts at 1: "x:a.grp::b.grp" gives
    // only "a.grp", because the empty piece ends the list. A text without a colon gives no items.
    for (qsizetype p = 1; p < pieces.size(); ++p) {
        const QString item = pieces.at(p).trimmed();
        if (item.isEmpty())
            break;
        items << item;
    }
    return items;
}

GroupSelection SelectEntryGroups(
    const QString &presentationFolder, const QString &filter, int combination, QList<qint16> &included)
{
    // Set before any return: an empty filter and every refusal leave all keypads counting.
    std::fill(included.begin(), included.end(), qint16(1));
    const QStringList groups = GroupFilterItems(filter);
    if (groups.isEmpty())
        return {};
    const QString recPath = tallix::findFileNoCase(presentationFolder, QStringLiteral("votes.rec"));
    const formats::ResultsFileBytes file = formats::ReadResultsFile(recPath);
    // An unreadable votes.rec is no refusal yet. It leaves no entries, so a missing group or vote
    // file is still reported first and NoResults comes only afterwards.
    const QList<formats::RunEntry> entries = file.ok ? formats::ListRuns(file.bytes) : QList<formats::RunEntry>();

    QList<qint16> selected = included;
    bool applied = false;
    for (const QString &group : groups) {
        // A name with a folder part gets an empty path and is refused as missing, so a filter
        // cannot lead outside the presentation folder by its spelling.
        const QString groupPath = tallix::isBareFileName(group)
            ? tallix::findFileNoCase(presentationFolder, group)
            : QString();
        const std::optional<formats::KeypadGroup> read
            = groupPath.isEmpty() ? std::nullopt : formats::ReadGroupFile(groupPath);
        if (!read)
            return refused(GroupSelection::Outcome::Missing,
                QStringLiteral("Could not find group filter ") + shown(presentationFolder, group));
        const QString vote = read->VoteFile.trimmed();
        const QString votePath
            = tallix::isBareFileName(vote) ? tallix::findFileNoCase(presentationFolder, vote) : QString();
        if (votePath.isEmpty() || !tallix::fileExists(votePath))
            return refused(GroupSelection::Outcome::Missing,
                QStringLiteral("Could not find ") + shown(presentationFolder, vote));

        const QString name = tallix::fileNameOf(votePath);
        const QList<formats::VoteRunLines> runs = formats::FindVoteRuns(entries, name, formats::RunKind::Plain, 1);
        const std::optional<formats::StoredRun> run = runs.isEmpty()
            ? std::nullopt
            : formats::ReadRunStrict(file.bytes, entries.at(runs.last().Lines.first()));
        if (!run)
            return refused(GroupSelection::Outcome::NoResults, QStringLiteral("Could not find results for ") + name);

        const float value = read->AnswerValue;
        for (qsizetype k = 0; k < selected.size(); ++k) {
            const float response = k < run->responses.size() ? run->responses.at(k) : formats::keypad_value::NoAnswer;
            const bool member = response >= 0 && response == value;
            // For a union the starting ones must not count, so until a group is applied only
            // membership decides. With responses 1, 2, 3 and groups for 1 and then 3, the list
            // goes 1,0,0 and then 1,0,1. An intersection needs the starting ones, and gives 1,0,0
            // and then 0,0,0.
            if (combination == 1)
                selected[k] = (applied && selected[k] == 1) || member ? 1 : 0;
            else
                selected[k] = selected[k] == 1 && member ? 1 : 0;
        }
        applied = true;
    }
    included = selected;
    return {};
}

}  // namespace tallix::tallyout
