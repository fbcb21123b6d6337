#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What the matrix filter dialog's pages show of the process: the pair captions, the overlay
// zones, the circle-of-influence levels and the owner and sublist entries.
namespace tallix::rirare {

// "Pair k: vertical\<CR LF>horizontal" for pair k (0..3); empty when either assessment is unset
// or no assessment number.
QString filterPairCaption(const RirareProcess &process, int pair);

// The overlay zones: one entry per distinct zone of the overlay grid (by caption, or by colour
// and fill for the untitled ones). Empty when no overlays are defined, and also when the grid
// would reach past the overlay table or assessment 1 or 2 has no points.
QList<OverlayText> filterZones(const RirareProcess &process);

// A circle-of-influence frame of one filter set.
struct CircleFrame
{
    bool active = false;
    QString label;  // "Currently plotting with: Pair p<CR LF>Using: name"
    int levels = 3;  // 3 or 4 colour bands
    std::array<QString, 4> captions{};
    std::array<qint32, 4> colours{};
};
// Circle set c (0, 1) as a filter set shows it; pairTicked: the set's pair boxes.
CircleFrame filterCircleFrame(const RirareProcess &process, int c, const std::array<bool, 4> &pairTicked);

// The entries of the current owner type and of the current sublist (root-cause) type.
QStringList filterOwnerEntries(const RirareProcess &process);
QStringList filterSublistEntries(const RirareProcess &process);
// The name of that owner type, or of that sublist type.
QString filterOwnerTypeName(const RirareProcess &process);
QString filterSublistTypeName(const RirareProcess &process);

}  // namespace tallix::rirare
