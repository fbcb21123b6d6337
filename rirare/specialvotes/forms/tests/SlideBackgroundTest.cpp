/*
 * Checks how the cover window gets its background: from the running slide show, from a chosen
 * picture file, or painted in a colour or gradient. The tests set a path and call
 * DoBackground(startUp, override), then compare pixels, the files written and the calls recorded
 * by a scripted show. A path that names the slide picture makes the cover hide the shapes, grab
 * the show and restore the shapes. A show that fails or is missing leads to a retry, a painted
 * background, an error or the end of the program, depending on the settings.
 */
#include "rirare/specialvotes/forms/blankForm.h"

#include "common/Files.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/store/RirareProcess.h"
#include "testing/Pictures.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// The two colours lie far apart, so a colour comparison with a tolerance of 20 cannot mistake the
// shape for the slide.
const QColor kSlideColour(20, 120, 60);
const QColor kShapeColour(230, 30, 30);

// A show of one slide with a green background and a red shape on it; its picture shows what
// is visible at the moment it is taken.
class FakeShow : public SlideShowAccess
{
public:
    bool showRuns() override { return running; }
    int selectedSlide() override { return 3; }
    // Records the slide even if the start fails; running then stays false and showWindow() returns
    // 0.
    void startShow(int slide) override
    {
        startedAt = slide;
        running = startable;
    }
    qint64 showWindow() override { return running ? 77 : 0; }
    void setTopMost(qint64 window, bool topMost) override
    {
        // A call without a window changes nothing, so topMostNow shows whether the cover released
        // the show while its window still existed.
        if (window)
            topMostNow = topMost;
    }
    // Outcomes are tried in a fixed order: out of view, then failure, then success. The first two
    // return before any shape state changes, so a later restoreShapes() has nothing to undo.
    Hide hideShapes(QString *error) override
    {
        ++hideCalls;
        if (slidesOutOfView > 0) {
            --slidesOutOfView;
            *error = QStringLiteral("No slide is currently in view");
            return Hide::NoSlideInView;
        }
        if (failHide) {
            *error = QStringLiteral("The show went away");
            return Hide::Failed;
        }
        // Remembers whether there was anything to hide, so a shape that was invisible beforehand
        // is not shown later. A second hide without a restore between them would overwrite this
        // with false and the shape would stay hidden.
        wasHidden = shapeVisible;
        shapeVisible = false;
        return Hide::Hidden;
    }
    void restoreShapes() override
    {
        if (wasHidden)
            shapeVisible = true;
        wasHidden = false;
    }
    void gotoSlide(int slide) override { gotoCalls << slide; }
    QImage grab(qint64 window) override
    {
        // Only grabs of an existing window are counted, so grabs equals the number of pictures
        // really taken.
        if (!window)
            return {};
        ++grabs;
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(kSlideColour);
        if (shapeVisible) {
            QPainter p(&image);
            // The shape covers 120 by 80 of 320 by 240 pixels, or 12.5 percent, so a grab with the
            // shape in it cannot pass the 99 percent colour check.
            p.fillRect(QRect(100, 80, 120, 80), kShapeColour);
        }
        return image;
    }

    bool running = true;
    bool startable = true;
    bool shapeVisible = true;
    bool wasHidden = false;
    bool topMostNow = false;
    bool failHide = false;
    int slidesOutOfView = 0;
    int hideCalls = 0;
    int grabs = 0;
    int startedAt = 0;
    QList<int> gotoCalls;
};

// Gives each test an install folder of its own and a cover wired to a FakeShow. The cover is
// declared after the host and process it refers to, so it is destroyed before them.
class SlideBackground : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        install = dir.path() + QStringLiteral("/install/");
        ASSERT_TRUE(QDir().mkpath(install));
        tmp = install + QStringLiteral("tmpbg.bmp");
        prepared = install + QStringLiteral("blankformimg.bmp");
        cover.process = &process;
        cover.installFolder = install;
        cover.currentSlide = 2;
        // The waits are cut to nothing or nearly nothing, because the scripted show reacts at
        // once.
        cover.settleMs = 0;
        cover.shapesGoneMs = 0;
        cover.showStartMs = 100;
        auto fake = std::make_unique<FakeShow>();
        // The cover owns the show; this plain pointer stays valid only as long as cover.slideShow
        // is not replaced.
        show = fake.get();
        cover.slideShow = std::move(fake);
        // Same size as the grabbed image, which the size check on the prepared file relies on.
        cover.resize(320, 240);
    }
    void save(const QString &name)
    {
        cover.Picture().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name);
    }

    QTemporaryDir dir;
    QString install, tmp, prepared;
    RirareProcess process;
    FakeBackgroundCoverHost host;
    blankForm cover{host};
    FakeShow *show = nullptr;
};

