/*
 * Edits the teams of a quiz set-up through two list widgets and a count line, changing the
 * settings and the widgets together. It all rests on one rule: a row of the team list is the index
 * of the same team in m_settings.Teams, so both are added to, renamed and cut at the same place.
 * Changes to the members go into the settings first and ShowMembers then redraws from there. The
 * free functions at the end serve the forms around the editor: they prepare the save, take over
 * the box for the places shown and read a vote slide's body text from PowerPoint.
 */
#include "team/forms/TeamEditor.h"

#include "common/Prompt.h"
#include "platform/ppt/PptApplication.h"
#include "quiz/QuizVoteList.h"
#include "team/TeamEditing.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tallix::team {

namespace {
const QString kTitle = QStringLiteral("Team quiz setup");
constexpr int kPlaceholderShape = 14;
constexpr int kBodyPlaceholder = 2;

void tell(const EditProblem &problem, Msg icon)
{
    prompt().msgBox(problem.text, Msg::OkOnly | icon, problem.title);
}
}  // namespace

TeamEditor::TeamEditor(TeamQuizSettings &settings, QListWidget *teamListBox, QListWidget *teamMemberList,
    QLabel *count, std::function<QString(int)> countText)
    : m_settings(settings)
    , m_teams(teamListBox)
    , m_members(teamMemberList)
    , m_count(count)
    , m_countText(std::move(countText))
{ }

// Asks the selection and not the current row, since Qt can keep a current row after clearSelection
// and would then name a team that is no longer picked.
int TeamEditor::selectedTeam() const
{
    const QList<QListWidgetItem *> selected = m_teams->selectedItems();
    return selected.isEmpty() ? -1 : m_teams->row(selected.first());
}

void TeamEditor::ListTeams()
{
    m_teams->clear();
    for (const QuizTeam &t : std::as_const(m_settings.Teams))
        m_teams->addItem(t.Name);
}

// Redraws from the settings, so it has to run after they change. Without a valid selection both
// the list and the count line end up empty. The count is taken from MemberCount, not from the rows
// listed.
void TeamEditor::ShowMembers()
{
    m_members->clear();
    const int team = selectedTeam();
    if (team < 0 || team >= m_settings.Teams.size()) {
        m_count->clear();
        return;
    }
    const QuizTeam &t = m_settings.Teams.at(team);
    m_members->addItems(MemberEntries(t));
    m_count->setText(m_countText(t.MemberCount));
}

void TeamEditor::NewTeam()
{
    const std::optional<QString> name
        = prompt().inputBox(QStringLiteral("Enter a name for this team"), kTitle, QStringLiteral("New Team"));
    if (!name || name->isEmpty())
        return;
    if (const std::optional<EditProblem> problem = TeamNameProblem(*name)) {
        tell(*problem, Msg::Exclamation);
        return;
    }
    QuizTeam team;
    team.Name = *name;
    team.Members = QStringLiteral(":");
    // Appending to both the settings and the list keeps row and index equal. Selecting a row in
    // code raises no click, so ShowMembers is called here to show the new team.
    m_settings.Teams.append(team);
    m_teams->addItem(*name);
    m_teams->setCurrentRow(m_teams->count() - 1);
    ShowMembers();
}

void TeamEditor::RemoveTeam()
{
    if (m_teams->count() == 0)
        return;
    const int team = selectedTeam();
    if (team < 0) {
        prompt().msgBox(QStringLiteral("Please select a team to remove"), Msg::OkOnly | Msg::Exclamation, kTitle);
        return;
    }
    if (team < m_settings.Teams.size())
        m_settings.Teams.removeAt(team);
    // takeItem hands the item over, so it is deleted here. Qt may move the selection to a
    // neighbour; clearing it makes a second press ask for a team again.
    delete m_teams->takeItem(team);
    m_teams->clearSelection();
    ShowMembers();
}

// False covers no selection, a cancelled prompt, an empty name and a refused one, with nothing
// changed. An accepted name gives true even when it equals the old one.
bool TeamEditor::RenameTeam(const QString &question, const QString &title)
{
    const int team = selectedTeam();
    if (team < 0 || team >= m_settings.Teams.size())
        return false;
    const std::optional<QString> name = prompt().inputBox(question, title, m_settings.Teams.at(team).Name);
    if (!name || name->isEmpty())
        return false;
    if (const std::optional<EditProblem> problem = TeamNameProblem(*name)) {
        tell(*problem, Msg::Exclamation);
        return false;
    }
    m_settings.Teams[team].Name = *name;
    m_teams->item(team)->setText(*name);
    return true;
}

