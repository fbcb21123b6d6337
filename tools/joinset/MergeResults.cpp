/*
 * Joins several results files into one by laying their keypads side by side. ReadMergeFile reduces
 * a file to one record per vote and round, all padded to the same number of keypads;
 * CollectVoteNames settles which votes are written and in what order; MergedResultsText looks each
 * one up in each file by name and run. The files must be passed in the same order throughout a
 * merge, because a keypad's position in the merged lines depends on the files before it.
 */
#include "tools/joinset/MergeResults.h"

#include "common/Val.h"
#include "formats/VotesRec.h"
#include "platform/system/Paths.h"

namespace tallix::joinset {

namespace {

// Stands for a keypad without an answer. It fills gaps and is also what the origin line tests for,
// so both uses must share this value.
const QString kNoAnswer = QStringLiteral("-");

// A line of the one-character layout: no ";" in its name or its answers.
bool oneCharacterLine(const MergeVote &vote, const QString &field)
{
    return !vote.Name.isEmpty() && !vote.Name.contains(QLatin1Char(';')) && !field.contains(QLatin1Char(';'));
}

QString recordLine(const QString &name, qint64 answers, qint64 keypads, const QStringList &entries,
    const QString &time, const QString &date)
{
    QString responses;
    responses.reserve(entries.size() * 2);
    for (const QString &e : entries) {
        responses += e;
        responses += QLatin1Char(';');
    }
    // The backslash before the name is the mark that IsMergedResults looks for; changing it here
    // means changing it there.
    return QStringLiteral("\"\\%1\",%2,%3,\"%4\",\"%5\",\"%6\"\r\n")
        .arg(name)
        .arg(answers)
        .arg(keypads)
        .arg(responses, time, date);
}

}  // namespace

QStringList SplitEntries(const QString &field)
{
    // Only the one empty piece after the closing ";" is dropped: "1;;3;" gives "1", "" and "3", so
    // an empty answer keeps its keypad's place. Without any ";" each character is an entry, and
    // "12A" gives "1", "2" and "A".
    if (field.contains(QLatin1Char(';'))) {
        QStringList entries = field.split(QLatin1Char(';'));
        if (entries.last().isEmpty())
            entries.removeLast();
        return entries;
    }
    QStringList entries;
    entries.reserve(field.size());
    for (const QChar c : field)
        entries << QString(c);
    return entries;
}

MergeFile ReadMergeFile(QByteArrayView bytes)
{
    const QList<formats::RunEntry> lines = formats::ListRuns(bytes);
    QList<MergeVote> read;
    QStringList fields;
    read.reserve(lines.size());
    for (const formats::RunEntry &line : lines) {
        MergeVote vote;
        vote.Name = fileNameOf(slashPath(line.VoteName));
        vote.Answers = qint16(std::clamp<qint64>(roundHalfEven(val(line.AnswerCount)), -32768, 32767));
        vote.Keypads = qint32(std::clamp<qint64>(roundHalfEven(val(line.KeypadCount)), 0, formats::kMaxStoredKeypads));
        vote.Time = line.Time;
        vote.Date = line.Date;
        fields << decodeText(bytes.sliced(line.EntriesFrom, line.EntriesLength).toByteArray());
        read << vote;
    }
    // Runs of rounds: consecutive one-character lines of one vote written at the same time.
    // Every line of a run, its first too, is a record of its own: never the vote of a single line.
    for (qsizetype j = 1; j < read.size(); ++j) {
        MergeVote &before = read[j - 1];
        MergeVote &vote = read[j];
        // Three such lines in a row get the runs 1, 2 and 3. The first is numbered only when the
        // second is found to match, so a line standing alone keeps run 0 and never shares a key
        // with a round.
        if (oneCharacterLine(before, fields[j - 1]) && oneCharacterLine(vote, fields[j]) && vote.Name == before.Name
            && vote.Time == before.Time) {
            if (before.Run == 0)
                before.Run = 1;
            vote.Run = before.Run + 1;
        }
    }

    MergeFile file;
    // Going from the last line to the first lets the latest record of a vote and run win over
    // earlier ones. It also leaves file.Votes in reverse order of the lines.
    for (qsizetype j = read.size() - 1; j >= 0; --j) {
        MergeVote &vote = read[j];
        const VoteKey key{vote.Name, vote.Run};
        const bool known = std::any_of(file.Votes.cbegin(), file.Votes.cend(),
            [&key](const MergeVote &v) { return VoteKey{v.Name, v.Run} == key; });
        if (known)
            continue;
        vote.Entries = SplitEntries(fields[j]);
        // The file's width is the largest of the stated keypad counts and the actual numbers of
        // entries, so no answer is cut off. Replaced records do not widen it.
        file.Keypads = std::max({file.Keypads, vote.Keypads, qint32(vote.Entries.size())});
        file.Votes << vote;
    }
    for (MergeVote &vote : file.Votes) {
        // Padding needs a second pass, as the width is known only after the last record. In a file
        // of 5 keypads a vote with 3 entries gets two "-" at its end.
        while (vote.Entries.size() < file.Keypads)
            vote.Entries << kNoAnswer;
        vote.Keypads = file.Keypads;
    }
    return file;
}

void CollectVoteNames(QList<VoteKey> &names, const QList<MergeFile> &files)
{
    const auto add = [&names](const MergeVote &vote) {
        // Name and run together make the key, so rounds of one vote stay separate. The list keeps
        // the order of first appearance, and names already in it on entry stay in front.
        const VoteKey key{vote.Name, vote.Run};
        if (!names.contains(key))
            names << key;
    };
    if (!files.isEmpty() && !files.first().Votes.isEmpty())
        add(files.first().Votes.first());
    for (const MergeFile &file : files)
        for (const MergeVote &vote : file.Votes)
            add(vote);
}

QString MergedResultsText(const QList<MergeFile> &files, const QList<VoteKey> &names, const QDateTime &when)
{
    const QString time = when.time().toString(QStringLiteral("HH:mm:ss"));
    const QString date = when.date().toString(QStringLiteral("dd/MM/yyyy"));
    qint64 total = 0;
    for (const MergeFile &file : files)
        total += file.Keypads;

    QString text;
    for (const VoteKey &key : names) {
        QString name;
        qint64 answers = 0;
        QStringList entries;
        entries.reserve(total);
        for (const MergeFile &file : files) {
            const auto found = std::find_if(file.Votes.cbegin(), file.Votes.cend(),
                [&key](const MergeVote &v) { return v.Name == key.Name && v.Run == key.Run; });
            if (found != file.Votes.cend()) {
                name = found->Name;
                // When several files hold the vote, the answer count of the last one is written.
                answers = found->Answers;
                entries += found->Entries;
            } else {
                // A file without this vote still takes up its full width, or the keypads of later
                // files would move. With files of 2 and 3 keypads, a vote found only in the second
                // starts with "-;-;" and has 5 entries.
                for (qint32 k = 0; k < file.Keypads; ++k)
                    entries << kNoAnswer;
            }
        }
        // A key that matches no file leaves the name empty and writes no line.
        if (!name.isEmpty())
            text += recordLine(name, answers, total, entries, time, date);
    }

    // One entry per merged keypad gives the index of its file, from 0, or "-" if it answered no
    // vote there. Two active keypads in the first file and three in the second, the last of them
    // silent, give "0;0;1;1;-;".
    QStringList origin;
    origin.reserve(total);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const MergeFile &file = files[i];
        for (qint32 p = 0; p < file.Keypads; ++p) {
            // This relies on the padding done in ReadMergeFile: value(p) past the end of a shorter
            // list would return an empty string, which differs from "-" and would count as an
            // answer.
            const bool tookPart = std::any_of(file.Votes.cbegin(), file.Votes.cend(),
                [p](const MergeVote &v) { return v.Entries.value(p) != kNoAnswer; });
            origin << (tookPart ? QString::number(i) : kNoAnswer);
        }
    }
    // In this closing line the field for the number of answers holds the number of files merged.
    text += recordLine(QStringLiteral("MergeInfo.tlx"), files.size(), total, origin, time, date);
    return text;
}

bool IsMergedResults(QByteArrayView firstLine)
{
    // Tests for a quote followed by a backslash, the first two characters that recordLine writes.
    return firstLine.startsWith("\"\\");
}

}  // namespace tallix::joinset
