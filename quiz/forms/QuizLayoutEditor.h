#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tallix::quiz {

class Quiz;

// The name a set-up form gives when it opens the layout editor.
inline constexpr char kCallerQuizForm[] = "Quizform";
inline constexpr char kCallerQuizWizard[] = "QuizWizard";

// Opens the leader board's layout editor over the slide show that is up (the caller has
// started the show edit and hidden itself): the board's places for KeypadsShown rows on the slide
// picture, where the settings' display area puts them. Closing it writes the layout into the
// settings, ends the show edit and calls closed (the caller shows itself again). False when the
// editor could not be opened: the show edit has been ended and closed has run.
bool OpenQuizLayoutEditor(Quiz &quiz, QWidget *caller, const QString &callerName, std::function<void()> closed);

}  // namespace tallix::quiz
