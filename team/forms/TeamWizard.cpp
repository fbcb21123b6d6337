/*
 * Builds the teams and display pages of the wizard and keeps them in step with the one
 * TeamQuizSettings held by Team. Teams come by one of two routes, told apart by AssignedTeamFile:
 * typed in by hand, or taken from a chosen vote or file, after which they can only be renamed.
 * lst_results_Click switches between the routes, and the team buttons change the settings first
 * and then redraw the lists from them. Form_Load has to run after the constructor, as it fills the
 * choosers the handlers read. cmd_setdisplay_Click lays out the board, and saveAndGo checks the
 * texts and writes the set-up.
 */
#include "team/forms/TeamWizard.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/Clipboard.h"
#include "quiz/QuizVoteList.h"
#include "quiz/setupforms/SetupSteps.h"
#include "team/TeamEditing.h"
#include "team/TeamScoring.h"
#include "team/forms/Team.h"
#include "team/forms/TeamLayoutEditor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallix::team {

namespace {
const QString kWizardTitle = QStringLiteral("tallixwizard");
const QString kProgramTitle = QStringLiteral("team");
const QString kNone = QStringLiteral("None");
// 9525 by 4830 twips at 15 twips a pixel.
constexpr int kWidth = 635;
constexpr int kHeight = 322;

// The values are positions in m_team and in the constructor's caption list, and cmd_Team_Click
// passes them on to the editor. Loops from RemoveTeam to Clear mean every button but AddTeam, so
// AddTeam must stay first and Clear last.
enum TeamButton { AddTeam = 0, RemoveTeam = 1, AddMembers = 2, RemoveMembers = 3, Rename = 4, Clear = 5 };

// Used by both DisplayTeams and the TeamEditor, so the count reads the same from either: 4 gives
// "4 members in this team".
QString membersText(int n)
{
    return QStringLiteral("%1 members in this team").arg(n);
}
}  // namespace

