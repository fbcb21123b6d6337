/*
 * Runs the four-tab window in which a quick question is put together from a template, a question,
 * answers and options. The constructor builds and connects the controls; Form_Load must follow, to
 * make the form current, create its marker and list the templates. Edits to the question or an
 * answer lead to Check_Finished, which enables Go once enough is filled in. An automatic start
 * uses the same controls: AutoCreate picks a template, lets lst_templates_Click fill the form and
 * goes on only if Go became enabled. Form_Unload removes the markers and ends the run.
 */
#include "columns/flashpoll/forms/FlashpollForm.h"

#include "charts/PresentationColours.h"
#include "columns/ColumnsState.h"
#include "columns/InstallFiles.h"
#include "columns/flashpoll/QuickQuestion.h"
#include "columns/forms/ColumnsStart.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/Dialogues.h"
#include "columns/wizard/WizardRules.h"
#include "common/Files.h"
#include "common/Markers.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/ppt/PptApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace tallix::columns::flashpoll {

namespace {

// The values index both the local array of pages in build and the tab widget, so they must keep
// the order in which the pages are added.
enum { kTemplateTab, kQuestionTab, kAnswersTab, kOptionsTab };

const QString kPlaceholder = wizard::kQuestionPlaceholder;

}  // namespace

FlashpollForm::FlashpollForm(ColumnsState &state, Links links, QWidget *parent)
    : ModeWindow(parent)
    , m_state(state)
    , m_links(std::move(links))
{
    FillLinkDefaults(m_links);
    // Empty font names are the starting state of both formats; Cmd_Clear_Click restores the same
    // state.
    m_titleFormat.FontName.clear();
    m_bodyFormat.FontName.clear();
    build();
    // Binding follows build because the controls are looked up by name. A textChanged signal
    // during build would also reach Check_Finished before the Go button exists.
    bindHandlers();
}

FlashpollForm::~FlashpollForm()
{
    // Form_Load stores a pointer to this form in the state, and that pointer must not outlive the
    // form.
    leaveCurrentSetupForm(m_state);
}

QString FlashpollForm::markerPath(const QString &name) const
{
    return joinPath(m_state.InstallFolder, name);
}

