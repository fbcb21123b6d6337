/*
 * Exercises the slide host within the test's own process, from the file format up to the running
 * show and the add-in's macros. The file tests read a presentation, write it and read it again;
 * the renderer tests measure text or look at drawn pixels. The show tests send keys and clicks to
 * a SlideShowWindow and read the outcome from the Host it was built on, while the macro tests go
 * through AddIn::run or the entries of MainWindow. Programs are not really started: startProgram
 * is replaced by a function that notes the command line, and the tests compare those notes in
 * order. That function has to be in place before the first action that starts something.
 */
#include "slidehost/AddIn.h"
#include "slidehost/Host.h"
#include "slidehost/MainWindow.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "slidehost/SlideShowWindow.h"
#include "testing/TestEnv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tallix::slidehost;

namespace {

QString sampleFile()
{
    return tallix::testing::sourceFolder() + QStringLiteral("/samples/demo/demo.ppt");
}

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. After a failed load the failure is noted and the caller goes on with whatever p
// holds.
Presentation loadSample()
{
    Presentation p;
    const LoadResult r = loadPresentation(sampleFile(), p);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.warnings.isEmpty());
    return p;
}

}  // namespace

TEST(PresentationFile, SampleRoundTripsUnchanged)
{
    const Presentation p = loadSample();
    ASSERT_EQ(p.slides.size(), 3);
    EXPECT_EQ(p.name(), QStringLiteral("demo.ppt"));
    const Shape *vote = const_cast<Slide &>(p.slides.at(1)).shapeNamed(QStringLiteral("vote"));
    ASSERT_NE(vote, nullptr);
    EXPECT_EQ(vote->actions[0].action, ActionKind::RunProgram);
    EXPECT_FALSE(p.slides.at(0).shapes.at(2).picture.isNull());

    // The first writing is compared with the second, not with the file on disk, so the sample's
    // own layout of spaces and lines does not matter, but anything lost or altered between writing
    // and reading does.
    const QByteArray once = serialisePresentation(p);
    Presentation again;
    // The picture references are relative, so the bytes are parsed against the sample's own folder
    // to find the same pictures again.
    ASSERT_TRUE(parsePresentation(once, QFileInfo(sampleFile()).absolutePath(), again).ok);
    EXPECT_EQ(serialisePresentation(again), once);
}

TEST(PresentationFile, SaveWritesPicturesAndReplacesTheFileWhole)
{
    QTemporaryDir dir;
    Presentation p = loadSample();
    Shape pic = p.makeShape(ShapeType::Picture, QStringLiteral("Picture 9"));
    pic.picture = QImage(10, 10, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the fill gives the later check a known colour.
    pic.picture.fill(Qt::green);
    p.slides[2].shapes.append(pic);
    QString error;
    // The picture folder is named after the target: copy.ppt gets copy_pictures, as demo.ppt has
    // demo_pictures.
    const QString target = dir.path() + QStringLiteral("/copy.ppt");
    ASSERT_TRUE(savePresentation(p, target, &error)) << error.toStdString();
    // Saving also moves the presentation in memory to its new path, which is why p is not const
    // here.
    EXPECT_EQ(p.filePath, QFileInfo(target).absoluteFilePath());
    // Both pictures live beside the copy; nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/copy_pictures")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("copy.ppt")});
    Presentation back;
    const LoadResult r = loadPresentation(target, back);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_EQ(back.slides.at(2).shapes.last().picture.pixelColor(5, 5), QColor(Qt::green));
}

TEST(PresentationFile, MissingPictureIsAWarningAndKeepsItsReference)
{
    QByteArray json = R"({"format":"tallix-presentation","slides":[{"shapes":[
        {"id":5,"type":"picture","picture":"pics/gone.png"}]}]})";
    Presentation p;
    const LoadResult r = parsePresentation(json, QDir::tempPath(), p);
    ASSERT_TRUE(r.ok);
    // One warning and no refusal: the rest of the presentation stays usable. The reference is kept
    // in pictureFile and written back, since otherwise opening and saving once would lose it for
    // good.
    EXPECT_EQ(r.warnings.size(), 1);
    EXPECT_EQ(p.slides.at(0).shapes.at(0).pictureFile, QStringLiteral("pics/gone.png"));
    EXPECT_TRUE(serialisePresentation(p).contains("pics/gone.png"));
}

