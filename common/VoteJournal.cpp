/*
 * Stores a vote's answers as a text file whose lines carry their own checks, and reads them back
 * after an interruption. VoteJournal writes a magic line, a sealed header and sealed answers;
 * ReadJournal takes them in that same order and passes over what fails its check. A caller
 * compares the header found with the new one through JournalTakesBack or JournalTakesBackVote, and
 * can turn the answers into input text with ReplayText. Begin must succeed before Append writes.
 * Formatting and parsing share one layout and one set of limits, so both sides have to change
 * together.
 */
#include "common/VoteJournal.h"

#include "common/ReplaceFile.h"
#include "common/Val.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallix {

namespace {

const QByteArray kMagic = QByteArrayLiteral("tallix vote journal 1");
const QString kJournalLineEnd = QStringLiteral("\r\n");

bool isLink(const QString &path)
{
    struct stat st
    {
    };
    const QByteArray name = QFile::encodeName(path);
    return ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString checksum(const QByteArray &body)
{
    // Padded to four upper-case digits, so 0x2F becomes "002F". unsealed compares text, so a
    // change of case or width here would make existing lines fail.
    return QStringLiteral("%1").arg(qChecksum(QByteArrayView(body)), 4, 16, QLatin1Char('0')).toUpper();
}

// A line with its check: body, "*", four hex digits of the body's CRC, CR LF.
QByteArray sealed(const QString &body)
{
    const QByteArray bytes = body.toUtf8();
    return bytes + '*' + checksum(bytes).toLatin1() + "\r\n";
}

// The body of a sealed line (without CR LF); nullopt when the check fails.
std::optional<QByteArray> unsealed(const QByteArray &line)
{
    const qsizetype star = line.lastIndexOf('*');
    // The last star is taken because the body may hold stars itself. Five is the star plus four
    // digits: "A,0,1,X*ABCD" has 12 bytes with the star at 7, and 12 - 7 = 5 goes on to the check.
    if (star < 0 || line.size() - star != 5)
        return std::nullopt;
    const QByteArray body = line.left(star);
    if (checksum(body).toLatin1() != line.mid(star + 1))
        return std::nullopt;
    return body;
}

bool wholeNumber(const QString &text, qint64 low, qint64 high, qint64 &out)
{
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]{1,15}$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < low || v > high)
        return false;
    out = v;
    return true;
}

bool valueText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(X|-?[0-9]{1,9}(\\.[0-9]{1,6})?)$"));
    return pattern.match(text).hasMatch();
}

QByteArray headerLine(const JournalHeader &h)
{
    // The last two texts go in through one arg call, so a "%1" inside a path is not taken as a
    // placeholder. The show sits before the path since its field ends at a comma.
    return sealed(QStringLiteral("H,%1,%2,%3,%4,%5,%6")
                      .arg(h.startedMs)
                      .arg(h.selection)
                      .arg(h.slide)
                      .arg(h.votesRecSize)
                      .arg(h.show, h.voteFile));
}

QByteArray answerLine(const JournalAnswer &a)
{
    return sealed(QStringLiteral("A,%1,%2,%3").arg(a.ms).arg(a.keypad).arg(a.value));
}

bool parseHeader(const QString &body, JournalHeader &h)
{
    // Six fields separated by ",", then the vote file, which may itself hold commas.
    QStringList fields;
    qsizetype from = 0;
    // "H,1000,0,3,-1,b:42:77:9,/v/a,b.vote" gives the fields H, 1000, 0, 3, -1 and b:42:77:9; from
    // then stands after the sixth comma, and "/v/a,b.vote" stays whole as the vote file.
    for (int i = 0; i < 6; ++i) {
        const qsizetype comma = body.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            return false;
        fields << body.mid(from, comma - from);
        from = comma + 1;
    }
    h.voteFile = body.mid(from);
    qint64 started = 0, selection = 0, slide = 0, size = 0;
    if (fields.at(0) != QLatin1String("H")
        || !wholeNumber(fields.at(1), 0, Q_INT64_C(999999999999999), started)
        || !wholeNumber(fields.at(2), 0, 32767, selection) || !wholeNumber(fields.at(3), -32768, 32767, slide)
        || !wholeNumber(fields.at(4), -1, Q_INT64_C(999999999999999), size) || h.voteFile.isEmpty())
        return false;
    h.startedMs = started;
    h.selection = qint16(selection);
    h.slide = qint16(slide);
    h.votesRecSize = size;
    h.show = fields.at(5);
    return true;
}

bool parseAnswer(const QString &body, JournalAnswer &a)
{
    const QStringList f = body.split(QLatin1Char(','));
    qint64 ms = 0, keypad = 0;
    if (f.size() != 4 || f.at(0) != QLatin1String("A")
        || !wholeNumber(f.at(1), 0, journal_limits::kMaxAgeMs, ms)
        || !wholeNumber(f.at(2), 1, journal_limits::kMaxKeypad, keypad) || !valueText(f.at(3)))
        return false;
    a.ms = ms;
    a.keypad = qint32(keypad);
    a.value = f.at(3);
    return true;
}

