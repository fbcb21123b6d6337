#include "rirare/results/VoteLoading.h"

#include "rirare/results/tests/ResultsFixtures.h"

#include <QFile>

namespace tallix::rirare::testing {
namespace {

using VoteLoading = WorkshopFixture;

TEST_F(VoteLoading, PackedAndEntryTextsReadByTheirFirstCharacter)
{
    writeVotes({line(QStringLiteral("risks.mtx12C3"), 5, QStringLiteral("12X-A")),
        line(QStringLiteral("risks.mtx12C4"), 2, QStringLiteral("10;3;"))});
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx12C3")));
    EXPECT_EQ(live(5), (QList<qint16>{1, 2, -2, -1, 10}));
    EXPECT_EQ(vote.keypadCount, 5);
    EXPECT_EQ(process.optionCount, 5);
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx12C4")));
    // The count only grows; keypads the line does not reach have no vote.
    EXPECT_EQ(vote.liveVotes, (QList<qint16>{1, 3, -1, -1, -1, 0}));
}

TEST_F(VoteLoading, PerVoteCopyNameReadsAsTheVoteName)
{
    writeVotes({line(QStringLiteral("risks.mtx12C3"), 3, QStringLiteral("1;2;3;"))});
    EXPECT_EQ(normaliseVoteName(process, QStringLiteral("risks12C3.mtx")), QStringLiteral("risks.mtx12C3"));
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks12C3.mtx")));
    EXPECT_EQ(live(3), (QList<qint16>{1, 2, 3}));

    // A process whose name also occurs in the item number: only the stem is normalised.
    process.processPath = folder + QStringLiteral("1.mtx");
    EXPECT_EQ(normaliseVoteName(process, QStringLiteral("112C3.mtx")), QStringLiteral("1.mtx12C3"));
    EXPECT_EQ(normaliseVoteName(process, QStringLiteral("1.mtx12C3")), QStringLiteral("1.mtx12C3"));
}

TEST_F(VoteLoading, LastLineCountsAndMergedMeetingsFollowEachOther)
{
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;")),
        line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("3;4;5;"))});
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(3), (QList<qint16>{3, 4, 5}));

    ASSERT_TRUE(loadLiveVotes(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(vote.keypadCount, 5);
    EXPECT_EQ(live(5), (QList<qint16>{1, 2, 3, 4, 5}));
}

TEST_F(VoteLoading, KeypadListsGrowKeepingTheirAnswers)
{
    vote.keypadCount = 2;
    vote.liveVotes = {3, 4, 0};
    vote.keypadFilter = {1, 1, 0};
    vote.postalVotes = {5, 6, 0};
    vote.keypadCount = 4;
    vote.GrowKeypadArrays();
    // The former spare is a keypad that has not voted; the new spare is cleared.
    EXPECT_EQ(vote.liveVotes, (QList<qint16>{3, 4, -1, -1, 0}));
    EXPECT_EQ(vote.keypadFilter, (QList<qint16>{1, 1, 0, 0, 0}));
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{5, 6, 0}));
    vote.keypadCount = 1;
    vote.SizeKeypadArrays(false);
    EXPECT_EQ(vote.liveVotes, (QList<qint16>{3, 0}));
    EXPECT_EQ(vote.postalVotes, QList<qint16>{5});
}

TEST_F(VoteLoading, MergedMeetingsLeaveThePostalAnswersAlone)
{
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;")),
        line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("3;4;5;"))});
    vote.postalVotes = {2, 0};
    ASSERT_TRUE(loadLiveVotes(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_TRUE(vote.voteLoaded);
    // No postal answers of 0 for the keypads of the second meeting.
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{2, 0}));

    EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx2C1")));
    EXPECT_FALSE(vote.voteLoaded);
}

