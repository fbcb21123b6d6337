/*
 * Carries out a request to move the slide show by one step, using a function the caller supplies
 * to run the macro. The checks come first, so a held request runs no macro and does not pause.
 */
#include "controller/SlideNavigation.h"

#include "common/Files.h"
#include "common/Markers.h"
#include "platform/system/Wait.h"

namespace tallix::controller {

namespace {
constexpr int kPreviousSlidePauseMs = 500;

// A marker whose writer has gone holds nothing back.
bool installFileExists(const QString &folder, const QString &name)
{
    return activeMarkerHeld(folder, name);
}
}  // namespace

SlideRequestOutcome runSlideMacro(const QString &installFolder, SlideDirection direction,
    const std::function<bool(const QString &macro)> &runMacro)
{
    // The hand-over file goes before the held check, so a held request clears it too.
    const QString slideFile = findFileNoCase(installFolder, QStringLiteral("currentslide.txt"));
    if (fileExists(slideFile))
        deleteMarker(slideFile);
    if (installFileExists(installFolder, QStringLiteral("flashpollactive.txt"))
        || installFileExists(installFolder, QStringLiteral("chainpollRunning.txt")))
        return SlideRequestOutcome::Held;
    QString macro = QStringLiteral("GoToNextSlide");
    if (direction == SlideDirection::Previous) {
        pumpFor(kPreviousSlidePauseMs);
        macro = QStringLiteral("GoToPreviousSlide");
    }
    // An empty runMacro counts as a failed macro and is not called.
    return runMacro && runMacro(macro) ? SlideRequestOutcome::MacroRun : SlideRequestOutcome::MacroFailed;
}

}  // namespace tallix::controller
