#pragma once

#include "rirare/results/Workshop.h"

#include <QMap>
#include <QString>

// Rewriting, backing up, banking, clearing and merging the results files of a process.
namespace tallix::rirare {

// Deletes this process's lines of votes.rec after asking, the other lines kept as written; a backup
// chosen beforehand gets the whole file as it was, once the presenter has said Yes. Marks every
// item to be voted again either way. True when the user confirmed.
bool clearLiveData(Workshop &workshop, bool offerBackup, bool &deleteGraphs, bool &makeBackup, bool &activateAll,
    const QString &extraText);
// Deletes the postal file after asking, with an optional backup made once the presenter has said
// Yes. True only when there was none.
bool clearPostalData(Workshop &workshop, bool offerBackup, const QString &extraText);
// Copies votes.rec to the data bank under a chosen name and offers to clear the data. True when
// banked and cleared.
bool bankData(Workshop &workshop);
// Before a run: 0 start anew, 1 continue the stopped run, 2 do not run, 3 back to the editor.
qint16 checkExistingData(Workshop &workshop);
// True when votes.rec holds merged meetings (a line of nine or more fields, the last not empty);
// the process's merged list then names the banked files merged in, in the order they came.
bool checkMergedMeeting(Workshop &workshop);
// Appends a banked results file to votes.rec, each line tagged with that file's name.
bool mergeVotesFile(Workshop &workshop, const QString &path);
// Rewrites each line of the vote after asking: the keypads in changes (keypad k at k-1) get their
// new answer, every other keypad keeps its entry as stored; the run's copy of the lines follows.
void modifyVoteResult(Workshop &workshop, const QString &name, const QMap<qint32, qint16> &changes);
// Stores responses as the vote's postal result.
void modifyPostalResult(
    Workshop &workshop, const QString &name, const QString &responses, int assessmentIndex, bool showMessage);

// True when a votes.rec line belongs to the process: the file part of its first field is the
// process file's name followed by an item number (or a balance pair) and "C" with a number.
bool lineOfProcess(const RirareProcess &process, const QString &line);

}  // namespace tallix::rirare
