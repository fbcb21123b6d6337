#pragma once

#include "columns/ColumnsState.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::columns::testing {

// A new vote whose install and presentation folders are temporary folders of the test's own;
// the presentation folder is the working folder until the test ends.
class EditorFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.isValid() && m_folder.isValid());
        m_cwd = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        state.InstallFolder = m_install.path() + QLatin1Char('/');
        state.PresentationFolder = m_folder.path();
        state.VoteFilePath = QStringLiteral("untitled.tlx");
    }
    void TearDown() override { QDir::setCurrent(m_cwd); }

    QTemporaryDir m_install;
    QTemporaryDir m_folder;
    QString m_cwd;
    ColumnsState state;
};

}  // namespace tallix::columns::testing
