/*
 * Drives the wizard through its widgets and click handlers and checks what reaches the process
 * object, the saved files and the program around it. WizardRun is both the fixture and that
 * program: the wizard calls back into it, and it records the slides, commands and ends. Usually a
 * test opens the wizard on the fixture's process, fills pages, changes tabs so that they are
 * stored, and then reads the process or loads the finished file again. Answers to message boxes
 * and dialogs are queued on prompt, or set with onNextModal, before the action that raises them,
 * because they come up inside that call.
 */
#include "rirare/setup/forms/CategoryForms.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/store/AssessmentTemplate.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/setup/forms/tests/SetupFixture.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "platform/system/Wait.h"

#include "common/Files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QTabWidget>
#include <QTimer>
#include <QTest>
#include <QToolButton>

using namespace tallix;
using namespace tallix::rirare;
using tallix::rirare::testing::SetupFixture;
using tallix::rirare::testing::onNextModal;

namespace wizard_test {

// The program around the wizard, as the runs see it: the presentation, the slides inserted,
// the commands sent and the ends.
struct WizardRun
    : SetupFixture
    , WizardProgram
{
    // Commands and slides are kept in the order of the calls. Tests compare whole lists, so one
    // call too many fails as well as a missing one.
    QStringList commands;
    QStringList slides;
    int ends = 0;
    // What presentationOpen() answers. It is read when the wizard starts, so a test that wants no
    // presentation clears it before open().
    bool presentation = true;

    bool presentationOpen() const override { return presentation; }
    // Both arguments go into one string, for example "tallixmatrix exercise|IM-2.mtx", so one
    // comparison covers them. The empty return value means the slide went in without an error.
    QString insertSlide(const QString &text, const QString &file) override
    {
        slides.append(text + QStringLiteral("|") + file);
        return QString();
    }
    void sendCommand(const QString &command) override { commands.append(command); }
    // The end is counted and nothing quits, so a test can go on to look at the process and the
    // files.
    void endProgram() override { ++ends; }

    // Goes through startWizard, which checks for a presentation first, so the result can be null.
    // The context holds a plain pointer to this fixture, which therefore has to outlive the
    // wizard.
    std::unique_ptr<Wizard> open()
    {
        WizardContext c;
        c.installFolder = install();
        c.newProcess = context;
        c.program = this;
        return startWizard(process, c);
    }

    // Fills one tab as a user would. The answer boxes are one flat array with ten for each
    // assessment: point p of assessment k is box 10 * k + p, so the second point of the third
    // assessment is box 21. More than ten points would run into the next tab's boxes, and boxes
    // beyond the points given keep their text.
    static void fillAssessment(Wizard &w, int k, const QString &name, const QStringList &points)
    {
        // Changing the tab makes the wizard check the one being left. If that one is not valid,
        // the tab does not change and a message box comes up, so assessments have to be filled in
        // order.
        w.SSTab_Assessments->setCurrentIndex(k);
        w.chk_useassessment[size_t(k)]->setChecked(true);
        w.txt_assessment[size_t(k)]->setText(name);
        for (int p = 0; p < points.size(); ++p)
            w.txt_answer[size_t(10 * k + p)]->setText(points[p]);
        // setText moves no focus, so the check made when a point box is left does not run. It is
        // called by hand to bring the finish button up to date.
        w.CheckButtonStatus();
    }

    // The options page with the first `count` assessments in use.
    std::unique_ptr<Wizard> openOptions(int count)
    {
        // The count has to be at least 1, because the options page is refused without an active
        // assessment. Assessments beyond the count are not unticked here; callers that reuse the
        // process clear their active flags first.
        auto w = open();
        w->SSTab1->setCurrentIndex(2);
        // Index 0 gives "Assessment A" and index 2 gives "Assessment C". Two points are the fewest
        // the wizard accepts.
        for (int k = 0; k < count; ++k)
            fillAssessment(*w, k, QStringLiteral("Assessment %1").arg(QChar(u'A' + k)), {QStringLiteral("low"), QStringLiteral("high")});
        w->SSTab1->setCurrentIndex(3);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
        // return the wizard.
        EXPECT_EQ(w->SSTab1->currentIndex(), 3);
        return w;
    }
};

TEST_F(WizardRun, ThreeItemsAndTwoAssessmentsMakeTheFirstFreeProcess)
{
    // IM-1.mtx is taken before the wizard opens, and the name answered at the finish is IM-2.
    ASSERT_TRUE(writeWholeFile(folder.filePath(QStringLiteral("IM-1.mtx")), QStringLiteral("old")).ok);
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1) << "no template: the list page first";
    EXPECT_EQ(w->cmd_finished->toolTip(), QStringLiteral("You need at least one valid assessment"));

