#include "controller/PortSettingsReader.h"

#include "common/Files.h"
#include "common/TlxIni.h"
#include "common/Val.h"
#include "controller/ControllerOptionsFile.h"
#include "platform/crypto/TextCipher.h"

#include <cmath>

namespace tallix::controller {

namespace {

qint32 wholeNumber(const QString &text)
{
    return qint32(roundHalfEven(val(text)));
}

bool boolText(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return val(text) != 0;
}

template<typename T> void enlarge(QVector<T> &array, qsizetype size)
{
    if (array.size() < size)
        array.resize(size);
}

// Keeps every record array long enough for its record and the spare element after it.
void sizeRecords(PortSettings &p)
{
    const qsizetype records = qMax<qsizetype>(1, p.portCount);
    enlarge(p.portNumber, records + 1);
    enlarge(p.duplicate, records + 1);
    enlarge(p.gridLo, records + 1);
    enlarge(p.gridHi, records + 1);
    enlarge(p.offset, records + 1);
    while (p.baseType.size() < records)
        p.baseType.append(QString());
}

}  // namespace

std::optional<QString> applyPortFile(const QString &plainText, PortSettings &ports)
{
    PortSettings p = ports;
    p.portCount = 0;
    p.portNumber.clear();
    p.duplicate.clear();
    p.gridLo.clear();
    p.gridHi.clear();
    p.offset.clear();
    p.baseType.clear();

    QStringList lines = plainText.split(QStringLiteral("\r\n"));
    lines.removeLast();  // text after the last line end is no line
    for (const QString &line : std::as_const(lines)) {
        const QStringList parts = line.split(QLatin1Char('='));
        const QString key = parts[0].toUpper();
        const QString value = parts.value(1);
        const int record = p.portCount - 1;
        if (key == QLatin1String("PORT")) {
            ++p.portCount;
            enlarge(p.portNumber, p.portCount + 1);
            enlarge(p.duplicate, p.portCount + 1);
            p.portNumber[p.portCount - 1] = wholeNumber(value);
        } else if (key == QLatin1String("LO")) {
            p.keypadLo = wholeNumber(value);
        } else if (key == QLatin1String("HI")) {
            p.keypadHi = wholeNumber(value);
            p.keypadCount = qint16(p.keypadHi);
        } else if (key == QLatin1String("POPUP")) {
            p.popUpWhenDownTo = qint16(wholeNumber(value));
        } else if (key == QLatin1String("HOW MANY")) {
            p.popUpHowMany = qint16(wholeNumber(value));
        } else if (key == QLatin1String("POPUPON")) {
            p.popUpOn = boolText(value);
        } else if (key == QLatin1String("SCROLLINGDISPLAY")) {
            p.scrollingDisplay = boolText(value);
        } else if (key == QLatin1String("CLOSE")) {
            p.closeVotingMode = wholeNumber(value);
        } else if (key == QLatin1String("CLOSEPERCENT")) {
            p.closePercent = float(val(value));
        } else if (record < 0) {
            // A record key before the first PORT line belongs to no record.
        } else if (key == QLatin1String("BASETYPE")) {
            while (p.baseType.size() < p.portCount)
                p.baseType.append(QString());
            p.baseType[record]
                = value.toUpper() == QLatin1String("ORBITKEY-BLACK") ? QStringLiteral("OrbitKey") : value;
        } else if (key == QLatin1String("GRIDLO") || key == QLatin1String("GRIDHI")) {
            enlarge(p.gridLo, p.portCount + 1);
            enlarge(p.gridHi, p.portCount + 1);
            (key == QLatin1String("GRIDLO") ? p.gridLo : p.gridHi)[record] = wholeNumber(value);
        } else if (key == QLatin1String("DUPLICATE")) {
            p.duplicate[record] = boolText(value);
        }
        // OFFSET values are read by the writer's own reader only: offsets are derived below.
    }
    if (p.portCount == 0)
        return std::nullopt;
    sizeRecords(p);

    if (p.keypadLo == 0)
        p.keypadLo = 1;
    const int n = p.portCount;
    p.blockCount.fill(0, n + 1);
    for (int i = 0; i < n; ++i)
        p.blockCount[i] = p.gridHi[i] > 0 ? qint16(std::ceil(p.gridHi[i] / 50.0)) : 0;

    p.useOffsets = false;
    for (int a = 0; a < n && !p.useOffsets; ++a) {
        for (int b = 0; b < n; ++b) {
            if (a != b && !p.duplicate[a] && !p.duplicate[b] && p.gridLo[b] < p.gridHi[a]
                && p.gridLo[a] < p.gridHi[b]) {
                p.useOffsets = true;
                break;
            }
        }
    }
    p.offset.fill(0, n + 1);
    if (p.useOffsets) {
        int total = 0;
        for (int i = 0; i < n; ++i) {
            if (p.duplicate[i])
                continue;
            total += p.blockCount[i];
            // Bases of the maker's newest kind are numbered from the base search, which is not
            // available here: they get no offset.
            if (i + 1 < n && p.offset[i + 1] == 0
                && p.baseType[i].toUpper() != QLatin1String("ORBITKEY BASE V3"))
                p.offset[i + 1] = total * 50;
        }
    }

    double highest = 0;
    double lowest = 9999;
    bool anyPort = false;
    for (int i = 0; i < n; ++i) {
        if (p.portNumber[i] <= 0)
            continue;
        anyPort = true;
        highest = std::max<double>(highest, p.offset[i] + p.gridHi[i]);
        lowest = std::min<double>(lowest, p.offset[i] + p.gridLo[i]);
    }
    if (anyPort) {
        p.highestKeypad = highest;
        p.lowestKeypad = lowest;
    }
    p.keypadCount = 0;
    if (p.baseType[0] == QLatin1String("KBOARD") && p.portNumber[0] == 0) {
        p.keypadCount = qint16(p.keypadHi - p.keypadLo + 1);
        p.lowestKeypad = p.keypadLo;
        p.highestKeypad = p.keypadHi;
    }
    for (int i = 0; i < n; ++i) {
        if (p.portNumber[i] > 0 && !p.duplicate[i])
            p.keypadCount = qint16(p.keypadCount + p.gridHi[i] - p.gridLo[i] + 1);
    }

    QString active = QStringLiteral(",");
    for (int i = 0; i < n; ++i) {
        for (qint64 k = qint64(p.offset[i]) + p.gridLo[i]; k <= qint64(p.offset[i]) + p.gridHi[i]; ++k)
            active += QString::number(k) + QLatin1Char(',');
    }
    ports = p;
    return active;
}

QString portFilePassword(const QString &installFolder)
{
    const TlxIni ini(installFolder + QStringLiteral("tlx.ini"));
    const std::optional<QString> password
        = ini.value(QStringLiteral("PORT FILE PASSWORD"), QStringLiteral("ORBITKEY OPTIONS"));
    return password && !password->isEmpty() ? *password : QString::fromLatin1(kDefaultPortFilePassword);
}

bool readPortSettings(ControllerState &state, const QString &password)
{
    const QString path = state.installFolder + QStringLiteral("port.tlc");
    if (!fileExists(path)) {
        const qint16 count = state.ports.portCount;
        state.ports = PortSettings::defaultRecord(0);
        state.ports.portCount = count;
    } else {
        const TextRead file = readWholeFile(path);
        if (!file.ok)
            return false;
        const QString plain = crypto::DecryptText(password, file.text);
        if (const std::optional<QString> active = applyPortFile(plain, state.ports)) {
            state.vote.keypadsActive = *active;
            QString list = *active;
            list.remove(0, 1);
            list.chop(1);
            writeWholeFile(state.installFolder + QStringLiteral("ActiveKeypads.dat"), list);
        }
        sizeRecords(state.ports);
    }
    if (state.ports.baseType.isEmpty())
        state.ports.baseType.append(QString());
    if (state.ports.baseType[0].isEmpty())
        state.ports.baseType[0] = QStringLiteral("KBOARD");
    readControllerOptions(state.installFolder, state.options, false);
    return true;
}

}  // namespace tallix::controller
