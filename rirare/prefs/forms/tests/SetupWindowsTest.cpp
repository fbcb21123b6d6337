/*
 * Drives the background, vote layout and graph properties windows through their own controls and
 * checks what they leave in the process, then opens these and the overlays window from the
 * Preferences. The windows differ in when they store: the background window at OK, the layout
 * window when its question is answered, the graph properties window at each choice. Dialogs take
 * their answers from a script in the order they are asked, so the answers are queued before the
 * click that needs them. The background tests also count the calls made to the program's hooks.
 */
#include "common/Files.h"
#include "rirare/prefs/BarColours.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/rubberRectForm.h"
#include "rirare/prefs/forms/xyVoteGraphProperties.h"
#include "rirare/prefs/forms/tests/CountingColourHost.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "testing/ScopedPrompt.h"
#include "testing/StartFolderPrompt.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// Pixmaps may hold fewer bits per colour than the colours painted.
bool near(QColor a, QColor b)
{
    // Each channel may differ by 4: 200 matches 204 but not 205. Alpha is not compared.
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 && qAbs(a.blue() - b.blue()) <= 4;
}

// A titled process in a folder of its own, with the background window's hooks counted.
class BackgroundWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whether the advice was shown is remembered beyond one window, so without this reset the
        // browse tests would depend on which test ran before them.
        colourChooser::resetResolutionAdvice();
        // This assignment replaces the whole process, so the path of the process file has to be
        // set after it.
        process = testing::samplePreferencesProcess(dir.path() + QLatin1Char('/'));
        process.processPath = dir.path() + QStringLiteral("/Risks/risks.mtx");
        QDir(dir.path()).mkpath(QStringLiteral("Risks"));
        // Only named here, not made: tests that need files in the install folder create it
        // themselves. File names are appended directly, hence the final "/".
        hooks.folder = dir.path() + QStringLiteral("/install/");
        hooks.screen = QSize(1920, 1080);
    }
    // The caller owns the window. It writes to the fixture's process and hooks, so it must be gone
    // before they are; a local in the test body is.
    std::unique_ptr<colourChooser> open()
    {
        auto w = std::make_unique<colourChooser>(process, hooks);
        w->show();
        return w;
    }

    QTemporaryDir dir;
    RirareProcess process;
    testing::CountingColourHost hooks;
    // References to the counters inside hooks, so they show the current counts. Members are
    // initialised in order of declaration, so hooks must stay above this line.
    int &cleared = hooks.cleared, &repainted = hooks.repainted, &listPainted = hooks.listPainted, &previews = hooks.previews;
};

