/*
 * Turns the keypad answers of a pairwise comparison into one line of the results file, and turns
 * those lines back into points, percentages and a distribution for each item. Writer and reader
 * meet only in the vote name: balancePairName builds it for balanceLine, and LoadPCADATA looks it
 * up again through the shared BalanceLineIndex, so its format must change on both sides at once.
 * LoadPCADATA also writes into the workshop: items are reordered and scored, the keypad filter is
 * rebuilt and pairs may be turned round. The remaining functions work on what that leaves:
 * ordering items by score, drawing pairs for a revote and deselecting the items on one side of a
 * cutter.
 */
#include "rirare/specialvotes/BalanceVote.h"

#include "common/Files.h"
#include "common/Records.h"
#include "formats/VotesRec.h"
#include "rirare/itemlist/ListOrdering.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/KeypadFilter.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MtxCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <cmath>

namespace tallix::rirare {

namespace {

int rowCount(const AssessmentScreen &screen)
{
    // The table is read in threes, first key, second key and strength at 3r, 3r + 1 and 3r + 2, so
    // a row count above 3 would index past the rows the table is read for.
    return std::clamp<int>(screen.balanceRows, 0, 3);
}

QString threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The name part of a vote name: what follows its last folder separator.
QString namePart(const QString &voteName)
{
    const qsizetype cut = std::max(voteName.lastIndexOf(QLatin1Char('/')), voteName.lastIndexOf(QLatin1Char('\\')));
    return voteName.mid(cut + 1);
}

// One stored answer as a number: "X" abstains, "A" is the key 0, else the number the text
// begins with (0 when none).
int entryValue(QByteArrayView entry)
{
    // -2 is the live value that balanceVotesText writes as "X", and 10 the one it writes as "A",
    // so both come back here as they were voted.
    if (entry == "X")
        return -2;
    if (entry == "A")
        return 10;
    int value = 0;
    qsizetype i = 0;
    bool negative = false;
    if (i < entry.size() && entry[i] == '-') {
        negative = true;
        ++i;
    }
    // The bound on value stops the reading before a long run of digits can overflow: "1234567"
    // gives 123456.
    for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (entry[i] - '0');
    return negative ? -value : value;
}

// The entries of an answers field cut at ";" (the final ";" gives one more, empty, entry).
QList<QByteArrayView> splitEntries(const QByteArray &field)
{
    // The views point into field, so the caller's array has to outlive them. "1;2;" gives "1", "2"
    // and an empty entry, and an empty field gives one empty entry.
    QList<QByteArrayView> entries;
    qsizetype from = 0;
    for (;;) {
        const qsizetype cut = field.indexOf(';', from);
        if (cut < 0) {
            entries.append(QByteArrayView(field).sliced(from));
            return entries;
        }
        entries.append(QByteArrayView(field).sliced(from, cut - from));
        from = cut + 1;
    }
}

}  // namespace

QString balanceKeysText(const AssessmentScreen &screen)
{
    // Rows with the keys 1, 2 and 3, 4 give "1,2,3,4,"; with no row in use the text is empty.
    QString text;
    for (int r = 0; r < rowCount(screen); ++r) {
        text += QString::number(screen.balanceTable[size_t(3 * r)]) + QLatin1Char(',');
        text += QString::number(screen.balanceTable[size_t(3 * r + 1)]) + QLatin1Char(',');
    }
    return text;
}

QString balancePairName(int first, int second, int assessmentIndex)
{
    // Identifiers 3 and 12 on assessment 0 give "PCA003P012C0". Three digits are the least width,
    // so 1000 is written in full. The order of the arguments matters: 12 and 3 make a different
    // name.
    return QStringLiteral("PCA") + threeDigits(first) + QLatin1Char('P') + threeDigits(second) + QLatin1Char('C')
        + QString::number(assessmentIndex);
}

QString balanceVotesText(const QList<qint16> &liveVotes, int keypadCount, const AssessmentScreen &scale,
    bool exchangeKeys)
{
    QString text;
    text.reserve(keypadCount * 3);
    // A keypad without a live vote is written as -1, which keeps entry k belonging to keypad k.
    // The live votes 1, -1, 10, -2 first read "1;-1;10;-2;" and after the three replacements
    // "1;-;A;X;".
    for (int k = 0; k < keypadCount; ++k)
        text += QString::number(k < liveVotes.size() ? liveVotes[k] : -1) + QLatin1Char(';');
    text.replace(QStringLiteral("-2"), QStringLiteral("X"));
    text.replace(QStringLiteral("10"), QStringLiteral("A"));
    text.replace(QStringLiteral("-1"), QStringLiteral("-"));
    if (exchangeKeys) {
        // Through a placeholder no answers text holds.
        const QString placeholder = QStringLiteral("#");
        for (int r = 0; r < rowCount(scale); ++r) {
            const QString firstKey = QString::number(scale.balanceTable[size_t(3 * r)]);
            const QString secondKey = QString::number(scale.balanceTable[size_t(3 * r + 1)]);
            // Without the placeholder the second replacement would also catch the keys just
            // written. With the keys 1 and 2, "1;2;" becomes "#;2;", then "#;1;", then "2;1;".
            text.replace(firstKey, placeholder);
            text.replace(secondKey, firstKey);
            text.replace(placeholder, secondKey);
        }
    }
    return text;
}

QString balanceLine(const RirareProcess &process, const VoteData &vote, const BalancePair &pair, int assessmentIndex,
    const QDateTime &when)
{
    const int first = int(pair.itemA);
    const int second = int(pair.itemB);
    QString folder = process.resultsFolder;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    // The lower identifier goes first in the name whichever item was shown first, so a pair voted
    // both ways round shares one name. The answers must follow that order, which is why the keys
    // are exchanged below under the matching condition, first >= second.
    const QString name = folder + processFileName(process)
        + balancePairName(std::min(first, second), std::max(first, second), assessmentIndex);
    // An index outside the ten screens falls back to a default screen rather than reading past the
    // array.
    const AssessmentScreen scale = assessmentIndex >= 0 && assessmentIndex < 10
        ? process.screens[size_t(assessmentIndex)]
        : AssessmentScreen{};
    return RecordWriter()
        .addString(name)
        .addInt(2 * rowCount(scale))
        .addInt(vote.keypadCount)
        .addString(balanceVotesText(vote.liveVotes, vote.keypadCount, scale, first >= second))
        .addString(formats::RegionalTimeText(when.time()))
        .addString(formats::RegionalDateText(when.date()))
        .addString(QString())
        .addString(QString())
        .record();
}

BalanceSaveResult SavePCAVotes(Workshop &workshop, const BalancePair &pair, int assessmentIndex,
    const QDateTime &when)
{
    const QString path = getVotesRecPath(workshop);
    if (formats::ResultsFileReadOnly(path))
        return {BalanceSaveResult::Status::ReadOnly, path + QStringLiteral(" is read only - not saving")};
    const formats::RecordWriteResult written = formats::AppendResultsRecords(
        path, balanceLine(workshop.process, workshop.vote, pair, assessmentIndex, when));
    if (written.saved())
        return {};
    // The append can report read-only itself even though the test above passed, and the presenter
    // then gets the same wording.
    if (written.status == formats::RecordWriteResult::Status::ReadOnly)
        return {BalanceSaveResult::Status::ReadOnly, path + QStringLiteral(" is read only - not saving")};
    return {BalanceSaveResult::Status::Failed,
        QStringLiteral("The vote of this pair could not be saved to ") + path
            + (written.message.isEmpty() ? QString() : QStringLiteral(": ") + written.message)};
}

bool BalanceLineIndex::refresh(const QString &path)
{
    const QFileInfo info(path);
    if (path == m_path && info.exists() && info.lastModified() == m_modified && info.size() == m_size)
        return true;
    // The old lines and path are dropped before the read, so after a failed read no stale line can
    // be found and the next call for this path does not take the shortcut above.
    m_lines.clear();
    m_path.clear();
    formats::ResultsFileBytes file = formats::ReadResultsFile(path);
    if (!file.ok)
        return false;
    const QList<formats::RunEntry> runs = formats::ListRuns(file.bytes);
    m_lines.reserve(runs.size());
    for (const formats::RunEntry &run : runs) {
        if (!run.VoteName.contains(QLatin1String("PCA"), Qt::CaseInsensitive))
            continue;
        Line line;
        line.optionsCount = qint16(run.AnswerCount.trimmed().toInt());
        // The count comes from file text and later sizes the per-keypad lists in LoadPCADATA, so
        // it is held between 0 and the storage limit; text that is no number gives 0.
        line.keypadCount = qint32(std::clamp<qint64>(run.KeypadCount.trimmed().toLongLong(), 0,
            formats::kMaxStoredKeypads));
        // A copy of the bytes is needed because the file's contents are released when this method
        // returns, while the line stays in the index.
        line.entries = file.bytes.sliced(run.EntriesFrom, run.EntriesLength).toByteArray();
        line.entries.replace('"', QByteArray());
        // insert replaces an earlier entry of the same name, so the run listed last wins.
        // "C:/x/talkPCA003P012C0" is kept under "TALKPCA003P012C0", which lets a lookup work after
        // the folder has moved.
        m_lines.insert(namePart(run.VoteName).toUpper(), std::move(line));
    }
    m_path = path;
    m_modified = info.lastModified();
    m_size = info.size();
    return true;
}

const BalanceLineIndex::Line *BalanceLineIndex::find(const QString &name) const
{
    // The pointer returned leads into the hash and is good only until the next refresh that reads
    // the file again.
    const auto it = m_lines.constFind(name.toUpper());
    return it == m_lines.cend() ? nullptr : &*it;
}

BalanceLineIndex &balanceLineIndex()
{
    static BalanceLineIndex index;
    return index;
}

int distributionBin(double x)
{
    if (x <= 0)
        return 0;
    // The upper edge of a bin belongs to the next one: 0.05 gives 1, 0.1 gives 2 and 0.95 gives
    // 10. A share of 0 and a share of 1 have bins of their own, 0 and 11.
    for (int bin = 1; bin <= 10; ++bin)
        if (x < bin / 10.0)
            return bin;
    return 11;
}

bool LoadPCADATA(Workshop &workshop, int whichCriteria)
{
    // The scores are dropped here; the caller wants what the full version leaves in the workshop's
    // items, pairs and filter.
    BalanceScores scores;
    return LoadPCADATA(workshop, whichCriteria, scores);
}

bool LoadPCADATA(Workshop &workshop, int whichCriteria, BalanceScores &scores, int scaleIndex)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const QString path = getVotesRecPath(workshop);
    if (!fileExists(path))
        return false;
    if (whichCriteria < 0 || whichCriteria > 9)
        return false;

