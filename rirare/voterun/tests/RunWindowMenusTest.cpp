// The run-time window's item list menus and keys and the voting item selection's own button and
// closing rule, with the program's windows stood in by recorders in the form registry.
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "rirare/voterun/tests/FakeRuntimeHost.h"
#include "rirare/voterun/tests/RunFixtures.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace tallix::rirare {
namespace {

// Holds a run window whose item list stands open, with no vote running. The other windows it would
// open are replaced by lambdas in the form registry and by Host, which write into the fields at
// the end; a test sends a key or a menu request and then reads those fields.
class RunWindowMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registered lambdas keep this fixture's address, which is why TearDown has to take
        // both entries out again before the fixture is gone.
        formRegistry().add(Form::Preferences, [this](QWidget *, const QVariantMap &options) { opened << options; });
        formRegistry().add(Form::Categories, [this](QWidget *over, const QVariantMap &) {
            categoriesOver = over;
            ++categories;
        });
        process = testing::twoAssessmentProcess(dir.path() + QLatin1Char('/'));
        // Set before the window is made; the tests rely on List1 being visible from the start.
        process.showListBeforePolling = 1;
        window = std::make_unique<xyVoteRuntime>(workshop, run, host);
        window->resize(1280, 800);
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, while the run, the host and the recording fields it can still
        // reach are alive.
        window.reset();
        formRegistry().remove(Form::Preferences);
        formRegistry().remove(Form::Categories);
    }

    // The captions of the menu that opens on the request, submenus after their entry.
    QStringList menuOf(const std::function<void()> &request, const QString &choose = {})
    {
        QStringList captions;
        // The handler works on the locals of this call by reference, so it may only run inside
        // request() and is taken off the host straight after it.
        host.onMenu = [&](QMenu *menu) {
            QList<QAction *> actions = menu->actions();
            // Submenu entries are appended to the list being walked, so the loop goes by index and
            // reads the size anew on each pass. Their captions therefore come behind those of the
            // whole top level.
            for (qsizetype i = 0; i < actions.size(); ++i) {
                if (actions[i]->menu())
                    actions += actions[i]->menu()->actions();
                if (!actions[i]->isSeparator())
                    captions << actions[i]->text().remove(QLatin1Char('&'));
            }
            // Triggering waits until the captions are collected, so what the chosen entry does
            // cannot change the list that is returned.
            for (QAction *action : actions)
                if (action->text().remove(QLatin1Char('&')) == choose)
                    action->trigger();
            menu->close();
        };
        request();
        host.onMenu = nullptr;
        return captions;
    }

    // The spell check, the zoom view and the list item editor, counted into the fixture.
    class Host : public testing::FakeRuntimeHost
    {
    public:
        explicit Host(RunWindowMenus &test)
            : m_test(test)
        { }
        bool canSpellCheck() const override { return spelling; }
        void spellCheck() override { ++m_test.spellChecks; }
        bool canOpenItemEditor() const override { return zoom; }
        void openItemEditor(qsizetype item) override { m_test.zoomed << item; }
        bool canEditListItems() const override { return edits; }
        // An edit of entry 0 is noted as 0 and an insertion after it as -1, so the sign alone
        // tells the two apart.
        void editListItem(qsizetype item, bool insert) override { m_test.edited << (insert ? -1 - item : item); }

        bool spelling = true;
        bool zoom = true;
        bool edits = true;

    private:
        RunWindowMenus &m_test;
    };

    QTemporaryDir dir;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    VoteRun run;
    // Made before the counters and lists below it exist; its constructor may therefore store the
    // reference but not use it.
    Host host{*this};
    std::unique_ptr<xyVoteRuntime> window;
    QList<QVariantMap> opened;
    QWidget *categoriesOver = nullptr;
    int categories = 0;
    int spellChecks = 0;
    QList<qsizetype> zoomed;
    QList<qsizetype> edited;  // an insertion after entry i as -1 - i
};

TEST_F(RunWindowMenus, TheListMenuAndTheWindowMenuOfferTheirEntries)
{
    ASSERT_TRUE(window->List1()->isVisible());
    const auto listMenu = [&] { emit window->List1()->customContextMenuRequested(QPoint(5, 5)); };
    const QStringList captions = menuOf(listMenu);
    // Captions are compared without their "&", so the access keys are not checked here; a failure
    // prints the whole menu.
    for (const char *entry : {"Select voting items", "Select All", "Delect All", "Spell check", "Preferences",
             "Modify categories"})
        EXPECT_TRUE(captions.contains(QLatin1String(entry))) << entry << ": " << captions.join(QLatin1Char('|')).toStdString();

    // The Preferences open on "Rirare Graph", modal.
    menuOf(listMenu, QStringLiteral("Preferences"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(QStringLiteral("tab")).toInt(), 3);
    EXPECT_TRUE(opened[0].value(QStringLiteral("modal")).toBool());
    menuOf(listMenu, QStringLiteral("Modify categories"));
    EXPECT_EQ(categories, 1);
    EXPECT_EQ(categoriesOver, window.get());

    // A right click on the window: its own menu of the Preferences.
    const QStringList own = menuOf([&] { emit window->customContextMenuRequested(QPoint(600, 400)); }, QStringLiteral("Preferences"));
    // Compared as a whole list: the window's own menu has this one entry and none of the item
    // list's.
    EXPECT_EQ(own, QStringList{QStringLiteral("Preferences")});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].value(QStringLiteral("tab")).toInt(), 3);
}

