/*
 * Turns vote results into lines of a .rec file and finds and decodes them again. For writing, the
 * encoded entries go into a line built by ResultsLine, which AppendResultsRecords adds to the
 * file. For reading, ReadResultsFile supplies the bytes, ListRuns indexes their lines,
 * FindVoteRuns groups the lines of one vote into runs, and ReadRun or ReadRunStrict decodes the
 * entries of one line. The index holds byte offsets rather than copies of the entries, so an index
 * is good only with the bytes it was made from, and those must still be alive.
 */
#include "formats/VotesRec.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Records.h"
#include "common/Val.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace tallix::formats {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

RecordWriteResult writeFailed()
{
    return {RecordWriteResult::Status::WriteFailed,
        QStringLiteral("Error saving votes - file may be write protected")};
}

// A record file that is a link leading out of its folder (or nowhere) is not written through:
// the results stay with the presentation or are not written.
bool linksOutOfFolder(const QString &path)
{
    return tallix::linkLeavesItsFolder(path);
}

// Whether the file ends in the middle of a line: its last byte is not a line feed.
bool endsWithinALine(const QString &path)
{
    QFile file(path);
    // An empty file, or one that cannot be opened, counts as ending cleanly, so no line break is
    // put before the first record.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return false;
    char last = 0;
    return file.getChar(&last) && last != '\n';
}

// Field bytes without enclosing double quotes (two characters at least).
QByteArrayView unquoted(QByteArrayView field)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        return field.sliced(1, field.size() - 2);
    return field;
}

// The two pairs of overloads let the decoding templates take decoded text or raw bytes. A
// character outside Latin-1 becomes 0 here, which matches none of the entry codes.
char ascii(QChar c)
{
    return c.toLatin1();
}
char ascii(char c)
{
    return c;
}
QString textOf(QStringView text)
{
    return text.toString();
}
QString textOf(QByteArrayView text)
{
    return QString::fromLatin1(text);
}

// Only the first character counts, so "12" reads as 1. An empty piece is 0, not no answer.
template<typename Text> float firstCharacterValue(Text text)
{
    return text.isEmpty() ? 0.0f : EntryCharacterValue(QChar::fromLatin1(ascii(text.front())));
}

// The letter codes hold only for a piece of exactly one character. A longer piece such as "-5" or
// "12" is read as a number, so its "-" is not taken for no answer.
template<typename Text> float entryValue(Text text)
{
    if (text.size() == 1) {
        const char c = ascii(text.front());
        if (c == '-')
            return keypad_value::NoAnswer;
        if (c == 'X')
            return keypad_value::Abstain;
        if (c == 'A')
            return keypad_value::KeyZero;
        if (c >= '0' && c <= '9')
            return float(c - '0');
    }
    return float(tallix::val(textOf(text)));
}

// A field with a ";" is a list with one piece per keypad; without one, each character is a
// keypad's entry. The result has exactly count values, none for a negative count, and surplus
// entries are dropped. In Number reading "1;-;X;" with a count of 5 gives 1, no answer and
// abstain; the fourth value comes from the empty piece behind the last ";", and the fifth keeps
// the no answer it was filled with.
template<typename Text>
QList<float> decodeEntries(Text field, qint32 count, Unreached unreached, bool packedXAbstains = false,
    EntryReading reading = EntryReading::Number)
{
    QList<float> values(qMax<qint32>(count, 0), keypad_value::NoAnswer);
    if (reading == EntryReading::FirstCharacter) {
        // Every piece is read, the empty one behind the last ";" too; keypads past the field keep
        // no answer.
        if (field.contains(';')) {
            qsizetype i = 0;
            qsizetype from = 0;
            while (i < values.size() && from <= field.size()) {
                qsizetype semi = field.indexOf(';', from);
                if (semi < 0)
                    semi = field.size();
                values[i++] = firstCharacterValue(field.sliced(from, semi - from));
                from = semi + 1;
            }
        } else {
            for (qsizetype i = 0; i < values.size() && i < field.size(); ++i)
                values[i] = firstCharacterValue(field.sliced(i, 1));
        }
        return values;
    }
    if (field.contains(';')) {
        qsizetype i = 0;
        qsizetype from = 0;
        const bool emptyIsNoAnswer = unreached == Unreached::NoAnswer;
        // The test is <= so that the empty piece behind an ending ";" is still visited. With
        // Unreached::NoAnswer an empty piece is no answer; otherwise it goes through entryValue
        // like the rest.
        while (i < values.size() && from <= field.size()) {
            qsizetype semi = field.indexOf(';', from);
            if (semi < 0)
                semi = field.size();
            values[i++] = emptyIsNoAnswer && semi == from ? keypad_value::NoAnswer
                                                          : entryValue(field.sliced(from, semi - from));
            from = semi + 1;
        }
    } else {
        // In a field without ";" an X counts as 0 unless the caller asks for abstentions: "1X3"
        // gives 1, 0, 3, or 1, abstain, 3 with packedXAbstains.
        for (qsizetype i = 0; i < values.size() && i < field.size(); ++i)
            values[i] = ascii(field.at(i)) == 'X' && !packedXAbstains ? 0.0f : entryValue(field.sliced(i, 1));
    }
    return values;
}

