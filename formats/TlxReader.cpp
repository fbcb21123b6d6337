#include "formats/TlxFile.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Records.h"
#include "common/Val.h"
#include "formats/FieldText.h"
#include "formats/VoteDefinition.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace tallix::formats {

namespace {

// What the format holds. Every count is bounded before anything is sized or looped over by it,
// so that a damaged count cannot make a program build tables or charts of thousands of
// entries: answers run to 12 (numbered from 0); the iterations of a sequence vote to ten, as
// their weights; the set-up editor offers 26 rating items.
constexpr qint16 kMaxAnswers = 12;
constexpr qint16 kMaxIterations = 10;
constexpr qint16 kMaxRateItems = 26;
constexpr qint16 kMaxTextSets = 100;
constexpr qint16 kMaxHistoricSources = 100;
constexpr qint64 kMaxChartNumber = 100;
constexpr qint64 kMaxWinnerFiles = 1000;

// The fields of the file in order; only the end of the text is an error here, every
// conversion is done (and may fail) field by field.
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

// The reshow's read stops at a damaged value before the optional records.
struct StopRead
{
    QString message;
    bool refused = false;  // the definition is refused as a whole
};

// Reads the fields of one definition in file order.
class Reader
{
public:
    Reader(VoteDefinition &def, QString text, const QString &path, const TlxReadOptions &options,
        const ShowMessage &showMessage)
        : m_def(def)
        , m_in(std::move(text))
        , m_path(path)
        , m_options(options)
        , m_show(showMessage)
        , m_editor(options.rules == TlxRules::Editor)
        , m_reshow(options.rules == TlxRules::Reshow)
    { }

    void read();
    bool cutShort() const { return m_cutShort; }

private:
    // A field that could not be read keeps its value. The runner then shows the chart (hidden
    // for a poll) until the abstain record; the editor reports a value that does not convert and
    // notes a file that ends early.
    void failed(const QString &what = QString())
    {
        if (m_reshow) {
            if (m_passOver)
                return;
            throw StopRead{m_in.atEnd() && what.isNull()
                    ? m_path + QStringLiteral(" ends before all its settings.")
                    : QStringLiteral("%1: the value \"%2\" cannot be read.").arg(m_path, what)};
        }
        if (m_editor) {
            if (m_in.atEnd())
                m_cutShort = true;
            else if (m_show && !what.isNull())
                m_show(QStringLiteral("%1: the value \"%2\" cannot be read.").arg(m_path, what));
            return;
        }
        if (!m_passOver)
            m_def.ShowGraphs = m_def.VoteKind != vote_kind::Poll;
    }

    // A count of the file brought into 0..most; one outside is a damaged field.
    void bound(qint16 &count, qint16 most)
    {
        if (count >= 0 && count <= most)
            return;
        const QString was = QString::number(count);
        if (m_options.refuseDamaged)
            throw StopRead{QStringLiteral("%1: the count %2 is out of range (0 to %3).")
                               .arg(m_path, was, QString::number(most)),
                true};
        count = qBound<qint16>(0, count, most);
        if (m_reshow && !m_passOver)
            throw StopRead{QStringLiteral("%1: the count %2 is out of range (0 to %3).")
                               .arg(m_path, was, QString::number(most))};
        failed(was);
    }

    // A row past a table of the format: the runner counts it as a failed field, the reshow
    // stops; the editor passes it over.
    void tooMany(const QString &what, int most)
    {
        if (m_options.refuseDamaged)
            throw StopRead{QStringLiteral("%1 holds more %2 than a chart can take (at most %3).")
                               .arg(m_path, what, QString::number(most)),
                true};
        if (m_reshow && !m_passOver)
            throw StopRead{QStringLiteral("%1 holds more %2 than a chart can take (at most %3).")
                               .arg(m_path, what, QString::number(most))};
        if (!m_editor)
            failed();
    }

    template<typename T> void whole(T &target)
    {
        const std::optional<QString> f = m_in.field();
        const std::optional<T> v = f ? wholeFromText<T>(*f) : std::nullopt;
        if (v)
            target = *v;
        else
            failed(f.value_or(QString()));
    }

    template<typename T> void number(T &target)
    {
        const std::optional<QString> f = m_in.field();
        const std::optional<double> v = f ? numberFromText(*f) : std::nullopt;
        if (v)
            target = static_cast<T>(*v);
        else
            failed(f.value_or(QString()));
    }

