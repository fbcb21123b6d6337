/*
 * Builds and runs the team set-up dialog, which works directly on the settings held in the
 * program's TeamState. OpenTeamSetup loads the set-up file and the votes of the presentation
 * folder, fills the form and assigns the teams again when the settings name a source for them.
 * After that a TeamEditor handles the team and member lists, while the form itself looks after the
 * votes, the team source and the display area. OK checks the numbers and texts, saves the set-up
 * and leaves. The TeamState has to outlive the form, since the form and its editor both refer to
 * it.
 */
#include "team/forms/TeamForm.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/Clipboard.h"
#include "formats/ZazudeFile.h"
#include "quiz/QuizVoteList.h"
#include "quiz/setupforms/SetupSteps.h"
#include "team/TeamEditing.h"
#include "team/TeamScoring.h"
#include "team/forms/Team.h"
#include "team/forms/TeamLayoutEditor.h"

#include <QCheckBox>
#include <QDir>
#include <QCloseEvent>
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
const QString kTitle = QString::fromLatin1(kTeamSetupTitle);
const QString kProgramTitle = QStringLiteral("team");
const QString kNoFile = QStringLiteral("No file assigned");
// 9945 by 5565 twips at 15 twips a pixel.
constexpr int kWidth = 663;
constexpr int kHeight = 371;

// The values are the indexes of m_command2 and of the captions in the constructor, so the three
// change together. AddTeam to RemoveMembers must also stay in one run and in the order of
// TeamEditor's buttons: Command2_Click passes on the index less AddTeam, and setTeamButtons loops
// over the run.
enum Button {
    SetDisplayArea = 0,
    Ok = 1,
    Cancel = 2,
    AddTeam = 3,
    RemoveTeam = 4,
    AddMembers = 5,
    RemoveMembers = 6,
    AddSelected = 7,
    AssignFromFile = 8,
    RemoveSelected = 9
};

QListWidget *listBox(const QString &name, QAbstractItemView::SelectionMode mode, const QString &tip, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(mode);
    list->setToolTip(tip);
    return list;
}

QString memberCountText(int n)
{
    return QStringLiteral("Number in team: %1").arg(n);
}
}  // namespace

