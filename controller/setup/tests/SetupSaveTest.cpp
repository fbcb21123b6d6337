/*
 * Checks what happens on OK in Keypad Setup, in two steps. checkSettings goes through the grid and
 * the controls, tells the user about problems and returns an outcome with the new settings and the
 * list of active keypads. writeSettings then puts a good outcome on disk. The check also changes
 * its input: it fills in default ranges, turns rows to keyboard voting and lowers "Show how many".
 * Several cases therefore pass the same grid or controls twice and rely on what the first call
 * left there.
 */
#include "controller/setup/SetupSave.h"
#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "controller/setup/SettingsFiles.h"
#include "platform/crypto/TextCipher.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tallix::controller::setup {
namespace {

// Fills rows from 1 on, as row 0 holds no port. All cells start white, which means open, and a row
// that shares a range has to be greyed by the test.
PortGrid gridOf(std::initializer_list<std::array<const char *, 4>> rows)
{
    PortGrid grid;
    grid.setRows(int(rows.size()) + 1);
    int r = 1;
    for (const auto &row : rows) {
        for (int c = 0; c < 4; ++c)
            grid.cell(r, c) = {QString::fromUtf8(row[c]), colour::kWhite};
        ++r;
    }
    return grid;
}

// Collects the messages the check would show, so no box opens. Title and kind of message are
// dropped.
struct Told
{
    QStringList texts;
    SaveMessage sink()
    {
        // The returned function writes into this object, which therefore has to live as long as
        // the check runs.
        return [this](const QString &text, const QString &, Msg) {
            texts << text;
        };
    }
};

// Values that pass the checks by themselves: the pop-up is not ticked and the slider is not at 0.
// Each case changes only what it is about.
SaveControls defaults()
{
    SaveControls c;
    c.popUpMin = QStringLiteral("0");
    c.showHowMany = QStringLiteral("10");
    c.sliderValue = 100;
    return c;
}

// One grid row with the verdict expected for it and a part of the message that goes with a
// refusal.
struct RangeCase
{
    const char *name;
    std::array<const char *, 4> row;
    bool ok;
    const char *messagePart;  // "" for none
};

// GoogleTest finds this by its name and argument type, and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaveRanges : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(SaveRanges, ChecksEachRow)
{
    const RangeCase &c = GetParam();
    // A second receiver keeps the save from turning to keyboard voting.
    PortGrid grid = gridOf({c.row, {"9", "OrbitKey", "300", "310"}});
    Told told;
    SaveControls controls = defaults();
    // The check starts from empty settings, so the verdict depends on the row alone.
    const SaveOutcome out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    EXPECT_EQ(out.ok, c.ok) << told.texts.join('|').toStdString();
    // An empty messagePart demands silence: a row that passes but still shows a message fails the
    // test.
    if (*c.messagePart)
        EXPECT_TRUE(told.texts.join('|').contains(QString::fromUtf8(c.messagePart)))
            << told.texts.join('|').toStdString();
    else
        EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join('|').toStdString();
}

// The limits are tried on both sides, 650 and 651, 255 and 256. Lowest and highest must differ, so
// 10 to 10 is refused. A lowest of 0 counts as missing, and the row is refused with the offer of 1
// to 32.
INSTANTIATE_TEST_SUITE_P(Rows, SaveRanges,
    ::testing::Values(
        RangeCase{"FleetwoodAtItsLimit", {"3", "OptionFinder\\Reply SR/EX/EU", "1", "650"}, true, ""},
        RangeCase{"FleetwoodOverItsLimit",
            {"3", "OptionFinder\\Reply SR/EX/EU", "1", "651"},
            false,
            "250 in the USA"},
        RangeCase{"PrsAtItsLimit", {"3", "PRS", "1", "255"}, true, ""},
        RangeCase{"PrsOverItsLimit", {"3", "PRS", "1", "256"}, false, "greater than 255"},
        RangeCase{"LowestEqualsHighest", {"4", "OrbitKey", "10", "10"}, false, "Error: COM Port 4.  Lowest"},
        RangeCase{"LowestMissing", {"4", "OrbitKey", "0", "5"}, false, "Setting default of 1 to 32"},
        RangeCase{"RangeWithoutType", {"4", "", "1", "5"}, false, "No base type selected"},
        RangeCase{
            "KeyboardPastTheDriversLimit", {"-", "Keyboard", "1", "40000"}, false, "greater than 32767"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SaveSettings, KeyboardRowsTakeTheirDefaultRange)
{
    // A keyboard row without numbers takes 1 to 20 and passes at once, unlike a receiver row,
    // which is first refused.
    PortGrid grid = gridOf({{"-", "Keyboard", "-", "-"}});
    Told told;
    SaveControls controls = defaults();
    SaveOutcome out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.ports.gridLo[0], 1);
    EXPECT_EQ(out.ports.gridHi[0], 20);
    EXPECT_EQ(out.ports.baseType[0], QStringLiteral("KBOARD"));

    grid = gridOf({{"-", "Keyboard", "5", "-"}});
    out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    // The default is twenty keypads counted from the lowest number: 5 to 24.
    EXPECT_EQ(out.ports.gridHi[0], 24);
}

TEST(SaveSettings, NoKnownTypeTurnsOnKeyboardVoting)
{
    // Ports without a type are no error. The first row becomes the keyboard row, the user is told,
    // and the highest keypad is 20 from the keyboard's default range.
    PortGrid grid = gridOf({{"3", "", "-", "-"}, {"4", "", "-", "-"}});
    Told told;
    SaveControls controls = defaults();
    const SaveOutcome out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    ASSERT_TRUE(out.ok) << told.texts.join('|').toStdString();
    EXPECT_EQ(told.texts, QStringList{QStringLiteral("No Base Type selected, Keyboard voting enabled")});
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("Keyboard"));
    EXPECT_EQ(out.ports.keypadHi, 20);
}

TEST(SaveSettings, ADefaultedRangeSavesOnTheSecondOk)
{
    PortGrid grid = gridOf({{"4", "OrbitKey", "-", "-"}});
    Told told;
    SaveControls controls = defaults();
    // The first OK writes 1 to 32 into the dashes and stops, so that the user sees the range. The
    // second one finds the numbers in the same grid and saves them.
    EXPECT_FALSE(checkSettings(grid, PortSettings{}, false, {}, controls, told.sink()).ok);
    const SaveOutcome out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.ports.gridHi[0], 32);
}

