/*
 * Reads the vote runner's command line into the run state and builds the path of the vote
 * definition. Fields are stored by position, while a slide number is recognised in whichever field
 * holds it.
 */
#include "vote/VoteCommandLine.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Val.h"
#include "vote/VoteRunState.h"

#include <QStringList>

namespace tallix::vote {

bool ParseCommandLine(const QString &commandLine, VoteRunState &state)
{
    // Stands in as the vote file if the split yields no fields; otherwise field 0 replaces it.
    state.cmdVoteFile = commandLine;
    bool slideGiven = false;
    const QStringList fields = tallix::splitCommandLine(commandLine);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        // The match is case-sensitive, and the field is still stored by its position below:
        // "SLIDE3" at index 1 sets slideNumber to 3 and cmdMode to "SLIDE3".
        if (field.contains(QLatin1String("SLIDE"))) {
            QString number = field;
            number.remove(QLatin1String("SLIDE"));
            state.slideNumber = static_cast<qint16>(tallix::roundHalfEven(tallix::val(number)));
            slideGiven = true;
        }
        switch (i) {
        case 0:
            state.cmdVoteFile = field;
            break;
        case 1:
            state.cmdMode = field;
            break;
        case 2:
            state.cmdStartedBy = field;
            break;
        case 3:
            break;
        default:
            // Every field from index 4 on stores the one at index 4.
            state.cmdNoCheck = fields.at(4);
            break;
        }
    }
    return slideGiven;
}

QString VoteFileFor(const QString &cmdVoteFile, const QString &presentationFolder)
{
    // Only the file name is kept; a folder given in the command has no effect on the result.
    QString name = tallix::fileNameOf(cmdVoteFile.trimmed());
    if (name.isEmpty())
        name = QStringLiteral("untitled.tlx");
    QString folder = presentationFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

}  // namespace tallix::vote
