// The item list of the running workshop program over slidehost and padhost: its order and caption
// after the matrix graph of a run, Ctrl+Delete once results exist, its keys at start, its row
// menu and grid colour, and the matrix graph's Close by Alt+C, driven through the desk.
#include "rirare/itemlist/ItemTransfer.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::RirareSuite;

const QString kListCaption = QStringLiteral("tallix matrix: risks");

QString picturePath(const QString &name)
{
    return tallix::testing::pictureFolder(QStringLiteral("rirare-itemlist")) + QLatin1Char('/') + name
        + QStringLiteral(".png");
}

// The visible windows of the program, front first.
QList<desk::WindowInfo> rirareWindows()
{
    QList<desk::WindowInfo> shown;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("rirare") && w.visible)
            shown.append(w);
    return shown;
}

std::optional<desk::WindowInfo> shownTitled(const QString &title)
{
    for (const desk::WindowInfo &w : rirareWindows())
        if (w.title == title)
            return w;
    return std::nullopt;
}

// A window of the program that came after those known (a pop-up menu has no title).
std::optional<desk::WindowInfo> newWindow(const QList<qint64> &known, int timeoutMs = 20000)
{
    std::optional<desk::WindowInfo> found;
    waitUntil(
        [&] {
            for (const desk::WindowInfo &w : rirareWindows())
                if (!known.contains(w.handle) && w.rect.height() > 20)
                    found = w;
            return found.has_value();
        },
        timeoutMs,
        50);
    return found;
}

QList<qint64> handles()
{
    QList<qint64> known;
    for (const desk::WindowInfo &w : rirareWindows())
        known.append(w.handle);
    return known;
}

// The window's picture once it stays the same.
QImage settledPicture(qint64 handle)
{
    QImage last;
    QImage now;
    waitUntil(
        [&] {
            last = std::exchange(now, desk::grabWindow(handle).convertToFormat(QImage::Format_RGB32));
            return !now.isNull() && now == last;
        },
        10000,
        100);
    return now;
}

// The message box with the title answered by its keys; false when none came.
bool answerBox(const QString &title, const QString &keys)
{
    std::optional<desk::WindowInfo> box;
    if (!waitUntil([&] { return (box = shownTitled(title)).has_value(); }, 30000, 50)) {
        for (const desk::WindowInfo &w : rirareWindows())
            ADD_FAILURE() << "no box " << title.toStdString() << "; shown: " << w.title.toStdString();
        return false;
    }
    desk::sendKeys(box->handle, keys);
    return waitUntil([&] { return !desk::windowInfo(box->handle) || !desk::windowInfo(box->handle)->visible; }, 20000, 50);
}

// The matrix graph's picture once it is drawn: the white lines of its axis box span most of it.
bool isDrawnGraph(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const QRect box = tallix::testing::inkBox(picture, picture.rect(),
        [](QRgb p) { return qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) > 220; });
    return box.width() > picture.width() / 3 && box.height() > picture.height() / 3;
}

RirareProcess savedProcess(const QString &path)
{
    RirareProcess saved;
    EXPECT_EQ(loadProcessFile(saved, path, LoadHooks()), LoadResult::Loaded);
    return saved;
}

QString identifiers(const RirareProcess &process)
{
    QString ids;
    for (const RiskItem &item : process.items)
        ids += QChar(u'A' + item.identifierIndex);
    return ids;
}

class ItemListProcess : public ::testing::Test
{
protected:
    void SetUp() override { qputenv("TALLIX_PROMPTS", "windows"); }
    void TearDown() override { qunsetenv("TALLIX_PROMPTS"); }

