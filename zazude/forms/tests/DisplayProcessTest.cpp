// The reshow end to end: slidehost showing the reshow sample, padhost, and Zazude started by the
// controller (V on the reshow slide), by a test, or by vote offering earlier results.
#include "common/Files.h"
#include "common/Records.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "zazude/forms/tests/ReshowSuite.h"
#include "testing/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

using namespace tallix::zazude::testing;

QString installed(const QString &name)
{
    return installFolder() + name;
}

// The result word in voteTerminated.txt ("" without the file).
QString resultWord()
{
    if (!fileExists(installed(QStringLiteral("voteTerminated.txt"))))
        return QString();
    return RecordReader::fromFile(installed(QStringLiteral("voteTerminated.txt"))).readString();
}

// The reshow's chart windows on the screen (visible, of the program Zazude).
QList<desk::WindowInfo> chartWindows()
{
    QList<desk::WindowInfo> found;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("Zazude") && w.visible && w.title == QLatin1String("tallix Zazude"))
            found << w;
    return found;
}

int showSlide()
{
    const ppt::Application app = ppt::Application::attach();
    return app.SlideShowWindows().Item(1).View().Slide().SlideNumber();
}

// The argument string of the running program with that pid.
QString argumentsOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readAll().split('\0').value(1));
}

// The program of that window has ended (or ended and waits to be reaped by its starter).
bool programEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

// A key of the presenter on a chart window. The program may end before its answer reaches the
// test, so the key counts by what it does; on a loaded machine a key the desk lost is pressed
// again while the program runs.
void presenterKey(const desk::WindowInfo &window, const QString &keys)
{
    waitUntil(
        [&] {
            desk::sendKeys(window.handle, keys);
            return waitUntil([&] { return programEnded(window.pid); }, 5000, 50);
        },
        30000,
        10);
}

class DisplayProcessTest : public ReshowSuiteTest
{
protected:
    void SetUp() override
    {
        // The newest run is taken without asking.
        ASSERT_TRUE(
            writeWholeFile(installed(QStringLiteral("history.txt")), QStringLiteral("#FALSE#\r\n")).ok);
    }

    // Waits until count chart windows stand.
    QList<desk::WindowInfo> waitForCharts(int count)
    {
        QList<desk::WindowInfo> shown;
        waitUntil(
            [&] {
                shown = chartWindows();
                return shown.size() >= count;
            },
            30000,
            50);
        return shown;
    }

    // V on the show's slide, again only while no Zazude has come (its marker tells).
    bool pressVUntilZazudeComes(const desk::WindowInfo &show)
    {
        return waitUntil(
            [&] {
                if (fileExists(installed(QStringLiteral("zaZudeActive.txt"))))
                    return true;
                desk::sendKeys(show.handle, QStringLiteral("v"));
                return waitUntil(
                    [&] { return fileExists(installed(QStringLiteral("zaZudeActive.txt"))); }, 15000, 50);
            },
            60000,
            10);
    }

    // The reshow slide on show, V pressed until Zazude comes: its chart windows, once count stand.
    QList<desk::WindowInfo> chartsFromV(int count)
    {
        startShow(reshow_slide::Reshow);
        if (!m_link.open())
            return {};
        const auto show = showWindow();
        if (!show || !pressVUntilZazudeComes(*show))
            return {};
        return waitForCharts(count);
    }
    ControllerLink m_link;

    // The program of that window has ended.
    bool gone(const desk::WindowInfo &window)
    {
        return waitUntil([&] { return programEnded(window.pid); }, 30000, 50);
    }
};

TEST_F(DisplayProcessTest, VOnTheReshowSlideShowsItsChartsAndAKeyEndsItOnItsSlide)
{
    const QList<desk::WindowInfo> charts = chartsFromV(2);
    ASSERT_EQ(charts.size(), 2);
    auto show = showWindow();
    ASSERT_TRUE(show);
    EXPECT_TRUE(fileExists(installed(QStringLiteral("zaZudeActive.txt"))));
    // Each chart stands in its slot of the show (fractions of the show, less the frame).
    const QRect s = show->rect;
    for (const desk::WindowInfo &w : charts) {
        EXPECT_TRUE(s.contains(w.rect.center()));
        EXPECT_NEAR(w.rect.width(), 0.45 * s.width() - 4, 3);
        EXPECT_NEAR(w.rect.height(), 0.6 * s.height() - 22, 3);
    }
    // Pictures of the two charts for a person to look at.
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("zazude-display"));
    for (int i = 0; i < charts.size(); ++i) {
        const QImage picture = desk::grabWindow(charts[i].handle);
        EXPECT_FALSE(picture.isNull());
        picture.save(pictures + QStringLiteral("/reshow-slide-chart%1.png").arg(i + 1));
    }

    const int before = showSlide();
    presenterKey(charts.first(), QStringLiteral(" "));
    ASSERT_TRUE(gone(charts.first()));
    EXPECT_EQ(resultWord(), QStringLiteral("Vote finished"));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("zaZudeActive.txt"))));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    // The last vote loaded, q2, returns to the show without moving on (the sample's README).
    QCoreApplication::processEvents();
    EXPECT_FALSE(waitUntil([&] { return showSlide() != before; }, 2000, 50)) << showSlide();
    EXPECT_EQ(showSlide(), before);
}

