/*
 * Runs both ends of the framed JSON connection in one process, over real local sockets in the
 * runtime folder, and checks what each end sees when frames are answered, split, malformed or
 * missing. Both ends share one thread, so the server accepts and reads only while events are
 * pumped. request() and the QTest waits do that pumping, which is why a test waits before it looks
 * at the other end. Plain QLocalSocket peers are used where a test needs silence or bytes that
 * FrameSocket would not send.
 */
#include "platform/ipc/FrameSocket.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using tallix::ipc::FrameServer;
using tallix::ipc::FrameSocket;

namespace {

// A server that echoes every request with its "n" doubled, and keeps its connections.
class EchoServer : public QObject
{
public:
    EchoServer()
    {
        QObject::connect(&server, &FrameServer::newConnection, this, [this](FrameSocket *s) {
            peers.append(s);
            // The peer is also the context of this connection, so the handler goes away with it.
            QObject::connect(s, &FrameSocket::message, s, [s](const QJsonObject &m) {
                // reply() copies the request's "id" into "re", by which the client's request()
                // finds its answer. A message without "n" counts as 0.
                s->reply(m, {{QStringLiteral("n"), m.value(QStringLiteral("n")).toInt() * 2}});
            });
        });
    }
    FrameServer server;
    // Peers belong to the server and may be deleted by it; a QPointer then turns null instead of
    // dangling.
    QList<QPointer<FrameSocket>> peers;
};

// Puts the 4-byte big-endian length before the body: {"a":1} has 7 bytes, so its frame has 11. The
// body is not checked, which lets tests build frames that a server must refuse.
QByteArray frameOf(const QByteArray &body)
{
    QByteArray f(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), f.data());
    return f + body;
}

}  // namespace

TEST(FrameSocket, RequestGetsItsAnswer)
{
    EchoServer echo;
    ASSERT_TRUE(echo.server.listen(QStringLiteral("echo")));
    // Connecting works before the server has run its accept code, because the system completes the
    // connection from the listen backlog. The server picks it up once request() pumps events.
    std::unique_ptr<FrameSocket> client(FrameSocket::connectTo(QStringLiteral("echo"), 1000));
    ASSERT_TRUE(client);
    // Three requests on one connection get the ids 1, 2 and 3, so each answer has to be matched to
    // its own request.
    for (int n : {1, 21, -4}) {
        const auto answer = client->request({{QStringLiteral("n"), n}}, 2000);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->value(QStringLiteral("n")).toInt(), n * 2);
    }
}

TEST(FrameSocket, RequestTimesOutWithoutAnswer)
{
    FrameServer server;
    ASSERT_TRUE(server.listen(QStringLiteral("mute")));
    std::unique_ptr<FrameSocket> client(FrameSocket::connectTo(QStringLiteral("mute"), 1000));
    ASSERT_TRUE(client);
    // The server accepts the peer but nobody handles its messages, so the wait runs its full 200
    // ms and gives no value.
    EXPECT_FALSE(client->request({{QStringLiteral("n"), 1}}, 200).has_value());
}

TEST(FrameSocket, ConnectFailsWithoutServer)
{
    EXPECT_EQ(FrameSocket::connectTo(QStringLiteral("nobody"), 200), nullptr);
}

TEST(FrameSocket, FramesSplitAndJoinedArriveWhole)
{
    FrameServer server;
    ASSERT_TRUE(server.listen(QStringLiteral("split")));
    QList<QJsonObject> got;
    QObject::connect(&server, &FrameServer::newConnection, [&](FrameSocket *s) {
        QObject::connect(s, &FrameSocket::message, [&](const QJsonObject &m) { got.append(m); });
    });
    QLocalSocket raw;
    raw.connectToServer(tallix::ipc::socketPath(QStringLiteral("split")));
    ASSERT_TRUE(raw.waitForConnected(1000));
    const QByteArray stream = frameOf(R"({"a":1})") + frameOf(R"({"a":2})") + frameOf(R"({"a":3})");
    // First frame one byte at a time, the other two in one write.
    const qsizetype firstLen = frameOf(R"({"a":1})").size();
    // Each byte is flushed and given a pass of events, so the server can meet a partial header and
    // then a partial body. It has to keep them buffered until the eleventh byte completes the
    // frame.
    for (qsizetype i = 0; i < firstLen; ++i) {
        raw.write(stream.mid(i, 1));
        raw.flush();
        QTest::qWait(1);
    }
    // The remaining 22 bytes hold two frames, which one read may deliver together; the reader must
    // then take both out of its buffer.
    raw.write(stream.mid(firstLen));
    raw.flush();
    // Stops the test unless all three arrived, since the loop below indexes them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 3; }, 2000));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(got[i].value(QStringLiteral("a")).toInt(), i + 1);
}

