#pragma once

#include "rirare/store/NewProcess.h"

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

// What the Preferences window asks of the program around it: the redraws of the windows that
// open it, the windows it shows and hides, and the dialogs of the process set-up, the graph filter
// and the screen designer. The program implements it once; tests fake it.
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
    virtual ~PreferencesHost() = default;

    // Redraws after OK.
    virtual void redrawItemList() = 0;  // the list's alphabetic reorder and redraw
    virtual void rebuildMatrixGraph() = 0;  // the graph window closed and shown anew
    virtual void hideMatrixGraphList() = 0;
    virtual void redrawDistributionGraph(const std::array<qint16, 9> &pairs, bool skew) = 0;
    virtual AverageGraphState averageGraphState() = 0;
    virtual void applyAverageDisplayOrder() = 0;
    virtual void redrawAverageCumulative(qint16 start, bool weighted) = 0;
    virtual void redrawAverageChart() = 0;
    // The pairs the graph windows plot now (not stored); none, the window keeps its own.
    virtual std::array<qint16, 9> *activePairs() = 0;

    // The slide-background and information windows.
    virtual void showBackground() = 0;
    virtual void hideBackground() = 0;
    virtual void hideInfo() = 0;
    // The Preferences window closed by its title bar: the matrix graph's picked item is reset.
    virtual void resetGraphPickedItem() = 0;

    // Dialogs of the neighbouring windows, modal over parent.
    virtual void openWeightings(QWidget *parent) = 0;
    virtual void openMultiplot(QWidget *parent) = 0;
    // "Start from assessment:" with the texts of the assessment list, row by row.
    virtual void openNextWorkshop(QWidget *parent, const QStringList &assessments) = 0;
    virtual void activateAssessment(int assessment) = 0;  // the screen designer on it
    virtual void openPairPlotting(QWidget *parent) = 0;
    virtual void openMatrixGraphDisplay(QWidget *parent) = 0;
    virtual void openBackground(QWidget *parent) = 0;
    // The overlays window: false leaves it to the Preferences, which opens its own.
    virtual bool openOverlays(QWidget *parent) = 0;

    // What the background window triggers when it stores a choice.
    virtual QString installFolder() const = 0;  // ends in "/"
    virtual void repaintBackground() = 0;  // the slide-background window prepares it again
    virtual void clearBackgroundPicture() = 0;  // ... and forgets its picture and that file
    virtual void repaintItemListBackground() = 0;

    // Loads a vote's results and postal votes by name (making it the loaded vote); its number of
    // options, or -1 when the vote is not found.
    virtual int loadVote(const QString &voteName) = 0;

    // The reference size a save writes rectangles for.
    virtual ReferenceSize referenceSize() = 0;
};

}  // namespace tallix::rirare
