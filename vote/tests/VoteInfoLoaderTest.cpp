/*
 * Checks how a vote definition survives being written as text and read back. Most tests take a
 * filled VoteDefinition, let VoteInfoText turn it into text, store that in a temporary file and
 * run LoadVoteInfo on it, then compare the result with what went in. Others feed hand-written, cut
 * short or damaged text, or sample files, to pin down defaults, bounds and recovery. The fixture's
 * def and messages carry over from one load to the next within a test, so a second load starts
 * from the values the first one left unless the test resets def.
 */
#include "vote/VoteInfoLoader.h"
#include "vote/VoteDefinition.h"
#include "vote/VoteInfoWriter.h"

#include "common/Files.h"
#include "common/testing/TestEnv.h"

#include <QDir>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix::vote;

namespace {

// GoogleTest builds a new fixture for each test, so the folder, def and messages start fresh
// there. Between two loads in the same test nothing is cleared.
class VoteInfoLoaderTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("q1.tlx")); }

    // Loads the text as a definition file into def; the messages shown are kept.
    bool load(const QString &text)
    {
        // This has to be EXPECT: the ASSERT macros return without a value and do not compile in a
        // function that returns bool. Each call uses the same path, and def is handed over as it
        // stands, which the reload and damage tests rely on.
        EXPECT_TRUE(tallix::writeWholeFile(path(), text));
        return LoadVoteInfo(path(), def, [this](const QString &m) { messages.append(m); });
    }

    // The base that most tests alter in one or two fields. Where the tests show a loader default,
    // the value here differs from it, such as Elevation 300 against 320, Verdana 18 against Arial
    // 14 and six bars per page against 4. A field that was skipped and given its default therefore
    // fails the comparison. Keep that property when changing values.
    static VoteDefinition standardVote()
    {
        VoteDefinition d;
        d.AnswerCount = 4;
        d.VoteType = 2;
        d.VoteKind = 0;
        d.MarksStyle = 1;
        d.ChartBoxes = {ChartBox{0.1f, 0.2f, 0.6f, 0.5f}};
        d.AnswerColours = {255, 65280, 16711680, 33023, 0, 0, 0, 0, 0, 0, 0};
        d.Elevation = 300;
        d.CorrectAnswers = QStringLiteral("2x");
        d.CountDown = 30;
        d.FontColour = 16777215.0;
        d.FontBold = true;
        d.FontName = QStringLiteral("Verdana");
        d.FontSize = 18;
        d.FontItalic = true;
        d.FontUnderline = true;
        d.ShadowColour = 8421504;
        d.ShowTick = 2;
        d.TickColour = 65280;
        d.ExtraText = QStringLiteral("extra");
        d.OnFinish = 1;
        d.VoteBoxLeft = 0.25f;
        d.VoteBoxTop = 0.75f;
        d.LayoutTemplate = 1;
        d.StartFrom = 1;
        d.TrapMouse = 1;
        d.GraphPlotting = 1;
        // A standard vote gets its 0 back unchanged, while a text vote turns 0 into its answer
        // count; both are tested below.
        d.Iterations = 0;
        d.AutoStart = true;
        d.GrowSpeed = 3;
        d.SequenceDisplay = 2;
        d.SeriesExclusive = true;
        d.SeriesHighlightColour = 255;
        d.SequenceText = QStringLiteral("Round");
        d.TextShadow = true;
        d.SoundFile = QStringLiteral("ding.wav");
        d.ShowGraph = true;
        d.ShowOptionLabels = false;
        // One more entry than AnswerCount, because weights are looked up by answer number: answer
        // 4 has its weight at index 4. The 2.5 shows that fractions survive the text form.
        d.QuestionWeights = {0, 1, 2.5, 3, 4};
        d.KeypadDisplay = 2;
        // Has to agree with the single HistoricSources entry below. The loaded list takes its
        // length from this count: the test of bounded counts writes 32767 here with one source and
        // reads back 100 entries.
        d.HistoricCounts = {1};
        d.VoteEntries[0].StackingOption = 1;
        d.VoteEntries[0].LiveVotesColour = 123;
        d.VoteEntries[0].Legend.FontName = QStringLiteral("Arial");
        d.VoteEntries[0].Legend.FontSize = 12;
        d.VoteEntries[0].Legend.Bold = true;
        d.VoteEntries[0].HistoricSources = {HistoricSource{QString(),
            QStringLiteral("q1.tlx"),
            QStringLiteral("01/02/2026"),
            QStringLiteral("10:11:12"),
            QStringLiteral("Monday"),
            255}};
        d.AbstainAsZero = true;
        d.PreviousWinners = true;
        d.WinnerCount = 2;
        d.PreviousWinnersMode = 1;
        // The empty first entry belongs to the list and must come back too, since the test
        // compares the whole list, giving three entries for two files.
        d.PreviousWinnerFiles = {QString(), QStringLiteral("a.tlx"), QStringLiteral("b.tlx")};
        d.Options.BarsPerPage = 6;
        d.Options.SortOrder = 2;
        d.Options.Gradient = true;
        d.Options.GradientColour = 42;
        d.Options.GradientDirection = 3;
        d.Options.GraphOutline = true;
        d.Options.GraphOutlineColour = 7;
        d.Options.PPTColourScheme = true;
        d.Options.FillStyle = 1;
        d.Options.BarSpacing = {40, 55.5};
        d.Options.BarDepth = {20};
        // Entry 0 is a placeholder: a line keyed ChartPosition:1 fills index 1. The values of
        // entry 1 all differ, so margins or offsets read in the wrong order show up.
        d.Options.ChartPositions = {ChartPositionEntry{}, ChartPositionEntry{1, 2, 3, 4, 0.5f, 0.25f}};
        return d;
    }

    // Deletes the folder and the files in it when the fixture is destroyed.
    QTemporaryDir m_dir;
    VoteDefinition def;
    QStringList messages;
};

}  // namespace

