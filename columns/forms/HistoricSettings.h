#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of earlier runs from a results file shown beside the vote's own.
class HistoricSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
