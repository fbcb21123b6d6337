// The real tallyout over a real slidehost: "all" answered through its options window (both
// expansions on) fills the deck, "delete" answered Yes takes it back to how it was.
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "tallyout/forms/tests/AllSlidesDeck.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::tallyout;
using tallix::tallyout::testing::AllSlidesDeck;
using tallix::tallyout::testing::SlideShapes;
using tallix::tallyout::testing::DeckRow;

namespace {

class AllSlidesProcess : public AllSlidesDeck
{
protected:
    void SetUp() override
    {
        AllSlidesDeck::SetUp();
        ASSERT_TRUE(desk::join());
        // Its questions are windows on the desk, answered below.
        qputenv("TALLIX_PROMPTS", "windows");
    }
    void TearDown() override
    {
        qunsetenv("TALLIX_PROMPTS");
        if (m_pid && !desk::waitForExit(m_pid, 0))
            desk::endProgram(m_pid);
        // The controller that Quiz and team started.
        tallix::testing::endProgramsOfThisInstall();
        AllSlidesDeck::TearDown();
    }

    bool start(const QString &arguments)
    {
        const desk::StartResult started = desk::startProgram(QStringLiteral("tallyout"), arguments);
        m_pid = started.ok ? started.pid : 0;
        return started.ok;
    }

    // A visible window of tallyout with this title.
    static std::optional<desk::WindowInfo> tallyoutWindow(const QString &title)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.program == QLatin1String("tallyout") && w.title == title && w.visible)
                        found = w;
                return found.has_value();
            },
            30000,
            50);
        return found;
    }

    // The exit code once tallyout has ended; the windows it left open otherwise.
    std::optional<int> ended(int timeoutMs = 120000)
    {
        const std::optional<int> code = desk::waitForExit(m_pid, timeoutMs);
        if (!code) {
            for (const desk::WindowInfo &w : desk::windows())
                ADD_FAILURE() << "still open: " << w.program.toStdString() << " | " << w.title.toStdString();
        }
        return code;
    }


    qint64 m_pid = 0;
};

// The slides that changed, drawn as the show draws them, for a person to look at.
void drawChangedSlides(const QString &file, const QList<SlideShapes> &before)
{
    slidehost::Presentation saved;
    ASSERT_TRUE(slidehost::loadPresentation(file, saved).ok);
    const QString folder = ::tallix::testing::pictureFolder(QStringLiteral("tallyout"));
    int n = 0;
    for (const slidehost::Slide &slide : saved.slides) {
        ++n;
        bool same = false;
        for (const SlideShapes &s : before)
            same = same || (s.id == slide.id && s.shapes.size() == slide.shapes.size());
        if (same)
            continue;
        const QImage page = slidehost::renderSlide(saved, slide, QSize(960, 720));
        ASSERT_TRUE(page.save(folder + QStringLiteral("/all-slide%1.png").arg(n, 2, 10, QLatin1Char('0'))));
    }
}

TEST_F(AllSlidesProcess, AllFillsEveryShownSlideAndDeleteGivesTheDeckBack)
{
    const QList<DeckRow> rows = voteRows() + handOffRows();
    const QList<int> ids = build(rows);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(presentation.Save());
    const QList<SlideShapes> before = snapshot();

    // The options window: both expansions ticked, hidden charts left off, Enter for the default
    // "&Insert Charts".
    ASSERT_TRUE(start(QStringLiteral("all,NULL")));
    const std::optional<desk::WindowInfo> options = tallyoutWindow(QStringLiteral("tallix - Insert Results Options"));
    ASSERT_TRUE(options.has_value()) << "the options window did not come up";
    // Enter starts the run in the window's own turn: the keys' answer may come only after it.
    // deckmaker's template is chosen when it asks.
    tallix::tallyout::testing::TemplateAnswers templates;
    desk::sendKeys(options->handle, QStringLiteral("{TAB} {TAB} ~"));
    ASSERT_EQ(ended(), std::optional<int>(0));
    EXPECT_EQ(templates.answered(), 1);
    EXPECT_EQ(marker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    // Nothing was saved as the defaults.
    EXPECT_FALSE(QFileInfo::exists(tallix::installFolder() + QStringLiteral("tlx.ini")));

    int added = 0;
    for (const DeckRow &row : rows)
        added += int(row.expected(wholeBox(), pageSize()).onAddedSlides.size());
    EXPECT_EQ(presentation.Slides().Count(), before.size() + added);
    expectInserted(rows, ids);
    // deckmaker found the exercise's report by its path (blanks given as "^"): its title slide.
    bool reportTitle = false;
    for (const ppt::Slide &slide : presentation.Slides().all())
        reportTitle = reportTitle
            || slide.Shapes().Title().TextFrame().TextRange().Text() == tallix::tallyout::testing::kReportTitle;
    EXPECT_TRUE(reportTitle);
    // The slides before and after the rows are as they were.
    EXPECT_EQ(snapshot().first(), before.first());
    EXPECT_EQ(snapshot().last(), before.last());
    ASSERT_TRUE(presentation.Save());
    drawChangedSlides(m_file, before);

    // Delete, answered Yes.
    ASSERT_TRUE(start(QStringLiteral("delete,NULL")));
    const std::optional<desk::WindowInfo> sure = tallyoutWindow(QStringLiteral("tallix - Remove all charts"));
    ASSERT_TRUE(sure.has_value()) << "no question before removing";
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::activateWindow(QStringLiteral("tallix - Remove all charts"));
            pumpFor(100);
            desk::sendKeys(sure->handle, QStringLiteral("%y"));
            return desk::waitForExit(m_pid, 1000).has_value() || !desk::windowInfo(sure->handle);
        },
        20000));
    ASSERT_EQ(ended(), std::optional<int>(0));
    EXPECT_EQ(marker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