TEST_F(SlideBackground, TheSlideIsTakenWithoutItsShapesAndTheShapesComeBack)
{
    // A background path equal to the slide picture's file selects the slide as the source.
    process.backgroundPicturePath = tmp;
    ASSERT_TRUE(cover.DoBackground(false, false));
    EXPECT_TRUE(show->shapeVisible);
    EXPECT_FALSE(show->topMostNow);
    EXPECT_EQ(show->grabs, 1);
    save(QStringLiteral("background-slide.png"));
    EXPECT_GT(tallix::testing::shareNear(cover.Picture(), kSlideColour, 20), 0.99);
    EXPECT_TRUE(fileExists(tmp));
    EXPECT_TRUE(fileExists(prepared));
    EXPECT_EQ(QImageReader(prepared).size(), QSize(320, 240));
    EXPECT_EQ(cover.Tag(), tmp);
    // A second call in the same minute keeps the picture of the first; override takes it again.
    const QDateTime before = QFileInfo(tmp).lastModified();
    if (before.time().minute() == QDateTime::currentDateTime().time().minute()) {
        ASSERT_TRUE(cover.DoBackground(false, false));
        EXPECT_EQ(show->grabs, 1);
    }
    ASSERT_TRUE(cover.DoBackground(false, true));
    EXPECT_EQ(show->grabs, before.time().minute() == QDateTime::currentDateTime().time().minute() ? 2 : 3);
    EXPECT_TRUE(show->shapeVisible);
}

TEST_F(SlideBackground, TheSlideSettingOfAnotherInstallFolderMeansThisOne)
{
    // The folder and the letter case both differ from this install folder, so the setting has to
    // be recognised by its file name alone and then rewritten to the local path.
    process.backgroundPicturePath = QStringLiteral("C:\\Program Files\\tallix\\TMPBG.BMP");
    ASSERT_TRUE(cover.DoBackground(false, false));
    EXPECT_EQ(show->grabs, 1);
    EXPECT_EQ(process.backgroundPicturePath, tmp);
}

TEST_F(SlideBackground, AHiddenShapeStaysHidden)
{
    process.backgroundPicturePath = tmp;
    show->shapeVisible = false;
    ASSERT_TRUE(cover.DoBackground(false, true));
    EXPECT_FALSE(show->shapeVisible);
}

TEST_F(SlideBackground, OverrideTakesTheSlideOverAChosenPicture)
{
    process.backgroundPicturePath = dir.path() + QStringLiteral("/chosen.png");
    QImage chosen(40, 30, QImage::Format_RGB32);
    chosen.fill(Qt::blue);
    ASSERT_TRUE(chosen.save(process.backgroundPicturePath));
    ASSERT_TRUE(cover.DoBackground(false, true));
    // Override also changes the setting itself, so later calls go on using the slide.
    EXPECT_EQ(process.backgroundPicturePath, tmp);
    EXPECT_EQ(show->grabs, 1);
}

TEST_F(SlideBackground, AChosenPictureIsStretchedOnceAndSavedAgainOutsideStartUp)
{
    process.backgroundPicturePath = dir.path() + QStringLiteral("/chosen.png");
    QImage chosen(40, 30, QImage::Format_RGB32);
    chosen.fill(QColor(200, 180, 0));
    ASSERT_TRUE(chosen.save(process.backgroundPicturePath));
    int changes = 0;
    // Counts how often a new background is announced; one for both calls shows that the second
    // reused the picture already loaded.
    QObject::connect(&cover, &blankForm::backgroundChanged, [&](const QImage &) { ++changes; });
    ASSERT_TRUE(cover.DoBackground(true, false));
    // The 40 by 30 picture is enlarged eightfold in both directions to fill the cover.
    EXPECT_EQ(cover.Picture().size(), QSize(320, 240));
    EXPECT_GT(tallix::testing::shareNear(cover.Picture(), QColor(200, 180, 0), 10), 0.99);
    save(QStringLiteral("background-picture.png"));
    EXPECT_FALSE(fileExists(prepared));  // the start-up's timer writes it
    ASSERT_TRUE(cover.DoBackground(false, false));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(fileExists(prepared));
    EXPECT_EQ(show->grabs, 0);
}

