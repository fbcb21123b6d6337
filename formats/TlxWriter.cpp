/*
 * Turns a vote definition into the text of a file made of records, and writes that text to disk.
 * The definition is first checked for vote type and answer count; a refusal comes back as an error
 * message and no file is written. Otherwise a Writer puts out a header, one of three blocks chosen
 * by vote type, a few common records and, from version 2 on, a tail of mostly labelled records.
 * All parts append to one shared RecordText, so the order of the calls is the order of the records
 * in the file.
 */
#include "formats/TlxFile.h"

#include "common/Records.h"
#include "common/Val.h"
#include "formats/VoteDefinition.h"

#include <QStringList>

namespace tallix::formats {

namespace {

// The records of the file, built one at a time.
class RecordText
{
public:
    // Adds a field to the record being built and returns the object itself, so that the fields of
    // one record can be chained in file order. Nothing reaches the text until end() is called.
    RecordText &str(const QString &s)
    {
        m_record.addString(s);
        return *this;
    }
    RecordText &num(qint64 n)
    {
        m_record.addInt(n);
        return *this;
    }
    // Kept apart from dbl() so that a float reaches the formatter as a float. Widened to double
    // first, 0.1f would become about 0.10000000149.
    RecordText &single(float f)
    {
        m_record.addSingle(f);
        return *this;
    }
    RecordText &dbl(double d)
    {
        m_record.addNumber(d);
        return *this;
    }
    RecordText &boolean(bool b)
    {
        m_record.addBool(b);
        return *this;
    }
    // Passes the text on as raw output instead of as a string field. A comma inside it therefore
    // acts as a field separator, which the "#FALSE#, 1" line below makes use of.
    RecordText &raw(const QString &s)
    {
        m_record.addRaw(s);
        return *this;
    }
    // Closes the record. The clear is needed because the same record object is reused: without it,
    // the next record would begin with the fields of this one. A chain that lacks end() would
    // likewise run into the record that follows.
    void end()
    {
        m_text += m_record.record();
        m_record.clear();
    }
    QString text() const { return m_text; }

private:
    tallix::RecordWriter m_record;
    QString m_text;
};

// Holds references to the definition and the options, so both must outlive it. The records pile up
// in r, which is not reset, so one Writer serves for one call of text(); a second call would
// append a whole second copy.
class Writer
{
public:
    // The version arrives as text and is judged by its numeric value, once, so that the font lines
    // and the tail agree on the layout.
    Writer(const VoteDefinition &def, const TlxWriteOptions &options)
        : d(def)
        , m_options(options)
        , m_versionTwo(tallix::val(options.version) >= 2)
    { }

    QString text();

private:
    void fontLine();
    void finishAndVoteBox();
    void layoutToPlotting();
    void autostart();
    void sequenceLine();
    void reservedAndShadow();
    void standardBlock();
    void textBlock();
    void rateBlock();
    void versionTwoTail();
    void winnersAndKeyedLines();

