/*
 * Runs a four-step dialog that builds a reshow: pick votes, pick groups, pick historic runs, then
 * lay out the charts over a slide. The steps share the ZazudeState reached through m_zazude, while
 * m_builder edits the slide and m_app runs add-in macros. Changing the vote list marks the layout
 * as not set, and Check_Finished turns the Go button into a readiness display. Go expands and
 * checks the chart slots, then DoSlideSetup writes the definition, refreshes the slide labels and
 * attaches the file name to the slide. Saving, cancelling and failed slide preparation end in
 * Form_Unload, which tells the controller and shuts the program down.
 */
#include "zazude/forms/Wizard.h"

#include "common/Prompt.h"
#include "common/forms/AppWindow.h"
#include "common/forms/common_save.h"
#include "zazude/ChartGrid.h"
#include "zazude/PeekChart.h"
#include "zazude/ZazudeCommandLine.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/ReshowSave.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"
#include "zazude/forms/ZazudeModes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::zazude {

namespace {

// The bytes are read as Latin-1, so a literal passed here must not hold UTF-8 text outside that
// range.
QString L(const char *s)
{
    return QString::fromLatin1(s);
}

// These two captions double as the layout flag: Check_Finished searches the frame title for a
// capital "NOT". Rewording either one must keep that word in the first and out of the second.
const QString kNotSet = QStringLiteral("Graph Layout - NOT set");
const QString kSet = QStringLiteral("Graph Layout - SET");
const QString kNotReady = QStringLiteral("Not Ready - click for more information");

QString helpText(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QPlainTextEdit *helpBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Tahoma"));
    // 9.75 points come to 13 pixels at 96 dpi (9.75 x 96 / 72).
    f.setPointSizeF(9.75);
    box->setFont(f);
    box->setPlainText(text);
    return box;
}

// A lost connection to the presentation program: the reference is gone.
bool referenceLost(const ppt::PptError &e)
{
    return e.code == ppt::kErrServerGone || e.code == ppt::kErrNotRunning;
}

}  // namespace

// Turns the writer's bool and error text into three outcomes. False with an empty error means the
// user declined to replace a file, so the caller can ask for another name; false with a text is a
// real failure. WizardForm must already be set, which Form_Load does.
DefinitionWrite WriteWizardDefinition(Zazude &zazude, const QString &path, QString &error)
{
    if (WriteReshowDefinition(zazude, zazude.WizardForm.data(), path, error))
        return DefinitionWrite::Written;
    return error.isEmpty() ? DefinitionWrite::Declined : DefinitionWrite::Failed;
}

