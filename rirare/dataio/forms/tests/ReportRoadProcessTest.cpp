// The report deck's whole road through the real programs: rirare's Print Manager > Continue starts
// the shipped print extension, whose Make Report leaves the manager file; Insert Voting Result on
// the matrix slide has tallyout and deckmaker add the report slides to slidehost's presentation;
// File > Exit asks to save, and Yes keeps the slides in the file.
#include "rirare/dataio/forms/tests/WorkshopProgram.h"

#include "slidehost/PresentationFile.h"
#include "tallyout/Handoffs.h"
#include "tallyout/SlidePictures.h"
#include "tallyout/forms/tests/MatrixReport.h"
#include "tools/pagewright/tests/PagewrightDesk.h"
#include "testing/TestEnv.h"

#include <QImage>

namespace tallix::rirare {
namespace {

using testing::RirareSuite;
using testing::saveWorkshop;
using testing::workshopProcess;
using testing::WorkshopProgram;

constexpr int kLong = 90000;

class ReportRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        r.suite.afterCopy = [this](const QString &folder) {
            m_folder = folder;
            RirareProcess p = workshopProcess(folder, QStringLiteral("risks.mtx"), QStringLiteral("Plant risks"));
            for (RiskItem &item : p.items)
                item.selectedForVoting = true;
            // Two graphs stored by the graph windows, and a note of the presenter's.
            const QString capture = folder + QStringLiteral("/risks_cap/");
            QImage graph(400, 300, QImage::Format_RGB32);
            graph.fill(QColor(0x33, 0x99, 0xcc));
            return saveWorkshop(p) && QDir().mkpath(capture + QStringLiteral("rirare"))
                && QDir().mkpath(capture + QStringLiteral("average"))
                && graph.save(capture + QStringLiteral("rirare/rirare1.jpg"))
                && graph.save(capture + QStringLiteral("average/average1.jpg"))
                && writeWholeFile(capture + QStringLiteral("my notes.txt"), QStringLiteral("room 4")).ok;
        };
        // slidehost's questions (and those of the programs it starts) are windows.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
        r.suite.slidehost.setProcessEnvironment(env);
        ASSERT_TRUE(r.startEditing());
    }
    void TearDown() override { tallix::testing::endProgramsOfThisInstall(); }

