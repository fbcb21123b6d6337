/*
 * Finds votes through the trigger shapes on a presentation's slides, and builds the slide that
 * several votes or a filtered vote are reshown on. Both searches compare shape names with kTrigger
 * and take the vote name from the program line of the shape's click action. The building functions
 * work in order on one new slide: AppendPeekSlide adds it and fits its texts, AddPeekTrigger gives
 * it a program line, and AddPeekLabels writes over the chart slots.
 */
#include "zazude/forms/PeekChartSlide.h"

#include "zazude/PeekChart.h"
#include "zazude/forms/SlideBuilder.h"

namespace tallix::zazude {

namespace {

const QString kTrigger = QStringLiteral("vote");

// The program line of a shape's first click action.
QString programLineOf(const ppt::Shape &shape)
{
    return shape.ActionSettings(1).Run();
}

constexpr double kFloor = 5;

}  // namespace

QStringList PeekVoteNames(const ppt::Presentation &presentation)
{
    QStringList names;
    for (const ppt::Slide &slide : presentation.Slides().all()) {
        for (const ppt::Shape &shape : slide.Shapes().all()) {
            if (shape.Name() != kTrigger)
                continue;
            const QString line = programLineOf(shape);
            if (!line.contains(QLatin1String(".tlx"), Qt::CaseInsensitive))
                continue;
            const QString name = VoteNameOfRun(line);
            if (!name.isEmpty())
                names << name;
        }
    }
    return names;
}

int PeekVoteSlideIndex(const ppt::Presentation &presentation, const QString &voteName)
{
    const QList<ppt::Slide> slides = presentation.Slides().all();
    for (int i = 0; i < slides.size(); ++i) {
        for (const ppt::Shape &shape : slides.at(i).Shapes().all()) {
            if (shape.Name() != kTrigger)
                continue;
            const QString line = programLineOf(shape);
            // The break ends the walk through this slide's shapes, not the search: the slide's
            // later shapes are not looked at and the next slide is tried.
            if (line.contains(QLatin1String(".mtx"), Qt::CaseInsensitive)
                || line.contains(QLatin1String(".rsh"), Qt::CaseInsensitive))
                break;
            // The list counts from 0 and slides from 1, so a match at i = 4 returns 5 and 0 stays
            // free to mean none. An empty voteName matches nothing, even when a line yields an
            // empty name too.
            if (!voteName.isEmpty() && VoteNameOfRun(line) == voteName)
                return i + 1;
        }
    }
    return 0;
}

PeekSlide AppendPeekSlide(
    const ppt::Presentation &presentation, int index, const PeekQuestion &question, double answersScale)
{
    PeekSlide made;
    const bool both = !question.question.isEmpty() && !question.answers.isEmpty();
    // Answers without a question still get layout 12, because without a question there is no title
    // to fill and the answers are not written.
    const int layout = both ? 2 : (question.question.isEmpty() ? 12 : 11);
    made.slide = presentation.Slides().Add(index, layout);
    if (!made.slide.isValid() || question.question.isEmpty())
        return made;
    const ppt::Shape title = made.slide.Shapes().Title();
    if (!title.isValid())
        return made;
    made.withQuestion = true;
    const ppt::TextRange titleText = title.TextFrame().TextRange();
    titleText.setText(question.question);
    double working = titleText.Font().Size();
    ShrinkTextToFit(title, working, kFloor, FitTest::Height);
    const double slideHeight = presentation.PageSetup().SlideHeight();
    // Measured after the fitting, since the text can change the title's height. A top of 27 and a
    // height of 81 on a slide 540 high give 0.2. Without a usable slide height the fraction stays
    // 0.
    if (slideHeight > 0)
        made.titleBottom = (title.Top() + title.Height()) / slideHeight;
    if (!both)
        return made;
    const ppt::Shape body = made.slide.Shapes().Placeholders().Item(2);
    if (!body.isValid())
        return made;
    const ppt::TextRange bodyText = body.TextFrame().TextRange();
    bodyText.setText(question.answers);
    // At a scale of 0.75 the box is 99 high and 211.5 wide, with its top at 306.
    body.setHeight(132 * answersScale);
    body.setWidth(282 * answersScale);
    body.setTop(408 * answersScale);
    body.setLeft(0);
    bodyText.ParagraphFormat().Bullet().setVisible(false);
    // The answers go on from the size the title fitting left.
    ShrinkTextToFit(body, working, kFloor, FitTest::Height);
    return made;
}

bool AddPeekTrigger(
    const ppt::Presentation &presentation, const ppt::Slide &slide, const QString &programLine)
{
    return ppt::AddTriggerShape(presentation, slide, kTrigger, programLine).ok();
}

void AddPeekLabels(const ppt::Presentation &presentation, const ppt::Slide &slide,
    const QList<formats::ZazudeChartSlot> &chartSlots, const QStringList &labels)
{
    const ppt::PageSetup page = presentation.PageSetup();
    const double sw = page.SlideWidth();
    const double sh = page.SlideHeight();
    for (qsizetype i = 0; i < chartSlots.size(); ++i) {
        const formats::ZazudeChartSlot &s = chartSlots.at(i);
        // The label skips the first fifth of the slot and takes the other four, so it ends at the
        // slot's right edge. On a slide 720 wide, a slot with Left 0.5 and Width 0.25 gives left
        // 396 and width 144, ending at 540.
        const double left = sw * s.Left + sw * s.Width * 0.2;
        const double top = sh * s.Top - sh * 0.005;
        const double width = sw * s.Width * 0.8;
        const double height = sh * s.Height;
        const ppt::Shape box = slide.Shapes().AddTextbox(1, left, top, width, height);
        if (!box.isValid())
            continue;
        const ppt::TextRange text = box.TextFrame().TextRange();
        text.setText(i < labels.size() ? labels.at(i) : QString());
        box.Shadow().setVisible(false);
        // Wrapping is off while the width is fitted: a wrapped line would break instead of growing
        // wider, and the test would have nothing to measure.
        box.TextFrame().setWordWrap(false);
        text.Paragraphs().ParagraphFormat().setAlignment(2);
        double working = text.Font().Size();
        ShrinkTextToFit(box, working, kFloor, FitTest::Width, width);
        box.TextFrame().setWordWrap(true);
        // Width and left are set again after the fitting, so the label stands over its slot
        // whatever the unwrapped text did to the box.
        box.setWidth(width);
        box.setLeft(left);
    }
}

}  // namespace tallix::zazude
