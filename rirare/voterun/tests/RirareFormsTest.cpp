// rirare's windows and link in the test's own process: the link against a stand-in controller,
// placement by fractions of the show, the list's fill and spell check, and the start's reading
// of the results and names.
#include "common/forms/PowerPointWindows.h"
#include "platform/dde/DdeServer.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/store/NewProcess.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteCapture.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/RirareForms.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace tallix::rirare {
namespace {

// Two receivers with keypads 1 to 20 each. The second has offset 100, so its keypads count as 101
// to 120, and 120 is the highest number the controller reports. The numbers 21 to 100 belong to no
// receiver.
const QString kTwoPorts = QStringLiteral(
    "baseType=HW\r\nkeypadsNotVotedLo=1\r\nkeypadsNotVotedHi=120\r\nuseOffsets=True\r\n"
    "offset=0,0,1,20,False\r\noffset=1,100,1,20,False");

// A controller that answers as padhost does and keeps every command it was given.
class StandInController
{
public:
    StandInController()
    {
        // The item exists with an empty text before the first command can arrive, so a reply later
        // is a change of that item.
        server.setItemText(QStringLiteral("txt_data"), QString());
        // Each command is recorded before it is answered, so a test that has seen an answer finds
        // its command in the list. Commands without a branch, such as "options=0" or "StartVote",
        // are recorded and get no text.
        server.setExecuteHandler([this](const QString &command, int) {
            commands << command;
            if (command == QLatin1String("CheckLink"))
                reply(QStringLiteral("Link Check OK"));
            else if (command == QLatin1String("BaseInfo"))
                reply(kTwoPorts);
            else if (command == QLatin1String("GetNames"))
                reply(QStringLiteral("StartListOfNames\r\n1, Ann, 1\r\n101, Bo, 2\r\nEndListOfNames"));
            else if ((command == QLatin1String("Clear") || command.startsWith(QLatin1String("Clear//"))) && !holdClears)
                reply(QString());
            // The batch a busy client sees before the answer to its "Clear".
            if (command == QLatin1String("Clear") && !batchOnClear.isEmpty())
                reply(std::exchange(batchOnClear, QString()));
            // A command is accepted even when no reply is sent for it, also a clear that
            // holdClears keeps from emptying the item.
            return true;
        });
    }
    // As padhost, the same text again is no change and sends nothing.
    void reply(const QString &text) { server.setItemText(QStringLiteral("txt_data"), text); }
    dde::DdeServer server{QStringLiteral("tallix_controller"), QStringLiteral("VoteControl")};
    QStringList commands;
    // The acknowledgement of a batch and the clears not taken yet: the item keeps the batch.
    bool holdClears = false;
    // Sent once, as the next "Clear" is taken.
    QString batchOnClear;
};

class RirareLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(controller.server.listen());
        form.controllerWindowExists = [] { return true; };
    }
    tallix::testing::ScopedPrompt prompt;
    QTemporaryDir install;
    StandInController controller;
    VoteData state;
    // Declared last because it is built from state and the folder's path. Members are destroyed in
    // reverse order, so the form goes first, while the state it works on and the controller still
    // exist.
    rirare::comms form{state, install.path() + QLatin1Char('/')};
};

