/*
 * The designer window in which an assessment's voting screen is laid out over the running show. It
 * joins four helpers built in its constructor: the screen with its elements, the menus, the tool
 * bar and the pointer that drags elements. AssessmentActivate opens an assessment and Timer2_Timer
 * completes the start-up once the window has its place; until then startingUp is set. Positions
 * belong to Full Screen, so work that measures or stores them is wrapped in FullScreenWork. The
 * texts are written back before another assessment is opened and when the window closes.
 */
#include "rirare/designer/forms/Criteria_Master.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/designer/forms/DesignerKeyMap.h"
#include "rirare/designer/forms/DesignerMenus.h"
#include "rirare/designer/forms/DesignerToolBar.h"
#include "rirare/designer/forms/DesignerTools.h"
#include "rirare/results/BalancePairs.h"
#include "rirare/results/forms/Capture.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/ChartDisplay.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::rirare {

// Measuring, placing and storing run in Full Screen; from Normal View the window switches there
// behind the raised cover and back. The control that had the keyboard has it again afterwards:
// hiding the tool bar for the switch would move it elsewhere.
class Criteria_Master::FullScreenWork
{
public:
    // The view is noted once, at construction, so the destructor undoes just the switch this
    // object made. Started in Full Screen, or inside another FullScreenWork, the object does
    // nothing.
    explicit FullScreenWork(Criteria_Master &window)
        : m_window(window)
        , m_switched(window.isNormalView())
    {
        if (m_switched) {
            if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == &window)
                m_focus = focus;
            m_window.cover(true);
            m_window.ShowHideMenuBars(false);
        }
    }
    ~FullScreenWork()
    {
        // The view goes back before the cover comes down, so the switch stays out of sight. The
        // focus comes last, because a control on the tool bar cannot take it until the bar is
        // shown again.
        if (m_switched) {
            m_window.ShowHideMenuBars(false);
            m_window.cover(false);
            if (m_focus && m_focus->isVisible() && m_focus->isEnabled())
                m_focus->setFocus(Qt::OtherFocusReason);
        }
    }
    FullScreenWork(const FullScreenWork &) = delete;
    FullScreenWork &operator=(const FullScreenWork &) = delete;

private:
    Criteria_Master &m_window;
    bool m_switched;
    // A guarded pointer: it turns null if the control is deleted while the work runs.
    QPointer<QWidget> m_focus;
};

// The order matters: the menus and the tool bar are built on the finished screen, and the pointer
// comes after the frames and buttons. Callbacks from the screen that arrive before m_screenWired
// is set are dropped, since the pointer and the balance boxes they need do not exist yet;
// watchElements then catches up on the elements already made.
Criteria_Master::Criteria_Master(Workshop &workshop, DesignerState &state, std::shared_ptr<DesignerHost> host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_workshop(workshop)
    , m_state(state)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("Criteria_Master"));
    // Closing deletes the window, so the owner must not keep using a plain pointer to it after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setAutoFillBackground(true);
    // Without tracking, move events would come only with a button held, and the tool bar could not
    // slide in when the pointer nears the top.
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    setMouseTracking(true);

    m_screen = std::make_unique<DesignerScreen>(
        m_workshop, m_state, m_canvas, static_cast<DesignerScreenHost &>(*this), m_host->installFolder());
    m_screen->voting.bgndImage->setMouseTracking(true);

    m_menus = std::make_unique<DesignerMenus>(*this, m_workshop, m_state, *m_screen, *m_host);
    m_menus->build();
    m_toolBar = std::make_unique<DesignerToolBar>(*this, *m_screen, m_state);
    m_toolBar->build();
    buildFrames();
    buildButtons();

    m_pointer = std::make_unique<DesignerPointer>(*m_screen, static_cast<DesignerPointerHost &>(*this));
    // From here on the screen's new elements are watched and its layout passes reach the window.
    m_screenWired = true;
    watchElements();
    m_pointer->watch(Frame_Font_Properties);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Criteria_Master::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &Criteria_Master::Timer2_Timer);
    // Unlike the two single-shot timers above, this one repeats every 5 ms, moving the bar one
    // step per tick until it is stopped.
    tmr_PopToolBar = new QTimer(this);
    tmr_PopToolBar->setObjectName(QStringLiteral("tmr_PopToolBar"));
    tmr_PopToolBar->setInterval(5);
    connect(tmr_PopToolBar, &QTimer::timeout, this, [this] { m_toolBar->slide(); });
    Timer1->start();
    // A filter on the application sees key presses for every widget, so the shortcuts work
    // whichever control of the window has the focus.
    qApp->installEventFilter(this);
    installDesignerTools(*this);
}

Criteria_Master::~Criteria_Master()
{
    // The filter goes first so that no event reaches a window half taken down. The pointer goes
    // next, while the screen and the elements it works on still exist.
    qApp->removeEventFilter(this);
    m_pointer.reset();
}

bool Criteria_Master::normalView() const
{
    return isNormalView();
}

QSize Criteria_Master::areaTwips() const
{
    return QSize(int(m_screen->tw(m_canvas->width())), int(m_screen->tw(m_canvas->height(), true)));
}

qsizetype Criteria_Master::shownItem() const
{
    // No selection in the list is reported as a negative row; the designer then shows the first
    // item.
    const qsizetype selected = m_host->listSelection();
    return selected < 0 ? 0 : selected;
}

void Criteria_Master::elementMade(QWidget *element)
{
    if (m_screenWired)
        m_pointer->watch(element);
}

