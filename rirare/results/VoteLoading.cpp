#include "rirare/results/VoteLoading.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "formats/VotesRec.h"
#include "platform/system/Paths.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/KeypadFilter.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <optional>

#include <sys/stat.h>

namespace tallix::rirare {

// What tells that a file changed: a rewrite through a new file changes the inode, an append
// the size, any write the times (to the nanosecond where the file system keeps them).
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

// What a matrix line holds, read once: its counts, its answers by their first characters and
// the postal entries of its seventh field (with the spare entry behind the last).
struct ParsedVoteLine
{
    std::optional<qint16> options;
    std::optional<qint16> keypads;
    // keypads entries (each -2 to 10, so one byte holds it); empty when the line has no answers text
    QList<qint8> live;
    bool hasLive = false;
    QList<qint16> postal;
};

// The results lines of one source, each with the vote name it holds: the file part of its first
// field, upper-cased.
struct ResultsLineCache
{
    QString copy;  // the run's lines this was made from, or
    QString path;  // the file, with what tells a change of it
    FileStamp stamp;
    // The text in UTF-8 (a file in the Windows code page is converted): half the size of the
    // text in memory, and each field is decoded only when it is read.
    QByteArray text;
    QList<QByteArrayView> lines;  // into text
    // Each vote name (upper case) with the index of its last line.
    QHash<QString, qsizetype> newest;
    // The lines read so far, by their index.
    QHash<qsizetype, ParsedVoteLine> parsed;
    // The outermost pass in which the file was last found unchanged: inside it, not asked again.
    quint64 checkedInPass = 0;
};

// The lines of the postal file, each vote name (case folded) with the index of its last line:
// by the file part of the first field, and by the whole field.
struct PostalLineCache
{
    QString path;
    FileStamp stamp;
    QStringList lines;
    QHash<QString, qsizetype> byFileName;
    QHash<QString, qsizetype> byField;
};

namespace {

const QString kMtx = QStringLiteral(".mtx");

}  // namespace

namespace {

// The lines of a text as crLfLines cuts them, as views into it.
QList<QByteArrayView> crLfLineViews(const QByteArray &text)
{
    QList<QByteArrayView> lines;
    const QByteArrayView all(text);
    qsizetype from = 0;
    for (;;) {
        qsizetype end = from;
        for (;;) {
            end = all.indexOf('\r', end);
            if (end < 0 || (end + 1 < all.size() && all[end + 1] == '\n'))
                break;
            ++end;
        }
        QByteArrayView line = end < 0 ? all.sliced(from) : all.sliced(from, end - from);
        if (line.endsWith('\n'))
            line.chop(1);
        lines.append(line);
        if (end < 0)
            return lines;
        from = end + 2;
    }
}

// The file part of a line's first field, without its double quotes.
QString firstFieldFileName(QByteArrayView line)
{
    const qsizetype comma = line.indexOf(',');
    QString field = QString::fromUtf8(comma < 0 ? line : line.first(comma));
    field.remove(QLatin1Char('"'));
    return fileNameOf(field);
}

}  // namespace

QStringList crLfLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
    return lines;
}

namespace {

// A count field of a results line as a 16-bit number; nothing when it is none.
std::optional<qint16> countField(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < -32768.5 || value > 32767.5)
        return std::nullopt;
    return qint16(qRound(value));
}

// A field without its double quotes; the line's own text when it holds none.
QStringView withoutQuotes(QStringView field, QString &buffer)
{
    const bool quoted = field.size() >= 2 && field.front() == u'"' && field.back() == u'"';
    const QStringView inner = quoted ? field.sliced(1, field.size() - 2) : field;
    if (!inner.contains(QLatin1Char('"')))
        return inner;
    buffer = field.toString();
    buffer.remove(QLatin1Char('"'));
    return buffer;
}

// A field without its double quotes, in UTF-8; the line's own bytes when it holds none.
QByteArrayView withoutQuotes(QByteArrayView field, QByteArray &buffer)
{
    const bool quoted = field.size() >= 2 && field.front() == '"' && field.back() == '"';
    const QByteArrayView inner = quoted ? field.sliced(1, field.size() - 2) : field;
    if (!inner.contains('"'))
        return inner;
    buffer = field.toByteArray();
    buffer.replace('"', QByteArrayView());
    return buffer;
}

