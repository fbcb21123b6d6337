/*
 * Opens the controller link on a client form that lives for one call, either to check the link or
 * to send one command, so that no link stays open in between.
 */
#include "columns/forms/ControllerLink.h"

#include "columns/forms/ColumnsWindows.h"

namespace tallix::columns {

std::unique_ptr<forms::comms> LoadComms()
{
    auto form = std::make_unique<forms::comms>(forms::LinkStyle::Brief);
    form->Form_Load();
    return form;
}

ControllerLinkResult CheckControllerLink()
{
    const std::unique_ptr<forms::comms> form = LoadComms();
    if (form->controllerUnavailable())
        return ControllerLinkResult::Unavailable;
    return form->txt_data()->linkMode() == dde::LinkMode::Automatic ? ControllerLinkResult::Linked
                                                                    : ControllerLinkResult::Refused;
}

bool EnsureControllerLink()
{
    // A refused link counts as success here; only an unavailable controller ends Columns.
    if (CheckControllerLink() != ControllerLinkResult::Unavailable)
        return true;
    ReleasePowerPointAndEnd(1);
    return false;
}

void SendControllerCommand(const QString &command)
{
    const std::unique_ptr<forms::comms> form = LoadComms();
    // The command is dropped without a report to the caller when there is no controller.
    if (form->controllerUnavailable())
        return;
    form->SendCommandtoController(command);
}

}  // namespace tallix::columns
