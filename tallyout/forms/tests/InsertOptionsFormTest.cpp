// The insert options window in the test's process: the boxes from tlx.ini, their clicks, Save as
// Default, and every way of closing it reaching the one end exactly once.
#include "common/Files.h"
#include "platform/system/Folders.h"
#include "tallyout/InsertOptions.h"
#include "tallyout/forms/frm_Options.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

// Drives a real options window with mouse and key events and reads the outcome from three places:
// the options the window was built over, the text of tlx.ini, and the counters its two callbacks
// raise. Windows made by open() within one test share the same options and counters, so a test
// that opens several resets what it compares. Message boxes are answered through prompt, whose
// answer has to be queued before the step that raises the message.
class InsertOptionsWindow : public ::testing::Test
{
protected:
    // Defaults saved by an earlier test would otherwise tick boxes here. This removes a file only,
    // not a folder of that name.
    void SetUp() override { QFile::remove(ini); }

    // The window over the run's options, counting what its buttons start.
    std::unique_ptr<frm_Options> open()
    {
        auto form = std::make_unique<frm_Options>(options, ini);
        // The callback keeps the plain pointer, since the unique_ptr itself moves out to the
        // caller when open() returns.
        form->insertCharts = [this, f = form.get()] {
            ++insertRuns;
            // Visibility is sampled during the call, because after any of the closing actions the
            // window is hidden anyway.
            hiddenDuringRun = !f->isVisible();
        };
        form->unloaded = [this] { ++unloads; };
        form->show();
        return form;
    }

    QString ini = tallix::installFolder() + QStringLiteral("tlx.ini");
    InsertOptions options;
    int insertRuns = 0;
    int unloads = 0;
    bool hiddenDuringRun = false;
    tallix::testing::ScopedPrompt prompt;
};

TEST_F(InsertOptionsWindow, ShowsTheSavedDefaultsAndSavesTheBoxesAsClicked)
{
    // The section name is in small letters and EXPAND SEQUENCE is missing: the section must still
    // be found, and the box without a line stays unticked. The foreign section is there to show
    // that saving leaves it alone.
    ASSERT_TRUE(writeWholeFile(ini,
        QStringLiteral("[ORBITKEY OPTIONS]\r\nCHART FADE,1\r\n[insert results]\r\nEXPAND RATING, #TRUE#\r\n"
                       "INSERT HIDDEN, #FALSE#\r\n")).ok);
    const auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("tallix - Insert Results Options"));
    EXPECT_EQ(form->fra_Options()->findChildren<QCheckBox *>().size(), 3);
    EXPECT_EQ(form->chk_InsertHiddenCharts()->text(),
        QStringLiteral("Insert charts on slides that are not displayed during show"));
    EXPECT_EQ(form->chk_ExpandSequence()->text(), QStringLiteral("Insert multiple views for sequence charts"));
    EXPECT_EQ(form->chk_ExpandRating()->text(), QStringLiteral("Insert distribution charts for rating votes"));
    EXPECT_TRUE(form->cmd_InsertCharts()->isDefault());
    EXPECT_FALSE(form->chk_InsertHiddenCharts()->isChecked());
    EXPECT_FALSE(form->chk_ExpandSequence()->isChecked());
    EXPECT_TRUE(form->chk_ExpandRating()->isChecked());
    EXPECT_TRUE(options.expandRating);
    EXPECT_TRUE(form->grab().save(
        ::tallix::testing::pictureFolder(QStringLiteral("tallyout")) + QStringLiteral("/options-window.png")));

    // Every box is flipped, so false, false, true becomes true, true, false and no value can pass
    // by having stayed as it was.
    QTest::mouseClick(form->chk_InsertHiddenCharts(), Qt::LeftButton);
    QTest::mouseClick(form->chk_ExpandSequence(), Qt::LeftButton);
    QTest::mouseClick(form->chk_ExpandRating(), Qt::LeftButton);
    EXPECT_TRUE(options.insertHidden);
    EXPECT_TRUE(options.expandSequence);
    EXPECT_FALSE(options.expandRating);
    QTest::mouseClick(form->cmd_Default(), Qt::LeftButton);
    // The two existing lines change in place and keep their order, the missing EXPAND SEQUENCE is
    // added at the section's end, and the section's name keeps its small letters.
    EXPECT_EQ(readWholeFile(ini).text,
        QStringLiteral("[ORBITKEY OPTIONS]\r\nCHART FADE,1\r\n[insert results]\r\nEXPAND RATING, #FALSE#\r\n"
                       "INSERT HIDDEN, #TRUE#\r\nEXPAND SEQUENCE, #TRUE#\r\n"));
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(form->isVisible());

    // A window opened later starts from the saved defaults.
    options = InsertOptions();
    // The options were reset just before, so the ticks checked here can only come from the file.
    const auto again = open();
    EXPECT_TRUE(again->chk_InsertHiddenCharts()->isChecked());
    EXPECT_TRUE(again->chk_ExpandSequence()->isChecked());
    EXPECT_FALSE(again->chk_ExpandRating()->isChecked());
}

