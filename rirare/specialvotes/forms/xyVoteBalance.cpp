#include "rirare/specialvotes/forms/xyVoteBalance.h"

#include "common/Files.h"
#include "common/Prompt.h"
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
constexpr int kCutterTool = 1;
constexpr int kAverageTool = 2;
constexpr int kFilterTool = 3;
constexpr int kCutterSymbol = 0xEA;
constexpr int kLeftArrow = 0xE7;
constexpr int kRightArrow = 0xE8;


void applyFont(QLabel *label, const FontSpec &spec, qint16 alignment)
{
    styleVotingLabel(label, spec, true, true);
    label->setAlignment(alignmentOf(alignment));
}

// The identifier of a list entry: its text before the first ":".
QString entryIdentifier(const QString &entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? entry : entry.left(colon);
}

QPushButton *rowButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->adjustSize();
    return button;
}

}  // namespace

xyVoteBalance::xyVoteBalance(Workshop &workshop, BalanceHooks hooks, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_workshop(workshop)
    , m_process(workshop.process)
    , m_hooks(std::move(hooks))
    , m_status(m_hooks.installFolder)
{
    setObjectName(QStringLiteral("xyVoteBalance"));
    setWindowTitle(QStringLiteral("Balance"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    m_process.balanceWindowClosed = false;

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("bgndImage"));
    m_image->setScaledContents(true);
    m_image->hide();
    for (int i = 0; i < 3; ++i) {
        m_pca[size_t(i)] = new QLabel(this);
        m_pca[size_t(i)]->setObjectName(QStringLiteral("lbl_pca%1").arg(i));
        m_pca[size_t(i)]->setWordWrap(true);
        m_pca[size_t(i)]->setTextFormat(Qt::PlainText);
        m_pca[size_t(i)]->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_voteCount = new QLabel(this);
    m_voteCount->setObjectName(QStringLiteral("lbl_votecount"));
    m_voteCount->setAttribute(Qt::WA_TranslucentBackground);

    chart::TChart &c = chart();
    c.installEventFilter(this);
    c.Legend().setVisible(false);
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
            prepareCutterMenu();
            m_menuAverage->popup(chart().mapToGlobal(QPoint(x, y)));
        }
    });
    // The button row comes when the pointer nears the bottom of the window.
    connect(&c, &chart::TChart::OnMouseMove, this, [this](int, int, int y) {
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

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setAutoFillBackground(true);
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    auto *frameTitle = new QLabel(QStringLiteral("List items plotted"), m_frame);
    QFont bold = frameTitle->font();
    bold.setBold(true);
    frameTitle->setFont(bold);
    frameTitle->move(8, 4);
    frameTitle->adjustSize();
    m_list = new QListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_list->currentItem())
            m_menuList->popup(m_list->viewport()->mapToGlobal(at));
    });
    m_voteNew = rowButton(m_frame, QStringLiteral("Vote &New"), QStringLiteral("cmd_VoteNew"));
    m_listEditor = rowButton(m_frame, QStringLiteral("List &Editor"), QStringLiteral("cmd_ShowFullList"));
    m_listClose = rowButton(m_frame, QStringLiteral("X"), QStringLiteral("Image3"));
    m_listClose->setToolTip(QStringLiteral("Close the list"));
    connect(m_voteNew, &QPushButton::clicked, this, &xyVoteBalance::cmd_VoteNew_Click);
    connect(m_listEditor, &QPushButton::clicked, this, [this] {
        if (m_hooks.showListEditor)
            m_hooks.showListEditor(*this);
    });
    connect(m_listClose, &QPushButton::clicked, this, &xyVoteBalance::hideList);
    m_frame->hide();

    buildMenus();
    connect(m_graphs, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 10; ++i) {
            QAction *entry = m_menuGraphs->actions().at(i);
            QString caption = (i == 9 ? QStringLiteral("MP") : QStringLiteral("A%1").arg(i + 1)) + QStringLiteral(": ")
                + expandLookUps(m_process, m_process.assessmentNames[size_t(i)]) + voteKindSuffix(m_process, i);
            if (i == 9 && caption == QStringLiteral("MP: "))
                caption = QStringLiteral("MP : MultiPlot");
            entry->setText(caption);
            entry->setEnabled(i == 9 ? m_process.multiplotSettings.enabled : m_process.assessments[size_t(i)].active);
        }
        m_menuGraphs->popup(m_graphs->mapToGlobal(QPoint(0, 0)));
    });

    if (m_hooks.listWindowGeometry)
        setGeometry(m_hooks.listWindowGeometry());
    else
        resize(1280, 800);
    m_voteCount->move(m_voteCount->x(), 2);
    showButtons();
    hideButtons();
}

