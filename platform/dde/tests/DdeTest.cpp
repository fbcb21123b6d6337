/*
 * Exercises the DDE client and server together in one process and one thread, over real local
 * sockets. A client call such as setLinkMode or linkExecute waits in an event loop, and that same
 * loop lets the server accept, run its handler and answer. The DdeLink fixture supplies a
 * listening server with a recording handler. Where a well-behaved DdeClient cannot produce the
 * situation, the tests speak the wire format through a raw socket or FrameSocket, or put a silent
 * server at the endpoint.
 */
#include "platform/dde/DdeClient.h"
#include "platform/dde/DdeProtocol.h"
#include "platform/dde/DdeServer.h"
#include "platform/ipc/FrameSocket.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace tallix::dde;
using tallix::ipc::FrameServer;
using tallix::ipc::FrameSocket;

namespace dde_test {

const QString kService = QStringLiteral("tallix_controller");
const QString kTopic = QStringLiteral("VoteControl");
const QString kItem = QStringLiteral("txt_data");
// The client names its partner as service and topic joined by a bar.
const QString kLinkTopic = QStringLiteral("tallix_controller|VoteControl");

// A server like the controller's: every accepted execute is recorded; "refuse..." is refused;
// "set X" makes X the item's text.
class DdeLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The item must exist before a client links to it; a link to an unknown item is refused.
        server.setItemText(kItem, QString());
        server.setExecuteHandler([this](const QString &command, int) {
            // Recorded before the decision, so a refused command appears in the list as well.
            handled.append(command);
            if (command.startsWith(QLatin1String("refuse")))
                return false;
            // "set fresh" makes the text "fresh". Other commands are accepted and leave the item
            // alone.
            if (command.startsWith(QLatin1String("set ")))
                server.setItemText(kItem, command.mid(4));
            return true;
        });
        ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
    }

    static std::unique_ptr<DdeClient> linkedClient(LinkMode mode = LinkMode::Automatic)
    {
        auto client = std::make_unique<DdeClient>();
        client->setLinkTopic(kLinkTopic);
        client->setLinkItem(kItem);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the client.
        EXPECT_EQ(client->setLinkMode(mode), DdeError::None);
        return client;
    }

    DdeServer server{kService, kTopic};
    QStringList handled;
};

// Builds a raw frame: the body's length as four big-endian bytes, then the body. "not json"
// becomes 00 00 00 08 followed by its eight bytes.
QByteArray frameOf(const QByteArray &body)
{
    QByteArray f(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), f.data());
    return f + body;
}

TEST_F(DdeLink, HotLinkTakesCurrentTextThenEveryChangeWhole)
{
    // Set before linking, so that the first change the client reports is the text it finds at link
    // time.
    server.setItemText(kItem, QStringLiteral("Link Check OK"));
    DdeClient client;
    QStringList changes;
    QObject::connect(&client, &DdeClient::textChanged, [&](const QString &t) { changes.append(t); });
    client.setLinkTopic(kLinkTopic);
    client.setLinkItem(kItem);
    ASSERT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::None);
    EXPECT_EQ(client.text(), QStringLiteral("Link Check OK"));

    // The 2000 lines come to 18893 characters, which must arrive as one change and not in pieces.
    QString big;
    for (int k = 1; k <= 2000; ++k)
        big += QStringLiteral("[%1;%2]\r\n").arg(k).arg(k % 10);
    server.setItemText(kItem, QStringLiteral("a"));
    server.setItemText(kItem, QStringLiteral("a"));  // unchanged: no update
    server.setItemText(kItem, big);
    server.setItemText(kItem, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() >= 4; }, 5000));
    // The fourth change ends the wait above; this pause gives a surplus update, such as one for
    // the repeated "a", time to show itself.
    QTest::qWait(50);
    EXPECT_EQ(changes, (QStringList{QStringLiteral("Link Check OK"), QStringLiteral("a"), big, QString()}));
}