// The sample's second vote stands beside last year's meeting in light grey: over the show its
// value labels keep their grey and read on dark plates, as from the back of the room.
TEST_F(DisplayProcessTest, AnEarlierMeetingsLightLabelsReadOnDarkPlatesOverTheShow)
{
    const QList<desk::WindowInfo> charts = chartsFromV(2);
    ASSERT_EQ(charts.size(), 2);
    // Rows of a plate (the labels' dark backing) that hold light text: one per label drawn.
    const auto plateRowsWithText = [](const QImage &picture) {
        int rows = 0;
        for (int y = 0; y < picture.height(); ++y) {
            int plate = 0, light = 0;
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() == 40 && c.green() == 40 && c.blue() == 40)
                    ++plate;
                else if (plate > 0 && c.red() > 150 && std::abs(c.red() - c.blue()) < 12 && std::abs(c.red() - c.green()) < 12)
                    ++light;
            }
            rows += plate >= 20 && light >= 2 ? 1 : 0;
        }
        return rows;
    };
    int best = 0;
    QImage q2;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : charts) {
                const QImage picture = desk::grabWindow(w.handle);
                if (picture.isNull())
                    continue;
                const int rows = plateRowsWithText(picture);
                if (rows > best) {
                    best = rows;
                    q2 = picture;
                }
            }
            // Four or five labels of some ten rows each.
            return best >= 30;
        },
        30000,
        200))
        << best;
    q2.save(tallix::testing::pictureFolder(QStringLiteral("zazude-display")) + QStringLiteral("/light-labels-on-plates.png"));
    presenterKey(charts.first(), QStringLiteral(" "));
    EXPECT_TRUE(gone(charts.first()));
}

// Earlier runs offered: the show ends while the chooser of runs waits. Zazude watches the show as
// its chart windows do and ends the reshow, the presentation's windows usable again.
TEST_F(DisplayProcessTest, AShowEndedUnderTheRunChooserEndsTheReshow)
{
    ASSERT_TRUE(writeWholeFile(installed(QStringLiteral("history.txt")), QStringLiteral("#TRUE#\r\n")).ok);
    startShow(reshow_slide::Q1);
    ZazudeRun zazude;
    ASSERT_TRUE(zazude.start(QStringLiteral("q1.tlx,Display,,SLIDE%1").arg(reshow_slide::Q1)));
    // q1 ran three times: the chooser asks.
    ASSERT_TRUE(waitUntil(
        [] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("Zazude") && w.visible && w.title == QLatin1String("Previous results"))
                    return true;
            return false;
        },
        30000,
        50));
    const ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.SlideShowWindows().Item(1).View().Exit());
    ASSERT_TRUE(zazude.waitForExit().has_value()) << "Zazude still waits";
    EXPECT_EQ(resultWord(), QStringLiteral("Vote finished"));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("zaZudeActive.txt"))));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
}

struct KeyWord
{
    const char *name;
    const char *keys;  // SendKeys notation
    const char *word;
};

class DisplayKeyWordTest
    : public DisplayProcessTest
    , public ::testing::WithParamInterface<KeyWord>
{
};

TEST_P(DisplayKeyWordTest, KeyLeavesItsResultWord)
{
    startShow(reshow_slide::Q1);
    ZazudeRun zazude;
    ASSERT_TRUE(zazude.start(QStringLiteral("q1.tlx,Display,,SLIDE%1").arg(reshow_slide::Q1)));
    const QList<desk::WindowInfo> charts = waitForCharts(1);
    ASSERT_EQ(charts.size(), 1);
    presenterKey(charts.first(), QString::fromLatin1(GetParam().keys));
    ASSERT_TRUE(zazude.waitForExit().has_value());
    EXPECT_EQ(resultWord(), QString::fromLatin1(GetParam().word));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("zaZudeActive.txt"))));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
}

const KeyWord kKeyWords[] = {
    {"Space", " ", "Vote finished"},
    {"PageDown", "{PGDN}", "Vote finished"},
    {"Left", "{LEFT}", "Vote finished Revote"},
    {"P", "p", "Vote finished Revote"},
    {"Esc", "{ESC}", "Vote finished Esc pressed"},
    {"Q", "q", "Vote finished Esc pressed"},
};

INSTANTIATE_TEST_SUITE_P(Keys, DisplayKeyWordTest, ::testing::ValuesIn(kKeyWords),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayProcessTest, EndingTheShowEndsTheReshow)
{
    startShow(reshow_slide::Q1);
    ZazudeRun zazude;
    ASSERT_TRUE(zazude.start(QStringLiteral("q1.tlx,Display,,SLIDE%1").arg(reshow_slide::Q1)));
    ASSERT_EQ(waitForCharts(1).size(), 1);
    ASSERT_TRUE(ppt::Application::attach().SlideShowWindows().Item(1).View().Exit());
    ASSERT_TRUE(zazude.waitForExit().has_value());
    EXPECT_EQ(resultWord(), QStringLiteral("Vote finished"));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("zaZudeActive.txt"))));
}

TEST_F(DisplayProcessTest, VoteOffersEarlierResultsThroughZazudeAndTakesTheWordBack)
{
    startShow(reshow_slide::Q1);
    QProcess vote;
    vote.setProcessChannelMode(QProcess::ForwardedChannels);
    vote.start(tallix::testing::programPath(QStringLiteral("vote")),
        {QStringLiteral("q1.tlx,Display,,SLIDE%1").arg(reshow_slide::Q1)});
    ASSERT_TRUE(vote.waitForStarted(10000));
    const QList<desk::WindowInfo> charts = waitForCharts(1);
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(argumentsOf(charts.first().pid),
        QStringLiteral("q1.tlx,Display,LaunchedFromVote,SLIDE%1").arg(reshow_slide::Q1));
    presenterKey(charts.first(), QStringLiteral("{ESC}"));
    ASSERT_TRUE(gone(charts.first()));
    // vote read the word and ended its run without a vote.
    ASSERT_TRUE(tallix::testing::hasEnded(vote, 30000));
    EXPECT_EQ(vote.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(showSlide(), reshow_slide::Q1);
}

}  // namespace
}  // namespace tallix::zazude