TeamWizard::TeamWizard(Team &team, ppt::Application app, QWidget *parent)
    : setupforms::SetupWizard(team, std::move(app),
          {QStringLiteral("TeamWizard"), QStringLiteral("Team Wizard"), QStringLiteral("Display not set"), true, true,
              kWizardTitle, false},
          parent)
    , m_teamProgram(team)
{
    TeamQuizSettings &s = m_teamProgram.state().Settings;

    // "Setup teams"
    auto *teams = new QWidget(m_master);
    m_teamList = new QListWidget(teams);
    m_teamList->setObjectName(QStringLiteral("teamListBox"));
    m_teamList->setToolTip(QStringLiteral("Double click to rename a team"));
    m_memberList = new QListWidget(teams);
    m_memberList->setObjectName(QStringLiteral("teamMemberList"));
    m_memberList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_memberList->setSortingEnabled(true);
    m_memberList->setStyleSheet(QStringLiteral("background: white;"));
    m_numInTeam = new QLabel(teams);
    m_numInTeam->setObjectName(QStringLiteral("lbl_NumInTeam"));
    m_numInTeam->setAlignment(Qt::AlignCenter);
    const QStringList teamTexts{QStringLiteral("A&dd"), QStringLiteral("&Remove"), QStringLiteral("Add"),
        QStringLiteral("Remove"), QStringLiteral("Rename"), QStringLiteral("Clear")};
    for (int i = 0; i < 6; ++i) {
        m_team[i] = button(QStringLiteral("cmd_Team_%1").arg(i), teamTexts.at(i), teams);
        m_team[i]->setEnabled(i == AddTeam || i == AddMembers);
        connect(m_team[i], &QPushButton::clicked, this, [this, i] { cmd_Team_Click(i); });
    }
    m_results = new QComboBox(teams);
    m_results->setObjectName(QStringLiteral("lst_results"));
    auto *resultsNote = new QLabel(
        QStringLiteral("To set teams from a team file or a vote in your presentation, select a file from the list above."), teams);
    resultsNote->setObjectName(QStringLiteral("Label6"));
    resultsNote->setAlignment(Qt::AlignCenter);
    resultsNote->setWordWrap(true);
    m_localNames = new QCheckBox(QStringLiteral("Use edited team names"), teams);
    m_localNames->setObjectName(QStringLiteral("chk_LocalNames"));
    auto *teamButtons = new QHBoxLayout;
    for (int i : {AddTeam, RemoveTeam, Rename})
        teamButtons->addWidget(m_team[i]);
    auto *memberButtons = new QHBoxLayout;
    for (int i : {AddMembers, RemoveMembers, Clear})
        memberButtons->addWidget(m_team[i]);
    auto *teamsGrid = new QGridLayout(teams);
    teamsGrid->addWidget(new QLabel(QStringLiteral("Teams"), teams), 0, 0);
    teamsGrid->addWidget(new QLabel(QStringLiteral("Team members"), teams), 0, 1);
    teamsGrid->addWidget(m_teamList, 1, 0);
    teamsGrid->addWidget(m_memberList, 1, 1);
    teamsGrid->addLayout(teamButtons, 2, 0);
    teamsGrid->addLayout(memberButtons, 2, 1);
    teamsGrid->addWidget(m_numInTeam, 3, 1);
    // The vote or file chooser over its explanation, in a column as wide as the lists'.
    auto *fromColumn = new QVBoxLayout;
    fromColumn->addWidget(m_results);
    fromColumn->addWidget(resultsNote);
    fromColumn->addStretch();
    // A word-wrapped label can shrink to a very narrow column, so it is held to about 30 average
    // characters.
    resultsNote->setMinimumWidth(resultsNote->fontMetrics().averageCharWidth() * 30);
    // Starts at row 1 in column 2 and spans three rows, beside the lists, their buttons and the
    // line below.
    teamsGrid->addLayout(fromColumn, 1, 2, 3, 1);
    for (int column = 0; column < 3; ++column)
        teamsGrid->setColumnStretch(column, 1);
    teamsGrid->addWidget(m_localNames, 3, 0);
    m_master->addTab(teams, QStringLiteral("Setup teams"));

    auto *displayPage = new QWidget;
    auto *displayFrame = new QGroupBox(QStringLiteral("Display"), displayPage);
    auto *displayGrid = new QGridLayout(displayFrame);
    setPlacesBox(setupforms::AddPlacesRow(displayFrame, displayGrid, QStringLiteral("txt_numkeypads"), QStringLiteral("5"),
        QStringLiteral("highest scoring teams")));
    setupforms::ScoreCaptions captions;
    captions.textToAdd = {QStringLiteral("Text before score"), QStringLiteral("Text after score")};
    m_scores = setupforms::AddScoreControls(displayFrame, displayGrid, 1,
        {&s.ShowScores, &s.UseWeightings, {&s.TextBeforeScore, &s.TextAfterScore}}, captions);
    const setupforms::OptionFrame scoresAs = setupforms::MakeOptionFrame(displayFrame, QStringLiteral("Display scores as..."),
        QStringLiteral("optionScoresDisplay"), {QStringLiteral("Average"), QStringLiteral("Percentage")}, s.ScoresDisplay, true);
    m_frameScoresDisplay = scoresAs.frame;
    m_frameScoresDisplay->setObjectName(QStringLiteral("frameScoresDisplay"));
    m_optionScores = scoresAs.options;
    const setupforms::OptionFrame resultsAs = setupforms::MakeOptionFrame(displayFrame, QStringLiteral("Display results as..."),
        QStringLiteral("optionResultsDisplay"), {QStringLiteral("Text"), QStringLiteral("Graph")}, s.ResultsDisplay, true);
    m_frameResults = resultsAs.frame;
    m_frameResults->setObjectName(QStringLiteral("Frame4"));
    m_optionResults = resultsAs.options;
    // The page opens on Text whatever ResultsDisplay held.
    m_optionResults[0]->setChecked(true);
    displayGrid->addWidget(m_frameScoresDisplay, 4, 0);
    displayGrid->addWidget(m_frameResults, 4, 1);

    auto *displayPageLayout = new QHBoxLayout(displayPage);
    displayPageLayout->addWidget(displayFrame, 2);
    displayPageLayout->addWidget(displaySettings(), 1);
    finishPages(displayPage, QStringLiteral("Display"), s.OnFinish, s.Autostart, QSize(kWidth, kHeight));
    m_main[SaveAndGo]->setText(QStringLiteral("&Save and Go"));
    m_main[SaveAndGo]->setEnabled(false);

    // Built once the two lists and the count label exist, because it takes their pointers, and
    // before any handler below can call it.
    m_editor = std::make_unique<TeamEditor>(s, m_teamList, m_memberList, m_numInTeam, membersText);

    // QComboBox sends activated for a choice by the user, not for setCurrentIndex. Code that moves
    // the selection therefore calls lst_results_Click itself, as Form_Load and startAgain do.
    connect(m_results, &QComboBox::activated, this, &TeamWizard::lst_results_Click);
    connect(m_teamList, &QListWidget::itemClicked, this, &TeamWizard::teamListBox_Click);
    connect(m_teamList, &QListWidget::itemDoubleClicked, this, [this] { cmd_Team_Click(Rename); });
    connect(m_memberList, &QListWidget::itemSelectionChanged, this, &TeamWizard::UpdateTeamButtons);
    connect(m_localNames, &QCheckBox::toggled, this, [this](bool on) {
        m_teamProgram.state().Settings.UseEditedTeamNames = on;
    });
    connect(m_scores.showScoresCheckBox, &QCheckBox::toggled, this, &TeamWizard::showScoresChanged);
}

