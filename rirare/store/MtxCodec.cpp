#include "rirare/store/MtxCodec.h"

#include "common/Records.h"
#include "common/Val.h"
#include "platform/crypto/PasswordHash.h"

#include <QFileInfo>
#include <QSet>

#include <optional>

namespace tallix::rirare {
namespace {

const QString kEndSoundKeyword = QStringLiteral("ENDOFVOTESOUND");
const QString kResultsTableKeyword = QStringLiteral("ShowResultsTable");
const QString kCategoriesCorrupt = QStringLiteral(
    "The categories are corrupt, load failed\r\nYou need to check all preferences and category settings");

QString prepared(QString &text)
{
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return text;
}

// Splits a line at the commas outside double quotes and removes the quotes.
QStringList splitOutsideQuotes(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields << field, field.clear();
        else
            field += c;
    }
    fields << field;
    return fields;
}

std::optional<bool> boolOf(const QString &field)
{
    const QString t = field.trimmed();
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (isNumeric(t))
        return val(t) != 0;
    return std::nullopt;
}

std::optional<qint16> wholeOf(const QString &field)
{
    if (!isNumeric(field.trimmed()))
        return std::nullopt;
    const qint64 n = roundHalfEven(val(field));
    if (n < -32768 || n > 32767)
        return std::nullopt;
    return qint16(n);
}

qint16 leadingWhole(const QString &field)
{
    return qint16(std::clamp<qint64>(roundHalfEven(val(field)), -32768, 32767));
}

// The decimal form of the statistics line: a blank before a value that is not negative.
QString signedText(const QString &number)
{
    return number.startsWith(QLatin1Char('-')) ? number : QLatin1Char(' ') + number;
}

// Twips from a stored rectangle value: a fraction of the reference size, or older twips above 1.
float fromStored(double value, double reference)
{
    return float(value > 1 ? value : value * reference);
}

QString textOfCodes(const QList<qint16> &codes)
{
    QString text;
    for (const qint16 code : codes) {
        if (code >= 0x80 && code <= 0xFF)
            text += decodeText(QByteArray(1, char(code)));
        else
            text += QChar(char16_t(quint16(code)));
    }
    return text;
}

class Reader
{
public:
    Reader(RirareProcess &p, const QString &text, const LoadHooks &hooks)
        : m_p(p)
        , m_r(text)
        , m_hooks(hooks)
    { }

    void read();
    bool ended() const { return m_ended; }
    bool categoriesCorrupt() const { return m_categoriesCorrupt; }

private:
    // After each reading step: false when the file ended early and reading stops.
    bool settle();
    void message(const QString &text, MessageIcon icon, const QString &title)
    {
        if (m_hooks.showMessage)
            m_hooks.showMessage(text, icon, title);
    }
    void info(const QString &text)
    {
        if (m_hooks.showInfo)
            m_hooks.showInfo(text);
    }
    bool installed(const QString &name) const
    {
        return m_hooks.isFontInstalled ? m_hooks.isFontInstalled(name) : !name.isEmpty();
    }

    void i16(qint16 &t)
    {
        const qint16 v = m_r.readInt16();
        if (m_r.ok())
            t = v;
    }
    void i32(qint32 &t)
    {
        const qint64 v = m_r.readInt();
        if (m_r.ok())
            t = qint32(v);
    }
    void sng(float &t)
    {
        const double v = m_r.readNumber();
        if (m_r.ok())
            t = float(v);
    }
    void dbl(double &t)
    {
        const double v = m_r.readNumber();
        if (m_r.ok())
            t = v;
    }
    void bln(bool &t)
    {
        const bool v = m_r.readBool();
        if (m_r.ok())
            t = v;
    }
    void str(QString &t)
    {
        const QString v = m_r.readString();
        if (m_r.ok())
            t = v;
    }
    // A count of a list: a negative one counts as none.
    int count()
    {
        qint16 n = 0;
        i16(n);
        return std::max<int>(0, n);
    }

    bool scaleTexts(int k);
    bool texts(QStringList &list);
    enum class FontRule { Notice, Quiet, ArialWhenEmpty };
    bool screenFont(FontSpec &target, FontRule rule);
    bool plainFont(FontSpec &target, bool withColour, bool wholeSize);
    bool readGroupsToG91();
    bool readGroupsToG130();
    void readCategories(int n);
    void categoryError();
    bool readGroupsToG179();
    bool readGroupsToG212();
    bool readGroupsToEnd();
    std::optional<QString> readPassword(bool upperCase);
    void screenLine(AssessmentScreen &screen, const QString &line, double w, double h);

