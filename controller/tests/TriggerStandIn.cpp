// Stands in for a program that another starts: writes the arguments it was given, one per line,
// to "<name>.args" in the install folder, <name> being the name it was started as, and the
// windows the desk knows at that moment to "<name>.windows", one "program|visible|width|title"
// line each. A word in "<name>.word" is left as the run's result word, as the program would.
#include "common/Files.h"
#include "common/VoteStatus.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QString windows;
    for (const tallix::desk::WindowInfo &w : tallix::desk::windows()) {
        windows += QStringLiteral("%1|%2|%3|%4\n")
                       .arg(w.program)
                       .arg(w.visible ? 1 : 0)
                       .arg(w.rect.width())
                       .arg(w.title);
    }
    QString text = QString::number(args.size() - 1) + QLatin1Char('\n');
    for (const QString &a : args.mid(1))
        text += a + QLatin1Char('\n');
    const QString base = tallix::installFolder() + name;
    if (const tallix::TextRead word = tallix::readWholeFile(base + QStringLiteral(".word")); word.ok)
        tallix::VoteStatusWriter(tallix::installFolder()).WriteVoteStatus(word.text.trimmed());
    const bool listed = tallix::writeWholeFile(base + QStringLiteral(".windows"), windows).ok;
    return tallix::writeWholeFile(base + QStringLiteral(".args"), text).ok && listed ? 0 : 1;
}
