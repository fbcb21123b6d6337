// The graphing page and the options page's vote box and sound, over a real slidehost.
#include "columns/wizard/forms/GraphOptions.h"
#include "charts/PresentationColours.h"
#include "columns/NewVote.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/SoundSettings.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "formats/TlxFile.h"
#include "formats/VoteBoxFile.h"
#include "platform/chart/TChart.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

// The star at the end takes in whatever follows the dash in the title. The tests use the pattern
// both ways: found means the show runs, and not found any more means that it has ended.
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");

// Base of the tests below. The wizard and the tests work on one vote definition in the shared
// state: a test may write a field behind the page's back and then ask the page to show it, or work
// a control and look at the field. A field written directly does not move the buttons until
// setWizardGraphButtons() runs.
class GraphPage : public WizardFixture
{
protected:
    GraphOptions &graph() { return *GraphOptions::of(*wizard); }
    formats::VoteDefinition &def() { return state.VoteDefinition; }
    // The wizard as the program opens it: the new vote's start values first.
    Wizard &openNew()
    {
        // Goes before open(), because loading writes into the same definition, for example the
        // layout named by the default layout file. Defaults set afterwards could overwrite what
        // loading chose.
        SetNewVoteDefaults(state.VoteDefinition);
        return open();
    }
    // Question and answers, so that the later pages open (the wizard opened first if need be).
    void question(const QStringList &answers)
    {
        if (!wizard)
            openNew();
        enterQuestion(QStringLiteral("Lunch?"));
        // An empty string in the list leaves that answer box empty, so a test can make a gap
        // between answers.
        for (int i = 0; i < answers.size(); ++i)
            enterAnswer(i, answers.at(i));
        wizard->Check_Finished();
    }
    // Works for radio buttons, check boxes and push buttons alike; index -1 means a control that
    // is not one of a numbered group. A failed ASSERT leaves this helper but not the test that
    // called it, so the test goes on with the failure noted.
    void click(const char *name, int index = -1)
    {
        auto *button = wizard->find<QAbstractButton>(QLatin1String(name), index);
        ASSERT_NE(button, nullptr) << name;
        // QAbstractButton::click() does nothing on a disabled button, and a button counts as
        // disabled when its page is. Without this check a closed page would show up only later, as
        // a wrong field value.
        ASSERT_TRUE(button->isEnabled()) << name << index;
        button->click();
    }
    bool on(const char *name, int index = -1) { return wizard->isChecked(QLatin1String(name), index); }
    bool enabled(const char *name, int index = -1) { return wizard->isEnabled(QLatin1String(name), index); }
    void enterGraphTab(int tab)
    {
        // Needs question() to have run first, as the later pages open once there is a question
        // with answers.
        wizard->SSTab_Master()->setCurrentIndex(kGraphingPage);
        wizard->SSTab_graphing()->setCurrentIndex(tab);
    }
};

TEST(ChartKinds, EveryKindOfTheTableHasItsButtonsAndBack)
{
    // The chart and shape pairs are: pie 0 flat and 1 in 3D, column 2 and 3, bar 4 and 5, donut 13
    // and 14, cylinders 9 (column) and 10 (bar), pyramids 11 (bar) and 12 (column). Kinds 6 and 7,
    // the text and rate votes, must come back from their buttons as well.
    for (int k = 0; k <= 14; ++k) {
        const std::optional<GraphButtons> b = ButtonsOfKind(k);
        // Kind 8 is a hole inside the range, so a range check from 0 to 14 would not be enough for
        // ButtonsOfKind().
        if (k == 8) {
            EXPECT_FALSE(b.has_value());
            continue;
        }
        ASSERT_TRUE(b.has_value()) << k;
        EXPECT_EQ(KindOfButtons(*b), k) << k;
    }
    EXPECT_FALSE(ButtonsOfKind(15).has_value());
    EXPECT_FALSE(ButtonsOfKind(-1).has_value());
    // No button chosen must give no kind at all. A fallback of 0 would be taken for a flat pie.
    EXPECT_FALSE(KindOfButtons(GraphButtons{}).has_value());
    // Bar is the horizontal chart, Column the vertical one.
    EXPECT_EQ(KindOfButtons({kBar, kCylinder, -1}), 10);
    // Column comes before bar for the cylinders (9, 10) but after it for the pyramids (11, 12), so
    // the kind cannot be worked out by adding an offset to the chart button.
    EXPECT_EQ(KindOfButtons({kColumn, kCylinder, -1}), 9);
    EXPECT_EQ(KindOfButtons({kBar, kPyramid, -1}), 11);
    EXPECT_EQ(KindOfButtons({kColumn, kPyramid, -1}), 12);
}

