// Columns as the presenter meets it: slidehost on a copy of the sample presentation, the
// controller, and the vote editor opened from slidehost's "Vote Preferences..." entry.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/forms/VoteSetup.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Wait.h"
#include "common/testing/TestEnv.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/desk/SendKeys.h"
#include "platform/ppt/PptApplication.h"
#include "vote/tests/SuiteProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/types.h>

using namespace tallix;

namespace {

QString pictureFolder()
{
    QString dir = qEnvironmentVariable("TALLIX_COLUMNS_PICTURES");
    if (dir.isEmpty())
        dir = QDir::current().filePath(QStringLiteral("columns-pictures"));
    QDir().mkpath(dir);
    return dir;
}

std::optional<desk::WindowInfo> windowOf(const QString &program, const QString &title)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == program && w.title == title && w.visible)
            return w;
    return std::nullopt;
}

class ColumnsProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_talk.isValid());
        ASSERT_TRUE(copySample());
        ASSERT_TRUE(desk::join());
        m_slidehost.setProcessChannelMode(QProcess::ForwardedChannels);
        m_slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
            {m_talk.path() + QStringLiteral("/demo.ppt")});
        ASSERT_TRUE(m_slidehost.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([this] { return editingWindow().has_value(); }, 20000, 50));
        m_app = ppt::Application::attach(10000);
        ASSERT_TRUE(m_app.isAttached());
        ASSERT_TRUE(m_suite.startController());
    }
    void TearDown() override
    {
        m_app.release();
        if (m_slidehost.state() != QProcess::NotRunning) {
            m_slidehost.kill();
            m_slidehost.waitForFinished(5000);
        }
    }

    std::optional<desk::WindowInfo> editingWindow()
    {
        return windowOf(QStringLiteral("slidehost"), QStringLiteral("Microsoft PowerPoint - [demo.ppt]"));
    }

    // The slide's vote trigger, as its click runs it.
    QString triggerOf(int slide)
    {
        const ppt::Shape s
            = m_app.ActivePresentation().Slides().Item(slide).Shapes().Item(QStringLiteral("vote"));
        return s.isValid() ? s.ActionSettings(1).Run() : QString();
    }

    // Opens the editor from the menu entry's macro on a slide of the editing window; its window.
    std::optional<desk::WindowInfo> openEditor(int slide)
    {
        m_app.ActiveWindow().View().GotoSlide(slide);
        m_app.Run(QStringLiteral("VotePreferences"));
        if (!m_app.lastError().ok())
            return std::nullopt;
        std::optional<desk::WindowInfo> editor;
        waitUntil(
            [&] {
                return (editor = windowOf(QStringLiteral("Columns"), QStringLiteral("Vote Preferences")))
                    .has_value();
            },
            30000,
            50);
        if (editor)
            m_columnsPid = editor->pid;
        return editor;
    }

    bool columnsGone()
    {
        return waitUntil(
            [this] { return !desk::processesNamed(QStringLiteral("Columns")).contains(m_columnsPid); },
            20000,
            50);
    }

    // The keys that take the editor's focus from where it stands when the window opens to the
    // control named: Tab to the tab strip, arrows to the control's tab, Tab to the control.
    // Found on an editor of this build, the one the Columns process runs; empty when none do.
    QString keysTo(const QString &control)
    {
        QTemporaryDir install;
        columns::ColumnsState state;
        state.InstallFolder = install.path() + QLatin1Char('/');
        state.PresentationFolder = m_talk.path();
        state.VoteFilePath = QStringLiteral("untitled.tlx");
        columns::SetNewVoteDefaults(state.VoteDefinition);
        columns::VoteSetup setup(state);
        setup.show();
        setup.activateWindow();
        QCoreApplication::processEvents();
        QWidget *target = setup.find<QWidget>(control);
        QTabWidget *tabs = setup.SSTab1();
        int page = -1;
        for (int i = 0; target && i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(target))
                page = i;
        QString keys;
        auto press = [&](const QString &key) {
            keys += key;
            desk::deliverKeys(&setup, *desk::parseSendKeys(key));
        };
        for (int n = 0; page >= 0 && setup.focusWidget() != tabs->tabBar() && n < 300; ++n)
            press(QStringLiteral("{TAB}"));
        for (int n = 0; page >= 0 && tabs->currentIndex() != page && n < 10; ++n)
            press(tabs->currentIndex() > page ? QStringLiteral("{LEFT}") : QStringLiteral("{RIGHT}"));
        for (int n = 0; page >= 0 && setup.focusWidget() != target && n < 300; ++n)
            press(QStringLiteral("{TAB}"));
        return target && setup.focusWidget() == target ? keys : QString();
    }

    QString markerPath() const { return tallix::installFolder() + QStringLiteral("StyleSheetActive.txt"); }

    bool copySample()
    {
        const QString from = tallix::testing::sourceFolder() + QStringLiteral("/samples/demo");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = m_talk.path() + QLatin1Char('/') + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::copy(file, target))
                return false;
        }
        return true;
    }

    QTemporaryDir m_talk;
    QProcess m_slidehost;
    vote::testing::SuiteProcesses m_suite;
    ppt::Application m_app;
    qint64 m_columnsPid = 0;
};

}  // namespace