void FlashpollForm::build()
{
    // The window size is given in twips, 1440 to the inch.
    const QFont font = setUpFixedWindow(m_state, S("FlashpollForm"), S("Flashpoll"),
        Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, 8.25,
        QSize(kWidthTwips, kHeightTwips));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(S("SSTab1"));
    place(m_tabs, 120, 60, 6015, 6960);
    QWidget *tabs[4];
    for (const auto &[i, caption] : {std::pair{0, "1 - Template"}, std::pair{1, "2 - Question"},
             std::pair{2, "3 - Answers"}, std::pair{3, "4 - Options"}}) {
        tabs[i] = new QWidget;
        m_tabs->addTab(tabs[i], S(caption));
    }

    // Template.
    auto *intro = namedControl<QLabel>(S("Label3"), QString(), tabs[kTemplateTab]);
    place(intro, 120, 180, 5760, 600);
    auto *frame = namedControl<QGroupBox>(S("frm_templates"), S("Templates"), tabs[kTemplateTab]);
    place(frame, 120, 840, 5760, 5520);
    m_templates = new QListWidget(frame);
    m_templates->setObjectName(S("lst_templates"));
    m_templates->setFlow(QListView::TopToBottom);
    m_templates->setWrapping(true);
    m_templates->setResizeMode(QListView::Adjust);
    place(m_templates, 120, 300, 5520, 5100);

    // Question.
    auto *label1 = namedControl<QLabel>(S("Label1"), S("Enter Your Question Below:"), tabs[kQuestionTab]);
    place(label1, 240, 240, 5520, 300);
    m_question = new QTextEdit(tabs[kQuestionTab]);
    m_question->setObjectName(S("txt_question"));
    m_question->setAcceptRichText(false);
    QFont big(S("Tahoma"));
    big.setPointSizeF(18);
    m_question->setFont(big);
    m_question->setPlainText(kPlaceholder);
    // A text edit receives mouse presses on its viewport, so the filter has to sit there for
    // eventFilter to see them.
    m_question->viewport()->installEventFilter(this);
    place(m_question, 240, 600, 5520, 4800);

    // Answers.
    auto *label2 = namedControl<QLabel>(S("Label2"), S("Enter answers below:"), tabs[kAnswersTab]);
    place(label2, 240, 180, 5520, 300);
    auto *answers = namedControl<QGroupBox>(S("frm_answers"), S("Answers"), tabs[kAnswersTab]);
    place(answers, 120, 480, 5760, 5100);
    for (int i = 0; i < kAnswerBoxes; ++i) {
        // Rows stand 420 apart: box 0 at 300, box 10 at 300 + 4200 = 4500.
        const int top = 300 + 420 * i;
        // The captions suit the default start of 1, so box 0 reads 1 and box 9 reads 10. The last
        // box also reads 10 because it is shown only when numbering starts at 0.
        auto *label = namedControl<QLabel>(S("lbl_answers"), i, QString::number(i == 10 ? 10 : i + 1), answers);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(label, 60, top, 420, 330);
        auto *box = new QLineEdit(answers);
        box->setObjectName(controlName(S("txt_answer"), i));
        place(box, 600, top, 5000, 330);
        m_answerBoxes[size_t(i)] = box;
        if (i == 10) {
            label->hide();
            box->hide();
        }
    }
    auto *start = namedControl<QGroupBox>(S("frm_start"), S("Start From.."), tabs[kAnswersTab]);
    place(start, 120, 5700, 5760, 720);
    for (int i = 0; i < 2; ++i) {
        auto *option = namedControl<QRadioButton>(S("optStart"), i, QString::number(i), start);
        place(option, 180 + 780 * i, 330, 660, 300);
    }
    find<QRadioButton>(S("optStart"), 1)->setChecked(true);
    auto *abstain = namedControl<QCheckBox>(S("chk_Abstain"), S("Use 0 for abstain"), start);
    place(abstain, 1800, 330, 2400, 300);

    // Options.
    auto *label4 = namedControl<QLabel>(S("Label4"), S("Select the required options:"), tabs[kOptionsTab]);
    place(label4, 240, 180, 5520, 300);
    auto *graph = namedControl<QGroupBox>(S("frm_graph"), S("Graph Type"), tabs[kOptionsTab]);
    place(graph, 120, 540, 5760, 1500);
    // Radio buttons with the same parent exclude each other, so kind and shape each get their own
    // widget. With one shared parent, choosing "3D" would clear "Bar".
    auto *graphKind = new QWidget(graph);
    place(graphKind, 120, 300, 2400, 1100);
    for (const auto &[i, caption] : {std::pair{0, "Bar"}, std::pair{1, "Column"}}) {
        auto *option = namedControl<QRadioButton>(S("opt_graph"), i, S(caption), graphKind);
        place(option, 0, 360 * i, 2000, 300);
    }
    auto *graphShape = new QWidget(graph);
    place(graphShape, 2760, 300, 2880, 1100);
    for (const auto &[i, caption] : {std::pair{0, "2D"}, std::pair{1, "3D"}, std::pair{2, "Cylinder"},
             std::pair{3, "Pyramid"}}) {
        auto *option = namedControl<QRadioButton>(S("opt_type"), i, S(caption), graphShape);
        place(option, 0, 270 * i, 2000, 270);
    }
    find<QRadioButton>(S("opt_graph"), 0)->setChecked(true);
    find<QRadioButton>(S("opt_type"), 1)->setChecked(true);
    auto *display = namedControl<QGroupBox>(S("frm_display"), S("Display"), tabs[kOptionsTab]);
    place(display, 120, 2160, 5760, 1300);
    for (const auto &[i, caption] : {std::pair{0, "Percentages"}, std::pair{1, "Numbers"}, std::pair{2, "Both"}}) {
        auto *option = namedControl<QRadioButton>(S("opt_display"), i, S(caption), display);
        place(option, 180, 300 + 300 * i, 3000, 300);
    }
    find<QRadioButton>(S("opt_display"), 0)->setChecked(true);
    auto *groups = namedControl<QGroupBox>(S("fraGroups"), S("Groups"), tabs[kOptionsTab]);
    place(groups, 120, 3600, 5760, 720);
    auto *groupCheck = namedControl<QCheckBox>(S("chkGroups"), S("Make sub groups from all answers"), groups);
    place(groupCheck, 180, 330, 4800, 300);
    auto *fontColour = namedControl<QGroupBox>(S("fraFontColour"), S("Graph Font Colour "), tabs[kOptionsTab]);
    place(fontColour, 120, 4440, 5760, 720);
    auto *swatch = namedControl<QPushButton>(S("shapeFontColour"), QString(), fontColour);
    place(swatch, 180, 330, 300, 300);
    setBackColour(S("shapeFontColour"), -1, 0);
    auto *swatchLabel = namedControl<QLabel>(S("lblFontColour"), S("Click to alter the font colour"), fontColour);
    place(swatchLabel, 600, 330, 4000, 300);
    fontColour->hide();

    // Buttons.
    struct Button
    {
        const char *name;
        const char *caption;
        int left;
        int width;
    };
    for (const Button &b : {Button{"cmd_previous", "&Previous", 120, 1320}, Button{"cmd_next", "&Next", 1560, 1320},
             Button{"Cmd_Clear", "&Reset flashPoll", 3000, 1680}, Button{"cmd_cancel", "&Cancel", 4800, 1335}}) {
        auto *button = namedControl<QPushButton>(S(b.name), S(b.caption), this);
        place(button, b.left, 7110, b.width, 405);
    }
    // The first tab is already current and no handler is connected yet, so no tab change will
    // disable this button for the opening state.
    setEnabled(S("cmd_previous"), -1, false);
    m_go = namedControl<QPushButton>(S("cmd_finished"), S("&Go"), this);
    place(m_go, 120, 7590, 6015, 450);
    m_go->setEnabled(false);

    // The list belongs to the form and not to a page, so it can stay in view when ShowAutoMenu
    // hides the tabs.
    m_rapid = new QListWidget(this);
    m_rapid->setObjectName(S("lst_Rapid"));
    m_rapid->hide();
}