    // Records per identifier index, also past the list's end where identifiers run beyond it.
    qsizetype recordCount = process.items.size();
    // Records are addressed by identifier, not by list position, so three items with identifiers
    // 0, 1 and 7 need eight records.
    for (const RiskItem &item : std::as_const(process.items))
        recordCount = std::max<qsizetype>(recordCount, item.identifierIndex + 1);
    scores = BalanceScores{};
    scores.records.resize(recordCount);
    for (qsizetype i = 0; i < recordCount; ++i)
        scores.records[i].identifierIndex = int(i);

    clearSubgroupFilter(vote);
    // A keypad no filter has seen counts unless a filter is on (it is then in no group).
    const bool filtered = process.subgroupFilterOn || process.demographicFilterOn;
    if (filtered) {
        loadSubgroupFilter(workshop);
        QStringList parts;
        if (process.subgroupFilterOn)
            parts.append(process.subgroupFilterName);
        // One character is cut from each end of the text, which needs at least two to be there.
        if (process.demographicFilterOn && vote.demographicFilterText.size() >= 2)
            parts.append(vote.demographicFilterText.mid(1).chopped(1));
        scores.filterCaption = QStringLiteral("Filter: ") + parts.join(QStringLiteral("; "));
    }

    // The order has to be settled before positionOf is filled, because that map holds list
    // positions.
    putInItemNumberOrder(process);
    QHash<int, qsizetype> positionOf;
    // Walking backwards lets the first item in the list win when two share an identifier, since a
    // later insert replaces an earlier one.
    for (qsizetype i = process.items.size() - 1; i >= 0; --i)
        positionOf.insert(process.items[i].identifierIndex, i);
    for (const RiskItem &item : std::as_const(process.items))
        if (item.selectedForVoting)
            ++scores.selected;
    // The percentage and the distribution both divide by selected - 1. By this point the scores
    // are reset, the filter is rebuilt and the items are reordered, even though the result is
    // false.
    if (scores.selected < 2)
        return false;

