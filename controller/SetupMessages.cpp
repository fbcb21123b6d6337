/*
 * Shows set-up messages either as a balloon of the host or as small windows over the presentation
 * program. show() chooses the way, lets layOut() size a new box to its text, and then places it.
 * Boxes delete themselves when closed, and the guarded pointers in m_boxes turn null with them,
 * which tells show() and the destructor what is still open. Distances are reckoned in twips and
 * turned into pixels by px() at the last step.
 */
#include "controller/SetupMessages.h"

#include "controller/ControllerHost.h"
#include "platform/desk/Desk.h"

#include <QCoreApplication>
#include <QFont>

#include <algorithm>

namespace tallix::controller {

namespace {

constexpr int kTw = SetupMessages::kTwipsPerPixel;

// Division drops the remainder. Sizes read from widgets are multiplied by kTw first and so come
// back unchanged.
int px(int twips)
{
    return twips / kTw;
}

}  // namespace

frm_MsgBox::frm_MsgBox(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frm_MsgBox"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lbl_Message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmd_OK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("C&ancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    // Both buttons just close the box, which also deletes it; which one was pressed is not
    // reported.
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void frm_MsgBox::layOut(const QString &caption, const QString &text, bool showCancel)
{
    setWindowTitle(caption);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_message->setText(shown);
    // Has to follow setText(), since the sizes read next are those of the fitted label.
    m_message->adjustSize();
    const int labelW = m_message->width() * kTw;
    const int labelH = m_message->height() * kTw;
    const int okW = m_ok->sizeHint().width() * kTw;
    const int okH = m_ok->sizeHint().height() * kTw;
    const int cancelW = m_cancel->sizeHint().width() * kTw;
    const int width = std::max(labelW + 600, 5000);
    // The sum holds 200 above the label, 300 between label and button and 500 below. A label of
    // 1500 and a button of 400 give 2900: the label ends at 1700 and the button starts at 2000.
    const int height = std::max(labelH + 1000 + okH, 2000);
    setFixedSize(px(width), px(height));
    m_message->move(px((width - labelW) / 2), px(200));
    const int okTop = height - okH - 500;
    m_ok->resize(px(okW), px(okH));
    m_cancel->resize(px(cancelW), px(okH));
    m_cancel->setVisible(showCancel);
    if (showCancel) {
        // Centres both buttons as one block with a gap of 200. In a width of 5000 with buttons of
        // 1200 each, OK starts at 1200 and Cancel at 2600.
        const int okLeft = (width - okW - cancelW - 200) / 2;
        m_ok->move(px(okLeft), px(okTop));
        m_cancel->move(px(okLeft + okW + 200), px(okTop));
    } else {
        m_ok->move(px((width - okW) / 2), px(okTop));
    }
}

SetupMessages::SetupMessages(ControllerHost &host)
    : m_host(host)
{ }

SetupMessages::~SetupMessages()
{
    // Boxes closed earlier are null here, and deleting null does nothing.
    for (const QPointer<frm_MsgBox> &box : std::as_const(m_boxes))
        delete box.data();
}

void SetupMessages::show(const QString &text, const QString &caption, bool showCancel)
{
    // The balloon carries only the text; caption and showCancel matter for the box alone.
    if (!m_host.keypadSetup() && m_host.balloonTipsSupported()) {
        // The balloon is shown at the still icon.
        m_host.setVoteAnimation(false);
        m_host.showSetupBalloon(text);
        return;
    }
    bool anyOpen = false;
    for (const QPointer<frm_MsgBox> &box : std::as_const(m_boxes))
        anyOpen = anyOpen || !box.isNull();
    // The list starts afresh only when no box is open, so that a new message can still be set off
    // from the one before.
    if (!anyOpen)
        m_boxes.clear();
    auto *box = new frm_MsgBox;
    m_boxes.append(box);
    box->layOut(caption, text, showCancel);
    // Centred over the presentation program's window; without one it is neither moved nor shown.
    if (const std::optional<desk::WindowInfo> ppt = desk::findWindowLike(QStringLiteral("*PowerPoint*"))) {
        if (ppt->minimized)
            desk::showWindow(ppt->handle, desk::ShowCommand::Restore);
        const QRect r = ppt->rect;
        box->move(r.center().x() - box->width() / 2, r.center().y() - box->height() / 2);
        box->show();
    }
    QCoreApplication::processEvents();
    const qsizetype n = m_boxes.size() - 1;
    // Steps the new box 500 twips right and down from the previous one, so that both stay visible.
    // If that one is closed, the new box keeps its place.
    if (n > 0 && !m_boxes[n - 1].isNull()) {
        const frm_MsgBox *before = m_boxes[n - 1];
        box->move(before->x() + px(500), before->y() + px(500));
    }
}

}  // namespace tallix::controller
