#include "quiz/QuizMarkers.h"

#include "common/Files.h"
#include "common/Markers.h"
#include "common/Records.h"

namespace tallix::quiz {

namespace {
QString inFolder(const QString &folder, const char *name)
{
    return findFileNoCase(folder, QString::fromLatin1(name));
}
}  // namespace

bool WriteQuizActiveMarker(const QString &installFolder)
{
    return createActiveMarker(
        inFolder(installFolder, kQuizActiveMarker), RecordWriter().addString(QStringLiteral("Blah")).record())
        .ok;
}

bool DeleteQuizActiveMarker(const QString &installFolder)
{
    return deleteMarker(inFolder(installFolder, kQuizActiveMarker));
}

bool WriteQuizInsertComplete(const QString &installFolder)
{
    const bool written = createMarker(inFolder(installFolder, kQuizInsertCompleteMarker),
        RecordWriter().addString(QStringLiteral("Quiz insert complete")).record())
                             .ok;
    DeleteQuizActiveMarker(installFolder);
    return written;
}

std::optional<int> ReadCurrentSlideFile(const QString &installFolder)
{
    const std::optional<QString> text = readMarker(inFolder(installFolder, "currentSlide.txt"));
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    RecordReader reader(*text);
    const qint64 slide = reader.readInt();
    if (!reader.ok())
        return std::nullopt;
    return int(slide);
}

ValidKeypads ValidKeypads::load(const QString &path)
{
    ValidKeypads valid;
    if (!fileExists(path))
        return valid;
    valid.m_fromFile = true;
    const TextRead read = readWholeFile(path);
    QString line = read.text.section(QLatin1Char('\n'), 0, 0);
    line = line.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('\r')).trimmed();
    line.remove(QLatin1Char('"'));
    for (const QChar c : std::as_const(line))
        valid.m_entries << (c.isDigit() ? c.digitValue() : 0);
    return valid;
}

bool ValidKeypads::isValid(int keypad) const
{
    if (keypad < 1)
        return false;
    if (!m_fromFile)
        return true;
    return keypad <= m_entries.size() && m_entries.at(keypad - 1) == 1;
}

}  // namespace tallix::quiz