// Where a field starting at from with a double quote ends: just behind the quote that is followed
// by a comma or the line's end. -1 for a field without an opening quote or whose quote never
// closes (it is then cut at the next comma).
qsizetype quotedFieldEnd(const char *data, qsizetype from, qsizetype end)
{
    if (from >= end || data[from] != '"')
        return -1;
    qsizetype q = from + 1;
    while (q < end) {
        const void *quote = std::memchr(data + q, '"', size_t(end - q));
        if (!quote)
            return -1;
        const qsizetype at = static_cast<const char *>(quote) - data;
        // A quote followed by anything else belongs to the text. In "Say "yes" now",3 the search
        // passes both quotes around yes and stops at the one before the comma.
        if (at + 1 == end || data[at + 1] == ',')
            return at + 1;
        q = at + 1;
    }
    return -1;
}

// The file name part of a stored vote path, written with either kind of separator.
QStringView namePart(QStringView path)
{
    // Without a separator both searches give -1, and the cut at 0 keeps the whole text.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

}  // namespace

// No answer and abstain are tested before the encoding, because they are marker values that would
// otherwise be written as plain numbers. KeyZero gets its letter only in the compact form; the
// standard form writes its number.
QString EncodeEntry(float value, EntryEncoding encoding)
{
    if (value == keypad_value::NoAnswer)
        return QStringLiteral("-;");
    if (value == keypad_value::Abstain)
        return QStringLiteral("X;");
    if (encoding == EntryEncoding::Standard)
        return tallix::singleText(value) + QLatin1Char(';');
    if (value == keypad_value::KeyZero)
        return QStringLiteral("A;");
    // The compact form takes whole digits only: 7 becomes "7;", while 12 and 2.5 fall through to
    // "-;".
    if (value >= 0 && value <= 9 && std::floor(value) == value)
        return tallix::singleText(value) + QLatin1Char(';');
    // The compact form has no text for any other value; it stands as no answer, so that the
    // line keeps one entry per keypad.
    return QStringLiteral("-;");
}

// Writes exactly count entries: keypads without a value get "-;" and values past count are left
// out. The position in the text is what ties an entry to its keypad.
QString EncodeEntries(const QList<float> &values, qint32 count, EntryEncoding encoding)
{
    QString entries;
    entries.reserve(qMax(count, 0) * 3);
    for (qint32 i = 0; i < count; ++i)
        entries += EncodeEntry(i < values.size() ? values.at(i) : keypad_value::NoAnswer, encoding);
    return entries;
}

