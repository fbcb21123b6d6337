// The definition dialog against slidehost's real presentation and show: the layout over the show,
// a chart window moved, Close All, Save; and the Zazude program opened in its set-up mode.

#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "common/forms/common_save.h"
#include "formats/ZazudeFile.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/VoteSetup.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tallix::zazude::testing {
namespace {

const QString kSetupTitle = QStringLiteral("Select the votes you would like to reshow");

// Runs the dialog inside the test process while the show belongs to a separate presentation
// program. Effects on that program are therefore waited for with a time limit, whereas the
// dialog's own state can be read as soon as a click returns.
class SetupOverSlidehost : public ReshowSuiteTest
{
protected:
    void SetUp() override
    {
        startShow(reshow_slide::Q2);
        setPrompt(&m_script);
        // Save finishes by calling this hook. Counting the calls lets the test process live on and
        // shows that the dialog asked to end exactly once.
        m_zazude.exitProgram = [this](int) {
            ++m_exits;
        };
        ZazudeState &s = m_zazude.state();
        s.PresentationFolder = m_suite.folder();
        s.CommandFileName = QStringLiteral("NULL");
        s.ZazudeVoteEntries = {formats::ZazudeVoteEntry{}};
        s.ZazudeOnFinish = 0;
        // The state is filled before the form is asked for, so the form never meets a
        // half-prepared one.
        m_form = &voteSetupForm(m_zazude);
    }
    void TearDown() override
    {
        // The chart windows go first, while the form and the state they write to still exist.
        for (const auto &w : m_zazude.ChartSetupWindows)
            delete w.data();
        // The runner is set by a free function and outlasts the test. Left in place, it would
        // answer the save window of a later test with this test's name.
        forms::setSaveFormRunner(nullptr);
        // m_script is a member of the fixture, so the pointer must be withdrawn before the fixture
        // is destroyed.
        setPrompt(nullptr);
        delete m_form;
    }

    // The presenter edits slide 4 (the reshow slide); the show ends first.
    static bool editReshowSlide(ppt::Application &app)
    {
        // Exit only starts the end of the show, hence the polling. GotoSlide is reached only once
        // no show is left; a show that lingers for 10 seconds gives false and the edit window is
        // not touched.
        app.SlideShowWindows().Item(1).View().Exit();
        return waitUntil([&] { return app.SlideShowWindows().Count() == 0; }, 10000)
            && app.ActiveWindow().View().GotoSlide(reshow_slide::Reshow);
    }

