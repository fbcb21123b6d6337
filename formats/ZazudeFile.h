#pragma once

#include "formats/VoteDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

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

}  // namespace tallix::formats
