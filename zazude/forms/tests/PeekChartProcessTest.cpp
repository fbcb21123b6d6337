// The quick reshow end to end: slidehost showing the reshow sample, padhost, vote and Zazude.
// Alt+G on vote's result chart hands over to the chooser; the test clicks the chooser's controls
// where a copy of the chooser built in this process has them.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "tallix/Version.h"
#include "testing/Pictures.h"
#include "zazude/forms/Peek_Chart.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/tests/PeekChartProcesses.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace tallix::zazude {
namespace {

using namespace tallix::zazude::testing;

QString installed(const QString &name)
{
    // Joined without a separator, so installFolder() has to end with one.
    return installFolder() + name;
}

QString picturePath(const QString &name)
{
    return ::tallix::testing::pictureFolder(QStringLiteral("peekchart")) + QStringLiteral("/peekchart-")
        + name + QStringLiteral(".png");
}

ppt::Presentation presentation()
{
    // Attaches afresh on each call, so polling code reads the present state and not an object kept
    // from earlier.
    return ppt::Application::attach().ActivePresentation();
}

int showSlide()
{
    // Without a running show the answer is -1, which matches no slide, so a poll simply goes on
    // waiting.
    const ppt::SlideShowWindow w = presentation().SlideShowWindow();
    return w.isValid() ? w.View().Slide().SlideIndex() : -1;
}

// Drives the real programs through their windows. A test starts the show, gets the chooser from
// vote or from Zazude, then calls choose(), go(), waitForCharts() and endWithKey() in that order.
// choose() leaves the place of the Go button in m_goAt for go(), and m_vote holds the vote process
// so that TearDown can end it.
class PeekChartProcessTest : public ReshowSuiteTest
{
protected:
    // A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        // The newest run is shown without asking.
        ASSERT_TRUE(
            writeWholeFile(installed(QStringLiteral("history.txt")), QStringLiteral("#FALSE#\r\n")).ok);
    }

