// One tick of the layout windows' timer with nine windows over a stand-in show: the windows at
// rest (one comparison each), and one window moved (snapped back, its background cut again).

#include "common/forms/ChooserPrompt.h"
#include "common/forms/PowerPointWindows.h"
#include "formats/TlxFile.h"
#include "formats/ZazudeFile.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/Zazude.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::zazude;

// Answers the layout code in place of a running slide show: a fixed rectangle, one show, slide 2
// shown and success for each request, so that no slide program has to run.
class BenchShow : public LayoutShow
{
public:
    QRect rect{0, 0, 1280, 720};
    QRect showRect(Zazude &) override { return rect; }
    void place(Zazude &, QWidget *w, double top, double left, double height, double width) override
    {
        forms::PowerPointWindows::PlaceOnRect(w, rect, top, left, height, width, true);
    }
    bool attach() override { return true; }
    int slideShowCount() override { return 1; }
    int shownSlide() override { return 2; }
    bool startShow() override { return true; }
    bool gotoSlide(int) override { return true; }
    bool runMacro(const QString &) override { return true; }
    void grabSlideShow(Zazude &) override { }
};

struct NineWindows
{
    NineWindows()
    {
        setLayoutShow(&show);
        setPrompt(&prompt);
        auto &st = zazude.state();
        st.PresentationFolder = folder.path();
        st.Run.DefaultPalette = formats::DefaultPalette();
        QImage slide(show.rect.size(), QImage::Format_RGB32);
        slide.fill(QColor(20, 50, 100));
        st.SlideShowPicture = slide;
        formats::VoteDefinition def;
        def.VoteType = 3;
        def.AnswerCount = 4;
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 14;
        def.AnswerColours = formats::DefaultPalette();
        def.ChartColours = def.AnswerColours;
        for (int i = 0; i < 9; ++i) {
            const QString name = QStringLiteral("v%1").arg(i);
            formats::WriteVoteDefinition(folder.filePath(name + QStringLiteral(".tlx")), def);
            st.zazudeVotList << name;
        }
        st.ZazudeChartCount = 9;
        formats::SizeReshowArrays(st, 9);
        // Column i % 3 and row i / 3, 0.33 apart with windows 0.3 in size: slot 4 starts at 0.35
        // both ways and slot 8 ends at 0.68 + 0.3 = 0.98, so none overlap or leave the show.
        for (int i = 0; i < 9; ++i)
            st.ZazudeChartSlots[i]
                = {st.zazudeVotList[i], 0.3f, 0.3f, 0.02f + 0.33f * (i % 3), 0.02f + 0.33f * float(i / 3)};
        OpenLayoutWindows(zazude);
        last = zazude.ChartSetupWindows.last().data();
        // With its timer stopped, this window ticks only when called; the first tick is done here
        // to stay out of the measured passes.
        last->TimerUpdate()->stop();
        last->TimerUpdate_Timer();
    }
    ~NineWindows()
    {
        // The windows go first, while the state, show and prompt still exist; the two registered
        // pointers are cleared next, before their objects die with the members.
        for (const auto &w : zazude.ChartSetupWindows)
            delete w.data();
        setLayoutShow(nullptr);
        setPrompt(nullptr);
    }

    QTemporaryDir folder;
    BenchShow show;
    UnattendedPrompt prompt;
    Zazude zazude;
    FormTChartSetup *last = nullptr;
};

void BM_TickAtRest(benchmark::State &state)
{
    NineWindows nine;
    for (auto _ : state)
        nine.last->TimerUpdate_Timer();
}
BENCHMARK(BM_TickAtRest)->Unit(benchmark::kMicrosecond);

void BM_TickOneWindowDraggedOut(benchmark::State &state)
{
    NineWindows nine;
    FormTChartSetup *w = nine.zazude.ChartSetupWindows[4].data();
    const QPoint home = w->pos();
    int flip = 0;
    for (auto _ : state) {
        // Even passes push the window 3 pixels right, odd ones to x = -40, past the show's left
        // edge at 0. It is moved anew in each pass because the tick puts it back.
        w->move(flip++ % 2 ? QPoint(-40, home.y()) : QPoint(home.x() + 3, home.y()));
        nine.last->TimerUpdate_Timer();
    }
}
BENCHMARK(BM_TickOneWindowDraggedOut)->Unit(benchmark::kMicrosecond);

}  // namespace