// The value of an entry by its first character: "X" abstain, "-" none, "A" the key "0", a digit
// itself, anything else 0.
constexpr std::array<qint16, 128> kFirstCharacterValues = [] {
    std::array<qint16, 128> table{};
    for (int c = '0'; c <= '9'; ++c)
        table[size_t(c)] = qint16(c - '0');
    table[size_t('X')] = qint16(formats::keypad_value::Abstain);
    table[size_t('-')] = qint16(formats::keypad_value::NoAnswer);
    table[size_t('A')] = qint16(formats::keypad_value::KeyZero);
    return table;
}();

template<typename Char> inline qint16 firstCharacterValue(Char c)
{
    return size_t(c) < kFirstCharacterValues.size() ? kFirstCharacterValues[size_t(c)] : qint16(0);
}

// The entries of an answers text read by their first characters: the pieces between the ";"
// (the empty one behind the last too), else one character each; keypads past the text have none.
// In UTF-8 the pieces are the same: a ";" is never part of a longer character, and a first
// character outside ASCII reads 0 in either form.
template<typename Entry, typename Char>
QList<Entry> decodedFirstCharacters(const Char *at, qsizetype size, bool pieces, qint32 count)
{
    QList<Entry> list(qMax<qint32>(count, 0), Entry(formats::keypad_value::NoAnswer));
    Entry *out = list.data();
    const qsizetype entries = list.size();
    const Char *const end = at + size;
    if (pieces) {
        for (qsizetype i = 0; i < entries; ++i) {
            // Past the last ";" one empty piece remains, read as 0.
            if (at == end) {
                out[i] = 0;
                break;
            }
            if (*at == ';') {
                out[i] = 0;
                ++at;
                continue;
            }
            out[i] = Entry(firstCharacterValue(*at));
            ++at;
            // Most entries are one character long.
            if (at < end && *at == ';') {
                ++at;
                continue;
            }
            while (at < end && *at != ';')
                ++at;
            if (at == end)
                break;
            ++at;
        }
    } else {
        const qsizetype n = std::min<qsizetype>(entries, size);
        for (qsizetype i = 0; i < n; ++i)
            out[i] = Entry(firstCharacterValue(at[i]));
    }
    return list;
}

template<typename Entry = qint16> QList<Entry> decodedFirstCharacters(QStringView text, qint32 count)
{
    return decodedFirstCharacters<Entry>(text.utf16(), text.size(), text.contains(QLatin1Char(';')), count);
}

template<typename Entry> QList<Entry> decodedFirstCharacters(QByteArrayView text, qint32 count)
{
    const bool pieces = text.contains(';');
    // One character a keypad: a character outside ASCII is one entry however many bytes it takes.
    if (!pieces && std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x80; }))
        return decodedFirstCharacters<Entry>(QStringView(QString::fromUtf8(text)), count);
    return decodedFirstCharacters<Entry>(reinterpret_cast<const uchar *>(text.data()), text.size(), pieces, count);
}

// A line of the vote by its first field: the results folder and the name, or the name as its
// file part, without regard to case.
bool firstFieldNames(const RirareProcess &process, const QString &line, const QString &name)
{
    const QString field = getCsvFieldNoQuotes(line, 1);
    return field.compare(process.resultsFolder + name, Qt::CaseInsensitive) == 0
        || fileNameOf(field).compare(name, Qt::CaseInsensitive) == 0;
}

// The stamp of a file that is no folder; nothing when there is none.
std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
        qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
        qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

