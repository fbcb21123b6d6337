/*
 * Connects the special voting windows to the program through small host objects. A window asks its
 * host for a vote; the host notes which window takes the chart, and collectSpecialVote() sets up
 * the shared run state and runs the vote in the run window. Balance pairs go another way, step by
 * step over a link to that same run window. Votes can start from within a running vote, so the
 * vote context, the revote's vote mode and the stop flag are saved before and put back after.
 */
#include "rirare/voterun/forms/SpecialVoteWindows.h"

#include "common/Prompt.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/newItemsForm.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tallix::rirare {
// Named, not anonymous: the window hosts of SpecialVoteWindows are built on them.
namespace program_hosts {

// Each step of a balance pair's vote goes to the run window of the time (a later run makes a new
// one).
class RunWindowPairLink : public BalanceVoteLink
{
public:
    explicit RunWindowPairLink(Rirare &program)
        : m_program(program)
    { }
    void showCounter(QWidget *over, QPointF at, bool keyboard) override { run().showCounter(over, at, keyboard); }
    void hideCounter() override { run().hideCounter(); }
    void clearKeypadVotes() override { run().clearKeypadVotes(); }
    bool startVote() override { return run().startVote(); }
    void endVote() override { run().endVote(); }
    bool keyboardVoting() override { return run().keyboardVoting(); }
    void checkNotVoted() override { run().checkNotVoted(); }
    bool voteEnded() override { return run().voteEnded(); }
    PairVoteOutcome takeOutcome() override { return run().takeOutcome(); }

private:
    // Looked up again for each step; the reference must not be kept from one step to the next, as
    // the window behind it can change.
    BalanceVoteLink &run() { return m_program.ensureRunWindow().balanceLink(); }

    Rirare &m_program;
};

// What the sifter, the revote and the balance window share: the install folder, the status word
// and the slide background's picture.
template<class Host>
class ProgramSpecialVoteHost : public Host
{
public:
    explicit ProgramSpecialVoteHost(Rirare &program)
        : m_program(program)
    { }
    QString installFolder() const override { return m_program.installFolder(); }
    void writeVoteStatus(const QString &word) override { m_program.writeVoteStatus(word); }
    // Without a background window the picture is a null image, so users of it must accept one.
    QImage coverPicture() override { return m_program.background() ? m_program.background()->Picture() : QImage(); }

protected:
    // An empty rectangle stands for a missing list window.
    QRect listGeometry() const { return m_program.listWindow() ? m_program.listWindow()->geometry() : QRect(); }
    void showCoverWindow(bool on) const
    {
        if (blankForm *cover = m_program.background())
            cover->setVisible(on);
    }

    Rirare &m_program;
};

}  // namespace program_hosts

class SpecialVoteWindows::SifterWindowHost : public program_hosts::ProgramSpecialVoteHost<SifterHost>
{
public:
    explicit SifterWindowHost(SpecialVoteWindows &windows)
        : ProgramSpecialVoteHost(windows.m_program)
        , m_windows(windows)
    { }
    // The chart window and the running flag are set before the vote and cleared after it, so they
    // hold just while the vote runs. This relies on collectSpecialVote() returning when the vote
    // is over.
    void collectVotes(sifter &window, bool chartWanted) override
    {
        m_windows.m_chartSifter = &window;
        m_windows.m_run.sifterRunning = true;
        m_windows.collectSpecialVote(window.pointer(), 9, chartWanted);
        m_windows.m_run.sifterRunning = false;
        m_windows.m_chartSifter = nullptr;
    }
    // "Quit all votes" of the vote options stops the run state's votes.
    bool quitAllRequested() override { return m_windows.m_run.runStopped; }
    void clearQuitAll() override { m_windows.m_run.runStopped = false; }
    QRect listWindowGeometry() override { return listGeometry(); }
    void showCover() override { showCoverWindow(true); }
    void hideCover() override { showCoverWindow(false); }
    void showRiskList() override
    {
        if (xyVote *list = m_program.listWindow())
            list->showRiskList();
    }

private:
    SpecialVoteWindows &m_windows;
};

