#pragma once

#include <gtest/gtest.h>
#include <string>

namespace tallix::chart::testing {

// Names parameterised cases after their table entry's `name`.
struct CaseName
{
    template<class Case> std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

}  // namespace tallix::chart::testing
