/*
 * Reads a vote definition file into a VoteDefinition that the caller owns. The fields carry no
 * names, so their order is the format: a common head, a body chosen by the vote type, a common end
 * and, from version 2, a tail followed by optional keyed lines. Loader shares one cursor among its
 * methods, each taking up where the one before stopped, so a read that is added, dropped or moved
 * shifts what follows it. A damaged field does not stop the load; it keeps the value already there
 * and may change whether the chart is shown.
 */
#include "vote/VoteInfoLoader.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/Val.h"
#include "vote/VoteDefinition.h"

#include <QStringList>

#include <limits>
#include <optional>

namespace tallix::vote {

namespace {

// Largest table the loader makes from counts in a file; a larger count is a damaged field.
constexpr qsizetype kMaxTableEntries = 1'000'000;
// Highest file count taken from a file.
constexpr qint64 kMaxIndex = std::numeric_limits<qint16>::max();
// What the format holds. Every count is bounded before anything is sized or looped over by it,
// so that a damaged count cannot make the program build tables or charts of thousands of
// entries: answer values run to 12 at most (the weights record keeps values 0 to 11 beside a
// first value of 1), iteration weights are ten, the set-up editor offers 26 rating items.
constexpr qint16 kMaxAnswers = 12;
constexpr qint16 kMaxIterations = 10;
constexpr qint16 kMaxRankItems = 26;
constexpr qint16 kMaxTextSets = 100;
constexpr qint16 kMaxHistoricSources = 100;
// Largest n accepted in a "ChartPosition:n" line; the position list is sized to n + 1 entries, so
// this also limits its length to 101.
constexpr qint64 kMaxChartNumber = 100;

// The fields of the file in order. The shared reader stops at its first error; here only the
// end of the text is one, since every conversion is done (and may fail) field by field.
class FieldCursor
{
public:
    explicit FieldCursor(const QString &text)
        : m_reader(text)
    { }

    bool atEnd() const { return m_reader.atEnd(); }

    std::optional<QString> field()
    {
        QString text = m_reader.readString();
        if (!m_reader.ok())
            return std::nullopt;
        return text;
    }

    std::optional<QString> line()
    {
        QString text = m_reader.readLine();
        if (!m_reader.ok())
            return std::nullopt;
        return text;
    }

private:
    tallix::RecordReader m_reader;
};

// Empty text counts as false and a number as true unless it is 0, so "-1" and "1" both give true.
// Other text gives no value, which lets the caller tell damage from false.
std::optional<bool> boolFromText(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.isEmpty() || t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (tallix::isNumeric(t))
        return tallix::val(t) != 0;
    return std::nullopt;
}

// Empty text is a valid 0, not a failure, so an empty field overwrites its target with 0. "#TRUE#"
// gives -1 and "#FALSE#" gives 0, which lets a Boolean stand where a number is read.
std::optional<double> numberFromText(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
        return -1.0;
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
        return 0.0;
    if (!tallix::isNumeric(t))
        return std::nullopt;
    return tallix::val(t);
}

// The range is checked before the cast, so a number too large for T gives no value instead of
// wrapping: 40000 is refused for a qint16 but accepted for a qint32.
template<typename T> std::optional<T> wholeFromText(const QString &raw)
{
    const std::optional<double> n = numberFromText(raw);
    if (!n)
        return std::nullopt;
    const qint64 v = tallix::roundHalfEven(*n);
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(v);
}

// Reads the fields of one definition in file order. A field that cannot be read or converted
// keeps its value and, before the abstain record, makes the chart shown (hidden for polls).
class Loader
{
public:
    // The definition is held by reference and filled directly, so it must outlive the loader, and
    // what was read before a damaged field stays in it.
    Loader(VoteDefinition &def, QString text)
        : m_def(def)
        , m_in(std::move(text))
    { }

    void read(int voteIndex, bool keepChartBox, const ShowMessage &showMessage);

private:
    // Uses the VoteKind known at this moment, which is the caller's earlier value until that field
    // is read. A readable ShowGraph field later overwrites the choice; a failure after that field,
    // in the version 2 tail, sets it again.
    void failed()
    {
        if (!m_passOver)
            m_def.ShowGraph = m_def.VoteKind != 3;
    }

