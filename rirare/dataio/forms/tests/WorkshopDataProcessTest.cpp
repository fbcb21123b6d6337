// The workshop's data roads through the real programs: slidehost with its presentation, padhost
// and rirare, its menus and questions answered through the desk as a facilitator answers them.
#include "rirare/dataio/forms/tests/WorkshopProgram.h"

#include "platform/workbook/Workbook.h"
#include "rirare/dataio/forms/ClearData.h"
#include "rirare/dataio/forms/DataEdit.h"
#include "rirare/dataio/forms/MergedData.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/dataio/forms/ResultFilterDialogs.h"
#include "rirare/results/Workshop.h"
#include "rirare/setup/forms/processComplete.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/setup/forms/tests/WizardMirror.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/VoteData.h"
#include "testing/DeskTwin.h"
#include "testing/Pictures.h"
#include "testing/SendKeysText.h"
#include "platform/ppt/PptApplication.h"

#include "formats/GroupFile.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::matrixLine;
using testing::RirareSuite;
using testing::saveWorkshop;
using testing::settledPicture;
using testing::workshopProcess;
using testing::WorkshopProgram;

QByteArray bytesOf(const QString &path)
{
    return readWholeBytes(path).value_or(QByteArray("<unreadable>"));
}

// The texts the item list shows: its title and the headings of the columns standing whole in view.
struct ListTexts
{
    QString title;
    QStringList headings;
};
ListTexts listTexts(const desk::WindowInfo &list)
{
    ListTexts shown;
    for (const desk::ShownText &t : desk::windowTexts(list.handle)) {
        if (t.name == QLatin1String("xyVoteTitle"))
            shown.title = t.text;
        else if (t.name.startsWith(QLatin1String("Grid_Items:-1,")))
            shown.headings << t.text;
    }
    return shown;
}

// The cells of the list's column under the heading, item by item (empty when it shows none).
QStringList listColumn(const desk::WindowInfo &list, const QString &heading)
{
    const QList<desk::ShownText> texts = desk::windowTexts(list.handle);
    QString column;
    for (const desk::ShownText &t : texts)
        if (t.name.startsWith(QLatin1String("Grid_Items:-1,")) && t.text == heading)
            column = t.name.mid(int(qstrlen("Grid_Items:-1,")));
    QStringList cells;
    if (column.isEmpty())
        return cells;
    for (int row = 0;; ++row) {
        const QString name = QStringLiteral("Grid_Items:%1,%2").arg(row).arg(column);
        const auto cell = std::find_if(texts.begin(), texts.end(), [&](const desk::ShownText &t) { return t.name == name; });
        if (cell == texts.end())
            return cells;
        cells << cell->text;
    }
}

// The program's windows, "+" after a visible one's title: what a failed wait saw.
std::string windowsOf(qint64 pid)
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.pid == pid)
            titles << QStringLiteral("%1%2 %3x%4").arg(w.title, w.visible ? QStringLiteral("+") : QString()).arg(w.rect.width()).arg(w.rect.height());
    return titles.join(u'|').toStdString();
}

// A window of this test standing for one of the program's, at its size: where its controls are.
// It is never accepted: its buttons would act on the presentation's files.
template<typename Form>
class Twin
{
public:
    template<typename... Args>
    Twin(const desk::WindowInfo &program, Args &&...args)
        : m_program(program)
        , m_form(std::forward<Args>(args)...)
    {
        m_form.show();
        m_form.resize(program.rect.size());
        QCoreApplication::processEvents();
    }
    Form &form() { return m_form; }
    // The program's control clicked, and the twin's with it (a box ticked in both).
    bool click(QWidget *control) { return tallix::testing::clickBoth(&m_form, m_program.handle, control); }
    // The program's widget clicked alone, at a point of the twin's.
    bool clickIn(QWidget *part, const QPoint &at) { return desk::clickWindow(m_program.handle, part->mapTo(&m_form, at)); }
    // The program's control clicked alone.
    bool clickProgram(QWidget *control)
    {
        return desk::clickWindow(m_program.handle, control->mapTo(&m_form, control->rect().center()));
    }
    // A row of a list of the twin, clicked (or double-clicked) in the program and in the twin.
    bool clickRow(QListWidget *list, int row, bool twice = false)
    {
        const QPoint inList = list->visualItemRect(list->item(row)).center();
        const QPoint at = list->viewport()->mapTo(&m_form, inList);
        if (twice) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, inList);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, inList);
            return desk::doubleClickWindow(m_program.handle, at);
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, inList);
        return desk::clickWindow(m_program.handle, at);
    }

private:
    desk::WindowInfo m_program;
    Form m_form;
};

