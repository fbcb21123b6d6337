/*
 * Scores a quiz from the stored answers, ranks the keypads and prepares the texts for the leader
 * board and the results log. ScoreQuiz first settles path and correct answer per vote, then passes
 * the answers to a Scorer, which knows two layouts: values separated by ";" and one character per
 * keypad. The Scorer adds into the shared QuizScore and must be finished before the rows are
 * ranked. The board and the log then work from that score alone, apart from settings and names.
 * Scoring and board building can both change the caller's settings.
 */
#include "quiz/QuizScoring.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/Val.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

namespace tallix::quiz {

namespace {

// The answer value a correct-answer character names: 1 to 9, 10 for "x"; 0 for none.
int correctValue(QChar c)
{
    // Only a lower-case "x" stands for 10; "0" and other characters give 0.
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    return c == QLatin1Char('x') ? 10 : 0;
}

// The value of one answer of the "v;v;" layout; 0 for none.
int entryValue(const QString &entry)
{
    bool whole = false;
    const int value = entry.trimmed().toInt(&whole);
    return whole && value >= 1 && value <= 10 ? value : 0;
}

// The value of one answer of the one-character layout; 0 for none.
int characterValue(QChar r)
{
    if (r == QLatin1Char('A'))
        return 10;
    return r >= QLatin1Char('1') && r <= QLatin1Char('9') ? r.unicode() - '0' : 0;
}

// Adds votes into a score that it only refers to, so the score and the progress callbacks must
// outlive it. Feed it one vote at a time through normal or legacy, then call finish once.
class Scorer
{
public:
    Scorer(QuizScore &score, const ScoreProgress &progress, qsizetype voteCount)
        : m_score(score)
        , m_progress(progress)
        , m_voteCount(voteCount)
    { }

    void grow(int keypads)
    {
        if (keypads > m_score.KeypadScores.size()) {
            m_score.KeypadScores.resize(keypads, 0);
            m_score.KeypadTimes.resize(keypads, 0);
            m_score.KeypadVoted.resize(keypads, false);
        }
        // Remembers the widest vote, which finish turns into the keypad count.
        m_mostKeypads = std::max(m_mostKeypads, keypads);
    }

    void credit(qsizetype i, double weight, const QStringList &times)
    {
        m_score.KeypadScores[i] += weight;
        // The times text may be shorter than the answers; a keypad without a time still gets its
        // score.
        if (i < times.size())
            m_score.KeypadTimes[i] += val(times.at(i));
    }

    void normal(const QString &correct, const QString &answers, const QString &timeText,
        const AnswerWeights &weights, QuizSettings &settings)
    {
        const QStringList entries = answers.split(QLatin1Char(';'));
        const QStringList times = timeText.split(QLatin1Char(';'));
        // The text after the last ";" is no keypad: "1;3;" splits into three pieces and gives 2.
        const int m = int(entries.size() - 1);
        // The board must have room for all keypads when top scorers are counted; the field has 16
        // bits, hence the cap.
        if (m > settings.KeypadsShown && settings.ShowNumberOfMaxScorers)
            settings.KeypadsShown = qint16(std::min(m, 32767));
        // Progress starts at most once, at the first vote large enough, and its total assumes that
        // the other votes are as wide. The 64-bit product avoids overflow.
        if (qint64(m) * m_voteCount > kProgressSteps && !m_progressShown && m_progress.setUp) {
            m_progress.setUp(qint64(m) * m_voteCount);
            m_progressShown = true;
        }
        // Only this layout turns ranking on.
        m_score.ranked = true;
        grow(m);
        for (qsizetype i = 0; i < m; ++i) {
            if (m_progressShown && m_progress.increment)
                m_progress.increment();
            const QString e = entries.at(i).trimmed();
            if (correct.isEmpty() || e.isEmpty() || e == QLatin1String("-"))
                continue;
            // Set ahead of the "X" test, so an "X" counts as having voted though it can score
            // nothing.
            m_score.KeypadVoted[i] = true;
            if (e == QLatin1String("X"))
                continue;
            const int value = entryValue(e);
            // Credits once per occurrence in the correct text: answer 2 with correct "22" and
            // weight 1.5 adds 3, and the time twice. Value 0 gives no turns.
            for (int k = CorrectAnswerCount(correct, value); k > 0; --k)
                credit(i, weights[size_t(value)], times);
        }
    }

