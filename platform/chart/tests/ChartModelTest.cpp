// The chart's members: series and points, codes, failures, sorting, tools, axes, pages and the
// texts of marks.

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"

#include "platform/chart/tests/ChartTestNames.h"

#include <gtest/gtest.h>

using namespace tallix::chart;

// Calls the chart's members and checks what they report back, for the most part without drawing.
// Tests that need a chart make their own, reach series and tools through the number that the Add
// call returned, and read the result through the matching getters. A bad call does not throw: the
// chart records a code that Error() returns, so the tests read it after the call and use
// ClearError() to keep one failure from hiding the next. Number formats and mark texts run from
// tables of cases, one test body for each table.
TEST(ChartSeries, ClassCodesMakeTheirKinds)
{
    TChart chart;
    EXPECT_EQ(chart.AddSeries(1), 0);
    EXPECT_EQ(chart.AddSeries(2), 1);
    EXPECT_EQ(chart.AddSeries(5), 2);
    EXPECT_EQ(chart.AddSeries(25), 3);
    EXPECT_EQ(chart.AddSeries(0), 4);
    EXPECT_EQ(chart.AddSeries(31), 5);
    EXPECT_EQ(chart.SeriesCount(), 6);
    EXPECT_TRUE(chart.Series(0).isBarFamily());
    EXPECT_TRUE(chart.Series(1).isHorizontal());
    EXPECT_FALSE(chart.Series(2).asPie().isDonut());
    EXPECT_TRUE(chart.Series(3).asDonut().isDonut());
    // Read before the unknown code below, so an error here can only come from the valid codes or
    // from the asPie and asDonut views.
    EXPECT_EQ(chart.Error(), ChartError::None);

    // An unknown code gives -1 and adds no series. The result has to be checked before it is used
    // as an index.
    EXPECT_EQ(chart.AddSeries(99), -1);
    EXPECT_EQ(chart.Error(), ChartError::InvalidIndex);
    EXPECT_EQ(chart.SeriesCount(), 6);
}

TEST(ChartSeries, PointsKeepValueLabelAndColour)
{
    TChart chart;
    ChartSeries &s = chart.Series(chart.AddSeries(SeriesClass::Bar));
    // A colour is a whole number with red in the lowest byte: 255 is pure red, 65280 (255 * 256)
    // pure green.
    EXPECT_EQ(s.Add(3, QStringLiteral("A"), 255), 0);
    EXPECT_EQ(s.Add(0, QString(), kNoColor), 1);
    EXPECT_EQ(s.Add(2, QStringLiteral("C"), 65280), 2);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.PointValue(2), 2);
    EXPECT_EQ(s.PointLabel(0), QStringLiteral("A"));
    EXPECT_EQ(s.PointColor(2), 65280);
    // Add numbers the points along the category axis.
    EXPECT_EQ(s.XValues().Value(2), 2);

    // Deleting closes the gap: "C" moves from index 2 to 1, so an index kept from before the call
    // now means another point.
    s.Delete(1);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.PointLabel(1), QStringLiteral("C"));
    s.setPointLabel(1, QString::number(s.PointValue(1)));
    EXPECT_EQ(s.PointLabel(1), QStringLiteral("2"));
    s.setPointColor(0, 33023);
    EXPECT_EQ(s.PointColor(0), 33023);
    EXPECT_EQ(chart.Error(), ChartError::None);

    // AddNull returns the index of its point as Add does. The point counts as one of the series
    // and is told from a real 0 by IsNull.
    const int n = s.AddNull(QString());
    EXPECT_TRUE(s.IsNull(n));
    EXPECT_EQ(s.PointColor(n), kNoColor);
}

TEST(ChartSeries, AnArrayInsertAddsPointsAfterThoseThere)
{
    TChart chart;
    ChartSeries &s = chart.Series(chart.AddSeries(SeriesClass::Point));
    s.AddXY(1, 1, QStringLiteral("first"));
    // Pairs are x first, then y, and keep the order given: -1 stays behind 3 at index 2, as
    // nothing is sorted by x.
    s.AddXYArray({{3, 2}, {-1, 4}, {2.5, 0}});
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.XValues().Value(1), 3);
    EXPECT_EQ(s.YValues().Value(1), 2);
    EXPECT_EQ(s.XValues().Value(3), 2.5);
    EXPECT_EQ(s.YValues().Value(2), 4);
    EXPECT_EQ(s.PointLabel(0), QStringLiteral("first"));
    EXPECT_TRUE(s.PointLabel(2).isEmpty());
    s.AddXYArray({});
    EXPECT_EQ(s.Count(), 4);
}

