#pragma once

// A team quiz in a folder of its own, for the team benchmarks: quiz votes of four answers with
// weights and one stored run each of every keypad, and teams that share the keypads out in turn.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "team/TeamSetupFile.h"

#include <QTemporaryDir>

namespace tallix::bench {

struct TeamQuizFolder
{
    TeamQuizFolder(int votes, int teams, int keypads)
    {
        QString lines;
        for (int v = 0; v < votes; ++v) {
            formats::VoteDefinition d;
            d.AnswerCount = 4;
            d.VoteType = 2;
            d.StartFrom = 1;
            d.CorrectAnswers = v % 3 == 0 ? QStringLiteral("13") : QString::number(1 + v % 4);
            d.WeightedScores = {0, 1, 2, 3, 4};
            const QString name = QStringLiteral("q%1.tlx").arg(v);
            formats::WriteVoteDefinition(dir.filePath(name), d);
            settings.QuizVotes << name;
            QString answers;
            for (int k = 0; k < keypads; ++k)
                answers += k % 9 == 0 ? QStringLiteral("-;") : QString::number(1 + (k + v) % 4) + QLatin1Char(';');
            lines += QStringLiteral("\"%1\",4,%2,\"%3\",\"09:00:00\",\"01/02/2026\"\r\n").arg(name).arg(keypads).arg(answers);
        }
        writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), lines);
        for (int t = 0; t < teams; ++t) {
            QStringList members;
            for (int k = t + 1; k <= keypads; k += teams)
                members << QString::number(k);
            settings.Teams.append({QStringLiteral("Team %1").arg(t + 1), team::MemberText(members), qint16(members.size())});
        }
    }

    QTemporaryDir dir;
    team::TeamQuizSettings settings;  // the votes and teams
};

}  // namespace tallix::bench
