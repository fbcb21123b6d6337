// The vote definition reader on any file content.
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "formats/ZazudeFile.h"
#include "testing/FuzzInput.h"

#include <QFileInfo>

// Reads the same bytes four times, each into a new vote definition so that none starts from what
// another left. The messages are dropped and the results not compared: a crash is the only
// failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const QString path = fuzz::Scratch::instance().write(QStringLiteral("q1.tlx"), fuzz::bytes(data, size));
    formats::VoteDefinition def;
    formats::LoadVoteInfo(path, def, [](const QString &) {});
    formats::VoteDefinition second;
    formats::LoadVoteInfo(
        path, second, [](const QString &) {}, true);
    formats::VoteDefinition edited;
    formats::ReadVoteDefinition(path, edited, {formats::TlxRules::Editor}, [](const QString &) {});
    formats::VoteDefinition reshown;
    formats::ZazudeDefinition reshow;
    // Here the file name and its folder are passed separately, with a newly constructed reshow
    // definition.
    formats::LoadVoteInfo(
        QStringLiteral("q1.tlx"), 1, false, QFileInfo(path).path(), reshown, reshow, [](const QString &) {});
    return 0;
}
