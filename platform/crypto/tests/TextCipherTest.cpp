/*
 * Tests the text cipher through its two public functions, always as a round trip or as a damaged
 * one. Each test seals a text with EncryptText and hands the result, whole, altered or rejoined,
 * to DecryptText. Since failures come back as ordinary strings and not as exceptions, the tests
 * compare results with the plain text or with kFailed. The parameterized suite covers kinds of
 * text; the single tests cover passwords, changes, broken inputs and line breaks.
 */
#include "platform/crypto/TextCipher.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using tallix::crypto::DecryptText;
using tallix::crypto::EncryptText;

namespace {

const QString kPassword = QStringLiteral("copperwind");
const QString kFailed = QString::fromLatin1(tallix::crypto::kDecryptFailed);

struct RoundTripCase
{
    const char *name;
    QString text;
};

// GoogleTest finds this overload by the argument's namespace and uses it to print a parameter, so
// a report shows the case's name and not its text, which may be very long.
void PrintTo(const RoundTripCase &c, std::ostream *os)
{
    *os << c.name;
}

QString hundredKilobytes()
{
    QString text;
    // The size is tested before each append, so the text ends with a whole block and has at least
    // 102400 characters. The growing port number keeps the blocks from being identical.
    for (int i = 0; text.size() < 100 * 1024; ++i)
        text += QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=80\r\n").arg(i);
    return text;
}

class CipherRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(CipherRoundTrip, DecryptGivesBackTheText)
{
    const QString sealed = EncryptText(kPassword, GetParam().text);
    // Stops here on failure, because the error text would otherwise go on to be checked as if it
    // were sealed text.
    ASSERT_NE(sealed, QStringLiteral("Error"));
    // Printable ASCII on one line: stored as one piece in a single-byte text file.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[\\x21-\\x7e]+$")).match(sealed).hasMatch());
    EXPECT_EQ(DecryptText(kPassword, sealed), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, CipherRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", QString()},
        RoundTripCase{"Unicode", QStringLiteral("Zoë Ωmega → 東京 🎤")},
        RoundTripCase{"CrLfLines",
            QStringLiteral("Port=3\r\nBaseType=FWSR\r\n"
                           "GridLo=1\r\nGridHi=80\r\n")},
        RoundTripCase{"HundredKilobytes", hundredKilobytes()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextCipher, SameTextEncryptsDifferentlyEachTime)
{
    const QString a = EncryptText(kPassword, QStringLiteral("Lo=1\r\n"));
    const QString b = EncryptText(kPassword, QStringLiteral("Lo=1\r\n"));
    EXPECT_NE(a, b);
    EXPECT_EQ(DecryptText(kPassword, a), DecryptText(kPassword, b));
}

TEST(TextCipher, WrongPasswordIsRefused)
{
    const QString sealed = EncryptText(kPassword, QStringLiteral("Hi=50\r\n"));
    // Differs from kPassword only in the case of the last letter.
    EXPECT_EQ(DecryptText(QStringLiteral("copperwinD"), sealed), kFailed);
    EXPECT_EQ(DecryptText(QString(), sealed), kFailed);
}

TEST(TextCipher, EmptyPasswordStillWorksBothWays)
{
    const QString sealed = EncryptText(QString(), QStringLiteral("KBOARD"));
    EXPECT_EQ(DecryptText(QString(), sealed), QStringLiteral("KBOARD"));
}

TEST(TextCipher, AChangeInAnyPartIsDetected)
{
    const QString sealed = EncryptText(kPassword, QStringLiteral("Close=1\r\nClosePercent=75\r\n"));
    const QString alphabet
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    // One character in each part: tag, salt, nonce, authentication tag, cipher text.
    for (const int pos : {2, 8, 36, 60, int(sealed.size()) - 4}) {
        QString changed = sealed;
        const int at = alphabet.indexOf(changed[pos]);
        // Moves to the next letter of the alphabet, so the character surely differs: 'A' becomes
        // 'B', and '/' at index 63 wraps round to 'A'. A character outside the alphabet gives
        // index -1 and becomes 'A'.
        changed[pos] = at < 0 ? QChar(u'A') : alphabet[(at + 1) % alphabet.size()];
        EXPECT_EQ(DecryptText(kPassword, changed), kFailed) << "changed at " << pos;
    }
}

TEST(TextCipher, BrokenInputsGiveTheReadError)
{
    const QString sealed = EncryptText(kPassword, QStringLiteral("PopUpOn=True\r\n"));
    const QList<QString> broken = {
        QString(),
        QStringLiteral("   \r\n"),
        sealed.left(sealed.size() / 2),  // cut short
        sealed.left(sealed.size() - 4),  // last group missing
        sealed + QStringLiteral("AAAA"),  // extra data
        QStringLiteral("Port=3\r\nBaseType=FWSR\r\n"),  // plain text, never ours
        QStringLiteral("TLX1:!!!!"),  // not base64
        QStringLiteral("TLX1:") + QStringLiteral("QUJD"),  // too short to hold a box
        sealed.mid(5),  // tag missing
        QStringLiteral("Ünïcode garbage ") + sealed,
    };
    for (const QString &text : broken)
        EXPECT_EQ(DecryptText(kPassword, text), kFailed) << text.left(40).toStdString();
}

TEST(TextCipher, LinesJoinedOrKeptStillDecrypt)
{
    const QString text = QStringLiteral("KBOARD\r\nFWSR\r\nORBITKEY\r\n");
    const QString sealed = EncryptText(kPassword, text);
    // Stored broken into lines of 20, read back joined without separator...
    QStringList lines;
    // The last piece may be shorter than 20, as mid() stops at the end of the string.
    for (int i = 0; i < sealed.size(); i += 20)
        lines << sealed.mid(i, 20);
    EXPECT_EQ(DecryptText(kPassword, lines.join(QString())), text);
    // ... or read whole, line ends included.
    EXPECT_EQ(DecryptText(kPassword, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), text);
}

}  // namespace
