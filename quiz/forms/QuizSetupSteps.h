#pragma once

// The steps the quiz set-up dialog and the quiz wizard share: the offered votes, the save of the
// set-up file with its hand-over to the slide, and errors of the presentation program.

#include "platform/ppt/PptErrors.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QListWidget;
class QWidget;

namespace tallix::quiz {

class Quiz;

// The title of the set-up forms' messages.
inline constexpr char kSetupTitle[] = "tallix Quiz";

// Fills the list of votes available from quizslds.txt. askAddIn: a missing list is first asked
// of the add-in ("FindVoteSlides"). A missing or empty list is told and the program ends (false).
// Names that are not bare file names are left out with one note.
bool FillOfferedVotes(Quiz &quiz, QListWidget *available, bool askAddIn);

// Moves the item at row of one list to another: appended at the end, or put in order when the
// target sorts itself. A row outside the list moves nothing.
void MoveVote(QListWidget *from, QListWidget *to, int row);

// A macro of the add-in; the error of the presentation program when it failed.
ppt::PptError RunMacro(const QString &macro, const QVariantList &arguments = {});

// Shows an error of the presentation program in one message: where, its number, its text.
void ShowPptError(const QString &module, const ppt::PptError &error);

// How a set-up form asks for the file name.
struct SetupSaveAsk
{
    QWidget *caller = nullptr;
    QString proposed;  // the first name offered
    // The quiz's own file: saving under it never asks to replace (empty: always ask).
    QString ownName;
    // After a declined replacement the declined name is offered (else the first name again).
    bool proposeDeclined = false;
    // The add-in's macro that attaches the file to the slide.
    QString attachMacro = QStringLiteral("AddVoteToSlide");
    // Runs after the name is chosen, before the file is written (the forms copy their controls).
    std::function<void()> beforeWrite;
    // Runs after the file is written, before the macro.
    std::function<void()> afterWrite;
};

enum class SetupSaved { Cancelled, Failed, Saved };

// Asks the name (the save-as window, again after a refused name or a declined replacement),
// writes the set-up file in the presentation folder whole (the old one is replaced only by a
// complete new one) and, once written, runs the attach macro with the file's name. A write that
// fails is told and nothing is attached.
SetupSaved SaveQuizSetupAndAttach(Quiz &quiz, const SetupSaveAsk &ask);

// The slide selected in the presentation program's active window; 0 when none.
int SelectedSlideIndex();

}  // namespace tallix::quiz

namespace tallix::quiz {
// The notice shown while the slide show comes up (owned by the caller).
QWidget *MakeShowNotice();
}  // namespace tallix::quiz
