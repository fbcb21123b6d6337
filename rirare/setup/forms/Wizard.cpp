/*
 * Runs the wizard window: four pages of controls edit one new process until it can be named, saved
 * and put on a slide. Page changes by button, tab or code all arrive in pageChanged, which stores
 * and checks what is left, fills what is entered and ends in CheckButtonStatus. fillingPages marks
 * changes made by the code itself, so that they are not taken for the user's. The finish, Cancel,
 * Escape and the title bar all lead to endWizard, which does its work once.
 */
#include "rirare/setup/forms/Wizard.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/WizardControls.h"
#include "rirare/store/MtxCodec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

using namespace wizardparts;

namespace {

const QString kNotReady = QStringLiteral("You need at least one valid assessment");
// The frame a window manager adds around a window, allowed for before it is known.
constexpr int kFrameTop = 40;
constexpr int kFrameSide = 8;

void setButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setAutoFillBackground(true);
    button->setPalette(palette);
}

}  // namespace

// The page parts share the state of the WizardPageHost base, which they take by reference.
// Qt::Window makes this a window of its own even when it has a parent.
Wizard::Wizard(RirareProcess &process, WizardContext context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , WizardPageHost(process, std::move(context))
    , WizardTemplatePage(static_cast<WizardPageHost &>(*this))
    , WizardListPage(static_cast<WizardPageHost &>(*this))
    , WizardAssessmentsPage(static_cast<WizardPageHost &>(*this))
    , WizardOptionsPage(static_cast<WizardPageHost &>(*this))
{
    setObjectName(QStringLiteral("Wizard"));
    setWindowTitle(QStringLiteral("tallixWizard"));
    auto *layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The order of the tabs is fixed: the code below tests for 0 Template, 1 List, 2 Assessments
    // and 3 Options by number.
    SSTab1->addTab(buildTemplatePage(), QStringLiteral("Template"));
    connect(lst_templates, &QListWidget::itemClicked, this, [this] { lst_templates_Click(); });
    connect(lst_templates, &QListWidget::itemActivated, this, [this] { lst_templates_Click(); });
    SSTab1->addTab(buildListPage(), QStringLiteral("List"));
    SSTab1->addTab(buildAssessmentsPage(), QStringLiteral("Assessments"));
    SSTab1->addTab(buildOptionsPage(), QStringLiteral("Options"));
    layout->addWidget(SSTab1, 1);

    auto *buttons = new QHBoxLayout;
    cmd_previous = new QPushButton(QStringLiteral("&Previous"), this);
    cmd_next = new QPushButton(QStringLiteral("&Next"), this);
    Cmd_Clear = new QPushButton(QStringLiteral("Start &Again"), this);
    cmd_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmd_finished = new QPushButton(QStringLiteral("&Save and Continue"), this);
    cmd_finished->setObjectName(QStringLiteral("cmd_finished"));
    for (QPushButton *b : {cmd_previous, cmd_next, Cmd_Clear, cmd_cancel, cmd_finished}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    cmd_previous->setEnabled(false);
    Cmd_Clear->setEnabled(false);
    cmd_finished->setEnabled(false);
    connect(cmd_previous, &QPushButton::clicked, this, &Wizard::cmd_previous_Click);
    connect(cmd_next, &QPushButton::clicked, this, &Wizard::cmd_next_Click);
    connect(Cmd_Clear, &QPushButton::clicked, this, &Wizard::Cmd_Clear_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmd_finished, &QPushButton::clicked, this, &Wizard::cmd_finished_Click);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged and pageChanged needs the finished controls.
    connect(SSTab1, &QTabWidget::currentChanged, this, &Wizard::pageChanged);
    connect(SSTab_Assessments, &QTabWidget::currentChanged, this, [this](int shown) { assessmentTabChanged(shown); });

    txt_powerpoint->setText(kDefaultSlideText);
    showAssessmentNames();
    fillTemplates();
    firstPage();
}

// Also writes to the process: the names of used assessments and averagePairs are stored on each
// call, ready or not. The names of unused assessments stay as they were.
void Wizard::CheckButtonStatus()
{
    const int page = SSTab1->currentIndex();
    // Next is off only on the last options tab, page 3 with inner tab 2.
    cmd_next->setEnabled(page != 3 || SSTab_Options->currentIndex() != 2);
    cmd_previous->setEnabled(page != 0);
    const std::array<AssessmentDraft, 9> d = drafts();
    for (int k = 0; k < 9; ++k)
        if (d[size_t(k)].used)
            process().assessmentNames[size_t(k)] = d[size_t(k)].name;
    const Readiness r = checkReadiness(d);
    process().averagePairs = r.averagePairing;
    if (r.ready) {
        // The empty tool tip is more than decoration: cmd_finished_Click takes it as the sign that
        // the process is ready.
        cmd_finished->setToolTip(QString());
        cmd_finished->setEnabled(true);
        setButtonColour(cmd_finished, QColor(0, 255, 0));
        cmd_finished->setText(QStringLiteral("&Save && Go"));
    } else {
        clearGo();
    }
    Cmd_Clear->setEnabled(true);
}

// The button stays enabled although nothing can be saved yet, because a click on it shows the
// reason held in the tool tip.
void Wizard::clearGo()
{
    cmd_finished->setText(QStringLiteral("Not Ready - click for more information"));
    cmd_finished->setToolTip(kNotReady);
    cmd_finished->setEnabled(true);
    setButtonColour(cmd_finished, QColor(255, 0, 0));
}

void Wizard::cmd_next_Click()
{
    const int page = SSTab1->currentIndex();
    if (page < 2) {
        SSTab1->setCurrentIndex(page + 1);
    } else if (page == 2) {
        const int a = SSTab_Assessments->currentIndex();
        // With tab 3 ticked as used, Next opens tab 4; unticked, it goes on to the options. Tab 8
        // is the last, so it leads to the options either way.
        if (a + 1 < 9 && chk_useassessment[size_t(a)]->isChecked())
            SSTab_Assessments->setCurrentIndex(a + 1);
        else
            SSTab1->setCurrentIndex(3);
    } else {
        const int o = SSTab_Options->currentIndex();
        if (o + 1 < 3)
            SSTab_Options->setCurrentIndex(o + 1);
    }
}

void Wizard::cmd_previous_Click()
{
    const int page = SSTab1->currentIndex();
    if (page == 1) {
        SSTab1->setCurrentIndex(0);
    } else if (page == 2) {
        const int a = SSTab_Assessments->currentIndex();
        if (a > 0)
            SSTab_Assessments->setCurrentIndex(a - 1);
        else
            SSTab1->setCurrentIndex(1);
    } else if (page == 3) {
        const int o = SSTab_Options->currentIndex();
        if (o > 0) {
            SSTab_Options->setCurrentIndex(o - 1);
            return;
        }
        SSTab1->setCurrentIndex(2);
        if (SSTab1->currentIndex() != 2)
            return;
        // Going back lands one tab after the last used assessment: with tab 4 the last used, tab 5
        // opens, and with tab 8 the limit keeps it at 8. It runs after the page change, which
        // itself shows tab 0.
        for (int k = 8; k >= 0; --k)
            if (chk_useassessment[size_t(k)]->isChecked()) {
                SSTab_Assessments->setCurrentIndex(std::min(k + 1, 8));
                break;
            }
    }
}

void Wizard::pageChanged(int page)
{
    // The signal gives only the new page, so the page being left is remembered in m_page.
    const int before = m_page;
    m_page = page;
    if (page != 0)
        Cmd_Clear->setEnabled(true);
    if (before == 2 && page != 2) {
        // Leaving the assessments: the tab on show is stored; checked only towards the options.
        const int shown = SSTab_Assessments->currentIndex();
        if (page > 1 && !fillingPages && !storeAndCheck(shown, true)) {
            fillingPages = true;
            // This calls pageChanged again at once. With fillingPages set, the inner call skips
            // the filling below, so the entries that failed the check stay on show.
            SSTab1->setCurrentIndex(2);
            fillingPages = false;
            m_page = 2;
            CheckButtonStatus();
            return;
        }
        fillingPages = true;
        SSTab_Assessments->setCurrentIndex(0);
        fillingPages = false;
    }
    if (page == 1) {
        showListPage();
    } else if (page == 2 && !fillingPages) {
        // Entered by the user: the first assessment, filled from the process. A return after a
        // failed check keeps the tab that failed.
        fillingPages = true;
        if (SSTab_Assessments->currentIndex() != 0)
            SSTab_Assessments->setCurrentIndex(0);
        fillAssessment(0);
        fillingPages = false;
    } else if (page == 3) {
        if (usedAssessments() == 0) {
            msg(QStringLiteral("You do not have any active assessments"));
            // The inner pageChanged for page 2 refills the page and updates the buttons, so this
            // call has nothing left to do.
            SSTab1->setCurrentIndex(2);
            return;
        }
        enterOptions(assessmentTexts());
    }
    CheckButtonStatus();
}

void Wizard::firstPage()
{
    const int first = lst_templates->count() == 0 ? 1 : 0;
    // Setting the index a tab widget already has emits no signal, so the page is then entered by a
    // direct call.
    if (SSTab1->currentIndex() == first)
        pageChanged(first);
    else
        SSTab1->setCurrentIndex(first);
}

// The process is renewed before names and lists are shown again, and fillingPages keeps the page
// changes on the way from counting as the user's.
void Wizard::Cmd_Clear_Click()
{
    fillingPages = true;
    clearAssessments();
    initNewProcess(process(), context().newProcess);
    allowBalance();
    showAssessmentNames();
    clearListPage();
    for (QComboBox *combo : ComboListCircleOf)
        combo->setCurrentIndex(-1);
    firstPage();
    CheckButtonStatus();
    fillingPages = false;
}

void Wizard::lst_templates_Click()
{
    QListWidgetItem *chosen = lst_templates->currentItem();
    if (!chosen)
        return;
    const QString name = chosen->text();
    Cmd_Clear_Click();
    // Set again because Cmd_Clear_Click ends by clearing it. Page 2 is then opened without
    // pageChanged filling it, and the two fillAssessment calls do that instead.
    fillingPages = true;
    const QString items = loadTemplate(name);
    txt_powerpoint->setText(name);
    txt_listtitle->setText(process().listTitle);
    txt_listitems->setPlainText(items);
    showAssessmentNames();
    SSTab1->setCurrentIndex(2);
    fillAssessment(1);
    fillAssessment(0);
    SSTab1->setCurrentIndex(1);
    CheckButtonStatus();
    fillingPages = false;
}

void Wizard::cmd_finished_Click()
{
    // Edits on the assessment tab in view are otherwise stored when it is left, so they are
    // fetched now, before readiness is judged again.
    if (SSTab1->currentIndex() == 2)
        storeAndCheck(SSTab_Assessments->currentIndex(), true);
    CheckButtonStatus();
    if (!cmd_finished->toolTip().isEmpty()) {
        QString text = cmd_finished->toolTip();
        text.replace(QLatin1Char(','), QLatin1Char('\n'));
        msg(text);
        return;
    }
    // No choice in the combo is index -1, which is stored as 0.
    process().listPopupPosition = qint16(std::max(ComboListPopup->currentIndex(), 0));
    const RiskListResult list = createRiskList(process(), txt_listtitle->text(), txt_listitems->toPlainText());
    if (!list.ok) {
        msg(list.message, Msg::OkOnly | Msg::Exclamation);
        return;
    }
    const QString folder = process().resultsFolder;
    const QString suggested = joinPath(folder, nextProcessName(folder));
    QString path;
    {
        // Below the name question; on top again, and still shown, when it is cancelled.
        const TopMostLift lift(this);
        path = askProcessFileName(process(), suggested, context().newProcess.size);
    }
    // A cancelled name leaves the wizard open with its entries, and the next click makes the items
    // again from the typed text.
    if (path.isEmpty())
        return;
    hide();
    context().programOrNone().insertSlide(txt_powerpoint->text(), fileNameOf(path));
    endWizard();
}

void Wizard::endWizard()
{
    // endProgram may close the windows and so reach closeEvent; the flag turns that second call
    // into nothing.
    if (m_ended)
        return;
    m_ended = true;
    hide();
    // The slide's picture was the wizard's scratch: a process with the slide as background takes
    // it again when it shows.
    deleteMarker(findFileNoCase(context().installFolder, QStringLiteral("tmpbg.bmp")));
    WizardProgram &program = context().programOrNone();
    // The command needs a presentation to receive it, while endProgram follows in either case and
    // comes last.
    if (program.presentationOpen())
        program.sendCommand(QStringLiteral("EndWizard"));
    program.endProgram();
}

void Wizard::closeEvent(QCloseEvent *event)
{
    event->accept();
    endWizard();
}

void Wizard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Compares the typed character, not the key, so it holds for any keyboard layout.
        // Returning true swallows the quote mark after the apostrophe is inserted in its place.
        if (key->text() == QLatin1String("\"")) {
            prompt().msgBox(QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"));
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                line->insert(QStringLiteral("'"));
            else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
                text->insertPlainText(QStringLiteral("'"));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut
               && std::find(txt_answer.begin(), txt_answer.end(), watched) != txt_answer.end()) {
        // Leaving a point of the scale can make the process ready.
        CheckButtonStatus();
    } else if (event->type() == QEvent::FocusOut && watched == txt_listitems) {
        // Pasted quote marks arrive without a key press for them, so they are replaced on leaving
        // the box. The text is set only when needed, since setPlainText resets the cursor and the
        // undo history.
        const QString text = txt_listitems->toPlainText();
        if (text.contains(QLatin1Char('"'))) {
            QString clean = text;
            clean.replace(QLatin1Char('"'), QLatin1Char('\''));
            txt_listitems->setPlainText(clean);
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == txt_powerpoint) {
        // The default texts act as placeholders: they vanish when the user enters the box, but a
        // text the user has changed is kept.
        if (txt_powerpoint->text() == kDefaultSlideText)
            txt_powerpoint->clear();
    } else if (event->type() == QEvent::FocusIn) {
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line && line->text() == kDefaultFirstPoint)
            line->clear();
    }
    return QWidget::eventFilter(watched, event);
}


int Wizard::currentPage() const
{
    return SSTab1->currentIndex();
}

std::array<QString, 9> Wizard::assessmentTexts() const
{
    std::array<QString, 9> texts;
    for (int k = 0; k < 9; ++k)
        texts[size_t(k)] = txt_assessment[size_t(k)]->text();
    return texts;
}

// Moves the window by the smallest shift that brings its frame into the screen's available area,
// which leaves out task bars.
void keepWholeOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // Not framed yet: room for a title bar and borders as window managers draw them, above or
    // below the window (a manager may put the frame's corner where the window's was asked).
    if (frame == window->geometry())
        frame = frame.adjusted(-kFrameSide, -kFrameTop, kFrameSide, kFrameTop);
    QPoint shift;
    if (frame.right() > room.right())
        shift.rx() = room.right() - frame.right();
    if (frame.bottom() > room.bottom())
        shift.ry() = room.bottom() - frame.bottom();
    // The left and top edges win when the window is too large. In a room from 0 to 1919, a frame
    // from 100 to 2199 first gets -280; the maximum with -100 puts its left edge at 0.
    shift.rx() = std::max(shift.x(), room.left() - frame.left());
    shift.ry() = std::max(shift.y(), room.top() - frame.top());
    if (!shift.isNull())
        window->move(window->pos() + shift);
}

}  // namespace tallix::rirare
