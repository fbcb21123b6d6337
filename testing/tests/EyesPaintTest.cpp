// The walker sees what a chart paints (its texts and bars), an empty window, a window too tall
// once framed and texts cut at one length.

#include "testing/PresenterEyes.h"

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartTextLog.h"
#include "platform/chart/TChart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace tallix::testing::eyes;
using tallix::chart::TChart;
using tallix::chart::oleRgb;

namespace {

// Builds small windows with charts, labels or controls, has inspect() look at them and compares
// the flags it returns with those expected. Most cases pair a fault with a sound neighbour or a
// corrected layout, so a check that flags too much fails as well. Findings are picked by a part of
// their control path, such as "result/axis-label/Answer_1", which makes object names and painted
// texts part of each expectation. The chart tests share a fixture window and one column builder,
// and several change the window and inspect it again.
QStringList paintFlagsOn(const QList<Finding> &found, const QString &control)
{
    QStringList out;
    for (const Finding &f : found)
        if (f.control.contains(control))
            out << flagName(f.flag);
    return out;
}

// One line for each finding, streamed into expectations so that a failure shows everything the
// inspection returned and not just the flag that was looked for.
std::string described(const QList<Finding> &found)
{
    std::string out;
    for (const Finding &f : found)
        out += flagName(f.flag).toStdString() + " " + f.control.toStdString() + ": " + f.detail.toStdString() + "\n";
    return out;
}

// A column chart of four answers with dark labels on white, as a result chart over the show.
void buildColumns(TChart &chart, bool labels = true, int labelSize = 18)
{
    chart.Legend().setVisible(false);
    chart.Aspect().setView3D(false);
    chart.Walls().Back().setVisible(false);
    const int s = chart.AddSeries(tallix::chart::SeriesClass::Bar);
    tallix::chart::ChartSeries &series = chart.Series(s);
    // The values become part of the control paths: the second column's mark is looked up as
    // "result/mark/7", so a change here needs a change in the tests.
    for (double v : {4.0, 7.0, 2.0, 5.0})
        series.Add(v, QString(), oleRgb(31, 119, 180));
    series.Marks().setTransparent(true);
    series.Marks().Font().setSize(18);
    // Whole numbers without decimals, on which the mark paths rely.
    series.setValueFormat(QStringLiteral("0"));
    tallix::chart::ChartAxis &answers = chart.Axis().Bottom();
    answers.Labels().Clear();
    answers.Labels().Font().setSize(labelSize);
    answers.Labels().setVisible(labels);
    // Each label stands at the value of its column, counted from 0, while its text counts from 1:
    // the column at 3 is "Answer 4", found in the paths as "Answer_4".
    for (int j = 0; j < series.Count(); ++j)
        answers.Labels().Add(j, QStringLiteral("Answer %1").arg(j + 1));
    answers.setIncrement(1);
    // A fixed range with half a category free at either end: four columns at 0 to 3 give -0.5 to
    // 3.5. Two charts built here therefore share one scale, which the test with bars over another
    // chart needs.
    answers.setAutomatic(false);
    answers.setMinimum(-0.5);
    answers.setMaximum(series.Count() - 0.5);
    chart.Axis().Left().Labels().Font().setSize(18);
}

// The flags of the painted checks alone.
QList<Finding> paintedFlags(const QList<Finding> &found)
{
    // Names as flagName() gives them. Flags outside this list, such as "too-large" or "overlap",
    // are dropped, so the readable chart is judged on its painting and not on its window.
    static const QStringList painted{QStringLiteral("painted-contrast"), QStringLiteral("text-over-text"),
        QStringLiteral("covered"), QStringLiteral("off-category"), QStringLiteral("small-text"), QStringLiteral("empty"),
        QStringLiteral("fixed-cut")};
    QList<Finding> out;
    for (const Finding &f : found)
        if (painted.contains(flagName(f.flag)))
            out << f;
    return out;
}

}  // namespace

