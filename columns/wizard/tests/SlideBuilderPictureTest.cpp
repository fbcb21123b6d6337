// Pictures of built voting slides as slidehost's show draws them, written for a person to look at
// (under the build folder, pictures/wizard-slide), each with a check of its structure: where the
// text stands, never exact pixels.
#include "columns/wizard/tests/SlideBuilderFixture.h"
#include "platform/desk/Desk.h"
#include "testing/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace tallix::columns::wizard::testing {
namespace {

using ppt::testing::waitFor;

using ::tallix::testing::inkBox;

// Line counting in these tests rests on this one pixel test.
bool isInk(QRgb p)
{
    return ::tallix::testing::isDarkInk(p);
}

// Runs of rows holding ink within area: one per line of text.
QList<std::pair<int, int>> inkRows(const QImage &img, const QRect &area)
{
    // Clipping to the image keeps pixel() within bounds. An area wholly outside the picture
    // becomes an empty rectangle, so the loop does not run and the list stays empty.
    const QRect r = area.intersected(img.rect());
    QList<std::pair<int, int>> rows;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool any = false;
        // The scan of a row ends at its first ink pixel, since one is enough to count the row.
        for (int x = r.left(); x <= r.right() && !any; ++x)
            any = isInk(img.pixel(x, y));
        if (!any)
            continue;
        // A row directly below the last run extends it, otherwise a new run begins. Ink in rows
        // 10, 11, 12 and 20 gives {10, 12} and {20, 20}. A single blank row is enough to split a
        // run, so the tests choose text whose lines do not touch.
        if (!rows.isEmpty() && rows.last().second == y - 1)
            rows.last().second = y;
        else
            rows.append({y, y});
    }
    return rows;
}

// Runs the slide show on a built slide and maps shapes from points to pixels of the grabbed
// picture. shoot() has to come first in a test: it sets the scales and the slack that inPicture(),
// textArea() and padded() use.
class SlidePicture : public SlideBuilderFixture
{
protected:
    // The built slide on the show, grabbed and written as name.png.
    QImage shoot(int index, const QString &name)
    {
        // Each step that fails returns a null image, which the tests turn into a failure by
        // asserting on isNull().
        if (!desk::join())
            return {};
        if (!presentation().SlideShowSettings().Run().isValid())
            return {};
        std::optional<desk::WindowInfo> show;
        waitFor(
            [&] {
                // The assignment inside the condition keeps the window found by the last try, so
                // show can be used after the wait.
                return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value();
            },
            20000);
        // The wait may end without a window, so show is tested before its handle is used. The show
        // then moves to the wanted slide, whatever slide it opened on.
        if (!show || !presentation().SlideShowWindow().View().GotoSlide(index))
            return {};
        QImage picture;
        waitFor(
            [&] {
                // The grab is repeated until it yields an image, as a single try may come back
                // null.
                picture = desk::grabWindow(show->handle);
                return !picture.isNull();
            },
            10000);
        if (picture.isNull())
            return {};
        // One fixed pixel format without alpha, so that the saved file and the pixel checks see
        // the same opaque colours.
        picture = picture.convertToFormat(QImage::Format_RGB32);
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-slide")) + QLatin1Char('/')
            + name + QStringLiteral(".png"));
        // Pixels per point, taken from the real size of the grab. A picture 960 pixels wide of a
        // slide 720 points wide gives 1.333, so a shape 36 points from the left stands at pixel
        // 48.
        m_scaleX = picture.width() / presentation().PageSetup().SlideWidth();
        m_scaleY = picture.height() / presentation().PageSetup().SlideHeight();
        // Slack for rounding and for glyph edges: a fiftieth of the width, 19 pixels at 960, and
        // never under 3.
        m_pad = std::max(3, picture.width() / 50);
        return picture;
    }

    // A shape's place in the picture, within the slide.
    QRect inPicture(const ppt::Shape &s, const QImage &picture) const
    {
        // A shape reaching over the slide's edge is cut to the picture, so the result can be used
        // for reading pixels.
        return QRect(qRound(s.Left() * m_scaleX),
            qRound(s.Top() * m_scaleY),
            qRound(s.Width() * m_scaleX),
            qRound(s.Height() * m_scaleY))
            .intersected(picture.rect());
    }

    // Where text may stand: above the master's footer bar.
    QRect textArea(const QImage &picture) const
    {
        // The limit is 500 points from the top, scaled like the shapes: pixel 667 at a scale of
        // 1.333.
        return QRect(0, 0, picture.width(), qRound(500 * m_scaleY));
    }

    QRect padded(const QRect &r) const { return r.adjusted(-m_pad, -m_pad, m_pad, m_pad); }

    // Valid only after shoot(). Until then the scale of 1 would take points for pixels.
    double m_scaleX = 1;
    double m_scaleY = 1;
    int m_pad = 3;
};

