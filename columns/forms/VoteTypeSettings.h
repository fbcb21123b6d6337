#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of question type and kind, answer count and numbering, timer, animation and keypad
// display.
class VoteTypeSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
