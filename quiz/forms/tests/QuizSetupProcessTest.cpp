// The quiz set-up dialog and the quiz wizard over the real presentation program and controller:
// the quiz module runs in this process, the saved quiz then runs as the Quiz program from its
// slide's trigger.
#include "common/Files.h"
#include "common/forms/common_save.h"
#include "platform/chart/ChartTools.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizForm.h"
#include "quiz/forms/QuizSetupSteps.h"
#include "quiz/forms/QuizWizard.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/setupforms/tests/SetupSuite.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::quiz {
namespace {

using namespace tallix::quiz::testing;
using namespace tallix::setupforms::testing;


QString triggerOf(const ppt::Slide &slide)
{
    return slide.Shapes().Item(QStringLiteral("quiz")).ActionSettings(1).Run();
}

class QuizSetupProcess : public ::testing::Test
{
protected:
    ~QuizSetupProcess() override { forms::setSaveFormRunner(nullptr); }

    // The show stands on slide; the set-up file of the sample is gone when fresh.
    void start(int slide, bool fresh)
    {
        if (fresh)
            m_suite.afterCopy = [](const QString &folder) { return QFile::remove(folder + QStringLiteral("/quiz.quz")); };
        // Its question about another slide is answered through its box.
        m_suite.slidehost.setProcessEnvironment(tallix::testing::questionsInWindows());
        ASSERT_TRUE(m_suite.startSlideShow(slide));
        ASSERT_TRUE(m_suite.startController());
        m_quiz = std::make_unique<Quiz>();
        m_quiz->exitProgram = [this](int) { ++m_exits; };
    }

    // The save-as window answers with these names in turn, noting what it proposed.
    void answerSaveAs(QStringList names)
    {
        forms::setSaveFormRunner([this, names](forms::common_save &form) mutable {
            m_proposed << form.txt_filename()->text();
            form.txt_filename()->setText(names.isEmpty() ? QString() : names.takeFirst());
            form.OKButton_Click();
        });
    }

    tallix::testing::ScopedPrompt m_prompt;
    QuizProcesses m_suite;
    std::unique_ptr<Quiz> m_quiz;
    int m_exits = 0;
    QStringList m_proposed;
};

TEST_F(QuizSetupProcess, SetupSavesTheChosenVotesAndTheSlidesTriggerShowsTheBoard)
{
    start(quiz_slide::Board, true);
    const ppt::Application app = ppt::Application::attach();
    // The presenter edits the leader-board slide.
    app.SlideShowWindows().Item(1).View().Exit();
    ASSERT_TRUE(waitUntil([&] { return app.SlideShowWindows().Count() == 0; }, 10000, 50));
    app.ActiveWindow().View().GotoSlide(quiz_slide::Board);

    m_quiz->QuizMain(QStringLiteral("Setup"));
    QuizForm *form = openForm<QuizForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(fileExists(m_suite.file(QStringLiteral("quizslds.txt"))));
    ASSERT_EQ(form->List1()->count(), 3);
    EXPECT_EQ(form->lblQuizName()->text(), QStringLiteral("quiz.quz"));
    for (const char *vote : {"q2.tlx", "q1.tlx"}) {
        const QList<QListWidgetItem *> found = form->List1()->findItems(QString::fromLatin1(vote), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        form->List1()->setCurrentItem(found.first());
        form->List1_DblClick();
    }

    // Set display: the editor over the show of the selected slide; closed, the dialog is back.
    form->Command2_Click(0);
    EXPECT_FALSE(form->isVisible());
    closeLayoutEditorOverTheShow();
    EXPECT_TRUE(form->isVisible());
    EXPECT_GT(m_quiz->state().Settings.Area.Width, 0);

    // A save that cannot be written is told; the dialog stays and the slide gets nothing.
    ASSERT_TRUE(QDir(m_suite.talk.path()).mkdir(QStringLiteral("results.quz")));
    answerSaveAs({QStringLiteral("results")});
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*results.quz could not be saved*"));
    form->Command2_Click(1);
    EXPECT_EQ(m_exits, 0);
    EXPECT_TRUE(form->isVisible());
    const ppt::Slide board = app.ActivePresentation().Slides().Item(quiz_slide::Board);
    EXPECT_EQ(triggerOf(board), QStringLiteral("c:\\tallix\\Quiz.exe quiz.quz,Display"));

    ASSERT_TRUE(QDir(m_suite.talk.path()).rmdir(QStringLiteral("results.quz")));
    answerSaveAs({QStringLiteral("results")});
    form->Command2_Click(1);
    EXPECT_EQ(m_proposed, QStringList({QStringLiteral("quiz.quz"), QStringLiteral("quiz.quz")}));
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000)) << disabledWindows();
    const QString saved = readWholeFile(m_suite.file(QStringLiteral("results.quz"))).text;
    EXPECT_TRUE(saved.startsWith(QStringLiteral("2\r\n\"q2.tlx\"\r\n\"q1.tlx\"\r\n"))) << saved.toStdString();
    EXPECT_EQ(triggerOf(board), QStringLiteral("c:\\tallix\\Quiz.exe results.quz,Display"));
    m_quiz.reset();

