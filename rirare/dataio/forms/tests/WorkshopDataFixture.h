// The workshop whose data roads the process tests drive: two processes in one folder, their
// answers in votes.rec, and the helpers that read and answer the program's windows.
#pragma once

#include "rirare/dataio/forms/tests/WorkshopProgram.h"

#include "platform/workbook/Workbook.h"
#include "rirare/dataio/forms/ClearData.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/VoteData.h"
#include "testing/DeskTwin.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTest>

namespace tallix::rirare::testing {

// The cells of the list's column under the heading, item by item (empty when it shows none).
inline QStringList listColumn(const desk::WindowInfo &list, const QString &heading)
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

}  // namespace tallix::rirare::testing
