/*
 * Stores one matrix vote in three places: a line in the votes file, an unquoted record in the
 * run's own copy of the lines, and a copy of the settings template in the results folder.
 * AppendVoteRecord drives the rest in a fixed order: it checks the votes file and the template
 * before it changes anything, encodes the live answers once, makes the template copy, then writes
 * the line. The in-memory record follows only after the line is saved, so a vote given up on
 * leaves no trace there.
 */
#include "rirare/voterun/MatrixVoteRecord.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/ReplaceFile.h"
#include "formats/VotesRec.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"

#include <QFile>
#include <QFileInfo>

namespace tallix::rirare {
namespace {

QString itemNumberText(const RirareProcess &process, qsizetype itemIndex)
{
    return QString::number(spareOr(process.items, itemIndex).itemNumber);
}

}  // namespace

QString matrixVoteName(const RirareProcess &process, qsizetype itemIndex, int assessment)
{
    return processFileName(process) + itemNumberText(process, itemIndex) + QLatin1Char('C')
        + QString::number(assessment);
}

QString perVoteCopyName(const RirareProcess &process, qsizetype itemIndex, int assessment)
{
    // The explicit zero keeps short names right: left() with a negative count returns the whole
    // string, so a three-character name would come through uncut instead of empty.
    const QString name = processFileName(process);
    return name.left(qMax<qsizetype>(0, name.size() - 4)) + itemNumberText(process, itemIndex) + QLatin1Char('C')
        + QString::number(assessment) + QStringLiteral(".mtx");
}

QString matrixResponses(const VoteData &vote)
{
    QList<float> values;
    // Key values are 16-bit, which a float holds exactly, so the widening for the encoder loses
    // nothing.
    values.reserve(vote.liveVotes.size());
    for (const qint16 v : vote.liveVotes)
        values.append(float(v));
    return formats::EncodeEntries(values, vote.keypadCount, formats::EntryEncoding::Compact);
}

QString matrixVoteLine(const QString &voteName, qint16 optionCount, qint32 keypadCount, const QString &responses,
    const QDateTime &when)
{
    return RecordWriter()
        .addString(voteName)
        .addInt(optionCount)
        .addInt(keypadCount)
        .addString(responses)
        .addString(formats::RegionalTimeText(when.time()))
        .addString(formats::RegionalDateText(when.date()))
        .addString(QString())
        .addString(QString())
        .record();
}

QString matrixVoteCopyRecord(const QString &voteName, qint16 optionCount, qint32 keypadCount,
    const QString &responses, const QDateTime &when)
{
    // The fields stand in the same order as in matrixVoteLine, the last two empty, so a change to
    // one belongs in the other.
    return QStringList{voteName,
        QString::number(optionCount),
        QString::number(keypadCount),
        responses,
        formats::RegionalTimeText(when.time()),
        formats::RegionalDateText(when.date()),
        QString(),
        QString()}
        .join(QLatin1Char(','));
}

QString makePerVoteCopy(const QString &templatePath, const QString &workFile, const QString &copyPath, bool replace)
{
    // QFile::copy refuses to overwrite, so a work file left by an earlier vote has to go first.
    if (QFileInfo::exists(workFile) && !QFile::remove(workFile))
        return QStringLiteral("Could not replace %1").arg(workFile);
    if (!QFile::copy(templatePath, workFile))
        return QStringLiteral("Could not copy %1 to %2").arg(templatePath, workFile);
    // The shipped template may be read-only; its copy is the vote's own.
    QFile(workFile).setPermissions(QFile(workFile).permissions() | QFileDevice::WriteOwner);
    if (replace && QFileInfo::exists(copyPath) && !QFile::remove(copyPath))
        return QStringLiteral("Could not delete %1").arg(copyPath);
    // With replace false an existing copy is kept and the call still succeeds; the fresh work file
    // then stays behind until the next call removes it.
    if (!QFileInfo::exists(copyPath) && !moveFile(workFile, copyPath))
        return QStringLiteral("Could not move %1 to %2").arg(workFile, copyPath);
    return QString();
}

VoteRecordResult AppendVoteRecord(Workshop &workshop, const VoteRecordRequest &request, VoteRecordHost &host)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const QString votesPath = getVotesRecPath(workshop);
    if (formats::ResultsFileReadOnly(votesPath)) {
        host.message(votesPath + QStringLiteral(" is read only - not saving"), false);
        return VoteRecordResult::ReadOnly;
    }
    const QString responses = matrixResponses(vote);
    const QString templatePath = VoteSettingsTemplatePath(request.installFolder, request.templateOptionCount);
    if (!QFileInfo::exists(templatePath)) {
        host.message(QStringLiteral("Could not find file: ") + templatePath + QStringLiteral(". Vote result not saved."), true);
        return VoteRecordResult::NoTemplate;
    }
    if (!process.resultsFolder.endsWith(QLatin1Char('/')))
        process.resultsFolder += QLatin1Char('/');
    const QString copyPath
        = process.resultsFolder + perVoteCopyName(process, request.itemIndex, request.assessment);
    const QString copyError
        = makePerVoteCopy(templatePath, request.installFolder + kRirareFolder + QStringLiteral("tmp.mtx"), copyPath, false);
    // A failed template copy is reported but does not stop the storing: the line is still written
    // and the result can be Saved.
    if (!copyError.isEmpty())
        host.message(copyError, true);

    const QString name = process.resultsFolder + matrixVoteName(process, request.itemIndex, request.assessment);
    const qint32 keypads = vote.keypadCount;
    for (;;) {
        // The clock is read on each attempt, so the line carries the time of the attempt that
        // worked, not of the first one that failed.
        const formats::RecordWriteResult written = formats::AppendResultsRecords(
            votesPath, matrixVoteLine(name, request.optionCount, keypads, responses, host.now()));
        if (written.saved())
            break;
        const QString why = written.status == formats::RecordWriteResult::Status::ReadOnly || written.message.isEmpty()
            ? QStringLiteral("Error saving votes - file may be write protected")
            : written.message;
        // Giving up returns before the run's copy is extended, though a per-vote template copy
        // made above stays in place.
        if (!host.askRetry(why))
            return VoteRecordResult::NotSaved;
    }
    // The run's copy of the lines reads the clock again.
    vote.voteLinesCopy
        += QStringLiteral("\r\n") + matrixVoteCopyRecord(name, request.optionCount, keypads, responses, host.now());
    return VoteRecordResult::Saved;
}

}  // namespace tallix::rirare
