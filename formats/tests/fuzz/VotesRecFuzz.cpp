// votes.rec on any content: the run of one vote by date and time, else its last run; the runs of
// a vote of each kind and their answers.
#include "formats/VotesRec.h"
#include "testing/FuzzInput.h"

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
    // This second search gets no date or time, a vote name in capitals and an empty results path,
    // leaving the folder to go by.
    formats::LoadVoteResultsByTime(QStringLiteral("Q2.TLX"),
        byName,
        QString(),
        QString(),
        scratch.folder(),
        formats::ByTime::ExactOnly,
        formats::Unreached::NoAnswer);

    const formats::ResultsFileBytes file = formats::ReadResultsFile(resultsFile);
    if (!file.ok)
        return 0;
    const QList<formats::RunEntry> entries = formats::ListRuns(file.bytes);
    // The content can hold runs of any kind, so the same vote is looked up under each of the four.
    for (const formats::RunKind kind : {formats::RunKind::Plain,
             formats::RunKind::Sequence,
             formats::RunKind::Rating,
             formats::RunKind::Text}) {
        for (const formats::VoteRunLines &run :
            formats::FindVoteRuns(entries, QStringLiteral("q1.tlx"), kind, 3)) {
            // The values in Lines are positions in entries, not line numbers in the file. They are
            // valid only for the list that FindVoteRuns was given, so both calls have to use the
            // same one.
            for (const qsizetype line : run.Lines)
                formats::ReadRun(file.bytes, entries.at(line), formats::Unreached::NoAnswer);
        }
    }
    return 0;
}
