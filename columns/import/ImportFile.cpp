/*
 * Turns the text of a question file into parsed questions, and inspects or edits single lines of
 * such a file. ReadImportFile checks the name and loads the text, ParseImportText cuts it into
 * blocks, ParseImportBlock takes a block's lines, and ParseImportLine splits a line at the option
 * marker and hands its items one by one to an OptionReader, which appends actions to that line.
 * One problem list is passed by reference down this path, so an item that is refused is noted
 * there and parsing goes on. The actions are plain data in file order; applying them to the wizard
 * is left to the caller.
 */
#include "columns/import/ImportFile.h"

#include "columns/FileNames.h"
#include "columns/wizard/WizardRules.h"
#include "common/Files.h"
#include "common/Val.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tallix::columns::import {

namespace {

// The first marker in a line ends its text, and the search respects letter case, so "/O:" stays
// part of the text.
const QString kMarker = QStringLiteral("/o:");
// Answer indexes 0 to 10. Answers beyond them stay in the parsed question, but their problems are
// not reported and their group names are not compared.
constexpr int kMaxAnswers = 11;

// Red sits in the lowest byte. Each part is clamped first so that it cannot spill into the next
// byte: 255, 128, 0 gives 255 + 256 * 128 = 33023.
qint32 rgb(int red, int green, int blue)
{
    const auto part = [](int v) { return std::clamp(v, 0, 255); };
    return part(red) + 256 * part(green) + 65536 * part(blue);
}

// A whole number part of a colour; nothing when it is not one or is negative.
std::optional<int> colourPart(const QString &text)
{
    const QString t = text.trimmed();
    if (!isNumeric(t))
        return std::nullopt;
    const double v = val(t);
    if (v < 0 || std::floor(v) != v)
        return std::nullopt;
    // The cap is applied while the value is still a double, so a huge number cannot overflow the
    // int: "300" and "99999999999" both give 255.
    return int(std::min(v, 255.0));
}

// An empty result means the text is not a number, which lets callers tell a written 0 from text
// they must refuse.
std::optional<double> number(const QString &text)
{
    if (!isNumeric(text.trimmed()))
        return std::nullopt;
    return val(text.trimmed());
}

// Reads the items of one line. It holds references to the caller's line and problem list, so it
// must not outlive them. Both entry points take the character at index 0 as the code and the text
// from index 2 as the value, so the caller must first make sure that the item is not empty and
// that a colon follows the code.
class OptionReader
{
public:
    OptionReader(ImportLine &line, QStringList &problems, const QString &where)
        : m_line(line)
        , m_problems(problems)
        , m_where(where)
    { }

    void question(const QString &item)
    {
        const QChar code = item.at(0).toLower();
        // Lower-casing the whole value lets keywords match in any letter case; file and font names
        // taken from it are stored in lower case too.
        const QString value = item.mid(2).toLower();
        switch (code.unicode()) {
        case 'n': {
            QString name = value.trimmed();
            if (!name.endsWith(QLatin1String(".tlx")))
                name += QStringLiteral(".tlx");
            // The checks for empty and dot names need the name without its ending: ".tlx" alone
            // leaves nothing and is refused, while "vote1" becomes "vote1.tlx". A name that fails
            // is refused, not repaired.
            QString bare = name.chopped(4);
            if (bare.isEmpty() || !FileNameProblems(bare).isEmpty() || bare == QLatin1String(".")
                || bare == QLatin1String("..") || !IsCleanRunName(name))
                return bad(item);
            add(ImportAction::VoteFileName, 0, 0, name);
            return;
        }
        case 's': {
            const std::optional<double> v = number(value);
            if (!v)
                return bad(item);
            // Any number that does not round to 0 counts as 1, so "3" gives 1.
            add(ImportAction::StartFrom, roundHalfEven(*v) != 0 ? 1 : 0);
            return;
        }
        case 'g': {
            // Each character names an answer box counted from 1, with "a" for the tenth: "13a"
            // records 0, 2 and 9. Any other character repeats the box before it. Once one box has
            // been read, previous is not negative again, so only the first character can fail and
            // a refused item leaves no actions behind.
            int previous = -1;
            for (const QChar c : value) {
                int answer = -1;
                if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
                    answer = c.digitValue() - 1;
                else if (c == QLatin1Char('a'))
                    answer = 9;
                else
                    answer = previous;
                if (answer < 0)
                    return bad(item);
                add(ImportAction::GroupAnswer, answer);
                previous = answer;
            }
            return;
        }
        // Values other than y, n and m are passed over without a problem being listed, as are
        // unknown codes below.
        case 'c':
            if (value == QLatin1String("y"))
                add(ImportAction::TickDisplay, 2);
            else if (value == QLatin1String("n"))
                add(ImportAction::TickDisplay, 0);
            else if (value == QLatin1String("m"))
                add(ImportAction::TickDisplay, 1);
            return;
        case 'v':
            voteType(item, value);
            return;
        case 'd':
            display(item, value);
            return;
        default:
            return;
        }
    }

