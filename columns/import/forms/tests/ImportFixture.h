#pragma once

// The import window in this process over a real slidehost with the sample presentation; the
// questions' files and slides go into the presentation's folder.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/import/forms/frmImport.h"
#include "common/Files.h"
#include "platform/ppt/tests/SampleSlideHost.h"
#include "platform/system/Folders.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::columns::import::testing {

class ImportFixture : public ppt::testing::SampleSlideHost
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
        SetNewVoteDefaults(state.VoteDefinition);
    }
    void TearDown() override
    {
        form.reset();
        SampleSlideHost::TearDown();
    }

    // A question file in the presentation's folder, its full path.
    QString writeQuestions(const QString &name, const QString &text)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(writeWholeFile(path, text));
        return path;
    }

    // Loads the window; the prompt answers its file dialog (and what follows) as the test scripted.
    frmImport &open()
    {
        frmImport::Links links;
        links.releaseAndEnd = [this] { ++ends; };
        links.centreForm = [](QWidget *) {};
        form = std::make_unique<frmImport>(state, links);
        loaded = form->Form_Load();
        return *form;
    }

    int slideCount() { return m_app.ActivePresentation().Slides().Count(); }
    QString folderFile(const QString &name) const { return m_dir.filePath(name); }

    ColumnsState state;
    std::unique_ptr<frmImport> form;
    bool loaded = false;
    int ends = 0;
};

}  // namespace tallix::columns::import::testing
