/*
 * Takes the wizard through a whole run as a separate process, with real clicks and keys, up to the
 * finished reshow coming up over a slide show. The fixture starts slidehost on a copy of the
 * sample, attaches to it and then starts the controller; the test starts the wizard on the same
 * folder. Widgets of another process can't be asked for their positions, so a second wizard in the
 * test process supplies them and has to be kept on the same step. The outcome is read from the
 * presentation, from the written definition and from the windows on the desk.
 */
#include "common/Files.h"
#include "formats/ZazudeFile.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/DeskWindow.h"
#include "testing/Pictures.h"
#include "testing/Repeat.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/Wizard.h"
#include "zazude/forms/tests/ReshowSuite.h"
#include "zazude/forms/tests/WizardTestSupport.h"

#include <QListWidget>
#include <QProcess>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace tallix::zazude::testing {
namespace {

const QString kWizardTitle = QStringLiteral("tallixWizard");

// Where the wizard's controls stand: a copy built here on the same folder, laid out as the
// program lays out its own.
class WizardMap
{
public:
    explicit WizardMap(const QString &folder)
        : m_z(folder)
        , m_form(m_z.zazude, ppt::Application())
    {
        m_form.Form_Load();
        m_form.show();
        QCoreApplication::processEvents();
    }

    void onStep(int step)
    {
        // The tab's signals are held back so that slots connected to them don't run in the copy;
        // only the new page's layout is wanted.
        m_form.SSTab1()->blockSignals(true);
        m_form.SSTab1()->setCurrentIndex(step);
        m_form.SSTab1()->blockSignals(false);
        QCoreApplication::processEvents();
    }
    // Gives the widget's centre in the coordinates of the copy's form. The test passes it on with
    // the handle of the real wizard, so it only hits if both windows are laid out alike.
    QPoint button(QWidget *b) const { return b->mapTo(&m_form, b->rect().center()); }
    QPoint row(QListWidget *list, int row)
    {
        // The copy's list may hold fewer rows than the real one, so filler rows are added until
        // the wanted index exists: row 1 of an empty list adds two.
        while (list->count() <= row)
            list->addItem(QStringLiteral("x"));
        // List views put off their layout, so it is forced here; otherwise the rectangle of a row
        // just added could still be out of date.
        list->doItemsLayout();
        return list->viewport()->mapTo(&m_form, list->visualItemRect(list->item(row)).center());
    }
    // Gives the first exact match, or -1 when there is none. Callers check for -1 before they pass
    // the result to row(), which would otherwise look up an item that doesn't exist.
    int rowOf(QListWidget *list, const QString &text) const
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.first());
    }
    Wizard &form() { return m_form; }

private:
    // Declared before the form because the form's constructor uses it: members are built in this
    // order and destroyed in reverse.
    TestZazude m_z;
    Wizard m_form;
};

// slidehost editing the reshow sample on the first voting slide, the controller beside it.
class WizardProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(copySampleInto(QStringLiteral("reshow"), folder()));
        // The newest run is shown without asking.
        ASSERT_TRUE(writeWholeFile(installFolder() + QStringLiteral("history.txt"), QStringLiteral("#FALSE#\r\n")).ok);
        ASSERT_TRUE(pointHistoricSourcesAt(folder()));
        // Set before the processes are started, since a child gets its environment at its start.
        qputenv("TALLIX_TRACE", "1");
        ASSERT_TRUE(desk::join());
        // Error output joins standard output, so the single readAll() in the last failure message
        // shows both.
        m_slidehost.setProcessChannelMode(QProcess::MergedChannels);
        // Its questions are windows the test answers as the presenter does.
        m_slidehost.setProcessEnvironment(tallix::testing::questionsInWindows());
        m_slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
            {folder() + QStringLiteral("/reshow.ppt")});
        ASSERT_TRUE(m_slidehost.waitForStarted(10000));
        // A started process need not be ready to be attached to, so the attempt is repeated. The
        // attempt that succeeds is the one left in m_app.
        ASSERT_TRUE(
            waitUntil([&] { return (m_app = ppt::Application::attach(500)).isAttached(); }, 20000, 50));
        ASSERT_TRUE(m_suite.startController());
        // The wizard puts its slide after the one being edited, so this choice is what makes Q1 +
        // 1 the built slide later on.
        ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(reshow_slide::Q1));
    }

    // GoogleTest runs this after a fatal failure in SetUp too, so slidehost may never have
    // started; the state is checked before it is killed.
    void TearDown() override
    {
        qunsetenv("TALLIX_TRACE");
        m_app.release();
        if (m_slidehost.state() != QProcess::NotRunning) {
            m_slidehost.kill();
            m_slidehost.waitForFinished(5000);
        }
    }

    QString folder() const { return m_suite.talk.path(); }

    // Polls until the window is both found and visible. One that is found but still hidden when
    // the time is up counts as missing, so the caller gets nullopt.
    std::optional<desk::WindowInfo> waitForWindow(const QString &title)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                found = desk::findWindowExact(title);
                return found && found->visible;
            },
            30000,
            50);
        return found && found->visible ? found : std::nullopt;
    }

    ppt::Slide slide(int i) { return m_app.ActivePresentation().Slides().Item(i); }

    // Declared first and so destroyed last: it holds the folder that the slidehost process works
    // in.
    ReshowProcesses m_suite;
    QProcess m_slidehost;
    ppt::Application m_app;
};

