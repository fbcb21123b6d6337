/*
 * Previews the questions of a text file and lets the user choose a template, font, chart type and
 * answer colours before they are imported. LoadQuestionFile fills m_questions, and the arrows move
 * m_currentQuestion through them. For the chart tab, FillWizardFromQuestion resets a hidden
 * wizard, fills it with the current question and redraws the chart from the shared ColumnsState.
 * Clicks on the chart change either the defaults for the whole import or one answer's colour in
 * the question's own lines. Import gathers the defaults into ImportSettings and runs the questions
 * through the same wizard. Form_Load must succeed first, as it makes that wizard.
 */
#include "columns/import/forms/frmImport.h"

#include "charts/ChartState.h"
#include "columns/ColumnsState.h"
#include "columns/forms/ColumnsStart.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupPreview.h"
#include "columns/import/forms/ImportFiller.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/chart/TChart.h"
#include "platform/chart/Wingdings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace tallix::columns::import {

namespace {

// The values are the tab indexes, so they follow the order in which build adds the tabs.
enum { kPreviewTab, kChartTab };

const QString kTitle = QStringLiteral("tallix Question Import");
constexpr int kAnswerBoxes = 11;
constexpr int kMaxListed = 20;

// Colours hold red in the lowest byte, then green, then blue, so 255 shifted by 16 is pure blue
// and kLightBlue is red 128, green 128, blue 255.
constexpr qint32 kBlue = 255 << 16;
constexpr qint32 kLightBlue = 128 + (128 << 8) + (255 << 16);
constexpr qint32 kWhite = 0xFFFFFF;

// The chart-type items of the pop-up submenu, in the order it lists them (an empty name is a
// separator).
const struct
{
    const char *name;
    const char *caption;
    // Handed on as the default chart type. A negative code marks a separator, which buildMenu
    // tests for instead of the empty name.
    int code;
} kChartTypes[] = {
    {"mnuCol3D", "Column 3D", 3},
    {"mnuBar3D", "Bar 3D", 5},
    {"mnuPie3D", "Pie 3D", 1},
    {"mnuDonut3D", "Donut 3D", 14},
    {"", "", -1},
    {"mnuCol2D", "Column 2D", 2},
    {"mnuBar2D", "Bar 2D", 4},
    {"mnuPie2D", "Pie 2D", 0},
    {"mnuDonut2D", "Donut 2D", 13},
    {"", "", -1},
    {"mnuColPyr", "Column Pyramid", 12},
    {"mnuBarPyr", "Bar Pyramid", 11},
    {"", "", -1},
    {"mnuColCyl", "Column Cylinder", 9},
    {"mnuBarCyl", "Bar Cylinder", 10},
};

// Keeps a message box to a readable height: 25 lines give the first 20 and then "... and 5 more".
QString listed(const QStringList &lines)
{
    QStringList shown = lines.mid(0, kMaxListed);
    if (lines.size() > kMaxListed)
        shown << QStringLiteral("... and %1 more").arg(lines.size() - kMaxListed);
    return shown.join(QStringLiteral("\r\n"));
}

}  // namespace

frmImport::frmImport(ColumnsState &state, Links links, QWidget *parent)
    : ModeWindow(parent)
    , m_state(state)
    , m_links(std::move(links))
{
    // Missing links are filled in before anything is built, so later code calls centreForm and
    // releaseAndEnd without testing them.
    FillLinkDefaults(m_links);
    build();
    bindHandlers();
}

frmImport::~frmImport()
{
    // The refresh hook reaches m_preview through this form, so it is emptied before the preview
    // goes.
    setPreviewRefresh({});
    m_preview.reset();
    m_wizard.reset();
}

chart::TChart &frmImport::TChart(int index) const
{
    return m_preview->TChart(index);
}

// The wizard's folder wins once it has one; until then, or without a wizard, the state's folder
// serves. RunImport chooses by the same rule, so the group files looked up before an import are
// those of the folder it writes to.
QString frmImport::presentationFolder() const
{
    if (m_wizard && !m_wizard->presentationDir().isEmpty())
        return m_wizard->presentationDir();
    return m_state.PresentationFolder;
}

// ---- building

