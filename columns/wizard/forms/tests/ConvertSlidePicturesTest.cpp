// Pictures of the conversion for a person to look at (under the build folder,
// pictures/wizard-convert): the instruction strip, and the converted slide with the chart box
// drawn on it. Each has a check of its structure, never of exact pixels.
#include "columns/wizard/forms/tests/ConvertSlideFixture.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "testing/Pictures.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace tallix;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::ConvertSlideFixture;
using tallix::columns::wizard::testing::kAskAnswers;
using tallix::columns::wizard::testing::kAskQuestion;
using tallix::columns::wizard::testing::StripPresenter;

namespace {

using ConvertSlidePictures = ConvertSlideFixture;

using ::tallix::testing::inkBox;

TEST_F(ConvertSlidePictures, TheStripAndTheConvertedSlide)
{
    const int slide = addSlide(QStringLiteral("Where shall we meet?"),
        QStringLiteral("A. At the station\rB. In the park\rC. At the café"));
    ConvertSlideSection &convert = openConvert();
    Wizard &w = *wizard;
    QImage strip;
    StripPresenter presenter(w, convert, {{kAskQuestion, select(slide, 1)}, {kAskAnswers, [&] {
                                                                                 strip = w.grab().toImage();
                                                                                 select(slide, 2)();
                                                                             }}});
    ASSERT_EQ(convert.ConvertSlide(), ConvertSlideSection::Outcome::Converted);

    // The strip: a band the wizard's width, the instruction in large letters beside Cancel.
    ASSERT_FALSE(strip.isNull());
    ASSERT_TRUE(strip.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-convert")) + QStringLiteral("/convert-strip.png")));
    const int ty = state.ScreenTwipsPerPixelY;
    EXPECT_NEAR(strip.height(), 1755 / ty * strip.devicePixelRatio(), 2);
    EXPECT_LT(strip.height() * 3, strip.width());
    const QLabel *label = w.find<QLabel>(QStringLiteral("lbl_ConvertSlideInstructions"));
    const QRect labelArea(label->mapTo(&w, QPoint(0, 0)), label->size());
    const QRect text = inkBox(strip, labelArea);
    ASSERT_FALSE(text.isEmpty()) << "no instruction drawn";
    const QPushButton *cancel = w.find<QPushButton>(QStringLiteral("cmd_convertCancel"));
    EXPECT_LT(text.right(), cancel->mapTo(&w, QPoint(0, 0)).x());
    // Large letters: taller than the wizard's 9-point text.
    EXPECT_GT(text.height(), QFontMetrics(w.font()).height());

    // The converted slide, saved, drawn as the show draws it, the chart box outlined in red.
    ASSERT_TRUE(m_app.ActivePresentation().Save());
    slidehost::Presentation saved;
    ASSERT_TRUE(slidehost::loadPresentation(m_file, saved).ok);
    ASSERT_GE(saved.slides.size(), slide);
    const slidehost::Slide &converted = saved.slides.at(slide - 1);
    const QSize size(960, 720);
    QImage picture = slidehost::renderSlide(saved, converted, size);
    const double sx = size.width() / saved.slideWidth;
    const double sy = size.height() / saved.slideHeight;
    const slidehost::Shape &answers = converted.shapes.at(1);
    ASSERT_TRUE(answers.text.numbered);
    const QRect answersArea(
        int(answers.left * sx), int(answers.top * sy), int(answers.width * sx), int(answers.height * sy));
    const QRect answersInk = inkBox(picture, answersArea);
    const formats::VoteDefinition &def = state.VoteDefinition;
    const QRect chart(int(def.ChartLeft * size.width()),
        int(def.ChartTop * size.height()),
        int(def.ChartWidth * size.width()),
        int(def.ChartHeight * size.height()));
    {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::red, 3));
        painter.drawRect(chart);
    }
    ASSERT_TRUE(picture.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-convert")) + QStringLiteral("/converted-slide.png")));
    // The answers are drawn, and the chart stands right of them, within the slide.
    ASSERT_FALSE(answersInk.isEmpty());
    EXPECT_LT(answersInk.right(), chart.left());
    EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(chart));
    EXPECT_GT(chart.bottom(), answersInk.top());
}

}  // namespace