TEST_F(GraphPage, EveryKindSurvivesShowingAndReadingTheButtons)
{
    Wizard &w = openNew();
    // The later pages open, so that their controls answer for themselves.
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    // 6 and 7 are left out because they tick no chart or shape button, and 8 because it has no
    // buttons. The list has to end with 14: the check of kind 8 after the loop expects the 3D
    // donut still to be ticked.
    for (int k : {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14}) {
        def().VoteType = qint16(k);
        graph().setWizardGraphButtons();
        const GraphButtons b = *ButtonsOfKind(k);
        EXPECT_EQ(w.selectedIndex(QStringLiteral("Option2"), 4), b.chart) << k;
        EXPECT_EQ(w.selectedIndex(QStringLiteral("Option6"), 4), b.shape) << k;
        // -5 is no kind, so the field can equal k again only if setWizardGraphType() really read
        // the buttons. For k = 10 the way is: show bar and cylinder, wipe the field, read 10 back.
        def().VoteType = -5;
        graph().setWizardGraphType();
        // Among the kinds of this loop the bar is off for the flat pie and the flat donut. The
        // flat column and the flat bar, 2 and 4, keep it enabled.
        EXPECT_EQ(def().VoteType, k);
        // The elevation bar serves the 3D kinds.
        EXPECT_EQ(enabled("VScroll1"), k != 0 && k != 13) << k;
    }
    // Kind 8 leaves the buttons as they were.
    def().VoteType = 8;
    graph().setWizardGraphButtons();
    EXPECT_EQ(w.selectedIndex(QStringLiteral("Option2"), 4), int(kDonut));
    EXPECT_EQ(w.selectedIndex(QStringLiteral("Option6"), 4), int(k3D));
    // A text vote clears the chart and shape buttons.
    def().VoteType = 6;
    // selectedIndex() gives -1 when no button of the group is ticked.
    graph().setWizardGraphButtons();
    EXPECT_EQ(w.selectedIndex(QStringLiteral("Option2"), 4), -1);
    EXPECT_EQ(w.selectedIndex(QStringLiteral("Option6"), 4), -1);
}

TEST_F(GraphPage, ShowingABarUnticksTheLabels)
{
    Wizard &w = openNew();
    def().VoteType = 3;
    def().ShowOptionLabels = true;
    graph().setWizardGraphButtons();
    EXPECT_TRUE(on("chk_displayGraphLabels"));
    def().VoteType = 5;
    // Showing a kind is not a pure display step: for a bar it also clears ShowOptionLabels in the
    // definition. Code that calls it just to refresh the buttons changes the vote.
    graph().setWizardGraphButtons();
    EXPECT_FALSE(on("chk_displayGraphLabels"));
    EXPECT_FALSE(def().ShowOptionLabels);
    EXPECT_FALSE(w.isChecked(QStringLiteral("chk_displayGraphLabels")));
}

