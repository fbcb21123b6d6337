#include "rirare/specialvotes/forms/formHelp.h"

#include "common/forms/PowerPointWindows.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/specialvotes/RunNotices.h"
#include "rirare/specialvotes/forms/CursorRules.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {
using forms::kTwipsPerPixel;
constexpr int kListWidth = 4815;
constexpr int kMargin = 120;
}  // namespace

formHelp::formHelp(bool votesCastOpen, bool trapMouse, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_votesCastOpen(votesCastOpen)
    , m_trapMouse(trapMouse)
    , m_frame1(new QGroupBox(QStringLiteral("Commands"), this))
    , m_label1(new QLabel(m_frame1))
{
    setObjectName(QStringLiteral("formHelp"));
    setWindowTitle(QStringLiteral("tallix - Press Escape to close"));
    move(2805 / kTwipsPerPixel, 2400 / kTwipsPerPixel);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The list wraps at its design width; the window grows with the font in use.
    m_label1->setMinimumWidth(kListWidth / kTwipsPerPixel);
    auto *inFrame = new QVBoxLayout(m_frame1);
    inFrame->addWidget(m_label1);
    auto *layout = new QVBoxLayout(this);
    const int m = kMargin / kTwipsPerPixel;
    layout->setContentsMargins(m, m, m, m);
    layout->addWidget(m_frame1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::StrongFocus);
}

void formHelp::Form_Load()
{
    m_label1->setText(voteKeysText(m_votesCastOpen));
    adjustSize();
    if (centreOverShow)
        centreOverShow(this);
    ConfineCursorToVote(this, m_trapMouse);
}

int formHelp::exec()
{
    setWindowModality(Qt::ApplicationModal);
    Form_Load();
    show();
    activateWindow();
    setFocus();
    // At the bound the help closes as its keys close it, and the vote behind it goes on.
    QPointer<formHelp> self(this);
    NestedWait wait(kPresenterWindowMs);
    connect(this, &formHelp::closed, &wait, &NestedWait::finish);
    connect(this, &QObject::destroyed, &wait, &NestedWait::finish);
    if (isVisible() && !wait.run() && self)
        close();
    return 0;
}

void formHelp::showModal(bool votesCastOpen, bool trapMouse, const std::function<void(QWidget *)> &centreOverShow)
{
    formHelp help(votesCastOpen, trapMouse);
    help.centreOverShow = centreOverShow;
    help.exec();
}

void formHelp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void formHelp::closeEvent(QCloseEvent *event)
{
    ConfineCursorToFirstWindow(this, m_trapMouse);
    event->accept();
    emit closed();
}

}  // namespace tallix::rirare