TEST_F(DdeLink, ExecutesArriveInOrderAndTheirChangeComesFirst)
{
    auto client = linkedClient();
    QStringList sent;
    for (int i = 1; i <= 40; ++i) {
        // The line break inside the command checks that it crosses the link unaltered.
        const QString command = QStringLiteral("set line %1\r\nsecond").arg(i);
        sent.append(command);
        ASSERT_EQ(client->linkExecute(command), DdeError::None);
        // The update the handler made reached the client before the acknowledgement.
        EXPECT_EQ(client->text(), command.mid(4));
    }
    EXPECT_EQ(handled, sent);
}

TEST_F(DdeLink, ManualLinkChangesOnlyOnRequestWhileHotLinkFollows)
{
    auto hot = linkedClient();
    auto cold = linkedClient(LinkMode::Manual);
    ASSERT_EQ(hot->linkExecute(QStringLiteral("set fresh")), DdeError::None);
    // Time for an update to reach the manual link, should one be sent to it by mistake.
    QTest::qWait(50);
    EXPECT_EQ(hot->text(), QStringLiteral("fresh"));
    EXPECT_EQ(cold->text(), QString());
    EXPECT_EQ(cold->linkRequest(), DdeError::None);
    EXPECT_EQ(cold->text(), QStringLiteral("fresh"));
}

TEST_F(DdeLink, LinkEventsOnBothSides)
{
    QSignalSpy serverOpen(&server, &DdeServer::linkOpen);
    QSignalSpy serverClose(&server, &DdeServer::linkClose);
    DdeClient client;
    QSignalSpy clientOpen(&client, &DdeClient::linkOpen);
    QSignalSpy clientClose(&client, &DdeClient::linkClose);
    client.setLinkTopic(kLinkTopic);
    client.setLinkItem(kItem);
    ASSERT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::None);
    // The two sides raise their events independently, so the server's count is waited for and not
    // read straight after the client's call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverOpen.size() == 1; }, 5000));
    EXPECT_EQ(clientOpen.size(), 1);
    EXPECT_EQ(server.conversationCount(), 1);

    // Setting the same mode again keeps the live link.
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::None);
    EXPECT_EQ(clientOpen.size(), 1);

    EXPECT_EQ(client.setLinkMode(LinkMode::None), DdeError::None);
    EXPECT_EQ(clientClose.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverClose.size() == 1; }, 5000));
    // The close must carry the same conversation id as the open, as that is how a listener pairs
    // them.
    EXPECT_EQ(serverClose.at(0).at(0), serverOpen.at(0).at(0));
    EXPECT_EQ(client.linkExecute(QStringLiteral("set x")), DdeError::NoChannel);
}

// One way of opening a link and sending one execute, with the errors expected.
struct LinkCase
{
    const char *name;
    QString linkTopic;
    QString item;
    DdeError linkResult;
    QString command;  // executed only when the link opened
    DdeError executeResult;
};

// Found by GoogleTest through the argument's namespace; a failing case is then shown by its name
// and not as raw bytes.
void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each case gets its own fixture, so a refused command in one leaves nothing behind for the next.
class LinkErrors
    : public DdeLink
    , public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkErrors, ReportsTheClientsErrorCodes)
{
    const LinkCase &c = GetParam();
    DdeClient client;
    client.setLinkTopic(c.linkTopic);
    client.setLinkItem(c.item);
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), c.linkResult);
    if (c.linkResult != DdeError::None) {
        EXPECT_EQ(client.linkMode(), LinkMode::None);
        // After a failed link there is no conversation, so the execute fails in the client with
        // NoChannel.
        EXPECT_EQ(client.linkExecute(QStringLiteral("set x")), DdeError::NoChannel);
        return;
    }
    EXPECT_EQ(client.linkExecute(c.command), c.executeResult);
    // A refused execute leaves the link usable.
    EXPECT_EQ(client.linkExecute(QStringLiteral("set after")), DdeError::None);
    EXPECT_EQ(client.text(), QStringLiteral("after"));
}

