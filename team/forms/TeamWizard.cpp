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

enum Main { SaveAndGo = 0, Cancel = 1, Next = 2, Previous = 3, StartAgain = 4 };
enum TeamButton { AddTeam = 0, RemoveTeam = 1, AddMembers = 2, RemoveMembers = 3, Rename = 4, Clear = 5 };

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString membersText(int n)
{
    return QStringLiteral("%1 members in this team").arg(n);
}
}  // namespace

TeamWizard::TeamWizard(Team &team, ppt::Application app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_teamProgram(team)
    , m_app(std::move(app))
    , m_master(new QTabWidget(this))
{
    TeamQuizSettings &s = m_teamProgram.state().Settings;
    setObjectName(QStringLiteral("TeamWizard"));
    setWindowTitle(QStringLiteral("Team Wizard"));
    m_master->setObjectName(QStringLiteral("SSTab_Master"));
    const QFont labelFont(QStringLiteral("MS Sans Serif"), 10);

    // "Add Questions"
    auto *questions = new QWidget(m_master);
    m_votes = std::make_unique<setupforms::WizardVotes>(questions, [this] { CheckFinished(); });
    m_master->addTab(questions, QStringLiteral("Add Questions"));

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
    resultsNote->setMinimumWidth(resultsNote->fontMetrics().averageCharWidth() * 30);
    teamsGrid->addLayout(fromColumn, 1, 2, 3, 1);
    for (int column = 0; column < 3; ++column)
        teamsGrid->setColumnStretch(column, 1);
    teamsGrid->addWidget(m_localNames, 3, 0);
    m_master->addTab(teams, QStringLiteral("Setup teams"));

    // "Options": its own two pages.
    auto *options = new QWidget(m_master);
    m_display = new QTabWidget(options);
    m_display->setObjectName(QStringLiteral("SSTab_display"));
    (new QVBoxLayout(options))->addWidget(m_display);
    m_master->addTab(options, QStringLiteral("Options"));

    auto *displayPage = new QWidget(m_display);
    auto *displayFrame = new QGroupBox(QStringLiteral("Display"), displayPage);
    auto *displayGrid = new QGridLayout(displayFrame);
    m_numTeams = setupforms::AddPlacesRow(displayFrame, displayGrid, QStringLiteral("txt_numkeypads"), QStringLiteral("5"),
        QStringLiteral("highest scoring teams"));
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
    m_optionResults[0]->setChecked(true);
    displayGrid->addWidget(m_frameScoresDisplay, 4, 0);
    displayGrid->addWidget(m_frameResults, 4, 1);

    auto *settingsFrame = new QGroupBox(QStringLiteral("Display Settings"), displayPage);
    m_slideTitle = new QLineEdit(settingsFrame);
    m_slideTitle->setObjectName(QStringLiteral("txt_slidetitle"));
    m_slideTitle->setFont(labelFont);
    auto *titleLabel = new QLabel(QStringLiteral("Set Slide Title"), settingsFrame);
    titleLabel->setObjectName(QStringLiteral("Label7"));
    titleLabel->setFont(labelFont);
    QFont big = font();
    big.setPointSize(12);
    m_resultSet[0] = new QLabel(QStringLiteral("Display not set"), settingsFrame);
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
    settingsLayout->addWidget(titleLabel, 0, 0);
    settingsLayout->addWidget(m_slideTitle, 1, 0);
    settingsLayout->addWidget(m_resultSet[0], 2, 0);
    settingsLayout->addWidget(m_resultSet[1], 2, 0);
    settingsLayout->addWidget(m_setDisplay, 3, 0);
    auto *displayPageLayout = new QHBoxLayout(displayPage);
    displayPageLayout->addWidget(displayFrame, 2);
    displayPageLayout->addWidget(settingsFrame, 1);
    m_display->addTab(displayPage, QStringLiteral("Display"));

    auto *slidePage = new QWidget(m_display);
    m_autoStart = setupforms::MakeAutoStartFrame(slidePage, s.Autostart);
    m_finish = setupforms::MakeFinishFrame(slidePage, s.OnFinish);
    auto *slideLayout = new QVBoxLayout(slidePage);
    slideLayout->addWidget(m_autoStart.frame);
    slideLayout->addWidget(m_finish.frame);
    m_display->addTab(slidePage, QStringLiteral("Slide Options"));

    const QStringList mainTexts{QStringLiteral("&Save and Go"), QStringLiteral("&Cancel"), QStringLiteral("&Next"),
        QStringLiteral("&Previous"), QStringLiteral("Start &Again")};
    for (int i = 0; i < 5; ++i) {
        m_main[i] = button(QStringLiteral("cmd_main_%1").arg(i), mainTexts.at(i), this);
        connect(m_main[i], &QPushButton::clicked, this, [this, i] { cmd_main_Click(i); });
    }
    m_main[Previous]->setEnabled(false);
    m_main[SaveAndGo]->setEnabled(false);
    m_main[SaveAndGo]->setMinimumHeight(32);
    auto *row = new QHBoxLayout;
    for (int i : {Previous, Next, StartAgain, Cancel})
        row->addWidget(m_main[i]);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_master, 1);
    outer->addLayout(row);
    outer->addWidget(m_main[SaveAndGo]);

    m_editor = std::make_unique<TeamEditor>(s, m_teamList, m_memberList, m_numInTeam, membersText);

    connect(m_master, &QTabWidget::currentChanged, this, &TeamWizard::masterTabChanged);
    connect(m_display, &QTabWidget::currentChanged, this, &TeamWizard::displayTabChanged);
    connect(m_setDisplay, &QPushButton::clicked, this, &TeamWizard::cmd_setdisplay_Click);
    connect(m_results, &QComboBox::activated, this, &TeamWizard::lst_results_Click);
    connect(m_teamList, &QListWidget::itemClicked, this, &TeamWizard::teamListBox_Click);
    connect(m_teamList, &QListWidget::itemDoubleClicked, this, [this] { cmd_Team_Click(Rename); });
    connect(m_memberList, &QListWidget::itemSelectionChanged, this, &TeamWizard::UpdateTeamButtons);
    connect(m_localNames, &QCheckBox::toggled, this, [this](bool on) {
        m_teamProgram.state().Settings.UseEditedTeamNames = on;
    });
    connect(m_scores.showScoresCheckBox, &QCheckBox::toggled, this, &TeamWizard::showScoresChanged);
    connect(m_numTeams, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString kept = quiz::CleanNumberBoxText(text, false);
        if (kept != text)
            m_numTeams->setText(kept);
    });
    m_numTeams->installEventFilter(this);
    setupforms::FitSetupWindow(this, QSize(kWidth, kHeight));
}

