// The answers' sub-pages "Quiz Settings", "Groups" and "Finish Option", and what the save makes
// of them.
#include "columns/KeypadGroups.h"
#include "columns/NewVote.h"
#include "columns/forms/Dialogues.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "formats/TlxFile.h"
#include "platform/chart/Wingdings.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

// The refused key and the refused paste in NameBoxesRefuseFileNameCharacters are both answered
// with this text, so typing and pasting have to raise the same message box.
const QString kInvalidCharacter
    = QStringLiteral("A filename cannot contain any of the following characters*");

// Drives the wizard through its controls' names and box indexes, then checks either the live
// definition through def() or the files a save leaves in the presentation folder. The save
// dialogue is replaced by a queue of names, so a test can run from the first answer to the written
// file without a window to fill in.
class QuizGroupsFinish_ : public WizardFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the defaults are then put into the state before any
        // wizard is opened on it.
        WizardFixture::SetUp();
        // As Columns starts.
        SetNewVoteDefaults(state.VoteDefinition);
        // The handler captures the fixture and takes the oldest queued name on each call. With
        // nothing queued it gives back an empty answer, so a save that asks more often than the
        // test expected gets no name.
        setSaveFormAsk([this](const SaveFormRequest &) -> forms::SaveNameAnswer {
            if (names.isEmpty())
                return {};
            return {names.takeFirst(), false};
        });
    }

    // A question with answers in the given boxes (an empty text leaves a gap).
    Wizard &withAnswers(const QStringList &answers)
    {
        Wizard &w = open();
        enterQuestion(QStringLiteral("Q 7"));
        // The loop index is the box index, so an empty text skips its box without moving the later
        // ones: Yes, No, empty, Maybe fills boxes 0, 1 and 3.
        for (int i = 0; i < answers.size(); ++i) {
            if (!answers.at(i).isEmpty())
                enterAnswer(i, answers.at(i));
        }
        w.Check_Finished();
        w.SSTab_Master()->setCurrentIndex(kAnswersPage);
        return w;
    }
    // Saves through the Finish button and reads the written definition back from disk, so the
    // expectations cover what was stored and not just what the wizard holds in memory.
    formats::VoteDefinition saveAs(Wizard &w, const QString &name)
    {
        // The name must be queued before the click, because the save takes it from the queue while
        // cmd_finished_Click is running.
        names << name;
        w.cmd_finished_Click();
        formats::VoteDefinition saved;
        // This is an EXPECT because the ASSERT macros return without a value and do not compile in
        // a function that returns one. After a failed read the caller still gets a definition, and
        // its own checks then fail as well.
        EXPECT_TRUE(formats::ReadVoteDefinition(presentationFile(name + QStringLiteral(".tlx")), saved));
        return saved;
    }
    QLineEdit *groupBox(int i) const { return wizard->find<QLineEdit>(QStringLiteral("txt_group"), i); }
    // The presenter leaves a group name box.
    void leave(int i)
    {
        // The event is sent straight to the box, so the box needs no real keyboard focus and the
        // window need not be shown. sendEvent returns after the event is handled, so the warning
        // can be checked on the next line.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(groupBox(i), &out);
    }
    QStringList groupFiles() const
    {
        // Hidden files are included because on Unix a name that starts with a dot, such as
        // "..escape.grp", counts as hidden and would be missing from the list. Sorting by name
        // gives a fixed order to compare with, which is not the order of the rows.
        return QDir(presentationFile(QString()))
            .entryList({QStringLiteral("*.grp")}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A reference to the definition in the fixture's state, so a change made through a control
    // shows here at once, before any save.
    formats::VoteDefinition &def() { return state.VoteDefinition; }

    // Names still waiting for the save dialogue. saveAs adds at the back and the handler takes
    // from the front.
    QStringList names;
};

// ---- Quiz Settings --------------------------------------------------------------------------

TEST_F(QuizGroupsFinish_, ScoresAreKeptByTheAnswersKeyNumber)
{
    Wizard &w = withAnswers({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QString score = QStringLiteral("txtWeightedScore");
    // A score can be given only to a correct answer.
    EXPECT_FALSE(w.isEnabled(score, 2));
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 2, true);
    EXPECT_TRUE(w.isEnabled(score, 2));

    // One text put into the box, what the box shows afterwards, and the score stored for the
    // answer.
    struct Case
    {
        const char *typed;
        const char *shown;
        double stored;
    };
    // From 1, box 2 is the answer labelled 3.
    const Case cases[]
        = {{"2.5", "2.5", 2.5}, {"abc", "2.5", 2.5}, {"-", "-", 0}, {"-4", "-4", -4}, {"", "-4", -4}};
    // The rows run in order and build on each other. "abc" is refused and leaves 2.5 from the row
    // before; a lone "-" may stand as the start of a negative number and counts as 0; an empty
    // text brings back the -4 stored just before it.
    for (const Case &c : cases) {
        w.setText(score, 2, QString::fromLatin1(c.typed));
        EXPECT_EQ(w.text(score, 2), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(def().WeightedScores[3], c.stored) << c.typed;
    }
    // Entry 2 still has its default of 1. Had the score been stored by box index, box 2 would have
    // written here and not to entry 3.
    EXPECT_DOUBLE_EQ(def().WeightedScores[2], 1);

    // Unticking keeps the score, and from 0 box 2 is the answer labelled 2.
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 2, false);
    EXPECT_FALSE(w.isEnabled(score, 2));
    EXPECT_DOUBLE_EQ(def().WeightedScores[3], -4);
    // The boxes are now labelled 0, 1 and 2, so the 7 typed in box 2 goes to entry 2, while entry
    // 3 keeps the -4 it was given under the old numbering.
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    w.setText(score, 2, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(def().WeightedScores[2], 7);
    EXPECT_DOUBLE_EQ(def().WeightedScores[3], -4);
}

TEST_F(QuizGroupsFinish_, TheTickIsShownAndColoured)
{
    Wizard &w = withAnswers({QStringLiteral("A"), QStringLiteral("B")});
    auto *tick = w.find<QLabel>(QStringLiteral("theTick"));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->text(), chart::wingdingsSymbol(chart::kWingdingsTick));
    // Colours are held with red in the lowest byte, then green, then blue. 0x00FFFF is therefore
    // full red and full green without blue, which is yellow.
    EXPECT_EQ(w.foreColour(QStringLiteral("theTick")), 0x00FFFF);
    EXPECT_TRUE(w.isChecked(QStringLiteral("showTick"), 0));
    EXPECT_TRUE(w.isChecked(QStringLiteral("opt_CorrectAnswer"), 0));
    EXPECT_FALSE(w.isShown(QStringLiteral("fra_CorrectAnswerBarColour")));

    // Not displayed: neither the style nor the tick can be chosen.
    EXPECT_FALSE(w.isEnabled(QStringLiteral("fra_CorrectAnswer")));
    // The vote starts at 0, so going 2, 1, 0 first switches the choices on and ends by checking
    // that they are switched off again.
    for (int display : {2, 1, 0}) {
        w.setChecked(QStringLiteral("showTick"), display, true);
        EXPECT_EQ(def().TickDisplay, display);
        const bool shown = display != 0;
        EXPECT_EQ(w.isEnabled(QStringLiteral("fra_CorrectAnswer")), shown) << display;
        EXPECT_EQ(w.isEnabled(QStringLiteral("opt_CorrectAnswer"), 0), shown) << display;
        EXPECT_EQ(w.isEnabled(QStringLiteral("opt_CorrectAnswer"), 1), shown) << display;
    }
    // The loop ended at 0, which disables the style buttons, so the tick display is turned on
    // again before a style is chosen.
    w.setChecked(QStringLiteral("showTick"), 2, true);

    // Colouring the chart: the swatch in place of the tick; a colour changes both and the vote's.
    w.setChecked(QStringLiteral("opt_CorrectAnswer"), 1, true);
    EXPECT_EQ(def().Options.CorrectAnswerStyle, 1);
    EXPECT_TRUE(w.isShown(QStringLiteral("fra_CorrectAnswerBarColour")));
    EXPECT_FALSE(w.isShown(QStringLiteral("theTick")));
    {
        // The prompt answers the colour dialogue in the order the answers are given: first a
        // colour for the click on the swatch, later a cancel for the click on the tick.
        tallix::testing::ScopedPrompt prompt;
        prompt.answerColour(QColor(255, 0, 128));
        QTest::mouseClick(w.find<QWidget>(QStringLiteral("fra_CorrectAnswerBarColour")), Qt::LeftButton);
        // Cancelled: nothing changes.
        prompt.answerColour(std::nullopt);
        // With style 1 the swatch stands in place of the tick. Going back to style 0 shows the
        // tick again, so that it can be clicked.
        w.setChecked(QStringLiteral("opt_CorrectAnswer"), 0, true);
        QTest::mouseClick(tick, Qt::LeftButton);
        // Both clicks must have opened the dialogue. Without this count, a tick that ignores the
        // mouse would look the same as a cancelled choice.
        ASSERT_EQ(prompt.asked().size(), 2);
    }
    // QColor(255, 0, 128) with red in the lowest byte: red gives FF, green 00 and blue 80, so the
    // value is 0x8000FF.
    const qint32 chosen = 0x8000FF;
    EXPECT_EQ(def().TickColour, chosen);
    EXPECT_EQ(w.foreColour(QStringLiteral("theTick")), chosen);
    EXPECT_EQ(w.backColour(QStringLiteral("fra_CorrectAnswerBarColour")), chosen);
    // The shared dialogue also remembers the colour from the first click, and the cancelled second
    // one has not overwritten it.
    EXPECT_EQ(Dialogues::instance().ColourDialog.Color, chosen);

    // Start Again: not displayed, and the tick yellow again.
    w.press(QStringLiteral("Cmd_Clear"));
    EXPECT_TRUE(w.isChecked(QStringLiteral("showTick"), 0));
    EXPECT_EQ(def().TickDisplay, 0);
    EXPECT_EQ(w.foreColour(QStringLiteral("theTick")), 0x00FFFF);
}

TEST_F(QuizGroupsFinish_, AStyleSheetsScoresAndCorrectAnswersLandOnTheirRows)
{
    formats::VoteDefinition sheet;
    sheet.VoteType = 5;
    sheet.AnswerCount = 3;
    sheet.StartFrom = 1;
    // Correct answers are stored as key numbers and not as box indexes. Numbered from 1, "2" is
    // box 1.
    sheet.CorrectAnswers = QStringLiteral("2");
    // Every entry gets the neutral score 1 first. The two entries set next differ from it and from
    // each other, so a score that lands one row too high or too low is noticed.
    sheet.WeightedScores.fill(1);
    sheet.WeightedScores[2] = 3;
    sheet.WeightedScores[3] = 4;
    writeTemplate(QStringLiteral("Quiz.fpq"),
        QStringLiteral("1\r\n3\r\nOne\r\nTwo\r\nThree\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nWhich?\r\n"));
    // The style sheet is a pair of files with the same base name, the text file written above and
    // this definition. Both are in the templates folder before the wizard opens.
    ASSERT_TRUE(formats::WriteVoteDefinition(templates + QStringLiteral("Quiz.tlx"), sheet));
    Wizard &w = open();
    w.lst_templates_Click(QStringLiteral("Quiz  *"));
    // The answer labelled 2 is box 1, and only that one.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.isChecked(QStringLiteral("chk_CorrectAnswers"), i), i == 1) << i;
    // Scores are looked up by key number, so box 1 shows entry 2 and box 2 shows entry 3. Box 2
    // shows its 4 although its answer is not a correct one.
    EXPECT_EQ(w.text(QStringLiteral("txtWeightedScore"), 1), QStringLiteral("3"));
    EXPECT_EQ(w.text(QStringLiteral("txtWeightedScore"), 2), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(def().WeightedScores[1], 1);
    EXPECT_DOUBLE_EQ(def().WeightedScores[2], 3);
    EXPECT_DOUBLE_EQ(def().WeightedScores[3], 4);
}

// ---- Groups ---------------------------------------------------------------------------------

TEST_F(QuizGroupsFinish_, AllOnAndAllOffFollowTheVisibleRows)
{
    // Box 2 is a gap: four rows show.
    Wizard &w
        = withAnswers({QStringLiteral("Yes"), QStringLiteral("No"), QString(), QStringLiteral("Maybe")});
    w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
    // The rows run up to the last filled box, index 3. The gap at index 2 therefore keeps its row,
    // and row 4 is the first hidden one.
    ASSERT_TRUE(w.isShown(QStringLiteral("chk_group"), 3));
    ASSERT_FALSE(w.isShown(QStringLiteral("chk_group"), 4));
    // Index 0 of cmd_GroupOn is "All On" and index 1 is "All Off". The two helpers ask the wizard
    // afresh at each call, so they can be used after every change.
    const auto on = [&w] {
        return w.isEnabled(QStringLiteral("cmd_GroupOn"), 0);
    };
    const auto off = [&w] {
        return w.isEnabled(QStringLiteral("cmd_GroupOn"), 1);
    };
    EXPECT_TRUE(on());
    EXPECT_FALSE(off());

    w.press(QStringLiteral("cmd_GroupOn"), 0);
    // All eleven boxes are ticked, including the hidden ones beyond row 3. A tick alone therefore
    // does not mean that there is an answer to write a group for.
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(w.isChecked(QStringLiteral("chk_group"), i)) << i;
    EXPECT_FALSE(on());
    EXPECT_TRUE(off());
    w.press(QStringLiteral("cmd_GroupOn"), 1);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(w.isChecked(QStringLiteral("chk_group"), i)) << i;
    EXPECT_TRUE(on());
    EXPECT_FALSE(off());

    // Ticking every visible row by hand is "all on"; unticking the last one is "all off".
    for (int i = 0; i < 4; ++i) {
        w.setChecked(QStringLiteral("chk_group"), i, true);
        // "All On" stays available while a visible row is still unticked. After row 3, the fourth
        // tick, nothing is left to turn on, although rows 4 to 10 are not ticked.
        EXPECT_EQ(on(), i < 3) << i;
        EXPECT_TRUE(off()) << i;
    }
    for (int i = 0; i < 4; ++i) {
        w.setChecked(QStringLiteral("chk_group"), i, false);
        EXPECT_TRUE(on()) << i;
        // The mirror case: "All Off" stays available through rows 0 to 2 and goes only when row 3,
        // the last ticked one, is cleared.
        EXPECT_EQ(off(), i < 3) << i;
    }
}

TEST_F(QuizGroupsFinish_, GroupFilesHoldTheVoteAndTheKeypadNumber)
{
    // "All On" ticks the gap (box 2) and the rows after the last answer too: only the answers
    // get a group file, with the keypad numbers 1, 2 and 4 of a vote from 1.
    Wizard &w
        = withAnswers({QStringLiteral("Yes"), QStringLiteral("No"), QString(), QStringLiteral("Maybe")});
    w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
    w.press(QStringLiteral("cmd_GroupOn"), 0);
    // The gap is ticked and now has a name of its own too, and still no Gap.grp may appear,
    // because there is no answer in box 2.
    w.setText(QStringLiteral("txt_group"), 2, QStringLiteral("Gap"));
    saveAs(w, QStringLiteral("Q 7"));
    EXPECT_EQ(groupFiles(),
        (QStringList{QStringLiteral("Maybe.grp"), QStringLiteral("No.grp"), QStringLiteral("Yes.grp")}));
    // No name was typed for this row, so the file takes the text of the answer. Its line holds the
    // name of the vote file and the key number, both in quotes.
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("Yes.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"1\"\r\n"));
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("No.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"2\"\r\n"));
    // The gap still uses up a number: "Maybe" is in box 3 and, numbered from 1, its key is 4,
    // although it is the third answer.
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("Maybe.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"4\"\r\n"));
}

