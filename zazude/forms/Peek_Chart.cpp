/*
 * Lets the presenter choose votes and reshows them over the slide show. Form_Load must succeed
 * before the window is shown. Go then copies the selection into the shared ZazudeState and either
 * returns to the vote's own slide or appends a slide with a definition file. Both paths note the
 * slide to come back to before they move the show, then fill in the mode and file name, take the
 * picture and run the display. Cancelling, closing before Go and failing to show anything end in
 * leave, which acts once, removes the marker file and ends the program.
 */
#include "zazude/forms/Peek_Chart.h"

#include "common/Files.h"
#include "common/Markers.h"
#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "formats/GroupFile.h"
#include "formats/TlxFile.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "zazude/ChartGrid.h"
#include "zazude/PeekChart.h"
#include "zazude/forms/PeekChartSlide.h"
#include "zazude/forms/SlideBuilder.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"
#include "zazude/forms/ZazudeModes.h"
#include "common/VoteStatus.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tallix::zazude {

namespace {

QString L(const char *text)
{
    return QString::fromLatin1(text);
}

// The filter text that stands for no filter. cmd_Done_Click compares with it to choose the path,
// and goToNewSlide writes it for entries that have none.
const QString kNoFilter = QStringLiteral(":");
const QString kTitle = QStringLiteral("tallix");

// Go's colours: green when ready, red when the list was emptied.
const QString kGreen = QStringLiteral("background-color: rgb(0, 192, 0);");
const QString kRed = QStringLiteral("background-color: rgb(255, 0, 0);");

// Twips the chooser measures, at the screen's twips per pixel.
constexpr int kFormWidthTwips = 9750;
constexpr int kFormHeightTwips = 5085;

// Removes a file of the install folder, its name matched without regard to case.
void removeInstallFile(const QString &installFolder, const QString &name)
{
    const QString path = findFileNoCase(installFolder, name);
    if (fileExists(path))
        QFile::remove(path);
}

}  // namespace

// ---- the selection family's differences ----

PeekSelection::PeekSelection(Zazude &zazude, QWidget &form, VoteSelectionOptions options)
    : VoteSelection(zazude, form, std::move(options))
{ }

// A list can have a current item that is not selected, so both are checked. Without a selected
// vote nothing is added and only the one-chart choice is brought up to date.
void PeekSelection::cmd_Add_Click(int index)
{
    QListWidgetItem *item = lst_Questions()->currentItem();
    if (!item || !item->isSelected()) {
        UpdateShowOnOneChart(zazude(), &form());
        return;
    }
    VoteSelection::cmd_Add_Click(index);
}

void PeekSelection::cmd_AddAll_Click(int index)
{
    if (lst_Questions()->count() == 0) {
        prompt().msgBox(L("No votes to add"), Msg::Information, kTitle);
        return;
    }
    VoteSelection::cmd_AddAll_Click(index);
}

// Checks the row before the family's own removal runs, as currentRow is -1 when the list has no
// current item.
void PeekSelection::cmd_Remove_Click(int index)
{
    const int r = zazudeVotList()->currentRow();
    if (r < 0 || !zazudeVotList()->item(r)->isSelected()) {
        UpdateShowOnOneChart(zazude(), &form());
        return;
    }
    VoteSelection::cmd_Remove_Click(index);
    // Add follows the votes list's selection.
    QListWidgetItem *item = lst_Questions()->currentItem();
    // Set after the removal, so entryCount is already the lower number: removing one entry from a
    // full list makes room, and Add comes back if a vote is still selected.
    cmd_Add()->setEnabled(item && item->isSelected() && entryCount() < kMaxReshowEntries);
}

// ---- the chooser ----

