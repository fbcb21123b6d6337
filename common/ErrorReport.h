#pragma once

#include <QDateTime>
#include <QString>

namespace tallix {

// The error being handled, as an error handler hands it over.
struct ErrInfo
{
    qint32 number = 0;
    QString description;
    QString helpFile;
    qint32 helpContext = 0;
};

// Turns an unexpected error into a report: shows it when asked and appends it to the program's
// error log "Err - <program>.log" in the install folder, which stops growing at 50,000
// characters (the oldest reports are kept). One object per report.
class clsError
{
public:
    // The cancel error of the file dialogs, which handlers do not report.
    static constexpr qint32 kCancelError = 32755;
    static constexpr qsizetype kLogLimit = 50000;

    qint32 ErrNumber() const { return m_errNumber; }
    void setErrNumber(qint32 vData) { m_errNumber = vData; }
    QString ErrDescription() const { return m_errDescription; }
    void setErrDescription(const QString &vData) { m_errDescription = vData; }
    QString ErrHelpFile() const { return m_errHelpFile; }
    void setErrHelpFile(const QString &vData) { m_errHelpFile = vData; }
    qint32 HelpContext() const { return m_helpContext; }
    void setHelpContext(qint32 vData) { m_helpContext = vData; }
    QString ObjectName() const { return m_objectName; }
    void setObjectName(const QString &vData) { m_objectName = vData; }
    QString ProcedureName() const { return m_procedureName; }
    void setProcedureName(const QString &vData) { m_procedureName = vData; }
    QString ExtraInfo() const { return m_extraInfo; }
    void setExtraInfo(const QString &vData) { m_extraInfo = vData; }
    bool ShowUser() const { return m_showUser; }
    void setShowUser(bool vData) { m_showUser = vData; }

    // Records the moment and the number, description and help reference of the error.
    void StoreErrInfo(const ErrInfo &oErrTemp);
    // Records where it happened and whether Show displays it.
    void StoreAppInfo(const QString &ObjectName, const QString &ProcedureName, const QString &LineNumber,
        const QString &ExtraInfo, bool ShowUser);
    // Shows the report (through the prompt) when ShowUser is set, and appends it to the log.
    // A log that cannot be read or written is left as it is; that failure raises nothing.
    void Show();

    QString reportText() const;
    QDateTime moment() const { return m_moment; }
    // The program's file name without extension, and its log in the install folder.
    static QString programName();
    static QString logPath();

private:
    qint32 m_errNumber = 0;
    QString m_errDescription;
    QString m_errHelpFile;
    qint32 m_helpContext = 0;
    QString m_objectName;
    QString m_procedureName;
    QString m_extraInfo;
    bool m_showUser = false;
    QDateTime m_moment;
    QString m_lineNumber;
};

}  // namespace tallix