TEST(PresentationFile, NumbersPastAnyPlaceAreRefused)
{
    // All three are valid JSON and finite doubles, so reading the JSON raises no objection; the
    // range has to be checked on the value itself, in both signs.
    for (const char *value : {"5e27", "-5e27", "1e300"}) {
        // The value stands both in slideWidth and in the shape's left, so the refusal may come
        // from either.
        const QByteArray json = QByteArray(R"({"format":"tallix-presentation","slideWidth":)") + value
            + R"(,"slides":[{"shapes":[{"id":1,"left":)" + value + "}]}]}";
        Presentation p;
        const LoadResult r = parsePresentation(json, QDir::tempPath(), p);
        EXPECT_FALSE(r.ok) << value;
        EXPECT_TRUE(r.error.contains(QStringLiteral("out of range"))) << r.error.toStdString();
    }
}

TEST(PresentationFile, RepeatedIdsGetFreshOnes)
{
    QByteArray json = R"({"format":"tallix-presentation","slides":[
        {"id":300,"shapes":[{"id":4},{"id":4}]},{"id":300}]})";
    Presentation p;
    ASSERT_TRUE(parsePresentation(json, QDir::tempPath(), p).ok);
    EXPECT_NE(p.slides.at(0).id, p.slides.at(1).id);
    EXPECT_NE(p.slides.at(0).shapes.at(0).id, p.slides.at(0).shapes.at(1).id);
    // The counter has to end above the highest id read, here 300, or a slide added later could be
    // given an id already in use.
    EXPECT_GT(p.nextSlideId, 300);
}

