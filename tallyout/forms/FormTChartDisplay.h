#pragma once

#include "charts/ChartWindow.h"
#include "platform/ppt/PptObjects.h"
#include "tallyout/InsertionResults.h"
#include "tallyout/SlidePictures.h"
#include "tallyout/TallyoutState.h"

#include <QLabel>
#include <QString>
#include <QStringList>

#include <functional>

namespace tallix::tallyout {

// The hidden chart window: the chart builder draws on it as on any chart window, but it never
// shows on the screen (fading and the slide background do nothing), and its charts become
// pictures on the slide.
class FormTChartDisplay : public charts::ChartWindow
{
    Q_OBJECT
public:
    explicit FormTChartDisplay(QWidget *parent = nullptr);

    void FadeWindow(int fromAlpha, int toAlpha, bool show) override;
    void RefreshChartBackground(bool bordered, bool oneChartOnly, int chartNumber, bool skip) override;

    QLabel *lblVoteType() const { return m_lblVoteType; }

    // Draws run `run` (from 1) of the vote of work on the window, each kind of vote its own way;
    // false when the run or a part it needs is not stored. Historic sources that cannot be read
    // are left out and named in `missing`.
    bool DrawResults(SlideWork &work, const StoredRuns &runs, int run, const QString &presentationFolder,
        QStringList *missing);

    // The legend of chart 0 shown with the settings given, an entry per series.
    void ShowLegend(charts::ChartData data, const formats::LegendSettings &settings);
    // Adds the first `count` earlier runs of sources beside the live series of chart 0, each in
    // its colour, and names them in the legend: "Live Votes", then each source's legend text.
    // Sources whose run cannot be read are named in `missing`.
    void AddEarlierResults(charts::ChartData data, const QList<formats::HistoricSource> &sources, int count,
        int stacking, const formats::LegendSettings &legend, const QString &presentationFolder, QStringList *missing);
    // A legend with an entry past the texts it can be given (`named` of them) is hidden.
    void HideOverfullLegend(int named);

    // What became of pasting a vote slide's charts.
    struct Export
    {
        bool ok = false;
        bool cancelled = false;
        QString error;
        int picturesPlaced = 0;
        int slidesAdded = 0;
    };
    // Pastes the charts of a drawn vote onto slide whichSlide (from 1) and onto the copies of it
    // that the options ask for. Each picture is named only once it stands at its place; cancel is
    // asked between pictures, and a copy left without its picture is removed again.
    Export ExportAndCloseTLX(const ppt::Presentation &presentation, int whichSlide, int whichChart,
        SlideWork &work, const InsertOptions &options, const std::function<bool()> &cancelled);

private:
    QLabel *m_lblVoteType;
};

// Removes the added slides (tagged as such) that stand right after slide `slide` (from 1).
int RemoveExtraSlidesAfter(const ppt::Presentation &presentation, int slide);

}  // namespace tallix::tallyout
