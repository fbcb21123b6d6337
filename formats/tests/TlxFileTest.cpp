// The vote definition file: written, read back by the vote runner's and the set-up editor's
// rules, and written again.
#include "formats/TlxFile.h"
#include "common/Files.h"
#include "formats/VoteDefinition.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::formats {
namespace {

// Every field of the model, compared one by one so that a failure names the field.
void expectSameDefinition(const VoteDefinition &a, const VoteDefinition &b, const std::string &where)
{
    // Adds the caller's label to each failure below, which tells the editor's, the runner's and
    // the reshow's comparisons apart.
    SCOPED_TRACE(where);
// EXPECT rather than ASSERT, so one run lists all the fields that differ and not just the first.
#define SAME(field) EXPECT_EQ(a.field, b.field) << #field
    SAME(AnswerCount);
    SAME(VoteType);
    SAME(ChartWidth);
    SAME(ChartHeight);
    SAME(ChartLeft);
    SAME(ChartTop);
    SAME(VoteKind);
    SAME(MarksStyle);
    // Whole tables are compared, so slots that the file does not hold must still have the value
    // they had before the read.
    SAME(AnswerColours);
    SAME(ChartColours);
    SAME(PieElevation);
    SAME(CorrectAnswers);
    SAME(CountdownSeconds);
    SAME(GraphFontName);
    SAME(GraphFontBold);
    SAME(GraphFontItalic);
    SAME(GraphFontSize);
    SAME(GraphFontUnderline);
    SAME(GraphFontStrikethru);
    SAME(GraphFontColour);
    SAME(GraphShadowColour);
    SAME(TickDisplay);
    SAME(TickColour);
    SAME(PictureFile);
    SAME(OnFinish);
    SAME(VoteBoxLeft);
    SAME(VoteBoxTop);
    SAME(LayoutTemplate);
    SAME(StartFrom);
    SAME(TrapMouse);
    SAME(GraphPlotting);
    SAME(SequenceIterations);
    SAME(AutoStart);
    SAME(GrowSpeed);
    SAME(SequenceDisplay);
    SAME(SeriesExclusive);
    SAME(SeriesRequireAll);
    SAME(SeriesHighlightMode);
    SAME(SeriesHighlightColour);
    SAME(SequenceText);
    SAME(TextShadow);
    SAME(ManualClose);
    SAME(SoundFile);
    SAME(ShowGraphs);
    SAME(PieZoom);
    SAME(PieFocus);
    SAME(ShowOptionLabels);
    SAME(UseSeriesWeightings);
    SAME(SeriesWeightings);
    SAME(ManualStartTimer);
    SAME(WeightedScores);
    SAME(KeypadDisplay);
    SAME(HistoricCount);
    SAME(Historic.StackingOption);
    SAME(Historic.LiveVotesColour);
    SAME(Historic.Legend.Alignment);
    SAME(Historic.Legend.Outline);
    SAME(Historic.Legend.FontName);
    SAME(Historic.Legend.FontSize);
    SAME(Historic.Legend.Bold);
    SAME(Historic.Legend.Italic);
    SAME(Historic.Legend.FontColour);
    SAME(Historic.Legend.Underline);
    SAME(Historic.Legend.Strikethrough);
    SAME(AbstainAllowed);
    SAME(PreviousWinnersEnabled);
    SAME(PreviousWinnerCount);
    SAME(PreviousWinnersMode);
    SAME(PreviousWinnerFiles);
    SAME(RateItemCount);
    SAME(RateParameter);
    SAME(RateBarColour);
    SAME(RateDisplay);
    SAME(RateHighlight);
    SAME(RateHighlightColour);
    SAME(RateMarkerColour);
    SAME(RateMarkerChar);
    SAME(TextSetCount);
    // Compares the shape as well as the numbers: the reader has to build the same spare row and
    // column that sample() makes.
    SAME(TextPositions);
    SAME(TextOption1);
    SAME(TextOption2);
    SAME(PositionPairs);
    SAME(Options.BarsPerPage);
    SAME(Options.SortOrder);
    SAME(Options.InvertScale);
    SAME(Options.GradientOn);
    SAME(Options.GradientColour);
    SAME(Options.GradientDirection);
    SAME(Options.OutlineOn);
    SAME(Options.OutlineColour);
    SAME(Options.UsePowerPointColours);
    SAME(Options.CorrectAnswerStyle);
    SAME(Options.FillStyle);
    SAME(Options.BarSpacing);
    SAME(Options.BarDepth);
    SAME(VoteBoxText);
    SAME(VoteBoxTextFont);
    SAME(VoteBoxTextBold);
    SAME(VoteBoxTextItalic);
    SAME(VoteBoxTextSize);
    SAME(VoteBoxTextUnderline);
    SAME(VoteBoxTextStrikethrough);
    SAME(VoteBoxTextTop);
    SAME(VoteBoxTextLeft);
    SAME(VotesCastStyle);
#undef SAME
    // An ASSERT, because the loop indexes both lists by the size of the first. It leaves only this
    // function; the calling test goes on.
    ASSERT_EQ(a.Historic.Sources.size(), b.Historic.Sources.size());
    for (qsizetype i = 0; i < a.Historic.Sources.size(); ++i) {
        const HistoricSource &x = a.Historic.Sources.at(i);
        const HistoricSource &y = b.Historic.Sources.at(i);
        EXPECT_TRUE(x.SourceFile == y.SourceFile && x.VoteName == y.VoteName && x.Date == y.Date
            && x.Time == y.Time && x.Label == y.Label && x.Colour == y.Colour)
            << "historic source " << i;
    }
    ASSERT_EQ(a.RateBoxes.size(), b.RateBoxes.size());
    for (qsizetype i = 0; i < a.RateBoxes.size(); ++i) {
        const ChartBox &x = a.RateBoxes.at(i);
        const ChartBox &y = b.RateBoxes.at(i);
        // The floats are compared exactly, so a value such as 0.1f must be written with enough
        // digits to give the same float when read.
        EXPECT_TRUE(x.Left == y.Left && x.Top == y.Top && x.Width == y.Width && x.Height == y.Height)
            << "rate box " << i;
    }
    ASSERT_EQ(a.Options.ChartPositions.size(), b.Options.ChartPositions.size());
    for (qsizetype i = 0; i < a.Options.ChartPositions.size(); ++i) {
        const ChartPosition &x = a.Options.ChartPositions.at(i);
        const ChartPosition &y = b.Options.ChartPositions.at(i);
        EXPECT_TRUE(x.MarginBottom == y.MarginBottom && x.MarginLeft == y.MarginLeft
            && x.MarginRight == y.MarginRight && x.MarginTop == y.MarginTop && x.Left == y.Left
            && x.Top == y.Top)
            << "chart position " << i;
    }
}

// What every program's definition holds before it reads a file: the palette and the editor's
// tick colour.
VoteDefinition baseDefinition()
{
    VoteDefinition d;
    d.ChartColours = DefaultPalette();
    // Both colour tables start equal, and sample() changes them together, so a slot without a
    // colour row in the file keeps its palette colour in both.
    d.AnswerColours = d.ChartColours;
    d.TickColour = 65535;
    return d;
}

// One round trip to run. The tests that call sample() directly leave the name empty, as only the
// suite uses it.
struct Case
{
    // Becomes part of the test's name, so within the suite it must be unique and hold only
    // letters, digits and underscores.
    std::string name;
    qint16 type;
    qint16 kind;
    qint16 answers;
    qint16 startFrom;
};

// A definition of that type and kind with every field its file holds set apart from the base.
VoteDefinition sample(const Case &c)
{
    // The tests read into a fresh base definition and expect this one back. A field set here for a
    // type or kind whose file does not hold it would therefore fail the comparison, which is why
    // many settings below stand under conditions.
    VoteDefinition d = baseDefinition();
    d.AnswerCount = c.answers;
    d.VoteType = c.type;
    d.VoteKind = c.kind;
    d.StartFrom = c.startFrom;
    d.ChartLeft = 0.08f;
    d.ChartTop = 0.61f;
    d.ChartWidth = 0.86f;
    d.ChartHeight = 0.35f;
    d.MarksStyle = 2;
    const bool colourRows = c.type != vote_type::Text && c.type != vote_type::Rate;
    // Stops at 11 rows because a twelfth colour is not read back into a slot of its own. Each slot
    // gets a different colour, 0x010203 for the first and 0x020406 for the second, so that swapped
    // rows show.
    for (int i = 0; colourRows && i < qMin<int>(c.answers, 11); ++i)
        d.AnswerColours[size_t(i)] = d.ChartColours[size_t(i)] = 0x010203 * (i + 1);
    const bool standard = colourRows;
    const bool rate = c.type == vote_type::Rate;
    // The flat pie and the donut, types 0 and 13, must use 270 to come back unchanged; the writer
    // puts 270 for a flat pie whatever the field holds. The others take a value of their own.
    if (standard)
        d.PieElevation = (c.type == 0 || c.type == 13) ? 270 : 285;
    // A rate vote's file has none of these, so they stay at the base values, such as 65535 for the
    // tick colour.
    if (!rate) {
        d.CorrectAnswers = QStringLiteral("13x");
        d.TickDisplay = 2;
        d.TickColour = 0x00FF00;
        d.SequenceIterations = 3;
        d.SequenceDisplay = 2;
        d.SeriesExclusive = true;
        d.SeriesRequireAll = true;
        d.SeriesHighlightMode = 1;
        d.SeriesHighlightColour = 12632256;
        // The comma must survive inside a quoted field without splitting it.
        d.SequenceText = QStringLiteral("Round, one");
    }
    if (standard)
        d.GrowSpeed = 3;
    d.CountdownSeconds = 45;
    d.GraphFontName = QStringLiteral("Liberation Sans");
    d.GraphFontBold = true;
    d.GraphFontItalic = true;
    d.GraphFontSize = 18;
    d.GraphFontUnderline = true;
    d.GraphFontStrikethru = true;
    d.GraphFontColour = 0x112233;
    d.GraphShadowColour = 0x445566;
    // Backslashes, a space and inner quote marks in one path, to test how quoted text is written
    // and read.
    d.PictureFile = QStringLiteral("C:\\pics\\a \"b\".png");
    d.OnFinish = 1;
    d.VoteBoxLeft = 0.125f;
    d.VoteBoxTop = 0.75f;
    d.LayoutTemplate = 2;
    d.TrapMouse = 1;
    d.GraphPlotting = 1;
    d.AutoStart = true;
    d.TextShadow = true;
    // Only a count-down file holds these two.
    if (c.kind == vote_kind::CountDown) {
        d.ManualClose = 1;
        d.ManualStartTimer = true;
    }
    d.SoundFile = QStringLiteral("/sounds/drum roll.wav");
    d.ShowGraphs = true;
    // Zoom and focus belong to the round charts: pie, 3D pie, donut and 3D donut.
    if (c.type == 0 || c.type == 1 || c.type == 13 || c.type == 14) {
        d.PieZoom = 45;
        d.PieFocus = true;
    }
    d.ShowOptionLabels = false;
    // Series weightings and previous winners are held for sequences only. A rate sequence has the
    // weighting switch but no weights, and the three weights match the three iterations set above.
    if (c.kind == vote_kind::Sequence) {
        d.UseSeriesWeightings = true;
        if (!rate) {
            d.SeriesWeightings[0] = 1.5;
            d.SeriesWeightings[1] = 2;
            d.SeriesWeightings[2] = 0.25;
        }
        d.PreviousWinnersEnabled = true;
        d.PreviousWinnerCount = 2;
        d.PreviousWinnersMode = 1;
        // Slot 0 is unused, so this is a list of two names; the space in the second must come back
        // as it is.
        d.PreviousWinnerFiles = {QString(), QStringLiteral("Q1.tlx"), QStringLiteral("q 2.tlx")};
    }
    // Scores run from 0 to the highest option number, capped at 11. Four answers from 1 fill 0 to
    // 4, and twelve from 0 fill 0 to 11, where i % 6 starts again at 0 from index 6.
    for (int i = 0; i <= c.answers + c.startFrom - 1 && i <= 11; ++i)
        d.WeightedScores[size_t(i)] = i % 6;
    d.KeypadDisplay = 1;
    d.HistoricCount = 2;
    // The two sources differ on purpose: one has no source file and a comma in its label, the
    // other names its own results file and has a negative colour.
    d.Historic.Sources = {HistoricSource{QString(),
                              QStringLiteral("q1.tlx"),
                              QStringLiteral("01/03/2026"),
                              QStringLiteral("09:00:00"),
                              QStringLiteral("Spring, morning"),
                              255},
        HistoricSource{QStringLiteral("/old/votes.rec"),
            QStringLiteral("q1.tlx"),
            QStringLiteral("02/03/2026"),
            QStringLiteral("10:00:00"),
            QStringLiteral("Summer"),
            -1}};
    d.Historic.StackingOption = 1;
    d.Historic.LiveVotesColour = 0x00FF00;
    // Bold and italic differ, and so do underline and strikethrough, so that reading either pair
    // in the wrong order is noticed.
    d.Historic.Legend
        = LegendSettings{2, true, QStringLiteral("Tahoma"), 11, true, false, 0x0000FF, true, false};
    d.AbstainAllowed = true;
    if (c.type == vote_type::Rate) {
        d.RateItemCount = 3;
        // Four boxes for three items: the list holds one more than RateItemCount, and the last
        // stays at its defaults.
        d.RateBoxes = {ChartBox{0.1f, 0.2f, 0.3f, 0.4f},
            ChartBox{0.5f, 0.25f, 0.125f, 0.0625f},
            ChartBox{0, 0.5f, 0.75f, 1},
            ChartBox{}};
        d.RateParameter = 60;
        d.RateBarColour = 0xABCDEF;
        d.RateDisplay = 1;
        d.RateHighlight = 1;
        d.RateHighlightColour = 0x123456;
        d.RateMarkerColour = 0x00FFFF;
        d.RateMarkerChar = 232;
    }
    if (c.type == vote_type::Text) {
        d.TextSetCount = 2;
        // One row and one column more than are used. With four answers this is 3 by 5, of which
        // the loops fill 2 by 4 and the rest stays zero.
        d.TextPositions = QList<QList<std::array<double, 2>>>(3, QList<std::array<double, 2>>(c.answers + 1));
        // Each pair is different and exact in binary, so it can be compared without a tolerance; j
        // = 1 and i = 2 give {0.25, 0.1875}.
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < c.answers; ++i)
                d.TextPositions[j][i] = {0.125 * (j + 1), 0.0625 * (i + 1)};
        d.TextOption1 = 90;
        d.TextOption2 = 7;
    }
    ChartOptions &o = d.Options;
    o.BarsPerPage = 5;
    o.SortOrder = 2;
    o.InvertScale = true;
    o.GradientOn = true;
    o.GradientColour = 0x0F0F0F;
    o.GradientDirection = 4;
    o.OutlineOn = true;
    o.OutlineColour = 0x00FF00;
    o.UsePowerPointColours = true;
    o.CorrectAnswerStyle = 1;
    o.FillStyle = 1;
    o.BarSpacing = {0.5, 1.5};
    o.BarDepth = {20, 40};
    // A default position between two set ones must come back at its own index, and slot 0 is
    // expected back as well.
    o.ChartPositions
        = {ChartPosition{1, 2, 3, 4, 0.5f, 0.25f}, ChartPosition{}, ChartPosition{5, 5, 5, 5, 0, 0.75f}};
    d.VotesCastStyle = 3;
    d.VoteBoxText = QStringLiteral("Votes, \"so far\"");
    d.VoteBoxTextFont = QStringLiteral("Tahoma");
    d.VoteBoxTextBold = true;
    d.VoteBoxTextSize = 20;
    d.VoteBoxTextTop = 0.25;
    d.VoteBoxTextLeft = 0.5;
    return d;
}