TEST_F(SlideBackground, AClearedPictureIsLoadedAgainAndABareNameIsInTheProcessFolder)
{
    // This folder is separate from the install folder, so the bare name can only be found through
    // resultsFolder.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/show")));
    process.resultsFolder = dir.path() + QStringLiteral("/show/");
    process.processPath = process.resultsFolder + QStringLiteral("risks.mtx");
    // Differs in case from the file saved below, wall.png, so the lookup has to ignore case.
    process.backgroundPicturePath = QStringLiteral("Wall.PNG");
    QImage chosen(40, 30, QImage::Format_RGB32);
    chosen.fill(QColor(0, 90, 200));
    ASSERT_TRUE(chosen.save(process.resultsFolder + QStringLiteral("wall.png")));
    ASSERT_TRUE(cover.DoBackground(true, false));
    EXPECT_GT(tallix::testing::shareNear(cover.Picture(), QColor(0, 90, 200), 10), 0.99);
    // Clearing empties the tag along with the picture. With the tag left in place, the unchanged
    // path could pass for already loaded and the cover would stay blank.
    cover.clearPicture();
    EXPECT_TRUE(cover.Picture().isNull());
    EXPECT_TRUE(cover.Tag().isEmpty());
    ASSERT_TRUE(cover.DoBackground(true, false));
    EXPECT_GT(tallix::testing::shareNear(cover.Picture(), QColor(0, 90, 200), 10), 0.99);
}

TEST_F(SlideBackground, WithoutAPictureTheBackgroundIsPainted)
{
    struct Case
    {
        const char *name;
        qint16 gradient;
        qint16 direction;
        QString picture;
    };
    // The last two cases use no gradient, so an unreadable file and a folder with a picture's name
    // must both end in the plain colour.
    const Case cases[] = {{"background-colour.png", 0, 0, {}}, {"background-gradient-horizontal.png", 1, 0, {}},
        {"background-gradient-vertical.png", 1, 1, {}},
        // Not a picture: painted all the same.
        {"background-not-a-picture.png", 0, 0, QStringLiteral("/notes.txt")},
        {"background-folder.png", 0, 0, QStringLiteral("/pictures.png")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        process.backgroundGradient = c.gradient;
        process.gradientDirection = c.direction;
        process.backgroundPicturePath = c.picture.isEmpty() ? QString() : dir.path() + c.picture;
        // Only a regular file is read as a picture.
        if (c.picture.endsWith(QLatin1String(".txt"))) {
            ASSERT_TRUE(writeWholeFile(process.backgroundPicturePath, QStringLiteral("not a picture")));
        } else if (!c.picture.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(process.backgroundPicturePath));
        }
        ASSERT_TRUE(cover.DoBackground(false, false));
        save(QString::fromLatin1(c.name));
        const QImage picture = cover.Picture();
        // The samples lie a few pixels inside opposite corners, away from the edges.
        const QColor first = picture.pixelColor(2, 2);
        const QColor last = picture.pixelColor(picture.width() - 3, picture.height() - 3);
        // The first band is the first colour; the gradient's second starts a pixel in.
        EXPECT_LE(qAbs(first.red() - 128) + qAbs(first.green() - 128) + qAbs(first.blue() - 255), 6);
        // Blue falls from 255 at the first corner to about 128 at the opposite one. Without a
        // gradient, both corners are identical.
        if (c.gradient)
            EXPECT_LT(qAbs(last.blue() - 128), 10);
        else
            EXPECT_EQ(last, first);
        // The bands run the way the direction says.
        if (c.gradient) {
            // Direction 0 changes colour from top to bottom, so the far end of the top row matches
            // the start. Direction 1 changes from left to right, so the bottom of the left column
            // does.
            const QColor across = c.direction ? picture.pixelColor(2, picture.height() - 3)
                                              : picture.pixelColor(picture.width() - 3, 2);
            EXPECT_EQ(across, first);
        }
        EXPECT_TRUE(fileExists(prepared));
    }
    EXPECT_EQ(show->grabs, 0);
}

TEST_F(SlideBackground, ASlideOutOfViewIsBroughtBackAFewTimesThenThePaintedBackgroundIsUsed)
{
    process.backgroundPicturePath = tmp;
    // The first two attempts to hide the shapes find no slide, and each is answered by going to
    // currentSlide, which is 2. The third succeeds and leads to the single grab.
    show->slidesOutOfView = 2;
    ASSERT_TRUE(cover.DoBackground(false, true));
    EXPECT_EQ(show->gotoCalls, (QList<int>{2, 2}));
    EXPECT_EQ(show->grabs, 1);

    // Has to be larger than slideRetries, so that the retries run out before a slide comes into
    // view.
    show->slidesOutOfView = 100;
    show->gotoCalls.clear();
    ASSERT_TRUE(cover.DoBackground(false, true));
    EXPECT_EQ(show->gotoCalls.size(), cover.slideRetries);
    EXPECT_EQ(cover.Picture().pixelColor(5, 5), QColor(128, 128, 255));
    EXPECT_TRUE(show->shapeVisible);
}