TEST_F(RirareLink, TwoPortsAreReadTheirKeypadsKeptAndAVoteBatchAcknowledged)
{
    form.Form_Load();
    form.ReadPortInfo();
    EXPECT_EQ(state.portOffsets, (QList<qint16>{0, 100}));
    EXPECT_EQ(state.keypadCount, 120);
    // One entry more than there are keypads. Votes are stored one place below the keypad's number:
    // the batch for keypad 3 further down is found at index 2.
    EXPECT_EQ(state.liveVotes.size(), 121);
    EXPECT_EQ(state.baseType, QStringLiteral("HW"));
    // The keypads of both receivers are active from the first vote.
    QStringList keypads;
    // The expected list is built from the two ranges of the base information, 1 to 20 and 101 to
    // 120, so it has 40 entries although keypadCount is 120.
    for (int k = 1; k <= 20; ++k)
        keypads << QString::number(k);
    for (int k = 101; k <= 120; ++k)
        keypads << QString::number(k);
    // The active keypads are kept twice, in the state and as one comma-separated line in a file of
    // the install folder, and both must agree.
    EXPECT_EQ(readWholeFile(install.path() + QLatin1Char('/') + kActiveKeypads).text, keypads.join(QLatin1Char(',')));
    EXPECT_EQ(state.activeKeypads, keypads);
    // The first set-up starts the vote at the controller, its options first.
    const qsizetype start = controller.commands.indexOf(QStringLiteral("options=0"));
    // indexOf gives -1 when the command was not sent. The test stops here in that case and prints
    // all commands, since the slice compared next needs a real start position.
    ASSERT_GE(start, 0) << controller.commands.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(controller.commands.mid(start, 4),
        (QStringList{"options=0", "StartFrom=0", "Clear", "StartVote"}));
    // One request comes from Form_Load and ReadPortInfo each or in some other split; what is fixed
    // is that both calls together ask twice.
    EXPECT_EQ(controller.commands.count(QStringLiteral("BaseInfo")), 2);

    int received = 0;
    form.votesReceived = [&] { ++received; };
    // A batch holds pairs of keypad and key: here keypad 3 pressed 2. The reply travels over the
    // DDE link, so its effects are waited for, not expected at once.
    const QString batch = QStringLiteral("[3;2]\r\n\r\n");
    controller.reply(batch);
    ASSERT_TRUE(waitUntil([&] { return received == 1; }, 5000));
    EXPECT_EQ(state.liveVotes.at(2), 2);
    EXPECT_EQ(state.votedKeypadCount, 1);
    // The acknowledgement repeats the batch word for word behind "Clear//", line ends included, so
    // the controller can tell which text was taken.
    ASSERT_TRUE(waitUntil([&] { return controller.commands.contains(QStringLiteral("Clear//") + batch); }, 5000));
}

// The next votes start at once (a balance run's next pair, stopped at once for "Go to...", then
// the pair chosen) while the controller still holds the batch of the vote before: each new link
// brings that batch, which is no answer of the new vote.
TEST_F(RirareLink, AVoteStartedBeforeTheControllerTookTheLastAcknowledgementCountsOnlyNewPresses)
{
    form.Form_Load();
    form.ReadPortInfo();
    int received = 0;
    form.votesReceived = [&] { ++received; };
    controller.holdClears = true;
    const QString before = QStringLiteral("[3;2]\r\n\r\n");
    controller.reply(before);
    ASSERT_TRUE(waitUntil([&] { return controller.commands.contains(QStringLiteral("Clear//") + before); }, 5000));
    // The batch has been counted once by now. The final count of 2 therefore leaves room for the
    // new press alone.
    ASSERT_EQ(received, 1);

    // The first round starts a vote straight after the batch, the second ends that vote at once
    // and starts another. Each start meets the same old text.
    for (int start = 0; start < 2; ++start) {
        if (start > 0)
            form.EndVote();
        // The votes are emptied before the start, so a value found for keypad 3 afterwards could
        // come only from the old batch being applied again.
        ClearKeypadVotes(state);
        // Emptied so that the wait below sees the "StartVote" of this round and not the one
        // before.
        controller.commands.clear();
        form.StartVote();
        ASSERT_TRUE(waitUntil([&] { return controller.commands.endsWith(QStringLiteral("StartVote")); }, 5000));
    }
    // This text differs from the one still held, so the item changes and is sent even though no
    // clear was carried out.
    controller.reply(QStringLiteral("[1;3]\r\n\r\n"));
    ASSERT_TRUE(waitUntil([&] { return state.liveVotes.at(0) == 3; }, 5000));
    EXPECT_EQ(received, 2);
    // -1 is the entry of a keypad that has not voted. Keypad 3 pressed 2 in the earlier vote, and
    // that press must not reappear here.
    EXPECT_EQ(state.liveVotes.at(2), -1);
}