// Rounds each time to hundredths, halves to the even neighbour: 0.125 seconds is 12.5 hundredths,
// which become 12, so 0.12 is stored. A keypad without a time gets the no-answer number through
// the same steps, not the "-" that EncodeEntry writes.
QString EncodeResponseTimes(const QList<float> &times, qint32 count)
{
    const QString point = QLocale::system().decimalPoint();
    QString entries;
    for (qint32 i = 0; i < count; ++i) {
        const float seconds = i < times.size() ? times.at(i) : keypad_value::NoAnswer;
        const double hundredths = static_cast<double>(tallix::roundHalfEven(double(seconds) * 100.0));
        QString text = tallix::singleText(static_cast<float>(hundredths / 100.0));
        // The time takes the system's decimal sign, which may be a comma; the ";" between entries
        // keeps them apart even then.
        text.replace(QLatin1Char('.'), point);
        entries += text + QLatin1Char(';');
    }
    return entries;
}

// Adds seconds to a short format that lacks them, because LoadVoteResultsByTime tells runs apart
// by this text. They go directly behind the minutes, so "h:mm AP" becomes "h:mm:ss AP" and the
// marker stays last.
QString RegionalTimeText(const QTime &time)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const qsizetype minutes = format.indexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QStringLiteral(":ss"));
        else
            format = QStringLiteral("HH:mm:ss");
    }
    return locale.toString(time, format);
}

QString RegionalDateText(const QDate &date)
{
    const QLocale locale = QLocale::system();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A numeric date with two-digit days and months and a four-digit year, so that the text
    // keeps one width; a format with month names keeps its order with "/" between the parts.
    if (format.contains(QLatin1String("MMM"))) {
        format.replace(QRegularExpression(QStringLiteral("M{3,}")), QStringLiteral("MM"));
        format.replace(QRegularExpression(QStringLiteral("[^dMy]+")), QStringLiteral("/"));
    }
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    // The look-around matches only a d standing alone, so a "dd" already there is not doubled; the
    // next line does the same for M. Together with the year step, "M/d/yy" becomes "MM/dd/yyyy".
    format.replace(QRegularExpression(QStringLiteral("(?<!d)d(?!d)")), QStringLiteral("dd"));
    format.replace(QRegularExpression(QStringLiteral("(?<!M)M(?!M)")), QStringLiteral("MM"));
    return locale.toString(date, format);
}

// The order of the calls is the file format: ListRuns takes the fields by position, with the
// entries fourth and the time before the date. A field added or moved here must be moved there as
// well.
QString ResultsLine(const QString &voteName, qint16 answerCount, qint32 keypadCount, const QString &entries,
    const QDateTime &when)
{
    return tallix::RecordWriter()
        .addString(voteName)
        .addInt(answerCount)
        .addInt(keypadCount)
        .addString(entries)
        .addString(RegionalTimeText(when.time()))
        .addString(RegionalDateText(when.date()))
        .record();
}

// A link out of the folder is not reported as read-only, because AppendResultsRecords refuses it
// with a status and message of its own.
bool ResultsFileReadOnly(const QString &path)
{
    return !linksOutOfFolder(path) && tallix::isReadOnly(path);
}

RecordWriteResult AppendResultsRecords(const QString &path, const QString &records)
{
    if (linksOutOfFolder(path))
        return {RecordWriteResult::Status::LinkRefused,
            QDir::toNativeSeparators(path)
                + QStringLiteral(" is a link out of the presentation folder - not saving")};
    // If the last line was left without its line feed, a new record would run on from it and its
    // fields would be read as part of that line. The added line break keeps the two apart.
    const QString text = endsWithinALine(path) ? kCrLf + records : records;
    return tallix::appendRecord(path, text) ? RecordWriteResult{} : writeFailed();
}

