/*
 * Paints the votes-cast panel: a filled, framed box with its caption at the top. The sample builds
 * on the plain picture and adds a white 0 in the counter font, so both share one look.
 */
#include "rirare/specialvotes/forms/VotesCastPicture.h"

#include <QPainter>

namespace tallix::rirare {
namespace {
const QSize kPlainSize(260, 110);
}

QColor votesCastPanelColour()
{
    return QColor(0x20, 0x30, 0x50);
}

QFont votesCastCounterFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(24);
    font.setBold(true);
    return font;
}

QPixmap votesCastPicture()
{
    QPixmap picture(kPlainSize);
    picture.fill(votesCastPanelColour());
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0xc0, 0xd0, 0xe8), 3));
    // The pen is 3 wide and centred on the outline, so the inset keeps it whole: at width 260 the
    // lines run at 1 and 258 and cover 0 to 2 and 257 to 259.
    painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Votes cast"));
    return picture;
}

QPixmap votesCastSample()
{
    QPixmap picture = votesCastPicture();
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(votesCastCounterFont());
    painter.drawText(picture.rect().translated(0, kVotesCastCounterDrop), Qt::AlignCenter, QStringLiteral("0"));
    return picture;
}

}  // namespace tallix::rirare