xyVoteBalance::~xyVoteBalance()
{
    m_process.balanceWindowClosed = true;
}

chart::TChart &xyVoteBalance::chart() const
{
    return windowChart(const_cast<xyVoteBalance *>(this), 17);
}

void xyVoteBalance::buildMenus()
{
    m_menuAverage = new QMenu(this);
    m_menuAverage->setObjectName(QStringLiteral("menuAverage"));
    QMenu *order = m_menuAverage->addMenu(QStringLiteral("Display order"));
    const QStringList orders{QStringLiteral("High to Low"), QStringLiteral("Low to High"), QStringLiteral("Alphabetically")};
    for (int i = 0; i < 3; ++i)
        connect(order->addAction(orders[i]), &QAction::triggered, this, [this, i] { menuDisplayOrder_Click(i); });
    QMenu *cutter = m_menuAverage->addMenu(QStringLiteral("List Reduction"));
    for (int i = 0; i < 2; ++i) {
        m_cutterItems[size_t(i)] = cutter->addAction(i == 0 ? QStringLiteral("Vote ON Items LEFT of and including")
                                                            : QStringLiteral("Vote ON Items RIGHT of and including"));
        connect(m_cutterItems[size_t(i)], &QAction::triggered, this, [this, i] { menuCutterItem_Click(i); });
    }
    QMenu *categories = m_menuAverage->addMenu(QStringLiteral("Categories"));
    const QStringList onOff{QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("Modify")};
    for (int i = 0; i < 3; ++i)
        connect(categories->addAction(onOff[i]), &QAction::triggered, this,
            [this, i] { menuDisplayCategoriesItem_Click(i); });
    QMenu *demographics = m_menuAverage->addMenu(QStringLiteral("Demographics"));
    for (int i = 0; i < 2; ++i)
        connect(demographics->addAction(onOff[i]), &QAction::triggered, this,
            [this, i] { menuDisplayDemographicsItem_Click(i); });

    m_menuList = new QMenu(this);
    m_menuList->setObjectName(QStringLiteral("menuListPopUp"));
    connect(m_menuList->addAction(QStringLiteral("Show Frequency Graph")), &QAction::triggered, this,
        &xyVoteBalance::showPCADistribution);
    m_menuList->addSeparator();
    connect(m_menuList->addAction(QStringLiteral("Revote This Item")), &QAction::triggered, this,
        &xyVoteBalance::menuListRevote_Click);

    m_menuGraphs = new QMenu(this);
    m_menuGraphs->setObjectName(QStringLiteral("GraphPopupMenu"));
    for (int i = 0; i < 10; ++i)
        connect(m_menuGraphs->addAction(QStringLiteral("Assessment %1").arg(i + 1)), &QAction::triggered, this,
            [this, i] { popUpMenuAssess_Click(i); });
    m_menuGraphs->addSeparator();
    connect(m_menuGraphs->addAction(QStringLiteral("Rirare Graph")), &QAction::triggered, this, [this] {
        m_process.overlaysShown = m_process.overlaysAuto;
        m_process.cofIShown[0] = m_process.cofIAuto[0];
        m_process.boundariesShown = m_process.boundariesAuto;
        formRegistry().open(Form::ShownPairs, this, {{QStringLiteral("setForm"), true}});
        showAllCategories(m_process);
    });
}

// ---- the voting side ------------------------------------------------------------------------

