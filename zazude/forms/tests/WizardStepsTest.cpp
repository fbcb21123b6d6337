/*
 * Drives the reshow wizard, the layout-area window and the grid settings dialog through their
 * widgets and checks texts, colours, positions and the state they write. The fixture tests start
 * from a wizard loaded on a temporary sample copy, add votes through its VoteSelection, then look
 * at the tabs, the Go button or the TestZazude state. The area window tests paint a picture in
 * place of a slide show. manualGridChoice() outlives a test, so those that count on its defaults
 * reset it first. An answer must be queued in ScopedPrompt before the call that raises the
 * message.
 */
#include "testing/ScopedPrompt.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/Wizard.h"
#include "zazude/forms/tests/WizardTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::zazude::testing {
namespace {

using tallix::testing::ScopedPrompt;

// The wizard on a copy of the reshow sample's folder, without a presentation program.
class WizardSteps : public ::testing::Test
{
protected:
    // The sample must be in the folder before Form_Load runs: with no vote definition there,
    // Form_Load returns false and unloads the wizard, as the WizardLoad test shows.
    void SetUp() override
    {
        ASSERT_TRUE(copySampleInto(QStringLiteral("reshow"), m_dir.path()));
        m_wizard = std::make_unique<Wizard>(m_z.zazude, ppt::Application());
        ASSERT_TRUE(m_wizard->Form_Load());
        m_wizard->show();
    }

    VoteSelection &family() { return *m_wizard->family(); }

    // Picks the question by its exact name and calls the click handlers directly. A repeated name
    // is added again, so two calls with q1 give two entries. ASSERT_EQ leaves only this helper on
    // a failed search; the calling test goes on, already marked as failed.
    void addVote(const QString &name)
    {
        const auto found = family().lst_Questions()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        family().lst_Questions()->setCurrentItem(found.first());
        family().lst_Questions_Click();
        family().cmd_Add_Click(0);
    }

    // Tells the colour by looking for the rgb triple in the style sheet. With neither triple the
    // whole sheet comes back, so a failed comparison prints what was really set.
    QString goColour() const
    {
        const QString sheet = m_wizard->cmd_finished()->styleSheet();
        return sheet.contains(QLatin1String("0, 255, 0")) ? QStringLiteral("green")
            : sheet.contains(QLatin1String("255, 0, 0"))  ? QStringLiteral("red")
                                                          : sheet;
    }

    // The order matters: m_z takes its folder from m_dir, and the wizard works on m_z.zazude.
    // Members are destroyed in reverse, so the wizard goes first and the folder last.
    QTemporaryDir m_dir;
    TestZazude m_z{m_dir.path()};
    std::unique_ptr<Wizard> m_wizard;
};

TEST_F(WizardSteps, GoShowsWhatIsMissingUntilVotesAndLayoutAreSet)
{
    QPushButton *go = m_wizard->cmd_finished();
    EXPECT_TRUE(go->isEnabled());
    EXPECT_EQ(goColour(), QStringLiteral("red"));
    EXPECT_EQ(go->text(), QStringLiteral("Not Ready - click for more information"));
    EXPECT_EQ(go->toolTip(),
        QStringLiteral("You need to assign some votes to reshow, You need to set the display area"));
    {
        ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok,
            QStringLiteral("You need to assign some votes to reshow\r\nYou need to set the display area"));
        go->click();
    }
    addVote(QStringLiteral("q1"));
    EXPECT_EQ(go->toolTip(), QStringLiteral("You need to set the display area"));
    // The frame title stands in for a layout made in the area window: with a vote in the list and
    // a title that says SET, Check_Finished turns Go green.
    m_wizard->Frame3()->setTitle(QStringLiteral("Graph Layout - SET"));
    m_wizard->Check_Finished();
    EXPECT_EQ(goColour(), QStringLiteral("green"));
    // In button text a single ampersand marks the shortcut letter and a double one shows as a
    // plain ampersand, so the user reads Save & Go.
    EXPECT_EQ(go->text(), QStringLiteral("&Save && Go"));
    EXPECT_TRUE(go->toolTip().isEmpty());
    // A change of the list takes the layout away again.
    addVote(QStringLiteral("q2"));
    EXPECT_EQ(m_wizard->Frame3()->title(), QStringLiteral("Graph Layout - NOT set"));
    EXPECT_EQ(goColour(), QStringLiteral("red"));
}

