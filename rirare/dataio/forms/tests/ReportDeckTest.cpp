// From the print manager to report slides and back: a workshop with stored graphs writes its
// report, the print extension its manager file (Make Report pressed in its window), tallyout on
// the matrix slide has the real deckmaker build the slides (its template chosen through the desk), and tallyout's removal
// takes them out again.
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/MtxCodec.h"
#include "tallyout/Handoffs.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"
#include "tallyout/forms/tests/MatrixReport.h"
#include "tools/pagewright/tests/PagewrightDesk.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

using namespace tallix;

namespace {

class ReportDeck : public tallyout::testing::InsertionHost
{
protected:
    void SetUp() override
    {
        InsertionHost::SetUp();
        // The print extension and the template choice are worked through their windows on the
        // desk, so it is joined before anything is started.
        ASSERT_TRUE(desk::join());
        // The trailing slash matters, as the process path is made by appending the file name. The
        // capture folder risks_cap then lies beside risks.mtx.
        process.resultsFolder = folder + QLatin1Char('/');
        process.processPath = process.resultsFolder + QStringLiteral("risks.mtx");
        process.box2Caption = QStringLiteral("Notes/comments:");
        process.assessmentNames[0] = QStringLiteral("Likelihood");
        process.assessments[0].active = true;
        for (int i = 0; i < 5; ++i) {
            rirare::RiskItem item;
            // The index counts from 0 and the item number from 1: the last pass, i = 4, gives
            // index 4, letter E, number 5 and an average of 5.5.
            item.identifierIndex = qint16(i);
            item.itemNumber = qint16(i + 1);
            item.identifierLetter = rirare::identifierLetters(item.identifierIndex);
            item.text = QStringLiteral("Risk number %1").arg(i + 1);
            item.savedAverage[0] = 1.5f + float(i);
            process.items << item;
        }
        // The dialog works from the process in memory, while the trigger on the matrix slide names
        // this file.
        ASSERT_TRUE(rirare::saveProcessFile(process, process.processPath, rirare::ReferenceSize{}).ok);
        vote.installFolder = installFolder();
        // Two stored graphs.
        const QString capture = folder + QStringLiteral("/risks_cap/");
        // Real images this time, since they have to end up as pictures on slides.
        QImage graph(400, 300, QImage::Format_RGB32);
        graph.fill(QColor(0x33, 0x99, 0xcc));
        ASSERT_TRUE(QDir().mkpath(capture + QStringLiteral("rirare")));
        ASSERT_TRUE(QDir().mkpath(capture + QStringLiteral("average")));
        ASSERT_TRUE(graph.save(capture + QStringLiteral("rirare/rirare1.jpg")));
        graph.fill(QColor(0xcc, 0x33, 0x33));
        ASSERT_TRUE(graph.save(capture + QStringLiteral("average/average1.jpg")));
    }
    void TearDown() override
    {
        // Programs still running from this install are ended before the base fixture clears up
        // around them.
        tallix::testing::endProgramsOfThisInstall();
        InsertionHost::TearDown();
    }

    static QString titleOf(const ppt::Slide &slide)
    {
        return slide.Shapes().Title().TextFrame().TextRange().Text();
    }