TEST_F(ColumnsProcess, TheEditorOpensOverThePresentationAndQuitLeavesTheSlideAlone)
{
    const QString before = triggerOf(2);
    ASSERT_EQ(before, QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    const std::optional<desk::WindowInfo> editor = openEditor(2);
    ASSERT_TRUE(editor.has_value());
    // While the editor is open the presentation takes no input.
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && !editingWindow()->enabled; }, 10000, 50));

    // Centred over the editing window, within a few pixels.
    const QRect over = editingWindow()->rect;
    const QRect rect = editor->rect;
    EXPECT_LE(std::abs(rect.center().x() - over.center().x()), 16) << rect.x() << "," << over.x();
    EXPECT_LE(std::abs(rect.center().y() - over.center().y()), 16) << rect.y() << "," << over.y();
    const QImage picture = desk::grabWindow(editor->handle);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(pictureFolder() + QStringLiteral("/columns-editor-process.png")));

    // The close box asks; unattended, its default Yes leaves without saving.
    desk::closeWindowsByTitle(QStringLiteral("Vote Preferences"), 10000);
    ASSERT_TRUE(columnsGone());
    EXPECT_FALSE(fileExists(markerPath()));
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));
    EXPECT_EQ(triggerOf(2), before);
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
    EXPECT_TRUE(picture.save(pictureFolder() + QStringLiteral("/save-form-process.png")));
    ASSERT_TRUE(desk::sendKeys(saveForm->handle, QStringLiteral("Question 4{ENTER}")));
    ASSERT_TRUE(columnsGone());

    const QString saved = m_talk.path() + QStringLiteral("/Question 4.tlx");
    ASSERT_TRUE(fileExists(saved));
    EXPECT_FALSE(fileExists(markerPath()));
    ASSERT_TRUE(waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50));
    EXPECT_EQ(triggerOf(3), QStringLiteral("c:\\tallix\\vote.exe Question 4.tlx,Display"));
    EXPECT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));

    // V in the show on that slide runs the saved vote: its results line has 4 answers.
    m_app.Run(QStringLiteral("StartShowEdit"), {3});
    std::optional<desk::WindowInfo> show;
    ASSERT_TRUE(waitUntil(
        [&] {
            return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value();
        },
        20000,
        50));
    std::optional<desk::WindowInfo> box;
    ASSERT_TRUE(waitUntil(
        [&] {
            if ((box = windowOf(QStringLiteral("vote"), QStringLiteral("Voting..."))))
                return true;
            desk::sendKeys(show->handle, QStringLiteral("v"));
            return false;
        },
        30000,
        500));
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
