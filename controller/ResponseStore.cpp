/*
 * Holds one pending key value per keypad, at index keypad number - 1, and carries it from the
 * receivers to the client. beginVote() makes fresh arrays, storeResponses() filters presses into
 * them, and sendTick() appends them as a batch, then holds back until acknowledge() re-arms it.
 * Sending does not clear an entry; only an acknowledgement with the same value does, so an answer
 * changed meanwhile goes out with the next batch. saveResponseRecord() writes the response times
 * once per started vote.
 */
#include "controller/ResponseStore.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Trace.h"
#include "common/Val.h"
#include "controller/ControllerCore.h"
#include "controller/NumberText.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>

namespace tallix::controller {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Key values are whole numbers except where the "randomvotestring" aid put in a fraction.
QString valueText(float value)
{
    // The size limit keeps the conversion to an integer in range. 3.0 gives "3", while 2.5 goes
    // through singleText().
    if (value == std::trunc(value) && std::fabs(value) < 1e9f)
        return QString::number(qint64(value));
    return singleText(value);
}

// The system's long time format without a time-zone field.
QString systemTimeText(const QTime &time)
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    // Trimming removes the space that the dropped zone field leaves, as in "HH:mm:ss t".
    return QLocale::system().toString(time, format.trimmed());
}

// Appends a record to a file of the folder. A symbolic link is followed only when it stays in
// the folder; the file is opened without following a link, so nothing is written elsewhere.
bool appendInFolder(const QString &folder, const QString &path, const QString &record)
{
    const QFileInfo info(path);
    if (info.isSymLink() && tallix::leadsOutOf(folder, path))
        return false;
    // O_NOFOLLOW makes open() fail on a link, so an accepted link is resolved first. A link to a
    // file that does not exist resolves to an empty path, and the open then fails.
    const QString real = info.isSymLink() ? info.canonicalFilePath() : path;
    const QByteArray bytes = (record.endsWith(QLatin1String("\r\n")) ? record : record + kCrLf).toUtf8();
    const int fd = ::open(
        QFile::encodeName(real).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // O_APPEND puts the write at the file's current end. A short write is reported as a failure,
    // although its first bytes are already in the file.
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
    return written == bytes.size();
}

const auto quoted = quoteCsvVerbatim;

}  // namespace

ResponseStore::ResponseStore(ControllerCore &core)
    : m_core(core)
{ }

void ResponseStore::resetResponseArrays()
{
    PendingResponses &p = m_core.state().pending;
    // With a highest keypad of 30 the arrays get 31 elements, indexes 0 to 30, and keypad 30 uses
    // index 29. A negative setting still leaves one element. Refilling also wipes Excluded marks,
    // so these must be set after the reset.
    const qint64 highest = std::max<qint64>(0, roundHalfEven(m_core.state().ports.highestKeypad));
    p.value.fill(float(KeyValue::None), highest + 1);
    p.responseTime.fill(-1.0f, highest + 1);
}

void ResponseStore::beginVote()
{
    PendingResponses &p = m_core.state().pending;
    const QTime time = m_core.clock().now().time();
    // The time of day, in whole seconds, is never negative and so marks a vote whose record is
    // still to be saved. Response times are measured from the monotonic clock instead, which a
    // change of the system time does not disturb.
    p.voteStartTime = qint32(roundHalfEven(time.msecsSinceStartOfDay() / 1000.0));
    p.voteStartMonotonicMs = m_core.clock().monotonicMs();
    resetResponseArrays();
}

