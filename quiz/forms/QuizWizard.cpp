/*
 * Leads the presenter through a new quiz: votes, display options, results slide, layout and save.
 * The pages and their controls come from the shared wizard base, and this class adds the number of
 * keypads and the quiz settings. DisplaySet records whether the layout fits the present number of
 * places; each method here that changes it calls CheckFinished afterwards. Setting the display
 * prepares and titles the results slide before the layout editor opens on it.
 */
#include "quiz/forms/QuizWizard.h"

#include "common/forms/Clipboard.h"
#include "quiz/QuizVoteList.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizLayoutEditor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::quiz {

QuizWizard::QuizWizard(Quiz &quiz, ppt::Application app, QWidget *parent)
    : setupforms::SetupWizard(quiz, std::move(app),
          {QStringLiteral("QuizWizard"), QStringLiteral("Quiz Wizard"), QStringLiteral("Display has not yet been set")}, parent)
    , m_quiz(quiz)
    , m_makeMeTop(new QTimer(this))
{
    QuizSettings &s = m_quiz.state().Settings;
    auto *displayPage = new QWidget;
    auto *displayFrame = new QGroupBox(QStringLiteral("Display"), displayPage);
    auto *displayGrid = new QGridLayout(displayFrame);
    setPlacesBox(setupforms::AddPlacesRow(displayFrame, displayGrid, QStringLiteral("txt_numkeypads"), QStringLiteral("5"),
        QStringLiteral("keypads")));
    m_scores = setupforms::AddScoreControls(displayFrame, displayGrid, 1, ScoreFieldsOf(s));
    auto *displayPageLayout = new QVBoxLayout(displayPage);
    displayPageLayout->addWidget(displayFrame);
    displayPageLayout->addWidget(displaySettings());
    finishPages(displayPage, QStringLiteral("Display Options"), s.OnFinish, s.AutoStart, QSize(560, 400));

    m_makeMeTop->setObjectName(QStringLiteral("tmr_MakeMeTop"));
    m_makeMeTop->setInterval(200);
    connect(m_makeMeTop, &QTimer::timeout, this, &QuizWizard::tmr_MakeMeTop_Timer);
}

bool QuizWizard::Form_Load()
{
    CheckFinished();
    // Unlike the dialog, the wizard does not have the add-in make a missing list; it tells the
    // user and the quiz ends.
    if (!FillOfferedVotes(m_quiz, m_votes->lst_AvailVotes, false))
        return false;
    m_master->setCurrentIndex(0);
    // Called by hand because setCurrentIndex sends no signal when the first page is already
    // current.
    masterTabChanged(0);
    return true;
}

// ---- number of keypads ----------------------------------------------------------------------

void QuizWizard::txt_numkeypads_MouseDown()
{
    // The number is stored before the box is emptied, so that the loss of focus has something to
    // compare with. With 5 stored, typing 5 again keeps the display as set, while typing 8 clears
    // DisplaySet.
    m_quiz.state().Settings.KeypadsShown = BoxValue(m_places->text());
    m_places->clear();
}

void QuizWizard::txt_numkeypads_LostFocus()
{
    // More than 99 is replaced by 1 before the comparison, so the corrected number decides whether
    // the display must be set again.
    if (BoxValue(m_places->text()) > 99)
        m_places->setText(QStringLiteral("1"));
    if (BoxValue(m_places->text()) != m_quiz.state().Settings.KeypadsShown)
        DisplaySet = false;
    CheckFinished();
}

bool QuizWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_places) {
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

void QuizWizard::startAgain()
{
    m_master->setCurrentIndex(0);
    // Takes the first row each time until the list is empty, since each move shifts the others up.
    while (m_votes->lst_VotesIn->count() > 0)
        MoveVote(m_votes->lst_VotesIn, m_votes->lst_AvailVotes, 0);
    DisplaySet = false;
    m_places->setText(QStringLiteral("5"));
    m_scores.showScoresCheckBox->setChecked(false);
    m_autoStart.CheckAutoStart->setChecked(m_quiz.state().Settings.AutoStart);
    m_finish.select(1);
    CheckFinished();
}

bool QuizWizard::titleResultsSlide()
{
    return setupforms::SetSlideTitle(m_resultsSlide, m_slideTitle->text());
}

void QuizWizard::cmd_setdisplay_Click()
{
    QuizSettings &s = m_quiz.state().Settings;
    const qint16 wanted = BoxValue(m_places->text());
    // A new count resets the layout arrays; with the same count the editor opens on the present
    // layout.
    if (wanted != s.KeypadsShown) {
        s.KeypadsShown = wanted;
        ResetQuizLayoutArrays(s);
    }
    s.TextToAdd[0] = m_scores.txt_addtext[0]->text();
    s.TextToAdd[1] = m_scores.txt_addtext[1]->text();
    // The slide must exist before it can be titled, and its index is needed to open the editor.
    if (!prepareResultsSlide())
        return;
    if (!titleResultsSlide()) {
        ShowPptError(QStringLiteral("Set display"), m_resultsSlide.lastError());
        Form_Unload();
        return;
    }
    const bool opened = OpenQuizLayoutEditor(
        m_quiz, this, QString::fromLatin1(kCallerQuizWizard), m_resultsSlide.SlideIndex(), [this] {
            show();
            m_makeMeTop->start();
        });
    // DisplaySet stays as it was when the editor did not open, so a failed attempt does not count
    // as a set display.
    if (!opened)
        return;
    DisplaySet = true;
    refreshDisplayLabels();
    CheckFinished();
}

// Saves only when TellNotReady finds nothing to report. The controls are copied into the settings
// by beforeWrite, once the file name is chosen.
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
    // The title is written again because its text may have been edited since the display was set.
    // An index of 0 skips this step.
    ask.afterWrite = [this] {
        if (ResultsSlideIndex != 0)
            titleResultsSlide();
    };
    saved(SaveQuizSetupAndAttach(m_quiz, ask));
}

// ---- the mode -------------------------------------------------------------------------------

void OpenQuizWizard(Quiz &quiz)
{
    QuizWizard::Open(new QuizWizard(quiz, ppt::Application::attach()), quiz);
}

}  // namespace tallix::quiz