    BalanceLineIndex &index = balanceLineIndex();
    index.refresh(path);
    const QString fileName = processFileName(process);
    const int scaleAt = scaleIndex < 0 || scaleIndex > 9 ? whichCriteria : scaleIndex;
    const AssessmentScreen &scale = process.screens[size_t(scaleAt)];
    const bool byCategory = process.categoryFilterActive || process.runByCategory == 1;
    const auto categoryShown = [&](int identifier) {
        const auto it = positionOf.constFind(identifier);
        return it != positionOf.cend() && isItemCategoryShown(process, *it);
    };

    // Per keypad, how often it chose each identifier; and whether it chose anything at all.
    QList<QList<int>> wins;
    QList<bool> wonAny;
    // The items of the pairs that have a line: only these count as voted on the assessment (an
    // item added since keeps its mark off, so that a vote of new items pairs it).
    QSet<int> inStoredPair;
    for (BalancePair &pair : vote.balancePairs) {
        int first = int(pair.itemA);
        int second = int(pair.itemB);
        const BalanceLineIndex::Line *line
            = index.find(fileName + balancePairName(first, second, whichCriteria));
        if (!line) {
            std::swap(pair.itemA, pair.itemB);
            // first and second turn together with the name, because the stored first key stands
            // for the identifier named first; otherwise the points would go to the wrong item.
            std::swap(first, second);
            line = index.find(fileName + balancePairName(first, second, whichCriteria));
        }
        if (!line)
            continue;
        inStoredPair.insert(first);
        inStoredPair.insert(second);
        vote.optionsCount = line->optionsCount;
        if (line->keypadCount > wins.size()) {
            wins.resize(line->keypadCount);
            wonAny.resize(line->keypadCount);
        }
        const QList<QByteArrayView> entries = splitEntries(line->entries);
        int answered = 0;
        for (const QByteArrayView entry : entries)
            if (!entry.contains('-'))
                ++answered;
        // The empty entry behind the final ";" has no "-" and is counted too, hence the - 1.
        // "1;-;X;" counts 3 and gives 2 voters: an abstention is an answer, a "-" is not.
        scores.voters = std::max(scores.voters, answered - 1);

        const bool passes = !byCategory || (categoryShown(first) && categoryShown(second));
        for (qsizetype k = 0; k + 1 < entries.size(); ++k) {
            if (vote.keypadFilter.size() <= k)
                vote.keypadFilter.resize(k + 1, filtered ? 0 : 1);
            if (vote.keypadFilter[k] == 0 || entries[k].contains('-') || !passes)
                continue;
            const int value = entryValue(entries[k]);
            for (int r = 0; r < 3; ++r) {
                const int firstKey = scale.balanceTable[size_t(3 * r)];
                const int secondKey = scale.balanceTable[size_t(3 * r + 1)];
                // With a row of keys 1 and 2 and strength 3, the answer "2" gives the second item
                // 3 points. An answer that matches no key in the table, as an abstention normally
                // does, gives neither item anything.
                const int chosen = value == firstKey ? first : value == secondKey ? second : -1;
                if (chosen < 0)
                    continue;
                if (chosen < scores.records.size())
                    scores.records[chosen].points += scale.balanceTable[size_t(3 * r + 2)];
                // A line can hold more entries than its keypad count says, so the lists grow here
                // as well.
                if (k >= wins.size()) {
                    wins.resize(k + 1);
                    wonAny.resize(k + 1);
                }
                if (wins[k].size() <= chosen)
                    wins[k].resize(std::max<qsizetype>(chosen + 1, recordCount));
                ++wins[k][chosen];
                wonAny[k] = true;
                // One answer scores in one row at most, the first whose key it matches.
                break;
            }
        }
    }

