/*
 * Converts an assessment template between its file text, an AssessmentTemplate value and the
 * measures of a voting screen. Fields carry no names in the text, so the parser and the text
 * builder must handle them in the same order, and a field added to one must be added to the other.
 * Loading goes from file to text to value, and applyTemplateLayout then scales the fractions onto
 * a screen. Saving takes the layout and point rectangles from a screen as fractions, puts them in
 * a value and writes its text.
 */
#include "rirare/store/AssessmentTemplate.h"

#include "common/Records.h"

namespace tallix::rirare {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A plain line holds its text as it stands; a line break inside would split it.
QString plainLine(const QString &text)
{
    QString line = text;
    // The CR LF pair goes first, so that "a\r\nb" becomes "a b"; replacing the single characters
    // first would leave two spaces.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line + kCrLf;
}

// Adds the seven font fields without closing the record, so a caller can append more fields to the
// same record. The size is written as a single or as a number by singleSize; readFont takes both
// through readNumber.
void addFontFields(RecordWriter &w, const FontSpec &f, bool singleSize)
{
    w.addString(f.name);
    if (singleSize)
        w.addSingle(float(f.size));
    else
        w.addNumber(f.size);
    w.addBool(f.bold).addBool(f.italic).addBool(f.strikethrough).addBool(f.underline).addInt(f.colour);
}

QString fontRecord(const FontSpec &f, bool singleSize = false)
{
    RecordWriter w;
    addFontFields(w, f, singleSize);
    return w.record();
}

FontSpec readFont(RecordReader &r)
{
    FontSpec f;
    f.name = r.readString();
    f.size = r.readNumber();
    f.bold = r.readBool();
    f.italic = r.readBool();
    f.strikethrough = r.readBool();
    f.underline = r.readBool();
    f.colour = qint32(r.readInt());
    return f;
}

template<size_t N>
void addSingles(RecordWriter &w, const std::array<float, N> &values)
{
    for (float v : values)
        w.addSingle(v);
}

// The array's type sets how many numbers are taken, so changing an array's length in
// TemplateLayout changes the file format on both sides.
template<size_t N>
void readSingles(RecordReader &r, std::array<float, N> &values)
{
    for (float &v : values)
        v = float(r.readNumber());
}

// Mirrors readLayout field by field. A swap made on one side only would shift values into the
// wrong members, often without a read error, since many neighbours have the same type.
QString layoutRecord(const TemplateLayout &l)
{
    RecordWriter w;
    w.addBool(l.showTitle).addBool(l.showScale).addString(l.imagePath).addInt(qint16(l.voteKind)).addInt(l.graphType);
    w.addBool(l.graphAxis).addBool(l.graphOutline);
    addSingles(w, l.itemLabel);
    addSingles(w, l.titleLabel);
    addSingles(w, l.chart);
    addSingles(w, l.votesCast);
    addSingles(w, l.prompt);
    addSingles(w, l.balanceItems[0]);
    addSingles(w, l.balanceItems[1]);
    for (qint16 v : l.balanceTable)
        w.addInt(v);
    w.addInt(l.balanceRows).addString(l.promptText).addSingle(l.sifterCutOff).addBool(l.chartShadow);
    return w.record();
}

TemplateLayout readLayout(RecordReader &r)
{
    TemplateLayout l;
    l.showTitle = r.readBool();
    l.showScale = r.readBool();
    l.imagePath = r.readString();
    l.voteKind = VoteKind(r.readInt16());
    l.graphType = r.readInt16();
    l.graphAxis = r.readBool();
    l.graphOutline = r.readBool();
    readSingles(r, l.itemLabel);
    readSingles(r, l.titleLabel);
    readSingles(r, l.chart);
    readSingles(r, l.votesCast);
    readSingles(r, l.prompt);
    readSingles(r, l.balanceItems[0]);
    readSingles(r, l.balanceItems[1]);
    for (qint16 &v : l.balanceTable)
        v = r.readInt16();
    l.balanceRows = r.readInt16();
    l.promptText = r.readString();
    l.sifterCutOff = float(r.readNumber());
    l.chartShadow = r.readBool();
    return l;
}

TemplateRead refused(const QString &why)
{
    TemplateRead result;
    result.error = why;
    return result;
}

// Fraction of the reference size, undone by twipsOf: 3000 twips of 12000 give 0.25, and 0.25 of
// 12000 gives 3000 again. A zero or negative size gives 0 instead of dividing, and the original
// measure is then lost.
float part(float twips, double whole)
{
    return whole > 0 ? float(twips / whole) : 0.0f;
}

float twipsOf(float fraction, double whole)
{
    return float(fraction * whole);
}

}  // namespace

