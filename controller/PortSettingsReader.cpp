/*
 * Turns the encrypted receiver settings file into the port records of the controller state and
 * derives the keypad ranges from them. readPortSettings() decrypts the text and passes it to
 * applyPortFile(), which parses, checks and derives on a copy and replaces the caller's settings
 * only when everything holds. The active keypad list it returns is narrowed to the allocated
 * keypads, stored in the state and written to the active-keypads file. When the file cannot be
 * used, the previous records stay if there were any, otherwise a keyboard record takes their
 * place. The outcome travels in a PortFileRead, which portFileProblemMessage() puts into words.
 */
#include "controller/PortSettingsReader.h"

#include "common/Files.h"
#include "common/TlxIni.h"
#include "common/Val.h"
#include "controller/ControllerOptionsFile.h"
#include "controller/ParticipantNames.h"
#include "platform/crypto/TextCipher.h"
#include "formats/ActiveKeypadsFile.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace tallix::controller {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

qint64 wholeNumber(const QString &text)
{
    return roundHalfEven(val(text));
}

// Accepts "True" in any case and any number other than zero, so "-1" is true as well.
bool boolText(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return val(text) != 0;
}

// Only ever grows the array; values already there are kept and new elements start at zero or
// false.
template<typename T> void enlarge(QVector<T> &array, qsizetype size)
{
    if (array.size() < size)
        array.resize(size);
}

// Keeps every record array long enough for its record and the spare element after it.
void sizeRecords(PortSettings &p)
{
    // At least one record is provided for even when portCount is 0, so element 0 can be indexed.
    const qsizetype records = qMax<qsizetype>(1, p.portCount);
    enlarge(p.portNumber, records + 1);
    enlarge(p.duplicate, records + 1);
    enlarge(p.gridLo, records + 1);
    enlarge(p.gridHi, records + 1);
    enlarge(p.offset, records + 1);
    while (p.baseType.size() < records)
        p.baseType.append(QString());
}

// The first of the searched bases with this identifier.
const BaseSearchEntry *searchedBase(const QVector<BaseSearchEntry> &search, qint32 id)
{
    for (const BaseSearchEntry &entry : search) {
        if (entry.identifier == id)
            return &entry;
    }
    return nullptr;
}

// Reads one value into a field when it lies in [lo, hi]; else names the key in `refused`.
template<typename T>
bool take(T &field, qint64 value, qint64 lo, qint64 hi, const QString &key, QString &refused)
{
    if (value < lo || value > hi) {
        // Only the first refused key is kept. The field itself is left unchanged on refusal.
        if (refused.isEmpty())
            refused = key + QLatin1Char('=') + QString::number(value);
        return false;
    }
    field = T(value);
    return true;
}

}  // namespace

