#pragma once

#include "common/Files.h"

#include <QString>

#include <functional>

namespace tallix::formats {

struct VoteDefinition;

// The version the writer puts in the header's first item. Readers take its leading number
// (here 3.5) and read the later records of a file of 2 or more.
inline constexpr char kTlxFormatVersion[] = "3.5.9";

// Shows one message to the user (an OK box).
using ShowMessage = std::function<void(const QString &)>;

// How a vote definition is read. The vote runner and the set-up editor read the same layout
// with a few rules of their own.
enum class TlxRules {
    // The vote runner: a field that fails makes the chart shown (hidden for a poll); an elevation
    // below 270 becomes 320; vote type 8 and unknown types are reported and their block skipped;
    // a file before version 2 stops after ShowGraphs; a chart box without width or height
    // becomes the whole window.
    Runner,
    // The set-up editor: a file that ends early keeps every value it does not reach and the user
    // is told; other failed fields are reported and passed over; an elevation below 270 becomes
    // 300; vote type 8's block is read.
    Editor,
    // The reshow (names are resolved by its caller): a value that does not fit its field or table before the
    // optional records (over 11 answers,
    // 10 iteration weights or 13 weightings, a read past the end) stops the read with one
    // message; failed optional records pass silently; failing keyed lines show "LOADVOTEINFO
    // ERROR" once; the vote box, layout choice, text options, count-down display, sound file and
    // show-chart switch are read and dropped; the rate marker keeps its value until read.
    Reshow,
};

struct TlxReadOptions
{
    TlxRules rules = TlxRules::Runner;
    bool keepChartBox = false;  // the header's chart box is read and dropped
    bool asStyleSheet = false;  // the correct answers of the file are dropped (standard block)
    bool readHistoric = true;  // false: the historic block is read and dropped
    // An unknown vote type, more answers than the colour table holds (11) or a count out of the
    // format's range refuses the whole definition (false, after one message) rather than reading
    // on from the wrong place.
    bool refuseDamaged = false;
};

// Reads a vote definition file into def: the keyed chart options are reset first, the fields
// the file holds are overwritten, the others keep their values. False only when the file does
// not exist (the runner and the reshow report "Could not find <path>."), when the runner meets a
// file without the header of a definition, with an answer count below 1, or a link out of its
// folder (no message: the caller reports it as a missing definition) or, with refuseDamaged,
// when it is damaged (def then holds part of it: read into a fresh one). Counts read from the
// file are bounded to the format before anything is sized by them. stopped: set when the reshow's
// read stopped at a damaged value (its message shown); the fields after it keep their values.
bool ReadVoteDefinition(const QString &path, VoteDefinition &def, const TlxReadOptions &options = {},
    const ShowMessage &showMessage = {}, bool *stopped = nullptr);

// The vote runner's read.
inline bool LoadVoteInfo(
    const QString &path, VoteDefinition &def, const ShowMessage &showMessage = {}, bool keepChartBox = false)
{
    return ReadVoteDefinition(path, def, {TlxRules::Runner, keepChartBox, false}, showMessage);
}

struct TlxWriteOptions
{
    bool quickQuestion = false;  // elevation and tick colour written as 0
    QString version = QString::fromLatin1(kTlxFormatVersion);  // below 2: the older layout
};

// The text of a vote definition file, or the reason there is none: vote type 8 is never
// written (no program runs it). A previous-winner file name holding a comma is left out of the
// raw previous-winners line (it would split there).
struct TlxText
{
    bool ok = false;
    QString text;
    QString error;
};
TlxText VoteDefinitionText(const VoteDefinition &def, const TlxWriteOptions &options = {});

// Writes the file whole (temporary file, then renamed over the old one); a refusal or a failed
// write is returned with its reason and leaves an existing file as it was.
FileResult WriteVoteDefinition(
    const QString &path, const VoteDefinition &def, const TlxWriteOptions &options = {});

}  // namespace tallix::formats
