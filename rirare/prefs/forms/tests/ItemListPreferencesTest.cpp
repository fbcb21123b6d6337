// The Preferences as the item list opens them: the road from the list's menu to the stored
// process file and the redrawn list.

#include "formats/GroupFile.h"
#include "platform/crypto/PasswordHash.h"
#include "rirare/itemlist/forms/tests/ItemListFixture.h"
#include "rirare/results/KeypadFilter.h"
#include "rirare/setup/passwords/forms/password.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::onNextModal;

// The program's side that the item list needs: its redraw after OK.
class ListHost : public testing::RecordingPreferencesHost
{
public:
    // Not owned. SetUp points it at the fixture's list; while it is null a redraw only reaches the
    // base class.
    xyVote *list = nullptr;
    void redrawItemList() override
    {
        // The base version still runs, so the host's ordinary handling of a redraw goes on beside
        // the real one.
        RecordingPreferencesHost::redrawItemList();
        if (list)
            list->listReorderAlpha_Click();
    }
};

// Ties the fixture's list, process and registry to an installed Preferences, so that a test starts
// from the menu command as a user does. The install is made after the base SetUp, because it needs
// the list and process, and goes before the base TearDown.
class ItemListPreferences : public testing::ItemListFixture
{
protected:
    void SetUp() override
    {
        ItemListFixture::SetUp();
        process.scaleTexts[1] = QStringList(5, QStringLiteral("point"));
        process.assessmentNames[1] = QStringLiteral("Cost");
        // The host needs the list before any window can report OK, or the redraw would leave the
        // list as it was.
        host.list = list.get();
        install = std::make_unique<PreferencesInstall>(formRegistry(), process, host);
        list->hide();  // shown again, the list offers the command of the registered window
        list->show();
    }
    void TearDown() override
    {
        // The install was built on the fixture's registry and process, so it has to go while they
        // still stand.
        install.reset();
        ItemListFixture::TearDown();
    }

    // Opens the window through the list's own menu action, found by object name. trigger() emits
    // before it returns, so the window can be fetched in the next statement.
    runningOrderFrm *openFromList()
    {
        list->findChild<QAction *>(QStringLiteral("xyVoteRunningOrder"))->trigger();
        return install->preferences().window();
    }

    // Declared before install, so that members destroyed in reverse order also take the install
    // down first.
    ListHost host;
    std::unique_ptr<PreferencesInstall> install;
};

// A caller name decides by itself: the first case also carries tab 4 and still means the item
// list. Without a caller the tab tells, and for tab 6 the inner tab as well, 1 for the sublists
// and 0 for the owners.
TEST(PreferencesOpeners, FormOptionsNameTheOpener)
{
    const auto opener = [](QVariantMap options) { return preferencesOpenerOf(options); };
    EXPECT_EQ(opener({{"caller", "xyVote"}, {"tab", 4}}), PreferencesOpener::ItemList);
    EXPECT_EQ(opener({{"caller", "rirare graph"}}), PreferencesOpener::MatrixGraph);
    EXPECT_EQ(opener({{"caller", "xyvoteDistributionGraph"}}), PreferencesOpener::DistributionGraph);
    EXPECT_EQ(opener({{"caller", "xyVoteAverageGraph"}}), PreferencesOpener::AverageGraph);
    EXPECT_EQ(opener({{"tab", 6}, {"innerTab", 1}, {"modal", true}}), PreferencesOpener::ItemEditorSublists);
    EXPECT_EQ(opener({{"tab", 6}, {"innerTab", 0}, {"modal", true}}), PreferencesOpener::ItemEditorOwners);
    EXPECT_EQ(opener({{"tab", 3}, {"modal", true}}), PreferencesOpener::RunTime);
    EXPECT_EQ(opener({{"tab", 0}}), PreferencesOpener::Designer);
}

