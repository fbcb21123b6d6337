/*
 * Fills a tabbed settings window from the process state, keeps dependent controls in step while
 * the user edits, and stores the result back. The constructor builds the controls, connects them,
 * watches their keys and loads last, because loading needs both the controls and the timer made
 * while connecting. Apply and OK gather the controls into a PendingPreferences value, write it to
 * the process and save the file. Some handlers, such as averagePairingChosen, change the process
 * at once. Endings pass through Form_Unload, which acts once. Boxes and dialogs open under a
 * TopMostLift.
 */
#include "rirare/prefs/forms/runningOrderFrm.h"

#include "common/Files.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/sound/MediaPlayer.h"
#include "rirare/prefs/forms/PreferenceSpelling.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/forms/rubberRectForm.h"
#include "rirare/prefs/forms/xyVoteGraphProperties.h"
#include "rirare/store/MtxCodec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

constexpr int kAverageTab = 1;
constexpr int kScatterTab = 2;
constexpr int kGeneralTab = 8;

ColourChooserHooks colourChooserHooks(PreferencesHost &host)
{
    ColourChooserHooks hooks;
    hooks.installFolder = host.installFolder;
    hooks.repaintBackground = host.repaintBackground;
    hooks.clearBackgroundPicture = host.clearBackgroundPicture;
    hooks.repaintItemList = host.repaintItemListBackground;
    // Without a primary screen the answer is a default QSize, which Qt counts as invalid (-1 by
    // -1).
    hooks.screenSize = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    return hooks;
}

}  // namespace

// A null window or one that is not on top leaves m_wasTopMost false, and then neither end of the
// lift touches it. A second lift on the same window finds the hint already gone, so only the outer
// one restores it.
TopMostLift::TopMostLift(QWidget *window)
    : m_window(window)
    , m_wasTopMost(window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
{
    if (m_wasTopMost)
        setTopMost(m_window, false);
}

// The pointer is not owned, so the window must outlive the lift. Callers that may end the window
// close the lift's scope first.
TopMostLift::~TopMostLift()
{
    if (m_wasTopMost)
        setTopMost(m_window, true);
}

void TopMostLift::setTopMost(QWidget *window, bool on)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        // Qt hides a window when its flags change, so visibility and geometry are noted before the
        // change and put back after it.
        const bool shown = window->isVisible();
        const QRect g = window->geometry();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        window->setGeometry(g);
        if (shown)
            window->show();
    }
    // Raising also happens when the hint was already set, so the call can be used just to bring
    // the window forward.
    if (on)
        window->raise();
}

runningOrderFrm::runningOrderFrm(RirareProcess &process, PreferencesHost &host, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_host(host)
{
    setWindowTitle(QStringLiteral("Preferences"));
    // This replaces the whole flag set, so the window starts without the stay-on-top hint and a
    // lift does nothing until something sets it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    auto *tabs = new QTabWidget;
    outer->addWidget(tabs);
    m_tabs.build(tabs);
    auto *buttons = new QHBoxLayout;
    m_apply = new QPushButton(QStringLiteral("&Apply"));
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &runningOrderFrm::Command3_Click);
    connect(m_apply, &QPushButton::clicked, this, &runningOrderFrm::Command11_Click);
    connect(m_cancel, &QPushButton::clicked, this, &runningOrderFrm::Command1_Click);
    connectHandlers();
    // Comes after the tabs and buttons exist, since only the widgets present at this moment get
    // the filter.
    watchKeys();
    Form_Load();
}

runningOrderFrm::~runningOrderFrm() = default;

