#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "charts/HistoricSeries.h"
#include "columns/forms/SetupSection.h"
#include "formats/VotesRec.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>

#include <QGroupBox>

namespace tallix::columns {

// The preview's chart window: it sits inside the editor, so it is never faded, raised or moved,
// and its first chart fills it.
class PreviewChartWindow : public charts::ChartWindow
{
    Q_OBJECT

public:
    explicit PreviewChartWindow(QWidget *parent = nullptr);

    void FadeWindow(int fromAlpha, int toAlpha, bool show) override;
    // The chart's texts were just placed in pixels of its present size: a later resize moves
    // them with it.
    void textsPlacedAtThisSize(int texts)
    {
        m_textsPlacedAt = size();
        m_textsPlaced = texts;
    }

signals:
    // A chart element was loaded (0 at construction, 1 for a sequence shown by option).
    void chartReady(int index, tallix::chart::TChart &chart);

protected:
    void chartLoaded(int index, chart::TChart &chart) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize m_textsPlacedAt;
    int m_textsPlaced = 0;
};

// Results files read for the preview's historic series, each kept parsed until the file
// changes (its size or time), so a refresh does not read a long file again.
class ResultsFileCache
{
public:
    // The run of voteFile in resultsFile: the first line of that vote at that date and time,
    // else its last line; false when the file or the vote is missing. Opened read only.
    bool load(const QString &voteFile, const QString &resultsFile, const QString &date, const QString &time,
        charts::ChartRunState &run);
    // How many times a file was read and listed (for tests and the benchmark).
    int reads() const { return m_reads; }

private:
    struct Parsed
    {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QByteArray bytes;
        QList<formats::RunEntry> runs;
    };
    const Parsed *parsed(const QString &path);

    QList<Parsed> m_files;
    int m_reads = 0;
};

// What one rebuild of a preview chart works on.
struct PreviewInput
{
    formats::VoteDefinition &def;
    charts::ChartRunState &run;
    // The frame the chart stands in: a sequence shown by option is placed from its size.
    QWidget *frame = nullptr;
    bool editorLoading = false;
    charts::RunLoader historicLoader;
};

// Rebuilds a preview chart from the vote definition with sample numbers. keepCounts keeps the
// sample counts of the previous call (only colours and styles change). The definition keeps
// its answer colours: the series colours of historic sources are painted from a copy.
void RefreshPreviewChart(
    PreviewChartWindow &window, const PreviewInput &input, bool keepCounts, bool keepFilter);

// The editor's live preview chart of the vote, in the frame "Presentation preview".
class SetupPreview : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    ~SetupPreview() override;
    void build() override;

    // Rebuilds the preview from the vote being edited; keepCounts keeps the sample counts.
    void RefreshSetupPreviewChart(bool keepCounts, bool keepFilter = false);

    PreviewChartWindow &chartWindow() const { return *m_window; }
    chart::TChart &TChart(int index) const { return m_window->TChart(index); }
    QGroupBox *Frame5() const { return m_frame; }
    charts::ChartRunState &run() { return m_run; }

    // The reader of earlier runs for the historic series (by default the cached results file
    // reader); the historic settings may put their own in its place.
    void setHistoricLoader(charts::RunLoader loader) { m_loader = std::move(loader); }
    ResultsFileCache &resultsFiles() { return m_files; }

signals:
    // The chart window was made anew (a second chart had been loaded): connect its charts again.
    void chartWindowReplaced(tallix::columns::PreviewChartWindow &window);
    // A chart element of the preview was loaded.
    void chartReady(int index, tallix::chart::TChart &chart);

private:
    void makeChartWindow();

    QPointer<QGroupBox> m_frame;
    QPointer<PreviewChartWindow> m_window;
    QWidget *m_chartParent = nullptr;
    charts::ChartRunState m_run;
    ResultsFileCache m_files;
    charts::RunLoader m_loader;
};

}  // namespace tallix::columns