    w->txt_listtitle->setText(QStringLiteral("Project risks"));
    // The blank line and the trailing newline make no items: the text splits into five pieces, and
    // three items come back, numbered 0 to 2 without a gap.
    w->txt_listitems->setPlainText(QStringLiteral("Staff turnover\n\nBudget\nSupplier failure\n"));
    w->cmd_next_Click();
    ASSERT_EQ(w->SSTab1->currentIndex(), 2);
    // The empty box lies between two filled ones. The last filled box sets the length, so three
    // points are stored and the gap stays in its place.
    fillAssessment(*w, 0, QStringLiteral("Likelihood"), {QStringLiteral("Rare"), QString(), QStringLiteral("Likely")});
    w->cmd_next_Click();
    ASSERT_EQ(w->SSTab_Assessments->currentIndex(), 1);
    fillAssessment(*w, 1, QStringLiteral("Impact"), {QStringLiteral("Low"), QStringLiteral("High")});
    EXPECT_EQ(w->cmd_finished->text(), QStringLiteral("&Save && Go"));
    // The first step shows the third assessment's tab, which is unticked, and the second leaves it
    // for the options page.
    w->cmd_next_Click();
    w->cmd_next_Click();
    ASSERT_EQ(w->SSTab1->currentIndex(), 3) << "an unticked tab ends the assessments";
    // Two steps lead from the first option tab to the third, where Next has nowhere left to go.
    w->cmd_next_Click();
    w->cmd_next_Click();
    EXPECT_FALSE(w->cmd_next->isEnabled()) << "the last option tab";

    prompt.answerInput(QStringLiteral("IM-2"), QStringLiteral("Please enter a filename for this process"));
    w->cmd_finished_Click();
    // The slide carries the wizard's default exercise title, not the list title typed above, and
    // the file name has gained its .mtx suffix.
    EXPECT_EQ(slides, QStringList{QStringLiteral("tallixmatrix exercise|IM-2.mtx")});
    EXPECT_EQ(commands, QStringList{QStringLiteral("EndWizard")});
    EXPECT_EQ(ends, 1);

    // Loaded into a fresh process, so the checks below see what the file holds and not what the
    // wizard still has in memory.
    RirareProcess back;
    back.resultsFolder = process.resultsFolder;
    ASSERT_EQ(loadProcessFile(back, folder.filePath(QStringLiteral("IM-2.mtx")), LoadHooks{}), LoadResult::Loaded);
    ASSERT_EQ(back.items.size(), 3);
    EXPECT_EQ(back.items[2].text, QStringLiteral("Supplier failure"));
    // An ASSERT, because the lines after it index the list. Members are positions in the item
    // list, so {0, 1, 2} puts the three items into the one category.
    ASSERT_FALSE(back.categories.isEmpty());
    EXPECT_EQ(back.categories[0].name, QStringLiteral("unallocated"));
    EXPECT_EQ(back.categories[0].members, QList<qint16>({0, 1, 2}));
    EXPECT_EQ(back.assessmentNames[1], QStringLiteral("Impact"));
    EXPECT_EQ(back.scaleTexts[0], QStringList({QStringLiteral("Rare"), QString(), QStringLiteral("Likely")}))
        << "the points typed, the empty second one kept, nothing behind the last";
    EXPECT_TRUE(back.assessments[0].active && back.assessments[1].active);
    EXPECT_EQ(back.listTitle, QStringLiteral("Project risks"));
}

TEST_F(WizardRun, NotReadyExplainsAndAFailedAssessmentKeepsItsTab)
{
    auto w = open();
    w->SSTab1->setCurrentIndex(2);
    // The tab on show is checked first, then the finish explains why it is not ready.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You have not set an assessment"));
    // One click raises three boxes: two from the check of the tab on show, which has no name set
    // and a single point, and the last from the finish itself.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You need more than one vote point*"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You need at least one valid assessment"));
    w->cmd_finished_Click();
    EXPECT_TRUE(slides.isEmpty());

    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You have not set an assessment"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You need more than one vote point*"));
    // Leaving the tab runs the same two checks. Their failure puts the tab back before the call
    // returns, so the index can be read at once.
    w->SSTab_Assessments->setCurrentIndex(1);
    EXPECT_EQ(w->SSTab_Assessments->currentIndex(), 0);
    EXPECT_EQ(process.scaleTexts[0].size(), 1) << "the one point, stored although the checks failed";
    EXPECT_EQ(ends, 0);
}

TEST_F(WizardRun, OptionsNeedAnActiveAssessment)
{
    auto w = open();
    w->SSTab1->setCurrentIndex(2);
    // With the first assessment unticked none is active, so the change to the options page is
    // answered with the message and the page goes back to 2.
    w->chk_useassessment[0]->setChecked(false);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You do not have any active assessments"));
    w->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
}