    RirareProcess &m_p;
    RecordReader m_r;
    const LoadHooks &m_hooks;
    bool m_ended = false;
    bool m_inCategories = false;
    bool m_quiet = false;  // inside the screen records: errors pass without a message
    bool m_categoriesReported = false;
    bool m_categoriesCorrupt = false;
};

bool Reader::settle()
{
    if (m_r.ok())
        return !m_ended;
    const bool pastEnd = m_r.error() == RecordError::InputPastEnd;
    if (m_inCategories) {
        categoryError();
    } else if (pastEnd && !m_quiet) {
        m_ended = true;
        return false;
    } else if (!m_quiet) {
        message(m_r.errorText(), MessageIcon::None, QString());
    }
    // The next step starts on the next line: the items left on the failed line are passed over
    // so that they are not read into the following fields.
    const bool midLine = !m_r.atEndOfRecord();
    m_r.clearError();
    if (midLine && !pastEnd)
        m_r.readRecordLine();
    return true;
}

#define STEP(...)          \
    do {                   \
        __VA_ARGS__;       \
        if (!settle())     \
            return false;  \
    } while (false)

// A counted list of texts, read entry by entry: a count larger than what the file holds
// allocates only what is read.
bool Reader::texts(QStringList &list)
{
    int m = 0;
    STEP(m = count(); if (m_r.ok()) list.clear());
    for (int j = 0; j < m; ++j) {
        QString entry;
        str(entry);
        if (m_r.error() != RecordError::InputPastEnd)
            list << entry;
        if (!settle())
            return false;
    }
    return true;
}

bool Reader::scaleTexts(int k)
{
    qint16 n = m_p.screens[size_t(k)].pointCount;
    STEP(i16(n); if (m_r.ok()) {
        n = std::max<qint16>(0, n);
        m_p.screens[size_t(k)].pointCount = n;
        m_p.scaleTexts[size_t(k)] = QStringList(n, QString());
    });
    for (int j = 0; j < m_p.scaleTexts[size_t(k)].size(); ++j)
        STEP(str(m_p.scaleTexts[size_t(k)][j]));
    return true;
}

// A screen font line: name, size (whole), bold, italic, strikethrough, underline, colour.
bool Reader::screenFont(FontSpec &target, FontRule rule)
{
    FontSpec f = target;
    STEP(str(f.name); qint16 size = 0; i16(size); if (m_r.ok()) f.size = size; bln(f.bold); bln(f.italic);
         bln(f.strikethrough); bln(f.underline); i32(f.colour));
    if (f.name.isEmpty()) {
        if (rule != FontRule::ArialWhenEmpty)
            return true;
        f = FontSpec{QStringLiteral("Arial"), 12, false, false, false, false, 0};
    }
    if (!installed(f.name)) {
        if (rule != FontRule::Quiet)
            info(QStringLiteral("Font %1 is not installed\r\nDefaulting to Arial").arg(f.name));
        f.name = QStringLiteral("Arial");
    }
    target = f;
    return true;
}

// A font of the item list window (no colour) or the voting screen's item and chart fonts.
bool Reader::plainFont(FontSpec &target, bool withColour, bool wholeSize)
{
    FontSpec f = target;
    STEP(str(f.name); if (wholeSize) {
        qint16 size = 0;
        i16(size);
        if (m_r.ok())
            f.size = size;
    } else dbl(f.size);
         bln(f.bold); bln(f.italic); bln(f.strikethrough); bln(f.underline); if (withColour) i32(f.colour));
    if (wholeSize) {
        // The item list window's fonts: an empty name leaves the font; a missing one is Arial.
        if (f.name.isEmpty())
            return true;
        if (!installed(f.name)) {
            info(QStringLiteral("Font %1 is not installed\r\nDefaulting to Arial").arg(f.name));
            f.name = QStringLiteral("Arial");
        }
    } else if (!installed(f.name)) {
        f.name = QStringLiteral("Arial");
    }
    target = f;
    return true;
}

// The stored password: its length, then one character code a line. Nothing when a line failed:
// the password then keeps its value rather than become another one.
std::optional<QString> Reader::readPassword(bool upperCase)
{
    qint16 length = 0;
    i16(length);
    bool failed = !m_r.ok();
    if (!settle())
        return std::nullopt;
    QList<qint16> codes;
    for (int j = 0; j < length; ++j) {
        qint16 code = 0;
        i16(code);
        failed = failed || !m_r.ok();
        if (!settle())
            return std::nullopt;
        codes << code;
    }
    if (failed)
        return std::nullopt;
    const QString stored = textOfCodes(codes);
    if (crypto::IsPasswordHash(stored))
        return stored;
    return crypto::HashPassword(upperCase ? stored.toUpper() : stored);
}

bool Reader::readGroupsToG91()
{
    RirareProcess &p = m_p;
    // The header line, as a vote settings file begins.
    STEP(m_r.readString(); i16(p.optionCount); i16(p.voteType); sng(p.chartAreaLeft); sng(p.chartAreaTop);
         sng(p.chartAreaWidth); sng(p.chartAreaHeight); i16(p.resultChartMode); i16(p.resultLabelMode));
    if (p.optionCount <= 1)
        p.optionCount = 2;

    int n = 0;
    STEP(n = count(); if (m_r.ok()) p.items = QList<RiskItem>(n));
    for (RiskItem &item : p.items) {
        STEP(str(item.text); i16(item.identifierIndex); i16(item.itemNumber); bln(item.selectedForVoting);
             str(item.notes));
        for (int k = 0; k < 9; ++k)
            bln(item.voteOnAssessment[size_t(k)]);
        item.voteOnAssessment[9] = true;
        item.owners.clear();
        item.rootCauses.clear();
        if (!settle())
            return false;
    }
    if (!scaleTexts(0) || !scaleTexts(1))
        return false;
    STEP(str(p.currentItemText); str(p.assessmentNames[0]); str(p.assessmentNames[1]));
    STEP(str(p.listTitle));
    if (!plainFont(p.listGridFont, false, true) || !plainFont(p.listTitleFont, false, true))
        return false;
    STEP(i32(p.listTitleColour));
    STEP(i32(p.listGridFixedColour));
    STEP(i16(p.runByAssessment));
    STEP(i16(p.showBarGraph));
    STEP(i16(p.averageOrder));
    STEP(i16(p.showAveragesAfter[0]));
    STEP(i16(p.showAveragesAtEnd));
    STEP(i16(p.showListBeforePolling));
    STEP(i16(p.showScatter));
    STEP(i16(p.cofISizes[0][0]));
    STEP(i16(p.backgroundPicture));
    STEP(i16(p.backgroundGradient));
    STEP(i16(p.gradientFromRed); i16(p.gradientFromGreen); i16(p.gradientFromBlue));
    STEP(i16(p.gradientToRed); i16(p.gradientToGreen); i16(p.gradientToBlue));
    STEP(i16(p.gradientDirection));
    for (int k = 0; k < 100; ++k) {
        OverlayText &o = p.overlays[size_t(k)];
        STEP(str(o.text); i32(o.fillColour); bln(o.visible); i16(o.fillStyle));
        STEP(i32(o.foreColour); str(o.fontName); bln(o.fontBold); bln(o.fontItalic); i16(o.fontSize));
    }
    if (!screenFont(p.screens[0].titleFont, FontRule::Notice))
        return false;
    p.screens[9] = p.screens[0];
    if (!screenFont(p.screens[1].titleFont, FontRule::Notice) || !screenFont(p.screens[0].scaleFont, FontRule::Notice)
        || !screenFont(p.screens[1].scaleFont, FontRule::Notice))
        return false;
    STEP(i16(p.showListTitleAtStart));
    STEP(i16(p.spareSetting));
    STEP(i16(p.percentOrNumber));
    STEP(str(p.backgroundPicturePath));
    STEP(sng(p.textAreaLeft); sng(p.textAreaTop); sng(p.textAreaWidth); sng(p.textAreaHeight));
    if (!scaleTexts(2))
        return false;
    STEP(str(p.assessmentNames[2]));
    if (!screenFont(p.screens[2].scaleFont, FontRule::Notice) || !screenFont(p.screens[2].titleFont, FontRule::Notice))
        return false;
    STEP(i32(p.graphLabelColour));
    STEP(i32(p.blobColours[0]));
    STEP(for (AssessmentDef &a : p.assessments) if (&a != &p.assessments[9]) bln(a.active));
    STEP(for (int k = 0; k < 9; ++k) bln(p.assessments[size_t(k)].showEndMessage));
    STEP(for (int k = 0; k < 9; ++k) str(p.assessments[size_t(k)].endMessage));
    STEP(i32(p.averageGraphBarColour));
    STEP(i16(p.onFinish));
    STEP(i16(p.averageGraphBarCount));
    STEP(i16(p.blobSize); i32(p.spareColour));
    STEP(i32(p.graphFontColour); i32(p.graphFontShadowColour));
    STEP(str(p.graphFontName); i16(p.graphFontSize); bln(p.graphFontBold); bln(p.graphFontItalic));
    if (p.graphFontName.isEmpty() || !installed(p.graphFontName)) {
        info(QStringLiteral("Font %1 is not installed\r\nDefaulting to Arial").arg(p.graphFontName));
        p.graphFontName = QStringLiteral("Arial");
    }
    for (int k = 0; k < 9; ++k) {
        FontSpec &f = p.screens[size_t(k)].chartFont;
        f.name = p.graphFontName;
        f.size = p.graphFontSize;
        f.bold = p.graphFontBold;
        f.italic = p.graphFontItalic;
    }
    for (int k = 0; k < 10; ++k) {
        STEP(i32(p.columnColours[size_t(k)]); i32(p.columnTopColours[size_t(k)]); i32(p.columnSideColours[size_t(k)]));
        for (AssessmentScreen &s : p.screens)
            s.optionColours[size_t(k)] = p.columnColours[size_t(k)];
    }
    if (!scaleTexts(3) || !scaleTexts(4))
        return false;
    STEP(str(p.assessmentNames[3]); str(p.assessmentNames[4]));
    if (!screenFont(p.screens[3].titleFont, FontRule::Notice) || !screenFont(p.screens[4].titleFont, FontRule::Notice)
        || !screenFont(p.screens[3].scaleFont, FontRule::Notice)
        || !screenFont(p.screens[4].scaleFont, FontRule::Notice))
        return false;
    for (ColourBand &b : p.graphBands)
        STEP(i32(b.colour); sng(b.low); sng(b.high));
    STEP(i16(p.cofISizes[1][0]));
    STEP(for (int k = 0; k < 9; ++k) i16(p.assessments[size_t(k)].votingPosition));
    STEP(i16(p.cofIAssessment[0]));
    if (!scaleTexts(5))
        return false;
    STEP(str(p.assessmentNames[5]));
    if (!screenFont(p.screens[5].titleFont, FontRule::Notice) || !screenFont(p.screens[5].scaleFont, FontRule::Notice))
        return false;
    STEP(i16(p.cofIPair[0]));
    if (p.cofIPair[0] < 0 || p.cofIPair[0] > 4)
        p.cofIPair[0] = 9;
    STEP(i16(p.scaleMode));
    for (int k = 0; k < 9; ++k) {
        for (ColourBand &b : p.assessments[size_t(k)].bands)
            STEP(i32(b.colour); sng(b.low); sng(b.high));
    }
    STEP(i16(p.averagePairs));
    STEP(i16(p.drawPairLines[0]); i16(p.drawPairLines[1]));
    STEP(i32(p.pairLineColours[0]); i32(p.pairLineColours[1]));
    STEP(i32(p.blobColours[0]); i32(p.blobColours[1]); i32(p.blobColours[2]));
    for (int k = 1; k <= 8; ++k)
        STEP(i16(p.showAveragesAfter[size_t(k)]));
    for (int k = 0; k < 10; ++k)
        STEP(i16(p.showRirareAfter[size_t(k)]));
    STEP(n = count(); if (m_r.ok()) p.boundaries = QList<BoundaryLine>(n));
    for (BoundaryLine &b : p.boundaries)
        STEP(i32(b.colour); i16(b.vertical); i16(b.cellIndex); i16(b.farEdge));
    STEP(i32(p.cutterColour));
    STEP(i16(p.overlaysAuto); p.overlaysShown = p.overlaysAuto);
    STEP(i16(p.cofIAuto[0]); p.cofIShown[0] = p.cofIAuto[0]);
    STEP(i16(p.boundariesAuto); p.boundariesShown = p.boundariesAuto);
    STEP(i16(p.plotSnap));
    return scaleTexts(6);
}

bool Reader::readGroupsToG130()
{
    RirareProcess &p = m_p;
    if (!scaleTexts(7) || !scaleTexts(8))
        return false;
    STEP(str(p.assessmentNames[6]); str(p.assessmentNames[7]); str(p.assessmentNames[8]));
    if (!screenFont(p.screens[6].titleFont, FontRule::Notice) || !screenFont(p.screens[7].titleFont, FontRule::Notice)
        || !screenFont(p.screens[8].titleFont, FontRule::Quiet)
        || !screenFont(p.screens[6].scaleFont, FontRule::ArialWhenEmpty)
        || !screenFont(p.screens[7].scaleFont, FontRule::Notice)
        || !screenFont(p.screens[8].scaleFont, FontRule::Notice))
        return false;
    STEP(i16(p.saveOnClose));
    STEP(i32(p.sideListBackColour));
    STEP(bln(p.sideListFontBold); bln(p.sideListFontItalic); str(p.sideListFontName); dbl(p.sideListFontSize);
         i32(p.sideListForeColour));
    if (p.sideListFontName.isEmpty())
        p.sideListFontName = QStringLiteral("Arial");
    STEP(i16(p.buttonsDisplay));
    STEP(i16(p.trapMouse));

    qint16 n = 0;
    STEP(i16(n));
    readCategories(n);
    if (!settle())
        return false;

    STEP(i16(p.cofIPair[1]));
    if (p.cofIPair[1] < 0 || p.cofIPair[1] > 4)
        p.cofIPair[1] = 9;
    STEP(i16(p.cofIAssessment[1]));
    STEP(i32(p.blobColours[3]); i16(p.drawPairLines[2]); i32(p.pairLineColours[2]));
    STEP(i16(p.scatterDisplayOption));
    STEP(i16(p.cofIFixedSize[0]); i16(p.cofIFixedSize[1]));
    STEP(bln(p.subgroupFilterOn); str(p.subgroupFilterName));
    STEP(bln(p.showItemIdentifier));
    STEP(str(p.sifterTitle); str(p.sifterOptionTexts[0]); str(p.sifterOptionTexts[1]));
    for (FontSpec &f : p.sifterFonts)
        STEP(bln(f.bold); bln(f.italic); str(f.name); dbl(f.size); bln(f.strikethrough); bln(f.underline);
             i32(f.colour));
    STEP(i16(p.sifterSettings[0]); i16(p.sifterSettings[1]); i16(p.sifterSettings[2]));
    STEP(i16(p.sifterKeyLetters[0]); i16(p.sifterKeyLetters[1]); i16(p.sifterLabelAlign[0]);
         i16(p.sifterLabelAlign[1]));
    STEP(i16(p.runByCategory));
    STEP(i16(p.categoryEndMessage); i16(p.categoryAverageGraph); i16(p.categoryMessageKind);
         i16(p.categoryAverageGraphKind));
    STEP(i16(p.showSelectedBeforePolling));
    STEP(i16(p.sifterGraphic));
    STEP(i16(p.listItemsYetToVote));
    STEP(i16(p.spellCheckLanguage));
    return true;
}

void Reader::categoryError()
{
    if (!m_categoriesReported)
        message(kCategoriesCorrupt, MessageIcon::Stop, kMatrixTitle);
    m_categoriesReported = true;
    m_categoriesCorrupt = true;
}

void Reader::readCategories(int n)
{
    RirareProcess &p = m_p;
    const auto allItems = [&] {
        QList<qint16> members;
        for (const RiskItem &item : p.items)
            members << item.identifierIndex;
        return members;
    };
    if (n <= 0) {
        p.categories = {Category{QStringLiteral("unallocated"), allItems(), false, false}};
    } else {
        p.categories = QList<Category>(n);
        m_inCategories = true;
        int lastFields = 0;
        for (Category &c : p.categories) {
            bool older = false;
            QString line = m_r.readRecordLine();
            if (m_r.ok()) {
                const qsizetype firstComma = line.indexOf(QLatin1Char(','));
                const qsizetype lastQuote = line.lastIndexOf(QLatin1Char('"'));
                if (firstComma >= 0 && firstComma < lastQuote) {
                    for (qsizetype i = 0; i < lastQuote; ++i) {
                        if (line[i] == QLatin1Char(','))
                            line[i] = QLatin1Char(';');
                    }
                }
                QStringList fields = line.split(QLatin1Char(','));
                fields[0].remove(QLatin1Char('"'));
                lastFields = int(fields.size());
                c.name = fields[0];
                if (fields.size() >= 3) {
                    const std::optional<bool> shown = boolOf(fields[1]);
                    const std::optional<bool> selected = boolOf(fields[2]);
                    if (shown)
                        c.shown = *shown;
                    if (selected)
                        c.selected = *selected;
                    if (!shown || !selected)
                        categoryError();
                } else {
                    c.shown = c.selected = true;
                    older = true;
                }
            }
            settle();
            const int m = count();
            if (m_r.ok())
                c.members.clear();
            settle();
            // Entry by entry, so that a count the file does not hold allocates nothing.
            for (int j = 0; j < m; ++j) {
                qint16 member = 0;
                i16(member);
                if (older)
                    m_r.readInt16(), m_r.readInt16();
                const bool pastEnd = m_r.error() == RecordError::InputPastEnd;
                if (!pastEnd)
                    c.members << member;
                settle();
                if (pastEnd)
                    break;
            }
        }
        m_inCategories = false;
        if (lastFields == 1 && !m_hooks.wizardMode) {
            p.categories = {Category{QStringLiteral("unallocated"), {}, true, true}};
            if (!m_categoriesReported) {
                message(QStringLiteral("Your categories are corrupt, please right click your list and modify categories"),
                    MessageIcon::Information, kMatrixTitle);
            }
        }
    }

    // Every item that no category holds goes to category 0.
    QSet<qint16> held;
    for (const Category &c : std::as_const(p.categories))
        held.unite(QSet<qint16>(c.members.cbegin(), c.members.cend()));
    for (const RiskItem &item : std::as_const(p.items)) {
        if (!held.contains(item.identifierIndex))
            p.categories[0].members << item.identifierIndex;
    }
    // Later duplicates of a member are dropped; the order stays.
    for (Category &c : p.categories) {
        QList<qint16> kept;
        QSet<qint16> seen;
        for (const qint16 m : std::as_const(c.members)) {
            if (m != -1 && !seen.contains(m)) {
                seen.insert(m);
                kept << m;
            }
        }
        c.members = kept;
    }
}

bool Reader::readGroupsToG179()
{
    RirareProcess &p = m_p;
    for (QList<NamedList> *types : {&p.ownerTypes, &p.rootCauseTypes}) {
        int t = 0;
        STEP(t = count(); if (m_r.ok()) *types = QList<NamedList>(t));
        for (NamedList &type : *types) {
            STEP(str(type.name));
            if (!texts(type.entries))
                return false;
        }
    }
    STEP(i16(p.textZoom[0]));
    int itemCount = 0;
    STEP(itemCount = count());
    for (int i = 0; i < itemCount; ++i) {
        // The count is the file's own; lines of items the list lacks are read and dropped.
        RiskItem spare;
        RiskItem &item = i < p.items.size() ? p.items[i] : spare;
        if (!texts(item.owners) || !texts(item.rootCauses))
            return false;
    }
    STEP(i16(p.displayCategoryName));
    STEP(i16(p.assignedRootCauseType); i16(p.assignedOwnerType));
    STEP(i16(p.textZoom[1]); i16(p.textZoom[2]));
    STEP(i16(p.listPopupPosition); p.listPopupPosition = std::max<qint16>(0, p.listPopupPosition));
    STEP(for (qint16 &c : p.colourBanding) i16(c));
    STEP(i16(p.textZoom[3]); i16(p.textZoom[4]));
    for (int k = 0; k < 9; ++k)
        STEP(i16(p.assessments[size_t(k)].weighting));
    STEP(i16(p.hideVotePlotPoints));
    STEP(str(p.box3Caption));
    STEP(str(p.box4Caption));
    STEP(i16(p.useBox3));
    STEP(i16(p.useBox4));
    for (RiskItem &item : p.items)
        STEP(str(item.box3Text); str(item.box4Text));
    STEP(for (int k = 0; k < 9; ++k) bln(p.assessments[size_t(k)].inWeightedCumulative));
    for (int i = 0; i < p.items.size(); ++i) {
        const QString line = m_r.readLine().trimmed();
        if (m_r.ok()) {
            const QStringList fields = line.split(QLatin1Char(','));
            RiskItem *target = nullptr;
            if (fields.size() == 9) {
                target = &p.items[i];
            } else if (fields.size() >= 10) {
                const double number = val(fields[9]);
                for (RiskItem &item : p.items) {
                    if (item.itemNumber == number) {
                        target = &item;
                        break;
                    }
                }
            } else {
                message(QStringLiteral("Subscript out of range"), MessageIcon::None, QString());
            }
            if (target) {
                for (int k = 0; k < 9; ++k)
                    target->benchmarkValues[size_t(k)] = float(val(fields[k]));
            }
        }
        if (!settle())
            return false;
    }
    STEP(i16(p.autoDisplayBenchmarks));
    STEP(const QString line = m_r.readLine(); if (m_r.ok()) {
        const QStringList fields = line.split(QLatin1Char(';'));
        p.statsBoxOn = leadingWhole(fields[0]);
        if (fields.size() > 1)
            p.statsBoxReserved1 = float(val(fields[1]));
        if (fields.size() > 2)
            p.statsBoxReserved2 = float(val(fields[2]));
        if (fields.size() > 3)
            p.statsBoxPosition = fields[3];
    });
    STEP(i32(p.graphMessageColour));
    STEP(i16(p.listPopupMode));
    STEP(i16(p.useSelectedPlotPairs));
    STEP(for (qint16 &pair : p.plotPairs) i16(pair));
    STEP(str(p.assessmentNames[9]));
    STEP(bln(p.multiplotSettings.enabled));
    STEP(for (bool &in : p.multiplotSettings.included) bln(in));
    STEP(for (int k = 0; k < 9; ++k) str(p.multiplotSettings.labels[size_t(k)]));
    STEP(i16(p.multiplotSettings.kind));
    STEP(i16(p.benchmarkStyle));
    STEP(str(p.benchmarkText));
    STEP(i32(p.benchmarkTextColour));
    STEP(i32(p.benchmarkDotColour));
    STEP(i32(p.benchmarkLineColour));
    STEP(i16(p.benchmarkWhiteBackground));
    if (const std::optional<QString> hash = readPassword(true))
        p.processPassword = *hash;
    if (m_ended)
        return false;
    STEP(str(p.box5Caption));
    STEP(i16(p.useBox5));
    return true;
}

bool Reader::readGroupsToG212()
{
    RirareProcess &p = m_p;
    STEP(str(p.box6Caption));
    STEP(i16(p.useBox6));
    for (RiskItem &item : p.items)
        STEP(str(item.box5Text); str(item.box6Text));
    STEP(i16(p.captureChartKinds[0]));
    FontSpec &lf = p.graphLabelFont;
    STEP(bln(lf.bold); bln(lf.italic); str(lf.name); dbl(lf.size); bln(lf.strikethrough); bln(lf.underline);
         i32(lf.colour));
    STEP(for (int k = 1; k < 5; ++k) i16(p.captureChartKinds[size_t(k)]));
    STEP(i32(p.spareValue));
    for (int k = 0; k < 9; ++k) {
        for (ColourBand &b : p.assessments[size_t(k)].bands)
            STEP(str(b.label));
    }
    STEP(i16(p.cofILegendAuto[0]); i16(p.cofILegendAuto[1]));
    STEP(i16(p.autoSaveOnStart));
    STEP(str(p.box1Caption));
    STEP(str(p.box2Caption));
    STEP(i16(p.useBox2));
    STEP(i32(p.graphGridColour));
    STEP(i16(p.blobShape));
    for (RiskItem &item : p.items)
        STEP(bln(item.isNew));
    int m = 0;
    STEP(m = count(); if (m_r.ok()) p.lookUps = QList<LookUp>(m));
    for (LookUp &l : p.lookUps)
        STEP(str(l.name); str(l.text));
    STEP(i16(p.listOrder));
    STEP(bln(p.reorderAfterAverages); i16(p.reorderDirection); i16(p.reorderKey));
    STEP(i16(p.rirareItemNavigation));
    STEP(i16(p.scatterScaleMode); i16(p.scatterScaleLetters));
    if (const std::optional<QString> hash = readPassword(false))
        p.subgroupPassword = *hash;
    if (m_ended)
        return false;
    STEP(str(p.rirareBackgroundPicture));
    STEP(bln(p.rirareBackgroundAutoShow));
    STEP(i16(p.voteSource));
    STEP(i16(p.overlapLegendAuto));
    STEP(i16(p.startAssessmentIndex));
    STEP(i16(p.showOwner); i16(p.showSublist); i16(p.itemTextShadow); i16(p.overrideRagging));
    FontSpec &pf = p.itemPlotFont;
    STEP(bln(pf.bold); bln(pf.italic); str(pf.name); dbl(pf.size));
    STEP(const QString line = m_r.readLine(); if (m_r.ok()) {
        const QStringList fields = line.split(QLatin1Char(','));
        const std::optional<qint16> box = wholeOf(fields[0]);
        const std::optional<bool> autoNames = fields.size() > 1 ? boolOf(fields[1]) : std::optional<bool>(false);
        const std::optional<qint16> zoom = fields.size() > 2 ? wholeOf(fields[2]) : std::optional<qint16>(0);
        if (box)
            p.shortNameBox = *box;
        if (fields.size() > 1 && autoNames)
            p.autoShortNames = *autoNames;
        if (fields.size() > 2 && zoom)
            p.zoomTextBox = *zoom;
        if (!box || !autoNames || !zoom)
            message(QStringLiteral("Type mismatch"), MessageIcon::None, QString());
    });
    STEP(str(p.cofILegendTitle); for (QString &d : p.cofIDescriptions) str(d));
    return true;
}

void Reader::screenLine(AssessmentScreen &s, const QString &line, double w, double h)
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
    setWhole(3, s.voteKind);
    setWhole(4, s.graphType);
    setBool(5, s.graphAxis);
    setBool(6, s.graphOutline);
    setRect(7, s.itemRect.left, w);
    setRect(8, s.itemRect.top, h);
    setRect(9, s.itemRect.width, w);
    setRect(10, s.titleRect.left, w);
    setRect(11, s.titleRect.top, h);
    setRect(12, s.titleRect.width, w);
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
    if (has(41))
        s.balancePrompt = s.voteKind == 2 || s.voteKind == 3 ? f[41] : QString();
    if (has(42) && isNumeric(f[42].trimmed()))
        s.sifterCutOff = float(val(f[42]));
    setBool(43, m_p.chartShadowFlag);
}

