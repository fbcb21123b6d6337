#pragma once

// Columns as the presenter meets it: slidehost on a copy of the sample presentation, the
// controller, and the vote editor opened from slidehost's "Vote Preferences..." entry.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/forms/VoteSetup.h"
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/desk/SendKeys.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tallix::columns::testing {

inline std::optional<desk::WindowInfo> windowOf(const QString &program, const QString &title)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == program && w.title == title && w.visible)
            return w;
    return std::nullopt;
}

// An editor of this build on the same vote and folder as the one the Columns process opens:
// keys are tried on it first, so that those sent to the process reach each control from where
// the focus stands. Nothing it does is saved.
class EditorKeys
{
public:
    // voteFile: the name of a vote in the folder, as slidehost passes it; empty for a new vote.
    EditorKeys(const QString &presentationFolder, const QString &voteFile = QString())
    {
        m_state.InstallFolder = m_install.path() + QLatin1Char('/');
        m_state.PresentationFolder = presentationFolder;
        if (voteFile.isEmpty()) {
            m_state.VoteFilePath = QStringLiteral("untitled.tlx");
        } else {
            m_state.LaunchMode = voteFile;
            m_state.VoteFilePath = presentationFolder + QLatin1Char('/') + voteFile;
        }
        SetNewVoteDefaults(m_state.VoteDefinition);
        m_setup = std::make_unique<VoteSetup>(m_state);
        m_setup->show();
        m_setup->activateWindow();
        QCoreApplication::processEvents();
    }

    VoteSetup &setup() const { return *m_setup; }
    const formats::VoteDefinition &definition() const { return m_state.VoteDefinition; }
    const QString &keys() const { return m_keys; }

    void press(const QString &keys)
    {
        m_keys += keys;
        desk::deliverKeys(m_setup.get(), *desk::parseSendKeys(keys));
        QCoreApplication::processEvents();
    }

    // The focus to the control: Tab to a tab button and arrows to the control's tab when it
    // stands on another, then Tab to it. A radio button is reached through the button of its
    // group the Tab key stops at and the arrows. False when the keys cannot reach it.
    bool focus(const QString &name, int index = -1)
    {
        QWidget *target = m_setup->find<QWidget>(name, index);
        if (!target)
            return false;
        QTabWidget *tabs = m_setup->SSTab1();
        int page = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(target))
                page = i;
        if (page >= 0 && tabs->currentIndex() != page) {
            const auto onTabs = [&] {
                QWidget *f = m_setup->focusWidget();
                return f && f->objectName().startsWith(QLatin1String("SSTab1Button("));
            };
            for (int n = 0; !onTabs() && n < 300; ++n)
                press(QStringLiteral("{TAB}"));
            for (int n = 0; tabs->currentIndex() != page && n < 10; ++n)
                press(tabs->currentIndex() > page ? QStringLiteral("{LEFT}") : QStringLiteral("{RIGHT}"));
            if (tabs->currentIndex() != page)
                return false;
        }
        auto *radio = qobject_cast<QRadioButton *>(target);
        auto inGroup = [&](QWidget *w) {
            auto *other = qobject_cast<QRadioButton *>(w);
            return radio && other && other->parentWidget() == radio->parentWidget();
        };
        for (int n = 0; m_setup->focusWidget() != target && !inGroup(m_setup->focusWidget()) && n < 300; ++n)
            press(QStringLiteral("{TAB}"));
        for (int n = 0; inGroup(m_setup->focusWidget()) && m_setup->focusWidget() != target && n < 12; ++n) {
            const QPoint from = m_setup->focusWidget()->mapTo(m_setup.get(), QPoint(0, 0));
            const QPoint to = target->mapTo(m_setup.get(), QPoint(0, 0));
            if (to.y() != from.y())
                press(to.y() > from.y() ? QStringLiteral("{DOWN}") : QStringLiteral("{UP}"));
            else
                press(to.x() > from.x() ? QStringLiteral("{RIGHT}") : QStringLiteral("{LEFT}"));
        }
        return m_setup->focusWidget() == target;
    }

    // Focus to the button and Space on it; a radio button already chosen is left as it is.
    bool click(const QString &name, int index = -1)
    {
        if (!focus(name, index))
            return false;
        auto *button = m_setup->find<QAbstractButton>(name, index);
        if (!button || !(qobject_cast<QRadioButton *>(button) && button->isChecked()))
            press(QStringLiteral(" "));
        return true;
    }

    // Focus to the text box, its text replaced by the one given, and on to the next control.
    bool type(const QString &name, int index, const QString &text)
    {
        if (!focus(name, index))
            return false;
        press(QStringLiteral("{END}") + QStringLiteral("{BS}").repeated(8) + text + QStringLiteral("{TAB}"));
        return true;
    }

private:
    QTemporaryDir m_install;
    ColumnsState m_state;
    std::unique_ptr<VoteSetup> m_setup;
    QString m_keys;
};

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
    // control named. Found on an editor of this build, the one the Columns process runs; empty
    // when none do.
    QString keysTo(const QString &control)
    {
        EditorKeys keys(m_talk.path());
        return keys.focus(control) ? keys.keys() : QString();
    }

    // The show started on the slide and V pressed, again only while no vote of this install
    // runs (a second vote would close the first), until the vote's votes-cast window stands.
    std::optional<desk::WindowInfo> startVoteInShow(int slide)
    {
        m_app.Run(QStringLiteral("StartShowEdit"), {slide});
        return pressVoteKey();
    }

    // The presenter's key on the votes-cast box until the vote has written its results line to
    // the presentation's votes.rec; its text, empty when it never came.
    QString endVoteToResults(const desk::WindowInfo &box)
    {
        const QString results = m_talk.path() + QStringLiteral("/votes.rec");
        const bool written = waitUntil(
            [&] {
                if (fileExists(results))
                    return true;
                desk::sendKeys(box.handle, QStringLiteral("{ENTER}"));
                return false;
            },
            30000,
            300);
        return written ? vote::testing::readAll(results) : QString();
    }

    // V pressed in the running show until the vote's box comes up; the box.
    std::optional<desk::WindowInfo> pressVoteKey()
    {
        std::optional<desk::WindowInfo> show;
        if (!waitUntil(
                [&] {
                    return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")))
                        .has_value();
                },
                20000,
                50))
            return std::nullopt;
        std::optional<desk::WindowInfo> box;
        waitUntil(
            [&] {
                if ((box = windowOf(QStringLiteral("vote"), QStringLiteral("Voting..."))))
                    return true;
                // Presses in quick turn count as one held key: a pause after each.
                if (!voteRuns())
                    desk::sendKeys(show->handle, QStringLiteral("v"));
                return waitUntil(
                    [&] {
                        return (box = windowOf(QStringLiteral("vote"), QStringLiteral("Voting...")))
                            .has_value();
                    },
                    700,
                    50);
            },
            30000,
            10);
        return box;
    }

    // A vote runner of this test's install is running.
    static bool voteRuns()
    {
        return !tallix::testing::programsOfThisInstall(QStringLiteral("vote")).isEmpty();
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

}  // namespace tallix::columns::testing
