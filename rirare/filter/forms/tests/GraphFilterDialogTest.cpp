/*
 * Drives the filter dialog over a small plotted graph and checks what its controls do to the graph
 * and to filter files. The fixture fills the process and plots first, because the dialog builds
 * its pages from that process. FixtureGraph then links dialog and fixture: it lends the fixture's
 * plot context, plots again on request and records the requests for an unfiltered graph or a
 * "Filtered by" list. A test changes controls, clicks a button and reads the result from the
 * widgets, from the saved bytes or from shown(1), the letters of the items still visible on pair
 * 1.
 */
#include "common/Files.h"
#include "rirare/filter/forms/tests/FilterGraphFixture.h"
#include "rirare/filter/forms/tests/FilterStubs.h"
#include "rirare/filter/forms/xyVoteGraphFilter.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "testing/StartFolderPrompt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// A file that cannot be opened reads as empty, so a check for expected leading or trailing bytes
// then fails instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The filter dialog over the fixture's graph, recording what it asks of the window.
class GraphFilterDialogTest : public testing::FilterGraphFixture
{
protected:
    GraphFilterDialogTest()
    {
        // The value is the index of the last pair in use, so 1 means two pairs. They take the
        // first four entries of plotPairs, 1 with 2 and 3 with 4, and -1 marks the unused places.
        process.averagePairs = 1;
        process.plotPairs = {1, 2, 3, 4, -1, -1, -1, -1, -1};
        for (int a = 0; a < 2; ++a)
            for (int i = 0; i < 6; ++i)
                process.scaleTexts[size_t(a)].append(QString::number(i + 1));
        const char *names[] = {"Low", "Medium", "High", "Severe", "Extreme"};
        for (int i = 0; i < 5; ++i) {
            process.overlays[size_t(i)].text = QString::fromLatin1(names[i]);
            process.overlays[size_t(i)].fillColour = 1000 * (i + 1);
        }
        // Overwrites the first of the five zones just filled. Overlay i belongs to filter box i +
        // 1, because box 0 is the seed, so "Red zone" is box 1 in the tests below.
        process.overlays[0].fillColour = testing::kRed;
        process.overlays[0].text = QStringLiteral("Red zone");
        process.ownerTypes = {{QStringLiteral("Managers"), {QStringLiteral("Ann"), QStringLiteral("Bob")}}};
        process.assignedOwnerType = 0;
        process.rootCauseTypes = {{QStringLiteral("Causes"), {QStringLiteral("Cause")}}};
        process.assignedRootCauseType = 0;
        // Indexes count from zero, so this is assessment 3. Its third band supplies the "High"
        // that the page test expects on the third level box of the first circle.
        process.assessments[2].bands[0] = {testing::kGreen, 0, 1, QStringLiteral("Low")};
        process.assessments[2].bands[2] = {testing::kRed, 2, 3, QStringLiteral("High")};
        // Comes last so that the graph is plotted with all of the settings above in place.
        plot();
    }

    // The fixture's plotted graph.
    class FixtureGraph : public testing::AbsentGraph
    {
    public:
        explicit FixtureGraph(GraphFilterDialogTest &test)
            : m_test(test)
        { }
        // The dialog filters the very context that shown() reports on, so its effect can be read
        // without asking the dialog.
        PlotContext *context() override { return &m_test.ctx; }
        void replot(bool) override { m_test.plot(); }
        void reopenUnfiltered() override { m_test.calls.append(QStringLiteral("unfiltered")); }
        void showFilteredBy(const QStringList &entries, int) override { m_test.filteredBy = entries; }

    private:
        // A plain reference: the fixture has to outlive the dialog that owns this object, which
        // holds because the dialogs are locals of the test bodies.
        GraphFilterDialogTest &m_test;
    };

    // Gives each dialog an object of its own to own, while all of them work on the one fixture
    // graph.
    std::unique_ptr<FilteredGraph> ops() { return std::make_unique<FixtureGraph>(*this); }

    QStringList calls;
    // Starts with a marker entry so that an empty list passed by the dialog can be told from
    // showFilteredBy never having been called.
    QStringList filteredBy{QStringLiteral("not asked")};
};