TeamWizard::~TeamWizard() = default;

// ---- load and the end -----------------------------------------------------------------------

bool TeamWizard::Form_Load()
{
    TeamState &state = m_teamProgram.state();
    CheckFinished();
    state.Settings.ScoresDisplay = 1;
    m_optionScores[1]->setChecked(true);
    m_scores.setShowScores(true);
    showScoresChanged(true);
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
    m_results->addItem(kNone);
    m_results->addItems(available.entries);
    m_votes->lst_AvailVotes->addItems(available.votes);
    const int assigned = state.Settings.AssignedTeamFile.isEmpty() ? -1 : m_results->findText(state.Settings.AssignedTeamFile);
    m_results->setCurrentIndex(assigned > 0 ? assigned : 0);
    lst_results_Click();
    m_master->setCurrentIndex(0);
    masterTabChanged(0);
    m_teamList->clear();
    for (int i = RemoveTeam; i <= Clear; ++i)
        m_team[i]->setEnabled(false);
    return true;
}

void TeamWizard::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    hide();
    // Told once the presentation is back: the controller may start the next wizard.
    m_teamProgram.setLastCommand(QStringLiteral("EndWizard"));
    m_app.release();
    m_teamProgram.EndQuizOnSlide();
}

void TeamWizard::closeEvent(QCloseEvent *event)
{
    // The close box is a way out too; it leaves the results slide where it is.
    if (!m_unloaded && !m_teamProgram.ending()) {
        event->ignore();
        Form_Unload();
        return;
    }
    QWidget::closeEvent(event);
}

// ---- readiness and pages --------------------------------------------------------------------

void TeamWizard::CheckFinished()
{
    setupforms::CheckFinished(m_main[SaveAndGo], DisplaySet, m_votes && m_votes->lst_VotesIn->count() > 0);
}

void TeamWizard::refreshDisplayLabels()
{
    m_resultSet[0]->setVisible(!DisplaySet);
    m_resultSet[1]->setVisible(DisplaySet);
    m_setDisplay->setText(DisplaySet ? QStringLiteral("Change Display Settings") : QStringLiteral("Set Display Settings"));
}

void TeamWizard::masterTabChanged(int index)
{
    CheckFinished();
    m_main[Previous]->setEnabled(index != 0);
    m_main[Next]->setEnabled(true);
    if (index != 2)
        return;
    const qsizetype teams = m_teamProgram.state().Settings.TeamCount();
    // Never more places than teams; with no team yet the box keeps its number.
    if (teams > 0 && quiz::BoxValue(m_numTeams->text()) > teams)
        m_numTeams->setText(QString::number(teams));
    if (m_display->currentIndex() != 0)
        m_display->setCurrentIndex(0);
    refreshDisplayLabels();
}

