#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tallix::launchers {

// One entry of a series list: the file to run, its slide, and whether it runs at all.
struct SeriesEntry
{
    QString FileName;  // as the list holds it, double quotes removed
    qint16 SlideNumber = 0;
    bool Include = false;
};

// A series list file as the add-in writes it: the count, one line per entry, then the trailer.
struct SeriesList
{
    QList<SeriesEntry> Entries;  // exactly the count stated
    bool SeriesOptionsOn = false;
    qint16 PressEnterAtEnd = 0;
    bool ShowRemaining = false;
    bool PassCounts = false;
};

// A count above this is taken for a damaged list.
inline constexpr int kMaxSeriesEntries = 10000;

// Reads the list text. Each read or conversion that fails calls readError once and leaves its
// value at the default (an entry line that is missing leaves the entry excluded). Nothing when
// the count is unreadable, negative or above kMaxSeriesEntries.
std::optional<SeriesList> ParseSeriesList(const QString &text, const std::function<void()> &readError);

// The text of chainpollList.txt: every entry's file name as a quoted record, in list order.
QString SeriesListNamesText(const SeriesList &list);

// The program an entry's last three characters choose (compared exactly): "vote" for "vot" or
// "tlx", "Zazude" for "rsh", "rirare" for a workshop's "mtx", else empty.
QString SeriesProgramFor(const QString &fileName);

// What a result word asks of the runner, by the index of the entry that ran.
struct SeriesStep
{
    bool exit = false;
    int next = 0;  // the index that runs next (count or more: the series ends)
};
// voteCase: the word came from vote (not from Zazude).
SeriesStep NextSeriesStep(const QString &word, int index, int count, bool voteCase);

}  // namespace tallix::launchers