TEST_F(WizardRun, AFailedAssessmentKeepsThePageOnItsTab)
{
    auto w = open();
    w->SSTab1->setCurrentIndex(2);
    // The first assessment is made valid so that the second alone can hold the page.
    fillAssessment(*w, 0, QStringLiteral("Cost"), {QStringLiteral("a"), QStringLiteral("b")});
    w->cmd_next_Click();
    ASSERT_EQ(w->SSTab_Assessments->currentIndex(), 1);
    w->chk_useassessment[1]->setChecked(true);
    // Boxes 10 and 11 are the first two points of the second assessment. With them filled just the
    // name is missing, hence a single message.
    w->txt_answer[10]->setText(QStringLiteral("low"));
    w->txt_answer[11]->setText(QStringLiteral("high"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You have not set an assessment"));
    w->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    EXPECT_EQ(w->SSTab_Assessments->currentIndex(), 1);
    // Once the name is there, the same page change goes through. The name reaches the process and
    // the circle list, where entry 1 is the second assessment.
    w->txt_assessment[1]->setText(QStringLiteral("Time"));
    w->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w->SSTab1->currentIndex(), 3);
    EXPECT_EQ(process.assessmentNames[1], QStringLiteral("Time"));
    EXPECT_EQ(w->ComboListCircleOf[0]->itemText(1), QStringLiteral("Time"));
}

TEST_F(WizardRun, BalanceKeysStayUniqueAndNeedAPicture)
{
    auto w = open();
    w->SSTab1->setCurrentIndex(2);
    // click() emits clicked as a user's click does, which setChecked() would not.
    w->Opt_AssBalance->click();
    EXPECT_EQ(process.screens[0].voteKind, VoteKind::Balance);
    EXPECT_TRUE(w->Frame_PCAScale->isVisibleTo(w.get()));
    EXPECT_FALSE(w->frame_assessment[0]->isVisibleTo(w.get()));
    // The same key goes into two boxes one after the other. The later entry keeps it and the
    // earlier box is emptied.
    w->Txt_PCA[3]->setText(QStringLiteral("4"));
    w->Txt_PCA[4]->setText(QStringLiteral("4"));
    EXPECT_TRUE(w->Txt_PCA[3]->text().isEmpty());
    EXPECT_EQ(process.screens[0].balanceTable[4], 4);
    // 11 is not accepted as a key: the box is emptied instead of keeping the number.
    w->Txt_PCA[5]->setText(QStringLiteral("11"));
    EXPECT_TRUE(w->Txt_PCA[5]->text().isEmpty());
    // The second choice sets two rows, which leaves the box at index 6 without a use, so it is
    // disabled.
    w->opt_pca[1]->click();
    EXPECT_FALSE(w->Txt_PCA[6]->isEnabled());
    EXPECT_EQ(process.screens[0].balanceRows, 2);

    // With the text given, the picture is the one thing still missing. A tooltip on the finish
    // button means not ready, and it goes once a picture is chosen below.
    w->txt_assessment[0]->setText(QStringLiteral("Which is worse?"));
    w->CheckButtonStatus();
    EXPECT_FALSE(w->cmd_finished->toolTip().isEmpty()) << "no picture yet";

    // A picture in the presentation folder is kept by its name; a file that is no picture
    // shows nothing and fails nothing.
    const QString picture = folder.filePath(QStringLiteral("scales.png"));
    ASSERT_TRUE(writeWholeFile(picture, QStringLiteral("not a picture")).ok);
    // The recommendation comes before the file dialog on the first click. The second click,
    // further down, is given an answer for the file dialog alone.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("We recommend WMF*"));
    prompt.answerOpenFile(picture);
    w->cmd_pcaImage_Click();
    EXPECT_EQ(process.screens[0].imagePath, QStringLiteral("scales.png"));
    EXPECT_TRUE(w->cmd_finished->toolTip().isEmpty());
    prompt.answerOpenFile(std::nullopt);
    w->cmd_pcaImage_Click();
    EXPECT_TRUE(process.screens[0].imagePath.isEmpty()) << "cancel removes the picture";
}

TEST_F(WizardRun, FontEditorsWriteTheirTargets)
{
    auto w = open();
    w->SSTab1->setCurrentIndex(2);
    QFont chosen;
    chosen.setFamily(QStringLiteral("Verdana"));
    chosen.setPointSize(22);
    chosen.setBold(true);
    // One click on the label asks for the font and then for the colour, and both answers go into
    // the same font record.
    prompt.answerFont(chosen).answerColour(QColor(255, 0, 0));
    w->lbl_scaletext[0]->click();
    EXPECT_EQ(process.wizardScaleFonts[0].name, QStringLiteral("Verdana"));
    EXPECT_EQ(process.wizardScaleFonts[0].size, 22);
    EXPECT_TRUE(process.wizardScaleFonts[0].bold);
    // Colours are stored with red in the lowest byte, so pure red is 255. Blue sits in the third
    // byte, which is why the list's blue is 255 << 16 below.
    EXPECT_EQ(process.wizardScaleFonts[0].colour, 255);

    // Cancelled on a fresh assessment: the defaults the dialog opened with are stored.
    process.screens[1].titleFont = FontSpec{};
    // The first assessment has to be valid, or the change to the second tab would be refused.
    fillAssessment(*w, 0, QStringLiteral("Cost"), {QStringLiteral("a"), QStringLiteral("b")});
    w->SSTab_Assessments->setCurrentIndex(1);
    ASSERT_EQ(w->SSTab_Assessments->currentIndex(), 1);
    prompt.answerFont(std::nullopt);
    w->lbl_asstext[1]->click();
    EXPECT_EQ(process.screens[1].titleFont.name, QStringLiteral("Arial"));
    EXPECT_EQ(process.screens[1].titleFont.size, 18);

    w->SSTab1->setCurrentIndex(1);
    prompt.answerFont(chosen).answerColour(QColor(0, 0, 255));
    // The item font has two targets: the font goes to listGridFont, and the colour is checked in a
    // field of its own, listGridFixedColour.
    w->lbl_itemstext->click();
    EXPECT_EQ(process.listGridFont.name, QStringLiteral("Verdana"));
    EXPECT_EQ(process.listGridFixedColour, 255 << 16);
}

TEST_F(WizardRun, QuoteBecomesAnApostrophe)
{
    auto w = open();
    w->txt_listtitle->setFocus();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You are not allowed to use quote marks*"));
    // Real key events are needed here, since the quote is caught while typing. The box is answered
    // in the middle of the string, and the b after it still arrives.
    QTest::keyClicks(w->txt_listtitle, QStringLiteral("a\"b"));
    EXPECT_EQ(w->txt_listtitle->text(), QStringLiteral("a'b"));
}

TEST_F(WizardRun, AssessmentTemplateSavedOnOneTabLoadsIntoAnother)
{
    // Fonts the machine has, so that the load keeps them.
    const QString family = QFontDatabase::families().value(0);
    // The family is set in both places before the wizard opens, so that the template is saved with
    // a font this machine can find again.
    process.screens[0].titleFont.name = family;
    process.wizardScaleFonts[0].name = family;
    auto w = open();
    w->SSTab1->setCurrentIndex(2);
    fillAssessment(*w, 0, QStringLiteral("Urgency"),
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    // The path has no suffix. Saving adds .xyt, which the reads below have to include.
    const QString path = folder.filePath(QStringLiteral("scale"));
    prompt.answerSaveFile(path);
    w->Cmd_SaveAsstemplate_Click();
    // The file is read on its own first, so a fault in saving shows up apart from one in loading.
    const TemplateRead read = readAssessmentTemplate(path + QStringLiteral(".xyt"), TemplateVariant::Wizard, false);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.complete) << read.error.toStdString();
    EXPECT_EQ(read.value.points.size(), 4);

    w->chk_useassessment[0]->setChecked(true);
    w->SSTab_Assessments->setCurrentIndex(1);
    ASSERT_EQ(w->SSTab_Assessments->currentIndex(), 1);
    // The ten boxes of the second tab get old text, so a box the load fails to clear would show.
    // The four points land in boxes 10 to 13, and box 14 has to come out empty.
    for (int p = 0; p < 10; ++p)
        w->txt_answer[size_t(10 + p)]->setText(QStringLiteral("old"));
    prompt.answerOpenFile(path + QStringLiteral(".xyt"));
    w->cmd_loadasstemplate_Click();
    EXPECT_EQ(w->txt_assessment[1]->text(), QStringLiteral("Urgency"));
    EXPECT_EQ(w->txt_answer[13]->text(), QStringLiteral("d"));
    EXPECT_TRUE(w->txt_answer[14]->text().isEmpty());
    EXPECT_TRUE(w->chk_useassessment[1]->isChecked());
    // The scale font is held twice, in the screen and in the wizard's own list, and the load has
    // to set both.
    EXPECT_EQ(process.screens[1].scaleFont.name, family);
    EXPECT_EQ(process.wizardScaleFonts[1].name, family) << "the scale font the wizard edits follows the load";
    EXPECT_EQ(w->txt_answer[0]->text(), QStringLiteral("a")) << "the other tab is untouched";
}

TEST_F(WizardRun, ProcessTemplateFillsThePages)
{
    RirareProcess t = process;
    for (const char *text : {"Staff turnover", "Budget"}) {
        RiskItem item;
        item.text = QString::fromLatin1(text);
        // The size before the append is the new item's own position: 0 for the first item and 1
        // for the second.
        item.identifierIndex = qint16(t.items.size());
        t.items.append(item);
    }
    t.assessmentNames[0] = QStringLiteral("Severity");
    t.listTitle = QStringLiteral("Template list");
    const QString dir = install() + QStringLiteral("rirare.d/templates/processes");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(saveProcessFile(t, dir + QStringLiteral("/Staff.mtt"), ReferenceSize()).ok);
    ASSERT_TRUE(writeWholeFile(dir + QStringLiteral("/notes.MTT"), QString()).ok);

    auto w = open();
    // Two files lie in the folder and one is offered; the empty notes.MTT is not. Having a
    // template is also what makes the wizard start on page 0 instead of page 1.
    ASSERT_EQ(w->lst_templates->count(), 1);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    w->lst_templates->setCurrentRow(0);
    // The template's items come in on a Yes to this question, while the list is still empty.
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("Import item list?"));
    w->lst_templates_Click();
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    // The exercise name is the template's file name without its suffix.
    EXPECT_EQ(w->txt_powerpoint->text(), QStringLiteral("Staff"));
    EXPECT_EQ(w->txt_listitems->toPlainText(), QStringLiteral("Staff turnover\nBudget"));
    EXPECT_EQ(w->txt_assessment[0]->text(), QStringLiteral("Severity"));
    // The process stays untitled, so the template's own path is not taken as the place to save it.
    EXPECT_TRUE(process.isUntitled());
    // The folder is removed because a template left in it would make later wizards open on page 0.
    QDir(dir).removeRecursively();
}

