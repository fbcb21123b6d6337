// Groups 92-130 of the process file: the last assessments' scales and fonts, the side list, the
// categories, the second circle of interest and the sifter.
#include "rirare/store/MtxGroups.h"
#include "rirare/store/MatrixTitle.h"


#include <QSet>

namespace tallix::rirare::mtx {
namespace {

// Groups 108-111 after their count n. Every item no category holds joins category 0; a repeated
// member goes.
void readCategories(FieldReader &r, StoredProcess &p, int n)
{
    // Lists every item's identifier index in item order, for a file that has no categories of its
    // own.
    const auto allItems = [&] {
        QList<qint16> members;
        for (const RiskItem &item : p.items)
            members << item.identifierIndex;
        return members;
    };
    // Without categories, one is made that holds every item, with both flags false. The steps at
    // the end still run over it and drop repeated indexes.
    if (n <= 0) {
        p.categories = {Category{QStringLiteral("unallocated"), allItems(), false, false}};
    } else {
        // Category by category, so that a count the file does not hold allocates nothing.
        p.categories.clear();
        // Nothing returns between here and the reset after the loop. Keep it so, or the reader
        // would still be in this mode for the groups that follow.
        r.setInCategories(true);
        // The field count of the last head that was read without an error. It is judged after the
        // loop, and stays 0 when no head could be read.
        int lastFields = 0;
        for (int i = 0; i < n && !r.ended(); ++i) {
            Category &c = p.categories.emplace_back();
            bool older = false;
            QString line = r.readRecordLine();
            if (r.ok()) {
                // A comma inside the quoted name would split it, so when the first comma lies
                // before the last quote, every comma up to that quote becomes a semicolon. A head
                // of "North, East" and two flags thus gives three fields and the name North; East,
                // which keeps its semicolon. Without quotes lastQuote is -1 and the line stays as
                // it is.
                const qsizetype firstComma = line.indexOf(QLatin1Char(','));
                const qsizetype lastQuote = line.lastIndexOf(QLatin1Char('"'));
                if (firstComma >= 0 && firstComma < lastQuote) {
                    for (qsizetype i = 0; i < lastQuote; ++i) {
                        if (line[i] == QLatin1Char(','))
                            line[i] = QLatin1Char(';');
                    }
                }
                QStringList fields = line.split(QLatin1Char(','));
                // Every double quote goes, not just the outer pair. Even an empty line has a first
                // field after the split.
                fields[0].remove(QLatin1Char('"'));
                lastFields = int(fields.size());
                c.name = fields[0];
                // Three fields or more are name, shown and selected. Fewer mark the older layout,
                // which has no usable flags: the category is then shown and selected, and its
                // member entries are longer.
                if (fields.size() >= 3) {
                    const std::optional<bool> shown = boolOf(fields[1]);
                    const std::optional<bool> selected = boolOf(fields[2]);
                    if (shown)
                        c.shown = *shown;
                    if (selected)
                        c.selected = *selected;
                    // Each flag that can be read is already stored; one or two bad flags raise a
                    // single error for the head.
                    if (!shown || !selected)
                        r.categoryError();
                } else {
                    c.shown = c.selected = true;
                    older = true;
                }
            }
            r.settle();
            const int m = r.count();
            if (r.ok())
                c.members.clear();
            r.settle();
            // Entry by entry, so that a count the file does not hold allocates nothing.
            for (int j = 0; j < m; ++j) {
                qint16 member = 0;
                r.i16(member);
                // In the older layout two more numbers follow each member. They are read and
                // dropped so that the next read starts at the next member.
                if (older)
                    r.readInt16(), r.readInt16();
                // Taken before settle(), so that the break below does not depend on what settle()
                // leaves of the error. Only a read past the end drops the entry; after another
                // error the value is still added.
                const bool pastEnd = r.error() == RecordError::InputPastEnd;
                if (!pastEnd)
                    c.members << member;
                r.settle();
                if (pastEnd)
                    break;
            }
        }
        r.setInCategories(false);
        // A last head of a single field, outside wizard mode, discards all categories read. The
        // new one starts empty and receives every item in the steps below. The message is left out
        // when the reader has already reported the categories.
        if (lastFields == 1 && !r.hooks().wizardMode) {
            p.categories = {Category{QStringLiteral("unallocated"), {}, true, true}};
            if (!r.categoriesReported()) {
                r.message(QStringLiteral("Your categories are corrupt, please right click your list and modify categories"),
                    MsgIcon::Information, kMatrixTitle);
            }
        }
    }

    // If the input had ended before the first head, the loop ran zero times and the list is empty.
    // The next step appends to category 0, so one has to exist.
    if (p.categories.isEmpty())
        p.categories = {Category{QStringLiteral("unallocated"), {}, true, true}};
    // Every item that no category holds goes to category 0.
    QSet<qint16> held;
    for (const Category &c : std::as_const(p.categories))
        held.unite(QSet<qint16>(c.members.cbegin(), c.members.cend()));
    // The set is not extended here, so two items with the same index are both appended; the pass
    // below removes the second.
    for (const RiskItem &item : std::as_const(p.items)) {
        if (!held.contains(item.identifierIndex))
            p.categories[0].members << item.identifierIndex;
    }
    // Later duplicates of a member are dropped; the order stays.
    for (Category &c : p.categories) {
        // Works within one category, so a member may still stand in two of them. The entry -1 goes
        // too: 4, 7, 4, -1, 2 becomes 4, 7, 2.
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

}  // namespace

// Reads in the order of writeCategoryGroups and returns false at an early end. What was read up to
// then stays in p, and later fields keep the values they had.
bool readCategoryGroups(FieldReader &r, StoredProcess &p)
{
    if (!r.scaleTexts(p, 7) || !r.scaleTexts(p, 8))
        return false;
    MTX_STEP(r, r.str(p.assessmentNames[6]); r.str(p.assessmentNames[7]); r.str(p.assessmentNames[8]));
    // The calls run from left to right and stop at the first that fails, so their order is the
    // order of the fonts in the file: three title fonts, then three scale fonts. Each has its own
    // rule, so they cannot simply be folded into a loop.
    if (!r.screenFont(p.screens[6].titleFont, FontRule::Notice)
        || !r.screenFont(p.screens[7].titleFont, FontRule::Notice)
        || !r.screenFont(p.screens[8].titleFont, FontRule::Quiet)
        || !r.screenFont(p.screens[6].scaleFont, FontRule::ArialWhenEmpty)
        || !r.screenFont(p.screens[7].scaleFont, FontRule::Notice)
        || !r.screenFont(p.screens[8].scaleFont, FontRule::Notice))
        return false;
    MTX_STEP(r, r.i16(p.saveOnClose));
    MTX_STEP(r, r.i32(p.sideListBackColour));
    MTX_STEP(r, r.bln(p.sideListFontBold); r.bln(p.sideListFontItalic); r.str(p.sideListFontName);
             r.dbl(p.sideListFontSize); r.i32(p.sideListForeColour));
    if (p.sideListFontName.isEmpty())
        p.sideListFontName = QStringLiteral("Arial");
    MTX_STEP(r, r.i16(p.buttonsDisplay));
    MTX_STEP(r, r.i16(p.trapMouse));

    qint16 n = 0;
    MTX_STEP(r, r.i16(n));
    readCategories(r, p, n);
    // readCategories returns nothing, so an early end inside it is noticed here.
    if (!r.settle())
        return false;

    MTX_STEP(r, r.i16(p.cofIPair[1]));
    // Only 0 to 4 are kept: 4 stays, while 5 and -1 become 9. As 9 is itself out of range, a saved
    // 9 comes back as 9.
    if (p.cofIPair[1] < 0 || p.cofIPair[1] > 4)
        p.cofIPair[1] = 9;
    MTX_STEP(r, r.i16(p.cofIAssessment[1]));
    MTX_STEP(r, r.i32(p.blobColours[3]); r.i16(p.drawPairLines[2]); r.i32(p.pairLineColours[2]));
    MTX_STEP(r, r.i16(p.scatterDisplayOption));
    MTX_STEP(r, r.i16(p.cofIFixedSize[0]); r.i16(p.cofIFixedSize[1]));
    MTX_STEP(r, r.bln(p.subgroupFilterOn); r.str(p.subgroupFilterName));
    MTX_STEP(r, r.bln(p.showItemIdentifier));
    MTX_STEP(r, r.str(p.sifterTitle); r.str(p.sifterOptionTexts[0]); r.str(p.sifterOptionTexts[1]));
    for (const FieldReader::Group fonts(r); FontSpec &f : p.sifterFonts)
        MTX_STEP(r, r.bln(f.bold); r.bln(f.italic); r.str(f.name); r.dbl(f.size); r.bln(f.strikethrough);
                 r.bln(f.underline); r.i32(f.colour));
    MTX_STEP(r, r.i16(p.sifterSettings[0]); r.i16(p.sifterSettings[1]); r.i16(p.sifterSettings[2]));
    MTX_STEP(r, r.i16(p.sifterKeyLetters[0]); r.i16(p.sifterKeyLetters[1]); r.i16(p.sifterLabelAlign[0]);
             r.i16(p.sifterLabelAlign[1]));
    MTX_STEP(r, r.i16(p.runByCategory));
    MTX_STEP(r, r.i16(p.categoryEndMessage); r.i16(p.categoryAverageGraph); r.i16(p.categoryMessageKind);
             r.i16(p.categoryAverageGraphKind));
    MTX_STEP(r, r.i16(p.showSelectedBeforePolling));
    MTX_STEP(r, r.i16(p.sifterGraphic));
    MTX_STEP(r, r.i16(p.listItemsYetToVote));
    MTX_STEP(r, r.i16(p.spellCheckLanguage));
    return true;
}

// The counterpart of readCategoryGroups; both must change together. Names and titles written with
// ps() may be altered in p, so the state is not const.
void writeCategoryGroups(LineWriter &w, StoredProcess &p)
{
    w.scaleTexts(p, 7);
    w.scaleTexts(p, 8);
    w.ps(p.assessmentNames[6]).ps(p.assessmentNames[7]).ps(p.assessmentNames[8]).end();
    w.font(p.screens[6].titleFont);
    w.font(p.screens[7].titleFont);
    w.font(p.screens[8].titleFont);
    w.font(p.screens[6].scaleFont);
    w.font(p.screens[7].scaleFont);
    w.font(p.screens[8].scaleFont);
    w.i(p.saveOnClose).end();
    w.i(p.sideListBackColour).end();
    w.b(p.sideListFontBold).b(p.sideListFontItalic).s(p.sideListFontName).d(p.sideListFontSize)
        .i(p.sideListForeColour).end();
    w.i(p.buttonsDisplay).end();
    w.i(p.trapMouse).end();
    w.i(p.categories.size()).end();
    for (Category &c : p.categories) {
        // The three fields tell readCategories that this is the newer layout, where each member is
        // a single number on its line.
        w.ps(c.name).b(c.shown).b(c.selected).end();
        w.i(c.members.size()).end();
        for (const qint16 m : c.members)
            w.i(m).end();
    }
    w.i(p.cofIPair[1]).end();
    w.i(p.cofIAssessment[1]).end();
    w.i(p.blobColours[3]).i(p.drawPairLines[2]).i(p.pairLineColours[2]).end();
    w.i(p.scatterDisplayOption).end();
    w.i(p.cofIFixedSize[0]).i(p.cofIFixedSize[1]).end();
    w.b(p.subgroupFilterOn).ps(p.subgroupFilterName).end();
    w.b(p.showItemIdentifier).end();
    w.ps(p.sifterTitle).ps(p.sifterOptionTexts[0]).ps(p.sifterOptionTexts[1]).end();
    for (const FontSpec &sf : p.sifterFonts)
        w.b(sf.bold).b(sf.italic).s(sf.name).d(sf.size).b(sf.strikethrough).b(sf.underline).i(sf.colour)
            .end();
    w.i(p.sifterSettings[0]).i(p.sifterSettings[1]).i(p.sifterSettings[2]).end();
    w.i(p.sifterKeyLetters[0]).i(p.sifterKeyLetters[1]).i(p.sifterLabelAlign[0]).i(p.sifterLabelAlign[1])
        .end();
    w.i(p.runByCategory).end();
    w.i(p.categoryEndMessage).i(p.categoryAverageGraph).i(p.categoryMessageKind).i(p.categoryAverageGraphKind)
        .end();
    w.i(p.showSelectedBeforePolling).end();
    w.i(p.sifterGraphic).end();
    w.i(p.listItemsYetToVote).end();
    w.i(p.spellCheckLanguage).end();
}

}  // namespace tallix::rirare::mtx
