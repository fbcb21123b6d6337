#include "rirare/specialvotes/forms/blankForm.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/MatrixTitle.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace tallix::rirare {

namespace {
const QString kSlidePicture = QStringLiteral("tmpbg.bmp");
const QString kPreparedPicture = QStringLiteral("blankformimg.bmp");
constexpr int kGrabTimerMs = 20;
constexpr int kSelfHideMs = 7000;
constexpr int kDeleteMs = 2000;
constexpr int kHiddenMs = 2000;

FileResult saveBitmap(const QImage &picture, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return FileResult::failure(QStringLiteral("Cannot make the bitmap of ") + path);
    return writeWholeBytes(path, bytes);
}

void deleteUntilGone(const QString &path)
{
    waitUntil([&] { return !QFile::exists(path) || (QFile::remove(path) && !QFile::exists(path)); }, kDeleteMs);
}
}  // namespace

blankForm::blankForm(BackgroundCoverHost &host, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_host(host)
    , m_grab(new QTimer(this))
    , m_hideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("blankForm"));
    setWindowTitle(QStringLiteral("blank form"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_grab->setObjectName(QStringLiteral("timer_graphBGgrab"));
    m_grab->setInterval(kGrabTimerMs);
    connect(m_grab, &QTimer::timeout, this, &blankForm::timer_graphBGgrab_Timer);
    m_hideTimer->setObjectName(QStringLiteral("Timer1"));
    m_hideTimer->setInterval(kSelfHideMs);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            hide();
    });
    m_hideTimer->start();
}

blankForm::~blankForm() = default;

void blankForm::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void blankForm::clearPicture()
{
    m_tag.clear();
    setPicture(QImage());
}

void blankForm::takePicture(const QImage &picture)
{
    setPicture(picture);
    emit backgroundChanged(m_picture);
}

void blankForm::placeOverShow()
{
    m_placing = true;
    m_host.placeOverShow(this);
    m_placing = false;
}

void blankForm::Form_Load()
{
    placeOverShow();
    DoBackground(true, false);
}

bool blankForm::writtenThisMinute(const QString &path) const
{
    const QDateTime written = QFileInfo(path).lastModified();
    const QDateTime now = QDateTime::currentDateTime();
    const QString hour = QStringLiteral("dd/MM/yy hh");
    return written.toString(hour) == now.toString(hour) && now.time().minute() - written.time().minute() < 1;
}

QImage blankForm::paintedBackground() const
{
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    if (process && process->backgroundGradient)
        paintFormBackground(painter, image.rect(), process->gradientDirection, gradientFrom(*process), gradientTo(*process));
    else
        painter.fillRect(image.rect(), process ? gradientFrom(*process) : QColor(128, 128, 255));
    return image;
}

blankForm::Grab blankForm::grabSlide(const QString &tmpPath)
{
    const qint64 window = slideShow->showWindow();
    slideShow->setTopMost(window, true);
    pumpFor(settleMs);
    if (!slideShow->showRuns()) {
        if (!m_slideShowWarned)
            prompt().msgBox(QStringLiteral("Unable to start slide show to get background, setting to single colour"),
                Msg::OkOnly,
                QString());
        m_slideShowWarned = true;
        deleteUntilGone(tmpPath);
        return Grab::Painted;
    }
    QString error;
    for (int attempt = 0;; ++attempt) {
        const SlideShowAccess::Hide hidden = slideShow->hideShapes(&error);
        if (hidden == SlideShowAccess::Hide::Hidden)
            break;
        if (hidden == SlideShowAccess::Hide::Failed) {
            slideShow->restoreShapes();
            slideShow->setTopMost(window, false);
            m_lastError = error;
            return Grab::Failed;
        }
        if (currentSlide <= 0) {
            slideShow->setTopMost(window, false);
            m_host.closeProgram();
            return Grab::Closed;
        }
        if (attempt >= slideRetries) {
            slideShow->setTopMost(window, false);
            return Grab::Painted;
        }
        slideShow->gotoSlide(currentSlide);
        pumpFor(shapesGoneMs);
    }
    pumpFor(shapesGoneMs);
    hide();
    waitUntil([&] { return !isVisible(); }, kHiddenMs);
    const QImage shot = slideShow->grab(slideShow->showWindow());
    slideShow->restoreShapes();
    slideShow->setTopMost(window, false);
    if (shot.isNull()) {
        prompt().msgBox(QStringLiteral("Error capturing desktop image"), Msg::OkOnly, kMatrixTitle);
        return Grab::Painted;
    }
    takePicture(shot);
    const FileResult saved = saveBitmap(shot, tmpPath);
    if (!saved) {
        m_lastError = saved.error;
        return Grab::Painted;
    }
    process->backgroundPicturePath = tmpPath;
    show();
    QApplication::processEvents();
    return Grab::Taken;
}

