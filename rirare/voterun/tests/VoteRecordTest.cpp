// The matrix vote's line in votes.rec, its record in the run's copy and the per-vote copy.
#include "common/Records.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"

#include <QFile>

#include <functional>

namespace tallix::rirare {
namespace {

// Stores matrix votes through AppendVoteRecord and reads back what reached votes.rec, the run's
// copy of the lines and the per-vote settings file. The fixture is also the host that
// AppendVoteRecord talks to: its messages are collected, its retry question is answered by a
// function each test may set, and its clock stands still. SetUp prepares the items, the
// five-option template and the answers, store() then makes one vote of them, and fieldsOfLine()
// takes a written line apart.
class VoteRecord : public testing::WorkshopFixture, public VoteRecordHost
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({7, 12});
        // The folder has to exist before the template can be written into it.
        QDir().mkpath(vote.installFolder + kRirareFolder);
        ASSERT_TRUE(writeWholeFile(vote.installFolder + kRirareFolder + QStringLiteral("rirare5.mtx"),
            VoteSettingsTemplateText(5)));
        vote.keypadCount = 4;
        // One entry more than the four keypads; the trailing 0 must not reach the record.
        vote.liveVotes = {3, -1, -2, 10, 0};
    }

    VoteRecordResult store(int assessment = 3)
    {
        VoteRecordRequest request;
        // Counted from 0, so this is item 12, which gives the 12 in names such as risks.mtx12C3.
        // The assessment gives the 3 after the C.
        request.itemIndex = 1;
        request.assessment = assessment;
        request.optionCount = 5;
        request.templateOptionCount = 5;
        request.installFolder = vote.installFolder;
        return AppendVoteRecord(workshop, request, *this);
    }

    QStringList fieldsOfLine(int n) const
    {
        const QStringList lines = readText(QStringLiteral("votes.rec")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // A line past the end gives an empty list, so a test comparing fields fails instead of
        // reading out of range.
        if (n >= lines.size())
            return {};
        RecordReader reader(lines.at(n));
        QStringList fields;
        for (int i = 0; i < 8; ++i)
            fields << reader.readString();
        return fields;
    }

    void message(const QString &text, bool) override { messages << text; }
    // The function is tested first because calling an empty std::function throws.
    bool askRetry(const QString &why) override { return retry && retry(why); }
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)); }

    QStringList messages;
    std::function<bool(const QString &)> retry;  // none: a failed write is given up
};

TEST_F(VoteRecord, LineHoldsNameCountsAndOneEntryPerKeypad)
{
    EXPECT_EQ(store(), VoteRecordResult::Saved);
    const QStringList fields = fieldsOfLine(0);
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[0], folder + QStringLiteral("risks.mtx12C3"));
    EXPECT_EQ(fields[1], QStringLiteral("5"));
    EXPECT_EQ(fields[2], QStringLiteral("4"));
    // 3 is written as itself, -1 as a dash, the abstention -2 as X and 10 as A, so each keypad
    // takes one character and a semicolon.
    EXPECT_EQ(fields[3], QStringLiteral("3;-;X;A;"));
    EXPECT_FALSE(fields[4].isEmpty());
    EXPECT_FALSE(fields[5].isEmpty());
    EXPECT_EQ(fields[6], QString());
    EXPECT_EQ(fields[7], QString());
    // The last two fields are empty but still written, each as a pair of quotes.
    EXPECT_TRUE(readText(QStringLiteral("votes.rec")).endsWith(QStringLiteral(",\"\",\"\"\r\n")));
    // The run's copy: the same fields unquoted, behind a line end.
    EXPECT_TRUE(vote.voteLinesCopy.startsWith(QStringLiteral("\r\n") + folder + QStringLiteral("risks.mtx12C3,5,4,3;-;X;A;,")));
    EXPECT_TRUE(vote.voteLinesCopy.endsWith(QStringLiteral(",,")));
    // The file name has 12C3 before the extension, while the name in the line has it after.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("risks12C3.mtx")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(VoteRecord, AllKeypadsAreWrittenAndARevoteAddsALineButKeepsTheCopy)
{
    vote.keypadCount = 650;
    vote.liveVotes = QList<qint16>(651, -1);
    // Index 649 is keypad 650, the last one written, so a list cut short would lose this 2.
    vote.liveVotes[649] = 2;
    ASSERT_EQ(store(), VoteRecordResult::Saved);
    // Marks the copy made by the first vote; if the revote wrote it again, this text would be
    // gone.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("risks12C3.mtx"), QStringLiteral("kept")));
    ASSERT_EQ(store(), VoteRecordResult::Saved);
    EXPECT_EQ(fieldsOfLine(0).value(3).count(QLatin1Char(';')), 650);
    EXPECT_TRUE(fieldsOfLine(0).value(3).endsWith(QStringLiteral("2;")));
    // Both lines carry the same name, and the older one stays in front.
    EXPECT_EQ(fieldsOfLine(1).value(0), fieldsOfLine(0).value(0));
    EXPECT_EQ(readText(QStringLiteral("risks12C3.mtx")), QStringLiteral("kept"));
}

