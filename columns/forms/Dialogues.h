#pragma once

#include "formats/VoteDefinition.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class QWidget;

namespace tallix::columns {

// What the colour dialog gave: Cancelled is -1 (and Colour 0) when it was cancelled or failed,
// 0 when a colour was chosen.
struct ColourDialogResult
{
    qint32 Colour = 0;
    qint16 Cancelled = -1;
};

// Placement of the colour dialog: centred over its owner, or on the screen.
inline constexpr int kOverOwner = -1;

// A stored colour as the dialogs and swatches show it: a system colour (negative, as the button
// face -2147483633) becomes the red, green and blue it stands for; others are kept.
qint32 rgbColour(qint32 colour);

// The dialog's 16 custom colours: the list's colours, the last one replaced by the chart font
// colour, the rest red, green and blue 254. The list itself is not changed.
std::array<qint32, 16> customColourBuffer(const std::array<qint32, 11> &colours, qint32 graphFontColour);

// The colour dialog, fully opened at the starting colour, with the answer colours in effect as
// its custom colours, over the owner window (or the screen's centre for another placement).
ColourDialogResult ShowColourDialog(QWidget *owner, const std::array<qint32, 11> &colours, qint32 startColour,
    int placement, qint32 graphFontColour);
// The same with the chart colours and font colour of a vote.
ColourDialogResult ShowColourDialog(QWidget *owner, const formats::VoteDefinition &def, qint32 startColour);

// The colour dialog over a set-up window (the holder moved to the window first), opened on
// start with the vote's colours; the chosen colour is also kept in the holder's ColourDialog.
// Nothing when it was cancelled.
std::optional<qint32> ChooseColour(QWidget &over, const formats::VoteDefinition &def, qint32 start);

// The holder of the editor's common dialogs: the colour a handler keeps while the colour dialog
// runs, and the font dialog with its effects.
class Dialogues
{
public:
    static Dialogues &instance();

    struct ColourHolder
    {
        qint32 Color = 0;
    } ColourDialog;

    struct FontHolder
    {
        QString FontName = QStringLiteral("Arial");
        bool FontBold = false;
        bool FontItalic = false;
        float FontSize = 8;
        qint32 Color = 0;
        bool FontStrikethru = false;
        bool FontUnderline = false;
        int Flags = 0;  // 257: screen fonts with the effects (colour, underline, strikeout)
        // Opens the dialog over owner; false when it was cancelled (the fields are then kept).
        bool ShowFont(QWidget *owner);
    } FontDialog;

    // Where the holder stands; the dialogs open over their owner window.
    void move(int left, int top)
    {
        m_left = left;
        m_top = top;
    }
    int left() const { return m_left; }
    int top() const { return m_top; }

private:
    int m_left = 0;
    int m_top = 0;
};

}  // namespace tallix::columns