// Text frame margins: a file without them (any file written before they could be set) has the
// defaults; given ones are read as they stand; a bad one refuses the file.
TEST(PresentationFile, TextMarginsAreReadWithTheirDefaults)
{
    struct Case
    {
        const char *name;
        const char *margins;  // the "margins" member of the text, "" for none
        double left, top, right, bottom;
        const char *error;  // part of the refusal, nullptr when the file loads
    };
    // Each margins text ends with its own comma because it is put directly before "runs". A margin
    // of 0 is accepted and -1 is refused. In "some" only the top is given, and the other three
    // sides keep their defaults.
    const Case cases[] = {
        {"none", "", kTextMarginX, kTextMarginY, kTextMarginX, kTextMarginY, nullptr},
        {"all", R"("margins":{"left":1,"top":2.5,"right":3,"bottom":0},)", 1, 2.5, 3, 0, nullptr},
        {"some", R"("margins":{"top":20},)", kTextMarginX, 20, kTextMarginX, kTextMarginY, nullptr},
        {"negative", R"("margins":{"left":-1},)", 0, 0, 0, 0, "must not be negative"},
        {"text", R"("margins":{"bottom":"wide"},)", 0, 0, 0, 0, "\"bottom\" must be a number"},
        {"not an object", R"("margins":5,)", 0, 0, 0, 0, "\"margins\" must be an object"},
    };
    for (const Case &c : cases) {
        const QByteArray json = QByteArray(R"({"format":"tallix-presentation","slides":[{"shapes":[
            {"id":2,"type":"textBox","text":{)")
            + c.margins + R"("runs":[{"text":"x"}]}}]}]})";
        Presentation p;
        const LoadResult r = parsePresentation(json, QDir::tempPath(), p);
        // The refused rows stop here, so the zeros in their margin columns are never compared.
        if (c.error) {
            EXPECT_FALSE(r.ok) << c.name;
            EXPECT_TRUE(r.error.contains(QLatin1String(c.error))) << c.name << ": " << r.error.toStdString();
            continue;
        }
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        const TextBody &t = p.slides.at(0).shapes.at(0).text;
        EXPECT_DOUBLE_EQ(t.marginLeft, c.left) << c.name;
        EXPECT_DOUBLE_EQ(t.marginTop, c.top) << c.name;
        EXPECT_DOUBLE_EQ(t.marginRight, c.right) << c.name;
        EXPECT_DOUBLE_EQ(t.marginBottom, c.bottom) << c.name;
        // Written back, they read the same.
        Presentation again;
        ASSERT_TRUE(parsePresentation(serialisePresentation(p), QDir::tempPath(), again).ok) << c.name;
        // Compares the whole text body, so the words and their formats must survive the writing
        // along with the margins.
        EXPECT_EQ(again.slides.at(0).shapes.at(0).text, t) << c.name;
    }
    // Texts with the usual margins are written as before: without the new member.
    EXPECT_FALSE(serialisePresentation(loadSample()).contains("\"margins\""));
}

TEST(TextBody, ReplacingKeepsTheFormatsAround)
{
    TextBody t;
    t.setText(QStringLiteral("Red Blue"));
    // Covers characters 0 to 2, the word "Red"; the space after it keeps colour 0.
    t.applyFormat(0, 3, [](CharFormat &f) { f.color = 0xFF; });
    // Replaces the four characters of "Blue". The pair \r\n comes in as a single \r, so the text
    // ends with 14 characters, and there must be 14 formats, one for each character, not 15.
    t.replace(4, 4, QStringLiteral("Green\r\nBlue"));
    EXPECT_EQ(t.text, QStringLiteral("Red Green\rBlue"));
    ASSERT_EQ(t.formats.size(), t.text.size());
    EXPECT_EQ(t.formatAt(0).color, 0xFFu);
    EXPECT_EQ(t.formatAt(5).color, 0u);
    // Text typed in place of the red word takes its colour.
    t.replace(0, 3, QStringLiteral("Rose"));
    EXPECT_EQ(t.formatAt(3).color, 0xFFu);
    // An emptied text keeps the format for the next text.
    t.setText(QString());
    t.setText(QStringLiteral("x"));
    EXPECT_EQ(t.formatAt(0).color, 0xFFu);
}

TEST(Tags, NamesAreUpperCaseAndFoundInAnyCase)
{
    Tags t;
    t.add(QStringLiteral("tlx_question"), QString());
    // Adding a name that is there already, in whatever case, replaces its value and makes no
    // second tag.
    t.add(QStringLiteral("TLX_Question"), QStringLiteral("again"));
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(t.name(0), QStringLiteral("TLX_QUESTION"));
    EXPECT_EQ(t.item(QStringLiteral("tlx_QUESTION")), QStringLiteral("again"));
    EXPECT_TRUE(t.remove(QStringLiteral("Tlx_Question")));
    // The first remove took the only tag, so this one reports that there was nothing to remove.
    EXPECT_FALSE(t.remove(QStringLiteral("tlx_question")));
}

TEST(Layouts, ChangingTheLayoutKeepsTexts)
{
    Presentation p;
    Slide &s = p.addSlide(0, Layout::Text);
    ASSERT_EQ(s.shapes.size(), 2);
    s.shapes[0].text.setText(QStringLiteral("Question"));
    s.shapes[1].text.setText(QStringLiteral("Answers"));
    p.applyLayout(s, Layout::TitleOnly);
    ASSERT_NE(s.titleShape(), nullptr);
    EXPECT_EQ(s.titleShape()->text.text, QStringLiteral("Question"));
    // The body with text stays; an empty one would go.
    EXPECT_EQ(s.shapes.size(), 2);
    // A title that still holds text survives a blank layout; an emptied one goes.
    p.applyLayout(s, Layout::Blank);
    ASSERT_NE(s.titleShape(), nullptr);
    // titleShape gives a pointer to const, so the cast is needed to empty the title.
    const_cast<Shape *>(s.titleShape())->text.setText(QString());
    // The slide has the blank layout already. Applying it again must still go through the shapes,
    // or the title emptied in between would stay.
    p.applyLayout(s, Layout::Blank);
    EXPECT_EQ(s.titleShape(), nullptr);
}

TEST(Renderer, DrawsBackgroundShapesAndMeasuresText)
{
    Presentation p = loadSample();
    const QImage img = renderSlide(p, p.slides.at(0), QSize(720, 540));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
    // The master's footer bar.
    EXPECT_EQ(img.pixelColor(360, 530), QColor(0x1F, 0x38, 0x64));
    // The logo picture's red quarter.
    EXPECT_EQ(img.pixelColor(340, 72), QColor(0xE0, 0x30, 0x30));

    Shape s = p.makeShape(ShapeType::TextBox, QStringLiteral("t"));
    s.width = 200;
    s.text.setText(QStringLiteral("One"));
    // This height includes the top and bottom margins. Three lines therefore come to more than
    // twice as much only while a line is higher than the two margins together.
    const double one = textBoundHeight(s);
    s.text.setText(QStringLiteral("One\rTwo\rThree"));
    EXPECT_GT(textBoundHeight(s), one * 2);
    // The length of 100 runs past the 13 characters of the text, which is a short way to format
    // all of it. At 9 points the three lines take less than twice the height measured for the
    // single line.
    s.text.applyFormat(0, 100, [](CharFormat &f) { f.size = 9; });
    EXPECT_LT(textBoundHeight(s), one * 2);
}

namespace {

// The rectangle of the pixels that are not white, in a slide of 720 x 540 points drawn one pixel
// a point.
QRect inkOf(const Presentation &p, const Slide &slide)
{
    const QImage img = renderSlide(p, slide, QSize(720, 540));
    // Starts empty and grows by one pixel at a time into the bounding box; for a blank slide it
    // stays empty. A pixel counts as soon as it is not exactly white, so the smoothed edges of
    // letters belong to the ink.
    QRect ink;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y) != QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace

// The text is drawn inside its frame less the margins, whichever way it is anchored; the words
// wrap at the right margin.
TEST(Renderer, TextLiesWithinTheMargins)
{
    struct Case
    {
        const char *name;
        double left, top, right, bottom;
        int anchor;
        QRect within;  // where the ink must lie (two pixels of smoothing allowed)
    };
    // In the last case margins of 100 and 150 leave 520 x 240 of the 720 x 540 frame, starting at
    // 100,150. Two pixels more on each side make the rectangle 98,148 with 524 x 244. The other
    // rectangles allow for smoothing in the same way.
    const Case cases[] = {
        {"usual margins", kTextMarginX, kTextMarginY, kTextMarginX, kTextMarginY, 1, QRect(5, 1, 712, 536)},
        {"left and top", 300, 200, kTextMarginX, kTextMarginY, 1, QRect(298, 198, 422, 342)},
        {"right and bottom", kTextMarginX, kTextMarginY, 400, 300, 4, QRect(5, 1, 317, 241)},
        {"all round, middle", 100, 150, 100, 150, 3, QRect(98, 148, 524, 244)},
    };
    for (const Case &c : cases) {
        Presentation p;
        Slide slide;
        Shape s = p.makeShape(ShapeType::TextBox, QStringLiteral("t"));
        s.width = 720;
        s.height = 540;
        // Wide letters in many short words, so the line has to wrap and the right margin is put to
        // the test, not only the left one.
        s.text.setText(QStringLiteral("MMM MMM MMM MMM MMM MMM MMM MMM MMM MMM MMM MMM MMM MMM MMM"));
        s.text.applyFormat(0, 100, [](CharFormat &f) { f.size = 30; });
        s.text.marginLeft = c.left;
        s.text.marginTop = c.top;
        s.text.marginRight = c.right;
        s.text.marginBottom = c.bottom;
        s.text.verticalAnchor = c.anchor;
        // The list takes a copy, so the shape has to be complete by now; later changes to s would
        // not reach the slide.
        slide.shapes.append(s);
        const QRect ink = inkOf(p, slide);
        // A slide without ink is reported as such, and not as text in the wrong place.
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        EXPECT_TRUE(c.within.contains(ink)) << c.name << ": ink at " << ink.x() << "," << ink.y() << " "
                                            << ink.width() << "x" << ink.height();
    }
}

// The vertical tab breaks the line within its paragraph: one more line, no more paragraphs.
TEST(Renderer, LineBreakAddsALineNotAParagraph)
{
    Presentation p;
    Shape s = p.makeShape(ShapeType::TextBox, QStringLiteral("t"));
    s.width = 600;
    s.text.bullet = true;
    // Gives the height of a text in lines, with "One" as the measure, and leaves s holding that
    // text. The margins are taken off both heights because they occur once however many lines
    // there are; left in, two lines would come out as less than 2.
    auto linesOf = [&](const QString &text) {
        s.text.setText(QStringLiteral("One"));
        const double margins = s.text.marginTop + s.text.marginBottom;
        const double line = textBoundHeight(s) - margins;
        s.text.setText(text);
        return (textBoundHeight(s) - margins) / line;
    };
    const QChar vt(kLineBreak);
    EXPECT_NEAR(linesOf(QStringLiteral("One") + vt + QStringLiteral("Two")), 2, 0.1);
    EXPECT_NEAR(linesOf(QStringLiteral("One\rTwo")), 2, 0.1);
    // The second break ends an empty line, which takes up height too: One, the empty line, Two and
    // Three make 4.
    EXPECT_NEAR(linesOf(QStringLiteral("One") + vt + vt + QStringLiteral("Two\rThree")), 4, 0.1);
    // A break at the very end already opens the next line, although nothing stands on it.
    EXPECT_NEAR(linesOf(QStringLiteral("One") + vt), 2, 0.1);
    // Taken in as text, the break stays itself and the paragraphs stay two.
    s.text.setText(QStringLiteral("One") + vt + QStringLiteral("Two\r\nThree"));
    EXPECT_EQ(s.text.text, QStringLiteral("One") + vt + QStringLiteral("Two\rThree"));
    EXPECT_EQ(s.text.text.count(QLatin1Char('\r')), 1);
}

// Holds the sample in a host whose show area is 720 x 540, with a show window whose two hooks note
// what it would start and which keys it passes on. The show itself is not started; each test does
// that with m_uid, on the slide it needs.
class ShowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto p = loadSample();
        m_host.setShowGeometry(QRect(0, 0, 720, 540));
        Presentation &added = m_host.addNew();
        m_uid = added.uid;
        added = p;
        // The assignment above brings the sample's uid with it. The one given by addNew is put
        // back, as startShow looks for the presentation by it.
        added.uid = m_uid;
        m_window.startProgram = [this](const QString &cmd) {
            m_started.append(cmd);
            // Tells the window that the program did start.
            return true;
        };
        m_window.keyPublished = [this](int key, Qt::KeyboardModifiers, const QString &) {
            m_keys.append(key);
        };
    }

    int index() { return m_host.showIndex(); }

    Host m_host{QStringLiteral("/tmp/")};
    // Built on m_host and declared after it, so the window is destroyed while its host still
    // exists.
    SlideShowWindow m_window{m_host};
    int m_uid = 0;
    QStringList m_started;
    QList<int> m_keys;
};

TEST_F(ShowFixture, KeysMoveTheShow)
{
    // Listens from before the start, so an end signalled too early would be counted as well.
    QSignalSpy ended(&m_host, &Host::slideShowEnd);
    ASSERT_TRUE(m_host.startShow(m_uid));
    ASSERT_TRUE(m_window.isVisible());
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("PowerPoint Slide Show - demo.ppt"));
    QTest::keyClick(&m_window, Qt::Key_Space);
    EXPECT_EQ(index(), 2);
    QTest::keyClick(&m_window, Qt::Key_PageUp);
    EXPECT_EQ(index(), 1);
    // A digit alone does not move the show; Return then goes to the slide typed.
    QTest::keyClick(&m_window, Qt::Key_3);
    QTest::keyClick(&m_window, Qt::Key_Return);
    EXPECT_EQ(index(), 3);
    QTest::keyClick(&m_window, Qt::Key_B);
    EXPECT_EQ(m_host.show().state, ShowStateValue::Black);
    QTest::keyClick(&m_window, Qt::Key_B);
    EXPECT_EQ(m_host.show().state, ShowStateValue::Running);
    // From the last of the three slides the show does not close but enters a state of its own,
    // Done; it still runs until Escape ends it.
    QTest::keyClick(&m_window, Qt::Key_Right);
    EXPECT_EQ(m_host.show().state, ShowStateValue::Done);
    QTest::keyClick(&m_window, Qt::Key_Escape);
    EXPECT_FALSE(m_host.show().running);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(m_window.isVisible());
    // One entry for each of the eight keys pressed, those the show acted on itself included.
    EXPECT_EQ(m_keys.size(), 8);
    EXPECT_EQ(m_keys.first(), int(Qt::Key_Space));
}

