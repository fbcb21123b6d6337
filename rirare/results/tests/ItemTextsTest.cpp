/*
 * Exercises the helpers that turn a RirareProcess into what the user reads: expanded look-ups,
 * caption suffixes, item identifiers, filter descriptions, sorted names and file names. The tests
 * build their own data and compare the returned text; the save prompt test also writes into a
 * temporary folder. Where a helper asks or tells the user something, a ScopedPrompt holds the
 * answers, queued before the call in the order the boxes come up. The expected box texts are
 * wildcard patterns.
 */
#include "rirare/results/ItemTexts.h"

#include "rirare/store/MtxCodec.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

TEST(ItemTexts, LookUpsApplyInTheirOrder)
{
    RirareProcess process;
    process.lookUps = {{QStringLiteral("EU"), QStringLiteral("European Union")},
        {QStringLiteral("Union"), QStringLiteral("U.")}};
    // Each look-up works on the result of the one before it: "EU plan" becomes "European Union
    // plan", then the second entry turns "Union" into "U.".
    EXPECT_EQ(expandLookUps(process, QStringLiteral("EU plan")), QStringLiteral("European U. plan"));
    std::swap(process.lookUps[0], process.lookUps[1]);
    // With "Union" first there is nothing to replace yet, and the text "EU" brings in later is not
    // revisited.
    EXPECT_EQ(expandLookUps(process, QStringLiteral("EU plan")), QStringLiteral("European Union plan"));
    process.lookUps = {{QStringLiteral("EU"), QStringLiteral("European Union")}};
    // Matching is by plain characters: it respects case, so "eu" stays, and it ignores word ends,
    // so the "EU" in "EUROPE" is expanded too.
    EXPECT_EQ(expandLookUps(process, QStringLiteral("EUROPE eu")), QStringLiteral("European UnionROPE eu"));
    process.lookUps = {{QStringLiteral("Co"), QStringLiteral("Company")}};
    // Every occurrence is replaced once. The "Co" inside the new "Company" must not be expanded
    // again.
    EXPECT_EQ(expandLookUps(process, QStringLiteral("Co and Co")), QStringLiteral("Company and Company"));
    process.lookUps.clear();
    // Double quotes become single ones even when the process has no look-ups.
    EXPECT_EQ(expandLookUps(process, QStringLiteral("say \"hi\"")), QStringLiteral("say 'hi'"));
}

TEST(ItemTexts, CaptionSuffixFollowsTheKindOfVote)
{
    RirareProcess process;
    const std::pair<qint16, QString> kinds[] = {{0, QString()}, {1, QString()},
        {2, QStringLiteral(" - Sifter")}, {3, QStringLiteral(" - Balance")}, {4, QString()}};
    for (const auto &[kind, suffix] : kinds) {
        process.screens[9].voteKind = VoteKind(kind);
        // Only kinds 2 and 3 add a suffix; the values on either side of them, 1 and 4, give an
        // empty string.
        EXPECT_EQ(voteKindSuffix(process, 9), suffix) << kind;
        // The suffix depends on the screen asked for, so screen 0 stays without one whatever
        // screen 9 holds.
        EXPECT_EQ(voteKindSuffix(process, 0), QString()) << kind;
    }
}

TEST(ItemTexts, IdentifiersNumbersAndTexts)
{
    RirareProcess process;
    // These indexes sit on both sides of each turn of the alphabet. The letter is index % 26 and
    // the round is index / 26 + 1, written only from the second round on: 25 gives Z, 26 gives A2,
    // 52 gives A3.
    for (qint16 index : {0, 25, 26, 51, 52}) {
        RiskItem item;
        item.identifierIndex = index;
        item.itemNumber = qint16(index % 10);
        item.text = QStringLiteral("Supplier failure");
        process.items.append(item);
    }
    QStringList ids;
    for (qsizetype i = 0; i < process.items.size(); ++i)
        ids.append(getItemIdentifier(process, i).section(QLatin1Char(':'), 0, 0));
    EXPECT_EQ(ids, (QStringList{QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("A2"), QStringLiteral("Z2"),
                       QStringLiteral("A3")}));
    // The test never sets identifierLetter: getItemIdentifier stores it in the item as a side
    // effect, which is why the loop above has to run first.
    EXPECT_EQ(process.items[2].identifierLetter, QStringLiteral("A2"));
    EXPECT_EQ(getItemIdentifier(process, 0), QStringLiteral("A: Supplier failure"));
    EXPECT_EQ(textAfterFirstSpace(QStringLiteral("B: Supplier failure")), QStringLiteral("Supplier failure"));
    // A text without a space comes back whole, not empty.
    EXPECT_EQ(textAfterFirstSpace(QStringLiteral("Whole")), QStringLiteral("Whole"));

    process.items[0].itemNumber = 4;
    process.items[1].itemNumber = 9;
    process.items[2].itemNumber = 2;
    process.items.resize(3);
    // The next number is the highest one in use plus one, not the count of items: 4, 9 and 2 give
    // 10.
    EXPECT_EQ(getNextItemNumber(process), 10);
    // An empty list starts at 0.
    EXPECT_EQ(getNextItemNumber(RirareProcess{}), 0);
}