void xyVoteBalance::setWhichCriteria(const QString &text)
{
    if (text.isEmpty() || !text.front().isDigit())
        return;
    m_whichCriteria = text;
    m_balanceAssessment = std::clamp(assessmentOf(text), 0, 9);
    const AssessmentScreen &screen = m_process.screens[size_t(m_balanceAssessment)];
    m_workshop.vote.balancePairs = {BalancePair{}};
    m_workshop.vote.optionsCount = qint16(2 * std::clamp<int>(screen.balanceRows, 0, 3));
    m_background = specialVoteBackground(m_process, size(), m_hooks.coverPicture);
    const QImage picture = readPicture(screen.imagePath);
    if (!picture.isNull()) {
        m_image->setPixmap(QPixmap::fromImage(picture));
        m_image->setGeometry(int(0.05 * width()), int(0.05 * height()), int(0.9 * width()), int(0.9 * height()));
    } else {
        m_image->clear();
        m_image->resize(1, 1);
        m_image->hide();
    }
    m_pca[0]->setText(expandLookUps(m_process, screen.balancePrompt));
    applyFont(m_pca[0], screen.titleFont, screen.titleAlignment);
    applyFont(m_pca[1], screen.scaleFont, screen.scaleAlignment);
    applyFont(m_pca[2], screen.scaleFont, screen.scaleAlignment);
    layOutVotingLabels();
    buildBalancePairs(m_workshop, false);
    m_voteCount->setText(QStringLiteral("1 of ") + QString::number(m_workshop.vote.balancePairCount));
    m_voteCount->adjustSize();
    m_voteCount->move(width() - m_voteCount->width() - 4, m_voteCount->y());
    update();
}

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

void xyVoteBalance::layOutVotingLabels()
{
    const AssessmentScreen &screen = m_process.screens[size_t(m_balanceAssessment)];
    const std::array<ScreenRect, 3> boxes{screen.promptRect, screen.balanceItemRects[0], screen.balanceItemRects[1]};
    for (int i = 0; i < 3; ++i) {
        ScreenRect box = boxes[size_t(i)];
        // A screen never designed: prompt across the top, the items side by side below.
        if (box.width <= 0) {
            const double w = pixelsToTwips(width(), this);
            const double h = pixelsToTwips(height(), this, true);
            box = i == 0 ? ScreenRect{float(0.8 * w), 0, float(0.1 * w), float(0.1 * h)}
                         : ScreenRect{float(0.35 * w), 0, float((i == 1 ? 0.1 : 0.55) * w), float(0.4 * h)};
        }
        QLabel *label = m_pca[size_t(i)];
        const int w = std::max(1, twipsToPixels(box.width, this));
        QRect place(twipsToPixels(box.left, this), twipsToPixels(box.top, this, true), w,
            std::max(label->heightForWidth(w), 1));
        // Boxes that would stand on one another (a screen whose heights were never designed
        // puts all three at one top): the question first, each item below what comes before.
        for (int j = 0; j < i; ++j) {
            const QRect before = m_pca[size_t(j)]->geometry();
            if (place.intersects(before))
                place.moveTop(before.bottom() + 1 + label->fontMetrics().height() / 2);
        }
        label->setGeometry(place);
        label->raise();
    }
}

void xyVoteBalance::SetPCAString()
{
    m_keys = balanceKeysText(m_process.screens[size_t(m_balanceAssessment)]);
    if (m_hooks.sendCommand)
        m_hooks.sendCommand(QStringLiteral("PCAOptions=") + m_keys);
}

void xyVoteBalance::showVotingScreen(bool on)
{
    chart().setVisible(!on);
    for (QLabel *label : m_pca)
        label->setVisible(on);
    m_voteCount->setVisible(on);
    m_image->setVisible(on && !m_image->pixmap().isNull());
    if (on) {
        hideButtons();
        m_frame->hide();
    }
}