// Made on the stack by revoteListItem() for one round of revotes, with its own copy of the list
// entry.
class SpecialVoteWindows::RevoteWindowHost : public program_hosts::ProgramSpecialVoteHost<RevoteHost>
{
public:
    RevoteWindowHost(SpecialVoteWindows &windows, QString listEntry)
        : ProgramSpecialVoteHost(windows.m_program)
        , m_windows(windows)
        , m_listEntry(std::move(listEntry))
    { }
    QString mode() const override { return m_program.commandLine().cmdMode; }
    QString selectedListEntry() override { return m_listEntry; }
    QSize areaTwips() override { return m_program.areaTwips(); }
    // The fractions 0, 0, 1, 1 cover the whole show.
    bool placeOverShow(QWidget *window) override { return m_program.PlaceRelativeToSlideShow(window, 0, 0, 1, 1); }
    QList<QWidget *> windowsBehind() override { return Rirare::graphWindows(); }
    // Returns a message naming the wanted file when the template is missing, else what
    // makePerVoteCopy() returns. For 5 options the message ends in "rirare5.mtx".
    QString makeSettingsFile(int optionCount, const QString &path) override
    {
        const QString folder = m_program.installFolder();
        const QString templatePath = VoteSettingsTemplatePath(folder, optionCount);
        // The number is put into the file name alone, before the folder is joined on, so a "%1" in
        // the folder's own name stays untouched.
        if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile())
            return QStringLiteral("Could not find: ") + folder + kRirareFolder + QStringLiteral("rirare%1.mtx").arg(optionCount);
        // A settings file already there is used as it is.
        return makePerVoteCopy(templatePath, folder + kRirareFolder + QStringLiteral("tmp.mtx"), path, false);
    }
    void loadVoteSettings(const QString &path) override
    {
        m_program.ensureRunWindow().loadVoteSettings(path, m_windows.m_process.optionCount);
    }
    void collectVotes(xyVoteRevote &window, bool chartWanted) override
    {
        m_windows.m_chartRevote = &window;
        // The revote runs in vote mode 2. The former mode is kept and put back below, since the
        // balance window sets the same field through setSpecialVoteKind() and may be in the middle
        // of its own votes.
        const qint16 voteMode = std::exchange(m_windows.m_run.voteMode, qint16(2));
        m_windows.collectSpecialVote(window.itemIndex(), window.screen().assessmentIndex(), chartWanted);
        m_windows.m_run.voteMode = voteMode;
        m_windows.m_chartRevote = nullptr;
    }
    void openItemEditor(qsizetype item) override { m_program.openZoomEditor(item); }
    void message(const QString &text) override { prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, kMatrixTitle); }
    bool quitAllRequested() override { return m_windows.m_run.runStopped; }
    void clearQuitAll() override { m_windows.m_run.runStopped = false; }

private:
    SpecialVoteWindows &m_windows;
    QString m_listEntry;
};

// Lives as long as the SpecialVoteWindows object, which lets the callback of showListEditor() hold
// on to it after the call has returned.
class SpecialVoteWindows::BalanceWindowHost : public program_hosts::ProgramSpecialVoteHost<BalanceHost>
{
public:
    explicit BalanceWindowHost(SpecialVoteWindows &windows)
        : ProgramSpecialVoteHost(windows.m_program)
        , m_windows(windows)
        , m_pairLink(windows.m_program)
    { }
    // Without a controller link, as in keyboard-only runs, the command is dropped.
    void sendCommand(const QString &command) override
    {
        if (m_program.link_form())
            m_program.link_form()->SendCommandtoController(command);
    }
    // The window leads the pair vote itself and calls back through the link, so
    // collectSpecialVote() and its run state settings play no part here.
    PairVoteOutcome takePairVote(xyVoteBalance &window) override { return window.votePairThrough(m_pairLink); }
    QRect listWindowGeometry() override { return listGeometry(); }
    void hideCover() override { showCoverWindow(false); }
    std::array<qint16, 9> runPlotPairs() override { return m_windows.m_run.runPlotPairs; }
    void voteNewItems(xyVoteBalance &window) override { m_windows.voteNewItems(true, &window); }
    // "List Editor": the run window's item list in place of the balance window; Return brings
    // the balance window back over the hidden slide background.
    void showListEditor(xyVoteBalance &window) override
    {
        // The balance window can be destroyed while the list editor is open. The guarded pointer
        // is then null, and Return merely hides the slide background.
        const QPointer<xyVoteBalance> back(&window);
        window.hide();
        m_program.ensureRunWindow().showListEditor([this, back] {
            showCoverWindow(false);
            if (back) {
                back->show();
                back->raise();
                back->activateWindow();
                back->setFocus();
            }
        });
    }
    // The kind stays in the run state until it is set again; this call does not restore the former
    // one.
    void setSpecialVoteKind(int kind) override { m_windows.m_run.voteMode = qint16(kind); }

private:
    SpecialVoteWindows &m_windows;
    program_hosts::RunWindowPairLink m_pairLink;  // the pair votes, through the run window
};

// Made on the stack by voteNewItems(), so it is valid only until that call returns.
class SpecialVoteWindows::NewItemsWindowHost : public NewItemsHost
{
public:
    NewItemsWindowHost(SpecialVoteWindows &windows, QString logToDelete)
        : m_windows(windows)
        , m_logToDelete(std::move(logToDelete))
    { }
    void showBackground() override
    {
        if (blankForm *cover = m_windows.cover())
            cover->show();
    }
    void startProcess(const NewItemsStart &start) override
    {
        // The run starts at the chosen item and votes the items from its identifier on.
        m_windows.m_run.firstNewItem = start.fromIdentifier;
        m_windows.m_run.jumpItem = start.fromIdentifier;
        m_windows.m_process.run.jumpPending = true;
        m_windows.m_program.startRun();
    }
    // -2, -2 centres the window and 0, 0 keeps its size.
    void centreOverShow(QWidget *window) override { m_windows.m_program.PlaceRelativeToSlideShow(window, -2, -2, 0, 0); }
    QString logToDelete() override { return m_logToDelete; }

private:
    SpecialVoteWindows &m_windows;
    QString m_logToDelete;
};