void frmImport::build()
{
    // A fixed dialog without title-bar buttons: it closes through its own buttons only.
    const QFont font = setUpFixedWindow(m_state, S("frmImport"), S("Question Import Preview"),
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint, 8.25,
        QSize(kWidthTwips, kHeightTwips));
    setMouseTracking(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(S("SSTab1"));
    place(m_tabs, 120, 120, 6960, 5640);
    auto *preview = new QWidget;
    auto *chartTab = new QWidget;
    m_tabs->addTab(preview, S("Question Preview"));
    m_tabs->addTab(chartTab, S("Chart Preview"));
    buildPreviewTab(preview);
    buildChartTab(chartTab);

    QFont arrowFont = font;
    arrowFont.setPointSizeF(20.25);
    m_previous = namedControl<QLabel>(S("lblPrevious"), chart::wingdingsSymbol(231), this);
    m_next = namedControl<QLabel>(S("lblNext"), chart::wingdingsSymbol(232), this);
    // The arrows are labels, not buttons: their clicks and hover colours come from eventFilter.
    // Mouse tracking is needed because Qt otherwise reports moves only while a button is down.
    for (QLabel *arrow : {m_previous, m_next}) {
        arrow->setFont(arrowFont);
        arrow->setFrameStyle(QFrame::Box | QFrame::Plain);
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setAutoFillBackground(true);
        arrow->setMouseTracking(true);
        arrow->installEventFilter(this);
    }
    place(m_previous, 120, 5880, 720, 540);
    place(m_next, 3240, 5880, 720, 540);
    auto *counter = namedControl<QLabel>(S("lblQuestionCounter"), S("Question x of y"), this);
    counter->setAlignment(Qt::AlignCenter);
    counter->setMouseTracking(true);
    // Watched although it does nothing when clicked: a move over it tells eventFilter that the
    // mouse has left the arrows.
    counter->installEventFilter(this);
    place(counter, 900, 5970, 2280, 360);
    auto *cancel = namedControl<QPushButton>(S("cmdCancel"), S("C&ancel"), this);
    place(cancel, 4320, 5940, 1320, 450);
    auto *import = namedControl<QPushButton>(S("cmdImport"), S("&Import"), this);
    place(import, 5760, 5940, 1320, 450);
    buildMenu();
}

void frmImport::buildPreviewTab(QWidget *tab)
{
    auto *templateLabel = namedControl<QLabel>(S("Label1"), S("Default Template"), tab);
    place(templateLabel, 240, 180, 3000, 270);
    auto *templateBox = namedControl<QLabel>(S("lblDefaultTemplate"), QString(), tab);
    templateBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(templateBox, 240, 480, 4560, 330);
    auto *browse = namedControl<QPushButton>(S("cmdBrowse"), S("Browse"), tab);
    place(browse, 4920, 450, 900, 390);
    auto *clear = namedControl<QPushButton>(S("cmdClear"), S("Clear"), tab);
    place(clear, 5880, 450, 840, 390);

    auto *fileLabel = namedControl<QLabel>(S("Label2"), S("Question File"), tab);
    place(fileLabel, 240, 960, 3000, 270);
    auto *fileBox = namedControl<QLabel>(S("lblQuestionFile"), QString(), tab);
    fileBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(fileBox, 240, 1260, 4560, 330);
    auto *changeFile = namedControl<QPushButton>(S("cmdChangeFile"), S("Browse"), tab);
    place(changeFile, 4920, 1230, 900, 390);

    auto *frame = namedControl<QGroupBox>(S("fraPreview"), QString(), tab);
    // Like the counter, the frame is watched so that a move over it turns the arrows white again.
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
    place(frame, 240, 1740, 6480, 3360);
    m_question = namedControl<QLabel>(S("lblQuestion"), QString(), frame);
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = m_question->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    m_question->setFont(bold);
    place(m_question, 120, 240, 6240, 960);
    m_answers = new QTextEdit(frame);
    m_answers->setObjectName(S("txtAnswers"));
    m_answers->setReadOnly(true);
    m_answers->setFrameStyle(QFrame::NoFrame);
    m_answers->setLineWrapMode(QTextEdit::NoWrap);
    m_answers->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_answers->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_answers->viewport()->setMouseTracking(true);
    // In a QTextEdit the viewport receives the mouse events, so the tracking and the filter go
    // there and not on the edit itself.
    m_answers->viewport()->installEventFilter(this);
    place(m_answers, 120, 1260, 6240, 1980);
}

void frmImport::buildChartTab(QWidget *tab)
{
    // The preview chart fills this frame.
    auto *frame = namedControl<QGroupBox>(S("Frame5"), QString(), tab);
    frame->setFlat(true);
    place(frame, 120, 120, 6720, 4440);
    m_preview = std::make_unique<SetupPreview>(*this, m_state);
    m_preview->build();
    // The chart that stands after build is connected by hand; the chartReady connection below is
    // made afterwards and sees later ones. A chart that takes the place of chart 0 needs the click
    // handlers and the filter anew.
    connectChart(m_preview->TChart(0));
    connect(m_preview.get(), &SetupPreview::chartReady, this, [this](int index, chart::TChart &c) {
        if (index == 0)
            connectChart(c);
    });
    // The hook holds this form, so the destructor must take it back.
    setPreviewRefresh([this](bool keepCounts, bool keepFilter) {
        m_preview->RefreshSetupPreviewChart(keepCounts, keepFilter);
    });
    auto *info = namedControl<QLabel>(S("lblChartInfo"),
        S("Click on the background to alter the font and to change the default chart type. To change the "
          "colour of the chart click on the relevant item."),
        tab);
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignCenter);
    QPalette blue = info->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    info->setPalette(blue);
    place(info, 120, 4620, 6720, 540);
}

