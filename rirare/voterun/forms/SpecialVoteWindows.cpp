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
namespace {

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
    BalanceVoteLink &run() { return m_program.ensureRunWindow().balanceLink(); }

    Rirare &m_program;
};

}  // namespace

SpecialVoteWindows::SpecialVoteWindows(Rirare &program)
    : m_program(program)
    , m_process(program.process())
    , m_vote(program.vote())
    , m_workshop(program.workshop())
    , m_run(program.voteRun())
    , m_pairLink(std::make_unique<RunWindowPairLink>(program))
{ }

SpecialVoteWindows::~SpecialVoteWindows() = default;

sifter *SpecialVoteWindows::chartSifter() const
{
    return m_chartSifter;
}

xyVoteRevote *SpecialVoteWindows::chartRevote() const
{
    return m_chartRevote;
}

xyVote *SpecialVoteWindows::list() const
{
    return m_program.listWindow();
}

blankForm *SpecialVoteWindows::cover() const
{
    return m_program.background();
}

BalanceHooks SpecialVoteWindows::balanceHooks()
{
    BalanceHooks hooks;
    hooks.installFolder = m_program.installFolder();
    hooks.sendCommand = [this](const QString &command) {
        if (m_program.link_form())
            m_program.link_form()->SendCommandtoController(command);
    };
    hooks.link = m_pairLink.get();
    hooks.writeVoteStatus = [this](const QString &word) { m_program.writeVoteStatus(word); };
    hooks.listWindowGeometry = [this] { return list() ? list()->geometry() : QRect(); };
    hooks.hideCover = [this] {
        if (cover())
            cover()->hide();
    };
    hooks.coverPicture = [this] { return cover() ? cover()->Picture() : QImage(); };
    hooks.runPlotPairs = [this] { return m_run.runPlotPairs; };
    hooks.voteNewItems = [this](xyVoteBalance &window) { voteNewItems(true, &window); };
    // "List Editor": the run window's item list in place of the balance window; Return brings
    // the balance window back over the hidden slide background.
    hooks.showListEditor = [this](xyVoteBalance &window) {
        const QPointer<xyVoteBalance> back(&window);
        window.hide();
        m_program.ensureRunWindow().showListEditor([this, back] {
            if (cover())
                cover()->hide();
            if (back) {
                back->show();
                back->raise();
                back->activateWindow();
                back->setFocus();
            }
        });
    };
    hooks.setSpecialVoteKind = [this](int kind) { m_run.voteMode = qint16(kind); };
    return hooks;
}

bool SpecialVoteWindows::openSifter(int currentSelected)
{
    if (m_sifter && (m_sifter->active() || m_sifter->sifting())) {
        m_sifter->raise();
        return false;
    }
    SifterHooks hooks;
    hooks.installFolder = m_program.installFolder();
    hooks.collectVotes = [this](sifter &window, bool chartWanted) {
        m_chartSifter = &window;
        m_run.sifterRunning = true;
        collectSpecialVote(window.pointer(), 9, chartWanted);
        m_run.sifterRunning = false;
        m_chartSifter = nullptr;
    };
    hooks.writeVoteStatus = [this](const QString &word) { m_program.writeVoteStatus(word); };
    // "Quit all votes" of the vote options stops the run state's votes.
    hooks.quitAllRequested = [this] { return m_run.runStopped; };
    hooks.clearQuitAll = [this] { m_run.runStopped = false; };
    hooks.listWindowGeometry = [this] { return list() ? list()->geometry() : QRect(); };
    hooks.showCover = [this] {
        if (cover())
            cover()->show();
    };
    hooks.hideCover = [this] {
        if (cover())
            cover()->hide();
    };
    hooks.coverPicture = [this] { return cover() ? cover()->Picture() : QImage(); };
    hooks.showRiskList = [this] {
        if (list())
            list()->showRiskList();
    };
    m_sifter = std::make_unique<sifter>(m_workshop, std::move(hooks));
    m_sifter->setCurrentSelected(currentSelected);
    // The window goes once the sift has ended; the list waits for that.
    m_sifter->activeChanged = [this](bool on) {
        if (!on && m_sifter)
            m_sifter->hide();
    };
    m_sifter->show();
    return true;
}