Peek_Chart::Peek_Chart(Zazude &zazude, QWidget *parent)
    : QWidget(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_zazude(zazude)
{
    setObjectName(L("Peek_Chart"));
    setWindowTitle(L("Peekchart - Select the votes you would like to reshow"));

    VoteSelectionOptions options;
    options.historic = false;
    options.listChangesHistoricPage = false;
    options.removeClearsOneChart = false;
    // The family reports here whether there is something to show, which is how the selection
    // drives the Go button. The lambda holds this, so the family must not call it after the
    // chooser is gone.
    options.enableSave = [this](bool ready) {
        setGoReady(ready);
    };
    m_family = new PeekSelection(zazude, *this, options);
    m_family->optfType(0)->setText(L("and"));
    m_family->optfType(1)->setText(L("or"));
    // The folder shown never widens the chooser.
    m_family->votFileListLabel()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_label1 = new QLabel(L("filter this vote with..."), this);
    m_label1->setObjectName(L("Label1"));
    m_checkLabelGraphs = new QCheckBox(L("Label Graphs"), this);
    m_checkLabelGraphs->setObjectName(L("CheckLabelGraphs"));
    m_checkLabelGraphs->setChecked(true);
    m_checkShowSummed = new QCheckBox(L("Show summed"), this);
    m_checkShowSummed->setObjectName(L("CheckShowSummed"));
    m_checkShowSummed->setToolTip(
        L("Show all votes summed in single graph, displayed in 1st vote's display area"));
    m_checkShowSummed->hide();
    m_cmdCancel = new QPushButton(L("Cancel"), this);
    m_cmdCancel->setObjectName(L("cmd_Cancel"));
    m_cmdDone = new QPushButton(L("&Go"), this);
    m_cmdDone->setObjectName(L("cmd_Done"));
    m_cmdDone->setEnabled(false);

    auto *reshow = new QGroupBox(L("Voting results to reshow"), this);
    reshow->setObjectName(L("Frame2"));
    auto *reshowLayout = new QHBoxLayout(reshow);
    reshowLayout->addWidget(m_family->votesPanel(), 3);
    reshowLayout->addWidget(m_family->groupsPanel(), 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_checkLabelGraphs);
    buttons->addWidget(m_checkShowSummed);
    buttons->addStretch();
    buttons->addWidget(m_cmdCancel);
    buttons->addWidget(m_cmdDone);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(reshow);
    layout->addLayout(buttons);
    // The family's own "filter this vote with..." caption stands in its panel; this one is the
    // chooser's named label, kept for its name.
    m_label1->hide();

    // The fixed size is the larger of the two in each direction: the measured form size is a
    // minimum, and the layout can exceed it where fonts or captions need more room.
    const QSize twips(kFormWidthTwips / forms::kTwipsPerPixel, kFormHeightTwips / forms::kTwipsPerPixel);
    setFixedSize(sizeHint().expandedTo(twips));

    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmd_Cancel_Click(); });
    connect(m_cmdDone, &QPushButton::clicked, this, [this] { cmd_Done_Click(); });

    // The three hooks get their working defaults here and can be replaced or emptied afterwards.
    // Callers test them first, so an empty hook skips its step and the rest of the sequence still
    // runs.
    endProgram = [this] {
        m_zazude.EndZazude();
    };
    runDisplay = [this] {
        RunZazudeDisplay(m_zazude);
    };
    grabSlideShow = [this] {
        GrabSlideShow(m_zazude);
    };
}

Peek_Chart::~Peek_Chart() = default;

QString Peek_Chart::markerPath(const QString &installFolder)
{
    return joinPath(installFolder, L("peekshowactive.txt"));
}

// Colours the button as well as enabling it. It has no colour until the first call, because the
// constructor disables it directly.
void Peek_Chart::setGoReady(bool ready)
{
    m_cmdDone->setEnabled(ready);
    m_cmdDone->setStyleSheet(ready ? kGreen : kRed);
}

void Peek_Chart::deleteMarker()
{
    // With an empty folder there is no install path to look in, so nothing is removed.
    const QString folder = m_zazude.state().AddinFolder;
    if (!folder.isEmpty())
        removeInstallFile(folder, L("peekshowactive.txt"));
}

void Peek_Chart::leave()
{
    // Ending the program can close windows and so come back here through closeEvent. The flag is
    // set before any of the work, which makes a second call return at once.
    if (m_leaving)
        return;
    m_leaving = true;
    deleteMarker();
    hide();
    if (endProgram)
        endProgram();
}