// Gives each test a fresh window with an empty chart named "result" filling it. The name is the
// first part of the control paths, and the tests fill the chart and show the window themselves.
class EyesPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window follows the screen, so sizes in the tests are best written as parts of it; a
        // screen of 1920 by 1080 gives 1440 by 810.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        window.resize(screen.width() * 3 / 4, screen.height() * 3 / 4);
        chart = new TChart(&window);
        chart->setObjectName(QStringLiteral("result"));
        chart->setGeometry(window.rect());
        // The tests inspect straight after show(), so no animation should be running then.
        chart->setAnimationInterval(0);
    }

    QWidget window;
    // Owned by the window as its child, so no test deletes it.
    TChart *chart = nullptr;
};

// The baseline for the other chart tests, which start from the same columns and add their faults.
// Each remaining flag is reported as a failure of its own, so one run lists them all.
TEST_F(EyesPaint, AReadableChartHasNoFlag)
{
    buildColumns(*chart);
    window.show();
    for (const Finding &f : paintedFlags(inspect(QStringLiteral("walker"), QStringLiteral("chart-good"), &window)))
        ADD_FAILURE() << flagName(f.flag).toStdString() << " " << f.control.toStdString() << ": " << f.detail.toStdString();
}

// Puts three faults into one chart, each on other controls, and also checks that labels next to a
// fault do not get the wrong flag.
TEST_F(EyesPaint, PaleValuesTextsOverTextsAndAPanelOverTheLabelsAreFlagged)
{
    buildColumns(*chart);
    // Pale values with a pale outline: the chart control plates only texts drawn without one.
    chart->Series(0).Marks().Font().setColor(oleRgb(250, 250, 250));
    chart->Series(0).Marks().Font().Outline().setVisible(true);
    chart->Series(0).Marks().Font().Outline().setColor(oleRgb(245, 245, 245));
    // A second label where the first stands.
    chart->Axis().Bottom().Labels().Add(0.05, QStringLiteral("Doubled"));
    // As a child of the chart the panel is drawn over what the chart paints, and its path begins
    // with the chart's name.
    auto *panel = new QFrame(chart);
    panel->setObjectName(QStringLiteral("listPanel"));
    panel->setFrameShape(QFrame::Box);
    // The bottom 40 pixels of the left half: the panel reaches the first labels, while "Answer 4",
    // at 3 on a scale ending at 3.5, stays clear of it.
    panel->setGeometry(0, chart->height() - 40, chart->width() / 2, 40);
    // A dark panel: the dark labels under it are covered, not short of contrast.
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    panel->setPalette(dark);
    // A child widget fills itself with its palette's window colour only when asked to; without
    // this the dark colour would not appear.
    panel->setAutoFillBackground(true);
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("chart-faults"), &window);
    EXPECT_FALSE(paintFlagsOn(found, QStringLiteral("result/axis-label/Answer_1")).contains(QStringLiteral("painted-contrast")))
        << described(found);
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("result/mark/7")).contains(QStringLiteral("painted-contrast")));
    EXPECT_FALSE(paintFlagsOn(found, QStringLiteral("result/axis-label/Answer_4")).contains(QStringLiteral("painted-contrast")));
    // The labels stand at 0 and 0.05, a twentieth of a category apart. Either of the two may carry
    // the flag, so both are asked.
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("result/axis-label/Doubled")).contains(QStringLiteral("text-over-text"))
        || paintFlagsOn(found, QStringLiteral("result/axis-label/Answer_1")).contains(QStringLiteral("text-over-text")));
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("result/listPanel")).contains(QStringLiteral("covered")));
}

