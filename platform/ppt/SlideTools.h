#pragma once

#include "platform/ppt/PptObjects.h"

#include <QString>

namespace tallix::ppt {

// How ShrinkTextToFit tells that a text fits.
enum class FitTest {
    Height,  // the text's bound height is within the shape's height
    Width,  // the shape is no wider than the wanted width (or none is wanted)
};

// Lowers the text's font size a point at a time from workingSize until the text fits, stopping
// after the first step that goes below floor. workingSize is left at the last size applied. A
// failed request (a size that cannot be set, a shape that is gone) ends the loop: its error is
// the result.
PptError ShrinkTextToFit(const Shape &shape, double &workingSize, double floor, FitTest test, double wanted = 0);

// The invisible trigger of a slide: a 72-point square named name in the bottom-right corner of
// the slide master, without line, fill or shadow, whose mouse click runs programLine (no sound,
// no highlight). The first failure is the result.
PptError AddTriggerShape(
    const Presentation &presentation, const Slide &slide, const QString &name, const QString &programLine);

}  // namespace tallix::ppt
