#pragma once

#include <QString>

#include <functional>

namespace tallix::controller {

enum class SlideDirection { Next, Previous };

// What a slide request did.
enum class SlideRequestOutcome {
    MacroRun,  // the add-in's macro was asked to move the show
    MacroFailed,  // it could not be run; the show stays where it is
    Held,  // a quick question or a series runs: the show is not moved
};

// A request to move the show: clears the slide hand-over file currentSlide.txt, then, unless a
// quick question or a series of votes is running, runs the add-in macro "GoToNextSlide" or
// "GoToPreviousSlide" through runMacro. A step back first lets half a second of events run.
SlideRequestOutcome runSlideMacro(const QString &installFolder, SlideDirection direction,
    const std::function<bool(const QString &macro)> &runMacro);

}  // namespace tallix::controller
