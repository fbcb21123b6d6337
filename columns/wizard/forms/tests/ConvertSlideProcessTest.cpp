// An existing slide made a voting slide by the Columns process, as slidehost's "Convert This
// Slide..." starts it: the question and the answers selected while the strip polls, the vote
// saved, the controller told, and V running the vote on the converted slide.

#include "columns/wizard/forms/tests/WizardProcessFixture.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "testing/Pictures.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace tallix;
using tallix::columns::testing::windowOf;
using tallix::columns::wizard::testing::kKeypads;
using tallix::columns::wizard::testing::programsOfThisInstall;
using tallix::columns::wizard::testing::WizardProcess;
using tallix::vote::testing::unquoted;

namespace {

using ConvertSlideProcess = WizardProcess;

bool hasTag(const ppt::Shape &shape, const QString &tag)
{
    const ppt::Tags tags = shape.Tags();
    for (int i = 1; i <= tags.Count(); ++i)
        if (tags.Name(i).compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TEST_F(ConvertSlideProcess, ConvertedSlideRunsItsNewVote)
{
    // The sample's second slide: its question in the title, its numbered answers in the body,
    // an older vote's trigger.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
    const ppt::Slide slide = m_app.ActivePresentation().Slides().Item(2);
    const ppt::Shape question = slide.Shapes().Item(1);
    const ppt::Shape answers = slide.Shapes().Item(2);
    const int slidesBefore = m_app.ActivePresentation().Slides().Count();
    ASSERT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));

    const desk::StartResult started
        = desk::startProgram(QStringLiteral("c:\\tallix\\Columns.exe CONVERTSLIDE"));
    ASSERT_TRUE(started.ok);
    m_columnsPid = started.pid;
    // The strip: the wizard's window, a band only.
    std::optional<desk::WindowInfo> strip;
    ASSERT_TRUE(waitUntil(
        [&] {
            strip = windowOf(QStringLiteral("Columns"), QStringLiteral("tallix Wizard"));
            return strip && strip->rect.height() < 200;
        },
        30000,
        50))
        << "the strip did not come up";
    desk::grabWindow(strip->handle).save(::tallix::testing::pictureFolder(QStringLiteral("wizard-convert")) + QStringLiteral("/convert-strip-process.png"));

    // The question, selected as a click in the editing window selects it; clicked again until
    // the strip has taken it, as the strip clears the selection when it starts asking.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (hasTag(question, QStringLiteral("tlx_question")))
                return true;
            question.Select();
            return false;
        },
        20000,
        50));
    // The strip lets go of that selection before it asks for the answers.
    ASSERT_TRUE(waitUntil([&] { return m_app.ActiveWindow().Selection().Type() != 2; }, 20000, 50));
    ASSERT_TRUE(answers.Select());
    ASSERT_TRUE(waitUntil([&] { return hasTag(answers, QStringLiteral("tlx_answers")); }, 20000, 50));

    // The full wizard, ready; the old trigger is still there.
    std::optional<desk::WindowInfo> wizard;
    ASSERT_TRUE(waitUntil(
        [&] {
            wizard = windowOf(QStringLiteral("Columns"), QStringLiteral("tallix Wizard"));
            return wizard && wizard->rect.height() > 400;
        },
        20000,
        50));
    EXPECT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    EXPECT_EQ(answers.TextFrame().TextRange().Text(), QStringLiteral("Red\rGreen\rBlue\rYellow"));
    EXPECT_EQ(answers.TextFrame().TextRange().ParagraphFormat().Bullet().Type(), 2);
    EXPECT_EQ(question.TextFrame().TextRange().Text(), QStringLiteral("Which colour do you like best?"));
    const ppt::Font answersFont = answers.TextFrame().TextRange().Font();
    const QString fontName = answersFont.Name();
    const double fontSize = answersFont.Size();
    const double answersLeft = answers.Left() / m_app.ActivePresentation().PageSetup().SlideWidth();

    // "&Save && Go", a name in "Save As...", OK.
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%s")));
    std::optional<desk::WindowInfo> saveForm;
    ASSERT_TRUE(waitUntil(
        [&] {
            return (saveForm = windowOf(QStringLiteral("Columns"), QStringLiteral("Save As..."))).has_value();
        },
        20000,
        50))
        << "the save form did not come up";
    ASSERT_TRUE(desk::sendKeys(saveForm->handle, QStringLiteral("Colours{ENTER}")));
    const QString voteFile = path(QStringLiteral("Colours.tlx"));
    ASSERT_TRUE(waitUntil([&] { return fileExists(voteFile); }, 20000, 50)) << "no vote file";
    formats::VoteDefinition def;
    ASSERT_TRUE(formats::ReadVoteDefinition(voteFile, def));
    EXPECT_EQ(def.AnswerCount, 4);
    // The chart right of the answers, in the answers' font.
    EXPECT_GT(def.ChartLeft, answersLeft);
    EXPECT_NEAR(def.ChartLeft + def.ChartWidth, 0.9, 1e-4);
    EXPECT_EQ(def.GraphFontName, fontName);
    EXPECT_EQ(def.GraphFontSize, qRound(fontSize));
    const std::optional<int> exitCode = desk::waitForExit(m_columnsPid, 30000);
    ASSERT_TRUE(exitCode.has_value()) << "Columns did not end after the save";

    // The controller took "ENDCONVERT" and had the add-in ask about converting another: No.
    std::optional<desk::WindowInfo> another;
    ASSERT_TRUE(waitUntil(
        [&] { return (another = slidehostWindow(QStringLiteral("tallix"))).has_value(); }, 20000, 50))
        << "no question about converting another slide";
    ASSERT_TRUE(desk::sendKeys(another->handle, QStringLiteral("%n")));
    ASSERT_TRUE(waitUntil([&] { return !slidehostWindow(QStringLiteral("tallix")).has_value(); }, 10000, 50));
    EXPECT_TRUE(programsOfThisInstall(QStringLiteral("Columns")).isEmpty());
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));

    // The same slide, its trigger now the new vote's, no slide added. The presentation program
    // may take Columns' last changes after Columns has gone; it answers no reads while its
    // question is up, so the slide is read once the question is answered.
    const auto triggerCount = [&] {
        int triggers = 0;
        for (const ppt::Shape &s : slide.Shapes().all())
            triggers += s.Name() == QLatin1String("vote");
        return triggers;
    };
    const QString trigger = QStringLiteral("c:\\tallix\\vote.exe Colours.tlx,Display");
    waitUntil([&] { return triggerOf(2) == trigger && triggerCount() == 1; }, 30000, 50);
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), slidesBefore);
    EXPECT_EQ(triggerOf(2), trigger);
    EXPECT_EQ(triggerCount(), 1);

    // In the show V runs the new vote on the converted slide.
    const std::optional<desk::WindowInfo> box = startVoteInShow(2);
    ASSERT_TRUE(box.has_value()) << "the vote did not start";
    vote::testing::ControllerLink controller;
    ASSERT_TRUE(controller.open());
    ASSERT_TRUE(controller.simulateUntilApplied(QStringLiteral("fakevotes=1,4,3"), QStringLiteral("[4;3]")));
    const QString text = endVoteToResults(*box);
    ASSERT_FALSE(text.isEmpty()) << "no results line";
    const QStringList fields = text.trimmed().split(QStringLiteral("\r\n")).last().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << text.toStdString();
    EXPECT_EQ(unquoted(fields[0]), QDir(m_talk.path()).canonicalPath() + QStringLiteral("/Colours.tlx"));
    EXPECT_EQ(fields[1], QStringLiteral("4"));
    EXPECT_EQ(fields[2], QString::number(kKeypads));
    EXPECT_EQ(unquoted(fields[3]), QStringLiteral("3;3;3;3;") + QStringLiteral("-;").repeated(kKeypads - 4));
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace
