/*
 * Offers the votes of the presentation folder and saves the quiz set-up for the forms that share
 * these steps. Both work on the quiz state: the first reads its folder, the second writes its
 * settings and takes over the saved file name.
 */
#include "quiz/forms/QuizSetupSteps.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/QuizVoteList.h"
#include "quiz/forms/Quiz.h"

#include <QListWidget>

namespace tallix::quiz {

namespace {
const QString kTitle = QString::fromLatin1(kSetupTitle);
}  // namespace

setupforms::ScoreFields ScoreFieldsOf(QuizSettings &settings)
{
    // Pointers into the settings, not copies, so the settings have to outlive the controls.
    return {&settings.ShowScores, &settings.UseWeightings, {&settings.TextToAdd[0], &settings.TextToAdd[1]}};
}

bool FillOfferedVotes(Quiz &quiz, QListWidget *available, bool askAddIn)
{
    const QString folder = quiz.state().PresentationFolder;
    OfferedVotes offered = ReadOfferedVotes(folder);
    if (!offered.listFound && askAddIn) {
        // The condition holds when the macro failed. After a success the list is read a second
        // time, as the first result still says it is missing.
        if (const ppt::PptError e = RunMacro(QStringLiteral("FindVoteSlides"))) {
            ShowPptError(QStringLiteral("AddVotesToList"), e);
            quiz.EndQuizOnSlide();
            return false;
        }
        offered = ReadOfferedVotes(folder);
    }
    if (!offered.listFound || offered.listEmpty) {
        prompt().msgBox(offered.listEmpty ? QStringLiteral("No voting slides in show!")
                                          : QStringLiteral("Could not find ") + joinPath(folder, QString::fromLatin1(kVoteSlideList)),
            Msg::OkOnly,
            kTitle);
        quiz.EndQuizOnSlide();
        return false;
    }
    // Refused names do not stop the set-up; the remaining ones are still offered.
    if (!offered.refused.isEmpty())
        prompt().msgBox(RefusedVotesNote(offered.refused), Msg::OkOnly | Msg::Information, kTitle);
    available->addItems(offered.names);
    return true;
}

SetupSaved SaveQuizSetupAndAttach(Quiz &quiz, const SetupSaveAsk &ask)
{
    QuizState &s = quiz.state();
    setupforms::SetupSave save;
    save.caller = ask.caller;
    save.folder = s.PresentationFolder;
    save.extension = QStringLiteral(".quz");
    save.title = kTitle;
    save.proposed = ask.proposed;
    save.ownName = ask.ownName;
    save.proposeDeclined = ask.proposeDeclined;
    save.attachMacro = ask.attachMacro;
    // The step has no result of its own to pass on, so it always answers true.
    save.beforeWrite = [&ask] {
        if (ask.beforeWrite)
            ask.beforeWrite();
        return true;
    };
    save.write = [&s](const QString &path) -> std::optional<QString> {
        const QuizSetupSave saved = SaveQuizSetup(path, s.Settings);
        return saved.ok ? std::nullopt : std::optional<QString>(saved.message);
    };
    save.afterWrite = [&ask] {
        if (ask.afterWrite)
            ask.afterWrite();
    };
    const setupforms::SetupSaveResult result = setupforms::SaveSetupAndAttach(save);
    // The name is kept for each outcome except Failed, so a result other than Saved can change it
    // too.
    if (result.outcome != SetupSaved::Failed)
        s.QuizFile = result.fileName;
    return result.outcome;
}

}  // namespace tallix::quiz