TEST_F(ShowFixture, ClickOnTheTriggerRunsItsProgram)
{
    ASSERT_TRUE(m_host.startShow(m_uid, 2));
    const QRectF r = m_window.slideRect();
    // Turns the point 684,500 of the 720 x 540 slide into window pixels by way of slideRect, so
    // the click meets the trigger even if the slide is drawn at another size or place in the
    // window.
    const QPoint onVote(int(r.x() + 684 * r.width() / 720), int(r.y() + 500 * r.height() / 540));
    QTest::mouseClick(&m_window, Qt::LeftButton, {}, onVote);
    EXPECT_EQ(m_started, QStringList{QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display")});
    // The trigger uses up the click: the program runs and the show stays on its slide.
    EXPECT_EQ(index(), 2);
    // Elsewhere a click moves on.
    QTest::mouseClick(&m_window, Qt::LeftButton, {}, QPoint(int(r.x() + 20), int(r.y() + 20)));
    EXPECT_EQ(index(), 3);
}

// The add-in's vote macros on the sample, whose slide 2 carries the trigger of q1.tlx.
class AddInFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Presentation &added = m_host.addNew();
        const int uid = added.uid;
        added = loadSample();
        // As in the show's fixture, the uid given by the host has to outlast the assignment.
        // Activating that uid makes the presentation the active one, which slide() below reads.
        added.uid = uid;
        m_host.activate(uid);
        m_addIn.startProgram = [this](const QString &cmd) {
            m_started.append(cmd);
            return true;
        };
    }

    // Counts from 1, as the macros' users count slides, and does not check the range: index must
    // lie between 1 and the number of slides.
    Slide &slide(int index) { return m_host.active()->slides[index - 1]; }
    // The host knows the slide being edited by its id, so the number is turned into one first.
    void edit(int index) { m_host.setEditSlide(slide(index).id); }
    // Reads the command line from the first action of the shape named "vote"; a slide without such
    // a shape gives a null string.
    QString triggerOf(int index)
    {
        const Shape *s = slide(index).shapeNamed(QStringLiteral("vote"));
        return s ? s->actions[0].run : QString();
    }

    Host m_host{QStringLiteral("/tmp/")};
    AddIn m_addIn{m_host};
    QStringList m_started;
};

