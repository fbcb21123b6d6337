// The windows of a matrix run as a presenter meets them: the voting screen with its counter and
// its labels, the quit options (narrow and widened), the series pop-up with its list, the voting
// item selection, the results table with long keypad names, and the item list as a list editor
// with its menus.

#include "common/Files.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/forms/chainpollPopup.h"
#include "rirare/voterun/forms/vcast.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "rirare/voterun/tests/FakeRuntimeHost.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "testing/PresenterEyes.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// A process of three items on two assessments with long texts, the first item voted.
RirareProcess *runProcess(Scene &scene)
{
    auto *process = scene.make<RirareProcess>(testing::twoAssessmentProcess(scene.folder() + QLatin1Char('/')));
    process->assessmentNames[0] = QStringLiteral("Likelihood of the event happening this year");
    process->items[0].text = QStringLiteral("Supplier & partner fails to deliver the replacement pump parts in time");
    for (RiskItem &item : process->items) {
        item.savedAverage[0] = 2.333333f;
        item.savedAverage[1] = 1.5f;
    }
    return process;
}

// The program's Preferences and categories windows, as the menus and buttons offer them.
void registerOpenedForms(Scene &scene)
{
    for (const Form name : {Form::Preferences, Form::Categories}) {
        formRegistry().add(name, [](QWidget *, const QVariantMap &) {});
        scene.atEnd([name] { formRegistry().remove(name); });
    }
}

// The run window of the process and the answers, as a run lays out its voting screen on the
// first item and assessment: the item list and its Cancel button put away.
xyVoteRuntime *votingScreenOf(Scene &scene, RirareProcess &process, VoteData &vote)
{
    auto *workshop = scene.make<Workshop>(Workshop{process, vote, {}});
    auto *host = scene.make<testing::FakeRuntimeHost>();
    host->install = scene.folder() + QLatin1Char('/');
    auto *window = scene.make<xyVoteRuntime>(*workshop, *scene.make<VoteRun>(), *host);
    window->List1()->hide();
    window->CommandCancel()->hide();
    LayoutVotingScreen(process, 0, 0, window->screen(), QSize(19200, 12000));
    return window;
}

TALLIX_EYES_WINDOW("rirare", "votes-cast", vcast, [](Scene &scene) -> QWidget * {
    auto *box = scene.make<vcast>();
    box->setCounter(QStringLiteral("1234"));
    return box;
});

TALLIX_EYES_WINDOW("rirare", "quit-options", xyVoteQuitOptions, [](Scene &scene) -> QWidget * {
    RirareProcess *process = runProcess(scene);
    auto *run = scene.make<VoteRun>();
    run->voteContext = 1;
    run->lastVotedAssessment = 1;
    process->run.currentAssessment = 2;
    auto *options = scene.make<xyVoteQuitOptions>(*process, *run);
    scene.addPage(QStringLiteral("go-to"), [options] { options->Option1(xyVoteQuitOptions::GoTo)->setChecked(true); });
    return options;
});

TALLIX_EYES_WINDOW("rirare", "series-popup", chainpollPopup, [](Scene &scene) -> QWidget * {
    const QString install = scene.folder() + QLatin1Char('/');
    writeWholeFile(install + QStringLiteral("chainpollList.txt"),
        QStringLiteral("\"Opening question\"\r\n\"risks.mtx\"\r\n\"Which of the proposals do you prefer most\"\r\n"));
    auto *popup = scene.make<chainpollPopup>(install);
    scene.addPage(QStringLiteral("jump"), [popup] { popup->Option1(chainpollPopup::JumpToVote)->setChecked(true); });
    return popup;
});

TALLIX_EYES_WINDOW("rirare", "voting-items", xyVoteListCheck, [](Scene &scene) -> QWidget * {
    RirareProcess *process = runProcess(scene);
    process->graphAssessment = 1;
    registerOpenedForms(scene);
    return scene.make<xyVoteListCheck>(*process);
});

TALLIX_EYES_WINDOW("rirare", "results-table", xyVoteRuntime, [](Scene &scene) -> QWidget * {
    RirareProcess *process = runProcess(scene);
    process->resultsTableAverage = true;
    process->resultsTableIndividual = true;
    process->resultsTableColourCells = true;
    process->screens[0].optionColours = {0x0000ff, 0x00ff00, 0xff0000};
    auto *vote = scene.make<VoteData>();
    vote->keypadCount = 4;
    vote->activeKeypads = {QString()};
    vote->keypadNames = {ParticipantName{QStringLiteral("1"), 1, 1},
        ParticipantName{QStringLiteral("Alexandra Featherstonehaugh"), 1, 1}, ParticipantName{QStringLiteral("Bo"), 2, 1}};
    vote->votesFileFolder = process->resultsFolder;
    writeWholeFile(process->resultsFolder + QStringLiteral("votes.rec"),
        QStringLiteral("\"%1risks.mtx1C1\",3,4,\"3;X;1;-;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n"
                       "\"%1risks.mtx1C2\",3,4,\"2;2;A;1;\",\"10:00:01\",\"18/12/2026\",\"\",\"\"\r\n")
            .arg(process->resultsFolder));
    vote->SizeKeypadArrays();
    xyVoteRuntime *window = votingScreenOf(scene, *process, *vote);
    window->ShowResultsTable();
    return window;
});