    void legacy(const QString &correct, const QString &answers, const QString &timeText,
        const AnswerWeights &weights)
    {
        const QStringList times = timeText.split(QLatin1Char(';'));
        // One character per keypad and no closing separator, so the full length counts; the times
        // are still separated by ";".
        const int count = int(answers.size());
        grow(count);
        for (qsizetype i = 0; i < count; ++i) {
            const int value = characterValue(answers.at(i));
            for (int k = CorrectAnswerCount(correct, value); k > 0; --k)
                credit(i, weights[size_t(value)], times);
        }
    }

    void finish()
    {
        if (m_progressShown && m_progress.finish)
            m_progress.finish();
        // Without any scored vote the score keeps the keypad count it came with.
        if (m_mostKeypads > 0)
            m_score.KeypadCount = m_mostKeypads;
        // Growing and then resizing leaves the three lists exactly as long as the keypad count,
        // which the ranking relies on.
        grow(m_score.KeypadCount);
        m_score.KeypadScores.resize(m_score.KeypadCount);
        m_score.KeypadTimes.resize(m_score.KeypadCount);
        m_score.KeypadVoted.resize(m_score.KeypadCount);
    }

private:
    QuizScore &m_score;
    const ScoreProgress &m_progress;
    qsizetype m_voteCount;
    bool m_progressShown = false;
    int m_mostKeypads = 0;
};

}  // namespace

// A ";" anywhere selects the separated layout: "3;10;" gives 3 and 10, and "3A-" gives 3, 10 and
// 0. Keypads without an answer stay in the list as 0, so index + 1 remains the keypad number.
QList<int> AnswerValues(const QString &answers)
{
    QList<int> values;
    if (answers.contains(QLatin1Char(';'))) {
        const QStringList entries = answers.split(QLatin1Char(';'));
        for (qsizetype i = 0; i + 1 < entries.size(); ++i)
            values << entryValue(entries.at(i));
    } else {
        for (const QChar r : answers)
            values << characterValue(r);
    }
    return values;
}

int CorrectAnswerCount(const QString &correct, int value)
{
    // Needed because unknown characters in the correct text also map to 0 and would match a
    // missing answer.
    if (value < 1 || value > 10)
        return 0;
    int count = 0;
    for (const QChar c : correct)
        if (correctValue(c) == value)
            ++count;
    return count;
}

bool IsCorrectAnswer(const QString &correct, int value)
{
    return CorrectAnswerCount(correct, value) > 0;
}

// Higher score first, then voters before non-voters, then the shorter time. The keypad number
// settles what is left, so the order does not depend on the sort being stable.
bool RanksAhead(const KeypadResultRow &a, const KeypadResultRow &b)
{
    if (a.score != b.score)
        return a.score > b.score;
    if (a.voted != b.voted)
        return a.voted;
    if (a.time != b.time)
        return a.time < b.time;
    return a.keypad < b.keypad;
}

QuizScore ScoreQuiz(const QString &presentationFolder, QuizSettings &settings, const ScoreProgress &progress)
{
    QuizScore score;
    const qsizetype n = settings.Votes.size();
    QStringList paths;
    for (const QString &name : std::as_const(settings.Votes)) {
        const QString path = isBareFileName(name)
            ? findFileNoCase(presentationFolder, name.trimmed())
            : QString();
        const bool exists = !path.isEmpty() && fileExists(path);
        // A missing vote adds an empty path and an empty answer, which keeps both lists in step
        // with the votes.
        paths << (exists ? path : QString());
        score.CorrectAnswers << (exists ? GetCorrectAnswer(path) : QString());
    }
    // Both results files are read once for the pass.
    const VoteSources sources = VoteSources::load(presentationFolder);
    score.resultsFound = sources.votes.exists();
    if (!score.resultsFound)
        return score;

    Scorer scorer(score, progress, n);
    for (qsizetype v = 0; v < n; ++v) {
        const QString &path = paths.at(v);
        const VoteResponses responses = path.isEmpty() ? VoteResponses{} : sources.responses(path);
        AnswerWeights weights;
        weights.fill(1);
        // The vote's best score counts whether or not the vote has answers or a correct answer.
        double best = 1;
        if (settings.UseWeightings == 1) {
            if (!path.isEmpty())
                weights = LoadQuestionWeightings(path);
            // Takes the highest of weights 0 to 10 as the vote's best, but no less than -1; votes
            // with bests 1, 2 and 1 add 4 to the maximum.
            if (settings.ShowNumberOfMaxScorers)
                best = std::max(-1.0, *std::max_element(weights.begin(), weights.begin() + 11));
        }
        score.MaximumPossibleScore += best;
        QString &correct = score.CorrectAnswers[v];
        const QString &answers = responses.answers;
        const bool legacyLayout = !answers.isEmpty() && !answers.contains(QLatin1Char(';'));
        // The majority answer replaces "P" through the reference, so the returned score shows the
        // answer actually used.
        if (legacyLayout && correct.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) {
            const int most = MostFrequentAnswer(answers);
            correct = most == 10 ? QStringLiteral("x") : QString::number(most);
        }
        if (answers.isEmpty())
            continue;
        if (legacyLayout)
            scorer.legacy(correct, answers, responses.times, weights);
        else
            scorer.normal(correct, answers, responses.times, weights, settings);
    }
    scorer.finish();

    // Without ranking the rows exist but keep their default values.
    score.Ranking = QList<KeypadResultRow>(score.KeypadCount);
    if (score.ranked) {
        for (int i = 0; i < score.KeypadCount; ++i)
            score.Ranking[i] = {i + 1, score.KeypadScores.at(i), score.KeypadTimes.at(i), score.KeypadVoted.at(i)};
        std::sort(score.Ranking.begin(), score.Ranking.end(), RanksAhead);
    }
    return score;
}

QString QuizResultsRecord(const QString &quizFile, const QuizScore &score)
{
    QString text = RecordWriter().addString(QStringLiteral("Results for ") + quizFile).record();
    // Keypad order, not rank order; value(i) gives 0 should a list be shorter. The row of
    // asterisks closes the block.
    for (int i = 0; i < score.KeypadCount; ++i) {
        text += RecordWriter()
                    .addString(QStringLiteral("Keypad number: ") + QString::number(i + 1))
                    .addSingle(float(score.KeypadScores.value(i)))
                    .addString(QStringLiteral("Time"))
                    .addSingle(float(score.KeypadTimes.value(i)))
                    .record();
    }
    text += RecordWriter().addString(QString(37, QLatin1Char('*'))).record();
    return text;
}

// An empty result means success; otherwise the text is the message to show. Appending keeps the
// results of earlier quizzes.
std::optional<QString> AppendQuizResults(
    const QString &presentationFolder, const QString &quizFile, const QuizScore &score)
{
    const QString path = findFileNoCase(presentationFolder, QStringLiteral("quiz.txt"));
    if (fileExists(path) && isReadOnly(path))
        return presentationFolder + QStringLiteral("/quiz.txt is read only - not saving results");
    const FileResult written = appendRecord(path, QuizResultsRecord(quizFile, score));
    if (!written)
        return presentationFolder + QStringLiteral("/quiz.txt could not be written: ") + written.error;
    return std::nullopt;
}

BoardTexts QuizBoardTexts(const QuizScore &score, QuizSettings &settings, const NamesList &names)
{
    BoardTexts board;
    const QList<KeypadResultRow> &rows = score.Ranking;
    if (settings.ShowNumberOfMaxScorers) {
        int count = 0;
        // Relies on the ranking: top scorers stand first, so counting can stop at the first other
        // score.
        while (count < rows.size() && rows.at(count).score == score.MaximumPossibleScore)
            ++count;
        board.maxScorerCount = count;
        return board;
    }
    if (settings.KeypadsStartFrom < 1)
        settings.KeypadsStartFrom = 1;
    // Start 4 with 3 shown covers indexes 3 to 5, places 4 to 6; the loop ends early when the rows
    // run out.
    const qsizetype first = settings.KeypadsStartFrom - 1;
    for (qsizetype p = first; p < first + settings.KeypadsShown && p < rows.size(); ++p) {
        const KeypadResultRow &row = rows.at(p);
        BoardPlace place;
        if (!row.voted) {
            place.label = QStringLiteral("-");
            place.score = QStringLiteral("-");
            if (settings.ShowOnlyMaxScorers && p >= 1)
                place.labelActive = place.scoreActive = false;
        } else {
            if (settings.ShowParticipantLabels == 1)
                place.label = KeypadToName(names, row.keypad);
            if (settings.ShowScores == 1)
                place.score = settings.TextToAdd[0] + QString::number(qint64(std::round(row.score)))
                    + settings.TextToAdd[1];
            // Compares with the first row, so keypads tied for the top score stay active even on a
            // board that starts further down.
            if (settings.ShowOnlyMaxScorers && p > 0 && row.score < rows.first().score) {
                place.labelActive = false;
                if (settings.ShowScores == 1)
                    place.scoreActive = false;
            }
        }
        board.places << place;
    }
    return board;
}

}  // namespace tallix::quiz
