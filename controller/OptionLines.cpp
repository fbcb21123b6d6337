/*
 * Applies single option lines of a command to the shared ControllerState, or passes them on to the
 * core and its host. handle() tests each line against several independent patterns, so one line
 * can take more than one path: a task line with "=" is first logged by keyValue and then handled
 * by task. Values that do not parse mostly leave the state as it was. The task array written here
 * has its newest entry in slot 0.
 */
#include "controller/OptionLines.h"

#include "common/Val.h"
#include "controller/ControllerCore.h"

#include <limits>

namespace tallix::controller {

namespace {

// A 16-bit whole number from a text, or nothing when the text is no number or out of range.
std::optional<qint16> int16Of(const QString &text, bool mustBeNumeric)
{
    // Without mustBeNumeric the text goes straight to val and only the range counts; 40000 gives
    // nothing, as the limit is 32767.
    if (mustBeNumeric && !isNumeric(text))
        return std::nullopt;
    const qint64 n = roundHalfEven(val(text));
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(n);
}

// True or False as the original runtime reads a Boolean text; nothing for other texts.
std::optional<bool> boolOf(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (isNumeric(text))
        return val(text) != 0;
    return std::nullopt;
}

// InStr semantics: an empty slot contains nothing.
bool slotContains(const QString &slot, const QString &caption)
{
    // A part of the caption is enough and case counts: "Edit" is found in "Editor", but "edit" is
    // not.
    return !slot.isEmpty() && slot.contains(caption);
}

}  // namespace

OptionLines::OptionLines(ControllerCore &core)
    : m_core(core)
{ }

void OptionLines::handle(QStringList &lines, int index)
{
    if (lines[index].startsWith(QLatin1String("CLEAR//"), Qt::CaseInsensitive))
        m_core.responses().acknowledge(lines, index);
    // Read only after acknowledge, which is given the list itself.
    const QString line = lines[index];
    // The exact length matters, because group() takes the group from the last character alone.
    if (line.size() == 16 && line.startsWith(QLatin1String("STARTVOTE"), Qt::CaseInsensitive))
        group(line);
    if (line.startsWith(QLatin1String("PCAOPTIONS"), Qt::CaseInsensitive))
        allowedValues(line);
    if (line.contains(QLatin1Char('=')))
        keyValue(lines, index);
    // This test is case-sensitive and wide; task() itself looks for AddTask or DeleteTask.
    if (line.contains(QLatin1String("Task")))
        task(line);
}

void OptionLines::group(const QString &line)
{
    ControllerState &s = m_core.state();
    s.vote.group = qint16(roundHalfEven(val(line.right(1))));
    s.vote.voteRunning = true;
    s.executeTimer.setEnabled(true);
}

void OptionLines::allowedValues(const QString &line)
{
    // Skips the ten letters of the keyword and one separator.
    QString list = line.mid(11);
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    // Closes the list with a comma whether or not the sender did: "1,3,5" and "1,3,5," both end as
    // "1,3,5,", while a lone "," becomes an empty list.
    if (!list.isEmpty() && !list.endsWith(QLatin1Char(',')))
        list += QLatin1Char(',');
    m_core.state().vote.pcaOptions = list;
}

void OptionLines::keyValue(const QStringList &lines, int index)
{
    const QString &line = lines[index];
    m_core.logEvent(line);
    const QStringList parts = line.split(QLatin1Char('='));
    const QString key = parts[0].toLower();
    // The value ends at a second "=", so "votename=A=B" stores "A". A line without a known key is
    // logged and changes nothing here.
    const QString value = parts.value(1);
    VoteRunOptions &vote = m_core.state().vote;

    if (key == QLatin1String("options") || key == QLatin1String("startfrom")
        || key == QLatin1String("orbitkeydisplay")) {
        // A value that does not fit a 16-bit field leaves the field as it was.
        const std::optional<qint16> n = int16Of(value, false);
        if (!n)
            return;
        if (key == QLatin1String("options"))
            vote.options = *n;
        else if (key == QLatin1String("startfrom"))
            vote.startFrom = *n;
        else
            vote.orbitKeyDisplay = *n;
    } else if (key == QLatin1String("votename")) {
        vote.voteName = value;
    } else if (key == QLatin1String("keypadsactive")) {
        vote.keypadsActive = value;
    } else if (key == QLatin1String("abstain")) {
        abstain(value);
    } else if (key == QLatin1String("balloonhelp")) {
        // A command sent internally used to arrive twice; show it once.
        if (index > 0 && lines[index - 1] == line)
            return;
        balloon(value);
    } else if (key == QLatin1String("randomvotestring")) {
        randomVotes(value);
    } else if (key == QLatin1String("fakevotes")) {
        fakeVotes(value);
    }
}

void OptionLines::abstain(const QString &value)
{
    ControllerState &s = m_core.state();
    const QStringList parts = value.split(QLatin1Char(','));
    // A flag that is neither true nor false sets nothing.
    const std::optional<bool> allow = boolOf(parts[0].trimmed());
    if (!allow)
        return;
    s.allowAbstain = *allow;
    // Without a second part the key goes back to "0" rather than keeping its former value.
    s.abstainKey = parts.size() > 1 ? doubleText(val(parts[1])) : QStringLiteral("0");
}

void OptionLines::balloon(const QString &value)
{
    // The order is text, title, icon: "Low battery@@Receiver@@2" shows icon 2 with the title
    // "Receiver". Missing parts are empty, and a number outside 0 to 3 becomes 0.
    const QStringList parts = value.split(QStringLiteral("@@"));
    const QString icon = parts.value(2);
    int iconCode = 0;
    if (isNumeric(icon)) {
        const qint64 n = roundHalfEven(val(icon));
        iconCode = n >= 0 && n <= 3 ? int(n) : 0;
    }
    m_core.host().showBalloon(iconCode, parts.value(1), parts.value(0));
}

void OptionLines::randomVotes(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(';'));
    // A part that is no number rejects the whole line.
    for (const QString &part : parts) {
        // All parts are checked before the first is stored, even those beyond the last keypad, so
        // a rejected line leaves no half-written votes.
        if (!isNumeric(part))
            return;
    }
    QVector<float> &pending = m_core.state().pending.value;
    // Part j goes to keypad j + 1. Surplus parts are ignored, and keypads without a part keep
    // their value.
    for (qsizetype j = 0; j < parts.size() && j < pending.size(); ++j)
        pending[j] = float(val(parts[j]));
}

