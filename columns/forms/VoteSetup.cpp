/*
 * Builds and runs the vote editor window: tabs, side column and closing buttons, with settings
 * sections that build their own controls into it. Edits go from a control's handler into
 * m_state.VoteDefinition; loading goes the other way, from the definition to controls found by
 * name. The constructor's order matters: pages, sections, handlers, then Form_Load, which uses all
 * of them. m_formLoading and EditorLoading mark the time when controls are filled by code and not
 * by the user. Closing asks first, then removes the marker file and reports through m_links that
 * nothing was saved.
 */
#include "columns/forms/VoteSetup.h"

#include "columns/ColumnsState.h"
#include "columns/InstallFiles.h"
#include "columns/forms/ChartStyleSettings.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/CorrectAnswerSettings.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/GroupSettings.h"
#include "columns/forms/HistoricSettings.h"
#include "columns/forms/SequenceSettings.h"
#include "columns/forms/SetupLoader.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/SoundSettings.h"
#include "columns/forms/VoteTypeSettings.h"
#include "columns/forms/layout/LayoutEditor.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/ScreenFit.h"
#include "platform/desk/Desk.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace tallix::columns {

namespace {

// The order fixes the page numbers: entry n becomes page n, its button's id and the Tab value n.
// Sections use the bare numbers too (the sound goes to page 5), so moving a caption means changing
// the enum and those calls with it.
const char *const kTabCaptions[] = {"Vote Screen",
    "Graph display",
    "Vote type",
    "Correct answers",
    "Layout",
    "Live Display",
    "Historic Data",
    "Groups"};

const QString kTitle = QStringLiteral("Vote Preferences");
// The name is appended straight to InstallFolder, so that folder has to end with its separator.
const QString kDefaultLayoutName = QStringLiteral("ssheett");

enum Tab {
    TabVoteScreen = 0,
    TabGraph = 1,
    TabVoteType = 2,
    TabCorrect = 3,
    TabLayout = 4,
    TabLive = 5,
    TabHistoric = 6,
    TabGroups = 7
};

// The chart box of a layout: width, height, left, top as fractions of the show.
struct LayoutPreset
{
    float width, height, left, top;
};
// Indexed by layout number. Entry 0 only keeps the numbering, as SetSlideLayout reads entries 1
// and 2. On a show 1000 wide, layout 1 puts the chart from 480 to 950 (0.48 + 0.47), beside the
// answers; layout 2 puts it below them, from 0.61 to 0.96 of the height.
constexpr LayoutPreset kLayoutPresets[]
    = {{0, 0, 0, 0}, {0.47f, 0.59f, 0.48f, 0.25f}, {0.86f, 0.35f, 0.08f, 0.61f}};

// The column of preview, file list and buttons beside the tabs.
constexpr int kSideWidth = 285;

// A tab's page that asks for the room of all its frames; it scrolls when the screen has less.
class PageScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // Before setWidget there is no page to measure, so the plain scroll area's hint serves.
        if (!widget())
            return QScrollArea::sizeHint();
        // The bar's width is counted in even while no bar shows. Otherwise a page that has to
        // scroll would lose that width to the bar and its frames would be squeezed.
        const int bar = verticalScrollBar()->sizeHint().width();
        return widget()->sizeHint() + QSize(bar + 2 * frameWidth(), 2 * frameWidth());
    }
};

QLabel *sketchBox(const QString &text, QWidget *parent)
{
    auto *box = new QLabel(text, parent);
    box->setFrameShape(QFrame::Box);
    box->setAlignment(Qt::AlignCenter);
    box->setWordWrap(true);
    return box;
}

// Minimises or restores the presentation program's main windows of the last scan (scanned
// when there is none yet), restoring those it minimised.
void minimisePowerPoint(bool minimise)
{
    // The list is shared and kept between calls, which is how a restore reaches the same windows
    // that were minimised.
    forms::PowerPointWindows &windows = PowerPointWindowList();
    // Only minimising starts a scan, and only with an empty list. Restoring with an empty list
    // does nothing.
    if (minimise && windows.powerPointHandles().isEmpty())
        windows.FindPowerPointWindows();
    for (qint64 handle : windows.powerPointHandles())
        desk::showWindow(handle, minimise ? desk::ShowCommand::Minimize : desk::ShowCommand::Restore);
}

}  // namespace

// Runs while the editor's own constructor is still at work, so the editor must have bound its
// state before it creates a section.
SetupSection::SetupSection(VoteSetup &setup)
    : m_window(setup)
    , m_state(setup.state())
    , m_setup(&setup)
{ }

// m_setup stays null here: editor() then returns nullptr, and setup() must not be called, as it
// dereferences that pointer.
SetupSection::SetupSection(SetupWindow &window, ColumnsState &state)
    : m_window(window)
    , m_state(state)
{ }

SetupForm &SetupSection::form() const
{
    return m_window;
}

void SetupSection::refreshPreview(bool keepCounts, bool keepFilter)
{
    // Counts the rebuilds asked for through this method; the editor's own calls to
    // RefreshSetupPreviewChart go past it.
    ++m_previewRefreshes;
    m_window.RefreshSetupPreviewChart(keepCounts, keepFilter);
}

std::optional<qint32> SetupSection::chooseColour(qint32 start)
{
    return ChooseColour(m_window, state().VoteDefinition, start);
}