TEST_F(VoteLoading, ALineIsTheVotesOnlyWhenItNamesExactlyThatVote)
{
    // Another process whose name ends the same way comes last: it is not this process's vote.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 1, QStringLiteral("2;")),
        line(QStringLiteral("myrisks.mtx1C1"), 1, QStringLiteral("4;")),
        line(QStringLiteral("risks.mtx1C10"), 1, QStringLiteral("9;"))});
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(1), QList<qint16>{2});
    ASSERT_TRUE(loadLiveVotes(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(1), QList<qint16>{2});
    // Letter case does not count, as on the original system.
    vote.lineCache.reset();
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("RISKS.MTX1C1")));
    EXPECT_EQ(live(1), QList<qint16>{2});

    // With only the other process's line and the sifter's (assessment 10), the vote has none.
    writeVotes({line(QStringLiteral("myrisks.mtx1C1"), 1, QStringLiteral("4;")),
        line(QStringLiteral("risks.mtx1C10"), 1, QStringLiteral("9;"))});
    vote.lineCache.reset();
    EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(vote.keypadCount, 1);
    EXPECT_FALSE(loadLiveVotes(workshop, QStringLiteral("risks.mtx1C1")));
}

TEST_F(VoteLoading, RunCopyIsPreferredAndChangesAreSeen)
{
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 1, QStringLiteral("2;"))});
    vote.voteLinesCopy = folder + QStringLiteral("risks.mtx1C1,5,1,4;,10:00,18/12/2026,,\r\n");
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(1), QList<qint16>{4});
    vote.voteLinesCopy += folder + QStringLiteral("risks.mtx1C1,5,1,5;,10:01,18/12/2026,,\r\n");
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(1), QList<qint16>{5});
    vote.voteLinesCopy.clear();
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(1), QList<qint16>{2});
}

// One line of votes.rec as written, and the answers a load of its vote must give when it is the
// vote's last line.
struct WrittenVote
{
    QString name;
    int options;
    QString entries;
    QString postal;  // the seventh field
    QList<qint16> live;
    QList<qint16> postalVotes;
};

TEST_F(VoteLoading, IndexBuiltOnceFindsTheLastLineOfEveryVote)
{
    const QList<WrittenVote> written{
        {QStringLiteral("risks.mtx1C1"), 5, QStringLiteral("1;2;3;"), {}, {1, 2, 3}, {0}},
        {QStringLiteral("risks.mtx2C1"), 5, QStringLiteral("4;-;X;"), QStringLiteral("2X"), {4, -1, -2}, {2, -2, 0}},
        {QStringLiteral("risks.mtx1C2"), 3, QStringLiteral("A;1;;"), {}, {10, 1, 0}, {0}},
        // A revote of item 1: its second line counts, also where it names the vote in capitals.
        {QStringLiteral("risks.mtx1C1"), 5, QStringLiteral("5;5;1;"), QStringLiteral("3"), {5, 5, 1}, {3, 0}},
        {QStringLiteral("myrisks.mtx2C1"), 5, QStringLiteral("1;1;1;"), {}, {1, 1, 1}, {0}},
        {QStringLiteral("risks.mtx2C10"), 5, QStringLiteral("2;2;2;"), {}, {2, 2, 2}, {0}},
        {QStringLiteral("RISKS.MTX1C2"), 4, QStringLiteral("2;3;4;"), {}, {2, 3, 4}, {0}},
        {QStringLiteral("risks.mtx3C1"), 5, QStringLiteral("3-X"), QStringLiteral("41"), {3, -1, -2}, {4, 1, 0}},
        {QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("2;-;2;"), {}, {2, -1, 2}, {0}},
    };
    QStringList lines;
    QHash<QString, WrittenVote> last;
    for (const WrittenVote &w : written) {
        lines << QStringLiteral("\"%1%2\",%3,3,\"%4\",\"10:00:00\",\"18/12/2026\",\"%5\",\"\"")
                     .arg(folder, w.name)
                     .arg(w.options)
                     .arg(w.entries, w.postal);
        last.insert(w.name.toUpper(), w);
    }
    writeVotes(lines);

    // Every vote in turn, twice over and in both letter cases, from the one index.
    const QStringList names{QStringLiteral("risks.mtx3C1"), QStringLiteral("risks.mtx1C1"),
        QStringLiteral("myrisks.mtx2C1"), QStringLiteral("risks.mtx2C10"), QStringLiteral("risks.mtx1C2"),
        QStringLiteral("risks.mtx2C1"), QStringLiteral("RISKS.MTX2C1"), QStringLiteral("risks2C1.mtx")};
    const ResultsLineCache *built = nullptr;
    for (int round = 0; round < 2; ++round) {
        for (const QString &name : names) {
            SCOPED_TRACE(name.toStdString());
            const WrittenVote &w = last[normaliseVoteName(process, name).toUpper()];
            ASSERT_TRUE(loadVoteResult(workshop, name));
            EXPECT_EQ(live(3), w.live);
            EXPECT_EQ(vote.postalVotes, w.postalVotes);
            EXPECT_EQ(process.optionCount, w.options);
            if (!built)
                built = vote.lineCache.get();
            EXPECT_EQ(vote.lineCache.get(), built) << "the lines were read again";
        }
    }
    // A name without a line loads nothing from the same index.
    EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx9C1")));
    EXPECT_EQ(vote.lineCache.get(), built);
}