// The builder gets the application reference as well, so a later re-attach has to renew both. The
// window flags leave a title bar without a close button. m_writer starts as the standard writer
// but is called through the member, so it can be replaced.
Wizard::Wizard(Zazude &zazude, ppt::Application app)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_zazude(zazude)
    , m_app(app)
    , m_builder(app)
    , m_writer(WriteWizardDefinition)
{
    setObjectName(QStringLiteral("Wizard"));
    setWindowTitle(QStringLiteral("tallixWizard"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    createControls();
}

Wizard::~Wizard() = default;

// Builds the pages in tab order, and the code relies on those positions: 0 votes, 1 groups, 2
// historic, 3 layout. The signals of the tabs and the main buttons are connected last.
void Wizard::createControls()
{
    auto *outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(m_tabs, 1);

    // The callbacks below reach controls that are made further down (m_votList2, m_frame3,
    // m_finished), so they must not fire before createControls has finished.
    VoteSelectionOptions options;
    options.enableHistoricPage = [this](bool) {
        m_tabs->setTabEnabled(2, historicStepAvailable());
    };
    options.listChangesHistoricPage = false;
    options.removeClearsOneChart = false;
    // A layout belongs to one particular set of votes, so a changed list takes back the "SET"
    // caption and the wizard asks for a layout again.
    options.listChanged = [this] {
        setLayoutFlag(false);
        Check_Finished();
    };
    // A group filter belongs to an entry of the step 2 list, so the row current there decides
    // which entry is edited; it is -1 when no row is current.
    options.groupEntryIndex = [this] {
        return m_votList2->currentRow();
    };
    // Made before the pages because they take their votes, groups and historic panels from it.
    m_family = std::make_unique<VoteSelection>(m_zazude, *this, options);

    // Step 1.
    auto *step1 = new QWidget(m_tabs);
    auto *l1 = new QHBoxLayout(step1);
    m_help[0] = helpBox(QStringLiteral("txt_SelectVotes"),
        helpText({L("You need to select the votes to reshow"),
            QString(),
            L("You do this by selecting a vote and then clicking on add."),
            L("Alternatively you can double click the vote name"),
            QString(),
            L("If you will want to split a question into groups, you will need to add the question in ONCE "
              "for EACH "
              "group"),
            QString(),
            L("If you wish to remove a vote, then select it in the votes to reshow column and click on "
              "remove."),
            L("Alternatively you can double click the vote name"),
            QString(),
            L("Once you have selected the votes, click next.")}),
        step1);
    m_help[0]->setFixedWidth(190);
    l1->addWidget(m_help[0]);
    l1->addWidget(m_family->votesPanel(), 1);
    m_tabs->addTab(step1, QStringLiteral("1 - Select Votes"));

    // Step 2.
    auto *step2 = new QWidget(m_tabs);
    auto *l2 = new QHBoxLayout(step2);
    m_help[1] = helpBox(QStringLiteral("txt_SelectGroups"),
        helpText({L("You now have the option to show the group data"),
            QString(),
            L("If you just want to display multiple question graphs and not use groups, you can skip this "
              "step.  "
              "Click next."),
            QString(),
            L("If you will want to split a question into groups, FIRST select the question on the left hand "
              "side, "
              "then click the groups you want displayed on the right"),
            QString(),
            L("Example:"),
            L("You have Questions q1, q1, q2 and q2. ."),
            L("You have Groups male, female and managers."),
            L("You want to show how the males and females votes on q1 and q2."),
            L("Click q1 and then click male, then click the second q1 and click female"),
            L("Click q2 and then click male, then click the second q2 and click female"),
            L("NOTE: You can show more than one group against a question - e.g. female and managers"),
            L("Once you have selected the votes and groups, click next.")}),
        step2);
    m_help[1]->setFixedWidth(190);
    l2->addWidget(m_help[1]);
    auto *frame2 = new QGroupBox(QStringLiteral("Group setup"), step2);
    frame2->setObjectName(QStringLiteral("Frame2"));
    QFont bold = frame2->font();
    bold.setBold(true);
    frame2->setFont(bold);
    // Only the frame's caption is bold: its contents say so explicitly, or they inherit it.
    QFont plain = bold;
    plain.setBold(false);
    auto *f2 = new QHBoxLayout(frame2);
    auto *listColumn = new QVBoxLayout;
    auto *votesLabel = new QLabel(QStringLiteral("Votes to reshow"), frame2);
    votesLabel->setFont(plain);
    listColumn->addWidget(votesLabel);
    m_votList2 = new QListWidget(frame2);
    m_votList2->setObjectName(QStringLiteral("zazudeVotList_2"));
    m_votList2->setFont(plain);
    listColumn->addWidget(m_votList2);
    f2->addLayout(listColumn);
    // The groups panel carries its own "filter this vote with..." caption.
    QWidget *groups = m_family->groupsPanel();
    groups->setFont(plain);
    f2->addWidget(groups, 1);
    l2->addWidget(frame2, 1);
    connect(m_votList2, &QListWidget::itemClicked, this, [this] { zazudeVotList_2_Click(); });
    m_tabs->addTab(step2, QStringLiteral("2 - Select Groups"));

    // Step 3.
    auto *step3 = new QWidget(m_tabs);
    auto *l3 = new QHBoxLayout(step3);
    l3->addWidget(m_family->historicPanel());
    m_tabs->addTab(step3, QStringLiteral("3 - Historic Data"));

    // Step 4.
    auto *step4 = new QWidget(m_tabs);
    auto *l4 = new QHBoxLayout(step4);
    m_help[2] = helpBox(QStringLiteral("txt_setlayout"),
        helpText({L("The final stage is to layout your graphs"),
            QString(),
            L("You can either do this manually or automatically."),
            QString(),
            L("If you choose to do this manually you will be taken to the presentation slide where you can "
              "position "
              "the graph areas."),
            L("First you select the overall size to fill with graphs, then you position each graph."),
            L("When you have finished, right click and select close all."),
            QString(),
            L("If you choose to automatically position the graphs then they will be placed equally spaced on "
              "the "
              "screen.")}),
        step4);
    l4->addWidget(m_help[2], 1);
    auto *column4 = new QVBoxLayout;
    // Starts with the "NOT set" caption, so a new wizard counts as having no layout.
    m_frame3 = new QGroupBox(kNotSet, step4);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    auto *f3 = new QVBoxLayout(m_frame3);
    const char *layoutCaptions[2] = {"Manually set layout", "Automatically set layout"};
    // The index is what cmd_layout_Click receives: 0 is the manual layout, 1 the automatic one.
    for (int i = 0; i < 2; ++i) {
        m_layout[i] = new QPushButton(QLatin1String(layoutCaptions[i]), m_frame3);
        m_layout[i]->setObjectName(QStringLiteral("cmd_layout(%1)").arg(i));
        f3->addWidget(m_layout[i]);
        connect(m_layout[i], &QPushButton::clicked, this, [this, i] { cmd_layout_Click(i); });
    }
    m_labelGraphs = new QCheckBox(QStringLiteral("Label Graphs"), m_frame3);
    m_labelGraphs->setObjectName(QStringLiteral("CheckLabelGraphs"));
    m_labelGraphs->setChecked(true);
    f3->addWidget(m_labelGraphs);
    column4->addWidget(m_frame3);
    m_autoStart = new QCheckBox(QStringLiteral("Zazude begins when slide displayed"), step4);
    m_autoStart->setObjectName(QStringLiteral("CheckAutoStart"));
    m_autoStart->setChecked(true);
    column4->addWidget(m_autoStart);
    column4->addStretch(1);
    l4->addLayout(column4);
    m_tabs->addTab(step4, QStringLiteral("4 - Set Layout"));

    // The buttons.
    auto *buttons = new QHBoxLayout;
    m_previous = new QPushButton(QStringLiteral("&Previous"), this);
    m_previous->setObjectName(QStringLiteral("cmd_Previous"));
    m_previous->setEnabled(false);
    m_next = new QPushButton(QStringLiteral("&Next"), this);
    m_next->setObjectName(QStringLiteral("cmd_Next"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmd_cancel"));
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    m_finished = new QPushButton(QStringLiteral("&Go"), this);
    m_finished->setObjectName(QStringLiteral("cmd_finished"));
    // Disabled only until the first Check_Finished; from then on it stays clickable so that a
    // click can explain what is missing.
    m_finished->setEnabled(false);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Turning this
    // off here and for the other three keeps a stray Enter from saving, cancelling or changing
    // step.
    m_finished->setAutoDefault(false);
    outer->addWidget(m_finished);
    for (QPushButton *b : {m_previous, m_next, m_cancel})
        b->setAutoDefault(false);
    // 9690 x 5925 twips, or more when a step's controls need more with the fonts in use.
    setFixedSize(minimumSizeHint().expandedTo(QSize(646, 395)));

    m_makeMeTop = new QTimer(this);
    m_makeMeTop->setObjectName(QStringLiteral("tmr_MakeMeTop"));
    // Gives the windows 200 ms to settle before the wizard is raised; the handler stops the timer,
    // so each start raises it once.
    m_makeMeTop->setInterval(200);
    connect(m_makeMeTop, &QTimer::timeout, this, &Wizard::tmr_MakeMeTop_Timer);

    // Connected after the pages were added: the first addTab changes the current index from -1 to
    // 0 and would otherwise run SSTab1_Click before the buttons it uses exist.
    connect(m_tabs, &QTabWidget::currentChanged, this, &Wizard::SSTab1_Click);
    connect(m_next, &QPushButton::clicked, this, &Wizard::cmd_Next_Click);
    connect(m_previous, &QPushButton::clicked, this, &Wizard::cmd_Previous_Click);
    connect(m_finished, &QPushButton::clicked, this, &Wizard::cmd_finished_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Wizard::cmd_Cancel_Click);
}

// Registers the wizard, fills the lists and opens on step 1. Returns false when there are no
// questions to offer; Form_Unload has then already run and ended the program, so the caller must
// not show the wizard.
bool Wizard::Form_Load()
{
    m_zazude.ActiveSetupForm = this;
    m_zazude.WizardForm = this;
    Check_Finished();
    {
        // Keeps SSTab1_Click from running while the lists are still unfilled.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    const ppt::Presentation pres = m_app.ActivePresentation();
    // A folder already in the state wins; the active presentation's path only fills a gap.
    if (m_zazude.state().PresentationFolder.isEmpty() && pres.isValid())
        m_zazude.state().PresentationFolder = pres.Path();
    m_family->FillFolderLists();
    m_family->syncFromState();
    m_tabs->setTabEnabled(2, historicStepAvailable());
    if (m_family->lst_Questions()->count() == 0) {
        prompt().msgBox(QStringLiteral("You have no questions available, please create a voting slide first"),
            Msg::Information,
            QStringLiteral("tallix"));
        Form_Unload();
        return false;
    }
    return true;
}

// One shared chart rules out historic data, so step 3 is disabled and both Next and Previous jump
// over it.
bool Wizard::historicStepAvailable() const
{
    return !m_zazude.state().ShowOnOneChart;
}

TemplateDisplay *Wizard::templateDisplay() const
{
    return m_template;
}

void Wizard::setLayoutFlag(bool set)
{
    m_frame3->setTitle(set ? kSet : kNotSet);
}

// Collects what is missing in the Go button's tooltip, which is also the readiness flag: empty
// means ready. Call it after each change to the vote list or the layout flag.
void Wizard::Check_Finished()
{
    QString tip;
    bool ready = true;
    if (m_zazude.state().zazudeVotList.isEmpty()) {
        tip = QStringLiteral("You need to assign some votes to reshow");
        ready = false;
    }
    // The comma joins this reason to the one before. If it is the only reason, the text begins
    // with ", " and those two characters are removed below.
    if (m_frame3->title().contains(QLatin1String("NOT"))) {
        tip += QStringLiteral(", You need to set the display area");
        ready = false;
    }
    if (tip.startsWith(QLatin1Char(',')))
        tip.remove(0, 2);
    m_finished->setToolTip(tip);
    m_finished->setEnabled(true);
    m_finished->setText(ready ? QStringLiteral("&Save && Go") : kNotReady);
    m_finished->setStyleSheet(ready ? QStringLiteral("background-color: rgb(0, 255, 0);")
                                    : QStringLiteral("background-color: rgb(255, 0, 0);"));
}

// Reads the tooltip, so the answer is as fresh as the last Check_Finished.
bool Wizard::isReady() const
{
    return m_finished->toolTip().isEmpty();
}

// Runs after the tab has changed, with step as the new index. It closes the historic page's work,
// sets the buttons for the new step, sends the user back to step 1 if no vote is chosen, and
// refills the lists that the new step needs.
void Wizard::SSTab1_Click(int step)
{
    // This has to come before the list of selected runs is cleared below, so that
    // leaveHistoricPage still finds it filled.
    if (m_family->lstHistoricVotesSelected() && step != 2)
        m_family->leaveHistoricPage();
    m_family->CheckHistoricForOneChart();
    m_tabs->setTabEnabled(2, historicStepAvailable());
    if (m_family->lstHistoricVotesSelected())
        m_family->lstHistoricVotesSelected()->clear();
    m_previous->setEnabled(step != 0);
    m_next->setEnabled(step != 3);
    if (step == 0)
        m_family->cmd_Remove()->setEnabled(!m_family->zazudeVotList()->selectedItems().isEmpty());
    const QStringList &list = m_zazude.state().zazudeVotList;
    if (step != 0 && list.isEmpty()) {
        prompt().msgBox(QStringLiteral("You must select at least one vote to reshow"),
            Msg::Information,
            QStringLiteral("tallix"));
        // With signals blocked the return to step 1 does not re-enter this handler, so the two
        // buttons are set by hand afterwards.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
        m_previous->setEnabled(false);
        m_next->setEnabled(true);
        return;
    }
    // Step 2 shows this copy of the vote list, and cmd_finished_Click takes its count from it, so
    // it is refreshed for step 4 as well.
    if (step == 1 || step == 3) {
        m_votList2->clear();
        m_votList2->addItems(list);
    }
    if (step == 2)
        m_family->enterHistoricPage();
}

void Wizard::cmd_Next_Click()
{
    const int step = m_tabs->currentIndex();
    if (step >= 3)
        return;
    // Goes from step 2 straight to step 4 when the historic page is not available: index 1 leads
    // to 3 instead of 2.
    m_tabs->setCurrentIndex(step == 1 && !historicStepAvailable() ? 3 : step + 1);
}

void Wizard::cmd_Previous_Click()
{
    const int step = m_tabs->currentIndex();
    if (step == 0)
        return;
    // The mirror of cmd_Next_Click: index 3 leads back to 1 when the historic page is skipped.
    m_tabs->setCurrentIndex(step == 3 && !historicStepAvailable() ? 1 : step - 1);
}

// Shows the clicked entry's stored groups in the group list. Rows match the state's filters by
// position, so the same question can be listed twice with different groups.
void Wizard::zazudeVotList_2_Click()
{
    const int r = m_votList2->currentRow();
    if (r < 0)
        return;
    m_family->cmd_Remove()->setEnabled(true);
    // value() yields an empty string when the entry has no filter yet; that and a bare ":" both
    // mean no groups are selected.
    const QString filter = m_zazude.state().ZazudeGroupFilters.value(r);
    const QStringList groups
        = (filter.isEmpty() || filter == QLatin1String(":")) ? QStringList() : GroupsOfFilter(filter);
    QListWidget *lst = m_family->lst_Groups();
    // Setting the selection by code must not rewrite the entry's filter.
    const QSignalBlocker block(lst);
    for (int i = 0; i < lst->count(); ++i)
        lst->item(i)->setSelected(groups.contains(lst->item(i)->text()));
    // An entry with historic sources cannot be filtered by group, so the list is emptied and
    // locked until another entry is clicked. The blocker still holds here, so clearing leaves the
    // stored filter alone.
    if (m_family->hasHistoricSources(r)) {
        lst->clearSelection();
        lst->setEnabled(false);
    } else {
        lst->setEnabled(true);
    }
}

void Wizard::tmr_MakeMeTop_Timer()
{
    m_makeMeTop->stop();
    forms::BringToFront(this);
}

// Reports the builder's last error, so call it straight after the builder call that failed, before
// another one can replace that error.
void Wizard::showError(const QString &module)
{
    const ppt::PptError e = m_builder.lastError();
    prompt().msgBox(QStringLiteral("Module: %1\r\n\r\nSource: Zazude\r\n\r\nError: %2\r\n%3")
                        .arg(module)
                        .arg(e.code)
                        .arg(e.description),
        Msg::Exclamation,
        QStringLiteral("Zazude Unexpected Error"));
}

// ---- layouts

void Wizard::cmd_layout_Click(int index)
{
    // The dialog's font is put back after the layout work.
    const QFont keep = font();
    // Must come before the layout: AutoLayout reads the builder's QuestionText to decide whether
    // to leave room for a title.
    m_builder.GetQuestionText(m_zazude.state().zazudeVotList);
    if (index == 0)
        ManualLayout();
    else
        AutoLayout();
    // A failed slide preparation has already run Form_Unload, so nothing more may be done with the
    // wizard.
    if (m_unloaded)
        return;
    setLayoutFlag(true);
    setFont(keep);
    Check_Finished();
}

// Places the charts in an even grid without starting a show. Each way out has to restore the
// override cursor, and on failure that happens before the message box appears.
void Wizard::AutoLayout()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ZazudeState &s = m_zazude.state();
    if (!m_builder.PrepareZazudeSlide(true)) {
        QApplication::restoreOverrideCursor();
        showError(QStringLiteral("AutoLayout"));
        Form_Unload();
        return;
    }
    // One shared chart takes a single slot however many votes there are; cmd_finished_Click later
    // copies that slot to the other votes.
    s.ZazudeChartCount = s.ShowOnOneChart ? 1 : int(s.zazudeVotList.size());
    const bool question = !m_builder.QuestionText.isEmpty();
    // With question text on the slide the grid starts below the title; without it the top offset
    // is 0.
    s.Layout = AutoGridArea(question, question ? m_builder.TitleBottom() : 0);
    manualGridChoice().GraphsAcross = AutoGridShape(s.ZazudeChartCount).Columns;
    const QList<ZazudeChartSlot> grid = AutoGridSlots(s.ZazudeChartCount, s.Layout);
    QList<ZazudeChartSlot> slotsNew;
    for (int i = 0; i < grid.size(); ++i) {
        ZazudeChartSlot slot = grid.at(i);
        // New positions replace the old ones, but a slot keeps the vote file stored at its index.
        // With two old slots and four charts, slots 0 and 1 keep their files while 2 and 3 get
        // empty names.
        slot.VoteFile = i < s.ZazudeChartSlots.size() ? s.ZazudeChartSlots.at(i).VoteFile : QString();
        slotsNew.append(slot);
    }
    s.ZazudeChartSlots = slotsNew;
    UpdateSlideLabels();
    show();
    QApplication::restoreOverrideCursor();
}

// Polls for a slide-show window for up to m_showWaitMs. Events are processed between looks so the
// windows stay alive, which means other handlers can run during the wait; the short sleep keeps
// the loop from using a full processor core.
bool Wizard::waitForShowWindow()
{
    QDeadlineTimer deadline(m_showWaitMs);
    while (!deadline.hasExpired()) {
        if (m_app.SlideShowWindows().Count() > 0)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return false;
}

// Lays the charts out over a running slide show. The wizard hides, a fresh show is started on the
// reshow slide, and then either the template window or the chart windows open. Once StartShowEdit
// has run, the early exits below must run EndShowEdit and show the wizard again.
void Wizard::ManualLayout()
{
    ZazudeState &s = m_zazude.state();
    s.ZazudeChartCount = int(s.zazudeVotList.size());
    if (s.ZazudeChartCount != 0)
        hide();
    if (!m_builder.PrepareZazudeSlide(false)) {
        showError(QStringLiteral("ManualLayout"));
        Form_Unload();
        return;
    }
    const ppt::SlideShowWindows shows = m_app.SlideShowWindows();
    // Counts down because leaving a show takes it out of the collection; counting up would skip
    // the ones that move into its place.
    for (int i = shows.Count(); i >= 1; --i)
        shows.Item(i).View().Exit();
    m_app.Run(QStringLiteral("StartShowEdit"), {m_builder.ZazudeSlideIndex});
    // Gives each vote a slot without touching those already laid out. Slots beyond the count are
    // not removed here.
    while (s.ZazudeChartSlots.size() < s.ZazudeChartCount)
        s.ZazudeChartSlots.append(ZazudeChartSlot());
    if (s.ZazudeChartCount == 0) {
        m_app.Run(QStringLiteral("EndShowEdit"));
        show();
        return;
    }
    if (s.ZazudeChartCount > kMaxReshowEntries) {
        prompt().msgBox(QStringLiteral("You may have a maximum %1 items in a reshow").arg(kMaxReshowEntries),
            Msg::Information,
            QStringLiteral("zazude"));
        m_app.Run(QStringLiteral("EndShowEdit"));
        show();
        return;
    }
    if (!waitForShowWindow()) {
        prompt().msgBox(QStringLiteral("The slide show did not start, so the layout cannot be set."),
            Msg::Information,
            QStringLiteral("zazude"));
        m_app.Run(QStringLiteral("EndShowEdit"));
        show();
        return;
    }
    // From here on a show window exists, so the window lists can be rebuilt and the show's picture
    // taken. The PowerPoint windows stay disabled until layoutWindowsClosed enables them again.
    m_zazude.ResetWindowLists();
    GrabSlideShow(m_zazude);
    m_zazude.EnablePowerPointWindows(false);
    // The template window divides one area among several charts. It is skipped when the first slot
    // already has a position, when there is one vote, or when all votes share a chart.
    const bool direct = s.ZazudeChartSlots.first().Top != 0 || s.ZazudeChartCount == 1 || s.ShowOnOneChart;
    if (direct) {
        onTemplateContinued();
        return;
    }
    showTemplate();
}

// Opens the area window over the show. Its finished signal leads to onTemplateContinued, which can
// pass this method on as the way to reopen the template, so the two may alternate several times.
void Wizard::showTemplate()
{
    m_template = new TemplateDisplay(m_zazude, false);
    // The windows must be looked up first, because the show's rectangle is read from that result.
    m_zazude.powerPointWindows().FindPowerPointWindows();
    m_template->setShowRect(m_zazude.powerPointWindows().slideShowRect());
    connect(m_template, &TemplateDisplay::finished, this, [this](bool) { onTemplateContinued(); });
    m_template->Form_Load();
    m_template->show();
    m_template->raise();
    m_template->UpdateScreen();
}

void Wizard::onTemplateContinued()
{
    // The layout windows open at the slots; their Close All ends the show and brings the wizard
    // back (its tmr_MakeMeTop).
    ZazudeState &s = m_zazude.state();
    s.ZazudeChartCount = int(s.zazudeVotList.size());
    // Refers to the state held by m_zazude, not to a local copy, so the label callback remains
    // usable after this method returns and reads the current values.
    const ZazudeState &labels = s;
    // "Re-apply Template" brings the template back while several charts are laid out.
    std::function<void()> reopen;
    if (s.ZazudeChartCount > 1 && !s.ShowOnOneChart)
        reopen = [this] { showTemplate(); };
    const int opened = OpenLayoutWindows(
        m_zazude, false, [&labels](int i) { return SlideBuilder::LabelText(labels, i, false); }, reopen);
    // With no layout window open there is no Close All to end the show, so the wizard ends it
    // itself.
    if (opened <= 0)
        layoutWindowsClosed();
}

// Undoes what ManualLayout set up: it ends the show, enables the PowerPoint windows and brings the
// wizard back, raised a moment later by the timer.
void Wizard::layoutWindowsClosed()
{
    m_app.Run(QStringLiteral("EndShowEdit"));
    m_zazude.EnablePowerPointWindows(true);
    show();
    m_makeMeTop->start();
}

// Replaces the labels on the slide, ending a running show first. That show is started again only
// if the wizard was hidden at the time; otherwise the wizard is shown. On false neither happens,
// and the reason is in the builder's last error.
bool Wizard::UpdateSlideLabels()
{
    const bool showRunning = m_app.SlideShowWindows().Count() > 0;
    bool resume = false;
    if (showRunning) {
        m_app.Run(QStringLiteral("EndShowEdit"));
        resume = isHidden();
    }
    const bool ok = m_builder.ReplaceSlideLabels(m_zazude.state(), m_labelGraphs->isChecked());
    if (!ok)
        return false;
    if (resume)
        m_app.Run(QStringLiteral("StartShowEdit"), {m_builder.ZazudeSlideIndex});
    else
        show();
    return true;
}

// ---- Go, Cancel and the end

void Wizard::cmd_finished_Click()
{
    if (!m_finished->toolTip().isEmpty()) {
        QString text = m_finished->toolTip();
        text.replace(QLatin1String(", "), QLatin1String("\r\n"));
        prompt().msgBox(text, Msg::Information, QStringLiteral("tallixwizard"));
        return;
    }
    ZazudeState &s = m_zazude.state();
    // Votes and slots must agree in number, u being the last slot's index: three votes need u = 2.
    // A shared chart may have one slot (u = 0), which is then copied to the others while each
    // keeps its own vote file. A width above 0 shows that an area was really set.
    const int n = int(m_votList2->count() > 0 ? m_votList2->count() : s.zazudeVotList.size());
    const int u = int(s.ZazudeChartSlots.size()) - 1;
    if (u == n - 1 || (u == 0 && s.ShowOnOneChart)) {
        if (s.ShowOnOneChart && !s.ZazudeChartSlots.isEmpty()) {
            const ZazudeChartSlot first = s.ZazudeChartSlots.first();
            s.ZazudeChartSlots.resize(n);
            for (int i = 1; i < n; ++i) {
                const QString file = s.ZazudeChartSlots.at(i).VoteFile;
                s.ZazudeChartSlots[i] = first;
                s.ZazudeChartSlots[i].VoteFile = file;
            }
            if (first.Width > 0) {
                DoSlideSetup();
                return;
            }
        } else if (n > 0 && s.ZazudeChartSlots.at(n - 1).Width > 0) {
            DoSlideSetup();
            return;
        }
    }
    prompt().msgBox(
        QStringLiteral("Please set the display area for the graphs"), Msg::OkOnly, QStringLiteral("tallix"));
    // Moving to step 4 runs SSTab1_Click, which refreshes its list and buttons.
    m_tabs->setCurrentIndex(3);
    Check_Finished();
}

// Asks for a name, writes the definition, updates the labels and attaches the file to the slide,
// in that order, so the slide does not refer to a file that was not written. Declining to replace
// a file asks again with the same name proposed; a cancelled choice or a failed write returns to
// the wizard.
void Wizard::DoSlideSetup()
{
    QString proposed = NextWizardDefinitionName(m_zazude.state().PresentationFolder);
    for (;;) {
        // The shared save step: CheckFileNameChars, a bare name, the presentation folder.
        const std::optional<QString> chosen = ChooseReshowFileName(m_zazude, this, proposed);
        if (!chosen) {
            show();
            return;
        }
        const QString path = *chosen;
        const QString name = QFileInfo(path).fileName();
        hide();
        QString error;
        const DefinitionWrite written = m_writer(m_zazude, path, error);
        if (written == DefinitionWrite::Declined) {
            show();
            proposed = name;
            continue;
        }
        if (written == DefinitionWrite::Failed) {
            // Nothing is attached to the slide: the trigger would start a missing definition.
            prompt().msgBox(error.isEmpty()
                    ? QStringLiteral("The reshow definition %1 could not be written.").arg(name)
                    : error,
                Msg::Exclamation,
                QStringLiteral("tallix"));
            show();
            return;
        }
        if (!UpdateSlideLabels()) {
            showError(QStringLiteral("UpdateSlideLabels"));
            Form_Unload();
            return;
        }
        // The trigger names the bare file name only.
        m_app.Run(QStringLiteral("AddVoteToSlide"), {name});
        // The definition is already saved by now, so a failed macro is reported and the wizard
        // still ends.
        if (m_app.lastError()) {
            prompt().msgBox(
                QStringLiteral("Module: DoSlideSetup\r\n\r\nSource: Zazude\r\n\r\nError: %1\r\n%2")
                    .arg(m_app.lastError().code)
                    .arg(m_app.lastError().description),
                Msg::Exclamation,
                QStringLiteral("Zazude Unexpected Error"));
        }
        Form_Unload();
        return;
    }
}

// Removes the slide the wizard made, if there is one (an index of 0 means none), and then ends. A
// failed deletion is reported but does not keep the wizard open.
void Wizard::cmd_Cancel_Click()
{
    hide();
    if (m_builder.ZazudeSlideIndex != 0 && !m_builder.DeleteSlide()) {
        bool deleted = false;
        if (referenceLost(m_builder.lastError())) {
            // Attach again once and retry.
            m_app = ppt::Application::attach();
            // The builder works through its own reference, so it needs the new one before the
            // deletion is tried again.
            m_builder.setApplication(m_app);
            deleted = m_app.isAttached() && m_builder.DeleteSlide();
        }
        if (!deleted) {
            const ppt::PptError e = m_builder.lastError();
            prompt().msgBox(QStringLiteral("%1: %2").arg(e.code).arg(e.description),
                Msg::OkOnly,
                QStringLiteral("Zazude Error"));
        }
    }
    Form_Unload();
}

// The single way to end the wizard. m_unloaded lets it run once, permits the window to close, and
// tells cmd_layout_Click to stop. The controller is told before EndZazude shuts things down.
void Wizard::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    hide();
    if (m_template)
        m_template->deleteLater();
    // Leaves an empty marker file. Folder and name are joined as they are, so AddinFolder must end
    // with a separator.
    QFile marker(m_zazude.state().AddinFolder + QStringLiteral("wizardfinished.txt"));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.close();
    m_zazude.SendCommandtoController(QStringLiteral("EndWizard"));
    m_app.release();
    m_zazude.EndZazude();
}

void Wizard::closeEvent(QCloseEvent *event)
{
    // No control box: Cancel and Go are the ways out.
    if (!m_unloaded)
        event->ignore();
}

void Wizard::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject itself on Escape and hide the window without running Form_Unload.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// ---- the mode

void OpenReshowWizard(Zazude &zazude)
{
    // One attached reference serves the wizard and its builder. When Form_Load returns false the
    // program has already been ended, so there is nothing to centre or show.
    ppt::Application app = ppt::Application::attach();
    auto *wizard = new Wizard(zazude, app);
    if (!wizard->Form_Load())
        return;
    zazude.CentreFormOnPowerPoint(wizard, true);
    if (!wizard->isVisible())
        wizard->show();
}

}  // namespace tallix::zazude
