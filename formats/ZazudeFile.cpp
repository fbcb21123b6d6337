/*
 * Turns the text of a reshow definition into a ZazudeDefinition and back, and fills single slots
 * of it from vote files. ReadZazudeFile checks the path, chooses a layout by the first field and
 * runs one or more Pass objects over the same text, all into a copy that replaces the caller's
 * definition only when no Refuse was thrown. Fields are found by position alone, so the readers
 * and ZazudeFileText have to keep the same order. LoadVoteInfo hands a slot's values to the vote
 * reader as defaults and copies the outcome back.
 */
#include "formats/ZazudeFile.h"

#include "common/FolderFiles.h"
#include "common/Records.h"
#include "common/Val.h"
#include "formats/FieldText.h"
#include "tallix/Version.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

namespace tallix::formats {

// Replaces all four lists, so whatever they held is lost. The first three get one element more
// than there are votes, the source counts do not: a count of 3 gives 4 slots, 4 filters, 4 entries
// and 3 counts.
void SizeReshowArrays(ZazudeDefinition &def, int count)
{
    // A negative count is sized as 0, which still leaves one slot, filter and entry.
    const int n = qMax(0, count);
    def.ZazudeChartSlots = QList<ZazudeChartSlot>(n + 1);
    def.ZazudeGroupFilters = QStringList(n + 1);
    def.ZazudeVoteEntries = QList<ZazudeVoteEntry>(n + 1);
    def.HistoricSourceCounts = QList<int>(n);
}

namespace {

// A count out of range: the file is not read at all.
struct Refuse
{
    // Shown to the user as it stands: ReadZazudeFile catches the throw and puts this text into its
    // result.
    QString message;
};

// One pass over the file's fields. A read past the end is counted and gives nothing; a field
// that does not convert keeps its target and is remembered (the first one) for the message.
class Pass
{
public:
    // Only a reference to path is kept, so the string must outlive the pass. Each pass begins at
    // the start of the text; reading the file again takes a new one.
    Pass(const QString &text, const QString &path)
        : m_in(text)
        , m_path(path)
    { }

    // The number matters, not just whether it is zero: ReadZazudeFile tells the older layouts
    // apart by one missing field or several.
    int overruns() const { return m_overruns; }
    const std::optional<QString> &damage() const { return m_damage; }

    // Every other read except line() comes through here, so a missing field is counted once and
    // the caller's target stays as it was.
    std::optional<QString> field()
    {
        QString t = m_in.readString();
        if (!m_in.ok()) {
            ++m_overruns;
            return std::nullopt;
        }
        return t;
    }

    // Takes the rest of the line as one text, commas included, for a header that may hold one
    // field or two.
    std::optional<QString> line()
    {
        QString t = m_in.readLine();
        if (!m_in.ok()) {
            ++m_overruns;
            return std::nullopt;
        }
        return t;
    }

    void damaged(const QString &value)
    {
        if (!m_damage)
            m_damage = QStringLiteral("%1 is damaged: the value \"%2\" cannot be read.").arg(m_path, value);
    }

    // Used for the fixed labels. The label is not compared with anything, but one missing at the
    // end of the file still counts as an overrun.
    void skip() { field(); }

    void text(QString &target)
    {
        if (const std::optional<QString> f = field())
            target = *f;
    }

    // An Integer of the file (16 bits) into target.
    template<typename T> void integer(T &target)
    {
        // The text is converted as a qint16 even where the target is a wider type; what does not
        // convert leaves the target alone and is reported through damaged().
        if (const std::optional<QString> f = field()) {
            if (const std::optional<qint16> v = wholeFromText<qint16>(*f))
                target = *v;
            else
                damaged(*f);
        }
    }

    // A Long of the file (32 bits).
    void longValue(qint32 &target)
    {
        if (const std::optional<QString> f = field()) {
            if (const std::optional<qint32> v = wholeFromText<qint32>(*f))
                target = *v;
            else
                damaged(*f);
        }
    }

