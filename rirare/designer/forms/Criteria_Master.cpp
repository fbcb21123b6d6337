#include "rirare/designer/forms/Criteria_Master.h"

#include "common/Prompt.h"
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
namespace {

struct GraphEntry
{
    const char *text;
    int value;
};

constexpr std::array<GraphEntry, 7> kGraphTypes{{{"None", 0}, {"Column 2D", 2}, {"Column 3D", 3}, {"Bar 2D", 4},
    {"Bar 3D", 5}, {"Pyramid 2D", 20}, {"Pyramid 3D", 21}}};

QAction *namedAction(QMenu *menu, const QString &name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// Measuring, placing and storing run in Full Screen; from Normal View the window switches there
// behind the raised cover and back. The control that had the keyboard has it again afterwards:
// hiding the tool bar for the switch would move it elsewhere.
class Criteria_Master::FullScreenWork
{
public:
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
    QPointer<QWidget> m_focus;
};

Criteria_Master::Criteria_Master(Workshop &workshop, DesignerState &state, DesignerHooks hooks, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_workshop(workshop)
    , m_state(state)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Criteria_Master"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setAutoFillBackground(true);
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    setMouseTracking(true);

    DesignerScreen::Context context;
    context.normalView = [this] { return isNormalView(); };
    context.areaTwips = [this] {
        return QSize(int(m_screen->tw(m_canvas->width())), int(m_screen->tw(m_canvas->height(), true)));
    };
    context.shownItem = [this]() -> qsizetype {
        const qsizetype selected = m_hooks.listSelection ? m_hooks.listSelection() : 0;
        return selected < 0 ? 0 : selected;
    };
    context.installFolder = m_hooks.installFolder;
    m_screen = std::make_unique<DesignerScreen>(m_workshop, m_state, m_canvas, std::move(context));
    m_screen->voting.bgndImage->setMouseTracking(true);

    buildMenus();
    buildToolBar();
    buildFrames();
    buildButtons();

    DesignerPointer::Window window;
    window.normalView = [this] { return isNormalView(); };
    window.toolBar = Frame_Font_Properties;
    window.popToolBar = [this] { tmr_PopToolBar->start(); };
    window.chartMenu = [this](QPoint at) { popupChartMenu->popup(at); };
    window.scaleMenu = [this](QPoint at) { showScaleMenu(at); };
    window.indicatorMenu = [this](QPoint at) { mnuMessageColourPopUp->popup(at); };
    window.editText = [this](QLabel *label) { editText(label); };
    window.takeFocus = [this] { setFocus(); };
    window.barBase = [this] { return isNormalView() ? menuBar->height() : 0; };
    window.textMenu = [this](QPoint at) { showDesignerTextMenu(*this, at); };
    m_pointer = std::make_unique<DesignerPointer>(*m_screen, std::move(window));
    m_screen->elementMade = [this](QWidget *element) { m_pointer->watch(element); };
    m_screen->placeBalanceGrid = [this] { fillBalanceGrid(); };
    m_screen->scaleChanged = [this] { watchElements(); };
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
    tmr_PopToolBar = new QTimer(this);
    tmr_PopToolBar->setObjectName(QStringLiteral("tmr_PopToolBar"));
    tmr_PopToolBar->setInterval(5);
    connect(tmr_PopToolBar, &QTimer::timeout, this, &Criteria_Master::tmr_PopToolBar_Timer);
    Timer1->start();
    qApp->installEventFilter(this);
    installDesignerTools(*this);
}

Criteria_Master::~Criteria_Master()
{
    qApp->removeEventFilter(this);
    m_pointer.reset();
}

void Criteria_Master::watchElements()
{
    DesignerScreen &s = *m_screen;
    for (QWidget *w : std::initializer_list<QWidget *>{s.voting.lbl_Risk, s.voting.lbl_Assessment, s.lbl_PCAPrompt,
             s.lbl_PCAItem[0], s.lbl_PCAItem[1], s.img_chart, s.Img_VC, s.labelAverageScore})
        m_pointer->watch(w);
    for (QLabel *label : std::as_const(s.voting.lbl_Criteria))
        m_pointer->watch(label);
}

void Criteria_Master::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setNativeMenuBar(false);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("critera1FileMenu"));
    QAction *save = namedAction(file, QStringLiteral("savemenu"), QStringLiteral("&Save"));
    QAction *saveAs = namedAction(file, QStringLiteral("saveasMenu"), QStringLiteral("Save &as"));
    save->setVisible(false);
    saveAs->setVisible(false);
    connect(save, &QAction::triggered, this, [this] {
        if (m_hooks.saveProcess)
            m_hooks.saveProcess();
    });
    connect(saveAs, &QAction::triggered, this, [this] {
        if (m_hooks.saveProcessAs)
            m_hooks.saveProcessAs();
    });
    file->addSeparator()->setVisible(false);
    connect(namedAction(file, QStringLiteral("Criteria_MasterPrint"), QStringLiteral("&Print")), &QAction::triggered,
        this, &Criteria_Master::Criteria_MasterPrint_Click);
    connect(namedAction(file, QStringLiteral("closeMenu"), QStringLiteral("&Close")), &QAction::triggered, this,
        &Criteria_Master::Command3_Click);
    connect(namedAction(file, QStringLiteral("mnu_ReturnToList"), QStringLiteral("Return To List")),
        &QAction::triggered, this, &Criteria_Master::Command3_Click);
    QMenu *edit = menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    QAction *copy = namedAction(edit, QStringLiteral("c1CopyToClipboard"), QStringLiteral("Copy to clipboard"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    addAction(copy);
    connect(copy, &QAction::triggered, this, &Criteria_Master::c1CopyToClipboard_Click);
    QMenu *view = menuBar->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("mnu_View"));
    mnu_ToolBar = namedAction(view, QStringLiteral("mnu_ToolBar"), QStringLiteral("Toolbar"));
    mnu_ToolBar->setCheckable(true);
    mnu_ToolBar->setChecked(true);
    connect(mnu_ToolBar, &QAction::triggered, this, &Criteria_Master::mnu_ToolBar_Click);
    mnu_FullScreen = namedAction(view, QStringLiteral("mnu_FullScreen"), QStringLiteral("Full Screen"));
    connect(mnu_FullScreen, &QAction::triggered, this, [this] { ShowHideMenuBars(true); });

    popupChartMenu = new QMenu(this);
    popupChartMenu->setObjectName(QStringLiteral("popupChartMenu"));
    connect(namedAction(popupChartMenu, QStringLiteral("ChartMenuFontSize"), QStringLiteral("Font")),
        &QAction::triggered, this, &Criteria_Master::ChartMenuFontSize_Click);
    connect(namedAction(popupChartMenu, QStringLiteral("ChartMenuFontColour0"), QStringLiteral("Font Colour")),
        &QAction::triggered, this, [this] { ChartMenuFontColour_Click(0); });
    connect(namedAction(popupChartMenu, QStringLiteral("ChartMenuFontColour1"), QStringLiteral("Shadow Colour")),
        &QAction::triggered, this, [this] { ChartMenuFontColour_Click(1); });
    ChartMenuFontShadow = namedAction(popupChartMenu, QStringLiteral("ChartMenuFontShadow"), QStringLiteral("Shadow On/Off"));
    ChartMenuFontShadow->setCheckable(true);
    connect(ChartMenuFontShadow, &QAction::triggered, this, &Criteria_Master::ChartMenuFontShadow_Click);
    popupChartMenu->addSeparator();
    connect(namedAction(popupChartMenu, QStringLiteral("ChartMenuBarColour0"), QStringLiteral("This Bar Colour")),
        &QAction::triggered, this, [this] { ChartMenuBarColour_Click(0); });
    connect(namedAction(popupChartMenu, QStringLiteral("ChartMenuBarColour1"), QStringLiteral("ALL Bar Colours")),
        &QAction::triggered, this, [this] { ChartMenuBarColour_Click(1); });
    popupChartMenu->addSeparator();
    connect(namedAction(popupChartMenu, QStringLiteral("ChartMenuSendToBack"), QStringLiteral("Send To Back")),
        &QAction::triggered, this, &Criteria_Master::ChartMenuSendToBack_Click);

    mnu_CriteriaMenu = new QMenu(this);
    mnu_CriteriaMenu->setObjectName(QStringLiteral("mnu_CriteriaMenu"));
    connect(namedAction(mnu_CriteriaMenu, QStringLiteral("mnu_CriteriaEditMenu"), QStringLiteral("Edit")),
        &QAction::triggered, this, [this] {
            const int i = m_state.currentScalePoint;
            if (i >= 0 && i < m_screen->scaleCount())
                editText(m_screen->voting.lbl_Criteria[i]);
        });
    mnu_CriteriaMenu->addSeparator();
    connect(namedAction(mnu_CriteriaMenu, QStringLiteral("mnu_RemoveItem"), QStringLiteral("Remove This Item")),
        &QAction::triggered, this, [this] { Command2->click(); });
    connect(namedAction(mnu_CriteriaMenu, QStringLiteral("mnu_InsertItem"), QStringLiteral("Insert Below This Item")),
        &QAction::triggered, this, [this] { Command1->click(); });

    mnuMessageColourPopUp = new QMenu(this);
    mnuMessageColourPopUp->setObjectName(QStringLiteral("mnuMessageColourPopUp"));
    connect(namedAction(mnuMessageColourPopUp, QStringLiteral("mnuMessageColour"), QStringLiteral("Colour")),
        &QAction::triggered, this, &Criteria_Master::mnuMessageColour_Click);
    QMenu *position = mnuMessageColourPopUp->addMenu(QStringLiteral("Position"));
    const QStringList corners{QStringLiteral("Top Left"), QStringLiteral("Top Right"), QStringLiteral("Bottom Left"),
        QStringLiteral("Bottom Right")};
    for (int i = 0; i < 4; ++i)
        connect(namedAction(position, QStringLiteral("mnu_AverageScoreIndicatorPos%1").arg(i), corners[i]),
            &QAction::triggered, this, [this, i] { mnu_AverageScoreIndicatorPos_Click(i); });

    Criteria_MasterPopupMenu = new QMenu(this);
    Criteria_MasterPopupMenu->setObjectName(QStringLiteral("Criteria_MasterPopupMenu"));
    for (int k = 1; k <= 9; ++k)
        connect(namedAction(Criteria_MasterPopupMenu, QStringLiteral("Criteria_MasterPopupMenu%1").arg(k),
                    QStringLiteral("Assessment %1").arg(k)),
            &QAction::triggered, this, [this, k] { changeAssessment(k); });
}

void Criteria_Master::buildToolBar()
{
    Frame_Font_Properties = new QFrame(this);
    Frame_Font_Properties->setObjectName(QStringLiteral("Frame_Font_Properties"));
    Frame_Font_Properties->setFrameShape(QFrame::Panel);
    Frame_Font_Properties->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(Frame_Font_Properties);
    row->setContentsMargins(6, 4, 6, 4);
    const auto column = [&](std::initializer_list<QWidget *> widgets) {
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        for (QWidget *w : widgets)
            col->addWidget(w);
        row->addLayout(col);
    };
    chk_showtext[0] = new QCheckBox(QStringLiteral("Assessment Title"), Frame_Font_Properties);
    chk_showtext[1] = new QCheckBox(QStringLiteral("Voting Scale"), Frame_Font_Properties);
    for (int i = 0; i < 2; ++i) {
        chk_showtext[size_t(i)]->setObjectName(QStringLiteral("chk_showtext%1").arg(i));
        chk_showtext[size_t(i)]->setChecked(true);
        connect(chk_showtext[size_t(i)], &QCheckBox::toggled, this, [this, i] { chk_showtext_Click(i); });
    }
    column({chk_showtext[0], chk_showtext[1]});
    Cmd_image[0] = button(Frame_Font_Properties, QStringLiteral("Cmd_image0"), QStringLiteral("Assessment &Image"));
    Cmd_image[1] = button(Frame_Font_Properties, QStringLiteral("Cmd_image1"), QStringLiteral("&Clear Image"));
    connect(Cmd_image[0], &QPushButton::clicked, this, [this] { Cmd_image_Click(0); });
    connect(Cmd_image[1], &QPushButton::clicked, this, [this] { Cmd_image_Click(1); });
    column({Cmd_image[0], Cmd_image[1]});
    row->addWidget(separator(Frame_Font_Properties));
    Combo_VoteType = new QComboBox(Frame_Font_Properties);
    Combo_VoteType->setObjectName(QStringLiteral("Combo_VoteType"));
    connect(Combo_VoteType, &QComboBox::activated, this, &Criteria_Master::Combo_VoteType_Click);
    Combo_GraphType = new QComboBox(Frame_Font_Properties);
    Combo_GraphType->setObjectName(QStringLiteral("Combo_GraphType"));
    for (const GraphEntry &e : kGraphTypes)
        Combo_GraphType->addItem(QString::fromLatin1(e.text), e.value);
    connect(Combo_GraphType, &QComboBox::activated, this, &Criteria_Master::Combo_GraphType_Click);
    column({Combo_VoteType, Combo_GraphType});
    chk_GraphAxis = new QCheckBox(QStringLiteral("Graph Axis"), Frame_Font_Properties);
    chk_GraphAxis->setObjectName(QStringLiteral("chk_GraphAxis"));
    chk_GraphOutline = new QCheckBox(QStringLiteral("Graph Outline"), Frame_Font_Properties);
    chk_GraphOutline->setObjectName(QStringLiteral("chk_GraphOutline"));
    connect(chk_GraphAxis, &QCheckBox::toggled, this, [this](bool on) {
        m_screen->design().graphAxis = on;
        m_screen->positionGraph();
    });
    connect(chk_GraphOutline, &QCheckBox::toggled, this, [this](bool on) {
        m_screen->design().graphOutline = on;
        m_screen->positionGraph();
    });
    column({chk_GraphAxis, chk_GraphOutline});
    cmd_resetLayout = button(Frame_Font_Properties, QStringLiteral("cmd_resetLayout"), QStringLiteral("Reset Lay&out"));
    cmd_SaveLayout = button(Frame_Font_Properties, QStringLiteral("cmd_SaveLayout"), QStringLiteral("&Save Layout"));
    connect(cmd_resetLayout, &QPushButton::clicked, this, &Criteria_Master::cmd_resetLayout_Click);
    column({cmd_resetLayout, cmd_SaveLayout});
    row->addWidget(separator(Frame_Font_Properties));
    auto *snap = new QFrame(Frame_Font_Properties);
    snap->setObjectName(QStringLiteral("fra_SnapToGrid"));
    fra_SnapToGrid = snap;
    auto *snapRow = new QHBoxLayout(snap);
    snapRow->setContentsMargins(0, 0, 0, 0);
    chk_SnapToGrid = new QCheckBox(QStringLiteral("Snap to Grid"), snap);
    chk_SnapToGrid->setObjectName(QStringLiteral("chk_SnapToGrid"));
    auto *sizes = new QVBoxLayout;
    opt_GridSize[0] = new QRadioButton(QStringLiteral("Small Grid"), snap);
    opt_GridSize[1] = new QRadioButton(QStringLiteral("Large Grid"), snap);
    opt_GridSize[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        opt_GridSize[size_t(i)]->setObjectName(QStringLiteral("opt_GridSize%1").arg(i));
        opt_GridSize[size_t(i)]->setEnabled(false);
        sizes->addWidget(opt_GridSize[size_t(i)]);
        connect(opt_GridSize[size_t(i)], &QRadioButton::clicked, this, [this, i] { m_state.gridStep = i == 0 ? 200 : 600; });
    }
    snapRow->addWidget(chk_SnapToGrid);
    snapRow->addLayout(sizes);
    connect(chk_SnapToGrid, &QCheckBox::toggled, this, [this](bool on) {
        m_state.snapToGrid = on;
        for (QRadioButton *option : opt_GridSize)
            option->setEnabled(on);
    });
    row->addWidget(snap);
    chk_LockCriteriaLabels = new QCheckBox(QStringLiteral("Lock Criteria Scale"), Frame_Font_Properties);
    chk_LockCriteriaLabels->setObjectName(QStringLiteral("chk_LockCriteriaLabels"));
    chk_LockCriteriaLabels->setChecked(true);
    connect(chk_LockCriteriaLabels, &QCheckBox::toggled, this, [this](bool on) { m_state.lockScale = on; });
    row->addWidget(chk_LockCriteriaLabels);
    row->addWidget(separator(Frame_Font_Properties));
    auto *scroll = new QLabel(QStringLiteral("Scroll Item List"), Frame_Font_Properties);
    scroll->setObjectName(QStringLiteral("lbl_ScrollRisks"));
    auto *pages = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmd_ScrollRisks[size_t(i)] = button(Frame_Font_Properties, QStringLiteral("cmd_ScrollRisks%1").arg(i),
            i == 0 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
        cmd_ScrollRisks[size_t(i)]->setToolTip(i == 0 ? QStringLiteral("Page Up") : QStringLiteral("Page Down"));
        pages->addWidget(cmd_ScrollRisks[size_t(i)]);
    }
    auto *scrollColumn = new QVBoxLayout;
    scrollColumn->addWidget(scroll);
    scrollColumn->addLayout(pages);
    row->addLayout(scrollColumn);
    row->addWidget(separator(Frame_Font_Properties));
    cmd_Preview = button(Frame_Font_Properties, QStringLiteral("cmd_Preview"), QStringLiteral("Full Screen"));
    cmd_Preview->setToolTip(QStringLiteral("F11"));
    connect(cmd_Preview, &QPushButton::clicked, this, [this] { ShowHideMenuBars(true); });
    row->addWidget(cmd_Preview);
    row->addStretch(1);

    cmd_MoreButtons = button(this, QStringLiteral("cmd_MoreButtons"), QStringLiteral("More >>"));
    cmd_MoreButtons->hide();
    connect(cmd_MoreButtons, &QPushButton::clicked, this, &Criteria_Master::cmd_MoreButtons_Click);
}

void Criteria_Master::buildFrames()
{
    Frame_NumCriteria = new QGroupBox(QStringLiteral("What is the voting scale?"), this);
    Frame_NumCriteria->setObjectName(QStringLiteral("Frame_NumCriteria"));
    Frame_NumCriteria->setAutoFillBackground(true);
    auto *grid = new QHBoxLayout(Frame_NumCriteria);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    for (int i = 0; i < 9; ++i) {
        opt_scale[size_t(i)] = new QRadioButton(
            i == 0 ? QStringLiteral("1 - 2 ") : QStringLiteral("1 - %1").arg(i + 2), Frame_NumCriteria);
        opt_scale[size_t(i)]->setObjectName(QStringLiteral("opt_scale%1").arg(i));
        (i < 5 ? left : right)->addWidget(opt_scale[size_t(i)]);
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

void Criteria_Master::buildButtons()
{
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("&Insert"));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("&Remove"));
    Command6 = button(this, QStringLiteral("Command6"), QStringLiteral("&Assessments"));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("Return to &list"));
    for (QPushButton *b : {Command1, Command2, Command6, Command3})
        b->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { m_screen->insertPoint(); });
    connect(Command2, &QPushButton::clicked, this, [this] { m_screen->removePoint(); });
    connect(Command6, &QPushButton::clicked, this,
        [this] { showCriteriaMenu(Command6->mapToGlobal(QPoint(0, 0))); });
    connect(Command3, &QPushButton::clicked, this, &Criteria_Master::Command3_Click);
}