bool blankForm::DoBackground(bool startUp, bool overRide)
{
    if (!process)
        return true;
    m_lastError.clear();
    if (!slideShow)
        slideShow = presentationSlideShow();
    const bool hideAgain = !isVisible() && !startUp;
    const QString tmpPath = findFileNoCase(installFolder, kSlidePicture);
    bool painted = false;
    bool failed = false;
    // The slide setting names tmpbg.bmp of the install folder; a process set up with another
    // install folder means the same.
    const bool slideSetting = !wizardMode
        && fileNameOf(QDir::fromNativeSeparators(process->backgroundPicturePath)).compare(kSlidePicture, Qt::CaseInsensitive)
            == 0;
    if (slideSetting)
        process->backgroundPicturePath = tmpPath;
    const bool slideWanted = overRide || slideSetting;
    if (slideWanted && !(fileExists(tmpPath) && !overRide && writtenThisMinute(tmpPath))) {
        if (!slideShow->showRuns()) {
            if (displayMode) {
                m_host.closeProgram();
                return true;
            }
            currentSlide = slideShow->selectedSlide();
            slideShow->startShow(currentSlide);
            waitUntil([&] { return slideShow->showRuns(); }, showStartMs);
        }
        switch (grabSlide(tmpPath)) {
        case Grab::Closed:
            return true;
        case Grab::Failed:
            failed = true;
            painted = true;
            break;
        case Grab::Painted:
            painted = true;
            break;
        case Grab::Taken:
            break;
        }
    }

    const QString file = backgroundPictureFile(*process);
    if (!painted && !file.isEmpty() && fileExists(file)) {
        if (m_tag != file || QFileInfo(m_tag) == QFileInfo(tmpPath)) {
            // The picture stretched to the window, read only as a picture from a regular file.
            const QImage picture = processBackground(*process, size().expandedTo(QSize(1, 1)));
            takePicture(picture);
            m_tag = file;
            // The open result windows take the new background.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                const QString name = w->objectName();
                const bool result = name.compare(QLatin1String("xyVoteGraph"), Qt::CaseInsensitive) == 0
                    || name.compare(QLatin1String("xyVoteDistributionGraph"), Qt::CaseInsensitive) == 0
                    || name.compare(QLatin1String("xyVoteRuntime"), Qt::CaseInsensitive) == 0
                    || name.compare(QLatin1String("xyVoteAverageGraph"), Qt::CaseInsensitive) == 0;
                if (result && w->metaObject()->indexOfMethod("setBackgroundPicture(QImage)") >= 0)
                    QMetaObject::invokeMethod(w, "setBackgroundPicture", Q_ARG(QImage, m_picture));
            }
            deleteUntilGone(findFileNoCase(installFolder, kPreparedPicture));
        }
    } else {
        takePicture(paintedBackground());
    }
    show();
    if (!startUp)
        timer_graphBGgrab_Timer();
    if (hideAgain)
        hide();
    return !failed;
}

void blankForm::SetWindowPosition(bool topMost)
{
    placeOverShow();
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (topMost) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        show();
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        hide();
    }
    QApplication::processEvents();
}

void blankForm::timer_graphBGgrab_Timer()
{
    if (m_picture.isNull()) {
        QImage picture = m_host.grabBackground();
        if (picture.isNull())
            picture = process ? paintedBackground() : grab().toImage();
        setPicture(picture);
    }
    if (m_picture.isNull())
        return;
    m_grab->stop();
    const QString file = pictureFile.isEmpty() ? findFileNoCase(installFolder, kPreparedPicture) : pictureFile;
    if (!pictureFile.isEmpty() || !installFolder.isEmpty()) {
        const FileResult saved = saveBitmap(m_picture, file);
        if (!saved)
            m_lastError = saved.error;
    }
}

void blankForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), process ? gradientFrom(*process) : QColor(128, 128, 255));
    else
        p.drawImage(rect(), m_picture);
}

void blankForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_H)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void blankForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resized from outside: back over the show.
    if (!m_placing)
        placeOverShow();
}

bool blankForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_hideTimer->start();
    return QWidget::event(event);
}

}  // namespace tallix::rirare
