/*
 * Turns quick-question templates into line-based .fpq text and back, and works out where the
 * template files lie. Writer and reader share one line order: first key value, answer count,
 * answers, title format, body format, question; the reader also takes a correct answer after
 * these. Numeric lines go through small parsers that return a Fault or nothing, and the first
 * fault ends the read with a status, a number and a message. Position alone tells the lines apart,
 * so a change to the order or to the handling of line breaks has to be made on both sides.
 */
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
// Stands for a line break inside the question, which has to fit on one line of the file.
const QChar kQuestionBreak = QChar(11);
constexpr qint64 kMaxTemplateSize = 1024 * 1024;
// Bounds both directions: the writer drops answers past it, the reader refuses a file whose count
// exceeds it.
constexpr int kMaxAnswers = 11;

QString formatLine(const FlashpollFormat &f)
{
    // An empty name is written as "0"; givesFormats() treats the two alike.
    return QStringList{f.FontName.isEmpty() ? QStringLiteral("0") : f.FontName,
        tallix::doubleText(f.FontSize),
        tallix::doubleText(f.LeftFactor),
        tallix::doubleText(f.TopFactor),
        tallix::doubleText(f.MarginLeft),
        QString::number(f.MarginTop),
        QString::number(f.Alignment)}
        .join(QLatin1Char(','));
}

// The fault of a value that cannot stand, with the number and text the readers report.
// The reason is for the presenter.
struct Fault
{
    qint32 number;
    QString text;
    QString reason;
};
const Fault kSubscript{9, QStringLiteral("Subscript out of range"), {}};
const Fault kMismatch{13, QStringLiteral("Type mismatch"), {}};
const Fault kOverflow{6, QStringLiteral("Overflow"), {}};

// Takes the fault by value, so the shared constants above keep their empty reason.
Fault because(Fault fault, const QString &reason)
{
    fault.reason = reason;
    return fault;
}

// An empty result means success, which lets callers test and return the fault in one statement;
// out is set only on success.
std::optional<Fault> number(const QString &text, double &out)
{
    if (!tallix::isNumeric(text))
        return because(kMismatch, QStringLiteral("\"%1\" is not a number").arg(text.left(40)));
    out = tallix::val(text);
    return std::nullopt;
}

std::optional<Fault> whole(const QString &text, qint32 &out)
{
    double v = 0;
    if (auto fault = number(text, v))
        return fault;
    // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4. The range is tested on the
    // 64-bit value, because narrowing first would hide an overflow.
    const qint64 r = tallix::roundHalfEven(v);
    if (r < INT32_MIN || r > INT32_MAX)
        return because(kOverflow, QStringLiteral("%1 is too large").arg(text.left(40)));
    out = qint32(r);
    return std::nullopt;
}

// Fills f from left to right, so a fault part way leaves the earlier values set. Values past the
// seventh are ignored.
std::optional<Fault> parseFormat(const QString &line, FlashpollFormat &f)
{
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 7)
        return because(kSubscript, QStringLiteral("a layout line holds fewer than seven values"));
    f.FontName = parts.at(0).trimmed();
    if (auto fault = number(parts.at(1), f.FontSize))
        return fault;
    if (auto fault = number(parts.at(2), f.LeftFactor))
        return fault;
    if (auto fault = number(parts.at(3), f.TopFactor))
        return fault;
    if (auto fault = number(parts.at(4), f.MarginLeft))
        return fault;
    if (auto fault = whole(parts.at(5), f.MarginTop))
        return fault;
    return whole(parts.at(6), f.Alignment);
}

}  // namespace

QString FlashpollFolder(const QString &installFolder)
{
    return tallix::joinPath(installFolder, QStringLiteral("template/flashpoll/"));
}

