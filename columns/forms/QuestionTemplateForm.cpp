/*
 * Takes the question shown in a set-up window's controls and writes it as a quick-question
 * template, then has a running PowerPoint rebuild its voting menu. SaveQuestionAsTemplate asks for
 * a name, cleans it and hands it on as a template that is not rapid. WriteFlashpollTemplate reads
 * the controls itself and returns the result without a message, so each caller decides how to
 * report a failure.
 */
#include "columns/forms/QuestionTemplateForm.h"

#include "columns/FileNames.h"
#include "columns/QuestionTemplates.h"
#include "columns/forms/SetupForm.h"
#include "common/Prompt.h"
#include "platform/ppt/PptApplication.h"

#include <QStringList>

namespace tallix::columns {

namespace {

constexpr int kAnswerBoxes = 11;
const char *const kTemplateTitle = "tallix";

}  // namespace

FileResult WriteFlashpollTemplate(
    SetupForm &form, const QString &installFolder, const QString &name, bool rapid)
{
    QStringList answers;
    for (int i = 0; i < kAnswerBoxes; ++i)
        answers << form.text(S("txt_answer"), i);
    const bool startFromZero = form.isChecked(S("startFromOptionButton"), 0);
    const FileResult written = WriteQuestionTemplate(
        installFolder, name, rapid, startFromZero, answers, form.text(S("txt_question")));
    if (!written)
        return written;
    // The voting menu lists the templates: it is rebuilt, whatever becomes of that.
    ppt::Application app = ppt::Application::attach();
    // The old menu goes before the new one is added. What the two macros return is dropped, so the
    // result still speaks for the file alone.
    if (app.isAttached()) {
        app.Run(S("RemoveVotingMenu"));
        app.Run(S("AddVotingMenu"));
    }
    return written;
}

void SaveQuestionAsTemplate(SetupForm &form, const QString &installFolder)
{
    const std::optional<QString> answer
        = prompt().inputBox(S("Please enter a name for this question"), S(kTemplateTitle), QString());
    // Cancel gives a blank name too.
    QString name = answer.value_or(QString());
    // Cleaning can leave nothing of what was typed, so the blank check has to come after it.
    SanitiseFileName(name);
    if (name.isEmpty()) {
        prompt().msgBox(S("Filename blank, file not saved."), Msg::OkOnly | Msg::Information, S(kTemplateTitle));
        return;
    }
    const FileResult written = WriteFlashpollTemplate(form, installFolder, name, false);
    if (!written)
        prompt().msgBox(S("The template could not be saved.\r\n\r\n") + written.error,
            Msg::OkOnly | Msg::Exclamation,
            S(kTemplateTitle));
}

}  // namespace tallix::columns