    void boolean(bool &target)
    {
        const std::optional<QString> f = m_in.field();
        const std::optional<bool> v = f ? boolFromText(*f) : std::nullopt;
        if (v)
            target = *v;
        else
            failed(f.value_or(QString()));
    }

    void text(QString &target)
    {
        if (const std::optional<QString> f = m_in.field())
            target = *f;
        else
            failed();
    }

    void skip(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            if (!m_in.field())
                failed();
        }
    }

    void fontLine();
    void finishAndVoteBox();
    void layoutToPlotting();
    void autostart();
    void sequenceLine();
    void reservedAndShadow();
    void standardBlock();
    void textBlock();
    void rateBlock();
    void positionsBlock();
    void tail();
    void versionTwoTail();
    void abstainAndWinners();
    void keyedLines();
    void keyedLine(const QString &line);

    VoteDefinition &m_def;
    FieldCursor m_in;
    const QString &m_path;
    const TlxReadOptions &m_options;
    const ShowMessage &m_show;
    const bool m_editor;
    const bool m_reshow;
    bool m_keyedFailed = false;  // reshow: a keyed line held a value that does not convert
    bool m_versionTwo = false;
    bool m_passOver = false;
    bool m_cutShort = false;
};

void Reader::fontLine()
{
    text(m_def.GraphFontName);
    boolean(m_def.GraphFontBold);
    boolean(m_def.GraphFontItalic);
    whole(m_def.GraphFontSize);
    if (m_versionTwo) {
        boolean(m_def.GraphFontUnderline);
        boolean(m_def.GraphFontStrikethru);
    }
    if (m_def.GraphFontName.isEmpty())
        m_def.GraphFontName = QStringLiteral("Arial");
    if (m_def.GraphFontSize == 0)
        m_def.GraphFontSize = 14;
}

void Reader::finishAndVoteBox()
{
    text(m_def.PictureFile);
    whole(m_def.OnFinish);
    if (m_def.OnFinish < 0)
        m_def.OnFinish = 0;
    // The reshow reads the vote box and drops it.
    float left = m_def.VoteBoxLeft;
    float top = m_def.VoteBoxTop;
    number(m_reshow ? left : m_def.VoteBoxLeft);
    number(m_reshow ? top : m_def.VoteBoxTop);
}

void Reader::layoutToPlotting()
{
    qint16 layout = m_def.LayoutTemplate;
    whole(m_reshow ? layout : m_def.LayoutTemplate);
    whole(m_def.StartFrom);
    whole(m_def.TrapMouse);
    whole(m_def.GraphPlotting);
}

void Reader::autostart()
{
    if (const std::optional<QString> f = m_in.field())
        m_def.AutoStart = *f == QLatin1String("autostart=True");
    else
        failed();
}

// One whole line cut at commas; a shorter line sets only the fields it has, and the key word
// that closes it is not compared.
void Reader::sequenceLine()
{
    const std::optional<QString> line = m_in.line();
    if (!line) {
        failed();
        return;
    }
    const QStringList f = line->split(QLatin1Char(','));
    const auto wholeAt = [&](int n, auto &target) {
        using T = std::remove_reference_t<decltype(target)>;
        if (n >= f.size())
            return;
        if (const std::optional<T> v = wholeFromText<T>(unquoted(f.at(n))))
            target = *v;
        else
            failed(f.at(n));
    };
    const auto boolAt = [&](int n, bool &target) {
        if (n >= f.size())
            return;
        if (const std::optional<bool> v = boolFromText(unquoted(f.at(n))))
            target = *v;
        else
            failed(f.at(n));
    };
    wholeAt(0, m_def.SequenceDisplay);
    boolAt(1, m_def.SeriesExclusive);
    boolAt(2, m_def.SeriesRequireAll);
    wholeAt(3, m_def.SeriesHighlightMode);
    wholeAt(4, m_def.SeriesHighlightColour);
}

void Reader::reservedAndShadow()
{
    skip(2);
    boolean(m_def.TextShadow);
}

