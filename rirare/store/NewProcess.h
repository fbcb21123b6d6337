#pragma once

#include "rirare/store/RirareProcess.h"

namespace tallix::rirare {

// What the slide master of the open presentation offers as default fonts and option colours.
class MasterStyle
{
public:
    virtual ~MasterStyle() = default;
    // Fills name, size, bold, italic, underline and colour of the master's title (or body) font;
    // false when none is found, and then the font may be partly filled.
    virtual bool masterFont(FontSpec &font, bool title) = 0;
    // Colour index of the master's colour scheme as RGB, or -1.
    virtual qint32 schemeColour(int index) = 0;
};

// The reference size of the voting screen in twips: the slide-show window when one is known,
// else the screen.
struct ReferenceSize
{
    double width = 15360;
    double height = 11520;
};

// The reference size of a window or screen of that many pixels at the screen's logical DPI
// (1440 twips an inch: 15 twips a pixel at 96 DPI).
ReferenceSize referenceSizeOf(double widthPixels, double heightPixels, double dpiX, double dpiY);

// What a new process and its screens are made from, besides the shipped defaults.
struct NewProcessContext
{
    ReferenceSize size;
    MasterStyle *style = nullptr;  // none: the Arial fallbacks and the default answer colours
    QString processPasswordHash;  // the installation's default hash strings, copied unchanged
    QString subgroupPasswordHash;
};

// Puts the process into the state of a new, empty one. Settings that a new process does not
// set (the average graph order, "Use 0 for abstain", the results-table flags, the end-of-vote
// sound, ...) keep their values.
void initNewProcess(RirareProcess &process, const NewProcessContext &context);

// which 0: all ten screens made anew with their defaults; 1..10: screen which-1 only.
void initScreenLayouts(StoredProcess &process, int which, const NewProcessContext &context);

// The default answer colour of option j (0..10).
qint32 defaultAnswerColour(int j);

// The caption a new process gives text box 1..6 of its items; empty for any other box.
QString defaultBoxCaption(int box);

}  // namespace tallix::rirare
