/*
 * Opens the colour and font dialogs through chooserPrompt() and converts between stored colour
 * numbers and QColor on the way in and out. The vote version of ShowColourDialog passes the vote's
 * colours to the general one, and ChooseColour wraps that for a set-up window. ChooseColour also
 * writes to the one shared Dialogues object, so its ColourDialog.Color is replaced at each call.
 */
#include "columns/forms/Dialogues.h"

#include "columns/Colours.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/chart/ChartTypes.h"

#include <QFont>
#include <QWidget>

namespace tallix::columns {

namespace {

QColor toColour(qint32 colour)
{
    return chart::toQColor(chart::OleColor(colour));
}

// The mask keeps the low 24 bits, so the result is never negative and rgbColour returns it
// unchanged.
qint32 fromColour(const QColor &colour)
{
    return qint32(chart::fromQColor(colour) & 0xFFFFFF);
}

}  // namespace

qint32 rgbColour(qint32 colour)
{
    if (colour >= 0)
        return colour;
    return fromColour(toColour(colour));
}

std::array<qint32, 16> customColourBuffer(const std::array<qint32, 11> &colours, qint32 graphFontColour)
{
    QList<qint32> shown;
    for (qint32 c : colours)
        shown << rgbColour(c);
    return CustomColours(shown, rgbColour(graphFontColour));
}

ColourDialogResult ShowColourDialog(QWidget *owner, const std::array<qint32, 11> &colours, qint32 startColour,
    int placement, qint32 graphFontColour)
{
    ColourDialogOptions options;
    options.initial = toColour(rgbColour(startColour));
    for (qint32 c : customColourBuffer(colours, graphFontColour))
        options.customColours << toColour(c);
    // Any other placement centres the dialog on the screen: no owner to stand over.
    options.owner = placement == kOverOwner ? owner : nullptr;
    const std::optional<QColor> chosen = chooserPrompt().colourDialog(options);
    // The result starts out as cancelled (-1), so the early return needs no further setting; an
    // invalid colour counts as a cancel.
    ColourDialogResult result;
    if (!chosen || !chosen->isValid())
        return result;
    result.Colour = fromColour(*chosen);
    result.Cancelled = 0;
    return result;
}

ColourDialogResult ShowColourDialog(QWidget *owner, const formats::VoteDefinition &def, qint32 startColour)
{
    return ShowColourDialog(owner, def.ChartColours, startColour, kOverOwner, def.GraphFontColour);
}

std::optional<qint32> ChooseColour(QWidget &owner, const formats::VoteDefinition &def, qint32 start)
{
    Dialogues &dialogues = Dialogues::instance();
    dialogues.move(owner.x(), owner.y());
    // Set before the dialog runs, so after a cancel the holder contains start and not the colour
    // of an earlier call.
    dialogues.ColourDialog.Color = start;
    const ColourDialogResult chosen = ShowColourDialog(&owner, def, start);
    if (chosen.Cancelled != 0)
        return std::nullopt;
    dialogues.ColourDialog.Color = chosen.Colour;
    return chosen.Colour;
}

Dialogues &Dialogues::instance()
{
    static Dialogues dialogues;
    return dialogues;
}

bool Dialogues::FontHolder::ShowFont(QWidget *owner)
{
    QFont font(FontName);
    // QFont needs a point size above zero, so a stored size of 0 is raised to 1.
    font.setPointSizeF(qMax(1.0f, FontSize));
    font.setBold(FontBold);
    font.setItalic(FontItalic);
    font.setUnderline(FontUnderline);
    font.setStrikeOut(FontStrikethru);
    const std::optional<FontChoice> chosen
        = chooserPrompt().fontDialog(FontChoice{font, toColour(rgbColour(Color))}, QStringLiteral("Font"), owner);
    if (!chosen)
        return false;
    FontName = chosen->font.family();
    FontBold = chosen->font.bold();
    FontItalic = chosen->font.italic();
    FontUnderline = chosen->font.underline();
    FontStrikethru = chosen->font.strikeOut();
    // Qt gives -1 as the point size of a font sized in pixels; the earlier FontSize is then kept.
    if (chosen->font.pointSizeF() > 0)
        FontSize = float(chosen->font.pointSizeF());
    // Without the effects the dialog offers no colour.
    if ((Flags & 256) && chosen->colour.isValid())
        Color = fromColour(chosen->colour);
    return true;
}

}  // namespace tallix::columns
