/*
 * Checks the reading of vote definition files by writing a definition as text, loading that text
 * back and comparing the fields. Most tests take the definition from standardVote, alter a field
 * or the text itself, and pass it through VoteDefinitionText and the fixture's load, which stores
 * the file and calls LoadVoteInfo. The results land in the fixture's def and messages, which carry
 * over from one load to the next within a test. Several tests rely on that to tell a field the
 * loader sets from one it leaves alone. The last tests read sample files, when present, and files
 * with damaged counts.
 */
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include "common/Files.h"
#include "testing/TestEnv.h"

#include <QDir>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::formats;
namespace formats = tallix::formats;

namespace tlx_runner_test {

// GoogleTest builds a new fixture for each test, so the folder, def and messages start fresh
// there. Within a test, each load overwrites the same q1.tlx.
class LoadVoteInfoTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // folder to write in.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("q1.tlx")); }

    // Loads the text as a definition file into def; the messages shown are kept.
    bool load(const QString &text)
    {
        // EXPECT and not ASSERT, since ASSERT macros return without a value and can't be used in a
        // function that returns bool.
        EXPECT_TRUE(tallix::writeWholeFile(path(), text));
        // def is passed as it stands, not reset. A test that loads twice and needs a clean start
        // must assign a new VoteDefinition itself.
        return formats::LoadVoteInfo(path(), def, [this](const QString &m) { messages.append(m); });
    }

    // Fills in more than a standard vote stores, such as the previous winners, so that the same
    // definition also serves as a sequence vote once VoteKind is set to 2. Tests compare against
    // these values as literals, so a change here must be followed there.
    static formats::VoteDefinition standardVote()
    {
        formats::VoteDefinition d;
        d.AnswerCount = 4;
        d.VoteType = 2;
        d.VoteKind = 0;
        d.MarksStyle = 1;
        d.ChartLeft = 0.1f;
        d.ChartTop = 0.2f;
        d.ChartWidth = 0.6f;
        d.ChartHeight = 0.5f;
        d.AnswerColours = d.ChartColours = {255, 65280, 16711680, 33023, 0, 0, 0, 0, 0, 0, 0};
        d.PieElevation = 300;
        d.CorrectAnswers = QStringLiteral("2x");
        d.CountdownSeconds = 30;
        d.GraphFontColour = 16777215.0;
        d.GraphFontBold = true;
        d.GraphFontName = QStringLiteral("Verdana");
        d.GraphFontSize = 18;
        d.GraphFontItalic = true;
        d.GraphFontUnderline = true;
        d.GraphShadowColour = 8421504;
        d.TickDisplay = 2;
        d.TickColour = 65280;
        d.PictureFile = QStringLiteral("extra");
        d.OnFinish = 1;
        d.VoteBoxLeft = 0.25f;
        d.VoteBoxTop = 0.75f;
        d.LayoutTemplate = 1;
        d.StartFrom = 1;
        d.TrapMouse = 1;
        d.GraphPlotting = 1;
        d.SequenceIterations = 0;
        d.AutoStart = true;
        d.GrowSpeed = 3;
        d.SequenceDisplay = 2;
        d.SeriesExclusive = true;
        d.SeriesHighlightColour = 255;
        d.SequenceText = QStringLiteral("Round");
        d.TextShadow = true;
        d.SoundFile = QStringLiteral("ding.wav");
        d.ShowGraphs = true;
        d.ShowOptionLabels = false;
        d.WeightedScores = {0, 1, 2.5, 3, 4};
        d.KeypadDisplay = 2;
        d.HistoricCount = 1;
        d.Historic.StackingOption = 1;
        d.Historic.LiveVotesColour = 123;
        d.Historic.Legend.FontName = QStringLiteral("Arial");
        d.Historic.Legend.FontSize = 12;
        d.Historic.Legend.Bold = true;
        // One source, to agree with the HistoricCount of 1 set above.
        d.Historic.Sources = {formats::HistoricSource{QString(),
            QStringLiteral("q1.tlx"),
            QStringLiteral("01/02/2026"),
            QStringLiteral("10:11:12"),
            QStringLiteral("Monday"),
            255}};
        d.AbstainAllowed = true;
        d.PreviousWinnersEnabled = true;
        d.PreviousWinnerCount = 2;
        d.PreviousWinnersMode = 1;
        // Index 0 is an empty place holder; the two winners counted above sit at 1 and 2.
        d.PreviousWinnerFiles = {QString(), QStringLiteral("a.tlx"), QStringLiteral("b.tlx")};
        d.Options.BarsPerPage = 6;
        d.Options.SortOrder = 2;
        d.Options.GradientOn = true;
        d.Options.GradientColour = 42;
        d.Options.GradientDirection = 3;
        d.Options.OutlineOn = true;
        d.Options.OutlineColour = 7;
        d.Options.UsePowerPointColours = true;
        d.Options.FillStyle = 1;
        d.Options.BarSpacing = {40, 55.5};
        d.Options.BarDepth = {20};
        // Charts are numbered from 1, so index 0 holds a default position and the values under
        // test belong to chart 1.
        d.Options.ChartPositions
            = {formats::ChartPosition{}, formats::ChartPosition{1, 2, 3, 4, 0.5f, 0.25f}};
        return d;
    }