TEST_F(EyesPaint, BarsBesideTheScaleOfAnotherChartAreFlagged)
{
    // The scale drawn by one chart, the bars by another over it: shifted by half a category and
    // hanging high above the labels.
    buildColumns(*chart);
    // Leaves the scale and its labels but no bars, so the bars on view come from the second chart
    // alone.
    chart->Series(0).setActive(false);
    auto *bars = new TChart(&window);
    bars->setObjectName(QStringLiteral("bars"));
    bars->setAnimationInterval(0);
    buildColumns(*bars, false);
    // Without a panel colour the upper chart lets the scale of the lower one show through.
    bars->Panel().setColor(tallix::chart::kNoColor);
    // Four categories across the window make each about a quarter of its width, so a shift of an
    // eighth is about half a category. With the height halved, the bars also end far above the
    // labels.
    bars->setGeometry(window.width() / 8, 0, window.width(), window.height() / 2);
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("chart-beside"), &window);
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("bars/bar/")).contains(QStringLiteral("off-category")));

    // The same left edge and width as the scale's chart put the bars back over their labels; the
    // 40 pixels left free at the bottom keep the labels in view.
    bars->setGeometry(0, 0, window.width(), window.height() - 40);
    const QList<Finding> lined = inspect(QStringLiteral("walker"), QStringLiteral("chart-lined"), &window);
    EXPECT_FALSE(paintFlagsOn(lined, QStringLiteral("bars/bar/")).contains(QStringLiteral("off-category")));
}

TEST_F(EyesPaint, SmallTextOverTheShowIsFlagged)
{
    // Only the axis labels shrink to 7. The marks stay at 18 and show that the flag goes to the
    // small text and not to the whole chart.
    buildColumns(*chart, true, 7);
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("chart-small"), &window);
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("result/axis-label/Answer_1")).contains(QStringLiteral("small-text"))) << described(found);
    EXPECT_FALSE(paintFlagsOn(found, QStringLiteral("result/mark/")).contains(QStringLiteral("small-text")));

    // A result chart in the lower part of a window: over the show when the window is drawn
    // without a frame over it, not in a framed dialog.
    chart->setGeometry(window.width() / 10, window.height() * 11 / 20, window.width() * 8 / 10, window.height() * 2 / 5);
    // The chart now starts at 11/20 of the height and takes 2/5 of it: in a window 600 high it
    // runs from 330 to 570. The text size is unchanged, so only the place and the frame decide.
    const QList<Finding> framed = inspect(QStringLiteral("walker"), QStringLiteral("chart-small-framed"), &window);
    EXPECT_FALSE(paintFlagsOn(framed, QStringLiteral("result/axis-label/Answer_1")).contains(QStringLiteral("small-text")))
        << described(framed);
    // Changing a window flag hides a window in Qt, so it has to be shown again before the next
    // inspection.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.show();
    const QList<Finding> overShow = inspect(QStringLiteral("walker"), QStringLiteral("chart-small-show"), &window);
    EXPECT_TRUE(paintFlagsOn(overShow, QStringLiteral("result/axis-label/Answer_1")).contains(QStringLiteral("small-text")))
        << described(overShow);
}