TEST_F(QuizGroupsFinish_, AnExistingGroupFileHoldsThePresenterOnGroups)
{
    // The file has to be there before the box is left, since leaving the box is what looks for an
    // existing name.
    ASSERT_TRUE(writeWholeFile(
        presentationFile(QStringLiteral("Sales.grp")), QStringLiteral("\"Old.tlx\",\"1\"\r\n")));
    Wizard &w = withAnswers({QStringLiteral("Yes"), QStringLiteral("No")});
    w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
    EXPECT_FALSE(w.isShown(QStringLiteral("lbl_WarnExists")));

    // Another spelling of the name is the same file to the presentation's owner.
    groupBox(1)->setText(QStringLiteral("sales"));
    leave(1);
    EXPECT_TRUE(w.groupNameWarning());
    // The warning does not reject the name. It is already taken over, and the presenter can keep
    // it or change it.
    EXPECT_EQ(w.groupFileNames().at(1), QStringLiteral("sales"));
    for (const char *part : {"lbl_WarnExists", "pct_WarnExits", "cmd_OKExists"})
        EXPECT_TRUE(w.isShown(QString::fromLatin1(part))) << part;
    EXPECT_EQ(w.text(QStringLiteral("lbl_WarnExists")),
        QStringLiteral(
            "The file name (sales) you entered already exists, you may change the name, or if you leave "
            "it, the file will be overwritten."));

    // Next, Previous, the page tabs and the sub-page tabs all come back to the Groups sub-page.
    const auto onGroups = [&w] {
        return w.SSTab_Master()->currentIndex() == kAnswersPage
            && w.SSTab_Answers()->currentIndex() == kGroupsTab;
    };
    // While the warning stands, each way off the sub-page is tried in turn, and after each one
    // both the page and the sub-page must be back where they were.
    w.cmd_next_Click();
    EXPECT_TRUE(onGroups());
    w.cmd_previous_Click();
    EXPECT_TRUE(onGroups());
    w.SSTab_Master()->setCurrentIndex(kVotingPage);
    EXPECT_TRUE(onGroups());
    w.SSTab_Answers()->setCurrentIndex(kFinishTab);
    EXPECT_TRUE(onGroups());
    // Focusing a tab strip does too.
    for (QTabWidget *tabs : {w.SSTab_Master(), w.SSTab_Answers()}) {
        {
            // With its signals blocked, the tab strip really moves away without the wizard
            // noticing. Only the focus event sent below can then bring the Groups sub-page back.
            // The blocker goes out of scope first, so that the way back emits its signals as
            // usual.
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(kTemplatePage);
        }
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        // The event goes to the tab bar and not to the tab widget, because the bar is the part
        // that receives the focus when a tab is clicked.
        QCoreApplication::sendEvent(tabs->tabBar(), &in);
        EXPECT_TRUE(onGroups()) << tabs->objectName().toStdString();
    }

    // "OK" lets the presenter go on; a free name shows no warning.
    w.press(QStringLiteral("cmd_OKExists"));
    EXPECT_FALSE(w.groupNameWarning());
    for (const char *part : {"lbl_WarnExists", "pct_WarnExits", "cmd_OKExists"})
        EXPECT_FALSE(w.isShown(QString::fromLatin1(part))) << part;
    groupBox(1)->setText(QStringLiteral("Buyers"));
    leave(1);
    EXPECT_FALSE(w.groupNameWarning());
    EXPECT_FALSE(w.isShown(QStringLiteral("lbl_WarnExists")));
    // With no warning left, Next moves on from Groups to the following sub-page, which shows that
    // the hold is gone and not merely hidden.
    w.cmd_next_Click();
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), kFinishTab);

    // Left as it is, the name replaces the file, whatever its spelling, at save.
    groupBox(1)->setText(QStringLiteral("sales"));
    leave(1);
    w.press(QStringLiteral("cmd_OKExists"));
    // Only ticked rows get a group file, so the name by itself would leave the old file untouched.
    w.setChecked(QStringLiteral("chk_group"), 1, true);
    saveAs(w, QStringLiteral("Q 7"));
    // Exactly one file may remain. On a file system that tells upper from lower case, writing
    // "sales.grp" without removing "Sales.grp" would leave two.
    EXPECT_EQ(groupFiles(), QStringList{QStringLiteral("sales.grp")});
    // The new line replaces the old content and is not added to it.
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("sales.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"2\"\r\n"));
}