bool writeAllTo(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A signal before anything was written is no failure, so the same bytes are tried again. A
        // short write moves done on; zero counts as failure, or the loop might not end.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

}  // namespace

QString JournalPathFor(const QString &voteFile)
{
    return voteFile + QStringLiteral(".journal");
}

QString ShowSessionId(qint64 pid, qint64 showWindow)
{
    if (pid <= 0)
        return {};
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!boot.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bootId = boot.read(64).trimmed();
    const QByteArray statText = stat.read(4096);
    // The program's name is in parentheses and may hold blanks: the fields follow the last ")".
    const qsizetype close = statText.lastIndexOf(')');
    if (bootId.isEmpty() || close < 0)
        return {};
    // Skips ") ", so index 0 is the third field of the stat line and index 19 the 22nd. A process
    // id can be used again, but together with the start tick and the boot it marks one process.
    const QList<QByteArray> fields = statText.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return {};
    const QByteArray started = fields.at(19);  // start time, in clock ticks since boot
    // Keeps commas out of the id, which the journal header stores as one comma-separated field.
    static const QRegularExpression safe(QStringLiteral("^[0-9A-Za-z-]+$"));
    const QString b = QString::fromLatin1(bootId);
    const QString s = QString::fromLatin1(started);
    if (!safe.match(b).hasMatch() || !safe.match(s).hasMatch())
        return {};
    return QStringLiteral("%1:%2:%3:%4").arg(b).arg(pid).arg(s).arg(showWindow);
}

qint64 FileSizeOrNone(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : -1;
}

JournalContents ReadJournal(const QString &path)
{
    JournalContents contents;
    if (isLink(path))
        return contents;
    const QByteArray name = QFile::encodeName(path);
    // The link test above and the open are separate steps; O_NOFOLLOW refuses a link put there
    // between them.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return contents;
    QFile file;
    struct stat st
    {
    };
    // Type and size are asked of the open descriptor, so they describe the file that is read.
    // file.open comes last: once it succeeds QFile closes fd, and in each failing case it is
    // closed here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > journal_limits::kReadLimitBytes
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return contents;
    }
    // One byte past the limit is asked for, which reveals a file that grew after the size test.
    const QByteArray bytes = file.read(journal_limits::kReadLimitBytes + 1);
    if (bytes.size() > journal_limits::kReadLimitBytes)
        return contents;
    contents.found = true;

    QList<QByteArray> lines = bytes.split('\n');
    // The piece after the last line end is a line whose write was cut off.
    const QByteArray torn = lines.takeLast();
    if (!torn.isEmpty())
        ++contents.linesPassedOver;
    bool magicSeen = false;
    for (QByteArray line : lines) {
        if (!line.endsWith('\r')) {
            ++contents.linesPassedOver;
            continue;
        }
        line.chop(1);
        if (!magicSeen && line == kMagic) {
            magicSeen = true;
            continue;
        }
        const std::optional<QByteArray> body = unsealed(line);
        if (!body) {
            ++contents.linesPassedOver;
            continue;
        }
        const QString text = QString::fromUtf8(*body);
        JournalHeader header;
        JournalAnswer answer;
        // The first valid header after the magic line counts. A second header, or an answer ahead
        // of the header, falls to the last branch and is counted.
        if (!contents.headerOk && magicSeen && parseHeader(text, header)) {
            contents.header = header;
            contents.headerOk = true;
        } else if (contents.headerOk && parseAnswer(text, answer)) {
            contents.answers << answer;
        } else {
            ++contents.linesPassedOver;
        }
    }
    return contents;
}

bool JournalTakesBackVote(const JournalHeader &found, const JournalHeader &now, qint64 nowMs)
{
    // The start must not lie after nowMs, since a negative age would pass the upper bound. An age
    // of exactly 43200000 ms is still accepted.
    return found.voteFile == now.voteFile && found.selection == now.selection
        && found.votesRecSize == now.votesRecSize && found.startedMs <= nowMs
        && nowMs - found.startedMs <= journal_limits::kMaxAgeMs;
}

bool JournalTakesBack(const JournalHeader &found, const JournalHeader &now, qint64 nowMs)
{
    // Two unknown shows would compare equal, hence the test for an empty one.
    return !found.show.isEmpty() && found.show == now.show && found.slide == now.slide
        && JournalTakesBackVote(found, now, nowMs);
}

