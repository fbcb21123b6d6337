#pragma once

#include "rirare/specialvotes/StatusFileWait.h"
#include "rirare/store/RirareProcess.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace tallix::rirare {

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

// What each special-vote window (the sifter, the item revote, the balance window) needs of the
// program around it; each window's own host adds the rest. The program implements them, tests
// fake them.
class SpecialVoteHost
{
public:
    virtual ~SpecialVoteHost() = default;
    // Ending in "/": holds the status file voteTerminated.txt.
    virtual QString installFolder() const = 0;
    // The status word into the status file (the presenter's answer to a chart).
    virtual void writeVoteStatus(const QString &word) = 0;
    // The slide background window's picture (null without that window).
    virtual QImage coverPicture() = 0;
};

// The background of the special-vote windows: the slide background's picture when the process
// names a background picture that exists, else the process's painted background.
QImage specialVoteBackground(const RirareProcess &process, QSize size, SpecialVoteHost &host);

// A button of a special window's row, sized to its caption and no default button.
QPushButton *rowButton(QWidget *parent, const QString &caption, const QString &name);

// The presenter's answer to a shown result chart: "revote" for r or R, "Vote finished" for any
// other key or a click; the chart is hidden. Nothing while no chart shows.
void answerResultChart(QLabel *img_chart, QChar key, SpecialVoteHost &host);

}  // namespace tallix::rirare
