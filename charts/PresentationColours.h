#pragma once

#include "charts/ChartState.h"

#include <optional>

namespace tallix::charts {

// What the chart builder reads of the running presentation: its slide master's colour scheme
// and the font of the current slide's text. Each answer may be missing (no presentation).
class PresentationSource
{
public:
    virtual ~PresentationSource() = default;
    // Scheme colour by the presentation's numbering (2 text and lines, 3 shadow, 4 title,
    // 5 fill, 6 to 8 accents), as &H00BBGGRR.
    virtual std::optional<qint32> schemeColour(int index) = 0;
    struct TextFont
    {
        QString name;
        double size = 0;
        qint32 colour = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    virtual std::optional<TextFont> slideTextFont() = 0;
};

// The fixed palette behind the answer colours.
std::array<qint32, 11> defaultPalette();

// Reads up to seven distinct scheme colours into AnswerColours 0..6; returns how many count.
int ReadPresentationColourScheme(ChartData data, PresentationSource *source);

// Fills the answer colours from the scheme (when asked and available) and the default palette.
void InitChartColours(ChartData data, bool usePresentation, PresentationSource *source = nullptr);

// Takes the chart font from the slide's text (size times 1.1); a size below 1 becomes 24.
void ReadSlideTextFont(ChartData data, PresentationSource *source);

}  // namespace tallix::charts
