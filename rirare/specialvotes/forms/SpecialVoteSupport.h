#pragma once

#include "rirare/store/RirareProcess.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tallix {
class NestedWait;
}

namespace tallix::rirare {

// The status file voteTerminated.txt of the install folder, by which the vote run and the answer
// to a result chart hand a vote's end to the special votes: its presence, its first line and a
// wait for it that keeps the windows alive and ends when cancelled or the program quits.
class StatusFileWait
{
public:
    explicit StatusFileWait(QString installFolder);
    ~StatusFileWait();

    bool exists() const;
    // Deleted, again as long as it is there (a few tries).
    void remove() const;
    // The first line as written, quotes included ("" when there is none).
    QString firstLine() const;
    // Processes events until the file exists or cancel() is called; false when cancelled or when
    // the file has not come within the bound of a presenter's wait.
    bool wait();
    void cancel();
    bool cancelled() const { return m_cancelled; }

private:
    QString m_folder;
    NestedWait *m_wait = nullptr;
    bool m_cancelled = false;
};

// The process's vote area, kept to be put back after a special vote changed it.
class SavedVoteArea
{
public:
    explicit SavedVoteArea(RirareProcess &process);
    void restore() const;

private:
    RirareProcess &m_process;
    float m_left, m_top, m_width, m_height;
};

// A cover over the windows behind a window over the show that reach beyond its place (a graph
// spread wider than the show), so that none of them shows beside it: black as the show's sides,
// under the window, taking no focus; until uncovered.
class WindowsBeyond
{
public:
    WindowsBeyond();
    ~WindowsBeyond();
    // Once the window is shown where it stands.
    void cover(QWidget *window, const QList<QWidget *> &behind);
    void uncover();

private:
    std::unique_ptr<QWidget> m_cover;
};

// The background of the special-vote windows: the slide background's picture when the process
// names a background picture that exists, else the process's painted background.
QImage specialVoteBackground(const RirareProcess &process, QSize size, const std::function<QImage()> &coverPicture);

// The presenter's answer to a shown result chart: "revote" for r or R, "Vote finished" for any
// other key or a click; the chart is hidden. Nothing while no chart shows.
void answerResultChart(QLabel *img_chart, QChar key, const std::function<void(const QString &)> &writeVoteStatus);

}  // namespace tallix::rirare
