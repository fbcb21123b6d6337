/*
 * Runs the item list's menu commands and keys and checks what reaches the process, the clipboard
 * and the files. Commands are triggered through the list's actions, while a ScopedPrompt holds the
 * answers to message boxes and file, colour and font dialogs, given in the order they are asked
 * for. The fixture is also the list's host, so a save leads back into it, writes a real process
 * file and is counted. Other windows are replaced by recorders that keep the options they were
 * opened with.
 */
#include "rirare/itemlist/forms/tests/ItemListFixture.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/forms/Clipboard.h"
#include "rirare/itemlist/ItemTransfer.h"
#include "rirare/store/MtxCodec.h"
#include "platform/system/Like.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace tallix::rirare::testing {
namespace {

using tallix::testing::ScopedPrompt;

// The list with a clipboard of its own and the program's save hooks writing real files.
class ItemListCommandsTest : public ItemListFixture, public ListHostStub
{
protected:
    void SetUp() override
    {
        // The base has to come first, since it sets up the list that receives the host below.
        ItemListFixture::SetUp();
        forms::setClipboardSeam(
            {[this] { return clipboard; }, [this](const QString &text) { clipboard = text; }});
        list->setHost(this);
        pictures = tallix::testing::pictureFolder(QStringLiteral("rirare-itemlist"));
    }
    void TearDown() override
    {
        // The seam's functions refer to this fixture, so they are removed before it is taken down.
        forms::setClipboardSeam({});
        ItemListFixture::TearDown();
    }
    // The program's saves write real files.
    bool saveProcess() override
    {
        // Counted before the write, so the tests see each request to save, even one that fails.
        ++saves;
        return saveProcessFile(process, process.processPath, {}).ok;
    }
    // Stands in for the question for a name: records the suggestion, writes the file as named.mtx
    // and makes that the path of the process. An empty result means no name was obtained.
    QString askProcessFileName(const QString &suggestion) override
    {
        asked.append(suggestion);
        const QString path = folder + QStringLiteral("named.mtx");
        if (!saveProcessFile(process, path, {}).ok)
            return QString();
        // Set only after the file is written, so a failed save leaves the process under its old
        // path.
        process.processPath = path;
        return path;
    }
    QStringList itemTexts() const
    {
        QStringList texts;
        for (const RiskItem &item : process.items)
            texts.append(item.text);
        return texts;
    }
    void trigger(const char *name) { list->action(QLatin1String(name))->trigger(); }
    // Items of a process file as it was written.
    QStringList textsIn(const QString &path)
    {
        RirareProcess read;
        // The process is given its starting values before the load, so a file is read into a
        // complete process and not into leftovers of the current one.
        initNewProcess(read, NewProcessContext());
        EXPECT_EQ(loadProcessFile(read, path, {}), LoadResult::Loaded);
        QStringList texts;
        for (const RiskItem &item : read.items)
            texts.append(item.text);
        return texts;
    }
    void snap(QWidget *window, const QString &name) { EXPECT_TRUE(window->grab().save(pictures + QLatin1Char('/') + name)); }

