/*
 * Exercises the vote's DDE client form in two settings: against a real controller process beside a
 * running slide show, and against a server inside the test whose execute handler decides what the
 * linked item holds. Commands go out through the form, replies come back as changes of the linked
 * text, and HandleIncomingText turns those into run state that the tests read afterwards. The form
 * works on the fixture's own state and definition, so a test fills the definition before it starts
 * a vote. The prompt is scripted, so a message box nobody expected shows up as a failed check.
 */
#include "vote/forms/comms.h"
#include "common/forms/ScriptedPrompt.h"
#include "formats/VoteDefinition.h"
#include "platform/dde/DdeClient.h"
#include "platform/dde/DdeServer.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "vote/IncomingVoteData.h"
#include "vote/VoteRunState.h"
#include "vote/tests/SuiteProcesses.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;
using tallix::dde::DdeClient;
using tallix::dde::DdeError;
using tallix::dde::LinkMode;

namespace {

struct FoldCase
{
    const char *sent;
    const char *folded;
};

class BaseTypeFold : public ::testing::TestWithParam<FoldCase>
{
};

TEST_P(BaseTypeFold, FoldsReceiverFamilies)
{
    EXPECT_EQ(
        comms::FoldBaseType(QString::fromLatin1(GetParam().sent)), QString::fromLatin1(GetParam().folded));
}

// A longer name is cut to its family: "ORBITKEY BASE V3" and "ORBITKEYV3" both give "ORBITKEY".
// Names outside the two families, the empty one and lower-case spellings come back unchanged, case
// included.
INSTANTIATE_TEST_SUITE_P(Comms, BaseTypeFold,
    ::testing::Values(FoldCase{"FWX2", "FW"}, FoldCase{"ORBITKEYV3", "ORBITKEY"},
        FoldCase{"ORBITKEY BASE V3", "ORBITKEY"}, FoldCase{"orbitkey", "orbitkey"}, FoldCase{"fw", "fw"},
        FoldCase{"KBOARD", "KBOARD"}, FoldCase{"", ""}),
    [](const ::testing::TestParamInfo<FoldCase> &info) {
        // GoogleTest takes only letters, digits and underscores in a case name and refuses an
        // empty one, hence "ORBITKEY_BASE_V3" and the word "empty".
        QString name = QString::fromLatin1(info.param.sent);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.isEmpty() ? std::string("empty") : name.toStdString();
    });

// The client form against a real controller process.
class CommsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the form exists, so that a box raised at any point of its life reaches
        // the script.
        tallix::setPrompt(&m_prompt);
        m_form = std::make_unique<comms>(m_state, m_def);
        m_form->endVoting = [this] {
            ++m_endVotingCalls;
        };
        m_form->controllerWindowExists = [] {
            return false;
        };
        // Keeps each text before it is handled, so a test can look for one that a later text has
        // since replaced. The outcome is dropped here: this callback sends no answer to the
        // controller.
        m_form->dataChanged = [this](const QString &text) {
            m_texts << text;
            HandleIncomingText(text, m_state, m_def);
        };
    }
    void TearDown() override
    {
        // Quit whichever controller the form reached (the one started here or by the form).
        if (m_form->txt_data()->linkMode() != LinkMode::None)
            m_form->ExecuteDirect(QStringLiteral("EndVote\r\nPowerPointClosed"));
        // The form goes while the prompt is still installed; the global pointer is then cleared,
        // because m_prompt dies with the fixture.
        m_form.reset();
        tallix::setPrompt(nullptr);
    }
    void startPadhost()
    {
        ASSERT_TRUE(m_suite.startSlideShow(1));
        ASSERT_TRUE(m_suite.startController());
    }

    tallix::ScriptedPrompt m_prompt;
    VoteRunState m_state;
    formats::VoteDefinition m_def;
    std::unique_ptr<comms> m_form;
    tallix::vote::testing::SuiteProcesses m_suite;
    QStringList m_texts;
    int m_endVotingCalls = 0;
};

TEST_F(CommsTest, WaitingCommandReturnsWithTheReplyAndBaseInfoIsRead)
{
    startPadhost();
    m_form->Form_Load();
    ASSERT_EQ(m_form->txt_data()->linkMode(), LinkMode::Automatic);

    // With true the call returns only once the reply is in, so the text can be checked next
    // without waiting.
    m_form->SendCommandtoController(QStringLiteral("CheckLink"), true);
    EXPECT_FALSE(m_state.awaitingReply);
    EXPECT_EQ(m_form->txt_data()->text(), QStringLiteral("Link Check OK"));

    m_form->ReadPortInfo();
    EXPECT_FALSE(m_state.awaitingReply);
    EXPECT_EQ(m_state.baseType, QStringLiteral("KBOARD"));
    EXPECT_EQ(m_state.keypadsLo, 1);
    EXPECT_EQ(m_state.keypadsHi, 50);
    EXPECT_EQ(m_endVotingCalls, 0);
    EXPECT_TRUE(m_prompt.asked().isEmpty());
}