TeamWizard::~TeamWizard() = default;

// ---- load and the end -----------------------------------------------------------------------

bool TeamWizard::Form_Load()
{
    // Returns false when the votes cannot be loaded: the problem is told, m_unloaded is set and
    // the quiz is ended, with the choosers left unfilled.
    TeamState &state = m_teamProgram.state();
    CheckFinished();
    // The wizard starts on Percentage, which is option 1, so the setting and the radio button are
    // set together.
    state.Settings.ScoresDisplay = 1;
    m_optionScores[1]->setChecked(true);
    m_scores.setShowScores(true);
    // Called directly because toggled is sent only on a change, and the box may already be ticked.
    showScoresChanged(true);
    // Any OnFinish other than 0 selects option 1.
    m_finish.select(state.Settings.OnFinish == 0 ? 0 : 1);
    const AvailableVotes available = LoadAvailableVotes(state.PresentationFolder);
    if (available.problem) {
        prompt().msgBox(*available.problem, Msg::OkOnly, kProgramTitle);
        m_unloaded = true;
        m_teamProgram.EndQuizOnSlide();
        return false;
    }
    if (!available.refusedNote.isEmpty())
        prompt().msgBox(available.refusedNote, Msg::OkOnly | Msg::Information, kProgramTitle);
    // None goes in first, so row 0 stands for no file; the fallbacks to index 0 in this class rely
    // on that.
    m_results->addItem(kNone);
    m_results->addItems(available.entries);
    m_votes->lst_AvailVotes->addItems(available.votes);
    // Both an unset file and one no longer offered give -1 and fall back to None, and
    // lst_results_Click then clears the stored name. A file found as the third entry has index 3,
    // as None takes row 0.
    const int assigned = state.Settings.AssignedTeamFile.isEmpty() ? -1 : m_results->findText(state.Settings.AssignedTeamFile);
    m_results->setCurrentIndex(assigned > 0 ? assigned : 0);
    lst_results_Click();
    m_master->setCurrentIndex(0);
    masterTabChanged(0);
    // Empties the list on screen only; the teams stay in the settings and the next DisplayTeams
    // lists them again.
    m_teamList->clear();
    for (int i = RemoveTeam; i <= Clear; ++i)
        m_team[i]->setEnabled(false);
    return true;
}

