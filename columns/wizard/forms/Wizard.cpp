/*
 * Runs the wizard window: six tabbed pages whose controls fill the shared VoteDefinition until the
 * vote is ready to be saved. The constructor builds the window's own controls, connects them and
 * then lets each section add its controls to the pages. Form_Load must succeed before the window
 * is used; it attaches to the open presentation, sets the defaults and passes the sections through
 * loading() and loaded(). After that Check_Finished decides from the question and answers which
 * pages are open and how the save button looks, and each change of page runs it again. The
 * function at the end registers the window for its two start modes.
 */
#include "columns/wizard/forms/Wizard.h"

#include "charts/ChartWindow.h"
#include "charts/PresentationColours.h"
#include "columns/ColumnsState.h"
#include "columns/forms/ColumnsStart.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/ControllerLink.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/ConvertSlide.h"
#include "columns/wizard/forms/QuizGroupsFinish.h"
#include "columns/wizard/forms/RateOptions.h"
#include "columns/wizard/forms/VoteTypeOptions.h"
#include "columns/wizard/forms/GraphOptions.h"
#include "columns/wizard/forms/PreviewStyling.h"
#include "columns/wizard/forms/WizardSection.h"
#include "common/Files.h"
#include "common/Val.h"
#include "common/forms/AppWindow.h"
#include "platform/ppt/PptApplication.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::columns::wizard {

namespace {

// Number of tabs in SSTab_Master; nextEnabledPage uses it as its upper bound.
constexpr int kPages = 6;

// Colour values with red in the lowest byte, then green, then blue. Yellow, red plus green, is
// therefore 0x00FFFF here, where a web colour would read FFFF00.
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kGreen = 0x00FF00;
constexpr qint32 kYellow = 0x00FFFF;

}  // namespace

// The window's own controls come first, then their handlers, then the sections, which need the
// finished pages to put their controls on.
Wizard::Wizard(ColumnsState &state, Links links, QWidget *parent)
    : ModeWindow(parent)
    , m_state(state)
    , m_links(std::move(links))
{
    // The parameter has been moved from by now, so the defaults go into the member.
    FillLinkDefaults(m_links);
    // Slots 0 to 26, more than there are answer boxes, so the indexes 0 to 25 of a full set of 26
    // rate items fit.
    for (int i = 0; i < 27; ++i)
        m_answerTexts << QString();
    for (int i = 0; i < kAnswerBoxes; ++i)
        m_groupFileNames << QString();
    build();
    // Connected after build(), because the controls are looked up by name; the values preset while
    // building therefore run no handlers.
    bindHandlers();
    // The option groups of the later pages, in the order their controls are built.
    addSection(std::make_unique<GraphOptions>(*this));
    addSection(std::make_unique<PreviewStyling>(*this));
    addSection(std::make_unique<VoteTypeOptions>(*this));
    addSection(std::make_unique<RateOptions>(*this));
    addSection(std::make_unique<QuizGroupsFinish>(*this));
}

// Form_Load entered this window in the state as the current setup form. This takes it out again,
// also when Form_Load failed and the window is deleted at once.
Wizard::~Wizard()
{
    leaveCurrentSetupForm(m_state);
}

// The page constants double as tab indexes, so they must follow the order in which build() adds
// the tabs.
QWidget *Wizard::page(WizardPage page) const
{
    return m_master->widget(page);
}

QWidget *Wizard::answersPage(AnswersPage page) const
{
    // The answers sub-page's controls stand in the frame "Enter Answers Below".
    if (page == kAnswersTab && m_answersArea)
        return m_answersArea;
    return m_answers->widget(page);
}

QWidget *Wizard::graphingPage(GraphingPage page) const
{
    return m_graphing->widget(page);
}

// Takes ownership. Form_Load, the page changes and notifyOptionsApplied go through the sections in
// the order they were added here.
void Wizard::addSection(std::unique_ptr<WizardSection> section)
{
    section->build();
    m_sections.push_back(std::move(section));
}

void Wizard::notifyOptionsApplied()
{
    for (const auto &section : m_sections)
        section->optionsApplied();
}

WizardSection::WizardSection(Wizard &wizard)
    : m_wizard(wizard)
{ }

ColumnsState &WizardSection::state() const
{
    return m_wizard.state();
}

