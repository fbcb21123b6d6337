// What the Preferences hand on and where their keys and files land: the voting order to the
// next workshop's dialog, the inner strip's keys after a click on it, an overlay saved by name.
#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/forms/tests/WindowFixture.h"
#include "testing/StartFolderPrompt.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using PreferencesReach = testing::PreferencesWindowFixture;

TEST_F(PreferencesReach, NextWorkshopGetsTheVotingOrderRowByRow)
{
    const QStringList &handed = host.nextWorkshopAssessments;
    QWidget *const &over = host.nextWorkshopOver;
    runningOrderFrm &w = open();
    QStringList rows;
    for (int r = 0; r < w.tabs().listVotingOrder->count(); ++r)
        rows << w.tabs().listVotingOrder->item(r)->text();
    ASSERT_EQ(rows.size(), 9);
    w.tabs().Cmd_NextWorkshop->click();
    EXPECT_EQ(handed, rows);
    EXPECT_EQ(over, &w);
}

// A click on a tab of the inner strip (the one shown included) gives it the keyboard, so the
// reveal sequence typed next counts.
TEST_F(PreferencesReach, TheRevealCountsAfterAClickOnTheInnerStrip)
{
    runningOrderFrm &w = open();
    w.show();
    w.tabs().SSTab1->setCurrentIndex(6);
    QTabBar *bar = w.tabs().SSTab2->tabBar();
    ASSERT_EQ(w.tabs().SSTab2->currentIndex(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    ASSERT_EQ(w.focusWidget(), bar);
    QTest::keyClicks(w.focusWidget(), QStringLiteral("jvn"));
    EXPECT_TRUE(w.tabs().SSTab2->isTabVisible(4));
}

TEST_F(PreferencesReach, AnOverlaySavedByNameGetsItsExtension)
{
    process.scaleTexts[0] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    process.scaleTexts[1] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    process.plotPairs[0] = 1;
    process.plotPairs[1] = 2;
    overlays window(process, dir.path() + QLatin1Char('/'));
    for (const QString &typed : {QStringLiteral("road5x5"), QStringLiteral("zones.OVL")}) {
        SCOPED_TRACE(typed.toStdString());
        tallix::testing::StartFolderPrompt script(typed);
        window.Command4()->click();
        const QString folder = script.startFolders().value(0);
        const QString expected = typed.endsWith(QLatin1String(".OVL")) ? typed : typed + QStringLiteral(".ovl");
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + expected));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/road5x5")));
    }
}

}  // namespace
}  // namespace tallix::rirare
