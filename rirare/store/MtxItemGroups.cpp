// Groups 1-91 of the process file: the header, the items, the assessments (scale texts, names,
// fonts, bands, end messages), the item list window, the overlays, the graph colours and fonts and
// the boundary lines.
#include "rirare/store/MtxGroups.h"


namespace tallix::rirare::mtx {

// Reads the groups in one fixed order into p. Lines carry no tag, so a step moved, added or left
// out here shifts every field after it, and writeItemGroups must change with it. A field that
// cannot be read leaves its target as it was and reading goes on with the next line. The third
// failed step damages the file, and the function then returns false with p partly filled.
bool readItemGroups(FieldReader &r, StoredProcess &p)
{
    // The header line, as a vote settings file begins.
    MTX_STEP(r, r.readString(); r.i16(p.optionCount); r.i16(p.voteType); r.sng(p.chartAreaLeft);
             r.sng(p.chartAreaTop); r.sng(p.chartAreaWidth); r.sng(p.chartAreaHeight);
             r.i16(p.resultChartMode); r.i16(p.resultLabelMode));
    // A count of 1, 0 or less becomes 2, and 3 stays 3. The test also covers a header line that
    // failed and left the earlier count in place.
    if (p.optionCount <= 1)
        p.optionCount = 2;

    // Holds the item count here and the boundary count further down. count() gives 0 when its line
    // cannot be read, so the second loop cannot run on the first one's number.
    int n = 0;
    {
        // The braces end the group after the last item. A file that stops after the count or
        // between two items is then reported as cut short, while one that stops before the count
        // is not.
        const FieldReader::Group items(r);
        // Item by item, so that a count the file does not hold allocates nothing.
        MTX_STEP(r, n = r.count(); if (r.ok()) p.items.clear());
        for (int i = 0; i < n; ++i) {
            // The reference holds until the next emplace_back. An item whose reading stops halfway
            // stays in the list with the fields read so far.
            RiskItem &item = p.items.emplace_back();
            MTX_STEP(r, r.str(item.text); r.i16(item.identifierIndex); r.i16(item.itemNumber);
                     r.bln(item.selectedForVoting); r.str(item.notes));
            // The second line of an item has nine flags. They are read outside MTX_STEP, so
            // settle() must be called by hand after them, or a failure would run into the next
            // item.
            for (int k = 0; k < 9; ++k)
                r.bln(item.voteOnAssessment[size_t(k)]);
            // The tenth flag has no field in the file, so it is set here for each item read.
            item.voteOnAssessment[9] = true;
            // Owners and root causes come much later in the file. readOwnerGroups fills them by
            // the item's position in this list.
            item.owners.clear();
            item.rootCauses.clear();
            if (!r.settle())
                return false;
        }
    }
    // Each call is a group of its own, so a file may end between the two lists without counting as
    // damaged. The || keeps the second list from being read once the first has stopped.
    if (!r.scaleTexts(p, 0) || !r.scaleTexts(p, 1))
        return false;
    MTX_STEP(r, r.str(p.currentItemText); r.str(p.assessmentNames[0]); r.str(p.assessmentNames[1]));
    MTX_STEP(r, r.str(p.listTitle));
    // These two font lines have a whole size and no colour. An empty name keeps the font p already
    // had.
    if (!r.plainFont(p.listGridFont, false, true) || !r.plainFont(p.listTitleFont, false, true))
        return false;
    MTX_STEP(r, r.i32(p.listTitleColour));
    MTX_STEP(r, r.i32(p.listGridFixedColour));
    MTX_STEP(r, r.i16(p.runByAssessment));
    MTX_STEP(r, r.i16(p.showBarGraph));
    MTX_STEP(r, r.i16(p.averageOrder));
    // Element 0 has its line here. Elements 1 to 8 follow after the blob colours.
    MTX_STEP(r, r.i16(p.showAveragesAfter[0]));
    MTX_STEP(r, r.i16(p.showAveragesAtEnd));
    MTX_STEP(r, r.i16(p.showListBeforePolling));
    MTX_STEP(r, r.i16(p.showScatter));
    MTX_STEP(r, r.i16(p.cofISizes[0][0]));
    MTX_STEP(r, r.i16(p.backgroundPicture));
    MTX_STEP(r, r.i16(p.backgroundGradient));
    MTX_STEP(r, r.i16(p.gradientFromRed); r.i16(p.gradientFromGreen); r.i16(p.gradientFromBlue));
    MTX_STEP(r, r.i16(p.gradientToRed); r.i16(p.gradientToGreen); r.i16(p.gradientToBlue));
    MTX_STEP(r, r.i16(p.gradientDirection));
    // The group is made in the loop's init part, so it lives for all 100 overlays. If 40 steps
    // were done when it began, a file ending at step 40 passes as an older layout, but one ending
    // at 41, after the first overlay line, is cut short.
    for (const FieldReader::Group overlays(r); const int k : Counting{0, 100}) {
        OverlayText &o = p.overlays[size_t(k)];
        MTX_STEP(r, r.str(o.text); r.i32(o.fillColour); r.bln(o.visible); r.i16(o.fillStyle));
        MTX_STEP(r, r.i32(o.foreColour); r.str(o.fontName); r.bln(o.fontBold); r.bln(o.fontItalic);
                 r.i16(o.fontSize));
    }
    if (!r.screenFont(p.screens[0].titleFont, FontRule::Notice))
        return false;
    // Copies the whole record, not just the title font: screen 9 also gets the point count that
    // scaleTexts(p, 0) set. What is read into screen 0 after this, beginning with its scale font,
    // does not reach screen 9 through this copy.
    p.screens[9] = p.screens[0];
    if (!r.screenFont(p.screens[1].titleFont, FontRule::Notice)
        || !r.screenFont(p.screens[0].scaleFont, FontRule::Notice)
        || !r.screenFont(p.screens[1].scaleFont, FontRule::Notice))
        return false;
    MTX_STEP(r, r.i16(p.showListTitleAtStart));
    MTX_STEP(r, r.i16(p.spareSetting));
    MTX_STEP(r, r.i16(p.percentOrNumber));
    MTX_STEP(r, r.str(p.backgroundPicturePath));
    MTX_STEP(r, r.sng(p.textAreaLeft); r.sng(p.textAreaTop); r.sng(p.textAreaWidth); r.sng(p.textAreaHeight));
    if (!r.scaleTexts(p, 2))
        return false;
    MTX_STEP(r, r.str(p.assessmentNames[2]));
    // Screen 2 has its scale font before its title font. Screens 3, 4 and 5 have them the other
    // way round.
    if (!r.screenFont(p.screens[2].scaleFont, FontRule::Notice)
        || !r.screenFont(p.screens[2].titleFont, FontRule::Notice))
        return false;
    MTX_STEP(r, r.i32(p.graphLabelColour));
    MTX_STEP(r, r.i32(p.blobColours[0]));
    // The address test leaves out element 9, which has no flag on this line.
    MTX_STEP(r, for (AssessmentDef &a : p.assessments) if (&a != &p.assessments[9]) r.bln(a.active));
    MTX_STEP(r, for (int k = 0; k < 9; ++k) r.bln(p.assessments[size_t(k)].showEndMessage));
    MTX_STEP(r, for (int k = 0; k < 9; ++k) r.str(p.assessments[size_t(k)].endMessage));
    MTX_STEP(r, r.i32(p.averageGraphBarColour));
    MTX_STEP(r, r.i16(p.onFinish));
    MTX_STEP(r, r.i16(p.averageGraphBarCount));
    MTX_STEP(r, r.i16(p.blobSize); r.i32(p.spareColour));
    MTX_STEP(r, r.i32(p.graphFontColour); r.i32(p.graphFontShadowColour));
    MTX_STEP(r, r.str(p.graphFontName); r.i16(p.graphFontSize); r.bln(p.graphFontBold);
             r.bln(p.graphFontItalic));
    // An empty name counts as missing here, whereas screenFont with FontRule::Notice keeps the old
    // font for it. Size, bold and italic stay as read, and Arial itself gives no notice.
    if (p.graphFontName.isEmpty() || !r.installed(p.graphFontName)) {
        r.info(QStringLiteral("Font %1 is not installed\r\nDefaulting to Arial").arg(p.graphFontName));
        p.graphFontName = QStringLiteral("Arial");
    }
    // Must follow the change to Arial, so that the screens get the name that will be used.
    // Strikethrough, underline and colour of the chart fonts are not touched, nor is screen 9.
    for (int k = 0; k < 9; ++k) {
        FontSpec &f = p.screens[size_t(k)].chartFont;
        f.name = p.graphFontName;
        f.size = p.graphFontSize;
        f.bold = p.graphFontBold;
        f.italic = p.graphFontItalic;
    }
    for (const FieldReader::Group colours(r); const int k : Counting{0, 10}) {
        MTX_STEP(r, r.i32(p.columnColours[size_t(k)]); r.i32(p.columnTopColours[size_t(k)]);
                 r.i32(p.columnSideColours[size_t(k)]));
        // The first colour of the line becomes the option colour on every screen, screen 9
        // included. If that field failed, the colour the column had before is copied.
        for (AssessmentScreen &s : p.screens)
            s.optionColours[size_t(k)] = p.columnColours[size_t(k)];
    }
    if (!r.scaleTexts(p, 3) || !r.scaleTexts(p, 4))
        return false;
    MTX_STEP(r, r.str(p.assessmentNames[3]); r.str(p.assessmentNames[4]));
    if (!r.screenFont(p.screens[3].titleFont, FontRule::Notice)
        || !r.screenFont(p.screens[4].titleFont, FontRule::Notice)
        || !r.screenFont(p.screens[3].scaleFont, FontRule::Notice)
        || !r.screenFont(p.screens[4].scaleFont, FontRule::Notice))
        return false;
    for (const FieldReader::Group bands(r); ColourBand &b : p.graphBands)
        MTX_STEP(r, r.i32(b.colour); r.sng(b.low); r.sng(b.high));
    MTX_STEP(r, r.i16(p.cofISizes[1][0]));
    MTX_STEP(r, for (int k = 0; k < 9; ++k) r.i16(p.assessments[size_t(k)].votingPosition));
    MTX_STEP(r, r.i16(p.cofIAssessment[0]));
    if (!r.scaleTexts(p, 5))
        return false;
    MTX_STEP(r, r.str(p.assessmentNames[5]));
    if (!r.screenFont(p.screens[5].titleFont, FontRule::Notice)
        || !r.screenFont(p.screens[5].scaleFont, FontRule::Notice))
        return false;
    MTX_STEP(r, r.i16(p.cofIPair[0]));
    // Values outside 0 to 4 become 9: -1 and 5 both give 9, and 4 stays. A 9 that was saved comes
    // back as 9.
    if (p.cofIPair[0] < 0 || p.cofIPair[0] > 4)
        p.cofIPair[0] = 9;
    MTX_STEP(r, r.i16(p.scaleMode));
    // One group spans the bands of all nine assessments, so a file that ends between two
    // assessments is cut short.
    for (const FieldReader::Group bands(r); const int k : Counting{0, 9}) {
        for (ColourBand &b : p.assessments[size_t(k)].bands)
            MTX_STEP(r, r.i32(b.colour); r.sng(b.low); r.sng(b.high));
    }
    MTX_STEP(r, r.i16(p.averagePairs));
    MTX_STEP(r, r.i16(p.drawPairLines[0]); r.i16(p.drawPairLines[1]));
    MTX_STEP(r, r.i32(p.pairLineColours[0]); r.i32(p.pairLineColours[1]));
    // The first blob colour was already read on a line of its own. This later value replaces it,
    // and the earlier one stays if this field fails.
    MTX_STEP(r, r.i32(p.blobColours[0]); r.i32(p.blobColours[1]); r.i32(p.blobColours[2]));
    for (const FieldReader::Group after(r); const int k : Counting{1, 9})
        MTX_STEP(r, r.i16(p.showAveragesAfter[size_t(k)]));
    // A separate group from the loop before it, so a file may end between the two lists.
    for (const FieldReader::Group after(r); const int k : Counting{0, 10})
        MTX_STEP(r, r.i16(p.showRirareAfter[size_t(k)]));
    {
        const FieldReader::Group boundaries(r);
        // The old boundaries are cleared once the new count has been read. A count that cannot be
        // read keeps them.
        MTX_STEP(r, n = r.count(); if (r.ok()) p.boundaries.clear());
        for (int e = 0; e < n; ++e) {
            BoundaryLine &b = p.boundaries.emplace_back();
            MTX_STEP(r, r.i32(b.colour); r.i16(b.vertical); r.i16(b.cellIndex); r.i16(b.farEdge));
        }
    }
    MTX_STEP(r, r.i32(p.cutterColour));
    // The file holds just the automatic setting. The shown state starts from it, as it does for
    // the next two lines, and if the field fails it starts from the setting p already had.
    MTX_STEP(r, r.i16(p.overlaysAuto); p.overlaysShown = p.overlaysAuto);
    MTX_STEP(r, r.i16(p.cofIAuto[0]); p.cofIShown[0] = p.cofIAuto[0]);
    MTX_STEP(r, r.i16(p.boundariesAuto); p.boundariesShown = p.boundariesAuto);
    MTX_STEP(r, r.i16(p.plotSnap));
    // The result of the last list is the result of the function, so a file that ends just before
    // this list also gives false, without damage.
    return r.scaleTexts(p, 6);
}

// Writes the lines in the order readItemGroups takes them; each end() closes one line. p is not
// const because ps() changes the texts in place: after a save, 5" pipe is 5' pipe in memory as
// well.
void writeItemGroups(LineWriter &w, StoredProcess &p)
{
    // The first field is the one the reader drops. The third and eighth are read back as voteType
    // and resultChartMode but are written from previewChartKind and a fixed 5, so p's own values
    // of those two do not go into the file.
    w.s(QString()).i(p.optionCount).i(p.previewChartKind).f(p.chartAreaLeft).f(p.chartAreaTop)
        .f(p.chartAreaWidth).f(p.chartAreaHeight).i(5).i(p.resultLabelMode).end();
    w.i(p.items.size()).end();
    for (RiskItem &item : p.items) {
        w.ps(item.text).i(item.identifierIndex).i(item.itemNumber).b(item.selectedForVoting).ps(item.notes)
            .end();
        // Nine flags, without the tenth, which the reader sets by itself.
        for (int k = 0; k < 9; ++k)
            w.b(item.voteOnAssessment[size_t(k)]);
        w.end();
    }
    // The count written is the size of the text list, not the screen's pointCount, so it always
    // matches the lines that follow.
    w.scaleTexts(p, 0);
    w.scaleTexts(p, 1);
    w.ps(p.currentItemText).ps(p.assessmentNames[0]).ps(p.assessmentNames[1]).end();
    w.ps(p.listTitle).end();
    const FontSpec &g = p.listGridFont;
    // Written out field by field because font() would add the colour as a seventh field, which the
    // reader does not expect on this line.
    w.s(g.name).d(g.size).b(g.bold).b(g.italic).b(g.strikethrough).b(g.underline).end();
    const FontSpec &t = p.listTitleFont;
    w.s(t.name).f(float(t.size)).b(t.bold).b(t.italic).b(t.strikethrough).b(t.underline).end();
    w.i(p.listTitleColour).end();
    w.i(p.listGridFixedColour).end();
    // One line a value, in the order of the ten single steps of the reader.
    for (const qint16 v : {p.runByAssessment, p.showBarGraph, p.averageOrder, p.showAveragesAfter[0],
             p.showAveragesAtEnd, p.showListBeforePolling, p.showScatter, p.cofISizes[0][0], p.backgroundPicture,
             p.backgroundGradient})
        w.i(v).end();
    w.i(p.gradientFromRed).i(p.gradientFromGreen).i(p.gradientFromBlue).end();
    w.i(p.gradientToRed).i(p.gradientToGreen).i(p.gradientToBlue).end();
    w.i(p.gradientDirection).end();
    // No count goes into the file, so this must stay the 100 that the reader's loop uses.
    for (int k = 0; k < 100; ++k) {
        OverlayText &o = p.overlays[size_t(k)];
        w.ps(o.text).i(o.fillColour).b(o.visible).i(o.fillStyle).end();
        w.i(o.foreColour).s(o.fontName).b(o.fontBold).b(o.fontItalic).i(o.fontSize).end();
    }
    // Screen 9 gets no line here because the reader copies it from screen 0.
    w.font(p.screens[0].titleFont);
    w.font(p.screens[1].titleFont);
    w.font(p.screens[0].scaleFont);
    w.font(p.screens[1].scaleFont);
    w.i(p.showListTitleAtStart).end();
    w.i(p.spareSetting).end();
    w.i(p.percentOrNumber).end();
    w.s(p.backgroundPicturePath).end();
    w.f(p.textAreaLeft).f(p.textAreaTop).f(p.textAreaWidth).f(p.textAreaHeight).end();
    w.scaleTexts(p, 2);
    w.ps(p.assessmentNames[2]).end();
    w.font(p.screens[2].scaleFont);
    w.font(p.screens[2].titleFont);
    w.i(p.graphLabelColour).end();
    // Written again with the other two blob colours further on. The reader expects both lines.
    w.i(p.blobColours[0]).end();
    for (int k = 0; k < 9; ++k)
        w.b(p.assessments[size_t(k)].active);
    w.end();
    for (int k = 0; k < 9; ++k)
        w.b(p.assessments[size_t(k)].showEndMessage);
    w.end();
    for (int k = 0; k < 9; ++k)
        w.s(p.assessments[size_t(k)].endMessage);
    w.end();
    w.i(p.averageGraphBarColour).end();
    w.i(p.onFinish).end();
    w.i(p.averageGraphBarCount).end();
    w.i(p.blobSize).i(p.spareColour).end();
    w.i(p.graphFontColour).i(p.graphFontShadowColour).end();
    w.s(p.graphFontName).i(p.graphFontSize).b(p.graphFontBold).b(p.graphFontItalic).end();
    // The screens' option colours are not written with these lines, since the reader derives them
    // from the first colour of each.
    for (size_t k = 0; k < 10; ++k)
        w.i(p.columnColours[k]).i(p.columnTopColours[k]).i(p.columnSideColours[k]).end();
    w.scaleTexts(p, 3);
    w.scaleTexts(p, 4);
    w.ps(p.assessmentNames[3]).ps(p.assessmentNames[4]).end();
    w.font(p.screens[3].titleFont);
    w.font(p.screens[4].titleFont);
    w.font(p.screens[3].scaleFont);
    w.font(p.screens[4].scaleFont);
    for (const ColourBand &band : p.graphBands)
        w.i(band.colour).f(band.low).f(band.high).end();
    w.i(p.cofISizes[1][0]).end();
    for (int k = 0; k < 9; ++k)
        w.i(p.assessments[size_t(k)].votingPosition);
    w.end();
    w.i(p.cofIAssessment[0]).end();
    w.scaleTexts(p, 5);
    w.ps(p.assessmentNames[5]).end();
    w.font(p.screens[5].titleFont);
    w.font(p.screens[5].scaleFont);
    w.i(p.cofIPair[0]).end();
    w.i(p.scaleMode).end();
    for (int k = 0; k < 9; ++k) {
        for (const ColourBand &band : p.assessments[size_t(k)].bands)
            w.i(band.colour).f(band.low).f(band.high).end();
    }
    w.i(p.averagePairs).end();
    w.i(p.drawPairLines[0]).i(p.drawPairLines[1]).end();
    w.i(p.pairLineColours[0]).i(p.pairLineColours[1]).end();
    w.i(p.blobColours[0]).i(p.blobColours[1]).i(p.blobColours[2]).end();
    for (int k = 1; k <= 8; ++k)
        w.i(p.showAveragesAfter[size_t(k)]).end();
    // Writes as many lines as the array has elements. The reader takes exactly ten, so the two
    // must agree.
    for (const qint16 v : p.showRirareAfter)
        w.i(v).end();
    w.i(p.boundaries.size()).end();
    for (const BoundaryLine &l : p.boundaries)
        w.i(l.colour).i(l.vertical).i(l.cellIndex).i(l.farEdge).end();
    w.i(p.cutterColour).end();
    // The shown states are left out here and for the next two settings. The reader sets them from
    // the automatic ones.
    w.i(p.overlaysAuto).end();
    w.i(p.cofIAuto[0]).end();
    w.i(p.boundariesAuto).end();
    w.i(p.plotSnap).end();
    w.scaleTexts(p, 6);
}

}  // namespace tallix::rirare::mtx