// ---- readiness and pages --------------------------------------------------------------------

void TeamWizard::enteringOptions()
{
    // With 3 teams, a box showing 5 drops to 3, while one showing 2 is left alone.
    const qsizetype teams = m_teamProgram.state().Settings.TeamCount();
    // Never more places than teams; with no team yet the box keeps its number.
    if (teams > 0 && quiz::BoxValue(m_places->text()) > teams)
        m_places->setText(QString::number(teams));
}

// Turns the score options on and off with the show-scores box. The radio buttons are listed along
// with their frames because a child disabled in its own right stays off when its parent is
// enabled.
void TeamWizard::showScoresChanged(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_scores.chkUseWeightings, m_frameScoresDisplay, m_frameResults,
             m_optionScores[0], m_optionScores[1], m_optionResults[0], m_optionResults[1]})
        w->setEnabled(on);
}

// ---- the teams ------------------------------------------------------------------------------

bool TeamWizard::voteChosen() const
{
    // Reads the setting, not the combo box, so lst_results_Click has to update AssignedTeamFile
    // before anything that asks this.
    return !m_teamProgram.state().Settings.AssignedTeamFile.isEmpty();
}

// Switches between typed teams and teams from a file. None clears the file and frees the member
// list and buttons; a refused file falls back to None; an accepted one is stored, its teams are
// fetched and the lists redrawn.
void TeamWizard::lst_results_Click()
{
    TeamState &state = m_teamProgram.state();
    const QString entry = m_results->currentText();
    if (entry.isEmpty() || entry == kNone) {
        state.Settings.AssignedTeamFile.clear();
        m_memberList->setEnabled(true);
        for (QPushButton *b : m_team)
            b->setEnabled(true);
        DisplayTeams();
        return;
    }
    const VoteSource source = ReadVoteSource(state.PresentationFolder, entry);
    if (source.refusal) {
        prompt().msgBox(*source.refusal, Msg::OkOnly | Msg::Exclamation, kProgramTitle);
        m_results->setCurrentIndex(0);
        // Goes one level deep only: row 0 is None, which the branch at the top handles.
        lst_results_Click();
        return;
    }
    // Stored before DisplayTeams runs, which leaves the member count blank when a file is chosen.
    state.Settings.AssignedTeamFile = entry;
    // Rename is left out because teams from a file can still be renamed once one is clicked.
    for (int i : {AddTeam, RemoveTeam, AddMembers, RemoveMembers, Clear})
        m_team[i]->setEnabled(false);
    // An empty member list is a lone colon with a count of 0, and the two are set together. This
    // happens before GetTeamsFromSlide asks about replacing, so typed members go whichever answer
    // is given.
    for (QuizTeam &t : state.Settings.Teams) {
        t.Members = QStringLiteral(":");
        t.MemberCount = 0;
    }
    GetTeamsFromSlide();
    DisplayTeams();
}

void TeamWizard::GetTeamsFromSlide()
{
    TeamState &state = m_teamProgram.state();
    const QString entry = m_results->currentText();
    const VoteSource source = ReadVoteSource(state.PresentationFolder, entry);
    // A vote file that cannot be read leaves the teams as they are.
    if (!source.found)
        return;
    const std::optional<QString> body = VoteSlideBody(entry);
    TeamList &teams = state.Settings.Teams;
    // With no teams there is nothing to lose, so the question is skipped and replace is true.
    const bool replace = teams.isEmpty()
        || prompt().msgBox(QStringLiteral("Would you like to replace the current team list with the one from ") + entry
                   + QLatin1Char('?'),
               Msg::YesNo | Msg::Question,
               kWizardTitle)
            == MsgResult::Yes;
    teams = TeamsFromSlide(teams, body, replace, source.answerCount);
    // The list is about to be redrawn, so Rename waits for teamListBox_Click to turn it on again.
    m_team[Rename]->setEnabled(false);
    // One place for each answer: a vote with 4 answers puts 4 in the box. TeamsShown itself is not
    // touched here; cmd_setdisplay_Click reads the box later.
    m_places->setText(QString::number(source.answerCount));
}