// Makes one entry for each line that is not empty. Empty lines still advance the line number, so
// Line counts file lines from 0 and can differ from the entry's index in the list, which is what
// FindVoteRuns works with.
QList<RunEntry> ListRuns(QByteArrayView bytes)
{
    // One choice of text decoding for the whole file, as for any text file of the suite.
    const bool utf8 = QUtf8StringView(bytes).isValidUtf8();
    const auto text = [utf8](QByteArrayView field) {
        return utf8 ? QString::fromUtf8(field) : tallix::decodeText(field.toByteArray());
    };
    QList<RunEntry> runs;
    qsizetype lineNumber = 0;
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    const char *data = bytes.data();
    while (pos < size) {
        const void *lf = std::memchr(data + pos, '\n', size_t(size - pos));
        qsizetype next = lf ? static_cast<const char *>(lf) - data + 1 : size;
        qsizetype end = lf ? next - 1 : size;
        // A lone CR ends a line too.
        if (const void *cr = std::memchr(data + pos, '\r', size_t(end - pos))) {
            // A CR directly before the line feed, or as the last byte, is only trimmed, and next
            // stays behind the line feed. Any earlier CR ends the line there, and the rest is
            // taken up as a line of its own.
            const qsizetype at = static_cast<const char *>(cr) - data;
            if (at + 1 < end) {
                end = at;
                next = at + 1;
            } else {
                end = at;
            }
        }
        if (end > pos) {
            // Fields cut at every comma: 1 name, 2 answers, 3 keypads, 4 entries, 5 time, 6 date.
            std::array<QByteArrayView, 6> fields;
            std::array<qsizetype, 6> starts{};
            int found = 0;
            qsizetype from = pos;
            // With <= a comma at the end of a line yields one more, empty field: "a,b," has three.
            // What follows the sixth field is ignored, so FieldCount is at most 6.
            while (found < 6 && from <= end) {
                qsizetype stop = quotedFieldEnd(data, from, end);
                if (stop < 0) {
                    const void *comma = std::memchr(data + from, ',', size_t(end - from));
                    stop = comma ? static_cast<const char *>(comma) - data : end;
                }
                fields[size_t(found)] = bytes.sliced(from, stop - from);
                starts[size_t(found)] = from;
                ++found;
                from = stop + 1;
            }
            RunEntry run;
            run.Line = lineNumber;
            run.FieldCount = found;
            // A line without a comma has no fields.
            if (found > 1) {
                run.VoteName = text(unquoted(fields[0]));
                run.AnswerCount = text(unquoted(fields[1]));
                run.KeypadCount = text(unquoted(fields[2]));
                run.Time = text(unquoted(fields[4]));
                run.Date = text(unquoted(fields[5]));
                const QByteArrayView entries = unquoted(fields[3]);
                // The pointer difference is 1 if an opening quote was stripped and 0 otherwise. In
                // q,4,3,"1;2;" the fourth field starts at offset 6, so the entries start at 7 with
                // length 4. A line without a fourth field gets length 0, which both run readers
                // refuse.
                run.EntriesFrom = starts[3] + (entries.data() - fields[3].data());
                run.EntriesLength = entries.size();
            }
            runs.append(run);
        }
        ++lineNumber;
        pos = next;
    }
    return runs;
}

// The letters count in upper case only. A small "x", like any other unknown character, gives 0
// rather than no answer.
float EntryCharacterValue(QChar c)
{
    if (c == QLatin1Char('X'))
        return keypad_value::Abstain;
    if (c == QLatin1Char('-'))
        return keypad_value::NoAnswer;
    if (c == QLatin1Char('A'))
        return keypad_value::KeyZero;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return float(c.unicode() - '0');
    return 0;
}

// Both public overloads pass false for packedXAbstains, so in Number reading an X in a field
// without ";" is 0. FirstCharacter reading does not look at that flag and takes X as abstain in
// either layout.
QList<float> DecodeEntries(QStringView field, qint32 count, Unreached unreached, EntryReading reading)
{
    return decodeEntries(field, count, unreached, false, reading);
}

QList<float> DecodeEntries(QByteArrayView field, qint32 count, Unreached unreached, EntryReading reading)
{
    return decodeEntries(field, count, unreached, false, reading);
}

