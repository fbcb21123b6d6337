// The quick reshow chooser in this process against slidehost showing a copy of the reshow
// sample: its lists, its Go button, the definition, the appended slide and the jump back to a
// vote's own slide. The display driver is watched, not run.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "zazude/forms/Peek_Chart.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

using testing::ReshowProcesses;
namespace slide = testing::reshow_slide;

// A name such as chooser-empty becomes peekchart-chooser-empty.png in the picture folder.
QString picturePath(const QString &name)
{
    return ::tallix::testing::pictureFolder(QStringLiteral("peekchart")) + QStringLiteral("/peekchart-")
        + name + QStringLiteral(".png");
}

// What the chooser handed to the display.
struct Shown
{
    // File and mode are copied from the state at the moment the display would start, so later
    // changes to the state do not reach them.
    QString file;
    QString mode;
    int showSlide = 0;  // where the show stood when the picture was taken
    bool grabbed = false;
    bool displayed = false;
};

// The leading colons are needed: inside this namespace a plain testing would mean
// tallix::zazude::testing and not the test library.
class PeekChartFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The show has to run before attach below, which joins an application that is already
        // there.
        ASSERT_TRUE(m_suite.startSlideShow(slide::Q1));
        m_home = installFolder();
        // The chooser hands over bare file names such as q2.tlx, and with this as the current
        // folder they resolve to the suite's own copies.
        QDir::setCurrent(m_suite.folder());
        ZazudeState &s = m_zazude.state();
        s.AddinFolder = m_home;
        s.PresentationFolder = m_suite.folder();
        m_app = ppt::Application::attach();
        ASSERT_TRUE(m_app.isAttached());
        // Tests measure against this count: an added slide has the index m_slidesBefore + 1, and
        // an unchanged count means that nothing was added.
        m_slidesBefore = presentation().Slides().Count();
    }

    ppt::Presentation presentation() const { return m_app.ActivePresentation(); }

    // Gives -1 when no show is running, which cannot be mistaken for a slide because slide numbers
    // start at 1.
    int showSlide() const
    {
        const ppt::SlideShowWindow w = presentation().SlideShowWindow();
        return w.isValid() ? w.View().Slide().SlideIndex() : -1;
    }

    // A loaded chooser whose ends and display are watched.
    std::unique_ptr<Peek_Chart> load()
    {
        auto form = std::make_unique<Peek_Chart>(m_zazude);
        // The three functions are replaced before Form_Load, so that nothing in the test can end
        // the process or start the real display. They write into the fixture, which outlives the
        // form held by the test body.
        form->endProgram = [this] {
            ++m_ended;
        };
        form->grabSlideShow = [this] {
            m_shown.grabbed = true;
            // The slide is read while the picture is being taken, since the order matters: the
            // show must already stand on the right slide at that moment.
            m_shown.showSlide = showSlide();
        };
        form->runDisplay = [this] {
            m_shown.displayed = true;
            m_shown.file = m_zazude.state().CommandFileName;
            m_shown.mode = m_zazude.state().ZazudeMode;
        };
        EXPECT_TRUE(form->Form_Load());
        form->show();
        return form;
    }

    static void pick(QListWidget *list, int row)
    {
        // The current row and the selection are separate things in a list widget, so both are set
        // to leave it as a user's click would.
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }

    // Adds vote `row` of the votes list.
    static void add(Peek_Chart &form, int row)
    {
        pick(form.family().lst_Questions(), row);
        // A selection made by code is no click, so the handler is called by hand. It has to come
        // before the button is pressed, because Add is disabled after loading and a click on a
        // disabled button does nothing.
        form.family().lst_Questions_Click();
        QTest::mouseClick(form.family().cmd_Add(), Qt::LeftButton);
    }

    // Selects entry `row` and the named groups for it.
    static void filter(Peek_Chart &form, int row, const QStringList &groups)
    {
        // The entry comes first, because the groups chosen afterwards are stored for the entry
        // that is selected. Groups not named are deselected, so nothing is left over from an
        // earlier entry.
        pick(form.family().zazudeVotList(), row);
        form.family().zazudeVotList_Click();
        QListWidget *list = form.family().lst_Groups();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(groups.contains(list->item(i)->text()));
    }

    QString marker() const { return Peek_Chart::markerPath(m_home); }

    // Members are destroyed in reverse order, so the processes declared first outlive the
    // application handle that is attached to them.
    ReshowProcesses m_suite;
    Zazude m_zazude;
    ppt::Application m_app;
    QString m_home;
    int m_slidesBefore = 0;
    // A count instead of a flag, so that ending the program twice would be noticed.
    int m_ended = 0;
    Shown m_shown;
};

