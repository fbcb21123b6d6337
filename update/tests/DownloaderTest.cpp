/*
 * Runs the Downloader against a test TLS server and records what its signals report. The fixture
 * builds a downloader with the server's client settings; fetch() starts one download, waits for
 * its end and returns an Outcome. A refusal by begin() is turned into the same shape as a failed
 * transfer, so one parameterised test can check both. Further tests cover a redirect, a
 * certificate that is not trusted, and an abort followed by a new download.
 */
#include "update/Downloader.h"
#include "update/tests/ReleaseFixture.h"
#include "update/tests/TlsServer.h"

#include "platform/system/Wait.h"

#include <gtest/gtest.h>

namespace tallix::update {
namespace {

using testing::InstallFolder;
using testing::Route;
using testing::TlsServer;

// A total of -1 means that no report came, while a failed download reports 0.
struct Outcome
{
    bool done = false;
    qint64 total = -1;
    bool written = false;
    QString error;
    QList<qint64> progress;
};

// A downloader trusting the test server, and what it reported.
class Download : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok());
        make(server.clientTls());
    }
    // Calling this again destroys the former downloader and its connections, so a test can swap
    // the TLS settings after SetUp().
    void make(std::optional<QSslConfiguration> tls)
    {
        downloader = std::make_unique<Downloader>(nullptr, std::move(tls));
        QObject::connect(downloader.get(), &Downloader::progress, [this](const QString &, qint64 received, qint64) {
            outcome.progress << received;
        });
        QObject::connect(downloader.get(), &Downloader::finished,
            [this](const QString &, qint64 total, bool written, const QString &error) {
                // The progress list is copied into the new value before the assignment replaces
                // the old one, so it survives the final report.
                outcome = Outcome{true, total, written, error, outcome.progress};
            });
    }
    Outcome fetch(const QString &url, qint64 cap = 1 << 20, int timeoutMs = 5000)
    {
        outcome = Outcome();
        const QString refused = downloader->begin(QUrl(url), target(), cap, timeoutMs);
        // An empty text from begin() means the download has started; otherwise it is the reason,
        // and no signal is waited for.
        if (!refused.isEmpty())
            return Outcome{true, 0, false, refused, {}};
        // If no report comes within 20 seconds the test fails here, and the outcome returned still
        // has done false and total -1.
        EXPECT_TRUE(waitUntil([this] { return outcome.done; }, 20000));
        return outcome;
    }
    QString target() const { return home.file(QStringLiteral("got.bin")); }

    // Members are destroyed in reverse order, so the downloader goes before the folder it writes
    // to and the server it talks to.
    TlsServer server;
    InstallFolder home;
    std::unique_ptr<Downloader> downloader;
    Outcome outcome;
};

TEST_F(Download, StreamsTheBodyIntoTheFileReplacingAnOldOne)
{
    const QByteArray body(300000, 'z');
    server.serve(QStringLiteral("file.bin"), body);
    server.route(QStringLiteral("moved"), Route{302, {}, server.url(QStringLiteral("file.bin")).toLatin1()});
    // The old file is 100000 bytes longer than the body, so leftovers would show in the
    // comparison.
    home.write(QStringLiteral("got.bin"), QByteArray(400000, 'o'));
    for (const char *path : {"file.bin", "moved"}) {
        const Outcome r = fetch(server.url(QString::fromLatin1(path)));
        EXPECT_TRUE(r.error.isEmpty()) << path << r.error.toStdString();
        EXPECT_EQ(r.total, body.size());
        EXPECT_TRUE(r.written);
        EXPECT_EQ(home.read(QStringLiteral("got.bin")), body);
        ASSERT_FALSE(r.progress.isEmpty());
        EXPECT_EQ(r.progress.last(), body.size());
    }
}