// Builds the pop-up that a click on the chart's background opens: the font item and a submenu made
// from kChartTypes.
void frmImport::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(S("mnuFontSettings"));
    m_menu->setTitle(S("Font Menu"));
    auto *font = new QAction(S("Alter Default Font"), m_menu);
    font->setObjectName(S("mnuFont"));
    m_menu->addAction(font);
    connect(font, &QAction::triggered, this, [this] { mnuFont_Click(); });
    QMenu *types = m_menu->addMenu(S("Alter Default Chart Type"));
    types->setObjectName(S("mnuChartType"));
    for (const auto &item : kChartTypes) {
        if (item.code < 0) {
            types->addSeparator();
            continue;
        }
        auto *action = new QAction(S(item.caption), types);
        action->setObjectName(S(item.name));
        types->addAction(action);
        // Copied into the lambda by value, since the action is triggered long after the loop has
        // ended.
        const int code = item.code;
        connect(action, &QAction::triggered, this, [this, code] { mnuChartType_Click(code); });
    }
    // The chart is drawn again for the type chosen once the menu has gone.
    connect(m_menu, &QMenu::aboutToHide, this, [this] { FillWizardFromQuestion(m_currentQuestion); });
}

void frmImport::bindHandlers()
{
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
        // The signal carries the new index only, so m_tab remembers the tab that was left. It is
        // updated before SSTab1_Click, which works from the previous tab. The connection is made
        // after the tabs are added, so adding them does not run it.
        const int previous = m_tab;
        m_tab = m_tabs->currentIndex();
        SSTab1_Click(previous);
    });
    m_tabs->setMouseTracking(true);
    m_tabs->installEventFilter(this);
    onClick(find<QPushButton>(S("cmdChangeFile")), [this] { cmdChangeFile_Click(); });
    onClick(find<QPushButton>(S("cmdBrowse")), [this] { cmdBrowse_Click(); });
    onClick(find<QPushButton>(S("cmdClear")), [this] { cmdClear_Click(); });
    onClick(find<QPushButton>(S("cmdImport")), [this] { cmdImport_Click(); });
    onClick(find<QPushButton>(S("cmdCancel")), [this] { cmdCancel_Click(); });
}

// Must run once per chart object: connecting the same chart twice would run each click handler
// twice.
void frmImport::connectChart(chart::TChart &c)
{
    connect(&c, &chart::TChart::OnClickBackground, this, [this](int, int, int, int) { TChart_BackgroundClick(); });
    connect(&c, &chart::TChart::OnClickSeries, this, [this](int s, int p, int, int, int, int) {
        TChart_PointClick(s, p);
    });
    // The chart covers much of its tab, so moves over it also have to clear the arrows' hover
    // colour.
    c.setMouseTracking(true);
    c.installEventFilter(this);
}

// ---- loading

bool frmImport::Form_Load(bool deferFile)
{
    // The wizard, hidden, does the saving; it attaches to the running presentation program.
    m_wizard = std::make_unique<wizard::Wizard>(m_state);
    // The unique_ptr owns the wizard. If closing it deleted it as well, the close at the end of an
    // import would leave the pointer dangling.
    m_wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    // A wizard that cannot load ends the start here, before any file is asked for; the caller then
    // drops the form.
    if (!m_wizard->Form_Load())
        return false;
    QDir::setCurrent(presentationFolder());

    m_questions.clear();
    // The starting state for a new session: no questions, no template, chart type -1 and the font
    // of a fresh ImportFont.
    m_currentQuestion = 0;
    m_defaultTemplatePath.clear();
    m_defaultChartType = -1;
    m_defaultFont = ImportFont{};
    m_defaultStartFrom = 1;
    setText(S("lblDefaultTemplate"), -1, QString());
    setArrow(m_previous, kWhite, false);
    m_tabs->setCurrentIndex(kPreviewTab);
    m_links.centreForm(this);
    m_fileWanted = deferFile;
    if (!deferFile)
        loadFirstFile();
    return true;
}

