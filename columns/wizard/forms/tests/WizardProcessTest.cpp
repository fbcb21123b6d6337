// A new voting question made in the wizard of the Columns process, from the first key to the
// vote that V then runs on its slide.

#include "columns/wizard/forms/tests/WizardProcessFixture.h"
#include "formats/FlashpollTemplate.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "slidehost/PresentationFile.h"
#include "testing/Pictures.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tallix;
using tallix::columns::wizard::testing::keysFromNameToRapidTemplate;
using tallix::columns::wizard::testing::kKeypads;
using tallix::columns::wizard::testing::programsOfThisInstall;
using tallix::columns::wizard::testing::WizardProcess;
using tallix::columns::wizard::testing::WizardTwin;
using tallix::vote::testing::unquoted;

namespace {

const QString kQuestion = QStringLiteral("Which fruit do you like best?");
const QStringList kAnswers{QStringLiteral("Apples"), QStringLiteral("Pears"), QStringLiteral("Plums")};
const QString kName = QStringLiteral("Fruit poll");

QStringList paragraphs(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

TEST_F(WizardProcess, SaveAndGoBuildsTheVotingSlideThatVThenRuns)
{
    // The editing window shows the first slide; the question comes after it.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(1));
    const int slidesBefore = m_app.ActivePresentation().Slides().Count();
    ASSERT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    const QString toRapidTemplate = keysFromNameToRapidTemplate(m_talk.path());
    ASSERT_FALSE(toRapidTemplate.isEmpty());

    const std::optional<desk::WindowInfo> window = startWizard();
    ASSERT_TRUE(window.has_value()) << "the wizard did not come up";
    {
        WizardTwin wizard(m_talk.path(), window->handle);
        ASSERT_TRUE(wizard.ready());
        // Without templates it opens on the question. The click takes the placeholder away.
        ASSERT_EQ(wizard.copy().SSTab_Master()->currentIndex(), 1);
        ASSERT_TRUE(wizard.click(QStringLiteral("txt_question")));
        ASSERT_TRUE(wizard.focus(QStringLiteral("txt_question")));
        ASSERT_TRUE(wizard.press(kQuestion));
        // "&Next", then the answers, each box left with Tab.
        ASSERT_TRUE(wizard.click(QStringLiteral("cmd_next")));
        ASSERT_EQ(wizard.copy().SSTab_Master()->currentIndex(), 2);
        ASSERT_TRUE(wizard.focus(QStringLiteral("txt_answer"), 0));
        for (const QString &answer : kAnswers)
            ASSERT_TRUE(wizard.press(answer + QStringLiteral("{TAB}")));
        ASSERT_TRUE(wizard.copy().finishedReady());
        ASSERT_EQ(wizard.copy().answerTexts().mid(0, 4), kAnswers + QStringList{QString()});
        ASSERT_EQ(wizard.copy().find<QTextEdit>(QStringLiteral("txt_question"))->toPlainText(), kQuestion);
    }
    const QImage ready = desk::grabWindow(window->handle);
    EXPECT_FALSE(ready.isNull());
    ready.save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
        + QStringLiteral("/wizard-ready-process.png"));

    // "&Save && Go"; in "Save As..." the name, "Save As Flashpoll Rapid Template" ticked, OK.
    const std::optional<desk::WindowInfo> saveForm = saveAndGo(*window);
    ASSERT_TRUE(saveForm.has_value()) << "the save form did not come up";
    ASSERT_TRUE(desk::sendKeys(saveForm->handle, kName + toRapidTemplate + QStringLiteral(" {ENTER}")));

    // The vote definition in the presentation folder.
    const QString voteFile = path(kName + QStringLiteral(".tlx"));
    ASSERT_TRUE(waitUntil([&] { return fileExists(voteFile); }, 20000, 50)) << "no vote file";
    formats::VoteDefinition def;
    ASSERT_TRUE(formats::ReadVoteDefinition(voteFile, def));
    EXPECT_EQ(def.AnswerCount, 3);
    EXPECT_EQ(def.VoteKind, formats::vote_kind::CountUp);
    EXPECT_EQ(def.StartFrom, 1);
    EXPECT_EQ(def.KeypadDisplay, 0);
    EXPECT_EQ(def.TrapMouse, 1);
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Arial"));
    EXPECT_EQ(def.GraphFontSize, 18);
    EXPECT_TRUE(def.CorrectAnswers.isEmpty());

    // The rapid template in the install folder, line by line: first key, count, answers, no
    // title or answers format, the question.
    const QString rapid = formats::FlashpollTemplatePath(installFolder(), kName, true);
    EXPECT_TRUE(rapid.endsWith(QStringLiteral("/template/flashpoll/gen_Fruit poll.fpq")))
        << rapid.toStdString();
    const TextRead rapidText = readWholeFile(rapid);
    ASSERT_TRUE(rapidText.ok) << "no rapid template";
    EXPECT_EQ(rapidText.text.split(QStringLiteral("\r\n")),
        (QStringList{QStringLiteral("1"), QStringLiteral("3")} + kAnswers
            + QStringList{
                QStringLiteral("0,0,0,0,0,0,0"), QStringLiteral("0,0,0,0,0,0,0"), kQuestion, QString()}));

    // The wizard is done and Columns has ended.
    const std::optional<int> exitCode = desk::waitForExit(m_columnsPid, 30000);
    if (!exitCode) {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.program == QLatin1String("Columns") && w.visible)
                ADD_FAILURE() << "still open: " << w.title.toStdString();
    }
    ASSERT_TRUE(exitCode.has_value()) << "Columns did not end after the save";
    EXPECT_EQ(*exitCode, 0);

