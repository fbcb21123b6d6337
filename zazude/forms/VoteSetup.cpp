/*
 * Runs the dialog in which the user picks votes to reshow, gives their charts an area over a
 * running PowerPoint slide show, and saves the result as a definition that a macro ties to the
 * slide. OpenReshowSetup is the way in: it fills the shared ZazudeState, from a definition file if
 * one is named, then has the form show that state. The form and its VoteSelection family write
 * changes back into the same state, so chart count, slots and options are read from there. Results
 * display sizes the slots and opens the layout windows; Save refuses until the slots have areas.
 * PowerPoint is reached through the functions in m_links.
 */
#include "zazude/forms/VoteSetup.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/ZazudeFile.h"
#include "platform/desk/Cursor.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "zazude/ZazudeCommandLine.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/ReshowSave.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeModes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::zazude {

namespace {

QString L(const char *text)
{
    return QString::fromLatin1(text);
}

const QString kTallix = L("tallix");
const QString kProgramTitle = L("Zazude");

// Hands the widget back with its own type, so that creating, naming and storing a control fit in
// one expression. Index -1 gives the plain name, any other index the control-array form, such as
// "Command1(2)".
template<typename W> W *named(W *widget, const QString &name, int index = -1)
{
    widget->setObjectName(selectionControlName(name, index));
    return widget;
}

// A filter text as the layout annotation shows it: every ":" a ",", a trailing "," dropped.
QString filterAnnotation(const QString &filter)
{
    // "1:2:" becomes "1,2," and then "1,2". A single trailing comma is dropped, so "1::" still
    // ends in one; layoutLabel takes that one off.
    QString text = filter;
    text.replace(QLatin1Char(':'), QLatin1Char(','));
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// Builds the calls by which the form reaches PowerPoint and the file writer. showLayoutArea is not
// set here because it needs the form itself; the constructor adds it. The functions hold zazude by
// reference, so it must outlive them.
VoteSetupLinks standardLinks(Zazude &zazude)
{
    VoteSetupLinks links;
    links.selectedSlideIndex = [] {
        const ppt::Application app = ppt::Application::attach();
        if (!app.isAttached())
            return 0;
        return app.ActiveWindow().Selection().SlideRange().SlideIndex();
    };
    links.runMacro = [](const QString &macro, const QVariantList &arguments) {
        const ppt::Application app = ppt::Application::attach();
        // Without a running PowerPoint the caller gets an error value, just as for a macro that
        // failed; a PptError that tests true means failure.
        if (!app.isAttached())
            return ppt::PptError{ppt::kErrNotRunning, ppt::describeError(ppt::kErrNotRunning)};
        app.Run(macro, arguments);
        return app.lastError();
    };
    links.waitForSlideShow = [&zazude](int timeoutMs) {
        // The condition attaches afresh at each test, so a PowerPoint that appears during the wait
        // is noticed. Both signs are required: a show in the object model and its window on the
        // desktop.
        return waitUntil(
            [&zazude] {
                const ppt::Application app = ppt::Application::attach();
                return app.isAttached() && app.SlideShowWindows().Count() > 0
                    && zazude.WindowExists(QStringLiteral("*PowerPoint Slide Show -*"));
            },
            timeoutMs,
            50);
    };
    links.grabSlideShow = [&zazude] {
        layoutShow().grabSlideShow(zazude);
    };
    links.writeDefinition = [&zazude](const QString &path, QString &error) {
        // The form is looked up when the call is made, not when the link is built, since
        // standardLinks runs while the form is still being constructed. VoteSetupForm must
        // therefore be set before a save.
        return WriteReshowDefinition(zazude, zazude.VoteSetupForm.data(), path, error);
    };
    return links;
}

}  // namespace

VoteSetup::VoteSetup(Zazude &zazude, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_zazude(zazude)
    , m_links(standardLinks(zazude))
{
    setObjectName(L("VoteSetup"));
    setWindowTitle(L("Select the votes you would like to reshow"));

    VoteSelectionOptions options;
    // These callbacks use m_command1[0] and m_tabs, which are created further down. They must not
    // run before the constructor has made both; the lists are filled later, in Form_Load.
    options.enableSave = [this](bool on) {
        m_command1[0]->setEnabled(on);
    };
    options.enableHistoricPage = [this](bool on) {
        m_tabs->setTabEnabled(2, on);
    };
    m_family = new VoteSelection(zazude, *this, options);
    m_links.showLayoutArea = [this] {
        showLayoutAreaWindow();
    };

    m_tabs = named(new QTabWidget(this), L("SSTab1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    // Tab 0: the votes, their groups, and the display-area step.
    auto *zazudePage = new QWidget;
    auto *zazudeLayout = new QHBoxLayout(zazudePage);
    auto *results = named(new QGroupBox(L("Voting results to reshow"), zazudePage), L("Frame3"));
    QFont bold = results->font();
    bold.setBold(true);
    results->setFont(bold);
    auto *resultsLayout = new QVBoxLayout(results);
    resultsLayout->addWidget(m_family->votesPanel());
    m_command1[2] = named(new QPushButton(L("&Results display"), results), L("Command1"), 2);
    resultsLayout->addWidget(m_command1[2], 0, Qt::AlignLeft);
    // Only the frame's caption is bold: its contents say so explicitly, or they inherit it.
    QFont plain = bold;
    plain.setBold(false);
    m_family->votesPanel()->setFont(plain);
    m_command1[2]->setFont(plain);
    zazudeLayout->addWidget(results, 3);
    zazudeLayout->addWidget(m_family->groupsPanel(), 1);
    m_checkShowSummed = named(new QCheckBox(L("Show summed"), zazudePage), L("CheckShowSummed"));
    m_checkShowSummed->setToolTip(
        L("Show all votes summed in single graph, displayed in 1st vote's display area"));
    // Hidden and placed in no layout, the box still carries a value: showDefinition sets it from
    // the state, and the labels and layout windows read it.
    m_checkShowSummed->setVisible(false);
    m_tabs->addTab(zazudePage, L("Zazude"));

    // Tab 1: how the reshow starts and ends.
    auto *livePage = new QWidget;
    auto *liveLayout = new QVBoxLayout(livePage);
    auto *autostart = named(new QGroupBox(L("Autostart"), livePage), L("Frame19"));
    auto *autostartLayout = new QVBoxLayout(autostart);
    m_checkAutoStart
        = named(new QCheckBox(L("Zazude begins when slide displayed"), autostart), L("CheckAutoStart"));
    // Checked before its signal is connected, so the state is not touched. It also means that
    // Form_Load's setChecked(true) changes nothing on a new form and emits nothing; otherwise it
    // would overwrite a ZazudeAutoStart of false just read from a definition.
    m_checkAutoStart->setChecked(true);
    autostartLayout->addWidget(m_checkAutoStart);
    auto *note
        = named(new QLabel(L("Note: Zazude will be acitivated before any custom animations or other slide "
                             "build-ups."),
                    autostart),
            L("Label5"));
    note->setWordWrap(true);
    autostartLayout->addWidget(note);
    liveLayout->addWidget(autostart);
    auto *finishing = named(new QGroupBox(L("On finishing..."), livePage), L("Frame7"));
    auto *finishingLayout = new QVBoxLayout(finishing);
    m_onFinish[0] = named(new QRadioButton(L("Return to PowerPoint"), finishing), L("onFinish"), 0);
    m_onFinish[1] = named(
        new QRadioButton(L("Return to PowerPoint and go to next slide"), finishing), L("onFinish"), 1);
    m_doOnFinishWarning
        = named(new QLabel(L("If last slide in show then select Tools, Options, End with black "
                             "slide, or don't use this option."),
                    finishing),
            L("doOnFinishWarning"));
    m_doOnFinishWarning->setWordWrap(true);
    m_doOnFinishWarning->setVisible(false);
    finishingLayout->addWidget(m_onFinish[0]);
    finishingLayout->addWidget(m_onFinish[1]);
    finishingLayout->addWidget(m_doOnFinishWarning);
    liveLayout->addWidget(finishing);
    liveLayout->addStretch();
    // The order of the addTab calls fixes the page numbers. The historic page must stay at index
    // 2, which the enabling code and SSTab1_Click use as a literal.
    m_tabs->addTab(livePage, L("Live display"));

    // Tab 2: the historic runs.
    m_tabs->addTab(m_family->historicPanel(), L("Historic Data"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_command1[0] = named(new QPushButton(L("&Save"), this), L("Command1"), 0);
    m_command1[1] = named(new QPushButton(L("C&ancel"), this), L("Command1"), 1);
    buttons->addWidget(m_command1[0]);
    buttons->addWidget(m_command1[1]);
    layout->addLayout(buttons);

    m_tmrMakeMeTop = new QTimer(this);
    m_tmrMakeMeTop->setObjectName(L("tmr_MakeMeTop"));
    // The timer repeats by nature; its handler stops it first, so each start gives one tick after
    // 200 ms.
    m_tmrMakeMeTop->setInterval(200);

    for (int i = 0; i < 3; ++i)
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(m_onFinish[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Choosing one radio button also toggles the other one off; without this test the
            // button going off would write its own index into the state too.
            if (on)
                onFinish_Click(i);
        });
    }
    connect(m_checkAutoStart, &QCheckBox::toggled, this, &VoteSetup::CheckAutoStart_Click);
    // Connected after the pages are added, because adding the first page already changes the
    // current index. The signal carries the new index, so the one being left is remembered in
    // m_currentTab.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
        const int previous = m_currentTab;
        m_currentTab = m_tabs->currentIndex();
        SSTab1_Click(previous);
    });
    connect(m_tmrMakeMeTop, &QTimer::timeout, this, &VoteSetup::tmr_MakeMeTop_Timer);
}

VoteSetup::~VoteSetup() = default;

void VoteSetup::Form_Load()
{
    ZazudeState &s = m_zazude.state();
    // Under the wizard, ActiveSetupForm is left as it is; VoteSetupForm is set in either case.
    if (s.CommandFileName.toLower() != L("wizard"))
        m_zazude.ActiveSetupForm = this;
    m_zazude.VoteSetupForm = this;
    if (QListWidget *names = m_family->lstHistoricMeetingNames())
        names->setToolTip(L(
            "Double click to edit the name of the meeting.  Press delete to remove selected historic data."));
    if (QLabel *info = m_family->lblHistoricInfo())
        info->setText(L("Historic data can only be displayed for bar or column charts.\n\n"
                        "It is not possible to display historic data for sequence, rank or text votes."));
    m_family->FillFolderLists();
    m_zazude.WriteZazudeActiveMarker();
    m_checkAutoStart->setChecked(true);
    m_onFinish[s.ZazudeOnFinish == 1 ? 1 : 0]->setChecked(true);
    m_tabs->setCurrentIndex(0);
    m_family->syncFromState();
    // Must follow syncFromState, which fills the list that entryCount reflects.
    m_tabs->setTabEnabled(2, m_family->entryCount() > 0);
    if (s.ShowOnOneChart) {
        m_family->chkShowOnOneChart()->setChecked(true);
        // Called directly because setChecked emits nothing when the box is already on, and the
        // handler has to run in both cases.
        m_family->chkShowOnOneChart_Click();
    }
    m_family->CheckHistoricForOneChart();
    m_family->optfType(s.GroupFilterType == 1 ? 1 : 0)->setChecked(true);
    m_zazude.CentreFormOnPowerPoint(this, false);
}

void VoteSetup::showDefinition()
{
    ZazudeState &s = m_zazude.state();
    m_family->syncFromState();
    const int count = m_family->entryCount();
    m_tabs->setTabEnabled(2, count > 0);
    m_checkShowSummed->setChecked(s.ShowSummed == 1);
    m_onFinish[s.ZazudeOnFinish == 1 ? 1 : 0]->setChecked(true);
    // On a reused form the right button may already be checked, and then no signal comes. The
    // direct call brings the state and the warning label into line regardless.
    onFinish_Click(s.ZazudeOnFinish == 1 ? 1 : 0);
    QCheckBox *oneChart = m_family->chkShowOnOneChart();
    if (s.ShowOnOneChart) {
        oneChart->setChecked(true);
        m_family->optStacked(s.OneChartStacking == 1 ? 1 : 0)->setChecked(true);
    }
    m_checkAutoStart->setChecked(s.ZazudeAutoStart);
    if (count >= 2) {
        oneChart->setEnabled(true);
        const QStringList &votes = s.zazudeVotList;
        // Looks for one pair of unequal votes and stops at the first. With A, A, B the pair (0,1)
        // is equal and (0,2) differs, so the one-chart option and both stacking buttons go off.
        // With A, A the option stays enabled, and stacking follows ShowOnOneChart. Below two
        // entries nothing here changes what syncFromState left.
        bool differ = false;
        for (int i = 0; i < votes.size() && !differ; ++i)
            for (int j = i + 1; j < votes.size() && !differ; ++j)
                differ = votes.at(i) != votes.at(j);
        if (differ) {
            oneChart->setEnabled(false);
            m_family->optStacked(0)->setEnabled(false);
            m_family->optStacked(1)->setEnabled(false);
        } else if (s.ShowOnOneChart) {
            m_family->optStacked(0)->setEnabled(true);
            m_family->optStacked(1)->setEnabled(true);
        }
    }
}

void VoteSetup::SSTab1_Click(int)
{
    // The page being left is ignored; the current one is read from the tabs. Moving between pages
    // 0 and 1 also calls leaveHistoricPage, so that call must tolerate a historic page that was
    // never entered.
    m_family->CheckHistoricForOneChart();
    if (m_tabs->currentIndex() == 2)
        m_family->enterHistoricPage();
    else
        m_family->leaveHistoricPage();
}

void VoteSetup::CheckAutoStart_Click()
{
    m_zazude.state().ZazudeAutoStart = m_checkAutoStart->isChecked();
}

void VoteSetup::onFinish_Click(int index)
{
    m_zazude.state().ZazudeOnFinish = index;
    m_doOnFinishWarning->setVisible(index == 1);
}

void VoteSetup::Command1_Click(int index)
{
    // save and resultsDisplay take the count from the state, so it is refreshed from the list
    // before either runs.
    m_zazude.state().ZazudeChartCount = m_family->entryCount();
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        // Set before EndZazude so that a close event arriving during the shutdown does not start a
        // second one.
        m_ending = true;
        m_zazude.EndZazude();
        break;
    case 2:
        resultsDisplay();
        break;
    default:
        break;
    }
}

void VoteSetup::save()
{
    ZazudeState &s = m_zazude.state();
    const int count = s.ZazudeChartCount;
    if (count == 0) {
        prompt().msgBox(L("Please make a selection first"), Msg::OkOnly, QString());
        return;
    }
    // Entries on one chart share one area, so slot 0 is copied over the others and each keeps its
    // own vote file. If slot 0 is 300 by 200 at (10, 20), slots 1 and 2 get the same rectangle.
    // This comes before the area check, which would otherwise reject slots 1 and up.
    if (s.ShowOnOneChart && !s.ZazudeChartSlots.isEmpty()) {
        for (int i = 1; i < s.ZazudeChartSlots.size(); ++i) {
            const QString voteFile = s.ZazudeChartSlots[i].VoteFile;
            s.ZazudeChartSlots[i] = s.ZazudeChartSlots[0];
            s.ZazudeChartSlots[i].VoteFile = voteFile;
        }
    }
    for (int i = 0; i < count; ++i) {
        // Fewer slots than entries means votes were added since Results display last sized the
        // slots.
        if (i >= s.ZazudeChartSlots.size()) {
            prompt().msgBox(L("Please make sure you have set the Results Display"),
                Msg::OkOnly | Msg::Critical,
                QString());
            return;
        }
        const formats::ZazudeChartSlot &slot = s.ZazudeChartSlots.at(i);
        // All four values at zero mark an area that was never set. A chart in the top left corner
        // passes, since its width and height are not zero.
        if (slot.Width == 0 && slot.Height == 0 && slot.Left == 0 && slot.Top == 0) {
            prompt().msgBox(
                L("Please set the results display area for ") + m_family->zazudeVotList()->item(i)->text(),
                Msg::OkOnly,
                kProgramTitle);
            return;
        }
    }
    // A form opened from a definition has the file's path as its title, so "C:\Shows\Q1.rsh"
    // suggests "Q1.rsh". The default title has no such ending and suggests nothing.
    const QString caption = windowTitle();
    const QString suggestion
        = caption.endsWith(L(".rsh")) ? fileNameOf(QDir::fromNativeSeparators(caption)) : QString();
    const std::optional<QString> path = ChooseReshowFileName(m_zazude, this, suggestion);
    // Comes before the test for a cancelled choice, so the dialog is visible whether or not a name
    // was picked.
    show();
    if (!path)
        return;
    QString error;
    const bool written = m_links.writeDefinition(*path, error);
    desk::releaseCursor();
    if (!written) {
        // Declined (no reason) or failed: the dialog stays with its state.
        if (!error.isEmpty())
            prompt().msgBox(L("The reshow definition could not be saved.\n\n") + error,
                Msg::OkOnly | Msg::Critical,
                kProgramTitle);
        return;
    }
    // Only a written definition gets its trigger, by its bare name.
    const ppt::PptError attached = m_links.runMacro(L("AddVoteToSlide"), {fileNameOf(*path)});
    // A failed macro is reported but does not stop the ending: the definition is already written
    // by now. The error's own description is preferred, and the code's general text fills in when
    // it is empty.
    if (attached)
        prompt().msgBox(L("The reshow was saved but could not be added to the slide.\n\n")
                + (attached.description.isEmpty() ? ppt::describeError(attached.code) : attached.description),
            Msg::OkOnly | Msg::Exclamation,
            kProgramTitle);
    m_ending = true;
    m_zazude.EndZazude();
}

// Returns true when resultsDisplay may go on and false when Zazude has been ended. True does not
// prove that a show is running; the wait that follows in resultsDisplay decides that.
bool VoteSetup::slideShowError()
{
    // A refused request is forgiven while a show stands on a slide: it goes on with that show.
    const int slide = m_zazude.GetCurrentSlideIndex();
    if (slide > 0) {
        const ppt::Application app = ppt::Application::attach();
        if (app.isAttached() && app.SlideShowWindows().Count() > 0)
            app.SlideShowWindows().Item(1).View().GotoSlide(slide);
        return true;
    }
    prompt().msgBox(L("Slideshow error, please try again."), Msg::OkOnly | Msg::Critical, kTallix);
    m_ending = true;
    m_zazude.EndZazude();
    return false;
}

void VoteSetup::resultsDisplay()
{
    ZazudeState &s = m_zazude.state();
    const int count = s.ZazudeChartCount;
    if (count == 0) {
        prompt().msgBox(L("Please select at least one vote to display first"), Msg::OkOnly, kTallix);
        return;
    }
    // Resizing keeps the slots at positions that still exist, along with their areas; surplus
    // slots go and new ones start with default values.
    if (s.ZazudeChartSlots.size() != count)
        s.ZazudeChartSlots.resize(count);
    for (int i = 0; i < count; ++i) {
        QString vote = m_family->zazudeVotList()->item(i)->text();
        // List lines may lack the extension that slots carry: "Q1" is stored as "Q1.tlx", while
        // "Q1.TLX" is left alone.
        if (!vote.right(3).toLower().endsWith(L("tlx")))
            vote += L(".tlx");
        s.ZazudeChartSlots[i].VoteFile = vote;
    }
    // Nine entries pass and ten are refused, before the dialog is hidden or PowerPoint is asked
    // for anything.
    if (count > kMaxReshowEntries) {
        prompt().msgBox(
            L("You may have a maximum 9 items in a reshow"), Msg::OkOnly | Msg::Information, L("zazude"));
        return;
    }
    hide();
    const int slide = m_links.selectedSlideIndex();
    const ppt::PptError started = m_links.runMacro(L("StartShowEdit"), {slide});
    // slideShowError runs only when the macro failed. If it returns false Zazude is ending, so the
    // dialog is not brought back.
    if (started && !slideShowError())
        return;
    if (!m_links.waitForSlideShow(kSlideShowWaitMs)) {
        prompt().msgBox(
            L("The slide show did not start. Please try again."), Msg::OkOnly | Msg::Critical, kTallix);
        show();
        return;
    }
    m_zazude.ResetWindowLists();
    // Done once the show is known to be up, so the timeout path above has no disabled windows to
    // restore. From here on, a path that gives up must enable them again, as showLayoutAreaWindow
    // does.
    m_zazude.EnablePowerPointWindows(false);
    m_links.grabSlideShow();
    // The width of slot 0 stands for the whole set: zero means that no layout exists yet. The
    // layout-area step then comes first if several separate charts are wanted; otherwise the
    // layout windows open at once with the existing areas.
    const bool firstUnset = s.ZazudeChartSlots.at(0).Width == 0;
    if (firstUnset && count > 1 && !s.ShowOnOneChart && m_links.showLayoutArea) {
        m_links.showLayoutArea();
        return;
    }
    LoadDisplayWindows();
    desk::releaseCursor();
}

void VoteSetup::showLayoutAreaWindow()
{
    auto *area = new TemplateDisplay(m_zazude, m_checkShowSummed->isChecked());
    area->setAttribute(Qt::WA_DeleteOnClose);
    area->setShowRect(layoutShow().showRect(m_zazude));
    // Connected before the window is loaded and shown, so an early finish is not missed. With the
    // form as context, the connection ends if the form is destroyed. The window deletes itself on
    // closing, so no pointer to it is kept.
    connect(area, &TemplateDisplay::finished, this, [this](bool continued) {
        if (continued) {
            LoadDisplayWindows();
            return;
        }
        // Closed without an area: the show ends and the dialog comes back.
        m_links.runMacro(L("EndShowEdit"), {});
        m_zazude.EnablePowerPointWindows(true);
        show();
        // The tick shows, raises and activates the dialog once more, 200 ms after the show was
        // told to end.
        m_tmrMakeMeTop->start();
    });
    area->Form_Load();
    area->show();
    area->raise();
    area->UpdateScreen();
}

// Gives the text for the layout window of one entry. When summed, the index is ignored and the
// names of all entries are joined; otherwise an index outside the list gives an empty text.
QString VoteSetup::layoutLabel(int index) const
{
    const ZazudeState &s = m_zazude.state();
    const QListWidget *list = m_family->zazudeVotList();
    if (m_checkShowSummed->isChecked()) {
        QString text = L("Summed:");
        for (int i = 0; i < list->count(); ++i)
            text += list->item(i)->text();
        return text;
    }
    if (index < 0 || index >= list->count())
        return QString();
    auto filterOf = [&s](int i) {
        // The filter list may be shorter than the vote list; a missing filter counts as none.
        return i < s.ZazudeGroupFilters.size() ? s.ZazudeGroupFilters.at(i) : QString();
    };
    QString text = list->item(index)->text() + filterAnnotation(filterOf(index));
    if (s.ShowOnOneChart) {
        // Starts at 1 because the filter of entry 0 is already in the label of the shared chart.
        for (int i = 1; i < list->count(); ++i)
            text += filterAnnotation(filterOf(i));
    }
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

void VoteSetup::LoadDisplayWindows()
{
    // Also reached from the layout-area window's finished signal, so the count is taken from the
    // list again here.
    m_zazude.state().ZazudeChartCount = m_family->entryCount();
    const ZazudeState &s = m_zazude.state();
    const bool summed = m_checkShowSummed->isChecked();
    // "Re-apply Template" goes back to the layout-area window while several charts are laid out.
    std::function<void()> reopen;
    // An empty function tells OpenLayoutWindows that there is no area step to return to, as with a
    // single, shared or summed chart.
    if (s.ZazudeChartCount > 1 && !s.ShowOnOneChart && !summed && m_links.showLayoutArea)
        reopen = m_links.showLayoutArea;
    OpenLayoutWindows(
        m_zazude, summed, [this](int i) { return layoutLabel(i); }, reopen);
}

void VoteSetup::tmr_MakeMeTop_Timer()
{
    m_tmrMakeMeTop->stop();
    show();
    raise();
    activateWindow();
}

void VoteSetup::closeEvent(QCloseEvent *event)
{
    // Closing the dialog ends Zazude.
    event->accept();
    // m_ending is already true when the close is part of an ending begun elsewhere in the form;
    // only a close by other means, such as the title bar, has to end Zazude here.
    if (!m_ending) {
        m_ending = true;
        m_zazude.EndZazude();
    }
}

VoteSetup &voteSetupForm(Zazude &zazude)
{
    // An existing form is reused without another Form_Load, so callers must bring it up to date
    // themselves, as OpenReshowSetup does through showDefinition.
    if (auto *form = qobject_cast<VoteSetup *>(zazude.VoteSetupForm.data()))
        return *form;
    auto *form = new VoteSetup(zazude);
    // Closing hides the form rather than destroying it, so VoteSetupForm keeps pointing at a live
    // object.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    zazude.VoteSetupForm = form;
    form->Form_Load();
    return *form;
}

void OpenReshowSetup(Zazude &zazude)
{
    ZazudeState &s = zazude.state();
    // Defaults for a new reshow, set before the file is read so that they stand when no definition
    // is named.
    s.ZazudeChartCount = 0;
    s.ZazudeOnFinish = 1;
    s.ZazudeAutoStart = true;
    const QString name = s.CommandFileName.trimmed();
    QString caption;
    // An empty name or exactly "NULL" means a new reshow. The comparison respects case, so "null"
    // would be taken as a file name.
    if (name.compare(L("NULL"), Qt::CaseSensitive) != 0 && !name.isEmpty()) {
        // The definition is a file of the presentation folder, named bare.
        if (!isBareFileName(name)) {
            prompt().msgBox(L("Could not find ") + name, Msg::OkOnly, kTallix);
            zazude.EndZazude();
            return;
        }
        // The search ignores case and yields the name as it is on disk. If nothing is found, the
        // plain joined path still goes to the reader.
        const QString found = findFileNoCase(s.PresentationFolder, name);
        const QString path = found.isEmpty() ? joinPath(s.PresentationFolder, name) : found;
        s.ZazudeChartCount = ReadReshowDefinition(path, s);
        caption = QDir::toNativeSeparators(path);
    }
    VoteSetup &form = voteSetupForm(zazude);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    // The list is rebuilt from the slots without the extension, "Q1.tlx" giving "Q1", and must be
    // ready before showDefinition copies it into the control. The loop keeps within both the
    // reported count and the slots that exist.
    s.zazudeVotList.clear();
    for (int i = 0; i < s.ZazudeChartCount && i < s.ZazudeChartSlots.size(); ++i) {
        QString vote = s.ZazudeChartSlots.at(i).VoteFile;
        vote.remove(L(".tlx"));
        s.zazudeVotList << vote;
    }
    form.showDefinition();
    zazude.CentreFormOnPowerPoint(&form, true);
    form.show();
    form.raise();
    form.activateWindow();
}

}  // namespace tallix::zazude