void frmImport::showEvent(QShowEvent *event)
{
    SetupWindow::showEvent(event);
    // The file is asked for over the window once it shows: a message box closed while no window
    // of Columns showed would end the program.
    if (m_fileWanted) {
        // Cleared before the timer is set, so a later show event does not ask for the file again.
        // The zero timer lets this event finish before the dialog opens.
        m_fileWanted = false;
        QTimer::singleShot(0, this, [this] { loadFirstFile(); });
    }
}

// Without a file the window stays open but empty, with Import and the chart tab disabled.
// cmdChangeFile_Click enables both again once a file loads.
void frmImport::loadFirstFile()
{
    if (LoadQuestionFile()) {
        showLoadedFile();
    } else {
        m_answers->clear();
        m_question->clear();
        for (const char *name : {"lblQuestionCounter", "lblQuestionFile"})
            setText(S(name), -1, QString());
        setArrow(m_next, kWhite, false);
        setEnabled(S("cmdImport"), -1, false);
        m_tabs->setTabEnabled(kChartTab, false);
    }
}

// Returns true once a file with questions has been read, and false when the user gives up. Nothing
// is stored before the read succeeds, so a cancelled or failed attempt leaves the questions
// already loaded in place.
bool frmImport::LoadQuestionFile()
{
    FileDialogOptions options;
    options.folder = presentationFolder();
    options.defaultExt = S("txt");
    options.title = S("Select file to import from");
    options.filter = S("Text Document (*.txt)|*.txt");
    options.filterIndex = 1;
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;
    // Shows the error and, on Retry, starts the whole choice again by calling LoadQuestionFile.
    // The result of that new attempt becomes the result of this one; Cancel gives false.
    const auto retry = [this](const QString &text, Msg icon, const QString &title) {
        return prompt().msgBox(text, Msg::RetryCancel | icon, title) == MsgResult::Retry && LoadQuestionFile();
    };
    if (!path.endsWith(QLatin1String(".txt")))
        return retry(UnknownFileMessage(), Msg::Critical, kTitle);
    if (!fileExists(path))
        return retry(S("The file ") + path + S(" does not exist"), Msg::Exclamation, S("Open Error"));
    const ImportFileRead read = ReadImportFile(path);
    if (!read.ok) {
        // The reader reports both cases through its error text, so comparing the text picks the
        // icon and the title.
        if (read.error == UnknownFileMessage())
            return retry(read.error, Msg::Critical, S("Open Error"));
        // A file without one question that can be imported, and why.
        return retry(read.error, Msg::Exclamation, kTitle);
    }
    m_questions = read.parse.questions;
    setText(S("lblQuestionFile"), -1, fileNameOf(path));
    // Problems do not stop the load: m_questions is already set, and the box only tells what was
    // left out.
    if (!read.parse.problems.isEmpty())
        prompt().msgBox(S("These option items were left out; the rest of each question is imported:\r\n\r\n")
                + listed(read.parse.problems),
            Msg::OkOnly | Msg::Information,
            kTitle);
    return true;
}

void frmImport::showLoadedFile()
{
    m_currentQuestion = 0;
    setArrow(m_previous, kWhite, false);
    // With a single question there is nowhere to go, so the next arrow starts disabled like the
    // previous one.
    setArrow(m_next, kWhite, m_questions.size() > 1);
    ShowQuestionPreview();
    FillWizardFromQuestion(0);
}

void frmImport::cmdChangeFile_Click()
{
    // The window is disabled while the dialog and any retry boxes are up, so no other button can
    // start work on the same questions.
    setEnabled(false);
    if (LoadQuestionFile()) {
        showLoadedFile();
        setEnabled(S("cmdImport"), -1, true);
        m_tabs->setTabEnabled(kChartTab, true);
    }
    setEnabled(true);
}

