/*
 * Checks what happens between the start of the editor and its first form. An argument string is
 * split into fields, the second field may override the first, and the outcome selects a form or
 * names a vote file to be looked up in the presentation folder. The other tests cover the values
 * of a new vote and the small files in the install folder, which are written, damaged or removed
 * to see what the state holds afterwards.
 */
#include "columns/ColumnsState.h"
#include "columns/CommandLine.h"
#include "columns/InstallFiles.h"
#include "columns/NewVote.h"
#include "common/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::columns {
namespace {

// Just the first four commas split. The fifth field takes the rest with its commas and inner
// spaces, trimmed at the ends, so e, f ,g stays in one piece. Fields that are not given are empty.
TEST(ColumnsCommandLine, SplitsFiveTrimmedFields)
{
    struct Case
    {
        const char *line;
        std::array<const char *, 5> fields;
    };
    const Case cases[] = {
        {"", {"", "", "", "", ""}},
        {"NULL", {"NULL", "", "", "", ""}},
        {"  q1.tlx  ,  Setup ", {"q1.tlx", "Setup", "", "", ""}},
        {"FLASHPOLL,AUTO,SHOWMENU", {"FLASHPOLL", "AUTO", "SHOWMENU", "", ""}},
        {"a,b,c,d", {"a", "b", "c", "d", ""}},
        {"a,b,c,d,e, f ,g  ", {"a", "b", "c", "d", "e, f ,g"}},
        {",,,,", {"", "", "", "", ""}},
        {"x,WIZARD", {"x", "WIZARD", "", "", ""}},
    };
    for (const Case &c : cases) {
        const CommandLine f = ParseCommandLine(QString::fromLatin1(c.line));
        const QString got[] = {f.LaunchMode, f.LaunchOption, f.LaunchArgument, f.Fourth, f.Rest};
        // The failure message counts fields from 1, as a reader of the argument string would.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(got[i], QString::fromLatin1(c.fields[size_t(i)])) << c.line << " field " << i + 1;
    }
}

// A second field of WIZARD, CONVERTSLIDE or IMPORT replaces the launch mode, while AUTO and MAKE
// leave it alone. Those words match in any case, but NULL must be in capitals. The override has to
// run after parsing and before the form is chosen.
TEST(ColumnsCommandLine, ModesAndOverrides)
{
    struct Case
    {
        const char *line;
        LaunchForm form;
    };
    const Case cases[] = {
        {"", LaunchForm::NewVote},
        {"NULL", LaunchForm::NewVote},
        {"null", LaunchForm::VoteFile},  // taken as a file name, refused by the extension test
        {"flashpoll", LaunchForm::Flashpoll},
        {"Wizard", LaunchForm::Wizard},
        {"CONVERTSLIDE", LaunchForm::ConvertSlide},
        {"import", LaunchForm::Import},
        {"x,WIZARD", LaunchForm::Wizard},
        {"x,convertslide", LaunchForm::ConvertSlide},
        {"x,IMPORT", LaunchForm::Import},
        {"x,AUTO", LaunchForm::VoteFile},
        {"q.tlx,MAKE", LaunchForm::VoteFile},
    };
    for (const Case &c : cases) {
        // A new state for each case, so that no mode is carried over from the one before.
        ColumnsState state;
        ParseCommandLine(QString::fromLatin1(c.line), state);
        ApplyLaunchOptionOverride(state);
        EXPECT_EQ(LaunchFormOf(state.LaunchMode), c.form) << c.line;
    }
    // The prompt accepts Wizard and setup in any case and returns them in capitals. Anything else
    // gives an empty text, even IMPORT, which is a valid mode on the command line.
    EXPECT_EQ(DebugPromptAnswer(QStringLiteral("Wizard")), QStringLiteral("WIZARD"));
    EXPECT_EQ(DebugPromptAnswer(QStringLiteral("setup")), QStringLiteral("SETUP"));
    EXPECT_EQ(DebugPromptAnswer(QStringLiteral("IMPORT")), QString());
    EXPECT_EQ(DebugPromptAnswer(QStringLiteral("Wizard,x")), QString());
    EXPECT_EQ(DebugPromptAnswer(QString()), QString());
}

// The presentation folder holds a single file, Q1.tlx, so a case is found just when its argument
// reduces to that name.
class VoteFileArgumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.PresentationFolder = dir.path();
        ASSERT_TRUE(tallix::writeWholeFile(dir.filePath(QStringLiteral("Q1.tlx")), QStringLiteral("x")));
    }
    QTemporaryDir dir;
    ColumnsState state;
};