VoteSetup::VoteSetup(ColumnsState &state, QWidget *parent)
    : SetupWindow(parent)
    , m_state(state)
{
    m_links.runAddVoteToSlide = [](const QString &fileName) {
        RunAddVoteToSlide(fileName);
    };
    m_links.releasePowerPointAndEnd = [] {
        ReleasePowerPointAndEnd();
    };
    m_links.minimisePowerPoint = minimisePowerPoint;
    // These two links start as empty actions, so resultsDisplayButton_Click and Command2_Click can
    // call them without a check.
    m_links.openResultsLayout = [] {
    };
    m_links.openVoteBoxLayout = [] {
    };

    setObjectName(QStringLiteral("VoteSetup"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildOutside();
    buildTabControls();

    // Every section exists before the first one builds. Sections reach each other through the
    // editor, so a call made during a build must not meet a null pointer.
    m_voteType = std::make_unique<VoteTypeSettings>(*this);
    m_chartStyle = std::make_unique<ChartStyleSettings>(*this);
    m_preview = std::make_unique<SetupPreview>(*this);
    m_sequence = std::make_unique<SequenceSettings>(*this);
    m_historic = std::make_unique<HistoricSettings>(*this);
    m_sound = std::make_unique<SoundSettings>(*this);
    m_correct = std::make_unique<CorrectAnswerSettings>(*this);
    m_groups = std::make_unique<GroupSettings>(*this);
    // Set before the builds as well, so a section that asks for a refresh while it builds has a
    // target. The second argument arrives as keepFilter.
    setPreviewRefresh(
        [this](bool keepCounts, bool option) { m_preview->RefreshSetupPreviewChart(keepCounts, option); });
    for (SetupSection *section : std::initializer_list<SetupSection *>{m_preview.get(),
             m_voteType.get(),
             m_chartStyle.get(),
             m_sequence.get(),
             m_historic.get(),
             m_sound.get(),
             m_correct.get(),
             m_groups.get()})
        section->build();
    // Added after the sections have put their frames on the pages, so the spare height gathers
    // below the last frame. A stretch added earlier would open a gap between frames.
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        tabLayout(tab)->addStretch(1);
    placeShowGraphsInGraphType();
    // Measures the finished contents, so it follows everything that adds controls. It comes before
    // Form_Load, which centres the window from the size set here.
    fitToContent();

    // Bound before Form_Load on purpose: loading sets controls and switches tabs, and that runs
    // handlers too. Opening the vote type tab, for one, runs SSTab1_Click.
    bindHandlers();
    installLayoutEditor(*this);
    Form_Load();
}

VoteSetup::~VoteSetup()
{
    // A box left with the focus runs its leave handler now, on the whole editor, not on one
    // half torn down.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // The marker stands for an open editor, whichever way it went.
    DeleteStyleSheetActive(m_state.InstallFolder);
    leaveCurrentSetupForm(m_state);
}

// Gives nullptr for a number outside the pages made by buildOutside. The value is the inner page,
// not the scroll area around it.
QWidget *VoteSetup::tabPage(int tab) const
{
    return tab >= 0 && tab < m_pages.size() ? m_pages.at(tab) : nullptr;
}

// The window takes the size its tabs and side column ask for, within the screen's free area; a
// page taller than that scrolls.
void VoteSetup::fitToContent()
{
    QScreen *screen = QApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // The window's frame is taken off first, so that the title bar and borders fit on the screen
    // as well.
    const QSize room = area.size() - forms::frameAllowance(this);
    const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    // The minimum is capped too; a minimum larger than the room would override the capped size set
    // next.
    setMinimumSize(minimumSizeHint().boundedTo(room));
    // With room for 1280 x 700 and a wish of 1100 x 820, the window becomes 1100 x 700 and its
    // pages scroll.
    resize(wanted.boundedTo(room));
}

// Gives nullptr for an unknown tab or a page whose layout is not a box. The callers in this file
// use the result unchecked, so each page must keep its box layout.
QBoxLayout *VoteSetup::tabLayout(int tab) const
{
    QWidget *page = tabPage(tab);
    return page ? qobject_cast<QBoxLayout *>(page->layout()) : nullptr;
}

// Everything outside the tab strip: the file being edited, the files of the folder, the
// preview with its elevation bar, animation and colour scheme, and the closing buttons.
void VoteSetup::buildOutside()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);

    auto *fileRow = new QHBoxLayout;
    auto *label1 = new QLabel(QStringLiteral("Style sheet:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    // More than a display: SSTab1_Click takes the vote's file name from this text when it lists
    // the historic meetings.
    auto *text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setReadOnly(true);
    fileRow->addWidget(label1);
    fileRow->addWidget(text1, 1);
    outer->addLayout(fileRow);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    // Eight tabs in two rows of four: a row of tab buttons each, over the tab widget's pages (its
    // own one-row bar stays hidden).
    auto *tabColumn = new QVBoxLayout;
    tabColumn->setSpacing(0);
    auto *rows = new QGridLayout;
    rows->setSpacing(0);
    m_tabButtons = new QButtonGroup(this);
    m_tabButtons->setExclusive(true);
    tabColumn->addLayout(rows);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Only the bar is hidden. The tab widget still keeps the open tab and the enabled state of
    // each tab, and the buttons follow it.
    m_tabs->tabBar()->hide();
    // The keys reach the tabs through their buttons, never through the hidden bar.
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // A tab widget passes its focus on to its bar by default, which would send the keys to a
    // hidden control.
    m_tabs->setFocusProxy(nullptr);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    int index = 0;
    for (const char *caption : kTabCaptions) {
        auto *scroll = new PageScroll(m_tabs);
        scroll->setObjectName(QStringLiteral("SSTab1Scroll(%1)").arg(index));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        auto *page = new QWidget(scroll);
        page->setObjectName(QStringLiteral("SSTab1Page(%1)").arg(index));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(3);
        scroll->setWidget(page);
        // m_pages keeps the inner page, where the frames go. The tab widget knows the scroll area,
        // and that is what eventFilter looks up with indexOf.
        m_pages.append(page);
        m_tabs->addTab(scroll, QString::fromLatin1(caption));
        auto *button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QStringLiteral("SSTab1Button(%1)").arg(index));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        // The button's id is the page number, which lets idClicked go straight to setCurrentIndex
        // below.
        m_tabButtons->addButton(button, index);
        // Page 5 lands in row 1, column 1 (5 / 4 and 5 % 4).
        rows->addWidget(button, index / 4, index % 4);
        // The tab widget enables the page with its tab: its button follows. The arrows move
        // between the tabs as on a tab strip.
        scroll->installEventFilter(this);
        button->installEventFilter(this);
        ++index;
    }
    // One way only: a click opens the page. The way back, for a tab opened by code, is followTab,
    // whose setChecked sends no idClicked, so the two do not chase each other.
    connect(m_tabButtons, &QButtonGroup::idClicked, m_tabs, &QTabWidget::setCurrentIndex);
    // As on a tab strip, Tab stops at the open tab's button alone.
    const auto followTab = [this](int tab) {
        for (QAbstractButton *button : m_tabButtons->buttons())
            button->setFocusPolicy(m_tabButtons->id(button) == tab ? Qt::TabFocus : Qt::NoFocus);
        if (QAbstractButton *button = m_tabButtons->button(tab))
            button->setChecked(true);
    };
    connect(m_tabs, &QTabWidget::currentChanged, this, followTab);
    // The first page is already open before the connection is made, so no signal will come for it.
    followTab(0);
    tabColumn->addWidget(m_tabs, 1);
    body->addLayout(tabColumn, 1);

    auto *sideColumn = new QWidget(this);
    sideColumn->setFixedWidth(kSideWidth);
    auto *side = new QVBoxLayout(sideColumn);
    side->setContentsMargins(0, 0, 0, 0);
    body->addWidget(sideColumn);

    auto *previewRow = new QHBoxLayout;
    auto *frame5 = new QGroupBox(QStringLiteral("Presentation preview"), this);
    frame5->setObjectName(QStringLiteral("Frame5"));
    frame5->setMinimumSize(220, 150);
    m_previewArea = new QVBoxLayout(frame5);
    m_previewArea->setContentsMargins(2, 2, 2, 2);
    previewRow->addWidget(frame5, 1);
    auto *elevation = new QScrollBar(Qt::Vertical, this);
    elevation->setObjectName(QStringLiteral("VScroll1"));
    elevation->setRange(270, 360);
    elevation->setSingleStep(5);
    elevation->setPageStep(10);
    // Set after the range: a new scroll bar ends at 99 and would cut 300 down to that.
    elevation->setValue(300);
    previewRow->addWidget(elevation);
    side->addLayout(previewRow, 1);

    auto *scheme = new QGroupBox(QStringLiteral("Colour Scheme"), this);
    scheme->setObjectName(QStringLiteral("fra_PPTColourScheme"));
    new QVBoxLayout(scheme);
    side->addWidget(scheme);

    auto *label2 = new QLabel(
        QStringLiteral("Select a file from the right to apply the attributes from an existing style sheet"),
        this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    auto *animate
        = namedControl<QPushButton>(QStringLiteral("cmdAnimate"), QStringLiteral("Animate Chart"), this);
    animate->setEnabled(false);
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("File1"));
    m_fileList->setMaximumHeight(72);
    auto *filesRow = new QHBoxLayout;
    auto *filesLeft = new QVBoxLayout;
    filesLeft->addWidget(label2, 1);
    filesLeft->addWidget(animate);
    filesRow->addLayout(filesLeft, 1);
    filesRow->addWidget(m_fileList, 1);
    side->addLayout(filesRow);

    // The folder and drive lists stay hidden: they only name the folder the file list shows.
    auto *dir1 = new QLineEdit(this);
    dir1->setObjectName(QStringLiteral("Dir1"));
    dir1->hide();
    auto *drive1 = new QLineEdit(this);
    drive1->setObjectName(QStringLiteral("Drive1"));
    drive1->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(namedControl<QPushButton>(
        QStringLiteral("resultsDisplayButton"), QStringLiteral("Results &Display"), this));
    buttons->addWidget(
        namedControl<QPushButton>(QStringLiteral("Command1"), QStringLiteral("&Save and Quit"), this));
    buttons->addWidget(namedControl<QPushButton>(QStringLiteral("Command3"), QStringLiteral("&Quit"), this));
    side->addLayout(buttons);

    m_makeMeTop = new QTimer(this);
    m_makeMeTop->setObjectName(QStringLiteral("tmr_MakeMeTop"));
    m_makeMeTop->setInterval(200);

    m_graphFontMenu = new QMenu(this);
    m_graphFontMenu->setObjectName(QStringLiteral("GraphFontMenu"));
}

// This window's own controls on the tabs: "On finishing...", the results box, the layouts, the
// votes-cast box and the pause.
void VoteSetup::buildTabControls()
{
    QWidget *page0 = tabPage(TabVoteScreen);
    auto *frame7 = new QGroupBox(QStringLiteral("On finishing..."), page0);
    frame7->setObjectName(QStringLiteral("Frame7"));
    auto *finish = new QVBoxLayout(frame7);
    // The button's index is the value stored in VoteDefinition.OnFinish.
    finish->addWidget(namedControl<QRadioButton>(
        QStringLiteral("onFinish"), 0, QStringLiteral("Return to PowerPoint"), frame7));
    finish->addWidget(namedControl<QRadioButton>(
        QStringLiteral("onFinish"), 1, QStringLiteral("Return to PowerPoint and go to next slide"), frame7));
    auto *warning = new QLabel(
        QStringLiteral(
            "If last slide in show select Tools, Options, End with black slide, or don't use this option."),
        frame7);
    warning->setObjectName(QStringLiteral("doOnFinishWarning"));
    warning->setWordWrap(true);
    // Shown by onFinish_Click when the second choice is taken, and hidden again by the first.
    warning->hide();
    finish->addWidget(warning);
    tabLayout(TabVoteScreen)->addWidget(frame7);

    QWidget *page1 = tabPage(TabGraph);
    auto *showGraphs = new QCheckBox(QStringLiteral("Show Graph / Results"), page1);
    showGraphs->setObjectName(QStringLiteral("chk_ShowGraphs"));
    showGraphs->setChecked(true);
    // A first place only: placeShowGraphsInGraphType moves the box once the sections are built. It
    // stays here when there is no frame to take it.
    tabLayout(TabGraph)->addWidget(showGraphs);
    auto *trapMouse = new QCheckBox(QStringLiteral("Trap mouse"), page1);
    trapMouse->setObjectName(QStringLiteral("trapMouseCheckBox"));
    trapMouse->setToolTip(
        QStringLiteral("Select this option to hide the mouse cursor and trap it within the graph display"));
    trapMouse->setChecked(true);
    // The box is not shown, yet Form_Load still sets it from the vote and its handler writes
    // TrapMouse.
    trapMouse->hide();
    tabLayout(TabGraph)->addWidget(trapMouse);

    QWidget *page4 = tabPage(TabLayout);
    auto *sketches = new QHBoxLayout;
    for (int layout = 0; layout < 2; ++layout) {
        // The index runs from 0 and the title from 1: index 0 draws layout 1. The sketches follow
        // kLayoutPresets, with the graph beside the answers in the first and below them in the
        // second.
        auto *frame9 = new QGroupBox(QString::number(layout + 1), page4);
        frame9->setObjectName(controlName(QStringLiteral("Frame9"), layout));
        auto *grid = new QGridLayout(frame9);
        grid->addWidget(sketchBox(QStringLiteral("Question text"), frame9), 0, 0, 1, 2);
        if (layout == 0) {
            grid->addWidget(sketchBox(QStringLiteral("Answer options"), frame9), 1, 0);
            grid->addWidget(sketchBox(QStringLiteral("Graph"), frame9), 1, 1);
        } else {
            grid->addWidget(sketchBox(QStringLiteral("Answer options"), frame9), 1, 0, 1, 2);
            grid->addWidget(sketchBox(QStringLiteral("Graph"), frame9), 2, 0, 1, 2);
        }
        sketches->addWidget(frame9);
    }
    tabLayout(TabLayout)->addLayout(sketches);
    auto *frame10 = new QGroupBox(QStringLiteral("Select"), page4);
    frame10->setObjectName(QStringLiteral("Frame10"));
    auto *select = new QVBoxLayout(frame10);
    // The index is the value of LayoutTemplate, and also the number kept in the default layout
    // file.
    select->addWidget(namedControl<QRadioButton>(
        QStringLiteral("templateOptionButton"), 0, QStringLiteral("Don't use set layouts"), frame10));
    select->addWidget(namedControl<QRadioButton>(
        QStringLiteral("templateOptionButton"), 1, QStringLiteral("Use layout 1"), frame10));
    select->addWidget(namedControl<QRadioButton>(
        QStringLiteral("templateOptionButton"), 2, QStringLiteral("Use layout 2"), frame10));
    select->addWidget(namedControl<QPushButton>(
        QStringLiteral("cmd_template_default"), QStringLiteral("Set As Defaul&t"), frame10));
    tabLayout(TabLayout)->addWidget(frame10);

    QWidget *page5 = tabPage(TabLive);
    auto *frame8 = new QGroupBox(QStringLiteral("Votes cast box"), page5);
    frame8->setObjectName(QStringLiteral("Frame8"));
    auto *box = new QHBoxLayout(frame8);
    box->addWidget(
        namedControl<QPushButton>(QStringLiteral("Command2"), QStringLiteral("Reposition"), frame8));
    box->addWidget(
        namedControl<QPushButton>(QStringLiteral("Command4"), QStringLiteral("Set as default"), frame8));
    tabLayout(TabLive)->addWidget(frame8);
    auto *frame19 = new QGroupBox(QStringLiteral("Quick start pause"), page5);
    frame19->setObjectName(QStringLiteral("Frame19"));
    auto *pause = new QVBoxLayout(frame19);
    auto *autoStart = new QCheckBox(QStringLiteral("Pause"), frame19);
    autoStart->setObjectName(QStringLiteral("CheckAutoStart"));
    pause->addWidget(autoStart);
    auto *hint = new QLabel(QStringLiteral("Deselect this option if you want the vote to start immediately "
                                           "and you are not using slide builds."),
        frame19);
    hint->setObjectName(QStringLiteral("lbl_AutoStart(0)"));
    hint->setWordWrap(true);
    pause->addWidget(hint);
    auto *explain
        = new QLabel(QStringLiteral("While Pause is ticked the vote does not start by itself, so that slide "
                                    "builds and animations can be shown first. Press V to start the vote."),
            frame19);
    explain->setObjectName(QStringLiteral("lbl_AutoStart(1)"));
    explain->setWordWrap(true);
    pause->addWidget(explain);
    tabLayout(TabLive)->addWidget(frame19);
}

// "Show Graph / Results" stands in the frame of graph types once that frame is built.
void VoteSetup::placeShowGraphsInGraphType()
{
    auto *box = SetupForm::find<QCheckBox>(QStringLiteral("chk_ShowGraphs"));
    auto *frame = SetupForm::find<QWidget>(QStringLiteral("Frame2"));
    // Without the frame or its layout the box stays directly on the tab, where buildTabControls
    // put it.
    if (!box || !frame || !frame->layout())
        return;
    // Adding the box to this layout takes it out of the tab's layout and makes the frame its
    // parent. Rows count from 0, so rowCount is the first free row: a grid using rows 0 to 2 gets
    // the box in row 3, across all its columns.
    if (auto *grid = qobject_cast<QGridLayout *>(frame->layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
    else if (auto *line = qobject_cast<QBoxLayout *>(frame->layout()))
        line->addWidget(box);
}

void VoteSetup::bindHandlers()
{
    // The index is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    for (int i = 0; i < 2; ++i)
        onClick(find<QAbstractButton>(QStringLiteral("onFinish"), i), [this, i] { onFinish_Click(i); });
    for (int i = 0; i < 3; ++i) {
        onClick(find<QAbstractButton>(QStringLiteral("templateOptionButton"), i),
            [this, i] { templateOptionButton_Click(i); });
    }
    onClick(find<QAbstractButton>(QStringLiteral("chk_ShowGraphs")),
        [this] { m_state.VoteDefinition.ShowGraphs = value(QStringLiteral("chk_ShowGraphs")) != 0; });
    onClick(find<QAbstractButton>(QStringLiteral("trapMouseCheckBox")),
        [this] { m_state.VoteDefinition.TrapMouse = qint16(value(QStringLiteral("trapMouseCheckBox"))); });
    onClick(find<QAbstractButton>(QStringLiteral("CheckAutoStart")),
        [this] { m_state.VoteDefinition.AutoStart = value(QStringLiteral("CheckAutoStart")) == 1; });
    onClick(find<QAbstractButton>(QStringLiteral("cmd_template_default")),
        [this] { cmd_template_default_Click(); });
    onClick(find<QAbstractButton>(QStringLiteral("Command2")), [this] { Command2_Click(); });
    onClick(find<QAbstractButton>(QStringLiteral("Command4")), [this] { Command4_Click(); });
    onClick(find<QAbstractButton>(QStringLiteral("resultsDisplayButton")),
        [this] { resultsDisplayButton_Click(); });
    onClick(find<QAbstractButton>(QStringLiteral("Command3")), [this] { Command3_Click(); });
    onChange(find<QLineEdit>(QStringLiteral("Dir1")), [this] { listFiles(text(QStringLiteral("Dir1"))); });
    // Writes only the folder box, whose own handler above then lists the files.
    onChange(find<QLineEdit>(QStringLiteral("Drive1")),
        [this] { setText(QStringLiteral("Dir1"), -1, text(QStringLiteral("Drive1"))); });
    connect(m_fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            File1_Click(item->text());
    });
    // The signal brings just the new tab, so m_openTab remembers the one being left. followTab was
    // connected earlier and has already run, so the buttons match when SSTab1_Click starts.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = m_openTab;
        m_openTab = tab;
        SSTab1_Click(previous);
    });
    connect(m_makeMeTop, &QTimer::timeout, this, [this] { tmr_MakeMeTop_Timer(); });
}

