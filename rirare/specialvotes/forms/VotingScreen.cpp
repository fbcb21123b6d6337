#include "rirare/specialvotes/forms/VotingScreen.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/ChartDisplay.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace tallix::rirare {
namespace {

// A new screen's title and scale fonts are 16 points.
constexpr double kNewScreenTextSize = 16;

QLabel *votingLabel(QWidget *window, const QString &name)
{
    auto *label = new QLabel(window);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->hide();
    return label;
}

double dotsPerInch(const QWidget *window, bool vertical)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        return 96;
    return vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
}

// Width, left and top from the box; the height follows the wrapped text.
void place(QLabel *label, const ScreenRect &box, const QWidget *window)
{
    const int width = qMax(1, twipsToPixels(box.width, window));
    label->setGeometry(twipsToPixels(box.left, window), twipsToPixels(box.top, window, true), width,
        qMax(1, label->heightForWidth(width)));
}

void grow(QLabel *label)
{
    label->resize(label->width(), qMax(1, label->heightForWidth(label->width())));
}

ScreenRect boxOf(const QLabel *label, const QWidget *window)
{
    ScreenRect r;
    r.left = float(pixelsToTwips(label->x(), window));
    r.top = float(pixelsToTwips(label->y(), window, true));
    r.width = float(pixelsToTwips(label->width(), window));
    r.height = float(pixelsToTwips(label->height(), window, true));
    return r;
}

bool unset(const ScreenRect &box)
{
    return box.top == 0 && box.left == 0 && box.width == 0;
}

}  // namespace

VotingScreen::VotingScreen(QWidget *host)
    : window(host)
    , lbl_Risk(votingLabel(host, QStringLiteral("lbl_Risk")))
    , lbl_Assessment(votingLabel(host, QStringLiteral("lbl_Assessment")))
    , bgndImage(new QLabel(host))
    , txt_AssNum(new QLineEdit(host))
    , txt_RiskNum(new QLineEdit(host))
{
    lbl_Criteria.append(votingLabel(host, QStringLiteral("lbl_Criteria")));
    bgndImage->setObjectName(QStringLiteral("bgndImage"));
    bgndImage->setScaledContents(false);
    bgndImage->resize(1, 1);
    bgndImage->lower();
    txt_AssNum->setObjectName(QStringLiteral("txt_AssNum"));
    txt_RiskNum->setObjectName(QStringLiteral("txt_RiskNum"));
    txt_AssNum->hide();
    txt_RiskNum->hide();
}