// Positions and sizes are given in twips, relative to the parent of each control.
void Wizard::build()
{
    const QFont font = setUpFixedWindow(m_state, S("Wizard"), S("tallix Wizard"),
        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, 9,
        QSize(kWidthTwips, kHeightTwips));

    m_master = new QTabWidget(this);
    m_master->setObjectName(S("SSTab_Master"));
    place(m_master, 120, 60, 6495, 7335);
    // All six pages' tabs in one row.
    QFont tabFont = font;
    tabFont.setPointSizeF(8.25);
    m_master->tabBar()->setFont(tabFont);
    // Without scroll buttons all six tabs must fit the width, which is why their font is made
    // smaller above.
    m_master->setUsesScrollButtons(false);
    const char *captions[kPages] = {"Template", "Question", "Answers", "Voting", "Graphing", "Options"};
    QWidget *pages[kPages];
    for (int i = 0; i < kPages; ++i) {
        pages[i] = new QWidget;
        m_master->addTab(pages[i], S(captions[i]));
    }
    // The Options page gets no controls here; VoteTypeOptions, for one, puts its pause frame
    // there.
    buildTemplatePage(pages[kTemplatePage]);
    buildQuestionPage(pages[kQuestionPage]);
    buildAnswersPage(pages[kAnswersPage]);
    buildVotingPage(pages[kVotingPage]);
    buildGraphingPage(pages[kGraphingPage]);

    struct Button
    {
        const char *name;
        const char *caption;
        int left;
        bool enabled;
    };
    // States for the first page: there is nothing to go back to or to start again from.
    // SSTab_Master_Click adjusts Previous, Next and Start Again on each change of page.
    const Button buttons[] = {
        {"cmd_previous", "&Previous", 120, false},
        {"cmd_next", "&Next", 1440, true},
        {"Cmd_Clear", "Start &Again", 2760, false},
        {"cmd_paste", "", 4080, true},
        {"cmd_cancel", "&Cancel", 5160, true},
    };
    for (const Button &b : buttons) {
        auto *button = namedControl<QPushButton>(S(b.name), S(b.caption), this);
        place(button, b.left, 7470, b.name == QLatin1String("cmd_paste") ? 960 : 1215, 405);
        button->setEnabled(b.enabled);
    }
    auto *paste = find<QPushButton>(S("cmd_paste"));
    paste->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    paste->setToolTip(S("Paste question and answers"));

    m_finished = namedControl<QPushButton>(S("cmd_finished"), S("&Save and Continue"), this);
    place(m_finished, 120, 7950, 6495, 450);
    // Disabled only until the first Check_Finished, which enables it for good and shows by colour
    // and text whether the vote is ready.
    m_finished->setEnabled(false);

    auto *convert = namedControl<QGroupBox>(S("fra_convert"), S("Convert Slide Wizard"), this);
    // The same rectangle as the page tabs, and created after them, so it covers them when shown.
    place(convert, 120, 60, 6495, 7335);
    auto *instructions = namedControl<QLabel>(S("lbl_ConvertSlideInstructions"), S("Instructions"), convert);
    QFont big = instructions->font();
    big.setPointSizeF(15.75);
    instructions->setFont(big);
    instructions->setWordWrap(true);
    place(instructions, 240, 480, 6000, 6600);
    convert->hide();

    // Not started here. The handler stops the timer on its first tick, so each start gives one
    // call after 200 milliseconds.
    m_makeMeTop = new QTimer(this);
    m_makeMeTop->setObjectName(S("tmr_MakeMeTop"));
    m_makeMeTop->setInterval(200);
}

void Wizard::buildTemplatePage(QWidget *page)
{
    auto *frame = namedControl<QGroupBox>(S("frm_templates"), S("Templates"), page);
    place(frame, 120, 120, 6195, 6600);
    auto *intro = namedControl<QLabel>(S("Label3"), QString(), frame);
    intro->setWordWrap(true);
    place(intro, 120, 300, 5955, 900);
    auto *list = new QListWidget(frame);
    list->setObjectName(S("lst_templates"));
    list->setSortingEnabled(true);
    // Two columns: the entries flow down and wrap into the next column.
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    // Half the list's width as a column, in pixels. At 15 twips per pixel that is 5955 / 2 = 2977,
    // then 2977 / 15 = 198, less 4 gives 194. The qMax keeps a scale of 0 from dividing by zero.
    list->setGridSize(QSize(5955 / 2 / qMax(1, m_state.ScreenTwipsPerPixelX) - 4, list->fontMetrics().height() + 4));
    place(list, 120, 1260, 5955, 4200);
    auto *asterisk = namedControl<QLabel>(S("lbl_asterisk"), QString(), frame);
    asterisk->setWordWrap(true);
    place(asterisk, 120, 5520, 4200, 900);
    auto *apply = namedControl<QPushButton>(S("cmd_loadStyleSheet"), S("Apply Stylesheet"), frame);
    place(apply, 4440, 5640, 1635, 450);
}

void Wizard::buildQuestionPage(QWidget *page)
{
    auto *label = namedControl<QLabel>(S("Label1"), S("Enter Your Question Below:"), page);
    place(label, 240, 240, 6000, 300);
    m_question = new QTextEdit(page);
    m_question->setObjectName(S("txt_question"));
    // Pasted text loses its formatting, so the question stays plain.
    m_question->setAcceptRichText(false);
    QFont font(S("Tahoma"));
    font.setPointSizeF(18);
    m_question->setFont(font);
    m_question->setPlainText(kQuestionPlaceholder + S("\r\n"));
    // Mouse presses in a text edit arrive at its viewport, focus changes at the edit itself;
    // eventFilter needs both.
    m_question->viewport()->installEventFilter(this);
    m_question->installEventFilter(this);
    place(m_question, 240, 600, 5955, 4200);
    auto *rating = namedControl<QCheckBox>(S("chkRatingScale"), S("Tick for Rating Scale"), page);
    place(rating, 240, 4920, 3000, 300);
    // SSTab_Master_Click enables it when the Question page is entered, unless the vote kind rules
    // it out.
    rating->setEnabled(false);
}