void FlashpollForm::bindHandlers()
{
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    onClick(find<QPushButton>(S("cmd_next")), [this] { cmd_next_Click(); });
    onClick(find<QPushButton>(S("cmd_previous")), [this] { cmd_previous_Click(); });
    onClick(find<QPushButton>(S("Cmd_Clear")), [this] { Cmd_Clear_Click(); });
    onClick(find<QPushButton>(S("cmd_cancel")), [this] { close(); });
    onClick(m_go, [this] { cmd_finished_Click(); });
    onClick(find<QPushButton>(S("shapeFontColour")), [this] { shapeFontColour_Click(); });
    // The index is captured by value because the loop variable is gone by the time of a click.
    for (int i = 0; i < 2; ++i)
        onClick(find<QRadioButton>(S("optStart"), i), [this, i] { optStart_Click(i); });
    onClick(find<QCheckBox>(S("chk_Abstain")), [this] { chk_Abstain_Click(); });
    connect(m_templates, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            lst_templates_Click(item->text());
    });
    connect(m_rapid, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            AutoCreate(item->text());
    });
    connect(m_question, &QTextEdit::textChanged, this, [this] { Check_Finished(); });
    for (QLineEdit *box : m_answerBoxes)
        connect(box, &QLineEdit::textChanged, this, [this] { Check_Finished(); });
}

void FlashpollForm::Form_Load()
{
    m_state.CurrentSetupForm = this;
    setCurrentSetupForm(this);
    {
        // The run state and the source serve only these two calls and end with the block; the
        // chart data is built over the form's own vote definition.
        charts::ChartRunState run;
        charts::ChartData data{m_state.VoteDefinition, run};
        charts::PptPresentationSource source;
        charts::InitChartColours(data, true, &source);
        charts::ReadSlideTextFont(data, &source);
    }
    setText(S("Label3"), -1, S("Select a Template,\r\nor go to Tab 2 to start defining a new question:"));
    m_titleFormat.FontName.clear();
    m_startFromChoice = 1;
    m_templateStyleSheet.clear();
    m_tabs->setCurrentIndex(kTemplateTab);
    createActiveMarker(markerPath(S("flashpollactive.txt")));
    // While it exists the controller keeps the show where it is: it goes with Columns, however
    // Columns ends.
    DeleteOnRelease(markerPath(S("flashpollactive.txt")));
    const wizard::TemplateList list = wizard::ListTemplates(m_state.InstallFolder, true);
    m_templates->addItems(list.entries);
    // With no template to choose, the form opens on the question instead.
    if (m_templates->count() == 0)
        m_tabs->setCurrentIndex(kQuestionTab);
}