    // The program started in set-up on the process (with these votes.rec lines), its list shown.
    void start(RirareProcess process, const QString &votes = {})
    {
        ASSERT_TRUE(r.startEditing());
        process.resultsFolder = r.file(QString());
        process.processPath = r.file(QStringLiteral("risks.mtx"));
        ASSERT_TRUE(saveProcessFile(process, process.processPath, ReferenceSize()).ok);
        if (!votes.isEmpty()) {
            ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("votes.rec")), votes).ok);
        }
        ASSERT_TRUE(link.open());
        ASSERT_NO_FATAL_FAILURE(startAgain());
    }
    void startAgain()
    {
        ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Setup")));
        ASSERT_TRUE(waitUntil(
            [&] { return (list = shownTitled(kListCaption)).has_value() && !list->rect.isEmpty(); }, 60000, 50));
    }
    // File > Save; true once the file on disk has been written again. The keys go again while
    // nothing is written: the list's menu keys work once the window is the active one, which
    // its activation (after a pop-up menu, say) makes it a moment later.
    bool saveByMenu()
    {
        const QString path = r.file(QStringLiteral("risks.mtx"));
        const QDateTime before = QFileInfo(path).lastModified();
        const auto written = [&] { return QFileInfo(path).lastModified() != before; };
        return waitUntil(
            [&] {
                desk::activateWindow(kListCaption);
                desk::sendKeys(list->handle, QStringLiteral("%fs"));
                return waitUntil(written, 3000, 50);
            },
            30000,
            10);
    }
    // Keys on the list (a menu they open takes the rest) until the dialog with the title shows.
    std::optional<desk::WindowInfo> dialogAfter(
        const QString &keys, const QString &title, bool activate = true, int retryMs = 3000)
    {
        std::optional<desk::WindowInfo> dialog;
        waitUntil(
            [&] {
                if (activate)
                    desk::activateWindow(kListCaption);
                desk::sendKeys(list->handle, keys);
                return waitUntil([&] { return (dialog = shownTitled(title)).has_value(); }, retryMs, 50);
            },
            30000,
            10);
        return dialog;
    }
    // Display Graphs, its last entry "Rirare Graph", OK in Select assessments: the matrix graph
    // once it is drawn (it ignores keys until then): its axis box stands in its picture, and the
    // cover over the drawing is gone.
    std::optional<desk::WindowInfo> graphFromList(QImage *picture = nullptr)
    {
        desk::activateWindow(kListCaption);
        desk::sendKeys(list->handle, QStringLiteral("%g"));
        const std::optional<desk::WindowInfo> select
            = dialogAfter(QStringLiteral("{UP}{ENTER}"), QStringLiteral("Select assessments"), false, 1000);
        if (!select) {
            ADD_FAILURE() << "no Select assessments";
            return std::nullopt;
        }
        desk::sendKeys(select->handle, QStringLiteral("%o"));
        std::optional<desk::WindowInfo> graph;
        QImage drawn;
        const bool shown = waitUntil(
            [&] {
                if (!(graph = shownTitled(QStringLiteral("rirare"))))
                    return false;
                drawn = desk::grabWindow(graph->handle);
                const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
                return isDrawnGraph(drawn) && !(cover && cover->visible);
            },
            60000,
            100);
        if (!shown) {
            ADD_FAILURE() << "the graph was not drawn";
            return std::nullopt;
        }
        if (picture)
            *picture = drawn;
        return graph;
    }
    // The votes.rec line of item number i on assessment a, every keypad giving value.
    QString voteLine(int i, int a, int value) const
    {
        return QStringLiteral("\"%1risks.mtx%2C%3\",3,3,\"%4;%4;%4;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
            .arg(r.file(QString()))
            .arg(i)
            .arg(a)
            .arg(value);
    }

    RirareSuite r;
    vote::testing::ControllerLink link;
    std::optional<desk::WindowInfo> list;
};

