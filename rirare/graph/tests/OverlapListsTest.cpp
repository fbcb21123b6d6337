/*
 * Checks how labels that cover one another on a graph are gathered into numbered legend lines.
 * Helpers build boxes and put them behind a hidden template in each pair list; the grouping then
 * fills an OverlapLists object, whose lists are read back as legend text or by index. Labels are
 * handled in the order given, and that order decides which group a label joins.
 */
#include "rirare/graph/OverlapLists.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

LabelBox label(const QString &caption, double left, double top, double width = 300, double height = 300)
{
    return {caption, left, top, width, height, true};
}

// The pair arrays with a hidden template in front of each.
PairLabels pairs(std::initializer_list<QList<LabelBox>> lists)
{
    PairLabels labels;
    int p = 0;
    for (const QList<LabelBox> &list : lists) {
        // The template is hidden but lies at 0, 0 with the usual size, so a label placed there
        // would be grouped with T if hidden boxes were counted.
        labels[size_t(p)].append(LabelBox{QStringLiteral("T"), 0, 0, 300, 300, false});
        labels[size_t(p++)].append(list);
    }
    return labels;
}

QStringList legend(const PairLabels &labels)
{
    // Starts from empty lists on each call, so group numbers begin at 1 for every case.
    OverlapLists lists;
    createAllOverlapLists(lists, labels);
    QStringList lines;
    for (int n = 0; n < lists.count(); ++n)
        lines.append(overlapLegendLine(lists, n));
    return lines;
}

TEST(OverlapLists, OverlapRule)
{
    // The box spans 1000 to 1300 downwards. A second box from 900 to 1500 has neither its top nor
    // its bottom edge inside that span and so does not count, whereas an edge exactly at 1300
    // does.
    const LabelBox l1 = label(QStringLiteral("A"), 0, 1000);
    EXPECT_TRUE(overlap(l1, label(QStringLiteral("B"), 0, 1200)));
    EXPECT_FALSE(overlap(l1, label(QStringLiteral("B"), 0, 900, 300, 600))) << "enclosing it vertically";
    EXPECT_TRUE(overlap(l1, label(QStringLiteral("B"), 0, 1300))) << "touching edges";
    EXPECT_TRUE(overlap(l1, label(QStringLiteral("B"), 300, 1300))) << "touching corners";
    EXPECT_FALSE(overlap(l1, label(QStringLiteral("B"), 301, 1000)));
}

TEST(OverlapLists, GroupsByTheOrderOfTheLabels)
{
    const QString one = QString(QChar(0x00B9));
    struct Case { const char *what; PairLabels labels; QStringList lines; };
    // In the chain, A and C are 500 apart and 300 wide, so they meet only through B. E, from 290
    // to 590, touches A, which ends at 300, and joins its group although C and D come earlier in
    // the list.
    const Case cases[] = {
        {"apart", pairs({{label("A", 0, 0), label("B", 1000, 0)}}), {}},
        {"one spot", pairs({{label("A", 500, 500), label("B", 500, 500)}}), {"*1: A, B"}},
        {"an item's own pairs", pairs({{label("A", 500, 500)}, {label("A" + one, 600, 600)}}), {"*1: A, A" + one}},
        {"a chain", pairs({{label("A", 0, 0), label("B", 250, 0), label("C", 500, 0)}}), {"*1: A, B, C"}},
        {"a late label joins the first group it meets",
            pairs({{label("A", 0, 0), label("B", 100, 0), label("C", 2000, 0), label("D", 2100, 0),
                label("E", 290, 0)}}),
            {"*1: A, B, E", "*2: C, D"}},
        {"hidden and off-left labels", pairs({{label("A", -500, 0), label("B", -500, 0),
                                              LabelBox{"C", 0, 0, 300, 300, false}, label("D", 0, 0)}}),
            {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(legend(c.labels), c.lines) << c.what;
}

TEST(OverlapLists, ListsAreNotMerged)
{
    OverlapLists lists;
    const int first = lists.createNewOverlapList();
    lists.addToOverlapList(QStringLiteral("A"), first);
    const int second = lists.createNewOverlapList();
    lists.addToOverlapList(QStringLiteral("B"), second);
    // A and B share a spot but already belong to different lists, and both keep their place.
    // Indexes count from 0, and -1 means the caption is in no list.
    createOverlapLists(lists, pairs({{label("A", 0, 0), label("B", 0, 0)}}), label("A", 0, 0));
    EXPECT_EQ(lists.inOverLaplist(QStringLiteral("A")), 0);
    EXPECT_EQ(lists.inOverLaplist(QStringLiteral("B")), 1);
    EXPECT_EQ(lists.inOverLaplist(QStringLiteral("C")), -1);
}

TEST(OverlapLists, AHeapOnOneSpotIsOneGroup)
{
    QList<LabelBox> heap;
    for (int i = 0; i < 800; ++i)
        heap.append(label(QStringLiteral("L%1").arg(i), 4000, 3000));
    OverlapLists lists;
    createAllOverlapLists(lists, pairs({heap}));
    ASSERT_EQ(lists.count(), 1);
    // Each label meets 799 others, yet it may be entered just once; a larger size would mean
    // duplicates.
    EXPECT_EQ(lists.lists().first().size(), 800);
}

}  // namespace
}  // namespace tallix::rirare
