// Styling the graph page's preview by pointing at it: answer colours, the chart menu's font,
// shadows, one colour for all and gradient, and the legend settings.
#include "columns/wizard/forms/PreviewStyling.h"
#include "columns/NewVote.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/layout/FrmLegendText.h"
#include "columns/wizard/forms/GraphOptions.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "platform/chart/TChart.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

// Drives the preview chart's styling through an opened wizard, by triggering menu actions,
// emitting the chart's own click signals or calling the point-click handler. A command's result
// can show in three places: the vote definition in the fixture's state, the ticks of the menu and
// the colours and fonts of the drawn chart, and the tests compare these with one another. Most
// tests draw a preview first, queue the dialog answers on a ScopedPrompt and only then give the
// command, because the command asks its question while it runs. The tests also pin the offset
// between chart points and colour entries in a pie that starts from one.
const QColor kChosen(12, 34, 56);
// The stored form of kChosen: red in the lowest byte, then green, then blue, so 12 + 34 * 256 + 56
// * 65536 = 3678732. In this order 0x0000FF is red, not blue.
const qint32 kChosenValue = 12 | (34 << 8) | (56 << 16);

// The accessors look everything up through the wizard at each call, so a test must call openNew()
// or preview() before it uses graph(), styling(), chart() or item().
class Styling : public WizardFixture
{
protected:
    GraphOptions &graph() { return *GraphOptions::of(*wizard); }
    PreviewStyling &styling() { return *PreviewStyling::of(*wizard); }
    formats::VoteDefinition &def() { return state.VoteDefinition; }
    // The wizard as the program opens it: the new vote's start values first.
    Wizard &openNew()
    {
        SetNewVoteDefaults(state.VoteDefinition);
        return open();
    }
    chart::TChart &chart() { return graph().TChart(0); }
    // The preview of a vote of this kind with these many answers, numbered from startFrom.
    void preview(int kind, int answers, int startFrom = 1)
    {
        openNew();
        enterQuestion(QStringLiteral("Colours?"));
        for (int i = 0; i < answers; ++i)
            enterAnswer(i, QStringLiteral("Answer %1").arg(i + 1));
        wizard->setChecked(QStringLiteral("startFromOptionButton"), startFrom, true);
        // Start number and kind are written straight into the definition, so
        // setWizardGraphButtons() has to come after them to work from the new kind.
        def().StartFrom = qint16(startFrom);
        def().VoteType = qint16(kind);
        graph().setWizardGraphButtons();
        wizard->Check_Finished();
        // The pages are turned last, when question, answers and kind are all in place for the
        // drawing.
        wizard->SSTab_Master()->setCurrentIndex(kGraphingPage);
        wizard->SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
        // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
        // void function, which is why the helper returns nothing.
        ASSERT_GT(chart().SeriesCount(), 0);
    }
    // The default index of -1 is for actions found by name alone; the gradient directions share
    // one name and are told apart by 0 to 7.
    QAction *item(const char *name, int index = -1)
    {
        return wizard->find<QAction>(QLatin1String(name), index);
    }
    // Cast to the signed type of the definition's colour fields, so that drawn and stored colours
    // compare directly.
    qint32 pointColour(int s, int p) { return qint32(chart().Series(s).PointColor(p)); }
};

TEST_F(Styling, TheMenuHoldsItsItemsInOrder)
{
    openNew();
    QMenu *menu = styling().GraphFontMenu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    // Separators are written as "-", so the one list comparison checks the grouping as well as the
    // order.
    for (QAction *a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions,
        QStringList({"Font Style",
            "Font Colour",
            "-",
            "Font Shadow Colour",
            "Text Shadows",
            "-",
            "Make All Same Colour",
            "Gradient"}));
    EXPECT_TRUE(item("mnu_ShowGradient")->isChecked());
    EXPECT_FALSE(item("mnu_textshadow")->isChecked());
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(item("mnu_GradientDirection", i)->isChecked());
    // Ties an index to its caption: the index is what gets stored as the direction, so reordering
    // the captions alone would change what a stored vote means.
    EXPECT_EQ(item("mnu_GradientDirection", 6)->text(), QStringLiteral("From Bottom Left"));
}

