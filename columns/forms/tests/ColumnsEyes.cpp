// Columns' windows as a presenter meets them: the vote editor on a new vote and on stored votes of
// each kind that changes its tabs, the results layout editor with its legend settings, the
// question wizard, the quick question and the question import over a running slidehost.

#include "charts/ChartWindow.h"
#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/flashpoll/forms/FlashpollForm.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/layout/FrmLegendText.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/LayoutEditor.h"
#include "columns/forms/tests/ChartSamples.h"
#include "columns/forms/tests/LayoutFixture.h"
#include "columns/import/forms/frmImport.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "testing/PresenterEyes.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>

using namespace tallix;
using namespace tallix::columns;
using tallix::testing::eyes::Scene;

namespace {

// Every question a window asks while it is looked at gets its default answer, never a dialog.
void quietPrompt(Scene &scene)
{
    // The prompt is installed program-wide and outlives this call, so atEnd takes it out again. A
    // scene that needs to script an answer sets up its own prompt instead, as the question import
    // does.
    auto *prompt = scene.make<ScriptedPrompt>();
    setPrompt(prompt);
    scene.atEnd([] { setPrompt(nullptr); });
}

// The presentation folder is the working folder while the window is looked at.
void workIn(Scene &scene)
{
    // The working folder belongs to the whole process. It is read before the change and captured
    // by value, because the restoring step runs after this function has returned.
    const QString was = QDir::currentPath();
    QDir::setCurrent(scene.folder());
    scene.atEnd([was] { QDir::setCurrent(was); });
}

// Builds the state the vote editor scenes share. It stands for a new vote until storedVote puts a
// stored file's path in place of the untitled one.
ColumnsState &editorState(Scene &scene)
{
    quietPrompt(scene);
    workIn(scene);
    auto *state = scene.make<ColumnsState>();
    // An empty install folder inside the scene's own folder keeps the editor off the program's
    // install folder, which presentation() uses instead. InstallFolder ends in a slash because
    // file names are joined straight onto it; the other two folders are set without one.
    QDir().mkpath(scene.folder() + QStringLiteral("/install"));
    state->InstallFolder = scene.folder() + QStringLiteral("/install/");
    state->PresentationFolder = scene.folder();
    state->DialogFolder = scene.folder();
    state->VoteFilePath = QStringLiteral("untitled.tlx");
    SetNewVoteDefaults(state->VoteDefinition);
    return *state;
}

// The state must be complete before this call, since the form is built on it here. The scenes
// return the widget already shown, with its pending events handled.
QWidget *showEditor(Scene &scene, ColumnsState &state)
{
    auto *setup = scene.make<VoteSetup>(state);
    // The links that reach out to the presentation program do nothing here, as no slidehost runs
    // behind the vote editor scenes.
    setup->links().runAddVoteToSlide = [](const QString &) {};
    setup->links().releasePowerPointAndEnd = [] {};
    setup->links().minimisePowerPoint = [](bool) {};
    state.CurrentSetupForm = setup;
    setup->show();
    QCoreApplication::processEvents();
    return setup;
}

// The editor opened on a stored vote of this type and kind.
QWidget *storedVote(Scene &scene, qint16 type, qint16 voteKind)
{
    // The vote goes to the editor only as a file: the local definition is written to q1.tlx and
    // the state is given its path, while the state's own definition keeps the new vote defaults.
    ColumnsState &state = editorState(scene);
    formats::VoteDefinition vote;
    SetNewVoteDefaults(vote);
    vote.AnswerCount = 5;
    vote.StartFrom = 1;
    vote.VoteType = type;
    vote.VoteKind = voteKind;
    // Only a count-down gets a length, 30 seconds; the other kinds keep what the defaults hold.
    if (voteKind == formats::vote_kind::CountDown)
        vote.CountdownSeconds = 30;
    const QString path = QDir(scene.folder()).filePath(QStringLiteral("q1.tlx"));
    formats::WriteVoteDefinition(path, vote);
    // Two more votes beside q1.tlx give the folder three in all, one of them with a space in its
    // name. Their contents are the same as the first.
    for (const char *other : {"q2.tlx", "Budget 2027.tlx"})
        formats::WriteVoteDefinition(QDir(scene.folder()).filePath(QLatin1String(other)), vote);
    // The full path and its folder replace the untitled name before showEditor builds the form.
    state.VoteFilePath = path;
    state.VoteFileFolder = scene.folder();
    return showEditor(scene, state);
}

// A running slidehost on a copy of the sample presentation, for the windows that work over it.
void presentation(Scene &scene, ColumnsState &state)
{
    // The host is made by the scene because the closing step below still needs it after this
    // function has returned.
    auto *host = scene.make<ppt::testing::SlideHostProcess>();
    const QString file = ppt::testing::copySample(scene.folder());
    const ppt::Application app = host->start({file});
    // The application is captured by value, since the local one is gone by then. Quit is sent only
    // to an application that was attached, so a failed start leaves nothing to close here.
    scene.atEnd([host, app] {
        if (app.isAttached())
            host->quit(app);
    });
    // Unlike the editor scenes, these windows get the program's own install folder, while
    // presentation and dialogs stay in the scene's folder.
    state.InstallFolder = tallix::installFolder();
    state.PresentationFolder = scene.folder();
    state.DialogFolder = scene.folder();
    SetNewVoteDefaults(state.VoteDefinition);
}

}  // namespace

