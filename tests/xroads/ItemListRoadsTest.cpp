// The item list of the risk workshop on a real X server: its keys at start, a paste into its
// title, the "Diversity" legend, the row menu, and the matrix graph's Close by Alt+C, with XTest
// keys and clicks over slidehost's show, judged from captures of the whole screen.

#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "testing/Pictures.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFontMetrics>
#include <QMenu>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using vote::testing::SuiteProcesses;

const QString kItemListCaption = QStringLiteral("^tallix matrix: risks$");
// Insert opens the zoom on the first box, then the List Item editor under it.
const QString kEditors = QStringLiteral("^(List Item editor|Variable|List display text:?)$");

// risks.mtx: three items voted on both assessments (votes.rec beside it), plotted as pair 1.
bool writeVotedRiskProcess(const QString &folder)
{
    rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
    p.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    QString votes;
    for (int i = 0; i < 3; ++i) {
        p.items[i].votedOnAssessment = {true, true};
        for (int a = 1; a <= 2; ++a)
            votes += QStringLiteral("\"%1risks.mtx%2C%3\",3,3,\"%4;%4;%4;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                         .arg(p.resultsFolder)
                         .arg(i + 1)
                         .arg(a)
                         .arg((i + a) % 3 + 1);
    }
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok
        && writeWholeFile(folder + QStringLiteral("/votes.rec"), votes).ok;
}

bool isLegendRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 70 && qBlue(p) < 70;
}

bool isMarkedCell(QRgb p)
{
    return qGreen(p) > 220 && qRed(p) < 40 && qBlue(p) < 40;
}

class ItemListRoad : public XRoad
{
protected:
    void TearDown() override
    {
        if (m_rirare.state() != QProcess::NotRunning) {
            m_rirare.kill();
            m_rirare.waitForFinished(5000);
        }
    }

    // rirare in set-up on risks.mtx over the show; the list once it stands drawn.
    void startList(SuiteProcesses &suite)
    {
        suite.afterCopy = writeVotedRiskProcess;
        ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
        m_folder = suite.talk.path();
        m_rirare.setWorkingDirectory(m_folder);
        m_rirare.setProcessChannelMode(QProcess::ForwardedChannels);
        m_rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Setup")});
        ASSERT_TRUE(m_rirare.waitForStarted(10000));
        const std::optional<quint32> list = m_x.waitForWindow(kItemListCaption, 60000);
        if (!list)
            m_x.capture().save(roadPictures() + QStringLiteral("/no-list.png"));
        ASSERT_TRUE(list.has_value()) << "no item list";
        m_list = *list;
        // The frame a window manager adds settles the list's place.
        waitUntil([&] { return QRect(QPoint(0, 0), screenSize()).contains(m_x.frame(m_list)); }, 10000, 50);
        // The identifier column at the grid's left (score cells can be green too), once the grid
        // is filled: the list may stand drawn a while before its rows come.
        const bool marked = waitUntil(
            [&] {
                m_picture = drawnCapture(m_list, m_place);
                m_marks = tallix::testing::inkBox(
                    m_picture, QRect(m_place.x(), m_place.y(), m_place.width() / 8, m_place.height()), isMarkedCell);
                return !m_marks.isEmpty();
            },
            30000,
            100);
        if (!marked)
            m_picture.save(roadPictures() + QStringLiteral("/no-marks.png"));
        ASSERT_TRUE(marked) << "no marked identifier cells";
    }
    // The list's text column on its first row.
    QPoint firstRow() const { return QPoint(m_marks.right() + 200, m_marks.top() + 6); }
    // The title box, between the menu bar and the grid's heading row.
    QPoint title() const { return QPoint(m_place.center().x(), (m_place.top() + 25 + m_marks.top() - 40) / 2); }
    // F3 on the grid: the red "Diversity" legend comes where the screen was plain background,
    // over nothing of the buttons or the grid.
    void expectLegendApart()
    {
        ASSERT_TRUE(m_x.click(firstRow()));
        QRect place;
        const QImage before = drawnCapture(m_list, place);
        ASSERT_TRUE(m_x.keys({QStringLiteral("F3")}));
        QImage after;
        QRect legend;
        const QRect lower(place.x(), place.y() + place.height() / 2, place.width(), place.height() / 2);
        EXPECT_TRUE(waitUntil(
            [&] {
                after = m_x.capture();
                legend = tallix::testing::inkBox(after, lower, isLegendRed);
                return !legend.isEmpty() && tallix::testing::inkBox(before, lower, isLegendRed).isEmpty();
            },
            20000,
            100))
            << "F3 showed no legend";
        after.save(roadPictures() + QStringLiteral("/diversity.png"));
        ASSERT_FALSE(legend.isEmpty());
        // Where the legend stands there was one colour before: no button, no grid.
        const QRect around = legend.adjusted(-1, -1, 1, 1);
        const QRgb ground = before.pixel(around.topLeft());
        int other = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                other += before.pixel(x, y) != ground;
        EXPECT_LT(double(other) / double(around.width() * around.height()), 0.02)
            << "the legend stands over something at " << legend.x() << "," << legend.y() << " " << legend.width()
            << "x" << legend.height();
    }
    // Escape on each editor that stands until the list's File menu opens with none open: while
    // the zoom closes and the editor under it has yet to come, no window may be seen, but the
    // menu opens only once no editor holds the program.
    bool closeEditors()
    {
        const auto noEditorAfterTheMenu = [&] {
            if (const std::optional<quint32> open = m_x.findWindow(kEditors)) {
                m_x.focus(*open);
                m_x.keys({QStringLiteral("Escape")});
                waitUntil([&] { return !m_x.findWindow(kEditors); }, 20000, 50);
                return false;
            }
            m_x.focus(m_list);
            const QList<quint32> before = windowsOf(QStringLiteral("rirare"));
            m_x.keys({QStringLiteral("alt+f")});
            QRect place;
            if (!newWindowOf(QStringLiteral("rirare"), before, place, 10, 10000))
                return false;
            m_x.keys({QStringLiteral("Escape")});
            return !m_x.findWindow(kEditors);
        };
        return waitUntil(noEditorAfterTheMenu, 120000, 10);
    }
    std::string rirareState() const
    {
        return m_rirare.state() == QProcess::Running
            ? std::string("runs")
            : "ended, status " + std::to_string(int(m_rirare.exitStatus())) + " code " + std::to_string(m_rirare.exitCode());
    }
    rirare::RirareProcess saved() const
    {
        rirare::RirareProcess p;
        EXPECT_EQ(rirare::loadProcessFile(p, m_folder + QStringLiteral("/risks.mtx"), {}), rirare::LoadResult::Loaded);
        return p;
    }