// The item list as the balance results' list editor, with Return in Cancel's place, its menu and
// the window's own.
TALLIX_EYES_WINDOW("rirare", "list-editor", xyVoteRuntime, [](Scene &scene) -> QWidget * {
    RirareProcess *process = runProcess(scene);
    auto *vote = scene.make<VoteData>();
    auto *workshop = scene.make<Workshop>(Workshop{*process, *vote, {}});
    auto *run = scene.make<VoteRun>();
    registerOpenedForms(scene);
    // Its menus with the program's entries: edit and insert, spell check and save.
    class ListEditorHost : public testing::FakeRuntimeHost
    {
    public:
        bool canEditListItems() const override { return true; }
        bool canSpellCheck() const override { return true; }
    };
    auto *host = scene.make<ListEditorHost>();
    host->install = scene.folder() + QLatin1Char('/');
    host->saves = true;
    auto *window = scene.make<xyVoteRuntime>(*workshop, *run, *host);
    window->showListEditor([] {});
    scene.addMenu(QStringLiteral("list menu"), window->listMenu());
    scene.addMenu(QStringLiteral("window menu"), window->windowMenu());
    return window;
});

// The voting screen of a vote with 0 for abstain, its text at the bottom right in the message
// colour, and after the vote the statistics there.
TALLIX_EYES_WINDOW("rirare", "voting-screen", xyVoteRuntime, [](Scene &scene) -> QWidget * {
    RirareProcess *process = runProcess(scene);
    process->useZeroForAbstain = true;
    process->statsBoxOn = 1;
    process->statsBoxPosition = QStringLiteral("BR");
    xyVoteRuntime *window = votingScreenOf(scene, *process, *scene.make<VoteData>());
    window->placeAverageLabel(QStringLiteral("    Vote '0' to abstain"));
    window->labelAverageScore()->show();
    scene.addPage(QStringLiteral("statistics"), [window] {
        window->placeAverageLabel(QStringLiteral("Average: 2.33\nStandard Deviation: 0.94\nDiversity: 62.50%\n"
                                                 "Participants: 12\nAbstains: 1"));
    });
    return window;
});

// The run window after a vote of a new process, as the show run leaves it: the voting screen
// where a new process puts it on this screen, the vote's column chart and the statistics at the
// corner a new process gives them.
TALLIX_EYES_WINDOW("rirare", "result-chart", xyVoteRuntime, [](Scene &scene) -> QWidget * {
    auto *process = scene.make<RirareProcess>(testing::twoAssessmentProcess(scene.folder() + QLatin1Char('/')));
    auto *vote = scene.make<VoteData>();
    vote->keypadCount = 3;
    vote->liveVotes = {2, 2, 2, -1};
    auto *workshop = scene.make<Workshop>(Workshop{*process, *vote, {}});
    auto *host = scene.make<testing::FakeRuntimeHost>();
    host->install = scene.folder() + QLatin1Char('/');
    auto *window = scene.make<xyVoteRuntime>(*workshop, *scene.make<VoteRun>(), *host);
    window->List1()->hide();
    window->CommandCancel()->hide();
    const QSize area(int(pixelsToTwips(window->width(), window)), int(pixelsToTwips(window->height(), window, true)));
    NewProcessContext fresh;
    fresh.size = {double(area.width()), double(area.height())};
    initScreenLayouts(*process, 1, fresh);
    process->screens[0].graphType = 2;
    process->optionCount = 3;
    LayoutVotingScreen(*process, 0, 0, window->screen(), area);
    OptionChartRequest r;
    r.window = window;
    r.img_chart = window->img_chart();
    r.assessmentIndex = 0;
    r.optionsCount = 3;
    DrawOptionChart(*workshop, r);
    window->placeAverageLabel(QStringLiteral("Average: 2.00\nStandard Deviation: 0.00\nDiversity: 0.00%\nParticipants: 3"));
    window->labelAverageScore()->show();
    return window;
});

}  // namespace
}  // namespace tallix::rirare
