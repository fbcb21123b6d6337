/*
 * Checks how a vote request becomes body text and a slide. The first tests call the text and view
 * rules directly and need no running slidehost; the others build slides in the sample presentation
 * and read the shapes back. BuiltSlide carries the state between calls: once its index is set, a
 * further build refills that slide, unless the request is in import or convert mode. A new slide
 * goes in behind the one on show, so tests that leave the first slide on show find theirs at index
 * 2.
 */
#include "columns/wizard/tests/SlideBuilderFixture.h"

#include <gtest/gtest.h>

namespace tallix::columns::wizard::testing {
namespace {

// Expected lines of a rate vote, from and to being zero-based and both included: letters(6, 7)
// gives "G. Item 7" and "H. Item 8". The letter follows the item's place in the whole vote, so a
// right column goes on where the left one ended.
QStringList letters(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("%1. Item %2").arg(QChar(u'A' + i)).arg(i + 1);
    return lines;
}

// ---- The body text

struct BodyCase
{
    // Shown by SCOPED_TRACE, so that a failure names its case.
    const char *name;
    SlideRequest request;
    QString first;
    QString second;
    // Checked apart from second, as it tells a vote in two columns from one whose second text is
    // merely empty.
    bool twoColumns;
};

// A chart vote with its numbering set: startFrom is the number of the first answer, and a
// keypadDisplay of 1 puts letters in place of the numbers.
SlideRequest numbered(const QStringList &answers, qint16 startFrom, qint16 keypadDisplay = 0)
{
    SlideRequest r = chartVote(QStringLiteral("Q"), answers);
    r.startFrom = startFrom;
    r.keypadDisplay = keypadDisplay;
    return r;
}

const QStringList kRgb{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};

TEST(SlideBodyText, ListsTheAnswersAsTheVoteShowsThem)
{
    SlideRequest pastLast = numbered(kRgb, 1);
    // Three texts but a last index of 1: the index ends the list, not the number of texts.
    pastLast.lastAnswerIndex = 1;
    SlideRequest rateGap = rateVote(QStringLiteral("Q"), 5);
    // Only the text is cleared. The count and the last index still speak of five items, so the
    // lines after the gap have to come out with their own letters, D and E.
    rateGap.answerTexts[2].clear();
    // Start-from and alpha display do not apply to rate items.
    rateGap.startFrom = 0;
    rateGap.keypadDisplay = 0;
    SlideRequest rate13NoSplit = rateVote(QStringLiteral("Q"), 13);
    // With no split given, BodyText() has to find one itself: 13 items still go in two columns,
    // seven and six.
    rate13NoSplit.rateSplitIndex = -1;

    // Chart votes put a line break between answers only, while rate votes end each line with one,
    // the last included. Letters begin at A whether startFrom is 0 or 1. An empty answer leaves a
    // bare line without its number, and the numbers after it do not move up. Eleven rate items are
    // the most shown here in one column, twelve the fewest in two.
    const QList<BodyCase> cases{
        {"start from 0", numbered(kRgb, 0), "0. Red\r\n1. Green\r\n2. Blue", "", false},
        {"start from 1", numbered(kRgb, 1), "1. Red\r\n2. Green\r\n3. Blue", "", false},
        {"alpha from 1", numbered(kRgb, 1, 1), "A. Red\r\nB. Green\r\nC. Blue", "", false},
        {"alpha from 0", numbered(kRgb, 0, 1), "A. Red\r\nB. Green\r\nC. Blue", "", false},
        {"a gap keeps its place",
            numbered({QStringLiteral("Red"), QString(), QStringLiteral("Blue")}, 1),
            "1. Red\r\n\r\n3. Blue",
            "",
            false},
        {"alpha with a gap",
            numbered({QStringLiteral("Red"), QString(), QStringLiteral("Blue")}, 0, 1),
            "A. Red\r\n\r\nC. Blue",
            "",
            false},
        {"answers past the last index are left out", pastLast, "1. Red\r\n2. Green", "", false},
        {"no answers", numbered({}, 1), "", "", false},
        {"rate 5", rateVote(QStringLiteral("Q"), 5), letters(0, 4).join("\r\n") + "\r\n", "", false},
        {"rate 5 with a gap", rateGap, "A. Item 1\r\nB. Item 2\r\n\r\nD. Item 4\r\nE. Item 5\r\n", "", false},
        {"rate 11 in one column",
            rateVote(QStringLiteral("Q"), 11),
            letters(0, 10).join("\r\n") + "\r\n",
            "",
            false},
        {"rate 12 in two columns",
            rateVote(QStringLiteral("Q"), 12),
            letters(0, 5).join("\r\n") + "\r\n",
            letters(6, 11).join("\r\n") + "\r\n",
            true},
        {"rate 13: A-G and H-M",
            rateVote(QStringLiteral("Q"), 13),
            letters(0, 6).join("\r\n") + "\r\n",
            letters(7, 12).join("\r\n") + "\r\n",
            true},
        {"rate 13 without a split: the larger half first",
            rate13NoSplit,
            letters(0, 6).join("\r\n") + "\r\n",
            letters(7, 12).join("\r\n") + "\r\n",
            true},
    };
    for (const BodyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SlideBody body = BodyText(c.request);
        EXPECT_EQ(body.first, c.first);
        EXPECT_EQ(body.second, c.second);
        EXPECT_EQ(body.twoColumns, c.twoColumns);
    }
}

TEST(SlideViewType, NormalViewFromVersionNineOn)
{
    // The leading number decides, compared as a number: as text, "10.0" would sort before "9".
    // Spaces in front and words behind do not matter, so " 12.0 SR-1" counts as 12. Text without a
    // number is treated like an early version and gives view 1.
    const QList<std::pair<const char *, int>> cases{{"8.0", 1},
        {"8.5", 1},
        {"9.0", 9},
        {"9", 9},
        {"10.0", 9},
        {"11.0", 9},
        {" 12.0 SR-1", 9},
        {"", 1},
        {"beta", 1}};
    for (const auto &[version, view] : cases) {
        SCOPED_TRACE(version);
        EXPECT_EQ(ViewTypeAfterBuild(QString::fromLatin1(version)), view);
    }
}

TEST(SlideBuildOffline, WithoutTheProgramTheFailureIsReturned)
{
    BuiltSlide built;
    // A default Application has no running program behind it, so the build has to end with an
    // error the caller can show, and not crash.
    const ppt::PptError e = BuildSlide(ppt::Application(), chartVote(QStringLiteral("Q"), kRgb), built);
    EXPECT_EQ(e.code, ppt::kErrNotRunning);
    EXPECT_FALSE(e.description.isEmpty());
    // The index stays 0, so a later call with the same object does not take a failed build for an
    // existing slide.
    EXPECT_EQ(built.index, 0);
}

// ---- Slides built in slidehost

using SlideBuild = SlideBuilderFixture;

TEST_F(SlideBuild, AddsOneSlideAfterTheSlideOnShowAndRefillsItOnLaterCalls)
{
    // With slide 2 on show the new slide has to become the third. This sets "behind the slide on
    // show" apart from both the start and the end of the presentation.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
    const int before = slideCount();
    // The old third slide, expected unchanged as the fourth after both builds.
    const QString afterTitle = text(slide(3).Shapes().Title());
    BuiltSlide built;
    build(
        chartVote(QStringLiteral("Which fruit?"), {QStringLiteral("Apple"), QStringLiteral("Pear")}), built);
    ASSERT_EQ(slideCount(), before + 1);
    EXPECT_EQ(built.index, 3);
    EXPECT_EQ(built.slide.SlideIndex(), 3);
    const ppt::Slide s = slide(3);
    EXPECT_EQ(s.Layout(), 2);
    EXPECT_EQ(text(s.Shapes().Title()), QStringLiteral("Which fruit?"));
    // The presentation gives paragraphs back parted by a single \r, where BodyText() writes \r\n.
    EXPECT_EQ(text(s.Shapes().Item(2)), QStringLiteral("1. Apple\r2. Pear"));
    // Bullets are off because the lines carry their own numbers.
    EXPECT_EQ(s.Shapes().Item(2).TextFrame().TextRange().ParagraphFormat().Bullet().Visible(), 0);
    EXPECT_EQ(text(slide(4).Shapes().Title()), afterTitle);
    // Version 11.0: the editing window ends in normal view, on the slide it showed.
    EXPECT_EQ(m_app.ActiveWindow().ViewType(), 9);
    // The build does not move the view to the new slide. The next build can therefore not find its
    // target from the slide on show and has to take it from built.
    EXPECT_EQ(m_app.ActiveWindow().View().Slide().SlideIndex(), 2);
    // Kept from the first build, so that a refill which sized the shape anew from its present size
    // would show up.
    const double width = s.Shapes().Item(2).Width();
    const double height = s.Shapes().Item(2).Height();

    // The save after the results display fills the same slide, sized as the first time.
    build(chartVote(QStringLiteral("Which vegetable?"),
              {QStringLiteral("Leek"), QStringLiteral("Kale"), QStringLiteral("Bean")}),
        built);
    EXPECT_EQ(slideCount(), before + 1);
    EXPECT_EQ(built.index, 3);
    EXPECT_EQ(text(slide(3).Shapes().Title()), QStringLiteral("Which vegetable?"));
    EXPECT_EQ(text(slide(3).Shapes().Item(2)), QStringLiteral("1. Leek\r2. Kale\r3. Bean"));
    EXPECT_DOUBLE_EQ(slide(3).Shapes().Item(2).Width(), width);
    EXPECT_DOUBLE_EQ(slide(3).Shapes().Item(2).Height(), height);
    EXPECT_EQ(text(slide(4).Shapes().Title()), afterTitle);
}

TEST_F(SlideBuild, ConvertModeAddsNothingAndRecordsTheSlideOnShow)
{
    // Slide 2 on show differs from the index 3 put into built below, so the result tells which of
    // the two was used.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
    // A view other than slide and normal view, to see it put back.
    ASSERT_TRUE(m_app.ActiveWindow().setViewType(7));
    const QString title = text(slide(2).Shapes().Title());
    const QString answers = text(slide(2).Shapes().Placeholders().Item(2));
    const int before = slideCount();
    SlideRequest r = chartVote(QStringLiteral("Ignored"), kRgb);
    r.convertMode = true;
    BuiltSlide built;
    built.index = 3;  // an earlier call's slide does not matter
    build(r, built);
    EXPECT_EQ(slideCount(), before);
    // The earlier index 3 is overwritten with the slide on show.
    EXPECT_EQ(built.index, 2);
    EXPECT_EQ(built.slide.SlideIndex(), 2);
    // The request's question and answers are not written. The slide keeps the text it had before.
    EXPECT_EQ(text(slide(2).Shapes().Title()), title);
    EXPECT_EQ(text(slide(2).Shapes().Placeholders().Item(2)), answers);
    EXPECT_EQ(m_app.ActiveWindow().ViewType(), 7);
}

TEST_F(SlideBuild, ImportModeAddsASlideForEveryQuestion)
{
    // Both builds use the same BuiltSlide, whose index is already set at the second one. Import
    // mode adds a slide all the same. The first slide stays on show, so the second question also
    // lands at index 2 and pushes the first one to 3.
    const int before = slideCount();
    BuiltSlide built;
    SlideRequest r = chartVote(QStringLiteral("First"), kRgb);
    r.importMode = true;
    build(r, built);
    EXPECT_EQ(built.index, 2);
    r.question = QStringLiteral("Second");
    build(r, built);
    EXPECT_EQ(built.index, 2);
    ASSERT_EQ(slideCount(), before + 2);
    EXPECT_EQ(text(slide(2).Shapes().Title()), QStringLiteral("Second"));
    EXPECT_EQ(text(slide(3).Shapes().Title()), QStringLiteral("First"));
}

// The answers shape of a text vote keeps the size the layout gives it.
TEST_F(SlideBuild, LayoutOneHalvesTheAnswersOfAChartVoteAndSetsTheirHeight)
{
    // Built first to read the layout's own size from it. Import mode gives each build below a
    // fresh slide at index 2, so no case starts from a shape that an earlier one has resized.
    SlideRequest textVote = chartVote(QStringLiteral("Say something"), {});
    textVote.chartKind = 6;
    textVote.importMode = true;
    BuiltSlide built;
    build(textVote, built);
    const double layoutWidth = shape(2, 2).Width();
    const double layoutHeight = shape(2, 2).Height();
    ASSERT_GT(layoutWidth, 0);

    struct Case
    {
        const char *name;
        qint16 chartKind;
        qint16 slideLayout;
        int screenHeight;
        double width;  // share of the layout's width
        double height;  // points; 0: as the layout gives it
    };
    // The height follows the screen's: 1024 pixels are 4/3 of 768, and 374 points are 4/3 of
    // 280.5. It is set for bar and pie votes under either layout, while the width is halved only
    // under layout 1. The text vote keeps both sizes.
    const QList<Case> cases{
        {"bar, layout 1, 768 pixels", 5, 1, 768, 0.5, 280.5},
        {"bar, layout 1, 1024 pixels", 5, 1, 1024, 0.5, 374},
        {"bar, layout 2", 5, 2, 768, 1, 280.5},
        {"pie, layout 1", 0, 1, 768, 0.5, 280.5},
        {"text, layout 1", 6, 1, 768, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SlideRequest r = chartVote(QStringLiteral("Which?"), kRgb);
        r.chartKind = c.chartKind;
        r.slideLayout = c.slideLayout;
        r.screenHeightPixels = c.screenHeight;
        r.importMode = true;
        build(r, built);
        EXPECT_DOUBLE_EQ(shape(2, 2).Width(), layoutWidth * c.width);
        EXPECT_DOUBLE_EQ(shape(2, 2).Height(), c.height > 0 ? c.height : layoutHeight);
    }

    // A rate vote keeps the layout's size too.
    SlideRequest rate = rateVote(QStringLiteral("Rate these"), 5);
    rate.importMode = true;
    build(rate, built);
    // Five rate items stay in the layout with one text shape. Two columns need layout 3, as the
    // next test shows.
    EXPECT_EQ(slide(2).Layout(), 2);
    EXPECT_DOUBLE_EQ(shape(2, 2).Width(), layoutWidth);
    EXPECT_DOUBLE_EQ(shape(2, 2).Height(), layoutHeight);
}

TEST_F(SlideBuild, ThirteenRateItemsGoInTwoColumns)
{
    BuiltSlide built;
    build(rateVote(QStringLiteral("Rate these"), 13), built);
    const ppt::Slide s = slide(2);
    EXPECT_EQ(s.Layout(), 3);
    // The break after the last item comes back as a closing \r, so each column's text ends with
    // one.
    EXPECT_EQ(text(s.Shapes().Item(2)), letters(0, 6).join(QLatin1Char('\r')) + QLatin1Char('\r'));
    EXPECT_EQ(text(s.Shapes().Item(3)), letters(7, 12).join(QLatin1Char('\r')) + QLatin1Char('\r'));
    for (int i : {2, 3})
        EXPECT_EQ(s.Shapes().Item(i).TextFrame().TextRange().ParagraphFormat().Bullet().Visible(), 0) << i;
}

// The title and body formats built with this differ in each value, so a mix-up of the two shapes
// or of two fields shows in the checks.
formats::FlashpollFormat format(const QString &font, double size, double left, double top, double marginLeft,
    qint32 marginTop, qint32 alignment)
{
    formats::FlashpollFormat f;
    f.FontName = font;
    f.FontSize = size;
    f.LeftFactor = left;
    f.TopFactor = top;
    f.MarginLeft = marginLeft;
    f.MarginTop = marginTop;
    f.Alignment = alignment;
    return f;
}

SlideRequest templateVote()
{
    SlideRequest r = chartVote(QStringLiteral("Which?"), kRgb);
    // Layout 1 would halve the answers of a chart vote. It is set here so that the tests can show
    // a template format taking precedence over it.
    r.slideLayout = 1;
    r.titleFormat = format(QStringLiteral("Times New Roman"), 30, 0.1, 0.05, 10, 6, 1);
    r.bodyFormat = format(QStringLiteral("Courier New"), 20, 0.2, 0.4, 12, 8, 3);
    return r;
}

TEST_F(SlideBuild, ATemplateFormatPlacesTitleAndAnswersAndNothingIsHalved)
{
    // A text vote keeps the layout's size, which makes it the reference for the answers shape. It
    // has its own BuiltSlide: the template vote below then adds a slide at index 2 and does not
    // refill this one.
    SlideRequest textVote = chartVote(QStringLiteral("Say something"), {});
    textVote.chartKind = 6;
    BuiltSlide reference;
    build(textVote, reference);
    const double layoutWidth = shape(2, 2).Width();
    const double layoutHeight = shape(2, 2).Height();

    BuiltSlide built;
    build(templateVote(), built);
    ASSERT_EQ(built.index, 2);
    // The factors are shares of the editing window's size, not of the slide's. In a window 800
    // wide, the title's left factor of 0.1 puts it at 80.
    const ppt::DocumentWindow window = presentation().Windows(1);
    const double w = window.Width();
    const double h = window.Height();
    ASSERT_GT(w, 0);
    const ppt::Shape title = slide(2).Shapes().Title();
    const ppt::Shape body = shape(2, 2);
    EXPECT_DOUBLE_EQ(title.Left(), w * 0.1);
    EXPECT_DOUBLE_EQ(title.Top(), h * 0.05);
    EXPECT_DOUBLE_EQ(fontSize(title), 30);
    EXPECT_EQ(title.TextFrame().TextRange().Font().Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(title.TextFrame().TextRange().ParagraphFormat().Alignment(), 1);
    EXPECT_DOUBLE_EQ(body.Left(), w * 0.2);
    EXPECT_DOUBLE_EQ(body.Top(), h * 0.4);
    EXPECT_DOUBLE_EQ(fontSize(body), 20);
    EXPECT_EQ(body.TextFrame().TextRange().Font().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(body.TextFrame().TextRange().ParagraphFormat().Alignment(), 3);
    // Neither halved by layout 1 nor given the chart height: the template moves the shape and
    // leaves its size alone.
    EXPECT_DOUBLE_EQ(body.Width(), layoutWidth);
    EXPECT_DOUBLE_EQ(body.Height(), layoutHeight);
}

// Needs slidehost's settable text frame margins.
TEST_F(SlideBuild, ATemplateFormatSetsTheTextFrameMargins)
{
    BuiltSlide built;
    build(templateVote(), built);
    const ppt::TextFrame title = slide(2).Shapes().Title().TextFrame();
    const ppt::TextFrame body = shape(2, 2).TextFrame();
    // Margins are taken over as they stand, unlike the factors for the place, which are multiplied
    // by the window's size.
    EXPECT_DOUBLE_EQ(title.MarginLeft(), 10);
    EXPECT_DOUBLE_EQ(title.MarginTop(), 6);
    EXPECT_DOUBLE_EQ(body.MarginLeft(), 12);
    EXPECT_DOUBLE_EQ(body.MarginTop(), 8);
}

TEST_F(SlideBuild, TitleFormatZeroAppliesNoFormatWhateverTheAnswersFormat)
{
    SlideRequest r = templateVote();
    // A title font name of "0" switches off both formats, though the one for the answers is still
    // filled in. The request then follows the rules for a vote without a template, which the chart
    // height of 280.5 below confirms.
    r.titleFormat.FontName = QStringLiteral("0");
    BuiltSlide built;
    build(r, built);
    EXPECT_NE(shape(2, 2).TextFrame().TextRange().Font().Name(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(shape(2, 2).Height(), 280.5);
}

TEST_F(SlideBuild, TextTallerThanItsShapeShrinksAPointAtATime)
{
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("question");
    const QString longQuestion = words.join(QLatin1Char(' '));
    QStringList longAnswers;
    for (int i = 0; i < 11; ++i)
        longAnswers << QStringLiteral("A rather long answer number %1 that needs a second line").arg(i + 1);

    // A short vote fits without shrinking and so gives the sizes the layout starts from. The long
    // one then goes on a fresh slide at index 2.
    BuiltSlide built;
    SlideRequest r = chartVote(QStringLiteral("Short"), {QStringLiteral("Yes")});
    r.importMode = true;
    build(r, built);
    const double titleSize = fontSize(slide(2).Shapes().Title());
    const double bodySize = fontSize(shape(2, 2));

    r = chartVote(longQuestion, longAnswers);
    r.importMode = true;
    build(r, built);
    const QList<std::pair<ppt::Shape, double>> shrunk{
        {slide(2).Shapes().Title(), titleSize}, {shape(2, 2), bodySize}};
    // The same rules hold for title and answers: smaller than at the start, yet not below 5
    // points, since this text fits before that limit is reached.
    for (const auto &[s, startSize] : shrunk) {
        const double size = fontSize(s);
        EXPECT_LT(size, startSize);
        EXPECT_GE(size, 5);
        // Whole steps down from the starting size, and the text now fits.
        EXPECT_DOUBLE_EQ(size, std::floor(size));
        EXPECT_LE(s.TextFrame().TextRange().BoundHeight(), s.Height());
    }

    // Text that never fits ends one step below 5 points.
    r.question = QString(20000, QLatin1Char('W'));
    build(r, built);
    // At 5 points the text is still too tall and takes one more step, after which shrinking ends.
    // A whole starting size therefore ends at 4, a fractional one between 4 and 5.
    const double size = fontSize(slide(2).Shapes().Title());
    EXPECT_GE(size, 4);
    EXPECT_LT(size, 5);
}

TEST_F(SlideBuild, ASlideGoneBetweenCallsIsReported)
{
    BuiltSlide built;
    build(chartVote(QStringLiteral("Which?"), kRgb), built);
    // built still holds index 2, but another slide has moved up into that place. Filling by number
    // alone would overwrite it.
    ASSERT_TRUE(slide(built.index).Delete());
    const int count = slideCount();
    const ppt::PptError e = BuildSlide(m_app, chartVote(QStringLiteral("Again?"), kRgb), built);
    EXPECT_FALSE(e.ok());
    EXPECT_FALSE(e.description.isEmpty());
    // The failed call does not add a new slide in place of the lost one either.
    EXPECT_EQ(slideCount(), count);
}

}  // namespace
}  // namespace tallix::columns::wizard::testing
