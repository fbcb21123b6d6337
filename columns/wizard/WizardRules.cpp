/*
 * Rules behind the wizard's forms, written as free functions that keep no state between calls:
 * whether a question can be saved, which templates exist, and how pasted or template text is split
 * and cleaned. The template functions form a chain: ListTemplates marks a name that StyleSheetOf
 * finds a style sheet for, TemplateNameOfEntry takes the mark off again, and TemplateFileOf turns
 * the bare name into a path. The folder is looked at afresh on each call, so a listed template can
 * be gone by the time its file is asked for.
 */
#include "columns/wizard/WizardRules.h"

#include "columns/FileNames.h"
#include "common/Files.h"
#include "formats/FlashpollTemplate.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tallix::columns::wizard {

namespace {

bool isLabelEnd(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(')') || c == QLatin1Char('/') || c == QLatin1Char(' ');
}

}  // namespace

Readiness CheckReadiness(const QString &question, int count, int chartKind, bool displaySet)
{
    QStringList reasons;
    // The first 14 characters, in any case, are enough to recognise the untouched placeholder, so
    // a question that really begins with these words counts as not created too.
    if (question.isEmpty() || question.left(14).toUpper() == QLatin1String("CLICK TO ENTER"))
        reasons << QStringLiteral("Need to create question");
    if (count < 2)
        reasons << QStringLiteral("Need to create answers");
    const bool needsDisplay = (chartKind == 6 || chartKind == 7) && !displaySet;
    if (needsDisplay)
        reasons << QStringLiteral("Need to set display");
    Readiness r;
    r.reasons = reasons.join(QStringLiteral(", "));
    // True only when the display stands alone in the list: chart kind 6 with a question, 2 answers
    // and no display gives true, the same with 1 answer gives false.
    r.displayOnly = needsDisplay && reasons.size() == 1;
    return r;
}

QString ReasonsMessage(const QString &reasons)
{
    // Relies on the separator CheckReadiness joins with; a reason that itself held a comma and a
    // blank would be broken over two lines.
    return QString(reasons).replace(QStringLiteral(", "), QStringLiteral("\r\n"));
}

QString CutToFit(QString text, int maxWidth, const std::function<int(const QString &)> &width)
{
    // Measures again after each character dropped from the end; when not even one character fits,
    // the result is empty.
    while (!text.isEmpty() && width(text) > maxWidth)
        text.chop(1);
    return text;
}

TemplateList ListTemplates(const QString &installFolder, bool oncePerFile)
{
    TemplateList list;
    const QString folder = formats::FlashpollFolder(installFolder);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    QStringList names;
    for (const QFileInfo &file : files) {
        const QString fileName = file.fileName();
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || fileName.mid(dot + 1) != QLatin1String("fpq"))
            continue;
        QString name = fileName.left(dot);
        // "gen_Quiz.fpq" and "Quiz.fpq" both become "Quiz" here, which is why the duplicate check
        // below works on the shortened name.
        if (name.startsWith(QLatin1String("gen_"), Qt::CaseInsensitive))
            name.remove(0, 4);
        if (name.isEmpty())
            continue;
        const bool known = std::any_of(names.cbegin(), names.cend(), [&](const QString &n) {
            return n.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known || oncePerFile)
            names << name;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    for (const QString &name : names) {
        // The mark is added after sorting, so it has no influence on the order.
        // TemplateNameOfEntry looks for this same suffix, so the two must change together.
        if (!StyleSheetOf(installFolder, name).isEmpty()) {
            list.entries << name + QStringLiteral("  *");
            list.anyStyleSheet = true;
        } else {
            list.entries << name;
        }
    }
    return list;
}

QString TemplateListIntroduction()
{
    return QStringLiteral("Either select a Template from below\r\n"
                          "or click Question/Next to start defining a new question:\r\n"
                          " If a template has a * then it has an associated tlx file");
}

QString StyleSheetNote()
{
    return QStringLiteral("Those names terminated with an asterisk indicate that there is an associated "
                          "stylesheet that defines vote and graph options.");
}

QString TemplateNameOfEntry(const QString &entry)
{
    const qsizetype star = entry.indexOf(QStringLiteral("  *"), 0, Qt::CaseInsensitive);
    return star < 0 ? entry : entry.left(star);
}

QString TemplateFileOf(const QString &installFolder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString folder = formats::FlashpollFolder(installFolder);
    // The order decides: when both files exist, the one without the prefix wins.
    for (const QString &candidate : {name + QStringLiteral(".fpq"), QStringLiteral("gen_") + name + QStringLiteral(".fpq")}) {
        const QString path = findFileNoCase(folder, candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QString StyleSheetOf(const QString &installFolder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString path = findFileNoCase(formats::FlashpollFolder(installFolder), name + QStringLiteral(".tlx"));
    return QFileInfo(path).isFile() ? path : QString();
}

QString CleanAnswerLabel(const QString &line, int k)
{
    QString s = line;
    if (s.isEmpty())
        return s;
    const QChar c = s.at(0);
    // Only the last digit of the position is compared, so for k = 0 it is "1" and for k = 3 it is
    // "4".
    const QChar digit = QString::number(k + 1).back();
    if (c == digit && s.size() > 1 && isLabelEnd(s.at(1)))
        s.remove(0, 1);
    if (s.size() > 1 && isLabelEnd(s.at(1)) && k >= 0 && k < 26
        && (c == QChar(u'a' + k) || c == QChar(u'A' + k)) && s.at(0) == c)
        s.remove(0, 1);
    // Takes off the character that ended the label, and only that one: "1. Red" with k = 0 becomes
    // ". Red" and then " Red", the blank staying. It also runs when no label was found, so " Red"
    // loses its leading blank.
    if (!s.isEmpty() && isLabelEnd(s.at(0)))
        s.remove(0, 1);
    return s;
}

std::optional<PasteParts> SplitPaste(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.isEmpty())
        return std::nullopt;
    PasteParts parts;
    qsizetype first = 0;
    if (lines.size() >= 2 && lines.at(1).trimmed().isEmpty()) {
        parts.question = lines.at(0);
        first = 2;
    }
    // Blank lines further down become empty answers and count towards the limit.
    for (qsizetype i = first; i < lines.size() && parts.answers.size() < kAnswerBoxes; ++i)
        parts.answers << lines.at(i).trimmed();
    return parts;
}

QString SuggestGroupName(const QString &caption, const QString &folder)
{
    QString s = caption;
    SanitiseFileName(s);
    s = s.left(15).trimmed();
    const auto taken = [&folder](const QString &name) {
        return QFileInfo(findFileNoCase(folder, name + QStringLiteral(".grp"))).exists();
    };
    // The number is added to the name already tried, not to the caption: with "Red" and "Red1"
    // taken the result is "Red12". The 15 character limit applies before this, so the result can
    // be longer.
    for (int n = 1; taken(s); ++n)
        s += QString::number(n);
    return s;
}

}  // namespace tallix::columns::wizard