class WorkshopData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        r.suite.afterCopy = [this](const QString &folder) {
            m_folder = folder;
            return saveWorkshop(workshopProcess(folder, QStringLiteral("risks.mtx"), QStringLiteral("Plant risks")))
                && saveWorkshop(workshopProcess(folder, QStringLiteral("myrisks.mtx"), QStringLiteral("My risks")));
        };
        ASSERT_TRUE(r.startEditing());
        // Another program's line, both processes' lines; the other process's come last.
        ours = matrixLine(m_folder, QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("1;2;3;"))
            + matrixLine(m_folder, QStringLiteral("risks.mtx1C2"), 3, QStringLiteral("3;3;2;"))
            + matrixLine(m_folder, QStringLiteral("risks.mtx2C1"), 3, QStringLiteral("2;X;-;"));
        theirs = QStringLiteral("\"%1/q1.tlx\",4,3,\"1;-;2;\",\"9:00:00\",\"18/12/2026\"\r\n").arg(m_folder)
            + matrixLine(m_folder, QStringLiteral("myrisks.mtx1C1"), 3, QStringLiteral("3;3;3;"))
            + matrixLine(m_folder, QStringLiteral("myrisks.mtx2C1"), 3, QStringLiteral("1;1;1;"));
        ASSERT_TRUE(writeWholeFile(votes(), ours + theirs).ok);
    }
    QString votes() const { return r.file(QStringLiteral("votes.rec")); }
    // The program on a process, its list up.
    void start(WorkshopProgram &w, const QString &process = QStringLiteral("risks.mtx"))
    {
        ASSERT_TRUE(w.start(process + QStringLiteral(",Setup")));
        ASSERT_TRUE(w.list()) << w.said().toStdString();
    }
    // The CSV export the dialog proposes (the process's name), its rows of the first assessment:
    // one per item with results there.
    QStringList exportedRows(WorkshopProgram &w, const QString &stem)
    {
        const QString csv = r.file(stem + QStringLiteral(".csv"));
        QFile::remove(csv);
        EXPECT_TRUE(w.dataMenu(2));
        const std::optional<desk::WindowInfo> dialog = w.dialog(QStringLiteral("Data export"));
        EXPECT_TRUE(dialog && w.keys(*dialog, QStringLiteral("{ENTER}")));
        EXPECT_TRUE(w.answerBox(QStringLiteral("completed.")));
        QStringList rows;
        for (const QString &row : readWholeFile(csv).text.split(QStringLiteral("\r\n")))
            if (row.contains(QStringLiteral("\",\"Likelihood\", 3 ,")))
                rows << row;
        return rows;
    }

    // AutoStart on the finished process, and Next Workshop in the dialog it shows: the dialog once
    // it has grown to hold the assessments.
    static std::optional<desk::WindowInfo> nextWorkshop(WorkshopProgram &w)
    {
        const std::optional<desk::WindowInfo> complete
            = w.listKeys(QStringLiteral("%s")) ? w.dialog(QStringLiteral("tallix matrix")) : std::nullopt;
        if (!complete || !w.keys(*complete, QStringLiteral("%n")))
            return std::nullopt;
        std::optional<desk::WindowInfo> grown;
        const bool opened = waitUntil(
            [&] {
                grown = desk::windowInfo(complete->handle);
                return grown && grown->rect.height() > complete->rect.height();
            },
            30000, 50);
        return opened ? grown : std::nullopt;
    }
    // The workbook export the dialog proposes (the process's name), read back by our reader.
    std::unique_ptr<workbook::Workbook> exportedBook(WorkshopProgram &w, const QString &stem)
    {
        const QString path = r.file(stem + QStringLiteral(".xlsx"));
        QFile::remove(path);
        EXPECT_TRUE(w.dataMenu(1));
        const std::optional<desk::WindowInfo> dialog = w.dialog(QStringLiteral("Data export"));
        EXPECT_TRUE(dialog && w.keys(*dialog, QStringLiteral("{ENTER}")));
        EXPECT_TRUE(dialog && waitUntil([&] { return QFile::exists(path) && w.gone(*dialog, 100); }, 60000, 50));
        return workbook::Workbook::Open(path);
    }
    // The list's Display Graphs, Average Graph: the heights of its bars, left to right, once it
    // has settled. The mark over a bar and the grid lines stand apart from it.
    static QList<int> averageBars(WorkshopProgram &w)
    {
        const std::optional<desk::WindowInfo> graph = w.windowFromKeys(QStringLiteral("%g{DOWN}{ENTER}"), QStringLiteral("rirare"));
        const QImage picture = graph ? settledPicture(graph->handle, 200) : QImage();
        EXPECT_FALSE(picture.isNull()) << "no average graph: " << w.windowTitles();
        // A bar's pixel: none of the background's colour (that of the graph's left edge).
        const QColor back = picture.isNull() ? QColor() : picture.pixelColor(2, picture.height() / 2);
        const auto light = [&](int x, int y) {
            const QColor c = picture.pixelColor(x, y);
            return std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 60;
        };
        QList<int> heights;
        const int row = picture.height() * 17 / 20;
        for (int x = 0; x < picture.width(); ++x) {
            int end = x;
            while (end < picture.width() && light(end, row))
                ++end;
            if (end - x > 20) {
                // The bar's own fill, not the value above it or the identifier below.
                const int middle = (x + end) / 2;
                const QColor fill = picture.pixelColor(middle, row);
                const auto ofBar = [&](int y) {
                    const QColor c = picture.pixelColor(middle, y);
                    return std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green())
                        + std::abs(c.blue() - fill.blue()) < 60;
                };
                int top = row, bottom = row;
                while (top > 0 && ofBar(top - 1))
                    --top;
                while (bottom + 1 < picture.height() && ofBar(bottom + 1))
                    ++bottom;
                heights << bottom - top + 1;
            }
            x = end;
        }
        if (graph)
            desk::closeWindowsByTitle(graph->title);
        return heights;
    }
    // The list's column under the heading holds the cells, item by item.
    static void expectListColumn(WorkshopProgram &w, const QString &heading, const QStringList &cells)
    {
        const std::optional<desk::WindowInfo> list = w.list();
        ASSERT_TRUE(list);
        QStringList shown;
        EXPECT_TRUE(waitUntil([&] { return (shown = listColumn(*list, heading)) == cells; }, 30000, 50))
            << heading.toStdString() << ": " << shown.join(u'|').toStdString();
    }

    // The process as the program holds it, for the twins of its windows.
    Workshop &workshop(const QString &file = QStringLiteral("risks.mtx"))
    {
        m_process = RirareProcess();
        initNewProcess(m_process, NewProcessContext());
        EXPECT_EQ(loadProcessFile(m_process, r.file(file), LoadHooks()), LoadResult::Loaded);
        m_process.resultsFolder = m_folder + QLatin1Char('/');
        m_process.processPath = r.file(file);
        m_vote = VoteData();
        m_vote.votesFileFolder = m_process.resultsFolder;
        m_workshop = std::make_unique<Workshop>(Workshop{m_process, m_vote, {}});
        return *m_workshop;
    }
    // File > Data > Clear with Live data ticked and the backup as wanted, then OK.
    void clearLive(WorkshopProgram &w, bool backup)
    {
        ASSERT_TRUE(w.dataMenu(3));
        const std::optional<desk::WindowInfo> clear = w.dialog(QStringLiteral("tallix matrix"));
        ASSERT_TRUE(clear) << w.said().toStdString();
        Twin<clearData> twin(*clear, workshop());
        ASSERT_TRUE(twin.click(twin.form().Check1(0)));
        if (!backup) {
            ASSERT_TRUE(twin.click(twin.form().chk_MakeABackup()));
        }
        ASSERT_TRUE(twin.clickProgram(twin.form().Command1()));
    }

    // The list's Display Graphs, Rirare Graph, and Select assessments as it proposes: the matrix
    // graph.
    std::optional<desk::WindowInfo> matrixGraph(WorkshopProgram &w)
    {
        const std::optional<desk::WindowInfo> select
            = w.windowFromKeys(QStringLiteral("%g{UP}{ENTER}"), QStringLiteral("Select assessments"));
        if (!select || !w.keys(*select, QStringLiteral("{ENTER}")))
            return std::nullopt;
        std::optional<desk::WindowInfo> graph = w.window(QStringLiteral("rirare"));
        // Its picture drawn.
        if (graph)
            settledPicture(graph->handle, 100);
        return graph;
    }
    // The entries of a list of the program's window, by the list's name.
    static QStringList entries(const desk::WindowInfo &window, const QString &list)
    {
        QStringList shown;
        for (const desk::ShownText &t : desk::windowTexts(window.handle))
            if (t.name == list)
                shown << t.text;
        return shown;
    }

    RirareSuite r;
    QString m_folder;
    QString ours;
    QString theirs;
    RirareProcess m_process;
    VoteData m_vote;
    std::unique_ptr<Workshop> m_workshop;
};

// Data > Bank and the finished process's Bank file the results under the presentation's name.
TEST_F(WorkshopData, BankFromTheDataMenuAndFromTheFinishedProcess)
{
    // The process ran to its end.
    ASSERT_TRUE(testing::writeFinishedLog(workshopProcess(m_folder, QStringLiteral("risks.mtx"), QStringLiteral("Plant risks"))));
    const QString bank = installed(QStringLiteral("databank/demo/"));
    QDir(installed(QStringLiteral("databank"))).removeRecursively();

    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    ASSERT_TRUE(w.dataMenu(0));
    ASSERT_TRUE(w.answer(QStringLiteral("Rirare"), QString(), QStringLiteral("day1{ENTER}")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Banked data will be stored in")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Data banked in")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Do you want to clear data?"), QStringLiteral("%n")));
    EXPECT_EQ(bytesOf(bank + QStringLiteral("day1.rec")), bytesOf(votes()));
    EXPECT_FALSE(w.said().contains(QStringLiteral("cannot be used as a data bank folder"))) << w.said().toStdString();

    // AutoStart on the finished process: its dialog, and Bank there.
    ASSERT_TRUE(w.listKeys(QStringLiteral("%s")));
    const std::optional<desk::WindowInfo> complete = w.dialog(QStringLiteral("tallix matrix"));
    ASSERT_TRUE(complete) << w.said().toStdString();
    ASSERT_TRUE(w.keys(*complete, QStringLiteral("%b")));
    ASSERT_TRUE(w.answer(QStringLiteral("Rirare"), QString(), QStringLiteral("day2{ENTER}")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Banked data will be stored in")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Data banked in")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Do you want to clear data?"), QStringLiteral("%n")));
    EXPECT_EQ(bytesOf(bank + QStringLiteral("day2.rec")), bytesOf(votes()));
    EXPECT_EQ(readWholeFile(votes()).text, ours + theirs);
}

// Clear with the backup on: answered No, nothing moves; answered Yes, the backup holds the file as
// it was, votes.rec keeps the other process's and program's lines, and Delete Graphs takes only
// the stored pictures.
TEST_F(WorkshopData, ClearMovesNothingBeforeYesAndKeepsWhatIsNotItsOwn)
{
    const QString cap = r.file(QStringLiteral("risks_cap"));
    ASSERT_TRUE(QDir().mkpath(cap + QStringLiteral("/rirare")));
    for (const char *name : {"rirare/rirare1.jpg", "my notes.txt", "risks.rsk", "risks.mgr"})
        ASSERT_TRUE(writeWholeFile(cap + QLatin1Char('/') + QLatin1String(name), QStringLiteral("x")).ok);
    const QByteArray before = bytesOf(votes());

    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Live data ticked (the backup and Delete Graphs are on), OK, the proposed backup.rec.
        ASSERT_NO_FATAL_FAILURE(clearLive(w, true));
        ASSERT_TRUE(w.answer(QStringLiteral("Save As"), QString(), QStringLiteral("{ENTER}")));
        ASSERT_TRUE(w.answerBox(QStringLiteral("This will delete all live data for this process."),
            yes ? QStringLiteral("%y") : QStringLiteral("%n")));
        if (!yes) {
            EXPECT_EQ(bytesOf(votes()), before);
            EXPECT_FALSE(QFile::exists(r.file(QStringLiteral("backup.rec"))));
            EXPECT_TRUE(QFile::exists(cap + QStringLiteral("/rirare/rirare1.jpg")));
        }
    }
    ASSERT_TRUE(w.answerBox(QStringLiteral("Live data backed up to: ")));
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(cap + QStringLiteral("/rirare/rirare1.jpg")); }, 30000, 50));
    EXPECT_EQ(bytesOf(r.file(QStringLiteral("backup.rec"))), before);
    EXPECT_EQ(readWholeFile(votes()).text, theirs);
    for (const char *name : {"my notes.txt", "risks.rsk", "risks.mgr"})
        EXPECT_TRUE(QFile::exists(cap + QLatin1Char('/') + QLatin1String(name))) << name;
}