void xyVoteBalance::showPair(int b)
{
    const QList<BalancePair> &pairs = m_workshop.vote.balancePairs;
    m_voteCount->setText(QString::number(b + 1) + QStringLiteral(" of ")
        + QString::number(m_workshop.vote.balancePairCount));
    m_voteCount->adjustSize();
    m_voteCount->move(width() - m_voteCount->width() - 4, m_voteCount->y());
    showVotingScreen(true);
    show();
    m_pca[1]->clear();
    m_pca[2]->clear();
    const BalancePair pair = spareOr(pairs, b);
    for (const RiskItem &item : std::as_const(m_process.items)) {
        for (int side = 1; side <= 2; ++side) {
            const float id = side == 1 ? pair.itemA : pair.itemB;
            if (item.identifierIndex != int(id) || !m_pca[size_t(side)]->text().isEmpty())
                continue;
            QString text = expandLookUps(m_process, item.text);
            if (m_process.showItemIdentifier)
                text = identifierLetters(item.identifierIndex) + QStringLiteral(": ") + text;
            m_pca[size_t(side)]->setText(text);
        }
        if (!m_pca[1]->text().isEmpty() && !m_pca[2]->text().isEmpty())
            break;
    }
    layOutVotingLabels();
    m_currentPair = b;
}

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
        NestedWait wait(int(bound.remainingTime()));
        m_waits.append(&wait);
        const QMetaObject::Connection quit = connect(qApp, &QCoreApplication::aboutToQuit, &wait, &NestedWait::finish);
        wait.run();
        disconnect(quit);
        m_waits.removeOne(&wait);
        // The program is ending: no event loop runs any more.
        if (wait.end() == NestedWait::End::Quit)
            return false;
    }
    return true;
}

void xyVoteBalance::wake()
{
    for (NestedWait *wait : std::as_const(m_waits))
        wait->finish();
}

void xyVoteBalance::writeStatus(const QString &word)
{
    if (m_hooks.writeVoteStatus)
        m_hooks.writeVoteStatus(word);
}

PairVoteOutcome xyVoteBalance::takePairVote()
{
    m_voteFinished = false;
    return m_hooks.takePairVote ? m_hooks.takePairVote(*this) : votePairThroughLink();
}

PairVoteOutcome xyVoteBalance::votePairThroughLink()
{
    const BalanceVoteLink &link = m_hooks.link;
    const AssessmentScreen &screen = m_process.screens[size_t(m_balanceAssessment)];
    const bool keyboard = link.keyboardVoting && link.keyboardVoting();
    if (link.showCounter)
        link.showCounter(this, QPointF(screen.voteWindowLeft, screen.voteWindowTop), keyboard);
    if (link.clearKeypadVotes)
        link.clearKeypadVotes();
    const auto ended = [&link] { return !link.voteEnded || link.voteEnded(); };
    // The notice is kept up to date while the vote runs; the wait ends with the window too.
    QTimer tick;
    tick.setInterval(50);
    connect(&tick, &QTimer::timeout, this, [this, &link, ended] {
        if (link.checkNotVoted)
            link.checkNotVoted();
        if (ended())
            wake();
    });
    const bool started = keyboard || (link.startVote && link.startVote());
    if (started) {
        tick.start();
        waitFor(ended);
        tick.stop();
    }
    if (!keyboard && link.endVote)
        link.endVote();
    if (link.hideCounter)
        link.hideCounter();
    return link.takeOutcome ? link.takeOutcome() : PairVoteOutcome{};
}

void xyVoteBalance::startBalance()
{
    if (m_hooks.setSpecialVoteKind)
        m_hooks.setSpecialVoteKind(4);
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
    if (m_hooks.runPlotPairs)
        position.plotPairs = m_hooks.runPlotPairs();
    position.assessmentIndex = qint16(assessmentOf(m_assessmentCount));
    run.finish(which, position);
    finishRun(false);
}

void xyVoteBalance::finishRun(bool quitAll)
{
    if (!m_stayOpen) {
        if (!quitAll && (m_process.showAveragesAfter[size_t(m_balanceAssessment)] == 1 || m_failed)) {
            show();
            // The results count every pair's newest line, not only the pairs of new items
            // this run voted.
            if (m_process.newItemsMode) {
                m_process.newItemsMode = false;
                buildBalancePairs(m_workshop, false);
                m_process.newItemsMode = true;
            }
            menuDisplayOrder_Click(m_process.averageOrder);
            m_voteFinished = false;
            waitFor([this] { return m_voteFinished || m_stayOpen; });
            // A revote or Vote New started from the results keeps the window.
            if (m_stayOpen)
                return;
        }
        if (m_hooks.setSpecialVoteKind)
            m_hooks.setSpecialVoteKind(0);
        if (!m_closed)
            close();
    }
    m_stayOpen = false;
}

