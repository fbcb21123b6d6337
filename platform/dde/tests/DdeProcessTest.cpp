/*
 * Runs the DDE link across process boundaries: Peer starts dde_peer as a server or a client and
 * gathers what it prints, and the tests judge the link by those lines. Output is collected while
 * the event loop runs, so a test has to wait through waitFor before it reads the lines. A server
 * must have printed "ready" before a client links to it. The second test keeps its client in the
 * test process and kills the server under it.
 */
#include "platform/dde/DdeClient.h"
#include "platform/system/Folders.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tallix::dde;

namespace {

const QString kLinkTopic = QStringLiteral("tallix_controller|VoteControl");

// One dde_peer process and the lines it printed.
class Peer
{
public:
    explicit Peer(const QStringList &args)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            // A line still lacking its newline stays in the process buffer until the rest arrives,
            // so a half-written line cannot be matched.
            while (m_process.canReadLine())
                m_lines.append(QString::fromUtf8(m_process.readLine()).chopped(1));
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(tallix::installFolder() + QStringLiteral("dde_peer"), args);
    }
    ~Peer()
    {
        // A server peer runs until told to quit. Waiting for its end frees the service name for
        // the next peer.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    static QStringList serverArgs() { return {"server", "tallix_controller", "VoteControl", "txt_data"}; }

    bool waitFor(const QString &line, int timeoutMs = 10000)
    {
        // Matches the whole line, and succeeds at once if it was printed earlier.
        return QTest::qWaitFor([&] { return m_lines.contains(line); }, timeoutMs);
    }
    // The texts of the lines that begin with the prefix, in order.
    QStringList after(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : m_lines)
            if (line.startsWith(prefix))
                out.append(line.mid(prefix.size()));
        return out;
    }
    QStringList lines() const { return m_lines; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QStringList m_lines;
};

}  // namespace

TEST(DdeProcesses, ServerAndTwoClientsShareOrderedExecutesAndEveryUpdate)
{
    Peer server(Peer::serverArgs());
    ASSERT_TRUE(server.waitFor("ready")) << server.lines().join('|').toStdString();
    const int count = 25;
    // Both clients link to the same item, so each sees the other's changes too: 25 executes from
    // each make 50 changes.
    Peer a({"client", kLinkTopic, "txt_data", "A", QString::number(count), QString::number(2 * count)});
    Peer b({"client", kLinkTopic, "txt_data", "B", QString::number(count), QString::number(2 * count)});
    ASSERT_TRUE(a.waitFor("linked")) << a.lines().join('|').toStdString();
    ASSERT_TRUE(b.waitFor("linked")) << b.lines().join('|').toStdString();
    // Released after both are linked, since a client that linked later would miss the first
    // changes.
    a.process().write("go\n");
    b.process().write("go\n");
    ASSERT_TRUE(a.waitFor("done", 20000)) << a.lines().join('|').toStdString();
    ASSERT_TRUE(b.waitFor("done", 20000)) << b.lines().join('|').toStdString();

    const QStringList executed = server.after("exec ");
    ASSERT_EQ(executed.size(), 2 * count);
    QStringList fromA, fromB;
    for (const QString &c : executed)
        (c.startsWith('A') ? fromA : fromB).append(c);
    // How the two clients interleave is left open; the order within each client is not.
    for (int i = 1; i <= count; ++i) {
        EXPECT_EQ(fromA.value(i - 1), QStringLiteral("A%1").arg(i));
        EXPECT_EQ(fromB.value(i - 1), QStringLiteral("B%1").arg(i));
    }
    // Each execute changed the item once; both clients saw every change, in the server's order.
    EXPECT_EQ(a.after("change "), executed);
    EXPECT_EQ(b.after("change "), executed);
    EXPECT_TRUE(a.after("error").isEmpty());
    EXPECT_TRUE(b.after("error").isEmpty());
}

TEST(DdeProcesses, ClientSeesServerDeathAndRelinksToTheNextServer)
{
    auto server = std::make_unique<Peer>(Peer::serverArgs());
    ASSERT_TRUE(server->waitFor("ready"));
    DdeClient client;
    client.setLinkTopic(kLinkTopic);
    client.setLinkItem(QStringLiteral("txt_data"));
    QSignalSpy closed(&client, &DdeClient::linkClose);
    ASSERT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::None);
    ASSERT_EQ(client.linkExecute(QStringLiteral("first")), DdeError::None);
    // No wait is needed here: the update reaches the client before the acknowledgement that ends
    // linkExecute.
    EXPECT_EQ(client.text(), QStringLiteral("first"));

    // A killed process cannot say goodbye, so the client has to notice the broken connection by
    // itself.
    server->process().kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() == 1; }, 5000));
    EXPECT_EQ(client.linkMode(), LinkMode::None);
    EXPECT_EQ(client.linkExecute(QStringLiteral("lost")), DdeError::NoChannel);
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::NoResponse);
    server.reset();

    Peer next(Peer::serverArgs());
    ASSERT_TRUE(next.waitFor("ready")) << next.lines().join('|').toStdString();
    ASSERT_EQ(client.setLinkMode(LinkMode::Automatic), DdeError::None);
    // The new server starts with an empty item.
    EXPECT_EQ(client.text(), QString());
    EXPECT_EQ(client.linkExecute(QStringLiteral("second")), DdeError::None);
    EXPECT_EQ(client.text(), QStringLiteral("second"));
    EXPECT_EQ(client.linkExecute(QStringLiteral("refuse me")), DdeError::Refused);
    // "lost" is absent because it failed in the client. The refused command is listed because the
    // peer prints a command before deciding on it.
    EXPECT_EQ(next.after("exec "), (QStringList{"second", "refuse me"}));
}
