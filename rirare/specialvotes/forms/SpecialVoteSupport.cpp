/*
 * Shared helpers of the special-vote windows: keeping the vote area, covering windows that stick
 * out behind the show, choosing a background, making row buttons and passing on the presenter's
 * answer to a chart. What they need of the surrounding program comes through the host or the
 * process given to them. The vote area and the cover are objects with state of their own; the rest
 * are free functions.
 */
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"

#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/CursorRules.h"
#include "common/VoteStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace tallix::rirare {

// The four values are copied at construction, so the object must be made before the vote changes
// them. It holds a reference to the process, which has to outlive it, and puts nothing back until
// restore is called.
SavedVoteArea::SavedVoteArea(RirareProcess &process)
    : m_process(process)
    , m_left(process.chartAreaLeft)
    , m_top(process.chartAreaTop)
    , m_width(process.chartAreaWidth)
    , m_height(process.chartAreaHeight)
{ }

void SavedVoteArea::restore() const
{
    m_process.chartAreaLeft = m_left;
    m_process.chartAreaTop = m_top;
    m_process.chartAreaWidth = m_width;
    m_process.chartAreaHeight = m_height;
}

WindowsBeyond::WindowsBeyond() = default;

WindowsBeyond::~WindowsBeyond()
{
    uncover();
}

void WindowsBeyond::cover(QWidget *window, const QList<QWidget *> &behind)
{
    const QRect place = window->frameGeometry();
    QRect beyond;
    // A window that reaches out on any side adds its whole frame, not just the part outside. With
    // the place 1000 wide from 0 and a graph from 800 to 1400, the cover also spans 800 to 1000,
    // which the window hides once it is raised.
    for (const QWidget *w : behind)
        if (w && w != window && w->isVisible() && !place.contains(w->frameGeometry()))
            beyond |= w->frameGeometry();
    if (beyond.isEmpty())
        return;
    if (!m_cover) {
        // It takes no focus: the window over the show keeps the keys.
        m_cover = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_cover->setObjectName(QStringLiteral("coverBeyond"));
        m_cover->setWindowTitle(QStringLiteral("cover"));
        m_cover->setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette palette = m_cover->palette();
        palette.setColor(QPalette::Window, Qt::black);
        m_cover->setPalette(palette);
        m_cover->setAutoFillBackground(true);
    }
    // A window manager puts a window shown without focus under the focused one: the window
    // takes the focus first, so that the cover comes between it and the graphs.
    window->activateWindow();
    // The wait is bounded, so a window that never becomes active still gets its cover.
    waitUntil([&] { return window->isActiveWindow(); }, 1000);
    m_cover->setGeometry(beyond);
    m_cover->show();
    window->raise();
}

void WindowsBeyond::uncover()
{
    // The cover is destroyed, not just hidden; the next cover call builds a new one, and a call
    // without a cover does nothing.
    m_cover.reset();
}

QImage specialVoteBackground(const RirareProcess &process, QSize size, SpecialVoteHost &host)
{
    const QString picture = backgroundPictureFile(process);
    // The host's picture comes as it is, without regard to size; only the painted background is
    // made to the size asked for.
    if (!picture.isEmpty() && fileExists(picture))
        return host.coverPicture();
    return processBackground(process, size);
}

QPushButton *rowButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Inside a dialog, Enter could otherwise press this button.
    button->setAutoDefault(false);
    button->adjustSize();
    return button;
}

void answerResultChart(QLabel *img_chart, QChar key, SpecialVoteHost &host)
{
    // Once the chart is hidden, further keys or clicks end here, so the first answer stands.
    if (!img_chart || !img_chart->isVisible())
        return;
    ReleaseCursor();
    host.writeVoteStatus(key == u'r' || key == u'R' ? result_word::Revote : result_word::VoteFinished);
    img_chart->hide();
}

}  // namespace tallix::rirare