    rirare::RirareProcess process;
    rirare::VoteData vote;
    // Refers to the two members above, so what SetUp puts in them later is what the dialog sees.
    rirare::Workshop workshop{process, vote, {}};
};

TEST_F(ReportDeck, TheFullListWithAveragesBecomesSlidesAfterTheMatrixSlideAndGoesAgain)
{
    // The print manager: the full list with the first assessment's averages.
    {
        rirare::pagewright dialog(workshop);
        dialog.Option1(0)->setChecked(true);
        dialog.chk_averages()->click();
        dialog.chk_averagetosave(0)->setChecked(true);
        dialog.cmd_continue()->click();
    }
    const QString manager = folder + QStringLiteral("/risks_cap/risks.mgr");
    // The manager file has to be there before the insertion below, which builds the slides from
    // it.
    ASSERT_TRUE(printextension::testing::makeReport(manager)) << "the print extension wrote nothing";

    // The matrix slide.
    const int before = presentation.Slides().Count();
    const ppt::Slide matrix = presentation.Slides().Item(2);
    // The slide is remembered by its ID, which stays the same while slides are added and removed
    // around it.
    const int matrixId = matrix.SlideID();
    ppt::Shape trigger = matrix.Shapes().Item(QStringLiteral("vote"));
    ASSERT_TRUE(trigger.setName(QStringLiteral("rirare")));
    ASSERT_TRUE(trigger.ActionSettings(1).setRun(QStringLiteral("c:\\tallix\\rirare.exe risks.mtx,DISPLAY")));

    // Makes the started programs ask in real windows, which TemplateAnswers can answer. It is
    // unset before the result is asserted, so a failure cannot leave it set for later tests, and
    // the removal question further down is again answered through the prompt.
    qputenv("TALLIX_PROMPTS", "windows");
    tallyout::TallyoutEnd end;
    {
        tallyout::testing::TemplateAnswers templates;
        end = insert(matrixId);
        EXPECT_EQ(templates.answered(), 1);
    }
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_EQ(end, tallyout::TallyoutEnd::Finished);
    EXPECT_FALSE(fileExists(installFolder() + tallyout::kDeckmakerMarker));

    // Title, one list page (five three-line blocks at size 28: eight lines a page, two blocks
    // each, so three pages) and the two graphs in their file order.
    const QList<ppt::Slide> added = extraSlidesAfter(matrixId);
    ASSERT_EQ(added.size(), 6);
    EXPECT_EQ(presentation.Slides().Count(), before + 6);
    EXPECT_EQ(added[0].Layout(), 1);
    EXPECT_EQ(titleOf(added[0]), QStringLiteral("risks report"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(added[i].Layout(), 2);
        EXPECT_EQ(titleOf(added[i]), QStringLiteral("Risk list"));
    }
    const QString list = added[1].Shapes().Item(2).TextFrame().TextRange().Text();
    // Stops at the 1 of 1.5, because the decimal sign depends on the locale.
    EXPECT_TRUE(list.startsWith(QStringLiteral("A: Risk number 1\rLikelihood - Average: 1"))) << list.toStdString();
    // Two blocks a page puts A and B on the first page, C and D on the second, and E alone on the
    // third.
    EXPECT_TRUE(added[3].Shapes().Item(2).TextFrame().TextRange().Text().startsWith(QStringLiteral("E: Risk number 5")));
    for (int i = 4; i <= 5; ++i) {
        bool picture = false;
        for (const ppt::Shape &shape : added[i].Shapes().all())
            picture = picture || shape.Type() == 13;
        EXPECT_TRUE(picture) << i;
    }
    for (int i = 0; i < added.size(); ++i) {
        // The tags run on from the matrix slide at position 2: the first added slide carries 3 and
        // the sixth carries 8.
        EXPECT_EQ(added[i].Tags().Item(tallyout::kExtraSlideTag), QString::number(3 + i));
        EXPECT_EQ(added[i].HeadersFooters().Footer().Text(), QStringLiteral("Risk workshop, risks"));
    }
    for (const ppt::Slide &slide : presentation.Slides().all())
        EXPECT_NE(slide.Name(), QStringLiteral("DelMe"));

    // tallyout's removal takes the report out again.
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("Are you sure you want to remove all charts*"));
    tallyout::Tallyout remover;
    // Replaced by a function that does nothing, so that the removal cannot end the test program.
    remover.quit = [](int) { };
    remover.TallyoutMain(QStringLiteral("delete,NULL"));
    EXPECT_EQ(presentation.Slides().Count(), before);
    EXPECT_TRUE(extraSlidesAfter(matrixId).isEmpty());
}

}  // namespace
