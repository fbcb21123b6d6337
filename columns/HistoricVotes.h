#pragma once

#include "formats/VoteDefinition.h"
#include "formats/VotesRec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tallix::columns {

// Results files chosen as sources of earlier runs are read by the results file's own reader: a
// regular file whose name ends in ".rec" (any case), at most kMaxHistoricFileBytes.
using formats::kMaxHistoricFileBytes;
using formats::ReadResultsFile;
using formats::ResultsFileBytes;

// True when a chosen source file name ends in "REC" (any case), as the browse asks.
bool IsResultsFileName(const QString &path);

// The runs of a vote in a results file for the list of available meetings: "<date> at <time>"
// per line that names the vote (the name after the last "/" or "\" of field 1, case aside,
// holding ".tlx" in any case; ".tlx" is added to voteName unless it ends in "tlx") with a time
// and a date, newest (last line) first.
QStringList HistoricRunList(QByteArrayView resultsBytes, const QString &voteName);
QStringList HistoricRunList(const QString &resultsFile, const QString &voteName);

// The chart builder's input of one earlier run: keypad count and one value per keypad (-1 no
// answer, -2 abstain).
struct HistoricInput
{
    qint16 KeypadCount = 0;
    QList<float> Answers;
};

// Loads the run of source.VoteName recorded at exactly that date and time from the results
// file at path (empty: votes.rec of the presentation folder; the caller's variable changes
// too). False, with input unchanged, when the file cannot be used (message "Could not find
// <path>" for a missing one) or no run of the vote has that date and time. An answers field
// shorter than its keypad count reads the rest as no answer.
bool ReadHistoricVotes(const formats::HistoricSource &source, QString &path, const QString &date,
    const QString &time, const QString &presentationFolder, HistoricInput &input, QString *message = nullptr);

// The list rows of the chosen runs: "<results file name>; <date> at <time>; <meeting name>" for
// each source with a results file; the name is empty while the label is still "<date> at <time>".
QStringList HistoricMeetingRows(const formats::HistoricSettings &historic);

}  // namespace tallix::columns
