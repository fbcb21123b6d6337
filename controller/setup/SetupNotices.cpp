// The notices of Keypad Setup.
#include "controller/setup/SetupNotices.h"

namespace tallix::controller::setup {

QString portsChangedText()
{
    return QStringLiteral(
        "The configuration of serial ports on this machine has been altered since last setup.  "
        "The ports are shown without their previous settings, which stay saved until you press OK.");
}

QString portInitialisationText()
{
    return QStringLiteral(
        "An error occured whilst attempting to initialise one or more of the serial ports.\n"
        "It may be necessary to close PowerPoint and restart your computer \n"
        "before using this port to vote with.");
}

QString fleetwoodNoteText()
{
    return QStringLiteral("NOTE: US base supports maximum highest keypad number of 250\n"
                          "Export base supports a maximum highest keypad number 650");
}

QString noBaseListText()
{
    return QStringLiteral("No answer from the OrbitKey v3 bases in time: they are not listed.\n"
                          "Press Refresh Ports to look for them again.");
}

}  // namespace tallix::controller::setup