void Reader::standardBlock()
{
    // Colours of answers 0 to 10; the rows of later answers are read and dropped (the runner
    // counts them as failed fields, as its table ends at 10).
    for (int i = 0; i < m_def.AnswerCount && !m_in.atEnd(); ++i) {
        if (i < int(m_def.ChartColours.size())) {
            whole(m_def.ChartColours[size_t(i)]);
            if (!m_editor)
                m_def.AnswerColours[size_t(i)] = m_def.ChartColours[size_t(i)];
        } else {
            skip();
            tooMany(QStringLiteral("answers"), int(m_def.ChartColours.size()));
        }
    }
    if (m_editor)
        m_def.AnswerColours = m_def.ChartColours;
    whole(m_def.PieElevation);
    if (m_def.PieElevation < 270)
        m_def.PieElevation = m_editor ? 300 : 320;
    skip(2);
    text(m_def.CorrectAnswers);
    if (m_options.asStyleSheet)
        m_def.CorrectAnswers.clear();
    whole(m_def.CountdownSeconds);
    for (int i = 0; i < m_def.AnswerCount && !m_in.atEnd(); ++i)
        skip(2);
    whole(m_def.GraphFontColour);
    fontLine();
    whole(m_def.GraphShadowColour);
    whole(m_def.TickDisplay);
    whole(m_def.TickColour);
    finishAndVoteBox();
    layoutToPlotting();
    whole(m_def.SequenceIterations);
    bound(m_def.SequenceIterations, kMaxIterations);
    autostart();
    whole(m_def.GrowSpeed);
    sequenceLine();
    text(m_def.SequenceText);
    reservedAndShadow();
}

void Reader::textBlock()
{
    if (m_editor)
        m_def.GraphFontColour = 0;
    whole(m_def.TextSetCount);
    if (m_def.TextSetCount < 0 || m_def.TextSetCount > kMaxTextSets) {
        // No table of a damaged size; the count stays within the format for what loops over it.
        bound(m_def.TextSetCount, kMaxTextSets);
    } else {
        // One spare entry each way, as the runner's tables hold.
        const qsizetype sets = m_def.TextSetCount;
        const qsizetype answers = m_def.AnswerCount;
        m_def.TextPositions
            = QList<QList<std::array<double, 2>>>(sets + 1, QList<std::array<double, 2>>(answers + 1));
        for (qsizetype j = 0; j < sets && !m_in.atEnd(); ++j) {
            for (qsizetype i = 0; i < answers; ++i) {
                number(m_def.TextPositions[j][i][0]);
                number(m_def.TextPositions[j][i][1]);
            }
        }
    }
    qint16 option1 = m_def.TextOption1;
    qint16 option2 = m_def.TextOption2;
    whole(m_reshow ? option1 : m_def.TextOption1);
    whole(m_reshow ? option2 : m_def.TextOption2);
    whole(m_def.GraphFontColour);
    fontLine();
    whole(m_def.CountdownSeconds);
    whole(m_def.GraphShadowColour);
    text(m_def.CorrectAnswers);
    whole(m_def.TickDisplay);
    whole(m_def.TickColour);
    finishAndVoteBox();
    boolean(m_def.TextShadow);
    layoutToPlotting();
    whole(m_def.SequenceIterations);
    bound(m_def.SequenceIterations, kMaxIterations);
    if (!m_editor && m_def.SequenceIterations == 0)
        m_def.SequenceIterations = m_def.AnswerCount;
    autostart();
    sequenceLine();
    text(m_def.SequenceText);
    reservedAndShadow();
}

void Reader::rateBlock()
{
    whole(m_def.RateItemCount);
    bound(m_def.RateItemCount, kMaxRateItems);
    m_def.RateBoxes = QList<ChartBox>(qsizetype(m_def.RateItemCount) + 1);
    for (qsizetype k = 0; k < m_def.RateItemCount && !m_in.atEnd(); ++k) {
        ChartBox &box = m_def.RateBoxes[k];
        number(box.Left);
        number(box.Top);
        number(box.Width);
        number(box.Height);
    }
    whole(m_def.RateParameter);
    whole(m_def.RateBarColour);
    fontLine();
    whole(m_def.GraphFontColour);
    whole(m_def.CountdownSeconds);
    whole(m_def.GraphShadowColour);
    finishAndVoteBox();
    layoutToPlotting();
    whole(m_def.RateDisplay);
    whole(m_def.RateHighlightColour);
    whole(m_def.RateHighlight);
    if (!m_editor && !m_reshow) {
        m_def.RateMarkerColour = m_def.RateBarColour;
        m_def.RateMarkerChar = 231;
    }
    whole(m_def.RateMarkerColour);
    whole(m_def.RateMarkerChar);
    autostart();
    reservedAndShadow();
}