struct BadFrame
{
    const char *name;
    // Sent exactly as given, so each case supplies its own header.
    QByteArray bytes;
};

void PrintTo(const BadFrame &f, std::ostream *os)
{
    *os << f.name;
}

class FrameSocketBadFrame : public ::testing::TestWithParam<BadFrame>
{
};

TEST_P(FrameSocketBadFrame, ClosesThatConnectionOnly)
{
    EchoServer echo;
    ASSERT_TRUE(echo.server.listen(QStringLiteral("bad")));
    // This client connects before the bad peer does and must still be served after that peer is
    // closed.
    std::unique_ptr<FrameSocket> good(FrameSocket::connectTo(QStringLiteral("bad"), 1000));
    ASSERT_TRUE(good);
    QLocalSocket raw;
    raw.connectToServer(tallix::ipc::socketPath(QStringLiteral("bad")));
    ASSERT_TRUE(raw.waitForConnected(1000));
    raw.write(GetParam().bytes);
    raw.flush();
    // The server aborts its end on a bad frame, which the raw socket sees as a disconnect.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raw.state() == QLocalSocket::UnconnectedState; }, 2000));
    const auto answer = good->request({{QStringLiteral("n"), 5}}, 2000);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value(QStringLiteral("n")).toInt(), 10);
}

// "Oversized" announces 2147483647 bytes, above the limit of 16777216, and must be refused from
// the header alone: a frame that is merely incomplete would be waited for. "[1,2]" is valid JSON
// but not an object.
INSTANTIATE_TEST_SUITE_P(Frames, FrameSocketBadFrame,
    ::testing::Values(BadFrame{"Oversized", QByteArray::fromHex("7fffffff") + "{}"},
        BadFrame{"NotJson", frameOf("not json")}, BadFrame{"JsonArray", frameOf("[1,2]")}),
    [](const ::testing::TestParamInfo<BadFrame> &info) { return std::string(info.param.name); });

TEST(FrameServer, PeerOfAnotherUserIsRefused)
{
    FrameServer server;
    // With the allowed id one above its own, the process is a foreign user to its own server, so
    // no second account is needed.
    server.setAllowedUid(qint64(getuid()) + 1);
    QSignalSpy refused(&server, &FrameServer::peerRefused);
    QSignalSpy accepted(&server, &FrameServer::newConnection);
    ASSERT_TRUE(server.listen(QStringLiteral("guarded")));
    std::unique_ptr<FrameSocket> client(FrameSocket::connectTo(QStringLiteral("guarded"), 1000));
    // The client checks only the server's user, which is its own, so connecting succeeds. The
    // refusal comes when the server accepts during the wait below.
    ASSERT_TRUE(client);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client->isConnected(); }, 2000));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(accepted.count(), 0);
}

TEST(FrameServer, SecondLiveServerFailsAndStaleFileIsReplaced)
{
    FrameServer first;
    ASSERT_TRUE(first.listen(QStringLiteral("single")));
    FrameServer second;
    // listen() finds the socket file and probes it. The probe connects through the first server's
    // backlog, so the name counts as held even though that server is not processing events.
    EXPECT_FALSE(second.listen(QStringLiteral("single")));
    EXPECT_FALSE(second.errorString().isEmpty());

    // A socket file left by a dead server does not block a new one.
    const QString stale = tallix::ipc::socketPath(QStringLiteral("stale"));
    QFile f(stale);
    // An ordinary file is enough: it exists but no probe can connect to it, so listen() removes it
    // and takes the path.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    FrameServer third;
    EXPECT_TRUE(third.listen(QStringLiteral("stale")));
}

TEST(FrameSocket, HandlerMayWaitForAnAnswerOnTheSameSocket)
{
    EchoServer echo;
    ASSERT_TRUE(echo.server.listen(QStringLiteral("nested")));
    std::unique_ptr<FrameSocket> client(FrameSocket::connectTo(QStringLiteral("nested"), 1000));
    ASSERT_TRUE(client);
    std::optional<QJsonObject> nested;
    bool handled = false;
    // The handler blocks in request() while its own message is still being dispatched. That works
    // because messages are handed out from the event loop, leaving the socket free to report the
    // answer. The inner limit of 3000 ms is below the outer 5000, so the handler ends before the
    // test gives up on it.
    QObject::connect(client.get(), &FrameSocket::message, [&](const QJsonObject &) {
        nested = client->request({{QStringLiteral("n"), 4}}, 3000);
        handled = true;
    });
    // The server side of the connection exists only after events have run, and first() needs it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !echo.peers.isEmpty(); }, 2000));
    // Without a "re" this is no answer, so the client receives it as a message.
    echo.peers.first()->send({{QStringLiteral("push"), true}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled; }, 5000));
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(nested->value(QStringLiteral("n")).toInt(), 8);
}

