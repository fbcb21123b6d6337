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
    home.write(QStringLiteral("out/Update"), "a longer old file");
    QList<double> progress;
    ExtractEvents events;
    events.memberProgress = [&](const QString &, double percent) { progress << percent; };
    const ExtractResult one = extractArchive(zip, QStringLiteral("UPDATE.EXE"), home.file(QStringLiteral("out")), events,
        QStringLiteral("Update"));
    ASSERT_TRUE(one.ok) << one.error.toStdString();
    EXPECT_EQ(one.written, 1);
    EXPECT_EQ(home.read(QStringLiteral("out/Update")), QByteArray("new"));
    EXPECT_FALSE(home.exists(QStringLiteral("out/b.txt")));
    EXPECT_EQ(progress.value(progress.size() - 1), 100.0);
    // A member the archive lacks is not written, and that is no failure.
    EXPECT_EQ(extractArchive(zip, QStringLiteral("missing.txt"), home.file(QStringLiteral("out"))).written, 0);
    EXPECT_EQ(extractArchive(zip, QStringLiteral(" * "), home.file(QStringLiteral("all"))).written, 2);
    EXPECT_FALSE(extractArchive(home.file(QStringLiteral("none.zip")), QStringLiteral("*"), home.path()).ok);
}

struct HostileCase
{
    const char *name;
    QList<ZipMember> members;
    ArchiveLimits limits;
};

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
    const ExtractResult r = extractArchive(zip, QStringLiteral("*"), home.file(QStringLiteral("dest")), {}, {}, c.limits);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(home.exists(QStringLiteral("dest/first.txt")));
    EXPECT_FALSE(home.exists(QStringLiteral("escaped.txt")));
    EXPECT_EQ(QDir(home.file(QStringLiteral("dest"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileArchive,
    ::testing::Values(HostileCase{"DotDot", {{QStringLiteral("../escaped.txt"), "x", {}}}, {}},
        HostileCase{"Absolute", {{QStringLiteral("/tmp/escaped.txt"), "x", {}}}, {}},
        HostileCase{"Folder", {{QStringLiteral("sub/escaped.txt"), "x", {}}}, {}},
        HostileCase{"Backslash", {{QStringLiteral("..\\escaped.txt"), "x", {}}}, {}},
        HostileCase{"Link", {{QStringLiteral("link.txt"), {}, QStringLiteral("/etc/passwd")}}, {}},
        HostileCase{"TooMany", {{QStringLiteral("second.txt"), "x", {}}}, ArchiveLimits{1, 1000, 1000}},
        HostileCase{"MemberTooLarge", {{QStringLiteral("big.txt"), QByteArray(2000, 'b'), {}}}, ArchiveLimits{10, 1000, 100000}},
        HostileCase{"TotalTooLarge", {{QStringLiteral("big.txt"), QByteArray(900, 'b'), {}}}, ArchiveLimits{10, 1000, 901}}),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::update
