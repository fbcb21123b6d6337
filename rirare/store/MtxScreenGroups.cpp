// Groups 213-226 of the process file: the voting-screen designs (alignments, fonts, option colours,
// the screen line and option places), the average bar style, the end sound and the results table.
#include "rirare/store/MtxGroups.h"

#include "common/Val.h"

namespace tallix::rirare::mtx {
namespace {

const QString kEndSoundKeyword = QStringLiteral("ENDOFVOTESOUND");
const QString kResultsTableKeyword = QStringLiteral("ShowResultsTable");

// Splits a line at the commas outside double quotes and removes the quotes.
QStringList splitOutsideQuotes(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar c : line) {
        // A quote switches the state and is dropped, so commas inside quotes stay in the field:
        // a,"b,c" gives the two fields a and b,c. A doubled quote vanishes.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields << field, field.clear();
        else
            field += c;
    }
    // The last field has no comma after it. It is added even when empty, so the list has at least
    // one entry and callers may read entry 0 unchecked.
    fields << field;
    return fields;
}

// Twips from a stored rectangle value: a fraction of the reference size, or older twips above 1.
float fromStored(double value, double reference)
{
    // With a reference of 15360, 0.8 gives 12288, while a stored 12288 stays as it is. Exactly 1
    // counts as the full size, not as one twip.
    return float(value > 1 ? value : value * reference);
}

// Takes 44 fields by position, in the order writeScreenGroups puts them out. A short line leaves
// the remaining settings as they were, and so does a flag that boolOf cannot read.
void readScreenLine(StoredProcess &p, AssessmentScreen &s, const QString &line, double w, double h)
{
    const QStringList f = splitOutsideQuotes(line);
    const auto has = [&](int i) { return i < f.size(); };
    const auto setBool = [&](int i, bool &t) {
        if (has(i))
            if (const std::optional<bool> v = boolOf(f[i]))
                t = *v;
    };
    const auto setWhole = [&](int i, qint16 &t) {
        if (has(i))
            if (const std::optional<qint16> v = wholeOf(f[i]))
                t = *v;
    };
    // A rectangle value: the leading number, then twips of the reference size.
    const auto setRect = [&](int i, float &t, double reference) {
        if (has(i))
            t = fromStored(val(f[i]), reference);
    };
    setBool(0, s.showTitle);
    setBool(1, s.showScale);
    if (has(2))
        s.imagePath = f[2];
    if (has(3))
        if (const std::optional<qint16> v = wholeOf(f[3]))
            s.voteKind = VoteKind(*v);
    setWhole(4, s.graphType);
    setBool(5, s.graphAxis);
    setBool(6, s.graphOutline);
    setRect(7, s.itemRect.left, w);
    setRect(8, s.itemRect.top, h);
    setRect(9, s.itemRect.width, w);
    setRect(10, s.titleRect.left, w);
    setRect(11, s.titleRect.top, h);
    setRect(12, s.titleRect.width, w);
    // Four fields in a row, height first: index 13 covers 13 to 16. Height and top scale with the
    // screen height, left and width with its width.
    const auto setBox = [&](int i, ScreenRect &r) {
        setRect(i, r.height, h);
        setRect(i + 1, r.left, w);
        setRect(i + 2, r.top, h);
        setRect(i + 3, r.width, w);
    };
    setBox(13, s.chartRect);
    if (has(17))
        s.voteWindowLeft = float(val(f[17]));
    if (has(18))
        s.voteWindowTop = float(val(f[18]));
    setBox(19, s.promptRect);
    setBox(23, s.balanceItemRects[0]);
    setBox(27, s.balanceItemRects[1]);
    for (int k = 0; k < 9; ++k) {
        if (has(31 + k))
            s.balanceTable[size_t(k)] = leadingWhole(f[31 + k]);
    }
    if (has(40))
        s.balanceRows = leadingWhole(f[40]);
    // Depends on the vote kind from field 3, so it must come after it. Kinds other than these two
    // get an empty prompt even when the line holds a text.
    if (has(41))
        s.balancePrompt = s.voteKind == VoteKind::Sifter || s.voteKind == VoteKind::Balance ? f[41] : QString();
    if (has(42) && isNumeric(f[42].trimmed()))
        s.sifterCutOff = float(val(f[42]));
    // The flag belongs to the process although it stands in every screen's line, so the last
    // screen line with a readable value decides.
    setBool(43, p.chartShadowFlag);
}

}  // namespace