    // The same letters mean other things here than on a question line: "g" gives a group name, "c"
    // marks the answer correct and "d" sets its colour. For a bare "c" the value is simply empty,
    // as mid past the end gives an empty string.
    void answer(const QString &item)
    {
        const QChar code = item.at(0).toLower();
        const QString value = item.mid(2).toLower();
        switch (code.unicode()) {
        case 'g': {
            QString name = value.trimmed();
            // Unlike the vote's file name, a group name is cleaned first and refused only if the
            // result is empty, a dot name or still holds a control character, such as the CR that
            // stands for a written "\n".
            const QString cleaned = SanitiseFileName(name).trimmed();
            if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String("..")
                || std::any_of(cleaned.cbegin(), cleaned.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
                return bad(item);
            add(ImportAction::AnswerGroup, 0, 0, cleaned);
            return;
        }
        case 'c':
            add(ImportAction::CorrectAnswer);
            return;
        case 'd': {
            // The parts are split at semicolons because commas already separate the items.
            // "255;0;0" gives colour 255; parts after the third are ignored, and one bad part
            // refuses the whole item.
            const QStringList parts = value.split(QLatin1Char(';'));
            if (parts.size() < 3)
                return bad(item);
            const auto r = colourPart(parts.at(0));
            const auto g = colourPart(parts.at(1));
            const auto b = colourPart(parts.at(2));
            if (!r || !g || !b)
                return bad(item);
            add(ImportAction::AnswerColour);
            // add has no colour parameter, so the colour is set on the action just appended; the
            // two lines must stay together.
            m_line.actions.last().colour = rgb(*r, *g, *b);
            return;
        }
        default:
            return;
        }
    }

private:
    void add(ImportAction::Kind kind, int n = 0, double fraction = 0, const QString &text = {})
    {
        ImportAction a;
        a.kind = kind;
        a.number = n;
        a.fraction = fraction;
        a.text = text;
        m_line.actions << a;
    }

    // Returns nothing, so that a caller can note the problem and leave in one statement with
    // "return bad(item)".
    void bad(const QString &item)
    {
        m_problems << QStringLiteral("%1: the option \"%2\" was left out").arg(m_where, item);
    }

    // The first letter picks the kind and the character after it is skipped unchecked: "d;30" is a
    // count down with "30" as its seconds.
    void voteType(const QString &item, const QString &value)
    {
        if (value.isEmpty())
            return;
        switch (value.at(0).unicode()) {
        case 'u':
            add(ImportAction::CountUp);
            return;
        case 'd': {
            const QString seconds = value.mid(2);
            if (seconds.isEmpty()) {
                // The empty text tells the filler that no seconds were written, so it leaves the
                // wizard's seconds box alone.
                add(ImportAction::CountDown, 0, 0, QString());
                return;
            }
            const std::optional<double> v = number(seconds);
            if (!v || *v < 0 || *v > 99)
                return bad(item);
            // The text is passed on to show that a number was written; the rounded number is what
            // goes into the box.
            add(ImportAction::CountDown, int(roundHalfEven(*v)), 0, seconds);
            return;
        }
        case 's': {
            // The count is a single digit, taken from the last character: "s;3" gives 3, and a
            // lone "s" is refused because its last character is no digit.
            const std::optional<double> v = number(value.right(1));
            if (!v)
                return bad(item);
            add(ImportAction::Sequence, int(*v));
            return;
        }
        default:
            return;
        }
    }

    // Works through the semicolon-separated parts in order, each adding its own action, so one bad
    // part does not lose the others: "column;3d;both" gives GraphType 2, Shape 1 and NumberDisplay
    // 2. A part that no branch knows is skipped without a problem.
    void display(const QString &item, const QString &value)
    {
        const QStringList parts = value.split(QLatin1Char(';'));
        // The position in each of these three lists becomes the action's number, so their order
        // must match the numbers listed at ImportAction.
        static const QStringList graphs{QStringLiteral("pie"), QStringLiteral("bar"), QStringLiteral("column"),
            QStringLiteral("donut")};
        static const QStringList shapes{QStringLiteral("2d"), QStringLiteral("3d"), QStringLiteral("cylinder"),
            QStringLiteral("pyramid")};
        static const QStringList displays{QStringLiteral("%"), QStringLiteral("no"), QStringLiteral("both")};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString part = parts.at(i).trimmed();
            if (const qsizetype g = graphs.indexOf(part); g >= 0) {
                add(ImportAction::GraphType, int(g));
            } else if (const qsizetype s = shapes.indexOf(part); s >= 0) {
                add(ImportAction::Shape, int(s));
            } else if (const qsizetype d = displays.indexOf(part); d >= 0) {
                add(ImportAction::NumberDisplay, int(d));
            } else if (part.startsWith(QLatin1String("rate:"))) {
                // Skips "rate:" and then the low point with its separator, taken as two
                // characters: "rate:1-10" gives 10.
                const std::optional<double> high = number(part.mid(5).mid(2));
                if (!high)
                    bad(item + QStringLiteral(" (") + part + QLatin1Char(')'));
                else
                    add(ImportAction::Rate, int(roundHalfEven(*high)));
            } else if (part.startsWith(QLatin1String("animate:"))) {
                const std::optional<double> speed = number(part.mid(8));
                if (!speed || *speed < 1 || *speed > 4)
                    bad(item + QStringLiteral(" (") + part + QLatin1Char(')'));
                else
                    add(ImportAction::Grow, int(roundHalfEven(*speed)));
            } else if (part.startsWith(QLatin1String("fc:"))) {
                // A colour uses the same separator as the list around it, so it spans three parts:
                // "fc:255;0;0" is this part and the next two. value() gives an empty string past
                // the end, where at() must not be called, and the size test refuses a list that
                // ends early.
                const auto r = colourPart(part.mid(3));
                const auto g = colourPart(parts.value(i + 1));
                const auto b = colourPart(parts.value(i + 2));
                if (!r || !g || !b || i + 2 >= parts.size()) {
                    bad(item + QStringLiteral(" (") + part + QLatin1Char(')'));
                } else {
                    add(ImportAction::FontColour);
                    m_line.actions.last().colour = rgb(*r, *g, *b);
                }
                // The two parts are stepped over even when the colour is refused, so that they are
                // not read as display parts of their own.
                i += 2;
            } else if (part.startsWith(QLatin1String("fn:"))) {
                if (part.mid(3).trimmed().isEmpty())
                    bad(item + QStringLiteral(" (") + part + QLatin1Char(')'));
                else
                    add(ImportAction::FontName, 0, 0, part.mid(3).trimmed());
            } else if (part.startsWith(QLatin1String("fs:"))) {
                const std::optional<double> size = number(part.mid(3));
                // The upper limit also keeps the size within the 16-bit field that the filler
                // stores it in.
                if (!size || *size < 1 || *size > 400)
                    bad(item + QStringLiteral(" (") + part + QLatin1Char(')'));
                else
                    add(ImportAction::FontSize, int(roundHalfEven(*size)));
            } else if (part.startsWith(QLatin1String("layout:"))) {
                layout(item, part.mid(7));
            }
        }
    }