TEST_F(Styling, ThreeClicksOnTheBackgroundShowTheMenuTwice)
{
    preview(3, 3);
    QSignalSpy shown(&styling(), &PreviewStyling::chartMenuShown);
    // Only the total is checked: three background clicks in a row give two menus, not three.
    for (int i = 0; i < 3; ++i)
        emit chart().OnClickBackground(1, 0, 2, 2);
    EXPECT_EQ(shown.count(), 2);
    // A point click first: the background event after it shows no menu.
    tallix::testing::ScopedPrompt prompt;
    // The colour question is cancelled, yet the click still counts as a point click below.
    prompt.answerColour(std::nullopt);
    emit chart().OnClickSeries(0, 1, 1, 0, 2, 2);
    EXPECT_TRUE(styling().pointClicked());
    emit chart().OnClickBackground(1, 0, 2, 2);
    EXPECT_EQ(shown.count(), 2);
    // The background event uses the mark up, so it holds back one menu and not those of later
    // clicks.
    EXPECT_FALSE(styling().pointClicked());
}

TEST_F(Styling, APointClickColoursItsAnswerOnly)
{
    preview(3, 5);
    const auto before = def().ChartColours;
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(kChosen);
    styling().TChart_PointClick(0, 2);
    EXPECT_EQ(def().ChartColours[2], kChosenValue);
    EXPECT_EQ(def().AnswerColours[2], kChosenValue);
    EXPECT_EQ(pointColour(0, 2), kChosenValue);
    // Runs over all eleven colour entries, so a stray write to an entry beyond the five answers is
    // caught too.
    for (int i = 0; i < 11; ++i) {
        if (i != 2) {
            EXPECT_EQ(def().ChartColours[size_t(i)], before[size_t(i)]) << i;
        }
    }
    for (int p : {0, 1, 3, 4})
        EXPECT_NE(pointColour(0, p), kChosenValue) << p;
}

TEST_F(Styling, APieFromOneSkipsItsEmptyFirstPoint)
{
    preview(1, 4);
    const auto before = def().ChartColours;
    tallix::testing::ScopedPrompt prompt;
    // The empty point stands for no answer: no dialog, nothing changes.
    styling().TChart_PointClick(0, 0);
    EXPECT_EQ(def().ChartColours, before);
    prompt.answerColour(kChosen);
    // With the empty point in front, point p belongs to entry p - 1: point 1 colours entry 0.
    // Without that shift the colour would land in entry 1, which is checked to be unchanged.
    styling().TChart_PointClick(0, 1);
    EXPECT_EQ(def().ChartColours[0], kChosenValue);
    EXPECT_EQ(def().AnswerColours[0], kChosenValue);
    EXPECT_EQ(def().ChartColours[1], before[1]);
}

TEST_F(Styling, TheColourSchemeInUseOpensNoDialog)
{
    preview(3, 3);
    wizard->setChecked(QStringLiteral("chk_PPTColourScheme"), -1, true);
    // Copied after the box is ticked, so that only the click's own effect is measured.
    const auto before = def().ChartColours;
    tallix::testing::ScopedPrompt prompt;
    styling().TChart_PointClick(0, 1);
    EXPECT_EQ(def().ChartColours, before);
    EXPECT_FALSE(styling().pointClicked());
    // Unchanged colours alone could also come from a cancelled dialog; the empty list shows that
    // none was opened.
    EXPECT_TRUE(prompt.asked().isEmpty());
}