bool readScreenGroups(FieldReader &r, StoredProcess &p)
{
    MTX_STEP(r, r.i16(p.sharedTitleAlignment); r.i16(p.sharedScaleAlignment); r.i16(p.sharedItemAlignment));
    // Only the first nine screens take the shared alignments; the one at index 9 keeps its own
    // until the screen records below are read.
    for (int s = 0; s < 9; ++s) {
        AssessmentScreen &screen = p.screens[size_t(s)];
        screen.titleAlignment = p.sharedTitleAlignment;
        screen.scaleAlignment = p.sharedScaleAlignment;
        screen.itemAlignment = p.sharedItemAlignment;
    }
    for (const FieldReader::Group flags(r); AssessmentScreen &screen : p.screens) {
        MTX_STEP(r, const QString line = r.readRecordLine(); if (r.ok() && !line.isEmpty()) {
            const QStringList fields = splitOutsideQuotes(line);
            const std::optional<bool> showTitle = boolOf(fields[0]);
            if (showTitle)
                screen.showTitle = *showTitle;
            const std::optional<bool> showScale = fields.size() > 1 ? boolOf(fields[1]) : std::nullopt;
            if (showScale)
                screen.showScale = *showScale;
            if (fields.size() > 2)
                screen.imagePath = fields[2];
            // Comes after the assignments, so that what could be read is kept: a line with two
            // good flags and no path sets both flags and then reports the error.
            if (!showTitle || !showScale || fields.size() < 3)
                r.stepError(QStringLiteral("Subscript out of range"));
        });
    }
    MTX_STEP(r, r.i16(p.showAveragesAfter[9]));
    MTX_STEP(r, r.bln(p.useZeroForAbstain));

    // The screen records: an item that fails leaves its field; nothing is reported.
    const double w = r.hooks().screens.size.width;
    const double h = r.hooks().screens.size.height;
    r.setQuiet(true);
    for (const FieldReader::Group records(r); AssessmentScreen &s : p.screens) {
        MTX_STEP(r, r.i16(s.titleAlignment); r.i16(s.scaleAlignment); r.i16(s.itemAlignment));
        MTX_STEP(r, r.plainFont(s.itemFont, true, false));
        // Reads into a copy that starts with the screen's present values, so that the name of a
        // font that is not installed can be replaced before the screen gets it. Size, style and
        // colour stay as read.
        FontSpec chart = s.chartFont;
        MTX_STEP(r, r.str(chart.name); r.dbl(chart.size); r.bln(chart.bold); r.bln(chart.italic);
                 r.bln(chart.strikethrough); r.bln(chart.underline); r.i32(chart.colour);
                 r.i32(s.chartShadowColour); r.bln(s.chartShadow));
        if (!r.installed(chart.name))
            chart.name = QStringLiteral("Arial");
        s.chartFont = chart;
        for (qint32 &c : s.optionColours)
            MTX_STEP(r, r.i32(c));
        const QString line = r.readRecordLine();
        r.settle();
        // An empty screen line also skips the option places: reading goes straight on to the next
        // screen's alignments.
        if (line.isEmpty())
            continue;
        readScreenLine(p, s, line, w, h);
        for (ScreenRect &place : s.optionRects) {
            const QStringList f = r.readLine().split(QLatin1Char(','));
            r.settle();
            // Splitting an empty line gives one empty field, so such a line changes nothing.
            // Option places have no stored height.
            if (f.size() > 0 && !f[0].isEmpty())
                place.left = fromStored(val(f[0]), w);
            if (f.size() > 1)
                place.top = fromStored(val(f[1]), h);
            if (f.size() > 2)
                place.width = fromStored(val(f[2]), w);
        }
    }
    r.setQuiet(false);

    // The same value was read before the screen records; this later one overwrites it.
    MTX_STEP(r, r.i16(p.showAveragesAfter[9]));
    MTX_STEP(r, r.i16(p.averageBarStyle); r.i16(p.averageGradient); r.i32(p.averageGradientStartColour));
    while (!r.atEnd() && p.endSoundFile != kEndSoundKeyword) {
        const QString item = r.readString();
        if (!r.ok())
            break;
        p.endSoundFile = item;
    }
    if (!r.settle())
        return false;
    if (p.endSoundFile == kEndSoundKeyword) {
        // The scan above used this field as its buffer. The keyword is cleared before the real
        // name is read, so that a failing read cannot leave it as the file name.
        p.endSoundFile.clear();
        MTX_STEP(r, r.i16(p.endSoundOn); r.str(p.endSoundFile));
        if (p.endSoundOn < 0 || p.endSoundOn > 1) {
            p.endSoundOn = 0;
            p.endSoundFile.clear();
        }
    }
    // A file that ends here leaves the four flags as they are. The first item is the keyword,
    // which is read and dropped without a comparison.
    if (!r.atEnd())
        MTX_STEP(r, r.readString(); r.bln(p.resultsTableAfterItem); r.bln(p.resultsTableAverage);
                 r.bln(p.resultsTableIndividual); r.bln(p.resultsTableColourCells));
    return true;
}