// Compares field by field what the writer put down with what the loader took up. A mistake made
// the same way in both would pass here; the tests with literal text and the one with fixed sample
// values cover that side.
TEST_F(VoteInfoLoaderTest, StandardVoteReadsBackEveryField)
{
    const VoteDefinition w = standardVote();
    ASSERT_TRUE(load(VoteInfoText(w)));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(def.AnswerCount, 4);
    EXPECT_EQ(def.VoteType, 2);
    EXPECT_EQ(def.MarksStyle, 1);
    // The box went through decimal text, so it is compared within a few units in the last place
    // instead of exactly.
    EXPECT_FLOAT_EQ(def.ChartBoxes[0].Left, 0.1f);
    EXPECT_FLOAT_EQ(def.ChartBoxes[0].Height, 0.5f);
    EXPECT_EQ(def.AnswerColours, w.AnswerColours);
    EXPECT_EQ(def.Elevation, 300);
    EXPECT_EQ(def.CorrectAnswers, QStringLiteral("2x"));
    EXPECT_EQ(def.CountDown, 30);
    EXPECT_EQ(def.FontColour.toDouble(), 16777215.0);
    // The field is compared as a QVariant, so the type it holds counts as well as the value: text
    // reading "true" would not do.
    EXPECT_EQ(def.FontBold, QVariant(true));
    EXPECT_EQ(def.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(def.FontSize, 18);
    EXPECT_TRUE(def.FontItalic);
    EXPECT_TRUE(def.FontUnderline);
    // Not set by standardVote, unlike italic and underline beside it. A flag read from its
    // neighbour's place would turn up here as true.
    EXPECT_FALSE(def.FontStrikeThrough);
    EXPECT_EQ(def.ShadowColour, 8421504);
    EXPECT_EQ(def.ShowTick, 2);
    EXPECT_EQ(def.ExtraText, QStringLiteral("extra"));
    EXPECT_EQ(def.OnFinish, 1);
    EXPECT_FLOAT_EQ(def.VoteBoxLeft, 0.25f);
    EXPECT_FLOAT_EQ(def.VoteBoxTop, 0.75f);
    EXPECT_EQ(def.StartFrom, 1);
    EXPECT_EQ(def.TrapMouse, 1);
    EXPECT_EQ(def.GraphPlotting, 1);
    EXPECT_EQ(def.Iterations, 0);
    EXPECT_TRUE(def.AutoStart);
    EXPECT_EQ(def.GrowSpeed, 3);
    EXPECT_EQ(def.SequenceDisplay, 2);
    EXPECT_TRUE(def.SeriesExclusive);
    EXPECT_EQ(def.SeriesHighlightColour, 255);
    EXPECT_EQ(def.SequenceText, QStringLiteral("Round"));
    EXPECT_TRUE(def.TextShadow);
    EXPECT_EQ(def.SoundFile, QStringLiteral("ding.wav"));
    EXPECT_TRUE(def.ShowGraph);
    EXPECT_FALSE(def.ShowOptionLabels);
    EXPECT_DOUBLE_EQ(def.QuestionWeights[2], 2.5);
    EXPECT_DOUBLE_EQ(def.QuestionWeights[4], 4);
    EXPECT_EQ(def.KeypadDisplay, 2);
    EXPECT_EQ(def.HistoricCounts[0], 1);
    const ZazudeVoteEntry &e = def.VoteEntries[0];
    EXPECT_EQ(e.StackingOption, 1);
    EXPECT_EQ(e.LiveVotesColour, 123);
    EXPECT_EQ(e.Legend.FontSize, 12);
    EXPECT_TRUE(e.Legend.Bold);
    // Stops the test if the count is wrong, because the lines below index the list and QList does
    // not allow an index past its end.
    ASSERT_EQ(e.HistoricSources.size(), 1);
    EXPECT_EQ(e.HistoricSources[0].Date, QStringLiteral("01/02/2026"));
    EXPECT_EQ(e.HistoricSources[0].MeetingName, QStringLiteral("Monday"));
    EXPECT_EQ(e.HistoricSources[0].Colour, 255);
    EXPECT_TRUE(def.AbstainAsZero);
    EXPECT_TRUE(def.PreviousWinners);
    EXPECT_FLOAT_EQ(def.WinnerCount, 2);
    EXPECT_EQ(def.PreviousWinnersMode, 1);
    EXPECT_EQ(def.PreviousWinnerFiles, QStringList({QString(), "a.tlx", "b.tlx"}));
    EXPECT_EQ(def.Options.BarsPerPage, 6);
    EXPECT_EQ(def.Options.SortOrder, 2);
    EXPECT_TRUE(def.Options.Gradient);
    EXPECT_EQ(def.Options.GradientColour, 42);
    EXPECT_EQ(def.Options.GradientDirection, 3);
    EXPECT_TRUE(def.Options.GraphOutline);
    EXPECT_TRUE(def.Options.PPTColourScheme);
    EXPECT_EQ(def.Options.FillStyle, 1);
    EXPECT_EQ(def.Options.BarSpacing, QList<double>({40, 55.5}));
    EXPECT_EQ(def.Options.BarDepth, QList<qint16>({20}));
    ASSERT_EQ(def.Options.ChartPositions.size(), 2);
    EXPECT_EQ(def.Options.ChartPositions[1].MarginRight, 3);
    EXPECT_FLOAT_EQ(def.Options.ChartPositions[1].Top, 0.25f);
}

// Covers the two vote types whose tables are sized by counts in the file: type 6 with text
// positions for each set and answer, and type 7 with a box for each ranked item.
TEST_F(VoteInfoLoaderTest, TextAndRankVotesReadBack)
{
    VoteDefinition t;
    t.AnswerCount = 2;
    t.VoteType = 6;
    t.SubVoteCount = 2;
    // Indexed by text set, then answer, then coordinate. Eight different numbers make a swap of
    // any two levels visible.
    t.TextPositions = {{{0.1, 0.2}, {0.3, 0.4}}, {{0.5, 0.6}, {0.7, 0.8}}};
    t.TextValueA = 100;
    t.FontName = QStringLiteral("Tahoma");
    t.CorrectAnswers = QStringLiteral("1");
    t.Iterations = 0;
    t.TextShadow = true;
    ASSERT_TRUE(load(VoteInfoText(t)));
    // The loaded table has one spare place in both outer levels: 2 sets give 3 and 2 answers give
    // 3. The written values still start at index 0, so the last pair written is found at [1][1].
    ASSERT_EQ(def.TextPositions.size(), 3);
    ASSERT_EQ(def.TextPositions[1].size(), 3);
    EXPECT_DOUBLE_EQ(def.TextPositions[1][1][0], 0.7);
    EXPECT_DOUBLE_EQ(def.TextPositions[1][1][1], 0.8);
    EXPECT_EQ(def.TextValueA, 100);
    EXPECT_EQ(def.FontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(def.CorrectAnswers, QStringLiteral("1"));
    EXPECT_EQ(def.Iterations, 2);  // a text vote's 0 becomes the answer count
    EXPECT_TRUE(def.TextShadow);

    VoteDefinition r;
    r.AnswerCount = 5;
    r.VoteType = 7;
    r.RankItemCount = 3;
    r.RankItemBoxes
        = {ChartBox{0, 0, 0.5f, 0.1f}, ChartBox{0, 0.2f, 0.5f, 0.1f}, ChartBox{0, 0.4f, 0.5f, 0.1f}};
    r.RankColour = 99;
    r.HighlightRank = 1;
    r.HighlightRankColour = 255;
    r.RankMarkerColour = 77;
    r.RankMarkerChar = 232;
    r.RankOptions = 1;
    // Without this, values left by the text vote would be mixed into the checks on the rank vote.
    def = VoteDefinition{};
    ASSERT_TRUE(load(VoteInfoText(r)));
    // One spare box again: 3 items give 4 boxes, with the written ones at 0 to 2.
    ASSERT_EQ(def.RankItemBoxes.size(), 4);
    EXPECT_FLOAT_EQ(def.RankItemBoxes[2].Top, 0.4f);
    EXPECT_FLOAT_EQ(def.RankItemBoxes[2].Width, 0.5f);
    EXPECT_EQ(def.RankColour, 99);
    EXPECT_EQ(def.RankOptions, 1);
    EXPECT_EQ(def.HighlightRank, 1);
    EXPECT_EQ(def.RankMarkerColour, 77);
    EXPECT_EQ(def.RankMarkerChar, 232);
}

// Writes the standard vote under version 1.9.3. Font size, shadow colour and ShowGraph still come
// through, but underline, gradient, option labels and bars per page end up at defaults although
// the definition handed to the writer says otherwise.
TEST_F(VoteInfoLoaderTest, OldVersionFile)
{
    VoteDefinition w = standardVote();
    // A value different from the 4 expected below, so that 4 cannot have come from the definition
    // written.
    w.Options.BarsPerPage = 9;
    ASSERT_TRUE(load(VoteInfoText(w, QStringLiteral("1.9.3"))));
    EXPECT_FALSE(def.FontUnderline);
    EXPECT_EQ(def.FontSize, 18);
    EXPECT_EQ(def.ShadowColour, 8421504);
    EXPECT_EQ(def.Options.BarsPerPage, 4);
    EXPECT_EQ(def.ArrowLength, 30);
    EXPECT_TRUE(def.ShowOptionLabels);
    EXPECT_FALSE(def.Options.Gradient);
    EXPECT_TRUE(def.ShowGraph);
}

// One altered field or group of fields and what it must read back as. The write step changes the
// standard vote before it becomes text; the check step sees def after the load.
struct ClampCase
{
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char *name;
    std::function<void(VoteDefinition &)> write;
    std::function<void(const VoteDefinition &)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClampCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ClampCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture derives from plain Test, so the parameter interface is added here. That way the
// cases can use load and standardVote as the other tests do.
class VoteInfoClampTest
    : public VoteInfoLoaderTest
    , public ::testing::WithParamInterface<ClampCase>
{
};

TEST_P(VoteInfoClampTest, DefaultsAndClamps)
{
    VoteDefinition w = standardVote();
    GetParam().write(w);
    // Asserted, so that a check never judges a def which the loader did not fill.
    ASSERT_TRUE(load(VoteInfoText(w)));
    GetParam().check(def);
}

INSTANTIATE_TEST_SUITE_P(VoteInfoFields, VoteInfoClampTest,
    ::testing::Values(ClampCase{"ElevationZeroBecomes320",
                          [](VoteDefinition &w) { w.Elevation = 0; },
                          [](const VoteDefinition &d) {
                              // The same 320 that a file ending after its header gives, so a
                              // stored 0 and an absent value lead to one result.
                              EXPECT_EQ(d.Elevation, 320);
                          }},
        ClampCase{"Elevation270Stays",
            [](VoteDefinition &w) { w.Elevation = 270; },
            [](const VoteDefinition &d) {
                // The counterpart of the case above: a non-zero value under 320 must not be raised
                // to it.
                EXPECT_EQ(d.Elevation, 270);
            }},
        ClampCase{"EmptyFontIsArial14",
            [](VoteDefinition &w) {
                w.FontName.clear();
                w.FontSize = 0;
            },
            [](const VoteDefinition &d) {
                // Name and size are emptied together, so this case does not tell which of the two
                // brings in the default.
                EXPECT_EQ(d.FontName, QStringLiteral("Arial"));
                EXPECT_EQ(d.FontSize, 14);
            }},
        ClampCase{"NegativeOnFinishIsZero",
            [](VoteDefinition &w) { w.OnFinish = -1; },
            [](const VoteDefinition &d) {
                EXPECT_EQ(d.OnFinish, 0);
            }},
        ClampCase{"StandardVoteKeepsZeroIterations",
            [](VoteDefinition &w) { w.Iterations = 0; },
            [](const VoteDefinition &d) {
                EXPECT_EQ(d.Iterations, 0);
            }},
        ClampCase{"EmptyChartBoxIsWholeWindow",
            [](VoteDefinition &w) {
                // Width 0 and height -2 cover both kinds of size that cannot be drawn. Each is
                // read as 1.0, the full extent of the window.
                w.ChartBoxes = {ChartBox{0.1f, 0.1f, 0, -2}};
            },
            [](const VoteDefinition &d) {
                EXPECT_FLOAT_EQ(d.ChartBoxes[0].Width, 1.0f);
                EXPECT_FLOAT_EQ(d.ChartBoxes[0].Height, 1.0f);
            }},
        ClampCase{"AutostartFalse",
            [](VoteDefinition &w) { w.AutoStart = false; },
            [](const VoteDefinition &d) {
                EXPECT_FALSE(d.AutoStart);
            }},
        ClampCase{"CountDownKindReadsManualCloseAndTimer",
            [](VoteDefinition &w) {
                w.VoteKind = 1;
                w.ManualClose = 1;
                w.ManualStartTimer = true;
            },
            [](const VoteDefinition &d) {
                EXPECT_EQ(d.ManualClose, 1);
                EXPECT_TRUE(d.ManualStartTimer);
                // Not touched by this case, so it serves as a check that the reader is still in
                // step after the extra fields: one read too many or too few would shift what
                // follows.
                EXPECT_EQ(d.KeypadDisplay, 2);
            }},
        ClampCase{"PieReadsArrowAndFocus",
            [](VoteDefinition &w) {
                w.VoteType = 13;
                w.ArrowLength = 44;
                w.PieFocus = true;
            },
            [](const VoteDefinition &d) {
                EXPECT_EQ(d.ArrowLength, 44);
                EXPECT_TRUE(d.PieFocus);
                // Checked for the same reason as in the countdown case, here after the arrow
                // length and pie focus.
                EXPECT_EQ(d.KeypadDisplay, 2);
            }},
        ClampCase{"SequenceReadsExactlyItsWeights",
            [](VoteDefinition &w) {
                w.VoteKind = 2;
                w.Iterations = 3;
                w.UseIterationWeights = true;
                w.IterationWeights = {3, 2, 1};
            },
            [](const VoteDefinition &d) {
                EXPECT_EQ(d.IterationWeights[0], 3);
                EXPECT_EQ(d.IterationWeights[2], 1);
                // Three iterations fill indexes 0 to 2. A fourth weight read by mistake would land
                // here and would also take a value that belongs to the next field.
                EXPECT_EQ(d.IterationWeights[3], 0);
                EXPECT_DOUBLE_EQ(d.QuestionWeights[2], 2.5);
                EXPECT_EQ(d.KeypadDisplay, 2);
                EXPECT_TRUE(d.ShowGraph);
            }}),
    [](const ::testing::TestParamInfo<ClampCase> &info) { return std::string(info.param.name); });

TEST_F(VoteInfoLoaderTest, MissingFileIsReportedAndChangesNothingElse)
{
    // A value that stands for def's earlier content; finding it again shows that the failed load
    // left the count alone.
    def.AnswerCount = 7;
    EXPECT_FALSE(LoadVoteInfo(path(), def, [this](const QString &m) { messages.append(m); }));
    // The whole wording is compared, including the path and the full stop, so a change of the
    // message must be made here as well.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Could not find ") + path() + QLatin1Char('.')});
    EXPECT_EQ(def.AnswerCount, 7);
}

// A file that stops after its first line still counts as loaded. What it lacks is treated in two
// ways: some fields get a default, others keep what def held before.
TEST_F(VoteInfoLoaderTest, FileEndingAfterTheHeader)
{
    // These three are set so that each outcome can be told apart: ShowGraph must become true, the
    // empty font name must become Arial, and CountDown must stay at 12.
    def.ShowGraph = false;
    def.FontName.clear();
    def.CountDown = 12;
    // After the version come the answer count 3, the vote type 2 and the four numbers of the chart
    // box. The number after the box is the one the second load below changes from 0 to 3 to make a
    // poll.
    EXPECT_TRUE(load(QStringLiteral("\"2.0.0\",3,2,0.1,0.1,0.5,0.5,0,0\r\n")));
    EXPECT_EQ(def.AnswerCount, 3);
    EXPECT_EQ(def.CountDown, 12);
    EXPECT_TRUE(def.ShowGraph);
    EXPECT_EQ(def.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(def.Elevation, 320);

    // A poll keeps its chart hidden.
    EXPECT_TRUE(load(QStringLiteral("\"2.0.0\",3,2,0.1,0.1,0.5,0.5,3,0\r\n")));
    // def still has true from the load before, so this false must have been set by the second
    // load.
    EXPECT_FALSE(def.ShowGraph);
}

// One unreadable value costs that field alone: it keeps what def had, and later fields are still
// read. ShowGraph is the exception, as its outcome depends on whether the failure comes before or
// after its own record.
TEST_F(VoteInfoLoaderTest, DamagedFieldKeepsItsValueAndReadingGoesOn)
{
    VoteDefinition w = standardVote();
    // Recovery can switch the chart on, so the file says false: a false after the load proves that
    // the record itself was read.
    w.ShowGraph = false;
    // The edits below search for the writer's exact text. If its layout changes they replace
    // nothing, the original numbers are loaded and the checks for 5 and 1 fail.
    QString text = VoteInfoText(w);
    // CountDown follows the correct answers; make it text.
    text.replace(QStringLiteral("\"2x\"\r\n30\r\n"), QStringLiteral("\"2x\"\r\nthirty\r\n"));
    def.CountDown = 5;
    ASSERT_TRUE(load(text));
    EXPECT_EQ(def.CountDown, 5);
    EXPECT_FALSE(def.ShowGraph);  // read after the failure
    EXPECT_EQ(def.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(def.SoundFile, QStringLiteral("ding.wav"));
    EXPECT_EQ(def.Options.FillStyle, 1);

    // A failure after the ShowGraph record shows the chart whatever the file said.
    text.replace(QStringLiteral("\"ORBITKEY DISPLAY\",2"), QStringLiteral("\"ORBITKEY DISPLAY\",two"));
    // Differs from the 2 the writer put in the record, so a 1 afterwards means the old value was
    // kept, as CountDown kept its 5. The earlier damage is still in the text as well.
    def.KeypadDisplay = 1;
    ASSERT_TRUE(load(text));
    EXPECT_EQ(def.KeypadDisplay, 1);
    EXPECT_TRUE(def.ShowGraph);
    EXPECT_TRUE(def.AbstainAsZero);
}

// Type 8 is reported through the message callback, yet the load succeeds with the lines that
// follow the header.
TEST_F(VoteInfoLoaderTest, UnrecognisedVoteTypeSkipsTheBody)
{
    ASSERT_TRUE(
        load(QStringLiteral("\"2.0.0\",3,8,0.1,0.1,0.5,0.5,0,0\r\n\"tada.wav\"\r\n#FALSE#\r\n#TRUE#\r\n")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Unrecognised vote type: 8")});
    // The line right after the header is taken as the sound file, because the fields a known type
    // would have in between are passed over.
    EXPECT_EQ(def.SoundFile, QStringLiteral("tada.wav"));
    EXPECT_TRUE(def.ShowOptionLabels);
}

TEST_F(VoteInfoLoaderTest, KeyedLines)
{
    // Relies on the writer putting MDBits ahead of its other keyed lines. If that key were gone,
    // indexOf would give -1, and left(-1) returns the whole string, so the standard vote's own
    // keyed lines would stay in.
    const QString head = VoteInfoText(standardVote());
    // Drop the writer's keyed lines (from MDBits on) and add our own.
    const QString body = head.left(head.indexOf(QStringLiteral("\"MDBits\"")));
    // Each line adds a variation: a lower-case key without quotes, a blank line, a key with no
    // value, two charts in falling order, an unknown key and an upper-case key in quotes. The last
    // one also shows that the unknown key does not end the reading.
    ASSERT_TRUE(load(body
        + QStringLiteral(
            "fillstyle,1\r\n\r\nBarSpacing\r\n\"ChartPosition:2\",5,5,5,5,-0.2,0.3\r\n"
            "ChartPosition:1,7,7,7,7,0.1,0.1\r\nSomethingElse,1\r\n\"GRAPHOUTLINE\",#TRUE#,9\r\n")));
    EXPECT_EQ(def.Options.FillStyle, 1);
    // A key with no value after it gives a list of one zero, not an empty list.
    EXPECT_EQ(def.Options.BarSpacing, QList<double>{0.0});
    // The lower chart's line after the higher one shrinks the list to it.
    ASSERT_EQ(def.Options.ChartPositions.size(), 2);
    EXPECT_EQ(def.Options.ChartPositions[1].MarginTop, 7);
    EXPECT_FLOAT_EQ(def.Options.ChartPositions[1].Left, 0.1f);
    EXPECT_EQ(def.Options.GraphOutlineColour, 9);
}

TEST_F(VoteInfoLoaderTest, ChartPositionLineSizesTheListToItsChart)
{
    const QString head = VoteInfoText(standardVote());
    const QString body = head.left(head.indexOf(QStringLiteral("\"MDBits\"")));
    ASSERT_TRUE(load(body + QStringLiteral("\"ChartPosition:2\",5,5,5,5,-0.2,0.3\r\n")));
    // The size is the chart number plus one: chart 2 needs indexes 0 to 2, so 3 entries, although
    // no line for chart 1 was given.
    ASSERT_EQ(def.Options.ChartPositions.size(), 3);
    EXPECT_EQ(def.Options.ChartPositions[2].MarginBottom, 5);
    EXPECT_EQ(def.Options.ChartPositions[2].Left, 0.0f);  // negative is read as 0
    EXPECT_FLOAT_EQ(def.Options.ChartPositions[2].Top, 0.3f);
}

// Loads twice into the same def, the second time without keyed lines. Bars per page and the
// outline keep the values of the first load, while the other options checked here go back to their
// defaults. An option moved from one group to the other must be moved here too.
TEST_F(VoteInfoLoaderTest, ReloadResetsOnlyTheResetOptions)
{
    ASSERT_TRUE(load(VoteInfoText(standardVote())));
    const QString head = VoteInfoText(standardVote());
    ASSERT_TRUE(load(head.left(head.indexOf(QStringLiteral("\"MDBits\"")))));
    EXPECT_EQ(def.Options.BarsPerPage, 6);
    EXPECT_TRUE(def.Options.GraphOutline);
    EXPECT_FALSE(def.Options.Gradient);
    EXPECT_FALSE(def.Options.InvertScale);
    EXPECT_FALSE(def.Options.PPTColourScheme);
    EXPECT_EQ(def.Options.FillStyle, 0);
    EXPECT_EQ(def.Options.CorrectAnswerStyle, 0);
    // Back to the placeholder at index 0, not to an empty list.
    EXPECT_EQ(def.Options.ChartPositions.size(), 1);
}

TEST_F(VoteInfoLoaderTest, HugeCountsInADamagedFileAreRefused)
{
    // Announces 32000 answers and 32000 text sets with no positions following. Sizing a table by
    // these numbers would ask for about a thousand million entries.
    ASSERT_TRUE(load(QStringLiteral("\"2.0.0\",32000,6,0,0,1,1,0,0\r\n32000\r\n")));
    EXPECT_TRUE(def.TextPositions.isEmpty());
    EXPECT_TRUE(def.ShowGraph);
    ASSERT_TRUE(
        load(VoteInfoText(standardVote()) + QStringLiteral("ChartPosition:99999999,1,1,1,1,1,1\r\n")));
    // The two entries come from the standard vote's own lines; the line for chart 99999999 neither
    // enlarges nor clears the list.
    EXPECT_EQ(def.Options.ChartPositions.size(), 2);
}

TEST_F(VoteInfoLoaderTest, SamplePresentationDefinitions)
{
    const QDir demo(tallix::testing::sourceFolder() + QStringLiteral("/samples/demo"));
    const QStringList files = demo.entryList({QStringLiteral("*.tlx")}, QDir::Files);
    // A checkout without the sample files skips the test instead of passing it without having
    // looked at anything.
    if (files.isEmpty())
        GTEST_SKIP() << "no sample vote definition";
    for (const QString &name : files) {
        // Adds the file's name to each failure reported in this pass of the loop.
        SCOPED_TRACE(name.toStdString());
        // A new definition for each file, so no value of the previous sample can hide a missing
        // one.
        VoteDefinition d;
        d.ShowGraph = false;
        ASSERT_TRUE(LoadVoteInfo(demo.filePath(name), d, [this](const QString &m) { messages.append(m); }));
        // The list is shared by the whole loop, so a message from one file also fails the check
        // for those after it; the first failure is the one to look at.
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_GT(d.AnswerCount, 0);
        EXPECT_LE(d.AnswerCount, 11);
        EXPECT_TRUE(d.StartFrom == 0 || d.StartFrom == 1);
        EXPECT_FALSE(d.FontName.isEmpty());
        EXPECT_GT(d.ChartBoxes[0].Width, 0);
        // Every field up to ShowGraph read cleanly: the chart is shown as the file says.
        EXPECT_TRUE(d.ShowGraph);
    }
}

// Holds the loader to fixed values of one sample file, without the writer taking part. If the
// sample is edited, these numbers have to follow.
TEST_F(VoteInfoLoaderTest, SampleQuestionOne)
{
    const QString path = tallix::testing::sourceFolder() + QStringLiteral("/samples/demo/q1.tlx");
    if (!tallix::fileExists(path))
        GTEST_SKIP() << "no sample q1.tlx";
    // Called without a message callback, which shows that the argument may be left out.
    ASSERT_TRUE(LoadVoteInfo(path, def));
    EXPECT_EQ(def.AnswerCount, 4);
    EXPECT_EQ(def.VoteType, 2);
    EXPECT_EQ(def.VoteKind, 0);
    EXPECT_EQ(def.StartFrom, 1);
    EXPECT_EQ(def.AnswerColours[0], 255);
    EXPECT_EQ(def.AnswerColours[3], 65535);
    EXPECT_EQ(def.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(def.FontSize, 14);
    EXPECT_FALSE(def.AutoStart);
    EXPECT_EQ(def.GrowSpeed, 2);
    EXPECT_EQ(def.SequenceText, QStringLiteral("Iteration"));
    EXPECT_TRUE(def.ShowOptionLabels);
    EXPECT_DOUBLE_EQ(def.QuestionWeights[1], 1);
    EXPECT_EQ(def.VoteEntries[0].Legend.FontSize, 10);
    EXPECT_FALSE(def.AbstainAsZero);
}

// Counts of a damaged file are bounded to what the format holds before anything is sized by them.
TEST_F(VoteInfoLoaderTest, DamagedCountsAreBoundedToTheFormat)
{
    // A text vote: answers and text sets size the table of text positions.
    ASSERT_TRUE(load(QStringLiteral("\"2.0\",32767,6,0.1,0.2,0.6,0.5,0,1\r\n32767\r\n")));
    // Limited to 12, not to 32767, before the tables are sized.
    EXPECT_EQ(def.AnswerCount, 12);
    EXPECT_EQ(def.SubVoteCount, 100);
    // A set count out of range is cut to 100 but leaves the table unbuilt. The next load gives
    // exactly 100, which is within the limit, and does get its table.
    EXPECT_TRUE(def.TextPositions.isEmpty());
    ASSERT_TRUE(load(QStringLiteral("\"2.0\",32767,6,0.1,0.2,0.6,0.5,0,1\r\n100\r\n")));
    // The usual spare place on top of the limits: 100 sets give 101, and 12 answers give 13.
    EXPECT_EQ(def.TextPositions.size(), 101);
    EXPECT_EQ(def.TextPositions.value(0).size(), 13);

    def = VoteDefinition{};
    def.ShowGraph = false;
    ASSERT_TRUE(load(QStringLiteral("\"2.0\",-40,6,0.1,0.2,0.6,0.5,0,1\r\n1\r\n")));
    // A negative count becomes 0, so no table can be asked for with a negative size.
    EXPECT_EQ(def.AnswerCount, 0);
    EXPECT_TRUE(def.ShowGraph);  // a damaged field, as any other

    // A rating vote of far too many items.
    def = VoteDefinition{};
    ASSERT_TRUE(load(QStringLiteral("\"2.0\",5,7,0.1,0.2,0.6,0.5,0,1\r\n32767\r\n")));
    // Unlike the text sets, the cut count is still used here: 26 items give 27 boxes.
    EXPECT_EQ(def.RankItemCount, 26);
    EXPECT_EQ(def.RankItemBoxes.size(), 27);

    // A sequence vote of thousands of iterations and historic sources.
    VoteDefinition w = standardVote();
    // Kind 2 is the sequence vote; under the other kind the bound on iterations might not be
    // reached.
    w.VoteKind = 2;
    w.Iterations = 32767;
    w.HistoricCounts = {32767};
    def = VoteDefinition{};
    ASSERT_TRUE(load(VoteInfoText(w)));
    // The limit of 10 applies to iterations, the limit of 100 below to historic sources, though
    // both were written as 32767.
    EXPECT_EQ(def.Iterations, 10);
    EXPECT_EQ(def.HistoricCounts.value(0), 100);
    // The list follows the limited count and not the single source that was written. Using
    // value(0) gives an empty default if the entry is absent, where an index would be out of
    // range.
    EXPECT_EQ(def.VoteEntries.value(0).HistoricSources.size(), 100);
}