// risks.mtx: four items on two assessments of five points, the first weighted 2 and ticked for the
// weighted score, the second weighted 1 and not ticked; the run shows the matrix graph at its
// end and its close sorts the list by the weighted score, descending.
RirareProcess weightedProcess(const QString &folder)
{
    RirareProcess p = testing::twoAssessmentProcess(folder);
    testing::addNewItem(p, 3, QStringLiteral("Storm damage"));
    p.items[3].isNew = false;
    p.items[3].votedOnAssessment.fill(false);
    p.items[3].voteOnAssessment.fill(true);
    p.items[3].selectedForVoting = true;
    for (int a = 0; a < 2; ++a)
        p.scaleTexts[size_t(a)] = QStringList{"1", "2", "3", "4", "5"};
    p.assessments[0].weighting = 2;
    p.assessments[0].inWeightedCumulative = true;
    p.assessments[1].weighting = 1;
    p.assessments[1].inWeightedCumulative = false;
    p.reorderAfterAverages = true;
    p.reorderDirection = 2;
    p.reorderKey = 1;
    p.runByAssessment = 0;
    p.showAveragesAtEnd = 0;
    p.showRirareAfter[1] = 1;
    p.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    return p;
}

// Four items voted by padhost's keypads to the end of a run, the matrix graph closed: the list
// is in the weighted order of all nine results over the ticked weights (A 6.5, C 5.5, B 5,
// D 2.5), its caption still names the process, and the template it offers takes that name.
TEST_F(ItemListProcess, TheGraphOfARunGivesTheListBackWeightedAndNamed)
{
    ASSERT_TRUE(testing::prepareShowRun({5}));
    ASSERT_NO_FATAL_FAILURE(start(weightedProcess(QString())));
    const QString votes = r.file(QStringLiteral("votes.rec"));
    // [assessment][item]: A (4, 5), B (3, 4), C (5, 1), D (2, 1).
    const int answers[2][4] = {{4, 3, 5, 2}, {5, 4, 1, 1}};

    desk::sendKeys(list->handle, QStringLiteral("%s"));
    const auto lines = [&] { return readWholeFile(votes).text.count(QStringLiteral("\r\n")); };
    for (int v = 0; v < 8; ++v) {
        const int value = answers[v / 4][v % 4];
        ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,%1").arg(value),
            QStringLiteral("[3;%1]").arg(value), 60000, [&] { return lines() > v; }))
            << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return lines() > v; }, 30000, 50)) << "vote " << v;
    }
    EXPECT_EQ(testing::voteNames(votes),
        (QStringList{"1C1", "2C1", "3C1", "4C1", "1C2", "2C2", "3C2", "4C2"}));

    // The graph at the end of the run; Escape presses its Close.
    std::optional<desk::WindowInfo> graph;
    ASSERT_TRUE(waitUntil([&] { return (graph = shownTitled(QStringLiteral("rirare"))).has_value(); }, 60000, 50));
    settledPicture(graph->handle).save(picturePath(QStringLiteral("graph-after-the-run")));
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!shownTitled(QStringLiteral("rirare")))
                return true;
            desk::sendKeys(graph->handle, QStringLiteral("{ESC}"));
            return waitUntil([] { return !shownTitled(QStringLiteral("rirare")); }, 3000, 50);
        },
        30000,
        10));
    ASSERT_TRUE(waitUntil([&] { return (list = shownTitled(kListCaption)).has_value(); }, 30000, 50))
        << "the list came back without the process's name";

    ASSERT_TRUE(saveByMenu());
    const RirareProcess saved = savedProcess(r.file(QStringLiteral("risks.mtx")));
    EXPECT_EQ(identifiers(saved), QStringLiteral("ACBD"));
    // The run's end then orders the list for the average display (high to low) by the last
    // assessment its loop stood on, the ninth: no item has a result there, so the weighted order
    // stays and the code is that of the ninth, descending.
    EXPECT_EQ(saved.listOrder, 18);

    // File > Process Template (fourth from the bottom) > Save template as: the dialog offers
    // risks.mtt; Enter keeps it.
    const QString offered = installed(kProcessTemplateFolder + QStringLiteral("risks.mtt"));
    QFile::remove(offered);
    const std::optional<desk::WindowInfo> dialog
        = dialogAfter(QStringLiteral("%f{UP 4}{RIGHT}{ENTER}"), QStringLiteral("Save meeting template as"));
    ASSERT_TRUE(dialog.has_value()) << "no Save template as";
    settledPicture(dialog->handle).save(picturePath(QStringLiteral("save-template-as")));
    desk::sendKeys(dialog->handle, QStringLiteral("{ENTER}"));
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(offered); }, 30000, 50)) << "no risks.mtt was offered";

    // The row menu's Reorder > Alphabetic, then the graph from the list, closed: with the run
    // complete its close orders the list by the weighted score again, and that order is kept.
    desk::activateWindow(kListCaption);
    desk::sendKeys(list->handle, QStringLiteral("+{F10}{DOWN 6}{RIGHT}{ENTER}"));
    ASSERT_TRUE(saveByMenu());
    const RirareProcess alphabetic = savedProcess(r.file(QStringLiteral("risks.mtx")));
    EXPECT_EQ(identifiers(alphabetic), QStringLiteral("ABCD"));
    EXPECT_EQ(alphabetic.listOrder, 0);
    ASSERT_TRUE((graph = graphFromList()).has_value());
    desk::sendKeys(graph->handle, QStringLiteral("{ESC}"));
    ASSERT_TRUE(waitUntil([] { return !shownTitled(QStringLiteral("rirare")); }, 30000, 50)) << "Escape left the graph up";
    ASSERT_TRUE(waitUntil([&] { return (list = shownTitled(kListCaption)).has_value(); }, 30000, 50));
    ASSERT_TRUE(saveByMenu());
    const RirareProcess weighted = savedProcess(r.file(QStringLiteral("risks.mtx")));
    EXPECT_EQ(identifiers(weighted), QStringLiteral("ACBD"));
    EXPECT_EQ(weighted.listOrder, 22);
}

