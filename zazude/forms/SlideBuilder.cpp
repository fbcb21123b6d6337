/*
 * Builds and updates the wizard's reshow slide in the running presentation program.
 * GetQuestionText first fills QuestionText and AnswersText from the voting slide;
 * PrepareZazudeSlide then creates the slide if needed and brings layout, title and answers box in
 * line with those texts; ReplaceSlideLabels puts labels over the chart slots. ZazudeSlideIndex
 * links these steps: 0 means no slide has been made, otherwise it is the slide's position.
 * WorkingSize carries the font size from one text fitting to the next.
 */
#include "zazude/forms/SlideBuilder.h"

#include "common/Files.h"
#include "zazude/PeekChart.h"

#include <QGuiApplication>
#include <QScreen>

namespace tallix::zazude {

namespace {

const QString kAnswersBox = QStringLiteral("AnsaText");

enum SlideLayout { kTitleLayout = 1, kTitleAndText = 2, kTitleOnly = 11, kBlank = 12 };

QString textOf(const ppt::Shape &shape)
{
    return shape.TextFrame().TextRange().Text();
}

}  // namespace

QString NextWizardDefinitionName(const QString &folder)
{
    return firstFreeNumberedName(folder, QStringLiteral("IW-%1.rsh"));
}

SlideBuilder::SlideBuilder(ppt::Application app)
    : m_app(std::move(app))
{
    // A screen 768 pixels high gives 0.75. Without a screen Scale keeps its default of 1.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Scale = screen->geometry().height() / 1024.0;
}

bool SlideBuilder::fail(const ppt::Object &failed)
{
    m_error = failed.lastError();
    // An object can be unusable without carrying an error of its own; a general one is then put
    // in, so that lastError() is set after each failure.
    if (m_error.ok())
        m_error = {ppt::kErrRefused, QStringLiteral("The presentation program refused the request.")};
    return false;
}

void SlideBuilder::GetQuestionText(const QStringList &votList)
{
    QuestionText.clear();
    AnswersText.clear();
    if (votList.isEmpty())
        return;
    const QString vote = votList.first();
    // Question and answers belong to a single vote, so one differing entry leaves both texts
    // empty.
    for (const QString &entry : votList) {
        if (entry != vote)
            return;
    }
    const ppt::Presentation pres = m_app.ActivePresentation();
    if (!pres.isValid())
        return;
    for (const ppt::Slide &slide : pres.Slides().all()) {
        const QList<ppt::Shape> shapes = slide.Shapes().all();
        bool isVoteSlide = false;
        for (const ppt::Shape &shape : shapes) {
            if (shape.Name() == QLatin1String("vote")) {
                // The vote is recognised by the run action of a shape named "vote". A slide may
                // hold several such shapes; the first one that matches settles it.
                isVoteSlide = VoteNameOfRun(shape.ActionSettings(1).Run()) == vote;
                if (isVoteSlide)
                    break;
            }
        }
        if (!isVoteSlide)
            continue;
        QString question;
        if (slide.Shapes().HasTitle())
            question = textOf(slide.Shapes().Title());
        if (!question.isEmpty()) {
            QuestionText = question;
            for (const ppt::Shape &shape : shapes) {
                // The title may itself be a shape named "Rectangle", so shapes repeating the
                // question are passed over. The first one with a different text gives the answers,
                // even if that text is empty.
                if (shape.Name().contains(QLatin1String("Rectangle")) && textOf(shape) != question) {
                    AnswersText = textOf(shape);
                    break;
                }
            }
        } else {
            for (const ppt::Shape &shape : shapes) {
                if (!shape.Name().contains(QLatin1String("Text")))
                    continue;
                // Without a title text, the first shape with "Text" in its name gives the question
                // and the next differing one the answers. Only that first shape is tried: if it is
                // empty, the slide yields nothing.
                QuestionText = textOf(shape);
                if (!QuestionText.isEmpty()) {
                    for (const ppt::Shape &other : shapes) {
                        if (other.Name().contains(QLatin1String("Text")) && textOf(other) != QuestionText) {
                            AnswersText = textOf(other);
                            break;
                        }
                    }
                }
                break;
            }
        }
        // A matching slide without a question does not end the search; a later slide of the same
        // vote may still supply it.
        if (!QuestionText.isEmpty())
            return;
    }
}

bool SlideBuilder::fitTitle(double floor)
{
    const ppt::Shape title = ZazudeSlide.Shapes().Title();
    if (!title.isValid())
        return fail(title);
    const ppt::TextRange text = title.TextFrame().TextRange();
    if (!text.setText(QuestionText))
        return fail(text);
    // The size is read after the text is set, so the fitting starts from the font the slide's
    // layout gives the title. Floor is the smallest size allowed.
    WorkingSize = text.Font().Size();
    ShrinkTextToFit(title, WorkingSize, floor, FitTest::Height);
    return true;
}

bool SlideBuilder::CreateSlide()
{
    const ppt::Slides slides = m_app.ActivePresentation().Slides();
    // Answers are used only together with a question: with QuestionText empty the slide is created
    // blank whatever AnswersText holds.
    const int layout = QuestionText.isEmpty() ? kBlank : AnswersText.isEmpty() ? kTitleOnly : kTitleAndText;
    ZazudeSlide = slides.Add(ZazudeSlideIndex, layout);
    if (!ZazudeSlide.isValid())
        return fail(ZazudeSlide);
    if (QuestionText.isEmpty())
        return true;
    if (!fitTitle(8))
        return false;
    if (layout != kTitleAndText)
        return true;
    // On a title and text layout, placeholder 1 is the title and placeholder 2 the body.
    const ppt::Shape body = ZazudeSlide.Shapes().Placeholders().Item(2);
    if (!body.isValid())
        return fail(body);
    body.TextFrame().TextRange().setText(AnswersText);
    // With Scale 0.75 the box is 99 high and 211.5 wide, with its top at 306.
    body.setHeight(132 * Scale);
    body.setWidth(282 * Scale);
    body.setTop(408 * Scale);
    body.setLeft(0);
    // The name is how AddAnsaText and PrepareZazudeSlide find this box again on later calls.
    body.setName(kAnswersBox);
    body.TextFrame().TextRange().ParagraphFormat().Bullet().setVisible(false);
    ShrinkTextToFit(body, WorkingSize, 8, FitTest::Height);
    return true;
}

ppt::Shape SlideBuilder::lastShapeNamed(const QString &part) const
{
    const QList<ppt::Shape> shapes = ZazudeSlide.Shapes().all();
    // Searches from the last shape backwards and accepts a name that merely contains part. An
    // invalid shape means none was found.
    for (auto it = shapes.crbegin(); it != shapes.crend(); ++it) {
        if (it->Name().contains(part))
            return *it;
    }
    return ppt::Shape();
}

bool SlideBuilder::AddAnsaText()
{
    // The layout must come first: the fallback below needs the body placeholder, which a title
    // only or blank layout does not offer.
    if (!ZazudeSlide.setLayout(kTitleAndText))
        return fail(ZazudeSlide);
    ppt::Shape box = lastShapeNamed(kAnswersBox);
    const bool found = box.isValid();
    if (!found) {
        box = ZazudeSlide.Shapes().Placeholders().Item(2);
        if (!box.isValid())
            return fail(box);
    }
    const ppt::TextRange text = box.TextFrame().TextRange();
    if (!text.setText(AnswersText))
        return fail(text);
    box.setHeight(132 * Scale);
    box.setWidth(282 * Scale);
    box.setTop(408 * Scale);
    box.setLeft(0);
    if (box.Name() != kAnswersBox)
        box.setName(kAnswersBox);
    // A box used before still has the font size fitted to its former text. It goes back to 20, so
    // that a short text does not inherit the small size of a long one.
    if (found)
        text.Font().setSize(20);
    text.ParagraphFormat().Bullet().setVisible(false);
    ShrinkTextToFit(box, WorkingSize, 8, FitTest::Height);
    return true;
}

// Can be called repeatedly: the slide is created only while the index is 0, and later calls adjust
// the same slide to the current texts.
bool SlideBuilder::PrepareZazudeSlide(bool clearTitle)
{
    const ppt::Presentation pres = m_app.ActivePresentation();
    if (!pres.isValid())
        return fail(pres);
    if (ZazudeSlideIndex == 0) {
        const ppt::DocumentWindow window = m_app.ActiveWindow();
        const int viewType = window.ViewType();
        window.setViewType(1);
        const ppt::Slide shown = window.View().Slide();
        if (!shown.isValid())
            return fail(shown);
        // The new slide goes right behind the one being edited: with slide 4 shown it becomes
        // slide 5. CreateSlide reads this index, so it is set beforehand.
        ZazudeSlideIndex = shown.SlideIndex() + 1;
        const bool made = CreateSlide();
        if (viewType > 0)
            window.setViewType(viewType);
        if (!made) {
            // Back to 0, so that the next call tries to create the slide again instead of taking
            // whichever slide stands at that position.
            ZazudeSlideIndex = 0;
            return false;
        }
    }
    ZazudeSlide = pres.Slides().Item(ZazudeSlideIndex);
    if (!ZazudeSlide.isValid())
        return fail(ZazudeSlide);
    if (!QuestionText.isEmpty()) {
        if (ZazudeSlide.Layout() != kTitleOnly)
            ZazudeSlide.setLayout(kTitleOnly);
        if (!fitTitle(5))
            return false;
    } else {
        const int layout = ZazudeSlide.Layout();
        // The title is emptied before the switch to blank, while the layout still has one to
        // reach.
        if (clearTitle && (layout == kTitleOnly || layout == kTitleLayout))
            ZazudeSlide.Shapes().Title().TextFrame().TextRange().setText(QString());
        if (!ZazudeSlide.setLayout(kBlank))
            return fail(ZazudeSlide);
    }
    // AddAnsaText changes the layout once more, to title and text, so it has to follow the layout
    // set above.
    if (!AnswersText.isEmpty())
        return AddAnsaText();
    const ppt::Shape old = lastShapeNamed(kAnswersBox);
    if (old.isValid())
        old.Delete();
    return true;
}

QString SlideBuilder::LabelText(const ZazudeState &state, int i, bool withQuestion)
{
    const QString vote = state.zazudeVotList.value(i);
    // With everything on one chart the filter given is ":" instead of the entry's own. An index
    // outside either list gives an empty text, not an error.
    const QString filter = state.ShowOnOneChart ? QStringLiteral(":") : state.ZazudeGroupFilters.value(i);
    return PeekchartLabelText(vote, filter, withQuestion);
}

bool SlideBuilder::ReplaceSlideLabels(const ZazudeState &state, bool labelGraphs)
{
    const ppt::Presentation pres = m_app.ActivePresentation();
    if (!pres.isValid())
        return fail(pres);
    const ppt::DocumentWindow window = m_app.ActiveWindow();
    const int viewType = window.ViewType();
    window.View().GotoSlide(ZazudeSlideIndex);
    window.setViewType(1);
    ZazudeSlide = pres.Slides().Item(ZazudeSlideIndex);
    if (!ZazudeSlide.isValid())
        return fail(ZazudeSlide);
    const ppt::Shapes shapes = ZazudeSlide.Shapes();
    const QList<ppt::Shape> all = shapes.all();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        // Removes the shapes with "Text Box" in their name; the answers box "AnsaText" does not
        // match and stays. This also runs with labelGraphs off, which thus only clears labels.
        if (it->Name().contains(QLatin1String("Text Box")))
            it->Delete();
    }
    if (labelGraphs) {
        const double w = pres.PageSetup().SlideWidth();
        const double h = pres.PageSetup().SlideHeight();
        for (int i = 0; i < state.ZazudeChartSlots.size(); ++i) {
            const ZazudeChartSlot &slot = state.ZazudeChartSlots.at(i);
            // Slot values are fractions of the slide. On a slide 960 wide, a slot with Left 0.5
            // and Width 0.5 gets a label from 576 that is 384 wide, ending at the slot's right
            // edge, 960.
            const double left = w * slot.Left + w * slot.Width * 0.2;
            const double top = h * slot.Top - h * 0.005;
            const double wanted = w * slot.Width * 0.8;
            const ppt::Shape box = shapes.AddTextbox(1, left, top, wanted, h * slot.Height);
            if (!box.isValid())
                return fail(box);
            const ppt::TextRange text = box.TextFrame().TextRange();
            text.setText(LabelText(state, i, !QuestionText.isEmpty()));
            box.Shadow().setVisible(false);
            // Wrapping is off during the fitting so that the width of the unbroken text is
            // measured. Afterwards it is turned on again, and width and left are set anew because
            // the box may have changed with its text.
            box.TextFrame().setWordWrap(false);
            text.Paragraphs().ParagraphFormat().setAlignment(2);
            // Read for each label, so a long label that was shrunk does not make the next one
            // start small.
            WorkingSize = text.Font().Size();
            ShrinkTextToFit(box, WorkingSize, 5, FitTest::Width, wanted);
            box.TextFrame().setWordWrap(true);
            box.setWidth(wanted);
            box.setLeft(left);
        }
    }
    if (viewType > 0)
        window.setViewType(viewType);
    return true;
}

double SlideBuilder::TitleBottom() const
{
    const ppt::Shape title = ZazudeSlide.Shapes().Title();
    const double h = m_app.ActivePresentation().PageSetup().SlideHeight();
    if (!title.isValid() || h <= 0)
        return 0;
    // A title at 27 with height 81 on a slide 540 high gives 0.2. The check above also keeps the
    // division from a height of 0.
    return (title.Top() + title.Height()) / h;
}

bool SlideBuilder::DeleteSlide()
{
    if (ZazudeSlideIndex == 0)
        return true;
    const QString name = m_app.ActivePresentation().Name();
    const ppt::Slide slide = m_app.Presentations().Item(name).Slides().Item(ZazudeSlideIndex);
    if (!slide.isValid() || !slide.Delete())
        return fail(slide);
    // Cleared only after the deletion succeeded: a failed call keeps the index and can be
    // repeated, while after success PrepareZazudeSlide makes a new slide.
    ZazudeSlideIndex = 0;
    return true;
}

}  // namespace tallix::zazude
