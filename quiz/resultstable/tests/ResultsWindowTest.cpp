// Quiz RESULTSTABLE in this process over the real presentation program and controller: the
// quiz sample's tables, a group column added and removed, the export and the end.
#include "common/Files.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "platform/workbook/Workbook.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "quiz/resultstable/frmResultsTable.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::results {
namespace {

using namespace tallix::quiz::testing;

class ResultsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_suite.afterCopy = [](const QString &folder) {
            return writeWholeFile(folder + QStringLiteral("/twos.grp"), QStringLiteral("\"q1.tlx\",\"2\"\r\n")).ok
                && writeWholeFile(folder + QStringLiteral("/old.xls"), QStringLiteral("keep me")).ok;
        };
        ASSERT_TRUE(m_suite.startSlideShow(1));
        ASSERT_TRUE(m_suite.startController());
        m_quiz.exitProgram = [this](int) { ++m_exits; };
        m_quiz.QuizMain(QStringLiteral("NULL,resultstable"));
        ASSERT_TRUE(waitUntil([&] { return window() && window()->tabView()->isVisible(); }, 30000, 50));
    }

    frmResultsTable *window() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<frmResultsTable *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    void expectEndedWithoutTags()
    {
        EXPECT_EQ(m_exits, 1);
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
        const ppt::Presentation p = ppt::Application::attach().ActivePresentation();
        for (const ppt::Slide &s : p.Slides().all())
            EXPECT_EQ(s.Tags().Count(), 0) << s.SlideIndex();
    }

    tallix::testing::ScopedPrompt m_prompt;
    QuizProcesses m_suite;
    quiz::Quiz m_quiz;
    int m_exits = 0;
};

TEST_F(ResultsWindow, ShowsTheSampleAddsAndRemovesAGroupAndExportsToTheProposedName)
{
    frmResultsTable *w = window();
    const ResultsTables &t = w->tables();
    // Ten keypads, the controller's names; q1's rerun, q2 and q3 as sub-vote columns.
    EXPECT_EQ(t.keypads.rowCount(), 11);
    EXPECT_EQ(t.keypads.text(0, 0), "Participant Name");
    EXPECT_EQ(t.keypads.text(0, 3), "q1.tlx");
    // Names as the controller's reply gives them, with their leading blank.
    EXPECT_EQ(t.keypads.text(3, 0), " Cleo");
    EXPECT_EQ(t.questions.text(1, 12), "9");
    EXPECT_EQ(t.full.text(2, 0), "Which colour is the sky?");

    // The text table's heading row shows only while a group column has its name there.
    auto *full = w->findChild<QTableWidget *>(QStringLiteral("grdQuestionFull"));
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isRowHidden(0));
    EXPECT_FALSE(full->isRowHidden(1));

    // The answers' texts read from the left, as the names do; values and counts are centred.
    for (int r = 1; r < full->rowCount(); ++r) {
        if (const QTableWidgetItem *text = full->item(r, 1)) {
            EXPECT_TRUE(text->textAlignment() & Qt::AlignLeft) << r;
        }
        if (const QTableWidgetItem *count = full->item(r, 3)) {
            EXPECT_TRUE(count->textAlignment() & Qt::AlignHCenter) << r;
        }
    }

    auto *combo = w->findChild<QComboBox *>(QStringLiteral("Combo_Groups"));
    auto *add = w->findChild<QPushButton *>(QStringLiteral("cmd_AddGroup"));
    // Tab leaves each grid for the next control, so that the group choice can be reached.
    w->tabView()->setCurrentIndex(2);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    for (const char *name : {"grdKeypadResults", "grdQuestionResults", "grdQuestionFull"}) {
        SCOPED_TRACE(name);
        auto *grid = w->findChild<QTableWidget *>(QLatin1String(name));
        ASSERT_NE(grid, nullptr);
        EXPECT_FALSE(grid->tabKeyNavigation());
    }
    full->setFocus();
    full->setCurrentCell(1, 0);
    ASSERT_TRUE(waitUntil([&] { return full->hasFocus(); }, 5000, 20));
    QTest::keyClick(full, Qt::Key_Tab);
    EXPECT_FALSE(full->hasFocus());
    EXPECT_EQ(full->currentColumn(), 0);
    ASSERT_EQ(combo->count(), 1);
    combo->setCurrentIndex(0);
    add->click();
    ASSERT_EQ(t.full.columnCount(), 5);
    EXPECT_EQ(t.full.text(0, 4), "twos");
    EXPECT_FALSE(full->isRowHidden(0));
    EXPECT_EQ(t.full.text(2, 4), "5");  // five keypads answered 2 in q1
    EXPECT_FALSE(add->isEnabled());
    m_prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("Remove twos"));
    w->removeGroupColumn(4);
    EXPECT_EQ(t.full.columnCount(), 4);
    EXPECT_TRUE(full->isRowHidden(0));
    EXPECT_TRUE(add->isEnabled());

    const QString path = m_suite.file("results.XLS");
    m_prompt.answerSaveFile(path);
    w->findChild<QPushButton *>(QStringLiteral("cmdExportToExcel"))->click();
    const auto book = workbook::Workbook::Open(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Worksheets(1)->Name(), "Individual Results");
    EXPECT_EQ(book->Worksheets(1)->Range("A4").Value(), QVariant(QStringLiteral(" Cleo")));
    // The proposed name: the presentation folder, the moment and the kind of results.
    EXPECT_TRUE(m_prompt.asked().last().title.startsWith(m_suite.talk.path() + QLatin1Char('/')));
    EXPECT_TRUE(m_prompt.asked().last().title.endsWith(QLatin1String(" - Votes Summary.xls")));
    expectEndedWithoutTags();
}

TEST_F(ResultsWindow, NoAndCancelLeaveAnExistingFileAndTheTables)
{
    frmResultsTable *w = window();
    const QString old = m_suite.file("old.xls");
    m_prompt.answerSaveFile(m_suite.file("wrong.xlsx"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("The extension \"xlsx\" is not a valid Excel file extension"))
        .answerSaveFile(old)
        .answerMsgBox(MsgResult::No, QStringLiteral("* already exists.*"))
        .answerSaveFile(old)
        .answerMsgBox(MsgResult::Cancel, QStringLiteral("* already exists.*"));
    w->cmdExportToExcel_Click();
    EXPECT_EQ(readWholeFile(old).text, "keep me");
    EXPECT_TRUE(w->tabView()->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(m_exits, 0);
    w->cmdExit_Click();
    expectEndedWithoutTags();
}

}  // namespace
}  // namespace tallix::results