bool Reader::readGroupsToEnd()
{
    RirareProcess &p = m_p;
    STEP(i16(p.sharedTitleAlignment); i16(p.sharedScaleAlignment); i16(p.sharedItemAlignment));
    for (int s = 0; s < 9; ++s) {
        AssessmentScreen &screen = p.screens[size_t(s)];
        screen.titleAlignment = p.sharedTitleAlignment;
        screen.scaleAlignment = p.sharedScaleAlignment;
        screen.itemAlignment = p.sharedItemAlignment;
    }
    for (AssessmentScreen &screen : p.screens) {
        STEP(const QString line = m_r.readRecordLine(); if (m_r.ok() && !line.isEmpty()) {
            const QStringList fields = splitOutsideQuotes(line);
            const std::optional<bool> showTitle = boolOf(fields[0]);
            if (showTitle)
                screen.showTitle = *showTitle;
            const std::optional<bool> showScale = fields.size() > 1 ? boolOf(fields[1]) : std::nullopt;
            if (showScale)
                screen.showScale = *showScale;
            if (fields.size() > 2)
                screen.imagePath = fields[2];
            if (!showTitle || !showScale || fields.size() < 3)
                message(QStringLiteral("Subscript out of range"), MessageIcon::None, QString());
        });
    }
    STEP(i16(p.showAveragesAfter[9]));
    STEP(bln(p.useZeroForAbstain));

    // The screen records: an item that fails leaves its field; nothing is reported.
    const double w = m_hooks.screens.size.width;
    const double h = m_hooks.screens.size.height;
    m_quiet = true;
    for (AssessmentScreen &s : p.screens) {
        STEP(i16(s.titleAlignment); i16(s.scaleAlignment); i16(s.itemAlignment));
        STEP(plainFont(s.itemFont, true, false));
        FontSpec chart = s.chartFont;
        STEP(str(chart.name); dbl(chart.size); bln(chart.bold); bln(chart.italic); bln(chart.strikethrough);
             bln(chart.underline); i32(chart.colour); i32(s.chartShadowColour); bln(s.chartShadow));
        if (!installed(chart.name))
            chart.name = QStringLiteral("Arial");
        s.chartFont = chart;
        for (qint32 &c : s.optionColours)
            STEP(i32(c));
        const QString line = m_r.readRecordLine();
        settle();
        if (line.isEmpty())
            continue;
        screenLine(s, line, w, h);
        for (ScreenRect &r : s.optionRects) {
            const QStringList f = m_r.readLine().split(QLatin1Char(','));
            settle();
            if (f.size() > 0 && !f[0].isEmpty())
                r.left = fromStored(val(f[0]), w);
            if (f.size() > 1)
                r.top = fromStored(val(f[1]), h);
            if (f.size() > 2)
                r.width = fromStored(val(f[2]), w);
        }
    }
    m_quiet = false;

    STEP(i16(p.showAveragesAfter[9]));
    STEP(i16(p.averageBarStyle); i16(p.averageGradient); i32(p.averageGradientStartColour));
    while (!m_r.atEnd() && p.endSoundFile != kEndSoundKeyword) {
        const QString item = m_r.readString();
        if (!m_r.ok())
            break;
        p.endSoundFile = item;
    }
    if (!settle())
        return false;
    if (p.endSoundFile == kEndSoundKeyword) {
        p.endSoundFile.clear();
        STEP(i16(p.endSoundOn); str(p.endSoundFile));
        if (p.endSoundOn < 0 || p.endSoundOn > 1) {
            p.endSoundOn = 0;
            p.endSoundFile.clear();
        }
    }
    if (!m_r.atEnd())
        STEP(m_r.readString(); bln(p.resultsTableAfterItem); bln(p.resultsTableAverage);
             bln(p.resultsTableIndividual); bln(p.resultsTableColourCells));
    return true;
}