// The lines of the run's copy when there is one, else of votes.rec; read again only when their
// source changed. Nothing when the file cannot be read.
ResultsLineCache *resultsLines(VoteData &vote, const QString &votesPath, const std::optional<FileStamp> &stamp)
{
    std::shared_ptr<ResultsLineCache> &cache = vote.lineCache;
    const bool fromCopy = !vote.voteLinesCopy.isEmpty();
    if (cache) {
        const bool same = fromCopy ? cache->copy.constData() == vote.voteLinesCopy.constData()
                && cache->copy.size() == vote.voteLinesCopy.size()
                                   : cache->copy.isEmpty() && cache->path == votesPath && stamp
                && cache->stamp == *stamp;
        if (same)
            return cache.get();
    }
    auto fresh = std::make_shared<ResultsLineCache>();
    if (fromCopy) {
        fresh->copy = vote.voteLinesCopy;
        fresh->text = vote.voteLinesCopy.toUtf8();
    } else {
        std::optional<QByteArray> bytes = readWholeBytes(votesPath);
        if (!bytes)
            return nullptr;
        fresh->path = votesPath;
        // Taken before the read: a change while reading shows at the next load.
        if (stamp)
            fresh->stamp = *stamp;
        if (!QByteArrayView(*bytes).isValidUtf8()) {
            // Read as the file's text is read anywhere, then held in UTF-8.
            bytes = decodeText(*bytes).toUtf8();
        } else if (bytes->startsWith("\xEF\xBB\xBF")) {
            bytes->remove(0, 3);
        }
        fresh->text = std::move(*bytes);
    }
    fresh->lines = crLfLineViews(fresh->text);
    fresh->newest.reserve(fresh->lines.size());
    for (qsizetype i = 0; i < fresh->lines.size(); ++i)
        fresh->newest.insert(firstFieldFileName(fresh->lines[i]).toUpper(), i);
    cache = std::move(fresh);
    return cache.get();
}

// The postal file's lines, read again only when the file changed; nothing when it cannot be read.
const PostalLineCache *postalLines(VoteData &vote, const QString &path, const FileStamp &stamp)
{
    std::shared_ptr<PostalLineCache> &cache = vote.postalCache;
    if (cache && cache->path == path && cache->stamp == stamp)
        return cache.get();
    const TextRead file = readWholeFile(path);
    if (!file.ok)
        return nullptr;
    auto fresh = std::make_shared<PostalLineCache>();
    fresh->path = path;
    fresh->stamp = stamp;
    fresh->lines = crLfLines(file.text);
    for (qsizetype i = 0; i < fresh->lines.size(); ++i) {
        const QString field = getCsvFieldNoQuotes(fresh->lines[i], 1);
        fresh->byFileName.insert(fileNameOf(field).toCaseFolded(), i);
        fresh->byField.insert(field.toCaseFolded(), i);
    }
    cache = std::move(fresh);
    return cache.get();
}

ParsedVoteLine parsedVoteLine(QByteArrayView line)
{
    std::array<QByteArrayView, 7> fields;
    qsizetype from = 0;
    for (QByteArrayView &field : fields) {
        if (from > line.size())
            break;
        qsizetype comma = line.indexOf(',', from);
        if (comma < 0)
            comma = line.size();
        field = line.sliced(from, comma - from);
        from = comma + 1;
    }
    ParsedVoteLine parsed;
    parsed.options = countField(QString::fromUtf8(fields[1]));
    if (!parsed.options)
        return parsed;
    parsed.keypads = countField(QString::fromUtf8(fields[2]));
    if (!parsed.keypads)
        return parsed;
    const qint16 n = qMax<qint16>(*parsed.keypads, 0);
    QByteArray buffer;
    const QByteArrayView liveText = withoutQuotes(fields[3], buffer);
    parsed.hasLive = !liveText.isEmpty();
    if (parsed.hasLive)
        parsed.live = decodedFirstCharacters<qint8>(liveText, n);
    QString postalBuffer;
    const QString postalField = QString::fromUtf8(fields[6]);
    const QStringView postalText = withoutQuotes(postalField, postalBuffer);
    parsed.postal = QList<qint16>(postalText.size() + 1, 0);
    for (qsizetype i = 0; i < postalText.size(); ++i)
        parsed.postal[i] = qint16(formats::EntryCharacterValue(postalText[i]));
    return parsed;
}

bool filterOn(const RirareProcess &process)
{
    return process.subgroupFilterOn || process.demographicFilterOn;
}

}  // namespace

QString processFileName(const RirareProcess &process)
{
    return fileNameOf(process.processPath);
}

QString processStem(const RirareProcess &process)
{
    return processFileName(process).chopped(qMin<qsizetype>(4, processFileName(process).size()));
}

