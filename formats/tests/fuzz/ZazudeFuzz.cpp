// The reshow definition reader on any file content, and the writer on what it read.
#include "formats/ZazudeFile.h"
#include "testing/FuzzInput.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const QString path = fuzz::Scratch::instance().write(QStringLiteral("r.rsh"), fuzz::bytes(data, size));
    formats::ZazudeDefinition def;
    const formats::ZazudeReadResult read = formats::ReadZazudeFile(path, def);
    // No table grows past what a reshow holds.
    if (read.count < 0 || read.count > formats::kMaxReshowVotes
        || def.ZazudeChartSlots.size() > formats::kMaxReshowVotes + 1)
        __builtin_trap();
    for (const formats::ZazudeVoteEntry &e : def.ZazudeVoteEntries)
        if (e.HistoricSources.size() > formats::kMaxReshowHistoricSources)
            __builtin_trap();
    QStringList votes;
    for (qsizetype i = 0; i < read.count; ++i)
        votes << def.ZazudeChartSlots.value(i).VoteFile;
    formats::ZazudeFileText(def, votes);
    return 0;
}