// "[3;2,4;X]" with a highest keypad of 10 gives keypad 3 with "2" and keypad 4 with "X". Items
// without a semicolon, such as blank lines, and those out of range are dropped while the rest go
// on.
QList<JournalAnswer> JournalAnswersOf(
    const QString &batch, qint32 highestKeypad, const std::function<float(qsizetype)> &responseSeconds)
{
    QList<JournalAnswer> answers;
    QString stripped = batch;
    stripped.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    for (const QString &line : stripped.split(kJournalLineEnd)) {
        for (const QString &item : line.split(QLatin1Char(','))) {
            const qsizetype semicolon = item.indexOf(QLatin1Char(';'));
            if (semicolon < 0)
                continue;
            const double keypad = tallix::roundHalfEven(tallix::val(item.left(semicolon)));
            if (keypad < 1 || keypad > highestKeypad || keypad > journal_limits::kMaxKeypad)
                continue;
            const QString raw = item.mid(semicolon + 1);
            QString value;
            if (raw == QLatin1String("X")) {
                value = raw;
            } else {
                const double v = tallix::val(raw);
                if (!std::isfinite(v) || std::fabs(v) >= 1e9)
                    continue;
                // The text is rebuilt from the number, so "3.50" becomes "3.5". valueText then
                // refuses what the journal could not read back, such as the exponent form "1e-05".
                value = QString::number(v, 'g', 15);
            }
            if (!valueText(value))
                continue;
            const qsizetype index = qsizetype(keypad) - 1;
            const float seconds = responseSeconds ? responseSeconds(index) : 0;
            JournalAnswer answer;
            answer.keypad = qint32(keypad);
            answer.value = value;
            // 1.5 s becomes 1500 ms. The cap is the bound parseAnswer checks, so a written line
            // can be read again.
            answer.ms = seconds > 0
                ? qBound<qint64>(0, std::llround(double(seconds) * 1000.0), journal_limits::kMaxAgeMs)
                : 0;
            answers << answer;
        }
    }
    return answers;
}

QString ReplayText(const QList<JournalAnswer> &answers)
{
    QString text;
    for (const JournalAnswer &a : answers)
        text += QStringLiteral("[%1;%2]").arg(a.keypad).arg(a.value) + kJournalLineEnd;
    return text + kJournalLineEnd;
}

QList<JournalAnswer> LastAnswerPerKeypad(const QList<JournalAnswer> &answers)
{
    QHash<qint32, qsizetype> last;
    for (qsizetype i = 0; i < answers.size(); ++i)
        last[answers.at(i).keypad] = i;
    QList<JournalAnswer> kept;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        // For keypads 5, 7, 5 the last positions are 2 and 1, so the entries at 1 and 2 stay: 7
        // first, then 5.
        if (last.value(answers.at(i).keypad) == i)
            kept << answers.at(i);
    }
    return kept;
}

VoteJournal::VoteJournal(QString path)
    : m_path(std::move(path))
{ }

bool VoteJournal::Begin(const JournalHeader &header, const QList<JournalAnswer> &carried)
{
    // Kept for later, since compaction in Append writes the same header again.
    m_header = header;
    m_active = rewrite(carried);
    return m_active;
}

bool VoteJournal::rewrite(const QList<JournalAnswer> &answers)
{
    // Never through a link: the journal is a file of the vote's own folder.
    if (isLink(m_path))
        return false;
    QByteArray bytes = kMagic + "\r\n" + headerLine(m_header);
    for (const JournalAnswer &a : answers)
        bytes += answerLine(a);
    // Written aside and renamed into place, so that a journal is never half replaced.
    const FileReplace replaced = replaceFile(m_path, m_path + QStringLiteral(".XXXXXX"), [&](QFile &file, QString &) {
        return file.write(bytes) == bytes.size();
    });
    if (!replaced)
        return false;
    m_size = bytes.size();
    return true;
}

bool VoteJournal::Append(const QList<JournalAnswer> &answers)
{
    if (!m_active || answers.isEmpty())
        return m_active;
    QByteArray bytes;
    for (const JournalAnswer &a : answers)
        bytes += answerLine(a);
    // Only the file begun here: no new file and no link are opened.
    const int fd
        = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        m_active = false;
        return false;
    }
    const bool written = writeAllTo(fd, bytes);
    ::close(fd);
    if (!written)
        return false;
    m_size += bytes.size();
    // Answers are read back from disk because the object keeps no list of them. The bound of 2 MiB
    // lies under the 8 MiB that ReadJournal accepts. Without a readable header the file stays as
    // it is.
    if (m_size > journal_limits::kCompactAboveBytes) {
        const JournalContents contents = ReadJournal(m_path);
        if (contents.headerOk)
            return rewrite(LastAnswerPerKeypad(contents.answers));
    }
    return true;
}

void VoteJournal::Remove()
{
    m_active = false;
    RemoveJournalFile(m_path);
}

void RemoveJournalFile(const QString &path)
{
    if (!path.isEmpty() && !isLink(path))
        QFile::remove(path);
}

}  // namespace tallix