    // Takes "lr", "tb" or one letter with a fraction of 0 to 1: "w:0.5" gives ChartWidth 0.5. An
    // unknown letter is ignored, while a known one with a bad fraction is listed as a problem.
    void layout(const QString &item, const QString &value)
    {
        if (value == QLatin1String("lr")) {
            add(ImportAction::Layout, 1);
            return;
        }
        if (value == QLatin1String("tb")) {
            add(ImportAction::Layout, 2);
            return;
        }
        if (value.size() < 3 || value.at(1) != QLatin1Char(':'))
            return;
        const std::optional<double> f = number(value.mid(2));
        static const QString which = QStringLiteral("xywh");
        const qsizetype k = which.indexOf(value.at(0));
        if (k < 0)
            return;
        if (!f || *f < 0 || *f > 1) {
            bad(item + QStringLiteral(" (layout:") + value + QLatin1Char(')'));
            return;
        }
        // Runs parallel to the letters "xywh": k indexes both, so they must be changed together,
        // and the test for a negative k has to come first.
        const ImportAction::Kind kinds[] = {
            ImportAction::ChartLeft, ImportAction::ChartTop, ImportAction::ChartWidth, ImportAction::ChartHeight};
        add(kinds[k], 0, *f);
    }

    ImportLine &m_line;
    QStringList &m_problems;
    QString m_where;
};

}  // namespace

