// The results sample (a question, a series, a rank and a text vote) in the results window over
// the real presentation program and controller: the three tables, pictures of the three tabs
// with two group columns; and the presentation program's menu entry starting the real Quiz.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "quiz/resultstable/frmResultsTable.h"
#include "slidehost/AddIn.h"
#include "slidehost/Host.h"
#include "slidehost/MainWindow.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tallix::results {
namespace {

using tallix::testing::inkBox;
using tallix::testing::pictureFolder;

frmResultsTable *shownWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmResultsTable *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

int rowOf(const Grid &grid, const QString &first)
{
    for (int r = 0; r < grid.rowCount(); ++r)
        if (grid.text(r, 0) == first)
            return r;
    return -1;
}

bool nearGreen(QRgb p)
{
    return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
}

TEST(ResultsSample, TheTablesShowTheSeriesTheRankAndTheTextVoteInPictures)
{
    tallix::testing::ScopedPrompt prompt;
    vote::testing::SuiteProcesses suite{QStringLiteral("results"), QStringLiteral("results.ppt")};
    ASSERT_TRUE(suite.startSlideShow(1, QStringLiteral("0,0,1024,768")));
    ASSERT_TRUE(suite.startController());
    quiz::Quiz program;
    int exits = 0;
    program.exitProgram = [&](int) { ++exits; };
    program.QuizMain(QStringLiteral("NULL,RESULTSTABLE"));
    frmResultsTable *w = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (w = shownWindow()) && w->tabView()->isVisible(); }, 30000, 50));

    const ResultsTables &t = w->tables();
    // Keypads: q1, the series' three iterations, the rank's three items, the text vote.
    ASSERT_EQ(t.keypads.columnCount(), 3 + 1 + 3 + 3 + 1);
    EXPECT_EQ(t.keypads.text(0, 4), "s1.tlx   [Iteration 1]");
    EXPECT_EQ(t.keypads.text(0, 9), "r1.tlx   [Item 3]");
    EXPECT_EQ(t.keypads.text(0, 10), "t1.tlx");
    EXPECT_EQ(t.keypads.text(1, 3), "2 (2)");  // Ann's correct answer with its weighting
    EXPECT_EQ(t.questions.rowCount(), 1 + 8);
    // The answers' texts: the slide's paragraphs, one per value.
    const int q1 = rowOf(t.full, QStringLiteral("q1.tlx"));
    ASSERT_GE(q1, 0);
    EXPECT_EQ(t.full.text(q1 + 1, 0), "Which colour is the sky?");
    EXPECT_EQ(t.full.text(q1 + 1, 1), "2. Blue");
    const int rank = rowOf(t.full, QStringLiteral("r1.tlx   [Item 2]"));
    ASSERT_GE(rank, 0);
    EXPECT_EQ(t.full.text(rank, 1), "Workshop");
    const int text = rowOf(t.full, QStringLiteral("t1.tlx"));
    ASSERT_GE(text, 0);
    EXPECT_EQ(t.full.text(text, 1), "Text vote, unable to get text scale");

    // Two group columns.
    auto *combo = w->findChild<QComboBox *>(QStringLiteral("Combo_Groups"));
    auto *add = w->findChild<QPushButton *>(QStringLiteral("cmd_AddGroup"));
    ASSERT_EQ(combo->count(), 2);
    for (int k = 0; k < 2; ++k) {
        combo->setCurrentIndex(0);
        add->click();
    }
    ASSERT_EQ(t.full.columnCount(), 6);
    EXPECT_EQ(t.full.text(0, 4), "Red");
    EXPECT_EQ(t.full.text(0, 5), "Sky blue");

    w->resize(1200, 800);
    const QString folder = pictureFolder(QStringLiteral("resultstable"));
    const char *names[] = {"individual-results.png", "results-by-question.png", "results-with-text.png"};
    QList<QImage> tabs;
    for (int i = 0; i < 3; ++i) {
        w->tabView()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QImage image = w->grab().toImage();
        image.save(folder + QLatin1Char('/') + QLatin1String(names[i]));
        tabs << image;
    }
    // Correct answers are green cells in the first two tables; the text table has none.
    for (int i = 0; i < 2; ++i) {
        const QRect green = inkBox(tabs.at(i), tabs.at(i).rect(), nearGreen);
        EXPECT_GE(green.width(), 20) << names[i];
        EXPECT_GE(green.height(), 10) << names[i];
    }
    EXPECT_TRUE(inkBox(tabs.at(2), tabs.at(2).rect(), nearGreen).isEmpty());
    EXPECT_FALSE(inkBox(tabs.at(2), tabs.at(2).rect()).isEmpty());
    // The rank and text blocks at the end of the text table.
    w->findChild<QTableWidget *>(QStringLiteral("grdQuestionFull"))->scrollToBottom();
    QCoreApplication::processEvents();
    w->grab().save(folder + QStringLiteral("/results-with-text-end.png"));

    w->cmdExit_Click();
    EXPECT_EQ(exits, 1);
}

TEST(ResultsSample, ThePresentationsMenuEntryOpensTheRealResultsWindow)
{
    quiz::testing::QuizProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(1));
    ASSERT_TRUE(suite.startController());
    // The editing window's entry runs the add-in's macro, which starts the program.
    slidehost::Host host(installFolder());
    slidehost::AddIn addIn(host);
    QStringList started;
    addIn.startProgram = [&](const QString &commandLine) {
        started << commandLine;
        return desk::startProgram(commandLine).ok;
    };
    slidehost::MainWindow window(host, addIn);
    QAction *entry = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("Show Results &Table"))
            entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(started, QStringList{QStringLiteral("c:\\tallix\\Quiz.exe NULL,RESULTSTABLE")});
    std::optional<desk::WindowInfo> tables;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &info : desk::windows())
                if (info.program == QLatin1String("Quiz") && info.title == QLatin1String("Results Tables") && info.visible)
                    tables = info;
            return tables.has_value();
        },
        60000,
        50));
}

}  // namespace
}  // namespace tallix::results
