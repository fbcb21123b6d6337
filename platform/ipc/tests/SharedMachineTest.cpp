// The suite's servers and clients on a machine with other users: the runtime folder, the user
// on the other end of a socket, and connections that never open.
#include "controller/tests/PadhostProcess.h"
#include "platform/dde/DdeClient.h"
#include "platform/dde/DdeProtocol.h"
#include "platform/ipc/FrameSocket.h"
#include "platform/ppt/PptApplication.h"
#include "platform/ppt/PptConnection.h"
#include "platform/ppt/PptErrors.h"
#include "platform/system/Folders.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t kOtherUser = 65534;

QString uidText()
{
    return QString::number(getuid());
}

// A program of the suite started with the runtime folder left to its default,
// <temporary folder>/tallix-<uid>, in a temporary folder of the test.
QProcessEnvironment defaultFolderEnvironment(const QString &temporaryFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TALLIX_RUNTIME_DIR"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temporaryFolder);
    return env;
}

int rawConnect(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the other end has closed the connection; what it sent before is read and dropped.
bool closedByPeer(int fd)
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            continue;
        if (n == 0)
            return true;
        return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    }
}

QByteArray frameOf(const QByteArray &body)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

// A listener of another user at path: bound by us, then listening as that user, the way a server
// of another user would meet our clients. It plays a willing server: it answers each of the
// first requests of a peer with success. Needs root; isRunning() is false
// otherwise.
class ForeignListener
{
public:
    explicit ForeignListener(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        QList<QByteArray> answers;
        for (int id = 1; id <= 4; ++id)
            answers.append(frameOf(QByteArrayLiteral(R"({"ok":true,"re":)") + QByteArray::number(id)
                + QByteArrayLiteral(R"(,"text":"impostor","version":1})")));
        if (getuid() != 0)
            return;
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only system calls from here: the child of a threaded process.
            ::close(ready[0]);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::memcpy(addr.sun_path, m_path.constData(), size_t(m_path.size()));
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
                ::_exit(2);
            if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0 || ::listen(fd, 64) != 0)
                ::_exit(3);
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(4);
            for (;;) {
                const int peer = ::accept(fd, nullptr, nullptr);
                char buffer[4096];
                // One answer per request read; the connection is kept open afterwards.
                for (const QByteArray &answer : answers) {
                    if (peer < 0 || ::read(peer, buffer, sizeof buffer) <= 0)
                        break;
                    (void)!::write(peer, answer.constData(), size_t(answer.size()));
                }
            }
        }
        ::close(ready[1]);
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        m_running = m_pid > 0 && ::poll(&p, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~ForeignListener()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::unlink(m_path.constData());
    }
    bool isRunning() const { return m_running; }

private:
    QByteArray m_path;
    pid_t m_pid = -1;
    bool m_running = false;
};

// ---- The runtime folder

struct TakenFolder
{
    const char *name;
    // Makes <temporary folder>/tallix-<uid> the way another user could have; false when that
    // cannot be done on this machine.
    std::function<bool(const QString &path)> make;
    const char *reason;
};

struct ServerProgram
{
    const char *program;
    QStringList arguments;
    // The endpoint it would serve.
    const char *endpoint;
};

void PrintTo(const TakenFolder &c, std::ostream *os)
{
    *os << c.name;
}

void PrintTo(const ServerProgram &c, std::ostream *os)
{
    *os << c.program;
}

class RefusedRuntimeFolder : public ::testing::TestWithParam<std::tuple<TakenFolder, ServerProgram>>
{
};

bool makeFolder(const QString &path, mode_t mode)
{
    return QDir().mkdir(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

TEST_P(RefusedRuntimeFolder, ServerEndsWithTheReasonAndServesNothing)
{
    const auto &[taken, server] = GetParam();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + QStringLiteral("/tallix-") + uidText();
    if (!taken.make(folder))
        GTEST_SKIP() << "cannot be made on this machine";
    struct stat before
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &before), 0);

    QProcess process;
    process.setProcessEnvironment(defaultFolderEnvironment(tmp.path()));
    process.start(tallix::installFolder() + QLatin1String(server.program), server.arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000))
        << server.program << " went on serving";
    EXPECT_NE(process.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("runtime folder %1 refused: it %2").arg(folder, taken.reason)))
        << errors.toStdString();

    // Nothing was made in it or through it, and it was not taken over.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(server.endpoint)));
    struct stat after
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
}

