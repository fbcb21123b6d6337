/*
 * Takes a chart's colours and font from the running presentation, with fixed defaults for whatever
 * it cannot give. The first functions work on any PresentationSource; the rest answers its
 * questions from the presentation program, where a failed request turns into an empty value
 * instead of an error. InitChartColours sets the font colour to 0, so ReadSlideTextFont has to
 * come after it for the slide's colour to last.
 */
#include "charts/PresentationColours.h"

#include "common/Val.h"
#include "platform/ppt/PptApplication.h"

#include <algorithm>

namespace tallix::charts {

int ReadPresentationColourScheme(ChartData data, PresentationSource *source)
{
    if (!source)
        return 0;
    auto &colours = data.def.ChartColours;
    // Fill, accents 1 to 3, shadow, text and lines, title.
    static constexpr int kOrder[] = {5, 6, 7, 8, 3, 2, 4};
    int count = 0;
    for (int i = 0; i < 7; ++i) {
        const auto c = source->schemeColour(kOrder[i]);
        if (!c)
            return count;
        colours[size_t(i)] = *c;
        // A colour counts only if it differs from the one just before it, and the fill only if it
        // is not 0. The rejected colour is already stored, but lies at the returned count: fill
        // 0xFFFFFF followed by 0x0000FF twice returns 2, and InitChartColours overwrites slot 2.
        // Equal colours further apart both count.
        if (i == 0 ? *c == 0 : *c == colours[size_t(i - 1)])
            return count;
        count = i + 1;
    }
    return count;
}

void InitChartColours(ChartData data, bool usePresentation, PresentationSource *source)
{
    const int count = usePresentation ? ReadPresentationColourScheme(data, source) : 0;
    data.def.GraphFontColour = 0;
    data.def.GraphShadowColour = qint32(0x8000000F);
    // Set before the loop, which reads it. At most 7 slots come from the scheme, so 7 to 10 are
    // the palette's in any case.
    data.run.DefaultPalette = formats::DefaultPalette();
    // Every slot the scheme did not give takes the palette's colour of its number.
    for (int i = count; i <= 10; ++i)
        data.def.ChartColours[size_t(i)] = data.run.DefaultPalette[size_t(i)];
}

void ReadSlideTextFont(ChartData data, PresentationSource *source)
{
    auto &def = data.def;
    if (source) {
        if (const auto font = source->slideTextFont()) {
            // Rounded before and after scaling: 18.5 gives 18, then 19.8, then 20. The clamp keeps
            // the result within qint16.
            if (font->size)
                def.GraphFontSize = qint16(std::clamp<qint64>(
                    roundHalfEven(double(roundHalfEven(*font->size)) * 1.1), -32768, 32767));
            if (font->colour)
                def.GraphFontColour = *font->colour;
            if (font->name)
                def.GraphFontName = *font->name;
            if (font->bold)
                def.GraphFontBold = *font->bold;
            if (font->italic)
                def.GraphFontItalic = *font->italic;
            if (font->underline)
                def.GraphFontUnderline = *font->underline;
        }
    }
    // Applies without a source too, so an unset size of 0 becomes 24.
    if (def.GraphFontSize < 1)
        def.GraphFontSize = 24;
}

// ---- the presentation program as a source --------------------------------------------------

namespace {

constexpr int kRectangle = 1;
constexpr int kSlideView = 1;
constexpr int kNormalView = 9;

// A value read from the presentation program, empty when the request failed.
template<class T, class Read> std::optional<T> readIf(const ppt::Object &from, Read read)
{
    // The error belongs to the object asked, so from has to be the very object read calls, and the
    // check has to follow the call.
    T value = read();
    if (!from.lastError().ok())
        return std::nullopt;
    return value;
}

// Placeholder type of a shape; empty for a shape that is no placeholder.
std::optional<int> placeholderType(const ppt::Shape &shape)
{
    const ppt::PlaceholderFormat format = shape.PlaceholderFormat();
    return readIf<int>(format, [&] { return format.Type(); });
}

std::optional<int> autoShapeType(const ppt::Shape &shape)
{
    return readIf<int>(shape, [&] { return shape.AutoShapeType(); });
}

}  // namespace

struct PptPresentationSource::Attached
{
    ppt::Application app;
    std::optional<ppt::ColorScheme> scheme;
};

// Defined here, where Attached is a complete type, as the unique_ptr member needs.
PptPresentationSource::PptPresentationSource() = default;

PptPresentationSource::~PptPresentationSource()
{
    if (m_attached)
        m_attached->app.release();
}

PptPresentationSource::Attached &PptPresentationSource::attached()
{
    // One attempt per source: m_attached is set even if no program was found, so callers test
    // isAttached and a failed attach is not repeated.
    if (!m_attached) {
        m_attached = std::make_unique<Attached>();
        m_attached->app = ppt::Application::attach();
    }
    return *m_attached;
}

std::optional<qint32> PptPresentationSource::schemeColour(int index)
{
    auto &a = attached();
    if (!a.app.isAttached())
        return std::nullopt;
    // Kept for the later colours. Without a valid presentation nothing is kept, and the next call
    // asks again.
    if (!a.scheme) {
        const ppt::Presentation presentation = a.app.ActivePresentation();
        if (!presentation.isValid())
            return std::nullopt;
        a.scheme = presentation.SlideMaster().ColorScheme();
    }
    const ppt::ColorFormat colour = a.scheme->Colors(index);
    return readIf<qint32>(colour, [&] { return colour.RGB(); });
}

std::optional<PresentationSource::TextFont> PptPresentationSource::slideTextFont()
{
    auto &a = attached();
    if (!a.app.isAttached())
        return std::nullopt;
    const ppt::SlideShowWindows shows = a.app.SlideShowWindows();
    const bool inShow = readIf<int>(shows, [&] { return shows.Count(); }).value_or(0) > 0;
    ppt::Slide slide;
    if (inShow) {
        const ppt::Presentation presentation = a.app.ActivePresentation();
        slide = presentation.SlideShowWindow().View().Slide();
    } else {
        // The slide in view is read in slide or normal view; any other view is left for that moment.
        const ppt::DocumentWindow window = a.app.ActiveWindow();
        const std::optional<int> view = readIf<int>(window, [&] { return window.ViewType(); });
        // A view that could not be read is not switched, as there would be nothing to restore.
        const bool switchView = view && *view != kSlideView && *view != kNormalView;
        if (switchView)
            window.setViewType(kSlideView);
        // Only the slide's number is carried past the return to the former view; the slide itself
        // is then fetched from the presentation. An unreadable number falls back to slide 1.
        const ppt::Slide inView = window.View().Slide();
        const int index = readIf<int>(inView, [&] { return inView.SlideIndex(); }).value_or(1);
        if (switchView)
            window.setViewType(*view);
        slide = a.app.ActivePresentation().Slides().Item(index);
    }
    if (!slide.isValid())
        return std::nullopt;

    const ppt::Shapes shapes = slide.Shapes();
    const int count = readIf<int>(shapes, [&] { return shapes.Count(); }).value_or(0);
    QList<ppt::Shape> all;
    for (int i = 1; i <= count; ++i)
        all.append(shapes.Item(i));
    std::optional<ppt::Shape> found;
    // A body placeholder drawn as a rectangle, else any title, body, centred title or subtitle.
    for (const ppt::Shape &shape : std::as_const(all)) {
        if (autoShapeType(shape) == kRectangle && placeholderType(shape) == 2) {
            found = shape;
            break;
        }
    }
    for (qsizetype i = 0; !found && i < all.size(); ++i) {
        const std::optional<int> type = placeholderType(all.at(i));
        if (!type || *type < 1 || *type > 4)
            continue;
        // During a show the second choice has to be a rectangle as well.
        if (inShow && autoShapeType(all.at(i)) != kRectangle)
            continue;
        found = all.at(i);
    }
    if (!found)
        return std::nullopt;

    const ppt::Font font = found->TextFrame().TextRange().Font();
    TextFont text;
    text.size = readIf<double>(font, [&] { return font.Size(); });
    const ppt::ColorFormat colour = font.Color();
    text.colour = readIf<qint32>(colour, [&] { return colour.RGB(); });
    text.name = readIf<QString>(font, [&] { return font.Name(); });
    // Any non-zero answer counts as on, so text that is only partly bold reads as bold.
    if (const auto bold = readIf<int>(font, [&] { return font.Bold(); }))
        text.bold = *bold != 0;
    if (const auto italic = readIf<int>(font, [&] { return font.Italic(); }))
        text.italic = *italic != 0;
    if (const auto underline = readIf<int>(font, [&] { return font.Underline(); }))
        text.underline = *underline != 0;
    return text;
}

}  // namespace tallix::charts
