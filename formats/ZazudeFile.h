#pragma once

#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::formats {

// One reshow entry's chart: its vote definition file and the chart window's box as fractions of
// the slide-show window.
struct ZazudeChartSlot
{
    QString VoteFile;
    float Width = 0;
    float Height = 0;
    float Left = 0;
    float Top = 0;
};

// One reshow entry's historic runs, their stacking, legend and live-series colour. A source's
// meeting date, time and name are HistoricSource's Date, Time and Label.
struct ZazudeVoteEntry
{
    QList<HistoricSource> HistoricSources;
    qint16 HistoricStacking = 0;  // 1 stacked
    LegendSettings Legend;
    qint32 LiveVotesColour = -1;  // -1 the palette colour
};

// What a reshow definition (.rsh) holds: the votes, their places, filters and historic runs, and
// how the reshow starts and ends.
struct ZazudeDefinition
{
    QList<ZazudeChartSlot> ZazudeChartSlots;
    QStringList ZazudeGroupFilters;
    QList<ZazudeVoteEntry> ZazudeVoteEntries;
    QList<int> HistoricSourceCounts;
    int GroupFilterType = 0;  // 0 AND, 1 OR
    int ZazudeOnFinish = 0;  // 0 back to the presentation, 1 and to the next slide
    int ShowSummed = 0;
    bool ZazudeAutoStart = false;
    bool ShowOnOneChart = false;
    int OneChartStacking = 0;  // 0 side by side, 1 stacked
    LegendSettings OneChartLegend;
};

// Sizes the per-vote arrays for count + 1 entries (the last stays empty) and the source counts
// for count; every entry starts empty.
void SizeReshowArrays(ZazudeDefinition &def, int count);

// A reshow shows at most nine votes; a vote draws at most this many historic runs. A file that
// counts more (or fewer than none) is damaged and is not read.
inline constexpr int kMaxReshowVotes = 9;
inline constexpr int kMaxReshowHistoricSources = 100;
// A definition file larger than this is damaged and is not read.
inline constexpr qint64 kMaxReshowFileBytes = 4 * 1024 * 1024;

// A message for the user, as the caller's message box shows it (an empty title: the program's).
struct FileMessage
{
    QString text;
    QString title;
    Msg style = Msg::OkOnly;
};

// How a reader other than Zazude's own takes the file.
struct ZazudeReadOptions
{
    // The current layout only when the first item starts with "v" and the version after it is
    // 2 or more (any other first item is the count of the oldest layout, its "v" dropped); the
    // count and the group combination are then two items, wherever their line ends.
    bool strictVersion = false;
    // A file that counts no votes is damaged.
    bool refuseNoVotes = false;
};

struct ZazudeReadResult
{
    int count = 0;  // votes of the last pass; 0 when nothing was read
    std::optional<FileMessage> message;  // at most one per file: the first damage met
};

// Reads a reshow definition into def. A missing file gives 0 and changes nothing. The current
// layout starts with a version text holding a lower-case "v"; older files start with the count
// and lack the historic and one-chart records (those fields keep their values). Records are
// taken by position, key words unchecked. A file that ends early is read again in the older
// layouts (A, D and E per vote; then A and D). A field that does not convert keeps its value
// and the read goes on; a vote or source count out of range, an oversized or unreadable file
// leaves def as it was and reads nothing.
ZazudeReadResult ReadZazudeFile(const QString &path, ZazudeDefinition &def, const ZazudeReadOptions &options = {});

// The legend text of a reshow vote on one chart: its groups' names (".grp" dropped) joined by
// " or " (GroupFilterType 1) or " and ", "All" for none.
QString GroupFilterLegend(const QString &filter, int groupFilterType);

// The vote file of a list entry as stored: ".tlx" appended unless it ends in exactly "tlx".
QString ReshowVoteFileName(const QString &entry);

// What follows "v" in the first record of a definition the suite writes: its own version
// (major.minor.revision), never below 2.0.0, the first version of the current layout (readers
// that check the version take an older one for the older layout).
QString ReshowFileVersion();

// The text of a definition for the set-up list voteList (entry i uses element i of the
// arrays; missing elements count as empty): always the current layout, CR LF lines, the summed
// record 0. A vote whose only historic source has no meeting name is written without sources.
// version: what follows "v" in the first record; empty for ReshowFileVersion().
QString ZazudeFileText(
    const ZazudeDefinition &def, const QStringList &voteList, const QString &version = QString());

// Saving over target asks first: it is not the definition the dialog was opened on (compared
// without regard to case) and a file of that name exists.
bool AsksBeforeReplacing(const QString &target, const QString &openedPath);
// The "Confirm File Replace" question (Yes and No).
FileMessage ReplaceQuestion(const QString &target);

// Writes the text whole (temporary file, then renamed over the old one); a failure leaves an
// existing file as it was and gives the message to show.
std::optional<FileMessage> WriteZazudeText(
    const QString &path, const ZazudeDefinition &def, const QStringList &voteList);

// The message for a typed name that holds a character a file name may not contain: \ / : * ? "
// < > | and the comma are tested in this order and the first found is named; then control
// characters. Nothing when the name is fine.
std::optional<FileMessage> CheckFileNameChars(const QString &name);

// The reshow's read of one vote definition (bare names in presentationFolder, any case): the
// vote's fields into vote; its chart box (unless KeepPosition) into slot SlotIndex; its
// historic count, sources, stacking, live colour and legend into that slot's entry (unless
// KeepPosition is set and the entry already counts sources of the reshow definition, which
// then stay); its finish and autostart into def. The arrays grow to hold SlotIndex. A width or height of the
// slot of 0 or less becomes 1. False only when the file does not exist; damaged: set when the read stopped at
// a value that does not fit (the message shown).
bool LoadVoteInfo(const QString &FileName, int SlotIndex, bool KeepPosition,
    const QString &presentationFolder, VoteDefinition &vote, ZazudeDefinition &def,
    const ShowMessage &showMessage, bool *damaged = nullptr);

}  // namespace tallix::formats
