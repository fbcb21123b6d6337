// The process wizard of the real rirare program, started with its WIZARD command line beside
// slidehost and the controller, driven through the desk to its finish.

#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/setup/forms/tests/WizardMirror.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/SlideMasterStyle.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/DeskTwin.h"
#include "testing/Pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace tallix::rirare {
namespace {

using testing::WizardMirror;

TEST(RirareWizardProcess, TheWizardFinishesWithTheProcessFileTheTitleSlideAndEndWizard)
{
    testing::RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ppt::Application app = ppt::Application::attach();
    const int slidesBefore = app.ActivePresentation().Slides().Count();
    const int current = app.ActiveWindow().View().Slide().SlideIndex();
    ASSERT_GE(current, 1);

    const qint64 h = testing::startWizardProgram(r.rirare, r.suite.talk.path());
    ASSERT_NE(h, 0);

    WizardMirror m(h);
    Wizard &w = m.form();
    ASSERT_EQ(w.SSTab1->currentIndex(), 1) << "no process templates: the list comes first";
    ASSERT_TRUE(m.typeInto(w.txt_listtitle, QStringLiteral("Plant risks")));
    ASSERT_TRUE(m.typeInto(w.txt_listitems, QStringLiteral("Pump failure{ENTER}Fire in store{ENTER}Late delivery")));
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_EQ(w.SSTab1->currentIndex(), 2);

    const struct
    {
        const char *name;
        QStringList points;
    } assessments[] = {
        {"Likelihood", {QStringLiteral("Rare"), QStringLiteral("Likely")}},
        {"Impact", {QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")}},
    };
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(m.typeAssessment(k, QLatin1String(assessments[k].name), assessments[k].points));
        ASSERT_TRUE(m.click(w.cmd_next));
    }
    // The third assessment, not used: Next goes on to the options.
    ASSERT_EQ(w.SSTab_Assessments->currentIndex(), 2);
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_EQ(w.SSTab1->currentIndex(), 3) << "both assessments are complete";
    ASSERT_TRUE(w.cmd_finished->isEnabled());
    desk::grabWindow(h).save(tallix::testing::pictureFolder(QStringLiteral("rirare-wizard")) + QStringLiteral("/process-ready.png"));

    // The finish: the name offered, IM-1.mtx (the first free one), is taken.
    ASSERT_EQ(w.cmd_finished->text(), QStringLiteral("&Save && Go"));
    // The program may end before it answers the click.
    desk::clickWindow(h, w.cmd_finished->mapTo(&w, w.cmd_finished->rect().center()));
    QByteArray said;
    const bool ended = waitUntil(
        [&] {
            said += r.rirare.readAll();
            return r.rirare.state() == QProcess::NotRunning;
        },
        60000, 50);
    said += r.rirare.readAll();
    ASSERT_TRUE(ended) << said.toStdString();
    EXPECT_EQ(r.rirare.exitCode(), 0);

    RirareProcess back;
    initNewProcess(back, NewProcessContext());
    ASSERT_EQ(loadProcessFile(back, r.file(QStringLiteral("IM-1.mtx")), LoadHooks()), LoadResult::Loaded);
    ASSERT_EQ(back.items.size(), 3);
    EXPECT_EQ(back.items[0].text, QStringLiteral("Pump failure"));
    EXPECT_EQ(back.items[2].text, QStringLiteral("Late delivery"));
    EXPECT_EQ(back.listTitle, QStringLiteral("Plant risks"));
    EXPECT_EQ(back.assessmentNames[0], QStringLiteral("Likelihood"));
    EXPECT_EQ(back.assessmentNames[1], QStringLiteral("Impact"));
    EXPECT_EQ(back.scaleTexts[1], QStringList({QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")}));
    ASSERT_FALSE(back.categories.isEmpty());
    EXPECT_EQ(back.categories[0].name, QStringLiteral("unallocated"));
    EXPECT_EQ(back.categories[0].members, QList<qint16>({0, 1, 2}));

    // The title slide follows the slide that was current, with the vote's trigger.
    app = ppt::Application::attach();
    ASSERT_EQ(app.ActivePresentation().Slides().Count(), slidesBefore + 1);
    const ppt::Slide added = app.ActivePresentation().Slides().Item(current + 1);
    EXPECT_EQ(added.Shapes().Title().TextFrame().TextRange().Text(), kDefaultSlideText);
    const ppt::Shape trigger = added.Shapes().Item(QStringLiteral("rirare"));
    ASSERT_TRUE(trigger.isValid());
    EXPECT_TRUE(trigger.ActionSettings(1).Run().contains(QStringLiteral("IM-1.mtx")));

    // The controller took EndWizard: the matrix wizard's end asks nothing about another voting
    // slide. A vote wizard's end after it (the same command) asks, once: the controller handles
    // its commands in turn, so the matrix wizard's would have asked first.
    vote::testing::ControllerLink controller;
    ASSERT_TRUE(controller.open());
    ASSERT_EQ(controller.link.linkExecute(QStringLiteral("EndWizard")), dde::DdeError::None);
    const QByteArray question("Would you like to add another voting slide?");
    QByteArray host;
    EXPECT_TRUE(waitUntil(
        [&] {
            host += r.suite.slidehost.readAllStandardOutput() + r.suite.slidehost.readAllStandardError();
            return host.contains(question);
        },
        30000, 50))
        << host.toStdString();
    EXPECT_EQ(host.count(question), 1) << host.toStdString();

    // V on the title slide in the show starts the new process.
    app.Run(QStringLiteral("StartShowEdit"), {current + 1});
    std::optional<desk::WindowInfo> show;
    ASSERT_TRUE(waitUntil(
        [&] { return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value(); }, 20000, 50));
    std::optional<desk::WindowInfo> list;
    const auto listShown = [&] { return (list = desk::findWindowLike(QStringLiteral("tallix matrix:*"))).has_value(); };
    ASSERT_TRUE(waitUntil(
        [&] {
            if (listShown())
                return true;
            // A key the desk lost on a loaded machine is pressed again.
            desk::sendKeys(show->handle, QStringLiteral("v"));
            return waitUntil(listShown, 15000, 50);
        },
        60000, 10));
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: IM-1"));
    const qint64 pid = list->pid;
    desk::closeWindowsByTitle(list->title);
    EXPECT_TRUE(waitUntil(
        [&] {
            const QList<desk::WindowInfo> all = desk::windows();
            return std::none_of(all.begin(), all.end(), [&](const desk::WindowInfo &w) { return w.pid == pid; });
        },
        30000, 50));
}

}  // namespace
}  // namespace tallix::rirare
