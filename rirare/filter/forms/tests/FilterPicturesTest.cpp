/*
 * Drives the matrix graph's filter dialog on a plotted graph and checks which labels and circles
 * stay visible, saving a picture of each state. SetUp fills the process, draws the graph and
 * registers the dialogs. Each step then runs a script through filter(), reads the scene, and calls
 * unload() before the next choice. The tests compare with counts taken from the unfiltered graph,
 * so a choice left standing would spoil the later checks.
 */
#include "rirare/filter/forms/FilterForms.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/filter/forms/xyVoteGraphFilter.h"
#include "rirare/graph/forms/tests/GraphFixtures.h"
#include "rirare/results/forms/FormRegistry.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace tallix::rirare {
namespace {

// Red in the low byte. SetUp gives it to the "High" band, and the level test finds that band's
// circles by this colour, so both must use the same value.
constexpr qint32 kRedBand = 0x0000FF;

// Twenty items on two pairs with overlay zones, a circle set on pair 1, owners, root causes and
// pair lines, filtered through the dialog as the graph window opens it.
class FilterPictures : public testing::GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        process.overlaysShown = 1;
        process.drawPairLines = {1, 0, 0};
        process.cofIAssessment = {1, 9};
        process.cofIPair = {1, 9};
        // Three bands meet at 2.5 and 3.5 and the fourth stays at its defaults. "High" is
        // therefore index 2, the one the level test switches off.
        for (AssessmentDef &def : process.assessments)
            def.bands = {ColourBand{0x00C000, 1, 2.5f, QStringLiteral("Low")},
                ColourBand{0x00C0FF, 2.5f, 3.5f, QStringLiteral("Medium")}, ColourBand{kRedBand, 3.5f, 5, QStringLiteral("High")},
                ColourBand{}};
        for (int i = 0; i < 16; ++i) {
            // Zones alternate two by two: 0 and 1 are "Low", 2 and 3 "High", and so on, giving
            // eight of each.
            const bool high = i % 4 >= 2;
            process.overlays[size_t(i)].text = high ? QStringLiteral("High") : QStringLiteral("Low");
            process.overlays[size_t(i)].fillColour = high ? 0x6060FF : 0x60FF60;
            process.overlays[size_t(i)].fillStyle = 0;
        }
        process.ownerTypes = {{QStringLiteral("Departments"), {QStringLiteral("Finance"), QStringLiteral("Operations")}}};
        process.assignedOwnerType = 0;
        process.rootCauseTypes = {{QStringLiteral("Causes"), {QStringLiteral("People")}}};
        process.assignedRootCauseType = 0;
        for (int i = 0; i < 20; ++i) {
            // Spreads the items without random numbers, so the pictures repeat. The largest
            // remainders, 16, 8 and 12, give 1 + 4 = 5, so all scores lie between 1 and 5. Item 5
            // gets 35 % 17 = 1, 25 % 9 = 7 and 55 % 13 = 3, that is 1.25, 4.5 and 2.
            RiskItem &item = addItem({1 + float((i * 7) % 17) / 4, 1 + float((i * 5) % 9) / 2, 1 + float((i * 11) % 13) / 3});
            item.voteOnAssessment[0] = true;
            // Owners go by threes: item 0 Finance, item 1 Operations, item 2 nobody. Root causes
            // go by fours, so the two overlap in different ways, which the owner test needs.
            if (i % 3 < 2)
                item.owners = QStringList{i % 3 == 0 ? QStringLiteral("Finance") : QStringLiteral("Operations")};
            if (i % 4 == 0)
                item.rootCauses = QStringList{QStringLiteral("People")};
        }
        writeItemVotes();
        process.averagePairs = 1;
        // Two pairs from the same assessments, 1/3 and 3/1, so the second mirrors the first.
        process.plotPairs = {1, 3, 3, 1, -1, -1, -1, -1, -1};
        process.useSelectedPlotPairs = 1;
        // Draws from the process, so the items, votes and pairs above have to be complete before
        // it.
        window->InitGraph();
        FilterHooks hooks;
        hooks.installFolder = folder;
        installFilterForms(registry, workshop, hooks);
    }
    void TearDown() override
    {
        // The runner set by filter() refers to a script that ended with that call, so it is taken
        // out before the rest is torn down.
        setModalRunner({});
        GraphFixture::TearDown();
    }

    // Opens the filter over the graph and lets the script set it; the script ends with OK.
    void filter(const std::function<void(xyVoteGraphFilter &)> &script)
    {
        // Stands in for the modal loop: the script plays the user, and the dialog's result goes
        // back to the caller as if it had been run. The cast to a reference throws if the registry
        // opens some other dialog.
        setModalRunner([&script](QDialog &d) {
            auto &dialog = dynamic_cast<xyVoteGraphFilter &>(d);
            dialog.show();
            script(dialog);
            return dialog.result();
        });
        registry.open(Form::GraphFilter, window.get());
    }
    void unload() { registry.open(Form::GraphFilter, window.get(), {{QStringLiteral("unload"), true}}); }

    // The element numbers of the visible labels of pair p (1, 2).
    QList<int> shownLabels(int p) const
    {
        QList<int> out;
        for (const GraphElement &e : scene().elements(pairFamilies(p - 1).label))
            if (e.index > 0 && e.visible)
                out.append(e.index);
        return out;
    }
    // Goes by the tag, which holds the item's index from 0, and not by the element number, which
    // starts at 1.
    const RiskItem &itemOf(const GraphElement &label) const { return process.items[label.tag.toInt()]; }
    // Labels standing in an overlap group are replaced by its marker whatever the filter did.
    bool grouped(int p, int j) const
    {
        // Groups are kept as lists of captions, so the label is looked up by its text.
        const QString caption = at(pairFamilies(p - 1).label, j).caption;
        for (const QStringList &list : window->state().overlaps.lists())
            if (list.contains(caption))
                return true;
        return false;
    }

    FormRegistry registry;
};

