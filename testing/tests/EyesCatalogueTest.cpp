// Every window class of the suite is in some program's window catalogue (or listed in the
// allow-list as a part of other windows, not a window): a new window cannot escape the
// presenter's-eyes check.

#include "testing/TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Works on source text, without opening a window. The test walks the source tree once, taking
// class declarations and their bases from the headers and registrations from files with "Eyes" in
// their path, then follows the bases by name up to a Qt widget class. A class that gets there must
// be registered or stand in the allow-list. Classes are compared by their last name alone, so
// bases and registrations go through the same trimming.
QString read(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty text, so it adds no class, no registration and
    // no allow-list entry.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool skipped(const QString &relative)
{
    // The closing slash limits the match to folders: "chart/tests/A.h" is skipped, "chart/tests.h"
    // is not.
    static const QRegularExpression skip(QStringLiteral("(^|/)(tests|testing|bench|fuzz|build[^/]*|\\.git)/"));
    return skip.match(relative).hasMatch();
}

QString lastName(QString name)
{
    name = name.trimmed();
    // Template arguments go first: split at "::" with them in place, "Base<ns::Item>" would give
    // "Item>".
    const int t = name.indexOf(QLatin1Char('<'));
    if (t >= 0)
        name = name.left(t);
    return name.section(QStringLiteral("::"), -1).trimmed();
}

}  // namespace

TEST(EyesCatalogue, EveryWindowClassIsLookedAt)
{
    const QString root = tallix::testing::sourceFolder();
    // Each class of the product and its bases.
    QHash<QString, QStringList> bases;
    QHash<QString, QString> where;
    // The optional word before the name lets an export macro stand there; the base list runs up to
    // the opening brace.
    static const QRegularExpression decl(
        QStringLiteral("class\\s+(?:\\w+\\s+)?(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
    QSet<QString> registered;
    static const QRegularExpression entry(QStringLiteral("TALLIX_EYES_WINDOW\\(\\s*\"[^\"]*\"\\s*,\\s*\"[^\"]*\"\\s*,\\s*([\\w:]+)"));
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        const QString text = read(path);
        // Registrations are read before the skip below, so a catalogue in a testing folder still
        // counts.
        if (rel.contains(QLatin1String("Eyes"))) {
            for (auto m = entry.globalMatch(text); m.hasNext();)
                registered << lastName(m.next().captured(1));
        }
        if (skipped(rel) || !path.endsWith(QLatin1String(".h")))
            continue;
        for (auto m = decl.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            QStringList list;
            for (QString b : match.captured(2).split(QLatin1Char(','))) {
                b.remove(QRegularExpression(QStringLiteral("\\b(public|protected|private|virtual)\\b")));
                list << lastName(b);
            }
            bases[match.captured(1)] = list;
            where[match.captured(1)] = rel;
        }
    }
    // Classes that are parts of windows, not windows.
    QSet<QString> parts;
    {
        const QString allow = read(root + QStringLiteral("/testing/presenter-eyes-allow.txt"));
        for (const QString &line : allow.split(QLatin1Char('\n'))) {
            const QStringList words = line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
            // A third word is required, so an entry with the class name alone excuses nothing.
            if (words.size() >= 3 && words[0] == QLatin1String("not-a-window"))
                parts << words[1];
        }
    }
    const QSet<QString> roots{QStringLiteral("QWidget"), QStringLiteral("QDialog"), QStringLiteral("QMainWindow")};
    std::function<bool(const QString &, int)> isWidget = [&](const QString &cls, int depth) {
        if (roots.contains(cls))
            return true;
        // Bases are known by last name only, so "class Panel : public ui::Panel" would be its own
        // base; the limit ends such a loop.
        if (depth > 12)
            return false;
        // A class with no recorded bases gives an empty list here and so is no widget.
        for (const QString &b : bases.value(cls))
            if (isWidget(b, depth + 1))
                return true;
        return false;
    };
    QStringList missing;
    for (auto c = bases.cbegin(); c != bases.cend(); ++c) {
        if (!isWidget(c.key(), 0) || registered.contains(c.key()) || parts.contains(c.key()))
            continue;
        missing << QStringLiteral("%1 (%2)").arg(c.key(), where.value(c.key()));
    }
    // A QHash has no fixed order; sorting keeps the failure message the same from run to run.
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "window classes in no window catalogue:\n  "
                                   << missing.join(QStringLiteral("\n  ")).toStdString();
}
