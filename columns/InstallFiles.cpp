/*
 * Carries small settings between the install folder and ColumnsState: an option from tlx.ini, the
 * place of the vote box and the marker for the open style sheet. The readers put their result into
 * the state they are given, while the writers take from it and hand back the file helper's result.
 * Creating and deleting the marker both go through StyleSheetActivePath, so they work on the same
 * file.
 */
#include "columns/InstallFiles.h"

#include "columns/ColumnsState.h"
#include "common/Records.h"
#include "common/Markers.h"
#include "common/TlxIni.h"
#include "common/Val.h"
#include "formats/VoteBoxFile.h"

namespace tallix::columns {

void ReadIniOptions(ColumnsState &state)
{
    const QString path = tallix::findFileNoCase(state.InstallFolder, QStringLiteral("tlx.ini"));
    if (!tallix::fileExists(path))
        return;
    const tallix::TlxIni ini(path);
    if (!ini.ok())
        return;
    // Without the item ChartFadeEnabled keeps its value, so whatever was set before this call acts
    // as the default.
    if (const std::optional<QString> fade = ini.itemAfter(QStringLiteral("CHART FADE"), true))
        state.ChartFadeEnabled = tallix::val(*fade) != 0;
}

void ReadVoteBoxPosition(ColumnsState &state)
{
    const auto position = formats::ReadVoteBoxFile(state.InstallFolder);
    // Both coordinates come from one read, so the pair is never half updated.
    state.VoteDefinition.VoteBoxLeft = position ? position->first : -1;
    state.VoteDefinition.VoteBoxTop = position ? position->second : -1;
}

FileResult WriteVoteBoxPosition(const ColumnsState &state)
{
    return formats::WriteVoteBoxFile(
        state.InstallFolder, state.VoteDefinition.VoteBoxLeft, state.VoteDefinition.VoteBoxTop);
}

FileResult SetVoteBoxAsDefault(const ColumnsState &state)
{
    const auto &def = state.VoteDefinition;
    if (def.VoteBoxLeft == 0 || def.VoteBoxTop == 0)
        return FileResult::success();
    return WriteVoteBoxPosition(state);
}

QString StyleSheetActivePath(const QString &installFolder)
{
    return tallix::findFileNoCase(installFolder, QStringLiteral("StyleSheetActive.txt"));
}

FileResult WriteStyleSheetActive(const QString &installFolder)
{
    return tallix::createActiveMarker(StyleSheetActivePath(installFolder),
        tallix::RecordWriter().addString(QStringLiteral("Style sheet active")).record());
}

bool DeleteStyleSheetActive(const QString &installFolder)
{
    return tallix::deleteMarker(StyleSheetActivePath(installFolder));
}

}  // namespace tallix::columns
