/*
 * Looks up what scoring needs to know about a vote: its latest answers and times from the results
 * files, its correct answers and weights from its definition. LatestRuns reads a file once,
 * indexes it by upper-cased file name and keeps the bytes, from which field4 cuts and decodes a
 * text when asked. VoteSources pairs the index of votes.rec with that of response.rec, so many
 * votes can be served from one read. The other functions find the most given answer and handle the
 * participants' names.
 */
#include "quiz/QuizSources.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Val.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "formats/VotesRec.h"

#include <QStringList>

#include <algorithm>

namespace tallix::quiz {

namespace {

formats::VoteDefinition readDefinition(const QString &votePath, bool *found)
{
    formats::VoteDefinition def;
    *found = formats::ReadVoteDefinition(votePath, def, {formats::TlxRules::Editor, true, false});
    return def;
}

}  // namespace

QString UpperFileNameFromPath(const QString &path)
{
    return fileNameOf(path).toUpper();
}

LatestRuns LatestRuns::load(const QString &path)
{
    LatestRuns runs;
    // A path for which linkLeavesItsFolder holds is treated as a missing file and is not read.
    runs.m_exists = fileExists(path) && !linkLeavesItsFolder(path);
    if (!runs.m_exists)
        return runs;
    // If no bytes can be had from an existing file, the index is empty but exists() stays true.
    runs.m_bytes = readWholeBytes(path).value_or(QByteArray());
    for (const formats::RunEntry &e : formats::ListRuns(runs.m_bytes))
        runs.m_latest.insert(UpperFileNameFromPath(e.VoteName), {e.EntriesFrom, e.EntriesLength, e.AnswerCount});
    return runs;
}

QString LatestRuns::field4(const QString &votePath) const
{
    const auto found = m_latest.constFind(UpperFileNameFromPath(votePath));
    if (found == m_latest.constEnd())
        return QString();
    return decodeText(m_bytes.mid(found->from, found->length));
}

std::optional<QString> LatestRuns::answerCount(const QString &votePath) const
{
    const auto found = m_latest.constFind(UpperFileNameFromPath(votePath));
    if (found == m_latest.constEnd())
        return std::nullopt;
    return found->answerCount;
}

VoteSources VoteSources::load(const QString &presentationFolder)
{
    return {LatestRuns::load(findFileNoCase(presentationFolder, QStringLiteral("votes.rec"))),
        LatestRuns::load(findFileNoCase(presentationFolder, QStringLiteral("response.rec")))};
}

VoteResponses VoteSources::responses(const QString &votePath) const
{
    VoteResponses r;
    r.resultsFound = votes.exists();
    r.answers = votes.field4(votePath);
    // Times written with a decimal comma stay in their quoted field; "." is the separator here.
    r.times = times.field4(votePath);
    // "12,5;3,0;" becomes "12.5;3.0;": the ";" between keypads is not touched.
    r.times.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

VoteResponses ReadVoteResponses(const QString &presentationFolder, const QString &votePath)
{
    return VoteSources::load(presentationFolder).responses(votePath);
}

QString GetCorrectAnswer(const QString &votePath)
{
    bool found = false;
    const formats::VoteDefinition def = readDefinition(votePath, &found);
    // These cases give the same empty text as a question without a correct answer;
    // ReadOfferedVotes relies on that to leave such votes out.
    if (!found || def.VoteType > 14 || def.VoteType < 0 || def.VoteType == formats::vote_type::Rate)
        return QString();
    return def.CorrectAnswers;
}

AnswerWeights LoadQuestionWeightings(const QString &votePath)
{
    AnswerWeights weights;
    weights.fill(1);
    bool found = false;
    const formats::VoteDefinition def = readDefinition(votePath, &found);
    if (!found)
        return weights;
    // Every piece counts: the empty one behind the list's last "," weighs its answer 0.
    const qsizetype named = qMin<qsizetype>(def.WeightingPieceCount, qsizetype(weights.size()));
    // Three pieces set the weights of answers 0 to 2, and 3 to 12 keep their 1. The qMin keeps a
    // longer list within the array.
    for (qsizetype k = 0; k < named; ++k)
        weights[size_t(k)] = def.WeightedScores[size_t(k)];
    return weights;
}

int MostFrequentAnswer(const QString &answers)
{
    std::array<int, 11> counts{};
    for (const QChar c : answers) {
        if (c == QLatin1Char('-') || c == QLatin1Char('X'))
            continue;
        // Whatever is not "1" to "9", "-" or "X" counts as 10, separators too: "1;1;2;" would give
        // 10 for its three ";". The text must therefore have one character per keypad.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            ++counts[size_t(c.unicode() - '0')];
        else
            ++counts[10];
    }
    int best = 10;
    int bestCount = 0;
    // Ascending, so that a tie goes to the higher value.
    for (int v = 1; v <= 10; ++v) {
        // The test for more than 0 keeps an answer nobody gave from winning while bestCount is
        // still 0. For "1221" both answers have two votes, and 2 replaces 1 because equality is
        // enough.
        if (counts[size_t(v)] > 0 && counts[size_t(v)] >= bestCount) {
            best = v;
            bestCount = counts[size_t(v)];
        }
    }
    return best;
}

QString KeypadToName(const NamesList &names, int keypad)
{
    // With several entries for one keypad the first in the list wins.
    for (const ParticipantName &p : names)
        if (p.Keypad == keypad)
            return p.Name;
    return QString::number(keypad);
}

void SortNamesByKeypad(NamesList &names)
{
    std::stable_sort(names.begin(), names.end(), [](const ParticipantName &a, const ParticipantName &b) {
        return a.Keypad < b.Keypad;
    });
}

bool IsNamesReply(const QString &text)
{
    // Looks for the closing line, so a reply cut off before its end is not accepted.
    return text.contains(QLatin1String("EndListOfNames"));
}

NamesList ParseNamesReply(const QString &text)
{
    NamesList names;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The first and the last line are the list's brackets.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        // Cutting at the outer commas keeps those inside a name: "7, Red, Blue, 2" gives keypad 7,
        // name " Red, Blue" and weighting 2. With a single comma the rest is the name and the
        // weighting stays 0.
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype last = line.lastIndexOf(QLatin1Char(','));
        ParticipantName p;
        p.Keypad = qint32(roundHalfEven(val(first < 0 ? line : line.left(first))));
        if (first >= 0 && last > first) {
            p.Name = line.mid(first + 1, last - first - 1);
            p.Weighting = qint32(roundHalfEven(val(line.mid(last + 1))));
        } else if (first >= 0) {
            p.Name = line.mid(first + 1);
        }
        names.append(p);
    }
    return names;
}

}  // namespace tallix::quiz
