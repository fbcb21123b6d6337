#pragma once

#include "common/Files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::formats {

// A quick-question template (.fpq in the install folder's "template/flashpoll/"): the first key
// value, the answers, two lines of seven layout values and the question.
struct FlashpollTemplate
{
    qint16 StartFrom = 1;  // 0 or 1
    QStringList Answers;
    QList<qint32> Layout1 = QList<qint32>(7, 0);
    QList<qint32> Layout2 = QList<qint32>(7, 0);
    QString Question;  // line breaks as "\n"
    std::optional<qint16> CorrectAnswer;  // a further line some templates carry
};

// The folder of the templates below the install folder.
QString FlashpollFolder(const QString &installFolder);

// The file of a template: "gen_" in front of the name for a rapid template.
QString FlashpollTemplatePath(const QString &installFolder, const QString &name, bool rapid);

// The text of a template. The answers up to the last one with text are written, one a line (an
// empty answer before it stays an empty line); a question still holding the placeholder "Click
// to enter text here" is written empty. A line break in the question is written as the
// character 11, in an answer as a blank, so that every line keeps its place.
QString FlashpollTemplateText(const FlashpollTemplate &t);

// Reads a template; the character 11 in the question becomes a line break. Nothing for a
// missing, unreadable or oversized file or one without its answer count.
std::optional<FlashpollTemplate> ReadFlashpollTemplate(const QString &path);

// Writes a template whole, creating the template folder when it is missing.
FileResult WriteFlashpollTemplate(const QString &path, const FlashpollTemplate &t);

}  // namespace tallix::formats
