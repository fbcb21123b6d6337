#pragma once

#include "platform/ppt/tests/SlideHostProcess.h"

#include <gtest/gtest.h>

namespace tallix::ppt::testing {

// slidehost running on a copy of the sample presentation, for one test.
class SampleSlideHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = copySample(m_dir.path());
        m_app = m_host.start({m_file});
        ASSERT_TRUE(m_app.isAttached()) << "slidehost did not come up";
    }

    void TearDown() override
    {
        if (m_app.isAttached())
            m_host.quit(m_app);
    }

    QTemporaryDir m_dir;
    QString m_file;  // the copy's presentation
    SlideHostProcess m_host;
    Application m_app;
};

}  // namespace tallix::ppt::testing