// One chain of clicks, each starting from the kind the last one left: 5, 3, 12, 1, 0, 13, 4, 10. A
// step moved or taken out changes the values expected after it.
TEST_F(GraphPage, ChartAndShapeButtonsSetTheKindAndWhatGoesWithIt)
{
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    enterGraphTab(kGraphSettingsTab);
    EXPECT_EQ(def().VoteType, 5);  // bar, 3D as the wizard opens

    // Column: the labels ticked, a top-to-bottom gradient for a right-to-left one.
    def().Options.GradientDirection = 3;
    click("Option2", kColumn);
    EXPECT_EQ(def().VoteType, 3);
    EXPECT_TRUE(on("chk_displayGraphLabels"));
    EXPECT_TRUE(def().ShowOptionLabels);
    // Direction 3 runs right to left and 0 top to bottom. Choosing a column turns 3 into 0, and
    // choosing a bar further down turns 0 into 3, so that the gradient follows the bars.
    EXPECT_EQ(def().Options.GradientDirection, 0);
    click("Option6", kPyramid);
    // Only the shape was clicked; the column stays chosen, and column with pyramid is 12.
    EXPECT_EQ(def().VoteType, 12);

    // "Both" is no choice for a pie: "Percentages" takes its place.
    click("Option4", 2);
    EXPECT_EQ(def().MarksStyle, 2);
    click("Option2", kPie);
    // A pie has no pyramid form, so the shape falls back to 3D and the kind becomes 1.
    EXPECT_EQ(def().VoteType, 1);
    EXPECT_TRUE(on("Option6", k3D));
    EXPECT_FALSE(enabled("Option6", kCylinder));
    EXPECT_FALSE(enabled("Option6", kPyramid));
    EXPECT_FALSE(enabled("chk_displayGraphLabels"));
    EXPECT_FALSE(enabled("chk_InvertScale"));
    EXPECT_FALSE(enabled("Option4", 2));
    EXPECT_TRUE(on("Option4", 0));
    EXPECT_EQ(def().MarksStyle, 0);
    click("Option6", k2D);
    EXPECT_EQ(def().VoteType, 0);
    EXPECT_FALSE(enabled("VScroll1"));
    click("Option2", kDonut);
    // The flat shape chosen for the pie carries over, which gives 13 and not 14. The bar after it
    // is 4, the flat one, for the same reason.
    EXPECT_EQ(def().VoteType, 13);

    // Bar: the labels unticked, top-to-bottom becomes right-to-left; the shapes open again.
    def().Options.GradientDirection = 0;
    click("Option2", kBar);
    EXPECT_EQ(def().VoteType, 4);
    EXPECT_FALSE(on("chk_displayGraphLabels"));
    EXPECT_EQ(def().Options.GradientDirection, 3);
    EXPECT_TRUE(enabled("Option6", kCylinder));
    click("Option6", kCylinder);
    EXPECT_EQ(def().VoteType, 10);
    EXPECT_TRUE(wizard->SSTab_graphing()->isTabEnabled(kLayoutTab));
}

TEST_F(GraphPage, APieIsRefusedForASequenceVote)
{
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    enterGraphTab(kGraphSettingsTab);
    // Set in the definition directly; the page looks at it when a pie or donut is chosen.
    def().VoteKind = 2;
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Sequence vote is not valid for pie/donut votes."));
    wizard->setChecked(QStringLiteral("Option2"), kDonut, true);
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Style sheet"));
    // The refusal has to undo the choice everywhere: the kind stays 5 and the buttons go back to
    // bar and 3D, so that the page and the definition still agree.
    EXPECT_EQ(def().VoteType, 5);
    EXPECT_TRUE(on("Option2", kBar));
    EXPECT_TRUE(on("Option6", k3D));
}

TEST_F(GraphPage, DisplayPlottingAndOptionsSetTheirFields)
{
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    enterGraphTab(kGraphSettingsTab);
    // Ends with 0 so that the last click has a value to change, the 3 before it. Style 2 is
    // covered by the pie test.
    for (int i : {1, 3, 0}) {
        click("Option4", i);
        EXPECT_EQ(def().MarksStyle, i);
    }
    // Grow opens the speed box at 2; the box takes 1 to 4 only.
    EXPECT_FALSE(enabled("textGrowSpeed"));
    click("graphPlottingOptionButton", 1);
    EXPECT_EQ(def().GraphPlotting, 1);
    EXPECT_TRUE(enabled("textGrowSpeed"));
    EXPECT_TRUE(enabled("lbl_GrowSpeed"));
    EXPECT_EQ(wizard->text(QStringLiteral("textGrowSpeed")), QStringLiteral("2"));
    struct Case
    {
        const char *typed;
        int speed;
        const char *shown;
    };
    // Differs from the 2 in the box, so the first case shows that leaving the box writes the
    // field.
    def().GrowSpeed = 1;
    // The cases build on each other. 7, an empty box, 0 and x are refused, and the expected 3 is
    // the speed the first case set; the box must show that 3 again too. 4 is the upper limit and
    // is accepted.
    for (const Case &c : {Case{"3", 3, "3"},
             Case{"7", 3, "3"},
             Case{"", 3, "3"},
             Case{"0", 3, "3"},
             Case{"x", 3, "3"},
             Case{"4", 4, "4"}}) {
        wizard->setText(QStringLiteral("textGrowSpeed"), -1, QLatin1String(c.typed));
        // Setting the text by program moves no focus, so the handler that checks the entry is
        // called by hand.
        graph().textGrowSpeed_LostFocus();
        EXPECT_EQ(def().GrowSpeed, c.speed) << c.typed;
        EXPECT_EQ(wizard->text(QStringLiteral("textGrowSpeed")), QLatin1String(c.shown)) << c.typed;
    }
    click("graphPlottingOptionButton", 0);
    EXPECT_EQ(def().GraphPlotting, 0);
    EXPECT_FALSE(enabled("textGrowSpeed"));

    click("chk_ShowGraphs");
    EXPECT_FALSE(def().ShowGraphs);
    click("chk_ShowGraphs");
    EXPECT_TRUE(def().ShowGraphs);
    click("chk_InvertScale");
    EXPECT_TRUE(def().Options.InvertScale);
    wizard->setChecked(QStringLiteral("chkPieFocus"), -1, true);
    EXPECT_TRUE(def().PieFocus);

    // Transparent ticks and locks the outline; Solid unlocks it and leaves it ticked.
    EXPECT_FALSE(def().Options.OutlineOn);
    click("opt_FillStyle", 1);
    EXPECT_EQ(def().Options.FillStyle, 1);
    EXPECT_TRUE(on("chk_GraphOutline"));
    EXPECT_TRUE(def().Options.OutlineOn);
    EXPECT_FALSE(enabled("chk_GraphOutline"));
    EXPECT_FALSE(enabled("fra_GraphOutlineColour"));
    click("opt_FillStyle", 0);
    EXPECT_EQ(def().Options.FillStyle, 0);
    EXPECT_TRUE(on("chk_GraphOutline"));
    EXPECT_TRUE(enabled("chk_GraphOutline"));
    EXPECT_TRUE(enabled("fra_GraphOutlineColour"));
}