// Builds and wires the widgets; Form_Load puts the loaded values in. The lists must exist before
// the editor that keeps pointers to them, and the signals of the lists and boxes are connected at
// the end, so that building them does not run the handlers.
TeamForm::TeamForm(Team &team, QWidget *parent)
    : setupforms::SetupDialog(team, QStringLiteral("TeamForm"), QStringLiteral("Team setup"), QStringLiteral("Team Quiz Name:"), parent)
    , m_team(team)
{
    TeamQuizSettings &s = m_team.state().Settings;

    const QStringList captions{QStringLiteral("&Set display area"), QStringLiteral("&OK"), QStringLiteral("C&ancel"),
        QStringLiteral("A&dd"), QStringLiteral("&Remove"), QStringLiteral("Add"), QStringLiteral("Remove"),
        QStringLiteral("Add selected"), QStringLiteral("Assign from &vote or file"), QStringLiteral("Remove selected")};
    for (int i = 0; i < 10; ++i) {
        m_command2[i] = new QPushButton(captions.at(i), this);
        m_command2[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        // An auto-default button of a dialog can be pressed by the Enter key while the user is
        // typing in a box.
        m_command2[i]->setAutoDefault(false);
        // The index is captured by value, since i is gone by the time a button is clicked.
        connect(m_command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    m_command2[AssignFromFile]->setToolTip(QStringLiteral("Add team members from a vote"));

    // "Team setup": the teams, their members, the votes and the assignment.
    auto *setup = new QWidget(m_tabs);
    m_teamList = listBox(QStringLiteral("teamListBox"), QAbstractItemView::SingleSelection,
        QStringLiteral("Double click to rename a team"), setup);
    m_memberList = listBox(QStringLiteral("teamMemberList"), QAbstractItemView::ExtendedSelection, QString(), setup);
    // Items sort as text, so an entry starting with 10 comes before one starting with 9. A row
    // here therefore says nothing about the member's place in the team.
    m_memberList->setSortingEnabled(true);
    m_label6 = new QLabel(setup);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setAlignment(Qt::AlignCenter);
    m_rename = new QPushButton(QStringLiteral("Rename"), setup);
    m_rename->setObjectName(QStringLiteral("cmd_Rename"));
    m_localNames = new QCheckBox(QStringLiteral("Use edited team names"), setup);
    m_localNames->setObjectName(QStringLiteral("chk_LocalNames"));
    // Stays hidden until AssignTeams succeeds. A rename can tick it before that, and its toggled
    // handler stores the choice all the same.
    m_localNames->setVisible(false);
    m_votesAvailable = listBox(QStringLiteral("votesAvailableList"), QAbstractItemView::ExtendedSelection,
        QStringLiteral("Double click to add a vote to the list"), setup);
    m_votesSelected = listBox(QStringLiteral("votesSelectedList"), QAbstractItemView::ExtendedSelection,
        QStringLiteral("Double click to remove a vote from the list"), setup);
    m_labelAssignVote = new QLabel(kNoFile, setup);
    m_labelAssignVote->setObjectName(QStringLiteral("labelAssignVote"));
    m_labelAssignVote->setFrameShape(QFrame::Box);
    m_labelAssignVote->setToolTip(QStringLiteral("Double click to reset"));
    m_clearAssigned = new QPushButton(QStringLiteral("Clear Assigned Vote"), setup);
    m_clearAssigned->setObjectName(QStringLiteral("cmdClearAssignedVote"));
    // There is nothing to clear until AssignTeams has succeeded, which enables the button.
    m_clearAssigned->setEnabled(false);
    m_saveTeams = new QPushButton(QStringLiteral("Save Team File"), setup);
    m_saveTeams->setObjectName(QStringLiteral("cmd_saveTeams"));
    for (QPushButton *b : {m_rename, m_clearAssigned, m_saveTeams})
        b->setAutoDefault(false);

    auto *teamButtons = new QHBoxLayout;
    teamButtons->addWidget(m_command2[AddTeam]);
    teamButtons->addWidget(m_command2[RemoveTeam]);
    teamButtons->addWidget(m_rename);
    auto *memberButtons = new QHBoxLayout;
    memberButtons->addWidget(m_command2[AddMembers]);
    memberButtons->addWidget(m_command2[RemoveMembers]);
    auto *setupGrid = new QGridLayout(setup);
    setupGrid->addWidget(new QLabel(QStringLiteral("Teams"), setup), 0, 0);
    setupGrid->addWidget(new QLabel(QStringLiteral("Team members"), setup), 0, 1);
    setupGrid->addWidget(new QLabel(QStringLiteral("Votes available"), setup), 0, 2);
    setupGrid->addWidget(new QLabel(QStringLiteral("Votes selected"), setup), 0, 3);
    // The four lists side by side, tops in line; the member count under its list.
    setupGrid->addWidget(m_teamList, 1, 0, 2, 1);
    setupGrid->addWidget(m_memberList, 1, 1);
    setupGrid->addWidget(m_label6, 2, 1);
    setupGrid->addWidget(m_votesAvailable, 1, 2, 2, 1);
    setupGrid->addWidget(m_votesSelected, 1, 3, 2, 1);
    setupGrid->addLayout(teamButtons, 3, 0);
    setupGrid->addLayout(memberButtons, 3, 1);
    setupGrid->addWidget(m_command2[AddSelected], 3, 2);
    setupGrid->addWidget(m_command2[RemoveSelected], 3, 3);
    setupGrid->addWidget(m_localNames, 4, 0);
    setupGrid->addWidget(m_command2[AssignFromFile], 4, 1);
    setupGrid->addWidget(m_labelAssignVote, 4, 2);
    setupGrid->addWidget(m_clearAssigned, 4, 3);
    setupGrid->addWidget(m_saveTeams, 5, 0);
    m_tabs->addTab(setup, QStringLiteral("Team setup"));

    // "Live display".
    auto *live = new QWidget(m_tabs);
    auto *display = new QGroupBox(QStringLiteral("Display options"), live);
    auto *displayGrid = new QGridLayout(display);
    m_numberTeams = setupforms::AddPlacesRow(display, displayGrid, QStringLiteral("numberTeamsTextBox"), QStringLiteral("99"),
        QStringLiteral("teams"));
    setupforms::ScoreCaptions scoreCaptions;
    scoreCaptions.showScores = QStringLiteral("Show team scores");
    scoreCaptions.textToAdd = {QStringLiteral("Text before score"), QStringLiteral("Text after score")};
    m_scores = setupforms::AddScoreControls(display, displayGrid, 1,
        {&s.ShowScores, &s.UseWeightings, {&s.TextBeforeScore, &s.TextAfterScore}}, scoreCaptions);
    const setupforms::OptionFrame scoresAs = setupforms::MakeOptionFrame(live, QStringLiteral("Display scores as..."),
        QStringLiteral("optionScoresDisplay"),
        {QStringLiteral("Average"), QStringLiteral("Percentage"), QStringLiteral("Total")}, s.ScoresDisplay, false);
    m_frameScoresDisplay = scoresAs.frame;
    m_frameScoresDisplay->setObjectName(QStringLiteral("frameScoresDisplay"));
    m_optionScores = scoresAs.options;
    const setupforms::OptionFrame resultsAs = setupforms::MakeOptionFrame(live, QStringLiteral("Display results as..."),
        QStringLiteral("optionResultsDisplay"), {QStringLiteral("Text"), QStringLiteral("Graph")}, s.ResultsDisplay, false);
    QGroupBox *resultsFrame = resultsAs.frame;
    m_optionResults = resultsAs.options;
    m_autoStart = setupforms::MakeAutoStartFrame(live, s.Autostart);
    m_finish = setupforms::MakeFinishFrame(live, s.OnFinish);
    m_finish.doOnFinishWarning->setVisible(false);
    auto *liveGrid = new QGridLayout(live);
    liveGrid->addWidget(display, 0, 0, 1, 2);
    liveGrid->addWidget(m_frameScoresDisplay, 1, 0);
    liveGrid->addWidget(resultsFrame, 1, 1);
    liveGrid->addWidget(m_autoStart.frame, 0, 2);
    liveGrid->addWidget(m_finish.frame, 1, 2);
    m_tabs->addTab(live, QStringLiteral("Live display"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command2[SetDisplayArea]);
    buttons->addStretch();
    buttons->addWidget(m_command2[Ok]);
    buttons->addWidget(m_command2[Cancel]);
    layOut(buttons, QSize(kWidth, kHeight));

    // The editor refers to the same settings object as the form and does not copy it, so what it
    // changes is what OK saves.
    m_editor = std::make_unique<TeamEditor>(s, m_teamList, m_memberList, m_label6, memberCountText);

    connect(m_scores.showScoresCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        m_frameScoresDisplay->setVisible(on);
    });
    connect(m_scores.chkUseWeightings, &QCheckBox::toggled, this, [this] { m_frameScoresDisplay->setVisible(true); });
    connect(m_localNames, &QCheckBox::toggled, this, [this](bool on) { m_team.state().Settings.UseEditedTeamNames = on; });
    connect(m_rename, &QPushButton::clicked, this, &TeamForm::cmd_Rename_Click);
    connect(m_saveTeams, &QPushButton::clicked, this, &TeamForm::cmd_saveTeams_Click);
    connect(m_clearAssigned, &QPushButton::clicked, this, &TeamForm::cmdClearAssignedVote_Click);
    connect(m_teamList, &QListWidget::itemClicked, this, &TeamForm::teamListBox_Click);
    connect(m_teamList, &QListWidget::itemDoubleClicked, this, &TeamForm::teamListBox_DblClick);
    connect(m_votesAvailable, &QListWidget::itemDoubleClicked, this, &TeamForm::votesAvailableList_DblClick);
    connect(m_votesSelected, &QListWidget::itemDoubleClicked, this, &TeamForm::votesSelectedList_DblClick);
    // setText raises textChanged again. The comparison ends that round once the text needs no more
    // cleaning, and it leaves the cursor alone while the user types plain numbers.
    connect(m_numberTeams, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString kept = quiz::CleanNumberBoxText(text, false);
        if (kept != text)
            m_numberTeams->setText(kept);
    });
    // A label has no double-click signal, and the number box has to be looked at when it loses the
    // focus, so both send their events through eventFilter.
    m_numberTeams->installEventFilter(this);
    m_labelAssignVote->installEventFilter(this);
}

TeamForm::~TeamForm() = default;

// ---- load -----------------------------------------------------------------------------------

void TeamForm::Form_Load()
{
    const TeamState &state = m_team.state();
    // This is a copy on purpose-built terms: filling the widgets raises signals, and a handler
    // such as that of m_localNames writes to the live settings. The copy keeps the loaded values
    // steady until the last widget is filled.
    const TeamQuizSettings s = state.Settings;
    showFileName(state.SetupFileName, QStringLiteral("tqz"));
    m_numberTeams->setText(QString::number(s.TeamsShown));
    m_scores.setShowScores(s.ShowScores != 0);
    m_frameScoresDisplay->setVisible(s.ShowScores != 0);
    m_scores.chkUseWeightings->setChecked(s.UseWeightings != 0);
    // A ScoresDisplay outside 0 to 2 has no option button, and then neither group of options is
    // touched here. For the results, 1 picks the graph and every other value the text.
    if (s.ScoresDisplay >= 0 && s.ScoresDisplay < 3) {
        m_optionScores[s.ScoresDisplay]->setChecked(true);
        m_optionResults[s.ResultsDisplay == 1 ? 1 : 0]->setChecked(true);
    }
    m_autoStart.CheckAutoStart->setChecked(s.Autostart);
    m_scores.txt_addtext[0]->setText(s.TextBeforeScore);
    m_scores.txt_addtext[1]->setText(s.TextAfterScore);
    // Every team has its row, so that a row is always its team.
    m_editor->ListTeams();
    m_votesSelected->clear();
    m_votesSelected->addItems(s.QuizVotes);
    m_label6->clear();
    // kNoFile is a caption only. In the settings an empty name stands for no file, and AssignTeams
    // tests for that.
    m_labelAssignVote->setText(s.AssignedTeamFile.isEmpty() ? kNoFile : s.AssignedTeamFile);
    m_finish.select(s.OnFinish == 1 ? 1 : 0);
    m_localNames->setChecked(s.UseEditedTeamNames);
}

void TeamForm::setAvailableVotes(const QStringList &votes)
{
    // Replaces the whole list, so a second call adds no duplicates. The votes already selected are
    // left as they are.
    m_votesAvailable->clear();
    m_votesAvailable->addItems(votes);
}

// ---- teams ----------------------------------------------------------------------------------

void TeamForm::teamListBox_Click()
{
    m_editor->ShowMembers();
}

void TeamForm::cmd_Rename_Click()
{
    // With no teams the press is ignored; with teams but no selection a message asks for one.
    // Ticking the box after a rename sets UseEditedTeamNames through its handler, and AssignTeams
    // later hands that flag to NameTeamsFromBody.
    if (m_teamList->count() == 0)
        return;
    if (m_editor->selectedTeam() < 0) {
        prompt().msgBox(QStringLiteral("Please select a team to rename"), Msg::OkOnly | Msg::Exclamation, kTitle);
        return;
    }
    if (m_editor->RenameTeam(QStringLiteral("Enter a new name for this team"), kTitle))
        m_localNames->setChecked(true);
}

// Does the same as the Rename button, except that a missing selection brings no message and the
// prompt gets an empty title.
void TeamForm::teamListBox_DblClick()
{
    if (m_editor->selectedTeam() < 0)
        return;
    if (m_editor->RenameTeam(QStringLiteral("Enter a name for this team"), QString()))
        m_localNames->setChecked(true);
}

// Locks or frees the member list and the buttons with indexes 3 to 6. The team list and Rename are
// left out, so the teams of an assigned vote can still be picked and renamed.
void TeamForm::setTeamButtons(bool enabled)
{
    m_memberList->setEnabled(enabled);
    for (int i = AddTeam; i <= RemoveMembers; ++i)
        m_command2[i]->setEnabled(enabled);
}

// Takes the teams from the file named in AssignedTeamFile, which the caller has to set first.
// False comes from an empty name or a refused vote, both found before the teams are touched, so a
// caller can put the old name back and has nothing else to undo. Team names missing from the
// slide's body bring a message but still count as success.
bool TeamForm::AssignTeams()
{
    TeamState &state = m_team.state();
    TeamQuizSettings &s = state.Settings;
    const QString file = s.AssignedTeamFile;
    if (file.isEmpty())
        return false;
    const bool vote = !IsTeamFileName(file);
    // Stays empty for a team file and for a vote that was not found, which keeps an unknown count
    // apart from a count of zero.
    std::optional<int> voteTeams;
    if (vote) {
        const VoteSource source = ReadVoteSource(state.PresentationFolder, file);
        if (source.refusal) {
            prompt().msgBox(*source.refusal, Msg::OkOnly | Msg::Exclamation, kProgramTitle);
            return false;
        }
        if (source.found)
            voteTeams = source.answerCount;
    }
    team::AssignTeams(state.PresentationFolder, s, voteTeams);
    m_labelAssignVote->setText(file);
    if (vote) {
        // Naming follows the assignment because the names go into the teams just made. Without a
        // running PowerPoint or a matching slide there is no body, and an empty text is passed
        // instead.
        const std::optional<QString> body = VoteSlideBody(file);
        if (!NameTeamsFromBody(s.Teams, body.value_or(QString()), s.UseEditedTeamNames))
            prompt().msgBox(QStringLiteral("Team names not in body text, default names will be used"),
                Msg::OkOnly | Msg::Information,
                QStringLiteral("tallix"));
    }
    // The members and the count on show belong to the team selected before the assignment.
    // ListTeams refills the team list alone, so they are cleared here.
    m_teamList->clear();
    m_memberList->clear();
    m_label6->clear();
    // Teams that come from a vote cannot be added, removed or given other members in this dialog;
    // teams from a team file can.
    setTeamButtons(!vote);
    m_clearAssigned->setEnabled(true);
    m_localNames->setVisible(true);
    m_editor->ListTeams();
    return true;
}

void TeamForm::chooseTeamSourceFile()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Select vote or team file to assign teams from (DO NOT change directory)");
    options.folder = m_team.state().PresentationFolder;
    options.filter = QStringLiteral("vote or team files (*.tlx, *.tqt)|*.tlx;*.tqt");
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (!chosen)
        return;
    // Only the name is kept: the file is looked for in the presentation folder.
    const QString name = fileNameOf(QString(*chosen).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Backslashes were turned round first so that the path splits at forward slashes:
    // C:/Shows/a.tlx gives a.tlx. A name that is not bare ends the choice without a message.
    if (!isBareFileName(name))
        return;
    // A file teams cannot come from leaves the assignment as it was.
    QString &assigned = m_team.state().Settings.AssignedTeamFile;
    // AssignTeams reads its source from the settings, so the new name has to be stored before the
    // call. The old one is kept to be put back if the call returns false.
    const QString before = assigned;
    assigned = name;
    if (!AssignTeams())
        assigned = before;
}

void TeamForm::cmdClearAssignedVote_Click()
{
    // The teams stay, and so do their rows: a row is always its team.
    m_editor->ListTeams();
    // Refilling the team list dropped its selection, so the members and the count no longer belong
    // to a selected team.
    m_memberList->clear();
    m_teamList->setEnabled(true);
    m_label6->clear();
    setTeamButtons(true);
    m_clearAssigned->setEnabled(false);
    m_labelAssignVote->setText(kNoFile);
    m_team.state().Settings.AssignedTeamFile.clear();
}

void TeamForm::cmd_saveTeams_Click()
{
    const TeamState &state = m_team.state();
    // The label may hold a team file, a vote or the kNoFile caption. A team file is suggested
    // again under its own name; the other two lead to "my teams.tqt".
    const QString assigned = m_labelAssignVote->text();
    FileDialogOptions options;
    options.title = QStringLiteral("Save team configuration file");
    options.folder = state.PresentationFolder;
    options.fileName = joinPath(state.PresentationFolder, IsTeamFileName(assigned) ? assigned : QStringLiteral("my teams.tqt"));
    options.filter = QStringLiteral("Team Config File (*.tqt)|*.tqt");
    options.defaultExt = QStringLiteral("tqt");
    const std::optional<QString> chosen = prompt().saveFileName(options);
    if (!chosen || chosen->isEmpty())
        return;
    const QString chosenPath = QString(*chosen).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString name = fileNameOf(chosenPath);
    // Team files are found by their names in the presentation folder only.
    const QString folder = chosenPath.left(chosenPath.size() - name.size());
    // The folder is what stands before the name: C:/Show/my teams.tqt has 20 characters, and
    // without the 12 of the name C:/Show/ is left. Canonical paths are compared so that two
    // spellings of one folder match. A bare name has no folder and is taken as meant for the
    // presentation folder.
    if (!folder.isEmpty() && QDir(folder).canonicalPath() != QDir(state.PresentationFolder).canonicalPath()) {
        prompt().msgBox(QStringLiteral("Team files are kept in the presentation folder ") + state.PresentationFolder,
            Msg::OkOnly | Msg::Information,
            kTitle);
        return;
    }
    if (const std::optional<formats::FileMessage> refused = formats::CheckFileNameChars(name)) {
        prompt().msgBox(refused->text, refused->style, refused->title);
        return;
    }
    // The extension has to be in place before the path is built, or the question about replacing
    // would look for another file than the one written.
    if (!IsTeamFileName(name))
        name += QLatin1String(kTeamFileExtension);
    // A file whose name differs only in case counts as the same file, so the presenter is asked
    // about replacing it.
    const QString path = findFileNoCase(state.PresentationFolder, name);
    if (fileExists(path)
        && prompt().msgBox(QStringLiteral("Replace the existing file ") + path, Msg::YesNo | Msg::Question,
               QStringLiteral("Confirm file replace"))
            != MsgResult::Yes)
        return;
    // An empty list is written as one empty team (","), which reads back as none.
    const TeamList &teams = state.Settings.Teams;
    const TeamFileSave saved = SaveTeamFile(path, teams.isEmpty() ? TeamList(1) : teams);
    if (!saved.ok) {
        prompt().msgBox(saved.message, Msg::OkOnly | Msg::Exclamation, kTitle);
        return;
    }
    // The label takes the name from the path, in the spelling findFileNoCase gave, and the next
    // save suggests it again.
    m_labelAssignVote->setText(fileNameOf(path));
}

// ---- votes ----------------------------------------------------------------------------------

void TeamForm::SetQuizVotesFromList()
{
    // Rebuilds the stored votes from the rows, keeping their order and any duplicates. It has to
    // be called after every change to the selected list, as the settings do not follow the widget
    // by themselves.
    QStringList votes;
    for (int i = 0; i < m_votesSelected->count(); ++i)
        votes << m_votesSelected->item(i)->text();
    m_team.state().Settings.QuizVotes = votes;
}

void TeamForm::votesAvailableList_DblClick()
{
    // The current item can be unselected, for example after a click with Ctrl held, hence the
    // second test. The vote is copied and stays available, so it can be added more than once.
    if (QListWidgetItem *item = m_votesAvailable->currentItem(); item && item->isSelected()) {
        m_votesSelected->addItem(item->text());
        SetQuizVotesFromList();
    }
}

void TeamForm::votesSelectedList_DblClick()
{
    if (QListWidgetItem *item = m_votesSelected->currentItem(); item && item->isSelected()) {
        // takeItem gives up the list's ownership, so the item must be deleted here. The stored
        // votes are rebuilt only after the row is gone.
        delete m_votesSelected->takeItem(m_votesSelected->row(item));
        SetQuizVotesFromList();
    }
}

// ---- the number of teams shown --------------------------------------------------------------

void TeamForm::numberTeamsTextBox_LostFocus()
{
    // The false means that the box is lowered to 0 when there are no teams, while TeamsShown keeps
    // its last number.
    LeaveTeamsShownBox(m_numberTeams, m_team.state().Settings, false);
}

bool TeamForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_numberTeams && event->type() == QEvent::FocusOut)
        numberTeamsTextBox_LostFocus();
    else if (watched == m_labelAssignVote && event->type() == QEvent::MouseButtonDblClick) {
        // Back to no file assigned, lists and team buttons with it.
        cmdClearAssignedVote_Click();
    }
    // The event is passed on in both cases, so the box still does its own work on losing the
    // focus.
    return QWidget::eventFilter(watched, event);
}