void Criteria_Master::placeBalanceGrid()
{
    // During construction the balance boxes have not been created yet, so an early request is
    // ignored; applyVoteModeControls fills them at start-up.
    if (m_screenWired)
        fillBalanceGrid();
}

void Criteria_Master::scaleChanged()
{
    if (m_screenWired)
        watchElements();
}

QWidget *Criteria_Master::toolBarWidget() const
{
    return Frame_Font_Properties;
}

void Criteria_Master::popToolBar()
{
    tmr_PopToolBar->start();
}

void Criteria_Master::chartMenu(QPoint at)
{
    popupChartMenu->popup(at);
}

void Criteria_Master::scaleMenu(QPoint at)
{
    m_menus->showScaleMenu(at);
}

void Criteria_Master::textMenu(QPoint at)
{
    showDesignerTextMenu(*this, at);
}

void Criteria_Master::indicatorMenu(QPoint at)
{
    mnuMessageColourPopUp->popup(at);
}

void Criteria_Master::takeFocus()
{
    setFocus();
}

int Criteria_Master::barBase() const
{
    // The menu bar takes up space only in Normal View; in Full Screen the tool bar starts from the
    // window's top edge.
    return isNormalView() ? menuBar->height() : 0;
}

void Criteria_Master::watchElements()
{
    // Called again after the scale changes, because the number of criteria labels is not fixed and
    // new labels must react to the pointer too.
    DesignerScreen &s = *m_screen;
    for (QWidget *w : std::initializer_list<QWidget *>{s.voting.lbl_Risk, s.voting.lbl_Assessment, s.lbl_PCAPrompt,
             s.lbl_PCAItem[0], s.lbl_PCAItem[1], s.img_chart, s.Img_VC, s.labelAverageScore})
        m_pointer->watch(w);
    for (QLabel *label : std::as_const(s.voting.lbl_Criteria))
        m_pointer->watch(label);
}

void Criteria_Master::buildFrames()
{
    Frame_NumCriteria = new QGroupBox(QStringLiteral("What is the voting scale?"), this);
    Frame_NumCriteria->setObjectName(QStringLiteral("Frame_NumCriteria"));
    Frame_NumCriteria->setAutoFillBackground(true);
    auto *grid = new QHBoxLayout(Frame_NumCriteria);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // Button i stands for a scale of i + 2 points, from 2 at button 0 to 10 at button 8. The first
    // five go in the left column and the other four in the right.
    for (int i = 0; i < 9; ++i) {
        opt_scale[size_t(i)] = new QRadioButton(
            i == 0 ? QStringLiteral("1 - 2 ") : QStringLiteral("1 - %1").arg(i + 2), Frame_NumCriteria);
        opt_scale[size_t(i)]->setObjectName(QStringLiteral("opt_scale%1").arg(i));
        (i < 5 ? left : right)->addWidget(opt_scale[size_t(i)]);
        // clicked answers to the user, not to setChecked, so the code can preset an option without
        // resizing the scale.
        connect(opt_scale[size_t(i)], &QRadioButton::clicked, this, [this, i] { opt_scale_Click(i); });
    }
    right->addStretch(1);
    grid->addLayout(left);
    grid->addLayout(right);
    Frame_NumCriteria->adjustSize();
    Frame_NumCriteria->hide();

    Frame_PCAScale = new QGroupBox(QStringLiteral("What is the voting scale?"), this);
    Frame_PCAScale->setObjectName(QStringLiteral("Frame_PCAScale"));
    Frame_PCAScale->setAutoFillBackground(true);
    auto *rows = new QVBoxLayout(Frame_PCAScale);
    for (int r = 0; r < 3; ++r) {
        auto *line = new QHBoxLayout;
        for (int c = 0; c < 3; ++c) {
            QLineEdit *box = new QLineEdit(Frame_PCAScale);
            box->setObjectName(QStringLiteral("Txt_PCA%1").arg(r * 3 + c));
            // Read-only, so text cannot be typed here; fillBalanceGrid writes the values from the
            // design.
            box->setReadOnly(true);
            box->setMaximumWidth(48);
            Txt_PCA[size_t(r * 3 + c)] = box;
            line->addWidget(box);
        }
        rows->addLayout(line);
    }
    Frame_PCAScale->adjustSize();
    Frame_PCAScale->hide();
}

// The buttons stay hidden until PositionButtons has given them their places during start-up. The
// keyboard commands go through the same buttons, so a change to a click handler here also changes
// the key.
void Criteria_Master::buildButtons()
{
    Command1 = designerButton(this, QStringLiteral("Command1"), QStringLiteral("&Insert"));
    Command2 = designerButton(this, QStringLiteral("Command2"), QStringLiteral("&Remove"));
    Command6 = designerButton(this, QStringLiteral("Command6"), QStringLiteral("&Assessments"));
    Command3 = designerButton(this, QStringLiteral("Command3"), QStringLiteral("Return to &list"));
    for (QPushButton *b : {Command1, Command2, Command6, Command3})
        b->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { m_screen->insertPoint(); });
    connect(Command2, &QPushButton::clicked, this, [this] { m_screen->removePoint(); });
    connect(Command6, &QPushButton::clicked, this,
        [this] { m_menus->showCriteriaMenu(Command6->mapToGlobal(QPoint(0, 0))); });
    connect(Command3, &QPushButton::clicked, this, &Criteria_Master::Command3_Click);
}