void FlashpollForm::SSTab1_Click()
{
    const int tab = m_tabs->currentIndex();
    setEnabled(S("cmd_previous"), -1, tab != kTemplateTab);
    // Next leads on from the answers only while the options tab is enabled. A template with a
    // style sheet disables that tab, which makes the answers the last step.
    setEnabled(S("cmd_next"), -1, tab == kTemplateTab || tab == kQuestionTab
            || (tab == kAnswersTab && m_tabs->isTabEnabled(kOptionsTab)));
    if (tab == kQuestionTab) {
        if (m_question->toPlainText().isEmpty())
            m_question->setPlainText(kPlaceholder);
        // Arms one full selection: the next press on a question other than the placeholder marks
        // the whole text, so that typing replaces it.
        m_selectQuestionOnClick = true;
    }
}

void FlashpollForm::cmd_next_Click()
{
    const int next = m_tabs->currentIndex() + 1;
    // A disabled tab is not jumped over; the form stays where it is.
    if (next < m_tabs->count() && m_tabs->isTabEnabled(next))
        m_tabs->setCurrentIndex(next);
}

void FlashpollForm::cmd_previous_Click()
{
    const int previous = m_tabs->currentIndex() - 1;
    if (previous >= 0)
        m_tabs->setCurrentIndex(previous);
}

void FlashpollForm::txt_question_MouseDown()
{
    // Clearing the placeholder leaves m_selectQuestionOnClick set, so the next press after some
    // typing still selects the text once.
    if (m_question->toPlainText() == kPlaceholder) {
        m_question->clear();
    } else if (m_selectQuestionOnClick) {
        m_question->selectAll();
        m_selectQuestionOnClick = false;
    }
}

bool FlashpollForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_question->viewport() && event->type() == QEvent::MouseButtonPress) {
        txt_question_MouseDown();
        // A selection made here must not be undone by the press itself.
        if (m_question->textCursor().hasSelection()) {
            m_question->setFocus();
            return true;
        }
    }
    return SetupWindow::eventFilter(watched, event);
}

void FlashpollForm::optStart_Click(int index)
{
    m_startFromChoice = index;
    m_state.VoteDefinition.StartFrom = qint16(index);
    // Start 0 labels the first ten boxes 0 to 9, and the eleventh keeps its fixed 10; start 1
    // labels them 1 to 10.
    for (int k = 0; k < 10; ++k)
        setText(S("lbl_answers"), k, QString::number(k + index));
    const bool eleven = index == 0;
    setVisible(S("lbl_answers"), 10, eleven);
    setVisible(S("txt_answer"), 10, eleven);
    // Check_Finished counts hidden boxes too, so text left in this one would pass as an answer
    // nobody can see.
    if (!eleven)
        m_answerBoxes[10]->clear();
}

void FlashpollForm::chk_Abstain_Click()
{
    const bool ticked = isChecked(S("chk_Abstain"));
    m_state.VoteDefinition.AbstainAllowed = ticked;
    // The value 0 is taken by abstain, so the answers have to start at 1. The choice is made
    // before both buttons are locked, and unticking unlocks them without changing it.
    if (ticked)
        setChecked(S("optStart"), 1, true);
    setEnabled(S("optStart"), 0, !ticked);
    setEnabled(S("optStart"), 1, !ticked);
}

void FlashpollForm::Check_Finished()
{
    int n = 0;
    for (const QLineEdit *box : m_answerBoxes) {
        if (!box->text().isEmpty())
            ++n;
    }
    const QString question = m_question->toPlainText();
    // Filled boxes count wherever they stand, so boxes 0 and 5 alone are enough. The untouched
    // placeholder is no question.
    const bool ready = !question.isEmpty() && question != kPlaceholder && n >= 2;
    m_go->setEnabled(ready);
    if (ready) {
        // Pure green is the same number whether red or blue is the low byte, so it agrees with the
        // #00ff00 of the style sheet.
        setBackColour(S("cmd_finished"), -1, 0x00FF00);
        m_go->setStyleSheet(S("QPushButton { background-color: #00ff00; border: 1px solid #808080; }"));
    } else {
        m_go->setStyleSheet(QString());
        setBackColour(S("cmd_finished"), -1, valueFromColour(palette().color(QPalette::Button)));
    }
}