TEST_F(QuizGroupsFinish_, NameBoxesRefuseFileNameCharacters)
{
    Wizard &w = withAnswers({QStringLiteral("Yes")});
    w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
    QLineEdit *box = groupBox(0);
    box->setText(QStringLiteral("Ab"));
    // The caret stands between the two letters, so the checks below can tell whether a refused key
    // moved it or replaced anything.
    box->setCursorPosition(1);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, kInvalidCharacter);
    QTest::keyClick(box, '?');
    EXPECT_EQ(box->text(), QStringLiteral("Ab"));
    EXPECT_EQ(prompt.asked().last().title, QStringLiteral("Invalid Character"));
    // An allowed key after the refused one goes in at the same place: "Ab" with the caret at 1
    // becomes "Axb", and the caret moves to 2.
    QTest::keyClick(box, 'x');
    EXPECT_EQ(box->text(), QStringLiteral("Axb"));

    // Pasted text loses them too, the caret staying after what was pasted.
    prompt.answerMsgBox(MsgResult::Ok, kInvalidCharacter);
    QGuiApplication::clipboard()->setText(QStringLiteral("../c:d\r\n"));
    box->paste();
    // The slash, the colon and the line end are dropped from the pasted text, which leaves "..cd".
    // Put in at position 2 these four characters give "Ax..cdb" and leave the caret at 2 + 4 = 6.
    EXPECT_EQ(box->text(), QStringLiteral("Ax..cdb"));
    EXPECT_EQ(box->cursorPosition(), 6);
}