// Two processes in one folder: each one's CSV, workbook, list and average graph hold its own
// answers only, also once the other has been cleared.
TEST_F(WorkshopData, TwoProcessesInOneFolderEachReadTheirOwnAnswers)
{
    {
        WorkshopProgram w(r);
        ASSERT_NO_FATAL_FAILURE(start(w));
        const QStringList rows = exportedRows(w, QStringLiteral("risks"));
        ASSERT_EQ(rows.size(), 2) << w.said().toStdString();
        // Item A's answers 1, 2, 3 (average 2), item B's 2 and an abstention.
        EXPECT_TRUE(rows[0].startsWith(QStringLiteral("\"A Pump failure\",\"Likelihood\", 3 , 2 ,"))) << rows[0].toStdString();
        EXPECT_TRUE(rows[0].endsWith(QStringLiteral(",1,2,3"))) << rows[0].toStdString();
        EXPECT_TRUE(rows[1].startsWith(QStringLiteral("\"B Fire in store\",\"Likelihood\", 3 , 2 ,"))) << rows[1].toStdString();
        EXPECT_TRUE(rows[1].endsWith(QStringLiteral(",2,X"))) << rows[1].toStdString();

        // The workbook, read back by the outside reader: keypads 1 and 3 on item A.
        const auto book = exportedBook(w, QStringLiteral("risks"));
        ASSERT_TRUE(book);
        EXPECT_FALSE(QFile::exists(r.file(QStringLiteral("risks.xls"))));
        workbook::Worksheet &keypads = *book->Worksheets(2);
        EXPECT_EQ(keypads.Range("A1").Value().toString(), QStringLiteral("A: Pump failure"));
        EXPECT_EQ(keypads.Range("C3").Value(), QVariant(1.0));
        EXPECT_EQ(keypads.Range("E3").Value(), QVariant(3.0));
        // The list's averages: A 2 and 2.67, B 2 on Likelihood; C unvoted.
        expectListColumn(w, QStringLiteral("Likelihood"), {QStringLiteral("2.00"), QStringLiteral("2.00"), QString()});
        expectListColumn(w, QStringLiteral("Impact"), {QStringLiteral("2.67"), QString(), QString()});
        // The average graph of Likelihood: A's bar and B's alike (both 2).
        const QList<int> bars = averageBars(w);
        ASSERT_EQ(bars.size(), 2);
        EXPECT_NEAR(bars[0], bars[1], 3);

        // Cleared: its items have no answers, whatever the other process holds.
        ASSERT_NO_FATAL_FAILURE(clearLive(w, false));
        ASSERT_TRUE(w.answerBox(QStringLiteral("This will delete all live data for this process."), QStringLiteral("%y")));
        EXPECT_TRUE(waitUntil([&] { return readWholeFile(votes()).text == theirs; }, 30000, 50));
        // No item has results left to export: none is ticked; the list shows no averages.
        EXPECT_EQ(exportedRows(w, QStringLiteral("risks")), QStringList());
        expectListColumn(w, QStringLiteral("Likelihood"), {QString(), QString(), QString()});
        ASSERT_TRUE(w.closeFromMenu());
        ASSERT_TRUE(w.answerBox(QString(), QStringLiteral("%n")));
        ASSERT_TRUE(w.ends()) << w.said().toStdString() << w.windowTitles();
    }
    WorkshopProgram other(r);
    ASSERT_NO_FATAL_FAILURE(start(other, QStringLiteral("myrisks.mtx")));
    const QStringList rows = exportedRows(other, QStringLiteral("myrisks"));
    ASSERT_EQ(rows.size(), 2) << other.said().toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(",3,3,3"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(",1,1,1"))) << rows[1].toStdString();
    const auto book = exportedBook(other, QStringLiteral("myrisks"));
    ASSERT_TRUE(book);
    workbook::Worksheet &keypads = *book->Worksheets(2);
    EXPECT_EQ(keypads.Range("C3").Value(), QVariant(3.0));
    EXPECT_EQ(keypads.Range("E3").Value(), QVariant(3.0));
    expectListColumn(other, QStringLiteral("Likelihood"), {QStringLiteral("3.00"), QStringLiteral("1.00"), QString()});
    expectListColumn(other, QStringLiteral("Impact"), {QString(), QString(), QString()});
    // Its average graph: A's bar three times B's (3 and 1).
    const QList<int> bars = averageBars(other);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_NEAR(bars[0], 3 * bars[1], bars[1] / 10 + 3);
}

// Data > Edit by mouse clicks alone: the vote chosen shows, a keypad's answer is changed and
// stored; the postal import refuses a line out of range with its number.
TEST_F(WorkshopData, DataEditByTheMouseAndAPostalFileOutOfRange)
{
    ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("postal.txt")), QStringLiteral("123\r\n129\r\n")).ok);
    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    ASSERT_TRUE(w.dataMenu(4));
    ASSERT_TRUE(w.answer(QStringLiteral("tallix matrix"), QString(), testing::kWorkshopPassword + QStringLiteral("{ENTER}")));
    const std::optional<desk::WindowInfo> editor = w.dialog(QStringLiteral("Data edit"));
    ASSERT_TRUE(editor) << w.said().toStdString();
    Twin<dataEdit> twin(*editor, workshop());
    dataEdit &form = twin.form();
    form.openImportPostal = [](dataEdit &) {};
    // Impact, then item B (no vote there), then Likelihood: item B's vote on it.
    ASSERT_TRUE(twin.clickRow(form.List2(), 1));
    ASSERT_TRUE(twin.clickRow(form.List1(), 1));
    ASSERT_TRUE(twin.clickRow(form.List2(), 0));
    ASSERT_EQ(form.voteName(), QStringLiteral("risks.mtx2C1"));
    // The program shows what its twin shows: the labels, the live frame with keypad 1's answer.
    ASSERT_TRUE(twin.click(form.findChild<QPushButton *>(QStringLiteral("cmd_NextKeypad"))));
    EXPECT_EQ(form.Text2()->text(), QStringLiteral("2"));
    // The part's text stands as its twin's: the columns holding dark (text) pixels agree within
    // two pixels either way (fonts are the same; a pixel's shade or a line's place may differ).
    const auto shown = [&](QWidget *part) {
        const QRect area(part->mapTo(&form, QPoint(0, 0)), part->size());
        const auto darkColumns = [](const QImage &picture) {
            QList<int> columns;
            for (int x = 0; x < picture.width(); ++x)
                for (int y = 0; y < picture.height(); ++y)
                    if (qGray(picture.pixel(x, y)) < 128) {
                        columns << x;
                        break;
                    }
            return columns;
        };
        const auto within = [](const QList<int> &these, const QList<int> &those) {
            for (int x : these)
                if (std::none_of(those.begin(), those.end(), [x](int y) { return std::abs(x - y) <= 2; }))
                    return false;
            return !these.isEmpty();
        };
        const QList<int> own = darkColumns(form.grab(area).toImage());
        return waitUntil(
            [&] {
                const QList<int> program = darkColumns(desk::grabWindow(editor->handle).copy(area));
                return within(program, own) && within(own, program);
            },
            30000, 50);
    };
    EXPECT_TRUE(shown(form.lbl_Item())) << "the item chosen by the click";
    EXPECT_TRUE(shown(form.lbl_Assessment())) << "the assessment chosen by the click";
    // Keypad 1's answer becomes 3 and is stored.
    ASSERT_TRUE(w.keys(*editor, QStringLiteral("3")));
    ASSERT_TRUE(twin.clickProgram(form.cmd_StoreLive()));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Do you want to modify this result: "), QStringLiteral("%y")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Voting result modified for: \r\nFire in store, assessment: Likelihood")));
    // The line of the vote now starts with keypad 1's new answer; the other keypads keep theirs.
    EXPECT_TRUE(waitUntil([&] { return readWholeFile(votes()).text.contains(QStringLiteral("\"risks.mtx2C1\",3,50,\"3;X;-;-;")); },
        30000, 50))
        << readWholeFile(votes()).text.toStdString();

    // Postal votes: Edit, Import, the file; its second line holds a 9 on a three-point scale.
    ASSERT_TRUE(twin.clickProgram(form.cmd_EditPostal()));
    const std::optional<desk::WindowInfo> postal = w.dialog(QStringLiteral("tallix matrix"));
    ASSERT_TRUE(postal) << w.said().toStdString();
    ASSERT_TRUE(w.keys(*postal, QStringLiteral("%i")));
    ASSERT_TRUE(w.answer(QStringLiteral("Open"), QString(), r.file(QStringLiteral("postal.txt")) + QStringLiteral("{ENTER}")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Line 2 of postal.txt holds the vote 9, outside the assessment's range 1 - 3. "
                                           "Nothing was imported.")));
    ASSERT_TRUE(w.keys(*postal, QStringLiteral("%c")));
    ASSERT_TRUE(w.gone(*postal));
    EXPECT_FALSE(QFile::exists(r.file(QStringLiteral("risks.pst"))));
}

