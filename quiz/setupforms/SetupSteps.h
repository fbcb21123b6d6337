#pragma once

// The steps the set-up dialogs and wizards of both quizzes share: errors and macros of the
// presentation program, moving votes between lists, the save of a set-up file with its hand-over
// to the slide, and the hand-over to the leader board's layout editor.

#include "platform/ppt/PptApplication.h"
#include "platform/ppt/PptErrors.h"
#include "quiz/leaderboard/BoardLayout.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "quiz/QuizSettings.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QListWidget;
class QPushButton;
class QWidget;

namespace tallix::setupforms {

// A macro of the add-in; the error of the presentation program when it failed.
ppt::PptError RunMacro(const QString &macro, const QVariantList &arguments = {});

// Shows an error of the presentation program in one message: where, its number, its text.
void ShowPptError(const QString &module, const ppt::PptError &error, const QString &title = QStringLiteral("Quiz Unexpected Error"));

// Moves the item at row of one list to another: appended at the end, or put in order when the
// target sorts itself. A row outside the list moves nothing.
void MoveVote(QListWidget *from, QListWidget *to, int row);

// The slide selected in the presentation program's active window; 0 when none.
int SelectedSlideIndex();

// The notice shown while the slide show comes up (owned by the caller).
QWidget *MakeShowNotice(const QString &title = QStringLiteral("tallix Quiz"));

// How a set-up form saves its file.
struct SetupSave
{
    QWidget *caller = nullptr;
    QString folder;  // the presentation folder
    QString extension;  // ".quz", ".tqz"
    QString title;  // of the forms' messages
    QString proposed;  // the first name offered
    // The set-up's own file: saving under it never asks to replace (empty: always ask).
    QString ownName;
    // After a declined replacement the declined name is offered (else the first name again).
    bool proposeDeclined = false;
    // The add-in's macro that attaches the file to the slide.
    QString attachMacro = QStringLiteral("AddVoteToSlide");
    // Runs after the name is chosen, before the file is written; false stops the save (the form
    // has told why and stays).
    std::function<bool()> beforeWrite;
    // Writes the file whole at the path; the message when it could not.
    std::function<std::optional<QString>(const QString &path)> write;
    // Runs after the file is written, before the macro.
    std::function<void()> afterWrite;
};

enum class SetupSaved { Cancelled, Failed, Saved };

struct SetupSaveResult
{
    SetupSaved outcome = SetupSaved::Cancelled;
    QString fileName;  // the saved file's name, without folder
};

// Asks the name (the save-as window, again after a refused name or a declined replacement),
// writes the set-up file in the presentation folder and, once written, runs the attach macro with
// the file's name. Only bare names of the folder without a comma or a control character are
// taken, so the name the macro puts into a run text stays one field. A write that fails is told
// and nothing is attached.
SetupSaveResult SaveSetupAndAttach(const SetupSave &save);

// "Set display" of the set-up forms: the layout editor over the slide's show with the layout's
// rows (opened through the leader board's OpenLayoutEditor), a notice on screen while the show
// comes up. Closing the editor hands the layout to layoutSaved, ends the show edit and calls
// closed. False when the show did not come up: the presenter has been told and closed has run.
struct LayoutEditorRun
{
    QWidget *caller = nullptr;
    leaderboard::BoardLayout layout;
    leaderboard::RowKind rows = leaderboard::RowKind::Keypads;
    bool chartFade = false;
    int slideIndex = 0;
    QString title;  // of the message when the show did not come up
    std::function<void(const leaderboard::BoardLayout &)> layoutSaved;
    std::function<void()> closed;
};
bool OpenSetupLayoutEditor(LayoutEditorRun run);

// Where a set-up keeps the board's look that the layout editor hands back.
struct BoardLookFields
{
    QList<quiz::RowTextPositions> *rows = nullptr;  // as many as places are shown
    QString *fontName = nullptr;
    std::optional<bool> *fontBold = nullptr;
    bool *fontItalic = nullptr;
    qint16 *fontSize = nullptr;
    bool *fontUnderline = nullptr;
    bool *fontStrikethrough = nullptr;
    qint32 *textColour = nullptr;
    quiz::DisplayArea *area = nullptr;
};
// Takes the layout into the fields: the label and score places of each row they hold, the
// board's font and text colour, and the display area.
void TakeBoardLook(const leaderboard::BoardLayout &layout, const BoardLookFields &fields);

// ---- the wizards ----

// The wizards' "Save and Go" button: green "Save & Go" when the display is set and the quiz has
// votes; otherwise red "Not Ready - click for more information" with the reasons as its tool tip.
void CheckFinished(QPushButton *go, bool displaySet, bool hasVotes);
// A press of the button while it is not ready: the reasons told one a line. True when told.
bool TellNotReady(const QPushButton *go);

// Ends every running slide show.
void EndSlideShows(const ppt::Application &app);
// The results slide a wizard adds once: a title-only slide after the slide of the active window
// (read with the window shown as slides, its view then restored). Nothing when it could not be
// added.
std::optional<ppt::Slide> InsertResultsSlide(const ppt::Application &app);
// The slide's title text.
bool SetSlideTitle(const ppt::Slide &slide, const QString &title);

}  // namespace tallix::setupforms