void Reader::positionsBlock()
{
    m_def.PositionPairs = QList<std::array<double, 2>>(m_def.AnswerCount);
    for (qsizetype i = 0; i < m_def.AnswerCount && !m_in.atEnd(); ++i) {
        number(m_def.PositionPairs[i][0]);
        number(m_def.PositionPairs[i][1]);
    }
    text(m_def.CorrectAnswers);
    whole(m_def.GraphFontColour);
    fontLine();
    whole(m_def.CountdownSeconds);
    whole(m_def.GraphShadowColour);
    whole(m_def.TickDisplay);
    whole(m_def.TickColour);
    finishAndVoteBox();
    layoutToPlotting();
    autostart();
    reservedAndShadow();
}

void Reader::versionTwoTail()
{
    const qint16 type = m_def.VoteType;
    if (type == 0 || type == 1 || type == 13 || type == 14) {
        whole(m_def.PieZoom);
        boolean(m_def.PieFocus);
    }
    boolean(m_def.ShowOptionLabels);
    if (m_def.VoteKind == vote_kind::Sequence) {
        boolean(m_def.UseSeriesWeightings);
        if (m_def.UseSeriesWeightings) {
            const int rows = qMin<int>(m_def.SequenceIterations, int(m_def.SeriesWeightings.size()));
            for (int i = 0; i < rows && !m_in.atEnd(); ++i)
                number(m_def.SeriesWeightings[size_t(i)]);
        }
    }
    if (m_def.VoteKind == vote_kind::CountDown)
        boolean(m_def.ManualStartTimer);

    skip();
    QString weights;
    text(weights);
    const QStringList parts = unquoted(weights).split(QLatin1Char(','));
    m_def.WeightedScoreCount = qint16(qMin<qsizetype>(
        parts.size() - (parts.last().trimmed().isEmpty() ? 1 : 0), std::numeric_limits<qint16>::max()));
    m_def.WeightingPieceCount = qint16(qMin<qsizetype>(parts.size(), std::numeric_limits<qint16>::max()));
    m_def.WeightingTexts = parts.mid(0, m_def.WeightedScoreCount);
    // The runner fills every score the text holds (a part past its table is a failed field);
    // the editor takes scores 0 to 11.
    const qsizetype most = m_editor ? 12 : qsizetype(m_def.WeightedScores.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i < most)
            m_def.WeightedScores[size_t(i)] = tallix::val(parts.at(i));
        else
            tooMany(QStringLiteral("weightings"), int(most));
    }

    skip();
    whole(m_def.KeypadDisplay);
    skip();
    // Not asked for: read into scratch, so that the definition keeps the block it has.
    qint16 scratchCount = 0;
    HistoricSettings scratch;
    qint16 &historicCount = m_options.readHistoric ? m_def.HistoricCount : scratchCount;
    whole(historicCount);
    bound(historicCount, kMaxHistoricSources);
    HistoricSettings &historic = m_options.readHistoric ? m_def.Historic : scratch;
    const qint16 count = historicCount;
    if (count > 0)
        historic.Sources = QList<HistoricSource>(count);
    skip();
    whole(historic.StackingOption);
    skip();
    whole(historic.LiveVotesColour);
    skip();
    LegendSettings &legend = historic.Legend;
    whole(legend.Alignment);
    boolean(legend.Outline);
    text(legend.FontName);
    whole(legend.FontSize);
    boolean(legend.Bold);
    boolean(legend.Italic);
    whole(legend.FontColour);
    boolean(legend.Underline);
    boolean(legend.Strikethrough);
    for (qint16 s = 0; s < count && s < historic.Sources.size() && !m_in.atEnd(); ++s) {
        HistoricSource &source = historic.Sources[s];
        text(source.SourceFile);
        text(source.VoteName);
        text(source.Date);
        text(source.Time);
        text(source.Label);
        whole(source.Colour);
    }
}