bool Peek_Chart::Form_Load()
{
    ZazudeState &s = m_zazude.state();
    m_zazude.ActiveSetupForm = this;
    m_family->votFileListLabel()->setText(QDir::toNativeSeparators(QDir::currentPath()));
    m_family->votFileListLabel()->setToolTip(QString());
    // Written before the presentation is checked, so the early exits below must go through leave,
    // which takes the marker away again.
    createActiveMarker(markerPath(s.AddinFolder));
    // Whatever ends the program from here on (the end of the reshow too) takes the marker with it.
    const QString folder = s.AddinFolder;
    // The earlier handler is kept and called after the removal, so the exit code still reaches it.
    // The folder is captured by value, because the handler can run when this form no longer
    // exists.
    auto exitProgram = m_zazude.exitProgram;
    m_zazude.exitProgram = [folder, exitProgram](int code) {
        removeInstallFile(folder, L("peekshowactive.txt"));
        if (exitProgram)
            exitProgram(code);
    };
    // Leaving the chooser never moves the show on: only a reshow started here ends, and it
    // returns the show to where Go was pressed.
    s.ZazudeOnFinish = 0;

    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached() || app.Presentations().Count() < 1) {
        leave();
        return false;
    }
    const ppt::Presentation presentation = app.ActivePresentation();
    m_family->lst_Questions()->clear();
    m_family->lst_Questions()->addItems(PeekVoteNames(presentation));

    m_family->lst_Groups()->clear();
    // The groups in the order of every other chooser.
    for (const QString &group : formats::GroupFilesIn(QDir::currentPath()))
        m_family->lst_Groups()->addItem(QFileInfo(group).completeBaseName());

    if (m_family->lst_Questions()->count() == 0) {
        prompt().msgBox(L("There are no questions to graph"), Msg::Information, kTitle);
        leave();
        return false;
    }
    // Starts from a clean choice, so that filter type and one-chart settings left in the shared
    // state by earlier work do not carry over into this reshow.
    s.GroupFilterType = 0;
    s.ShowOnOneChart = false;
    s.OneChartStacking = 0;
    return true;
}

void Peek_Chart::Form_Unload()
{
    leave();
}

void Peek_Chart::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closing the chooser leaves without a reshow; once Go has run it only hides.
    if (!m_going)
        Form_Unload();
}

void Peek_Chart::cmd_Cancel_Click()
{
    leave();
}

// Returns the position in the presentation, counted from 1, which is also what GotoSlide is given
// here. An invalid window, an invalid slide or an index of 0 all become -1.
int Peek_Chart::showSlideIndex(const ppt::Presentation &presentation) const
{
    const ppt::SlideShowWindow window = presentation.SlideShowWindow();
    if (!window.isValid())
        return -1;
    const ppt::Slide slide = window.View().Slide();
    const int index = slide.isValid() ? slide.SlideIndex() : 0;
    return index > 0 ? index : -1;
}

bool Peek_Chart::waitForShowSlide(const ppt::Presentation &presentation, int slideIndex) const
{
    // GotoSlide can return before the show has changed slides, so the show itself is asked until
    // it reports the slide or 15 seconds have passed. False means the time ran out.
    return waitUntil([&] { return showSlideIndex(presentation) == slideIndex; }, kShowWaitMs, 20);
}

bool Peek_Chart::DoSlideZazude(int slideIndex)
{
    ZazudeState &s = m_zazude.state();
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return false;
    const ppt::Presentation presentation = app.ActivePresentation();
    s.PeekchartZazude = true;
    // Must be read before GotoSlide below. Read afterwards it would be the vote's slide, and the
    // show would return to the reshow instead of to the place where Go was pressed.
    s.PeekchartReturnSlide = showSlideIndex(presentation);
    const ppt::SlideShowWindow window = presentation.SlideShowWindow();
    if (!window.isValid() || !window.View().GotoSlide(slideIndex, true))
        return false;
    // The picture is taken of the vote's slide, once the show stands on it.
    if (!waitForShowSlide(presentation, slideIndex))
        return false;
    // On this path the display is given the vote's own file: a first entry named Q1 becomes
    // Q1.tlx. Any further entries in the list are not used.
    s.CommandFileName = (s.zazudeVotList.isEmpty() ? QString() : s.zazudeVotList.first()) + L(".tlx");
    s.ZazudeMode = L("Display");
    s.ZazudeSlideNumber = slideIndex;
    if (grabSlideShow)
        grabSlideShow();
    // The display is marked as started before the driver runs, and the picture was taken before
    // both, so it shows the slide without the charts.
    m_zazude.markDisplayStarted();
    if (runDisplay)
        runDisplay();
    forms::HideMouseCursor();
    return true;
}

