/*
 * Looks up files by name without regard to case, and scans votes.rec in the current folder line by
 * line until one names the vote asked for.
 */
#include "vote/forms/VoteRunSupport.h"

#include "common/Csv.h"
#include "common/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace tallix::vote {

void pumpTimes(int n)
{
    for (int i = 0; i < n; ++i)
        QCoreApplication::processEvents();
}

bool FileIn(const QString &folder, const QString &name)
{
    return tallix::fileExists(tallix::findFileNoCase(folder, name));
}

bool HasPreviousResults(const QString &voteFile)
{
    const QString path = tallix::findFileNoCase(QDir::currentPath(), QStringLiteral("votes.rec"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString wanted = tallix::fileNameOf(voteFile);
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Only the part before the first semicolon counts: a field "a;b" is compared as "a".
        QString field = tallix::getCsvField(in.readLine(), 1);
        const qsizetype semi = field.indexOf(QLatin1Char(';'));
        if (semi >= 0)
            field = field.left(semi);
        // The folder and the case of the name do not matter here. A votes.rec that is absent or
        // cannot be opened has already answered false.
        if (tallix::fileNameOf(field).compare(wanted, Qt::CaseInsensitive) == 0 || field == voteFile)
            return true;
    }
    return false;
}

}  // namespace tallix::vote
