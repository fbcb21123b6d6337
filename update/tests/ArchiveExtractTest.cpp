/*
 * Runs extractArchive() on real zip files built in a temporary folder. One test takes the ordinary
 * path: a single member under another name, a pattern without a match, all members, an archive
 * that does not exist. The parameterised test puts a good member ahead of a bad one, lets a case
 * edit the finished archive's bytes, and expects a failure with an empty destination. The editing
 * helpers look for the member big.bin, so a case that uses them must supply it.
 */
#include "update/ArchiveExtract.h"
#include "update/tests/ReleaseFixture.h"

#include <gtest/gtest.h>

namespace tallix::update {
namespace {

using testing::InstallFolder;
using testing::ZipMember;

TEST(ArchiveExtract, TakesOneMemberUnderItsLocalNameOrAll)
{
    InstallFolder home;
    const QString zip = home.file(QStringLiteral("a.zip"));
    ASSERT_TRUE(testing::writeZip(zip, {{QStringLiteral("Update.exe"), "new", {}}, {QStringLiteral("b.txt"), "B", {}}}));
    // The old file is longer than the new content, so a write that did not truncate would leave a
    // tail behind.
    home.write(QStringLiteral("out/Update"), "a longer old file");
    QList<double> progress;
    ExtractEvents events;
    events.memberProgress = [&](const QString &, double percent) { progress << percent; };
    // The pattern's case differs from the member's name Update.exe, so this also checks that
    // matching ignores case.
    const ExtractResult one = extractArchive(zip, QStringLiteral("UPDATE.EXE"), home.file(QStringLiteral("out")), events,
        QStringLiteral("Update"));
    ASSERT_TRUE(one.ok) << one.error.toStdString();
    EXPECT_EQ(one.written, 1);
    EXPECT_EQ(home.read(QStringLiteral("out/Update")), QByteArray("new"));
    EXPECT_FALSE(home.exists(QStringLiteral("out/b.txt")));
    // With an empty list value(-1) yields 0.0, so a missing report fails the check instead of
    // reading out of range.
    EXPECT_EQ(progress.value(progress.size() - 1), 100.0);
    // A member the archive lacks is not written, and that is no failure.
    EXPECT_EQ(extractArchive(zip, QStringLiteral("missing.txt"), home.file(QStringLiteral("out"))).written, 0);
    // Spaces around the star do not matter, and the folder "all" does not exist beforehand.
    EXPECT_EQ(extractArchive(zip, QStringLiteral(" * "), home.file(QStringLiteral("all"))).written, 2);
    EXPECT_FALSE(extractArchive(home.file(QStringLiteral("none.zip")), QStringLiteral("*"), home.path()).ok);
}

struct HostileCase
{
    const char *name;
    QList<ZipMember> members;
    ArchiveLimits limits;
    // Null leaves the archive as libzip wrote it.
    void (*damage)(QByteArray &zip) = nullptr;  // applied to the archive's bytes
};

quint32 little32(const QByteArray &b, qsizetype at)
{
    // Each byte goes through quint8 first: where char is signed, 0xff would otherwise widen to
    // 0xffffffff and swamp the higher bytes.
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}
quint16 little16(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// Where the record (local "PK\3\4" or central "PK\1\2") of the member big.bin starts.
qsizetype recordOfBig(const QByteArray &zip, const char *signature, int nameAt)
{
    for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
        // The name's length sits at offset 26 of a local record and 28 of a central one; the name
        // itself starts at 30 or 46, which is how nameAt tells the two apart. Comparing the whole
        // name skips the record of first.txt.
        if (zip.mid(at + nameAt, little16(zip, at + (nameAt == 30 ? 26 : 28))) == "big.bin")
            return at;
    }
    return -1;
}

// The archive says big.bin is 4 bytes long, in both its records; it unpacks to 2000.
void sizeThatLies(QByteArray &zip)
{
    // The unpacked size is at offset 22 in the local record and 24 in the central one. Both
    // change, so the two records still agree with each other and only the data contradicts them.
    for (const auto &[signature, nameAt, sizeAt] : {std::tuple{"PK\x03\x04", 30, 22}, std::tuple{"PK\x01\x02", 46, 24}}) {
        const qsizetype at = recordOfBig(zip, signature, nameAt);
        ASSERT_GE(at, 0);
        const char four[] = {4, 0, 0, 0};
        zip.replace(at + sizeAt, 4, four, 4);
    }
}

// A byte of big.bin's packed data changed: it no longer matches its check sum.
void damagedData(QByteArray &zip)
{
    const qsizetype at = recordOfBig(zip, "PK\x03\x04", 30);
    ASSERT_GE(at, 0);
    // Packed data follows the 30-byte header, the name and the extra field. For big.bin with no
    // extra field that is at + 30 + 7 + 0.
    const qsizetype data = at + 30 + little16(zip, at + 26) + little16(zip, at + 28);
    // Offset 18 holds the packed size; more than 6 bytes ensures that data + 3 lies inside this
    // member.
    ASSERT_GT(little32(zip, at + 18), 6u);
    // XOR with a non-zero value changes the byte whatever it was.
    zip[data + 3] = char(zip[data + 3] ^ 0x5a);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The product wraps
// modulo 2^32, and the top byte is taken because the low bits of such a generator repeat quickly.
QByteArray randomBytes(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    quint32 x = 12345;
    for (char &c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    return bytes;
}

void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

class HostileArchive : public ::testing::TestWithParam<HostileCase>
{ };

TEST_P(HostileArchive, IsRefusedWholeBeforeAnythingIsWritten)
{
    const HostileCase &c = GetParam();
    InstallFolder home;
    const QString zip = home.file(QStringLiteral("h.zip"));
    QList<ZipMember> members{{QStringLiteral("first.txt"), "fine", {}}};
    members << c.members;
    ASSERT_TRUE(testing::writeZip(zip, members));
    if (c.damage) {
        std::optional<QByteArray> bytes = readWholeBytes(zip);
        ASSERT_TRUE(bytes);
        c.damage(*bytes);
        ASSERT_TRUE(writeWholeBytes(zip, *bytes).ok);
    }
    const ExtractResult r = extractArchive(zip, QStringLiteral("*"), home.file(QStringLiteral("dest")), {}, {}, c.limits);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(home.exists(QStringLiteral("dest/first.txt")));
    // From dest, the name ../escaped.txt would land here, directly in the home folder.
    EXPECT_FALSE(home.exists(QStringLiteral("escaped.txt")));
    // QDir::System makes the listing include broken links too. A dest that was not created also
    // counts as empty.
    EXPECT_EQ(QDir(home.file(QStringLiteral("dest"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 0);
}

// The limits are member count, largest member and total size. first.txt adds one member of 4 bytes
// to each case: TooMany has 2 members against 1, and TotalTooLarge has 4 + 900 = 904 bytes against
// 901 while each member stays under 1000.
INSTANTIATE_TEST_SUITE_P(Cases, HostileArchive,
    ::testing::Values(HostileCase{"DotDot", {{QStringLiteral("../escaped.txt"), "x", {}}}, {}},
        HostileCase{"Absolute", {{QStringLiteral("/tmp/escaped.txt"), "x", {}}}, {}},
        HostileCase{"Folder", {{QStringLiteral("sub/escaped.txt"), "x", {}}}, {}},
        HostileCase{"Backslash", {{QStringLiteral("..\\escaped.txt"), "x", {}}}, {}},
        HostileCase{"Link", {{QStringLiteral("link.txt"), {}, QStringLiteral("/etc/passwd")}}, {}},
        HostileCase{"TooMany", {{QStringLiteral("second.txt"), "x", {}}}, ArchiveLimits{1, 1000, 1000}},
        HostileCase{"MemberTooLarge", {{QStringLiteral("big.txt"), QByteArray(2000, 'b'), {}}}, ArchiveLimits{10, 1000, 100000}},
        HostileCase{"TotalTooLarge", {{QStringLiteral("big.txt"), QByteArray(900, 'b'), {}}}, ArchiveLimits{10, 1000, 901}},
        // The first member is whole: nothing of it is written while a later one is bad.
        HostileCase{"SizeThatLies", {{QStringLiteral("big.bin"), QByteArray(2000, 'b'), {}}}, {}, sizeThatLies},
        HostileCase{"DamagedData", {{QStringLiteral("big.bin"), randomBytes(3000), {}}}, {}, damagedData}),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::update
