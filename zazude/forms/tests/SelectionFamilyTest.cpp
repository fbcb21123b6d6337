/*
 * Drives the vote selection controls on a bare widget, over a temporary copy of the reshow sample,
 * and checks what each action leaves in the controls and in the shared ZazudeState. A test usually
 * writes extra votes or results files, has the folder lists read again, adds votes, and then picks
 * an entry before it changes that entry's groups or historic runs. The chosen votes, their group
 * filters and their vote entries are separate lists in the state that belong together by position,
 * so adding and removing must move them in step. The chart areas are the exception: they stay with
 * the position when the votes move.
 */
#include "formats/GroupFile.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/Zazude.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

using testing::ScopedPrompt;

// The reshow sample in a folder of its own (q1 a column vote, q2 a bar vote, groups car and
// train, votes.rec and lastyear.rec), with a form carrying the family.
class SelectionFamily : public ::testing::Test
{
protected:
    // The state is filled before the family is built on it, and the folder lists are read last,
    // once the sample's files are in place.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir sample(tallix::testing::sourceFolder() + QStringLiteral("/samples/reshow"));
        for (const QString &name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), folder(name)));
        state().PresentationFolder = m_dir.path();
        // One blank entry stands here while no vote is chosen. Removing all votes comes back to
        // this size, so the size of this list alone does not tell how many votes there are.
        state().ZazudeVoteEntries = {formats::ZazudeVoteEntry{}};
        m_family = new VoteSelection(m_zazude, m_form);
        m_family->FillFolderLists();
    }

    // Gives the full path of a file in the test's folder; it neither creates the file nor checks
    // that it exists.
    QString folder(const QString &name) const { return m_dir.filePath(name); }
    ZazudeState &state() { return m_zazude.state(); }
    VoteSelection &family() { return *m_family; }

    // A copy of q1 with another question type (and kind), as name.tlx.
    void writeVote(
        const QString &name, int type, int kind = 0, const formats::HistoricSettings *historic = nullptr)
    {
        // Starting from q1 keeps the rest of the definition valid. The new vote appears among the
        // available ones only after FillFolderLists has run again.
        formats::VoteDefinition def;
        ASSERT_TRUE(formats::ReadVoteDefinition(folder(QStringLiteral("q1.tlx")), def));
        def.VoteType = qint16(type);
        def.VoteKind = qint16(kind);
        if (historic) {
            def.Historic = *historic;
            // The count is stored beside the list and has to be set with it. Without historic
            // settings both stay as q1 has them.
            def.HistoricCount = qint16(historic->Sources.size());
        }
        ASSERT_TRUE(formats::WriteVoteDefinition(folder(name + QStringLiteral(".tlx")), def).ok);
    }

    // Selects an available vote and presses Add.
    void add(const QString &vote)
    {
        const auto items = family().lst_Questions()->findItems(vote, Qt::MatchExactly);
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(items.isEmpty()) << vote.toStdString();
        family().lst_Questions()->setCurrentItem(items.first());
        // Setting the current item from code sends no click, so the handler is called by hand. It
        // must come before the button: a disabled button ignores click(), and this handler is what
        // enables Add.
        family().lst_Questions_Click();
        family().cmd_Add()->click();
    }

    void selectEntry(int row)
    {
        // The row is set first because the click handler acts on the entry that is current; the
        // row counts from 0, like the positions in the state's lists.
        family().zazudeVotList()->setCurrentRow(row);
        family().zazudeVotList_Click();
    }

    void selectGroups(const QStringList &groups)
    {
        // Sets every line, so groups not named are deselected and an empty list clears them all.
        // No handler is called: the selected entry's filter text follows the selection change
        // itself, which is why an entry must be picked first.
        QListWidget *list = family().lst_Groups();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(groups.contains(list->item(i)->text()));
    }

    QStringList listed(QListWidget *list) const
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // The entry's historic page for entry p, as a click there picks it.
    void pickHistoric(int p)
    {
        // p is the entry's position among the chosen votes, from 0. The page is entered first, so
        // that the row is set on the list as it stands for the present votes.
        family().enterHistoricPage();
        family().lstHistoricVotesSelected()->setCurrentRow(p);
        family().lstHistoricVotesSelected_Click();
    }

    // Members are destroyed from the last to the first: the form goes before the Zazude that the
    // family works on, and the folder with its files goes last.
    QTemporaryDir m_dir;
    Zazude m_zazude;
    QWidget m_form;
    VoteSelection *m_family = nullptr;
};