// A service or topic that nobody serves gives NoResponse, and so does a link topic without a bar.
// A missing item gives Refused, because there a server did answer. Cases whose link fails leave
// the command and its result empty, as the test returns before using them. The last argument turns
// the case name into the test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dde, LinkErrors,
    ::testing::Values(LinkCase{"NamesIgnoreCase",
                          "TALLIX_CONTROLLER|votecontrol",
                          "TXT_DATA",
                          DdeError::None,
                          "CheckLink",
                          DdeError::None},
        LinkCase{"NoServer", "nobody|VoteControl", "txt_data", DdeError::NoResponse, {}, {}},
        LinkCase{"UnknownTopic", "tallix_controller|Other", "txt_data", DdeError::NoResponse, {}, {}},
        LinkCase{"NoServiceInTopic", "VoteControl", "txt_data", DdeError::NoResponse, {}, {}},
        LinkCase{"ServiceNameEscapesRuntimeFolder",
            "../tallix_controller|VoteControl",
            "txt_data",
            DdeError::NoResponse,
            {},
            {}},
        LinkCase{"UnknownItem", "tallix_controller|VoteControl", "txt_other", DdeError::Refused, {}, {}},
        LinkCase{"RefusedExecute",
            "tallix_controller|VoteControl",
            "txt_data",
            DdeError::None,
            "refuse this",
            DdeError::Refused}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DdeServer, WithoutHandlerEveryExecuteIsRefused)
{
    // Built here and not taken from the fixture, whose server already has a handler.
    DdeServer server(kService, kTopic);
    server.setItemText(kItem, QString());
    ASSERT_TRUE(server.listen());
    DdeClient client;
    client.setLinkTopic(kLinkTopic);
    client.setLinkItem(kItem);
    ASSERT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::None);
    EXPECT_EQ(client.linkExecute(QStringLiteral("CheckLink")), DdeError::Refused);
}

TEST(DdeServer, SecondServerForTheServiceFailsToListen)
{
    DdeServer first(kService, kTopic);
    ASSERT_TRUE(first.listen());
    // The name differs in case alone, so both servers claim the same endpoint.
    DdeServer second(QStringLiteral("TALLIX_Controller"), kTopic);
    EXPECT_FALSE(second.listen());
    EXPECT_FALSE(second.errorString().isEmpty());
}

TEST(DdeProtocol, EndpointStaysInsideTheRuntimeFolder)
{
    // The service name comes from the caller and ends up in a socket path, so separators and
    // parent-folder steps must not survive. The fixed prefix also prevents a name that is just
    // "..".
    for (const QString &service :
        {QStringLiteral("../../etc/x"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        const QString name = wire::endpointName(service);
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
        EXPECT_TRUE(name.startsWith(QLatin1String("dde-")));
    }
    EXPECT_EQ(
        wire::endpointName(QStringLiteral("Tallix_Controller")), QStringLiteral("dde-tallix_controller"));
}

TEST_F(DdeLink, PeerOfAnotherUserIsRefused)
{
    // One more than the real user id, so the test's own connection counts as coming from another
    // user.
    server.setAllowedUid(qint64(getuid()) + 1);
    QSignalSpy refused(&server, &DdeServer::peerRefused);
    DdeClient client;
    client.setLinkTopic(kLinkTopic);
    client.setLinkItem(kItem);
    // The client cannot tell a refusal by user from an absent server; only the server's signal
    // reports the peer's id.
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::NoResponse);
    EXPECT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.at(0).at(0).toLongLong(), qint64(getuid()));
    EXPECT_EQ(server.conversationCount(), 0);
}

TEST_F(DdeLink, MalformedOrOversizedFrameClosesOnlyThatConversation)
{
    // This healthy link stays open throughout and shows at the end that the bad peers did it no
    // harm.
    auto client = linkedClient();
    QSignalSpy errors(&server, &DdeServer::linkError);
    // Three faults: a body that is not JSON, valid JSON that is an array and not an object, and a
    // header announcing 2147483647 bytes with two sent. The last must be turned away on its
    // length, since the rest never comes.
    for (const QByteArray &bad :
        {frameOf("not json"), frameOf("[1,2]"), QByteArray::fromHex("7fffffff") + QByteArray("xx")}) {
        QLocalSocket raw;
        raw.connectToServer(tallix::ipc::socketPath(wire::endpointName(kService)));
        ASSERT_TRUE(raw.waitForConnected(2000));
        // A valid initiate goes first, so that the bad frame hits an opened conversation and not a
        // stranger's connection.
        raw.write(frameOf(R"({"kind":"initiate","topic":"VoteControl","id":1})"));
        raw.write(bad);
        raw.flush();
        // Waiting here also runs the server, which reads the frames and closes the connection in
        // this same loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return raw.state() == QLocalSocket::UnconnectedState; }, 5000))
            << bad.toHex().toStdString();
    }
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(errors.at(0).at(0).toInt(), int(DdeLinkError::WrongFormat));
    EXPECT_EQ(client->linkExecute(QStringLiteral("set still here")), DdeError::None);
    EXPECT_EQ(client->text(), QStringLiteral("still here"));
    EXPECT_EQ(server.conversationCount(), 1);
}

