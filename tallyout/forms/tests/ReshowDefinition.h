#pragma once

// Reshow definitions (.rsh) for tests and benchmarks, written by the one writer of the format.

#include "formats/ZazudeFile.h"

#include <QList>
#include <QString>

namespace tallix::tallyout::testing {

struct Box
{
    double width, height, left, top;  // fractions of the screen, as the definition holds them
};

// One listed vote of a definition written for a case.
struct Entry
{
    QString file;
    QString filter = QStringLiteral(":");
    Box box;
    QList<formats::HistoricSource> sources;  // earlier runs drawn beside the vote, with legend texts
};

// The text of a definition of the entries, each ending back in the presentation; combination:
// 0 all groups, 1 any; on one chart side by side (stacking 0) or stacked (1).
inline QString definition(const QList<Entry> &entries, int combination, bool oneChart, int stacking)
{
    formats::ZazudeDefinition def;
    QStringList votes;
    for (const Entry &e : entries) {
        votes << e.file;
        def.ZazudeChartSlots.append(
            {e.file, float(e.box.width), float(e.box.height), float(e.box.left), float(e.box.top)});
        def.ZazudeGroupFilters << e.filter;
        formats::ZazudeVoteEntry entry;
        entry.HistoricSources = e.sources;
        entry.Legend.FontName = QStringLiteral("Arial");
        entry.Legend.FontSize = 10;
        def.ZazudeVoteEntries << entry;
    }
    def.GroupFilterType = combination;
    def.ZazudeOnFinish = 1;
    def.ShowOnOneChart = oneChart;
    def.OneChartStacking = stacking;
    def.OneChartLegend.Bold = true;
    def.OneChartLegend.FontName = QStringLiteral("Arial");
    def.OneChartLegend.FontSize = 12;
    // A version of the current layout, whatever the build's own number.
    return formats::ZazudeFileText(def, votes, QStringLiteral("3.5.9"));
}

}  // namespace tallix::tallyout::testing
