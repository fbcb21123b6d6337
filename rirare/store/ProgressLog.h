#pragma once

#include "common/Files.h"
#include "rirare/store/RirareProcess.h"

#include <functional>

// The run progress log beside the process file (<stem>.log): where a stopped run stood, and per
// item the voting selection and the assessments voted.
namespace tallix::rirare {

inline constexpr qint16 kNotGiven = -99;

// One write of the log; kNotGiven leaves out the assessment, item or pair-count line.
struct LogPosition
{
    qint16 assessment = kNotGiven;  // 11 is left out too
    qint16 itemIndex = kNotGiven;  // list position; past the last item names the spare (0)
    qint16 pairCount = kNotGiven;
    qint16 cumulativePairCount = kNotGiven;
    std::array<qint16, 9> plotPairs{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    qint16 assessmentIndex = 0;
    bool finished = false;
};

// Marks the vote just taken (also when nothing is written), then, while a write is pending or
// the run finished, rewrites the log whole through a temporary file.
FileResult writeProgressLog(RirareProcess &process, const QString &logPath, const LogPosition &position,
    const std::function<void(const QString &)> &showInfo = {});

enum class LogRead { Read, NoLog, Unreadable };

// Reads the log into the run position and the items' voted marks. A log that exists but cannot
// be read is reported through showError once and counts as no log.
LogRead readProgressLog(RirareProcess &process, const QString &logPath,
    const std::function<void(const QString &)> &showError = {});

// The same for the log's text, once the run position is reset.
void readProgressLogText(RirareProcess &process, const QString &text,
    const std::function<void(const QString &)> &showError = {});

}  // namespace tallix::rirare