// ---- the buttons ----------------------------------------------------------------------------

void TeamForm::Command2_Click(int index)
{
    switch (index) {
    case SetDisplayArea:
        setDisplayArea();
        break;
    case Ok:
        ok();
        break;
    case Cancel:
        cancel();
        break;
    case AddTeam:
    case RemoveTeam:
    case AddMembers:
    case RemoveMembers:
        // The subtraction turns a form button into an editor button: AddMembers is 5, less
        // AddTeam, 3, gives 2, which is TeamEditor's AddMembersButton.
        m_editor->press(index - AddTeam);
        break;
    case AddSelected:
        // Selected votes are copied in list order. They stay in the available list, and a vote
        // already chosen is added again.
        for (int i = 0; i < m_votesAvailable->count(); ++i)
            if (m_votesAvailable->item(i)->isSelected())
                m_votesSelected->addItem(m_votesAvailable->item(i)->text());
        SetQuizVotesFromList();
        break;
    case AssignFromFile:
        chooseTeamSourceFile();
        break;
    case RemoveSelected:
        // Runs from the end because taking a row moves the later ones up. Going forward with rows
        // 1 and 2 selected, taking row 1 would make row 2 the new row 1, and the loop would step
        // over it.
        for (int i = m_votesSelected->count() - 1; i >= 0; --i)
            if (m_votesSelected->item(i)->isSelected())
                delete m_votesSelected->takeItem(i);
        SetQuizVotesFromList();
        break;
    default:
        break;
    }
}

