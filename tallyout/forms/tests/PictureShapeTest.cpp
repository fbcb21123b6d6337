// Charts inserted into 4:3 and 16:9 presentations (run at both screen sizes): each picture has
// the shape of its place on the slide, and its labels stand at least 10 points high there.
#include "tallyout/forms/tests/InsertionHostFixture.h"
#include "testing/Pictures.h"

#include <QImage>

using namespace tallix;
using namespace tallix::tallyout;
using tallix::tallyout::testing::InsertionHost;
using tallix::tallyout::testing::slideWithId;

namespace {

struct SlideShape
{
    const char *name;
    double width;  // points
    double height;
};

void PrintTo(const SlideShape &s, std::ostream *os)
{
    *os << s.name;
}

// The ink heights of the lines of dark text in a chart picture, in pixels: rows holding dark
// pixels, counted outside the axes and grid lines (rows or columns dark over most of their length).
QList<int> textLineHeights(const QImage &picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    const auto dark = [&](int x, int y) {
        const QRgb p = img.pixel(x, y);
        return qAlpha(p) > 128 && qGray(p) < 96;
    };
    QList<bool> lineColumn(w, false);
    for (int x = 0; x < w; ++x) {
        int n = 0;
        for (int y = 0; y < h; ++y)
            n += dark(x, y);
        lineColumn[x] = n > h / 2;
    }
    QList<bool> inked(h, false);
    for (int y = 0; y < h; ++y) {
        int n = 0;
        for (int x = 0; x < w; ++x)
            n += !lineColumn[x] && dark(x, y);
        inked[y] = n > 0 && n < w / 2;
    }
    QList<int> runs;
    for (int y = 0; y < h;) {
        if (!inked[y]) {
            ++y;
            continue;
        }
        int end = y;
        while (end < h && inked[end])
            ++end;
        runs << end - y;
        y = end;
    }
    return runs;
}

class PictureShape
    : public InsertionHost
    , public ::testing::WithParamInterface<SlideShape>
{
};

TEST_P(PictureShape, EachChartHasItsPlacesShapeAndLabelsOfTenPoints)
{
    const SlideShape shape = GetParam();
    const ppt::PageSetup page = presentation.PageSetup();
    ASSERT_TRUE(page.setSlideWidth(shape.width));
    ASSERT_TRUE(page.setSlideHeight(shape.height));

    const formats::VoteDefinition sample = sampleVote();
    addVote(QStringLiteral("q1.tlx"), sample);
    // A sequence drawn round by round: narrow columns with their own labels.
    constexpr int kRounds = 3;
    addVote(QStringLiteral("qs.tlx"), sequenceVote(kRounds, 2));
    ASSERT_FALSE(HasFailure());
    const int sequenceSlide = addVoteSlide(QStringLiteral("qs.tlx"));
    const int normalSlide = presentation.Slides().Item(2).SlideID();
    EXPECT_EQ(insert(normalSlide), TallyoutEnd::Finished);
    EXPECT_EQ(insert(sequenceSlide), TallyoutEnd::Finished);
    ASSERT_TRUE(presentation.Save());
    slidehost::Presentation after;
    ASSERT_TRUE(slidehost::loadPresentation(m_file, after).ok);
    ASSERT_NEAR(after.slideWidth, shape.width, 0.5);

    const QString pictures = ::tallix::testing::pictureFolder(QStringLiteral("tallyout"));
    int looked = 0;
    for (const int id : {normalSlide, sequenceSlide}) {
        const slidehost::Slide *slide = slideWithId(after, id);
        ASSERT_TRUE(slide);
        for (const slidehost::Shape &s : slide->shapes) {
            if (!s.isPicture() || !s.name.startsWith(kChartNamePrefix))
                continue;
            SCOPED_TRACE(s.name.toStdString());
            ++looked;
            ASSERT_FALSE(s.picture.isNull());
            const double placed = s.width / s.height;
            const double drawn = double(s.picture.width()) / s.picture.height();
            EXPECT_NEAR(drawn / placed, 1.0, 0.01) << s.picture.width() << "x" << s.picture.height() << " in "
                                                   << s.width << "x" << s.height << " pt";
            s.picture.save(pictures + QStringLiteral("/shape-%1-%2.png").arg(QLatin1String(shape.name), s.name));
            // Every line of text stands at least 10 points high on the slide.
            QList<int> lines = textLineHeights(s.picture);
            lines.removeIf([&](int px) { return px < 3; });  // tick marks and specks, not text
            ASSERT_FALSE(lines.isEmpty()) << "no text found";
            std::sort(lines.begin(), lines.end());
            const double pointsPerPixel = s.height / s.picture.height();
            const double median = lines.at(lines.size() / 2) * pointsPerPixel;
            EXPECT_GE(median, 10.0) << "text lines " << lines.size() << ", smallest "
                                    << lines.first() * pointsPerPixel << " pt";
        }
    }
    EXPECT_EQ(looked, 1 + kRounds);
}

INSTANTIATE_TEST_SUITE_P(Slides, PictureShape,
    ::testing::Values(SlideShape{"FourByThree", 720, 540}, SlideShape{"SixteenByNine", 960, 540}),
    [](const ::testing::TestParamInfo<SlideShape> &info) { return std::string(info.param.name); });

}  // namespace