// Searches from the end, so empty boxes between filled ones still count: "Low", "", "High", ""
// gives 3. Boxes past the tenth are not looked at.
int templatePointCount(const QStringList &boxes)
{
    for (int i = int(std::min<qsizetype>(boxes.size(), AssessmentTemplate::kMaxPoints)); i > 0; --i)
        if (!boxes[i - 1].isEmpty())
            return i;
    return 0;
}

// Works in two stages. A failure in the head (text, count, points, two fonts) refuses the file
// with ok false. Once the head is read, ok stays true, and a later failure only leaves complete
// false and sets error, so the caller can still use the head. A headOnly read also ends with
// complete false, but with no error.
TemplateRead parseAssessmentTemplate(const QString &text, TemplateVariant variant, bool headOnly)
{
    RecordReader r(text);
    TemplateRead result;
    AssessmentTemplate &t = result.value;
    if (r.atEnd())
        return refused(QStringLiteral("The template is empty."));
    t.text = r.readLine();
    const QString countField = r.readRecordLine().trimmed();
    bool isNumber = false;
    const int count = countField.toInt(&isNumber);
    if (!isNumber || count < 0)
        return refused(QStringLiteral("The template's point count is not a valid number."));
    for (int i = 0; i < count; ++i) {
        if (r.atEnd())
            return refused(QStringLiteral("The template ends inside its points."));
        const QString point = r.readLine();
        if (i < AssessmentTemplate::kMaxPoints)
            t.points.append(point);
    }
    t.titleFont = readFont(r);
    t.scaleFont = readFont(r);
    if (!r.ok())
        return refused(QStringLiteral("The template's fonts cannot be read: ") + r.errorText());
    result.ok = true;
    if (headOnly)
        return result;

    if (variant == TemplateVariant::Wizard) {
        t.listTitleFont = readFont(r);
        // The second list title record repeats the seven font fields and adds two zeros, nine
        // fields in all, none of which is kept.
        r.skip(9);
    } else {
        for (qint16 &v : t.designerValues)
            v = r.readInt16();
        t.itemFont = readFont(r);
        t.chartFont = readFont(r);
        t.chartShadowColour = qint32(r.readInt());
        t.chartFontShadow = r.readBool();
    }
    for (qint32 &c : t.optionColours)
        c = qint32(r.readInt());
    t.layout = readLayout(r);
    // Runs to the file's own count, not to the number of points kept, because each point has its
    // rectangle record. The check after reading keeps a half-read rectangle out of the list, so
    // after a failure pointRects can be shorter than points.
    for (int i = 0; i < count && r.ok(); ++i) {
        std::array<float, 3> rect{};
        readSingles(r, rect);
        if (i < AssessmentTemplate::kMaxPoints && r.ok())
            t.pointRects.append(rect);
    }
    result.complete = r.ok();
    if (!r.ok())
        result.error = QStringLiteral("The template's layout cannot be read: ") + r.errorText();
    return result;
}

TemplateRead readAssessmentTemplate(const QString &path, TemplateVariant variant, bool headOnly)
{
    if (!fileExists(path))
        return refused(QStringLiteral("The template does not exist."));
    const TextRead read = readWholeFile(path);
    if (!read.ok)
        return refused(read.error);
    return parseAssessmentTemplate(read.text, variant, headOnly);
}

QString assessmentTemplateText(const AssessmentTemplate &t, TemplateVariant variant)
{
    // The count written is the capped one, and it also governs the rectangle loop at the end, so
    // the number in the file agrees with both lists.
    const int count = int(std::min<qsizetype>(t.points.size(), AssessmentTemplate::kMaxPoints));
    QString out = plainLine(t.text);
    out += RecordWriter().addInt(count).record();
    for (int i = 0; i < count; ++i)
        out += plainLine(t.points[i]);
    out += fontRecord(t.titleFont);
    out += fontRecord(t.scaleFont);
    if (variant == TemplateVariant::Wizard) {
        out += fontRecord(t.listTitleFont, true);
        RecordWriter w;
        addFontFields(w, t.listTitleFont, true);
        // These two zeros complete the nine fields that the parser skips for this variant.
        out += w.addInt(0).addInt(0).record();
    } else {
        RecordWriter ints;
        for (qint16 v : t.designerValues)
            ints.addInt(v);
        out += ints.record();
        out += fontRecord(t.itemFont);
        RecordWriter chart;
        // The shadow colour and flag share the chart font's record, so the font fields are added
        // without closing it.
        addFontFields(chart, t.chartFont, false);
        out += chart.addInt(t.chartShadowColour).addBool(t.chartFontShadow).record();
    }
    for (qint32 c : t.optionColours)
        out += RecordWriter().addInt(c).record();
    out += layoutRecord(t.layout);
    // One record is written per point, not per entry of pointRects, since the parser expects as
    // many rectangles as the count says.
    for (int i = 0; i < count; ++i) {
        RecordWriter w;
        addSingles(w, spareOr(t.pointRects, i));
        out += w.record();
    }
    return out;
}

