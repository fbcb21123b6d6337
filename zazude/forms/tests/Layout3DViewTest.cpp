/*
 * Drives the 3D view editor against one hand-built layout window with three charts, checking what
 * the editor shows on opening and what its controls write back. The editor is handed just the
 * program object, so the window must stand in ChartSetupWindows, with CurrentSetupWindow as its
 * index, before Form_Load runs. Chart 0 is the source at opening; later changes go to the three
 * charts alike. Two parameter tables hold the number mappings for rotation and typed margins.
 */
#include "zazude/forms/frmEdit3DView.h"
#include "zazude/forms/tests/LayoutTestFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace tallix::zazude::testing {
namespace {

// A layout window with three charts, under edit.
class Edit3DView : public LayoutFixture
{
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        zazude.state().ZazudeOrigin = QStringLiteral("test");
        window = new FormTChartSetup(zazude);
        window->lblChartType()->setText(QStringLiteral("NORMAL"));
        // The list takes the window over: the base TearDown deletes what is listed here, so the
        // fixture must not delete its own pointer.
        zazude.ChartSetupWindows.append(window);
        window->loadChart(2);
        zazude.state().CurrentSetupWindow = 0;
    }

    std::unique_ptr<frmEdit3DView> openEditor()
    {
        auto editor = std::make_unique<frmEdit3DView>(zazude);
        editor->Form_Load();
        return editor;
    }

    FormTChartSetup *window = nullptr;
};

struct RotationCase
{
    int rotation;
    int bar;
};

void PrintTo(const RotationCase &c, std::ostream *os)
{
    *os << c.rotation << " degrees";
}

class RotationMapping : public ::testing::TestWithParam<RotationCase>
{
};

TEST_P(RotationMapping, BarAndRotationMapBothWays)
{
    EXPECT_EQ(frmEdit3DView::barPositionOf(GetParam().rotation), GetParam().bar);
    EXPECT_EQ(frmEdit3DView::rotationOf(GetParam().bar), GetParam().rotation);
}

// Rotation runs from 270 to 360 and then from 0 to 90 while the bar climbs from 0 to 181. The
// first part is rotation minus 270 (345 gives 75), the second rotation plus 91 (90 gives 181). 360
// and 0 keep separate positions, 90 and 91, so the mapping can be reversed.
INSTANTIATE_TEST_SUITE_P(Edit3DView, RotationMapping,
    ::testing::Values(RotationCase{345, 75}, RotationCase{0, 91}, RotationCase{270, 0}, RotationCase{90, 181},
        RotationCase{360, 90}));

TEST_F(Edit3DView, OpeningCarriesChartZerosViewToEveryChart)
{
    auto &c0 = window->TChart(0);
    c0.Aspect().setRotation(0);
    c0.Aspect().setElevation(300);
    c0.Aspect().setChart3DPercent(25);
    c0.Aspect().setOrthogonal(false);
    c0.Panel().setMarginTop(7);
    // A different rotation in chart 2 lets the loop below prove that opening overwrites it.
    window->TChart(2).Aspect().setRotation(345);
    auto editor = openEditor();
    EXPECT_EQ(editor->scrRotation()->value(), 91);
    EXPECT_EQ(editor->lblRotation()->text(), QStringLiteral("0"));
    EXPECT_EQ(editor->lbl3DPercent()->text(), QStringLiteral("25%"));
    EXPECT_EQ(editor->txtMargins(0)->text(), QStringLiteral("7"));
    EXPECT_EQ(editor->scrMargins(0)->value(), -7);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(window->TChart(k).Aspect().Rotation(), 0) << k;
        EXPECT_EQ(window->TChart(k).Aspect().Elevation(), 300) << k;
        EXPECT_EQ(window->TChart(k).Panel().MarginTop(), 7) << k;
    }
}

TEST_F(Edit3DView, OrthogonalGreysOutRotationAndElevation)
{
    // Starts unchecked so that setChecked(true) is a change; Qt sends no toggled signal when the
    // state stays the same.
    window->TChart(0).Aspect().setOrthogonal(false);
    auto editor = openEditor();
    EXPECT_TRUE(editor->fra3D()->isEnabled());
    editor->chkOrthogonal()->setChecked(true);
    EXPECT_FALSE(editor->fra3D()->isEnabled());
    EXPECT_FALSE(editor->scrRotation()->isEnabled());
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(window->TChart(k).Aspect().Orthogonal()) << k;
    editor->chkOrthogonal()->setChecked(false);
    EXPECT_TRUE(editor->scrElevation()->isEnabled());
}

struct MarginCase
{
    const char *name;
    const char *typed;
    const char *shown;
    int bar;
};

void PrintTo(const MarginCase &c, std::ostream *os)
{
    *os << c.name;
}

// Uses WithParamInterface because Edit3DView already derives from ::testing::Test, and
// TestWithParam would bring in a second copy of that base.
class MarginTyping
    : public Edit3DView
    , public ::testing::WithParamInterface<MarginCase>
{
};

TEST_P(MarginTyping, TakesTheNumberIntoBarAndCharts)
{
    const auto &c = GetParam();
    window->TChart(0).Panel().setMarginRight(5);
    auto editor = openEditor();
    editor->txtMargins(1)->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(editor->txtMargins(1)->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(editor->scrMargins(1)->value(), c.bar);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(window->TChart(k).Panel().MarginRight(), -c.bar) << k;
}

// Letters fall back to the margin of 5 set before opening, -20 loses its sign, 12.6 rounds to 13
// and 150 is held at 99. The bar holds the margin negated, so 99 stands at -99.
INSTANTIATE_TEST_SUITE_P(Edit3DView, MarginTyping,
    ::testing::Values(MarginCase{"Letters", "ab", "5", -5}, MarginCase{"Negative", "-20", "20", -20},
        MarginCase{"Fraction", "12.6", "13", -13}, MarginCase{"AboveTheBar", "150", "99", -99}),
    [](const ::testing::TestParamInfo<MarginCase> &info) { return std::string(info.param.name); });

TEST_F(Edit3DView, BarsMoveEveryChartAndClosingEnablesTheWindows)
{
    window->setEnabled(false);
    auto editor = openEditor();
    editor->scrElevation()->setValue(320);
    editor->scr3DPercent()->setValue(60);
    editor->scrRotation()->setValue(10);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(window->TChart(k).Aspect().Elevation(), 320) << k;
        EXPECT_EQ(window->TChart(k).Aspect().Chart3DPercent(), 60) << k;
        // Bar 10 lies in the first part of the mapping: 270 + 10 = 280.
        EXPECT_EQ(window->TChart(k).Aspect().Rotation(), 280) << k;
    }
    editor->close();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Edit3DView, TheMenuOpensTheEditorOverDisabledWindows)
{
    window->menuAdjust3DView_Click();
    EXPECT_FALSE(window->isEnabled());
    // The click gives no pointer back, so the editor is found by object name. The cast on the null
    // return keeps the lambda's return types equal.
    auto *editor = qobject_cast<frmEdit3DView *>([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmEdit3DView") && w->isVisible())
                return w;
        return static_cast<QWidget *>(nullptr);
    }());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
    editor->close();
    EXPECT_TRUE(window->isEnabled());
}

}  // namespace
}  // namespace tallix::zazude::testing