// From here a failed field is passed over without any other effect.
void Reader::abstainAndWinners()
{
    m_passOver = true;
    if (!m_in.atEnd()) {
        skip();
        boolean(m_def.AbstainAllowed);
    }
    m_def.PreviousWinnerFiles = QStringList{QString()};
    // Only a sequence vote has the line; another vote's next line is its first keyed line.
    if (m_in.atEnd() || m_def.VoteKind != vote_kind::Sequence)
        return;
    const std::optional<QString> line = m_in.line();
    if (!line)
        return;
    const QStringList f = line->split(QLatin1Char(','));
    if (const std::optional<bool> v = boolFromText(unquoted(f.at(0))))
        m_def.PreviousWinnersEnabled = *v;
    if (f.size() > 1) {
        if (const std::optional<double> v = numberFromText(f.at(1)))
            m_def.PreviousWinnerCount = static_cast<float>(*v);
    }
    if (f.size() > 2) {
        if (const std::optional<qint16> v = wholeFromText<qint16>(f.at(2)))
            m_def.PreviousWinnersMode = *v;
    }
    if (f.size() > 3) {
        const std::optional<double> n = numberFromText(f.at(3));
        const qint64 files = n ? tallix::roundHalfEven(*n) : -1;
        if (files >= 0 && files <= kMaxWinnerFiles) {
            m_def.PreviousWinnerFiles = QStringList(files + 1);
            for (qint64 i = 1; i <= files && i + 3 < f.size(); ++i)
                m_def.PreviousWinnerFiles[i] = unquoted(f.at(i + 3));
        }
    }
}

void Reader::keyedLine(const QString &line)
{
    QStringList f = line.split(QLatin1Char(','));
    const QString key = unquoted(f.takeFirst()).trimmed().toUpper();
    ChartOptions &o = m_def.Options;
    // A value that does not convert keeps the field; the reshow reports it.
    const auto wholeAt = [&](int i, auto &target) {
        using T = std::remove_reference_t<decltype(target)>;
        if (i < f.size()) {
            if (const std::optional<T> v = wholeFromText<T>(f.at(i)))
                target = *v;
            else
                m_keyedFailed = true;
        }
    };
    const auto boolAt = [&](int i, bool &target) {
        if (i < f.size()) {
            if (const std::optional<bool> v = boolFromText(unquoted(f.at(i))))
                target = *v;
            else
                m_keyedFailed = true;
        }
    };
    const auto numberAt = [&](int i, double fallback) {
        const std::optional<double> v = numberFromText(f.value(i));
        if (!v)
            m_keyedFailed = true;
        return v.value_or(fallback);
    };
    if (key == QLatin1String("MDBITS")) {
        wholeAt(0, o.BarsPerPage);
        wholeAt(1, o.SortOrder);
    } else if (key == QLatin1String("INVERTSCALE")) {
        boolAt(0, o.InvertScale);
    } else if (key == QLatin1String("GRADIENT")) {
        boolAt(0, o.GradientOn);
        wholeAt(1, o.GradientColour);
        wholeAt(2, o.GradientDirection);
    } else if (key == QLatin1String("GRAPHOUTLINE")) {
        boolAt(0, o.OutlineOn);
        wholeAt(1, o.OutlineColour);
    } else if (key == QLatin1String("BARSPACING")) {
        if (!f.isEmpty()) {
            o.BarSpacing = QList<double>(f.size(), 0.0);
            for (qsizetype k = 0; k < f.size(); ++k)
                o.BarSpacing[k] = numberAt(int(k), 0.0);
        }
    } else if (key == QLatin1String("BARDEPTH")) {
        if (!f.isEmpty()) {
            o.BarDepth = QList<qint16>(f.size(), 0);
            for (qsizetype k = 0; k < f.size(); ++k)
                wholeAt(int(k), o.BarDepth[k]);
        }
    } else if (key == QLatin1String("PPTCOLOURSCHEME")) {
        boolAt(0, o.UsePowerPointColours);
    } else if (key == QLatin1String("CORRECTANSWERSTYLE")) {
        wholeAt(0, o.CorrectAnswerStyle);
    } else if (key == QLatin1String("FILLSTYLE")) {
        wholeAt(0, o.FillStyle);
    } else if (key == QLatin1String("VOTESCASTSTYLE")) {
        wholeAt(0, m_def.VotesCastStyle);
    } else if (key == QLatin1String("VOTEBOXTEXT")) {
        // The text comes last, so that commas in it stay its own.
        m_def.VoteBoxTextFont = unquoted(f.value(0));
        boolAt(1, m_def.VoteBoxTextBold);
        boolAt(2, m_def.VoteBoxTextItalic);
        wholeAt(3, m_def.VoteBoxTextSize);
        boolAt(4, m_def.VoteBoxTextUnderline);
        boolAt(5, m_def.VoteBoxTextStrikethrough);
        m_def.VoteBoxTextTop = numberFromText(f.value(6)).value_or(0.0);
        m_def.VoteBoxTextLeft = numberFromText(f.value(7)).value_or(0.0);
        QString text = f.mid(8).join(QLatin1Char(','));
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        m_def.VoteBoxText = text;
    } else if (key.left(14) == QLatin1String("CHARTPOSITION:")) {
        const qint64 n = tallix::roundHalfEven(tallix::val(key.mid(14)));
        if (n < 0 || n > kMaxChartNumber) {
            m_keyedFailed = true;
            return;
        }
        // The list runs to the chart of this line, keeping the entries up to it: the lines come
        // in rising order, and a lower one after a higher one drops the entries above it.
        o.ChartPositions.resize(n + 1);
        ChartPosition &entry = o.ChartPositions[n];
        wholeAt(0, entry.MarginBottom);
        wholeAt(1, entry.MarginLeft);
        wholeAt(2, entry.MarginRight);
        wholeAt(3, entry.MarginTop);
        if (f.size() > 4)
            entry.Left = qMax(0.0f, static_cast<float>(numberAt(4, entry.Left)));
        if (f.size() > 5)
            entry.Top = qMax(0.0f, static_cast<float>(numberAt(5, entry.Top)));
    }
}

