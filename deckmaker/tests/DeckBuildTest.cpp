// The deck maker's window over a real slidehost on a copy of the sample presentation: the report
// files of a matrix process beside it, the template chosen from the script.
#include "common/Files.h"
#include "deckmaker/forms/DeckMaker.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::deckmaker;

namespace {

QString templatePath()
{
    return tallix::testing::sourceFolder() + QStringLiteral("/deckmaker/templates/Report.ppt");
}

// A report text of n four-line blocks.
QString reportText(int items)
{
    // Each block is four lines of text and a blank one, lettered from A: two items give "A: Risk
    // number 1" and "B: Risk number 2". The letters hold for up to 26 items.
    QString text;
    for (int i = 0; i < items; ++i) {
        text += QStringLiteral("%1: Risk number %2\r\nImpact - Average: 3.5\r\nCategory: Unallocated\r\n"
                               "Notes/comments: None\r\n\r\n")
                    .arg(QChar(u'A' + i))
                    .arg(i + 1);
    }
    return text + QStringLiteral("\r\n\r\n");
}

// A test calls start() first, since it sets the paths the other helpers use, then writeReport()
// and run(), and reads the result from the live presentation through added() and shapeText(). The
// window under test runs in this process, while slidehost is a process of its own.
class DeckBuild : public ::testing::Test
{
protected:
    // The sample with its body text at size, slidehost on it, slide 2 selected.
    void start(int bodySize = 18)
    {
        // An ASSERT in a helper such as this one leaves the helper, not the test that called it.
        ASSERT_TRUE(m_dir.isValid());
        m_file = ppt::testing::copySample(m_dir.path());
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        // toObject() gives a copy, so the changed font goes back into the master and the master
        // into the root; without both inserts the file would keep its old size.
        QJsonObject master = root.value(QStringLiteral("master")).toObject();
        QJsonObject body = master.value(QStringLiteral("bodyFont")).toObject();
        body.insert(QStringLiteral("size"), bodySize);
        master.insert(QStringLiteral("bodyFont"), body);
        root.insert(QStringLiteral("master"), master);
        // The size has to be in the file before slidehost is started on it. It decides how many
        // list blocks fit on a page, which the tests count.
        ASSERT_TRUE(writeWholeBytes(m_file, QJsonDocument(root).toJson()).ok);
        m_app = m_host.start({m_file});
        ASSERT_TRUE(m_app.isAttached());
        presentation = m_app.ActivePresentation();
        // The build inserts after the selected slide, so with slide 2 selected the first new slide
        // is number 3. Tests that append select the last slide instead.
        ASSERT_TRUE(presentation.Slides().Item(2).Select());
        folder = m_dir.path() + QLatin1Char('/');
        // The blank in the name is deliberate work for the command line, where run() writes it as
        // "^".
        process = folder + QStringLiteral("my risks.mtx");
        capture = folder + QStringLiteral("my risks_cap/");
        ASSERT_TRUE(writeWholeFile(process, QStringLiteral("x")).ok);
        ASSERT_TRUE(QDir().mkpath(capture + QStringLiteral("rirare")));
        QImage graph(400, 300, QImage::Format_RGB32);
        graph.fill(QColor(0x33, 0x99, 0xcc));
        ASSERT_TRUE(graph.save(capture + QStringLiteral("rirare/rirare1.png")));
        // The same picture outside the capture folder: it can be loaded, so its place is the
        // reason when no slide is made of it.
        ASSERT_TRUE(graph.save(folder + QStringLiteral("outside.png")));
    }
    void TearDown() override
    {
        // start() may have failed before it attached, and then there is no application to quit.
        if (m_app.isAttached())
            m_host.quit(m_app);
    }

    void writeReport(const QString &manager, int items)
    {
        ASSERT_TRUE(writeWholeFile(capture + QStringLiteral("my risks.mgr"), manager).ok);
        ASSERT_TRUE(writeWholeFile(capture + QStringLiteral("my risks.rsk"), reportText(items)).ok);
    }