TEST_F(InsertOptionsWindow, InsertChartsRunsOnceWithTheWindowHiddenAndEveryCloseEndsOnce)
{
    // Enter counts as a run because Insert Charts is the default button; the last three ways close
    // the window without a run.
    const struct {
        const char *name;
        std::function<void(frm_Options &)> act;
        int runs;
    } cases[] = {
        {"Insert Charts", [](frm_Options &f) { QTest::mouseClick(f.cmd_InsertCharts(), Qt::LeftButton); }, 1},
        {"Enter", [](frm_Options &f) { QTest::keyClick(&f, Qt::Key_Return); }, 1},
        {"Cancel", [](frm_Options &f) { QTest::mouseClick(f.cmd_Cancel(), Qt::LeftButton); }, 0},
        {"Esc", [](frm_Options &f) { QTest::keyClick(&f, Qt::Key_Escape); }, 0},
        {"closed", [](frm_Options &f) { f.close(); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        insertRuns = 0;
        unloads = 0;
        hiddenDuringRun = false;
        const auto form = open();
        c.act(*form);
        EXPECT_EQ(insertRuns, c.runs);
        // Stays false for the cases without a run, as only the insertCharts callback sets it.
        EXPECT_EQ(hiddenDuringRun, c.runs > 0);
        EXPECT_EQ(unloads, 1);
        EXPECT_FALSE(form->isVisible());
        // Closing a window that has already ended must not report a second end.
        form->close();
        EXPECT_EQ(unloads, 1);
    }
}

TEST_F(InsertOptionsWindow, SettingsThatCannotBeReadOrSavedAreReported)
{
    // The unreadable value leaves its own box unticked, yet the valid line after it must still be
    // taken.
    ASSERT_TRUE(writeWholeFile(ini, QStringLiteral("[INSERT RESULTS]\r\nINSERT HIDDEN, perhaps\r\nEXPAND RATING, #TRUE#\r\n")).ok);
    // Queued before open(), which is where the settings are read and the message comes up.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*not TRUE or FALSE*INSERT HIDDEN, perhaps*"));
    auto form = open();
    EXPECT_FALSE(form->chk_InsertHiddenCharts()->isChecked());
    EXPECT_TRUE(form->chk_ExpandRating()->isChecked());
    form.reset();

    // A folder where the file should be: neither read nor replaced.
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The insert options could not be read*"));
    form = open();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The insert options could not be saved*"));
    QTest::mouseClick(form->cmd_Default(), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(ini).isDir());
    form.reset();
    // SetUp() cannot remove a folder, so left here it would stand in the way of the next test's
    // tlx.ini.
    QDir(ini).removeRecursively();
}

}  // namespace
