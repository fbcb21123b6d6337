/*
 * Takes a vote on pairs of items and shows the resulting scores as a bar chart, both in one
 * frameless window. setWhichCriteria picks the assessment and builds its pairs; startBalance then
 * hands the voting loop to BalanceRun, and finishRun shows the results or closes the window. For
 * the results, LoadPCADATA fills m_scores and DisplayResultsGraph draws them. Waiting is done in
 * nested event loops listed in m_waits, so handlers run while an earlier call is still on the
 * stack. Code that ends a wait sets its flag first and then calls wake(); code that resumes has to
 * check m_closed before it goes on.
 */
#include "rirare/specialvotes/forms/xyVoteBalance.h"

#include "common/Files.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/chart/TChart.h"
#include "platform/chart/Wingdings.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/BalancePairs.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/Capture.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/PictureCapture.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "rirare/specialvotes/forms/xyVoteBalanceRevote.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/forms/StoredColour.h"
#include "common/VoteStatus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace tallix::rirare {

namespace {

// Tools of the results chart by index.
constexpr int kPageTool = 0;
// These values are positions in the chart's tool list, so they have to match the order in which
// the constructor adds the tools.
constexpr int kCutterTool = 1;
constexpr int kAverageTool = 2;
constexpr int kFilterTool = 3;
constexpr int kCutterSymbol = 0xEA;
constexpr int kLeftArrow = 0xE7;
constexpr int kRightArrow = 0xE8;


// The identifier of a list entry: its text before the first ":".
QString entryIdentifier(const QString &entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    // "B2: Flooding" gives "B2"; an entry without a colon is taken whole.
    return colon < 0 ? entry : entry.left(colon);
}


}  // namespace

// The host is asked for its folder and the list window's geometry during construction, so it must
// be ready to answer before the window is made.
xyVoteBalance::xyVoteBalance(Workshop &workshop, BalanceHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_workshop(workshop)
    , m_process(workshop.process)
    , m_host(host)
    , m_status(m_host.installFolder())
    , m_pairScreen(workshop.process, this)
{
    setObjectName(QStringLiteral("xyVoteBalance"));
    setWindowTitle(QStringLiteral("Balance"));
    // close() hides the window without deleting it. Calls that are still inside a nested wait can
    // therefore resume on a living object and read m_closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    // Cleared here and set again by closeEvent and the destructor, so the shared state tells
    // whether a balance window is open.
    m_workshop.windows.balanceWindowClosed = false;

    chart::TChart &c = chart();
    c.installEventFilter(this);
    c.Legend().setVisible(false);
    // The first tool added to an empty list lands at kPageTool and becomes the page number; the
    // next three become annotations, which is what the asAnnotation() calls below rely on.
    while (c.Tools().Count() < 4)
        c.Tools().Add(c.Tools().Count() == kPageTool ? chart::ToolType::PageNumber : chart::ToolType::Annotation);
    c.Tools().Items(kPageTool).setActive(false);
    chart::AnnotationTool &cutter = c.Tools().Items(kCutterTool).asAnnotation();
    cutter.setText(chart::wingdingsSymbol(kCutterSymbol));
    cutter.Shape().Font().setColor(chart::OleColor(quint32(m_process.cutterColour)));
    cutter.Shape().Font().setSize(18);
    cutter.Shape().setTransparent(true);
    cutter.Shape().setCustomPosition(true);
    c.Tools().Items(kCutterTool).setActive(false);
    c.Tools().Items(kAverageTool).asAnnotation().setText(QStringLiteral("Average"));
    c.Tools().Items(kAverageTool).setActive(false);
    chart::AnnotationTool &filter = c.Tools().Items(kFilterTool).asAnnotation();
    filter.setText(QStringLiteral("Filter"));
    filter.setPosition(int(chart::AnnotationPosition::RightTop));
    filter.Shape().Font().setName(QStringLiteral("Tahoma"));
    filter.Shape().Font().setBold(true);
    c.Tools().Items(kFilterTool).setActive(false);
    connect(&c, &chart::TChart::OnClickSeries, this, [this](int series, int index, int button, int, int, int) {
        if (series == 0 && button == 1)
            barClicked(index);
    });
    connect(&c, &chart::TChart::OnMouseDown, this, [this](int button, int, int x, int y) {
        if (button == 2) {
            // The menu is prepared on each opening, since its entries depend on where the marker
            // stands at that moment.
            prepareCutterMenu();
            m_menus->average()->popup(chart().mapToGlobal(QPoint(x, y)));
        }
    });
    // The button row comes when the pointer nears the bottom of the window.
    connect(&c, &chart::TChart::OnMouseMove, this, [this](int, int, int y) {
        // y counts from the chart's top, which lies lower when the list is docked above it, so
        // chart().y() is added. In a window 800 high with buttons 30 high, the strip starts at
        // 730.
        if (chart().y() + y >= height() - m_close->height() - 40)
            showButtons();
        else
            hideButtons();
    });

    m_chartPicture = new QLabel(this);
    m_chartPicture->setObjectName(QStringLiteral("img_chart"));
    m_chartPicture->setScaledContents(true);
    m_chartPicture->hide();
    m_chartPicture->installEventFilter(this);

    m_graphs = rowButton(this, QStringLiteral("Graphs"), QStringLiteral("cmd_Graphs"));
    m_store = rowButton(this, QStringLiteral("&Store"), QStringLiteral("Command6"));
    m_print = rowButton(this, QStringLiteral("&Print"), QStringLiteral("Command7"));
    m_close = rowButton(this, QStringLiteral("&Close"), QStringLiteral("Command3"));
    for (int i = 0; i < 2; ++i) {
        m_page[size_t(i)] = rowButton(this, chart::wingdingsSymbol(i == 0 ? kLeftArrow : kRightArrow),
            QStringLiteral("Command4_%1").arg(i));
        m_page[size_t(i)]->setToolTip(i == 0 ? QStringLiteral("Previous page") : QStringLiteral("Next page"));
    }
    m_listButton = rowButton(this, QStringLiteral("&List"), QStringLiteral("listButton"));
    m_listButton->setToolTip(QStringLiteral("Show/hide item list"));
    connect(m_close, &QPushButton::clicked, this, &xyVoteBalance::Close);
    connect(m_store, &QPushButton::clicked, this, &xyVoteBalance::Store);
    connect(m_print, &QPushButton::clicked, this, &xyVoteBalance::Print);
    connect(m_listButton, &QPushButton::clicked, this, [this] { m_frame->isVisible() ? hideList() : showList(); });
    connect(m_page[0], &QPushButton::clicked, this, [this] { chart().Page().Previous(); });
    connect(m_page[1], &QPushButton::clicked, this, [this] { chart().Page().Next(); });

    m_popup = new BalanceListPopup(m_process, this);
    m_frame = m_popup->frame();
    m_list = m_popup->list();
    m_voteNew = m_popup->voteNew();
    m_listEditor = m_popup->listEditor();
    connect(m_popup, &BalanceListPopup::dragged, this, &xyVoteBalance::GrowShrinkGraph);
    // The signal also comes when code selects a row, not just on a click; List1_Click guards
    // itself against the calls this nests.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_list->currentItem())
            m_menus->list()->popup(m_list->viewport()->mapToGlobal(at));
    });
    connect(m_voteNew, &QPushButton::clicked, this, &xyVoteBalance::cmd_VoteNew_Click);
    connect(m_listEditor, &QPushButton::clicked, this, [this] {
        m_host.showListEditor(*this);
    });
    connect(m_popup->closeButton(), &QPushButton::clicked, this, &xyVoteBalance::hideList);

    m_menus = new BalanceResultMenus(*this, m_process);
    connect(m_graphs, &QPushButton::clicked, this, [this] { m_menus->popupGraphs(m_graphs->mapToGlobal(QPoint(0, 0))); });

    if (const QRect r = m_host.listWindowGeometry(); r.isValid())
        setGeometry(r);
    else
        resize(1280, 800);
    m_pairScreen.count()->move(m_pairScreen.count()->x(), 2);
    // Showing first gives the buttons their places. Hiding then takes them away only if
    // buttonsDisplay is 0; with another setting the row stays in view from the start.
    showButtons();
    hideButtons();
}

