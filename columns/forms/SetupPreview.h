#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of the live preview chart of the vote.
class SetupPreview : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