// Returns the active keypads framed by commas, such as ",1,2,3,". An empty result has two
// meanings: with a reason in `refusedOut` a value was refused, without one the text held no PORT
// line. `ports` is untouched in both cases.
std::optional<QString> applyPortFile(const QString &plainText, PortSettings &ports,
    const QVector<BaseSearchEntry> &search, QString *refusedOut)
{
    // Starting from a copy means that settings the file does not mention, such as the pop-up
    // values, keep what they had. The per-record arrays are cleared because the file lists its
    // records anew.
    PortSettings p = ports;
    p.portCount = 0;
    p.portNumber.clear();
    p.duplicate.clear();
    p.gridLo.clear();
    p.gridHi.clear();
    p.offset.clear();
    p.baseType.clear();
    QString refused;
    const auto refuse = [&refused, refusedOut](const QString &why) -> std::optional<QString> {
        if (refusedOut)
            *refusedOut = refused.isEmpty() ? why : refused;
        return std::nullopt;
    };

    // Even an empty text splits into one element, so removeLast() has something to remove. A last
    // line without its line end is dropped.
    QStringList lines = plainText.split(kCrLf);
    lines.removeLast();  // text after the last line end is no line
    for (const QString &line : std::as_const(lines)) {
        const QStringList parts = line.split(QLatin1Char('='));
        const QString key = parts[0].toUpper();
        // A line without "=" gives an empty value here, and text after a second "=" is ignored.
        const QString value = parts.value(1);
        // Record keys belong to the latest PORT line, so a record's PORT must come before its
        // other keys. Until the first one this is -1, which the `record < 0` branch catches before
        // it can be used as an index.
        const int record = p.portCount - 1;
        if (key == QLatin1String("PORT")) {
            if (p.portCount >= kMaxReceiverRecords)
                return refuse(QStringLiteral("more than %1 receivers").arg(kMaxReceiverRecords));
            qint32 port = 0;
            if (!take(port, wholeNumber(value), 0, std::numeric_limits<qint32>::max(), parts[0], refused))
                return refuse(refused);
            ++p.portCount;
            enlarge(p.portNumber, p.portCount + 1);
            enlarge(p.duplicate, p.portCount + 1);
            p.portNumber[p.portCount - 1] = port;
        } else if (key == QLatin1String("LO")) {
            if (!take(p.keypadLo, wholeNumber(value), 0, kMaxKeypadNumber, parts[0], refused))
                return refuse(refused);
        } else if (key == QLatin1String("HI")) {
            if (!take(p.keypadHi, wholeNumber(value), 0, kMaxKeypadNumber, parts[0], refused))
                return refuse(refused);
            // Provisional only: the keypads counted from the records replace it below.
            p.keypadCount = qint16(p.keypadHi);
        } else if (key == QLatin1String("POPUP")) {
            if (!take(p.popUpWhenDownTo, wholeNumber(value), 0, kMaxKeypadNumber, parts[0], refused))
                return refuse(refused);
        } else if (key == QLatin1String("HOW MANY")) {
            if (!take(p.popUpHowMany, wholeNumber(value), 0, kMaxKeypadNumber, parts[0], refused))
                return refuse(refused);
        } else if (key == QLatin1String("POPUPON")) {
            p.popUpOn = boolText(value);
        } else if (key == QLatin1String("SCROLLINGDISPLAY")) {
            p.scrollingDisplay = boolText(value);
        } else if (key == QLatin1String("CLOSE")) {
            // The limits are those of the field's type, so this check only prevents a wrap in the
            // conversion.
            if (!take(p.closeVotingMode,
                    wholeNumber(value),
                    std::numeric_limits<qint32>::min(),
                    std::numeric_limits<qint32>::max(),
                    parts[0],
                    refused))
                return refuse(refused);
        } else if (key == QLatin1String("CLOSEPERCENT")) {
            p.closePercent = float(val(value));
        } else if (record < 0) {
            // A record key before the first PORT line belongs to no record.
        } else if (key == QLatin1String("BASETYPE")) {
            // Earlier records may have had no BASETYPE line, so the list is filled up with empty
            // names to keep its index in step with the records.
            while (p.baseType.size() < p.portCount)
                p.baseType.append(QString());
            // Both names end up as one type, which matters in assignOffsets(), where a duplicate
            // looks for the first receiver of the same type.
            p.baseType[record]
                = value.toUpper() == QLatin1String("ORBITKEY-BLACK") ? QStringLiteral("OrbitKey") : value;
        } else if (key == QLatin1String("GRIDLO") || key == QLatin1String("GRIDHI")) {
            // Either key enlarges both arrays, because the reference below picks one of them by
            // index and the file may give only one of the pair.
            enlarge(p.gridLo, p.portCount + 1);
            enlarge(p.gridHi, p.portCount + 1);
            qint32 &field = (key == QLatin1String("GRIDLO") ? p.gridLo : p.gridHi)[record];
            if (!take(field, wholeNumber(value), 0, kMaxKeypadNumber, parts[0], refused))
                return refuse(refused);
        } else if (key == QLatin1String("DUPLICATE")) {
            p.duplicate[record] = boolText(value);
        }
        // OFFSET values are read by the writer's own reader only: offsets are derived below.
    }
    if (p.portCount == 0)
        return std::nullopt;
    // Records with no GRIDLO or GRIDHI line have not grown their arrays yet, and the loops below
    // index every record directly.
    sizeRecords(p);

    if (p.keypadLo == 0)
        p.keypadLo = 1;
    const int n = p.portCount;
    p.blockCount.fill(0, n + 1);
    // Keypads come in blocks of 50, rounded up: an upper limit of 50 gives 1 block, 51 gives 2 and
    // 0 gives none. assignOffsets() adds these up, so they must be set before it is called.
    for (int i = 0; i < n; ++i)
        p.blockCount[i] = p.gridHi[i] > 0 ? qint16(std::ceil(p.gridHi[i] / 50.0)) : 0;

    // Linked bases of the newest kind are grouped as the last base search listed them.
    QVector<qint64> linkGroup(n, 0);
    for (int i = 0; i < n; ++i) {
        if (const BaseSearchEntry *base = searchedBase(search, p.portNumber[i]))
            linkGroup[i] = base->group;
    }
    // Two receivers that both cover 1 to 50, neither a duplicate, overlap and get offsets 0 and
    // 50, so the second one's keypads become 51 to 100. Ranges that do not overlap keep offset 0.
    p.assignOffsets(linkGroup);

    double highest = 0;
    double lowest = 9999;
    bool anyPort = false;
    for (int i = 0; i < n; ++i) {
        // The sum is taken in 64 bits because an offset can be as large as qint32 allows. Records
        // with port 0 are checked too, although they take no part in the lowest and highest
        // keypad.
        if (qint64(p.offset[i]) + p.gridHi[i] > kMaxKeypadNumber)
            return refuse(QStringLiteral("keypad numbers above %1").arg(kMaxKeypadNumber));
        if (p.portNumber[i] <= 0)
            continue;
        anyPort = true;
        highest = std::max<double>(highest, p.offset[i] + p.gridHi[i]);
        lowest = std::min<double>(lowest, p.offset[i] + p.gridLo[i]);
    }
    // Without a positive port number the start values 0 and 9999 would be meaningless, so the
    // limits are left as they were.
    if (anyPort) {
        p.highestKeypad = highest;
        p.lowestKeypad = lowest;
    }
    qint64 count = 0;
    // A keyboard as first record has no port to count, so its range comes from LO and HI: 1 to 50
    // gives 50 keypads.
    if (p.baseType[0] == QLatin1String("KBOARD") && p.portNumber[0] == 0) {
        count = qint64(p.keypadHi) - p.keypadLo + 1;
        p.lowestKeypad = p.keypadLo;
        p.highestKeypad = p.keypadHi;
    }
    // `count` leaves out duplicates and records without a port, while `listed` takes in every
    // record and so bounds the length of the list built below. A receiver on 1 to 50 with one
    // duplicate gives a count of 50 but 100 listed.
    qint64 listed = 0;
    for (int i = 0; i < n; ++i) {
        if (p.portNumber[i] > 0 && !p.duplicate[i])
            count += qint64(p.gridHi[i]) - p.gridLo[i] + 1;
        listed += std::max<qint64>(0, qint64(p.gridHi[i]) - p.gridLo[i] + 1);
    }
    // A record whose low limit lies above its high one lowers the count, hence the check in both
    // directions. It must come before the narrowing to qint16.
    if (count > kMaxKeypadNumber || count < -kMaxKeypadNumber || listed > qint64(kMaxKeypadNumber) * 4)
        return refuse(QStringLiteral("more than %1 keypads").arg(kMaxKeypadNumber));
    p.keypadCount = qint16(count);

    QString active = QStringLiteral(",");
    for (int i = 0; i < n; ++i) {
        // The numbers include the offset. A duplicate shares the range of its original, so its
        // numbers appear in the list a second time.
        for (qint64 k = qint64(p.offset[i]) + p.gridLo[i]; k <= qint64(p.offset[i]) + p.gridHi[i]; ++k)
            active += QString::number(k) + QLatin1Char(',');
    }
    // The only place where the caller's settings change; every refusal has returned before it.
    ports = p;
    return active;
}