void writeScreenGroups(LineWriter &w, StoredProcess &p)
{
    w.i(p.sharedTitleAlignment).i(p.sharedScaleAlignment).i(p.sharedItemAlignment).end();
    // Title flag, scale flag and image path go out twice, here and in the screen line below; on
    // reading, the screen line has the last word.
    for (const AssessmentScreen &screen : p.screens)
        w.b(screen.showTitle).b(screen.showScale).s(screen.imagePath).end();
    w.i(p.showAveragesAfter[9]).end();
    w.b(p.useZeroForAbstain).end();
    for (AssessmentScreen &sc : p.screens) {
        w.i(sc.titleAlignment).i(sc.scaleAlignment).i(sc.itemAlignment).end();
        w.font(sc.itemFont);
        const FontSpec &cf = sc.chartFont;
        w.s(cf.name).d(cf.size).b(cf.bold).b(cf.italic).b(cf.strikethrough).b(cf.underline).i(cf.colour)
            .i(sc.chartShadowColour).b(sc.chartShadow).end();
        for (const qint32 c : sc.optionColours)
            w.i(c).end();
        // Starts the 44-field line, which runs on over several statements until the end() after
        // the chart shadow flag. A field added in the middle would shift the indexes that
        // readScreenLine uses.
        w.b(sc.showTitle).b(sc.showScale).s(sc.imagePath).i(qint16(sc.voteKind)).i(sc.graphType).b(sc.graphAxis)
            .b(sc.graphOutline);
        w.f(w.fw(sc.itemRect.left)).f(w.fh(sc.itemRect.top)).f(w.fw(sc.itemRect.width));
        w.f(w.fw(sc.titleRect.left)).f(w.fh(sc.titleRect.top)).f(w.fw(sc.titleRect.width));
        w.box(sc.chartRect);
        w.f(sc.voteWindowLeft).f(sc.voteWindowTop);
        w.box(sc.promptRect);
        w.box(sc.balanceItemRects[0]);
        w.box(sc.balanceItemRects[1]);
        for (const qint16 v : sc.balanceTable)
            w.i(v);
        w.i(sc.balanceRows).ps(sc.balancePrompt).f(sc.sifterCutOff).b(p.chartShadowFlag).end();
        for (const ScreenRect &r : sc.optionRects)
            w.f(w.fw(r.left)).f(w.fh(r.top)).f(w.fw(r.width)).end();
    }
    w.i(p.showAveragesAfter[9]).end();
    w.i(p.averageBarStyle).i(p.averageGradient).i(p.averageGradientStartColour).end();
    // The keyword must lead this line, because the reader searches for it and then takes the flag
    // and the file name that follow.
    w.s(kEndSoundKeyword).i(p.endSoundOn).s(p.endSoundFile).end();
    w.s(kResultsTableKeyword).b(p.resultsTableAfterItem).b(p.resultsTableAverage).b(p.resultsTableIndividual)
        .b(p.resultsTableColourCells).end();
}

}  // namespace tallix::rirare::mtx