TEST_F(VoteRecord, UntitledProcessVotesUnderNull)
{
    process.processPath = folder + QStringLiteral("NULL");
    ASSERT_EQ(store(2), VoteRecordResult::Saved);
    // The line keeps NULL in the name, but the copy's file name leaves it out and begins with the
    // item number.
    EXPECT_EQ(fieldsOfLine(0).value(0), folder + QStringLiteral("NULL12C2"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("12C2.mtx")));
}

TEST_F(VoteRecord, ReadOnlyResultsOrMissingTemplateStoreNothing)
{
    writeVotes({QStringLiteral("older")});
    QFile(folder + QStringLiteral("votes.rec")).setPermissions(QFileDevice::ReadOwner);
    EXPECT_EQ(store(), VoteRecordResult::ReadOnly);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], folder + QStringLiteral("votes.rec is read only - not saving"));
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), QStringLiteral("older\r\n"));
    // A refused vote must leave no trace in the run's copy or the folder either.
    EXPECT_TRUE(vote.voteLinesCopy.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("risks12C3.mtx")));

    // Makes the file writable again, so that only the template can stop the next store.
    QFile(folder + QStringLiteral("votes.rec")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(vote.installFolder + kRirareFolder + QStringLiteral("rirare5.mtx"));
    messages.clear();
    EXPECT_EQ(store(), VoteRecordResult::NoTemplate);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not find file: ")));
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("rirare5.mtx. Vote result not saved.")));
    // The older line stands alone: without its template a vote adds nothing to the results.
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), QStringLiteral("older\r\n"));
}

TEST_F(VoteRecord, FailedWriteIsReportedAndOfferedAgainSoNoAnswerIsLost)
{
    // A folder where the results file should be: the append fails until it is gone.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("votes.rec")));
    QStringList asked;
    // Clears the obstacle and answers yes only if that worked, so the second attempt can create
    // the file.
    retry = [&](const QString &why) {
        asked << why;
        return QDir(folder + QStringLiteral("votes.rec")).removeRecursively();
    };
    EXPECT_EQ(store(), VoteRecordResult::Saved);
    // One question means the second attempt succeeded.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked[0].isEmpty());
    EXPECT_EQ(fieldsOfLine(0).value(3), QStringLiteral("3;-;X;A;"));

    // Given up: reported, nothing in the copy of the lines.
    vote.voteLinesCopy.clear();
    // The file saved above has to go, because a folder cannot be made under the name of an
    // existing file.
    QFile::remove(folder + QStringLiteral("votes.rec"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("votes.rec")));
    retry = [&](const QString &) { return false; };
    EXPECT_EQ(store(), VoteRecordResult::NotSaved);
    // The run's copy must not hold a line that never reached the file.
    EXPECT_TRUE(vote.voteLinesCopy.isEmpty());
}

}  // namespace
}  // namespace tallix::rirare