bool Criteria_Master::isNormalView() const
{
    // The menu bar is the one record of the current view. isHidden is asked rather than isVisible,
    // because a bar in a window not yet shown is not visible either. Before the menus are built
    // the answer is false.
    return menuBar && !menuBar->isHidden();
}

void Criteria_Master::cover(bool shown)
{
    m_host->showCover(shown);
}

void Criteria_Master::placeOverShow()
{
    // The host has the first say. The screen's own geometry is a fallback for a window not yet
    // shown; a visible window stays where it is.
    if (m_host->placeOverShow(this))
        return;
    if (!isVisible() && screen())
        setGeometry(screen()->geometry());
}

void Criteria_Master::refreshCanvasBackground()
{
    // At least 1 by 1, so that a canvas not yet laid out still gives a valid picture size.
    const QSize size = m_canvas->size().expandedTo(QSize(1, 1));
    QImage picture = m_host->coverPicture();
    // The host's cover picture has precedence; without one the background is painted from the
    // process's own settings.
    if (picture.isNull())
        picture = processBackground(m_workshop.process, size);
    QPalette palette = m_canvas->palette();
    // The brush's colour stands for the picture where a colour is asked of the background.
    const QColor main = gradientFrom(m_workshop.process);
    palette.setBrush(QPalette::Window,
        picture.isNull() ? QBrush(main) : QBrush(main, QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio))));
    m_canvas->setPalette(palette);
}

void Criteria_Master::AssessmentActivate(int n)
{
    // Assessments are numbered from 1 while the arrays start at 0, hence the n - 1 below. Other
    // numbers are ignored.
    if (n < 1 || n > 9)
        return;
    m_state.currentAssessment = n;
    m_state.selectedScalePoint = -1;
    RirareProcess &process = m_workshop.process;
    AssessmentDef &def = process.assessments[size_t(n - 1)];
    if (!def.active) {
        const QString listed = m_host->menuCaption(n);
        const QString caption = !listed.isEmpty() ? listed : QStringLiteral("A%1: ").arg(n) + process.assessmentNames[size_t(n - 1)];
        // Answering No leaves the assessment inactive but still opens it for design.
        if (prompt().msgBox(activationQuestion(caption), Msg::YesNo, QStringLiteral("Assessment Enable"))
            == MsgResult::Yes)
            def.active = true;
    }
    // Stays set until Timer2_Timer has laid the screen out. closeEvent relies on it to tell
    // whether the labels already hold the assessment's texts.
    m_state.startingUp = true;
    if (!m_loaded)
        Form_Load();
    // Only once the window has its place: the start-up layout run from a wait inside the placing
    // would measure a canvas not yet sized and put the chart over the texts.
    Timer2->start();
    // The cover hides the unfinished layout; Timer2_Timer takes it down as its last step.
    cover(true);
    const QString caption = QStringLiteral("Assessment %1").arg(n);
    // The title bar text exists only in Normal View. In Full Screen the caption is put aside, and
    // ShowHideMenuBars brings it out at the next switch.
    if (isNormalView())
        setWindowTitle(caption);
    else
        m_keptCaption = caption;
    show();
    raise();
    activateWindow();
    // The designer stays over the show and the list: its boxes and dialogs stand over it.
    setPromptOwner(this);
    // The average score is a statistic of the scale vote, so the other vote types go without the
    // indicator.
    m_screen->labelAverageScore->setVisible(m_screen->voteKind() == VoteKind::Scale);
}

void Criteria_Master::Form_Load()
{
    // Set at once, so that opening a further assessment in the same window skips this set-up and
    // keeps the user's grid and lock choices.
    m_loaded = true;
    m_state.lockScale = true;
    m_state.gridStep = 400;
    m_state.snapToGrid = false;
    m_state.axisLock.clear();
    m_state.labelMoveBusy = false;
    m_state.resizeRedrawCount = 0;
    // The window is placed before the canvas takes its size, since the bars and frames below are
    // measured from that size.
    placeOverShow();
    m_canvas->setGeometry(rect());
    m_screen->currentLabel = m_screen->voting.lbl_Risk;

    const qsizetype items = m_workshop.process.items.size();
    const qsizetype row = m_host->listSelection();
    // Paging needs at least two items. With five items, row 4 can go up but not down; with no
    // selection (-1) the first button is off and the second on.
    cmd_ScrollRisks[0]->setEnabled(items >= 2 && row > 0);
    cmd_ScrollRisks[1]->setEnabled(items >= 2 && row + 1 < items);

    fillVoteTypes();
    menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
    // On a narrow screen the extra controls are folded away and reached through "More >>"; on a
    // wide one they all stand in the bar.
    const bool narrow = m_toolBar->narrowScreen();
    if (narrow) {
        m_toolBar->hideExtras();
        cmd_MoreButtons->setText(QStringLiteral("More >>"));
    } else {
        for (QWidget *extra : m_toolBar->extras())
            extra->show();
    }
    Frame_Font_Properties->setGeometry(0, menuBar->height(), m_toolBar->barWidth(), Frame_Font_Properties->sizeHint().height());
    // "More >>" stands under the docked bar; in Full Screen it comes with the bar sliding in.
    cmd_MoreButtons->setVisible(narrow && !Frame_Font_Properties->isHidden());
    if (narrow) {
        cmd_MoreButtons->adjustSize();
        cmd_MoreButtons->move(width() - cmd_MoreButtons->width() - m_screen->px(50),
            Frame_Font_Properties->geometry().bottom() + 1);
        cmd_MoreButtons->raise();
    }
    showScaleFrames();
    Timer2->start();
}

