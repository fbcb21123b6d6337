#pragma once

// The steps the quiz set-up dialog and the quiz wizard share: the offered votes and the save of
// the set-up file with its hand-over to the slide. The steps both quizzes share are in
// quiz/setupforms.

#include "quiz/QuizSettings.h"
#include "quiz/setupforms/SetupControls.h"
#include "quiz/setupforms/SetupSteps.h"

#include <QString>

#include <functional>

class QListWidget;
class QWidget;

namespace tallix::quiz {

class Quiz;

using setupforms::AutoStartControls;
using setupforms::FinishControls;
using setupforms::MakeShowNotice;
using setupforms::MoveVote;
using setupforms::RunMacro;
using setupforms::ScoreControls;
using setupforms::SelectedSlideIndex;
using setupforms::SetupSaved;
using setupforms::ShowPptError;

// The title of the set-up forms' messages.
inline constexpr char kSetupTitle[] = "tallix Quiz";

// The quiz settings the shared controls edit.
setupforms::ScoreFields ScoreFieldsOf(QuizSettings &settings);

// Fills the list of votes available from quizslds.txt. askAddIn: a missing list is first asked
// of the add-in ("FindVoteSlides"). A missing or empty list is told and the program ends (false).
// Names that are not bare file names are left out with one note.
bool FillOfferedVotes(Quiz &quiz, QListWidget *available, bool askAddIn);

// How a set-up form asks for the file name.
struct SetupSaveAsk
{
    QWidget *caller = nullptr;
    QString proposed;  // the first name offered
    // The quiz's own file: saving under it never asks to replace (empty: always ask).
    QString ownName;
    // After a declined replacement the declined name is offered (else the first name again).
    bool proposeDeclined = false;
    // The add-in's macro that attaches the file to the slide.
    QString attachMacro = QStringLiteral("AddVoteToSlide");
    // Runs after the name is chosen, before the file is written (the forms copy their controls).
    std::function<void()> beforeWrite;
    // Runs after the file is written, before the macro.
    std::function<void()> afterWrite;
};

// The quiz's save of the shared set-up save: the .quz file of the presentation folder; the
// quiz file becomes the saved name.
SetupSaved SaveQuizSetupAndAttach(Quiz &quiz, const SetupSaveAsk &ask);

}  // namespace tallix::quiz