TEST_F(VoteLoading, LinesEndAtCrLfAlone)
{
    // A line ended by LF before its CR LF loses the LF; a lone CR stays inside its line; the last
    // line needs no end.
    const QString text = line(QStringLiteral("risks.mtx1C1"), 1, QStringLiteral("2;")) + QStringLiteral("\n\r\n")
        + line(QStringLiteral("risks.mtx2C1"), 1, QStringLiteral("3;")) + QStringLiteral("\r\r\n")
        + line(QStringLiteral("risks.mtx3C1"), 1, QStringLiteral("4;"));
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("votes.rec"), text));
    for (const auto &[name, answer] : {std::pair{"risks.mtx1C1", 2}, {"risks.mtx2C1", 3}, {"risks.mtx3C1", 4}}) {
        ASSERT_TRUE(loadVoteResult(workshop, QString::fromLatin1(name))) << name;
        EXPECT_EQ(live(1), QList<qint16>{qint16(answer)}) << name;
    }
}

TEST_F(VoteLoading, TextsOutsideAsciiReadAsTheFileHoldsThem)
{
    // The file as bytes: UTF-8 (with or without its byte order mark) or, when it is no UTF-8,
    // the Windows code page, one byte a character.
    struct Case
    {
        const char *why;
        QByteArray entries;
        QByteArray head;
        QList<qint16> live;
    };
    const Case cases[] = {
        {"a mark before the first line", "1;2;3;", "\xEF\xBB\xBF", {1, 2, 3}},
        {"one character a keypad, one of two bytes", "1\xC3\xA9" "2", {}, {1, 0, 2}},
        {"one character a keypad in the code page", "1\xE9" "2", {}, {1, 0, 2}},
        {"entries that begin outside ASCII", "\xC3\xA9;2;\xE2\x82\xAC" "4;", {}, {0, 2, 0}},
        {"code page entries that begin outside ASCII", "\xE9;2;\x80" "4;", {}, {0, 2, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray text = c.head + line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("%1")).toUtf8()
            + "\r\n";
        ASSERT_TRUE(writeWholeBytes(folder + QStringLiteral("votes.rec"), QByteArray(text).replace("%1", c.entries)));
        ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
        EXPECT_EQ(live(3), c.live);
    }
}

TEST_F(VoteLoading, FileChangedBetweenTwoLoadsIsReadAgain)
{
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;"))});
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(2), (QList<qint16>{1, 2}));

    // A revote appended at once, as the run appends it.
    QFile file(folder + QStringLiteral("votes.rec"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write((line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("3;4;")) + QStringLiteral("\r\n")).toUtf8());
    file.close();
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(2), (QList<qint16>{3, 4}));

    // The file written anew at once with the same size: only its answers differ.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;")),
        line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("5;1;"))});
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(2), (QList<qint16>{5, 1}));

    // Gone: the vote has no answers; back again: they are read.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("votes.rec")));
    EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("2;2;"))});
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(live(2), (QList<qint16>{2, 2}));
}