TEST_F(CommsTest, StartedVoteReceivesTheControllersData)
{
    startPadhost();
    m_def.AnswerCount = 4;
    m_def.StartFrom = 1;
    m_form->Form_Load();
    ASSERT_TRUE(m_form->StartVote());
    EXPECT_TRUE(m_state.voteStartTime.isValid());

    // Another client asks the controller for simulated presses; the linked text carries them.
    DdeClient other;
    other.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    other.setLinkItem(QStringLiteral("txt_data"));
    ASSERT_EQ(other.setLinkMode(LinkMode::Automatic), DdeError::None);
    // Keypads 1 to 2 press answer 3, which arrives as "[1;3]" and "[2;3]". The list is searched
    // for the whole text, so both presses must come in one batch closed by an empty line.
    ASSERT_EQ(other.linkExecute(QStringLiteral("fakevotes=1,2,3")), DdeError::None);
    ASSERT_TRUE(tallix::waitUntil(
        [this] { return m_texts.contains(QStringLiteral("[1;3]\r\n[2;3]\r\n\r\n")); }, 10000));

    m_form->EndVote();
    EXPECT_TRUE(m_state.voteEnded);
    EXPECT_TRUE(m_prompt.asked().isEmpty());
}

TEST_F(CommsTest, FirstCommandStartsAMissingControllerAndIsDelivered)
{
    ASSERT_TRUE(m_suite.startSlideShow(1));
    m_form->Form_Load();  // nothing answers: the link stays closed
    EXPECT_EQ(m_form->txt_data()->linkMode(), LinkMode::None);

    // This single call has to start the controller, open the link and deliver the command; the
    // recorded reply proves the last step.
    m_form->SendCommandtoController(QStringLiteral("CheckLink"), true);
    EXPECT_EQ(m_form->txt_data()->linkMode(), LinkMode::Automatic);
    EXPECT_TRUE(m_texts.contains(QStringLiteral("Link Check OK")));
    EXPECT_EQ(m_endVotingCalls, 0);
}

TEST_F(CommsTest, SlideRequestsRelinkAndMoveTheShowOnlyFromTheirSlide)
{
    ASSERT_TRUE(m_suite.startSlideShow(2));
    ASSERT_TRUE(m_suite.startController());
    m_form->Form_Load();
    // Attaches anew on each call and gives -1 when there is no presentation program, a value no
    // slide has, so the waits below simply keep polling.
    const auto shown = [] {
        const tallix::ppt::Application app = tallix::ppt::Application::attach();
        return app.isAttached() ? app.ActivePresentation().SlideShowWindow().View().Slide().SlideNumber()
                                : -1;
    };
    ASSERT_EQ(shown(), 2);

    // A closed link is opened afresh before the request.
    m_form->txt_data()->setLinkMode(LinkMode::None);
    m_form->SendSlideRequest(QStringLiteral("NEXTSLIDE"), 2);
    EXPECT_EQ(m_form->txt_data()->linkMode(), LinkMode::Automatic);
    EXPECT_TRUE(tallix::waitUntil([&] { return shown() == 3; }, 10000, 50));

    // A request from a slide the show has left moves nothing.
    m_form->SendSlideRequest(QStringLiteral("PREVIOUSSLIDE"), 2);
    // Nothing signals a request that was ignored, so the test lets events run for half a second
    // before it checks that the slide stayed.
    tallix::pumpFor(500);
    EXPECT_EQ(shown(), 3);
    // The same request now names the slide on show and moves it from 3 to 2, so the number alone
    // made the difference.
    m_form->SendSlideRequest(QStringLiteral("PREVIOUSSLIDE"), 3);
    EXPECT_TRUE(tallix::waitUntil([&] { return shown() == 2; }, 10000, 50));
    EXPECT_EQ(m_endVotingCalls, 0);
    EXPECT_TRUE(m_prompt.asked().isEmpty());
}