    // A count of the file brought into 0..most; one outside is a damaged field.
    void bound(qint16 &count, qint16 most)
    {
        if (count >= 0 && count <= most)
            return;
        // Clamps to the nearer end before reporting: with a limit of 12, a count of 15 becomes 12
        // and one of -3 becomes 0.
        count = qBound<qint16>(0, count, most);
        failed();
    }

    // Takes its field from the cursor even when the conversion fails, so one bad number costs only
    // its own target and the next read still starts at the next field. The other typed readers
    // below work the same way.
    template<typename T> void whole(T &target)
    {
        const std::optional<QString> f = m_in.field();
        const std::optional<T> v = f ? wholeFromText<T>(*f) : std::nullopt;
        if (v)
            target = *v;
        else
            failed();
    }

    template<typename T> void number(T &target)
    {
        const std::optional<QString> f = m_in.field();
        const std::optional<double> v = f ? numberFromText(*f) : std::nullopt;
        if (v)
            target = static_cast<T>(*v);
        else
            failed();
    }

    void boolean(bool &target)
    {
        const std::optional<QString> f = m_in.field();
        const std::optional<bool> v = f ? boolFromText(*f) : std::nullopt;
        if (v)
            target = *v;
        else
            failed();
    }

    void text(QString &target)
    {
        if (const std::optional<QString> f = m_in.field())
            target = *f;
        else
            failed();
    }

    // A Boolean, a number or else the text.
    void variant(QVariant &target)
    {
        // Only the exact spellings True and False become a Boolean here, unlike in boolFromText.
        // Blank text stays text and does not turn into 0.
        const std::optional<QString> f = m_in.field();
        if (!f) {
            failed();
        } else if (*f == QLatin1String("True") || *f == QLatin1String("False")) {
            target = *f == QLatin1String("True");
        } else if (!f->trimmed().isEmpty() && tallix::isNumeric(*f)) {
            target = tallix::val(*f);
        } else {
            target = *f;
        }
    }

    // Steps over fields that the definition does not keep. Running out of text here counts as a
    // failure, like a missing field that is wanted.
    void skip(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            if (!m_in.field())
                failed();
        }
    }

    void fontRecord();
    void finishAndVoteBox();
    void layoutToPlotting();
    void autostart();
    void seriesInfo();
    void standardBody();
    void textBody();
    void rankBody();
    void versionTwoTail();
    void abstainAndWinners();
    void keyedLines();
    void keyedLine(const QString &line);

