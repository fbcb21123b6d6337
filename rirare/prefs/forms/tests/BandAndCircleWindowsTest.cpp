/*
 * Drives the colour band and circle of influence windows directly, each built on a RirareProcess
 * of its own without the Preferences window around it. The tests move sliders, type and click as a
 * user would, then read the process to see what was stored. OK is expected to write the changes
 * back, while Enter in a text box must leave the process equal to a copy taken beforehand. The
 * last test saves pictures of both windows.
 */
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;
using testing::samplePreferencesProcess;

// Returns a fresh process in which only the first assessment gets these limits, 1.0 to 4.0. The
// fourth limit is set even for three bands, so the two variants differ only in the banding flag.
RirareProcess bandedProcess(bool fourBands)
{
    RirareProcess p = samplePreferencesProcess();
    p.colourBanding[0] = fourBands ? 1 : 0;
    const float highs[] = {1.0f, 2.0f, 3.0f, 4.0f};
    for (int i = 0; i < 4; ++i)
        p.assessments[0].bands[size_t(i)].high = highs[i];
    return p;
}

TEST(ColourBandWindow, ThreeBandsShowThreeRowsAndOkStoresFour)
{
    RirareProcess p = bandedProcess(false);
    // The assessment is passed counting from 1, so 1 here is assessments[0] in the checks below.
    assessmentRagging w(p, 1);
    w.show();
    EXPECT_FALSE(w.colorSlider(3)->isVisible());
    EXPECT_EQ(w.rangeLabel(1)->text(), QStringLiteral("1.1 - 2.0"));
    // Slider positions are tenths: 45 is a high of 4.5. A band starts a tenth above the high of
    // the one before, which is why the hidden fourth band is stored with a low of 4.6.
    w.colorSlider(2)->setValue(45);
    EXPECT_EQ(w.rangeLabel(2)->text(), QStringLiteral("2.1 - 4.5"));
    w.TextLegend(2)->setText(QString());
    QTest::keyClicks(w.TextLegend(2), QStringLiteral("High"));
    w.Command3()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const auto &b = p.assessments[0].bands;
    EXPECT_FLOAT_EQ(b[2].high, 4.5f);
    EXPECT_EQ(b[2].label, QStringLiteral("High"));
    EXPECT_EQ(b[3].colour, 255);
    EXPECT_FLOAT_EQ(b[3].low, 4.6f);
}

TEST(ColourBandWindow, DraggingARowPushesItsNeighboursOnScreen)
{
    RirareProcess p = bandedProcess(true);
    assessmentRagging w(p, 1);
    w.show();
    // The rows start at 10, 20, 30 and 40. Raising row 0 to 30 pushes row 1 to 31 and row 2 to 32,
    // each just above its neighbour; row 3 is already higher and stays at 40, but its range now
    // begins at 3.3.
    w.colorSlider(0)->setValue(30);
    EXPECT_EQ(w.colorSlider(1)->value(), 31);
    EXPECT_EQ(w.colorSlider(2)->value(), 32);
    EXPECT_EQ(w.colorSlider(3)->value(), 40);
    EXPECT_EQ(w.rangeLabel(3)->text(), QStringLiteral("3.3 - 4.0"));
}

TEST(ColourBandWindow, ColourPickFlipApplyToAllAndCancel)
{
    RirareProcess p = bandedProcess(true);
    ScopedPrompt prompt;
    // The answers are used in order: the first click meets a cancelled colour dialog, the second
    // gets blue.
    prompt.answerColour(std::nullopt).answerColour(QColor(0, 0, 255));
    assessmentRagging w(p, 1);
    w.colorButton(1)->click();  // cancelled: unchanged
    EXPECT_EQ(w.rows().colour(1), 33023);
    w.colorButton(1)->click();
    // Stored colours keep red in the lowest byte and blue in the highest, so QColor(0, 0, 255)
    // becomes 0xFF0000.
    EXPECT_EQ(w.rows().colour(1), 0xFF0000);
    w.Command2()->click();
    EXPECT_EQ(w.rows().colour(2), 0xFF0000);
    w.Command4()->click();
    w.Command1()->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // Applying to all writes to the nine assessments at once, so the colour is there although the
    // window was then cancelled.
    for (int a = 0; a < 9; ++a)
        EXPECT_EQ(p.assessments[size_t(a)].bands[2].colour, 0xFF0000) << a;
}