// Gives the stored characters themselves, with a space for an empty entry. A field without ";" is
// padded to count, but a list stops with its last piece: "1;;12;" with a count of 5 gives "1 1 ",
// four characters. Compare with the length before indexing by keypad.
QString EntryCharacters(QStringView field, qint32 count)
{
    QString chars;
    if (!field.contains(QLatin1Char(';'))) {
        for (qint32 i = 0; i < count; ++i)
            chars += i < field.size() ? field[i] : QLatin1Char(' ');
        return chars;
    }
    qsizetype from = 0;
    for (qint32 i = 0; i < count && from <= field.size(); ++i) {
        qsizetype semi = field.indexOf(QLatin1Char(';'), from);
        if (semi < 0)
            semi = field.size();
        chars += semi > from ? field[from] : QLatin1Char(' ');
        from = semi + 1;
    }
    return chars;
}

std::optional<StoredRun> ReadRun(QByteArrayView bytes, const RunEntry &entry, Unreached unreached)
{
    if (entry.EntriesLength == 0 || entry.EntriesFrom + entry.EntriesLength > bytes.size())
        return std::nullopt;
    const double count = tallix::val(entry.KeypadCount);
    // Written as !(count >= 0) so that a value that is not a number is refused along with negative
    // ones. The upper limit must be tested before the conversion to qint32 and before the list of
    // that size is made.
    if (!(count >= 0) || count > kMaxStoredKeypads)
        return std::nullopt;
    StoredRun run;
    run.keypadCount = qint32(count);
    run.responses
        = DecodeEntries(bytes.sliced(entry.EntriesFrom, entry.EntriesLength), run.keypadCount, unreached);
    return run;
}

// Unlike ReadRun, wants all six fields and a keypad count that is entirely a whole number, apart
// from spaces around it. It also reads an X in a field without ";" as abstain, and empty pieces as
// no answer.
std::optional<StoredRun> ReadRunStrict(QByteArrayView bytes, const RunEntry &entry)
{
    if (entry.FieldCount < 6 || entry.EntriesLength == 0 || entry.EntriesFrom + entry.EntriesLength > bytes.size())
        return std::nullopt;
    bool whole = false;
    const qint32 count = entry.KeypadCount.trimmed().toInt(&whole);
    if (!whole || count < 0 || count > kMaxStrictKeypads)
        return std::nullopt;
    StoredRun run;
    run.keypadCount = count;
    run.responses = decodeEntries(
        bytes.sliced(entry.EntriesFrom, entry.EntriesLength), count, Unreached::NoAnswer, true);
    return run;
}

// Splits "C:\polls\q1.tlx;2 of 5" into the name q1.tlx, part 2 and count 5. HasPart is set as soon
// as there is a ";", PartValid only for a part from 1 to the count, so ";7 of 5" leaves a part
// that is not valid. FindVoteRuns needs the difference to pass over a damaged line instead of
// taking it for one without a suffix.
RunName ParseRunName(const QString &field1)
{
    RunName name;
    const QStringView file = namePart(field1);
    const qsizetype semi = file.indexOf(QLatin1Char(';'));
    name.FileName = (semi < 0 ? file : file.left(semi)).toString();
    if (semi < 0)
        return name;
    name.HasPart = true;
    const QStringView suffix = file.mid(semi + 1).trimmed();
    const qsizetype of = suffix.indexOf(QLatin1String("of"), 0, Qt::CaseInsensitive);
    if (of <= 0)
        return name;
    bool partOk = false;
    bool countOk = false;
    const int part = suffix.left(of).trimmed().toInt(&partOk);
    const int count = suffix.mid(of + 2).trimmed().toInt(&countOk);
    if (partOk && countOk && part >= 1 && part <= count) {
        name.PartValid = true;
        name.Part = part;
        name.PartCount = count;
    }
    return name;
}

// Folder and letter case do not matter, but a name with a ";" suffix never matches, even if the
// file name before it does.
bool NamesVote(const RunEntry &entry, const QString &voteName)
{
    const QStringView file = namePart(entry.VoteName);
    return !file.contains(QLatin1Char(';')) && file.compare(voteName, Qt::CaseInsensitive) == 0;
}

