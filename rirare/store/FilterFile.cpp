/*
 * Saves the filter choices as twelve records and reads them back by position: two sets of four
 * checks, two zone lists, two display options, four circle levels and two flags. Reading checks
 * each line by itself and gives an empty optional for one that fails, so the other choices survive
 * a damaged record. The order in filterFileText and the line indexes in readFilterText must change
 * together.
 */
#include "rirare/store/FilterFile.h"

#include "common/Records.h"
#include "common/Val.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace tallix::rirare {

namespace {

bool isCheckValue(qint64 v)
{
    return v >= 0 && v <= 2;
}

// Each value gets a comma after it, the last one too: 1, 0, 2 becomes "1,0,2,". zoneChecks relies
// on that final comma.
QString zoneText(const QList<int> &zones)
{
    QString text;
    for (const int v : zones)
        text += QString::number(v) + QLatin1Char(',');
    return text;
}

// One record's fields, each as the reader gives it; nothing for a record that cannot be read.
std::optional<QStringList> fields(const QString &line)
{
    RecordReader reader(line);
    QStringList out;
    // Reads at least one field, even from an empty line, and stops after kMaxFilterZones + 1
    // fields, so an overlong line cannot grow the list without limit.
    do {
        out.append(reader.readString());
        if (!reader.ok())
            return std::nullopt;
    } while (!reader.atEndOfRecord() && out.size() <= kMaxFilterZones);
    return out;
}

// A whole number as the file writes it: digits only, nothing around them.
std::optional<int> checkValue(const QString &field)
{
    // Blanks around the number are dropped before the test. "2" gives 2, while "1.5" fails as not
    // whole and "3" as out of range.
    const QString t = field.trimmed();
    if (!isNumeric(t))
        return std::nullopt;
    const double v = val(t);
    if (v != double(qint64(v)) || !isCheckValue(qint64(v)))
        return std::nullopt;
    return int(v);
}

std::optional<std::array<int, 4>> fourChecks(const QString &line)
{
    const std::optional<QStringList> f = fields(line);
    if (!f || f->size() != 4)
        return std::nullopt;
    std::array<int, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> v = checkValue((*f)[i]);
        if (!v)
            return std::nullopt;
        out[size_t(i)] = *v;
    }
    return out;
}

// The zone values: every part before the last (the empty one after the final comma).
std::optional<QList<int>> zoneChecks(const QString &line)
{
    const std::optional<QStringList> f = fields(line);
    if (!f || f->size() != 1)
        return std::nullopt;
    const QStringList parts = f->first().split(QLatin1Char(','));
    QList<int> out;
    // "1,0,2," splits into four parts and the empty last one is left out; without the final comma
    // the 2 would be lost. A bad value becomes -1 rather than being removed, so later zones keep
    // their positions: "1,x,2," gives 1, -1, 2.
    for (qsizetype i = 0; i + 1 < parts.size() && i < kMaxFilterZones; ++i)
        out.append(checkValue(parts[i]).value_or(-1));
    return out;
}

std::optional<int> option(const QString &line)
{
    const std::optional<QStringList> f = fields(line);
    if (!f || f->size() != 1)
        return std::nullopt;
    // Shares the 0 to 2 check, then narrows it, since an option has only the values 0 and 1.
    const std::optional<int> v = checkValue(f->first());
    if (!v || *v > 1)
        return std::nullopt;
    return v;
}

std::optional<bool> flag(const QString &line)
{
    const std::optional<QStringList> f = fields(line);
    if (!f || f->size() != 1)
        return std::nullopt;
    const QString t = f->first().trimmed();
    // The match is exact, so "true" or "1" gives no value rather than false.
    if (t == QLatin1String("True"))
        return true;
    if (t == QLatin1String("False"))
        return false;
    return std::nullopt;
}

}  // namespace

QString filterFileText(const FilterChoices &c)
{
    QString text;
    const auto four = [&text](const std::array<int, 4> &v) {
        RecordWriter w;
        for (const int x : v)
            w.addInt(x);
        text += w.record();
    };
    four(c.activePairs[0]);
    four(c.activePairs[1]);
    text += RecordWriter().addString(zoneText(c.zones[0])).record();
    text += RecordWriter().addString(zoneText(c.zones[1])).record();
    text += RecordWriter().addInt(c.pairDisplay[0]).record();
    text += RecordWriter().addInt(c.pairDisplay[1]).record();
    for (const std::array<int, 4> &levels : c.circleLevels)
        four(levels);
    text += RecordWriter().addBool(c.secondSetOn).record();
    text += RecordWriter().addBool(c.onlyIfOn).record();
    return text;
}

FileResult saveFilterFile(const QString &path, const FilterChoices &choices)
{
    return writeWholeFile(path, filterFileText(choices));
}

LoadedFilter readFilterText(const QString &text)
{
    // No record holds a line end, so a damaged line (an open quote) spoils its record alone.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // The pattern tries CR LF before the single characters; otherwise each pair would add an empty
    // line and shift the records after it.
    QStringList lines = text.split(lineEnd);
    // Padding makes the fixed indexes below valid for a short file. Lines past the twelfth are
    // ignored.
    while (lines.size() < 12)
        lines.append(QString());
    LoadedFilter f;
    f.activePairs[0] = fourChecks(lines[0]);
    f.activePairs[1] = fourChecks(lines[1]);
    f.zones[0] = zoneChecks(lines[2]);
    f.zones[1] = zoneChecks(lines[3]);
    f.pairDisplay[0] = option(lines[4]);
    f.pairDisplay[1] = option(lines[5]);
    for (int i = 0; i < 4; ++i)
        f.circleLevels[size_t(i)] = fourChecks(lines[6 + i]);
    f.secondSetOn = flag(lines[10]);
    f.onlyIfOn = flag(lines[11]);
    return f;
}

std::optional<LoadedFilter> loadFilterFile(const QString &path)
{
    // Twelve short records: anything much larger is no filter file.
    const QFileInfo info(path);
    // A missing path or a folder also ends here. Exactly 65536 bytes still passes.
    if (!info.isFile() || info.size() > 64 * 1024)
        return std::nullopt;
    const TextRead read = readWholeFile(path);
    if (!read.ok)
        return std::nullopt;
    // A result here means only that the file was read; the caller must still test each choice for
    // a value.
    return readFilterText(read.text);
}

}  // namespace tallix::rirare