void frmImport::cmdBrowse_Click()
{
    setEnabled(false);
    FileDialogOptions options;
    options.folder = presentationFolder();
    const QString current = text(S("lblDefaultTemplate"));
    // A template chosen before is offered again. The label holds the bare file name, so the folder
    // is put in front of it.
    if (!current.isEmpty())
        options.fileName = joinPath(presentationFolder(), current);
    options.defaultExt = S("tlx");
    options.title = S("Load default vote settings from tlx file");
    options.filter = S("Voting Information File (*.tlx)|*.tlx");
    options.filterIndex = 1;
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (chosen && chosen->endsWith(QLatin1String(".tlx"))) {
        m_defaultTemplatePath = *chosen;
        setText(S("lblDefaultTemplate"), -1, fileNameOf(*chosen));
    } else if (chosen && !chosen->isEmpty()) {
        const MsgResult answer = prompt().msgBox(S("Unknown file type"), Msg::RetryCancel | Msg::Critical, kTitle);
        // Enabled before the retry, because the nested call disables and enables the window
        // itself, and this one returns straight after it.
        setEnabled(true);
        if (answer == MsgResult::Retry)
            cmdBrowse_Click();
        return;
    }
    setEnabled(true);
    // The label decides from here on. A cancelled dialog with no template ends here; with one
    // already named, that template is loaded again.
    if (text(S("lblDefaultTemplate")).isEmpty())
        return;
    LoadImportTemplate(*m_wizard, m_defaultTemplatePath);
    const formats::VoteDefinition &def = m_state.VoteDefinition;
    // The template's font becomes the default font. FillWizardFromQuestion resets the wizard and
    // writes m_defaultFont back each time, so a font left only in the vote would be lost at the
    // next question.
    m_defaultFont.name = def.GraphFontName;
    m_defaultFont.size = def.GraphFontSize;
    m_defaultFont.colour = def.GraphFontColour;
    m_defaultFont.italic = def.GraphFontItalic;
    m_defaultFont.bold = def.GraphFontBold;
    m_defaultFont.underline = def.GraphFontUnderline;
    m_defaultFont.strikethrough = def.GraphFontStrikethru;
    m_defaultStartFrom = def.StartFrom;
}

// Emptying the label is what switches the template off, as cmdImport_Click takes the path only
// when the label has text. Type 3 is "Column 3D" in kChartTypes.
void frmImport::cmdClear_Click()
{
    const MsgResult answer = prompt().msgBox(
        S("Clearing the template will reset all chart settings back to origial defaults.\r\n\r\n"
          "Are you sure you wish to reset all settings?"),
        Msg::YesNo | Msg::Question,
        S("Confirm Reset"));
    if (answer != MsgResult::Yes)
        return;
    setText(S("lblDefaultTemplate"), -1, QString());
    m_state.VoteDefinition.HistoricCount = 0;
    m_defaultFont = ImportFont{};
    m_defaultFont.name = S("Arial");
    m_defaultChartType = 3;
    m_defaultStartFrom = 1;
}

// ---- the preview