xyVoteBalance::~xyVoteBalance()
{
    m_workshop.windows.balanceWindowClosed = true;
}

chart::TChart &xyVoteBalance::chart() const
{
    return windowChart(const_cast<xyVoteBalance *>(this), 17);
}

// ---- the voting side ------------------------------------------------------------------------

void xyVoteBalance::setWhichCriteria(const QString &text)
{
    // Text that does not start with a digit is ignored, leaving the assessment, pairs and
    // background as they were.
    if (text.isEmpty() || !text.front().isDigit())
        return;
    m_whichCriteria = text;
    // Kept within the ten screens: "12" selects index 9.
    m_balanceAssessment = std::clamp(assessmentOf(text), 0, 9);
    const AssessmentScreen &screen = m_process.screens[size_t(m_balanceAssessment)];
    m_workshop.vote.balancePairs = {BalancePair{}};
    // Two options for each row, with rows held to 0 to 3, so the count is 0, 2, 4 or 6.
    m_workshop.vote.optionsCount = qint16(2 * std::clamp<int>(screen.balanceRows, 0, 3));
    m_background = specialVoteBackground(m_process, size(), m_host);
    m_pairScreen.prepare(screen);
    buildBalancePairs(m_workshop, false);
    m_pairScreen.showCount(0, m_workshop.vote.balancePairCount);
    update();
}

// Reads the leading digits and stops at the first other character: "3abc" gives 3, an empty text
// 0. Reading also stops once the value has passed 100, so a long run of digits cannot overflow:
// "12345" gives 123. Callers that index an array clamp the result themselves.
int xyVoteBalance::assessmentOf(const QString &text) const
{
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || value > 100)
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// Tells the host which keys the assessment accepts. closeEvent sends the same command with nothing
// after the equals sign, which takes the keys back.
void xyVoteBalance::SetPCAString()
{
    m_keys = balanceKeysText(m_process.screens[size_t(m_balanceAssessment)]);
    m_host.sendCommand(QStringLiteral("PCAOptions=") + m_keys);
}

// Switches between the pair screen and the chart. Turning the voting screen off does not bring the
// list or the buttons back; callers that want them show them again.
void xyVoteBalance::showVotingScreen(bool on)
{
    chart().setVisible(!on);
    m_pairScreen.setVisible(on);
    if (on) {
        hideButtons();
        m_frame->hide();
    }
}

void xyVoteBalance::showPair(int b)
{
    m_pairScreen.showCount(b, m_workshop.vote.balancePairCount);
    // The switch comes before show(), so a hidden window does not appear with the old chart in it.
    showVotingScreen(true);
    show();
    m_pairScreen.showItems(spareOr(m_workshop.vote.balancePairs, b), m_process.screens[size_t(m_balanceAssessment)]);
    m_currentPair = b;
}