void Wizard::buildAnswersPage(QWidget *page)
{
    m_answers = new QTabWidget(page);
    m_answers->setObjectName(S("SSTab_Answers"));
    place(m_answers, 60, 60, 6255, 6780);
    const char *captions[] = {"Answers", "Quiz Settings", "Groups", "Finish Option"};
    QWidget *tabs[4];
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QWidget;
        m_answers->addTab(tabs[i], S(captions[i]));
    }

    // The frame takes the room its caption needs; its controls keep their places inside it.
    auto *frame = namedControl<QGroupBox>(S("frm_answers"), S("Enter Answers Below"), tabs[kAnswersTab]);
    auto *tabLayout = new QVBoxLayout(tabs[kAnswersTab]);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_answersArea = new QWidget(frame);
    frameLayout->addWidget(m_answersArea);
    QWidget *answers = m_answersArea;
    auto *warning = namedControl<QLabel>(
        S("lbl_WarnNoAnswers"), S("You must have one answer entered below before you can continue"), answers);
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    place(warning, 120, 60, 5955, 300);
    warning->hide();
    QFont small(S("Tahoma"));
    small.setPointSizeF(8.25);
    for (int i = 0; i < kAnswerBoxes; ++i) {
        const int top = 360 + 450 * i;
        // Indexes 0 to 9 read 1 to 10. Index 10 also reads 10, but its row is hidden below.
        auto *label = namedControl<QLabel>(S("lbl_answers"), i, QString::number(i == 10 ? 10 : i + 1), answers);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(label, 60, top, 420, 360);
        auto *box = new QLineEdit(answers);
        box->setObjectName(controlName(S("txt_answer"), i));
        box->setFont(small);
        // The filter handles leaving the box, Ctrl+Enter and hiding the warning.
        box->installEventFilter(this);
        place(box, 600, top, 5175, 360);
        // The array index is the answer index, which is shared with the kept texts, the quiz rows
        // and the group rows.
        m_answerBoxes[size_t(i)] = box;
        if (i == 10) {
            label->hide();
            box->hide();
        }
    }
    auto *start = namedControl<QGroupBox>(S("frm_start"), S("Start From.."), answers);
    place(start, 120, 5300, 1800, 720);
    for (int i = 0; i < 2; ++i) {
        auto *option = namedControl<QRadioButton>(S("startFromOptionButton"), i, QString::number(i), start);
        place(option, 180 + 780 * i, 330, 660, 300);
    }
    // Agrees with the StartFrom of 1 that Form_Load writes into the definition.
    find<QRadioButton>(S("startFromOptionButton"), 1)->setChecked(true);
    auto *display = namedControl<QGroupBox>(S("fra_AnswerDisplay"), S("Answer Display"), answers);
    place(display, 2040, 5300, 2640, 720);
    const char *displays[] = {"Numeric", "Alpha"};
    for (int i = 0; i < 2; ++i) {
        auto *option = namedControl<QRadioButton>(S("optOrbitkey"), i, S(displays[i]), display);
        place(option, 120 + 1260 * i, 330, 1200, 300);
    }
    auto *saveTemplate = namedControl<QPushButton>(S("cmd_saveastemplate"), QString(), answers);
    saveTemplate->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    saveTemplate->setToolTip(S("Save Question as template"));
    place(saveTemplate, 4920, 5360, 600, 600);

    // Quiz settings: one row per answer.
    QWidget *quiz = tabs[kQuizTab];
    for (int i = 0; i < kAnswerBoxes; ++i) {
        // The same tops as on the answers tab, so each quiz row stands at the height of its
        // answer.
        const int top = 360 + 450 * i;
        auto *label = namedControl<QLabel>(S("lbl_correctanswers"), i, QString(), quiz);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(label, 60, top, 420, 360);
        auto *check = namedControl<QCheckBox>(S("chk_CorrectAnswers"), i, QString(), quiz);
        place(check, 600, top, 3900, 360);
        auto *score = new QLineEdit(S("1"), quiz);
        score->setObjectName(controlName(S("txtWeightedScore"), i));
        place(score, 4620, top, 900, 360);
    }

    // Groups: one row per answer, with the group file name.
    QWidget *groups = tabs[kGroupsTab];
    // The index ties each row to the answer box, the tick and the entry of m_groupFileNames with
    // the same number.
    for (int i = 0; i < kAnswerBoxes; ++i) {
        const int top = 600 + 360 * i;
        auto *label = namedControl<QLabel>(S("lbl_groups"), i, QString(), groups);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(label, 60, top, 420, 330);
        auto *check = namedControl<QCheckBox>(S("chk_group"), i, QString(), groups);
        place(check, 600, top, 2880, 330);
        auto *name = new QLineEdit(groups);
        name->setObjectName(controlName(S("txt_group"), i));
        place(name, 3600, top, 2400, 330);
    }
}