    void single(float &target)
    {
        // Parsed as a double, then narrowed to the float the slot stores.
        if (const std::optional<QString> f = field()) {
            if (const std::optional<double> v = numberFromText(*f))
                target = static_cast<float>(*v);
            else
                damaged(*f);
        }
    }

    void boolean(bool &target)
    {
        if (const std::optional<QString> f = field()) {
            if (const std::optional<bool> v = boolFromText(*f))
                target = *v;
            else
                damaged(*f);
        }
    }

    // A count of the file: outside 0..most the file is refused.
    int count(const QString &text, int most, const QString &what)
    {
        // Text that is no number leaves n at 0: the file is marked damaged but reading goes on
        // with a count of 0. Only a number out of range throws.
        qint64 n = 0;
        // Rounded to the nearest whole number, halves to the even one, before the range check: 2.5
        // counts as 2, 3.5 as 4, and -0.4 passes as 0.
        if (const std::optional<double> v = numberFromText(unquoted(text)))
            n = tallix::roundHalfEven(*v);
        else
            damaged(text);
        if (n < 0 || n > most)
            throw Refuse{QStringLiteral("%1 is damaged: it counts %2 %3 (at most %4).")
                             .arg(m_path, QString::number(n), what, QString::number(most))};
        // The cast loses nothing, as n lies between 0 and most here.
        return int(n);
    }

    // The count at the start of an unversioned file.
    int leadingCount()
    {
        // An empty file has no first field and counts 0 votes, with one overrun noted.
        const std::optional<QString> f = field();
        return f ? count(*f, kMaxReshowVotes, QStringLiteral("votes")) : 0;
    }

    // Records A, D and (with finish) E of vote i.
    void voteRecord(ZazudeDefinition &def, int i)
    {
        // Index i must lie inside both lists; the callers size them from the count before their
        // loops.
        text(def.ZazudeChartSlots[i].VoteFile);
        text(def.ZazudeGroupFilters[i]);
    }
    void placeRecord(ZazudeDefinition &def, int i)
    {
        // Width and height come before left and top, the order ZazudeFileText writes.
        ZazudeChartSlot &slot = def.ZazudeChartSlots[i];
        single(slot.Width);
        single(slot.Height);
        single(slot.Left);
        single(slot.Top);
    }

    // The per-vote legend: alignment, outline, font name, size, bold, italic, colour,
    // underline, strikethrough.
    void voteLegend(LegendSettings &l)
    {
        integer(l.Alignment);
        boolean(l.Outline);
        text(l.FontName);
        integer(l.FontSize);
        boolean(l.Bold);
        boolean(l.Italic);
        longValue(l.FontColour);
        boolean(l.Underline);
        boolean(l.Strikethrough);
    }

    // The one-chart legend: the same members in another order.
    void oneChartLegend(LegendSettings &l)
    {
        // This order belongs to the file layout and matches the one-chart block in ZazudeFileText.
        // Swapping two lines would put values into the wrong members, often without a conversion
        // failing.
        integer(l.Alignment);
        boolean(l.Bold);
        longValue(l.FontColour);
        boolean(l.Italic);
        text(l.FontName);
        integer(l.FontSize);
        boolean(l.Strikethrough);
        boolean(l.Underline);
        boolean(l.Outline);
    }

    void historic(ZazudeDefinition &def, int i)
    {
        skip();  // "HISTORIC"
        // Stays 0 when the count field is missing, so the vote is then read as having no historic
        // sources.
        int n = 0;
        if (const std::optional<QString> f = field())
            n = count(*f, kMaxReshowHistoricSources, QStringLiteral("historic sources"));
        // Stored before the early return, so a vote without sources has its 0 recorded too. With a
        // count of 0 the file holds no stacking, colour or legend fields, and the next field
        // belongs to the chart box.
        def.HistoricSourceCounts[i] = n;
        if (n <= 0)
            return;
        ZazudeVoteEntry &entry = def.ZazudeVoteEntries[i];
        // The list is sized first and then filled in place, six fields per source: 2 sources take
        // 12 fields after the legend. Fields the file does not reach keep their defaults.
        entry.HistoricSources = QList<HistoricSource>(n);
        skip();  // "STACKING OPTION"
        integer(entry.HistoricStacking);
        skip();  // "LIVE VOTES COLOUR"
        longValue(entry.LiveVotesColour);
        skip();  // "LEGEND SETTINGS"
        voteLegend(entry.Legend);
        for (HistoricSource &source : entry.HistoricSources) {
            text(source.SourceFile);
            text(source.VoteName);
            text(source.Date);
            text(source.Time);
            text(source.Label);
            longValue(source.Colour);
        }
    }