TEST_F(PeekChartFormTest, LoadListsTheTriggerVotesAndTheGroups)
{
    auto form = load();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Peekchart - Select the votes you would like to reshow"));
    QStringList votes;
    for (int i = 0; i < form->family().lst_Questions()->count(); ++i)
        votes << form->family().lst_Questions()->item(i)->text();
    // The reshow slide's trigger runs a definition: no vote of its own.
    EXPECT_EQ(votes, (QStringList{"q1", "q2"}));
    QStringList groups;
    for (int i = 0; i < form->family().lst_Groups()->count(); ++i)
        groups << form->family().lst_Groups()->item(i)->text();
    EXPECT_EQ(groups, (QStringList{"car", "train"}));
    // Loading leaves a marker file behind; the tests that end the chooser check that it is gone
    // again.
    EXPECT_TRUE(fileExists(marker()));
    // Nothing is listed or selected yet, so Go, Add and the one-chart box all have to wait.
    EXPECT_FALSE(form->cmd_Done()->isEnabled());
    EXPECT_FALSE(form->family().cmd_Add()->isEnabled());
    EXPECT_FALSE(form->family().chkShowOnOneChart()->isEnabled());
    EXPECT_TRUE(form->CheckLabelGraphs()->isChecked());
    EXPECT_FALSE(form->CheckShowSummed()->isVisible());
    EXPECT_EQ(form->family().optfType(0)->text(), QStringLiteral("and"));
    form->grab().save(picturePath(QStringLiteral("chooser-empty")));
}

TEST_F(PeekChartFormTest, GoFollowsTheListAndNineIsTheLimit)
{
    auto form = load();
    add(*form, 0);
    EXPECT_TRUE(form->cmd_Done()->isEnabled());
    // The button's colour follows the list as well: green with an entry in it, red when it is
    // empty.
    EXPECT_TRUE(form->cmd_Done()->styleSheet().contains(QStringLiteral("0, 192, 0")));
    QTest::mouseClick(form->family().cmd_RemoveAll(), Qt::LeftButton);
    EXPECT_FALSE(form->cmd_Done()->isEnabled());
    EXPECT_TRUE(form->cmd_Done()->styleSheet().contains(QStringLiteral("255, 0, 0")));
    // Remove with no entry selected changes nothing.
    QTest::mouseClick(form->family().cmd_AddAll(), Qt::LeftButton);
    form->family().zazudeVotList()->clearSelection();
    form->family().cmd_Remove_Click();
    // Both votes came in through Add All, and Remove without a selection must not fall back to
    // some entry.
    EXPECT_EQ(form->family().zazudeVotList()->count(), 2);
    // Seven more on top of the two reach the limit of nine.
    for (int i = 0; i < 7; ++i)
        add(*form, 0);
    EXPECT_EQ(form->family().zazudeVotList()->count(), 9);
    EXPECT_FALSE(form->family().cmd_Add()->isEnabled());
    EXPECT_FALSE(form->family().cmd_AddAll()->isEnabled());
    // A double click adds a vote without using the disabled button, so the limit has to hold on
    // this way too.
    form->family().lst_Questions_DblClick();
    EXPECT_EQ(form->family().zazudeVotList()->count(), 9);
    // Removing the selected entry shifts the filters of those after it.
    filter(*form, 2, {"car"});
    pick(form->family().zazudeVotList(), 1);
    form->family().cmd_Remove_Click();
    EXPECT_EQ(form->family().zazudeVotList()->count(), 8);
    // The entry at 2 carried the car filter. With entry 1 removed it moves up to 1, and its filter
    // must move with it.
    EXPECT_EQ(m_zazude.state().ZazudeGroupFilters.value(1), QStringLiteral(":car.grp:"));
    // The place freed at the end is reset to a lone colon, which means no group. A missing place
    // would give an empty string here, so the check also shows that the list kept its length.
    EXPECT_EQ(m_zazude.state().ZazudeGroupFilters.value(8), QStringLiteral(":"));
    EXPECT_EQ(m_ended, 0);
}