bool Criteria_Master::isNormalView() const
{
    return menuBar && !menuBar->isHidden();
}

// Narrow: the tool bar's controls, every one shown, need more room than the window gives them.
bool Criteria_Master::narrowScreen() const
{
    int need = Frame_Font_Properties->sizeHint().width();
    for (QWidget *extra : barExtras())
        if (extra->isHidden())
            need += extra->sizeHint().width() + Frame_Font_Properties->layout()->spacing();
    return width() < 1024 || need > width() - m_screen->px(100);
}

QList<QWidget *> Criteria_Master::barExtras() const
{
    return {chk_LockCriteriaLabels, fra_SnapToGrid};
}

// As many extras hidden as the bar needs to fit the window; at least the first.
void Criteria_Master::hideBarExtras()
{
    QLayout *row = Frame_Font_Properties->layout();
    for (QWidget *extra : barExtras())
        extra->show();
    for (QWidget *extra : barExtras()) {
        row->invalidate();
        if (extra != barExtras().first() && Frame_Font_Properties->sizeHint().width() <= width())
            break;
        extra->hide();
    }
    row->invalidate();
}

// The docked tool bar: the window's width; on a narrow screen never narrower than its controls
// need, the rest of it brought into view by "More >>".
int Criteria_Master::barWidth() const
{
    return narrowScreen() ? std::max(width(), Frame_Font_Properties->sizeHint().width()) : width();
}

