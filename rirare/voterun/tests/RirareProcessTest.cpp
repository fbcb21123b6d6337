// The workshop started from the add-in, from a slide's trigger and by hand, through slidehost,
// padhost and rirare.
#include "common/Markers.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"
#include "platform/dde/DdeClient.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"
#include "testing/TestEnv.h"

#include <QImage>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <algorithm>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::listWindow;
using testing::prepareShowRun;
using testing::RirareSuite;
using testing::showRunning;

bool processEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

TEST(RirareProcess, TheAddInStartsSetUpOverItsOwnShowAndClosingGivesTheEditorBack)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_FALSE(showRunning());
    ppt::Application::attach().Run(QStringLiteral("RirareSetup"));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50));
    // Set-up started the show of the edited slide for its background, and the list lies over it.
    EXPECT_TRUE(showRunning());
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    EXPECT_EQ(list->rect.topLeft(), show->rect.topLeft());
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: "));
    EXPECT_TRUE(fileExists(installed(kRirareActive)));
    EXPECT_TRUE(fileExists(installed(kActiveKeypads)));
    const QImage background(installed(kBlankFormImage));
    EXPECT_FALSE(background.isNull());
    background.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/setup-background.png"));

    const qint64 pid = list->pid;
    desk::closeWindowsByTitle(list->title);
    ASSERT_TRUE(waitUntil([&] { return processEnded(pid); }, 30000, 50));
    EXPECT_TRUE(waitUntil([] { return !showRunning(); }, 10000, 50)) << "the show set-up started was left running";
    EXPECT_FALSE(fileExists(installed(kRirareActive)));
    EXPECT_FALSE(fileExists(installed(kBlankFormImage)));
    EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
}

TEST(RirareProcess, ASlideTriggerStartsTheProcessOnTheShowAndItsEndSavesAndMovesOn)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const ppt::Application app = ppt::Application::attach();
    app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
    app.Run(QStringLiteral("StartShowEdit"), {1});
    std::optional<desk::WindowInfo> show;
    ASSERT_TRUE(waitUntil([&] { return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value(); }, 20000, 50));
    const auto slide = [] { return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex(); };
    ASSERT_EQ(slide(), 1);
    QFile::remove(r.file(QStringLiteral("risks.mtx")) + QStringLiteral(".old"));
    const QDateTime before = QFileInfo(r.file(QStringLiteral("risks.mtx"))).lastModified();

    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil(
        [&] {
            if ((list = listWindow()).has_value())
                return true;
            desk::sendKeys(show->handle, QStringLiteral("v"));
            return waitUntil([&] { return (list = listWindow()).has_value(); }, 15000, 50);
        },
        60000,
        10));
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: risks"));

    const qint64 pid = list->pid;
    desk::closeWindowsByTitle(list->title);
    ASSERT_TRUE(waitUntil([&] { return processEnded(pid); }, 30000, 50));
    // A show run keeps its process and hands the show on to the next slide.
    EXPECT_GE(QFileInfo(r.file(QStringLiteral("risks.mtx"))).lastModified(), before);
    RirareProcess saved;
    ASSERT_EQ(loadProcessFile(saved, r.file(QStringLiteral("risks.mtx")), {}), LoadResult::Loaded);
    ASSERT_EQ(saved.items.size(), 3);
    // Put in item-number order when the list opened.
    EXPECT_EQ(saved.items.at(0).text, QStringLiteral("Pump failure"));
    EXPECT_TRUE(waitUntil([&] { return slide() == 2; }, 10000, 50)) << slide();
    EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
}

TEST(RirareProcess, DisplayStartsThatCannotRunEndAtOnce)
{
    struct Case
    {
        const char *commandLine;
        bool show;
        bool orderlyEnd;  // through the end that writes the end word
    };
    const Case cases[] = {
        {"risks.mtx,Display", false, true},
        {"gone.mtx,Display", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine);
        RirareSuite r;
        ASSERT_TRUE(r.startEditing());
        if (c.show) {
            ASSERT_TRUE(testing::RirareSuite::startShow());
        }
        ASSERT_TRUE(r.startRirare(QLatin1String(c.commandLine)));
        ASSERT_TRUE(tallix::testing::hasEnded(r.rirare, 60000));
        EXPECT_FALSE(listWindow());
        EXPECT_EQ(showRunning(), c.show);
        // The marker is gone, or names a process that has ended.
        EXPECT_FALSE(activeMarkerHeld(installed(kRirareActive)));
        EXPECT_EQ(fileExists(installed(kVoteTerminated)), c.orderlyEnd);
        if (c.orderlyEnd) {
            EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
        }
    }
}