// Long enough for a line to pass 0.6 of the picture's width where the shape allows it, which the
// layout 2 test relies on.
const QStringList kLongAnswers{
    QStringLiteral("Our customers value quick delivery above everything else we offer them"),
    QStringLiteral("The price decides, and only the price, whatever the quality of the goods"),
    QStringLiteral("Service after the sale brings people back to us year after year"),
    QStringLiteral("None of these reasons, or several of them together at the same time"),
};

TEST_F(SlidePicture, LayoutOneKeepsTheAnswersInTheLeftHalf)
{
    SlideRequest r = chartVote(QStringLiteral("Why do customers buy from us?"), kLongAnswers);
    r.slideLayout = 1;
    BuiltSlide built;
    build(r, built);
    const QImage picture = shoot(built.index, QStringLiteral("layout1-half-width"));
    ASSERT_FALSE(picture.isNull());
    const QRect body = inPicture(shape(built.index, 2), picture);
    const QRect ink = inkBox(picture, body);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), body.right() + m_pad);
    // Measured against the picture and not the shape, so that an answers shape left at full width
    // fails here.
    EXPECT_LT(ink.right(), picture.width() * 0.55);
    // Nothing drawn right of the answers below the title: the chart's half stays free.
    const QRect title = inPicture(slide(built.index).Shapes().Title(), picture);
    // The rectangle starts below the title, which may cross the whole width, and ends above the
    // footer, whose ink does not belong to the answers.
    EXPECT_TRUE(inkBox(
        picture, QRect(QPoint(body.right() + m_pad, title.bottom() + m_pad), textArea(picture).bottomRight()))
                    .isEmpty());
    EXPECT_FALSE(inkBox(picture, title).isEmpty());
}

TEST_F(SlidePicture, LayoutTwoGivesTheAnswersTheWholeWidth)
{
    SlideRequest r = chartVote(QStringLiteral("Why do customers buy from us?"), kLongAnswers);
    r.slideLayout = 2;
    BuiltSlide built;
    build(r, built);
    const QImage picture = shoot(built.index, QStringLiteral("layout2"));
    ASSERT_FALSE(picture.isNull());
    const QRect body = inPicture(shape(built.index, 2), picture);
    // The search area is wider than the shape by the slack, so ink running a little over its edge
    // is still seen.
    const QRect ink = inkBox(picture, textArea(picture).intersected(padded(body)));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.right(), picture.width() * 0.6);
    EXPECT_LE(ink.right(), body.right() + m_pad);
}

TEST_F(SlidePicture, TemplateFormatsPlaceTitleAndAnswers)
{
    // Answers without descenders, so that their lines stand clearly apart.
    SlideRequest r = chartVote(QStringLiteral("Which element?"),
        {QStringLiteral("Stone"), QStringLiteral("Metal"), QStringLiteral("Water"), QStringLiteral("Wood")});
    formats::FlashpollFormat title;
    title.FontName = QStringLiteral("Arial");
    title.FontSize = 36;
    title.LeftFactor = 0.02;
    title.TopFactor = 0.1;
    title.Alignment = 1;
    // The copy keeps font and left alignment from the title's format. Only size and place differ.
    formats::FlashpollFormat body = title;
    body.FontSize = 24;
    body.LeftFactor = 0.15;
    body.TopFactor = 0.3;
    r.titleFormat = title;
    r.bodyFormat = body;
    BuiltSlide built;
    build(r, built);
    const QImage picture = shoot(built.index, QStringLiteral("template-formats"));
    ASSERT_FALSE(picture.isNull());
    const QRect titleRect = inPicture(slide(built.index).Shapes().Title(), picture);
    const QRect bodyRect = inPicture(shape(built.index, 2), picture);
    // All the text stands within the two placed shapes.
    const QRect all = inkBox(picture, textArea(picture));
    ASSERT_FALSE(all.isEmpty());
    // The ink is searched over the whole text area, so text left at the layout's own place would
    // fall outside these two shapes and fail.
    EXPECT_TRUE(padded(titleRect.united(bodyRect)).contains(all));
    // Left aligned: the title begins near its shape's left edge, the answers near theirs.
    const QRect titleInk = inkBox(picture, titleRect);
    const QRect bodyInk = inkBox(picture, bodyRect);
    ASSERT_FALSE(titleInk.isEmpty());
    ASSERT_FALSE(bodyInk.isEmpty());
    // Ink starting within the first tenth of the shape tells left alignment from centred text, as
    // these short words leave much of the line free.
    EXPECT_LT(titleInk.left() - titleRect.left(), titleRect.width() / 10);
    EXPECT_LT(bodyInk.left() - bodyRect.left(), bodyRect.width() / 10);
    EXPECT_GE(bodyInk.left(), bodyRect.left());
    // Four answers, four lines.
    EXPECT_EQ(inkRows(picture, bodyRect).size(), 4);
}