QStringList RapidTemplateNames(const QString &installFolder)
{
    QStringList names;
    const QStringList files = QDir(FlashpollFolder(installFolder))
                                  .entryList({QStringLiteral("gen_*.fpq")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files) {
        // The cut below counts on a four-character extension, so a name that ends otherwise is
        // left out.
        if (!file.endsWith(QLatin1String(".fpq"), Qt::CaseInsensitive))
            continue;
        // Drops the four characters of "gen_" and the four of ".fpq": "gen_Quiz.fpq" has 12, so
        // mid(4, 4) gives "Quiz".
        names << file.mid(4, file.size() - 8);
    }
    return names;
}

QString FlashpollTemplatePath(const QString &installFolder, const QString &name, bool rapid)
{
    // The file name is appended directly, which relies on the folder ending in a slash.
    return FlashpollFolder(installFolder) + (rapid ? QStringLiteral("gen_") : QString()) + name
        + QStringLiteral(".fpq");
}

QString FlashpollTemplateText(const FlashpollTemplate &t)
{
    // The cap comes first, then trailing empty answers go: "Yes", "", "No", "" is written with the
    // count 3, and the empty second answer keeps its place.
    qsizetype count = qMin<qsizetype>(t.Answers.size(), kMaxAnswers);
    while (count > 0 && t.Answers.at(count - 1).isEmpty())
        --count;
    QString text = (t.StartFrom == 0 ? QStringLiteral("0") : QStringLiteral("1")) + kCrLf;
    text += QString::number(count) + kCrLf;
    // The pair stands first in the pattern so that CR LF is replaced as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (qsizetype i = 0; i < count; ++i)
        text += QString(t.Answers.at(i)).replace(lineBreak, QStringLiteral(" ")) + kCrLf;
    text += formatLine(t.TitleFormat) + kCrLf;
    text += formatLine(t.BodyFormat) + kCrLf;
    // The question box's placeholder, with the line end the box gives it, is no question.
    QString bare = t.Question;
    while (bare.endsWith(QLatin1Char('\n')) || bare.endsWith(QLatin1Char('\r')))
        bare.chop(1);
    if (bare != QLatin1String("Click to enter text here"))
        text += QString(t.Question).replace(lineBreak, QString(kQuestionBreak));
    // This line end closes the question line even when it is empty, so the file read back still
    // has a question line and HasQuestion is set.
    return text + kCrLf;
}

FlashpollRead ReadFlashpollTemplate(const QString &path)
{
    FlashpollRead r;
    const QString shown = QDir::toNativeSeparators(path);
    // Names r.LinesRead as the damaged line, so a line has to be taken by next() before its values
    // are parsed. The result is a copy of r with whatever the template holds by then.
    auto fail = [&r, &shown](FlashpollRead::Status status, const Fault &fault) {
        r.status = status;
        r.ErrorNumber = fault.number;
        r.ErrorText = fault.text;
        r.Message = status == FlashpollRead::Missing
            ? QStringLiteral("The question template %1 cannot be read: %2.").arg(shown, fault.reason)
            : QStringLiteral("The question template %1 is damaged (line %2): %3.")
                  .arg(shown, QString::number(r.LinesRead), fault.reason);
        return r;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(FlashpollRead::Missing, {53, QStringLiteral("File not found"), QStringLiteral("there is no such file")});
    // Tested before the read, so that an oversized file is not loaded at all.
    if (info.size() > kMaxTemplateSize)
        return fail(FlashpollRead::Invalid,
            {7, QStringLiteral("Out of memory"), QStringLiteral("it is far too large for a template")});
    const tallix::TextRead file = tallix::readWholeFile(path);
    if (!file.ok)
        return fail(FlashpollRead::Missing,
            {75, QStringLiteral("Path/File access error"), file.error});
    QStringList lines = file.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The line end after the last line opens no further line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    const Fault pastEnd{62, QStringLiteral("Input past end of file"), QStringLiteral("it ends too early")};
    FlashpollTemplate &t = r.Template;
    qsizetype at = 0;
    // Only the fixed lines come through here, so LinesRead ends at 4 plus the answer count, 7 for
    // three answers. The optional lines further down advance the position themselves.
    auto next = [&](QString &line) {
        if (at >= lines.size())
            return false;
        line = lines.at(at++);
        ++r.LinesRead;
        return true;
    };
    QString line;
    if (!next(line))
        return fail(FlashpollRead::Corrupt, pastEnd);
    t.StartFromText = line;
    // The match is exact: "1" with a blank after it gives -1, and StartFromText keeps what was
    // there.
    t.StartFrom = line == QLatin1String("0") ? 0 : line == QLatin1String("1") ? 1 : -1;
    if (!next(line))
        return fail(FlashpollRead::Corrupt, pastEnd);
    qint32 count = 0;
    if (auto fault = whole(line, count))
        return fail(FlashpollRead::Invalid, *fault);
    if (count > kMaxAnswers)
        return fail(FlashpollRead::Invalid,
            because(kSubscript,
                QStringLiteral("it names %1 answers; a template holds at most %2").arg(count).arg(kMaxAnswers)));
    for (qint32 i = 0; i < count; ++i) {
        if (!next(line))
            return fail(FlashpollRead::Corrupt, pastEnd);
        t.Answers << line;
    }
    // The title's format comes before the body's, as FlashpollTemplateText writes them.
    for (FlashpollFormat *f : {&t.TitleFormat, &t.BodyFormat}) {
        if (!next(line))
            return fail(FlashpollRead::Corrupt, pastEnd);
        if (auto fault = parseFormat(line, *f))
            return fail(FlashpollRead::Invalid, *fault);
    }
    // From here on a missing line is no fault; the fields just keep their defaults.
    if (at < lines.size()) {
        t.HasQuestion = true;
        t.Question = QString(lines.at(at++)).replace(kQuestionBreak, QLatin1Char(0x0A));
    }
    if (at < lines.size() && !lines.at(at).trimmed().isEmpty()) {
        const QString correct = lines.at(at).trimmed();
        qint32 n = 0;
        if (auto fault = whole(correct, n))
            return fail(FlashpollRead::Invalid, *fault);
        // Clamped before the cast, so 40000 becomes 32767 instead of wrapping to a negative
        // number.
        t.CorrectAnswer = qint16(std::clamp<qint32>(n, -32768, 32767));
    }
    return r;
}

FileResult WriteFlashpollTemplate(const QString &path, const FlashpollTemplate &t)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return FileResult::failure(QStringLiteral("Cannot create the folder ") + folder);
    return tallix::writeWholeFile(path, FlashpollTemplateText(t));
}

}  // namespace tallix::formats
