#include "formats/ActiveKeypadsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::formats {
namespace {

class ActiveKeypadsFileTest : public ::testing::Test {
protected:
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    void store(const QString &name, const QByteArray &bytes) const
    {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray stored() const
    {
        QFile file(folder() + QLatin1String(kActiveKeypadsFileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

// What the vote runner, the workshop runner, keypad set-up and the port reader each wrote
// before they shared this writer: one "," dropped at each end, no line end.
TEST_F(ActiveKeypadsFileTest, WritesTheListAsEveryOldWriterDid)
{
    const struct {
        const char *list;
        const char *bytes;
    } cases[] = {
        {",1,2,3,", "1,2,3"},  // the port reader's framed list
        {"1,2,3", "1,2,3"},  // a joined list of voted keypads
        {"1,2,101,102,", "1,2,101,102"},  // all keypads of the ports
        {",,7,,", ",7,"},  // only one comma goes at each end
        {",", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        ASSERT_TRUE(WriteActiveKeypads(folder(), QString::fromLatin1(c.list)).ok);
        EXPECT_EQ(stored(), QByteArray(c.bytes));
    }
}

TEST_F(ActiveKeypadsFileTest, ReadsTheFirstLineAndItsKeypads)
{
    const struct {
        const char *bytes;
        const char *line;
        QStringList keypads;
    } cases[] = {
        {"3,5,7", "3,5,7", {"3", "5", "7"}},
        {",3,5,7,\r\n9,10\r\n", ",3,5,7,", {"3", "5", "7"}},
        {"12\n", "12", {"12"}},
        {"", "", {QString()}},
        {"\r\n4,5", "", {QString()}},
        {",", ",", {QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        store(QLatin1String(kActiveKeypadsFileName), c.bytes);
        EXPECT_EQ(ReadActiveKeypadsLine(folder()), std::optional<QString>(QString::fromLatin1(c.line)));
        EXPECT_EQ(ReadActiveKeypads(folder()), c.keypads);
    }
}

TEST_F(ActiveKeypadsFileTest, AMissingFileReadsAsNoKeypads)
{
    EXPECT_FALSE(ActiveKeypadsFileExists(folder()));
    EXPECT_EQ(ReadActiveKeypadsLine(folder()), std::nullopt);
    EXPECT_EQ(ReadActiveKeypads(folder()), QStringList{QString()});
}

// A file stored in another case is the one read and replaced, never a second beside it.
TEST_F(ActiveKeypadsFileTest, AFileInAnotherCaseIsTheOneReadAndReplaced)
{
    store(QStringLiteral("activekeypads.DAT"), "4,6");
    EXPECT_TRUE(ActiveKeypadsFileExists(folder()));
    EXPECT_EQ(ReadActiveKeypads(folder()), (QStringList{"4", "6"}));
    ASSERT_TRUE(WriteActiveKeypads(folder(), QStringLiteral("8")).ok);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("activekeypads.DAT")});
    EXPECT_EQ(ReadActiveKeypads(folder()), QStringList{QStringLiteral("8")});
}

}  // namespace
}  // namespace tallix::formats
