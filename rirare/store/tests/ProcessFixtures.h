/*
 * Builds the text of a complete process file as a list of lines, and a load host that records what
 * a read reports. wholeFile chains the group functions in file order and sends the two stored
 * hashes through passwordLines into their places; text then turns the list into file text. The
 * groups carry no numbers in the text, so a line added, dropped or moved shifts the place of what
 * follows. Where a count leads a list, as "3" does before Low, Medium and High, the count and its
 * lines must change together.
 */
#pragma once

#include "rirare/store/MtxCodec.h"

#include <QString>
#include <QStringList>

// A process file written out by hand, line group by line group, in the form the writer gives
// (so that loading and saving it again gives the same text). Reference size 15360 x 11520 twips.
namespace tallix::rirare::fixtures {

// Writes the length first, then one line with the decimal UTF-16 code of each character: "AB"
// gives 2, 65, 66. An empty string still gives one line, "0", so the group never vanishes from the
// file.
inline QStringList passwordLines(const QString &stored)
{
    QStringList lines{QString::number(stored.size())};
    for (const QChar c : stored)
        lines << QString::number(c.unicode());
    return lines;
}

// Returns a list of one line, so that it can be streamed into the group lists like plain text. The
// chained arg calls fill the lowest marker left, so a name must not itself hold a marker such as
// %2. font("Georgia", 32, 255) ends in 255 after four #FALSE# flags.
inline QStringList font(const QString &name, int size, int colour = 0)
{
    return {QStringLiteral("\"%1\",%2,#FALSE#,#FALSE#,#FALSE#,#FALSE#,%3").arg(name).arg(size).arg(colour)};
}

// Groups 1 to 91: header, items, scale texts, list window, run options, backgrounds, overlays,
// screen fonts, assessments, matrix graph.
inline QStringList groupsTo91()
{
    QStringList l;
    // The leading "2" counts the item records; each takes two lines, the item itself and then nine
    // flags. Raw strings keep the quotation marks, which belong to the file text.
    l << R"("",4,0,0.15,0.55,0.7,0.35,5,1)"
      << "2"
      << R"("Supplier failure",3,11,#TRUE#,"Two suppliers only")"
      << "#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#"
      << R"("Key staff leave",27,12,#FALSE#,"")"
      << "#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#"
      << "3" << R"("Low")" << R"("Medium")" << R"("High")"
      << "2" << R"("Unlikely")" << R"("Likely")"
      << R"("Supplier failure","Impact","Likelihood")"
      << R"("Risk register")"
      << R"("Tahoma",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#)"
      << R"("Verdana",14,#FALSE#,#TRUE#,#FALSE#,#FALSE#)"
      << "255" << "65280"
      << "-1" << "0" << "1" << "1" << "0" << "0" << "1" << "20" << "1" << "1"
      << "10,20,30" << "40,50,60" << "1";
    // One overlay entry takes two lines. This first one differs from the 99 equal ones added by
    // the loop, which makes 100 entries or 200 lines.
    l << R"("North east",255,#FALSE#,0)" << R"(65535,"Georgia",#TRUE#,#TRUE#,20)";
    for (int k = 1; k < 100; ++k)
        l << R"("Overlay text",8421631,#TRUE#,7)" << R"(0,"Arial",#FALSE#,#FALSE#,16)";
    // The nine "End of" texts are three literals with no << between them, so the compiler joins
    // them into a single line. A << put there would split the record and shift the lines after it.
    l << font("Georgia", 32, 255) << font("Arial", 30) << font("Arial", 24) << font("Arial", 22)
      << "1" << "0" << "2" << R"("/slides/back.png")" << "0.05,0.1,0.9,0.45"
      << "1" << R"("Only point")" << R"("Cost")" << font("Arial", 21) << font("Arial", 31)
      << "16711680" << "16777215"
      << "#TRUE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#"
      << "#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#"
      << R"("End of impact","End of 2nd assessment","End of 3rd assessment","End of 4th assessment",)"
             R"("End of 5th assessment","End of 6th assessment","End of 7th assessment",)"
             R"("End of 8th assessment","End of 9th assessment")"
      << "12345" << "0" << "5" << "1,12640511" << "16777215,0" << R"("Arial",18,#FALSE#,#FALSE#)";
    // Ten lines whose numbers show their own place: k = 0 gives 1,2,3 and k = 9 gives 901,902,903.
    for (int k = 0; k < 10; ++k)
        l << QStringLiteral("%1,%2,%3").arg(100 * k + 1).arg(100 * k + 2).arg(100 * k + 3);
    l << "0" << "0" << R"("Owner view","Fifth")" << font("Arial", 16) << font("Arial", 17) << font("Arial", 18)
      << font("Arial", 19) << "65280,1,2" << "33023,2,3" << "255,3,4" << "45" << "1,0,2,3,4,5,6,7,8" << "2"
      << "0" << R"("Sixth")" << font("Arial", 23) << font("Arial", 25) << "2" << "2";
    // This line and the 35 equal ones after it make a block of 36.
    l << "1234,1.5,2.5";
    for (int i = 1; i < 36; ++i)
        l << "65280,1,1";
    l << "1" << "-1,0" << "255,65280" << "16777215,1269354,6001693";
    for (int k = 1; k <= 8; ++k)
        l << QString::number(k % 2);
    // Ten lines in which only the fourth holds 1, so a block read one line early or late gives a
    // different result.
    for (int k = 0; k < 10; ++k)
        l << QString::number(k == 3 ? 1 : 0);
    l << "1" << "255,-1,3,0" << "65535" << "1" << "0" << "1" << "-1" << "0";
    return l;
}

// Groups 92 to 107: screens 7 to 9, side lists.
inline QStringList groupsTo107()
{
    QStringList l;
    l << "2" << R"("No")" << R"("Yes")" << "0" << R"("Seventh","Eighth","Ninth")" << font("Arial", 26)
      << font("Arial", 27) << font("Arial", 28) << font("Arial", 12) << font("Arial", 13) << font("Arial", 14)
      << "1" << "-2147483643" << R"(#TRUE#,#FALSE#,"Courier New",10.5,255)" << "1" << "0";
    return l;
}

// Groups 108 to 111: two categories in the present form.
inline QStringList categories()
{
    // Each category record is followed by a count and that many numbers. The 3 and the 27 match
    // the second fields of the two item records in groupsTo91.
    return {"2", R"("North",#TRUE#,#FALSE#)", "1", "3", R"("South",#FALSE#,#TRUE#)", "1", "27"};
}

// Groups 112 to 130: circles of influence, sifter, run by category.
inline QStringList groupsTo130()
{
    QStringList l;
    l << "3" << "4" << "9702008,1,255" << "1" << "1,0" << R"(#TRUE#,"Board.grp")" << "#TRUE#"
      << R"("Keep it?","Keep","Drop")";
    for (int k = 0; k < 3; ++k)
        l << R"(#FALSE#,#TRUE#,"Arial",26.5,#FALSE#,#FALSE#,0)";
    l << "1,0,1" << "1,0,2,3" << "1" << "1,1,2,1" << "1" << "3" << "1" << "4";
    return l;
}

// Groups 131 to 179: owners, root causes, display settings, benchmarks, multiplot, password.
inline QStringList groupsTo179(const QStringList &passwordGroups)
{
    QStringList l;
    // passwordGroups is spliced in after a "1" near the end, so the number of lines returned grows
    // with the length of the hash. The leading space in " 1; 0; 0;BR" is part of the text that
    // must come back unchanged.
    l << "2" << R"("Risk")" << "1" << R"("Finance")" << R"("Project")" << "0"
      << "1" << R"("Root cause")" << "2" << R"("Human")" << R"("Process")"
      << "3" << "2" << "1" << R"("Finance")" << "0" << "0" << "1" << R"("Human")"
      << "1" << "0,0" << "1,0" << "1" << "1,0,0,0,0,0,0,0,0" << "2,3";
    for (int k = 0; k < 9; ++k)
        l << QString::number(k == 0 ? 2 : 1);
    l << "1" << R"("Cause")" << R"("Effect")" << "1" << "0" << R"("c1","e1")" << R"("","")"
      << "#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#"
      << "1.5,2,0,0,0,0,0,0,0,11" << "5,0,0,0,0,0,0,0,0,12" << "1" << " 1; 0; 0;BR"
      << "65535" << "1" << "1" << "1,2,3,4,-1,-1,-1,-1,-1" << R"("Combined")" << "#TRUE#"
      << "#TRUE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#"
      << R"("a","b","","","","","","","")" << "4" << "1" << R"("Bench: ")" << "255" << "65280" << "16711680"
      << "1" << passwordGroups << R"("Extra")" << "1";
    return l;
}

// Groups 180 to 212: text boxes, look-ups, list and graph settings, subgroup password.
inline QStringList groupsTo212(const QStringList &passwordGroups)
{
    QStringList l;
    l << R"("Short:")" << "0" << R"("b5","b6")" << R"("","")" << "1"
      << R"(#TRUE#,#FALSE#,"Arial",10.5,#FALSE#,#FALSE#,0)" << "1,0,1,0" << "0";
    // A block of 36 texts with only the first filled. An empty text is written as a pair of
    // quotation marks, not as an empty line.
    l << R"("Low risk")";
    for (int i = 1; i < 36; ++i)
        l << R"("")";
    l << "0,1" << "0" << R"("Item:")" << R"("Notes:")" << "0" << "255" << "2" << "#TRUE#" << "#FALSE#"
      << "1" << R"("ACME","Acme Ltd")" << "3" << "#FALSE#,1,2" << "1" << "1,4" << passwordGroups
      << R"("/slides/matrix.png")" << "#TRUE#" << "2" << "0" << "0" << "0,1,0,1"
      << R"(#FALSE#,#TRUE#,"Arial",11)" << "4,#TRUE#,1" << R"("Legend","N","P1","P2","P3","P4")";
    return l;
}

// Groups 213 to 222: alignments, screen flags, the ten screen records.
inline QStringList screenGroups()
{
    QStringList l;
    l << "1,1,1";
    // One line for each of the ten screens; the first names the same picture as the long line of
    // screen 0 below.
    l << R"(#TRUE#,#FALSE#,"/img/s0.png")";
    for (int s = 1; s < 10; ++s)
        l << R"(#TRUE#,#TRUE#,"")";
    l << "1" << "#TRUE#";
    // Each screen takes 24 lines: three of settings and fonts, ten numbers, one long record and
    // ten positions.
    for (int s = 0; s < 10; ++s) {
        l << "0,1,2" << font("Arial", 18) << R"("Arial",20,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,0,#FALSE#)";
        // The number tells its screen and slot, as 3004 for screen 3, slot 4, so a value that
        // lands in the wrong record can be recognised.
        for (int k = 0; k < 10; ++k)
            l << QString::number(1000 * s + k);
        if (s == 0) {
            // The literals join into one line. The comma inside "Which, of the two?" means that
            // the line cannot be split at commas without regard to quotation marks.
            l << R"(#TRUE#,#FALSE#,"/img/s0.png",3,2,#TRUE#,#FALSE#,0.1,0.025,0.8,0.2,0.05,0.6,0.4,0.1,0.55,0.8,)"
                 R"(0.46,0.9,0.1,0.1,0.35,0.8,0.1,0.1,0.3,0.8,0.1,0.1,0.4,1,1,3,1,4,6,2,7,9,3,2,)"
                 R"("Which, of the two?",40,#FALSE#)";
        } else {
            l << R"(#TRUE#,#TRUE#,"",1,3,#TRUE#,#FALSE#,0.1,0.025,0.8,0,0,0,0.4,0.1,0.55,0.8,0.46,0.9,0,0.1,0.35,)"
                 R"(0.8,0,0.1,0.35,0.8,0,0.1,0.35,0.8,1,3,1,4,6,2,7,9,3,1,"",50,#FALSE#)";
        }
        // The left edges are kept as text, so no number formatting can change their digits.
        for (const char *left : {"0.05", "0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5"})
            l << QStringLiteral("%1,0.2,0.05").arg(QLatin1String(left));
    }
    return l;
}

inline QStringList groupsToEnd()
{
    return {"1", "3,1,255", R"("ENDOFVOTESOUND",1,"/sounds/ding.wav")",
        R"("ShowResultsTable",#TRUE#,#FALSE#,#TRUE#,#FALSE#)"};
}

// The order of the terms is the order of the groups in the file. The hashes are written as given,
// without any hashing here, and an empty one leaves just its "0" line.
inline QStringList wholeFile(const QString &processHash, const QString &subgroupHash)
{
    return groupsTo91() + groupsTo107() + categories() + groupsTo130() + groupsTo179(passwordLines(processHash))
        + groupsTo212(passwordLines(subgroupHash)) + screenGroups() + groupsToEnd();
}

// The last line gets a line end too, since join puts one only between lines.
inline QString text(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The program's side of a read as the tests see it: a font named "Missing Font" is not
// installed; the notices and the complete reads are kept.
class RecordingLoadHost : public ProcessLoadHost
{
public:
    // The comparison is exact, including case, and an empty name counts as not installed.
    bool isFontInstalled(const QString &name) const override
    {
        return !name.isEmpty() && name != QLatin1String("Missing Font");
    }
    void showInfo(const QString &text) override { infos << text; }
    // Only the text is kept; the icon and the last argument are dropped.
    void showMessage(const QString &text, MsgIcon, const QString &) override { messages << text; }
    void afterCompleteRead() override { ++completeReads; }

    QStringList messages;
    QStringList infos;
    // A count rather than a flag, so that a second report of the same read would show.
    int completeReads = 0;
};

}  // namespace tallix::rirare::fixtures