TEST(ChartSeries, HorizontalBarsCarryTheirValuesOnX)
{
    TChart chart;
    // Lying bars swap the axes: Add puts the value on X and the running number on Y. PointValue
    // reads the right one for either kind, so callers need not know.
    ChartSeries &s = chart.Series(chart.AddSeries(SeriesClass::HorizBar));
    s.Add(7);
    s.Add(4);
    EXPECT_EQ(s.XValues().Value(0), 7);
    EXPECT_EQ(s.YValues().Value(1), 1);
    EXPECT_EQ(s.PointValue(1), 4);
    EXPECT_EQ(s.XValues().Maximum(), 7);
}

TEST(ChartSeries, FailedCallsAreReportedAndChangeNothing)
{
    TChart chart;
    // A bad index still yields a series that can be called. The call has no effect beyond the
    // error code.
    chart.Series(0).Add(5);  // no series yet
    EXPECT_EQ(chart.Error(), ChartError::InvalidIndex);
    EXPECT_EQ(chart.SeriesCount(), 0);

    chart.ClearError();
    ChartSeries &bar = chart.Series(chart.AddSeries(SeriesClass::Bar));
    bar.asPie().setCircled(true);
    EXPECT_EQ(chart.Error(), ChartError::WrongKind);

    chart.ClearError();
    bar.Add(1);
    // With one point only position 0 exists. A mark position past the end reports Unexpected,
    // unlike the other bad indexes here, which report InvalidIndex.
    bar.Marks().Positions().position(1);
    EXPECT_EQ(chart.Error(), ChartError::Unexpected);
    // 0x8000FFFF is 2147549183, beyond a signed 32-bit number, so the comparison is made in 64
    // bits.
    EXPECT_EQ(qint64(chart.Error()), 0x8000FFFF);

    chart.ClearError();
    // The 0 returned here looks like a real count of 0; only the error code tells them apart.
    EXPECT_EQ(bar.PointValue(3), 0);
    EXPECT_EQ(chart.Error(), ChartError::InvalidIndex);
}

TEST(ChartSeries, SortingCarriesLabelsAndRenumbers)
{
    // Counts 5, 9, 1 with labels 1, 2, 3 sorted high to low.
    TChart chart;
    ChartSeries &s = chart.Series(chart.AddSeries(SeriesClass::Bar));
    s.Add(5, QString(), 1);
    s.Add(9, QString(), 2);
    s.Add(1, QString(), 3);
    for (int j = 0; j < 3; ++j)
        s.setPointLabel(j, QString::number(1 + j));
    // Setting the order moves nothing yet; Sort does the work and takes the labels along, so 9
    // arrives first with its label "2".
    s.YValues().setOrder(int(ValueOrder::Descending));
    s.YValues().Sort();
    // Numbers the points 0, 1, 2 in their new order, so that the places on the category axis
    // follow the sort.
    s.XValues().FillSequence();
    EXPECT_EQ(s.PointValue(0), 9);
    EXPECT_EQ(s.PointValue(1), 5);
    EXPECT_EQ(s.PointValue(2), 1);
    EXPECT_EQ(s.PointLabel(0), QStringLiteral("2"));
    EXPECT_EQ(s.PointLabel(1), QStringLiteral("1"));
    EXPECT_EQ(s.PointLabel(2), QStringLiteral("3"));
    EXPECT_EQ(s.XValues().Value(0), 0);
    EXPECT_EQ(s.XValues().Value(2), 2);

    // Sorting with None keeps the present order; it does not bring back 5, 9, 1.
    s.YValues().setOrder(int(ValueOrder::None));
    s.YValues().Sort();
    EXPECT_EQ(s.PointValue(0), 9);
}