TEST_F(QuizGroupsFinish_, UnsafeGroupNamesAreCleanedOrRefusedAtSave)
{
    // Names reach the boxes from code as well (an import): the save cleans them and writes only
    // inside the presentation folder.
    const QStringList answers{QStringLiteral("A"),
        QStringLiteral("B"),
        QStringLiteral("C"),
        QStringLiteral("D"),
        QStringLiteral("E"),
        QStringLiteral("F")};
    Wizard &w = withAnswers(answers);
    w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
    // Rows 0 and 4 become usable once their refused characters are gone. The names made of dots,
    // the empty one and the one with a tab leave no file.
    const QStringList typed{QStringLiteral("../escape"),
        QStringLiteral(".."),
        QStringLiteral("."),
        QString(),
        QStringLiteral("a,b:c"),
        QStringLiteral("x\ty")};
    for (int i = 0; i < typed.size(); ++i) {
        w.setChecked(QStringLiteral("chk_group"), i, true);
        // The name is set after the tick, so row 3 ends up ticked with an empty box. The save does
        // not fall back on the answer's text there: no D.grp may appear.
        w.setText(QStringLiteral("txt_group"), i, typed.at(i));
    }
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("These keypad groups could not be written:*"));
    saveAs(w, QStringLiteral("Q 7"));
    // Without its slash, "../escape" is an ordinary name that begins with two dots, and its file
    // stays inside the folder.
    EXPECT_EQ(groupFiles(), (QStringList{QStringLiteral("..escape.grp"), QStringLiteral("abc.grp")}));
    QDir up(presentationFile(QString()));
    // The parent folder is where the uncleaned "../escape" would have led. If that folder could
    // not be reached, the check after this would prove nothing, hence the ASSERT.
    ASSERT_TRUE(up.cdUp());
    EXPECT_FALSE(QFileInfo::exists(up.filePath(QStringLiteral("escape.grp"))));
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("abc.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"5\"\r\n"));
}