TEST_F(Styling, ACancelledDialogChangesNothing)
{
    preview(5, 3);
    // A full copy, not a reference, since the commands below work on the definition itself.
    const formats::VoteDefinition before = def();
    const qint32 point = pointColour(0, 1);
    tallix::testing::ScopedPrompt prompt;
    // One cancel for each of the four commands that follow: point click, font colour, one colour
    // for all and gradient colour.
    prompt.answerColour(std::nullopt)
        .answerColour(std::nullopt)
        .answerColour(std::nullopt)
        .answerColour(std::nullopt);
    styling().TChart_PointClick(0, 1);
    item("GraphFontColour")->trigger();
    item("mnu_MakeAllSameColour")->trigger();
    item("mnu_SetGradientColour")->trigger();
    EXPECT_EQ(def().ChartColours, before.ChartColours);
    EXPECT_EQ(def().AnswerColours, before.AnswerColours);
    EXPECT_EQ(def().GraphFontColour, before.GraphFontColour);
    EXPECT_EQ(def().Options.GradientColour, before.Options.GradientColour);
    EXPECT_EQ(pointColour(0, 1), point);
}

TEST_F(Styling, ARateVoteTakesOneColourForEveryBar)
{
    // Set up by hand instead of through preview(), because a rate vote takes its bars from an item
    // count and has its highlight fields to fill before the drawing.
    openNew();
    enterQuestion(QStringLiteral("Rate it"));
    enterAnswer(0, QStringLiteral("x"));
    def().VoteType = 7;
    def().RateItemCount = 5;
    def().RateHighlight = 1;
    def().RateHighlightColour = 0x0000FF;
    wizard->setText(QStringLiteral("lbl_ratehigh"), -1, QStringLiteral("5"));
    wizard->SSTab_Master()->setCurrentIndex(kGraphingPage);
    wizard->SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
    ASSERT_GT(chart().SeriesCount(), 0);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(kChosen);
    styling().TChart_PointClick(0, 1);
    // The click on a single bar is stored as one colour for the whole vote, not as an entry of the
    // answers' table.
    EXPECT_EQ(def().RateBarColour, kChosenValue);
    auto &s = chart().Series(0);
    double top = 0;
    for (int i = 0; i < s.Count(); ++i)
        top = qMax(top, s.PointValue(i));
    // The highest value is read from the chart, so the test does not depend on particular sample
    // counts. Each bar that reaches it keeps the red highlight, ties included: for values 3, 7, 7,
    // 2, 1 the second and third bars stay red and the others take the chosen colour.
    for (int i = 0; i < s.Count(); ++i)
        EXPECT_EQ(pointColour(0, i), s.PointValue(i) == top ? 0x0000FF : kChosenValue) << i;
}

TEST_F(Styling, MakeAllSameColourColoursEveryAnswerAndStopsAtTheTablesEnd)
{
    preview(3, 4);
    const auto before = def().ChartColours;
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(kChosen);
    item("mnu_MakeAllSameColour")->trigger();
    for (int i = 0; i < 11; ++i) {
        // Four answers change entries 0 to 3; entries 4 to 10 must keep their old colours.
        EXPECT_EQ(def().ChartColours[size_t(i)], i < 4 ? kChosenValue : before[size_t(i)]) << i;
        EXPECT_EQ(def().AnswerColours[size_t(i)], i < 4 ? kChosenValue : before[size_t(i)]) << i;
    }
}

TEST_F(Styling, MakeAllSameColourOnAPieOfElevenAnswersFromOne)
{
    // Twelve points: the empty first one and eleven answers, for eleven colour entries.
    preview(1, 10);
    enterAnswer(10, QStringLiteral("Eleven"));
    // The eleventh answer came after the preview was drawn. Leaving the tab and returning draws it
    // again; setting the tab already current would signal no change.
    wizard->SSTab_graphing()->setCurrentIndex(kGraphSettingsTab);
    wizard->SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
    ASSERT_EQ(chart().Series(0).Count(), 12);
    const qint32 empty = pointColour(0, 0);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(kChosen);
    item("mnu_MakeAllSameColour")->trigger();
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(def().ChartColours[size_t(i)], kChosenValue) << i;
    EXPECT_EQ(pointColour(0, 0), empty);
    // Points 1 to 11 use entries 0 to 10. Using the point number itself as the entry would reach
    // entry 11, one past the last.
    for (int p = 1; p < 12; ++p)
        EXPECT_EQ(pointColour(0, p), kChosenValue) << p;
}