TEST(FrameSocket, MessagesBeforeACloseArriveBeforeDisconnected)
{
    FrameServer server;
    ASSERT_TRUE(server.listen(QStringLiteral("closing")));
    // The server sends and closes in one go, so the client may learn of the close while the
    // message is still queued. It has to hold back disconnected() until its queue is empty.
    QObject::connect(&server, &FrameServer::newConnection, [](FrameSocket *s) {
        s->send({{QStringLiteral("last"), 1}});
        s->close();
    });
    std::unique_ptr<FrameSocket> client(FrameSocket::connectTo(QStringLiteral("closing"), 1000));
    ASSERT_TRUE(client);
    QStringList events;
    // No events have run since connectTo(), so both handlers are in place before the server has
    // even accepted.
    QObject::connect(client.get(), &FrameSocket::message, [&](const QJsonObject &) {
        events << QStringLiteral("message");
    });
    QObject::connect(client.get(), &FrameSocket::disconnected, [&] { events << QStringLiteral("closed"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains(QStringLiteral("closed")); }, 3000));
    // Comparing the whole list also shows that each signal came just once.
    EXPECT_EQ(events, (QStringList{QStringLiteral("message"), QStringLiteral("closed")}));
}

TEST(FrameSocket, RequestStillWaitsAfterTheApplicationWasAskedToQuit)
{
    EchoServer echo;
    ASSERT_TRUE(echo.server.listen(QStringLiteral("quitting")));
    std::unique_ptr<FrameSocket> client(FrameSocket::connectTo(QStringLiteral("quitting"), 1000));
    ASSERT_TRUE(client);
    std::optional<QJsonObject> answer;
    // Inside a running loop that has been told to quit, nested event loops return at once.
    QEventLoop outer;
    // The timer fires only once outer.exec() runs, which puts the request inside a running loop.
    QTimer::singleShot(0, &outer, [&] {
        QCoreApplication::exit(0);
        answer = client->request({{QStringLiteral("n"), 3}}, 3000);
        outer.quit();
    });
    // Returns after the timer's handler has finished, so the answer is already stored when it is
    // checked.
    outer.exec();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value(QStringLiteral("n")).toInt(), 6);
}

struct OpeningCase
{
    const char *name;
    FrameServer::Opening opening;
    // What the peer sends at once after connecting.
    QByteArray sent;
    // The server's owner marks the peer opened on its first message.
    bool ownerMarks;
    // Whether the connection outlives the opening time-out.
    bool stays;
};

void PrintTo(const OpeningCase &c, std::ostream *os)
{
    *os << c.name;
}

class FrameServerOpening : public ::testing::TestWithParam<OpeningCase>
{
};

TEST_P(FrameServerOpening, ClosesAPeerThatHasNotOpenedInTime)
{
    const OpeningCase &c = GetParam();
    FrameServer server;
    server.setOpeningTimeout(1000, c.opening);
    QList<QPointer<FrameSocket>> peers;
    QObject::connect(&server, &FrameServer::newConnection, [&](FrameSocket *s) {
        peers.append(s);
        // Capturing the case by reference is fine here: GoogleTest keeps the parameter alive for
        // the whole test.
        QObject::connect(s, &FrameSocket::message, s, [s, &c] {
            if (c.ownerMarks)
                s->markOpened();
        });
    });
    ASSERT_TRUE(server.listen(QStringLiteral("opening")));
    const QString path = tallix::ipc::socketPath(QStringLiteral("opening"));

    QLocalSocket subject;
    subject.connectToServer(path);
    ASSERT_TRUE(subject.waitForConnected(1000));
    subject.write(c.sent);
    subject.flush();
    // The time-out starts when the server accepts, so waiting here makes sure the subject's timer
    // starts before that of the later peer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peers.size() == 1; }, 5000));
    // A silent peer accepted later: once it is closed, the subject's time has run out too.
    QLocalSocket later;
    later.connectToServer(path);
    ASSERT_TRUE(later.waitForConnected(1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.state() == QLocalSocket::UnconnectedState; }, 10000));
    // One more pass of events lets a close that is still on its way reach the subject's socket
    // before its state is read.
    QTest::qWait(0);

    EXPECT_EQ(subject.state() == QLocalSocket::ConnectedState, c.stays);
    ASSERT_FALSE(peers.isEmpty());
    // A server-side peer that has been deleted reads as null and counts as not connected.
    EXPECT_EQ(peers.first() && peers.first()->isConnected(), c.stays);
}