void FlashpollForm::lst_templates_Click(const QString &entry)
{
    // The old texts go before the template is read, so one with three answers does not keep the
    // fourth of the template chosen before it.
    for (QLineEdit *box : m_answerBoxes)
        box->clear();
    m_question->setPlainText(kPlaceholder);
    m_tabs->setCurrentIndex(kQuestionTab);
    QString name = entry;
    // Some list entries carry this mark after the name, and the file lookup needs the bare name.
    name.remove(S("  *"));
    const QString file = wizard::TemplateFileOf(m_state.InstallFolder, name);
    if (file.isEmpty()) {
        endWith(S("Unable to locate template file: ") + entry, S("Flashpoll"));
        return;
    }
    m_templateStyleSheet = wizard::StyleSheetOf(m_state.InstallFolder, name);
    // Set in both directions, so choosing a template without a style sheet opens the options tab
    // again.
    m_tabs->setTabEnabled(kOptionsTab, m_templateStyleSheet.isEmpty());

    const formats::FlashpollRead read = formats::ReadFlashpollTemplate(file);
    const formats::FlashpollTemplate &t = read.Template;
    // The start number goes in before the answers because optStart_Click empties the eleventh box
    // for a start of 1. It is used only if at least one line was read and the value is 0 or 1.
    if (read.LinesRead >= 1 && (t.StartFrom == 0 || t.StartFrom == 1))
        setChecked(S("optStart"), t.StartFrom, true);
    // The answers are filled in before the status is tested, so those read from a corrupt template
    // still appear.
    for (int k = 0; k < int(t.Answers.size()) && k < kAnswerBoxes; ++k)
        m_answerBoxes[size_t(k)]->setText(t.Answers.at(k));
    if (read.status == formats::FlashpollRead::Corrupt) {
        prompt().msgBox(S("Template is corrupt, unable to load"), Msg::OkOnly | Msg::Exclamation, S("tallix"));
        return;
    }
    // A corrupt template leaves the form open for editing, whereas any other failure resets and
    // closes it.
    if (!read.ok()) {
        prompt().msgBox(read.Message, Msg::OkOnly | Msg::Exclamation, S("tallix"));
        Cmd_Clear_Click();
        close();
        return;
    }
    // The formats are taken over only from a template that passed both checks.
    m_titleFormat = t.TitleFormat;
    m_bodyFormat = t.BodyFormat;
    if (t.HasQuestion)
        m_question->setPlainText(t.Question);
}

void FlashpollForm::Cmd_Clear_Click()
{
    // The last template may have disabled this tab, and a new question needs it.
    m_tabs->setTabEnabled(kOptionsTab, true);
    for (QLineEdit *box : m_answerBoxes)
        box->clear();
    m_question->setPlainText(kPlaceholder);
    setChecked(S("optStart"), 1, true);
    setChecked(S("opt_graph"), 0, true);
    setChecked(S("opt_type"), 1, true);
    setChecked(S("opt_display"), 0, true);
    // A reset question is a new one: the last template's options and formats go with it.
    m_templateStyleSheet.clear();
    m_titleFormat = formats::FlashpollFormat{};
    m_titleFormat.FontName.clear();
    m_bodyFormat = formats::FlashpollFormat{};
    m_bodyFormat.FontName.clear();
    m_tabs->setCurrentIndex(kTemplateTab);
}

void FlashpollForm::shapeFontColour_Click()
{
    // The dialogues share one instance, which is moved to this form's corner before the colour
    // dialogue is shown.
    Dialogues::instance().move(x(), y());
    const qint32 start = backColour(S("shapeFontColour"));
    const ColourDialogResult chosen = ShowColourDialog(this, m_state.VoteDefinition, start);
    // A cancelled choice leaves the swatch as it was.
    if (chosen.Cancelled == 0)
        setBackColour(S("shapeFontColour"), -1, chosen.Colour);
}