// Checks the two name functions directly, without a wizard. The path is put together from text, so
// the folder need not exist.
TEST(GroupFileNames, OnlyBareNamesInsideTheFolder)
{
    const QString folder = QStringLiteral("/pres/deck");
    struct Case
    {
        const char *name;
        const char *path;  // nullptr: refused
    };
    // Cleaning comes before judging: "./" loses its slash, becomes "." and is refused like "."
    // itself. A line break is not cleaned away but refuses the whole name, so "a\nb" does not turn
    // into "ab".
    const Case cases[] = {
        {"Sales", "/pres/deck/Sales.grp"},
        {"a,b:c*d", "/pres/deck/abcd.grp"},
        {"../up", "/pres/deck/..up.grp"},
        {"..\\..\\up", "/pres/deck/....up.grp"},
        {"/etc/passwd", "/pres/deck/etcpasswd.grp"},
        {"", nullptr},
        {"   ", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"./", nullptr},
        {"a\nb", nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<QString> path = SafeGroupFilePath(folder, QString::fromLatin1(c.name));
        if (c.path)
            EXPECT_EQ(path.value_or(QStringLiteral("refused")), QString::fromLatin1(c.path)) << c.name;
        else
            EXPECT_FALSE(path) << c.name;
    }
    // The filter for the name boxes is not the same as the cleaning at save. It keeps the comma,
    // which SafeGroupFilePath removes, and it drops line ends and tabs instead of refusing the
    // name.
    EXPECT_EQ(WithoutRefusedGroupNameKeys(QStringLiteral("a\"*/:<>?\\|b,c\r\n\td")), QStringLiteral("ab,cd"));
}

// ---- Finish Option and the save ------------------------------------------------------------

TEST_F(QuizGroupsFinish_, TheChoicesAreSaved)
{
    QStringList answers;
    // Ten answers numbered from 1 reach the key number 10, the one that does not fit into a single
    // digit.
    for (int i = 0; i < 10; ++i)
        answers << QStringLiteral("Answer %1").arg(i + 1);
    Wizard &w = withAnswers(answers);
    EXPECT_TRUE(w.isChecked(QStringLiteral("onFinish"), 1));
    EXPECT_EQ(w.text(QStringLiteral("doOnFinishWarning")),
        QStringLiteral(
            "NOTE: If you are on the last slide in show either select Tools, Options,  End with blank "
            "slide, or only use return to PowerPoint."));
    w.setChecked(QStringLiteral("onFinish"), 0, true);
    EXPECT_EQ(def().OnFinish, 0);
    EXPECT_EQ(w.text(QStringLiteral("doOnFinishWarning")),
        QStringLiteral("Graph will disappear and you will return to the current slide."));

    // Rows 0 and 9 from 1: the answers labelled 1 and 10.
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 0, true);
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 9, true);
    // The row was ticked as correct just before, since a score box is enabled only for a correct
    // answer.
    w.setText(QStringLiteral("txtWeightedScore"), 9, QStringLiteral("2.5"));
    w.setChecked(QStringLiteral("showTick"), 1, true);
    w.setChecked(QStringLiteral("opt_CorrectAnswer"), 1, true);
    // The colour is set on the label itself, without the dialogue, and the save must still store
    // it. The -1 stands for a control that has no index.
    w.setForeColour(QStringLiteral("theTick"), -1, 0x00FF00);
    // Group rows 0 and 2 from 1.
    w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
    // Row 0 keeps the name taken from its answer and row 2 gets one of its own, so both ways of
    // naming a file go through the same save.
    w.setChecked(QStringLiteral("chk_group"), 0, true);
    w.setChecked(QStringLiteral("chk_group"), 2, true);
    w.setText(QStringLiteral("txt_group"), 2, QStringLiteral("Third"));

    const formats::VoteDefinition saved = saveAs(w, QStringLiteral("Q 7"));
    // Each correct answer takes one character, so that the keys can be told apart without a
    // separator. Key 10 is written as "x", and "1x" means the answers 1 and 10.
    EXPECT_EQ(saved.CorrectAnswers, QStringLiteral("1x"));
    EXPECT_DOUBLE_EQ(saved.WeightedScores[10], 2.5);
    // Answer 1 is correct too, but its score was never changed, so it is saved with the default 1.
    EXPECT_DOUBLE_EQ(saved.WeightedScores[1], 1);
    EXPECT_EQ(saved.TickDisplay, 1);
    EXPECT_EQ(saved.Options.CorrectAnswerStyle, 1);
    EXPECT_EQ(saved.TickColour, 0x00FF00);
    EXPECT_EQ(saved.OnFinish, 0);
    EXPECT_EQ(groupFiles(), (QStringList{QStringLiteral("Answer 1.grp"), QStringLiteral("Third.grp")}));
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("Answer 1.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"1\"\r\n"));
    EXPECT_EQ(readWholeFile(presentationFile(QStringLiteral("Third.grp"))).text,
        QStringLiteral("\"Q 7.tlx\",\"3\"\r\n"));
}