QString GetOptionText(const QString &line)
{
    const qsizetype marker = line.indexOf(kMarker);
    return marker < 0 ? QString() : line.mid(marker + kMarker.size());
}

// Splits "Red/o:c,d:255;0;0" into the text "Red" and the items "c" and "d:255;0;0", which become
// CorrectAnswer and AnswerColour 255.
ImportLine ParseImportLine(const QString &raw, bool question, QStringList &problems, const QString &where)
{
    ImportLine line;
    const qsizetype marker = raw.indexOf(kMarker);
    line.text = marker < 0 ? raw : raw.left(marker);
    line.optionText = GetOptionText(raw);
    // No marker and a marker with nothing after it end alike here, though in the second case the
    // marker has already been cut from the text.
    if (line.optionText.isEmpty())
        return line;
    OptionReader reader(line, problems, where);
    // Commas always separate items, so no value can contain one. Doubled or trailing commas give
    // empty items, which are skipped.
    for (const QString &item : line.optionText.split(QLatin1Char(','))) {
        if (item.isEmpty())
            continue;
        const bool bare = item.size() == 1;
        // Only an answer's "c" stands without a value.
        if (bare && !(!question && item.at(0).toLower() == QLatin1Char('c'))) {
            problems << QStringLiteral("%1: the option \"%2\" was left out").arg(where, item);
            continue;
        }
        // Together with the tests above, this gives OptionReader what it relies on: a code at
        // index 0 and, unless the item is a bare "c", a colon at index 1.
        if (!bare && item.at(1) != QLatin1Char(':')) {
            problems << QStringLiteral("%1: the option \"%2\" was left out").arg(where, item);
            continue;
        }
        if (question)
            reader.question(item);
        else
            reader.answer(item);
    }
    return line;
}

ImportQuestion ParseImportBlock(const QStringList &lines, QStringList &problems, const QString &where)
{
    ImportQuestion q;
    q.lines = lines;
    // The line break at the end of a file leaves an empty last line, which is not an answer.
    while (!q.lines.isEmpty() && q.lines.last().isEmpty())
        q.lines.removeLast();
    if (q.lines.isEmpty())
        return q;
    q.question = ParseImportLine(q.lines.at(0), true, problems, where);
    for (qsizetype i = 1; i < q.lines.size(); ++i) {
        // An empty line between answers is skipped here but stays in q.lines, so after one, answer
        // k is no longer line k + 1.
        if (q.lines.at(i).isEmpty())
            continue;
        const QString answerWhere = where + QStringLiteral(", answer %1").arg(q.answers.size() + 1);
        // Answers past the eleventh are only previewed: their options do not matter.
        QStringList ignored;
        q.answers << ParseImportLine(
            q.lines.at(i), false, q.answers.size() < kMaxAnswers ? problems : ignored, answerWhere);
    }
    return q;
}

// With 255, 0, 0 the line "Red/o:c,d:1;2;3,g:x" becomes "Red/o:c,d:255;0;0,g:x"; the items around
// the colour keep their place.
QString WithAnswerColour(const QString &line, int red, int green, int blue)
{
    const QString item = QStringLiteral("d:%1;%2;%3").arg(red).arg(green).arg(blue);
    const qsizetype marker = line.indexOf(kMarker);
    if (marker < 0)
        return line + kMarker + item;
    const qsizetype optionsAt = marker + kMarker.size();
    // The search starts behind the marker so that a "d:" in the answer's own text is not touched.
    const qsizetype d = line.indexOf(QLatin1String("d:"), optionsAt);
    if (d < 0)
        return line + QLatin1Char(',') + item;
    qsizetype end = line.indexOf(QLatin1Char(','), d);
    if (end < 0)
        end = line.size();
    return line.left(d) + item + line.mid(end);
}

// The codes follow no formula: 0 to 5 are pie, column and bar, each in 2D and then 3D, 6 to 8 have
// no entry, and cylinders, pyramids and donuts come after. The caller must handle the empty
// result.
std::optional<ChartTypeButtons> DefaultChartTypeButtons(int code)
{
    switch (code) {
    case 0: return ChartTypeButtons{0, 0};
    case 1: return ChartTypeButtons{0, 1};
    case 2: return ChartTypeButtons{2, 0};
    case 3: return ChartTypeButtons{2, 1};
    case 4: return ChartTypeButtons{1, 0};
    case 5: return ChartTypeButtons{1, 1};
    case 9: return ChartTypeButtons{2, 2};
    case 10: return ChartTypeButtons{1, 2};
    case 11: return ChartTypeButtons{1, 3};
    case 12: return ChartTypeButtons{2, 3};
    case 13: return ChartTypeButtons{3, 0};
    case 14: return ChartTypeButtons{3, 1};
    default: return std::nullopt;
    }
}

