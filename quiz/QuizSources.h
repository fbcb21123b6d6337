#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace tallix::quiz {

// A participant as the controller's names reply gives it.
struct ParticipantName
{
    QString Name;
    qint32 Keypad = 0;
    qint32 Weighting = 0;
};
using NamesList = QList<ParticipantName>;

// One quiz vote's answers and answer times from the results files of the presentation folder.
struct VoteResponses
{
    bool resultsFound = false;  // votes.rec exists
    // The answers field of the vote's latest votes.rec line: "v;v;..." or one character per
    // keypad (older writers); empty when the vote has no line.
    QString answers;
    // The answer times of the vote's latest response.rec line, "." as decimal separator, one entry
    // per keypad each followed by ";"; empty without such a line.
    QString times;
};

// The part of a path after its last "/" or "\", upper-cased: two vote paths name the same vote
// when these are equal.
QString UpperFileNameFromPath(const QString &path);

// The latest line of each vote in a results-like file (votes.rec, response.rec), read once.
class LatestRuns
{
public:
    // A missing file holds no lines.
    static LatestRuns load(const QString &path);
    bool exists() const { return m_exists; }
    // Field 4 of the vote's latest line (fields are cut at commas outside double quotes), without
    // its quotes; empty when the file has no line of the vote.
    QString field4(const QString &votePath) const;
    // Field 2 of the vote's latest line (its number of answers); nothing without such a line.
    std::optional<QString> answerCount(const QString &votePath) const;

private:
    struct Latest
    {
        qsizetype from = 0;  // field 4 in the file's bytes
        qsizetype length = 0;
        QString answerCount;
    };
    bool m_exists = false;
    QByteArray m_bytes;
    QHash<QString, Latest> m_latest;  // by upper-cased file name
};

// The results files of a presentation folder, read once for a scoring pass.
struct VoteSources
{
    static VoteSources load(const QString &presentationFolder);
    VoteResponses responses(const QString &votePath) const;

    LatestRuns votes;
    LatestRuns times;
};

// Reads votes.rec and response.rec of the folder for the vote (matched by file name).
VoteResponses ReadVoteResponses(const QString &presentationFolder, const QString &votePath);

// The correct-answer text of a vote definition ("" for none, for a rate vote, an unknown type or
// a missing file). "1".."9" are the answers 1 to 9, "x" the answer 10, "P" the most given.
QString GetCorrectAnswer(const QString &votePath);

// Weights of the answer values 0 to 12: 1 unless the definition's weightings name them.
using AnswerWeights = std::array<double, 13>;
AnswerWeights LoadQuestionWeightings(const QString &votePath);

// The answer given most often in an answers field of one character per keypad: 1 to 10 ("0" and
// "A" count as 10); a tie goes to the higher value; 10 when nothing was answered.
int MostFrequentAnswer(const QString &answers);

// The participant's name for a keypad, else the keypad number.
QString KeypadToName(const NamesList &names, int keypad);

// Orders the names by keypad number, keypad 0 as well; equal numbers keep their order.
void SortNamesByKeypad(NamesList &names);

// A names reply of the controller ("StartListOfNames", "keypad, name, weighting" lines,
// "EndListOfNames"): nothing for any other text. The keypad is the first field and the
// weighting the last; a name holding "," keeps its commas, and keeps the blank that follows the
// comma in the reply. A reply without participant lines gives an empty list.
bool IsNamesReply(const QString &text);
NamesList ParseNamesReply(const QString &text);

}  // namespace tallix::quiz