// Blocks in nested event loops until done() holds. True means it held or the time limit ran out;
// false means the window closed or the program is ending. A wake is only a prompt to test done()
// again, so waking several stacked waits at once is harmless: those whose condition does not hold
// go round once more.
bool xyVoteBalance::waitFor(const std::function<bool()> &done)
{
    // At the bound the wait ends as when it is done: a pair vote ends as the presenter's key ends
    // it, with its answers, and the results window goes on as after its close.
    const QDeadlineTimer bound(kPresenterWindowMs);
    while (!done()) {
        if (m_closed || QCoreApplication::closingDown())
            return false;
        if (bound.hasExpired())
            return true;
        // Uses the time that is left, not the full limit, so repeated wakes cannot stretch the
        // wait.
        NestedWait wait(int(bound.remainingTime()));
        m_waits.append(&wait);
        const QMetaObject::Connection quit = connect(qApp, &QCoreApplication::aboutToQuit, &wait, &NestedWait::finish);
        wait.run();
        disconnect(quit);
        // The wait lives on this stack frame, so its pointer has to leave the list before the next
        // round or return; otherwise wake() would call into a dead object.
        m_waits.removeOne(&wait);
        // The program is ending: no event loop runs any more.
        if (wait.end() == NestedWait::End::Quit)
            return false;
    }
    return true;
}

// Ends the current round of all running waits. It carries no reason, so the flag a wait tests must
// be set before this is called, or that wait just starts another round.
void xyVoteBalance::wake()
{
    for (NestedWait *wait : std::as_const(m_waits))
        wait->finish();
}

void xyVoteBalance::writeStatus(const QString &word)
{
    m_host.writeVoteStatus(word);
}

PairVoteOutcome xyVoteBalance::takePairVote()
{
    // Cleared before the host takes over, so a Close from an earlier stage does not count for this
    // pair.
    m_voteFinished = false;
    return m_host.takePairVote(*this);
}

// Takes one pair's vote. Keypad votes are cleared before the start so answers from the previous
// pair do not count. With keyboard voting neither startVote nor endVote is called. If the keypads
// fail to start, the wait is skipped, yet endVote, hideCounter and takeOutcome still run. They
// also run after the window closed during the wait, because the wait's result is not used.
PairVoteOutcome xyVoteBalance::votePairThrough(BalanceVoteLink &link)
{
    const AssessmentScreen &screen = m_process.screens[size_t(m_balanceAssessment)];
    const bool keyboard = link.keyboardVoting();
    link.showCounter(this, QPointF(screen.voteWindowLeft, screen.voteWindowTop), keyboard);
    link.clearKeypadVotes();
    const auto ended = [&link] { return link.voteEnded(); };
    // The notice is kept up to date while the vote runs; the wait ends with the window too.
    QTimer tick;
    // The link is polled every 50 ms, so the wait notices the end of a vote within about that
    // time. The timer is local and cannot fire into the link after this method returns.
    tick.setInterval(50);
    connect(&tick, &QTimer::timeout, this, [this, &link, ended] {
        link.checkNotVoted();
        if (ended())
            wake();
    });
    const bool started = keyboard || link.startVote();
    if (started) {
        tick.start();
        waitFor(ended);
        tick.stop();
    }
    if (!keyboard)
        link.endVote();
    link.hideCounter();
    return link.takeOutcome();
}

// Runs the vote from start to results. With too few items no pair is voted, but the items are
// still marked and the results shown. Quitting all skips both the marking and the results, and a
// run that ends as Closed returns without touching anything further.
void xyVoteBalance::startBalance()
{
    m_host.setSpecialVoteKind(4);
    m_quitAll = false;
    BalanceRun run(m_workshop, m_status, *this);
    m_failed = run.tooFewItems(m_balanceAssessment);
    if (!m_failed) {
        const BalanceRun::End end = run.votePairs(m_balanceAssessment);
        if (end == BalanceRun::End::Closed)
            return;
        if (end == BalanceRun::End::QuitAll) {
            m_quitAll = true;
            finishRun(true);
            return;
        }
    }

    // Every selected item is marked voted on the assessment, also after a refused run.
    const int which = std::clamp(assessmentOf(m_whichCriteria), 0, 9);
    LogPosition position;
    position.assessment = qint16(which);
    position.itemIndex = m_process.run.currentItem;
    position.plotPairs = m_host.runPlotPairs();
    position.assessmentIndex = qint16(assessmentOf(m_assessmentCount));
    run.finish(which, position);
    finishRun(false);
}

// Decides what follows a run. A run started by RevotePCAItems finds m_stayOpen set, so it just
// clears the flag and leaves the window to its caller. Otherwise the results are shown if the
// assessment asks for them or the run was refused, and the window closes after the wait.
void xyVoteBalance::finishRun(bool quitAll)
{
    if (!m_stayOpen) {
        if (!quitAll && (m_process.showAveragesAfter[size_t(m_balanceAssessment)] == 1 || m_failed)) {
            show();
            // The results count every pair's newest line, not only the pairs of new items
            // this run voted.
            if (m_process.newItemsMode) {
                // buildBalancePairs reads the mode from the process, so it is switched off around
                // this one call and put back at once; later steps still see a new-items run.
                m_process.newItemsMode = false;
                buildBalancePairs(m_workshop, false);
                m_process.newItemsMode = true;
            }
            menuDisplayOrder_Click(m_process.averageOrder);
            m_voteFinished = false;
            // Close() sets m_voteFinished. A revote sets m_stayOpen, but its own run clears the
            // flag again before control returns here, so the wait goes on over the fresh results.
            // Vote New can leave the flag set, which ends the wait and keeps the window. Reaching
            // the time limit counts like a Close.
            waitFor([this] { return m_voteFinished || m_stayOpen; });
            // A revote or Vote New started from the results keeps the window.
            if (m_stayOpen)
                return;
        }
        m_host.setSpecialVoteKind(0);
        // If the user already closed the window, closeEvent has run; a second close() would repeat
        // its work.
        if (!m_closed)
            close();
    }
    m_stayOpen = false;
}