TEST_F(RunWindowMenus, ShiftF10OpensTheListMenuAndEnterEditsTheChosenEntry)
{
    QListWidget *list = window->List1();
    ASSERT_TRUE(list->isVisible());
    list->setFocus();
    list->setCurrentRow(1);
    QString opened;
    host.onMenu = [&](QMenu *menu) {
        opened = menu->objectName();
        menu->close();
    };
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(opened, QStringLiteral("listEditMenu"));
    // Opening the menu already notes the current row as the item to edit, but edits nothing until
    // an entry is chosen.
    EXPECT_EQ(run.editItemIndex, 1);
    EXPECT_TRUE(edited.isEmpty());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(edited, QList<qsizetype>{1});
    EXPECT_EQ(list->currentRow(), 1) << "the edited entry is chosen again";
}

TEST_F(RunWindowMenus, F7ChecksTheSpellingWhileNoChartShowsAndAltLZoomsOnAChart)
{
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_EQ(spellChecks, 1);
    EXPECT_TRUE(zoomed.isEmpty());
    // On a chart the zoom view takes its item from voteItem and not from a row of the list; 2 has
    // to arrive both at the host and in editItemIndex.
    run.voteItem = 2;
    window->img_chart()->show();
    QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(zoomed, QList<qsizetype>{2});
    EXPECT_EQ(run.editItemIndex, 2);
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_EQ(spellChecks, 1) << "F7 acts only while no chart shows";
}

TEST_F(RunWindowMenus, VotingItemSelectionShowsCategoriesAndClosingBringsSelectAssessmentsBack)
{
    QWidget cover;
    cover.setObjectName(QStringLiteral("blankForm"));
    cover.show();
    QWidget selectAssessments;
    selectAssessments.setObjectName(QStringLiteral("xyVoteAverageGraphSelectRirare"));
    selectAssessments.show();
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The pass before has hidden the cover, so it is put up again; otherwise the Cancel pass
        // would find it hidden whatever the dialog did.
        cover.show();
        xyVoteListCheck dialog(process, &selectAssessments);
        dialog.show();
        ASSERT_TRUE(dialog.Command5()->isVisible());
        EXPECT_EQ(dialog.Command5()->text(), QStringLiteral("Ca&tegories"));
        categoriesOver = nullptr;
        dialog.Command5()->click();
        EXPECT_EQ(categoriesOver, &dialog);
        (ok ? dialog.Command4() : dialog.Command3())->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(cover.isVisible()) << "the cover stays after the dialog";
        EXPECT_TRUE(selectAssessments.isVisible());
    }
}

// What the program around the window has: the list menu offers its entries only, the results
// table its item editor only, and F7 checks the spelling only where the program can.
struct ProgramOffers
{
    const char *name;
    bool edits, spelling, saves, zoom;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct. It has to stay in the namespace of ProgramOffers.
void PrintTo(const ProgramOffers &offers, std::ostream *out)
{
    *out << offers.name;
}

// RunWindowMenus already brings ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RunWindowOffers : public RunWindowMenus, public ::testing::WithParamInterface<ProgramOffers>
{
protected:
    void SetUp() override
    {
        // The base SetUp makes the window, so the host's answers have to be in place before it is
        // called.
        host.edits = GetParam().edits;
        host.spelling = GetParam().spelling;
        host.saves = GetParam().saves;
        host.zoom = GetParam().zoom;
        RunWindowMenus::SetUp();
    }
};

TEST_P(RunWindowOffers, OnlyWhatTheProgramHasIsOffered)
{
    const ProgramOffers &offers = GetParam();
    ASSERT_TRUE(window->List1()->isVisible());
    const QStringList captions = menuOf([&] { emit window->List1()->customContextMenuRequested(QPoint(5, 5)); });
    const QString shown = captions.join(QLatin1Char('|'));
    EXPECT_TRUE(captions.contains(QStringLiteral("Select voting items"))) << shown.toStdString();
    // Comparing with the flag checks both ways: the entry is there when the program can edit and
    // absent when it cannot.
    EXPECT_EQ(captions.contains(QStringLiteral("Edit list Item")), offers.edits) << shown.toStdString();
    EXPECT_EQ(captions.contains(QStringLiteral("Insert item")), offers.edits) << shown.toStdString();
    EXPECT_EQ(captions.contains(QStringLiteral("Spell check")), offers.spelling) << shown.toStdString();
    EXPECT_EQ(captions.contains(QStringLiteral("Save")), offers.saves) << shown.toStdString();

    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_EQ(spellChecks, offers.spelling ? 1 : 0);

    window->ShowResultsTable();
    // isVisibleTo asks whether the button itself is hidden within the frame, so the answer does
    // not hang on the state of the windows around it.
    EXPECT_EQ(window->cmd_ResultsShowItemEditor()->isVisibleTo(window->fra_results()), offers.zoom);
    window->cmd_ResultsClose()->click();
}

// The flags stand in the order edits, spelling, saves, zoom. Each is switched on alone once, so an
// entry tied to the wrong flag fails, beside one case with none and one with all.
INSTANTIATE_TEST_SUITE_P(Programs, RunWindowOffers,
    ::testing::Values(ProgramOffers{"Nothing", false, false, false, false},
        ProgramOffers{"ListEditor", true, false, false, false}, ProgramOffers{"Spelling", false, true, false, false},
        ProgramOffers{"Saving", false, false, true, false}, ProgramOffers{"ZoomView", false, false, false, true},
        ProgramOffers{"Everything", true, true, true, true}),
    [](const ::testing::TestParamInfo<ProgramOffers> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::rirare