TEST_F(SelectionFamily, ListsVotesAndGroupsByTheirExactExtension)
{
    // Each temporary QFile closes at the end of its statement and leaves an empty file, so the
    // listing goes by the name alone. Q3.TLX is left out for its capitals, while a.b.tlx loses
    // only its last extension and appears as a.b.
    QFile(folder(QStringLiteral("Q3.TLX"))).open(QIODevice::WriteOnly);
    QFile(folder(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    QFile(folder(QStringLiteral("nodot"))).open(QIODevice::WriteOnly);
    QFile(folder(QStringLiteral("a.b.tlx"))).open(QIODevice::WriteOnly);
    family().FillFolderLists();
    QStringList votes = listed(family().lst_Questions());
    QStringList groups = listed(family().lst_Groups());
    votes.sort();
    groups.sort();
    EXPECT_EQ(votes, (QStringList{"a.b", "q1", "q2"}));
    EXPECT_EQ(groups, (QStringList{"car", "train"}));
    // The label has room for the first 30 characters of the path; the tool tip carries it whole.
    EXPECT_EQ(family().votFileListLabel()->text(), QDir::toNativeSeparators(m_dir.path()).left(30));
    EXPECT_EQ(family().votFileListLabel()->toolTip(), QDir::toNativeSeparators(m_dir.path()));
}

// Groups stand in the one order of every chooser, whatever the folder's own order.
TEST_F(SelectionFamily, GroupsStandInNameOrder)
{
    // Made in neither order, and with a capital: by character code B would come before a, so the
    // expected order also shows that case is ignored.
    for (const char *name : {"zeta.grp", "B.grp", "a.grp"})
        ASSERT_TRUE(QFile(folder(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
    family().FillFolderLists();
    QStringList expected;
    for (const QString &path : formats::GroupFilesIn(m_dir.path()))
        expected << QFileInfo(path).completeBaseName();
    // Checks the helper's own answer against fixed names first; otherwise the last comparison
    // would pass even if both sides were wrong in the same way.
    EXPECT_EQ(expected, (QStringList{"a", "B", "car", "train", "zeta"}));
    EXPECT_EQ(listed(family().lst_Groups()), expected);
}

// The arrow keys on the available votes make one ready to add, as a click does.
TEST_F(SelectionFamily, AnArrowKeyOnTheVotesEnablesAdd)
{
    QListWidget *votes = family().lst_Questions();
    ASSERT_GE(votes->count(), 2);
    ASSERT_FALSE(family().cmd_Add()->isEnabled());
    votes->setFocus();
    // Unlike add(), this calls no handler, so the key press alone must carry the change of row
    // through to the Add button.
    QTest::keyClick(votes, Qt::Key_Down);
    ASSERT_GE(votes->currentRow(), 0);
    EXPECT_TRUE(family().cmd_Add()->isEnabled());
}

TEST_F(SelectionFamily, AddingAndRemovingKeepsTheArraysInStep)
{
    EXPECT_FALSE(family().cmd_Add()->isEnabled());
    add(QStringLiteral("q1"));
    add(QStringLiteral("q2"));
    add(QStringLiteral("q1"));  // the same vote again: no duplicate check
    EXPECT_EQ(state().zazudeVotList, (QStringList{"q1", "q2", "q1"}));
    ASSERT_GE(state().ZazudeGroupFilters.size(), 3);
    ASSERT_GE(state().ZazudeVoteEntries.size(), 3);

    selectEntry(1);
    selectGroups({QStringLiteral("car")});
    // A filter is a colon, then each group's file name followed by a colon; a single colon means
    // no groups.
    EXPECT_EQ(state().ZazudeGroupFilters.at(1), QStringLiteral(":car.grp:"));
    // Areas belong to positions.
    state().ZazudeChartSlots = {{QStringLiteral("q1.tlx"), 0.1f, 0.1f, 0, 0},
        {QStringLiteral("q2.tlx"), 0.2f, 0.2f, 0, 0},
        {QStringLiteral("q1.tlx"), 0.3f, 0.3f, 0, 0}};

    selectEntry(0);
    // Position 0 goes and the others move up: q2 brings its car filter from 1 to 0, and the second
    // q1 brings its empty one from 2 to 1.
    family().cmd_Remove()->click();
    EXPECT_EQ(state().zazudeVotList, (QStringList{"q2", "q1"}));
    EXPECT_EQ(state().ZazudeGroupFilters.at(0), QStringLiteral(":car.grp:"));
    EXPECT_EQ(state().ZazudeGroupFilters.at(1), QStringLiteral(":"));
    EXPECT_EQ(state().ZazudeGroupFilters.last(), QStringLiteral(":"));
    EXPECT_EQ(state().ZazudeVoteEntries.size(), 2);
    ASSERT_EQ(state().ZazudeChartSlots.size(), 3);
    // The areas did not move up with the votes: q2, formerly over the area 0.2 wide, now stands at
    // position 0 with the one of 0.1.
    EXPECT_FLOAT_EQ(state().ZazudeChartSlots.at(0).Width, 0.1f);
    EXPECT_FLOAT_EQ(state().ZazudeChartSlots.at(1).Width, 0.2f);
    // Line 0 is selected again and shows its groups.
    EXPECT_EQ(family().zazudeVotList()->currentRow(), 0);
    ASSERT_EQ(family().lst_Groups()->selectedItems().size(), 1);
    EXPECT_EQ(family().lst_Groups()->selectedItems().first()->text(), QStringLiteral("car"));

    family().cmd_RemoveAll()->click();
    EXPECT_TRUE(state().zazudeVotList.isEmpty());
    EXPECT_EQ(state().ZazudeGroupFilters, QStringList{":"});
    EXPECT_EQ(state().ZazudeVoteEntries.size(), 1);
    add(QStringLiteral("q2"));
    // Position 0 held the car filter before everything was removed; a new vote there must not
    // inherit it.
    EXPECT_EQ(state().ZazudeGroupFilters.at(0), QStringLiteral(":"));
}

TEST_F(SelectionFamily, NoMoreThanNineEntries)
{
    // Three more votes beside q1 and q2 make five available, enough for a second Add All to pass
    // the limit of nine.
    for (int i = 0; i < 3; ++i)
        writeVote(QStringLiteral("v%1").arg(i), 2);
    family().FillFolderLists();
    ASSERT_EQ(family().lst_Questions()->count(), 5);
    add(QStringLiteral("q1"));
    add(QStringLiteral("q2"));
    family().cmd_AddAll()->click();  // 2 + 5
    EXPECT_EQ(family().entryCount(), 7);
    family().cmd_AddAll()->click();  // 7 + 5: the first 2 only
    EXPECT_EQ(family().entryCount(), 9);
    // Seven are taken, so there is room for two of the five: positions 7 and 8 get the first two
    // lines of the available votes.
    EXPECT_EQ(state().zazudeVotList.mid(7),
        (QStringList{family().lst_Questions()->item(0)->text(), family().lst_Questions()->item(1)->text()}));
    EXPECT_FALSE(family().cmd_Add()->isEnabled());
    EXPECT_FALSE(family().cmd_AddAll()->isEnabled());
    // A click on the disabled button would do nothing, so the handler is called directly to show
    // that it keeps the limit itself. The double click below is tested in the same way.
    family().cmd_AddAll_Click();
    family().lst_Questions()->setCurrentRow(0);
    family().lst_Questions_Click();
    EXPECT_FALSE(family().cmd_Add()->isEnabled());
    family().lst_Questions_DblClick();
    EXPECT_EQ(family().entryCount(), 9);
    EXPECT_EQ(state().ZazudeGroupFilters.mid(0, 9), QStringList(9, QStringLiteral(":")));
}

TEST_F(SelectionFamily, GroupFilterTextFollowsTheListOrderAndTheTypeIsKept)
{
    add(QStringLiteral("q1"));
    selectEntry(0);
    // B (train) stands below A (car) in the list whatever the order of the clicks.
    const QStringList order = listed(family().lst_Groups());
    // With car and train listed in that order the text is :car.grp:train.grp: even though train is
    // named first here.
    selectGroups({QStringLiteral("train"), QStringLiteral("car")});
    EXPECT_EQ(
        state().ZazudeGroupFilters.at(0), QStringLiteral(":%1.grp:%2.grp:").arg(order.at(0), order.at(1)));
    selectGroups({});
    EXPECT_EQ(state().ZazudeGroupFilters.at(0), QStringLiteral(":"));

    // These two turn names into filter text and back; the extension is added on the way in and
    // taken off on the way out.
    EXPECT_EQ(GroupFilterText({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral(":A.grp:B.grp:"));
    EXPECT_EQ(GroupsOfFilter(QStringLiteral(":Men.grp:Managers.grp:")), (QStringList{"Men", "Managers"}));

    family().optfType(1)->click();
    EXPECT_EQ(state().GroupFilterType, 1);
    family().optfType(0)->click();
    EXPECT_EQ(state().GroupFilterType, 0);

    // A stored filter naming a group that is not listed selects only the listed one.
    state().ZazudeGroupFilters[0] = QStringLiteral(":gone.grp:car.grp:");
    selectEntry(0);
    ASSERT_EQ(family().lst_Groups()->selectedItems().size(), 1);
    EXPECT_EQ(family().lst_Groups()->selectedItems().first()->text(), QStringLiteral("car"));
    // Showing an entry selects lines in the group list, but that must not write the filter back:
    // the group that is not listed would be lost from the definition.
    EXPECT_EQ(state().ZazudeGroupFilters.at(0), QStringLiteral(":gone.grp:car.grp:"));
}

TEST_F(SelectionFamily, OneChartOnlyForOneVoteOfAColumnType)
{
    writeVote(QStringLiteral("pie"), 0);
    family().FillFolderLists();
    struct Case
    {
        QStringList votes;
        bool enabled;
    };
    // The option needs at least two entries, all of the same vote, and that vote of a column type.
    // One q1 is too few, q1 with q2 mixes votes, and two pies have the wrong type.
    const Case cases[] = {
        {{"q1"}, false},
        {{"q1", "q1"}, true},
        {{"q1", "q1", "q1"}, true},
        {{"q1", "q1", "q2"}, false},
        {{"pie", "pie"}, false},
    };
    for (const Case &c : cases) {
        family().cmd_RemoveAll()->click();
        for (const QString &vote : c.votes)
            add(vote);
        EXPECT_EQ(family().chkShowOnOneChart()->isEnabled(), c.enabled) << c.votes.join(',').toStdString();
        // The function's answer and the state of the check box must agree, since callers may go by
        // either.
        EXPECT_EQ(UpdateShowOnOneChart(m_zazude, &m_form), c.enabled);
    }

    bool historicPage = true;
    // The family reports through this callback whether the historic page may be used; the test
    // only records the last answer.
    family().options().enableHistoricPage = [&historicPage](bool on) {
        historicPage = on;
    };
    family().cmd_RemoveAll()->click();
    add(QStringLiteral("q1"));
    add(QStringLiteral("q1"));
    // One chart and historic runs exclude each other: turning this on opens the stacking choice
    // and closes the historic page.
    family().chkShowOnOneChart()->click();
    EXPECT_TRUE(state().ShowOnOneChart);
    EXPECT_TRUE(family().optStacked(1)->isEnabled());
    EXPECT_FALSE(historicPage);
    family().optStacked(1)->click();
    EXPECT_EQ(state().OneChartStacking, 1);
    // Removing one leaves fewer than 2: the option is cleared.
    selectEntry(1);
    // One entry is left, below the two that the option needs, so the check mark, the state and the
    // stacking choice all go back and the historic page opens again.
    family().cmd_Remove()->click();
    EXPECT_FALSE(family().chkShowOnOneChart()->isChecked());
    EXPECT_FALSE(state().ShowOnOneChart);
    EXPECT_FALSE(family().optStacked(0)->isEnabled());
    EXPECT_TRUE(historicPage);
}

// A results file whose dates are written long, as some regional settings do.
void writeLongDateRuns(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The four lines are a q1 run under another folder and in capitals with a comma inside its
    // date, a q1 run without a time, a run of another vote, and a plain q1 run. Only the first and
    // the last can be offered for q1.
    f.write("\"C:\\talks\\Q1.TLX\",4,3,\"1;2;3;\",\"2:05:07 PM\",\"Thursday, 17 December 2026\"\r\n"
            "\"q1.tlx\",4,3,\"1;1;1;\",\"\",\"17/12/2026\"\r\n"
            "\"q2.tlx\",5,3,\"1;1;1;\",\"09:00:00\",\"17/12/2026\"\r\n"
            "\"q1.tlx\",4,3,\"2;2;2;\",\"15:00:00\",\"18/12/2026\"\r\n");
}

TEST_F(SelectionFamily, HistoricRunsKeepTheirDateAndTimeFields)
{
    writeLongDateRuns(folder(QStringLiteral("long.rec")));
    add(QStringLiteral("q1"));
    pickHistoric(0);
    EXPECT_EQ(
        family().lblSourceFile()->text(), QDir::toNativeSeparators(folder(QStringLiteral("votes.rec"))));
    EXPECT_TRUE(family().cmdBrowseSourceFile()->isEnabled());

    ScopedPrompt prompt;
    // All three answers are used up by one call of the browse handler: the text file is refused
    // with a message, and the file dialog then opens again for the results file.
    prompt.answerOpenFile(folder(QStringLiteral("notes.txt")))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Invalid file type"))
        .answerOpenFile(folder(QStringLiteral("long.rec")));
    family().cmdBrowseSourceFile_Click();
    // Only runs with a date and a time, of this vote (any case, any folder), in file order.
    EXPECT_EQ(listed(family().lstHistoricAvailable()),
        (QStringList{"Thursday, 17 December 2026 at 2:05:07 PM", "18/12/2026 at 15:00:00"}));

    family().lstHistoricAvailable()->setCurrentRow(0);
    family().lstHistoricAvailable_DblClick();
    const formats::HistoricSource source = state().ZazudeVoteEntries.at(0).HistoricSources.at(0);
    // Date and time are the fields as they stand in the file, with their own commas and spacing.
    // They identify the run later, so they must not be rebuilt from a parsed date.
    EXPECT_EQ(source.Date, QStringLiteral("Thursday, 17 December 2026"));
    EXPECT_EQ(source.Time, QStringLiteral("2:05:07 PM"));
    EXPECT_EQ(source.Label, QStringLiteral("Thursday, 17 December 2026 at 2:05:07 PM"));
    EXPECT_EQ(source.VoteName, QStringLiteral("q1"));
    EXPECT_EQ(source.SourceFile, QDir::toNativeSeparators(folder(QStringLiteral("long.rec"))));
    EXPECT_EQ(state().ZazudeVoteEntries.at(0).Legend.Alignment, 3);
    EXPECT_EQ(listed(family().lstHistoricMeetingNames()),
        QStringList{"long.rec; Thursday, 17 December 2026 at 2:05:07 PM"});
    // The run is found again by its fields: the list filled anew names it.
    family().FillHistoricLists(QStringLiteral("q1"));
    // A list filled anew has three parts: the file, the run and the meeting's name. The last is
    // empty here because the label is still just the date and time of the run.
    EXPECT_EQ(listed(family().lstHistoricMeetingNames()),
        QStringList{"long.rec; Thursday, 17 December 2026 at 2:05:07 PM; "});
    const QList<HistoricRun> runs = HistoricRuns(source.SourceFile, QStringLiteral("q1.tlx"));
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_EQ(runs.first().Date, source.Date);
    EXPECT_EQ(runs.first().Time, source.Time);
}

TEST_F(SelectionFamily, OnlyAResultsFileIsReadForRuns)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.rec")));
    // The copy holds good runs of q1, so only its extension can make the answer empty. A missing
    // file and a folder with the right extension also give an empty list.
    QFile::copy(folder(QStringLiteral("votes.rec")), folder(QStringLiteral("votes.txt")));
    for (const char *name : {"missing.rec", "folder.rec", "votes.txt"})
        EXPECT_TRUE(HistoricRuns(folder(QString::fromLatin1(name)), QStringLiteral("q1.tlx")).isEmpty())
            << name;
    EXPECT_EQ(HistoricRuns(folder(QStringLiteral("votes.rec")), QStringLiteral("Q1.TLX")).size(), 3);
}

TEST_F(SelectionFamily, HistoricSourcesAddRemoveAndRename)
{
    writeLongDateRuns(folder(QStringLiteral("long.rec")));
    add(QStringLiteral("q1"));
    pickHistoric(0);
    // The label is the input here: FillHistoricLists reads the runs from the file that it names,
    // so it is set before that call.
    family().lblSourceFile()->setText(folder(QStringLiteral("long.rec")));
    family().FillHistoricLists(QStringLiteral("q1"));
    ASSERT_EQ(family().lstHistoricAvailable()->count(), 2);

    // ">>>" appends the runs last first.
    family().cmd_History(2)->click();
    // Refers to the entry's own list, so the renames and removals below show through it. It holds
    // only while ZazudeVoteEntries keeps its elements, and no vote is added or removed meanwhile.
    const auto &sources = state().ZazudeVoteEntries.at(0).HistoricSources;
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(sources.at(0).Time, QStringLiteral("15:00:00"));
    EXPECT_EQ(sources.at(1).Time, QStringLiteral("2:05:07 PM"));
    EXPECT_TRUE(family().hasHistoricSources(0));

    // F2 on a line just added (two parts) stores the name; a double quote is refused.
    ScopedPrompt prompt;
    // The first F2 uses the first two answers, the name with quotes and the message that refuses
    // it, and leaves the label alone. The second F2 takes the last answer, whose comma is allowed.
    prompt.answerInput(QStringLiteral("Board \"A\""), QStringLiteral("Please enter a name for this meeting"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("A meeting name may not contain*"))
        .answerInput(
            QStringLiteral("Last year, Board"), QStringLiteral("Please enter a name for this meeting"));
    family().lstHistoricMeetingNames()->setCurrentRow(0);
    family().lstHistoricMeetingNames_KeyDown(VoteSelection::kF2Key);
    EXPECT_EQ(sources.at(0).Label, QStringLiteral("18/12/2026 at 15:00:00"));
    family().lstHistoricMeetingNames_KeyDown(VoteSelection::kF2Key);
    EXPECT_EQ(sources.at(0).Label, QStringLiteral("Last year, Board"));
    EXPECT_EQ(family().lstHistoricMeetingNames()->item(0)->text(),
        QStringLiteral("long.rec; 18/12/2026 at 15:00:00; Last year, Board"));

    // Delete removes; removing the only source leaves one empty element with its colour.
    state().ZazudeVoteEntries[0].HistoricSources[1].Colour = 255;
    family().lstHistoricMeetingNames()->setCurrentRow(0);
    family().lstHistoricMeetingNames_KeyDown(VoteSelection::kDeleteKey);
    ASSERT_EQ(sources.size(), 1);
    family().lstHistoricMeetingNames()->setCurrentRow(0);
    family().cmd_History(1)->click();
    ASSERT_EQ(state().ZazudeVoteEntries.at(0).HistoricSources.size(), 1);
    EXPECT_TRUE(state().ZazudeVoteEntries.at(0).HistoricSources.at(0).Label.isEmpty());
    EXPECT_EQ(state().ZazudeVoteEntries.at(0).HistoricSources.at(0).Colour, 255);
    // One blank element remains, so whether an entry has historic runs is told by what the element
    // holds and not by the size of the list.
    EXPECT_FALSE(family().hasHistoricSources(0));
    EXPECT_EQ(state().ZazudeVoteEntries.at(0).Legend.Alignment, 3);

    family().optHistStack(1)->click();
    EXPECT_EQ(state().ZazudeVoteEntries.at(0).HistoricStacking, 1);
}

TEST_F(SelectionFamily, HistoricControlsFollowTheEntry)
{
    writeVote(QStringLiteral("text"), formats::vote_type::Text);
    // The type is the one the other tests use for votes that take historic runs; only the sequence
    // kind rules this vote out.
    writeVote(QStringLiteral("seq"), 2, formats::vote_kind::Sequence);
    family().FillFolderLists();
    add(QStringLiteral("q1"));
    add(QStringLiteral("text"));
    add(QStringLiteral("seq"));
    add(QStringLiteral("q2"));
    selectEntry(3);
    selectGroups({QStringLiteral("car")});
    struct Case
    {
        int entry;
        bool enabled;
        bool blue;
        const char *info;
    };
    // The entry numbers follow the order of the adds above: q1 can take historic runs, the text
    // and sequence votes cannot, and q2 is refused for its group filter. Blue marks the
    // explanation when the controls are off.
    const Case cases[] = {
        {0, true, false, "Historic data can only*"},
        {1, false, true, "Historic data can only*"},
        {2, false, true, "Historic data can only*"},
        {3, false, true, "Historic data cannot be displayed on charts that are to be filtered by subgroups."},
    };
    for (const Case &c : cases) {
        pickHistoric(c.entry);
        EXPECT_EQ(family().lstHistoricAvailable()->isEnabled(), c.enabled) << c.entry;
        EXPECT_EQ(family().cmdBrowseSourceFile()->isEnabled(), c.enabled) << c.entry;
        EXPECT_EQ(family().lblHistoricInfo()->styleSheet().contains(QStringLiteral("0, 0, 255")), c.blue)
            << c.entry;
        EXPECT_TRUE(
            QRegularExpression(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(c.info)))
                .match(family().lblHistoricInfo()->text())
                .hasMatch())
            << c.entry << family().lblHistoricInfo()->text().toStdString();
    }
    // An entry with historic runs disables its groups, and the one-chart option.
    pickHistoric(0);
    family().lblSourceFile()->setText(folder(QStringLiteral("votes.rec")));
    family().FillHistoricLists(QStringLiteral("q1"));
    family().cmd_History(2)->click();
    selectEntry(0);
    EXPECT_FALSE(family().lst_Groups()->isEnabled());
    EXPECT_TRUE(family().lst_Groups()->selectedItems().isEmpty());
    selectEntry(1);
    EXPECT_TRUE(family().lst_Groups()->isEnabled());
    // The four entries are different votes, so the option is off already. It is switched on by
    // hand to show that the check for historic runs turns it off by itself.
    family().chkShowOnOneChart()->setEnabled(true);
    family().CheckHistoricForOneChart();
    EXPECT_FALSE(family().chkShowOnOneChart()->isEnabled());
    EXPECT_EQ(family().fraStacked()->toolTip(),
        QStringLiteral("This option is unavailable when historic data is selected"));
}

TEST_F(SelectionFamily, ANewEntryTakesTheHistoricDefaultsOfItsVote)
{
    formats::HistoricSettings stored;
    stored.StackingOption = 1;
    stored.LiveVotesColour = 255;
    stored.Legend.FontName = QStringLiteral("Tahoma");
    stored.Legend.Alignment = 1;
    // The fields are the file, the vote, the date, the time, the label and the colour. The test
    // writes no old.rec: the entry takes the stored values over as they are.
    stored.Sources = {{QStringLiteral("old.rec"),
        QStringLiteral("h1"),
        QStringLiteral("01/01/2026"),
        QStringLiteral("10:00:00"),
        QStringLiteral("January"),
        65280}};
    writeVote(QStringLiteral("h1"), 2, 0, &stored);
    writeVote(QStringLiteral("h0"), 2, 0, nullptr);
    family().FillFolderLists();
    add(QStringLiteral("h1"));
    add(QStringLiteral("h0"));
    // Taken only after both votes are added, because adding can move the list's elements and leave
    // an earlier reference behind.
    const formats::ZazudeVoteEntry &e = state().ZazudeVoteEntries.at(0);
    ASSERT_EQ(e.HistoricSources.size(), 1);
    EXPECT_EQ(e.HistoricSources.at(0).Label, QStringLiteral("January"));
    EXPECT_EQ(e.HistoricSources.at(0).Colour, 65280);
    EXPECT_EQ(e.HistoricStacking, 1);
    EXPECT_EQ(e.LiveVotesColour, 255);
    EXPECT_EQ(e.Legend.FontName, QStringLiteral("Tahoma"));
    // h0 kept q1's own settings, which name no runs, so nothing of h1's may reach the entry beside
    // it.
    EXPECT_FALSE(family().hasHistoricSources(1));
}

}  // namespace
}  // namespace tallix::zazude