    // The controller took "ENDWIZARD" and had the add-in ask about another slide: No. Until the
    // question is answered the presentation program takes no requests.
    std::optional<desk::WindowInfo> question;
    ASSERT_TRUE(waitUntil(
        [&] { return (question = slidehostWindow(QStringLiteral("tallix"))).has_value(); }, 20000, 50))
        << "no question about another slide";
    desk::grabWindow(question->handle)
        .save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
            + QStringLiteral("/wizard-another-slide-process.png"));
    ASSERT_TRUE(desk::sendKeys(question->handle, QStringLiteral("%n")));
    ASSERT_TRUE(waitUntil([&] { return !slidehostWindow(QStringLiteral("tallix")).has_value(); }, 10000, 50));

    // The voting slide right after the slide that was on show: the question, the numbered
    // answers, the trigger that runs the saved vote; the earlier voting slide moved on by one.
    const ppt::Presentation presentation = m_app.ActivePresentation();
    ASSERT_EQ(presentation.Slides().Count(), slidesBefore + 1);
    const ppt::Slide built = presentation.Slides().Item(2);
    EXPECT_EQ(built.Shapes().Title().TextFrame().TextRange().Text(), kQuestion);
    EXPECT_EQ(paragraphs(built.Shapes().Item(2).TextFrame().TextRange().Text()),
        (QStringList{QStringLiteral("1. Apples"), QStringLiteral("2. Pears"), QStringLiteral("3. Plums")}));
    EXPECT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe Fruit poll.tlx,Display"));
    EXPECT_EQ(triggerOf(3), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    EXPECT_EQ(m_app.ActiveWindow().View().Slide().SlideIndex(), 2);

    // Saved: the file on disk holds the new slide with its trigger.
    EXPECT_NE(presentation.Saved(), 0);
    slidehost::Presentation onDisk;
    ASSERT_TRUE(slidehost::loadPresentation(path(QStringLiteral("demo.ppt")), onDisk).ok);
    ASSERT_EQ(onDisk.slides.size(), slidesBefore + 1);
    const slidehost::Slide &savedSlide = onDisk.slides.at(1);
    ASSERT_NE(savedSlide.titleShape(), nullptr);
    EXPECT_EQ(savedSlide.titleShape()->text.text, kQuestion);
    const auto trigger = std::find_if(savedSlide.shapes.begin(),
        savedSlide.shapes.end(),
        [](const slidehost::Shape &s) { return s.name == QLatin1String("vote"); });
    ASSERT_NE(trigger, savedSlide.shapes.end());
    EXPECT_EQ(trigger->actions[0].run, QStringLiteral("c:\\tallix\\vote.exe Fruit poll.tlx,Display"));

    // A request answered after the question: an answer Yes would have started the wizard by now.
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), slidesBefore + 1);
    EXPECT_TRUE(programsOfThisInstall(QStringLiteral("Columns")).isEmpty());
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));

    // In the show on the new slide V runs the vote; keypads 1 to 5 press 2, then keypads 1 and 2
    // change to 3; the presenter's key ends it.
    const std::optional<desk::WindowInfo> box = startVoteInShow(2);
    ASSERT_TRUE(box.has_value()) << "the vote did not start";
    vote::testing::ControllerLink controller;
    ASSERT_TRUE(controller.open());
    ASSERT_TRUE(controller.simulateUntilApplied(QStringLiteral("fakevotes=1,5,2"), QStringLiteral("[5;2]")));
    ASSERT_TRUE(controller.simulateUntilApplied(QStringLiteral("fakevotes=1,2,3"), QStringLiteral("[2;3]")));
    const QString text = endVoteToResults(*box);
    ASSERT_FALSE(text.isEmpty()) << "no results line";
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << text.toStdString();
    const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1) << text.toStdString();
    const QStringList fields = lines.first().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << lines.first().toStdString();
    EXPECT_EQ(unquoted(fields[0]), QDir(m_talk.path()).canonicalPath() + QStringLiteral("/Fruit poll.tlx"));
    EXPECT_EQ(fields[1], QStringLiteral("3"));
    EXPECT_EQ(fields[2], QString::number(kKeypads));
    EXPECT_EQ(
        unquoted(fields[3]), QStringLiteral("3;3;2;2;2;") + QStringLiteral("-;").repeated(kKeypads - 5));
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace

