#pragma once

#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "testing/TestEnv.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tallix::controller::testing {

// A slidehost on a copy of the sample presentation, a padhost beside it and a client linked to
// padhost's data item the way the vote runner links.
class PadhostWithSlideHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_presentationDir.isValid());
        m_app = m_slidehost.start({ppt::testing::copySample(m_presentationDir.path())});
        ASSERT_TRUE(m_app.isAttached()) << "slidehost did not come up";
        // padhost ends at once unless it sees the presentation program's window.
        ASSERT_TRUE(desk::join());
        ASSERT_TRUE(ppt::testing::waitFor(
            [] { return desk::findWindowLike(QStringLiteral("*PowerPoint*")).has_value(); }, 20000));
        startPadhost();
    }

    void TearDown() override
    {
        if (m_padhost.state() != QProcess::NotRunning) {
            m_padhost.kill();
            m_padhost.waitForFinished(5000);
        }
        if (m_app.isAttached())
            m_slidehost.quit(m_app);
        // Whatever the programs started (a vote, a controller started again) ends with the test.
        tallix::testing::endProgramsOfThisInstall();
    }

    void startPadhost()
    {
        m_padhost.setProcessChannelMode(QProcess::ForwardedChannels);
        m_padhost.start(tallix::installFolder() + QStringLiteral("padhost"), QStringList());
        ASSERT_TRUE(m_padhost.waitForStarted(10000));
        m_client.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        m_client.setLinkItem(QStringLiteral("txt_data"));
        QObject::connect(
            &m_client, &dde::DdeClient::textChanged, [this](const QString &text) { m_texts << text; });
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return m_padhost.state() == QProcess::NotRunning
                    || m_client.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None;
            },
            20000));
        ASSERT_EQ(m_padhost.state(), QProcess::Running) << "padhost ended at start";
    }

    // Executes a command and waits for the next non-empty text of the item.
    QString ask(const QString &command)
    {
        const qsizetype seen = m_texts.size();
        EXPECT_EQ(m_client.linkExecute(command), dde::DdeError::None) << command.toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (qsizetype i = seen; i < m_texts.size(); ++i)
                    if (!m_texts[i].isEmpty())
                        return true;
                return false;
            },
            10000))
            << command.toStdString();
        return m_client.text();
    }

    QTemporaryDir m_presentationDir;
    ppt::testing::SlideHostProcess m_slidehost;
    ppt::Application m_app;
    QProcess m_padhost;
    dde::DdeClient m_client;
    QStringList m_texts;
};

}  // namespace tallix::controller::testing