TEST_F(RirareLink, AnIncompleteNamesReplyIsDroppedByItsTimer)
{
    form.Form_Load();
    // The closing "EndListOfNames" is absent, so the form keeps the text and starts its guard
    // timer to wait for the rest.
    controller.reply(QStringLiteral("StartListOfNames\r\n1, Ann, 1"));
    ASSERT_TRUE(waitUntil([&] { return form.tmrNamesGuard()->isActive(); }, 5000));
    // The real wait of ten seconds is checked first and then cut to 50 milliseconds, so the test
    // need not sit through it.
    EXPECT_EQ(form.tmrNamesGuard()->interval(), 10000);
    // The handler returned at once; the timer drops the text.
    form.tmrNamesGuard()->setInterval(50);
    form.tmrNamesGuard()->start();
    ASSERT_TRUE(waitUntil([&] { return form.txt_data()->text().isEmpty(); }, 5000));
    EXPECT_FALSE(form.chk_GotData()->isChecked());

    // After the drop a complete reply is read as usual, which shows that nothing of the fragment
    // was left in front of it. The names keep the order of the reply: Ann first, then Bo with
    // keypad 101.
    controller.reply(QStringLiteral("StartListOfNames\r\n1, Ann, 1\r\n101, Bo, 2\r\nEndListOfNames"));
    ASSERT_TRUE(waitUntil([&] { return form.chk_GotData()->isChecked(); }, 5000));
    EXPECT_EQ(state.keypadNames.size(), 2);
    EXPECT_EQ(state.keypadNames.at(1).Keypad, 101);
}

// A batch the controller put behind the names is not acknowledged with them: the controller is
// told to clear its text, which lets it send the batch again.
TEST_F(RirareLink, ANamesReplyIsFollowedByAClearOfTheControllersText)
{
    form.Form_Load();
    // Emptied after loading, because the comparison below is exact and must see only what the
    // names reply causes.
    controller.commands.clear();
    // The batch sits directly behind the end marker in the same text. It must not become a third
    // part of the names, and it gets no "Clear//" of its own.
    controller.reply(QStringLiteral("StartListOfNames\r\n1, Ann, 1\r\nEndListOfNames[3;2]\r\n\r\n"));
    ASSERT_TRUE(waitUntil([&] { return form.chk_GotData()->isChecked(); }, 5000));
    EXPECT_EQ(state.keypadNames.size(), 1);
    EXPECT_EQ(controller.commands, QStringList{QStringLiteral("Clear")});
    EXPECT_FALSE(std::any_of(controller.commands.cbegin(), controller.commands.cend(),
        [](const QString &c) { return c.startsWith(QLatin1String("Clear//")); }));
}

// A text that is answered with "Clear" and then emptied: the batch that comes while the "Clear"
// is answered is applied and acknowledged as it comes, not emptied with the text.
struct ClearedCase
{
    // Used as the last part of the test's name and in failure messages.
    const char *name;
    // The text the controller sends; the form answers it with a plain "Clear".
    const char *text;
};