    QTemporaryDir m_dir;
    formats::VoteDefinition def;
    QStringList messages;
};

// Loads the same definition twice, first as a standard vote and then as a sequence vote, because
// the previous winners come back just for the second. The options are compared after the second
// load.
TEST_F(LoadVoteInfoTest, StandardVoteReadsBackEveryField)
{
    const formats::VoteDefinition w = standardVote();
    // The load must succeed before any field is compared, or the checks below would look at
    // defaults.
    ASSERT_TRUE(load(VoteDefinitionText(w).text));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(def.AnswerCount, 4);
    EXPECT_EQ(def.VoteType, 2);
    EXPECT_EQ(def.MarksStyle, 1);
    EXPECT_FLOAT_EQ(def.ChartLeft, 0.1f);
    EXPECT_FLOAT_EQ(def.ChartHeight, 0.5f);
    EXPECT_EQ(def.ChartColours, w.ChartColours);
    EXPECT_EQ(def.PieElevation, 300);
    EXPECT_EQ(def.CorrectAnswers, QStringLiteral("2x"));
    EXPECT_EQ(def.CountdownSeconds, 30);
    EXPECT_EQ(def.GraphFontColour, 16777215.0);
    EXPECT_EQ(def.GraphFontBold, QVariant(true));
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Verdana"));
    EXPECT_EQ(def.GraphFontSize, 18);
    EXPECT_TRUE(def.GraphFontItalic);
    EXPECT_TRUE(def.GraphFontUnderline);
    EXPECT_FALSE(def.GraphFontStrikethru);
    EXPECT_EQ(def.GraphShadowColour, 8421504);
    EXPECT_EQ(def.TickDisplay, 2);
    EXPECT_EQ(def.PictureFile, QStringLiteral("extra"));
    EXPECT_EQ(def.OnFinish, 1);
    EXPECT_FLOAT_EQ(def.VoteBoxLeft, 0.25f);
    EXPECT_FLOAT_EQ(def.VoteBoxTop, 0.75f);
    EXPECT_EQ(def.StartFrom, 1);
    EXPECT_EQ(def.TrapMouse, 1);
    EXPECT_EQ(def.GraphPlotting, 1);
    EXPECT_EQ(def.SequenceIterations, 0);
    EXPECT_TRUE(def.AutoStart);
    EXPECT_EQ(def.GrowSpeed, 3);
    EXPECT_EQ(def.SequenceDisplay, 2);
    EXPECT_TRUE(def.SeriesExclusive);
    EXPECT_EQ(def.SeriesHighlightColour, 255);
    EXPECT_EQ(def.SequenceText, QStringLiteral("Round"));
    EXPECT_TRUE(def.TextShadow);
    EXPECT_EQ(def.SoundFile, QStringLiteral("ding.wav"));
    EXPECT_TRUE(def.ShowGraphs);
    EXPECT_FALSE(def.ShowOptionLabels);
    EXPECT_DOUBLE_EQ(def.WeightedScores[2], 2.5);
    EXPECT_DOUBLE_EQ(def.WeightedScores[4], 4);
    EXPECT_EQ(def.KeypadDisplay, 2);
    EXPECT_EQ(def.HistoricCount, 1);
    const formats::HistoricSettings &e = def.Historic;
    EXPECT_EQ(e.StackingOption, 1);
    EXPECT_EQ(e.LiveVotesColour, 123);
    EXPECT_EQ(e.Legend.FontSize, 12);
    EXPECT_TRUE(e.Legend.Bold);
    // Fatal, because the lines below index the list.
    ASSERT_EQ(e.Sources.size(), 1);
    EXPECT_EQ(e.Sources[0].Date, QStringLiteral("01/02/2026"));
    EXPECT_EQ(e.Sources[0].Label, QStringLiteral("Monday"));
    EXPECT_EQ(e.Sources[0].Colour, 255);
    EXPECT_TRUE(def.AbstainAllowed);
    // Only a sequence vote has the previous-winners line; another vote's keyed lines follow the
    // abstain line.
    EXPECT_FALSE(def.PreviousWinnersEnabled);
    // The list still has its empty entry at index 0, though the definition written named two
    // files.
    EXPECT_EQ(def.PreviousWinnerFiles, QStringList{QString()});
    formats::VoteDefinition sequence = w;
    // This kind makes the previous winners part of the file; the rest of the definition is
    // unchanged.
    sequence.VoteKind = 2;
    ASSERT_TRUE(load(VoteDefinitionText(sequence).text));
    EXPECT_TRUE(def.PreviousWinnersEnabled);
    EXPECT_FLOAT_EQ(def.PreviousWinnerCount, 2);
    EXPECT_EQ(def.PreviousWinnersMode, 1);
    EXPECT_EQ(def.PreviousWinnerFiles, QStringList({QString(), "a.tlx", "b.tlx"}));
    EXPECT_EQ(def.Options.BarsPerPage, 6);
    EXPECT_EQ(def.Options.SortOrder, 2);
    EXPECT_TRUE(def.Options.GradientOn);
    EXPECT_EQ(def.Options.GradientColour, 42);
    EXPECT_EQ(def.Options.GradientDirection, 3);
    EXPECT_TRUE(def.Options.OutlineOn);
    EXPECT_TRUE(def.Options.UsePowerPointColours);
    EXPECT_EQ(def.Options.FillStyle, 1);
    EXPECT_EQ(def.Options.BarSpacing, QList<double>({40, 55.5}));
    EXPECT_EQ(def.Options.BarDepth, QList<qint16>({20}));
    ASSERT_EQ(def.Options.ChartPositions.size(), 2);
    // The four margins were given as 1, 2, 3, 4, each different, so a swapped pair would show. The
    // right one is the third.
    EXPECT_EQ(def.Options.ChartPositions[1].MarginRight, 3);
    EXPECT_FLOAT_EQ(def.Options.ChartPositions[1].Top, 0.25f);
}

