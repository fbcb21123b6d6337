#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tallix::vote {

// One run read back from a votes.rec line.
struct StoredRun
{
    qint32 keypadCount = 0;
    // Index = keypad number - 1: -1 no answer, -2 abstain, otherwise the answer value.
    QList<float> responses;
};

// A keypad count above this is taken for a broken line.
inline constexpr qint32 kMaxStoredKeypads = 100000;

// The answers field of a results line for keypads 1 to count: "v;v;..." (one entry per keypad)
// or packed, one character per keypad. "-" is no answer, "X" an abstain, "A" 10.
QList<float> DecodeEntries(const QString &field, qint32 count);

// The run of voteFile (a file name, matched without regard to case against the name part of a
// line's first field) in a votes.rec file: the first line of that vote recorded at that date and
// time, else the vote's last line. An empty resultsFile becomes votes.rec in the presentation
// folder. Nothing when the file is missing or holds no usable line of that vote.
std::optional<StoredRun> LoadVoteResultsByTime(const QString &voteFile, QString &resultsFile,
    const QString &date, const QString &time, const QString &presentationFolder);

}  // namespace tallix::vote