// Runs one test body for each Case. Each run has its own temporary folder, removed with the
// fixture, so the cases cannot see each other's files.
class TlxRoundTrip : public ::testing::TestWithParam<Case>
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_P(TlxRoundTrip, ReadBackByBothRulesAndWrittenAgainTheSame)
{
    const Case c = GetParam();
    const VoteDefinition original = sample(c);
    const QString file = path(QStringLiteral("q1.tlx"));
    ASSERT_TRUE(WriteVoteDefinition(file, original));
    const TextRead written = readWholeFile(file);
    ASSERT_TRUE(written.ok);
    EXPECT_TRUE(written.text.startsWith(QStringLiteral("\"3.5.9\",")));

    // Shared by the editor's and the runner's reads, and must still be empty after both.
    QStringList messages;
    const ShowMessage show = [&messages](const QString &m) {
        messages << m;
    };
    // Starts from the same base as sample(), so a field that the file does not hold matches the
    // original without being read.
    VoteDefinition editor = baseDefinition();
    ASSERT_TRUE(ReadVoteDefinition(file, editor, {TlxRules::Editor}, show));
    expectSameDefinition(editor, original, "editor");
    VoteDefinition runner = baseDefinition();
    // A vote without answers is written and edited, but not run.
    if (c.answers < 1) {
        // The refusal must also be silent, because the messages are checked for both readers
        // further down.
        EXPECT_FALSE(LoadVoteInfo(file, runner, show));
        // Lets the comparison and the second writing below run unchanged for this case.
        runner = editor;
    } else {
        ASSERT_TRUE(LoadVoteInfo(file, runner, show));
    }
    expectSameDefinition(runner, original, "runner");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // Equal text after a read and a write shows that neither reader drops or alters anything that
    // the writer puts in the file.
    for (const VoteDefinition *read : {&editor, &runner}) {
        const TlxText again = VoteDefinitionText(*read);
        ASSERT_TRUE(again.ok);
        EXPECT_EQ(again.text, written.text);
    }

    // The reshow reads the same fields and drops the vote box, layout choice, text options,
    // count-down display, sound file and show-chart switch; a twelfth answer colour stops it
    // with one message.
    VoteDefinition reshow = baseDefinition();
    QStringList reshowMessages;
    bool stopped = false;
    // Returns true even when reading stops part way; the last argument is what tells the two
    // apart.
    ASSERT_TRUE(ReadVoteDefinition(
        file, reshow, {TlxRules::Reshow}, [&](const QString &m) { reshowMessages << m; }, &stopped));
    const bool colourRows = c.type != vote_type::Text && c.type != vote_type::Rate;
    if (colourRows && c.answers > 11) {
        EXPECT_TRUE(stopped);
        EXPECT_EQ(reshowMessages.size(), 1);
        // The fields after the colour rows were not reached, so there is nothing more to compare.
        return;
    }
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(reshowMessages.isEmpty()) << reshowMessages.join(QLatin1Char('\n')).toStdString();
    const VoteDefinition base = baseDefinition();
    // First the dropped fields are shown to be untouched, then they are copied from the original
    // so that the full comparison can cover the rest. ManualStartTimer is not among them: the
    // reshow must read it from the file.
    EXPECT_EQ(reshow.VoteBoxLeft, base.VoteBoxLeft);
    EXPECT_EQ(reshow.LayoutTemplate, base.LayoutTemplate);
    EXPECT_EQ(reshow.TextOption1, base.TextOption1);
    EXPECT_EQ(reshow.SoundFile, base.SoundFile);
    EXPECT_EQ(reshow.ShowGraphs, base.ShowGraphs);
    EXPECT_EQ(reshow.ManualClose, base.ManualClose);
    reshow.VoteBoxLeft = original.VoteBoxLeft;
    reshow.VoteBoxTop = original.VoteBoxTop;
    reshow.LayoutTemplate = original.LayoutTemplate;
    reshow.TextOption1 = original.TextOption1;
    reshow.TextOption2 = original.TextOption2;
    reshow.ManualClose = original.ManualClose;
    reshow.SoundFile = original.SoundFile;
    reshow.ShowGraphs = original.ShowGraphs;
    expectSameDefinition(reshow, original, "reshow");
}

