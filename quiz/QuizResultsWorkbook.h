#pragma once

#include "quiz/QuizSources.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallix::workbook {
class Worksheet;
}

namespace tallix::quiz {

// The quiz file a quiz shape's click action names: the first field of the arguments after
// ".exe" in its run text, trimmed. Nothing when the run text names no program, and when the
// name is not a bare file name (the file must be one of the presentation folder).
std::optional<QString> QuizFileOfRunText(const QString &runText);

// One round of the export: the quiz file as the shape names it.
struct QuizRound
{
    QString quizFile;
};

// What the sheet holds besides its cells.
struct QuizResultsSheet
{
    int keypadCount = 0;
    int lastColumn = 3;
};

// Writes every round (its quiz votes read from its set-up file in the folder) with each
// keypad's marks, round scores and totals into the sheet, formatted. Every vote's weights
// count; a right answer shows in bold colour, with its weight when above 1. step runs between
// the pieces of work (so that a progress window can move).
QuizResultsSheet WriteQuizResultsSheet(workbook::Worksheet &sheet, const QString &presentationFolder,
    const QList<QuizRound> &rounds, const NamesList &names, const std::function<void()> &step = {});

// The default name of the results workbook in a folder for a moment.
QString DefaultQuizResultsFileName(const QString &folder, const QDateTime &moment);

}  // namespace tallix::quiz