    QString clipboard;
    int saves = 0;
    QStringList asked;
    QString pictures;
};

TEST_F(ItemListCommandsTest, ImportAndPasteAppendItems)
{
    ScopedPrompt answers;
    const QString file = folder + QStringLiteral("items.txt");
    // The blank line separates two items, and the "Notes/comments:" line belongs to the item above
    // it, so four lines of text give "Pump failure" with notes and "Power cut" without.
    ASSERT_TRUE(writeWholeFile(file, QStringLiteral("Pump failure\r\nNotes/comments: check seals\r\n\r\nPower cut\r\n")));
    // The first answer is a cancelled dialog, so the first import must leave the four items alone;
    // the second gives the file.
    answers.answerOpenFile(std::nullopt).answerOpenFile(file);
    trigger("importMenu");
    EXPECT_EQ(process.items.size(), 4);
    trigger("importMenu");
    EXPECT_EQ(column(2).mid(4), (QStringList{"Pump failure", "Power cut"}));
    EXPECT_EQ(column(0), (QStringList{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(process.items[4].notes, QStringLiteral("check seals"));
    snap(list.get(), QStringLiteral("item-list-import.png"));

    // Fields are separated by tabs: text, notes, three empty ones for boxes 3 to 5, then "short"
    // as the sixth, which goes to box 6.
    clipboard = QStringLiteral("Say \"hi\"\tnotes\t\t\t\tshort\r\nSecond\r\n");
    QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
    // Four items at the start and two imported, so the pasted ones begin at index 6.
    EXPECT_EQ(column(2).mid(6), (QStringList{"Say 'hi'", "Second"}));
    EXPECT_EQ(process.items[6].box6Text, QStringLiteral("short"));
    snap(list.get(), QStringLiteral("item-list-paste.png"));

    clipboard.clear();
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Nothing in clipboard to paste"));
    trigger("itemPasteText");
    // Still 8, which is 4 + 2 + 2: an empty clipboard gives a message and no empty item.
    EXPECT_EQ(process.items.size(), 8);

    // The full-screen list before a run takes no paste.
    clipboard = QStringLiteral("Late");
    // The clipboard is filled first, so that the refusal comes from the full-screen state and not
    // from having nothing to paste.
    list->ShowFullScreen(true);
    QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(process.items.size(), 8);
}

TEST_F(ItemListCommandsTest, CopiesTheListAsShownAndTheWindowAsAPicture)
{
    process.items[1].selectedForVoting = false;
    process.items[0].savedAverage[0] = 2.5f;
    // The items were changed directly, so the grid has to be refilled before a copy of the list as
    // shown can include the changes.
    list->showRiskList();
    // Built from the grid rather than written out, so the test does not depend on the captions.
    // Columns 0 and 1 are left out of the copy, and each heading is followed by a tab, the last
    // one too.
    QString heading;
    for (int c = 2; c < grid()->cols(); ++c)
        heading += grid()->textMatrix(0, c) + QLatin1Char('\t');
    heading += QStringLiteral("\r\n");
    // Bravo is not ticked, so it is left out. An item without an average keeps its empty field, so
    // the columns still line up.
    trigger("copyItemListSelected");
    EXPECT_EQ(clipboard,
        heading + QStringLiteral("A: Alpha\t2.50\t\r\nC: Charlie\t\t\r\nD: Delta\t\t\r\n"));
    // These two entries are toggles and were on, as the copy above shows; turned off, they take
    // away the score column and the "A: " in front of the text.
    trigger("copyItemListWithScore");
    trigger("copyItemListWithIdentifier");
    // Ctrl+C copies the entire list, so Bravo is back although it is not ticked.
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard, heading + QStringLiteral("Alpha\r\nBravo\r\nCharlie\r\nDelta\r\n"));

    // A picture goes to the application's clipboard and not through the text seam, so that one is
    // cleared to rule out an older image.
    QGuiApplication::clipboard()->clear();
    trigger("copyEntireScreen");
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), list->size());
    EXPECT_TRUE(picture.save(pictures + QStringLiteral("/item-list-screen-grab.png")));
}

TEST_F(ItemListCommandsTest, MovingExchangesTextsUntilVotingStarts)
{
    // Grid row 2 is item 1, Bravo, because row 0 holds the headings.
    click(2, 2);
    trigger("list1MoveDown");
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Charlie", "Bravo", "Delta"}));
    // The letters and numbers stay with the rows while the texts change places: slot 2 now holds
    // Bravo but keeps number 3.
    EXPECT_EQ(column(0), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(process.items[2].itemNumber, 3);
    // The selection follows the moved item, so repeating the command carries on with the same one.
    EXPECT_EQ(list->session().currentListIndex, 2);
    EXPECT_EQ(grid()->row(), 3);
    // Again from where the item went; the last item goes no further.
    trigger("list1MoveDown");
    trigger("list1MoveDown");
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Charlie", "Delta", "Bravo"}));
    // The first item cannot go up, so the order stays as it is.
    click(1, 2);
    trigger("list1MoveUp");
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Charlie", "Delta", "Bravo"}));

    // The information strip, over the list that still refreshes itself.
    struct Strip : WorkshopHost
    {
        Strip(Workshop &workshop, xyVote &list)
            : workshop(workshop)
            , list(list)
            , before(workshop.host)
        {
            // Takes over as the workshop's host for the rest of the test; the destructor puts the
            // previous one back, so the workshop is not left pointing at a local object.
            workshop.host = this;
        }
        ~Strip() override { workshop.host = before; }
        void showInfoMessage(const QString &text) override { lines.append(text); }
        void showRiskList() override { list.showRiskList(); }
        Workshop &workshop;
        xyVote &list;
        WorkshopHost *before;
        QStringList lines;
    } host(workshop, *list);
    const QStringList &strip = host.lines;
    // The presence of votes.rec in the process folder is what counts as voting having started.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("votes.rec"), QStringLiteral("x\r\n")));
    // Row 3 has a row above it, so this move would have worked before; only the voting stops it.
    click(3, 2);
    trigger("list1MoveUp");
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Charlie", "Delta", "Bravo"}));
    EXPECT_EQ(strip, QStringList{QStringLiteral("Voting has started, you can not move items up or down.")});
}

TEST_F(ItemListCommandsTest, OpenAsksBeforeAChangedProcessIsReplaced)
{
    ScopedPrompt answers;
    const QString other = folder + QStringLiteral("other.mtx");
    // Saved while there are still four items, so opening it later can be told apart from the
    // changed list of five.
    ASSERT_TRUE(saveProcessFile(process, other, {}).ok);
    clipboard = QStringLiteral("Echo");
    trigger("itemPasteText");
    ASSERT_TRUE(list->processChanged());

    // Cancel ends the command at the question. No file answer is queued, as the open dialog must
    // not appear.
    answers.answerMsgBox(MsgResult::Cancel, QStringLiteral("The process has changed*"));
    trigger("openMenu");
    EXPECT_EQ(process.items.size(), 5);

    // No drops the added item and goes on to the open dialog; saves stays at 0, which the count of
    // 1 further down relies on.
    answers.answerMsgBox(MsgResult::No, QStringLiteral("The process has changed*")).answerOpenFile(other);
    trigger("openMenu");
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    EXPECT_EQ(process.processPath, other);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("tallix matrix: other"));
    EXPECT_FALSE(list->processChanged());

    // Yes saves the named process where it is before the dialog.
    trigger("itemPasteText");
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("The process has changed*")).answerOpenFile(std::nullopt);
    trigger("openMenu");
    EXPECT_EQ(saves, 1);
    // The save came before the open dialog, so the fifth item is in the file even though that
    // dialog was cancelled.
    EXPECT_EQ(textsIn(other), (QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
}

TEST_F(ItemListCommandsTest, SaveOfAnUntitledProcessAsksForAName)
{
    // A path ending in NULL marks a process that has no name yet.
    process.processPath = folder + QStringLiteral("NULL");
    trigger("saveMenu");
    // The suggestion is empty rather than "NULL", and saves stays 0 because the naming step writes
    // the file itself.
    EXPECT_EQ(asked, QStringList{QString()});
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(fileExists(folder + QStringLiteral("NULL")));
    // The process has a path since the first save, so this one asks nothing and goes through
    // saveProcess.
    trigger("saveMenu");
    EXPECT_EQ(saves, 1);
    trigger("saveAsMenu");
    // Save as asks even for a named process and suggests its current path.
    EXPECT_EQ(asked.last(), folder + QStringLiteral("named.mtx"));
}

TEST_F(ItemListCommandsTest, TemplatesSaveLoadAndBecomeTheDefault)
{
    ScopedPrompt answers;
    const QString plant = list->templateFolder() + QStringLiteral("plant.mtt");
    list->setWindowTitle(QStringLiteral("tallix matrix: risks"));
    answers.answerSaveFile(plant, QStringLiteral("Save meeting template as"));
    trigger("saveTemplateAsMenu");
    // The suggested name comes from the window title: "tallix matrix: risks" gives risks.mtt.
    EXPECT_EQ(answers.asked().last().title, QStringLiteral("risks.mtt"));
    EXPECT_EQ(textsIn(plant), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    // Saving a template writes a separate file; the process keeps its own path.
    EXPECT_EQ(process.processPath, folder + QStringLiteral("risks.mtx"));

    process.processPath = folder + QStringLiteral("NULL");
    answers.answerSaveFile(std::nullopt);
    trigger("saveTemplateAsMenu");
    // An untitled process has no name to offer, so the suggestion is built from digits in the
    // shape of a date and time. Each # matches one digit.
    EXPECT_TRUE(tallix::like(answers.asked().last().title, QStringLiteral("New-####-##-##-####.mtt")))
        << answers.asked().last().title.toStdString();

    // No to the question leaves an empty untitled list.
    process.processPath = folder + QStringLiteral("risks.mtx");
    answers.answerOpenFile(plant, QStringLiteral("Load meeting template"))
        .answerMsgBox(MsgResult::No, QStringLiteral("Import item list?"));
    trigger("loadTemplateMenu");
    EXPECT_TRUE(process.items.isEmpty());
    EXPECT_TRUE(process.categories[0].members.isEmpty());
    EXPECT_TRUE(process.isUntitled());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("tallix matrix: "));
    // One row is the heading row alone.
    EXPECT_EQ(grid()->rows(), 1);

    // The wizard names a template of the list; anything else is not loaded.
    list->loadTemplateMenu_Click(QStringLiteral("../plant"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Import item list?"));
    list->loadTemplateMenu_Click(QStringLiteral("plant"));
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));

    answers.answerOpenFile(plant, QStringLiteral("Load meeting template"));
    trigger("defaultSetTemplateMenu");
    // The default is kept as a small record file whose first string is the path of the template;
    // clearing the default deletes that file.
    RecordReader reader = RecordReader::fromFile(list->defaultTemplateFile());
    EXPECT_EQ(reader.readString(), plant);
    trigger("defaultClearTemplateMenu");
    EXPECT_FALSE(fileExists(list->defaultTemplateFile()));
}

TEST_F(ItemListCommandsTest, AssessmentAndGraphMenus)
{
    ScopedPrompt answers;
    RecordingForm designer(Form::ScreenDesigner);
    RecordingForm average(Form::AverageGraph);
    RecordingForm balance(Form::Balance);
    RecordingForm select(Form::ShownPairs);
    // Index 2 is assessment 3, as the screens count from 0 and the captions from 1.
    process.screens[2].voteKind = VoteKind::Sifter;
    process.multiplotSettings.enabled = true;
    // Shown again so that the list takes up the changed settings and brings out the buttons that
    // depend on them.
    list->hide();
    list->show();
    EXPECT_TRUE(list->button(QStringLiteral("cmd_Assessments"))->isVisible());
    EXPECT_TRUE(list->button(QStringLiteral("cmd_DisplayGraph"))->isVisible());

    QMenu *assessments = list->xyVotePopupMenu();
    const QList<QAction *> designs = assessments->actions();
    EXPECT_EQ(designs[0]->text(), QStringLiteral("A1: Likelihood"));
    EXPECT_TRUE(designs[0]->isChecked());
    EXPECT_FALSE(designs[1]->isChecked());
    EXPECT_TRUE(designs[2]->isChecked());
    assessments->popup(list->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(assessments));
    snap(assessments, QStringLiteral("item-list-assessment-menu.png"));
    assessments->hide();
    designs[2]->trigger();
    ASSERT_EQ(designer.openings.size(), 1);
    // The designer gets the assessment number, so the third entry passes 3 and not its index 2.
    EXPECT_EQ(designer.openings[0].value(QStringLiteral("assessment")).toInt(), 3);

    QMenu *graphs = list->xyvoteGraphMenu();
    const QList<QAction *> entries = graphs->actions();
    EXPECT_EQ(entries[0]->text(), QStringLiteral("A1: Likelihood"));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("A3: Impact - Sifter"));
    EXPECT_EQ(entries[9]->text(), QStringLiteral("MP: MultiPlot"));
    EXPECT_TRUE(entries[9]->isEnabled());
    EXPECT_FALSE(entries[1]->isEnabled());
    EXPECT_TRUE(list->action(QStringLiteral("xyvoteGraphMenuRirare"))->isEnabled());
    graphs->popup(list->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphs));
    snap(graphs, QStringLiteral("item-list-graph-menu.png"));
    graphs->hide();