void VoteSetup::Form_Load()
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    // Two flags with different reach: m_formLoading is the window's own and holds back
    // templateOptionButton_Click, while EditorLoading sits in the shared state, where code outside
    // this window can read it.
    m_formLoading = true;
    m_state.EditorLoading = true;

    const FileResult marker = WriteStyleSheetActive(m_state.InstallFolder);
    // A marker that cannot be written is reported, and the editor opens all the same.
    if (!marker.ok)
        prompt().msgBox(marker.error, Msg::OkOnly | Msg::Exclamation, kTitle);

    if (QScreen *screen = QApplication::primaryScreen()) {
        // Centred with its frame, which a window manager adds once the window is shown.
        const QRect area = screen->geometry();
        const QSize outer = size() + forms::frameAllowance(this);
        // On a screen 1920 wide, a framed window of 1100 starts at 410. When the window is larger
        // than the screen the offset would be negative; the 0 keeps its top left corner, and so
        // the title bar, in view.
        move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
            area.top() + std::max(0, (area.height() - outer.height()) / 2));
    }

    InitChartColours();
    CopyPaletteToAnswerColours();
    ReadSlideTextFont();

    // Starting values, put in before LoadVoteFileIntoEditor so that whatever the load sets
    // afterwards stands.
    def.VoteKind = formats::vote_kind::CountUp;
    def.AnswerCount = 5;
    def.VoteType = 5;
    def.TrapMouse = 1;

    m_state.CurrentSetupForm = this;
    setCurrentSetupForm(this);

    setText(QStringLiteral("txt_options"), -1, QString::number(def.AnswerCount));
    SetGraphTypeButtons();
    setChecked(QStringLiteral("Option3"), def.VoteKind, true);
    setChecked(QStringLiteral("onFinish"), def.OnFinish, true);
    setChecked(QStringLiteral("templateOptionButton"), def.LayoutTemplate, true);
    setChecked(QStringLiteral("graphPlottingOptionButton"), def.GraphPlotting, true);
    setValue(QStringLiteral("trapMouseCheckBox"), -1, 1);
    setVisible(QStringLiteral("chainpollIterationsFrame"), -1, false);
    setVisible(QStringLiteral("chainpollIterationsText"), -1, false);

    m_state.DialogFolder.clear();
    setText(QStringLiteral("Dir1"), -1, QDir::currentPath());
    // Listed directly too, so the list is filled whatever the folder box held before. When the
    // vote's folder is known, the box then moves on to it.
    listFiles(QDir::currentPath());
    if (!m_state.VoteFileFolder.isEmpty())
        setText(QStringLiteral("Dir1"), -1, m_state.VoteFileFolder);

    setText(QStringLiteral("Text1"), -1, m_state.VoteFilePath);

    LoadVoteFileIntoEditor(m_state, m_state.VoteFilePath, false);

    // From here on the controls are filled from the definition as loaded, so these calls have to
    // stay below the load.
    SetUpColoursAndFont();
    setValue(QStringLiteral("chk_PPTColourScheme"), -1, def.Options.UsePowerPointColours ? 1 : 0);

    ApplySettingsToForm(*this, def);

    ShowSoundFile();

    setChecked(QStringLiteral("startFromOptionButton"), def.StartFrom, true);
    // Repeats the setting made above with a fixed 1, now with the value of the loaded vote.
    setValue(QStringLiteral("trapMouseCheckBox"), -1, def.TrapMouse != 0 ? 1 : 0);

    // Option5 holds 0 for a text vote and 1 for a rating vote. Another type leaves both buttons as
    // they are and hides the rank count.
    if (def.VoteType == formats::vote_type::Rate) {
        setChecked(QStringLiteral("Option5"), 1, true);
        setVisible(QStringLiteral("rankCountTextBox"), -1, true);
        setText(QStringLiteral("rankCountTextBox"), -1, QString::number(def.RateItemCount));
        setBackColour(QStringLiteral("shapeRankMarker"), -1, def.RateMarkerColour);
        setForeColour(QStringLiteral("rankMarkerCombo"), -1, def.RateMarkerColour);
    } else {
        setVisible(QStringLiteral("rankCountTextBox"), -1, false);
        if (def.VoteType == formats::vote_type::Text)
            setChecked(QStringLiteral("Option5"), 0, true);
    }

    // Leaving the first tab sends currentChanged, so SSTab1_Click runs here, in the middle of
    // loading.
    m_tabs->setCurrentIndex(TabVoteType);

    FillRankMarkerCombo();
    setChecked(QStringLiteral("mnu_textshadow"), -1, def.TextShadow);

    readDefaultLayout();

    // The calls below rework the controls and may change ShowOptionLabels on the way. The vote's
    // own value is kept aside and put back afterwards, in the definition and in the check box.
    const bool showLabels = def.ShowOptionLabels;
    SetGraphTypeButtons();
    ReadOptionCount();
    FillRankMarkerCombo();
    def.ShowOptionLabels = showLabels;
    setValue(QStringLiteral("chk_displayGraphLabels"), -1, showLabels ? 1 : 0);

    m_state.EditorLoading = false;
    // Passes true to have the group files read at opening; a later visit to the Groups tab passes
    // false.
    RefreshGroupControls(true);
    m_formLoading = false;
    // The preview shows the vote as loaded.
    RefreshSetupPreviewChart();
}