void Criteria_Master::cover(bool shown)
{
    if (m_hooks.showCover)
        m_hooks.showCover(shown);
}

void Criteria_Master::placeOverShow()
{
    if (m_hooks.placeOverShow && m_hooks.placeOverShow(this))
        return;
    if (!isVisible() && screen())
        setGeometry(screen()->geometry());
}

void Criteria_Master::refreshCanvasBackground()
{
    const QSize size = m_canvas->size().expandedTo(QSize(1, 1));
    QImage picture = m_hooks.coverPicture ? m_hooks.coverPicture() : QImage();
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
    if (n < 1 || n > 9)
        return;
    m_state.currentAssessment = n;
    m_state.selectedScalePoint = -1;
    RirareProcess &process = m_workshop.process;
    AssessmentDef &def = process.assessments[size_t(n - 1)];
    if (!def.active) {
        const QString caption = m_hooks.menuCaption
            ? m_hooks.menuCaption(n)
            : QStringLiteral("A%1: ").arg(n) + process.assessmentNames[size_t(n - 1)];
        if (prompt().msgBox(activationQuestion(caption), Msg::YesNo, QStringLiteral("Assessment Enable"))
            == MsgResult::Yes)
            def.active = true;
    }
    m_state.startingUp = true;
    if (!m_loaded)
        Form_Load();
    // Only once the window has its place: the start-up layout run from a wait inside the placing
    // would measure a canvas not yet sized and put the chart over the texts.
    Timer2->start();
    cover(true);
    const QString caption = QStringLiteral("Assessment %1").arg(n);
    if (isNormalView())
        setWindowTitle(caption);
    else
        m_keptCaption = caption;
    show();
    raise();
    activateWindow();
    // The designer stays over the show and the list: its boxes and dialogs stand over it.
    setPromptOwner(this);
    m_screen->labelAverageScore->setVisible(m_screen->voteKind() == VoteKind::Scale);
}