void Reader::read()
{
    if (readGroupsToG91() && readGroupsToG130() && readGroupsToG179() && readGroupsToG212())
        readGroupsToEnd();
}

#undef STEP

// Builds the file line by line.
class Writer
{
public:
    explicit Writer(RirareProcess &p, const ReferenceSize &size)
        : m_p(p)
        , m_w(size.width)
        , m_h(size.height)
    { }
    QString write();

private:
    Writer &s(const QString &text)
    {
        m_line.addString(text);
        return *this;
    }
    Writer &ps(QString &text)  // a prepared text
    {
        m_line.addString(prepared(text));
        return *this;
    }
    Writer &i(qint64 v)
    {
        m_line.addInt(v);
        return *this;
    }
    Writer &f(float v)
    {
        m_line.addSingle(v);
        return *this;
    }
    Writer &d(double v)
    {
        m_line.addNumber(v);
        return *this;
    }
    Writer &b(bool v)
    {
        m_line.addBool(v);
        return *this;
    }
    void end()
    {
        m_text += m_line.record();
        m_line.clear();
    }
    void raw(const QString &line) { m_text += line + QLatin1String("\r\n"); }
    void font(const FontSpec &font) { s(font.name).d(font.size).b(font.bold).b(font.italic).b(font.strikethrough).b(font.underline).i(font.colour).end(); }
    void scaleTexts(int k)
    {
        QStringList &texts = m_p.scaleTexts[size_t(k)];
        i(texts.size()).end();
        for (QString &t : texts)
            ps(t).end();
    }
    void password(const QString &stored)
    {
        i(stored.size()).end();
        for (const QChar c : stored)
            i(c.unicode()).end();
    }
    float fw(float twips) const { return float(twips / m_w); }
    float fh(float twips) const { return float(twips / m_h); }
    void box(const ScreenRect &r) { f(fh(r.height)).f(fw(r.left)).f(fh(r.top)).f(fw(r.width)); }