    void autostart(bool &target)
    {
        // Compared exactly, letter case included. Any other text reads as false and is not
        // reported as damage; a missing field leaves the target unchanged.
        if (const std::optional<QString> f = field())
            target = *f == QLatin1String("autostart=True");
    }

private:
    RecordReader m_in;
    // A reference, used only to name the file in messages.
    const QString &m_path;
    int m_overruns = 0;
    std::optional<QString> m_damage;
};

int readVersioned(Pass &in, ZazudeDefinition &def, const ZazudeReadOptions &options)
{
    int count = 0;
    if (options.strictVersion) {
        // Count and filter type are taken here as two consecutive fields, so both have to be
        // present.
        if (const std::optional<QString> f = in.field())
            count = in.count(*f, kMaxReshowVotes, QStringLiteral("votes"));
        in.integer(def.GroupFilterType);
    } else if (const std::optional<QString> header = in.line()) {
        // Cutting one line keeps a header of a single field from swallowing the first vote's file
        // name as its filter type. "3" sets the count and leaves GroupFilterType alone; "3,1" sets
        // both. The split gives at least one piece, so the first access is valid even for an empty
        // line.
        const QStringList f = header->split(QLatin1Char(','));
        count = in.count(f.at(0), kMaxReshowVotes, QStringLiteral("votes"));
        if (f.size() > 1) {
            if (const std::optional<qint16> v = wholeFromText<qint16>(unquoted(f.at(1))))
                def.GroupFilterType = *v;
            else
                in.damaged(f.at(1));
        }
    }
    // Must come before the loop, which writes by index. The count has passed its upper limit by
    // now, so a damaged number cannot ask for a huge allocation.
    SizeReshowArrays(def, count);
    for (int i = 0; i < count; ++i) {
        in.voteRecord(def, i);
        in.historic(def, i);
        in.placeRecord(def, i);
        // One value serves the whole definition: each vote's record overwrites the one before, and
        // the last vote's stays.
        in.integer(def.ZazudeOnFinish);
    }
    in.integer(def.ShowSummed);
    in.autostart(def.ZazudeAutoStart);
    in.boolean(def.ShowOnOneChart);
    // The one-chart block is in the file only when this flag is true, the same condition
    // ZazudeFileText writes it under.
    if (def.ShowOnOneChart) {
        in.skip();  // "LEGEND SETTINGS"
        in.integer(def.OneChartStacking);
        in.oneChartLegend(def.OneChartLegend);
    }
    return count;
}

// The caller has already consumed the first field and passes it in as count. This layout has no
// historic records, so the sizing leaves each source count at 0.
int readUnversioned(Pass &in, ZazudeDefinition &def, int count)
{
    SizeReshowArrays(def, count);
    for (int i = 0; i < count; ++i) {
        in.voteRecord(def, i);
        in.placeRecord(def, i);
        in.integer(def.ZazudeOnFinish);
    }
    // These two fields past the votes decide what follows: a file lacking them overruns here, and
    // that sends ReadZazudeFile to the older layouts.
    in.integer(def.ShowSummed);
    in.autostart(def.ZazudeAutoStart);
    return count;
}

// A pass of the older layouts over the whole file again: the count, then per vote A and D
// (and E with finish); the slots and filters keep what the first pass read beyond them.
int readAgain(Pass &in, ZazudeDefinition &def, bool finish)
{
    // This pass starts at the beginning, so the count is read from the text again rather than
    // handed over.
    const int count = in.leadingCount();
    // Resized, not replaced, so elements from the first pass survive where this one finds no
    // field. Entries and source counts are not touched.
    def.ZazudeChartSlots.resize(count + 1);
    def.ZazudeGroupFilters.resize(count + 1);
    for (int i = 0; i < count; ++i) {
        in.voteRecord(def, i);
        in.placeRecord(def, i);
        if (finish)
            in.integer(def.ZazudeOnFinish);
    }
    return count;
}

}  // namespace

ZazudeReadResult ReadZazudeFile(const QString &path, ZazudeDefinition &def, const ZazudeReadOptions &options)
{
    ZazudeReadResult result;
    // A missing file is no error here: the result goes back without a message being set and def is
    // unchanged.
    if (!tallix::fileExists(path))
        return result;
    const auto damaged = [&](const QString &text) {
        result.message = FileMessage{text, QString(), Msg::OkOnly | Msg::Exclamation};
        return result;
    };
    // Only a regular file of its folder is opened: a pipe or device would never end, and a link
    // out of the folder is not followed. Either is refused as a file not there.
    const auto refused = [&] {
        result.message = FileMessage{
            QStringLiteral("File Not Found - ") + path, QStringLiteral("tallix"), Msg::Information};
        return result;
    };
    // With an error code passed in, the check does not throw; a path that cannot be examined gives
    // false and is refused like a pipe.
    std::error_code error;
    if (!std::filesystem::is_regular_file(QFile::encodeName(path).toStdString(), error) || linkLeavesItsFolder(path))
        return refused();
    // Checked before the file is loaded, so that an oversized one never reaches memory.
    if (QFileInfo(path).size() > kMaxReshowFileBytes)
        return damaged(path + QStringLiteral(" is damaged: it is too large to be a reshow definition."));
    const TextRead file = readFolderFile(path);
    if (!file.ok) {
        // The file is there but does not open.
        result.message = FileMessage{
            QStringLiteral("File Note Found - ") + path, QStringLiteral("tallix"), Msg::Information};
        return result;
    }

    // Read into a copy, so that a refused file changes nothing.
    ZazudeDefinition read = def;
    // The other members start from the caller's values and keep them where the file is silent;
    // this one starts from 0, so a file without votes does not carry over an earlier setting.
    read.ZazudeOnFinish = 0;
    int count = 0;
    std::optional<QString> damage;
    try {
        Pass first(file.text, path);
        std::optional<QString> lead = first.field();
        // By default a "v" anywhere in the first field marks the versioned layout; the strict
        // option below replaces this test with a stricter one.
        bool versioned = lead && lead->contains(QLatin1Char('v'));
        if (options.strictVersion && lead) {
            const bool marked = lead->startsWith(QLatin1Char('v'));
            if (marked)
                lead->remove(0, 1);
            // "v2.1.0" is versioned. "v1.0" is not: its number 1 becomes the lead and the file is
            // read as an unversioned one of 1 vote.
            versioned = marked && tallix::val(*lead) >= 2;
            // An older version's item counts by its leading number.
            if (marked && !versioned)
                *lead = QString::number(tallix::val(*lead));
        }
        if (versioned) {
            count = readVersioned(first, read, options);
        } else {
            count = readUnversioned(
                first, read, lead ? first.count(*lead, kMaxReshowVotes, QStringLiteral("votes")) : 0);
        }
        damage = first.damage();
        int overruns = first.overruns();
        // The current layout never ends early.
        if (versioned && overruns > 0 && !damage)
            damage = path + QStringLiteral(" is damaged: it ends before all its records.");
        // An unversioned file that ran past its end is of an older layout: read again as one.
        // A versioned file is never of those.
        if (!versioned && overruns == 1) {
            // Two votes need 1 + 2 * 7 + 2 = 17 fields in the unversioned layout. A text of 16
            // overruns once and is read again here; one of 15 or fewer skips this and goes to the
            // layout without finish values.
            Pass again(file.text, path);
            count = readAgain(again, read, true);
            overruns += again.overruns();
            damage = again.damage();
        }
        if (!versioned && overruns > 1 && tallix::fileExists(path)) {
            // The outcome of this last pass replaces the count and the damage of those before it.
            Pass oldest(file.text, path);
            count = readAgain(oldest, read, false);
            damage = oldest.damage();
        }
        // Thrown inside the try block, so the caller's definition stays as it was. A count that
        // could not be read is 0 and ends here too.
        if (options.refuseNoVotes && count == 0)
            throw Refuse{path + QStringLiteral(" is damaged: it counts no votes.")};
    } catch (const Refuse &refused) {
        return damaged(refused.message);
    }
    // Also done when damage was noted: the caller then gets both the values that could be read and
    // a message, so a message alone does not mean that def is unchanged.
    def = read;
    result.count = count;
    if (damage)
        result.message = FileMessage{*damage, QString(), Msg::OkOnly | Msg::Exclamation};
    return result;
}

// Pieces without "grp" are dropped before joining: "a.grp:x:b.grp" gives "a and b" for type 0 and
// "a or b" for any other type. A filter with no group left reads "All".
QString GroupFilterLegend(const QString &filter, int groupFilterType)
{
    QStringList groups;
    for (const QString &piece : filter.split(QLatin1Char(':')))
        if (piece.contains(QLatin1String("grp")))
            groups << piece;
    QString text = groups.join(groupFilterType != 0 ? QStringLiteral(" or ") : QStringLiteral(" and "));
    text.remove(QStringLiteral(".grp"));
    return text.isEmpty() ? QStringLiteral("All") : text;
}

QString ReshowVoteFileName(const QString &entry)
{
    return entry.endsWith(QLatin1String("tlx")) ? entry : entry + QStringLiteral(".tlx");
}

QString ReshowFileVersion()
{
    // The strict reader takes a version under 2 for the unversioned layout, so a file in the
    // current layout must never carry a lower one.
    if (kVersionMajor < 2)
        return QStringLiteral("2.0.0");
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString ZazudeFileText(const ZazudeDefinition &def, const QStringList &voteList, const QString &version)
{
    const QString written = !version.isEmpty() ? version : ReshowFileVersion();
    QString out = RecordWriter().addString(QLatin1Char('v') + written).record();
    // The count comes from voteList, not from the sizes of the lists in def.
    out += RecordWriter().addInt(voteList.size()).addInt(def.GroupFilterType).record();
    for (qsizetype i = 0; i < voteList.size(); ++i) {
        // value() gives a default element past the end, so lists shorter than voteList are written
        // as defaults instead of being indexed out of range.
        const ZazudeVoteEntry entry = def.ZazudeVoteEntries.value(i);
        const ZazudeChartSlot slot = def.ZazudeChartSlots.value(i);
        out += RecordWriter()
                   .addString(ReshowVoteFileName(voteList.at(i)))
                   .addString(def.ZazudeGroupFilters.value(i))
                   .record();
        // A single source with an empty label stands for no sources: the record becomes a count of
        // 0 and the block below is left out. Two sources are both written, labelled or not.
        qsizetype n = entry.HistoricSources.size();
        if (n == 1 && entry.HistoricSources.first().Label.isEmpty())
            n = 0;
        out += RecordWriter().addString(QStringLiteral("HISTORIC")).addInt(n).record();
        if (n > 0) {
            out += RecordWriter()
                       .addString(QStringLiteral("STACKING OPTION"))
                       .addInt(entry.HistoricStacking)
                       .record();
            out += RecordWriter()
                       .addString(QStringLiteral("LIVE VOTES COLOUR"))
                       .addInt(entry.LiveVotesColour)
                       .record();
            const LegendSettings &l = entry.Legend;
            // Must follow the order in Pass::voteLegend, which differs from that of the one-chart
            // legend.
            out += RecordWriter()
                       .addString(QStringLiteral("LEGEND SETTINGS"))
                       .addInt(l.Alignment)
                       .addBool(l.Outline)
                       .addString(l.FontName)
                       .addInt(l.FontSize)
                       .addBool(l.Bold)
                       .addBool(l.Italic)
                       .addInt(l.FontColour)
                       .addBool(l.Underline)
                       .addBool(l.Strikethrough)
                       .record();
            for (const HistoricSource &s : entry.HistoricSources) {
                out += RecordWriter()
                           .addString(s.SourceFile)
                           .addString(s.VoteName)
                           .addString(s.Date)
                           .addString(s.Time)
                           .addString(s.Label)
                           .addInt(s.Colour)
                           .record();
            }
        }
        out += RecordWriter()
                   .addSingle(slot.Width)
                   .addSingle(slot.Height)
                   .addSingle(slot.Left)
                   .addSingle(slot.Top)
                   .record();
        out += RecordWriter().addInt(def.ZazudeOnFinish).record();
    }
    // Fills the position that is read back as ShowSummed, and keeps the autostart text in its
    // place behind it.
    out += RecordWriter().addInt(0).record();
    // Pass::autostart compares against the first of these texts exactly, so a change to it has to
    // be made in both places.
    out += RecordWriter()
               .addString(
                   def.ZazudeAutoStart ? QStringLiteral("autostart=True") : QStringLiteral("autostart=False"))
               .record();
    out += RecordWriter().addBool(def.ShowOnOneChart).record();
    if (def.ShowOnOneChart) {
        const LegendSettings &l = def.OneChartLegend;
        out += RecordWriter()
                   .addString(QStringLiteral("LEGEND SETTINGS"))
                   .addInt(def.OneChartStacking)
                   .addInt(l.Alignment)
                   .addBool(l.Bold)
                   .addInt(l.FontColour)
                   .addBool(l.Italic)
                   .addString(l.FontName)
                   .addInt(l.FontSize)
                   .addBool(l.Strikethrough)
                   .addBool(l.Underline)
                   .addBool(l.Outline)
                   .record();
    }
    return out;
}

bool AsksBeforeReplacing(const QString &target, const QString &openedPath)
{
    // Saving over the opened file needs no question, whatever the letter case. The paths are
    // compared as text, so another spelling of the same file does ask; the disk is consulted only
    // when they differ.
    return target.compare(openedPath, Qt::CaseInsensitive) != 0 && tallix::fileExists(target);
}

FileMessage ReplaceQuestion(const QString &target)
{
    return {QStringLiteral("The file ") + target
            + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite the existing file?"),
        QStringLiteral("Confirm File Replace"),
        Msg::YesNo | Msg::Question};
}

// Nothing returned means the file was written; a message means it was not, with the reason from
// the write at its end.
std::optional<FileMessage> WriteZazudeText(
    const QString &path, const ZazudeDefinition &def, const QStringList &voteList)
{
    const FileResult written = writeWholeFile(path, ZazudeFileText(def, voteList));
    if (written.ok)
        return std::nullopt;
    return FileMessage{QStringLiteral("The reshow definition could not be saved as ") + path
            + QStringLiteral(": ") + written.error,
        QString(),
        Msg::OkOnly | Msg::Exclamation};
}

std::optional<FileMessage> CheckFileNameChars(const QString &name)
{
    // The order of this list decides which character is named, not the order in the name: "a?b:c"
    // reports the colon. An empty name passes both loops.
    for (const char c : {'\\', '/', ':', '*', '?', '"', '<', '>', '|', ','}) {
        if (name.contains(QLatin1Char(c)))
            return FileMessage{QStringLiteral("Filename may not contain ") + QLatin1Char(c),
                QStringLiteral("tallix matrix"),
                Msg::Information};
    }
    // Catches tabs and line ends among others. They get a message of their own, as the character
    // itself would not show.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return FileMessage{QStringLiteral("Filename may not contain control characters"),
                QStringLiteral("tallix matrix"),
                Msg::Information};
    }
    return std::nullopt;
}

