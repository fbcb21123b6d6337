// The road from the item list: its assessment menu opens the designer through the program's
// registry, the question quotes the menu's caption, the background form covers the rearranging,
// and closing hands the shown item back to the list.
#include "rirare/designer/forms/DesignerWiring.h"
#include "rirare/designer/forms/tests/DesignerFixture.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace tallix::rirare::testing {
namespace {

// Replaces the fixture's fake host with the program's own, over a real list and cover. The list
// opens forms through the shared formRegistry(), so the designer is registered there too.
class DesignerFromList : public DesignerFixture
{
protected:
    DesignerFromList()
    {
        list = std::make_unique<xyVote>(process);
        list->setWorkshop(&workshop);
        cover = std::make_unique<blankForm>(coverHost);
        installDesignerForms(formRegistry(), workshop,
            designerHostFor(
                cover.get(), list.get(), [this](QWidget *w) { return host->placeOverShow(w); }, host->install, {}, {}));
    }
    // The shared registry outlives the test, while the entry refers to this fixture's workshop. It
    // is taken out here, before the members are destroyed.
    ~DesignerFromList() override { formRegistry().remove(Form::ScreenDesigner); }

    std::unique_ptr<xyVote> list;
    // Declared above cover, which is built on it, so that it is destroyed after cover.
    FakeBackgroundCoverHost coverHost;
    std::unique_ptr<blankForm> cover;
};

TEST_F(DesignerFromList, TheAssessmentMenuOpensTheDesignerAndTheCloseReturnsTheShownItem)
{
    process.assessments[1].active = false;
    list->session().currentListIndex = 2;
    QMenu *menu = list->xyVotePopupMenu();
    const QString caption = menu->actions()[1]->text();
    ASSERT_TRUE(caption.startsWith(QStringLiteral("A2: ")));
    // The answer has to be scripted before the trigger, because the question comes up while the
    // menu action runs.
    script.answerMsgBox(MsgResult::Yes, caption + QStringLiteral(" is not active for voting\r\nWould you like to activate it now?"));
    menu->actions()[1]->trigger();
    Criteria_Master *w = designer();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitUntil([w] { return !w->startingUp(); }, 5000));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
    EXPECT_TRUE(process.assessments[1].active);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Assessment 2"));
    // List index 2 is the third item, so the designer took over the list's selection.
    EXPECT_EQ(w->elements().voting.lbl_Risk->text(), QStringLiteral("Item 3 of the list"));
    EXPECT_FALSE(cover->isVisible());

    // Moves the list away from the shown item. Finding 2 again after Escape proves that the
    // designer handed it back and that it was not merely left unchanged.
    list->session().currentListIndex = 0;
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(list->session().currentListIndex, 2);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(designer());
}

}  // namespace
}  // namespace tallix::rirare::testing
