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
#include <QTimer>
#include <QWidget>

namespace tallix::rirare {

namespace {

const QString &kStatusFile = kVoteStatusFile;
// The file holds one quoted word; anything much longer is not read.
constexpr qint64 kLongestStatus = 4096;

}  // namespace

StatusFileWait::StatusFileWait(QString installFolder)
    : m_folder(std::move(installFolder))
{ }

StatusFileWait::~StatusFileWait()
{
    cancel();
}

bool StatusFileWait::exists() const
{
    return fileExists(findFileNoCase(m_folder, kStatusFile));
}

void StatusFileWait::remove() const
{
    for (int tries = 0; tries < 3 && exists(); ++tries)
        QFile::remove(findFileNoCase(m_folder, kStatusFile));
}

QString StatusFileWait::firstLine() const
{
    QFile file(findFileNoCase(m_folder, kStatusFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(kLongestStatus);
    return QString::fromUtf8(text.left(text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n'))).remove(QLatin1Char('\r'));
}

bool StatusFileWait::wait()
{
    if (m_cancelled)
        return false;
    if (exists())
        return true;
    // At the bound the special vote ends as when cancelled; its votes are stored already.
    NestedWait wait(kPresenterWindowMs);
    wait.until([this] { return exists(); }, 20);
    m_wait = &wait;
    const QMetaObject::Connection quitting = QObject::connect(qApp, &QCoreApplication::aboutToQuit, &wait, [this] {
        m_cancelled = true;
        if (m_wait)
            m_wait->finish();
    });
    const bool beforeTheBound = wait.run();
    QObject::disconnect(quitting);
    m_wait = nullptr;
    if (!beforeTheBound)
        return false;
    return !m_cancelled;
}

void StatusFileWait::cancel()
{
    m_cancelled = true;
    if (m_wait)
        m_wait->finish();
}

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
    waitUntil([&] { return window->isActiveWindow(); }, 1000);
    m_cover->setGeometry(beyond);
    m_cover->show();
    window->raise();
}

void WindowsBeyond::uncover()
{
    m_cover.reset();
}

QImage specialVoteBackground(const RirareProcess &process, QSize size, const std::function<QImage()> &coverPicture)
{
    const QString picture = backgroundPictureFile(process);
    if (!picture.isEmpty() && fileExists(picture) && coverPicture)
        return coverPicture();
    return processBackground(process, size);
}

void answerResultChart(QLabel *img_chart, QChar key, const std::function<void(const QString &)> &writeVoteStatus)
{
    if (!img_chart || !img_chart->isVisible())
        return;
    ReleaseCursor();
    if (writeVoteStatus)
        writeVoteStatus(key == u'r' || key == u'R' ? result_word::Revote : result_word::VoteFinished);
    img_chart->hide();
}

}  // namespace tallix::rirare