    const VoteDefinition &d;
    const TlxWriteOptions &m_options;
    const bool m_versionTwo;
    RecordText r;
};

// The line has four fields before version 2 and six from then on. Each of the three blocks calls
// this once, so a change here alters all of them.
void Writer::fontLine()
{
    r.str(d.GraphFontName).boolean(d.GraphFontBold).boolean(d.GraphFontItalic).num(d.GraphFontSize);
    if (m_versionTwo)
        r.boolean(d.GraphFontUnderline).boolean(d.GraphFontStrikethru);
    r.end();
}

// Four records, not one: each value has its own end(). The box position goes out as left, then
// top.
void Writer::finishAndVoteBox()
{
    r.str(d.PictureFile).end();
    r.num(d.OnFinish).end();
    r.single(d.VoteBoxLeft).end();
    r.single(d.VoteBoxTop).end();
}

void Writer::layoutToPlotting()
{
    r.num(d.LayoutTemplate).end();
    r.num(d.StartFrom).end();
    r.num(d.TrapMouse).end();
    r.num(d.GraphPlotting).end();
}

void Writer::autostart()
{
    r.str(d.AutoStart ? QStringLiteral("autostart=True") : QStringLiteral("autostart=False")).end();
}

void Writer::sequenceLine()
{
    r.num(d.SequenceDisplay)
        .boolean(d.SeriesExclusive)
        .boolean(d.SeriesRequireAll)
        .num(d.SeriesHighlightMode)
        .num(d.SeriesHighlightColour)
        .str(QStringLiteral("ChainpollInfo"))
        .end();
}

// The two zeros are fixed and hold their places in the record order. All three blocks finish with
// this group.
void Writer::reservedAndShadow()
{
    r.num(0).end();
    r.num(0).end();
    r.boolean(d.TextShadow).end();
}

// The block for every vote type that is neither text nor rate. Its length depends on the answer
// count, as each answer adds one colour record here and one pair of zeros further down. With 12
// answers the last index is 11, which takes colour slot 1.
void Writer::standardBlock()
{
    // Eleven colour slots: answers from 11 on take the slot of their last digit.
    for (int i = 0; i < d.AnswerCount; ++i)
        r.num(d.AnswerColours[size_t(i < 11 ? i : i % 10)]).end();
    const bool flat = d.VoteType == 0 || d.VoteType == 13;
    // A quick question outranks the vote type: it writes 0 even for types 0 and 13, which
    // otherwise get the fixed 270. The remaining types write the stored elevation.
    r.num(m_options.quickQuestion ? 0 : (flat ? 270 : d.PieElevation)).end();
    r.num(0).end();
    r.num(5).end();
    r.str(d.CorrectAnswers).end();
    r.num(d.CountdownSeconds).end();
    for (int i = 0; i < d.AnswerCount; ++i)
        r.num(0).num(0).end();
    r.num(d.GraphFontColour).end();
    fontLine();
    r.num(d.GraphShadowColour).end();
    r.num(d.TickDisplay).end();
    r.num(m_options.quickQuestion ? 0 : d.TickColour).end();
    finishAndVoteBox();
    layoutToPlotting();
    r.num(d.SequenceIterations).end();
    autostart();
    r.num(d.GrowSpeed).end();
    sequenceLine();
    r.str(d.SequenceText).end();
    reservedAndShadow();
}

// Carries much the same settings as the standard block but in another order, so the two can't be
// merged. The shadow flag goes out twice, once before the layout group and once at the end.
void Writer::textBlock()
{
    r.num(d.TextSetCount).end();
    // Writes exactly TextSetCount times AnswerCount records, whatever the position lists hold: 2
    // sets of 3 answers give 6. A missing set or position is written as 0, 0, because a skipped
    // record would shift everything after it.
    for (int j = 0; j < d.TextSetCount; ++j) {
        for (int i = 0; i < d.AnswerCount; ++i) {
            const bool present = j < d.TextPositions.size() && i < d.TextPositions.at(j).size();
            const std::array<double, 2> at = present ? d.TextPositions.at(j).at(i) : std::array<double, 2>{};
            r.dbl(at[0]).dbl(at[1]).end();
        }
    }
    r.num(d.TextOption1).num(d.TextOption2).num(d.GraphFontColour).end();
    fontLine();
    r.num(d.CountdownSeconds).end();
    r.num(d.GraphShadowColour).end();
    r.str(d.CorrectAnswers).end();
    r.num(d.TickDisplay).end();
    r.num(m_options.quickQuestion ? 0 : d.TickColour).end();
    finishAndVoteBox();
    r.boolean(d.TextShadow).end();
    layoutToPlotting();
    r.num(d.SequenceIterations).end();
    autostart();
    sequenceLine();
    r.str(d.SequenceText).end();
    reservedAndShadow();
}

// The item count comes first and is followed by that many box records. An item without a stored
// box still gets one, filled from a default ChartBox, so count and records stay in step.
void Writer::rateBlock()
{
    r.num(d.RateItemCount).end();
    for (int k = 0; k < d.RateItemCount; ++k) {
        const ChartBox box = d.RateBoxes.value(k);
        r.single(box.Left).single(box.Top).single(box.Width).single(box.Height).end();
    }
    r.num(d.RateParameter).end();
    r.num(d.RateBarColour).end();
    fontLine();
    r.num(d.GraphFontColour).end();
    r.num(d.CountdownSeconds).end();
    r.num(d.GraphShadowColour).end();
    finishAndVoteBox();
    layoutToPlotting();
    r.num(d.RateDisplay).end();
    r.num(d.RateHighlightColour).end();
    r.num(d.RateHighlight).end();
    r.num(d.RateMarkerColour).end();
    r.num(d.RateMarkerChar).end();
    autostart();
    reservedAndShadow();
}

// Some records here depend on the vote type or kind and are left out entirely when they don't
// apply, so the position of the later ones varies. The labelled records start at the question
// weightings.
void Writer::versionTwoTail()
{
    const qint16 type = d.VoteType;
    if (type == 0 || type == 1 || type == 13 || type == 14) {
        r.num(d.PieZoom).end();
        r.boolean(d.PieFocus).end();
    }
    r.boolean(d.ShowOptionLabels).end();
    if (d.VoteKind == vote_kind::Sequence) {
        r.boolean(d.UseSeriesWeightings).end();
        if (d.UseSeriesWeightings) {
            // Bounded by both the iteration count and the size of the array, so no index runs past
            // the stored weightings.
            for (int i = 0; i < d.SequenceIterations && i < int(d.SeriesWeightings.size()); ++i)
                r.dbl(d.SeriesWeightings[size_t(i)]).end();
        }
    }
    if (d.VoteKind == vote_kind::CountDown)
        r.boolean(d.ManualStartTimer).end();

    // Scores 0 .. AnswerCount + StartFrom - 1, at most 0 .. 11, each followed by a comma.
    QString weights;
    // With 4 answers and StartFrom 1 the loop runs from 0 to 4 and gives five scores; with
    // StartFrom 0 it gives four. The scores are joined into one string and written as a single
    // field.
    for (int i = 0; i <= d.AnswerCount + d.StartFrom - 1 && i <= 11; ++i)
        weights += tallix::doubleText(d.WeightedScores[size_t(i)]) + QLatin1Char(',');
    r.str(QStringLiteral("QUESTION WEIGHTINGS")).str(weights).end();
    r.str(QStringLiteral("ORBITKEY DISPLAY")).num(d.KeypadDisplay).end();
    // A negative count is treated as 0, so the number written in the HISTORIC record matches the
    // number of source records at the end of this method.
    const qint16 count = qMax<qint16>(d.HistoricCount, 0);
    const HistoricSettings &h = d.Historic;
    r.str(QStringLiteral("HISTORIC")).num(count).end();
    r.str(QStringLiteral("STACKING OPTION")).num(h.StackingOption).end();
    r.str(QStringLiteral("LIVE VOTES COLOUR")).num(h.LiveVotesColour).end();
    const LegendSettings &l = h.Legend;
    r.str(QStringLiteral("LEGEND SETTINGS"))
        .num(l.Alignment)
        .boolean(l.Outline)
        .str(l.FontName)
        .num(l.FontSize)
        .boolean(l.Bold)
        .boolean(l.Italic)
        .num(l.FontColour)
        .boolean(l.Underline)
        .boolean(l.Strikethrough)
        .end();
    // The source records come after the stacking, colour and legend records, not directly after
    // their count. An index without a stored source yields a default one, which keeps the promised
    // number of records.
    for (qint16 s = 0; s < count; ++s) {
        const HistoricSource source = h.Sources.value(s);
        r.str(source.SourceFile)
            .str(source.VoteName)
            .str(source.Date)
            .str(source.Time)
            .str(source.Label)
            .num(source.Colour)
            .end();
    }
}

void Writer::winnersAndKeyedLines()
{
    r.str(QStringLiteral("ABSTAIN")).boolean(d.AbstainAllowed).end();
    if (d.VoteKind == vote_kind::Sequence) {
        if (d.PreviousWinnersEnabled) {
            // The line is raw: a name holding a comma (or a line end) would split it, so it is
            // left out.
            QStringList names;
            // Starts at 1, so entry 0 is not written.
            for (qsizetype i = 1; i < d.PreviousWinnerFiles.size(); ++i) {
                const QString &name = d.PreviousWinnerFiles.at(i);
                if (!name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('\r'))
                    && !name.contains(QLatin1Char('\n')))
                    names << name;
            }
            // The count is taken from the filtered list, so it equals the number of names that
            // follow in the same record. With four entries of which the one at index 2 holds a
            // comma, the count is 2 and the names are those at 1 and 3. Any mode other than 0 is
            // written as 1.
            r.raw(QStringLiteral("#TRUE#"))
                .raw(tallix::singleText(d.PreviousWinnerCount))
                .num(d.PreviousWinnersMode == 0 ? 0 : 1)
                .num(names.size());
            for (const QString &name : std::as_const(names))
                r.raw(name);
            r.num(d.SeriesHighlightMode)
                .num(d.SeriesHighlightColour)
                .raw(QStringLiteral("ChainpollInformation"))
                .end();
        } else {
            r.raw(QStringLiteral("#FALSE#, 1")).end();
        }
    }