// The text boxes both exports offer, as the facilitator meets them: each box the process uses
// under the process's own name for it (a new process's name where it gives none), and no box it
// does not use. Box 3 is named and used, box 4 used without a name, box 5 named and not used.
TEST_F(WorkshopData, TheExportsOfferTheUsedTextBoxesByTheirNames)
{
    RirareProcess p = workshopProcess(m_folder, QStringLiteral("risks.mtx"), QStringLiteral("Plant risks"));
    p.box3Caption = QStringLiteral("Mitigation");
    p.box4Caption.clear();
    p.box5Caption = QStringLiteral("Unused box");
    p.useBox3 = p.useBox4 = 1;
    p.useBox5 = p.useBox6 = 0;
    ASSERT_TRUE(saveWorkshop(p));
    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));

    // The texts of the shown check boxes of boxes 3 to 6, by their names.
    const auto boxes = [](const desk::WindowInfo &window) {
        QMap<QString, QString> shown;
        for (const desk::ShownText &t : desk::windowTexts(window.handle))
            if (t.name.startsWith(QLatin1String("Check")) && t.name.endsWith(QLatin1String("Box")))
                shown.insert(t.name, t.text);
        return shown;
    };
    const QMap<QString, QString> wanted{
        {QStringLiteral("Check3rdBox"), QStringLiteral("Mitigation")}, {QStringLiteral("Check4thBox"), QStringLiteral("4th text box")}};

    // Data export, its options panel (Alt+O).
    ASSERT_TRUE(w.dataMenu(2));
    const std::optional<desk::WindowInfo> results = w.dialog(QStringLiteral("Data export"));
    ASSERT_TRUE(results) << w.said().toStdString();
    QMap<QString, QString> shown;
    EXPECT_TRUE(waitUntil(
        [&] { return w.keys(*results, QStringLiteral("%o")) && !(shown = boxes(*results)).isEmpty(); }, 30000, 100))
        << "no options panel";
    EXPECT_EQ(shown, wanted);
    ASSERT_TRUE(w.keys(*results, QStringLiteral("{ESC}")));
    ASSERT_TRUE(w.gone(*results, 30000));

    // File > Export item list.
    const std::optional<desk::WindowInfo> list = w.list();
    ASSERT_TRUE(list);
    ASSERT_TRUE(desk::clickWindow(list->handle, QPoint(12, 10)) && desk::sendKeys(list->handle, QStringLiteral("e")));
    std::optional<desk::WindowInfo> items;
    ASSERT_TRUE(waitUntil(
        [&] {
            items = w.window(QStringLiteral("tallix matrix"), 1000);
            return items && !boxes(*items).isEmpty();
        },
        30000, 100))
        << "no item list export";
    EXPECT_EQ(boxes(*items), wanted);
    ASSERT_TRUE(w.keys(*items, QStringLiteral("{ESC}")));
    EXPECT_TRUE(w.gone(*items, 30000));
}

// Next Workshop on the finished process with its assessments as they were: Start says why
// nothing would be voted and what to do, and the dialog stays for the choice.
TEST_F(WorkshopData, NextWorkshopOnTheVotedAssessmentsSaysWhy)
{
    const RirareProcess p = workshopProcess(m_folder, QStringLiteral("risks.mtx"), QStringLiteral("Plant risks"));
    ASSERT_TRUE(testing::writeFinishedLog(p));
    const QByteArray log = bytesOf(logPathOf(p.processPath));

    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    const std::optional<desk::WindowInfo> complete = nextWorkshop(w);
    ASSERT_TRUE(complete) << "Next Workshop did not open the assessments: " << w.said().toStdString();
    // Start (the default button) from the preselected third assessment, which nothing enables.
    ASSERT_TRUE(w.keys(*complete, QStringLiteral("{ENTER}")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Every item has already been voted on the assessments chosen, so this "
                                           "workshop would vote nothing.")));
    const std::optional<desk::WindowInfo> still = desk::windowInfo(complete->handle);
    EXPECT_TRUE(still && still->visible) << "the dialog closed without a workshop to run";
    EXPECT_EQ(bytesOf(logPathOf(p.processPath)), log);
}

// "Matrix Setup..." of slidehost's tallix menu, after a start that closed, and File > Open of
// another process: each time the list shows the process's title and a column for every
// assessment it votes.
class WorkshopFromTheMenu : public WorkshopData
{
protected:
    void SetUp() override
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        r.suite.slidehost.setProcessEnvironment(env);
        ASSERT_NO_FATAL_FAILURE(WorkshopData::SetUp());
    }
    // The list closed, its questions answered No, until the program has ended.
    static bool closed(const desk::WindowInfo &list)
    {
        desk::closeWindowsByTitle(list.title);
        qint64 answered = 0;
        return waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.pid == list.pid && w.visible && w.title == QLatin1String("tallix matrix") && w.handle != answered
                        && desk::sendKeys(w.handle, QStringLiteral("%n")))
                        answered = w.handle;
                return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(list.pid));
            },
            60000, 50);
    }
};

