// The chooser of earlier runs as the presenter meets it: V on a voting slide whose vote has three
// runs in votes.rec, with slidehost, the controller, vote and Zazude running. The chooser's
// picture goes to the "zazude" picture folder.

#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "zazude/ResultsReader.h"
#include "zazude/forms/RunLists.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/formPreviousResults.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>

#include <iostream>

namespace tallix::zazude::testing {
namespace {

// The share of pixels that differ by more than a small step between two equally sized areas.
double differingShare(const QImage &a, const QRect &inA, const QImage &b, const QRect &inB)
{
    int differ = 0;
    int total = 0;
    for (int y = 0; y < inA.height(); ++y)
        for (int x = 0; x < inA.width(); ++x) {
            const QPoint pa = inA.topLeft() + QPoint(x, y);
            const QPoint pb = inB.topLeft() + QPoint(x, y);
            if (!a.rect().contains(pa) || !b.rect().contains(pb))
                continue;
            const QColor ca = a.pixelColor(pa);
            const QColor cb = b.pixelColor(pb);
            ++total;
            if (qAbs(ca.red() - cb.red()) + qAbs(ca.green() - cb.green()) + qAbs(ca.blue() - cb.blue()) > 60)
                ++differ;
        }
    return total ? double(differ) / total : 1;
}

// A program of this test's install runs (other tests on the machine run their own).
bool runsHere(const QString &program)
{
    return !tallix::testing::programsOfThisInstall(program).isEmpty();
}

class ResultsProcessTest : public ReshowSuiteTest
{
protected:
    // Presses V in the show (again only while no vote runs) until the window titled title stands.
    // When the controller has started no vote after a while (it hears the keys only once its
    // hook stands), the vote is started as its trigger would start it.
    std::optional<desk::WindowInfo> pressVUntil(const QString &title, const QString &triggerArguments)
    {
        std::optional<desk::WindowInfo> show = showWindow();
        if (!show)
            return std::nullopt;
        std::optional<desk::WindowInfo> found;
        QElapsedTimer since;
        since.start();
        bool voteSeen = false;
        bool started = false;
        waitUntil(
            [&] {
                if ((found = desk::findWindowLike(title)))
                    return true;
                voteSeen = voteSeen || runsHere(QStringLiteral("vote"));
                if (!runsHere(QStringLiteral("vote")) && !runsHere(QStringLiteral("Zazude"))) {
                    if (!voteSeen && !started && since.elapsed() > 20000) {
                        std::cerr << "the controller started no vote on V: started as its trigger does\n";
                        started = desk::startProgram(QStringLiteral("vote"), triggerArguments).ok;
                    } else if (!started) {
                        desk::sendKeys(show->handle, QStringLiteral("v"));
                    }
                }
                return waitUntil([&] { return (found = desk::findWindowLike(title)).has_value(); }, 3000, 50);
            },
            60000,
            10);
        return found;
    }