// A route with status 0 is not registered at the server. In path, {base} stands for the server's
// address.
struct RefusedCase
{
    const char *name;
    const char *path;
    Route route;
    qint64 cap;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedDownload : public Download, public ::testing::WithParamInterface<RefusedCase>
{ };

TEST_P(RefusedDownload, FailsAndLeavesTheOldFile)
{
    const RefusedCase &c = GetParam();
    Route route = c.route;
    // The server's address is known only at run time, so the case table writes "http" and the real
    // redirect target is filled in here.
    if (route.location == "http")
        route.location = server.url(QStringLiteral("ok")).replace(QStringLiteral("https:"), QStringLiteral("http:")).toLatin1();
    if (route.status != 0)
        server.route(QStringLiteral("case"), route);
    home.write(QStringLiteral("got.bin"), "old");
    // The address ends in a slash; chopping it keeps "{base}/case" from getting two.
    const QString url = QString::fromLatin1(c.path).replace(QStringLiteral("{base}"), server.url(QString()).chopped(1));
    // The short timeout of 500 ms lets the stalled case end quickly.
    const Outcome r = fetch(url, c.cap, 500);
    EXPECT_EQ(r.total, 0);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(home.read(QStringLiteral("got.bin")), QByteArray("old"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files).size(), 1);  // no temporary file left
}

// The large bodies have 5000 bytes against a cap of 1000. Stalled raises the cap to 100000, so
// size cannot be what ends it and the timeout must. Empty shows that a 200 answer without a body
// counts as a failure.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedDownload,
    ::testing::Values(RefusedCase{"PlainHttp", "http://127.0.0.1:1/case", Route{0}, 1000},
        RefusedCase{"RedirectToHttp", "{base}/case", Route{301, {}, "http"}, 1000},
        RefusedCase{"NotFound", "{base}/missing", Route{0}, 1000},
        RefusedCase{"ServerError", "{base}/case", Route{500, "broken"}, 1000},
        RefusedCase{"AnnouncedTooLarge", "{base}/case", Route{200, QByteArray(5000, 'x')}, 1000},
        RefusedCase{"SentTooLarge", "{base}/case", Route{200, QByteArray(5000, 'x'), {}, false, true}, 1000},
        RefusedCase{"Stalled", "{base}/case", Route{200, QByteArray(5000, 'x'), {}, true}, 100000},
        RefusedCase{"Empty", "{base}/case", Route{200, {}}, 1000}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST_F(Download, UntrustedCertificateFails)
{
    // Without the server's settings its test certificate has nothing to vouch for it.
    make(std::nullopt);
    server.serve(QStringLiteral("file.bin"), "secret");
    const Outcome r = fetch(server.url(QStringLiteral("file.bin")));
    EXPECT_EQ(r.total, 0);
    EXPECT_FALSE(home.exists(QStringLiteral("got.bin")));
}

TEST_F(Download, AbortWritesNothingAndReportsNothing)
{
    server.route(QStringLiteral("slow"), Route{200, QByteArray(5000, 'x'), {}, true});
    outcome = Outcome();
    // The 60-second timeout outlasts the 20-second wait below, so the download cannot time out
    // before it is aborted.
    ASSERT_TRUE(downloader->begin(QUrl(server.url(QStringLiteral("slow"))), target(), 100000, 60000).isEmpty());
    // Waiting until the server has seen the request makes the abort hit a transfer under way.
    ASSERT_TRUE(waitUntil([this] { return server.requested().contains(QStringLiteral("/slow")); }, 20000));
    downloader->abort();
    EXPECT_FALSE(downloader->busy());
    EXPECT_FALSE(home.exists(QStringLiteral("got.bin")));
    // The next download is the only one to report.
    int reports = 0;
    // A late report from the aborted download would raise this count to 2.
    QObject::connect(downloader.get(), &Downloader::finished, [&reports] { ++reports; });
    server.serve(QStringLiteral("fast"), "fast");
    const Outcome r = fetch(server.url(QStringLiteral("fast")));
    EXPECT_EQ(r.total, 4);
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace tallix::update