TEST_F(WorkshopFromTheMenu, MatrixSetupAgainAndOpenShowTheTitleAndEveryAssessment)
{
    // myrisks votes a third assessment too.
    RirareProcess mine = workshopProcess(m_folder, QStringLiteral("myrisks.mtx"), QStringLiteral("My risks"));
    mine.assessments[2].active = true;
    mine.assessmentNames[2] = QStringLiteral("Control");
    mine.scaleTexts[2] = QStringList{"None", "Some", "Full"};
    ASSERT_TRUE(saveWorkshop(mine));
    ppt::Application::attach().Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});

    const auto shows = [](const desk::WindowInfo &list, const QString &title, const QStringList &assessments) {
        ListTexts shown;
        const bool whole = waitUntil(
            [&] {
                shown = listTexts(list);
                return shown.title == title
                    && std::all_of(assessments.begin(), assessments.end(), [&](const QString &a) { return shown.headings.contains(a); });
            },
            30000, 50);
        EXPECT_TRUE(whole) << "title \"" << shown.title.toStdString() << "\", headings "
                           << shown.headings.join(QLatin1Char('|')).toStdString();
        return whole;
    };
    const auto matrixSetup = [] {
        ppt::Application::attach().Run(QStringLiteral("RirareSetup"));
        std::optional<desk::WindowInfo> list;
        waitUntil([&] { return (list = testing::listWindow()).has_value() && list->visible; }, 60000, 50);
        return list;
    };
    const QStringList two{QStringLiteral("Likelihood"), QStringLiteral("Impact")};

    std::optional<desk::WindowInfo> list = matrixSetup();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: risks"));
    ASSERT_TRUE(shows(*list, QStringLiteral("Plant risks"), two));
    // Closed, and chosen again.
    ASSERT_TRUE(closed(*list));
    list = matrixSetup();
    ASSERT_TRUE(list);
    ASSERT_TRUE(shows(*list, QStringLiteral("Plant risks"), two));

    // File > Open of the other process: its title and its three assessments.
    ASSERT_TRUE(waitUntil([&] { return desk::activateWindow(list->title) && desk::sendKeys(list->handle, QStringLiteral("%fo")); },
        30000, 50));
    std::optional<desk::WindowInfo> open;
    ASSERT_TRUE(waitUntil(
        [&] { return (open = desk::findWindowExact(QStringLiteral("Open"))).has_value() && open->visible; }, 60000, 50));
    ASSERT_TRUE(waitUntil(
        [&] {
            return desk::sendKeys(open->handle,
                tallix::testing::literalKeys(r.file(QStringLiteral("myrisks.mtx"))) + QStringLiteral("{ENTER}"));
        },
        30000, 50));
    std::optional<desk::WindowInfo> reopened;
    ASSERT_TRUE(waitUntil(
        [&] { return (reopened = desk::findWindowExact(QStringLiteral("tallix matrix: myrisks"))).has_value() && reopened->visible; },
        60000, 50));
    EXPECT_TRUE(shows(*reopened, QStringLiteral("My risks"), two + QStringList{QStringLiteral("Control")}));
    EXPECT_TRUE(closed(*reopened));
}

// The workshop with three keypads on the controller's simulated receiver and the vote settings
// of three points: its runs vote.
class WorkshopVotes : public WorkshopData
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::prepareShowRun());
        ASSERT_NO_FATAL_FAILURE(WorkshopData::SetUp());
        ASSERT_TRUE(m_link.open());
    }
    // Keypads 1 to 3 answer the value once a vote takes them.
    bool keypadsAnswer(int value)
    {
        return m_link.simulateUntilApplied(
            QStringLiteral("fakevotes=1,3,%1").arg(value), QStringLiteral("[3;%1]").arg(value), 60000);
    }
    vote::testing::ControllerLink m_link;
};

// Next Workshop on the finished process, the third assessment ticked and started from, then
// AutoStart: the run votes every item on it, and the other assessments' results stay.
TEST_F(WorkshopVotes, NextWorkshopOnTheNextAssessmentVotesIt)
{
    RirareProcess p = workshopProcess(m_folder, QStringLiteral("risks.mtx"), QStringLiteral("Plant risks"));
    p.assessmentNames[2] = QStringLiteral("Control");
    p.assessments[2].votingPosition = 2;
    p.scaleTexts[2] = QStringList{"None", "Some", "Full"};
    p.screens[2].voteKind = VoteKind::Scale;
    p.screens[2].graphType = 0;
    ASSERT_TRUE(saveWorkshop(p));
    ASSERT_TRUE(testing::writeFinishedLog(p));

    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    const std::optional<desk::WindowInfo> grown = nextWorkshop(w);
    ASSERT_TRUE(grown) << "Next Workshop did not open the assessments: " << w.said().toStdString();
    // The third assessment ticked (its row clicked, then Space) and Start from it, preselected.
    Twin<processComplete> twin(*grown, p, CompleteServices{});
    twin.form().cmd_NextWorkshop_Click();
    twin.form().resize(grown->rect.size());
    QCoreApplication::processEvents();
    ASSERT_EQ(twin.form().combo_StartAss->currentIndex(), 2);
    QListWidget *order = twin.form().listVotingOrder;
    QStyleOptionViewItem row;
    row.initFrom(order);
    row.rect = order->visualItemRect(order->item(2));
    row.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = order->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &row, order);
    const QRect inDialog(order->viewport()->mapTo(&twin.form(), box.topLeft()), box.size());
    const QImage unticked = desk::grabWindow(grown->handle).copy(inDialog);
    ASSERT_TRUE(twin.clickIn(order->viewport(), box.center()));
    ASSERT_TRUE(waitUntil([&] { return desk::grabWindow(grown->handle).copy(inDialog) != unticked; }, 30000, 50))
        << "the click did not tick Control";
    ASSERT_TRUE(w.keys(*grown, QStringLiteral("%s")));
    ASSERT_TRUE(w.gone(*grown)) << w.said().toStdString();
    // The dialog only readies the workshop; the next start runs it, from where it now stands.
    ASSERT_TRUE(w.listKeys(QStringLiteral("%s")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Would you like to continue from where it was previously stopped?"), QStringLiteral("%y")));

    // Items 1 to 3 voted on Control by the keypads: 1, 2 and 3.
    for (int item = 1; item <= 3; ++item) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(keypadsAnswer(item)) << w.said().toStdString() << w.windowTitles();
        const QString line = QStringLiteral("\"%1/risks.mtx%2C3\",3,3,\"%2;%2;%2;\"").arg(m_folder).arg(item);
        EXPECT_TRUE(waitUntil([&] { return readWholeFile(votes()).text.contains(line); }, 30000, 50))
            << line.toStdString() << "\n" << readWholeFile(votes()).text.toStdString();
    }
    EXPECT_TRUE(readWholeFile(votes()).text.startsWith(ours + theirs)) << readWholeFile(votes()).text.toStdString();
    EXPECT_FALSE(w.said().contains(QStringLiteral("would vote nothing"))) << w.said().toStdString();
}

// The demographics dialog of the matrix graph by double-clicks alone: each one moves the one
// group clicked, to the filter and back.
TEST_F(WorkshopData, DemographicsByDoubleClicksMoveOneGroupEachTime)
{
    // A question the three keypads answered: keypad 1 in group old, 2 and 3 in young.
    ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("role.tlx")), QStringLiteral("\"role\"\r\n")).ok);
    ASSERT_TRUE(formats::WriteGroupFile(r.file(QStringLiteral("old.grp")), {QStringLiteral("role.tlx"), 1}).ok);
    ASSERT_TRUE(formats::WriteGroupFile(r.file(QStringLiteral("young.grp")), {QStringLiteral("role.tlx"), 2}).ok);
    ASSERT_TRUE(writeWholeFile(votes(),
        ours + theirs + QStringLiteral("\"%1/role.tlx\",2,3,\"1;2;2;\",\"09:00:00\",\"18/12/2026\"\r\n").arg(m_folder)).ok);

    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    const std::optional<desk::WindowInfo> graph = matrixGraph(w);
    ASSERT_TRUE(graph) << w.said().toStdString() << w.windowTitles();
    const std::optional<desk::WindowInfo> dialog = w.windowFromKeys(QStringLiteral("%d"), QStringLiteral("Demographics"), graph);
    ASSERT_TRUE(dialog) << w.windowTitles();
    Twin<demographics> twin(*dialog, workshop());
    demographics &form = twin.form();
    ASSERT_EQ(form.List1()->count(), 1);
    ASSERT_TRUE(twin.clickRow(form.List1(), 0));
    ASSERT_EQ(form.List2()->count(), 2);
    const auto lists = [&](const QStringList &groups, const QStringList &filter) {
        QStringList shown, chosen;
        const bool alike = waitUntil(
            [&] {
                shown = entries(*dialog, QStringLiteral("List2"));
                chosen = entries(*dialog, QStringLiteral("List3"));
                return shown == groups && chosen == filter;
            },
            30000, 50);
        EXPECT_TRUE(alike) << "groups " << shown.join(u'|').toStdString() << ", filter " << chosen.join(u'|').toStdString();
        return alike;
    };
    ASSERT_TRUE(lists({QStringLiteral("old"), QStringLiteral("young")}, {}));
    // young to the filter, then old, then young back.
    ASSERT_TRUE(twin.clickRow(form.List2(), 1, true));
    ASSERT_TRUE(lists({QStringLiteral("old")}, {QStringLiteral("young")}));
    ASSERT_TRUE(twin.clickRow(form.List2(), 0, true));
    ASSERT_TRUE(lists({}, {QStringLiteral("old"), QStringLiteral("young")}));
    ASSERT_TRUE(twin.clickRow(form.List3(), 1, true));
    ASSERT_TRUE(lists({QStringLiteral("young")}, {QStringLiteral("old")}));
    ASSERT_TRUE(w.keys(*dialog, QStringLiteral("%c")));
    EXPECT_TRUE(w.gone(*dialog));
}