TEST_F(QuizGroupsFinish_, AScoreStaysWithItsAnswerWhenTheNumberingChanges)
{
    Wizard &w = withAnswers({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe")});
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 1, true);
    // Numbered from 1, box 1 has the key 2, so this 5 belongs to entry 2 until the numbering
    // changes.
    w.setText(QStringLiteral("txtWeightedScore"), 1, QStringLiteral("5"));
    // "No" was labelled 2 and is now labelled 1.
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    const formats::VoteDefinition saved = saveAs(w, QStringLiteral("Q 7"));
    EXPECT_EQ(saved.CorrectAnswers, QStringLiteral("1"));
    // The 5 has followed "No" from key 2 to key 1, and entry 2, which now belongs to "Maybe", is
    // back at the default. A score left behind would have gone to the wrong answer.
    EXPECT_DOUBLE_EQ(saved.WeightedScores[1], 5);
    EXPECT_DOUBLE_EQ(saved.WeightedScores[2], 1);
}

TEST_F(QuizGroupsFinish_, LetteredAnswersAreSavedByTheirKeyNumbers)
{
    Wizard &w = withAnswers({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe")});
    // From here the rows are labelled with letters, so box 2 shows C where it showed 3.
    w.setChecked(QStringLiteral("optOrbitkey"), 1, true);
    ASSERT_EQ(w.text(QStringLiteral("lbl_answers"), 2), QStringLiteral("C"));
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 0, true);
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 2, true);
    // The letters are display only. Boxes 0 and 2, shown as A and C, are saved as the keys 1 and
    // 3.
    EXPECT_EQ(saveAs(w, QStringLiteral("Q 7")).CorrectAnswers, QStringLiteral("13"));
}

TEST_F(QuizGroupsFinish_, StartAgainGoesBackToTheNextSlide)
{
    Wizard &w = withAnswers({QStringLiteral("Yes")});
    // The finish choice and the group tick are both moved off their starting values first, so that
    // the checks after the clear have something to find.
    w.setChecked(QStringLiteral("onFinish"), 0, true);
    w.setChecked(QStringLiteral("chk_group"), 0, true);
    w.press(QStringLiteral("Cmd_Clear"));
    EXPECT_TRUE(w.isChecked(QStringLiteral("onFinish"), 1));
    EXPECT_EQ(def().OnFinish, 1);
    EXPECT_FALSE(w.isChecked(QStringLiteral("chk_group"), 0));
    EXPECT_TRUE(w.groupFileNames().at(0).isEmpty());
}

// ---- pictures -------------------------------------------------------------------------------

// Every control shown on the page lies within it.
void expectInside(QWidget *page)
{
    // A child's geometry is given in its parent's coordinates, which is why only direct children
    // are compared with the page's own rectangle.
    const QRect area = page->rect();
    for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // isHidden tells whether the control itself was hidden. isVisible would also be false when
        // a parent is not on screen, and the check would then skip everything.
        if (child->isHidden())
            continue;
        EXPECT_TRUE(area.contains(child->geometry()))
            << child->objectName().toStdString() << " of " << page->objectName().toStdString();
    }
}