TEST(ChartTools, ToolsAreNumberedInTheOrderAdded)
{
    TChart chart;
    EXPECT_EQ(chart.Tools().Add(10), 0);
    EXPECT_EQ(chart.Tools().Add(14), 1);
    EXPECT_EQ(chart.Tools().Add(10), 2);
    EXPECT_EQ(chart.Tools().Count(), 3);
    EXPECT_EQ(chart.Tools().Items(1).ToolType(), 14);
    chart.Tools().Items(2).asAnnotation().setText(QStringLiteral("Abstains - 3"));
    EXPECT_EQ(chart.Tools().Items(2).asAnnotation().TEXT(), QStringLiteral("Abstains - 3"));
    EXPECT_EQ(chart.Error(), ChartError::None);

    // Tool 1 was added with code 14 and is no annotation, so the view is refused.
    chart.Tools().Items(1).asAnnotation().setText(QStringLiteral("x"));
    EXPECT_EQ(chart.Error(), ChartError::WrongKind);
    chart.ClearError();
    chart.Tools().Items(3).setActive(false);
    EXPECT_EQ(chart.Error(), ChartError::InvalidIndex);

    // Clearing starts the numbers at 0 again, so tool numbers kept from before must be dropped.
    chart.Tools().Clear();
    EXPECT_EQ(chart.Tools().Add(10), 0);
}

TEST(ChartTools, AnnotationPlaceMakesItCustom)
{
    TChart chart;
    AnnotationTool &a = chart.Tools().Items(chart.Tools().Add(10)).asAnnotation();
    EXPECT_FALSE(a.Shape().CustomPosition());
    // Setting one side is enough to leave the automatic place. The value is kept as given, even
    // far outside the chart.
    a.Shape().setLeft(-500);
    EXPECT_TRUE(a.Shape().CustomPosition());
    EXPECT_EQ(a.Shape().Left(), -500);
}

TEST(ChartAxis, AutomaticCoversBothEnds)
{
    TChart chart;
    ChartAxis &left = chart.Axis().Left();
    EXPECT_TRUE(left.Automatic());
    left.setAutomatic(false);
    EXPECT_FALSE(left.AutomaticMaximum());
    EXPECT_FALSE(left.AutomaticMinimum());
    // Automatic() is true only while both ends are: here the maximum is automatic and the minimum
    // fixed, so it stays false.
    left.setAutomaticMaximum(true);
    EXPECT_FALSE(left.Automatic());
    left.SetMinMax(0, 24);
    EXPECT_EQ(left.Maximum(), 24);
    EXPECT_FALSE(left.Automatic());

    left.Labels().Add(0, QStringLiteral("1"));
    left.Labels().Add(1, QStringLiteral("2"));
    EXPECT_EQ(left.Labels().Count(), 2);
    // Add takes a value on the axis, Item a position in the list. The two agree here only because
    // the values are 0 and 1.
    left.Labels().Item(1).Font().setSize(14);
    EXPECT_EQ(left.Labels().Item(1).Font().Size(), 14);
    left.Labels().Clear();
    EXPECT_EQ(left.Labels().Count(), 0);
}

TEST(ChartTitle, HeaderLinesAreAListOfText)
{
    TChart chart;
    chart.Header().Text().Clear();
    chart.Header().Text().Add(QStringLiteral("A: first"));
    chart.Header().Text().Add(QStringLiteral("second"));
    // An emptied line stays in the list, so the count remains 2 and the header is still drawn.
    chart.Header().Text().setItem(1, QString());
    EXPECT_EQ(chart.Header().Text().Count(), 2);
    EXPECT_EQ(chart.Header().Text().Item(0), QStringLiteral("A: first"));
    EXPECT_TRUE(chart.Header().drawn());
    chart.Header().Text().Item(5);
    EXPECT_EQ(chart.Error(), ChartError::InvalidIndex);
}

TEST(ChartPage, PagesOfPoints)
{
    TChart chart;
    ChartSeries &s = chart.Series(chart.AddSeries(SeriesClass::Bar));
    for (int i = 0; i < 5; ++i)
        s.Add(i + 1);
    EXPECT_EQ(chart.Page().Count(), 1);
    // Five points at three to a page make two pages, the second with two points. Pages count from
    // 1, and Next and Previous stop at the ends instead of wrapping.
    chart.Page().setMaxPointsPerPage(3);
    EXPECT_EQ(chart.Page().Count(), 2);
    chart.Page().setCurrent(1);
    chart.Page().Next();
    EXPECT_EQ(chart.Page().Current(), 2);
    chart.Page().Next();
    EXPECT_EQ(chart.Page().Current(), 2);
    chart.Page().Previous();
    chart.Page().Previous();
    EXPECT_EQ(chart.Page().Current(), 1);
}

struct FormatCase
{
    double value;
    const char *format;
    const char *expected;
};