TEST_F(SlidePicture, ALongQuestionShrinksIntoTheTitle)
{
    // Forty words of eleven letters with their spaces and the question mark make 480 characters.
    // The vote has no answers, so the ink found in the text area should all be the title's.
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("considering");
    SlideRequest r = chartVote(words.join(QLatin1Char(' ')) + QLatin1Char('?'), {});
    BuiltSlide built;
    build(r, built);
    const QImage picture = shoot(built.index, QStringLiteral("long-question-shrunk"));
    ASSERT_FALSE(picture.isNull());
    const QRect title = inPicture(slide(built.index).Shapes().Title(), picture);
    const QRect ink = inkBox(picture, textArea(picture));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(padded(title).contains(ink));
    // Several lines of smaller text.
    EXPECT_GE(inkRows(picture, title).size(), 3);
}

TEST_F(SlidePicture, AnEmptyAnswerLeavesAnEmptyLine)
{
    // The last answer index is 2 although only two answers are entered, so the empty one lies
    // inside the list and has to keep its line.
    SlideRequest r = chartVote(
        QStringLiteral("Which colour?"), {QStringLiteral("Red"), QString(), QStringLiteral("Blue")});
    r.slideLayout = 2;
    BuiltSlide built;
    build(r, built);
    const QImage picture = shoot(built.index, QStringLiteral("answers-with-gap"));
    ASSERT_FALSE(picture.isNull());
    const QList<std::pair<int, int>> rows = inkRows(picture, inPicture(shape(built.index, 2), picture));
    // Two runs, not three: the empty answer draws no number either.
    ASSERT_EQ(rows.size(), 2);
    // Both ends of a run belong to it, hence the + 1 here and the - 1 for the gap. Runs {100, 119}
    // and {150, 169} give 20 rows of ink and a gap of 30, above the limit of 20 * 6 / 5 = 24.
    const int lineInk = rows.at(0).second - rows.at(0).first + 1;
    const int gap = rows.at(1).first - rows.at(0).second - 1;
    // The gap holds a whole empty line, not just the space between two lines.
    EXPECT_GT(gap, lineInk * 6 / 5) << "ink " << lineInk << ", gap " << gap;
}

TEST_F(SlidePicture, ThirteenRateItemsStandInTwoColumns)
{
    BuiltSlide built;
    // For 13 items rateVote() sets the split index to (13 - 1) / 2 = 6, the last item of the left
    // column. That leaves items 0 to 6 on the left, seven lines, and six on the right.
    build(rateVote(QStringLiteral("Rate these"), 13), built);
    const QImage picture = shoot(built.index, QStringLiteral("rate-two-columns"));
    ASSERT_FALSE(picture.isNull());
    const QRect left = inPicture(shape(built.index, 2), picture);
    const QRect right = inPicture(shape(built.index, 3), picture);
    EXPECT_EQ(inkRows(picture, left).size(), 7);
    EXPECT_EQ(inkRows(picture, right).size(), 6);
    EXPECT_LE(inkBox(picture, left).right(), left.right() + m_pad);
    EXPECT_GE(inkBox(picture, right).left(), right.left() - m_pad);
}

}  // namespace
}  // namespace tallix::columns::wizard::testing