TEST_F(BackgroundWindow, OneColourOpensPlainAndOkStoresTwoVerticalColours)
{
    auto w = open();
    EXPECT_FALSE(w->Picture1(1)->isVisible());
    EXPECT_TRUE(near(w->preview()->pixmap().toImage().pixelColor(80, 45), QColor(128, 128, 255)));
    w->colourCount()->button(1)->click();
    EXPECT_TRUE(w->Picture1(1)->isVisible());
    ScopedPrompt script;
    script.answerColour(std::nullopt).answerColour(QColor(200, 10, 5));
    w->Picture1(1)->click();  // cancelled: the swatch keeps its colour
    // Colours are packed as red + 256 * green + 65536 * blue, so 128 * 65536 is the dark blue (0,
    // 0, 128).
    EXPECT_EQ(w->Picture1(1)->colour(), 128 * 65536);
    w->Picture1(1)->click();
    // Button 1 runs the colours from left to right, so the first swatch's colour is looked for in
    // the leftmost column and the second's in the rightmost.
    w->Option2()->button(1)->click();
    const QImage preview = w->preview()->pixmap().toImage();
    EXPECT_TRUE(near(preview.pixelColor(0, 45), QColor(128, 128, 255)));
    EXPECT_TRUE(near(preview.pixelColor(preview.width() - 1, 45), QColor(200, 10, 5)));
    w->Command3()->click();
    EXPECT_EQ(process.backgroundGradient, 1);
    EXPECT_EQ(process.gradientDirection, 1);
    EXPECT_EQ(process.gradientToRed, 200);
    EXPECT_EQ(process.gradientToBlue, 5);
    EXPECT_EQ(repainted, 1);
    EXPECT_EQ(listPainted, 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(cleared, 1);  // closing empties the background window's picture
}

TEST_F(BackgroundWindow, CancelStoresNothingButEmptiesTheBackgroundPicture)
{
    auto w = open();
    w->colourCount()->button(1)->click();
    w->bgndPictureLabel()->setText(QStringLiteral("typed.jpg"));
    w->Command1()->click();
    EXPECT_EQ(process.backgroundGradient, 0);
    EXPECT_TRUE(process.backgroundPicturePath.isEmpty());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(repainted, 0);

    // In wizard mode the background window is left alone.
    hooks.wizard = true;
    // Closed without either button. The count stays at the 1 left by the cancelled window above.
    auto again = open();
    again->close();
    EXPECT_EQ(cleared, 1);
}

TEST_F(BackgroundWindow, BrowseStoresABareNameFromTheProcessFolder)
{
    auto w = open();
    ScopedPrompt script;
    // A single message box answer serves three browses, so the advice may come up only once. The
    // size in its text is hooks.screen. Neither picture exists on disk: only the names are
    // handled.
    script
        .answerMsgBox(
            MsgResult::Ok, QStringLiteral("We recommend*Your current resolution is 1920 by 1080 Pixels"))
        .answerOpenFile(dir.path() + QStringLiteral("/RISKS/wall.jpg"))
        .answerOpenFile(dir.path() + QStringLiteral("/other/wall.jpg"))
        .answerOpenFile(std::nullopt);
    w->Command2()->click();
    // The process file is in "Risks" and the answer says "RISKS": the folders are compared without
    // regard to case, and the path is cut to the bare name. A file from another folder keeps its
    // full path.
    EXPECT_EQ(w->bgndPictureLabel()->text(), QStringLiteral("wall.jpg"));
    w->Command2()->click();  // the advice is shown once
    EXPECT_EQ(w->bgndPictureLabel()->text(), dir.path() + QStringLiteral("/other/wall.jpg"));
    w->Command2()->click();  // cancelled: the name stays
    EXPECT_EQ(w->bgndPictureLabel()->text(), dir.path() + QStringLiteral("/other/wall.jpg"));
    w->Command3()->click();
    EXPECT_EQ(process.backgroundPicturePath, dir.path() + QStringLiteral("/other/wall.jpg"));
}

// The install folder holds the program file "rirare": pictures are looked for in the workshop's
// own folder, made on first use.
TEST_F(BackgroundWindow, BrowseStartsInTheWorkshopTemplatesFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("install")));
    // With this file in place no folder named "rirare" can be made beside it, which is why the
    // templates are expected under "rirare.d".
    ASSERT_TRUE(writeWholeBytes(hooks.folder + QStringLiteral("rirare"), "program"));
    auto w = open();
    tallix::testing::StartFolderPrompt script(QStringLiteral("wall.jpg"));
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("We recommend*"));
    w->Command2()->click();
    const QString folder = hooks.folder + QStringLiteral("rirare.d/templates/show backgrounds");
    EXPECT_EQ(script.startFolders(), QStringList{folder});
    // The test made only the install folder, so the levels below it come from the browse itself.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(w->bgndPictureLabel()->text(), folder + QStringLiteral("/wall.jpg"));
}