TEST_F(WizardSteps, LaterStepsNeedAVote)
{
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You must select at least one vote to reshow"));
    m_wizard->SSTab1()->setCurrentIndex(2);
    EXPECT_EQ(m_wizard->SSTab1()->currentIndex(), 0);
    EXPECT_FALSE(m_wizard->cmd_Previous()->isEnabled());
    EXPECT_TRUE(m_wizard->cmd_Next()->isEnabled());
}

// Without one chart the steps run 0, 1, 2; with it Next goes from 1 straight to 3 and Previous
// from 3 back to 1, leaving out the historic tab at index 2.
TEST_F(WizardSteps, NextAndPreviousSkipHistoricStepWithOneChart)
{
    addVote(QStringLiteral("q1"));
    addVote(QStringLiteral("q1"));
    m_wizard->cmd_Next_Click();
    EXPECT_EQ(m_wizard->SSTab1()->currentIndex(), 1);
    EXPECT_EQ(m_wizard->zazudeVotList_2()->count(), 2);
    m_wizard->cmd_Next_Click();
    EXPECT_EQ(m_wizard->SSTab1()->currentIndex(), 2);
    m_wizard->cmd_Previous_Click();
    ASSERT_TRUE(family().chkShowOnOneChart()->isEnabled());
    family().chkShowOnOneChart()->setChecked(true);
    family().chkShowOnOneChart_Click();
    m_wizard->cmd_Next_Click();
    EXPECT_EQ(m_wizard->SSTab1()->currentIndex(), 3);
    EXPECT_FALSE(m_wizard->cmd_Next()->isEnabled());
    m_wizard->cmd_Previous_Click();
    EXPECT_EQ(m_wizard->SSTab1()->currentIndex(), 1);
}

// Entry 1 gets two groups, entry 0 none. Switching between them has to change the group selection
// without storing that change as a new choice, or merely looking at an entry would alter its
// filter.
TEST_F(WizardSteps, StepTwoShowsTheEntrysGroupsWithoutRewritingIt)
{
    addVote(QStringLiteral("q1"));
    addVote(QStringLiteral("q1"));
    m_wizard->cmd_Next_Click();
    QListWidget *list2 = m_wizard->zazudeVotList_2();
    QListWidget *groups = family().lst_Groups();
    ASSERT_GE(groups->count(), 2);
    list2->setCurrentRow(1);
    m_wizard->zazudeVotList_2_Click();
    groups->item(0)->setSelected(true);
    groups->item(1)->setSelected(true);
    const QString filter = m_z.zazude.state().ZazudeGroupFilters.value(1);
    EXPECT_EQ(GroupsOfFilter(filter).size(), 2) << filter.toStdString();
    list2->setCurrentRow(0);
    m_wizard->zazudeVotList_2_Click();
    EXPECT_TRUE(groups->selectedItems().isEmpty());
    list2->setCurrentRow(1);
    m_wizard->zazudeVotList_2_Click();
    EXPECT_EQ(groups->selectedItems().size(), 2);
    EXPECT_EQ(m_z.zazude.state().ZazudeGroupFilters.value(1), filter);
    EXPECT_EQ(m_z.zazude.state().ZazudeGroupFilters.value(0), QStringLiteral(":"));
}

TEST_F(WizardSteps, GoWithoutAnAreaPerVoteAsksForTheLayout)
{
    addVote(QStringLiteral("q1"));
    addVote(QStringLiteral("q2"));
    addVote(QStringLiteral("q1"));
    m_wizard->SSTab1()->setCurrentIndex(3);
    m_wizard->Frame3()->setTitle(QStringLiteral("Graph Layout - SET"));
    m_wizard->Check_Finished();
    // One area for three votes: the title already says SET, so it is the count of areas that falls
    // short when Go is clicked.
    m_z.zazude.state().ZazudeChartSlots = {ZazudeChartSlot()};
    m_z.zazude.state().ZazudeChartSlots[0].Width = 0.5f;
    m_wizard->SSTab1()->setCurrentIndex(0);
    {
        ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please set the display area for the graphs"));
        m_wizard->cmd_finished()->click();
    }
    EXPECT_EQ(m_wizard->SSTab1()->currentIndex(), 3);
    EXPECT_TRUE(m_wizard->isVisible());
}

