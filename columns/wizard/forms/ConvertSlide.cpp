/*
 * Turns a slide that already holds a question and answers into a voting slide, by having the user
 * click the two texts in PowerPoint while the wizard is shrunk to a small strip. ConvertSlide
 * drives it all: it polls the selection for the question and then the answers, tags the clicked
 * shapes, copies text, font and chart place into the wizard and the vote definition, writes the
 * cleaned answers back and restores the full wizard. The slide and the list of added tags are
 * shared by the steps, and leave() is the exit once the strip is up. voteAttaching works later on
 * the slide kept from the last conversion.
 */
#include "columns/wizard/forms/ConvertSlide.h"

#include "charts/PresentationColours.h"
#include "columns/ColumnsState.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/wizard/ConversionRules.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Val.h"
#include "platform/desk/WindowFade.h"
#include "platform/system/Wait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace tallix::columns::wizard {

namespace {

constexpr qint32 kGreen = 0x00FF00;
constexpr int kSlideView = 1;
// The strip's outer height in twips.
constexpr int kStripTwips = 1755;
// Shrinking the fitted answers stops below this size.
constexpr double kSmallestFittedSize = 14;
// The trigger shape that starts the slide's vote.
const QString kTrigger = QStringLiteral("vote");
const QString kQuestionTag = QStringLiteral("tlx_question");
const QString kAnswersTag = QStringLiteral("tlx_answers");

// The two errors that end a conversion. Polling takes other errors to mean that nothing with text
// is selected yet.
bool hostGone(const ppt::PptError &e)
{
    return e.code == ppt::kErrNotRunning || e.code == ppt::kErrServerGone;
}

bool hasTag(const ppt::Shape &shape, const QString &tag)
{
    const ppt::Tags tags = shape.Tags();
    const int count = tags.Count();
    // The tags collection counts from 1. Names are compared without regard to case because
    // PowerPoint keeps them in capitals.
    for (int i = 1; i <= count; ++i) {
        if (tags.Name(i).compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Fills in only the links the caller left empty, so the section can call each of them without a
// check while a caller may replace just one.
ConvertSlideSection::Links withDefaults(ConvertSlideSection::Links links)
{
    if (!links.attach)
        links.attach = [] {
            return ppt::Application::attach();
        };
    if (!links.enablePowerPointWindows)
        links.enablePowerPointWindows = [](bool enable) {
            EnablePowerPointWindows(enable);
        };
    if (!links.beep)
        links.beep = [] {
            QApplication::beep();
        };
    return links;
}

}  // namespace

ConvertSlideSection::ConvertSlideSection(Wizard &wizard, Links links)
    : WizardSection(wizard)
    , m_links(withDefaults(std::move(links)))
{ }

void ConvertSlideSection::build()
{
    Wizard &w = wizard();
    auto *strip = w.find<QGroupBox>(S("fra_convert"));
    auto *label = w.find<QLabel>(S("lbl_ConvertSlideInstructions"));
    // Without the strip or its label nothing is set up, neither the Cancel button nor the key
    // filter.
    if (!strip || !label)
        return;
    w.place(strip, 120, 120, 6495, 1095);
    w.place(label, 240, 300, 4920, 720);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_cancelButton = namedControl<QPushButton>(S("cmd_convertCancel"), S("&Cancel"), strip);
    w.place(m_cancelButton, 5280, 450, 1095, 405);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    // Keys the strip's controls leave reach the wizard.
    w.installEventFilter(this);
}

bool ConvertSlideSection::eventFilter(QObject *watched, QEvent *event)
{
    // Escape is swallowed only while a click is awaited; at other times it goes on to the usual
    // handling.
    if (m_polling && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    return WizardSection::eventFilter(watched, event);
}

// Only raises a flag. pollSelection sees it through leaving() and ends with Cancelled, so the
// clean-up happens in leave() and not inside the click or key event.
void ConvertSlideSection::cancel()
{
    if (m_polling)
        m_cancelled = true;
}

// A wizard that has been hidden or closed counts as a cancel; otherwise the poll would go on
// without a visible strip until its time limit.
bool ConvertSlideSection::leaving() const
{
    return m_cancelled || !wizard().isVisible();
}

void ConvertSlideSection::instruct(const QString &text)
{
    wizard().setText(S("lbl_ConvertSlideInstructions"), -1, text);
}

void ConvertSlideSection::placeAtHostCentre(const ppt::Application &app)
{
    // The presentation program's place comes in points and is taken as pixels, as it comes.
    const double left = app.Left() + app.Width() / 2;
    const double top = app.Top() + app.Height() / 2;
    // When the place can't be read the wizard stays where it is.
    if (!app.lastError().ok())
        return;
    // It is the wizard's top left corner that lands on the centre: left 100 and width 800 give x =
    // 500.
    wizard().move(int(left), int(top));
}

void ConvertSlideSection::stripLook()
{
    Wizard &w = wizard();
    // The lower bound of 1 keeps the divisions below from dividing by zero. At 15 twips a pixel
    // the strip is 1755 / 15 = 117 pixels high.
    const int tx = qMax(1, state().ScreenTwipsPerPixelX);
    const int ty = qMax(1, state().ScreenTwipsPerPixelY);
    w.setFixedSize(Wizard::kWidthTwips / tx, kStripTwips / ty);
    w.SSTab_Master()->hide();
    // showWizard shows this same list of buttons again; a button added to one list belongs in the
    // other too.
    for (const char *button :
        {"cmd_previous", "cmd_next", "Cmd_Clear", "cmd_paste", "cmd_cancel", "cmd_finished"})
        w.setVisible(S(button), -1, false);
    w.setVisible(S("fra_convert"), -1, true);
    instruct(S("Please click on the question"));
    if (auto *label = w.find<QLabel>(S("lbl_ConvertSlideInstructions"))) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
}

void ConvertSlideSection::showStrip(const ppt::Application &app)
{
    Wizard &w = wizard();
    stripLook();
    // The corner is the fallback place, kept when placeAtHostCentre can't read PowerPoint's
    // position.
    w.move(0, 0);
    w.show();
    QCoreApplication::processEvents();
    desk::FadeOptions opaque;
    opaque.removeLayered = true;
    desk::fadeWindow(&w, 255, 255, opaque);
    setWindowTopMost(&w, true);
    placeAtHostCentre(app);
    // The user has to click in PowerPoint now, so its windows must take input while the strip is
    // up. showWizard disables them again.
    m_links.enablePowerPointWindows(true);
    app.Activate();
}

// Must run before each poll: pollSelection takes whatever text is selected, so the question's
// shape, still selected, would at once be read as the answers.
void ConvertSlideSection::clearSelection(const ppt::Application &app)
{
    app.ActiveWindow().Selection().Unselect();
}

// Looks at the selection every kPollMs until it holds text, the user leaves, kPollLimitMs has
// passed or PowerPoint is gone. m_polling is set only for this time, which is what makes cancel()
// and the Escape key take effect.
ConvertSlideSection::Selected ConvertSlideSection::pollSelection(const ppt::Application &app)
{
    Selected selected;
    m_polling = true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (leaving() || waited.elapsed() > kPollLimitMs) {
            selected.outcome = Outcome::Cancelled;
            break;
        }
        const ppt::ShapeRange range = app.ActiveWindow().Selection().ShapeRange();
        const QString text = range.TextFrame().TextRange().Text();
        // Read straight after the text, since it tells a selection without text from a PowerPoint
        // that no longer answers.
        const ppt::PptError error = app.lastError();
        if (hostGone(error) || !app.isAttached()) {
            selected.outcome = Outcome::HostGone;
            break;
        }
        // The test is made before trimming: a shape holding only blanks ends the poll with an
        // empty text, and ConvertSlide then asks for another click.
        if (error.ok() && !text.isEmpty()) {
            selected.text = trimSpaces(WithCrLf(text));
            selected.shapeName = range.Name();
            break;
        }
        // The condition lets a cancel cut the wait short instead of being noticed only at the next
        // round.
        waitUntil([this] { return leaving(); }, kPollMs, 20);
    }
    m_polling = false;
    return selected;
}

void ConvertSlideSection::tagShape(const QString &shapeName, const QString &tag)
{
    const ppt::Shape shape = m_slide.Shapes().Item(shapeName);
    // A shape that already had the tag is not recorded, so a cancel leaves that older tag in
    // place.
    if (!shape.isValid() || hasTag(shape, tag))
        return;
    if (shape.Tags().Add(tag, QString()))
        m_addedTags.emplace_back(shapeName, tag);
}

void ConvertSlideSection::untagShape(const QString &shapeName, const QString &tag)
{
    const ppt::Shape shape = m_slide.Shapes().Item(shapeName);
    if (shape.isValid())
        shape.Tags().Delete(tag);
    // The record goes together with the tag, so that leave() doesn't try to remove it again.
    std::erase_if(
        m_addedTags, [&](const auto &added) { return added.first == shapeName && added.second == tag; });
}

// Common exit once the strip is shown: forgets the recorded tags, ends topmost and hands the
// outcome through. Tags are taken off only on Cancelled; after HostGone there is no PowerPoint to
// ask.
ConvertSlideSection::Outcome ConvertSlideSection::leave(Outcome outcome)
{
    // A conversion left on the strip leaves the slide as it was.
    if (outcome == Outcome::Cancelled) {
        for (const auto &[shapeName, tag] : m_addedTags) {
            const ppt::Shape shape = m_slide.Shapes().Item(shapeName);
            if (shape.isValid())
                shape.Tags().Delete(tag);
        }
    }
    m_addedTags.clear();
    setWindowTopMost(&wizard(), false);
    return outcome;
}

void ConvertSlideSection::setQuestion(const QString &text)
{
    QString plain = text;
    // pollSelection delivers the text with "\r\n" breaks, while the question box is given plain
    // "\n".
    plain.replace(S("\r\n"), S("\n"));
    wizard().setText(S("txt_question"), -1, plain);
}

void ConvertSlideSection::fitAnswersShape(const ppt::Shape &shape)
{
    // Measured before auto size is switched on, as it is the height the text has to come back to.
    const double before = shape.Height();
    if (!shape.lastError().ok())
        return;
    shape.TextFrame().setAutoSize(1);
    const ppt::Font font = shape.TextFrame().TextRange().Font();
    // Each pass makes the text a point smaller, so the loop ends.
    for (;;) {
        const double height = shape.Height();
        if (!shape.lastError().ok() || !(height > before))
            return;
        // The test comes before the step, so text can end just below the limit: 16 goes to 15, 14
        // and 13, and at 13 the loop stops even if the shape is still too tall.
        const double size = font.Size();
        if (!font.lastError().ok() || size < kSmallestFittedSize)
            return;
        if (!font.setSize(size - 1))
            return;
    }
}

// Takes the chart's place and font from the answers shape. Each value is stored only when it could
// be read, so a failed read leaves what the vote definition held before.
void ConvertSlideSection::takeChartFont(
    const ppt::Application &app, const ppt::Shape &shape, const QStringList &lines)
{
    formats::VoteDefinition &def = state().VoteDefinition;
    const ppt::PageSetup page = app.ActivePresentation().PageSetup();
    const double slideWidth = page.SlideWidth();
    const double slideHeight = page.SlideHeight();
    const ppt::Font font = shape.TextFrame().TextRange().Font();
    const double size = font.Size();
    // Guards both uses below: without a usable size the text is measured in the wizard's own size
    // and GraphFontSize stays unchanged.
    const bool sizeRead = font.lastError().ok() && size > 0;

    // The chart stands right of the longest answer as the wizard's own font draws it.
    double measured = 0;
    const QString longest = LongestLine(lines);
    if (!longest.isEmpty()) {
        QFont own = wizard().font();
        if (sizeRead)
            own.setPointSizeF(size);
        measured = QFontMetricsF(own).horizontalAdvance(longest);
    }
    const double left = shape.Left();
    const double top = shape.Top();
    const double height = shape.Height();
    // The box needs all three measures, so a failure leaves the whole chart place as it was rather
    // than mixing old and new values.
    if (shape.lastError().ok()) {
        const formats::ChartBox box = ConvertedChartBox(left, top, height, slideWidth, slideHeight, measured);
        def.ChartLeft = box.Left;
        def.ChartTop = box.Top;
        def.ChartWidth = box.Width;
        def.ChartHeight = box.Height;
    }

    // Halves go to the even number, so 12.5 becomes 12 and 13.5 becomes 14; the clamp keeps the
    // result within qint16.
    if (sizeRead)
        def.GraphFontSize = qint16(std::clamp<qint64>(roundHalfEven(size), 1, 32767));
    const qint32 colour = font.Color().RGB();
    if (font.lastError().ok())
        def.GraphFontColour = colour;
    const QString name = font.Name();
    if (font.lastError().ok() && !name.isEmpty())
        def.GraphFontName = name;
    const int bold = font.Bold();
    if (font.lastError().ok())
        def.GraphFontBold = bold != 0;
    const int italic = font.Italic();
    if (font.lastError().ok())
        def.GraphFontItalic = italic != 0;
    const int underline = font.Underline();
    if (font.lastError().ok())
        def.GraphFontUnderline = underline != 0;
    wizard().keepChartFont();
}

QStringList ConvertSlideSection::fillAnswerBoxes(QStringList lines)
{
    Wizard &w = wizard();
    state().ImportMode = false;
    for (int i = 1; i < lines.size(); ++i) {
        lines[i] = CleanConvertedAnswer(lines.at(i), i);
        // Lines beyond the last box are still cleaned and returned, so they stay on the slide
        // although the wizard doesn't show them.
        if (i <= kAnswerBoxes)
            w.setText(S("txt_answer"), i - 1, lines.at(i));
    }
    state().ImportMode = false;
    if (w.backColour(S("cmd_finished")) != kGreen)
        w.Check_Finished();

    // Correct-answer codes: "/c" marks the answer, "/c:5" gives it 5 points.
    for (int k = 0; k < kAnswerBoxes; ++k) {
        const CorrectCode code = ReadCorrectCode(w.text(S("txt_answer"), k));
        if (!code.correct)
            continue;
        w.setChecked(S("showTick"), 2, true);
        w.setChecked(S("chk_CorrectAnswers"), k, true);
        if (code.score)
            w.setText(S("txtWeightedScore"), k, QString::number(*code.score));
        // The code is removed from the box and from the matching line, or it would reappear on the
        // slide when the answers are written back.
        w.setText(S("txt_answer"), k, code.text);
        if (k + 1 < lines.size())
            lines[k + 1] = code.text;
    }
    // The boxes were filled by code and never had the focus, so their leave handler is called by
    // hand. It comes after the codes are removed, so that it finds the final text.
    for (int k = 0; k < kAnswerBoxes; ++k) {
        if (!w.text(S("txt_answer"), k).isEmpty())
            w.txt_answer_LostFocus(k);
    }
    return lines;
}

// The first shape carrying the tag, or an invalid one when there is none; callers must check
// isValid().
ppt::Shape ConvertSlideSection::taggedShape(const QString &tag) const
{
    for (const ppt::Shape &shape : m_slide.Shapes().all()) {
        if (hasTag(shape, tag))
            return shape;
    }
    return {};
}

void ConvertSlideSection::writeBackAnswers(const QStringList &lines)
{
    const ppt::Shape answers = taggedShape(kAnswersTag);
    if (!answers.isValid())
        return;
    const ppt::TextRange text = answers.TextFrame().TextRange();
    // If the text can't be written, the bullets are left alone as well.
    if (!text.setText(JoinAnswerLines(lines)))
        return;
    text.ParagraphFormat().Bullet().setType(2);
}

void ConvertSlideSection::placeQuestion(const QString &question)
{
    const ppt::Shapes shapes = m_slide.Shapes();
    // A slide that has its title refuses another.
    shapes.AddTitle();
    // Listed after AddTitle, so that a title just added is among the shapes to fill.
    const QList<ppt::Shape> all = shapes.all();
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        const ppt::Shape &shape = all.at(i);
        // The trigger stays until the vote is saved: it takes no text.
        if (shape.Name() == kTrigger || shape.HasTextFrame() == 0 || !shape.lastError().ok())
            continue;
        const ppt::TextRange text = shape.TextFrame().TextRange();
        const QString current = text.Text();
        // Only an empty text shape is used, so existing text is never overwritten; if none is
        // empty, the question is not written to the slide here.
        if (!text.lastError().ok() || !current.isEmpty())
            continue;
        if (text.setText(question))
            shape.Tags().Add(kQuestionTag, QString());
        // Stops at the first empty shape, whether or not writing worked, so at most one shape gets
        // the question.
        return;
    }
}

// Undoes stripLook and opens the question page with the texts found, then blocks PowerPoint's
// windows again, the reverse of showStrip.
void ConvertSlideSection::showWizard()
{
    Wizard &w = wizard();
    const int tx = qMax(1, state().ScreenTwipsPerPixelX);
    const int ty = qMax(1, state().ScreenTwipsPerPixelY);
    w.move(w.x(), 0);
    w.setFixedSize(Wizard::kWidthTwips / tx, Wizard::kHeightTwips / ty);
    w.setVisible(S("fra_convert"), -1, false);
    w.SSTab_Master()->show();
    for (const char *button :
        {"cmd_previous", "cmd_next", "Cmd_Clear", "cmd_paste", "cmd_cancel", "cmd_finished"})
        w.setVisible(S(button), -1, true);
    // The boxes only preview what stands on the slide. Typing here would make the two differ, so
    // they are locked.
    w.setEnabled(S("txt_question"), -1, false);
    for (int i = 0; i < kAnswerBoxes; ++i)
        w.setEnabled(S("txt_answer"), i, false);
    // Setting the tab that is already current gives no change signal in Qt, so the page's handler
    // is called directly in that case.
    if (w.SSTab_Master()->currentIndex() == kQuestionPage)
        w.SSTab_Master_Click();
    else
        w.SSTab_Master()->setCurrentIndex(kQuestionPage);
    w.setText(S("Label1"), -1, S("Preview of Question Text retrieved from slide"));
    w.setText(S("frm_answers"), -1, S("Preview of Answer Text retrieved from slide"));
    setWindowTopMost(&w, false);
    m_links.enablePowerPointWindows(false);
}

// Runs the whole conversion and returns when it is done, cancelled or PowerPoint is gone. Nothing
// is tagged until the question has been clicked, and a cancel at either click takes the new tags
// off again.
ConvertSlideSection::Outcome ConvertSlideSection::ConvertSlide()
{
    m_cancelled = false;
    m_addedTags.clear();
    const ppt::Application app = m_links.attach();
    if (!app.isAttached())
        return Outcome::HostGone;

    // The slide in the editing window.
    app.Run(S("EndShowEdit"));
    const ppt::DocumentWindow window = app.ActiveWindow();
    const int viewType = window.ViewType();
    // The view is changed only to fetch the slide and is then put back, so the user finds the
    // window as it was.
    window.setViewType(kSlideView);
    m_slide = window.View().Slide();
    // Remembered because the user may move to another slide while clicking; it is used at the end
    // to return.
    m_slideIndex = m_slide.SlideIndex();
    window.setViewType(viewType);

    showStrip(app);

    // The question.
    clearSelection(app);
    Selected question;
    for (;;) {
        question = pollSelection(app);
        if (question.outcome != Outcome::Converted)
            return leave(question.outcome);
        // Reached with an empty text when the clicked shape held only blanks; the selection is
        // cleared so that the same shape isn't read again at once.
        if (!question.text.isEmpty())
            break;
        instruct(S("Question text not found\nPlease click on the question again"));
        clearSelection(app);
    }
    setQuestion(question.text);
    tagShape(question.shapeName, kQuestionTag);

    instruct(S("Now... Please wait"));
    wizard().move(wizard().x(), wizard().y() / 2);
    waitUntil([this] { return leaving(); }, kPauseMs, 20);
    if (leaving())
        return leave(Outcome::Cancelled);
    m_links.beep();

    // The answers.
    placeAtHostCentre(app);
    wizard().move(wizard().x(), 0);
    clearSelection(app);
    app.Activate();
    instruct(S("Now... Please click on the ANSWERS"));
    Selected answers;
    for (;;) {
        answers = pollSelection(app);
        if (answers.outcome != Outcome::Converted)
            return leave(answers.outcome);
        if (!answers.text.isEmpty())
            break;
        instruct(S("Answer text not found\nPlease click on the answers again"));
        clearSelection(app);
        app.Activate();
    }
    tagShape(answers.shapeName, kAnswersTag);
    // Both texts are known, so the tags are now meant to stay: with the list empty, leave() has
    // nothing to take back.
    m_addedTags.clear();

    instruct(S("Please wait..."));
    placeAtHostCentre(app);

    // One shape clicked twice: its first line is the question.
    QString questionText = question.text;
    QString answersText = answers.text;
    // Equal texts are taken as the same shape clicked twice. It then carries both tags, and the
    // question tag is removed below because the shape keeps only the answers.
    if (questionText == answersText) {
        const OneShapeSplit split = SplitQuestionFromAnswers(answersText);
        questionText = split.question;
        answersText = split.answers;
        setQuestion(questionText);
        untagShape(answers.shapeName, kQuestionTag);
    }

    QStringList lines = AnswerLines(answersText);
    const ppt::Shape answersShape = m_slide.Shapes().Item(answers.shapeName);
    // Comes before takeChartFont, which reads the shape's font size and height and must see them
    // after any shrinking.
    fitAnswersShape(answersShape);
    takeChartFont(app, answersShape, lines);

    wizard().setChecked(S("chk_PPTColourScheme"), -1, false);
    {
        charts::ChartRunState run;
        charts::PptPresentationSource source;
        charts::ReadPresentationColourScheme(charts::ChartData{state().VoteDefinition, run}, &source);
    }

    // From here on the lines are free of labels and correct-answer codes; writing back the earlier
    // list would leave those on the slide.
    lines = fillAnswerBoxes(lines);
    writeBackAnswers(lines);
    // Follows writeBackAnswers, so the answers shape is already filled and is passed over in the
    // search for an empty one.
    placeQuestion(questionText);
    // A click on another slide's shape moved the editing window: the vote goes to the slide
    // converted, which the save takes from the window.
    if (m_slideIndex > 0)
        app.ActiveWindow().View().GotoSlide(m_slideIndex);
    showWizard();
    return leave(Outcome::Converted);
}

// Removes each shape named as the trigger from the converted slide. Does nothing while no slide
// has been taken by ConvertSlide.
void ConvertSlideSection::voteAttaching()
{
    if (!m_slide.isValid())
        return;
    const ppt::Shapes shapes = m_slide.Shapes();
    // The shapes are collected first, so deleting one doesn't shift the positions of those still
    // to be looked at.
    const QList<ppt::Shape> all = shapes.all();
    for (const ppt::Shape &shape : all) {
        if (shape.Name() == kTrigger)
            shape.Delete();
    }
}

}  // namespace tallix::columns::wizard