// GoogleTest finds this through the namespace of FormatCase, so the two must stay together.
// Without it a failure would show the bytes of the struct.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.value << " as " << c.format;
}

class NumberFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(NumberFormat, FormatsAsTheProgramsExpect)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.format)).toStdString(), c.expected);
}

// Halves go up: 12.5 gives 13, where rounding to even would give 12. A plain % multiplies by 100,
// so 0.345 gives 35%, while one behind a backslash is only printed, so 37.5 gives 37.50%. A #
// shows a digit only if there is one: 40 ends without a decimal point.
INSTANTIATE_TEST_SUITE_P(Formats, NumberFormat,
    ::testing::Values(FormatCase{12.5, "0", "13"}, FormatCase{7, "0", "7"}, FormatCase{0.345, "0%", "35%"},
        FormatCase{37.5, "0.00\\%", "37.50%"},
        FormatCase{0.125, "0%", "13%"}, FormatCase{1234.5, "#,##0.00", "1,234.50"},
        FormatCase{3, "(0)", "(3)"}, FormatCase{0.1234, "0.00%", "12.34%"}, FormatCase{40, "#,##0.###", "40"},
        FormatCase{2.5, "#,##0.###", "2.5"}, FormatCase{3.14159, "0.00", "3.14"}));

struct MarkCase
{
    const char *name;
    MarksStyle style;
    bool multiLine;
    const char *label;
    const char *expected;
};

void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.name;
}

class MarkText : public ::testing::TestWithParam<MarkCase>
{
};

TEST_P(MarkText, ShowsWhatTheStyleAsks)
{
    // Counts 12 and 28 of 40.
    const MarkCase &c = GetParam();
    TChart chart;
    ChartSeries &s = chart.Series(chart.AddSeries(SeriesClass::Bar));
    s.Add(12, QString::fromLatin1(c.label));
    // Needed for the total: 12 / (12 + 28) is 0.3, shown as 30%.
    s.Add(28);
    s.setValueFormat(QStringLiteral("0"));
    s.setPercentFormat(QStringLiteral("0%"));
    s.Marks().setStyle(int(c.style));
    s.Marks().setMultiLine(c.multiLine);
    EXPECT_EQ(ChartRenderer::markText(s, 0).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, MarkText,
    ::testing::Values(MarkCase{"value", MarksStyle::Value, false, "", "12"},
        MarkCase{"percent", MarksStyle::Percent, false, "", "30%"},
        MarkCase{"label", MarksStyle::Label, false, "A", "A"},
        MarkCase{"label_without_text_shows_value", MarksStyle::Label, false, "", "12"},
        // A label that ends in a blank gets no second one.
        MarkCase{"label_percent", MarksStyle::LabelPercent, false, "2: ", "2: 30%"},
        MarkCase{"label_percent_joined_by_a_blank", MarksStyle::LabelPercent, false, "B", "B 30%"},
        MarkCase{"label_percent_two_lines", MarksStyle::LabelPercent, true, "12", "12\n30%"},
        MarkCase{"label_value", MarksStyle::LabelValue, false, "2: ", "2: 12"}),
    tallix::chart::testing::CaseName());

TEST(ChartCodes, KeyCodesAreWindowsVirtualKeys)
{
    EXPECT_EQ(windowsKeyCode(Qt::Key_A), 65);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Z), 90);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Space), 32);
    // Letters and the blank have the same numbers in Qt and Windows; Qt's codes for keys such as
    // Return lie far above 255 and have to be translated.
    EXPECT_EQ(windowsKeyCode(Qt::Key_Return), 13);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Escape), 27);
    EXPECT_EQ(windowsKeyCode(Qt::Key_PageUp), 33);
    EXPECT_EQ(windowsKeyCode(Qt::Key_PageDown), 34);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Left), 37);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Down), 40);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Backspace), 8);
    EXPECT_EQ(windowsKeyCode(Qt::Key_F1), 112);
}

TEST(ChartCodes, ColoursAreBlueGreenRed)
{
    EXPECT_EQ(toQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(65280), QColor(0, 255, 0));
    // 33023 is 128 * 256 + 255: red 255, green 128, blue 0.
    EXPECT_EQ(toQColor(33023), QColor(255, 128, 0));
    EXPECT_EQ(toQColor(kNoColor).alpha(), 0);
    EXPECT_EQ(fromQColor(QColor(255, 128, 0)), 33023);
}