// Returns indexes into entries, not line numbers, in the order the runs are completed. Lines with
// a valid part suffix are gathered by their part numbers, lines without one by the kind and
// partCount. Runs left incomplete are not returned.
QList<VoteRunLines> FindVoteRuns(
    const QList<RunEntry> &entries, const QString &voteName, RunKind kind, int partCount)
{
    // At least 1, because with 0 the sequence case would step i back by one and meet the same line
    // forever.
    const int group = qMax(1, partCount);
    QList<VoteRunLines> runs;
    // A suffixed run being gathered: its lines by part, -1 for a part not yet seen.
    VoteRunLines open;
    int openCount = 0;
    // Lines of suffix-free runs gathered so far (rating and text votes).
    VoteRunLines plain;
    const qsizetype n = entries.size();
    for (qsizetype i = 0; i < n; ++i) {
        const RunEntry &entry = entries.at(i);
        if (!entry.VoteName.contains(QLatin1String(".tlx"), Qt::CaseInsensitive))
            continue;
        const RunName name = ParseRunName(entry.VoteName);
        if (name.FileName.compare(voteName, Qt::CaseInsensitive) != 0)
            continue;
        if (name.HasPart) {
            if (kind != RunKind::Sequence && kind != RunKind::Rating)
                continue;
            if (!name.PartValid)
                continue;  // a damaged suffix: this line is passed over
            // Part 1 begins a run and discards one still open. The other parts may then follow in
            // any order, with lines of other votes between them.
            if (name.Part == 1) {
                open = VoteRunLines();
                open.Lines = QList<qsizetype>(name.PartCount, -1);
                openCount = name.PartCount;
            }
            // The count is compared first, which also keeps the index in range: if it agrees,
            // Lines has PartCount places. Once a run is complete openCount is 0, which no valid
            // suffix matches, so stray parts are passed over until the next part 1.
            if (openCount != name.PartCount || open.Lines.at(name.Part - 1) != -1)
                continue;  // a part of no run begun, or of another count, or seen twice
            open.Lines[name.Part - 1] = i;
            if (kind == RunKind::Sequence && name.Part == 1)
                open.Listed = i;
            if (!open.Lines.contains(-1)) {
                if (kind == RunKind::Rating)
                    open.Listed = open.Lines.last();
                runs.append(open);
                open = VoteRunLines();
                openCount = 0;
            }
            continue;
        }
        switch (kind) {
        case RunKind::Plain:
            runs.append({{i}, i});
            break;
        case RunKind::Sequence: {
            // The iterations follow the first line, whatever they name.
            if (i + group - 1 >= n)
                return runs;
            VoteRunLines run;
            for (int k = 0; k < group; ++k)
                run.Lines.append(i + k);
            run.Listed = i;
            runs.append(run);
            // Together with the loop's own ++i this moves to the first line behind the group, so
            // the iterations are not taken for new runs.
            i += group - 1;
            break;
        }
        case RunKind::Rating:
        case RunKind::Text:
            // Only lines naming this vote are counted, so lines of other votes may stand between
            // them. With a group of 2 and matches at 3, 5 and 9, the one run is 3 and 5, listed at
            // 5, and 9 is left out.
            plain.Lines.append(i);
            if (plain.Lines.size() == group) {
                plain.Listed = i;
                runs.append(plain);
                plain = VoteRunLines();
            }
            break;
        }
    }
    return runs;
}