    ScriptedPrompt m_script;
    Zazude m_zazude;
    VoteSetup *m_form = nullptr;
    int m_exits = 0;
};

TEST_F(SetupOverSlidehost, AMovedChartWindowIsSavedInTheDefinition)
{
    auto app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    ASSERT_TRUE(editReshowSlide(app));

    VoteSelection &family = m_form->family();
    const auto q1 = family.lst_Questions()->findItems(QStringLiteral("q1"), Qt::MatchExactly);
    ASSERT_EQ(q1.size(), 1);
    // Making an item current from code is not a click, so the click handler is called by hand
    // before Add reads the choice.
    family.lst_Questions()->setCurrentItem(q1.first());
    family.lst_Questions_Click();
    family.cmd_Add()->click();
    m_form->show();

    // Results display: the show starts on the edited slide and one chart window opens over it.
    m_form->Command1(2)->click();
    ASSERT_EQ(m_zazude.ChartSetupWindows.size(), 1);
    // The dialog steps aside while the chart windows are open; Close All has to bring it back
    // further down.
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(app.SlideShowWindows().Item(1).View().Slide().SlideIndex(), reshow_slide::Reshow);
    const auto show = showWindow();
    ASSERT_TRUE(show.has_value());

    // Moved as another program would move it.
    FormTChartSetup *w = m_zazude.ChartSetupWindows.value(0).data();
    ASSERT_NE(w, nullptr);
    // A Qt window can exist before the desktop lists it. Its native handle is looked up only after
    // the title has appeared there.
    ASSERT_TRUE(waitUntil([&] { return desk::findWindowExact(w->windowTitle()).has_value(); }, 10000));
    // The title alone could match a window of another process, so the process id must agree too.
    // Zero stands for not found.
    qint64 handle = 0;
    for (const auto &info : desk::windows())
        if (info.pid == QCoreApplication::applicationPid() && info.title == w->windowTitle())
            handle = info.handle;
    ASSERT_NE(handle, 0);
    // The size is taken with the frame, so that the new rectangle changes only the position.
    const QSize size = w->frameGeometry().size();
    const QPoint to(show->rect.left() + 120, show->rect.top() + 90);
    ASSERT_TRUE(desk::setWindowRect(handle, QRect(to, size)));
    // A reference, not a copy: the wait below sees what the window writes into the state as it
    // moves. It holds only while the slot list is not resized.
    const formats::ZazudeChartSlot &slot = m_zazude.state().ZazudeChartSlots[0];
    // Slots keep fractions of the show window, not pixels. In a show 1200 pixels wide, the offset
    // of 120 gives 0.1, wherever the show stands on the screen.
    const double left = double(to.x() - show->rect.left()) / show->rect.width();
    const double top = double(to.y() - show->rect.top()) / show->rect.height();
    // The move reaches the window as an event, so the slot follows late. The tolerance of 0.001 is
    // about one pixel on a show 1000 pixels wide.
    ASSERT_TRUE(waitUntil(
        [&] { return std::abs(slot.Left - left) < 1e-3 && std::abs(slot.Top - top) < 1e-3; }, 10000))
        << slot.Left << " " << slot.Top;

    // Close All: the show edit ends and the dialog is back.
    w->menuCloseAll_Click();
    ASSERT_TRUE(waitUntil([&] { return m_form->isVisible(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return !showWindow().has_value(); }, 10000));

    // Save as "moved": written, then the trigger goes on the edited slide.
    forms::setSaveFormRunner([](forms::common_save &form) {
        form.txt_filename()->setText(QStringLiteral("moved"));
        form.OKButton_Click();
    });
    m_form->Command1(0)->click();
    EXPECT_EQ(m_exits, 1);
    formats::ZazudeDefinition saved;
    // A wrong count stops the test here. The value(0) calls below return a default slot for an
    // empty list and would only give misleading failures.
    ASSERT_EQ(formats::ReadZazudeFile(m_suite.file(QStringLiteral("moved.rsh")), saved).count, 1);
    EXPECT_EQ(saved.ZazudeChartSlots.value(0).VoteFile, QStringLiteral("q1.tlx"));
    EXPECT_NEAR(saved.ZazudeChartSlots.value(0).Left, left, 1e-3);
    EXPECT_NEAR(saved.ZazudeChartSlots.value(0).Top, top, 1e-3);
    EXPECT_GT(saved.ZazudeChartSlots.value(0).Width, 0);
    // The trigger is found by its shape name, on the slide chosen in editReshowSlide.
    const ppt::Shape trigger
        = app.ActivePresentation().Slides().Item(reshow_slide::Reshow).Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(trigger.isValid());
    // Only the end of the command is compared: the folder in front of the program name is left
    // open. The definition appears by its bare name, without the presentation folder.
    EXPECT_TRUE(trigger.ActionSettings(1).Run().endsWith(QStringLiteral("Zazude.exe moved.rsh,Display")))
        << trigger.ActionSettings(1).Run().toStdString();
    EXPECT_TRUE(m_script.unexpected().isEmpty())
        << m_script.unexpected().join(QLatin1Char('|')).toStdString();
}

// Three votes laid out by hand over the show: the area window shows the reshow slide under it
// with the place of each chart painted over it, named by its vote, and says what to do.
TEST_F(SetupOverSlidehost, TheLayoutAreaOverTheShowShowsWhereItsChartsGo)
{
    auto app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    ASSERT_TRUE(editReshowSlide(app));
    VoteSelection &family = m_form->family();
    // q1 is added twice on purpose: the same vote may fill several places, and each entry needs
    // its own.
    for (const char *name : {"q1", "q2", "q1"}) {
        const auto found = family.lst_Questions()->findItems(QLatin1String(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        family.lst_Questions()->setCurrentItem(found.first());
        family.lst_Questions_Click();
        family.cmd_Add()->click();
    }
    m_form->links().showLayoutArea = [this] { m_form->showLayoutAreaWindow(); };
    m_form->show();
    m_form->Command1(2)->click();
    TemplateDisplay *area = nullptr;
    // The window can be visible before its picture of the slide is there, so both are waited for.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *t = qobject_cast<TemplateDisplay *>(w); t && t->isVisible())
                    area = t;
            return area != nullptr && !area->background().isNull();
        },
        20000));
    // The bare slide is kept beside the painted window, so that each pixel can be compared with
    // and without the overlay.
    const QImage slide = area->background();
    const QImage picture = area->grab().toImage();
    picture.save(tallix::testing::pictureFolder(QStringLiteral("zazude-layout")) + QStringLiteral("/area-over-the-show.png"));
    const QList<QRect> places = area->chartPlaces();
    ASSERT_EQ(places.size(), 3);
    for (int i = 0; i < places.size(); ++i) {
        // The place's dashed outline runs along its top, whatever the slide's colours.
        const QRect place = places.at(i).adjusted(6, 6, -6, -6);
        int outline = 0;
        for (int x = place.left(); x <= place.right(); ++x)
            for (int y = place.top() - 1; y <= place.top() + 1; ++y)
                if (picture.pixelColor(x, y) == QColor(0, 51, 153) && slide.pixelColor(x, y) != QColor(0, 51, 153)) {
                    ++outline;
                    break;
                }
        // The gaps between dashes leave columns empty, so a third is enough: with 188 columns, at
        // least 63 must show the outline.
        EXPECT_GT(outline, place.width() / 3) << i;
    }
    EXPECT_TRUE(area->instruction().contains(QStringLiteral("3 charts")));
    EXPECT_TRUE(area->rect().contains(area->instructionRect()));
    area->close();
}

// The program itself: "NULL" and a stored definition open the dialog; closing it ends Zazude
// and leaves no marker.
TEST_F(ReshowSuiteTest, TheProgramOpensTheDefinitionDialog)
{
    startShow(reshow_slide::Q1);
    struct Case
    {
        QString argument;
        QString title;
    };
    const Case cases[] = {
        {QStringLiteral("NULL"), kSetupTitle},
        {QStringLiteral("reshow1.rsh"),
            QDir::toNativeSeparators(m_suite.file(QStringLiteral("reshow1.rsh")))},
    };
    for (const Case &c : cases) {
        // One run per case, and it must have ended before the next begins, since both use the same
        // marker file.
        ZazudeRun run;
        ASSERT_TRUE(run.start(c.argument, m_suite.folder()));
        std::optional<desk::WindowInfo> dialog;
        // The process id is checked with the title, so a window of the same name from another
        // program is not taken for the dialog.
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const auto &info : desk::windows())
                    if (info.pid == run.pid() && info.title == c.title)
                        dialog = info;
                return dialog.has_value();
            },
            20000))
            << c.argument.toStdString();
        // The marker is checked while the dialog is up and again after the exit; its absence at
        // the end alone would not show that it was ever written.
        EXPECT_TRUE(fileExists(joinPath(installFolder(), QStringLiteral("zaZudeActive.txt"))));
        // Closing the dialog ends Zazude.
        desk::closeWindowsByTitle(c.title);  // no answer: the program ends on it
        // Comparing with a filled optional fails both for another exit code and for a result
        // without one.
        EXPECT_EQ(run.waitForExit(20000), std::optional<int>(0)) << c.argument.toStdString();
        EXPECT_FALSE(fileExists(joinPath(installFolder(), QStringLiteral("zaZudeActive.txt"))));
    }
}

