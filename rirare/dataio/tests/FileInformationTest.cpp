/*
 * Checks how the file list is requested through two hooks, one telling whether the presentation
 * program is up and one starting the run that writes fileinfo.txt. The default hooks answer from
 * the fixture's fields and write the list at once; a test changes a field or a hook to reach
 * another outcome.
 */
#include "rirare/dataio/FileInformation.h"

#include "common/Files.h"
#include "testing/ScopedPrompt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

class FileInformation : public ::testing::Test
{
protected:
    void SetUp() override { folder = m_dir.path() + QLatin1Char('/'); }
    QString list() const { return folder + QStringLiteral("fileinfo.txt"); }
    QTemporaryDir m_dir;
    QString folder;
    bool up = true;
    int runs = 0;
    bool staleSeen = false;
    // Both hooks capture the fixture and read it when called, so a test may still change up
    // afterwards.
    FileInformationHooks hooks{[this] { return up; },
        [this] {
            ++runs;
            // Noted before the write, since afterwards the file exists in either case.
            staleSeen = QFile::exists(list());
            return bool(writeWholeFile(list(), QStringLiteral("\"rirare\" 0.1\r\n\"padhost\" 0.1\r\n")));
        }};
};

TEST_F(FileInformation, AStaleListIsNeverShown)
{
    ASSERT_TRUE(writeWholeFile(list(), QStringLiteral("old")));
    const std::optional<QString> text = requestFileInformation(folder, hooks);
    ASSERT_TRUE(text);
    EXPECT_FALSE(staleSeen);
    EXPECT_EQ(*text, QStringLiteral("rirare 0.1\r\npadhost 0.1\r\n"));
}

TEST_F(FileInformation, WithoutThePresentationProgramNothingIsDeleted)
{
    ASSERT_TRUE(writeWholeFile(list(), QStringLiteral("old")));
    up = false;
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("PowerPoint is not active"));
    EXPECT_FALSE(requestFileInformation(folder, hooks));
    EXPECT_TRUE(QFile::exists(list()));
    EXPECT_EQ(runs, 0);
}

TEST_F(FileInformation, AListThatNeverComesEndsTheWait)
{
    hooks.runShowFiles = [] {
        return true;
    };
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("The file information did not arrive in time."));
    // The short limit of 50 keeps the test from waiting for the default time.
    EXPECT_FALSE(requestFileInformation(folder, hooks, 50));
}

}  // namespace
}  // namespace tallix::rirare