TEST_F(BackgroundWindow, TheSlideBoxStoresTheSlideCopyWhateverTheText)
{
    auto w = open();
    w->chk_usePPTSlide()->setChecked(true);
    EXPECT_FALSE(w->bgndPictureLabel()->isEnabled());
    w->chk_usePPTSlide()->setChecked(false);
    EXPECT_TRUE(w->bgndPictureLabel()->text().isEmpty());
    w->chk_usePPTSlide()->setChecked(true);
    // Clearing the picture while the box is ticked does not undo the choice: OK still stores the
    // path of the slide copy.
    w->Cmd_clearpic()->click();
    w->Command3()->click();
    EXPECT_EQ(process.backgroundPicturePath, hooks.folder + QStringLiteral("tmpbg.bmp"));
    // Two ticks and one closing give 2, not 3, so the picture is not cleared once per tick.
    EXPECT_EQ(cleared, 2);  // at the slide, and at closing

    // The second window is ticked from the start, the process now holding the slide copy's path.
    auto again = open();
    EXPECT_TRUE(again->chk_usePPTSlide()->isChecked());
}

TEST_F(BackgroundWindow, ASlidePictureOfTheInstallFolderReplacesTheSlideCopy)
{
    ASSERT_TRUE(QDir().mkpath(hooks.folder));
    ASSERT_TRUE(writeWholeBytes(hooks.folder + QStringLiteral("PPTSLIDE.gif"), QByteArray("GIF89a slide")));
    ASSERT_TRUE(writeWholeBytes(hooks.folder + QStringLiteral("tmpbg.bmp"), QByteArray("old copy")));
    auto w = open();
    w->chk_usePPTSlide()->setChecked(true);
    w->Command3()->click();
    // The bytes arrive unconverted although the name ends in .bmp, and the old copy is replaced.
    // QFile::copy alone would not do this, since it refuses to overwrite an existing file.
    EXPECT_EQ(readWholeBytes(hooks.folder + QStringLiteral("tmpbg.bmp")), QByteArray("GIF89a slide"));
}

TEST(VoteLayoutWindow, TwipsAreRepairedAtOnceAndATemplateClosedWithNoStoresNothing)
{
    RirareProcess p = testing::samplePreferencesProcess();
    // Areas are stored as fractions of the screen, from 0 to 1, so 1500 cannot be one and is taken
    // for an older unit.
    p.chartAreaLeft = 1500;
    rubberRectForm w(p);
    w.show();
    // Read after the window is shown, because the repair may change the top as well. Answering No
    // must return to these repaired values, not to those from before the opening.
    const float repairedTop = p.chartAreaTop;
    EXPECT_FLOAT_EQ(p.chartAreaLeft, float(100 / kLayoutWidth));
    w.templatesLeftToRight()->trigger();
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::No, QStringLiteral("Save layout before closing?"));
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FLOAT_EQ(p.chartAreaLeft, float(100 / kLayoutWidth));
    EXPECT_FLOAT_EQ(p.chartAreaTop, repairedTop);
    EXPECT_FLOAT_EQ(p.textAreaWidth, 0.8f);
}

TEST(VoteLayoutWindow, AreasFollowThePointerInsideTheScreenAndSave)
{
    RirareProcess p = testing::samplePreferencesProcess();
    rubberRectForm w(p);
    w.show();
    LayoutCanvas *canvas = w.canvas();
    const QRectF text = w.layout().text;
    // A press inside the text area takes it; it follows the pointer, never out of the screen.
    const QPoint inside = canvas->toPixels(text.center()).toPoint();
    // Press and release together: the area stays taken after the button is released and follows
    // the pointer until the next click.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(w.selectedRect(), 1);
    // The area was taken at its centre, so a pointer at x = 1 would put its left edge far below 0.
    // It stops at 0 and keeps its width.
    QTest::mouseMove(canvas, QPoint(1, inside.y()));
    EXPECT_EQ(w.layout().text.left(), 0);
    EXPECT_EQ(w.layout().text.width(), text.width());
    // A second press lets it go.
    QTest::mouseClick(
        canvas, Qt::LeftButton, Qt::NoModifier, canvas->toPixels(w.layout().text.center()).toPoint());
    EXPECT_EQ(w.selectedRect(), -1);

    // A corner follows the pointer, stopping short of the opposite side.
    w.cornerPressed(2, 0);
    // moveTo takes layout units, not pixels, so a y of 100 becomes the graph area's top. The x
    // lies far beyond the right side, and the width stops at kLayoutMinSide instead of turning
    // negative.
    w.moveTo(QPointF(99999, 100));
    EXPECT_EQ(w.layout().graph.width(), kLayoutMinSide);
    EXPECT_EQ(w.layout().graph.top(), 100);

    // Save & Close, then Cancel in the question: stored, still open.
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Cancel, QStringLiteral("Save layout before closing?"));
    w.templateSave()->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FLOAT_EQ(p.textAreaLeft, 0);
    // The top of 100 layout units is stored as a fraction of the layout's height.
    EXPECT_NEAR(p.chartAreaTop, 100 / kLayoutHeight, 1e-6);
    for (float v : {p.textAreaLeft,
             p.textAreaTop,
             p.textAreaWidth,
             p.textAreaHeight,
             p.chartAreaLeft,
             p.chartAreaTop,
             p.chartAreaWidth,
             p.chartAreaHeight})
        EXPECT_TRUE(v >= 0 && v <= 1);
}