void TeamWizard::displayTabChanged(int index)
{
    CheckFinished();
    if (index == 0)
        refreshDisplayLabels();
    m_main[Next]->setEnabled(index != 1);
}

void TeamWizard::showScoresChanged(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_scores.chkUseWeightings, m_frameScoresDisplay, m_frameResults,
             m_optionScores[0], m_optionScores[1], m_optionResults[0], m_optionResults[1]})
        w->setEnabled(on);
}

// ---- the votes ------------------------------------------------------------------------------

void TeamWizard::addName()
{
    m_votes->addName();
}

void TeamWizard::removeName()
{
    m_votes->removeName();
}

void TeamWizard::cmd_Add_Click()
{
    m_votes->cmd_Add_Click();
}

void TeamWizard::cmd_remove_Click()
{
    m_votes->cmd_remove_Click();
}

void TeamWizard::cmd_addall_Click()
{
    m_votes->cmd_addall_Click();
}

void TeamWizard::cmd_removeall_Click()
{
    m_votes->cmd_removeall_Click();
}

// ---- the teams ------------------------------------------------------------------------------

bool TeamWizard::voteChosen() const
{
    return !m_teamProgram.state().Settings.AssignedTeamFile.isEmpty();
}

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
        lst_results_Click();
        return;
    }
    state.Settings.AssignedTeamFile = entry;
    for (int i : {AddTeam, RemoveTeam, AddMembers, RemoveMembers, Clear})
        m_team[i]->setEnabled(false);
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
    const bool replace = teams.isEmpty()
        || prompt().msgBox(QStringLiteral("Would you like to replace the current team list with the one from ") + entry
                   + QLatin1Char('?'),
               Msg::YesNo | Msg::Question,
               kWizardTitle)
            == MsgResult::Yes;
    teams = TeamsFromSlide(teams, body, replace, source.answerCount);
    m_team[Rename]->setEnabled(false);
    m_numTeams->setText(QString::number(source.answerCount));
}

void TeamWizard::DisplayTeams()
{
    const TeamList &teams = m_teamProgram.state().Settings.Teams;
    m_memberList->clear();
    m_editor->ListTeams();
    m_numInTeam->setText(voteChosen() || teams.isEmpty() ? QString() : membersText(teams.first().MemberCount));
}

void TeamWizard::teamListBox_Click()
{
    if (m_editor->selectedTeam() < 0)
        return;
    m_team[Rename]->setEnabled(true);
    if (voteChosen())
        return;
    m_editor->ShowMembers();
    for (int i = RemoveTeam; i <= Clear; ++i)
        m_team[i]->setEnabled(true);
    UpdateTeamButtons();
}

void TeamWizard::UpdateTeamButtons()
{
    // Teams that come from a vote's answers are only renamed.
    if (voteChosen())
        return;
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

void TeamWizard::cmd_Team_Click(int index)
{
    TeamQuizSettings &s = m_teamProgram.state().Settings;
    const int noted = qMax(0, m_editor->selectedTeam());
    const bool selected = m_editor->selectedTeam() >= 0;
    switch (index) {
    case AddTeam:
        m_editor->NewTeam();
        break;
    case RemoveTeam:
        m_editor->RemoveTeam();
        break;
    case AddMembers:
        m_editor->AddKeypadsToTeam();
        break;
    case RemoveMembers:
        m_editor->RemoveTeamMembers();
        break;
    case Rename:
        if (selected && m_editor->RenameTeam(QStringLiteral("Enter a new name for this team"), QStringLiteral("Team quiz setup")))
            m_localNames->setChecked(true);
        break;
    case Clear:
        if (selected && noted < s.Teams.size())
            SetTeamMembers(s.Teams[noted], {});
        break;
    default:
        break;
    }
    DisplayTeams();
    if (m_teamList->count() > 0) {
        m_teamList->setCurrentRow(qMin(noted, m_teamList->count() - 1));
        teamListBox_Click();
    }
    UpdateTeamButtons();
}

// ---- the number of teams shown --------------------------------------------------------------

void TeamWizard::txt_numkeypads_LostFocus()
{
    // With no team yet the box keeps its number.
    LeaveTeamsShownBox(m_numTeams, m_teamProgram.state().Settings, true);
}

bool TeamWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_numTeams && event->type() == QEvent::FocusOut)
        txt_numkeypads_LostFocus();
    return QWidget::eventFilter(watched, event);
}

