/*
 * Adjusts the keypad filter in VoteData by how keypads answered earlier votes. loadSubgroupFilter
 * runs the same two steps for the upper filter and then for the demographic groups:
 * readSubgroupFile turns a group name into a vote file and an answer, and readSubgroupVotes looks
 * that vote up in votes.rec and changes the filter entry by entry. Results are combined with what
 * the entries already hold, so a narrowing pass needs a filter filled beforehand, as
 * clearSubgroupFilter does.
 */
#include "rirare/results/KeypadFilter.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/GroupFile.h"
#include "formats/VotesRec.h"
#include "platform/system/Paths.h"
#include "rirare/store/MatrixTitle.h"

#include <algorithm>

namespace tallix::rirare {

namespace {

const QString kNoFileChosen = QStringLiteral("Subgroup filter");

void couldNotFind(const QString &what, const QString &title)
{
    prompt().msgBox(QStringLiteral("Could not find ") + what, Msg::OkOnly, title);
}

// A file named from outside the program: a bare name in the presentation folder, else nothing.
QString presentationFile(const RirareProcess &process, const QString &name)
{
    if (!isBareFileName(name))
        return {};
    return findFileNoCase(process.resultsFolder, name);
}

}  // namespace

void clearSubgroupFilter(VoteData &vote)
{
    // A negative keypadCount becomes 0 and a large one stops at the end of the array; entries from
    // keypadCount on keep their values.
    const qsizetype n = std::min<qsizetype>(std::max<qsizetype>(vote.keypadCount, 0), vote.keypadFilter.size());
    std::fill_n(vote.keypadFilter.data(), n, qint16(1));
}

QString filterNamePart(const QString &text, int n)
{
    // Anything before the first colon is skipped: x:Men:Old gives Men.grp for 1 and Old.grp for 2,
    // and a text without a colon gives nothing.
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    if (first < 0 || n < 1)
        return {};
    const QStringList fields = text.mid(first + 1).split(QLatin1Char(':'));
    if (n > fields.size() || fields[n - 1].isEmpty())
        return {};
    return fields[n - 1] + QStringLiteral(".grp");
}

void readSubgroupFile(Workshop &workshop, const QString &name, QString &voteFile, QString &answerText)
{
    if (name == kNoFileChosen)
        return;
    const QString path = presentationFile(workshop.process, name);
    if (path.isEmpty() || !fileExists(path)) {
        couldNotFind(workshop.process.resultsFolder + name, kMatrixTitle);
        return;
    }
    if (const std::optional<formats::KeypadGroup> group = formats::ReadGroupFile(path)) {
        voteFile = group->VoteFile;
        answerText = QString::number(group->AnswerValue);
    }
}

void readSubgroupVotes(Workshop &workshop, const QString &voteFile, const QString &answerText)
{
    const RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    if (voteFile.isEmpty())
        return;
    const QString votePath = presentationFile(process, voteFile);
    if (votePath.isEmpty() || !fileExists(votePath)) {
        couldNotFind(process.resultsFolder + voteFile, kMatrixTitle);
        return;
    }
    const QString votesPath = findFileNoCase(process.resultsFolder, QStringLiteral("votes.rec"));
    if (!fileExists(votesPath)) {
        couldNotFind(process.resultsFolder + QStringLiteral("votes.rec"), QStringLiteral("tallix matrix filter"));
        return;
    }
    const TextRead file = readWholeFile(votesPath);
    if (!file.ok)
        return;
    const QString name = fileNameOf(votePath);
    QStringList kept;
    for (const QString &line : file.text.split(QStringLiteral("\r\n")))
        if (line.contains(name, Qt::CaseInsensitive))
            kept.append(line);

    QString responses;
    qint32 keypads = 0;
    if (!kept.isEmpty()) {
        // The last line naming the vote exactly; else the first line that holds its name.
        QStringList fields = QString(kept.front()).remove(QLatin1Char('"')).split(QLatin1Char(','));
        // Searching from the end lets the last matching record win over earlier ones. Holding the
        // name somewhere in the line is not enough for a match, since abc1 also contains c1.
        for (qsizetype i = kept.size() - 1; i >= 0; --i) {
            const QStringList f = QString(kept[i]).remove(QLatin1Char('"')).split(QLatin1Char(','));
            if (fileNameOf(f[0]) == name) {
                fields = f;
                break;
            }
        }
        // Field 2 is the keypad count and field 3 the responses, so a shorter line cannot be used
        // and the filter stays as it is.
        if (fields.size() < 4)
            return;
        bool ok = false;
        // The range is tested on the double, before the conversion, because an oversized value
        // would not fit a qint32.
        const double count = fields[2].trimmed().toDouble(&ok);
        if (!ok || count < 0 || count > formats::kMaxStoredKeypads)
            return;
        keypads = qint32(qRound(count));
        responses = fields[3];
    }
    if (responses.isEmpty()) {
        prompt().msgBox(QStringLiteral("Could not find results for ") + votePath, Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        return;
    }
    const bool entries = responses.contains(QLatin1Char(';'));
    const QString characters = formats::EntryCharacters(responses, keypads);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (i >= vote.keypadFilter.size())
            return;
        // The position is counted from 1, which leaves 0 for a character that answerText does not
        // hold.
        const qsizetype p = answerText.indexOf(characters[i]) + 1;
        // This branch only narrows: with answerText 2 and characters 212, a filter of 1 1 0
        // becomes 1 0 0. The other branch sets entries and clears none.
        if (vote.subgroupFilterOperator == 0 || !entries)
            vote.keypadFilter[i] = vote.keypadFilter[i] != 0 && p != 0 ? 1 : 0;
        else if (p == 1)
            vote.keypadFilter[i] = 1;
    }
}

void loadSubgroupFilter(Workshop &workshop)
{
    const RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    QString voteFile;
    QString answerText;
    if (!process.subgroupFilterName.isEmpty()) {
        readSubgroupFile(workshop, process.subgroupFilterName, voteFile, answerText);
        readSubgroupVotes(workshop, voteFile, answerText);
    }
    // With operator 1 the groups below start from a cleared filter, because the branch that adds
    // keypads cannot remove any that are already set.
    if (vote.subgroupFilterOperator == 1)
        for (qint16 &entry : vote.keypadFilter)
            entry = 0;
    // The list ends at its first empty field: with :Men::Old only Men is read.
    for (int n = 1;; ++n) {
        const QString name = filterNamePart(process.demographicFilterNames, n);
        if (name.isEmpty())
            break;
        readSubgroupFile(workshop, name, voteFile, answerText);
        readSubgroupVotes(workshop, voteFile, answerText);
    }
}

}  // namespace tallix::rirare