TEST_F(WizardRun, EveryWayOutEndsAndTellsTheControllerWhileAPresentationIsOpen)
{
    auto w = open();
    // Closing the window counts as an end just as the finish does, and sends the same command.
    w->close();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(commands, QStringList{QStringLiteral("EndWizard")});

    presentation = false;
    // The commands are cleared so that the last check covers the second start alone. The ends are
    // not, so that start brings them to 2.
    commands.clear();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No active presentation"));
    // Without a presentation the start gives no wizard. It still ends the program, but sends the
    // controller nothing.
    EXPECT_FALSE(open());
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(commands.isEmpty());
}

TEST_F(WizardRun, StartAgainPutsTheDefaultsBack)
{
    auto w = open();
    w->txt_listitems->setPlainText(QStringLiteral("x"));
    w->SSTab1->setCurrentIndex(2);
    fillAssessment(*w, 0, QStringLiteral("Cost"), {QStringLiteral("a"), QStringLiteral("b")});
    // Started from the assessments page after changes on two pages, so the texts of both have to
    // go back, and the wizard returns to the list page.
    w->Cmd_Clear_Click();
    EXPECT_TRUE(w->txt_listitems->toPlainText().isEmpty());
    EXPECT_EQ(w->txt_assessment[0]->text(), QStringLiteral("1st assessment"));
    EXPECT_TRUE(w->txt_answer[1]->text().isEmpty());
    EXPECT_EQ(w->txt_powerpoint->text(), QStringLiteral("tallixmatrix exercise"));
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
}