    // Runs the window on the process, blanks as "^", until it ends.
    std::optional<BuildEnd> run(DeckMaker &form)
    {
        // No pause between slides; the cancel test sets a long one and so does not use run().
        form.state().pauseMs = 0;
        // The test's own event loop has to go on, so the end is recorded rather than carried out.
        // The flag is not reset here: a test that runs twice must clear it in between.
        form.quit = [this](int) { ended = true; };
        form.Form_Load(QString(process).replace(QLatin1Char(' '), QLatin1Char('^')));
        // Form_Load has only posted the click on OK when it returns; the build takes place while
        // this waits.
        EXPECT_TRUE(waitUntil([this] { return ended; }, 60000));
        // Empty when the window ended without a build, as it does for a refused path.
        return form.endedWith();
    }

    static QString shapeText(const ppt::Slide &slide, int index)
    {
        // Shapes count from 1: on the title and list slides 1 is the title and 2 the text below
        // it.
        return slide.Shapes().Item(index).TextFrame().TextRange().Text();
    }

    static QString marker() { return readWholeFile(installFolder() + kDeckmakerMarker).text; }

    // Every slide after the selected one that carries the tag.
    QList<ppt::Slide> added() const
    {
        // The whole presentation is searched, in slide order. The sample's own slides have no such
        // tag, and where the new ones stand is for the tests to check.
        QList<ppt::Slide> slides;
        for (const ppt::Slide &s : presentation.Slides().all())
            if (!s.Tags().Item(kExtraSlideTag).isEmpty())
                slides << s;
        return slides;
    }

    // The added slides drawn as the show draws them, for a person to look at.
    void drawAdded(const QString &name)
    {
        // The pictures are drawn from the file, so the slides in slidehost must be saved to it
        // first.
        ASSERT_TRUE(presentation.Save());
        slidehost::Presentation saved;
        ASSERT_TRUE(slidehost::loadPresentation(m_file, saved).ok);
        const QString pictures = tallix::testing::pictureFolder(QStringLiteral("deckmaker"));
        int n = 0;
        for (const slidehost::Slide &slide : saved.slides) {
            // Counted before untagged slides are skipped, so the picture's name carries the
            // slide's number in the deck: the first new slide after slide 2 is
            // "size18-slide3.png".
            ++n;
            if (slide.tags.item(kExtraSlideTag).isEmpty())
                continue;
            ASSERT_TRUE(slidehost::renderSlide(saved, slide, QSize(960, 720))
                            .save(pictures + QStringLiteral("/%1-slide%2.png").arg(name).arg(n)));
        }
    }

