// Stands in for a program that a slide trigger starts: writes the arguments it was given, one
// per line, to "<name>.args" in the install folder, <name> being the name it was started as.
#include "common/Files.h"
#include "common/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QString text = QString::number(args.size() - 1) + QLatin1Char('\n');
    for (const QString &a : args.mid(1))
        text += a + QLatin1Char('\n');
    return tallix::writeWholeFile(tallix::installFolder() + name + QStringLiteral(".args"), text).ok ? 0 : 1;
}