    RirareProcess &m_p;
    double m_w;
    double m_h;
    RecordWriter m_line;
    QString m_text;
};

QString Writer::write()
{
    RirareProcess &p = m_p;
    if (p.showAllBars)
        p.averageGraphBarCount = qint16(p.items.size());
    s(QString()).i(p.optionCount).i(p.previewChartKind).f(p.chartAreaLeft).f(p.chartAreaTop).f(p.chartAreaWidth)
        .f(p.chartAreaHeight).i(5).i(p.resultLabelMode).end();
    i(p.items.size()).end();
    for (RiskItem &item : p.items) {
        ps(item.text).i(item.identifierIndex).i(item.itemNumber).b(item.selectedForVoting).ps(item.notes).end();
        for (int k = 0; k < 9; ++k)
            b(item.voteOnAssessment[size_t(k)]);
        end();
    }
    scaleTexts(0);
    scaleTexts(1);
    ps(p.currentItemText).ps(p.assessmentNames[0]).ps(p.assessmentNames[1]).end();
    ps(p.listTitle).end();
    const FontSpec &g = p.listGridFont;
    s(g.name).d(g.size).b(g.bold).b(g.italic).b(g.strikethrough).b(g.underline).end();
    const FontSpec &t = p.listTitleFont;
    s(t.name).f(float(t.size)).b(t.bold).b(t.italic).b(t.strikethrough).b(t.underline).end();
    i(p.listTitleColour).end();
    i(p.listGridFixedColour).end();
    for (const qint16 v : {p.runByAssessment, p.showBarGraph, p.averageOrder, p.showAveragesAfter[0],
             p.showAveragesAtEnd, p.showListBeforePolling, p.showScatter, p.cofISizes[0][0], p.backgroundPicture,
             p.backgroundGradient})
        i(v).end();
    i(p.gradientFromRed).i(p.gradientFromGreen).i(p.gradientFromBlue).end();
    i(p.gradientToRed).i(p.gradientToGreen).i(p.gradientToBlue).end();
    i(p.gradientDirection).end();
    for (int k = 0; k < 100; ++k) {
        OverlayText &o = p.overlays[size_t(k)];
        ps(o.text).i(o.fillColour).b(o.visible).i(o.fillStyle).end();
        i(o.foreColour).s(o.fontName).b(o.fontBold).b(o.fontItalic).i(o.fontSize).end();
    }
    font(p.screens[0].titleFont);
    font(p.screens[1].titleFont);
    font(p.screens[0].scaleFont);
    font(p.screens[1].scaleFont);
    i(p.showListTitleAtStart).end();
    i(p.spareSetting).end();
    i(p.percentOrNumber).end();
    s(p.backgroundPicturePath).end();
    f(p.textAreaLeft).f(p.textAreaTop).f(p.textAreaWidth).f(p.textAreaHeight).end();
    scaleTexts(2);
    ps(p.assessmentNames[2]).end();
    font(p.screens[2].scaleFont);
    font(p.screens[2].titleFont);
    i(p.graphLabelColour).end();
    i(p.blobColours[0]).end();
    for (int k = 0; k < 9; ++k)
        b(p.assessments[size_t(k)].active);
    end();
    for (int k = 0; k < 9; ++k)
        b(p.assessments[size_t(k)].showEndMessage);
    end();
    for (int k = 0; k < 9; ++k)
        s(p.assessments[size_t(k)].endMessage);
    end();
    i(p.averageGraphBarColour).end();
    i(p.onFinish).end();
    i(p.averageGraphBarCount).end();
    i(p.blobSize).i(p.spareColour).end();
    i(p.graphFontColour).i(p.graphFontShadowColour).end();
    s(p.graphFontName).i(p.graphFontSize).b(p.graphFontBold).b(p.graphFontItalic).end();
    for (size_t k = 0; k < 10; ++k)
        i(p.columnColours[k]).i(p.columnTopColours[k]).i(p.columnSideColours[k]).end();
    scaleTexts(3);
    scaleTexts(4);
    ps(p.assessmentNames[3]).ps(p.assessmentNames[4]).end();
    font(p.screens[3].titleFont);
    font(p.screens[4].titleFont);
    font(p.screens[3].scaleFont);
    font(p.screens[4].scaleFont);
    for (const ColourBand &band : p.graphBands)
        i(band.colour).f(band.low).f(band.high).end();
    i(p.cofISizes[1][0]).end();
    for (int k = 0; k < 9; ++k)
        i(p.assessments[size_t(k)].votingPosition);
    end();
    i(p.cofIAssessment[0]).end();
    scaleTexts(5);
    ps(p.assessmentNames[5]).end();
    font(p.screens[5].titleFont);
    font(p.screens[5].scaleFont);
    i(p.cofIPair[0]).end();
    i(p.scaleMode).end();
    for (int k = 0; k < 9; ++k) {
        for (const ColourBand &band : p.assessments[size_t(k)].bands)
            i(band.colour).f(band.low).f(band.high).end();
    }
    i(p.averagePairs).end();
    i(p.drawPairLines[0]).i(p.drawPairLines[1]).end();
    i(p.pairLineColours[0]).i(p.pairLineColours[1]).end();
    i(p.blobColours[0]).i(p.blobColours[1]).i(p.blobColours[2]).end();
    for (int k = 1; k <= 8; ++k)
        i(p.showAveragesAfter[size_t(k)]).end();
    for (const qint16 v : p.showRirareAfter)
        i(v).end();
    i(p.boundaries.size()).end();
    for (const BoundaryLine &l : p.boundaries)
        i(l.colour).i(l.vertical).i(l.cellIndex).i(l.farEdge).end();
    i(p.cutterColour).end();
    i(p.overlaysAuto).end();
    i(p.cofIAuto[0]).end();
    i(p.boundariesAuto).end();
    i(p.plotSnap).end();
    scaleTexts(6);

    scaleTexts(7);
    scaleTexts(8);
    ps(p.assessmentNames[6]).ps(p.assessmentNames[7]).ps(p.assessmentNames[8]).end();
    font(p.screens[6].titleFont);
    font(p.screens[7].titleFont);
    font(p.screens[8].titleFont);
    font(p.screens[6].scaleFont);
    font(p.screens[7].scaleFont);
    font(p.screens[8].scaleFont);
    i(p.saveOnClose).end();
    i(p.sideListBackColour).end();
    b(p.sideListFontBold).b(p.sideListFontItalic).s(p.sideListFontName).d(p.sideListFontSize).i(p.sideListForeColour).end();
    i(p.buttonsDisplay).end();
    i(p.trapMouse).end();
    i(p.categories.size()).end();
    for (Category &c : p.categories) {
        ps(c.name).b(c.shown).b(c.selected).end();
        i(c.members.size()).end();
        for (const qint16 m : c.members)
            i(m).end();
    }
    i(p.cofIPair[1]).end();
    i(p.cofIAssessment[1]).end();
    i(p.blobColours[3]).i(p.drawPairLines[2]).i(p.pairLineColours[2]).end();
    i(p.scatterDisplayOption).end();
    i(p.cofIFixedSize[0]).i(p.cofIFixedSize[1]).end();
    b(p.subgroupFilterOn).ps(p.subgroupFilterName).end();
    b(p.showItemIdentifier).end();
    ps(p.sifterTitle).ps(p.sifterOptionTexts[0]).ps(p.sifterOptionTexts[1]).end();
    for (const FontSpec &sf : p.sifterFonts)
        b(sf.bold).b(sf.italic).s(sf.name).d(sf.size).b(sf.strikethrough).b(sf.underline).i(sf.colour).end();
    i(p.sifterSettings[0]).i(p.sifterSettings[1]).i(p.sifterSettings[2]).end();
    i(p.sifterKeyLetters[0]).i(p.sifterKeyLetters[1]).i(p.sifterLabelAlign[0]).i(p.sifterLabelAlign[1]).end();
    i(p.runByCategory).end();
    i(p.categoryEndMessage).i(p.categoryAverageGraph).i(p.categoryMessageKind).i(p.categoryAverageGraphKind).end();
    i(p.showSelectedBeforePolling).end();
    i(p.sifterGraphic).end();
    i(p.listItemsYetToVote).end();
    i(p.spellCheckLanguage).end();

    for (QList<NamedList> *types : {&p.ownerTypes, &p.rootCauseTypes}) {
        i(types->size()).end();
        for (NamedList &type : *types) {
            ps(type.name).end();
            i(type.entries.size()).end();
            for (QString &e : type.entries)
                ps(e).end();
        }
    }
    i(p.textZoom[0]).end();
    i(p.items.size()).end();
    for (RiskItem &item : p.items) {
        for (QStringList *list : {&item.owners, &item.rootCauses}) {
            i(list->size()).end();
            for (QString &e : *list)
                ps(e).end();
        }
    }
    i(p.displayCategoryName).end();
    i(p.assignedRootCauseType).i(p.assignedOwnerType).end();
    i(p.textZoom[1]).i(p.textZoom[2]).end();
    p.listPopupPosition = std::max<qint16>(0, p.listPopupPosition);
    i(p.listPopupPosition).end();
    for (const qint16 c : p.colourBanding)
        i(c);
    end();
    i(p.textZoom[3]).i(p.textZoom[4]).end();
    for (int k = 0; k < 9; ++k)
        i(p.assessments[size_t(k)].weighting).end();
    i(p.hideVotePlotPoints).end();
    ps(p.box3Caption).end();
    ps(p.box4Caption).end();
    i(p.useBox3).end();
    i(p.useBox4).end();
    for (RiskItem &item : p.items)
        ps(item.box3Text).ps(item.box4Text).end();
    for (int k = 0; k < 9; ++k)
        b(p.assessments[size_t(k)].inWeightedCumulative);
    end();
    for (const RiskItem &item : p.items) {
        for (const float v : item.benchmarkValues)
            f(v);
        i(item.itemNumber).end();
    }
    i(p.autoDisplayBenchmarks).end();
    raw(signedText(QString::number(p.statsBoxOn)) + QLatin1Char(';') + signedText(singleText(p.statsBoxReserved1))
        + QLatin1Char(';') + signedText(singleText(p.statsBoxReserved2)) + QLatin1Char(';') + p.statsBoxPosition);
    i(p.graphMessageColour).end();
    i(p.listPopupMode).end();
    i(p.useSelectedPlotPairs).end();
    for (const qint16 pair : p.plotPairs)
        i(pair);
    end();
    ps(p.assessmentNames[9]).end();
    b(p.multiplotSettings.enabled).end();
    for (const bool in : p.multiplotSettings.included)
        b(in);
    end();
    for (int k = 0; k < 9; ++k)
        ps(p.multiplotSettings.labels[size_t(k)]);
    end();
    i(p.multiplotSettings.kind).end();
    i(p.benchmarkStyle).end();
    ps(p.benchmarkText).end();
    i(p.benchmarkTextColour).end();
    i(p.benchmarkDotColour).end();
    i(p.benchmarkLineColour).end();
    i(p.benchmarkWhiteBackground).end();
    password(p.processPassword);
    ps(p.box5Caption).end();
    i(p.useBox5).end();

    ps(p.box6Caption).end();
    i(p.useBox6).end();
    for (RiskItem &item : p.items)
        ps(item.box5Text).ps(item.box6Text).end();
    i(p.captureChartKinds[0]).end();
    const FontSpec &lf = p.graphLabelFont;
    b(lf.bold).b(lf.italic).s(lf.name).d(lf.size).b(lf.strikethrough).b(lf.underline).i(lf.colour).end();
    for (int k = 1; k < 5; ++k)
        i(p.captureChartKinds[size_t(k)]);
    end();
    i(p.spareValue).end();
    for (int k = 0; k < 9; ++k) {
        for (ColourBand &band : p.assessments[size_t(k)].bands)
            ps(band.label).end();
    }
    i(p.cofILegendAuto[0]).i(p.cofILegendAuto[1]).end();
    i(p.autoSaveOnStart).end();
    ps(p.box1Caption).end();
    ps(p.box2Caption).end();
    i(p.useBox2).end();
    i(p.graphGridColour).end();
    i(p.blobShape).end();
    for (const RiskItem &item : p.items)
        b(item.isNew).end();
    i(p.lookUps.size()).end();
    for (LookUp &l : p.lookUps)
        ps(l.name).ps(l.text).end();
    i(p.listOrder).end();
    b(p.reorderAfterAverages).i(p.reorderDirection).i(p.reorderKey).end();
    i(p.rirareItemNavigation).end();
    i(p.scatterScaleMode).i(p.scatterScaleLetters).end();
    password(p.subgroupPassword);
    s(p.rirareBackgroundPicture).end();
    b(p.rirareBackgroundAutoShow).end();
    i(p.voteSource).end();
    i(p.overlapLegendAuto).end();
    i(p.startAssessmentIndex).end();
    i(p.showOwner).i(p.showSublist).i(p.itemTextShadow).i(p.overrideRagging).end();
    const FontSpec &pf = p.itemPlotFont;
    b(pf.bold).b(pf.italic).s(pf.name).d(pf.size).end();
    i(p.shortNameBox).b(p.autoShortNames).i(p.zoomTextBox).end();
    ps(p.cofILegendTitle);
    for (QString &desc : p.cofIDescriptions)
        ps(desc);
    end();

    i(p.sharedTitleAlignment).i(p.sharedScaleAlignment).i(p.sharedItemAlignment).end();
    for (const AssessmentScreen &screen : p.screens)
        b(screen.showTitle).b(screen.showScale).s(screen.imagePath).end();
    i(p.showAveragesAfter[9]).end();
    b(p.useZeroForAbstain).end();
    for (AssessmentScreen &sc : p.screens) {
        i(sc.titleAlignment).i(sc.scaleAlignment).i(sc.itemAlignment).end();
        font(sc.itemFont);
        const FontSpec &cf = sc.chartFont;
        s(cf.name).d(cf.size).b(cf.bold).b(cf.italic).b(cf.strikethrough).b(cf.underline).i(cf.colour)
            .i(sc.chartShadowColour).b(sc.chartShadow).end();
        for (const qint32 c : sc.optionColours)
            i(c).end();
        b(sc.showTitle).b(sc.showScale).s(sc.imagePath).i(sc.voteKind).i(sc.graphType).b(sc.graphAxis).b(sc.graphOutline);
        f(fw(sc.itemRect.left)).f(fh(sc.itemRect.top)).f(fw(sc.itemRect.width));
        f(fw(sc.titleRect.left)).f(fh(sc.titleRect.top)).f(fw(sc.titleRect.width));
        box(sc.chartRect);
        f(sc.voteWindowLeft).f(sc.voteWindowTop);
        box(sc.promptRect);
        box(sc.balanceItemRects[0]);
        box(sc.balanceItemRects[1]);
        for (const qint16 v : sc.balanceTable)
            i(v);
        i(sc.balanceRows).ps(sc.balancePrompt).f(sc.sifterCutOff).b(p.chartShadowFlag).end();
        for (const ScreenRect &r : sc.optionRects)
            f(fw(r.left)).f(fh(r.top)).f(fw(r.width)).end();
    }
    i(p.showAveragesAfter[9]).end();
    i(p.averageBarStyle).i(p.averageGradient).i(p.averageGradientStartColour).end();
    s(kEndSoundKeyword).i(p.endSoundOn).s(p.endSoundFile).end();
    s(kResultsTableKeyword).b(p.resultsTableAfterItem).b(p.resultsTableAverage).b(p.resultsTableIndividual)
        .b(p.resultsTableColourCells).end();
    return m_text;
}

}  // namespace

