/*
 * Tests signature checking, update text parsing and the hand-over of a waiting updater. Keys are
 * made at run time and folders are temporary, so nothing depends on the built-in key or an
 * installed program. One sample, kText, serves all three tests: it is signed, altered, parsed and
 * stored as the accepted release, and its digest is that of the bytes the waiting file should
 * hold.
 */
#include "update/verify/ReleaseSignature.h"

#include "common/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::update {
namespace {

// The empty field after r7 keeps the digest at index 6, where the entry search reads it; without
// it the line would have six fields and list nothing.
const QByteArray kText = "Request OK\rRelease^7\rUpdate.exe^1.2.0^Update.exe^FALSE^r7^^"
                         "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\r";

TEST(ReleaseSignature, VerifiesOnlyTheExactTextWithThePublishersKey)
{
    const KeyPair publisher = makeKeyPair();
    const KeyPair other = makeKeyPair();
    const QByteArray signature = signMessage(kText, publisher.secretKey);
    EXPECT_TRUE(verifySignature(kText, signature, publisher.publicKey));

    QByteArray changedText = kText;
    // Index 20 is the carriage return after Release^7, so flipping its lowest bit shows that the
    // signature covers separators too.
    changedText[20] = char(changedText[20] ^ 1);
    QByteArray changedSignature = signature;
    changedSignature[5] = char(changedSignature[5] ^ 1);
    EXPECT_FALSE(verifySignature(changedText, signature, publisher.publicKey));
    EXPECT_FALSE(verifySignature(kText, changedSignature, publisher.publicKey));
    EXPECT_FALSE(verifySignature(kText, signature, other.publicKey));
    // A signature of 63 bytes, an empty one and an empty key must all fail on the length checks,
    // before libsodium reads them.
    EXPECT_FALSE(verifySignature(kText, signature.left(63), publisher.publicKey));
    EXPECT_FALSE(verifySignature(kText, QByteArray(), publisher.publicKey));
    EXPECT_FALSE(verifySignature(kText, signature, QByteArray()));
}

TEST(ReleaseSignature, ReadsReleaseNumberAndListedDigest)
{
    EXPECT_EQ(releaseNumber(kText), 7);
    // A missing Release line and a negative number both give nothing, which stays distinct from a
    // real release 0.
    EXPECT_EQ(releaseNumber("Request OK\rfile.txt^1^f^^^^\r"), std::nullopt);
    EXPECT_EQ(releaseNumber("Request OK\rRelease^-3\r"), std::nullopt);
    // "X.exe" names the program X, either way round, any case.
    EXPECT_EQ(listedDigest(kText, QStringLiteral("Update")), QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"));
    EXPECT_EQ(listedDigest(kText, QStringLiteral("UPDATE.EXE")).size(), 64);
    EXPECT_TRUE(listedDigest(kText, QStringLiteral("padhost")).isEmpty());
    // A commented line and a malformed digest list nothing.
    EXPECT_TRUE(listedDigest("Request OK\r//Update.exe^1^U^^^^9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\r",
        QStringLiteral("Update"))
                    .isEmpty());
    EXPECT_TRUE(listedDigest("Request OK\rUpdate.exe^1^U^^^^9f86\r", QStringLiteral("Update")).isEmpty());
    // Ties the sample digest to the content that the waiting file gets; if the two drifted apart,
    // the Verified case would fail as well.
    EXPECT_EQ(sha256Hex("test"), QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"));
    EXPECT_TRUE(isDigestText(QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08")));
    EXPECT_FALSE(isDigestText(QStringLiteral("9g86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08")));
}

// The waiting updater is handed over only when the accepted release verifies and lists its bytes.
struct WaitingCase
{
    const char *name;
    bool signatureChanged;
    bool fileChanged;
    bool otherKey;
    bool accepted;
    bool handedOver;
};

// Lets gtest name the case in failure messages instead of dumping the raw bytes of the struct.
void PrintTo(const WaitingCase &c, std::ostream *os)
{
    *os << c.name;
}

class WaitingUpdater : public ::testing::TestWithParam<WaitingCase>
{ };

TEST_P(WaitingUpdater, IsHandedOverOnlyWhenVerified)
{
    const WaitingCase &c = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const KeyPair publisher = makeKeyPair();
    QByteArray signature = signMessage(kText, publisher.secretKey);
    if (c.signatureChanged)
        signature[0] = char(signature[0] ^ 0x80);
    if (c.accepted) {
        ASSERT_TRUE(writeWholeBytes(folder + QLatin1String(kAcceptedName), kText));
        ASSERT_TRUE(writeWholeBytes(folder + QLatin1String(kAcceptedSignatureName), signature));
    }
    // tesT differs from test in one bit and has the same length, so only the digest comparison can
    // catch it.
    ASSERT_TRUE(writeWholeBytes(folder + QStringLiteral("Update"), c.fileChanged ? "tesT" : "test"));
    QString why;
    const std::optional<QByteArray> bytes = verifiedWaitingFile(
        folder, QStringLiteral("Update"), c.otherKey ? makeKeyPair().publicKey : publisher.publicKey, &why);
    EXPECT_EQ(bytes.has_value(), c.handedOver) << why.toStdString();
    if (bytes)
        EXPECT_EQ(*bytes, QByteArray("test"));
    else
        EXPECT_FALSE(why.isEmpty());
}

// Each refused case departs from Verified in one input only, so a failing case points to the check
// concerned.
INSTANTIATE_TEST_SUITE_P(Cases, WaitingUpdater,
    ::testing::Values(WaitingCase{"Verified", false, false, false, true, true},
        WaitingCase{"SignatureChanged", true, false, false, true, false},
        WaitingCase{"FileChanged", false, true, false, true, false},
        WaitingCase{"OtherKey", false, false, true, true, false},
        WaitingCase{"NothingAccepted", false, false, false, false, false}),
    [](const ::testing::TestParamInfo<WaitingCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::update
