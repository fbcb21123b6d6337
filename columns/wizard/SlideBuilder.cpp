/*
 * Puts a vote's question and answers on a slide of the running presentation program, or picks the
 * slide on show when an existing one is converted. BuildSlide drives the work: it settles the
 * slide, sets the layout, fills the texts made by BodyText, applies formats or sizes, and shrinks
 * what does not fit. The caller's BuiltSlide carries the slide and the measured answers size from
 * one call to the next, so that a refill works on the same slide from the same starting size.
 * Requests to the program are followed by a check of its last error, and the first failure found
 * ends the build.
 */
#include "columns/wizard/SlideBuilder.h"

#include "platform/ppt/PptApplication.h"
#include "platform/ppt/SlideTools.h"

namespace tallix::columns::wizard {

namespace {

constexpr int kSlideView = 1;
constexpr int kNormalView = 9;
constexpr int kBlankLayout = 12;
constexpr int kTextLayout = 2;
constexpr int kTwoColumnLayout = 3;
constexpr qint16 kTextVote = 6;
constexpr qint16 kRateVote = 7;
// More rate items than this are listed in two columns.
constexpr int kOneColumnItems = 11;
// The answers of a chart vote are 374 of every 1024 screen pixels high, taken as points.
constexpr double kBodyHeightShare = 374.0 / 1024.0;
// Fitting stops once the size is below this.
constexpr double kSmallestSize = 5;

const QString kCrLf = QStringLiteral("\r\n");

QString letter(int position)
{
    // Position 0 gives A and 25 gives Z.
    return QString(QChar(u'A' + position));
}

bool twoColumns(const SlideRequest &r)
{
    return r.chartKind == kRateVote && r.enteredAnswerCount > kOneColumnItems;
}

// Rate items from..to, a line each, every line ending in CR LF.
QString rateLines(const QStringList &items, int from, int to)
{
    QString text;
    for (int i = from; i <= to; ++i) {
        const QString item = items.value(i);
        if (!item.isEmpty())
            text += letter(i) + QStringLiteral(". ") + item;
        text += kCrLf;
    }
    return text;
}

// The failure of the request just made, described for a message.
ppt::PptError failure(const ppt::Application &app)
{
    ppt::PptError e = app.lastError();
    if (e && e.description.isEmpty())
        e.description = ppt::describeError(e.code);
    return e;
}

// The left and top factors are shares of the window's size: 0.1 of a width of 720 places the shape
// at 72. A failure returns at once, and the settings made before it stay on the shape.
ppt::PptError applyFormat(const ppt::Application &app, const ppt::Shape &shape,
    const formats::FlashpollFormat &f, double windowWidth, double windowHeight)
{
    const ppt::TextFrame frame = shape.TextFrame();
    const ppt::TextRange text = frame.TextRange();
    text.Font().setSize(f.FontSize);
    if (ppt::PptError e = failure(app))
        return e;
    text.Font().setName(f.FontName);
    if (ppt::PptError e = failure(app))
        return e;
    shape.setLeft(windowWidth * f.LeftFactor);
    if (ppt::PptError e = failure(app))
        return e;
    shape.setTop(windowHeight * f.TopFactor);
    if (ppt::PptError e = failure(app))
        return e;
    frame.setMarginLeft(f.MarginLeft);
    if (ppt::PptError e = failure(app))
        return e;
    frame.setMarginTop(f.MarginTop);
    if (ppt::PptError e = failure(app))
        return e;
    text.ParagraphFormat().setAlignment(f.Alignment);
    return failure(app);
}

// Lowers the size of the whole text a point at a time until it fits the shape's height; gives up
// once the size is below the smallest.
ppt::PptError fitText(const ppt::Application &app, const ppt::Shape &shape)
{
    double size = shape.TextFrame().TextRange().Font().Size();
    if (ppt::PptError e = failure(app))
        return e;
    return ppt::ShrinkTextToFit(shape, size, kSmallestSize, ppt::FitTest::Height);
}

ppt::PptError fillText(const ppt::Application &app, const ppt::Shape &shape, const QString &text)
{
    const ppt::TextRange range = shape.TextFrame().TextRange();
    range.setText(text);
    if (ppt::PptError e = failure(app))
        return e;
    // The lines already carry their own letter or number, so the layout's bullets would mark them
    // twice.
    range.ParagraphFormat().Bullet().setVisible(false);
    return failure(app);
}

// The answers shape as its layout gives it: measured on the slide's first fill with a layout, put
// back on a refill with the same layout (the program may keep an earlier call's sizing).
ppt::PptError restoreBodySize(
    const ppt::Application &app, const ppt::Shape &body, int layout, BuiltSlide &built)
{
    // BuildSlide sets bodyLayout to 0 for an added slide; that matches neither layout used here,
    // so the new shape is measured. A change of layout leads to a new measurement too.
    if (built.bodyLayout == layout && built.bodyWidth > 0) {
        body.setWidth(built.bodyWidth);
        if (ppt::PptError e = failure(app))
            return e;
        body.setHeight(built.bodyHeight);
        return failure(app);
    }
    const double width = body.Width();
    if (ppt::PptError e = failure(app))
        return e;
    const double height = body.Height();
    if (ppt::PptError e = failure(app))
        return e;
    // Stored only after both values were read, so a failed request leaves the earlier measurement
    // whole.
    built.bodyLayout = layout;
    built.bodyWidth = width;
    built.bodyHeight = height;
    return {};
}

}  // namespace

// Rate votes list their items by letter, in one or two columns, using the entered count. Other
// votes form a single column up to lastAnswerIndex, by letter or number.
SlideBody BodyText(const SlideRequest &request)
{
    SlideBody body;
    const QStringList &texts = request.answerTexts;
    if (request.chartKind == kRateVote) {
        // A negative count is treated as none, which leaves the line loop nothing to do.
        const int count = std::max(0, request.enteredAnswerCount);
        if (!twoColumns(request)) {
            body.first = rateLines(texts, 0, count - 1);
            return body;
        }
        // Without a valid split the first column takes the larger half.
        int split = request.rateSplitIndex;
        // The split is the index of the last item in the first column. Twelve items without a
        // valid split give 5, so six and six; thirteen give 6, so seven and six.
        if (split < 0 || split >= count)
            split = count % 2 == 0 ? count / 2 - 1 : (count - 1) / 2;
        body.twoColumns = true;
        body.first = rateLines(texts, 0, split);
        body.second = rateLines(texts, split + 1, count - 1);
        return body;
    }
    QStringList lines;
    for (int i = 0; i <= request.lastAnswerIndex; ++i) {
        const QString answer = texts.value(i);
        // An empty answer keeps its line and uses up its number: "Yes", "", "No" counted from 1
        // reads "1. Yes", a blank line, "3. No".
        if (answer.isEmpty()) {
            lines << QString();
            continue;
        }
        // Letters begin at A whatever startFrom says; only numbers are shifted by it.
        const QString prefix
            = request.keypadDisplay == 1 ? letter(i) : QString::number(i + request.startFrom);
        lines << prefix + QStringLiteral(". ") + answer;
    }
    // No line break follows the last answer, unlike the rate lists, where each line ends in one.
    body.first = lines.join(kCrLf);
    return body;
}

// "11.0" reads as 11 and gives the normal view; "8.0 SR-1" stops at the space, reads as 8 and
// gives the slide view. A text that does not begin with a number counts as 0 and so gives the
// slide view as well.
int ViewTypeAfterBuild(const QString &versionText)
{
    // The numeric value of the text's leading number, as "11.0" or "8.0 SR-1" read.
    const QString t = versionText.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    if (end < t.size() && t.at(end) == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t.at(end).isDigit())
            ++end;
    }
    const double value = t.left(end).toDouble();
    return value >= 9 ? kNormalView : kSlideView;
}