    QProcess m_rirare;
    QString m_folder;
    quint32 m_list = 0;
    QRect m_place;
    QImage m_picture;
    QRect m_marks;
};

// At start Insert opens the list item editor; the list copied by Ctrl+C (lines and tabs) and
// pasted into the title stays one line in the saved file; F3 shows the red "Diversity" legend on
// a line of its own, over nothing of the buttons; a right click on a row opens the row menu with
// its entries in order.
TEST_P(ItemListRoad, KeysAtStartAOneLineTitleTheLegendAndTheRowMenu)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startList(suite));
    m_picture.save(roadPictures() + QStringLiteral("/item-list.png"));

    ASSERT_TRUE(m_x.focus(m_list));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Insert")}));
    const std::optional<quint32> editor = m_x.waitForWindow(kEditors, 20000);
    if (!editor)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-editor.png"));
    ASSERT_TRUE(editor.has_value()) << "Insert at start opened no editor";
    EXPECT_TRUE(closeEditors()) << "Escape left the editor open";

    // Ctrl+C on the grid, Ctrl+V in the title, File > Save.
    ASSERT_TRUE(m_x.click(firstRow()));
    ASSERT_TRUE(m_x.keys({QStringLiteral("ctrl+c")}));
    ASSERT_TRUE(m_x.click(title()));
    ASSERT_TRUE(m_x.keys({QStringLiteral("End"), QStringLiteral("ctrl+v")}));
    const bool saving = menuKeys(m_x, QStringLiteral("rirare"), {QStringLiteral("alt+f"), QStringLiteral("s")});
    if (!saving)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-file-menu.png"));
    ASSERT_TRUE(saving) << "the File menu did not open; rirare " << rirareState();
    rirare::RirareProcess p;
    EXPECT_TRUE(waitUntil(
        [&] {
            p = saved();
            return p.listTitle.contains(QStringLiteral("Item Text"));
        },
        30000,
        100))
        << "the list's text did not reach the title: " << p.listTitle.toStdString();
    EXPECT_FALSE(p.listTitle.contains(QLatin1Char('\r')) || p.listTitle.contains(QLatin1Char('\n'))
        || p.listTitle.contains(QLatin1Char('\t')))
        << p.listTitle.toStdString();
    const QString text = readWholeFile(m_folder + QStringLiteral("/risks.mtx")).text;
    const qsizetype at = text.indexOf(QStringLiteral("Item Text"));
    ASSERT_GE(at, 0);
    const qsizetype open = text.lastIndexOf(QLatin1Char('"'), at);
    const qsizetype close = text.indexOf(QLatin1Char('"'), at);
    EXPECT_FALSE(text.mid(open, close - open).contains(QLatin1Char('\n'))) << "the title record spans lines";

    ASSERT_NO_FATAL_FAILURE(expectLegendApart());

    // A right click on a row: the row menu, each text row as wide as its caption.
    const QList<quint32> shown = windowsOf(QStringLiteral("rirare"));
    ASSERT_TRUE(m_x.xdotool({QStringLiteral("mousemove"), QString::number(firstRow().x()),
        QString::number(firstRow().y()), QStringLiteral("click"), QStringLiteral("3")}));
    QRect menuPlace;
    const std::optional<quint32> menu = newWindowOf(QStringLiteral("rirare"), shown, menuPlace, 100);
    if (!menu)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-row-menu.png"));
    ASSERT_TRUE(menu.has_value()) << "no row menu";
    const QImage screen = drawnCapture(*menu, menuPlace);
    const QImage picture = screen.copy(menuPlace);
    picture.save(roadPictures() + QStringLiteral("/row-menu.png"));
    const QStringList captions{"Edit list item", "Insert item", "Remove item", "Move item up", "Move item down",
        "Reorder", "Display Diversity", "Select voting items", "Format", "Modify categories", "Preferences"};
    const int textRight = picture.width() * 3 / 4;
    QList<int> widths;
    for (const auto &[top, bottom] : tallix::testing::inkRows(picture, textRight)) {
        if (bottom - top < 4)
            continue;  // a separator
        // The captions start right of the check-mark column (and of the pointer at the corner).
        widths.append(tallix::testing::inkBox(picture, QRect(24, top, textRight - 24, bottom - top + 1)).width());
    }
    ASSERT_EQ(widths.size(), captions.size());
    // Widths against the first row's, so that the menu font's size drops out.
    const QFontMetrics metrics(QMenu().font());
    const double scale = double(widths[0]) / metrics.boundingRect(captions[0]).width();
    for (qsizetype i = 0; i < captions.size(); ++i)
        EXPECT_NEAR(widths[i], metrics.boundingRect(captions[i]).width() * scale, 6) << captions[i].toStdString();
    m_x.keys({QStringLiteral("Escape")});
}

