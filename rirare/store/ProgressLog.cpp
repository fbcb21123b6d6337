/*
 * Carries a run across a stop by writing its position and the items' voted marks as labelled text
 * records and parsing them back. The writer first books the vote just finished into its item, then
 * rebuilds the whole text from the given position and the process's items. The reader resets the
 * run position, then picks a branch by the label at the start of each string. Labels, field order
 * and the nine flags per group are shared by both sides, so a change to one needs the same change
 * in the other. The process's items must be loaded before reading, because logged entries are
 * matched against them.
 */
#include "rirare/store/ProgressLog.h"

#include "common/Records.h"
#include "common/Val.h"

#include <optional>

namespace tallix::rirare {
namespace {

// The leading whole number of a text, or nothing when it does not fit 16 bits.
std::optional<qint16> logValue(const QString &text)
{
    const qint64 n = roundHalfEven(val(text));
    // Checked while still 64 bits wide: 40000 is refused here, where narrowing it first would give
    // -25536.
    if (n < -32768 || n > 32767)
        return std::nullopt;
    return qint16(n);
}

}  // namespace

FileResult writeProgressLog(RirareProcess &p, const QString &logPath, const LogPosition &at,
    const std::function<void(const QString &)> &showInfo)
{
    RunState &run = p.run;
    if (run.voteFinished == 1 && !run.voteAborted) {
        if (run.currentAssessment == 0)
            run.currentAssessment = 1;
        // The assessment is 1-based and the marks 0-based, so a vote on assessment 3 sets index 2.
        // An item outside the list marks nothing, yet the vote still counts as handled below.
        if (run.currentItem >= 0 && run.currentItem < p.items.size() && run.currentAssessment <= 10) {
            RiskItem &item = p.items[run.currentItem];
            item.votedOnAssessment[size_t(run.currentAssessment - 1)] = true;
            item.isNew = false;
        }
        // Cleared so that the next call does not book the same vote again, perhaps on another
        // item.
        run.voteFinished = 0;
    }
    if (!run.progressLogPending && !at.finished)
        return FileResult::success();
    if (showInfo)
        showInfo(QStringLiteral("Writing Log File"));
    if (at.finished)
        run.runFinished = true;

    QString text;
    const auto line = [&](const QString &t) { text += RecordWriter().addString(t).record(); };
    if (at.assessment != kNotGiven && at.assessment != 11)
        line(QStringLiteral("assessment = %1").arg(at.assessment));
    if (at.itemIndex != kNotGiven) {
        // With 5 items, index 7 is cut to 5, one past the end, and spareOr gives an empty item, so
        // the line reads "risk = 0".
        const qsizetype i = std::min<qsizetype>(at.itemIndex, p.items.size());
        line(QStringLiteral("risk = %1").arg(spareOr(p.items, i).identifierIndex));
    }
    if (at.pairCount != kNotGiven)
        line(QStringLiteral("pairCount = %1").arg(at.pairCount));
    if (at.cumulativePairCount != kNotGiven)
        line(QStringLiteral("cumulativePairCount = %1").arg(at.cumulativePairCount));
    for (int k = 0; k < 9; ++k)
        line(QStringLiteral("a%1 = %2").arg(k + 1).arg(at.plotPairs[size_t(k)]));
    line(QStringLiteral("Assessment index = %1").arg(at.assessmentIndex));
    line(QStringLiteral("process finished = %1").arg(at.finished ? QStringLiteral("True") : QStringLiteral("False")));
    line(QStringLiteral("risk list"));
    text += RecordWriter().addInt(p.items.size()).record();
    // Each item takes three records: its four fields, nine to-vote flags, nine voted flags. The
    // tenth element of both arrays is not logged.
    for (const RiskItem &item : p.items) {
        text += RecordWriter()
                    .addString(item.text)
                    .addInt(item.identifierIndex)
                    .addInt(item.itemNumber)
                    .addBool(item.selectedForVoting)
                    .record();
        RecordWriter toVote;
        RecordWriter voted;
        for (int k = 0; k < 9; ++k) {
            toVote.addBool(item.voteOnAssessment[size_t(k)]);
            voted.addBool(item.votedOnAssessment[size_t(k)]);
        }
        text += toVote.record() + voted.record();
    }
    const FileResult written = writeWholeFile(logPath, text);
    // After a failed write the pending flag stays set, so the next call tries again.
    if (written)
        run.progressLogPending = false;
    return written;
}

LogRead readProgressLog(RirareProcess &p, const QString &logPath, const std::function<void(const QString &)> &showError)
{
    RunState &run = p.run;
    // Reset before the file is looked for, so a missing or unreadable log leaves the run at its
    // start.
    run.startAssessment = 1;
    run.startItem = 0;
    run.startPairCount = 0;
    run.startCumulativePairCount = 0;
    run.processFinished = false;
    if (!fileExists(logPath))
        return LogRead::NoLog;
    const TextRead file = readWholeFile(logPath);
    if (!file.ok) {
        if (showError)
            showError(QStringLiteral("Error occurred: %1, \r\n%2").arg(int(RecordError::FileAccess)).arg(file.error));
        return LogRead::Unreadable;
    }
    readProgressLogText(p, file.text, showError);
    return LogRead::Read;
}

void readProgressLogText(RirareProcess &p, const QString &text, const std::function<void(const QString &)> &showError)
{
    RunState &run = p.run;
    RecordReader r(text);
    // An error other than the end of the log is shown and reading goes on.
    const auto goOn = [&] {
        // Overflow is cleared without a message. The end-of-input error is left set on purpose,
        // since both reading loops stop on it.
        if (r.ok() || r.error() == RecordError::InputPastEnd || r.error() == RecordError::Overflow) {
            if (r.error() == RecordError::Overflow)
                r.clearError();
            return;
        }
        if (showError)
            showError(QStringLiteral("Error occurred: %1, \r\n%2").arg(int(r.error())).arg(r.errorText()));
        r.clearError();
    };
    // A value out of its range is a damaged entry and is passed over like one.
    const auto set = [](qint16 &target, const QString &text, int low, int high) {
        if (const std::optional<qint16> v = logValue(text); v && *v >= low && *v <= high)
            target = *v;
    };
    while (!r.atEnd() && r.error() != RecordError::InputPastEnd) {
        const QString t = r.readString();
        goOn();
        if (t.startsWith(QLatin1String("assessment ="))) {
            set(run.startAssessment, t.mid(12), 1, 10);
        } else if (t.startsWith(QLatin1String("risk ="))) {
            if (const std::optional<qint16> v = logValue(t.mid(6))) {
                // The log names the item by identifier, not by place, so a reordered list still
                // resumes correctly: with identifiers 4, 7, 2, "risk = 7" gives startItem 1. An
                // identifier that no item has is still kept here, with startItem 0.
                run.resumeItemIdentifier = *v;
                run.startItem = 0;
                for (qsizetype i = 0; i < p.items.size(); ++i) {
                    if (p.items[i].identifierIndex == *v) {
                        run.startItem = qint16(i);
                        break;
                    }
                }
            }
        } else if (t.startsWith(QLatin1String("cumulativePairCount ="))) {
            set(run.startCumulativePairCount, t.mid(21), 0, 32767);
        } else if (t.startsWith(QLatin1String("pairCount ="))) {
            set(run.startPairCount, t.mid(11), 0, 32767);
        } else if (t.size() >= 4 && t[0] == QLatin1Char('a') && t[1] >= QLatin1Char('1') && t[1] <= QLatin1Char('9')
                   && t.mid(2, 2) == QLatin1String(" =")) {
            // An assessment 1 to 10 (the tenth is the computed value), or -1 for none.
            qint16 &pair = run.startPlotPairs[size_t(t[1].unicode() - '1')];
            // The range -1 to 10 lets 0 through although it names no assessment, so the earlier
            // value is put back: "a3 = 0" leaves element 2 as it was.
            const qint16 before = pair;
            set(pair, t.mid(4), -1, 10);
            if (pair == 0)
                pair = before;
        } else if (t.startsWith(QLatin1String("Assessment index ="))) {
            set(run.startAssessmentPosition, t.mid(18), 0, 8);
        } else if (t.startsWith(QLatin1String("process finished ="))) {
            // Compared as exact text, so the cut at 19 also drops the blank after the equals sign;
            // the numeric branches cut right behind the sign.
            run.processFinished = t.mid(19) == QLatin1String("True");
        } else if (t.startsWith(QLatin1String("risk list"))) {
            const qint16 count = r.readInt16();
            goOn();
            // A count larger than the entries present ends at the end of input instead of running
            // on.
            for (int n = 0; n < count && r.error() != RecordError::InputPastEnd; ++n) {
                // Text, identifier, selection and the nine to-vote flags are read only to reach
                // the fields behind them; the item number and the voted flags are what is used.
                r.readString();
                r.readInt16();
                const qint16 itemNumber = r.readInt16();
                r.readBool();
                r.skip(9);
                std::array<bool, 9> voted{};
                for (bool &f : voted)
                    f = r.readBool();
                // The voted flags go into a local array first, so an entry with a reading error
                // changes no item.
                if (!r.ok()) {
                    goOn();
                    continue;
                }
                for (RiskItem &item : p.items) {
                    if (item.itemNumber != itemNumber)
                        continue;
                    // An item counts as new until one of its nine logged marks is set. Items that
                    // the log does not list keep their marks and isNew.
                    item.isNew = true;
                    for (int k = 0; k < 9; ++k) {
                        item.votedOnAssessment[size_t(k)] = voted[size_t(k)];
                        if (voted[size_t(k)])
                            item.isNew = false;
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace tallix::rirare
