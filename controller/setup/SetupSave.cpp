#include "controller/setup/SetupSave.h"

#include "common/Val.h"
#include "controller/ControllerOptionsFile.h"
#include "controller/ParticipantNames.h"
#include "controller/PortSettingsReader.h"
#include "controller/setup/SettingsFiles.h"
#include "formats/ActiveKeypadsFile.h"

#include <QSet>

#include <cmath>

namespace tallix::controller::setup {

namespace {

const QString kDash = QStringLiteral("-");
const QString kTitle = QStringLiteral("Keypad Setup");
const QString kCrLf = QStringLiteral("\r\n");

qint64 whole(double value)
{
    return qint64(value);
}

struct Recognised
{
    QVector<int> rows;  // the data rows that make records, in order
    QStringList codes;
};

// Step 1: the rows that name a receiver, their codes, and the keyboard row's default range.
Recognised recogniseRows(PortGrid &grid)
{
    Recognised r;
    for (int m = 1; m <= grid.lastRow(); ++m) {
        const bool numbersSet = grid.text(m, 2) != kDash && grid.text(m, 3) != kDash;
        const std::optional<QString> code = storedCode(grid.text(m, 1), numbersSet);
        if (!code)
            continue;
        r.rows.append(m);
        r.codes.append(*code);
        if (*code == QLatin1String("KBOARD")) {
            if (grid.number(m, 2) == 0)
                grid.setText(m, 2, QStringLiteral("1"));
            if (grid.number(m, 3) == 0)
                grid.setText(m, 3, QString::number(whole(grid.number(m, 2)) + 19));
        }
    }
    return r;
}

}  // namespace

SaveOutcome checkSettings(PortGrid &grid, const PortSettings &current, bool modemsOnly,
    const QVector<V3Base> &bases, SaveControls &controls, const SaveMessage &tell)
{
    SaveOutcome out;
    PortSettings p = current;
    if (grid.rows() < 2)
        grid.setRows(2);

    Recognised rec = recogniseRows(grid);
    if (rec.rows.isEmpty() && !modemsOnly) {
        tell(QStringLiteral("No Base Type selected, Keyboard voting enabled"), kTitle, Msg::Information);
        grid.setText(1, 0, kDash);
        grid.setText(1, 1, QStringLiteral("Keyboard"));
        rec = recogniseRows(grid);
    }
    const auto fail = [&](const QString &text, const QString &title = kTitle, Msg style = Msg::Exclamation) {
        tell(text, title, style);
        return out;
    };

    // Ranges.
    for (int m = 1; m <= grid.lastRow(); ++m) {
        const double lo = grid.number(m, 2);
        const double hi = grid.number(m, 3);
        const QString port = QStringLiteral("Error: COM Port ") + QString::number(whole(grid.number(m, 0)));
        if (lo > 0 && hi > 0 && hi <= lo)
            return fail(port + QStringLiteral(".  Lowest Keypad Number equal to or greater than Highest"));
        const KeypadLimit limit = keypadLimit(grid.text(m, 1));
        if (hi > limit.highest)
            return fail(port + limit.tail);
    }
    // Completeness.
    for (int m = 1; m <= grid.lastRow(); ++m) {
        if (grid.greyed(m, 2) || grid.text(m, 1).toUpper().contains(QLatin1String("ORBITKEY BASE V3")))
            continue;
        const QString port = QStringLiteral("Error: COM Port ") + grid.text(m, 0);
        if (grid.text(m, 1).isEmpty() && (grid.text(m, 2) != kDash || grid.text(m, 3) != kDash))
            return fail(port + QStringLiteral(".  No base type selected"));
        if ((grid.number(m, 2) == 0 || grid.number(m, 3) == 0) && !grid.text(m, 1).isEmpty()
            && !grid.text(m, 1).startsWith(QLatin1String("Modem"))) {
            tell(port + QStringLiteral(".  Low or High Keypad Number entry not complete") + kCrLf
                    + QStringLiteral("Setting default of 1 to 32"),
                kTitle,
                Msg::Exclamation);
            grid.setText(m, 2, QStringLiteral("1"));
            grid.setText(m, 3, QStringLiteral("32"));
            return out;
        }
    }
    // Pop-up fields.
    if (rec.codes.value(0) != QLatin1String("PRS")) {
        const QString popUpTitle = QStringLiteral("Keypad Setup - PopUp Display");
        if (controls.popUpTicked && val(controls.popUpMin) < 1)
            return fail(QStringLiteral("Please enter a value for 'Auto PopUp when down to'"), popUpTitle);
        if (val(controls.showHowMany) < 1)
            return fail(QStringLiteral("Please enter a value for 'Show how many'"), popUpTitle);
    }
    if (controls.sliderValue == 0)
        return fail(QStringLiteral("Percentage value on which to close vote must be greater than 0"));

    // Records: one per recognised row.
    const int n = int(rec.rows.size());
    p.portCount = qint16(n);
    p.baseType = rec.codes;
    p.portNumber.fill(-1, n + 1);
    p.blockCount.fill(0, n + 1);
    p.gridLo.fill(0, n + 1);
    p.gridHi.fill(0, n + 1);
    p.duplicate.fill(false, n + 1);
    p.offset.fill(0, n + 1);
    QVector<qint64> groups(n + 1, 0);
    for (int k = 0; k < n; ++k) {
        const int m = rec.rows[k];
        p.portNumber[k] = qint32(whole(grid.number(m, 0)));
        p.blockCount[k] = qint16(std::ceil(grid.number(m, 3) / 50.0));
        groups[k] = grid.cell(m, 1).fore;
        if (grid.text(m, 2) != kDash && !grid.greyed(m, 2)) {
            p.gridLo[k] = qint32(whole(grid.number(m, 2)));
            p.gridHi[k] = qint32(whole(grid.number(m, 3)));
        } else if ((grid.isV3Row(m) && grid.greyed(m, 2) && grid.text(m, 2) != kDash)
            || isSharedRangeKind(grid.text(m, 1))) {
            for (int i = 1; i <= grid.lastRow(); ++i) {
                if (i != m && grid.text(i, 1) == grid.text(m, 1)
                    && grid.cell(i, 1).fore == grid.cell(m, 1).fore) {
                    p.gridLo[k] = qint32(whole(grid.number(i, 2)));
                    p.gridHi[k] = qint32(whole(grid.number(i, 3)));
                    p.duplicate[k] = true;
                    break;
                }
            }
        }
    }

    // Set-wide range and the number of keypads.
    double lo = 999999;
    double hi = 0;
    qint64 keypads = 0;
    for (int m = 1; m <= grid.lastRow(); ++m) {
        if (grid.text(m, 2) != kDash)
            lo = std::min(lo, grid.number(m, 2));
        if (grid.text(m, 3) != kDash)
            hi = std::max(hi, grid.number(m, 3));
        if (grid.number(m, 2) > 0 && grid.number(m, 3) > 0)
            keypads += whole(grid.number(m, 3)) - whole(grid.number(m, 2)) + 1;
    }
    if (lo == 999999 || hi == 0)
        return fail(
            QStringLiteral("Error: No valid Low or High Keypad numbers entered"), kTitle, Msg::OkOnly);
    p.keypadLo = qint32(whole(lo));
    p.keypadHi = qint32(whole(hi));

    // A linked base's group is the colour the grid gives its row.
    QVector<qint64> linkGroup(n, 0);
    for (int k = 0; k < n; ++k) {
        if (p.baseType[k] != QLatin1String("OrbitKey Base v3"))
            continue;
        for (const V3Base &base : bases) {
            if (base.serialNumber == p.portNumber[k] && base.groupColour != 0)
                linkGroup[k] = groups[k];
        }
    }
    p.assignOffsets(linkGroup);
    // Keypad numbers past the drivers' limit would size the controller's arrays without bound.
    for (int i = 0; i < n; ++i) {
        if (qint64(p.offset[i]) + p.gridHi[i] > kMaxKeypadNumber)
            return fail(
                QStringLiteral("Error: COM Port %1.  Highest Keypad Number with the port's offset of %2 "
                               "cannot be greater than %3")
                    .arg(p.portNumber[i])
                    .arg(p.offset[i])
                    .arg(kMaxKeypadNumber));
    }

    if (val(controls.showHowMany) > double(keypads))
        controls.showHowMany = QString::number(keypads);

    QStringList active;
    QSet<qint64> listed;
    for (int i = 0; i < n; ++i) {
        if (p.portNumber[i] <= 0)
            continue;
        for (qint64 k = qint64(p.gridLo[i]) + p.offset[i]; k <= qint64(p.gridHi[i]) + p.offset[i]; ++k) {
            if (!listed.contains(k)) {
                listed.insert(k);
                active.append(QString::number(k));
            }
        }
    }

    p.closePercent = float(controls.sliderValue);
    p.popUpHowMany = qint16(qBound<qint64>(0, whole(val(controls.showHowMany)), qint64(kMaxKeypadNumber)));
    p.popUpOn = controls.popUpTicked;
    p.popUpWhenDownTo = qint16(qBound<qint64>(0, whole(val(controls.popUpMin)), qint64(kMaxKeypadNumber)));
    if (controls.scrollingTicked)
        p.scrollingDisplay = true;
    p.keypadCount = qint16(qMin<qint64>(keypads, kMaxKeypadNumber));

    out.ok = true;
    out.ports = p;
    out.activeKeypads = active.join(QLatin1Char(','));
    return out;
}

FileResult writeSettings(const QString &installFolder, const QString &password, const SaveOutcome &outcome,
    ControllerOptions &options, const ControllerOptions &newOptions)
{
    FileResult result = writePortFile(installFolder, password, outcome.ports);
    if (result.ok && !ParticipantNames::writeActiveKeypads(installFolder, outcome.activeKeypads))
        result = FileResult::failure(formats::ActiveKeypadsNotWritten());
    if (result.ok)
        result = writeControllerOptions(installFolder, options, newOptions);
    if (outcome.ports.baseType.value(0) != QLatin1String("KBOARD"))
        deleteBaseKbFile(installFolder);
    return result;
}

}  // namespace tallix::controller::setup