TEST_F(GraphPage, TheOutlineColourComesFromTheColourDialog)
{
    Wizard &w = openNew();
    tallix::testing::ScopedPrompt prompt;
    // The answers are used up in the order given: the first press meets a cancelled dialog, the
    // second a chosen colour.
    prompt.answerColour(std::nullopt).answerColour(QColor(10, 20, 30));
    w.press(QStringLiteral("fra_GraphOutlineColour"));
    EXPECT_EQ(def().Options.OutlineColour, 0);
    w.press(QStringLiteral("fra_GraphOutlineColour"));
    // Red sits in the lowest byte, so 10, 20, 30 becomes 0x1E140A. QColor::rgb() has red and blue
    // the other way round and cannot be stored here as it is.
    EXPECT_EQ(def().Options.OutlineColour, 10 | (20 << 8) | (30 << 16));
    EXPECT_EQ(w.backColour(QStringLiteral("fra_GraphOutlineColour")), def().Options.OutlineColour);
}

TEST_F(GraphPage, TheLayoutTabShowsTheChoiceAndTheButtonsDoNothing)
{
    Wizard &w = openNew();
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    def().LayoutTemplate = 0;
    enterGraphTab(kLayoutTab);
    // 0 stands for no layout chosen yet. Entering the tab turns it into layout 1 and writes that
    // layout's chart box into the definition.
    EXPECT_EQ(def().LayoutTemplate, 1);
    EXPECT_TRUE(on("templateOptionButton", 1));
    EXPECT_FLOAT_EQ(def().ChartWidth, 0.47f);
    EXPECT_FLOAT_EQ(def().ChartTop, 0.25f);
    // A click on the other layout, a preview label or the default button changes nothing.
    w.show();
    // The casts give the list one element type; the three pointers have different classes
    // otherwise.
    for (QWidget *target :
        {static_cast<QWidget *>(w.find<QRadioButton>(QStringLiteral("templateOptionButton"), 2)),
            static_cast<QWidget *>(w.find<QWidget>(QStringLiteral("Label4"), 5)),
            static_cast<QWidget *>(w.find<QPushButton>(QStringLiteral("cmd_template_default")))}) {
        ASSERT_NE(target, nullptr);
        // Sends mouse events, as a user's click does. QAbstractButton::click() would tick the
        // button without them and miss the point of the test.
        QTest::mouseClick(target, Qt::LeftButton);
    }
    EXPECT_TRUE(on("templateOptionButton", 1));
    EXPECT_EQ(def().LayoutTemplate, 1);
    EXPECT_FALSE(QFile::exists(state.InstallFolder + QStringLiteral("ssheett")));
    // The program chooses layout 2 (a style sheet does so).
    w.setChecked(QStringLiteral("templateOptionButton"), 2, true);
    EXPECT_EQ(def().LayoutTemplate, 2);
    // The box is given in fractions of the slide: from 0.08 it reaches 0.94 across, and from 0.61
    // down to 0.96, so layout 2 puts a wide chart in the lower part of the slide.
    EXPECT_FLOAT_EQ(def().ChartWidth, 0.86f);
    EXPECT_FLOAT_EQ(def().ChartHeight, 0.35f);
    EXPECT_FLOAT_EQ(def().ChartLeft, 0.08f);
    EXPECT_FLOAT_EQ(def().ChartTop, 0.61f);
}