// On failure ok stays unset and error holds a text for the user; an empty file is a success with
// no bytes. The result must be kept while bytes is in use, because bytes only points into the
// mapping, which ends with the QFile, or into the read buffer.
ResultsFileBytes ReadResultsFile(const QString &path)
{
    ResultsFileBytes result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("Could not find ") + QDir::toNativeSeparators(path);
        return result;
    }
    // A link counts by what it leads to, and is followed only inside its folder.
    const QFileInfo target(info.canonicalFilePath());
    // Both the given name and the name of the file it leads to must end in .rec, so a link called
    // votes.rec cannot open some other kind of file.
    if (linksOutOfFolder(path) || !info.isFile() || !info.fileName().endsWith(QLatin1String(".rec"), Qt::CaseInsensitive)
        || !target.fileName().endsWith(QLatin1String(".rec"), Qt::CaseInsensitive)) {
        result.error = QDir::toNativeSeparators(path) + QStringLiteral(" is not a results file");
        return result;
    }
    if (info.size() > kMaxHistoricFileBytes) {
        result.error = QDir::toNativeSeparators(path) + QStringLiteral(" is too large to read");
        return result;
    }
    result.file = std::make_unique<QFile>(path);
    if (!result.file->open(QIODevice::ReadOnly)) {
        result.error = QDir::toNativeSeparators(path) + QStringLiteral(" cannot be read");
        return result;
    }
    // The open file is measured again: it may have changed since it was looked at.
    const qint64 size = result.file->size();
    if (size > kMaxHistoricFileBytes) {
        result.error = QDir::toNativeSeparators(path) + QStringLiteral(" is too large to read");
        return result;
    }
    // Mapped rather than read: a long day's file is tens of megabytes, of which little is used.
    if (size > 0) {
        if (const uchar *mapped = result.file->map(0, size))
            result.bytes = QByteArrayView(reinterpret_cast<const char *>(mapped), size);
        else
            result.bytes = result.read = result.file->read(size);
    }
    result.ok = true;
    return result;
}

// An empty resultsFile is filled in with the path of votes.rec, so the caller learns which file
// was used. Only the file name of the vote is compared, with any part suffix still on it, so a
// line for "q1.tlx;1 of 3" is not found as q1.tlx.
std::optional<StoredRun> LoadVoteResultsByTime(const QString &voteFile, QString &resultsFile,
    const QString &date, const QString &time, const QString &presentationFolder, ByTime fallback,
    Unreached unreached)
{
    if (resultsFile.isEmpty())
        resultsFile = tallix::findFileNoCase(presentationFolder, QStringLiteral("votes.rec"));
    const ResultsFileBytes file = ReadResultsFile(resultsFile);
    if (!file.ok)
        return std::nullopt;
    const QByteArrayView bytes = file.bytes;
    const QList<RunEntry> runs = ListRuns(bytes);
    const RunEntry *found = nullptr;
    for (const RunEntry &run : runs) {
        if (namePart(run.VoteName).compare(voteFile, Qt::CaseInsensitive) != 0)
            continue;
        // Date and time are compared as text and must be spelled as stored. The first exact match
        // ends the search; with ElseLastRun, found otherwise moves on to the last line of the
        // vote.
        if (run.Date == date && run.Time == time) {
            found = &run;
            break;
        }
        if (fallback == ByTime::ElseLastRun)
            found = &run;
    }
    if (!found)
        return std::nullopt;
    return ReadRun(bytes, *found, unreached);
}

// The sequence test comes first, so a sequence whose type is Rate or Text is still grouped as a
// sequence.
RunKind RunKindOf(const VoteDefinition &def)
{
    if (def.VoteKind == vote_kind::Sequence)
        return RunKind::Sequence;
    if (def.VoteType == vote_type::Rate)
        return RunKind::Rating;
    if (def.VoteType == vote_type::Text)
        return RunKind::Text;
    return RunKind::Plain;
}

int RunPartCount(const VoteDefinition &def, RunKind kind)
{
    switch (kind) {
    case RunKind::Sequence:
        // A sequence without a set number of iterations has one per answer: 0 iterations and 4
        // answers give 4 parts. The counts can be 0 here; FindVoteRuns raises them to 1.
        return def.SequenceIterations > 0 ? def.SequenceIterations : def.AnswerCount;
    case RunKind::Rating:
        return def.RateItemCount;
    case RunKind::Text:
        return def.TextSetCount;
    case RunKind::Plain:
        break;
    }
    return 1;
}

// A line that breaks off before its time or date field has these texts empty, and each gets its
// own substitute wording.
QString RunListText(const RunEntry &entry)
{
    const QString date = entry.Date.isEmpty() ? QStringLiteral("Date not recorded") : entry.Date;
    const QString time = entry.Time.isEmpty() ? QStringLiteral("Time not recorded") : entry.Time;
    return date + QStringLiteral(" at ") + time;
}

}  // namespace tallix::formats