void Wizard::buildVotingPage(QWidget *page)
{
    auto *orbitkey = namedControl<QGroupBox>(S("fraOrbitkeyOptions"), S("ORBITKEY Display"), page);
    // Both frames as wide as the vote types above them: their captions fit with any font.
    place(orbitkey, 120, 4320, 6135, 780);
    auto *hide = namedControl<QCheckBox>(S("chk_HideResponse"), S("Confirmation only / Hide display"), orbitkey);
    place(hide, 120, 330, 5895, 300);
    auto *abstain = namedControl<QGroupBox>(S("fraAbstain"), S("Abstain"), page);
    place(abstain, 120, 5220, 6135, 780);
    auto *zero = namedControl<QCheckBox>(S("chk_Abstain"), S("Use 0 for abstain"), abstain);
    place(zero, 120, 330, 5895, 300);
}

// Adds three empty sub-pages; sections reach them through graphingPage().
void Wizard::buildGraphingPage(QWidget *page)
{
    m_graphing = new QTabWidget(page);
    m_graphing->setObjectName(S("SSTab_graphing"));
    place(m_graphing, 60, 60, 6255, 6780);
    for (const char *caption : {"Graph Settings", "Layout", "Display Settings"})
        m_graphing->addTab(new QWidget, S(caption));
}

void Wizard::bindHandlers()
{
    // Connected to the change of tab rather than to a click, so the handler also runs when Next,
    // Previous or code changes the page. Setting the page that is already current sends no signal.
    connect(m_master, &QTabWidget::currentChanged, this, [this] { SSTab_Master_Click(); });
    connect(m_answers, &QTabWidget::currentChanged, this, [this] { SSTab_Answers_Click(); });
    onClick(find<QPushButton>(S("cmd_next")), [this] { cmd_next_Click(); });
    onClick(find<QPushButton>(S("cmd_previous")), [this] { cmd_previous_Click(); });
    onClick(find<QPushButton>(S("Cmd_Clear")), [this] { Cmd_Clear_Click(); });
    onClick(find<QPushButton>(S("cmd_paste")), [this] { cmd_paste_Click(); });
    onClick(find<QPushButton>(S("cmd_cancel")), [this] { close(); });
    onClick(m_finished, [this] { cmd_finished_Click(); });
    onClick(find<QPushButton>(S("cmd_loadStyleSheet")), [this] { cmd_loadStyleSheet_Click(); });
    onClick(find<QPushButton>(S("cmd_saveastemplate")), [this] { cmd_saveastemplate_Click(); });
    for (int i = 0; i < 2; ++i) {
        onClick(find<QRadioButton>(S("startFromOptionButton"), i), [this, i] { startFromOptionButton_Click(i); });
        onClick(find<QRadioButton>(S("optOrbitkey"), i), [this, i] { optOrbitkey_Click(i); });
    }
    onClick(find<QCheckBox>(S("chk_HideResponse")), [this] { chk_HideResponse_Click(); });
    onClick(find<QCheckBox>(S("chk_Abstain")), [this] { chk_Abstain_Click(); });
    auto *list = find<QListWidget>(S("lst_templates"));
    // Passes the text and not the row, since the list sorts its entries.
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            lst_templates_Click(item->text());
    });
    connect(m_question, &QTextEdit::textChanged, this, [this] {
        // Typing is checked only until the vote is ready. After that an emptied question is
        // noticed when the edit loses the focus or the page changes.
        if (!m_ready)
            Check_Finished();
    });
    for (int i = 0; i < kAnswerBoxes; ++i) {
        connect(m_answerBoxes[size_t(i)], &QLineEdit::textChanged, this, [this, i] {
            // In import mode the boxes are filled from code and lose no focus, so each change is
            // taken over at once. Otherwise leaving the box does it.
            if (m_state.ImportMode)
                commitAnswer(i);
        });
    }
    connect(m_makeMeTop, &QTimer::timeout, this, [this] { tmr_MakeMeTop_Timer(); });
}

