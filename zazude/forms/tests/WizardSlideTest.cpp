#include "common/forms/common_save.h"
#include "formats/ZazudeFile.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/Wizard.h"
#include "zazude/forms/tests/WizardTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace tallix::zazude::testing {
namespace {

using tallix::ppt::testing::SlideHostProcess;
using tallix::testing::ScopedPrompt;

// slidehost on a copy of the reshow sample, the wizard attached to it, the editing window on
// the first voting slide.
class WizardSlide : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(copySampleInto(QStringLiteral("reshow"), m_dir.path()));
        m_app = m_host.start({m_dir.path() + QStringLiteral("/reshow.ppt")});
        ASSERT_TRUE(m_app.isAttached()) << "slidehost did not come up";
        // Chosen before a layout is asked for: the built slide goes after the edited one, so with
        // slide 2 open the tests look for it at 3.
        ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
        m_wizard = std::make_unique<Wizard>(m_z.zazude, m_app);
        ASSERT_TRUE(m_wizard->Form_Load());
        m_wizard->show();
    }

    void TearDown() override
    {
        // The runner is set through a free function and not on the wizard, so it would outlast
        // this test and answer the next one's save window.
        forms::setSaveFormRunner(nullptr);
        // The wizard works on slidehost through m_app, so it goes before the host is told to quit.
        m_wizard.reset();
        // Skipped when nothing is attached, as after a failed start or in the test that stops the
        // host itself.
        if (m_app.isAttached())
            m_host.quit(m_app);
    }

    // Adds a vote by name and, if a group is given, sets its filter directly in the state without
    // going through step 2. A failed assertion in here leaves only this helper, and the calling
    // test carries on.
    void addVote(const QString &name, const QString &group = QString())
    {
        VoteSelection &f = *m_wizard->family();
        const auto found = f.lst_Questions()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        f.lst_Questions()->setCurrentItem(found.first());
        f.cmd_Add_Click(0);
        if (!group.isEmpty()) {
            // The vote just added is the last in the list: with two votes the filter goes to index
            // 1.
            const int r = int(m_z.zazude.state().zazudeVotList.size()) - 1;
            m_z.zazude.state().ZazudeGroupFilters[r] = GroupFilterText({group});
        }
    }

    ppt::Slide slide(int i) { return m_app.ActivePresentation().Slides().Item(i); }

    QStringList shapeNames(int i)
    {
        QStringList names;
        for (const ppt::Shape &s : slide(i).Shapes().all())
            names << s.Name();
        return names;
    }

    QStringList labels(int i)
    {
        QStringList texts;
        for (const ppt::Shape &s : slide(i).Shapes().all())
            if (s.Name().contains(QLatin1String("Text Box")))
                texts << s.TextFrame().TextRange().Text();
        return texts;
    }

    // The save window answered with a name.
    void answerSaveName(const QStringList &names)
    {
        // The runner outlives this call and may be copied, so the names sit in a shared queue.
        // Each save window takes the next one; once they run out it gets an empty name.
        auto queue = std::make_shared<QStringList>(names);
        forms::setSaveFormRunner([queue](forms::common_save &form) {
            form.txt_filename()->setText(queue->isEmpty() ? QString() : queue->takeFirst());
            form.OKButton_Click();
        });
    }

    // The order of these members matters: m_z is built from the folder's path, and the folder has
    // to outlast both the host and the wizard that use it.
    QTemporaryDir m_dir;
    SlideHostProcess m_host;
    ppt::Application m_app;
    TestZazude m_z{m_dir.path()};
    std::unique_ptr<Wizard> m_wizard;
};