void Reader::keyedLines()
{
    while (!m_in.atEnd()) {
        const std::optional<QString> line = m_in.line();
        if (!line)
            break;
        if (!line->isEmpty())
            keyedLine(*line);
    }
    // One message however many lines failed.
    if (m_reshow && m_keyedFailed && m_show)
        m_show(QStringLiteral("LOADVOTEINFO ERROR"));
}

void Reader::tail()
{
    // The reshow reads these three and drops them.
    qint16 manualClose = m_def.ManualClose;
    QString soundFile = m_def.SoundFile;
    bool showGraphs = m_def.ShowGraphs;
    if (m_def.VoteKind == vote_kind::CountDown)
        whole(m_reshow ? manualClose : m_def.ManualClose);
    // The runner reads these in any case; the editor only while the file lasts.
    if (!m_editor || !m_in.atEnd())
        text(m_reshow ? soundFile : m_def.SoundFile);
    if (!m_editor || !m_in.atEnd())
        boolean(m_reshow ? showGraphs : m_def.ShowGraphs);

    if (!m_versionTwo) {
        m_def.PieZoom = 30;
        m_def.ShowOptionLabels = true;
        if (!m_editor) {
            m_def.Options.BarsPerPage = m_def.AnswerCount;
            return;
        }
    } else {
        versionTwoTail();
    }
    abstainAndWinners();
    if (m_editor)
        m_def.Options.BarsPerPage = qint16(m_def.AnswerCount + m_def.StartFrom - 1);
    keyedLines();
    if (m_editor && m_def.Options.BarsPerPage == 0)
        m_def.Options.BarsPerPage = qint16(m_def.AnswerCount + m_def.StartFrom - 1);
}

