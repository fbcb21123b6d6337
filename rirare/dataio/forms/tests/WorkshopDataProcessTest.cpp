// The workshop's data roads through the real programs: slidehost with its presentation, padhost
// and rirare, its menus and questions answered through the desk as a facilitator answers them.
#include "rirare/dataio/forms/tests/WorkshopDataFixture.h"

#include "platform/workbook/Workbook.h"
#include "rirare/dataio/forms/ClearData.h"
#include "rirare/dataio/forms/DataEdit.h"
#include "rirare/dataio/forms/MergedData.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/dataio/forms/ResultFilterDialogs.h"
#include "rirare/results/Workshop.h"
#include "rirare/setup/forms/processComplete.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/VoteData.h"
#include "testing/DeskTwin.h"
#include "testing/SendKeysText.h"
#include "platform/ppt/PptApplication.h"

#include "formats/GroupFile.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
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
using testing::saveWorkshop;
using testing::Twin;
using testing::WorkshopData;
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

}  // namespace
}  // namespace tallix::rirare