TEST_F(WizardSlide, AutomaticLayoutBuildsTheReshowSlideAfterTheEditedOne)
{
    const int before = m_app.ActivePresentation().Slides().Count();
    addVote(QStringLiteral("q1"), QStringLiteral("car"));
    // The same vote twice: both charts share one question, so the slide can show the question and
    // its answers, and the labels need only the group names.
    addVote(QStringLiteral("q1"), QStringLiteral("train"));
    m_wizard->cmd_layout(1)->click();
    EXPECT_EQ(m_wizard->Frame3()->title(), QStringLiteral("Graph Layout - SET"));
    EXPECT_TRUE(m_wizard->isReady());
    ASSERT_EQ(m_app.ActivePresentation().Slides().Count(), before + 1);
    EXPECT_EQ(m_wizard->builder().ZazudeSlideIndex, 3);
    const ppt::Slide built = slide(3);
    EXPECT_EQ(built.Shapes().Title().TextFrame().TextRange().Text(),
        QStringLiteral("Which colour do you like best?"));
    const ppt::Shape answers = built.Shapes().Item(QStringLiteral("AnsaText"));
    ASSERT_TRUE(answers.isValid());
    EXPECT_TRUE(answers.TextFrame().TextRange().Text().startsWith(QStringLiteral("1. Red")));
    EXPECT_EQ(labels(3), (QStringList{QStringLiteral("car"), QStringLiteral("train")}));
    // Two charts side by side below the title.
    const ZazudeState &s = m_z.zazude.state();
    ASSERT_EQ(s.ZazudeChartSlots.size(), 2);
    EXPECT_NEAR(s.ZazudeChartSlots[1].Left, 0.52f, 0.001f);
    EXPECT_GT(s.ZazudeChartSlots[0].Top, 0.1f);

    // A second run reuses the slide.
    m_wizard->cmd_layout(1)->click();
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), before + 1);
    // Two labels and not four: the second run replaced the first run's labels and did not add to
    // them.
    EXPECT_EQ(labels(3).size(), 2);
}

// Follows the finish button with a replaced writer. It covers a refused name, the name asked for
// again, the write, the trigger and the end of the wizard.
TEST_F(WizardSlide, GoWritesThenAttachesTheTriggerAndEnds)
{
    addVote(QStringLiteral("q1"), QStringLiteral("car"));
    addVote(QStringLiteral("q2"));
    m_wizard->cmd_layout(1)->click();
    ASSERT_TRUE(m_wizard->isReady());
    // Two different votes: a blank slide labelled with the vote names.
    EXPECT_EQ(labels(3), (QStringList{QStringLiteral("q1:car"), QStringLiteral("q2")}));
    // Occupies IW-1, so that the proposal checked further down has a name to skip.
    QFile::copy(m_dir.path() + QStringLiteral("/reshow1.rsh"), m_dir.path() + QStringLiteral("/IW-1.rsh"));
    QStringList written;
    // Notes each path and creates an empty file there, so the test can see which names got as far
    // as being written.
    m_wizard->setDefinitionWriter([&](Zazude &, const QString &path, QString &) {
        written << path;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) ? DefinitionWrite::Written : DefinitionWrite::Failed;
    });
    // A name that leaves the folder is refused and asked again; the default skips IW-1.
    answerSaveName({QStringLiteral("../outside"), QStringLiteral("mine")});
    ScopedPrompt prompt;
    // Takes whatever message the refused name brings up, so the test doesn't depend on its
    // wording.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*"));
    m_wizard->cmd_finished()->click();
    // Exactly one path: the refused name never reached the writer, and mine was given its
    // extension on the way.
    ASSERT_EQ(written, QStringList{m_dir.path() + QStringLiteral("/mine.rsh")});
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/../outside.rsh")));
    // mine.rsh doesn't affect the numbering; IW-1.rsh exists, so 2 is the first free number.
    EXPECT_EQ(NextWizardDefinitionName(m_dir.path()), QStringLiteral("IW-2.rsh"));
    const ppt::Shape trigger = slide(3).Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(trigger.isValid()) << shapeNames(3).join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(trigger.ActionSettings(1).Run().endsWith(QStringLiteral(" mine.rsh,Display")))
        << trigger.ActionSettings(1).Run().toStdString();
    EXPECT_TRUE(QFile::exists(m_z.zazude.state().AddinFolder + QStringLiteral("wizardfinished.txt")));
    EXPECT_EQ(m_z.ended, 1);
}

