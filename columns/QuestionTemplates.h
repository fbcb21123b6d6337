#pragma once

#include "common/Files.h"

#include <QString>
#include <QStringList>

namespace tallix::columns {

// Writes a question as a quick-question template in the install folder's template folder
// (created when missing): "gen_" in front of the name for a rapid template; the first key value
// 0 or 1, the answers up to the last one with text, the question ("Click to enter text here"
// writes none). A line break in the question is kept as the character 11, in an answer as a
// blank. The name is sanitised first; an empty name is refused ("Filename blank, file not
// saved."). The template's path in writtenPath when given.
FileResult WriteQuestionTemplate(const QString &installFolder, QString name, bool rapid, bool startFromZero,
    const QStringList &answers, const QString &question, QString *writtenPath = nullptr);

}  // namespace tallix::columns