    std::optional<desk::WindowInfo> waitForChooser()
    {
        // The window can exist before it is shown, so both are required. After a timeout found may
        // still hold a hidden window, which is why visibility is checked again before returning.
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                found = desk::findWindowExact(kChooserTitle);
                return found && found->visible;
            },
            30000,
            50);
        return found && found->visible ? found : std::nullopt;
    }

    QList<desk::WindowInfo> waitForCharts(int count)
    {
        // Ends as soon as count windows are there, but returns what the last look found: fewer
        // after a timeout, possibly more otherwise. Callers therefore check the size themselves.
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

    bool zazudeGone()
    {
        // Looks for the process by name, because a Zazude started by vote is not a child this test
        // holds a handle to.
        return waitUntil([] { return desk::processesNamed(QStringLiteral("Zazude")).isEmpty(); }, 30000, 50);
    }

    // The show with the charts over it, as the presenter sees it.
    void saveShowPicture(const QString &name)
    {
        // The pictures are for people to look at, so a missing show or an empty grab just leaves
        // the picture out and does not fail the test.
        const auto show = showWindow();
        if (!show)
            return;
        QImage picture = desk::grabWindow(show->handle);
        if (picture.isNull())
            return;
        QPainter painter(&picture);
        // The charts are windows of their own and are painted on at their offset from the show's
        // corner: a chart at (300, 250) over a show at (100, 50) lands at (200, 200).
        for (const desk::WindowInfo &w : chartWindows())
            painter.drawImage(w.rect.topLeft() - show->rect.topLeft(), desk::grabWindow(w.handle));
        // Painting has to be finished before the image is saved.
        painter.end();
        picture.save(picturePath(name));
    }

    // Clicks the chooser's controls: votes (rows of the votes list), each entry's groups.
    void choose(const desk::WindowInfo &chooser, const QList<int> &votes, const QList<QList<int>> &groups)
    {
        // The names given here must match what the real chooser lists, since rows are measured on
        // this copy: votes 0 q1 and 1 q2, groups 0 car and 1 train.
        ChooserMap map({QStringLiteral("q1"), QStringLiteral("q2")},
            {QStringLiteral("car"), QStringLiteral("train")},
            m_suite.folder());
        PeekSelection &f = map.form().family();
        // Selecting and adding go together, once per vote, so {0, 0} makes two entries of q1. A
        // failed ASSERT leaves this helper only; the calling test goes on with the failure
        // recorded.
        for (const int v : votes) {
            ASSERT_TRUE(desk::clickWindow(chooser.handle, map.row(f.lst_Questions(), v)));
            ASSERT_TRUE(desk::clickWindow(chooser.handle, map.button(f.cmd_Add())));
        }
        // The index is the entry's row, not the vote's. With {{0, 1}, {}} the first entry gets car
        // and train and the second stays unfiltered; a list shorter than the entries leaves the
        // rest unfiltered too.
        for (qsizetype e = 0; e < groups.size(); ++e) {
            if (groups.at(e).isEmpty())
                continue;
            // The entry has to be selected first, because the group clicks that follow apply to
            // the selected entry.
            ASSERT_TRUE(desk::clickWindow(chooser.handle, map.row(f.zazudeVotList(), int(e))));
            for (const int g : groups.at(e))
                ASSERT_TRUE(desk::clickWindow(chooser.handle, map.row(f.lst_Groups(), g)));
        }
        // Kept as a point, because the copy of the chooser is gone when this function returns.
        m_goAt = map.button(map.form().cmd_Done());
    }

    // A key that ends the program may end it before its answer comes back.
    static void endWithKey(const desk::WindowInfo &chart, const QString &keys)
    {
        desk::sendKeys(chart.handle, keys);
    }

    // Needs choose() first, which sets m_goAt. It is a separate step so that a test can click
    // further options or save a picture before the chooser closes.
    void go(const desk::WindowInfo &chooser) { ASSERT_TRUE(desk::clickWindow(chooser.handle, m_goAt)); }

    // vote runs q1 on its slide, every keypad answers, and Alt+G on the result chart.
    std::optional<desk::WindowInfo> handOverFromVote()
    {
        // Output of vote appears among the test's own output.
        m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
        // The slide number is put straight after SLIDE: for slide 3 the argument would be
        // "q1.tlx,Display,,SLIDE3,nocheck".
        m_vote.start(tallix::testing::programPath(QStringLiteral("vote")),
            {QStringLiteral("q1.tlx,Display,,SLIDE%1,nocheck").arg(reshow_slide::Q1)});
        std::optional<desk::WindowInfo> box;
        // If vote does not start, the condition is already decided and the 30 second wait for its
        // box is skipped.
        if (!m_vote.waitForStarted(10000)
            || !waitUntil(
                [&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); },
                30000,
                50))
            return std::nullopt;
        std::optional<desk::WindowInfo> chart;
        waitUntil(
            [&] {
                // Box and result chart both match "Voting...", so the chart is known by a handle
                // other than the box's. Until it turns up, "g" is sent to the box again in each
                // round.
                const auto w = desk::findWindowLike(QStringLiteral("Voting..."));
                if (!w || w->handle == box->handle) {
                    desk::sendKeys(box->handle, QStringLiteral("g"));
                    return false;
                }
                chart = w;
                return true;
            },
            30000,
            100);
        if (!chart)
            return std::nullopt;
        // One press of Alt+G once the chart has drawn.
        waitUntil([&] { return !desk::grabWindow(chart->handle).isNull(); }, 10000, 50);
        // A grab that succeeds does not prove the chart is ready for keys. The press below is not
        // repeated, so a lost one would end in a timeout; the pause lowers that risk.
        pumpFor(500);
        // In this key notation % stands for Alt.
        desk::sendKeys(chart->handle, QStringLiteral("%g"));
        std::optional<desk::WindowInfo> chooser;
        waitUntil(
            [&] {
                chooser = desk::findWindowExact(kChooserTitle);
                return chooser && chooser->visible;
            },
            30000,
            50);
        return chooser && chooser->visible ? chooser : std::nullopt;
    }

    // A test that failed early can leave vote running, and its window would then be found by the
    // next test.
    void TearDown() override
    {
        if (m_vote.state() != QProcess::NotRunning) {
            m_vote.kill();
            m_vote.waitForFinished(5000);
        }
    }

    QProcess m_vote;
    // Where Go lies within the chooser window; a null point until choose() has run.
    QPoint m_goAt;
};

