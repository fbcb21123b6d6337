/*
 * Collects the texts painted on a thread into the innermost open PaintedTextLog, each tagged with
 * what was being painted. Role objects push the current role when built and restore it when
 * destroyed, so a nested painting can't disturb the outer one. The state is thread-local, and logs
 * and roles must end in the reverse order of their creation.
 */
#include "platform/chart/ChartTextLog.h"

#include <cmath>

namespace tallix::chart {

namespace {

thread_local PaintedTextLog *t_log = nullptr;

struct Role
{
    const void *source = nullptr;
    PaintedText::Kind kind = PaintedText::Kind::Mark;
    bool horizontal = false;
    double value = 0;
    QTransform base;
};
thread_local Role t_role;
thread_local std::vector<Role> t_outerRoles;

// The role of a painting begun: its source and the painter's transform then.
void enter(const void *source, const QTransform &base)
{
    t_outerRoles.push_back(t_role);
    t_role = Role{};
    t_role.source = source;
    t_role.base = base;
}

void leave()
{
    t_role = t_outerRoles.back();
    t_outerRoles.pop_back();
}

// Notes a text of the painting now; keepKind: the text's kind is the painter's own.
void note(PaintedText text, const QTransform &now, bool keepKind)
{
    text.source = t_role.source;
    if (!keepKind)
        text.kind = t_role.kind;
    text.horizontal = t_role.horizontal;
    text.value = t_role.value;
    // Qt applies the left transform first: now takes the text to device pixels, then the inverted
    // base takes it to the source's own pixels.
    const QTransform relative = now * t_role.base.inverted();
    text.rect = relative.mapRect(text.rect);
    // The root of the determinant is the mean scale: doubling both axes gives 4, so a 12-pixel
    // font is noted as 24.
    text.pixelSize = qRound(text.pixelSize * std::sqrt(std::abs(relative.determinant())));
    t_log->note(std::move(text));
}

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
    // Source and base carry over from the enclosing role.
    t_outerRoles.push_back(t_role);
    t_role.kind = kind;
    t_role.horizontal = horizontal;
    t_role.value = value;
}

TextRole::TextRole(const ChartModel &chart, const QTransform &base)
{
    enter(&chart, base);
}

TextRole::~TextRole()
{
    leave();
}

void noteText(PaintedText text, const QTransform &now)
{
    if (t_log)
        note(std::move(text), now, false);
}

}  // namespace detail

PaintedTextSource::PaintedTextSource(const void *source, const QTransform &base)
{
    enter(source, base);
}

PaintedTextSource::~PaintedTextSource()
{
    leave();
}

bool notePaintedText(PaintedText text, const QTransform &now)
{
    // Without a log the text must still be drawn.
    if (!t_log)
        return true;
    note(std::move(text), now, true);
    return !t_log->leavesOut();
}

}  // namespace tallix::chart