void FlashpollForm::ShowAutoMenu()
{
    // The pointer is read first, so the menu opens where it stood at the call even if it moves
    // while the list is filled and measured.
    const QPoint at = QCursor::pos();
    m_rapid->clear();
    m_rapid->addItems(formats::RapidTemplateNames(m_state.InstallFolder));
    const QFontMetrics metrics(font());
    int longest = 0;
    for (int i = 0; i < m_rapid->count(); ++i)
        longest = qMax(longest, metrics.horizontalAdvance(m_rapid->item(i)->text()));
    // At least 1, because the next line divides by it.
    const int tx = qMax(1, m_state.ScreenTwipsPerPixelX);
    // At 15 twips per pixel the minimum is 1800 / 15 = 120 pixels. A longest name of 100 pixels
    // gives 130, while one of 80 gives 104 and is raised to 120.
    const int width = qMax(int(longest * 1.3), 1800 / tx);
    // An empty list has no row height (the hint is -1), so the font's height plus 4 takes over and
    // room for one row remains.
    const int height = qMax(m_rapid->sizeHintForRow(0), metrics.height() + 4) * qMax(1, m_rapid->count()) + 8;
    m_tabs->hide();
    // The search goes through the pages as well, so it reaches buttons inside the tabs and not
    // just the row below them.
    for (QWidget *w : findChildren<QPushButton *>())
        w->hide();
    m_rapid->setGeometry(0, 0, width, height);
    m_rapid->show();
    m_rapid->raise();
    setWindowTitle(S("Flashpoll Rapid"));
    // A pop-up: Esc or a click elsewhere closes it, which ends Columns.
    setWindowFlags(Qt::Popup);
    setFixedSize(width + 4, height + 22);
    move(at);
    // Changing the window flags hides the window, so it has to be shown again afterwards.
    show();
    m_rapid->setFocus();
}

void FlashpollForm::AutoCreate(const QString &templateName)
{
    QListWidgetItem *found = nullptr;
    for (int i = 0; i < m_templates->count() && !found; ++i) {
        const QString entry = m_templates->item(i)->text();
        // Names from the rapid list or the launch argument may lack the mark that the template
        // list adds, so both spellings match.
        if (entry == templateName + S("  *") || entry == templateName)
            found = m_templates->item(i);
    }
    if (!found) {
        endWith(S("Unable to locate template file: ") + templateName, S("Flashpoll"));
        return;
    }
    m_templates->setCurrentItem(found);
    lst_templates_Click(found->text());
    // A template that could not be read may already have closed the form, and then nothing more
    // may be started.
    if (m_unloaded)
        return;
    // Filling the fields has already run Check_Finished, so the button's state tells whether the
    // question and at least two answers are there.
    if (!m_go->isEnabled()) {
        int n = 0;
        for (const QLineEdit *box : m_answerBoxes)
            n += box->text().isEmpty() ? 0 : 1;
        const wizard::Readiness r = wizard::CheckReadiness(m_question->toPlainText(), n, 5, true);
        // The name is inserted before the reasons are joined on, so a percent sign in them is not
        // taken for a place to fill.
        endWith(S("The template %1 cannot be asked:\r\n\r\n").arg(templateName) + wizard::ReasonsMessage(r.reasons),
            S("Flashpoll"));
        return;
    }
    cmd_finished_Click();
}

void FlashpollForm::endWith(const QString &message, const QString &title)
{
    // The form is closed when this method returns, so callers leave at once.
    prompt().msgBox(message, Msg::OkOnly | Msg::Exclamation, title);
    close();
}

void FlashpollForm::Form_Unload()
{
    // Cancel, a failed template and endWith can each close the form; a repeated unload stops here,
    // so the clean-up and releaseAndEnd are not run again.
    if (!firstUnload())
        return;
    hide();
    // Form_Load creates only the first marker, but both are removed, each found without regard to
    // case and passed over when absent.
    for (const QString &marker : {S("flashpollactive.txt"), S("StyleSheetActive.txt")}) {
        const QString path = findFileNoCase(m_state.InstallFolder, marker);
        if (fileExists(path))
            QFile::remove(path);
    }
    // Comes last, so the markers have been dealt with before the run ends.
    m_links.releaseAndEnd();
}

void registerFlashpollForm()
{
    registerModeForm(S("FLASHPOLL"), [](ColumnsState &state, const QString &) -> QWidget * {
        auto *form = new FlashpollForm(state);
        form->Form_Load();
        if (state.LaunchOption.toUpper() == QLatin1String("AUTO")) {
            // A copy is taken because the timer fires after this function has returned.
            const QString argument = state.LaunchArgument;
            // A zero timer waits for the event loop, so the caller already holds the form before
            // AutoCreate can close it. Passing the form as context drops the call if the form is
            // destroyed first.
            QTimer::singleShot(0, form, [form, argument] {
                // SHOWMENU in any case opens the list; any other argument is taken as a template
                // name.
                if (argument.toUpper() == QLatin1String("SHOWMENU"))
                    form->ShowAutoMenu();
                else
                    form->AutoCreate(argument);
            });
        }
        return form;
    });
}

}  // namespace tallix::columns::flashpoll
