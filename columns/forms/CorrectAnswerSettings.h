#pragma once

#include "columns/forms/SetupSection.h"

namespace tallix::columns {

// The editor's settings of correct answers, their tick or colouring, and the rate options.
class CorrectAnswerSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;
};

}  // namespace tallix::columns
