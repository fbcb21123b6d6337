#pragma once

#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/tests/PrefsFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tallix::rirare::testing {

// A sample process of four items in a folder of its own, and its Preferences window on demand.
class PreferencesWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        process = samplePreferencesProcess(dir.path() + QLatin1Char('/'));
        process.processPath = dir.path() + QStringLiteral("/risks.mtx");
    }

    runningOrderFrm &open()
    {
        window = std::make_unique<runningOrderFrm>(process, host);
        return *window;
    }

    QTemporaryDir dir;
    RirareProcess process;
    RecordingPreferencesHost host;
    std::unique_ptr<runningOrderFrm> window;
};

}  // namespace tallix::rirare::testing