void TeamWizard::DisplayTeams()
{
    const TeamList &teams = m_teamProgram.state().Settings.Teams;
    m_memberList->clear();
    m_editor->ListTeams();
    // Shows the first team's count until a team is selected, and nothing when the teams come from
    // a file or there are none.
    m_numInTeam->setText(voteChosen() || teams.isEmpty() ? QString() : membersText(teams.first().MemberCount));
}

void TeamWizard::teamListBox_Click()
{
    if (m_editor->selectedTeam() < 0)
        return;
    // Comes before the test for a chosen file, as Rename is the one button such teams keep.
    m_team[Rename]->setEnabled(true);
    if (voteChosen())
        return;
    m_editor->ShowMembers();
    for (int i = RemoveTeam; i <= Clear; ++i)
        m_team[i]->setEnabled(true);
    // The loop above turns the buttons on broadly; this call then takes back those that have
    // nothing to act on.
    UpdateTeamButtons();
}

void TeamWizard::UpdateTeamButtons()
{
    // Teams that come from a vote's answers are only renamed.
    if (voteChosen())
        return;
    // Starts with every button on and then turns off what does not apply. A selected team without
    // members loses Clear and RemoveMembers but keeps AddMembers; with no team selected only
    // AddTeam is left.
    for (QPushButton *b : m_team)
        b->setEnabled(true);
    if (m_teamList->count() == 0 || m_editor->selectedTeam() < 0) {
        m_memberList->clear();
        for (int i = RemoveTeam; i <= Clear; ++i)
            m_team[i]->setEnabled(false);
        return;
    }
    if (m_memberList->count() == 0)
        m_team[Clear]->setEnabled(false);
    if (m_memberList->selectedItems().isEmpty())
        m_team[RemoveMembers]->setEnabled(false);
}

// Handles all six team buttons, and a double click on a team as Rename. The editor gets the press
// first; Rename and Clear are done here when it does not take them. The lists are then redrawn and
// the selection put back.
void TeamWizard::cmd_Team_Click(int index)
{
    TeamQuizSettings &s = m_teamProgram.state().Settings;
    // No selection (-1) becomes row 0 so that a row can be chosen again after the redraw. That
    // hides the difference, so selected records whether a team was really chosen.
    const int noted = qMax(0, m_editor->selectedTeam());
    const bool selected = m_editor->selectedTeam() >= 0;
    if (m_editor->press(index)) {
    } else if (index == Rename) {
        if (selected && m_editor->RenameTeam(QStringLiteral("Enter a new name for this team"), QStringLiteral("Team quiz setup")))
            m_localNames->setChecked(true);
    } else if (index == Clear && selected && noted < s.Teams.size()) {
        SetTeamMembers(s.Teams[noted], {});
    }
    DisplayTeams();
    if (m_teamList->count() > 0) {
        // Removing the last of 4 teams leaves noted at 3 with 3 rows, so row 2 is selected.
        m_teamList->setCurrentRow(qMin(noted, m_teamList->count() - 1));
        // Setting the row in code sends no itemClicked, so the handler is called by hand to show
        // the members.
        teamListBox_Click();
    }
    // Needed for an empty list too, where the block above is skipped and the buttons must still go
    // off.
    UpdateTeamButtons();
}

// ---- the number of teams shown --------------------------------------------------------------

