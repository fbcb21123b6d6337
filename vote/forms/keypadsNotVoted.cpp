/*
 * Keeps a thin white strip next to the votes-cast box up to date with the keypads still to answer.
 * Form_Load places it, draws once and starts a 250 ms timer; ticks inside the refresh interval
 * return early, the others call showNotVoted. That method either rebuilds the text and refits the
 * strip or, once NotVotedCloseReached says so, hides it and marks the vote as ended. Hiding is
 * also how the strip goes away: the next tick finds it hidden and closes it, which deletes it.
 */
#include "vote/forms/keypadsNotVoted.h"

#include "formats/VoteDefinition.h"
#include "platform/system/Wait.h"
#include "vote/NotVotedList.h"
#include "vote/VoteRunState.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace tallix::vote {

namespace {
// Design sizes in twips, shown at 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 10425;
constexpr int kDesignHeight = 615;
constexpr int kCaptionLeft = 120;
constexpr int kListLeft = 1800;
constexpr int kCaptionGap = 90;
constexpr int kLabelTop = 120;
constexpr int kGapToBox = 50;
constexpr int kWidthBeyondList = 2000;
constexpr int kWidthSlack = 200;
constexpr int kTimerMs = 250;

QFont designFont(const QString &family, double points)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}
}  // namespace

keypadsNotVoted::keypadsNotVoted(
    VoteRunState &state, const formats::VoteDefinition &def, QWidget *votesCast, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_state(state)
    , m_def(def)
    , m_votesCast(votesCast)
    , m_label1(new QLabel(QStringLiteral("    "), this))
    , m_label2(new QLabel(QStringLiteral("Waiting for..."), this))
    , m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("keypadsNotVoted"));
    setWindowTitle(QStringLiteral("Keypads not voted"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Together with the NoFocus policy this leaves the keyboard with the window in use when the
    // strip appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    resize(pixels(kDesignWidth), pixels(kDesignHeight));

    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5));
    m_label2->setStyleSheet(QStringLiteral("color: #d00000; background: white;"));
    m_label2->move(pixels(kCaptionLeft), pixels(kLabelTop));
    m_label2->adjustSize();

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(designFont(QStringLiteral("Arial"), 14.25));
    m_label1->setFrameShape(QFrame::Box);
    m_label1->setLineWidth(1);
    m_label1->setWordWrap(false);
    m_label1->setStyleSheet(QStringLiteral("color: black; background: white; padding: 0 3px;"));
    m_label1->move(pixels(kListLeft), pixels(kLabelTop));
    m_label1->adjustSize();

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kTimerMs);
    connect(m_timer1, &QTimer::timeout, this, &keypadsNotVoted::Timer1_Timer);
}

int keypadsNotVoted::pixels(int twips) const
{
    // Rounds to the nearest pixel for sizes from 0 up: 200 twips give (200 + 7) / 15 = 13, and 50
    // give 3.
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

void keypadsNotVoted::Form_Load()
{
    scrollPos = 0;
    placeOverVotesCast();
    showNotVoted(0);
    m_timer1->start();
}

void keypadsNotVoted::placeOverVotesCast()
{
    if (!m_votesCast)
        return;
    const QRect box = m_votesCast->frameGeometry();
    const int left = box.left() + box.width() / 2 - width() / 2;
    int top = box.top() - height() - pixels(kGapToBox);
    if (top < 0)
        top = box.top() + box.height() + pixels(kGapToBox);
    move(left, top);
}

void keypadsNotVoted::Timer1_Timer()
{
    if (!isVisible()) {
        m_timer1->stop();
        close();
        return;
    }
    // Each tick would otherwise wait inside the timer for the rest of the second.
    if (m_lastRefresh.isValid() && m_lastRefresh.elapsed() < m_refreshMs)
        return;
    showNotVoted(0);
}

void keypadsNotVoted::showNotVoted(qint16 regularOrSeries)
{
    Q_UNUSED(regularOrSeries);
    // A call that arrives while an earlier one is still waiting below gives up at once instead of
    // waiting inside it.
    if (m_refreshing)
        return;
    EnsureKeypadLabels(m_state);

    if (m_lastRefresh.isValid() && m_lastRefresh.elapsed() < m_refreshMs) {
        m_refreshing = true;
        QPointer<keypadsNotVoted> self(this);
        const int rest = int(m_refreshMs - m_lastRefresh.elapsed());
        // The strip can be deleted during the wait, so the condition tests self before it touches
        // a member, and the return below leaves m_refreshing alone.
        tallix::waitUntil([&] { return !self || m_lastRefresh.elapsed() >= m_refreshMs; }, rest + 100);
        if (!self)
            return;
        m_refreshing = false;
    }

    if (NotVotedCloseReached(m_state)) {
        hide();
        // Set for each kind of vote; closeVoting is called only outside a sequence vote and only
        // while the votes-cast box still exists.
        m_state.voteEnded = true;
        if (m_def.VoteKind != qint16(VoteKind::Sequence) && m_votesCast && closeVoting)
            closeVoting();
        return;
    }

    const NotVotedText list = BuildNotVotedText(m_state, scrollPos);
    m_label1->setText(list.text);
    if (list.autoSize)
        m_label1->adjustSize();
    else
        m_label1->resize(m_label1->width(), m_label1->sizeHint().height());
    QFont own = font();
    own.setFamily(m_label1->font().family());
    own.setPointSizeF(m_label1->font().pointSizeF());
    own.setBold(m_label1->font().bold());
    setFont(own);

    // The list starts at its design place or, in a wider font, a little after the caption; the
    // strip is as high as the list needs.
    const int listLeft = qMax(pixels(kListLeft), m_label2->geometry().right() + 1 + pixels(kCaptionGap));
    m_label1->move(listLeft, m_label1->y());
    const int wantedHeight = qMax(pixels(kDesignHeight), m_label1->height() + 2 * pixels(kLabelTop));
    // With a label 300 pixels wide and the list pushed from 120 to 130, the width is 300 + 133 +
    // 10 = 443.
    const int wanted = m_label1->width() + pixels(kWidthBeyondList) + listLeft - pixels(kListLeft);
    // Width differences of up to 13 pixels are ignored, so small changes in the text do not move
    // the strip about; a change of height counts at once.
    if (qAbs(width() - wanted) > pixels(kWidthSlack) || height() != wantedHeight) {
        resize(wanted, wantedHeight);
        // Above the box again, or below it when above is off the screen.
        placeOverVotesCast();
    }
    update();
    // Restarted last, so the interval runs from the end of one refresh to the next.
    m_lastRefresh.start();
}

void keypadsNotVoted::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    // drawRect's one-pixel outline reaches one pixel past the given width and height, hence the
    // -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tallix::vote