TEST_F(GraphPage, TheDefaultLayoutFileSelectsItsLayoutAtLoading)
{
    // Has to be there before the wizard opens, as the file is read at loading.
    ASSERT_TRUE(writeWholeFile(state.InstallFolder + QStringLiteral("ssheett"), QStringLiteral("2\r\n")));
    openNew();
    EXPECT_TRUE(on("templateOptionButton", 2));
    EXPECT_EQ(def().LayoutTemplate, 2);
    EXPECT_FLOAT_EQ(def().ChartLeft, 0.08f);
    EXPECT_EQ(wizard->defaultSlideLayout(), 2);
}

TEST_F(GraphPage, DisplaySettingsDrawThePreviewOfTheAnswers)
{
    Wizard &w = openNew();
    // No answer: nothing is drawn.
    enterQuestion(QStringLiteral("Lunch?"));
    w.SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
    EXPECT_EQ(graph().TChart(0).SeriesCount(), 0);

    question({QStringLiteral("Yes"), QString(), QStringLiteral("Maybe")});
    enterGraphTab(kDisplaySettingsTab);
    // The count is the position of the last filled box, not the number of texts: Yes, empty, Maybe
    // gives 3.
    EXPECT_EQ(def().AnswerCount, 3);  // the gap counts
    ASSERT_EQ(graph().TChart(0).SeriesCount(), 1);
    EXPECT_TRUE(enabled("resultsDisplayButton"));
    // isHidden() tells the bar's own state. isVisible() would also be false whenever a parent is
    // not on the screen.
    EXPECT_TRUE(w.find<QScrollBar>(QStringLiteral("VScroll1"))->isHidden());
    EXPECT_TRUE(enabled("mnu_MakeAllSameColour"));

    // A 3D pie shows the elevation bar, which redraws the pie.
    def().VoteType = 1;
    // Off the tab and back again, because setCurrentIndex() with the tab already showing signals
    // no change and the page would not take up the new kind.
    w.SSTab_graphing()->setCurrentIndex(kGraphSettingsTab);
    w.SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
    EXPECT_FALSE(w.find<QScrollBar>(QStringLiteral("VScroll1"))->isHidden());
    w.setValue(QStringLiteral("VScroll1"), -1, 300);
    EXPECT_EQ(def().PieElevation, 300);

    // A text vote has no one colour for all.
    def().VoteType = 6;
    w.SSTab_graphing()->setCurrentIndex(kGraphSettingsTab);
    w.SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
    EXPECT_FALSE(enabled("mnu_MakeAllSameColour"));
}

TEST_F(GraphPage, ARateVoteCountsItsHighPointWithoutAnyAnswer)
{
    Wizard &w = openNew();
    enterQuestion(QStringLiteral("Rate it"));
    // The high point of the rate options, as that frame shows it.
    auto *high = new QLabel(QStringLiteral("7"), w.graphingPage(kGraphSettingsTab));
    // The page finds the high point by this name. The label belongs to the page given as its
    // parent, which deletes it.
    high->setObjectName(QStringLiteral("lbl_ratehigh"));
    def().VoteType = 7;
    w.SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
    // All answer boxes are empty, so the 7 can come only from the label's text.
    EXPECT_EQ(def().AnswerCount, 7);
    EXPECT_GT(graph().TChart(0).SeriesCount(), 0);
    EXPECT_FALSE(enabled("mnu_MakeAllSameColour"));
}

TEST_F(GraphPage, GrowReplaysTheGrowthOnEnteringTheDisplay)
{
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    enterGraphTab(kGraphSettingsTab);
    click("graphPlottingOptionButton", 1);
    // Set before the display tab is entered, because entering it starts the growth. The checks
    // below follow at once without waiting, so the steps must not be spread over time.
    graph().preview().chartWindow().TChart(0).setAnimationInterval(0);
    wizard->SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
    chart::TChart &c = graph().TChart(0);
    ASSERT_EQ(c.SeriesCount(), 1);
    EXPECT_TRUE(c.Series(0).Active());
    EXPECT_TRUE(graph().preview().chartWindow().isEnabled());
}

