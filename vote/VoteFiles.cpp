/*
 * Moves small settings between files and the vote's state: the vote box position, the active
 * keypads, the chart fade switch and plain text output. Readers put a fallback in place or leave
 * the state as it was when a file gives nothing usable, while writers return the file result for
 * the caller to check.
 */
#include "vote/VoteFiles.h"

#include "common/Records.h"
#include "common/Val.h"
#include "formats/ActiveKeypadsFile.h"
#include "formats/VoteBoxFile.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteKinds.h"
#include "vote/VoteRunState.h"

#include <QRegularExpression>

namespace tallix::vote {

namespace {

QString inFolder(const QString &folder, const QString &name)
{
    return tallix::findFileNoCase(folder, name);
}

}  // namespace

bool ReadVoteBoxPosition(const QString &installFolder, formats::VoteDefinition &def)
{
    // Set before any reading, so that a position from an earlier call cannot survive a missing or
    // unreadable file.
    def.VoteBoxLeft = -1;
    def.VoteBoxTop = -1;
    if (!tallix::fileExists(formats::VoteBoxFilePath(installFolder)))
        return true;
    const auto position = formats::ReadVoteBoxFile(installFolder);
    if (!position)
        return false;
    def.VoteBoxLeft = position->first;
    def.VoteBoxTop = position->second;
    return true;
}

void ReadActiveKeypads(VoteRunState &state)
{
    state.activeKeypads = QStringList{QString()};
    QStringList entries;
    for (const QString &entry : formats::ReadActiveKeypads(state.installFolder)) {
        // Entries with a space in them are dropped; if none is left, the single empty entry set
        // above stays.
        if (!entry.contains(QLatin1Char(' ')))
            entries.append(entry);
    }
    if (!entries.isEmpty())
        state.activeKeypads = entries;
}

tallix::FileResult WriteActiveKeypads(VoteRunState &state, bool restart)
{
    QString text;
    if (restart) {
        text = state.allKeypadsList;
    } else {
        if (!HasEntries(state.votedKeypads))
            return tallix::FileResult::success();
        text = state.votedKeypads.join(QLatin1Char(','));
        state.activeKeypads = state.votedKeypads;
    }
    const tallix::FileResult written = formats::WriteActiveKeypads(state.installFolder, text);
    if (written && restart)
        ReadActiveKeypads(state);
    return written;
}

tallix::FileResult WriteTextFile(const QString &path, const QString &text)
{
    return tallix::writeWholeFile(path, text + QStringLiteral("\r\n"));
}

void ReadChartFadeSetting(VoteRunState &state)
{
    const QString path = inFolder(state.installFolder, QStringLiteral("tlx.ini"));
    if (!tallix::fileExists(path))
        return;
    const tallix::TextRead ini = tallix::readWholeFile(path);
    if (!ini.ok)
        return;
    // Commas and line ends split alike, so the value is simply the item after the key: "CHART
    // FADE,1" yields the two items and turns the fade on.
    const QStringList items = ini.text.split(QRegularExpression(QStringLiteral("[,\\r\\n]+")));
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).trimmed().toUpper() == QLatin1String("CHART FADE")) {
            if (i + 1 < items.size())
                state.chartFade = tallix::val(items.at(i + 1)) != 0;
            return;
        }
    }
}

}  // namespace tallix::vote