QString portFilePassword(const QString &installFolder)
{
    const TlxIni ini(installFolder + QStringLiteral("tlx.ini"));
    const std::optional<QString> password
        = ini.value(QStringLiteral("PORT FILE PASSWORD"), QStringLiteral("ORBITKEY OPTIONS"));
    // An entry that is absent and one that is empty both lead to the default password.
    return password && !password->isEmpty() ? *password : QString::fromLatin1(kDefaultPortFilePassword);
}

// An unreadable file returns at once and leaves the state as it was. Every other outcome goes on
// to make sure there is a first base type and to read the controller options.
PortFileRead readPortSettings(ControllerState &state, const QString &password)
{
    const QString path = state.installFolder + QStringLiteral("port.tlc");
    PortFileRead read;
    const auto useDefaults = [&state] {
        // The port count is carried over, while the rest of the record is replaced by the keyboard
        // defaults.
        const qint16 count = state.ports.portCount;
        state.ports = PortSettings::defaultRecord(0);
        state.ports.portCount = count;
    };
    if (!fileExists(path)) {
        read.outcome = PortFileRead::Outcome::Missing;
        useDefaults();
    } else {
        // Taken before applyPortFile() can change the count, so it tells whether there were
        // records from an earlier read.
        const bool recordsRead = state.ports.portCount > 0;
        std::optional<QString> active;
        // The size is tested first, so that an oversized file is never loaded into memory.
        if (QFileInfo(path).size() > kMaxPortFileBytes) {
            read.outcome = PortFileRead::Outcome::Refused;
            read.detail = QStringLiteral("file larger than %1 bytes").arg(kMaxPortFileBytes);
        } else {
            const TextRead file = readWholeFile(path);
            if (!file.ok) {
                read.outcome = PortFileRead::Outcome::Unreadable;
                read.detail = file.error;
                return read;
            }
            const QString plain = crypto::DecryptText(password, file.text);
            // A failed decryption is reported as a marker text in place of the plain text, so it
            // has to be recognised before parsing.
            if (plain == QLatin1String(crypto::kDecryptFailed)) {
                read.outcome = PortFileRead::Outcome::NotDecrypted;
            } else {
                active = applyPortFile(plain, state.ports, state.baseSearchList, &read.detail);
                // An empty detail means there was no PORT line, which is not recorded as a
                // refusal.
                if (!active && !read.detail.isEmpty())
                    read.outcome = PortFileRead::Outcome::Refused;
            }
        }
        if (active) {
            // The keypads of the last saved distribution stay the active ones.
            active = ParticipantNames::restrictToAllocated(state.installFolder, *active);
            state.vote.keypadsActive = *active;
            formats::WriteActiveKeypads(state.installFolder, *active);
        } else if (read.problem() && !recordsRead) {
            // Nothing was read before: the keyboard record serves until the file is set up again.
            useDefaults();
        }
        sizeRecords(state.ports);
    }
    if (state.ports.baseType.isEmpty())
        state.ports.baseType.append(QString());
    // A first record that names no base type is treated as the keyboard.
    if (state.ports.baseType[0].isEmpty())
        state.ports.baseType[0] = QStringLiteral("KBOARD");
    readControllerOptions(state.installFolder, state.options, false);
    return read;
}

// The opening and closing sentences are the same for every outcome; an outcome without a case of
// its own gets no reason between them.
QString portFileProblemMessage(const PortFileRead &read)
{
    QString text = QStringLiteral("The receiver settings file port.tlc could not be used") + kCrLf + kCrLf;
    switch (read.outcome) {
    case PortFileRead::Outcome::NotDecrypted:
        text += QStringLiteral("It could not be decrypted: it was saved with another password or by "
                               "another version of the program");
        break;
    case PortFileRead::Outcome::Refused:
        text += QStringLiteral("It holds values out of range (") + read.detail + QLatin1Char(')');
        break;
    case PortFileRead::Outcome::Unreadable:
        text += QStringLiteral("It could not be read (") + read.detail + QLatin1Char(')');
        break;
    default:
        break;
    }
    return text + kCrLf + kCrLf + QStringLiteral("Please check the settings in Keypad Setup");
}

}  // namespace tallix::controller
