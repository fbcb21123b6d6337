#pragma once

#include "charts/ChartState.h"

#include <memory>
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
    // The font of the slide's body (or title) text; a field that could not be read is empty.
    struct TextFont
    {
        std::optional<QString> name;
        std::optional<double> size;
        std::optional<qint32> colour;
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<bool> underline;
    };
    virtual std::optional<TextFont> slideTextFont() = 0;
};

// The running presentation program (slidehost) as a presentation source. It attaches on the
// first question and lets go when destroyed, so a source lives for one reading.
class PptPresentationSource : public PresentationSource
{
public:
    PptPresentationSource();
    ~PptPresentationSource() override;
    std::optional<qint32> schemeColour(int index) override;
    std::optional<TextFont> slideTextFont() override;

private:
    struct Attached;
    Attached &attached();
    std::unique_ptr<Attached> m_attached;
};

// Reads up to seven distinct scheme colours into AnswerColours 0..6; returns how many count.
int ReadPresentationColourScheme(ChartData data, PresentationSource *source);

// Fills the answer colours from the scheme (when asked and available) and the default palette.
void InitChartColours(ChartData data, bool usePresentation, PresentationSource *source = nullptr);

// Takes the chart font from the slide's text (size times 1.1); a size below 1 becomes 24.
void ReadSlideTextFont(ChartData data, PresentationSource *source);

}  // namespace tallix::charts
