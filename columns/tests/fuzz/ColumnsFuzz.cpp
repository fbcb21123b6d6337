// Columns' readers on any content: the command line, a results file's runs of a vote and one
// run by date and time, and the sequence test of a vote definition file.
#include "columns/ColumnsState.h"
#include "columns/CommandLine.h"
#include "columns/HistoricVotes.h"
#include "columns/SequenceFiles.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QByteArray content = fuzz::bytes(data, size);

    columns::ColumnsState state;
    state.PresentationFolder = scratch.folder();
    columns::ParseCommandLine(QString::fromUtf8(content.left(4096)), state);
    columns::ApplyLaunchOptionOverride(state);
    if (columns::LaunchFormOf(state.LaunchMode) == columns::LaunchForm::VoteFile)
        columns::ResolveVoteFileArgument(state);

    const QString results = scratch.write(QStringLiteral("votes.rec"), content);
    const QStringList runs = columns::HistoricRunList(QByteArrayView(content), QStringLiteral("q1"));
    formats::HistoricSource source;
    source.VoteName = QStringLiteral("Q1.TLX");
    columns::HistoricInput input;
    QString path = results;
    const QString entry = runs.isEmpty() ? QStringLiteral("17/12/2026 at 10:15:00") : runs.first();
    columns::ReadHistoricVotes(source, path, entry.left(10), entry.right(8), scratch.folder(), input);

    columns::IsSequenceVoteFile(scratch.write(QStringLiteral("q1.tlx"), content));
    return 0;
}