// A run started by AutoStart whose first assessment is a balance: the six pairs of the four
// items voted by padhost's keypads, the balance results left by the presenter's space key, then
// the second assessment: the list comes back still named after the process.
TEST_F(ItemListProcess, ABalanceRunGivesTheListBackNamed)
{
    ASSERT_TRUE(testing::prepareShowRun({2, 3}));
    ASSERT_NO_FATAL_FAILURE(start(testing::balanceFirstProcess(QString())));
    const QString votes = r.file(QStringLiteral("votes.rec"));
    const auto vote = [&](int lines) {
        return link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,3"), QStringLiteral("[3;3]"), 60000)
            && waitUntil([&] { return testing::voteNames(votes).size() >= lines; }, 30000, 50);
    };

    desk::sendKeys(list->handle, QStringLiteral("%s"));
    for (int n = 1; n <= 6; ++n)
        ASSERT_TRUE(vote(n)) << "pair " << n;
    ASSERT_TRUE(testing::leaveBalanceResults()) << "no balance results, or the space key left them up";
    for (int n = 7; n <= 10; ++n)
        ASSERT_TRUE(vote(n)) << "vote " << n;
    EXPECT_EQ(testing::voteNames(votes).mid(6), (QStringList{"1C2", "2C2", "3C2", "4C2"}));
    ASSERT_TRUE(waitUntil([&] { return (list = shownTitled(kListCaption)).has_value(); }, 60000, 50))
        << "the list came back without the process's name";
}

// Results of the process in votes.rec and item B unticked: Ctrl+Delete gives the refusal, and
// the saved file still holds every item.
TEST_F(ItemListProcess, CtrlDeleteOnceResultsExistDeletesNothing)
{
    RirareProcess p = testing::twoAssessmentProcess(QString());
    p.items[1].selectedForVoting = false;
    ASSERT_NO_FATAL_FAILURE(start(p, voteLine(1, 1, 2)));

    desk::sendKeys(list->handle, QStringLiteral("^{DEL}"));
    ASSERT_TRUE(answerBox(QStringLiteral("rirare"), QStringLiteral("{ENTER}")));
    ASSERT_TRUE(saveByMenu());
    QStringList texts;
    for (const RiskItem &item : savedProcess(r.file(QStringLiteral("risks.mtx"))).items)
        texts.append(item.text);
    EXPECT_EQ(texts, (QStringList{"Pump failure", "Fire in store", "Late delivery"}));
}

