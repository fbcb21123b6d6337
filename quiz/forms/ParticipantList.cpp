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

// The table the workbook is made of: the names the controller replied with (without the blank
// its reply puts before each name), else keypads 1 to 10 named by their numbers.
QVector<controller::ParticipantName> participantTable(const NamesList &names, bool replied)
{
    QVector<controller::ParticipantName> table;
    if (replied) {
        for (const ParticipantName &p : names) {
            controller::ParticipantName entry;
            entry.name = p.Name.startsWith(QLatin1Char(' ')) ? p.Name.mid(1) : p.Name;
            entry.keypad = p.Keypad;
            entry.weighting = p.Weighting;
            table.append(entry);
        }
    }
    if (table.isEmpty()) {
        for (int k = 1; k <= kDefaultKeypads; ++k)
            table.append(controller::ParticipantName{QString::number(k), k, 1});
    }
    return table;
}

void openForEditing(const QString &path)
{
    if (!savedFileOpener()(path))
        prompt().msgBox(QStringLiteral("The participant list ") + path
                + QStringLiteral(" could not be opened: no program is set to open workbooks."),
            Msg::OkOnly | Msg::Exclamation,
            kProgramTitle);
}

}  // namespace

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
    const bool replied = quiz.link() && IsNamesReply(quiz.link()->txt_data()->text());
    QString path = folder + QLatin1Char('/') + controller::ParticipantNames::kWorkbookName;
    QString error;
    if (!controller::ParticipantNames::exportList(participantTable(quiz.state().Names, replied), folder, path, &error)) {
        prompt().msgBox(QStringLiteral("The participant list could not be saved as ") + path + QStringLiteral(":\r\n")
                + error,
            Msg::OkOnly | Msg::Critical,
            kProgramTitle);
        quiz.EndQuizOnSlide();
        return;
    }
    // The names file gave the controller its names: from now on the workbook is the one list.
    const QString namesFile = findFileNoCase(folder, controller::ParticipantNames::kNamesFileName);
    if (replied && fileExists(namesFile) && !QFile::remove(namesFile)) {
        prompt().msgBox(QStringLiteral("The participant list was saved, but ") + namesFile
                + QStringLiteral(" could not be deleted: the controller may go on reading it."),
            Msg::OkOnly | Msg::Exclamation,
            kProgramTitle);
    }
    openForEditing(path);
    quiz.EndQuizOnSlide();
}

}  // namespace tallix::quiz
