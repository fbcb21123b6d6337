/*
 * Drives the print manager dialog inside the test program and checks its starting state, Select
 * All and None, the correction of the top count, and what Continue writes or says. The fixture
 * fills one shared process and vote before each test; a test adjusts that data first and then
 * builds the dialog, which reads it when built. Results are read back from widget states, from
 * message boxes whose answers are queued beforehand, and from the report and manager files in the
 * capture folder.
 */
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "testing/Pictures.h"
#include "tools/pagewright/tests/PagewrightDesk.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tallix;
using namespace tallix::rirare;

namespace {

class PrintManager : public rirare::testing::WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        // Continue looks for the pagewright program in this folder, so the tests that reach it
        // depend on this line.
        vote.installFolder = installFolder();
        addItems({1, 2, 3});
        process.box2Caption = QStringLiteral("Notes/comments:");
        // Box 6 is in use and box 3 is not, which gives the tests one optional box that shows and
        // one that stays hidden.
        process.useBox6 = 1;
        process.box6Caption = QStringLiteral("Short Description Text:");
        process.useBox3 = 0;
        process.assessmentNames[1] = QStringLiteral("R&D effort");
        process.assessmentNames[2] = QStringLiteral("A very long assessment name that cannot fit in its box at all");
        process.assessments[1].active = true;
        process.assessments[2].active = true;
        // The only stored average: 2.5 for the second item on assessment 0. It is enough to enable
        // the averages box, and the other two items report 0.
        process.items[1].savedAverage[0] = 2.5f;
        for (RiskItem &item : process.items)
            item.identifierLetter = QString(QChar(u'A' + item.identifierIndex));
    }
    QString capture() const { return folder + QStringLiteral("risks_cap/"); }
};

TEST_F(PrintManager, StartsNarrowWithNotesAndSelectedItems)
{
    // Not shown yet, so the checks below use isVisibleTo, which tells whether a widget would show
    // once the dialog does; isVisible would be false for all of them.
    pagewright dialog(workshop);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("tallix matrix"));
    EXPECT_TRUE(dialog.CheckNotes()->isChecked());
    EXPECT_EQ(dialog.CheckNotes()->text(), QStringLiteral("Notes/comments:"));
    EXPECT_EQ(dialog.CheckNotes()->toolTip(), QStringLiteral("Notes/comments:"));
    EXPECT_TRUE(dialog.CheckBox(6)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.CheckBox(3)->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.Option1(1)->isChecked());
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.chk_averages()->isEnabled());
    EXPECT_FALSE(dialog.Frame_Averages()->isVisibleTo(&dialog));
    dialog.show();
    // Taken while the averages panel is still closed, as the width that opening the panel must
    // exceed.
    const int narrow = dialog.width();
    ASSERT_TRUE(dialog.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/print-manager.png")));

    dialog.chk_averages()->click();
    EXPECT_TRUE(dialog.Frame_Averages()->isVisible());
    EXPECT_GT(dialog.width(), narrow);
    // An ampersand shows; a long name is cut to its box; unused assessments and the computed
    // one (not in use) cannot be chosen.
    EXPECT_EQ(dialog.chk_averagetosave(1)->text(), QStringLiteral("R&&D effort"));
    const QString cut = dialog.chk_averagetosave(2)->text();
    EXPECT_TRUE(process.assessmentNames[2].startsWith(cut));
    EXPECT_LT(cut.size(), process.assessmentNames[2].size());
    // The limit is 3300 / 15 - 20 = 200 pixels in the dialog's font. Being a shorter prefix is not
    // enough, since such a text could still be too wide for the box.
    EXPECT_LE(QFontMetrics(dialog.font()).horizontalAdvance(cut), 3300 / 15 - 20);
    EXPECT_TRUE(dialog.chk_averagetosave(0)->isEnabled());
    EXPECT_FALSE(dialog.chk_averagetosave(3)->isEnabled());
    EXPECT_FALSE(dialog.chk_averagetosave(9)->isEnabled());
    ASSERT_TRUE(dialog.grab().save(
        tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/print-manager-averages.png")));

    dialog.chk_averages()->click();
    EXPECT_FALSE(dialog.Frame_Averages()->isVisible());
}

TEST_F(PrintManager, SelectAllTicksWhatCanBeTickedAndNoneClearsEverything)
{
    process.ownerTypes = {NamedList{QStringLiteral("Department"), {QStringLiteral("Sales")}}};
    pagewright dialog(workshop);
    dialog.show();
    dialog.cmd_select(0)->click();
    EXPECT_TRUE(dialog.chk_averages()->isChecked());
    EXPECT_TRUE(dialog.Frame_Averages()->isVisible());
    EXPECT_TRUE(dialog.CheckOwners()->isChecked());
    EXPECT_TRUE(dialog.CheckBox(6)->isChecked());
    // Select All passes over what is not on offer: box 3 is hidden and assessment 3 is not active,
    // so both stay unticked.
    EXPECT_FALSE(dialog.CheckBox(3)->isChecked());
    EXPECT_TRUE(dialog.chk_averagetosave(1)->isChecked());
    EXPECT_FALSE(dialog.chk_averagetosave(3)->isChecked());
    EXPECT_TRUE(dialog.chk_averagetosavecumulative()->isChecked());
    dialog.cmd_select(1)->click();
    // Goes through every check box in the dialog, hidden ones included, and names the one that
    // fails.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();

    // Without any stored average there is nothing to export.
    process.items[1].savedAverage[0] = 0;
    // A second dialog is needed, because the first was built while the average was still 2.5.
    pagewright none(workshop);
    EXPECT_FALSE(none.chk_averages()->isEnabled());
}

TEST_F(PrintManager, OwnerAndSublistChoicesNeedTheirTypes)
{
    // One owner type and no root cause types: the owners box is offered and the sublist box is
    // not. Select All must then leave the hidden box unticked, or Continue would be asked for a
    // sublist that does not exist.
    process.ownerTypes = {NamedList{QStringLiteral("Department"), {QStringLiteral("Sales")}}};
    process.rootCauseTypes.clear();
    pagewright dialog(workshop);
    EXPECT_FALSE(dialog.CheckOwners()->isHidden());
    EXPECT_TRUE(dialog.CheckSublist()->isHidden());
    dialog.show();
    dialog.cmd_select(0)->click();
    EXPECT_TRUE(dialog.CheckOwners()->isChecked());
    EXPECT_FALSE(dialog.CheckSublist()->isChecked());
}

TEST_F(PrintManager, TheTopCountStaysWithinTheList)
{
    tallix::testing::ScopedPrompt prompt;
    pagewright dialog(workshop);
    dialog.show();
    // Queued before the text is set, because the message comes up during setText. With three
    // items, 99 is reported and brought down to 3.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Number of items in list = 3"));
    dialog.Text1()->setText(QStringLiteral("99"));
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("3"));
    // Empty text and text that is no number both become 1, the lowest count.
    dialog.Text1()->setText(QString());
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("1"));
    dialog.Text1()->setText(QStringLiteral("x"));
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("1"));
    // Going to the box chooses the top items.
    dialog.activateWindow();
    dialog.Text1()->setFocus();
    QApplication::processEvents();
    // Sent straight to the box, so the check does not depend on the desktop really giving the
    // window the focus.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(dialog.Text1(), &focus);
    EXPECT_TRUE(dialog.Option1(2)->isChecked());
}