TEST_F(WizardRun, CirclesOfInfluenceNeedThreeAssessments)
{
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        // The rounds share one process, so the assessments the round before switched on have to be
        // switched off, or the count would be wrong.
        for (AssessmentDef &a : process.assessments)
            a.active = false;
        auto w = openOptions(count);
        EXPECT_EQ(w->frame_coioptions->isVisibleTo(w.get()), count >= 3);
        EXPECT_EQ(w->lbl_noCoI->isVisibleTo(w.get()), count < 3);
        for (int s = 0; s < 2; ++s) {
            // Three assessments make the circles available but choose none, so the buttons for
            // settings and colours stay disabled in each round.
            EXPECT_EQ(w->ComboListCircleOf[size_t(s)]->currentText(), QStringLiteral("None"));
            EXPECT_FALSE(w->Cmd_CoISettings[size_t(s)]->isEnabled());
            EXPECT_FALSE(w->Cmd_CoIColour[size_t(s)]->isEnabled());
        }
    }
}

TEST_F(WizardRun, ACircleChoiceTakesItsPairAndOpensItsDialogs)
{
    auto w = openOptions(3);
    // The window is shown because the colour dialog's position is compared with the wizard's frame
    // below.
    w->show();
    // The first choice for the 2nd circle puts it on pair 2 and opens its settings at once.
    int settingsOpened = 0;
    // Set before the choice is made, since the dialog runs inside setCurrentIndex. The handler has
    // to close it, or that call would not return.
    onNextModal<circleOfInfluence>([&](circleOfInfluence *d) {
        ++settingsOpened;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Circle of influence settings"));
        d->Command1()->click();
    });
    // Circles and assessments count from 0 but pairs from 1: the circle at index 1 takes pair 2,
    // and entry 2 is the third assessment.
    w->ComboListCircleOf[1]->setCurrentIndex(2);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(process.cofIAssessment[1], 2);
    EXPECT_EQ(process.cofIPair[1], 2);
    EXPECT_TRUE(w->Cmd_CoISettings[1]->isEnabled());
    EXPECT_TRUE(w->Cmd_CoIColour[1]->isEnabled());

    // Another assessment keeps the pair, without a dialog.
    w->ComboListCircleOf[1]->setCurrentIndex(1);
    EXPECT_EQ(process.cofIAssessment[1], 1);
    EXPECT_EQ(process.cofIPair[1], 2);

    // Colour opens the bands of the assessment shown, on the wizard's bottom left corner.
    w->ComboListCircleOf[1]->setCurrentIndex(2);
    bool coloured = false;
    onNextModal<assessmentRagging>([&](assessmentRagging *d) {
        coloured = true;
        // The title is made from the assessment's number, index 2 plus one, and not from its name,
        // which is "Assessment C" here.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Assessment 3"));
        EXPECT_EQ(d->frameGeometry().left(), w->frameGeometry().left());
        EXPECT_EQ(d->frameGeometry().bottom(), w->frameGeometry().bottom());
        d->Command1()->click();
    });
    w->Cmd_CoIColour[1]->click();
    EXPECT_TRUE(coloured);

    // Settings opens the circle's dialog on the wizard; its OK stores what it shows.
    onNextModal<circleOfInfluence>([&](circleOfInfluence *d) {
        ++settingsOpened;
        d->txt_CofITitle()->setText(QStringLiteral("Control"));
        // Command3 is the button that stores the dialog's fields. The title typed just before is
        // found in the process afterwards.
        d->Command3()->click();
    });
    w->Cmd_CoISettings[1]->click();
    EXPECT_EQ(settingsOpened, 2);
    EXPECT_EQ(process.cofILegendTitle, QStringLiteral("Control"));

    // Entry 9 comes after the nine assessments, 0 to 8, and switches the circle off. The pair goes
    // to 9 with it, and both buttons are disabled.
    w->ComboListCircleOf[1]->setCurrentIndex(9);
    EXPECT_EQ(process.cofIAssessment[1], 9);
    EXPECT_EQ(process.cofIPair[1], 9);
    EXPECT_FALSE(w->Cmd_CoISettings[1]->isEnabled());
    EXPECT_FALSE(w->Cmd_CoIColour[1]->isEnabled());
}

