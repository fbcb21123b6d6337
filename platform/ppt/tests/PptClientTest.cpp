/*
 * Drives a running slidehost process through the client wrappers and checks the values, refusals
 * and events that come back. The PptClient tests begin attached to a host on a fresh copy of the
 * sample, while the PptAttach and PptStart tests arrange their own conditions. Tests of saved
 * changes quit the first host and read them back through a second one, so that they see what
 * reached the file. Checks of lastError directly follow the call they are about, because a later
 * call replaces it.
 */
#include "platform/ppt/tests/SampleSlideHost.h"
#include "testing/TestEnv.h"

#include "common/forms/Clipboard.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tallix::ppt;
using tallix::ppt::testing::copySample;
using tallix::ppt::testing::SampleSlideHost;
using tallix::ppt::testing::SlideHostProcess;
using tallix::ppt::testing::waitFor;

namespace ppt_client_test {

// Hashes the whole content, so that equal digests before and after a refused open show the file
// was not rewritten. The file must exist, as an unopened one would hash like an empty one.
QByteArray digest(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class PptClient : public SampleSlideHost
{
protected:
    // Looks the slide up afresh by its 1-based position in the active presentation, so the same
    // number can mean another slide after an insertion or a paste.
    Slide slide(int i) { return m_app.ActivePresentation().Slides().Item(i); }
};

// Needs a machine state with no slidehost running. The second attach would succeed if the first
// attempt or the Count call had launched one.
TEST(PptAttach, NoRunningInstanceGives429)
{
    const Application app = Application::attach(200);
    EXPECT_FALSE(app.isAttached());
    EXPECT_EQ(app.lastError().code, kErrNotRunning);
    // Every use fails the same way and nothing is started.
    EXPECT_EQ(app.Presentations().Count(), 0);
    EXPECT_EQ(app.lastError().code, kErrNotRunning);
    EXPECT_FALSE(Application::attach(200).isAttached());
}

TEST_F(PptClient, ReadsThePresentationShapesAndActions)
{
    EXPECT_GE(m_app.Version().toDouble(), 9.0);
    // The add-in's path has no closing slash while installFolder ends with one, hence the slash
    // added here.
    EXPECT_EQ(m_app.AddIns(QStringLiteral("tallix")).Path() + QLatin1Char('/'), tallix::installFolder());
    const Presentation p = m_app.ActivePresentation();
    EXPECT_EQ(p.Name(), QStringLiteral("demo.ppt"));
    EXPECT_EQ(p.Path(), QFileInfo(m_file).absolutePath());
    EXPECT_EQ(m_app.Presentations().Count(), 1);
    EXPECT_EQ(m_app.Presentations().Item(QStringLiteral("demo.ppt")).Name(), QStringLiteral("demo.ppt"));
    ASSERT_EQ(p.Slides().Count(), 3);
    EXPECT_DOUBLE_EQ(p.PageSetup().SlideWidth(), 720);
    EXPECT_DOUBLE_EQ(p.PageSetup().SlideHeight(), 540);

    const Slide voting = slide(2);
    EXPECT_EQ(voting.SlideIndex(), 2);
    EXPECT_EQ(voting.Layout(), 2);
    EXPECT_EQ(voting.Shapes().Title().TextFrame().TextRange().Text(),
        QStringLiteral("Which colour do you like best?"));
    const Shape vote = voting.Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(vote.isValid());
    EXPECT_EQ(vote.ActionSettings(1).Action(), 9);
    EXPECT_EQ(vote.ActionSettings(1).Run(), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    EXPECT_EQ(vote.AutoShapeType(), 1);
    // Text placeholders are rectangles.
    EXPECT_EQ(voting.Shapes().Title().AutoShapeType(), 1);
    // The same left edge AddTriggerShape computes for a 720-point master: 720 - 72 = 648.
    EXPECT_DOUBLE_EQ(vote.Left(), 648);
    // Flags read back as integers, -1 for true and 0 for false, so a comparison with 1 would fail.
    EXPECT_EQ(vote.Visible(), -1);
    // Shape names are case-sensitive; the lookup of a missing item is refused.
    const Shape upper = voting.Shapes().Item(QStringLiteral("VOTE"));
    EXPECT_FALSE(upper.isValid());
    EXPECT_EQ(m_app.lastError().code, kErrRefused);
    // An invalid shape can still be asked: it answers with an empty value and the refusal is set
    // again.
    EXPECT_EQ(upper.Name(), QString());
    EXPECT_EQ(m_app.lastError().code, kErrRefused);

    // Enumeration in z-order and the per-character font of the answers.
    const QList<Shape> shapes = voting.Shapes().all();
    ASSERT_EQ(shapes.size(), 3);
    // The list counts from 0, unlike Item, so index 2 is the third and topmost shape.
    EXPECT_EQ(shapes.at(2).Name(), QStringLiteral("vote"));
    const TextRange answers = voting.Shapes().Placeholders().Item(2).TextFrame().TextRange();
    EXPECT_EQ(answers.Text(), QStringLiteral("1. Red\r2. Green\r3. Blue\r4. Yellow"));
    // Paragraphs are parted by a carriage return, and a paragraph's text includes the one that
    // ends it.
    EXPECT_EQ(answers.Paragraphs(2).Text(), QStringLiteral("2. Green\r"));
    // Characters takes a 1-based start and a length: in "1. Red" the R is character 4, and 3
    // characters make "Red".
    EXPECT_EQ(answers.Characters(4, 3).Text(), QStringLiteral("Red"));
    EXPECT_DOUBLE_EQ(answers.Font().Size(), 28);
    EXPECT_EQ(answers.Font().Name(), QStringLiteral("Arial"));

    // The master's colour scheme, as the chart colours read it.
    const ColorScheme scheme = p.SlideMaster().ColorScheme();
    EXPECT_EQ(scheme.Colors(5).RGB(), 0xCC9933);  // #3399CC as 0x00BBGGRR
    EXPECT_EQ(scheme.Colors(1).RGB(), 0xFFFFFF);
}

TEST_F(PptClient, SlideShowMovesAndRaisesEvents)
{
    ApplicationEvents *events = m_app.events();
    ASSERT_NE(events, nullptr);
    // The spies must be in place before Run, or the begin event could pass unseen.
    QSignalSpy begin(events, &ApplicationEvents::SlideShowBegin);
    QSignalSpy next(events, &ApplicationEvents::SlideShowNextSlide);
    QSignalSpy end(events, &ApplicationEvents::SlideShowEnd);
    const Presentation p = m_app.ActivePresentation();

    EXPECT_EQ(m_app.SlideShowWindows().Count(), 0);
    EXPECT_FALSE(p.SlideShowWindow().isValid());
    EXPECT_EQ(m_app.lastError().code, kErrRefused);

    const SlideShowWindow w = p.SlideShowSettings().Run();
    ASSERT_TRUE(w.isValid());
    // Events arrive through the event loop, apart from the answer to Run, so the count has to be
    // waited for before the spy's first entry is read.
    ASSERT_TRUE(waitFor([&] { return begin.count() == 1; }));
    EXPECT_EQ(m_app.SlideShowWindows().Count(), 1);
    // The event's argument is a usable window reference, not just a notice: its view can be asked
    // for the current slide.
    const SlideShowWindow fromEvent = begin.at(0).at(0).value<SlideShowWindow>();
    EXPECT_EQ(fromEvent.View().Slide().SlideIndex(), 1);
    EXPECT_EQ(w.View().State(), 1);

    w.View().Next();
    EXPECT_EQ(p.SlideShowWindow().View().Slide().SlideNumber(), 2);
    // An empty result alone does not prove that the macro ran, so lastError is checked as well.
    // The show was on slide 2 and this takes it to 3.
    EXPECT_EQ(m_app.Run(QStringLiteral("GoToNextSlide"), {0}), QVariant());
    EXPECT_TRUE(m_app.lastError().ok());
    EXPECT_EQ(w.View().Slide().SlideIndex(), 3);
    // Past the last slide the show waits on its end screen, then ends.
    w.View().Next();
    EXPECT_EQ(w.View().State(), 5);
    // Stepping back from the end screen returns to a running show, whose state is 1 again.
    m_app.Run(QStringLiteral("GoToPreviousSlide"), {0});
    EXPECT_EQ(w.View().State(), 1);
    EXPECT_TRUE(w.View().GotoSlide(1));
    EXPECT_EQ(m_app.SlideShowWindows().Item(1).View().Slide().SlideIndex(), 1);
    // The sample has three slides, so 9 is out of range; the move is refused and the show goes on.
    EXPECT_FALSE(w.View().GotoSlide(9));
    EXPECT_EQ(m_app.lastError().code, kErrRefused);
    w.View().setState(3);
    EXPECT_EQ(w.View().State(), 3);
    // Four moves landed on a slide: to 2, to 3, back from the end screen and to 1. The lower bound
    // leaves room for a host that raises the event for other steps too.
    ASSERT_TRUE(waitFor([&] { return next.count() >= 4; }));

    EXPECT_TRUE(w.View().Exit());
    ASSERT_TRUE(waitFor([&] { return end.count() == 1; }));
    EXPECT_EQ(end.at(0).at(0).value<Presentation>().Name(), QStringLiteral("demo.ppt"));
    EXPECT_EQ(m_app.SlideShowWindows().Count(), 0);
    // The window reference outlives the show. This 0 is the value of a failed read, as the error
    // on the next line shows, and not a state of the show.
    EXPECT_EQ(w.View().State(), 0);
    EXPECT_EQ(m_app.lastError().code, kErrRefused);
}

TEST_F(PptClient, HiddenSlidesAreSkippedButReachable)
{
    slide(2).SlideShowTransition().setHidden(true);
    EXPECT_EQ(slide(2).SlideShowTransition().Hidden(), -1);
    const SlideShowWindow w = m_app.ActivePresentation().SlideShowSettings().Run();
    // The show opens on slide 1, so a single step has to pass over the hidden slide 2 and land on
    // 3.
    w.View().Next();
    EXPECT_EQ(w.View().Slide().SlideIndex(), 3);
    // Hiding affects stepping only; a direct jump still reaches the slide.
    w.View().GotoSlide(2);
    EXPECT_EQ(w.View().Slide().SlideIndex(), 2);
}

TEST_F(PptClient, ChangesSurviveSaveAndReload)
{
    const Slide s = slide(1);
    const TextRange title = s.Shapes().Title().TextFrame().TextRange();
    ASSERT_TRUE(title.setText(QStringLiteral("Red and blue")));
    // In "Red and blue", characters 1 to 3 are "Red" and 9 to 12 are "blue". Colours are
    // 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
    ASSERT_TRUE(title.Characters(1, 3).Font().Color().setRGB(0x0000FF));
    ASSERT_TRUE(title.Characters(9, 4).Font().Color().setRGB(0xFF0000));
    ASSERT_TRUE(title.Characters(9, 4).Font().setBold(false));
    ASSERT_TRUE(s.Tags().Add(QStringLiteral("tallix extra slide"), QStringLiteral("1")));
    ASSERT_TRUE(
        s.Shapes().Item(QStringLiteral("Logo")).Tags().Add(QStringLiteral("tlx_question"), QString()));
    const Shape box = s.Shapes().AddTextbox(1, 10, 20, 200, 40);
    ASSERT_TRUE(box.isValid());
    EXPECT_TRUE(box.Name().startsWith(QStringLiteral("Text Box")));
    box.TextFrame().TextRange().setText(QStringLiteral("label"));
    // The host picks the name and only its beginning is known here, so it is kept to find the box
    // again after the reload.
    const QString boxName = box.Name();
    ASSERT_TRUE(m_app.ActivePresentation().Save()) << m_app.lastError().description.toStdString();
    EXPECT_EQ(m_app.ActivePresentation().Saved(), -1);
    ASSERT_TRUE(m_host.quit(m_app));
    // Quitting leaves this marker file in the install folder, and the next start removes it, as
    // checked below.
    EXPECT_TRUE(QFile::exists(tallix::installFolder() + QStringLiteral("pptClosed")));

    SlideHostProcess again;
    // This host is given the folder, not the file. The reads below depend on the presentation in
    // it becoming the active one.
    m_app = again.start({m_dir.path()});
    ASSERT_TRUE(m_app.isAttached());
    EXPECT_FALSE(QFile::exists(tallix::installFolder() + QStringLiteral("pptClosed")));
    const Slide r = slide(1);
    const TextRange t = r.Shapes().Title().TextFrame().TextRange();
    EXPECT_EQ(t.Text(), QStringLiteral("Red and blue"));
    EXPECT_EQ(t.Characters(1, 1).Font().Color().RGB(), 0x0000FF);
    EXPECT_EQ(t.Characters(5, 3).Font().Color().RGB(), 0x64381F);  // untouched: the title colour
    EXPECT_EQ(t.Characters(9, 1).Font().Color().RGB(), 0xFF0000);
    EXPECT_EQ(t.Characters(9, 1).Font().Bold(), 0);
    // The title is bold to begin with. Only "blue" was changed, so "Red" must still be bold after
    // the reload.
    EXPECT_EQ(t.Characters(1, 1).Font().Bold(), -1);
    // Tag names come back upper-case and are found in any case.
    EXPECT_EQ(r.Tags().Item(QStringLiteral("TALLIX EXTRA SLIDE")), QStringLiteral("1"));
    EXPECT_EQ(r.Tags().Name(1), QStringLiteral("TALLIX EXTRA SLIDE"));
    EXPECT_EQ(r.Shapes().Item(QStringLiteral("Logo")).Tags().Count(), 1);
    EXPECT_EQ(r.Shapes().Item(boxName).TextFrame().TextRange().Text(), QStringLiteral("label"));
    EXPECT_EQ(r.Shapes().Item(QStringLiteral("Logo")).Type(), 13);
    again.quit(m_app);
    // Dropping the attachment makes TearDown skip m_host, whose process was already ended above.
    m_app = Application();
}

TEST_F(PptClient, AddsSlidesPicturesAndPastes)
{
    const Presentation p = m_app.ActivePresentation();
    const Slide added = p.Slides().Add(2, 2);
    ASSERT_TRUE(added.isValid());
    EXPECT_EQ(added.SlideIndex(), 2);
    EXPECT_EQ(p.Slides().Count(), 4);
    EXPECT_EQ(added.Shapes().HasTitle(), -1);
    EXPECT_EQ(added.Shapes().Placeholders().Count(), 2);
    // A slide reference follows its slide when others are inserted before it.
    const Slide voting = slide(3);
    p.Slides().Add(1, 12);
    EXPECT_EQ(voting.SlideIndex(), 4);
    EXPECT_EQ(voting.Shapes().Count(), 3);

    // A picture from a file, and the sized copy of a picture from the clipboard.
    QImage img(80, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = m_dir.path() + QStringLiteral("/chart.png");
    ASSERT_TRUE(img.save(png));
    // A height of -1 follows the picture's proportions: 80 by 40 pixels at a width of 160 gives a
    // height of 80.
    const Shape pic = voting.Shapes().AddPicture(png, false, true, 10, 10, 160, -1);
    ASSERT_TRUE(pic.isValid()) << m_app.lastError().description.toStdString();
    EXPECT_DOUBLE_EQ(pic.Height(), 80);
    EXPECT_EQ(pic.Type(), 13);
    const Shape missing
        = voting.Shapes().AddPicture(m_dir.path() + QStringLiteral("/none.png"), false, true, 0, 0);
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(m_app.lastError().code, kErrRefused);

    QGuiApplication::clipboard()->setImage(img);
    const ShapeRange pasted = tallix::forms::pasteClipboardPicture(voting.Shapes());
    ASSERT_TRUE(pasted.isValid()) << m_app.lastError().description.toStdString();
    EXPECT_EQ(pasted.Count(), 1);
    EXPECT_TRUE(pasted.setLeft(100));
    EXPECT_TRUE(pasted.setName(QStringLiteral("tallix chart 1")));
    EXPECT_DOUBLE_EQ(voting.Shapes().Item(QStringLiteral("tallix chart 1")).Left(), 100);
    // A second picture may not take a name the slide already has.
    EXPECT_FALSE(pic.setName(QStringLiteral("tallix chart 1")));
    EXPECT_EQ(m_app.lastError().code, kErrPermissionDenied);

    // Duplicates land after their slide, with the shapes as they were.
    const SlideRange copy = voting.Duplicate();
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.SlideIndex(), 5);
    // Three shapes from the sample, the picture from the file and the pasted one; the missing file
    // added nothing.
    EXPECT_EQ(copy.Shapes().Count(), 5);
    copy.Tags().Add(QStringLiteral("TALLIX EXTRA SLIDE"), QString::number(copy.SlideIndex()));
    // Copy and paste a slide.
    ASSERT_TRUE(slide(1).Copy());
    const SlideRange pastedSlide = p.Slides().Paste(1);
    EXPECT_EQ(pastedSlide.SlideIndex(), 1);
    // Three to begin with, two added, one duplicated and one pasted make 7.
    EXPECT_EQ(p.Slides().Count(), 7);
    EXPECT_TRUE(copy.Delete());
    EXPECT_EQ(p.Slides().Count(), 6);
    // The range still refers to the deleted slide. Its count reads as 0, and the error tells that
    // apart from a slide without shapes.
    EXPECT_FALSE(copy.Shapes().Count() > 0);
    EXPECT_EQ(m_app.lastError().code, kErrRefused);

    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(m_host.quit(m_app));
    SlideHostProcess again;
    m_app = again.start({m_file});
    ASSERT_TRUE(m_app.isAttached());
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), 6);
    // The voting slide was fourth, and the slide pasted at the front moved it to 5. Deleting the
    // copy behind it did not shift it.
    const Shape back = slide(5).Shapes().Item(QStringLiteral("tallix chart 1"));
    ASSERT_TRUE(back.isValid());
    EXPECT_EQ(back.Type(), 13);
    again.quit(m_app);
    m_app = Application();
}

TEST_F(PptClient, PastesAPictureHandedOverWithoutTheClipboard)
{
    const Slide voting = slide(2);
    const int before = voting.Shapes().Count();
    // Put there beforehand so that the check below can show that pastePicture leaves the clipboard
    // as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("the presenter's text"));
    // Drawn at twice its size: 160 by 80 pixels make 80 by 40 on the slide, 60 by 30 points.
    QImage img(160, 80, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    img.setDevicePixelRatio(2);
    const ShapeRange pasted = tallix::forms::pastePicture(voting.Shapes(), img);
    ASSERT_TRUE(pasted.isValid()) << m_app.lastError().description.toStdString();
    EXPECT_EQ(pasted.Count(), 1);
    EXPECT_EQ(pasted.Type(), 13);
    EXPECT_DOUBLE_EQ(pasted.Width(), 60);
    EXPECT_DOUBLE_EQ(pasted.Height(), 30);
    EXPECT_EQ(voting.Shapes().Count(), before + 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the presenter's text"));
    // A plain picture keeps its pixel size; no picture is refused.
    img.setDevicePixelRatio(1);
    // With a ratio of 1 the 160 pixels count in full, at three quarters of a point each: 120
    // points.
    EXPECT_DOUBLE_EQ(tallix::forms::pastePicture(voting.Shapes(), img).Width(), 120);
    // With the clipboard emptied, no picture can come from there in place of the null image.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(tallix::forms::pastePicture(voting.Shapes(), QImage()).isValid());
    EXPECT_EQ(m_app.lastError().code, kErrRefused);
}

TEST_F(PptClient, AddInMacros)
{
    const Presentation p = m_app.ActivePresentation();
    // AddVoteToSlide puts the trigger on the slide of the editing window.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(3));
    EXPECT_EQ(m_app.ActiveWindow().View().Slide().SlideIndex(), 3);
    EXPECT_EQ(m_app.ActiveWindow().Selection().SlideRange().SlideNumber(), 3);
    m_app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("IW-1.rsh")});
    ASSERT_TRUE(m_app.lastError().ok());
    // Slide 2 already has a shape named "vote"; names must differ only within one slide.
    const Shape trigger = slide(3).Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(trigger.isValid());
    // The macro builds the command line itself: the caller gives just the file name, and the
    // program path and ",Display" are put around it.
    EXPECT_EQ(trigger.ActionSettings(1).Run(), QStringLiteral("c:\\tallix\\Zazude.exe IW-1.rsh,Display"));

    // StartShowEdit and EndShowEdit.
    m_app.Run(QStringLiteral("StartShowEdit"), {2});
    EXPECT_EQ(m_app.SlideShowWindows().Count(), 1);
    EXPECT_EQ(p.SlideShowWindow().View().Slide().SlideIndex(), 2);
    m_app.Run(QStringLiteral("EndShowEdit"));
    EXPECT_EQ(m_app.SlideShowWindows().Count(), 0);
    // The editing window was left on slide 3, so finding it on 2 shows that it followed the show
    // that was ended.
    EXPECT_EQ(m_app.ActiveWindow().View().Slide().SlideIndex(), 2);

    // FindVoteSlides lists the vote files of the voting slides that exist.
    QFile::remove(p.Path() + QStringLiteral("/quizslds.txt"));
    m_app.Run(QStringLiteral("FindVoteSlides"));
    QFile list(p.Path() + QStringLiteral("/quizslds.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // One quoted name per line, ended by a carriage return and line feed. IW-1.rsh, named by the
    // trigger just added to slide 3, must not appear.
    EXPECT_EQ(list.readAll(), QByteArray("\"q1.tlx\"\r\n"));

    m_app.Run(QStringLiteral("showFiles"));
    EXPECT_TRUE(QFile::exists(tallix::installFolder() + QStringLiteral("fileinfo.txt")));

    m_app.Run(QStringLiteral("RemoveVotingMenu"));
    m_app.Run(QStringLiteral("AddVotingMenu"));
    EXPECT_TRUE(m_app.lastError().ok());

    // OpenForCopy opens a presentation and makes it the active one.
    QTemporaryDir other;
    const QString template_ = copySample(other.path());
    EXPECT_EQ(m_app.Run(QStringLiteral("OpenForCopy"), {template_}), QVariant(true));
    EXPECT_EQ(m_app.Presentations().Count(), 2);
    EXPECT_EQ(m_app.ActivePresentation().FullName(), template_);
    EXPECT_TRUE(m_app.ActivePresentation().Slides().Item(1).Copy());
    EXPECT_TRUE(m_app.ActivePresentation().Close());
    // Closing the opened copy makes the first presentation active again, without a call to
    // activate it.
    EXPECT_EQ(m_app.ActivePresentation().FullName(), m_file);
    // A file that cannot be opened shows in the macro's own result, which is false, where the
    // successful call above gave true.
    EXPECT_EQ(m_app.Run(QStringLiteral("OpenForCopy"), {other.path() + QStringLiteral("/none.ppt")}),
        QVariant(false));

    // A macro the add-in does not have is refused.
    m_app.Run(QStringLiteral("NoSuchMacro"));
    EXPECT_EQ(m_app.lastError().code, kErrRefused);
}

TEST_F(PptClient, MalformedPresentationIsRefusedAndLeftAlone)
{
    const QString bad = m_dir.path() + QStringLiteral("/bad.ppt");
    struct Case
    {
        const char *content;
        // A fragment of the expected error description. Only this part is compared, so the wording
        // around it may change.
        const char *says;
    };
    // The cases go from text that is not JSON, through a wrong top level and format, to faults
    // inside a slide. Slides and shapes are counted from 1 in the messages, and a picture path may
    // not lead out of the presentation's folder.
    const Case cases[] = {
        {"{ not json", "not a valid presentation"},
        {"[1,2]", "must be an object"},
        {"{\"format\":\"other\"}", "\"format\""},
        {"{\"format\":\"tallix-presentation\",\"slides\":[{\"shapes\":[{\"type\":\"blob\"}]}]}",
            "slide 1, shape 1"},
        {"{\"format\":\"tallix-presentation\",\"slides\":[{\"shapes\":[{\"type\":\"picture\",\"picture\":\".."
         "/x.png\"}]}]}",
            "outside the presentation folder"},
        {"{\"format\":\"tallix-presentation\",\"slides\":[{\"layout\":\"two\"}]}",
            "\"layout\" must be a number"},
    };
    for (const Case &c : cases) {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closing writes out the buffered content, which has to be on disk before the digest is
        // taken and before the host, another process, reads the file.
        f.close();
        const QByteArray before = digest(bad);
        const Presentation p = m_app.Presentations().Open(bad);
        EXPECT_FALSE(p.isValid()) << c.content;
        EXPECT_EQ(m_app.lastError().code, kErrRefused);
        EXPECT_TRUE(m_app.lastError().description.contains(QLatin1String(c.says)))
            << m_app.lastError().description.toStdString();
        EXPECT_EQ(digest(bad), before);
        // Still just the sample: a refused file must not stay behind as a half-opened
        // presentation.
        EXPECT_EQ(m_app.Presentations().Count(), 1);
    }
    EXPECT_EQ(m_app.ActivePresentation().Name(), QStringLiteral("demo.ppt"));
}

TEST(PptStart, MalformedPresentationOnTheCommandLineStartsEmpty)
{
    QTemporaryDir dir;
    const QString bad = dir.path() + QStringLiteral("/broken.ppt");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The format name is right but "slides" is an object where a list belongs, so the content is
    // refused at that point.
    f.write("{\"format\":\"tallix-presentation\",\"slides\":{}}");
    f.close();
    const QByteArray before = digest(bad);
    SlideHostProcess host;
    Application app = host.start({bad});
    // The host has to come up even so, with no presentation open, rather than end with an error.
    ASSERT_TRUE(app.isAttached());
    EXPECT_EQ(app.Presentations().Count(), 0);
    EXPECT_FALSE(app.ActivePresentation().isValid());
    EXPECT_EQ(app.lastError().code, kErrRefused);
    EXPECT_TRUE(host.quit(app));
    // Compared after the host has quit, so that a write made while closing would show too.
    EXPECT_EQ(digest(bad), before);
    // Only broken.ppt itself may be there: no backup or replacement was put beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(PptStart, SecondInstanceEndsAtOnce)
{
    QTemporaryDir dir;
    SlideHostProcess first;
    Application app = first.start({copySample(dir.path())});
    // The first host must be up before the second is started, or the second could become the
    // running one.
    ASSERT_TRUE(app.isAttached());
    QProcess second;
    // Started as a plain process, because the test is about its exit code and not about attaching
    // to it.
    second.start(tallix::testing::programPath(QStringLiteral("slidehost")), {});
    ASSERT_TRUE(tallix::testing::hasEnded(second, 10000));
    EXPECT_NE(second.exitCode(), 0);
    // The first host keeps its presentation, untouched by the attempt.
    EXPECT_EQ(app.Presentations().Count(), 1);
    EXPECT_TRUE(first.quit(app));
    // Once it has gone, calls fail as the server being gone.
    EXPECT_EQ(app.Presentations().Count(), 0);
    // This application was attached once, so the code differs from the kErrNotRunning of an attach
    // that found no host.
    EXPECT_EQ(app.lastError().code, kErrServerGone);
}

}  // namespace ppt_client_test