TEST_F(PeekChartFormTest, HistoricRunsStoredWithAVoteNeverBlockItsSubgroups)
{
    // q1's definition carries an earlier run as its historic default.
    const QString q1 = m_suite.file(QStringLiteral("q1.tlx"));
    formats::VoteDefinition def;
    // The definition is read, extended and written back before the chooser loads, so the form
    // meets it as it would any stored vote.
    ASSERT_TRUE(formats::LoadVoteInfo(q1, def));
    formats::HistoricSource run;
    run.SourceFile = m_suite.file(QStringLiteral("lastyear.rec"));
    run.VoteName = QStringLiteral("q1");
    run.Date = QStringLiteral("10/11/2025");
    run.Time = QStringLiteral("09:00:00");
    run.Label = QStringLiteral("Last year");
    def.Historic.Sources = {run};
    def.HistoricCount = 1;
    ASSERT_TRUE(formats::WriteVoteDefinition(q1, def).ok);

    auto form = load();
    add(*form, 0);
    pick(form->family().zazudeVotList(), 0);
    form->family().zazudeVotList_Click();
    EXPECT_TRUE(form->family().lst_Groups()->isEnabled());
    // The run belongs to the definition and must not be taken over into the new entry, where it
    // would count as a historic source and lock the groups.
    EXPECT_FALSE(form->family().hasHistoricSources(0));
}

TEST_F(PeekChartFormTest, WithoutAShowOneVoteShowsNothingAndEndsCleanly)
{
    ASSERT_TRUE(presentation().SlideShowWindow().View().Exit());
    // The show runs in another process and closes in its own time, so the test asks every 20 ms,
    // for at most 10 seconds, until no show window is left.
    ASSERT_TRUE(waitUntil([this] { return m_app.SlideShowWindows().Count() == 0; }, 10000, 20));
    auto form = load();
    add(*form, 1);
    QTest::mouseClick(form->cmd_Done(), Qt::LeftButton);
    EXPECT_FALSE(m_shown.displayed);
    EXPECT_EQ(m_ended, 1);
    EXPECT_FALSE(fileExists(marker()));
    // There was no show to go back to, and -1 records that.
    EXPECT_EQ(m_zazude.state().PeekchartReturnSlide, -1);
}

TEST_F(PeekChartFormTest, WithoutAShowSeveralVotesStartItOnTheNewSlide)
{
    ASSERT_TRUE(presentation().SlideShowWindow().View().Exit());
    ASSERT_TRUE(waitUntil([this] { return m_app.SlideShowWindows().Count() == 0; }, 10000, 20));
    auto form = load();
    add(*form, 0);
    add(*form, 1);
    QTest::mouseClick(form->cmd_Done(), Qt::LeftButton);
    EXPECT_TRUE(m_shown.displayed);
    // A new slide is built for several votes, so there is something to show: the show starts on
    // it, whereas a single vote above just ended the chooser.
    EXPECT_EQ(m_shown.showSlide, m_slidesBefore + 1);
    EXPECT_EQ(m_zazude.state().PeekchartReturnSlide, -1);
    EXPECT_EQ(m_ended, 0);
}

TEST_F(PeekChartFormTest, CancelTakesTheMarkerAndEnds)
{
    auto form = load();
    QTest::mouseClick(form->cmd_Cancel(), Qt::LeftButton);
    EXPECT_FALSE(fileExists(marker()));
    EXPECT_EQ(m_ended, 1);
}