    const ChartOptions &o = d.Options;
    r.str(QStringLiteral("MDBits")).num(o.BarsPerPage).num(o.SortOrder).end();
    r.str(QStringLiteral("InvertScale")).boolean(o.InvertScale).end();
    r.str(QStringLiteral("Gradient"))
        .boolean(o.GradientOn)
        .num(o.GradientColour)
        .num(o.GradientDirection)
        .end();
    r.str(QStringLiteral("GraphOutline")).boolean(o.OutlineOn).num(o.OutlineColour).end();
    r.str(QStringLiteral("PPTColourScheme")).boolean(o.UsePowerPointColours).end();
    r.str(QStringLiteral("CorrectAnswerStyle")).num(o.CorrectAnswerStyle).end();
    r.str(QStringLiteral("FillStyle")).num(o.FillStyle).end();
    // The votes-cast box, only where it differs from the standard box without a text of its own.
    if (d.VotesCastStyle != 1)
        r.str(QStringLiteral("VotesCastStyle")).num(d.VotesCastStyle).end();
    // The style fields go out only together with a text. Here top comes before left, the reverse
    // of the order in finishAndVoteBox().
    if (!d.VoteBoxText.isEmpty()) {
        r.str(QStringLiteral("VoteBoxText"))
            .str(d.VoteBoxTextFont)
            .boolean(d.VoteBoxTextBold)
            .boolean(d.VoteBoxTextItalic)
            .num(d.VoteBoxTextSize)
            .boolean(d.VoteBoxTextUnderline)
            .boolean(d.VoteBoxTextStrikethrough)
            .dbl(d.VoteBoxTextTop)
            .dbl(d.VoteBoxTextLeft)
            .str(d.VoteBoxText)
            .end();
    }
    // One record of varying length: the keyword, then one field per spacing. An empty list writes
    // no record at all, not a bare keyword.
    if (!o.BarSpacing.isEmpty()) {
        r.raw(QStringLiteral("BarSpacing"));
        for (double spacing : o.BarSpacing)
            r.dbl(spacing);
        r.end();
    }
    if (!o.BarDepth.isEmpty()) {
        r.raw(QStringLiteral("BarDepth"));
        for (qint16 depth : o.BarDepth)
            r.num(depth);
        r.end();
    }
    // Each position has a record of its own, with its index in the label, counted from 0:
    // "ChartPosition:0", "ChartPosition:1" and so on.
    for (qsizetype n = 0; n < o.ChartPositions.size(); ++n) {
        const ChartPosition &p = o.ChartPositions.at(n);
        r.str(QStringLiteral("ChartPosition:%1").arg(n))
            .num(p.MarginBottom)
            .num(p.MarginLeft)
            .num(p.MarginRight)
            .num(p.MarginTop)
            .single(p.Left)
            .single(p.Top)
            .end();
    }
}

// Puts the whole file together. The header carries the answer count and the vote type and kind,
// the values that decide which block and which optional records follow.
QString Writer::text()
{
    r.str(m_options.version)
        .num(d.AnswerCount)
        .num(d.VoteType)
        .single(d.ChartLeft)
        .single(d.ChartTop)
        .single(d.ChartWidth)
        .single(d.ChartHeight)
        .num(d.VoteKind)
        .num(d.MarksStyle)
        .end();
    const qint16 type = d.VoteType;
    if (type == vote_type::Text)
        textBlock();
    else if (type == vote_type::Rate)
        rateBlock();
    else
        standardBlock();
    // Comes before the sound file and is written for every version, unlike the manual start flag,
    // which belongs to the version 2 tail.
    if (d.VoteKind == vote_kind::CountDown)
        r.dbl(d.ManualClose).end();
    r.str(d.SoundFile).end();
    r.boolean(d.ShowGraphs).end();
    if (m_versionTwo) {
        versionTwoTail();
        winnersAndKeyedLines();
    }
    return r.text();
}

}  // namespace

