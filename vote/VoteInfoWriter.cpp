/*
 * Turns a vote definition into file text one record at a time, then saves the finished text in a
 * single step. VoteInfoText writes the header record, picks one of three bodies by vote type, adds
 * the records common to the types and, from version 2 on, a long tail. The helpers all append to
 * one RecordText, so the order of calls is the order in the file. Many records carry no label and
 * are known only by their position, so a record moved, added or dropped here needs the same change
 * in the loader.
 */
#include "vote/VoteInfoWriter.h"

#include "common/Records.h"
#include "common/Val.h"
#include "vote/VoteDefinition.h"

#include <QStringList>

namespace tallix::vote {

namespace {

// The records of the file, built one at a time.
class RecordText
{
public:
    // Each adder returns the builder, so a record reads as one chain of calls. The fields stay
    // pending in m_record until end() moves them into the text.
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
    RecordText &variant(const QVariant &v)
    {
        if (v.typeId() == QMetaType::Bool)
            return boolean(v.toBool());
        if (v.typeId() == QMetaType::QString)
            return str(v.toString());
        return dbl(v.toDouble());
    }
    RecordText &plain(const QString &s)
    {
        m_record.addRaw(s);
        return *this;
    }
    // Ends the record.
    void end()
    {
        m_text += m_record.record();
        // Emptied here because the same writer builds the next record, which would otherwise begin
        // with these fields again.
        m_record.clear();
    }
    QString text() const { return m_text; }

private:
    tallix::RecordWriter m_record;
    QString m_text;
};

// Used by all three bodies. The record has four fields below version 2 and six from version 2 on,
// so the flag must match the version in the header record.
void fontRecord(RecordText &r, const VoteDefinition &def, bool versionTwo)
{
    r.str(def.FontName).variant(def.FontBold).boolean(def.FontItalic).num(def.FontSize);
    if (versionTwo)
        r.boolean(def.FontUnderline).boolean(def.FontStrikeThrough);
    r.end();
}

void finishAndVoteBox(RecordText &r, const VoteDefinition &def)
{
    r.str(def.ExtraText).end();
    r.num(def.OnFinish).end();
    r.single(def.VoteBoxLeft).end();
    r.single(def.VoteBoxTop).end();
}

// Kept apart from finishAndVoteBox because textBody writes a TextShadow record between the two
// groups.
void layoutToPlotting(RecordText &r, const VoteDefinition &def)
{
    r.num(def.LayoutTemplate).end();
    r.num(def.StartFrom).end();
    r.num(def.TrapMouse).end();
    r.num(def.GraphPlotting).end();
}

void seriesInfo(RecordText &r, const VoteDefinition &def)
{
    r.num(def.SequenceDisplay)
        .boolean(def.SeriesExclusive)
        .boolean(def.SeriesRequireAll)
        .num(def.SeriesHighlightMode)
        .num(def.SeriesHighlightColour)
        .str(QStringLiteral("ChainpollInfo"))
        .end();
}

// The flag travels inside a string field, not as a Boolean field.
void autostart(RecordText &r, const VoteDefinition &def)
{
    r.str(def.AutoStart ? QStringLiteral("autostart=True") : QStringLiteral("autostart=False")).end();
}

void standardBody(RecordText &r, const VoteDefinition &def, bool versionTwo)
{
    // One record per answer, bounded by the colour table as well so that a short table is not read
    // past its end.
    for (int i = 0; i < def.AnswerCount && i < int(def.AnswerColours.size()); ++i)
        r.num(def.AnswerColours[i]).end();
    r.num(def.Elevation).end();
    r.num(0).end();
    r.num(5).end();
    r.str(def.CorrectAnswers).end();
    r.num(def.CountDown).end();
    // One record of two zeros for each answer: three answers give three such records before the
    // font colour.
    for (int i = 0; i < def.AnswerCount; ++i)
        r.num(0).num(0).end();
    r.variant(def.FontColour).end();
    fontRecord(r, def, versionTwo);
    r.num(def.ShadowColour).end();
    r.num(def.ShowTick).end();
    r.num(def.TickColour).end();
    finishAndVoteBox(r, def);
    layoutToPlotting(r, def);
    r.num(def.Iterations).end();
    autostart(r, def);
    r.num(def.GrowSpeed).end();
    seriesInfo(r, def);
    r.str(def.SequenceText).end();
    r.num(0).num(0).end();
    r.boolean(def.TextShadow).end();
}

void textBody(RecordText &r, const VoteDefinition &def, bool versionTwo)
{
    r.num(def.SubVoteCount).end();
    // Writes SubVoteCount times AnswerCount position records, the answers of one sub-vote
    // together: 2 sub-votes with 3 answers give 6. A position absent from the table is written as
    // 0 and 0, which keeps the number of records in step with the count written before them.
    for (int j = 0; j < def.SubVoteCount; ++j) {
        for (int i = 0; i < def.AnswerCount; ++i) {
            const bool present = j < def.TextPositions.size() && i < def.TextPositions.at(j).size();
            const std::array<double, 2> at
                = present ? def.TextPositions.at(j).at(i) : std::array<double, 2>{};
            r.dbl(at[0]).dbl(at[1]).end();
        }
    }
    r.num(def.TextValueA).num(def.TextValueB).variant(def.FontColour).end();
    fontRecord(r, def, versionTwo);
    r.num(def.CountDown).end();
    r.num(def.ShadowColour).end();
    r.str(def.CorrectAnswers).end();
    r.num(def.ShowTick).end();
    r.num(def.TickColour).end();
    finishAndVoteBox(r, def);
    // TextShadow appears twice in this body, here and as its last record. Both belong to the
    // record order.
    r.boolean(def.TextShadow).end();
    layoutToPlotting(r, def);
    r.num(def.Iterations).end();
    autostart(r, def);
    seriesInfo(r, def);
    r.str(def.SequenceText).end();
    r.num(0).num(0).end();
    r.boolean(def.TextShadow).end();
}

void rankBody(RecordText &r, const VoteDefinition &def, bool versionTwo)
{
    r.num(def.RankItemCount).end();
    // The count above promises this many boxes, so an item without a stored box still gets a
    // record, filled from a default ChartBox.
    for (int k = 0; k < def.RankItemCount; ++k) {
        const ChartBox box = k < def.RankItemBoxes.size() ? def.RankItemBoxes.at(k) : ChartBox{};
        r.single(box.Left).single(box.Top).single(box.Width).single(box.Height).end();
    }
    r.num(0).end();
    r.num(def.RankColour).end();
    fontRecord(r, def, versionTwo);
    r.num(def.RankFontColour).end();
    r.num(def.CountDown).end();
    r.num(def.ShadowColour).end();
    finishAndVoteBox(r, def);
    layoutToPlotting(r, def);
    r.num(def.RankOptions).end();
    r.num(def.HighlightRankColour).end();
    r.num(def.HighlightRank).end();
    r.num(def.RankMarkerColour).end();
    r.num(def.RankMarkerChar).end();
    autostart(r, def);
    r.num(0).num(0).end();
    r.boolean(def.TextShadow).end();
}

void versionTwoTail(RecordText &r, const VoteDefinition &def)
{
    const qint16 type = def.VoteType;
    // These two records exist for four vote types only. What follows is found by position, so a
    // reader has to apply the same test on the type.
    if (type == 0 || type == 1 || type == 13 || type == 14) {
        r.num(def.ArrowLength).end();
        r.boolean(def.PieFocus).end();
    }
    r.boolean(def.ShowOptionLabels).end();
    if (def.VoteKind == 2) {
        r.boolean(def.UseIterationWeights).end();
        // The flag record tells whether weights follow. Up to Iterations weights are written, one
        // per record, fewer if the table is shorter.
        if (def.UseIterationWeights) {
            for (int i = 0; i < def.Iterations && i < int(def.IterationWeights.size()); ++i)
                r.dbl(def.IterationWeights[i]).end();
        }
    }
    if (def.VoteKind == 1)
        r.boolean(def.ManualStartTimer).end();

    QString weights;
    // The last table entry is never written, and an empty table gives -1, so the loop does not run
    // and the text stays empty. With 4 answers, StartFrom 1 and 10 entries the limit is min(5, 9),
    // which writes entries 0 to 4.
    const int values = qMin(def.AnswerCount + def.StartFrom, int(def.QuestionWeights.size()) - 1);
    for (int i = 0; i < values; ++i)
        weights += tallix::doubleText(def.QuestionWeights[i]) + QLatin1Char(',');
    // The label and the weights are two separate records, unlike the labelled settings below. The
    // weights form one string in which each number, the last included, is followed by a comma.
    r.str(QStringLiteral("QUESTION WEIGHTINGS")).end();
    r.str(weights).end();
    r.str(QStringLiteral("ORBITKEY DISPLAY")).num(def.KeypadDisplay).end();
    // value(0) yields a default when nothing is stored, so a definition without history still
    // writes its labelled records, with a count of 0.
    const qint16 count = def.HistoricCounts.value(0);
    const ZazudeVoteEntry entry = def.VoteEntries.value(0);
    r.str(QStringLiteral("HISTORIC")).num(count).end();
    r.str(QStringLiteral("STACKING OPTION")).num(entry.StackingOption).end();
    r.str(QStringLiteral("LIVE VOTES COLOUR")).num(entry.LiveVotesColour).end();
    const LegendSettings &l = entry.Legend;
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
    // Follows the count written under HISTORIC, not the size of the source list; a missing source
    // becomes a record of default fields.
    for (qint16 s = 0; s < count; ++s) {
        const HistoricSource h = entry.HistoricSources.value(s);
        r.str(h.ResultsFile).str(h.VoteFile).str(h.Date).str(h.Time).str(h.MeetingName).num(h.Colour).end();
    }
    r.str(QStringLiteral("ABSTAIN")).boolean(def.AbstainAsZero).end();

    // Entry 0 of the list is skipped, so the count is one less than its size and is held at 0 for
    // an empty list. Three entries give a count of 2, followed by entries 1 and 2 in the same
    // record.
    const qsizetype files = qMax<qsizetype>(def.PreviousWinnerFiles.size() - 1, 0);
    r.boolean(def.PreviousWinners).single(def.WinnerCount).num(def.PreviousWinnersMode).num(files);
    for (qsizetype i = 1; i <= files; ++i)
        r.plain(def.PreviousWinnerFiles.at(i));
    r.end();

    const ChartOptions &o = def.Options;
    r.str(QStringLiteral("MDBits")).num(o.BarsPerPage).num(o.SortOrder).end();
    r.str(QStringLiteral("InvertScale")).boolean(o.InvertScale).end();
    r.str(QStringLiteral("Gradient"))
        .boolean(o.Gradient)
        .num(o.GradientColour)
        .num(o.GradientDirection)
        .end();
    r.str(QStringLiteral("GraphOutline")).boolean(o.GraphOutline).num(o.GraphOutlineColour).end();
    r.str(QStringLiteral("PPTColourScheme")).boolean(o.PPTColourScheme).end();
    r.str(QStringLiteral("CorrectAnswerStyle")).num(o.CorrectAnswerStyle).end();
    r.str(QStringLiteral("FillStyle")).num(o.FillStyle).end();
    // The votes-cast box, only where it differs from the standard box without a text of its own.
    if (def.VotesCastStyle != 1)
        r.str(QStringLiteral("VotesCastStyle")).num(def.VotesCastStyle).end();
    if (!def.VoteBoxText.isEmpty()) {
        r.str(QStringLiteral("VoteBoxText"))
            .str(def.VoteBoxTextFont)
            .boolean(def.VoteBoxTextBold)
            .boolean(def.VoteBoxTextItalic)
            .num(def.VoteBoxTextSize)
            .boolean(def.VoteBoxTextUnderline)
            .boolean(def.VoteBoxTextStrikethrough)
            .dbl(def.VoteBoxTextTop)
            .dbl(def.VoteBoxTextLeft)
            .str(def.VoteBoxText)
            .end();
    }
    // The labels BarSpacing and BarDepth are added with plain(), not str() like the labels before
    // them, and the whole table follows in the same record.
    r.plain(QStringLiteral("BarSpacing"));
    for (double spacing : o.BarSpacing)
        r.dbl(spacing);
    r.end();
    r.plain(QStringLiteral("BarDepth"));
    for (qint16 depth : o.BarDepth)
        r.num(depth);
    r.end();
    for (qsizetype n = 0; n < o.ChartPositions.size(); ++n) {
        const ChartPositionEntry &p = o.ChartPositions.at(n);
        // An entry with all six values at 0 is left out. The label keeps the index in the list, so
        // if only entry 2 is set, the single record is labelled ChartPosition:2.
        if (p.MarginBottom == 0 && p.MarginLeft == 0 && p.MarginRight == 0 && p.MarginTop == 0 && p.Left == 0
            && p.Top == 0)
            continue;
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

}  // namespace

QString VoteInfoText(const VoteDefinition &def, const QString &version)
{
    // Decided once from the number in the version text and handed to the bodies, so that the font
    // record and the tail agree with the version written first.
    const bool versionTwo = tallix::val(version) >= 2;
    RecordText r;
    const ChartBox box = def.ChartBoxes.value(0);
    r.str(version)
        .num(def.AnswerCount)
        .num(def.VoteType)
        .single(box.Left)
        .single(box.Top)
        .single(box.Width)
        .single(box.Height)
        .num(def.VoteKind)
        .num(def.MarksStyle)
        .end();
    const qint16 type = def.VoteType;
    // Types outside these branches, 8 among them, get no body: the common records follow the
    // header directly.
    if ((type >= 0 && type <= 5) || (type >= 9 && type <= 14))
        standardBody(r, def, versionTwo);
    else if (type == 6)
        textBody(r, def, versionTwo);
    else if (type == 7)
        rankBody(r, def, versionTwo);
    // Only a count-down vote has this record, so VoteKind from the header must be known before the
    // file can be read on from here.
    if (def.VoteKind == 1)
        r.num(def.ManualClose).end();
    r.str(def.SoundFile).end();
    r.boolean(def.ShowGraph).end();
    if (versionTwo)
        versionTwoTail(r, def);
    return r.text();
}

tallix::FileResult WriteVoteInfo(const QString &path, const VoteDefinition &def, const QString &version)
{
    // The complete text exists in memory before the file is touched.
    return tallix::writeWholeFile(path, VoteInfoText(def, version));
}

}  // namespace tallix::vote