void Criteria_Master::Form_Load()
{
    m_loaded = true;
    m_state.lockScale = true;
    m_state.gridStep = 400;
    m_state.snapToGrid = false;
    m_state.axisLock.clear();
    m_state.labelMoveBusy = false;
    m_state.resizeRedrawCount = 0;
    placeOverShow();
    m_canvas->setGeometry(rect());
    m_screen->currentLabel = m_screen->voting.lbl_Risk;

    const qsizetype items = m_workshop.process.items.size();
    const qsizetype row = m_hooks.listSelection ? m_hooks.listSelection() : -1;
    cmd_ScrollRisks[0]->setEnabled(items >= 2 && row > 0);
    cmd_ScrollRisks[1]->setEnabled(items >= 2 && row + 1 < items);

    fillVoteTypes();
    menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
    const bool narrow = narrowScreen();
    if (narrow) {
        hideBarExtras();
        cmd_MoreButtons->setText(QStringLiteral("More >>"));
    } else {
        for (QWidget *extra : barExtras())
            extra->show();
    }
    Frame_Font_Properties->setGeometry(0, menuBar->height(), barWidth(), Frame_Font_Properties->sizeHint().height());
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
    if (process.runByAssessment != 0) {
        Combo_VoteType->addItem(QStringLiteral("Not Available"), 1);
        Combo_VoteType->setToolTip(QStringLiteral("To enable you must select run by item"));
    } else {
        Combo_VoteType->addItem(QStringLiteral("Scalar"), 1);
        Combo_VoteType->addItem(QStringLiteral("Balance/PCA"), 3);
        Combo_VoteType->setToolTip({});
    }
    Combo_VoteType->setEnabled(true);
    if (!process.isUntitled() && QFileInfo(progressLogPath(process.processPath)).isFile()) {
        Combo_VoteType->setEnabled(false);
        Combo_VoteType->setToolTip(QStringLiteral("To change vote type you need to clear data first"));
    }
}

