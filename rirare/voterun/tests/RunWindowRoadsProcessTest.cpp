// The run-time window as a list editor and on a vote's chart, and the voting item selection,
// through slidehost, padhost and rirare: the entries of the list's menu and the window's own, its
// keys, and the selection's categories and closing, reached by the presenter's keys and clicks.
#include "rirare/voterun/tests/RunRoads.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using namespace testing;

const QString kPreferences = QStringLiteral("Preferences");
const QString kCategories = QStringLiteral("Categories");
const QString kSelectVotingItems = QStringLiteral("Select voting items");

class RunWindowRoads : public RunRoads
{
protected:
    // risks.mtx of two items whose one assessment is a balance (one pair), its results waiting
    // for the presenter at the end.
    RirareProcess balanceProcess()
    {
        RirareProcess p = twoAssessmentProcess(r.file(QString()));
        p.items.resize(2);
        p.assessments[1].active = false;
        makeFirstABalance(p);
        return p;
    }

    // The balance voted (the keypads press 3), then on its results "List" and "List Editor": the
    // run window stands as the item list's editor, with Return.
    void openListEditor()
    {
        ASSERT_NO_FATAL_FAILURE(startTold(balanceProcess(), QStringLiteral("Display")));
        ASSERT_TRUE(answer(3, 3));
        ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 1; }, 30000, 50));
        const std::optional<desk::WindowInfo> results = shownWindow(QStringLiteral("Balance"), pid);
        ASSERT_TRUE(results) << "no balance results";
        ASSERT_TRUE(waitUntil(
            [&] {
                if (showsText(results->handle, QStringLiteral("List &Editor")))
                    return true;
                keysToActive(*results, QStringLiteral("%l"));
                return waitUntil([&] { return showsText(results->handle, QStringLiteral("List &Editor")); }, 1000, 20);
            },
            30000,
            10))
            << "List brought no List Editor:\n" << windowsOf(pid);
        ASSERT_TRUE(keysToActive(*results, QStringLiteral("%e")));
        ASSERT_TRUE(waitUntil(
            [&] { return (run = runWindow()) && showsText(run->handle, QStringLiteral("&Return")); }, 30000, 20))
            << "List Editor brought no list on the run window:\n" << windowsOf(pid);
    }

    // Shift+F10 in the list opens its menu, then the keys choose in it (and its submenus).
    void listMenu(const QStringList &keys)
    {
        ASSERT_TRUE(desk::sendKeys(run->handle, QStringLiteral("+{F10}")));
        for (const QString &k : keys)
            ASSERT_TRUE(desk::sendKeys(run->handle, k));
    }

    // The Preferences are up, on their "Rirare Graph" tab; OK closes them.
    void preferencesOnTheMatrixGraphTab(const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        const std::optional<desk::WindowInfo> prefs = shownWindow(kPreferences, pid);
        ASSERT_TRUE(prefs) << "no Preferences:\n" << windowsOf(pid);
        EXPECT_TRUE(showsText(prefs->handle, QStringLiteral("Rirare Graph"))) << "not on the Rirare Graph tab";
        savePicture(grab(prefs->handle), QStringLiteral("run-window-preferences"));
        ASSERT_TRUE(desk::sendKeys(prefs->handle, QStringLiteral("%o")));
        ASSERT_TRUE(gone(prefs->handle)) << "OK left the Preferences up";
    }

    // The categories window comes up centred over the window it was opened from; Close shuts it.
    void categoriesOver(const desk::WindowInfo &opener)
    {
        const std::optional<desk::WindowInfo> categories = shownWindow(kCategories, pid);
        ASSERT_TRUE(categories) << "no categories window";
        const QPoint off = categories->rect.center() - opener.rect.center();
        EXPECT_LE(std::abs(off.x()), 2);
        EXPECT_LE(std::abs(off.y()), 2);
        // Its "&Close" shares Alt+C with "&Clear Categories": the close box.
        EXPECT_EQ(desk::closeWindowsByTitle(kCategories, 10000), 1);
        ASSERT_TRUE(gone(categories->handle)) << "the categories window stayed up";
    }

    // "Select voting items" up: "Ca&tegories" there opens the categories window; OK closes it.
    void votingItemsWithCategories()
    {
        const std::optional<desk::WindowInfo> dialog = shownWindow(kSelectVotingItems, pid);
        ASSERT_TRUE(dialog) << "no Select voting items";
        EXPECT_TRUE(showsText(dialog->handle, QStringLiteral("Ca&tegories")));
        savePicture(grab(dialog->handle), QStringLiteral("select-voting-items"));
        ASSERT_TRUE(clickOn(dialog->handle, QStringLiteral("Ca&tegories")));
        ASSERT_NO_FATAL_FAILURE(categoriesOver(*dialog));
        ASSERT_TRUE(clickOn(dialog->handle, QStringLiteral("&OK")));
        ASSERT_TRUE(gone(dialog->handle)) << "OK left Select voting items up";
    }

    std::optional<desk::WindowInfo> run;
};

