/*
 * Builds the list of votes the set-up forms offer and interprets the text of their number boxes.
 * ReadOfferedVotes puts the names of quizslds.txt into refused or entries, and copies to names the
 * entries that have a correct answer; RefusedVotesNote turns the refused ones into one message.
 */
#include "quiz/QuizVoteList.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/Val.h"
#include "quiz/QuizSources.h"

#include <QFileInfo>

namespace tallix::quiz {

OfferedVotes ReadOfferedVotes(const QString &presentationFolder)
{
    OfferedVotes offered;
    const QString list = findFileNoCase(presentationFolder, QString::fromLatin1(kVoteSlideList));
    if (!fileExists(list))
        return offered;
    offered.listFound = true;
    if (QFileInfo(list).size() == 0) {
        offered.listEmpty = true;
        return offered;
    }
    RecordReader r = RecordReader::fromFile(list);
    while (r.ok() && !r.atEnd()) {
        const QString name = r.readString();
        if (!r.ok() || name.isEmpty())
            continue;
        // Only files of the presentation folder, named bare, are ever opened.
        if (!isBareFileName(name)) {
            offered.refused << name;
            continue;
        }
        offered.entries << name;
        // A missing vote file also gives an empty answer, so its name stays in entries but is not
        // offered.
        if (!GetCorrectAnswer(findFileNoCase(presentationFolder, name.trimmed())).isEmpty())
            offered.names << name;
    }
    return offered;
}

QString RefusedVotesNote(const QStringList &refused)
{
    if (refused.isEmpty())
        return QString();
    return QStringLiteral("These votes of quizslds.txt are not files of the presentation folder and are "
                          "not offered:\r\n")
        + refused.join(QStringLiteral("\r\n"));
}

int PlacesShown(int first, int last)
{
    // Both ends count: places 3 to 7 are 7 - 2 = 5.
    return last - (first - 1);
}

qint16 BoxValue(const QString &text)
{
    if (!isNumeric(text))
        return 0;
    const qint64 v = roundHalfEven(val(text));
    // Bounded before narrowing, so "40000" gives 32767 and does not wrap to a negative number.
    return qint16(qBound<qint64>(qint64(-32768), v, qint64(32767)));
}

QString CleanNumberBoxText(const QString &text, bool belowOne)
{
    if (text.isEmpty())
        return text;
    if (!isNumeric(text))
        return QString();
    const double v = val(text);
    // "-4" becomes "4" with either setting of belowOne.
    if (belowOne ? v < 1 : v < 0)
        return doubleText(-v);
    return text;
}

}  // namespace tallix::quiz
