/*
 * Tests how SerialPortMap gives serial devices their COM numbers, from fixed mappings, the devices
 * present, tlx.ini and the environment. The fixture builds a temporary folder of plain files and
 * by-id links, plug() moves a link to imitate replugging, and listText turns the resulting map
 * into one string to compare. Plain files are not character devices, so tests that need a present
 * port use /dev/null and /dev/zero instead. The last test goes through the install folder's
 * tlx.ini and the process environment, which the fixture does not isolate.
 */
#include "controller/drivers/SerialPortMap.h"
#include "common/TlxIni.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::controller::drivers::testing {
namespace {

// std::map iterates in ascending number order, so the text does not depend on how the map was
// filled. The temporary root becomes "~": {3, root + "/ttyS0"} gives "COM3=~/ttyS0".
QString listText(const std::map<qint32, QString> &ports, const QString &root)
{
    QStringList parts;
    for (const auto &[n, path] : ports)
        parts << QStringLiteral("COM%1=%2").arg(n).arg(QString(path).replace(root, QStringLiteral("~")));
    return parts.join(QLatin1Char('|'));
}

// A /dev of plain files standing for devices, with by-id links that follow the adapters.
class SerialPortMapTest : public ::testing::Test
{
protected:
    SerialPortMapTest()
    {
        root = dir.path();
        QDir(root).mkpath(QStringLiteral("by-id"));
        for (const char *name : {"ttyS0", "ttyUSB0", "ttyUSB1"}) {
            QFile f(root + QLatin1Char('/') + QLatin1String(name));
            // Opening for writing creates the empty file. EXPECT is used because the ASSERT macros
            // return from the function, which a constructor does not allow.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Plugs adapter `name` in as `device` (or pulls it out with an empty device).
    void plug(const QString &name, const QString &device)
    {
        const QString link = root + QStringLiteral("/by-id/") + name;
        // QFile::link does not replace an existing file, so the old link has to go first. Removing
        // a link that is not there just returns false.
        QFile::remove(link);
        if (!device.isEmpty()) {
            ASSERT_TRUE(QFile::link(root + QLatin1Char('/') + device, link));
        }
    }
    QString path(const QString &name) const { return root + QLatin1Char('/') + name; }
    QStringList devices(std::initializer_list<const char *> names) const
    {
        QStringList out;
        for (const char *n : names)
            out << path(QLatin1String(n));
        return out;
    }

    // Deletes the folder with its files and links when the fixture ends. Each test gets its own
    // fixture, so no link carries over to the next.
    QTemporaryDir dir;
    QString root;
};

TEST_F(SerialPortMapTest, AMappedAdapterKeepsItsNumberWhenThePlugsSwap)
{
    const std::map<qint32, QString> mapped{{3, path(QStringLiteral("by-id/adapter-A"))}};
    plug(QStringLiteral("adapter-A"), QStringLiteral("ttyUSB1"));
    // adapter-A leads to ttyUSB1, so that device is already taken by COM3 and the other two fill
    // COM1 and COM2.
    EXPECT_EQ(listText(SerialPortMap::assign(mapped, devices({"ttyS0", "ttyUSB0", "ttyUSB1"}), false), root),
        QStringLiteral("COM1=~/ttyS0|COM2=~/ttyUSB0|COM3=~/by-id/adapter-A"));
    // Plugged in the other order: the adapter's device changes, its number does not.
    plug(QStringLiteral("adapter-A"), QStringLiteral("ttyUSB0"));
    EXPECT_EQ(listText(SerialPortMap::assign(mapped, devices({"ttyS0", "ttyUSB0", "ttyUSB1"}), false), root),
        QStringLiteral("COM1=~/ttyS0|COM2=~/ttyUSB1|COM3=~/by-id/adapter-A"));
}

TEST_F(SerialPortMapTest, UnmappedNumbersFollowTheSortedDevicesAroundTheMappedOnes)
{
    const std::map<qint32, QString> mapped{
        {1, path(QStringLiteral("by-id/adapter-A"))}, {3, path(QStringLiteral("ttyS0"))}};
    plug(QStringLiteral("adapter-A"), QStringLiteral("ttyUSB1"));
    // The mappings take ttyUSB1 (through the link) and ttyS0, which leaves ttyUSB0 for 2, the one
    // number free between them.
    EXPECT_EQ(listText(SerialPortMap::assign(mapped, devices({"ttyS0", "ttyUSB0", "ttyUSB1"}), false), root),
        QStringLiteral("COM1=~/by-id/adapter-A|COM2=~/ttyUSB0|COM3=~/ttyS0"));
}

TEST_F(SerialPortMapTest, AnUnpluggedMappedAdapterIsMissingAndLendsItsNumberToNone)
{
    const std::map<qint32, QString> mapped{{1, path(QStringLiteral("by-id/adapter-A"))}};
    plug(QStringLiteral("adapter-A"), QString());
    // Only character devices are present: /dev/null stands for a serial port here.
    EXPECT_EQ(listText(SerialPortMap::assign(mapped, {QStringLiteral("/dev/null")}, true), root),
        QStringLiteral("COM2=/dev/null"));
    EXPECT_FALSE(SerialPortMap::isCharacterDevice(path(QStringLiteral("ttyS0"))));
    EXPECT_TRUE(SerialPortMap::isCharacterDevice(QStringLiteral("/dev/null")));
}

TEST_F(SerialPortMapTest, ReadsTheMappingsOfTlxIni)
{
    const QString ini = path(QStringLiteral("tlx.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One line per rule: COM9 is in another section, the first COM3 wins over the second, and only
    // the first separator splits, so the comma in the device name stays. " com4 , " shows that
    // case, blanks and a comma separator are accepted. Number 0, a non-number, a commented line
    // and an empty path give no mapping.
    f.write("[ORBITKEY OPTIONS]\r\nCOM9=/dev/elsewhere\r\n"
            "[Serial Ports]\r\n"
            "COM3=/dev/serial/by-id/usb-FTDI_A,1-if00\r\n"
            " com4 , /dev/ttyS1 \r\n"
            "COM3=/dev/second\r\n"
            "COM0=/dev/zero\r\n"
            "COMX=/dev/x\r\n"
            "; COM5=/dev/commented\r\n"
            "COM6=\r\n");
    // Flushes the buffered text, which iniMappings then reads through the path.
    f.close();
    const std::map<qint32, QString> mapped = SerialPortMap::iniMappings(ini);
    EXPECT_EQ(
        listText(mapped, root), QStringLiteral("COM3=/dev/serial/by-id/usb-FTDI_A,1-if00|COM4=/dev/ttyS1"));
}

TEST_F(SerialPortMapTest, TheEnvironmentComesBeforeTlxIni)
{
    TlxIni ini(tallix::installFolder() + QStringLiteral("tlx.ini"));
    ini.setValue(QLatin1String(SerialPortMap::kIniSection),
        QStringLiteral("COM58"),
        QStringLiteral("/dev/null"),
        QLatin1Char('='));
    ini.setValue(QLatin1String(SerialPortMap::kIniSection),
        QStringLiteral("COM59"),
        path(QStringLiteral("ttyS0")),
        QLatin1Char('='));
    ASSERT_TRUE(ini.save().ok);
    const QByteArray key = SerialPortMap::environmentKey(59).toLatin1();
    qputenv(key.constData(), "/dev/zero");
    // COM58 is only in the file, while COM59 is in both places and takes the environment's path.
    EXPECT_EQ(SerialPortMap::devicePath(58), QStringLiteral("/dev/null"));
    EXPECT_EQ(SerialPortMap::devicePath(59), QStringLiteral("/dev/zero"));
    const std::map<qint32, QString> present = SerialPortMap::presentPorts();
    EXPECT_TRUE(present.contains(58));
    EXPECT_TRUE(present.contains(59));
    // With the variable gone the file's entry for COM59 shows again, so devicePath cannot be
    // holding on to its earlier answer.
    qunsetenv(key.constData());
    // A mapped file that is no device is not present.
    EXPECT_EQ(SerialPortMap::devicePath(59), path(QStringLiteral("ttyS0")));
    EXPECT_FALSE(SerialPortMap::presentPorts().contains(59));
}

}  // namespace
}  // namespace tallix::controller::drivers::testing
