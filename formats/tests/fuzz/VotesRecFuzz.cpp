// votes.rec on any content: the run of one vote by date and time, else its last run.
#include "common/testing/FuzzInput.h"
#include "formats/VotesRec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    QString resultsFile = scratch.write(QStringLiteral("votes.rec"), fuzz::bytes(data, size));
    formats::LoadVoteResultsByTime(QStringLiteral("q1.tlx"),
        resultsFile,
        QStringLiteral("17/12/2026"),
        QStringLiteral("10:15:00"),
        scratch.folder());
    QString byName;
    formats::LoadVoteResultsByTime(QStringLiteral("Q2.TLX"), byName, QString(), QString(), scratch.folder());
    return 0;
}