TEST_F(VoteLoading, PassLooksTheFileUpOnceAndForgetsItAfterwards)
{
    // Missing in a pass, the files are found once written after it.
    {
        const VotesPass pass(vote);
        EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
        EXPECT_FALSE(loadPostalVotes(workshop, QStringLiteral("risks.mtx1C1")));
        EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx2C1")));
    }
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"3;\"")});
    ASSERT_TRUE(loadPostalVotes(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{3, 0}));
    // A results file in other letter cases, as a copy from another system names it.
    writeLines(QStringLiteral("Votes.REC"), {line(QStringLiteral("risks.mtx1C1"), 1, QStringLiteral("2;"))});
    {
        const VotesPass pass(vote);
        ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
        const VotesPass inner(vote);
        EXPECT_EQ(getVotesRecPath(workshop), folder + QStringLiteral("Votes.REC"));
        ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
        EXPECT_EQ(live(1), QList<qint16>{2});
    }
    EXPECT_EQ(vote.votesPassDepth, 0);
    // Renamed after the pass: the next load looks again.
    ASSERT_TRUE(QFile::rename(folder + QStringLiteral("Votes.REC"), folder + QStringLiteral("VOTES.rec")));
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(getVotesRecPath(workshop), folder + QStringLiteral("VOTES.rec"));
}

TEST_F(VoteLoading, PostalAnswers)
{
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"%1risks.mtx1C1\",\"1;2;X;\"").arg(folder),
                                                QStringLiteral("\"risks.mtx2C1\",\"3X-\"")});
    ASSERT_TRUE(loadPostalVotes(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{1, 2, -2, 0}));
    ASSERT_TRUE(loadPostalVotes(workshop, QStringLiteral("risks.mtx2C1")));
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{3, -2, -1, 0}));
    // Without a line the list is cut to its first entry.
    EXPECT_FALSE(loadPostalVotes(workshop, QStringLiteral("risks.mtx3C1")));
    EXPECT_EQ(vote.postalVotes, QList<qint16>{3});

    // A seventh field holds postal entries, one character each.
    writeVotes({QStringLiteral("\"%1risks.mtx1C1\",5,2,\"1;2;\",\"t\",\"d\",\"4;X\",\"\"").arg(folder)});
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{4, 0, -2, 0}));
}

TEST_F(VoteLoading, PostalIndexFindsTheLastLineOfEveryVoteAndSeesChanges)
{
    // Lines by the folder and name, by the name alone, in other letter cases, revoted, and of
    // another process whose name ends the same way.
    writeLines(QStringLiteral("risks.pst"),
        {QStringLiteral("\"%1risks.mtx1C1\",\"1;2;\"").arg(folder), QStringLiteral("\"risks.mtx2C1\",\"3X-\""),
            QStringLiteral("\"myrisks.mtx1C1\",\"5;5;\""), QStringLiteral("\"RISKS.MTX1C1\",\"4;\""),
            QStringLiteral("\"risks.mtx2C1\",\"2;2;2;\""),
            QStringLiteral("\"%1risks.mtx3C1\",\"X\"").arg(folder.toUpper())});
    const struct
    {
        QString name;
        bool found;
        QList<qint16> postal;
    } cases[] = {
        {QStringLiteral("risks.mtx1C1"), true, {4, 0}},
        {QStringLiteral("risks.mtx2C1"), true, {2, 2, 2, 0}},
        {QStringLiteral("myrisks.mtx1C1"), true, {5, 5, 0}},
        {QStringLiteral("risks.mtx3C1"), true, {-2, 0}},
        {QStringLiteral("Risks.Mtx2C1"), true, {2, 2, 2, 0}},
        {QStringLiteral("risks.mtx4C1"), false, {}},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_EQ(loadPostalVotes(workshop, c.name), c.found);
            if (c.found) {
                EXPECT_EQ(vote.postalVotes, c.postal);
            } else {
                EXPECT_EQ(vote.postalVotes.size(), 1);
            }
        }

    // A postal line appended between two loads counts at once; a file gone has none.
    QFile file(folder + QStringLiteral("risks.pst"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArrayLiteral("\"risks.mtx4C1\",\"1;\"\r\n"));
    file.close();
    ASSERT_TRUE(loadPostalVotes(workshop, QStringLiteral("risks.mtx4C1")));
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{1, 0}));
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx4C1\",\"3;\"")});
    ASSERT_TRUE(loadPostalVotes(workshop, QStringLiteral("risks.mtx4C1")));
    EXPECT_EQ(vote.postalVotes, (QList<qint16>{3, 0}));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("risks.pst")));
    EXPECT_FALSE(loadPostalVotes(workshop, QStringLiteral("risks.mtx4C1")));
}

