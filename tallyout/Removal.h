#pragma once

#include "platform/ppt/PptObjects.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tallix::tallyout {

// What the insertion leaves in a presentation: pictures whose names begin with "tallix chart"
// (exact case) and slides whose first tag is "TALLIX EXTRA SLIDE".
inline const QString kInsertedChartPrefix = QStringLiteral("tallix chart");
bool IsInsertedChart(const QString &shapeName);
bool IsExtraSlide(const ppt::Slide &slide);

// Removes the inserted pictures of one slide, from the last shape to the first: a slide shows
// only its latest insertion. The number removed.
int RemoveInsertedPictures(const ppt::Slide &slide);

// What the removal walk reports and asks along the way.
struct RemovalSteps
{
    // Before a slide is looked at: its number and the presentation's slide count.
    std::function<void(int slideNumber, int slideCount)> visiting;
    // One step of the progress, three per slide.
    std::function<void()> advance;
    // Asked between slides; true ends the walk there.
    std::function<bool()> cancelled;
    // How one thing is removed: the presentation program's own Delete unless told otherwise.
    std::function<bool(const ppt::Shape &)> deleteShape = [](const ppt::Shape &s) { return s.Delete(); };
    std::function<bool(const ppt::Slide &)> deleteSlide = [](const ppt::Slide &s) { return s.Delete(); };
};

struct RemovalResult
{
    int slidesVisited = 0;
    int picturesRemoved = 0;
    int slidesRemoved = 0;
    bool cancelled = false;
    QStringList failures;  // what could not be removed, and why
};

// Visits every slide present at the start once, in order (slides removed on the way do not
// shift the walk): an added slide is removed whole, any other loses its inserted pictures, from
// the last shape to the first. What cannot be removed is listed and the walk goes on.
RemovalResult RemoveInsertedCharts(const ppt::Presentation &presentation, const RemovalSteps &steps);

}  // namespace tallix::tallyout