TEST_F(AddInFixture, AddVoteToSlideWithNullLeavesTheSlideAlone)
{
    edit(2);
    const QString before = triggerOf(2);
    // Checked first, so that "unchanged" below means a trigger that is still there and not one
    // that was missing all along.
    ASSERT_EQ(before, QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    const int shapes = int(slide(2).shapes.size());
    for (const char *word : {"NULL", "null"}) {
        EXPECT_FALSE(m_addIn.run(QStringLiteral("AddVoteToSlide"), {QString::fromLatin1(word)}).error);
        EXPECT_EQ(triggerOf(2), before);
        EXPECT_EQ(int(slide(2).shapes.size()), shapes);
    }
    // On a slide without a trigger nothing is added either.
    edit(1);
    EXPECT_FALSE(m_addIn.run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("NULL")}).error);
    EXPECT_EQ(slide(1).shapeNamed(QStringLiteral("vote")), nullptr);
    // A file name still replaces the trigger.
    edit(2);
    EXPECT_FALSE(m_addIn.run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("Question 4.tlx")}).error);
    EXPECT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe Question 4.tlx,Display"));
    // The same number of shapes as before: the new trigger took the place of the old one and was
    // not added beside it.
    EXPECT_EQ(int(slide(2).shapes.size()), shapes);
}