// The hosts' constructors read m_program from this object, so it must be set before they are made.
// Members are initialised in the order the header declares them, which therefore has to keep the
// hosts after the references.
SpecialVoteWindows::SpecialVoteWindows(Rirare &program)
    : m_program(program)
    , m_process(program.process())
    , m_vote(program.vote())
    , m_workshop(program.workshop())
    , m_run(program.voteRun())
    , m_sifterHost(std::make_unique<SifterWindowHost>(*this))
    , m_balanceHost(std::make_unique<BalanceWindowHost>(*this))
{ }

// Defined here because the host classes and the sifter are complete types in this file and only
// declared in the header. The sifter is declared after the hosts and so is destroyed before the
// host it refers to.
SpecialVoteWindows::~SpecialVoteWindows() = default;

sifter *SpecialVoteWindows::chartSifter() const
{
    // Null when no sifter vote is running, and also when the window was destroyed during one.
    return m_chartSifter;
}

xyVoteRevote *SpecialVoteWindows::chartRevote() const
{
    return m_chartRevote;
}

blankForm *SpecialVoteWindows::cover() const
{
    return m_program.background();
}

// The reference is good for as long as this object lives.
BalanceHost &SpecialVoteWindows::balanceHost()
{
    return *m_balanceHost;
}

bool SpecialVoteWindows::openSifter(int currentSelected)
{
    // A sifter still in use is brought to the front and kept. One that has finished is replaced
    // below, which destroys the old window.
    if (m_sifter && (m_sifter->active() || m_sifter->sifting())) {
        m_sifter->raise();
        return false;
    }
    m_sifter = std::make_unique<sifter>(m_workshop, *m_sifterHost);
    m_sifter->setCurrentSelected(currentSelected);
    // The window goes once the sift has ended; the list waits for that.
    QObject::connect(m_sifter.get(), &sifter::activeChanged, m_sifter.get(), [this](bool on) {
        if (!on && m_sifter)
            m_sifter->hide();
    });
    m_sifter->show();
    return true;
}

bool SpecialVoteWindows::revoteListItem(const QString &listEntry, int first, int last)
{
    RevoteWindowHost host(*this, listEntry);
    // "Quit all votes" ends the revotes only: a run the revote was opened from keeps its state.
    const bool runStopped = m_run.runStopped;
    m_run.runStopped = false;
    RevoteAssessments(m_workshop, host, first, last);
    const bool quitAll = m_run.runStopped;
    m_run.runStopped = runStopped;
    return quitAll;
}

void SpecialVoteWindows::voteNewItems(bool modal, QWidget *over, int assessment, bool fromMatrixGraph)
{
    // An empty log path means that no log is named for deletion; just the matrix graph names one.
    NewItemsWindowHost host(*this, fromMatrixGraph ? logPathOf(m_process.processPath) : QString());
    VoteNewItems(m_process, m_vote, host, modal, over, assessment);
}

// Returns with nothing changed for an item out of range. Otherwise it fills the run state, runs
// one vote and returns when that is over. The context is put back at the end, while the item,
// option count and chart mode stay as this vote set them.
void SpecialVoteWindows::collectSpecialVote(qsizetype item, int assessmentIndex, bool chartWanted)
{
    if (item < 0 || item >= m_process.items.size())
        return;
    xyVoteRuntime &run = m_program.ensureRunWindow();
    // A count and not a flag, as votes nest: when an inner vote ends, 2 drops to 1 and underWay()
    // stays true for the outer one.
    ++m_specialVotes;
    const qint16 voteContext = std::exchange(m_run.voteContext, qint16(3));
    // The index is narrowed to 16 bits, so an item beyond 32767 would not keep its number.
    m_run.voteItem = qint16(item);
    m_run.templateOptionCount = m_process.optionCount;
    // Mode 0 when a chart is wanted, mode 3 when it is not.
    m_run.resultChartMode = chartWanted ? 0 : 3;
    m_run.resultLabelMode = m_process.resultLabelMode;
    run.screen().txt_AssNum->setText(QString::number(assessmentIndex));
    run.screen().txt_RiskNum->setText(QString::number(item));
    m_vote.optionsCount = m_process.optionCount;
    m_vote.startFromValue = m_run.startFrom;
    // The arrays are sized after the option count and start value are set, so that they match this
    // vote and not the one before.
    m_vote.SizeKeypadArrays();
    // The vote's settings copy the record makes is the run's: gone after the vote, as a run's is.
    const QString copy = m_process.resultsFolder + perVoteCopyName(m_process, item, m_process.run.currentAssessment);
    // Looked up before the vote, because afterwards a copy the vote made could not be told from
    // one that was there already. A copy that was there belongs to an outer or earlier vote and is
    // kept.
    const bool hadCopy = QFileInfo::exists(copy);
    run.CollectVotes();
    // The run window's own chart and average are hidden again, so they do not stay behind when the
    // special window goes on.
    run.img_chart()->hide();
    run.labelAverageScore()->hide();
    if (!hadCopy)
        QFile::remove(copy);
    m_run.voteContext = voteContext;
    --m_specialVotes;
}

}  // namespace tallix::rirare