TEST_F(WizardRun, AStoredCircleWithoutAPairOpensItsSettingsWhenThePageIsFilled)
{
    // The circle has an assessment, the first, but 9 for its pair, which means no pair. Filling
    // the page treats this like a first choice: the circle gets pair 1 and its settings open.
    process.cofIAssessment[0] = 0;
    process.cofIPair[0] = 9;
    int opened = 0;
    // This has to be in place before openOptions, because the dialog comes up while that function
    // fills the page.
    onNextModal<circleOfInfluence>([&](circleOfInfluence *d) {
        ++opened;
        d->Command1()->click();
    });
    auto w = openOptions(3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(process.cofIPair[0], 1);
    EXPECT_EQ(w->ComboListCircleOf[0]->currentIndex(), 0);
    EXPECT_TRUE(w->Cmd_CoISettings[0]->isEnabled());
}

TEST_F(WizardRun, ThePreviewOpensTheBackgroundSettingAndShowsItsChoice)
{
    // A static call: what it resets is shared by the choosers of the whole run, so the test starts
    // from a known state whatever ran before it.
    colourChooser::resetResolutionAdvice();
    auto w = openOptions(1);
    w->SSTab_Options->setCurrentIndex(2);
    EXPECT_TRUE(w->Picture1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Img_bgnd->isVisibleTo(w.get()));
    EXPECT_FALSE(w->pictimer->isActive()) << "one colour is drawn once";

    bool opened = false;
    onNextModal<colourChooser>([&](colourChooser *d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Background setting"));
        // The button with id 1 picks a gradient in place of the single colour, and Command3 takes
        // the choice over into the process.
        d->colourCount()->button(1)->click();
        d->Command3()->click();
    });
    w->Picture1->click();
    ASSERT_TRUE(opened);
    EXPECT_NE(process.backgroundGradient, 0);
    EXPECT_EQ(w->SSTab_Options->currentIndex(), 2);
    EXPECT_TRUE(w->pictimer->isActive()) << "a gradient is drawn again for a while";
    // The timer has to stop by itself. The ten seconds are a limit for the wait, not the time it
    // should take.
    EXPECT_TRUE(waitUntil([&] { return !w->pictimer->isActive(); }, 10000));

    // A picture that is gone is reported each time the tab is filled; the setting stays.
    process.backgroundPicturePath = folder.filePath(QStringLiteral("gone.png"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Image file not found"));
    // Setting the tab already on show would signal no change. Going to tab 1 and back is what
    // fills the display tab again.
    w->SSTab_Options->setCurrentIndex(1);
    w->SSTab_Options->setCurrentIndex(2);
    EXPECT_EQ(process.backgroundPicturePath, folder.filePath(QStringLiteral("gone.png")));

    // A picture that is there but cannot be read shows nothing and fails nothing.
    ASSERT_TRUE(writeWholeFile(folder.filePath(QStringLiteral("broken.png")), QStringLiteral("not a picture")).ok);
    process.backgroundPicturePath = folder.filePath(QStringLiteral("broken.png"));
    w->SSTab_Options->setCurrentIndex(1);
    w->SSTab_Options->setCurrentIndex(2);
    // An unreadable file still switches the preview from the colours to the picture button, which
    // then has no icon.
    EXPECT_TRUE(w->Img_bgnd->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Img_bgnd->icon().isNull());
}

TEST_F(WizardRun, OptionsOfferWhatTheUsedAssessmentsAllow)
{
    struct Case
    {
        int used;
        bool byAssessment;  // "Assessment" may be chosen
        bool matrix;  // the matrix graph choices
        bool circles;
    };
    // One assessment allows none of the three choices, two allow the first two, and three allow
    // the circles as well.
    const Case cases[] = {{1, false, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.used);
        for (AssessmentDef &a : process.assessments)
            a.active = false;
        // Both settings start at 1 in each round, so the forced change shows: with one assessment
        // they have to fall to 0, with two or three they have to stay.
        process.runByAssessment = 1;
        process.showScatter = 1;
        auto w = openOptions(c.used);
        EXPECT_EQ(w->runByOption->button(1)->isEnabled(), c.byAssessment);
        EXPECT_EQ(w->lbl_assessment->text().startsWith(QStringLiteral("Not available when only one assessment")),
            !c.byAssessment);
        // One assessment forces the run by item list, which also turns the scatter graph off.
        EXPECT_EQ(process.runByAssessment, c.byAssessment ? 1 : 0);
        EXPECT_EQ(process.showScatter, c.byAssessment ? 1 : 0);
        EXPECT_EQ(w->frame_coioptions->isVisibleTo(w.get()), c.circles);
        EXPECT_EQ(w->lbl_noCoI->isVisibleTo(w.get()), !c.circles);

        w->SSTab_Options->setCurrentIndex(1);
        // Two assessments are enough for the matrix choices. With one, the frame is disabled and a
        // label takes the place of the choices.
        EXPECT_EQ(w->frameRirare->isEnabled(), c.matrix);
        EXPECT_EQ(w->frameRirareAfter->isVisibleTo(w.get()), c.matrix);
        EXPECT_EQ(w->lbl_rirare->isVisibleTo(w.get()), !c.matrix);
        EXPECT_FALSE(w->frameAverageOrder->isVisibleTo(w.get())) << "the order is not edited here";
    }
}

TEST_F(WizardRun, RunByAssessmentSwapsTheAverageForTheScatterGraph)
{
    // Two assessments are the fewest that allow the run by assessment.
    auto w = openOptions(2);
    w->SSTab_Options->setCurrentIndex(1);
    // The run by item list is in force at first, so the scatter graph is closed with a label in
    // its place, while the averages can be chosen.
    EXPECT_FALSE(w->frameScatter->isEnabled());
    EXPECT_TRUE(w->lbl_Scatter->isVisibleTo(w.get()));
    EXPECT_FALSE(w->runByShowScatter->isVisibleTo(w.get()));
    // The average after the second assessment is switched on so that the change of run order has
    // something to clear: it goes from 1 back to 0.
    w->runByShowAverages[1]->click();
    EXPECT_EQ(process.showAveragesAfter[1], 1);

    w->SSTab_Options->setCurrentIndex(0);
    w->runByOption->button(1)->click();
    EXPECT_EQ(process.runByAssessment, 1);
    EXPECT_EQ(process.showAveragesAfter[1], 0);
    EXPECT_EQ(process.showAveragesAtEnd, 0);
    // The run order also reaches back to the assessments page: the balance scale is closed there
    // and the tooltip gives the reason.
    EXPECT_FALSE(w->Opt_AssBalance->isEnabled());
    EXPECT_EQ(w->Frame_AssType->toolTip(), QStringLiteral("Balance scale not available when running by Assessment"));

    // The graph tab is filled again on return, now with the two graphs' parts exchanged.
    w->SSTab_Options->setCurrentIndex(1);
    EXPECT_TRUE(w->frameScatter->isEnabled());
    EXPECT_TRUE(w->runByShowScatter->isVisibleTo(w.get()));
    EXPECT_FALSE(w->frameAverage->isEnabled());
    EXPECT_TRUE(w->lbl_average->isVisibleTo(w.get()));
    EXPECT_FALSE(w->frameAverageAfter->isVisibleTo(w.get()));
    w->runByShowScatter->click();
    w->runByShowScatterOption->button(1)->click();
    EXPECT_EQ(process.showScatter, 1);
    EXPECT_EQ(process.scatterDisplayOption, 1);

    // Going back to the item list has to undo the scatter graph chosen just before and offer the
    // balance scale again.
    w->SSTab_Options->setCurrentIndex(0);
    w->runByOption->button(0)->click();
    EXPECT_EQ(process.runByAssessment, 0);
    EXPECT_EQ(process.showScatter, 0);
    EXPECT_TRUE(w->Opt_AssBalance->isEnabled());
    EXPECT_TRUE(w->Frame_AssType->toolTip().isEmpty());
}

TEST_F(WizardRun, UnusedAndBalanceAssessmentsFixTheirGraphBoxes)
{
    // Assessments 1 and 3 used, the third a balance; assessment 2 not used.
    for (int k : {0, 2}) {
        // The used assessments are stored before the wizard opens, so they leave a gap at the
        // second one and the pages are filled from the process.
        process.assessments[size_t(k)].active = true;
        process.assessmentNames[size_t(k)] = QStringLiteral("Assessment %1").arg(k + 1);
    }
    process.assessments[1].active = false;
    process.screens[2].voteKind = VoteKind::Balance;
    // A balance passes its check only with a picture. The name is enough for that; no such file is
    // written here.
    process.screens[2].imagePath = QStringLiteral("scales.png");
    process.showAveragesAfter[0] = 1;  // as a template stored it
    const QString longName = QStringLiteral("Likelihood that the risk occurs within the next twelve months of the project");
    process.assessmentNames[0] = longName;
    auto w = open();
    // Goes from the list page straight to the options, so the assessments are judged from what is
    // stored and not from typing.
    w->SSTab1->setCurrentIndex(3);
    ASSERT_EQ(w->SSTab1->currentIndex(), 3);
    w->SSTab_Options->setCurrentIndex(1);

    EXPECT_TRUE(w->runByShowAverages[0]->isEnabled());
    EXPECT_TRUE(w->runByShowAverages[0]->isChecked()) << "the page shows what is stored";
    EXPECT_FALSE(w->runByShowAverages[1]->isEnabled());
    EXPECT_FALSE(w->runByShowAverages[2]->isEnabled());
    EXPECT_TRUE(w->runByShowAverages[2]->isChecked());
    EXPECT_EQ(process.showAveragesAfter[2], 1) << "a balance assessment's average graph is always shown";
    EXPECT_TRUE(w->runByShowRirare[1]->isEnabled()) << "the matrix after assessment 2 stays offered";
    EXPECT_TRUE(w->runByShowRirare[2]->isEnabled());
    // Indices 3 to 8 are the assessments not in use, and both of their boxes are disabled. Unlike
    // the gap at index 1, nothing used comes after them, so the matrix is not offered either.
    for (int k = 3; k < 9; ++k) {
        EXPECT_FALSE(w->runByShowAverages[size_t(k)]->isEnabled()) << k;
        EXPECT_FALSE(w->runByShowRirare[size_t(k)]->isEnabled()) << k;
    }
    // Index 9 lies beyond the nine assessments and is a matrix choice of its own, so the loop
    // leaves it out and it stays enabled.
    EXPECT_TRUE(w->runByShowRirare[9]->isEnabled());
    // A long assessment text is shortened on its box, whole in the circle list.
    const QString caption = w->runByShowAverages[0]->text();
    // Checked first, because an empty caption would pass both the length check and startsWith.
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_LT(caption.size(), longName.size());
    EXPECT_TRUE(longName.startsWith(caption));
    EXPECT_EQ(w->ComboListCircleOf[0]->itemText(0), longName);
    w->runByShowRirare[9]->click();
    EXPECT_EQ(process.showRirareAfter[9], 1);
}

TEST_F(WizardRun, DisplayChoicesAreStoredAsTheyAreMade)
{
    auto w = openOptions(1);
    w->SSTab_Options->setCurrentIndex(2);
    w->ComboListPopup->setCurrentIndex(1);
    w->OptionListPopup->button(1)->click();
    w->graphPercentOrNumber->button(2)->click();
    w->CheckAutoCapture[0]->click();
    w->CheckAutoCapture[4]->click();
    EXPECT_EQ(process.listPopupPosition, 1);
    EXPECT_EQ(process.listPopupMode, 1);
    EXPECT_EQ(process.percentOrNumber, 2);
    // The boxes are not in the order they are stored in: box 0 sets kind 0, but box 4 sets kind 2.
    EXPECT_EQ(process.captureChartKinds, (std::array<qint16, 5>{1, 0, 1, 0, 0}));

    // The tab shows the stored settings when it is filled again.
    process.percentOrNumber = 1;
    // The stored value was changed behind the wizard's back, so the tab is left and shown again to
    // make it read the process.
    w->SSTab_Options->setCurrentIndex(1);
    w->SSTab_Options->setCurrentIndex(2);
    EXPECT_EQ(w->graphPercentOrNumber->checkedId(), 1);
    EXPECT_EQ(w->OptionListPopup->checkedId(), 1);
}

TEST_F(WizardRun, TheCategoriesEditorSavesACategoryIntoTheNewProcess)
{
    auto w = open();
    w->txt_listitems->setPlainText(QStringLiteral("Staff\nBudget\nSupplier"));
    w->SSTab1->setCurrentIndex(2);
    fillAssessment(*w, 0, QStringLiteral("Cost"), {QStringLiteral("low"), QStringLiteral("high")});
    prompt.answerInput(QStringLiteral("IM-1"), QStringLiteral("Please enter a filename for this process"));
    w->cmd_finished_Click();
    // The file has to be there before the editor can work on it, so the test stops here if the
    // wizard did not finish.
    ASSERT_EQ(ends, 1);

    const QString path = folder.filePath(QStringLiteral("IM-1.mtx"));
    RirareProcess made;
    made.resultsFolder = process.resultsFolder;
    ASSERT_EQ(loadProcessFile(made, path, LoadHooks{}), LoadResult::Loaded);
    // The editor gets the path of the finished file, which is the one loaded again after its save.
    made.processPath = path;
    xyVoteCategories editor(made, ReferenceSize());
    ASSERT_EQ(editor.List1->count(), 3) << "every new item is unallocated";
    // The name is queued first, because Command1_Click asks for it while it adds the category.
    prompt.answerInput(QStringLiteral("People"), QStringLiteral("Please enter a new category name"));
    editor.Command1_Click();
    // Row 0 is "unallocated" and row 1 the new category. That row is the target, and the first
    // item in List1 is what Command4_Click moves there.
    editor.List2->setCurrentRow(1);
    editor.List1->item(0)->setSelected(true);
    editor.Command4_Click();
    // This saves the change to the file; the moves before it work on the editor's side, and
    // saved() tells whether the write was made.
    editor.Command5_Click();
    ASSERT_TRUE(editor.saved());

    RirareProcess back;
    back.resultsFolder = process.resultsFolder;
    ASSERT_EQ(loadProcessFile(back, path, LoadHooks{}), LoadResult::Loaded);
    ASSERT_EQ(back.categories.size(), 2);
    EXPECT_EQ(back.categories[1].name, QStringLiteral("People"));
    EXPECT_EQ(back.categories[1].members, QList<qint16>({0}));
    // The item was moved and not copied: position 0 has left "unallocated", which keeps 1 and 2.
    // The item list itself still has its three entries.
    EXPECT_EQ(back.categories[0].members, QList<qint16>({1, 2}));
    EXPECT_EQ(back.items.size(), 3);
}

}  // namespace wizard_test