TEST(RirareProcess, ASecondStartWhileOneRunsLeavesTheFirst)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50));
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: risks"));

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Setup")});
    ASSERT_TRUE(tallix::testing::hasEnded(second, 60000));
    EXPECT_EQ(r.rirare.state(), QProcess::Running);
    EXPECT_TRUE(listWindow().has_value());
    EXPECT_TRUE(fileExists(installed(kRirareActive)));
}

// Two Fleetwood bases on pseudo-terminals, both numbering keypads 1 to 20: padhost gives the
// second its offset, and rirare, finding no active-keypad file, writes one for both ports and
// starts a vote. A key press on each base reaches rirare, which acknowledges every batch.
TEST(RirareProcess, TheLinkReadsTwoPortsAndAcknowledgesEachBatch)
{
    using controller::testing::Pty;
    Pty bases[2];
    const qint32 comPorts[2] = {7, 8};
    const auto unmap = qScopeGuard([&] {
        for (const qint32 port : comPorts)
            qunsetenv(controller::drivers::SerialPortMap::environmentKey(port).toLatin1().constData());
    });
    QString settings;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bases[i].ok());
        qputenv(controller::drivers::SerialPortMap::environmentKey(comPorts[i]).toLatin1().constData(),
            bases[i].device().toLocal8Bit());
        settings += QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=20\r\nDuplicate=False\r\n")
                        .arg(comPorts[i]);
    }
    settings += QStringLiteral("Lo=1\r\nHi=20\r\nClose=0\r\n");
    ASSERT_TRUE(writeWholeFile(installed(QStringLiteral("port.tlc")),
        crypto::EncryptText(controller::portFilePassword(tallix::installFolder()), settings))
                    .ok);

    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    // padhost writes the file from its settings; without it rirare writes its own and votes.
    ASSERT_TRUE(QFile::remove(installed(kActiveKeypads)));
    dde::DdeClient watch;
    QStringList texts;
    watch.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    watch.setLinkItem(QStringLiteral("txt_data"));
    QObject::connect(&watch, &dde::DdeClient::textChanged, [&](const QString &t) { texts << t; });
    ASSERT_EQ(watch.setLinkMode(dde::LinkMode::Automatic), dde::DdeError::None);

    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Setup")));
    QStringList keypads;
    for (int k = 1; k <= 20; ++k)
        keypads << QString::number(k);
    for (int k = 51; k <= 70; ++k)
        keypads << QString::number(k);
    EXPECT_TRUE(waitUntil(
        [&] { return readWholeFile(installed(kActiveKeypads)).text == keypads.join(QLatin1Char(',')); },
        60000,
        50))
        << readWholeFile(installed(kActiveKeypads)).text.toStdString();

    // rirare's start-up vote tells both bases it has no options yet (the vote run names them).
    for (Pty &base : bases)
        ASSERT_TRUE(waitUntil([&] { return base.received().contains("K0"); }, 30000, 50));
    // Once rirare has its names, this client prepares the vote as the vote run's start does: four
    // options and an emptied item.
    ASSERT_TRUE(waitUntil(
        [&] { return texts.join(QString()).contains(QLatin1String("EndListOfNames")); }, 30000, 50));
    ASSERT_EQ(watch.linkExecute(QStringLiteral("options=4")), dde::DdeError::None);
    ASSERT_EQ(watch.linkExecute(QStringLiteral("Clear")), dde::DdeError::None);

    // Each press makes a batch of its own: one left unacknowledged would come again with it.
    const struct
    {
        int base;
        int keypad;
        char key;
        const char *batch;
    } presses[] = {{0, 3, '2', "[3;2]\r\n\r\n"}, {1, 4, '1', "[54;1]\r\n\r\n"}};
    for (const auto &press : presses) {
        SCOPED_TRACE(press.batch);
        qsizetype at = texts.size();
        QByteArray keys(50, ' ');
        keys[press.keypad - 1] = press.key;
        ASSERT_TRUE(waitUntil(
            [&] {
                bases[press.base].send("A" + keys + "YZZ\r\n");
                return waitUntil(
                    [&] {
                        for (; at < texts.size(); ++at)
                            if (texts[at].contains(QLatin1Char('[')))
                                return true;
                        return false;
                    },
                    500,
                    20);
            },
            30000,
            10))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(texts[at], QLatin1String(press.batch));
        // rirare's acknowledgement empties padhost's item.
        EXPECT_TRUE(waitUntil([&] { return texts.size() > at + 1 && texts.last().isEmpty(); }, 20000, 20))
            << texts.mid(at).join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(r.rirare.state(), QProcess::Running);
}


// risks.mtx of three items on two assessments, run by item list or by assessment.
bool writeTwoAssessmentProcess(const QString &path, bool byAssessment)
{
    RirareProcess p = testing::twoAssessmentProcess(QFileInfo(path).path() + QLatin1Char('/'));
    p.runByAssessment = byAssessment ? 1 : 0;
    return saveProcessFile(p, path, ReferenceSize()).ok;
}

