#include "quiz/forms/QuizLayoutEditor.h"

#include "common/Prompt.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizSetupSteps.h"

namespace tallix::quiz {

bool OpenQuizLayoutEditor(Quiz &quiz, QWidget *caller, const QString &callerName, std::function<void()> closed)
{
    Q_UNUSED(caller);
    Q_UNUSED(callerName);
    // This build holds no layout editor: the board keeps the layout it has.
    quiz.powerPointWindows().FindPowerPointWindows();
    prompt().msgBox(QStringLiteral("The leader board layout editor is not available in this build."),
        Msg::OkOnly | Msg::Information,
        QString::fromLatin1(kSetupTitle));
    quiz.ShowPowerPointWindows(true);
    RunMacro(QStringLiteral("EndShowEdit"));
    quiz.ShowPowerPointWindows(false);
    if (closed)
        closed();
    return false;
}

}  // namespace tallix::quiz