// On refusal the result has ok false, an empty text and a message. The checks run before the
// Writer exists because its loops index fixed slots by answer number and rely on the limit of 12.
TlxText VoteDefinitionText(const VoteDefinition &def, const TlxWriteOptions &options)
{
    // No program runs vote type 8, and the format has no block for it that a reader would take
    // back: a tail without a header is never written.
    if (def.VoteType == vote_type::Positions)
        return {false, QString(), QStringLiteral("This question type cannot be saved.")};
    if (def.VoteType < 0 || def.VoteType > 14)
        return {false, QString(), QStringLiteral("Unrecognised vote type: ") + QString::number(def.VoteType)};
    if (def.AnswerCount < 0 || def.AnswerCount > 12)
        return {false, QString(), QStringLiteral("A vote has 0 to 12 answers.")};
    return {true, Writer(def, options).text(), QString()};
}

// The full text is built before the path is touched, so a refused definition leaves an existing
// file as it was.
FileResult WriteVoteDefinition(const QString &path, const VoteDefinition &def, const TlxWriteOptions &options)
{
    const TlxText text = VoteDefinitionText(def, options);
    if (!text.ok)
        return FileResult::failure(text.error);
    return tallix::writeWholeFile(path, text.text);
}

}  // namespace tallix::formats