// GoogleTest finds this function through the namespace of its argument and prints the case by
// name; without it the struct would be printed as raw bytes.
void PrintTo(const ClearedCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds GetParam to the link's fixture. TestWithParam would not do here, as it
// brings a second Test base beside the one RirareLink already has.
class RirareClearedText
    : public RirareLink
    , public ::testing::WithParamInterface<ClearedCase>
{
};

TEST_P(RirareClearedText, KeepsTheBatchThatCameWhileItsClearWasAnswered)
{
    form.Form_Load();
    form.ReadPortInfo();
    int received = 0;
    form.votesReceived = [&] { ++received; };
    const QString batch = QStringLiteral("[3;2]\r\n\r\n");
    controller.commands.clear();
    controller.batchOnClear = batch;
    controller.reply(QString::fromLatin1(GetParam().text));
    ASSERT_TRUE(waitUntil([&] { return controller.commands.contains(QStringLiteral("Clear//") + batch); }, 5000))
        << controller.commands.join(QLatin1Char('|')).toStdString();
    // The order shows the whole exchange: "Clear" for the text of the case, then "Clear//" with
    // the batch. A count of 1 means the batch was neither lost nor applied twice.
    EXPECT_EQ(controller.commands.first(), QStringLiteral("Clear"));
    EXPECT_EQ(received, 1);
    EXPECT_EQ(state.liveVotes.at(2), 2);
}

// The last argument gives each case its readable name in place of a number. GoogleTest allows only
// letters, digits and underscores there, so a new case must not have a blank in its name.
INSTANTIATE_TEST_SUITE_P(Rirare, RirareClearedText,
    ::testing::Values(ClearedCase{"Names", "StartListOfNames\r\n1, Ann, 1\r\nEndListOfNames"},
        ClearedCase{"BaseInfo", "baseType=HW\r\nkeypadsNotVotedLo=1\r\nkeypadsNotVotedHi=120\r\noffset=0,0,1,20,False"},
        ClearedCase{"NoKeypadAnswer", "Link Check OK[1;2]\r\n\r\n"}),
    [](const ::testing::TestParamInfo<ClearedCase> &info) { return std::string(info.param.name); });

TEST(RirarePlacement, FractionsOfTheShowPlaceAWindow)
{
    struct Case
    {
        // The order is top, left, height, width, while QRect takes left, top, width, height. In
        // the third case top 0.1 gives 0.1 * 768 = 77 and left 0.2 gives 0.2 * 1024 = 205, both
        // rounded.
        double top, left, height, width;
        QRect expected;
    };
    const QRect show(0, 0, 1024, 768);
    // Negative values choose a position. In the first case the width is 512, so left is (1024 -
    // 512) / 2 = 256, centred; the height is 230 and the top 499, which leaves 39 pixels below the
    // strip. In the second, -2 for the top centres the window vertically: (768 - 384) / 2 = 192.
    const Case cases[] = {
        {-1, -1, 0.3, 0.5, QRect(256, 499, 512, 230)},
        {-2, -2, 0.5, 0.5, QRect(256, 192, 512, 384)},
        {0.1, 0.2, 0, 0, QRect(205, 77, 300, 200)},  // fractions 0 keep the window's size
        {0, 0, 1, 1, show},
    };
    FakeInfoNoticeHost host;
    for (const Case &c : cases) {
        // A new window for each case, so that every one starts at 300 by 200 and none inherits the
        // size of the case before. The third case relies on that size.
        infoForm window(host);
        window.resize(300, 200);
        ASSERT_TRUE(forms::PowerPointWindows::PlaceOnRect(&window, show, c.top, c.left, c.height, c.width, false, true));
        EXPECT_EQ(window.geometry(), c.expected) << c.top << "," << c.left;
    }
    infoForm strip(host);
    strip.setCaption(QStringLiteral("Rirare Loading"));
    forms::PowerPointWindows::PlaceOnRect(&strip, show, -1, -1, 0.3, 0.5, false, true);
    strip.show();
    strip.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/loading-strip.png"));
}

TEST(RirareStart, AReadOnlyResultsFileIsMadeWritableOnlyWhenThePresenterSaysSo)
{
    // Each answer gets its own suite, files and program object, because the answer Yes changes the
    // file's permissions.
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(msgResultName(answer).toStdString());
        testing::RirareSuite r;
        ASSERT_TRUE(r.startEditing());
        const QString votes = r.file(QStringLiteral("votes.rec"));
        ASSERT_TRUE(writeWholeFile(votes, QStringLiteral("\"x\",1\r\n")).ok);
        // The file is written first and loses its write permission afterwards; the other order
        // would make the preparation itself fail.
        ASSERT_TRUE(QFile::setPermissions(votes, QFileDevice::ReadOwner | QFileDevice::ReadUser));

        tallix::testing::ScopedPrompt prompt;
        // The star stands for the text between the two parts of the message, so only its beginning
        // and end are fixed.
        prompt.answerMsgBox(answer, QStringLiteral("WARNING:  votes.rec is READ-ONLY*SAYING 'NO' WILL QUIT RIRARE"));
        int ends = 0;
        Rirare rirare;
        // The program's end is counted instead of carried out, since it would take the test's own
        // process with it.
        rirare.exitProgram = [&](int) { ++ends; };
        rirare.Main(QStringLiteral("risks.mtx,Setup"));
        // Neither answer may change what the results file holds.
        EXPECT_EQ(readWholeFile(votes).text, QStringLiteral("\"x\",1\r\n"));
        if (answer == MsgResult::No) {
            EXPECT_EQ(ends, 1);
            EXPECT_TRUE(isReadOnly(votes));
            // A refused start leaves no sign of a running vote, and it writes the finished mark
            // that a normal end leaves for whoever waits on the vote.
            EXPECT_FALSE(fileExists(testing::installed(kRirareActive)));
            EXPECT_EQ(readWholeFile(testing::installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
            // Refused before the show was started for it.
            EXPECT_FALSE(rirare.startShowEditRun());
            EXPECT_FALSE(testing::showRunning());
        } else {
            EXPECT_EQ(ends, 0);
            EXPECT_FALSE(isReadOnly(votes));
            ASSERT_TRUE(rirare.listWindow());
            EXPECT_TRUE(rirare.listWindow()->isVisible());
            EXPECT_EQ(rirare.voteLinesCopy(), QStringLiteral("\"x\",1\r\n"));
            // Only the accepted start has a list window to close; after No the program has already
            // ended inside Main.
            rirare.CloseRirare(false, false, false);
        }
    }
}

// The list's fill rebuilds the balance pairs while an assessment is a balance vote.
TEST(RirareList, TheFillBuildsTheBalancePairsOfABalanceAssessment)
{
    RirareProcess process;
    initNewProcess(process, NewProcessContext());
    process.categories.clear();  // every item shown
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.text = QStringLiteral("Item %1").arg(i);
        item.identifierIndex = i;
        item.selectedForVoting = true;
        process.items.append(item);
    }
    VoteData vote;
    Workshop workshop{process, vote, {}};
    xyVote list(process);
    list.setWorkshop(&workshop);
    list.showRiskList();
    // Without a balance vote the list of pairs still has one entry, so an empty list is not the
    // sign that there are no pairs.
    EXPECT_EQ(vote.balancePairs.size(), 1);
    // One screen with this kind is enough. Three selected items then give 3 * 2 / 2 = 3 pairs: 0
    // with 1, 0 with 2, and 1 with 2.
    process.screens[4].voteKind = VoteKind::Balance;
    list.showRiskList();
    EXPECT_EQ(vote.balancePairs.size(), 3);
    EXPECT_EQ(vote.balancePairCount, 3.0f);
    EXPECT_EQ(list.Grid_Items()->rowCount(), 3);
}

// The start reads the results for the list (an older per-process results file moved in first),
// tells a merged meeting by its caption and takes the controller's names; the list's spell
// check then corrects the items with the spelling dialog and the program's own word list.
TEST(RirareStart, ResultsAndNamesAreReadAndTheListChecksSpelling)
{
    testing::RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const QString votes = r.file(QStringLiteral("votes.rec"));
    // Unlike the other result lines, this one ends in the name of a results file.
    const QString merged = QStringLiteral("risks.mtx2C1,5,3,123,10:00:00,18/12/2026,,,day1.rec\r\n");
    ASSERT_TRUE(writeWholeFile(votes, QStringLiteral("\"x\",1\r\n") + merged).ok);
    // The older file has the process number inside the name, "risks1C1.mtx". Once moved it reads
    // "risks.mtx1C1", with the rest of the line unchanged.
    ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("risks.rec")), QStringLiteral("risks1C1.mtx,5,2,12,10:00:00,18/12/2026,,\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("names.txt")), QStringLiteral("Zoe, 7\r\nAnn, 3\r\n")).ok);
    QDir().mkpath(testing::installed(QStringLiteral("dictionaries")));
    ASSERT_TRUE(writeWholeFile(testing::installed(QStringLiteral("dictionaries/rirare.dic")), QStringLiteral("Rirare\n")).ok);

    tallix::testing::ScopedPrompt prompt;
    Rirare rirare;
    rirare.exitProgram = [](int) {};
    rirare.Main(QStringLiteral("risks.mtx,Setup"));
    ASSERT_TRUE(rirare.listWindow());
    // The moved line goes behind those already there, and the unrelated first line stays as it
    // was. Both the copy in memory and the file must hold this text, and the older file is gone.
    const QString expected = QStringLiteral("\"x\",1\r\n") + merged + QStringLiteral("risks.mtx1C1,5,2,12,10:00:00,18/12/2026,,\r\n");
    EXPECT_EQ(rirare.voteLinesCopy(), expected);
    EXPECT_EQ(readWholeFile(votes).text, expected);
    EXPECT_FALSE(fileExists(r.file(QStringLiteral("risks.rec"))));
    EXPECT_TRUE(rirare.process().mergedMeeting);
    EXPECT_EQ(rirare.listWindow()->windowTitle(), QStringLiteral("tallix matrix: merged meeting: risks"));
    // Ann comes first although the file lists Zoe first. The blank in front of each name is part
    // of the expected value, and the third number is 1 when the line gives none.
    EXPECT_EQ(rirare.vote().keypadNames,
        (QList<ParticipantName>{{QStringLiteral(" Ann"), 3, 1}, {QStringLiteral(" Zoe"), 7, 1}}));

    // The Tools menu's command (F7) with the spelling dialog: the misspelt word is changed, any
    // other word the dictionary lacks is passed over.
    QAction *command = rirare.listWindow()->menuSpellCheck();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(command->text(), QStringLiteral("Spell check"));
    // A reference into the process, so the corrected text is read below from the item itself and
    // not from a copy.
    RiskItem &item = rirare.process().items[0];
    item.text = QStringLiteral("Rirare fire in the stoer");
    QStringList shown;
    // The command does not return while the spelling dialog is open, so the answers must come from
    // a timer that fires within the dialog's own event loop.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Another modal window, none at all, or a dialog not yet visible: leave it alone and look
        // again at the next tick, 20 milliseconds later.
        if (!dialog || dialog->objectName() != QLatin1String("spellDialog") || !dialog->isVisible())
            return;
        auto *context = dialog->findChild<QLabel *>(QStringLiteral("lbl_Context"));
        shown << context->text();
        // The label marks the word in question with a font tag, so the closing tag directly behind
        // "stoer" tells that this word is being asked about and is not just part of the sentence.
        if (context->text().contains(QLatin1String("stoer</font>"))) {
            dialog->findChild<QLineEdit *>(QStringLiteral("txt_ChangeTo"))->setText(QStringLiteral("store"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmd_Change")), Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmd_IgnoreAll")), Qt::LeftButton);
        }
    });
    answer.start(20);
    // Registered before the command runs, because the closing message appears before trigger
    // returns.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Spell Check Complete"));
    command->trigger();
    answer.stop();
    EXPECT_EQ(item.text, QStringLiteral("Rirare fire in the store"));
    ASSERT_FALSE(shown.isEmpty());
    // "Rirare" stands earlier in the sentence than "stoer". That the first question is about
    // "stoer" shows that the program's own word list was used.
    EXPECT_TRUE(shown.first().contains(QLatin1String("stoer</font>"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompt.asked().back().text, QStringLiteral("Spell Check Complete"));
    // textMatrix counts the first item as row 1, although it is items[0] in the process.
    EXPECT_EQ(rirare.listWindow()->Grid_Items()->textMatrix(1, 2), item.text);
    rirare.CloseRirare(false, false, false);
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

// Saving from the windows, in a presentation folder of the test's own.
class RirareSaving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rirare.exitProgram = [](int) {};
        RirareProcess &p = rirare.process();
        initNewProcess(p, NewProcessContext());
        p.resultsFolder = folder.path() + QLatin1Char('/');
        // A file name of "NULL" marks the process as untitled, which makes the first save ask for
        // a name.
        p.processPath = p.resultsFolder + QStringLiteral("NULL");
        RiskItem item;
        item.text = QStringLiteral("Pump failure");
        p.items.append(item);
    }
    // Only message boxes are returned; the questions for a file name are recorded in the same list
    // and left out here.
    QStringList messages() const
    {
        QStringList texts;
        for (const PromptQuestion &q : prompt.asked())
            if (q.kind == PromptKind::MsgBox)
                texts << q.text;
        return texts;
    }
    QTemporaryDir folder;
    tallix::testing::ScopedPrompt prompt;
    // Declared last, so the program object is destroyed before the prompt that answers it and the
    // folder it saves to.
    Rirare rirare;
};