std::vector<Case> everyTypeAndKind()
{
    std::vector<Case> cases;
    // Indexed by vote type. The empty string holds the place of type 8, which the loop skips
    // because the writer refuses it; without it the later names would shift.
    static const char *names[] = {"pie",
        "pie3d",
        "column",
        "column3d",
        "bar",
        "bar3d",
        "text",
        "rate",
        "",
        "cylinder",
        "barCylinder",
        "barPyramid",
        "pyramid",
        "donut",
        "donut3d"};
    static const char *kinds[] = {"CountUp", "CountDown", "Sequence", "Poll", "Dynamic"};
    for (qint16 type = 0; type <= 14; ++type) {
        if (type == vote_type::Positions)
            continue;
        for (qint16 kind = 0; kind <= 4; ++kind)
            cases.push_back({std::string(names[type]) + kinds[kind], type, kind, 4, 1});
    }
    // The edges of the tables. Twelve answers from 0 and eleven from 1 both use scores 0 to 11,
    // but only the twelve need a twelfth colour row; a vote without answers tests the runner's
    // refusal.
    cases.push_back({"twelveAnswersFromZero", 2, 0, 12, 0});
    cases.push_back({"twelveAnswersPoll", 3, 3, 12, 0});
    cases.push_back({"elevenAnswersFromOne", 13, 2, 11, 1});
    cases.push_back({"noAnswers", 4, 0, 0, 1});
    return cases;
}

