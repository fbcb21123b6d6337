// The rules of editing teams: typed keypads, names and score texts, and the teams a voting
// slide gives.
#include "team/TeamEditing.h"

#include <gtest/gtest.h>

namespace tallix::team {
namespace {

QList<int> range(int from, int to)
{
    QList<int> r;
    for (int k = from; k <= to; ++k)
        r << k;
    return r;
}

TEST(TeamEditing, TypedKeypadsAreCheckedWholeBeforeAnyIsTaken)
{
    struct Case
    {
        const char *typed;
        QList<int> keypads;
        const char *problem;  // nullptr: none
    };
    // A list and a range are judged differently. In a list a word is skipped, but a number outside
    // 1 to 32767 rejects the whole input; in a range both ends must be keypads, so "x-5" is
    // rejected. "-5" reads as a range with an empty start, hence the empty quotes in its message,
    // and 2.6 comes out as 3.
    const Case cases[] = {
        {"3", {3}, nullptr},
        {"3,5,8,12,31", {3, 5, 8, 12, 31}, nullptr},
        {"11-21", range(11, 21), nullptr},
        {"21-11", {}, nullptr},  // start above end: none
        {" 05 , 7", {5, 7}, nullptr},
        {"3,x,5", {3, 5}, nullptr},  // a list entry that is no number is passed over
        {"3,3,5,", {3, 5}, nullptr},  // each keypad once
        {"2.6", {3}, nullptr},
        {"1-3,5", {}, "You can not mix a range with a selection of keypad numbers"},
        {"x-5", {}, "Keypad numbers run from 1 to 32767: \"x\" is not one"},
        {"-5", {}, "Keypad numbers run from 1 to 32767: \"\" is not one"},
        {"5-40000", {}, "Keypad numbers run from 1 to 32767: \"40000\" is not one"},
        // An entry that is no keypad, even after good ones, gives none of them.
        {"3,5,40000,8", {}, "Keypad numbers run from 1 to 32767: \"40000\" is not one"},
        {"3,0", {}, "Keypad numbers run from 1 to 32767: \"0\" is not one"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const KeypadInput in = ParseKeypadInput(QString::fromLatin1(c.typed));
        EXPECT_EQ(in.keypads, c.keypads);
        // `entries` runs parallel to `keypads`, and a dropped duplicate is missing from both:
        // "3,3,5," gives two of each.
        EXPECT_EQ(in.entries.size(), in.keypads.size());
        ASSERT_EQ(in.problem.has_value(), c.problem != nullptr);
        if (c.problem) {
            EXPECT_EQ(in.problem->text, QString::fromLatin1(c.problem));
        }
    }
}

TEST(TeamEditing, AKeypadNeverJoinsItsOwnTeamTwiceAndJoinsAnotherOnlyWhenConfirmed)
{
    TeamList teams(2);
    teams[0].Name = QStringLiteral("Red");
    teams[1].Name = QStringLiteral("Blue");
    SetTeamMembers(teams[0], {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("8")});
    SetTeamMembers(teams[1], {QStringLiteral("9")});

    QList<int> asked;
    bool answer = false;
    const auto confirm = [&](int keypad) {
        asked << keypad;
        return answer;
    };
    // 3 is Red's already: not asked, not added; 12 joins and sorts as text; 9 is Blue's: refused.
    EXPECT_EQ(AddKeypadsToTeam(teams, 0, {3, 12, 9}, confirm), QList<int>({12}));
    EXPECT_EQ(asked, QList<int>({9}));
    // Entries stand between colons and are ordered as text, so 12 comes before 3, because "1" is
    // less than "3".
    EXPECT_EQ(teams[0].Members, QStringLiteral(":12:3:5:8:"));
    EXPECT_EQ(teams[0].MemberCount, 4);
    // Confirmed, 9 joins Red and stays in Blue.
    answer = true;
    // The second 9 finds the first already in the team and is dropped, so only one is reported as
    // added.
    EXPECT_EQ(AddKeypadsToTeam(teams, 0, {9, 9}, confirm), QList<int>({9}));
    EXPECT_EQ(teams[0].Members, QStringLiteral(":12:3:5:8:9:"));
    EXPECT_EQ(teams[1].Members, QStringLiteral(":9:"));
    // Both teams hold 9 by now; with 0 as the team passed over, the search gives Blue, index 1.
    EXPECT_EQ(TeamOfKeypad(teams, 9, 0), 1);

    // A keypad joins as it was typed, leading zeros kept; written otherwise it is still the same
    // keypad.
    const KeypadInput typed = ParseKeypadInput(QStringLiteral(" 007 , 05"));
    EXPECT_EQ(typed.entries, (QStringList{QStringLiteral("007"), QStringLiteral("05")}));
    // 5 is in the team as "5", so "05" adds nothing and only 7 is reported. The typed entries go
    // along with the keypads, index by index, and give the text that is stored, "007".
    EXPECT_EQ(AddKeypadsToTeam(teams, 0, typed.keypads, confirm, typed.entries), QList<int>({7}));
    EXPECT_EQ(teams[0].Members, QStringLiteral(":007:12:3:5:8:9:"));
    EXPECT_EQ(MemberEntries(teams[0]).first(), QStringLiteral("007"));
    EXPECT_EQ(TeamMembers(teams[0]).first(), 7);
    // Keypads are compared by number: 7 meets the stored "007" and is not added again.
    EXPECT_TRUE(AddKeypadsToTeam(teams, 0, {7}, confirm, {QStringLiteral("7")}).isEmpty());

    RemoveTeamMembers(teams[0], MemberEntries(teams[0]));
    // A team without members holds a single colon, not an empty text.
    EXPECT_EQ(teams[0].Members, QStringLiteral(":"));
    EXPECT_EQ(teams[0].MemberCount, 0);
}

TEST(TeamEditing, NamesAndScoreTextsThatTheFilesCannotHoldAreRefused)
{
    struct Case
    {
        QString text;
        bool nameFits;
        bool scoreTextFits;
    };
    // The empty text is the one case here where the two checks part: a name is required, a score
    // text may be left empty. Comma, double quote and tab are refused in both.
    const Case cases[] = {
        {QStringLiteral("Red Team"), true, true},
        {QStringLiteral(" points"), true, true},
        {QString(), false, true},
        {QStringLiteral("Red, White"), false, false},
        {QStringLiteral("The \"Reds\""), false, false},
        {QStringLiteral("Red\tTeam"), false, false},
        {QStringLiteral("Équipe"), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(!TeamNameProblem(c.text).has_value(), c.nameFits);
        EXPECT_EQ(!ScoreTextProblem(c.text).has_value(), c.scoreTextFits);
    }
}

TEST(TeamEditing, OnlyAListLabelAndItsBlankAreDropped)
{
    // A label is a number or a single letter, then a dot or bracket, then a blank, and all three
    // parts are needed: "A Team" lacks the mark and "1.Red" the blank, so both stay whole. Outer
    // blanks go as well, as the Tigers line shows.
    const std::pair<const char *, const char *> cases[] = {
        {"1. Red", "Red"},
        {"A) Lions", "Lions"},
        {"  b. Tigers ", "Tigers"},
        {"12) Gold", "Gold"},
        {"Red Team", "Red Team"},
        {"Big Reds", "Big Reds"},
        {"A Team", "A Team"},
        {"1.Red", "1.Red"},
        {"Red", "Red"},
    };
    for (const auto &[given, kept] : cases)
        EXPECT_EQ(DropListLabel(QString::fromLatin1(given)), QString::fromLatin1(kept)) << given;
}

TEST(TeamEditing, TheVoteFileOfATriggerIsCutFromItsRunText)
{
    // The name runs up to the comma and may hold blanks, as My Vote.tlx does. The ending is
    // matched by case: the text with Q1.TLX comes back whole.
    const std::pair<const char *, const char *> cases[] = {
        {"c:\\tallix\\vote.exe q1.tlx,Display", "q1.tlx"},
        {"c:\\tallix\\vote.exe My Vote.tlx,Display,SLIDE3", "My Vote.tlx"},
        {"c:\\tallix\\Zazude.exe old.rsh,Display", "c:\\tallix\\Zazude.exe old.rsh,Display"},
        {"c:\\tallix\\vote.exe Q1.TLX,Display", "c:\\tallix\\vote.exe Q1.TLX,Display"},
        {"q1.tlx", "q1.tlx"},
    };
    for (const auto &[run, vote] : cases)
        EXPECT_EQ(VoteNameOfTrigger(QString::fromLatin1(run)), QString::fromLatin1(vote)) << run;
}

QStringList names(const TeamList &teams)
{
    QStringList n;
    for (const QuizTeam &t : teams)
        n << t.Name;
    return n;
}

TEST(TeamEditing, AVoteSlideNamesItsTeams)
{
    TeamList current(2);
    current[0].Name = QStringLiteral("Ours");
    current[1].Name = QStringLiteral("Theirs");
    // These members must not survive: each resulting team is checked to be empty, even where the
    // name Ours is kept.
    current[0].Members = QStringLiteral(":1:2:");
    current[0].MemberCount = 2;
    struct Case
    {
        const char *what;
        std::optional<QString> body;
        bool replace;
        int n;
        QStringList expected;
    };
    // Lines are parted by \r, and blank ones do not count. The answer count sets the number of
    // teams: lines beyond it are dropped, and a place left without a name gets "Team" and its
    // number, so the third of four is Team 3. Without replacing, or without a body, the current
    // names are used first.
    const Case cases[] = {
        {"labels dropped", QStringLiteral("A. Lions\rB. Tigers\rC. Bears"), true, 3,
            {QStringLiteral("Lions"), QStringLiteral("Tigers"), QStringLiteral("Bears")}},
        {"fewer lines than answers", QStringLiteral("1. Red Team\r\r2. Blue"), true, 4,
            {QStringLiteral("Red Team"), QStringLiteral("Blue"), QStringLiteral("Team 3"), QStringLiteral("Team 4")}},
        {"more lines than answers", QStringLiteral("a\rb\rc\rd\re\rf"), true, 4,
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"kept names", QStringLiteral("1. Red\r2. Blue"), false, 3,
            {QStringLiteral("Ours"), QStringLiteral("Theirs"), QStringLiteral("Team 3")}},
        {"no body", std::nullopt, true, 1, {QStringLiteral("Ours")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TeamList teams = TeamsFromSlide(current, c.body, c.replace, c.n);
        EXPECT_EQ(names(teams), c.expected);
        for (const QuizTeam &t : teams) {
            EXPECT_EQ(t.Members, QStringLiteral(":"));
            EXPECT_EQ(t.MemberCount, 0);
        }
    }
}

}  // namespace
}  // namespace tallix::team
