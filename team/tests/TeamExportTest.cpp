// The team results workbook: the round scoring, the rounds read from their set-up files, and the
// workbook's layout, formats and values read back from the saved file.
#include "platform/workbook/Workbook.h"
#include "quiz/resultstable/WorkbookStyle.h"
#include "quiz/tests/QuizFiles.h"
#include "team/export/TeamExport.h"
#include "team/TeamSetupFile.h"

#include <gtest/gtest.h>

namespace tallix::team {
namespace {

using quiz::testing::QuizFolder;
using workbook::paletteColor;
namespace palette = results::palette;
namespace xl = workbook::xl;

// Builds one vote for the scoring tests. Every weight starts at 1, and the pairs then replace
// single entries by answer number: {2, 3.0} makes answer 2 worth 3 and leaves the others at 1.
ExportVote vote(const char *key, const char *responses, std::initializer_list<std::pair<int, double>> weights = {})
{
    ExportVote v;
    v.correctAnswer = QString::fromLatin1(key);
    v.responses = QString::fromLatin1(responses);
    v.weights.fill(1);
    for (const auto &[answer, weight] : weights)
        v.weights[size_t(answer)] = weight;
    return v;
}

// The member count is passed separately and not derived from the list, so a caller must keep the
// two in step: ":1:2:3:" goes with 3 and ":" with 0. The percentage divides by this count.
QuizTeam team(const char *members, qint16 count)
{
    return QuizTeam{QStringLiteral("T"), QString::fromLatin1(members), count};
}

// Each case gives the votes, a team and the four figures ScoreRound must return. Weighted adds the
// weight of each hit, maximum adds the best weight of each vote's key, and percentage is weighted
// / (maximum * members).
TEST(TeamExportScoring, RoundFiguresOfATeam)
{
    struct Case
    {
        const char *what;
        QList<ExportVote> votes;
        QuizTeam team;
        int raw;
        double weighted;
        double maximum;
        std::optional<double> percentage;
    };
    // In the first case keypads 1 and 2 hit key "13" and keypad 3 misses, so 2 / (1 * 3) gives two
    // thirds. A key naming an answer twice counts the hit twice but the maximum once, so the
    // percentage may pass 1. A product of zero, from an empty key or a team without members,
    // leaves no percentage, which differs from a percentage of 0.
    const Case cases[] = {
        {"every key character is an answer", {vote("13", "1;3;2;")}, team(":1:2:3:", 3), 2, 2.0, 1.0, 2.0 / 3},
        {"the weight of the answer", {vote("2", "2;2;", {{2, 3.0}})}, team(":1:2:", 2), 2, 6.0, 3.0, 1.0},
        {"x is the tenth answer", {vote("x", "10;1;", {{10, 2.0}})}, team(":1:2:", 2), 1, 2.0, 2.0, 0.5},
        {"a key naming an answer twice", {vote("33", "3;")}, team(":1:", 1), 2, 2.0, 1.0, 2.0},
        {"abstentions, no answers, keypads past the run", {vote("2", "X;-;1;")}, team(":1:2:4:9:", 4), 0, 0.0, 1.0,
            0.0},
        {"values outside the answers", {vote("1", "11;-5;20;1;")}, team(":1:2:3:", 3), 0, 0.0, 1.0, 0.0},
        {"an empty key adds nothing", {vote(" ", "1;1;")}, team(":1:2:", 2), 0, 0.0, 0.0, std::nullopt},
        {"no members", {vote("1", "1;")}, team(":", 0), 0, 0.0, 1.0, std::nullopt},
        {"three votes, four hits", {vote("1", "1;1;"), vote("2", "2;3;"), vote("3", "3;4;")}, team(":1:2:", 2), 4,
            4.0, 3.0, 4.0 / 6},
        // One character per keypad: each key character compared, 1 per hit, not counted raw.
        {"older layout, several key characters", {vote("13", "13-X")}, team(":1:2:3:4:", 4), 0, 2.0, 1.0, 0.5},
        {"older layout, tenth answer", {vote("x", "0A1-")}, team(":1:2:3:4:", 4), 0, 2.0, 1.0, 0.5},
        {"older layout, no answer is no value", {vote("x", "--")}, team(":1:2:", 2), 0, 0.0, 1.0, 0.0},
        {"no stored run", {vote("2", "")}, team(":1:", 1), 0, 0.0, 1.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RoundFigures f = ScoreRound(c.votes, c.team);
        EXPECT_EQ(f.raw, c.raw);
        EXPECT_DOUBLE_EQ(f.weighted, c.weighted);
        EXPECT_DOUBLE_EQ(f.maximum, c.maximum);
        // Both sides must agree on having a value before either is dereferenced. As an ASSERT it
        // leaves the whole test, so the cases after a mismatch are not run.
        ASSERT_EQ(f.percentage.has_value(), c.percentage.has_value());
        if (c.percentage) {
            EXPECT_NEAR(*f.percentage, *c.percentage, 1e-9);
        }
    }
}

// A vote's maximum is the best single weight among the key's answers and not their sum: with
// weights 2 and 3, key "13" gives 3, not 5.
TEST(TeamExportScoring, VoteMaximumAndRoundFileOfAction)
{
    quiz::AnswerWeights w;
    w.fill(1);
    w[1] = 2;
    w[3] = 3;
    w[0] = 0.5;
    EXPECT_DOUBLE_EQ(VoteMaximum(QStringLiteral("13"), w), 3);
    EXPECT_DOUBLE_EQ(VoteMaximum(QStringLiteral("33"), w), 3);
    EXPECT_DOUBLE_EQ(VoteMaximum(QStringLiteral("P"), w), 1);  // weights below 1 still give 1
    // The file name is what follows "team.exe ", matched in either case, up to the comma. The
    // space inside the name stays and the one before the comma goes. Without ".exe", as in the
    // last check, the result is empty.
    EXPECT_EQ(RoundFileOfAction(QStringLiteral("c:\\tallix\\team.EXE round 1.tqz ,Display")), "round 1.tqz");
    EXPECT_EQ(RoundFileOfAction(QStringLiteral("c:\\tallix\\Team.exe r2.tqz")), "r2.tqz");
    EXPECT_EQ(RoundFileOfAction(QStringLiteral("c:\\tallix\\team r2.tqz")), "");
}

// A presentation folder with two votes and round set-up files.
class TeamExportFolder : public QuizFolder
{
protected:
    // The weights count from slot 0, so {1, 1, 2.5} makes answer 2 of q1 worth 2.5. The hits the
    // tests below build on are keypads 1, 3 and 6 in q1 and keypads 1, 2, 4 and 5 in q2. With its
    // empty key, q3 is listed in a round but scores nothing.
    void SetUp() override
    {
        writeVote(QStringLiteral("q1.tlx"), QStringLiteral("2"), {1, 1, 2.5});
        writeVote(QStringLiteral("q2.tlx"), QStringLiteral("13"));
        writeVote(QStringLiteral("q3.tlx"), QString());
        // Keypads 1..6.
        writeVotes({{"q1.tlx", "2;1;2;-;X;2;"}, {"q2.tlx", "1;3;2;3;1;4;"}, {"q3.tlx", "1;1;1;1;1;1;"}});
    }

    // Goes through the program's own save, so the rounds are read from files in the real set-up
    // format. A failed ASSERT here leaves this helper but not the test that called it.
    void writeRound(const QString &file, const QStringList &votes, const TeamList &teams)
    {
        TeamQuizSettings s;
        s.QuizVotes = votes;
        s.Teams = teams;
        ASSERT_TRUE(SaveTeamQuizSetup(path(file), s).ok);
    }

    // Values are checked on the workbook returned here, which has been through the file, and
    // formats on the one kept in m_book. The checks are EXPECTs because ASSERT cannot be used in a
    // function that returns a value. The result may therefore be null, and callers must test it
    // before use.
    std::unique_ptr<workbook::Workbook> savedAndReadBack(const QList<ExportRound> &rounds)
    {
        m_book = BuildTeamResultsWorkbook(rounds);
        EXPECT_TRUE(m_book->SaveAs(path(QStringLiteral("out.xls")))) << m_book->LastError().toStdString();
        QString error;
        auto read = workbook::Workbook::Open(path(QStringLiteral("out.xls")), &error);
        EXPECT_TRUE(read) << error.toStdString();
        return read;
    }

    // Owns the built model for as long as the test runs, since the tests hold references to its
    // worksheet. Another call of savedAndReadBack replaces it and ends those references.
    std::unique_ptr<workbook::Workbook> m_book;
};

// Reads a cell of the first sheet by its address. An empty cell gives an invalid QVariant, which
// is how the tests tell "nothing written" from a written 0.
QVariant at(workbook::Workbook &book, const char *cell)
{
    return book.Worksheets(1)->Range(QLatin1String(cell)).Value();
}

// With one round, columns D to F hold the round, G stays empty as a gap and H to J hold the
// totals. The round's figures and the totals must then agree, apart from the rounding of the
// weighted total.
TEST_F(TeamExportFolder, OneRoundWritesColumnsAToJ)
{
    // The leading "=" in the name checks that a team name is stored as text and comes back
    // unchanged, not taken for a formula.
    writeRound(QStringLiteral("r1.tqz"), {QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx"), QStringLiteral("q3.tlx")},
        {{QStringLiteral("=Reds"), QStringLiteral(":1:2:3:"), 3}, {QStringLiteral("Blues"), QStringLiteral(":4:5:6:"), 3}});
    const QList<ExportRound> rounds = LoadExportRounds(folder(), {QStringLiteral("r1.tqz")});
    ASSERT_EQ(rounds.size(), 1);
    ASSERT_TRUE(rounds.first().found);
    const auto book = savedAndReadBack(rounds);
    ASSERT_TRUE(book);
    struct Cell
    {
        const char *cell;
        QVariant value;
    };
    // Reds: q1 keypads 1 and 3 (weight 2.5 each), q2 keypads 1 and 2; maximum 2.5 + 1.
    // Blues: q1 keypad 6, q2 keypads 4 and 5.
    const Cell cells[] = {
        {"D1", QStringLiteral("SCORES BY ROUND")},
        {"H1", QStringLiteral("TOTAL SCORES")},
        {"A2", QStringLiteral("Team")},
        {"B2", QStringLiteral("No. in Team")},
        {"C2", QVariant()},
        {"D2", QStringLiteral("r1.tqz")},
        {"E2", QStringLiteral("Raw Score")},
        {"F2", QStringLiteral("Weighted Score")},
        {"G2", QVariant()},
        {"H2", QStringLiteral("Total %")},
        {"I2", QStringLiteral("Total Raw")},
        {"J2", QStringLiteral("Total Weighted")},
        {"A3", QStringLiteral("=Reds")},
        {"B3", 3.0},
        {"E3", 4.0},
        {"F3", 7.0},
        {"I3", 4.0},
        {"J3", 7.0},
        {"A4", QStringLiteral("Blues")},
        {"E4", 3.0},
        {"F4", 4.5},
        {"J4", 4.0},  // 4.5 to the even neighbour
        {"A6", QStringLiteral("Round Details")},
        {"A7", QStringLiteral("r1.tqz")},
        {"A8", QStringLiteral("q1.tlx")},
        {"A10", QStringLiteral("q3.tlx")},
        {"A12", QStringLiteral("Team Members")},
        {"A13", QStringLiteral("=Reds")},
        {"B13", QStringLiteral("Blues")},
        {"A14", 1.0},
        {"B16", 6.0},
    };
    // An EXPECT for each cell, so one run reports every cell that differs and names it.
    for (const Cell &c : cells)
        EXPECT_EQ(at(*book, c.cell), c.value) << c.cell;
    // Reds score 7 of a possible 3 * 3.5 = 10.5, Blues 4.5 of 10.5. The total percentage uses the
    // unrounded 4.5, although J4 shows 4.
    EXPECT_NEAR(at(*book, "D3").toDouble(), 7.0 / (3 * 3.5), 1e-6);
    EXPECT_NEAR(at(*book, "H4").toDouble(), 4.5 / (3 * 3.5), 1e-6);

    // Formats on the model: percentages, the header, the team names, the frames.
    workbook::Worksheet &s = *m_book->Worksheets(1);
    EXPECT_EQ(s.Range("D3").format().numberFormat, "0.00%");
    EXPECT_EQ(s.Range("H4").format().numberFormat, "0.00%");
    // Text() gives the value as its number format shows it: 7 / 10.5 = 0.6667 becomes 66.67%.
    EXPECT_EQ(s.Range("D3").Text(), "66.67%");
    EXPECT_EQ(s.Range("E3").format().numberFormat, "");
    EXPECT_EQ(s.Range("J2").format().fill, paletteColor(palette::DarkTeal));
    EXPECT_TRUE(s.Range("J2").format().bold);
    EXPECT_EQ(s.Range("J2").format().fontColor, results::kWhite);
    EXPECT_EQ(s.Range("A3").format().fill, paletteColor(palette::DarkTeal));
    EXPECT_FALSE(s.Range("A3").format().bold);
    // Column C holds no values but is filled like the team's other cells, so the row has no break
    // in its colour.
    EXPECT_EQ(s.Range("C4").format().fill, paletteColor(palette::SkyBlue));
    EXPECT_EQ(s.Range("C4").format().horizontalAlignment, xl::Center);
    EXPECT_EQ(s.Range("J4").format().right.weight, xl::Medium);
    EXPECT_EQ(s.Range("A4").format().bottom.lineStyle, xl::Continuous);
    EXPECT_EQ(s.Range("A8").format().fill, paletteColor(palette::SkyBlue));
    EXPECT_EQ(s.Range("B13").format().horizontalAlignment, xl::Center);
    EXPECT_FALSE(s.Range("B13").format().bold);
    EXPECT_TRUE(s.Range("A12").format().bold);
    // The closing colon's empty cell is inside the members' frame.
    EXPECT_EQ(s.Range("B17").format().bottom.weight, xl::Medium);
    // Blues' keypads 4, 5 and 6 stand in rows 14 to 16. Splitting ":4:5:6:" leaves an empty piece
    // after the last colon, which takes row 17 without writing a value.
    EXPECT_FALSE(s.Range("B17").Value().isValid());
}

TEST_F(TeamExportFolder, ThreeRoundsMatchTeamsByNameAndRoundTheTotalOnce)
{
    const QuizTeam reds{QStringLiteral("Reds"), QStringLiteral(":1:3:"), 2};
    const QuizTeam blues{QStringLiteral("Blues"), QStringLiteral(":4:6:"), 2};
    const QuizTeam greens{QStringLiteral("Greens"), QStringLiteral(":2:"), 1};
    writeRound(QStringLiteral("r1.tqz"), {QStringLiteral("q1.tlx")}, {reds, blues});
    // Round 2 lists its teams in another order and without Greens; round 3 adds them.
    writeRound(QStringLiteral("r2.tqz"), {QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")}, {blues, reds});
    writeRound(QStringLiteral("r3.tqz"), {QStringLiteral("q1.tlx")}, {reds, greens, blues});
    const QList<ExportRound> rounds
        = LoadExportRounds(folder(), {QStringLiteral("r1.tqz"), QStringLiteral("R2.TQZ"), QStringLiteral("r3.tqz")});
    // One list for each team of the last round, in that round's order, with one entry per round:
    // the team's index there, or -1 when that round lacks it. Blues are second in round 1, first
    // in round 2 and third in round 3, hence {1, 0, 2}.
    const QList<QList<int>> matches = MatchTeamsByName(rounds);
    ASSERT_EQ(matches.size(), 3);
    EXPECT_EQ(matches.at(0), (QList<int>{0, 1, 0}));
    EXPECT_EQ(matches.at(1), (QList<int>{-1, -1, 1}));
    EXPECT_EQ(matches.at(2), (QList<int>{1, 0, 2}));

    const auto book = savedAndReadBack(rounds);
    ASSERT_TRUE(book);
    // Rounds in D to L, M empty, totals in N to P.
    EXPECT_EQ(at(*book, "D2"), QVariant(QStringLiteral("r1.tqz")));
    // The file was written as r2.tqz and is found under the other spelling, while the heading
    // keeps the name as it was asked for.
    EXPECT_EQ(at(*book, "G2"), QVariant(QStringLiteral("R2.TQZ")));
    EXPECT_EQ(at(*book, "L2"), QVariant(QStringLiteral("Weighted Score")));
    EXPECT_FALSE(at(*book, "M2").isValid());
    EXPECT_EQ(at(*book, "N2"), QVariant(QStringLiteral("Total %")));
    EXPECT_EQ(at(*book, "P2"), QVariant(QStringLiteral("Total Weighted")));
    EXPECT_EQ(at(*book, "N1"), QVariant(QStringLiteral("TOTAL SCORES")));
    // Row 3 Reds: 2.5 in each round of q1 (keypads 1 and 3) and q2's keypad 1 in round 2.
    EXPECT_EQ(at(*book, "A3"), QVariant(QStringLiteral("Reds")));
    EXPECT_EQ(at(*book, "F3"), QVariant(5.0));
    EXPECT_EQ(at(*book, "I3"), QVariant(6.0));
    // Raw hits 2 + 3 + 2 make 7, and weighted 5 + 6 + 5 make 16.
    EXPECT_EQ(at(*book, "O3"), QVariant(7.0));
    EXPECT_EQ(at(*book, "P3"), QVariant(16.0));
    // Row 4 Greens: only round 3 has them.
    EXPECT_EQ(at(*book, "A4"), QVariant(QStringLiteral("Greens")));
    for (const char *empty : {"D4", "E4", "F4", "G4", "H4", "I4"})
        EXPECT_FALSE(at(*book, empty).isValid()) << empty;
    // Greens took part in round 3 and missed, so a 0 is written. The cells of rounds without them
    // stay empty.
    EXPECT_EQ(at(*book, "K4"), QVariant(0.0));
    // Row 5 Blues: keypad 6 in q1 each round (2.5), q2's keypad 4 in round 2: 2.5 + 3.5 + 2.5.
    EXPECT_EQ(at(*book, "P5"), QVariant(8.0));  // 8.5 written once, to the even neighbour
    // The percentage comes from the sum before rounding, 8.5 / 17 = 0.5. Taken from the written 8
    // it would be about 0.47.
    EXPECT_NEAR(at(*book, "N5").toDouble(), 8.5 / (2 * (2.5 + 3.5 + 2.5)), 1e-6);
    // Round details under the three rounds, members of the last round's three teams.
    EXPECT_EQ(at(*book, "A7"), QVariant(QStringLiteral("Round Details")));
    // Each round has its own column of votes, so column B holds round 2: its name in row 8, q1 in
    // row 9 and q2 in row 10.
    EXPECT_EQ(at(*book, "B10"), QVariant(QStringLiteral("q2.tlx")));
    EXPECT_EQ(at(*book, "A12"), QVariant(QStringLiteral("Team Members")));
    EXPECT_EQ(at(*book, "B13"), QVariant(QStringLiteral("Greens")));
    EXPECT_EQ(at(*book, "B14"), QVariant(2.0));
}

TEST_F(TeamExportFolder, TheMembersTableIsAsHighAsATeamWasInAnyRound)
{
    // Reds had four members in round 1 and one in round 2, the last.
    writeRound(QStringLiteral("a.tqz"), {QStringLiteral("q1.tlx")},
        {{QStringLiteral("Reds"), QStringLiteral(":1:2:3:4:"), 4}});
    writeRound(QStringLiteral("b.tqz"), {QStringLiteral("q1.tlx")}, {{QStringLiteral("Reds"), QStringLiteral(":1:"), 1}});
    const auto rounds = LoadExportRounds(folder(), {QStringLiteral("a.tqz"), QStringLiteral("b.tqz")});
    const auto book = savedAndReadBack(rounds);
    ASSERT_TRUE(book);
    // One team, one vote: the members table starts in row 9 (M + N + 7), the names in row 10.
    EXPECT_EQ(at(*book, "A9"), QVariant(QStringLiteral("Team Members")));
    // The keypads listed are those of the last round, here just keypad 1. The four members of
    // a.tqz set the height of the table, so A12 to A14 are formatted but hold nothing.
    EXPECT_EQ(at(*book, "A11"), QVariant(1.0));
    workbook::Worksheet &s = *m_book->Worksheets(1);
    for (const char *cell : {"A11", "A12", "A13", "A14"}) {
        EXPECT_EQ(s.Range(cell).format().fill, paletteColor(palette::SkyBlue)) << cell;
        EXPECT_EQ(s.Range(cell).format().horizontalAlignment, xl::Center) << cell;
    }
    EXPECT_EQ(s.Range("A14").format().bottom.weight, xl::Medium);
    // The format ends with the fourth row: a row too many would colour A15 as well.
    EXPECT_NE(s.Range("A15").format().fill, paletteColor(palette::SkyBlue));
}

TEST_F(TeamExportFolder, TheTotalIsRoundedOnceWhenWritten)
{
    // One keypad, q1 answered 2 (2.5) in each of two rounds: 5, not 4.
    writeRound(QStringLiteral("a.tqz"), {QStringLiteral("q1.tlx")}, {{QStringLiteral("Solo"), QStringLiteral(":1:"), 1}});
    writeRound(QStringLiteral("b.tqz"), {QStringLiteral("q1.tlx")}, {{QStringLiteral("Solo"), QStringLiteral(":1:"), 1}});
    const auto book = savedAndReadBack(LoadExportRounds(folder(), {QStringLiteral("a.tqz"), QStringLiteral("b.tqz")}));
    ASSERT_TRUE(book);
    EXPECT_EQ(at(*book, "F3"), QVariant(2.5));
    EXPECT_EQ(at(*book, "I3"), QVariant(2.5));
    // With two rounds the totals stand in K to M. Rounding each 2.5 to its even neighbour first
    // would give 2 + 2 = 4.
    EXPECT_EQ(at(*book, "M3"), QVariant(5.0));
}

TEST_F(TeamExportFolder, RoundsNamedByPathsOrMissingReadNothingOutsideTheFolder)
{
    writeRound(QStringLiteral("r1.tqz"), {QStringLiteral("q1.tlx")}, {{QStringLiteral("Reds"), QStringLiteral(":1:"), 1}});
    const QList<ExportRound> rounds = LoadExportRounds(folder(),
        {QStringLiteral("c:\\elsewhere\\r1.tqz"), QStringLiteral("../r1.tqz"), QStringLiteral("missing.tqz")});
    // A round that cannot be read keeps its place in the list, so the result lines up with the
    // names asked for.
    ASSERT_EQ(rounds.size(), 3);
    // Only the name counts, in the presentation folder.
    EXPECT_TRUE(rounds.at(0).found);
    EXPECT_EQ(rounds.at(0).file, "c:\\elsewhere\\r1.tqz");
    EXPECT_TRUE(rounds.at(1).found);
    EXPECT_FALSE(rounds.at(2).found);
    EXPECT_TRUE(rounds.at(2).teams.isEmpty());
    // The last round defines no teams: the tables stand without rows and nothing breaks.
    const auto book = savedAndReadBack(rounds);
    ASSERT_TRUE(book);
    // With no teams and one vote in the longest round, the round details move up to row 4 and the
    // members to row 0 + 1 + 7 = 8.
    EXPECT_EQ(at(*book, "A4"), QVariant(QStringLiteral("Round Details")));
    EXPECT_EQ(at(*book, "A8"), QVariant(QStringLiteral("Team Members")));
}

TEST(TeamExportName, ProposedNameIsTheMomentAndTheKind)
{
    // Month, day and hour parts are padded to two digits. Hyphens separate the time, since Windows
    // allows no colon in a file name.
    EXPECT_EQ(ProposedTeamWorkbookName(QStringLiteral("/talk"), QDateTime(QDate(2024, 3, 5), QTime(21, 7, 2))),
        "/talk/2024-03-05 21-07-02 - Team Quiz Results.xls");
}

}  // namespace
}  // namespace tallix::team
