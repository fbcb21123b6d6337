#pragma once

#include <QString>

#include <optional>

namespace tallix::tallyout {

// Slides whose results another program inserts: a "quiz" shape belongs to Quiz, a "team" shape
// to team, a "rirare" shape to the matrix exercise whose report slides deckmaker builds.
enum class HandoffKind { Quiz, Team, Rirare };
std::optional<HandoffKind> HandoffKindOfShape(const QString &shapeName);

// Markers in the install folder: Quiz and team write the first when their insert has ended,
// deckmaker the second when it ends.
inline const QString kQuizInsertMarker = QStringLiteral("QuizInsertComplete.txt");
inline const QString kDeckmakerMarker = QStringLiteral("deckMakerTerminated.txt");
// The title of the matrix hand-off's messages.
inline const QString kRirareTitle = QStringLiteral("rirare results");

// What one hand-off starts and waits for. The program is one of the install folder, started
// with one argument string; nothing of the shape names the program.
struct HandoffPlan
{
    QString program;  // "Quiz", "team" or "deckmaker"
    QString argumentString;
    QString marker;  // file name in the install folder
    QString shapeArgument;  // quiz and team: the argument of the shape's Run text
    QString error;  // not empty: refused, nothing is started
    QString errorTitle;  // the title of the refusal's message, when not the program's

    bool refused() const { return !error.isEmpty(); }
};

// Quiz or team: "<file>,Insert,<slide>". runText has the install folder put in already. The file
// must be a plain name without commas of a file in the presentation folder (any case; the
// spelling found is passed on).
HandoffPlan PlanQuizHandoff(
    HandoffKind kind, const QString &runText, const QString &presentationFolder, int slidePosition);

// A matrix slide: the exercise file (after the program in the Run text, up to the first comma),
// its base name (without the extension) and the report text "<base>_cap/<base>.rsk" that shows
// the print manager has been run.
struct RirarePlan : HandoffPlan
{
    QString matrixFile;
    QString baseName;
    QString reportFile;  // full path; empty when the report is missing
};
// The error, when refused, is a message for the presenter: a name that is no plain file name, a
// missing report (the print manager's message), a folder deckmaker cannot be given.
RirarePlan PlanRirareHandoff(const QString &runText, const QString &presentationFolder);

// The matrix file part of a Run text: after the program name, up to the first comma, trimmed.
QString MatrixFileOfRunText(const QString &runText);
// A file name without its extension (the text before the last "."; all of it without one).
QString BaseNameOf(const QString &fileName);
// deckmaker's one argument: the exercise's full path with every blank written "^". Empty when
// the path holds a "^" of its own, which deckmaker would read as a blank.
QString DeckmakerPathArgument(const QString &presentationFolder, const QString &matrixFile);

// A marker's record: "... insert failed: <reason>" says the program could not insert.
struct HandoffMarker
{
    bool failed = false;
    QString record;  // the first line, without quotes
};
HandoffMarker ReadHandoffMarker(const QString &text);

// How long a started program may take before the presenter is asked to wait on or skip the
// slide: "HANDOFF TIMEOUT" of [INSERT RESULTS] in tlx.ini of the install folder, in seconds
// (1 to 86,400); missing or unreadable, kDefaultHandoffTimeout.
inline constexpr int kDefaultHandoffTimeout = 180;
int HandoffTimeoutSeconds(const QString &installFolder);

}  // namespace tallix::tallyout
