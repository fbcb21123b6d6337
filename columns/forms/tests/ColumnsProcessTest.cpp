// Columns opened from the presentation, quit, ended, and its saved vote run.

#include "columns/forms/tests/ColumnsProcessFixture.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "testing/Pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/types.h>

using namespace tallix;
using tallix::columns::testing::ColumnsProcess;
using tallix::columns::testing::windowOf;

TEST_F(ColumnsProcess, TheEditorOpensOverThePresentationAndQuitLeavesTheSlideAlone)
{
    const QString before = triggerOf(2);
    ASSERT_EQ(before, QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    const std::optional<desk::WindowInfo> editor = openEditor(2);
    ASSERT_TRUE(editor.has_value());
    // While the editor is open the presentation takes no input.
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && !editingWindow()->enabled; }, 10000, 50));

    // Centred over the editing window, within a few pixels; where that would put it partly off
    // the screen it stands whole at the screen's edge instead (its top or left edge on the screen
    // when it is larger).
    const QRect over = editingWindow()->rect;
    const QRect rect = editor->rect;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto centredOrAtEdge = [](int centre, int overCentre, int size, int start, int low, int high) {
        const int centred = overCentre - size / 2;
        if (std::abs(centre - overCentre) <= 16)
            return true;
        if (centred < low || size > high - low)
            return start >= low && start <= low + 40;
        return centred + size > high && start + size <= high && start + size >= high - 40;
    };
    EXPECT_TRUE(centredOrAtEdge(rect.center().x(), over.center().x(), rect.width(), rect.x(), screen.left(), screen.right() + 1))
        << rect.x() << "," << over.x();
    EXPECT_TRUE(centredOrAtEdge(rect.center().y(), over.center().y(), rect.height(), rect.y(), screen.top(), screen.bottom() + 1))
        << rect.y() << "," << over.y();
    const QImage picture = desk::grabWindow(editor->handle);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
        + QStringLiteral("/columns-editor-process.png")));

    // The close box asks; unattended, its default Yes leaves without saving.
    desk::closeWindowsByTitle(QStringLiteral("Vote Preferences"), 10000);
    ASSERT_TRUE(columnsGone());
    EXPECT_FALSE(fileExists(markerPath()));
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));
    EXPECT_EQ(triggerOf(2), before);
}

// A pie vote opened from the presentation: its preview shows a pie that fills the preview with
// the answers' labels on their slices, not a speck of pie under its labels.
TEST_F(ColumnsProcess, APieVotesPreviewShowsAPieWithItsLabelsOnIt)
{
    const QString file = m_talk.path() + QStringLiteral("/q1.tlx");
    formats::VoteDefinition vote;
    ASSERT_TRUE(formats::ReadVoteDefinition(file, vote, formats::TlxReadOptions{}));
    vote.VoteType = 1;  // 3D pie
    vote.MarksStyle = 2;
    formats::WriteVoteDefinition(file, vote);
    const std::optional<desk::WindowInfo> editor = openEditor(2);
    ASSERT_TRUE(editor.has_value());
    // The preview stands in the editor's right third; the pie is its coloured part.
    int coloured = 0;
    QImage picture;
    const bool drawn = waitUntil(
        [&] {
            picture = desk::grabWindow(editor->handle);
            if (picture.isNull())
                return false;
            coloured = 0;
            for (int y = 0; y < picture.height() * 3 / 4; ++y)
                for (int x = picture.width() * 2 / 3; x < picture.width(); ++x)
                    coloured += picture.pixelColor(x, y).hsvSaturation() > 80 ? 1 : 0;
            // A pie of a third of the preview's width across at the least.
            const double r = picture.width() / 3.0 * 0.3 / 2;
            return coloured > 3.14 * r * r;
        },
        20000,
        100);
    picture.save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
        + QStringLiteral("/columns-editor-pie-preview.png"));
    EXPECT_TRUE(drawn) << coloured << " coloured pixels in " << picture.width() << "x" << picture.height();
    desk::closeWindowsByTitle(QStringLiteral("Vote Preferences"), 10000);
    EXPECT_TRUE(columnsGone());
}

TEST_F(ColumnsProcess, TerminationGivesThePresentationBack)
{
    ASSERT_TRUE(openEditor(3).has_value());
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && !editingWindow()->enabled; }, 10000, 50));
    const std::optional<desk::WindowInfo> editor
        = windowOf(QStringLiteral("Columns"), QStringLiteral("Vote Preferences"));
    ASSERT_TRUE(editor && editor->pid > 0);
    ASSERT_EQ(::kill(pid_t(editor->pid), SIGTERM), 0);
    ASSERT_TRUE(columnsGone());
    EXPECT_FALSE(fileExists(markerPath()));
    EXPECT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));
    EXPECT_EQ(triggerOf(3), QString());
}