bool Peek_Chart::ZazudeEarlierSlide()
{
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return false;
    const QStringList &votes = m_zazude.state().zazudeVotList;
    // An empty list passes an empty name, which finds no slide and gives 0. The result is then
    // false without the show having been moved.
    const int index
        = PeekVoteSlideIndex(app.ActivePresentation(), votes.isEmpty() ? QString() : votes.first());
    return index > 0 && DoSlideZazude(index);
}

void Peek_Chart::cmd_Done_Click()
{
    if (m_going)
        return;
    // Not reset afterwards: a second press does nothing, and closeEvent no longer ends the program
    // while the reshow is using it.
    m_going = true;
    // The choices below and goToNewSlide read the shared state, not the widgets, so the selection
    // has to be copied first.
    m_family->syncToState();
    // Moved left of the screen origin by its own width and 5000 twips more before it is hidden,
    // which keeps it out of the picture of the show.
    move(-width() - 5000 / forms::kTwipsPerPixel, y());
    hide();

    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached() || app.Presentations().Count() < 1) {
        leave();
        return;
    }
    const ZazudeState &s = m_zazude.state();
    bool shown = false;
    // Only a single vote without a filter can use its own slide. One vote filtered by a subgroup,
    // or two votes without filters, get a new slide.
    if (s.zazudeVotList.size() == 1 && (s.ZazudeGroupFilters.value(0, kNoFilter) == kNoFilter))
        shown = ZazudeEarlierSlide();
    else
        shown = goToNewSlide(app, app.ActivePresentation());
    // Nothing shown: the program ends as a reshow ends, the show back where it was.
    if (!shown)
        leave();
}