void xyVoteBalance::cmd_VoteNew_Click()
{
    m_process.run.currentAssessment = qint16(m_balanceAssessment + 1);
    if (m_hooks.setSpecialVoteKind)
        m_hooks.setSpecialVoteKind(4);
    m_stayOpen = true;
    wake();
    const QPointer<xyVoteBalance> self(this);
    m_votingNew = true;
    if (m_hooks.voteNewItems)
        m_hooks.voteNewItems(*this);
    if (!self)
        return;
    m_votingNew = false;
    buildBalancePairs(m_workshop, false);
    LoadPCADATA(assessmentOf(m_whichCriteria));
    DisplayResultsGraph();
    show();
    if (m_hooks.hideCover)
        m_hooks.hideCover();
    m_graphOnly = true;
}

// ---- the results side -----------------------------------------------------------------------

bool xyVoteBalance::LoadPCADATA(int whichCriteria)
{
    const bool loaded = rirare::LoadPCADATA(m_workshop, whichCriteria, m_scores, m_balanceAssessment);
    if (!m_scores.filterCaption.isEmpty())
        chart().Tools().Items(kFilterTool).asAnnotation().setText(m_scores.filterCaption);
    return loaded;
}

void xyVoteBalance::DisplayResultsGraph()
{
    const qint16 savedOptions = m_workshop.vote.optionsCount;
    m_workshop.vote.startFromValue = 1;
    const int shown = assessmentOf(m_whichCriteria) + 1;
    showVotingScreen(false);
    for (QLabel *label : m_pca)
        label->hide();
    m_voteCount->hide();
    m_image->hide();

    m_background = specialVoteBackground(m_process, size(), m_hooks.coverPicture);
    chart::TChart &c = chart();
    // Each item's score, in list order.
    QList<float> percents;
    for (const RiskItem &item : std::as_const(m_process.items)) {
        const BalanceScore *record = m_scores.recordOf(item.identifierIndex);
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
    parts.installFolder = m_hooks.installFolder;
    parts.request.shownAssessment = std::clamp(shown, 1, 10);
    if (m_process.categoryFilterActive)
        parts.request.categoryShown = [this](qsizetype i) { return isItemCategoryShown(m_process, i); };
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
    for (QPushButton *b : m_page)
        b->raise();
    m_buttonsShown = true;
    fitChart();
}

void xyVoteBalance::hideButtons()
{
    // Parked out of sight, and out of the keyboard's reach.
    if (m_process.buttonsDisplay == 0) {
        for (QPushButton *b : {m_close, m_print, m_store, m_graphs, m_page[0], m_page[1], m_listButton})
            b->move(-10000, b->y());
        for (QPushButton *b : {m_close, m_print, m_store, m_graphs, m_listButton})
            b->hide();
    }
    m_buttonsShown = false;
    fitChart();
}

void xyVoteBalance::showList()
{
    if (!m_listLaidOut) {
        m_listLaidOut = true;
        m_frame->resize(int(0.85 * width()), std::max(110, 30 + m_listEditor->height() + m_voteNew->height() + 12));
        layOutList();
        QFont font(m_process.sideListFontName);
        font.setPointSizeF(m_process.sideListFontSize > 0 ? m_process.sideListFontSize : 12);
        font.setBold(m_process.sideListFontBold);
        font.setItalic(m_process.sideListFontItalic);
        m_list->setFont(font);
        const int top = m_process.listPopupPosition == 1 ? int(0.1 * height()) : height() - m_frame->height() - 33;
        m_frame->move(width() / 2 - m_frame->width() / 2, top);
        if (m_list->count() > 0)
            m_list->setCurrentRow(0);
        DoList1ScrollBar();
    }
    m_frame->show();
    chart().Tools().Items(kCutterTool).setActive(false);
    GrowShrinkGraph();
    m_frame->raise();
}

void xyVoteBalance::layOutList()
{
    const int buttons = std::max(m_voteNew->width(), m_listEditor->width());
    m_list->setGeometry(4, 22, std::max(1, m_frame->width() - 16 - buttons), std::max(1, m_frame->height() - 26));
    m_listClose->move(m_frame->width() - m_listClose->width() - 4, 2);
    m_listEditor->move(m_frame->width() - m_listEditor->width() - 4, 30);
    m_voteNew->move(m_frame->width() - m_voteNew->width() - 4, 30 + m_listEditor->height() + 4);
}

bool xyVoteBalance::listFrameMouse(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int edge = 6;
    const auto modeAt = [&](QPoint p) {
        if (p.y() >= m_frame->height() - edge)
            return FrameDrag::Height;
        if (p.x() >= m_frame->width() - edge)
            return FrameDrag::Width;
        if (p.y() < m_list->y())
            return FrameDrag::Move;
        return FrameDrag::None;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton)
            return false;
        m_frameDrag = modeAt(at);
        m_dragStart = at;
        return m_frameDrag != FrameDrag::None;
    case QEvent::MouseButtonRelease:
        if (m_frameDrag == FrameDrag::None)
            return false;
        m_frameDrag = FrameDrag::None;
        GrowShrinkGraph();
        return true;
    case QEvent::MouseMove: {
        if (m_frameDrag == FrameDrag::None) {
            const FrameDrag over = modeAt(at);
            m_frame->setCursor(over == FrameDrag::Move ? Qt::SizeAllCursor
                    : over == FrameDrag::Width        ? Qt::SizeHorCursor
                    : over == FrameDrag::Height       ? Qt::SizeVerCursor
                                                      : Qt::ArrowCursor);
            return false;
        }
        if (m_frameDrag == FrameDrag::Move) {
            const QPoint to = m_frame->pos() + at - m_dragStart;
            m_frame->move(std::clamp(to.x(), 0, std::max(0, width() - m_frame->width())),
                std::clamp(to.y(), 0, std::max(0, height() - m_frame->height())));
        } else if (m_frameDrag == FrameDrag::Height && at.y() > twipsToPixels(1600, this, true)) {
            m_frame->resize(m_frame->width(), std::min(at.y() + 2, height() - m_frame->y()));
        } else if (m_frameDrag == FrameDrag::Width && at.x() > twipsToPixels(3000, this)) {
            m_frame->resize(std::min(at.x() + 2, width() - m_frame->x()), m_frame->height());
        }
        layOutList();
        DoList1ScrollBar();
        return true;
    }
    default:
        return false;
    }
}