TEST_F(SlideBackground, NoSlideAndNoExerciseSlideEndsTheProgram)
{
    process.backgroundPicturePath = tmp;
    show->slidesOutOfView = 1;
    // With 0 there is no slide to go back to, so a single miss ends the program instead of
    // starting the retries.
    cover.currentSlide = 0;
    int closed = 0;
    host.onCloseProgram = [&] { ++closed; };
    cover.DoBackground(false, true);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(show->topMostNow);
}

TEST_F(SlideBackground, AnotherShowFailureIsReportedAndTheShapesAreBack)
{
    process.backgroundPicturePath = tmp;
    // Unlike a slide out of view, this failure makes DoBackground return false and leaves the
    // show's own text in lastError().
    show->failHide = true;
    EXPECT_FALSE(cover.DoBackground(false, true));
    EXPECT_EQ(cover.lastError(), QStringLiteral("The show went away"));
    EXPECT_TRUE(show->shapeVisible);
    EXPECT_FALSE(show->topMostNow);
}

TEST_F(SlideBackground, WithoutAShowTheShowIsStartedOrTheProgramEnds)
{
    process.backgroundPicturePath = tmp;
    show->running = false;
    ASSERT_TRUE(cover.DoBackground(false, true));
    // The show starts at the slide selected in the presentation, 3, and not at the cover's
    // currentSlide, which is 2.
    EXPECT_EQ(show->startedAt, 3);
    EXPECT_EQ(show->grabs, 1);

    // A show that cannot be started: told once, the slide picture deleted, painted instead.
    ScopedPrompt prompt;
    // One answer is scripted for two calls, because the message may appear only the first time.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Unable to start slide show*"));
    show->running = false;
    show->startable = false;
    ASSERT_TRUE(cover.DoBackground(false, true));
    ASSERT_TRUE(cover.DoBackground(false, true));
    EXPECT_FALSE(fileExists(tmp));
    EXPECT_EQ(cover.Picture().pixelColor(5, 5), QColor(128, 128, 255));

    int closed = 0;
    // In display mode a missing show closes the program, where the calls above fell back to
    // painting.
    cover.displayMode = true;
    host.onCloseProgram = [&] { ++closed; };
    cover.DoBackground(false, true);
    EXPECT_EQ(closed, 1);
}

TEST_F(SlideBackground, ResizedItLiesOverTheShowAgainAndTheKeyHHidesIt)
{
    const QRect showRect(0, 0, 400, 300);
    // Setting the geometry resizes the cover from within its own resize handling. It settles
    // because the rectangle is constant, and setting the same geometry again causes no further
    // resize.
    host.onPlaceOverShow = [&](QWidget *w) {
        w->setGeometry(showRect);
        return true;
    };
    // Shown first because Qt holds back the resize event of a hidden widget until it is shown.
    cover.show();
    cover.resize(100, 100);
    EXPECT_EQ(cover.geometry(), showRect);
    QTest::keyClick(&cover, Qt::Key_H);
    EXPECT_FALSE(cover.isVisible());
}

TEST_F(SlideBackground, AWindowHiddenBeforeIsHiddenAgainExceptAtStartUp)
{
    cover.hide();
    ASSERT_TRUE(cover.DoBackground(false, false));
    EXPECT_FALSE(cover.isVisible());
    // At start-up the window stays visible even though it was hidden before the call.
    ASSERT_TRUE(cover.DoBackground(true, false));
    EXPECT_TRUE(cover.isVisible());
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

// A result window that takes the background.
class ResultWindow : public QWidget
{
    Q_OBJECT
public:
    QImage picture;
public slots:
    void setBackgroundPicture(const QImage &image) { picture = image; }
};

// Both windows have the same slot and neither is handed to the cover, so only the object name
// decides who gets the picture: "xyVoteGraph" does, "xyVote" does not. The windows are never shown
// here; existing is enough.
TEST_F(SlideBackground, TheOpenResultWindowsTakeANewBackground)
{
    ResultWindow graph;
    graph.setObjectName(QStringLiteral("xyVoteGraph"));
    ResultWindow other;
    other.setObjectName(QStringLiteral("xyVote"));
    process.backgroundPicturePath = tmp;
    ASSERT_TRUE(cover.DoBackground(false, true));
    EXPECT_EQ(graph.picture, cover.Picture());
    EXPECT_TRUE(other.picture.isNull());
}

}  // namespace
}  // namespace tallix::rirare

#include "SlideBackgroundTest.moc"