// At start the list has the keyboard: Insert opens the list item editor on its zoom box.
TEST_F(ItemListProcess, InsertAtStartOpensTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(start(testing::twoAssessmentProcess(QString())));
    const QList<qint64> known = handles();
    desk::sendKeys(list->handle, QStringLiteral("{INS}"));
    const std::optional<desk::WindowInfo> editor = newWindow(known);
    ASSERT_TRUE(editor.has_value()) << "Insert at start opened nothing";
    EXPECT_TRUE(editor->owned);
    settledPicture(editor->handle).save(picturePath(QStringLiteral("insert-at-start")));
}

// Shift+F10 on the grid: the row menu, whose ninth entry is Format; its Background colour set
// to red is saved in the process file and paints the grid red when the program opens the process
// again.
TEST_F(ItemListProcess, TheGridColourFromTheRowMenuIsKept)
{
    ASSERT_NO_FATAL_FAILURE(start(testing::twoAssessmentProcess(QString())));
    const std::optional<desk::WindowInfo> colour
        = dialogAfter(QStringLiteral("+{F10}{DOWN 9}{RIGHT}{DOWN}{ENTER}"), QStringLiteral("Color"));
    ASSERT_TRUE(colour.has_value()) << "Format > Background colour opened no colour dialog";
    desk::sendKeys(colour->handle, QStringLiteral("%h^a#ff0000{ENTER}"));
    ASSERT_TRUE(waitUntil([&] { return !shownTitled(QStringLiteral("Color")); }, 30000, 50));
    ASSERT_TRUE(saveByMenu());
    EXPECT_EQ(savedProcess(r.file(QStringLiteral("risks.mtx"))).sideListBackColour, 255);

    // Closed by its Close button without saving again, and opened again: the grid is red.
    desk::activateWindow(kListCaption);
    desk::sendKeys(list->handle, QStringLiteral("%c"));
    ASSERT_TRUE(answerBox(QStringLiteral("tallix matrix"), QStringLiteral("n")));
    ASSERT_TRUE(tallix::testing::hasEnded(r.rirare, 30000));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    QImage reopened;
    const bool red = waitUntil(
        [&] {
            reopened = settledPicture(list->handle);
            return tallix::testing::shareNear(reopened, QColor(255, 0, 0), 40) > 0.15;
        },
        30000,
        100);
    reopened.save(picturePath(QStringLiteral("red-grid")));
    EXPECT_TRUE(red) << tallix::testing::shareNear(reopened, QColor(255, 0, 0), 40);
}

// The list's Rirare Graph on the pair of the process, then Alt+C on the graph, twenty times:
// each time the graph goes and the list stands where it was, named as before.
TEST_F(ItemListProcess, AltCClosesTheGraphEveryTime)
{
    RirareProcess p = testing::twoAssessmentProcess(QString());
    p.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    QString lines;
    for (int i = 1; i <= 3; ++i)
        for (int a = 1; a <= 2; ++a)
            lines += voteLine(i, a, (i + a) % 3 + 1);
    for (RiskItem &item : p.items)
        item.votedOnAssessment = {true, true};
    ASSERT_NO_FATAL_FAILURE(start(p, lines));
    const QRect listPlace = list->rect;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QImage drawn;
        const std::optional<desk::WindowInfo> graph = graphFromList(round == 0 ? &drawn : nullptr);
        ASSERT_TRUE(graph.has_value());
        if (round == 0)
            drawn.save(picturePath(QStringLiteral("graph-from-the-list")));
        // Alt+C goes to the active window, as the keyboard's does.
        desk::activateWindow(QStringLiteral("rirare"));
        desk::sendKeys(graph->handle, QStringLiteral("%c"));
        EXPECT_TRUE(waitUntil([&] { return !shownTitled(QStringLiteral("rirare")); }, 30000, 50))
            << "Alt+C left the graph up";
        ASSERT_TRUE(waitUntil([&] { return (list = shownTitled(kListCaption)).has_value(); }, 30000, 50))
            << "the list did not come back with its name";
        EXPECT_EQ(list->rect, listPlace);
    }
}

}  // namespace
}  // namespace tallix::rirare