void Criteria_Master::Timer1_Timer()
{
    Timer1->stop();
    FullScreenWork work(*this);
    if (!narrowScreen())
        Frame_Font_Properties->resize(width() - m_screen->px(100), Frame_Font_Properties->height());
    refreshCanvasBackground();
    // "Save Layout" follows the assessment's own picture, whichever start-up step ends last.
    cmd_SaveLayout->setEnabled(!m_screen->design().imagePath.isEmpty());
}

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
            const QSignalBlocker block(Combo_VoteType);
            Combo_VoteType->setCurrentIndex(m_screen->voteKind() == VoteKind::Balance && Combo_VoteType->count() > 1 ? 1 : 0);
        }
        selectGraphType(m_screen->design().graphType);
        {
            const QSignalBlocker axis(chk_GraphAxis);
            const QSignalBlocker outline(chk_GraphOutline);
            chk_GraphAxis->setChecked(m_screen->design().graphAxis);
            chk_GraphOutline->setChecked(m_screen->design().graphOutline);
        }
        m_screen->initPositions();
        PositionButtons();
        cmd_SaveLayout->setEnabled(!m_screen->design().imagePath.isEmpty());
        if (m_screen->voteKind() == VoteKind::Balance || Combo_GraphType->currentIndex() <= 0)
            m_screen->img_chart->hide();
        m_screen->fillAverageScore();
    }
    m_state.startingUp = false;
    m_screen->savePositions();
    applyVoteModeControls();
    m_screen->initBorderPositions(true);
    cover(false);
}

void Criteria_Master::selectGraphType(int value)
{
    const QSignalBlocker block(Combo_GraphType);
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
        const QSignalBlocker block(chk_showtext[i]);
        chk_showtext[i]->setEnabled(!balance);
        chk_showtext[i]->setChecked(!balance && (i == 0 ? d.showTitle : d.showScale));
    }
    Combo_GraphType->setEnabled(!balance);
    chk_GraphAxis->setEnabled(!balance);
    chk_GraphOutline->setEnabled(!balance);
    fillBalanceGrid();
    const int p = m_screen->scaleCount();
    opt_scale[size_t(std::clamp(p - 2, 0, 8))]->setChecked(true);
    const bool scaleShown = chk_showtext[1]->isChecked();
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