TEST_F(PeekChartFormTest, OneUnfilteredVoteJumpsToItsSlide)
{
    // The presenter is on the last slide; q2 lives on its own voting slide.
    ASSERT_TRUE(presentation().SlideShowWindow().View().GotoSlide(slide::End));
    auto form = load();
    add(*form, 1);
    QTest::mouseClick(form->cmd_Done(), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(m_shown.displayed);
    EXPECT_EQ(m_shown.file, QStringLiteral("q2.tlx"));
    // Only the word counts here, not its case.
    EXPECT_EQ(m_shown.mode.toUpper(), QStringLiteral("DISPLAY"));
    // The picture is of the vote's slide, not of the one Go was pressed on.
    EXPECT_EQ(m_shown.showSlide, slide::Q2);
    EXPECT_TRUE(m_zazude.state().PeekchartZazude);
    EXPECT_FALSE(m_zazude.state().PeekchartSlideAdded);
    // The jump went to q2's slide, but the slide kept for the way back is the one where the
    // presenter stood.
    EXPECT_EQ(m_zazude.state().PeekchartReturnSlide, slide::End);
    // A single vote without groups already has a slide of its own, so neither a new slide nor a
    // PC- definition may appear.
    EXPECT_EQ(presentation().Slides().Count(), m_slidesBefore);
    EXPECT_TRUE(QDir(m_suite.folder()).entryList({"PC-*"}).isEmpty());
    EXPECT_EQ(m_ended, 0);
}

TEST_F(PeekChartFormTest, GoWithTwoGroupsAndAnotherVoteBuildsTheSlideAndItsDefinition)
{
    auto form = load();
    add(*form, 0);
    add(*form, 1);
    filter(*form, 0, {"car", "train"});
    form->grab().save(picturePath(QStringLiteral("chooser-two-votes")));
    QTest::mouseClick(form->cmd_Done(), Qt::LeftButton);

    const QString path = m_suite.file(QStringLiteral("PC-1.rsh"));
    ASSERT_TRUE(fileExists(path));
    const QStringList lines = readWholeFile(path).text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines.at(1), QStringLiteral("2,0"));
    EXPECT_EQ(lines.at(2), QStringLiteral("\"q1.tlx\",\":car.grp:train.grp:\""));
    EXPECT_EQ(lines.at(3), QStringLiteral("\"HISTORIC\",0"));
    // Two different votes: no question, one row across 0.1 to 0.9.
    EXPECT_EQ(lines.at(4), QStringLiteral("0.38,0.8,0.1,0.1"));
    EXPECT_EQ(lines.at(6), QStringLiteral("\"q2.tlx\",\":\""));
    // Slots are written as width, height, left, top. The first runs from 0.1 to 0.48 and the
    // second from 0.52 to 0.9, which leaves a gap of 0.04.
    EXPECT_EQ(lines.at(8), QStringLiteral("0.38,0.8,0.52,0.1"));
    // The mark for one shared chart. It reads #TRUE# in the one-chart test, where a legend line
    // follows it.
    EXPECT_EQ(lines.at(12), QStringLiteral("#FALSE#"));

    const int index = m_slidesBefore + 1;
    ASSERT_EQ(presentation().Slides().Count(), index);
    const ppt::Slide added = presentation().Slides().Item(index);
    EXPECT_EQ(added.Layout(), 12);
    QStringList labels;
    QString program;
    for (const ppt::Shape &shape : added.Shapes().all()) {
        // One shape holds the command that runs the reshow again from the slide; the text shapes
        // are the labels of the charts.
        if (shape.Name() == QLatin1String("vote"))
            program = shape.ActionSettings(1).Run();
        else if (shape.Type() == 17)
            labels << shape.TextFrame().TextRange().Text();
    }
    // The program's name is joined to the folder without a separator, so the folder has to end
    // with one. After it come the file and the mode, the same pair that goes to the display.
    EXPECT_EQ(program, m_home + QStringLiteral("zazude.exe PC-1.rsh,Display"));
    // The votes differ, so a label begins with the vote's name and adds its groups, if it has any.
    EXPECT_EQ(labels, (QStringList{"q1:car,train", "q2"}));

    EXPECT_TRUE(m_shown.displayed);
    EXPECT_EQ(m_shown.file, QStringLiteral("PC-1.rsh"));
    EXPECT_EQ(m_shown.mode, QStringLiteral("DISPLAY"));
    EXPECT_EQ(m_shown.showSlide, index);
    // Key presses reaching the controller meanwhile are acknowledged ("Clear").
    EXPECT_TRUE(m_zazude.AcknowledgesVoteData());
    EXPECT_TRUE(m_zazude.state().PeekchartSlideAdded);
    // SetUp started the show on this slide, and the jump to the new one must not overwrite it.
    EXPECT_EQ(m_zazude.state().PeekchartReturnSlide, slide::Q1);
    EXPECT_EQ(m_ended, 0);
    if (const auto show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")))
        desk::grabWindow(show->handle).save(picturePath(QStringLiteral("slide-two-votes")));
}

TEST_F(PeekChartFormTest, TheSameVoteThreeTimesTakesQuestionAndAnswersAndAGrid)
{
    auto form = load();
    add(*form, 0);
    add(*form, 0);
    add(*form, 0);
    filter(*form, 0, {"car"});
    filter(*form, 1, {"train"});
    filter(*form, 2, {"car", "train"});
    QTest::mouseClick(form->cmd_Done(), Qt::LeftButton);

    const ppt::Slide added = presentation().Slides().Item(m_slidesBefore + 1);
    // With one vote in all entries its question and answers fit the whole slide, so the layout has
    // a title and a text, unlike the slide for two different votes.
    EXPECT_EQ(added.Layout(), 2);
    EXPECT_EQ(added.Shapes().Title().TextFrame().TextRange().Text(),
        QStringLiteral("Which colour do you like best?"));
    EXPECT_TRUE(added.Shapes().Placeholders().Item(2).TextFrame().TextRange().Text().startsWith(
        QStringLiteral("1. Red")));
    // 2 by 2 below the title: the fourth cell empty.
    const QList<formats::ZazudeChartSlot> chartSlots = m_zazude.state().ZazudeChartSlots;
    // The slots are read by index below, so their number has to be right first.
    ASSERT_EQ(chartSlots.size(), 3);
    const double titleBottom = m_zazude.state().Layout.Top;
    EXPECT_GT(titleBottom, 0.1);
    EXPECT_NEAR(chartSlots.at(0).Top, titleBottom, 1e-4);
    EXPECT_NEAR(chartSlots.at(1).Top, titleBottom, 1e-4);
    // The third chart starts below the lower edge of the first, which makes a second row and not
    // three charts side by side.
    EXPECT_GT(chartSlots.at(2).Top, chartSlots.at(0).Top + chartSlots.at(0).Height);
    EXPECT_NEAR(chartSlots.at(1).Left, 0.52, 1e-4);
    QStringList labels;
    for (const ppt::Shape &shape : added.Shapes().all())
        if (shape.Type() == 17)
            labels << shape.TextFrame().TextRange().Text();
    // The vote is the same everywhere and its question stands above, so the labels give just the
    // groups.
    EXPECT_EQ(labels, (QStringList{"car", "train", "car,train"}));
    if (const auto show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")))
        desk::grabWindow(show->handle).save(picturePath(QStringLiteral("slide-three-times")));
}

TEST_F(PeekChartFormTest, OneChartEndsTheDefinitionWithTheLegendInCapitals)
{
    auto form = load();
    add(*form, 0);
    add(*form, 0);
    filter(*form, 1, {"car"});
    // The box is disabled after loading, and a click on it would then do nothing. This makes sure
    // that two entries have enabled it.
    ASSERT_TRUE(form->family().chkShowOnOneChart()->isEnabled());
    QTest::mouseClick(form->family().chkShowOnOneChart(), Qt::LeftButton);
    QTest::mouseClick(form->cmd_Done(), Qt::LeftButton);
    const QStringList lines = readWholeFile(m_suite.file(QStringLiteral("PC-1.rsh")))
                                  .text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Empty parts were skipped when splitting, so the line end at the bottom of the file does not
    // count and last() is the legend line.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("#TRUE#"));
    const QString legend = lines.last();
    EXPECT_TRUE(legend.startsWith(QStringLiteral("\"LEGEND SETTINGS\",0,3,#"))) << qPrintable(legend);
    EXPECT_TRUE(legend.endsWith(QStringLiteral("#FALSE#"))) << qPrintable(legend);
    // Equal to its own upper case, the whole line is in capitals, the font's name included.
    EXPECT_EQ(legend, legend.toUpper()) << qPrintable(legend);
}

TEST_F(PeekChartFormTest, ADefinitionThatCannotBeWrittenLeavesNoSlide)
{
    tallix::testing::ScopedPrompt prompts;
    prompts.answerMsgBox(MsgResult::Ok, QStringLiteral("The reshow definition *could not be written*"));
    auto form = load();
    // The folder is changed after loading, which still needs the real one, and before Go, which
    // then cannot write the definition.
    m_zazude.state().PresentationFolder = m_suite.folder() + QStringLiteral("/missing-folder");
    add(*form, 0);
    add(*form, 1);
    QTest::mouseClick(form->cmd_Done(), Qt::LeftButton);
    // The number of slides is back where it was, so the failed write leaves nothing behind in the
    // presentation. The display is not started and the program ends once.
    EXPECT_EQ(presentation().Slides().Count(), m_slidesBefore);
    EXPECT_FALSE(m_shown.displayed);
    EXPECT_EQ(m_ended, 1);
    EXPECT_FALSE(fileExists(marker()));
    // Nothing was added, so nothing is to be hidden; the show goes back where it was.
    EXPECT_FALSE(m_zazude.state().PeekchartSlideAdded);
    EXPECT_TRUE(m_zazude.state().PeekchartZazude);
}

}  // namespace
}  // namespace tallix::zazude
