/*
 * Paints the slide background window and lays out the small notice strip. The background fills
 * itself with a plain colour until it has a picture, which comes either from setPicture or from
 * its grab timer. The strip is one centred label whose text also decides whether the window goes
 * away.
 */
#include "rirare/voterun/forms/RirareForms.h"

#include "common/Prompt.h"
#include "rirare/results/BalancePairs.h"
#include "rirare/results/Statistics.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/RirareProcess.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

blankForm::blankForm(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_grab(new QTimer(this))
{
    setObjectName(QStringLiteral("blankForm"));
    setWindowTitle(QStringLiteral("Rirare background"));
    m_grab->setObjectName(QStringLiteral("timer_graphBGgrab"));
    m_grab->setInterval(50);
    connect(m_grab, &QTimer::timeout, this, &blankForm::timer_graphBGgrab_Timer);
}

void blankForm::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void blankForm::timer_graphBGgrab_Timer()
{
    // A picture already set is kept; the hook is asked only while there is none. If it returns a
    // null image the timer goes on and asks again 50 ms later.
    if (m_picture.isNull() && grabBackground)
        setPicture(grabBackground());
    if (m_picture.isNull())
        return;
    m_grab->stop();
    if (!pictureFile.isEmpty())
        m_picture.save(pictureFile, "BMP");
}

void blankForm::paintEvent(QPaintEvent *)
{
    // The picture is stretched to the whole window without keeping its proportions.
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), QColor(128, 128, 255));
    else
        p.drawImage(rect(), m_picture);
}

infoForm::infoForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("infoForm"));
    setWindowTitle(QStringLiteral("tallix matrix"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

void infoForm::setCaption(const QString &text)
{
    // An empty text hides the strip; other text only resizes it, so the caller has to show it.
    m_label->setText(text);
    if (text.isEmpty())
        hide();
    else
        adjustSize();
}

}  // namespace tallix::rirare
