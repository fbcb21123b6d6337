#pragma once

#include "quiz/QuizSettings.h"
#include "quiz/leaderboard/BoardLayout.h"

#include <QString>

#include <functional>

class QWidget;

namespace tallix::quiz {

class Quiz;

// The name a set-up form gives when it opens the layout editor.
inline constexpr char kCallerQuizForm[] = "Quizform";
inline constexpr char kCallerQuizWizard[] = "QuizWizard";

// "Set display" of the set-up forms: hides the caller, starts the show edit of the slide and
// waits for it with a notice on screen, then opens the leader board's layout editor over the
// show with KeypadsShown places where the settings' display area puts them. Closing the editor
// writes the layout into the settings, ends the show edit and calls closed (the caller shows
// itself again). False when the show did not come up: the presenter has been told and the
// caller is shown again.
bool OpenQuizLayoutEditor(
    Quiz &quiz, QWidget *caller, const QString &callerName, int slideIndex, std::function<void()> closed);

// What the layout editor hands back, taken into the settings: the places of KeypadsShown rows,
// the board's font and text colour, and the first display area.
void TakeBoardLayout(const leaderboard::BoardLayout &layout, QuizSettings &settings);

}  // namespace tallix::quiz