TEST_F(QuizGroupsFinish_, TheSubPagesHoldElevenRows)
{
    QStringList answers;
    for (int i = 0; i < 11; ++i)
        answers << QStringLiteral("Answer number %1 with a longer text").arg(i);
    Wizard &w = open();
    // The eleventh box exists as an answer only when the numbering starts at 0, so this is set
    // before the answers are entered. withAnswers does not do that and is not used here.
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    enterQuestion(QStringLiteral("Q"));
    for (int i = 0; i < answers.size(); ++i)
        enterAnswer(i, answers.at(i));
    w.show();
    w.SSTab_Master()->setCurrentIndex(kAnswersPage);
    const QString folder = ::tallix::testing::pictureFolder(QStringLiteral("wizard-pages"));
    const auto shoot = [&](const QString &name) {
        // Pending layout and paint events are handled first, so that the picture shows the
        // finished page.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().toImage().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    };

    w.SSTab_Answers()->setCurrentIndex(kQuizTab);
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 3, true);
    w.setChecked(QStringLiteral("showTick"), 2, true);
    shoot(QStringLiteral("quiz-settings"));
    expectInside(w.answersPage(kQuizTab));
    // The last row stands above the tick choices.
    EXPECT_LE(w.find<QWidget>(QStringLiteral("txtWeightedScore"), 10)->geometry().bottom(),
        w.find<QWidget>(QStringLiteral("Frame6"))->geometry().top());

    // The content does not matter. The file just has to exist for the name in the last row to
    // raise the warning.
    ASSERT_TRUE(writeWholeFile(presentationFile(QStringLiteral("Taken.grp")), QStringLiteral("x")));
    w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
    groupBox(10)->setText(QStringLiteral("Taken"));
    leave(10);
    shoot(QStringLiteral("groups-warning"));
    expectInside(w.answersPage(kGroupsTab));
    // The buttons and the warning stand below the last row.
    const int lastRow = groupBox(10)->geometry().bottom();
    for (const char *name : {"lbl_WarnExists", "pct_WarnExits", "cmd_OKExists"})
        EXPECT_GT(w.find<QWidget>(QString::fromLatin1(name))->geometry().top(), lastRow) << name;
    EXPECT_GT(w.find<QWidget>(QStringLiteral("cmd_GroupOn"), 1)->geometry().top(), lastRow);
    // The warning would hold the wizard on Groups, and the finish page could then be neither shown
    // nor photographed.
    w.press(QStringLiteral("cmd_OKExists"));

    w.SSTab_Answers()->setCurrentIndex(kFinishTab);
    shoot(QStringLiteral("finish-option"));
    expectInside(w.answersPage(kFinishTab));
}

}  // namespace