    VoteDefinition &m_def;
    FieldCursor m_in;
    // Set from the first field, before anything that depends on it: the two extra font fields and
    // everything after ShowGraph.
    bool m_versionTwo = false;
    // Once true, failed() does nothing. It is set where the optional records begin, because
    // missing data there says nothing about whether to show the chart.
    bool m_passOver = false;
};

void Loader::fontRecord()
{
    text(m_def.FontName);
    variant(m_def.FontBold);
    boolean(m_def.FontItalic);
    whole(m_def.FontSize);
    // Older files have no fields for these two here; reading them anyway would take the next two
    // fields of the body and shift the rest.
    if (m_versionTwo) {
        boolean(m_def.FontUnderline);
        boolean(m_def.FontStrikeThrough);
    }
    if (m_def.FontName.isEmpty())
        m_def.FontName = QStringLiteral("Arial");
    // An empty size field converts to 0, so it ends up as 14 just as a written 0 does.
    if (m_def.FontSize == 0)
        m_def.FontSize = 14;
}

void Loader::finishAndVoteBox()
{
    text(m_def.ExtraText);
    whole(m_def.OnFinish);
    if (m_def.OnFinish < 0)
        m_def.OnFinish = 0;
    number(m_def.VoteBoxLeft);
    number(m_def.VoteBoxTop);
}

void Loader::layoutToPlotting()
{
    whole(m_def.LayoutTemplate);
    whole(m_def.StartFrom);
    whole(m_def.TrapMouse);
    whole(m_def.GraphPlotting);
}

void Loader::autostart()
{
    QString value;
    if (const std::optional<QString> f = m_in.field()) {
        value = *f;
    } else {
        failed();
        return;
    }
    // The whole field must match, case included. Other text turns the automatic start off without
    // being treated as damage.
    m_def.AutoStart = value == QLatin1String("autostart=True");
}

void Loader::seriesInfo()
{
    const std::optional<QString> line = m_in.line();
    if (!line) {
        failed();
        return;
    }
    // The record is split by hand so that a short line is allowed: items it lacks keep their
    // values and are no failure, while an item that is present but unreadable is one.
    const QStringList f = line->split(QLatin1Char(','));
    const auto take = [&f](int n) {
        return n < f.size() ? std::optional<QString>(f.at(n)) : std::nullopt;
    };
    const auto wholeField = [this](const std::optional<QString> &t, auto &target) {
        using T = std::remove_reference_t<decltype(target)>;
        if (!t)
            return;
        if (const std::optional<T> v = wholeFromText<T>(QString(*t).remove(QLatin1Char('"'))))
            target = *v;
        else
            failed();
    };
    const auto boolField = [this](const std::optional<QString> &t, bool &target) {
        if (!t)
            return;
        if (const std::optional<bool> v = boolFromText(QString(*t).remove(QLatin1Char('"'))))
            target = *v;
        else
            failed();
    };
    wholeField(take(0), m_def.SequenceDisplay);
    boolField(take(1), m_def.SeriesExclusive);
    boolField(take(2), m_def.SeriesRequireAll);
    wholeField(take(3), m_def.SeriesHighlightMode);
    wholeField(take(4), m_def.SeriesHighlightColour);
}

void Loader::standardBody()
{
    for (int i = 0; i < m_def.AnswerCount; ++i) {
        // AnswerCount may be 12 but there are 11 colour slots. The field at index 11 is therefore
        // taken and dropped, which keeps Elevation, the next read, on its own field.
        if (i < int(m_def.AnswerColours.size())) {
            whole(m_def.AnswerColours[i]);
        } else {
            skip();
            failed();
        }
        if (m_in.atEnd())
            break;
    }
    whole(m_def.Elevation);
    // Any value below 270 is replaced, including the 0 of an empty field: 0 and 200 become 320,
    // while 300 stays.
    if (m_def.Elevation < 270)
        m_def.Elevation = 320;
    skip(2);
    text(m_def.CorrectAnswers);
    whole(m_def.CountDown);
    // Two fields for each answer lie between the countdown and the font colour. They are not kept
    // but must be passed over, in step with the same AnswerCount as the colours.
    for (int i = 0; i < m_def.AnswerCount && !m_in.atEnd(); ++i)
        skip(2);
    variant(m_def.FontColour);
    fontRecord();
    whole(m_def.ShadowColour);
    whole(m_def.ShowTick);
    whole(m_def.TickColour);
    finishAndVoteBox();
    layoutToPlotting();
    whole(m_def.Iterations);
    // Bounded at once because versionTwoTail loops over this count when it reads the iteration
    // weights.
    bound(m_def.Iterations, kMaxIterations);
    autostart();
    whole(m_def.GrowSpeed);
    seriesInfo();
    text(m_def.SequenceText);
    skip(2);
    boolean(m_def.TextShadow);
}

void Loader::textBody()
{
    whole(m_def.SubVoteCount);
    // The table has one spare row and column: 3 sub-votes with 4 answers give 4 rows of 5
    // positions, of which 3 by 4 are read and the rest stay zero. Working in qsizetype keeps the
    // sums and the product below from overflowing a qint16.
    const qsizetype rows = qsizetype(m_def.SubVoteCount) + 1;
    const qsizetype columns = qsizetype(m_def.AnswerCount) + 1;
    if (rows < 1 || columns < 1 || m_def.SubVoteCount > kMaxTextSets || rows * columns > kMaxTableEntries) {
        // No table of a damaged size; the count stays within the format for what loops over it.
        if (m_def.SubVoteCount > kMaxTextSets)
            m_def.SubVoteCount = kMaxTextSets;
        failed();
    } else {
        m_def.TextPositions
            = QList<QList<std::array<double, 2>>>(rows, QList<std::array<double, 2>>(columns));
        for (qsizetype j = 0; j + 1 < rows && !m_in.atEnd(); ++j) {
            for (qsizetype i = 0; i + 1 < columns; ++i) {
                number(m_def.TextPositions[j][i][0]);
                number(m_def.TextPositions[j][i][1]);
            }
        }
    }
    whole(m_def.TextValueA);
    whole(m_def.TextValueB);
    variant(m_def.FontColour);
    fontRecord();
    whole(m_def.CountDown);
    whole(m_def.ShadowColour);
    text(m_def.CorrectAnswers);
    whole(m_def.ShowTick);
    whole(m_def.TickColour);
    finishAndVoteBox();
    // This value is provisional: the body ends with a second TextShadow field, and that one wins
    // if it can be read.
    boolean(m_def.TextShadow);
    layoutToPlotting();
    whole(m_def.Iterations);
    bound(m_def.Iterations, kMaxIterations);
    // Zero means one iteration per answer, so 5 answers give 5. The limit of ten was applied
    // before this, so a text vote with 12 answers ends up with 12 iterations.
    if (m_def.Iterations == 0)
        m_def.Iterations = m_def.AnswerCount;
    autostart();
    seriesInfo();
    text(m_def.SequenceText);
    skip(2);
    boolean(m_def.TextShadow);
}

void Loader::rankBody()
{
    whole(m_def.RankItemCount);
    if (m_def.RankItemCount > kMaxRankItems) {
        m_def.RankItemCount = kMaxRankItems;
        failed();
    }
    if (m_def.RankItemCount < 0) {
        failed();
    } else {
        // One box more than there are items: 5 items give 6 boxes, indexes 0 to 4 are read from
        // the file and the last stays zero. Boxes past the end of the text stay zero as well.
        m_def.RankItemBoxes = QList<ChartBox>(qsizetype(m_def.RankItemCount) + 1);
        for (qsizetype k = 0; k < m_def.RankItemCount && !m_in.atEnd(); ++k) {
            ChartBox &box = m_def.RankItemBoxes[k];
            number(box.Left);
            number(box.Top);
            number(box.Width);
            number(box.Height);
        }
    }
    skip();
    whole(m_def.RankColour);
    fontRecord();
    whole(m_def.RankFontColour);
    whole(m_def.CountDown);
    whole(m_def.ShadowColour);
    finishAndVoteBox();
    layoutToPlotting();
    whole(m_def.RankOptions);
    whole(m_def.HighlightRankColour);
    whole(m_def.HighlightRank);
    // Both marker values are set before they are read, so a missing or unreadable field falls back
    // to the rank colour and character 231. An empty field is not a failure; it converts to 0 and
    // replaces them.
    m_def.RankMarkerColour = m_def.RankColour;
    m_def.RankMarkerChar = 231;
    whole(m_def.RankMarkerColour);
    whole(m_def.RankMarkerChar);
    autostart();
    skip(2);
    boolean(m_def.TextShadow);
}

void Loader::versionTwoTail()
{
    const qint16 type = m_def.VoteType;
    // These four types have two more fields at this point. The test has to agree with the file,
    // since taking them for another type would shift the whole tail.
    if (type == 0 || type == 1 || type == 13 || type == 14) {
        whole(m_def.ArrowLength);
        boolean(m_def.PieFocus);
    }
    boolean(m_def.ShowOptionLabels);
    if (m_def.VoteKind == 2) {
        boolean(m_def.UseIterationWeights);
        if (m_def.UseIterationWeights) {
            for (int i = 0; i < m_def.Iterations && !m_in.atEnd(); ++i) {
                // A text vote can arrive here with more than ten iterations, because textBody may
                // copy AnswerCount. Weights past the tenth are taken from the file but not stored.
                if (i < int(m_def.IterationWeights.size())) {
                    number(m_def.IterationWeights[i]);
                } else {
                    skip();
                    failed();
                }
            }
        }
    }
    if (m_def.VoteKind == 1)
        boolean(m_def.ManualStartTimer);

    skip();
    QString weights;
    text(weights);
    weights.remove(QLatin1Char('"'));
    const QStringList parts = weights.split(QLatin1Char(','));
    // All the question weights share one field: "1,0,5" puts 1, 0 and 5 in entries 0, 1 and 2, and
    // later entries keep their values. A part beyond the thirteenth is reported as damage and
    // dropped.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i < qsizetype(m_def.QuestionWeights.size()))
            m_def.QuestionWeights[i] = tallix::val(parts.at(i));
        else
            failed();
    }

