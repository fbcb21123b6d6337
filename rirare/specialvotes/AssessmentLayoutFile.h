#pragma once

#include "common/Files.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

#include <array>

namespace tallix::rirare {

// What the layout file beside a balance picture holds, as the designer shows it: the places of
// the item text, title, chart, prompt and the two balance items (twips), the nine balance boxes'
// texts, the chosen row count (0 when none is chosen: the line is left out), the cut-off and the
// votes-cast place (fractions of the window).
struct AssessmentLayout
{
    enum Box { Item, Title, Chart, Prompt, FirstItem, SecondItem };
    std::array<ScreenRect, 6> boxes{};
    std::array<QString, 9> balanceTexts;
    int balanceRows = 1;
    int sifterCutOff = 50;
    float votesCastLeft = 0;
    float votesCastTop = 0;
};

// The file's lines for a window of w by h twips (CR LF ends), in the order LoadAssessmentLayout
// reads them.
QString assessmentLayoutText(const AssessmentLayout &layout, double w, double h);

// Writes the layout file beside the picture (the picture's path with its last three characters
// replaced by "tly"), replacing an older one. Only beside an existing regular picture file, never
// through a link; written whole through a temporary file. The path written is set on success.
FileResult writeAssessmentLayout(const QString &picturePath, const AssessmentLayout &layout, double w, double h,
    QString *writtenPath = nullptr);

}  // namespace tallix::rirare
