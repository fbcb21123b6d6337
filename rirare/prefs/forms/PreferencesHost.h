#pragma once

#include "rirare/store/NewProcess.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;

// What the Preferences window asks of the program around it: the redraws of the windows that
// open it, the windows it shows and hides, and the dialogs of the process set-up, the graph filter
// and the screen designer. Each hook left empty is recorded by name instead, so a window that
// does not exist yet is a visible stand-in, never a failure.
namespace tallix::rirare {

struct AverageGraphState
{
    bool showingCumulative = false;
    bool showingWeightedCumulative = false;
    qint16 listStart = 0;
};

class PreferencesHost
{
public:
    // Redraws after OK.
    std::function<void()> redrawItemList;  // the list's alphabetic reorder and redraw
    std::function<void()> rebuildMatrixGraph;  // the graph window closed and shown anew
    std::function<void()> hideMatrixGraphList;
    std::function<void(const std::array<qint16, 9> &pairs, bool skew)> redrawDistributionGraph;
    std::function<AverageGraphState()> averageGraphState;
    std::function<void()> applyAverageDisplayOrder;
    std::function<void(qint16 start, bool weighted)> redrawAverageCumulative;
    std::function<void()> redrawAverageChart;
    // The pairs the graph windows plot now (not stored).
    std::function<std::array<qint16, 9> *()> activePairs;

    // The slide-background and information windows.
    std::function<void()> showBackground;
    std::function<void()> hideBackground;
    std::function<void()> hideInfo;
    // The Preferences window closed by its title bar: the matrix graph's picked item is reset.
    std::function<void()> resetGraphPickedItem;

    // Dialogs of the neighbouring windows, modal over parent.
    std::function<void(QWidget *parent)> openWeightings;
    std::function<void(QWidget *parent)> openMultiplot;
    // "Start from assessment:" with the texts of the assessment list, row by row.
    std::function<void(QWidget *parent, const QStringList &assessments)> openNextWorkshop;
    std::function<void(int assessment)> activateAssessment;  // the screen designer on it
    std::function<void(QWidget *parent)> openPairPlotting;
    std::function<void(QWidget *parent)> openMatrixGraphDisplay;
    std::function<void(QWidget *parent)> openOverlays;
    std::function<void(QWidget *parent)> openBackground;
    // Opens the full-screen background's window; unset, the Preferences opens its own.
    std::function<void(QWidget *parent)> openColourChooser;

    // What the background window triggers when it stores a choice.
    QString installFolder;  // ends in "/"
    std::function<void()> repaintBackground;  // the slide-background window prepares it again
    std::function<void()> clearBackgroundPicture;  // ... and forgets its picture and that file
    std::function<void()> repaintItemListBackground;

    // Loads a vote's results and postal votes by name (making it the loaded vote); its number of
    // options, or -1 when the vote is not found.
    std::function<int(const QString &voteName)> loadVote;

    // The reference size a save writes rectangles for.
    std::function<ReferenceSize()> referenceSize;

    // Calls a hook, or records its name when it is not set.
    template<typename F, typename... Args>
    void call(const std::function<F> &hook, const char *name, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
        else
            m_recorded.append(QLatin1String(name));
    }
    const QStringList &recorded() const { return m_recorded; }

private:
    QStringList m_recorded;
};

}  // namespace tallix::rirare