void Criteria_Master::fillVoteTypes()
{
    Combo_VoteType->clear();
    const RirareProcess &process = m_workshop.process;
    // Balance voting is offered only when the process runs by item. The number stored with each
    // entry is the VoteKind value that Combo_VoteType_Click casts back, so it must match the enum.
    if (process.runByAssessment != 0) {
        Combo_VoteType->addItem(QStringLiteral("Not Available"), 1);
        Combo_VoteType->setToolTip(QStringLiteral("To enable you must select run by item"));
    } else {
        Combo_VoteType->addItem(QStringLiteral("Scalar"), 1);
        Combo_VoteType->addItem(QStringLiteral("Balance/PCA"), 3);
        Combo_VoteType->setToolTip({});
    }
    Combo_VoteType->setEnabled(true);
    // An existing progress log means votes have been collected, so the type is locked. An untitled
    // process has no file of its own, and the check is skipped.
    if (!process.isUntitled() && QFileInfo(progressLogPath(process.processPath)).isFile()) {
        Combo_VoteType->setEnabled(false);
        Combo_VoteType->setToolTip(QStringLiteral("To change vote type you need to clear data first"));
    }
}

void Criteria_Master::Timer1_Timer()
{
    Timer1->stop();
    // The resize and the background below need the Full Screen size; the guard switches there and
    // returns when the function ends.
    FullScreenWork work(*this);
    if (!m_toolBar->narrowScreen())
        Frame_Font_Properties->resize(width() - m_screen->px(100), Frame_Font_Properties->height());
    refreshCanvasBackground();
    // "Save Layout" follows the assessment's own picture, whichever start-up step ends last.
    cmd_SaveLayout->setEnabled(!m_screen->design().imagePath.isEmpty());
}

// The second half of the start-up, run from the event loop after the window has been placed. The
// texts go in first, then the controls are set from the design, then the elements are positioned.
// After the guarded block has restored the view, startingUp is cleared, the positions are saved
// and the cover comes down.
void Criteria_Master::Timer2_Timer()
{
    m_state.startingUp = true;
    Timer2->stop();
    cover(true);
    {
        FullScreenWork work(*this);
        m_screen->showCriteria();
        watchElements();
        {
            // The combo is being set to match the design; with its signals blocked this is not
            // taken for a change of vote type by the user. Entry 1 is missing when the process
            // runs by assessment, hence the count check.
            const QSignalBlocker block(Combo_VoteType);
            Combo_VoteType->setCurrentIndex(m_screen->voteKind() == VoteKind::Balance && Combo_VoteType->count() > 1 ? 1 : 0);
        }
        selectGraphType(m_screen->design().graphType);
        {
            // Blocked for the same reason: loading the design must not write back into it.
            const QSignalBlocker axis(chk_GraphAxis);
            const QSignalBlocker outline(chk_GraphOutline);
            chk_GraphAxis->setChecked(m_screen->design().graphAxis);
            chk_GraphOutline->setChecked(m_screen->design().graphOutline);
        }
        m_screen->initPositions();
        PositionButtons();
        cmd_SaveLayout->setEnabled(!m_screen->design().imagePath.isEmpty());
        // A balance vote has no chart, and neither has the first entry of the graph list.
        if (m_screen->voteKind() == VoteKind::Balance || Combo_GraphType->currentIndex() <= 0)
            m_screen->img_chart->hide();
        m_screen->fillAverageScore();
    }
    m_state.startingUp = false;
    m_screen->savePositions();
    applyVoteModeControls();
    // Done after the return to the user's view, so the borders are placed around the elements
    // where they now stand.
    m_screen->initBorderPositions(true);
    cover(false);
}

void Criteria_Master::selectGraphType(int value)
{
    const QSignalBlocker block(Combo_GraphType);
    // Looks the entry up by its stored value, not by its row. A value the list does not contain
    // leaves the current choice. As the signals are blocked, a caller that wants the chart redrawn
    // must call Combo_GraphType_Click itself.
    const int index = Combo_GraphType->findData(value);
    if (index >= 0)
        Combo_GraphType->setCurrentIndex(index);
}

// The tool bar's and frames' state for the vote type of the design.
void Criteria_Master::applyVoteModeControls()
{
    const AssessmentScreen &d = m_screen->design();
    const bool balance = d.voteKind == VoteKind::Balance;
    chk_LockCriteriaLabels->setEnabled(!balance);
    for (size_t i = 0; i < 2; ++i) {
        // The boxes are set from the design here, so their handler must not run and write the
        // state back. A balance vote shows both unticked without changing showTitle or showScale.
        const QSignalBlocker block(chk_showtext[i]);
        chk_showtext[i]->setEnabled(!balance);
        chk_showtext[i]->setChecked(!balance && (i == 0 ? d.showTitle : d.showScale));
    }
    Combo_GraphType->setEnabled(!balance);
    chk_GraphAxis->setEnabled(!balance);
    chk_GraphOutline->setEnabled(!balance);
    fillBalanceGrid();
    const int p = m_screen->scaleCount();
    // A scale of p points is option p - 2: 5 points select option 3. The clamp keeps a count
    // outside 2 to 10 within the nine options.
    opt_scale[size_t(std::clamp(p - 2, 0, 8))]->setChecked(true);
    const bool scaleShown = chk_showtext[1]->isChecked();
    // Inserting and removing work on the labels on the screen, so the buttons are offered only
    // while the scale is shown.
    Command1->setVisible(!balance && scaleShown);
    Command2->setVisible(!balance && scaleShown);
    if (scaleShown && !balance)
        m_state.scaleDeleteEnabled = true;
    showScaleFrames();
    m_screen->applyVoteKind();
}