TEST_F(AddInFixture, QuizMacrosStartTheQuizSetUpOnTheSlidesQuizAndTheWizard)
{
    // A slide without a quiz trigger sets up a new quiz; one with a trigger opens its file.
    edit(1);
    EXPECT_FALSE(m_addIn.run(QStringLiteral("QuizSetup"), {}).error);
    ASSERT_FALSE(m_addIn.run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("results.quz")}).error);
    EXPECT_EQ(m_addIn.editSlideQuizFile(), QStringLiteral("results.quz"));
    EXPECT_FALSE(m_addIn.run(QStringLiteral("QuizSetup"), {}).error);
    // On a slide with a quiz the preferences lead to the quiz set-up too, so the same command line
    // is expected twice in the list below.
    EXPECT_FALSE(m_addIn.run(QStringLiteral("VotePreferences"), {}).error);
    // The wizard offers the list of voting slides, written first beside the presentation.
    QTemporaryDir folder;
    // No demo.ppt is written there; the path only tells the macro which folder the list belongs
    // in.
    m_host.active()->filePath = folder.path() + QStringLiteral("/demo.ppt");
    EXPECT_FALSE(m_addIn.run(QStringLiteral("quizwizard"), {}).error);
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("/quizslds.txt")));
    EXPECT_EQ(m_started,
        QStringList({QStringLiteral("c:\\tallix\\Quiz.exe Setup"),
            QStringLiteral("c:\\tallix\\Quiz.exe results.quz,Setup"),
            QStringLiteral("c:\\tallix\\Quiz.exe results.quz,Setup"),
            QStringLiteral("c:\\tallix\\Quiz.exe WIZARD")}));

    // The editing window's menu holds both.
    MainWindow window(m_host, m_addIn);
    QStringList entries;
    // The texts are compared as stored, with the & that marks the shortcut letter and the closing
    // dots.
    for (QAction *a : window.findChildren<QAction *>())
        entries << a->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("Quiz &Wizard...")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Quiz Set&up...")));
}