TEST(GraphPropertiesWindow, OpeningSetsTheSampleVoteAndABarTakesItsColourWithShades)
{
    RirareProcess p = testing::samplePreferencesProcess();
    setDefaultBarColours(p);
    xyVoteGraphProperties w(p, nullptr, 7);
    w.show();
    // Lets the window lay itself out and paint before the bars' places are read.
    QApplication::processEvents();
    EXPECT_EQ(p.optionCount, 10);
    EXPECT_EQ(p.voteType, 3);
    int dealt = 0;
    for (int v : w.votes())
        dealt += v;
    EXPECT_EQ(dealt, 50);

    int slot = -1;
    // Finds the first option that has votes, since a bar without any gives no area to click. The
    // deal may put the votes anywhere, so no slot is assumed.
    for (int i = 0; i < 10 && slot < 0; ++i)
        if (w.votes()[size_t(i)] > 0)
            slot = i;
    ASSERT_GE(slot, 0);
    const QRectF bar = w.barRects()[size_t(slot)];
    ScopedPrompt script;
    script.answerColour(QColor(20, 200, 40)).answerColour(std::nullopt);
    QTest::mouseClick(w.ColDisplay(), Qt::LeftButton, Qt::NoModifier, bar.center().toPoint());
    EXPECT_EQ(p.columnColours[size_t(slot)], 20 + 256 * 200 + 65536 * 40);
    // The top face is the front colour less 35 in each channel, never below 0: 20, 200, 40 gives
    // 0, 165, 5. The side takes off 70, giving 0, 130, 0.
    EXPECT_EQ(p.columnTopColours[size_t(slot)], 0 + 256 * 165 + 65536 * 5);
    EXPECT_EQ(p.columnSideColours[size_t(slot)], 0 + 256 * 130);
    EXPECT_EQ(w.Frame1()->colour(), 20 + 256 * 200 + 65536 * 40);
    // Above the bar, on its top face, nothing changes.
    QTest::mouseClick(
        w.ColDisplay(), Qt::LeftButton, Qt::NoModifier, QPoint(int(bar.left()), int(bar.top()) - 5));
    // The bars are read again after the recolouring. The cancelled answer is still queued for this
    // click, because the one on the top face asked for no colour.
    const QRectF other = w.barRects()[size_t(slot)];
    QTest::mouseClick(w.ColDisplay(), Qt::LeftButton, Qt::NoModifier, other.center().toPoint());  // cancelled
    EXPECT_EQ(p.columnColours[size_t(slot)], 20 + 256 * 200 + 65536 * 40);

    w.Command1()->click();  // apply to all
    // Runs to 10 inclusive: eleven entries take the colour, one more than the vote has options.
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(p.columnColours[size_t(i)], 20 + 256 * 200 + 65536 * 40);
    p.graphFontName = QStringLiteral("Courier");
    w.Command2()->click();  // built-in colours, the font stays
    EXPECT_EQ(p.columnColours, defaultColumnColours(0));
    EXPECT_EQ(p.graphFontName, QStringLiteral("Courier"));
}