// The balance boxes from the design (a box of -1 keeps its text) and the row option of its row
// count, the first for a count below 1. The boxes' rules run on each text as it goes in: the
// design's keys are taken before any box changes, so a box emptied on the way takes its own.
void Criteria_Master::fillBalanceGrid()
{
    AssessmentScreen &d = m_screen->design();
    const std::array<qint16, 9> keys = d.balanceTable;
    for (size_t i = 0; i < 9; ++i)
        if (keys[i] != -1)
            Txt_PCA[i]->setText(QString::number(keys[i]));
    if (d.balanceRows < 1)
        d.balanceRows = 1;
    emit balanceBoxesFilled();
}

// Both frames use the same place at the bottom left, and their conditions exclude each other by
// vote type. In Full Screen neither is shown. The scale frame appears only while the scale labels
// are hidden, as another way to set the number of points.
void Criteria_Master::showScaleFrames()
{
    const bool normal = isNormalView();
    const AssessmentScreen &d = m_screen->design();
    const int margin = m_screen->px(30, true);
    Frame_NumCriteria->adjustSize();
    Frame_NumCriteria->move(margin, height() - Frame_NumCriteria->height() - margin);
    Frame_PCAScale->adjustSize();
    Frame_PCAScale->move(margin, height() - Frame_PCAScale->height() - margin);
    Frame_NumCriteria->setVisible(normal && d.voteKind != VoteKind::Balance && !chk_showtext[1]->isChecked());
    Frame_PCAScale->setVisible(normal && d.voteKind == VoteKind::Balance);
    Frame_NumCriteria->raise();
    Frame_PCAScale->raise();
}

// Places the row from the right edge leftwards. In a window 1000 wide with buttons of 80, Command3
// starts at 910, Command6 at 820, Command2 at 730 and Command1 at 640. All four are shown; at
// start-up applyVoteModeControls then decides about Insert and Remove.
void Criteria_Master::PositionButtons()
{
    const int gap = 10;
    for (QPushButton *b : {Command1, Command2, Command6, Command3})
        b->adjustSize();
    const int top = height() - Command3->height() - 3;
    int left = width() - Command3->width() - gap;
    Command3->move(left, top);
    for (QPushButton *b : {Command6, Command2, Command1}) {
        left -= b->width() + gap;
        b->move(left, top);
    }
    for (QPushButton *b : {Command1, Command2, Command3, Command6}) {
        b->show();
        b->raise();
    }
}

// Toggles between Normal View and Full Screen. With user set it also handles the cover and flips
// three of the buttons. FullScreenWork passes false because it holds the cover itself and comes
// back to the same view, so the buttons must keep their state.
void Criteria_Master::ShowHideMenuBars(bool user)
{
    const QPoint before = m_canvas->mapToGlobal(QPoint(0, 0));
    if (user)
        cover(true);
    // Title and kept caption change places at every switch, so one of the two is empty and the
    // caption survives a trip through Full Screen.
    if (!windowTitle().isEmpty()) {
        m_keptCaption = windowTitle();
        setWindowTitle(QString());
    } else {
        setWindowTitle(m_keptCaption);
        m_keptCaption.clear();
    }
    // The view being switched to. It is read before the menu bar changes, because isNormalView
    // looks at that bar.
    const bool normal = !isNormalView();
    menuBar->setVisible(normal);
    if (normal) {
        // The menu tick remembers whether the user wants the tool bar, so a bar switched off stays
        // off after a visit to Full Screen.
        if (mnu_ToolBar->isChecked()) {
            Frame_Font_Properties->move(0, menuBar->height());
            Frame_Font_Properties->show();
        }
    } else {
        Frame_Font_Properties->hide();
        // A slide still under way would otherwise go on moving a bar that has just been hidden.
        m_toolBar->stopSliding();
    }
    if (user) {
        for (QPushButton *b : {Command1, Command2, Command6})
            b->setVisible(!b->isVisible());
    }
    if (m_toolBar->narrowScreen()) {
        cmd_MoreButtons->move(width() - cmd_MoreButtons->width(), Frame_Font_Properties->geometry().bottom() + 1);
        cmd_MoreButtons->setVisible(Frame_Font_Properties->isVisible());
        cmd_MoreButtons->raise();
    }
    showScaleFrames();
    cmd_Preview->setText(normal ? QStringLiteral("Full Screen") : QStringLiteral("Normal View"));
    // The canvas is the client area; what moves of it across the first switch is the offset.
    if (!m_state.viewOffsetsTaken) {
        const QPoint after = m_canvas->mapToGlobal(QPoint(0, 0));
        // Measured once and kept in the shared state. When the canvas does not move between the
        // views the offset is 0 and the shift below is skipped.
        m_state.viewOffsetX = m_screen->tw(std::abs(after.x() - before.x()));
        m_state.viewOffsetY = m_screen->tw(std::abs(after.y() - before.y()), true);
        m_state.viewOffsetsTaken = true;
    }
    placeOverShow();
    if (m_state.viewOffsetX != 0 || m_state.viewOffsetY != 0) {
        // Opposite signs for the two directions, so a trip there and back returns each element to
        // its old position.
        const int dx = m_screen->px(normal ? -m_state.viewOffsetX : m_state.viewOffsetX);
        const int dy = m_screen->px(normal ? -m_state.viewOffsetY : m_state.viewOffsetY, true);
        DesignerScreen &s = *m_screen;
        // Everything placed by hand has to be listed here. An element left out would stand still
        // while the others shift, and would end up displaced against them.
        QList<QWidget *> shifted{s.labelAverageScore, s.voting.bgndImage, s.img_chart, s.Img_VC, Command1, Command2,
            Command6, Command3, s.voting.lbl_Assessment, s.voting.lbl_Risk, s.lbl_PCAPrompt, Frame_PCAScale,
            Frame_NumCriteria, s.lbl_PCAItem[0], s.lbl_PCAItem[1]};
        for (QLabel *label : std::as_const(s.voting.lbl_Criteria))
            shifted.append(label);
        for (QWidget *w : shifted)
            w->move(w->x() + dx, w->y() + dy);
    }
    // The background and the borders depend on the view and on the shifted positions, so they are
    // refreshed after the move. The indicator comes last, since it has to clear the bars as they
    // now stand.
    refreshCanvasBackground();
    m_screen->applyVoteKind();
    m_screen->initBorderPositions(true);
    keepIndicatorInSight();
    if (user)
        cover(false);
}

