/*
 * Lets the Preferences window act on the workshop through the PreferencesHost interface, so that
 * it needs no knowledge of the windows behind it. Calls arrive at the overrides and are passed on
 * through the one reference kept here; nothing is stored between calls.
 */
#pragma once

#include "rirare/prefs/forms/PreferencesHost.h"

namespace tallix::rirare {

class WorkshopWindows;

// The program's side of the Preferences window: the workshop's windows it redraws, shows and
// hides, and the dialogs it opens through the registry.
class WorkshopPreferencesHost : public PreferencesHost
{
public:
    explicit WorkshopPreferencesHost(WorkshopWindows &windows);

    void redrawItemList() override;
    void rebuildMatrixGraph() override;
    // Does nothing here, like resetGraphPickedItem(): a call leaves the matrix graph's list and
    // pick as they are.
    void hideMatrixGraphList() override;
    void redrawDistributionGraph(const std::array<qint16, 9> &pairs, bool skew) override;
    AverageGraphState averageGraphState() override;
    void applyAverageDisplayOrder() override;
    void redrawAverageCumulative(qint16 start, bool weighted) override;
    void redrawAverageChart() override;
    // Gives null, so a caller has to test the pointer before using it.
    std::array<qint16, 9> *activePairs() override;

    void showBackground() override;
    void hideBackground() override;
    void hideInfo() override;
    void resetGraphPickedItem() override;

    void openWeightings(QWidget *parent) override;
    void openMultiplot(QWidget *parent) override;
    void openNextWorkshop(QWidget *parent, const QStringList &assessments) override;
    void activateAssessment(int assessment) override;
    void openPairPlotting(QWidget *parent) override;
    void openMatrixGraphDisplay(QWidget *parent) override;
    void openBackground(QWidget *parent) override;
    bool openOverlays(QWidget *parent) override;

    QString installFolder() const override;
    void repaintBackground() override;
    void clearBackgroundPicture() override;
    void repaintItemListBackground() override;

    // Gives the vote's option count, or -1 when the vote is not found.
    int loadVote(const QString &voteName) override;
    ReferenceSize referenceSize() override;

private:
    // Held by reference, so the windows have to outlive this host.
    WorkshopWindows &m_windows;
};

}  // namespace tallix::rirare
