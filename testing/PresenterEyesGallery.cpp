/*
 * Names the gallery's folder, variant and files, and builds one HTML page from the findings.json
 * files below a gallery folder. Nothing is kept between calls: writeIndex reads the whole tree
 * again each time, so the page shows what is on disk at that moment. A lock file in the gallery
 * covers both the scan and the replacing of the page.
 */
#include "testing/PresenterEyesGallery.h"

#include "common/ReplaceFile.h"
#include "testing/Pictures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTextStream>

namespace tallix::testing::eyes::detail {

QString galleryFolder()
{
    return pictureFolder(QStringLiteral("presenter-eyes"));
}

QString variantName()
{
    // An unset variable and one set to nothing both read as empty, and both fall back to the
    // primary screen's size, such as "1280x800".
    const QString v = qEnvironmentVariable("TALLIX_EYES_VARIANT");
    if (!v.isEmpty())
        return v;
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height())
                  : QStringLiteral("screen");
}

QString fileSafe(QString s)
{
    static const QRegularExpression bad(QStringLiteral("[^A-Za-z0-9._-]+"));
    // Each run becomes a single "_", so "a/b: c" gives "a_b_c". Different inputs can therefore end
    // up with the same name, as can long ones that differ only after 80 characters.
    s.replace(bad, QStringLiteral("_"));
    return s.left(80);
}

namespace {

QString htmlEscaped(const QString &s)
{
    return s.toHtmlEscaped();
}

}  // namespace

void writeIndex(const QString &gallery)
{
    QLockFile lock(gallery + QStringLiteral("/index.lock"));
    lock.setStaleLockTime(30000);
    // Taken before the scan: a list gathered outside the lock could replace a newer page with an
    // older one. After 30 seconds without the lock, index.html stays as it was.
    if (!lock.tryLock(30000))
        return;
    QStringList files;
    QDirIterator it(gallery, {QStringLiteral("findings.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order; sorting keeps the sections in the same place from run to
    // run.
    files.sort();
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Every window as a presenter sees it</title>"
           "<style>body{font-family:sans-serif}img{max-width:100%;border:1px solid #888}.flag{color:#b00}"
           ".allowed{color:#777}section{margin-bottom:2em}</style></head><body>\n"
           "<h1>Every window as a presenter sees it</h1>\n";
    int open = 0;
    for (const QString &file : std::as_const(files)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        // Relative to index.html, so picture links hold when the gallery is moved: findings in a/b
        // with picture p.png link to a/b/p.png.
        const QString base = QDir(gallery).relativeFilePath(QFileInfo(file).absolutePath());
        out << "<section><h2>" << htmlEscaped(o.value(QStringLiteral("program")).toString()) << " &mdash; "
            << htmlEscaped(o.value(QStringLiteral("window")).toString()) << " (" << htmlEscaped(o.value(QStringLiteral("variant")).toString())
            << ")</h2>\n";
        for (const QJsonValue &pv : o.value(QStringLiteral("pages")).toArray()) {
            const QJsonObject p = pv.toObject();
            out << "<h3>" << htmlEscaped(p.value(QStringLiteral("page")).toString()) << "</h3>\n";
            if (p.contains(QStringLiteral("note")))
                out << "<p>" << htmlEscaped(p.value(QStringLiteral("note")).toString()) << "</p>\n";
            else
                out << "<img src=\"" << htmlEscaped(base + QLatin1Char('/') + p.value(QStringLiteral("picture")).toString())
                    << "\">\n";
            out << "<ul>\n";
            for (const QJsonValue &fv : p.value(QStringLiteral("findings")).toArray()) {
                const QJsonObject fo = fv.toObject();
                // A finding without "allowed" reads as false and so counts as open.
                const bool ok = fo.value(QStringLiteral("allowed")).toBool();
                open += ok ? 0 : 1;
                out << "<li class=\"" << (ok ? "allowed" : "flag") << "\">" << htmlEscaped(fo.value(QStringLiteral("flag")).toString())
                    << " <b>" << htmlEscaped(fo.value(QStringLiteral("control")).toString()) << "</b>: "
                    << htmlEscaped(fo.value(QStringLiteral("detail")).toString()) << (ok ? " (allowed)" : "") << "</li>\n";
            }
            out << "</ul>\n";
        }
        out << "</section>\n";
    }
    out << "<p>" << files.size() << " window views, " << open << " flags outside the allow-list.</p></body></html>\n";
    // Encoded first because write() reports bytes, which differ from the string's length once a
    // text has non-ASCII characters.
    const QByteArray bytes = html.toUtf8();
    replaceFile(
        gallery + QStringLiteral("/index.html"),
        gallery + QStringLiteral("/index.html.XXXXXX"),
        [&](QFile &index, QString &) { return index.write(bytes) == bytes.size(); },
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace tallix::testing::eyes::detail
