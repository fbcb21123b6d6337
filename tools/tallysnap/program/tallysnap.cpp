/*
 * Sets up the Qt application, asks for the folder of the open presentation and runs one TallySnap
 * on it. Without a folder it shows a message and ends with 1.
 */
#include "common/Prompt.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "tools/PresentationPlace.h"
#include "tools/tallysnap/TallySnap.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("tallysnap"));
    tallix::desk::join();
    const tallix::tools::PresentationPlace place = tallix::tools::ReadPresentationPlace();
    if (place.presentationFolder.isEmpty()) {
        tallix::prompt().msgBox(place.attached ? QStringLiteral("There is no saved presentation open in PowerPoint.")
                                               : QStringLiteral("PowerPoint is not running."),
            tallix::Msg::Critical, QStringLiteral("tallysnap"));
        return 1;
    }
    tallix::tallysnap::TallySnap snap;
    const auto result = snap.Run(place.presentationFolder);
    // Only a failed copy counts as an error to the caller. Cancelled, NoResults and OntoSource end
    // with 0 like Saved, as Run has already dealt with the user.
    return result.outcome == tallix::tallysnap::SnapOutcome::CopyFailed ? 1 : 0;
}