// Only the last part of the argument is used, and it is looked up in the presentation folder:
// C:\talks\old\Q1.tlx leads to the Q1.tlx there. A whole folder part of two dots is refused, but
// ..old is an ordinary name. Refusal comes before the search, which is why missing.tlx and
// ../missing.tlx end differently.
TEST_F(VoteFileArgumentTest, OnlyTheBareNameInThePresentationFolder)
{
    struct Case
    {
        const char *argument;
        bool accepted;
        bool found;
    };
    const Case cases[] = {
        {"Q1.tlx", true, true},
        {"Q1.TLX", true, true},
        {"C:\\talks\\old\\Q1.tlx", true, true},
        {"C:\\talks\\..old\\Q1.tlx", true, true},
        // A folder climbing through ".." is refused.
        {"/elsewhere/../../etc/Q1.tlx", false, false},
        {"sub/..\\Q1.tlx", false, false},
        {"missing.tlx", true, false},
        {"../missing.tlx", false, false},
        {"Q1.txt", false, false},
        {"null", false, false},
        {"..", false, false},
        {"dir/", false, false},
    };
    for (const Case &c : cases) {
        state.LaunchMode = QString::fromLatin1(c.argument);
        // A leftover value, so that a path which was not set or cleared by the call is noticed.
        state.VoteFilePath = QStringLiteral("before");
        const VoteFileArgument result = ResolveVoteFileArgument(state);
        EXPECT_EQ(result.accepted, c.accepted) << c.argument;
        if (!c.accepted) {
            EXPECT_EQ(result.title, QStringLiteral("Invalid file format")) << c.argument;
            EXPECT_TRUE(result.message.startsWith(QStringLiteral("Cannot opent the file "))) << c.argument;
            continue;
        }
        // The editor's file list shows the presentation folder, not the argument's.
        EXPECT_EQ(state.VoteFileFolder, state.PresentationFolder) << c.argument;
        if (c.found) {
            EXPECT_TRUE(result.message.isEmpty()) << c.argument;
            // Canonical paths are compared because the temporary folder may be reached through a
            // link. The canonical path of a missing file is empty, so this also proves that the
            // file exists.
            EXPECT_EQ(QFileInfo(state.VoteFilePath).canonicalFilePath(),
                QFileInfo(dir.filePath(QStringLiteral("Q1.tlx"))).canonicalFilePath())
                << c.argument;
        } else {
            EXPECT_TRUE(state.VoteFilePath.isEmpty()) << c.argument;
            EXPECT_TRUE(result.message.startsWith(QStringLiteral("Could not find ") + dir.path()))
                << c.argument;
            EXPECT_EQ(result.title, QStringLiteral("StyleSheet"));
        }
    }
}

// Some fields are filled beforehand to show that SetNewVoteDefaults overwrites an already used
// definition and does not rely on a new one.
TEST(ColumnsNewVote, DefaultsOfANewVote)
{
    formats::VoteDefinition def;
    def.VoteBoxLeft = 0.3f;
    def.RateBoxes = {formats::ChartBox{0.1f, 0.1f, 0.1f, 0.1f}};
    SetNewVoteDefaults(def);
    EXPECT_EQ(def.VoteType, 5);
    EXPECT_EQ(def.VoteKind, 0);
    EXPECT_EQ(def.StartFrom, 1);
    EXPECT_EQ(def.OnFinish, 1);
    EXPECT_TRUE(def.ShowGraphs);
    // 65535 is 255 + 255 * 256, full red and green with no blue, given red in the lowest byte.
    EXPECT_EQ(def.TickColour, 65535);
    EXPECT_FLOAT_EQ(def.ChartWidth, 0.47f);
    EXPECT_FLOAT_EQ(def.ChartHeight, 0.59f);
    EXPECT_FLOAT_EQ(def.ChartLeft, 0.48f);
    EXPECT_FLOAT_EQ(def.ChartTop, 0.25f);
    // -1 marks a position that has not been set; the fractions of the slide start at 0.
    EXPECT_EQ(def.VoteBoxLeft, -1);
    EXPECT_EQ(def.VoteBoxTop, -1);
    EXPECT_EQ(def.PieElevation, 300);
    EXPECT_EQ(def.PieZoom, 30);
    EXPECT_EQ(def.SequenceText, QStringLiteral("Iteration"));
    EXPECT_EQ(def.SeriesHighlightColour, 0xC0C0C0);
    EXPECT_TRUE(def.Options.GradientOn);
    EXPECT_EQ(def.Options.GradientColour, 0xFFFFFF);
    EXPECT_EQ(def.Options.GradientDirection, 3);
    EXPECT_TRUE(def.Options.UsePowerPointColours);
    EXPECT_FALSE(def.Options.OutlineOn);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(def.WeightedScores[size_t(i)], 1.0) << i;
    EXPECT_EQ(def.RateItemCount, 11);
    EXPECT_EQ(def.RateParameter, 50);
    ASSERT_EQ(def.RateBoxes.size(), 11);
    // Four times -1, so a sum of -4 stands for a box whose place and size are all unset.
    for (const formats::ChartBox &box : def.RateBoxes)
        EXPECT_EQ(box.Left + box.Top + box.Width + box.Height, -4);
    EXPECT_EQ(def.RateMarkerChar, 231);
    EXPECT_EQ(def.TextSetCount, 1);
    EXPECT_EQ(def.TextOption1, 100);
    EXPECT_EQ(def.HistoricCount, 0);
    EXPECT_EQ(def.Historic.Sources.size(), 1);
}