// The lambda names each run after its case, for example pieCountUp, in place of a bare number.
INSTANTIATE_TEST_SUITE_P(EveryTypeAndKind, TlxRoundTrip, ::testing::ValuesIn(everyTypeAndKind()),
    [](const ::testing::TestParamInfo<Case> &info) { return info.param.name; });

// For tests that look at single lines of the written text or read files put together by hand.
class TlxFile : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("q1.tlx")) const { return dir.filePath(name); }
    QString write(const QString &text, const QString &name = QStringLiteral("q1.tlx"))
    {
        EXPECT_TRUE(writeWholeFile(path(name), text));
        return path(name);
    }
    // Splits the text as written: index 0 is the header and index n the nth line after it.
    QStringList lines(const VoteDefinition &d, const TlxWriteOptions &options = {})
    {
        const TlxText t = VoteDefinitionText(d, options);
        EXPECT_TRUE(t.ok) << t.error.toStdString();
        return t.text.split(QStringLiteral("\r\n"));
    }
    QTemporaryDir dir;
};

TEST_F(TlxFile, TwelveAnswersWriteTwelveColourRowsAndReadEleven)
{
    VoteDefinition d = sample({"", 2, 0, 12, 0});
    const QStringList l = lines(d);
    // Rows 1 to 12 after the header: the 12th takes slot 1 (11 mod 10).
    EXPECT_EQ(l.at(12), QString::number(d.AnswerColours[1]));
    // Row 11 is the last with a slot of its own, index 10.
    EXPECT_EQ(l.at(11), QString::number(d.AnswerColours[10]));
    // Scores 0 to 11 only, whatever the table holds past them.
    d.WeightedScores[12] = 9;
    EXPECT_TRUE(VoteDefinitionText(d).text.contains(QStringLiteral("\"0,1,2,3,4,5,0,1,2,3,4,5,\"")));
}

