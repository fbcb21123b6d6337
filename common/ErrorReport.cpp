/*
 * Turns a handled error into a text report, shown on request and then added to a size-capped log.
 * A caller fills the object through StoreErrInfo and StoreAppInfo, in either order since they set
 * separate fields, and then calls Show. The text is built once there, so the message and the log
 * entry agree. A log failure ends as a logged warning.
 */
#include "common/ErrorReport.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>

namespace tallix {

namespace {

Q_LOGGING_CATEGORY(lcError, "tallix.error")

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

void clsError::StoreErrInfo(const ErrInfo &oErrTemp)
{
    // Taken at the handover, so the report carries this time however late Show runs.
    m_moment = QDateTime::currentDateTime();
    m_errNumber = oErrTemp.number;
    m_errDescription = oErrTemp.description;
    m_errHelpFile = oErrTemp.helpFile;
    m_helpContext = oErrTemp.helpContext;
}

void clsError::StoreAppInfo(const QString &ObjectName, const QString &ProcedureName,
    const QString &LineNumber, const QString &ExtraInfo, bool ShowUser)
{
    m_objectName = ObjectName;
    m_procedureName = ProcedureName;
    m_lineNumber = LineNumber;
    m_extraInfo = ExtraInfo;
    m_showUser = ShowUser;
}

QString clsError::programName()
{
    // The application path needs an application object; the fixed name keeps the report and the
    // log path usable without one.
    if (!QCoreApplication::instance())
        return QStringLiteral("tallix");
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString clsError::logPath()
{
    return installFolder() + QStringLiteral("Err - ") + programName() + QStringLiteral(".log");
}

QString clsError::reportText() const
{
    const QLocale locale = QLocale::system();
    QStringList lines;
    lines << QStringLiteral("An error has occurred: ") + QString(50, QLatin1Char(' ')) << QString()
          << QStringLiteral("Date: ") + locale.toString(m_moment, QStringLiteral("dd-MMM-yyyy"))
          << QStringLiteral("Time: ") + m_moment.toString(QStringLiteral("HH:mm:ss")) << QString()
          << QStringLiteral("Number: ") + QString::number(m_errNumber)
          << QStringLiteral("Description: ") + m_errDescription << QString()
          << QStringLiteral("Level: ") + m_objectName << QStringLiteral("Module: ") + m_procedureName
          << QStringLiteral("Line: ") + m_lineNumber << QStringLiteral("App: ") + programName();
    QString text = lines.join(kCrLf);
    if (!m_extraInfo.isEmpty())
        text += kCrLf + kCrLf + QStringLiteral("Extra Info: ") + kCrLf + kCrLf + m_extraInfo;
    return text;
}

void clsError::Show()
{
    const QString report = reportText();
    if (m_showUser)
        prompt().msgBox(report, Msg::Critical, m_objectName);

    const QString path = logPath();
    QString old;
    // A missing log counts as empty, not as a failed read, so the first report creates it.
    if (fileExists(path)) {
        const TextRead read = readWholeFile(path);
        if (!read.ok) {
            // Rewriting a log we cannot read would lose it.
            qCWarning(lcError).noquote() << "error log not written:" << read.error;
            return;
        }
        old = read.text;
    }
    const QString rule(65, QLatin1Char('-'));
    QString text = old + kCrLf + rule + kCrLf + report + kCrLf + rule + kCrLf;
    // Cuts from the end, so old reports push out the new one: with 49,900 characters in old, only
    // the first 100 of the addition stay. The line end added after the cut brings a full log to
    // 50,002, and the next call cuts it back before adding it again.
    text.truncate(kLogLimit);
    const FileResult written = writeWholeFile(path, text + kCrLf);
    if (!written)
        qCWarning(lcError).noquote() << "error log not written:" << written.error;
}

}  // namespace tallix
