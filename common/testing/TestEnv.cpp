/*
 * Makes two temporary folders, links the built programs into the first and publishes both paths in
 * the environment; the folders go when the object does, so it must outlive everything that uses
 * them.
 */
#include "common/testing/TestEnv.h"

#include "TestConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallix::testing {

TestEnv::TestEnv()
    : m_home(QDir::tempPath() + QStringLiteral("/tlxhome-XXXXXX"))
    , m_runtime(QDir::tempPath() + QStringLiteral("/tlxrun-XXXXXX"))
{
    const QDir programs(programFolder());
    for (const QFileInfo &fi : programs.entryInfoList(QDir::Files | QDir::Executable)) {
        QFile::link(fi.absoluteFilePath(), m_home.path() + QLatin1Char('/') + fi.fileName());
    }
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TALLIX_HOME", m_home.path().toLocal8Bit());
    qputenv("TALLIX_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    // A platform already chosen in the environment is kept. Qt reads this when the application
    // object is made, so the TestEnv has to exist before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString TestEnv::installFolder() const
{
    return m_home.path() + QLatin1Char('/');
}

QString TestEnv::runtimeFolder() const
{
    return m_runtime.path();
}

QString programFolder()
{
    return QStringLiteral(TALLIX_PROGRAM_DIR);
}

QString sourceFolder()
{
    return QStringLiteral(TALLIX_SOURCE_DIR);
}

QString programPath(const QString &name)
{
    return programFolder() + QLatin1Char('/') + name;
}

}  // namespace tallix::testing
