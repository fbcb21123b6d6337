#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of keypad groups of the vote's answers.
class GroupSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