// Sets bands and circle through their own dialogs, presses OK, then checks three places: the file
// read back from disk, the process in memory and the text the list shows.
TEST_F(ItemListPreferences, OkStoresTheAssessmentsBandsAndCircleAndRedrawsTheList)
{
    std::swap(process.items[0], process.items[3]);  // the redraw puts them back in number order
    runningOrderFrm *w = openFromList();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->tabs().SSTab1->currentIndex(), 4);
    EXPECT_EQ(install->preferences().preferencesOpener(), QStringLiteral("xyVote"));

    const PreferenceTabs &t = w->tabs();
    // Rows count from 0 like the stored assessments, so row 1 is read back below as
    // assessments[1].
    t.listVotingOrder->item(1)->setCheckState(Qt::Checked);
    t.listVotingOrder->item(2)->setCheckState(Qt::Checked);
    t.runByOption->button(1)->click();

    // The banding dialog takes its assessment from the current row, so the row is set before
    // Command8 opens it.
    t.listVotingOrder->setCurrentRow(1);
    t.OptionRAGSeverity->button(1)->click();
    // Armed before the click, because a modal dialog holds the click until it closes; the timer
    // acts from inside the dialog's own event loop.
    onNextModal<assessmentRagging>([](assessmentRagging *d) {
        // Sliders count in tenths, with slider 0 for the lowest band: 20, 30, 40 and 50 are stored
        // as highs of 2.0, 3.0, 4.0 and 5.0. They are moved from the top band down.
        d->colorSlider(3)->setValue(50);
        d->colorSlider(2)->setValue(40);
        d->colorSlider(1)->setValue(30);
        d->colorSlider(0)->setValue(20);
        d->Command3()->click();
    });
    t.Command8->click();

    onNextModal<circleOfInfluence>([](circleOfInfluence *d) {
        d->Option1()->button(1)->click();
        d->Command3()->click();
    });
    // Index 2 is stored as cofIAssessment[0], and the dialog's option 1 as cofIPair[0].
    t.ComboListCircleOf[0]->setCurrentIndex(2);
    w->Command3()->click();

    // Loading into a fresh process proves the values came from the file and not from the memory
    // the window worked on.
    RirareProcess saved;
    initNewProcess(saved, NewProcessContext());
    ASSERT_EQ(loadProcessFile(saved, process.processPath, LoadHooks()), LoadResult::Loaded);
    EXPECT_TRUE(saved.assessments[1].active);
    EXPECT_TRUE(saved.assessments[2].active);
    EXPECT_EQ(saved.runByAssessment, 1);
    EXPECT_EQ(saved.colourBanding[1], 1);
    const float highs[] = {2.0f, 3.0f, 4.0f, 5.0f};
    for (int b = 0; b < 4; ++b)
        EXPECT_FLOAT_EQ(saved.assessments[1].bands[size_t(b)].high, highs[b]) << b;
    // A band begins one tenth above the high of the band below: 2.0 gives 2.1.
    EXPECT_FLOAT_EQ(saved.assessments[1].bands[1].low, 2.1f);
    EXPECT_EQ(saved.cofIAssessment[0], 2);
    EXPECT_EQ(saved.cofIPair[0], 1);
    EXPECT_EQ(process.items[0].text, QStringLiteral("Alpha"));
    EXPECT_EQ(column(2).first(), QStringLiteral("Alpha"));
}

// Needs votes on disk before the list redraws, since the colours come from averages.
TEST_F(ItemListPreferences, PictureOfTheListWithBandColoursAfterOk)
{
    // Votes of items 1 to 4 on assessments 1 and 3: averages in each of the four bands.
    QStringList lines;
    for (int item = 1; item <= 4; ++item) {
        // On assessment 1 item 1 gets votes 1 and 2, average 1.5, and item 4 gets 4 and 5, average
        // 4.5. Assessment 3 runs the other way, from 4 and 3 down to 1 and 0.
        lines << line(QStringLiteral("risks.mtx%1C1").arg(item), 2, QStringLiteral("%1;%2;").arg(item).arg(item + 1))
              << line(QStringLiteral("risks.mtx%1C3").arg(item), 2, QStringLiteral("%1;%2;").arg(5 - item).arg(4 - item));
    }
    writeVotes(lines);
    runningOrderFrm *w = openFromList();
    w->Command3()->click();
    QApplication::processEvents();
    const QImage image = list->grab().toImage();
    // Some pixels within 30 of pure green are enough here; the saved picture shows the rest.
    EXPECT_GT(tallix::testing::shareNear(image, QColor(0, 255, 0), 30), 0.0);
    image.save(tallix::testing::pictureFolder(QStringLiteral("rirare-prefs")) + QStringLiteral("/item-list-after-ok.png"));
}

