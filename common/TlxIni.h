#pragma once

#include "common/Files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix {

// The shared settings file tlx.ini: sections headed "[NAME]" and setting lines "KEY,value" or
// "key=value", with the lines of every program in one file. Changes touch only the lines they
// name: every other line is written back byte for byte with its own line end; new lines end
// in CR LF. Lines before the first header belong to the section "".
class TlxIni
{
public:
    // Reads the file when it exists; a missing file is an empty one (created by save()).
    explicit TlxIni(const QString &path);

    QString path() const { return m_path; }
    bool existed() const { return m_existed; }
    // False when the file exists but could not be read; save() then refuses to write.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    QString text() const;
    QStringList lines() const;  // without line ends
    QStringList sections() const;  // header names without brackets, in file order
    bool hasSection(const QString &section) const;  // without regard to case

    // The value of the first line of that key (trimmed; separator "," or "=", whichever comes
    // first), in the section when one is named, else anywhere in the file.
    std::optional<QString> value(const QString &key, const QString &section = QString(),
        Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The lines of a section's body (header excluded), as they stand.
    QStringList sectionLines(const QString &section) const;

    // The file read as sequential items (separated by commas or line ends, quotes removed):
    // the item that follows the first (or last) item equal to `item` without regard to case.
    std::optional<QString> itemAfter(const QString &item, bool last = false) const;

    // Sets the first line of the key in the section to key, separator and value; without one,
    // adds the line after the section's last non-empty line, and adds the section (at the end
    // of the file) when it is missing.
    void setValue(
        const QString &section, const QString &key, const QString &value, QChar separator = QLatin1Char(','));
    // Replaces the body of a section with the lines given, or adds the section at the end.
    void setSection(const QString &section, const QStringList &lines);

    // Writes the file whole (temporary file and rename); the old file is never deleted first.
    FileResult save() const;

private:
    struct Line
    {
        QByteArray raw;  // as read, or UTF-8 for a line set here
        QByteArray end;  // "\r\n", "\n", "\r" or "" for a last line without one
        QString text;
    };
    static bool isHeader(const QString &text, QString *name = nullptr);
    // [begin, end) of the body of the section; begin is -1 when it is missing.
    std::pair<qsizetype, qsizetype> sectionRange(const QString &section) const;
    static Line makeLine(const QString &text);
    void appendLine(const QString &text);

    QString m_path;
    bool m_existed = false;
    QString m_error;
    QList<Line> m_lines;
};

}  // namespace tallix
