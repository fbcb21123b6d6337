/*
 * Looks for a status file in one folder, reads its first line, deletes it and can wait for it to
 * appear. The file is looked up afresh on each call, so nothing about it is cached. While wait()
 * processes events, cancel() or the quitting program can end it through the shared m_cancelled and
 * m_wait.
 */
#include "rirare/specialvotes/StatusFileWait.h"

#include "common/Files.h"
#include "common/VoteStatus.h"
#include "platform/system/Wait.h"
#include "rirare/results/PresenterWait.h"

#include <QCoreApplication>
#include <QFile>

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
    // Gives up after three tries without a report, so a caller that needs the file gone has to ask
    // exists().
    for (int tries = 0; tries < 3 && exists(); ++tries)
        QFile::remove(findFileNoCase(m_folder, kStatusFile));
}

QString StatusFileWait::firstLine() const
{
    QFile file(findFileNoCase(m_folder, kStatusFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(kLongestStatus);
    // Without a line feed the whole text read is the line. Carriage returns are dropped, so a file
    // with Windows line ends gives the same word.
    return QString::fromUtf8(text.left(text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n'))).remove(QLatin1Char('\r'));
}

bool StatusFileWait::wait()
{
    // Cancelling is final for this object: nothing resets the flag, so later waits return false
    // even if the file is there.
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
    // The wait lives on this function's stack, so the pointer must not outlast it; a later
    // cancel() then just sets the flag.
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

}  // namespace tallix::rirare