    // The sifter entry gives this message and opens no average graph, so of the two triggers below
    // only the one for A1 adds an opening.
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Will display sifter"));
    entries[2]->trigger();
    entries[0]->trigger();
    EXPECT_EQ(average.openings.size(), 1);
    EXPECT_EQ(average.openings[0].value(QStringLiteral("assessment")).toInt(), 1);

    // The matrix graph needs a ticked item; it then takes the display toggles of the process.
    process.overlaysAuto = 1;
    for (RiskItem &item : process.items)
        item.selectedForVoting = false;
    list->showRiskList();
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Please select at least one item before showing graph"));
    list->action(QStringLiteral("xyvoteGraphMenuRirare"))->trigger();
    // The refusal also has to leave the display toggles alone: overlaysShown takes the value of
    // overlaysAuto only when the graph does open.
    EXPECT_TRUE(select.openings.isEmpty());
    EXPECT_EQ(process.overlaysShown, 0);
    // A click in column 0 of row 2 ticks the second item, which is enough to let the graph open.
    click(2, 0);
    list->action(QStringLiteral("xyvoteGraphMenuRirare"))->trigger();
    EXPECT_EQ(select.openings.size(), 1);
    EXPECT_EQ(process.overlaysShown, 1);

    clearItemList(process);
    list->showRiskList();
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Nothing in list to show"));
    entries[0]->trigger();
    // Still 1 from before: the empty list stopped the entry ahead of the graph.
    EXPECT_EQ(average.openings.size(), 1);
}