// The default layout of new votes: one number, the index of a layout button.
void VoteSetup::readDefaultLayout()
{
    const QString path = m_state.InstallFolder + kDefaultLayoutName;
    // No file is the normal case of no default having been set, so it brings no message.
    if (!fileExists(path))
        return;
    const TextRead read = readWholeFile(path);
    bool ok = false;
    // Only the first line counts, and the inner trim drops its carriage return: "2\r\n0" gives 2.
    // An unreadable file, empty text or other words leave ok false and end in the message below.
    const int layout
        = read.ok ? read.text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().toInt(&ok) : 0;
    if (!ok || layout < 0 || layout > 2) {
        prompt().msgBox(
            path + QStringLiteral(" does not hold a layout number (0, 1 or 2): the vote's layout stays."),
            Msg::OkOnly | Msg::Exclamation,
            kTitle);
        return;
    }
    m_state.VoteDefinition.LayoutTemplate = qint16(layout);
    // While m_formLoading is set, templateOptionButton_Click returns at once, so only the layout
    // number changes here and the chart box keeps its place.
    setChecked(QStringLiteral("templateOptionButton"), layout, true);
}

void VoteSetup::listFiles(const QString &folder)
{
    m_fileListFolder = folder;
    m_fileList->clear();
    // A folder that does not exist gives an empty list, not an error. The name filter ignores
    // case, so "A.TLX" is listed as well.
    const QDir dir(folder);
    m_fileList->addItems(
        dir.entryList({QStringLiteral("*.tlx")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void VoteSetup::Form_Activate()
{
    // Runs each time the window becomes active, not just once, and brings the path and the rank
    // count up to date with the shared state.
    const formats::VoteDefinition &def = m_state.VoteDefinition;
    setText(QStringLiteral("Text1"), -1, m_state.VoteFilePath);
    if (def.VoteType == formats::vote_type::Rate) {
        setVisible(QStringLiteral("rankCountTextBox"), -1, true);
        setText(QStringLiteral("rankCountTextBox"), -1, QString::number(def.RateItemCount));
    }
    // The historic tab stays open only when LaunchMode ends in ".tlx", in either case. Disabling
    // the tab also disables its page, and eventFilter passes that on to the tab's button.
    if (!m_state.LaunchMode.right(4).toUpper().endsWith(QLatin1String(".TLX")))
        m_tabs->setTabEnabled(TabHistoric, false);
}

// The argument is the tab being left; the work below depends on the tab now open, which is read
// from the tab widget.
void VoteSetup::SSTab1_Click(int)
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    press(QStringLiteral("cmd_ChainpollPrevious_Close"));
    const int tab = m_tabs->currentIndex();
    if (tab == TabHistoric) {
        // A label that still shows its own name has not been given a source yet, so it gets the
        // results file in the presentation's folder.
        if (text(QStringLiteral("lblSourceFile")) == QLatin1String("lblSourceFile"))
            setText(QStringLiteral("lblSourceFile"),
                -1,
                m_state.PresentationFolder + QStringLiteral("/votes.rec"));
        ListHistoricMeetings(QFileInfo(text(QStringLiteral("Text1"))).fileName());
        // Without a source there is no stacking to show, so the first option is ticked. The early
        // return skips nothing for this tab, as the steps below belong to other tabs.
        if (def.Historic.Sources.isEmpty() || def.HistoricCount < 1) {
            setChecked(QStringLiteral("optHistStack"), 0, true);
            return;
        }
        setChecked(QStringLiteral("optHistStack"), def.Historic.StackingOption == 1 ? 1 : 0, true);
    }
    if (tab == TabGroups)
        RefreshGroupControls(false);
    // A vote with historic series has its plotting choice switched off each time the graph tab
    // opens.
    if (tab == TabGraph && def.HistoricCount > 0)
        EnableGraphPlotting(false);
    if (tab == TabCorrect) {
        // The last answer's number: four answers from 1 end at 4, four answers from 0 end at 3.
        const int last = def.AnswerCount + def.StartFrom - 1;
        // Option 0 only exists for answers numbered from 0.
        for (int i = 0; i <= 10; ++i) {
            const bool inRange = i >= def.StartFrom && i <= last;
            // Answers beyond the range lose their tick, so a vote cut from six answers to four
            // does not keep the fifth as correct.
            if (!inRange)
                setChecked(QStringLiteral("chkCorrectAnswer"), i, false);
            setEnabled(QStringLiteral("chkCorrectAnswer"), i, inRange);
            // Read after the untick above: a score can be typed only for an answer that exists and
            // is ticked as correct.
            setEnabled(QStringLiteral("txtWeightedScore"),
                i,
                inRange && value(QStringLiteral("chkCorrectAnswer"), i) == 1);
        }
    }
}

// Applies an existing style sheet to the vote being edited: loads the file picked in the list,
// empties the historic settings and goes back to the tab that was open. The window is disabled and
// the wait cursor shown throughout, so no second pick can start in between. An early return added
// here would have to undo both.
void VoteSetup::File1_Click(const QString &fileName)
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    const int openTab = m_tabs->currentIndex();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);

    m_tabs->setCurrentIndex(TabHistoric);
    press(QStringLiteral("cmd_History"), 3);
    LoadVoteFileIntoEditor(m_state, QDir(text(QStringLiteral("Dir1"))).filePath(fileName), true);
    ShowSoundFile();
    RefreshSetupPreviewChart();
    // The history is emptied after the load, so none from the picked file stays. One blank source
    // remains in the list, but with a count of 0 SSTab1_Click still treats the vote as having no
    // history.
    def.HistoricCount = 0;
    def.Historic = formats::HistoricSettings{};
    def.Historic.Sources = {formats::HistoricSource{}};
    // Kept aside and put back for the same reason as in Form_Load.
    const bool showLabels = def.ShowOptionLabels;
    SetGraphTypeButtons();
    ReadOptionCount();
    def.ShowOptionLabels = showLabels;
    setValue(QStringLiteral("chk_displayGraphLabels"), -1, showLabels ? 1 : 0);
    // The second rebuild shows the vote without its history; the one above ran before the reset.
    RefreshSetupPreviewChart();
    // The historic tab has just been emptied, so a user who was on it lands on the vote type tab;
    // otherwise the open tab comes back.
    m_tabs->setCurrentIndex(openTab == TabHistoric ? TabVoteType : openTab);

    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

void VoteSetup::onFinish_Click(int index)
{
    m_state.VoteDefinition.OnFinish = qint16(index);
    setVisible(QStringLiteral("doOnFinishWarning"), -1, index == 1);
}

void VoteSetup::templateOptionButton_Click(int index)
{
    // Loading ticks these buttons too. Without this return, a vote with layout 1 or 2 would have
    // its own chart box overwritten by the preset.
    if (m_formLoading)
        return;
    formats::VoteDefinition &def = m_state.VoteDefinition;
    SetSlideLayout(def, index);
}

void SetSlideLayout(formats::VoteDefinition &def, int index)
{
    def.LayoutTemplate = qint16(index);
    // Layout 0 means no set layout: the number is stored and the chart box stays where it is.
    // Layout 2 sets width 0.86, height 0.35, left 0.08 and top 0.61.
    if (index == 1 || index == 2) {
        const LayoutPreset &preset = kLayoutPresets[index];
        def.ChartWidth = preset.width;
        def.ChartHeight = preset.height;
        def.ChartLeft = preset.left;
        def.ChartTop = preset.top;
    }
}

void VoteSetup::cmd_template_default_Click()
{
    // Below 0 when no button is ticked, and the text is then empty. Layout 2 is written as "2" and
    // a line end, the form readDefaultLayout takes back.
    const int layout = selectedIndex(QStringLiteral("templateOptionButton"), 3);
    const QString text = layout < 0 ? QString() : QString::number(layout) + QStringLiteral("\r\n");
    const FileResult written = writeWholeFile(m_state.InstallFolder + kDefaultLayoutName, text);
    if (!written.ok)
        prompt().msgBox(written.error, Msg::OkOnly | Msg::Exclamation, kTitle);
}

void VoteSetup::Command2_Click()
{
    m_links.openVoteBoxLayout();
}

void VoteSetup::Command4_Click()
{
    const FileResult written = SetVoteBoxAsDefault(m_state);
    if (!written.ok)
        prompt().msgBox(written.error, Msg::OkOnly | Msg::Exclamation, kTitle);
}

void VoteSetup::resultsDisplayButton_Click()
{
    m_links.openResultsLayout();
}

void VoteSetup::Command3_Click()
{
    // Goes through closeEvent, so this button asks the same question as the window's close box.
    close();
}

void VoteSetup::tmr_MakeMeTop_Timer()
{
    // Stopped at its first tick, which makes the repeating timer fire once for each start.
    m_makeMeTop->stop();
    raise();
    activateWindow();
}

// Called when the window's state changes, not at each change of size. The presentation program is
// minimised along with the editor and comes back with it.
void VoteSetup::Form_Resize()
{
    if (isMinimized()) {
        m_links.minimisePowerPoint(true);
        m_powerPointMinimised = true;
    } else if (m_powerPointMinimised) {
        // The flag limits the restore to windows this editor minimised: a plain maximise does not
        // touch them. It is cleared before the call, so a further state change during the restore
        // does not start a second one.
        m_powerPointMinimised = false;
        m_links.minimisePowerPoint(false);
        if (isVisible()) {
            // Restoring the other windows can bring them to the front, so the editor takes the
            // focus back.
            activateWindow();
            setFocus();
        }
    }
}

bool VoteSetup::Form_QueryUnload()
{
    // The decision to leave has been taken already, so a further close passes without a second
    // question.
    if (m_leaving)
        return true;
    if (prompt().msgBox(QStringLiteral("Are you sure you want to quit without saving?"),
            Msg::YesNo | Msg::Question,
            kTitle)
        != MsgResult::Yes)
        return false;
    leaveWithoutSaving();
    return true;
}

void VoteSetup::leaveWithoutSaving()
{
    // Set first: if one of the links below closes this window, Form_QueryUnload lets it go without
    // asking.
    m_leaving = true;
    // Removed before the links run, as the last of them ends the session. The destructor removes
    // it as well, for an editor that goes another way.
    DeleteStyleSheetActive(m_state.InstallFolder);
    // The text "NULL" goes in place of a file name when nothing was saved.
    m_links.runAddVoteToSlide(QStringLiteral("NULL"));
    m_links.releasePowerPointAndEnd();
}

void VoteSetup::closeEvent(QCloseEvent *event)
{
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

void VoteSetup::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

bool VoteSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_tabButtons) {
        // The filter also watches the scroll areas. For those the cast gives null and the id is
        // -1, so their arrow keys pass on untouched.
        const int from = m_tabButtons->id(qobject_cast<QAbstractButton *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        int step = 0;
        if (key == Qt::Key_Left || key == Qt::Key_Up)
            step = -1;
        else if (key == Qt::Key_Right || key == Qt::Key_Down)
            step = 1;
        if (from >= 0 && step) {
            int to = from + step;
            // Steps over disabled tabs: with tab 6 disabled, Right from 5 opens 7. Past either end
            // nothing opens, as the search does not wrap round.
            while (to >= 0 && to < m_tabs->count() && !m_tabs->isTabEnabled(to))
                to += step;
            if (to >= 0 && to < m_tabs->count()) {
                m_tabs->setCurrentIndex(to);
                m_tabButtons->button(to)->setFocus(Qt::TabFocusReason);
            }
            // The arrow is used up even when no tab opens; otherwise the button's own arrow
            // handling would move the focus without opening a page.
            return true;
        }
    }
    if (event->type() == QEvent::EnabledChange) {
        // A button's own change arrives here too, but it is no page: indexOf gives -1 and no
        // button has that id, so the filter does not answer itself.
        const int tab = m_tabs->indexOf(qobject_cast<QWidget *>(watched));
        // Asks for the tab's own state, not the page's. While File1_Click disables the whole
        // window the pages report a change as well, and the buttons must not be left disabled by
        // it.
        if (QAbstractButton *button = m_tabButtons->button(tab))
            button->setEnabled(m_tabs->isTabEnabled(tab));
    }
    return SetupWindow::eventFilter(watched, event);
}

bool VoteSetup::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

// This and the methods below pass a call on to the section that owns the work, so that sections
// and Form_Load need to know only the editor. They use the section unchecked and hold once the
// constructor has created it.
void VoteSetup::EnableChartFontMenus(bool enabled)
{
    m_chartStyle->EnableChartFontMenus(enabled);
}

void VoteSetup::RefreshGroupControls(bool readGroupFiles)
{
    m_groups->RefreshGroupControls(readGroupFiles);
}

// ---- procedures of the other sections

void VoteSetup::SetGraphTypeButtons()
{
    m_voteType->SetGraphTypeButtons();
}

void VoteSetup::ReadOptionCount()
{
    m_voteType->ReadOptionCount();
}

void VoteSetup::EnableGraphPlotting(bool enabled)
{
    m_voteType->EnableGraphPlotting(enabled);
}

void VoteSetup::CopyPaletteToAnswerColours()
{
    m_chartStyle->CopyPaletteToAnswerColours();
}

void VoteSetup::InitChartColours()
{
    m_chartStyle->InitChartColours(true);
}

void VoteSetup::ReadSlideTextFont()
{
    m_chartStyle->ReadSlideTextFont();
}

void VoteSetup::SetUpColoursAndFont()
{
    m_chartStyle->SetUpColoursAndFont();
}

void VoteSetup::ShowSoundFile()
{
    m_sound->ShowSoundFile();
}

void VoteSetup::FillRankMarkerCombo()
{
    // Goes to the correct answer section, although Form_Load uses it for the marker of rating
    // votes.
    m_correct->FillRankMarkerCombo();
}

void VoteSetup::ListHistoricMeetings(const QString &voteFileName)
{
    m_historic->ListHistoricMeetings(voteFileName);
}

void VoteSetup::RefreshSetupPreviewChart()
{
    // Both flags off: a full rebuild that keeps neither the sample counts of the last preview nor
    // its filter. For a change of colours alone a section can ask refreshPreview to keep the
    // counts.
    m_preview->RefreshSetupPreviewChart(false, false);
}

}  // namespace tallix::columns