// Covers the two vote types that carry tables of their own: text positions per set and answer, and
// one box per rated item. Both tables come back one entry longer than their count, while an entry
// keeps the index it was written at.
TEST_F(LoadVoteInfoTest, TextAndRankVotesReadBack)
{
    formats::VoteDefinition t;
    t.AnswerCount = 2;
    t.VoteType = 6;
    t.TextSetCount = 2;
    // Two sets of two answers, each an x and y pair. All eight numbers differ, so an entry read
    // into the wrong place can't pass for the right one.
    t.TextPositions = {{{0.1, 0.2}, {0.3, 0.4}}, {{0.5, 0.6}, {0.7, 0.8}}};
    t.TextOption1 = 100;
    t.GraphFontName = QStringLiteral("Tahoma");
    t.CorrectAnswers = QStringLiteral("1");
    t.SequenceIterations = 0;
    t.TextShadow = true;
    ASSERT_TRUE(load(VoteDefinitionText(t).text));
    // 2 sets and 2 answers give a table of 3 by 3. The sizes are asserted before the table is
    // indexed.
    ASSERT_EQ(def.TextPositions.size(), 3);
    ASSERT_EQ(def.TextPositions[1].size(), 3);
    EXPECT_DOUBLE_EQ(def.TextPositions[1][1][0], 0.7);
    EXPECT_DOUBLE_EQ(def.TextPositions[1][1][1], 0.8);
    EXPECT_EQ(def.TextOption1, 100);
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(def.CorrectAnswers, QStringLiteral("1"));
    EXPECT_EQ(def.SequenceIterations, 2);  // a text vote's 0 becomes the answer count
    EXPECT_TRUE(def.TextShadow);

    formats::VoteDefinition r;
    r.AnswerCount = 5;
    r.VoteType = 7;
    r.RateItemCount = 3;
    r.RateBoxes = {formats::ChartBox{0, 0, 0.5f, 0.1f},
        formats::ChartBox{0, 0.2f, 0.5f, 0.1f},
        formats::ChartBox{0, 0.4f, 0.5f, 0.1f}};
    r.RateBarColour = 99;
    r.RateHighlight = 1;
    r.RateHighlightColour = 255;
    r.RateMarkerColour = 77;
    r.RateMarkerChar = 232;
    r.RateDisplay = 1;
    // Clears what the text vote left in def, so the rating checks can't be met by old values.
    def = formats::VoteDefinition{};
    ASSERT_TRUE(load(VoteDefinitionText(r).text));
    // 3 items give 4 boxes; the box written at index 2, with top 0.4, is read back at index 2.
    ASSERT_EQ(def.RateBoxes.size(), 4);
    EXPECT_FLOAT_EQ(def.RateBoxes[2].Top, 0.4f);
    EXPECT_FLOAT_EQ(def.RateBoxes[2].Width, 0.5f);
    EXPECT_EQ(def.RateBarColour, 99);
    EXPECT_EQ(def.RateDisplay, 1);
    EXPECT_EQ(def.RateHighlight, 1);
    EXPECT_EQ(def.RateMarkerColour, 77);
    EXPECT_EQ(def.RateMarkerChar, 232);
}