QString version()
{
    return QLatin1Char('v') + formats::ReshowFileVersion();
}

// Follows one reshow through its whole life: hand-over from vote, choice, file, new slide, return
// to the voting slide, and a second showing started from the new slide.
TEST_F(PeekChartProcessTest, AltGOnTheResultChartReshowsTwoVotesOnANewSlideAndReturns)
{
    startShow(reshow_slide::Q1);
    // Taken before the hand-over, since the reshow appends a slide.
    const int slidesBefore = presentation().Slides().Count();
    const auto chooser = handOverFromVote();
    ASSERT_TRUE(chooser);
    // vote has handed over and ended.
    ASSERT_TRUE(m_vote.state() == QProcess::NotRunning || m_vote.waitForFinished(30000));
    // This marker file shows that a quick reshow is under way. It is polled because another
    // process writes it, and it must be gone again at the end.
    EXPECT_TRUE(waitUntil([] { return fileExists(installed(QStringLiteral("peekshowactive.txt"))); }, 10000));

    choose(*chooser, {0, 1}, {{0, 1}, {}});
    desk::grabWindow(chooser->handle).save(picturePath(QStringLiteral("process-chooser")));
    go(*chooser);

    const QList<desk::WindowInfo> charts = waitForCharts(2);
    ASSERT_EQ(charts.size(), 2);
    const QString rsh = m_suite.file(QStringLiteral("PC-1.rsh"));
    ASSERT_TRUE(fileExists(rsh));
    // The closing empty string makes the joined text end with a line end. The slots leave equal
    // margins: the first chart spans 0.1 to 0.48 of the width, the second 0.52 to 0.9.
    EXPECT_EQ(readWholeFile(rsh).text,
        QStringList({version(),
                        "2,0",
                        "\"q1.tlx\",\":car.grp:train.grp:\"",
                        "\"HISTORIC\",0",
                        "0.38,0.8,0.1,0.1",
                        "0",
                        "\"q2.tlx\",\":\"",
                        "\"HISTORIC\",0",
                        "0.38,0.8,0.52,0.1",
                        "0",
                        "0",
                        "\"autostart=True\"",
                        "#FALSE#",
                        ""})
            .join(QStringLiteral("\r\n")));

    // Slides are counted from 1, so the same number is both the new count and the index of the
    // appended slide.
    const int added = slidesBefore + 1;
    ASSERT_EQ(presentation().Slides().Count(), added);
    EXPECT_EQ(showSlide(), added);
    QString program;
    QStringList labels;
    // The shape named "vote" carries the program line that shows this slide again; shapes of type
    // 17 are read as the labels, in the order of the entries.
    for (const ppt::Shape &shape : presentation().Slides().Item(added).Shapes().all()) {
        if (shape.Name() == QLatin1String("vote"))
            program = shape.ActionSettings(1).Run();
        else if (shape.Type() == 17)
            labels << shape.TextFrame().TextRange().Text();
    }
    EXPECT_TRUE(program.endsWith(QStringLiteral("zazude.exe PC-1.rsh,Display"))) << qPrintable(program);
    EXPECT_EQ(labels, (QStringList{"q1:car,train", "q2"}));
    // The charts stand side by side on the new slide.
    const auto show = showWindow();
    // Must hold before going on, as show is used below for its rectangle and later for its handle.
    ASSERT_TRUE(show);
    for (const desk::WindowInfo &w : charts)
        EXPECT_TRUE(show->rect.contains(w.rect.center()));
    saveShowPicture(QStringLiteral("process-two-votes"));

    // A key ends it: the slide is hidden, the show back on the voting slide.
    endWithKey(charts.first(), QStringLiteral(" "));
    // The process is awaited first and the slide polled after it, so the checks below see the
    // state it leaves behind.
    ASSERT_TRUE(zazudeGone());
    EXPECT_TRUE(waitUntil([] { return showSlide() == reshow_slide::Q1; }, 10000, 50)) << showSlide();
    // Office writes true as -1. The slide stays in the presentation but is skipped when the show
    // advances.
    EXPECT_EQ(presentation().Slides().Item(added).SlideShowTransition().Hidden(), -1);
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("zaZudeActive.txt"))));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("peekshowactive.txt"))));

    // Later V on the appended slide reshows it.
    ControllerLink link;
    ASSERT_TRUE(link.open());
    // The show is back on the voting slide, so the hidden slide has to be reached by its number.
    ASSERT_TRUE(presentation().SlideShowWindow().View().GotoSlide(added));
    ASSERT_TRUE(waitUntil([&] { return showSlide() == added; }, 10000, 50));
    // The key goes to the show window, not to a chart. The handle is still good because the show
    // has not ended in between, and the charts now come without a chooser.
    ASSERT_TRUE(desk::sendKeys(show->handle, QStringLiteral("v")));
    const QList<desk::WindowInfo> again = waitForCharts(2);
    ASSERT_EQ(again.size(), 2);
    endWithKey(again.first(), QStringLiteral("{ESC}"));
    ASSERT_TRUE(zazudeGone());
}