bool isStorableName(const QString &text)
{
    return !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

QString identifierLetters(qint16 identifierIndex)
{
    const int n = identifierIndex;
    if (n < 26)
        return QString(QChar(char16_t(65 + n)));
    return QString(QChar(char16_t(65 + n % 26))) + QString::number(n / 26 + 1);
}

QString logPathOf(const QString &processPath)
{
    return processPath.left(processPath.size() - 3) + QLatin1String("log");
}

LoadResult loadProcessFile(RirareProcess &p, const QString &path, const LoadHooks &hooks)
{
    p.resultAxisColour = 0;
    if (!fileExists(path)) {
        if (path != p.resultsFolder + QLatin1String("NULL") && path != QLatin1String("untitled.mtx") && hooks.showMessage)
            hooks.showMessage(QStringLiteral("Could not find %1.").arg(path), MessageIcon::None, kMatrixTitle);
        return LoadResult::Missing;
    }
    const TextRead file = readWholeFile(path);
    if (!file.ok) {
        // Reported once; the state is left as it was.
        if (hooks.showMessage)
            hooks.showMessage(file.error, MessageIcon::None, QString());
        return LoadResult::Unreadable;
    }
    initScreenLayouts(p, 0, hooks.screens);
    p.sharedTitleAlignment = p.sharedScaleAlignment = p.sharedItemAlignment = 2;

    Reader reader(p, file.text, hooks);
    reader.read();
    if (!reader.ended()) {
        if (p.rirareBackgroundPicture.isEmpty())
            p.rirareBackgroundAutoShow = false;
        if (p.averageGraphBarCount != p.items.size())
            p.showAllBars = false;
        if (p.averageGraphBarCount == 0)
            p.showAllBars = true;
        if (hooks.afterCompleteRead)
            hooks.afterCompleteRead();
        if (reader.categoriesCorrupt()) {
            for (Category &c : p.categories)
                c.members.clear();
            if (p.categories.isEmpty())
                p.categories = {Category()};
            p.categories[0].name = QStringLiteral("unallocated");
            for (const RiskItem &item : p.items)
                p.categories[0].members << item.identifierIndex;
        }
        for (RiskItem &item : p.items)
            item.identifierLetter = identifierLetters(item.identifierIndex);
    }

    // Closing steps, also after an early end.
    if (p.startAssessmentIndex >= 1 && !fileExists(logPathOf(path))) {
        p.startAssessmentIndex = 0;
        if (hooks.showMessage) {
            hooks.showMessage(QStringLiteral("Warning:  Data has been cleared after Next Workshop was used,\r\n"
                                             "please check active assessments"),
                MessageIcon::Information, QString());
        }
    }
    for (int k = 0; k < 9; ++k)
        p.wizardScaleFonts[size_t(k)].size *= RirareProcess::zoomFactor(std::clamp<int>(p.textZoom[2], 0, 6));
    p.textZoom[2] = 0;
    return LoadResult::Loaded;
}

QString processFileText(RirareProcess &process, const ReferenceSize &size)
{
    return Writer(process, size).write();
}

FileResult saveProcessFile(RirareProcess &process, const QString &path, const ReferenceSize &size)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return FileResult::success();
    return writeWholeFile(path, processFileText(process, size));
}

}  // namespace tallix::rirare