// Text written for version 1.9.3 loses some of the standard vote's values: underline and gradient
// were on and read as off, and option labels were off and read as on. The font size and shadow
// colour survive.
TEST_F(LoadVoteInfoTest, OldVersionFile)
{
    formats::VoteDefinition w = standardVote();
    // Differs from the 4 expected below, which shows that 4 is a default and not the value of the
    // definition written.
    w.Options.BarsPerPage = 9;
    ASSERT_TRUE(load(VoteDefinitionText(w, {false, QStringLiteral("1.9.3")}).text));
    EXPECT_FALSE(def.GraphFontUnderline);
    EXPECT_EQ(def.GraphFontSize, 18);
    EXPECT_EQ(def.GraphShadowColour, 8421504);
    EXPECT_EQ(def.Options.BarsPerPage, 4);
    EXPECT_EQ(def.PieZoom, 30);
    EXPECT_TRUE(def.ShowOptionLabels);
    EXPECT_FALSE(def.Options.GradientOn);
    EXPECT_TRUE(def.ShowGraphs);
}

// One row of the parameterised test: write changes the standard vote before it is stored, and
// check looks at what the loader made of it.
struct ClampCase
{
    // Also becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char *name;
    std::function<void(formats::VoteDefinition &)> write;
    std::function<void(const formats::VoteDefinition &)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClampCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ClampCase &c, std::ostream *os)
{
    *os << c.name;
}

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class VoteInfoClampTest
    : public LoadVoteInfoTest
    , public ::testing::WithParamInterface<ClampCase>
{
};

TEST_P(VoteInfoClampTest, DefaultsAndClamps)
{
    // A new standard vote for each case, so a change made by one write never reaches another case.
    formats::VoteDefinition w = standardVote();
    GetParam().write(w);
    ASSERT_TRUE(load(VoteDefinitionText(w).text));
    GetParam().check(def);
}