void TeamEditor::AddKeypadsToTeam()
{
    const int team = selectedTeam();
    if (team < 0 || team >= m_settings.Teams.size()) {
        prompt().msgBox(QStringLiteral("Please select a team to add keypads to"), Msg::OkOnly | Msg::Exclamation, kTitle);
        return;
    }
    const std::optional<QString> typed = prompt().inputBox(QStringLiteral(
        "Enter a keypad number or range\r\nSeperate individual numbers with a , or a range with a -\r\neg 3 or 3,5,8,12,31 or 11-21"));
    if (!typed || typed->isEmpty())
        return;
    const KeypadInput input = ParseKeypadInput(*typed);
    if (input.problem) {
        tell(*input.problem, Msg::Information);
        return;
    }
    // The team:: prefix is needed because this method hides the free function of the same name.
    // The callback answers true when the presenter presses OK for a keypad that is already in a
    // team.
    team::AddKeypadsToTeam(m_settings.Teams, team, input.keypads, [](int keypad) {
        return prompt().msgBox(QStringLiteral("Keypad %1 is already in a team. Click 'OK' if you would like to add it to this team.").arg(keypad),
                   Msg::OkCancel | Msg::Exclamation,
                   kTitle)
            == MsgResult::Ok;
    }, input.entries);
    ShowMembers();
}

void TeamEditor::RemoveTeamMembers()
{
    const int team = selectedTeam();
    if (team < 0 || team >= m_settings.Teams.size())
        return;
    // Members are named by their text, because rows of a sorted list need not follow the order in
    // the team. The texts are copied before ShowMembers clears the items.
    QStringList gone;
    for (const QListWidgetItem *item : m_members->selectedItems())
        gone << item->text();
    team::RemoveTeamMembers(m_settings.Teams[team], gone);
    ShowMembers();
}

bool TeamEditor::press(int button)
{
    switch (button) {
    case AddTeamButton:
        NewTeam();
        return true;
    case RemoveTeamButton:
        RemoveTeam();
        return true;
    case AddMembersButton:
        AddKeypadsToTeam();
        return true;
    case RemoveMembersButton:
        RemoveTeamMembers();
        return true;
    default:
        return false;
    }
}

// The returned steps hold settings by reference and use the score widgets when they run, so both
// must outlive the save.
setupforms::SetupSave MakeTeamSetupSave(QWidget *caller, const QString &folder, TeamQuizSettings &settings,
    const setupforms::ScoreControls &scores, const QString &title, std::function<void()> beforeWrite)
{
    setupforms::SetupSave save;
    save.caller = caller;
    save.folder = folder;
    save.extension = QStringLiteral(".tqz");
    save.title = title;
    save.beforeWrite = [&settings, scores, beforeWrite = std::move(beforeWrite)] {
        settings.ShowScores = scores.showScoresCheckBox->isChecked() ? 1 : 0;
        settings.TextBeforeScore = scores.txt_addtext[0]->text();
        settings.TextAfterScore = scores.txt_addtext[1]->text();
        if (beforeWrite)
            beforeWrite();
        return true;
    };
    save.write = [&settings](const QString &path) -> std::optional<QString> {
        const TeamSetupSave saved = SaveTeamQuizSetup(path, settings);
        return saved.ok ? std::nullopt : std::optional<QString>(saved.message);
    };
    return save;
}

// With 4 teams, a 9 in the box becomes 4 and TeamsShown follows. With no teams, a 5 becomes 0 if
// keepWithoutTeams is false, and TeamsShown keeps its old value because 0 is below 1; if it is
// true, the 5 stays and is taken over.
void LeaveTeamsShownBox(QLineEdit *box, TeamQuizSettings &settings, bool keepWithoutTeams)
{
    const qsizetype teams = settings.TeamCount();
    if ((teams > 0 || !keepWithoutTeams) && quiz::BoxValue(box->text()) > teams)
        box->setText(QString::number(teams));
    const qint16 value = quiz::BoxValue(box->text());
    if (value >= 1 && value != settings.TeamsShown) {
        settings.TeamsShown = value;
        ResetTeamLayoutArrays(settings);
    }
}

std::optional<QString> VoteSlideBody(const QString &voteFile)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return std::nullopt;
    for (const ppt::Slide &slide : app.ActivePresentation().Slides().all()) {
        const QList<ppt::Shape> shapes = slide.Shapes().all();
        for (const ppt::Shape &shape : shapes) {
            if (shape.Name() != QLatin1String("vote"))
                continue;
            if (VoteNameOfTrigger(shape.ActionSettings(1).Run()).compare(voteFile, Qt::CaseInsensitive) != 0)
                continue;
            QString body;
            for (const ppt::Shape &p : shapes) {
                // The shape type is tested first, so that PlaceholderFormat is asked of
                // placeholders only. The first body placeholder ends the search, even with an
                // empty text.
                if (p.Type() == kPlaceholderShape && p.PlaceholderFormat().Type() == kBodyPlaceholder) {
                    body = p.TextFrame().TextRange().Text();
                    break;
                }
            }
            if (!body.isEmpty())
                return body;
            // Leaves this slide's shapes only: a matching slide without body text lets the search
            // go on with the next slide.
            break;
        }
    }
    return std::nullopt;
}

}  // namespace tallix::team
