// Groups 180-212 of the process file: text boxes 1, 2, 5 and 6, the graph label font, band labels,
// look-ups, list order and navigation, the subgroup password and the item plot settings.
#include "rirare/store/MtxGroups.h"


namespace tallix::rirare::mtx {

// Reads these groups in the very order writeBoxGroups writes them, straight into p. The lines hold
// values without names, so a field is known only by its position, and a change to either function
// needs the same change in the other. False means the file ended early, and readGroups then leaves
// the screen groups unread.
bool readBoxGroups(FieldReader &r, StoredProcess &p)
{
    MTX_STEP(r, r.str(p.box6Caption));
    MTX_STEP(r, r.i16(p.useBox6));
    // No count precedes these lines: there is one for each item already in p, so the items must
    // have been read before this group.
    for (const FieldReader::Group boxes(r); RiskItem &item : p.items)
        MTX_STEP(r, r.str(item.box5Text); r.str(item.box6Text));
    // Only kind 0 stands here. Kinds 1 to 4 share a line of their own after the label font.
    MTX_STEP(r, r.i16(p.captureChartKinds[0]));
    FontSpec &lf = p.graphLabelFont;
    MTX_STEP(r, r.bln(lf.bold); r.bln(lf.italic); r.str(lf.name); r.dbl(lf.size); r.bln(lf.strikethrough);
             r.bln(lf.underline); r.i32(lf.colour));
    MTX_STEP(r, for (int k = 1; k < 5; ++k) r.i16(p.captureChartKinds[size_t(k)]));
    MTX_STEP(r, r.i32(p.spareValue));
    // One label to a line, band by band within each assessment. The number of bands comes from p,
    // not from the file.
    for (const FieldReader::Group labels(r); const int k : Counting{0, 9}) {
        for (ColourBand &b : p.assessments[size_t(k)].bands)
            MTX_STEP(r, r.str(b.label));
    }
    MTX_STEP(r, r.i16(p.cofILegendAuto[0]); r.i16(p.cofILegendAuto[1]));
    MTX_STEP(r, r.i16(p.autoSaveOnStart));
    MTX_STEP(r, r.str(p.box1Caption));
    MTX_STEP(r, r.str(p.box2Caption));
    MTX_STEP(r, r.i16(p.useBox2));
    MTX_STEP(r, r.i32(p.graphGridColour));
    MTX_STEP(r, r.i16(p.blobShape));
    for (const FieldReader::Group marks(r); RiskItem &item : p.items)
        MTX_STEP(r, r.bln(item.isNew));
    int m = 0;
    {
        const FieldReader::Group lookUps(r);
        // The look-ups are cleared only once the count has been read without an error, so a bad
        // count does not wipe the list p already has.
        MTX_STEP(r, m = r.count(); if (r.ok()) p.lookUps.clear());
        for (int j = 0; j < m; ++j) {
            // Entries are appended one at a time instead of sizing the list to m, so memory grows
            // with what is read and not on the word of the count.
            LookUp &l = p.lookUps.emplace_back();
            MTX_STEP(r, r.str(l.name); r.str(l.text));
        }
    }
    MTX_STEP(r, r.i16(p.listOrder));
    MTX_STEP(r, r.bln(p.reorderAfterAverages); r.i16(p.reorderDirection); r.i16(p.reorderKey));
    MTX_STEP(r, r.i16(p.rirareItemNavigation));
    MTX_STEP(r, r.i16(p.scatterScaleMode); r.i16(p.scatterScaleLetters));
    // A password that gives no value leaves the stored one in place.
    if (const std::optional<QString> hash = r.readPassword(false))
        p.subgroupPassword = *hash;
    // The password is read outside MTX_STEP, so the early end is tested by hand before the next
    // group.
    if (r.ended())
        return false;
    MTX_STEP(r, r.str(p.rirareBackgroundPicture));
    MTX_STEP(r, r.bln(p.rirareBackgroundAutoShow));
    MTX_STEP(r, r.i16(p.voteSource));
    MTX_STEP(r, r.i16(p.overlapLegendAuto));
    MTX_STEP(r, r.i16(p.startAssessmentIndex));
    MTX_STEP(r, r.i16(p.showOwner); r.i16(p.showSublist); r.i16(p.itemTextShadow); r.i16(p.overrideRagging));
    FontSpec &pf = p.itemPlotFont;
    MTX_STEP(r, r.bln(pf.bold); r.bln(pf.italic); r.str(pf.name); r.dbl(pf.size));
    // This line may hold one, two or three fields. A line of just 3 sets shortNameBox to 3, leaves
    // the other two settings alone and raises no error.
    MTX_STEP(r, const QString line = r.readLine(); if (r.ok()) {
        const QStringList fields = line.split(QLatin1Char(','));
        // The split of an empty line still gives one empty field, so fields[0] exists.
        const std::optional<qint16> box = wholeOf(fields[0]);
        // The false given for an absent field only satisfies the error test below; the size test
        // keeps it from being stored.
        const std::optional<bool> autoNames = fields.size() > 1 ? boolOf(fields[1]) : std::optional<bool>(false);
        const std::optional<qint16> zoom = fields.size() > 2 ? wholeOf(fields[2]) : std::optional<qint16>(0);
        if (box)
            p.shortNameBox = *box;
        if (fields.size() > 1 && autoNames)
            p.autoShortNames = *autoNames;
        if (fields.size() > 2 && zoom)
            p.zoomTextBox = *zoom;
        // Raised after the good fields are stored, so one bad field does not cost the others their
        // values.
        if (!box || !autoNames || !zoom)
            r.stepError(QStringLiteral("Type mismatch"));
    });
    MTX_STEP(r, r.str(p.cofILegendTitle); for (QString &d : p.cofIDescriptions) r.str(d));
    return true;
}

// The counterpart of readBoxGroups, line for line. The state is not const because texts written
// with ps() have their double quotes replaced in p as well.
void writeBoxGroups(LineWriter &w, StoredProcess &p)
{
    w.ps(p.box6Caption).end();
    w.i(p.useBox6).end();
    for (RiskItem &item : p.items)
        w.ps(item.box5Text).ps(item.box6Text).end();
    w.i(p.captureChartKinds[0]).end();
    const FontSpec &lf = p.graphLabelFont;
    w.b(lf.bold).b(lf.italic).s(lf.name).d(lf.size).b(lf.strikethrough).b(lf.underline).i(lf.colour).end();
    // Kinds 1 to 4 go on one line, which is why end() stands after the loop.
    for (int k = 1; k < 5; ++k)
        w.i(p.captureChartKinds[size_t(k)]);
    w.end();
    w.i(p.spareValue).end();
    for (int k = 0; k < 9; ++k) {
        for (ColourBand &band : p.assessments[size_t(k)].bands)
            w.ps(band.label).end();
    }
    w.i(p.cofILegendAuto[0]).i(p.cofILegendAuto[1]).end();
    w.i(p.autoSaveOnStart).end();
    w.ps(p.box1Caption).end();
    w.ps(p.box2Caption).end();
    w.i(p.useBox2).end();
    w.i(p.graphGridColour).end();
    w.i(p.blobShape).end();
    for (const RiskItem &item : p.items)
        w.b(item.isNew).end();
    w.i(p.lookUps.size()).end();
    for (LookUp &l : p.lookUps)
        w.ps(l.name).ps(l.text).end();
    w.i(p.listOrder).end();
    w.b(p.reorderAfterAverages).i(p.reorderDirection).i(p.reorderKey).end();
    w.i(p.rirareItemNavigation).end();
    w.i(p.scatterScaleMode).i(p.scatterScaleLetters).end();
    w.password(p.subgroupPassword);
    // Written as it is, not prepared, so the path must pass isStorableName before it gets here.
    w.s(p.rirareBackgroundPicture).end();
    w.b(p.rirareBackgroundAutoShow).end();
    w.i(p.voteSource).end();
    w.i(p.overlapLegendAuto).end();
    w.i(p.startAssessmentIndex).end();
    w.i(p.showOwner).i(p.showSublist).i(p.itemTextShadow).i(p.overrideRagging).end();
    const FontSpec &pf = p.itemPlotFont;
    w.b(pf.bold).b(pf.italic).s(pf.name).d(pf.size).end();
    w.i(p.shortNameBox).b(p.autoShortNames).i(p.zoomTextBox).end();
    // The title and all descriptions share one line, closed after the loop.
    w.ps(p.cofILegendTitle);
    for (QString &desc : p.cofIDescriptions)
        w.ps(desc);
    w.end();
}

}  // namespace tallix::rirare::mtx
