/*
 * Turns the stored design of one voting assessment into live widgets on a canvas, and turns the
 * texts and places of those widgets back into the design. showCriteria loads picture, fonts and
 * texts; initPositions then places the elements, some of them relative to others, and ends with
 * visibility and the sample chart. savePositions and setCriteriaStr carry the result the other
 * way. Places are stored in twips while widgets work in pixels, so tw and px sit on the paths
 * between the two. The scale labels form one list, and captions, stored places and outlines are
 * matched to it by index.
 */
#include "rirare/designer/forms/DesignerScreen.h"

#include "common/Prompt.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/ChartDisplay.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/VotesCastPicture.h"
#include "rirare/store/MatrixTitle.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>

namespace tallix::rirare {
namespace {

// Doubles as the mark of a prompt that nobody has entered: applyVoteKind puts it into the label
// and setCriteriaStr compares against it, so both have to use this one constant.
const QString kPromptPlaceholder = QStringLiteral("Enter a prompt here");

// The label starts hidden because applyVoteKind decides by vote type what is seen. With the plain
// text format, a caption that holds markup characters is shown literally instead of being read as
// rich text.
QLabel *designerLabel(QWidget *canvas, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, canvas);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->hide();
    return label;
}

// The designer shows every effect of a style.
void styleLabel(QLabel *label, const FontSpec &spec)
{
    styleVotingLabel(label, spec, true, true);
}

}  // namespace

// Members are initialised in the order of their declaration, and canvas comes before the frames,
// so makeBorder can already use it as parent. The texts lbl_PCAPrompt, lbl_PCAItem(0) and
// lbl_PCAItem(1) stand for "not filled yet": applyVoteKind looks for exactly these strings and
// swaps them for hints.
DesignerScreen::DesignerScreen(Workshop &w, DesignerState &s, QWidget *c, DesignerScreenHost &h, const QString &install)
    : workshop(w)
    , state(s)
    , canvas(c)
    , host(h)
    , installFolder(install)
    , voting(c)
    , lbl_PCAPrompt(designerLabel(c, QStringLiteral("lbl_PCAPrompt"), QStringLiteral("lbl_PCAPrompt")))
    , img_chart(new QLabel(c))
    , Img_VC(new QLabel(c))
    , labelAverageScore(designerLabel(c, QStringLiteral("labelAverageScore"), QString()))
    , shp_RiskBorder(makeBorder(QStringLiteral("shp_RiskBorder")))
    , shp_AssessmentBorder(makeBorder(QStringLiteral("shp_AssessmentBorder")))
    , shp_ChartBorder(makeBorder(QStringLiteral("shp_ChartBorder")))
    , shp_PCAPromptBorder(makeBorder(QStringLiteral("shp_PCAPromptBorder")))
{
    for (int i = 0; i < 2; ++i) {
        lbl_PCAItem[size_t(i)] = designerLabel(c, QStringLiteral("lbl_PCAItem"), QStringLiteral("lbl_PCAItem(%1)").arg(i));
        lbl_PCAItemID[size_t(i)] = designerLabel(c, QStringLiteral("lbl_PCAItemID"), QStringLiteral("Item %1").arg(i + 1));
        shp_PCAItemBorder[size_t(i)] = makeBorder(QStringLiteral("shp_PCAItemBorder"));
    }
    img_chart->setObjectName(QStringLiteral("img_chart"));
    img_chart->setScaledContents(true);
    img_chart->hide();
    Img_VC->setObjectName(QStringLiteral("Img_VC"));
    // The votes-cast box as the vote shows it, at its size.
    Img_VC->setPixmap(votesCastSample());
    // The device-independent size is the pixmap's size divided by its pixel ratio: 400 pixels at a
    // ratio of 2 make a box 200 wide. The raw pixel size would make the box too large on a scaled
    // display.
    Img_VC->setFixedSize(Img_VC->pixmap().deviceIndependentSize().toSize());
    QFont indicator(QStringLiteral("Arial"), 12);
    indicator.setBold(true);
    labelAverageScore->setFont(indicator);
    // Undoes the wrapping that designerLabel sets. placeAverageScore measures this label with
    // adjustSize, so only the line breaks in the text itself may split it.
    labelAverageScore->setWordWrap(false);
    movingElement = voting.lbl_Risk;
    currentLabel = voting.lbl_Risk;
}

