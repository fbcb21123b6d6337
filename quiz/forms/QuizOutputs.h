#pragma once

#include "controller/ControllerState.h"
#include "quiz/QuizSources.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class QPainter;
class QRect;

namespace tallix::quiz {

class Quiz;

// The modes that print or save the quiz's results and participants. Each ends the program
// through the quiz's way out.

// PRINT: the printer (or a PDF file) chosen in the print dialog gets each keypad's share of the
// quiz votes answered right. The set-up and the participant names are read before.
void PrintQuizResults(Quiz &quiz);
// EXPORT: every quiz round of the presentation into a results workbook the user names.
void exportQuizResults(Quiz &quiz);
// PARTSETUP: the participant workbook of the presentation, made from the controller's names
// when there is none, opened for editing.
void SetUpParticipantList(Quiz &quiz);

// The participant workbook's rows: the names of the controller's reply (without the blank the
// reply puts before each), else, with no reply or nobody in it, keypads 1 to 10 named by their
// numbers, weighting 1.
QVector<controller::ParticipantName> ParticipantTable(const std::optional<NamesList> &reply);
// Saves the participant workbook of the folder from the reply; the names file is deleted only
// after the workbook was saved from a reply. The message for the user when something failed.
std::optional<QString> CreateParticipantWorkbook(const QString &folder, const std::optional<NamesList> &reply);

// Opens a saved file with the desktop's handler for its type: a file URL, never a shell. False
// when no handler took it. Tests replace it.
std::function<bool(const QString &path)> &savedFileOpener();
// Opens a saved workbook through savedFileOpener; when nothing opened it, tells the presenter:
// "<what> <path> could not be opened: no program is set to open workbooks."
void openSavedWorkbook(const QString &what, const QString &path, const QString &title);

// Draws printed lines from the top of a page, in 12-point fixed-pitch text; newPage starts the
// next page and gives false when it cannot. The lines continue over as many pages as they need.
// False when a new page failed.
bool DrawPrintedLines(QPainter &painter, const QRect &page, const QStringList &lines,
    const std::function<bool()> &newPage);

}  // namespace tallix::quiz