void Reader::read()
{
    QString version;
    text(version);
    m_versionTwo = tallix::val(version) >= 2;
    whole(m_def.AnswerCount);
    bound(m_def.AnswerCount, m_options.refuseDamaged ? qint16(m_def.AnswerColours.size()) : kMaxAnswers);
    // A vote is run on one answer at least: a definition without any is damaged, refused as a
    // file that holds no definition is.
    if (m_options.rules == TlxRules::Runner && m_def.AnswerCount < 1)
        throw StopRead{m_options.refuseDamaged ? QStringLiteral("%1 holds no answers.").arg(m_path) : QString(), true};
    whole(m_def.VoteType);
    ChartBox box{m_def.ChartLeft, m_def.ChartTop, m_def.ChartWidth, m_def.ChartHeight};
    number(box.Left);
    number(box.Top);
    number(box.Width);
    number(box.Height);
    if (!m_options.keepChartBox) {
        m_def.ChartLeft = box.Left;
        m_def.ChartTop = box.Top;
        m_def.ChartWidth = box.Width;
        m_def.ChartHeight = box.Height;
    }
    whole(m_def.VoteKind);
    whole(m_def.MarksStyle);

    m_def.GraphShadowColour = 0;
    const qint16 type = m_def.VoteType;
    if ((type >= 0 && type <= 5) || (type >= 9 && type <= 14)) {
        standardBlock();
    } else if (type == vote_type::Text) {
        textBlock();
    } else if (type == vote_type::Rate) {
        rateBlock();
    } else if (type == vote_type::Positions && m_editor) {
        positionsBlock();
    } else {
        const QString message = QStringLiteral("Unrecognised vote type: ") + QString::number(type);
        if (m_options.refuseDamaged)
            throw StopRead{message, true};
        if (m_show)
            m_show(message);
    }
    tail();
}

// Whether the text begins with the header of a definition: a version number and the eight
// numbers after it (answers, type, the chart box, kind and marks style).
bool HoldsHeader(const QString &text)
{
    FieldCursor in(text);
    const std::optional<QString> version = in.field();
    if (!version || version->trimmed().isEmpty() || !version->trimmed().at(0).isDigit())
        return false;
    for (int i = 0; i < 8; ++i) {
        const std::optional<QString> f = in.field();
        if (!f || !numberFromText(*f))
            return false;
    }
    return true;
}

}  // namespace

bool ReadVoteDefinition(const QString &path, VoteDefinition &def, const TlxReadOptions &options,
    const ShowMessage &showMessage, bool *stopped)
{
    const bool editor = options.rules == TlxRules::Editor;
    if (stopped)
        *stopped = false;
    ResetChartOptions(def);
    if (!editor)
        def.GraphShadowColour = 0;
    if (!tallix::fileExists(path)) {
        if (!editor && showMessage)
            showMessage(QStringLiteral("Could not find ") + path + QLatin1Char('.'));
        return false;
    }
    def.Options.UsePowerPointColours = false;
    if (editor) {
        def.TickColour = 65535;
        def.ChartColours = DefaultPalette();
    }

    // A file that cannot be read is read as an empty one; so is a pipe or device, which would
    // never end.
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(QFile::encodeName(path).toStdString(), error);
    const tallix::TextRead file = regular ? tallix::readFolderFile(path) : tallix::TextRead{};
    // An empty or foreign file is no definition: the programs that run one refuse it as they
    // refuse a missing one. (The reshow reports where its read stopped; the editor keeps its
    // values.)
    if (options.rules == TlxRules::Runner && !HoldsHeader(file.ok ? file.text : QString()))
        return false;
    Reader reader(def, file.ok ? file.text : QString(), path, options, showMessage);
    try {
        reader.read();
    } catch (const StopRead &stop) {
        if (showMessage && !stop.message.isEmpty())
            showMessage(stop.message);
        if (stopped)
            *stopped = true;
        if (stop.refused)
            return false;
    }

    if (editor) {
        // A file that ends early keeps every value it does not reach; a poll stays a poll.
        if (reader.cutShort() && showMessage)
            showMessage(path
                + QStringLiteral(
                    " ends before all its settings: the settings it does not hold keep their values."));
    } else {
        if (!(def.ChartWidth > 0))
            def.ChartWidth = 1.0f;
        if (!(def.ChartHeight > 0))
            def.ChartHeight = 1.0f;
    }
    return true;
}

std::array<qint32, 11> DefaultPalette()
{
    return {32768, 65535, 128, 8404992, 2002430, 416152, 6002254, 4194368, 16711808, 7172873, 300};
}

void ResetChartOptions(VoteDefinition &def)
{
    ChartOptions &o = def.Options;
    o.FillStyle = 0;
    o.InvertScale = false;
    def.ShowOptionLabels = true;
    o.BarDepth = {0};
    o.BarSpacing = {0.0};
    o.ChartPositions = {ChartPosition{}};
    o.CorrectAnswerStyle = 0;
    o.GradientOn = false;
    o.UsePowerPointColours = false;
    def.VotesCastStyle = 1;
    def.VoteBoxText.clear();
}

}  // namespace tallix::formats
