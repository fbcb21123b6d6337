#pragma once

#include "charts/ChartWindow.h"
#include "platform/ppt/PptObjects.h"
#include "tallyout/SlidePictures.h"
#include "tallyout/TallyoutState.h"

#include <QLabel>
#include <QString>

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