// ---- the buttons ----------------------------------------------------------------------------

void TeamWizard::cmd_main_Click(int index)
{
    switch (index) {
    case SaveAndGo:
        saveAndGo();
        break;
    case Cancel:
        cancel();
        break;
    case Next:
        if (m_master->currentIndex() == 2 && m_display->currentIndex() == 0)
            m_display->setCurrentIndex(1);
        else if (m_master->currentIndex() < 2)
            m_master->setCurrentIndex(m_master->currentIndex() + 1);
        break;
    case Previous:
        if (m_master->currentIndex() == 2 && m_display->currentIndex() == 1)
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

void TeamWizard::startAgain()
{
    TeamQuizSettings &s = m_teamProgram.state().Settings;
    cmd_removeall_Click();
    s.Teams.clear();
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
    const qint16 wanted = quiz::BoxValue(m_numTeams->text());
    if (wanted != s.TeamsShown) {
        s.TeamsShown = wanted;
        ResetTeamLayoutArrays(s);
    }
    hide();
    setupforms::EndSlideShows(m_app);
    if (ResultsSlideIndex == 0) {
        const std::optional<ppt::Slide> added = setupforms::InsertResultsSlide(m_app);
        if (!added) {
            setupforms::ShowPptError(QStringLiteral("Set display"),
                m_app.lastError() ? m_app.lastError() : ppt::PptError{ppt::kErrRefused, QString()},
                kWizardTitle);
            Form_Unload();
            return;
        }
        // Kept as the object: a later delete finds this slide wherever it has moved.
        m_resultsSlide = *added;
        ResultsSlideIndex = added->SlideIndex();
    }
    setupforms::SetSlideTitle(m_resultsSlide, m_slideTitle->text());
    const bool opened = OpenTeamLayoutEditor(m_teamProgram, this, m_resultsSlide.SlideIndex(), [this] {
        show();
        raise();
        activateWindow();
    });
    if (!opened)
        return;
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
    for (QLineEdit *box : m_scores.txt_addtext) {
        if (const std::optional<EditProblem> problem = ScoreTextProblem(box->text())) {
            prompt().msgBox(problem->text, Msg::OkOnly | Msg::Exclamation, problem->title);
            m_master->setCurrentIndex(2);
            m_display->setCurrentIndex(0);
            box->setFocus();
            return;
        }
    }
    s.QuizVotes = m_votes->votesInQuiz();
    forms::setClipboardText(QString());
    setupforms::SetupSave save;
    save.caller = this;
    save.folder = state.PresentationFolder;
    save.extension = QStringLiteral(".tqz");
    save.title = kWizardTitle;
    save.beforeWrite = [this, &s] {
        s.ShowScores = m_scores.showScoresCheckBox->isChecked() ? 1 : 0;
        s.TextBeforeScore = m_scores.txt_addtext[0]->text();
        s.TextAfterScore = m_scores.txt_addtext[1]->text();
        return true;
    };
    save.write = [&s](const QString &path) -> std::optional<QString> {
        const TeamSetupSave saved = SaveTeamQuizSetup(path, s);
        return saved.ok ? std::nullopt : std::optional<QString>(saved.message);
    };
    save.afterWrite = [this] {
        if (ResultsSlideIndex != 0)
            setupforms::SetSlideTitle(m_resultsSlide, m_slideTitle->text());
    };
    const setupforms::SetupSaveResult result = setupforms::SaveSetupAndAttach(save);
    switch (result.outcome) {
    case setupforms::SetupSaved::Cancelled:
        show();
        return;
    case setupforms::SetupSaved::Failed:
        return;
    case setupforms::SetupSaved::Saved:
        state.SetupFileName = result.fileName;
        Form_Unload();
        return;
    }
}

void TeamWizard::cancel()
{
    hide();
    // The inserted slide is deleted as the object it is, never by a position that may have moved.
    if (ResultsSlideIndex != 0 && m_resultsSlide.isValid() && !m_resultsSlide.Delete())
        setupforms::ShowPptError(QStringLiteral("Cancel"), m_resultsSlide.lastError(), kWizardTitle);
    Form_Unload();
}

// ---- the mode -------------------------------------------------------------------------------

void OpenTeamWizard(Team &team)
{
    auto *wizard = new TeamWizard(team, ppt::Application::attach());
    if (!wizard->Form_Load())
        return;
    team.PositionFormOverPowerPoint(wizard, true);
    wizard->raise();
    wizard->activateWindow();
}

}  // namespace tallix::team