    skip();
    whole(m_def.KeypadDisplay);
    skip();
    whole(m_def.HistoricCounts[0]);
    bound(m_def.HistoricCounts[0], kMaxHistoricSources);
    ZazudeVoteEntry &entry = m_def.VoteEntries[0];
    const qint16 count = m_def.HistoricCounts.at(0);
    // A fresh list gives each source its defaults, such as colour -1 for the palette entry.
    // Sources the text ends before reaching keep those defaults, and count, already bounded to
    // 100, is the limit of the loop below.
    if (count > 0)
        entry.HistoricSources = QList<HistoricSource>(count);
    skip();
    whole(entry.StackingOption);
    skip();
    whole(entry.LiveVotesColour);
    skip();
    LegendSettings &legend = entry.Legend;
    whole(legend.Alignment);
    boolean(legend.Outline);
    text(legend.FontName);
    whole(legend.FontSize);
    boolean(legend.Bold);
    boolean(legend.Italic);
    whole(legend.FontColour);
    boolean(legend.Underline);
    boolean(legend.Strikethrough);
    for (qint16 s = 0; s < count && !m_in.atEnd(); ++s) {
        HistoricSource &source = entry.HistoricSources[s];
        text(source.ResultsFile);
        text(source.VoteFile);
        text(source.Date);
        text(source.Time);
        text(source.MeetingName);
        whole(source.Colour);
    }
}