void xyVoteBalance::hideList()
{
    m_frame->hide();
    fitChart();
}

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
    chart().setGeometry(0, top, width(), std::max(1, bottom - top));
    // The chart shows the window's background behind its bars.
    if (!m_background.isNull())
        chart().Panel().setBackImage(
            m_background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(chart().geometry()));
    chart().Repaint();
}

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
    chart().Tools().Items(kCutterTool).setActive(false);
    fitChart();
}

void xyVoteBalance::DoList1ScrollBar()
{
    const QFontMetrics metrics(m_list->font());
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_list->item(i)->text() + QStringLiteral("  ")));
    if (widest > m_list->viewport()->width())
        m_list->horizontalScrollBar()->setRange(0, widest - m_list->viewport()->width());
}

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
    c.Repaint();
    const int rise = qRound(1.5 * marker.Shape().Font().Size());
    if (p >= 0 && p < c.Series(0).Count()) {
        marker.Shape().setTop(c.Axis().Left().CalcPosValue(c.Axis().Left().Minimum()) - rise);
        // The arrow stands over the middle of the bar: its box, as the chart sizes it, centred
        // on the bar's.
        chart::ChartSeries &bars = c.Series(0);
        bars.layoutNow();
        const std::vector<QRectF> &boxes = bars.geometry().boxes;
        const double middle = size_t(p) < boxes.size() && !boxes[size_t(p)].isEmpty() ? boxes[size_t(p)].center().x()
                                                                                        : bars.CalcXPos(p);
        const int width = marker.Shape().ShapeBounds().rect().width();
        marker.Shape().setLeft(int(std::lround(middle - width / 2.0)));
        const QString label = c.Series(0).PointLabel(p) + QLatin1Char(':');
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->text().contains(label)) {
                m_list->setCurrentRow(i);
                break;
            }
        }
    }
    c.Repaint();
    setFocus();
}

