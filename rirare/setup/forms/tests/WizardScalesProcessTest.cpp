// The wizard of the real rirare program beside slidehost and the controller, as "New Matrix..."
// starts it: the points typed reach the process file exactly (and the Preferences of that
// process take them as its scale), leaving the last point readies the finish, the display tab
// takes the slide with no missing-file box, and a process template's scale survives a visit of
// every page.

#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/prefs/forms/tests/PreferencesMirror.h"
#include "rirare/setup/forms/tests/WizardMirror.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/Pictures.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::RirareSuite;
using testing::WizardMirror;

class WizardScalesProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(installed(QStringLiteral("tmpbg.bmp")));
        ASSERT_TRUE(r.startEditing());
    }
    void TearDown() override
    {
        QFile::remove(installed(QStringLiteral("tmpbg.bmp")));
        QDir(installed(QStringLiteral("rirare.d/templates/processes"))).removeRecursively();
    }

    // The wizard as the tallix menu's "New Matrix..." starts it, its message boxes logged.
    qint64 startWizard()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        return testing::startWizardProgram(r.rirare, r.suite.talk.path(), env);
    }

    // The finish button as the program draws it: mostly green (ready) or mostly red.
    static QColor finishColour(qint64 window, const Wizard &twin)
    {
        const QImage shot = desk::grabWindow(window);
        const QRect button(twin.cmd_finished->mapTo(&twin, QPoint(0, 0)), twin.cmd_finished->size());
        int green = 0, red = 0;
        for (int y = button.top() + 3; y < button.bottom() - 3; y += 2) {
            for (int x = button.left() + 3; x < button.right() - 3; x += 2) {
                const QColor c = shot.pixelColor(x, y);
                green += c.green() > 180 && c.red() < 120 ? 1 : 0;
                red += c.red() > 180 && c.green() < 120 ? 1 : 0;
            }
        }
        return green > red ? QColor(Qt::green) : red > green ? QColor(Qt::red) : QColor();
    }

    // The finish clicked; the program ends and its whole output is kept.
    bool finish(WizardMirror &m, qint64 window)
    {
        Wizard &w = m.form();
        desk::clickWindow(window, w.cmd_finished->mapTo(&w, w.cmd_finished->rect().center()));
        const bool ended = waitUntil(
            [&] {
                said += r.rirare.readAll();
                return r.rirare.state() == QProcess::NotRunning;
            },
            60000, 50);
        said += r.rirare.readAll();
        return ended;
    }

    RirareProcess saved(const QString &name)
    {
        RirareProcess back;
        initNewProcess(back, NewProcessContext());
        EXPECT_EQ(loadProcessFile(back, r.file(name), LoadHooks()), LoadResult::Loaded);
        return back;
    }

    RirareSuite r;
    QByteArray said;
};