void Loader::abstainAndWinners()
{
    // Must come before the first read below, so that a file ending here keeps the ShowGraph value
    // it has.
    m_passOver = true;
    if (!m_in.atEnd()) {
        skip();
        boolean(m_def.AbstainAsZero);
    }
    m_def.PreviousWinnerFiles = QStringList{QString()};
    if (m_in.atEnd())
        return;
    const std::optional<QString> line = m_in.line();
    if (!line)
        return;
    const QStringList f = line->split(QLatin1Char(','));
    if (f.size() > 0) {
        if (const std::optional<bool> v = boolFromText(QString(f.at(0)).remove(QLatin1Char('"'))))
            m_def.PreviousWinners = *v;
    }
    if (f.size() > 1) {
        if (const std::optional<double> v = numberFromText(f.at(1)))
            m_def.WinnerCount = static_cast<float>(*v);
    }
    if (f.size() > 2) {
        if (const std::optional<qint16> v = wholeFromText<qint16>(f.at(2)))
            m_def.PreviousWinnersMode = *v;
    }
    if (f.size() > 3) {
        const std::optional<double> n = numberFromText(f.at(3));
        const qint64 files = n ? tallix::roundHalfEven(*n) : -1;
        if (files >= 0 && files <= kMaxIndex) {
            // Names start at item 4 but are stored from entry 1. In "1,2,0,2,a.tlx,b.tlx" item 3
            // says two files, so the list gets three entries: the empty one, a.tlx and b.tlx. If
            // the line has fewer names than it says, the remaining entries stay empty.
            m_def.PreviousWinnerFiles = QStringList(files + 1);
            for (qint64 i = 1; i <= files && i + 3 < f.size(); ++i)
                m_def.PreviousWinnerFiles[i] = QString(f.at(i + 3)).remove(QLatin1Char('"'));
        }
    }
}