// Votes on newly added items from the results window. It first releases the wait in finishRun
// through m_stayOpen, then hands over to the host, and finally reloads and redraws the scores.
// currentAssessment counts from one, so assessment index 2 is stored as 3.
void xyVoteBalance::cmd_VoteNew_Click()
{
    m_process.run.currentAssessment = qint16(m_balanceAssessment + 1);
    m_host.setSpecialVoteKind(4);
    m_stayOpen = true;
    wake();
    // The window may be deleted while the host votes. The guarded pointer turns null then, and no
    // member may be touched after that.
    const QPointer<xyVoteBalance> self(this);
    // Set before the host call because closeEvent looks at it: a close request during the vote
    // hides the window instead of ending it.
    m_votingNew = true;
    m_host.voteNewItems(*this);
    if (!self)
        return;
    m_votingNew = false;
    buildBalancePairs(m_workshop, false);
    LoadPCADATA(assessmentOf(m_whichCriteria));
    DisplayResultsGraph();
    show();
    m_host.hideCover();
    // The wait that would have closed the window has been released, so from here on Close() must
    // close it itself.
    m_graphOnly = true;
}

// ---- the results side -----------------------------------------------------------------------

bool xyVoteBalance::LoadPCADATA(int whichCriteria)
{
    // The rirare:: prefix reaches the free function; without it the name would find this method.
    // An empty filter caption leaves the tool's earlier text in place, since DisplayResultsGraph
    // decides whether the tool shows.
    const bool loaded = rirare::LoadPCADATA(m_workshop, whichCriteria, m_scores, m_balanceAssessment);
    if (!m_scores.filterCaption.isEmpty())
        chart().Tools().Items(kFilterTool).asAnnotation().setText(m_scores.filterCaption);
    return loaded;
}

// Draws the scores already held in m_scores and loads nothing itself, so LoadPCADATA has to come
// first whenever votes or filters changed.
void xyVoteBalance::DisplayResultsGraph()
{
    // Put back at the end, so whatever the drawing does to the option count does not reach the
    // next pair vote.
    const qint16 savedOptions = m_workshop.vote.optionsCount;
    m_workshop.vote.startFromValue = 1;
    // The chart request counts assessments from one: index 3 is passed as 4.
    const int shown = assessmentOf(m_whichCriteria) + 1;
    showVotingScreen(false);
    m_pairScreen.setVisible(false);

    m_background = specialVoteBackground(m_process, size(), m_host);
    chart::TChart &c = chart();
    // Each item's score, in list order.
    QList<float> percents;
    for (const RiskItem &item : std::as_const(m_process.items)) {
        const BalanceScore *record = m_scores.recordOf(item.identifierIndex);
        // An item without a record still gets an entry, a score of 0, so position i here stays
        // item i of the list.
        percents.append(record ? record->percent : 0);
    }
    AverageChartParts parts;
    parts.List1 = m_list;
    parts.previousPage = m_page[0];
    parts.nextPage = m_page[1];
    parts.balanceWindow = true;
    parts.showSize = size();
    parts.areaWidthTwips = pixelsToTwips(width(), this);
    parts.screenWidthTwips = parts.areaWidthTwips;
    parts.installFolder = m_host.installFolder();
    parts.request.shownAssessment = std::clamp(shown, 1, 10);
    // The function is handed over just when a category filter is on; otherwise the request keeps
    // its default.
    if (m_process.categoryFilterActive)
        parts.request.categoryShown = [this](qsizetype i) { return isItemCategoryShown(m_process, i); };
    // Points at a local list, so it is good for the drawing call below and not beyond this method.
    parts.balanceScores = &percents;
    parts.itemListAlwaysOn = m_process.listPopupMode == 1;
    parts.store = [this] { Store(); };
    DrawAverageChart(m_workshop, c, size(), parts);
    fitChart();
    c.Tools().Items(kFilterTool).setActive(m_process.subgroupFilterOn || m_process.demographicFilterOn);

    // The category line under the header.
    bool everyShown = true;
    QStringList shownNames;
    for (const Category &category : std::as_const(m_process.categories)) {
        // Turns false at the first hidden category and stays so. With A shown and B hidden the
        // line reads "Categories: A"; with all shown it is empty, but is still added to the
        // header.
        everyShown = everyShown && category.shown;
        if (category.shown)
            shownNames.append(category.name);
    }
    const QString line = everyShown ? QString() : QStringLiteral("Categories: ") + shownNames.join(QStringLiteral(", "));
    c.Header().Text().Add(line);
    c.show();
    c.lower();
    fitChart();
    // The window's own keys (Space, letters, paging) reach it, not a button of its row.
    setFocus();
    if (parts.itemListAlwaysOn && !m_frame->isVisible())
        showList();
    m_workshop.vote.optionsCount = savedOptions;
    update();
}

// Reloads the scores before sorting, so records dropped by an earlier call are back if their item
// has returned to the list. Dropping and ordering have to come before the drawing.
void xyVoteBalance::menuDisplayOrder_Click(int order)
{
    LoadPCADATA(assessmentOf(m_whichCriteria));
    // The score table runs over the list's items only.
    m_scores.records.removeIf([this](const BalanceScore &record) {
        return std::none_of(m_process.items.cbegin(), m_process.items.cend(),
            [&record](const RiskItem &item) { return item.identifierIndex == record.identifierIndex; });
    });
    orderBalanceScores(m_process, m_scores.records, order);
    DisplayResultsGraph();
}

// Shows an assessment's results and returns once the user closes them, the window is closed or the
// time limit is reached. The index is held to 0 to 8, one less than setWhichCriteria itself
// accepts.
void xyVoteBalance::showResultsAndWait(int assessmentIndex)
{
    setWhichCriteria(QString::number(std::clamp(assessmentIndex, 0, 8)));
    show();
    raise();
    activateWindow();
    menuDisplayOrder_Click(m_process.averageOrder);
    m_voteFinished = false;
    waitFor([this] { return m_voteFinished; });
}