FileResult writeAssessmentTemplate(const QString &path, const AssessmentTemplate &value, TemplateVariant variant)
{
    return writeWholeFile(path, assessmentTemplateText(value, variant));
}

TemplateLayout layoutOfScreen(const AssessmentScreen &s, const ReferenceSize &size)
{
    const double w = size.width;
    const double h = size.height;
    TemplateLayout l;
    l.showTitle = s.showTitle;
    l.showScale = s.showScale;
    l.imagePath = s.imagePath;
    l.voteKind = s.voteKind;
    l.graphType = s.graphType;
    l.graphAxis = s.graphAxis;
    l.graphOutline = s.graphOutline;
    // Left and width are divided by the reference width, top by the height. These labels have no
    // height in the template.
    l.itemLabel = {part(s.itemRect.left, w), part(s.itemRect.top, h), part(s.itemRect.width, w)};
    l.titleLabel = {part(s.titleRect.left, w), part(s.titleRect.top, h), part(s.titleRect.width, w)};
    const auto four = [&](const ScreenRect &r) {
        return std::array<float, 4>{part(r.height, h), part(r.left, w), part(r.top, h), part(r.width, w)};
    };
    l.chart = four(s.chartRect);
    l.votesCast = {s.voteWindowLeft, s.voteWindowTop};
    l.prompt = four(s.promptRect);
    l.balanceItems = {four(s.balanceItemRects[0]), four(s.balanceItemRects[1])};
    l.balanceTable = s.balanceTable;
    l.balanceRows = s.balanceRows;
    l.promptText = s.balancePrompt;
    l.sifterCutOff = s.sifterCutOff;
    // chartShadow is the process's ChartShadowOn, not the screen's: the caller sets it.
    return l;
}

// Follows the order left, top, width that applyTemplateLayout expects. A count of zero or less
// gives an empty list, and one above ten is cut to ten.
QList<std::array<float, 3>> pointRectsOfScreen(const AssessmentScreen &s, int count, const ReferenceSize &size)
{
    QList<std::array<float, 3>> rects;
    for (int i = 0; i < std::min(count, AssessmentTemplate::kMaxPoints); ++i) {
        const ScreenRect &r = s.optionRects[size_t(i)];
        rects.append({part(r.left, size.width), part(r.top, size.height), part(r.width, size.width)});
    }
    return rects;
}

// Overwrites only what the template holds. The item, title and option heights and the screen's
// balancePrompt keep their present values. Given the same non-zero reference size, it restores
// what layoutOfScreen measured, up to float rounding.
void applyTemplateLayout(AssessmentScreen &s, const AssessmentTemplate &t, const ReferenceSize &size)
{
    const double w = size.width;
    const double h = size.height;
    const TemplateLayout &l = t.layout;
    s.showTitle = l.showTitle;
    s.showScale = l.showScale;
    s.imagePath = l.imagePath;
    s.voteKind = l.voteKind;
    s.graphType = l.graphType;
    s.graphAxis = l.graphAxis;
    s.graphOutline = l.graphOutline;
    s.itemRect.left = twipsOf(l.itemLabel[0], w);
    s.itemRect.top = twipsOf(l.itemLabel[1], h);
    s.itemRect.width = twipsOf(l.itemLabel[2], w);
    s.titleRect.left = twipsOf(l.titleLabel[0], w);
    s.titleRect.top = twipsOf(l.titleLabel[1], h);
    s.titleRect.width = twipsOf(l.titleLabel[2], w);
    const auto four = [&](ScreenRect &r, const std::array<float, 4> &v) {
        r.height = twipsOf(v[0], h);
        r.left = twipsOf(v[1], w);
        r.top = twipsOf(v[2], h);
        r.width = twipsOf(v[3], w);
    };
    four(s.chartRect, l.chart);
    s.voteWindowLeft = l.votesCast[0];
    s.voteWindowTop = l.votesCast[1];
    four(s.promptRect, l.prompt);
    four(s.balanceItemRects[0], l.balanceItems[0]);
    four(s.balanceItemRects[1], l.balanceItems[1]);
    s.balanceTable = l.balanceTable;
    s.balanceRows = l.balanceRows;
    s.sifterCutOff = l.sifterCutOff;
    // Options without a stored rectangle keep their place on the screen, so a template with four
    // rectangles moves only the first four.
    for (qsizetype i = 0; i < t.pointRects.size() && i < AssessmentTemplate::kMaxPoints; ++i) {
        ScreenRect &r = s.optionRects[size_t(i)];
        r.left = twipsOf(t.pointRects[i][0], w);
        r.top = twipsOf(t.pointRects[i][1], h);
        r.width = twipsOf(t.pointRects[i][2], w);
    }
}

}  // namespace tallix::rirare
