// The workshop's data roads through the real programs: slidehost with its presentation, padhost
// and rirare, its menus and questions answered through the desk as a facilitator answers them.
#include "rirare/dataio/forms/tests/WorkshopProgram.h"

#include "platform/workbook/Workbook.h"
#include "rirare/dataio/forms/ClearData.h"
#include "rirare/dataio/forms/DataEdit.h"
#include "rirare/dataio/forms/ResultFilterDialogs.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/VoteData.h"
#include "testing/DeskTwin.h"
#include "testing/Pictures.h"

#include "formats/GroupFile.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::matrixLine;
using testing::RirareSuite;
using testing::saveWorkshop;
using testing::workshopProcess;
using testing::WorkshopProgram;

QByteArray bytesOf(const QString &path)
{
    return readWholeBytes(path).value_or(QByteArray("<unreadable>"));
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

// Two processes in one folder: each one's CSV and workbook hold its own answers only, also once
// the other has been cleared.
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

        // The workbook, read back by the outside reader.
        QFile::remove(r.file(QStringLiteral("risks.xlsx")));
        ASSERT_TRUE(w.dataMenu(1));
        const std::optional<desk::WindowInfo> dialog = w.dialog(QStringLiteral("Data export"));
        ASSERT_TRUE(dialog && w.keys(*dialog, QStringLiteral("{ENTER}")));
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(r.file(QStringLiteral("risks.xlsx"))) && w.gone(*dialog, 100); },
            60000, 50));
        EXPECT_FALSE(QFile::exists(r.file(QStringLiteral("risks.xls"))));
        const auto book = workbook::Workbook::Open(r.file(QStringLiteral("risks.xlsx")));
        ASSERT_TRUE(book);
        workbook::Worksheet &keypads = *book->Worksheets(2);
        EXPECT_EQ(keypads.Range("A1").Value().toString(), QStringLiteral("A: Pump failure"));
        EXPECT_EQ(keypads.Range("C3").Value(), QVariant(1.0));
        EXPECT_EQ(keypads.Range("E3").Value(), QVariant(3.0));

        // Cleared: its items have no answers, whatever the other process holds.
        ASSERT_NO_FATAL_FAILURE(clearLive(w, false));
        ASSERT_TRUE(w.answerBox(QStringLiteral("This will delete all live data for this process."), QStringLiteral("%y")));
        EXPECT_TRUE(waitUntil([&] { return readWholeFile(votes()).text == theirs; }, 30000, 50));
        // No item has results left to export: none is ticked.
        EXPECT_EQ(exportedRows(w, QStringLiteral("risks")), QStringList());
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

// Next Workshop on the finished process with its assessments as they were: Start says why
// nothing would be voted and what to do, and the dialog stays for the choice.
TEST_F(WorkshopData, NextWorkshopOnTheVotedAssessmentsSaysWhy)
{
    const RirareProcess p = workshopProcess(m_folder, QStringLiteral("risks.mtx"), QStringLiteral("Plant risks"));
    ASSERT_TRUE(testing::writeFinishedLog(p));
    const QByteArray log = bytesOf(logPathOf(p.processPath));

    WorkshopProgram w(r);
    ASSERT_NO_FATAL_FAILURE(start(w));
    ASSERT_TRUE(w.listKeys(QStringLiteral("%s")));
    const std::optional<desk::WindowInfo> complete = w.dialog(QStringLiteral("tallix matrix"));
    ASSERT_TRUE(complete) << w.said().toStdString();
    ASSERT_TRUE(w.keys(*complete, QStringLiteral("%n")));
    // Start (the default button) from the preselected third assessment, which nothing enables.
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<desk::WindowInfo> now = desk::windowInfo(complete->handle);
        return now && now->rect.height() > complete->rect.height();
    }, 30000, 50)) << "Next Workshop did not open the assessments";
    ASSERT_TRUE(w.keys(*complete, QStringLiteral("{ENTER}")));
    ASSERT_TRUE(w.answerBox(QStringLiteral("Every item has already been voted on the assessments chosen, so this "
                                           "workshop would vote nothing.")));
    const std::optional<desk::WindowInfo> still = desk::windowInfo(complete->handle);
    EXPECT_TRUE(still && still->visible) << "the dialog closed without a workshop to run";
    EXPECT_EQ(bytesOf(logPathOf(p.processPath)), log);
}

}  // namespace
}  // namespace tallix::rirare