TEST_F(DdeLink, ExecutesBeyondTheQueueAreLostWithQueueFull)
{
    // A script client that does not wait for acknowledgements, against a handler that is busy.
    std::unique_ptr<FrameSocket> raw(FrameSocket::connectTo(wire::endpointName(kService), 2000));
    ASSERT_TRUE(raw);
    QList<QJsonObject> answers;
    QObject::connect(raw.get(), &FrameSocket::message, [&](const QJsonObject &m) { answers.append(m); });
    ASSERT_TRUE(raw->send({{"kind", "initiate"}, {"topic", "votecontrol"}, {"id", 0}}));
    const int extra = 20;
    // The limit plus 20, so at least 20 of these must be lost while the handler is busy.
    const int burst = wire::kMaxQueuedExecutes + extra;
    auto fullAnswers = [&] {
        return std::count_if(answers.begin(), answers.end(), [](const QJsonObject &a) {
            return a.value("error").toInt() == int(DdeError::QueueFull);
        });
    };
    // "busy" holds the handler in a nested event loop until 20 QueueFull answers are back. The
    // server goes on receiving in that loop, so the burst piles up behind the running execute.
    server.setExecuteHandler([&](const QString &command, int) {
        handled.append(command);
        if (command == QLatin1String("busy"))
            (void)QTest::qWaitFor([&] { return fullAnswers() >= extra; }, 10000);
        return true;
    });
    // Ids run one ahead of the commands: "busy" has id 1, command "1" has id 2, and so on.
    ASSERT_TRUE(raw->send({{"kind", "execute"}, {"command", "busy"}, {"id", 1}}));
    for (int i = 1; i <= burst; ++i)
        ASSERT_TRUE(raw->send({{"kind", "execute"}, {"command", QString::number(i)}, {"id", 1 + i}}));
    // One answer for the initiate, one for "busy" and one for each command of the burst; lost
    // executes are answered too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == burst + 2; }, 10000)) << answers.size();

    // The queue held its limit; what came after it was lost, and the rest ran in order.
    EXPECT_GE(fullAnswers(), extra);
    QStringList accepted;
    for (const QJsonObject &a : answers) {
        // The initiate was sent with id 0 and is no execute, so its answer is skipped. An answer
        // to id 5 belongs to command "4".
        const int re = a.value("re").toInt();
        if (re == 0)
            continue;
        if (a.value("ok").toBool())
            accepted.append(re == 1 ? QStringLiteral("busy") : QString::number(re - 1));
        else
            EXPECT_EQ(a.value("error").toInt(), int(DdeError::QueueFull)) << re;
    }
    EXPECT_GE(accepted.size(), wire::kMaxQueuedExecutes);
    // Accepted answers come in the order the handler ran, and a lost command never reached it.
    EXPECT_EQ(handled, accepted);
    // Entry 0 is "busy". From there entry i must be command i, so the queue took the earliest
    // commands without a gap.
    for (qsizetype i = 1; i < accepted.size(); ++i)
        EXPECT_EQ(accepted[i], QString::number(i));
}

