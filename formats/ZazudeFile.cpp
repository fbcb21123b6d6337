#include "formats/ZazudeFile.h"

#include <QtGlobal>

namespace tallix::formats {

void SizeReshowArrays(ZazudeDefinition &def, int count)
{
    const int n = qMax(0, count);
    def.ZazudeChartSlots = QList<ZazudeChartSlot>(n + 1);
    def.ZazudeGroupFilters = QStringList(n + 1);
    def.ZazudeVoteEntries = QList<ZazudeVoteEntry>(n + 1);
    def.HistoricSourceCounts = QList<int>(n);
}

}  // namespace tallix::formats