// Places the row from the right edge leftwards, each button 4 pixels from its neighbour. In a
// window 1280 wide with buttons 80 wide, Close stands at 1184 and Print at 1100. The early return
// means a caller that changed the window's size must clear m_buttonsShown first, as resizeEvent
// does.
void xyVoteBalance::showButtons()
{
    if (m_buttonsShown)
        return;
    const int top = height() - 3 - m_close->height();
    m_close->move(width() - m_close->width() - 16, top);
    m_print->move(m_close->x() - m_print->width() - 4, top);
    m_store->move(m_print->x() - m_store->width() - 4, top);
    m_graphs->move(m_store->x() - m_graphs->width() - 4, top);
    m_page[1]->move(m_graphs->x() - m_page[1]->width() - 4, top);
    m_page[0]->move(m_page[1]->x() - m_page[0]->width() - 4, top);
    m_listButton->move(8, top);
    for (QPushButton *b : {m_close, m_print, m_store, m_graphs, m_listButton}) {
        b->show();
        b->raise();
    }
    // The page buttons are raised but not shown here, so a button that is hidden because of the
    // paging stays hidden.
    for (QPushButton *b : m_page)
        b->raise();
    m_buttonsShown = true;
    fitChart();
}

// Takes the row away if buttonsDisplay is 0; with another setting the buttons stay and only the
// flag changes. The negative x also serves as a signal: fitChart reads it to tell whether the row
// takes up space.
void xyVoteBalance::hideButtons()
{
    // Parked out of sight, and out of the keyboard's reach.
    if (m_process.buttonsDisplay == 0) {
        for (QPushButton *b : {m_close, m_print, m_store, m_graphs, m_page[0], m_page[1], m_listButton})
            b->move(-10000, b->y());
        // The page buttons are moved but not hidden, so their own visibility survives until the
        // row returns.
        for (QPushButton *b : {m_close, m_print, m_store, m_graphs, m_listButton})
            b->hide();
    }
    m_buttonsShown = false;
    fitChart();
}

// The list is opened first because GrowShrinkGraph reads the frame's position and visibility. The
// marker is switched off since the bars move when the chart is resized.
void xyVoteBalance::showList()
{
    m_popup->open();
    chart().Tools().Items(kCutterTool).setActive(false);
    GrowShrinkGraph();
    m_frame->raise();
}

void xyVoteBalance::hideList()
{
    m_frame->hide();
    fitChart();
}

// Gives the chart the space left between the button row and the list. With height 800 and the row
// at 767, the bottom is 765; a list reaching down to pixel 209 puts the top at 210, leaving 555. A
// list whose centre lies in the upper half takes space above the chart, otherwise below.
void xyVoteBalance::fitChart()
{
    int top = 0;
    int bottom = height();
    if (m_close->x() >= 0)
        bottom = std::min(bottom, m_close->y() - 2);
    if (m_frame->isVisible()) {
        if (m_frame->geometry().center().y() < height() / 2)
            top = std::max(top, m_frame->geometry().bottom() + 1);
        else
            bottom = std::min(bottom, m_frame->y());
    }
    // At least one pixel high, even when the list and the row leave no room.
    chart().setGeometry(0, top, width(), std::max(1, bottom - top));
    // The chart shows the window's background behind its bars.
    if (!m_background.isNull())
        chart().Panel().setBackImage(
            m_background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(chart().geometry()));
    chart().Repaint();
}

// Sets the chart's margins by where the list was dragged. In a window 800 high the limits are 96
// and 616: a list at 50 widens the top margin, one at 650 the bottom margin, and one at 300 leaves
// both at their normal size.
void xyVoteBalance::GrowShrinkGraph()
{
    chart::ChartPanel &panel = chart().Panel();
    const double h = height();
    const int t = m_frame->y();
    if (!m_frame->isVisible() || (0.12 * h < t && t < 0.77 * h)) {
        panel.setMarginTop(4);
        panel.setMarginBottom(10);
    } else if (t < 0.12 * h) {
        panel.setMarginTop(20);
        panel.setMarginBottom(10);
    } else {
        panel.setMarginTop(4);
        panel.setMarginBottom(22);
    }
    // The margins shift the bars, so a marker placed earlier would no longer point at its bar.
    chart().Tools().Items(kCutterTool).setActive(false);
    fitChart();
}

void xyVoteBalance::DoList1ScrollBar()
{
    m_popup->fitScrollBar();
}

// Moves the marker to the clicked bar and keeps the index for the right-click menu. A marker that
// was off is placed, switched on and placed again, so that the second pass measures it while it is
// active.
void xyVoteBalance::barClicked(int p)
{
    chart::ChartTool &marker = chart().Tools().Items(kCutterTool);
    if (!marker.Active()) {
        positionCutter(p);
        marker.setActive(true);
    }
    positionCutter(p);
    m_cutterPosition = p;
}

