/*
 * Checks that the filter dialogs reached from the Preferences window start from what its controls
 * show, not from the stored process. The test wires a registry and a host to the window, changes
 * one control without applying it, then clicks through the openers. A modal runner takes the place
 * of showing the dialogs: it notes each dialog's object name and looks inside two of them.
 */
#include "rirare/filter/forms/FilterForms.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/filter/forms/matrixgraphdisplay.h"
#include "rirare/filter/forms/multiplot.h"
#include "rirare/filter/forms/weightingSelector.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "rirare/results/Workshop.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// The Preferences' buttons open the filter's dialogs with the choices the window shows, not yet
// applied.
TEST(PreferencesFilterOpeners, DialogsFollowTheWindowsChoices)
{
    RirareProcess process = testing::samplePreferencesProcess();
    for (AssessmentDef &def : process.assessments)
        def.active = true;
    process.averagePairs = 0;
    process.cofIPair = {1, 9};  // a circle with its pair: choosing it asks no settings
    VoteData vote;
    Workshop workshop{process, vote, {}};
    FormRegistry registry;
    installFilterForms(registry, workshop, {});
    PreferencesHost host;
    connectPreferencesFilterDialogs(host, registry);
    runningOrderFrm prefs(process, host);
    prefs.show();
    const PreferenceTabs &tabs = prefs.tabs();

    // The first circle chosen in the window, not applied: the walk passes assessment 1 over.
    tabs.ComboListCircleOf[0]->setCurrentIndex(0);
    QStringList opened;
    // The runner is shared state outside this test, so it has to be in place before the first
    // click.
    setModalRunner([&opened](QDialog &d) {
        opened.append(d.objectName());
        if (auto *pairs = dynamic_cast<PairSelectDialog *>(&d)) {
            // Assessment 1 is the circle chosen on screen, so the first pair offered is 2 and 3
            // instead of 1 and 2.
            EXPECT_EQ(pairs->selection().choice[0], 2);
            EXPECT_EQ(pairs->selection().choice[1], 3);
        }
        if (auto *display = dynamic_cast<matrixgraphdisplay *>(&d)) {
            EXPECT_EQ(display->Frame18()->title(), QStringLiteral("After assessment..."));
        }
        return int(QDialog::Rejected);
    });
    tabs.Command28->click();
    // This choice decides the frame title that the runner expects of matrixgraphdisplay, so it
    // comes before the click on Command10.
    tabs.runByOption->button(1)->click();
    tabs.Command10->click();
    tabs.Command29->click();
    tabs.Command30->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("selectAssessments"), QStringLiteral("matrixgraphdisplay"), QStringLiteral("weightingSelector"), QStringLiteral("multiplot")}));
    EXPECT_TRUE(host.recorded().isEmpty());
    // The runner holds a reference to the local list of names and must be dropped before that list
    // goes out of scope.
    setModalRunner({});
}

}  // namespace
}  // namespace tallix::rirare