    QString hostSaid()
    {
        m_hostSaid += QString::fromUtf8(r.suite.slidehost.readAllStandardError() + r.suite.slidehost.readAllStandardOutput());
        return m_hostSaid;
    }
    // The editing window of slidehost.
    static std::optional<desk::WindowInfo> editing()
    {
        std::optional<desk::WindowInfo> w;
        waitUntil([&] { return (w = desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *"))).has_value(); }, kLong, 50);
        return w;
    }
    // A menu of the editing window opened by its Alt key, then the entry's letter.
    static bool menu(const QString &alt, const QString &letter)
    {
        const std::optional<desk::WindowInfo> w = editing();
        return w && desk::activateHandle(w->handle) && desk::sendKeys(w->handle, QStringLiteral("%") + alt)
            && desk::sendKeys(w->handle, letter);
    }

    // The matrix slide: the voting slide's trigger runs the process; saved, so that what the
    // report adds is all that is unsaved. Returns the slide count.
    int matrixSlide(ppt::Application &app)
    {
        const ppt::Slide matrix = app.ActivePresentation().Slides().Item(2);
        ppt::Shape trigger = matrix.Shapes().Item(QStringLiteral("vote"));
        EXPECT_TRUE(trigger.setName(QStringLiteral("rirare")));
        EXPECT_TRUE(trigger.ActionSettings(1).setRun(QStringLiteral("c:\\tallix\\rirare.exe risks.mtx,DISPLAY")));
        EXPECT_TRUE(app.ActivePresentation().Save());
        EXPECT_EQ(app.ActivePresentation().Saved(), -1);
        return app.ActivePresentation().Slides().Count();
    }
    // The program on the process, File > Print Manager, Continu&e.
    static bool printManagerContinue(WorkshopProgram &w)
    {
        if (!w.start(QStringLiteral("risks.mtx,Setup")))
            return false;
        const std::optional<desk::WindowInfo> l = w.list();
        if (!l || !desk::clickWindow(l->handle, QPoint(12, 10)) || !desk::sendKeys(l->handle, QStringLiteral("p")))
            return false;
        const std::optional<desk::WindowInfo> print = w.dialog(QStringLiteral("tallix matrix"));
        EXPECT_TRUE(print) << w.said().toStdString() << w.windowTitles();
        return print && w.keys(*print, QStringLiteral("%e"));
    }
    // Insert Voting Result on the matrix slide, from slidehost's menu.
    static bool insertVotingResult(ppt::Application &app)
    {
        QFile::remove(installFolder() + tallyout::kDeckmakerMarker);
        return app.ActiveWindow().View().GotoSlide(2) && menu(QStringLiteral("t"), QStringLiteral("r"));
    }

    RirareSuite r;
    QString m_folder;
    QString m_hostSaid;
};

TEST_F(ReportRoad, PrintManagerPagewrightInsertVotingResultAndExitWithYesKeepTheReportSlides)
{
    const QString capture = m_folder + QStringLiteral("/risks_cap/");
    const QString presentationFile = r.file(QStringLiteral("demo.ppt"));
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const int before = matrixSlide(app);

    // Print Manager > Continue in the program: the print extension's window, Make Report.
    {
        WorkshopProgram w(r);
        ASSERT_TRUE(printManagerContinue(w)) << w.said().toStdString();
        ASSERT_TRUE(printextension::testing::makeReport(capture + QStringLiteral("risks.mgr"), kLong))
            << "no report from the print extension: " << w.said().toStdString();
        EXPECT_FALSE(w.said().contains(QStringLiteral("could not be found"))) << w.said().toStdString();
    }
    const QString mgr = readWholeFile(capture + QStringLiteral("risks.mgr")).text;
    EXPECT_TRUE(mgr.startsWith(QStringLiteral("Included\r\nTitle,8\r\nList,9\r\n"))) << mgr.toStdString();
    EXPECT_FALSE(mgr.contains(QStringLiteral("my notes"))) << mgr.toStdString();
    EXPECT_FALSE(readWholeFile(capture + QStringLiteral("risks.rsk")).text.startsWith(QStringLiteral("\r\n")));

    // Insert Voting Result on the matrix slide, from slidehost's menu: the report slides follow it.
    {
        tallyout::testing::TemplateAnswers templates;
        ASSERT_TRUE(insertVotingResult(app));
        // Title, list pages, the two graphs.
        ASSERT_TRUE(waitUntil(
            [&] {
                return templates.answered() == 1 && !desk::findWindowLike(QStringLiteral("tallix deck maker")).has_value()
                    && app.ActivePresentation().Slides().Count() >= before + 4;
            },
            kLong, 50))
            << hostSaid().toStdString();
    }
    const int after = app.ActivePresentation().Slides().Count();
    int tagged = 0;
    for (const ppt::Slide &s : app.ActivePresentation().Slides().all())
        tagged += s.Tags().Item(tallyout::kExtraSlideTag).isEmpty() ? 0 : 1;
    EXPECT_EQ(tagged, after - before);
    EXPECT_EQ(app.ActivePresentation().Saved(), 0) << "the report slides leave the presentation changed";

    // File > Exit: the question, Yes; the file holds the report slides.
    ASSERT_TRUE(menu(QStringLiteral("f"), QStringLiteral("x")));
    std::optional<desk::WindowInfo> box;
    ASSERT_TRUE(waitUntil(
        [&] {
            box = desk::findWindowExact(QStringLiteral("Microsoft PowerPoint"));
            return box && box->visible;
        },
        kLong, 50))
        << hostSaid().toStdString();
    ASSERT_TRUE(waitUntil([&] { return desk::activateHandle(box->handle) && desk::sendKeys(box->handle, QStringLiteral("%y")); }, kLong, 50));
    ASSERT_TRUE(tallix::testing::hasEnded(r.suite.slidehost, kLong)) << hostSaid().toStdString();
    EXPECT_TRUE(hostSaid().contains(QStringLiteral("Do you want to save the changes to demo.ppt? -> Yes"))) << hostSaid().toStdString();
    slidehost::Presentation reopened;
    ASSERT_TRUE(slidehost::loadPresentation(presentationFile, reopened).ok);
    EXPECT_EQ(reopened.slides.size(), after);
    int kept = 0;
    for (const slidehost::Slide &s : reopened.slides)
        kept += s.tags.item(tallyout::kExtraSlideTag).isEmpty() ? 0 : 1;
    EXPECT_EQ(kept, after - before);
}

// Without the print extension the road says what is missing at both ends, not "reinstall": the
// program names the program and the folder looked in, the deck maker the manager file and who
// writes it; nothing is added, and Exit has nothing to ask.
TEST_F(ReportRoad, WithoutThePrintExtensionBothEndsSayWhatIsMissing)
{
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const int before = matrixSlide(app);
    ASSERT_TRUE(QFile::remove(installFolder() + QStringLiteral("pagewright")));
    {
        WorkshopProgram w(r);
        ASSERT_TRUE(printManagerContinue(w)) << w.said().toStdString();
        ASSERT_TRUE(w.answerBox(QStringLiteral("The Rirare Print Extension could not be found: there is no program "
                                               "pagewright in ")
                + QDir::toNativeSeparators(installFolder()),
            QStringLiteral("{ENTER}"), QStringLiteral("Print Manager")));
        EXPECT_FALSE(w.said().contains(QStringLiteral("reinstall"))) << w.said().toStdString();
    }
    EXPECT_TRUE(fileExists(m_folder + QStringLiteral("/risks_cap/risks.rsk")));

    ASSERT_TRUE(insertVotingResult(app));
    std::optional<desk::WindowInfo> box;
    QString text;
    ASSERT_TRUE(waitUntil(
        [&] {
            box = std::nullopt;
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("deckmaker") && w.title == QLatin1String("tallix") && w.visible)
                    box = w;
            text.clear();
            if (box)
                for (const desk::ShownText &t : desk::windowTexts(box->handle))
                    text += t.text + QLatin1Char('\n');
            return text.contains(QStringLiteral("Manager file not found"));
        },
        kLong, 50))
        << hostSaid().toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(m_folder + QStringLiteral("/risks_cap/risks.mgr"))
        + QStringLiteral(" does not exist: the print extension pagewright writes it")))
        << text.toStdString();
    ASSERT_TRUE(waitUntil([&] { return desk::activateHandle(box->handle) && desk::sendKeys(box->handle, QStringLiteral("{ENTER}")); }, kLong, 50));
    ASSERT_TRUE(waitUntil([&] { return !fileExists(installFolder() + tallyout::kDeckmakerMarker) && !desk::findWindowLike(QStringLiteral("tallix deck maker")).has_value(); }, kLong, 50));
    EXPECT_EQ(app.ActivePresentation().Slides().Count(), before);

    // Nothing changed: Exit ends at once.
    ASSERT_TRUE(menu(QStringLiteral("f"), QStringLiteral("x")));
    ASSERT_TRUE(tallix::testing::hasEnded(r.suite.slidehost, kLong)) << hostSaid().toStdString();
    EXPECT_FALSE(hostSaid().contains(QStringLiteral("Do you want to save"))) << hostSaid().toStdString();
}

}  // namespace
}  // namespace tallix::rirare
