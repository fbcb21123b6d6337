#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of sequence votes: iterations, weightings, winners and previous winners.
class SequenceSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
