/*
 * Checks two small windows: one lists the meetings merged into a process, the other shows the
 * version and hands out file information and contact details. The file information test replaces
 * both callbacks, supplying the list itself and inspecting the window it is handed.
 */
#include "rirare/dataio/forms/AboutForm.h"
#include "rirare/dataio/forms/MergedData.h"

#include "rirare/store/RirareProcess.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// A failed ASSERT leaves only this helper, so the calling test carries on after a picture that
// could not be saved.
void picture(QWidget &window, const QString &name)
{
    window.show();
    ASSERT_TRUE(window.grab().save(
        tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name));
}

TEST(MergedDataWindow, ListsTheMeetings)
{
    RirareProcess process;
    process.mergedMeetings
        = {QStringLiteral("Monday.rec"), QStringLiteral("Tuesday.REC"), QStringLiteral("Wednesday")};
    mergedData window(process);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Merged data"));
    ASSERT_EQ(window.List1()->count(), 3);
    EXPECT_EQ(window.List1()->item(0)->text(), QStringLiteral("Monday"));
    // Only the lower-case ending ".rec" is removed; ".REC" stays part of the name.
    EXPECT_EQ(window.List1()->item(1)->text(), QStringLiteral("Tuesday.REC"));
    picture(window, QStringLiteral("merged-data.png"));
}

TEST(AboutBox, FileInformationShowsTheListItWasGiven)
{
    aboutForm about(QStringLiteral("/nowhere/"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("Label1_1"))->text(), versionText());
    EXPECT_TRUE(versionText().startsWith(QStringLiteral("Version: ")));
    QString shown;
    about.requestFiles = [] {
        return std::optional<QString>(QStringLiteral("rirare 0.1\npadhost 0.1\n"));
    };
    about.showFiles = [&](about_FileInfo &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("File Information"));
        // The text is copied out inside the callback and compared after the click, which also
        // proves that the callback ran.
        shown = window.findChild<QPlainTextEdit *>(QStringLiteral("txt_fileinfo"))->toPlainText();
        picture(window, QStringLiteral("file-information.png"));
    };
    about.cmd_info_Click();
    EXPECT_EQ(shown, QStringLiteral("rirare 0.1\npadhost 0.1\n"));

    tallix::testing::ScopedPrompt answers;
    // The answer must be queued before the click that brings up the message.
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("For Sales information or support: *"));
    about.Cmd_Contact_Click();
}

}  // namespace
}  // namespace tallix::rirare