TEST_F(CommsTest, LinkThatCannotBeRestoredEndsWithErrorWithController)
{
    // An install folder without the controller: every relink fails.
    QTemporaryDir empty;
    const QByteArray home = qgetenv("TALLIX_HOME");
    qputenv("TALLIX_HOME", empty.path().toUtf8());
    // Scripted beforehand, because the box opens inside the command call below.
    m_prompt.answerMsgBox(tallix::MsgResult::Ok, QStringLiteral("Error with Controller"));

    m_form->SendCommandtoController(QStringLiteral("StartVote"), false);
    // The variable belongs to the whole process, so it is put back before any check; later tests
    // need it to find the controller.
    qputenv("TALLIX_HOME", home);

    EXPECT_EQ(m_endVotingCalls, 1);
    EXPECT_TRUE(m_prompt.unexpected().isEmpty())
        << m_prompt.unexpected().join(QLatin1Char('\n')).toStdString();
    // No answer left over means the expected box really was shown, not just that no other one was.
    EXPECT_EQ(m_prompt.pendingAnswers(), 0);
}

// A text without a vote item is answered with "Clear", which lets the controller send its next
// batch at once; on a busy machine that batch can come before the client has taken the answer
// to its "Clear". Here the stand-in sends it inside the execute, so it always comes first.
struct DuringClear
{
    const char *name;
    QStringList texts;  // what the controller's item becomes while it takes "Clear"
    const char *left;  // the linked text afterwards
};

// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const DuringClear &c, std::ostream *os)
{
    *os << c.name;
}

class TextWithoutVoteItem : public ::testing::TestWithParam<DuringClear>
{
protected:
    void SetUp() override
    {
        tallix::setPrompt(&prompt);
        server.setItemText(QStringLiteral("txt_data"), QString());
        // The item changes before the handler returns, hence before the client can learn that its
        // command was taken.
        server.setExecuteHandler([this](const QString &command, int) {
            commands << command;
            if (command == QLatin1String("Clear"))
                for (const QString &text : GetParam().texts)
                    server.setItemText(QStringLiteral("txt_data"), text);
            return true;
        });
        ASSERT_TRUE(server.listen());
        // Points the form at the test's server; this must precede Form_Load, which opens the link.
        form.txt_data()->setLinkTopic(QStringLiteral("tallix_data_source|VoteControl"));
        form.controllerWindowExists = [] {
            return true;
        };
        form.Form_Load();
        ASSERT_EQ(form.txt_data()->linkMode(), LinkMode::Automatic);
    }
    void TearDown() override { tallix::setPrompt(nullptr); }

    tallix::ScriptedPrompt prompt;
    VoteRunState state;
    formats::VoteDefinition def;
    // Built from state and def, so it has to be declared after them.
    comms form{state, def};
    tallix::dde::DdeServer server{QStringLiteral("tallix_data_source"), QStringLiteral("VoteControl")};
    QStringList commands;
};

TEST_P(TextWithoutVoteItem, IsEmptiedOnlyWhenNoNewerTextCame)
{
    // Another client's link check stood in the item when the batch was put behind it.
    const QString text = QStringLiteral("Link Check OK[1;2]\r\n\r\n");
    server.setItemText(QStringLiteral("txt_data"), text);
    ASSERT_TRUE(tallix::waitUntil([&] { return form.txt_data()->text() == text; }, 10000));

    // Taken before the text is handled, so that AnswerIncoming can tell whether a newer one came
    // meanwhile. Comparing contents would not do: the third case brings back an identical text.
    const quint64 read = form.textChanges();
    const IncomingOutcome outcome = HandleIncomingText(text, state, def);
    ASSERT_EQ(outcome.kind, IncomingOutcome::Kind::NoVoteItems);
    form.AnswerIncoming(outcome, read);

    EXPECT_EQ(commands, QStringList{QStringLiteral("Clear")});
    EXPECT_EQ(form.txt_data()->text(), QString::fromLatin1(GetParam().left));
    EXPECT_TRUE(prompt.asked().isEmpty());
}

// The empty string ahead of each batch makes its arrival a real change; without it the third case
// would set the item to what it already holds. With no texts the form ends up empty, otherwise it
// must keep the batch.
INSTANTIATE_TEST_SUITE_P(Comms, TextWithoutVoteItem,
    ::testing::Values(DuringClear{"NothingCame", {}, ""},
        DuringClear{"TheNextBatchCame", {QString(), QStringLiteral("[1;2]\r\n\r\n")}, "[1;2]\r\n\r\n"},
        // Emptied and put back as it was: a newer text, although the same, is taken up again.
        DuringClear{"TheSameTextCameAgain", {QString(), QStringLiteral("Link Check OK[1;2]\r\n\r\n")},
            "Link Check OK[1;2]\r\n\r\n"}),
    [](const ::testing::TestParamInfo<DuringClear> &info) { return std::string(info.param.name); });

}  // namespace