TALLIX_EYES_WINDOW("Columns", "vote-preferences-new", VoteSetup, [](Scene &scene) -> QWidget * {
    return showEditor(scene, editorState(scene));
});

// This scene, the sequence and the count-down all use type 2, so they differ only in kind, and the
// count-down also in its 30 seconds.
TALLIX_EYES_WINDOW("Columns", "vote-preferences-loaded", VoteSetup, [](Scene &scene) -> QWidget * {
    return storedVote(scene, 2, formats::vote_kind::CountUp);
});

TALLIX_EYES_WINDOW("Columns", "vote-preferences-text", VoteSetup, [](Scene &scene) -> QWidget * {
    return storedVote(scene, formats::vote_type::Text, formats::vote_kind::CountUp);
});

TALLIX_EYES_WINDOW("Columns", "vote-preferences-rate", VoteSetup, [](Scene &scene) -> QWidget * {
    return storedVote(scene, formats::vote_type::Rate, formats::vote_kind::CountUp);
});

TALLIX_EYES_WINDOW("Columns", "vote-preferences-sequence", VoteSetup, [](Scene &scene) -> QWidget * {
    return storedVote(scene, 2, formats::vote_kind::Sequence);
});

TALLIX_EYES_WINDOW("Columns", "vote-preferences-countdown", VoteSetup, [](Scene &scene) -> QWidget * {
    return storedVote(scene, 2, formats::vote_kind::CountDown);
});

// Differs from the loaded vote only in its type, 1 in place of 2.
TALLIX_EYES_WINDOW("Columns", "vote-preferences-pie", VoteSetup, [](Scene &scene) -> QWidget * {
    return storedVote(scene, 1, formats::vote_kind::CountUp);
});