TEST_F(ItemListCommandsTest, TheSifterWaitEndsWhenItsWindowCloses)
{
    QWidget sifter;
    sifter.setObjectName(QStringLiteral("sifter"));
    QVariantMap given;
    // Returns as soon as the window is shown. The change and the close come from a zero timer,
    // which fires only when events are processed, so the list has to wait for the window instead
    // of going on at once.
    formRegistry().add(Form::Sifter, [&](QWidget *, const QVariantMap &options) {
        given = options;
        sifter.show();
        QTimer::singleShot(0, &sifter, [&] {
            process.items[0].text = QStringLiteral("Sifted");
            sifter.close();
        });
    });
    list->hide();
    list->show();
    QPushButton *button = list->button(QStringLiteral("cmd_Sifter"));
    ASSERT_TRUE(button->isVisible());
    // Does not return until the sifter has closed, so the checks below see the list after the
    // wait.
    button->click();
    // The registered function refers to local objects, so it must not outlive this test.
    formRegistry().remove(Form::Sifter);
    EXPECT_EQ(given.value(QStringLiteral("currentSelected")).toInt(), 0);
    // The text was changed while the list was waiting, so seeing it in the grid shows a refill
    // after the wait.
    EXPECT_EQ(column(2).first(), QStringLiteral("Sifted"));
    EXPECT_TRUE(list->isVisible());
}

