/*
 * Shows a strip naming the keypads still missing and keeps it placed beside the votes-cast box.
 * Form_Load places the strip, draws the list once and starts the timer; each tick rebuilds the
 * list from the shared VoteData, so nothing has to tell the strip about a new vote. showNotVoted
 * sizes the label first, then the strip, then asks placeOverVotesCast for the position, because
 * each step uses the sizes set by the one before. An empty list ends the strip from inside that
 * same method.
 */
#include "rirare/specialvotes/forms/keypadsNotVoted.h"

#include "common/forms/PowerPointWindows.h"
#include "rirare/specialvotes/NotVotedKeypads.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace tallix::rirare {

namespace {
using forms::kTwipsPerPixel;

// Rounds to the nearest pixel instead of cutting off: at 15 twips to the pixel, 100 twips give
// (100 + 7) / 15 = 7, where plain division gives 6.
constexpr int px(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr int kDesignWidth = 7800;
constexpr int kDesignHeight = 1275;
constexpr int kLabelLeft = 120;
constexpr int kListTop = 360;
constexpr int kRightMargin = 100;
constexpr int kLeastWidth = 1920;
constexpr int kGapToBox = 50;
constexpr int kExtraWidthPx = 16;
constexpr int kExtraHeightPx = 12;
constexpr int kRefreshMs = 1000;

QFont designFont(const QString &family, double points, bool bold = false)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
}  // namespace

keypadsNotVoted::keypadsNotVoted(VoteData &vote, QWidget *votesCast, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_vote(vote)
    , m_votesCast(votesCast)
    , m_label1(new QLabel(this))
    , m_label2(new QLabel(QStringLiteral("Waiting for..."), this))
    , m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("keypadsNotVoted"));
    setWindowTitle(QStringLiteral("Waiting for..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("keypadsNotVoted { background: white; border: 1px solid black; }"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    resize(px(kDesignWidth), px(kDesignHeight));

    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5));
    m_label2->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    m_label2->move(px(kLabelLeft), 0);
    m_label2->adjustSize();

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(designFont(QStringLiteral("Arial"), 14.25));
    m_label1->setStyleSheet(QStringLiteral("color: red; background: transparent; border: 1px solid black;"));
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label1->move(px(kLabelLeft), px(kListTop));

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kRefreshMs);
    connect(m_timer1, &QTimer::timeout, this, &keypadsNotVoted::Timer1_Timer);
}

void keypadsNotVoted::Form_Load()
{
    placeOverVotesCast(true);
    showNotVoted(0);
    if (m_timer1)
        m_timer1->start();
}

void keypadsNotVoted::Timer1_Timer()
{
    showNotVoted(0);
}

void keypadsNotVoted::showNotVoted(qint16 regularOrSeries)
{
    Q_UNUSED(regularOrSeries);
    const NotVotedKeypads list = listNotVotedKeypads(m_vote);
    if (list.count == 0) {
        m_timer1->stop();
        if (m_vote.closeWhenAllVoted == 1)
            m_vote.voteFinished = 1;
        // WA_DeleteOnClose deletes the strip once control is back in the event loop, so the code
        // after this must not go on laying it out.
        close();
        return;
    }
    m_label1->setText(list.text);
    QFont own = font();
    own.setFamily(m_label1->font().family());
    own.setPointSizeF(m_label1->font().pointSizeF());
    own.setBold(m_label1->font().bold());
    setFont(own);

    // The label's border and its margin take a pixel each side.
    const int frame = 2 * (m_label1->frameWidth() + 1);
    int labelWidth = QFontMetrics(m_label1->font()).horizontalAdvance(list.text) + frame;
    // The limit is the strip's present width, which the resize below changes for the next refresh.
    // At 15 twips to the pixel the first limit is 520 - 7 = 513; a short list then shrinks the
    // strip to 128, and the next limit is 121.
    labelWidth = qMin(labelWidth, width() - px(kRightMargin));
    // Leaves at least one pixel for the text inside the frame, however narrow the strip is.
    labelWidth = qMax(labelWidth, frame + 1);
    m_label1->setFixedWidth(labelWidth);
    m_label1->setFixedHeight(m_label1->heightForWidth(labelWidth) > 0 ? m_label1->heightForWidth(labelWidth)
                                                                       : m_label1->sizeHint().height());
    m_label2->adjustSize();
    m_label1->move(px(kLabelLeft), qMax(px(kListTop), m_label2->height()));

    const int w = qMax(labelWidth + kExtraWidthPx, px(kLeastWidth));
    const int h = m_label2->height() + m_label1->height() + kExtraHeightPx;
    resize(w, qMax(h, m_label1->y() + m_label1->height() + 2));
    placeOverVotesCast(false);
    update();
}

void keypadsNotVoted::placeOverVotesCast(bool atLoad)
{
    if (!m_votesCast)
        return;
    const QRect box = m_votesCast->frameGeometry();
    // With the box top at 100, a strip 85 high and a gap of 3, above is 12 and the strip goes over
    // the box. With the top at 60 it is -28, so the strip goes below the box.
    const int above = box.top() - height() - px(kGapToBox);
    const int top = above < 0 ? box.top() + box.height() + px(kGapToBox) : above;
    // The two formulas can differ by a pixel through integer division: box width 300 and strip
    // width 129 give 85 at load and 86 on a refresh, relative to the box's left edge.
    int left = atLoad ? (box.width() - width()) / 2 + box.left() : box.left() + box.width() / 2 - width() / 2;
    if (left < 0)
        left = box.left();
    move(left, top);
}

}  // namespace tallix::rirare