TEST_F(EyesPaint, LabelsOnAChartRunningIntoEachOtherAreFlagged)
{
    // A result chart under the item's text and a statistics box whose lines run into it: the
    // labels are siblings of the chart on the window, their boxes wider than their texts.
    buildColumns(*chart);
    chart->setGeometry(0, window.height() / 2, window.width(), window.height() / 2);
    // Makes a label as a child of the window, created after the chart and so drawn above it. Text
    // starts at the top of its box, which lets the test place the lines by the box alone.
    const auto label = [&](const QString &name, const QString &text, const QRect &place, Qt::Alignment align) {
        auto *l = new QLabel(text, &window);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setAlignment(align | Qt::AlignTop);
        l->setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        l->setGeometry(place);
        return l;
    };
    const int w = window.width();
    label(QStringLiteral("lbl_Risk"), QStringLiteral("Pump failure"), QRect(w / 10, 20, w * 8 / 10, 60), Qt::AlignLeft);
    // In a window 1440 wide the title starts at x 144 and the statistics at 6, both near the top,
    // so the long second line runs on into the title.
    QLabel *stats = label(QStringLiteral("labelAverageScore"),
        QStringLiteral("Average: 2.00\nStandard Deviation of the answers: 0.00\nParticipants: 3"), QRect(6, 6, w / 2, 120),
        Qt::AlignLeft);
    window.show();
    const QList<Finding> over = inspect(QStringLiteral("walker"), QStringLiteral("labels-over"), &window);
    // Which of the two labels is reported is left open; one flag on either is enough.
    EXPECT_TRUE(paintFlagsOn(over, QStringLiteral("labelAverageScore")).contains(QStringLiteral("text-over-text"))
        || paintFlagsOn(over, QStringLiteral("lbl_Risk")).contains(QStringLiteral("text-over-text")))
        << described(over);

    // The same boxes over one another, the statistics' lines ending at the right: no text lies
    // over another.
    stats->setGeometry(w / 2, 6, w / 2 - 6, 120);
    // The boxes still cross: in a window 1440 wide the title's reaches from 144 to 1296 and this
    // one starts at 720. Only the texts are apart, so a check that compared boxes would fail here.
    stats->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const QList<Finding> apart = inspect(QStringLiteral("walker"), QStringLiteral("labels-apart"), &window);
    EXPECT_FALSE(paintFlagsOn(apart, QStringLiteral("labelAverageScore")).contains(QStringLiteral("text-over-text")))
        << described(apart);
    EXPECT_FALSE(paintFlagsOn(apart, QStringLiteral("lbl_Risk")).contains(QStringLiteral("text-over-text")))
        << described(apart);
}

TEST_F(EyesPaint, LabelsBesideAChartAreReadForTheirSizeAndInk)
{
    // A result chart under the voting screen's labels on the show's blue: yellow statistics and a
    // small scale text are flagged; a large dark title is not.
    buildColumns(*chart);
    // The chart must not paint a panel of its own, so that the window's blue is the ground
    // everywhere.
    chart->Panel().setColor(tallix::chart::kNoColor);
    chart->setGeometry(0, window.height() / 2, window.width(), window.height() / 2);
    QPalette blue = window.palette();
    blue.setColor(QPalette::Window, QColor(128, 128, 255));
    window.setPalette(blue);
    window.setAutoFillBackground(true);
    // Two percent of the screen height in whole pixels, the size around which the cases are built.
    // A screen 1080 high gives 21, so the labels get 25, 17 and 29 pixels.
    const int least = int(QGuiApplication::primaryScreen()->size().height() * 0.02);
    // Each case states both flags, so one that should be absent is checked as strictly as one that
    // should be there.
    struct LabelCase
    {
        const char *name;
        const char *text;
        QColor ink;
        int pixelSize;
        bool contrastFlag;
        bool smallFlag;
    };
    // By the WCAG luminance formula yellow on this blue comes to about 3 to 1 and black to about
    // 6.4 to 1. Each of the first two labels has one fault only, the last has none.
    const LabelCase cases[] = {
        {"labelAverageScore", "Average: 3.30", QColor(255, 255, 0), least + 4, true, false},
        {"lbl_Criteria", "1. Unlikely", Qt::black, least - 4, false, true},
        {"lbl_Assessment", "Likelihood", Qt::black, least + 8, false, false},
    };
    int top = 10;
    for (const LabelCase &c : cases) {
        auto *l = new QLabel(QString::fromLatin1(c.text), &window);
        l->setObjectName(QString::fromLatin1(c.name));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(c.pixelSize);
        font.setBold(true);
        l->setFont(font);
        QPalette ink = l->palette();
        ink.setColor(QPalette::WindowText, c.ink);
        l->setPalette(ink);
        // A box twice as high as the text leaves the line room, and the next label starts 10
        // pixels below it: a text of 25 pixels at 10 puts the next one at 70. No label can then be
        // flagged for lying over another.
        l->setGeometry(window.width() / 10, top, window.width() / 2, c.pixelSize * 2);
        top += c.pixelSize * 2 + 10;
    }
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("labels-read"), &window);
    for (const LabelCase &c : cases) {
        // Names the label in the failure message, as the expectations are the same lines for each
        // case.
        SCOPED_TRACE(c.name);
        const QStringList flags = paintFlagsOn(found, QString::fromLatin1(c.name));
        EXPECT_EQ(flags.contains(QStringLiteral("painted-contrast")), c.contrastFlag) << described(found);
        EXPECT_EQ(flags.contains(QStringLiteral("small-text")), c.smallFlag) << described(found);
    }
}

