/*
 * Drives the manual vote window over three small vote files in a temporary folder: loading lays
 * the votes out as grid rows, typing fills in counts, and saving turns the counts into records.
 * The fixture supplies the folder and the slides' vote commands, and tests that touch the grid
 * call Form_Load first, because it builds the rows. ScopedPrompt scripts the answers to message
 * boxes and save dialogs, so it must exist before the call that asks.
 */
#include "tools/joinset/frmCreate.h"
#include "tools/joinset/tests/VoteFiles.h"
#include "common/Files.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::joinset {
namespace {

using tallix::testing::ScopedPrompt;
using testing::Kind;
using testing::writeVote;

class CreateWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        // The numbers are the answer count, the first answer's value and, for a series or a
        // rating, the iterations or items: s.tlx has 2 answers from 1 over 3 iterations.
        ASSERT_TRUE(writeVote(folder + QStringLiteral("q1.tlx"), Kind::Standard, 4, 1));
        ASSERT_TRUE(writeVote(folder + QStringLiteral("s.tlx"), Kind::Series, 2, 1, 3));
        ASSERT_TRUE(writeVote(folder + QStringLiteral("r.tlx"), Kind::Rating, 5, 1, 2));
        // Slide 1: a vote and a shape whose file is no vote definition; slide 2: a vote whose
        // file is missing and the series; slide 3: the rating scale.
        slides = {{QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"), QStringLiteral("c:\\tallix\\vote.exe x.rsh")},
            {QStringLiteral("c:\\tallix\\vote.exe gone.tlx"), QStringLiteral("c:\\tallix\\vote.exe s.tlx,Display")},
            {QStringLiteral("c:\\tallix\\vote.exe r.tlx")}};
    }
    // A cell without an item reads as empty text, so the tests need not tell the two apart.
    static QString cell(const frmCreate &w, int row, int column)
    {
        const QTableWidgetItem *item = w.grdVotes()->item(row, column);
        return item ? item->text() : QString();
    }

    QTemporaryDir dir;
    QString folder;
    QList<QStringList> slides;
};

TEST_F(CreateWindow, ListsVotesAsRows)
{
    frmCreate w(folder, slides);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("tallix Create Manual Data"));
    // Five actions are listed, but x.rsh and the missing gone.tlx drop out, leaving q1, s and r.
    ASSERT_EQ(w.VoteList().size(), 3);
    // The header row, one row for q1, three iterations and two items make 7.
    EXPECT_EQ(w.grdVotes()->rowCount(), 1 + 1 + 3 + 2);
    // A label column and the values 0 to 10: column c stands for value c - 1.
    EXPECT_EQ(w.grdVotes()->columnCount(), 12);
    const QStringList labels{QStringLiteral("q1.tlx"), QStringLiteral("s.tlx   [Iteration 1]"),
        QStringLiteral("s.tlx   [Iteration 2]"), QStringLiteral("s.tlx   [Iteration 3]"), QStringLiteral("r.tlx   [Item 1]"),
        QStringLiteral("r.tlx   [Item 2]")};
    for (int r = 0; r < labels.size(); ++r)
        EXPECT_EQ(cell(w, r + 1, 0), labels[r]);
    // The label colour follows the kind of vote: row 2 is a series, row 5 a rating and row 1 a
    // standard vote.
    EXPECT_EQ(w.grdVotes()->item(2, 0)->foreground().color(), QColor(0, 0, 192));
    EXPECT_EQ(w.grdVotes()->item(5, 0)->foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(w.grdVotes()->item(1, 0)->foreground().color(), QColor(128, 0, 128));
    for (int c = 1; c <= 11; ++c)
        EXPECT_EQ(cell(w, 0, c), QString::number(c - 1));
    // q1 numbered from 1 with 4 answers: values 1 to 4 take counts.
    for (int c = 1; c <= 11; ++c)
        EXPECT_EQ(w.isEditable(1, c), c >= 2 && c <= 5) << c;
    EXPECT_EQ(w.lblKeyVoteType(1)->text(), QStringLiteral("Series Vote"));
    // The window is not shown in this test, so isVisible() would be false; isVisibleTo() asks
    // whether the button would appear along with it.
    EXPECT_TRUE(w.cmdSave()->isVisibleTo(&w));
}

TEST_F(CreateWindow, NoVotesEndsWithMessage)
{
    frmCreate w(folder, {{QStringLiteral("c:\\tallix\\vote.exe gone.tlx")}});
    ScopedPrompt p;
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("The current presentation does not contain any votes."));
    EXPECT_FALSE(w.Form_Load());
}