// The program on a stored definition: Save (Alt+S) asks for a name and writes it, then the
// trigger goes on the slide and Zazude ends.
TEST_F(ReshowSuiteTest, TheProgramSavesADefinitionUnderANewName)
{
    startShow(reshow_slide::Q1);
    ZazudeRun run;
    ASSERT_TRUE(run.start(QStringLiteral("reshow1.rsh"), m_suite.folder()));
    const QString title = QDir::toNativeSeparators(m_suite.file(QStringLiteral("reshow1.rsh")));
    std::optional<desk::WindowInfo> dialog;
    ASSERT_TRUE(waitUntil(
        [&] {
            dialog = desk::findWindowExact(title);
            return dialog.has_value();
        },
        20000));
    std::optional<desk::WindowInfo> saveAs;
    // Keys can be lost while the window is still coming to the front. Each round activates it
    // again, waits 100 ms, sends Alt+S and allows a second for the save window, until 15 seconds
    // have passed.
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::activateWindow(title);
            pumpFor(100);
            desk::sendKeys(dialog->handle, QStringLiteral("%s"));
            return waitUntil(
                [&] {
                    saveAs = desk::findWindowExact(QStringLiteral("Save As..."));
                    return saveAs.has_value();
                },
                1000);
        },
        15000));
    // End, then Shift+Home, selects the proposed name so that the typed one replaces it. Without
    // that, "copy" would be added to the old name.
    ASSERT_TRUE(desk::sendKeys(saveAs->handle, QStringLiteral("{END}+{HOME}copy{ENTER}")));
    // The exit comes after the file and the trigger are written, so waiting for it makes both
    // ready to be read below.
    EXPECT_EQ(run.waitForExit(20000), std::optional<int>(0));
    formats::ZazudeDefinition original;
    formats::ZazudeDefinition copy;
    // Both counts are asserted, so that the loop compares real slots and not two equal defaults.
    ASSERT_EQ(formats::ReadZazudeFile(m_suite.file(QStringLiteral("reshow1.rsh")), original).count, 2);
    ASSERT_EQ(formats::ReadZazudeFile(m_suite.file(QStringLiteral("copy.rsh")), copy).count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.ZazudeChartSlots.value(i).VoteFile, original.ZazudeChartSlots.value(i).VoteFile);
        EXPECT_FLOAT_EQ(copy.ZazudeChartSlots.value(i).Left, original.ZazudeChartSlots.value(i).Left);
        EXPECT_EQ(copy.ZazudeGroupFilters.value(i), original.ZazudeGroupFilters.value(i));
    }
    auto app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    // The slide is read from the edit window's selection instead of being assumed, because the
    // trigger goes on whichever slide is selected there.
    const int edited = app.ActiveWindow().Selection().SlideRange().SlideIndex();
    const ppt::Shape trigger
        = app.ActivePresentation().Slides().Item(edited).Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(trigger.isValid());
    EXPECT_TRUE(trigger.ActionSettings(1).Run().endsWith(QStringLiteral("Zazude.exe copy.rsh,Display")));
}

}  // namespace
}  // namespace tallix::zazude::testing