// The 1-based number is clamped before it becomes an index: 0 gives screen 0 and 12 gives screen
// 8. Names, scale texts and sample counts are indexed elsewhere without a clamp, so
// currentAssessment itself still has to stay within 1 to 9. Writing through the returned reference
// changes the process directly.
AssessmentScreen &DesignerScreen::design()
{
    return workshop.process.screens[size_t(std::clamp(state.currentAssessment, 1, 9) - 1)];
}

const AssessmentScreen &DesignerScreen::design() const
{
    return workshop.process.screens[size_t(std::clamp(state.currentAssessment, 1, 9) - 1)];
}

// Pass vertical as true for a y or a height: the two axes of a display may differ in resolution,
// and the default converts along the horizontal one.
double DesignerScreen::tw(int pixels, bool vertical) const
{
    return pixelsToTwips(pixels, canvas, vertical);
}

int DesignerScreen::px(double twips, bool vertical) const
{
    return twipsToPixels(twips, canvas, vertical);
}

ScreenRect DesignerScreen::rectOf(const QWidget *w) const
{
    ScreenRect r;
    r.left = float(tw(w->x()));
    r.top = float(tw(w->y(), true));
    r.width = float(tw(w->width()));
    r.height = float(tw(w->height(), true));
    return r;
}

// Keeps the width and takes the height that the wrapped text needs, at least 1. It has to follow
// each change of text or font, or the end of a longer caption is cut off.
void DesignerScreen::growLabel(QLabel *label) const
{
    label->resize(label->width(), std::max(1, label->heightForWidth(label->width())));
}

// The height in r is ignored, since the text decides it at the given width. Text and font
// therefore have to be set before the label is placed.
void DesignerScreen::placeLabel(QLabel *label, const ScreenRect &r) const
{
    const int width = std::max(1, px(r.width));
    label->setGeometry(px(r.left), px(r.top, true), width, std::max(1, label->heightForWidth(width)));
}

// The outline lets mouse events through because fitBorder makes it a little larger than its
// element; otherwise it would catch presses at the right and bottom edges.
QFrame *DesignerScreen::makeBorder(const QString &name)
{
    auto *border = new QFrame(canvas);
    border->setObjectName(name);
    border->setFrameShape(QFrame::Box);
    border->setStyleSheet(QStringLiteral("QFrame { border: 1px solid white; background: transparent; }"));
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->hide();
    return border;
}

// Needs at least one label in the list, as the first one lends its font, colours, alignment and
// place. The new label is in the list on return, so scaleCount has already grown by one, but the
// caller still has to set its text, place and visibility.
QLabel *DesignerScreen::makeScaleLabel()
{
    QLabel *first = voting.lbl_Criteria.first();
    QLabel *label = designerLabel(canvas, QStringLiteral("lbl_Criteria"), QString());
    label->setFont(first->font());
    label->setPalette(first->palette());
    label->setAlignment(first->alignment());
    label->setGeometry(first->geometry());
    voting.lbl_Criteria.append(label);
    host.elementMade(label);
    return label;
}

// Both tracking pointers are QPointers and would turn null at the delete. They are moved to the
// item label beforehand, so code that uses them still has an element to act on. The list must not
// be empty.
void DesignerScreen::dropLastScaleLabel()
{
    QLabel *gone = voting.lbl_Criteria.takeLast();
    // Nothing goes on naming a label that is gone.
    if (currentLabel == gone)
        currentLabel = voting.lbl_Risk;
    if (movingElement == gone)
        movingElement = voting.lbl_Risk;
    delete gone;
    ensureScaleBorders();
}

// Keeps one outline per scale label, so that index i means the same point in both lists.
// initBorderPositions indexes the outlines by label and depends on this.
void DesignerScreen::ensureScaleBorders()
{
    while (shp_CriteriaBorder.size() < voting.lbl_Criteria.size())
        shp_CriteriaBorder.append(makeBorder(QStringLiteral("shp_CriteriaBorder")));
    while (shp_CriteriaBorder.size() > voting.lbl_Criteria.size())
        delete shp_CriteriaBorder.takeLast();
}