void frmImport::ShowQuestionPreview()
{
    // Covers the empty list as well, where index 0 is already out of range.
    if (m_currentQuestion < 0 || m_currentQuestion >= m_questions.size())
        return;
    const ImportQuestion &q = m_questions.at(m_currentQuestion);
    setText(S("lblQuestionCounter"),
        -1,
        S("Question %1 of %2").arg(m_currentQuestion + 1).arg(m_questions.size()));
    QString question = q.question.text;
    // Carriage returns in the question become line breaks for the label. In the answers below they
    // become spaces, so that an answer keeps to its own line.
    m_question->setText(question.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QString list;
    for (int k = 0; k < q.answers.size(); ++k) {
        QString answer = q.answers.at(k).text;
        answer.replace(QLatin1Char('\r'), QLatin1Char(' '));
        // The number goes in first, so a "%1" in an answer stays as it is. A second answer "Yes"
        // gives "   2. Yes".
        list += S("   %1. %2\n").arg(k + 1).arg(answer);
    }
    m_answers->setPlainText(list);
}

// Brings the hidden wizard and the chart to the given question. The order matters: the reset comes
// first because it would wipe what follows, then the defaults, then the question, whose own
// options can replace them. An index outside the list leaves wizard and chart as they are.
void frmImport::FillWizardFromQuestion(int index)
{
    if (index < 0 || index >= m_questions.size())
        return;
    // The wizard is told that it works for an import before the first press, so the reset runs in
    // that mode too.
    m_state.ImportMode = true;
    wizard::Wizard &w = *m_wizard;
    w.press(S("Cmd_Clear"));
    formats::VoteDefinition &def = m_state.VoteDefinition;
    def.StartFrom = qint16(m_defaultStartFrom);
    ApplyImportDefaults(w, m_defaultChartType, m_defaultFont);
    FillWizard(w, m_questions.at(index), FillFor::Preview);
    int count = -1;
    // Searches from the last box down, so the count reaches the last filled box and includes gaps:
    // with boxes 0, 1 and 3 filled it is 4. With no box filled it stays -1.
    for (int k = kAnswerBoxes - 1; k >= 0; --k) {
        if (!w.text(S("txt_answer"), k).trimmed().isEmpty()) {
            count = k + 1;
            break;
        }
    }
    // For a Rate vote the count comes from the high end of the scale, whatever the answer boxes
    // hold.
    if (def.VoteType == formats::vote_type::Rate)
        count = int(val(w.text(S("lbl_ratehigh"))));
    def.AnswerCount = qint16(count);
    // Runs last, because the chart is drawn from the vote that the steps above have just set.
    RefreshSetupPreviewChart(false);
}

// There are two tabs, so leaving the question tab means that the chart tab is now shown. The chart
// may be stale by then, because the arrows do not refill the wizard while it is hidden.
void frmImport::SSTab1_Click(int previousTab)
{
    if (previousTab == kPreviewTab)
        FillWizardFromQuestion(m_currentQuestion);
}

void frmImport::TChart_BackgroundClick()
{
    if (m_currentQuestion < 0 || m_currentQuestion >= m_questions.size())
        return;
    // A question that sets its own display keeps it.
    if (m_questions.at(m_currentQuestion).question.optionText.contains(QLatin1String("d:")))
        return;
    // Our chart reports a click on an item alone, and the click that closes the menu does not
    // reach it: no background click is to be passed over.
    if (isVisible())
        m_menu->popup(QCursor::pos());
}

void frmImport::mnuChartType_Click(int code)
{
    // Stored only. It reaches a vote through ApplyImportDefaults, at the next
    // FillWizardFromQuestion or during the import.
    m_defaultChartType = code;
}

void frmImport::mnuFont_Click()
{
    setEnabled(false);
    Dialogues::FontHolder &fd = Dialogues::instance().FontDialog;
    chart::TChart &c = TChart(0);
    // The dialog opens with the font that the chart's marks show now. With no series on the chart
    // it keeps the values it last held.
    if (c.SeriesCount() > 0) {
        const chart::ChartFont &marks = c.Series(0).Marks().Font();
        fd.Color = qint32(marks.Color());
        fd.FontBold = marks.Bold();
        fd.FontItalic = marks.Italic();
        fd.FontName = marks.Name();
        fd.FontSize = float(marks.Size());
        fd.FontStrikethru = marks.StrikeThrough();
        fd.FontUnderline = marks.Underline();
    }
    fd.Flags = 257;
    if (!fd.ShowFont(this)) {
        setEnabled(true);
        return;
    }
    formats::VoteDefinition &def = m_state.VoteDefinition;
    def.GraphFontName = fd.FontName;
    def.GraphFontBold = fd.FontBold;
    def.GraphFontItalic = fd.FontItalic;
    // The cast drops a fraction, so 9.75 points become 9.
    def.GraphFontSize = qint16(fd.FontSize);
    def.GraphFontColour = fd.Color;
    def.GraphFontUnderline = fd.FontUnderline;
    def.GraphFontStrikethru = fd.FontStrikethru;
    // Values go by position, in the order of ImportFont's fields: name, size, colour, bold,
    // italic, underline, strikethrough. The copy is made before the size is capped below: a choice
    // of 28 points is kept as 28 for the import, while the chart on screen gets 20.
    m_defaultFont = ImportFont{def.GraphFontName,
        def.GraphFontSize,
        def.GraphFontColour,
        def.GraphFontBold,
        def.GraphFontItalic,
        def.GraphFontUnderline,
        def.GraphFontStrikethru};
    // Only the chart shown now is held to 20 points.
    if (def.GraphFontSize > 20)
        def.GraphFontSize = 20;
    const auto apply = [&def](chart::ChartFont &f) {
        f.setName(def.GraphFontName);
        f.setBold(def.GraphFontBold);
        f.setItalic(def.GraphFontItalic);
        f.setSize(def.GraphFontSize);
        f.setColor(def.GraphFontColour);
        f.setUnderline(def.GraphFontUnderline);
        f.setStrikeThrough(def.GraphFontStrikethru);
    };
    // The marks of each series and the labels of the left and bottom axes get the font directly,
    // so the chart changes without the wizard being filled again.
    for (int s = 0; s < c.SeriesCount(); ++s)
        apply(c.Series(s).Marks().Font());
    apply(c.Axis().Left().Labels().Font());
    apply(c.Axis().Bottom().Labels().Font());
    c.Repaint();
    setEnabled(true);
}

// Changes the colour of one answer, in the vote for the chart on screen and in the question's
// lines for the import. Clicks that match no point, no answer box or no line of the question are
// ignored.
void frmImport::TChart_PointClick(int seriesIndex, int valueIndex)
{
    chart::TChart &c = TChart(0);
    if (seriesIndex < 0 || seriesIndex >= c.SeriesCount() || valueIndex < 0
        || valueIndex >= c.Series(seriesIndex).Count())
        return;
    formats::VoteDefinition &def = m_state.VoteDefinition;
    // Points need not stand in the order of the answers, so the click is translated first; a
    // negative result means no answer belongs to the point.
    const int answer = charts::answerOfPoint(def, valueIndex);
    if (answer < 0 || answer >= kAnswerBoxes || m_currentQuestion >= m_questions.size())
        return;
    ImportQuestion &q = m_questions[m_currentQuestion];
    if (answer + 1 >= q.lines.size())
        return;
    setEnabled(false);
    const ColourDialogResult r
        = ShowColourDialog(this, def, qint32(c.Series(seriesIndex).PointColor(valueIndex)));
    if (r.Cancelled != 0) {
        setEnabled(true);
        return;
    }
    def.ChartColours[size_t(answer)] = r.Colour;
    def.AnswerColours[size_t(answer)] = r.Colour;
    // Only this answer's line of the question changes; the file stays as it is.
    q.lines[answer + 1] = WithAnswerColour(q.lines.at(answer + 1),
        GetColourComponent(r.Colour, 1),
        GetColourComponent(r.Colour, 2),
        GetColourComponent(r.Colour, 3));
    QStringList unused;
    // The question is parsed again from its changed lines, so its parsed fields agree with them
    // when FillWizard reads it next. The problems are dropped here; the user saw them when the
    // file was loaded.
    q = ParseImportBlock(q.lines, unused, QString());
    RefreshSetupPreviewChart(true);
    setEnabled(true);
}

void frmImport::setArrow(QLabel *arrow, qint32 colour, bool enabled)
{
    arrow->setEnabled(enabled);
    setBackColour(arrow->objectName(), -1, colour);
    // Painted at once instead of at the next event, so the pressed colour shows before the slower
    // refill of the chart.
    arrow->repaint();
}

// With three questions, a click on the first shows the second and leaves both arrows light blue.
// The next click shows the third and falls through to the last line, which turns this arrow white
// and disables it.
void frmImport::lblNext_Click()
{
    setArrow(m_next, kBlue, m_next->isEnabled());
    if (m_currentQuestion < m_questions.size() - 1) {
        ++m_currentQuestion;
        setArrow(m_next, kLightBlue, true);
        ShowQuestionPreview();
        // The wizard is refilled only while the chart can be seen; otherwise SSTab1_Click does it
        // when the tab changes.
        if (m_tabs->currentIndex() == kChartTab)
            FillWizardFromQuestion(m_currentQuestion);
        if (m_currentQuestion > 0)
            setArrow(m_previous, kLightBlue, true);
        if (m_currentQuestion < m_questions.size() - 1)
            return;
    }
    setArrow(m_next, kWhite, false);
}

void frmImport::lblPrevious_Click()
{
    if (m_currentQuestion <= 0)
        return;
    setArrow(m_previous, kBlue, true);
    // After a step back there is always a question ahead, so the next arrow is enabled even if it
    // was switched off at the end of the list.
    setArrow(m_next, kWhite, true);
    --m_currentQuestion;
    ShowQuestionPreview();
    if (m_tabs->currentIndex() == kChartTab)
        FillWizardFromQuestion(m_currentQuestion);
    // Light blue, because the mouse is still over the arrow that was clicked; at the first
    // question it turns white and is disabled.
    if (m_currentQuestion != 0)
        setArrow(m_previous, kLightBlue, true);
    else
        setArrow(m_previous, kWhite, false);
}

bool frmImport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_next && m_next->isEnabled()) {
            lblNext_Click();
            // The press is used up here, so the label does not handle it as well.
            return true;
        }
        if (watched == m_previous && m_previous->isEnabled()) {
            lblPrevious_Click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_next || watched == m_previous) {
            auto *arrow = static_cast<QLabel *>(watched);
            // A disabled arrow stays white under the mouse, which shows that there is nothing
            // further that way.
            if (arrow->isEnabled())
                setBackColour(arrow->objectName(), -1, kLightBlue);
        } else {
            // A move over any other watched widget means that the mouse is off both arrows. There
            // is no leave event to rely on, which is why so many widgets carry this filter.
            for (QLabel *arrow : {m_previous, m_next})
                setBackColour(arrow->objectName(), -1, kWhite);
        }
    }
    return SetupWindow::eventFilter(watched, event);
}