namespace {

// The results layout editor over a stand-in show filling the screen, as over a running show.
FrmTChart *layoutEditor(Scene &scene, qint16 type)
{
    quietPrompt(scene);
    auto *state = scene.make<ColumnsState>();
    auto *caller = scene.make<columns::testing::FakeCaller>();
    scene.make<columns::testing::FixedSampleCounts>();
    // The hooks are shared by the whole process. This copy is taken before the first one is
    // replaced, and the whole set is put back at the end.
    const LayoutHooks saved = layoutHooks();
    scene.atEnd([saved] { layoutHooks() = saved; });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto &h = layoutHooks();
    // The lambda holds its own copy of the rectangle, as it is called after this function has
    // returned.
    h.showRect = [screen] { return screen; };
    h.windowExists = [](const QString &) { return false; };
    h.runMacro = [](const QString &, const QVariantList &) { return true; };
    h.enablePowerPointWindows = [](bool) {};
    h.refreshSetupPreview = [](QWidget *, bool, bool) {};
    QImage picture(screen.size(), QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 245));
    {
        // The inner block ends the painter before the picture is handed to Form_Load.
        QPainter p(&picture);
        p.setPen(Qt::black);
        p.setFont(QFont(QString(), 28));
        p.drawText(QRect(0, 0, screen.width(), screen.height() / 5), Qt::AlignCenter,
            QStringLiteral("What did you think of the session?"));
    }
    auto &def = state->VoteDefinition;
    SetNewVoteDefaults(def);
    columns::testing::setChartVote(def, 5);
    // Set after setChartVote, so the caller's type stands whatever that helper chose. Only a rate
    // vote also needs a number of items.
    def.VoteType = type;
    if (type == formats::vote_type::Rate)
        def.RateItemCount = 5;
    // Left plus width comes to 0.8 and top plus height to 0.9, both inside 1. The top at 0.3 lies
    // below the question, which takes the upper fifth of the picture.
    def.ChartWidth = 0.6f;
    def.ChartHeight = 0.6f;
    def.ChartLeft = 0.2f;
    def.ChartTop = 0.3f;
    auto *editor = scene.make<FrmTChart>(*state, caller);
    // No animation and a stopped timer keep the chart still while it is looked at. The timer is
    // stopped after Form_Load, so that a start made during loading does not last.
    editor->setAnimationInterval(0);
    editor->Form_Load(screen, picture);
    editor->Timer1()->stop();
    editor->show();
    QCoreApplication::processEvents();
    return editor;
}

// The tool bar slid in, as a click on "Show Tool Bar" brings it.
void showToolBar(Scene &scene, FrmTChart *editor)
{
    // The steps are kept for when the page is wanted, so the editor is first seen without its tool
    // bar.
    scene.addPage(QStringLiteral("tool bar"), [editor] {
        editor->lbl_ShowToolBar_Click();
        // The timer's handler is called directly instead of waiting for real ticks. The limit of
        // 1000 steps ends the loop even if the bar never reports itself shown.
        for (int step = 0; step < 1000 && !editor->toolBarShown; ++step)
            editor->tmr_ShowHideToolBar_Timer();
        QCoreApplication::processEvents();
    });
}

}  // namespace

TALLIX_EYES_WINDOW("Columns", "results-layout", FrmTChart, [](Scene &scene) -> QWidget * {
    FrmTChart *editor = layoutEditor(scene, 2);
    showToolBar(scene, editor);
    return editor;
});

TALLIX_EYES_WINDOW("Columns", "results-layout-rate", FrmTChart, [](Scene &scene) -> QWidget * {
    FrmTChart *editor = layoutEditor(scene, formats::vote_type::Rate);
    // Added ahead of the tool bar page. Both act on the same editor and neither undoes its change.
    scene.addPage(QStringLiteral("distributed"), [editor] {
        editor->RankDistribute_Click();
        QCoreApplication::processEvents();
    });
    showToolBar(scene, editor);
    return editor;
});

TALLIX_EYES_WINDOW("Columns", "legend-settings", FrmLegendText, [](Scene &scene) -> QWidget * {
    quietPrompt(scene);
    auto *state = scene.make<ColumnsState>();
    SetNewVoteDefaults(state->VoteDefinition);
    auto *caller = scene.make<columns::testing::FakeCaller>();
    FrmLegendText *dialog = showLegendSettings(*caller, *state);
    // The dialog comes from showLegendSettings and not from the scene's make, so it is deleted
    // here.
    scene.atEnd([dialog] { delete dialog; });
    QCoreApplication::processEvents();
    return dialog;
});