int GetColourComponent(qint64 colour, int position)
{
    if (position < 1 || position > 3 || colour > 16777215)
        return -1;
    // Undoes the packing done by rgb: for 33023 and position 2, shifting by 8 bits leaves 128.
    return int((colour >> (8 * (position - 1))) & 255);
}

// Collects names from the whole file before judging any, because a name can clash with one in a
// later question. All names are compared in lower case. With "a", "b", "a" given, no such files
// and no suggestions, the result is "a".
QStringList ReplacedGroupNames(const QList<ImportQuestion> &questions, const QString &folder)
{
    QStringList named;  // every name a question gives, lower case, in file order
    QStringList suggested;  // names the question's own group list would suggest
    for (const ImportQuestion &q : questions) {
        for (const ImportAction &a : q.question.actions) {
            // A question can ask for the group of an answer it does not have; the test keeps such
            // a number from indexing past the list.
            if (a.kind == ImportAction::GroupAnswer && a.number < q.answers.size())
                suggested << wizard::SuggestGroupName(q.answers.at(a.number).text, folder).toLower();
        }
        for (qsizetype i = 0; i < q.answers.size() && i < kMaxAnswers; ++i) {
            for (const ImportAction &a : q.answers.at(i).actions) {
                if (a.kind == ImportAction::AnswerGroup)
                    named << a.text.toLower();
            }
        }
    }
    QStringList replaced;
    for (const QString &name : std::as_const(named)) {
        if (replaced.contains(name))
            continue;
        const bool exists = fileExists(findFileNoCase(folder, name + QStringLiteral(".grp")));
        if (exists || named.count(name) > 1 || suggested.contains(name))
            replaced << name;
    }
    return replaced;
}

QString UnknownFileMessage()
{
    return QStringLiteral("Unknown file type or invalid file format.");
}

ImportParse ParseImportText(const QString &text)
{
    ImportParse parse;
    QString t = text;
    // Line ends as CR LF or LF alone; a "\n" written in a text is a break inside that text.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // This must follow the CR LF replacement: done first, a written "\n" at the end of a line
    // would form a CR LF with the real line end, and the break would be lost. From here on a CR
    // marks a break inside a text and LF ends a line.
    t.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    // With two empty lines in a row, the next block starts with an empty line and is dropped
    // below.
    const QStringList blocks = t.split(QStringLiteral("\n\n"));
    for (const QString &block : blocks) {
        const QStringList lines = block.split(QLatin1Char('\n'));
        // The size is tested first so that the three lines can be read. Blocks of nothing but
        // white space are not counted as dropped.
        if (lines.size() < 3 || lines.at(0).isEmpty() || lines.at(1).isEmpty() || lines.at(2).isEmpty()) {
            if (!block.trimmed().isEmpty())
                ++parse.droppedBlocks;
            continue;
        }
        // Counts accepted questions, so after a dropped block the number is lower than the
        // question's place in the file.
        const QString where = QStringLiteral("Question %1").arg(parse.questions.size() + 1);
        parse.questions << ParseImportBlock(lines, parse.problems, where);
    }
    return parse;
}

ImportFileRead ReadImportFile(const QString &path)
{
    // ok starts false and is set just before the last return, so each early return reports a
    // failure along with its error text.
    ImportFileRead read;
    if (!path.endsWith(QLatin1String(".txt"))) {
        read.error = UnknownFileMessage();
        return read;
    }
    const TextRead file = readWholeFile(path);
    if (!file.ok) {
        read.error = QStringLiteral("The file %1 could not be read.").arg(QFileInfo(path).fileName());
        return read;
    }
    if (file.text.isEmpty()) {
        read.error = UnknownFileMessage();
        return read;
    }
    read.parse = ParseImportText(file.text);
    // The parse stays in the result here, so its count of dropped blocks can still be read beside
    // the error.
    if (read.parse.questions.isEmpty()) {
        read.error = QStringLiteral("The file holds no question that can be imported: each question needs its "
                                    "question line and at least two answers, one a line, and an empty line "
                                    "between questions.");
        return read;
    }
    read.ok = true;
    return read;
}

}  // namespace tallix::columns::import
