#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QProcess;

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

// While it lives, a test run by the superuser acts as an ordinary user ("nobody"), so that
// file and folder modes bind as they do for a presenter; the given files and folders (with
// everything in them) become that user's, and the folders above them can be passed through.
// For anyone else it changes nothing.
class AsPlainUser
{
public:
    explicit AsPlainUser(const QStringList &paths);
    ~AsPlainUser();
    AsPlainUser(const AsPlainUser &) = delete;
    AsPlainUser &operator=(const AsPlainUser &) = delete;

private:
    bool m_switched = false;
};

// The folder of the built programs.
QString programFolder();
// The folder named by TALLIX_TEST_PROGRAMS, if any: programs built another way (with the
// sanitizers) that take the place of the ordinary ones of the same name.
QString overrideProgramFolder();
// The folder of the tests' helper programs (stand-ins and peers), built outside the install
// folder; each test's install folder holds links to them.
QString helperFolder();
// Lets programs started from now on (this process and its children) start the helper name by
// the desk's start rule, which otherwise takes only the suite's own programs.
void allowExtraProgram(const QString &name);
// The source tree (for samples).
QString sourceFolder();

// Writes into folder an offscreen screen of the rectangle (96 dpi) for programs started later:
// the value of QT_QPA_PLATFORM that gives it them, or nothing when it cannot be written.
QString offscreenScreenPlatform(const QString &folder, const QRect &screen);

// Copies a sample presentation (samples/<sample>, with its sub-folders) into folder.
bool copySampleFolder(const QString &sample, const QString &folder);
// The full path of a built program or helper, e.g. programPath("slidehost").
QString programPath(const QString &name);
// Kills every process still running with this test process's install folder (TALLIX_HOME)
// but this one and the desk registry's broker: the programs that the test's own programs
// started (a vote that padhost started, a controller that a vote started again) end with the
// test. Returns how many were killed.
int endProgramsOfThisInstall();
// The running processes of the program (matched without regard to case) that belong to this
// test process's install folder: another test's, or another build's, of the same name are not.
QList<qint64> programsOfThisInstall(const QString &program);

// The process has ended, within timeoutMs. Unlike QProcess::waitForFinished(), which says false
// for a process whose end was already seen while events were pumped (as under load it may be).
bool hasEnded(QProcess &process, int timeoutMs = 30000);

}  // namespace tallix::testing
