#pragma once

// Set-up files the team tests write beside a copy of the team sample.

#include "common/Files.h"
#include "team/TeamList.h"
#include "team/TeamSetupFile.h"

#include <gtest/gtest.h>

namespace tallix::team::testing {

// bars.tqz: the sample's votes over five teams of two keypads (five.tqt), five places shown as
// percentage bars beside their names, the board over the middle of the show.
inline void writeBarSetup(const QString &folder)
{
    TeamQuizSettings s;
    ASSERT_TRUE(LoadTeamQuizSetup(folder + QStringLiteral("/team.tqz"), s).found);
    TeamList five;
    const char *names[] = {"Red Team", "Blue Team", "Green Team", "Gold Team", "Grey Team"};
    for (int t = 0; t < 5; ++t)
        five.append({QLatin1String(names[t]), MemberText({QString::number(2 * t + 1), QString::number(2 * t + 2)}), 2});
    ASSERT_TRUE(SaveTeamFile(folder + QStringLiteral("/five.tqt"), five).ok);
    s.AssignedTeamFile = QStringLiteral("five.tqt");
    s.Teams = five;
    s.TeamsShown = 5;
    ResetTeamLayoutArrays(s);
    for (int r = 0; r < 5; ++r)
        s.TextPositions[r] = {{0.05, 0.05 + 0.18 * r}, {0.5, 0.05 + 0.18 * r}};
    s.Area = {0.6f, 0.6f, 0.2f, 0.2f};
    s.ResultsDisplay = 1;
    s.ScoresDisplay = 1;
    ASSERT_TRUE(SaveTeamQuizSetup(folder + QStringLiteral("/bars.tqz"), s).ok);
    // The list of voting slides every start but DISPLAY reads, as the add-in writes it.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/quizslds.txt"), QStringLiteral("\"q1.tlx\"\r\n\"q2.tlx\"\r\n\"q3.tlx\"\r\n")).ok);
}

}  // namespace tallix::team::testing