// A negative SlotIndex means slot 0. When the vote file is not found the result is false and the
// slot's values stay, though the lists may have grown and vote already carries the slot's
// settings.
bool LoadVoteInfo(const QString &FileName, int SlotIndex, bool KeepPosition,
    const QString &presentationFolder, VoteDefinition &vote, ZazudeDefinition &def,
    const ShowMessage &showMessage, bool *damaged)
{
    const qsizetype slotIndex = qMax(0, SlotIndex);
    if (def.ZazudeChartSlots.size() <= slotIndex)
        def.ZazudeChartSlots.resize(slotIndex + 1);
    if (def.ZazudeGroupFilters.size() <= slotIndex)
        def.ZazudeGroupFilters.resize(slotIndex + 1);
    if (def.ZazudeVoteEntries.size() <= slotIndex)
        def.ZazudeVoteEntries.resize(slotIndex + 1);
    if (def.HistoricSourceCounts.size() <= slotIndex)
        def.HistoricSourceCounts.resize(slotIndex + 1);
    // Taken only after all resizing, since a resize may move the elements and leave these
    // references dangling.
    ZazudeChartSlot &slot = def.ZazudeChartSlots[slotIndex];
    ZazudeVoteEntry &entry = def.ZazudeVoteEntries[slotIndex];

    // The reader overwrites what the file holds and keeps the rest: start from the slot's own.
    vote.ChartLeft = slot.Left;
    vote.ChartTop = slot.Top;
    vote.ChartWidth = slot.Width;
    vote.ChartHeight = slot.Height;
    vote.OnFinish = qint16(def.ZazudeOnFinish);
    vote.AutoStart = def.ZazudeAutoStart;
    // Remembered now because the count in def may be replaced at the end, and the choice between
    // the two sets of sources depends on what the slot held before the read.
    const int definitionSources = def.HistoricSourceCounts.at(slotIndex);
    vote.HistoricCount = qint16(definitionSources);
    vote.Historic = HistoricSettings{
        entry.HistoricSources, entry.HistoricStacking, entry.Legend, entry.LiveVotesColour};

    TlxReadOptions options;
    options.rules = TlxRules::Reshow;
    options.keepChartBox = KeepPosition;
    // A bare name is looked for in the presentation folder, in any letter case.
    const bool bare = !FileName.contains(QLatin1Char('/')) && !FileName.contains(QLatin1Char('\\'));
    // A name with a slash or backslash is used as given, and so is a bare one when no presentation
    // folder is set.
    const QString path = bare && !presentationFolder.isEmpty()
        ? tallix::findFileNoCase(presentationFolder, FileName)
        : FileName;
    bool stopped = false;
    const bool found = ReadVoteDefinition(path, vote, options, showMessage, &stopped);
    // Set whether or not the vote was found; callers that do not care pass a null pointer.
    if (damaged)
        *damaged = stopped;
    if (!found)
        return false;

    slot.Left = vote.ChartLeft;
    slot.Top = vote.ChartTop;
    // A width or height of zero or less becomes 1, so the slot's chart box has a positive size.
    // Left and top are taken unchecked.
    slot.Width = vote.ChartWidth > 0 ? vote.ChartWidth : 1.0f;
    slot.Height = vote.ChartHeight > 0 ? vote.ChartHeight : 1.0f;
    // These two belong to the whole definition, not to the slot, so the vote loaded last sets them
    // for all.
    def.ZazudeOnFinish = vote.OnFinish;
    def.ZazudeAutoStart = vote.AutoStart;
    // A reshow definition's own historic runs for the vote win over the vote definition's
    // defaults; without any, the vote definition's fill the entry.
    if (KeepPosition && definitionSources > 0)
        return true;
    // Also reached with KeepPosition off, even if the slot had sources of its own. Count, sources,
    // stacking, legend and colour are replaced together so that they describe the same vote file.
    def.HistoricSourceCounts[slotIndex] = vote.HistoricCount;
    entry.HistoricSources = vote.Historic.Sources;
    entry.HistoricStacking = vote.Historic.StackingOption;
    entry.Legend = vote.Historic.Legend;
    entry.LiveVotesColour = vote.Historic.LiveVotesColour;
    return true;
}

}  // namespace tallix::formats
