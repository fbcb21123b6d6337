// Quiz's windows as a presenter meets them: the set-up dialog and the wizard (new and loaded
// quiz), the progress window and notice, the results tables, the leader board over the show and
// its layout editor.

#include "common/Files.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizForm.h"
#include "quiz/forms/QuizWizard.h"
#include "quiz/forms/frmLoading.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/resultstable/frmResultsTable.h"
#include "testing/PresenterEyes.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

using tallix::testing::eyes::Scene;

namespace tallix::quiz {
namespace {

// A quiz over a copy of the quiz sample, with the add-in's list of voting slides.
Quiz *sampleQuiz(Scene &scene, const QString &quizFile)
{
    // The sample is copied first, then the list of voting slides is written beside it, one quoted
    // name to a line. The quiz is made through the scene, so the functions here use its plain
    // pointer and never delete it.
    tallix::testing::copySampleFolder(QStringLiteral("quiz"), scene.folder());
    writeWholeFile(scene.folder() + QStringLiteral("/quizslds.txt"),
        QStringLiteral("\"q1.tlx\"\r\n\"q2.tlx\"\r\n\"q3.tlx\"\r\n"));
    scene.make<tallix::testing::ScopedPrompt>();
    auto *quiz = scene.make<Quiz>();
    // With an exitProgram that does nothing, a window that ends the program through it leaves this
    // process running.
    quiz->exitProgram = [](int) {};
    quiz->state().PresentationFolder = scene.folder();
    quiz->state().QuizFile = quizFile;
    return quiz;
}

// Builds the set-up dialog over a sample quiz. Form_Load runs first, and the set-up is handed to
// the form only when LoadQuizSetup finds one; otherwise the form stays as Form_Load left it.
QWidget *setupForm(Scene &scene, const QString &quizFile)
{
    Quiz *quiz = sampleQuiz(scene, quizFile);
    auto *form = scene.make<QuizForm>(*quiz);
    form->Form_Load();
    const QuizSetupLoad load = LoadQuizSetup(
        findFileNoCase(scene.folder(), quizFile), scene.folder(), quiz->state().Settings);
    if (load.found)
        form->showSetup(load);
    form->show();
    // The last-slide warning shows once "go to next slide" is chosen.
    scene.addPage(QStringLiteral("next slide chosen"), [form] {
        // The lambda holds only the form's pointer, so the form must outlive this page.
        form->SSTab1()->setCurrentIndex(1);
        form->onFinish(0)->click();
        form->onFinish(1)->click();
    });
    return form;
}

// The two windows differ only in the quiz file's name, which decides whether a set-up is found.
TALLIX_EYES_WINDOW("Quiz", "setup-new", QuizForm, [](Scene &scene) { return setupForm(scene, QStringLiteral("new.quz")); });
TALLIX_EYES_WINDOW("Quiz", "setup-loaded", QuizForm, [](Scene &scene) { return setupForm(scene, QStringLiteral("quiz.quz")); });

// The wizard gets a default-made Application rather than an attached one, so this code connects it
// to no running show.
TALLIX_EYES_WINDOW("Quiz", "wizard", QuizWizard, [](Scene &scene) -> QWidget * {
    Quiz *quiz = sampleQuiz(scene, QStringLiteral("new.quz"));
    auto *wizard = scene.make<QuizWizard>(*quiz, ppt::Application());
    wizard->Form_Load();
    wizard->show();
    // The wizard's steps, as its Next button shows them.
    for (int step = 1; step <= 2; ++step)
        scene.addPage(QStringLiteral("step %1").arg(step + 1), [wizard, step] {
            // The master tab stays at index 1 and only the inner tab moves: step 1 shows inner tab
            // 0 as "step 2", and step 2 shows tab 1 as "step 3". The step is captured by value
            // because the loop goes on changing it.
            wizard->SSTab_Master()->setCurrentIndex(1);
            wizard->SSTab_display()->setCurrentIndex(step - 1);
        });
    return wizard;
});

TALLIX_EYES_WINDOW("Quiz", "progress-scoring", frmLoading, [](Scene &scene) -> QWidget * {
    auto *window = scene.make<frmLoading>();
    window->SetUpProgressBar(20);
    // Seven steps of 20 leave the bar at 35 percent.
    for (int i = 0; i < 7; ++i)
        window->IncrementProgressBar();
    return window;
});

TALLIX_EYES_WINDOW("Quiz", "progress-workbook-notice", frmLoading, [](Scene &scene) -> QWidget * {
    auto *window = scene.make<frmLoading>();
    window->show();
    // One direct tick moves the bars a single place outwards, from index 5 to 4 on the left; the
    // timer is not started here, so the notice then stands still.
    window->tmr_Animate_Timer();
    return window;
});

TALLIX_EYES_WINDOW("Quiz", "results-tables", results::frmResultsTable, [](Scene &scene) -> QWidget * {
    tallix::testing::copySampleFolder(QStringLiteral("results"), scene.folder());
    scene.make<tallix::testing::ScopedPrompt>();
    results::ResultsHost host;
    host.presentationFolder = scene.folder();
    // Replaced by nothing, so asking for a workbook through the host opens no other program.
    host.openWorkbook = [](const QString &) {};
    auto *window = scene.make<results::frmResultsTable>(host);
    QList<results::TableVote> votes;
    // A name whose vote cannot be loaded is left out, so the table may get fewer than four votes.
    for (const char *name : {"q1.tlx", "r1.tlx", "s1.tlx", "t1.tlx"})
        if (const auto vote = results::LoadTableVote(QString::fromLatin1(name), scene.folder()))
            votes.append(*vote);
    window->show();
    window->loadFromVotes(votes);
    return window;
});

// The running show as the board sees it: the whole screen, a plain slide.
struct StandInShow
{
    // Replaces the hooks the board uses to reach the show. They sit in one shared object, so an
    // instance has to be made before the board or the editor opens and kept while that window is
    // in use.
    StandInShow()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QImage picture(screen.size(), QImage::Format_RGB32);
        picture.fill(QColor(235, 240, 250));
        // The temporary painter ends with this statement, so the image is finished before the
        // lambda below copies it. The band covers the top sixth: 180 pixels on a screen 1080 high.
        QPainter(&picture).fillRect(QRect(0, 0, screen.width(), screen.height() / 6), QColor(30, 60, 130));
        auto &side = leaderboard::showSide();
        side.showRect = [screen] { return screen; };
        side.grabShow = [picture] { return picture; };
        side.enablePowerPoint = [](bool) {};
        // Reports success without running a macro.
        side.runMacro = [](const QString &, const QVariantList &) { return true; };
    }
    ~StandInShow() { leaderboard::resetShowSide(); }
};

leaderboard::BoardLayout boardLayout(int rows)
{
    leaderboard::BoardLayout layout;
    layout.chartRows = rows;
    layout.boardFontSize = 20;
    layout.boardTextColour = QColor(20, 30, 120);
    layout.displayArea = leaderboard::DisplayArea{0.7f, 0.6f, 0.15f, 0.2f};
    // Rows are spread evenly from 0.05 down, each with two texts at 0.05 and 0.7 across. With 3
    // rows the steps are 0.3, giving 0.05, 0.35 and 0.65. With no rows the loop never runs, so
    // nothing is divided by zero.
    for (int r = 0; r < rows; ++r)
        layout.rowTextLayout.append(leaderboard::RowTextPositions{{0.05, 0.05 + 0.9 / rows * r}, {0.7, 0.05 + 0.9 / rows * r}});
    return layout;
}

TALLIX_EYES_WINDOW("Quiz", "leader-board", leaderboard::FrmTChartDisplay, [](Scene &scene) -> QWidget * {
    scene.make<StandInShow>();
    const QList<leaderboard::BoardRow> ranked{{QStringLiteral("Ann Smith"), QStringLiteral("12"), true, true, {}, {}, {}},
        {QStringLiteral("Keypad 7"), QStringLiteral("9"), true, true, {}, {}, {}},
        {QStringLiteral("Bob"), QStringLiteral("4"), true, true, {}, {}, {}}};
    // The layout's three rows match the three ranked entries above.
    leaderboard::FrmTChartDisplay *board = leaderboard::DisplayLeaderboard(boardLayout(3), ranked, {});
    if (board)
        scene.keep(std::unique_ptr<leaderboard::FrmTChartDisplay>(board));
    return board;
});

TALLIX_EYES_WINDOW("Quiz", "layout-editor", leaderboard::FrmTChartSetup, [](Scene &scene) -> QWidget * {
    scene.make<StandInShow>();
    scene.make<tallix::testing::ScopedPrompt>();
    // The editor takes its opener by reference, so the scene makes it and it lives on after this
    // function.
    auto *opener = scene.make<QWidget>();
    QPointer<leaderboard::FrmTChartSetup> editor = leaderboard::OpenLayoutEditor(*opener, boardLayout(5), {}, 2);
    if (!editor)
        return nullptr;
    // The scene takes ownership on the next line; if closing also deleted the editor, it would be
    // deleted twice.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    scene.keep(std::unique_ptr<leaderboard::FrmTChartSetup>(editor.data()));
    scene.addMenu(QStringLiteral("right-click menu"), editor->menuQuiz());
    return editor.data();
});

}  // namespace
}  // namespace tallix::quiz
