// The designer's files: a ten-point template saved and loaded back (aim: under 50 ms) and a
// balance screen's layout file read (aim: under 5 ms).

#include "common/Files.h"
#include "rirare/designer/DesignTemplate.h"
#include "rirare/specialvotes/AssessmentLayoutFile.h"
#include "rirare/specialvotes/ChartDisplay.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// Takes a template all the way round: screen 0 is written out, read, parsed and applied to
// assessment 2, which is screens[1]. The source screen is a different one, so each pass writes the
// same template.
void BM_TemplateSavedAndLoaded(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten.xyt"));
    RirareProcess process;
    AssessmentScreen &d = process.screens[0];
    d.voteKind = VoteKind::Scale;
    d.imagePath = QStringLiteral("C:\\pictures\\scale, wide.png");
    QStringList captions;
    for (int i = 0; i < 10; ++i) {
        // A single arg() fills both places marked %1, giving "1. Point 1 of the scale" for i = 0.
        captions.append(QStringLiteral("%1. Point %1 of the scale").arg(i + 1));
        // The last value rises by 500 for each option, from 3000 to 7500.
        d.optionRects[size_t(i)] = {3000, 300, 1500, float(3000 + 500 * i)};
    }
    const ReferenceSize window{28800, 16200};
    // Says yes to every name, so the answer does not depend on the machine.
    const auto installed = [](const QString &) { return true; };
    for (auto _ : state) {
        writeAssessmentTemplate(path, designTemplate(d, QStringLiteral("Impact"), captions, window, false),
            TemplateVariant::Designer);
        const TextRead read = readWholeFile(path);
        // The variant is recognised from the text itself, and the same one goes to the parser and
        // to the apply step, which must agree.
        const TemplateVariant variant = templateVariantOf(read.text);
        const TemplateRead parsed = parseAssessmentTemplate(read.text, variant, false);
        applyDesignTemplate(process, 2, parsed.value, variant, true, window, installed);
        benchmark::DoNotOptimize(process.screens[1].optionRects[9].top);
    }
}
BENCHMARK(BM_TemplateSavedAndLoaded)->Unit(benchmark::kMillisecond);

// The layout is written under the picture's path, and the load gets that path from the screen's
// imagePath, so both must name the same picture. The two sizes are also the same on writing and
// reading.
void BM_LayoutFileRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("face.png"));
    // Seven bytes of text under a picture's name: the file exists but holds no image.
    writeWholeBytes(picture, QByteArray("picture"));
    AssessmentLayout layout;
    layout.balanceTexts = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4"),
        QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("3")};
    writeAssessmentLayout(picture, layout, 28800, 16200);
    RirareProcess process;
    process.screens[0].voteKind = VoteKind::Balance;
    process.screens[0].imagePath = picture;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadAssessmentLayout(process, 1, 28800, 16200));
}
BENCHMARK(BM_LayoutFileRead)->Unit(benchmark::kMicrosecond);

}  // namespace
