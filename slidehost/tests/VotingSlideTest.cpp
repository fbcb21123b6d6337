// slidehost driven as a client drives it when it builds a voting slide: a slide added after the
// one on show, the layout's title and body placeholders filled, their margins, fonts and places
// set, and the text shrunk until its bound height fits the shape.

#include "platform/ppt/tests/SampleSlideHost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace tallix::ppt;
using tallix::ppt::testing::copySample;
using tallix::ppt::testing::SampleSlideHost;
using tallix::ppt::testing::SlideHostProcess;

namespace voting_slide_test {

constexpr int kSlideView = 1;
constexpr int kNormalView = 9;
constexpr int kBlank = 12;
const QChar kVerticalTab(11);

class VotingSlide : public SampleSlideHost
{
protected:
    // A blank slide added at the end and given a layout.
    Slide addSlide(int layout)
    {
        const Slides slides = m_app.ActivePresentation().Slides();
        const Slide s = slides.Add(slides.Count() + 1, kBlank);
        EXPECT_TRUE(s.setLayout(layout));
        return s;
    }
};

struct Margin
{
    const char *name;
    double (TextFrame::*get)() const;
    bool (TextFrame::*set)(double) const;
    double usual;
};

const Margin kMargins[] = {
    {"left", &TextFrame::MarginLeft, &TextFrame::setMarginLeft, 7.2},
    {"top", &TextFrame::MarginTop, &TextFrame::setMarginTop, 3.6},
    {"right", &TextFrame::MarginRight, &TextFrame::setMarginRight, 7.2},
    {"bottom", &TextFrame::MarginBottom, &TextFrame::setMarginBottom, 3.6},
};

TEST_F(VotingSlide, MarginsAreKeptSavedAndLayTheTextOut)
{
    // The sample was written without margins: its shapes have the usual ones.
    const TextFrame old = m_app.ActivePresentation().Slides().Item(2).Shapes().Title().TextFrame();
    for (const Margin &m : kMargins)
        EXPECT_DOUBLE_EQ((old.*m.get)(), m.usual) << m.name;

    const Slide slide = addSlide(2);
    const Shape body = slide.Shapes().Item(2);
    const TextFrame frame = body.TextFrame();
    const TextRange text = frame.TextRange();
    ASSERT_TRUE(text.setText(QStringLiteral("Margins")));
    const double oneLine = text.BoundHeight();
    ASSERT_GT(oneLine, 7.2);

    const double wanted[] = {11.5, 20, 13, 30};
    for (int i = 0; i < 4; ++i) {
        const Margin &m = kMargins[i];
        EXPECT_DOUBLE_EQ((frame.*m.get)(), m.usual) << m.name;
        ASSERT_TRUE((frame.*m.set)(wanted[i])) << m.name;
        EXPECT_DOUBLE_EQ((frame.*m.get)(), wanted[i]) << m.name;
        // A margin that no frame can have, or that a file cannot hold, is refused and changes nothing.
        EXPECT_FALSE((frame.*m.set)(-1)) << m.name;
        EXPECT_EQ(frame.lastError().code, kErrRefused) << m.name;
        EXPECT_FALSE((frame.*m.set)(1e12)) << m.name;
        EXPECT_DOUBLE_EQ((frame.*m.get)(), wanted[i]) << m.name;
    }
    // Top and bottom margins add to the bound height as they stand.
    EXPECT_NEAR(text.BoundHeight(), oneLine - 2 * 3.6 + 20 + 30, 0.01);
    // Left and right ones narrow the lines: the words wrap.
    ASSERT_TRUE(text.setText(QStringLiteral("Margins narrow the lines")));
    const double wide = text.BoundHeight();
    ASSERT_TRUE(frame.setMarginRight(body.Width() - 11.5 - 30));
    EXPECT_GT(text.BoundHeight(), wide + 10);

    // Saved, closed and opened again, the margins are still there.
    const QString copy = m_dir.filePath(QStringLiteral("margins.ppt"));
    const int index = slide.SlideIndex();
    const double narrowBound = text.BoundHeight();
    ASSERT_TRUE(m_app.ActivePresentation().SaveAs(copy)) << m_app.lastError().description.toStdString();
    ASSERT_TRUE(m_app.ActivePresentation().Close());
    const Presentation back = m_app.Presentations().Open(copy);
    ASSERT_TRUE(back.isValid()) << back.lastError().description.toStdString();
    const Shape again = back.Slides().Item(index).Shapes().Item(2);
    const double kept[] = {11.5, 20, again.Width() - 11.5 - 30, 30};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ((again.TextFrame().*kMargins[i].get)(), kept[i]) << kMargins[i].name;
    EXPECT_NEAR(again.TextFrame().TextRange().BoundHeight(), narrowBound, 0.01);
    // Shapes whose margins were never set come back with the usual ones.
    EXPECT_DOUBLE_EQ(back.Slides().Item(index).Shapes().Title().TextFrame().MarginLeft(), 7.2);
}

// The vertical tab is a line break within a paragraph; CR LF and CR end paragraphs.
TEST_F(VotingSlide, LineBreakAddsALineButNoParagraph)
{
    const TextRange text = addSlide(2).Shapes().Item(2).TextFrame().TextRange();
    // One line, and the step each further line adds, in the font in use: the first line holds
    // the font's ascent and descent, the next ones its line spacing, which a font's leading may
    // make a little less or more.
    ASSERT_TRUE(text.setText(QStringLiteral("Red")));
    const double first = text.BoundHeight();
    ASSERT_TRUE(text.setText(QStringLiteral("Red\r\nGreen\r\nBlue")));
    const double step = (text.BoundHeight() - first) / 2;
    ASSERT_GT(first, 0);
    ASSERT_GT(step, 0.8 * (first - 2 * 3.6));

    struct Case
    {
        QString text;
        int lines;
        QStringList paragraphs;
    };
    const Case cases[] = {
        {QStringLiteral("Red") + kVerticalTab + QStringLiteral("Green"), 2, {QStringLiteral("Red\vGreen")}},
        {QStringLiteral("Red\r\nGreen"), 2, {QStringLiteral("Red\r"), QStringLiteral("Green")}},
        {QStringLiteral("Red") + kVerticalTab + QStringLiteral("Green\r\nBlue"),
            3,
            {QStringLiteral("Red\vGreen\r"), QStringLiteral("Blue")}},
        {QStringLiteral("Red") + kVerticalTab + kVerticalTab + QStringLiteral("Blue"),
            3,
            {QStringLiteral("Red\v\vBlue")}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(text.setText(c.text));
        EXPECT_NEAR(1 + (text.BoundHeight() - first) / step, c.lines, 0.1) << c.text.toStdString();
        for (int i = 0; i < c.paragraphs.size(); ++i)
            EXPECT_EQ(text.Paragraphs(i + 1).Text(), c.paragraphs.at(i)) << c.text.toStdString();
        EXPECT_EQ(text.Paragraphs(int(c.paragraphs.size()) + 1).Length(), 0) << c.text.toStdString();
    }
}

// The calls of the slide builder, for the title and text layout and for the two-column one.
TEST_F(VotingSlide, LayoutPlaceholdersTakeTheTextAndShrinkItToFit)
{
    struct Case
    {
        int layout;
        int shapes;
    };
    for (const Case c : {Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.layout);
        const Presentation pres = m_app.ActivePresentation();
        const DocumentWindow window = m_app.ActiveWindow();
        ASSERT_TRUE(window.View().GotoSlide(2));
        ASSERT_TRUE(window.setViewType(kNormalView));

        // A blank slide right after the one on show.
        const int viewType = window.ViewType();
        ASSERT_TRUE(window.setViewType(kSlideView));
        EXPECT_EQ(window.ViewType(), kSlideView);
        const int index = window.View().Slide().SlideIndex() + 1;
        EXPECT_EQ(index, 3);
        const int count = pres.Slides().Count();
        const Slide slide = pres.Slides().Add(index, kBlank);
        ASSERT_TRUE(slide.isValid());
        EXPECT_EQ(pres.Slides().Count(), count + 1);
        EXPECT_EQ(slide.SlideIndex(), index);
        EXPECT_EQ(slide.Shapes().Count(), 0);
        ASSERT_TRUE(window.setViewType(viewType));

        // The layout's placeholders: the title first, then the bodies, none following its text.
        ASSERT_TRUE(slide.setLayout(c.layout));
        const Shapes shapes = slide.Shapes();
        ASSERT_EQ(shapes.Count(), c.shapes);
        EXPECT_EQ(shapes.Item(1).Id(), shapes.Title().Id());
        EXPECT_EQ(shapes.Item(1).PlaceholderFormat().Type(), 1);
        for (int i = 2; i <= c.shapes; ++i) {
            EXPECT_EQ(shapes.Item(i).PlaceholderFormat().Type(), 2) << i;
            EXPECT_EQ(shapes.Item(i).TextFrame().AutoSize(), 0) << i;
        }
        EXPECT_EQ(shapes.Item(1).TextFrame().AutoSize(), 0);

        // The body: many lines, no bullets, a font, a place and margins.
        const Shape body = shapes.Item(2);
        QStringList lines;
        for (int i = 1; i <= 16; ++i)
            lines.append(QStringLiteral("%1. Answer number %1").arg(i));
        const TextRange text = body.TextFrame().TextRange();
        ASSERT_TRUE(text.setText(lines.join(QStringLiteral("\r\n"))));
        EXPECT_EQ(text.Text(), lines.join(QLatin1Char('\r')));
        ASSERT_TRUE(text.ParagraphFormat().Bullet().setVisible(false));
        EXPECT_EQ(text.ParagraphFormat().Bullet().Visible(), 0);
        ASSERT_TRUE(text.Font().setSize(28));
        ASSERT_TRUE(text.Font().setName(QStringLiteral("Arial")));
        EXPECT_EQ(text.Paragraphs(16, 1).Font().Name(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(text.Paragraphs(16, 1).Font().Size(), 28);
        ASSERT_TRUE(text.ParagraphFormat().setAlignment(2));
        EXPECT_EQ(text.ParagraphFormat().Alignment(), 2);
        const double windowWidth = pres.Windows(1).Width();
        const double windowHeight = pres.Windows(1).Height();
        ASSERT_GT(windowWidth, 0);
        ASSERT_GT(windowHeight, 0);
        ASSERT_TRUE(body.setLeft(windowWidth * 0.1));
        ASSERT_TRUE(body.setTop(windowHeight * 0.3));
        EXPECT_DOUBLE_EQ(body.Left(), windowWidth * 0.1);
        EXPECT_DOUBLE_EQ(body.Top(), windowHeight * 0.3);
        ASSERT_TRUE(body.TextFrame().setMarginLeft(10));
        ASSERT_TRUE(body.TextFrame().setMarginTop(12));
        ASSERT_TRUE(body.setWidth(body.Width() / 2));
        ASSERT_TRUE(body.setHeight(250));

        // The text is taller than the shape, which keeps its height; each smaller size gives a
        // bound height no greater, and the loop ends with the text inside the shape.
        double bound = text.BoundHeight();
        EXPECT_GT(bound, body.Height());
        double size = text.Font().Size();
        while (text.BoundHeight() > body.Height() && size >= 5) {
            size -= 1;
            ASSERT_TRUE(text.Font().setSize(size));
            EXPECT_LE(text.BoundHeight(), bound) << size;
            bound = text.BoundHeight();
            EXPECT_DOUBLE_EQ(body.Height(), 250);
        }
        EXPECT_LE(text.BoundHeight(), body.Height());
        EXPECT_LT(size, 28);
        EXPECT_GE(size, 5);

        // The layout applied again (the builder's next call) puts the body back at the layout's
        // place and size and keeps its text.
        const double halfWidth = body.Width();
        ASSERT_TRUE(slide.setLayout(c.layout));
        EXPECT_EQ(slide.Shapes().Count(), c.shapes);
        EXPECT_DOUBLE_EQ(slide.Shapes().Item(2).Width(), halfWidth * 2);
        EXPECT_EQ(slide.Shapes().Item(2).Id(), body.Id());
        EXPECT_EQ(text.Text(), lines.join(QLatin1Char('\r')));

        // The editing window goes to the new slide in normal view.
        EXPECT_GE(m_app.Version().toDouble(), 9.0);
        ASSERT_TRUE(window.setViewType(kNormalView));
        EXPECT_EQ(window.ViewType(), kNormalView);
        ASSERT_TRUE(window.View().GotoSlide(index));
        EXPECT_EQ(window.View().Slide().SlideIndex(), index);
        ASSERT_TRUE(slide.Delete());
    }
}

// A number the presentation file could not hold is refused where it is put, so that a saved
// presentation always opens again.
TEST_F(VotingSlide, NumbersAFileCannotHoldAreRefused)
{
    const Shape title = m_app.ActivePresentation().Slides().Item(2).Shapes().Title();
    const TextRange text = title.TextFrame().TextRange();
    struct Case
    {
        const char *name;
        std::function<bool(double)> put;
        std::function<double()> get;
    };
    const Case cases[] = {
        {"Left",
            [&](double v) { return title.setLeft(v); },
            [&] {
                return title.Left();
            }},
        {"Height",
            [&](double v) { return title.setHeight(v); },
            [&] {
                return title.Height();
            }},
        {"Font.Size",
            [&](double v) { return text.Font().setSize(v); },
            [&] {
                return text.Font().Size();
            }},
        {"Line.Weight",
            [&](double v) { return title.Line().setWeight(v); },
            [&] {
                return title.Line().Weight();
            }},
        {"Alignment",
            [&](double v) { return text.ParagraphFormat().setAlignment(int(std::clamp(v, -2e9, 2e9))); },
            [&] {
                return double(text.ParagraphFormat().Alignment());
            }},
    };
    for (const Case &c : cases) {
        const double before = c.get();
        EXPECT_FALSE(c.put(-5e9)) << c.name;
        EXPECT_FALSE(c.put(2e9)) << c.name;
        EXPECT_EQ(c.get(), before) << c.name;
    }
    const QString copy = m_dir.filePath(QStringLiteral("numbers.ppt"));
    ASSERT_TRUE(m_app.ActivePresentation().SaveAs(copy));
    ASSERT_TRUE(m_app.ActivePresentation().Close());
    EXPECT_TRUE(m_app.Presentations().Open(copy).isValid()) << m_app.lastError().description.toStdString();
}

}  // namespace voting_slide_test
