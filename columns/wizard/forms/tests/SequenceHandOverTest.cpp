// The chain of sequence votes: a saved sequence vote with previous winners leaves its hand-over
// on the clipboard, and the next wizard prepares the next vote from it.
#include "columns/wizard/SequenceHandOver.h"
#include "columns/FileNames.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "formats/TlxFile.h"
#include "testing/ScopedPrompt.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

// HandOverAnswers drops the empty boxes after the last filled one but keeps those in between: five
// boxes holding Red, nothing, "Blue, navy", nothing, nothing give three answers. The gap must
// stay, as the ",," in the line, or the third answer would move into the second box of the next
// wizard. Quotes go round just the fields that hold a comma.
TEST(SequenceHandOverLine, QuotesWhatHoldsACommaAndEndsWithTheLastAnswer)
{
    const QStringList boxes{QStringLiteral("Red"), QString(), QStringLiteral("Blue, navy"), QString(), QString()};
    EXPECT_EQ(HandOverAnswers(boxes), (QStringList{QStringLiteral("Red"), QString(), QStringLiteral("Blue, navy")}));
    EXPECT_EQ(SequenceHandOverLine(QStringLiteral("Chain 1.tlx"), QStringLiteral("Red, green or blue?"),
                  HandOverAnswers(boxes)),
        QStringLiteral("Series,Chain 1.tlx,\"Red, green or blue?\",Red,,\"Blue, navy\""));
    EXPECT_EQ(SequenceHandOverLine(QStringLiteral("a.tlx"), QStringLiteral("Q"), {QStringLiteral("A"), QStringLiteral("B")}),
        QStringLiteral("Series,a.tlx,Q,A,B"));
}

// The extension counts in either case, and spaces or further dots in the name are fine. Refused
// are an empty name, an extension with nothing before it, another last extension, separators of
// both kinds and a tab. This keeps a hand-over from naming a file outside the presentation folder.
TEST(SequenceHandOverLine, OnlyABareVoteFileNameIsTaken)
{
    for (const char *good : {"a.tlx", "Chain 1.TLX", "x.y.tlx"})
        EXPECT_TRUE(IsBareVoteFileName(QString::fromUtf8(good))) << good;
    for (const char *bad :
        {"", ".tlx", "a.txt", "a.tlx.sh", "../a.tlx", "..tlx", "sub/a.tlx", "sub\\a.tlx", "/etc/a.tlx", "a\tb.tlx"})
        EXPECT_FALSE(IsBareVoteFileName(QString::fromUtf8(bad))) << bad;
}

// The wizard looks for a hand-over while it opens, so a test puts the vote files and the clipboard
// text in place before open() or reopen(). A hand-over placed later is not seen by the wizard
// already standing.
class SequenceChain : public WizardFixture
{
protected:
    // SequenceDisplay is 1 rather than the default 0, so a test can tell that the setting came
    // from this file. A failed ASSERT leaves just this helper; the calling test runs on.
    void writeVote(const QString &path, int kind)
    {
        formats::VoteDefinition vote;
        vote.AnswerCount = 3;
        vote.VoteType = 3;
        vote.VoteKind = qint16(kind);
        vote.SequenceIterations = 4;
        vote.SequenceDisplay = 1;
        ASSERT_TRUE(WriteVoteFile(path, vote, 3, false));
    }
    // The next start of the wizard, as a new Columns process begins.
    Wizard &reopen()
    {
        // The old wizard goes before the definition it works on is emptied. The clipboard, the
        // install folder and the saved files are kept, as these are what the next wizard may find
        // a hand-over in.
        wizard.reset();
        state.VoteDefinition = formats::VoteDefinition{};
        state.VoteFilePath.clear();
        return open();
    }
    // Nothing of a hand-over was taken: a count-up vote and an empty question.
    void expectIgnored(Wizard &w)
    {
        EXPECT_EQ(state.VoteDefinition.VoteKind, 0);
        EXPECT_TRUE(w.isChecked(QStringLiteral("Option3"), 0));
        EXPECT_TRUE(answerBox(0)->text().isEmpty());
        EXPECT_TRUE(questionBox()->toPlainText().startsWith(kQuestionPlaceholder));
    }
};

