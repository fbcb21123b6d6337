// Pictures of the import window for a person to look at (under the build folder,
// pictures/import): the text preview, the chart preview, and the chart with one answer
// recoloured; with checks of their structure.

#include "columns/import/forms/tests/ImportFixture.h"
#include "platform/chart/TChart.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QTabWidget>

using namespace tallix;
using namespace tallix::columns::import;
using tallix::columns::import::testing::ImportFixture;
using tallix::testing::ScopedPrompt;

namespace {

using ImportPictures = ImportFixture;

TEST_F(ImportPictures, BothTabsAndARecolouredAnswer)
{
    const QString path = writeQuestions(QStringLiteral("q.txt"),
        QStringLiteral("Which fruit do you like best?\r\nApples\r\nPears\r\nPlums\r\nCherries\r\n"));
    ScopedPrompt prompt;
    prompt.answerOpenFile(path);
    frmImport &f = open();
    ASSERT_TRUE(loaded);
    f.show();
    QCoreApplication::processEvents();
    const QImage text = f.grab().toImage();
    text.save(::tallix::testing::pictureFolder(QStringLiteral("import"))
        + QStringLiteral("/import-question-preview.png"));
    ASSERT_FALSE(text.isNull());

    f.SSTab1()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QImage chart = f.grab().toImage();
    chart.save(::tallix::testing::pictureFolder(QStringLiteral("import"))
        + QStringLiteral("/import-chart-preview.png"));
    ASSERT_EQ(f.TChart(0).Series(0).Count(), 4);

    // The preview's counts are drawn at random: the answer with the tallest bar is recoloured,
    // in pure magenta, a colour no other part of the window has.
    int tallest = 0;
    for (int i = 1; i < 4; ++i) {
        if (f.TChart(0).Series(0).PointValue(i) > f.TChart(0).Series(0).PointValue(tallest))
            tallest = i;
    }
    prompt.answerColour(QColor(255, 0, 255));
    f.TChart_PointClick(0, tallest);
    // The recoloured bar: a magenta patch of its own inside the chart (waited for while the
    // chart may still be drawing it).
    const auto magenta = [](QRgb p) {
        return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) > 200;
    };
    const QRect chartArea(f.TChart(0).mapTo(&f, QPoint(0, 0)), f.TChart(0).size());
    QImage recoloured;
    QRect patch;
    waitUntil(
        [&] {
            recoloured = f.grab().toImage();
            patch = tallix::testing::inkBox(recoloured, chartArea, magenta);
            return patch.width() >= 8 && patch.height() >= 8;
        },
        10000,
        20);
    recoloured.save(::tallix::testing::pictureFolder(QStringLiteral("import"))
        + QStringLiteral("/import-answer-recoloured.png"));
    EXPECT_TRUE(tallix::testing::inkBox(chart, chart.rect(), magenta).isEmpty());
    EXPECT_GE(patch.width(), 8);
    EXPECT_GE(patch.height(), 8);
    EXPECT_TRUE(chartArea.contains(patch));
    // The text tab and the chart tab differ, and the window keeps its size.
    EXPECT_EQ(text.size(), chart.size());
    EXPECT_NE(text, chart);
}

}  // namespace