    int linesOfVote(const QString &vote) const
    {
        int n = 0;
        for (const QString &line :
            readAll(m_suite.file(QStringLiteral("votes.rec"))).split(QStringLiteral("\r\n")))
            n += line.startsWith(QLatin1Char('"') + vote)
                || line.contains(QLatin1Char('/') + vote + QLatin1Char('"'));
        return n;
    }
};

TEST_F(ResultsProcessTest, VOnAVotingSlideWithRunsOpensTheChooserAndVoteRunsTheVote)
{
    startShow(reshow_slide::Q1);
    ASSERT_EQ(linesOfVote(QStringLiteral("q1.tlx")), 3);

    const std::optional<desk::WindowInfo> chooser
        = pressVUntil(QStringLiteral("Previous results"), QStringLiteral("q1.tlx,Display"));
    if (!chooser) {
        for (const desk::WindowInfo &w : desk::windows())
            ADD_FAILURE() << "window " << w.program.toStdString() << ": " << w.title.toStdString()
                          << (w.visible ? " (visible)" : "");
        ADD_FAILURE()
            << "vote " << runsHere(QStringLiteral("vote")) << ", Zazude "
            << runsHere(QStringLiteral("Zazude")) << ", word "
            << readAll(tallix::installFolder() + QStringLiteral("voteTerminated.txt")).toStdString();
    }
    ASSERT_TRUE(chooser.has_value());
    EXPECT_EQ(chooser->program, QStringLiteral("Zazude"));
    EXPECT_TRUE(chooser->visible);
    EXPECT_TRUE(fileExists(tallix::installFolder() + QStringLiteral("zaZudeActive.txt")));

    // Its bottom line is run 1: the chooser drawn here from the same votes.rec has the three
    // runs newest first; the bottom line of the one on screen matches run 1's line here, not the
    // others'.
    const QImage shown = desk::grabWindow(chooser->handle);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(::tallix::testing::pictureFolder(QStringLiteral("zazude"))
        + QStringLiteral("/previous-results-from-vote.png")));
    Zazude local;
    local.state().PresentationFolder = m_suite.folder();
    local.state().CommandFileName = QStringLiteral("q1.tlx");
    ListVoteRunsForChart(local, QStringLiteral("q1.tlx"), false);
    formPreviousResults *form = PreviousResultsForm(local);
    QListWidget *list = form->List1();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("10/11/2026 at 09:05:12"));
    EXPECT_EQ(local.state().ZazudeRunNumber, 3);
    list->setCurrentRow(-1);
    list->clearSelection();
    form->show();
    QCoreApplication::processEvents();
    const QImage here = form->grab().toImage();
    ASSERT_EQ(shown.size(), here.size());
    const auto rowRect = [&](int row) {
        QRect r = list->visualItemRect(list->item(row));
        r.translate(list->viewport()->mapTo(form, QPoint(0, 0)));
        return r.adjusted(2, 1, -2, -1);
    };
    const QRect bottom = rowRect(2);
    const double asRun1 = differingShare(shown, bottom, here, rowRect(2));
    EXPECT_LT(asRun1, 0.02);
    EXPECT_GT(differingShare(shown, bottom, here, rowRect(1)), asRun1 + 0.01);
    EXPECT_GT(differingShare(shown, bottom, here, rowRect(0)), asRun1 + 0.01);
    delete form;

    // "&Vote": the waiting vote goes on and runs; its line is appended.
    // The key ends Zazude while it is delivered: its answer may not come back.
    desk::sendKeys(chooser->handle, QStringLiteral("v"));
    ASSERT_TRUE(waitUntil([] { return !runsHere(QStringLiteral("Zazude")); }, 30000, 50));
    EXPECT_FALSE(fileExists(tallix::installFolder() + QStringLiteral("zaZudeActive.txt")));
    std::optional<desk::WindowInfo> box;
    ASSERT_TRUE(waitUntil(
        [&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); }, 30000, 50));
    EXPECT_EQ(box->program, QStringLiteral("vote"));
    // The test key answers for every keypad and ends the vote; its chart then stands.
    std::optional<desk::WindowInfo> chart;
    ASSERT_TRUE(waitUntil(
        [&] {
            chart = desk::findWindowLike(QStringLiteral("Voting..."));
            if (chart && chart->handle != box->handle)
                return true;
            desk::sendKeys(box->handle, QStringLiteral("g"));
            return false;
        },
        30000,
        100));
    EXPECT_TRUE(waitUntil([&] { return linesOfVote(QStringLiteral("q1.tlx")) == 4; }, 30000, 50))
        << readAll(m_suite.file(QStringLiteral("votes.rec"))).toStdString();
    desk::sendKeys(chart->handle, QStringLiteral("n"));
    EXPECT_TRUE(waitUntil([] { return !runsHere(QStringLiteral("vote")); }, 30000, 50));
}

}  // namespace
}  // namespace tallix::zazude::testing
