#include "quiz/forms/QuizWizard.h"

#include "common/Prompt.h"
#include "common/forms/Clipboard.h"
#include "quiz/QuizVoteList.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizLayoutEditor.h"
#include "quiz/forms/QuizSetupSteps.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::quiz {

namespace {
enum Main { SaveAndGo = 0, Cancel = 1, Next = 2, Previous = 3, StartAgain = 4 };

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

QuizWizard::QuizWizard(Quiz &quiz, ppt::Application app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_quiz(quiz)
    , m_app(std::move(app))
    , m_master(new QTabWidget(this))
    , m_makeMeTop(new QTimer(this))
{
    setObjectName(QStringLiteral("QuizWizard"));
    setWindowTitle(QStringLiteral("Quiz Wizard"));
    m_master->setObjectName(QStringLiteral("SSTab_Master"));

    // "Add Questions"
    auto *questions = new QWidget(m_master);
    m_votes = std::make_unique<setupforms::WizardVotes>(questions, [this] { CheckFinished(); });
    m_master->addTab(questions, QStringLiteral("Add Questions"));

    // "Options": its own two pages.
    auto *options = new QWidget(m_master);
    m_display = new QTabWidget(options);
    m_display->setObjectName(QStringLiteral("SSTab_display"));
    (new QVBoxLayout(options))->addWidget(m_display);
    m_master->addTab(options, QStringLiteral("Options"));

    auto *displayPage = new QWidget(m_display);
    auto *displayFrame = new QGroupBox(QStringLiteral("Display"), displayPage);
    auto *displayGrid = new QGridLayout(displayFrame);
    m_numKeypads = setupforms::AddPlacesRow(displayFrame, displayGrid, QStringLiteral("txt_numkeypads"), QStringLiteral("5"),
        QStringLiteral("keypads"));
    m_scores = setupforms::AddScoreControls(displayFrame, displayGrid, 1, ScoreFieldsOf(m_quiz.state().Settings));
    auto *settingsFrame = new QGroupBox(QStringLiteral("Display Settings"), displayPage);
    m_slideTitle = new QLineEdit(settingsFrame);
    m_slideTitle->setObjectName(QStringLiteral("txt_slidetitle"));
    m_slideTitle->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    QFont big = font();
    big.setPointSize(12);
    m_resultSet[0] = new QLabel(QStringLiteral("Display has not yet been set"), settingsFrame);
    QFont redBold = big;
    redBold.setBold(true);
    m_resultSet[0]->setFont(redBold);
    m_resultSet[0]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_resultSet[1] = new QLabel(QStringLiteral("Display set"), settingsFrame);
    m_resultSet[1]->setFont(big);
    m_resultSet[1]->setVisible(false);
    for (int i = 0; i < 2; ++i)
        m_resultSet[i]->setObjectName(QStringLiteral("lbl_resultset_%1").arg(i));
    m_setDisplay = button(QStringLiteral("cmd_setdisplay_0"), QStringLiteral("Set display"), settingsFrame);
    auto *settingsLayout = new QGridLayout(settingsFrame);
    settingsLayout->addWidget(new QLabel(QStringLiteral("Set Slide Title"), settingsFrame), 0, 0);
    settingsLayout->addWidget(m_slideTitle, 0, 1);
    settingsLayout->addWidget(m_resultSet[0], 1, 0, 1, 2);
    settingsLayout->addWidget(m_resultSet[1], 1, 0, 1, 2);
    settingsLayout->addWidget(m_setDisplay, 2, 0, 1, 2);
    auto *displayPageLayout = new QVBoxLayout(displayPage);
    displayPageLayout->addWidget(displayFrame);
    displayPageLayout->addWidget(settingsFrame);
    m_display->addTab(displayPage, QStringLiteral("Display Options"));

    auto *slidePage = new QWidget(m_display);
    m_finish = setupforms::MakeFinishFrame(slidePage, m_quiz.state().Settings.OnFinish);
    m_autoStart = setupforms::MakeAutoStartFrame(slidePage, m_quiz.state().Settings.AutoStart);
    auto *slideLayout = new QVBoxLayout(slidePage);
    slideLayout->addWidget(m_finish.frame);
    slideLayout->addWidget(m_autoStart.frame);
    m_display->addTab(slidePage, QStringLiteral("Slide Options"));

    // The buttons: Previous, Next, Start Again, Cancel; Save and Go across the window below.
    const QStringList mainTexts{QString(), QStringLiteral("&Cancel"), QStringLiteral("&Next"),
        QStringLiteral("&Previous"), QStringLiteral("Start &Again")};
    for (int i = 0; i < 5; ++i) {
        m_main[i] = button(QStringLiteral("cmd_main_%1").arg(i), mainTexts.at(i), this);
        connect(m_main[i], &QPushButton::clicked, this, [this, i] { cmd_main_Click(i); });
    }
    m_main[Previous]->setEnabled(false);
    m_main[SaveAndGo]->setMinimumHeight(32);
    auto *row = new QHBoxLayout;
    for (int i : {Previous, Next, StartAgain, Cancel})
        row->addWidget(m_main[i]);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_master, 1);
    outer->addLayout(row);
    outer->addWidget(m_main[SaveAndGo]);

    m_makeMeTop->setObjectName(QStringLiteral("tmr_MakeMeTop"));
    m_makeMeTop->setInterval(200);
    connect(m_makeMeTop, &QTimer::timeout, this, &QuizWizard::tmr_MakeMeTop_Timer);

    connect(m_master, &QTabWidget::currentChanged, this, &QuizWizard::masterTabChanged);
    connect(m_display, &QTabWidget::currentChanged, this, &QuizWizard::displayTabChanged);
    connect(m_setDisplay, &QPushButton::clicked, this, &QuizWizard::cmd_setdisplay_Click);
    connect(m_numKeypads, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString kept = CleanNumberBoxText(text, true);
        if (kept != text)
            m_numKeypads->setText(kept);
    });
    m_numKeypads->installEventFilter(this);
    setupforms::FitSetupWindow(this, QSize(560, 400));
}

