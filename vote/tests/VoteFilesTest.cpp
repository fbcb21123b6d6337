/*
 * Checks the small text files through which a vote passes its state on: active keypads, box
 * position, result word and fade setting. The tests work on real files in the install folder, and
 * the fixture clears the main ones before each test so that an earlier run can't colour the
 * result. Most tests write a file, call the reader and compare what it leaves in the state or
 * definition; the others call a writer and read the raw text back. Since the folder is shared,
 * tests running at the same time would disturb each other.
 */
#include "vote/VoteFiles.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include "common/Files.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace vote_files_test {

class VoteFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.installFolder = tallix::installFolder();
        // Both spellings of the result word's file are removed, because the reader ignores case
        // and would find either one.
        for (const char *name :
            {"voteTerminated.txt", "voteterminated.txt", "ActiveKeypads.dat", "vbox.txt", "tlx.ini"})
            tallix::deleteMarker(file(name));
    }

    QString file(const char *name) const { return state.installFolder + QLatin1String(name); }
    void write(const char *name, const QString &text) const
    {
        // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be
        // void.
        ASSERT_TRUE(tallix::writeWholeFile(file(name), text));
    }

    VoteRunState state;
};

struct ActiveCase
{
    const char *name;
    const char *content;  // nullptr: no file
    QStringList expected;
};

// GoogleTest finds this by its argument type and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const ActiveCase &c, std::ostream *os)
{
    *os << c.name;
}

class VoteActiveKeypadsTest
    : public VoteFilesTest
    , public ::testing::WithParamInterface<ActiveCase>
{
};

TEST_P(VoteActiveKeypadsTest, Read)
{
    const ActiveCase &c = GetParam();
    if (c.content)
        write("ActiveKeypads.dat", QString::fromLatin1(c.content));
    // A value no case expects, so the test also shows that the old list is replaced when there is
    // no file at all.
    state.activeKeypads = {QStringLiteral("99")};
    ReadActiveKeypads(state);
    EXPECT_EQ(state.activeKeypads, c.expected);
}

// With nothing usable the list holds one empty string and is not itself empty, so its size is 1.
// An entry containing a blank is dropped, not trimmed: "3,4 ,7" gives 3 and 7.
INSTANTIATE_TEST_SUITE_P(VoteFiles, VoteActiveKeypadsTest,
    ::testing::Values(ActiveCase{"EdgeCommasDropped", ",3,4,7,", {"3", "4", "7"}},
        ActiveCase{"EntryWithBlankDropped", "3,4 ,7", {"3", "7"}}, ActiveCase{"EmptyFile", "", {QString()}},
        ActiveCase{"NoFile", nullptr, {QString()}}, ActiveCase{"OnlyBlanks", " , ", {QString()}},
        ActiveCase{"FirstLineOnly", "1,2\r\n5,6", {"1", "2"}}),
    [](const ::testing::TestParamInfo<ActiveCase> &info) { return std::string(info.param.name); });