void Criteria_Master::ShowHideMenuBars(bool user)
{
    const QPoint before = m_canvas->mapToGlobal(QPoint(0, 0));
    if (user)
        cover(true);
    if (!windowTitle().isEmpty()) {
        m_keptCaption = windowTitle();
        setWindowTitle(QString());
    } else {
        setWindowTitle(m_keptCaption);
        m_keptCaption.clear();
    }
    const bool normal = !isNormalView();
    menuBar->setVisible(normal);
    if (normal) {
        if (mnu_ToolBar->isChecked()) {
            Frame_Font_Properties->move(0, menuBar->height());
            Frame_Font_Properties->show();
        }
    } else {
        Frame_Font_Properties->hide();
        tmr_PopToolBar->stop();
        m_slideStep = 0;
    }
    if (user) {
        for (QPushButton *b : {Command1, Command2, Command6})
            b->setVisible(!b->isVisible());
    }
    if (narrowScreen()) {
        cmd_MoreButtons->move(width() - cmd_MoreButtons->width(), Frame_Font_Properties->geometry().bottom() + 1);
        cmd_MoreButtons->setVisible(Frame_Font_Properties->isVisible());
        cmd_MoreButtons->raise();
    }
    showScaleFrames();
    cmd_Preview->setText(normal ? QStringLiteral("Full Screen") : QStringLiteral("Normal View"));
    // The canvas is the client area; what moves of it across the first switch is the offset.
    if (!m_state.viewOffsetsTaken) {
        const QPoint after = m_canvas->mapToGlobal(QPoint(0, 0));
        m_state.viewOffsetX = m_screen->tw(std::abs(after.x() - before.x()));
        m_state.viewOffsetY = m_screen->tw(std::abs(after.y() - before.y()), true);
        m_state.viewOffsetsTaken = true;
    }
    placeOverShow();
    if (m_state.viewOffsetX != 0 || m_state.viewOffsetY != 0) {
        const int dx = m_screen->px(normal ? -m_state.viewOffsetX : m_state.viewOffsetX);
        const int dy = m_screen->px(normal ? -m_state.viewOffsetY : m_state.viewOffsetY, true);
        DesignerScreen &s = *m_screen;
        QList<QWidget *> shifted{s.labelAverageScore, s.voting.bgndImage, s.img_chart, s.Img_VC, Command1, Command2,
            Command6, Command3, s.voting.lbl_Assessment, s.voting.lbl_Risk, s.lbl_PCAPrompt, Frame_PCAScale,
            Frame_NumCriteria, s.lbl_PCAItem[0], s.lbl_PCAItem[1]};
        for (QLabel *label : std::as_const(s.voting.lbl_Criteria))
            shifted.append(label);
        for (QWidget *w : shifted)
            w->move(w->x() + dx, w->y() + dy);
    }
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
        if (bar && !bar->isHidden() && bar->parentWidget() == this)
            below = std::max(below, m_canvas->mapFrom(this, QPoint(0, bar->geometry().bottom() + 1)).y());
    }
    if (indicator->y() < below + 4)
        indicator->move(indicator->x(), below + 4);
}

void Criteria_Master::tmr_PopToolBar_Timer()
{
    QFrame *bar = Frame_Font_Properties;
    const double barHeight = m_screen->tw(bar->height(), true);
    if (m_slideStep < 0)
        cmd_MoreButtons->hide();
    if (bar->isHidden()) {
        bar->setGeometry(0, -bar->height(), barWidth(), bar->height());
        m_barTop = -barHeight;
        bar->show();
        bar->raise();
        m_slideStep = 20;
    }
    m_barTop += m_slideStep;
    if (m_barTop >= 0 && m_slideStep > 0) {
        m_barTop = 0;
        m_slideStep = -20;
        tmr_PopToolBar->stop();
        if (narrowScreen()) {
            cmd_MoreButtons->move(cmd_MoreButtons->x(), bar->height());
            cmd_MoreButtons->show();
            cmd_MoreButtons->raise();
        }
    } else if (m_barTop < -barHeight && m_slideStep < 0) {
        bar->hide();
        m_barTop = 0;
        m_slideStep = 20;
        tmr_PopToolBar->stop();
    }
    bar->move(bar->x(), m_screen->px(m_barTop, true));
}

void Criteria_Master::cmd_MoreButtons_Click()
{
    QFrame *bar = Frame_Font_Properties;
    const int w = width();
    if (cmd_MoreButtons->text() == QLatin1String("More >>")) {
        for (QWidget *extra : barExtras())
            extra->show();
        bar->layout()->invalidate();
        cmd_MoreButtons->setText(QStringLiteral("<< Back"));
        const int full = std::max(bar->sizeHint().width(), w);
        bar->resize(full, bar->height());
        bar->move(w - full, bar->y());
    } else {
        cmd_MoreButtons->setText(QStringLiteral("More >>"));
        hideBarExtras();
        bar->move(0, bar->y());
        bar->resize(barWidth(), bar->height());
    }
    cmd_MoreButtons->raise();
}

void Criteria_Master::mnu_ToolBar_Click()
{
    Frame_Font_Properties->setVisible(!Frame_Font_Properties->isVisible());
    if (narrowScreen())
        cmd_MoreButtons->setVisible(Frame_Font_Properties->isVisible());
    mnu_ToolBar->setChecked(Frame_Font_Properties->isVisible());
}