// Insert held on the list until the editor is over it, so that the server repeats the key, then
// Escape until no editor stands: the list's File menu opens (no second editor holds the program)
// and, after it, no editor comes.
TEST_P(ItemListRoad, AHeldInsertOpensOneEditor)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startList(suite));
    ASSERT_TRUE(m_x.focus(m_list));
    ASSERT_TRUE(m_x.xdotool({QStringLiteral("keydown"), QStringLiteral("Insert")}));
    const bool opened = m_x.waitForWindow(kEditors, 20000).has_value();
    // Held past the server's repeat delay.
    QThread::msleep(1500);
    ASSERT_TRUE(m_x.xdotool({QStringLiteral("keyup"), QStringLiteral("Insert")}));
    ASSERT_TRUE(opened) << "Insert opened no editor";
    EXPECT_TRUE(closeEditors()) << "an editor stays over the list";
    ASSERT_EQ(m_rirare.state(), QProcess::Running) << "rirare " << rirareState();
}

// With nothing on the X clipboard, Ctrl+V, Shift+Insert and a middle click in the zoom's text box
// paste nothing: the program runs, and the text typed around them becomes the new item.
TEST_P(ItemListRoad, APasteFromAnEmptyClipboardKeepsTheProgramAndTheText)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startList(suite));
    ASSERT_TRUE(m_x.focus(m_list));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Insert")}));
    const std::optional<quint32> zoom = m_x.waitForWindow(QStringLiteral("^(Variable|List display text:?)$"), 20000);
    ASSERT_TRUE(zoom.has_value()) << "Insert opened no zoom";
    ASSERT_TRUE(m_x.focus(*zoom));
    ASSERT_TRUE(m_x.keys({QStringLiteral("P"), QStringLiteral("u"), QStringLiteral("m"), QStringLiteral("p")}));
    ASSERT_TRUE(m_x.keys({QStringLiteral("ctrl+v"), QStringLiteral("shift+Insert")}));
    // The text box fills the zoom's middle.
    ASSERT_TRUE(m_x.clickButton(m_x.geometry(*zoom).center(), 2));
    ASSERT_TRUE(m_x.keys({QStringLiteral("ctrl+End"), QStringLiteral("s"), QStringLiteral("Return")}));
    const std::optional<quint32> editor = m_x.waitForWindow(QStringLiteral("^List Item editor$"), 30000);
    ASSERT_TRUE(editor.has_value()) << "no List Item editor after the zoom; rirare " << rirareState();
    ASSERT_TRUE(m_x.focus(*editor));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    ASSERT_TRUE(closeEditors()) << "an editor stays over the list; rirare " << rirareState();
    ASSERT_TRUE(menuKeys(m_x, QStringLiteral("rirare"), {QStringLiteral("alt+f"), QStringLiteral("s")}))
        << "the File menu did not open; rirare " << rirareState();
    QStringList texts;
    EXPECT_TRUE(waitUntil(
        [&] {
            texts.clear();
            for (const rirare::RiskItem &item : saved().items)
                texts << item.text;
            return texts.contains(QStringLiteral("Pumps"));
        },
        30000,
        100))
        << texts.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_rirare.state(), QProcess::Running) << "rirare " << rirareState();
}

