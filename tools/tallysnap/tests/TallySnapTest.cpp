/*
 * Checks the proposed names directly and the whole of TallySnap::Run against real files in a
 * temporary folder. The fixture writes a votes.rec and fixes the clock, while a ScopedPrompt in
 * each Run test holds the answers to the dialogs in the order Run asks for them. The tests then
 * compare the outcome and the bytes on disk, so both a wrong result and a damaged file show up.
 */
#include "tools/tallysnap/TallySnap.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::tallysnap {
namespace {

using testing::ScopedPrompt;

// The first moment has a one-digit day and hour, which stay unpadded, and the second has two
// digits in both. Minutes and seconds below ten show the padding in both cases.
TEST(TallySnap, ProposedNames)
{
    EXPECT_EQ(ProposedSnapName(QDateTime(QDate(2008, 3, 7), QTime(9, 5, 3))),
        QStringLiteral("2008-03-7 9-05-03 votes.rec"));
    EXPECT_EQ(ProposedSnapName(QDateTime(QDate(2008, 12, 25), QTime(14, 0, 9))),
        QStringLiteral("2008-12-25 14-00-09 votes.rec"));
}

class SnapFolder : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works on a folder that
    // could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        // CR LF lines and bytes outside UTF-8: the copy must keep them as they are.
        results = QByteArray("\"C:\\Talks\\Q1.tlx\",4,3,\"1;2;-;\",\"10:00:00\",\"01/02/2008\"\r\n\xe9\xff\r\n");
        write(folder + QStringLiteral("votes.rec"), results);
        // A fixed clock makes the proposed name predictable, so CopiesByteForByte can compare it
        // as a whole.
        snap.now = [] { return QDateTime(QDate(2008, 3, 7), QTime(9, 5, 3)); };
    }
    // The ASSERT leaves only this helper, not the calling test. The file is flushed and closed
    // when f goes out of scope, so the bytes are on disk once the call returns.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing copy fails the comparison with the
    // non-empty results.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString folder;
    QByteArray results;
    TallySnap snap;
};

TEST_F(SnapFolder, CopiesByteForByte)
{
    ScopedPrompt p;
    const QString target = folder + QStringLiteral("copy.rec");
    p.answerSaveFile(target, QStringLiteral("Save votes.rec as..."))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Current voting results saved as *copy.rec"));
    const SnapResult r = snap.Run(folder);
    EXPECT_EQ(r.outcome, SnapOutcome::Saved);
    EXPECT_EQ(read(target), results);
    ASSERT_FALSE(p.asked().isEmpty());
    EXPECT_EQ(p.asked().first().title, QStringLiteral("2008-03-7 9-05-03 votes.rec"));
    // Nothing is left behind but the copy.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

// With the source gone, Run must stop at its first check: one message is scripted and no answer
// for a save dialog.
TEST_F(SnapFolder, MissingResultsOnlyTold)
{
    QFile::remove(folder + QStringLiteral("votes.rec"));
    ScopedPrompt p;
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot find *votes.rec"));
    EXPECT_EQ(snap.Run(folder).outcome, SnapOutcome::NoResults);
}

TEST_F(SnapFolder, BlankNameAndReplaceQuestion)
{
    const QString target = folder + QStringLiteral("old.rec");
    write(target, "old");
    ScopedPrompt p;
    // A blank name is refused; No brings the dialog back; Cancel ends without copying.
    p.answerSaveFile(QString())
        .answerMsgBox(MsgResult::Ok, QStringLiteral("You can not have a blank filename"))
        .answerSaveFile(target)
        .answerMsgBox(MsgResult::No, QStringLiteral("The file *old.rec already exists.*"))
        .answerSaveFile(target)
        .answerMsgBox(MsgResult::Cancel, QStringLiteral("The file *old.rec already exists.*"));
    EXPECT_EQ(snap.Run(folder).outcome, SnapOutcome::Cancelled);
    EXPECT_EQ(read(target), QByteArray("old"));

    // The second run takes the same existing target but answers Yes, which must replace the three
    // old bytes with the full results.
    ScopedPrompt again;
    again.answerSaveFile(target)
        .answerMsgBox(MsgResult::Yes, QStringLiteral("The file *old.rec already exists.*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Current voting results saved as*"));
    EXPECT_EQ(snap.Run(folder).outcome, SnapOutcome::Saved);
    EXPECT_EQ(read(target), results);
}

// A nullopt answer stands for a cancelled dialog. No message box is scripted, since Run returns at
// once without telling the user anything.
TEST_F(SnapFolder, CancelledDialogEndsQuietly)
{
    ScopedPrompt p;
    p.answerSaveFile(std::nullopt);
    EXPECT_EQ(snap.Run(folder).outcome, SnapOutcome::Cancelled);
}

// The source exists, so Run asks the replace question before it compares the paths. Even a Yes
// must end in the refusal, with votes.rec unchanged.
TEST_F(SnapFolder, NeverOntoTheSource)
{
    ScopedPrompt p;
    p.answerSaveFile(folder + QStringLiteral("votes.rec"))
        .answerMsgBox(MsgResult::Yes, QStringLiteral("The file *votes.rec already exists.*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("The results file cannot be saved over itself*"));
    EXPECT_EQ(snap.Run(folder).outcome, SnapOutcome::OntoSource);
    EXPECT_EQ(read(folder + QStringLiteral("votes.rec")), results);
}

TEST_F(SnapFolder, FailedCopyReported)
{
    ScopedPrompt p;
    // The parent folders do not exist, so the target does not open for input and no replace
    // question comes up. The write then fails, which leads to the error box.
    p.answerSaveFile(folder + QStringLiteral("no/such/folder/copy.rec"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("The voting results could not be saved as*"));
    const SnapResult r = snap.Run(folder);
    EXPECT_EQ(r.outcome, SnapOutcome::CopyFailed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(read(folder + QStringLiteral("votes.rec")), results);
}

}  // namespace
}  // namespace tallix::tallysnap