void Criteria_Master::changeAssessment(int n)
{
    cover(true);
    if (!isNormalView())
        ShowHideMenuBars(false);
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
    if (!m_closing) {
        m_closing = true;
        cover(true);
        unsetCursor();
        Timer2->stop();
        if (m_loaded && !m_state.startingUp)
            m_screen->setCriteriaStr();
        if (promptOwner() == this)
            setPromptOwner(nullptr);
        if (m_hooks.returnToList)
            m_hooks.returnToList(m_state.shownItem);
        cover(false);
    }
    QWidget::closeEvent(event);
}

void Criteria_Master::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_canvas->setGeometry(rect());
    if (menuBar)
        menuBar->resize(width(), menuBar->sizeHint().height());
}

void Criteria_Master::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && windowState() != Qt::WindowNoState) {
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
        selectGraphType(m_screen->design().graphType);
    }
    m_screen->initBorderPositions(true);
    cover(false);
}

void Criteria_Master::Combo_VoteType_Click()
{
    if (m_state.showingCriteria)
        return;
    if (Combo_VoteType->currentIndex() < 0)
        Combo_VoteType->setCurrentIndex(0);
    AssessmentScreen &d = m_screen->design();
    const VoteKind kind = VoteKind(Combo_VoteType->currentData().toInt());
    d.voteKind = kind;
    m_screen->savePositions();
    if (kind != VoteKind::Balance) {
        d.showTitle = true;
        d.showScale = true;
        chk_GraphAxis->setEnabled(true);
        chk_GraphOutline->setEnabled(true);
    } else {
        if (d.imagePath.isEmpty())
            Cmd_image_Click(0);
        selectGraphType(0);
        Combo_GraphType_Click();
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
    chk_GraphAxis->setChecked(d.graphType != 4 && d.graphType != 5);
    d.graphAxis = chk_GraphAxis->isChecked();
}

void Criteria_Master::chk_showtext_Click(int index)
{
    QCheckBox *box = chk_showtext[size_t(index)];
    AssessmentScreen &d = m_screen->design();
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
        m_screen->currentLabel = m_screen->voting.lbl_Criteria.last();
        m_state.scaleDeleteEnabled = true;
    }
    Command1->setVisible(shown);
    Command2->setVisible(shown);
    showScaleFrames();
    if (!shown)
        opt_scale[size_t(std::clamp(m_screen->scaleCount() - 2, 0, 8))]->setChecked(true);
    FullScreenWork work(*this);
    m_screen->initPositions();
    m_screen->initBorderPositions(true);
}

void Criteria_Master::opt_scale_Click(int index)
{
    m_screen->setScaleSize(index + 2);
    if (m_screen->voteKind() == VoteKind::Balance || Combo_GraphType->currentIndex() < 1)
        m_screen->img_chart->hide();
    m_screen->initBorderPositions(true);
}

void Criteria_Master::ChartMenuBarColour_Click(int index)
{
    AssessmentScreen &d = m_screen->design();
    QLabel *chart = m_screen->img_chart;
    const int n = std::max(1, m_screen->scaleCount());
    const bool horizontal = d.graphType == 4 || d.graphType == 5;
    const double extent = horizontal ? m_screen->tw(chart->height(), true) : m_screen->tw(chart->width());
    QList<double> starts;
    for (int i = 0; i < n; ++i)
        starts.append(extent * i / n);
    const int bar = barAtPosition(starts, horizontal ? m_state.grabY : m_state.grabX);
    ColourDialogOptions options;
    options.initial = colourOf(d.optionColours[size_t(bar)]);
    options.owner = this;
    const std::optional<QColor> chosen = prompt().colourDialog(options);
    const qint32 colour = chosen ? storedColour(*chosen) : d.optionColours[size_t(bar)];
    d.optionColours[size_t(bar)] = colour;
    if (index == 1)
        d.optionColours.fill(colour);
    m_screen->positionGraph();
}

void Criteria_Master::ChartMenuFontColour_Click(int index)
{
    AssessmentScreen &d = m_screen->design();
    qint32 &field = index == 0 ? d.chartFont.colour : d.chartShadowColour;
    ColourDialogOptions options;
    options.initial = colourOf(field);
    options.owner = this;
    if (const std::optional<QColor> chosen = prompt().colourDialog(options))
        field = storedColour(*chosen);
    m_screen->positionGraph();
}

void Criteria_Master::ChartMenuFontShadow_Click()
{
    m_screen->design().chartShadow = ChartMenuFontShadow->isChecked();
    m_screen->positionGraph();
}

void Criteria_Master::ChartMenuFontSize_Click()
{
    FontSpec &font = m_screen->design().chartFont;
    QFont initial(font.name.isEmpty() ? QStringLiteral("Arial") : font.name);
    if (font.size > 0)
        initial.setPointSizeF(font.size);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    if (const std::optional<QFont> chosen = prompt().fontDialogFor(designerFontDialog(initial, this))) {
        font.name = chosen->family();
        font.size = double(float(chosen->pointSizeF()));
        font.bold = chosen->bold();
        font.italic = chosen->italic();
    }
    m_screen->positionGraph();
}

void Criteria_Master::ChartMenuSendToBack_Click()
{
    DesignerScreen &s = *m_screen;
    s.img_chart->lower();
    s.shp_ChartBorder->lower();
    s.labelAverageScore->lower();
    if (s.voting.bgndImage->isVisible())
        s.voting.bgndImage->lower();
}