TEST_F(RirareSaving, AnUntitledProcessIsNamedBadNamesAskedAgainAndTheExtensionAddedOnce)
{
    // The brackets make star and question mark plain characters in these patterns. "a?b*c" has
    // both, and each gets its own message, the star first although it comes later in the name.
    // Only then is the name asked for again.
    prompt.answerInput(QStringLiteral("a?b*c"), QStringLiteral("Please enter a filename*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain [*]"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain [?]"))
        .answerInput(QStringLiteral("Plant.MTX"), QStringLiteral("Please enter a filename*"));
    ASSERT_TRUE(rirare.process().isUntitled());
    rirare.SaveProcess();
    EXPECT_EQ(prompt.asked().first().answer.left(4), QStringLiteral("a?b*"));
    EXPECT_TRUE(prompt.asked().first().title == kMatrixTitle);
    EXPECT_EQ(messages(), (QStringList{"Filename may not contain *", "Filename may not contain ?"}));
    // The extension is recognised in capitals too, so the name stays "Plant.MTX" and no second
    // ".mtx" is added.
    EXPECT_EQ(rirare.process().processPath, folder.path() + QStringLiteral("/Plant.MTX"));
    RirareProcess back;
    ASSERT_EQ(loadProcessFile(back, rirare.process().processPath, {}), LoadResult::Loaded);
    EXPECT_EQ(back.items.size(), 1);
}

TEST_F(RirareSaving, SaveAsAsksBeforeOverwritingAnotherFileOnly)
{
    rirare.process().processPath = folder.path() + QStringLiteral("/risks.mtx");
    // The content is no process at all, so any write to this file would show in the comparison
    // below.
    ASSERT_TRUE(writeWholeFile(folder.path() + QStringLiteral("/other.mtx"), QStringLiteral("kept")).ok);
    // The same name: saved without a question.
    prompt.answerInput(QStringLiteral("risks"), QStringLiteral("Please enter a filename*"));
    rirare.SaveProcessAs();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(fileExists(folder.path() + QStringLiteral("/risks.mtx")));
    // Another existing file: No keeps it and the name.
    prompt.answerInput(QStringLiteral("other"), QStringLiteral("Please enter a filename*"))
        .answerMsgBox(MsgResult::No, QStringLiteral("*other.mtx already exists. Do you want to overwrite it?"));
    // After No both the other file and the process's own path must be unchanged; a path already
    // switched would send the next plain save into the file the presenter wanted to keep.
    rirare.SaveProcessAs();
    EXPECT_EQ(readWholeFile(folder.path() + QStringLiteral("/other.mtx")).text, QStringLiteral("kept"));
    EXPECT_EQ(rirare.process().processPath, folder.path() + QStringLiteral("/risks.mtx"));
}

TEST(RirareEnd, TheAutoCloseMessageSaysSavedOnlyAfterASaveThatWorked)
{
    for (const bool saveWorks : {true, false}) {
        SCOPED_TRACE(saveWorks);
        testing::RirareSuite r;
        ASSERT_TRUE(r.startEditing());
        ASSERT_TRUE(testing::RirareSuite::startShow());
        tallix::testing::ScopedPrompt prompt;
        Rirare rirare;
        int ends = 0;
        rirare.exitProgram = [&](int) { ++ends; };
        rirare.Main(QStringLiteral("risks.mtx,Display"));
        ASSERT_TRUE(rirare.listWindow());
        rirare.process().listTitle = QStringLiteral("Saved at the end");
        // The test never creates the folder "gone", so the save has nowhere to write and fails.
        if (!saveWorks)
            rirare.process().processPath = r.file(QStringLiteral("gone/risks.mtx"));
        const QString saved = saveWorks ? QStringLiteral("*All data collected prior to this has been saved.")
                                        : QStringLiteral("*The data could not be saved*");
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Rirare is closing because the PowerPoint slide show is no longer running.") + saved);
        // The second argument is true here and false in the other closes of these tests; it brings
        // the message about the slide show that is no longer running.
        rirare.CloseRirare(false, true, false);
        EXPECT_EQ(ends, 1);
        RirareProcess back;
        // Always the original file is read back. It loads in both runs, and it carries the new
        // title only when the save worked.
        ASSERT_EQ(loadProcessFile(back, r.file(QStringLiteral("risks.mtx")), {}), LoadResult::Loaded);
        EXPECT_EQ(back.listTitle == QStringLiteral("Saved at the end"), saveWorks);
    }
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

TEST(RirareSlide, TheProcessIsPutOnTheEditedSlideAndTheShowStartedAgain)
{
    testing::RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    tallix::testing::ScopedPrompt prompt;
    Rirare rirare;
    rirare.exitProgram = [](int) {};
    rirare.Main(QStringLiteral("risks.mtx,Setup"));
    ASSERT_TRUE(rirare.listWindow());
    ASSERT_TRUE(testing::showRunning());
    rirare.InsertVoteIntoSlide(r.file(QStringLiteral("risks.mtx")));
    // The show is started again for the changed slide, which takes PowerPoint some time; the state
    // is polled every 50 milliseconds for up to 20 seconds.
    ASSERT_TRUE(waitUntil(testing::showRunning, 20000, 50));
    const ppt::Application app = ppt::Application::attach();
    // PowerPoint counts its collections from 1, so this is the first slide. The shape is looked up
    // by name, and a failed lookup shows in the error state tested next.
    const ppt::Shape trigger = app.ActivePresentation().Slides().Item(1).Shapes().Item(QStringLiteral("rirare"));
    ASSERT_TRUE(trigger.isValid() && !trigger.lastError());
    // Action setting 1 is PowerPoint's mouse click: clicking the shape starts the program with
    // this process.
    EXPECT_TRUE(trigger.ActionSettings(1).Run().contains(QLatin1String("rirare.exe risks.mtx"), Qt::CaseInsensitive))
        << trigger.ActionSettings(1).Run().toStdString();
    rirare.CloseRirare(false, false, false);
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

TEST(RirarePlacement, AWindowIsPlacedByFractionsOfTheRunningShow)
{
    vote::testing::SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(1, QStringLiteral("0,0,1024,768")));
    Rirare rirare;
    rirare.exitProgram = [](int) {};
    FakeInfoNoticeHost host;
    infoForm strip(host);
    strip.setCaption(QStringLiteral("Rirare Loading"));
    ASSERT_TRUE(rirare.PlaceRelativeToSlideShow(&strip, -1, -1, 0.3, 0.5));
    // The same rectangle as for the plain 1024 by 768 area above, now with the area taken from the
    // running show.
    EXPECT_EQ(strip.geometry(), QRect(256, 499, 512, 230));
    strip.show();
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    // The show's picture with the strip where it was placed.
    QImage shot = desk::grabWindow(show->handle);
    ASSERT_FALSE(shot.isNull());
    QPainter painter(&shot);
    // The strip's position is in screen coordinates and the picture begins at the show window's
    // corner, so that corner is subtracted.
    painter.drawImage(strip.geometry().topLeft() - show->rect.topLeft(), strip.grab().toImage());
    painter.end();
    shot.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/placed-on-show.png"));
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

TEST(RirareEnd, ASeriesVoteEndsWithoutSavingOrMovingTheShow)
{
    testing::RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(testing::RirareSuite::startShow());
    const QByteArray before = readWholeBytes(r.file(QStringLiteral("risks.mtx"))).value_or(QByteArray());
    tallix::testing::ScopedPrompt prompt;
    Rirare rirare;
    int ends = 0;
    rirare.exitProgram = [&](int) { ++ends; };
    // The two numbers behind the command reach the command line as texts, the remaining votes
    // first and the total second.
    rirare.Main(QStringLiteral("risks.mtx,Series Vote,3,7"));
    ASSERT_TRUE(rirare.listWindow());
    EXPECT_EQ(rirare.commandLine().cmdRemaining, QStringLiteral("3"));
    EXPECT_EQ(rirare.commandLine().cmdTotal, QStringLiteral("7"));
    // Changed in memory only. A save at the end would write this title and make the file differ
    // from the bytes read before.
    rirare.process().listTitle = QStringLiteral("Not saved");
    rirare.CloseRirare(false, false, false);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(readWholeBytes(r.file(QStringLiteral("risks.mtx"))).value_or(QByteArray()), before);
    EXPECT_TRUE(testing::showRunning());
    EXPECT_EQ(ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex(), 1);
}

}  // namespace
}  // namespace tallix::rirare
