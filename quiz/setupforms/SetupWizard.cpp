/*
 * Runs the set-up wizard: its pages, the moves between them, the results slide it inserts and its
 * end. The constructor makes the votes page and the display settings, then finishPages adds the
 * "Options" tab, the buttons and the signals, so it must run before the tab handlers or
 * CheckFinished are used. Changes of tab or votes lead to CheckFinished, which colours "Save and
 * Go" from DisplaySet and the quiz's vote count. The exits meet in Form_Unload, which does its
 * work once. ResultsSlideIndex and m_resultsSlide together remember the inserted slide; an index
 * of 0 means there is none.
 */
#include "quiz/setupforms/SetupWizard.h"

#include "quiz/QuizVoteList.h"
#include "quiz/setupforms/ProgramShell.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallix::setupforms {

SetupWizard::SetupWizard(ProgramShell &program, ppt::Application app, WizardLook look, QWidget *parent)
    : SetupWindow(program, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, parent)
    , m_look(std::move(look))
    , m_app(std::move(app))
    , m_master(new QTabWidget(this))
    , m_settingsFrame(new QGroupBox(QStringLiteral("Display Settings")))
{
    setObjectName(m_look.objectName);
    setWindowTitle(m_look.title);
    m_master->setObjectName(QStringLiteral("SSTab_Master"));

    // "Add Questions"
    auto *questions = new QWidget(m_master);
    // The lists report each move through this callback, which keeps the "Save and Go" button in
    // step with the votes.
    m_votes = std::make_unique<WizardVotes>(questions, [this] { CheckFinished(); });
    m_master->addTab(questions, QStringLiteral("Add Questions"));

    const QFont labelFont(QStringLiteral("MS Sans Serif"), 10);
    m_slideTitle = new QLineEdit(m_settingsFrame);
    m_slideTitle->setObjectName(QStringLiteral("txt_slidetitle"));
    m_slideTitle->setFont(labelFont);
    auto *titleLabel = new QLabel(QStringLiteral("Set Slide Title"), m_settingsFrame);
    QFont big = font();
    big.setPointSize(12);
    // The two state labels share one grid cell in both layouts below. refreshDisplayLabels shows
    // one and hides the other, so they never overlap.
    m_resultSet[0] = new QLabel(m_look.notSetText, m_settingsFrame);
    QFont redBold = big;
    redBold.setBold(true);
    m_resultSet[0]->setFont(redBold);
    m_resultSet[0]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_resultSet[1] = new QLabel(QStringLiteral("Display set"), m_settingsFrame);
    m_resultSet[1]->setFont(big);
    m_resultSet[1]->setVisible(false);
    for (int i = 0; i < 2; ++i)
        m_resultSet[i]->setObjectName(QStringLiteral("lbl_resultset_%1").arg(i));
    m_setDisplay = button(QStringLiteral("cmd_setdisplay_0"), QStringLiteral("Set display"), m_settingsFrame);
    auto *settingsLayout = new QGridLayout(m_settingsFrame);
    if (m_look.titleLabelAbove) {
        titleLabel->setObjectName(QStringLiteral("Label7"));
        titleLabel->setFont(labelFont);
        settingsLayout->addWidget(titleLabel, 0, 0);
        settingsLayout->addWidget(m_slideTitle, 1, 0);
        settingsLayout->addWidget(m_resultSet[0], 2, 0);
        settingsLayout->addWidget(m_resultSet[1], 2, 0);
        settingsLayout->addWidget(m_setDisplay, 3, 0);
    } else {
        settingsLayout->addWidget(titleLabel, 0, 0);
        settingsLayout->addWidget(m_slideTitle, 0, 1);
        settingsLayout->addWidget(m_resultSet[0], 1, 0, 1, 2);
        settingsLayout->addWidget(m_resultSet[1], 1, 0, 1, 2);
        settingsLayout->addWidget(m_setDisplay, 2, 0, 1, 2);
    }
}

SetupWizard::~SetupWizard() = default;