TEST_F(WizardSteps, CancelBeforeALayoutEndsThroughTheUnload)
{
    const QString marker = m_z.zazude.state().AddinFolder + QStringLiteral("wizardfinished.txt");
    // The marker lies in the add-in folder, not in the test's temporary one, so a file left by an
    // earlier run would satisfy the check below.
    QFile::remove(marker);
    m_wizard->cmd_cancel()->click();
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(QFileInfo(marker).size(), 0);
    EXPECT_FALSE(m_wizard->isVisible());
    EXPECT_EQ(m_z.ended, 1);
    // A second way out does nothing more.
    m_wizard->Form_Unload();
    EXPECT_EQ(m_z.ended, 1);
}

// The folder is left empty, so Form_Load finds no questions, answers false and ends the program
// itself: ended is 1 though the test never calls Form_Unload.
TEST(WizardLoad, NoVoteDefinitionUnloadsWithAMessage)
{
    QTemporaryDir dir;
    TestZazude z(dir.path());
    Wizard wizard(z.zazude, ppt::Application());
    ScopedPrompt prompt;
    prompt.answerMsgBox(
        MsgResult::Ok, QStringLiteral("You have no questions available, please create a voting slide first"));
    EXPECT_FALSE(wizard.Form_Load());
    EXPECT_TRUE(QFile::exists(z.zazude.state().AddinFolder + QStringLiteral("wizardfinished.txt")));
    EXPECT_EQ(z.ended, 1);
}

TEST_F(WizardSteps, PicturesOfTheFourStepsWithGoRedAndGreen)
{
    addVote(QStringLiteral("q1"));
    addVote(QStringLiteral("q1"));
    const char *names[4] = {"step1-votes", "step2-groups", "step3-historic", "step4-layout"};
    for (const bool ready : {false, true}) {
        m_wizard->Frame3()->setTitle(
            ready ? QStringLiteral("Graph Layout - SET") : QStringLiteral("Graph Layout - NOT set"));
        m_wizard->Check_Finished();
        for (int step = 0; step < 4; ++step) {
            m_wizard->SSTab1()->setCurrentIndex(step);
            QCoreApplication::processEvents();
            const QImage img = savePicture(m_wizard.get(),
                QStringLiteral("wizard-%1-go-%2").arg(QLatin1String(names[step]), ready ? "green" : "red"));
            // The Go button's colour fills the bottom band of the window.
            const QRect go = m_wizard->cmd_finished()->geometry();
            // Samples twelve pixels in from the button's left edge, at mid height. Comparing green
            // with red, rather than with an exact colour, leaves room for shades: pure green gives
            // 255, a grey 0.
            const QColor c = img.pixelColor(go.left() + 12, go.center().y());
            if (ready)
                EXPECT_GT(c.green() - c.red(), 80) << names[step] << " " << c.name().toStdString();
            else
                EXPECT_GT(c.red() - c.green(), 80) << names[step] << " " << c.name().toStdString();
        }
    }
}

// ---- the area window