// Uses the wizard's own writer and reads the file back, so the layout, the writer and the reader
// have to agree.
TEST_F(WizardSlide, GoSavesTheFirstFreeWizardDefinition)
{
    addVote(QStringLiteral("q1"), QStringLiteral("car"));
    addVote(QStringLiteral("q1"), QStringLiteral("train"));
    m_wizard->cmd_layout(1)->click();
    answerSaveName({QStringLiteral("IW-1")});
    m_wizard->cmd_finished()->click();
    const QString path = m_dir.path() + QStringLiteral("/IW-1.rsh");
    ASSERT_TRUE(QFile::exists(path));
    formats::ZazudeDefinition def;
    EXPECT_EQ(formats::ReadZazudeFile(path, def).count, 2);
    ASSERT_GE(def.ZazudeChartSlots.size(), 2);
    ASSERT_GE(def.ZazudeGroupFilters.size(), 2);
    EXPECT_EQ(def.ZazudeGroupFilters[0], QStringLiteral(":car.grp:"));
    EXPECT_EQ(def.ZazudeGroupFilters[1], QStringLiteral(":train.grp:"));
    const ZazudeState &s = m_z.zazude.state();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(def.ZazudeChartSlots[i].VoteFile, QStringLiteral("q1.tlx"));
        // Compared with the wizard's state and not with fixed numbers; the small tolerance allows
        // for the values having passed through the file.
        EXPECT_NEAR(def.ZazudeChartSlots[i].Left, s.ZazudeChartSlots[i].Left, 0.0001);
        EXPECT_NEAR(def.ZazudeChartSlots[i].Top, s.ZazudeChartSlots[i].Top, 0.0001);
        EXPECT_NEAR(def.ZazudeChartSlots[i].Width, s.ZazudeChartSlots[i].Width, 0.0001);
    }
    EXPECT_TRUE(def.ZazudeAutoStart);
    const ppt::Shape trigger = slide(3).Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(trigger.isValid());
    EXPECT_TRUE(trigger.ActionSettings(1).Run().endsWith(QStringLiteral(" IW-1.rsh,Display")));
    EXPECT_EQ(m_z.ended, 1);
}