void xyVoteBalance::positionCutter(int p)
{
    chart::TChart &c = chart();
    chart::AnnotationTool &marker = c.Tools().Items(kCutterTool).asAnnotation();
    marker.Shape().Font().setColor(chart::OleColor(quint32(m_process.cutterColour)));
    // Repainted before measuring, because the marker's box and the axis positions used below come
    // from the chart's last layout.
    c.Repaint();
    // The marker stands above the axis minimum by one and a half times its font size: 27 for the
    // size of 18 set in the constructor.
    const int rise = qRound(1.5 * marker.Shape().Font().Size());
    // An index outside the series leaves the marker where it was. List1_Click relies on this when
    // it finds no bar for an entry.
    if (p >= 0 && p < c.Series(0).Count()) {
        marker.Shape().setTop(c.Axis().Left().CalcPosValue(c.Axis().Left().Minimum()) - rise);
        // The arrow stands over the middle of the bar: its box, as the chart sizes it, centred
        // on the bar's.
        chart::ChartSeries &bars = c.Series(0);
        bars.layoutNow();
        const std::vector<QRectF> &boxes = bars.geometry().boxes;
        // A bar without a box of its own, or with an empty one, falls back to the position the
        // series computes for it.
        const double middle = size_t(p) < boxes.size() && !boxes[size_t(p)].isEmpty() ? boxes[size_t(p)].center().x()
                                                                                        : bars.CalcXPos(p);
        const int width = marker.Shape().ShapeBounds().rect().width();
        marker.Shape().setLeft(int(std::lround(middle - width / 2.0)));
        const QString label = c.Series(0).PointLabel(p) + QLatin1Char(':');
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->text().contains(label)) {
                // Selecting another row fires List1_Click, which places the marker again. That
                // nested call finds the row already current, so the chain ends there.
                m_list->setCurrentRow(i);
                break;
            }
        }
    }
    c.Repaint();
    // Takes the focus back from the list, so that the letter and paging keys go on reaching the
    // window.
    setFocus();
}

// Ties a list entry to its item and its bar. The busy flag stops the call that positionCutter
// triggers when it selects a row in turn. If no item matches, m_revoteItem keeps its earlier
// value.
void xyVoteBalance::List1_Click()
{
    if (m_listClickBusy)
        return;
    m_listClickBusy = true;
    QListWidgetItem *entry = m_list->currentItem();
    QString id = entry ? entryIdentifier(entry->text()) : QString();
    // The first selection after the distribution view follows the suffix last chosen by key. With
    // suffix "2", "B" becomes "B2" and "B2" stays as it is; with no suffix, "B2" is cut to "B".
    // The flag is cleared below, so later selections use the entry's own identifier.
    if (m_afterDistribution) {
        if (!id.contains(m_identifierSuffix))
            id += m_identifierSuffix;
        if (m_identifierSuffix.isEmpty())
            id = id.left(1);
    }
    for (qsizetype i = 0; i < m_process.items.size(); ++i) {
        if (identifierLetters(m_process.items[i].identifierIndex) == id) {
            m_revoteItem = int(i);
            break;
        }
    }
    chart::TChart &c = chart();
    // Starts one past the last bar, which stands for "not found" and which positionCutter ignores.
    int bar = c.Series(0).Count();
    for (int b = 0; b < c.Series(0).Count(); ++b) {
        if (c.Series(0).PointLabel(b) == id) {
            bar = b;
            break;
        }
    }
    if (entry) {
        c.Tools().Items(kCutterTool).setActive(true);
        positionCutter(bar);
    }
    m_afterDistribution = false;
    m_listClickBusy = false;
}

void xyVoteBalance::prepareCutterMenu()
{
    chart::TChart &c = chart();
    const QString label = c.Series(0).PointLabel(m_cutterPosition);
    // The two flags tell whether there are bars before and after the marker, so the menu can tell
    // a cut with nothing on that side.
    m_menus->prepareCutter(label, m_cutterPosition != 0, m_cutterPosition != c.Series(0).Count() - 1);
}

void xyVoteBalance::menuCutterItem_Click(int index)
{
    QStringList labels;
    chart::TChart &c = chart();
    // Labels are collected in the chart's bar order, because m_cutterPosition counts bars and not
    // list rows.
    for (int b = 0; b < c.Series(0).Count(); ++b)
        labels.append(c.Series(0).PointLabel(b));
    cutBalanceList(m_process, labels, m_cutterPosition, index == 0);
}

// The picture's visibility is the whole state of this view. isVisible() is also false while the
// window itself is hidden, so a hidden window does not count as showing it.
bool xyVoteBalance::distributionShowing() const
{
    return m_chartPicture->isVisible();
}

// Opens the view and waits until its picture is hidden. Paging to the next item opens a second
// view inside the first wait. Hiding the picture wakes both; the inner call returns first, and the
// outer one, which saw the list before it was hidden, brings it back.
void xyVoteBalance::showPCADistribution()
{
    const bool listShowing = m_frame->isVisible();
    if (!openDistribution())
        return;
    waitFor([this] { return !m_chartPicture->isVisible(); });
    if (m_closed)
        return;
    chart().show();
    showButtons();
    // Tells the next List1_Click to apply the suffix, which may have changed by key or paging
    // while the view was open.
    m_afterDistribution = true;
    if (listShowing) {
        m_frame->show();
        m_list->setFocus();
    }
}

// Draws the selected entry's distribution over the whole window. Without a selected entry it
// returns false and changes nothing, so the caller must not start waiting.
bool xyVoteBalance::openDistribution()
{
    QListWidgetItem *entry = m_list->currentItem();
    if (!entry)
        return false;
    chart().hide();
    hideButtons();
    m_frame->hide();
    const QString id = entryIdentifier(entry->text());
    int record = -1;
    for (qsizetype i = 0; i < m_process.items.size(); ++i) {
        if (identifierLetters(m_process.items[i].identifierIndex) == id) {
            m_revoteItem = int(i);
            record = m_process.items[i].identifierIndex;
            break;
        }
    }
    // The item's own record, whatever order the results put the records in.
    std::array<int, kTallySlots> counts{};
    if (const BalanceScore *scores = m_scores.recordOf(record))
        for (int bin = 0; bin < kDistributionBins && bin < kTallySlots; ++bin)
            counts[size_t(bin)] = scores->distribution[size_t(bin)];
    OptionChartRequest request;
    request.window = this;
    request.img_chart = m_chartPicture;
    request.assessmentIndex = std::clamp(assessmentOf(m_whichCriteria), 0, 9);
    request.kind = ChartWindowKind::Balance;
    request.optionsCount = kDistributionBins;
    // The bins are numbered from 0 here, while the voting options start at 1; the shared start
    // value is set back to 1 after the drawing.
    request.startFrom = 0;
    // Points at a local array, which lives until this method returns and so covers the drawing
    // call.
    request.counts = &counts;
    request.balanceEntry = entry->text();
    DrawOptionChart(m_workshop, request);
    m_chartPicture->setGeometry(rect());
    m_chartPicture->show();
    m_chartPicture->raise();
    m_workshop.vote.startFromValue = 1;
    return true;
}

