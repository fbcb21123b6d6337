/*
 * Gives set-up tests a freshly initialised process whose files go to a temporary folder that is
 * removed with the fixture.
 */
#pragma once

#include "platform/system/Folders.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"
#include "testing/ScopedPrompt.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tallix::rirare::testing {

// A new process in a temporary presentation folder, and a scripted prompt.
struct SetupFixture : ::testing::Test
{
    QTemporaryDir folder;
    RirareProcess process;
    NewProcessContext context;
    tallix::testing::ScopedPrompt prompt;

    SetupFixture()
    {
        // QTemporaryDir's path has no trailing slash, and processPath is formed by plain joining.
        process.resultsFolder = folder.path() + QStringLiteral("/");
        process.processPath = process.resultsFolder + QStringLiteral("WIZARD");
        initNewProcess(process, context);
    }
    QString install() const { return tallix::installFolder(); }
};

}  // namespace tallix::rirare::testing
