// A slide's click action or trigger starts only the suite's own programs: the demo or a test
// helper lying in the install folder is refused, whatever the presentation's text says.

#include "common/Files.h"
#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "slidehost/DeskAdapter.h"
#include "slidehost/Host.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideShowWindow.h"
#include "testing/TestEnv.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tallix::ppt::testing::waitFor;

// Links the trigger stand-in into the install folder as program name; it writes "<name>.args".
void standIn(const QString &name)
{
    const QString path = tallix::installFolder() + name;
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(tallix::testing::programPath(QStringLiteral("trigger_standin")), path));
}

QString argsOf(const QString &name)
{
    return tallix::installFolder() + name + QStringLiteral(".args");
}

struct ClickCase
{
    const char *name;
    const char *run;  // the click action's program text; %1 a folder outside the presentation
    const char *program;  // the install folder's program it names
    bool starts;
    bool allowed;  // the test lists the program as its own stand-in
};

void PrintTo(const ClickCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClickAction : public ::testing::TestWithParam<ClickCase>
{
};

// The show window's click, through slidehost's own start path (the desk's start rule).
TEST_P(ClickAction, StartsOnlyTheSuitesPrograms)
{
    const ClickCase c = GetParam();
    standIn(QString::fromUtf8(c.program));
    if (c.allowed)
        tallix::testing::allowExtraProgram(QString::fromUtf8(c.program));
    QTemporaryDir elsewhere;
    tallix::slidehost::Presentation p;
    ASSERT_TRUE(tallix::slidehost::loadPresentation(
        tallix::testing::sourceFolder() + QStringLiteral("/samples/demo/demo.ppt"), p)
                    .ok);
    tallix::slidehost::Shape *vote = p.slides[1].shapeNamed(QStringLiteral("vote"));
    ASSERT_NE(vote, nullptr);
    vote->actions[0].run = QString::fromUtf8(c.run).arg(elsewhere.path());

    tallix::slidehost::Host host(tallix::installFolder());
    host.setShowGeometry(QRect(0, 0, 720, 540));
    tallix::slidehost::Presentation &added = host.addNew();
    const int uid = added.uid;
    added = p;
    added.uid = uid;
    tallix::slidehost::SlideShowWindow window(host);
    QList<bool> results;
    window.startProgram = [&](const QString &commandLine) {
        results.append(tallix::slidehost::startProgram(commandLine));
        return results.last();
    };
    ASSERT_TRUE(host.startShow(uid, 2));
    const QRectF r = window.slideRect();
    QTest::mouseClick(&window,
        Qt::LeftButton,
        {},
        QPoint(int(r.x() + 684 * r.width() / 720), int(r.y() + 500 * r.height() / 540)));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first(), c.starts);
    if (c.starts)
        EXPECT_TRUE(waitFor([&] { return QFile::exists(argsOf(QString::fromUtf8(c.program))); }, 20000));
    else
        EXPECT_FALSE(QFile::exists(argsOf(QString::fromUtf8(c.program))));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programs, ClickAction,
    ::testing::Values(
        ClickCase{"Demo", "c:\\tallix\\demo.exe --picture=%1/written.png", "demo", false, false},
        ClickCase{"TestHelper", "c:\\tallix\\trigger_standin.exe %1", "trigger_standin", false, false},
        ClickCase{"SuiteProgram", "c:\\tallix\\Quiz.exe quiz.quz,Display", "Quiz", true, false},
        ClickCase{"TestsOwnStandIn", "c:\\tallix\\standin.exe x", "standin", true, true}),
    [](const ::testing::TestParamInfo<ClickCase> &info) { return std::string(info.param.name); });

// padhost's slide trigger (V on a slide whose shape "vote" names a program) goes by the same rule.
class TriggerStartRule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        standIn(QStringLiteral("vote"));
        standIn(QStringLiteral("demo"));
        ASSERT_TRUE(m_presentationDir.isValid());
        m_app = m_slidehost.start({tallix::ppt::testing::copySample(m_presentationDir.path())});
        ASSERT_TRUE(m_app.isAttached());
        ASSERT_TRUE(tallix::desk::join());
        ASSERT_TRUE(waitFor(
            [] { return tallix::desk::findWindowLike(QStringLiteral("*PowerPoint*")).has_value(); }, 20000));
        // Its messages (unattended, offscreen) go to its error stream.
        m_padhost.setStandardErrorFile(m_presentationDir.filePath(QStringLiteral("padhost.err")));
        m_padhost.start(tallix::installFolder() + QStringLiteral("padhost"), QStringList());
        ASSERT_TRUE(m_padhost.waitForStarted(10000));
        tallix::dde::DdeClient probe;
        probe.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        probe.setLinkItem(QStringLiteral("txt_data"));
        ASSERT_TRUE(waitFor(
            [&] {
                return m_padhost.state() == QProcess::NotRunning
                    || probe.setLinkMode(tallix::dde::LinkMode::Automatic) == tallix::dde::DdeError::None;
            },
            20000));
        ASSERT_EQ(m_padhost.state(), QProcess::Running);
    }

    void TearDown() override
    {
        if (m_padhost.state() != QProcess::NotRunning) {
            m_padhost.kill();
            m_padhost.waitForFinished(5000);
        }
        if (m_app.isAttached())
            m_slidehost.quit(m_app);
    }

    void pressV()
    {
        std::optional<tallix::desk::WindowInfo> show;
        ASSERT_TRUE(waitFor([&] {
            show = tallix::desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
            return show.has_value();
        }));
        ASSERT_TRUE(tallix::desk::sendKeys(show->handle, QStringLiteral("v")));
    }

    bool setTrigger(const QString &run)
    {
        return m_app.ActivePresentation()
            .Slides()
            .Item(2)
            .Shapes()
            .Item(QStringLiteral("vote"))
            .ActionSettings(1)
            .setRun(run);
    }

    QString errors() const
    {
        return QString::fromLocal8Bit(
            tallix::readWholeBytes(m_presentationDir.filePath(QStringLiteral("padhost.err")))
                .value_or(QByteArray()));
    }

    QTemporaryDir m_presentationDir;
    tallix::ppt::testing::SlideHostProcess m_slidehost;
    tallix::ppt::Application m_app;
    QProcess m_padhost;
};

TEST_F(TriggerStartRule, AVoteTriggerNamingTheDemoIsRefused)
{
    // (padhost takes the text after the last path separator as the program's, so no folder here.)
    ASSERT_TRUE(setTrigger(QStringLiteral("c:\\tallix\\demo.exe --picture=written.png")));
    const tallix::ppt::SlideShowWindow show = m_app.ActivePresentation().SlideShowSettings().Run();
    ASSERT_TRUE(show.isValid());
    ASSERT_TRUE(show.View().GotoSlide(2));
    // V until padhost answers: either its refusal or the program's start.
    const QString refusal = QStringLiteral("names a program that is not part of tallix");
    ASSERT_TRUE(waitFor(
        [&] {
            pressV();
            return waitFor(
                [&] { return errors().contains(refusal) || QFile::exists(argsOf(QStringLiteral("demo"))); },
                2000);
        },
        30000))
        << errors().toStdString();
    EXPECT_TRUE(errors().contains(refusal));
    EXPECT_FALSE(QFile::exists(argsOf(QStringLiteral("demo"))));
    // The same slide naming the vote program starts it.
    ASSERT_TRUE(setTrigger(QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display")));
    pressV();
    EXPECT_TRUE(waitFor([&] { return QFile::exists(argsOf(QStringLiteral("vote"))); }, 20000));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

}  // namespace