TEST_F(CreateWindow, TypingRules)
{
    frmCreate w(folder, slides);
    ASSERT_TRUE(w.Form_Load());
    // isVisible() on the input box is true only when its window is shown too.
    w.show();
    QTableWidget *grid = w.grdVotes();
    // A digit on one editable cell starts editing with it.
    grid->setCurrentCell(1, 2);
    QTest::keyClick(grid, Qt::Key_3);
    EXPECT_TRUE(w.txtInput()->isVisible());
    EXPECT_EQ(w.txtInput()->text(), QStringLiteral("3"));
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("3"));
    // Letters are refused; a minus sign is dropped.
    QTest::keyClicks(w.txtInput(), QStringLiteral("x"));
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("3"));
    // setText() puts the sign in without a key press, so this exercises the clean-up of the text
    // and not the refusal of keys.
    w.txtInput()->setText(QStringLiteral("-3"));
    w.txtInput_Change();
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("3"));
    // Tab goes to the next editable cell; past the last one of a row to the next row.
    QTest::keyClick(w.txtInput(), Qt::Key_Tab);
    EXPECT_EQ(grid->currentColumn(), 3);
    grid->setCurrentCell(1, 5);
    w.EditCurrentCell();
    QTest::keyClick(w.txtInput(), Qt::Key_Tab);
    // Column 5 is value 4, q1's last answer, so Tab moves to the first iteration's value 1 in
    // column 2.
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 2);
    // In the last row, back to row 1.
    grid->setCurrentCell(grid->rowCount() - 1, 6);
    w.EditCurrentCell();
    // Return moves on as Tab does. The last row's column 6 is value 5, the rating's highest, so no
    // editable cell is left after it.
    QTest::keyClick(w.txtInput(), Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);
    grid->setFocus();

    // A digit on a block fills only its editable cells; Delete clears the whole block.
    grid->setCurrentCell(2, 1);
    // The block is iterations 1 and 2 by values 0 to 3. Only values 1 and 2 take counts, so the
    // digit lands in four of the eight cells. The range is selected after the current cell is set,
    // since setting that can change the selection.
    grid->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 4), true);
    EXPECT_TRUE(w.grdVotes_KeyDown(Qt::Key_7, Qt::NoModifier, QStringLiteral("7")));
    EXPECT_EQ(cell(w, 2, 1), QString());
    EXPECT_EQ(cell(w, 2, 2), QStringLiteral("7"));
    EXPECT_EQ(cell(w, 3, 3), QStringLiteral("7"));
    EXPECT_EQ(cell(w, 3, 4), QString());  // a series of 2 answers from 1 has no value 3
    EXPECT_TRUE(w.grdVotes_KeyDown(Qt::Key_Delete, Qt::NoModifier, QString()));
    EXPECT_EQ(cell(w, 2, 2), QString());
    EXPECT_EQ(cell(w, 3, 3), QString());
    // Shift alone does nothing.
    EXPECT_FALSE(w.grdVotes_KeyDown(Qt::Key_7, Qt::ShiftModifier, QStringLiteral("7")));
    w.grab().save(tallix::testing::pictureFolder(QStringLiteral("joinset")) + QStringLiteral("/manual-votes.png"));
}

TEST_F(CreateWindow, SavesManualVotes)
{
    frmCreate w(folder, slides);
    // A fixed clock makes the saved times predictable: the three records carry 09:05:00, 09:05:01
    // and 09:05:02, one second apart and all before 09:05:03.
    w.now = [] { return QDateTime(QDate(2008, 3, 7), QTime(9, 5, 3)); };
    ASSERT_TRUE(w.Form_Load());
    const auto put = [&w](int row, int column, const char *text) {
        // Writes to the item directly, not through the input box. The item must already exist, as
        // there is no null check.
        w.grdVotes()->item(row, column)->setText(QString::fromLatin1(text));
    };
    put(1, 2, "2");
    put(1, 4, "1");
    put(3, 2, "2");
    put(3, 3, "1");
    // Row 6, column 6 is value 5 of the rating's second item. The fraction is cut off, not
    // rounded: 2.7 gives two votes, saved as "5;5;".
    put(6, 6, "2.7");
    w.show();
    w.grab().save(tallix::testing::pictureFolder(QStringLiteral("joinset")) + QStringLiteral("/manual-votes-filled.png"));
    const QString target = folder + QStringLiteral("Manual Votes.rec");
    {
        // The inner block ends this script before the next ScopedPrompt is made.
        ScopedPrompt p;
        p.answerSaveFile(target);
        w.cmdSave_Click();
        EXPECT_EQ(p.asked().value(0).title, QStringLiteral("Manual Votes.rec"));
    }
    const QString base = folder;
    // A record holds the path, the answer count, the number of votes, one value per vote, the time
    // and the date with the day first. In q1, two counts for value 1 and one for value 3 become 3
    // votes, "1;1;3;". A series adds its iteration to the path, and rows without counts write no
    // record.
    EXPECT_EQ(readWholeFile(target).text,
        QStringLiteral("\"%1q1.tlx\",\"4\",\"3\",\"1;1;3;\",\"09:05:00\",\"07\\03\\2008\"\r\n"
                       "\"%1s.tlx;2\",\"2\",\"3\",\"1;1;2;\",\"09:05:01\",\"07\\03\\2008\"\r\n"
                       "\"%1r.tlx\",\"5\",\"2\",\"5;5;\",\"09:05:02\",\"07\\03\\2008\"\r\n")
            .arg(base));
    // Saving again asks first; No shows the dialog again, Cancel ends.
    ScopedPrompt again;
    again.answerSaveFile(target)
        .answerMsgBox(MsgResult::No, QStringLiteral("The file *Manual Votes.rec already exists.*"))
        .answerSaveFile(target)
        .answerMsgBox(MsgResult::Cancel, QStringLiteral("The file *Manual Votes.rec already exists.*"));
    w.cmdSave_Click();
}

TEST_F(CreateWindow, FailedWriteAndHugeCountsTold)
{
    frmCreate w(folder, slides);
    ASSERT_TRUE(w.Form_Load());
    w.grdVotes()->item(1, 2)->setText(QStringLiteral("1"));
    ScopedPrompt p;
    // The folders in this path do not exist, so the file cannot be created and the user must be
    // told.
    p.answerSaveFile(folder + QStringLiteral("no/such/folder.rec"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("The manual votes could not be saved as*"));
    w.cmdSave_Click();
    // Each counted vote becomes a value in the record, so the limit also bounds the record's
    // length. No save dialog is scripted for this second save: the count is refused before a file
    // name is asked for.
    w.grdVotes()->item(1, 3)->setText(QStringLiteral("999999999"));
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("A count cannot be more than 100000."));
    w.cmdSave_Click();
}

}  // namespace
}  // namespace tallix::joinset