// ---- importing and closing

void frmImport::cmdImport_Click()
{
    const QString folder = presentationFolder();
    // Set again because the current directory belongs to the whole process and a file dialog may
    // have moved it since Form_Load.
    QDir::setCurrent(folder);
    // Group files the questions would replace: named once, asked once.
    const QStringList replaced = ReplacedGroupNames(m_questions, folder);
    if (!replaced.isEmpty()) {
        const MsgResult answer = prompt().msgBox(
            S("These keypad groups already have a file in the presentation's folder, or more than one question "
              "names them; importing replaces each file with the group of the last question that names it:"
              "\r\n\r\n")
                + listed(replaced) + S("\r\n\r\nImport the questions and replace these group files?"),
            Msg::YesNo | Msg::Question | Msg::DefaultButton2,
            kTitle);
        // Nothing has been changed yet, so any answer but Yes returns to the preview with all
        // choices kept.
        if (answer != MsgResult::Yes)
            return;
    }
    ImportSettings settings;
    // Template and colours exclude each other: with a template, colours stays empty and the
    // template's own are used.
    if (!text(S("lblDefaultTemplate")).isEmpty()) {
        settings.templatePath = m_defaultTemplatePath;
    } else {
        // The answer colours as the preview shows them.
        const formats::VoteDefinition &def = m_state.VoteDefinition;
        // Starts from the vote's answer colours and replaces those that have a point on the chart.
        // With three points for answers 0 to 2, entries 3 to 10 keep the vote's colours.
        std::array<qint32, 11> colours = def.AnswerColours;
        chart::TChart &c = TChart(0);
        if (c.SeriesCount() > 0) {
            for (int p = 0; p < c.Series(0).Count(); ++p) {
                const int answer = charts::answerOfPoint(def, p);
                if (answer >= 0 && answer < kAnswerBoxes)
                    colours[size_t(answer)] = qint32(c.Series(0).PointColor(p));
            }
        }
        settings.colours = colours;
    }
    settings.chartType = m_defaultChartType;
    settings.font = m_defaultFont;

    // Saving works through the wizard and the shared state for the whole list, so the window stays
    // disabled until RunImport is back.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_outcome = RunImport(*m_wizard, m_questions, settings);
    // The cursor is restored before the report, or the message box would appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    // An import without failures or notes ends silently. Otherwise the count comes first, and the
    // icon is a warning only when a question failed.
    if (!m_outcome.failures.isEmpty() || !m_outcome.notes.isEmpty()) {
        QString text = S("%1 of %2 questions were imported.").arg(m_outcome.imported).arg(m_questions.size());
        if (!m_outcome.failures.isEmpty())
            text += S("\r\n\r\nThese were not, and left nothing behind:\r\n") + listed(m_outcome.failures);
        if (!m_outcome.notes.isEmpty())
            text += S("\r\n\r\nNotes:\r\n") + listed(m_outcome.notes);
        prompt().msgBox(
            text, Msg::OkOnly | (m_outcome.failures.isEmpty() ? Msg::Information : Msg::Exclamation), kTitle);
    }
    // The hidden wizard is closed before the form; its object lives on until the destructor resets
    // it.
    m_wizard->close();
    close();
}

void frmImport::cmdCancel_Click()
{
    close();
}

void frmImport::Form_Unload()
{
    // Unloading can be reached more than once, but releaseAndEnd must run a single time.
    if (!firstUnload())
        return;
    hide();
    m_links.releaseAndEnd();
}

void registerImportForm()
{
    registerModeForm(S("IMPORT"), [](ColumnsState &state, const QString &) -> QWidget * {
        auto *form = new frmImport(state);
        // Closing hides the form without deleting it, so the pointer handed out below stays valid.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        // With true the file is not asked for here but after the form has been shown. If the
        // wizard cannot load, the form is deleted and the caller gets a null pointer.
        if (!form->Form_Load(true)) {
            delete form;
            return nullptr;
        }
        return form;
    });
}

}  // namespace tallix::columns::import
