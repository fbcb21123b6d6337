#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of chart colours and style, fonts, shadows and gradients.
class ChartStyleSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
