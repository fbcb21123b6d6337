/*
 * Sets up a frameless strip with a bold font and a large tick that starts hidden. The constructor
 * fixes the place, the fonts and a yellow tick; setTickColour can recolour the tick later without
 * touching its font or visibility.
 */
#include "rirare/specialvotes/forms/ColDisplay.h"

#include "common/forms/PowerPointWindows.h"

#include <QLabel>

namespace tallix::rirare {

namespace {
using forms::kTwipsPerPixel;
// The tick mark of the symbol font.
constexpr char16_t kTick = 0x2714;
}  // namespace

ColDisplay::ColDisplay(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_tick(new QLabel(QString(QChar(kTick)), this))
{
    setObjectName(QStringLiteral("ColDisplay"));
    setWindowTitle(QStringLiteral("Voting..."));
    setGeometry(2445 / kTwipsPerPixel, 5790 / kTwipsPerPixel, 6690 / kTwipsPerPixel, 2175 / kTwipsPerPixel);
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    setFont(f);
    QFont tick(QStringLiteral("Arial"), 36);
    tick.setBold(true);
    m_tick->setObjectName(QStringLiteral("theTick"));
    m_tick->setFont(tick);
    m_tick->setAttribute(Qt::WA_TranslucentBackground);
    setTickColour(QColor(255, 255, 0));
    // Sized after the text and the 36 point font are set, so the label's box fits the glyph.
    m_tick->adjustSize();
    m_tick->hide();
}

void ColDisplay::setTickColour(const QColor &colour)
{
    // The new style sheet replaces the old one whole, so the transparent background has to be
    // repeated with the colour.
    m_tick->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

}  // namespace tallix::rirare
