/*
 * Resolves COM numbers to device paths and lists the ports present. Mappings are gathered first,
 * from tlx.ini and then from the environment, and assign gives the devices left over the free
 * numbers in path order. Nothing is kept here between calls, so an unmapped number can move to
 * another device when one is plugged in or pulled out.
 */
#include "controller/drivers/SerialPortMap.h"

#include "common/TlxIni.h"
#include "platform/system/Folders.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSerialPortInfo>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>

namespace tallix::controller::drivers {

namespace {

constexpr qint32 kMaxPortNumber = 32767;

// "COM12" (any case, blanks around) to 12; 0 when it is no port name.
qint32 comNumber(const QString &name)
{
    const QString t = name.trimmed();
    if (!t.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const qint32 n = t.mid(3).toInt(&ok);
    // toInt clears ok for "COM" and "COM3x", so both give 0, as do numbers out of range.
    return ok && n > 0 && n <= kMaxPortNumber ? n : 0;
}

// The device a path resolves to, so that a by-id link and its device compare equal.
QString resolved(const QString &path)
{
    // canonicalFilePath is empty for a path that does not exist, so an unplugged device is
    // compared by its path as written.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

}  // namespace

QString SerialPortMap::environmentKey(qint32 portNumber)
{
    return QStringLiteral("TALLIX_COMPORT_%1").arg(portNumber);
}

QStringList SerialPortMap::systemDevices()
{
    QStringList paths;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        paths.append(info.systemLocation());
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool SerialPortMap::isCharacterDevice(const QString &path)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a by-id link to a serial device passes.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::map<qint32, QString> SerialPortMap::iniMappings(const QString &iniPath)
{
    std::map<qint32, QString> mapped;
    const TlxIni ini(iniPath);
    const QStringList lines = ini.sectionLines(QString::fromLatin1(kIniSection));
    for (const QString &line : lines) {
        // "COM3=/dev/..." or "COM3,/dev/..."; the first separator splits.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        // A later separator belongs to the path: "COM3,/dev/a=b" has its comma at 4 and its equals
        // sign at 11, so it splits at 4.
        const qsizetype at = eq < 0 ? comma : comma < 0 ? eq : std::min(eq, comma);
        if (at < 0)
            continue;
        const qint32 n = comNumber(line.left(at));
        const QString path = line.mid(at + 1).trimmed();
        // The first usable line for a number wins; later duplicates are ignored.
        if (n > 0 && !path.isEmpty() && !mapped.contains(n))
            mapped[n] = path;
    }
    return mapped;
}

std::map<qint32, QString> SerialPortMap::mappings()
{
    std::map<qint32, QString> mapped = iniMappings(tallix::installFolder() + QStringLiteral("tlx.ini"));
    // The key for 0 ends in that single digit; cutting it off leaves the bare prefix.
    const QString prefix = environmentKey(0).chopped(1);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList keys = env.keys();
    for (const QString &key : keys) {
        if (!key.startsWith(prefix))
            continue;
        bool ok = false;
        const qint32 n = key.mid(prefix.size()).toInt(&ok);
        const QString path = env.value(key);
        // Overwrites the tlx.ini entry of the same number; an empty variable leaves that entry in
        // force.
        if (ok && n > 0 && n <= kMaxPortNumber && !path.isEmpty())
            mapped[n] = path;
    }
    return mapped;
}

std::map<qint32, QString> SerialPortMap::assign(
    const std::map<qint32, QString> &mapped, const QStringList &devices, bool presentOnly)
{
    std::map<qint32, QString> ports;
    QSet<QString> claimed;
    for (const auto &[n, path] : mapped) {
        // A mapping names a device even while it is unplugged, so no other number takes it.
        claimed.insert(resolved(path));
        if (!presentOnly || isCharacterDevice(path))
            ports[n] = path;
    }
    qint32 next = 1;
    for (const QString &device : devices) {
        if (claimed.contains(resolved(device)))
            continue;
        // Looks in mapped, not in ports, so a number whose device is missing stays reserved even
        // with presentOnly. With COM1 and COM3 mapped, two unclaimed devices become COM2 and COM4.
        while (mapped.contains(next))
            ++next;
        if (next > kMaxPortNumber)
            break;
        ports[next++] = device;
    }
    return ports;
}

std::map<qint32, QString> SerialPortMap::presentPorts()
{
    return assign(mappings(), systemDevices(), true);
}

QString SerialPortMap::devicePath(qint32 portNumber)
{
    if (portNumber <= 0)
        return {};
    const std::map<qint32, QString> mapped = mappings();
    // A mapped path is returned whether or not its device is there; QtSerialLine::open checks that
    // before opening.
    if (const auto it = mapped.find(portNumber); it != mapped.end())
        return it->second;
    // Only unmapped numbers get this far, and presentOnly does not affect how those are handed
    // out.
    const std::map<qint32, QString> ports = assign(mapped, systemDevices(), false);
    const auto it = ports.find(portNumber);
    return it != ports.end() ? it->second : QString();
}

}  // namespace tallix::controller::drivers
