/*
 * Runs votes on bases reached over serial lines. A vote start opens the ports and sends each base
 * its set-up commands; the lines that come back are cut, checked and turned into keypad and value
 * pairs for the store. Bytes are decoded only while a vote runs. Records and port elements share
 * one zero-based index, whereas the command function takes that index plus one. The context's
 * state must be set before a vote starts or data arrives.
 */
#include "controller/drivers/FleetwoodDriver.h"

#include "common/Trace.h"
#include "controller/drivers/QtSerialLine.h"

#include <QRandomGenerator>

namespace tallix::controller::drivers {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
// A line longer than this without CR LF is noise; only its tail can still start a line.
constexpr qsizetype kMaxPending = 4 * (FleetwoodDriver::kLineLength + 2);

// Thirteen letters, so one base reports at most 13 * 50 = 650 keypads.
bool isBlockLetter(char c)
{
    return c >= 'A' && c <= 'M';
}

}  // namespace

FleetwoodDriver::FleetwoodDriver(DriverContext context, SerialLineFactory factory)
    : SerialReceiverDriver(
        std::move(context), LineSettings{9600}, factory ? factory : QtSerialLine::factory())
{ }

bool FleetwoodDriver::isFleetwoodType(const QString &upperBaseType)
{
    return upperBaseType.startsWith(QLatin1String("FW"));
}

int FleetwoodDriver::fleetwoodRecordCount() const
{
    const PortSettings &p = m_ctx.state->ports;
    return int(std::min<qsizetype>(p.portCount, p.baseType.size()));
}

void FleetwoodDriver::startVote(const VoteRunOptions &)
{
    const PortSettings &p = m_ctx.state->ports;
    bool any = false;
    for (int i = 0; i < p.baseType.size(); ++i) {
        if (!isFleetwoodType(m_ctx.baseTypeOf(i)))
            continue;
        // Set even for a record without a port number, so the set-up then still runs and logs its
        // line.
        any = true;
        if (i < p.portNumber.size() && p.portNumber[i] > 0)
            openPort(i, p.portNumber[i]);
    }
    if (any)
        setUpFleetwoodBases();
}

void FleetwoodDriver::setUpFleetwoodBases()
{
    const ControllerState &s = *m_ctx.state;
    const PortSettings &p = s.ports;
    // Input from before this vote is dropped on every open port first, so that it is not decoded
    // as answers to the new one.
    for (int i = 0; i < elementCount(); ++i) {
        if (isPortOpen(i))
            discardInput(i);
    }
    QVector<int> records;
    for (int i = 0; i < fleetwoodRecordCount(); ++i) {
        if (isFleetwoodType(m_ctx.baseTypeOf(i)) && i < p.portNumber.size() && p.portNumber[i] > 0
            && i < elementCount())
            records.append(i);
    }
    for (const int i : std::as_const(records)) {
        sendFleetwoodCommand(QStringLiteral("R"), i + 1);
        const qint32 lo = i < p.gridLo.size() ? p.gridLo[i] : 0;
        const qint32 hi = i < p.gridHi.size() ? p.gridHi[i] : 0;
        // Without a stored block count it is derived from the highest keypad, rounded up: 120
        // gives (120 + 49) / 50 = 3 blocks.
        const int blocks = i < p.blockCount.size() ? p.blockCount[i]
            : hi > 0                               ? int((hi + kKeypadsPerBlock - 1) / kKeypadsPerBlock)
                                                   : 0;
        // 64 is the code just before 'A', so 1 block gives 'A' and 3 give 'C'; 0 blocks give '@'.
        const QChar letter(64 + blocks);
        // Keypads 51 to 100 lie in one block (50 / 50 = 99 / 50 = 1) and take "S"; 1 to 120 span
        // blocks 0 to 2 and take "G". A low bound of 0 still counts as block 0, since the division
        // truncates towards zero.
        const bool sameBlock = (lo - 1) / kKeypadsPerBlock == (hi - 1) / kKeypadsPerBlock;
        sendFleetwoodCommand((sameBlock ? QStringLiteral("S") : QStringLiteral("G")) + letter, i + 1);
    }
    const QString &list = s.vote.pcaOptions;
    // Five options without a list give K5. Ten or more options, or any list, give K0; with a list,
    // the keys it leaves out are then locked one by one.
    const QString keyCommand = s.vote.options <= 9 && list.isEmpty()
        ? QStringLiteral("K%1").arg(s.vote.options)
        : QStringLiteral("K0");
    for (const int i : std::as_const(records))
        sendFleetwoodCommand(keyCommand, i + 1);
    if (!list.isEmpty()) {
        // Whole entries are compared: "11," must not count as allowing key 1.
        const QStringList allowed = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const int i : std::as_const(records)) {
            for (int d = 0; d <= 9; ++d) {
                // Key 0 stands for the value 10, so the list "1,2,10" locks keys 3 to 9 and leaves
                // 0 free.
                const QString entry = QString::number(d == 0 ? 10 : d);
                if (!allowed.contains(entry))
                    sendFleetwoodCommand(QStringLiteral("L%1").arg(d), i + 1);
            }
        }
    }
    m_ctx.log(QStringLiteral("FW - Base Init"));
}

