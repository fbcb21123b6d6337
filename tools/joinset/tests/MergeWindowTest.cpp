/*
 * Drives the merge window and its folder chooser by calling their handlers directly, then checks
 * the labels, the lists and the files written. Each test gets its own temporary folder tree with
 * results files in folders of the same name, and builds the window from the start values kept in
 * the fixture. Files are picked folder by folder, each pick adds a group name, and the GO button
 * then writes the merged results together with one group file for each source. Message boxes are
 * answered by a scripted prompt where a test expects one.
 */
#include "tools/joinset/frm_browse.h"
#include "tools/joinset/joinset.h"
#include "common/Files.h"
#include "formats/GroupFile.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::joinset {
namespace {

using tallix::testing::ScopedPrompt;

// The order of the list is kept, so a comparison also checks sorting and position.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Holds the folder tree and the start values. A test may change the start values before it builds
// its window, and files written later show up only after the folder is listed again.
class MergeWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        // Three folders end in Day1 so that the group names taken from them collide.
        for (const char *folder : {"show", "Talks/Day1", "Other/Day1", "Third/Day1"})
            ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)));
        const QString day1 = root + QStringLiteral("/Talks/Day1/");
        // Of the files written to this folder, this is the one the window is expected to offer.
        // The others each have a reason to be left out.
        write(day1 + QStringLiteral("votes.rec"), "\"C:\\T\\Q1.tlx\",4,3,\"1;-;2;\",\"10:00:00\",\"d\"\r\n");
        write(day1 + QStringLiteral("response.rec"), "\"C:\\T\\Q1.tlx\",4,3,\"1.5;\",\"t\",\"d\"\r\n");
        // On a file system that tells case apart this is a second file, which must not be listed.
        // Elsewhere it replaces the first with the same votes, and the list still holds one entry.
        write(day1 + QStringLiteral("Votes.REC"), "\"C:\\T\\Q1.tlx\",4,3,\"1;-;2;\",\"t\",\"d\"\r\n");
        write(day1 + QStringLiteral("empty.rec"), "");
        // A vote path that starts with a bare backslash marks the output of an earlier merge.
        write(day1 + QStringLiteral("merged.rec"), "\"\\Q1.tlx\",4,3,\"1;-;2;\",\"t\",\"d\"\r\n");
        write(root + QStringLiteral("/Other/Day1/votes.rec"), "\"C:\\T\\Q1.tlx\",4,2,\"2;1;\",\"t\",\"d\"\r\n");
        write(root + QStringLiteral("/Third/Day1/votes.rec"), "\"C:\\T\\Q1.tlx\",4,1,\"X;\",\"t\",\"d\"\r\n");
        start.presentationFolder = root + QStringLiteral("/show/");
        start.presentationName = QStringLiteral("talk.ppt");
        start.installFolder = root + QStringLiteral("/install/");
        start.startFolder = root + QStringLiteral("/Talks/Day1");
    }
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // runs on.
    static void write(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(writeWholeBytes(path, bytes).ok);
    }
    // Picks one file the way a user would: point the window at the folder, list it, then
    // double-click the entry. The entry is the file name without .rec, and the folder is given
    // relative to the root.
    void add(joinset &w, const QString &folder, const QString &entry)
    {
        w.setSourceFolder(root + folder);
        // Setting the folder comes first, since the listing reads the folder that is set at that
        // moment.
        w.GetFilesInFolder();
        const QList<QListWidgetItem *> found = w.Lst_InputList()->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        // The double-click handler takes no item and works on the current one, so this must be set
        // before it.
        w.Lst_InputList()->setCurrentItem(found.first());
        w.Lst_InputList_DblClick();
    }
    // Leaves the window shown, which matters to checks that follow in the same test.
    static void picture(QWidget &w, const QString &name)
    {
        w.show();
        w.grab().save(tallix::testing::pictureFolder(QStringLiteral("joinset")) + QLatin1Char('/') + name);
    }

    // Deletes the whole tree when the fixture goes. The windows are locals of the test bodies and
    // are gone by then.
    QTemporaryDir dir;
    QString root;
    MergeStart start;
};