void TeamWizard::txt_numkeypads_LostFocus()
{
    // With no team yet the box keeps its number.
    LeaveTeamsShownBox(m_places, m_teamProgram.state().Settings, true);
}

bool TeamWizard::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and then passed on, so the box still does its own focus handling.
    if (watched == m_places && event->type() == QEvent::FocusOut)
        txt_numkeypads_LostFocus();
    return QWidget::eventFilter(watched, event);
}

// ---- the buttons ----------------------------------------------------------------------------

void TeamWizard::startAgain()
{
    TeamQuizSettings &s = m_teamProgram.state().Settings;
    cmd_removeall_Click();
    // Cleared before lst_results_Click, whose DisplayTeams would otherwise list the old teams
    // again.
    s.Teams.clear();
    // Set directly as well, because unticking a box that is already clear sends no toggled.
    s.UseEditedTeamNames = false;
    m_localNames->setChecked(false);
    m_results->setCurrentIndex(0);
    lst_results_Click();
    m_master->setCurrentIndex(0);
    DisplaySet = false;
    refreshDisplayLabels();
    CheckFinished();
}

void TeamWizard::cmd_setdisplay_Click()
{
    TeamQuizSettings &s = m_teamProgram.state().Settings;
    const qint16 wanted = quiz::BoxValue(m_places->text());
    // Only a changed number resets the layout arrays; with the same number the editor reopens on
    // the layout already made.
    if (wanted != s.TeamsShown) {
        s.TeamsShown = wanted;
        ResetTeamLayoutArrays(s);
    }
    if (!prepareResultsSlide())
        return;
    setupforms::SetSlideTitle(m_resultsSlide, m_slideTitle->text());
    const bool opened = OpenTeamLayoutEditor(m_teamProgram, this, m_resultsSlide.SlideIndex(), [this] {
        show();
        raise();
        activateWindow();
    });
    if (!opened)
        return;
    // Reached only when the editor came up; a failed start leaves DisplaySet as it was.
    DisplaySet = true;
    refreshDisplayLabels();
    CheckFinished();
}

void TeamWizard::saveAndGo()
{
    if (setupforms::TellNotReady(m_main[SaveAndGo]))
        return;
    TeamState &state = m_teamProgram.state();
    TeamQuizSettings &s = state.Settings;
    // Checked before anything is stored or written. The first text with a problem is told, its
    // page is opened and the box gets the focus.
    for (QLineEdit *box : m_scores.txt_addtext) {
        if (const std::optional<EditProblem> problem = ScoreTextProblem(box->text())) {
            prompt().msgBox(problem->text, Msg::OkOnly | Msg::Exclamation, problem->title);
            m_master->setCurrentIndex(2);
            m_display->setCurrentIndex(0);
            box->setFocus();
            return;
        }
    }
    // The votes are kept in the list until now, so they must be copied before the save is built
    // from the settings.
    s.QuizVotes = m_votes->votesInQuiz();
    forms::setClipboardText(QString());
    setupforms::SetupSave save = MakeTeamSetupSave(this, state.PresentationFolder, s, m_scores, kWizardTitle);
    // The title may have been edited since the display was set, so it goes to the slide again.
    // ResultsSlideIndex of 0 skips this.
    save.afterWrite = [this] {
        if (ResultsSlideIndex != 0)
            setupforms::SetSlideTitle(m_resultsSlide, m_slideTitle->text());
    };
    const setupforms::SetupSaveResult result = setupforms::SaveSetupAndAttach(save);
    // Any other outcome keeps the earlier file name, while saved below is told of every outcome.
    if (result.outcome == setupforms::SetupSaved::Saved)
        state.SetupFileName = result.fileName;
    saved(result.outcome);
}

// ---- the mode -------------------------------------------------------------------------------

void OpenTeamWizard(Team &team)
{
    TeamWizard::Open(new TeamWizard(team, ppt::Application::attach()), team);
}

}  // namespace tallix::team