TEST(ItemTexts, FilterDescriptionsAndCategories)
{
    // Colons at the ends, as stored filter names have them, add no empty parts. The flag picks the
    // joining word: false for AND, true for OR.
    EXPECT_EQ(describeFilter(QStringLiteral(":Male:Over 40:"), false), QStringLiteral("Male AND Over 40"));
    EXPECT_EQ(describeFilter(QStringLiteral("Male:Over 40"), true), QStringLiteral("Male OR Over 40"));

    RirareProcess process;
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.identifierIndex = i;
        item.isNew = true;
        item.selectedForVoting = true;
        process.items.append(item);
    }
    // As long as the process has no categories, items count as shown.
    EXPECT_TRUE(isItemCategoryShown(process, 2));
    process.categories = {{QStringLiteral("a"), {0, 1}, false, false}, {QStringLiteral("b"), {2}, true, false},
        {QStringLiteral("empty"), {}, true, false}};
    EXPECT_FALSE(isItemCategoryShown(process, 0));
    EXPECT_TRUE(isItemInCategory(process, 0, 0));
    EXPECT_FALSE(isItemInCategory(process, 0, 2));
    // The result is a position counted from 1. Items 0 and 1 belong to the hidden category "a", so
    // the item at index 2 is the first to vote on, giving 3.
    EXPECT_EQ(firstItemToVote(process), 3);
    showAllCategories(process);
    EXPECT_EQ(firstItemToVote(process), 1);
}

TEST(ItemTexts, NamesAreSortedByKeypadAsTheExchangesLeaveThem)
{
    // An exchange can carry an equal number past its twin: Bo2 ends before Bo.
    QList<ParticipantName> names{{"Bo", 2, 1}, {"Bo2", 2, 1}, {"Ann", 1, 3}, {"Cy", 30, 1}, {"Di", 4, 2}};
    // Bo at index 0 is exchanged directly with Ann at index 2, which drops Bo behind Bo2. A stable
    // sort would keep Bo first and fail here. Keypads compare as numbers, so 4 comes before 30.
    sortNamesByKeypad(names);
    const QList<ParticipantName> sorted{{"Ann", 1, 3}, {"Bo2", 2, 1}, {"Bo", 2, 1}, {"Di", 4, 2}, {"Cy", 30, 1}};
    EXPECT_EQ(names, sorted);
    QList<ParticipantName> none;
    sortNamesByKeypad(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(FileNames, ForceExtension)
{
    // The name is cut at its first dot, not its last: "day.one.txt" becomes "day.rec". A name
    // without a dot just gains the extension.
    const std::pair<const char *, const char *> cases[] = {
        {"budget.rec", "budget.rec"},
        {"budget", "budget.rec"},
        {"budget.old", "budget.rec"},
        {"day.one.txt", "day.rec"},
        {"day1", "day1.rec"},
    };
    for (const auto &[name, forced] : cases)
        EXPECT_EQ(forceExtension(QString::fromLatin1(name), QStringLiteral("rec")), QString::fromLatin1(forced)) << name;
}

TEST(FileNames, TheTwoChecksKeepTheirMessages)
{
    tallix::testing::ScopedPrompt answers;
    // A comma passes this check but is refused by checkFileName further down, so the two cannot
    // stand in for each other.
    EXPECT_TRUE(checkFileNameChars(QStringLiteral("day, one.rec")));
    // The brackets around * and ? make the pattern match those characters literally.
    answers.answerMsgBox(MsgResult::Ok,
        QStringLiteral("A filename may not contain any of the following\r\n\r\n     \\ / : [*] [?] \" < > |"));
    EXPECT_FALSE(checkFileNameChars(QStringLiteral("a/b")));
    EXPECT_EQ(answers.asked().back().title, QStringLiteral("Bad Characters"));
    EXPECT_EQ(answers.asked().back().style, Msg::OkOnly | Msg::Critical);

    // An empty result means the name is fine; otherwise the offending character is returned after
    // the message.
    EXPECT_EQ(checkFileName(QStringLiteral("Workshop")), QString());
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain ,"));
    EXPECT_EQ(checkFileName(QStringLiteral("day, one")), QStringLiteral(","));

    for (const char *bad : {"", ".", "..", "a/b", "a\\b", "x\ny"})
        EXPECT_FALSE(isOnePathPart(QString::fromLatin1(bad))) << bad;
    // Dots inside a longer name are accepted; only "." and ".." as the whole name are refused.
    EXPECT_TRUE(isOnePathPart(QStringLiteral("workshop..day")));
}

TEST(FileNames, ProcessSaveAsPrompt)
{
    QTemporaryDir dir;
    RirareProcess process;
    process.resultsFolder = dir.path() + QLatin1Char('/');
    process.processPath = process.resultsFolder + QStringLiteral("NULL");
    QString caption;
    tallix::testing::ScopedPrompt answers;
    // The comma is refused with a message and the name is asked for again, so one call uses up
    // both inputs.
    answers.answerInput(QStringLiteral("day, one"), QStringLiteral("Please enter a filename for this process"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain ,"));
    answers.answerInput(QStringLiteral("Workshop"));
    const QString path = askProcessFileName(process, process.processPath, {}, [&](const QString &c) { caption = c; });
    EXPECT_EQ(path, process.resultsFolder + QStringLiteral("Workshop.mtx"));
    // On success the process itself takes the new path, besides the path being returned and the
    // file being written.
    EXPECT_EQ(process.processPath, path);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(caption, QStringLiteral("tallix matrix: Workshop"));

    // Another existing file is overwritten only after Yes; a cancelled box saves nothing.
    process.processPath = process.resultsFolder + QStringLiteral("Other.mtx");
    answers.answerInput(QStringLiteral("Workshop"));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("*Workshop.mtx already exists. Do you want to overwrite it?"));
    // An empty path reports that nothing was saved, and the process must then keep the path it
    // had, as checked at the end.
    EXPECT_EQ(askProcessFileName(process, process.processPath, {}), QString());
    answers.answerInput(std::nullopt);
    EXPECT_EQ(askProcessFileName(process, process.processPath, {}), QString());
    EXPECT_EQ(process.processPath, process.resultsFolder + QStringLiteral("Other.mtx"));
}

}  // namespace
}  // namespace tallix::rirare