// The list editor's menu gives the Preferences on "Rirare Graph" and the categories window over
// the run window; a right click beside the list gives the Preferences too; F7 checks the
// spelling; Return goes back to the balance results.
TEST_F(RunWindowRoads, TheListEditorOffersItsMenuEntriesAndKeys)
{
    ASSERT_NO_FATAL_FAILURE(openListEditor());
    savePicture(grab(run->handle), QStringLiteral("run-window-list-editor"));
    ASSERT_NO_FATAL_FAILURE(listMenu({QStringLiteral("r")}));
    ASSERT_NO_FATAL_FAILURE(preferencesOnTheMatrixGraphTab(QStringLiteral("list menu")));
    ASSERT_TRUE(showsText(run->handle, QStringLiteral("&Return"))) << "the Preferences took the list away";

    ASSERT_NO_FATAL_FAILURE(listMenu({QStringLiteral("m")}));
    ASSERT_NO_FATAL_FAILURE(categoriesOver(*run));

    ASSERT_TRUE(desk::clickWindow(run->handle, QPoint(10, 10), Qt::RightButton));
    ASSERT_TRUE(desk::sendKeys(run->handle, QStringLiteral("p")));
    ASSERT_NO_FATAL_FAILURE(preferencesOnTheMatrixGraphTab(QStringLiteral("window menu")));

    // The spell check can keep the window busy past the desk's answer time on a loaded machine:
    // its closing box is what says the key was taken.
    desk::sendKeys(run->handle, QStringLiteral("{F7}"));
    EXPECT_TRUE(heard(messageBox(QStringLiteral("Spell Check Complete")))) << said.toStdString();
    EXPECT_FALSE(visibleWindow(QStringLiteral("Spelling"), pid, true)) << "the spell check found a fault";

    ASSERT_TRUE(keysToActive(*run, QStringLiteral("%r")));
    EXPECT_TRUE(shownWindow(QStringLiteral("Balance"), pid)) << "Return did not bring the results back";
}

// From the list editor's menu, "Select voting items" and its "Choose items...": the dialog
// shows "Ca&tegories", which opens the categories window over it; OK gives the list back.
TEST_F(RunWindowRoads, VotingItemSelectionFromTheListMenuOpensTheCategories)
{
    ASSERT_NO_FATAL_FAILURE(openListEditor());
    ASSERT_NO_FATAL_FAILURE(listMenu({QStringLiteral("v"), QStringLiteral("c")}));
    ASSERT_NO_FATAL_FAILURE(votingItemsWithCategories());
    EXPECT_TRUE(waitUntil([&] { return showsText(run->handle, QStringLiteral("&Return")); }, 10000, 20));
}

// The item list's graphs, "Rirare Graph": Select assessments offers "Select voting items", whose
// "Ca&tegories" opens the categories window; after OK, Select assessments is in front again and
// the cover is not up.
TEST_F(RunWindowRoads, VotingItemSelectionFromSelectAssessmentsGivesItBack)
{
    ASSERT_NO_FATAL_FAILURE(startTold(twoAssessmentProcess(r.file(QString())), QStringLiteral("Setup"), false));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listWindow()) && list->title == QLatin1String("tallix matrix: risks"); },
        60000, 50));
    // "Display Graphs", and the last entry of its menu: "Rirare Graph".
    ASSERT_TRUE(clickOn(list->handle, QStringLiteral("Display &Graphs")));
    ASSERT_TRUE(desk::sendKeys(list->handle, QStringLiteral("{UP}")));
    ASSERT_TRUE(desk::sendKeys(list->handle, QStringLiteral("{ENTER}")));
    const std::optional<desk::WindowInfo> select = shownWindow(QStringLiteral("Select assessments"), pid);
    heard(QStringLiteral("-"), 100);
    ASSERT_TRUE(select) << "Rirare Graph brought no Select assessments: " << said.toStdString() << "\n"
                        << windowsOf(pid);
    ASSERT_TRUE(showsText(select->handle, QStringLiteral("Select &voting items")));
    ASSERT_TRUE(clickOn(select->handle, QStringLiteral("Select &voting items")));
    ASSERT_NO_FATAL_FAILURE(votingItemsWithCategories());

    std::optional<desk::WindowInfo> front;
    EXPECT_TRUE(waitUntil(
        [&] {
            front.reset();
            for (const desk::WindowInfo &w : desk::windows()) {
                if (w.pid == pid && w.visible) {
                    front = w;
                    break;
                }
            }
            return front && front->handle == select->handle;
        },
        10000,
        20))
        << "in front: " << (front ? front->title.toStdString() : std::string("nothing"));
    const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
    EXPECT_FALSE(cover && cover->pid == pid && cover->visible) << "the cover stayed up";
    ASSERT_TRUE(clickOn(select->handle, QStringLiteral("&Cancel")));
    EXPECT_TRUE(gone(select->handle));
}

// A vote's chart on the run window: Alt+L opens the zoom view of the voted item's first text
// box, as its caption names it; closing it leaves the chart, and Enter goes on.
TEST_F(RunWindowRoads, OnAChartAltLOpensTheVotedItemsZoomView)
{
    RirareProcess p = oneVoteProcess();
    p.showBarGraph = 1;
    p.screens[0].graphType = 2;
    p.box1Caption = QStringLiteral("Risk described");
    p.zoomTextBox = 0;
    ASSERT_NO_FATAL_FAILURE(startTold(p, QStringLiteral("Display")));
    ASSERT_TRUE(answer(3, 2));
    ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 1; }, 30000, 50));
    ASSERT_TRUE(waitUntil([&] { return (run = runWindow()).has_value(); }, 30000, 20));
    const std::optional<desk::WindowInfo> zoom = keysUntil(run->handle, QStringLiteral("%l"), p.box1Caption, pid);
    ASSERT_TRUE(zoom) << "Alt+L opened no zoom view";
    savePicture(grab(zoom->handle), QStringLiteral("chart-zoom-view"));
    EXPECT_EQ(desk::closeWindowsByTitle(p.box1Caption, 10000), 1);
    ASSERT_TRUE(gone(zoom->handle));
    EXPECT_FALSE(fileExists(installed(kVoteTerminated))) << "the chart went with the zoom view";
    ASSERT_TRUE(desk::sendKeys(run->handle, QStringLiteral("{ENTER}")));
    EXPECT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000))
        << "the run did not end after its chart";
}

}  // namespace
}  // namespace tallix::rirare