TEST(RirareProcess, AShowRunVotesEveryItemOnBothAssessmentsThroughTheController)
{
    struct Case
    {
        bool byAssessment;
        QStringList names;  // vote names in the order voted
    };
    const Case cases[] = {
        {false, {"1C1", "2C1", "3C1", "1C2", "2C2", "3C2"}},
        {true, {"1C1", "1C2", "2C1", "2C2", "3C1", "3C2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.byAssessment ? "by assessment" : "by item list");
        ASSERT_TRUE(prepareShowRun());
        RirareSuite r;
        ASSERT_TRUE(r.startEditing());
        ASSERT_TRUE(writeTwoAssessmentProcess(r.file(QStringLiteral("risks.mtx")), c.byAssessment));
        ASSERT_TRUE(testing::RirareSuite::startShow());
        vote::testing::ControllerLink link;
        ASSERT_TRUE(link.open());
        ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
        // The list is in item-number order; the keypads answer 1, 2, 3, 1, ... in the order of
        // the votes.
        const auto written = [&] { return readWholeFile(r.file(QStringLiteral("votes.rec"))).text.count(QStringLiteral("\r\n")); };
        for (int v = 0; v < 6; ++v) {
            const int value = v % 3 + 1;
            ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,%1").arg(value),
                QStringLiteral("[3;%1]").arg(value), 60000, [&] { return written() > v; }))
                << "vote " << v;
            // The vote ends by itself once every keypad answered, and its line is written.
            ASSERT_TRUE(waitUntil([&] { return written() > v; }, 30000, 50)) << "vote " << v;
        }
        // The run's end shows the average graph; once the presenter closes it the show run ends
        // the program.
        ASSERT_TRUE(testing::finishShowRun(r.rirare));
        const QStringList lines
            = readWholeFile(r.file(QStringLiteral("votes.rec"))).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 6);
        const QStringList sorted{"1", "2", "3"};
        for (int v = 0; v < 6; ++v) {
            const QStringList fields = lines[v].split(QLatin1Char(','));
            const QString value = QString::number(v % 3 + 1);
            const QString expected = c.byAssessment ? sorted[v / 2] + QStringLiteral("C") + QString::number(v % 2 + 1)
                                                    : sorted[v % 3] + QStringLiteral("C") + QString::number(v / 3 + 1);
            EXPECT_TRUE(fields.value(0).endsWith(QStringLiteral("/risks.mtx") + expected + QLatin1Char('"'))) << lines[v].toStdString();
            EXPECT_EQ(fields.value(1), QStringLiteral("3"));
            EXPECT_EQ(fields.value(2), QStringLiteral("3"));
            EXPECT_EQ(fields.value(3), QStringLiteral("\"%1;%1;%1;\"").arg(value));
            EXPECT_EQ(fields.value(6), QStringLiteral("\"\""));
        }
        const QString log = readWholeFile(r.file(QStringLiteral("risks.log"))).text;
        EXPECT_TRUE(log.contains(QStringLiteral("process finished = True"))) << log.toStdString();
        EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
    }
}

TEST(RirareProcess, AStoppedShowRunContinuesAtTheLoggedItemInAReorderedList)
{
    ASSERT_TRUE(prepareShowRun());
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    // Items 1 and 2 were voted on the first assessment; the run stopped at item 3. The file
    // holds the items in another order than the list had then.
    RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
    const QString old = QStringLiteral("\"%1risks.mtx%2C1\",3,3,\"1;1;1;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n");
    ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("votes.rec")), old.arg(p.resultsFolder, QStringLiteral("1"))
                                                                        + old.arg(p.resultsFolder, QStringLiteral("2"))));
    p.items[0].votedOnAssessment[0] = true;
    p.items[1].votedOnAssessment[0] = true;
    p.run.progressLogPending = true;
    LogPosition at;
    at.assessment = 1;
    at.itemIndex = 2;
    ASSERT_TRUE(writeProgressLog(p, logPathOf(p.processPath), at).ok);
    std::reverse(p.items.begin(), p.items.end());
    ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);

    ASSERT_TRUE(testing::RirareSuite::startShow());
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    // Asked whether to continue, the start takes the first answer: continue.
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
    for (int v = 0; v < 4; ++v) {
        ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]"), 60000)) << v;
        ASSERT_TRUE(waitUntil(
            [&] { return readWholeFile(r.file(QStringLiteral("votes.rec"))).text.count(QStringLiteral("\r\n")) > v + 2; },
            30000,
            50))
            << v;
    }
    ASSERT_TRUE(testing::finishShowRun(r.rirare));
    EXPECT_EQ(testing::voteNames(r.file(QStringLiteral("votes.rec"))), (QStringList{"1C1", "2C1", "3C1", "1C2", "2C2", "3C2"}));
}

}  // namespace
}  // namespace tallix::rirare