TEST_F(MergeWindow, ListsOnlyResultsFilesNotMerged)
{
    joinset w(start);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("tallix Merge Voting Data"));
    // Left out are the response file, the one with the upper-case extension, the empty one and the
    // merged one.
    EXPECT_EQ(texts(w.Lst_InputList()), QStringList{QStringLiteral("votes")});
    // The start value ends in a slash; the folder is reported without it.
    EXPECT_EQ(w.outputFolder(), root + QStringLiteral("/show"));
    EXPECT_EQ(w.txt_ofile()->text(), QStringLiteral("merged votes.rec"));
    EXPECT_FALSE(w.cmd_go()->isEnabled());
    EXPECT_EQ(w.cmd_go()->text(), QStringLiteral("Need 2 files selected. "));
    // Without a start folder, a missing data bank folder gives the presentation's folder.
    start.startFolder.clear();
    joinset plain(start);
    EXPECT_EQ(plain.sourceFolder(), root + QStringLiteral("/show"));
}

TEST_F(MergeWindow, GroupNamesFromFoldersAndRename)
{
    joinset w(start);
    add(w, QStringLiteral("/Talks/Day1"), QStringLiteral("votes"));
    add(w, QStringLiteral("/Other/Day1"), QStringLiteral("votes"));
    add(w, QStringLiteral("/Third/Day1"), QStringLiteral("votes"));
    // The first Day1 keeps its plain name and later ones get -1 and -2. The names must differ
    // because each becomes the name of a .grp file.
    EXPECT_EQ(texts(w.lst_groupnames()),
        (QStringList{QStringLiteral("Day1"), QStringLiteral("Day1-1"), QStringLiteral("Day1-2")}));
    EXPECT_EQ(w.lbl_files()->text(), QStringLiteral("3 Files selected for merging"));
    EXPECT_TRUE(w.cmd_go()->isEnabled());
    EXPECT_EQ(w.cmd_go()->text(), QStringLiteral("GO."));

    // A change of case alone is refused; a comma is an illegal character.
    w.lst_groupnames()->setCurrentRow(0);
    w.lst_groupnames_DblClick();
    // The window itself was never shown, so isVisible would be false here whatever the panel does.
    // isVisibleTo asks whether the panel would appear along with the window.
    EXPECT_TRUE(w.frm_newname()->isVisibleTo(&w));
    w.txt_newname()->setText(QStringLiteral("day1"));
    // Index 0 is the button that accepts the name.
    w.cmd_newname_Click(0);
    EXPECT_EQ(w.lbl_newname()->text(), QStringLiteral("That name already appears in the list, try again."));
    // A refused name is replaced in the box by the old one, and the panel stays open for another
    // try.
    EXPECT_EQ(w.txt_newname()->text(), QStringLiteral("Day1"));
    w.txt_newname()->setText(QStringLiteral("a,b"));
    w.cmd_newname_Click(0);
    EXPECT_EQ(w.lbl_newname()->text(), QStringLiteral("Filename cannot contain illegal characters"));
    EXPECT_EQ(w.txt_newname()->text(), QStringLiteral("Day1"));
    picture(w, QStringLiteral("rename-panel.png"));
    w.txt_newname()->setText(QStringLiteral("Morning"));
    w.cmd_newname_Click(0);
    EXPECT_FALSE(w.frm_newname()->isVisibleTo(&w));
    EXPECT_EQ(w.lst_groupnames()->item(0)->text(), QStringLiteral("Morning"));

    // Removing a file of another folder does not offer it again here.
    w.Lst_Files()->setCurrentRow(1);
    w.Lst_Files_DblClick();
    EXPECT_TRUE(w.Lst_InputList()->findItems(QStringLiteral("votes"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(w.lbl_files()->text(), QStringLiteral("2 Files selected for merging"));
}

TEST_F(MergeWindow, FolderNameWithCommaMadeSafe)
{
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a,b")));
    write(root + QStringLiteral("/a,b/votes.rec"), "\"Q1.tlx\",4,1,\"1;\",\"t\",\"d\"\r\n");
    joinset w(start);
    add(w, QStringLiteral("/a,b"), QStringLiteral("votes"));
    // The comma would be refused in a typed group name, so one that comes from a folder is turned
    // into an underscore.
    EXPECT_EQ(w.lst_groupnames()->item(0)->text(), QStringLiteral("a_b"));
}

TEST_F(MergeWindow, MergesAndWritesGroups)
{
    joinset w(start);
    // The merge stamps its lines with this clock; a fixed one lets the whole output be compared.
    w.now = [] { return QDateTime(QDate(2008, 3, 7), QTime(9, 5, 3)); };
    add(w, QStringLiteral("/Talks/Day1"), QStringLiteral("votes"));
    add(w, QStringLiteral("/Other/Day1"), QStringLiteral("votes"));
    // An earlier merge's group file is replaced without a question; MergeInfo.tlx is emptied.
    const QString show = root + QStringLiteral("/show/");
    // The group refers to MergeInfo.tlx, which tells it apart from a group of the presentation's
    // own. No prompt is scripted in this test.
    write(show + QStringLiteral("Day1-1.grp"), "\"MergeInfo.tlx\", \"7\"");
    write(show + QStringLiteral("MergeInfo.tlx"), "old");
    picture(w, QStringLiteral("merge-go-green.png"));
    w.cmd_go_Click();
    EXPECT_EQ(w.txt_ofile()->text(), QStringLiteral("2 vote files successfully merged."));
    EXPECT_EQ(w.cmd_go()->text(), QStringLiteral("OK"));
    // Keypads of the second file follow those of the first: 3 and 2 make 5. In the MergeInfo line
    // each keypad that voted holds the number of its file, counted from 0, so the second keypad,
    // which gave no answer, keeps its dash.
    EXPECT_EQ(readWholeFile(show + QStringLiteral("merged votes.rec")).text,
        QStringLiteral("\"\\Q1.tlx\",4,5,\"1;-;2;2;1;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\MergeInfo.tlx\",2,5,\"0;-;0;1;1;\",\"09:05:03\",\"07/03/2008\"\r\n"));
    for (int i = 0; i < 2; ++i) {
        const auto group = formats::ReadGroupFile(show + (i == 0 ? QStringLiteral("Day1.grp") : QStringLiteral("Day1-1.grp")));
        ASSERT_TRUE(group);
        // Each group selects keypads by their answer in the MergeInfo vote: value 0 for the first
        // file, 1 for the second. The group's position in the list must therefore match the number
        // written in the merged line.
        EXPECT_EQ(group->VoteFile, QStringLiteral("MergeInfo.tlx"));
        EXPECT_EQ(group->AnswerValue, i);
    }
    EXPECT_EQ(QFileInfo(show + QStringLiteral("MergeInfo.tlx")).size(), 0);
    // The merged file is never offered for merging again.
    w.setSourceFolder(root + QStringLiteral("/show"));
    w.GetFilesInFolder();
    EXPECT_TRUE(w.Lst_InputList()->findItems(QStringLiteral("merged votes"), Qt::MatchExactly).isEmpty());
}

TEST_F(MergeWindow, AsksBeforeReplacing)
{
    joinset w(start);
    add(w, QStringLiteral("/Talks/Day1"), QStringLiteral("votes"));
    add(w, QStringLiteral("/Other/Day1"), QStringLiteral("votes"));
    const QString show = root + QStringLiteral("/show/");
    // A group of the presentation's own design: nothing is written without a Yes.
    write(show + QStringLiteral("Day1.grp"), "\"Q1.tlx\",2\r\n");
    write(show + QStringLiteral("merged votes.rec"), "old");
    {
        ScopedPrompt p;
        // Both questions come before the first write. The Yes to replacing the results does not
        // count once the group question gets a No, so the old results must still be there
        // afterwards.
        p.answerMsgBox(MsgResult::Yes, QStringLiteral("The output file, merged votes.rec, already exists.*"))
            .answerMsgBox(MsgResult::No, QStringLiteral("The group file *Day1.grp is a keypad group of the presentation.*"));
        w.cmd_go_Click();
    }
    EXPECT_EQ(readWholeFile(show + QStringLiteral("merged votes.rec")).text, QStringLiteral("old"));
    EXPECT_EQ(formats::ReadGroupFile(show + QStringLiteral("Day1.grp"))->VoteFile, QStringLiteral("Q1.tlx"));
    // This group had no file in its way, yet it is not written either: a No stops the merge as a
    // whole.
    EXPECT_FALSE(QFile::exists(show + QStringLiteral("Day1-1.grp")));
    // The button has not turned to OK, so the user can change a name and press it again.
    EXPECT_EQ(w.cmd_go()->text(), QStringLiteral("GO."));
    {
        ScopedPrompt p;
        // A No to the first question ends the attempt, so just one answer is scripted.
        p.answerMsgBox(MsgResult::No, QStringLiteral("The output file, merged votes.rec, already exists.*"));
        w.cmd_go_Click();
    }
    EXPECT_EQ(readWholeFile(show + QStringLiteral("merged votes.rec")).text, QStringLiteral("old"));
}

TEST_F(MergeWindow, FailedWriteIsNoSuccess)
{
    joinset w(start);
    add(w, QStringLiteral("/Talks/Day1"), QStringLiteral("votes"));
    add(w, QStringLiteral("/Other/Day1"), QStringLiteral("votes"));
    // The output folder has gone.
    ASSERT_TRUE(QDir(root + QStringLiteral("/show")).removeRecursively());
    ScopedPrompt p;
    p.answerMsgBox(MsgResult::Ok, QStringLiteral("The files could not be merged:*"));
    w.cmd_go_Click();
    // After a failure the button and the output name stay as they were, ready for another try, and
    // the success text does not appear.
    EXPECT_EQ(w.cmd_go()->text(), QStringLiteral("GO."));
    EXPECT_EQ(w.txt_ofile()->text(), QStringLiteral("merged votes.rec"));
}

TEST_F(MergeWindow, OutputNameChecks)
{
    joinset w(start);
    add(w, QStringLiteral("/Talks/Day1"), QStringLiteral("votes"));
    w.txt_ofile()->setText(QString());
    // The button lists all that is still needed, one reason after the other: one file is too few,
    // and the name is empty.
    EXPECT_EQ(w.cmd_go()->text(), QStringLiteral("Need 2 files selected. Need output file. "));
    w.txt_ofile()->setText(QStringLiteral("result"));
    w.txt_ofile_LostFocus();
    EXPECT_EQ(w.txt_ofile()->text(), QStringLiteral("result.rec"));
    w.txt_ofile()->setText(QStringLiteral("RESULT.REC"));
    w.txt_ofile_LostFocus();
    // The check for the ending is case-sensitive, so .REC does not count as .rec and a second
    // ending is added.
    EXPECT_EQ(w.txt_ofile()->text(), QStringLiteral("RESULT.REC.rec"));
    w.txt_ofile()->setText(QStringLiteral("a/b"));
    // A slash would lead into another folder. The check returns false and gives the reason in the
    // label.
    EXPECT_FALSE(w.txt_ofile_Validate());
    EXPECT_EQ(w.lbl_outfile()->text(), QStringLiteral("Filename cannot contain illegal characters"));
    picture(w, QStringLiteral("merge-go-red.png"));
}

TEST_F(MergeWindow, NoticeFadesIn)
{
    joinset w(start);
    EXPECT_EQ(w.noticeOpacity(), 0.0);
    EXPECT_TRUE(w.tmrInfoLabel()->isActive());
    EXPECT_EQ(w.tmrInfoLabel()->interval(), 50);
    // The handler is called directly and no event loop runs between the calls, so the test need
    // not wait for 100 ticks of 50 ms, which would be 5 seconds.
    for (int i = 0; i < 100; ++i)
        w.tmrInfoLabel_Timer();
    EXPECT_DOUBLE_EQ(w.noticeOpacity(), 1.0);
    // The timer stops itself once the notice is fully visible.
    EXPECT_FALSE(w.tmrInfoLabel()->isActive());
    picture(w, QStringLiteral("merge-notice.png"));
}

TEST_F(MergeWindow, TenFilesAtMost)
{
    joinset w(start);
    // Two-digit numbers give f00 to f10. With votes.rec the folder then offers 12 files, more than
    // the limit.
    for (int i = 0; i < 11; ++i)
        write(root + QStringLiteral("/Talks/Day1/f%1.rec").arg(i, 2, 10, QLatin1Char('0')),
            "\"Q1.tlx\",4,1,\"1;\",\"t\",\"d\"\r\n");
    w.GetFilesInFolder();
    for (int i = 0; i < 11; ++i) {
        // A picked file leaves the list, so row 0 is a new file on each pass. The eleventh pick
        // must change nothing.
        w.Lst_InputList()->setCurrentRow(0);
        w.Lst_InputList_DblClick();
    }
    EXPECT_EQ(w.Lst_Files()->count(), 10);
    EXPECT_EQ(w.lbl_inputlist()->text(), QStringLiteral("Maximum of 10 files merged"));
    w.Lst_Files()->setCurrentRow(0);
    w.Lst_Files_DblClick();
    // Taking one file out brings the count below the limit, and the caption goes back to its usual
    // text.
    EXPECT_EQ(w.lbl_inputlist()->text(), QStringLiteral("Files available for merging"));
}

TEST_F(MergeWindow, FolderChooser)
{
    joinset w(start);
    w.show();
    w.cmd_browseinput_Click();
    frm_browse *b = w.browser();
    ASSERT_TRUE(b);
    // The window behind is disabled while the chooser is open, but the chooser itself must stay
    // usable.
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->lbl_newfolder()->text(), root + QStringLiteral("/Talks/Day1"));
    EXPECT_GT(b->lst_drives()->count(), 0);
    // Up to Talks, then up again and into Other/Day1.
    b->lst_folders()->setCurrentRow(0);
    b->lst_folders_Change();
    EXPECT_EQ(b->lbl_newfolder()->text(), root + QStringLiteral("/Talks"));
    b->lst_folders()->setCurrentRow(0);
    b->lst_folders_Change();
    b->lst_folders()->setCurrentItem(b->lst_folders()->findItems(QStringLiteral("Other"), Qt::MatchExactly).value(0));
    b->lst_folders_Change();
    b->grab().save(tallix::testing::pictureFolder(QStringLiteral("joinset")) + QStringLiteral("/folder-chooser.png"));
    // Cancel hands nothing back.
    b->cmd_ok_Click(1);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.sourceFolder(), root + QStringLiteral("/Talks/Day1"));
    // The same chooser object opens again and starts from the window's folder, not from where it
    // was cancelled. That is why two steps up are needed once more before Other is in reach.
    w.cmd_browseinput_Click();
    b->lst_folders()->setCurrentRow(0);
    b->lst_folders_Change();
    b->lst_folders()->setCurrentRow(0);
    b->lst_folders_Change();
    b->lst_folders()->setCurrentItem(b->lst_folders()->findItems(QStringLiteral("Other"), Qt::MatchExactly).value(0));
    b->lst_folders_Change();
    b->lst_folders()->setCurrentItem(b->lst_folders()->findItems(QStringLiteral("Day1"), Qt::MatchExactly).value(0));
    b->lst_folders_Change();
    b->cmd_ok_Click(0);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(w.sourceFolder(), root + QStringLiteral("/Other/Day1"));
    // OK also refreshes the list of files; the test does not call GetFilesInFolder itself.
    EXPECT_EQ(texts(w.Lst_InputList()), QStringList{QStringLiteral("votes")});
}

}  // namespace
}  // namespace tallix::joinset
