/*
 * Packs a question into a template record and hands it to the template writer, with the path built
 * from the cleaned name.
 */
#include "columns/QuestionTemplates.h"

#include "columns/FileNames.h"
#include "formats/FlashpollTemplate.h"

namespace tallix::columns {

FileResult WriteQuestionTemplate(const QString &installFolder, QString name, bool rapid, bool startFromZero,
    const QStringList &answers, const QString &question, QString *writtenPath)
{
    SanitiseFileName(name);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return FileResult::failure(QStringLiteral("Filename blank, file not saved."));
    formats::FlashpollTemplate t;
    t.StartFrom = startFromZero ? 0 : 1;
    // A shorter list passes unchanged; a twelfth answer is dropped.
    t.Answers = answers.mid(0, 11);
    t.Question = question;
    const QString path = formats::FlashpollTemplatePath(installFolder, name, rapid);
    // Set before the write, so the caller learns the path even when writing fails.
    if (writtenPath)
        *writtenPath = path;
    return formats::WriteFlashpollTemplate(path, t);
}

}  // namespace tallix::columns