    float strength = scale.balanceTable[2];
    for (int r = 1; r < rowCount(scale); ++r)
        strength = std::max<float>(strength, scale.balanceTable[size_t(3 * r + 2)]);
    scores.largestStrength = strength;
    // The most points one voter can give an item: a win at the largest strength against each other
    // selected item. With 4 items, strength 3 and 10 voters the full score is 3 x 3 x 10 = 90, so
    // 45 points are 50 percent.
    const double most = double(scores.selected - 1) * strength;
    // With no stored answers or no positive strength there is nothing to divide by, and the items
    // keep the averages and marks they had.
    if (most > 0 && scores.voters > 0) {
        for (BalanceScore &record : scores.records) {
            record.percent = float(record.points / (most * scores.voters) * 100);
            const auto it = positionOf.constFind(record.identifierIndex);
            if (it == positionOf.cend())
                continue;
            RiskItem &item = process.items[*it];
            item.savedAverage[size_t(whichCriteria)] = record.percent;
            if (inStoredPair.contains(record.identifierIndex))
                item.votedOnAssessment[size_t(whichCriteria)] = true;
        }
    }

    for (qsizetype k = 0; k < wins.size(); ++k) {
        // A keypad that chose nothing, through abstaining or being filtered out, is left out;
        // otherwise it would add a count to bin 0 of every selected item.
        if (!wonAny[k])
            continue;
        for (const RiskItem &item : std::as_const(process.items)) {
            if (!item.selectedForVoting || item.identifierIndex >= scores.records.size())
                continue;
            // The inner list is sized only at a keypad's first choice, so the bound is tested
            // before reading. With 5 items selected, 2 wins give 2 / 4 = 0.5 and bin 6.
            const int won = item.identifierIndex < wins[k].size() ? wins[k][item.identifierIndex] : 0;
            const double x = double(won) / (scores.selected - 1);
            ++scores.records[item.identifierIndex].distribution[size_t(distributionBin(x))];
        }
    }
    return true;
}