TEST_F(TlxFile, PieElevationQuickQuestionAndTickColour)
{
    VoteDefinition d = sample({"", 0, 0, 3, 1});
    d.PieElevation = 330;
    const int elevationRow = 1 + d.AnswerCount;
    EXPECT_EQ(lines(d).at(elevationRow), QStringLiteral("270"));  // 2D pie
    d.VoteType = 1;
    EXPECT_EQ(lines(d).at(elevationRow), QStringLiteral("330"));
    // The first write option is the quick question: the elevation is written as 0 instead of 330.
    const QStringList quick = lines(d, {true});
    EXPECT_EQ(quick.at(elevationRow), QStringLiteral("0"));
    EXPECT_TRUE(quick.contains(QStringLiteral("0")));

    // 0 reads back as 300 in the editor and 320 in the runner; 270 stays.
    ASSERT_TRUE(WriteVoteDefinition(path(), d, {true}));
    VoteDefinition editor;
    ASSERT_TRUE(ReadVoteDefinition(path(), editor, {TlxRules::Editor}));
    EXPECT_EQ(editor.PieElevation, 300);
    // The sample's tick colour was 0x00FF00; a quick question writes 0 in its place.
    EXPECT_EQ(editor.TickColour, 0);
    VoteDefinition runner;
    ASSERT_TRUE(LoadVoteInfo(path(), runner));
    EXPECT_EQ(runner.PieElevation, 320);
}

