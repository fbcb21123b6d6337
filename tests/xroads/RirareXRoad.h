#pragma once

// The risk workshop's roads on a real X server: rirare started by hand on risks.mtx of the show's
// folder, and for a show run the controller's three simulated keypads and the vote settings of
// three points.

#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SimulatedReceiver.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

#include <gtest/gtest.h>

namespace tallix::xroads {

class RirareXRoad : public XRoad
{
protected:
    void TearDown() override
    {
        if (m_rirare.state() != QProcess::NotRunning) {
            m_rirare.kill();
            m_rirare.waitForFinished(5000);
        }
    }

    // rirare started by hand on risks.mtx of the show's folder.
    bool startRirare(const vote::testing::SuiteProcesses &suite, const QString &mode)
    {
        m_rirare.setWorkingDirectory(suite.talk.path());
        m_rirare.setProcessChannelMode(QProcess::ForwardedChannels);
        m_rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,") + mode});
        return m_rirare.waitForStarted(10000);
    }

    // A show run of the process the writer leaves in the show's folder: the three simulated
    // keypads, the show on its first slide, the link to the controller open and rirare started
    // in display mode.
    void startShowRun(vote::testing::SuiteProcesses &suite, vote::testing::ControllerLink &link,
        std::function<bool(const QString &)> writeProcess)
    {
        QFile::remove(rirare::testing::installed(rirare::kActiveKeypads));
        ASSERT_TRUE(vote::testing::writeSimulatedReceiver(3));
        ASSERT_TRUE(QDir().mkpath(rirare::testing::installed(rirare::kRirareFolder)));
        ASSERT_TRUE(writeWholeFile(rirare::testing::installed(rirare::kRirareFolder + QStringLiteral("rirare3.mtx")),
            rirare::VoteSettingsTemplateText(3))
                        .ok);
        suite.afterCopy = std::move(writeProcess);
        ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
        ASSERT_TRUE(link.open());
        ASSERT_TRUE(startRirare(suite, QStringLiteral("Display")));
    }

    // The presenter's Return on the votes-cast box, while it stands, until the vote's line is in
    // the presentation folder's votes.rec.
    bool returnUntilVoteStored(const vote::testing::SuiteProcesses &suite) const
    {
        const QString votes = suite.talk.path() + QStringLiteral("/votes.rec");
        const auto stored = [&] { return tallix::readWholeFile(votes).text.contains(QStringLiteral("\r\n")); };
        return waitUntil(
            [&] {
                if (stored())
                    return true;
                if (const std::optional<quint32> box = m_x.findWindow(kVoteTitle)) {
                    m_x.focus(*box);
                    m_x.keys({QStringLiteral("Return")});
                }
                return waitUntil(stored, 2000, 50);
            },
            30000, 10);
    }

    // The run window: the visible window with the title that covers most of the show (the
    // program's small notices share its title).
    std::optional<quint32> runWindow(QRect &place, int timeoutMs = 60000) const
    {
        std::optional<quint32> found;
        waitUntil(
            [&] {
                for (const quint32 id : m_x.shownWindows(QStringLiteral("^tallix matrix$"))) {
                    place = m_x.geometry(id);
                    if (place.width() * 2 > m_showRect.width() && place.height() * 2 > m_showRect.height()) {
                        found = id;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs,
            50);
        return found;
    }

    QProcess m_rirare;
};

}  // namespace tallix::xroads