TEST_F(ItemListCommandsTest, DataCommandsOpenTheirWindows)
{
    RecordingForm dataEdit(Form::DataEdit);
    RecordingForm dataExport(Form::DataExport);
    bool correct = false;
    // Stands in for the password window: it sets the session's flag or leaves it unset. The flag
    // correct is captured by reference, so the test can change the outcome between the two tries.
    formRegistry().add(Form::Password, [&](QWidget *over, const QVariantMap &) {
        if (correct)
            qobject_cast<xyVote *>(over)->session().passwordAccepted = true;
    });
    trigger("menuEditData");
    EXPECT_TRUE(dataEdit.openings.isEmpty());
    correct = true;
    trigger("menuEditData");
    EXPECT_EQ(dataEdit.openings.size(), 1);
    formRegistry().remove(Form::Password);

    trigger("menuExportData1");
    ASSERT_EQ(dataExport.openings.size(), 1);
    // The number at the end of the action's name is the index handed to the export window.
    EXPECT_EQ(dataExport.openings[0].value(QStringLiteral("index")).toInt(), 1);
    EXPECT_TRUE(dataExport.openings[0].value(QStringLiteral("modal")).toBool());
}

TEST_F(ItemListCommandsTest, FormatEntriesChangeWhatTheProcessKeeps)
{
    ScopedPrompt answers;
    // Answers are used in this order: red, a cancelled colour dialog, the font, then blue for the
    // title.
    answers.answerColour(QColor(255, 0, 0)).answerColour(std::nullopt).answerFont(QFont(QStringLiteral("Serif"), 14));
    answers.answerColour(QColor(0, 0, 255));
    trigger("list1Colour");
    // Colours are stored with red in the lowest byte, so pure red is 255 and pure blue, checked
    // below, is 255 * 65536 = 0xFF0000.
    EXPECT_EQ(process.listGridFixedColour, 255);
    trigger("list1Colour");
    // The cancelled dialog keeps the earlier colour instead of storing black or an invalid one.
    EXPECT_EQ(process.listGridFixedColour, 255);
    trigger("list1Font");
    EXPECT_EQ(process.listGridFont.size, 14);
    EXPECT_EQ(grid()->font().pointSize(), 14);
    trigger("xyVoteTitleColour");
    EXPECT_EQ(process.listTitleColour, 0xFF0000);
    EXPECT_EQ(list->xyVoteTitle()->palette().color(QPalette::Text), QColor(0, 0, 255));
}

}  // namespace
}  // namespace tallix::rirare::testing