TEST_F(SequenceChain, ASavedSequenceVotePreparesTheNextOne)
{
    // The save asks for a name, so the answer is set before cmd_finished_Click. The name is given
    // without an extension and the file becomes "Chain 1.tlx".
    setSaveFormAsk([](const SaveFormRequest &) -> forms::SaveNameAnswer { return {QStringLiteral("Chain 1"), false}; });
    writeVote(presentationFile(QStringLiteral("Earlier.tlx")), 2);
    Wizard &w = open();
    enterQuestion(QStringLiteral("Red, green or blue?"));
    enterAnswer(0, QStringLiteral("Red"));
    // Box 1 is left empty and this answer holds a comma, so the hand-over line needs both an empty
    // field and quotes.
    enterAnswer(2, QStringLiteral("Blue, navy"));
    w.setChecked(QStringLiteral("Option3"), 2, true);
    w.setText(QStringLiteral("chainpollIterationsText"), -1, QStringLiteral("3"));
    w.setChecked(QStringLiteral("chkSeriesWeightings"), -1, true);
    w.setText(QStringLiteral("txtSeriesWeighting"), 1, QStringLiteral("2.5"));
    // Text that is no number is accepted in the box and saved as a weighting of 0.0.
    w.setText(QStringLiteral("txtSeriesWeighting"), 2, QStringLiteral("heavy"));
    w.setChecked(QStringLiteral("chkChainpollPrevious"), -1, true);
    auto *earlier = w.find<QListWidget>(QStringLiteral("List_ChainpollPrevious"));
    ASSERT_EQ(earlier->count(), 1);
    w.setChecked(QStringLiteral("Opt_ChainpollIO"), 1, true);
    earlier->item(0)->setSelected(true);
    // In Qt setSelected changes the selection without sending itemClicked, so the signal is sent
    // by hand for the wizard to take the choice.
    emit earlier->itemClicked(earlier->item(0));
    w.setText(QStringLiteral("txt_ChainpollWinners"), -1, QStringLiteral("2"));
    w.press(QStringLiteral("cmd_ChainpollPrevious_Close"));
    // A known text shows that the save really replaces what the clipboard held.
    clipboard = QStringLiteral("left before");
    w.cmd_finished_Click();

    const QString saved = presentationFile(QStringLiteral("Chain 1.tlx"));
    formats::VoteDefinition vote;
    ASSERT_TRUE(formats::ReadVoteDefinition(saved, vote));
    EXPECT_EQ(vote.VoteKind, 2);
    EXPECT_EQ(vote.SequenceIterations, 3);
    EXPECT_TRUE(vote.PreviousWinnersEnabled);
    // The list starts with an empty entry, so the first file stands at index 1.
    EXPECT_EQ(vote.PreviousWinnerFiles, (QStringList{QString(), QStringLiteral("Earlier.tlx")}));
    EXPECT_EQ(vote.PreviousWinnersMode, 1);
    EXPECT_EQ(vote.PreviousWinnerCount, 2.0f);
    EXPECT_EQ(vote.SeriesWeightings[1], 2.5);
    EXPECT_EQ(vote.SeriesWeightings[2], 0.0);  // not a number
    EXPECT_EQ(clipboard, QStringLiteral("Series,Chain 1.tlx,\"Red, green or blue?\",Red,,\"Blue, navy\""));

    // The next wizard goes on with the chain, though the clipboard ended with its Columns.
    clipboard.clear();
    // With the clipboard empty, the hand-over file that the save wrote under the install folder is
    // the one source left.
    Wizard &next = reopen();
    EXPECT_EQ(state.VoteDefinition.VoteKind, 2);
    EXPECT_TRUE(next.isChecked(QStringLiteral("Option3"), 2));
    // The hand-over line has no iterations; the 3 is read from the vote file it names.
    EXPECT_EQ(next.text(QStringLiteral("chainpollIterationsText")), QStringLiteral("3"));
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Red, green or blue?"));
    EXPECT_EQ(answerBox(0)->text(), QStringLiteral("Red"));
    EXPECT_EQ(answerBox(1)->text(), QString());
    EXPECT_EQ(answerBox(2)->text(), QStringLiteral("Blue, navy"));
    EXPECT_EQ(next.answerTexts().at(2), QStringLiteral("Blue, navy"));
    EXPECT_EQ(next.SSTab_Master()->currentIndex(), int(kQuestionPage));
    // The vote just saved is among the previous winners to choose from; the clipboard stays.
    next.press(QStringLiteral("cmd_ChainpollPrevious"));
    auto *list = next.find<QListWidget>(QStringLiteral("List_ChainpollPrevious"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->findItems(QStringLiteral("Chain 1.tlx"), Qt::MatchExactly).size(), 1);
    // Taking the hand-over does not use it up. The file is removed when a vote that ends the chain
    // is saved.
    EXPECT_TRUE(fileExists(SequenceHandOverPath(state.InstallFolder)));
}

// A sequence vote alone does not carry the chain on: chkChainpollPrevious must be ticked as well.
// Here it is not, so the save writes no hand-over and removes the one from before.
TEST_F(SequenceChain, WithoutPreviousWinnersTheClipboardStaysAndTheChainEnds)
{
    setSaveFormAsk([](const SaveFormRequest &) -> forms::SaveNameAnswer { return {QStringLiteral("Plain"), false}; });
    Wizard &w = open();
    enterQuestion(QStringLiteral("Q"));
    enterAnswer(0, QStringLiteral("A"));
    enterAnswer(1, QStringLiteral("B"));
    w.setChecked(QStringLiteral("Option3"), 2, true);
    clipboard = QStringLiteral("left before");
    writeVote(presentationFile(QStringLiteral("Seq.tlx")), 2);
    // Written after open(), so this wizard does not start from it, yet the save finds a hand-over
    // to remove.
    ASSERT_TRUE(WriteSequenceHandOverFile(state.InstallFolder, QStringLiteral("Series,Seq.tlx,Q,A,B")));
    w.cmd_finished_Click();
    ASSERT_TRUE(QFileInfo::exists(presentationFile(QStringLiteral("Plain.tlx"))));
    EXPECT_EQ(clipboard, QStringLiteral("left before"));
    // The chain ended with this vote: the next wizard starts afresh.
    EXPECT_FALSE(fileExists(SequenceHandOverPath(state.InstallFolder)));
}

// No field here holds a comma, so the line needs no quotes: after "Series", the file and the
// question, the remaining three fields fill boxes 0 to 2. SequenceDisplay 1 comes from Seq.tlx,
// not from the line.
TEST_F(SequenceChain, TheOlderUnquotedLineIsReadToo)
{
    writeVote(presentationFile(QStringLiteral("Seq.tlx")), 2);
    clipboard = QStringLiteral("Series,Seq.tlx,Which one?,First,Second,Third");
    Wizard &w = open();
    EXPECT_EQ(state.VoteDefinition.VoteKind, 2);
    EXPECT_EQ(state.VoteDefinition.SequenceDisplay, 1);
    EXPECT_TRUE(w.isChecked(QStringLiteral("sequenceDisplay"), 1));
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Which one?"));
    EXPECT_EQ(answerBox(2)->text(), QStringLiteral("Third"));
    EXPECT_EQ(w.enteredAnswerCount(), 3);
}

// Anything but a hand-over naming a sequence vote of the presentation folder is left alone.
TEST_F(SequenceChain, OtherClipboardTextsAreIgnored)
{
    writeVote(presentationFile(QStringLiteral("Seq.tlx")), 2);
    writeVote(presentationFile(QStringLiteral("Up.tlx")), 0);
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    writeVote(outside.filePath(QStringLiteral("Far.tlx")), 2);
    // The link has a bare name in the presentation folder and leads to a real sequence vote, so it
    // can be refused only for where it leads.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("Far.tlx")), presentationFile(QStringLiteral("Link.tlx"))));
    QDir(presentationFile(QString())).mkdir(QStringLiteral("sub"));
    // The file exists, so its refusal below is due to the folder in the name and not to a missing
    // file.
    writeVote(presentationFile(QStringLiteral("sub/Deep.tlx")), 2);
    const QString far = outside.filePath(QStringLiteral("Far.tlx"));
    // Each text misses one condition: a single answer, "series" in small letters, a count-up vote,
    // a missing file, a wrong extension, a path instead of a bare name, a link out of the folder,
    // or plain text of several lines.
    for (const QString &text : {QStringLiteral("Series,Seq.tlx,Which one?,First"),
             QStringLiteral("series,Seq.tlx,Q,A,B"),
             QStringLiteral("Series,Up.tlx,Q,A,B"),
             QStringLiteral("Series,Missing.tlx,Q,A,B"),
             QStringLiteral("Series,Seq.txt,Q,A,B"),
             QStringLiteral("Series,../Seq.tlx,Q,A,B"),
             QStringLiteral("Series,sub/Deep.tlx,Q,A,B"),
             QStringLiteral("Series,sub\\Deep.tlx,Q,A,B"),
             QStringLiteral("Series,") + far + QStringLiteral(",Q,A,B"),
             QStringLiteral("Series,Link.tlx,Q,A,B"),
             QStringLiteral("Yes\r\nNo\r\nMaybe")}) {
        SCOPED_TRACE(text.toStdString());
        clipboard = text;
        Wizard &w = reopen();
        expectIgnored(w);
        // A text that is not taken must survive, as it may be something the presenter copied for
        // another use.
        EXPECT_EQ(clipboard, text);
    }
}

}  // namespace
