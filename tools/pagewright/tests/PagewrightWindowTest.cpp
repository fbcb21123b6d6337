/*
 * Drives the print extension's window through its own buttons and fields and checks the manager
 * file it leaves on disk. The fixture builds a small capture folder and parses real arguments for
 * it, and each test opens windows on the default choice of that folder. What a window wrote is
 * read back with the deck maker's own reader, so the tests also cover the file's form.
 */
#include "common/Files.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "tools/pagewright/PagewrightWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::printextension;

namespace {

class PagewrightWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString capture = dir.path() + QStringLiteral("/risks_cap/");
        ASSERT_TRUE(QDir().mkpath(capture + QStringLiteral("rirare")));
        // The content does not matter, since pictures are chosen by their file names.
        for (const QString &name : {QStringLiteral("rirare/rirare1.jpg"), QStringLiteral("rirare/rirare2.jpg")})
            ASSERT_TRUE(writeWholeFile(capture + name, QStringLiteral("x")).ok);
        arguments = parseArguments({dir.path(), dir.path() + QStringLiteral("/risks")});
        ASSERT_TRUE(arguments.error.isEmpty()) << arguments.error.toStdString();
    }
    // None both when the file cannot be read and when its text is no manager file.
    std::optional<deckmaker::ManagerFile> written() const
    {
        const TextRead r = readWholeFile(arguments.managerFile);
        return r.ok ? deckmaker::readManagerFile(r.text) : std::nullopt;
    }

    QTemporaryDir dir;
    Arguments arguments;
};

TEST_F(PagewrightWindowTest, PagesLeftOutAndMovedAndTheTextsGoIntoTheManagerFile)
{
    PagewrightWindow w(arguments, defaultChoice(arguments.processName, capturedPictures(arguments.captureFolder)));
    w.show();
    // The title page, the list pages and the two graphs, in that order.
    ASSERT_EQ(w.lstIncluded()->count(), 4);
    EXPECT_EQ(w.lstIncluded()->item(2)->text(), QStringLiteral("Graph: rirare/rirare1.jpg"));
    // The first graph left out, the second moved before the list pages.
    w.lstIncluded()->setCurrentRow(2);
    w.findChild<QPushButton *>(QStringLiteral("cmdLeaveOut"))->click();
    ASSERT_EQ(w.lstRejected()->count(), 1);
    // With the first graph gone the second has slid up from row 3 to row 2; Up then brings it to
    // row 1, before the list pages.
    w.lstIncluded()->setCurrentRow(2);
    w.findChild<QPushButton *>(QStringLiteral("cmdUp"))->click();
    EXPECT_EQ(w.lstIncluded()->item(1)->text(), QStringLiteral("Graph: rirare/rirare2.jpg"));
    EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("cmdUp"))->isEnabled() && w.lstIncluded()->currentRow() == 0);
    // The comma checks that a text, unlike the path of an entry, is not cut at one.
    w.txtFooter()->setText(QStringLiteral("Plant, March"));
    w.cmdMake()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    const auto mgr = written();
    ASSERT_TRUE(mgr.has_value());
    ASSERT_EQ(mgr->entries.size(), 3);
    EXPECT_EQ(mgr->entries[0].kind, deckmaker::EntryKind::Title);
    EXPECT_TRUE(mgr->entries[1].picturePath.endsWith(QStringLiteral("risks_cap\\rirare\\rirare2.jpg")));
    EXPECT_EQ(mgr->entries[2].kind, deckmaker::EntryKind::List);
    ASSERT_EQ(mgr->rejected.size(), 1);
    ASSERT_TRUE(mgr->options.has_value());
    EXPECT_EQ(mgr->options->footer, QStringLiteral("Plant, March"));
}

TEST_F(PagewrightWindowTest, CancelWritesNothingAndAFileThatCannotBeWrittenKeepsTheWindow)
{
    {
        // A block of its own, so that this window is gone before the next one opens.
        PagewrightWindow w(arguments, defaultChoice(arguments.processName, capturedPictures(arguments.captureFolder)));
        w.show();
        w.cmdCancel()->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(arguments.managerFile));
    }
    // No item list title: the deck maker would stop without one.
    tallix::testing::ScopedPrompt prompt;
    // This one window goes through three tries: a missing title, a folder without write
    // permission, and at last success. It has to survive the first two with its choice intact.
    PagewrightWindow w(arguments, defaultChoice(arguments.processName, capturedPictures(arguments.captureFolder)));
    w.show();
    w.txtRiskTitle()->clear();
    // The answer is laid ready before the click, because the box comes up while the click is being
    // handled.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The item list needs a title*"));
    w.cmdMake()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(QFile::exists(arguments.managerFile));
    w.txtRiskTitle()->setText(QStringLiteral("Risks"));

    // A capture folder the presenter cannot write to (the superuser acts as a presenter here).
    tallix::testing::AsPlainUser plain({dir.path()});
    // Without the write bit the folder can still be read and entered, but no file can be created
    // in it.
    ASSERT_TRUE(QFile::setPermissions(arguments.captureFolder, QFile::ReadOwner | QFile::ExeOwner));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The report file * could not be written: *"));
    w.cmdMake()->click();
    EXPECT_TRUE(w.isVisible()) << "the choice stays on the screen";
    EXPECT_FALSE(QFile::exists(arguments.managerFile));
    // The write bit is needed again for the last try, and for the temporary folder to be removed
    // afterwards.
    ASSERT_TRUE(QFile::setPermissions(arguments.captureFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    w.cmdMake()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(written().has_value());
    // The title typed after the first refusal has outlasted the failed write as well.
    EXPECT_EQ(written()->options->riskTitle, QStringLiteral("Risks"));
}

}  // namespace