const BalanceScore *BalanceScores::recordOf(int identifierIndex) const
{
    // A search rather than an index, because orderBalanceScores may have moved the records.
    for (const BalanceScore &record : records)
        if (record.identifierIndex == identifierIndex)
            return &record;
    return nullptr;
}

void orderBalanceScores(RirareProcess &process, QList<BalanceScore> &records, int order)
{
    // Any other order leaves the records as they come, so identifier order holds only for records
    // that have not been sorted since they were loaded.
    if (order == 0 || order == 1) {
        // Neighbours exchanged only when strictly out of order, so equal points keep their order.
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (qsizetype i = 0; i + 1 < records.size(); ++i) {
                const bool out = order == 0 ? records[i].points < records[i + 1].points
                                            : records[i].points > records[i + 1].points;
                if (out) {
                    std::swap(records[i], records[i + 1]);
                    exchanged = true;
                }
            }
        }
    }
    const QList<RiskItem> copy = process.items;
    QList<RiskItem> ordered;
    ordered.reserve(copy.size());
    // Each item is placed once, so items sharing an identifier are neither lost nor doubled: one
    // without a record of its own goes to the end.
    QList<bool> taken(copy.size(), false);
    for (const BalanceScore &record : std::as_const(records)) {
        for (qsizetype j = 0; j < copy.size(); ++j) {
            if (!taken[j] && copy[j].identifierIndex == record.identifierIndex) {
                ordered.append(copy[j]);
                taken[j] = true;
                break;
            }
        }
    }
    // Items no record names keep their place behind the ordered ones.
    for (qsizetype j = 0; j < copy.size(); ++j)
        if (!taken[j])
            ordered.append(copy[j]);
    process.items = ordered;
}

QList<BalancePair> revotePairs(int chosen, const QList<int> &others, int assessmentIndex, const QString &votesText,
    const std::function<double()> &random)
{
    const auto draw = [&] { return random ? random() : QRandomGenerator::global()->generateDouble(); };
    QList<BalancePair> pairs;
    for (const int other : others) {
        // The draw becomes a whole number from 0 to 100, and an even one puts the chosen item
        // first. With chosen 4, other 7 and a draw of 0.37, 37 is odd and the pair starts as 7, 4.
        const double r = std::nearbyint(draw() * 100);
        BalancePair pair = std::fmod(r, 2.0) == 0 ? BalancePair{float(chosen), float(other), false}
                                                  : BalancePair{float(other), float(chosen), false};
        // The text is searched for the drawn order only. If "PCA007P004C0" is missing the pair
        // becomes 4, 7, without a second search for that name.
        if (!votesText.contains(balancePairName(int(pair.itemA), int(pair.itemB), assessmentIndex)))
            std::swap(pair.itemA, pair.itemB);
        pairs.append(pair);
    }
    return pairs;
}

void cutBalanceList(RirareProcess &process, const QStringList &labels, int cutterPosition, bool keepLeft)
{
    // The bar at the cutter stays selected on both sides. With five bars and the cutter at 2,
    // keeping the left deselects bars 3 and 4, keeping the right bars 0 and 1.
    const qsizetype from = keepLeft ? cutterPosition + 1 : 0;
    const qsizetype to = keepLeft ? labels.size() : cutterPosition;
    // Both ends are held to the label list, so a cutter position outside it cannot index past the
    // labels.
    for (qsizetype b = std::max<qsizetype>(0, from); b < to && b < labels.size(); ++b) {
        for (RiskItem &item : process.items) {
            if (identifierLetters(item.identifierIndex) == labels[b]) {
                item.selectedForVoting = false;
                break;
            }
        }
    }
}

}  // namespace tallix::rirare
