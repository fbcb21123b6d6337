// The run's notices and pictures: the not-voted list over 650 and 2,000 keypads with only the
// last one missing (aim under 250 ms), one slide background at 1920 x 1080 (aim under 300 ms),
// and a 1920 x 1080 window stored as JPEG (aim under 150 ms).

#include "rirare/specialvotes/NotVotedKeypads.h"
#include "rirare/specialvotes/forms/PictureCapture.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/store/RirareProcess.h"

#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix::rirare;

// Gives every keypad the live vote 2 except the last, which gets -1, so exactly one entry is
// expected: at 650 keypads that is index 649, keypad 650. The vote is built before the loop, so
// only the listing and its check are timed.
void BM_NotVotedList(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    VoteData vote;
    vote.keypadCount = qint16(keypads);
    vote.liveVotes.clear();
    // Has to come after keypadCount is set and before the loop below, which writes liveVotes[k -
    // 1] by index into a list that was just cleared.
    vote.SizeKeypadArrays();
    vote.activeKeypads.clear();
    vote.useOffsets = true;
    for (int k = 1; k <= keypads; ++k) {
        vote.activeKeypads << QString::number(k);
        vote.portKeypadRecords << QStringLiteral("%1,0,0").arg(k);
        vote.liveVotes[k - 1] = k == keypads ? -1 : 2;
    }
    for (auto _ : bench) {
        const NotVotedKeypads list = listNotVotedKeypads(vote);
        benchmark::DoNotOptimize(list);
        if (list.count != 1)
            bench.SkipWithError("the last keypad was not listed");
    }
}
BENCHMARK(BM_NotVotedList)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

// A show whose slide is a gradient with a shape on it.
class BenchShow : public SlideShowAccess
{
public:
    bool showRuns() override { return true; }
    int selectedSlide() override { return 1; }
    void startShow(int) override { }
    qint64 showWindow() override { return 1; }
    void setTopMost(qint64, bool) override { }
    Hide hideShapes(QString *) override { return Hide::Hidden; }
    void restoreShapes() override { }
    void gotoSlide(int) override { }
    // Paints the whole picture again on each call and ignores the window handle, so a grab made
    // inside the timed loop adds the cost of the gradient to the result.
    QImage grab(qint64) override
    {
        QImage image(1920, 1080, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 1920, 1080);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::white);
        p.fillRect(image.rect(), g);
        return image;
    }
};

void BM_SlideBackground(benchmark::State &bench)
{
    QTemporaryDir dir;
    RirareProcess process;
    const QString install = dir.path() + QLatin1Char('/');
    process.backgroundPicturePath = install + QStringLiteral("tmpbg.bmp");
    // Declared before the cover, as the process is, because the cover is given references to both
    // and must be destroyed first.
    FakeBackgroundCoverHost host;
    blankForm cover(host);
    cover.process = &process;
    cover.installFolder = install;
    cover.currentSlide = 1;
    // Both delays are zero so that the figure shows work and not waiting.
    cover.settleMs = 0;
    cover.shapesGoneMs = 0;
    cover.slideShow = std::make_unique<BenchShow>();
    cover.setGeometry(0, 0, 1920, 1080);
    for (auto _ : bench) {
        if (!cover.DoBackground(false, true))
            bench.SkipWithError("no background");
    }
}
BENCHMARK(BM_SlideBackground)->Unit(benchmark::kMillisecond);

// The picture is drawn once, outside the loop. Each pass stores the same image under the same
// path, so from the second pass on the file already exists.
void BM_WindowAsJpeg(benchmark::State &bench)
{
    QTemporaryDir dir;
    QImage window(1920, 1080, QImage::Format_RGB32);
    QPainter p(&window);
    QLinearGradient g(0, 0, 1920, 0);
    g.setColorAt(0, Qt::black);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(window.rect(), g);
    p.setPen(Qt::white);
    p.drawText(window.rect(), Qt::AlignCenter, QStringLiteral("Average of all items"));
    // Ends the painting before the loop reads the image, so no painter is still active on it.
    p.end();
    const QString path = dir.path() + QStringLiteral("/average1.jpg");
    for (auto _ : bench) {
        if (!SaveDIBToJPG(window, path, 75, dir.path()))
            bench.SkipWithError("not written");
    }
}
BENCHMARK(BM_WindowAsJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
