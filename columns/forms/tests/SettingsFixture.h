/*
 * Gives each test a vote editor over a state and a temporary folder of its own. The constructor
 * makes that folder the current one and fills in the state, but opens no editor: a test calls
 * open, or openStored to have a vote written first. The helpers pass through to the editor's
 * controls, while def() gives the same definition that the editor's handlers write, so a test can
 * compare the two.
 */
#pragma once

#include "columns/ColumnsState.h"
#include "columns/forms/VoteSetup.h"
#include "common/Files.h"
#include "formats/TlxFile.h"
#include "platform/system/Folders.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::columns::testing {

// The vote editor opened on a new vote in a presentation folder of its own; every question it
// asks is answered from the test's script.
class SettingsFixture : public ::testing::Test
{
protected:
    SettingsFixture()
    {
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        state.InstallFolder = installFolder();
        state.PresentationFolder = m_folder.path();
        state.VoteFilePath = QStringLiteral("untitled.tlx");
        state.VoteDefinition.OnFinish = 1;
        state.VoteDefinition.ShowGraphs = true;
        clearInstallFiles();
    }
    ~SettingsFixture() override
    {
        // The editor goes first, while the state and the folder it works on still exist. The
        // current directory moves back before the members are destroyed, because some systems do
        // not remove a directory that is still the current one.
        setup.reset();
        clearInstallFiles();
        QDir::setCurrent(m_oldCurrent);
    }

    void clearInstallFiles()
    {
        // Names are joined without a separator, so InstallFolder has to end in one and must be set
        // before this runs. A missing file is no error, as the result of remove is not used.
        for (const char *name : {"ssheett", "vbox.txt", "StyleSheetActive.txt"})
            QFile::remove(state.InstallFolder + QString::fromLatin1(name));
    }

    VoteSetup &open()
    {
        setup = std::make_unique<VoteSetup>(state);
        setup->links().runAddVoteToSlide = [](const QString &) {
        };
        setup->links().releasePowerPointAndEnd = [] {
        };
        setup->links().minimisePowerPoint = [](bool) {
        };
        return *setup;
    }

    QString folder() const { return m_folder.path(); }
    QString pathOf(const QString &name) const { return QDir(folder()).filePath(name); }
    void writeVote(const QString &name, const formats::VoteDefinition &def)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(formats::WriteVoteDefinition(pathOf(name), def).ok) << name.toStdString();
    }
    void writeText(const QString &name, const QString &text)
    {
        ASSERT_TRUE(writeWholeFile(pathOf(name), text).ok) << name.toStdString();
    }

    // A column vote of answers from 1 in the default colours.
    static formats::VoteDefinition columnVote(int answers = 4)
    {
        formats::VoteDefinition vote;
        vote.AnswerCount = answers;
        vote.StartFrom = 1;
        vote.VoteType = 2;
        vote.AnswerColours = formats::DefaultPalette();
        return vote;
    }
    // The editor opened on vote, stored as name in the presentation folder.
    VoteSetup &openStored(const QString &name, const formats::VoteDefinition &vote)
    {
        // The file, its name and its folder must be in place before the editor is built on them.
        writeVote(name, vote);
        state.VoteFilePath = name;
        state.VoteFileFolder = folder();
        return open();
    }

    formats::VoteDefinition &def() { return state.VoteDefinition; }
    SetupForm &form() { return *setup; }
    QString text(const char *name, int index = -1) { return setup->text(QString::fromLatin1(name), index); }
    void type(const char *name, const QString &value, int index = -1)
    {
        // Replaces the whole text in one step; setting the text already there runs no handler.
        setup->setText(QString::fromLatin1(name), index, value);
    }
    bool shown(const char *name, int index = -1) { return setup->isShown(QString::fromLatin1(name), index); }
    bool enabled(const char *name, int index = -1)
    {
        return setup->isEnabled(QString::fromLatin1(name), index);
    }

    // Saves a picture and reads it back as a PNG.
    QImage savePicture(const QImage &picture, const QString &name)
    {
        const QString path = QDir(::tallix::testing::pictureFolder(QStringLiteral("columns")))
                                 .filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
        return QImage(path, "PNG");
    }

    ColumnsState state;
    std::unique_ptr<VoteSetup> setup;

private:
    QTemporaryDir m_folder;
    QString m_oldCurrent;
};

}  // namespace tallix::columns::testing