TEST_F(EyesPaint, AChartShownAsItsPictureIsMeasuredLikeAChart)
{
    // The chart stays hidden; a label shows its see-through picture where it stands.
    buildColumns(*chart);
    chart->Panel().setColor(tallix::chart::kNoColor);
    // Pale values with a pale outline, so that no plate is laid under them.
    chart->Series(0).Marks().Font().setColor(oleRgb(250, 250, 250));
    chart->Series(0).Marks().Font().Outline().setVisible(true);
    chart->Series(0).Marks().Font().Outline().setColor(oleRgb(245, 245, 245));
    // A child hidden explicitly stays hidden when its parent is shown, so only the picture is on
    // view.
    chart->hide();
    auto *picture = new QLabel(&window);
    picture->setObjectName(QStringLiteral("img_chart"));
    // Label and picture both have the chart's size, so the texts in the picture stand where the
    // chart would have painted them.
    picture->setScaledContents(true);
    picture->setGeometry(chart->geometry());
    // The picture is a copy of the chart at this moment, so all styling has to come before it.
    picture->setPixmap(QPixmap::fromImage(tallix::chart::ChartRenderer::picture(*chart, chart->size())));
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("chart-pictured"), &window);
    // The finding is expected under the chart's name, not under "img_chart", although the label is
    // what is shown.
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("result/mark/7")).contains(QStringLiteral("painted-contrast")))
        << described(found);
    EXPECT_FALSE(paintFlagsOn(found, QStringLiteral("result/axis-label/Answer_1")).contains(QStringLiteral("painted-contrast")))
        << described(found);
}

// Buttons alone do not count as content, and neither does a chart without a series. The same chart
// with a single value is no longer empty, which shows that the chart's data decides and not its
// presence.
TEST(EyesWindow, EmptyWindowsAreFlagged)
{
    QDialog buttons;
    auto *ok = new QPushButton(QStringLiteral("OK"), &buttons);
    ok->setGeometry(10, 10, 80, 30);
    buttons.resize(300, 200);
    buttons.show();
    const QList<Finding> onlyButtons = inspect(QStringLiteral("walker"), QStringLiteral("buttons"), &buttons);
    EXPECT_TRUE(paintFlagsOn(onlyButtons, QStringLiteral("(window)")).contains(QStringLiteral("empty"))) << described(onlyButtons);

    QDialog frame;
    auto *chart = new TChart(&frame);
    chart->setGeometry(0, 0, 300, 200);
    frame.resize(300, 200);
    frame.show();
    const QList<Finding> emptyChart = inspect(QStringLiteral("walker"), QStringLiteral("chart-frame"), &frame);
    EXPECT_TRUE(paintFlagsOn(emptyChart, QStringLiteral("(window)")).contains(QStringLiteral("empty"))) << described(emptyChart);
    // Added while the window is already on view; the next inspection has to see the new bar
    // without another show().
    chart->AddSeries(tallix::chart::SeriesClass::Bar);
    chart->Series(0).Add(3, QStringLiteral("Yes"));
    EXPECT_FALSE(paintFlagsOn(inspect(QStringLiteral("walker"), QStringLiteral("chart-frame"), &frame), QStringLiteral("(window)"))
            .contains(QStringLiteral("empty")));
}