// The list's Display Graphs > Rirare Graph, OK, then Alt+C on the graph, twenty times: the graph
// goes each time and the list stands as it stood, named as before.
TEST_P(ItemListRoad, AltCClosesTheMatrixGraphEveryTime)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startList(suite));
    const QRect listPlace = m_x.geometry(m_list);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(m_x.focus(m_list));
        std::optional<quint32> select;
        ASSERT_TRUE(waitUntil(
            [&] {
                if ((select = m_x.findWindow(QStringLiteral("^Select assessments$"))))
                    return true;
                m_x.keys({QStringLiteral("alt+g")});
                waitUntil([&] { return windowsOf(QStringLiteral("rirare")).size() > 1; }, 2000, 50);
                m_x.keys({QStringLiteral("Up"), QStringLiteral("Return")});
                return waitUntil(
                    [&] { return (select = m_x.findWindow(QStringLiteral("^Select assessments$"))).has_value(); }, 3000, 50);
            },
            30000,
            10))
            << "no Select assessments";
        ASSERT_TRUE(m_x.focus(*select));
        ASSERT_TRUE(m_x.keys({QStringLiteral("alt+o")}));
        const std::optional<quint32> graph = m_x.waitForWindow(QStringLiteral("^rirare$"), 30000);
        ASSERT_TRUE(graph.has_value()) << "no matrix graph";
        QRect graphPlace;
        const QImage drawn = drawnCapture(*graph, graphPlace);
        if (round == 0)
            drawn.save(roadPictures() + QStringLiteral("/matrix-graph.png"));
        ASSERT_TRUE(m_x.focus(*graph));
        ASSERT_TRUE(m_x.keys({QStringLiteral("alt+c")}));
        const bool gone = waitUntil([&] { return !m_x.findWindow(QStringLiteral("^rirare$")); }, 20000, 50);
        if (!gone)
            m_x.capture().save(roadPictures() + QStringLiteral("/graph-left-%1.png").arg(round));
        ASSERT_TRUE(gone) << "Alt+C left the matrix graph up";
        const std::optional<quint32> list = m_x.waitForWindow(kItemListCaption, 20000);
        ASSERT_TRUE(list.has_value()) << "the list did not come back with its name";
        EXPECT_EQ(m_x.geometry(*list), listPlace);
        m_list = *list;
        // The list itself is what the screen shows: its marked identifier cells.
        QImage screen;
        const bool listShown = waitUntil(
            [&] {
                screen = m_x.capture();
                return !tallix::testing::inkBox(screen, QRect(listPlace.x(), listPlace.y(), listPlace.width() / 8,
                    listPlace.height()), isMarkedCell).isEmpty();
            },
            20000,
            100);
        if (!listShown) {
            screen.save(roadPictures() + QStringLiteral("/list-hidden-%1.png").arg(round));
            for (const quint32 id : windowsOf(QStringLiteral("rirare")))
                ADD_FAILURE() << "shown: " << m_x.title(id).toStdString()
                              << " at " << m_x.geometry(id).x() << "," << m_x.geometry(id).y();
        }
        ASSERT_TRUE(listShown) << "the list is not on the screen after Alt+C";
        ASSERT_FALSE(m_x.findWindow(QStringLiteral("^rirare$")).has_value()) << "the graph came back over the list";
    }
    // The reorder's information strip goes by itself.
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^tallix matrix$")); }, 20000, 100))
        << "the information strip stayed over the list";
    QRect place;
    drawnCapture(m_list, place).save(roadPictures() + QStringLiteral("/list-after-the-graphs.png"));
}

// The same list on a 1280x800 screen.
class ItemListSmallScreenRoad : public ItemListRoad
{
protected:
    QSize screenSize() const override { return QSize(1280, 800); }
};

// F3 on a 1280x800 screen: the legend on its own line, over nothing of the buttons.
TEST_P(ItemListSmallScreenRoad, TheDiversityLegendStandsApartFromTheButtons)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startList(suite));
    m_picture.save(roadPictures() + QStringLiteral("/item-list.png"));
    ASSERT_NO_FATAL_FAILURE(expectLegendApart());
}

INSTANTIATE_TEST_SUITE_P(Xvfb, ItemListRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });
INSTANTIATE_TEST_SUITE_P(Xvfb, ItemListSmallScreenRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
