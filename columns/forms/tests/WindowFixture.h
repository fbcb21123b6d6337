#pragma once

// A Columns window in this process over a real slidehost with the sample presentation: the
// program's state on the presentation's folder, and links that record what the window asks
// of the program instead of doing it.

#include "columns/ColumnsState.h"
#include "columns/forms/SetupForm.h"
#include "platform/ppt/tests/SampleSlideHost.h"
#include "platform/system/Folders.h"

#include <QStringList>

namespace tallix::columns::testing {

class WindowFixture : public ppt::testing::SampleSlideHost
{
protected:
    void SetUp() override
    {
        SampleSlideHost::SetUp();
        if (HasFatalFailure())
            return;
        state.InstallFolder = tallix::installFolder();
        state.PresentationFolder = m_dir.path();
        state.DialogFolder = m_dir.path();
    }

    // Commands to the controller are recorded, ends counted; the presentation's windows stay as
    // they are and the screen is 768 pixels high.
    template<class Links> Links recordingLinks()
    {
        Links links;
        links.sendCommand = [this](const QString &command) { commands << command; };
        links.releaseAndEnd = [this] { ++ends; };
        links.enablePowerPointWindows = [](bool) {};
        links.centreForm = [](QWidget *) {};
        links.screenHeight = [] { return 768; };
        return links;
    }

    ColumnsState state;
    QStringList commands;
    int ends = 0;
};

}  // namespace tallix::columns::testing