bool SpecialVoteWindows::revoteListItem(const QString &listEntry, int first, int last)
{
    RevoteHooks hooks;
    hooks.installFolder = m_program.installFolder();
    hooks.mode = m_program.commandLine().cmdMode;
    hooks.selectedListEntry = [listEntry] { return listEntry; };
    hooks.areaTwips = [this] { return m_program.areaTwips(); };
    hooks.placeOverShow = [this](QWidget *w) { return m_program.PlaceRelativeToSlideShow(w, 0, 0, 1, 1); };
    hooks.windowsBehind = [] { return Rirare::graphWindows(); };
    hooks.coverPicture = [this] { return cover() ? cover()->Picture() : QImage(); };
    hooks.makeSettingsFile = [this](int optionCount, const QString &path) {
        const QString templatePath = VoteSettingsTemplatePath(m_program.installFolder(), optionCount);
        if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile())
            return QStringLiteral("Could not find: ") + m_program.installFolder() + kRirareFolder
                + QStringLiteral("rirare%1.mtx").arg(optionCount);
        // A settings file already there is used as it is.
        return makePerVoteCopy(templatePath, m_program.installFolder() + kRirareFolder + QStringLiteral("tmp.mtx"), path, false);
    };
    hooks.loadVoteSettings = [this](const QString &path) { m_program.ensureRunWindow().loadVoteSettings(path, m_process.optionCount); };
    hooks.collectVotes = [this](xyVoteRevote &window, bool chartWanted) {
        m_chartRevote = &window;
        const qint16 voteMode = std::exchange(m_run.voteMode, qint16(2));
        collectSpecialVote(window.itemIndex(), window.screen().assessmentIndex(), chartWanted);
        m_run.voteMode = voteMode;
        m_chartRevote = nullptr;
    };
    hooks.writeVoteStatus = [this](const QString &word) { m_program.writeVoteStatus(word); };
    hooks.openItemEditor = [this](qsizetype item) { m_program.openZoomEditor(item); };
    hooks.message = [](const QString &text) { prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, kMatrixTitle); };
    // "Quit all votes" ends the revotes only: a run the revote was opened from keeps its state.
    const bool runStopped = m_run.runStopped;
    m_run.runStopped = false;
    RevoteAssessments(
        m_workshop, hooks, first, last, [this] { return m_run.runStopped; }, [this] { m_run.runStopped = false; });
    const bool quitAll = m_run.runStopped;
    m_run.runStopped = runStopped;
    return quitAll;
}

void SpecialVoteWindows::voteNewItems(bool modal, QWidget *over, int assessment, bool fromMatrixGraph)
{
    NewItemsHooks hooks;
    if (fromMatrixGraph)
        hooks.logToDelete = logPathOf(m_process.processPath);
    hooks.showBackground = [this] {
        if (cover())
            cover()->show();
    };
    hooks.centreOverShow = [this](QWidget *w) { m_program.PlaceRelativeToSlideShow(w, -2, -2, 0, 0); };
    hooks.startProcess = [this](const NewItemsStart &start) {
        // The run starts at the chosen item and votes the items from its identifier on.
        m_run.firstNewItem = start.fromIdentifier;
        m_run.jumpItem = start.fromIdentifier;
        m_process.run.jumpPending = true;
        m_program.startRun();
    };
    VoteNewItems(m_process, m_vote, hooks, modal, over, assessment);
}

void SpecialVoteWindows::collectSpecialVote(qsizetype item, int assessmentIndex, bool chartWanted)
{
    if (item < 0 || item >= m_process.items.size())
        return;
    xyVoteRuntime &run = m_program.ensureRunWindow();
    ++m_specialVotes;
    const qint16 voteContext = std::exchange(m_run.voteContext, qint16(3));
    m_run.voteItem = qint16(item);
    m_run.templateOptionCount = m_process.optionCount;
    m_run.resultChartMode = chartWanted ? 0 : 3;
    m_run.resultLabelMode = m_process.resultLabelMode;
    run.screen().txt_AssNum->setText(QString::number(assessmentIndex));
    run.screen().txt_RiskNum->setText(QString::number(item));
    m_vote.optionsCount = m_process.optionCount;
    m_vote.startFromValue = m_run.startFrom;
    m_vote.SizeKeypadArrays();
    // The vote's settings copy the record makes is the run's: gone after the vote, as a run's is.
    const QString copy = m_process.resultsFolder + perVoteCopyName(m_process, item, m_process.run.currentAssessment);
    const bool hadCopy = QFileInfo::exists(copy);
    run.CollectVotes();
    run.img_chart()->hide();
    run.labelAverageScore()->hide();
    if (!hadCopy)
        QFile::remove(copy);
    m_run.voteContext = voteContext;
    --m_specialVotes;
}

}  // namespace tallix::rirare