void ResponseStore::storeResponses(QVector<float> &keypads, QVector<float> &values, int port)
{
    ControllerState &s = m_core.state();
    QVector<float> &pending = s.pending.value;
    const qsizetype count = std::min(keypads.size(), values.size());
    // With empty arrays this is -1, and the index test below then drops each press.
    const int upper = int(pending.size()) - 1;
    const VoteRunOptions &vote = s.vote;
    // From 13 options on, an answer is typed digit by digit and finished with the commit key. A
    // keypad test takes single keys whatever the number of options.
    const bool numericEntry = vote.options >= 13 && !s.keypadTestActive;
    const int abstainKey = int(roundHalfEven(val(s.abstainKey)));
    // Five options counted from 1 end at 5, counted from 0 at 4.
    const int highestValue = vote.options + vote.startFrom - 1;
    // Keypad indexes above the receiver's range are refused: index + 1 is the keypad number.
    const bool portKnown = port >= 0 && port < s.ports.offset.size() && port < s.ports.gridHi.size();
    // An offset of 30 with a gridHi of 32 admits keypad numbers up to 62. An unknown port gets -1,
    // so none of its presses is stored as a single-key answer.
    const qint64 portLimit = portKnown ? qint64(s.ports.offset[port]) + s.ports.gridHi[port] : -1;
    bool candidate = false;

    for (qsizetype i = 0; i < count; ++i) {
        // Written as a negated comparison so that a NaN index is dropped too.
        if (!(keypads[i] >= 0) || keypads[i] > upper)
            continue;
        candidate = false;
        const qint64 k = roundHalfEven(keypads[i]);
        qint64 v = roundHalfEven(values[i]);
        keypads[i] = float(k);
        values[i] = float(v);
        if (k > upper)
            continue;
        // With abstaining allowed, the star key finishes a numeric entry just as the commit key
        // does.
        if (v == KeyValue::Star && s.allowAbstain)
            v = KeyValue::Commit;

        if (!numericEntry) {
            candidate = pending[k] != KeyValue::Excluded;
        } else {
            // The pending value doubles as the number typed so far, and a negative marker means no
            // digit yet. With 20 options, 1 then 5 gives 15; a further 3 would make 153, which is
            // over 20, so the entry starts again at 3.
            const QString digits = pending[k] < 0 ? QString() : QString::number(qint64(pending[k]));
            if (v == KeyValue::KeyZero || (v >= 1 && v <= 9)) {
                const QChar digit = QLatin1Char(char('0' + (v == KeyValue::KeyZero ? 0 : v)));
                const qint64 number = (digits + digit).toLongLong();
                if (number > vote.options)
                    pending[k] = v == KeyValue::KeyZero ? 0.0f : float(v);
                else
                    pending[k] = float(number);
            } else if (v == KeyValue::Commit) {
                // The typed number becomes the answer to be checked. With nothing typed it is -1,
                // which goes through the same range test.
                v = qint64(pending[k]);
                candidate = true;
            }
            // Other keys (above 10, or negative) do nothing in numeric entry.
        }
        if (!candidate)
            continue;

        // The abstain key may lie below startFrom, for example 0 in a vote from 1 to 5, but
        // highestValue still binds it.
        const bool isAbstain = s.allowAbstain && v == abstainKey;
        // The range test holds whether or not a list of allowed values is set.
        const bool passes = (v >= vote.startFrom || isAbstain) && v <= highestValue;
        if (!passes) {
            // During a keypad test, a detect value outside the vote's range is reported to the
            // client at once and not stored as an answer.
            if (v == KeyValue::Detect && s.keypadTestActive)
                m_core.appendData(QStringLiteral("[%1;%2],").arg(k + 1).arg(v) + kCrLf);
            continue;
        }
        if (k + 1 > portLimit)
            continue;
        if (!vote.pcaOptions.isEmpty()) {
            // A value the list does not allow withdraws the keypad's answer that is still
            // pending (-1 is never sent; what the clients already have stays with them).
            const QString entry = QString::number(v);
            bool allowed = false;
            for (const QStringView item : QStringView(vote.pcaOptions).split(QLatin1Char(','))) {
                // Whole items are compared, so 1 does not match an entry "12". Spaces are not
                // trimmed: an item " 3" would not admit 3.
                if (item == entry) {
                    allowed = true;
                    break;
                }
            }
            if (!allowed) {
                pending[k] = float(KeyValue::None);
                candidate = false;
                continue;
            }
        }
        // The commas around the number keep keypad 5 from matching 15, so the list must also begin
        // and end with a comma. An empty list admits every keypad.
        if (!vote.keypadsActive.isEmpty()
            && !vote.keypadsActive.contains(QLatin1Char(',') + QString::number(k + 1) + QLatin1Char(',')))
            continue;

        // The counter is kept as text and runs from 1 to 10000, then starts again at 1.
        qint64 counter = roundHalfEven(val(s.voteCounter)) + 1;
        if (counter > 10000)
            counter = 1;
        s.voteCounter = QString::number(counter);
        pending[k] = isAbstain ? float(KeyValue::Abstain) : float(v);
        if (k < s.pending.responseTime.size()) {
            // A later accepted answer overwrites the time, so the record shows the last one, in
            // seconds since beginVote().
            const qint64 elapsed = m_core.clock().monotonicMs() - s.pending.voteStartMonotonicMs;
            s.pending.responseTime[k] = float(elapsed / 1000.0);
        }
    }
    if (candidate)
        s.sendTimer.setEnabled(true);
    trace::stamp("answer_stored");
}

QString ResponseStore::batchText() const
{
    const QVector<float> &pending = m_core.state().pending.value;
    QString batch;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        // Value 2 at index 2 becomes "[3;2]". Zero is a real answer and is sent; only the two
        // markers are passed over.
        const float v = pending[i];
        if (v == KeyValue::None || v == KeyValue::Excluded)
            continue;
        batch += QLatin1Char('[');
        batch += QString::number(i + 1);
        batch += QLatin1Char(';');
        batch += valueText(v);
        batch += QLatin1Char(']');
        batch += kCrLf;
    }
    return batch;
}

