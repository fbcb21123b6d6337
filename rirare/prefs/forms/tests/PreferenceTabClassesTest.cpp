/*
 * Builds the preferences tabs listed in a table, each on a tab strip of its own, and checks that
 * settings survive the way from PendingPreferences into the widgets and back. A type-erased
 * wrapper lets one parameterised test run them all: it makes the tab, calls build, fills it with
 * changed settings and reads it into a fresh PendingPreferences. build has to come first, since it
 * adds the page to the strip. A second parameterised test clicks the bar styles of
 * AverageBalanceTab and follows what happens to the gradient.
 */
#include "rirare/prefs/forms/PreferenceTabs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace tallix::rirare {
namespace {

// One tab alone on a strip of its own.
class LoneTab
{
public:
    virtual ~LoneTab() = default;
    virtual void build(QTabWidget *tabs) = 0;
    virtual void fill(const PendingPreferences &s) = 0;
    virtual void read(PendingPreferences &s) const = 0;
};

// Tab needs no common base class: any type with matching build, fill and read members fits, and
// the calls are bound when the template is instantiated.
template <class Tab>
class LoneTabOf : public LoneTab
{
public:
    void build(QTabWidget *tabs) override { m_tab.build(tabs); }
    void fill(const PendingPreferences &s) override { m_tab.fill(s); }
    void read(PendingPreferences &s) const override { m_tab.read(s); }

private:
    Tab m_tab;
};

// A row of the tab table. To cover another tab, add a row whose change and shown touch the same
// settings.
struct TabCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char *name;
    QString caption;
    // A factory and not a finished tab, because the table is a namespace-scope object set up
    // before any test body runs, while each test needs a new tab.
    std::function<std::unique_ptr<LoneTab>()> make;
    // Settings away from the defaults, and the part of the settings the tab shows them in.
    std::function<void(PendingPreferences &)> change;
    // Joins the chosen settings into one string so that tabs with quite different fields can be
    // compared in the same way. Settings left out of it are not checked.
    std::function<QString(const PendingPreferences &)> shown;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const TabCase &c, std::ostream *os)
{
    *os << c.name;
}

template <class Tab>
std::function<std::unique_ptr<LoneTab>()> lone()
{
    return [] { return std::make_unique<LoneTabOf<Tab>>(); };
}