void OptionLines::fakeVotes(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    int flag = 0;
    // Only the first character counts: "1" gives 1, and "2" leaves the flag at 0.
    if (parts[0].startsWith(QLatin1Char('0')) || parts[0].startsWith(QLatin1Char('1')))
        flag = parts[0].at(0).digitValue();
    // -1 stands for a number left out: "1,5" passes 1, 5 and -1. A number that is present but
    // unusable drops the whole line.
    int numbers[2] = {-1, -1};
    for (int n = 0; n < 2; ++n) {
        if (parts.size() <= n + 1)
            break;
        const std::optional<qint16> number = int16Of(parts[n + 1], true);
        if (!number)
            return;
        numbers[n] = *number;
    }
    m_core.simulateVotes(flag, numbers[0], numbers[1]);
}

void OptionLines::task(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QStringList parts = (equals < 0 ? line : line.mid(equals + 1)).split(QLatin1Char(','));
    // Two parts are needed for deleting too, though only the caption is used; this is why the tray
    // appends ",X" to its DeleteTask line.
    if (parts.size() < 2)
        return;
    const QString &caption = parts[0];
    auto &tasks = m_core.state().tasks;
    if (line.contains(QLatin1String("AddTask"))) {
        for (const TaskEntry &entry : tasks) {
            if (slotContains(entry.caption, caption))
                return;
        }
        // Shifting starts at the end so that no entry is overwritten before it is copied. With all
        // 11 slots full, the oldest entry drops out.
        for (int r = kTaskSlots - 1; r > 0; --r)
            tasks[r] = tasks[r - 1];
        tasks[0] = TaskEntry{caption, parts[1]};
    } else if (line.contains(QLatin1String("DeleteTask"))) {
        // The last slot is handled apart because the loop below always copies from slot r + 1 and
        // so stops one short of it.
        if (slotContains(tasks[kTaskSlots - 1].caption, caption)) {
            tasks[kTaskSlots - 1] = TaskEntry{};
            return;
        }
        for (int r = 0; r < kTaskSlots - 1; ++r) {
            if (slotContains(tasks[r].caption, caption)) {
                tasks[r] = tasks[r + 1];
                tasks[r + 1] = TaskEntry{};
            }
            // Carries the gap to the end: deleting B from A, B, C moves C into slot 1 and empties
            // slot 2, which the next round fills from slot 3, and so on.
            if (tasks[r].caption.isEmpty()) {
                tasks[r] = tasks[r + 1];
                tasks[r + 1] = TaskEntry{};
            }
        }
    }
}

}  // namespace tallix::controller
