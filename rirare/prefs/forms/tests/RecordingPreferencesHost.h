#pragma once

#include "rirare/prefs/forms/PreferencesHost.h"

#include <QMap>

namespace tallix::rirare::testing {

// A program around the Preferences window that has none of its windows: the redraws, shows and
// dialogs it is asked for are recorded by name, in order; the answers come from its fields.
class RecordingPreferencesHost : public PreferencesHost
{
public:
    const QStringList &recorded() const { return m_recorded; }

    // Answers.
    QString folder;  // the install folder, ending in "/"
    AverageGraphState averageState;
    QMap<QString, int> voteOptions;  // a vote's number of options; others are not found
    bool takesOverlays = false;  // the overlays window is the host's, not opened

    // What was asked, beside the names.
    QStringList loadedVotes;
    int designedAssessment = 0;
    QWidget *nextWorkshopOver = nullptr;
    QStringList nextWorkshopAssessments;
    qint16 cumulativeStart = -1;
    bool cumulativeWeighted = false;
    int overlaysOpened = 0;

    void redrawItemList() override { record("redraw item list"); }
    void rebuildMatrixGraph() override { record("rebuild matrix graph"); }
    void hideMatrixGraphList() override { record("hide graph item list"); }
    void redrawDistributionGraph(const std::array<qint16, 9> &, bool) override { record("redraw distribution graph"); }
    AverageGraphState averageGraphState() override { return averageState; }
    void applyAverageDisplayOrder() override { record("apply average display order"); }
    void redrawAverageCumulative(qint16 start, bool weighted) override
    {
        cumulativeStart = start;
        cumulativeWeighted = weighted;
        record(weighted ? "redraw weighted cumulative averages" : "redraw cumulative averages");
    }
    void redrawAverageChart() override { record("redraw average chart"); }
    std::array<qint16, 9> *activePairs() override { return nullptr; }

    void showBackground() override { record("show background"); }
    void hideBackground() override { record("hide background"); }
    void hideInfo() override { record("hide information strip"); }
    void resetGraphPickedItem() override { record("reset picked graph item"); }

    void openWeightings(QWidget *) override { record("weightings"); }
    void openMultiplot(QWidget *) override { record("multiplot"); }
    void openNextWorkshop(QWidget *parent, const QStringList &assessments) override
    {
        nextWorkshopOver = parent;
        nextWorkshopAssessments = assessments;
        record("next workshop");
    }
    void activateAssessment(int assessment) override
    {
        designedAssessment = assessment;
        record("screen designer");
    }
    void openPairPlotting(QWidget *) override { record("pair plotting"); }
    void openMatrixGraphDisplay(QWidget *) override { record("matrix graph display"); }
    void openBackground(QWidget *) override { record("background"); }
    bool openOverlays(QWidget *) override
    {
        if (takesOverlays)
            ++overlaysOpened;
        return takesOverlays;
    }

    // The background window's own calls are not recorded.
    QString installFolder() const override { return folder; }
    void repaintBackground() override { }
    void clearBackgroundPicture() override { }
    void repaintItemListBackground() override { }

    int loadVote(const QString &voteName) override
    {
        loadedVotes.append(voteName);
        return voteOptions.value(voteName, -1);
    }
    ReferenceSize referenceSize() override { return ReferenceSize(); }

protected:
    void record(const char *name) { m_recorded.append(QLatin1String(name)); }

private:
    QStringList m_recorded;
};

}  // namespace tallix::rirare::testing
