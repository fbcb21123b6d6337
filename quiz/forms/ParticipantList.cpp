/*
 * Gives the presentation a participant workbook and opens it for editing. An existing workbook is
 * opened at once; otherwise the controller is asked for its names, they are turned into table
 * rows, saved in the presentation folder, and the new workbook is opened.
 */
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/comms.h"
#include "controller/ParticipantNames.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizOutputs.h"

#include <QFile>

namespace tallix::quiz {

namespace {

const QString kProgramTitle = QStringLiteral("Quiz");
constexpr int kDefaultKeypads = 10;

void openForEditing(const QString &path)
{
    openSavedWorkbook(QStringLiteral("The participant list"), path, kProgramTitle);
}

}  // namespace

QVector<controller::ParticipantName> ParticipantTable(const std::optional<NamesList> &reply)
{
    QVector<controller::ParticipantName> table;
    for (const ParticipantName &p : reply.value_or(NamesList())) {
        controller::ParticipantName entry;
        entry.name = p.Name;
        entry.keypad = p.Keypad;
        entry.weighting = p.Weighting;
        table.append(entry);
    }
    // No reply and a reply without names both end here: ten rows named "1" to "10", on keypads 1
    // to 10, each with weighting 1.
    if (table.isEmpty()) {
        for (int k = 1; k <= kDefaultKeypads; ++k)
            table.append(controller::ParticipantName{QString::number(k), k, 1});
    }
    return table;
}

// Returns nothing on success, otherwise the message to show. The caller does not open the workbook
// when it gets a message.
std::optional<QString> CreateParticipantWorkbook(const QString &folder, const std::optional<NamesList> &reply)
{
    QString path = folder + QLatin1Char('/') + controller::ParticipantNames::kWorkbookName;
    QString error;
    if (!controller::ParticipantNames::exportList(ParticipantTable(reply), folder, path, &error))
        return QStringLiteral("The participant list could not be saved as ") + path + QStringLiteral(":\r\n") + error;
    // The names file gave the controller its names: from now on the workbook is the one list.
    const QString namesFile = findFileNoCase(folder, controller::ParticipantNames::kNamesFileName);
    // The names file goes only after the workbook is saved, and only if the controller replied;
    // otherwise its names would not be in the workbook and would be lost.
    if (reply && fileExists(namesFile) && !QFile::remove(namesFile))
        return QStringLiteral("The participant list was saved, but ") + namesFile
            + QStringLiteral(" could not be deleted: the controller may go on reading it.");
    return std::nullopt;
}

void SetUpParticipantList(Quiz &quiz)
{
    const QString folder = quiz.state().PresentationFolder;
    const QString existing = findFileNoCase(folder, controller::ParticipantNames::kWorkbookName);
    // A workbook of the presentation is the user's: it is opened as it stands.
    if (fileExists(existing)) {
        openForEditing(existing);
        quiz.EndQuizOnSlide();
        return;
    }

    quiz.GetNamesFromController();
    if (quiz.ending())
        return;
    // The reply text itself is tested, because GetNamesFromController leaves one default
    // participant in the state when no reply comes. A filled list therefore proves nothing.
    const bool replied = quiz.link() && IsNamesReply(quiz.link()->txt_data()->text());
    const std::optional<NamesList> reply = replied ? std::optional<NamesList>(quiz.state().Names) : std::nullopt;
    if (const std::optional<QString> failure = CreateParticipantWorkbook(folder, reply)) {
        prompt().msgBox(*failure, Msg::OkOnly | Msg::Critical, kProgramTitle);
        quiz.EndQuizOnSlide();
        return;
    }
    // Looked up again, since the first search ran before the workbook existed.
    openForEditing(findFileNoCase(folder, controller::ParticipantNames::kWorkbookName));
    quiz.EndQuizOnSlide();
}

}  // namespace tallix::quiz