TEST_F(TlxFile, OlderVersionHasFourFontItemsAndNoLaterRecords)
{
    VoteDefinition d = sample({"", 1, 0, 5, 1});
    ASSERT_TRUE(WriteVoteDefinition(path(), d, {false, QStringLiteral("1.9.3")}));
    const QString text = readWholeFile(path()).text;
    // The line ends after the size, without the underline and strikethrough flags of the current
    // version.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Liberation Sans\",#TRUE#,#TRUE#,18\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("QUESTION WEIGHTINGS")));
    EXPECT_FALSE(text.contains(QStringLiteral("MDBits")));

    VoteDefinition editor;
    ASSERT_TRUE(ReadVoteDefinition(path(), editor, {TlxRules::Editor}));
    // The sample had zoom 45, hidden labels, an underlined font and a score of 1 for option 1. A
    // file of this version holds none of them, so the defaults come back.
    EXPECT_EQ(editor.PieZoom, 30);
    EXPECT_TRUE(editor.ShowOptionLabels);
    EXPECT_FALSE(editor.GraphFontUnderline);
    EXPECT_EQ(editor.Options.BarsPerPage, 5);  // answers + start - 1
    EXPECT_EQ(editor.WeightedScores[1], 0);
    EXPECT_EQ(editor.KeypadDisplay, 0);
    VoteDefinition runner;
    ASSERT_TRUE(LoadVoteInfo(path(), runner));
    EXPECT_EQ(runner.Options.BarsPerPage, 5);  // answers
    EXPECT_EQ(runner.PieZoom, 30);
    EXPECT_EQ(runner.HistoricCount, 0);
}

TEST_F(TlxFile, KeyedLinesInAnyOrderAndCase)
{
    VoteDefinition d = sample({"", 2, 0, 4, 1});
    QString text = VoteDefinitionText(d).text;
    // Drops the keyed lines at the end so that the hand-written ones take their place.
    text.truncate(text.indexOf(QStringLiteral("\"MDBits\"")));
    // Mixes what the keyed part must stand: keys with and without quotes, in other case and order,
    // an empty line, an unknown key, a key without values and one with more values than the sample
    // writes.
    text += QStringLiteral("fillstyle,1\r\n\r\n\"GRAPHOUTLINE\",#TRUE#,255\r\nUnknownKey,1,2\r\n"
                           "\"chartposition:3\",1,1,1,1,0.5,-0.25\r\n\"mdbits\",7,1\r\n"
                           "\"ChartPosition:1\",2,2,2,2,0.1,0.2\r\nBarSpacing\r\nBarDepth,5,6,7\r\n");
    write(text);
    for (const TlxRules rules : {TlxRules::Runner, TlxRules::Editor}) {
        VoteDefinition r;
        ASSERT_TRUE(ReadVoteDefinition(path(), r, {rules}));
        EXPECT_EQ(r.Options.FillStyle, 1);
        EXPECT_TRUE(r.Options.OutlineOn);
        EXPECT_EQ(r.Options.OutlineColour, 255);
        EXPECT_EQ(r.Options.BarsPerPage, 7);
        EXPECT_EQ(r.Options.SortOrder, 1);
        // A lower position line after a higher one cuts the list back.
        ASSERT_EQ(r.Options.ChartPositions.size(), 2);
        EXPECT_EQ(r.Options.ChartPositions.at(1).MarginTop, 2);
        EXPECT_FLOAT_EQ(r.Options.ChartPositions.at(1).Top, 0.2f);
        EXPECT_EQ(r.Options.BarSpacing, QList<double>{0.0});  // no values: as reset
        EXPECT_EQ(r.Options.BarDepth, (QList<qint16>{5, 6, 7}));
    }
}