QString voteName(const RirareProcess &process, qsizetype index, int assessment)
{
    const qint16 number = index >= 0 && index < process.items.size() ? process.items[index].itemNumber : 0;
    return processFileName(process) + QString::number(number) + QLatin1Char('C') + QString::number(assessment);
}

QString normaliseVoteName(const RirareProcess &process, const QString &name)
{
    if (!name.endsWith(kMtx))
        return name;
    const QString rest = name.chopped(kMtx.size());
    const QString stem = processStem(process);
    if (stem.isEmpty() || !rest.startsWith(stem))
        return rest;
    return stem + kMtx + rest.mid(stem.size());
}

namespace {

// A vote name of an old results file ("<folder>/risks12C3.mtx", quoted or not) as votes.rec
// names it ("<folder>/risks.mtx12C3"): only the file part changes, and only at its stem, so
// that a folder or an item number holding the stem's text stays as it was.
QString migratedVoteName(const QString &field, const QString &stem)
{
    const bool quoted = field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"'));
    const QString name = quoted ? field.mid(1, field.size() - 2) : field;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString file = name.mid(slash + 1);
    if (file.endsWith(kMtx))
        file.chop(kMtx.size());
    if (!stem.isEmpty() && file.startsWith(stem) && !file.startsWith(stem + kMtx))
        file = stem + kMtx + file.mid(stem.size());
    const QString migrated = name.left(slash + 1) + file;
    return quoted ? quoteCsvVerbatim(migrated) : migrated;
}

}  // namespace

VotesPass::VotesPass(VoteData &vote)
    : m_vote(vote)
{
    if (m_vote.votesPassDepth++ == 0) {
        ++m_vote.votesPassNumber;
        forget();
    }
}

VotesPass::~VotesPass()
{
    if (--m_vote.votesPassDepth == 0)
        forget();
}

void VotesPass::forget()
{
    m_vote.votesPassFolder.clear();
    m_vote.votesPassPath.clear();
    m_vote.votesPassAbsent.clear();
    m_vote.postalPassAbsent.clear();
}

namespace {

// The stamp of a file, or nothing when it is missing; inside a pass a file found missing once is
// not asked again.
std::optional<FileStamp> passStamp(const VoteData &vote, QString &absent, const QString &path)
{
    if (vote.votesPassDepth > 0 && !path.isEmpty() && absent == path)
        return std::nullopt;
    std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp && vote.votesPassDepth > 0)
        absent = path;
    return stamp;
}

}  // namespace

namespace {

// votes.rec's path in the folder, once a pass.
QString votesRecIn(VoteData &vote)
{
    if (vote.votesPassDepth > 0 && !vote.votesPassPath.isEmpty() && vote.votesPassFolder == vote.votesFileFolder)
        return vote.votesPassPath;
    const QString path = findFileNoCase(vote.votesFileFolder, QStringLiteral("votes.rec"));
    if (vote.votesPassDepth > 0 && vote.votesFileMigrated) {
        vote.votesPassFolder = vote.votesFileFolder;
        vote.votesPassPath = path;
    }
    return path;
}

}  // namespace

QString getVotesRecPath(Workshop &workshop)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const QString path = votesRecIn(vote);
    if (vote.votesFileMigrated)
        return path;
    vote.votesFileMigrated = true;
    if (process.processPath.size() < 3 || process.isUntitled())
        return path;
    const QString oldPath = process.processPath.chopped(3) + QStringLiteral("rec");
    // A process named "votes" would take votes.rec itself for its old file.
    if (!fileExists(oldPath) || QFileInfo(oldPath).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return path;
    const TextRead old = readWholeFile(oldPath);
    if (!old.ok)
        return path;
    // Only the vote name of each line changes; counts and answers stay as they were.
    const QString stem = processStem(process);
    QString records;
    for (const QString &line : crLfLines(old.text)) {
        if (line.isEmpty())
            continue;
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        const QString name = comma < 0 ? line : line.left(comma);
        records += migratedVoteName(name, stem) + (comma < 0 ? QString() : line.mid(comma)) + QStringLiteral("\r\n");
    }
    if (records.isEmpty() || formats::AppendResultsRecords(path, records).saved())
        QFile::remove(oldPath);
    return path;
}

