#pragma once

#include "quiz/QuizSources.h"
#include "team/TeamList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tallix::workbook {
class Workbook;
}

// The team quiz results workbook: every team's figures in every round, the rounds' votes and the
// teams' members. The rounds are read once; the figures are computed here, not by the leader
// board's scoring.
namespace tallix::team {

// One quiz vote of a round as the export scores it.
struct ExportVote
{
    QString file;
    QString correctAnswer;  // empty: the vote adds nothing
    quiz::AnswerWeights weights{};
    QString responses;  // the latest votes.rec answers field; empty without a run
};

// One round: a "team" trigger shape's set-up file with the votes and teams it defines.
struct ExportRound
{
    QString file;  // as the shape names it
    bool found = false;  // the set-up file was read
    QList<ExportVote> votes;
    TeamList teams;
};

// The set-up file a trigger's click action names: the text from the fifth character after
// ".EXE" (any case), its first comma field, trimmed. Empty without ".EXE".
QString RoundFileOfAction(const QString &runText);

// The largest weight among the answers the key names ("1".."9" their answer, "x" answer 10, any
// other character answer 0), at least 1. A name given twice counts once.
double VoteMaximum(const QString &correctAnswer, const quiz::AnswerWeights &weights);

// One team's figures in one round.
struct RoundFigures
{
    qint32 raw = 0;  // correct answers of the members
    double weighted = 0;  // sum of their answers' weights
    double maximum = 0;  // sum of the keyed votes' maxima
    // weighted / (members x maximum); none when that has no result (no members, no keyed vote).
    std::optional<double> percentage;
};
RoundFigures ScoreRound(const QList<ExportVote> &votes, const QuizTeam &team);

// A team's figures over the rounds it took part in.
struct TeamTotals
{
    qint32 raw = 0;
    double weighted = 0;  // the exact sum; rounded once, when written
    double maximum = 0;
    double percentage = 0;  // weighted / (members in the last round x maximum); 0 without result
};

// Reads every round's set-up file once from the presentation folder (teams rebuilt from an
// assigned vote or team file), and each vote's key, weights and latest run, votes.rec read once.
QList<ExportRound> LoadExportRounds(const QString &presentationFolder, const QStringList &roundFiles);

// Per team of the last round, its place in each round's team list: matched by name (the n-th
// team of a name matches the n-th of that name); -1 where the round has no such team.
QList<QList<int>> MatchTeamsByName(const QList<ExportRound> &rounds);

// The workbook: one sheet with the scores by round and the totals, the round details and the
// team members.
std::unique_ptr<workbook::Workbook> BuildTeamResultsWorkbook(const QList<ExportRound> &rounds);

// The name offered: ProposedWorkbookName with " - Team Quiz Results.xls".
QString ProposedTeamWorkbookName(const QString &folder, const QDateTime &moment);

}  // namespace tallix::team