// Returns false when no presentation is open or the active one is not valid; the caller must then
// delete the window. On success the definition has its defaults and the sections are loaded.
bool Wizard::Form_Load()
{
    m_state.CurrentSetupForm = this;
    setCurrentSetupForm(this);
    formats::VoteDefinition &def = m_state.VoteDefinition;

    const ppt::Application app = m_links.attach();
    if (!app.isAttached() || app.Presentations().Count() < 1)
        return false;
    const ppt::Presentation presentation = app.ActivePresentation();
    if (!presentation.isValid())
        return false;
    m_presentationDir = presentation.Path();
    // A presentation that was never saved has no path; the working directory then stays as it is.
    if (!m_presentationDir.isEmpty())
        QDir::setCurrent(m_presentationDir);
    m_builtSlide = BuiltSlide{};

    // The chart font of the slide's text, the presentation's colours first.
    {
        charts::ChartRunState run;
        charts::ChartData data{def, run};
        charts::PptPresentationSource source;
        charts::ReadSlideTextFont(data, &source);
        charts::InitChartColours(data, true, &source);
    }

    // A provisional count: Check_Finished below replaces it with the number of filled boxes.
    def.AnswerCount = 5;
    def.VoteType = 5;
    def.ShowOptionLabels = false;
    def.VoteKind = 0;
    // As the preselected start-from "1" numbers the boxes.
    def.StartFrom = 1;
    for (QString &name : m_groupFileNames)
        name.clear();
    m_resultsDisplaySet = false;
    def.RateItemCount = 5;

    setText(S("Label3"), -1, TemplateListIntroduction());

    // The default layout of the vote editor: 1 or 2; 0 and anything else the file may hold are 1.
    def.LayoutTemplate = 1;
    const QString layoutFile = findFileNoCase(m_state.InstallFolder, S("ssheett"));
    if (fileExists(layoutFile)) {
        const TextRead read = readWholeFile(layoutFile);
        // Only the first line counts. A 2 there selects layout 2; a 3 or a 0 gives 1.
        const QString first = read.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        const qint64 value = roundHalfEven(val(first));
        def.LayoutTemplate = value == 2 ? 2 : 1;
        setChecked(S("templateOptionButton"), def.LayoutTemplate, true);
    }
    // Kept so that Cmd_Clear_Click can return to this default after the user has chosen another
    // layout.
    m_defaultSlideLayout = def.LayoutTemplate;

    m_titleFormat = formats::FlashpollFormat{};
    m_titleFormat.FontName.clear();
    m_bodyFormat = formats::FlashpollFormat{};
    m_bodyFormat.FontName.clear();
    m_startFromChoice = 1;
    m_appliedStyleSheet.clear();
    m_master->setCurrentIndex(kTemplatePage);

    fillTemplateList();
    // Without any templates the first page has nothing to offer, so the wizard opens on the
    // question.
    if (find<QListWidget>(S("lst_templates"))->count() == 0)
        m_master->setCurrentIndex(kQuestionPage);

    // Locked before the sections load. If loading() fills in answers, the Check_Finished that
    // follows opens the pages again.
    enableVotingPages(false);
    for (const auto &section : m_sections)
        section->loading();
    Check_Finished();

    def.GraphFontName = S("Arial");
    def.GraphFontSize = 18;
    def.GraphFontColour = 0;
    // Takes its copy from the definition, so it must follow the three defaults above.
    keepChartFont();

    // Cleared first so that selecting the first button is a real change and runs its handler, even
    // if that button was already on.
    clearOptions(S("optOrbitkey"), 2);
    setChecked(S("optOrbitkey"), 0, true);
    for (const auto &section : m_sections)
        section->loaded();
    return true;
}

void Wizard::fillTemplateList()
{
    auto *list = find<QListWidget>(S("lst_templates"));
    // Emptied first, so that filling the list again does not double its entries.
    list->clear();
    const TemplateList templates = ListTemplates(m_state.InstallFolder);
    list->addItems(templates.entries);
    setText(S("lbl_asterisk"), -1, templates.anyStyleSheet ? StyleSheetNote() : QString());
}

// The Template, Question and Answers pages are not touched, so the user can still reach what opens
// the others.
void Wizard::enableVotingPages(bool enabled)
{
    for (int page : {kVotingPage, kGraphingPage, kOptionsPage})
        m_master->setTabEnabled(page, enabled);
}

bool Wizard::questionIsPlaceholder() const
{
    // Comparing only the start ignores the line break that buildQuestionPage appends. The 24 goes
    // with the length of the placeholder and must change with it.
    return m_question->toPlainText().left(24) == kQuestionPlaceholder;
}