TEST(TemplateDisplay, StaysInsideTheShowAndTilesTheChosenGrid)
{
    QTemporaryDir dir;
    TestZazude z(dir.path());
    ZazudeState &s = z.zazude.state();
    s.ZazudeChartCount = 4;
    // An area of zeros leaves the choice to the window, which takes a margin of a tenth on each
    // side: 80 and 60 pixels of 800 x 600, leaving 640 x 480.
    s.Layout = LayoutArea{0, 0, 0, 0};
    QImage show(800, 600, QImage::Format_RGB32);
    show.fill(QColor(20, 60, 160));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 400; ++x)
            show.setPixelColor(x, y, QColor(240, 200, 40));
    s.SlideShowPicture = show;
    auto *window = new TemplateDisplay(z.zazude, false);
    window->setShowRect(QRect(0, 0, 800, 600));
    window->Form_Load();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->geometry(), QRect(80, 60, 640, 480));
    // The background is the show under the window: yellow on its left, blue on its right.
    const QImage bg = window->background();
    ASSERT_EQ(bg.size(), QSize(640, 480));
    // The window starts at x 80, so its x 100 is the show's 180, in the yellow half, and its 600
    // is the show's 680, in the blue half.
    EXPECT_GT(bg.pixelColor(100, 240).red(), 200);
    EXPECT_GT(bg.pixelColor(600, 240).blue(), 120);
    savePicture(window, QStringLiteral("area-window-over-slide"));
    // Dragged past the show, it comes back inside; larger than the show, it is cut to it.
    window->move(700, 500);
    // QRect's bottom right is the last pixel inside, so 799, 599 is flush with an 800 x 600 show:
    // the 640 x 480 window has been pulled back from 700, 500 to 160, 120.
    EXPECT_EQ(window->geometry().bottomRight(), QPoint(799, 599));
    window->resize(1000, 900);
    EXPECT_LE(window->width(), 800);
    EXPECT_LE(window->height(), 600);
    window->setGeometry(QRect(80, 60, 640, 480));
    QCoreApplication::processEvents();
    // Arrow keys: Shift moves ten pixels, Ctrl sizes.
    const QRect before = window->geometry();
    QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(window->geometry().left(), before.left() + 10);
    QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(window->geometry().width(), before.width() - 10);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(window->geometry().top(), before.top() + 1);
    window->setGeometry(QRect(80, 60, 640, 480));
    // Moves redraw; nothing else does.
    const int updates = window->screenUpdates();
    QTest::qWait(200);
    EXPECT_EQ(window->screenUpdates(), updates);

    bool finished = false;
    QObject::connect(window, &TemplateDisplay::finished, [&](bool continued) { finished = continued; });
    // Plays the user in the settings dialog: two across, option 1 for vertical flow, then
    // Continue. The asker must be set before the window's Cmd_Continue_Click, which calls it.
    window->setSettingsAsker([](TemplateSettings &dialog) {
        dialog.cmb_numvotesacross()->setCurrentText(QStringLiteral("2"));
        dialog.Opt_direction(1)->click();
        dialog.Cmd_Continue_Click();
        return true;
    });
    window->Cmd_Continue_Click();
    EXPECT_TRUE(finished);
    ASSERT_EQ(s.ZazudeChartSlots.size(), 4);
    // Vertical flow, two across in the area 0.8 x 0.8 at 0.1, 0.1.
    EXPECT_NEAR(s.ZazudeChartSlots[1].Left, 0.1f, 0.002f);
    // Two rows share the height of 0.8: twice 0.39 and a gap of 0.02. Slot 1 therefore starts at
    // 0.1 + 0.39 + 0.02 = 0.51, below slot 0, and slot 2 opens the second column.
    EXPECT_NEAR(s.ZazudeChartSlots[1].Top, 0.51f, 0.002f);
    EXPECT_NEAR(s.ZazudeChartSlots[2].Left, 0.52f, 0.002f);
    EXPECT_NEAR(s.ZazudeChartSlots[3].Height, 0.39f, 0.002f);
    EXPECT_EQ(manualGridChoice().GraphsAcross, 2);
    EXPECT_EQ(manualGridChoice().FlowDirection, GridFlow::Vertical);
}

