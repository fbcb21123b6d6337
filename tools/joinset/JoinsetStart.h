#pragma once

#include "tools/PresentationPlace.h"

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace tallix::desk {
class SingleInstance;
}

namespace tallix::joinset {

// The command line: the word (upper-cased) and the source folder of a merge (upper-cased, as
// the add-in has always passed it).
struct JoinsetCommand
{
    QString word;
    QString startFolder;
};
JoinsetCommand ParseJoinsetCommand(const QString &commandLine);

// An upper-cased folder found again on a file system that tells case apart: each part matched
// without regard to case; relative folders are taken from base.
QString FindFolderNoCase(const QString &folder, const QString &base);

// joinset's start routine: the presentation program must run and no other joinset; the keypad
// controller is started through padlauncher when it is missing; then the word opens the merge
// window ("MERGE") or the manual votes editor ("CREATE").
class JoinsetStart : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Merge,
        Create,
        NoPowerPoint,
        AlreadyRunning,
        LauncherMissing,
        LauncherStuck,  // padlauncher did not finish in time
        NoPresentation,  // CREATE without an active, saved presentation
        NoVotes,
        NoWord,  // empty or unknown word
    };

    explicit JoinsetStart(QString installFolder, QObject *parent = nullptr);
    ~JoinsetStart() override;

    Outcome Main(const QString &commandLine);
    // The window opened; it emits ended() when closed.
    QWidget *window() const { return m_window.get(); }

    int launcherWaitMs = 60000;  // padlauncher shows its window for as long as it works
    int settleMs = 2000;  // after it, for the controller to settle

protected:
    // The outside world, replaced in tests.
    virtual bool windowExists(const QString &pattern);
    virtual bool otherInstanceRuns();
    virtual bool startLauncher();
    virtual tools::PresentationPlace readPlace();
    virtual QList<QStringList> voteActions();

    QString m_installFolder;

private:
    // Nothing when the controller may be taken to run.
    std::optional<Outcome> ensureController();

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<desk::SingleInstance> m_instance;
};

}  // namespace tallix::joinset
