// Draws the keypad test and inventory window in its main shapes to PNG files for a person to
// look at, and checks their structure: the picture has the window's size and the cells that
// matter are filled with their state's colour. The pictures go to the "keypadtest" picture folder.

#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "controller/keypadtest/InventoryFile.h"
#include "controller/keypadtest/forms/ktest.h"
#include "controller/keypadtest/tests/KeypadPorts.h"
#include "testing/Pictures.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace tallix;
using namespace tallix::controller;
using namespace tallix::controller::keypadtest;

namespace {

// A keypad cell expected in a colour: its data-line number and the colour.
struct CellColour
{
    // Rows and columns count from 0 in the FlexGrid model: keypad 3 of the first port is row 2,
    // column 0, and keypad 5 of the second port is row 4, column 4.
    int row;
    int column;
    // kButtonFace is not compared as it stands; the test swaps in the window's own palette colour.
    QRgb colour;
};

// One shape of the window: how it is opened, what is done to it before the picture is taken, and
// what must then be seen.
struct PictureCase
{
    // Used for the PNG's file name and, without its hyphens, for the test's name, so it must stay
    // unique in both forms.
    const char *name;
    TestMode mode;
    bool twoPorts;
    // Runs on the open window before the tab is chosen. `data` is the fixture's own string, the
    // one the window's data link returns, so a case sets it to feed in presses.
    std::function<void(ktest &, QString &data)> arrange;
    // May be empty; the picture is then only saved and checked for size.
    QList<CellColour> cells;
    int tab;  // the tab shown
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

// Stands for the window's button-face colour in the cases.
constexpr QRgb kButtonFace = qRgba(1, 2, 3, 0);

PortSettings portSettings(bool two)
{
    PortSettings s;
    if (two) {
        // The second port has another base type than the first, and its keypads 1 to 10 are
        // numbered from 51 on.
        s = twoPorts(QStringLiteral("ORBITKEY V1 (GREY)"));
        s.useOffsets = true;
    } else {
        s.portCount = 1;
        s.portNumber = {3};
        s.gridLo = {1};
        s.gridHi = {3};
        s.offset = {0};
        s.duplicate = {false};
        s.baseType = {QStringLiteral("ORBITKEY V1 (GREY)")};
        s.keypadCount = 3;
        s.highestKeypad = 3;
    }
    s.lowestKeypad = 1;
    return s;
}

// The distribution a collection opens: keypad 3 (Ann) and keypad 5 of the second port (Bob).
void writeCollection()
{
    // Static, so the folder outlives this function: the window reads the file only after it is
    // opened.
    static QTemporaryDir folder;
    TestBoard board(portSettings(true), TestMode::Distribute);
    board.allocate(3, QStringLiteral("Ann"));
    board.allocate(55, QStringLiteral("Bob"));
    const QString path = folder.filePath(QStringLiteral("collect.inv"));
    // A failed ASSERT leaves only this function, so InventoryFile then stays empty and the test
    // itself goes on.
    ASSERT_TRUE(writeWholeFile(path, FormatInventory(board.toInventory())).ok);
    ktest::InventoryFile = path;
}

// The collection's load has opened it.
void collectTwo(ktest &form)
{
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.windowTitle().contains(QLatin1Char('[')); }, 5000));
    EXPECT_EQ(form.board().respondedText(), QStringLiteral("0 of 2"));
}

// The text holds one "[keypad;value]" per line and ends with an empty line. It must be in place
// before ShowTestResponse is called.
void batch(ktest &form, QString &data, const QString &text)
{
    data = text;
    form.ShowTestResponse();
}

// Each channel may differ by up to 39 and alpha is ignored, so slight differences in drawing do
// not fail a case.
bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

class KeypadTestPictures : public ::testing::TestWithParam<PictureCase>
{
protected:
    KeypadTestPictures()
    {
        setPrompt(&script);
        ktest::InventoryFile.clear();
    }
    // The window goes first, while the state, data and set-up widget it was given still exist, and
    // the prompt is unset before the script is destroyed. If the window is already gone the
    // QPointer is null and the delete does nothing.
    ~KeypadTestPictures() override
    {
        delete form.data();
        setPrompt(nullptr);
    }

    ScriptedPrompt script;
    ControllerState state;
    QWidget setup;
    QPointer<ktest> form;
    QString data;
};

TEST_P(KeypadTestPictures, EachShapeDrawsItsCellsInTheirColours)
{
    const PictureCase &c = GetParam();
    state.ports = portSettings(c.twoPorts);
    state.installFolder = QDir::tempPath() + QLatin1Char('/');
    state.names = {ParticipantName{}};
    KeypadTestParts parts;
    parts.state = &state;
    parts.queueCommand = [](const QString &) {
    };
    parts.data = [this] {
        return data;
    };
    parts.setupDialog = &setup;
    setup.show();
    // Must come before the window is opened, since it sets the static InventoryFile that the
    // collection loads.
    if (c.mode == TestMode::Collect)
        writeCollection();
    form = OpenKeypadTest(std::move(parts), c.mode);
    ASSERT_TRUE(form);
    c.arrange(*form, data);
    form->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(c.tab);
    // Handles events still pending from the arranging and the change of tab before the picture is
    // taken.
    QCoreApplication::processEvents();
    const QImage picture = form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("keypadtest")) + QStringLiteral("/keypad-test-%1.png").arg(QLatin1String(c.name))));
    // The picture is in device pixels: a window 800 wide gives 1600 at a ratio of 2.
    EXPECT_EQ(picture.size(), form->size() * picture.devicePixelRatio());
    auto *grid = form->findChild<QTableWidget *>(QStringLiteral("FlexGrid"));
    for (const CellColour &cell : c.cells) {
        // A failure shows the cell as one number: row 4, column 4 gives 404.
        SCOPED_TRACE(cell.row * 100 + cell.column);
        // An inner corner of the cell, away from its text and lines.
        const QRect r = grid->visualRect(grid->model()->index(cell.row, cell.column));
        ASSERT_FALSE(r.isEmpty());
        // visualRect answers in viewport coordinates, while the picture starts at the window's
        // corner.
        const QPoint at = grid->viewport()->mapTo(form.data(), QPoint(r.left() + 3, r.bottom() - 3));
        const QRgb seen = picture.pixel(at * picture.devicePixelRatio());
        const QRgb expected
            = cell.colour == kButtonFace ? form->palette().color(QPalette::Button).rgb() : cell.colour;
        EXPECT_TRUE(near(seen, expected))
            << QColor(seen).name().toStdString() << " for " << QColor(expected).name().toStdString();
    }
}