void runningOrderFrm::connectHandlers()
{
    PreferenceTabs &t = m_tabs;
    connect(t.listVotingOrder, &QListWidget::itemChanged, this, [this] { updatePairing(); });
    m_tabs.connectAssessments(m_process, this, m_loaded, m_loading);
    t.listVotingMessages->installEventFilter(this);
    connect(t.Command8, &QPushButton::clicked, this, &runningOrderFrm::Command8_Click);
    // The hook is kept as a member pointer and looked up in the host at each click, so a callback
    // set after this window was built is still used. The name is kept as a bare pointer and must
    // outlive the connection, as a literal does.
    const auto hostDialog = [this](QPushButton *button, std::function<void(QWidget *)> PreferencesHost::*hook,
                                const char *name) {
        connect(button, &QPushButton::clicked, this, [this, hook, name] {
            const TopMostLift lift(this);
            m_host.call(m_host.*hook, name, this);
        });
    };
    hostDialog(t.Command29, &PreferencesHost::openWeightings, "weightings");
    connect(t.Cmd_NextWorkshop, &QPushButton::clicked, this, [this] {
        QStringList assessments;
        // The texts are sent in the order the rows stand in the list, whether ticked or not.
        for (int r = 0; r < m_tabs.listVotingOrder->count(); ++r)
            assessments << m_tabs.listVotingOrder->item(r)->text();
        const TopMostLift lift(this);
        m_host.call(m_host.openNextWorkshop, "next workshop", this, assessments);
    });
    hostDialog(t.Command28, &PreferencesHost::openPairPlotting, "pair plotting");
    hostDialog(t.Command10, &PreferencesHost::openMatrixGraphDisplay, "matrix graph display");
    connect(t.Command2, &QPushButton::clicked, this, [this] {
        // Taken before the check, so that the message below also shows above the window.
        const TopMostLift lift(this);
        if (!CheckstrCriteria()) {
            prompt().msgBox(
                QStringLiteral("Rating scales for assessment 1 and assessment 2 must each have minimum of 2 options."),
                Msg::OkOnly | Msg::Critical, kMatrixTitle);
            return;
        }
        if (m_host.openOverlays)
            m_host.openOverlays(this);
        else
            showOverlaysWindow(m_process, m_host.installFolder, this);
    });
    connect(t.Command4, &QPushButton::clicked, this, [this] {
        const TopMostLift lift(this);
        rubberRectForm layout(m_process, this);
        layout.exec();
    });
    connect(t.Command5, &QPushButton::clicked, this, [this] {
        const TopMostLift lift(this);
        xyVoteGraphProperties properties(m_process, this);
        properties.exec();
    });
    hostDialog(t.Command38, &PreferencesHost::openBackground, "background");
    connect(t.Command30, &QPushButton::clicked, this, [this] {
        // The window is out of sight for as long as the host call runs, and comes back as soon as
        // it returns.
        hide();
        m_host.call(m_host.openMultiplot, "multiplot", this);
        show();
    });
    // idToggled fires for the button going off as well as for the one going on. Taking only the
    // latter runs the step once per change.
    connect(t.runByOption, &QButtonGroup::idToggled, this, [this](int option, bool on) {
        if (on)
            runByChanged(option);
    });
    m_tabs.connectAutostart(m_process, this);
    m_tabs.connectScatter(this);
    m_tabs.connectReorder();
    m_tabs.connectAverages(m_process, this);
    m_tabs.connectScale(this);
    const QList<ColourSwatch *> swatches{t.runByAverageGraphBarColour, t.GradientFillStartColour, t.theCutter,
        t.checkBlobColor[0], t.checkBlobColor[1], t.checkBlobColor[2], t.checkBlobColor[3], t.checkDrawLineColor[0],
        t.checkDrawLineColor[1], t.checkDrawLineColor[2], t.runByGraphLabelColour, t.runByGraphMessageColour,
        t.runByGraphGridColour, t.frameBenchMarkTextColour, t.frameBenchMarkDotColour, t.frameBenchMarkLineColour};
    for (ColourSwatch *s : swatches)
        connect(s, &QToolButton::clicked, this, [this, s] { pickColour(s); });
    m_tabs.connectOptions(m_process, this, m_loading);
    m_tabs.connectBenchmarks(m_process, m_host, this);
    connectTabs();
    m_tabs.connectSound(m_process, this, m_loading);
    m_tabs.connectFonts(m_process, this);
    m_tabs.connectFormats(m_process, this, m_loading);
}

