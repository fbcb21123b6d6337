#include "formats/FlashpollTemplate.h"

#include "common/Files.h"
#include "common/Val.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace tallix::formats {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuestionBreak = QChar(11);
constexpr qint64 kMaxTemplateSize = 1024 * 1024;
constexpr int kMaxAnswers = 11;

QString layoutLine(const QList<qint32> &values)
{
    QStringList parts;
    for (int i = 0; i < 7; ++i)
        parts << QString::number(values.value(i));
    return parts.join(QLatin1Char(','));
}

QList<qint32> layoutValues(const QString &line)
{
    QList<qint32> values(7, 0);
    const QStringList parts = line.split(QLatin1Char(','));
    for (int i = 0; i < 7 && i < parts.size(); ++i)
        values[i] = qint32(
            std::clamp<qint64>(tallix::roundHalfEven(tallix::val(parts.at(i))), INT32_MIN, INT32_MAX));
    return values;
}

}  // namespace

QString FlashpollFolder(const QString &installFolder)
{
    return tallix::joinPath(installFolder, QStringLiteral("template/flashpoll/"));
}

QString FlashpollTemplatePath(const QString &installFolder, const QString &name, bool rapid)
{
    return FlashpollFolder(installFolder) + (rapid ? QStringLiteral("gen_") : QString()) + name
        + QStringLiteral(".fpq");
}

QString FlashpollTemplateText(const FlashpollTemplate &t)
{
    qsizetype count = qMin<qsizetype>(t.Answers.size(), kMaxAnswers);
    while (count > 0 && t.Answers.at(count - 1).isEmpty())
        --count;
    QString text = (t.StartFrom == 0 ? QStringLiteral("0") : QStringLiteral("1")) + kCrLf;
    text += QString::number(count) + kCrLf;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (qsizetype i = 0; i < count; ++i)
        text += QString(t.Answers.at(i)).replace(lineBreak, QStringLiteral(" ")) + kCrLf;
    text += layoutLine(t.Layout1) + kCrLf;
    text += layoutLine(t.Layout2) + kCrLf;
    if (t.Question != QLatin1String("Click to enter text here"))
        text += QString(t.Question).replace(lineBreak, QString(kQuestionBreak));
    return text + kCrLf;
}

std::optional<FlashpollTemplate> ReadFlashpollTemplate(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxTemplateSize)
        return std::nullopt;
    const tallix::TextRead file = tallix::readWholeFile(path);
    if (!file.ok)
        return std::nullopt;
    QStringList lines = file.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.size() < 2 || !tallix::isNumeric(lines.at(1)))
        return std::nullopt;
    FlashpollTemplate t;
    t.StartFrom = lines.at(0).trimmed() == QLatin1String("0") ? 0 : 1;
    const qint64 count = tallix::roundHalfEven(tallix::val(lines.at(1)));
    if (count < 0 || count > kMaxAnswers)
        return std::nullopt;
    qsizetype at = 2;
    for (qint64 i = 0; i < count; ++i)
        t.Answers << lines.value(at++);
    t.Layout1 = layoutValues(lines.value(at++));
    t.Layout2 = layoutValues(lines.value(at++));
    t.Question = lines.value(at++).replace(kQuestionBreak, QLatin1Char('\n'));
    const QString correct = lines.value(at).trimmed();
    if (!correct.isEmpty() && tallix::isNumeric(correct))
        t.CorrectAnswer
            = qint16(std::clamp<qint64>(tallix::roundHalfEven(tallix::val(correct)), -32768, 32767));
    return t;
}

FileResult WriteFlashpollTemplate(const QString &path, const FlashpollTemplate &t)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return FileResult::failure(QStringLiteral("Cannot create the folder ") + folder);
    return tallix::writeWholeFile(path, FlashpollTemplateText(t));
}

}  // namespace tallix::formats