bool Peek_Chart::goToNewSlide(const ppt::Application &app, const ppt::Presentation &presentation)
{
    ZazudeState &s = m_zazude.state();
    const int n = int(s.zazudeVotList.size());
    if (n < 1)
        return false;

    // The question and answers of the vote's own slide, where every entry is that vote.
    SlideBuilder builder(app);
    // Fills QuestionText and AnswersText, which are read on the next line. Both may stay empty,
    // and AppendPeekSlide then adds a blank slide.
    builder.GetQuestionText(s.zazudeVotList);
    const PeekQuestion question{builder.QuestionText, builder.AnswersText};
    // From here every way out takes the show back to where Go was pressed.
    s.PeekchartZazude = true;
    // Is -1 when no show is running yet, the case in which the show is started further down.
    s.PeekchartReturnSlide = showSlideIndex(presentation);
    // One past the last slide, so the new slide is appended and no existing index shifts: with 10
    // slides it becomes slide 11.
    const int slideIndex = presentation.Slides().Count() + 1;

    const QScreen *screen = QGuiApplication::primaryScreen();
    // A screen 15360 twips high gives 1.0 and one 11520 twips high gives 0.75. Without a screen
    // the answers box keeps its unscaled size.
    const double answersScale
        = screen ? double(screen->geometry().height()) * forms::kTwipsPerPixel / 15360.0 : 1.0;
    const PeekSlide slide = AppendPeekSlide(presentation, slideIndex, question, answersScale);
    if (!slide.slide.isValid()) {
        prompt().msgBox(
            L("The reshow slide could not be added to the presentation."), Msg::Exclamation, kTitle);
        return false;
    }

    // The grid below the title.
    s.Layout = AutoGridArea(slide.withQuestion, slide.titleBottom);
    // One slot for each vote, in list order. The same slots go into the state, the definition and
    // the labels, so index i means the same vote in all three.
    const QList<formats::ZazudeChartSlot> chartSlots = AutoGridSlots(n, s.Layout);
    s.ZazudeChartSlots = chartSlots;
    s.ZazudeChartCount = n;

    // The definition: written whole, or no slide and no trigger.
    PeekchartDefinition def;
    def.GroupFilterType = s.GroupFilterType;
    def.ShowOnOneChart = s.ShowOnOneChart;
    def.OneChartStacking = s.OneChartStacking;
    for (int i = 0; i < n; ++i) {
        PeekchartEntry e;
        e.VoteName = s.zazudeVotList.at(i);
        e.Filter = s.ZazudeGroupFilters.value(i, kNoFilter);
        // The default of value covers a list shorter than the votes; this covers an entry that is
        // there but empty. Both are written as no filter.
        if (e.Filter.isEmpty())
            e.Filter = kNoFilter;
        e.Slot = chartSlots.value(i);
        def.Entries << e;
    }
    // Votes drawn in one chart share one font, taken from the first vote. If its file is missing
    // or cannot be loaded, the definition keeps its default font.
    if (def.ShowOnOneChart) {
        formats::VoteDefinition vote;
        const QString first = findFileNoCase(s.PresentationFolder, s.zazudeVotList.first() + L(".tlx"));
        if (fileExists(first) && formats::LoadVoteInfo(first, vote))
            def.ChartFont = ChartFontOf(vote);
    }
    const QString folder = s.PresentationFolder.isEmpty() ? QDir::currentPath() : s.PresentationFolder;
    // The path is chosen once, and both the trigger line and CommandFileName use its file name.
    // All of them have to name the same definition.
    const QString path = NextPeekchartPath(folder);
    const FileResult written = WritePeekchartDefinition(path, def);
    if (!written.ok) {
        // The slide was added before the file was written, so it is taken out again here.
        // PeekchartSlideAdded is still unset at this point, which leaves the end of the reshow no
        // slide to hide.
        slide.slide.Delete();
        prompt().msgBox(L("The reshow definition %1 could not be written.\r\n\r\n%2")
                            .arg(QDir::toNativeSeparators(path), written.error),
            Msg::Exclamation,
            kTitle);
        return false;
    }
    const QString name = fileNameOf(path);
    // The slide is hidden again when the reshow ends, whichever way.
    s.PeekchartSlideAdded = true;

    AddPeekTrigger(presentation, slide.slide, PeekchartTriggerLine(s.AddinFolder, name));
    if (m_checkLabelGraphs->isChecked()) {
        QStringList labels;
        // Labels are collected in entry order, as AddPeekLabels pairs them with the slots by
        // index.
        for (const PeekchartEntry &e : def.Entries)
            labels << PeekchartLabelText(e.VoteName, e.Filter, slide.withQuestion);
        AddPeekLabels(presentation, slide.slide, chartSlots, labels);
    }

    removeInstallFile(s.AddinFolder, kVoteStatusFile);
    removeInstallFile(s.AddinFolder, L("zaZudeActive.txt"));

    if (app.SlideShowWindows().Count() < 1) {
        presentation.SlideShowSettings().Run();
        // A counted window may not yet be the presentation's own, so both conditions must hold
        // before the window is fetched below.
        const bool up = waitUntil(
            [&] { return app.SlideShowWindows().Count() > 0 && presentation.SlideShowWindow().isValid(); },
            kShowWaitMs,
            20);
        if (!up) {
            prompt().msgBox(L("The slide show did not start."), Msg::Exclamation, kTitle);
            return false;
        }
    }
    const ppt::SlideShowWindow window = presentation.SlideShowWindow();
    // The wait runs only if GotoSlide accepted the move. On failure the slide and its file remain,
    // and the caller's leave ends the reshow.
    if (!window.View().GotoSlide(slideIndex, true) || !waitForShowSlide(presentation, slideIndex))
        return false;
    window.Activate();

    s.ZazudeMode = L("DISPLAY");
    // Here the file is the new definition, not a vote's own file as in DoSlideZazude. The slide
    // number must be the one the show now stands on, as the picture is taken next.
    s.CommandFileName = name;
    s.ZazudeSlideNumber = slideIndex;
    if (grabSlideShow)
        grabSlideShow();
    m_zazude.markDisplayStarted();
    if (runDisplay)
        runDisplay();
    // Activated a second time because drawing the display can take the focus from the show.
    window.Activate();
    forms::ShowMouseCursor();
    return true;
}

void OpenPeekChart(Zazude &zazude)
{
    auto *form = new Peek_Chart(zazude);
    // On false the program's end has already been requested by leave. The form has no parent to
    // delete it, and deleteLater lets pending events finish first.
    if (!form->Form_Load()) {
        form->deleteLater();
        return;
    }
    zazude.CentreFormOnPowerPoint(form, true);
    // Shown only if centring has not already done so.
    if (!form->isVisible())
        form->show();
}

}  // namespace tallix::zazude