// Keypad Setup opens from the editing window's "tallix" menu: the controller is asked for it.
TEST_F(AddInFixture, KeypadSetupAsksTheControllerForItsSetUp)
{
    EXPECT_TRUE(m_addIn.run(QStringLiteral("KeypadSetup"), {}).error);  // no way to the controller
    QStringList sent;
    bool reached = false;
    // Stands in for the controller: notes the command and answers with reached, which the test
    // switches from false to true.
    m_addIn.controllerCommand = [&](const QString &command) {
        sent << command;
        return reached;
    };
    // The command goes out but is not taken, and the macro reports that as an error. It counts in
    // sent all the same, so the menu entry below makes the second INIT.
    EXPECT_TRUE(m_addIn.run(QStringLiteral("KeypadSetup"), {}).error);
    reached = true;
    MainWindow window(m_host, m_addIn);
    QAction *entry = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("Keypa&d Setup..."))
            entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(sent, QStringList({QStringLiteral("INIT"), QStringLiteral("INIT")}));
    EXPECT_TRUE(m_started.isEmpty());
}

TEST_F(AddInFixture, VotePreferencesOpensTheEditorOnTheSlidesVote)
{
    edit(2);
    // The kind of file in the slide's trigger decides what is started: q1.tlx opens in
    // Columns.exe, a slide without a trigger passes NULL to the same program, and a .rsh file goes
    // to Zazude.exe.
    EXPECT_FALSE(m_addIn.run(QStringLiteral("VotePreferences"), {}).error);
    edit(1);
    EXPECT_FALSE(m_addIn.run(QStringLiteral("VotePreferences"), {}).error);
    // A reshow slide opens its definition in the reshow's definition dialog.
    edit(3);
    ASSERT_FALSE(m_addIn.run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("IW-1.rsh")}).error);
    EXPECT_FALSE(m_addIn.run(QStringLiteral("VotePreferences"), {}).error);
    EXPECT_EQ(m_started,
        QStringList({QStringLiteral("c:\\tallix\\Columns.exe q1.tlx"),
            QStringLiteral("c:\\tallix\\Columns.exe NULL"),
            QStringLiteral("c:\\tallix\\Zazude.exe IW-1.rsh")}));

    // The editing window's menu entry runs the same macro.
    MainWindow window(m_host, m_addIn);
    QAction *entry = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("Vote &Preferences..."))
            entry = a;
    ASSERT_NE(entry, nullptr);
    // The edited slide changes from 3 to 2 after the window was made, so the entry has to look at
    // the slide when it is triggered, not when the menu was built.
    edit(2);
    entry->trigger();
    EXPECT_EQ(m_started.last(), QStringLiteral("c:\\tallix\\Columns.exe q1.tlx"));
    // A reshow is built from the menu too, by the reshow wizard.
    QAction *reshow = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("Add a Res&how Slide..."))
            reshow = a;
    ASSERT_NE(reshow, nullptr);
    reshow->trigger();
    EXPECT_EQ(m_started.last(), QStringLiteral("c:\\tallix\\Zazude.exe WIZARD"));
}

