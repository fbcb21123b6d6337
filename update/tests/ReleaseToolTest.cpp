/*
 * Takes one release through the publisher's tool, run as a separate process in a temporary folder:
 * a key is made, a manifest is written from plain lines, signed, and hashed. The steps share that
 * folder and later ones read files that earlier ones wrote, so their order matters. The signature
 * is checked with verifySignature, so the tool's output has to match what the updater's code
 * accepts.
 */
#include "common/Files.h"
#include "testing/TestEnv.h"
#include "update/verify/ReleaseSignature.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::update {
namespace {

// Runs the publisher's tool; its standard output.
std::optional<QByteArray> runTool(const QStringList &arguments, const QString &folder)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(tallix::testing::programFolder() + QStringLiteral("/../tools/update-release"), arguments);
    // A tool that cannot start, crashes, runs past 30 seconds or exits with a code other than 0
    // gives nullopt. Empty output of a good run is still a value.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

TEST(ReleaseTool, SignsTheUpdateInformationWithSingleCarriageReturns)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const std::optional<QByteArray> key = runTool({QStringLiteral("keygen"), QStringLiteral("release.key")}, folder);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->startsWith("PublisherKey="));
    // "PublisherKey=" is 13 characters long; all that follows it is the key text.
    const QByteArray publicKey = publicKeyFromText(QString::fromLatin1(key->mid(13)));
    ASSERT_EQ(publicKey.size(), kPublicKeyBytes);
    EXPECT_EQ(QFile::permissions(folder + QStringLiteral("release.key")) & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());
    // A second key over the first would lose the publisher's key.
    EXPECT_FALSE(runTool({QStringLiteral("keygen"), QStringLiteral("release.key")}, folder));

    ASSERT_TRUE(writeWholeBytes(folder + QStringLiteral("lines.txt"), "Request OK\r\nRelease^3\nnotes.txt^XXX^n^^r3^^"));
    ASSERT_TRUE(runTool({QStringLiteral("manifest"), QStringLiteral("lines.txt"), QStringLiteral("UpdateInfo.txt")}, folder));
    ASSERT_TRUE(runTool({QStringLiteral("sign"), QStringLiteral("release.key"), QStringLiteral("UpdateInfo.txt")}, folder));
    const QByteArray text = readWholeBytes(folder + QStringLiteral("UpdateInfo.txt")).value_or(QByteArray());
    // The CR LF after the first line and the bare LF after the second both become one CR, and the
    // last line, which had no end, gains one.
    EXPECT_EQ(text, QByteArray("Request OK\rRelease^3\rnotes.txt^XXX^n^^r3^^\r"));
    EXPECT_TRUE(verifySignature(text, readWholeBytes(folder + QStringLiteral("UpdateInfo.txt.sig")).value_or(QByteArray()), publicKey));

    const std::optional<QByteArray> digest = runTool({QStringLiteral("digest"), QStringLiteral("UpdateInfo.txt")}, folder);
    ASSERT_TRUE(digest);
    EXPECT_TRUE(digest->startsWith(sha256Hex(text).toLatin1()));
}

}  // namespace
}  // namespace tallix::update
