#pragma once

#include "common/Files.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The matrix filter file (.mfi): the choices of the matrix graph's filter dialog, twelve
// records of one line each. Check-box values are 0 (clear), 1 (ticked) or 2 (greyed).
namespace tallix::rirare {

// The most overlay-zone entries a dialog holds (the overlay table's size).
inline constexpr int kMaxFilterZones = 101;

struct FilterChoices
{
    // [0] filter set 1, [1] filter set 2.
    std::array<std::array<int, 4>, 2> activePairs{};
    std::array<QList<int>, 2> zones;
    std::array<int, 2> pairDisplay{};  // 0 "Complete (all pairs)", 1 "Selected pair only"
    // The circle-of-influence levels: [0] first circle set 1, [1] first circle set 2,
    // [2] second circle set 1, [3] second circle set 2.
    std::array<std::array<int, 4>, 4> circleLevels{};
    bool secondSetOn = false;
    bool onlyIfOn = false;

    bool operator==(const FilterChoices &) const = default;
};

// What a filter file gives, record by record: a record that is missing, damaged or out of range
// for its controls is left out, and the controls it would set keep their values. A zone entry
// that is not a check value is -1 (left as it is).
struct LoadedFilter
{
    std::array<std::optional<std::array<int, 4>>, 2> activePairs;
    std::array<std::optional<QList<int>>, 2> zones;
    std::array<std::optional<int>, 2> pairDisplay;
    std::array<std::optional<std::array<int, 4>>, 4> circleLevels;
    std::optional<bool> secondSetOn;
    std::optional<bool> onlyIfOn;
};

// The file's text, CR LF after every record.
QString filterFileText(const FilterChoices &choices);
// Written whole through a temporary file; a failure leaves an existing file as it was.
FileResult saveFilterFile(const QString &path, const FilterChoices &choices);

LoadedFilter readFilterText(const QString &text);
// Nothing when the file is missing, not a regular file, too large to be one, or unreadable.
std::optional<LoadedFilter> loadFilterFile(const QString &path);

}  // namespace tallix::rirare