// Over a plain slide the area window is no empty frame: it shows where each chart will stand,
// named by its vote, and says what to do; Continue then puts the charts just there.
TEST(TemplateDisplay, ShowsWhereEachChartGoesAndContinuePutsThemThere)
{
    manualGridChoice() = ManualGridChoice{};
    QTemporaryDir dir;
    TestZazude z(dir.path());
    ZazudeState &s = z.zazude.state();
    s.ZazudeChartCount = 3;
    s.zazudeVotList = {QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3")};
    s.Layout = LayoutArea{0, 0, 0, 0};
    const QColor slide(20, 60, 160);
    QImage show(1280, 800, QImage::Format_RGB32);
    show.fill(slide);
    s.SlideShowPicture = show;
    auto *window = new TemplateDisplay(z.zazude, false);
    window->setShowRect(QRect(0, 0, 1280, 800));
    window->Form_Load();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage picture = savePicture(window, QStringLiteral("area-window-chart-places"));
    const QList<QRect> places = window->chartPlaces();
    ASSERT_EQ(places.size(), 3);
    for (int i = 0; i < places.size(); ++i) {
        const QRect place = places.at(i);
        EXPECT_TRUE(window->rect().contains(place)) << i;
        for (int j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(place.intersects(places.at(j))) << i << " over " << j;
        // Painted over the slide: the place's middle is not the slide's blue.
        const QColor middle = picture.pixelColor(place.center() * picture.devicePixelRatio());
        // Sums the change in red and blue; untouched slide gives 0. The place is in window units
        // while the picture is in device pixels, which is why the centre was scaled first.
        EXPECT_GT(std::abs(middle.red() - slide.red()) + std::abs(middle.blue() - slide.blue()), 120) << i;
    }
    // The instruction names the charts, stands inside the window and is big enough to read.
    EXPECT_TRUE(window->instruction().contains(QStringLiteral("3 charts")));
    const QRect told = window->instructionRect();
    EXPECT_TRUE(window->rect().contains(told));
    EXPECT_GE(told.height(), int(0.02 * 800));

    // The dialog is accepted untouched, so the grid it offers must be the one the places were
    // drawn from.
    window->setSettingsAsker([](TemplateSettings &dialog) {
        dialog.Cmd_Continue_Click();
        return true;
    });
    const QRect g = window->geometry();
    window->Cmd_Continue_Click();
    ASSERT_GE(s.ZazudeChartSlots.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const formats::ZazudeChartSlot &slot = s.ZazudeChartSlots.at(i);
        // Slots are fractions of the show, places are window coordinates: scale by 1280 x 800,
        // then subtract the window's origin. With the window at x 128, a Left of 0.1 gives 0.1 x
        // 1280 - 128 = 0. toAlignedRect rounds outwards, so the comparison allows three pixels.
        const QRect tiled = QRectF(slot.Left * 1280 - g.left(), slot.Top * 800 - g.top(), slot.Width * 1280,
            slot.Height * 800).toAlignedRect();
        EXPECT_LE(std::abs(tiled.left() - places.at(i).left()), 3) << i;
        EXPECT_LE(std::abs(tiled.top() - places.at(i).top()), 3) << i;
        EXPECT_LE(std::abs(tiled.width() - places.at(i).width()), 3) << i;
        EXPECT_LE(std::abs(tiled.height() - places.at(i).height()), 3) << i;
    }
}

TEST(TemplateSettings, ZeroOrTooManyAcrossBecomesOne)
{
    manualGridChoice() = ManualGridChoice();
    TemplateSettings dialog(5);
    EXPECT_EQ(dialog.cmb_numvotesacross()->currentText(), QStringLiteral("2"));
    dialog.show();
    // Each text change is corrected at once. For five votes 0 and 0.4 fall below one and 7 lies
    // above five, so all three become 1, while 3 stays.
    dialog.cmb_numvotesacross()->setCurrentText(QStringLiteral("0"));
    EXPECT_EQ(dialog.cmb_numvotesacross()->currentText(), QStringLiteral("1"));
    dialog.cmb_numvotesacross()->setCurrentText(QStringLiteral("0.4"));
    EXPECT_EQ(dialog.cmb_numvotesacross()->currentText(), QStringLiteral("1"));
    dialog.cmb_numvotesacross()->setCurrentText(QStringLiteral("7"));
    EXPECT_EQ(dialog.cmb_numvotesacross()->currentText(), QStringLiteral("1"));
    dialog.cmb_numvotesacross()->setCurrentText(QStringLiteral("3"));
    dialog.Opt_direction(1)->click();
    EXPECT_TRUE(dialog.img_vertical()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Img_Horizontal()->isVisibleTo(&dialog));
    dialog.Cmd_Continue_Click();
    EXPECT_EQ(manualGridChoice().GraphsAcross, 3);
}

}  // namespace
}  // namespace tallix::zazude::testing
