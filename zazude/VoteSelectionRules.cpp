// The rules of choosing votes to reshow.
#include "zazude/VoteSelectionRules.h"

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "formats/VotesRec.h"

#include <QDir>

namespace tallix::zazude {

// The switch lists the types that are refused, so any type not named here, including a newly added
// one, is allowed to share a chart.
bool VoteTypeAllowsOneChart(int voteType)
{
    switch (voteType) {
    case 0:
    case 1:
    case 13:
    case 14:  // pie and donut
    case formats::vote_type::Text:
    case formats::vote_type::Rate:
        return false;
    default:
        return true;
    }
}

bool VoteAllowsHistoric(int voteType, int voteKind)
{
    return VoteTypeAllowsOneChart(voteType) && voteKind != formats::vote_kind::Sequence;
}

bool ReadVoteTypeKind(const QString &path, VoteTypeKind &out)
{
    if (!fileExists(path))
        return false;
    formats::VoteDefinition def;
    if (!formats::ReadVoteDefinition(path, def, {formats::TlxRules::Editor, false, false}, {}))
        return false;
    // out is written only after the read has succeeded, so on failure the caller keeps the values
    // it passed in.
    out.type = def.VoteType;
    out.kind = def.VoteKind;
    return true;
}

QString GroupFilterText(const QStringList &groups)
{
    QString text = QStringLiteral(":");
    for (const QString &group : groups)
        text += group + QStringLiteral(".grp:");
    return text;
}

QStringList GroupsOfFilter(const QString &filter)
{
    QStringList groups;
    // ":A.grp:B.grp:" gives the parts "A.grp" and "B.grp"; the outer colons would otherwise add an
    // empty part at each end.
    for (const QString &part : filter.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const qsizetype dot = part.lastIndexOf(QLatin1Char('.'));
        // Cutting at the last dot keeps dots inside a name: "Q1.North.grp" gives "Q1.North". A
        // part without a dot is taken whole.
        groups << (dot < 0 ? part : part.left(dot));
    }
    return groups;
}

QList<HistoricRun> HistoricRuns(const QString &resultsFile, const QString &voteFile)
{
    QList<HistoricRun> runs;
    if (!resultsFile.toUpper().endsWith(QLatin1String("REC")))
        return runs;
    const formats::ResultsFileBytes file = formats::ReadResultsFile(QDir::fromNativeSeparators(resultsFile));
    if (!file.ok)
        return runs;
    for (const formats::RunEntry &entry : formats::ListRuns(file.bytes)) {
        // Entries lacking a date or time are dropped, so a position in this list need not match
        // the run's position among all the vote's entries.
        if (formats::NamesVote(entry, voteFile) && !entry.Date.isEmpty() && !entry.Time.isEmpty())
            runs << HistoricRun{entry.Date, entry.Time};
    }
    return runs;
}

}  // namespace tallix::zazude