// A merged meeting: the matrix graph's category menu opens "Merged Data", which lists the
// meeting merged in.
TEST_F(WorkshopData, MergedDataOpensFromTheGraphOfAMergedMeeting)
{
    QString merged = ours;
    merged.replace(QStringLiteral("\"\",\"\"\r\n"), QStringLiteral("\"\",\"\",\"day1.rec\"\r\n"));
    ASSERT_TRUE(writeWholeFile(votes(), merged + theirs).ok);

    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    EXPECT_TRUE(waitUntil([&] { return w.list()->title == QStringLiteral("tallix matrix: merged meeting: risks"); }, 30000, 50))
        << w.windowTitles();
    const std::optional<desk::WindowInfo> graph = matrixGraph(w);
    ASSERT_TRUE(graph) << w.said().toStdString() << w.windowTitles();
    // The category menu by its key; Merged Data is its third entry.
    const std::optional<desk::WindowInfo> dialog
        = w.windowFromKeys(QStringLiteral("+{F10}{DOWN}{DOWN}{DOWN}{ENTER}"), QStringLiteral("Merged data"), graph);
    ASSERT_TRUE(dialog) << w.windowTitles();
    EXPECT_EQ(entries(*dialog, QStringLiteral("List1")), QStringList{QStringLiteral("day1")});
    ASSERT_TRUE(w.keys(*dialog, QStringLiteral("%c")));
    EXPECT_TRUE(w.gone(*dialog));
}

// A whole workshop as a new facilitator runs it: two Fleetwood bases on pseudo-terminals, fifteen
// keypads on each (the second base's numbered from 51), the process made by slidehost's "New
// Matrix...", and its run by V on the title slide the wizard added.
class WholeWorkshop : public WorkshopData
{
protected:
    static constexpr qint32 kComPorts[2] = {7, 8};
    static constexpr int kPerBase = 15;

    void SetUp() override
    {
        ASSERT_TRUE(testing::prepareShowRun({3}));
        QString settings;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(bases[i].ok());
            qputenv(controller::drivers::SerialPortMap::environmentKey(kComPorts[i]).toLatin1().constData(),
                bases[i].device().toLocal8Bit());
            settings += QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=%2\r\nDuplicate=False\r\n")
                            .arg(kComPorts[i])
                            .arg(kPerBase);
        }
        settings += QStringLiteral("Lo=1\r\nHi=%1\r\nClose=1\r\nClosePercent=100\r\n").arg(kPerBase);
        ASSERT_TRUE(writeWholeFile(installed(QStringLiteral("port.tlc")),
            crypto::EncryptText(controller::portFilePassword(tallix::installFolder()), settings))
                        .ok);
        // padhost writes the keypads of both bases as the active ones.
        QFile::remove(installed(kActiveKeypads));
        // The programs slidehost starts log what they ask and how it was answered.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
        r.suite.slidehost.setProcessEnvironment(env);
        ASSERT_NO_FATAL_FAILURE(WorkshopData::SetUp());
    }
    void TearDown() override
    {
        for (const qint32 port : kComPorts)
            qunsetenv(controller::drivers::SerialPortMap::environmentKey(port).toLatin1().constData());
    }
    // Each base's keypads press their answers (1-based keypad of the 30: base 1 holds 1 to 15)
    // once the vote has set the base up for three keys (its K3 command, the count-th).
    bool answered(int count, const std::array<char, 2 * kPerBase> &keys)
    {
        for (int b = 0; b < 2; ++b)
            if (!waitUntil([&] { return bases[b].received().count("K3") >= count; }, 60000, 20))
                return false;
        for (int b = 0; b < 2; ++b) {
            QByteArray line(50, ' ');
            for (int n = 0; n < kPerBase; ++n)
                line[n] = keys[size_t(b * kPerBase + n)];
            bases[b].send("A" + line + "YZZ\r\n");
        }
        return true;
    }

    // slidehost's "New Matrix...": the wizard's list and two assessments of three points typed,
    // the graphs shown as Numbers when asked, and its finish: IM-1.mtx and its title slide.
    void newProcess(bool numbers)
    {
        ppt::Application app = ppt::Application::attach();
        m_current = app.ActiveWindow().View().Slide().SlideIndex();
        app.Run(QStringLiteral("RirareWizard"));
        std::optional<desk::WindowInfo> wizard;
        ASSERT_TRUE(waitUntil(
            [&] { return (wizard = desk::findWindowExact(QStringLiteral("tallixWizard"))) && wizard->visible; }, 60000, 50));
        m_wizard = wizard->pid;
        testing::WizardMirror m(wizard->handle);
        Wizard &form = m.form();
        ASSERT_TRUE(m.typeInto(form.txt_listtitle, QStringLiteral("Plant risks")));
        ASSERT_TRUE(m.typeInto(form.txt_listitems, QStringLiteral("Pump failure{ENTER}Fire in store{ENTER}Late delivery")));
        ASSERT_TRUE(m.click(form.cmd_next));
        ASSERT_TRUE(m.typeAssessment(0, QStringLiteral("Likelihood"), {"Rare", "Possible", "Likely"}));
        ASSERT_TRUE(m.click(form.cmd_next));
        ASSERT_TRUE(m.typeAssessment(1, QStringLiteral("Impact"), {"Low", "Medium", "High"}));
        ASSERT_TRUE(m.click(form.cmd_next));
        ASSERT_TRUE(m.click(form.cmd_next));
        ASSERT_EQ(form.SSTab1->currentIndex(), 3);
        if (numbers) {
            // On to the display tab (it takes the slide for its preview), "Numbers".
            ASSERT_TRUE(m.click(form.cmd_next));
            ASSERT_TRUE(m.click(form.cmd_next));
            ASSERT_EQ(form.SSTab_Options->currentIndex(), 2);
            ASSERT_TRUE(waitUntil([] { return !testing::showRunning(); }, 60000, 50)) << "the show taken for it stays";
            ASSERT_TRUE(m.click(form.graphPercentOrNumber->button(1)));
            ASSERT_EQ(form.graphPercentOrNumber->checkedId(), 1);
        }
        desk::clickWindow(wizard->handle, form.cmd_finished->mapTo(&form, form.cmd_finished->rect().center()));
        ASSERT_TRUE(waitUntil([&] { return testing::programEnded(m_wizard); }, 60000, 50)) << said();
        ASSERT_TRUE(QFile::exists(r.file(QStringLiteral("IM-1.mtx"))));
    }
    // The show on the wizard's slide; V starts the run. The controller ends the show once it hears
    // of the wizard's end: a show it ended so (rirare finds none) is started again, as a
    // presenter would.
    void startRun()
    {
        // A show ended leaves its window behind, hidden: the presentation program says whether
        // one runs, and V goes to the window it shows.
        const auto showOn = [] { return ppt::Application::attach().SlideShowWindows().Count() > 0; };
        QSet<qint64> ended{m_wizard};
        const auto started = [&]() -> std::optional<qint64> {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("rirare") && !ended.contains(w.pid) && !testing::programEnded(w.pid))
                    return w.pid;
            return std::nullopt;
        };
        std::optional<qint64> run;
        ASSERT_TRUE(waitUntil(
            [&] {
                if (!showOn())
                    ppt::Application::attach().Run(QStringLiteral("StartShowEdit"), {m_current + 1});
                if (!waitUntil(showOn, 20000, 50))
                    return false;
                // V, again only after a long wait (a loaded machine's slow start is not started
                // twice); a show ended meanwhile is started again first.
                waitUntil(
                    [&] {
                        if (!showOn())
                            return true;
                        for (const desk::WindowInfo &w : desk::windows())
                            if (w.visible && w.title.startsWith(QLatin1String("PowerPoint Slide Show -")))
                                desk::sendKeys(w.handle, QStringLiteral("v"));
                        return waitUntil([&] { return (run = started()).has_value() || !showOn(); }, 20000, 20);
                    },
                    60000, 10);
                if (!run)
                    return false;
                // The run has begun once the bases are set up for its first vote.
                if (waitUntil([&] { return bases[0].received().count("K3") > 0 || testing::programEnded(*run); }, 60000, 20)
                    && !testing::programEnded(*run))
                    return true;
                ended.insert(*run);
                return false;
            },
            180000, 10))
            << said();
        m_run = *run;
    }
    // Vote v of the six, item by item on Likelihood, then on Impact: of the 30 keypads the first
    // n1 answer 1, the next n2 answer 2, the rest 3. Its answers as votes.rec holds them.
    QString vote(int v)
    {
        static const int counts[6][2] = {{5, 10}, {15, 10}, {30, 0}, {0, 0}, {10, 10}, {0, 30}};
        static const char *names[6] = {"0C1", "1C1", "2C1", "0C2", "1C2", "2C2"};
        std::array<char, 2 * kPerBase> keys{};
        for (int k = 0; k < 2 * kPerBase; ++k)
            keys[size_t(k)] = k < counts[v][0] ? '1' : k < counts[v][0] + counts[v][1] ? '2' : '3';
        // The run's start-up vote had no options: this vote's K3 is the (v + 1)-th.
        EXPECT_TRUE(answered(v + 1, keys)) << windowsOf(m_run) << "\nbase 1: " << bases[0].received().toStdString()
                                           << "\nbase 2: " << bases[1].received().toStdString() << "\n" << said();
        // The line: keypads 1 to 65, those of neither base "-".
        QString answers;
        for (int keypad = 1; keypad <= 50 + kPerBase; ++keypad)
            answers += (keypad <= kPerBase ? QChar::fromLatin1(keys[size_t(keypad - 1)])
                           : keypad > 50 ? QChar::fromLatin1(keys[size_t(keypad - 51 + kPerBase)])
                                         : QLatin1Char('-'))
                + QLatin1Char(';');
        const QString line = QStringLiteral("\"%1/IM-1.mtx%2\",3,65,\"%3\",").arg(m_folder, QLatin1String(names[v]), answers);
        EXPECT_TRUE(waitUntil([&] { return readWholeFile(votes()).text.contains(line); }, 60000, 50))
            << line.toStdString() << "\n" << readWholeFile(votes()).text.toStdString() << windowsOf(m_run);
        return answers;
    }
    // The run's window, showing a vote or its result.
    std::optional<desk::WindowInfo> runWindow() const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == m_run && w.visible && !w.owned && w.title == QLatin1String("tallix matrix")
                && w.rect.height() > testing::kStripHeight)
                return w;
        return std::nullopt;
    }
    // Vote v's result shows until the presenter goes on (Space on the run's window); the key goes
    // only while the next vote has not begun, as it would end that one.
    void goOn(int v)
    {
        ASSERT_TRUE(waitUntil(
            [&] {
                if (bases[0].received().count("K3") > v + 1)
                    return true;
                if (const std::optional<desk::WindowInfo> w = runWindow())
                    desk::sendKeys(w->handle, QStringLiteral(" "));
                return waitUntil([&] { return bases[0].received().count("K3") > v + 1; }, 3000, 20);
            },
            60000, 10))
            << windowsOf(m_run);
    }
    // The last result left, and the graphs the run ends on closed, until the program ends.
    void endRun()
    {
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.pid == m_run && w.visible && w.title == QLatin1String("rirare"))
                        desk::closeWindowsByTitle(w.title);
                if (const std::optional<desk::WindowInfo> w = runWindow())
                    desk::sendKeys(w->handle, QStringLiteral(" "));
                return waitUntil([&] { return testing::programEnded(m_run); }, 2000, 50);
            },
            120000, 10))
            << windowsOf(m_run) << said();
    }

    // What the programs slidehost started have logged so far.
    std::string said()
    {
        m_said += QString::fromUtf8(r.suite.slidehost.readAllStandardError() + r.suite.slidehost.readAllStandardOutput()
            + r.suite.padhost.readAllStandardError() + r.suite.padhost.readAllStandardOutput());
        return m_said.toStdString();
    }

    controller::testing::Pty bases[2];
    QString m_said;
    int m_current = 0;
    qint64 m_wizard = 0;
    qint64 m_run = 0;
};