// Selects the entry whose identifier equals id exactly; an unknown id changes nothing.
void xyVoteBalance::selectEntryOf(const QString &id, bool openDistribution)
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (entryIdentifier(m_list->item(i)->text()) == id) {
            m_list->setCurrentRow(i);
            // Called explicitly because setCurrentRow sends no signal when the row was already
            // current.
            List1_Click();
            if (openDistribution)
                showPCADistribution();
            return;
        }
    }
}

void xyVoteBalance::letterKey(int key)
{
    // The distribution view waits until it is closed: it opens once this key has been handled.
    const QString id = QString(QChar(key)) + m_identifierSuffix;
    // With this window as the context object, the pending call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this, id] { selectEntryOf(id, true); });
}

// Handles keys typed in the window and those eventFilter forwards from the chart. The distribution
// view is tested first, so Space closes that view and not the results behind it. While pairs are
// being voted neither branch applies, and the suffix and letter keys below remain.
void xyVoteBalance::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (distributionShowing()) {
        if (key == Qt::Key_Space || key == Qt::Key_Escape) {
            m_chartPicture->hide();
            wake();
            return;
        }
        int step = 0;
        if (key == Qt::Key_PageUp || key == Qt::Key_Left)
            step = -1;
        else if (key == Qt::Key_PageDown || key == Qt::Key_Right)
            step = 1;
        if (step != 0) {
            // Paging stops at either end of the list and leaves the current view open.
            const int row = m_list->currentRow() + step;
            if (row < 0 || row >= m_list->count())
                return;
            const QString id = entryIdentifier(m_list->item(row)->text());
            // An entry "B2" is split into suffix "2" and letter B, from which letterKey builds the
            // same identifier again. The suffix then also holds for letters typed later.
            m_identifierSuffix = id.mid(1);
            letterKey(id.isEmpty() ? 0 : id.front().unicode());
            return;
        }
    } else if (chart().isVisible()) {
        if (key == Qt::Key_Space || key == Qt::Key_Escape) {
            Close();
            return;
        }
        if (key == Qt::Key_PageDown) {
            m_page[1]->click();
            return;
        }
        if (key == Qt::Key_PageUp) {
            m_page[0]->click();
            return;
        }
        if (alt && key == Qt::Key_Up)
            showButtons();
        else if (alt && key == Qt::Key_Down)
            hideButtons();
        else if (alt && key == Qt::Key_L)
            m_frame->isVisible() ? hideList() : showList();
    }
    if ((event->modifiers() & Qt::ShiftModifier) && key >= Qt::Key_1 && key <= Qt::Key_6) {
        // Shift+1 clears the suffix and Shift+2 to Shift+6 set it, so Shift+3 followed by B looks
        // for "B3".
        m_identifierSuffix = key == Qt::Key_1 ? QString() : QString(QChar(key));
        return;
    }
    // Shifted digits arrive as their symbols: ! @ # $ % ^ on the common layouts.
    static const QString shiftedDigits = QStringLiteral("!@#$%^");
    const qsizetype shifted = event->text().size() == 1 ? shiftedDigits.indexOf(event->text()) : -1;
    if ((event->modifiers() & Qt::ShiftModifier) && shifted >= 0) {
        // The position in the string gives the digit: "@" is at 1 and stands for 2, while "!" at 0
        // clears the suffix.
        m_identifierSuffix = shifted == 0 ? QString() : QString::number(shifted + 1);
        return;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        letterKey(key);
        return;
    }
    QWidget::keyPressEvent(event);
}

void xyVoteBalance::mousePressEvent(QMouseEvent *event)
{
    if (distributionShowing()) {
        // Hidden before wake(), because the waiting call tests the picture's visibility. The key
        // handler and the event filter keep the same order.
        m_chartPicture->hide();
        wake();
    }
    QWidget::mousePressEvent(event);
}

