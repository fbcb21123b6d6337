#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tallix::testing {

// A private install folder (with links to every built program) and runtime folder for one
// process, published through TALLIX_HOME and TALLIX_RUNTIME_DIR so that started programs
// inherit them. Made once by the test and benchmark mains.
class TestEnv
{
public:
    TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString installFolder() const;  // ends in "/"
    QString runtimeFolder() const;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// The folder of the built programs.
QString programFolder();
// The source tree (for samples).
QString sourceFolder();
// The full path of a built program, e.g. programPath("slidehost").
QString programPath(const QString &name);

}  // namespace tallix::testing
