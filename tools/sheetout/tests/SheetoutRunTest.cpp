/*
 * Drives the export from file dialog to finished workbook with scripted answers, and checks the
 * waiting window on its own. The fixture gives its tests a fresh folder with sample files and an
 * openWorkbook that only records paths, so no spreadsheet program starts. Tests of the run queue
 * the dialog and message box answers in the order the run asks for them, call Run, then look at
 * the outcome and at what is left on disk.
 */
#include "tools/sheetout/frm_sheetout.h"
#include "platform/workbook/Workbook.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::sheetout {
namespace {

using testing::ScopedPrompt;

class SheetoutRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        // The upper-case ending also checks that it is replaced, giving votes.xls and not
        // votes.REC.xls.
        write(folder + QStringLiteral("votes.REC"), "\"C:\\Q1.tlx\",4,2,\"1;2;\",\"10:00:00\",\"01/02/2008\"\r\n");
        // Run refuses this file by its name before reading it, so its content plays no part.
        write(folder + QStringLiteral("Response.rec"), "\"C:\\Q1.tlx\",4,2,\"1.5;2.25;\",\"t\",\"d\"\r\n");
        sheetout.openWorkbook = [this](const QString &path) {
            opened << path;
            return true;
        };
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. WriteOnly
    // truncates, so writing a path again replaces its content.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Deletes the folder with the files in it when the fixture goes.
    QTemporaryDir dir;
    QString folder;
    Sheetout sheetout;
    QStringList opened;
};

TEST_F(SheetoutRun, RefusesResponseFileThenExports)
{
    ScopedPrompt p;
    // The refusal brings the dialog back, so a second file answer is needed in the same run.
    p.answerOpenFile(folder + QStringLiteral("Response.rec"), QStringLiteral("Select a results file*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("The response file contains the speed*"))
        .answerOpenFile(folder + QStringLiteral("votes.REC"));
    const SheetoutResult r = sheetout.Run(folder);
    EXPECT_EQ(r.outcome, SheetoutOutcome::Saved);
    EXPECT_EQ(r.workbookPath, folder + QStringLiteral("votes.xls"));
    EXPECT_EQ(opened, QStringList{r.workbookPath});
    auto book = workbook::Workbook::Open(r.workbookPath);
    ASSERT_TRUE(book);
    // Row 1 of column 2 names the first vote, with the folder part of its path cut off.
    EXPECT_EQ(book->Worksheets(QStringLiteral("Individual Results"))->cellAt(1, 2)->value, QVariant("Q1.tlx"));
    EXPECT_TRUE(book->Worksheets(QStringLiteral("Results by Question")));
}

TEST_F(SheetoutRun, ReplaceQuestion)
{
    const QString workbookPath = folder + QStringLiteral("votes.xls");
    write(workbookPath, "old");
    ScopedPrompt p;
    // No brings the dialog back; the cancelled dialog then ends the run with the old file kept.
    p.answerOpenFile(folder + QStringLiteral("votes.REC"))
        .answerMsgBox(MsgResult::No, QStringLiteral("*votes.xls*This file already exists.*Replace existing file?"))
        .answerOpenFile(std::nullopt);
    EXPECT_EQ(sheetout.Run(folder).outcome, SheetoutOutcome::Cancelled);
    QFile old(workbookPath);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Closed before the second run, which has to delete this file; Windows refuses that while it
    // is open.
    old.close();

    ScopedPrompt yes;
    yes.answerOpenFile(folder + QStringLiteral("votes.REC")).answerMsgBox(MsgResult::Yes, QStringLiteral("*Replace*"));
    EXPECT_EQ(sheetout.Run(folder).outcome, SheetoutOutcome::Saved);
    // The bytes "old" are no workbook, so a successful open shows that the file was replaced.
    EXPECT_TRUE(workbook::Workbook::Open(workbookPath));
}

TEST_F(SheetoutRun, UnreadableResultsTold)
{
    // The file is never created, so the read fails after the name check and before any question
    // about replacing.
    ScopedPrompt p;
    p.answerOpenFile(folder + QStringLiteral("missing.rec"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("The results file could not be read*"));
    EXPECT_EQ(sheetout.Run(folder).outcome, SheetoutOutcome::Failed);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("missing.xls")));
    EXPECT_TRUE(opened.isEmpty());
}

// A file of another kind is told and makes no workbook, and an old workbook beside it stays; a
// file without lines is exported (labels only), as are results among stray lines.
TEST_F(SheetoutRun, AFileWithoutResultsLinesMakesNoWorkbook)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool exported;
    } cases[] = {
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR, not, a, vote\r\n\xff\xfe", 36), false},
        {"words", "Dear all,\r\nplease find the minutes attached,\r\nregards\r\n", false},
        {"counts that are no numbers", "\"q1.tlx\",four,two,\"1;2;\",\"t\",\"d\"\r\n", false},
        {"empty", "", true},
        {"empty lines", "\r\n\r\n", true},
        {"a vote among stray lines", "junk\r\n\"q1.tlx\",4,2,\"1;2;\",\"t\",\"d\"\r\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(folder + QStringLiteral("other.rec"), c.bytes);
        const QString workbookPath = folder + QStringLiteral("other.xls");
        // An old workbook is there in each case: the exported ones have to ask before replacing
        // it, the refused ones have to stop before that question.
        write(workbookPath, "old");
        ScopedPrompt p;
        p.answerOpenFile(folder + QStringLiteral("other.rec"));
        if (c.exported)
            p.answerMsgBox(MsgResult::Yes, QStringLiteral("*Replace existing file?"));
        else
            p.answerMsgBox(MsgResult::Ok, QStringLiteral("*other.rec holds no voting results*No workbook was made."));
        const SheetoutResult r = sheetout.Run(folder);
        // No answer left over means that the expected message really came up.
        EXPECT_EQ(p.pendingAnswers(), 0);
        EXPECT_EQ(r.outcome, c.exported ? SheetoutOutcome::Saved : SheetoutOutcome::Failed);
        if (c.exported) {
            EXPECT_TRUE(workbook::Workbook::Open(workbookPath));
        } else {
            QFile old(workbookPath);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("old"));
        }
    }
}

// The timer is never started here; calling its slot directly makes the ticks exact and needs no
// waiting.
TEST(SheetoutWindow, DotsCountUpAndStartAgain)
{
    frm_sheetout form;
    const QString text = form.Label1()->text();
    EXPECT_EQ(text, QStringLiteral(" Building Excel Workbook - Please Wait"));
    for (int i = 0; i < 5; ++i)
        form.Timer1_Timer();
    EXPECT_EQ(form.Label1()->text(), text + QStringLiteral("....."));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Please Wait....."));
    // The label holds its text with every dot.
    EXPECT_GE(form.Label1()->width(), form.Label1()->sizeHint().width());
    form.show();
    form.grab().save(testing::pictureFolder(QStringLiteral("sheetout")) + QStringLiteral("/waiting.png"));
    // The sixth tick finds five dots and goes back to the bare texts.
    form.Timer1_Timer();
    EXPECT_EQ(form.Label1()->text(), text);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Please Wait"));
}

}  // namespace
}  // namespace tallix::sheetout