QPushButton *SetupWizard::button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Called once by the derived wizard when its own pages are in m_master: "Options" has to be the
// last tab, because masterTabChanged and cmd_main_Click find it as count() - 1. onFinish and
// autoStart are handed on to the controls that edit them, so they must outlive the window.
void SetupWizard::finishPages(QWidget *displayPage, const QString &displayTabName, qint16 &onFinish, bool &autoStart, QSize design)
{
    // "Options": its own two pages.
    auto *options = new QWidget(m_master);
    m_display = new QTabWidget(options);
    m_display->setObjectName(QStringLiteral("SSTab_display"));
    (new QVBoxLayout(options))->addWidget(m_display);
    m_master->addTab(options, QStringLiteral("Options"));
    displayPage->setParent(m_display);
    m_display->addTab(displayPage, displayTabName);

    auto *slidePage = new QWidget(m_display);
    m_finish = MakeFinishFrame(slidePage, onFinish);
    m_autoStart = MakeAutoStartFrame(slidePage, autoStart);
    auto *slideLayout = new QVBoxLayout(slidePage);
    if (m_look.autoStartFirst) {
        slideLayout->addWidget(m_autoStart.frame);
        slideLayout->addWidget(m_finish.frame);
    } else {
        slideLayout->addWidget(m_finish.frame);
        slideLayout->addWidget(m_autoStart.frame);
    }
    m_display->addTab(slidePage, QStringLiteral("Slide Options"));

    // The buttons: Previous, Next, Start Again, Cancel; Save and Go across the window below.
    const QStringList mainTexts{QString(), QStringLiteral("&Cancel"), QStringLiteral("&Next"),
        QStringLiteral("&Previous"), QStringLiteral("Start &Again")};
    // The loop number is at once the place in m_main, the caption's place and the argument of
    // cmd_main_Click; the order of the captions must follow the button constants.
    for (int i = 0; i < 5; ++i) {
        m_main[i] = button(QStringLiteral("cmd_main_%1").arg(i), mainTexts.at(i), this);
        connect(m_main[i], &QPushButton::clicked, this, [this, i] { cmd_main_Click(i); });
    }
    // The wizard opens on its first page, with nothing before it.
    m_main[Previous]->setEnabled(false);
    m_main[SaveAndGo]->setMinimumHeight(32);
    auto *row = new QHBoxLayout;
    for (int i : {Previous, Next, StartAgain, Cancel})
        row->addWidget(m_main[i]);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_master, 1);
    outer->addLayout(row);
    outer->addWidget(m_main[SaveAndGo]);

    // Connected only after the tabs and buttons exist. The first tab added to an empty QTabWidget
    // already emits currentChanged, and the handlers use m_main and m_display.
    connect(m_master, &QTabWidget::currentChanged, this, &SetupWizard::masterTabChanged);
    connect(m_display, &QTabWidget::currentChanged, this, &SetupWizard::displayTabChanged);
    connect(m_setDisplay, &QPushButton::clicked, this, &SetupWizard::cmd_setdisplay_Click);
    FitSetupWindow(this, design);
}

void SetupWizard::setPlacesBox(QLineEdit *box)
{
    m_places = box;
    connect(m_places, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString kept = quiz::CleanNumberBoxText(text, m_look.placesBelowOne);
        // setText emits textChanged again, so this function runs a second time inside itself. It
        // ends there because text that is already clean comes back unchanged; the comparison is
        // what stops the loop.
        if (kept != text)
            m_places->setText(kept);
    });
    m_places->installEventFilter(this);
}

// ---- the end --------------------------------------------------------------------------------

void SetupWizard::Open(SetupWizard *wizard, ProgramShell &program)
{
    // A wizard whose Form_Load returns false is not shown, and it is not deleted here either.
    if (!wizard->Form_Load())
        return;
    program.PositionFormOverPowerPoint(wizard, true);
    wizard->raise();
    wizard->activateWindow();
}

void SetupWizard::Form_Unload()
{
    // Cancel, the close box, a finished save and a failed insertion all lead here, so a second
    // call must do nothing.
    if (m_unloaded)
        return;
    // Set first, so that a close arriving during the steps below passes closeEvent instead of
    // starting the end again.
    m_unloaded = true;
    hide();
    // Told once the presentation is back: the controller may start the next wizard.
    m_program.setLastCommand(QStringLiteral("EndWizard"));
    // The wizard's hold on the presentation program is let go before the program ends, so nothing
    // after this line may use m_app.
    m_app.release();
    m_program.EndQuizOnSlide();
}

void SetupWizard::closeEvent(QCloseEvent *event)
{
    // The close box is a way out too; it leaves the results slide where it is.
    if (!m_unloaded && !m_program.ending()) {
        // This close is refused and the wizard's own end is run instead. A later close finds
        // m_unloaded set and goes through.
        event->ignore();
        Form_Unload();
        return;
    }
    QWidget::closeEvent(event);
}

void SetupWizard::cancel()
{
    // Deleting comes before Form_Unload, which releases the application. A deletion that fails is
    // told, and the wizard ends all the same.
    hide();
    // The inserted slide is deleted as the object it is, never by a position that may have moved.
    if (ResultsSlideIndex != 0 && m_resultsSlide.isValid() && !m_resultsSlide.Delete())
        ShowPptError(QStringLiteral("Cancel"), m_resultsSlide.lastError(), m_look.errorTitle);
    Form_Unload();
}

void SetupWizard::saved(SetupSaved outcome)
{
    switch (outcome) {
    case SetupSaved::Cancelled:
        // The window was hidden for the save; it comes back with its entries so the user can go
        // on.
        show();
        return;
    case SetupSaved::Failed:
        return;
    case SetupSaved::Saved:
        Form_Unload();
        return;
    }
}