    // Declared first and therefore destroyed last: the folder is still there while the host and
    // the presentation go.
    QTemporaryDir m_dir;
    QString m_file;
    ppt::testing::SlideHostProcess m_host;
    ppt::Application m_app;
    ppt::Presentation presentation;
    QString folder, process, capture;
    bool ended = false;
};

// The end of a manager file, from the close of the included entries on. Header and footer come out
// joined as "Board, May". The risktitle line is left to the tests, which add their own.
const QString kOptions = QStringLiteral("Rejected\r\nText Options\r\nheader := \"Board\"\r\nfooter := \"May\"\r\n"
                                        "maintitle := \"Risk review\"\r\nsubtitle := \"Spring\"\r\n");

TEST_F(DeckBuild, AFullReportInsertsTitleListAndPicturesAfterTheSelectedSlide)
{
    start(18);
    const int before = presentation.Slides().Count();
    // Read before the build, because this slide moves: five slides inserted after slide 2 make
    // slide 3 number 8.
    const QString lastSlideTitle = shapeText(presentation.Slides().Item(3), 1);
    // Old paths: the capture folder in another case and with backslashes; one picture missing,
    // one outside the capture folder.
    writeReport(QStringLiteral("Included\r\n,8\r\n,9\r\n") + capture + QStringLiteral("RIRARE\\rirare1.png,0\r\n")
            + capture + QStringLiteral("rirare\\gone.png,0\r\n") + folder + QStringLiteral("outside.png,0\r\n")
            + kOptions + QStringLiteral("risktitle := \"Top risks\"\r\n"),
        5);
    tallix::testing::ScopedPrompt prompt;
    // The template is asked for in the middle of the build, so the answer must be in place before
    // run().
    prompt.answerOpenFile(templatePath(), QStringLiteral("Slide Layout Master"));
    DeckMaker form;
    ASSERT_EQ(run(form), BuildEnd::Finished);
    EXPECT_EQ(marker(), QStringLiteral("\"Closed Rirare Insert\"\r\n"));
    EXPECT_EQ(form.Status()->text(), QStringLiteral("All Finished, Cleaning up"));

    // Title, three list pages of two, two and one blocks, one picture: after slide 2.
    const QList<ppt::Slide> slides = added();
    ASSERT_EQ(slides.size(), 5);
    EXPECT_EQ(presentation.Slides().Count(), before + 5);
    for (int i = 0; i < slides.size(); ++i) {
        EXPECT_EQ(slides[i].SlideIndex(), 3 + i);
        // The tag holds the slide's own number, so it must agree with the position, 3 to 7 here.
        EXPECT_EQ(slides[i].Tags().Item(kExtraSlideTag), QString::number(3 + i));
        // "DelMe" is the name of a filler slide, which a finished build has removed.
        EXPECT_NE(slides[i].Name(), QStringLiteral("DelMe"));
        const ppt::HeadersFooters marks = slides[i].HeadersFooters();
        EXPECT_EQ(marks.Footer().Text(), QStringLiteral("Board, May"));
        EXPECT_TRUE(marks.Footer().Visible());
        EXPECT_TRUE(marks.SlideNumber().Visible());
        EXPECT_TRUE(marks.DateAndTime().Visible());
    }
    EXPECT_EQ(slides[0].Layout(), 1);
    EXPECT_EQ(shapeText(slides[0], 1), QStringLiteral("Risk review"));
    EXPECT_EQ(shapeText(slides[0], 2), QStringLiteral("Spring"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(slides[i].Layout(), 2);
        EXPECT_EQ(shapeText(slides[i], 1), QStringLiteral("Top risks"));
    }
    // Five blocks at two a page: A and B, C and D, then E alone.
    EXPECT_TRUE(shapeText(slides[1], 2).startsWith(QStringLiteral("A: Risk number 1")));
    EXPECT_TRUE(shapeText(slides[1], 2).contains(QStringLiteral("B: Risk number 2")));
    EXPECT_FALSE(shapeText(slides[1], 2).contains(QStringLiteral("C: ")));
    EXPECT_TRUE(shapeText(slides[2], 2).startsWith(QStringLiteral("C: Risk number 3")));
    EXPECT_TRUE(shapeText(slides[3], 2).startsWith(QStringLiteral("E: Risk number 5")));
    EXPECT_FALSE(slides[1].Shapes().Item(2).TextFrame().TextRange().ParagraphFormat().Bullet().Visible());
    // The picture slide: the template's title emptied, its frame replaced by the graph.
    bool picture = false;
    for (const ppt::Shape &shape : slides[4].Shapes().all())
        picture = picture || shape.Type() == 13;
    EXPECT_TRUE(picture);
    // The presenter's next slide is as it was, without a footer of the report.
    const ppt::Slide next = presentation.Slides().Item(8);
    EXPECT_EQ(shapeText(next, 1), lastSlideTitle);
    EXPECT_NE(next.HeadersFooters().Footer().Text(), QStringLiteral("Board, May"));
    drawAdded(QStringLiteral("size18"));
}

TEST_F(DeckBuild, ListPagesAtSize24AndTwoListsEachShowTheWholeList)
{
    start(24);
    // Three blocks take two pages, and the list is asked for twice, so four slides come. There is
    // no ",8" entry and so no title slide.
    writeReport(QStringLiteral("Included\r\n,9\r\n,9\r\n") + kOptions + QStringLiteral("risktitle := \"Top\"\r\n"), 3);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerOpenFile(templatePath());
    DeckMaker form;
    ASSERT_EQ(run(form), BuildEnd::Finished);
    // Nine lines a page: two blocks a page, the third on a last page; twice.
    const QList<ppt::Slide> slides = added();
    ASSERT_EQ(slides.size(), 4);
    // 0 and 2 are the first pages of the two lists. The second list must start again at A, not go
    // on where the first one stopped.
    for (int list : {0, 2}) {
        EXPECT_TRUE(shapeText(slides[list], 2).startsWith(QStringLiteral("A: Risk number 1")));
        EXPECT_TRUE(shapeText(slides[list + 1], 2).startsWith(QStringLiteral("C: Risk number 3")));
        // Without a title slide the pages keep their own titles.
        EXPECT_EQ(shapeText(slides[list], 1), QStringLiteral("list holder"));
        EXPECT_EQ(shapeText(slides[list + 1], 1), QStringLiteral("Dummy Risk list"));
    }
    drawAdded(QStringLiteral("size24"));
}

TEST_F(DeckBuild, PicturesAppendedAtTheEndUseAFillerThatIsGoneAfterwards)
{
    start();
    const int count = presentation.Slides().Count();
    // With the last slide selected nothing follows the new pictures, which is the case that needs
    // a filler.
    ASSERT_TRUE(presentation.Slides().Item(count).Select());
    // One file named twice still makes two slides, whatever the number behind the comma, 0 or 1
    // here.
    writeReport(QStringLiteral("Included\r\n") + capture + QStringLiteral("rirare/rirare1.png,0\r\n") + capture
            + QStringLiteral("rirare/rirare1.png,1\r\n") + kOptions + QStringLiteral("risktitle := \"T\"\r\n"),
        1);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerOpenFile(templatePath());
    DeckMaker form;
    ASSERT_EQ(run(form), BuildEnd::Finished);
    // A filler left behind would make this count + 3.
    EXPECT_EQ(presentation.Slides().Count(), count + 2);
    for (const ppt::Slide &s : presentation.Slides().all())
        EXPECT_NE(s.Name(), QStringLiteral("DelMe"));
    EXPECT_EQ(added().size(), 2);
}

TEST_F(DeckBuild, AMalformedManagerFileLeavesTheSlidesMadeAndItsFillers)
{
    start();
    const int count = presentation.Slides().Count();
    ASSERT_TRUE(presentation.Slides().Item(count).Select());
    // The text options start with the footer, so the header line is missing. That comes to light
    // after the slides are in, which is why they are still there at the end.
    writeReport(QStringLiteral("Included\r\n,8\r\n") + capture
            + QStringLiteral("rirare/rirare1.png,0\r\nRejected\r\nText Options\r\nfooter := \"x\"\r\n"),
        1);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerOpenFile(templatePath());
    DeckMaker form;
    ASSERT_EQ(run(form), BuildEnd::Malformed);
    EXPECT_EQ(form.Status()->text(), QStringLiteral("MGR File malformed, no header line."));
    EXPECT_EQ(marker(), QStringLiteral("\"Closed Rirare Insert\"\r\n"));
    // Title, picture and the filler behind it; the title slide keeps its holder texts.
    EXPECT_EQ(presentation.Slides().Count(), count + 3);
    EXPECT_EQ(presentation.Slides().Item(count + 3).Name(), QStringLiteral("DelMe"));
    EXPECT_EQ(shapeText(presentation.Slides().Item(count + 1), 1), QStringLiteral("Title Holder"));
}

TEST_F(DeckBuild, BadReportFilesOrNoTemplateEndWithTheMarkerAndNoSlides)
{
    start();
    const int count = presentation.Slides().Count();
    struct Case
    {
        // A null manager text means no file at all, while an empty message means that the build
        // gets as far as the template dialog and is cancelled there.
        const char *name;
        QString manager;
        QString list;
        QString message;  // the critical message, or none
        BuildEnd end;
        QString status;
    };
    const QString good = QStringLiteral("Included\r\n,9\r\n") + kOptions;
    // The cases follow the build's path: manager file, list file, template. Bad files end through
    // Cancel, hence "Cancelling"; a missing template keeps its own status text.
    const Case cases[] = {
        {"lower-case first line", QStringLiteral("included\r\n,9\r\n"), reportText(1),
            QStringLiteral("Manager file not found or corrupt first line.*"), BuildEnd::BadFiles,
            QStringLiteral("Cancelling")},
        // No manager file at all: which file, and which program writes it.
        {"no manager file", QString(), reportText(1),
            QStringLiteral("Manager file not found or corrupt first line.\r\n\r\n*my risks.mgr does not exist: the print "
                           "extension pagewright writes it*"),
            BuildEnd::BadFiles, QStringLiteral("Cancelling")},
        {"empty first list line", good, QStringLiteral("\r\nA: x\r\n"), QStringLiteral("List file not found or corrupt.*"),
            BuildEnd::BadFiles, QStringLiteral("Cancelling")},
        {"template cancelled", good, reportText(1), QString(), BuildEnd::NoLayout, QStringLiteral("No Layout Selected")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A marker from an earlier case would let this one pass without writing any.
        QFile::remove(installFolder() + kDeckmakerMarker);
        if (c.manager.isNull())
            QFile::remove(capture + QStringLiteral("my risks.mgr"));
        else
            ASSERT_TRUE(writeWholeFile(capture + QStringLiteral("my risks.mgr"), c.manager).ok);
        ASSERT_TRUE(writeWholeFile(capture + QStringLiteral("my risks.rsk"), c.list).ok);
        tallix::testing::ScopedPrompt prompt;
        // One answer is prepared, for the box or dialog this case should bring up.
        if (c.message.isEmpty())
            prompt.answerOpenFile(std::nullopt);
        else
            prompt.answerMsgBox(MsgResult::Ok, c.message);
        DeckMaker form;
        // Still true from the case before, which would end the wait in run() before this build has
        // begun.
        ended = false;
        EXPECT_EQ(run(form), c.end);
        EXPECT_EQ(form.Status()->text(), c.status);
        EXPECT_EQ(marker(), QStringLiteral("\"Closed Rirare Insert\"\r\n"));
        EXPECT_EQ(presentation.Slides().Count(), count);
    }
}

TEST_F(DeckBuild, WithoutAMatrixProcessNothingIsBuiltAndTheMarkerGoesToTheInstallFolder)
{
    start();
    // No path, a path to a file that does not exist, and a file that exists but is the
    // presentation, not a matrix process.
    for (const QString &line : {QString(), QStringLiteral("/nowhere/risks.mtx"), m_file}) {
        SCOPED_TRACE(line.toStdString());
        QFile::remove(installFolder() + kDeckmakerMarker);
        tallix::testing::ScopedPrompt prompt;
        // The star covers the reason that follows for the two refused paths; an empty line gives
        // the bare message.
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Valid matix information not recieved*"));
        DeckMaker form;
        bool quit = false;
        form.quit = [&](int) { quit = true; };
        form.Form_Load(line);
        // No waiting is needed: a refusal shows its message, writes the marker and calls quit
        // before Form_Load returns.
        EXPECT_TRUE(quit);
        EXPECT_EQ(marker(), QStringLiteral("\"Closed Rirare Insert\"\r\n"));
    }
}

TEST_F(DeckBuild, CancelInAPauseEndsAtOnceAndKeepsTheSlidesMade)
{
    start();
    writeReport(QStringLiteral("Included\r\n,8\r\n,9\r\n,8\r\n") + kOptions + QStringLiteral("risktitle := \"T\"\r\n"), 1);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerOpenFile(templatePath());
    const int count = presentation.Slides().Count();
    DeckMaker form;
    // Longer than the 30 seconds waited below, so the test passes only if Cancel cuts the pause
    // short.
    form.state().pauseMs = 60000;
    form.quit = [this](int) { ended = true; };
    QTimer::singleShot(0, &form, [&] {
        form.Form_Load(QString(process).replace(QLatin1Char(' '), QLatin1Char('^')));
    });
    // The first slide is in: Cancel, pressed in the build's pause.
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        // Cancel changes the status text to "Cancelling", so later ticks no longer match and the
        // button is pressed once.
        if (form.Status()->text().startsWith(QLatin1String("Added Title Page")))
            form.Cmd_Cancel()->click();
    });
    presenter.start(20);
    ASSERT_TRUE(waitUntil([this] { return ended; }, 30000));
    presenter.stop();
    EXPECT_EQ(form.endedWith(), BuildEnd::Cancelled);
    EXPECT_EQ(form.Status()->text(), QStringLiteral("Cancelling"));
    EXPECT_EQ(marker(), QStringLiteral("\"Closed Rirare Insert\"\r\n"));
    // Of the three entries, title, list and title, the first was done; its slide stays and the
    // others were not begun.
    EXPECT_EQ(presentation.Slides().Count(), count + 1);
}

}  // namespace
