#pragma once

#include "common/Files.h"
#include "rirare/store/RirareProcess.h"

// The run position of a process: its resets, the voting-order places and the carrying of the
// items' "to vote" marks from one assessment to the next.
namespace tallix::rirare {

// Deletes the progress log (a failed delete is returned before anything is reset), then resets
// the run position.
FileResult resetRunPositionAndLog(RirareProcess &process, const QString &logPath);

// Resets the run position and the start-from-assessment choice; the log stays.
void resetRunPosition(RirareProcess &process);

// Resets the run position for cleared live results (the pair count to 1, the run unfinished),
// then deletes the log, trying again until it is gone or timeoutMs have passed.
FileResult resetRunState(RirareProcess &process, const QString &logPath, int timeoutMs = 5000);

// Sets as many plot-pair places to -1, from the first, as there are assessments that carry no
// circle of influence.
void clearVotingOrderPlaces(RirareProcess &process);

// Carries every item's "to vote" mark of assessment N (the jump target, else the next one) to
// the assessment whose voting position is N.
void nextAssessmentInOrder(RirareProcess &process);

}  // namespace tallix::rirare