// Each case pins one rule for a value that is missing, out of range or tied to a kind of vote. A
// new case needs just a row here, with a name, a change and a check.
INSTANTIATE_TEST_SUITE_P(VoteInfoFields, VoteInfoClampTest,
    ::testing::Values(ClampCase{"ElevationZeroBecomes320",
                          [](formats::VoteDefinition &w) { w.PieElevation = 0; },
                          [](const formats::VoteDefinition &d) {
                              EXPECT_EQ(d.PieElevation, 320);
                          }},
        ClampCase{"Elevation270Stays",
            [](formats::VoteDefinition &w) { w.PieElevation = 270; },
            [](const formats::VoteDefinition &d) {
                // Together with the case before it: 0 is replaced by 320, while 270 is kept as
                // written.
                EXPECT_EQ(d.PieElevation, 270);
            }},
        ClampCase{"EmptyFontIsArial14",
            [](formats::VoteDefinition &w) {
                w.GraphFontName.clear();
                w.GraphFontSize = 0;
            },
            [](const formats::VoteDefinition &d) {
                // An empty name and a size of 0 are both replaced, giving Arial at 14.
                EXPECT_EQ(d.GraphFontName, QStringLiteral("Arial"));
                EXPECT_EQ(d.GraphFontSize, 14);
            }},
        ClampCase{"NegativeOnFinishIsZero",
            [](formats::VoteDefinition &w) { w.OnFinish = -1; },
            [](const formats::VoteDefinition &d) {
                EXPECT_EQ(d.OnFinish, 0);
            }},
        ClampCase{"StandardVoteKeepsZeroIterations",
            [](formats::VoteDefinition &w) { w.SequenceIterations = 0; },
            [](const formats::VoteDefinition &d) {
                // The counterpart of the text vote above, where a 0 is replaced by the answer
                // count.
                EXPECT_EQ(d.SequenceIterations, 0);
            }},
        ClampCase{"EmptyChartBoxIsWholeWindow",
            [](formats::VoteDefinition &w) {
                w.ChartLeft = 0.1f;
                w.ChartTop = 0.1f;
                // Tries both ways of having no extent, zero for the width and a negative height.
                // Each is read as 1, the full size.
                w.ChartWidth = 0;
                w.ChartHeight = -2;
            },
            [](const formats::VoteDefinition &d) {
                EXPECT_FLOAT_EQ(d.ChartWidth, 1.0f);
                EXPECT_FLOAT_EQ(d.ChartHeight, 1.0f);
            }},
        ClampCase{"AutostartFalse",
            [](formats::VoteDefinition &w) { w.AutoStart = false; },
            [](const formats::VoteDefinition &d) {
                EXPECT_FALSE(d.AutoStart);
            }},
        ClampCase{"CountDownKindReadsManualCloseAndTimer",
            [](formats::VoteDefinition &w) {
                // A vote of this kind has ManualClose and ManualStartTimer read from its file.
                // KeypadDisplay is checked too, to show that these extra fields don't disturb it.
                w.VoteKind = 1;
                w.ManualClose = 1;
                w.ManualStartTimer = true;
            },
            [](const formats::VoteDefinition &d) {
                EXPECT_EQ(d.ManualClose, 1);
                EXPECT_TRUE(d.ManualStartTimer);
                EXPECT_EQ(d.KeypadDisplay, 2);
            }},
        ClampCase{"PieReadsArrowAndFocus",
            [](formats::VoteDefinition &w) {
                // For this type the file's PieZoom and PieFocus count. The 44 differs from the 30
                // that the old-version file gives.
                w.VoteType = 13;
                w.PieZoom = 44;
                w.PieFocus = true;
            },
            [](const formats::VoteDefinition &d) {
                EXPECT_EQ(d.PieZoom, 44);
                EXPECT_TRUE(d.PieFocus);
                EXPECT_EQ(d.KeypadDisplay, 2);
            }},
        ClampCase{"SequenceReadsExactlyItsWeights",
            [](formats::VoteDefinition &w) {
                w.VoteKind = 2;
                // Three iterations with three weights: index 2 must hold the last weight and index
                // 3 must stay 0. The scores, keypad display and graph switch are checked as well,
                // since they must come through unchanged next to the weights.
                w.SequenceIterations = 3;
                w.UseSeriesWeightings = true;
                w.SeriesWeightings = {3, 2, 1};
            },
            [](const formats::VoteDefinition &d) {
                EXPECT_EQ(d.SeriesWeightings[0], 3);
                EXPECT_EQ(d.SeriesWeightings[2], 1);
                EXPECT_EQ(d.SeriesWeightings[3], 0);
                EXPECT_DOUBLE_EQ(d.WeightedScores[2], 2.5);
                EXPECT_EQ(d.KeypadDisplay, 2);
                EXPECT_TRUE(d.ShowGraphs);
            }}),
    [](const ::testing::TestParamInfo<ClampCase> &info) { return std::string(info.param.name); });