void Criteria_Master::keepIndicatorInSight()
{
    QLabel *indicator = m_screen->labelAverageScore;
    if (indicator->isHidden())
        return;
    if (!isNormalView()) {
        // Full Screen: back at its corner.
        m_screen->placeAverageScore();
        return;
    }
    // The bars stand over the top of the voting screen: an indicator at a top corner would lie
    // under them, out of sight and out of reach of its menu.
    int below = 0;
    for (const QWidget *bar : {static_cast<QWidget *>(menuBar), static_cast<QWidget *>(Frame_Font_Properties),
             static_cast<QWidget *>(cmd_MoreButtons)}) {
        // The lowest edge among the shown bars counts, converted to canvas coordinates. A bar that
        // ends at 90 pushes an indicator at 20 down to 94.
        if (bar && !bar->isHidden() && bar->parentWidget() == this)
            below = std::max(below, m_canvas->mapFrom(this, QPoint(0, bar->geometry().bottom() + 1)).y());
    }
    if (indicator->y() < below + 4)
        indicator->move(indicator->x(), below + 4);
}

void Criteria_Master::mnu_ToolBar_Click()
{
    Frame_Font_Properties->setVisible(!Frame_Font_Properties->isVisible());
    if (m_toolBar->narrowScreen())
        cmd_MoreButtons->setVisible(Frame_Font_Properties->isVisible());
    // The tick is taken from the bar itself after the change, so menu and bar agree;
    // ShowHideMenuBars reads it on the next return to Normal View.
    mnu_ToolBar->setChecked(Frame_Font_Properties->isVisible());
}

void Criteria_Master::changeAssessment(int n)
{
    cover(true);
    // Opening the next assessment starts from Normal View, so Full Screen is left first, behind
    // the cover.
    if (!isNormalView())
        ShowHideMenuBars(false);
    // The texts of the assessment being left are stored before AssessmentActivate moves
    // currentAssessment on to n.
    m_screen->setCriteriaStr();
    AssessmentActivate(n);
}

void Criteria_Master::Command3_Click()
{
    close();
}

void Criteria_Master::closeEvent(QCloseEvent *event)
{
    // A close before the start-up has run finishes it first: the texts are written back as at
    // any close.
    if (!m_closing && m_loaded && m_state.startingUp && Timer2->isActive())
        Timer2_Timer();
    // The leaving steps run once, even if a second close event comes while the first is being
    // handled.
    if (!m_closing) {
        m_closing = true;
        cover(true);
        unsetCursor();
        // A start-up still waiting would otherwise fire into a window that is closing.
        Timer2->stop();
        // While start-up is unfinished the labels do not yet stand for the assessment, and writing
        // them back would overwrite its texts.
        if (m_loaded && !m_state.startingUp)
            m_screen->setCriteriaStr();
        // Given up only if this window is still the owner, so that another window's claim is left
        // alone.
        if (promptOwner() == this)
            setPromptOwner(nullptr);
        m_host->returnToList(m_state.shownItem);
        cover(false);
    }
    QWidget::closeEvent(event);
}

void Criteria_Master::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_canvas->setGeometry(rect());
    // A resize can arrive before the menus are built, when there is no menu bar yet.
    if (menuBar)
        menuBar->resize(width(), menuBar->sizeHint().height());
}

void Criteria_Master::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && windowState() != Qt::WindowNoState) {
        // Minimising or maximising is undone, as the window has to keep its place over the show.
        // This waits for the event loop, so the change under way can finish. The event that the
        // reset itself causes finds no state set and ends there.
        QTimer::singleShot(0, this, [this] {
            setWindowState(Qt::WindowNoState);
            placeOverShow();
        });
    }
}

void Criteria_Master::cmd_resetLayout_Click()
{
    cover(true);
    {
        FullScreenWork work(*this);
        m_screen->resetLayout();
        // resetLayout can change the chart type (a scale vote gets type 3), so the combo is
        // brought into line.
        selectGraphType(m_screen->design().graphType);
    }
    m_screen->initBorderPositions(true);
    cover(false);
}

