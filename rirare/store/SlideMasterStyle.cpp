/*
 * Reads scheme colours and the title and body fonts from the slide master of the active PowerPoint
 * presentation. Each value is fetched on first request through m_attach and then kept in the
 * object, so later changes to the master are not seen. Failures are not kept, and a later call
 * asks again. Callers learn of a failure by -1 for a colour and false for a font.
 */
#include "rirare/store/SlideMasterStyle.h"

#include "common/Val.h"
#include "platform/ppt/PptApplication.h"

#include <optional>

namespace tallix::rirare {
namespace {

// Scheme colour numbers of the colour indexes 0 to 6: fills, accents 1 to 3, shadows, text and
// lines, title text.
constexpr int kSchemeEntry[7] = {5, 6, 7, 8, 3, 2, 4};

std::optional<ppt::Shapes> masterShapes(const ppt::Application &app)
{
    if (!app.isAttached())
        return std::nullopt;
    const ppt::Presentation presentation = app.ActivePresentation();
    if (!presentation.isValid())
        return std::nullopt;
    return presentation.SlideMaster().Shapes();
}

// The font of a shape's whole text; nothing when a request fails.
std::optional<FontSpec> shapeFont(const ppt::Shape &shape, bool firstPass)
{
    const ppt::Font font = shape.TextFrame().TextRange().Font();
    // The last error is the connection's and each request clears it: every answer is checked.
    bool failed = false;
    // The request runs while the argument is evaluated, so lastError here belongs to that answer.
    // One failure discards the whole font.
    const auto checked = [&](auto value) {
        failed = failed || !font.lastError().ok();
        return value;
    };
    FontSpec f;
    const double size = checked(font.Size());
    f.colour = checked(font.Color().RGB());
    f.name = checked(font.Name());
    // Office reports true as -1, hence the test against zero rather than 1.
    f.bold = checked(font.Bold()) != 0;
    f.italic = checked(font.Italic()) != 0;
    f.underline = checked(font.Underline()) != 0;
    if (failed)
        return std::nullopt;
    const double whole = double(roundHalfEven(size));
    // In the first pass a negative size becomes 22; in the second the rounded size grows by a
    // tenth, so 30 gives 33.
    f.size = firstPass ? (whole < 0 ? 22 : whole) : whole * 1.1;
    return f;
}

}  // namespace

SlideMasterStyle::SlideMasterStyle(Attach attach)
    : m_attach(attach ? std::move(attach) : Attach([] { return ppt::Application::attach(); }))
{
    // -1 marks a colour not yet read; an RGB value is never negative, so the two cannot be
    // confused.
    m_colours.fill(-1);
}

qint32 SlideMasterStyle::schemeColour(int index)
{
    if (index < 0)
        return -1;
    if (index <= 7 && m_colours[size_t(index)] != -1)
        return m_colours[size_t(index)];
    if (index > 7)
        return -1;
    // kSchemeEntry ends at index 6, so 7 must return before the lookup.
    if (index == 7)
        return -1;
    const ppt::Application app = m_attach();
    if (!app.isAttached())
        return -1;
    const ppt::Presentation presentation = app.ActivePresentation();
    if (!presentation.isValid())
        return -1;
    const ppt::ColorFormat colour = presentation.SlideMaster().ColorScheme().Colors(kSchemeEntry[index]);
    const qint32 rgb = colour.RGB();
    // Checked before storing, so that the result of a failed request is not kept as a colour.
    if (!colour.lastError().ok())
        return -1;
    m_colours[size_t(index)] = rgb;
    return rgb;
}

bool SlideMasterStyle::masterFont(FontSpec &font, bool title)
{
    FontSpec &slot = title ? m_titleFont : m_bodyFont;
    const int typeA = title ? 3 : 2;
    const int typeB = title ? 1 : 4;
    // Strikethrough is not copied; the caller's value stays.
    const auto take = [&font](const FontSpec &from) {
        font.name = from.name;
        font.size = from.size;
        font.bold = from.bold;
        font.italic = from.italic;
        font.underline = from.underline;
        font.colour = from.colour;
    };
    // An empty name means that the slot has not been filled.
    if (!slot.name.isEmpty()) {
        take(slot);
        return true;
    }
    const std::optional<ppt::Shapes> shapes = masterShapes(m_attach());
    if (!shapes)
        return false;
    const int count = shapes->Count();
    if (!shapes->lastError().ok())
        return false;
    // First pass: rectangles whose placeholder is of the pair; second: any text placeholder.
    for (const bool firstPass : {true, false}) {
        // PowerPoint collections count from 1, so count itself is a valid index.
        for (int i = 1; i <= count; ++i) {
            const ppt::Shape shape = shapes->Item(i);
            if (firstPass) {
                const int autoShape = shape.AutoShapeType();
                if (!shape.lastError().ok())
                    return false;
                if (autoShape != 1)
                    continue;
            }
            // Asking a shape that is no placeholder for its type is an error that ends the search.
            const ppt::PlaceholderFormat placeholder = shape.PlaceholderFormat();
            const int type = placeholder.Type();
            if (!placeholder.lastError().ok())
                return false;
            // The second pass ignores title: the first placeholder of type 1 to 4 serves either
            // request.
            const bool match = firstPass ? (type == typeA || type == typeB) : (type >= 1 && type <= 4);
            if (!match)
                continue;
            // A matching shape whose font cannot be read ends the search, leaving both the slot
            // and the caller's font untouched.
            const std::optional<FontSpec> found = shapeFont(shape, firstPass);
            if (!found)
                return false;
            slot = *found;
            take(slot);
            return true;
        }
    }
    return false;
}

}  // namespace tallix::rirare