QString flag(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

class PreferenceTabClass : public ::testing::TestWithParam<TabCase>
{
};

// Each tab builds its own page and carries changed settings from fill to read without the others.
TEST_P(PreferenceTabClass, BuildsAloneAndReadsBackWhatItWasFilledWith)
{
    const TabCase &c = GetParam();
    std::unique_ptr<LoneTab> tab = c.make();
    QTabWidget strip;
    tab->build(&strip);
    // Exactly one page proves that the tab adds its own and nothing else.
    ASSERT_EQ(strip.count(), 1);
    EXPECT_EQ(strip.tabText(0), c.caption);

    PendingPreferences changed;
    c.change(changed);
    // Guards the test itself: if the changed settings looked like the defaults, a tab whose read
    // did nothing would pass.
    ASSERT_NE(c.shown(changed), c.shown(PendingPreferences{})) << "the case changes nothing the tab shows";
    tab->fill(changed);
    // Starts from the defaults, so a setting that fill or read forgets comes back as the default
    // and the comparison fails.
    PendingPreferences back;
    tab->read(back);
    EXPECT_EQ(c.shown(back), c.shown(changed));
}

// The captions are compared exactly, including the space at the end of "Average/Balance ".
const TabCase kTabCases[] = {
    {"Assessments", QStringLiteral("Assessments"), lone<AssessmentsTab>(),
        [](PendingPreferences &s) {
            s.rows[3].voteOn = true;
            s.rows[3].message = QStringLiteral("Well done");
            s.rows[5].showMessage = true;
        },
        [](const PendingPreferences &s) {
            return flag(s.rows[3].voteOn) + s.rows[3].message + flag(s.rows[5].showMessage);
        }},
    {"AverageBalance", QStringLiteral("Average/Balance "), lone<AverageBalanceTab>(),
        [](PendingPreferences &s) {
            s.barCountText = QStringLiteral("12");
            s.averageGradient = true;
            s.showAverages[9] = true;
            s.averageDisplay = 2;
        },
        [](const PendingPreferences &s) {
            // With the values above this gives "12" + "on" + "on" + "2", that is "12onon2".
            return s.barCountText + flag(s.averageGradient) + flag(s.showAverages[9]) + QString::number(s.averageDisplay);
        }},
    {"ScatterGraph", QStringLiteral("Scatter Graph"), lone<ScatterGraphTab>(),
        [](PendingPreferences &s) {
            s.showScatter = true;
            s.blobSize = 2;
            s.blobShowHide = 1;
        },
        [](const PendingPreferences &s) {
            return flag(s.showScatter) + QString::number(s.blobSize) + QString::number(s.blobShowHide);
        }},
    {"MatrixGraph", QStringLiteral("Rirare Graph"), lone<MatrixGraphTab>(),
        [](PendingPreferences &s) {
            s.averagePairing = 2;
            s.pairLineColours[1] = 0x00FF00;
            s.drawPairLines[2] = true;
        },
        [](const PendingPreferences &s) {
            // The colour is joined in decimal: 0x00FF00 is 65280, so the whole string is
            // "265280on".
            return QString::number(s.averagePairing) + QString::number(s.pairLineColours[1]) + flag(s.drawPairLines[2]);
        }},
    {"Autostart", QStringLiteral("Autostart"), lone<AutostartTab>(),
        [](PendingPreferences &s) {
            s.onFinish = 1;
            s.resultsTable[2] = true;
            s.runByCategory = true;
        },
        [](const PendingPreferences &s) {
            return QString::number(s.onFinish) + flag(s.resultsTable[2]) + flag(s.runByCategory);
        }},
    {"Sifter", QStringLiteral("Sifter/Sorter"), lone<SifterTab>(),
        [](PendingPreferences &s) {
            s.sifterTitle = QStringLiteral("Keep?");
            s.sifterAlign[1] = 3;
            s.sifterSwitches[2] = true;
        },
        [](const PendingPreferences &s) {
            return s.sifterTitle + QString::number(s.sifterAlign[1]) + flag(s.sifterSwitches[2]);
        }},
    {"Options", QStringLiteral("Options"), lone<OptionsTab>(),
        [](PendingPreferences &s) {
            s.boxCaptions[4] = QStringLiteral("Cause");
            // Picks the same box whose caption is changed above, index 4, so the string becomes
            // "Cause4on".
            s.shortNameBox = 4;
            s.useBox[3] = true;
        },
        [](const PendingPreferences &s) {
            return s.boxCaptions[4] + QString::number(s.shortNameBox) + flag(s.useBox[3]);
        }},
    {"Voting", QStringLiteral("Voting"), lone<VotingTab>(),
        [](PendingPreferences &s) {
            s.scatterScaleMode = 1;
            s.scatterLettersText = QStringLiteral("abc");
            s.resultSource = 2;
        },
        [](const PendingPreferences &s) {
            return QString::number(s.scatterScaleMode) + s.scatterLettersText + QString::number(s.resultSource);
        }},
    {"General", QStringLiteral("General"), lone<GeneralTab>(),
        [](PendingPreferences &s) {
            s.closeSave = 1;
            s.autoCapture[3] = true;
            s.graphGridColour = 0x102030;
        },
        [](const PendingPreferences &s) {
            // 0x102030 is 1056816 in decimal, giving "1on1056816".
            return QString::number(s.closeSave) + flag(s.autoCapture[3]) + QString::number(s.graphGridColour);
        }},
    {"ExternalData", QStringLiteral("External Data"), lone<ExternalDataTab>(),
        [](PendingPreferences &s) {
            s.benchmarkText = QStringLiteral("Target");
            s.benchmarkDotColour = 0x123456;
            s.benchmarkStyle = 1;
        },
        [](const PendingPreferences &s) {
            return s.benchmarkText + QString::number(s.benchmarkDotColour) + QString::number(s.benchmarkStyle);
        }},
};

INSTANTIATE_TEST_SUITE_P(Tabs, PreferenceTabClass, ::testing::ValuesIn(kTabCases),
    [](const ::testing::TestParamInfo<TabCase> &info) { return std::string(info.param.name); });

// A bar style button to click, and whether the gradient may stay on afterwards.
struct BarStyleCase
{
    int button;
    bool gradientAllowed;
};

class AverageTabBarStyle : public ::testing::TestWithParam<BarStyleCase>
{
};

// Picking a bar style keeps the gradient on columns only, and its start colour shows with it.
TEST_P(AverageTabBarStyle, KeepsTheGradientOnColumnsOnly)
{
    const BarStyleCase c = GetParam();
    AverageBalanceTab tab;
    QTabWidget strip;
    tab.build(&strip);
    PendingPreferences s;
    // Starts on a style other than the one under test, so the click is a real change, and on one
    // that allows the gradient: button 0 is tested from 2, the others from 0.
    s.barStyleButton = c.button == 0 ? 2 : 0;
    s.averageGradient = true;
    tab.fill(s);
    // These two checks fix the starting state; without them a gradient that was never on would
    // pass for one that the click switched off.
    ASSERT_TRUE(tab.chk_avgradient->isChecked());
    ASSERT_FALSE(tab.GradientFillStartColour->isHidden());

    tab.opt_avbarstyle->button(c.button)->click();
    EXPECT_EQ(tab.chk_avgradient->isEnabled(), c.gradientAllowed);
    EXPECT_EQ(tab.chk_avgradient->isChecked(), c.gradientAllowed);
    // isHidden reports the widget's own hidden state. isVisible would be false in every case, as
    // the strip is never shown.
    EXPECT_EQ(tab.GradientFillStartColour->isHidden(), !c.gradientAllowed);
    PendingPreferences back;
    tab.read(back);
    EXPECT_EQ(back.barStyleButton, c.button);
    // A style without gradient must also clear the setting that is read back, not just disable the
    // box.
    EXPECT_EQ(back.averageGradient, c.gradientAllowed);
}

// Buttons 0 and 2 keep the gradient; 1, 3 and 4 switch it off.
INSTANTIATE_TEST_SUITE_P(Styles, AverageTabBarStyle,
    ::testing::Values(BarStyleCase{0, true}, BarStyleCase{1, false}, BarStyleCase{2, true}, BarStyleCase{3, false},
        BarStyleCase{4, false}),
    [](const ::testing::TestParamInfo<BarStyleCase> &info) { return "Button" + std::to_string(info.param.button); });

}  // namespace
}  // namespace tallix::rirare