QString getPostalPath(const RirareProcess &process)
{
    return process.processPath.chopped(qMin<qsizetype>(3, process.processPath.size())) + QStringLiteral("pst");
}

bool loadVoteResult(Workshop &workshop, const QString &givenName)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const QString name = fileNameOf(normaliseVoteName(process, givenName));
    const QString votesPath = getVotesRecPath(workshop);

    qint16 n = 0;
    // The line's reading, kept alive here with the lines it belongs to.
    std::shared_ptr<const ResultsLineCache> held;
    const ParsedVoteLine *line = nullptr;
    // Inside a pass the file found unchanged once is taken as it was.
    const bool checked = vote.votesPassDepth > 0 && vote.lineCache && vote.voteLinesCopy.isEmpty()
        && vote.lineCache->copy.isEmpty() && vote.lineCache->path == votesPath
        && vote.lineCache->checkedInPass == vote.votesPassNumber;
    const std::optional<FileStamp> stamp
        = checked ? vote.lineCache->stamp : passStamp(vote, vote.votesPassAbsent, votesPath);
    if (!stamp) {
        if (!((process.voteSource == 1 || process.voteSource == 2)
                && passStamp(vote, vote.postalPassAbsent, getPostalPath(process))))
            return false;
    } else {
        ResultsLineCache *lines = checked ? vote.lineCache.get() : resultsLines(vote, votesPath, stamp);
        if (!lines)
            return true;
        if (vote.votesPassDepth > 0 && lines->copy.isEmpty())
            lines->checkedInPass = vote.votesPassNumber;
        held = vote.lineCache;
        // A line is the vote's when its name is the vote's name, not one that merely holds it
        // (risks.mtx1C1 is no line of myrisks.mtx1C1).
        const auto newest = lines->newest.constFind(name.toUpper());
        if (newest != lines->newest.cend()) {
            auto parsed = lines->parsed.find(*newest);
            if (parsed == lines->parsed.end())
                parsed = lines->parsed.insert(*newest, parsedVoteLine(lines->lines[*newest]));
            line = &*parsed;
            if (!line->options)
                return true;
            process.optionCount = *line->options;
            if (!line->keypads)
                return true;
            n = qMax<qint16>(*line->keypads, 0);
        }
    }

    if (vote.keypadCount < n)
        vote.keypadCount = n;
    vote.SizeKeypadArrays(false);
    std::fill(vote.liveVotes.begin(), vote.liveVotes.end() - 1, qint16(-1));
    vote.voteLoaded = line && line->hasLive;
    if (!vote.voteLoaded)
        return false;

    clearSubgroupFilter(vote);
    const bool filtering = filterOn(process);
    if (filtering)
        loadSubgroupFilter(workshop);

    const qint8 *decoded = line->live.constData();
    const qint16 *filter = vote.keypadFilter.constData();
    const qsizetype filtered = vote.keypadFilter.size();
    qint16 *votes = vote.liveVotes.data();
    const qsizetype reach = std::min<qsizetype>(n, vote.liveVotes.size() - 1);
    if (filtering) {
        for (qsizetype i = 0; i < reach; ++i)
            votes[i] = i < filtered && filter[i] == 1 ? decoded[i] : qint16(-1);
    } else {
        // The cleared filter passes every keypad it holds; those past it keep no answer.
        std::copy_n(decoded, std::max<qsizetype>(std::min(filtered, reach), 0), votes);
    }

    vote.postalVotes = line->postal;
    return true;
}