// "HalfAFrame" announces 16 bytes and sends 4, so it stays buffered and opens nothing. The last
// three cases send the same frame: it opens the peer by itself under FirstFrame, but under Marked
// only when the owner calls markOpened().
INSTANTIATE_TEST_SUITE_P(Frames, FrameServerOpening,
    ::testing::Values(OpeningCase{"Silent", FrameServer::Opening::FirstFrame, {}, false, false},
        OpeningCase{"HalfAFrame",
            FrameServer::Opening::FirstFrame,
            QByteArray::fromHex("00000010") + "{\"a\"",
            false,
            false},
        OpeningCase{"WholeFrame", FrameServer::Opening::FirstFrame, frameOf(R"({"a":1})"), false, true},
        OpeningCase{"FrameTheOwnerDoesNotTakeAsOpening",
            FrameServer::Opening::Marked,
            frameOf(R"({"a":1})"),
            false,
            false},
        OpeningCase{
            "FrameTheOwnerTakesAsOpening", FrameServer::Opening::Marked, frameOf(R"({"a":1})"), true, true}),
    [](const ::testing::TestParamInfo<OpeningCase> &info) { return std::string(info.param.name); });

// One process past its share of peers yet to open loses its oldest silent ones, well before
// their time runs out; one that has opened is not counted.
TEST(FrameServer, AProcessHoldsItsShareOfUnopenedPeers)
{
    FrameServer server;
    // Two minutes is far beyond the waits below, so a peer closed in this test was closed for its
    // process's share and not for its time.
    server.setOpeningTimeout(120000, FrameServer::Opening::FirstFrame);
    int accepted = 0;
    QObject::connect(&server, &FrameServer::newConnection, [&](FrameSocket *) { ++accepted; });
    ASSERT_TRUE(server.listen(QStringLiteral("share")));
    const QString path = tallix::ipc::socketPath(QStringLiteral("share"));

    std::unique_ptr<FrameSocket> opened(FrameSocket::connectTo(QStringLiteral("share"), 1000));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->send({{QStringLiteral("hello"), 1}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted == 1; }, 5000));
    // The peer is accepted, but its frame may still be unread. This pass lets the server read it
    // and mark the peer opened before the idle ones arrive.
    QTest::qWait(0);

    constexpr int kExtra = 5;
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // Makes 16 + 5 = 21 idle connections. The 17th pushes out the first and so on, until the 21st
    // pushes out the fifth and 16 remain.
    for (int i = 0; i < tallix::ipc::kMaxUnopenedPeersPerProcess + kExtra; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(path);
        ASSERT_TRUE(idle.back()->waitForConnected(1000));
        // The opened peer was counted first, so idle peer i brings the count to i + 2. Waiting for
        // each in turn keeps the server's order of age the same as the order in the vector.
        ASSERT_TRUE(QTest::qWaitFor([&] { return accepted == i + 2; }, 5000));
    }
    const auto connected = [](const std::unique_ptr<QLocalSocket> &s) {
        return s->state() == QLocalSocket::ConnectedState;
    };
    // The closes reach the client sockets through events, hence a wait; the survivors are checked
    // after it, when any wrong close would have had time to show.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::none_of(idle.begin(), idle.begin() + kExtra, connected); }, 10000));
    EXPECT_TRUE(std::all_of(idle.begin() + kExtra, idle.end(), connected));
    EXPECT_TRUE(opened->isConnected());
}

TEST(FrameServer, WithoutOpeningTimeoutASilentPeerStays)
{
    FrameServer server;
    QList<QPointer<FrameSocket>> peers;
    QObject::connect(&server, &FrameServer::newConnection, [&](FrameSocket *s) { peers.append(s); });
    ASSERT_TRUE(server.listen(QStringLiteral("patient")));
    std::unique_ptr<FrameSocket> client(FrameSocket::connectTo(QStringLiteral("patient"), 1000));
    ASSERT_TRUE(client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peers.size() == 1; }, 5000));
    // Without a time-out a peer counts as opened from the start and no expiry timer is set, so the
    // flag can be checked at once.
    EXPECT_TRUE(peers.first()->isOpened());
}

TEST(FrameServer, RefusedRuntimeFolderIsNeitherServedNorUsedByClients)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.path() + QStringLiteral("/run");
    // The link leads back to the temporary folder, so a socket created through it would show up
    // there as "refused", which the file check below rules out.
    ASSERT_TRUE(QFile::link(dir.path(), link));
    qputenv("TALLIX_RUNTIME_DIR", link.toLocal8Bit());

    FrameServer server;
    EXPECT_FALSE(server.listen(QStringLiteral("refused")));
    EXPECT_EQ(
        server.errorString(), QStringLiteral("runtime folder %1 refused: it is a symbolic link").arg(link));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/refused")));
    // With the folder refused the endpoint has no path, so this returns null without trying to
    // connect.
    EXPECT_EQ(FrameSocket::connectTo(QStringLiteral("refused"), 200), nullptr);
}
