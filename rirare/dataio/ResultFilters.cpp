/*
 * Finds which questions of a folder can serve as demographic filters, which groups belong to them
 * and whether they have votes, and converts between group names and the filter text. The link
 * between question and group is the VoteFile entry of each group file, read afresh from disk on
 * every call. Names leave here without their endings, while inGroup and check4Votes expect the
 * question's full file name.
 */
#include "rirare/dataio/ResultFilters.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "formats/GroupFile.h"
#include "platform/system/Paths.h"
#include "rirare/results/KeypadFilter.h"
#include "rirare/results/VoteLoading.h"

#include <QDir>

#include <algorithm>

namespace tallix::rirare {

namespace {

const QString kTlx = QStringLiteral(".tlx");
const QString kGrp = QStringLiteral(".grp");

QString withoutGroupEnding(const QString &fileName)
{
    return fileName.endsWith(kGrp, Qt::CaseInsensitive) ? fileName.chopped(kGrp.size()) : fileName;
}

}  // namespace

bool inGroup(const QString &folder, const QString &questionFile, const QString &groupFile)
{
    // Only a bare file name is joined to the folder. The two are joined without a separator, so
    // the folder must already end in "/".
    if (!isBareFileName(groupFile))
        return false;
    const std::optional<formats::KeypadGroup> group = formats::ReadGroupFile(folder + groupFile);
    return group && group->VoteFile == questionFile;
}

QStringList demographicQuestions(const QString &folder)
{
    QStringList questions;
    const QStringList tlx = QDir(folder).entryList({QStringLiteral("*.tlx")}, QDir::Files, QDir::Name);
    for (const QString &path : formats::GroupFilesIn(folder)) {
        const std::optional<formats::KeypadGroup> group = formats::ReadGroupFile(path);
        // Skips unreadable groups and those whose question has no file in the folder. The
        // comparison with the listed names minds the case.
        if (!group || !tlx.contains(group->VoteFile))
            continue;
        QString question = group->VoteFile;
        question.remove(kTlx);
        // Several groups may name the same question; it is listed once.
        if (!questions.contains(question))
            questions.append(question);
    }
    std::sort(questions.begin(), questions.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return questions;
}

QStringList groupsOfQuestion(const QString &folder, const QString &questionFile)
{
    QStringList groups;
    for (const QString &path : formats::GroupFilesIn(folder)) {
        const QString name = withoutGroupEnding(fileNameOf(path));
        // An empty problem text means that the name is usable.
        if (!formats::GroupNameProblem(name).isEmpty())
            continue;
        if (inGroup(folder, questionFile, fileNameOf(path)))
            groups.append(name);
    }
    return groups;
}

bool check4Votes(const QString &folder, const QString &questionFile)
{
    const QString path = findFileNoCase(folder, QStringLiteral("votes.rec"));
    if (questionFile.isEmpty() || !fileExists(path))
        return false;
    const TextRead file = readWholeFile(path);
    if (!file.ok)
        return false;
    QString last;
    // Later lines override earlier ones: if the last line naming the question has an empty field
    // 4, the result is false even when an earlier line has answers.
    for (const QString &line : crLfLines(file.text))
        if (line.contains(questionFile, Qt::CaseInsensitive))
            last = line;
    return !last.isEmpty() && !getCsvFieldNoQuotes(last, 4).isEmpty();
}

QString demographicFilterText(const QStringList &groups)
{
    if (groups.isEmpty())
        return {};
    // Each name has a colon on both sides, so A and B give ":A:B:" and A alone gives ":A:".
    return QLatin1Char(':') + groups.join(QLatin1Char(':')) + QLatin1Char(':');
}

QStringList demographicFilterGroups(const QString &text)
{
    QStringList groups;
    // Parts are counted from 1, and the first empty part ends the list.
    for (int n = 1;; ++n) {
        const QString name = filterNamePart(text, n);
        if (name.isEmpty())
            return groups;
        // Cuts four characters without looking at them, relying on filterNamePart to give each
        // name with its group ending.
        groups.append(name.chopped(kGrp.size()));
    }
}

QStringList mergedDataNames(const QStringList &merged)
{
    QStringList names;
    for (const QString &entry : merged)
        names.append(entry.endsWith(QLatin1String(".rec")) ? entry.chopped(4) : entry);
    return names;
}

}  // namespace tallix::rirare