INSTANTIATE_TEST_SUITE_P(SharedMachine, RefusedRuntimeFolder,
    ::testing::Combine(
        ::testing::Values(TakenFolder{"Link",
                              [](const QString &p) {
                                  return makeFolder(p + QStringLiteral("-theirs"), 0700)
                                      && QFile::link(p + QStringLiteral("-theirs"), p);
                              },
                              "is a symbolic link"},
            TakenFolder{
                "OpenMode", [](const QString &p) { return makeFolder(p, 0777); }, "has mode 0777, not 0700"},
            TakenFolder{"AnotherUsers",
                [](const QString &p) {
                    return getuid() == 0 && makeFolder(p, 0700)
                        && ::chown(QFile::encodeName(p).constData(), kOtherUser, kOtherUser) == 0;
                },
                "belongs to user 65534"}),
        ::testing::Values(
            ServerProgram{"slidehost", {}, "slidehost"}, ServerProgram{"deskbroker", {}, "desk"})),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).program;
    });

TEST(SharedMachine, FreeDefaultFolderIsMadePrivateAndServed)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + QStringLiteral("/tallix-") + uidText();
    QProcess slidehost;
    slidehost.setProcessEnvironment(defaultFolderEnvironment(tmp.path()));
    slidehost.setProcessChannelMode(QProcess::ForwardedChannels);
    slidehost.start(tallix::installFolder() + QStringLiteral("slidehost"), {});
    ASSERT_TRUE(slidehost.waitForStarted(10000));
    const bool served = QTest::qWaitFor(
        [&] {
            return QFileInfo::exists(folder + QStringLiteral("/slidehost"))
                || slidehost.state() == QProcess::NotRunning;
        },
        30000);
    struct stat st
    {
    };
    const bool made = ::lstat(QFile::encodeName(folder).constData(), &st) == 0;
    slidehost.kill();
    slidehost.waitForFinished(10000);
    ASSERT_TRUE(served);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/slidehost")));
    ASSERT_TRUE(made);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());
}

// ---- The server on the other end

struct ForeignClient
{
    const char *name;
    QString endpoint;
    // Tries to use the server at the endpoint; true when it turned away.
    std::function<bool()> turnsAway;
};

void PrintTo(const ForeignClient &c, std::ostream *os)
{
    *os << c.name;
}

class ServerOfAnotherUser : public ::testing::TestWithParam<ForeignClient>
{
};

TEST_P(ServerOfAnotherUser, IsNotUsedByTheClient)
{
    const ForeignClient &c = GetParam();
    const QString path = tallix::ipc::socketPath(c.endpoint);
    ForeignListener listener(path);
    if (!listener.isRunning())
        GTEST_SKIP() << "needs root to listen as another user";
    // The listener answers, as another user.
    const int probe = rawConnect(path);
    ASSERT_GE(probe, 0);
    EXPECT_EQ(tallix::ipc::peerUid(probe), qint64(kOtherUser));
    ::close(probe);

    EXPECT_TRUE(c.turnsAway());
}

INSTANTIATE_TEST_SUITE_P(SharedMachine, ServerOfAnotherUser,
    ::testing::Values(ForeignClient{"FrameSocket",
                          QStringLiteral("plain"),
                          [] {
                              return tallix::ipc::FrameSocket::connectTo(QStringLiteral("plain"), 2000)
                                  == nullptr;
                          }},
        ForeignClient{"DdeClient",
            tallix::dde::wire::endpointName(QStringLiteral("tallix_controller")),
            [] {
                tallix::dde::DdeClient client;
                client.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
                client.setLinkItem(QStringLiteral("txt_data"));
                return client.setLinkMode(tallix::dde::LinkMode::Automatic)
                    == tallix::dde::DdeError::NoResponse;
            }},
        ForeignClient{"DdeClientProgram",
            tallix::dde::wire::endpointName(QStringLiteral("tallix_controller")),
            [] {
                QProcess peer;
                peer.start(tallix::installFolder() + QStringLiteral("dde_peer"),
                    {"client", "tallix_controller|VoteControl", "txt_data", "x", "1", "0"});
                if (!peer.waitForFinished(30000))
                    return false;
                return QString::fromUtf8(peer.readAllStandardOutput())
                    .startsWith(QStringLiteral("error 282"));
            }},
        ForeignClient{"PresentationClient",
            tallix::ppt::kPptEndpoint,
            [] {
                const tallix::ppt::Application app = tallix::ppt::Application::attach(2000);
                return !app.isAttached();
            }}),
    [](const ::testing::TestParamInfo<ForeignClient> &info) { return std::string(info.param.name); });

// ---- Connections that never open

class PadhostIdleConnections : public tallix::controller::testing::PadhostWithSlideHost
{
protected:
    void TearDown() override
    {
        for (int fd : m_fds)
            ::close(fd);
        PadhostWithSlideHost::TearDown();
    }
    std::vector<int> m_fds;
};