TEST(EyesWindow, AWindowTallerThanTheScreenOnceFramedIsFlagged)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog window;
    // setGeometry() places the inner area without the frame. On an available height of 1080 it is
    // 1070 high, which fits by itself but leaves only 10 pixels for the title bar.
    window.setGeometry(screen.x() + 10, screen.y(), 400, screen.height() - 10);
    window.show();
    const QList<Finding> tall = inspect(QStringLiteral("walker"), QStringLiteral("tall"), &window);
    EXPECT_TRUE(paintFlagsOn(tall, QStringLiteral("(window)")).contains(QStringLiteral("too-large"))) << described(tall);
    // With no frame to add, the same height fits the screen.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.show();
    EXPECT_FALSE(paintFlagsOn(inspect(QStringLiteral("walker"), QStringLiteral("tall"), &window), QStringLiteral("(window)"))
            .contains(QStringLiteral("too-large")));
}

TEST(EyesWindow, TextsCutAtOneLengthAreFlagged)
{
    QDialog window;
    auto *cut = new QComboBox(&window);
    cut->setObjectName(QStringLiteral("criteria"));
    // Three of the four entries stop at 14 characters in the middle of a word, as a text cut to a
    // fixed length does; the first is shorter and whole.
    cut->addItems({QStringLiteral("1: Cost: Cost"), QStringLiteral("2: Impact: Imp"), QStringLiteral("5: Quality: Qu"),
        QStringLiteral("9: Trust: Trus")});
    cut->setGeometry(10, 10, 200, 30);
    auto *whole = new QComboBox(&window);
    whole->setObjectName(QStringLiteral("rounds"));
    // Two whole entries also have 14 characters, so sharing a length must not be enough for the
    // flag.
    whole->addItems({QStringLiteral("Round number 1"), QStringLiteral("Round number 2"), QStringLiteral("Round")});
    whole->setGeometry(10, 50, 200, 30);
    window.resize(300, 120);
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("cuts"), &window);
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("criteria")).contains(QStringLiteral("fixed-cut")));
    EXPECT_FALSE(paintFlagsOn(found, QStringLiteral("rounds")).contains(QStringLiteral("fixed-cut")));
}

TEST(EyesWindow, TheStartOfATextGivenWholeIsFlagged)
{
    QDialog window;
    // The start of "Mitigation actions agreed", cut before it reached the control. The check box
    // alone cannot show what is lost.
    auto *cut = new QCheckBox(QStringLiteral("Mitigation acti"), &window);
    cut->setObjectName(QStringLiteral("box3"));
    cut->setGeometry(10, 10, 200, 30);
    auto *whole = new QCheckBox(QStringLiteral("Risk owner"), &window);
    whole->setObjectName(QStringLiteral("owners"));
    whole->setGeometry(10, 50, 200, 30);
    window.resize(300, 120);
    window.show();
    // Carries the full texts to inspect(), which can then tell a caption that is only the start of
    // one of them.
    Scene scene;
    // A caption shown without its colon is whole.
    scene.wholeTexts({QStringLiteral("Mitigation actions agreed"), QStringLiteral("Risk owner:")});
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("given-whole"), &window, &scene);
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("box3")).contains(QStringLiteral("fixed-cut"))) << described(found);
    EXPECT_FALSE(paintFlagsOn(found, QStringLiteral("owners")).contains(QStringLiteral("fixed-cut"))) << described(found);
}