TEST_F(Styling, ALargeFontIsStoredAsChosenAndShownAtSixteen)
{
    preview(3, 3);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(20);
    font.setBold(true);
    tallix::testing::ScopedPrompt prompt;
    // A cancelled colour question is queued behind the font, so the font command can ask for both
    // and only the font is taken.
    prompt.answerFont(font).answerColour(std::nullopt);
    item("GraphFont")->trigger();
    EXPECT_EQ(def().GraphFontSize, 20);
    EXPECT_EQ(def().GraphFontName, QStringLiteral("Tahoma"));
    EXPECT_TRUE(def().GraphFontBold);
    EXPECT_EQ(wizard->userFont().size, 20);
    EXPECT_EQ(wizard->userFont().name, QStringLiteral("Tahoma"));
    // The limit of 16 applies to the drawing alone; the vote and the wizard's user font keep 20.
    EXPECT_EQ(chart().Series(0).Marks().Font().Size(), 16);
    // A gradient command rebuilds the preview: still 20 stored, 16 shown.
    item("mnu_GradientDirection", 5)->trigger();
    // Guards against the shown size finding its way back into the vote when the preview is
    // rebuilt.
    EXPECT_EQ(def().GraphFontSize, 20);
    EXPECT_EQ(chart().Series(0).Marks().Font().Size(), 16);
    EXPECT_EQ(chart().Series(0).Marks().Font().Name(), QStringLiteral("Tahoma"));
}

TEST_F(Styling, FontColourReachesMarksLabelsAndTitles)
{
    preview(3, 3);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(kChosen);
    item("GraphFontColour")->trigger();
    EXPECT_EQ(def().GraphFontColour, kChosenValue);
    EXPECT_EQ(wizard->userFont().colour, kChosenValue);
    // Marks, axis titles and axis labels each carry a font of their own, so one of each is
    // checked.
    EXPECT_EQ(qint32(chart().Series(0).Marks().Font().Color()), kChosenValue);
    EXPECT_EQ(qint32(chart().Axis().Left().Title().Font().Color()), kChosenValue);
    EXPECT_EQ(qint32(chart().Axis().Bottom().Labels().Font().Color()), kChosenValue);
}

TEST_F(Styling, TextShadowsTwiceComeBackToTheirFirstState)
{
    preview(3, 3);
    auto &marks = chart().Series(0).Marks().Font().Shadow();
    const int transparency = marks.Transparency();
    item("mnu_textshadow")->trigger();
    EXPECT_TRUE(def().TextShadow);
    EXPECT_TRUE(item("mnu_textshadow")->isChecked());
    // Transparency works as the switch: 0 shows the shadow in full, 100 hides it.
    EXPECT_EQ(chart().Series(0).Marks().Font().Shadow().Transparency(), 0);
    EXPECT_EQ(chart().Series(0).Marks().Font().Shadow().HorizSize(), 2);
    EXPECT_EQ(chart().Axis().Left().Labels().Font().Shadow().VertSize(), 2);
    item("mnu_textshadow")->trigger();
    EXPECT_FALSE(def().TextShadow);
    EXPECT_FALSE(item("mnu_textshadow")->isChecked());
    EXPECT_EQ(chart().Series(0).Marks().Font().Shadow().Transparency(), 100);
    Q_UNUSED(transparency);
    // The shadow colour, whether shown or not.
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(kChosen);
    item("GraphShadowColours")->trigger();
    EXPECT_EQ(def().GraphShadowColour, kChosenValue);
    // The colour is set on the hidden shadow too, and choosing it must not turn shadows on.
    EXPECT_EQ(qint32(chart().Axis().Bottom().Labels().Font().Shadow().Color()), kChosenValue);
    EXPECT_FALSE(def().TextShadow);
}