// The dialog is shown before anything is checked, because isVisible() is false for every child of
// a window that is not shown. With two pairs in use, box 1 is ticked and box 2 hidden. The circle
// has three levels, so its fourth box is hidden too.
TEST_F(GraphFilterDialogTest, LoadsItsPagesFromTheProcess)
{
    xyVoteGraphFilter dialog(process, ops(), {});
    dialog.show();
    const auto &one = dialog.set(0);
    EXPECT_EQ(one.checkActivePairs[0]->text(), QStringLiteral("Pair 1: Likelihood\\\r\nImpact"));
    EXPECT_TRUE(one.checkActivePairs[1]->isChecked());
    EXPECT_FALSE(one.checkActivePairs[2]->isVisible());
    EXPECT_EQ(one.checkShowFilter.size(), 6);  // five named zones after the untouched seed
    EXPECT_FALSE(one.noOverlays->isVisible());
    EXPECT_TRUE(one.circleFrames[0]->isEnabled());
    EXPECT_EQ(one.circleChecks[0][2]->text(), QStringLiteral("High"));
    EXPECT_FALSE(one.circleChecks[0][3]->isVisible());
    EXPECT_FALSE(dialog.set(1).area->isVisible());
    EXPECT_FALSE(dialog.Command14()->isVisible());
    tallix::testing::pictureFolder(QStringLiteral("rirare-filter"));
    dialog.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-filter")) + QStringLiteral("/filter-one-set.png"));

    // Command3 is the "+" button that switches the second set on. Its area was hidden until this
    // click.
    dialog.Command3()->click();
    EXPECT_TRUE(dialog.secondSetOn());
    EXPECT_TRUE(dialog.set(1).area->isVisible());
    // The second set takes the pairs the first leaves.
    EXPECT_FALSE(dialog.set(1).checkActivePairs[0]->isEnabled());
    EXPECT_FALSE(dialog.set(1).checkActivePairs[0]->isChecked());
    dialog.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-filter")) + QStringLiteral("/filter-two-sets.png"));

    // Enter presses nothing: the hidden ONLY IF stays off.
    QTest::keyClick(&dialog, Qt::Key_Return);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Return could click one.
    // The dialog still being visible shows that the key did not close it either.
    EXPECT_FALSE(dialog.onlyIfOn());
    EXPECT_TRUE(dialog.isVisible());
}

// OK has two paths. Without a counted change it asks for the unfiltered graph and hides nothing;
// with one it plots again and filters. The first dialog has its own scope, so it is gone before
// the second is built.
TEST_F(GraphFilterDialogTest, OkUnchangedPlotsAgainUnfilteredAndChangedFilters)
{
    {
        xyVoteGraphFilter dialog(process, ops(), {});
        dialog.show();
        dialog.set(0).owners->clearSelection();  // owners alone do not count as a change
        dialog.Command1()->click();
        EXPECT_EQ(calls, QStringList{QStringLiteral("unfiltered")});
        EXPECT_EQ(shown(1), QStringLiteral("ABC"));
    }
    xyVoteGraphFilter dialog(process, ops(), {});
    dialog.show();
    // Item A lies in the red zone, so switching this box off turns "ABC" into "BC" on pair 1.
    dialog.set(0).checkShowFilter[1]->setChecked(false);  // "Red zone"
    EXPECT_FALSE(dialog.unchangedSinceLoad());
    dialog.Command1()->click();
    EXPECT_EQ(shown(1), QStringLiteral("BC"));
    EXPECT_TRUE(filteredBy.isEmpty());  // every owner and member chosen: no "Filtered by..."

    dialog.show();
    // Deselects Ann. The expected list then names what is still chosen: the unallocated entry and
    // Bob for the owners, an empty string as separator, then the same for the root causes.
    dialog.set(0).owners->item(0)->setSelected(false);
    dialog.Command1()->click();
    EXPECT_EQ(filteredBy,
        (QStringList{QStringLiteral("Unallocated Managers"), QStringLiteral("Bob"), QString(),
            QStringLiteral("Unallocated Causes sublist"), QStringLiteral("Cause")}));
}