// Counts the answers, stores the count in the definition, and sets the pages and the save button
// accordingly. It is run on load, on each change of page, when the question loses the focus and
// while the vote is not yet ready.
void Wizard::Check_Finished()
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    m_finished->setToolTip(QString());
    int count = 0;
    int last = -1;
    // Gaps are allowed: with boxes 0, 1 and 3 filled, the count is 3 and the last index is also 3,
    // while an unbroken run of three would end at index 2.
    for (int i = 0; i < kAnswerBoxes; ++i) {
        if (!m_answerBoxes[size_t(i)]->text().isEmpty()) {
            ++count;
            last = i;
        }
    }
    m_enteredAnswerCount = count;
    m_lastAnswerIndex = last;
    enableVotingPages(count > 0);
    // While the import form is loaded, all boxes count as filled. m_enteredAnswerCount keeps the
    // true number.
    if (charts::IsFormLoaded(S("frmImport"), {}, {}, {}))
        count = kAnswerBoxes;
    def.AnswerCount = qint16(count);
    def.Options.BarsPerPage = qint16(count);
    // A rate vote is judged by its number of items. The definition's AnswerCount, set just above,
    // still holds the number of filled boxes.
    if (def.VoteType == formats::vote_type::Rate) {
        count = int(roundHalfEven(val(text(S("txtNumberRateItems")))));
        if (int(roundHalfEven(val(text(S("rankCountTextBox"))))) != count) {
            setText(S("rankCountTextBox"), -1, QString::number(count));
            // A new number of items makes the display choice void, so readiness asks for it again.
            m_resultsDisplaySet = false;
        }
        m_enteredAnswerCount = count;
    }
    const Readiness readiness = CheckReadiness(m_question->toPlainText(), count, def.VoteType, m_resultsDisplaySet);
    m_finished->setToolTip(readiness.reasons);
    m_ready = readiness.ready();
    // The button's face takes its colour whole, as a graphical button does.
    const auto colourButton = [this](qint32 colour) {
        setBackColour(S("cmd_finished"), -1, colour);
        m_finished->setStyleSheet(
            S("QPushButton { background-color: %1; border: 1px solid #808080; }").arg(colourFromValue(colour).name()));
    };
    if (m_ready) {
        enableVotingPages(true);
        colourButton(kGreen);
        // In a button text a doubled ampersand shows one, while a single one marks the shortcut
        // key; this reads Save & Go.
        m_finished->setText(S("&Save && Go"));
    } else {
        colourButton(kRed);
        m_finished->setText(S("Not Ready - click for more information"));
        // Opens the Graphing page although the vote is not ready, so that the choice of display
        // still outstanding can be made there.
        if (readiness.displayOnly)
            m_master->setTabEnabled(kGraphingPage, true);
    }
    // Enabled in both states: while the vote is not ready, a click is how the user asks for the
    // reasons.
    m_finished->setEnabled(true);
}

// Runs after each change of page: rechecks the vote, sets the buttons, prepares the page entered
// and then tells the sections.
void Wizard::SSTab_Master_Click()
{
    const formats::VoteDefinition &def = m_state.VoteDefinition;
    Check_Finished();
    const int page = m_master->currentIndex();
    const bool first = page == kTemplatePage;
    const bool last = page == kOptionsPage;
    setEnabled(S("cmd_previous"), -1, !first);
    setEnabled(S("cmd_next"), -1, !last);
    setEnabled(S("Cmd_Clear"), -1, !first);
    const bool rate = def.VoteType == formats::vote_type::Rate;
    const bool textOrRate = def.VoteType == formats::vote_type::Text || rate;
    switch (page) {
    case kQuestionPage:
        if (m_question->toPlainText().isEmpty())
            m_question->setPlainText(kQuestionPlaceholder);
        // Kinds 2 and 4 are Sequence and Dynamic, after the button order of the Option3 group.
        setEnabled(S("chkRatingScale"), -1, def.VoteKind != 2 && def.VoteKind != 4);
        break;
    case kAnswersPage:
        setVisible(S("frm_start"), -1, !rate);
        // Going back enters the page at its last sub-tab, as if walking through it in reverse;
        // otherwise it opens at the first.
        m_answers->setCurrentIndex(m_goingBack ? kFinishTab : kAnswersTab);
        m_answers->setTabEnabled(kQuizTab, !rate && def.VoteType != formats::vote_type::Positions);
        // Must follow the line above, which may just have enabled the quiz tab again.
        if (def.VoteKind == 2) {
            m_answers->setTabEnabled(kQuizTab, false);
            m_answers->setTabEnabled(kGroupsTab, false);
        }
        break;
    case kVotingPage: {
        // All are enabled first, so that a lock from an earlier chart kind does not stay. Then
        // Sequence (2) is locked for the pies, and Sequence and Dynamic (4) for text and rate.
        for (int i = 0; i < 5; ++i)
            setEnabled(S("Option3"), i, true);
        const bool pie = def.VoteType == 0 || def.VoteType == 1 || def.VoteType == 13 || def.VoteType == 14;
        if (pie)
            setEnabled(S("Option3"), 2, false);
        if (textOrRate) {
            setEnabled(S("Option3"), 4, false);
            setEnabled(S("Option3"), 2, false);
        }
        break;
    }
    case kGraphingPage:
        m_graphing->setCurrentIndex(m_goingBack ? 2 : 0);
        break;
    default:
        break;
    }
    for (const auto &section : m_sections)
        section->pageEntered(page);
    // The flag holds for one change of page. cmd_previous_Click clears it as well, for the case
    // that no page changed.
    m_goingBack = false;
    // Button 3 follows button 0, which Option3_Click disables for a sequence.
    setEnabled(S("Option2"), 3, isEnabled(S("Option2"), 0));
}

// Step is 1 or -1. With the three later pages locked, a search forward from Answers (2) tries 3, 4
// and 5 and returns -1, and the callers then stay where they are.
int Wizard::nextEnabledPage(int from, int step) const
{
    for (int page = from + step; page >= 0 && page < kPages; page += step) {
        if (m_master->isTabEnabled(page))
            return page;
    }
    return -1;
}

