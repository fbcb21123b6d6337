#pragma once

#include "common/forms/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace tallix::testing {

// A scripted prompt installed as the process prompt for the life of a test. An unexpected
// question fails the test at once; answers left unused fail it at the end.
class ScopedPrompt : public ScriptedPrompt
{
public:
    ScopedPrompt()
    {
        setUnexpectedHandler([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
        setPrompt(this);
    }
    ~ScopedPrompt() override
    {
        setPrompt(nullptr);
        EXPECT_EQ(pendingAnswers(), 0) << "scripted answers were never asked for";
    }
    ScopedPrompt(const ScopedPrompt &) = delete;
    ScopedPrompt &operator=(const ScopedPrompt &) = delete;
};

}  // namespace tallix::testing
