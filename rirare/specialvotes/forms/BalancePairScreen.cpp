/*
 * Lays a question, two items, a counter and a background picture over a window as plain labels.
 * prepare() comes first for a screen, since it sets the picture, question and fonts; showItems()
 * then fills in a pair and showCount() its number. Both prepare() and showItems() end in layOut(),
 * because label heights follow from their texts and fonts. Visibility is switched separately by
 * setVisible().
 */
#include "rirare/specialvotes/forms/BalancePairScreen.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "rirare/store/MtxCodec.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace tallix::rirare {
namespace {

void applyBalanceFont(QLabel *label, const FontSpec &spec, qint16 alignment)
{
    styleVotingLabel(label, spec, true, true);
    label->setAlignment(alignmentOf(alignment));
}

}  // namespace

// The labels are children of the window, which deletes them; this object just points to them and
// must not be used after the window is gone.
BalancePairScreen::BalancePairScreen(RirareProcess &process, QWidget *window)
    : m_process(process)
    , m_window(window)
{
    m_image = new QLabel(window);
    m_image->setObjectName(QStringLiteral("bgndImage"));
    // The picture is stretched to the label's size, without keeping its proportions.
    m_image->setScaledContents(true);
    m_image->hide();
    for (int i = 0; i < 3; ++i) {
        m_pca[size_t(i)] = new QLabel(window);
        m_pca[size_t(i)]->setObjectName(QStringLiteral("lbl_pca%1").arg(i));
        m_pca[size_t(i)]->setWordWrap(true);
        m_pca[size_t(i)]->setTextFormat(Qt::PlainText);
        m_pca[size_t(i)]->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_voteCount = new QLabel(window);
    m_voteCount->setObjectName(QStringLiteral("lbl_votecount"));
    m_voteCount->setAttribute(Qt::WA_TranslucentBackground);
}

void BalancePairScreen::prepare(const AssessmentScreen &screen)
{
    const QImage picture = readPicture(screen.imagePath);
    if (!picture.isNull()) {
        m_image->setPixmap(QPixmap::fromImage(picture));
        // The picture leaves a margin of a twentieth on each side: in a window 1000 wide it starts
        // at 50 and is 900 wide.
        m_image->setGeometry(int(0.05 * m_window->width()), int(0.05 * m_window->height()), int(0.9 * m_window->width()),
            int(0.9 * m_window->height()));
    } else {
        // Clearing also drops the picture of an earlier screen; setVisible() takes the null pixmap
        // as the sign to keep the label hidden.
        m_image->clear();
        m_image->resize(1, 1);
        m_image->hide();
    }
    m_pca[0]->setText(expandLookUps(m_process, screen.balancePrompt));
    applyBalanceFont(m_pca[0], screen.titleFont, screen.titleAlignment);
    applyBalanceFont(m_pca[1], screen.scaleFont, screen.scaleAlignment);
    applyBalanceFont(m_pca[2], screen.scaleFont, screen.scaleAlignment);
    layOut(screen);
}

void BalancePairScreen::layOut(const AssessmentScreen &screen)
{
    // Same order as m_pca: the question, then the first and second item.
    const std::array<ScreenRect, 3> boxes{screen.promptRect, screen.balanceItemRects[0], screen.balanceItemRects[1]};
    for (int i = 0; i < 3; ++i) {
        ScreenRect box = boxes[size_t(i)];
        // A screen never designed: prompt across the top, the items side by side below.
        if (box.width <= 0) {
            const double w = pixelsToTwips(m_window->width(), m_window);
            const double h = pixelsToTwips(m_window->height(), m_window, true);
            // In a window 12000 twips wide the question starts at 1200 and is 9600 wide; the items
            // are 4200 wide and start at 1200 and 6600.
            box = i == 0 ? ScreenRect{float(0.8 * w), 0, float(0.1 * w), float(0.1 * h)}
                         : ScreenRect{float(0.35 * w), 0, float((i == 1 ? 0.1 : 0.55) * w), float(0.4 * h)};
        }
        QLabel *label = m_pca[size_t(i)];
        const int w = std::max(1, twipsToPixels(box.width, m_window));
        // Only the left, top and width of the design count; the height is what the wrapped text
        // needs at that width, so a long text is not cut to its box.
        QRect place(twipsToPixels(box.left, m_window), twipsToPixels(box.top, m_window, true), w,
            std::max(label->heightForWidth(w), 1));
        // Boxes that would stand on one another (a screen whose heights were never designed
        // puts all three at one top): the question first, each item below what comes before.
        for (int j = 0; j < i; ++j) {
            const QRect before = m_pca[size_t(j)]->geometry();
            if (place.intersects(before))
                place.moveTop(before.bottom() + 1 + label->fontMetrics().height() / 2);
        }
        label->setGeometry(place);
        label->raise();
    }
}

void BalancePairScreen::showCount(int pair, float pairCount)
{
    // pair counts from 0, so the first of three pairs reads "1 of 3"; a whole float is written
    // without decimals.
    m_voteCount->setText(QString::number(pair + 1) + QStringLiteral(" of ") + QString::number(pairCount));
    m_voteCount->adjustSize();
    // Needs the width adjustSize() has just set, so the right edge stays 4 pixels from the
    // window's edge as the number grows. The height position is left alone.
    m_voteCount->move(m_window->width() - m_voteCount->width() - 4, m_voteCount->y());
}

void BalancePairScreen::showItems(const BalancePair &pair, const AssessmentScreen &screen)
{
    // An empty label means "not found yet" in the loop below, so the texts of the pair before must
    // go first. A side whose item is missing stays empty.
    m_pca[1]->clear();
    m_pca[2]->clear();
    for (const RiskItem &item : std::as_const(m_process.items)) {
        for (int side = 1; side <= 2; ++side) {
            const float id = side == 1 ? pair.itemA : pair.itemB;
            // A label that already has text is not overwritten, so the first item with the
            // identifier index is the one shown.
            if (item.identifierIndex != int(id) || !m_pca[size_t(side)]->text().isEmpty())
                continue;
            QString text = expandLookUps(m_process, item.text);
            if (m_process.showItemIdentifier)
                text = identifierLetters(item.identifierIndex) + QStringLiteral(": ") + text;
            m_pca[size_t(side)]->setText(text);
        }
        if (!m_pca[1]->text().isEmpty() && !m_pca[2]->text().isEmpty())
            break;
    }
    // The new texts may wrap to other heights, so places and overlaps are worked out again.
    layOut(screen);
}

void BalancePairScreen::setVisible(bool on)
{
    for (QLabel *label : m_pca)
        label->setVisible(on);
    m_voteCount->setVisible(on);
    m_image->setVisible(on && !m_image->pixmap().isNull());
}

}  // namespace tallix::rirare
