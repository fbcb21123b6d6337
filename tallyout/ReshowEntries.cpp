/*
 * Gives reshow definitions their reading rules, the keypads an entry's groups select and the
 * legend text of an entry.
 */
#include "tallyout/ReshowEntries.h"

#include "formats/VotesRec.h"

namespace tallix::tallyout {

bool IsReshowDefinition(const QString &name)
{
    return name.trimmed().endsWith(QLatin1String("rsh"), Qt::CaseInsensitive);
}

formats::ZazudeReadOptions ReshowReadOptions()
{
    formats::ZazudeReadOptions options;
    options.strictVersion = true;
    options.refuseNoVotes = true;
    return options;
}

EntryKeypads SelectEntryKeypads(const QString &presentationFolder, const QString &filter, int combination)
{
    EntryKeypads keypads;
    // One slot more than the highest keypad, so a keypad's number is its index; all start
    // included.
    keypads.included = QList<qint16>(formats::kMaxStrictKeypads + 1, 1);
    keypads.selection = SelectEntryGroups(presentationFolder, filter, combination, keypads.included);
    return keypads;
}

QString OneChartLegendText(const QString &filter)
{
    QString text = filter;
    // Every colon goes, so ":North.grp" gives "North"; ".GRP" in capitals stays.
    text.remove(QLatin1Char(':'));
    text.remove(QStringLiteral(".grp"));
    return text.isEmpty() ? QStringLiteral("All") : text;
}

}  // namespace tallix::tallyout