TEST_F(PrintManager, ContinueWritesTheReportAndStartsThePrintExtension)
{
    ASSERT_TRUE(QDir().mkpath(capture() + QStringLiteral("rirare")));
    // The content need not be a real image: this test only follows the file's path into the
    // manager file.
    ASSERT_TRUE(writeWholeFile(capture() + QStringLiteral("rirare/rirare1.jpg"), QStringLiteral("x")).ok);
    tallix::testing::ScopedPrompt prompt;
    pagewright dialog(workshop);
    dialog.Option1(0)->setChecked(true);
    dialog.chk_averages()->click();
    dialog.chk_averagetosave(0)->setChecked(true);
    dialog.cmd_continue()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only assessment 0 is ticked, so each item has one average line. The decimal sign comes from
    // the locale, so the second item reads 2.5 or 2,5. An item without notes says None, and two
    // more blank lines end the report.
    EXPECT_EQ(readText(QStringLiteral("risks_cap/risks.rsk")),
        QStringLiteral("A: Item 1\r\nLikelihood - Average: 0\r\nNotes/comments: None\r\n\r\n"
                       "B: Item 2\r\nLikelihood - Average: 2%1\r\nNotes/comments: None\r\n\r\n"
                       "C: Item 3\r\nLikelihood - Average: 0\r\nNotes/comments: None\r\n\r\n\r\n\r\n")
            .arg(QLocale().decimalPoint() + QStringLiteral("5")));
    // The print extension shows its window; Make Report leaves its manager file for the pictures.
    ASSERT_TRUE(printextension::testing::makeReport(capture() + QStringLiteral("risks.mgr")));
    EXPECT_TRUE(readText(QStringLiteral("risks_cap/risks.mgr")).contains(QStringLiteral("risks_cap\\rirare\\rirare1.jpg,0")));
}

TEST_F(PrintManager, WithoutGraphsOrPrintExtensionThePresenterIsTold)
{
    tallix::testing::ScopedPrompt prompt;
    {
        // The answer is tied to the expected text, with * standing for whatever follows. The
        // refusal must also leave the capture folder uncreated.
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Currently there are no graphs captured\r\n\r\n*"));
        pagewright dialog(workshop);
        dialog.cmd_continue()->click();
        EXPECT_EQ(prompt.asked().last().title, QStringLiteral("tallix matrix"));
        EXPECT_FALSE(QFileInfo::exists(capture()));
    }
    // An existing capture folder, even an empty one, gets past the message about graphs, so the
    // next dialog reaches the search for pagewright.
    ASSERT_TRUE(QDir().mkpath(capture()));
    ASSERT_TRUE(QFile::remove(installFolder() + QStringLiteral("pagewright")));
    {
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The Rirare Print Extension could not be found: *"));
        pagewright dialog(workshop);
        dialog.cmd_continue()->click();
        EXPECT_EQ(prompt.asked().last().title, QStringLiteral("Print Manager"));
        // What is missing and where it was looked for, not "reinstall".
        const QString said = prompt.asked().last().text;
        EXPECT_TRUE(said.contains(QStringLiteral("no program pagewright in ") + QDir::toNativeSeparators(installFolder())))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("risks.rsk"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("reinstall"))) << said.toStdString();
        // The report is written all the same.
        EXPECT_EQ(readText(QStringLiteral("risks_cap/risks.rsk")),
            QStringLiteral("A: Item 1\r\nNotes/comments: None\r\n\r\nB: Item 2\r\nNotes/comments: None\r\n\r\n"
                           "C: Item 3\r\nNotes/comments: None\r\n\r\n\r\n\r\n"));
    }
    // No items: nothing opens.
    process.items.clear();
    // The workshop refers to the fixture's process, so clearing the items above is enough for
    // showPrintManager to find none.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You have no risks, Print Manager can not run"));
    showPrintManager(workshop);
}

}  // namespace