TEST(EyesWindow, ATabTheWindowRefusesIsNotPicturedAsItself)
{
    QTabWidget window;
    for (int i = 0; i < 2; ++i) {
        auto *page = new QWidget;
        // A caption too long for its box gives the inspection something to report, and each
        // finding names the page it was made on.
        auto *label = new QLabel(QStringLiteral("Page %1 has a caption far too long for its box").arg(i), page);
        label->setGeometry(0, 0, 40, 20);
        window.addTab(page, QStringLiteral("Tab %1").arg(i));
    }
    // The second tab checks the first on leaving it, and keeps it.
    QObject::connect(&window, &QTabWidget::currentChanged, &window, [&window](int shown) {
        // Going back emits currentChanged again, now with 0, which this condition lets pass, so
        // the handler does not call itself without end.
        if (shown == 1)
            window.setCurrentIndex(0);
    });
    window.resize(400, 200);
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("refusing"), &window);
    // With no findings the loop below would check nothing and the test would pass.
    ASSERT_FALSE(found.isEmpty());
    // A finding under "tab Tab 1" would mean that the first page was looked at under the name of
    // the tab that refused to stay.
    for (const Finding &f : found)
        EXPECT_NE(f.page, QStringLiteral("tab Tab 1")) << f.control.toStdString();
}

namespace {

// A graph that paints its own labels and notes them, as the matrix graph does.
class HandDrawnGraph : public QWidget
{
public:
    // Changed by the test between two inspections, to turn a readable label into a pale one.
    QColor ink = Qt::black;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xe0, 0xe0, 0xe0));
        // Held in a named object to the end of the paint, so that it still exists when the text is
        // noted below; a temporary would be gone at once.
        const tallix::chart::PaintedTextSource source(static_cast<const QWidget *>(this), p.transform());
        QFont font = p.font();
        font.setPixelSize(20);
        p.setFont(font);
        p.setPen(ink);
        const QRectF r(20, height() - 40, 120, 30);
        tallix::chart::PaintedText text;
        text.kind = tallix::chart::PaintedText::Kind::AxisLabel;
        text.text = QStringLiteral("Low");
        // The place the text really takes, not the 120 pixel box it is drawn into, so the empty
        // rest of the box is not measured as text.
        text.rect = p.boundingRect(r, Qt::AlignLeft, text.text);
        text.color = ink;
        text.pixelSize = 20;
        // The text is noted first, and the answer decides whether it is drawn at all.
        if (tallix::chart::notePaintedText(text, p.transform()))
            p.drawText(r, Qt::AlignLeft, text.text);
    }
};

}  // namespace

TEST(EyesWindow, AGraphThatNotesItsTextsIsMeasuredLikeAChart)
{
    QWidget window;
    window.resize(400, 300);
    auto *graph = new HandDrawnGraph;
    graph->setParent(&window);
    graph->setObjectName(QStringLiteral("graph"));
    graph->setGeometry(window.rect());
    window.show();
    const QList<Finding> readable = inspect(QStringLiteral("walker"), QStringLiteral("hand-drawn"), &window);
    EXPECT_FALSE(paintFlagsOn(readable, QStringLiteral("graph/axis-label/Low")).contains(QStringLiteral("painted-contrast")))
        << described(readable);

    // White on this grey comes to about 1.3 to 1 by the WCAG luminance formula, where black was
    // readable.
    graph->ink = Qt::white;
    auto *panel = new QFrame(graph);
    panel->setObjectName(QStringLiteral("itemsPanel"));
    panel->setFrameShape(QFrame::Box);
    // In the graph 300 high the panel covers the area from y 250 down, and the label starts at 260
    // and x 20, so it lies under the panel. The panel has no fill of its own, so the white text
    // still shows and both flags are expected.
    panel->setGeometry(0, graph->height() - 50, 100, 50);
    // A child added to a window already on view stays hidden until it is shown itself.
    panel->show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("hand-drawn"), &window);
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("graph/axis-label/Low")).contains(QStringLiteral("painted-contrast")))
        << described(found);
    EXPECT_TRUE(paintFlagsOn(found, QStringLiteral("graph/itemsPanel")).contains(QStringLiteral("covered"))) << described(found);
}