// An index of 0 in built asks for a new slide; any other refills the slide held there, unless the
// request converts or imports. Pass the same BuiltSlide again to refill, since it also holds the
// size of the answers shape.
ppt::PptError BuildSlide(const ppt::Application &app, const SlideRequest &request, BuiltSlide &built)
{
    // Forgetting the index makes each imported vote get a slide of its own instead of overwriting
    // the last one.
    if (request.importMode)
        built.index = 0;

    const ppt::DocumentWindow window = app.ActiveWindow();
    const int viewType = window.ViewType();
    if (ppt::PptError e = failure(app))
        return e;
    window.setViewType(kSlideView);
    if (ppt::PptError e = failure(app))
        return e;

    if (request.convertMode || built.index == 0) {
        const ppt::Slide onShow = window.View().Slide();
        const int onShowIndex = onShow.SlideIndex();
        if (ppt::PptError e = failure(app))
            return e;
        // Converting only records the slide on show and puts the view back. It returns before any
        // layout or text is set, so the slide's content stays as it was.
        if (request.convertMode) {
            built.index = onShowIndex;
            built.slide = onShow;
            window.setViewType(viewType);
            return failure(app);
        }
        // The new slide goes right after the one on show: with slide 3 on show it becomes slide 4.
        // The blank layout is passing, as the real one is set below.
        const ppt::Slide added = app.ActivePresentation().Slides().Add(onShowIndex + 1, kBlankLayout);
        if (ppt::PptError e = failure(app))
            return e;
        built.index = onShowIndex + 1;
        built.slide = added;
        // Without this the new slide would be given the answers size measured on an earlier one.
        built.bodyLayout = 0;
    }
    window.setViewType(viewType);
    if (ppt::PptError e = failure(app))
        return e;

    const ppt::Slide &slide = built.slide;
    // BodyText decides by the same test, so the layout with a third shape is chosen exactly when
    // there is a second column text to put in it.
    const bool split = twoColumns(request);
    const int layout = split ? kTwoColumnLayout : kTextLayout;
    slide.setLayout(layout);
    if (ppt::PptError e = failure(app))
        return e;

    const ppt::Shapes shapes = slide.Shapes();
    const ppt::Shape title = shapes.Title();
    title.TextFrame().TextRange().setText(request.question);
    if (ppt::PptError e = failure(app))
        return e;

    const SlideBody body = BodyText(request);
    // Shapes count from 1. The second is taken as the answers, and in the two-column layout the
    // third as their continuation.
    const ppt::Shape answers = shapes.Item(2);
    if (ppt::PptError e = failure(app))
        return e;
    // Comes before the text is filled in and before any resizing below, so that the stored size is
    // the layout's own and not one of this function's results.
    if (ppt::PptError e = restoreBodySize(app, answers, layout, built))
        return e;
    if (ppt::PptError e = fillText(app, answers, body.first))
        return e;
    if (split) {
        const ppt::Shape second = shapes.Item(3);
        if (ppt::PptError e = failure(app))
            return e;
        if (ppt::PptError e = fillText(app, second, body.second))
            return e;
    }

    // The title's format decides for both shapes; the body's is then applied without being asked.
    // Positions are worked out from the presentation's first window.
    if (request.titleFormat.givesFormats()) {
        const ppt::DocumentWindow first = app.ActivePresentation().Windows(1);
        const double width = first.Width();
        if (ppt::PptError e = failure(app))
            return e;
        const double height = first.Height();
        if (ppt::PptError e = failure(app))
            return e;
        if (ppt::PptError e = applyFormat(app, title, request.titleFormat, width, height))
            return e;
        if (ppt::PptError e = applyFormat(app, answers, request.bodyFormat, width, height))
            return e;
    } else if (request.chartKind != kRateVote && request.chartKind != kTextVote) {
        // Layout 1: the answers take the left half, the chart the right.
        if (request.slideLayout == 1) {
            // Half of the stored width, not of the current one, so that repeated refills do not
            // halve it again: 600 gives 300 each time.
            answers.setWidth(built.bodyWidth / 2);
            if (ppt::PptError e = failure(app))
                return e;
        }
        // A screen 768 pixels high gives 280.5 points. Rate and text votes skip this branch and
        // keep the layout's size.
        answers.setHeight(kBodyHeightShare * request.screenHeightPixels);
        if (ppt::PptError e = failure(app))
            return e;
    }

    // Fitting comes last because it depends on the text, font and shape height set above; a later
    // change to any of them could make the text overflow again.
    if (ppt::PptError e = fitText(app, title))
        return e;
    if (ppt::PptError e = fitText(app, answers))
        return e;

    const QString version = app.Version();
    if (ppt::PptError e = failure(app))
        return e;
    // This final view depends on the program's version alone and replaces the user's view that was
    // put back earlier.
    window.setViewType(ViewTypeAfterBuild(version));
    return failure(app);
}

}  // namespace tallix::columns::wizard