// Two receivers, whether their ranges need numbering apart, and the offset expected for the second
// one.
struct OverlapCase
{
    const char *name;
    std::array<const char *, 4> a;
    std::array<const char *, 4> b;
    bool useOffsets;
    qint32 secondOffset;
};

void PrintTo(const OverlapCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaveOffsets : public ::testing::TestWithParam<OverlapCase>
{
};

// Ranges that share more than a touching keypad number are numbered apart; the reader of the
// saved file finds the same numbers.
TEST_P(SaveOffsets, OverlappingRangesAreNumberedApartAndTheReaderAgrees)
{
    const OverlapCase &c = GetParam();
    PortGrid grid = gridOf({c.a, c.b});
    Told told;
    SaveControls controls = defaults();
    const SaveOutcome out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    ASSERT_TRUE(out.ok) << told.texts.join('|').toStdString();
    // With both ranges at 1 to 40 the second receiver gets offset 50, so its keypad 1 is counted
    // as 51 and cannot be mistaken for keypad 1 of the first.
    EXPECT_EQ(out.ports.useOffsets, c.useOffsets);
    EXPECT_EQ(out.ports.offset[1], c.secondOffset);
    PortSettings read;
    // The file has no line for useOffsets, so the reader has to work it out again. If the two
    // sides disagreed, keypads would change their numbers after a restart.
    ASSERT_TRUE(applyPortFile(portFileText(out.ports), read).has_value());
    EXPECT_EQ(read.useOffsets, c.useOffsets);
    EXPECT_EQ(read.offset[1], c.secondOffset);
}

// One common number is allowed: 1 to 50 beside 50 to 100 needs no offset. With 49 to 100 two
// numbers are shared, 49 and 50, and the second receiver moves up by 50.
INSTANTIATE_TEST_SUITE_P(Ranges, SaveOffsets,
    ::testing::Values(
        OverlapCase{"Same", {"3", "OrbitKey", "1", "40"}, {"5", "OrbitKey", "1", "40"}, true, 50},
        OverlapCase{"Apart", {"3", "OrbitKey", "1", "50"}, {"5", "OrbitKey", "51", "100"}, false, 0},
        OverlapCase{"Touching", {"3", "OrbitKey", "1", "50"}, {"5", "OrbitKey", "50", "100"}, false, 0},
        OverlapCase{"SharingTwo", {"3", "OrbitKey", "1", "50"}, {"5", "OrbitKey", "49", "100"}, true, 50}),
    [](const auto &info) { return std::string(info.param.name); });

// A duplicate listed after a receiver of another type keeps its own type's numbers, saved and
// read back alike: Fleetwood keypad 5 never arrives as PRS keypad 5.
TEST(SaveSettings, ADuplicateKeepsItsTypesNumbersAfterSaveAndRestart)
{
    PortGrid grid = gridOf({{"5", "OptionFinder\\Reply SR/EX/EU", "1", "40"}, {"3", "PRS", "1", "40"},
        {"4", "PRS", "-", "-"}});
    // Grey range cells are what make row 3 a duplicate. Its dashes are no missing range then, and
    // it takes the numbers of the PRS row above it.
    grid.setBack(3, 2, colour::kButtonFace);
    grid.setBack(3, 3, colour::kButtonFace);
    Told told;
    SaveControls controls = defaults();
    const SaveOutcome out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    ASSERT_TRUE(out.ok) << told.texts.join('|').toStdString();
    ASSERT_EQ(out.ports.portCount, 3);
    // Four flags for three ports, because the lists keep a spare slot at the end.
    EXPECT_EQ(out.ports.duplicate, QVector<bool>({false, false, true, false}));
    // Fleetwood keeps 1 to 40, and PRS is moved up by 50. The duplicate gets the 50 of its own
    // type as well, so that keypad 5 arrives as 55 from either PRS receiver.
    EXPECT_EQ(out.ports.offset.mid(0, 3), QVector<qint32>({0, 50, 50}));
    PortSettings read;
    ASSERT_TRUE(applyPortFile(portFileText(out.ports), read).has_value());
    EXPECT_EQ(read.offset.mid(0, 3), QVector<qint32>({0, 50, 50}));
}

TEST(SaveSettings, SharedPrsRangeListsEachKeypadOnce)
{
    PortGrid grid = gridOf({{"3", "PRS", "1", "30"}, {"4", "PRS", "-", "-"}, {"5", "PRS", "-", "-"}});
    // Rows 2 and 3 share the range of row 1.
    for (int r : {2, 3}) {
        grid.setBack(r, 2, colour::kButtonFace);
        grid.setBack(r, 3, colour::kButtonFace);
    }
    Told told;
    SaveControls controls = defaults();
    controls.showHowMany = QStringLiteral("99");
    const SaveOutcome out = checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    ASSERT_TRUE(out.ok) << told.texts.join('|').toStdString();
    EXPECT_EQ(out.ports.portCount, 3);
    EXPECT_EQ(out.ports.duplicate, QVector<bool>({false, true, true, false}));
    // The shared range is written out for the duplicate too, although its cells show dashes.
    EXPECT_EQ(out.ports.gridHi[2], 30);
    EXPECT_EQ(out.ports.offset[2], 0);
    // Three receivers hear the same thirty keypads, so the list has 30 entries and not 90. A comma
    // at either end would add an empty entry and make it 31.
    EXPECT_EQ(out.activeKeypads.split(',').size(), 30);
    // "Show how many" never exceeds the keypads of the set-up.
    EXPECT_EQ(controls.showHowMany, QStringLiteral("30"));
}

TEST(SaveSettings, PopUpChecksAndTheSlider)
{
    PortGrid grid = gridOf({{"3", "OrbitKey", "1", "40"}});
    Told told;
    SaveControls controls = defaults();
    // The pop-up is ticked while its "when down to" number is still 0, which is refused.
    controls.popUpTicked = true;
    EXPECT_FALSE(checkSettings(grid, PortSettings{}, false, {}, controls, told.sink()).ok);
    EXPECT_TRUE(told.texts.last().contains(QStringLiteral("Auto PopUp when down to")));

    PortGrid prs = gridOf({{"3", "PRS", "1", "40"}});
    controls.showHowMany.clear();
    // The box is still ticked and the count is now empty, yet a grid with PRS passes: the pop-up
    // numbers do not hold up a save there.
    EXPECT_TRUE(checkSettings(prs, PortSettings{}, false, {}, controls, told.sink()).ok);
    // A percentage of 0 is refused in any case, here with a grid that has just passed.
    controls.sliderValue = 0;
    EXPECT_FALSE(checkSettings(prs, PortSettings{}, false, {}, controls, told.sink()).ok);
    EXPECT_TRUE(told.texts.last().startsWith(QStringLiteral("Percentage value")));
}

TEST(SaveSettings, FailedChecksLeaveTheSettingsAlone)
{
    PortSettings current;
    current.portCount = 1;
    current.baseType = {QStringLiteral("FWSR")};
    // 400 is over the PRS limit of 255. New settings travel in the outcome only, so after a
    // refusal the current ones still hold their old type.
    PortGrid grid = gridOf({{"3", "PRS", "1", "400"}});
    Told told;
    SaveControls controls = defaults();
    const SaveOutcome out = checkSettings(grid, current, false, {}, controls, told.sink());
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(current.baseType[0], QStringLiteral("FWSR"));
}

// Writes into the real install folder, which each case first clears of the files the save
// produces.
class WriteSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One case leaves a folder named port.tlc behind. Removing files does not remove a folder,
        // and as long as it stood there no later case could write the port file.
        QDir(folder).rmdir(QStringLiteral("port.tlc"));
        for (const char *name : {"port.tlc", "baseKB.txt", "ActiveKeypads.dat", "tlx.ini"})
            QFile::remove(folder + QLatin1String(name));
    }
    // A valid outcome with a single receiver for keypads 51 to 60, far enough from 1 to show that
    // the list follows the range.
    SaveOutcome saved()
    {
        PortGrid grid = gridOf({{"7", "OptionFinder\\Reply SR/EX/EU", "51", "60"}});
        Told told;
        SaveControls controls = defaults();
        return checkSettings(grid, PortSettings{}, false, {}, controls, told.sink());
    }
    QString folder = tallix::installFolder();
    QString password = QStringLiteral("copperwind");
};