void Criteria_Master::mnuMessageColour_Click()
{
    RirareProcess &process = m_workshop.process;
    ColourDialogOptions options;
    options.initial = colourOf(process.graphMessageColour);
    options.owner = this;
    if (const std::optional<QColor> chosen = prompt().colourDialog(options))
        process.graphMessageColour = storedColour(*chosen);
    m_screen->fillAverageScore();
    keepIndicatorInSight();
}

void Criteria_Master::mnu_AverageScoreIndicatorPos_Click(int index)
{
    static const std::array<const char *, 4> corners{"TL", "TR", "BL", "BR"};
    m_workshop.process.statsBoxPosition = QString::fromLatin1(corners[size_t(std::clamp(index, 0, 3))]);
    m_screen->placeAverageScore();
    keepIndicatorInSight();
}

void Criteria_Master::Cmd_image_Click(int index)
{
    m_state.imageDialogBusy = true;
    AssessmentScreen &d = m_screen->design();
    if (index == 0) {
        if (!m_state.wmfAdviceShown) {
            prompt().msgBox(QStringLiteral("We recommend WMF files to avoid screen flashing on refresh"), Msg::OkOnly,
                QStringLiteral("rirare information"));
            m_state.wmfAdviceShown = true;
        }
        FileDialogOptions options;
        options.filter = QStringLiteral("Image files (*.wmf;*.jpg;*.jpeg;*.bmp;*.gif;*.png)|*.wmf;*.jpg;*.jpeg;*.bmp;*.gif;*.png");
        options.folder = offeredPictureFolder(m_hooks.installFolder, d.voteKind);
        cover(false);
        const std::optional<QString> chosen = prompt().openFileName(options);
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
    if (isNormalView())
        ShowHideMenuBars(true);
    const std::optional<PrintTarget> target = prompt().printDialog({QStringLiteral("Print"), QString()});
    if (!target)
        return;
    QCoreApplication::processEvents();
    printPicture(*target, captureForm(this));
}

void Criteria_Master::c1CopyToClipboard_Click()
{
    QGuiApplication::clipboard()->setImage(captureForm(this));
}

void Criteria_Master::showCriteriaMenu(QPoint at)
{
    const RirareProcess &process = m_workshop.process;
    const QList<QAction *> entries = Criteria_MasterPopupMenu->actions();
    for (int k = 1; k <= 9 && k <= entries.size(); ++k)
        entries[k - 1]->setText(assessmentMenuText(k, process.assessmentNames[size_t(k - 1)]));
    Criteria_MasterPopupMenu->popup(at);
}

QString Criteria_Master::assessmentMenuText(int k, const QString &name)
{
    return QStringLiteral("A&%1: ").arg(k) + QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void Criteria_Master::showScaleMenu(QPoint at)
{
    const int p = m_screen->scaleCount();
    for (QAction *action : mnu_CriteriaMenu->actions()) {
        if (action->objectName() == QLatin1String("mnu_RemoveItem"))
            action->setEnabled(p >= 3);
        else if (action->objectName() == QLatin1String("mnu_InsertItem"))
            action->setEnabled(p <= 9);
    }
    mnu_CriteriaMenu->popup(at);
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
        if (i < 0)
            return;
        m_state.currentScalePoint = i;
        prefix = QString::number(i + 1) + QStringLiteral(". ");
        text = scaleCaptionText(text, i);
        question = QStringLiteral("Edit Critera text");
    }
    const std::optional<QString> answer = prompt().inputBox(question, kMatrixTitle, text);
    if (!answer || answer->isEmpty())
        return;
    label->setText(prefix + *answer);
    label->resize(label->width(), std::max(1, label->heightForWidth(label->width())));
    s.setCriteriaStr();
    s.initBorderPositions(true);
}

bool Criteria_Master::handleKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers m = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrlOnly = m == Qt::ControlModifier;
    const QWidget *focus = QApplication::focusWidget();
    const bool typing = qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QComboBox *>(focus);
    switch (event->key()) {
    case Qt::Key_Escape:
        Command3->click();
        return true;
    case Qt::Key_F11:
        ShowHideMenuBars(true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (typing || !m_screen->movingElement)
            return false;
        const int dx = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        const int dy = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
        m_pointer->nudge(dx, dy, m & (Qt::ControlModifier | Qt::AltModifier));
        return true;
    }
    case Qt::Key_Insert:
        // Taken here, so that a key passed on to the parents is not handled once more.
        if (chk_showtext[1]->isChecked() && !typing) {
            Command1->click();
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (chk_showtext[1]->isChecked() && m_state.scaleDeleteEnabled && !typing) {
            Command2->click();
            return true;
        }
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        QPushButton *b = cmd_ScrollRisks[event->key() == Qt::Key_PageUp ? 0 : 1];
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    case Qt::Key_F10:
        if (m == Qt::ShiftModifier) {
            showCriteriaMenu(mapToGlobal(rect().center()));
            return true;
        }
        return false;
    case Qt::Key_Menu:
    case Qt::Key_Super_R:
        showCriteriaMenu(mapToGlobal(rect().center()));
        return true;
    default:
        Q_UNUSED(ctrlOnly);
        return false;
    }
}

bool Criteria_Master::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        return handleKey(static_cast<QKeyEvent *>(event));
    }
    if (watched == m_canvas) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton)
                showCriteriaMenu(mouse->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_pointer->setCursor(Qt::ArrowCursor);
            if (!isNormalView()) {
                if (m_screen->tw(qRound(mouse->position().y()), true) < 50) {
                    if (Frame_Font_Properties->isHidden() || m_slideStep > 0)
                        tmr_PopToolBar->start();
                    if (narrowScreen())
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
