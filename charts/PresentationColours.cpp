#include "charts/PresentationColours.h"

#include "common/Val.h"

namespace tallix::charts {

std::array<qint32, 11> defaultPalette()
{
    return {0x00008000,
        0x0000FFFF,
        0x00000080,
        0x00804000,
        0x001E8DFE,
        0x00065998,
        0x005B964E,
        0x00400040,
        0x00FF0080,
        0x006D7309,
        0x0000012C};
}

int ReadPresentationColourScheme(ChartData data, PresentationSource *source)
{
    if (!source)
        return 0;
    auto &colours = data.def.AnswerColours;
    // Fill, accents 1 to 3, shadow, text and lines, title.
    static constexpr int kOrder[] = {5, 6, 7, 8, 3, 2, 4};
    int count = 0;
    for (int i = 0; i < 7; ++i) {
        const auto c = source->schemeColour(kOrder[i]);
        if (!c)
            return count;
        colours[size_t(i)] = *c;
        if (i == 0 ? *c == 0 : *c == colours[size_t(i - 1)])
            return count;
        count = i + 1;
    }
    return count;
}

void InitChartColours(ChartData data, bool usePresentation, PresentationSource *source)
{
    const int count = usePresentation ? ReadPresentationColourScheme(data, source) : 0;
    data.def.RankFontColour = 0;
    data.run.EditorShadowColour = qint32(0x8000000F);
    data.run.DefaultPalette = defaultPalette();
    for (int i = 10; i >= count + 1; --i)
        data.def.AnswerColours[size_t(i)] = data.run.DefaultPalette[size_t(i)];
}

void ReadSlideTextFont(ChartData data, PresentationSource *source)
{
    auto &def = data.def;
    if (source) {
        if (const auto font = source->slideTextFont()) {
            def.FontSize = qint16(roundHalfEven(double(roundHalfEven(font->size)) * 1.1));
            def.RankFontColour = font->colour;
            def.FontColour = font->colour;
            def.FontName = font->name;
            def.FontBold = font->bold ? -1 : 0;
            def.FontItalic = font->italic;
            def.FontUnderline = font->underline;
        }
    }
    if (def.FontSize < 1)
        def.FontSize = 24;
}

}  // namespace tallix::charts