TEST(GraphPropertiesWindow, RightClickGivesTheFontMenu)
{
    RirareProcess p = testing::samplePreferencesProcess();
    xyVoteGraphProperties w(p, nullptr, 3);
    w.show();
    // The test goes on while the menu is open, so the menu must pop up without waiting for a
    // choice.
    QTest::mouseClick(w.ColDisplay(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(w.GraphFontMenu()->isVisible());
    w.GraphFontMenu()->hide();
    ScopedPrompt script;
    QFont chosen(QStringLiteral("Serif"));
    chosen.setPointSizeF(12.5);
    chosen.setBold(true);
    script.answerFont(chosen).answerColour(QColor(1, 2, 3)).answerColour(std::nullopt);
    w.fontSize()->trigger();
    w.fontColour()->trigger();
    w.fontShadowColour()->trigger();
    // A tie goes to the even neighbour, so 12.5 becomes 12, where rounding half up would give 13.
    EXPECT_EQ(p.graphFontSize, 12);  // half to even
    EXPECT_TRUE(p.graphFontBold);
    EXPECT_EQ(p.graphFontColour, 1 + 256 * 2 + 65536 * 3);
    // The second colour question was cancelled, so the shadow keeps its 0.
    EXPECT_EQ(p.graphFontShadowColour, 0);
}

}  // namespace
}  // namespace tallix::rirare

#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "rirare/prefs/forms/tests/WindowFixture.h"

namespace tallix::rirare {
namespace {

using SetUpWindowOpeners = testing::PreferencesWindowFixture;

TEST_F(SetUpWindowOpeners, TheButtonsOpenTheSetUpWindowsAndTwoStayHidden)
{
    process.plotPairs[0] = 1;
    process.plotPairs[1] = 2;
    host.folder = dir.path() + QLatin1Char('/');
    runningOrderFrm &w = open();
    w.show();
    const PreferenceTabs &t = w.tabs();
    // isHidden tells a button hidden on purpose from one that is merely on a tab not in front,
    // which isVisible would not.
    EXPECT_TRUE(t.Command4->isHidden());
    EXPECT_TRUE(t.Command5->isHidden());

    // Counts the windows that really opened. Without it a button that opened nothing would pass,
    // as the checks inside its handler would never run.
    int opened = 0;
    // Set before the click, because a modal window holds the click until it is closed. Each
    // handler must therefore close its window, or the test would hang.
    testing::onNextModal<overlays>([&](overlays *d) {
        ++opened;
        EXPECT_EQ(d->cells().size(), 16);
        d->Command1()->click();
    });
    t.Command2->click();
    testing::onNextModal<colourChooser>([&](colourChooser *d) {
        ++opened;
        d->Command1()->click();
    });
    t.Picture1->click();
    testing::onNextModal<xyVoteGraphProperties>([&](xyVoteGraphProperties *d) {
        ++opened;
        d->Command5()->click();
    });
    // click() works on a hidden button as long as it is enabled, so the two hidden ones can still
    // be tried.
    t.Command5->click();
    // The sample vote's ten options remain in the process after the window has closed.
    EXPECT_EQ(process.optionCount, 10);
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("Save layout before closing?"));
    testing::onNextModal<rubberRectForm>([&](rubberRectForm *d) {
        ++opened;
        d->templatesTopToBottom()->trigger();
        d->close();
    });
    t.Command4->click();
    EXPECT_EQ(opened, 4);
    // The template puts the top of the chart 300 units above the middle of the layout, and Yes
    // stores it as a fraction of the height.
    EXPECT_FLOAT_EQ(process.chartAreaTop, float((kLayoutHeight / 2 - 300) / kLayoutHeight));
    EXPECT_TRUE(host.recorded().isEmpty());
}

}  // namespace
}  // namespace tallix::rirare