TEST_F(WholeWorkshop, ANewProcessRunByVHoldsTheHandCountedFigures)
{
    ASSERT_NO_FATAL_FAILURE(newProcess(false));
    ASSERT_NO_FATAL_FAILURE(startRun());
    QString cast[6];
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        ASSERT_NO_FATAL_FAILURE(cast[v] = vote(v));
        if (v < 5) {
            ASSERT_NO_FATAL_FAILURE(goOn(v));
        }
    }
    ASSERT_NO_FATAL_FAILURE(endRun());

    // The figures read back: the CSV, the workbook and the list of the process set up.
    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w, QStringLiteral("IM-1.mtx")));
    // The CSV: each item's Likelihood average and its keypads' answers, those of no base "-".
    const QStringList rows = exportedRows(w, QStringLiteral("IM-1"));
    ASSERT_EQ(rows.size(), 3) << w.said().toStdString();
    const char *items[3] = {"A Pump failure", "B Fire in store", "C Late delivery"};
    const char *likelihood[3] = {"2.333333", "1.666667", "1"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(rows[i].startsWith(QStringLiteral("\"%1\",\"Likelihood\", 3 , %2 ,").arg(QLatin1String(items[i]), QLatin1String(likelihood[i]))))
            << rows[i].toStdString();
        QString answers = cast[i];
        answers.chop(1);
        EXPECT_TRUE(rows[i].endsWith(QStringLiteral("\"unallocated\",") + answers.replace(QLatin1Char(';'), QLatin1Char(','))))
            << rows[i].toStdString();
    }

    // The workbook, read back by our reader: the list's averages, and each item's keypads.
    const auto book = exportedBook(w, QStringLiteral("IM-1"));
    ASSERT_TRUE(book);
    workbook::Worksheet &list = *book->Worksheets(1);
    EXPECT_EQ(list.Range("A3").Value().toString(), QStringLiteral("Plant risks"));
    const double averages[3][2] = {{2.33, 3}, {1.67, 2}, {1, 2}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(list.Range(QStringLiteral("D%1").arg(6 + i)).Value().toDouble(), averages[i][0], 0.005);
        EXPECT_NEAR(list.Range(QStringLiteral("E%1").arg(6 + i)).Value().toDouble(), averages[i][1], 0.005);
    }
    workbook::Worksheet &keypads = *book->Worksheets(2);
    EXPECT_EQ(keypads.Range("A1").Value().toString(), QStringLiteral("A: Pump failure"));
    EXPECT_NEAR(keypads.Range("B3").Value().toDouble(), 70.0 / 30, 1e-5);
    EXPECT_EQ(keypads.Range("C3").Value(), QVariant(1.0));
    EXPECT_EQ(keypads.Range("C4").Value(), QVariant(3.0));
    // Keypad 51, the second base's first: 3 on A's Likelihood.
    QString keypad51;
    for (int column = 3; column < 80 && keypad51.isEmpty(); ++column) {
        const QString at = workbook::Worksheet::columnLetters(column) + QStringLiteral("2");
        if (keypads.Range(at).Value().toString() == QLatin1String("Keypad 51"))
            keypad51 = workbook::Worksheet::columnLetters(column);
    }
    ASSERT_FALSE(keypad51.isEmpty());
    EXPECT_EQ(keypads.Range(keypad51 + QStringLiteral("3")).Value(), QVariant(3.0));

    // The same workbook read by an outside reader, where the machine has one (the system's Python
    // with openpyxl): the title, the list's averages and keypad 1's answers on item A.
    QProcess outside;
    outside.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import sys, openpyxl\n"
                           "b = openpyxl.load_workbook(sys.argv[1], data_only=True)\n"
                           "l, k = b.worksheets[0], b.worksheets[1]\n"
                           "print(l['A3'].value)\n"
                           "print(' '.join(str(l[c].value) for c in ('D6', 'E6', 'D7', 'E7', 'D8', 'E8')))\n"
                           "print(' '.join(str(k[c].value) for c in ('B3', 'C3', 'C4')))\n"),
            r.file(QStringLiteral("IM-1.xlsx"))});
    if (outside.waitForFinished(60000) && outside.exitStatus() == QProcess::NormalExit && outside.exitCode() == 0) {
        const QStringList read = QString::fromUtf8(outside.readAllStandardOutput()).split(QLatin1Char('\n'));
        ASSERT_GE(read.size(), 3);
        EXPECT_EQ(read[0], QStringLiteral("Plant risks"));
        const QStringList figures = read[1].split(QLatin1Char(' '));
        ASSERT_EQ(figures.size(), 6) << read[1].toStdString();
        for (int i = 0; i < 3; ++i)
            for (int a = 0; a < 2; ++a)
                EXPECT_NEAR(figures[2 * i + a].toDouble(), averages[i][a], 0.005) << read[1].toStdString();
        const QStringList answers = read[2].split(QLatin1Char(' '));
        ASSERT_EQ(answers.size(), 3) << read[2].toStdString();
        EXPECT_NEAR(answers[0].toDouble(), 70.0 / 30, 1e-5);
        EXPECT_EQ(answers[1].toDouble(), 1.0);
        EXPECT_EQ(answers[2].toDouble(), 3.0);
    }

    // The list's averages.
    expectListColumn(w, QStringLiteral("Likelihood"), {QStringLiteral("2.33"), QStringLiteral("1.67"), QStringLiteral("1.00")});
    expectListColumn(w, QStringLiteral("Impact"), {QStringLiteral("3.00"), QStringLiteral("2.00"), QStringLiteral("2.00")});

    // The report text: File > Print Manager, Export averages of both assessments, Continue.
    const QString report = r.file(QStringLiteral("IM-1_cap/IM-1.rsk"));
    QFile::remove(report);
    const std::optional<desk::WindowInfo> listWindow = w.list();
    ASSERT_TRUE(listWindow);
    ASSERT_TRUE(desk::clickWindow(listWindow->handle, QPoint(12, 10)) && desk::sendKeys(listWindow->handle, QStringLiteral("p")));
    const std::optional<desk::WindowInfo> manager = w.dialog(QStringLiteral("tallix matrix"));
    ASSERT_TRUE(manager) << w.said().toStdString() << w.windowTitles();
    {
        // The twin's items hold averages as the program's do (it reads no votes itself).
        Workshop &held = workshop(QStringLiteral("IM-1.mtx"));
        for (RiskItem &item : held.process.items)
            item.savedAverage.fill(1);
        Twin<pagewright> twin(*manager, held);
        pagewright &form = twin.form();
        ASSERT_TRUE(form.chk_averages()->isEnabled());
        // Select All: Export averages and every box ticked, the averages' frame open; then Continue
        // where the twin has it with its frame open.
        ASSERT_TRUE(twin.clickProgram(form.cmd_select(0)));
        ASSERT_TRUE(waitUntil([&] {
            const std::optional<desk::WindowInfo> now = desk::windowInfo(manager->handle);
            return now && now->rect.width() > manager->rect.width();
        }, 30000, 50)) << "the averages did not open";
        form.cmd_select_Click(0);
        form.adjustSize();
        QCoreApplication::processEvents();
        ASSERT_TRUE(twin.clickProgram(form.cmd_continue()));
    }
    QString text;
    EXPECT_TRUE(waitUntil([&] { return (text = readWholeFile(report).text).endsWith(QStringLiteral("\r\n\r\n\r\n")); }, 60000, 50))
        << text.toStdString() << w.said().toStdString();
    const char *figures[3][2] = {{"2.33", "3"}, {"1.67", "2"}, {"1", "2"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("%1\r\nLikelihood - Average: %2\r\nImpact - Average: %3\r\n")
                                      .arg(QString(QLatin1String(items[i])).replace(1, 0, QLatin1Char(':')), QLatin1String(figures[i][0]),
                                          QLatin1String(figures[i][1]))))
            << i << "\n" << text.toStdString();
}

