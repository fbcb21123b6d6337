/*
 * Drives a real Preferences window through its widgets and checks what the tabs show, enable and
 * write into the process. A test first changes the process, then calls open(), which builds the
 * window on it, and then clicks or changes tabs and compares widgets with stored values. Dialogs
 * that would block are answered in advance by a ScopedPrompt script, and the background timer's
 * handler is called directly, so no test waits for a tick. Tests that ask isVisible() call show()
 * first, because Qt reports a child of a hidden window as not visible.
 */
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/WindowFixture.h"

#include "platform/sound/MediaPlayer.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace tallix::rirare {
namespace {

// The helpers go through window, which is null until open() has run, so a test must open the
// window before it ticks or changes tabs.
class TabRules : public testing::PreferencesWindowFixture
{
protected:
    // Ticks exactly the assessments given (1-based) in the voting order list.
    void tickOnly(std::initializer_list<int> assessments)
    {
        QListWidget *list = window->tabs().listVotingOrder;
        // Read once into a local before any tick changes, so the row numbers used in the loop stay
        // those of the list as it stood at the start.
        const PendingPreferences pending = window->pendingPreferences();
        for (int r = 0; r < list->count(); ++r) {
            // List rows follow the voting order, so the assessment is looked up through the
            // pending row. Stored numbers start at 0 and the callers' at 1: a row holding
            // assessment 3 is matched against 4.
            const int a = pending.rows[size_t(r)].assessment + 1;
            const bool on = std::find(assessments.begin(), assessments.end(), a) != assessments.end();
            list->item(r)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }

    void enterTab(int tab)
    {
        // QTabWidget reports a change only when the index really changes. Going through tab 0
        // first makes the entry count even if the wanted tab is already in front, as when a test
        // enters tab 1 twice.
        window->tabs().SSTab1->setCurrentIndex(0);
        window->tabs().SSTab1->setCurrentIndex(tab);
    }
};

TEST_F(TabRules, AverageGraphBoxesFollowTheRunByChoiceAndTheTickedAssessments)
{
    // Set before open(), so the window is built with it already on.
    process.multiplotSettings.enabled = true;
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    tickOnly({1, 4});
    selectButton(t.runByOption, 0);
    enterTab(1);
    // Ticks 1 and 4 give the boxes at index 0 and 3. The box at index 9 is expected to be enabled
    // as well, though no tenth assessment is ticked.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t.runByShowAverages[size_t(i)]->isEnabled(), i == 0 || i == 3 || i == 9) << i;

    // Every enabled box is checked first, so the later expectation proves that the boxes are
    // cleared as well as disabled.
    for (QCheckBox *box : t.runByShowAverages)
        box->setChecked(box->isEnabled());
    t.runByOption->button(1)->click();
    enterTab(1);
    for (QCheckBox *box : t.runByShowAverages) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
}

TEST_F(TabRules, APairingTheTickedAssessmentsNoLongerAllowFallsToTheHighestBelow)
{
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    tickOnly({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // click() acts like the user and lets the handlers run; the next line shows that the choice is
    // stored without any closing step.
    t.optionAveragePairing->button(3)->click();
    EXPECT_EQ(process.averagePairs, 3);
    // With five assessments left, pairing 3 is no longer allowed and neither is 2, so the choice
    // drops to 1. The result is read after tab 3 is entered, and the lowered value must be in the
    // process too, not just on the button.
    tickOnly({1, 2, 3, 4, 5});
    enterTab(3);
    EXPECT_TRUE(t.optionAveragePairing->button(1)->isChecked());
    EXPECT_EQ(process.averagePairs, 1);

    // One option chosen clears the others and is stored at once.
    t.optionAveragePairing->button(0)->click();
    // Counting the checked buttons catches a second one left on, which looking at button 0 alone
    // would miss.
    int selected = 0;
    for (QAbstractButton *b : t.optionAveragePairing->buttons())
        selected += b->isChecked() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(process.averagePairs, 0);
}

TEST_F(TabRules, TheCumulativeScatterNeedsMoreThanThreeAssessments)
{
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    tickOnly({1, 2, 3, 4});
    enterTab(2);
    // An assertion that stops the test here, since checking a disabled option would make the
    // fallback below meaningless. Four ticks enable the option and three do not, so the pair of
    // calls covers both sides of the limit.
    ASSERT_TRUE(t.runByShowScatterOption->button(1)->isEnabled());
    t.runByShowScatterOption->button(1)->setChecked(true);
    tickOnly({1, 2, 3});
    enterTab(2);
    EXPECT_FALSE(t.runByShowScatterOption->button(1)->isEnabled());
    EXPECT_TRUE(t.runByShowScatterOption->button(0)->isChecked());
}

TEST_F(TabRules, AMissingBackgroundPictureFallsBackToTheColoursAndIsForgotten)
{
    // The path lies in the test's own temporary folder and no such picture is ever written there,
    // so loading it must fail.
    process.backgroundPicturePath = dir.path() + QStringLiteral("/gone.png");
    process.backgroundGradient = 1;
    runningOrderFrm &w = open();
    w.resize(1000, 700);
    w.show();
    enterTab(8);
    EXPECT_TRUE(w.Timer1()->isActive());
    // One call stands for one tick. It finds no picture, clears the stored path and shows Picture1
    // instead of Img_bgnd.
    w.Timer1_Timer();
    EXPECT_TRUE(process.backgroundPicturePath.isEmpty());
    EXPECT_TRUE(w.tabs().Picture1->isVisible());
    EXPECT_FALSE(w.tabs().Img_bgnd->isVisible());
    // Two colours keep repainting; one colour paints once.
    EXPECT_TRUE(w.Timer1()->isActive());
    // Lets waiting paint and layout events run before the window is grabbed into the picture
    // folder.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-prefs")) + QStringLiteral("/general-background.png")));
    // The gradient is read from the process at the tick, so changing it while the window is open
    // is enough to end the repainting.
    process.backgroundGradient = 0;
    w.Timer1_Timer();
    EXPECT_FALSE(w.Timer1()->isActive());

    // Another tab stops the timer at its next tick.
    enterTab(8);
    // Changing the tab does not have to stop the timer by itself; the expectation is made only
    // after the following tick.
    w.tabs().SSTab1->setCurrentIndex(3);
    w.Timer1_Timer();
    EXPECT_FALSE(w.Timer1()->isActive());
}

TEST_F(TabRules, AnExistingPictureIsShownInsteadOfTheColours)
{
    const QString picture = dir.path() + QStringLiteral("/bg.png");
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // Without a written picture the test would follow the fallback path instead, so a failed save
    // ends it here.
    ASSERT_TRUE(image.save(picture));
    process.backgroundPicturePath = picture;
    runningOrderFrm &w = open();
    w.show();
    enterTab(8);
    w.Timer1_Timer();
    // A path that loads is kept, and since a picture needs no repainting the timer is off after a
    // single tick.
    EXPECT_EQ(process.backgroundPicturePath, picture);
    EXPECT_TRUE(w.tabs().Img_bgnd->isVisible());
    EXPECT_FALSE(w.tabs().Picture1->isVisible());
    EXPECT_FALSE(w.Timer1()->isActive());
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// Starts with the sound switched on and a stored sound that exists on disk.
class EndOfVoteSound : public testing::PreferencesWindowFixture
{
protected:
    void SetUp() override
    {
        // Must come first: it assigns the whole sample process and would overwrite the sound
        // settings made below.
        PreferencesWindowFixture::SetUp();
        // The capital extension is deliberate input: the player is expected to receive this name,
        // so the check on the name has to accept it. The file stays empty, as only its name and
        // presence are used.
        chime = dir.path() + QStringLiteral("/chime.WAV");
        QFile f(chime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        process.endSoundOn = 1;
        process.endSoundFile = chime;
    }

    QString chime;
};

TEST_F(EndOfVoteSound, TheSwitchGivesThePlayerTheStoredSoundOrNothing)
{
    runningOrderFrm &w = open();
    w.show();
    const PreferenceTabs &t = w.tabs();
    EXPECT_EQ(w.player().fileName(), chime);
    EXPECT_FALSE(t.WMP->isHidden());
    // The first click turns the sound off, which disables the name and the browse button, hides
    // the player and empties it.
    t.chk_EndOfVoteSound->click();
    EXPECT_EQ(process.endSoundOn, 0);
    EXPECT_FALSE(t.txt_EndOfVoteSound->isEnabled());
    EXPECT_FALSE(t.cmd_EndOfVoteSoundBrowse->isEnabled());
    EXPECT_TRUE(t.WMP->isHidden());
    EXPECT_TRUE(w.player().fileName().isEmpty());

    // A stored name that is no sound file never reaches the player.
    process.endSoundFile = dir.path();
    t.chk_EndOfVoteSound->click();
    EXPECT_TRUE(w.player().fileName().isEmpty());
}

TEST_F(EndOfVoteSound, BrowseTakesOnlyASoundFileAndCancelKeepsTheStoredOne)
{
    const QString other = dir.path() + QStringLiteral("/bell.mp3");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ScopedPrompt script;
    // The answers are used in order by the three calls below: the first is cancelled, the second
    // picks a matrix and gets the message box, the third picks the sound.
    script.answerOpenFile(std::nullopt, QStringLiteral("Select Sound File"))
        .answerOpenFile(dir.path() + QStringLiteral("/risks.mtx"), QStringLiteral("Select Sound File"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Please choose a sound file*"))
        .answerOpenFile(other, QStringLiteral("Select Sound File"));
    runningOrderFrm &w = open();
    w.browseSound();
    EXPECT_EQ(process.endSoundFile, chime);
    w.browseSound();
    EXPECT_EQ(process.endSoundFile, chime);
    w.browseSound();
    EXPECT_EQ(process.endSoundFile, other);
    // The box shows the bare name while the process and the player hold the full path.
    EXPECT_EQ(w.tabs().txt_EndOfVoteSound->text(), QStringLiteral("bell.mp3"));
    EXPECT_EQ(w.player().fileName(), other);
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

using DisplayControls = testing::PreferencesWindowFixture;

TEST_F(DisplayControls, FontsAndSifterColoursAreStoredAtOnceAndKeptByCancel)
{
    // Underline is on at the start so the test can tell whether choosing a font loses it.
    process.graphLabelFont = {QStringLiteral("Sans"), 10, false, false, false, true, 0};
    QFont chosen(QStringLiteral("Serif"));
    chosen.setPointSizeF(14);
    chosen.setBold(true);
    ScopedPrompt script;
    // Font and colour each get one cancel and one choice. The font is cancelled first, the colour
    // second, so the cancel there must keep the red just stored.
    script.answerFont(std::nullopt).answerFont(chosen).answerColour(QColor(255, 0, 0)).answerColour(std::nullopt);
    runningOrderFrm &w = open();
    w.tabs().runByGraphLabel->click();
    EXPECT_EQ(process.graphLabelFont.name, QStringLiteral("Sans"));
    w.tabs().runByGraphLabel->click();
    EXPECT_EQ(process.graphLabelFont.name, chosen.family());
    EXPECT_DOUBLE_EQ(process.graphLabelFont.size, 14);
    EXPECT_TRUE(process.graphLabelFont.bold);
    EXPECT_TRUE(process.graphLabelFont.underline);  // the dialog offers no effects: kept
    EXPECT_TRUE(w.tabs().runByGraphLabel->font().bold());
    // Directs the colour menu at entry 1 of the sifter fonts.
    w.setFormatTarget(1);
    w.menuColour_Click();
    // Stored colours carry red in the lowest byte, so pure red is 255 + 256 * 0 + 65536 * 0 = 255.
    EXPECT_EQ(process.sifterFonts[1].colour, 255);
    w.menuColour_Click();
    EXPECT_EQ(process.sifterFonts[1].colour, 255);
    // The new font is already in the process by now, and this button does not bring the old one
    // back.
    w.Command1()->click();
    EXPECT_EQ(process.graphLabelFont.name, chosen.family());
}

TEST_F(DisplayControls, ScaleLettersAndPointSize)
{
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    // A negative number is replaced by 0 as soon as the text is set, while letters pass through
    // unchanged.
    t.TextScatterScaleAbbreviate->setText(QStringLiteral("-5"));
    EXPECT_EQ(t.TextScatterScaleAbbreviate->text(), QStringLiteral("0"));
    t.TextScatterScaleAbbreviate->setText(QStringLiteral("ab"));
    EXPECT_EQ(t.TextScatterScaleAbbreviate->text(), QStringLiteral("ab"));
    t.blobSizeOption->button(1)->click();
    EXPECT_EQ(t.ComboBlob->font().pointSize(), 20);
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

using SifterPictures = testing::PreferencesWindowFixture;

TEST_F(SifterPictures, EachSetFillsBothPreviewsAndNoneEmptiesThem)
{
    process.sifterGraphic = 2;
    runningOrderFrm &w = open();
    w.resize(1000, 700);
    w.show();
    const PreferenceTabs &t = w.tabs();
    t.SSTab1->setCurrentIndex(5);
    // An emptied preview has a null pixmap, which is how a set without pictures is told apart.
    const auto filled = [&](int option) { return !t.imagesifter[size_t(option)]->pixmap().isNull(); };
    EXPECT_TRUE(filled(0) && filled(1));
    const QString folder = tallix::testing::pictureFolder(QStringLiteral("rirare-prefs"));
    std::array<QImage, 4> firsts;
    for (int set = 0; set < 4; ++set) {
        t.ComboSifter->setCurrentIndex(set);
        EXPECT_EQ(process.sifterGraphic, set);
        // Stops on an empty preview, because two null images compare equal and would spoil the
        // comparisons that follow.
        ASSERT_TRUE(filled(0) && filled(1));
        firsts[size_t(set)] = t.imagesifter[0]->pixmap().toImage();
        // The two options of a set differ, and so do the sets.
        EXPECT_NE(firsts[size_t(set)], t.imagesifter[1]->pixmap().toImage());
        // Compares with the earlier sets only, which still covers all six pairs of the four sets
        // once the loop ends.
        for (int other = 0; other < set; ++other)
            EXPECT_NE(firsts[size_t(set)], firsts[size_t(other)]);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/sifter-set%1.png").arg(set)));
    }
    // Index 4, after the four sets, is the choice without pictures. Going back to 2 shows that the
    // previews fill again after being emptied.
    t.ComboSifter->setCurrentIndex(4);
    EXPECT_FALSE(filled(0) || filled(1));
    t.ComboSifter->setCurrentIndex(2);
    EXPECT_TRUE(filled(0) && filled(1));
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

using OverlaysButton = testing::PreferencesWindowFixture;

TEST_F(OverlaysButton, APairWithAOneOptionScaleOpensNothing)
{
    process.plotPairs[0] = 1;
    process.plotPairs[1] = 3;
    host.takesOverlays = true;
    // A reference to the host's counter, so later reads see new openings without asking again.
    const int &opened = host.overlaysOpened;
    runningOrderFrm &w = open();
    w.tabs().Command2->click();
    EXPECT_EQ(opened, 1);
    // Changed with the window already open: the second click must judge the scales as they are
    // then, not as they were at opening. The count stays at 1 because only the message appears.
    process.scaleTexts[2] = {QStringLiteral("Only")};
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Rating scales for assessment 1 and assessment 2 must*"));
    w.tabs().Command2->click();
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace tallix::rirare