QuizWizard::~QuizWizard() = default;

// ---- load and the end -----------------------------------------------------------------------

bool QuizWizard::Form_Load()
{
    CheckFinished();
    if (!FillOfferedVotes(m_quiz, m_votes->lst_AvailVotes, false))
        return false;
    m_master->setCurrentIndex(0);
    masterTabChanged(0);
    return true;
}

void QuizWizard::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    hide();
    // Told once the presentation is back: the controller may start the next wizard.
    m_quiz.setLastCommand(QStringLiteral("EndWizard"));
    m_app.release();
    m_quiz.EndQuizOnSlide();
}

void QuizWizard::fail(const QString &module, const ppt::PptError &error)
{
    ShowPptError(module, error);
    Form_Unload();
}

void QuizWizard::closeEvent(QCloseEvent *event)
{
    // The close box is a way out too; it leaves the results slide where it is.
    if (!m_unloaded && !m_quiz.ending()) {
        event->ignore();
        Form_Unload();
        return;
    }
    QWidget::closeEvent(event);
}

// ---- readiness and tabs ---------------------------------------------------------------------

void QuizWizard::CheckFinished()
{
    setupforms::CheckFinished(m_main[SaveAndGo], DisplaySet == true, m_votes && m_votes->lst_VotesIn->count() > 0);
}

void QuizWizard::refreshDisplayLabels()
{
    const bool set = DisplaySet == true;
    m_resultSet[0]->setVisible(!set);
    m_resultSet[1]->setVisible(set);
    m_setDisplay->setText(set ? QStringLiteral("Change Display Settings") : QStringLiteral("Set Display Settings"));
}

void QuizWizard::masterTabChanged(int index)
{
    if (index == 0) {
        m_main[Previous]->setEnabled(false);
        m_main[Next]->setEnabled(true);
        return;
    }
    m_main[Previous]->setEnabled(true);
    m_main[Next]->setEnabled(true);
    if (m_display->currentIndex() != 0)
        m_display->setCurrentIndex(0);
    else
        displayTabChanged(0);
    refreshDisplayLabels();
}

void QuizWizard::displayTabChanged(int index)
{
    if (index == 0) {
        refreshDisplayLabels();
        m_main[Next]->setEnabled(true);
    } else {
        m_main[Next]->setEnabled(false);
    }
}

// ---- the lists ------------------------------------------------------------------------------

void QuizWizard::addName()
{
    m_votes->addName();
}

void QuizWizard::removeName()
{
    m_votes->removeName();
}

void QuizWizard::cmd_Add_Click()
{
    m_votes->cmd_Add_Click();
}

void QuizWizard::cmd_remove_Click()
{
    m_votes->cmd_remove_Click();
}

void QuizWizard::cmd_addall_Click()
{
    m_votes->cmd_addall_Click();
}

void QuizWizard::cmd_removeall_Click()
{
    m_votes->cmd_removeall_Click();
}

// ---- number of keypads ----------------------------------------------------------------------

void QuizWizard::txt_numkeypads_MouseDown()
{
    m_quiz.state().Settings.KeypadsShown = BoxValue(m_numKeypads->text());
    m_numKeypads->clear();
}

void QuizWizard::txt_numkeypads_LostFocus()
{
    if (BoxValue(m_numKeypads->text()) > 99)
        m_numKeypads->setText(QStringLiteral("1"));
    if (BoxValue(m_numKeypads->text()) != m_quiz.state().Settings.KeypadsShown)
        DisplaySet = false;
    CheckFinished();
}

bool QuizWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_numKeypads) {
        if (event->type() == QEvent::FocusOut)
            txt_numkeypads_LostFocus();
        else if (event->type() == QEvent::MouseButtonPress)
            txt_numkeypads_MouseDown();
    }
    return QWidget::eventFilter(watched, event);
}

void QuizWizard::tmr_MakeMeTop_Timer()
{
    m_makeMeTop->stop();
    raise();
    activateWindow();
}