TEST_F(WizardSlide, OneVoteWithAHistoricRunGivesItsHistoricRecords)
{
    // IW-1.rsh is taken: the next free name is offered.
    QFile::copy(m_dir.path() + QStringLiteral("/reshow1.rsh"), m_dir.path() + QStringLiteral("/IW-1.rsh"));
    addVote(QStringLiteral("q2"));
    VoteSelection &f = *m_wizard->family();
    m_wizard->SSTab1()->setCurrentIndex(2);
    ASSERT_EQ(f.lstHistoricVotesSelected()->count(), 1);
    // The handlers are called directly, without the mouse click that would have made a row
    // current, so the row is set first.
    f.lstHistoricVotesSelected()->setCurrentRow(0);
    f.lstHistoricVotesSelected_Click();
    {
        // The block limits the prepared answer to this one file choice.
        ScopedPrompt prompt;
        prompt.answerOpenFile(m_dir.path() + QStringLiteral("/lastyear.rec"));
        f.cmdBrowseSourceFile_Click();
    }
    ASSERT_GE(f.lstHistoricAvailable()->count(), 1);
    f.lstHistoricAvailable()->setCurrentRow(0);
    f.lstHistoricAvailable_DblClick();
    // Checked before going on, so a source that was never taken over fails here and not later as a
    // missing record in the file.
    ASSERT_TRUE(f.hasHistoricSources(0));
    m_wizard->SSTab1()->setCurrentIndex(3);
    m_wizard->cmd_layout(1)->click();
    // Given with its extension this time, and the file checked below is still IW-2.rsh: the ending
    // isn't doubled.
    answerSaveName({QStringLiteral("IW-2.rsh")});
    m_wizard->cmd_finished()->click();
    const QString path = m_dir.path() + QStringLiteral("/IW-2.rsh");
    ASSERT_TRUE(QFile::exists(path));
    formats::ZazudeDefinition def;
    EXPECT_EQ(formats::ReadZazudeFile(path, def).count, 1);
    ASSERT_GE(def.ZazudeVoteEntries.size(), 1);
    // The historic run hangs below its vote, which is why the count above stays at 1.
    ASSERT_EQ(def.ZazudeVoteEntries[0].HistoricSources.size(), 1);
    const formats::HistoricSource &src = def.ZazudeVoteEntries[0].HistoricSources[0];
    EXPECT_TRUE(src.SourceFile.endsWith(QStringLiteral("lastyear.rec"))) << src.SourceFile.toStdString();
    EXPECT_FALSE(src.Date.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Looks at the raw text as well, so the record's keyword is checked independently of the
    // reader.
    EXPECT_TRUE(text.contains("\"HISTORIC\"")) << text.constData();
    EXPECT_TRUE(text.contains("lastyear.rec"));
    // The slide carries the question of q2 and its trigger names the new file.
    EXPECT_EQ(
        slide(3).Shapes().Title().TextFrame().TextRange().Text(), QStringLiteral("How did you travel here?"));
    EXPECT_TRUE(slide(3)
                    .Shapes()
                    .Item(QStringLiteral("vote"))
                    .ActionSettings(1)
                    .Run()
                    .endsWith(QStringLiteral(" IW-2.rsh,Display")));
}

// The definition is written before the trigger is attached. A failed write therefore leaves no
// trigger that names a missing file, and the wizard stays open and doesn't end.
TEST_F(WizardSlide, AFailedWriteIsShownAndAttachesNothing)
{
    addVote(QStringLiteral("q1"));
    m_wizard->cmd_layout(1)->click();
    // The text put into error is what the message box has to show; the prompt below is prepared
    // for exactly these words.
    m_wizard->setDefinitionWriter([](Zazude &, const QString &, QString &error) {
        error = QStringLiteral("The disk is full.");
        return DefinitionWrite::Failed;
    });
    answerSaveName({QStringLiteral("IW-1")});
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The disk is full."));
    m_wizard->cmd_finished()->click();
    EXPECT_FALSE(slide(3).Shapes().Item(QStringLiteral("vote")).isValid());
    EXPECT_TRUE(m_wizard->isVisible());
    EXPECT_EQ(m_z.ended, 0);
}

TEST_F(WizardSlide, CancelDeletesTheSlideTheLayoutMade)
{
    const int before = m_app.ActivePresentation().Slides().Count();
    addVote(QStringLiteral("q2"));
    m_wizard->cmd_layout(1)->click();
    ASSERT_EQ(m_app.ActivePresentation().Slides().Count(), before + 1);
    m_wizard->cmd_cancel()->click();
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), before);
    // Slide 3 is the sample's own again. The built slide carried the same question, so it is the
    // count above that shows it was deleted.
    EXPECT_EQ(
        slide(3).Shapes().Title().TextFrame().TextRange().Text(), QStringLiteral("How did you travel here?"));
    EXPECT_EQ(m_z.ended, 1);
}

// Goes through the manual layout: the wizard hides, a show and the layout area come up, the area
// tiles the charts, and closing the setup windows brings the wizard back.
TEST_F(WizardSlide, ManualLayoutTilesTheAreaAndComesBackFromTheLayoutWindows)
{
    ASSERT_TRUE(desk::join());
    // No command line is read in this test, so the word for a wizard run is put into the state by
    // hand.
    m_z.zazude.state().CommandFileName = QStringLiteral("WIZARD");
    addVote(QStringLiteral("q1"));
    addVote(QStringLiteral("q2"));
    m_wizard->cmd_layout(0)->click();
    EXPECT_FALSE(m_wizard->isVisible());
    EXPECT_EQ(m_app.SlideShowWindows().Count(), 1);
    TemplateDisplay *area = m_wizard->templateDisplay();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible());
    const QRect show = area->showRect();
    ASSERT_FALSE(show.isEmpty());
    EXPECT_TRUE(show.contains(area->geometry()));
    EXPECT_FALSE(area->background().isNull());
    // Answers the settings dialog in code: two charts across, first direction. It has to be in
    // place before Cmd_Continue_Click on the area, which asks for these settings.
    area->setSettingsAsker([](TemplateSettings &dialog) {
        dialog.cmb_numvotesacross()->setCurrentText(QStringLiteral("2"));
        dialog.Opt_direction(0)->click();
        dialog.Cmd_Continue_Click();
        return true;
    });
    QList<ZazudeChartSlot> tiled;
    // Copies the slots at the moment the area reports that it is finished, so the tiling can be
    // checked apart from what the setup windows do afterwards.
    QObject::connect(area, &TemplateDisplay::finished, [&] { tiled = m_z.zazude.state().ZazudeChartSlots; });
    area->Cmd_Continue_Click();
    const ZazudeState &s = m_z.zazude.state();
    ASSERT_EQ(tiled.size(), 2);
    EXPECT_GT(tiled[0].Width, 0.f);
    EXPECT_EQ(manualGridChoice().GraphsAcross, 2);
    ASSERT_EQ(s.ZazudeChartSlots.size(), 2);
    EXPECT_GT(s.ZazudeChartSlots[1].Width, 0.f);
    // One setup window for each vote; closing all of them from the first is what ends the manual
    // layout.
    ASSERT_EQ(m_z.zazude.ChartSetupWindows.size(), 2);
    m_z.zazude.ChartSetupWindows.first()->menuCloseAll_Click();
    // The wizard's return and the end of the show are waited for separately, as neither need be
    // complete when the menu handler returns.
    ASSERT_TRUE(tallix::ppt::testing::waitFor([&] { return m_wizard->isVisible(); }, 10000));
    EXPECT_TRUE(tallix::ppt::testing::waitFor([&] { return m_app.SlideShowWindows().Count() == 0; }, 10000));
    EXPECT_EQ(m_wizard->Frame3()->title(), QStringLiteral("Graph Layout - SET"));
    EXPECT_TRUE(m_wizard->isReady());
}

