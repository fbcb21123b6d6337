/*
 * Keeps a small framed list over the graph window and mirrors its visibility in the check of a
 * menu entry. New lines go through one pass that measures them, fixes the list's size, places the
 * frame and then shows or hides it. The cross, an empty list and a caller that does not want it
 * shown by itself end in the same hiding step. The menu's switch shows the frame whatever it
 * holds.
 */
#include "rirare/graphwin/forms/OverlapLegend.h"

#include "rirare/graphwin/forms/GraphPanels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallix::rirare {

OverlapLegend::OverlapLegend(QWidget *window, QAction *const &menuCheck)
    : QFrame(window)
    , m_menuCheck(menuCheck)
{
    setObjectName(QStringLiteral("FrameOverlapLegend"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setToolTip(QStringLiteral("Overlap Legend"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The title with the close cross at its right.
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Overlap Legend"), this));
    header->addStretch();
    m_close = closePicture(this, QStringLiteral("Image1"));
    header->addWidget(m_close);
    layout->addLayout(header);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listOverlapLegend"));
    layout->addWidget(m_list);
    connect(m_close, &QToolButton::clicked, this, &OverlapLegend::dismiss);
    hide();
}

void OverlapLegend::setChecked(bool on)
{
    // The member refers to the owner's pointer, so an entry made after the legend is found here;
    // until then the check is skipped.
    if (m_menuCheck)
        m_menuCheck->setChecked(on);
}

void OverlapLegend::dismiss()
{
    hide();
    setChecked(false);
}

void OverlapLegend::setLines(const QStringList &lines, bool autoShow, const QPoint &corner, int maxHeight)
{
    m_list->clear();
    m_list->addItems(lines);
    check(autoShow, corner, maxHeight);
}

void OverlapLegend::check(bool autoShow, const QPoint &corner, int maxHeight)
{
    const bool shown = autoShow && m_list->count() > 0;
    // The sizing below still runs for a hidden legend, because toggle() places the frame but does
    // not measure it.
    if (!shown)
        dismiss();
    const QFontMetrics metrics(m_list->font());
    int textWidth = 0;
    for (int i = 0; i < m_list->count(); ++i)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(m_list->item(i)->text()));
    const int rows = qMax(1, m_list->count());
    const int listWidth = qMax(pixelsOf(2000), textWidth + 10 + 2 * m_list->frameWidth());
    // Three rows of 16 pixels with a frame width of 1 need 3 * 16 + 10 + 2 = 60 pixels; a
    // maxHeight of 50 would cut that to 50 and leave the list to scroll.
    const int listHeight = qMin(
        rows * qMax(metrics.height(), m_list->sizeHintForRow(0)) + 10 + 2 * m_list->frameWidth(), maxHeight);
    m_list->setFixedSize(listWidth, listHeight);
    adjustSize();
    move(corner + QPoint(2, 2));
    if (shown && !isVisible()) {
        show();
        raise();
        setChecked(true);
    }
}

void OverlapLegend::toggle(const QPoint &corner)
{
    const bool shown = !isVisible();
    move(corner + QPoint(2, 2));
    setVisible(shown);
    if (shown)
        raise();
    setChecked(shown);
}

void OverlapLegend::keepBelow(const QRect &panel)
{
    const int legendTop = y();
    // QRect::bottom() is the last row inside, so + 1 is the first row below. For a panel with top
    // 0 and bottom 99, a legend at 26 moves to 106, while one at 0 stays, as the panel does not
    // begin above it.
    if (panel.top() < legendTop && legendTop <= panel.bottom() + 1)
        move(x(), panel.bottom() + 1 + 6);
}

}  // namespace tallix::rirare