void Criteria_Master::Combo_VoteType_Click()
{
    // While the criteria are being shown, a change of the combo comes from the code and not from
    // the user.
    if (m_state.showingCriteria)
        return;
    if (Combo_VoteType->currentIndex() < 0)
        Combo_VoteType->setCurrentIndex(0);
    AssessmentScreen &d = m_screen->design();
    const VoteKind kind = VoteKind(Combo_VoteType->currentData().toInt());
    d.voteKind = kind;
    // The positions are stored before the elements are rearranged for the new vote type.
    m_screen->savePositions();
    if (kind != VoteKind::Balance) {
        d.showTitle = true;
        d.showScale = true;
        chk_GraphAxis->setEnabled(true);
        chk_GraphOutline->setEnabled(true);
    } else {
        // A balance vote without a picture asks for one straight away.
        if (d.imagePath.isEmpty())
            Cmd_image_Click(0);
        // The selection is made with signals blocked, so the handler is called by hand to store
        // the type and update the chart.
        selectGraphType(0);
        Combo_GraphType_Click();
        // The pairs are built anew and shown from the first, so there is nothing to page back to.
        cmd_ScrollRisks[0]->setEnabled(false);
        cmd_ScrollRisks[1]->setEnabled(true);
        buildBalancePairs(m_workshop, true);
        if (!d.balancePrompt.isEmpty())
            m_screen->lbl_PCAPrompt->setText(d.balancePrompt);
    }
    applyVoteModeControls();
    m_screen->placeBackground();
    if (kind == VoteKind::Balance || Combo_GraphType->currentIndex() < 1)
        m_screen->img_chart->hide();
    else
        m_screen->positionGraph();
    m_screen->initBorderPositions(true);
}

void Criteria_Master::Combo_GraphType_Click()
{
    AssessmentScreen &d = m_screen->design();
    d.graphType = qint16(Combo_GraphType->currentData().toInt());
    m_screen->positionGraph();
    // Types 4 and 5 have no axis, and the others start with one. Choosing a type therefore
    // replaces an earlier choice of the axis box.
    chk_GraphAxis->setChecked(d.graphType != 4 && d.graphType != 5);
    d.graphAxis = chk_GraphAxis->isChecked();
}

void Criteria_Master::chk_showtext_Click(int index)
{
    QCheckBox *box = chk_showtext[size_t(index)];
    AssessmentScreen &d = m_screen->design();
    // Title and scale are not shown in a balance vote, so the tick is taken back and the design
    // stays as it is.
    if (d.voteKind == VoteKind::Balance && box->isChecked()) {
        box->setChecked(false);
        return;
    }
    const bool shown = box->isChecked();
    if (index == 0) {
        d.showTitle = shown;
        m_screen->applyVoteKind();
        m_screen->initBorderPositions(false, QStringLiteral("lbl_Assessment"));
        return;
    }
    d.showScale = shown;
    m_screen->applyVoteKind();
    if (shown) {
        // The last label becomes the current one, so that commands working on the current label
        // have a scale label to act on.
        m_screen->currentLabel = m_screen->voting.lbl_Criteria.last();
        m_state.scaleDeleteEnabled = true;
    }
    Command1->setVisible(shown);
    Command2->setVisible(shown);
    showScaleFrames();
    // With the labels gone the scale frame takes over, and its option is preset to the present
    // number of points.
    if (!shown)
        opt_scale[size_t(std::clamp(m_screen->scaleCount() - 2, 0, 8))]->setChecked(true);
    // Declared here so that it spans the two calls that follow; the view returns when the function
    // ends.
    FullScreenWork work(*this);
    m_screen->initPositions();
    m_screen->initBorderPositions(true);
}

void Criteria_Master::opt_scale_Click(int index)
{
    // Option 3, labelled "1 - 5", gives a scale of 5 points.
    m_screen->setScaleSize(index + 2);
    if (m_screen->voteKind() == VoteKind::Balance || Combo_GraphType->currentIndex() < 1)
        m_screen->img_chart->hide();
    m_screen->initBorderPositions(true);
}

// Index 0 picks a picture and any other index removes it; both ways end in showPicture.
// imageDialogBusy is set for the whole time, dialog included.
void Criteria_Master::Cmd_image_Click(int index)
{
    m_state.imageDialogBusy = true;
    AssessmentScreen &d = m_screen->design();
    if (index == 0) {
        // The flag is in the shared state, so the advice appears once and not at every choice.
        if (!m_state.wmfAdviceShown) {
            prompt().msgBox(QStringLiteral("We recommend WMF files to avoid screen flashing on refresh"), Msg::OkOnly,
                QStringLiteral("rirare information"));
            m_state.wmfAdviceShown = true;
        }
        FileDialogOptions options;
        options.filter = QStringLiteral("Image files (*.wmf;*.jpg;*.jpeg;*.bmp;*.gif;*.png)|*.wmf;*.jpg;*.jpeg;*.bmp;*.gif;*.png");
        options.folder = offeredPictureFolder(m_host->installFolder(), d.voteKind);
        // The cover is lowered first so that it does not stand in front of the file dialog.
        cover(false);
        const std::optional<QString> chosen = prompt().openFileName(options);
        // A cancelled dialog gives an empty name, which storedPicturePath turns into an empty
        // path, the same result as removing the picture.
        d.imagePath = storedPicturePath(chosen.value_or(QString()), m_workshop.process.processPath);
    } else {
        d.imagePath.clear();
    }
    showPicture();
    m_state.imageDialogBusy = false;
}

