/*
 * Turns the vote shapes' click actions into rows of a counts grid, and the typed counts into
 * results text. An action yields a definition's file name, the definition yields a VoteListEntry,
 * and that entry then governs the row labels, the cells open to typing and the lines written. The
 * grid and ManualVotesText must walk the votes in the same order, since a count is found by its
 * running row number alone.
 */
#include "tools/joinset/ManualVotes.h"

#include "common/Files.h"
#include "common/Val.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/system/Paths.h"

#include <QFileInfo>

namespace tallix::joinset {

QString VoteFileOfAction(const QString &action)
{
    // In "RUN.EXE Vote.tlx,2" the ".EXE" is at 3, so the name starts at 8, past the extension and
    // one separator, and ends before the comma: "Vote.tlx". An action that ends before the start
    // position gives an empty name.
    const qsizetype exe = action.indexOf(QLatin1String(".EXE"), 0, Qt::CaseInsensitive);
    const qsizetype from = exe >= 0 ? exe + 5 : 4;
    if (from >= action.size())
        return QString();
    const qsizetype comma = action.indexOf(QLatin1Char(','), from);
    return comma < 0 ? action.mid(from) : action.mid(from, comma - from);
}

bool IsVoteFileName(const QString &name)
{
    return name.endsWith(QLatin1String(".TLX"), Qt::CaseInsensitive);
}

bool ReadVoteLayout(const QString &presentationFolder, const QString &name, VoteListEntry &entry)
{
    const bool placed = name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'));
    const QString path = placed ? slashPath(name) : findFileNoCase(presentationFolder, name);
    // The entry is written only after the definition has been read, so a false return leaves the
    // caller's entry as it was.
    if (!QFileInfo(path).isFile())
        return false;
    formats::VoteDefinition def;
    if (!formats::ReadVoteDefinition(path, def, {formats::TlxRules::Runner}, [](const QString &) { }))
        return false;
    entry.FileName = name;
    entry.Answers = def.AnswerCount;
    entry.FirstValue = def.StartFrom;
    entry.Kind.clear();
    entry.RowCount = 1;
    // The order decides: a definition with VoteType 7 is "RANK" even if its VoteKind is 2. "TEXT"
    // and plain votes keep the single row set above.
    if (def.VoteType == 7) {
        entry.Kind = QStringLiteral("RANK");
        entry.RowCount = def.RateItemCount;
    } else if (def.VoteKind == 2) {
        entry.Kind = QStringLiteral("SERIES");
        entry.RowCount = def.SequenceIterations;
    } else if (def.VoteType == 6) {
        entry.Kind = QStringLiteral("TEXT");
    }
    // A negative count from the definition becomes 0, and the vote then has no rows.
    entry.RowCount = std::max<qint16>(entry.RowCount, 0);
    return true;
}

QString RowLabel(const VoteListEntry &entry, int r)
{
    if (entry.Kind == QLatin1String("SERIES"))
        return entry.FileName + QStringLiteral("   [Iteration %1]").arg(r + 1);
    if (entry.Kind == QLatin1String("RANK"))
        return entry.FileName + QStringLiteral("   [Item %1]").arg(r + 1);
    return entry.FileName;
}

bool CellEditable(const VoteListEntry &entry, int value)
{
    // With 4 answers, a vote starting at 1 opens the cells 1 to 4, and one starting at 0 opens 0
    // to 3.
    if (entry.FirstValue == 1 && value == 0)
        return false;
    return value < entry.Answers + entry.FirstValue;
}

QString ManualTimeText(const QTime &clock, int v)
{
    // The clock's seconds are dropped so that v alone sets them. At 14:59 vote 65 gets 15:00:05;
    // at 23:59 vote 60 wraps to 00:00:00.
    const QTime base(clock.hour(), clock.minute(), 0);
    const int seconds = base.msecsSinceStartOfDay() / 1000 + v;
    const int hour = (seconds / 3600) % 24;
    return QStringLiteral("%1:%2:%3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ManualVotesText(const QList<VoteListEntry> &votes, const std::function<QString(int, int)> &count,
    const QString &presentationFolder, const QDateTime &now)
{
    const QDate d = now.date();
    const QString date = QStringLiteral("%1\\%2\\%3")
                             .arg(d.day(), 2, 10, QLatin1Char('0'))
                             .arg(d.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.year(), 4, 10, QLatin1Char('0'));
    QString folder = presentationFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString text;
    int row = 0;
    for (int v = 0; v < votes.size(); ++v) {
        const VoteListEntry &vote = votes[v];
        const QString time = ManualTimeText(now.time(), v);
        // The row number runs on across votes and is raised in the loop header, so a row skipped
        // below for having no responses still counts and later rows keep their cells.
        for (int r = 0; r < vote.RowCount; ++r, ++row) {
            QString responses;
            qint64 total = 0;
            for (int k = vote.FirstValue; k <= std::min<int>(vote.Answers, 10); ++k) {
                // Cell text is turned into a number and held between 0 and kMaxManualCount, which
                // bounds the length of the responses built from it.
                const qint64 c = std::clamp<qint64>(qint64(val(count(row, k))), 0, kMaxManualCount);
                // Value 10 is written as "A", keeping each answer one character long. A count of 2
                // for value 1 and of 1 for value 10 gives "1;1;A;" and a total of 3.
                const QString entry = k == 10 ? QStringLiteral("A;") : QString::number(k) + QLatin1Char(';');
                for (qint64 i = 0; i < c; ++i)
                    responses += entry;
                total += c;
            }
            if (responses.isEmpty())
                continue;
            QString name = folder + vote.FileName;
            // Rounds of a series are told apart by a number from 1 after the name, as in
            // "Vote.tlx;2"; rows of a "RANK" vote all carry the bare name.
            if (vote.Kind == QLatin1String("SERIES"))
                name += QLatin1Char(';') + QString::number(r + 1);
            text += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",\"%6\"\r\n")
                        .arg(name)
                        .arg(vote.Answers)
                        .arg(total)
                        .arg(responses, time, date);
        }
    }
    return text;
}

}  // namespace tallix::joinset