void ResponseStore::sendTick()
{
    ControllerState &s = m_core.state();
    // A tick that gets past this test clears sendSettled, so the next one only sets it again: work
    // is done on every second tick at most. sendBusy turns away a tick that arrives while
    // appendData() is still running.
    if (s.sendBusy || !s.sendSettled) {
        s.sendSettled = true;
        return;
    }
    if (s.okToSendData) {
        s.sendTimer.setEnabled(false);
        s.okToSendData = false;
        s.sendBusy = true;
        const QString batch = batchText();
        if (!batch.isEmpty()) {
            // Sending pauses until the client acknowledges this batch.
            trace::stamp("batch_sent");
            m_core.appendData(batch + kCrLf);
        } else {
            // No batch went out, so no acknowledgement will come to re-arm sending; it is done
            // here.
            s.sendTimer.setEnabled(true);
            s.okToSendData = true;
        }
        s.sendBusy = false;
    }
    s.sendSettled = false;
}

void ResponseStore::acknowledge(QStringList &lines, int index)
{
    ControllerState &s = m_core.state();
    m_core.host().releaseCursorClip();
    // Cuts the seven characters of "Clear//". What remains may itself be an entry, so the loop
    // starts at this same line.
    lines[index] = lines[index].mid(7);
    QVector<float> &pending = s.pending.value;
    for (qsizetype j = index; j < lines.size(); ++j) {
        const QString &line = lines[j];
        if (!line.startsWith(QLatin1Char('[')) || !line.contains(QLatin1Char(';')))
            continue;
        const QStringList parts = line.mid(1, line.size() - 2).split(QLatin1Char(';'));
        const double keypad = val(parts.value(0));
        const double value = val(parts.value(1));
        const double index0 = keypad - 1;
        if (index0 < 0 || index0 >= pending.size() || index0 != std::trunc(index0))
            continue;
        // "[5;3]" clears index 4 only while it still holds 3. If the keypad has changed to 4
        // since, that answer stays pending.
        if (pending[qsizetype(index0)] == float(value))
            pending[qsizetype(index0)] = float(KeyValue::None);
    }
    m_core.setData(QString());
    // Done even when no line matched: sendTick() switched both off and would otherwise send
    // nothing more.
    s.okToSendData = true;
    s.sendTimer.setEnabled(true);
}

void ResponseStore::saveResponseRecord()
{
    ControllerState &s = m_core.state();
    if (s.pending.voteStartTime == -1)
        return;
    // Cleared before the steps that can fail, so a vote is tried once and a later call does not
    // write it again.
    s.pending.voteStartTime = -1;
    // The vote name is taken as a bare file name: the record always goes to the folder of the
    // presentation, never to a folder that a command names.
    const QString name = fileNameOf(slashPath(s.vote.voteName));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return;
    const std::optional<QString> presentation = m_core.host().presentationFolder();
    if (!presentation || presentation->isEmpty()) {
        m_core.logEvent(QStringLiteral("SaveResponseRecord - no presentation folder"));
        return;
    }
    const QString folder = joinPath(*presentation, QString());
    const QString voteName = folder + name;
    const QString target = folder + QStringLiteral("response.rec");
    if (isReadOnly(target)) {
        m_core.host().message(folder + QStringLiteral("response.rec is read only - cannot save"));
        return;
    }
    const qint32 keypadHi = s.ports.keypadHi;
    // The arrays were sized from highestKeypad, but the loop runs to keypadHi; without this test
    // it could read past their end.
    if (s.pending.responseTime.size() < keypadHi)
        return;

    QString times;
    for (qint32 i = 0; i < keypadHi; ++i) {
        // Rounded to hundredths, so 1.234 becomes 1.23. A keypad without an answer keeps its -1.
        const double rounded = roundHalfEven(double(s.pending.responseTime[i]) * 100.0) / 100.0;
        times += withSystemDecimalPoint(singleText(float(rounded))) + QLatin1Char(';');
    }
    const QDateTime now = m_core.clock().now();
    // The times and dates are quoted because the system's formats may contain commas, which also
    // separate the fields.
    const QString record = quoted(voteName) + QLatin1Char(',') + QString::number(s.vote.options)
        + QLatin1Char(',') + QString::number(keypadHi) + QLatin1Char(',') + quoted(times) + QLatin1Char(',')
        + quoted(systemTimeText(now.time())) + QLatin1Char(',')
        + quoted(QLocale::system().toString(now.date(), QLocale::ShortFormat)) + kCrLf;

    if (!appendInFolder(folder, target, record))
        m_core.host().message(QStringLiteral("Error saving votes - file may be write protected"));
}

}  // namespace tallix::controller