void xyVoteBalance::List1_Click()
{
    if (m_listClickBusy)
        return;
    m_listClickBusy = true;
    QListWidgetItem *entry = m_list->currentItem();
    QString id = entry ? entryIdentifier(entry->text()) : QString();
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
    m_cutterItems[0]->setText(QStringLiteral("Vote ON Items LEFT of and including ") + label);
    m_cutterItems[1]->setText(QStringLiteral("Vote ON Items RIGHT of and including ") + label);
    m_cutterItems[0]->setEnabled(m_cutterPosition != 0);
    m_cutterItems[1]->setEnabled(m_cutterPosition != c.Series(0).Count() - 1);
}

void xyVoteBalance::menuCutterItem_Click(int index)
{
    QStringList labels;
    chart::TChart &c = chart();
    for (int b = 0; b < c.Series(0).Count(); ++b)
        labels.append(c.Series(0).PointLabel(b));
    cutBalanceList(m_process, labels, m_cutterPosition, index == 0);
}

bool xyVoteBalance::distributionShowing() const
{
    return m_chartPicture->isVisible();
}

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
    m_afterDistribution = true;
    if (listShowing) {
        m_frame->show();
        m_list->setFocus();
    }
}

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
    request.startFrom = 0;
    request.counts = &counts;
    request.balanceEntry = entry->text();
    DrawOptionChart(m_workshop, request);
    m_chartPicture->setGeometry(rect());
    m_chartPicture->show();
    m_chartPicture->raise();
    m_workshop.vote.startFromValue = 1;
    return true;
}

void xyVoteBalance::selectEntryOf(const QString &id, bool openDistribution)
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (entryIdentifier(m_list->item(i)->text()) == id) {
            m_list->setCurrentRow(i);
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
    QTimer::singleShot(0, this, [this, id] { selectEntryOf(id, true); });
}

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
            const int row = m_list->currentRow() + step;
            if (row < 0 || row >= m_list->count())
                return;
            const QString id = entryIdentifier(m_list->item(row)->text());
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
        m_identifierSuffix = key == Qt::Key_1 ? QString() : QString(QChar(key));
        return;
    }
    // Shifted digits arrive as their symbols: ! @ # $ % ^ on the common layouts.
    static const QString shiftedDigits = QStringLiteral("!@#$%^");
    const qsizetype shifted = event->text().size() == 1 ? shiftedDigits.indexOf(event->text()) : -1;
    if ((event->modifiers() & Qt::ShiftModifier) && shifted >= 0) {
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
        m_chartPicture->hide();
        wake();
    }
    QWidget::mousePressEvent(event);
}

bool xyVoteBalance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseMove))
        return listFrameMouse(static_cast<QMouseEvent *>(event));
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
    QCoreApplication::processEvents();
    const StoredPicture stored = CaptureWindowToJpeg(m_process, QStringLiteral("average"), this, QStringLiteral("balance"));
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
    LoadPCADATA(assessmentOf(m_whichCriteria));
    DisplayResultsGraph();
}

void xyVoteBalance::menuDisplayDemographicsItem_Click(int index)
{
    if (index == 0) {
        formRegistry().open(Form::Demographics, this);
    } else {
        m_process.demographicFilterOn = false;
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
    List1_Click();
    const int chosen = m_revoteItem >= 0 && m_revoteItem < m_process.items.size()
        ? m_process.items[m_revoteItem].identifierIndex
        : -1;
    xyVoteBalanceRevote window(m_process, chosen, entry->text(), this);
    connect(&window, &xyVoteBalanceRevote::revote, this, [this, &window](bool all, const QList<int> &others) {
        window.accept();
        RevotePCAItems(all, others);
    });
    runModal(window);
}

void xyVoteBalance::RevotePCAItems(bool revoteAll, const QList<int> &others)
{
    m_stayOpen = true;
    wake();
    hideButtons();
    chart().hide();
    const bool listShowing = m_frame->isVisible();
    m_frame->hide();
    VoteData &vote = m_workshop.vote;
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
        if (vote.balancePairs.isEmpty())
            vote.balancePairs = {BalancePair{}};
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
    m_closed = true;
    m_status.cancel();
    wake();
    m_process.balanceWindowClosed = true;
    if (m_hooks.sendCommand)
        m_hooks.sendCommand(QStringLiteral("PCAOptions="));
    if (m_hooks.setSpecialVoteKind)
        m_hooks.setSpecialVoteKind(0);
    m_workshop.refreshList();
    QWidget::closeEvent(event);
}

}  // namespace tallix::rirare
