/*
 * Checks how serial ports are listed and looked up. The first part turns listing strings such as
 * "COM3,COM1," into entries without touching a device. The second maps high port numbers to device
 * paths, through the environment or tlx.ini, and expects a port to exist only while its path does;
 * a pseudo-terminal plays the device that is there.
 */
#include "controller/receivers/CommPortList.h"
#include "common/TlxIni.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/Pty.h"
#include "platform/system/Folders.h"

#include <gtest/gtest.h>

namespace tallix::controller::testing {
namespace {

using receivers::CommPortList;

QString listText(const QVector<CommPort> &ports)
{
    QStringList parts;
    // Joins the entries as number=name, so one string comparison covers numbers, names and order;
    // port 3 becomes "3=COM3".
    for (const CommPort &p : ports)
        parts << QStringLiteral("%1=%2").arg(double(p.number)).arg(p.name);
    return parts.join(QLatin1Char('|'));
}

struct ListingCase
{
    const char *name;
    const char *listing;
    const char *list;
};

void PrintTo(const ListingCase &c, std::ostream *os)
{
    *os << c.name;
}

class ListingTest : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(ListingTest, KeepsThePortsInListingOrder)
{
    EXPECT_EQ(listText(CommPortList::fromListing(QString::fromLatin1(GetParam().listing))),
        QString::fromLatin1(GetParam().list));
}

// A listing without ports still gives one entry, number 0 with an empty name, so the list is not
// empty even after "Error".
const ListingCase kListingCases[] = {
    {"TwoPorts", "COM3,COM1,", "3=COM3|1=COM1"},
    {"OtherDevicesAreIgnored", "LPT1,COM10,", "10=COM10"},
    {"NoPortIsOneEmptyEntry", "", "0="},
    {"AFailedListingIsOneEmptyEntry", "Error", "0="},
};

INSTANTIATE_TEST_SUITE_P(Listings, ListingTest, ::testing::ValuesIn(kListingCases),
    [](const auto &info) { return std::string(info.param.name); });

// A port mapped by the environment exists while its device does.
class MappedPortTest : public ::testing::Test
{
protected:
    ~MappedPortTest() override
    {
        // The environment belongs to the whole process, so a mapping left behind would be seen by
        // later tests.
        for (const qint32 n : {41, 42})
            qunsetenv(drivers::SerialPortMap::environmentKey(n).toLatin1().constData());
    }
    void map(qint32 n, const QString &path)
    {
        qputenv(drivers::SerialPortMap::environmentKey(n).toLatin1().constData(), path.toLocal8Bit());
    }
    ControllerState state;
};

TEST_F(MappedPortTest, AMappedDeviceIsListedAndExists)
{
    Pty pty;
    ASSERT_TRUE(pty.ok());
    map(41, pty.device());
    map(42, QStringLiteral("/nonexistent/tty"));
    EXPECT_TRUE(CommPortList::listSerialPorts().contains(QStringLiteral("COM41,")));
    EXPECT_TRUE(CommPortList::portExists(state, 41));
    EXPECT_FALSE(CommPortList::portExists(state, 42));
    EXPECT_FALSE(CommPortList::portExists(state, 0));
    // The test never fills state.commPorts itself; the portExists() calls above did.
    EXPECT_TRUE(CommPortList::contains(state.commPorts, 41));
}

// tlx.ini maps a port number to a device path: the port exists while that device does.
TEST_F(MappedPortTest, APortMappedInTlxIniIsListedWhileItsDeviceIsThere)
{
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TlxIni ini(tallix::installFolder() + QStringLiteral("tlx.ini"));
    const QString section = QLatin1String(drivers::SerialPortMap::kIniSection);
    ini.setValue(section, QStringLiteral("COM41"), pty.device(), QLatin1Char('='));
    ini.setValue(
        section, QStringLiteral("COM42"), QStringLiteral("/dev/serial/by-id/unplugged"), QLatin1Char('='));
    // The lookups below are not given `ini`, so the mapping has to be on disk before they run.
    ASSERT_TRUE(ini.save().ok);
    EXPECT_TRUE(CommPortList::listSerialPorts().contains(QStringLiteral("COM41,")));
    EXPECT_TRUE(CommPortList::portExists(state, 41));
    EXPECT_FALSE(CommPortList::portExists(state, 42));
    EXPECT_EQ(drivers::SerialPortMap::devicePath(41), pty.device());
}

}  // namespace
}  // namespace tallix::controller::testing