void Loader::keyedLine(const QString &line)
{
    QStringList f = line.split(QLatin1Char(','));
    // The key is taken off the list, so item 0 in the branches below is the first value after it.
    // Quotes, outer spaces and letter case do not matter in a key, and a line with an unknown key
    // has no effect.
    const QString key = QString(f.takeFirst()).remove(QLatin1Char('"')).trimmed().toUpper();
    ChartOptions &o = m_def.Options;
    const auto wholeAt = [&f](int i, auto &target) {
        using T = std::remove_reference_t<decltype(target)>;
        if (i < f.size())
            if (const std::optional<T> v = wholeFromText<T>(f.at(i)))
                target = *v;
    };
    const auto boolAt = [&f](int i, bool &target) {
        if (i < f.size())
            if (const std::optional<bool> v = boolFromText(QString(f.at(i)).remove(QLatin1Char('"'))))
                target = *v;
    };
    if (key == QLatin1String("MDBITS")) {
        wholeAt(0, o.BarsPerPage);
        wholeAt(1, o.SortOrder);
    } else if (key == QLatin1String("INVERTSCALE")) {
        boolAt(0, o.InvertScale);
    } else if (key == QLatin1String("GRADIENT")) {
        boolAt(0, o.Gradient);
        wholeAt(1, o.GradientColour);
        wholeAt(2, o.GradientDirection);
    } else if (key == QLatin1String("GRAPHOUTLINE")) {
        boolAt(0, o.GraphOutline);
        wholeAt(1, o.GraphOutlineColour);
    } else if (key == QLatin1String("BARSPACING")) {
        if (!f.isEmpty()) {
            // The list takes its length from the line, one entry per item, and replaces the
            // earlier one. An unreadable item becomes 0, while a key without items leaves the list
            // alone.
            o.BarSpacing = QList<double>(f.size(), 0.0);
            for (qsizetype k = 0; k < f.size(); ++k)
                o.BarSpacing[k] = numberFromText(f.at(k)).value_or(0.0);
        }
    } else if (key == QLatin1String("BARDEPTH")) {
        if (!f.isEmpty()) {
            o.BarDepth = QList<qint16>(f.size(), 0);
            for (qsizetype k = 0; k < f.size(); ++k)
                wholeAt(int(k), o.BarDepth[k]);
        }
    } else if (key == QLatin1String("PPTCOLOURSCHEME")) {
        boolAt(0, o.PPTColourScheme);
    } else if (key == QLatin1String("CORRECTANSWERSTYLE")) {
        wholeAt(0, o.CorrectAnswerStyle);
    } else if (key == QLatin1String("FILLSTYLE")) {
        wholeAt(0, o.FillStyle);
    } else if (key == QLatin1String("VOTESCASTSTYLE")) {
        wholeAt(0, m_def.VotesCastStyle);
    } else if (key == QLatin1String("VOTEBOXTEXT")) {
        // The text comes last, so that commas in it stay its own.
        m_def.VoteBoxTextFont = f.value(0).remove(QLatin1Char('"'));
        boolAt(1, m_def.VoteBoxTextBold);
        boolAt(2, m_def.VoteBoxTextItalic);
        wholeAt(3, m_def.VoteBoxTextSize);
        boolAt(4, m_def.VoteBoxTextUnderline);
        boolAt(5, m_def.VoteBoxTextStrikethrough);
        // Asking for an item that the line lacks yields empty text, which converts to 0, so a
        // short line puts the text at 0 rather than keeping the earlier position.
        m_def.VoteBoxTextTop = numberFromText(f.value(6)).value_or(0.0);
        m_def.VoteBoxTextLeft = numberFromText(f.value(7)).value_or(0.0);
        QString text = f.mid(8).join(QLatin1Char(','));
        // Splitting at commas cut the text apart and the join restored it. The outer quotes then
        // go and doubled ones become single, so "Say ""yes"", please" is stored as Say "yes",
        // please.
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        m_def.VoteBoxText = text;
    } else if (key.left(14) == QLatin1String("CHARTPOSITION:")) {
        const qint64 n = tallix::roundHalfEven(tallix::val(key.mid(14)));
        // Checked before the list is resized, so a damaged number can neither index below zero nor
        // create a huge list. The whole line is ignored then.
        if (n < 0 || n > kMaxChartNumber)
            return;
        // The list runs to the chart of this line, keeping the entries up to it: the lines come
        // in rising order, and a lower one after a higher one drops the entries above it.
        o.ChartPositions.resize(n + 1);
        ChartPositionEntry &entry = o.ChartPositions[n];
        wholeAt(0, entry.MarginBottom);
        wholeAt(1, entry.MarginLeft);
        wholeAt(2, entry.MarginRight);
        wholeAt(3, entry.MarginTop);
        // A negative position is raised to 0. An unreadable one keeps the entry's present value,
        // which is 0 for a newly added entry.
        if (f.size() > 4)
            entry.Left = qMax(0.0f, static_cast<float>(numberFromText(f.at(4)).value_or(entry.Left)));
        if (f.size() > 5)
            entry.Top = qMax(0.0f, static_cast<float>(numberFromText(f.at(5)).value_or(entry.Top)));
    }
}

void Loader::keyedLines()
{
    while (!m_in.atEnd()) {
        const std::optional<QString> line = m_in.line();
        // A failed read ends the loop, so its end does not depend on atEnd() turning true after an
        // error.
        if (!line)
            break;
        if (!line->isEmpty())
            keyedLine(*line);
    }
}