TEST_F(VoteFilesTest, VotedKeypadsBecomeTheActiveKeypads)
{
    state.votedKeypads = {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9")};
    ASSERT_TRUE(WriteActiveKeypads(state, false));
    EXPECT_EQ(tallix::readWholeFile(file("ActiveKeypads.dat")).text, QStringLiteral("2,5,9"));
    EXPECT_EQ(state.activeKeypads, state.votedKeypads);

    // Nobody voted: nothing is written and the file stays.
    state.votedKeypads = {QString()};
    // A single empty entry counts as no voters. The call still succeeds, so true doesn't mean that
    // the file was written.
    ASSERT_TRUE(WriteActiveKeypads(state, false));
    EXPECT_EQ(tallix::readWholeFile(file("ActiveKeypads.dat")).text, QStringLiteral("2,5,9"));
}

TEST_F(VoteFilesTest, RestartWritesAllKeypadsAndReadsThemBack)
{
    // The comma at the end is dropped on writing, so no empty fourth keypad is read back.
    state.allKeypadsList = QStringLiteral("1,2,3,");
    ASSERT_TRUE(WriteActiveKeypads(state, true));
    EXPECT_EQ(tallix::readWholeFile(file("ActiveKeypads.dat")).text, QStringLiteral("1,2,3"));
    EXPECT_EQ(state.activeKeypads, QStringList({"1", "2", "3"}));
}

TEST_F(VoteFilesTest, VoteBoxPosition)
{
    formats::VoteDefinition def;
    def.VoteBoxLeft = 0.5f;
    // A missing file is no error: it returns true and sets both places to -1, replacing the 0.5
    // given above.
    EXPECT_TRUE(ReadVoteBoxPosition(state.installFolder, def));
    EXPECT_EQ(def.VoteBoxLeft, -1.0f);
    EXPECT_EQ(def.VoteBoxTop, -1.0f);
    write("vbox.txt", QStringLiteral("0.25,0.7\r\n"));
    EXPECT_TRUE(ReadVoteBoxPosition(state.installFolder, def));
    EXPECT_FLOAT_EQ(def.VoteBoxLeft, 0.25f);
    EXPECT_FLOAT_EQ(def.VoteBoxTop, 0.7f);
    write("vbox.txt", QStringLiteral("left,top\r\n"));
    // Text that isn't a number does return false, and -1 replaces the 0.25 from the read before.
    EXPECT_FALSE(ReadVoteBoxPosition(state.installFolder, def));
    EXPECT_EQ(def.VoteBoxLeft, -1.0f);
}

TEST_F(VoteFilesTest, ResultWordWrittenOncePerRun)
{
    EXPECT_EQ(ReadVoteStatus(state.installFolder), QString());
    write("voteActive.txt", QString());
    write("zaZudeActive.txt", QString());

    VoteStatusWriter writer(state.installFolder);
    EXPECT_TRUE(writer.WriteVoteStatus(result_word::VoteFinished));
    // The first word stands: a second call on the same writer returns false and leaves the file
    // alone.
    EXPECT_FALSE(writer.WriteVoteStatus(result_word::Exit));
    EXPECT_EQ(ReadVoteStatus(state.installFolder), QStringLiteral("Vote finished"));
    // The word goes in quotes on the first line and the process id on the second.
    EXPECT_EQ(tallix::readWholeFile(file("voteTerminated.txt")).text,
        QStringLiteral("\"Vote finished\"\r\n%1\r\n").arg(QCoreApplication::applicationPid()));
    EXPECT_FALSE(tallix::fileExists(file("voteActive.txt")));
    EXPECT_FALSE(tallix::fileExists(file("zaZudeActive.txt")));
}

TEST_F(VoteFilesTest, ResultWordFileIsFoundWithoutRegardToCase)
{
    write("voteterminated.txt", QStringLiteral("\"doVote\"\r\n12\r\n"));
    EXPECT_EQ(ReadVoteStatus(state.installFolder), QStringLiteral("doVote"));
}

TEST_F(VoteFilesTest, WriteTextFileAddsCrLfAndReportsAMissingFolder)
{
    ASSERT_TRUE(WriteTextFile(file("note.txt"), QStringLiteral("a,b")));
    EXPECT_EQ(tallix::readWholeFile(file("note.txt")).text, QStringLiteral("a,b\r\n"));
    const tallix::FileResult failed = WriteTextFile(file("no/such/folder/x.txt"), QStringLiteral("a"));
    // The missing folder is not created; the result turns false and carries an error text.
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error.isEmpty());
}

TEST_F(VoteFilesTest, ChartFadeSetting)
{
    ReadChartFadeSetting(state);
    EXPECT_FALSE(state.chartFade);
    write("tlx.ini", QStringLiteral("[Zazude]\r\nChart Fade,1\r\n"));
    ReadChartFadeSetting(state);
    EXPECT_TRUE(state.chartFade);
    // Here the name is in capitals, has no section above it and has its value on the next line,
    // yet it is still read. The 0 must also undo the true left by the read before.
    write("tlx.ini", QStringLiteral("CHART FADE\r\n0\r\n"));
    ReadChartFadeSetting(state);
    EXPECT_FALSE(state.chartFade);
}

}  // namespace vote_files_test