TEST(ColourBandWindow, EnterInALegendBoxClosesWithoutStoring)
{
    RirareProcess p = bandedProcess(false);
    // A full copy lets the last check cover each compared field of the process, not just the
    // legend that was typed into.
    const RirareProcess before = p;
    assessmentRagging w(p, 1);
    w.show();
    w.TextLegend(0)->setFocus();
    QTest::keyClicks(w.TextLegend(0), QStringLiteral("Low"));
    QTest::keyClick(w.TextLegend(0), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(p == before);
}

TEST(CircleWindow, LoadsTheCircleAndOkStoresIt)
{
    RirareProcess p = samplePreferencesProcess();
    p.averagePairs = 0;
    p.cofIPair[1] = 3;
    // The circle is passed counting from 0, unlike the assessment number of the band window: 1
    // here is cofIPair[1].
    circleOfInfluence w(p, 1);
    w.show();
    EXPECT_TRUE(w.Option1()->button(3)->isChecked());
    // A stored pair stays selected even when the pairing no longer offers it. Its button is
    // disabled, so it can be left for another but not clicked again.
    EXPECT_FALSE(w.Option1()->button(3)->isEnabled());
    EXPECT_FALSE(w.Option1()->button(2)->isEnabled());
    EXPECT_EQ(w.txt_CofIDescription()->text(), QStringLiteral("Pair 3"));
    w.sizeSlider(0)->setValue(60);
    w.sizeSlider(1)->setValue(20);
    w.Option1()->button(1)->click();
    w.txt_CofIDescription()->setText(QStringLiteral("Cost and time"));
    w.checkShowCofI()->setChecked(false);
    w.Command3()->click();
    EXPECT_EQ(p.cofIPair[1], 1);
    EXPECT_EQ(p.cofIDescriptions[1], QStringLiteral("Cost and time"));
    // The first index is the slider, the second the circle.
    EXPECT_EQ(p.cofISizes[0][1], 60);
    EXPECT_EQ(p.cofISizes[1][1], 20);
    EXPECT_EQ(p.cofIAuto[1], 0);
    EXPECT_EQ(p.cofIPair[0], 9);
}

TEST(CircleWindow, EnterInTheTitleClosesWithoutStoring)
{
    RirareProcess p = samplePreferencesProcess();
    const RirareProcess before = p;
    circleOfInfluence w(p, 0);
    w.show();
    w.txt_CofITitle()->setFocus();
    QTest::keyClicks(w.txt_CofITitle(), QStringLiteral(" changed"));
    QTest::keyClick(w.txt_CofITitle(), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(p == before);
}

TEST(BandAndCircleWindows, Pictures)
{
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("rirare-prefs"));
    for (bool four : {false, true}) {
        RirareProcess p = bandedProcess(four);
        assessmentRagging w(p, 1);
        w.show();
        const QImage image = w.grab().toImage();
        // Any share of near-green pixels above zero shows that a band colour was really painted
        // before the picture is saved.
        EXPECT_GT(tallix::testing::shareNear(image, QColor(0, 255, 0), 30), 0.0);
        image.save(pictures + (four ? QStringLiteral("/colour-bands-4.png") : QStringLiteral("/colour-bands-3.png")));
    }
    RirareProcess p = samplePreferencesProcess();
    circleOfInfluence w(p, 0);
    w.show();
    w.grab().toImage().save(pictures + QStringLiteral("/circle-of-influence.png"));
}

}  // namespace
}  // namespace tallix::rirare
