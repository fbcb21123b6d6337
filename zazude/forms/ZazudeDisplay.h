#pragma once

#include "charts/HistoricSeries.h"
#include "charts/PresentationColours.h"
#include "zazude/forms/FormTChartDisplay.h"

#include <QRect>
#include <QString>

#include <functional>

namespace tallix::zazude {

class Zazude;
class FormTChartDisplay;

// The run lister that fits a vote's kind.
enum class RunKind { Sequence, Chart, Rating, Text };

// What the display reads a reshow from: the reshow definition, the vote definitions, the runs of
// votes.rec and the presentation. The program's own sources come from DefaultDisplaySources;
// tests give their own.
struct DisplaySources
{
    // Fills the reshow state from a definition file; the number of votes (0 for none).
    std::function<int(const QString &path)> readZazudeFile;
    // Loads vote definition `file` into the state's vote; without keepPosition slot index takes
    // the vote's own chart box. Not found when the file is missing; damaged when the read
    // stopped at a value that does not fit (its message shown).
    struct VoteInfoRead
    {
        VoteInfoRead(bool found = false, bool damaged = false)
            : found(found)
            , damaged(damaged)
        { }
        bool found;
        bool damaged;
    };
    std::function<VoteInfoRead(const QString &file, int index, bool keepPosition)> loadVoteInfo;
    // Lists the vote's runs; with ask and at least one run the presenter chooses, else the
    // newest is taken. Sets the state's run number.
    std::function<void(RunKind kind, const QString &file, bool ask)> listVoteRuns;
    // The loaders of the chosen run; each true when found.
    std::function<bool(const QString &file, const QString &resultsFile)> loadDisplayResults;
    std::function<bool(const QString &file, int item, int run)> loadVoteResults;
    std::function<bool(const QString &file)> loadAllVoteResults;
    std::function<bool(const QString &file, int subVote)> loadSubvoteResults;
    std::function<void()> includeAllKeypads;
    std::function<void(const QString &filter)> applyGroupFilter;
    // The run of a historic source (by vote, results file, date and time).
    charts::RunLoader historicLoader;
    // The presentation's colour scheme and slide font (may be null: the defaults stay).
    std::function<std::unique_ptr<charts::PresentationSource>()> presentation;
    // The slide-show window's rectangle on the screen (empty without a show).
    std::function<QRect()> showRect;
    // history.txt: show the chooser.
    std::function<bool()> readHistoryFlag;
    // The end of the reshow (the windows' too) and the slide-show watch of the windows.
    ReshowEnd end;
    ShowProbe showProbe;
    // Pause between the steps of growing bars (milliseconds; below 0 the charts' own).
    int animationInterval = -1;
};

// The sources of the running program.
DisplaySources DefaultDisplaySources(Zazude &zazude);

// The Boolean of history.txt in the install folder; true when the file is missing or holds no
// Boolean.
bool ReadHistoryFlag(const QString &addinFolder);

// Takes the picture of the whole slide-show window into the state; without a show the picture
// stays as it was.
void GrabSlideShow(Zazude &zazude);

// The display: each vote of the reshow (a definition, or the one vote of the command line) as a
// chart window over the running show. Returns once the windows are up, after a refusal shown in
// a window, or after the reshow was ended.
void RunZazudeDisplayFrom(Zazude &zazude, const DisplaySources &sources);

// The texts of the one-chart refusal and of a missing run.
QString OneChartRefusal(const QString &what);
QString VotesNotFoundText(const QString &file);

}  // namespace tallix::zazude