TEST_F(VoteLoading, MissingFilesAndBrokenCounts)
{
    EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_FALSE(loadLiveVotes(workshop, QStringLiteral("risks.mtx1C1")));
    // A count that is not a number ends the load after the file was found: true, nothing read.
    writeVotes({QStringLiteral("\"%1risks.mtx1C1\",5,many,\"1;2;\",\"t\",\"d\",\"\",\"\"").arg(folder)});
    EXPECT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(vote.keypadCount, 0);
    // An empty answers text is no result.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 3, QString())});
    EXPECT_FALSE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    EXPECT_EQ(vote.liveVotes, (QList<qint16>{-1, -1, -1, 0}));
}

TEST_F(VoteLoading, CountsAndMeans)
{
    vote.liveVotes = {1, 1, 1, 2, -2, 10, 0};
    vote.postalVotes = {2, 2, 0};
    process.useZeroForAbstain = true;
    QList<qint16> dist(3, 9);
    countVotesPerOption(process, vote, dist);
    EXPECT_EQ(dist, (QList<qint16>{3, 1, 9}));
    EXPECT_EQ(vote.abstainCount, 1);
    EXPECT_FLOAT_EQ(distributionMean(dist), 1.25f);
    process.voteSource = 1;
    countVotesPerOption(process, vote, dist);
    EXPECT_EQ(dist, (QList<qint16>{0, 2, 9}));
    process.voteSource = 2;
    countVotesPerOption(process, vote, dist);
    EXPECT_EQ(dist, (QList<qint16>{3, 3, 9}));

    EXPECT_FLOAT_EQ(distributionMean({5, 0}), 5);
    EXPECT_FLOAT_EQ(distributionMean({0, 0, 0}), 0);
    EXPECT_FLOAT_EQ(distributionMean({}), 0);
    QList<qint16> unsized;
    countVotesPerOption(process, vote, unsized);
    EXPECT_TRUE(unsized.isEmpty());
}

TEST_F(VoteLoading, OldResultsFileIsMigratedOnceByTheNamesOnly)
{
    process.processPath = folder + QStringLiteral("12.mtx");
    writeVotes({line(QStringLiteral("other.tlx"), 2, QStringLiteral("1;2;"))});
    // A process named with digits: counts and answers must not change.
    writeLines(QStringLiteral("12.rec"), {QStringLiteral("\"121C1.mtx\",12,3,\"12;1;2;\",\"t\",\"d\",\"\",\"\"")});
    const QString path = getVotesRecPath(workshop);
    EXPECT_EQ(path, folder + QStringLiteral("votes.rec"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("12.rec")));
    EXPECT_EQ(readText(QStringLiteral("votes.rec")),
        line(QStringLiteral("other.tlx"), 2, QStringLiteral("1;2;")) + QStringLiteral("\r\n")
            + QStringLiteral("\"12.mtx1C1\",12,3,\"12;1;2;\",\"t\",\"d\",\"\",\"\"\r\n"));
    // Once a run: a second old file is left alone.
    writeLines(QStringLiteral("12.rec"), {QStringLiteral("x")});
    getVotesRecPath(workshop);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("12.rec")));

    // A one-digit stem in a folder and an item number holding it: only the file's stem moves.
    QFile::remove(folder + QStringLiteral("votes.rec"));
    process.processPath = folder + QStringLiteral("1.mtx");
    vote.votesFileMigrated = false;
    writeLines(QStringLiteral("1.rec"),
        {QStringLiteral("\"/talks/11/112C3.mtx\",3,3,\"1;2;1;\",\"t\",\"d\",\"\",\"\""), QStringLiteral("\"113C1.mtx\",3,1,\"2;\"")});
    getVotesRecPath(workshop);
    EXPECT_EQ(readText(QStringLiteral("votes.rec")),
        QStringLiteral("\"/talks/11/1.mtx12C3\",3,3,\"1;2;1;\",\"t\",\"d\",\"\",\"\"\r\n\"1.mtx13C1\",3,1,\"2;\"\r\n"));

    // A process named "votes" never takes votes.rec for its old file.
    const QString before = readText(QStringLiteral("votes.rec"));
    process.processPath = folder + QStringLiteral("votes.mtx");
    vote.votesFileMigrated = false;
    getVotesRecPath(workshop);
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), before);
}

}  // namespace
}  // namespace tallix::rirare::testing