TEST_F(Styling, GradientCommandsStoreAndRebuildOnlyADrawnPreview)
{
    openNew();
    // No answers have been entered, so the preview has no series. The commands must store their
    // setting and still leave the chart empty.
    ASSERT_EQ(chart().SeriesCount(), 0);
    item("mnu_GradientDirection", 2)->trigger();
    EXPECT_EQ(def().Options.GradientDirection, 2);
    EXPECT_EQ(chart().SeriesCount(), 0);
    // Remembered so that the test checks a switch-over, whatever the start value is.
    const bool shown = def().Options.GradientOn;
    item("mnu_ShowGradient")->trigger();
    EXPECT_EQ(def().Options.GradientOn, !shown);
    EXPECT_EQ(item("mnu_ShowGradient")->isChecked(), def().Options.GradientOn);
    EXPECT_EQ(chart().SeriesCount(), 0);
    // After any direction exactly one is ticked.
    for (int pick : {7, 0, 4}) {
        item("mnu_GradientDirection", pick)->trigger();
        int ticked = 0;
        for (int i = 0; i < 8; ++i)
            ticked += item("mnu_GradientDirection", i)->isChecked() ? 1 : 0;
        // The count shows that the earlier tick was taken away; checking only the picked item
        // would miss a second one left on.
        EXPECT_EQ(ticked, 1);
        EXPECT_TRUE(item("mnu_GradientDirection", pick)->isChecked());
        EXPECT_EQ(def().Options.GradientDirection, pick);
    }
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(kChosen);
    item("mnu_SetGradientColour")->trigger();
    EXPECT_EQ(def().Options.GradientColour, kChosenValue);
}

TEST_F(Styling, TheGradientTicksFollowALoadedVoteAndTheChartButtons)
{
    openNew();
    // Gives the ticked direction, -1 for none and 99 for more than one: ticks at 3 and 5 set 3
    // first, then 99, which matches no expected direction.
    auto ticked = [&] {
        int found = -1;
        for (int i = 0; i < 8; ++i)
            if (item("mnu_GradientDirection", i)->isChecked())
                found = found == -1 ? i : 99;
        return found;
    };
    // A template or style sheet applied: its direction and gradient state are ticked.
    def().VoteType = 9;  // column, cylinder
    def().Options.GradientDirection = 0;
    def().Options.GradientOn = false;
    // The fields above were written directly, so the menu learns of them only through this notice.
    wizard->notifyOptionsApplied();
    EXPECT_EQ(ticked(), 0);
    EXPECT_FALSE(item("mnu_ShowGradient")->isChecked());
    // Bar turns top-to-bottom into right-to-left; the menu shows it, and Column turns it back.
    wizard->setChecked(QStringLiteral("Option2"), 1, true);
    // Direction 0 becomes 3 for bars and returns to 0 for columns, in the stored vote and in the
    // ticks alike.
    EXPECT_EQ(def().Options.GradientDirection, 3);
    EXPECT_EQ(ticked(), 3);
    wizard->setChecked(QStringLiteral("Option2"), 2, true);
    EXPECT_EQ(def().Options.GradientDirection, 0);
    EXPECT_EQ(ticked(), 0);
}

TEST_F(Styling, TheLegendOpensItsSettingsAndTheWizardWaits)
{
    preview(3, 3);
    emit chart().OnClickLegend(1, 0, 2, 2);
    FrmLegendText *legend = nullptr;
    // The click hands back no pointer to the form, so it is looked for among the application's
    // top-level windows.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<FrmLegendText *>(top))
            legend = found;
    }
    ASSERT_NE(legend, nullptr);
    // The click returns while the form is still open, so the wizard is held back by being disabled
    // and not by a blocking call.
    EXPECT_FALSE(wizard->isEnabled());
    legend->cmdOK()->click();
    // Deferred deletions normally wait for the event loop, so they are carried out here before the
    // wizard is checked. The legend pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wizard->isEnabled());
    EXPECT_GT(chart().SeriesCount(), 0);
}

}  // namespace