TEST_F(FilterPictures, TheGraphUnfilteredAndAfterEachChoice)
{
    const qsizetype all1 = shownLabels(1).size();
    const qsizetype all2 = shownLabels(2).size();
    // Labels that stand in overlap groups are not visible themselves, so fewer than 20 may show.
    // The lower limit makes sure enough are left for the comparisons below.
    ASSERT_GE(all1, 15);
    writePicture(QStringLiteral("filter-unfiltered"));

    // One zone off: no first-pair label keeps its lower-left corner inside a "High" zone.
    filter([](xyVoteGraphFilter &d) {
        for (QCheckBox *box : d.set(0).checkShowFilter)
            if (box->text() == QStringLiteral("High"))
                box->setChecked(false);
        d.Command1()->click();
    });
    for (const int j : shownLabels(1)) {
        const GraphElement &label = at(pairFamilies(0).label, j);
        for (int z = 0; z < count(QStringLiteral("overLayShape")); ++z) {
            const GraphElement &zone = at(QStringLiteral("overLayShape"), z);
            if (at(QStringLiteral("overLayText"), z).caption != QStringLiteral("High"))
                continue;
            const double bottom = label.top + label.height;
            // The corner is (left, top + height), and the comparisons are strict: a corner exactly
            // on a zone's edge counts as outside.
            EXPECT_FALSE(zone.left < label.left && label.left < zone.left + zone.width && zone.top < bottom
                && bottom < zone.top + zone.height)
                << label.caption.toStdString();
        }
    }
    EXPECT_LT(shownLabels(1).size(), all1);
    writePicture(QStringLiteral("filter-zone-off"));
    unload();

    // One level off: its circles and their first-pair labels go.
    int red = 0;
    filter([](xyVoteGraphFilter &d) {
        d.set(0).circleChecks[0][2]->setChecked(false);
        d.Command1()->click();
    });
    for (const GraphElement &c : scene().elements(kCircleFamilies[0])) {
        if (c.index > 0 && c.fillColour == kRedBand) {
            // Counted because the loop would pass without checking anything if no circle had the
            // red band's colour. A circle and its first-pair label share the element number.
            ++red;
            EXPECT_FALSE(c.visible);
            EXPECT_FALSE(at(pairFamilies(0).label, c.index).visible);
        }
    }
    EXPECT_GT(red, 0);
    writePicture(QStringLiteral("filter-level-off"));
    unload();

    // Owners chosen: Finance, or no root cause (the sublist with nothing chosen).
    filter([](xyVoteGraphFilter &d) {
        const auto &one = d.set(0);
        one.checkActivePairs[1]->setChecked(false);
        one.checkActivePairs[1]->setChecked(true);  // a change, undone
        one.owners->clearSelection();
        one.owners->item(0)->setSelected(true);
        one.ownersUnallocated->setChecked(false);
        one.selectButtons[3]->click();
        d.Command1()->click();
    });
    for (int p = 1; p <= 2; ++p) {
        for (const GraphElement &label : scene().elements(pairFamilies(p - 1).label)) {
            if (label.index == 0 || grouped(p, label.index))
                continue;
            const RiskItem &item = itemOf(label);
            // Either condition is enough. Item 0 stays for Finance though it has a root cause, and
            // item 1 stays without one though it belongs to Operations. Items 4, 8 and 16 have a
            // root cause and are not Finance's, so they go.
            EXPECT_EQ(label.visible, item.owners.contains(QStringLiteral("Finance")) || item.rootCauses.isEmpty())
                << label.caption.toStdString();
        }
    }
    const QWidget *filteredBy = window->findChild<QWidget *>(QStringLiteral("ComboRiskOwners"));
    ASSERT_NE(filteredBy, nullptr);
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also depend on
    // the window being on screen.
    EXPECT_FALSE(filteredBy->isHidden());
    writePicture(QStringLiteral("filter-owners"));
    unload();

    // "+": the first set keeps pair 1 outside the "High" zones, the second pair 2 whole.
    filter([](xyVoteGraphFilter &d) {
        // A pair belongs to one set at a time. Pair 2 must be given up here before the second set
        // can take it, while pair 1, still held, stays disabled there.
        d.set(0).checkActivePairs[1]->setChecked(false);
        for (QCheckBox *box : d.set(0).checkShowFilter)
            if (box->text() == QStringLiteral("High"))
                box->setChecked(false);
        d.Command3()->click();
        EXPECT_TRUE(d.set(1).checkActivePairs[1]->isEnabled());
        EXPECT_FALSE(d.set(1).checkActivePairs[0]->isEnabled());
        d.set(1).checkActivePairs[1]->setChecked(true);
        d.Command1()->click();
    });
    EXPECT_LT(shownLabels(1).size(), all1);
    // The second set has its zones untouched, so pair 2 must show as many labels as before any
    // filter.
    EXPECT_EQ(shownLabels(2).size(), all2);
    writePicture(QStringLiteral("filter-plus"));
    unload();
}

