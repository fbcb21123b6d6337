// The votes the set-up forms offer from quizslds.txt, and the number boxes' rules.
#include "quiz/QuizVoteList.h"
#include "quiz/tests/QuizFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

using testing::QuizFolder;

// Adds nothing to the folder fixture; it gives these tests a suite name of their own.
class OfferedVotesTest : public QuizFolder
{
};

TEST_F(OfferedVotesTest, BareNamesOfTheFolderWithACorrectAnswerAreOfferedAndPathsAreRefused)
{
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("2"));
    writeVote(QStringLiteral("Q2.tlx"), QStringLiteral("13"));
    writeVote(QStringLiteral("open.tlx"), QString());  // no correct answer
    // A vote beside the folder, named through a path: never read.
    QDir(folder()).mkpath(QStringLiteral("sub"));
    // This vote has a correct answer, so the path in its name is the one reason left for not
    // offering it.
    writeVote(QStringLiteral("sub/q9.tlx"), QStringLiteral("1"));
    writeFile(QStringLiteral("quizslds.txt"),
        QStringLiteral("\"q1.tlx\"\r\n\"sub/q9.tlx\"\r\n\"open.tlx\"\r\n\"../q1.tlx\"\r\n\"missing.tlx\"\r\n"
                       "\"q2.tlx\"\r\n\"sub\\q9.tlx\"\r\n\"%1/q1.tlx\"\r\n")
            .arg(folder()));
    const OfferedVotes offered = ReadOfferedVotes(folder());
    EXPECT_TRUE(offered.listFound);
    EXPECT_FALSE(offered.listEmpty);
    // Offered names keep the list's order and spelling: Q2.tlx on disk is found for "q2.tlx". The
    // vote without a correct answer and the missing one are left out without being reported as
    // refused.
    EXPECT_EQ(offered.names, QStringList({QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")}));
    // A name with a path is refused in each form tried here: a subfolder with either slash, a
    // parent folder, and a full path, even though that one leads to the q1.tlx offered above.
    EXPECT_EQ(offered.refused,
        QStringList({QStringLiteral("sub/q9.tlx"), QStringLiteral("../q1.tlx"), QStringLiteral("sub\\q9.tlx"),
            folder() + QStringLiteral("/q1.tlx")}));
    const QString note = RefusedVotesNote(offered.refused);
    EXPECT_TRUE(note.contains(QStringLiteral("../q1.tlx")));
    EXPECT_TRUE(RefusedVotesNote({}).isEmpty());
}

TEST_F(OfferedVotesTest, MissingAndEmptyListsAreToldApart)
{
    // Has to run before the list is written. The upper-case name below checks that the list is
    // found whatever its case, also on a case-sensitive file system.
    EXPECT_FALSE(ReadOfferedVotes(folder()).listFound);
    writeFile(QStringLiteral("QUIZSLDS.TXT"), QString());
    const OfferedVotes empty = ReadOfferedVotes(folder());
    EXPECT_TRUE(empty.listFound);
    EXPECT_TRUE(empty.listEmpty);
    EXPECT_TRUE(empty.names.isEmpty());
}

TEST(QuizNumberBoxes, TextsKeptAsTyped)
{
    struct Case
    {
        const char *typed;
        bool belowOne;
        const char *kept;
    };
    // A leading minus is dropped and the digits stay, so "-7" becomes "7"; a letter anywhere
    // empties the box.
    for (const Case &c : {Case{"12", false, "12"}, Case{"-7", false, "7"}, Case{"abc", false, ""},
             Case{"5x", false, ""}, Case{"0", false, "0"}, Case{"", false, ""}, Case{"-3", true, "3"},
             Case{"0", true, "0"}, Case{"7", true, "7"}, Case{"7a", true, ""}})
        EXPECT_EQ(CleanNumberBoxText(QString::fromLatin1(c.typed), c.belowOne), QString::fromLatin1(c.kept))
            << c.typed << " " << c.belowOne;
    EXPECT_EQ(BoxValue(QString()), 0);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(BoxValue(QStringLiteral("2.5")), 2);
    EXPECT_EQ(BoxValue(QStringLiteral("3.5")), 4);
    // Both ends count: 150 - 60 + 1 = 91. A range that ends before it starts gives 0.
    EXPECT_EQ(PlacesShown(60, 150), 91);
    EXPECT_EQ(PlacesShown(1, 0), 0);
}

}  // namespace
}  // namespace tallix::quiz