bool SetupWizard::prepareResultsSlide()
{
    // Hidden first, then running shows are ended, so that the insertion works on the editing
    // window.
    hide();
    EndSlideShows(m_app);
    // Setting the display again reuses the slide from the first time, so one run of the wizard
    // adds at most one.
    if (ResultsSlideIndex != 0)
        return true;
    const std::optional<ppt::Slide> added = InsertResultsSlide(m_app);
    if (!added) {
        // An insertion can fail without leaving an error behind; kErrRefused then stands in, so
        // the message still has a number and a text.
        ShowPptError(QStringLiteral("Set display"),
            m_app.lastError() ? m_app.lastError() : ppt::PptError{ppt::kErrRefused, QString()},
            m_look.errorTitle);
        // Without a results slide the wizard cannot go on, so it ends. A caller that gets false
        // must stop, as the window is already unloaded.
        Form_Unload();
        return false;
    }
    // Kept as the object: a later delete finds this slide wherever it has moved.
    m_resultsSlide = *added;
    ResultsSlideIndex = added->SlideIndex();
    return true;
}

// ---- readiness and pages --------------------------------------------------------------------

void SetupWizard::CheckFinished()
{
    // The namespace is needed: a plain CheckFinished would find this member, not the shared
    // function. With no vote lists yet, the quiz counts as having no votes.
    setupforms::CheckFinished(m_main[SaveAndGo], DisplaySet, m_votes && m_votes->lst_VotesIn->count() > 0);
}

void SetupWizard::refreshDisplayLabels()
{
    m_resultSet[0]->setVisible(!DisplaySet);
    m_resultSet[1]->setVisible(DisplaySet);
    m_setDisplay->setText(DisplaySet ? QStringLiteral("Change Display Settings") : QStringLiteral("Set Display Settings"));
}

void SetupWizard::masterTabChanged(int index)
{
    CheckFinished();
    m_main[Previous]->setEnabled(index != 0);
    // Next may have been switched off on the last "Options" page, so it is switched on for
    // whichever page comes up.
    m_main[Next]->setEnabled(true);
    if (index != m_master->count() - 1)
        return;
    // Runs before the inner page is chosen, so what it prepares is in place when displayTabChanged
    // looks at it.
    enteringOptions();
    // Setting the index a QTabWidget already has emits no signal, so for page 0 the handler is
    // called directly. Otherwise the change of index calls it.
    if (m_display->currentIndex() != 0)
        m_display->setCurrentIndex(0);
    else
        displayTabChanged(0);
    refreshDisplayLabels();
}

void SetupWizard::displayTabChanged(int index)
{
    CheckFinished();
    if (index == 0)
        refreshDisplayLabels();
    // Inner page 1, "Slide Options", is the wizard's last step, so Next has nowhere to go from
    // there.
    m_main[Next]->setEnabled(index != 1);
}

// ---- the votes ------------------------------------------------------------------------------

void SetupWizard::addName()
{
    // This and the five functions after it only pass the call on to WizardVotes, which moves the
    // entries; the readiness follows through the callback given in the constructor.
    m_votes->addName();
}

void SetupWizard::removeName()
{
    m_votes->removeName();
}

void SetupWizard::cmd_Add_Click()
{
    m_votes->cmd_Add_Click();
}

void SetupWizard::cmd_remove_Click()
{
    m_votes->cmd_remove_Click();
}

void SetupWizard::cmd_addall_Click()
{
    m_votes->cmd_addall_Click();
}

void SetupWizard::cmd_removeall_Click()
{
    m_votes->cmd_removeall_Click();
}

// ---- the buttons ----------------------------------------------------------------------------

void SetupWizard::cmd_main_Click(int index)
{
    // "Options" is the last tab, however many pages the derived wizard adds. With three tabs it is
    // 2, and Next goes 0, 1, 2 with inner page 0, then 2 with inner page 1.
    const int optionsPage = m_master->count() - 1;
    switch (index) {
    case SaveAndGo:
        saveAndGo();
        break;
    case Cancel:
        cancel();
        break;
    case Next:
        // The inner page is tried first, since "Options" counts as two steps. On its second page
        // neither branch applies and nothing moves.
        if (m_master->currentIndex() == optionsPage && m_display->currentIndex() == 0)
            m_display->setCurrentIndex(1);
        else if (m_master->currentIndex() < optionsPage)
            m_master->setCurrentIndex(m_master->currentIndex() + 1);
        break;
    case Previous:
        // The way back mirrors Next: from "Slide Options" to the first inner page, and only from
        // there to the tab before.
        if (m_master->currentIndex() == optionsPage && m_display->currentIndex() == 1)
            m_display->setCurrentIndex(0);
        else if (m_master->currentIndex() > 0)
            m_master->setCurrentIndex(m_master->currentIndex() - 1);
        break;
    case StartAgain:
        startAgain();
        break;
    default:
        break;
    }
}

}  // namespace tallix::setupforms