    // V on that slide: the Quiz program shows the board of the saved quiz.
    ASSERT_FALSE(RunMacro(QStringLiteral("StartShowEdit"), {quiz_slide::Board}));
    std::optional<desk::WindowInfo> show;
    ASSERT_TRUE(waitUntil([&] { return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value(); }, 20000, 50));
    ASSERT_TRUE(startQuizByV(*show));
    EXPECT_TRUE(waitUntil(
        [&] { return readWholeFile(m_suite.file(QStringLiteral("quiz.txt"))).text.contains(QStringLiteral("Results for results.quz")); },
        30000,
        50));
}

TEST_F(QuizSetupProcess, SetDisplayKeepsTheDraggedTextAndTheWindowsPlaceThroughTheSavedFile)
{
    start(quiz_slide::Board, false);
    const ppt::Application app = ppt::Application::attach();
    app.SlideShowWindows().Item(1).View().Exit();
    ASSERT_TRUE(waitUntil([&] { return app.SlideShowWindows().Count() == 0; }, 10000, 50));
    app.ActiveWindow().View().GotoSlide(quiz_slide::Board);

    m_quiz->QuizMain(QStringLiteral("quiz.quz,Setup"));
    QuizForm *form = openForm<QuizForm>();
    ASSERT_NE(form, nullptr);
    form->Command2_Click(0);
    auto *editor = openForm<leaderboard::FrmTChartSetup>();
    ASSERT_NE(editor, nullptr);
    ASSERT_GT(editor->textCount(), 0);

    // The presenter moves the window and drags the first text with the left button.
    editor->move(editor->pos() + QPoint(40, 30));
    QPoint cursor;
    editor->cursorPos = [&cursor] { return cursor; };
    chart::ChartTextShape &first = editor->text(0).Shape();
    const QPoint grip = first.ShapeBounds().rect().center();
    const QPoint from(first.Left(), first.Top());
    editor->TChart_MouseDown(1, 0, grip.x(), grip.y());
    editor->TChart_MouseMove(0, grip.x(), grip.y());
    ASSERT_EQ(editor->dragIndex, 0);
    cursor = QPoint(300, 300);
    editor->timerAnnotationMove_Timer();
    cursor += QPoint(25, 15);
    editor->timerAnnotationMove_Timer();
    editor->TChart_MouseUp();
    const QPoint dragged(first.Left(), first.Top());
    ASSERT_EQ(dragged, from + QPoint(25, 15));
    const QRect placed = editor->frameGeometry();
    closeLayoutEditorOverTheShow();
    ASSERT_TRUE(form->isVisible());

    answerSaveAs({QStringLiteral("laid")});
    form->Command2_Click(1);
    ASSERT_EQ(m_exits, 1);
    m_quiz.reset();
    ASSERT_TRUE(waitUntil(presentationWindowsEnabled, 10000)) << disabledWindows();

    // A new set-up of the saved file: the editor comes back where it was, the text where it was left.
    m_quiz = std::make_unique<Quiz>();
    m_quiz->exitProgram = [this](int) { ++m_exits; };
    app.ActiveWindow().View().GotoSlide(quiz_slide::Board);
    m_quiz->QuizMain(QStringLiteral("laid.quz,Setup"));
    form = openForm<QuizForm>();
    ASSERT_NE(form, nullptr);
    form->Command2_Click(0);
    editor = openForm<leaderboard::FrmTChartSetup>();
    ASSERT_NE(editor, nullptr);
    const QRect again = editor->frameGeometry();
    EXPECT_LE((again.topLeft() - placed.topLeft()).manhattanLength(), 4) << again.x() << "," << again.y();
    EXPECT_LE(qAbs(again.width() - placed.width()) + qAbs(again.height() - placed.height()), 4);
    const QPoint back(editor->text(0).Shape().Left(), editor->text(0).Shape().Top());
    EXPECT_LE((back - dragged).manhattanLength(), 2) << back.x() << "," << back.y();
    closeLayoutEditorOverTheShow();
    form->Command2_Click(2);
}