// Steps through the sub-tabs of a page before it moves on to the next enabled page.
void Wizard::cmd_next_Click()
{
    if (m_groupNameWarning) {
        // The page has to change first: entering Answers sets its sub-tab, and the next line then
        // overrides that with Groups.
        m_master->setCurrentIndex(kAnswersPage);
        m_answers->setCurrentIndex(kGroupsTab);
        return;
    }
    const int kind = m_state.VoteDefinition.VoteType;
    const bool textOrRate = kind == formats::vote_type::Text || kind == formats::vote_type::Rate;
    const int page = m_master->currentIndex();
    if (page == kAnswersPage && m_answers->currentIndex() < kFinishTab) {
        int sub = m_answers->currentIndex();
        if (textOrRate && sub == kAnswersTab) {
            sub = kFinishTab;
        } else {
            // Skips locked sub-tabs. For a sequence, Quiz and Groups are locked, so one press goes
            // from Answers to Finish Option, where the loop stops in any case.
            do {
                ++sub;
            } while (sub < kFinishTab && !m_answers->isTabEnabled(sub));
        }
        m_answers->setCurrentIndex(sub);
        return;
    }
    // From either of the first two sub-tabs Next goes straight to the third, so Layout is passed
    // over.
    if (page == kGraphingPage && m_graphing->currentIndex() < 2) {
        m_graphing->setCurrentIndex(2);
        return;
    }
    const int next = nextEnabledPage(page, 1);
    if (next >= 0)
        m_master->setCurrentIndex(next);
}

void Wizard::cmd_previous_Click()
{
    if (m_groupNameWarning) {
        m_master->setCurrentIndex(kAnswersPage);
        m_answers->setCurrentIndex(kGroupsTab);
        return;
    }
    // Set before any change of page, because SSTab_Master_Click reads it while setCurrentIndex is
    // still running.
    m_goingBack = true;
    const int kind = m_state.VoteDefinition.VoteType;
    const bool textOrRate = kind == formats::vote_type::Text || kind == formats::vote_type::Rate;
    const int page = m_master->currentIndex();
    if (page == kAnswersPage && m_answers->currentIndex() > kAnswersTab) {
        int sub = m_answers->currentIndex();
        if (textOrRate && sub == kFinishTab) {
            sub = kAnswersTab;
        } else {
            do {
                --sub;
            } while (sub > kAnswersTab && !m_answers->isTabEnabled(sub));
        }
        m_answers->setCurrentIndex(sub);
    } else if (page == kGraphingPage && m_graphing->currentIndex() > 0) {
        // Going back moves one sub-tab at a time and so does stop at Layout, except for text and
        // rate votes, which go from there on to the first.
        int sub = m_graphing->currentIndex() - 1;
        if (textOrRate && sub == 1)
            sub = 0;
        m_graphing->setCurrentIndex(sub);
    } else {
        const int previous = nextEnabledPage(page, -1);
        if (previous >= 0)
            m_master->setCurrentIndex(previous);
    }
    m_goingBack = false;
}

// Resets mostly through the controls, so that their handlers carry the values into the definition.
// Fields that are set directly here, such as the layout and the sound file, are assigned one by
// one.
void Wizard::Cmd_Clear_Click()
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    setChecked(S("chkRatingScale"), -1, false);
    for (int i = 0; i < kAnswerBoxes; ++i) {
        m_answerBoxes[size_t(i)]->clear();
        // Outside import mode, clearing a box does not reach the kept text, so it is emptied
        // separately.
        m_answerTexts[i].clear();
        setChecked(S("chk_CorrectAnswers"), i, false);
        m_groupFileNames[i].clear();
        setChecked(S("chk_group"), i, false);
        setText(S("txt_group"), i, QString());
    }
    m_question->setPlainText(kQuestionPlaceholder);
    setChecked(S("startFromOptionButton"), 1, true);
    setChecked(S("onFinish"), 1, true);
    // Leaving a sequence or dynamic vote runs Option3_Click, which unlocks the buttons those kinds
    // had disabled.
    setChecked(S("Option3"), 0, true);
    setChecked(S("Option2"), 2, true);
    setChecked(S("Option6"), 1, true);
    clearOptions(S("Option5"), 2);
    setChecked(S("Option4"), 0, true);
    setChecked(S("showTick"), 0, true);
    setChecked(S("chk_cdown_manual"), -1, false);
    setText(S("countDownTextBox"), -1, S("20"));
    setText(S("chainpollIterationsText"), -1, S("2"));
    setChecked(S("sequenceDisplay"), 0, true);
    setText(S("sequenceText"), -1, S("Iteration"));
    setText(S("rankCountTextBox"), -1, S("5"));
    setChecked(S("rankOptions"), 0, true);
    setChecked(S("checkHighlightRank"), -1, false);
    setForeColour(S("theTick"), -1, kYellow);
    setForeColour(S("rankMarkerCombo"), -1, kRed);
    setBackColour(S("shapeRankMarker"), -1, kRed);
    setBackColour(S("shapeHighlightRank"), -1, kRed);
    setChecked(S("graphPlottingOptionButton"), 0, true);
    setChecked(S("CheckAutoStart"), -1, false);
    def.LayoutTemplate = qint16(m_defaultSlideLayout);
    setText(S("txt_sound"), -1, S("None"));
    def.SoundFile.clear();
    // Changing to the first page runs Check_Finished, which finds the emptied boxes and closes the
    // later pages.
    m_master->setCurrentIndex(kTemplatePage);
    def.GraphFontColour = 0;
    setChecked(S("chk_showlabels"), -1, true);
    setChecked(S("optOrbitkey"), 0, true);
    setChecked(S("chkSeriesExclusive"), -1, false);
    setChecked(S("chkChainpollPrevious"), -1, false);
    setChecked(S("chkChainpollRequireAll"), -1, false);
    setChecked(S("chkSeriesWeightings"), -1, false);
}