TEST_F(PadhostIdleConnections, AreClosedAfterTheOpeningTimeSoAClientGetsServed)
{
    const QString path
        = tallix::ipc::socketPath(tallix::dde::wire::endpointName(QStringLiteral("tallix_controller")));
    // More than the server holds: silent ones, one stopping inside a frame, one that never
    // opens its conversation (the last two: the server keeps a process's newest).
    for (int i = 0; i < tallix::dde::wire::kMaxConversations + 12; ++i) {
        m_fds.push_back(rawConnect(path));
        ASSERT_GE(m_fds.back(), 0);
    }
    const QByteArray half = QByteArray::fromHex("000000");
    const int halfway = m_fds[m_fds.size() - 2];
    ASSERT_EQ(::send(halfway, half.constData(), size_t(half.size()), MSG_NOSIGNAL), half.size());
    const QByteArray frame = frameOf(R"({"kind":"advise","item":"txt_data","id":1})");
    ASSERT_EQ(::send(m_fds.back(), frame.constData(), size_t(frame.size()), MSG_NOSIGNAL), frame.size());

    // The conversation opened before them goes on.
    EXPECT_EQ(ask(QStringLiteral("CheckLink")), QStringLiteral("Link Check OK"));

    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(m_fds.begin(), m_fds.end(), [](int fd) { return closedByPeer(fd); }); },
        60000))
        << "idle connections were kept";

    tallix::dde::DdeClient late;
    late.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    late.setLinkItem(QStringLiteral("txt_data"));
    ASSERT_EQ(late.setLinkMode(tallix::dde::LinkMode::Automatic), tallix::dde::DdeError::None);
    EXPECT_EQ(late.linkExecute(QStringLiteral("CheckLink")), tallix::dde::DdeError::None);
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

}  // namespace

namespace {

// A process of the same user that keeps as many idle connections to the endpoint open as it
// can, opening a new one as soon as the server closes one. Plain system calls only: it is a
// fork of a threaded process.
class IdleFlood
{
public:
    explicit IdleFlood(const QString &path)
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (size_t(name.size()) >= sizeof addr.sun_path)
            return;
        std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
        m_pid = ::fork();
        if (m_pid == 0)
            run(addr);
    }
    ~IdleFlood()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool isRunning() const { return m_pid > 0; }

private:
    [[noreturn]] static void run(const sockaddr_un &addr)
    {
        // Well past what padhost holds, well within a process's open files.
        constexpr int kHold = 400;
        static pollfd held[kHold];
        int count = 0;
        for (;;) {
            while (count < kHold) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                if (fd < 0)
                    break;
                if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0
                    && errno != EINPROGRESS) {
                    ::close(fd);
                    break;  // the server's queue is full: look again after the poll
                }
                held[count++] = pollfd{fd, POLLIN, 0};
            }
            if (::poll(held, nfds_t(count), 5) < 0 && errno != EINTR)
                ::_exit(2);
            for (int i = 0; i < count;) {
                if (held[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    ::close(held[i].fd);
                    held[i] = held[--count];
                } else {
                    held[i].revents = 0;
                    ++i;
                }
            }
        }
    }

    pid_t m_pid = -1;
};

TEST_F(PadhostIdleConnections, OneProcessReopeningThemShutsNoClientOut)
{
    const QString path
        = tallix::ipc::socketPath(tallix::dde::wire::endpointName(QStringLiteral("tallix_controller")));
    IdleFlood flood(path);
    ASSERT_TRUE(flood.isRunning());

    // Forty links, each its own process, opened while the flood goes on.
    constexpr int kLinks = 40;
    std::vector<std::unique_ptr<QProcess>> links;
    for (int i = 0; i < kLinks; ++i) {
        links.push_back(std::make_unique<QProcess>());
        links.back()->start(tallix::installFolder() + QStringLiteral("dde_peer"),
            {QStringLiteral("client"),
                QStringLiteral("tallix_controller|VoteControl"),
                QStringLiteral("txt_data"),
                QStringLiteral("x"),
                QStringLiteral("0"),
                QStringLiteral("0")});
    }
    QStringList outcomes(kLinks);
    const auto settled = [&] {
        for (int i = 0; i < kLinks; ++i) {
            if (outcomes[i].isEmpty() && links[size_t(i)]->canReadLine())
                outcomes[i] = QString::fromUtf8(links[size_t(i)]->readLine()).trimmed();
            if (outcomes[i].isEmpty() && links[size_t(i)]->state() == QProcess::NotRunning)
                outcomes[i] = QStringLiteral("ended");
        }
        return std::none_of(outcomes.begin(), outcomes.end(), [](const QString &o) { return o.isEmpty(); });
    };
    EXPECT_TRUE(QTest::qWaitFor(settled, 120000)) << outcomes.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(outcomes.count(QStringLiteral("linked")), kLinks)
        << outcomes.join(QLatin1Char(',')).toStdString();
    for (auto &link : links) {
        link->kill();
        link->waitForFinished(5000);
    }

    // The link opened before the flood goes on too.
    EXPECT_EQ(ask(QStringLiteral("CheckLink")), QStringLiteral("Link Check OK"));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

}  // namespace
