#pragma once

#include "launchers/SeriesList.h"

#include <QLabel>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tallix::launchers {

// Waits and pauses of the series runner.
namespace series_timing {
inline constexpr int kWordAfterExitMs = 2000;  // the result word of a program that has ended
inline constexpr int kWordLookMs = 20;  // between looks for it
inline constexpr int kDeleteWordMs = 2000;  // deleting the last word before an entry
inline constexpr int kFinishedPauseMs = 150;  // after "Vote finished"
inline constexpr int kStepPauseMs = 100;  // between entries
}  // namespace series_timing

// The "Auto series" window: how many entries are still to come, in the screen's bottom-right
// corner.
class formVotesremaining : public QWidget
{
    Q_OBJECT
public:
    explicit formVotesremaining(QWidget *parent = nullptr);
    QLabel *Label1() const { return m_label1; }
    // Four pixels in from the screen's right and bottom edges, frame included; placed again
    // once a window manager has put its frame around the window.
    void placeInCorner();

protected:
    bool event(QEvent *event) override;

private:
    QRect outerFrame() const;
    void placeFrame();

    QLabel *m_label1;
    // Looks again at the frame while the window stands: a window manager may tell its frame
    // only after the window's last move or resize.
    QTimer *m_frameWatch;
    bool m_inCorner = false;
    QSize m_placedFrame;
};

// chainpoll: runs the votes and reshows of a series list one after another, moving the show to
// each entry's slide and steering by the result word each run leaves in voteTerminated.txt.
class ChainPoll : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Ended,  // the list ran to its end
        Exited,  // the word "exit"
        NoCommandLine,
        NoPresentation,  // no presentation program, or a network path refused
        ListMissing,
        ListRefused,  // not a plain name, or an unreadable count
        Stuck,  // an old result word could not be deleted
    };

    explicit ChainPoll(QString installFolder, QObject *parent = nullptr);
    ~ChainPoll() override;

    // The start routine: the whole series for one command line (the list file's name).
    Outcome Main(const QString &commandLine);
    // Deletes chainpollRunning.txt, chainpollList.txt and currentSlide.txt.
    void ClearSeriesMarkers();

    // What ran, for tests: each start as "program arguments", each slide moved to.
    const QStringList &started() const { return m_started; }
    const QList<int> &slidesShown() const { return m_slides; }
    const QList<int> &remainingShown() const { return m_remaining; }
    int entersSent() const { return m_enters; }
    formVotesremaining *remainingWindow() const { return m_remainingWindow.get(); }

    int wordAfterExitMs = series_timing::kWordAfterExitMs;
    int finishedPauseMs = series_timing::kFinishedPauseMs;
    int stepPauseMs = series_timing::kStepPauseMs;

protected:
    // The outside world, replaced in tests.
    // The presentation's folder ("" without one); false when no presentation program answers.
    virtual bool attachPresentation(QString &folder);
    virtual void gotoSlide(int slide);
    virtual void endSlideShows();
    // A handle to wait on, or nothing when the program could not be started.
    virtual std::optional<qint64> startProgram(const QString &program, const QString &arguments);
    // True once the started program has ended; waits up to waitMs, the windows kept alive.
    virtual bool programEnded(qint64 handle, int waitMs);
    virtual void pressEnter();

    QString m_installFolder;

private:
    void RunSeriesList();
    bool deleteLastWord();
    QString waitForWord(bool voteCase);
    void showRemaining(int remaining, bool voteCase);
    QString installFile(const QString &name) const;

    QString m_listPath;
    SeriesList m_list;
    QStringList m_started;
    QList<int> m_slides;
    QList<int> m_remaining;
    int m_enters = 0;
    bool m_exited = false;
    bool m_stuck = false;
    std::unique_ptr<formVotesremaining> m_remainingWindow;
};

}  // namespace tallix::launchers