bool FleetwoodDriver::sendFleetwoodCommand(const QString &command, int portNumber)
{
    return sendAndWait(portNumber - 1, command.toLatin1(), kWriteTimeoutMs);
}

void FleetwoodDriver::dataReady(int index)
{
    if (!m_ctx.state->vote.voteRunning) {
        // Data outside a vote: the port is closed until the next vote start reopens it.
        discardInput(index);
        closePort(index);
        return;
    }
    readAndDecode(index);
}

// One read may hold several lines or only part of one. The pairs of all complete lines go to the
// store in a single call, and a tail without its line end stays in the buffer for the next read.
void FleetwoodDriver::decode(int index, QByteArray &buffer)
{
    trace::stamp("frame_read");
    QVector<float> keypads;
    QVector<float> values;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = buffer.indexOf(kCrLf, from);
        if (end < 0)
            break;
        decodeLine(index, buffer.mid(from, end - from), keypads, values);
        from = end + kCrLf.size();
    }
    buffer.remove(0, from);
    // The limit is 4 * 56 = 224 bytes. The 55 bytes kept are room for a full line and a CR whose
    // LF has yet to arrive.
    if (buffer.size() > kMaxPending)
        buffer.remove(0, buffer.size() - (kLineLength + 1));
    if (!keypads.isEmpty())
        m_ctx.store(keypads, values, index);
}

void FleetwoodDriver::decodeLine(int index, QByteArray line, QVector<float> &keypads, QVector<float> &values)
{
    // Noise in front of a line (a NUL after a reset, a torn earlier line, a command's reply
    // without its line end) is dropped first, so that it cannot take the line with it.
    if (line.size() > kLineLength)
        line = line.right(kLineLength);
    if (line.contains("REPLY"))
        return;
    if (line.size() != kLineLength || !isBlockLetter(line.at(0)) || !line.endsWith("YZZ"))
        return;
    const int block = line.at(0) - 'A';
    // Block 'B' with an offset of 1 gives 50 + 1 = 51, so its first position is stored as keypad
    // 51 and its last as 100.
    const qint32 base = block * kKeypadsPerBlock + m_ctx.offsetOf(index);
    // Fifty dashes fill the whole keypad field: no keypad in the block has answered.
    if (line.contains(QByteArray(kKeypadsPerBlock, '-'))) {
        if (m_nullVotePercent >= 1 && m_nullVotePercent <= 100) {
            for (int n = 1; n <= kKeypadsPerBlock; ++n) {
                // The random number is below 100, so 100 percent presses every keypad, each with
                // key 1.
                if (QRandomGenerator::global()->bounded(100.0) < m_nullVotePercent) {
                    keypads.append(float(base + n - 1));
                    values.append(1.0f);
                }
            }
        }
        return;
    }
    // Key 0 is stored as 10, which leaves the value 0 to ':'. A position with any other character,
    // '-' included, adds no pair.
    for (int n = 1; n <= kKeypadsPerBlock; ++n) {
        const char c = line.at(n);
        int value;
        if (c >= '1' && c <= '9')
            value = c - '0';
        else if (c == '0')
            value = 10;
        else if (c == ':')
            value = 0;
        else
            continue;
        keypads.append(float(base + n - 1));
        values.append(float(value));
    }
}

}  // namespace tallix::controller::drivers
