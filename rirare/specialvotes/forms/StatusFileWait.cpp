/*
 * Waits for the status file to appear in the install folder, and reads or removes it. The wait
 * runs an event loop of its own, so windows keep working while the file is polled, and it ends
 * when the file is there, on cancel or when the application quits. Cancelling is lasting: every
 * later wait on the same object returns false at once.
 */
#include "rirare/specialvotes/forms/StatusFileWait.h"

#include "common/Files.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace tallix::rirare {

namespace {

const QString kStatusFile = QStringLiteral("voteTerminated.txt");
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
    // Removal is tried up to three times, and the name is looked up again each time.
    for (int tries = 0; tries < 3 && exists(); ++tries)
        QFile::remove(findFileNoCase(m_folder, kStatusFile));
}

QString StatusFileWait::firstLine() const
{
    QFile file(findFileNoCase(m_folder, kStatusFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(kLongestStatus);
    // The line ends at the first newline, or with the text when there is none; quotes stay. The
    // bytes "revote"\r\n give "revote" with its quotes.
    return QString::fromUtf8(text.left(text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n'))).remove(QLatin1Char('\r'));
}

bool StatusFileWait::wait()
{
    if (m_cancelled)
        return false;
    // A file that is already there needs no loop.
    if (exists())
        return true;
    QEventLoop loop;
    m_loop = &loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (exists())
            loop.quit();
    });
    const QMetaObject::Connection quitting
        = QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, [this, &loop] {
              m_cancelled = true;
              loop.quit();
          });
    poll.start();
    loop.exec();
    QObject::disconnect(quitting);
    m_loop = nullptr;
    return !m_cancelled;
}

void StatusFileWait::cancel()
{
    m_cancelled = true;
    // Only a wait in progress has a loop to end; otherwise the flag alone stops the next one.
    if (m_loop)
        m_loop->quit();
}

}  // namespace tallix::rirare