TEST_F(LoadVoteInfoTest, MissingFileIsReportedAndChangesNothingElse)
{
    // A value set beforehand, so that a loader which cleared def before finding the file missing
    // would be caught.
    def.AnswerCount = 7;
    // Calls LoadVoteInfo directly, because the fixture's load would first create the file.
    EXPECT_FALSE(formats::LoadVoteInfo(path(), def, [this](const QString &m) { messages.append(m); }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Could not find ") + path() + QLatin1Char('.')});
    EXPECT_EQ(def.AnswerCount, 7);
}

// A file that stops after its first line still loads. The three fields set beforehand show three
// outcomes: ShowGraphs is turned on, the empty font name gets its default, and CountdownSeconds
// keeps its 12.
TEST_F(LoadVoteInfoTest, FileEndingAfterTheHeader)
{
    def.ShowGraphs = false;
    def.GraphFontName.clear();
    def.CountdownSeconds = 12;
    EXPECT_TRUE(load(QStringLiteral("\"2.0.0\",3,2,0.1,0.1,0.5,0.5,0,0\r\n")));
    EXPECT_EQ(def.AnswerCount, 3);
    EXPECT_EQ(def.CountdownSeconds, 12);
    EXPECT_TRUE(def.ShowGraphs);
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Arial"));
    EXPECT_EQ(def.PieElevation, 320);

    // A poll keeps its chart hidden.
    EXPECT_TRUE(load(QStringLiteral("\"2.0.0\",3,2,0.1,0.1,0.5,0.5,3,0\r\n")));
    // The load before left ShowGraphs on, so finding it off here is the work of this load. The two
    // header lines differ just in the last field but one, 3 in place of 0.
    EXPECT_FALSE(def.ShowGraphs);
}

// A field that can't be read keeps what def held before, and the fields behind it are still read.
// The load returns true in both halves of the test.
TEST_F(LoadVoteInfoTest, DamagedFieldKeepsItsValueAndReadingGoesOn)
{
    formats::VoteDefinition w = standardVote();
    // Off in the file, because a loader that forces the chart on after a failure would otherwise
    // go unnoticed.
    w.ShowGraphs = false;
    QString text = VoteDefinitionText(w).text;
    // CountDown follows the correct answers; make it text.
    text.replace(QStringLiteral("\"2x\"\r\n30\r\n"), QStringLiteral("\"2x\"\r\nthirty\r\n"));
    // Neither the 30 of the standard vote nor a likely default. If the writer's layout changed and
    // the replacement above found nothing, the 30 would be read and the check below would fail.
    def.CountdownSeconds = 5;
    ASSERT_TRUE(load(text));
    EXPECT_EQ(def.CountdownSeconds, 5);
    EXPECT_FALSE(def.ShowGraphs);  // read after the failure
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Verdana"));
    EXPECT_EQ(def.SoundFile, QStringLiteral("ding.wav"));
    EXPECT_EQ(def.Options.FillStyle, 1);

    // A failure after the ShowGraph record shows the chart whatever the file said.
    text.replace(QStringLiteral("\"ORBITKEY DISPLAY\",2"), QStringLiteral("\"ORBITKEY DISPLAY\",two"));
    // The file says "two" here and the earlier load left 2, so 1 can survive just if the field is
    // left alone. The text still contains "thirty" as well, so this load meets two damaged fields.
    def.KeypadDisplay = 1;
    ASSERT_TRUE(load(text));
    EXPECT_EQ(def.KeypadDisplay, 1);
    EXPECT_TRUE(def.ShowGraphs);
    EXPECT_TRUE(def.AbstainAllowed);
}

// With a type the reader doesn't know, the line right after the header is taken as the sound file.
// The load reports the type but still returns true.
TEST_F(LoadVoteInfoTest, UnrecognisedVoteTypeSkipsTheBody)
{
    ASSERT_TRUE(
        load(QStringLiteral("\"2.0.0\",3,8,0.1,0.1,0.5,0.5,0,0\r\n\"tada.wav\"\r\n#FALSE#\r\n#TRUE#\r\n")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Unrecognised vote type: 8")});
    EXPECT_EQ(def.SoundFile, QStringLiteral("tada.wav"));
    EXPECT_TRUE(def.ShowOptionLabels);
}

TEST_F(LoadVoteInfoTest, KeyedLines)
{
    const QString head = VoteDefinitionText(standardVote()).text;
    // Drop the writer's keyed lines (from MDBits on) and add our own.
    const QString body = head.left(head.indexOf(QStringLiteral("\"MDBits\"")));
    // The added lines try a key in lower case without quotes, an empty line, a key without a
    // value, two charts in falling order, an unknown key and a key in capitals.
    ASSERT_TRUE(load(body
        + QStringLiteral(
            "fillstyle,1\r\n\r\nBarSpacing\r\n\"ChartPosition:2\",5,5,5,5,-0.2,0.3\r\n"
            "ChartPosition:1,7,7,7,7,0.1,0.1\r\nSomethingElse,1\r\n\"GRAPHOUTLINE\",#TRUE#,9\r\n")));
    EXPECT_EQ(def.Options.FillStyle, 1);
    // The key without a value gives a list of one 0, replacing the two spacings of the usual
    // definition.
    EXPECT_EQ(def.Options.BarSpacing, QList<double>{0.0});
    // The lower chart's line after the higher one shrinks the list to it.
    ASSERT_EQ(def.Options.ChartPositions.size(), 2);
    // The 7 comes from the line for chart 1; the line for chart 2 held 5 in this place.
    EXPECT_EQ(def.Options.ChartPositions[1].MarginTop, 7);
    EXPECT_FLOAT_EQ(def.Options.ChartPositions[1].Left, 0.1f);
    EXPECT_EQ(def.Options.OutlineColour, 9);
}

// The other half of the sizing rule: a single line for chart 2 makes a list of 3, with indexes 0
// to 2, though no line describes chart 1.
TEST_F(LoadVoteInfoTest, ChartPositionLineSizesTheListToItsChart)
{
    const QString head = VoteDefinitionText(standardVote()).text;
    const QString body = head.left(head.indexOf(QStringLiteral("\"MDBits\"")));
    ASSERT_TRUE(load(body + QStringLiteral("\"ChartPosition:2\",5,5,5,5,-0.2,0.3\r\n")));
    ASSERT_EQ(def.Options.ChartPositions.size(), 3);
    EXPECT_EQ(def.Options.ChartPositions[2].MarginBottom, 5);
    EXPECT_EQ(def.Options.ChartPositions[2].Left, 0.0f);  // negative is read as 0
    EXPECT_FLOAT_EQ(def.Options.ChartPositions[2].Top, 0.3f);
}

// The second file has no keyed lines, so what the options hold afterwards is either kept from the
// first load or reset by the second. BarsPerPage and OutlineOn are kept; the gradient, fill style
// and PowerPoint colours go back, and the chart positions shrink from 2 to the one at index 0.
TEST_F(LoadVoteInfoTest, ReloadResetsOnlyTheResetOptions)
{
    ASSERT_TRUE(load(VoteDefinitionText(standardVote()).text));
    const QString head = VoteDefinitionText(standardVote()).text;
    ASSERT_TRUE(load(head.left(head.indexOf(QStringLiteral("\"MDBits\"")))));
    EXPECT_EQ(def.Options.BarsPerPage, 6);
    EXPECT_TRUE(def.Options.OutlineOn);
    EXPECT_FALSE(def.Options.GradientOn);
    EXPECT_FALSE(def.Options.InvertScale);
    EXPECT_FALSE(def.Options.UsePowerPointColours);
    EXPECT_EQ(def.Options.FillStyle, 0);
    EXPECT_EQ(def.Options.CorrectAnswerStyle, 0);
    EXPECT_EQ(def.Options.ChartPositions.size(), 1);
}

// A damaged count must not lead to a huge allocation. The load itself still succeeds in both
// cases.
TEST_F(LoadVoteInfoTest, HugeCountsInADamagedFileAreRefused)
{
    ASSERT_TRUE(load(QStringLiteral("\"2.0.0\",32000,6,0,0,1,1,0,0\r\n32000\r\n")));
    // 32000 answers by 32000 sets would be about a thousand million positions; the table is left
    // empty instead.
    EXPECT_TRUE(def.TextPositions.isEmpty());
    EXPECT_TRUE(def.ShowGraphs);
    ASSERT_TRUE(load(
        VoteDefinitionText(standardVote()).text + QStringLiteral("ChartPosition:99999999,1,1,1,1,1,1\r\n")));
    // The two entries are those of the standard vote's own lines; the line for chart 99999999
    // neither grows nor clears the list.
    EXPECT_EQ(def.Options.ChartPositions.size(), 2);
}

// Runs over whatever sample files there are and is skipped without them, so it checks ranges and
// not exact values. The messages are shared by the loop, so one from an earlier file fails the
// later ones too.
TEST_F(LoadVoteInfoTest, SamplePresentationDefinitions)
{
    const QDir demo(tallix::testing::sourceFolder() + QStringLiteral("/samples/demo"));
    const QStringList files = demo.entryList({QStringLiteral("*.tlx")}, QDir::Files);
    if (files.isEmpty())
        GTEST_SKIP() << "no sample vote definition";
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        formats::VoteDefinition d;
        // Off beforehand, so the true expected at the end has to come from the load.
        d.ShowGraphs = false;
        ASSERT_TRUE(
            formats::LoadVoteInfo(demo.filePath(name), d, [this](const QString &m) { messages.append(m); }));
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_GT(d.AnswerCount, 0);
        EXPECT_LE(d.AnswerCount, 11);
        EXPECT_TRUE(d.StartFrom == 0 || d.StartFrom == 1);
        EXPECT_FALSE(d.GraphFontName.isEmpty());
        EXPECT_GT(d.ChartWidth, 0);
        // Every field up to ShowGraph read cleanly: the chart is shown as the file says.
        EXPECT_TRUE(d.ShowGraphs);
    }
}

TEST_F(LoadVoteInfoTest, SampleQuestionOne)
{
    // Hides the fixture's path(), so this test reads the sample in place and not the temporary
    // q1.tlx.
    const QString path = tallix::testing::sourceFolder() + QStringLiteral("/samples/demo/q1.tlx");
    if (!tallix::fileExists(path))
        GTEST_SKIP() << "no sample q1.tlx";
    // The message callback may be left out.
    ASSERT_TRUE(formats::LoadVoteInfo(path, def));
    EXPECT_EQ(def.AnswerCount, 4);
    EXPECT_EQ(def.VoteType, 2);
    EXPECT_EQ(def.VoteKind, 0);
    EXPECT_EQ(def.StartFrom, 1);
    EXPECT_EQ(def.ChartColours[0], 255);
    EXPECT_EQ(def.ChartColours[3], 65535);
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Arial"));
    EXPECT_EQ(def.GraphFontSize, 14);
    EXPECT_FALSE(def.AutoStart);
    EXPECT_EQ(def.GrowSpeed, 2);
    EXPECT_EQ(def.SequenceText, QStringLiteral("Iteration"));
    EXPECT_TRUE(def.ShowOptionLabels);
    EXPECT_DOUBLE_EQ(def.WeightedScores[1], 1);
    EXPECT_EQ(def.Historic.Legend.FontSize, 10);
    EXPECT_FALSE(def.AbstainAllowed);
}

// A definition without answers is damaged: the runner refuses it whole and says nothing (its
// caller reports it as a definition it could not load); the editor reads it, so that it can be
// mended; the strict reading of result insertion says why.
TEST_F(LoadVoteInfoTest, ADefinitionWithoutAnswersIsRefused)
{
    for (const char *count : {"0", "-5", "-40"}) {
        SCOPED_TRACE(count);
        formats::VoteDefinition w = standardVote();
        QString text = VoteDefinitionText(w).text;
        // The answer count is the header's second field, so it lies between the first two commas.
        // In "v",4,2 with a quoted v the commas are at 3 and 5, and 5 - 3 - 1 = 1 character, the
        // 4, is replaced.
        const qsizetype first = text.indexOf(QLatin1Char(','));
        text.replace(first + 1, text.indexOf(QLatin1Char(','), first + 1) - first - 1, QLatin1String(count));
        // The list belongs to the fixture and not to the loop, so each count starts from an empty
        // one.
        messages.clear();
        EXPECT_FALSE(load(text));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

        formats::VoteDefinition edited;
        // Reads the file that load has just written; a refusal by the runner leaves it in place.
        EXPECT_TRUE(formats::ReadVoteDefinition(path(), edited, {formats::TlxRules::Editor}));
        EXPECT_EQ(edited.VoteType, w.VoteType);

        TlxReadOptions strict;
        strict.refuseDamaged = true;
        QStringList said;
        formats::VoteDefinition refused;
        EXPECT_FALSE(formats::ReadVoteDefinition(path(), refused, strict, [&](const QString &m) { said << m; }));
        // One message and no more, so the caller has a single reason to show.
        EXPECT_EQ(said.size(), 1);
    }
    // One answer is a vote.
    formats::VoteDefinition one = standardVote();
    // The lowest count accepted, next to the 0 refused above.
    one.AnswerCount = 1;
    EXPECT_TRUE(load(VoteDefinitionText(one).text));
    EXPECT_EQ(def.AnswerCount, 1);
}

// Counts of a damaged file are bounded to what the format holds before anything is sized by them.
TEST_F(LoadVoteInfoTest, DamagedCountsAreBoundedToTheFormat)
{
    // A text vote: answers and text sets size the table of text positions.
    ASSERT_TRUE(load(QStringLiteral("\"2.0\",32767,6,0.1,0.2,0.6,0.5,0,1\r\n32767\r\n")));
    // The answers are cut to 12 and the sets to 100, yet the table stays empty. The next load,
    // with a set count of 100 in the file, does build it, as 100 + 1 sets of 12 + 1 answers.
    EXPECT_EQ(def.AnswerCount, 12);
    EXPECT_EQ(def.TextSetCount, 100);
    EXPECT_TRUE(def.TextPositions.isEmpty());
    ASSERT_TRUE(load(QStringLiteral("\"2.0\",32767,6,0.1,0.2,0.6,0.5,0,1\r\n100\r\n")));
    EXPECT_EQ(def.TextPositions.size(), 101);
    // value() gives an empty list when index 0 doesn't exist. The size check above is not fatal,
    // so plain indexing could run past the end.
    EXPECT_EQ(def.TextPositions.value(0).size(), 13);

    // A rating vote of far too many items.
    def = formats::VoteDefinition{};
    ASSERT_TRUE(load(QStringLiteral("\"2.0\",5,7,0.1,0.2,0.6,0.5,0,1\r\n32767\r\n")));
    // 26 items are kept and give 27 boxes, again one more than the count.
    EXPECT_EQ(def.RateItemCount, 26);
    EXPECT_EQ(def.RateBoxes.size(), 27);

    // A sequence vote of thousands of iterations and historic sources.
    formats::VoteDefinition w = standardVote();
    w.VoteKind = 2;
    // Just the counts are raised; the definition still holds a single historic source. The list
    // read back nevertheless has as many entries as the bounded count, 100.
    w.SequenceIterations = 32767;
    w.HistoricCount = 32767;
    def = formats::VoteDefinition{};
    ASSERT_TRUE(load(VoteDefinitionText(w).text));
    EXPECT_EQ(def.SequenceIterations, 10);
    EXPECT_EQ(def.HistoricCount, 100);
    EXPECT_EQ(def.Historic.Sources.size(), 100);
}

}  // namespace tlx_runner_test
