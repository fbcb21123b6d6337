/*
 * Drives the two dialogs by setting members of process, opening a dialog on it, working its
 * controls, and checking what process holds afterwards. The start dialog is also checked through
 * the log file it leaves on disk, the background dialog through the pixmap it shows. Files live in
 * the fixture's folder, and the open-file answer is given to prompt before the click that asks for
 * it.
 */
#include "rirare/setup/forms/WorkshopDialogs.h"
#include "rirare/setup/forms/tests/SetupFixture.h"
#include "rirare/store/MtxCodec.h"

#include "common/Files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

using namespace tallix;
using namespace tallix::rirare;
using tallix::rirare::testing::SetupFixture;

namespace workshop_dialogs_test {

struct WorkshopDialog : SetupFixture
{
    WorkshopDialog() { process.processPath = folder.filePath(QStringLiteral("IM-1.mtx")); }
    QStringList texts() const
    {
        QStringList list;
        // The argument replaces both markers, so i = 3 gives "3: assessment 3" at list index 2.
        for (int i = 1; i <= 9; ++i)
            list.append(QStringLiteral("%1: assessment %1").arg(i));
        return list;
    }
};

TEST_F(WorkshopDialog, StartFromTheChosenAssessmentWritesTheLog)
{
    struct Case
    {
        qint16 current;
        int selected;
    };
    // currentAssessment counts from 1 and the combo from 0: 3 selects index 2, while 0 (none yet)
    // and 12 (beyond the nine texts) fall back to index 0.
    for (const Case c : {Case{3, 2}, Case{0, 0}, Case{12, 0}}) {
        process.run.currentAssessment = c.current;
        setWorkshop dialog(process, texts());
        EXPECT_EQ(dialog.Combo1->currentIndex(), c.selected) << c.current;
    }
    // Set to true so that the check after the click proves the dialog cleared it.
    process.run.processFinished = true;
    setWorkshop dialog(process, texts());
    // The loop leaves currentAssessment at 12, so the combo opens at 0 and index 4 is a real
    // change.
    dialog.Combo1->setCurrentIndex(4);
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(process.run.processFinished);
    EXPECT_EQ(process.startAssessmentIndex, 4);
    const TextRead log = readWholeFile(logPathOf(process.processPath));
    ASSERT_TRUE(log.ok);
    EXPECT_TRUE(log.text.contains(QStringLiteral("Assessment index = 0")));
}

TEST_F(WorkshopDialog, BackgroundPictureChosenClearedAndKept)
{
    const QString picture = folder.filePath(QStringLiteral("graph.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    const QString broken = folder.filePath(QStringLiteral("broken.jpg"));
    // The name passes for a picture but the content is plain text, so it can be chosen without
    // yielding a pixmap.
    ASSERT_TRUE(writeWholeFile(broken, QStringLiteral("no picture")).ok);

    // This file is never created; with auto-show on, only its absence can leave the box unticked.
    process.rirareBackgroundPicture = folder.filePath(QStringLiteral("gone.jpg"));
    process.rirareBackgroundAutoShow = true;
    {
        frmRirareBgnd dialog(process, install());
        EXPECT_FALSE(dialog.checkBgndPicture->isChecked()) << "a missing picture is not shown";
        EXPECT_EQ(dialog.bgndPictureLabel->text(), process.rirareBackgroundPicture);
        prompt.answerOpenFile(broken);
        dialog.Command2_Click();
        EXPECT_EQ(dialog.bgndPictureLabel->text(), broken) << "chosen, though it shows nothing";
        EXPECT_TRUE(dialog.Image1->pixmap().isNull());
        prompt.answerOpenFile(picture);
        dialog.Command2_Click();
        EXPECT_FALSE(dialog.Image1->pixmap().isNull());
        dialog.checkBgndPicture->setChecked(true);
        dialog.Command3_Click();
    }
    EXPECT_EQ(process.rirareBackgroundPicture, picture);
    EXPECT_TRUE(process.rirareBackgroundAutoShow);
    {
        frmRirareBgnd dialog(process, install());
        EXPECT_TRUE(dialog.checkBgndPicture->isChecked());
        // Clearing acts on the dialog alone until Command3_Click; Command1 closes it without
        // passing the change on.
        dialog.Command4_Click();
        dialog.Command1->click();
    }
    EXPECT_EQ(process.rirareBackgroundPicture, picture) << "Cancel keeps the picture";
    frmRirareBgnd dialog(process, install());
    dialog.Command4_Click();
    dialog.Command3_Click();
    EXPECT_TRUE(process.rirareBackgroundPicture.isEmpty());
}

}  // namespace workshop_dialogs_test