TEST_F(WizardScalesProcess, TypedPointsReachTheFileAndLeavingTheLastReadiesTheFinish)
{
    const qint64 h = startWizard();
    ASSERT_NE(h, 0);
    WizardMirror m(h);
    Wizard &w = m.form();
    ASSERT_TRUE(m.typeInto(w.txt_listitems, QStringLiteral("Pump failure{ENTER}Fire in store")));
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_EQ(w.SSTab1->currentIndex(), 2);

    const struct
    {
        const char *name;
        QStringList points;
    } assessments[] = {
        {"Likelihood", {"Rare", "Unlikely", "Possible", "Likely", "Almost certain"}},
        {"Impact", {"Minor", "Moderate", "Major", "Severe", "Extreme"}},
        {"Control", {"None", "Some", "Full"}},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        if (k > 0) {
            ASSERT_TRUE(m.click(w.cmd_next));
        }
        ASSERT_TRUE(m.typeAssessment(k, QLatin1String(assessments[k].name), assessments[k].points));
    }
    // Out of the last point box, as a facilitator moves on.
    ASSERT_TRUE(m.press(QStringLiteral("{TAB}")));
    EXPECT_TRUE(waitUntil([&] { return finishColour(h, w) == QColor(Qt::green); }, 30000, 50))
        << "leaving the last point did not ready the finish";

    // On to the display tab: the slide is taken for its preview, and nothing is missing.
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_EQ(w.SSTab1->currentIndex(), 3);
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_EQ(w.SSTab_Options->currentIndex(), 2);
    EXPECT_TRUE(waitUntil([] { return QFile::exists(installed(QStringLiteral("tmpbg.bmp"))); }, 60000, 50))
        << "the slide was not taken";
    EXPECT_TRUE(waitUntil([] { return !testing::showRunning(); }, 60000, 50)) << "the show taken for it stays";
    desk::grabWindow(h).save(
        tallix::testing::pictureFolder(QStringLiteral("rirare-wizard")) + QStringLiteral("/display-slide.png"));

    ASSERT_TRUE(finish(m, h)) << said.toStdString();
    // The slide's picture was the wizard's scratch: it leaves the install folder with it.
    EXPECT_TRUE(waitUntil([] { return !QFile::exists(installed(QStringLiteral("tmpbg.bmp"))); }, 30000, 50))
        << "the wizard's slide picture stays in the install folder";
    EXPECT_FALSE(said.contains("File Missing")) << said.toStdString();
    EXPECT_FALSE(said.contains("Image file not found")) << said.toStdString();
    const RirareProcess back = saved(QStringLiteral("IM-1.mtx"));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back.scaleTexts[size_t(k)], assessments[k].points) << "exactly the points typed";
        EXPECT_EQ(back.assessmentNames[size_t(k)], QLatin1String(assessments[k].name));
    }

    // That process set up from its file: the external data of Likelihood stop at its five points.
    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
    setup.setProcessEnvironment(env);
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.setWorkingDirectory(r.suite.talk.path());
    setup.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("IM-1.mtx,Setup")});
    ASSERT_TRUE(setup.waitForStarted(10000));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = desk::findWindowExact(QStringLiteral("tallix matrix: IM-1"))) && list->visible; },
        60000, 50));
    std::optional<desk::WindowInfo> prefs;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!desk::activateWindow(list->title) || !desk::sendKeys(list->handle, QStringLiteral("%ep")))
                return false;
            return waitUntil(
                [&] { return (prefs = desk::findWindowExact(QStringLiteral("Preferences"))) && prefs->visible; }, 5000, 50);
        },
        60000, 10));
    ASSERT_TRUE(desk::activateWindow(prefs->title));
    testing::PreferencesMirror p(prefs->handle, r.file(QStringLiteral("IM-1.mtx")));
    ASSERT_TRUE(p.loaded());
    ASSERT_TRUE(p.mainTab(9));
    // The first item and the first assessment (a list takes its first row with the focus),
    // then 7 in the value box.
    ASSERT_TRUE(p.focus(p.form().tabs().List5) && p.focus(p.form().tabs().List6));
    ASSERT_EQ(p.form().tabs().List5->currentRow(), 0);
    ASSERT_EQ(p.form().tabs().List6->currentRow(), 0);
    ASSERT_TRUE(p.focus(p.form().tabs().Text5) && p.press(QStringLiteral("7")));
    QByteArray setupSaid;
    EXPECT_TRUE(waitUntil(
        [&] {
            setupSaid += setup.readAll();
            return setupSaid.contains("Maximum value for this data is 5");
        },
        30000, 50))
        << setupSaid.toStdString();
    setup.kill();
    setup.waitForFinished(10000);
}

TEST_F(WizardScalesProcess, AThreePointTemplateKeepsItsScaleThroughEveryPage)
{
    RirareProcess t;
    initNewProcess(t, NewProcessContext());
    t.assessmentNames[0] = QStringLiteral("Likelihood");
    t.scaleTexts[0] = {QStringLiteral("Rare"), QStringLiteral("Possible"), QStringLiteral("Likely")};
    const QString dir = installed(QStringLiteral("rirare.d/templates/processes"));
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(saveProcessFile(t, dir + QStringLiteral("/Base3.mtt"), ReferenceSize()).ok);

    const qint64 h = startWizard();
    ASSERT_NE(h, 0);
    WizardMirror m(h);
    Wizard &w = m.form();
    ASSERT_EQ(w.SSTab1->currentIndex(), 0) << "a template is offered";
    ASSERT_TRUE(m.focus(w.lst_templates));
    ASSERT_TRUE(m.press(QStringLiteral("{DOWN}{ENTER}")));
    ASSERT_EQ(w.SSTab1->currentIndex(), 1) << "the template was not taken";
    // Every page and option tab: the assessments, on to the options, to the display.
    for (int n = 0; n < 5; ++n)
        ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_EQ(w.SSTab1->currentIndex(), 3);
    ASSERT_EQ(w.SSTab_Options->currentIndex(), 2);

    ASSERT_TRUE(finish(m, h)) << said.toStdString();
    EXPECT_EQ(saved(QStringLiteral("IM-1.mtx")).scaleTexts[0], t.scaleTexts[0]);
}

}  // namespace
}  // namespace tallix::rirare
