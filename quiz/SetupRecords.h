#pragma once

// Reading a set-up file (.quz, .tqz) one record per line: each field is taken only when it can
// be read, so that a bad field keeps its value.

#include "common/Records.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::quiz {

// The most a set-up file may name: what the set-up windows and the leader boards can show. A
// file naming more is damaged and is not read.
inline constexpr qint64 kMaxSetupVotes = 200;
inline constexpr qint64 kMaxSetupPlaces = 100;  // places or teams shown on a board
inline constexpr qint64 kMaxSetupTeams = 99;

inline QString BeyondBoundMessage(const QString &path, qint64 count, const QString &what, qint64 most)
{
    return QStringLiteral("%1 names %2 %3, more than can be shown (at most %4): the file is not read.")
        .arg(path, QString::number(count), what, QString::number(most));
}

class SetupLines
{
public:
    explicit SetupLines(const QString &text)
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_lines = t.split(QLatin1Char('\n'));
        // The line end of the last record leaves one empty piece behind it.
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
    }

    bool atEnd() const { return m_next >= m_lines.size(); }
    // The next record's reader; an empty one past the end.
    RecordReader next() { return RecordReader(atEnd() ? QString() : m_lines.at(m_next++)); }
    QString nextLine() { return atEnd() ? QString() : m_lines.at(m_next++); }
    // Whether the record just read gave all its fields; the first that did not is remembered.
    bool check(const RecordReader &r)
    {
        if (!r.ok() && !m_failedLine)
            m_failedLine = int(m_next);
        return r.ok();
    }
    std::optional<int> failedLine() const { return m_failedLine; }

private:
    QStringList m_lines;
    qsizetype m_next = 0;
    std::optional<int> m_failedLine;
};

// Each read keeps the target as it was when the field cannot be read.
template<typename T, typename Read> void take(RecordReader &r, T &target, Read read)
{
    const auto value = read(r);
    if (r.ok())
        target = T(value);
}
inline void takeInt16(RecordReader &r, qint16 &target)
{
    take(r, target, [](RecordReader &x) { return x.readInt16(); });
}
inline void takeInt(RecordReader &r, qint32 &target)
{
    take(r, target, [](RecordReader &x) { return x.readInt(); });
}
inline void takeSingle(RecordReader &r, float &target)
{
    take(r, target, [](RecordReader &x) { return float(x.readNumber()); });
}
inline void takeNumber(RecordReader &r, double &target)
{
    take(r, target, [](RecordReader &x) { return x.readNumber(); });
}
inline void takeBool(RecordReader &r, bool &target)
{
    take(r, target, [](RecordReader &x) { return x.readBool(); });
}

}  // namespace tallix::quiz