namespace {

// Looks through all actions below the window, those of its submenus included, for exactly this
// text, & and dots included. The first match is returned, and nullptr means that there is no such
// entry.
QAction *menuEntry(QWidget &window, const QString &text)
{
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The rapid templates and the question import start from the "tallix" menu; a template written
// later is there once the add-in's voting menu is added again.
TEST(VotingMenu, RapidTemplatesAndImportStartColumnsAndFollowNewTemplates)
{
    QTemporaryDir install;
    ASSERT_TRUE(install.isValid());
    const QString templates = install.path() + QStringLiteral("/template/flashpoll/");
    ASSERT_TRUE(QDir().mkpath(templates));
    const auto writeTemplate = [&](const QString &file) {
        QFile f(templates + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1\r\n2\r\nYes\r\nNo\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nQ\r\n");
    };
    // The entry's name is the file's name without "gen_" and the ending, so gen_Poll.fpq appears
    // as "Poll".
    writeTemplate(QStringLiteral("gen_Poll.fpq"));
    writeTemplate(QStringLiteral("Plain.fpq"));  // no rapid template
    // The host gets the temporary folder, closed by a slash, as its install folder, so the menu
    // lists the templates written above and not those of an installed program. They have to exist
    // before the window is made, because that is when the menu is filled.
    Host host(install.path() + QLatin1Char('/'));
    AddIn addIn(host);
    QStringList started;
    addIn.startProgram = [&](const QString &cmd) {
        started << cmd;
        return true;
    };
    MainWindow window(host, addIn);
    ASSERT_NE(menuEntry(window, QStringLiteral("Flashpoll R&apid")), nullptr);
    EXPECT_EQ(menuEntry(window, QStringLiteral("Plain")), nullptr);
    // The entry for choosing a template and the one for a given template start the same command,
    // which ends in SHOWMENU or in the template's name.
    for (const char *entry : {"&Choose a Template...", "Poll", "Imp&ort Questions..."}) {
        QAction *a = menuEntry(window, QString::fromLatin1(entry));
        ASSERT_NE(a, nullptr) << entry;
        a->trigger();
    }
    EXPECT_EQ(started,
        (QStringList{QStringLiteral("c:\\tallix\\Columns.exe FLASHPOLL,AUTO,SHOWMENU"),
            QStringLiteral("c:\\tallix\\Columns.exe FLASHPOLL,AUTO,Poll"),
            QStringLiteral("c:\\tallix\\Columns.exe IMPORT")}));

    // As the writer of a template has the menu rebuilt.
    writeTemplate(QStringLiteral("gen_Lunch & more.fpq"));
    // Not there yet: writing the file alone does not change a menu already built.
    EXPECT_EQ(menuEntry(window, QStringLiteral("Lunch && more")), nullptr);
    EXPECT_FALSE(addIn.run(QStringLiteral("RemoveVotingMenu"), {}).error);
    EXPECT_FALSE(addIn.run(QStringLiteral("AddVotingMenu"), {}).error);
    // Looked up only after the menu has been rebuilt. In a menu text a single & marks the shortcut
    // letter, so the one in the name is doubled there, while the command line below keeps it
    // single.
    QAction *added = menuEntry(window, QStringLiteral("Lunch && more"));
    ASSERT_NE(added, nullptr);
    added->trigger();
    EXPECT_EQ(started.last(), QStringLiteral("c:\\tallix\\Columns.exe FLASHPOLL,AUTO,Lunch & more"));
    // The rebuilt menu holds the earlier template as well as the new one.
    EXPECT_NE(menuEntry(window, QStringLiteral("Poll")), nullptr);
}

}  // namespace