// One vote without groups can use the slide it already has: the show jumps to q2's slide, and
// neither a slide nor a PC file is added.
TEST_F(PeekChartProcessTest, OneUnfilteredVoteJumpsToItsSlideAndBack)
{
    startShow(reshow_slide::End);
    const int slidesBefore = presentation().Slides().Count();
    ZazudeRun zazude;
    // Zazude is started directly, without vote, so its exit can be awaited on the object itself.
    ASSERT_TRUE(zazude.start(QStringLiteral("PEEKCHART"), m_suite.folder()));
    const auto chooser = waitForChooser();
    ASSERT_TRUE(chooser);
    choose(*chooser, {1}, {});
    go(*chooser);
    const QList<desk::WindowInfo> charts = waitForCharts(1);
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(showSlide(), reshow_slide::Q2);
    saveShowPicture(QStringLiteral("process-one-vote"));
    endWithKey(charts.first(), QStringLiteral(" "));
    ASSERT_TRUE(zazude.waitForExit().has_value());
    EXPECT_TRUE(waitUntil([] { return showSlide() == reshow_slide::End; }, 10000, 50)) << showSlide();
    EXPECT_EQ(presentation().Slides().Count(), slidesBefore);
    EXPECT_TRUE(QDir(m_suite.folder()).entryList({QStringLiteral("PC-*")}).isEmpty());
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("peekshowactive.txt"))));
    EXPECT_FALSE(fileExists(installed(QStringLiteral("zaZudeActive.txt"))));
}

TEST_F(PeekChartProcessTest, OneVoteTwiceOnOneChartEndsItsFileWithTheLegendInCapitals)
{
    startShow(reshow_slide::Q2);
    ZazudeRun zazude;
    ASSERT_TRUE(zazude.start(QStringLiteral("PEEKCHART"), m_suite.folder()));
    const auto chooser = waitForChooser();
    ASSERT_TRUE(chooser);
    // choose() keeps its own copy of the chooser to itself, so a second one is needed to find the
    // one-chart mark.
    ChooserMap map({QStringLiteral("q1"), QStringLiteral("q2")},
        {QStringLiteral("car"), QStringLiteral("train")},
        m_suite.folder());
    // Two entries of q1, the first unfiltered and the second limited to car.
    choose(*chooser, {0, 0}, {{}, {0}});
    ASSERT_TRUE(desk::clickWindow(chooser->handle, map.mark(map.form().family().chkShowOnOneChart())));
    desk::grabWindow(chooser->handle).save(picturePath(QStringLiteral("process-one-chart")));
    go(*chooser);
    const QList<desk::WindowInfo> charts = waitForCharts(1);
    ASSERT_GE(charts.size(), 1);
    // Empty parts are skipped because the text ends with a line end; otherwise last() would be an
    // empty string and not the legend line.
    const QStringList lines = readWholeFile(m_suite.file(QStringLiteral("PC-1.rsh")))
                                  .text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("#TRUE#"));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("\"LEGEND SETTINGS\",0,3,#")));
    // The fallback for an unread font writes "Arial" in mixed case, so this also shows that a font
    // definition was read.
    EXPECT_EQ(lines.last(), lines.last().toUpper());
    saveShowPicture(QStringLiteral("process-one-chart-show"));
    endWithKey(charts.first(), QStringLiteral(" "));
    ASSERT_TRUE(zazude.waitForExit().has_value());
    EXPECT_TRUE(waitUntil([] { return showSlide() == reshow_slide::Q2; }, 10000, 50)) << showSlide();
}