// Owner edits change the process at once, so the middle of the test can check it before OK is
// pressed. The file is read only at the end.
TEST_F(ItemListPreferences, OwnersAndLookUpsFromTheListsPreferences)
{
    // The look up added later replaces PMO in the shown text, giving "Programme office budget".
    process.items[1].text = QStringLiteral("PMO budget");
    tallix::testing::ScopedPrompt script;
    // The order of the answers follows the clicks below: one owner type, two owners, the clearing
    // question, then name and text of the look up.
    script.answerInput(QStringLiteral("Team"), QStringLiteral("Enter a new owner type:"))
        .answerInput(QStringLiteral("Ann"), QStringLiteral("Enter a new Team:"))
        .answerInput(QStringLiteral("Bob"), QStringLiteral("Enter a new Team:"))
        .answerMsgBox(MsgResult::Yes, QStringLiteral("Allocations already made - clear them to proceed?"))
        .answerInput(QStringLiteral("PMO"), QStringLiteral("Please enter a new look up name"))
        .answerInput(QStringLiteral("Programme office"), QStringLiteral("Please enter the text for the new look up"));
    runningOrderFrm *w = openFromList();
    const PreferenceTabs &t = w->tabs();
    t.SSTab1->setCurrentIndex(6);
    t.ownerTypeButtons[0]->click();
    t.ownerButtons[0]->click();
    t.ownerButtons[0]->click();
    // A new type goes to the end, so its index is the last one.
    const int team = int(process.ownerTypes.size() - 1);
    EXPECT_EQ(process.ownerTypes[team].entries, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    // The item editor gives the first item an owner of the current type.
    process.items[0].owners = {QStringLiteral("Bob")};
    // Marks the owners as belonging to the current type; the clearing question depends on such an
    // allocation.
    process.assignedOwnerType = qint16(process.selectedOwnerList);
    ASSERT_EQ(process.selectedOwnerList, team);

    // Leaving the type that has owners allocated asks first. The scripted Yes clears them and sets
    // the assigned type to -1.
    t.List2->setCurrentRow(0);
    EXPECT_TRUE(process.items[0].owners.isEmpty());
    EXPECT_EQ(process.assignedOwnerType, -1);

    t.SSTab2->setCurrentIndex(3);
    t.Command33->click();
    w->Command3()->click();
    EXPECT_TRUE(column(2).contains(QStringLiteral("Programme office budget")));
    RirareProcess saved;
    initNewProcess(saved, NewProcessContext());
    ASSERT_EQ(loadProcessFile(saved, process.processPath, LoadHooks()), LoadResult::Loaded);
    EXPECT_EQ(saved.ownerTypes[team].entries, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(saved.selectedOwnerList, 0);
    ASSERT_EQ(saved.lookUps.size(), 1);
    EXPECT_EQ(saved.lookUps[0].text, QStringLiteral("Programme office"));
}

// Goes from revealing the tab to the keypad filter that counting uses. Two separate passwords are
// met on the way, one for the tab and one for the filter.
TEST_F(ItemListPreferences, TheHiddenTabsSubgroupFilterCountsOnlyItsGroup)
{
    // Keypads 1..4 answered the department question 1, 2, 2, 1: Staff are keypads 2 and 3.
    writeLines(QStringLiteral("dept.tlx"), {QStringLiteral("definition")});
    writeVotes({line(QStringLiteral("dept.tlx"), 4, QStringLiteral("1;2;2;1;"))});
    // Each group names the question file and the answer that makes a member: 2 for Staff, 1 for
    // Sales.
    ASSERT_TRUE(formats::WriteGroupFile(folder + QStringLiteral("Staff.grp"), {QStringLiteral("dept.tlx"), 2, false}));
    ASSERT_TRUE(formats::WriteGroupFile(folder + QStringLiteral("Sales.grp"), {QStringLiteral("dept.tlx"), 1, false}));
    process.subgroupPassword = crypto::HashPassword(QStringLiteral("QZJ"));
    runningOrderFrm *w = openFromList();
    const PreferenceTabs &t = w->tabs();
    t.SSTab1->setCurrentIndex(6);
    QTest::keyClicks(t.SSTab2->tabBar(), QStringLiteral("JVN"));
    ASSERT_TRUE(t.SSTab2->isTabVisible(runningOrderFrm::kCustomTab));
    onNextModal<password>([](password *gate) {
        gate->Text1()->setText(QStringLiteral("mulberry"));
        gate->Command7()->click();
    });
    t.SSTab2->setCurrentIndex(runningOrderFrm::kCustomTab);
    ASSERT_EQ(t.SSTab2->currentIndex(), runningOrderFrm::kCustomTab);

    const QList<QListWidgetItem *> staff = t.lst_SubgroupFilter->findItems(QStringLiteral("Staff"), Qt::MatchExactly);
    ASSERT_EQ(staff.size(), 1);
    t.lst_SubgroupFilter->setCurrentItem(staff[0]);
    // setCurrentItem does not emit itemClicked, so the signal is sent by hand.
    emit t.lst_SubgroupFilter->itemClicked(staff[0]);
    onNextModal<passwordSubgroup>([](passwordSubgroup *p) {
        p->Text1()->setText(QStringLiteral("QZJ"));
        p->Command7()->click();
    });
    t.CheckFilter->click();
    ASSERT_TRUE(t.CheckFilter->isChecked());
    w->Command3()->click();
    EXPECT_TRUE(process.subgroupFilterOn);
    EXPECT_EQ(process.subgroupFilterName, QStringLiteral("Staff.grp"));

    vote.keypadCount = 4;
    // Five entries for four keypads; only the first four are compared.
    vote.keypadFilter = QList<qint16>(5, 0);
    clearSubgroupFilter(vote);
    loadSubgroupFilter(workshop);
    // The filter counts from 0, so keypads 2 and 3 are the ones at indices 1 and 2.
    EXPECT_EQ(vote.keypadFilter.mid(0, 4), (QList<qint16>{0, 1, 1, 0}));
}

}  // namespace
}  // namespace tallix::rirare