void Criteria_Master::showPicture()
{
    AssessmentScreen &d = m_screen->design();
    {
        FullScreenWork work(*this);
        m_screen->loadBackground();
        // The tag is filled when a picture has been loaded. Only then is its stored layout read,
        // scaled to the canvas size, which is why this happens inside the Full Screen guard.
        if (!m_screen->voting.bgndTag.isEmpty()) {
            LoadAssessmentLayout(m_workshop.process, m_state.currentAssessment, float(m_screen->tw(m_canvas->width())),
                float(m_screen->tw(m_canvas->height(), true)));
            m_screen->initPositions();
        }
    }
    m_screen->voting.bgndImage->show();
    m_screen->initBorderPositions(true);
    cmd_SaveLayout->setEnabled(!d.imagePath.isEmpty());
}

void Criteria_Master::Criteria_MasterPrint_Click()
{
    // Printed from Full Screen so that the menu and tool bars are not in the picture.
    if (isNormalView())
        ShowHideMenuBars(true);
    const std::optional<PrintTarget> target = prompt().printDialog({QStringLiteral("Print"), QString()});
    if (!target)
        return;
    // Lets the window repaint where the dialog stood before it is captured.
    QCoreApplication::processEvents();
    printPicture(*target, captureForm(this));
}

void Criteria_Master::c1CopyToClipboard_Click()
{
    QGuiApplication::clipboard()->setImage(captureForm(this));
}

void Criteria_Master::editText(QLabel *label)
{
    DesignerScreen &s = *m_screen;
    QString question;
    QString prefix;
    QString text = label->text();
    if (label == s.voting.lbl_Assessment) {
        question = QStringLiteral("Edit Assessment Text");
    } else if (label == s.lbl_PCAPrompt) {
        question = QStringLiteral("Edit Prompt");
    } else {
        const int i = int(s.voting.lbl_Criteria.indexOf(label));
        // A label that is neither the title, the prompt nor a scale point cannot be edited here.
        if (i < 0)
            return;
        m_state.currentScalePoint = i;
        // The number is kept out of the edit box and put back afterwards: "3. Good" is offered as
        // "Good", and the answer "Fair" becomes "3. Fair".
        prefix = QString::number(i + 1) + QStringLiteral(". ");
        text = scaleCaptionText(text, i);
        question = QStringLiteral("Edit Critera text");
    }
    const std::optional<QString> answer = prompt().inputBox(question, kMatrixTitle, text);
    // Cancelling and an empty answer both keep the old text.
    if (!answer || answer->isEmpty())
        return;
    label->setText(prefix + *answer);
    // The width stays and the height follows the wrapped text. heightForWidth can return -1, hence
    // the lower limit of 1.
    label->resize(label->width(), std::max(1, label->heightForWidth(label->width())));
    s.setCriteriaStr();
    s.initBorderPositions(true);
}

// Collects the state that decides what a key means and lets designerKeyAction choose the command.
// Returning true consumes the key; false lets it go on to the focused control.
bool Criteria_Master::handleKey(QKeyEvent *event)
{
    const QWidget *focus = QApplication::focusWidget();
    DesignerKeyState state;
    // Tells the key map that the key may belong to a text box or combo, where arrows and letters
    // have their own use.
    state.typing = qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QComboBox *>(focus);
    state.movingElement = !m_screen->movingElement.isNull();
    state.scaleShown = chk_showtext[1]->isChecked();
    state.removeAllowed = m_state.scaleDeleteEnabled;
    state.pageEnabled = {cmd_ScrollRisks[0]->isEnabled(), cmd_ScrollRisks[1]->isEnabled()};
    const DesignerKeyAction action = designerKeyAction(event->key(), event->modifiers(), state);
    switch (action.command) {
    case DesignerCommand::None:
        return false;
    case DesignerCommand::ReturnToList:
        // Commands that have a button go through click(), which does nothing on a disabled button,
        // so the keyboard cannot pass a limit the buttons show.
        Command3->click();
        break;
    case DesignerCommand::SwitchView:
        ShowHideMenuBars(true);
        break;
    case DesignerCommand::Nudge:
        m_pointer->nudge(action.dx, action.dy, action.fine);
        break;
    case DesignerCommand::InsertPoint:
        Command1->click();
        break;
    case DesignerCommand::RemovePoint:
        Command2->click();
        break;
    case DesignerCommand::PageUp:
        cmd_ScrollRisks[0]->click();
        break;
    case DesignerCommand::PageDown:
        cmd_ScrollRisks[1]->click();
        break;
    case DesignerCommand::AssessmentMenu:
        m_menus->showCriteriaMenu(mapToGlobal(rect().center()));
        break;
    }
    return true;
}

bool Criteria_Master::eventFilter(QObject *watched, QEvent *event)
{
    // The application filter sees keys for every window. Dialogs are windows of their own, so this
    // test leaves their keys to them.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        return handleKey(static_cast<QKeyEvent *>(event));
    }
    if (watched == m_canvas) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton)
                m_menus->showCriteriaMenu(mouse->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_pointer->setCursor(Qt::ArrowCursor);
            // In Full Screen the tool bar slides in while the pointer is at the top edge and out
            // again once it has left. A slide still running is allowed to finish before the bar is
            // sent away.
            if (!isNormalView()) {
                if (m_screen->tw(qRound(mouse->position().y()), true) < 50) {
                    if (Frame_Font_Properties->isHidden() || m_toolBar->slidingIn())
                        tmr_PopToolBar->start();
                    if (m_toolBar->narrowScreen())
                        cmd_MoreButtons->show();
                } else if (Frame_Font_Properties->isVisible() && !tmr_PopToolBar->isActive()) {
                    tmr_PopToolBar->start();
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallix::rirare
