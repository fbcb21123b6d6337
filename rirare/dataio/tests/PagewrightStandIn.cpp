// A stand-in for the print extension: started with the presentation folder and the process path
// less its extension (blanks written "_-_"), it writes the report manager file of the capture
// folder as the extension leaves it: a title slide, the item list, every stored picture (its path
// written with "\" inside the capture folder) and the text options.

#include "common/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QStringList>

using namespace tallix;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')).split(QLatin1Char(' '));
    if (arguments.size() != 2)
        return 2;
    QString stemPath = arguments.at(1);
    stemPath.replace(QStringLiteral("_-_"), QStringLiteral(" "));
    const QString stem = fileNameOf(stemPath);
    const QString capture = stemPath + QStringLiteral("_cap");
    QStringList pictures;
    QDirIterator it(capture, {QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pictures << QDir(capture).relativeFilePath(it.next());
    pictures.sort();
    QString text = QStringLiteral("Included\r\nTitle,8\r\nList,9\r\n");
    for (const QString &picture : pictures)
        text += QStringLiteral("%1_cap\\%2,0\r\n").arg(stemPath, QString(picture).replace(QLatin1Char('/'), QLatin1Char('\\')));
    text += QStringLiteral("Rejected\r\nText Options\r\nheader := \"Risk workshop\"\r\nfooter := \"%1\"\r\n"
                           "maintitle := \"%1 report\"\r\nsubtitle := \"All items\"\r\nrisktitle := \"Risk list\"\r\n")
                .arg(stem);
    return writeWholeFile(capture + QLatin1Char('/') + stem + QStringLiteral(".mgr"), text).ok ? 0 : 3;
}