void Loader::read(int voteIndex, bool keepChartBox, const ShowMessage &showMessage)
{
    QString version;
    text(version);
    m_versionTwo = tallix::val(version) >= 2;
    whole(m_def.AnswerCount);
    bound(m_def.AnswerCount, kMaxAnswers);
    whole(m_def.VoteType);
    ChartBox dropped;
    // With keepChartBox the four numbers go into a throwaway box: the cursor still has to pass
    // them, but the caller's box stays as it is. The index is not checked here; LoadVoteInfo makes
    // the list long enough first.
    ChartBox &box = keepChartBox ? dropped : m_def.ChartBoxes[voteIndex];
    number(box.Left);
    number(box.Top);
    number(box.Width);
    number(box.Height);
    whole(m_def.VoteKind);
    whole(m_def.MarksStyle);

    const qint16 type = m_def.VoteType;
    // Types 0 to 5 and 9 to 14 share one layout, while 6 and 7 have their own. VoteType must be
    // read before this point, because nothing in the fields themselves shows which body follows.
    if ((type >= 0 && type <= 5) || (type >= 9 && type <= 14)) {
        standardBody();
    } else if (type == 6) {
        textBody();
    } else if (type == 7) {
        rankBody();
    } else if (showMessage) {
        showMessage(QStringLiteral("Unrecognised vote type: ") + QString::number(type));
    }

    if (m_def.VoteKind == 1)
        whole(m_def.ManualClose);
    text(m_def.SoundFile);
    // Overrides what earlier failures did to ShowGraph, so damage in the body changes the display
    // only if this field cannot be read either.
    boolean(m_def.ShowGraph);

    // Older files end here, so the values they cannot hold are set directly. With 6 answers
    // BarsPerPage becomes 6, which puts all the bars on one page.
    if (!m_versionTwo) {
        m_def.Options.BarsPerPage = m_def.AnswerCount;
        m_def.ArrowLength = 30;
        m_def.ShowOptionLabels = true;
        return;
    }
    versionTwoTail();
    abstainAndWinners();
    keyedLines();
}

}  // namespace

void ResetChartOptions(VoteDefinition &def)
{
    ChartOptions &o = def.Options;
    o.FillStyle = 0;
    o.InvertScale = false;
    def.ShowOptionLabels = true;
    // The lists go back to one default entry, not to none, so entry 0 exists even when the file
    // has no keyed line for it.
    o.BarDepth = {0};
    o.BarSpacing = {0.0};
    o.ChartPositions = {ChartPositionEntry{}};
    o.CorrectAnswerStyle = 0;
    o.Gradient = false;
    o.PPTColourScheme = false;
    def.VotesCastStyle = 1;
    def.VoteBoxText.clear();
}

// Returns false only when the file does not exist, and by then the chart options have already been
// reset. A true result does not mean that every field could be read. Fields without a reset keep
// what an earlier load left in them if the file gives no value.
bool LoadVoteInfo(const QString &path, VoteDefinition &def, const ShowMessage &showMessage, int voteIndex,
    bool keepChartBox)
{
    ResetChartOptions(def);
    def.ShadowColour = 0;
    if (!tallix::fileExists(path)) {
        if (showMessage)
            showMessage(QStringLiteral("Could not find ") + path + QLatin1Char('.'));
        return false;
    }
    def.Options.PPTColourScheme = false;
    // A negative index means the first box. The list only grows, so index 3 on a list of one gives
    // four boxes and the existing one is kept.
    voteIndex = qMax(voteIndex, 0);
    if (def.ChartBoxes.size() <= voteIndex)
        def.ChartBoxes.resize(voteIndex + 1);
    // The loader uses entry 0 of this list and of VoteEntries without checking, so both need at
    // least one entry before it runs.
    if (def.HistoricCounts.isEmpty())
        def.HistoricCounts = {0};
    if (def.VoteEntries.isEmpty())
        def.VoteEntries = {ZazudeVoteEntry{}};

    // A file that cannot be read is read as an empty one: every field fails.
    const tallix::TextRead file = tallix::readWholeFile(path);
    Loader loader(def, file.ok ? file.text : QString());
    loader.read(voteIndex, keepChartBox, showMessage);

    ChartBox &box = def.ChartBoxes[voteIndex];
    // The negated test also catches a value that is not a number, which a plain "<= 0" would let
    // through. Sizes are fractions of the window, so 1 means full width. This applies to a kept
    // box too.
    if (!(box.Width > 0))
        box.Width = 1.0f;
    if (!(box.Height > 0))
        box.Height = 1.0f;
    return true;
}

}  // namespace tallix::vote
