#pragma once

#include "platform/ppt/PptObjects.h"
#include "tallyout/TallyoutCommands.h"
#include "tallyout/TallyoutState.h"

#include <QString>

#include <functional>

namespace tallix::tallyout {

// What the insertion of a reshow slide works with: the run's state (its presentation folder
// set), the presentation, and the program's message box and cancel test.
struct ReshowContext
{
    TallyoutState &state;
    ppt::Presentation presentation;
    std::function<void(const QString &)> message;
    std::function<bool()> cancelled;
};

// Inserts the charts of reshow definition `name` (a bare name in the presentation folder) onto
// slide slideIndex (from 1): one picture per listed vote at the vote's place, each counting the
// keypads of its groups and drawing its own earlier runs; or, for a definition shown on one
// chart, one picture of every vote's series at the last vote's place.
TallyoutEnd InsertReshowResults(const ReshowContext &context, int slideIndex, const QString &name);

}  // namespace tallix::tallyout
