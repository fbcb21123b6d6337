#include "platform/chart/ChartTextLog.h"

namespace tallix::chart {

namespace {

thread_local PaintedTextLog *t_log = nullptr;

struct Role
{
    const ChartModel *chart = nullptr;
    PaintedText::Kind kind = PaintedText::Kind::Mark;
    bool horizontal = false;
    double value = 0;
    QTransform base;
};
thread_local Role t_role;
thread_local std::vector<Role> t_outerRoles;

}  // namespace

PaintedTextLog::PaintedTextLog(bool leaveOut)
    : m_outer(t_log)
    , m_leaveOut(leaveOut)
{
    t_log = this;
}

PaintedTextLog::~PaintedTextLog()
{
    t_log = m_outer;
}

PaintedTextLog *PaintedTextLog::current()
{
    return t_log;
}

namespace detail {

TextRole::TextRole(PaintedText::Kind kind, bool horizontal, double value)
{
    t_outerRoles.push_back(t_role);
    t_role.kind = kind;
    t_role.horizontal = horizontal;
    t_role.value = value;
}

TextRole::TextRole(const ChartModel &chart, const QTransform &base)
{
    t_outerRoles.push_back(t_role);
    t_role = Role{};
    t_role.chart = &chart;
    t_role.base = base;
}

TextRole::~TextRole()
{
    t_role = t_outerRoles.back();
    t_outerRoles.pop_back();
}

void noteText(PaintedText text, const QTransform &now)
{
    if (!t_log)
        return;
    text.chart = t_role.chart;
    text.kind = t_role.kind;
    text.horizontal = t_role.horizontal;
    text.value = t_role.value;
    text.rect = (now * t_role.base.inverted()).mapRect(text.rect);
    t_log->note(std::move(text));
}

}  // namespace detail

}  // namespace tallix::chart
