// Groups 131-179 of the process file: owner and root-cause types and each item's owners and root
// causes, display settings, text boxes 3 and 4, benchmarks, the statistics line, the multiplot and
// the process password.
#include "rirare/store/MtxGroups.h"


#include "common/Val.h"

namespace tallix::rirare::mtx {
namespace {

// The decimal form of the statistics line: a blank before a value that is not negative.
QString signedText(const QString &number)
{
    // So 1 becomes " 1" and -1 stays "-1".
    return number.startsWith(QLatin1Char('-')) ? number : QLatin1Char(' ') + number;
}

}  // namespace

// Needs p.items as readItemGroups left it: the box texts and the benchmarks have no count in the
// file and are read once for each item in the list. Returns false when reading stopped, whether
// the file ended early or is damaged, with p filled up to that point.
bool readOwnerGroups(FieldReader &r, StoredProcess &p)
{
    // Owner types come first, then root-cause types, in the same layout. The group is made anew in
    // each round, so a file may end between the two lists but not inside one.
    for (QList<NamedList> *types : {&p.ownerTypes, &p.rootCauseTypes}) {
        const FieldReader::Group lists(r);
        int t = 0;
        MTX_STEP(r, t = r.count(); if (r.ok()) types->clear());
        for (int j = 0; j < t; ++j) {
            // The reference stays good while texts() runs, since that call grows the type's own
            // entries and not the list of types.
            NamedList &type = types->emplace_back();
            MTX_STEP(r, r.str(type.name));
            if (!r.texts(type.entries))
                return false;
        }
    }
    MTX_STEP(r, r.i16(p.textZoom[0]));
    {
        const FieldReader::Group assigned(r);
        int itemCount = 0;
        MTX_STEP(r, itemCount = r.count());
        for (int i = 0; i < itemCount; ++i) {
            // The count is the file's own; lines of items the list lacks are read and dropped.
            RiskItem spare;
            // With a count of 5 and three items, rounds 3 and 4 go to the spare. With a count
            // below the number of items, the last items keep the empty lists that readItemGroups
            // gave them.
            RiskItem &item = i < p.items.size() ? p.items[i] : spare;
            if (!r.texts(item.owners) || !r.texts(item.rootCauses))
                return false;
        }
    }
    MTX_STEP(r, r.i16(p.displayCategoryName));
    // The root-cause type comes before the owner type, the reverse of the lists above.
    MTX_STEP(r, r.i16(p.assignedRootCauseType); r.i16(p.assignedOwnerType));
    MTX_STEP(r, r.i16(p.textZoom[1]); r.i16(p.textZoom[2]));
    // A negative position becomes 0. writeOwnerGroups applies the same limit.
    MTX_STEP(r, r.i16(p.listPopupPosition); p.listPopupPosition = std::max<qint16>(0, p.listPopupPosition));
    MTX_STEP(r, for (qint16 &c : p.colourBanding) r.i16(c));
    MTX_STEP(r, r.i16(p.textZoom[3]); r.i16(p.textZoom[4]));
    for (const FieldReader::Group weights(r); const int k : Counting{0, 9})
        MTX_STEP(r, r.i16(p.assessments[size_t(k)].weighting));
    MTX_STEP(r, r.i16(p.hideVotePlotPoints));
    MTX_STEP(r, r.str(p.box3Caption));
    MTX_STEP(r, r.str(p.box4Caption));
    MTX_STEP(r, r.i16(p.useBox3));
    MTX_STEP(r, r.i16(p.useBox4));
    // One line for each item in the list; with no items, nothing is read here.
    for (const FieldReader::Group boxes(r); RiskItem &item : p.items)
        MTX_STEP(r, r.str(item.box3Text); r.str(item.box4Text));
    MTX_STEP(r, for (int k = 0; k < 9; ++k) r.bln(p.assessments[size_t(k)].inWeightedCumulative));
    // A benchmark line comes in two forms, told apart by its number of fields, so it is read whole
    // and split by hand. The loop still runs once per item in the list.
    for (const FieldReader::Group benchmarks(r); const int i : Counting{0, int(p.items.size())}) {
        const QString line = r.readLine().trimmed();
        if (r.ok()) {
            const QStringList fields = line.split(QLatin1Char(','));
            RiskItem *target = nullptr;
            // Nine fields are the values alone, so the line belongs to the item at the same
            // position.
            if (fields.size() == 9) {
                target = &p.items[i];
            } else if (fields.size() >= 10) {
                // With ten or more fields, the tenth names the item by its number. With 7 there,
                // the values go to the item whose itemNumber is 7, wherever it stands in the list.
                const double number = val(fields[9]);
                // The first item with that number gets the values. If no item has it, the line is
                // dropped without an error.
                for (RiskItem &item : p.items) {
                    if (item.itemNumber == number) {
                        target = &item;
                        break;
                    }
                }
            } else {
                // The line itself was read without error, so settle() would not notice that it is
                // too short. Counting it as a failed step lets the third such failure stop the
                // reading.
                r.stepError(QStringLiteral("Subscript out of range"));
            }
            if (target) {
                for (int k = 0; k < 9; ++k)
                    target->benchmarkValues[size_t(k)] = float(val(fields[k]));
            }
        }
        // Called for each line, also for one that matched no item: it marks where the next step
        // starts and reports the end of the file.
        if (!r.settle())
            return false;
    }
    MTX_STEP(r, r.i16(p.autoDisplayBenchmarks));
    // The parts of this line are separated by semicolons, so it is read whole. split() gives at
    // least one part even for an empty line, which makes fields[0] valid. Parts that are missing
    // leave their settings, a first number of 40000 is kept at 32767, and text after a fourth
    // semicolon is dropped.
    MTX_STEP(r, const QString line = r.readLine(); if (r.ok()) {
        const QStringList fields = line.split(QLatin1Char(';'));
        p.statsBoxOn = leadingWhole(fields[0]);
        if (fields.size() > 1)
            p.statsBoxReserved1 = float(val(fields[1]));
        if (fields.size() > 2)
            p.statsBoxReserved2 = float(val(fields[2]));
        if (fields.size() > 3)
            p.statsBoxPosition = fields[3];
    });
    MTX_STEP(r, r.i32(p.graphMessageColour));
    MTX_STEP(r, r.i16(p.listPopupMode));
    MTX_STEP(r, r.i16(p.useSelectedPlotPairs));
    MTX_STEP(r, for (qint16 &pair : p.plotPairs) r.i16(pair));
    MTX_STEP(r, r.str(p.assessmentNames[9]));
    MTX_STEP(r, r.bln(p.multiplotSettings.enabled));
    MTX_STEP(r, for (bool &in : p.multiplotSettings.included) r.bln(in));
    MTX_STEP(r, for (int k = 0; k < 9; ++k) r.str(p.multiplotSettings.labels[size_t(k)]));
    MTX_STEP(r, r.i16(p.multiplotSettings.kind));
    MTX_STEP(r, r.i16(p.benchmarkStyle));
    MTX_STEP(r, r.str(p.benchmarkText));
    MTX_STEP(r, r.i32(p.benchmarkTextColour));
    MTX_STEP(r, r.i32(p.benchmarkDotColour));
    MTX_STEP(r, r.i32(p.benchmarkLineColour));
    MTX_STEP(r, r.i16(p.benchmarkWhiteBackground));
    // True turns a plain password into capitals before it is hashed; text that is already a hash
    // is taken as it stands.
    if (const std::optional<QString> hash = r.readPassword(true))
        p.processPassword = *hash;
    // readPassword gives nothing when reading stopped, and the old password then stays. Its result
    // is no bool that MTX_STEP could test, so the stop is passed on here.
    if (r.ended())
        return false;
    MTX_STEP(r, r.str(p.box5Caption));
    MTX_STEP(r, r.i16(p.useBox5));
    return true;
}

// Writes what readOwnerGroups reads, line for line. Counts come from the lists themselves. p is
// changed on the way: ps() replaces double quotes in its texts, and the pop-up position is
// limited.
void writeOwnerGroups(LineWriter &w, StoredProcess &p)
{
    for (QList<NamedList> *types : {&p.ownerTypes, &p.rootCauseTypes}) {
        w.i(types->size()).end();
        for (NamedList &type : *types) {
            w.ps(type.name).end();
            w.i(type.entries.size()).end();
            for (QString &e : type.entries)
                w.ps(e).end();
        }
    }
    w.i(p.textZoom[0]).end();
    // The reader uses this count for the owner lists alone; the box texts and benchmarks below
    // rely on the item count written by writeItemGroups.
    w.i(p.items.size()).end();
    for (RiskItem &item : p.items) {
        for (QStringList *list : {&item.owners, &item.rootCauses}) {
            w.i(list->size()).end();
            for (QString &e : *list)
                w.ps(e).end();
        }
    }
    w.i(p.displayCategoryName).end();
    w.i(p.assignedRootCauseType).i(p.assignedOwnerType).end();
    w.i(p.textZoom[1]).i(p.textZoom[2]).end();
    // Changed in p as well, so that memory and file hold the same position after a save.
    p.listPopupPosition = std::max<qint16>(0, p.listPopupPosition);
    w.i(p.listPopupPosition).end();
    for (const qint16 c : p.colourBanding)
        w.i(c);
    w.end();
    w.i(p.textZoom[3]).i(p.textZoom[4]).end();
    for (int k = 0; k < 9; ++k)
        w.i(p.assessments[size_t(k)].weighting).end();
    w.i(p.hideVotePlotPoints).end();
    w.ps(p.box3Caption).end();
    w.ps(p.box4Caption).end();
    w.i(p.useBox3).end();
    w.i(p.useBox4).end();
    for (RiskItem &item : p.items)
        w.ps(item.box3Text).ps(item.box4Text).end();
    for (int k = 0; k < 9; ++k)
        w.b(p.assessments[size_t(k)].inWeightedCumulative);
    w.end();
    for (const RiskItem &item : p.items) {
        // The item number must land in the tenth field, where the reader looks for it, so
        // benchmarkValues has to supply exactly nine values.
        for (const float v : item.benchmarkValues)
            w.f(v);
        w.i(item.itemNumber).end();
    }
    w.i(p.autoDisplayBenchmarks).end();
    // Goes out through raw() because the parts are joined by semicolons. A statsBoxOn of 1 starts
    // the line with " 1;". The position text comes last and is written unchanged.
    w.raw(signedText(QString::number(p.statsBoxOn)) + QLatin1Char(';') + signedText(singleText(p.statsBoxReserved1))
        + QLatin1Char(';') + signedText(singleText(p.statsBoxReserved2)) + QLatin1Char(';') + p.statsBoxPosition);
    w.i(p.graphMessageColour).end();
    w.i(p.listPopupMode).end();
    w.i(p.useSelectedPlotPairs).end();
    for (const qint16 pair : p.plotPairs)
        w.i(pair);
    w.end();
    w.ps(p.assessmentNames[9]).end();
    w.b(p.multiplotSettings.enabled).end();
    for (const bool in : p.multiplotSettings.included)
        w.b(in);
    w.end();
    for (int k = 0; k < 9; ++k)
        w.ps(p.multiplotSettings.labels[size_t(k)]);
    w.end();
    w.i(p.multiplotSettings.kind).end();
    w.i(p.benchmarkStyle).end();
    w.ps(p.benchmarkText).end();
    w.i(p.benchmarkTextColour).end();
    w.i(p.benchmarkDotColour).end();
    w.i(p.benchmarkLineColour).end();
    w.i(p.benchmarkWhiteBackground).end();
    // Written as it is stored: the length, then one character code a line. When it is a hash,
    // readPassword recognises it and does not hash it a second time.
    w.password(p.processPassword);
    w.ps(p.box5Caption).end();
    w.i(p.useBox5).end();
}

}  // namespace tallix::rirare::mtx