TEST_F(GraphPage, TheColourSchemeSwitchesColoursAndFontAndTheImportKeepsThem)
{
    Wizard &w = openNew();
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    enterGraphTab(kDisplaySettingsTab);
    // One colour that is easy to recognise in all eleven places, so that a colour from the scheme
    // cannot pass for the user's own.
    std::array<qint32, 11> own;
    own.fill(0x112233);
    def().AnswerColours = own;
    def().ChartColours = own;
    // The presentation's colours and font as the scheme gives them.
    formats::VoteDefinition expected = def();
    charts::ChartRunState run;
    charts::PptPresentationSource source;
    // Works on a copy of the definition, so the page's own one is untouched and the click below
    // has to bring about the same result by itself.
    charts::InitChartColours(charts::ChartData{expected, run}, true, &source);
    charts::ReadSlideTextFont(charts::ChartData{expected, run}, &source);

    click("chk_PPTColourScheme");
    EXPECT_TRUE(def().Options.UsePowerPointColours);
    EXPECT_EQ(def().ChartColours, expected.ChartColours);
    EXPECT_EQ(def().GraphFontName, expected.GraphFontName);
    EXPECT_EQ(def().GraphFontSize, expected.GraphFontSize);
    for (const char *item : {"GraphFont", "GraphShadowColours", "mnu_textshadow", "mnu_MakeAllSameColour"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_TRUE(enabled("GraphFontColour"));
    EXPECT_FALSE(enabled("cmd_ImportColoursFromPPT"));

    click("chk_PPTColourScheme");
    EXPECT_FALSE(def().Options.UsePowerPointColours);
    // The user's colours and font must outlast the scheme: the switch replaces what the chart
    // shows, and switching back restores it.
    EXPECT_EQ(def().ChartColours, own);
    EXPECT_EQ(def().GraphFontName, QStringLiteral("Arial"));
    EXPECT_EQ(def().GraphFontSize, 18);
    for (const char *item : {"GraphFont", "GraphShadowColours", "mnu_textshadow", "mnu_MakeAllSameColour"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_TRUE(enabled("cmd_ImportColoursFromPPT"));

    // Import: asked first; a cancel changes nothing.
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Cancel, QStringLiteral("This will adjust the settings*"));
    click("cmd_ImportColoursFromPPT");
    EXPECT_EQ(prompt.asked().last().title, QStringLiteral("Import Settings From PowerPoint"));
    EXPECT_EQ(def().AnswerColours, own);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("This will adjust the settings*"));
    click("cmd_ImportColoursFromPPT");
    // The import writes the colours and the user font that switching the scheme off goes back to.
    // That is why it differs from ticking the scheme, which leaves them alone.
    EXPECT_EQ(def().AnswerColours, expected.ChartColours);
    EXPECT_EQ(w.userFont().name, expected.GraphFontName);
    EXPECT_EQ(w.userFont().size, expected.GraphFontSize);
    EXPECT_FALSE(def().Options.UsePowerPointColours);
    EXPECT_FALSE(on("chk_PPTColourScheme"));
    // The imported colours are the user's own now: switching the scheme off keeps them.
    click("chk_PPTColourScheme");
    click("chk_PPTColourScheme");
    EXPECT_EQ(def().ChartColours, expected.ChartColours);
    EXPECT_EQ(def().GraphFontName, expected.GraphFontName);
}

TEST_F(GraphPage, SetAsDefaultWritesTheDefaultPlaceButNotABoxAtAnEdge)
{
    Wizard &w = openNew();
    // Still disabled here; opening the vote box with Reposition enables it. press() reaches the
    // handler all the same, as the file written below shows.
    EXPECT_FALSE(enabled("cmd_VotPosDef"));
    // A box at the left edge writes nothing, and says nothing.
    def().VoteBoxLeft = 0;
    def().VoteBoxTop = 0.5f;
    {
        tallix::testing::ScopedPrompt script;
        w.press(QStringLiteral("cmd_VotPosDef"));
        EXPECT_TRUE(script.asked().isEmpty());
    }
    EXPECT_FALSE(formats::ReadVoteBoxFile(state.InstallFolder).has_value());
    def().VoteBoxLeft = -1;
    def().VoteBoxTop = -1;
    // -1 does not count as an edge, although it is below 0: the pair is written as it stands. A
    // test for "0 or less" would wrongly refuse it.
    w.press(QStringLiteral("cmd_VotPosDef"));
    const auto written = formats::ReadVoteBoxFile(state.InstallFolder);
    ASSERT_TRUE(written.has_value());
    EXPECT_FLOAT_EQ(written->first, -1.0f);
    EXPECT_FLOAT_EQ(written->second, -1.0f);
}

TEST_F(GraphPage, TheSoundIsChosenAndCleared)
{
    Wizard &w = openNew();
    EXPECT_EQ(w.text(QStringLiteral("txt_sound")), QStringLiteral("None"));
    const QString wav = presentationFile(QStringLiteral("ding.wav"));
    ASSERT_TRUE(writeWholeFile(wav, QStringLiteral("RIFF")));
    tallix::testing::ScopedPrompt prompt;
    // Three answers for four presses: the clearing button, index 1, asks nothing. The second
    // answer therefore goes to the third press and the cancel to the fourth.
    prompt.answerOpenFile(wav, QStringLiteral("Select Sound File"))
        .answerOpenFile(presentationFile(QStringLiteral("gone.mp3")), QStringLiteral("Select Sound File"))
        .answerOpenFile(std::nullopt);
    w.press(QStringLiteral("cmd_sound"), 0);
    EXPECT_EQ(def().SoundFile, wav);
    EXPECT_EQ(w.text(QStringLiteral("txt_sound")), QStringLiteral("ding.wav"));
    EXPECT_TRUE(w.isShown(QStringLiteral("WMP")));
    w.press(QStringLiteral("cmd_sound"), 1);
    EXPECT_EQ(def().SoundFile, QString());
    EXPECT_EQ(w.text(QStringLiteral("txt_sound")), QStringLiteral("None"));
    EXPECT_FALSE(w.isShown(QStringLiteral("WMP")));
    // A file that is not there is taken all the same; the player stays hidden.
    w.press(QStringLiteral("cmd_sound"), 0);
    EXPECT_EQ(def().SoundFile, presentationFile(QStringLiteral("gone.mp3")));
    EXPECT_EQ(w.text(QStringLiteral("txt_sound")), QStringLiteral("gone.mp3"));
    EXPECT_FALSE(w.isShown(QStringLiteral("WMP")));
    // A cancelled dialog keeps the sound.
    w.press(QStringLiteral("cmd_sound"), 0);
    EXPECT_EQ(def().SoundFile, presentationFile(QStringLiteral("gone.mp3")));
    EXPECT_EQ(prompt.asked().first().text, QStringLiteral("Select Sound File"));
}

TEST_F(GraphPage, TheResultsDisplayOverTheShowLetsATextVoteBeSaved)
{
    Wizard &w = openNew();
    ASSERT_NE(graph().buildingPictures(), nullptr);
    EXPECT_EQ(graph().buildingPictures()->windowTitle(), QStringLiteral("Building Question..."));
    EXPECT_FALSE(graph().buildingPictures()->isVisible());
    question({QStringLiteral("Red"), QStringLiteral("Blue")});
    def().VoteType = 6;
    graph().setWizardGraphButtons();
    w.Check_Finished();
    // A text vote needs a question, answers and also a results display that has been set. Until
    // then the finish button's tooltip names what is lacking.
    EXPECT_FALSE(w.finishedReady());
    EXPECT_EQ(w.find<QPushButton>(QStringLiteral("cmd_finished"))->toolTip(),
        QStringLiteral("Need to set display"));
    // The page must stay open while the vote is unfinished, since the missing display is set
    // there.
    EXPECT_TRUE(w.SSTab_Master()->isTabEnabled(kGraphingPage));
    w.show();
    enterGraphTab(kDisplaySettingsTab);

    w.press(QStringLiteral("resultsDisplayButton"));
    EXPECT_TRUE(w.resultsDisplaySet());
    EXPECT_TRUE(w.isHidden());
    EXPECT_GT(w.builtSlideIndex(), 0);
    ASSERT_TRUE(desk::findWindowLike(kShowPattern).has_value());
    // Closing may delete the editor. A QPointer turns null then, where a plain pointer would be
    // left dangling.
    QPointer<FrmTChart> editor = graph().layoutEditor();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isTopMost());
    EXPECT_EQ(editor->iSlide, w.builtSlideIndex());
    EXPECT_TRUE(w.finishedReady());

    // Closing the editor writes the layout, ends the show edit and shows the wizard again.
    editor->close();
    // The wizard's return and the end of the show are waited for, up to ten seconds each, as
    // neither need be done when close() returns.
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }, 10000, 20));
    ASSERT_TRUE(waitUntil([] { return !desk::findWindowLike(kShowPattern).has_value(); }, 10000, 20));
    ASSERT_FALSE(def().TextPositions.isEmpty());
    EXPECT_FALSE(def().TextPositions.first().isEmpty());
    EXPECT_GT(def().ChartWidth, 0);

    QStringList offered;
    // Answers in place of the save form, which would otherwise wait for a user. The list of
    // offered names shows that it was asked exactly once.
    setSaveFormAsk([&](const SaveFormRequest &r) -> forms::SaveNameAnswer {
        offered << r.name;
        return {QStringLiteral("Colours"), false};
    });
    w.cmd_finished_Click();
    ASSERT_EQ(offered.size(), 1);
    // The hidden picture form of the building goes with the attached vote.
    EXPECT_EQ(graph().buildingPictures(), nullptr);
    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::LoadVoteInfo(presentationFile(QStringLiteral("Colours.tlx")), saved, {}));
    EXPECT_EQ(saved.VoteType, 6);
    EXPECT_FALSE(saved.TextPositions.isEmpty());
}