TEST_F(WriteSettings, WritesPortFileThenTheListThenTheOptions)
{
    // A marker from earlier keyboard voting. Saving a real receiver has to delete it, as the last
    // check of this case shows.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("baseKB.txt"), QString()).ok);
    ControllerOptions options;
    ControllerOptions wanted;
    wanted.detectorMode = 3;
    wanted.keypadBeep = 2;
    const SaveOutcome out = saved();
    ASSERT_TRUE(out.ok);
    // options are the values in force and wanted the new ones. A successful write also copies the
    // new ones into options, which is checked below with keypadBeep.
    ASSERT_TRUE(writeSettings(folder, password, out, options, wanted).ok);
    // The file is encrypted, so it is compared after decrypting.
    EXPECT_EQ(crypto::DecryptText(password, readWholeFile(folder + QStringLiteral("port.tlc")).text),
        portFileText(out.ports));
    EXPECT_TRUE(readWholeFile(folder + QStringLiteral("ActiveKeypads.dat"))
                    .text.startsWith(QStringLiteral("51,52,")));
    const QString ini = readWholeFile(folder + QStringLiteral("tlx.ini")).text;
    EXPECT_TRUE(ini.contains(QStringLiteral("[ORBITKEY OPTIONS]")));
    EXPECT_TRUE(ini.contains(QStringLiteral("DETECTOR STATUS,3")));
    EXPECT_EQ(options.keypadBeep, 2);
    EXPECT_FALSE(baseKbFileExists(folder));
}

TEST_F(WriteSettings, APortFileThatCannotBeWrittenStopsBeforeTheList)
{
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("ActiveKeypads.dat"), QStringLiteral("1,2")).ok);
    // A folder with the name of the file makes the write fail whatever rights the test runs with.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("port.tlc")));
    ControllerOptions options;
    const FileResult result = writeSettings(folder, password, saved(), options, ControllerOptions{});
    EXPECT_FALSE(result.ok);
    // The old list and the absent options file prove the order: the port file goes first, and
    // nothing else is touched if it fails. Otherwise the list could name keypads that the stored
    // ports do not have.
    EXPECT_EQ(readWholeFile(folder + QStringLiteral("ActiveKeypads.dat")).text, QStringLiteral("1,2"));
    EXPECT_FALSE(fileExists(folder + QStringLiteral("tlx.ini")));
}

}  // namespace
}  // namespace tallix::controller::setup
