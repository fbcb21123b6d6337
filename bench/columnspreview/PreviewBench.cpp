/*
 * Times the redrawing of the vote editor's small preview chart, and the reading of the results
 * file that historic sources draw from. One helper makes a six-answer vote in memory and another
 * writes a votes.rec of matching answers to a temporary folder. The refresh benchmarks with
 * historic sources load that file once before their timed loop and check afterwards that it was
 * not read again. The last benchmark instead starts every pass with an empty cache, so the read
 * itself is what it times.
 */
#include "columns/ColumnsState.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "common/forms/ChooserPrompt.h"
#include "formats/VoteDefinition.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::columns;

// Six answers numbered from 1 match the answers 1 to 6 that writeVotesRec stores, so the same vote
// serves with and without historic sources.
formats::VoteDefinition sampleVote(int type)
{
    formats::VoteDefinition def;
    def.AnswerCount = 6;
    def.StartFrom = 1;
    def.VoteType = qint16(type);
    def.MarksStyle = 2;
    def.PieElevation = 300;
    def.GraphFontName = QStringLiteral("Arial");
    def.GraphFontSize = 14;
    def.Options.BarsPerPage = 11;
    def.TextSetCount = 1;
    def.RateItemCount = 6;
    def.AnswerColours = formats::DefaultPalette();
    def.ChartColours = def.AnswerColours;
    return def;
}

// One refresh of the editor's preview (build and draw) for a vote type: range(0).
void BM_RefreshSetupPreviewChart(benchmark::State &state)
{
    formats::VoteDefinition def = sampleVote(int(state.range(0)));
    charts::ChartRunState run;
    PreviewChartWindow window;
    window.resize(330, 250);
    PreviewInput input{def, run, &window, false, {}};
    for (auto _ : state) {
        RefreshPreviewChart(window, input, false, false);
        QImage picture = window.TChart(0).Export().Picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
// DenseRange includes both ends, so vote types 0 to 14 each get a run of their own.
BENCHMARK(BM_RefreshSetupPreviewChart)->ArgName("type")->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

// A results file of `lines` runs at `keypads` keypads: vote qN.tlx on line N.
QString writeVotesRec(const QString &folder, int lines, int keypads)
{
    const QString path = QDir(folder).filePath(QStringLiteral("votes.rec"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Every line shares this one answer string. The k / 13 term shifts the cycle of six after each
    // 13 keypads: keypad index 12 gives 1 + 84 % 6 = 1, and index 13 gives 1 + 92 % 6 = 3. At
    // 2,000 keypads the string is 4,000 bytes, so 5,000 lines make a file of about 20 MB.
    QByteArray entries;
    for (int k = 0; k < keypads; ++k)
        entries += QByteArray::number(1 + (k * 7 + k / 13) % 6) + ';';
    for (int n = 0; n < lines; ++n) {
        // The minute is 10 + n % 50, which stays within 10 to 59 and so has two digits. It repeats
        // every 50 lines, so a time alone does not identify a run; the vote name does.
        QByteArray line = "\"C:\\show\\q" + QByteArray::number(n) + ".tlx\",6," + QByteArray::number(keypads)
            + ',' + entries + ",10:" + QByteArray::number(10 + n % 50) + ":00,17/12/2026\r\n";
        file.write(line);
    }
    return path;
}

// A refresh with three historic sources read from a 5,000-line votes.rec at 2,000 keypads; the
// parsed file is kept between refreshes until it changes.
void BM_PreviewWithThreeHistoricSources(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = writeVotesRec(folder.path(), 5000, 2000);
    formats::VoteDefinition def = sampleVote(3);
    def.HistoricCount = 3;
    // An early, a middle and the last line of the file. Their times must follow the formula in
    // writeVotesRec: 10:27:00, 10:10:00 and 10:59:00.
    for (int n : {17, 2500, 4999}) {
        formats::HistoricSource source;
        source.SourceFile = path;
        source.VoteName = QStringLiteral("q%1").arg(n);
        source.Date = QStringLiteral("17/12/2026");
        source.Time = QStringLiteral("10:%1:00").arg(10 + n % 50);
        def.Historic.Sources << source;
    }
    charts::ChartRunState run;
    ResultsFileCache files;
    // The loader holds the cache by reference, so files has to outlive it and every refresh that
    // uses it.
    charts::RunLoader loader = [&files](const QString &voteFile,
                                   const QString &resultsFile,
                                   const QString &date,
                                   const QString &time,
                                   charts::ChartRunState &r) {
        return files.load(voteFile, resultsFile, date, time, r);
    };
    PreviewChartWindow window;
    window.resize(330, 250);
    PreviewInput input{def, run, &window, false, loader};
    RefreshPreviewChart(window, input, false, false);  // the first read of the file
    for (auto _ : state) {
        RefreshPreviewChart(window, input, false, false);
        QImage picture = window.TChart(0).Export().Picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
    // Four series are the vote's own and one for each of the three sources. A single read shows
    // that the sources and all the refreshes shared one parsed file.
    if (files.reads() != 1 || window.TChart(0).SeriesCount() != 4)
        state.SkipWithError("the results file was read again or a source is missing");
}
BENCHMARK(BM_PreviewWithThreeHistoricSources)->Unit(benchmark::kMillisecond);

// The same through the editor: its preview section with the historic section's reader of the
// presentation's votes.rec.
void BM_EditorPreviewWithThreeHistoricSources(benchmark::State &state)
{
    QTemporaryDir folder;
    UnattendedPrompt unattended;
    setPrompt(&unattended);
    const QString path = writeVotesRec(folder.path(), 5000, 2000);
    ColumnsState columns;
    columns.InstallFolder = folder.path() + QLatin1Char('/');
    columns.PresentationFolder = folder.path();
    VoteSetup setup(columns);
    // A reference, so the assignments below change the vote inside columns and not a copy.
    formats::VoteDefinition &def = columns.VoteDefinition;
    def = sampleVote(3);
    def.HistoricCount = 3;
    for (int n : {17, 2500, 4999}) {
        formats::HistoricSource source;
        source.SourceFile = path;
        source.VoteName = QStringLiteral("q%1").arg(n);
        // The editor draws the run chosen and no other: each source names its run.
        source.Date = QStringLiteral("17/12/2026");
        source.Time = QStringLiteral("10:%1:00").arg(10 + n % 50);
        def.Historic.Sources << source;
    }
    // Reads the file before timing starts, so the loop measures refreshes from the parsed results.
    setup.preview().RefreshSetupPreviewChart(false);
    for (auto _ : state)
        setup.preview().RefreshSetupPreviewChart(false);
    if (setup.preview().resultsFiles().reads() != 1 || setup.preview().TChart(0).SeriesCount() != 4)
        state.SkipWithError("the results file was read again or a source is missing");
    // The prompt is a local object, so the pointer to it is cleared before it goes out of scope.
    setPrompt(nullptr);
}
BENCHMARK(BM_EditorPreviewWithThreeHistoricSources)->Unit(benchmark::kMillisecond);

// The first refresh after the file changed: it is read and listed again.
void BM_FirstReadOfTheResultsFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = writeVotesRec(folder.path(), 5000, 2000);
    charts::ChartRunState run;
    for (auto _ : state) {
        // A new cache each pass has nothing parsed, which forces a full read although the file on
        // disk stays the same.
        ResultsFileCache files;
        benchmark::DoNotOptimize(
            files.load(QStringLiteral("q4999.tlx"), path, QStringLiteral("17/12/2026"), {}, run));
    }
}
BENCHMARK(BM_FirstReadOfTheResultsFile)->Unit(benchmark::kMillisecond);

}  // namespace