void runningOrderFrm::Form_Load()
{
    // A process that is untitled has no log to look for. Where a log exists, the run-by choice and
    // the category box are locked below.
    const bool logExists = !m_process.isUntitled() && fileExists(logPathOf(m_process.processPath));
    if (logExists) {
        for (QAbstractButton *b : m_tabs.runByOption->buttons())
            b->setEnabled(false);
        m_tabs.CheckrunByCategory->setEnabled(false);
    }
    // Handlers that test this flag take the changes made from here on as the load's own and ask
    // the user nothing.
    m_loading = true;
    // An empty folder name must not reach QDir, which would read it as the current directory and
    // list group files from there.
    const QStringList groups = m_process.resultsFolder.isEmpty()
        ? QStringList()
        : QDir(m_process.resultsFolder).entryList({QStringLiteral("*.grp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_loaded = loadPendingPreferences(m_process, logExists, groups);
    for (int c = 0; c < 2; ++c)
        m_tabs.setCircleChoice(c, m_loaded.circleChoice[size_t(c)]);
    // A run by assessment shows the average-graph choices cleared: fill with them as stored and
    // let the run-by handler clear them, as a user's change would.
    PendingPreferences stored = m_loaded;
    m_tabs.fill(stored);
    // Called directly as well, because idToggled stays silent when the fill leaves the selected
    // button as it was.
    runByChanged(selectedButton(m_tabs.runByOption));
    m_tabs.doOnFinishWarning->setVisible(selectedButton(m_tabs.onFinish) == 1);
    m_tabs.FrameReOrder->setEnabled(m_tabs.CheckReOrder->isChecked());
    for (QAbstractButton *b : m_tabs.opt_StatsBoxPosition->buttons())
        b->setEnabled(m_tabs.CheckAverageScoreIndicator->isChecked());
    m_tabs.barStyleChanged(selectedButton(m_tabs.opt_avbarstyle));
    m_tabs.gradientChanged(m_tabs.chk_avgradient->isChecked());
    m_tabs.txt_EndOfVoteSound->setEnabled(m_tabs.chk_EndOfVoteSound->isChecked());
    m_tabs.cmd_EndOfVoteSoundBrowse->setEnabled(m_tabs.chk_EndOfVoteSound->isChecked());
    // Both calls must stay inside the loading phase: selecting a row runs the selection step,
    // which could otherwise ask about existing allocations.
    showLists(false);
    showLists(true);
    m_tabs.setLookUpList();
    m_tabs.setFilterGroup(m_loaded.subgroupFilterGroup);
    m_tabs.listVotingOrder->setCurrentRow(0);
    m_tabs.votingRowSelected(0);
    updatePairing();
    m_tabs.showSifterPictures(m_process.sifterGraphic);
    m_loading = false;
    // Started whatever tab shows; the first tick stops it again unless the general tab is in
    // front.
    m_timer->start();
}

PendingPreferences runningOrderFrm::pendingPreferences() const
{
    PendingPreferences s = m_tabs.read(m_loaded);
    // The circle choices and the filter group travel apart from read(), just as Form_Load hands
    // them over apart from fill(). A new setting of that kind needs a line in both methods.
    for (int c = 0; c < 2; ++c)
        s.circleChoice[size_t(c)] = m_tabs.circleChoice(c);
    s.subgroupFilterGroup = m_tabs.filterGroup();
    return s;
}

// The process in memory takes the new settings before the save is tried, so they stay there even
// when the save fails.
bool runningOrderFrm::applyChanges()
{
    applyPendingPreferences(pendingPreferences(), m_process);
    const ReferenceSize size = m_host.referenceSize ? m_host.referenceSize() : ReferenceSize();
    const FileResult saved = savePreferencesProcess(m_process, size);
    if (!saved) {
        const TopMostLift lift(this);
        prompt().msgBox(saved.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
    }
    return bool(saved);
}

// Only refreshOpener's answer decides whether the window stays loaded; with no callback set it
// ends.
void runningOrderFrm::Command3_Click()
{
    hide();
    applyChanges();
    const bool stayLoaded = refreshOpener && refreshOpener();
    if (!stayLoaded)
        Form_Unload(false);
}

void runningOrderFrm::Command11_Click()
{
    applyChanges();
}

// Drops the settings still waiting in the controls. What a handler has already stored in the
// process is not taken back.
void runningOrderFrm::Command1_Click()
{
    hide();
    Form_Unload(false);
}

// QDialog calls this for the Escape key, which thus counts as Cancel.
void runningOrderFrm::reject()
{
    Command1_Click();
}

// Replaces QDialog's own handling, which would go through reject(). The window is still visible
// here, and Form_Unload relies on that to reset the picked graph item.
void runningOrderFrm::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_Unload(true);
}

void runningOrderFrm::Form_Unload(bool byTitleBar)
{
    // Several paths can lead here for one window, and the owner must be told only once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_host.call(m_host.hideInfo, "hide information strip");
    m_host.call(m_host.hideBackground, "hide background");
    if (byTitleBar && isVisible())
        m_host.call(m_host.resetGraphPickedItem, "reset picked graph item");
    hide();
    // Kept last, because the owner may dispose of the window in response and no member may be used
    // after that.
    if (unloaded)
        unloaded();
}

bool runningOrderFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Tested first, so F7 and the quote key work in whichever watched control has the focus.
    // Returning true keeps the key from that control.
    if (event->type() == QEvent::KeyPress && windowKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    // The tab strip's focus is its bar's (a key the bar leaves goes on to the strip: seen once).
    if (event->type() == QEvent::KeyPress && watched == m_tabs.SSTab2->tabBar())
        m_tabs.typedOnInnerTabs(static_cast<QKeyEvent *>(event)->text());
    if (watched == m_tabs.listVotingMessages && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        m_tabs.editEndMessage();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void runningOrderFrm::updatePairing()
{
    PendingPreferences rows;
    // Row r of the list is taken to be m_loaded.rows[r], so the list must keep the order it was
    // loaded in. The second bound covers lists of fewer than nine rows.
    for (int r = 0; r < 9 && r < m_tabs.listVotingOrder->count(); ++r) {
        rows.rows[size_t(r)].assessment = m_loaded.rows[size_t(r)].assessment;
        rows.rows[size_t(r)].voteOn = m_tabs.listVotingOrder->item(r)->checkState() == Qt::Checked;
    }
    const PairingRule rule = pairingRule(rows, m_process);
    // With pairsAvailable at 2, options 0 and 1 are enabled and 2 and 3 disabled. A disabled
    // option may still be selected; outerTabChanged moves that selection later.
    for (int k = 0; k < 4; ++k) {
        m_tabs.Frame20[size_t(k)]->setEnabled(k < rule.pairsAvailable);
        m_tabs.optionAveragePairing->button(k)->setEnabled(k < rule.pairsAvailable);
    }
    for (int k = 0; k < 3; ++k)
        m_tabs.checkDrawLine[size_t(k)]->setEnabled(k < rule.linesAvailable);
    if (!rule.firstCaption.isEmpty())
        m_tabs.optionAveragePairing->button(0)->setText(rule.firstCaption);
}

void runningOrderFrm::runByChanged(int option)
{
    const bool byAssessment = option == 1;
    PreferenceTabs &t = m_tabs;
    t.runByShowScatter->setEnabled(byAssessment);
    for (QAbstractButton *b : t.runByShowScatterOption->buttons())
        b->setEnabled(byAssessment);
    t.runByShowAveragesEnd->setEnabled(!byAssessment);
    for (QCheckBox *box : t.resultsTable)
        box->setEnabled(byAssessment);
    for (QCheckBox *box : t.runByShowAverages)
        box->setEnabled(!byAssessment);
    // Disabling a box keeps its tick, so the ticks are cleared too. Changing back enables the
    // boxes but does not bring the earlier ticks back.
    if (byAssessment) {
        t.runByShowAveragesEnd->setChecked(false);
        for (QCheckBox *box : t.runByShowAverages)
            box->setChecked(false);
    }
}

// Plot pairs count assessments from 1 and the scale texts from 0: a stored 3 looks at
// scaleTexts[2], and a single text there gives false. A number outside 1 to 9 is skipped and does
// not fail the check.
bool runningOrderFrm::CheckstrCriteria() const
{
    for (int i = 0; i < 2; ++i) {
        const int assessment = m_process.plotPairs[size_t(i)];
        if (assessment >= 1 && assessment <= 9 && m_process.scaleTexts[size_t(assessment - 1)].size() < 2)
            return false;
    }
    return true;
}

void runningOrderFrm::Command8_Click()
{
    const int row = m_tabs.selectedRow();
    if (row < 0 || row >= 9)
        return;
    // Rows hold the assessment counted from 0, while the dialog and the host take it from 1: a row
    // holding 4 gives n = 5 and reads scaleTexts[4].
    const int n = m_loaded.rows[size_t(row)].assessment + 1;
    if (m_process.scaleTexts[size_t(n - 1)].size() == 1) {
        // The inner scope ends the lift before the window can be hidden and unloaded, so its
        // destructor does not act on a window that has ended.
        MsgResult answer;
        {
            const TopMostLift lift(this);
            answer = prompt().msgBox(
                QStringLiteral("You have only one option for this assessment. Would you like to go to it now?"),
                Msg::YesNo | Msg::Question, kMatrixTitle);
        }
        if (answer == MsgResult::Yes) {
            hide();
            Form_Unload(false);
            m_host.call(m_host.activateAssessment, "screen designer", n);
        }
        return;
    }
    const TopMostLift lift(this);
    assessmentRagging dialog(m_process, n, this);
    // The dialog opens with its top left corner at the frame's top right. A frame 300 wide at
    // screen position (100, 200) puts it at (400, 200).
    const QWidget *voteFrame = m_tabs.listVotingOrder->parentWidget();
    dialog.adjustSize();
    dialog.move(voteFrame->mapToGlobal(QPoint(voteFrame->width(), 0)));
    dialog.exec();
}

void runningOrderFrm::pickColour(ColourSwatch *swatch)
{
    const TopMostLift lift(this);
    ColourDialogOptions options;
    options.initial = colourOf(swatch->colour());
    options.owner = this;
    // A cancelled dialog or an invalid colour leaves the swatch as it was.
    if (const std::optional<QColor> picked = chooserPrompt().colourDialog(options); picked && picked->isValid())
        swatch->setColour(storedColour(*picked));
}

void runningOrderFrm::connectTabs()
{
    PreferenceTabs &t = m_tabs;
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &runningOrderFrm::Timer1_Timer);
    connect(t.SSTab1, &QTabWidget::currentChanged, this, &runningOrderFrm::outerTabChanged);
    // idClicked reports clicks only, not setChecked, so code that moves the selection has to call
    // averagePairingChosen itself.
    connect(t.optionAveragePairing, &QButtonGroup::idClicked, this, &runningOrderFrm::averagePairingChosen);
    for (QToolButton *preview : {t.Picture1, t.Img_bgnd}) {
        connect(preview, &QToolButton::clicked, this, [this] {
            const TopMostLift lift(this);
            if (m_host.openColourChooser) {
                m_host.openColourChooser(this);
                return;
            }
            colourChooser chooser(m_process, colourChooserHooks(m_host), this);
            chooser.exec();
            // The preview shows the stored choice.
            m_timer->start();
            Timer1_Timer();
        });
    }
}

void runningOrderFrm::averagePairingChosen(int option)
{
    // The options sit apart: one selected clears the others.
    for (QAbstractButton *b : m_tabs.optionAveragePairing->buttons())
        b->setChecked(m_tabs.optionAveragePairing->id(b) == option);
    // Stored straight away, without waiting for Apply.
    m_process.averagePairs = qint16(option);
}

// Counts from the controls as they stand, so ticks not yet applied are included.
int runningOrderFrm::countedAssessments() const
{
    return pairingRule(pendingPreferences(), m_process).counted;
}

void runningOrderFrm::outerTabChanged(int tab)
{
    PreferenceTabs &t = m_tabs;
    if (tab == kAverageTab) {
        const bool byList = selectedButton(t.runByOption) == 0;
        // Indexed by assessment, not by row: a ticked first row holding assessment 4 sets
        // ticked[4]. Assessments without a row stay false.
        std::array<bool, 9> ticked{};
        for (int r = 0; r < 9 && r < t.listVotingOrder->count(); ++r) {
            const int assessment = m_loaded.rows[size_t(r)].assessment;
            if (assessment >= 0 && assessment < 9)
                ticked[size_t(assessment)] = t.listVotingOrder->item(r)->checkState() == Qt::Checked;
        }
        const auto allow = [](QCheckBox *box, bool on) {
            box->setEnabled(on);
            if (!on)
                box->setChecked(false);
        };
        for (int i = 0; i < 9; ++i)
            allow(t.runByShowAverages[size_t(i)], byList && ticked[size_t(i)]);
        // The tenth box belongs to no assessment; it depends on the multiplot setting instead.
        allow(t.runByShowAverages[9], byList && m_process.multiplotSettings.enabled);
    }
    if (tab != 0) {
        // A selection the ticked assessments no longer allow falls to the highest one below it.
        for (int k = 3; k >= 1; --k) {
            QAbstractButton *option = t.optionAveragePairing->button(k);
            if (option->isChecked() && !option->isEnabled()) {
                t.optionAveragePairing->button(k - 1)->setChecked(true);
                averagePairingChosen(k - 1);
            }
        }
    }
    if (tab == kScatterTab) {
        // Three counted assessments still disable the second scatter option and select the first;
        // it takes four to allow it.
        const bool multiPair = countedAssessments() > 3;
        t.runByShowScatterOption->button(1)->setEnabled(multiPair);
        if (!multiPair)
            t.runByShowScatterOption->button(0)->setChecked(true);
    }
    if (tab == kGeneralTab)
        m_timer->start();
}

void runningOrderFrm::Timer1_Timer()
{
    // The tab is tested first, so no preview is drawn while another tab shows. A preview that
    // reports false also ends the ticking.
    if (m_tabs.SSTab1->currentIndex() != kGeneralTab || !m_tabs.showBackgroundPreview(m_process))
        m_timer->stop();
}

void runningOrderFrm::watchKeys()
{
    // Qt moves a filter that is installed twice on one object instead of adding it again, so the
    // message list, which already has it, does not report a key twice.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool runningOrderFrm::windowKey(QObject *watched, QKeyEvent *key)
{
    if (key->key() == Qt::Key_F7) {
        spellCheck();
        return true;
    }
    if (key->text() != QStringLiteral("\""))
        return false;
    {
        // A modal window that hid would end: it gives up the top instead while the box shows.
        const TopMostLift lift(this);
        prompt().msgBox(QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"),
            Msg::OkOnly, kMatrixTitle);
    }
    // Shift is taken off because the quote is commonly typed with it, and the replacement stands
    // for a plain apostrophe.
    QKeyEvent apostrophe(QEvent::KeyPress, Qt::Key_Apostrophe, key->modifiers() & ~Qt::ShiftModifier,
        QStringLiteral("'"));
    // The new key passes through this same filter, but its text is no longer a quote, so it goes
    // on to the control. Returning true then drops the original key.
    QApplication::sendEvent(watched, &apostrophe);
    return true;
}

void runningOrderFrm::spellCheck()
{
    spellCheckPreferences(m_tabs, m_process, m_corrector, this);
}

}  // namespace tallix::rirare
