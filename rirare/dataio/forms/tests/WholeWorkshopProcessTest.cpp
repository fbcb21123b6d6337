// A whole workshop through the real programs: the process made by the wizard from slidehost, run
// by V over keypads on two bases, its figures read back from the exports, the list and the report.
#include "rirare/dataio/forms/tests/WorkshopDataFixture.h"

#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"
#include "platform/ppt/PptApplication.h"
#include "platform/workbook/Workbook.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/setup/forms/tests/WizardMirror.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"

#include <array>

#include <QButtonGroup>
#include <QLabel>
#include <QProcess>
#include <QSet>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::Twin;
using testing::WorkshopData;
using testing::WorkshopProgram;

// The program's windows, "+" after a visible one's title: what a failed wait saw.
std::string windowsOf(qint64 pid)
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.pid == pid)
            titles << QStringLiteral("%1%2 %3x%4").arg(w.title, w.visible ? QStringLiteral("+") : QString()).arg(w.rect.width()).arg(w.rect.height());
    return titles.join(u'|').toStdString();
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
        // The controller ends the show at the wizard's end: done before a show is started for
        // the run, which it would end under a starting run.
        vote::testing::ControllerLink link;
        ASSERT_TRUE(link.tookEarlierCommands()) << said();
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
            180000,
            10))
            << said() << "\nprograms set aside (the wizard too): " << ended.size() << "; the last run "
            << (run ? windowsOf(*run) : std::string()) << "\nbase 1: " << bases[0].received().toStdString()
            << "\nshow on: " << showOn();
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