// ---- the buttons ----------------------------------------------------------------------------

void QuizWizard::cmd_main_Click(int index)
{
    switch (index) {
    case SaveAndGo:
        saveAndGo();
        break;
    case Cancel:
        cancel();
        break;
    case Next:
        if (m_master->currentIndex() == 0)
            m_master->setCurrentIndex(1);
        else if (m_display->currentIndex() == 0)
            m_display->setCurrentIndex(1);
        break;
    case Previous:
        if (m_master->currentIndex() == 1 && m_display->currentIndex() == 1)
            m_display->setCurrentIndex(0);
        else if (m_master->currentIndex() == 1)
            m_master->setCurrentIndex(0);
        break;
    case StartAgain:
        startAgain();
        break;
    default:
        break;
    }
}

void QuizWizard::startAgain()
{
    m_master->setCurrentIndex(0);
    while (m_votes->lst_VotesIn->count() > 0)
        MoveVote(m_votes->lst_VotesIn, m_votes->lst_AvailVotes, 0);
    DisplaySet = false;
    m_numKeypads->setText(QStringLiteral("5"));
    m_scores.showScoresCheckBox->setChecked(false);
    m_autoStart.CheckAutoStart->setChecked(m_quiz.state().Settings.AutoStart);
    m_finish.select(1);
    CheckFinished();
}

bool QuizWizard::insertResultsSlide()
{
    const std::optional<ppt::Slide> added = setupforms::InsertResultsSlide(m_app);
    if (!added)
        return false;
    // Kept as the object: a later delete finds this slide wherever it has moved.
    m_resultsSlide = *added;
    ResultsSlideIndex = added->SlideIndex();
    return true;
}

bool QuizWizard::titleResultsSlide()
{
    return setupforms::SetSlideTitle(m_resultsSlide, m_slideTitle->text());
}

void QuizWizard::cmd_setdisplay_Click()
{
    QuizSettings &s = m_quiz.state().Settings;
    const qint16 wanted = BoxValue(m_numKeypads->text());
    if (wanted != s.KeypadsShown) {
        s.KeypadsShown = wanted;
        ResetQuizLayoutArrays(s);
    }
    s.TextToAdd[0] = m_scores.txt_addtext[0]->text();
    s.TextToAdd[1] = m_scores.txt_addtext[1]->text();
    hide();
    setupforms::EndSlideShows(m_app);
    if (ResultsSlideIndex == 0 && !insertResultsSlide()) {
        fail(QStringLiteral("Set display"), m_app.lastError() ? m_app.lastError() : ppt::PptError{ppt::kErrRefused, QString()});
        return;
    }
    if (!titleResultsSlide()) {
        fail(QStringLiteral("Set display"), m_resultsSlide.lastError());
        return;
    }
    const bool opened = OpenQuizLayoutEditor(
        m_quiz, this, QString::fromLatin1(kCallerQuizWizard), m_resultsSlide.SlideIndex(), [this] {
            show();
            m_makeMeTop->start();
        });
    if (!opened)
        return;
    DisplaySet = true;
    refreshDisplayLabels();
    CheckFinished();
}

void QuizWizard::saveAndGo()
{
    if (setupforms::TellNotReady(m_main[SaveAndGo]))
        return;
    forms::setClipboardText(QString());
    QuizSettings &s = m_quiz.state().Settings;
    SetupSaveAsk ask;
    ask.caller = this;
    ask.proposeDeclined = true;
    ask.attachMacro = QStringLiteral("addVoteToSlide");
    ask.beforeWrite = [this, &s] {
        s.TextToAdd[0] = m_scores.txt_addtext[0]->text();
        s.TextToAdd[1] = m_scores.txt_addtext[1]->text();
        s.Votes = m_votes->votesInQuiz();
        s.ShowScores = m_scores.showScoresCheckBox->isChecked() ? 1 : 0;
    };
    ask.afterWrite = [this] {
        if (ResultsSlideIndex != 0)
            titleResultsSlide();
    };
    switch (SaveQuizSetupAndAttach(m_quiz, ask)) {
    case SetupSaved::Cancelled:
        show();
        return;
    case SetupSaved::Failed:
        return;
    case SetupSaved::Saved:
        Form_Unload();
        return;
    }
}

void QuizWizard::cancel()
{
    hide();
    // The inserted slide is deleted as the object it is, never by a position that may have moved.
    if (ResultsSlideIndex != 0 && m_resultsSlide.isValid() && !m_resultsSlide.Delete())
        ShowPptError(QStringLiteral("Cancel"), m_resultsSlide.lastError());
    Form_Unload();
}

// ---- the mode -------------------------------------------------------------------------------

void OpenQuizWizard(Quiz &quiz)
{
    auto *wizard = new QuizWizard(quiz, ppt::Application::attach());
    if (!wizard->Form_Load())
        return;
    quiz.PositionFormOverPowerPoint(wizard, true);
    wizard->raise();
    wizard->activateWindow();
}

}  // namespace tallix::quiz