namespace {

// A click on "Save Question as template" opens the name box: the click returns while the box
// waits, and keys through the desk answer it.
TEST_F(WizardProcess, TheTemplateButtonsBoxIsAnsweredThroughTheDesk)
{
    // The wizard's questions are windows on the desk.
    qputenv("TALLIX_PROMPTS", "windows");
    const std::optional<desk::WindowInfo> window = startWizard();
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(window.has_value()) << "the wizard did not come up";
    QPoint saveTemplate;
    {
        WizardTwin wizard(m_talk.path(), window->handle);
        ASSERT_TRUE(wizard.ready());
        ASSERT_TRUE(wizard.click(QStringLiteral("txt_question")));
        ASSERT_TRUE(wizard.focus(QStringLiteral("txt_question")));
        ASSERT_TRUE(wizard.press(kQuestion));
        ASSERT_TRUE(wizard.click(QStringLiteral("cmd_next")));
        ASSERT_TRUE(wizard.focus(QStringLiteral("txt_answer"), 0));
        for (const QString &answer : kAnswers)
            ASSERT_TRUE(wizard.press(answer + QStringLiteral("{TAB}")));
        const QWidget *button = wizard.control(QStringLiteral("cmd_saveastemplate"));
        ASSERT_TRUE(button && button->isVisible());
        saveTemplate = button->mapTo(&wizard.copy(), button->rect().center());
    }
    ASSERT_TRUE(desk::clickWindow(window->handle, saveTemplate));
    const std::optional<desk::WindowInfo> box
        = columns::testing::windowOf(QStringLiteral("Columns"), QStringLiteral("tallix"));
    ASSERT_TRUE(box.has_value()) << "no name box";
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("Fruit template{ENTER}")));
    const QString saved
        = formats::FlashpollTemplatePath(installFolder(), QStringLiteral("Fruit template"), false);
    EXPECT_TRUE(waitUntil([&] { return fileExists(saved); }, 20000, 50)) << saved.toStdString();
    // The wizard takes keys again.
    EXPECT_FALSE(desk::grabWindow(window->handle).isNull());
}

}  // namespace
