/*
 * Reads a vote's settings file item by item into VoteSettings, and builds the definition, text and
 * path of the template for a given number of options. Reading goes by position: the file's items
 * carry no names here, so the order of calls in LoadVoteSettings is the file layout itself, and a
 * skip left out would shift every value after it. A small reader class clears the error after each
 * item, so one bad item does not end the reading. The template's text is written in the layout
 * that this order of calls expects.
 */
#include "rirare/voterun/VoteSettings.h"

#include "common/Files.h"
#include "common/Records.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "rirare/store/NewProcess.h"
#include "rirare/voterun/RirareFiles.h"

namespace tallix::rirare {

namespace {
// Item-by-item reading: a failed item keeps the earlier value and reading goes on.
class ItemReader
{
public:
    explicit ItemReader(RecordReader &r)
        : m_r(r)
    { }
    template<typename T, typename Read>
    void item(T &target, Read read)
    {
        const auto v = read(m_r);
        if (m_r.ok())
            target = T(v);
        else
            m_r.clearError();
    }
    // The error is cleared after each skipped item, so a skip that fails does not count against
    // the item read next. A count of 0 skips nothing.
    void skip(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_r.skip();
            m_r.clearError();
        }
    }

private:
    RecordReader &m_r;
};

qint16 readInt16(RecordReader &r)
{
    return r.readInt16();
}
qint32 readLong(RecordReader &r)
{
    return qint32(r.readInt());
}
float readSingle(RecordReader &r)
{
    return float(r.readNumber());
}
QString readText(RecordReader &r)
{
    return r.readString();
}
}  // namespace

QString MissingVoteSettingsMessage(const QString &path)
{
    return QStringLiteral("Could not find ") + path + QStringLiteral(".");
}

QString UnrecognisedVoteTypeMessage(qint16 voteType)
{
    return QStringLiteral("Unrecognised vote type: ") + QString::number(voteType);
}

VoteSettingsRead LoadVoteSettings(
    const QString &path, VoteSettings &v, double screenWidthTwips, double screenHeightTwips)
{
    // Reset before the file is looked for: an axis colour from an earlier vote does not carry over
    // when the file is missing, the type is unrecognised or the item cannot be read.
    v.resultAxisColour = 0;
    if (!fileExists(path))
        return VoteSettingsRead::Missing;
    RecordReader r = RecordReader::fromFile(path);
    ItemReader in(r);
    VoteSettingsRead result = VoteSettingsRead::Loaded;
    in.skip();  // title
    in.item(v.optionCount, readInt16);
    in.item(v.voteType, readInt16);
    in.item(v.chartAreaLeft, readSingle);
    in.item(v.chartAreaTop, readSingle);
    in.item(v.chartAreaWidth, readSingle);
    in.item(v.chartAreaHeight, readSingle);
    // All four must be at most 1 to be scaled: on a screen 20000 twips wide, left 0.1 becomes 2000
    // and width 0.8 becomes 16000. One value above 1 leaves all four as they are.
    if (v.chartAreaLeft <= 1 && v.chartAreaTop <= 1 && v.chartAreaWidth <= 1 && v.chartAreaHeight <= 1) {
        v.chartAreaLeft = float(v.chartAreaLeft * screenWidthTwips);
        v.chartAreaWidth = float(v.chartAreaWidth * screenWidthTwips);
        v.chartAreaTop = float(v.chartAreaTop * screenHeightTwips);
        v.chartAreaHeight = float(v.chartAreaHeight * screenHeightTwips);
    }
    in.item(v.resultChartMode, readInt16);
    in.item(v.resultLabelMode, readInt16);
    // The type is judged only after the chart area and the two result modes were read, so those
    // are taken even for an unrecognised type. The picture and onFinish then keep their earlier
    // values.
    if (v.voteType < 0 || v.voteType > 5) {
        result = VoteSettingsRead::UnrecognisedType;
    } else {
        // The option count decides where the later items lie: with 3 options, 3 items are passed
        // at 7 and 6 at 12. A negative count is taken as 0.
        const int options = std::max<int>(0, v.optionCount);
        in.skip(options);  // 7: one value per option
        in.skip();  // 8: scale value
        in.skip(2);  // 9
        in.skip();  // 10: a text
        in.skip();  // 11: count-down seconds
        in.skip(2 * options);  // 12: two values per option
        in.skip();  // 13: a colour
        in.skip(4);  // 14: font name, bold, italic, size
        in.item(v.resultAxisColour, readLong);  // 15
        in.skip();  // 16
        in.skip();  // 17
        in.item(v.voteBoxPicture, readText);  // 18
        in.item(v.onFinish, readInt16);  // 19
        if (v.onFinish < 0)
            v.onFinish = 0;
        // 20 to 26 are not used here.
    }
    // Reached for an unrecognised type too, so a width or height of 0 or less leaves here as 1
    // twip in either case.
    if (v.chartAreaWidth <= 0)
        v.chartAreaWidth = 1;
    if (v.chartAreaHeight <= 0)
        v.chartAreaHeight = 1;
    return result;
}

formats::VoteDefinition VoteSettingsTemplate(int n)
{
    formats::VoteDefinition d;
    d.AnswerCount = qint16(n);
    d.VoteType = 1;
    // The four chart values are fractions, all at most 1, so LoadVoteSettings scales them to the
    // screen when it reads the template.
    d.ChartLeft = 0.1f;
    d.ChartTop = 0.55f;
    d.ChartWidth = 0.8f;
    d.ChartHeight = 0.4f;
    // All eleven colours are filled whatever n is, not only those of the options in use.
    for (int i = 0; i < 11; ++i)
        d.AnswerColours[size_t(i)] = defaultAnswerColour(i);
    d.PieElevation = 270;
    d.GraphFontName = QStringLiteral("Arial");
    d.GraphFontSize = 20;
    d.GraphFontColour = 0;
    d.OnFinish = 0;
    d.VoteBoxLeft = 0.46f;
    d.VoteBoxTop = 0.9f;
    return d;
}

QString VoteSettingsTemplateText(int n)
{
    formats::TlxWriteOptions options;
    // The older layout: its font line has the four items the run reads before the axis colour.
    options.version = QStringLiteral("1");
    return formats::VoteDefinitionText(VoteSettingsTemplate(n), options).text;
}

QString VoteSettingsTemplatePath(const QString &installFolder, int n)
{
    return findFileNoCase(installFolder, kRirareFolder + QStringLiteral("rirare%1.mtx").arg(n));
}

}  // namespace tallix::rirare