TEST_F(WizardSlide, CancelWithThePresentationProgramGoneTriesOnceAndEnds)
{
    addVote(QStringLiteral("q2"));
    m_wizard->cmd_layout(1)->click();
    ASSERT_NE(m_wizard->builder().ZazudeSlideIndex, 0);
    // The host goes while the wizard still has a slide to delete, so the cancel below has to run
    // into an error.
    m_host.stop();
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*"));
    m_wizard->cmd_cancel()->click();
    // One message means one attempt. The wizard still writes its finished file and ends, so a lost
    // host can't keep it open.
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Zazude Error"));
    EXPECT_TRUE(prompt.asked().first().text.contains(QStringLiteral(": ")));
    EXPECT_TRUE(QFile::exists(m_z.zazude.state().AddinFolder + QStringLiteral("wizardfinished.txt")));
    EXPECT_EQ(m_z.ended, 1);
    // Replaced with an unattached application, so that TearDown doesn't ask a stopped host to
    // quit.
    m_app = ppt::Application();
}

TEST_F(WizardSlide, OneLineTextBoxFollowsItsTextAndLabelsShrink)
{
    const ppt::Shapes shapes = slide(1).Shapes();
    const ppt::Shape box = shapes.AddTextbox(1, 10, 10, 60, 20);
    ASSERT_TRUE(box.isValid());
    // Without word wrap the box takes its width from its text, so it can outgrow the 60 it was
    // created with. Shrinking by width relies on this.
    box.TextFrame().setWordWrap(false);
    box.TextFrame().TextRange().setText(QStringLiteral("a long label of a chart area"));
    const double wide = box.Width();
    EXPECT_GT(wide, 60);
    box.TextFrame().TextRange().setText(QStringLiteral("ab"));
    EXPECT_LT(box.Width(), wide);
    box.TextFrame().TextRange().setText(QStringLiteral("a long label of a chart area"));
    double size = box.TextFrame().TextRange().Font().Size();
    const double start = size;
    ShrinkTextToFit(box, size, 5, FitTest::Width, wide * 0.6);
    EXPECT_LT(size, start);
    // Shrinking may stop for either reason: the text fits in 60 percent of its former width, or
    // the font size has dropped below the limit of 5.
    EXPECT_TRUE(box.Width() <= wide * 0.6 || size < 5);
    // No wanted width: nothing to shrink.
    double same = size;
    // A target of 0 means no limit, so the size passed by reference has to come back unchanged.
    ShrinkTextToFit(box, same, 5, FitTest::Width, 0);
    EXPECT_EQ(same, size);
}