class InstallFilesTest : public ::testing::Test
{
protected:
    // The install folder is stored with its closing slash, as in the missing folder used further
    // down.
    void SetUp() override { state.InstallFolder = dir.path() + QLatin1Char('/'); }
    void put(const char *name, const QString &text)
    {
        ASSERT_TRUE(tallix::writeWholeFile(dir.filePath(QString::fromLatin1(name)), text));
    }
    QTemporaryDir dir;
    ColumnsState state;
};

// The file is read as a run of items in which a label is followed by its value, after a comma or
// on the next line. Quotes and the label's case do not matter. A later CHART FADE replaces an
// earlier one, so 0 and then 1 gives true, and any number but 0 switches it on. A missing file,
// label or value, or one that is no number, leaves it off.
TEST_F(InstallFilesTest, ChartFadeTakesTheLastItem)
{
    struct Case
    {
        const char *ini;  // nullptr: no file
        bool fade;
    };
    const Case cases[] = {
        {nullptr, false},
        {"CHART FADE\r\n1\r\n", true},
        {"\"chart fade\",2.5", true},
        {"CHART FADE\r\n0\r\n", false},
        {"CHART FADE,x", false},
        {"[vote]\r\nCHART FADE,0\r\nother,1\r\nCHART FADE,1\r\n", true},
        {"CHART FADE,1\r\nCHART FADE,0\r\n", false},
        {"CHART FADE", false},
        {"", false},
    };
    for (const Case &c : cases) {
        // The file of the previous case has to go first, or the case without a file would read it.
        QFile::remove(dir.filePath(QStringLiteral("tlx.ini")));
        if (c.ini)
            put("tlx.ini", QString::fromLatin1(c.ini));
        state.ChartFadeEnabled = false;
        ReadIniOptions(state);
        EXPECT_EQ(state.ChartFadeEnabled, c.fade) << (c.ini ? c.ini : "(none)");
    }
}

// With no file both positions are read as -1, the same as for a damaged one.
TEST_F(InstallFilesTest, VoteBoxPositionRoundTripAndBadFiles)
{
    ReadVoteBoxPosition(state);
    EXPECT_EQ(state.VoteDefinition.VoteBoxLeft, -1);
    EXPECT_EQ(state.VoteDefinition.VoteBoxTop, -1);

    state.VoteDefinition.VoteBoxLeft = 0.25f;
    state.VoteDefinition.VoteBoxTop = -1;
    ASSERT_TRUE(WriteVoteBoxPosition(state));
    EXPECT_EQ(
        tallix::readWholeFile(dir.filePath(QStringLiteral("vbox.txt"))).text, QStringLiteral("0.25,-1\r\n"));
    // Zeroed so that the values checked next can come from nothing but the file.
    state.VoteDefinition.VoteBoxLeft = 0;
    state.VoteDefinition.VoteBoxTop = 0;
    ReadVoteBoxPosition(state);
    EXPECT_FLOAT_EQ(state.VoteDefinition.VoteBoxLeft, 0.25f);
    EXPECT_FLOAT_EQ(state.VoteDefinition.VoteBoxTop, -1);

    // The first text has a usable left value, yet both positions are reset: the pair counts as a
    // whole. The last begins with a valid pair and is refused for its length.
    for (const QString &bad : {QStringLiteral("0.5"),
             QStringLiteral("left,top"),
             QString(),
             QStringLiteral("0.5,0.5") + QString(10000, QLatin1Char(' '))}) {
        put("vbox.txt", bad);
        state.VoteDefinition.VoteBoxLeft = 0.1f;
        ReadVoteBoxPosition(state);
        EXPECT_EQ(state.VoteDefinition.VoteBoxLeft, -1) << bad.left(20).toStdString();
        EXPECT_EQ(state.VoteDefinition.VoteBoxTop, -1);
    }

    // A failed write is seen: the install folder is gone.
    state.InstallFolder = dir.path() + QStringLiteral("/missing/");
    EXPECT_FALSE(WriteVoteBoxPosition(state));
}

// Writing over an existing marker succeeds, and deleting one that is already gone counts as
// success, so neither call depends on how the last run ended.
TEST_F(InstallFilesTest, StyleSheetActiveMarker)
{
    const QString marker = dir.filePath(QStringLiteral("StyleSheetActive.txt"));
    ASSERT_TRUE(WriteStyleSheetActive(state.InstallFolder));
    // The record, then the writer's process id.
    EXPECT_EQ(tallix::readWholeFile(marker).text,
        QStringLiteral("\"Style sheet active\"\r\n%1\r\n").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(WriteStyleSheetActive(state.InstallFolder));  // replaced
    EXPECT_TRUE(DeleteStyleSheetActive(state.InstallFolder));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(DeleteStyleSheetActive(state.InstallFolder));  // nothing left to delete
}

}  // namespace
}  // namespace tallix::columns