namespace {

// Gives a wizard already filled in and shown; the rate scene then changes that open window.
wizard::Wizard *openWizard(Scene &scene)
{
    quietPrompt(scene);
    workIn(scene);
    auto *state = scene.make<ColumnsState>();
    presentation(scene, *state);
    wizard::Wizard::Links links;
    links.sendCommand = [](const QString &) {};
    links.releaseAndEnd = [] {};
    // This link gives a real height, since its caller needs a number back; the other two have
    // nothing to return and do nothing.
    links.screenHeight = [] { return QGuiApplication::primaryScreen()->geometry().height(); };
    auto *w = scene.make<wizard::Wizard>(*state, links);
    w->Form_Load();
    // A question with its answers, as typed: every page opens.
    const QStringList answers{QStringLiteral("Soup"), QStringLiteral("Salad"), QStringLiteral("Sandwich"),
        QStringLiteral("Nothing at all, thank you")};
    for (int i = 0; i < answers.size(); ++i) {
        // Setting text moves no focus, so the lost-focus handler is called by hand for the wizard
        // to take in the answer. The box is looked up by name and index, and one that is not found
        // is skipped.
        if (auto *box = w->find<QLineEdit>(QStringLiteral("txt_answer"), i)) {
            box->setText(answers.at(i));
            w->txt_answer_LostFocus(i);
        }
    }
    // The click comes before the text, so nothing it does to the box can touch the question typed
    // after it.
    w->txt_question_MouseDown();
    if (auto *question = w->find<QTextEdit>(QStringLiteral("txt_question")))
        question->setPlainText(QStringLiteral("What shall we have for lunch?"));
    // Run once the answers and the question are all in, so that it judges the finished entry.
    w->Check_Finished();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

}  // namespace

TALLIX_EYES_WINDOW("Columns", "question-wizard", wizard::Wizard, [](Scene &scene) -> QWidget * {
    return openWizard(scene);
});

TALLIX_EYES_WINDOW("Columns", "question-wizard-rate", wizard::Wizard, [](Scene &scene) -> QWidget * {
    wizard::Wizard *w = openWizard(scene);
    // Ticked after the wizard has been filled and shown, as a presenter would do it; the events
    // are then handled so the window shows the change.
    w->setChecked(QStringLiteral("chkRatingScale"), -1, true);
    QCoreApplication::processEvents();
    return w;
});

TALLIX_EYES_WINDOW("Columns", "quick-question", flashpoll::FlashpollForm, [](Scene &scene) -> QWidget * {
    quietPrompt(scene);
    workIn(scene);
    auto *state = scene.make<ColumnsState>();
    // The host must be running and the state filled before the form is built on that state and
    // loaded.
    presentation(scene, *state);
    flashpoll::FlashpollForm::Links links;
    links.releaseAndEnd = [] {};
    links.enablePowerPointWindows = [](bool) {};
    links.screenHeight = [] { return QGuiApplication::primaryScreen()->geometry().height(); };
    auto *form = scene.make<flashpoll::FlashpollForm>(*state, links);
    form->Form_Load();
    form->show();
    QCoreApplication::processEvents();
    return form;
});

TALLIX_EYES_WINDOW("Columns", "question-import", import::frmImport, [](Scene &scene) -> QWidget * {
    workIn(scene);
    // The prompt is made here and not through quietPrompt, because the scene needs it to answer
    // the open-file question below.
    auto *prompt = scene.make<ScriptedPrompt>();
    setPrompt(prompt);
    scene.atEnd([] { setPrompt(nullptr); });
    auto *state = scene.make<ColumnsState>();
    presentation(scene, *state);
    const QString path = QDir(scene.folder()).filePath(QStringLiteral("questions.txt"));
    // Two questions with a blank line between them, the first with four answers and the second
    // with three, so the import has more than one question and uneven answer counts.
    writeWholeFile(path,
        QStringLiteral("Which fruit do you like best?\r\nApples\r\nPears\r\nPlums\r\nCherries\r\n\r\n"
                       "How was the journey here today?\r\nEasy\r\nSlow\r\nLong but pleasant\r\n"));
    // The answer is in place before the form is made and loaded, so the file question finds it
    // whenever it is asked.
    prompt->answerOpenFile(path);
    import::frmImport::Links links;
    links.releaseAndEnd = [] {};
    links.centreForm = [](QWidget *) {};
    auto *form = scene.make<import::frmImport>(*state, links);
    form->Form_Load();
    form->show();
    QCoreApplication::processEvents();
    return form;
});