TEST_F(TlxFile, UnselectedPreviousWinnersAndNamesWithCommas)
{
    VoteDefinition d = sample({"", 2, vote_kind::Sequence, 4, 1});
    d.PreviousWinnersEnabled = false;
    // With the previous winners off, the line holds only the flag and a 1, with a space between.
    // The 1 is read back as the count although the definition had 2.
    EXPECT_TRUE(lines(d).contains(QStringLiteral("#FALSE#, 1")));
    write(VoteDefinitionText(d).text);
    VoteDefinition r;
    ASSERT_TRUE(ReadVoteDefinition(path(), r, {TlxRules::Editor}));
    EXPECT_FALSE(r.PreviousWinnersEnabled);
    EXPECT_EQ(r.PreviousWinnerCount, 1.0f);

    // A name holding a comma would split the raw line: it is left out and the count follows.
    d.PreviousWinnersEnabled = true;
    d.PreviousWinnerFiles = {QString(), QStringLiteral("a,b.tlx"), QStringLiteral("c.tlx")};
    // The 2 is PreviousWinnerCount, which does not change when a name is left out; only the number
    // of listed names falls to 1.
    EXPECT_TRUE(lines(d).contains(QStringLiteral("#TRUE#,2,1,1,c.tlx,1,12632256,ChainpollInformation")));
    write(VoteDefinitionText(d).text);
    for (const TlxRules rules : {TlxRules::Runner, TlxRules::Editor}) {
        VoteDefinition back;
        ASSERT_TRUE(ReadVoteDefinition(path(), back, {rules}));
        EXPECT_EQ(back.PreviousWinnerFiles, (QStringList{QString(), QStringLiteral("c.tlx")}));
        EXPECT_EQ(back.Options.BarsPerPage, 5);  // the keyed lines after it are read as such
    }
}

TEST_F(TlxFile, ScoresOfFiveAnswersFromOneRunZeroToFive)
{
    VoteDefinition d = sample({"", 2, 0, 5, 1});
    // The highest option is 5 + 1 - 1 = 5, which gives six scores, each followed by a comma.
    EXPECT_TRUE(lines(d).contains(QStringLiteral("\"QUESTION WEIGHTINGS\",\"0,1,2,3,4,5,\"")));
}

TEST_F(TlxFile, VoteTypeEightIsRefusedAndAFailedWriteIsSeen)
{
    VoteDefinition d = sample({"", 2, 0, 4, 1});
    // Existing content, there to show that a refused write leaves the file as it was.
    write(QStringLiteral("old"));
    d.VoteType = vote_type::Positions;
    const FileResult refused = WriteVoteDefinition(path(), d);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(readWholeFile(path()).text, QStringLiteral("old"));

    d.VoteType = 2;
    // The folder does not exist and is not created, so the write has to report failure.
    EXPECT_FALSE(WriteVoteDefinition(dir.filePath(QStringLiteral("missing/q1.tlx")), d).ok);
}

