/*
 * Turns the quiz command line into a quiz file, a mode and a starting slide. ParseCommandLine
 * splits the line into fields, ResolveQuizStart settles which of them mean the file and the mode,
 * and ModeOfWord maps a mode word to its enum value. ReadChartFadeOption stands apart and takes
 * one setting from an ini file.
 */
#include "quiz/QuizCommandLine.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/TlxIni.h"
#include "common/Val.h"
#include "quiz/QuizSetupFile.h"

#include <QRegularExpression>

namespace tallix::quiz {

QuizCommandLine ParseCommandLine(const QString &line)
{
    QuizCommandLine result;
    const QStringList parts = splitCommandLine(line);
    // Matches a whole field in upper case. Nine digits at most keep toInt within range.
    static const QRegularExpression slide(QStringLiteral("^SLIDE(\\d{1,9})$"));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &field = parts.at(i);
        // Fields beyond the array are not stored but are still searched for a slide; the last
        // match wins.
        if (i < qsizetype(result.fields.size()))
            result.fields[size_t(i)] = field;
        if (const QRegularExpressionMatch m = slide.match(field); m.hasMatch())
            result.startSlide = m.captured(1).toInt();
    }
    return result;
}

QuizStart ResolveQuizStart(const QuizCommandLine &line)
{
    QuizStart start{line.QuizFile(), line.ModeText(), QString()};
    if (start.QuizFile.toUpper() == QLatin1String("DISPLAY")) {
        if (start.ModeText.isEmpty())
            start.ModeText = QStringLiteral("DISPLAY");
        start.QuizFile = QString::fromLatin1(kDefaultQuizFile);
    }
    start.ModeWord = start.ModeText.toUpper();
    // With DISPLAY as file and 5 as mode text, the word is "5" at this point and becomes DISPLAY
    // again here.
    if (start.ModeText.isEmpty() || val(start.ModeText) > 0) {
        // The first field named the mode (Display followed by a slide number as well).
        start.ModeWord = line.QuizFile().toUpper();
        start.QuizFile = QString::fromLatin1(kDefaultQuizFile);
    }
    return start;
}

QuizMode ModeOfWord(const QString &modeWord)
{
    static const std::pair<const char *, QuizMode> words[] = {{"SETUP", QuizMode::Setup},
        {"WIZARD", QuizMode::Wizard},
        {"DISPLAY", QuizMode::Display},
        {"INSERT", QuizMode::Insert},
        {"EXPORT", QuizMode::Export},
        {"RESULTSTABLE", QuizMode::ResultsTable},
        {"PRINT", QuizMode::Print}};
    const QString word = modeWord.toUpper();
    for (const auto &[text, mode] : words) {
        const QString w = QString::fromLatin1(text);
        // One trailing blank is tolerated; PARTSETUP below must match exactly.
        if (word == w || word == w + QLatin1Char(' '))
            return mode;
    }
    if (word == QLatin1String("PARTSETUP"))
        return QuizMode::PartSetup;
    return QuizMode::None;
}

// Holds the words ModeOfWord knows, except WIZARD.
const QStringList &DebugModeWords()
{
    static const QStringList words{QStringLiteral("SETUP"),
        QStringLiteral("DISPLAY"),
        QStringLiteral("INSERT"),
        QStringLiteral("EXPORT"),
        QStringLiteral("RESULTSTABLE"),
        QStringLiteral("PRINT"),
        QStringLiteral("PARTSETUP")};
    return words;
}

bool IsDisplayStart(const QuizCommandLine &line)
{
    // Only the first four fields count, in any case and with surrounding blanks ignored.
    for (int i = 0; i < 4; ++i)
        if (line.fields[size_t(i)].trimmed().toUpper() == QLatin1String("DISPLAY"))
            return true;
    return false;
}

bool ReadChartFadeOption(const QString &installFolder)
{
    const QString path = findFileNoCase(installFolder, QStringLiteral("tlx.ini"));
    if (!fileExists(path))
        return false;
    // A missing entry gives false, just like a missing file.
    const std::optional<QString> value = TlxIni(path).itemAfter(QStringLiteral("CHART FADE"));
    return value && val(*value) != 0;
}

}  // namespace tallix::quiz