TEST_F(QuizSetupProcess, WizardSavesAndGoesWithATitledResultsSlideAndTellsTheController)
{
    start(quiz_slide::Q3, false);
    const ppt::Application app = ppt::Application::attach();
    ASSERT_FALSE(RunMacro(QStringLiteral("FindVoteSlides")));
    const QList<int> before = slideIds();
    m_quiz->QuizMain(QStringLiteral("WIZARD"));
    QuizWizard *wizard = openForm<QuizWizard>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->lst_AvailVotes()->count(), 3);
    wizard->cmd_addall_Click();
    wizard->txt_slidetitle()->setText(QStringLiteral("Quiz results"));
    wizard->cmd_setdisplay_Click();
    EXPECT_FALSE(wizard->isVisible());
    closeLayoutEditorOverTheShow();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->DisplaySet, true);
    ASSERT_EQ(slideIds().size(), before.size() + 1);
    const ppt::Slide results = wizard->resultsSlide();
    EXPECT_EQ(results.Layout(), 11);
    EXPECT_EQ(results.Shapes().Title().TextFrame().TextRange().Text(), QStringLiteral("Quiz results"));
    EXPECT_TRUE(wizard->cmd_main(0)->toolTip().isEmpty());

    // The sample's quiz.quz is there: replaced after Yes, in one step.
    answerSaveAs({QStringLiteral("quiz")});
    m_prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("Replace the existing file *quiz.quz"));
    wizard->cmd_main_Click(0);
    // The controller took EndWizard: the presentation program was asked about another slide
    // (it takes no requests while it asks).
    ASSERT_TRUE(answeredNoToAnotherSlide());
    EXPECT_EQ(m_proposed, QStringList({QString()}));
    EXPECT_EQ(m_exits, 1);
    const QString saved = readWholeFile(m_suite.file(QStringLiteral("quiz.quz"))).text;
    EXPECT_TRUE(saved.startsWith(QStringLiteral("3\r\n\"q1.tlx\"\r\n\"q2.tlx\"\r\n\"q3.tlx\"\r\n"))) << saved.toStdString();
    EXPECT_EQ(triggerOf(results), QStringLiteral("c:\\tallix\\Quiz.exe quiz.quz,Display"));
    // Ended through the one way out, the presentation given back.
    EXPECT_TRUE(m_quiz->ending());
    EXPECT_FALSE(m_quiz->powerPointWindows().holdsWindows());
    EXPECT_TRUE(waitUntil(presentationBackOrWithTheNextWizard, 30000)) << disabledWindows();
}

TEST_F(QuizSetupProcess, WizardCancelRemovesExactlyTheSlideItInsertedWhereverItMoved)
{
    start(quiz_slide::Q3, false);
    const ppt::Application app = ppt::Application::attach();
    ASSERT_FALSE(RunMacro(QStringLiteral("FindVoteSlides")));
    m_quiz->QuizMain(QStringLiteral("WIZARD"));
    QuizWizard *wizard = openForm<QuizWizard>();
    ASSERT_NE(wizard, nullptr);
    wizard->cmd_setdisplay_Click();
    closeLayoutEditorOverTheShow();
    const int inserted = wizard->resultsSlide().SlideID();
    ASSERT_GT(inserted, 0);
    // The presentation changes under the wizard: a slide comes in front of the inserted one.
    if (app.SlideShowWindows().Count() > 0)
        app.SlideShowWindows().Item(1).View().Exit();
    const ppt::Slide added = app.ActivePresentation().Slides().Add(1, 12);
    ASSERT_TRUE(added.isValid());
    QList<int> expected = slideIds();
    expected.removeOne(inserted);
    wizard->cmd_main_Click(1);
    ASSERT_TRUE(answeredNoToAnotherSlide());
    EXPECT_EQ(m_exits, 1);
    EXPECT_EQ(slideIds(), expected);
    EXPECT_TRUE(m_quiz->ending());
    EXPECT_FALSE(m_quiz->powerPointWindows().holdsWindows());
    EXPECT_TRUE(waitUntil(presentationBackOrWithTheNextWizard, 30000)) << disabledWindows();
}

}  // namespace
}  // namespace tallix::quiz
