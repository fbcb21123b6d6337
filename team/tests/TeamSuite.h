#pragma once

// The team sample as the presenter meets it: slidehost showing a copy of samples/team, the
// controller beside it.

#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "vote/tests/SuiteProcesses.h"

#include <optional>

namespace tallix::team::testing {

// Slides of samples/team/team.ppt (from 1).
namespace team_slide {
inline constexpr int Q1 = 2;  // its body lists 1. Red to 4. Yellow
inline constexpr int Q3 = 4;
inline constexpr int Board = 5;  // its "team" shape runs team on team.tqz
inline constexpr int End = 6;
}  // namespace team_slide

class TeamProcesses : public vote::testing::SuiteProcesses
{
public:
    TeamProcesses()
        : SuiteProcesses(QStringLiteral("team"), QStringLiteral("team.ppt"))
    { }
    QString file(const QString &name) const { return talk.path() + QLatin1Char('/') + name; }
};

inline QString installed(const char *name)
{
    return installFolder() + QLatin1String(name);
}

// The team program's visible window of that title.
inline std::optional<desk::WindowInfo> teamWindow(const QString &title)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("team") && w.visible && w.title == title)
            return w;
    return std::nullopt;
}

inline std::optional<desk::WindowInfo> boardWindow()
{
    return teamWindow(QStringLiteral("tallix - Quiz Results"));
}

}  // namespace tallix::team::testing
