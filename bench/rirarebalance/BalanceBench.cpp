// The balance vote: the scores of 40 items (780 pair lines) from 2,000 keypads in a votes.rec
// that also holds 5,000 other lines, the file read anew each time (aim under 0.5 s); and one
// pair of a run from its last key to the next pair shown, its line stored (aim under 300 ms).

#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/store/MtxCodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix::rirare;

// The keypad arrays are filled to kKeypads + 1 entries, so indexes 0 to 2,000 all exist.
constexpr int kKeypads = 2000;

// Each benchmark builds its own fixture, with a results folder of its own that goes when the
// fixture does. The constructor sets up only data in memory; votes.rec exists only after
// writeVotes, which needs the pairs already listed.
struct BalanceFixture
{
    QTemporaryDir dir;
    QTemporaryDir install;
    RirareProcess process;
    VoteData vote;
    // Built from process and vote, so it has to stay declared after them: members are initialised
    // in the order of their declaration.
    Workshop workshop{process, vote, {}};

    explicit BalanceFixture(int items)
    {
        const QString folder = dir.path() + QLatin1Char('/');
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("WORKSHOP.mtx");
        vote.votesFileFolder = folder;
        vote.votesFileMigrated = true;
        vote.keypadCount = kKeypads;
        // All 2,001 entries are 1, which leaves no keypad out; the scores benchmark relies on this
        // when it expects 2,000 voters.
        vote.keypadFilter.fill(1, kKeypads + 1);
        AssessmentScreen &screen = process.screens[0];
        screen.voteKind = VoteKind::Balance;
        screen.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
        screen.balanceRows = 3;
        for (int i = 0; i < items; ++i) {
            RiskItem item;
            item.identifierIndex = qint16(i);
            item.itemNumber = qint16(i);
            item.identifierLetter = identifierLetters(qint16(i));
            item.text = QStringLiteral("Risk %1").arg(i);
            item.selectedForVoting = true;
            process.items.append(item);
        }
        vote.balancePairs.clear();
        // Starting j at i + 1 lists each pair once and never sets an item against itself: 40 items
        // give 40 x 39 / 2 = 780 pairs, 5 items give 10.
        for (int i = 0; i < items; ++i)
            for (int j = i + 1; j < items; ++j)
                vote.balancePairs.append(BalancePair{float(i), float(j), false});
        vote.balancePairCount = float(vote.balancePairs.size());
    }

    // Writes the pair lines first and the otherLines after them, so 40 items and 5,000 other lines
    // make a file of 5,780 lines.
    void writeVotes(int otherLines)
    {
        static const char keys[] = "134679";
        QByteArray text;
        QByteArray answers;
        for (int line = 0; line < otherLines + vote.balancePairs.size(); ++line) {
            answers.clear();
            for (int k = 0; k < kKeypads; ++k) {
                answers += keys[(k * 7 + line) % 6];
                answers += ';';
            }
            QByteArray name;
            if (line < vote.balancePairs.size()) {
                const BalancePair &pair = vote.balancePairs[line];
                name = (process.processPath + balancePairName(int(pair.itemA), int(pair.itemB), 0)).toUtf8();
            } else {
                name = (process.resultsFolder + QStringLiteral("other.mtx%1C%2").arg(line).arg(line % 9 + 1)).toUtf8();
            }
            text += '"' + name + "\",6," + QByteArray::number(kKeypads) + ",\"" + answers
                + "\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n";
        }
        QFile file(process.resultsFolder + QStringLiteral("votes.rec"));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
};

void BM_BalanceScores(benchmark::State &bench)
{
    BalanceFixture f(40);
    f.writeVotes(5000);
    BalanceScores scores;
    for (auto _ : bench) {
        // The index is shared and outlives a pass. Without this reset the later passes would find
        // the lines of the first one and the reading of the file would drop out of the time.
        balanceLineIndex() = BalanceLineIndex{};
        if (!LoadPCADATA(f.workshop, 0, scores) || scores.voters != kKeypads)
            bench.SkipWithError("the scores were not computed");
    }
}
BENCHMARK(BM_BalanceScores)->Unit(benchmark::kMillisecond);

// A run of 10 pairs whose votes come at once: the time per pair is the time of the run over 10.
void BM_PairToNextPair(benchmark::State &bench)
{
    // Five items make the 10 pairs that the counter at the end multiplies by; another number of
    // items needs another factor there.
    BalanceFixture f(5);
    f.vote.liveVotes.fill(7, kKeypads + 1);
    const QString status = f.install.path() + QStringLiteral("/voteTerminated.txt");
    FakeBalanceHost host;
    host.folder = f.install.path() + QLatin1Char('/');
    // The status file is written inside the callback itself, so the word is already on disk when
    // the window's call returns.
    host.onWriteVoteStatus = [&status](const QString &word) {
        QFile file(status);
        if (file.open(QIODevice::WriteOnly))
            file.write("\"" + word.toUtf8() + "\"\r\n");
    };
    host.onListWindowGeometry = [] { return QRect(0, 0, 1920, 1080); };
    // A default outcome comes back at once, so no waiting for voters enters the time per pair.
    host.onTakePairVote = [](xyVoteBalance &) { return PairVoteOutcome{}; };
    for (auto _ : bench) {
        // A new window for each run starts the balance from its first pair; building and
        // destroying it counts in the measured time.
        xyVoteBalance window(f.workshop, host);
        window.setWhichCriteria(QStringLiteral("0"));
        window.show();
        window.startBalance();
    }
    // Seconds per pair.
    bench.counters["pair"] = benchmark::Counter(
        10.0 * double(bench.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PairToNextPair)->Unit(benchmark::kMillisecond);

}  // namespace