// On a narrow show the "Filtered by..." box of an owner filter stands inside the graph, however
// wide the filter dialog is.
TEST_F(FilterPictures, FilteredByStandsInsideANarrowGraph)
{
    for (const QSize size : {QSize(800, 600), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        // Lays the graph out for the new size; the filter must come after it, so that the box is
        // placed on the resized graph.
        window->InitGraph();
        filter([](xyVoteGraphFilter &d) {
            const auto &one = d.set(0);
            one.checkActivePairs[1]->setChecked(false);
            one.checkActivePairs[1]->setChecked(true);
            // Leaves Finance as the only chosen owner, since the box appears for a filter that
            // does not take in every owner.
            one.owners->clearSelection();
            one.owners->item(0)->setSelected(true);
            d.Command1()->click();
        });
        const QWidget *filteredBy = window->findChild<QWidget *>(QStringLiteral("ComboRiskOwners"));
        ASSERT_NE(filteredBy, nullptr);
        EXPECT_FALSE(filteredBy->isHidden());
        EXPECT_TRUE(window->rect().contains(filteredBy->geometry()))
            << filteredBy->x() << "+" << filteredBy->width() << " in " << size.width();
        unload();
    }
}

TEST_F(FilterPictures, OnlyIfFromAFileKeepsItemsShownOnBothPairs)
{
    const QString path = folder + QStringLiteral("only-if.mfi");
    // The first set keeps pair 1 without its red circles; the second pair 2; ONLY IF joins them.
    ASSERT_TRUE(writeWholeFile(path,
        QStringLiteral("1,0,0,0\r\n0,1,0,0\r\n\"\"\r\n\"\"\r\n1\r\n1\r\n1,1,0,1\r\n1,1,1,1\r\n1,1,1,1\r\n1,1,1,1\r\n"
                       "#FALSE#\r\n#TRUE#\r\n")).ok);
    tallix::testing::ScopedPrompt prompt;
    // The answer must be ready before Cmd_Load is clicked, because the load asks for its file
    // through the prompt.
    prompt.answerOpenFile(path);
    filter([](xyVoteGraphFilter &d) {
        d.Cmd_Load()->click();
        EXPECT_TRUE(d.onlyIfOn());
        d.Command1()->click();
    });
    EXPECT_LT(shownLabels(1).size(), 19);
    for (int j = 1; j < count(pairFamilies(0).label); ++j) {
        // A group's marker hides a label whatever the filter decided, so an item grouped on either
        // pair says nothing about ONLY IF.
        if (grouped(1, j) || grouped(2, j))
            continue;
        // Element j is the same item in both families. ONLY IF must show it on both pairs or on
        // neither: an item that loses its pair-1 label with its red circle loses the pair-2 label
        // too.
        EXPECT_EQ(at(pairFamilies(0).label, j).visible, at(pairFamilies(1).label, j).visible) << j;
    }
    writePicture(QStringLiteral("filter-only-if"));
}

}  // namespace
}  // namespace tallix::rirare