// Catches clicks on the distribution picture, which covers the window, and routes the chart's key
// presses to the window. Returning true keeps the chart from handling the same key as well.
bool xyVoteBalance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chartPicture && event->type() == QEvent::MouseButtonPress) {
        m_chartPicture->hide();
        wake();
        return true;
    }
    if (watched == &chart() && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reports that the user is done and leaves the closing to the call that waits, for example
// finishRun. Only in graph-only mode, where no such call is relied on, does it close the window
// itself. Not to be confused with QWidget's close().
void xyVoteBalance::Close()
{
    m_voteFinished = true;
    wake();
    if (m_graphOnly)
        close();
}

void xyVoteBalance::Store()
{
    hideButtons();
    // Lets the repaint without the button row happen before the picture is taken.
    QCoreApplication::processEvents();
    const StoredPicture stored = CaptureWindowToJpeg(m_process, QStringLiteral("average"), this, QStringLiteral("balance"));
    // Emptied on failure, so it does not go on naming an earlier picture.
    m_lastStored = stored.result.ok ? stored.path : QString();
    if (!stored.result.ok)
        prompt().msgBox(stored.result.error, Msg::OkOnly, kMatrixTitle);
}

void xyVoteBalance::Print()
{
    hideButtons();
    printWindow(this);
}

void xyVoteBalance::popUpMenuAssess_Click(int i)
{
    // An index outside the ten screens counts as no vote kind and ends in the last branch.
    const VoteKind kind = i >= 0 && i < 10 ? m_process.screens[size_t(i)].voteKind : VoteKind::None;
    if (kind == VoteKind::Sifter) {
        prompt().msgBox(QStringLiteral("Will display sifter"), Msg::OkOnly);
    } else if (kind == VoteKind::Balance && i < 9) {
        setWhichCriteria(QString::number(i));
        LoadPCADATA(i);
        DisplayResultsGraph();
        m_graphOnly = true;
        show();
    } else {
        // The form counts assessments from one. It gets this window's parent rather than the
        // window itself, which closes on the next line.
        formRegistry().open(Form::AverageGraph, parentWidget(), {{QStringLiteral("assessment"), i + 1}});
        close();
    }
}

void xyVoteBalance::menuDisplayCategoriesItem_Click(int index)
{
    if (index == 0)
        formRegistry().open(Form::SelectCategories, this);
    else if (index == 1)
        showAllCategories(m_process);
    else
        formRegistry().open(Form::Categories, this);
    // The scores are loaded again before drawing, so that the chart reflects the changed filter.
    LoadPCADATA(assessmentOf(m_whichCriteria));
    DisplayResultsGraph();
}

void xyVoteBalance::menuDisplayDemographicsItem_Click(int index)
{
    if (index == 0) {
        formRegistry().open(Form::Demographics, this);
    } else {
        m_process.demographicFilterOn = false;
        // The filter's text goes together with its switch, so no caption of a removed filter is
        // left behind.
        m_workshop.vote.demographicFilterText.clear();
    }
    LoadPCADATA(assessmentOf(m_whichCriteria));
    DisplayResultsGraph();
}

void xyVoteBalance::menuListRevote_Click()
{
    QListWidgetItem *entry = m_list->currentItem();
    if (!entry)
        return;
    // Called directly so that m_revoteItem belongs to the entry selected now, even if the
    // selection has not just changed.
    List1_Click();
    const int chosen = m_revoteItem >= 0 && m_revoteItem < m_process.items.size()
        ? m_process.items[m_revoteItem].identifierIndex
        : -1;
    xyVoteBalanceRevote window(m_process, chosen, entry->text(), this);
    connect(&window, &xyVoteBalanceRevote::revote, this, [this, &window](bool all, const QList<int> &others) {
        // The dialog is accepted before the voting starts, so it is out of the way of the pairs.
        // The revote then runs inside this handler, and the dialog object stays alive until
        // runModal returns.
        window.accept();
        RevotePCAItems(all, others);
    });
    runModal(window);
}

// Votes again on all pairs, or on one item against chosen others, and then shows the new scores.
// m_stayOpen keeps finishRun from closing the window, since the drawing is done here afterwards.
void xyVoteBalance::RevotePCAItems(bool revoteAll, const QList<int> &others)
{
    m_stayOpen = true;
    wake();
    hideButtons();
    chart().hide();
    const bool listShowing = m_frame->isVisible();
    m_frame->hide();
    VoteData &vote = m_workshop.vote;
    // The full set of pairs is put aside because the vote replaces it, and is restored before the
    // scores are loaded. If the window closes during the vote, the restoring is skipped.
    const QList<BalancePair> previous = vote.balancePairs;
    if (revoteAll) {
        buildBalancePairs(m_workshop, false);
    } else {
        const TextRead votes = readWholeFile(findFileNoCase(m_process.resultsFolder, QStringLiteral("votes.rec")));
        const int chosen = m_revoteItem >= 0 && m_revoteItem < m_process.items.size()
            ? m_process.items[m_revoteItem].identifierIndex
            : 0;
        // The pair order is checked on the assessment whose votes are stored.
        vote.balancePairs = revotePairs(chosen, others, m_balanceAssessment, votes.ok ? votes.text : QString());
        // Keeps the list from being empty: it then holds a single blank pair, the state
        // setWhichCriteria also starts from.
        if (vote.balancePairs.isEmpty())
            vote.balancePairs = {BalancePair{}};
        // One pair for each opponent: three chosen items make three pairs.
        vote.balancePairCount = float(others.size());
    }
    startBalance();
    if (m_closed)
        return;
    vote.balancePairs = previous;
    LoadPCADATA(assessmentOf(m_whichCriteria));
    DisplayResultsGraph();
    if (listShowing)
        showList();
}

void xyVoteBalance::paintEvent(QPaintEvent *)
{
    paintBackground(this, m_background);
}

void xyVoteBalance::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_buttonsShown) {
        // Cleared so that showButtons does not return early and places the row for the new size.
        m_buttonsShown = false;
        showButtons();
    }
    fitChart();
}

void xyVoteBalance::closeEvent(QCloseEvent *event)
{
    // The new items' run closes the result windows before it votes: the window it was started
    // from only steps aside, and comes back with the new scores.
    if (m_votingNew) {
        hide();
        event->ignore();
        return;
    }
    // Set before wake(), so that the waits being released see the closed window and return false
    // instead of starting another round.
    m_closed = true;
    m_status.cancel();
    wake();
    m_workshop.windows.balanceWindowClosed = true;
    // An empty list withdraws the keys that SetPCAString announced to the host.
    m_host.sendCommand(QStringLiteral("PCAOptions="));
    m_host.setSpecialVoteKind(0);
    m_workshop.refreshList();
    QWidget::closeEvent(event);
}

}  // namespace tallix::rirare