TEST_F(DdeLink, ChangeHandlerMayExecuteOnTheSameLink)
{
    // As a client acknowledges a batch from inside its change event.
    auto client = linkedClient();
    QStringList acknowledged;
    // linkExecute waits inside the change event, and further changes can arrive during that wait.
    // The handler accepts "Clear//" commands without touching the item, so the acknowledgement
    // causes no new change. The number appended is the error code, 0 for success.
    QObject::connect(client.get(), &DdeClient::textChanged, [&](const QString &text) {
        if (text.startsWith(QLatin1String("batch")))
            acknowledged.append(text + QStringLiteral(" ")
                + QString::number(int(client->linkExecute(QStringLiteral("Clear//") + text))));
    });
    // No event loop runs between these calls, so the three updates are on their way before the
    // client handles the first.
    for (int i = 1; i <= 3; ++i)
        server.setItemText(kItem, QStringLiteral("batch %1").arg(i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return acknowledged.size() == 3; }, 5000))
        << acknowledged.join('|').toStdString();
    // Later changes arrive inside the earlier handler's wait, so the handlers finish innermost first.
    acknowledged.sort();
    EXPECT_EQ(acknowledged, (QStringList{"batch 1 0", "batch 2 0", "batch 3 0"}));
    // The commands still reach the server in batch order, because each is sent before its handler
    // starts to wait.
    EXPECT_EQ(handled, (QStringList{"Clear//batch 1", "Clear//batch 2", "Clear//batch 3"}));
}

// Answers the initiate and the advise and then falls silent.
class MuteServer : public QObject
{
public:
    MuteServer()
    {
        // Works below DdeServer, on bare frames, so a link can open while executes get no reply.
        // The socket is the context of the inner connection, which therefore ends with it.
        QObject::connect(&server, &FrameServer::newConnection, this, [](FrameSocket *s) {
            QObject::connect(s, &FrameSocket::message, s, [s](const QJsonObject &m) {
                if (m.value("kind").toString() != QLatin1String("execute"))
                    s->reply(m, {{"ok", true}, {"text", ""}});
            });
        });
    }
    FrameServer server;
};

TEST(DdeClient, ExecuteWithoutAnswerTimesOutOrEndsOnEscape)
{
    MuteServer mute;
    ASSERT_TRUE(mute.server.listen(wire::endpointName(kService)));
    DdeClient client;
    client.setLinkTopic(kLinkTopic);
    client.setLinkItem(kItem);
    ASSERT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::None);

    client.setLinkTimeout(3);
    EXPECT_EQ(client.linkExecute(QStringLiteral("CheckLink")), DdeError::Timeout);
    // A timeout ends the call but not the link.
    EXPECT_EQ(client.linkMode(), LinkMode::Automatic);

    // Raised well above the 100 ms after which the key arrives, so that Escape and not the timeout
    // ends the call.
    client.setLinkTimeout(600);
    // A plain object unrelated to the client: Escape ends the wait whichever object in the
    // application receives it.
    QObject target;
    QTimer::singleShot(100, [&] {
        QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    EXPECT_EQ(client.linkExecute(QStringLiteral("CheckLink")), DdeError::Escape);
}

TEST_F(DdeLink, ServerCloseEndsTheLinkAndARelinkFindsTheNextServer)
{
    auto client = linkedClient();
    QSignalSpy closed(client.get(), &DdeClient::linkClose);
    server.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() == 1; }, 5000));
    EXPECT_EQ(client->linkMode(), LinkMode::None);
    EXPECT_EQ(client->linkExecute(QStringLiteral("set x")), DdeError::NoChannel);
    EXPECT_EQ(client->setLinkMode(LinkMode::Automatic), DdeError::NoResponse);

    // The same object listens again and still has its item and handler, as the relink and "set
    // back" need both.
    ASSERT_TRUE(server.listen());
    EXPECT_EQ(client->setLinkMode(LinkMode::Automatic), DdeError::None);
    EXPECT_EQ(client->linkExecute(QStringLiteral("set back")), DdeError::None);
    EXPECT_EQ(client->text(), QStringLiteral("back"));
}

TEST_F(DdeLink, ServerGoingAwayDuringACallEndsItWithForeignQuit)
{
    auto client = linkedClient();
    // Closes the server while the client waits for this very execute. The call must end with
    // ForeignQuit as soon as the link drops, not run on to its timeout.
    server.setExecuteHandler([this](const QString &, int) {
        server.close();
        return true;
    });
    EXPECT_EQ(client->linkExecute(QStringLiteral("quit")), DdeError::ForeignQuit);
    EXPECT_EQ(client->linkMode(), LinkMode::None);
}

}  // namespace dde_test