bool loadLiveVotes(Workshop &workshop, const QString &givenName)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    vote.keypadCount = 0;
    qint32 offset = 0;
    bool found = false;
    const QString votesPath = getVotesRecPath(workshop);
    if (!fileExists(votesPath))
        return false;
    const QString name = normaliseVoteName(process, givenName);
    const TextRead file = readWholeFile(votesPath);
    if (!file.ok)
        return true;
    for (const QString &line : crLfLines(file.text)) {
        if (!firstFieldNames(process, line, name))
            continue;
        const std::optional<qint16> keypads = countField(getCsvFieldNoQuotes(line, 3));
        if (!keypads || qint32(vote.keypadCount) + qMax<qint16>(*keypads, 0) > 32767)
            return true;
        const qint16 n = qMax<qint16>(*keypads, 0);
        const QString text = getCsvFieldNoQuotes(line, 4);
        vote.keypadCount = qint16(vote.keypadCount + n);
        vote.GrowKeypadArrays();
        clearSubgroupFilter(vote);
        if (filterOn(process))
            loadSubgroupFilter(workshop);
        const QList<qint16> decoded = decodedFirstCharacters(text, n);
        for (qint16 i = 0; i < n; ++i)
            vote.liveVotes[offset + i] = vote.keypadFilter.value(i) == 1 ? decoded[i] : qint16(-1);
        if (!text.isEmpty())
            found = true;
        offset += n;
    }
    vote.voteLoaded = found;
    return found;
}

bool loadPostalVotes(Workshop &workshop, const QString &name)
{
    const RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    vote.postalVotes.resize(1, 0);
    const QString path = getPostalPath(process);
    const std::optional<FileStamp> stamp = passStamp(vote, vote.postalPassAbsent, path);
    if (!stamp)
        return false;
    const PostalLineCache *lines = postalLines(vote, path, *stamp);
    if (!lines)
        return true;
    // The last line naming the vote: by the results folder and the name, or by its file part.
    const qsizetype byFile = lines->byFileName.value(name.toCaseFolded(), -1);
    const qsizetype byField = lines->byField.value((process.resultsFolder + name).toCaseFolded(), -1);
    const qsizetype last = std::max(byFile, byField);
    const QString text = last < 0 ? QString() : getCsvFieldNoQuotes(lines->lines[last], 2);
    if (text.isEmpty())
        return false;
    // Every piece but the empty one behind the last ";", else one character per keypad.
    const qint32 count = text.contains(QLatin1Char(';')) ? qint32(text.count(QLatin1Char(';'))) : qint32(text.size());
    vote.postalVotes = decodedFirstCharacters(text, count);
    vote.postalVotes.append(0);
    return true;
}

void countVotesPerOption(const RirareProcess &process, VoteData &vote, QList<qint16> &distribution)
{
    vote.abstainCount = 0;
    if (distribution.isEmpty())
        return;
    const qsizetype n = distribution.size() - 1;
    for (qsizetype k = 0; k < n; ++k)
        distribution[k] = 0;
    qint16 *counts = distribution.data();
    if (process.voteSource == 0 || process.voteSource == 2) {
        const qint16 *live = vote.liveVotes.constData();
        for (qsizetype i = 0; i + 1 < vote.liveVotes.size(); ++i) {
            const qint16 v = live[i];
            if (v >= 1 && v <= n)
                ++counts[v - 1];
            else if (v == -2 && process.useZeroForAbstain)
                vote.abstainCount += 1;
        }
    }
    if ((process.voteSource == 1 || process.voteSource == 2) && vote.postalVotes.size() > 1) {
        const qint16 *postal = vote.postalVotes.constData();
        for (qsizetype i = 0; i + 1 < vote.postalVotes.size(); ++i) {
            const qint16 v = postal[i];
            if (v >= 1 && v <= n)
                ++counts[v - 1];
        }
    }
}

float distributionMean(const QList<qint16> &distribution)
{
    const qsizetype n = distribution.size() - 1;
    if (n < 1)
        return 0;
    if (n == 1)
        return distribution[0];
    double weighted = 0;
    double total = 0;
    for (qsizetype k = 1; k <= n; ++k) {
        weighted += double(k) * distribution[k - 1];
        total += distribution[k - 1];
    }
    return total == 0 ? 0.0f : float(weighted / total);
}

void initVoteArray(const VoteData &vote, QList<qint16> &array)
{
    array = QList<qint16>(vote.liveVotes.size(), -1);
    if (!array.isEmpty())
        array.back() = 0;
}

void initKeypadArrays(const Workshop &workshop, QList<qint16> &first, QList<qint16> &second)
{
    workshop.info(QStringLiteral("Initilising Vote Information"));
    initVoteArray(workshop.vote, first);
    initVoteArray(workshop.vote, second);
}

}  // namespace tallix::rirare

