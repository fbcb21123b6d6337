#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/voterun/VoteRun.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace tallix::rirare {

class Rirare;
class blankForm;
class sifter;
class xyVoteRevote;
class BalanceHost;

// The special votes of the workshop: the sifter, the revote of a list item, the vote of new items
// and the balance window's pair votes, each taking its answers through the program's run window.
class SpecialVoteWindows
{
public:
    explicit SpecialVoteWindows(Rirare &program);
    ~SpecialVoteWindows();
    SpecialVoteWindows(const SpecialVoteWindows &) = delete;
    SpecialVoteWindows &operator=(const SpecialVoteWindows &) = delete;

    // What the balance window needs of the program: its pair votes through the run window.
    BalanceHost &balanceHost();
    // The sifter over the item list, modeless; false when one still runs.
    bool openSifter(int currentSelected);
    sifter *sifterWindow() const { return m_sifter.get(); }
    // Revotes the item a graph window's list entry names on the enabled assessments first to last
    // (1-based), stopping after one during which "Quit all votes" was chosen. Returns when done:
    // true when "Quit all votes" was chosen.
    bool revoteListItem(const QString &listEntry, int first, int last);
    // "Vote new items from..." over the window (modal or not); returns once it is gone, the run
    // it started included. From the matrix graph the progress log goes before the run.
    void voteNewItems(bool modal, QWidget *over, int assessment = 0, bool fromMatrixGraph = false);

    // A special vote is under way (they nest).
    bool underWay() const { return m_specialVotes > 0; }
    // The special window a vote's chart is drawn on while its vote runs.
    sifter *chartSifter() const;
    xyVoteRevote *chartRevote() const;

private:
    class SifterWindowHost;
    class RevoteWindowHost;
    class BalanceWindowHost;
    class NewItemsWindowHost;

    // One vote of a special window through the run window: the item (index) on the assessment
    // (0-based), the chart drawn on the special window when wanted.
    void collectSpecialVote(qsizetype item, int assessmentIndex, bool chartWanted);
    blankForm *cover() const;

    Rirare &m_program;
    RirareProcess &m_process;
    VoteData &m_vote;
    Workshop &m_workshop;
    VoteRun &m_run;
    std::unique_ptr<SifterWindowHost> m_sifterHost;
    std::unique_ptr<BalanceWindowHost> m_balanceHost;
    std::unique_ptr<sifter> m_sifter;
    QPointer<sifter> m_chartSifter;
    QPointer<xyVoteRevote> m_chartRevote;
    int m_specialVotes = 0;  // special votes under way (nested)
};

}  // namespace tallix::rirare