// A font chosen in the results display opened from the wizard is the font the vote is saved with.
TEST_F(GraphPage, AFontChosenInTheResultsDisplayIsSaved)
{
    // One results display menu per case: the vote kind in which it is used and the handler that
    // opens the font dialog.
    struct Case
    {
        const char *what;
        qint16 voteType;
        void (FrmTChart::*menu)();
    };
    const Case cases[] = {
        {"chart font", 2, &FrmTChart::menuFont_Click},
        {"legend font", 2, &FrmTChart::menuFontLegend_Click},
        {"text boxes", 6, &FrmTChart::TextFontStyle_Click},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The old wizard goes before its definition is cleared. Every case chooses the same font,
        // so without a fresh definition the second and third could pass on the font left by the
        // first.
        wizard.reset();
        state.VoteDefinition = formats::VoteDefinition{};
        Wizard &w = openNew();
        question({QStringLiteral("Red"), QStringLiteral("Blue")});
        def().VoteType = c.voteType;
        graph().setWizardGraphButtons();
        w.show();
        enterGraphTab(kDisplaySettingsTab);
        w.press(QStringLiteral("resultsDisplayButton"));
        QPointer<FrmTChart> editor = graph().layoutEditor();
        ASSERT_FALSE(editor.isNull());
        {
            tallix::testing::ScopedPrompt prompt;
            // Name, size and weight are chosen to differ from the Arial 18 a new vote starts with.
            QFont chosen(QStringLiteral("DejaVu Serif"));
            chosen.setPointSize(27);
            chosen.setBold(true);
            prompt.answerFont(chosen);
            (editor.data()->*c.menu)();
        }
        editor->close();
        ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }, 10000, 20));
        ASSERT_TRUE(waitUntil([] { return !desk::findWindowLike(kShowPattern).has_value(); }, 10000, 20));
        // A new name for each case, Font1 to Font3, so that the file read back is the one this
        // case saved.
        const QString name = QStringLiteral("Font%1").arg(++n);
        setSaveFormAsk([&](const SaveFormRequest &) -> forms::SaveNameAnswer { return {name, false}; });
        w.cmd_finished_Click();
        formats::VoteDefinition saved;
        ASSERT_TRUE(formats::LoadVoteInfo(presentationFile(name + QStringLiteral(".tlx")), saved, {}));
        EXPECT_EQ(saved.GraphFontName, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(saved.GraphFontSize, 27);
        EXPECT_TRUE(saved.GraphFontBold);
    }
}