void Wizard::setAnswerText(int index, const QString &text)
{
    // An index outside the 27 slots is ignored, so callers may pass a longer list of answers.
    if (index >= 0 && index < m_answerTexts.size())
        m_answerTexts[index] = text;
}

void Wizard::Form_Unload()
{
    // Only the first call goes on, so that the end command is not sent twice.
    if (!firstUnload())
        return;
    if (m_state.ImportMode)
        return;
    hide();
    const bool convert = m_state.LaunchOption.toUpper() == QLatin1String("CONVERTSLIDE");
    // Sent before releaseAndEnd(), while the links are still held. The command depends on the mode
    // the program was launched in, compared without regard to case.
    m_links.sendCommand(convert ? S("ENDCONVERT") : S("ENDWIZARD"));
    m_links.releaseAndEnd();
}

void Wizard::keepChartFont()
{
    const formats::VoteDefinition &def = m_state.VoteDefinition;
    // The values are given by position, so their order must match that of UserFont.
    m_userFont = UserFont{def.GraphFontName,
        def.GraphFontSize,
        def.GraphFontBold,
        def.GraphFontItalic,
        def.GraphFontUnderline,
        def.GraphFontStrikethru,
        def.GraphFontColour};
}

void Wizard::tmr_MakeMeTop_Timer()
{
    m_makeMeTop->stop();
    forms::BringToFront(this);
}

// Watches the question and the answer boxes. Events are passed on after handling, apart from
// Ctrl+Enter in an answer box, which ends here.
bool Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_question || watched == m_question->viewport())) {
        if (event->type() == QEvent::MouseButtonPress)
            txt_question_MouseDown();
        else if (watched == m_question && event->type() == QEvent::FocusOut)
            Check_Finished();
        return QWidget::eventFilter(watched, event);
    }
    for (int i = 0; i < kAnswerBoxes; ++i) {
        if (watched != m_answerBoxes[size_t(i)])
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            setVisible(S("lbl_WarnNoAnswers"), -1, false);
            break;
        case QEvent::FocusOut:
            txt_answer_LostFocus(i);
            break;
        case QEvent::KeyPress: {
            // Ctrl+Enter: a line break inside the answer's paragraph.
            const auto *key = static_cast<QKeyEvent *>(event);
            // Enter on the number pad carries an extra modifier; with it masked out, both Enter
            // keys work with Ctrl.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::ControlModifier) {
                QLineEdit *box = m_answerBoxes[size_t(i)];
                // The break goes to the end of the text, wherever the cursor stood, and the cursor
                // follows it. Returning true keeps the line edit from handling the key as well.
                box->setText(box->text() + QChar(11));
                box->setCursorPosition(int(box->text().size()));
                return true;
            }
            break;
        }
        default:
            break;
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Registers one factory per start mode. Each returns a loaded window, or null when Form_Load
// fails, after deleting the window it made.
void registerWizardForm()
{
    registerModeForm(S("WIZARD"), [](ColumnsState &state, const QString &) -> QWidget * {
        auto *wizard = new Wizard(state);
        // Closing the window must not delete it; its lifetime stays with whoever received the
        // pointer.
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!wizard->Form_Load()) {
            delete wizard;
            return nullptr;
        }
        return wizard;
    });
    // The wizard loads and is shown as the strip; then it converts the slide on show.
    registerModeForm(S("CONVERTSLIDE"), [](ColumnsState &state, const QString &) -> QWidget * {
        auto *wizard = new Wizard(state);
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        auto section = std::make_unique<ConvertSlideSection>(*wizard);
        // Taken before the section is moved into the wizard. It stays valid as long as the wizard,
        // which then owns the section.
        ConvertSlideSection *conversion = section.get();
        // Added before Form_Load, so that loading() and loaded() reach this section too.
        wizard->addSection(std::move(section));
        if (!wizard->Form_Load()) {
            delete wizard;
            return nullptr;
        }
        conversion->stripLook();
        // Waits for the event loop, so that the caller has the window before the conversion
        // starts. With the wizard as context, the call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, wizard, [wizard, conversion] {
            // Any outcome other than a finished conversion closes the window; after a successful
            // one it stays open.
            if (conversion->ConvertSlide() != ConvertSlideSection::Outcome::Converted)
                wizard->close();
        });
        return wizard;
    });
}

}  // namespace tallix::columns::wizard