TEST_F(ColumnsProcess, SaveAndQuitAttachesTheSavedVoteThatVThenRuns)
{
    // A slide without a vote: the editor opens on a new one, of 5 answers.
    ASSERT_EQ(triggerOf(3), QString());
    const QString toCount = keysTo(QStringLiteral("txt_options"));
    ASSERT_FALSE(toCount.isEmpty());
    const std::optional<desk::WindowInfo> editor = openEditor(3);
    ASSERT_TRUE(editor.has_value());
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && !editingWindow()->enabled; }, 10000, 50));
    // 4 answers typed into the count box, which takes them as the focus leaves it; then
    // "&Save and Quit".
    ASSERT_TRUE(desk::sendKeys(editor->handle, toCount + QStringLiteral("{END}{BS}4{TAB}")));
    ASSERT_TRUE(desk::sendKeys(editor->handle, QStringLiteral("%s")));
    std::optional<desk::WindowInfo> saveForm;
    ASSERT_TRUE(waitUntil(
        [&] {
            return (saveForm = windowOf(QStringLiteral("Columns"), QStringLiteral("Save As..."))).has_value();
        },
        20000,
        50));
    const QImage picture = desk::grabWindow(saveForm->handle);
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
        + QStringLiteral("/save-form-process.png")));
    ASSERT_TRUE(desk::sendKeys(saveForm->handle, QStringLiteral("Question 4{ENTER}")));
    ASSERT_TRUE(columnsGone());

    const QString saved = m_talk.path() + QStringLiteral("/Question 4.tlx");
    ASSERT_TRUE(fileExists(saved));
    EXPECT_FALSE(fileExists(markerPath()));
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));
    EXPECT_EQ(triggerOf(3), QStringLiteral("c:\\tallix\\vote.exe Question 4.tlx,Display"));
    EXPECT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));

    // V in the show on that slide runs the saved vote: its results line has 4 answers.
    ASSERT_TRUE(startVoteInShow(3).has_value());
    // The test key answers for every keypad and ends the vote.
    const QString results = m_talk.path() + QStringLiteral("/votes.rec");
    ASSERT_TRUE(waitUntil(
        [&] {
            if (fileExists(results))
                return true;
            if (const auto b = windowOf(QStringLiteral("vote"), QStringLiteral("Voting...")))
                desk::sendKeys(b->handle, QStringLiteral("g"));
            return false;
        },
        30000,
        200));
    const QStringList fields = vote::testing::readAll(results).split(QLatin1Char(','));
    ASSERT_GE(fields.size(), 6);
    EXPECT_TRUE(vote::testing::unquoted(fields[0]).endsWith(QStringLiteral("/Question 4.tlx")));
    EXPECT_EQ(fields[1], QStringLiteral("4"));
    tallix::testing::endProgramsOfThisInstall();
}

namespace {

// The editor's questions as windows on the desk, answered through it.
class ColumnsProcessAsking : public ColumnsProcess
{
protected:
    void SetUp() override
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        m_slidehost.setProcessEnvironment(environment);
        ColumnsProcess::SetUp();
    }
};

TEST_F(ColumnsProcessAsking, ACloseThatAsksReturnsAndTheQuestionIsAnsweredThroughTheDesk)
{
    const std::optional<desk::WindowInfo> editor = openEditor(2);
    ASSERT_TRUE(editor.has_value());
    // The close box asks whether to leave without saving: the call returns while it waits.
    ASSERT_EQ(desk::closeWindowsByTitle(QStringLiteral("Vote Preferences"), 10000), 1);
    std::optional<desk::WindowInfo> question;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("Columns") && w.title == QLatin1String("Vote Preferences") && w.visible
            && w.handle != editor->handle)
            question = w;
    ASSERT_TRUE(question.has_value()) << "no question on closing";
    EXPECT_TRUE(question->owned);
    EXPECT_FALSE(desk::grabWindow(question->handle).isNull());
    ASSERT_TRUE(desk::sendKeys(question->handle, QStringLiteral("%y")));
    ASSERT_TRUE(columnsGone());
    EXPECT_FALSE(fileExists(markerPath()));
    EXPECT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));
}

}  // namespace
