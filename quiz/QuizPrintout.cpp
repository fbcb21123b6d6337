/*
 * Turns stored answers into the plain text lines of the quiz printout. The tally pass finds the
 * usable votes, settles the correct answer of each and adds up right answers per keypad. The line
 * pass then needs only those counts, the number of counted votes and the names list, so it reads
 * no vote files itself.
 */
#include "quiz/QuizPrintout.h"

#include "common/Files.h"
#include "common/Val.h"
#include "quiz/QuizScoring.h"

namespace tallix::quiz {

namespace {

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The gap after a label, by its length: the labels line up in two widths.
QString labelGap(const QString &label)
{
    // A label of 13 characters is followed by 28 blanks, one of 14 by 14 blanks, and one of 28 or
    // more by none.
    if (label.size() < 14)
        return spaces(28);
    return label.size() < 28 ? spaces(14) : QString();
}

// A one-character answers text of the values, as the most-given answer reads it.
QString valueCharacters(const QList<int> &values)
{
    // The "-" holds the place of a keypad without an answer: 3, 10, 0 becomes "3A-".
    QString text;
    for (const int v : values)
        text += v == 10 ? QLatin1Char('A') : v > 0 ? QChar(QLatin1Char('0' + v)) : QLatin1Char('-');
    return text;
}

}  // namespace

QuizPrintout TallyQuizPrintout(const QString &presentationFolder, const QStringList &votes, const ValidKeypads &valid)
{
    QuizPrintout printout;
    const VoteSources sources = VoteSources::load(presentationFolder);
    for (const QString &name : votes) {
        const QString path = isBareFileName(name) ? findFileNoCase(presentationFolder, name.trimmed()) : QString();
        if (path.isEmpty() || !fileExists(path))
            continue;
        const QString answers = sources.responses(path).answers;
        if (answers.isEmpty())
            continue;
        const QList<int> values = AnswerValues(answers);
        QString correct = GetCorrectAnswer(path);
        // "P" has no fixed answer: the one given most becomes the correct one, taken over all
        // keypads, also those the valid list leaves out.
        if (correct.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) {
            const int most = MostFrequentAnswer(valueCharacters(values));
            correct = most == 10 ? QStringLiteral("x") : QString::number(most);
        }
        // A keypad keeps its count when a later vote has fewer keypads.
        if (values.size() > printout.counts.size())
            printout.counts.resize(values.size(), 0);
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (valid.isValid(int(i + 1)) && IsCorrectAnswer(correct, values.at(i)))
                ++printout.counts[i];
        }
        // Also reached when no keypad was right, so such a vote lowers everybody's percentage.
        ++printout.possibleScore;
    }
    return printout;
}

QStringList QuizPrintoutLines(const QuizPrintout &printout, const NamesList &names)
{
    QStringList lines{QStringLiteral("Name/") + spaces(28) + QStringLiteral("Percentage") + spaces(10)
            + QStringLiteral("Total score/"),
        QStringLiteral("keypad") + spaces(28) + QStringLiteral("correct") + spaces(10) + QStringLiteral("possible score"),
        QString()};
    // Returning here also keeps the percentage below from dividing by zero.
    if (printout.possibleScore < 1) {
        lines << QString::fromLatin1(kNoCountedVotesNote);
        return lines;
    }
    // With 4 counted votes, a keypad right once gets 25% and 1/4.
    for (qsizetype i = 0; i < printout.counts.size(); ++i) {
        const int count = printout.counts.at(i);
        const QString label = KeypadToName(names, int(i + 1));
        const qint64 percent = roundHalfEven(double(count) * 100.0 / double(printout.possibleScore));
        lines << label + labelGap(label) + QString::number(percent) + QLatin1Char('%') + spaces(10)
                + QString::number(count) + QLatin1Char('/') + QString::number(printout.possibleScore);
    }
    return lines;
}

}  // namespace tallix::quiz