// "Show graph as Numbers" chosen in the wizard: the first run's first result chart shows the
// counts, as the same chart drawn here with counts does, not as the one with percentages.
TEST_F(WholeWorkshop, ShowGraphAsNumbersHoldsFromTheFirstRun)
{
    ASSERT_NO_FATAL_FAILURE(newProcess(true));
    RirareProcess made;
    initNewProcess(made, NewProcessContext());
    ASSERT_EQ(loadProcessFile(made, r.file(QStringLiteral("IM-1.mtx")), LoadHooks()), LoadResult::Loaded);
    ASSERT_EQ(made.percentOrNumber, 1);
    ASSERT_NO_FATAL_FAILURE(startRun());
    ASSERT_NO_FATAL_FAILURE(vote(0));

    // The result of A's Likelihood: 5, 10 and 15 of the 30 keypads. The program's chart once it
    // has settled, and where it stands in the run's window.
    std::optional<desk::WindowInfo> window;
    QRect place;
    QImage shown;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!(window = runWindow()))
                return false;
            for (const desk::ShownText &t : desk::windowTexts(window->handle))
                if (t.name == QLatin1String("img_chart"))
                    place = t.rect;
            const QImage now = desk::grabWindow(window->handle).copy(place);
            const bool settled = !place.isEmpty() && !now.isNull() && now == shown;
            shown = now;
            return settled;
        },
        60000, 200))
        << windowsOf(m_run);

    // The marks over the bars read as counts: 5, 10 and 15 take one, two and two digits, where
    // 17%, 33% and 50% are alike. A mark's width: its dark pixels above its bar, in its third.
    const auto showsCounts = [](const QImage &chart) {
        int widths[3] = {};
        for (int third = 0; third < 3; ++third) {
            const int from = third * chart.width() / 3, to = (third + 1) * chart.width() / 3;
            int barTop = chart.height();
            for (int y = 0; y < chart.height() && barTop == chart.height(); ++y)
                for (int x = from; x < to; ++x)
                    if (QColor(chart.pixel(x, y)).saturation() > 100) {
                        barTop = y;
                        break;
                    }
            int left = to, right = from - 1;
            for (int y = 0; y < barTop; ++y)
                for (int x = from; x < to; ++x)
                    if (qGray(chart.pixel(x, y)) < 96) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            widths[third] = std::max(right - left + 1, 0);
        }
        return widths[0] > 0 && widths[1] > widths[0] + widths[0] / 5 && std::abs(widths[2] - widths[1]) <= 2;
    };
    // The measure, tried on the same chart drawn here with counts and with percentages.
    VoteData vote;
    Workshop workshop{made, vote, {}};
    made.optionCount = 3;
    const std::array<int, kTallySlots> counts{5, 10, 15};
    const auto drawn = [&](int labelMode) {
        QWidget host;
        host.resize(window->rect.size());
        auto *chart = new QLabel(&host);
        host.show();
        OptionChartRequest request;
        request.window = &host;
        request.img_chart = chart;
        request.optionsCount = 3;
        request.resultLabelMode = labelMode;
        request.counts = &counts;
        EXPECT_TRUE(DrawOptionChart(workshop, request).drawn);
        return chart->grab().toImage();
    };
    ASSERT_TRUE(showsCounts(drawn(1)));
    ASSERT_FALSE(showsCounts(drawn(0)));
    shown.save(tallix::testing::pictureFolder(QStringLiteral("rirare-workshop")) + QStringLiteral("/first-run-numbers.png"));
    EXPECT_TRUE(showsCounts(shown)) << "the first run's chart shows no counts";

    for (int v = 0; v < 5; ++v) {
        if (v > 0) {
            ASSERT_NO_FATAL_FAILURE(this->vote(v));
        }
        ASSERT_NO_FATAL_FAILURE(goOn(v));
    }
    ASSERT_NO_FATAL_FAILURE(this->vote(5));
    ASSERT_NO_FATAL_FAILURE(endRun());
}

}  // namespace
}  // namespace tallix::rirare