TEST_F(GraphPage, RepositionWaitsForTheShowAndOpensTheVotesCastBox)
{
    Wizard &w = openNew();
    question({QStringLiteral("Yes"), QStringLiteral("No")});
    w.show();
    w.SSTab_Master()->setCurrentIndex(kOptionsPage);
    w.press(QStringLiteral("cmd_VotPos"));
    QPointer<VoteBoxBase> box = graph().voteBox();
    ASSERT_FALSE(box.isNull());
    // The box opened must be the votes cast form, not just some form with the same base class.
    EXPECT_NE(qobject_cast<vcast *>(box.data()), nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isTopMost());
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(enabled("cmd_VotPosDef"));
    const QRect show = ShowLink::showRect();
    // Stops here if there is no show, as the place worked out below would mean nothing.
    ASSERT_FALSE(show.isEmpty());
    box->move(show.left() + show.width() / 10, show.top() + show.height() / 5);
    box->close();
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }, 10000, 20));
    // Closing the box stores its place as fractions of the show. In a show 1000 pixels wide the
    // box stands 100 from the left edge, which gives 0.1; the tolerance takes up whole-pixel
    // rounding.
    EXPECT_NEAR(def().VoteBoxLeft, 0.1, 0.02);
    EXPECT_NEAR(def().VoteBoxTop, 0.2, 0.02);
    ASSERT_TRUE(waitUntil([] { return !desk::findWindowLike(kShowPattern).has_value(); }, 10000, 20));
}

}  // namespace