struct PictureCase
{
    const char *name;
    QList<int> votes;  // rows of the votes list: 0 q1, 1 q2
    QList<QList<int>> groups;  // per entry, rows of the subgroups: 0 car, 1 train
    // True clicks optfType(1) and must give 1 as the second number of the definition's count line;
    // false leaves it at 0.
    bool orFilter;
    // Chart windows expected after Go, compared exactly.
    int charts;
};

class PeekChartPictureTest
    : public PeekChartProcessTest
    , public ::testing::WithParamInterface<PictureCase>
{
};

// The show after Go, for a person to look at.
TEST_P(PeekChartPictureTest, ShowAfterGo)
{
    const PictureCase &c = GetParam();
    startShow(reshow_slide::Q2);
    ZazudeRun zazude;
    ASSERT_TRUE(zazude.start(QStringLiteral("PEEKCHART"), m_suite.folder()));
    const auto chooser = waitForChooser();
    ASSERT_TRUE(chooser);
    choose(*chooser, c.votes, c.groups);
    if (c.orFilter) {
        ChooserMap map({QStringLiteral("q1"), QStringLiteral("q2")},
            {QStringLiteral("car"), QStringLiteral("train")},
            m_suite.folder());
        // Clicked after the votes and groups are in but before Go, which uses the choice.
        ASSERT_TRUE(desk::clickWindow(chooser->handle, map.mark(map.form().family().optfType(1))));
    }
    desk::grabWindow(chooser->handle)
        .save(picturePath(QStringLiteral("chooser-%1").arg(QLatin1String(c.name))));
    go(*chooser);
    const QList<desk::WindowInfo> charts = waitForCharts(c.charts);
    ASSERT_EQ(charts.size(), c.charts);
    saveShowPicture(QStringLiteral("show-%1").arg(QLatin1String(c.name)));
    // The definition carries the filter type chosen.
    EXPECT_TRUE(
        readWholeFile(m_suite.file(QStringLiteral("PC-1.rsh")))
            .text.contains(QStringLiteral("\r\n%1,%2\r\n").arg(c.votes.size()).arg(c.orFilter ? 1 : 0)));
    endWithKey(charts.first(), QStringLiteral(" "));
    ASSERT_TRUE(zazude.waitForExit().has_value());
    EXPECT_TRUE(waitUntil([] { return showSlide() == reshow_slide::Q2; }, 10000, 50)) << showSlide();
}

// Names become part of the picture file names. In same-vote-three-times q1 is added three times,
// with car, with train and with both, so three charts appear and the file holds "3,1"; two-votes
// leaves the filter type alone and gives "2,0".
const PictureCase kPictures[] = {
    {"one-vote-two-groups", {0}, {{0, 1}}, true, 1},
    {"same-vote-three-times", {0, 0, 0}, {{0}, {1}, {0, 1}}, true, 3},
    {"two-votes", {0, 1}, {{}, {0}}, false, 2},
};

INSTANTIATE_TEST_SUITE_P(
    Pictures, PeekChartPictureTest, ::testing::ValuesIn(kPictures), [](const auto &info) {
        // Test names may not contain dashes, so "two-votes" becomes "two_votes" here while the
        // picture files keep the dash.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
}  // namespace tallix::zazude