void TeamForm::setDisplayArea()
{
    TeamQuizSettings &s = m_team.state().Settings;
    // The number goes into the settings before the layout editor opens on them. The layout arrays
    // are reset only when it differs from the stored one, so reopening the editor with the same
    // number keeps the layout.
    const qint16 value = quiz::BoxValue(m_numberTeams->text());
    if (value != s.TeamsShown) {
        s.TeamsShown = value;
        ResetTeamLayoutArrays(s);
    }
    // The callback brings this form back to the front; it captures the form itself, which must
    // still exist when the callback runs.
    OpenTeamLayoutEditor(m_team, this, setupforms::SelectedSlideIndex(), [this] {
        show();
        raise();
        activateWindow();
    });
}

bool TeamForm::scoreTextsFit()
{
    // Stops at the first text that has a problem, so the presenter sees one message at a time.
    // ok() calls this before the save takes the texts into the settings.
    for (QLineEdit *box : m_scores.txt_addtext) {
        if (const std::optional<EditProblem> problem = ScoreTextProblem(box->text())) {
            prompt().msgBox(problem->text, Msg::OkOnly | Msg::Exclamation, problem->title);
            // Tab 1 is "Live display", where the score texts are. It has to be in front before the
            // box can usefully take the focus.
            m_tabs->setCurrentIndex(1);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void TeamForm::ok()
{
    TeamState &state = m_team.state();
    TeamQuizSettings &s = state.Settings;
    // The box loses its focus to the button first.
    if (m_numberTeams->hasFocus())
        numberTeamsTextBox_LostFocus();
    const int v = quiz::BoxValue(m_numberTeams->text());
    const quiz::DisplayArea &a = s.Area;
    // An area of four zeros counts as not set. The number must also fit the layout: with 5 text
    // positions, a 6 in the box is sent back to the display area first, before the range check
    // below is reached.
    if ((a.Left == 0 && a.Top == 0 && a.Width == 0 && a.Height == 0) || v > s.TextPositions.size()) {
        prompt().msgBox(QStringLiteral("Please set the display area before saving"), Msg::OkOnly | Msg::Information, kProgramTitle);
        return;
    }
    if (v < 1 || v > 99) {
        prompt().msgBox(QStringLiteral("Between 1 and 99 teams may be displayed."), Msg::OkOnly | Msg::Exclamation, kTitle);
        // Puts a valid number back, so the next press of OK does not fail on the same value.
        m_numberTeams->setText(QStringLiteral("5"));
        m_numberTeams->setFocus();
        return;
    }
    if (!scoreTextsFit())
        return;
    // Removing a team does not change the box, so it can ask for too many: with 5 in the box and
    // five teams, removing one leaves 5 against 4 and the question appears. Any answer but OK
    // returns to the form with nothing saved.
    if (v > s.TeamCount()
        && prompt().msgBox(QStringLiteral("You are attempting to display more teams than you have created.\r\n"
                                          "Click 'Ok' to save, else click 'cancel'."),
               Msg::OkCancel | Msg::Information,
               kTitle)
            != MsgResult::Ok)
        return;
    // The grabbed background and the clipboard are let go before the save.
    setupforms::SetupSave save = MakeTeamSetupSave(this, state.PresentationFolder, s, m_scores, kTitle, [] {
        forms::setClipboardText(QString());
    });
    // A set-up that already has a name is offered under it, and a new one as team.tqz.
    save.ownName = m_lblQuizName->text();
    save.proposed = save.ownName.isEmpty() ? QStringLiteral("team.tqz") : save.ownName;
    const setupforms::SetupSaveResult result = setupforms::SaveSetupAndAttach(save);
    // After a cancelled or failed save the form stays open and SetupFileName keeps its old value.
    // Only a finished save goes on to store the new name and leave.
    if (result.outcome == setupforms::SetupSaved::Cancelled) {
        show();
        return;
    }
    if (result.outcome == setupforms::SetupSaved::Failed)
        return;
    state.SetupFileName = result.fileName;
    leave();
}

// ---- the mode -------------------------------------------------------------------------------

void OpenTeamSetup(Team &team)
{
    // Loads everything before the form is made, so each failure can simply end the quiz on the
    // slide and return. The file name is trimmed first, and a name that is not bare is reported as
    // not found.
    TeamState &state = team.state();
    const QString name = state.SetupFileName.trimmed();
    // The set-up file is a file of the presentation folder, named bare.
    if (!isBareFileName(name)) {
        prompt().msgBox(QStringLiteral("Could not find: ") + joinPath(state.PresentationFolder, name),
            Msg::OkOnly, kProgramTitle);
        team.EndQuizOnSlide();
        return;
    }
    const TeamSetupLoad load = LoadTeamQuizSetup(findFileNoCase(state.PresentationFolder, name), state.Settings);
    // A problem and a refusal are separate: a problem alone is shown and the dialog still opens
    // with what was loaded, while a refusal ends here.
    if (load.problem)
        prompt().msgBox(*load.problem, Msg::OkOnly | Msg::Exclamation, kProgramTitle);
    if (load.refused) {
        team.EndQuizOnSlide();
        return;
    }
    const AvailableVotes available = LoadAvailableVotes(state.PresentationFolder);
    if (available.problem) {
        prompt().msgBox(*available.problem, Msg::OkOnly, kProgramTitle);
        team.EndQuizOnSlide();
        return;
    }
    // Votes that were refused are only reported; the dialog opens with the others.
    if (!available.refusedNote.isEmpty())
        prompt().msgBox(available.refusedNote, Msg::OkOnly | Msg::Information, kProgramTitle);
    auto *form = new TeamForm(team);
    // The form has no parent to delete it, so it has to delete itself on closing.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Form_Load comes before the assignment because it fills the same team list, label and count.
    // AssignTeams then redraws them from its source and sets the buttons to match. Its result is
    // not needed here: if the source is refused, the form opens with the teams of the set-up file.
    form->Form_Load();
    form->setAvailableVotes(available.votes);
    // An assigned file gives the teams, as the dialog's own assignment does.
    if (!state.Settings.AssignedTeamFile.isEmpty())
        form->AssignTeams();
    team.PositionFormOverPowerPoint(form, true);
    form->raise();
    form->activateWindow();
}

}  // namespace tallix::team