TEST_F(WizardProcessTest, OneVoteTwiceByTwoGroupsBuildsTheReshowSlideAndItsDefinition)
{
    const int slidesBefore = m_app.ActivePresentation().Slides().Count();
    ZazudeRun run;
    ASSERT_TRUE(run.start(QStringLiteral("WIZARD"), folder()));
    const auto wizard = waitForWindow(kWizardTitle);
    ASSERT_TRUE(wizard) << "the wizard did not come up";
    // map and f belong to the copy in this process and h to the real wizard: positions come from
    // the former, clicks go to the latter.
    WizardMap map(folder());
    VoteSelection &f = *map.form().family();
    const qint64 h = wizard->handle;

    // Step 1: q1 twice.
    const int q1 = map.rowOf(f.lst_Questions(), QStringLiteral("q1"));
    ASSERT_GE(q1, 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(desk::clickWindow(h, map.row(f.lst_Questions(), q1)));
        ASSERT_TRUE(desk::clickWindow(h, map.button(f.cmd_Add())));
    }
    ASSERT_TRUE(desk::clickWindow(h, map.button(map.form().cmd_Next())));
    // Step 2: car for the first, train for the second.
    map.onStep(1);
    // The clicks went to the other process, so the copy's own list never received the two votes.
    // They are added by hand to give it the same rows.
    map.form().zazudeVotList_2()->addItems({QStringLiteral("q1"), QStringLiteral("q1")});
    const int car = map.rowOf(f.lst_Groups(), QStringLiteral("car"));
    const int train = map.rowOf(f.lst_Groups(), QStringLiteral("train"));
    ASSERT_GE(car, 0);
    ASSERT_GE(train, 0);
    // The vote is selected before its group, because a group goes to the vote that is current: row
    // 0 gets car, row 1 gets train, as the filters read back below confirm.
    ASSERT_TRUE(desk::clickWindow(h, map.row(map.form().zazudeVotList_2(), 0)));
    ASSERT_TRUE(desk::clickWindow(h, map.row(f.lst_Groups(), car)));
    ASSERT_TRUE(desk::clickWindow(h, map.row(map.form().zazudeVotList_2(), 1)));
    ASSERT_TRUE(desk::clickWindow(h, map.row(f.lst_Groups(), train)));
    // On to step 4, automatic layout.
    ASSERT_TRUE(desk::clickWindow(h, map.button(map.form().cmd_Next())));
    // The second click passes step 3, where nothing is chosen. That is why the copy goes straight
    // from tab 1 to tab 3.
    ASSERT_TRUE(desk::clickWindow(h, map.button(map.form().cmd_Next())));
    map.onStep(3);
    ASSERT_TRUE(desk::clickWindow(h, map.button(map.form().cmd_layout(1))));
    // The other process builds the slide in its own time, so the test polls for the count instead
    // of reading it once.
    ASSERT_TRUE(waitUntil(
        [&] { return m_app.ActivePresentation().Slides().Count() == slidesBefore + 1; }, 20000, 50));
    desk::grabWindow(h).save(::tallix::testing::pictureFolder(QStringLiteral("zazude-wizard"))
        + QStringLiteral("/process-wizard-ready.png"));

    // Go: the save window proposes IW-1.rsh; Enter takes it.
    // Alt+S: "&Save && Go".
    ASSERT_TRUE(desk::sendKeys(h, QStringLiteral("%s")));
    const auto save = waitForWindow(QStringLiteral("Save As..."));
    ASSERT_TRUE(save) << "no save window";
    desk::sendKeys(save->handle, QStringLiteral("IW-1.rsh{ENTER}"));
    // The result is not checked here. If the wizard is still running afterwards, its windows are
    // named while they are still up; ADD_FAILURE marks the test as failed but lets it go on.
    waitUntil([&] { return !run.running(); }, 10000, 50);
    if (run.running())
        for (const desk::WindowInfo &w : desk::windows())
            if (w.program == QLatin1String("Zazude"))
                ADD_FAILURE() << "still: " << w.title.toStdString() << (w.visible ? " (shown)" : "");
    const bool ended = run.waitForExit(30000).has_value();
    if (!ended) {
        for (const desk::WindowInfo &w : desk::windows())
            ADD_FAILURE() << "window: " << w.program.toStdString() << " " << w.title.toStdString()
                          << (w.visible ? " (shown)" : "");
        ADD_FAILURE() << "state " << int(run.process().state()) << " status "
                      << int(run.process().exitStatus()) << " code " << run.process().exitCode() << " error "
                      << run.process().errorString().toStdString();
        // Whether the file and the trigger exist shows how far the wizard got before it hung.
        ADD_FAILURE() << "written: " << QFile::exists(folder() + QStringLiteral("/IW-1.rsh"))
                      << " trigger: " << slide(3).Shapes().Item(QStringLiteral("vote")).isValid();
    }
    ASSERT_TRUE(ended) << "Zazude did not end";

    // The controller took EndWizard: it ended the show of the wizard's slide and had the
    // presentation program ask about another slide, which takes no requests until the answer.
    // No: a Yes starts the question wizard, which builds its own slide. A show started before
    // the question would be ended under the V that is to run the reshow.
    ASSERT_TRUE(tallix::testing::answerSlidehostQuestion(
        QStringLiteral("Would you like to add another voting slide?"), QStringLiteral("%n")));
    // The controller has carried out the wizard's end before the show is started.
    ASSERT_TRUE(vote::testing::ControllerLink().tookEarlierCommands());

    // The definition, record by record.
    const QString path = folder() + QStringLiteral("/IW-1.rsh");
    ASSERT_TRUE(QFile::exists(path));
    formats::ZazudeDefinition def;
    EXPECT_EQ(formats::ReadZazudeFile(path, def).count, 2);
    const TextRead text = readWholeFile(path);
    ASSERT_TRUE(text.ok);
    const QStringList lines = text.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The parsed definition is turned back into text and compared with the file, so a field lost
    // in reading shows up as a differing line. The first field of the first line is passed in
    // without its quotes: "abc",1 gives abc.
    const QStringList expected = formats::ZazudeFileText(def,
        {QStringLiteral("q1"), QStringLiteral("q1")},
        lines.value(0).section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"')))
                                     .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expected.size());
    // Starts at 1, so the first record is not compared; the message counts records from one.
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "record " << i + 1;
    ASSERT_GE(def.ZazudeChartSlots.size(), 2);
    EXPECT_EQ(def.ZazudeChartSlots[0].VoteFile, QStringLiteral("q1.tlx"));
    EXPECT_EQ(def.ZazudeGroupFilters.value(0), QStringLiteral(":car.grp:"));
    EXPECT_EQ(def.ZazudeGroupFilters.value(1), QStringLiteral(":train.grp:"));
    // Positions are fractions of the width: the first chart runs from 0.10 to 0.10 + 0.38 = 0.48
    // and the second starts at 0.52, which leaves a gap of 0.04.
    EXPECT_NEAR(def.ZazudeChartSlots[0].Left, 0.1f, 0.001f);
    EXPECT_NEAR(def.ZazudeChartSlots[1].Left, 0.52f, 0.001f);
    EXPECT_NEAR(def.ZazudeChartSlots[0].Width, 0.38f, 0.001f);

    // The slide after the voting slide: question, answers, the two labels and the trigger.
    const ppt::Slide built = slide(reshow_slide::Q1 + 1);
    EXPECT_EQ(built.Shapes().Title().TextFrame().TextRange().Text(),
        QStringLiteral("Which colour do you like best?"));
    EXPECT_TRUE(built.Shapes().Item(QStringLiteral("AnsaText")).isValid());
    // Labels are recognised by shape name and kept in shape order, so the comparison also checks
    // that car comes before train.
    QStringList labels;
    for (const ppt::Shape &s : built.Shapes().all())
        if (s.Name().contains(QLatin1String("Text Box")))
            labels << s.TextFrame().TextRange().Text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("car"), QStringLiteral("train")}));
    const ppt::Shape trigger = built.Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(trigger.isValid());
    // Only the tail is compared. The space before the name shows that the definition is given
    // without its folder.
    EXPECT_TRUE(trigger.ActionSettings(1).Run().endsWith(QStringLiteral(" IW-1.rsh,Display")));
    EXPECT_TRUE(QFile::exists(installFolder() + QStringLiteral("wizardfinished.txt")));
    // V on the new slide in the show runs the reshow: a chart per entry.
    ASSERT_TRUE(m_app.ActivePresentation().SlideShowSettings().Run().isValid());
    ASSERT_TRUE(waitUntil([&] { return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); },
        20000, 50));
    ASSERT_TRUE(m_app.ActivePresentation().SlideShowWindow().View().GotoSlide(reshow_slide::Q1 + 1));
    const auto show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    ASSERT_TRUE(desk::sendKeys(show->handle, QStringLiteral("v")));
    QList<desk::WindowInfo> charts;
    QSet<QString> fronts;
    QElapsedTimer sinceV;
    sinceV.start();
    EXPECT_TRUE(waitUntil(
        [&] {
            // Emptied on each poll, so that after the wait the list holds only what the last look
            // at the desk found.
            charts.clear();
            bool zazude = false;
            for (const desk::WindowInfo &w : desk::windows()) {
                // Any window of the program counts here, even a hidden one, so a reshow that is
                // still starting isn't sent a second V.
                zazude = zazude || w.program == QLatin1String("Zazude");
                if (w.program == QLatin1String("Zazude") && w.visible && w.title == QLatin1String("tallix Zazude"))
                    charts << w;
            }
            // A key the desk lost on a loaded machine is pressed again while no reshow runs.
            if (!zazude && sinceV.elapsed() >= 10000) {
                // Restarting the timer keeps repeated presses at least ten seconds apart.
                sinceV.restart();
                // Notes the title of the first visible, unowned window for the failure message,
                // which helps to tell where a lost key may have gone.
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.visible && !w.owned && !w.title.isEmpty()) {
                        fronts.insert(w.title);
                        break;
                    }
                desk::sendKeys(show->handle, QStringLiteral("v"));
            }
            return charts.size() == 2;
        },
        90000,
        50))
        << charts.size() << " chart windows; " << [] {
               // GoogleTest evaluates the streamed message only on failure, so the process output
               // and the trace are read only then.
               std::string seen;
               for (const desk::WindowInfo &w : desk::windows())
                   seen += "[" + w.program.toStdString() + " " + w.title.toStdString()
                       + (w.visible ? " shown] " : "] ");
               return seen;
           }() << "\nin front at the presses: " << QStringList(fronts.values()).join(u'|').toStdString()
        << "\nslidehost: " << m_slidehost.readAll().toStdString() << "\npadhost: "
        << (m_suite.padhost.readAllStandardOutput() + m_suite.padhost.readAllStandardError()).toStdString()
        << "\ntrace: " << readWholeFile(qEnvironmentVariable("TALLIX_RUNTIME_DIR") + QStringLiteral("/trace.log")).text.toStdString();
    if (!charts.isEmpty())
        desk::grabWindow(show->handle)
            .save(::tallix::testing::pictureFolder(QStringLiteral("zazude-wizard"))
                + QStringLiteral("/process-reshow-on-show.png"));
    // Also reached after a failed wait, since EXPECT doesn't leave the test: whatever charts the
    // last poll found are sent Escape.
    for (const desk::WindowInfo &w : charts)
        desk::sendKeys(w.handle, QStringLiteral("{ESC}"));
}

}  // namespace
}  // namespace tallix::zazude::testing
