/*
 * Shrinks a shape's text step by step until it fits, and builds the clickable shape that starts a
 * program from a slide. Both report through a PptError, and an empty one also covers text that is
 * still too big at the floor.
 */
#include "platform/ppt/SlideTools.h"

namespace tallix::ppt {

namespace {

constexpr int kRunProgram = 9;
constexpr int kRectangle = 1;
constexpr double kTriggerSize = 72;

}  // namespace

PptError ShrinkTextToFit(const Shape &shape, double &workingSize, double floor, FitTest test, double wanted)
{
    const TextRange text = shape.TextFrame().TextRange();
    auto fits = [&](bool &ok) {
        if (test == FitTest::Height) {
            const double bound = text.BoundHeight();
            ok = text.lastError().ok();
            const double height = shape.Height();
            ok = ok && shape.lastError().ok();
            return bound <= height;
        }
        // With nothing wanted the shape is not asked, and the first test passes with the size
        // unchanged.
        const double width = wanted > 0 ? shape.Width() : 0;
        ok = wanted <= 0 || shape.lastError().ok();
        return wanted <= 0 || width <= wanted;
    };
    for (int guard = 0; guard < 400; ++guard) {
        bool ok = true;
        if (fits(ok))
            return {};
        if (!ok)
            return shape.lastError();
        workingSize -= 1;
        if (!text.Font().setSize(workingSize))
            return shape.lastError();
        // Checked after the size is set: from 28 with a floor of 10, the last size applied is 9.
        if (workingSize < floor)
            return {};
    }
    return {};
}

PptError AddTriggerShape(
    const Presentation &presentation, const Slide &slide, const QString &name, const QString &programLine)
{
    // The position 1, 1 is provisional; the shape moves once its own size can be read.
    const Shape shape = slide.Shapes().AddShape(kRectangle, 1, 1, kTriggerSize, kTriggerSize);
    if (!shape.isValid())
        return shape.lastError().ok() ? PptError{kErrRefused, QStringLiteral("The trigger shape was not added.")}
                                      : shape.lastError();
    const Master master = presentation.SlideMaster();
    const ActionSetting action = shape.ActionSettings(1);
    // The chain stops at the first refused setter. A master 720 points wide gives a left edge of
    // 720 - 72 = 648.
    const bool ok = shape.setName(name) && shape.setLeft(master.Width() - shape.Width())
        && shape.setTop(master.Height() - shape.Height()) && action.setRun(programLine)
        && action.setAction(kRunProgram);
    if (!ok)
        return shape.lastError();
    // Looks only: a program that cannot change them still runs the trigger.
    shape.Line().setVisible(false);
    shape.Fill().setVisible(false);
    shape.Shadow().setVisible(false);
    action.SoundEffect().setType(0);
    action.setAnimateAction(false);
    return {};
}

}  // namespace tallix::ppt