TEST_F(TlxFile, VoteTypeEightIsReadByTheEditorAndSkippedByTheRunner)
{
    // Written by hand because the writer refuses this type. The header gives 2 answers and type 8,
    // so the next two lines are the position pairs.
    const QString text = QStringLiteral(
        "\"3.5.9\",2,8,0.1,0.2,0.3,0.4,0,0\r\n0.5,0.25\r\n0.75,0.125\r\n\"1\"\r\n255\r\n"
        "\"Arial\",#FALSE#,#FALSE#,12,#FALSE#,#FALSE#\r\n30\r\n0\r\n1\r\n65535\r\n\"\"\r\n0\r\n-1\r\n-1\r\n"
        "0\r\n1\r\n0\r\n0\r\n\"autostart=False\"\r\n0\r\n0\r\n#TRUE#\r\n\"ding.wav\"\r\n#FALSE#\r\n");
    write(text);
    VoteDefinition editor;
    ASSERT_TRUE(ReadVoteDefinition(path(), editor, {TlxRules::Editor}));
    // These pairs start at index 0, without a spare slot: the second line, 0.75,0.125, is at index
    // 1.
    ASSERT_EQ(editor.PositionPairs.size(), 2);
    EXPECT_EQ(editor.PositionPairs.at(1)[1], 0.125);
    // Fields after the pairs are right only if exactly two lines were taken as pairs.
    EXPECT_EQ(editor.GraphFontSize, 12);
    EXPECT_EQ(editor.SoundFile, QStringLiteral("ding.wav"));

    QStringList messages;
    VoteDefinition runner;
    // The load still succeeds; the one message is the only sign that the type was not recognised.
    ASSERT_TRUE(LoadVoteInfo(path(), runner, [&](const QString &m) { messages << m; }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Unrecognised vote type: 8")});
    EXPECT_TRUE(runner.PositionPairs.isEmpty());
}

TEST_F(TlxFile, AFileCutShortKeepsWhatItDoesNotReachAndAPollStaysAPoll)
{
    VoteDefinition d = sample({"", 2, vote_kind::Poll, 4, 1});
    d.ShowGraphs = false;
    QString text = VoteDefinitionText(d).text;
    // Cut inside the tail, after ShowGraphs.
    text.truncate(text.indexOf(QStringLiteral("\"QUESTION WEIGHTINGS\"")) + 5);
    write(text);

    VoteDefinition editor = baseDefinition();
    // Unlike the 1 in the sample, so a value of 2 after the read shows that the field was left
    // alone.
    editor.KeypadDisplay = 2;
    editor.Options.BarsPerPage = 9;
    QStringList messages;
    // A file cut short still counts as read; the caller learns of it from the message.
    ASSERT_TRUE(
        ReadVoteDefinition(path(), editor, {TlxRules::Editor}, [&](const QString &m) { messages << m; }));
    EXPECT_EQ(editor.VoteKind, vote_kind::Poll);
    EXPECT_FALSE(editor.ShowGraphs);
    EXPECT_EQ(editor.KeypadDisplay, 2);
    EXPECT_EQ(editor.GrowSpeed, 3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("ends before")));

    // The runner hides the chart of a poll whose file fails.
    VoteDefinition runner;
    ASSERT_TRUE(LoadVoteInfo(path(), runner));
    EXPECT_EQ(runner.VoteKind, vote_kind::Poll);
    EXPECT_FALSE(runner.ShowGraphs);
}

TEST_F(TlxFile, AnOlderFileEndingAfterTextShadowIsNotCutShortUnlessCountDown)
{
    for (const qint16 kind : {vote_kind::CountUp, vote_kind::CountDown}) {
        VoteDefinition d = sample({"", 2, kind, 3, 1});
        QString text = VoteDefinitionText(d, {false, QStringLiteral("1.9.3")}).text;
        // A count-down file has its ManualClose line, here 1, before the sound file. Cutting ahead
        // of that line makes both files end right after the text shadow.
        const qsizetype sound = text.indexOf(
            kind == vote_kind::CountDown ? QStringLiteral("1\r\n\"/sounds") : QStringLiteral("\"/sounds"));
        // Without a match indexOf gives -1, and truncating there would empty the text and test
        // something else.
        ASSERT_GT(sound, 0);
        text.truncate(sound);
        write(text);
        QStringList messages;
        VoteDefinition editor;
        editor.SoundFile = QStringLiteral("kept.wav");
        ASSERT_TRUE(
            ReadVoteDefinition(path(), editor, {TlxRules::Editor}, [&](const QString &m) { messages << m; }));
        EXPECT_EQ(editor.SoundFile, QStringLiteral("kept.wav"));
        // For the count-up the end is an accepted place to stop; the count-down still owes a line,
        // so it gives one message.
        EXPECT_EQ(messages.size(), kind == vote_kind::CountDown ? 1 : 0);
        // The sample had 5; the bars per page are worked out as 3 + 1 - 1 although the file stops
        // early.
        EXPECT_EQ(editor.Options.BarsPerPage, 3);
    }
}

TEST_F(TlxFile, EditorReadResetsTickAndColoursAndAppliesStyleSheets)
{
    VoteDefinition d = sample({"", 7, 0, 4, 1});
    // An empty font name and a size of 0 are replaced on reading, by Arial and 14.
    d.GraphFontName.clear();
    d.GraphFontSize = 0;
    ASSERT_TRUE(WriteVoteDefinition(path(), d));
    VoteDefinition editor;
    // Neither this value nor an empty palette may survive: the editor's read sets both tick colour
    // and chart colours itself before it takes what the file holds.
    editor.TickColour = 5;
    ASSERT_TRUE(ReadVoteDefinition(path(), editor, {TlxRules::Editor}));
    EXPECT_EQ(editor.TickColour, 65535);  // the rate block holds none
    EXPECT_EQ(editor.ChartColours, DefaultPalette());
    EXPECT_EQ(editor.GraphFontName, QStringLiteral("Arial"));
    EXPECT_EQ(editor.GraphFontSize, 14);

    d = sample({"", 2, 0, 4, 1});
    ASSERT_TRUE(WriteVoteDefinition(path(), d));
    VoteDefinition sheet;
    // The third option reads the file as a style sheet: the sample's correct answers are left out,
    // while settings such as the count-down time are still taken.
    ASSERT_TRUE(ReadVoteDefinition(path(), sheet, {TlxRules::Editor, false, true}));
    EXPECT_TRUE(sheet.CorrectAnswers.isEmpty());
    EXPECT_EQ(sheet.CountdownSeconds, 45);
}

TEST_F(TlxFile, MissingFile)
{
    QStringList messages;
    VoteDefinition d;
    // Set so that the check below can show that the runner resets the options even when there is
    // no file to read.
    d.Options.GradientOn = true;
    EXPECT_FALSE(LoadVoteInfo(path(QStringLiteral("none.tlx")), d, [&](const QString &m) { messages << m; }));
    EXPECT_EQ(
        messages, QStringList{QStringLiteral("Could not find ") + path(QStringLiteral("none.tlx")) + "."});
    EXPECT_FALSE(d.Options.GradientOn);
    // The definition and the list are used again, so the runner's message must go before the
    // editor's silence can be checked.
    messages.clear();
    // The editor reports a missing file by its result alone, where the runner also shows a message
    // with the full path.
    EXPECT_FALSE(ReadVoteDefinition(
        path(QStringLiteral("none.tlx")), d, {TlxRules::Editor}, [&](const QString &m) { messages << m; }));
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace tallix::formats