QStringList DesignerScreen::scaleCaptions() const
{
    QStringList captions;
    for (const QLabel *label : voting.lbl_Criteria)
        captions.append(label->text());
    return captions;
}

void DesignerScreen::loadBackground()
{
    QLabel *bg = voting.bgndImage;
    const QString stored = design().imagePath;
    const QString path = storedPictureFile(workshop.process, stored);
    const QImage image = stored.isEmpty() ? QImage() : readPicture(path);
    // No stored picture, a missing file and an unreadable one all end here with an empty
    // background. Only a file that exists is worth a message. Its path is noted before the box
    // opens, so the next load of the same path stays silent until another picture has been
    // reported.
    if (image.isNull()) {
        bg->clear();
        bg->resize(1, 1);
        voting.bgndTag.clear();
        if (QFileInfo(path).isFile() && state.reportedPicture != path) {
            state.reportedPicture = path;
            prompt().msgBox(QStringLiteral("The picture ") + QDir::toNativeSeparators(path)
                    + QStringLiteral(" could not be read."),
                Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        }
        return;
    }
    bg->setPixmap(QPixmap::fromImage(image));
    voting.bgndTag = stored;
    placeBackground();
}

// A Scale screen centres the picture at its own size: 800 by 600 on a canvas of 1000 by 700 goes
// to 100, 50, and a width of 1200 starts at -100, cut equally on both sides. The other vote types
// stretch it inside a margin of 5 %, here 50, 35 with a size of 900 by 630.
void DesignerScreen::placeBackground()
{
    QLabel *bg = voting.bgndImage;
    const QSize area = canvas->size();
    if (bg->pixmap().isNull()) {
        bg->setGeometry(0, 0, 1, 1);
    } else if (voteKind() == VoteKind::Scale) {
        bg->setScaledContents(false);
        const QSize size = bg->pixmap().deviceIndependentSize().toSize();
        bg->setGeometry((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
            size.height());
    } else {
        bg->setScaledContents(true);
        bg->setGeometry(qRound(0.05 * area.width()), qRound(0.05 * area.height()), qRound(0.9 * area.width()),
            qRound(0.9 * area.height()));
    }
    bg->show();
    // The background is a sibling of the labels, so it has to go to the bottom of the stack or it
    // would cover them.
    bg->lower();
}

// The flag stays true until the last line, so an early return added in between would leave it set.
// Fonts and texts come before the places because label heights depend on them.
void DesignerScreen::showCriteria()
{
    state.showingCriteria = true;
    RirareProcess &process = workshop.process;
    const int n = state.currentAssessment;
    AssessmentScreen &d = design();

    // A picture moved with the install folder is offered at its new place.
    if (!d.imagePath.isEmpty()) {
        if (!QFileInfo(storedPictureFile(process, d.imagePath)).isFile()) {
            const QString candidate = relocatedPicturePath(d.imagePath, installFolder);
            // Without a file at the new place the path is dropped from the design. If the user
            // answers No, the old path stays stored, no picture is shown, and the question comes
            // again at the next call.
            if (candidate.isEmpty() || !QFileInfo(candidate).isFile()) {
                d.imagePath.clear();
            } else if (prompt().msgBox(QStringLiteral("Could not find ") + d.imagePath
                               + QStringLiteral("\r\nWould you like to use ") + candidate + QStringLiteral(" instead?"),
                           Msg::YesNo | Msg::Question, QStringLiteral("rirare"))
                == MsgResult::Yes) {
                d.imagePath = candidate;
            }
        }
    }
    loadBackground();

    // An item style without a size or without a face takes the item list's font; italic and the
    // lines stay as stored. (The voting window's own build fills it only for a size of 0.)
    if (d.itemFont.size == 0 || d.itemFont.name.isEmpty()) {
        const FontSpec grid = itemListFont(process);
        d.itemFont.name = grid.name;
        d.itemFont.size = grid.size;
        d.itemFont.bold = grid.bold;
        d.itemFont.colour = grid.colour;
    }

    // The voting window's own build gives the item, title and scale their fonts and first places;
    // the designer's fallbacks decide where unset places go.
    const std::array<ScreenRect, 10> optionRects = d.optionRects;
    const qsizetype shown = host.shownItem();
    state.shownItem = shown;
    const QSize area = host.areaTwips();
    LayoutVotingScreen(process, shown, n - 1, voting, area);
    // Puts back the option places as they were before LayoutVotingScreen ran. An unset place thus
    // still reads as unset in initPositions, which then stacks that label under its predecessor.
    d.optionRects = optionRects;
    // Labels from index 1 on are announced at each call, without a check whether the host has met
    // them before; makeScaleLabel announces its labels too.
    for (int i = 1; i < voting.lbl_Criteria.size(); ++i)
        host.elementMade(voting.lbl_Criteria[i]);
    ensureScaleBorders();

    // Texts as stored, so that the write-back keeps look-up names.
    if (voting.lbl_Risk->text().isEmpty())
        voting.lbl_Risk->setText(QStringLiteral("A: A Sample Item"));
    styleLabel(voting.lbl_Risk, d.itemFont);
    growLabel(voting.lbl_Risk);
    voting.lbl_Assessment->setText(process.assessmentNames[size_t(n - 1)]);
    styleLabel(voting.lbl_Assessment, d.titleFont);
    growLabel(voting.lbl_Assessment);
    const QStringList &texts = process.scaleTexts[size_t(n - 1)];
    for (int i = 0; i < voting.lbl_Criteria.size(); ++i) {
        QLabel *label = voting.lbl_Criteria[i];
        label->setText(scaleCaption(i, spareOr(texts, i)));
        styleLabel(label, d.scaleFont);
        growLabel(label);
    }
    if (!d.balancePrompt.isEmpty())
        lbl_PCAPrompt->setText(d.balancePrompt);
    lbl_PCAPrompt->setAlignment(alignmentOf(d.titleAlignment));
    styleLabel(lbl_PCAPrompt, d.titleFont);
    for (size_t i = 0; i < 2; ++i) {
        styleLabel(lbl_PCAItem[i], d.scaleFont);
        lbl_PCAItem[i]->setAlignment(alignmentOf(d.scaleAlignment));
        QPalette palette = lbl_PCAItemID[i]->palette();
        palette.setColor(QPalette::WindowText, colourOf(d.scaleFont.colour));
        lbl_PCAItemID[i]->setPalette(palette);
    }
    // Insert and Remove need a selected point, so the first one is preselected as soon as there
    // are at least two labels.
    if (voting.lbl_Criteria.size() > 1)
        state.selectedScalePoint = 0;
    // The design follows the number of labels actually built, so that pointCount and the label
    // list agree from here on.
    d.pointCount = qint16(voting.lbl_Criteria.size());
    placeBackground();
    applyVoteKind();
    state.showingCriteria = false;
}

// Decides visibility alone and moves nothing. The item markers need Normal View as well as a
// balance vote. For the other vote types the chart is left as it is, because positionGraph knows
// whether there is one to show.
void DesignerScreen::applyVoteKind()
{
    const AssessmentScreen &d = design();
    const bool balance = d.voteKind == VoteKind::Balance;
    const bool normal = host.normalView();
    voting.lbl_Risk->setVisible(!balance);
    voting.lbl_Assessment->setVisible(!balance && d.showTitle);
    for (QLabel *label : std::as_const(voting.lbl_Criteria))
        label->setVisible(!balance && d.showScale);
    lbl_PCAPrompt->setVisible(balance);
    for (size_t i = 0; i < 2; ++i) {
        lbl_PCAItem[i]->setVisible(balance);
        lbl_PCAItemID[i]->setVisible(balance && normal);
    }
    if (balance) {
        if (lbl_PCAPrompt->text() == QLatin1String("lbl_PCAPrompt"))
            lbl_PCAPrompt->setText(kPromptPlaceholder);
        if (lbl_PCAItem[0]->text() == QLatin1String("lbl_PCAItem(0)"))
            lbl_PCAItem[0]->setText(QStringLiteral("The 1st item will appear here"));
        if (lbl_PCAItem[1]->text() == QLatin1String("lbl_PCAItem(1)"))
            lbl_PCAItem[1]->setText(QStringLiteral("The 2nd item will appear here"));
        img_chart->hide();
    }
    labelAverageScore->setVisible(d.voteKind == VoteKind::Scale);
}

// The order matters: the item comes first, an unset title goes below it, and an unset option goes
// below the element before it. Texts and fonts must be in place already, since the heights of the
// labels above set the distance.
void DesignerScreen::initPositions()
{
    AssessmentScreen &d = design();
    const double w = tw(canvas->width());
    const double h = tw(canvas->height(), true);

    placeLabel(voting.lbl_Risk, d.itemRect);

    QLabel *title = voting.lbl_Assessment;
    // Unset means that top and left are both 0 or less, so a title at the left edge with a
    // positive top keeps its place. An unset title takes the item's left and width and goes 150
    // twips below it: an item at top 600 with a height of 300 puts it at 1050.
    if (d.titleRect.top <= 0 && d.titleRect.left <= 0) {
        const ScreenRect item = rectOf(voting.lbl_Risk);
        ScreenRect under = item;
        under.top = item.top + item.height + 150;
        placeLabel(title, under);
    } else {
        placeLabel(title, d.titleRect);
    }
    // The place is read back from the widget, so the design holds the values after rounding to
    // whole pixels. The height is not stored because the text sets it again.
    const ScreenRect t = rectOf(title);
    d.titleRect.top = t.top;
    d.titleRect.left = t.left;
    d.titleRect.width = t.width;

    const QStringList &texts = workshop.process.scaleTexts[size_t(state.currentAssessment - 1)];
    // Adds the labels that the design counts and the canvas lacks, up to the ten that optionRects
    // can hold. The new label is already in the list when its caption is chosen, hence the - 1:
    // with two labels present, the third gets index 2.
    while (voting.lbl_Criteria.size() < std::min<int>(d.pointCount, 10)) {
        QLabel *label = makeScaleLabel();
        label->setText(scaleCaption(int(voting.lbl_Criteria.size()) - 1, spareOr(texts, voting.lbl_Criteria.size() - 1)));
        label->setVisible(d.voteKind != VoteKind::Balance && d.showScale);
    }
    ensureScaleBorders();
    for (int i = 0; i < voting.lbl_Criteria.size() && i < 10; ++i) {
        QLabel *label = voting.lbl_Criteria[i];
        ScreenRect &r = d.optionRects[size_t(i)];
        // An option keeps its place only with top and left above 0 and its corner within the
        // canvas. Otherwise it goes under the label before it, or under the title for the first: a
        // title at 1050 with a height of 300 gives 1500. Going up by index matters, as each label
        // reads the place its predecessor has just received.
        if (r.top > 0 && r.left > 0 && r.top <= h && r.left <= w) {
            placeLabel(label, r);
        } else {
            const ScreenRect before = rectOf(i == 0 ? static_cast<QWidget *>(title) : voting.lbl_Criteria[i - 1]);
            ScreenRect under = before;
            under.top = before.top + before.height + 150;
            placeLabel(label, under);
        }
        const ScreenRect placed = rectOf(label);
        r.top = placed.top;
        r.left = placed.left;
        r.width = placed.width;
    }

    img_chart->setGeometry(px(d.chartRect.left), px(d.chartRect.top, true), std::max(1, px(d.chartRect.width)),
        std::max(1, px(d.chartRect.height, true)));
    // A balance text without a width or a place (a new process's) takes its default place.
    const auto balanceText = [&](QLabel *label, ScreenRect &r, double top) {
        // The default goes into the design through the reference, not just onto the label. On a
        // canvas of 12000 by 9000 twips, left is 1200 and width 9600; the first item lands at
        // 2250, the prompt at 4050 and the second item at 5850.
        if (r.width <= 0 || r.top <= 0) {
            r.left = float(0.1 * w);
            r.width = float(0.8 * w);
            r.top = float(top * h);
        }
        placeLabel(label, r);
    };
    balanceText(lbl_PCAPrompt, d.promptRect, 0.45);
    balanceText(lbl_PCAItem[0], d.balanceItemRects[0], 0.25);
    balanceText(lbl_PCAItem[1], d.balanceItemRects[1], 0.65);
    // The votes-cast box is stored as fractions of the canvas: 0.75 of a width of 12000 twips puts
    // it at 9000. setCriteriaStr makes the fractions again from the place of the box.
    Img_VC->move(px(w * d.voteWindowLeft), px(h * d.voteWindowTop, true));
    host.placeBalanceGrid();
    movingElement = voting.lbl_Risk;
    applyVoteKind();
    if (d.voteKind != VoteKind::Balance)
        positionGraph();
}

// Label heights are left alone, while the chart is stored with its height because no text sets it.
// The place of the votes-cast box is not written here; setCriteriaStr does that. While the window
// starts up nothing is written, so places that are not final cannot replace the stored ones.
void DesignerScreen::savePositions()
{
    if (state.startingUp)
        return;
    AssessmentScreen &d = design();
    const auto text = [this](ScreenRect &r, const QWidget *label) {
        const ScreenRect placed = rectOf(label);
        r.width = placed.width;
        r.left = placed.left;
        r.top = placed.top;
    };
    text(d.itemRect, voting.lbl_Risk);
    text(d.titleRect, voting.lbl_Assessment);
    for (int i = 0; i < voting.lbl_Criteria.size() && i < 10; ++i)
        text(d.optionRects[size_t(i)], voting.lbl_Criteria[i]);
    d.chartRect = rectOf(img_chart);
    text(d.promptRect, lbl_PCAPrompt);
    for (size_t i = 0; i < 2; ++i)
        text(d.balanceItemRects[i], lbl_PCAItem[i]);
}

// isVisible is also false while a parent is hidden, so an outline fitted before the window shows
// stays hidden and has to be fitted again afterwards. stackUnder works between siblings only, and
// the cast is there for its parameter type: it is the border that moves in the stack.
void DesignerScreen::fitBorder(QFrame *border, const QWidget *element)
{
    const bool normal = host.normalView();
    border->setGeometry(element->x(), element->y(), element->width() + px(20), element->height() + px(10, true));
    border->setVisible(normal && element->isVisible());
    border->stackUnder(const_cast<QWidget *>(element));
}

// The family is compared with the object name of the controls; a name not listed here changes
// nothing. For lbl_PCAItem the markers move along, each sitting directly on top of its item: an
// item at y 200 with a marker 18 high puts the marker at 182.
void DesignerScreen::initBorderPositions(bool all, const QString &family)
{
    const auto named = [&](const char *name) { return all || family == QLatin1String(name); };
    if (named("lbl_Risk"))
        fitBorder(shp_RiskBorder, voting.lbl_Risk);
    if (named("lbl_Assessment"))
        fitBorder(shp_AssessmentBorder, voting.lbl_Assessment);
    if (named("lbl_Criteria")) {
        ensureScaleBorders();
        for (int i = 0; i < voting.lbl_Criteria.size(); ++i)
            fitBorder(shp_CriteriaBorder[i], voting.lbl_Criteria[i]);
    }
    if (named("img_chart"))
        fitBorder(shp_ChartBorder, img_chart);
    if (named("lbl_PCAPrompt"))
        fitBorder(shp_PCAPromptBorder, lbl_PCAPrompt);
    if (named("lbl_PCAItem")) {
        const bool normal = host.normalView();
        for (size_t i = 0; i < 2; ++i) {
            fitBorder(shp_PCAItemBorder[i], lbl_PCAItem[i]);
            QLabel *marker = lbl_PCAItemID[i];
            marker->adjustSize();
            marker->move(lbl_PCAItem[i]->x(), lbl_PCAItem[i]->y() - marker->height());
            marker->setVisible(normal && lbl_PCAItem[i]->isVisible());
        }
    }
}

// Draws at the place the picture has on the canvas now, which may differ from the stored one
// during a move. If nothing was drawn, the earlier picture and the last average stay as they were.
void DesignerScreen::positionGraph()
{
    AssessmentScreen &d = design();
    if (d.graphType < 1 || d.voteKind == VoteKind::Balance) {
        img_chart->hide();
        shp_ChartBorder->hide();
        return;
    }
    const int a = state.currentAssessment - 1;
    const int options = std::min<int>(scaleCount(), kTallySlots);
    std::array<int, kTallySlots> &counts = state.sampleCounts[size_t(a)];
    fillPreviewCounts(counts, options, [] { return QRandomGenerator::global()->generateDouble(); });
    // The chart is drawn at the stored place of its picture.
    const ScreenRect kept = d.chartRect;
    // The design carries the live place only for the length of the drawing call and gets its own
    // back right after it. A return added between the two would store a place that nobody saved.
    d.chartRect = rectOf(img_chart);
    OptionChartRequest request;
    request.window = canvas;
    request.img_chart = img_chart;
    request.assessmentIndex = a;
    request.optionsCount = options;
    request.counts = &counts;
    const OptionChartResult result = DrawOptionChart(workshop, request);
    d.chartRect = kept;
    if (result.drawn) {
        state.lastChartAverage = result.tally.voteAverage;
        state.lastChartParticipants = result.tally.participantCount;
        img_chart->show();
        fitBorder(shp_ChartBorder, img_chart);
        // The votes-cast box stays in reach over the chart.
        Img_VC->raise();
    }
}

// initPositions has to come last: it moves the widgets to the places that the two calls before it
// leave in the design, and stacks those that are still unset.
void DesignerScreen::resetLayout()
{
    AssessmentScreen &d = design();
    const int w = int(tw(canvas->width()));
    const int h = int(tw(canvas->height(), true));
    resetScreenLayout(d, w, h, scaleCount());
    LoadAssessmentLayout(workshop.process, state.currentAssessment, float(w), float(h));
    initPositions();
}

// The new label is added at the end whichever point is selected, and the captions are then dealt
// out anew over all labels. The existing labels so keep their places and only their texts move.
// With ten points there is a message and no new label, but chart and frames are still redrawn.
void DesignerScreen::insertPoint()
{
    const int s = keptSelection(state.selectedScalePoint, scaleCount());
    state.selectedScalePoint = s;
    if (s < 0)
        return;
    const int p = scaleCount();
    if (p >= 10) {
        prompt().msgBox(QStringLiteral("A maximum of 10 criteria is allowed"), Msg::OkOnly | Msg::Information,
            kMatrixTitle);
    } else {
        const QStringList captions = insertScalePoint(scaleCaptions(), s);
        // Fetched before makeScaleLabel appends to the list; afterwards last() would be the new
        // label itself.
        QLabel *last = voting.lbl_Criteria.last();
        QLabel *label = makeScaleLabel();
        label->setText(captions.last());
        label->setGeometry(last->x(), last->y(), last->width(), 1);
        growLabel(label);
        // Leaves a gap of half the new label's height, which is why growLabel runs first: a last
        // label at y 300 with a height of 40 puts a new one of the same height at 360.
        label->move(last->x(), last->y() + last->height() + label->height() / 2);
        label->setVisible(last->isVisible());
        for (int i = 0; i < captions.size(); ++i) {
            voting.lbl_Criteria[i]->setText(captions[i]);
            growLabel(voting.lbl_Criteria[i]);
        }
        AssessmentScreen &d = design();
        const ScreenRect placed = rectOf(label);
        // p is the count from before the insertion and so the index of the new label. The limit of
        // ten above keeps it within optionRects.
        d.optionRects[size_t(p)].width = placed.width;
        d.optionRects[size_t(p)].left = placed.left;
        d.optionRects[size_t(p)].top = placed.top;
        d.pointCount = qint16(p + 1);
        initBorderPositions(true);
    }
    positionGraph();
    host.scaleChanged();
}

// Two points are the minimum, so a scale of three can lose one and a scale of two is refused.
// After a No nothing has changed, yet chart and frames are still redrawn.
void DesignerScreen::removePoint()
{
    const int s = keptSelection(state.selectedScalePoint, scaleCount());
    state.selectedScalePoint = s;
    if (s < 0)
        return;
    const int p = scaleCount();
    if (p <= 2) {
        prompt().msgBox(QStringLiteral("Not enough items remain to be able to remove one"),
            Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    if (prompt().msgBox(QStringLiteral("Are you sure you want to remove: ") + voting.lbl_Criteria[s]->text(),
            Msg::YesNo | Msg::Question, kMatrixTitle)
        == MsgResult::Yes) {
        const QStringList captions = removeScalePoint(scaleCaptions(), s);
        // The last label goes whichever point was picked, and the remaining captions are set on
        // the labels that stay. The caption list is taken before this call, while all labels still
        // exist.
        dropLastScaleLabel();
        for (int i = 0; i < captions.size(); ++i) {
            voting.lbl_Criteria[i]->setText(captions[i]);
            growLabel(voting.lbl_Criteria[i]);
        }
        // With the selection cleared, a second removal needs a newly picked point.
        // currentScalePoint is held within the shorter list.
        state.selectedScalePoint = -1;
        state.currentScalePoint = std::min(state.currentScalePoint, scaleCount() - 1);
        design().pointCount = qint16(p - 1);
        setCriteriaStr();
        initBorderPositions(false, QStringLiteral("lbl_Criteria"));
    }
    positionGraph();
    host.scaleChanged();
}

// The wanted size is held within 2 to 10, so 12 becomes 10. Growing needs a selected point, since
// it works through insertPoint; without one only the chart is redrawn. Shrinking drops labels from
// the end together with their captions, and does not ask.
void DesignerScreen::setScaleSize(int points)
{
    const int t = std::clamp(points, 2, 10);
    int p = scaleCount();
    if (p < t && keptSelection(state.selectedScalePoint, p) >= 0) {
        for (; p < t; ++p)
            insertPoint();
    } else if (p > t) {
        while (scaleCount() > t)
            dropLastScaleLabel();
        state.selectedScalePoint = keptSelection(state.selectedScalePoint, t);
        state.currentScalePoint = std::min(state.currentScalePoint, t - 1);
        design().pointCount = qint16(t);
        host.scaleChanged();
    }
    positionGraph();
}

// The assessment's name is taken from the title on a Scale screen and from the prompt otherwise.
// The places of item, title and scale labels are not written here; savePositions does that.
void DesignerScreen::setCriteriaStr()
{
    RirareProcess &process = workshop.process;
    AssessmentScreen &d = design();
    const int n = state.currentAssessment;
    if (d.voteKind == VoteKind::Scale) {
        process.assessmentNames[size_t(n - 1)] = voting.lbl_Assessment->text();
    } else {
        process.assessmentNames[size_t(n - 1)] = lbl_PCAPrompt->text();
        d.balancePrompt = lbl_PCAPrompt->text();
    }
    writeScaleTexts(process, n, scaleCaptions());
    // This counts for a Scale screen, whose branch above has not stored the prompt: a prompt kept
    // there is preserved, while the hint and the field's own name are not taken for a text.
    if (lbl_PCAPrompt->text() != kPromptPlaceholder && lbl_PCAPrompt->text() != QLatin1String("lbl_PCAPrompt"))
        d.balancePrompt = lbl_PCAPrompt->text();
    d.chartRect = rectOf(img_chart);
    const Fractions f = votesCastFractions(tw(Img_VC->x()), tw(Img_VC->y(), true), tw(canvas->width()),
        tw(canvas->height(), true));
    d.voteWindowLeft = f.left;
    d.voteWindowTop = f.top;
    const auto text = [this](ScreenRect &r, const QWidget *label) {
        const ScreenRect placed = rectOf(label);
        r.width = placed.width;
        r.left = placed.left;
        r.top = placed.top;
    };
    text(d.promptRect, lbl_PCAPrompt);
    for (size_t i = 0; i < 2; ++i)
        text(d.balanceItemRects[i], lbl_PCAItem[i]);
}

// Uses the average and the number of participants that positionGraph kept from the last chart
// drawn, so the chart has to be drawn first for the figures to match it. The label gets plain line
// feeds in place of CR LF pairs.
void DesignerScreen::fillAverageScore()
{
    const RirareProcess &process = workshop.process;
    labelAverageScore->setText(
        averageScoreSample(state.lastChartAverage, state.lastChartParticipants, process.useZeroForAbstain)
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QPalette palette = labelAverageScore->palette();
    palette.setColor(QPalette::WindowText, colourOf(process.graphMessageColour));
    labelAverageScore->setPalette(palette);
    placeAverageScore();
}

// adjustSize has to come first, because the corner place is worked out from the label's own size.
// A new text therefore needs a new placing as well.
void DesignerScreen::placeAverageScore()
{
    labelAverageScore->adjustSize();
    const CornerPlace place = averageScorePlace(workshop.process.statsBoxPosition, tw(canvas->width()),
        tw(canvas->height(), true), tw(labelAverageScore->width()), tw(labelAverageScore->height(), true));
    labelAverageScore->move(px(place.left), px(place.top, true));
    labelAverageScore->setAlignment(place.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace tallix::rirare
