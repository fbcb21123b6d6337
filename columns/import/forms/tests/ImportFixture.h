#pragma once

// The import window in this process over a real slidehost with the sample presentation; the
// questions' files and slides go into the presentation's folder.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/import/forms/frmImport.h"
#include "columns/forms/tests/WindowFixture.h"
#include "common/Files.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::columns::import::testing {

class ImportFixture : public columns::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        SetNewVoteDefaults(state.VoteDefinition);
    }
    void TearDown() override
    {
        form.reset();
        WindowFixture::TearDown();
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
        form = std::make_unique<frmImport>(state, recordingLinks<frmImport::Links>());
        loaded = form->Form_Load();
        return *form;
    }

    int slideCount() { return m_app.ActivePresentation().Slides().Count(); }
    QString folderFile(const QString &name) const { return m_dir.filePath(name); }

    std::unique_ptr<frmImport> form;
    bool loaded = false;
};

}  // namespace tallix::columns::import::testing
