#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of the vote's sound.
class SoundSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