Qt::Alignment alignmentOf(qint16 value)
{
    switch (value) {
    case 1:
        return Qt::AlignRight | Qt::AlignTop;
    case 2:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

void styleVotingLabel(QLabel *label, const FontSpec &spec, bool italic, bool lines)
{
    QFont font = label->font();
    if (!spec.name.isEmpty())
        font.setFamily(spec.name);
    // A font without a size (an older or damaged design) shows at the size a new screen's title
    // and scale have, never at whatever the label had before.
    font.setPointSizeF(spec.size > 0 ? spec.size : kNewScreenTextSize);
    font.setBold(spec.bold);
    font.setItalic(italic && spec.italic);
    if (lines) {
        font.setStrikeOut(spec.strikethrough);
        font.setUnderline(spec.underline);
    }
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colourOf(spec.colour));
    label->setPalette(palette);
}

int VotingScreen::assessmentIndex() const
{
    return txt_AssNum->text().toInt();
}

int VotingScreen::itemIndex() const
{
    return txt_RiskNum->text().toInt();
}

int twipsToPixels(double twips, const QWidget *window, bool vertical)
{
    return qRound(twips * dotsPerInch(window, vertical) / 1440.0);
}

double pixelsToTwips(int pixels, const QWidget *window, bool vertical)
{
    return pixels * 1440.0 / dotsPerInch(window, vertical);
}

FontSpec itemListFont(const RirareProcess &process)
{
    FontSpec font = process.listGridFont;
    font.size = (font.size > 0 ? font.size : 8.25) * RirareProcess::zoomFactor(process.textZoom[0]);
    font.colour = process.listGridFixedColour;
    return font;
}

void LayoutVotingScreen(RirareProcess &process, qsizetype itemIndex, int a, VotingScreen &screen, QSize area)
{
    QWidget *window = screen.window;
    const bool known = a >= 0 && a <= 8;
    AssessmentScreen dummy;
    AssessmentScreen &design = a >= 0 && a < 10 ? process.screens[size_t(a)] : dummy;
    const int w = area.width();
    const int h = area.height();

    const RiskItem item = spareOr(process.items, itemIndex);
    QString itemText = expandLookUps(process, item.text);
    if (process.showItemIdentifier && itemIndex >= 0 && itemIndex < process.items.size()) {
        getItemIdentifier(process, itemIndex);
        itemText = process.items[itemIndex].identifierLetter + QStringLiteral(": ") + itemText;
    }
    screen.txt_AssNum->setText(QString::number(a));
    screen.txt_RiskNum->setText(QString::number(itemIndex));

    // The background picture, read only when its path changed.
    const QString picture = design.imagePath;
    const auto clearPicture = [&] {
        screen.bgndImage->clear();
        screen.bgndTag.clear();
        screen.bgndImage->resize(1, 1);
    };
    if (picture.isEmpty()) {
        clearPicture();
    } else if (picture != screen.bgndTag) {
        const QImage image = readPicture(picture);
        ++screen.pictureLoads;
        if (image.isNull()) {
            clearPicture();
        } else {
            screen.bgndImage->setPixmap(QPixmap::fromImage(image));
            screen.bgndImage->resize(image.size());
            screen.bgndTag = picture;
            screen.bgndImage->show();
            const int top = twipsToPixels(h / 2.0, window, true) - screen.bgndImage->height() / 2;
            const int left = twipsToPixels(w / 2.0, window) - screen.bgndImage->width() / 2;
            if (screen.bgndImage->pos() != QPoint(left, top))
                screen.bgndImage->move(left, top);
        }
    }

    // The item.
    screen.lbl_Risk->hide();
    screen.lbl_Risk->setText(itemText);
    if (design.itemFont.size == 0) {
        const FontSpec grid = itemListFont(process);
        design.itemFont.name = grid.name;
        design.itemFont.bold = grid.bold;
        design.itemFont.italic = grid.italic;
        design.itemFont.size = grid.size;
        design.itemFont.colour = grid.colour;
    }
    styleVotingLabel(screen.lbl_Risk, design.itemFont, false);
    screen.lbl_Risk->setAlignment(alignmentOf(design.itemAlignment));
    place(screen.lbl_Risk, design.itemRect, window);
    screen.lbl_Risk->raise();
    screen.lbl_Risk->show();

    // The title, under the item when its design has no place.
    QLabel *title = screen.lbl_Assessment;
    title->setText(known || a == 9 ? expandLookUps(process, process.assessmentNames[size_t(a)]) : QString());
    styleVotingLabel(title, design.titleFont, false);
    place(title, design.titleRect, window);
    if (title->x() == 0 && title->y() == 0) {
        const QRect risk = screen.lbl_Risk->geometry();
        title->setGeometry(risk.x(), risk.bottom() + 1 + twipsToPixels(150, window, true), risk.width(), 1);
        grow(title);
    }
    title->setAlignment(alignmentOf(design.titleAlignment));
    title->setVisible(design.showTitle);
    if (design.showTitle)
        title->raise();

    // The scale: element 0 kept, the rest made again.
    while (screen.lbl_Criteria.size() > 1)
        delete screen.lbl_Criteria.takeLast();
    QLabel *first = screen.lbl_Criteria.first();
    first->hide();
    if (unset(design.optionRects[0])) {
        const ScreenRect t = boxOf(title, window);
        design.optionRects[0].top = t.top + t.height + 150;
        design.optionRects[0].left = t.left;
        design.optionRects[0].width = t.width;
    }
    first->setAlignment(alignmentOf(design.scaleAlignment));
    if (design.scaleFont.name.isEmpty()) {
        design.scaleFont.name = QStringLiteral("Arial");
        design.scaleFont.size = 14;
    }
    styleVotingLabel(first, design.scaleFont, true);

    const int last = criteriaCount(process, a);
    for (int i = 0; i <= last; ++i) {
        QLabel *label = first;
        if (i > 0) {
            label = votingLabel(window, QStringLiteral("lbl_Criteria"));
            label->setFont(first->font());
            label->setPalette(first->palette());
            label->setAlignment(first->alignment());
            screen.lbl_Criteria.append(label);
        }
        if (known)
            label->setText(QString::number(i + 1) + QStringLiteral(". ")
                + expandLookUps(process, spareOr(process.scaleTexts[size_t(a)], i)));
        // Points past the tenth have no box of their own: they stack under the tenth.
        const int boxIndex = qMin(i, 9);
        if (i > 0) {
            const ScreenRect previous = boxOf(screen.lbl_Criteria.at(i - 1), window);
            ScreenRect stacked;
            stacked.top = previous.top + previous.height + 80;
            stacked.left = previous.left;
            stacked.width = previous.width;
            if (i > 9) {
                place(label, stacked, window);
                continue;
            }
            if (unset(design.optionRects[size_t(boxIndex)]))
                design.optionRects[size_t(boxIndex)] = stacked;
        }
        place(label, design.optionRects[size_t(boxIndex)], window);
    }
    for (QLabel *label : std::as_const(screen.lbl_Criteria)) {
        label->setVisible(design.showScale);
        if (design.showScale)
            label->raise();
    }
}

}  // namespace tallix::rirare