// The coupling works one way. Unticking a level of the first circle unticks and disables pair 2,
// leaving pair 1 alone. Ticking the level again only enables pair 2; its tick does not come back
// and has to be set by hand.
TEST_F(GraphFilterDialogTest, UnTickingACircleLevelKeepsOnlyItsPair)
{
    xyVoteGraphFilter dialog(process, ops(), {});
    dialog.show();
    dialog.set(0).circleChecks[0][1]->setChecked(false);
    EXPECT_TRUE(dialog.set(0).checkActivePairs[0]->isChecked());
    EXPECT_FALSE(dialog.set(0).checkActivePairs[1]->isChecked());
    EXPECT_FALSE(dialog.set(0).checkActivePairs[1]->isEnabled());
    dialog.set(0).circleChecks[0][1]->setChecked(true);
    EXPECT_TRUE(dialog.set(0).checkActivePairs[1]->isEnabled());
    EXPECT_FALSE(dialog.set(0).checkActivePairs[1]->isChecked());
}

TEST_F(GraphFilterDialogTest, FilterFilesSaveAndLoadTheChoices)
{
    QTemporaryDir dir;
    // The folder must exist before the save, since QFile creates no missing directories.
    QDir(dir.path()).mkpath(QStringLiteral("rirare/templates/filters"));
    const QString saved = dir.filePath(QStringLiteral("rirare/templates/filters/one.mfi"));
    ScopedPrompt prompt;
    xyVoteGraphFilter dialog(process, ops(), dir.path());
    dialog.show();
    dialog.set(0).checkShowFilter[2]->setChecked(false);
    dialog.set(0).completePairs->setChecked(true);
    // Answers are queued before the click, because click() runs the whole save, prompt included,
    // before it returns.
    prompt.answerSaveFile(saved);
    dialog.Cmd_Save()->click();
    QFile file(saved);
    // Upper-set records come before lower-set ones. The third record is the upper set's zones, and
    // its third value is 0 for the box unticked above. The fifth is 0 with completePairs ticked;
    // the file loaded next has 1 there and ticks selectedPairOnly. The circle levels follow, and
    // the last record is the ONLY IF flag.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The lower set's circle frames are off: its pair boxes give way to the upper set's.
    EXPECT_EQ(file.readAll(), QByteArray("1,1,0,0\r\n0,0,0,0\r\n\"1,1,0,1,1,1,\"\r\n\"1,1,1,1,1,1,\"\r\n0\r\n1\r\n"
                                         "1,1,1,1\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n#FALSE#\r\n#FALSE#\r\n"));

    // A file asking for ONLY IF, with three zone values and a damaged pair record.
    const QString onlyIf = dir.filePath(QStringLiteral("rirare/templates/filters/only.mfi"));
    QFile in(onlyIf);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // The "x" spoils the whole first record, so pair 2 keeps its tick. The zone record holds three
    // zeros for six boxes: boxes 0 to 2 go off and box 3 keeps its state.
    in.write("1,x,0,0\r\n0,0,1,1\r\n\"0,0,0,\"\r\n\"\"\r\n1\r\n1\r\n1,1,1,1\r\n1,1,1,1\r\n0,0,0,0\r\n0,0,0,0\r\n"
             "#TRUE#\r\n#TRUE#\r\n");
    in.close();
    dialog.Command3()->click();  // "+" on, as the file says; its ONLY IF then turns "+" off
    prompt.answerOpenFile(onlyIf);
    dialog.Cmd_Load()->click();
    EXPECT_TRUE(dialog.onlyIfOn());
    EXPECT_FALSE(dialog.secondSetOn());
    EXPECT_TRUE(dialog.set(0).checkActivePairs[1]->isChecked());  // the damaged record is skipped
    EXPECT_FALSE(dialog.set(0).checkShowFilter[0]->isChecked());
    EXPECT_FALSE(dialog.set(0).checkShowFilter[2]->isChecked());
    EXPECT_TRUE(dialog.set(0).checkShowFilter[3]->isChecked());  // no value for it in the file
    EXPECT_TRUE(dialog.set(0).selectedPairOnly->isChecked());

    // A read-only filter is replaced only on Yes.
    QFile::setPermissions(saved, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    prompt.answerSaveFile(saved).answerMsgBox(MsgResult::No, QStringLiteral("* is read only - would you like to overwrite it?"));
    dialog.Cmd_Save()->click();
    // After No the file still ends with the #FALSE# of the first save, although ONLY IF is now on.
    // After Yes it ends with #TRUE#.
    EXPECT_FALSE(readAll(saved).endsWith("#TRUE#\r\n"));
    prompt.answerSaveFile(saved).answerMsgBox(MsgResult::Yes, QStringLiteral("* is read only*"));
    dialog.Cmd_Save()->click();
    EXPECT_TRUE(readAll(saved).endsWith("#TRUE#\r\n"));

    // Cancelled dialogs change nothing.
    prompt.answerOpenFile(std::nullopt);
    dialog.Cmd_Load()->click();
    EXPECT_TRUE(dialog.onlyIfOn());
}

// A filter file's circle levels are taken only where the dialog shows that level: the rest keep
// their boxes, so the pairs stay as the file ticks them and OK still shows every item.
TEST_F(GraphFilterDialogTest, LevelsWithoutAShownBoxLeaveThePairsAlone)
{
    // In the second row the trailing 0 belongs to a box that is not shown. Were it taken as an
    // unticked level, pair 2 would be unticked and disabled as in the test on unticking a level.
    struct Case
    {
        const char *name;
        std::array<qint16, 2> cofIAssessment;
        QByteArray levels;  // the upper set's first circle
    };
    const Case cases[] = {
        {"a circle the process does not draw", {9, 9}, "1,1,1,1"},
        {"the hidden fourth level of three", {2, 9}, "1,1,1,0"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("levels.mfi"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the dialog is built, since the pages follow the process.
        process.cofIAssessment = c.cofIAssessment;
        ASSERT_TRUE(writeWholeBytes(path,
            "1,1,0,0\r\n0,0,0,0\r\n\"1,1,1,1,1,1,\"\r\n\"1,1,1,1,1,1,\"\r\n1\r\n1\r\n" + c.levels
                + "\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n#FALSE#\r\n#FALSE#\r\n"));
        ScopedPrompt prompt;
        xyVoteGraphFilter dialog(process, ops(), dir.path());
        dialog.show();
        // Taken before the load, so the check below compares with the box's own state, whatever
        // that is.
        const bool fourthTicked = dialog.set(0).circleChecks[0][3]->isChecked();
        prompt.answerOpenFile(path);
        dialog.Cmd_Load()->click();
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(dialog.set(0).checkActivePairs[size_t(k)]->isChecked()) << k;
            EXPECT_TRUE(dialog.set(0).checkActivePairs[size_t(k)]->isEnabled()) << k;
        }
        EXPECT_EQ(dialog.set(0).circleChecks[0][3]->isChecked(), fourthTicked);
        dialog.Command1()->click();
        EXPECT_EQ(shown(1), QStringLiteral("ABC"));
    }
}

// The install folder holds the program file "rirare": filters go to the workshop's own folder,
// made on first use, and load from there.
TEST_F(GraphFilterDialogTest, FilterFilesSaveInTheWorkshopTemplatesFolder)
{
    QTemporaryDir install;
    // A file and a directory cannot share a name, so no "rirare/templates" can be made here and
    // the filters land under "rirare.d".
    ASSERT_TRUE(writeWholeBytes(install.filePath(QStringLiteral("rirare")), "program"));
    tallix::testing::StartFolderPrompt prompt(QStringLiteral("mine.mfi"));
    // The install folder is expected to end in a slash, which QTemporaryDir::path() does not
    // supply.
    xyVoteGraphFilter dialog(process, ops(), install.path() + QLatin1Char('/'));
    dialog.show();
    dialog.set(0).checkShowFilter[2]->setChecked(false);
    dialog.Cmd_Save()->click();
    const QString saved = install.filePath(QStringLiteral("rirare.d/templates/filters/mine.mfi"));
    EXPECT_TRUE(readAll(saved).startsWith("1,1,0,0\r\n0,0,0,0\r\n\"1,1,0,1,1,1,\""));
    // Ticked again so that the load has something to change; the box going off proves that the
    // value came from the file.
    dialog.set(0).checkShowFilter[2]->setChecked(true);
    dialog.Cmd_Load()->click();
    EXPECT_FALSE(dialog.set(0).checkShowFilter[2]->isChecked());
    // Two equal entries: the save and the load both started in the same folder.
    EXPECT_EQ(prompt.startFolders(), QStringList(2, install.filePath(QStringLiteral("rirare.d/templates/filters"))));
}

}  // namespace
}  // namespace tallix::rirare
