/*
 * Exchanges small marker files with other programs through the install folder and decides which
 * keypads count. The write and delete calls work on one marker name, so the two must be paired by
 * the caller. The keypad list is read once into an object that then answers from memory.
 */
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

int GetCurrentSlide(const QString &installFolder, int startSlide, const std::function<int()> &shownSlide)
{
    int slide = -1;
    // A blank marker leaves -1, and a number outside 16 bits is held at the limit, so 40000 gives
    // 32767.
    if (const std::optional<QString> text = readMarker(inFolder(installFolder, "currentSlide.txt"))) {
        RecordReader reader(*text);
        const qint64 number = reader.readInt();
        if (reader.ok() && !text->trimmed().isEmpty())
            slide = int(qBound(qint64(-32768), number, qint64(32767)));
    }
    // A marker that itself holds -1 counts as no marker here.
    if (slide == -1 && startSlide == 0 && shownSlide)
        slide = shownSlide();
    return slide;
}

ValidKeypads ValidKeypads::load(const QString &path)
{
    ValidKeypads valid;
    if (!fileExists(path))
        return valid;
    // Set before the text is read, so an empty file makes no keypad valid, while a missing one
    // admits them all.
    valid.m_fromFile = true;
    const TextRead read = readWholeFile(path);
    QString line = read.text.section(QLatin1Char('\n'), 0, 0);
    line = line.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('\r')).trimmed();
    line.remove(QLatin1Char('"'));
    // Position is the keypad number, so a character that is no digit still takes a place: "1x1"
    // rejects keypad 2 only.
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