// The reshow slides slidehost shows, for a person to look at; the checks are on the shapes.
struct SlideCase
{
    // Goes into the picture's file name as well as the test output, so it must be unique and valid
    // as part of a file name.
    const char *name;
    QStringList votes;
    bool labels;
    // Expected result and not a setting: true when the votes all share one question, so that the
    // slide can show it with its answers.
    bool question;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const SlideCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReshowSlidePicture
    : public WizardSlide
    , public ::testing::WithParamInterface<SlideCase>
{
};

TEST_P(ReshowSlidePicture, Shapes)
{
    const SlideCase &c = GetParam();
    for (const QString &vote : c.votes)
        addVote(vote);
    // Set before the layout button is pressed, because the labels are made while the slide is
    // being built.
    m_wizard->CheckLabelGraphs()->setChecked(c.labels);
    m_wizard->cmd_layout(1)->click();
    const ppt::Slide built = slide(3);
    // A missing title and an empty one both count as no question.
    EXPECT_EQ(built.Shapes().HasTitle() && !built.Shapes().Title().TextFrame().TextRange().Text().isEmpty(),
        c.question);
    EXPECT_EQ(built.Shapes().Item(QStringLiteral("AnsaText")).isValid(), c.question);
    EXPECT_EQ(labels(3).size(), c.labels ? c.votes.size() : 0);
    // Every label stays within its chart's width.
    const double w = m_app.ActivePresentation().PageSetup().SlideWidth();
    for (const ppt::Shape &s : built.Shapes().all())
        if (s.Name().contains(QLatin1String("Text Box"))) {
            // A label may take up 80 percent of its chart's width, plus 0.5 for rounding. On a
            // slide 720 wide with charts of 0.38 that is 720 * 0.38 * 0.8 + 0.5 = 219.38. The
            // first slot's width serves for all the charts.
            EXPECT_LE(s.Width(), w * m_z.zazude.state().ZazudeChartSlots.first().Width * 0.8 + 0.5);
        }
    ASSERT_TRUE(desk::join());
    ASSERT_TRUE(m_app.ActivePresentation().SlideShowSettings().Run().isValid());
    std::optional<desk::WindowInfo> show;
    ASSERT_TRUE(tallix::ppt::testing::waitFor(
        [&] {
            // Assigns and tests in one step, so once the assertion has passed, show holds a window
            // and its handle can be used.
            return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value();
        },
        20000));
    ASSERT_TRUE(m_app.ActivePresentation().SlideShowWindow().View().GotoSlide(3));
    QImage picture;
    tallix::ppt::testing::waitFor(
        [&] {
            // A window that was just opened may not give a picture yet, so the grab is repeated
            // until one comes back. The assertion after the wait catches the case where none did.
            picture = desk::grabWindow(show->handle);
            return !picture.isNull();
        },
        10000);
    ASSERT_FALSE(picture.isNull());
    picture.save(::tallix::testing::pictureFolder(QStringLiteral("zazude-wizard"))
        + QStringLiteral("/reshow-slide-%1.png").arg(QLatin1String(c.name)));
}

// Five times q1 and four times q2, alternating: the questions differ, so the slide stays blank
// apart from its labels.
const QStringList kNine{QStringLiteral("q1"),
    QStringLiteral("q2"),
    QStringLiteral("q1"),
    QStringLiteral("q2"),
    QStringLiteral("q1"),
    QStringLiteral("q2"),
    QStringLiteral("q1"),
    QStringLiteral("q2"),
    QStringLiteral("q1")};

// The two cases with four votes differ in whether the votes are all the same: four times q2 keeps
// the question and answers, while mixing q1 and q2 gives a blank slide. Cases with and without
// labels cover both states of the check box.
INSTANTIATE_TEST_SUITE_P(WizardSlide, ReshowSlidePicture,
    ::testing::Values(SlideCase{"1-question-answers-labels", {QStringLiteral("q1")}, true, true},
        SlideCase{"1-question-answers-no-labels", {QStringLiteral("q1")}, false, true},
        SlideCase{"4-question-answers-labels",
            {QStringLiteral("q2"), QStringLiteral("q2"), QStringLiteral("q2"), QStringLiteral("q2")},
            true,
            true},
        SlideCase{"4-blank-labels",
            {QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q1"), QStringLiteral("q2")},
            true,
            false},
        SlideCase{"9-blank-labels", kNine, true, false},
        SlideCase{"9-blank-no-labels", kNine, false, false}));

}  // namespace
}  // namespace tallix::zazude::testing
