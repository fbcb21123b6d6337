// The set-up dialog's and the wizard's own rules, on their widgets alone.
#include "common/Files.h"
#include "common/forms/common_save.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizForm.h"
#include "quiz/forms/QuizSetupSteps.h"
#include "quiz/forms/QuizWizard.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

using tallix::testing::pictureFolder;
using tallix::testing::shareNear;

// Grabs the widget itself rather than the screen, so other windows over it stay out of the
// picture. The name comes without its extension.
void save(QWidget *w, const QString &name)
{
    w->grab().save(pictureFolder(QStringLiteral("quiz-setup")) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The button with the reasons its tip gives under it, as the presenter sees them on hovering.
void savePictureWithTip(QPushButton *button, const QString &name)
{
    QWidget frame;
    auto *layout = new QVBoxLayout(&frame);
    auto *face = new QLabel(&frame);
    face->setPixmap(button->grab());
    // An empty tip means the button is ready, so words stand in for it and the picture does not
    // show a blank box.
    auto *tip = new QLabel(button->toolTip().isEmpty() ? QStringLiteral("(no reasons: ready)") : button->toolTip(), &frame);
    tip->setFrameShape(QFrame::Box);
    tip->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; padding: 3px;"));
    layout->addWidget(face);
    layout->addWidget(tip);
    // The frame is never shown, so it takes its size from its layout here, before the grab.
    frame.adjustSize();
    save(&frame, name);
}

// One row of the table below: the texts typed, the box that is left, and what both boxes and the
// settings hold afterwards.
struct RangeCase
{
    const char *from;
    const char *to;
    bool leaveTo;  // else "from" loses the focus
    bool warned;
    const char *fromAfter;
    const char *toAfter;
    // Both ends count: 52 to 150 is 150 - 52 + 1 = 99 places.
    int places;
};

// The box being left is the one corrected, against the other. With 1 to 150, leaving "to" gives 1
// + 98 = 99; with 20 to 150, leaving "from" gives 150 - 98 = 52. A reversed range becomes six
// places: 10 to 3 gives 10 + 5 = 15, and 30 to 20 gives 20 - 5 = 15. Where 3 - 5 would fall below
// 1, "from" stops at 1 and three places remain.
TEST(QuizFormRange, LeavingABoxKeepsTheRangeWithinNinetyNinePlaces)
{
    for (const RangeCase &c : {RangeCase{"1", "150", true, true, "1", "99", 99},
             RangeCase{"20", "150", false, true, "52", "150", 99}, RangeCase{"10", "3", true, false, "10", "15", 6},
             RangeCase{"10", "3", false, false, "1", "3", 3}, RangeCase{"30", "20", false, false, "15", "20", 6}}) {
        tallix::testing::ScopedPrompt prompt;
        // Only a range of more than 99 places brings a message; a reversed one is put right
        // silently.
        if (c.warned)
            prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Maximium of 99 keypads may be displayed"));
        Quiz quiz;
        QuizForm form(quiz);
        form.txt_KeypadsStartFrom()->setText(QString::fromLatin1(c.from));
        form.Text1()->setText(QString::fromLatin1(c.to));
        // The form is never shown and gets no focus events, so the handler is called directly.
        if (c.leaveTo)
            form.Text1_LostFocus();
        else
            form.txt_KeypadsStartFrom_LostFocus();
        EXPECT_EQ(form.txt_KeypadsStartFrom()->text(), QString::fromLatin1(c.fromAfter)) << c.from << "-" << c.to;
        EXPECT_EQ(form.Text1()->text(), QString::fromLatin1(c.toAfter)) << c.from << "-" << c.to;
        EXPECT_EQ(quiz.state().Settings.KeypadsShown, c.places);
        // The layout list follows the range at once, without OK, and holds one entry per place.
        EXPECT_EQ(quiz.state().Settings.RowTextLayout.size(), c.places);
    }
}

TEST(QuizFormRange, BoxesTakeNumbersOnlyAndMaximumScorersLockTheOthers)
{
    tallix::testing::ScopedPrompt prompt;
    Quiz quiz;
    QuizForm form(quiz);
    // Setting the text is enough to trigger the filter: "-7" keeps its digit, and "abc" leaves the
    // box empty.
    form.Text1()->setText(QStringLiteral("-7"));
    EXPECT_EQ(form.Text1()->text(), QStringLiteral("7"));
    form.txt_KeypadsStartFrom()->setText(QStringLiteral("abc"));
    EXPECT_EQ(form.txt_KeypadsStartFrom()->text(), QString());

    // The start of 2 matters: ticking the box sets the end to 1, and 1 - 2 + 1 = 0 places is what
    // OK refuses below.
    form.txt_KeypadsStartFrom()->setText(QStringLiteral("2"));
    form.chk_ShowNumberOfMaxScorers()->setChecked(true);
    EXPECT_EQ(form.Text1()->text(), QStringLiteral("1"));
    for (QCheckBox *b : {form.showScoresCheckBox(), form.chkUseWeightings(), form.chk_ShowOnlyMaxScorers()}) {
        EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_FALSE(form.Text1()->isEnabled());
    EXPECT_TRUE(form.txt_KeypadsStartFrom()->isEnabled());
    EXPECT_EQ(quiz.state().Settings.ShowScores, 0);
    // OK finds no place to show and saves nothing.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Must display at least 1 keypad"));
    form.Command2_Click(1);
    EXPECT_EQ(quiz.state().Settings.KeypadsShown, 0);
    form.chk_ShowNumberOfMaxScorers()->setChecked(false);
    EXPECT_TRUE(form.Text1()->isEnabled());
    // Unticking unlocks the end box but does not tick the scores box again.
    EXPECT_FALSE(form.showScoresCheckBox()->isChecked());
}

TEST(QuizFormLists, ASelectionMovesOverReversedAndPicturesOfBothTabs)
{
    Quiz quiz;
    QuizForm form(quiz);
    form.List1()->addItems({QStringLiteral("a.tlx"), QStringLiteral("b.tlx"), QStringLiteral("c.tlx")});
    for (int i = 0; i < 3; ++i)
        form.List1()->item(i)->setSelected(true);
    // The selected votes arrive last first: a, b, c becomes c, b, a. Row 1 below is therefore
    // b.tlx, which the double click sends back.
    form.Command1_Click(0);
    ASSERT_EQ(form.List2()->count(), 3);
    EXPECT_EQ(form.List2()->item(0)->text(), QStringLiteral("c.tlx"));
    EXPECT_EQ(form.List2()->item(2)->text(), QStringLiteral("a.tlx"));
    form.List2()->setCurrentRow(1);
    form.List2_DblClick();
    EXPECT_EQ(form.List1()->item(0)->text(), QStringLiteral("b.tlx"));
    form.show();
    save(&form, QStringLiteral("quizform-tab0-quiz-setup"));
    form.SSTab1()->setCurrentIndex(1);
    save(&form, QStringLiteral("quizform-tab1-live-display"));
    // isHidden() asks for the label's own flag, so the result does not depend on which tab is in
    // front.
    EXPECT_TRUE(form.doOnFinishWarning()->isHidden());
    form.onFinish(0)->setChecked(true);
    EXPECT_EQ(quiz.state().Settings.OnFinish, 0);
}

TEST(QuizFormSave, TheQuizsOwnNameNeverAsksAnotherExistingNameAsksAndNoAsksForANameAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(writeWholeFile(folder.path() + QStringLiteral("/old.quz"), QStringLiteral("old\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(folder.path() + QStringLiteral("/other.quz"), QStringLiteral("other\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(folder.path() + QStringLiteral("/quizslds.txt"), QStringLiteral("\"gone.tlx\"\r\n")).ok);
    tallix::testing::ScopedPrompt prompt;
    Quiz quiz;
    int exits = 0;
    // Counts the exits instead of ending the test process.
    quiz.exitProgram = [&exits](int) { ++exits; };
    quiz.state().PresentationFolder = folder.path();
    quiz.state().QuizFile = QStringLiteral("old.quz");
    QuizForm form(quiz);
    ASSERT_TRUE(form.Form_Load());
    ResetQuizLayoutArrays(quiz.state().Settings);
    QStringList proposed;
    // The first name differs from other.quz only in case and must still raise the question. The
    // second is the quiz's own name without its extension, so it is saved as old.quz without one.
    QStringList answers{QStringLiteral("OTHER.QUZ"), QStringLiteral("old")};
    // Stands in for the save-as window: each call notes the proposed name, types the next answer
    // and presses OK, so two calls use up both answers.
    forms::setSaveFormRunner([&](forms::common_save &save) {
        proposed << save.txt_filename()->text();
        save.txt_filename()->setText(answers.takeFirst());
        save.OKButton_Click();
    });
    // No leaves other.quz as it is and leads to the second call of the runner.
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("Replace the existing file *other.quz"));
    // No presentation program answers the macro here: its failure is told, the file stays saved.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Module: SaveQuizSetup*"));
    form.Command2_Click(1);
    // The runner holds references to locals of this test, so it is removed before they go out of
    // scope.
    forms::setSaveFormRunner(nullptr);
    // The second proposal is again the quiz's own name, not the one just refused.
    EXPECT_EQ(proposed, QStringList({QStringLiteral("old.quz"), QStringLiteral("old.quz")}));
    EXPECT_EQ(readWholeFile(folder.path() + QStringLiteral("/other.quz")).text, QStringLiteral("other\r\n"));
    // The leading 0 is the number of chosen votes; none was moved over here.
    EXPECT_TRUE(readWholeFile(folder.path() + QStringLiteral("/old.quz")).text.startsWith(QStringLiteral("0\r\n5,")));
    EXPECT_FALSE(fileExists(folder.path() + QStringLiteral("/old.quz.quz")));
    EXPECT_EQ(exits, 1);
}

TEST(QuizWizardSteps, ReadinessTellsItsReasonsAndTurnsGreen)
{
    tallix::testing::ScopedPrompt prompt;
    Quiz quiz;
    QuizWizard wizard(quiz, ppt::Application());
    wizard.lst_AvailVotes()->addItems({QStringLiteral("q2.tlx"), QStringLiteral("q1.tlx")});
    // Brings the button's text and tip in line with the lists, which were filled directly here.
    wizard.CheckFinished();
    wizard.show();
    QPushButton *go = wizard.cmd_main(0);
    EXPECT_EQ(go->text(), QStringLiteral("Not Ready - click for more information"));
    save(&wizard, QStringLiteral("wizard-page-add-questions"));
    save(go, QStringLiteral("wizard-readiness-red"));
    savePictureWithTip(go, QStringLiteral("wizard-readiness-red-reasons"));
    EXPECT_GT(shareNear(go->grab().toImage(), QColor(255, 0, 0)), 0.3);
    // Each missing step has its own line in the message; once a step is done, its reason leaves
    // the tip as well.
    prompt.answerMsgBox(MsgResult::Ok,
        QStringLiteral("You need to set the display layout\r\nYou need to add some votes to the quiz"));
    wizard.cmd_main_Click(0);

    wizard.cmd_addall_Click();
    EXPECT_EQ(wizard.lst_VotesIn()->item(0)->text(), QStringLiteral("q1.tlx"));
    EXPECT_EQ(go->toolTip(), QStringLiteral("You need to set the display layout"));
    // Set by hand in place of a run of the layout editor; the click that follows refreshes the
    // tip.
    wizard.DisplaySet = true;
    wizard.cmd_removeall_Click();
    EXPECT_EQ(go->toolTip(), QStringLiteral("You need to add some votes to the quiz"));
    wizard.lst_AvailVotes()->setCurrentRow(0);
    wizard.cmd_Add_Click();
    EXPECT_TRUE(go->toolTip().isEmpty());
    // The doubled ampersand shows as one, while the single one marks S as the shortcut key.
    EXPECT_EQ(go->text(), QStringLiteral("&Save && Go"));
    save(go, QStringLiteral("wizard-readiness-green"));
    savePictureWithTip(go, QStringLiteral("wizard-readiness-green-reasons"));
    EXPECT_GT(shareNear(go->grab().toImage(), QColor(0, 255, 0)), 0.3);

    // Changing the number of keypads asks for the layout again.
    wizard.txt_numkeypads()->setText(QStringLiteral("-3"));
    EXPECT_EQ(wizard.txt_numkeypads()->text(), QStringLiteral("3"));
    wizard.txt_numkeypads()->setText(QStringLiteral("7"));
    // The new number counts when the box is left, and the layout set before is then no longer
    // accepted.
    wizard.txt_numkeypads_LostFocus();
    EXPECT_EQ(go->toolTip(), QStringLiteral("You need to set the display layout"));
}

// Button 2 goes forward, 3 back and 4 starts again. The pages nest: the second master page holds
// two display pages, so the walk is master 0, display 0, display 1, and the same way back.
TEST(QuizWizardSteps, NextAndPreviousWalkThePagesAndStartAgainEmptiesTheQuiz)
{
    Quiz quiz;
    QuizWizard wizard(quiz, ppt::Application());
    wizard.lst_AvailVotes()->addItems({QStringLiteral("q1.tlx")});
    wizard.CheckFinished();
    wizard.show();
    wizard.cmd_main_Click(2);
    EXPECT_EQ(wizard.SSTab_Master()->currentIndex(), 1);
    EXPECT_EQ(wizard.SSTab_display()->currentIndex(), 0);
    save(&wizard, QStringLiteral("wizard-page-display-options"));
    wizard.cmd_main_Click(2);
    EXPECT_EQ(wizard.SSTab_display()->currentIndex(), 1);
    // Next is off on the last page, as Previous is on the first, so the walk cannot run past
    // either end.
    EXPECT_FALSE(wizard.cmd_main(2)->isEnabled());
    save(&wizard, QStringLiteral("wizard-page-slide-options"));
    wizard.cmd_main_Click(3);
    EXPECT_EQ(wizard.SSTab_display()->currentIndex(), 0);
    wizard.cmd_main_Click(3);
    EXPECT_EQ(wizard.SSTab_Master()->currentIndex(), 0);
    EXPECT_FALSE(wizard.cmd_main(3)->isEnabled());

    // Puts a vote in, so that starting again has something to take out.
    wizard.cmd_addall_Click();
    wizard.cmd_main_Click(4);
    EXPECT_EQ(wizard.lst_VotesIn()->count(), 0);
    EXPECT_FALSE(wizard.showScoresCheckBox()->isChecked());
    EXPECT_FALSE(wizard.chkUseWeightings()->isEnabled());
    EXPECT_EQ(quiz.state().Settings.ShowScores, 0);
    EXPECT_EQ(wizard.cmd_main(0)->text(), QStringLiteral("Not Ready - click for more information"));
}

TEST(QuizSetupNotice, ThePictureOfTheNoticeWhileTheShowComesUp)
{
    std::unique_ptr<QWidget> notice(MakeShowNotice());
    notice->show();
    const QImage picture = notice->grab().toImage();
    picture.save(pictureFolder(QStringLiteral("quiz-setup")) + QStringLiteral("/progress-notice.png"));
    EXPECT_GT(picture.width(), picture.height());
    // More than half of the pixels must be near the pale yellow, so a notice that lost its
    // background fails even though a picture was made.
    EXPECT_GT(shareNear(picture, QColor(0xFF, 0xFF, 0xE1), 30), 0.5);
}

}  // namespace
}  // namespace tallix::quiz