const QRgb kGreen = kCountComplete;

INSTANTIATE_TEST_SUITE_P(Shapes, KeypadTestPictures,
    ::testing::Values(PictureCase{"batch",
                          TestMode::Test,
                          false,
                          [](ktest &f, QString &d) {
                              // Each of the three keypads presses once; the comma after the second
                              // press must not upset the count.
                              batch(f, d, QStringLiteral("[1;11]\r\n[2;20],\r\n[3;4]\r\n\r\n"));
                              // Every keypad answered: the count turns green.
                              EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblResponded"))->text(),
                                  QStringLiteral("3 of 3"));
                              EXPECT_EQ(f.board().respondedColour(), kGreen);
                              EXPECT_EQ(f.board().keypadByDataLine(1)->answer, QStringLiteral("*"));
                              EXPECT_EQ(f.board().keypadByDataLine(2)->answer, QStringLiteral("D"));
                          },
                          {},
                          0},
        PictureCase{"two-ports-offsets",
            TestMode::Test,
            true,
            [](ktest &f, QString &d) {
                // With offset 50, number 55 is shown as keypad 5 of the second port.
                batch(f, d, QStringLiteral("[55;2]\r\n\r\n"));
                EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lbl_kpnum"))->text(), QStringLiteral("5"));
                EXPECT_TRUE(f.findChild<QLabel *>(QStringLiteral("lblComKey(1)"))->isVisible());
            },
            {},
            0},
        PictureCase{"battery",
            TestMode::Test,
            false,
            [](ktest &f, QString &) {
                // The first argument is the grid row; 150, 140 and 130 must fall into the high,
                // medium and low colours.
                f.ShowBatteryLevel(0, 150, QString(), true);
                f.ShowBatteryLevel(1, 140, QString(), true);
                f.ShowBatteryLevel(2, 130, QString(), true);
                EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("fraBatteryKey"))->isVisible());
            },
            {{0, 0, kBatteryHigh}, {1, 0, kBatteryMedium}, {2, 0, kBatteryLow}},
            0},
        PictureCase{"large-display",
            TestMode::Test,
            false,
            [](ktest &f, QString &d) {
                batch(f, d, QStringLiteral("[2;7]\r\n\r\n"));
                EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lbl_kpvote"))->text(), QStringLiteral("7"));
            },
            {},
            1},
        PictureCase{"distribute-names",
            TestMode::Distribute,
            true,
            [](ktest &f, QString &) {
                // The cast holds because the fixture's constructor installed its ScriptedPrompt.
                auto &script = static_cast<ScriptedPrompt &>(prompt());
                f.findChild<QCheckBox *>(QStringLiteral("chkShowNamesList"))->click();
                for (const char *name : {"Ann", "Bob", "Cy"}) {
                    // The answer is queued first, as cmdAddName_Click asks for the name.
                    script.answerInput(QString::fromLatin1(name));
                    f.cmdAddName_Click();
                }
                auto *list = f.findChild<QListWidget *>(QStringLiteral("lstNames"));
                list->setCurrentRow(0);  // Ann
                f.FlexGrid_Click(2, 0);  // keypad 3
                // Ann left the list when her keypad was allocated, so row 0 is now Bob; after him
                // only Cy remains.
                list->setCurrentRow(0);  // Bob
                // The click lands in column 5, beside the keypad's own cell in column 4, which
                // must take the colour.
                f.FlexGrid_Click(4, 5);  // keypad 5 of the second port
                EXPECT_EQ(list->count(), 1);
            },
            {{2, 0, kAllocatedColour}, {4, 4, kAllocatedColour}},
            0},
        PictureCase{"collect-colour",
            TestMode::Collect,
            true,
            [](ktest &f, QString &d) {
                // The inventory has to be loaded before the press, or there is no allocated keypad
                // to tick off.
                collectTwo(f);
                batch(f, d, QStringLiteral("[3;1]\r\n\r\n"));
            },
            {{2, 0, kCollectedColour}, {4, 4, kAllocatedColour}},
            0},
        PictureCase{"collect-hide",
            TestMode::Collect,
            true,
            [](ktest &f, QString &d) {
                collectTwo(f);
                batch(f, d, QStringLiteral("[3;1]\r\n\r\n"));
                // Ann's collected keypad falls back to the button face, while Bob's, still out,
                // keeps the allocated colour.
                f.findChild<QRadioButton *>(QStringLiteral("optDisplayResponded(1)"))->click();
            },
            {{2, 0, kButtonFace}, {4, 4, kAllocatedColour}},
            0}),
    [](const ::testing::TestParamInfo<PictureCase> &info) {
        // GoogleTest does not accept hyphens in parameter names: "two-ports-offsets" becomes
        // "twoportsoffsets".
        QString name = QString::fromLatin1(info.param.name);
        return name.remove(QLatin1Char('-')).toStdString();
    });

}  // namespace
