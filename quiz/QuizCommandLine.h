#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tallix::quiz {

// The mode words of the command line.
enum class QuizMode { None, Setup, Wizard, Display, Insert, Export, ResultsTable, Print, PartSetup };

// The fields of a command line, split at "," and trimmed: the set-up file, the mode, the slide
// field, an extra field and a fifth field nobody reads.
struct QuizCommandLine
{
    std::array<QString, 5> fields;
    // Set by a field that is "SLIDE" followed by digits (SLIDE12 gives 12).
    std::optional<int> startSlide;

    const QString &QuizFile() const { return fields[0]; }
    const QString &ModeText() const { return fields[1]; }
    const QString &SlideField() const { return fields[2]; }
    const QString &ExtraField() const { return fields[3]; }
};

QuizCommandLine ParseCommandLine(const QString &line);

// The start-up's choice of set-up file and mode word: the word Display alone, or a mode in the
// first field followed by nothing or a number, runs with quiz.quz.
struct QuizStart
{
    QString QuizFile;
    QString ModeText;
    QString ModeWord;  // upper-cased
};
QuizStart ResolveQuizStart(const QuizCommandLine &line);

// The mode a word names (any case; one trailing blank is taken, as the debug prompt gives it,
// except after PARTSETUP). None for any other word.
QuizMode ModeOfWord(const QString &modeWord);

// The words the debug prompt takes.
const QStringList &DebugModeWords();

// Whether one of the start-up fields asks for the leader board over the show.
bool IsDisplayStart(const QuizCommandLine &line);

// Whether fading is on: the number after the first "CHART FADE" item of tlx.ini in the install
// folder; off without the file or the item.
bool ReadChartFadeOption(const QString &installFolder);

}  // namespace tallix::quiz
